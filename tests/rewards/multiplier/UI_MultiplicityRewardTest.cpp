// The multiplier popup on the real game: the plain amount on closing, the
// strip run for an ad with its result, rate 1 paid plain, and the nine-box
// told what was paid.

#include <gtest/gtest.h>

#include "core/GameEvents.h"
#include "rewards/multiplier/MultiplierStrip.h"
#include "rewards/multiplier/UI_MultiplicityReward.h"
#include "rewards/popups/RewardPopupFixture.h"

namespace {

using popups_testing::RewardPopupTest;

// Runs the multiplier popup in a started game with a prize of 1000 gold. OpenMultiplier sets the
// rate before the popup opens, so the strip only reveals a result that is already fixed. From
// there a test either closes the popup for the plain amount or taps the ad button, waits out the 4
// s slide and checks strip, result text and gold. adRequests_ holds the ads asked for, with the
// placement and the source that opened the popup.
class UI_MultiplicityRewardTest : public RewardPopupTest {
 protected:
  UI_MultiplicityReward& OpenMultiplier(int rate, RewardSource openBy = RewardSource::Wheel,
                                        std::vector<int> rates = {1, 2, 3, 4, 5}) {
    StartGame();
    auto args = std::make_shared<MultiplicityRewardArgs>();
    args->RewardType = RewardType::Gold;
    args->RewardNum = 1000;
    args->Rate = rate;
    args->Rates = std::move(rates);
    args->OpenBy = openBy;
    return OpenPopup<UI_MultiplicityReward>(args);
  }
  // Horizontal offset of the strip: 0 before a run, STOP_X once it has come to rest.
  float StripX(UI_MultiplicityReward& w) {
    return w.gameObject().Find("Base/StripBg/Strip")->transform().anchoredPosition().x;
  }
};

TEST_F(UI_MultiplicityRewardTest, ClosingPaysThePlainAmountAfterTheInterstitial) {
  UI_MultiplicityReward& w = OpenMultiplier(3);
  EXPECT_EQ(TextAt(w.gameObject(), "Base/Num"), "+1000");
  const int gold = data().Gold;
  TapAt(w.gameObject(), "Base/CloseBtn");
  // Giving up the multiple asks for an interstitial, marked iv, and the plain 1000 is paid.
  EXPECT_EQ(adRequests_, std::vector<std::string>{"iv:放弃多倍奖励Gold,wheel"});
  EXPECT_EQ(data().Gold, gold + 1000);
  EXPECT_FALSE(IsOpen("UI_MultiplicityReward"));
}

TEST_F(UI_MultiplicityRewardTest, TheAdRunsTheStripOntoTheDrawnRateAndPaysItsMultiple) {
  UI_MultiplicityReward& w = OpenMultiplier(3);
  // The drawn rate already stands at the stop before the strip moves.
  EXPECT_EQ(w.LabelTexts()[MultiplierStrip::STOP_LABEL], "X3");
  const int gold = data().Gold;
  TapAt(w.gameObject(), "Base/MoreBtn", 0.5f);
  EXPECT_FALSE(ShownAt(w.gameObject(), "Base/MoreBtn"));
  // While the strip runs neither button can be used, so the plain amount cannot be claimed on top
  // of the multiple.
  EXPECT_FALSE(w.gameObject().Find("Base/CloseBtn")->GetComponent<engine::Button>()->interactable());
  // With the 0.5 s after the tap this makes 4.1 s, just past the end of the slide.
  Seconds(3.6f);  // the slide ends after 4 s
  EXPECT_FLOAT_EQ(StripX(w), MultiplierStrip::STOP_X);
  ASSERT_TRUE(ShownAt(w.gameObject(), "Base/Result"));
  EXPECT_EQ(TextAt(w.gameObject(), "Base/Result"), "x3");
  Seconds(2);
  // 1000 times rate 3; the popup's own number changes to the same total.
  EXPECT_EQ(data().Gold, gold + 3000);
  EXPECT_EQ(TextAt(w.gameObject(), "Base/Num"), "+3000");
  EXPECT_FALSE(IsOpen("UI_MultiplicityReward"));
  EXPECT_EQ(adRequests_, std::vector<std::string>{"rv:多倍奖励Gold,wheel"});
}

TEST_F(UI_MultiplicityRewardTest, RateOneRunsTheStripButPaysPlainWithoutAResult) {
  UI_MultiplicityReward& w = OpenMultiplier(1);
  const int gold = data().Gold;
  TapAt(w.gameObject(), "Base/MoreBtn", 4.1f);
  EXPECT_FLOAT_EQ(StripX(w), MultiplierStrip::STOP_X);
  // A multiple of one adds nothing, so no result is shown and the popup pays the plain 1000 within
  // the next second.
  EXPECT_FALSE(ShownAt(w.gameObject(), "Base/Result"));
  Seconds(1);
  EXPECT_EQ(data().Gold, gold + 1000);
  EXPECT_EQ(TextAt(w.gameObject(), "Base/Num"), "+1000");
  EXPECT_FALSE(IsOpen("UI_MultiplicityReward"));
}

TEST_F(UI_MultiplicityRewardTest, WithoutAnAdNothingChangesAndThePopupStaysOpen) {
  UI_MultiplicityReward& w = OpenMultiplier(3);
  // Rewarded ads now fail to fill, so the tap earns nothing.
  ads_->rewardedFills = false;
  const int gold = data().Gold;
  // Longer than the 4 s slide, so a strip still at 0 proves that it never ran.
  TapAt(w.gameObject(), "Base/MoreBtn", 5);
  EXPECT_TRUE(IsOpen("UI_MultiplicityReward"));
  EXPECT_TRUE(ShownAt(w.gameObject(), "Base/MoreBtn"));
  EXPECT_FLOAT_EQ(StripX(w), 0);
  EXPECT_EQ(data().Gold, gold);
}

TEST_F(UI_MultiplicityRewardTest, OpenedByTheNineBoxItTellsTheChestWhatWasPaid) {
  UI_MultiplicityReward& w = OpenMultiplier(2, RewardSource::DrawBox);
  std::vector<int> claimed;
  // The address of listener_ is the key under which the handler is added and later removed.
  EventBus::Instance().Subscribe<DrawBoxRewardClaimedEvent>(
      &listener_, [&claimed](const DrawBoxRewardClaimedEvent& e) { claimed.push_back(e.Num); });
  TapAt(w.gameObject(), "Base/MoreBtn", 7);
  // Exactly one event, carrying the multiplied amount 1000 * 2 rather than the plain prize.
  EXPECT_EQ(claimed, std::vector<int>{2000});
  EXPECT_EQ(adRequests_, std::vector<std::string>{"rv:多倍奖励Gold,box9"});
  // The handler holds a reference to the local list claimed, so it must be removed before the test
  // returns.
  EventBus::Instance().Unsubscribe<DrawBoxRewardClaimedEvent>(&listener_);
}

TEST_F(UI_MultiplicityRewardTest, AMessageWithoutMultipliersTakesTheTablesGoldRow) {
  // An empty list of multipliers makes the popup fall back to the table row for the reward type.
  UI_MultiplicityReward& w = OpenMultiplier(5, RewardSource::Wheel, {});
  const auto labels = w.LabelTexts();
  // The gold row of the multiplier table: 1, 2, 3, 5, 10.
  EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 5),
            (std::vector<std::string>{"X2", "X3", "X?", "X5", "X10"}));
  // The row has five multipliers, enough to fill the strip, so the ad button is offered.
  EXPECT_TRUE(ShownAt(w.gameObject(), "Base/MoreBtn"));
}

}  // namespace
