#include "slot/PayTableReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "slot/SpinOutcome.h"

namespace {

// An ordinary spin: neither 1, 5 nor 10, so the weighted draw decides.
constexpr int ORDINARY_SPIN = 11;

std::string Format(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

std::string Percent(double share) { return Format("%.4f%%", share * 100.0); }

}  // namespace

PayTableReport PayTableReport::Compute(const std::vector<PayLine>& payTableFull, int freeWeight) {
  PayTableReport report;
  report.table_ = payTableFull;
  report.freeWeight = freeWeight;
  report.totalWeight = freeWeight;
  for (const PayLine& line : payTableFull) report.totalWeight += line.weight;

  for (const PayLine& line : payTableFull) {
    PayTableReportEntry entry;
    for (int id : line.line) {
      if (id == PayLine::ANY_SYMBOL) continue;
      if (entry.symbol == PayLine::ANY_SYMBOL) entry.symbol = id;
      ++entry.length;
    }
    entry.pay = line.pay;
    entry.weight = line.weight;
    if (report.totalWeight > 0) entry.share = static_cast<double>(line.weight) / report.totalWeight;
    entry.expectedGold = entry.share * line.pay;
    report.hitFrequency += entry.share;
    report.expectedGold += entry.expectedGold;
    report.entries.push_back(entry);
  }
  // An empty draw (no weight at all) stops the reels at random every spin.
  report.freeShare = report.totalWeight > 0 ? static_cast<double>(freeWeight) / report.totalWeight : 1.0;
  return report;
}

void PayTableReport::Simulate(int count) {
  draws = 0;
  simulatedFree = 0;
  simulatedInvalid = 0;
  simulatedGold = 0.0;
  for (PayTableReportEntry& entry : entries) entry.simulatedHits = 0;

  const std::vector<SlotGroupBehavior*> noReels;
  for (int i = 0; i < count; ++i) {
    const SpinOutcome outcome = SpinOutcomeDrawer::Draw(ORDINARY_SPIN, freeWeight, table_, noReels, nullptr);
    ++draws;
    if (!outcome.IsForced()) {
      ++simulatedFree;
    } else if (outcome.entry < static_cast<int>(entries.size())) {
      ++entries[outcome.entry].simulatedHits;
      simulatedGold += entries[outcome.entry].pay;
    } else {
      ++simulatedInvalid;
    }
  }
}

double PayTableReport::SimulatedFreeShare() const {
  return draws > 0 ? static_cast<double>(simulatedFree) / draws : 0.0;
}

double PayTableReport::SimulatedHitFrequency() const {
  return draws > 0 ? static_cast<double>(draws - simulatedFree - simulatedInvalid) / draws : 0.0;
}

double PayTableReport::SimulatedExpectedGold() const { return draws > 0 ? simulatedGold / draws : 0.0; }

double PayTableReport::ShareTolerance(double share) const {
  if (draws <= 0) return 0.0;
  // A share drawn with certainty (0 or 1) must come out exact.
  return TOLERANCE_SIGMAS * std::sqrt(share * (1.0 - share) / static_cast<double>(draws));
}

double PayTableReport::GoldTolerance() const {
  if (draws <= 0) return 0.0;
  double meanSquare = 0.0;
  for (const PayTableReportEntry& entry : entries) meanSquare += entry.share * entry.pay * entry.pay;
  const double variance = meanSquare - expectedGold * expectedGold;
  return TOLERANCE_SIGMAS * std::sqrt(std::max(variance, 0.0) / static_cast<double>(draws));
}

bool PayTableReport::SimulationAgrees() const {
  if (draws <= 0 || simulatedInvalid > 0) return false;
  // The tiny slack only absorbs floating-point rounding of an exact figure.
  constexpr double ROUNDING = 1e-9;
  auto within = [](double simulated, double expected, double tolerance) {
    return std::fabs(simulated - expected) <= tolerance + ROUNDING;
  };
  if (!within(SimulatedFreeShare(), freeShare, ShareTolerance(freeShare))) return false;
  if (!within(SimulatedHitFrequency(), hitFrequency, ShareTolerance(hitFrequency))) return false;
  if (!within(SimulatedExpectedGold(), expectedGold, GoldTolerance() + ROUNDING * expectedGold)) return false;
  for (const PayTableReportEntry& entry : entries) {
    const double simulated = static_cast<double>(entry.simulatedHits) / draws;
    if (!within(simulated, entry.share, ShareTolerance(entry.share))) return false;
  }
  return true;
}

std::string PayTableReport::ToText() const {
  std::ostringstream out;
  out << "Pay table: " << entries.size() << " entries, free-outcome weight " << freeWeight << ", total weight "
      << totalWeight << "\n\n";
  out << "entry  symbol  reels  weight      share     pay   gold/spin";
  if (draws > 0) out << "   simulated  within";
  out << "\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    const PayTableReportEntry& e = entries[i];
    char row[160];
    std::snprintf(row, sizeof row, "%5zu  %6d  %5d  %6d  %9s  %6d  %10.4f", i, e.symbol, e.length, e.weight,
                  Percent(e.share).c_str(), e.pay, e.expectedGold);
    out << row;
    if (draws > 0) {
      const double simulated = static_cast<double>(e.simulatedHits) / draws;
      const bool ok = std::fabs(simulated - e.share) <= ShareTolerance(e.share) + 1e-9;
      char cell[32];
      std::snprintf(cell, sizeof cell, "  %10s  ", Percent(simulated).c_str());
      out << cell << (ok ? "yes" : "NO");
    }
    out << "\n";
  }
  out << "\nfree outcome (reels stop at random): " << Percent(freeShare) << " of spins\n";
  out << "hit frequency (forced wins):         " << Percent(hitFrequency) << " of spins\n";
  out << "expected gold per spin (forced wins): " << Format("%.4f", expectedGold) << "\n";
  out << "(wins by chance on free outcomes and runs stretched by a wild depend on the reel strips and are not "
         "counted)\n";
  if (draws > 0) {
    out << "\nsimulation: " << draws << " outcome draws; tolerance " << Format("%.0f", TOLERANCE_SIGMAS)
        << " standard errors of the analytic figure\n";
    out << "  free outcome:  " << Percent(SimulatedFreeShare()) << " (expected " << Percent(freeShare) << " +- "
        << Percent(ShareTolerance(freeShare)) << ")\n";
    out << "  hit frequency: " << Percent(SimulatedHitFrequency()) << " (expected " << Percent(hitFrequency)
        << " +- " << Percent(ShareTolerance(hitFrequency)) << ")\n";
    out << "  gold per spin: " << Format("%.4f", SimulatedExpectedGold()) << " (expected "
        << Format("%.4f", expectedGold) << " +- " << Format("%.4f", GoldTolerance()) << ")\n";
    if (simulatedInvalid > 0) out << "  " << simulatedInvalid << " draws matched no entry\n";
    out << "simulation " << (SimulationAgrees() ? "agrees with" : "DISAGREES with") << " the analytic figures\n";
  }
  return out.str();
}
