/*
 * Works out what a pay table should return and tests those figures against random draws and
 * against spins of the machine. Compute builds the entries from the weights, and Simulate then
 * counts outcomes into the same entries by index. The whole return and the machine's spins are
 * handed in from outside and merely stored; SpinCheckFigures compares the two afresh on each call
 * and gives nothing until both are present. ToText joins the sections, and those whose data is
 * absent come back empty.
 */
#include "slot/PayTableReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "slot/LinesController.h"
#include "slot/SlotController.h"
#include "slot/SpinOutcome.h"
#include "slot/WinController.h"

namespace {

// An ordinary spin: neither 1, 5 nor 10, so the weighted draw decides.
constexpr int ORDINARY_SPIN = 11;

// The format must take exactly one double; snprintf cuts the text at 63 characters.
std::string Format(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// Shares too small for four decimals still show that they happen.
std::string Percent(double share) {
  // The limit of 0.5e-6 is 0.00005%, the point below which four decimals round to zero: a share of
  // 4e-7 would print as 0.0000%.
  if (share > 0 && share < 0.5e-6) return "<0.0001%";
  return Format("%.4f%%", share * 100.0);
}

std::string Gold(double gold) { return Format("%.2f", gold); }

std::string Count(long long value) { return GroupedDigits(value); }

// The tiny slack only absorbs floating-point rounding of an exact figure.
constexpr double ROUNDING = 1e-9;

}  // namespace

PayTableReport PayTableReport::Compute(const std::vector<PayLine>& payTableFull, int freeWeight) {
  PayTableReport report;
  // Simulate draws from this copy, so an entry index returned by the drawer also fits `entries`,
  // which is filled in the same order below.
  report.table_ = payTableFull;
  report.freeWeight = freeWeight;
  report.totalWeight = freeWeight;
  for (const PayLine& line : payTableFull) report.totalWeight += line.weight;

  // A second pass is needed because each share divides by the complete total. With a free weight
  // of 60 and entries weighing 10 and 30, the total is 100 and the shares are 0.1, 0.3 and a free
  // share of 0.6.
  for (const PayLine& line : payTableFull) {
    PayTableReportEntry entry;
    // The first cell that is not -1 names the run's symbol, and the length counts all such cells,
    // whatever symbol they hold.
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

// Clears the earlier counts first, so a repeated call replaces the last simulation instead of
// adding to it. A count of 0 or less leaves draws at 0, which SimulationAgrees reports as false.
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
      // An index past the entries is counted apart, so it adds neither hits nor gold; a single one
      // makes SimulationAgrees fail.
      ++simulatedInvalid;
    }
  }
}

double PayTableReport::SimulatedFreeShare() const {
  return draws > 0 ? static_cast<double>(simulatedFree) / draws : 0.0;
}

// The hits are what remains once free and invalid draws are taken away, so no separate counter has
// to be kept in step.
double PayTableReport::SimulatedHitFrequency() const {
  return draws > 0 ? static_cast<double>(draws - simulatedFree - simulatedInvalid) / draws : 0.0;
}

double PayTableReport::SimulatedExpectedGold() const { return draws > 0 ? simulatedGold / draws : 0.0; }

// Uses the standard error of a proportion. A share of 0.2 over 1,000,000 draws gives sqrt(0.16 /
// 1,000,000) = 0.0004, and five of those allow 0.002 either way.
double PayTableReport::ShareTolerance(double share) const {
  if (draws <= 0) return 0.0;
  // A share drawn with certainty (0 or 1) must come out exact.
  return TOLERANCE_SIGMAS * std::sqrt(share * (1.0 - share) / static_cast<double>(draws));
}

// The variance of the gold per draw is the mean square less the squared mean; free outcomes pay 0
// and need no term. One entry with share 0.1 and pay 100 gives 1000 - 100 = 900, so a million
// draws allow 5 * 30 / 1000 = 0.15 gold.
double PayTableReport::GoldTolerance() const {
  if (draws <= 0) return 0.0;
  double meanSquare = 0.0;
  for (const PayTableReportEntry& entry : entries) meanSquare += entry.share * entry.pay * entry.pay;
  const double variance = meanSquare - expectedGold * expectedGold;
  // Rounding can push a variance of zero slightly negative, as when one entry has the whole share,
  // and the square root would then be NaN.
  return TOLERANCE_SIGMAS * std::sqrt(std::max(variance, 0.0) / static_cast<double>(draws));
}

