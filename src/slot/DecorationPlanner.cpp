#include "slot/DecorationPlanner.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/random/Random.h"
#include "player/GameData.h"
#include "slot/SlotSymbol.h"
#include "slot/SpinOutcome.h"

namespace {

// Spins of the fixed script that give a key (a full set of three opens the nine chests).
bool IsKeySpin(int t) { return t == 2 || t == 13; }
constexpr int SCRIPT_END = 13;
constexpr int ODDS_START = 14;
constexpr int LAST_SCRIPTED_KEY = 19;

}  // namespace

// The tiles still free for a decoration, in grid order.
class DecorationPlanner::Candidates {
 public:
  Candidates(const CellGrid& grid, const std::vector<SlotSymbol*>& excluded) {
    for (const auto& reel : grid)
      for (SlotSymbol* tile : reel)
        if (tile && std::find(excluded.begin(), excluded.end(), tile) == excluded.end()) mTiles.push_back(tile);
  }

  bool Empty() const { return mTiles.empty(); }

  // One tile chosen uniformly, left in the list; null when none remains.
  SlotSymbol* Pick() const {
    if (mTiles.empty()) return nullptr;
    return mTiles[SpinRandom().Range(0, static_cast<int>(mTiles.size()))];
  }

  void Remove(const SlotSymbol* tile) {
    const auto it = std::find(mTiles.begin(), mTiles.end(), tile);
    if (it != mTiles.end()) mTiles.erase(it);
  }

  // Up to n tiles (those passing `keep`), one after another at random, get `type`.
  template <class Keep>
  void Decorate(RewardType type, int n, Keep keep) {
    for (int i = 0; i < n; ++i) {
      std::vector<SlotSymbol*> eligible;
      for (SlotSymbol* tile : mTiles)
        if (keep(*tile)) eligible.push_back(tile);
      if (eligible.empty()) return;
      SlotSymbol* tile = eligible[SpinRandom().Range(0, static_cast<int>(eligible.size()))];
      tile->RewardType = type;
      Remove(tile);
    }
  }
  void Decorate(RewardType type, int n) {
    Decorate(type, n, [](const SlotSymbol&) { return true; });
  }

 private:
  std::vector<SlotSymbol*> mTiles;
};

int DecorationPlanner::NextFiveCashAfter(int totalSpinTimes, int nextFiveCash) {
  if (nextFiveCash == 3) return 6;
  if (nextFiveCash == 6) return 8;
  return totalSpinTimes + SpinRandom().Range(5, 7);
}

int DecorationPlanner::ScriptedDiamonds(int totalSpinTimes, int wheelDiamond) {
  int n = 0;
  switch (totalSpinTimes) {
    case 2:
    case 7:
    case 9:
      n = 2;
      break;
    case 4:
      n = 4 - wheelDiamond;
      break;
    case 11:
      n = WHEEL_DIAMONDS - wheelDiamond;
      break;
    default:
      break;
  }
  return std::max(n, 0);
}

void DecorationPlanner::PlanScripted(int totalSpinTimes, const CellGrid& grid) {
  // The middle-row tiles of the scripted win: every reel on spin 1, the first three on spins 5 and 10.
  const size_t reels = std::min<size_t>(SpinOutcome::ScriptedRunReels(totalSpinTimes), grid.size());
  for (size_t reel = 0; reel < reels; ++reel)
    if (SlotSymbol* tile = grid[reel][MIDDLE_ROW]) tile->RewardType = RewardType::Cash;
}

void DecorationPlanner::PlanPackB(int totalSpinTimes, GameData& data, Candidates& candidates, SlotSymbol* pick,
                                  int d) {
  if (totalSpinTimes < data.NextFiveCash) {
    if (pick && d == 1) pick->RewardType = RewardType::Cash;
    if (pick && d == 0) pick->RewardType = RewardType::Amazon;
    candidates.Remove(pick);
    return;
  }
  // The five-cash spin: five cash tiles, none on the first reel, open the five-cash window.
  data.NextFiveCash = NextFiveCashAfter(totalSpinTimes, data.NextFiveCash);
  candidates.Decorate(RewardType::Cash, FIVE_CASH_TILES, [](const SlotSymbol& tile) { return !tile.FirstRow; });
}

void DecorationPlanner::Plan(int totalSpinTimes, bool packB, GameData& data, const CellGrid& grid,
                             const std::vector<SlotSymbol*>& winningTiles) {
  const int t = totalSpinTimes;
  if (SpinOutcome::IsScriptedSpin(t)) {
    PlanScripted(t, grid);
    return;
  }

  Candidates candidates(grid, winningTiles);
  SlotSymbol* pick = candidates.Pick();
  const int d = SpinRandom().Range(0, 10);
  if (packB) {
    PlanPackB(t, data, candidates, pick, d);
  } else {
    if (pick && d <= 1) pick->RewardType = RewardType::Cash;
    candidates.Remove(pick);
  }

  if (t <= SCRIPT_END) {
    if (IsKeySpin(t)) candidates.Decorate(RewardType::Key, 1);
    candidates.Decorate(RewardType::Diamond, ScriptedDiamonds(t, data.WheelDiamond));
  } else if (t >= ODDS_START) {
    if (t == LAST_SCRIPTED_KEY || (t > LAST_SCRIPTED_KEY && SpinRandom().Range(0, 10) < 3))
      candidates.Decorate(RewardType::Key, 1);
    candidates.Decorate(RewardType::Diamond, SpinRandom().Range(0, 4));
  }
}
