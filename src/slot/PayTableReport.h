#pragma once
// The pay table's report for a designer: what an ordinary spin (not 1, 5 or
// 10) returns, and checks of those figures against the game's own code.
//
// Three parts:
//   - the forced-outcome draw, from the data alone: a spin draws r in
//     [0, W0 + sum of weights); W0 (the wild row's first rate) is the free
//     outcome, every entry's share is its weight over that total, and a
//     forced win pays at least its entry's pay. Checked against many draws
//     of the game's outcome drawer (Simulate).
//   - the whole return of the running machine (PayTableReturn): every line's
//     win, by chance on free outcomes, beside a forced win and where a wild
//     stretches a forced run; with the hit frequency, the volatility (the
//     standard deviation of the win per spin) and the wins by size. Exact by
//     enumeration where feasible, simulated with a confidence interval
//     otherwise.
//   - a check of the whole return against spins of the real slot machine
//     (CheckSpins): their gold, hit frequency and wins by size must lie
//     within TOLERANCE_SIGMAS standard errors of the figures.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "slot/PayLine.h"
#include "slot/PayTableReportReturn.h"
#include "slot/PayTableReportTally.h"

struct PayTableReportEntry {
  int symbol = PayLine::ANY_SYMBOL;  // the run's symbol
  int length = 0;                    // reels the run covers, from reel 1
  int pay = 0;
  int weight = 0;
  double share = 0.0;           // weight over the draw's total
  double expectedGold = 0.0;    // share * pay
  long long simulatedHits = 0;  // draws that forced this entry
};

// One figure of a check: what came out, what the report expects, and the
// range it may lie in by chance.
struct PayTableCheckFigure {
  std::string name;
  bool isGold = false;  // gold per spin; otherwise a share of spins
  double observed = 0.0;
  double expected = 0.0;
  double low = 0.0;
  double high = 0.0;
  bool Agrees() const;
};

class PayTableReport {
 public:
  // Standard errors a simulated figure may lie from its analytic value.
  static constexpr double TOLERANCE_SIGMAS = 5.0;
  // The chance of a share of spins lying beyond its range when the figures
  // are right: that of a normal figure beyond TOLERANCE_SIGMAS on one side.
  static constexpr double TAIL_CHANCE = 2.9e-7;
  static constexpr int DEFAULT_DRAWS = 1000000;
  static constexpr std::uint64_t DEFAULT_SEED = 20240601;

  // The size classes of the wins; the big-win threshold starts a class.
  static const std::vector<WinSizeClass>& SizeClasses();

  // The analytic figures of `payTableFull` with free-outcome weight `freeWeight`.
  static PayTableReport Compute(const std::vector<PayLine>& payTableFull, int freeWeight);

  // Draws `draws` outcomes of an ordinary spin through SpinOutcomeDrawer with
  // the engine's generator (seed it first for a reproducible report) and
  // records what came out.
  void Simulate(int draws);

  // True when every simulated figure lies within its tolerance (and a
  // simulation ran).
  bool SimulationAgrees() const;

  // The whole return, computed elsewhere (PayTableReturnCalculator).
  void SetReturn(PayTableReturn fullReturn) { wholeReturn = std::move(fullReturn); }

  // The whole return of other dealings of the strips (other launches).
  void SetOtherDealings(std::vector<PayTableReturn> returns) { otherDealings = std::move(returns); }

  // Records the real machine's spins and compares them with the whole
  // return; false without a return or spins.
  void CheckSpins(WinTally machineSpins, std::uint64_t seed);
  // The figures of that check (empty before it).
  std::vector<PayTableCheckFigure> SpinCheckFigures() const;
  bool SpinsAgree() const;

  // Every check that ran agrees.
  bool AllChecksAgree() const;

  // The report as printed by the tool.
  std::string ToText() const;

  std::vector<PayTableReportEntry> entries;
  int freeWeight = 0;
  long long totalWeight = 0;
  double freeShare = 0.0;
  double hitFrequency = 0.0;  // share of spins with a forced win
  double expectedGold = 0.0;  // gold per spin from forced wins at their entry's pay

  long long draws = 0;
  long long simulatedFree = 0;
  long long simulatedInvalid = 0;  // draws that matched no entry (must stay 0)
  double simulatedGold = 0.0;      // total pay of the forced entries drawn

  std::optional<PayTableReturn> wholeReturn;
  std::vector<PayTableReturn> otherDealings;
  struct SpinCheck {
    WinTally spins;
    std::uint64_t seed = 0;
  };
  std::optional<SpinCheck> spinCheck;

  // Simulated figures, 0 before Simulate.
  double SimulatedFreeShare() const;
  double SimulatedHitFrequency() const;
  double SimulatedExpectedGold() const;
  // The allowed distance of each simulated figure (TOLERANCE_SIGMAS standard errors of `draws` draws).
  double ShareTolerance(double share) const;
  double GoldTolerance() const;

 private:
  std::string DrawTableText() const;
  std::string ReturnText() const;
  std::string DealingsText() const;
  std::string DrawCheckText() const;
  std::string SpinCheckText() const;

  std::vector<PayLine> table_;
};
