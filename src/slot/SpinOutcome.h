#pragma once
// What a spin will show, decided before any reel moves: the stop index of
// every reel and, for a forced win, the pay-table entry, the pay line it is
// placed on and the reel that carries the wild.
//
// The draw (SpinOutcomeDrawer) follows the player's lifetime spin number T:
//   - spins 1, 5 and 10 stop every reel at random; their win is scripted by
//     the evaluation (WinController), not by the stops;
//   - any other spin draws r in [0, W0 + sum of the entries' weights), W0
//     being the first rate of the wild's SlotReward row (key 11). Below W0
//     the reels stop at random (a free outcome, which may still win by
//     chance); otherwise the entry r falls into is placed on a random line:
//     its symbol on the entry's reels, fillers one to eight places further
//     in the cycle 1..10 on the rest (so the run does not grow by chance),
//     and on one spin in five a wild on a reel from the second to the fifth.

#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Random;
}
class EEDataManager;
class LineBehavior;
class LinesController;
class PayLine;
class SlotGroupBehavior;

// The random source of the draw and of the decorations placed on its tiles:
// the engine's.
engine::Random& SpinRandom();

struct SpinOutcome {
  static constexpr int NO_WILD = -1;

  // Spins whose win and decorations are scripted: 1, 5 and 10.
  static bool IsScriptedSpin(int totalSpinTimes) {
    return totalSpinTimes == 1 || totalSpinTimes == 5 || totalSpinTimes == 10;
  }
  // The reels, from the left, of a scripted spin's winning run in the middle
  // row; each of its tiles carries cash. Spin 1 runs over all five, spins 5
  // and 10 over the first three; 0 for an unscripted spin.
  static int ScriptedRunReels(int totalSpinTimes) {
    if (totalSpinTimes == 1) return 5;
    return IsScriptedSpin(totalSpinTimes) ? 3 : 0;
  }

  // Stop index per reel, left to right (the argument of SpinTo).
  std::vector<int> stops;
  // The forced entry (an index into payTableFull), -1 for a random outcome.
  int entry = -1;
  engine::Weak<LineBehavior> line;
  int wildReel = NO_WILD;

  bool IsForced() const { return entry >= 0; }
};

class SpinOutcomeDrawer {
 public:
  // The wild's SlotReward row; its first rate weighs the free outcome.
  static constexpr int FREE_OUTCOME_ROW = 11;
  static constexpr int WILD_ID = 11;
  // Symbols cycle through 1..10; a filler is 1..8 places after the run's symbol.
  static constexpr int SYMBOL_CYCLE = 10;

  // W0: the first rate of the key-11 row; 0 (logged) when the data lacks it.
  static int FreeOutcomeWeight(const EEDataManager* tables);

  // Draws the outcome of spin T over the reels (left to right) and the lines.
  static SpinOutcome Draw(int totalSpinTimes, int freeWeight, const std::vector<PayLine>& payTableFull,
                          const std::vector<SlotGroupBehavior*>& reels, const LinesController* lines);

  // The index of the entry r falls into, walking the entries in order; -1
  // when r lies beyond the last (weights changed under the draw).
  static int EntryAt(const std::vector<PayLine>& payTableFull, int r);

  // The symbol the forced entry puts on reel `reel`: its own, a filler for
  // -1, or the wild on the wild reel (which still draws its filler first).
  static int SymbolFor(const PayLine& entry, int reel, int wildReel);

 private:
  static std::vector<int> RandomStops(const std::vector<SlotGroupBehavior*>& reels);
};
