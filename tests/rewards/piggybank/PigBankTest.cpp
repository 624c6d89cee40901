// The piggy bank's levels: the row that pays, the next level's need, and
// what an opening does, up to and at the last level.

#include <gtest/gtest.h>

#include "player/GameData.h"
#include "rewards/piggybank/PigBank.h"

namespace {

// Checks the piggy bank's level arithmetic without starting the game: small tables go into a
// PigBank and plain values come back. Opening is the one step here that changes state, and it
// changes the GameData it is handed, so that test carries one record through ten openings. The
// last number of a row is the lifetime count of openings that reaches its level.
PigBank ThreePigLevels() { return PigBank({{1, 500, 5000, 0}, {2, 800, 8000, 3}, {3, 1200, 12000, 8}}); }

TEST(PigBankTest, EachLevelReadsItsRowAndTheNextLevelsNeed) {
  struct Case {
    int lv;
    int rewardCash, nextCash, needed;
    bool last;
  };
  const PigBank bank = ThreePigLevels();
  for (const Case c : {Case{1, 500, 800, 3, false}, Case{2, 800, 1200, 8, false}, Case{3, 1200, 1200, -1, true},
                       // a damaged save reads as the nearest level
                       Case{0, 500, 800, 3, false}, Case{9, 1200, 1200, -1, true}}) {
    SCOPED_TRACE(c.lv);
    EXPECT_EQ(bank.Row(c.lv).RewardCash, c.rewardCash);
    EXPECT_EQ(bank.NextRow(c.lv).RewardCash, c.nextCash);
    EXPECT_EQ(bank.NeededOpenings(c.lv), c.needed);
    EXPECT_EQ(bank.IsLastLevel(c.lv), c.last);
  }
}

TEST(PigBankTest, TheLevelBarMeasuresAgainstTheNextRowAndAtTheLastLevelAgainstItsOwn) {
  const PigBank bank = ThreePigLevels();
  EXPECT_FLOAT_EQ(bank.LevelShare(1, 1), 1.f / 3);
  EXPECT_FLOAT_EQ(bank.LevelShare(2, 4), 4.f / 8);
  // Level 3 has no next row, so its own need of 8 is the divisor: 4 of 8 is a half, and 20 of 8 is
  // held at 1.
  EXPECT_FLOAT_EQ(bank.LevelShare(3, 4), 4.f / 8);
  EXPECT_FLOAT_EQ(bank.LevelShare(3, 20), 1.f);
  EXPECT_FLOAT_EQ(PigBank({{1, 500, 5000, 0}}).LevelShare(1, 5), 1.f);  // a level that needs nothing
}

TEST(PigBankTest, OpeningCountsForLifeEmptiesThePiggyAndRaisesTheLevelAtItsNeed) {
  const PigBank bank = ThreePigLevels();
  GameData data;
  data.PigRewardLv = 1;
  // Each opening pays at the level held before it. The third pays 500 and then raises the level to
  // 2; the eighth reaches level 3, as the count does not restart.
  const int paid[] = {500, 500, 500, 800, 800, 800, 800, 800, 1200, 1200};
  const int levelAfter[] = {1, 1, 2, 2, 2, 2, 2, 3, 3, 3};
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    data.CurPigRewardNum = 10;
    EXPECT_EQ(bank.Open(data), paid[i]);
    EXPECT_EQ(data.TotalGetPigRewardCount, i + 1);
    EXPECT_EQ(data.PigRewardLv, levelAfter[i]);
    EXPECT_EQ(data.CurPigRewardNum, 0);
  }
}

TEST(PigBankTest, ThePiggyIsFullAtTenCoins) {
  EXPECT_FALSE(PigBank::IsFull(9));
  EXPECT_TRUE(PigBank::IsFull(10));
  EXPECT_FLOAT_EQ(PigBank::CoinShare(9), 0.9f);
  EXPECT_FLOAT_EQ(PigBank::CoinShare(14), 1.f);
}

}  // namespace
