// The physical-prize fragment popup: the factor of an ad claim, the plain
// amount after the interstitial, and nothing when a due interstitial fails.

#include <gtest/gtest.h>

#include <map>

#include "core/GameEvents.h"
#include "rewards/popups/RewardPopupFixture.h"
#include "rewards/popups/UI_GetReward.h"

namespace {

using popups_testing::RewardPopupTest;

// Opens the fragment popup with a prize type, an amount and a source, taps one of its buttons and
// lets game time run. The outcome is then read from the fragment balance, the draw box's claim
// event and the list of ad requests. Balance, ad settings and request list all carry over from one
// opening to the next inside a test, so later expectations build on earlier ones and the steps
// cannot be reordered freely.
class UI_GetRewardTest : public RewardPopupTest {
 protected:
  UI_GetReward& OpenFragments(RewardType type, int num, RewardSource openBy = RewardSource::Giveaways) {
    auto args = std::make_shared<GetRewardArgs>();
    args->RewardType = type;
    args->RewardNum = num;
    args->OpenBy = openBy;
    return OpenPopup<UI_GetReward>(args);
  }
  int Fragments(RewardType type) { return PlayerDataManager::Instance().GetRewardNum(type); }
};

TEST_F(UI_GetRewardTest, AnAdClaimMultipliesByTwoToFiveAndTwoHalfTheTime) {
  StartGame();
  std::map<int, int> seen;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) ++seen[UI_GetReward::DrawFactor()];
  // Four distinct whole numbers with 2 as the lowest and 5 as the highest can only be 2, 3, 4 and
  // 5. The shares checked below leave about 0.10 for the factor 4.
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen.begin()->first, 2);
  EXPECT_EQ(seen.rbegin()->first, 5);
  // At 20000 draws a share of 0.50 has a standard deviation of about 0.0035, so a tolerance of
  // 0.02 is more than five deviations wide and chance alone will hardly ever fail it.
  EXPECT_NEAR(seen[2] / static_cast<double>(draws), 0.50, 0.02);
  EXPECT_NEAR(seen[3] / static_cast<double>(draws), 0.35, 0.02);
  EXPECT_NEAR(seen[5] / static_cast<double>(draws), 0.05, 0.01);
}

TEST_F(UI_GetRewardTest, TheAdClaimPaysAMultipleAndTheFragmentsFlyIntoTheirPanel) {
  StartGame();
  UI_GetReward& w = OpenFragments(RewardType::SonyTV, 3, RewardSource::DrawBox);
  engine::GameObject& root = w.gameObject();
  EXPECT_EQ(TextAt(root, "Base/Name"), GameUtil::GetRewardName(RewardType::SonyTV));
  EXPECT_FLOAT_EQ(root.Find("Base/RewardBg/Reward")->transform().localPosition().y, -22);
  std::vector<int> claimed;
  // The handler writes to a local vector by reference, so it has to be unsubscribed before the
  // test returns. The address of listener_ is the key for that.
  EventBus::Instance().Subscribe<DrawBoxRewardClaimedEvent>(
      &listener_, [&claimed](const DrawBoxRewardClaimedEvent& e) { claimed.push_back(e.Num); });
  // The wait is short on purpose: the payment is already made after 0.1 s, while the popup still
  // shows the texts read below.
  TapAt(root, "Base/ClaimBtn", 0.1f);
  ASSERT_EQ(claimed.size(), 1u);
  // The event carries the multiplied amount, so dividing by the 3 offered gives the factor back:
  // 12 claimed means x4, and the panel then reads 12/80.
  const int factor = claimed[0] / 3;
  EXPECT_GE(factor, 2);
  EXPECT_LE(factor, 5);
  EXPECT_EQ(Fragments(RewardType::SonyTV), claimed[0]);
  EXPECT_EQ(TextAt(root, "Base/Fragment/Num"), std::to_string(claimed[0]) + "/80");
  EXPECT_EQ(TextAt(root, "Base/Result"), "x" + std::to_string(factor));
  Seconds(3);
  EXPECT_FALSE(IsOpen("UI_GetReward"));
  // Put back for the next opening.
  EXPECT_FLOAT_EQ(root.Find("Base/Fragment")->transform().anchoredPosition().x, -2200);
  EXPECT_EQ(adRequests_, std::vector<std::string>{"rv:获取实物碎片,box9"});
  EventBus::Instance().Unsubscribe<DrawBoxRewardClaimedEvent>(&listener_);
}

