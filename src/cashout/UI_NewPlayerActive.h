#pragma once
// The new-player activity: reach the first cash card's amount before the
// activity ends and bind a payment account; then the first cash card can be
// redeemed. Its parts are set in its template: "base/BindText" (a text that
// is also a button), "base/Time" (countdown), "base/Progress/Text",
// "base/Progress/Bar", "base/Btn", "base/CloseBtn", "base/Des", "base/Icon".

#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class UI_NewPlayerActive : public UIWindowBase {
 public:
  static constexpr float COUNTDOWN_INTERVAL = 0.01f;

  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override;

  void OnMainButton();

 private:
  int mNeedCash = 0;
  engine::Text* mBindText = nullptr;
  engine::Text* mNewPlayerText = nullptr;
  engine::Text* mCurCash = nullptr;
  engine::Image* mProgressImage = nullptr;
  engine::Button* mBtn = nullptr;
  engine::Button* mCloseBtn = nullptr;
  engine::Text* mDes = nullptr;
  engine::Image* mIcon = nullptr;
};
