#pragma once
// The piggy-bank popup: the coins of the current piggy (full at 10), the
// level with its lifetime openings, and the two ways to open a full piggy:
// for a rewarded ad, or once a day for gold. Opening pays the level's cash
// through UI_AutoGet.
//
// Children under "Base": "Btn1" (open for an ad; "Text", "Icon"), "Btn2"
// (open for gold; "Text", "Icon"), "Full", "ProgressBg/Progress",
// "ProgressBg/Text", "LvBg/Lv", "LvBg/ProgressBg/Progress",
// "LvBg/ProgressBg/Text", "LvBg/Des" (the description: "Now", and "Next", the next
// level's amount in yellow), "Condition", "CloseBtn".

#include "engine/core/Object.h"
#include "rewards/piggybank/PigBank.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class UI_PigReward : public UIWindowBase {
 public:
  // Where the ad button stands beside the gold button, and alone.
  static constexpr float AD_BUTTON_X_BESIDE_GOLD = 195;
  static constexpr float AD_BUTTON_X_ALONE = 0;

  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;

  void OnAdClicked();
  void OnGoldClicked();
  void OnCloseClicked();

 private:
  void Refresh();
  void OpenPiggy();

  PigBank mBank{{}};
  engine::Weak<engine::Button> mAdBtn, mGoldBtn;
  engine::Weak<engine::Text> mAdText, mGoldText;
  engine::Weak<engine::GameObject> mAdIcon, mGoldIcon;
  engine::Weak<engine::GameObject> mFull, mCoinFrame, mCondition;
  engine::Weak<engine::Image> mCoinBar, mLevelBar;
  engine::Weak<engine::Text> mCoinText, mLevelText, mLevelBarText, mDesNow, mDesNext;
};
