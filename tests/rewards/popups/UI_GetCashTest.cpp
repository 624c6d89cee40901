// The cash and Amazon-points prize popup on the real game: which prizes ask
// for an ad (five times the amount) and which are free at face value, and
// what each button pays.

#include <gtest/gtest.h>

#include "cashout/CashOutTaskManager.h"
#include "core/GameEvents.h"
#include "player/TimeUtil.h"
#include "rewards/popups/RewardPopupFixture.h"
#include "rewards/popups/UI_GetCash.h"

namespace {

using popups_testing::RewardPopupTest;

// Opens the prize popup with a type, an amount and a source, and follows that prize to the
// balance. Type, source and the points already held decide whether the claim is free at face value
// or costs an ad and pays five times. Goal and header come from the cash-out standing, which some
// tests replace with a source of their own and the fixture clears afterwards. Player data is set
// after StartGame and before the popup opens, so that the popup is built from it.
class UI_GetCashTest : public RewardPopupTest {
 protected:
  UI_GetCash& OpenPrize(RewardType type, int num, RewardSource openBy) {
    auto args = std::make_shared<GetCashArgs>();
    args->RewardType = type;
    args->RewardNum = num;
    args->OpenBy = openBy;
    return OpenPopup<UI_GetCash>(args);
  }
  int Balance(RewardType type) { return PlayerDataManager::Instance().GetRewardNum(type); }
};

TEST_F(UI_GetCashTest, ACashPrizeOffersFiveTimesForAnAd) {
  StartGame(true);
  UI_GetCash& w = OpenPrize(RewardType::Cash, 250, RewardSource::Wheel);
  engine::GameObject& root = w.gameObject();
  EXPECT_TRUE(w.Claim().AdClaim);
  // The button shows the multiplied amount, 5 x 250 = 1250, while Base/Num keeps the plain 250.
  EXPECT_EQ(TextAt(root, "Base/ClaimBtn/Text"), MoneyFormat::GetCashText(1250, false));
  EXPECT_EQ(MoneyFormat::GetCashText(1250, false), "$12.50");  // pack B, English, multiple 1
  EXPECT_EQ(TextAt(root, "Base/Num"), MoneyFormat::GetCashText(250, false));
  EXPECT_TRUE(ShownAt(root, "Base/ClaimBtn/Ad"));
  EXPECT_TRUE(ShownAt(root, "Base/MultiplyGroup"));
  EXPECT_TRUE(ShownAt(root, "Base/CashGroup"));
  EXPECT_FALSE(ShownAt(root, "Base/AmazonDes"));
  // Set by showing the prize; nothing has been claimed yet.
  EXPECT_TRUE(data().FirstGetCash);
  const auto shown = Events("show_page2");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].properties.value("id", ""), "Cash");

  const int cash = Balance(RewardType::Cash);
  TapAt(root, "Base/ClaimBtn", 2);
  EXPECT_EQ(Balance(RewardType::Cash), cash + 1250);
  EXPECT_EQ(adRequests_, std::vector<std::string>{"rv:获取5倍现金奖励Cash,wheel"});
  EXPECT_FALSE(IsOpen("UI_GetCash"));
}

