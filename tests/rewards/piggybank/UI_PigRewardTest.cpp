// The piggy-bank popup on the real game: which ways a full piggy offers, the
// gold way once a day, and the opening paid through UI_AutoGet.

#include <gtest/gtest.h>

#include "rewards/piggybank/UI_PigReward.h"
#include "rewards/popups/RewardPopupFixture.h"
#include "rewards/popups/UI_AutoGet.h"

namespace {

using popups_testing::RewardPopupTest;

// Drives the piggy-bank popup by taps and checks both what it shows and what it leaves in the
// player's data. Coins, gold and level are written into that data before the popup opens, and its
// look follows from them. Paying by gold or by ad empties the piggy at once and hands over to the
// claim popup, whose button is what pays the cash. A refused payment leaves the popup open and the
// coins in place.
class UI_PigRewardTest : public RewardPopupTest {
 protected:
  UI_PigReward& OpenPig(int coins, int gold = 100000) {
    StartGame();
    data().CurPigRewardNum = coins;
    data().Gold = gold;
    return OpenPopup<UI_PigReward>();
  }
  // The ad button's x tells the two layouts apart: 195 beside the gold button, 0 when it stands
  // alone.
  float AdButtonX(UI_PigReward& w) { return w.gameObject().Find("Base/Btn1")->transform().anchoredPosition().x; }
};

TEST_F(UI_PigRewardTest, AFullPiggyOffersTheAdAndTheGoldWaySideBySide) {
  UI_PigReward& w = OpenPig(10);
  engine::GameObject& root = w.gameObject();
  EXPECT_TRUE(ShownAt(root, "Base/Full"));
  EXPECT_FALSE(ShownAt(root, "Base/ProgressBg"));
  EXPECT_FALSE(ShownAt(root, "Base/Condition"));
  EXPECT_TRUE(ShownAt(root, "Base/Btn1"));
  EXPECT_TRUE(ShownAt(root, "Base/Btn2"));
  EXPECT_FLOAT_EQ(AdButtonX(w), 195);
  EXPECT_EQ(TextAt(root, "Base/Btn2/Text"), "5000");
  EXPECT_EQ(TextAt(root, "Base/Btn1/Text"), LanguageManager::Instance().GetText("free"));
  EXPECT_EQ(TextAt(root, "Base/LvBg/Lv"), "1");
  // No openings yet, measured against the 3 that level 2 needs.
  EXPECT_EQ(TextAt(root, "Base/LvBg/ProgressBg/Text"), "0/3");
  EXPECT_EQ(TextAt(root, "Base/ProgressBg/Text"), MoneyFormat::GetCashText(500, false));
  EXPECT_EQ(TextAt(root, "Base/LvBg/Des/Now"), MoneyFormat::GetCashText(500, true) + " \u2192");
  EXPECT_EQ(TextAt(root, "Base/LvBg/Des/Next"), MoneyFormat::GetCashText(800, true));
  EXPECT_TRUE(ShownAt(root, "Base/LvBg/Des/Next"));
}

TEST_F(UI_PigRewardTest, AFillingPiggyShowsOnlyItsProgress) {
  UI_PigReward& w = OpenPig(9);
  engine::GameObject& root = w.gameObject();
  EXPECT_FALSE(ShownAt(root, "Base/Full"));
  EXPECT_TRUE(ShownAt(root, "Base/ProgressBg"));
  EXPECT_TRUE(ShownAt(root, "Base/Condition"));
  EXPECT_FALSE(ShownAt(root, "Base/Btn1"));
  EXPECT_FALSE(ShownAt(root, "Base/Btn2"));
  EXPECT_FLOAT_EQ(root.Find("Base/ProgressBg/Progress")->GetComponent<engine::Image>()->fillAmount(), 0.9f);
}

TEST_F(UI_PigRewardTest, GoldOpensThePiggyOnceADayThroughTheClaimPopup) {
  // Gold equal to the price of 5000 is enough, and the purchase leaves exactly 0.
  UI_PigReward& w = OpenPig(10, 5000);
  TapAt(w.gameObject(), "Base/Btn2");
  EXPECT_EQ(data().Gold, 0);
  EXPECT_TRUE(data().HasBuyPigReward);
  EXPECT_EQ(data().CurPigRewardNum, 0);
  EXPECT_EQ(data().TotalGetPigRewardCount, 1);
  EXPECT_FALSE(IsOpen("UI_PigReward"));
  ASSERT_TRUE(IsOpen("UI_AutoGet"));
  const auto events = Events("piggybank");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].properties.value("type", ""), "花金币打开小猪");

  // The cash is paid by the claim popup's button.
  UIView* claim = UIManager::Instance().GetWindow("UI_AutoGet");
  EXPECT_EQ(TextAt(claim->gameObject(), "Base/Num"), "+" + MoneyFormat::GetCashText(500, false));
  // Read after the piggy was opened, so the rise of 500 can come only from the claim button.
  const int cash = data().Cash;
  TapAt(claim->gameObject(), "Base/Other/Button");
  EXPECT_EQ(data().Cash, cash + 500);

  // Full again the same day: only the ad way, standing alone.
  data().CurPigRewardNum = 10;
  // There is gold for many more openings, so what hides the gold button is the day's purchase and
  // not a lack of money.
  data().Gold = 100000;
  UI_PigReward& again = OpenPopup<UI_PigReward>();
  EXPECT_TRUE(ShownAt(again.gameObject(), "Base/Btn1"));
  EXPECT_FALSE(ShownAt(again.gameObject(), "Base/Btn2"));
  EXPECT_FLOAT_EQ(AdButtonX(again), 0);
}

