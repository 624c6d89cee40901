// The giveaways lottery's rules: the highlight's path and its slow-down, the
// slot a spin stops on, and the slot draw from the shipped table.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "data/DrawRewardRecords.h"
#include "data/EEDataManager.h"
#include "player/GameUtil.h"
#include "rewards/giveaways/GiveawaysDraw.h"

namespace {

// Checks the giveaways lottery in two groups. The plain tests give hand-made slots to PickTarget,
// which answers with a slot index or -1, and targets to HighlightPath, which turns an index into
// timed moves round the ring. The fixture tests load the shipped sheet and check how MakeSlot and
// DrawSlots turn its rows into slots. SlotsOf drops the waits from a path so that slot order can
// be compared alone.
std::vector<int> SlotsOf(const std::vector<GiveawaysDraw::Step>& path) {
  std::vector<int> slots;
  for (const auto& step : path) slots.push_back(step.slot);
  return slots;
}

TEST(GiveawaysDrawTest, TheHighlightEndsOnTargetFiveAfterFourSlowingMoves) {
  const auto path = GiveawaysDraw::HighlightPath(5);
  // The checks below count back from the end, so a shorter path would put the iterators and the
  // unsigned index out of range.
  ASSERT_GE(path.size(), 5u);
  const std::vector<int> slots = SlotsOf(path);
  EXPECT_EQ(std::vector<int>(slots.end() - 5, slots.end()), (std::vector<int>{2, 3, 7, 6, 5}));
  const float waits[] = {0.15f, 0.25f, 0.35f, 0.45f};
  // Index size - 4 + k pairs the waits with slots 3, 7, 6 and 5: each move waits 0.1 s longer than
  // the one before, starting from the quick 0.05 s.
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(path[path.size() - 4 + k].wait, waits[k], 1e-5) << k;
  EXPECT_NEAR(path[path.size() - 5].wait, 0.05f, 1e-5);  // the last quick move lands on the slow-down start
}

TEST(GiveawaysDrawTest, EveryTargetIsPassedThreeTimesAndStoppedOn) {
  for (int target = 0; target < GiveawaysDraw::SLOT_COUNT; ++target) {
    SCOPED_TRACE(target);
    const auto slots = SlotsOf(GiveawaysDraw::HighlightPath(target));
    ASSERT_FALSE(slots.empty());
    EXPECT_EQ(slots.back(), target);
    EXPECT_EQ(std::count(slots.begin(), slots.end(), target), 4);  // three passes and the stop
    // Every move goes to the ring's next slot, starting from slot 0.
    int from = 0;
    for (int slot : slots) {
      EXPECT_EQ(slot, GiveawaysDraw::NextOnRing(from));
      from = slot;
    }
  }
  // Both neighbours of the valid range 0 to 7 give an empty path instead of being wrapped or
  // clamped.
  EXPECT_TRUE(GiveawaysDraw::HighlightPath(8).empty());
  EXPECT_TRUE(GiveawaysDraw::HighlightPath(-1).empty());
}

TEST(GiveawaysDrawTest, TheSpinStopsOnTheFirstSlotOfTheChosenKind) {
  std::vector<GiveawaysSlotData> slots(8);
  for (int i = 0; i < 8; ++i) slots[i] = {RewardType::Gem, 5, 0, false};
  // Two gold slots, only the second one winnable: the spin still stops on the first.
  slots[2] = {RewardType::Gold, 100, 0, true};
  slots[6] = {RewardType::Gold, 100, 50, true};
  slots[4] = {RewardType::Macbook, 1, 500, false};  // cannot be won
  // Only slot 6 has both CanGet and a non-zero third value, so gold is the one kind that can come
  // up; the answer is still 2 because the kind is mapped back to its first slot. Repeating guards
  // against a lucky draw.
  for (int round = 0; round < 20; ++round) EXPECT_EQ(GiveawaysDraw::PickTarget(slots), 2);
  for (auto& slot : slots) slot.CanGet = false;
  EXPECT_EQ(GiveawaysDraw::PickTarget(slots), -1);
}

class GiveawaysShippedTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tables_ = std::make_unique<EEDataManager>([](const std::string& sheet) -> std::optional<std::string> {
      std::ifstream in(std::filesystem::path(SLOTS_TEST_SOURCE_DIR) / "assets" / "sheets" / (sheet + ".tsv"));
      if (!in) return std::nullopt;
      std::stringstream text;
      text << in.rdbuf();
      return text.str();
    });
    tables_->Load();
    // Needed before any slot is made, since the random amounts are looked up through this global
    // pointer.
    GameUtil::SetDataManager(tables_.get());  // the random amounts
    rows_ = tables_->GetRecordList<Giveaways_Record>().value_or(std::vector<const Giveaways_Record*>{});
    // Eight distinct slots need at least eight rows to draw from.
    ASSERT_GE(rows_.size(), 8u);
  }
  // Runs before the fixture's members are destroyed, so GameUtil never keeps a pointer to freed
  // tables.
  void TearDown() override { GameUtil::SetDataManager(nullptr); }
  const Giveaways_Record& Row(const std::string& name) const { return *tables_->GetRecord<Giveaways_Record>(name); }
  std::unique_ptr<EEDataManager> tables_;
  std::vector<const Giveaways_Record*> rows_;
};

