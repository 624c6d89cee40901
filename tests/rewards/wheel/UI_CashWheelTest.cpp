// The cash wheel: the pointer's angle picks the multiplier, the ad stops it
// and pays base x multiplier, closing pays the base, and a missing ad leaves
// everything as it was.

#include <gtest/gtest.h>

#include "rewards/RewardGameTest.h"
#include "rewards/wheel/UI_CashWheel.h"
#include "sdk/ads/MaxSdk.h"

namespace {

using reward_testing::PayingAdPolicy;

class UI_CashWheelTest : public reward_testing::RewardGameTest {
 protected:
  UI_CashWheel& OpenCashWheel(int base) {
    Start();
    auto* w = MainController::OpenWindow<UI_CashWheel>(std::make_shared<BoxedInt>(base));
    EXPECT_NE(w, nullptr);
    Seconds(1);
    return *w;
  }
};

TEST_F(UI_CashWheelTest, ThePointerAtEitherEndSelectsTheOuterMultipliers) {
  UI_CashWheel& w = OpenCashWheel(300);
  const std::vector<int>& rates = w.Rates();
  ASSERT_EQ(rates.size(), 6u);
  EXPECT_EQ(TextAt(w.gameObject(), "Main/MidBg/Mask/Num1"), "x" + std::to_string(rates[0]));
  EXPECT_EQ(TextAt(w.gameObject(), "Main/MidBg/Mask/Num6"), "x" + std::to_string(rates[5]));
  w.SetPointerAngle(90);
  EXPECT_EQ(w.CurrentAmount(), 300 * rates.front());
  w.SetPointerAngle(-90);
  EXPECT_EQ(w.CurrentAmount(), 300 * rates.back());
  w.SetPointerAngle(270);  // -90 as the engine may hold it
  EXPECT_EQ(w.CurrentAmount(), 300 * rates.back());
}

TEST_F(UI_CashWheelTest, ClosingPaysTheBaseWithoutAnAd) {
  UI_CashWheel& w = OpenCashWheel(300);
  IAdPolicy::Install(std::make_unique<PayingAdPolicy>(&ads_));
  const int cash = data().Cash;
  Tap(w.gameObject(), "Main/CloseBtn");
  Seconds(3);
  EXPECT_EQ(data().Cash, cash + 300);
  EXPECT_TRUE(ads_.empty());
  EXPECT_FALSE(IsOpen("UI_CashWheel"));
}

TEST_F(UI_CashWheelTest, TheAdStopsThePointerAndPaysTheMultiplierUnderIt) {
  UI_CashWheel& w = OpenCashWheel(300);
  IAdPolicy::Install(std::make_unique<PayingAdPolicy>(&ads_));
  const int cash = data().Cash;
  Tap(w.gameObject(), "Main/ClaimButton");
  EXPECT_EQ(ads_, std::vector<std::string>{"rv:获得cash wheel奖励,multiPin"});
  const float stoppedAt = w.PointerAngle();
  const int expected = w.CurrentAmount();
  EXPECT_GT(expected, 300);
  Seconds(1);
  EXPECT_FLOAT_EQ(w.PointerAngle(), stoppedAt) << "the pointer kept moving after the ad";
  // Input is locked while the multiplier pulses and the result covers the
  // wheel after; a close that still arrives must not pay a second time.
  w.OnCloseClicked();
  Seconds(4);
  EXPECT_EQ(data().Cash, cash + expected);
  EXPECT_FALSE(IsOpen("UI_CashWheel"));
}

TEST_F(UI_CashWheelTest, WithoutAnAdThePointerKeepsSwingingAndNothingIsPaid) {
  sdk::MaxSdk::Instance().scenario().fill = 0;
  UI_CashWheel& w = OpenCashWheel(300);
  const int cash = data().Cash;
  Tap(w.gameObject(), "Main/ClaimButton");
  Seconds(4);  // the 3 s wait for a video that never loads
  EXPECT_EQ(LastTip(), MainController::GetText("ad_not_ready_tips"));
  const float before = w.PointerAngle();
  Seconds(0.1f);
  EXPECT_NE(w.PointerAngle(), before);
  EXPECT_TRUE(IsOpen("UI_CashWheel"));
  EXPECT_EQ(data().Cash, cash);
}

}  // namespace
