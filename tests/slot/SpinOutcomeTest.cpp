// The outcome draw: the walk through the pay table, the fillers and the
// wild, and a forced entry landing on its pay line.

#include <gtest/gtest.h>

#include <cstdint>

#include "ReelFixture.h"
#include "data/GameplayRecords.h"
#include "engine/app/Engine.h"
#include "engine/random/Random.h"
#include "slot/PayTable.h"
#include "slot/SpinOutcome.h"

namespace {

using slot_testing::SlotTest;

// Tests SpinOutcomeDrawer from its single steps up to a complete draw. EntryAt and SymbolFor are
// called on small hand-made pay lines, while Draw gets the real reels and the full pay table, and
// its stops are then played to see the promised line come up. A test has to call
// BuildMachineWithTiles before it draws on the reels. Since the draws are random, most checks are
// ranges or rules repeated over many rounds.
class SpinOutcomeTest : public SlotTest {
 protected:
  std::vector<SlotGroupBehavior*> Reels() {
    std::vector<SlotGroupBehavior*> reels;
    for (int reel = 1; reel <= 5; ++reel) reels.push_back(&Reel(reel));
    return reels;
  }
  // The entry number in an outcome is an index into the table given to Draw, so a test must look
  // it up in that same table.
  std::vector<PayLine> FullTable() {
    return PayTable::Full(PayTable::Build(*Tables().GetRecordList<SlotReward_Record>()));
  }
};

TEST_F(SpinOutcomeTest, EntryIsTheFirstWhoseWeightExceedsWhatIsLeft) {
  std::vector<PayLine> table;
  for (int weight : {5, 3, 0, 2}) table.emplace_back(std::vector<int>{1, 1, 1, -1, -1}, 10, weight);
  // The weights add up to 10. For r 7, taking off 5 leaves 2, which is below 3, so entry 1 is hit.
  // For r 8, taking off 5 and 3 leaves 0; the weight 0 does not exceed that, so entry 2 is passed
  // over and entry 3 is hit. At 10 nothing is left to hit, and the result is -1.
  const std::vector<std::pair<int, int>> cases{{0, 0}, {4, 0}, {5, 1}, {7, 1}, {8, 3}, {9, 3}, {10, -1}};
  for (const auto& [r, entry] : cases) EXPECT_EQ(SpinOutcomeDrawer::EntryAt(table, r), entry) << "r " << r;
}

TEST_F(SpinOutcomeTest, FillersStayOffTheRunSymbolAndTheWildTakesItsReel) {
  const PayLine run({9, 9, 9, -1, -1}, 10, 1);
  for (int i = 0; i < 500; ++i) {
    for (int reel = 0; reel < 3; ++reel) EXPECT_EQ(SpinOutcomeDrawer::SymbolFor(run, reel, SpinOutcome::NO_WILD), 9);
    for (int reel = 3; reel < 5; ++reel) {
      const int filler = SpinOutcomeDrawer::SymbolFor(run, reel, SpinOutcome::NO_WILD);
      // One to eight places after 9 in the cycle 1..10: 10, 1, .. 7.
      EXPECT_TRUE(filler == 10 || (filler >= 1 && filler <= 7)) << filler;
    }
    // The wild wins over a filler, as on reel 4, and over the run's own symbol, as on reel 1.
    EXPECT_EQ(SpinOutcomeDrawer::SymbolFor(run, 4, 4), SpinOutcomeDrawer::WILD_ID);
    EXPECT_EQ(SpinOutcomeDrawer::SymbolFor(run, 1, 1), SpinOutcomeDrawer::WILD_ID);
  }
}

TEST_F(SpinOutcomeTest, EveryFillerIsDrawnBeforeTheWildTakesItsReel) {
  // The draws a reel makes must not depend on where the wild lands: a seed
  // then replays the same sequence whichever reel the wild takes.
  const PayLine run({9, 9, 9, -1, -1}, 10, 1);
  struct Case {
    int reel;
    int wildReel;
    int draws;  // generator draws the reel consumes
    bool wild;
  };
  // Reels 0 to 2 belong to the run and draw nothing; reels 3 and 4 draw one filler each, even when
  // the wild then replaces it.
  const Case cases[] = {
      {3, 3, 1, true}, {4, 4, 1, true}, {3, SpinOutcome::NO_WILD, 1, false},
      {1, 1, 0, true}, {2, SpinOutcome::NO_WILD, 0, false},
  };
  engine::Random& rng = engine::Engine::Current().random();
  for (const Case& c : cases) {
    SCOPED_TRACE("reel " + std::to_string(c.reel) + ", wild on " + std::to_string(c.wildReel));
    for (std::uint64_t seed : {1u, 42u, 9001u}) {
      rng.Seed(seed);
      const int symbol = SpinOutcomeDrawer::SymbolFor(run, c.reel, c.wildReel);
      engine::Random replay(seed);
      // Repeats only the use of the generator; the value itself does not matter.
      for (int i = 0; i < c.draws; ++i) replay.Range(1, 9);
      // The next raw numbers agree when both generators have advanced equally far, so an extra or
      // a missing draw shows up here.
      EXPECT_EQ(rng.NextU64(), replay.NextU64()) << "seed " << seed;
      if (c.wild) {
        EXPECT_EQ(symbol, SpinOutcomeDrawer::WILD_ID);
      }
    }
  }
}

TEST_F(SpinOutcomeTest, ScriptedSpinsAndFreeOutcomesForceNothing) {
  BuildMachineWithTiles();
  const std::vector<PayLine> table = FullTable();
  for (int spin : {1, 5, 10}) {
    // The free outcome has weight 0 here, so only the spin's number can keep the result unforced.
    const SpinOutcome outcome = SpinOutcomeDrawer::Draw(spin, 0, table, Reels(), LinesController::Instance());
    EXPECT_FALSE(outcome.IsForced()) << "spin " << spin;
    EXPECT_EQ(outcome.stops.size(), 5u);
    for (int stop : outcome.stops) {
      EXPECT_GE(stop, 0);
      EXPECT_LT(stop, 30);
    }
  }
  // All weight on the free outcome.
  std::vector<PayLine> weightless = table;
  // With these weights at 0, the 500 given to the free outcome is the whole total, so any draw has
  // to be free.
  for (PayLine& entry : weightless) entry.weight = 0;
  EXPECT_FALSE(SpinOutcomeDrawer::Draw(12, 500, weightless, Reels(), LinesController::Instance()).IsForced());
}

TEST_F(SpinOutcomeTest, ForcedEntryRestsOnItsLine) {
  BuildMachineWithTiles();
  const std::vector<PayLine> table = FullTable();
  int wilds = 0;
  const int draws = 40;
  for (int i = 0; i < draws; ++i) {
    // Spin 12 is not scripted and the free outcome weighs nothing, so each draw must be forced.
    const SpinOutcome outcome = SpinOutcomeDrawer::Draw(12, 0, table, Reels(), LinesController::Instance());
    ASSERT_TRUE(outcome.IsForced());
    LineBehavior* line = outcome.line.Get();
    ASSERT_TRUE(line);
    // The stops count reels from 0, Reel from 1.
    for (int reel = 0; reel < 5; ++reel) Reel(reel + 1).SpinTo(outcome.stops[reel], 0.f, {});
    ASSERT_TRUE(RunUntil([this] { return !Reel(1).IsSpinning() && !Reel(5).IsSpinning(); }, 4.f));

    const PayLine& entry = table[outcome.entry];
    const int symbol = entry.line[0];
    SCOPED_TRACE("entry " + std::to_string(outcome.entry) + " on line " + std::to_string(line->number));
    wilds += outcome.wildReel != SpinOutcome::NO_WILD;
    for (int reel = 0; reel < 5; ++reel) {
      const int shown = line->Cell(reel)->GetSymbol()->IconID;
      // Asked first, because the wild may stand on a run place or on a filler place.
      if (reel == outcome.wildReel)
        EXPECT_EQ(shown, SpinOutcomeDrawer::WILD_ID);
      else if (entry.line[reel] != PayLine::ANY_SYMBOL)
        EXPECT_EQ(shown, symbol) << "reel " << reel;
      else
        EXPECT_NE(shown, symbol) << "a filler never extends the run, reel " << reel;
    }
    // The drawn entry (or a longer one through a wild) wins on that line.
    line->EvaluateLine(table);
    ASSERT_TRUE(line->HasWin());
    // At least the entry's pay, not exactly: a wild next to a run of three can make it four.
    EXPECT_GE(line->win->pay, entry.pay);
  }
  // Wilds must turn up, but in fewer than 20 of the 40 draws.
  EXPECT_GT(wilds, 0);
  EXPECT_LT(wilds, draws / 2);
}

}  // namespace
