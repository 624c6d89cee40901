// The five-cash popup: the first one of the player's life is free and cannot
// be closed; every later one asks for an ad, and closing pays the plain cash.

#include <gtest/gtest.h>

#include "core/GameEvents.h"
#include "rewards/popups/RewardPopupFixture.h"
#include "rewards/popups/UI_FiveCash.h"

namespace {

using popups_testing::RewardPopupTest;

// Opens the popup with a prize and follows its claim and close buttons through to the player's
// cash, the ad requests and the SlotRewardEvent. The saved HAS_SHOW_KEY decides the course: unset,
// the claim is free and there is no close button; set, the claim needs an ad. Claiming pays five
// times the cash and closing pays it once. The tests that listen for rewards end by unsubscribing,
// since the handler writes into the fixture.
class UI_FiveCashTest : public RewardPopupTest {
 protected:
  UI_FiveCash& OpenFiveCash(int cash) {
    auto args = std::make_shared<FiveCashArgs>();
    args->RewardGold = 40;
    args->RewardCash = cash;
    args->RewardAmazon = 3;
    return OpenPopup<UI_FiveCash>(args);
  }
  std::vector<SlotRewardEvent> rewards_;
  void ListenToSlotRewards() {
    EventBus::Instance().Subscribe<SlotRewardEvent>(&listener_,
                                                    [this](const SlotRewardEvent& e) { rewards_.push_back(e); });
  }
};

TEST_F(UI_FiveCashTest, TheFirstOneIsClaimedWithoutAnAdAndHasNoCloseButton) {
  StartGame(true);
  ListenToSlotRewards();
  UI_FiveCash& w = OpenFiveCash(300);
  EXPECT_FALSE(w.NeedsAd());
  EXPECT_FALSE(ShownAt(w.gameObject(), "Base/ClaimBtn/Ad"));
  Seconds(2);
  EXPECT_FALSE(ShownAt(w.gameObject(), "Base/CloseBtn"));
  EXPECT_EQ(TextAt(w.gameObject(), "Base/Num"), MoneyFormat::GetCashText(1500, false));
  // Opening alone sets the key, before any claim.
  EXPECT_TRUE(Prefs::GetBool(UI_FiveCash::HAS_SHOW_KEY));

  const int cash = data().Cash;
  TapAt(w.gameObject(), "Base/ClaimBtn");
  EXPECT_EQ(data().Cash, cash + 1500);
  EXPECT_TRUE(adRequests_.empty());
  ASSERT_EQ(rewards_.size(), 1u);
  // Only the cash is multiplied, 300 to 1500; gold and Amazon points arrive as they were given.
  EXPECT_EQ(rewards_[0].Cash, 1500);
  EXPECT_EQ(rewards_[0].Gold, 40);
  EXPECT_EQ(rewards_[0].Amazon, 3);
  EXPECT_FALSE(IsOpen("UI_FiveCash"));
  EventBus::Instance().Unsubscribe<SlotRewardEvent>(&listener_);
}

TEST_F(UI_FiveCashTest, LaterOnesAskForAnAdAndClosingPaysThePlainCash) {
  // Marks the free popup as already seen, so the first one opened here asks for an ad.
  Prefs::SetBool(UI_FiveCash::HAS_SHOW_KEY, true);
  StartGame(true);
  ListenToSlotRewards();
  UI_FiveCash& w = OpenFiveCash(300);
  EXPECT_TRUE(w.NeedsAd());
  EXPECT_TRUE(ShownAt(w.gameObject(), "Base/ClaimBtn/Ad"));
  EXPECT_TRUE(ShownAt(w.gameObject(), "Base/CloseBtn"));  // back after a second

  // An ad that cannot be shown leaves the popup open.
  ads_->rewardedFills = false;
  TapAt(w.gameObject(), "Base/ClaimBtn");
  EXPECT_TRUE(IsOpen("UI_FiveCash"));

  const int cash = data().Cash;
  TapAt(w.gameObject(), "Base/CloseBtn");
  EXPECT_EQ(data().Cash, cash + 300);
  ASSERT_EQ(rewards_.size(), 1u);
  EXPECT_EQ(rewards_[0].Cash, 300);
  // The refused ad is listed too, because the scripted policy records a request before it answers.
  EXPECT_EQ(adRequests_, (std::vector<std::string>{"rv:spin获取5倍现金奖励,game", "iv:关闭5cash,game"}));
  EXPECT_FALSE(IsOpen("UI_FiveCash"));

  ads_->rewardedFills = true;
  UI_FiveCash& again = OpenFiveCash(300);
  TapAt(again.gameObject(), "Base/ClaimBtn");
  // 300 came from closing the first popup and 5 x 300 from the ad on the second.
  EXPECT_EQ(data().Cash, cash + 300 + 1500);
  EventBus::Instance().Unsubscribe<SlotRewardEvent>(&listener_);
}

TEST_F(UI_FiveCashTest, TheBarsShowTheCashNowAndAfterTheClaim) {
  StartGame(true);
  data().Cash = 40000;
  UI_FiveCash& w = OpenFiveCash(2000);
  EXPECT_EQ(w.Goal(), 100000);  // no cash-out tasks: the new-player goal
  auto fill = [&w](const char* path) { return w.gameObject().Find(path)->GetComponent<engine::Image>()->fillAmount(); };
  // 40000 of 100000 is held now, and 40000 + 5 x 2000 = 50000 after the claim.
  EXPECT_FLOAT_EQ(fill("Base/ProgressBg/Current"), 0.4f);
  EXPECT_FLOAT_EQ(fill("Base/ProgressBg/After"), 0.5f);
  EXPECT_EQ(TextAt(w.gameObject(), "Base/ProgressBg/Text"),
            MoneyFormat::GetCashText(50000, true) + "/" + MoneyFormat::GetCashText(100000, true));
}

}  // namespace
