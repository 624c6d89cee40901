// The bonus wheel's rules on the shipped tables (and edited copies): which
// slot a spin may win, the first-spin cash of pack B, the face angle, the way
// each prize is paid; and the cash wheel's pointer.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "data/DrawRewardRecords.h"
#include "engine/random/Random.h"
#include "rewards/RewardTables.h"
#include "rewards/wheel/CashWheelPointer.h"
#include "rewards/wheel/WheelRules.h"

namespace {

constexpr const char* kWheelRulesSheet = "DrawReward_Wheel_Sheet";
constexpr const char* kWheelRulesBSheet = "DrawReward_Wheel_B_Sheet";

int WheelNoBalance(RewardType) { return 0; }

std::vector<WheelSlotData> WheelSlotsA(const RewardTables& tables) {
  auto rows = tables.Rows<Wheel_Record>();
  std::ranges::sort(rows, {}, &Wheel_Record::Id);
  return WheelRules::FillSlots(rows);
}

// How often each slot Id wins `spins` draws of spin number `spin`.
std::map<int, int> WheelWinsById(const std::vector<WheelSlotData>& slots, int spin, const PrizeDraw::Balance& balance,
                            int spins = 400) {
  engine::Random random(11);
  std::map<int, int> wins;
  for (int i = 0; i < spins; ++i) {
    const int result = WheelRules::Draw(slots, spin, balance, random);
    ++wins[result < 0 ? -1 : slots[result].Id()];
  }
  return wins;
}

TEST(WheelRulesTest, BlackBoxesDecideTheirSpinsAndOnlyWeightedRowsWinTheRest) {
  RewardTables tables;
  const std::vector<WheelSlotData> slots = WheelSlotsA(tables);
  ASSERT_EQ(slots.size(), 8u);
  // The shipped black boxes: spin 1 gold (Id 1), spin 2 cash (Id 7).
  EXPECT_EQ(WheelWinsById(slots, 1, WheelNoBalance), (std::map<int, int>{{1, 400}}));
  EXPECT_EQ(WheelWinsById(slots, 2, WheelNoBalance), (std::map<int, int>{{7, 400}}));
  // A row without weight is out of the draw before its black box is read:
  // the small jackpot's spin-3 entry does not fire while its Weight is 0.
  EXPECT_EQ(WheelWinsById(slots, 3, WheelNoBalance).count(8), 0u);
  // Later spins are drawn by weight: the jackpots without weight never win.
  const std::map<int, int> later = WheelWinsById(slots, 4, WheelNoBalance, 2000);
  for (int never : {3, 6, 8, -1}) EXPECT_EQ(later.count(never), 0u) << "slot " << never;
  for (int some : {1, 2, 4, 5, 7}) EXPECT_GT(later.count(some) ? later.at(some) : 0, 100) << "slot " << some;
}

TEST(WheelRulesTest, ALimitedRowNeverWinsEvenOnItsBlackBoxSpin) {
  SheetSet sheets = SheetSet::Shipped();
  sheets.SetCell(kWheelRulesSheet, "4", "BlackBox", "1|5");  // the key slot (Limit 3) claims spins 1 and 5
  RewardTables tables(sheets);
  const std::vector<WheelSlotData> slots = WheelSlotsA(tables);
  const auto keysFull = [](RewardType type) { return type == RewardType::Key ? 3 : 0; };
  const auto twoKeys = [](RewardType type) { return type == RewardType::Key ? 2 : 0; };

  EXPECT_EQ(WheelWinsById(slots, 5, twoKeys), (std::map<int, int>{{4, 400}})) << "below its limit the black box wins";
  const std::map<int, int> limited = WheelWinsById(slots, 5, keysFull, 2000);
  EXPECT_EQ(limited.count(4), 0u) << "the key slot won with the keys full";
  // Spin 1 falls back to the next black box in slot order, the gold of Id 1.
  EXPECT_EQ(WheelWinsById(slots, 1, keysFull), (std::map<int, int>{{1, 400}}));
}

TEST(WheelRulesTest, NoEligibleSlotMeansNoResult) {
  SheetSet sheets = SheetSet::Shipped();
  for (const char* id : {"1", "2", "4", "5", "7"}) sheets.SetCell(kWheelRulesSheet, id, "Weight", "0");
  RewardTables tables(sheets);
  EXPECT_EQ(WheelWinsById(WheelSlotsA(tables), 9, WheelNoBalance), (std::map<int, int>{{-1, 400}}));
  EXPECT_FALSE(WheelRules::CanSpin(WheelSlotsA(tables), WheelNoBalance));
  RewardTables shipped;
  EXPECT_TRUE(WheelRules::CanSpin(WheelSlotsA(shipped), WheelNoBalance));
}

TEST(WheelRulesTest, PackBFirstSpinCashIsDrawnThenMultiplied) {
  SheetSet sheets = SheetSet::Shipped();
  sheets.SetCell(kWheelRulesBSheet, "1", "Multi", "3");
  RewardTables tables(sheets);
  const auto rows = tables.Rows<Wheel_B_Record>();
  engine::Random random(5);
  for (int i = 0; i < 200; ++i) {
    const std::vector<WheelSlotData> never = WheelRules::FillSlots(rows, 0, random);
    ASSERT_EQ(never.size(), 8u);
    EXPECT_EQ(never[0].Rate, 3);
    EXPECT_GE(never[0].Num, 2200 * 3);
    EXPECT_LE(never[0].Num, 2600 * 3);
    EXPECT_EQ(never[0].Num % 3, 0);
    EXPECT_EQ(never[6].Num, 300 * 2);  // a fixed amount times its Multi
  }
  // Once the player has spun the row's amount is drawn by balance tier, not from the first-spin range.
  GameUtil::Random().Seed(3);
  const std::vector<WheelSlotData> later = WheelRules::FillSlots(rows, 1, random);
  EXPECT_GT(later[0].Num, 0);
  EXPECT_EQ(later[0].Num % 3, 0);
}

TEST(WheelRulesTest, PackAOffersTheRowsMultipliersAndDrawsNegativeAmounts) {
  RewardTables tables;
  GameUtil::Random().Seed(9);
  std::map<int, int> rates;
  for (int i = 0; i < 300; ++i) {
    const std::vector<WheelSlotData> slots = WheelSlotsA(tables);
    ++rates[slots[0].Rate];
    EXPECT_GT(slots[0].Num, 0) << "gold slot with Num -1 is drawn";
    EXPECT_EQ(slots[4].Num, 2000);
    EXPECT_EQ(slots[4].Rate, 1);
  }
  for (int rate : {1, 2, 3, 5, 10}) EXPECT_GT(rates[rate], 0) << "rate " << rate;
  EXPECT_EQ(rates.size(), 5u);
}

TEST(WheelRulesTest, FaceAnglePutsTheResultUnderThePointer) {
  struct Case {
    int id;
    float angle;
  };
  for (const Case c : {Case{1, 0}, Case{3, 90}, Case{7, 270}, Case{8, 315}}) {
    EXPECT_FLOAT_EQ(WheelRules::FaceAngle(c.id), c.angle) << "Id " << c.id;
    // Slot Id sits at -(Id-1) x 45 on the face: the face angle brings it to the top.
    EXPECT_FLOAT_EQ(WheelRules::SlotAngle(c.id - 1, 8) + WheelRules::FaceAngle(c.id), 0) << "Id " << c.id;
  }
}

TEST(WheelRulesTest, EachPrizeIsPaidItsOwnWay) {
  RewardTables tables;
  const std::vector<WheelSlotData> a = WheelSlotsA(tables);
  const std::vector<WheelSlotData> b = WheelRules::FillSlots(tables.Rows<Wheel_B_Record>(), 5, GameUtil::Random());
  using P = WheelRules::Payment;
  struct Case {
    const WheelSlotData& slot;
    bool packB;
    P payment;
    const char* what;
  };
  const Case cases[] = {
      {a[0], false, P::Popup, "pack A gold with five multipliers: the multiplier popup"},
      {a[4], false, P::Flight, "pack A gold with one multiplier: straight to the balance"},
      {a[1], false, P::Flight, "pack A cash"},
      {a[3], false, P::Popup, "pack A key"},
      {a[2], false, P::BigWin, "jackpot 1"},
      {b[0], true, P::Popup, "pack B cash: its cash popup"},
      {b[7], true, P::BigWin, "pack B jackpot 3"},
  };
  for (const Case& c : cases) EXPECT_EQ(WheelRules::PaymentOf(c.slot, c.packB), c.payment) << c.what;
  EXPECT_EQ(WheelRules::JackpotIndex(a[2].Type()), 1);
  EXPECT_EQ(WheelRules::JackpotIndex(a[5].Type()), 2);
  EXPECT_EQ(WheelRules::JackpotIndex(a[7].Type()), 3);
}

TEST(CashWheelPointerTest, TheAngleSelectsAMultiplierLeftToRight) {
  struct Case {
    float angle;
    int index;
  };
  // Six multipliers in sectors of 30 degrees; +90 is the far left, -90 the far right.
  const Case cases[] = {{90, 0},  {89.9f, 0}, {60, 0},  {59, 1},   {0, 2},     {-1, 3},
                        {-30, 3}, {-31, 4},   {-89, 5}, {-90, 5},  {270, 5},   {300, 4}};
  for (const Case c : cases) EXPECT_EQ(CashWheelPointer::IndexAt(c.angle, 6), c.index) << "angle " << c.angle;
  EXPECT_EQ(CashWheelPointer::IndexAt(0, 0), -1);
}

TEST(CashWheelPointerTest, ThePointerSweepsBetweenTheEnds) {
  float speed = CashWheelPointer::SPEED;
  float angle = 0;
  float highest = 0, lowest = 0;
  int reversals = 0;
  for (int tick = 0; tick < 400; ++tick) {
    const float before = speed;
    angle = CashWheelPointer::Tick(angle, speed);
    if (speed != before) ++reversals;
    highest = std::max(highest, angle);
    lowest = std::min(lowest, angle);
  }
  EXPECT_FLOAT_EQ(highest, 90);
  EXPECT_FLOAT_EQ(lowest, -90);
  EXPECT_GE(reversals, 6);  // 400 ticks of 3 degrees: a few full sweeps
  // At an end it turns back at once, never beyond.
  float atEnd = CashWheelPointer::SPEED;
  EXPECT_FLOAT_EQ(CashWheelPointer::Tick(90, atEnd), 87);
  EXPECT_FLOAT_EQ(atEnd, -CashWheelPointer::SPEED);
}

}  // namespace
