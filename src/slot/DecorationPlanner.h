#pragma once
// Puts the spin's reward decorations (cash, Amazon points, keys, wheel
// diamonds) on the tiles now in the cells, before the reels move. The
// decorations show while the reels still scroll and are credited once they
// rest (DecorationCredit).
//
// The player's lifetime spin number T drives a fixed script for the first
// twenty spins and fixed odds afterwards:
//   - spin 1: cash on the middle tile of every reel; spins 5 and 10: cash on
//     the middle tiles of the first three reels (the scripted big wins);
//   - any other spin decorates only tiles outside every win of the spin:
//     one pick may get cash (pack A: 2 in 10; pack B: 1 in 10, and Amazon
//     points 1 in 10); in pack B, from spin NextFiveCash on, five tiles off
//     the first reel get cash instead (the five-cash event: spins 3, 6, 8,
//     then every 5 or 6 spins); keys on spins 2, 13 and 19 and on 3 in 10
//     spins after 19; diamonds that lead the wheel gauge to 11 on spin 11,
//     then 0 to 3 a spin from spin 14 on.

#include <array>
#include <vector>

#include "core/RewardType.h"
#include "slot/SlotGroupBehavior.h"

class GameData;
class SlotSymbol;

// The tiles in the cells, reel by reel (left to right), top row first.
using CellGrid = std::vector<std::array<SlotSymbol*, SlotGroupBehavior::CELL_COUNT>>;

class DecorationPlanner {
 public:
  static constexpr int MIDDLE_ROW = 1;
  static constexpr int FIVE_CASH_TILES = 5;
  static constexpr int WHEEL_DIAMONDS = 11;

  // Decorates the tiles of the grid for spin T. `winningTiles` are the tiles
  // of every win of the spin (ignored on the scripted spins). In pack B a
  // five-cash spin moves data.NextFiveCash on.
  static void Plan(int totalSpinTimes, bool packB, GameData& data, const CellGrid& grid,
                   const std::vector<SlotSymbol*>& winningTiles);

  // Spin T's next five-cash spin after one happened with `nextFiveCash`.
  static int NextFiveCashAfter(int totalSpinTimes, int nextFiveCash);
  // The diamonds spin T places (first 13 spins) with `wheelDiamond` collected.
  static int ScriptedDiamonds(int totalSpinTimes, int wheelDiamond);

 private:
  class Candidates;
  static void PlanScripted(int totalSpinTimes, const CellGrid& grid);
  static void PlanPackB(int totalSpinTimes, GameData& data, Candidates& candidates, SlotSymbol* pick, int d);
};