bool PayTableReport::SimulationAgrees() const {
  if (draws <= 0 || simulatedInvalid > 0) return false;
  auto within = [](double simulated, double expected, double tolerance) {
    return std::fabs(simulated - expected) <= tolerance + ROUNDING;
  };
  if (!within(SimulatedFreeShare(), freeShare, ShareTolerance(freeShare))) return false;
  if (!within(SimulatedHitFrequency(), hitFrequency, ShareTolerance(hitFrequency))) return false;
  // The gold gets extra slack in proportion to its size, since rounding errors in a sum grow with
  // the sum, while shares stay between 0 and 1.
  if (!within(SimulatedExpectedGold(), expectedGold, GoldTolerance() + ROUNDING * expectedGold)) return false;
  for (const PayTableReportEntry& entry : entries) {
    const double simulated = static_cast<double>(entry.simulatedHits) / draws;
    if (!within(simulated, entry.share, ShareTolerance(entry.share))) return false;
  }
  return true;
}

// Each class begins one above the end of the class before, so no whole amount of gold falls into
// two. BIG_WIN_GOLD has to stay above 5000 and at most 24999, or a class beside it would end
// before it starts. The list is built once and shared by the spin check and the printed table,
// which keeps their classes the same.
const std::vector<WinSizeClass>& PayTableReport::SizeClasses() {
  static const std::vector<WinSizeClass> classes = {
      {0, 0},       {1, 499},     {500, 999}, {1000, 2499}, {2500, 4999}, {5000, SlotController::BIG_WIN_GOLD - 1},
      // From here a win may open the big-win window.
      {SlotController::BIG_WIN_GOLD, 24999}, {25000, 49999}, {50000, -1}};
  return classes;
}

bool PayTableCheckFigure::Agrees() const { return observed >= low - ROUNDING && observed <= high + ROUNDING; }

namespace {

// The counts a Poisson variable of mean `mean` stays within but for `tail` on each side.
std::pair<double, double> PoissonRange(double mean, double tail) {
  // Starts from the chance of a count of 0, e^-mean, and gets each further chance from the one
  // before by multiplying with mean / k. The low end is the first count whose running sum reaches
  // `tail`, the high end the first to reach 1 - tail. With mean 2 and tail 0.1 the sums run 0.135,
  // 0.406, 0.677, 0.857, 0.947, giving the range 0 to 4. A mean of 0 gives 0 to 0 without entering
  // the loop.
  double pmf = std::exp(-mean), cdf = pmf;
  double k = 0;
  double low = 0;
  bool lowFound = cdf >= tail;
  // The bound on k ends the walk even if rounding keeps the sum just short of 1 - tail.
  while (cdf < 1.0 - tail && k < mean + 1000) {
    pmf *= mean / (k + 1);
    k += 1;
    // Tested before pmf is added to cdf, so the sum compared already includes count k.
    if (!lowFound && cdf + pmf >= tail) {
      low = k;
      lowFound = true;
    }
    cdf += pmf;
  }
  return {low, k};
}

// Beneath this many expected spins (of a share or of its complement) a share
// is counted as rare: its range comes from the Poisson law, not the normal one.
constexpr double RARE_SPINS = 30.0;

}  // namespace

// Only stores the spins, replacing any earlier ones. The comparison happens when figures are asked
// for, so the whole return may be set before or after this call.
void PayTableReport::CheckSpins(WinTally machineSpins, std::uint64_t seed) {
  spinCheck = SpinCheck{std::move(machineSpins), seed};
}

