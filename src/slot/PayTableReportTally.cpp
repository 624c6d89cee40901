/*
 * Collects weighted wins in a map ordered by gold and derives the statistics from it. Add and
 * Merge raise the total weight, the hit weight and the weight per amount together, so every ratio
 * has a matching divisor. Results are computed afresh on each call, and an empty tally gives zeros
 * instead of dividing by zero.
 */
#include "slot/PayTableReportTally.h"

#include <algorithm>
#include <cmath>

std::string GroupedDigits(long long value) {
  std::string digits = std::to_string(value);
  const int first = digits[0] == '-' ? 1 : 0;
  // Working from the right keeps the remaining positions valid: 1234567 gets a comma at 4, then at
  // 1. Stopping at the sign's index keeps -123 from turning into "-,123".
  for (int at = static_cast<int>(digits.size()) - 3; at > first; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return digits;
}

std::string WinSizeBucket::Label() const {
  if (from == 0 && to == 0) return "no win";
  if (to < 0) return GroupedDigits(from) + " and more";
  return GroupedDigits(from) + " - " + GroupedDigits(to);
}

void WinTally::Add(long long gold, bool anyWin, double weight) {
  weight_ += weight;
  if (anyWin) hitWeight_ += weight;
  amounts_[gold] += weight;
}

void WinTally::Merge(const WinTally& other, double scale) {
  weight_ += other.weight_ * scale;
  hitWeight_ += other.hitWeight_ * scale;
  for (const auto& [gold, weight] : other.amounts_) amounts_[gold] += weight * scale;
}

WinTally WinTally::Normalised() const {
  WinTally normalised;
  // A tally without weight yields an empty one; otherwise weights of 2 and 6 become 0.25 and 0.75.
  if (weight_ > 0) normalised.Merge(*this, 1.0 / weight_);
  return normalised;
}

double WinTally::Mean() const {
  if (weight_ <= 0) return 0.0;
  double sum = 0.0;
  for (const auto& [gold, weight] : amounts_) sum += static_cast<double>(gold) * weight;
  return sum / weight_;
}

double WinTally::HitFrequency() const { return weight_ > 0 ? hitWeight_ / weight_ : 0.0; }

double WinTally::StandardDeviation() const {
  if (weight_ <= 0) return 0.0;
  const double mean = Mean();
  double sum = 0.0;
  for (const auto& [gold, weight] : amounts_) {
    const double d = static_cast<double>(gold) - mean;
    sum += d * d * weight;
  }
  return std::sqrt(sum / weight_);
}

double WinTally::ShareAtLeast(long long gold) const {
  if (weight_ <= 0) return 0.0;
  double sum = 0.0;
  for (auto it = amounts_.lower_bound(gold); it != amounts_.end(); ++it) sum += it->second;
  return sum / weight_;
}

long long WinTally::MaxWin() const {
  // Goes down from the largest amount and skips entries of zero weight, which a Merge with scale 0
  // can leave behind.
  for (auto it = amounts_.rbegin(); it != amounts_.rend(); ++it)
    if (it->second > 0) return it->first;
  return 0;
}

std::vector<WinSizeBucket> WinTally::Buckets(const std::vector<WinSizeClass>& classes) const {
  std::vector<WinSizeBucket> buckets;
  double totalGold = 0.0;
  for (const auto& [gold, weight] : amounts_) totalGold += static_cast<double>(gold) * weight;
  for (const auto& [from, to] : classes) {
    WinSizeBucket bucket;
    bucket.from = from;
    bucket.to = to;
    double spins = 0.0, gold = 0.0;
    // Both ends are inclusive, and each class scans the map on its own: overlapping classes count
    // a win twice, and a win in a gap counts in none.
    for (auto it = amounts_.lower_bound(from); it != amounts_.end() && (to < 0 || it->first <= to); ++it) {
      spins += it->second;
      gold += static_cast<double>(it->first) * it->second;
    }
    bucket.spinShare = weight_ > 0 ? spins / weight_ : 0.0;
    bucket.goldShare = totalGold > 0 ? gold / totalGold : 0.0;
    buckets.push_back(bucket);
  }
  return buckets;
}
