// The plain prize popup and the two services the reward popups give the
// game: the gift balloon and the social-login reward.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/LaterServices.h"
#include "rewards/popups/GiftBallon.h"
#include "rewards/popups/RewardPopupFixture.h"
#include "rewards/popups/UI_AutoGet.h"
#include "rewards/wheel/UI_CashWheel.h"

namespace {

using popups_testing::RewardPopupTest;

class RewardPopupServicesTest : public RewardPopupTest {};

TEST_F(RewardPopupServicesTest, TheSocialLoginRewardIsPaidOnceByTheClaimButton) {
  StartGame(true);
  const int cash = data().Cash;
  CallLater(LaterServices::Instance().showFbReward, 5000, RewardType::Cash);
  Seconds(1);
  ASSERT_TRUE(IsOpen("UI_AutoGet"));
  UIView* popup = UIManager::Instance().GetWindow("UI_AutoGet");
  EXPECT_EQ(TextAt(popup->gameObject(), "Base/Num"), "+" + MoneyFormat::GetCashText(5000, false));
  EXPECT_EQ(data().Cash, cash);  // nothing before the claim
  TapAt(popup->gameObject(), "Base/Other/Button");
  EXPECT_EQ(data().Cash, cash + 5000);
  EXPECT_FALSE(IsOpen("UI_AutoGet"));
}

TEST_F(RewardPopupServicesTest, ThePlainPrizePopupWaitsForItsEntryBeforeTakingTaps) {
  StartGame();
  auto args = std::make_shared<AutoGetArgs>();
  args->Type = RewardType::Gold;
  args->Num = 700;
  UI_AutoGet* popup = UIManager::Instance().OpenWindow<UI_AutoGet>(args);
  ASSERT_NE(popup, nullptr);
  Frames(2);
  EXPECT_TRUE(ShownAt(popup->gameObject(), "Mask"));
  EXPECT_EQ(TextAt(popup->gameObject(), "Base/Num"), "+700");
  Seconds(1);
  EXPECT_FALSE(ShownAt(popup->gameObject(), "Mask"));
  EXPECT_FLOAT_EQ(popup->gameObject().Find("Base")->transform().localScale().x, 1.f);
  const int gold = data().Gold;
  TapAt(popup->gameObject(), "Base/Other/Button");
  EXPECT_EQ(data().Gold, gold + 700);
}

TEST_F(RewardPopupServicesTest, ABalloonOfThreeHundredShowsFifteenHundredAndOpensTheCashWheelWithThreeHundred) {
  StartGame(true);
  CallLater(LaterServices::Instance().showGiftBalloon);
  GiftBallon* balloon = GiftBallon::Current();
  ASSERT_NE(balloon, nullptr);
  EXPECT_TRUE(balloon->gameObject().activeInHierarchy());
  EXPECT_EQ(balloon->gameObject().parent(), UIManager::Instance().GetLayerParent(UILayer::NormalLayer));
  EXPECT_GT(balloon->Amount(), 0);  // a random amount of the cash row

  balloon->Offer(300);
  EXPECT_EQ(TextAt(balloon->gameObject(), "ballon_path/Gift_Ballon/num"), MoneyFormat::GetCashText(1500, true));
  const GameUtil::RewardWindowRoute wheel = GiftBallon::CashWheelFor(300);
  EXPECT_EQ(wheel.windowClass, "UI_CashWheel");
  const auto* base = UIView::MessageAs<BoxedInt>(wheel.message);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->Value, 300);

  // A tap that lands as a popup opens asks for the cash wheel behind it.
  UIManager::Instance().OpenWindow("UI_PigReward");
  balloon->OnTapped();
  EXPECT_FALSE(balloon->gameObject().activeSelf());
  EXPECT_EQ(UIManager::Instance().QueuedWindows(), std::vector<std::string>{"UI_CashWheel"});
  UIManager::Instance().CloseWindow("UI_PigReward");
  Seconds(1);
  ASSERT_TRUE(IsOpen("UI_CashWheel"));
  // The wheel multiplies the balloon's plain amount.
  auto* cashWheel = UIManager::Instance().GetWindow<UI_CashWheel>();
  ASSERT_NE(cashWheel, nullptr);
  const std::vector<int>& rates = cashWheel->Rates();
  ASSERT_EQ(cashWheel->CurrentAmount() % 300, 0) << cashWheel->CurrentAmount();
  EXPECT_NE(std::find(rates.begin(), rates.end(), cashWheel->CurrentAmount() / 300), rates.end());
  cashWheel->CloseNow();

  // The player taps it once it has floated up; over the main screen the wheel opens at once.
  // (The first-spin guide of a fresh install covers the screen; it is put away first.)
  if (UIView* guide = UIManager::Instance().GetWindow("UI_Guide")) guide->CloseNow();
  CallLater(LaterServices::Instance().showGiftBalloon);
  Seconds(2.f);
  TapAt(balloon->gameObject(), "ballon_path/Gift_Ballon");
  EXPECT_FALSE(balloon->gameObject().activeSelf());
  EXPECT_TRUE(IsOpen("UI_CashWheel"));
  UIManager::Instance().GetWindow("UI_CashWheel")->CloseNow();

  // The next showing is the same balloon, restarted with a new amount.
  CallLater(LaterServices::Instance().showGiftBalloon);
  EXPECT_EQ(GiftBallon::Current(), balloon);
  EXPECT_TRUE(balloon->gameObject().activeSelf());
}

}  // namespace