std::vector<PayTableCheckFigure> PayTableReport::SpinCheckFigures() const {
  std::vector<PayTableCheckFigure> figures;
  // The empty list means that nothing could be compared, and SpinsAgree takes it as a failure
  // rather than a pass.
  if (!wholeReturn || !spinCheck || spinCheck->spins.Weight() <= 0) return figures;
  const PayTableReturn& expected = *wholeReturn;
  const WinTally& spins = spinCheck->spins;
  const double n = spins.Weight();
  // A simulated return is uncertain too: its own spins widen every range.
  const double m = expected.method == PayTableReturn::Method::Simulated && expected.spins > 0
                       ? static_cast<double>(expected.spins)
                       : 0.0;
  // m is 0 for an exact return, which adds no spread. For a share not seen in 1,000,000 simulated
  // spins, the variance is raised to 1e-6 and the spread becomes 5 * sqrt(1e-6 / 1e6) = 5e-6, or
  // five spins in a million.
  auto ownSpread = [m](double variance) {
    // A share the simulated return never saw still gets the room of one spin in m.
    return m > 0 ? TOLERANCE_SIGMAS * std::sqrt(std::max(variance, 1.0 / m) / m) : 0.0;
  };

  const double sd = expected.StandardDeviation();
  // The two spreads are added outright, which allows a wider range than adding their squares
  // would. A deviation of 100 over 1,000,000 spins contributes 0.5 gold to each side.
  const double goldSpread = TOLERANCE_SIGMAS * sd / std::sqrt(n) + ownSpread(sd * sd);
  figures.push_back({"gold per spin", true, spins.Mean(), expected.Mean(), expected.Mean() - goldSpread,
                     expected.Mean() + goldSpread});

  // First widens the expected share by the return's own uncertainty, held within 0 and 1, then
  // adds the chance spread of the n spins to the outer ends.
  auto share = [&](const std::string& name, double observed, double p) {
    const double own = ownSpread(p * (1.0 - p));
    const double lowP = std::max(p - own, 0.0), highP = std::min(p + own, 1.0);
    PayTableCheckFigure figure{name, false, observed, p, 0.0, 0.0};
    // Over 100,000 spins a share of 0.2 expects 20,000 spins and takes the normal range; 0.0001
    // expects 10 and takes the Poisson one. A share of 0.9999 also expects 10, but of misses, and
    // so goes to the last branch.
    if (std::min(p, 1.0 - p) * n >= RARE_SPINS) {
      const double spread = TOLERANCE_SIGMAS * std::sqrt(p * (1.0 - p) / n);
      figure.low = lowP - spread;
      figure.high = highP + spread;
    } else if (p <= 0.5) {
      // The Poisson range is in spins, so dividing by n turns it back into a share.
      figure.low = PoissonRange(lowP * n, TAIL_CHANCE).first / n;
      figure.high = PoissonRange(highP * n, TAIL_CHANCE).second / n;
    } else {  // the spins outside the share are the rare ones
      // The ends swap over, because the most misses give the lowest share: 1 to 30 misses in 1000
      // spins mean a share from 0.97 to 0.999.
      figure.low = 1.0 - PoissonRange((1.0 - lowP) * n, TAIL_CHANCE).second / n;
      figure.high = 1.0 - PoissonRange((1.0 - highP) * n, TAIL_CHANCE).first / n;
    }
    figures.push_back(figure);
  };
  share("hit frequency", spins.HitFrequency(), expected.HitFrequency());
  const std::vector<WinSizeBucket> observed = spins.Buckets(SizeClasses());
  const std::vector<WinSizeBucket> wanted = expected.all.Buckets(SizeClasses());
  // Both lists come from the same size classes, so position b is the same class in each.
  for (size_t b = 0; b < wanted.size() && b < observed.size(); ++b)
    share("wins " + wanted[b].Label(), observed[b].spinShare, wanted[b].spinShare);
  return figures;
}

bool PayTableReport::SpinsAgree() const {
  const std::vector<PayTableCheckFigure> figures = SpinCheckFigures();
  if (figures.empty()) return false;
  for (const PayTableCheckFigure& figure : figures)
    if (!figure.Agrees()) return false;
  return true;
}

// A check that did not run is passed over, so a report without checks agrees. Stored machine spins
// without a whole return do count as a failure, through SpinsAgree.
bool PayTableReport::AllChecksAgree() const {
  if (draws > 0 && !SimulationAgrees()) return false;
  if (spinCheck && !SpinsAgree()) return false;
  return true;
}

