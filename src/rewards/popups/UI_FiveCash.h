#pragma once
// The slot machine's five-cash event: claiming pays five times the spin's
// cash (for a rewarded ad, except the very first time in the player's life,
// which is free and cannot be closed without claiming); closing pays the
// plain cash. Two bars show the cash now and after the claim against the
// next cash-out card.
//
// Elements under "Base": "Num", "Icon", "ClaimBtn" ("Text", "Ad"),
// "CloseBtn", "ProgressBg/After" (pulsing), "ProgressBg/Current",
// "ProgressBg/Text".

#include <string_view>

#include "engine/core/Object.h"
#include "slot/SlotController.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class UI_FiveCash : public UIWindowBase {
 public:
  static constexpr int RATE = 5;
  // Stored true once the five-cash popup has been shown.
  static constexpr std::string_view HAS_SHOW_KEY = "UI_FiveCash_HasShow";

  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;

  void OnClaimClicked();
  void OnCloseClicked();

  bool NeedsAd() const { return mNeedsAd; }
  int Goal() const { return mGoal; }

 private:
  void Claim();
  void Pay(int cash);

  FiveCashArgs mArgs;
  bool mNeedsAd = false;
  bool mPaid = false;
  int mGoal = 0;
  engine::Weak<engine::GameObject> mIcon, mAdIcon;
  engine::Weak<engine::Button> mClaimBtn, mCloseBtn;
  engine::Weak<engine::Text> mNumText, mClaimText, mProgressText;
  engine::Weak<engine::Image> mCurrent, mAfter;
};
