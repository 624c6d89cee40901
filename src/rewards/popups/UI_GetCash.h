#pragma once
// The cash or Amazon-points prize of the reward games. For a rewarded ad the
// player takes five times the amount; giving up pays nothing. The four-box
// bonus, the new-player reward and the very first Amazon points are paid at
// face value, free. Below the prize the popup shows how close the cash now
// is to the next cash-out card (or, during the new-player activity, to its
// goal, with the time left).
//
// Elements under "Base" (the panel, shaken when the prize is multiplied):
// "Card", "Logo", "Num" (the amount), "MultiplyGroup", "Result", "ClaimBtn"
// ("Text", "Ad"), "NoThanksBtn" ("UnderLineImage"), "AmazonDes",
// "CashGroup" ("Des", "ProgressBg/Progress", "ProgressBg/Text") and the
// new-player header "NewPlayer" ("Time", "Channel", "Wallet",
// "ProgressBg/Progress").

#include "engine/core/Object.h"
#include "player/GameUtil.h"
#include "rewards/popups/CashCardGoal.h"
#include "rewards/popups/CashClaim.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class UI_GetCash : public UIWindowBase {
 public:
  static constexpr float PROGRESS_FILL_TIME = 1.f;

  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override;

  void OnClaimClicked();
  void OnNoThanksClicked();

  // How the shown prize is claimed.
  const CashClaim& Claim() const { return mClaim; }
  // The card the progress measures against.
  int Goal() const { return mGoal; }

 private:
  void ShowAmazon();
  void ShowCash();
  void ShowNewPlayerHeader(int after);
  void FillProgress(int after);
  void ShowMultiplied();
  void Pay(int amount);
  void CloseWithoutPaying();
  std::string RewardTypeName() const;

  GetCashArgs mArgs;
  CashClaim mClaim;
  CashOutStanding mStanding;  // read once at opening
  int mGoal = 0;
  bool mDone = false;  // paid or given up
  engine::Weak<engine::GameObject> mBase, mLogo, mAdIcon, mUnderLine, mMultiplyGroup, mCashGroup, mAmazonDes,
      mNewPlayer, mChannelIcon;
  engine::Weak<engine::Image> mLogoImage, mCardImage, mChannelImage, mProgress, mNewPlayerProgress;
  engine::Weak<engine::Button> mClaimBtn, mNoThanksBtn;
  engine::Weak<engine::Text> mNumText, mClaimText, mResultText, mCashDes, mProgressText, mTimeText, mWalletText;
};