std::string PayTableReport::DrawTableText() const {
  std::ostringstream out;
  out << "Pay table: " << entries.size() << " entries, free-outcome weight " << freeWeight << ", total weight "
      << totalWeight << "\n\n";
  out << "entry  symbol  reels  weight      share     pay   gold/spin";
  // The optional headings hang on the same two conditions as the cells in the row loop; change
  // them together or the columns shift.
  if (wholeReturn) out << "  win if drawn";
  if (draws > 0) out << "   simulated  within";
  out << "\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    const PayTableReportEntry& e = entries[i];
    char row[160];
    std::snprintf(row, sizeof row, "%5zu  %6d  %5d  %6d  %9s  %6d  %10.4f", i, e.symbol, e.length, e.weight,
                  Percent(e.share).c_str(), e.pay, e.expectedGold);
    out << row;
    if (wholeReturn) {
      // An entry beyond the return's list, or one with no weight there, has no mean to show and
      // prints a dash.
      const bool known = i < wholeReturn->entries.size() && wholeReturn->entries[i].weight > 0;
      std::snprintf(row, sizeof row, "  %12s", known ? Gold(wholeReturn->entries[i].MeanGold()).c_str() : "-");
      out << row;
    }
    if (draws > 0) {
      const double simulated = static_cast<double>(e.simulatedHits) / draws;
      // The same test as in SimulationAgrees, so a NO in a row always comes with a DISAGREES
      // verdict below.
      const bool ok = std::fabs(simulated - e.share) <= ShareTolerance(e.share) + ROUNDING;
      char cell[32];
      std::snprintf(cell, sizeof cell, "  %10s  ", Percent(simulated).c_str());
      out << cell << (ok ? "yes" : "NO");
    }
    out << "\n";
  }
  out << "\nfree outcome (reels stop at random): " << Percent(freeShare) << " of spins\n";
  out << "forced wins at their entry's pay:    " << Percent(hitFrequency) << " of spins, "
      << Format("%.4f", expectedGold) << " gold per spin\n";
  if (wholeReturn)
    out << "(\"win if drawn\": the mean gold of a spin that forced the entry, every line counted)\n";
  return out.str();
}

std::string PayTableReport::ReturnText() const {
  if (!wholeReturn) return {};
  const PayTableReturn& r = *wholeReturn;
  const bool exact = r.method == PayTableReturn::Method::Exact;
  // An exact return has no sampling error, so its figures are printed without an interval.
  auto interval = [exact](double halfWidth, bool percent) {
    if (exact) return std::string();
    return " +- " + (percent ? Percent(halfWidth) : Gold(halfWidth)) + " (95%)";
  };
  std::ostringstream out;
  out << "\nWhole return of an ordinary spin, every line counted ("
      << (exact ? "exact: " + Count(r.combinations) + " stop combinations"
                : "simulated: " + Count(r.spins) + " spins")
      << ")\n";
  out << "  return to player:  " << Gold(r.Mean()) << " gold per spin" << interval(r.MeanHalfWidth(), false) << "\n";
  const double freeShareOfSpins = r.all.Weight() > 0 ? r.free.weight / r.all.Weight() : 0.0;
  // The tiny floor on the weight avoids dividing zero by zero when the return holds no spins.
  out << "    free outcomes:   " << Gold(r.free.gold / std::max(r.all.Weight(), 1e-300)) << " (" << Percent(freeShareOfSpins)
      << " of spins, each winning " << Gold(r.free.MeanGold()) << " on average by chance, "
      << Percent(r.free.HitFrequency()) << " of them)\n";
  double forcedWeight = 0.0, forcedGold = 0.0;
  for (const PayTableReturnSource& e : r.entries) {
    forcedWeight += e.weight;
    forcedGold += e.gold;
  }
  // The first figure divides by the weight of all spins, the last by that of the forced ones
  // alone. A forced weight of 10 out of 100 with 500 gold prints 5.00, 10% of spins and 50.00
  // each.
  out << "    forced outcomes: " << Gold(forcedGold / std::max(r.all.Weight(), 1e-300)) << " ("
      << Percent(r.all.Weight() > 0 ? forcedWeight / r.all.Weight() : 0.0) << " of spins, each winning "
      << Gold(forcedWeight > 0 ? forcedGold / forcedWeight : 0.0) << " on average)\n";
  out << "  hit frequency:     " << Percent(r.HitFrequency()) << " of spins" << interval(r.HitHalfWidth(), true)
      << "\n";
  out << "  volatility:        " << Gold(r.StandardDeviation()) << " gold (standard deviation of the win per spin)\n";
  out << "  largest win:       " << Count(r.all.MaxWin()) << " gold\n";
  out << "\nWins by size         spins   of the return\n";
  for (const WinSizeBucket& bucket : r.all.Buckets(SizeClasses())) {
    char row[128];
    std::snprintf(row, sizeof row, "  %-16s %9s  %9s\n", bucket.Label().c_str(), Percent(bucket.spinShare).c_str(),
                  Percent(bucket.goldShare).c_str());
    out << row;
  }
  out << "(a gold win of " << Count(SlotController::BIG_WIN_GOLD) << " or more may open the big-win window)\n";
  return out.str();
}

