// The decoration rules on a bare grid of tiles: pack odds, the tiles they
// may use, the five-cash counter and the scripted diamonds and keys.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "player/GameData.h"
#include "slot/DecorationCredit.h"
#include "slot/DecorationPlanner.h"
#include "slot/SlotSymbol.h"

namespace {

// Runs DecorationPlanner::Plan on fifteen blank tiles and counts the decorations it leaves, with
// no slot machine around it. The plan depends on the spin number, the pack, the winning tiles and
// the counters in GameData, and it moves NextFiveCash itself. A test that plans repeatedly
// therefore clears the tiles and sets again the counters its expectations rest on. Rules with
// chance in them are checked as frequencies over thousands of spins, the scripted ones as exact
// counts.
class DecorationPlannerTest : public engine::testing::EngineTest {
 protected:
  DecorationPlannerTest() {
    mGrid.resize(5);
    for (int reel = 0; reel < 5; ++reel)
      for (int row = 0; row < 3; ++row) {
        SlotSymbol& tile = scene().CreateObject("Tile").AddComponent<SlotSymbol>();
        // Despite its name the flag marks the three tiles of the first reel, not a row.
        tile.FirstRow = reel == 0;
        mGrid[reel][row] = &tile;
      }
    mData.NextFiveCash = 3;
    mData.NextCanBigWin = -1;
  }

  // Only the tiles are wiped; the counters in mData carry over to the next plan.
  void Clear() {
    for (auto& reel : mGrid)
      for (SlotSymbol* tile : reel) tile->RewardType = RewardType::Empty;
  }

  int Count(RewardType type) const {
    int n = 0;
    for (const auto& reel : mGrid)
      for (const SlotSymbol* tile : reel) n += tile->RewardType == type;
    return n;
  }

