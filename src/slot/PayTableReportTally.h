#pragma once
// The wins of many spins, each counted with a weight: a simulated spin
// weighs 1, an enumerated stop combination its probability. From it come
// the return (mean gold per spin), the hit frequency (share of spins on
// which a line won), the volatility (standard deviation of the gold per
// spin) and the distribution of wins by size.

#include <map>
#include <string>
#include <utility>
#include <vector>

// `value` with its thousands grouped by commas: 25,000.
std::string GroupedDigits(long long value);

// One size class of wins: [from, to], `to` < 0 for no upper end.
struct WinSizeBucket {
  long long from = 0;
  long long to = -1;
  double spinShare = 0.0;  // share of spins whose win falls here
  double goldShare = 0.0;  // share of the return these spins pay
  std::string Label() const;
};

// A size class: wins from `first` to `second` gold, `second` < 0 for no upper end.
using WinSizeClass = std::pair<long long, long long>;

class WinTally {
 public:

  void Add(long long gold, bool anyWin, double weight = 1.0);
  void Merge(const WinTally& other, double scale = 1.0);
  // The same spins with every weight divided so they sum to 1.
  WinTally Normalised() const;

  double Weight() const { return weight_; }
  double Mean() const;
  double HitFrequency() const;
  double StandardDeviation() const;
  // Share of the spins that win at least `gold`.
  double ShareAtLeast(long long gold) const;
  long long MaxWin() const;
  // The share of spins and of gold in each class.
  std::vector<WinSizeBucket> Buckets(const std::vector<WinSizeClass>& classes) const;
  // Weight per total win (a spin without a win counts at 0).
  const std::map<long long, double>& Amounts() const { return amounts_; }

 private:
  double weight_ = 0.0;
  double hitWeight_ = 0.0;
  std::map<long long, double> amounts_;
};
