#pragma once
// The key popup through which other games hand out keys: claimed at once,
// or for a rewarded ad when the message asks for one (the close button then
// offers an interstitial instead).
//
// Opened with GetKeyArgs. Template children under "Base": "Num" (the amount),
// "MainBtn" with "ADIcon" and "Text", "CloseBtn", and the texts "Title" and
// "Tip" kept in the current language.

#include "engine/core/Object.h"
#include "player/GameUtil.h"
#include "ui/UIWindowBase.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class UI_GetKey : public UIWindowBase {
 public:
  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;

  void OnMainClicked();
  void OnCloseClicked();

 private:
  void Claim();

  GetKeyArgs mArgs;
  engine::Weak<engine::Text> mNum, mMainText;
  engine::Weak<engine::GameObject> mAdIcon, mCloseBtn;
};