std::string PayTableReport::DealingsText() const {
  if (otherDealings.empty()) return {};
  // Takes a function that picks one figure from a return, so the three lines below share the
  // arithmetic. Values of 90 and 110 give mean 100 and sqrt(10100 - 10000) = 10 as the deviation;
  // a single dealing gives 0. Reading front() relies on the empty check above.
  auto spread = [this](auto figure, bool percent) {
    double low = figure(otherDealings.front()), high = low, sum = 0.0, squares = 0.0;
    for (const PayTableReturn& r : otherDealings) {
      const double value = figure(r);
      low = std::min(low, value);
      high = std::max(high, value);
      sum += value;
      squares += value * value;
    }
    const double n = static_cast<double>(otherDealings.size());
    const double mean = sum / n;
    const double sd = std::sqrt(std::max(squares / n - mean * mean, 0.0));
    auto show = [percent](double v) { return percent ? Percent(v) : Gold(v); };
    return "from " + show(low) + " to " + show(high) + ", mean " + show(mean) + " (standard deviation " + show(sd) + ")";
  };
  std::ostringstream out;
  // The wording follows the first dealing's method, so the dealings are expected to share one
  // method.
  out << "\nAcross " << otherDealings.size() << " more dealings of the strips (other launches, each "
      << (otherDealings.front().method == PayTableReturn::Method::Exact ? "exact" : "simulated") << ")\n";
  out << "  return to player:  " << spread([](const PayTableReturn& r) { return r.Mean(); }, false) << "\n";
  out << "  hit frequency:     " << spread([](const PayTableReturn& r) { return r.HitFrequency(); }, true) << "\n";
  out << "  volatility:        " << spread([](const PayTableReturn& r) { return r.StandardDeviation(); }, false)
      << "\n";
  return out.str();
}

std::string PayTableReport::DrawCheckText() const {
  if (draws <= 0) return {};
  std::ostringstream out;
  out << "\nCheck of the draw: " << Count(draws) << " outcome draws of the game's drawer; tolerance "
      << Format("%.0f", TOLERANCE_SIGMAS) << " standard errors\n";
  out << "  free outcome:  " << Percent(SimulatedFreeShare()) << " (expected " << Percent(freeShare) << " +- "
      << Percent(ShareTolerance(freeShare)) << ")\n";
  out << "  forced wins:   " << Percent(SimulatedHitFrequency()) << " (expected " << Percent(hitFrequency) << " +- "
      << Percent(ShareTolerance(hitFrequency)) << ")\n";
  out << "  gold at pay:   " << Format("%.4f", SimulatedExpectedGold()) << " (expected "
      << Format("%.4f", expectedGold) << " +- " << Format("%.4f", GoldTolerance()) << ")\n";
  if (simulatedInvalid > 0) out << "  " << simulatedInvalid << " draws matched no entry\n";
  out << "draw simulation " << (SimulationAgrees() ? "agrees with" : "DISAGREES with") << " the analytic figures\n";
  return out.str();
}

std::string PayTableReport::SpinCheckText() const {
  if (!spinCheck) return {};
  std::ostringstream out;
  out << "\nCheck of the whole return: " << Count(static_cast<long long>(spinCheck->spins.Weight()))
      << " spins of the slot machine itself (seed " << spinCheck->seed << "); ranges of "
      << Format("%.0f", TOLERANCE_SIGMAS) << " standard errors\n";
  // Only the printed low end is raised to 0, as a negative share or gold would look odd; Agrees
  // still compares with the unraised value.
  for (const PayTableCheckFigure& figure : SpinCheckFigures()) {
    auto show = [&figure](double value) { return figure.isGold ? Gold(value) : Percent(value); };
    char row[240];
    std::snprintf(row, sizeof row, "  %-22s %12s (expected %s, by chance %s to %s)  %s\n", figure.name.c_str(),
                  show(figure.observed).c_str(), show(figure.expected).c_str(), show(std::max(figure.low, 0.0)).c_str(),
                  show(figure.high).c_str(), figure.Agrees() ? "yes" : "NO");
    out << row;
  }
  out << "machine spins " << (SpinsAgree() ? "agree with" : "DISAGREE with") << " the whole return\n";
  return out.str();
}

// Each optional section brings its own leading line break, so leaving one out leaves no gap.
std::string PayTableReport::ToText() const {
  std::string text = DrawTableText();
  if (!wholeReturn)
    text += "(wins by chance on free outcomes and runs stretched by a wild are not counted: no machine to enumerate)\n";
  text += ReturnText();
  text += DealingsText();
  text += DrawCheckText();
  text += SpinCheckText();
  return text;
}
