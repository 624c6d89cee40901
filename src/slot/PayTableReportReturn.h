#pragma once
// The whole return of an ordinary spin (not 1, 5 or 10): every line's win,
// by chance on free outcomes, on the lines beside a forced win, and where a
// wild stretches a forced run, as the machine evaluates it.
//
// An ordinary spin is a free outcome (every reel stops at random) with the
// free weight's share, or one forced entry with its weight's share; a forced
// entry then picks a line uniformly, a wild reel (none on four spins in
// five, else one of reels 2 to 5 alike), fillers for the reels past its run
// (one to eight places further in the cycle 1..10, alike) and, on every reel,
// one of the strip positions of the wanted symbol alike.
//
// Exact: every stop combination of that description is evaluated once with
// its probability (the free outcomes' product of strip lengths, the forced
// ones' product of the positions each reel may stop at), spread over
// threads. Simulated: that many spins are drawn, in fixed chunks with their
// own generators, so a seed gives the same figures with any thread count.

#include <cstdint>
#include <memory>
#include <vector>

#include "slot/PayTableReportMachine.h"
#include "slot/PayTableReportTally.h"

// The spins of one source (the free outcome, or one forced entry).
struct PayTableReturnSource {
  double weight = 0.0;  // spins (simulated) or probability (exact) from this source
  double gold = 0.0;    // their gold, weighted
  double hits = 0.0;    // their spins with a win, weighted
  double MeanGold() const { return weight > 0 ? gold / weight : 0.0; }
  double HitFrequency() const { return weight > 0 ? hits / weight : 0.0; }
};

struct PayTableReturn {
  enum class Method { Exact, Simulated };
  // Standard normal quantile of the two-sided 95 % confidence interval.
  static constexpr double CONFIDENCE_Z = 1.959964;

  Method method = Method::Exact;
  long long combinations = 0;  // exact: stop combinations evaluated
  long long spins = 0;         // simulated: spins drawn
  WinTally all;                // every spin; weights sum to 1 (exact) or to the spins
  PayTableReturnSource free;
  std::vector<PayTableReturnSource> entries;  // per pay-table entry

  double Mean() const { return all.Mean(); }
  double HitFrequency() const { return all.HitFrequency(); }
  double StandardDeviation() const { return all.StandardDeviation(); }
  // 95 % half-widths of the simulated figures; 0 when exact.
  double MeanHalfWidth() const;
  double HitHalfWidth() const;
};

class PayTableReturnCalculator {
 public:
  // Above this many stop combinations the return is simulated instead.
  static constexpr long long DEFAULT_EXACT_LIMIT = 400'000'000;
  static constexpr long long DEFAULT_SPINS = 20'000'000;

  // `threads` < 1 uses every core.
  PayTableReturnCalculator(const PayTableMachine& machine, int threads);
  ~PayTableReturnCalculator();
  PayTableReturnCalculator(const PayTableReturnCalculator&) = delete;
  PayTableReturnCalculator& operator=(const PayTableReturnCalculator&) = delete;

  // The stop combinations Exact evaluates.
  long long ExactCombinations() const;
  PayTableReturn Exact() const;
  PayTableReturn Simulate(long long spins, std::uint64_t seed) const;

 private:
  struct Impl;
  std::unique_ptr<const Impl> impl_;
};