TEST_F(GiveawaysShippedTableTest, APhysicalPrizePaysItsFirstAmountUntilFirstWon) {
  const Giveaways_Record& macbook = Row("Macbook");
  for (const bool won : {false, true}) {
    GiveawaysDraw::Player player;
    // Answers whether the prize was won before: false selects FirstRewardNum, true selects Num.
    // The balance callback stays unset, which MakeSlot accepts.
    player.firstGot = [won](RewardType t) { return won && t == RewardType::Macbook; };
    const GiveawaysSlotData slot = GiveawaysDraw::MakeSlot(macbook, player);
    EXPECT_EQ(slot.RewardNum, won ? macbook.Num() : macbook.FirstRewardNum());
  }
  // At its limit the prize still shows but cannot be won.
  GiveawaysDraw::Player full;
  full.balance = [&](RewardType t) { return t == RewardType::Macbook ? macbook.Limit() : 0; };
  EXPECT_FALSE(GiveawaysDraw::MakeSlot(macbook, full).CanGet);
  // One below the limit is still winnable, so the limit is the first balance that blocks the
  // prize.
  full.balance = [&](RewardType t) { return t == RewardType::Macbook ? macbook.Limit() - 1 : 0; };
  EXPECT_TRUE(GiveawaysDraw::MakeSlot(macbook, full).CanGet);
}

TEST_F(GiveawaysShippedTableTest, EveryDrawHoldsEightDistinctSlotsWithEveryLockRow) {
  std::map<RewardType, int> seen;
  for (int round = 0; round < 200; ++round) {
    const auto slots = GiveawaysDraw::DrawSlots(rows_, {});
    ASSERT_EQ(slots.size(), 8u);
    std::map<RewardType, int> kinds;
    for (const auto& slot : slots) {
      ++kinds[slot.RewardType];
      ++seen[slot.RewardType];
      EXPECT_GT(slot.RewardNum, 0) << EnumName(slot.RewardType);
    }
    // Eight slots and eight keys together mean that no kind appears twice.
    EXPECT_EQ(kinds.size(), 8u);
    for (const Giveaways_Record* row : rows_)
      if (row->Lock()) {
        EXPECT_EQ(kinds.count(*ParseEnum<RewardType>(row->Name())), 1u) << row->Name();
      }
  }
  // Gathered over all 200 rounds: rows without a lock may miss single draws, but each must turn up
  // at some point.
  EXPECT_EQ(seen.size(), rows_.size()) << "some row never got a slot";
}

}  // namespace