  CellGrid mGrid;
  GameData mData;
};

TEST_F(DecorationPlannerTest, PackOddsOfTheSinglePick) {
  struct Case {
    bool packB;
    double cash;
    double amazon;
  };
  for (const Case& c : {Case{false, 0.2, 0.0}, Case{true, 0.1, 0.1}}) {
    SCOPED_TRACE(c.packB ? "pack B" : "pack A");
    const int spins = 4000;
    int cashSpins = 0;
    int amazonSpins = 0;
    for (int i = 0; i < spins; ++i) {
      Clear();
      mData.NextFiveCash = 1000000;  // no five-cash spin here
      DecorationPlanner::Plan(25, c.packB, mData, mGrid, {});
      // Cash and Amazon share one pick, so a spin shows at most one of the two.
      EXPECT_LE(Count(RewardType::Cash) + Count(RewardType::Amazon), 1);
      cashSpins += Count(RewardType::Cash) > 0;
      amazonSpins += Count(RewardType::Amazon) > 0;
    }
    // With 4000 spins at a chance of 0.2 the standard deviation is about 0.006, so 0.025 leaves
    // roughly four deviations of room for chance.
    EXPECT_NEAR(cashSpins / double(spins), c.cash, 0.025);
    EXPECT_NEAR(amazonSpins / double(spins), c.amazon, 0.025);
  }
}

TEST_F(DecorationPlannerTest, WinningTilesNeverCarryADecoration) {
  // Everything but reel 1's column and one more tile wins.
  std::vector<SlotSymbol*> winners;
  for (int reel = 1; reel < 5; ++reel)
    for (SlotSymbol* tile : mGrid[reel]) winners.push_back(tile);
  // Eleven tiles win, which leaves four to decorate: the three of the first reel and the last tile
  // of the fifth.
  winners.pop_back();
  for (int spin : {2, 3, 4, 11, 13, 19, 25}) {
    for (bool packB : {false, true}) {
      SCOPED_TRACE("spin " + std::to_string(spin) + (packB ? " pack B" : " pack A"));
      Clear();
      // Plan moves this counter, so it goes back to 3 before each call; otherwise an earlier spin
      // in the list would decide whether five cash is due.
      mData.NextFiveCash = 3;
      mData.WheelDiamond = 0;
      DecorationPlanner::Plan(spin, packB, mData, mGrid, winners);
      for (SlotSymbol* tile : winners) EXPECT_EQ(tile->RewardType, RewardType::Empty);
    }
  }
}

TEST_F(DecorationPlannerTest, FiveCashSpinAvoidsTheFirstReelAndMovesTheCounter) {
  struct Case {
    int spin;
    int next;
    int after;
  };
  // The last case shows an overdue counter: spin 20 is past 14 and still gives five cash. An
  // expected value of 0 stands for a next spin that may fall on either of two numbers, counted
  // from the current spin: 13 or 14 after spin 8, 25 or 26 after spin 20.
  for (const Case& c : {Case{3, 3, 6}, Case{6, 6, 8}, Case{8, 8, 0}, Case{20, 14, 0}}) {
    SCOPED_TRACE("spin " + std::to_string(c.spin));
    Clear();
    mData.NextFiveCash = c.next;
    DecorationPlanner::Plan(c.spin, true, mData, mGrid, {});
    EXPECT_EQ(Count(RewardType::Cash), 5);
    EXPECT_EQ(Count(RewardType::Amazon), 0);
    for (SlotSymbol* tile : mGrid[0]) EXPECT_NE(tile->RewardType, RewardType::Cash);
    if (c.after)
      EXPECT_EQ(mData.NextFiveCash, c.after);
    else
      EXPECT_TRUE(mData.NextFiveCash == c.spin + 5 || mData.NextFiveCash == c.spin + 6) << mData.NextFiveCash;
  }
  // Before the five-cash spin the counter stays.
  Clear();
  mData.NextFiveCash = 6;
  DecorationPlanner::Plan(4, true, mData, mGrid, {});
  EXPECT_EQ(mData.NextFiveCash, 6);
}

TEST_F(DecorationPlannerTest, FiveCashWithFewFreeTilesDecoratesWhatIsLeft) {
  std::vector<SlotSymbol*> winners;
  for (int reel = 1; reel < 5; ++reel)
    for (SlotSymbol* tile : mGrid[reel]) winners.push_back(tile);
  const SlotSymbol* free1 = winners.back();
  winners.pop_back();
  const SlotSymbol* free2 = winners.back();
  winners.pop_back();
  mData.NextFiveCash = 3;
  DecorationPlanner::Plan(3, true, mData, mGrid, winners);
  // Five tiles are free, but the three on the first reel are barred from five-cash, so only two
  // can be filled.
  EXPECT_EQ(Count(RewardType::Cash), 2);
  EXPECT_EQ(free1->RewardType, RewardType::Cash);
  EXPECT_EQ(free2->RewardType, RewardType::Cash);
}

TEST_F(DecorationPlannerTest, ScriptedDiamondsLeadTheWheelGaugeToEleven) {
  struct Case {
    int spin;
    int collected;
    int diamonds;
  };
  // Following the script from zero gives 2 on spin 2, then 4, 6 and 8 on spins 4, 7 and 9, and 3
  // more on spin 11 make 11. A player already ahead, such as 5 on spin 4, gets none.
  for (const Case& c : {Case{2, 0, 2}, Case{3, 2, 0}, Case{4, 2, 2}, Case{4, 5, 0}, Case{7, 4, 2}, Case{9, 6, 2},
                        Case{11, 8, 3}, Case{11, 11, 0}, Case{12, 0, 0}, Case{13, 0, 0}}) {
    SCOPED_TRACE("spin " + std::to_string(c.spin) + " with " + std::to_string(c.collected));
    EXPECT_EQ(DecorationPlanner::ScriptedDiamonds(c.spin, c.collected), c.diamonds);
    Clear();
    mData.WheelDiamond = c.collected;
    // Keeps the five-cash spin out of reach, so that cash does not compete with the diamonds for
    // tiles.
    mData.NextFiveCash = 100;
    DecorationPlanner::Plan(c.spin, false, mData, mGrid, {});
    EXPECT_EQ(Count(RewardType::Diamond), c.diamonds);
    // The condition groups as (spin 2 or spin 13) ? 1 : 0, so the other spins of the table must
    // show no key.
    EXPECT_EQ(Count(RewardType::Key), c.spin == 2 || c.spin == 13 ? 1 : 0);
  }
}

TEST_F(DecorationPlannerTest, LaterSpinsGiveKeysAndUpToThreeDiamonds) {
  Clear();
  DecorationPlanner::Plan(19, false, mData, mGrid, {});
  EXPECT_EQ(Count(RewardType::Key), 1) << "spin 19 always gives a key";
  int keySpins = 0;
  int maxDiamonds = 0;
  const int spins = 3000;
  for (int i = 0; i < spins; ++i) {
    Clear();
    DecorationPlanner::Plan(40, false, mData, mGrid, {});
    keySpins += Count(RewardType::Key);
    maxDiamonds = std::max(maxDiamonds, Count(RewardType::Diamond));
  }
  EXPECT_NEAR(keySpins / double(spins), 0.3, 0.03);
  // An exact match fails both ways: if a spin ever gives four, and if 3000 spins never reach
  // three.
  EXPECT_EQ(maxDiamonds, 3);
  Clear();
  DecorationPlanner::Plan(16, false, mData, mGrid, {});
  EXPECT_EQ(Count(RewardType::Key), 0) << "no key between spins 14 and 18";
}

TEST_F(DecorationPlannerTest, EarlyGemsShareTheGapToTenAGiftBoxGemsPerSpin) {
  struct Case {
    int spin;
    int collected;
    int tiles;
    int each;
  };
  // Spin 3 aims at 30: from 20 two tiles get 10 / 2 = 5 each, and the share never drops below 1,
  // even at 29 or past the goal at 40. A negative gauge widens the gap: (70 + 5) / 3 = 25.
  for (const Case& c : {Case{3, 20, 2, 5}, Case{3, 29, 2, 1}, Case{3, 40, 1, 1}, Case{10, 90, 4, 5},
                        Case{10, 100, 3, 2}, Case{7, -5, 3, 25}}) {
    SCOPED_TRACE("spin " + std::to_string(c.spin));
    EXPECT_EQ(DecorationCredit::EarlyGems(c.spin, c.collected, c.tiles), c.each);
  }
}

}  // namespace
