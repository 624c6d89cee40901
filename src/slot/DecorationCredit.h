#pragma once
// Credits what the rested reels show besides the line wins: the decorations
// (diamonds, Amazon points, keys at once; cash only when a single cash tile
// showed) and the gift-box gems of undecorated tiles, each flying from its
// tile to its balance.
//
// Cash follows the spin's story rather than the tiles: on spins 1, 5 and 10
// it is the scripted big-win amount (paid by UI_BigWin); otherwise the first
// cash tile sets it (2200..2600 on the five-cash spins 3, 6 and 8, else one
// draw from the "Cash" DrawRewardBase row). Two to four cash tiles pay no
// cash; five or more go to the five-cash window.
//
// Gems of the first ten spins are shared so that the gift-box gauge reaches
// about 10 * T gems after spin T; from spin 11 on every tile pays its own.

#include "engine/core/Object.h"
#include "slot/DecorationPlanner.h"

class GameData;
class SlotSymbol;

struct SpinCredit {
  // The spin's cash value (also when it was not credited here).
  int cash = 0;
  // Cash tiles counted (never on spins 1, 5 and 10).
  int cashTiles = 0;
  int amazon = 0;
};

class DecorationCredit {
 public:
  static constexpr int FIVE_CASH_BASE = 2400;
  static constexpr int FIVE_CASH_SPREAD = 200;
  static constexpr int FIRST_SPIN_CASH = 40000;
  static constexpr int SHORT_RUN_CASH = 8000;
  static constexpr int SCRIPTED_CASH_SPREAD = 1000;
  // From this spin on every gem tile pays its own gems.
  static constexpr int EARLY_GEM_SPINS = 10;

  static SpinCredit Credit(int totalSpinTimes, GameData& data, const CellGrid& grid);

  // 2400 + random [-200, 201): the five-cash amount of the script.
  static int FiveCashAmount();
  // Gems of one early gem tile with `tiles` early tiles and `giftBoxGem` collected.
  static int EarlyGems(int totalSpinTimes, int giftBoxGem, int tiles);
};
