#pragma once
// The account window of the new-player activity: choose a payment channel
// and enter the account twice. Parts: "base/InputField1", "base/InputField2",
// "base/CardList/Content/CardItem" (channel toggle template with "Icon"),
// "base/Btn", "base/CloseBtn".

#include <vector>

#include "cashout/PaymentChannel.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class InputField;
class Toggle;
}  // namespace engine

class UI_NewPlayerEditInfo : public UIWindowBase {
 public:
  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;

  void OnConfirm();
  void SelectToggle(int index);
  int CurIndex() const { return mCurIndex; }
  const std::vector<PaymentChannel>& Channels() const { return mList; }

 private:
  engine::InputField* mInput1 = nullptr;
  engine::InputField* mInput2 = nullptr;
  engine::Toggle* mToggle = nullptr;
  engine::Button* mBtn = nullptr;
  engine::Button* mCloseBtn = nullptr;
  std::vector<engine::Toggle*> mToggles;
  std::vector<PaymentChannel> mList;
  int mCurIndex = 0;
};
