// The bonus wheel window: it spins by itself, each spin counts and draws
// under the black boxes, the face stops with the result under the pointer,
// and the prize is paid; the two roll triggers take turns.

#include <gtest/gtest.h>

#include "rewards/RewardGameTest.h"
#include "rewards/RewardTables.h"
#include "slot/SlotController.h"
#include "slot/UI_BigWin.h"
#include "engine/anim/Animator.h"
#include "player/GameData.h"
#include "rewards/wheel/UI_Wheel.h"
#include "rewards/wheel/WheelRules.h"

namespace {

class UI_WheelTest : public reward_testing::RewardGameTest {
 protected:
  UI_Wheel& OpenWheel() {
    auto* w = MainController::OpenWindow<UI_Wheel>();
    EXPECT_NE(w, nullptr);
    return *w;
  }
  static std::string RollState(UI_Wheel& w) {
    return w.gameObject().Find("Main/Roll")->GetComponent<engine::Animator>()->CurrentState();
  }
};

TEST_F(UI_WheelTest, TheSecondSpinOfALifePaysItsCashBlackBoxUnderThePointer) {
  Start();
  data().PlayWheelTimes = 1;  // the first spin is behind the player
  const int cash = data().Cash;
  UI_Wheel& w = OpenWheel();
  EXPECT_EQ(tracked_, std::vector<std::string>{"wheel"});
  ASSERT_EQ(w.Slots().size(), 8u);
  EXPECT_EQ(TextAt(w.gameObject(), "Main/Roll/Face/Slots/Slot7/Num"), WheelItem::NumText(RewardType::Cash, 500));
  Seconds(0.5f);
  EXPECT_EQ(RollState(w), "roll1");
  EXPECT_EQ(w.ResultIndex(), -1);  // not drawn before the wheel turns fast

  Seconds(1);
  EXPECT_EQ(data().PlayWheelTimes, 2);
  ASSERT_GE(w.ResultIndex(), 0);
  EXPECT_EQ(w.Slots()[w.ResultIndex()].Id(), 7);  // the cash slot's black box names spin 2
  EXPECT_FLOAT_EQ(w.FaceAngle(), 270);
  EXPECT_EQ(data().Cash, cash) << "paid before the wheel stopped";

  Seconds(4.5f);  // stopped: the cash flies from the slot, the window leaves half a second later
  EXPECT_EQ(data().Cash, cash + 500);
  Seconds(1);
  EXPECT_FALSE(IsOpen("UI_Wheel"));
}

TEST_F(UI_WheelTest, EachOpeningSpinsOnceWithTheOtherTrigger) {
  Start();
  data().PlayWheelTimes = 1;
  UI_Wheel& w = OpenWheel();
  Seconds(7);
  ASSERT_FALSE(IsOpen("UI_Wheel"));
  data().PlayWheelTimes = 1;  // the cash slot again, so the window closes by itself
  EXPECT_EQ(&OpenWheel(), &w);
  Seconds(0.5f);
  EXPECT_EQ(RollState(w), "roll2");
  Seconds(7);
  EXPECT_EQ(data().PlayWheelTimes, 2) << "one spin per opening";
  EXPECT_EQ(tracked_, (std::vector<std::string>{"wheel", "wheel"}));
}

TEST_F(UI_WheelTest, TheFirstSpinWinsTheGoldBlackBoxAndHandsItToTheMultiplierPopup) {
  Start();
  UI_Wheel& w = OpenWheel();
  Seconds(1.5f);
  ASSERT_GE(w.ResultIndex(), 0);
  const WheelSlotData& result = w.Slots()[w.ResultIndex()];
  EXPECT_EQ(result.Id(), 1);
  EXPECT_FLOAT_EQ(w.FaceAngle(), 0);
  EXPECT_EQ(WheelRules::PaymentOf(result, false), WheelRules::Payment::Popup);
  const int gold = data().Gold;
  Seconds(5);
  EXPECT_FALSE(IsOpen("UI_Wheel")) << "the wheel leaves at once for the popup";
  EXPECT_EQ(data().Gold, gold) << "the popup pays, not the wheel";
}

TEST_F(UI_WheelTest, AJackpotClosesTheWheelAndAnnouncesTheMachinesJackpot) {
  Start();
  // The shipped wheel never draws a jackpot; this one makes the small jackpot the first spin's.
  SheetSet sheets = SheetSet::Shipped();
  sheets.SetCell("DrawReward_Wheel_Sheet", "1", "BlackBox", "");
  sheets.SetCell("DrawReward_Wheel_Sheet", "8", "Weight", "10");
  sheets.SetCell("DrawReward_Wheel_Sheet", "8", "BlackBox", "1");
  RewardTables tables(sheets);
  SlotController::BigRewardNum = {1000000, 500000, 20000};
  UI_Wheel& w = OpenWheel();
  Seconds(1.5f);
  ASSERT_GE(w.ResultIndex(), 0);
  EXPECT_EQ(w.Slots()[w.ResultIndex()].Id(), 8);
  EXPECT_FLOAT_EQ(w.FaceAngle(), 315);
  Seconds(4.5f);
  EXPECT_FALSE(IsOpen("UI_Wheel"));
  ASSERT_TRUE(IsOpen("UI_BigWin"));
  const BigWinArgs& announced = UIManager::Instance().GetWindow<UI_BigWin>()->Data();
  EXPECT_EQ(announced.Type, 3);
  // The main screen's ticker keeps the jackpots rising; the wheel paid the third as it stood.
  EXPECT_GE(announced.RewardNum, 20000);
  EXPECT_LE(announced.RewardNum, SlotController::BigRewardNum[2]);
  EXPECT_LT(announced.RewardNum, 500000);
  EXPECT_EQ(announced.RewardType, RewardType::Cash);
}

TEST_F(UI_WheelTest, WithFewerThanEightRowsTheWheelSaysSoAndLeavesWithoutSpinning) {
  Start();
  SheetSet sheets = SheetSet::Shipped();
  sheets.RemoveRow("DrawReward_Wheel_Sheet", "8");
  RewardTables tables(sheets);
  engine::LogCapture log;
  UI_Wheel& w = OpenWheel();
  EXPECT_TRUE(log.Contains("配置表奖励不足8"));
  EXPECT_TRUE(w.Slots().empty());
  EXPECT_EQ(RollState(w), "idle");
  Seconds(2);
  EXPECT_FALSE(IsOpen("UI_Wheel")) << "a wheel that cannot spin would keep the player";
  EXPECT_EQ(data().PlayWheelTimes, 0);
}

}  // namespace
