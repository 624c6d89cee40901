#pragma once
// The piggy bank's rules: which level row pays, what the next level needs,
// when the piggy is full and what opening it does to the player's record.
// Every spin drops one coin in; at 10 the piggy is full and may be opened
// (for a rewarded ad, or once a day for gold), paying the cash of the
// player's level. Openings are counted for life and lift the level.
//
// No engine in it: UI_PigReward shows what it says and forwards taps.

#include <vector>

#include "player/GameConst.h"

struct GameData;

// One `PigReward` row (row index = level − 1).
struct PigLevel {
  int Lv = 0;
  int RewardCash = 0;     // cash units paid by an opening at this level
  int CostGold = 0;       // gold price of the gold way
  int NeedOpenTimes = 0;  // lifetime openings that reach this level
};

class PigBank {
 public:
  // Coins that fill the piggy.
  static constexpr int FULL_COINS = GameConst::PigRewardNeedCount;

  explicit PigBank(std::vector<PigLevel> levels);
  // The `PigReward` rows of the game's tables, in table order (none without tables).
  static PigBank FromTables();

  bool Empty() const { return mLevels.empty(); }
  // The row of the level. A level outside the table (a damaged save) reads
  // as the nearest row, so the window still shows and pays something sane.
  // Only call on a bank that is not Empty().
  const PigLevel& Row(int lv) const;
  // The row of the following level; the last row at the last level.
  const PigLevel& NextRow(int lv) const;
  bool IsLastLevel(int lv) const;
  // Lifetime openings that reach the next level; −1 at the last level.
  int NeededOpenings(int lv) const;

  static bool IsFull(int coins) { return coins >= FULL_COINS; }
  // Share of the coin bar, 0..1.
  static float CoinShare(int coins);
  // Share of the level bar: lifetime openings ÷ the next row's NeedOpenTimes,
  // 0..1 (full when that row needs none).
  float LevelShare(int lv, int openings) const;

  // Opens the piggy: one more lifetime opening, the level up when the count
  // reaches the next level's need, the coins back to 0. The cash it pays
  // (the row of the level before the opening).
  int Open(GameData& data) const;

 private:
  int IndexOf(int lv) const;

  std::vector<PigLevel> mLevels;
};
