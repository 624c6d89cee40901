#pragma once
// The pay table's report: what the forced-outcome draw gives on average,
// computed from the data, and a check of those figures against many draws
// of the game's own outcome drawer.
//
// The analytic figures follow the draw exactly: a spin draws r in
// [0, W0 + sum of weights); W0 (the wild row's first rate) is the free
// outcome, every entry's share is its weight over that total. The hit
// frequency and the expected gold count forced wins at their entry's pay:
// wins by chance on free outcomes and runs a wild stretches depend on the
// reel strips and are not part of it.

#include <cstdint>
#include <string>
#include <vector>

#include "slot/PayLine.h"

struct PayTableReportEntry {
  int symbol = PayLine::ANY_SYMBOL;  // the run's symbol
  int length = 0;                    // reels the run covers, from reel 1
  int pay = 0;
  int weight = 0;
  double share = 0.0;           // weight over the draw's total
  double expectedGold = 0.0;    // share * pay
  long long simulatedHits = 0;  // draws that forced this entry
};

class PayTableReport {
 public:
  // Standard errors a simulated figure may lie from its analytic value.
  static constexpr double TOLERANCE_SIGMAS = 5.0;
  static constexpr int DEFAULT_DRAWS = 1000000;
  static constexpr std::uint64_t DEFAULT_SEED = 20240601;

  // The analytic figures of `payTableFull` with free-outcome weight `freeWeight`.
  static PayTableReport Compute(const std::vector<PayLine>& payTableFull, int freeWeight);

  // Draws `draws` outcomes of an ordinary spin through SpinOutcomeDrawer with
  // the engine's generator (seed it first for a reproducible report) and
  // records what came out.
  void Simulate(int draws);

  // True when every simulated figure lies within its tolerance (and a
  // simulation ran).
  bool SimulationAgrees() const;

  // The report as printed by the tool.
  std::string ToText() const;

  std::vector<PayTableReportEntry> entries;
  int freeWeight = 0;
  long long totalWeight = 0;
  double freeShare = 0.0;
  double hitFrequency = 0.0;  // share of spins with a forced win
  double expectedGold = 0.0;  // gold per spin from forced wins

  long long draws = 0;
  long long simulatedFree = 0;
  long long simulatedInvalid = 0;  // draws that matched no entry (must stay 0)
  double simulatedGold = 0.0;      // total pay of the forced entries drawn

  // Simulated figures, 0 before Simulate.
  double SimulatedFreeShare() const;
  double SimulatedHitFrequency() const;
  double SimulatedExpectedGold() const;
  // The allowed distance of each simulated figure (TOLERANCE_SIGMAS standard errors of `draws` draws).
  double ShareTolerance(double share) const;
  double GoldTolerance() const;

 private:
  std::vector<PayLine> table_;
};