TEST_F(UI_GetRewardTest, ClosingPaysThePlainAmountUnlessADueInterstitialFails) {
  StartGame();
  UI_GetReward& w = OpenFragments(RewardType::iPad, 2);
  EXPECT_FLOAT_EQ(w.gameObject().Find("Base/RewardBg/Reward")->transform().localPosition().y, 8);
  TapAt(w.gameObject(), "Base/CloseBtn", 3);
  EXPECT_EQ(Fragments(RewardType::iPad), 2);
  EXPECT_FALSE(ShownAt(w.gameObject(), "Base/Result"));
  EXPECT_FALSE(IsOpen("UI_GetReward"));

  // This stays set for the rest of the test. The balance remains at the 2 from the first opening
  // instead of reaching 4, yet the popup still closes.
  ads_->interstitialFails = true;
  UI_GetReward& again = OpenFragments(RewardType::iPad, 2);
  TapAt(again.gameObject(), "Base/CloseBtn", 3);
  EXPECT_EQ(Fragments(RewardType::iPad), 2);
  EXPECT_FALSE(IsOpen("UI_GetReward"));

  // An unfilled rewarded ad does not fall back to the plain amount, so the balance is still 2.
  ads_->rewardedFills = false;
  UI_GetReward& third = OpenFragments(RewardType::iPad, 2);
  TapAt(third.gameObject(), "Base/ClaimBtn", 3);
  EXPECT_EQ(Fragments(RewardType::iPad), 2);
  EXPECT_FALSE(IsOpen("UI_GetReward"));
  // Failed ads are listed too, because the request is recorded whatever its outcome. The third
  // opening adds no interstitial entry.
  EXPECT_EQ(adRequests_, (std::vector<std::string>{"iv:放弃实物碎片奖励,giveaway", "iv:放弃实物碎片奖励,giveaway",
                                                   "rv:获取实物碎片,giveaway"}));
}

TEST_F(UI_GetRewardTest, ANineBoxPrizeClosedEmptyTellsTheChestItPaidNothing) {
  StartGame();
  std::vector<int> claimed;
  EventBus::Instance().Subscribe<DrawBoxRewardClaimedEvent>(
      &listener_, [&claimed](const DrawBoxRewardClaimedEvent& e) { claimed.push_back(e.Num); });
  struct Case {
    const char* name;
    bool interstitialFails, rewardedFills;
    const char* button;
  };
  const Case cases[] = {
      {"a due interstitial that fails", true, true, "Base/CloseBtn"},
      {"a rewarded ad that finally fails", false, false, "Base/ClaimBtn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One subscription serves both cases, so the previous case's event must go before the next
    // popup opens.
    claimed.clear();
    ads_->interstitialFails = c.interstitialFails;
    ads_->rewardedFills = c.rewardedFills;
    UI_GetReward& w = OpenFragments(RewardType::Switch, 2, RewardSource::DrawBox);
    TapAt(w.gameObject(), c.button, 3);
    EXPECT_FALSE(IsOpen("UI_GetReward"));
    EXPECT_EQ(Fragments(RewardType::Switch), 0);
    // Exactly one event with Num 0 is expected: an empty list would mean the chest was never told.
    EXPECT_EQ(claimed, std::vector<int>{0});
  }
  EventBus::Instance().Unsubscribe<DrawBoxRewardClaimedEvent>(&listener_);
}

}  // namespace