TEST_F(UI_GetCashTest, FreePrizesArePaidAtFaceValue) {
  struct Case {
    const char* name;
    RewardType type;
    int num;
    RewardSource openBy;
    int amazonBefore;
  };
  // The first two are free because of where they come from, the third because the player holds no
  // Amazon points yet.
  const Case cases[] = {
      {"the four-box bonus", RewardType::Cash, 5000, RewardSource::GiftBox, 0},
      {"the new-player reward", RewardType::Cash, 3000, RewardSource::NewPlayerReward, 0},
      {"the very first Amazon points", RewardType::Amazon, 120, RewardSource::Wheel, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so each starts from a cleared scene, reset services and an
    // empty request list. Otherwise one case's player data and ad requests would reach the next.
    engine_.scene().Clear();
    mc_testing::ResetServices();
    adRequests_.clear();
    StartGame(true);
    // This matters for the Amazon case: at 0 the points are free, while a balance of 50 makes the
    // same prize ask for an ad in the next test.
    data().Amazon = c.amazonBefore;
    UI_GetCash& w = OpenPrize(c.type, c.num, c.openBy);
    EXPECT_FALSE(w.Claim().AdClaim);
    EXPECT_FALSE(ShownAt(w.gameObject(), "Base/ClaimBtn/Ad"));
    EXPECT_FALSE(ShownAt(w.gameObject(), "Base/NoThanksBtn"));
    EXPECT_EQ(TextAt(w.gameObject(), "Base/ClaimBtn/Text"), LanguageManager::Instance().GetText("claim"));
    const int before = Balance(c.type);
    TapAt(w.gameObject(), "Base/ClaimBtn", 2);
    EXPECT_EQ(Balance(c.type), before + c.num);
    EXPECT_TRUE(adRequests_.empty());
    EXPECT_FALSE(IsOpen("UI_GetCash"));
  }
}

TEST_F(UI_GetCashTest, AmazonPointsAskForAnAdOnceThePlayerHasSome) {
  StartGame(true);
  data().Amazon = 50;
  UI_GetCash& w = OpenPrize(RewardType::Amazon, 120, RewardSource::Wheel);
  EXPECT_TRUE(w.Claim().AdClaim);
  EXPECT_TRUE(ShownAt(w.gameObject(), "Base/MultiplyGroup"));
  EXPECT_TRUE(ShownAt(w.gameObject(), "Base/AmazonDes"));
  EXPECT_FALSE(ShownAt(w.gameObject(), "Base/CashGroup"));
}

TEST_F(UI_GetCashTest, GivingUpOrAFailedAdPaysNothingAndTellsTheNineBox) {
  StartGame(true);
  std::vector<int> claimed;
  // The handler writes into a local vector, so it must be unsubscribed before the test returns;
  // listener_ outlives that vector.
  EventBus::Instance().Subscribe<DrawBoxRewardClaimedEvent>(
      &listener_, [&claimed](const DrawBoxRewardClaimedEvent& e) { claimed.push_back(e.Num); });
  const int cash = Balance(RewardType::Cash);

  UI_GetCash& w = OpenPrize(RewardType::Cash, 800, RewardSource::DrawBox);
  TapAt(w.gameObject(), "Base/NoThanksBtn");
  EXPECT_FALSE(IsOpen("UI_GetCash"));

  // A failed ad closes this popup just as giving up does, so a third one has to be opened for the
  // ad that pays.
  ads_->rewardedFills = false;
  UI_GetCash& again = OpenPrize(RewardType::Cash, 800, RewardSource::DrawBox);
  TapAt(again.gameObject(), "Base/ClaimBtn");
  EXPECT_FALSE(IsOpen("UI_GetCash"));

  EXPECT_EQ(Balance(RewardType::Cash), cash);
  // Both lost prizes still send the event, with 0 as the amount.
  EXPECT_EQ(claimed, (std::vector<int>{0, 0}));
  EXPECT_EQ(adRequests_, (std::vector<std::string>{"iv:放弃现金奖励Cash,box9", "rv:获取5倍现金奖励Cash,box9"}));

  ads_->rewardedFills = true;
  UI_GetCash& paid = OpenPrize(RewardType::Cash, 800, RewardSource::DrawBox);
  TapAt(paid.gameObject(), "Base/ClaimBtn", 2);
  // 5 x 800: the event carries the amount paid, not the face value.
  EXPECT_EQ(claimed, (std::vector<int>{0, 0, 4000}));
  EventBus::Instance().Unsubscribe<DrawBoxRewardClaimedEvent>(&listener_);
}

TEST_F(UI_GetCashTest, TheProgressFillsTowardsTheGoalOverASecond) {
  StartGame(true);
  data().Cash = 20000;
  UI_GetCash& w = OpenPopup<UI_GetCash>([] {
    auto args = std::make_shared<GetCashArgs>();
    args->RewardNum = 30000;
    return args;
  }());
  // No cash-out tasks here: the goal is the new-player activity's first card.
  EXPECT_EQ(w.Goal(), 100000);
  // The text counts the prize before it is claimed, at face value: 20000 + 30000 = 50000.
  EXPECT_EQ(TextAt(w.gameObject(), "Base/CashGroup/ProgressBg/Text"),
            MoneyFormat::GetCashText(50000, true) + "/" + MoneyFormat::GetCashText(100000, true));
  // OpenPopup has let a second pass, so the fill has arrived at 50000 / 100000.
  EXPECT_FLOAT_EQ(
      w.gameObject().Find("Base/CashGroup/ProgressBg/Progress")->GetComponent<engine::Image>()->fillAmount(), 0.5f);
  EXPECT_EQ(TextAt(w.gameObject(), "Base/CashGroup/Des"),
            LanguageManager::Instance().GetText("get_money_window_text3", {MoneyFormat::GetCashText(100000, true)}));
}

TEST_F(UI_GetCashTest, DuringTheNewPlayerActivityTheHeaderCountsDownToItsGoal) {
  StartGame(true);
  // The end is fixed once and captured by value, so the standing and the checks count down to the
  // same moment.
  const engine::DateTime end = TimeUtil::Now().AddSeconds(2 * 3600 + 5 * 60 + 9);
  CashOutStanding::SetSource([end] {
    CashOutStanding standing;
    standing.IsNewPlayer = true;
    standing.NewPlayerActiveEndTime = end;
    standing.NewPlayerGoal = 100000;
    standing.CashCards = {{100000, true}, {200000, true}};
    return standing;
  });
  data().Cash = 70000;
  UI_GetCash& w = OpenPrize(RewardType::Cash, 5000, RewardSource::Wheel);
  engine::GameObject& root = w.gameObject();
  ASSERT_TRUE(ShownAt(root, "Base/NewPlayer"));
  EXPECT_EQ(w.Goal(), 100000);
  // 70000 held plus the 5000 prize, which also puts the bar at 0.75.
  EXPECT_EQ(TextAt(root, "Base/NewPlayer/Wallet"),
            MoneyFormat::GetCashText(75000, true) + "/" + MoneyFormat::GetCashText(100000, true));
  EXPECT_FLOAT_EQ(root.Find("Base/NewPlayer/ProgressBg/Progress")->GetComponent<engine::Image>()->fillAmount(), 0.75f);
  EXPECT_EQ(TextAt(root, "Base/NewPlayer/Time"), TimeUtil::FormatCountdownHMS(end));
  Seconds(2);
  // The expected text is worked out anew two seconds later, so a label that had stopped would no
  // longer match.
  EXPECT_EQ(TextAt(root, "Base/NewPlayer/Time"), TimeUtil::FormatCountdownHMS(end));
}

TEST_F(UI_GetCashTest, AfterTheActivityTheGoalIsTheNextCardNotYetAffordable) {
  StartGame(true);
  CashOutStanding::SetSource([] {
    // IsNewPlayer keeps its default here, and the header stays hidden.
    CashOutStanding standing;
    standing.NewPlayerGoal = 100000;
    standing.CashCards = {{100000, false}, {200000, true}, {300000, true}};
    return standing;
  });
  // Past the first card, whose flag is false as well. Even with the prize added, 125000, the next
  // card still out of reach is 200000.
  data().Cash = 120000;
  UI_GetCash& w = OpenPrize(RewardType::Cash, 5000, RewardSource::Wheel);
  EXPECT_FALSE(ShownAt(w.gameObject(), "Base/NewPlayer"));
  EXPECT_EQ(w.Goal(), 200000);
}

TEST_F(UI_GetCashTest, TheCashOutTasksDecideTheHeaderAndTheGoal) {
  // A new player of the cash edition: the activity runs until its end.
  StartGame(true);
  // No source is set in this test, so the standing is the game's own, and the countdown must match
  // the end time that CashOutTaskManager holds.
  UI_GetCash& w = OpenPrize(RewardType::Cash, 2400, RewardSource::Wheel);
  EXPECT_TRUE(ShownAt(w.gameObject(), "Base/NewPlayer"));
  EXPECT_EQ(w.Goal(), 100000);
  EXPECT_EQ(TextAt(w.gameObject(), "Base/NewPlayer/Time"),
            TimeUtil::FormatCountdownHMS(CashOutTaskManager::Instance().Data().NewPlayerActiveEndTime));
}

}  // namespace
