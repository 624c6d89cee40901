/*
 * Turns random draws into reel stops. Draw first settles between a random outcome and a pay-table
 * entry by weight. For an entry it picks a line and perhaps a wild reel, then asks SymbolFor for
 * the symbol of each reel and converts it to a stop index. All draws come from the engine's one
 * random source, so their number and order decide what a seed replays.
 */
#include "slot/SpinOutcome.h"

#include <string>

#include "core/Log.h"
#include "data/EEDataManager.h"
#include "data/GameplayRecords.h"
#include "engine/app/Engine.h"
#include "engine/random/Random.h"
#include "slot/LineBehavior.h"
#include "slot/LinesController.h"
#include "slot/PayLine.h"
#include "slot/RayCaster.h"
#include "slot/SlotGroupBehavior.h"

engine::Random& SpinRandom() { return engine::Engine::Current().random(); }

namespace {

// The middle row unless the line says otherwise.
constexpr int STOP_MIDDLE_ROW = 1;

}  // namespace

int SpinOutcomeDrawer::FreeOutcomeWeight(const EEDataManager* tables) {
  const SlotReward_Record* row = tables ? tables->GetRecord<SlotReward_Record>(FREE_OUTCOME_ROW) : nullptr;
  if (!row || row->rate().empty()) {
    // With weight 0 the test r < freeWeight in Draw never holds, so random stops remain just for
    // scripted spins, an empty table or a failed entry lookup.
    Log::Error("SlotReward row " + std::to_string(FREE_OUTCOME_ROW) +
               " with a rate is missing; every spin draws a forced win");
    return 0;
  }
  return row->rate().front();
}

std::vector<int> SpinOutcomeDrawer::RandomStops(const std::vector<SlotGroupBehavior*>& reels) {
  std::vector<int> stops;
  stops.reserve(reels.size());
  for (const SlotGroupBehavior* reel : reels) {
    const int length = reel ? static_cast<int>(reel->symbOrder.size()) : 0;
    // The upper bound is exclusive, so the stop is a valid strip index. A null or empty reel gets
    // 0 and uses up no draw.
    stops.push_back(length > 0 ? SpinRandom().Range(0, length) : 0);
  }
  return stops;
}

// Subtracts weights until r fits. With weights 5, 3, 2 and r = 6, the first entry leaves 1, which
// is below 3, so the result is index 1. An entry of weight 0 is never chosen for r of 0 or more.
int SpinOutcomeDrawer::EntryAt(const std::vector<PayLine>& payTableFull, int r) {
  for (size_t i = 0; i < payTableFull.size(); ++i) {
    if (payTableFull[i].weight > r) return static_cast<int>(i);
    r -= payTableFull[i].weight;
  }
  return -1;
}

int SpinOutcomeDrawer::SymbolFor(const PayLine& entry, int reel, int wildReel) {
  const int first = entry.line.empty() ? 1 : entry.line.front();
  int id = reel < static_cast<int>(entry.line.size()) ? entry.line[reel] : PayLine::ANY_SYMBOL;
  // The filler is drawn even on the wild's reel, so a seed replays the same
  // sequence of draws whichever reel the wild takes.
  if (id == PayLine::ANY_SYMBOL) id = first + SpinRandom().Range(1, 9);
  // Wraps a filler past the end of the cycle: a run of 7 with a draw of 5 gives 12, which becomes
  // 2. Offsets of 1 to 8 can't come round to the run's own symbol.
  if (id > SYMBOL_CYCLE) id -= SYMBOL_CYCLE;
  if (reel == wildReel) id = WILD_ID;
  return id;
}

SpinOutcome SpinOutcomeDrawer::Draw(int totalSpinTimes, int freeWeight, const std::vector<PayLine>& payTableFull,
                                    const std::vector<SlotGroupBehavior*>& reels, const LinesController* lines) {
  SpinOutcome outcome;
  if (SpinOutcome::IsScriptedSpin(totalSpinTimes)) {
    outcome.stops = RandomStops(reels);
    return outcome;
  }

  int total = freeWeight;
  for (const PayLine& entry : payTableFull) total += entry.weight;
  int r = total > 0 ? SpinRandom().Range(0, total) : 0;
  if (r < freeWeight || payTableFull.empty()) {
    outcome.stops = RandomStops(reels);
    return outcome;
  }
  // Makes r relative to the table. With a free weight of 40 and entries of 30 and 30, r = 75
  // becomes 35, which falls into the second entry.
  r -= freeWeight;
  outcome.entry = EntryAt(payTableFull, r);
  if (outcome.entry < 0) {
    outcome.stops = RandomStops(reels);
    return outcome;
  }
  const PayLine& entry = payTableFull[outcome.entry];

  LineBehavior* line = lines ? lines->RandomLine() : nullptr;
  outcome.line = line;
  // Two draws at most: a 0 out of 0..4 grants the wild, then 1..4 names its reel, counted from 0,
  // so the leftmost reel never gets it.
  outcome.wildReel = SpinRandom().Range(0, 5) == 0 ? SpinRandom().Range(1, 5) : SpinOutcome::NO_WILD;

  outcome.stops.reserve(reels.size());
  for (int i = 0; i < static_cast<int>(reels.size()); ++i) {
    const int id = SymbolFor(entry, i, outcome.wildReel);
    const int p = reels[i] ? reels[i]->GetStopIndex(id) : -1;
    const RayCaster* cell = line ? line->Cell(i) : nullptr;
    const int row = cell ? cell->Index : STOP_MIDDLE_ROW;
    // SpinTo puts stop index s in the middle row; shifting by the row brings p into the line's cell.
    outcome.stops.push_back(p + row - 1);
  }
  // Stops are not wrapped to the strip: p = 0 with row 0 gives -1. Code that reads a strip with
  // them has to allow for that.
  return outcome;
}