TEST_F(UI_PigRewardTest, WithoutEnoughGoldThePiggyStaysClosedAndTheTipShows) {
  // One gold short of the price: the button is still there to tap, and the tap spends nothing.
  UI_PigReward& w = OpenPig(10, 4999);
  TapAt(w.gameObject(), "Base/Btn2");
  EXPECT_EQ(LastTip(), LanguageManager::Instance().GetText("gold_not_enough"));
  EXPECT_EQ(data().Gold, 4999);
  EXPECT_EQ(data().CurPigRewardNum, 10);
  EXPECT_FALSE(data().HasBuyPigReward);
  EXPECT_TRUE(IsOpen("UI_PigReward"));
  EXPECT_TRUE(Events("piggybank").empty());
}

TEST_F(UI_PigRewardTest, TheAdOpensThePiggyWhenItPaysAndChangesNothingWhenNoAdComes) {
  UI_PigReward& w = OpenPig(10);
  ads_->rewardedFills = false;
  TapAt(w.gameObject(), "Base/Btn1");
  EXPECT_TRUE(IsOpen("UI_PigReward"));
  EXPECT_EQ(data().CurPigRewardNum, 10);
  EXPECT_EQ(LastTip(), LanguageManager::Instance().GetText("ad_not_ready_tips"));

  // The refused ad left this popup open, so the same window takes the second tap.
  ads_->rewardedFills = true;
  TapAt(w.gameObject(), "Base/Btn1");
  EXPECT_EQ(data().CurPigRewardNum, 0);
  EXPECT_FALSE(data().HasBuyPigReward);  // the gold way is still there today
  EXPECT_TRUE(IsOpen("UI_AutoGet"));
  EXPECT_EQ(adRequests_.back(), "rv:开启小猪奖励,game");
  // One event after two taps: the ad that did not come sent none.
  const auto events = Events("piggybank");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].properties.value("type", ""), "看RV打开小猪");
}

TEST_F(UI_PigRewardTest, AtTheLastLevelTheDescriptionShowsOnlyTheCurrentAmount) {
  StartGame();
  data().PigRewardLv = 6;
  // 45 openings are past the last level's need of 40. The bar's text shows the count uncapped as
  // 45/40, and one more opening makes it 46 while the level stays at 6.
  data().TotalGetPigRewardCount = 45;
  data().CurPigRewardNum = 10;
  data().Gold = 100000;
  UI_PigReward& w = OpenPopup<UI_PigReward>();
  EXPECT_EQ(TextAt(w.gameObject(), "Base/LvBg/Des/Now"), MoneyFormat::GetCashText(3000, true));
  EXPECT_FALSE(ShownAt(w.gameObject(), "Base/LvBg/Des/Next"));
  EXPECT_EQ(TextAt(w.gameObject(), "Base/LvBg/ProgressBg/Text"), "45/40");
  TapAt(w.gameObject(), "Base/Btn2");
  EXPECT_EQ(data().PigRewardLv, 6);
  EXPECT_EQ(data().TotalGetPigRewardCount, 46);
}

}  // namespace
