#pragma once
// The four-box gift game, opened when the main screen's gift-box gauge
// fills: four chests are filled from the `GiftBox` table and shown face up,
// then flip, gather in the middle and spread to shuffled places. Each chest
// opens for a rewarded ad; its prizes pop up on the reward panel and fly into
// the balances when collected. After the fourth chest the window closes and a
// 5000 cash bonus popup follows. A continue button leaves at any time after
// the shuffle (an interstitial opportunity).
//
// Template children under "Base": "MainPanel" with "Boxes/Box1".."Box4"
// (each "Open" with "Icon" and "Text", and the button "Close"),
// "ProgressBg/Progress", "ContinueBtnB", "ContinueBtnA" and "Channel/Icon";
// "RewardPanel" with "AllReward/RewardItem" (the prize view template),
// "GetCashTimesTips" and "CollectBtn".

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "rewards/giftbox/GiftBoxPrizes.h"
#include "rewards/giftbox/GiftBoxRewardItem.h"
#include "ui/UIWindowBase.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class UI_GiftBox : public UIWindowBase {
 public:
  static constexpr int BONUS_CASH = 5000;
  static constexpr float PRESENT_TIME = 0.5f;

  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override;

  // --- taps (buttons and tests) ---
  void OnChestClicked(int i);
  void OnCollectClicked();
  void OnContinueClicked();

  // --- state (tests) ---
  const std::vector<GiftBoxRewardData>& Prizes(int chest) const { return mPrizes[chest]; }
  int OpenedCount() const { return mOpenedCount; }
  // The prize views showing now, in prize order.
  std::vector<const GiftBoxRewardItem*> ShownPrizes() const;

 private:
  struct Chest {
    engine::Weak<engine::GameObject> root, open, close;
    engine::Weak<engine::Image> icon;
    engine::Weak<engine::Text> text;
  };

  void BindChests();
  void FillChests();
  void ShowFaceUp(int chest);
  void ShowFaceDown(int chest);
  void Shuffle();
  void OnShuffleDone();
  void OpenChest(int chest);
  GiftBoxRewardItem& PrizeView(size_t j);
  void SetProgress(float share);
  void ShowContinueButton();
  void Finish();

  std::array<Chest, GiftBoxPrizes::CHEST_COUNT> mChests;
  std::array<std::vector<GiftBoxRewardData>, GiftBoxPrizes::CHEST_COUNT> mPrizes;
  std::array<engine::Vec3, GiftBoxPrizes::CHEST_COUNT> mHomes{};
  engine::Vec3 CenterPos{};
  bool mHomesRecorded = false;
  int mOpenedCount = 0;
  int mShownChest = -1;

  std::vector<std::unique_ptr<GiftBoxRewardItem>> mPrizeViews;
  size_t mPrizesShown = 0;
  engine::Weak<engine::GameObject> mMainPanel, mRewardPanel, mCashTips;
  engine::Weak<engine::GameObject> mContinueB, mContinueA, mChannel;
  engine::Weak<engine::Image> mProgress, mChannelIcon;
};
