#include "slot/PayTableReportReturn.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <thread>
#include <utility>

#include "engine/random/Random.h"
#include "slot/PayTableReportEvaluator.h"
#include "slot/SlotGroupBehavior.h"
#include "slot/SpinOutcome.h"

namespace {

using Window = PayTableSpinEvaluator::Window;

// The wild reel of a forced spin: none on four spins in five, else one of
// reels 2 to 5 (counted from 0: 1 to 4) alike.
constexpr int WILD_CHANCE_OUT_OF = 5;
constexpr int FIRST_WILD_REEL = 1;
constexpr int WILD_REEL_END = 5;
// A filler is 1 to 8 places after the run's first symbol.
constexpr int FILLER_MIN = 1;
constexpr int FILLER_END = 9;
// A forced line without a cell on a reel places its symbol in the middle row.
constexpr int REPORT_MIDDLE_ROW = 1;
// Simulated spins run in this many chunks, each with its own generator.
constexpr int SIMULATION_CHUNKS = 256;
// Wins up to this much are tallied in a flat array (the rest in a map).
constexpr long long FLAT_GOLD = 1 << 18;

// The spins of one task. Tasks run on any thread in any order, but their
// tallies are added up in task order, so the figures come out the same to
// the last bit whatever the threads did.
struct TaskTally {
  std::vector<std::pair<long long, double>> amounts;  // by gold, ascending
  double hitWeight = 0.0;
  PayTableReturnSource free;
  std::vector<PayTableReturnSource> entries;
};

// A thread's scratch: most spins win little, so a flat array by gold keeps
// the enumeration's inner loop free of map look-ups.
class ThreadScratch {
 public:
  explicit ThreadScratch(size_t entries) : entries_(entries) {}

  void Add(int source, long long gold, bool anyWin, double weight) {
    if (gold >= 0 && gold < FLAT_GOLD) {
      if (flat_.empty()) flat_.assign(FLAT_GOLD, 0.0);
      double& slot = flat_[static_cast<size_t>(gold)];
      if (slot == 0.0) touched_.push_back(gold);
      slot += weight;
    } else {
      large_[gold] += weight;
    }
    if (anyWin) hitWeight_ += weight;
    PayTableReturnSource& from = source < 0 ? free_ : entries_[static_cast<size_t>(source)];
    from.weight += weight;
    from.gold += static_cast<double>(gold) * weight;
    if (anyWin) from.hits += weight;
  }

  // What the task added, handed over; the scratch is clean for the next task.
  TaskTally Take() {
    TaskTally task;
    std::sort(touched_.begin(), touched_.end());
    touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
    for (long long gold : touched_) {
      task.amounts.push_back({gold, flat_[static_cast<size_t>(gold)]});
      flat_[static_cast<size_t>(gold)] = 0.0;
    }
    touched_.clear();
    for (const auto& amount : large_) task.amounts.push_back(amount);
    std::sort(task.amounts.begin(), task.amounts.end());
    large_.clear();
    task.hitWeight = std::exchange(hitWeight_, 0.0);
    task.free = std::exchange(free_, {});
    task.entries = entries_;
    std::fill(entries_.begin(), entries_.end(), PayTableReturnSource{});
    return task;
  }

 private:
  std::vector<double> flat_;
  std::vector<long long> touched_;
  std::map<long long, double> large_;
  double hitWeight_ = 0.0;
  PayTableReturnSource free_;
  std::vector<PayTableReturnSource> entries_;
};

void AddSource(PayTableReturnSource& to, const PayTableReturnSource& from) {
  to.weight += from.weight;
  to.gold += from.gold;
  to.hits += from.hits;
}

// Runs task 0 .. count-1 over `threads` threads; fn(task, scratch) adds
// the task's spins to the scratch. The tallies come back in task order.
std::vector<TaskTally> RunTasks(size_t count, int threads, size_t entries,
                                const std::function<void(size_t, ThreadScratch&)>& fn) {
  std::vector<TaskTally> tallies(count);
  std::atomic<size_t> next{0};
  auto worker = [&] {
    ThreadScratch scratch(entries);
    for (size_t task = next++; task < count; task = next++) {
      fn(task, scratch);
      tallies[task] = scratch.Take();
    }
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& thread : pool) thread.join();
  return tallies;
}

}  // namespace

double PayTableReturn::MeanHalfWidth() const {
  if (method == Method::Exact || spins <= 0) return 0.0;
  return CONFIDENCE_Z * StandardDeviation() / std::sqrt(static_cast<double>(spins));
}

double PayTableReturn::HitHalfWidth() const {
  if (method == Method::Exact || spins <= 0) return 0.0;
  const double p = HitFrequency();
  return CONFIDENCE_Z * std::sqrt(p * (1.0 - p) / static_cast<double>(spins));
}

struct PayTableReturnCalculator::Impl {
  // One stop a reel may come to, with its probability.
  struct Stop {
    const Window* window;
    double probability;
  };
  // A forced spin's choices: entry, line (-1 without lines), wild reel.
  struct ForcedCase {
    int entry;
    int line;
    int wildReel;
    double probability;  // of the line and wild reel, given the entry
  };

  Impl(const PayTableMachine& m, int threadCount)
      : machine(m), evaluator(machine), threads(threadCount > 0 ? threadCount : DefaultThreads()) {
    for (const PayLine& entry : machine.table) totalWeight += std::max(entry.weight, 0);
    totalWeight += std::max(machine.freeWeight, 0);

    // Stops a reel can be sent to: a random one in [0, L); a forced one p + row - 1
    // for a position p in [-1, L) (-1 when the strip lacks the symbol).
    int lowRow = REPORT_MIDDLE_ROW, highRow = REPORT_MIDDLE_ROW;
    for (const PayTableMachine::Line& line : machine.lines)
      for (const PayTableMachine::Cell& cell : line.cells)
        if (cell.present) {
          lowRow = std::min(lowRow, cell.row);
          highRow = std::max(highRow, cell.row);
        }
    firstStop = std::min(0, lowRow - 2);
    for (size_t r = 0; r < machine.reels.size(); ++r) {
      const PayTableMachine::Reel& reel = machine.reels[r];
      const int length = static_cast<int>(reel.strip.size());
      std::vector<Window> windows;
      for (int stop = firstStop; stop <= std::max(length - 1, length + highRow - 2); ++stop)
        windows.push_back(evaluator.WindowAt(static_cast<int>(r), stop));
      windowsByStop.push_back(std::move(windows));
      std::map<int, std::vector<int>> positions;
      for (int p = 0; p < length; ++p) positions[reel.strip[p]].push_back(p);
      positionsById.push_back(std::move(positions));
    }

    const int lineCount = static_cast<int>(machine.lines.size());
    for (size_t e = 0; e < machine.table.size(); ++e) {
      if (machine.table[e].weight <= 0) continue;
      for (int line = lineCount > 0 ? 0 : -1; line < std::max(lineCount, 0); ++line) {
        const double lineShare = lineCount > 0 ? 1.0 / lineCount : 1.0;
        const double wildShare = 1.0 / WILD_CHANCE_OUT_OF / (WILD_REEL_END - FIRST_WILD_REEL);
        forcedCases.push_back({static_cast<int>(e), line, SpinOutcome::NO_WILD,
                               lineShare * (1.0 - 1.0 / WILD_CHANCE_OUT_OF)});
        for (int wild = FIRST_WILD_REEL; wild < WILD_REEL_END; ++wild)
          forcedCases.push_back({static_cast<int>(e), line, wild, lineShare * wildShare});
        if (lineCount == 0) break;
      }
    }
  }

  static int DefaultThreads() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

  const Window* WindowOf(int reel, int stop) const {
    const std::vector<Window>& windows = windowsByStop[static_cast<size_t>(reel)];
    const int index = std::clamp(stop - firstStop, 0, static_cast<int>(windows.size()) - 1);
    return &windows[static_cast<size_t>(index)];
  }

  double FreeShare() const {
    return totalWeight > 0 ? static_cast<double>(std::max(machine.freeWeight, 0)) / totalWeight : 1.0;
  }
  double EntryShare(size_t e) const {
    return totalWeight > 0 ? static_cast<double>(std::max(machine.table[e].weight, 0)) / totalWeight : 0.0;
  }
  int StripLength(size_t reel) const { return static_cast<int>(machine.reels[reel].strip.size()); }

  // Where the forced draw sends reel `reel`: the wanted symbol's positions
  // shifted by the line's row (the symbol lands in the line's cell).
  int RowOn(int line, size_t reel) const {
    if (line < 0 || reel >= PayTableMachine::LINE_CELLS) return REPORT_MIDDLE_ROW;
    const PayTableMachine::Cell& cell = machine.lines[static_cast<size_t>(line)].cells[reel];
    return cell.present ? cell.row : REPORT_MIDDLE_ROW;
  }

  // The symbol ids the forced entry may put on `reel`, with their shares.
  std::vector<std::pair<int, double>> ForcedSymbols(const PayLine& entry, size_t reel, int wildReel) const {
    if (static_cast<int>(reel) == wildReel) return {{SpinOutcomeDrawer::WILD_ID, 1.0}};
    const int first = entry.line.empty() ? 1 : entry.line.front();
    const int wanted = reel < entry.line.size() ? entry.line[reel] : PayLine::ANY_SYMBOL;
    auto wrap = [](int id) { return id > SpinOutcomeDrawer::SYMBOL_CYCLE ? id - SpinOutcomeDrawer::SYMBOL_CYCLE : id; };
    if (wanted != PayLine::ANY_SYMBOL) return {{wrap(wanted), 1.0}};
    std::vector<std::pair<int, double>> fillers;
    for (int k = FILLER_MIN; k < FILLER_END; ++k) fillers.push_back({wrap(first + k), 1.0 / (FILLER_END - FILLER_MIN)});
    return fillers;
  }

  std::vector<Stop> ForcedStops(const ForcedCase& c, size_t reel) const {
    const PayLine& entry = machine.table[static_cast<size_t>(c.entry)];
    const int shift = RowOn(c.line, reel) - 1;
    std::map<int, double> byStop;
    for (const auto& [id, share] : ForcedSymbols(entry, reel, c.wildReel)) {
      const auto found = positionsById[reel].find(id);
      if (found == positionsById[reel].end()) {
        byStop[-1 + shift] += share;  // the strip lacks the symbol: the reel is sent to position -1
        continue;
      }
      const std::vector<int>& positions = found->second;
      for (int p : positions) byStop[p + shift] += share / static_cast<double>(positions.size());
    }
    std::vector<Stop> stops;
    for (const auto& [stop, probability] : byStop) stops.push_back({WindowOf(static_cast<int>(reel), stop), probability});
    return stops;
  }

  std::vector<Stop> FreeStops(size_t reel) const {
    const int length = StripLength(reel);
    std::vector<Stop> stops;
    for (int stop = 0; stop < std::max(length, 1); ++stop)
      stops.push_back({WindowOf(static_cast<int>(reel), stop), 1.0 / std::max(length, 1)});
    return stops;
  }

  // Evaluates every combination of the reels' stops; weight = scale * the stops' probabilities.
  void Enumerate(const std::vector<std::vector<Stop>>& reels, int source, double scale, ThreadScratch& tally) const {
    const size_t count = reels.size();
    if (count == 0) return;
    for (const std::vector<Stop>& stops : reels)
      if (stops.empty()) return;
    std::vector<size_t> at(count, 0);
    std::vector<const Window*> windows(count);
    std::vector<double> weight(count + 1, scale);  // weight[i]: product of reels before i
    for (size_t i = 0; i < count; ++i) {
      windows[i] = reels[i][0].window;
      weight[i + 1] = weight[i] * reels[i][0].probability;
    }
    const size_t last = count - 1;
    for (;;) {
      for (const Stop& stop : reels[last]) {
        windows[last] = stop.window;
        const PayTableSpinEvaluator::Result result = evaluator.Evaluate(windows);
        tally.Add(source, result.gold, result.anyWin, weight[last] * stop.probability);
      }
      // Advance the odometer over the reels before the last.
      size_t i = last;
      while (i > 0) {
        --i;
        if (++at[i] < reels[i].size()) break;
        at[i] = 0;
        if (i == 0) return;
      }
      if (last == 0) return;
      for (size_t k = i; k < last; ++k) {
        windows[k] = reels[k][at[k]].window;
        weight[k + 1] = weight[k] * reels[k][at[k]].probability;
      }
    }
  }

  // a * b, held at the largest count instead of running over.
  static long long SaturatedProduct(long long a, long long b) {
    constexpr long long MOST = std::numeric_limits<long long>::max();
    return b != 0 && a > MOST / b ? MOST : a * b;
  }
  static long long SaturatedSum(long long a, long long b) {
    constexpr long long MOST = std::numeric_limits<long long>::max();
    return a > MOST - b ? MOST : a + b;
  }

  long long FreeCombinations() const {
    long long product = 1;
    for (size_t r = 0; r < machine.reels.size(); ++r) product = SaturatedProduct(product, std::max(StripLength(r), 1));
    return product;
  }

  long long Combinations() const {
    if (machine.reels.empty()) return 0;
    long long total = FreeShare() > 0 ? FreeCombinations() : 0;
    for (const ForcedCase& c : forcedCases) {
      long long product = 1;
      for (size_t r = 0; r < machine.reels.size(); ++r)
        product = SaturatedProduct(product, static_cast<long long>(ForcedStops(c, r).size()));
      total = SaturatedSum(total, product);
    }
    return total;
  }

  PayTableReturn Collect(const std::vector<TaskTally>& tallies, PayTableReturn::Method method) const {
    PayTableReturn result;
    result.method = method;
    result.entries.resize(machine.table.size());
    std::map<long long, double> amounts;
    double hitWeight = 0.0;
    for (const TaskTally& tally : tallies) {
      for (const auto& [gold, weight] : tally.amounts) amounts[gold] += weight;
      hitWeight += tally.hitWeight;
      AddSource(result.free, tally.free);
      for (size_t e = 0; e < tally.entries.size(); ++e) AddSource(result.entries[e], tally.entries[e]);
    }
    // Every spin that pays is a hit; the hits beyond them won with entries that pay nothing.
    double payingWeight = 0.0;
    for (const auto& [gold, w] : amounts)
      if (gold != 0) payingWeight += w;
    const double zeroPayHits = std::max(hitWeight - payingWeight, 0.0);
    for (const auto& [gold, w] : amounts) {
      if (gold != 0) {
        result.all.Add(gold, true, w);
        continue;
      }
      if (zeroPayHits > 0) result.all.Add(0, true, zeroPayHits);
      if (w - zeroPayHits > 0) result.all.Add(0, false, w - zeroPayHits);
    }
    return result;
  }

  PayTableReturn Exact() const {
    const size_t reelCount = machine.reels.size();
    if (reelCount == 0) return Collect({}, PayTableReturn::Method::Exact);

    std::vector<std::vector<Stop>> freeStops;
    for (size_t r = 0; r < reelCount; ++r) freeStops.push_back(FreeStops(r));
    // Free outcomes split by the first reel's stop (and the second's): many even tasks.
    const size_t splitReels = std::min<size_t>(2, reelCount);
    size_t freeTasks = 1;
    for (size_t r = 0; r < splitReels; ++r) freeTasks *= freeStops[r].size();
    if (FreeShare() <= 0) freeTasks = 0;

    const std::vector<TaskTally> tallies =
        RunTasks(freeTasks + forcedCases.size(), threads, machine.table.size(), [&](size_t task, ThreadScratch& tally) {
      if (task < freeTasks) {
        std::vector<std::vector<Stop>> reels = freeStops;
        size_t rest = task;
        for (size_t r = splitReels; r-- > 0;) {
          reels[r] = {freeStops[r][rest % freeStops[r].size()]};
          rest /= freeStops[r].size();
        }
        Enumerate(reels, -1, FreeShare(), tally);
        return;
      }
      const ForcedCase& c = forcedCases[task - freeTasks];
      std::vector<std::vector<Stop>> reels;
      for (size_t r = 0; r < reelCount; ++r) reels.push_back(ForcedStops(c, r));
      Enumerate(reels, c.entry, EntryShare(static_cast<size_t>(c.entry)) * c.probability, tally);
    });
    PayTableReturn result = Collect(tallies, PayTableReturn::Method::Exact);
    result.combinations = Combinations();
    return result;
  }

  // One ordinary spin drawn as the machine draws it.
  void DrawSpin(engine::Random& random, ThreadScratch& tally, std::vector<const Window*>& windows) const {
    const size_t reelCount = machine.reels.size();
    windows.resize(reelCount);
    const long long total = totalWeight;
    const int r = total > 0 ? random.Range(0, static_cast<int>(total)) : 0;
    int entry = r >= machine.freeWeight && !machine.table.empty()
                    ? SpinOutcomeDrawer::EntryAt(machine.table, r - machine.freeWeight)
                    : -1;
    if (entry < 0) {
      for (size_t reel = 0; reel < reelCount; ++reel) {
        const int length = StripLength(reel);
        windows[reel] = WindowOf(static_cast<int>(reel), length > 0 ? random.Range(0, length) : 0);
      }
    } else {
      const int lineCount = static_cast<int>(machine.lines.size());
      const int line = lineCount > 0 ? random.Range(0, lineCount) : -1;
      const int wildReel = random.Range(0, WILD_CHANCE_OUT_OF) == 0 ? random.Range(FIRST_WILD_REEL, WILD_REEL_END)
                                                                      : SpinOutcome::NO_WILD;
      const PayLine& forced = machine.table[static_cast<size_t>(entry)];
      for (size_t reel = 0; reel < reelCount; ++reel) {
        const std::vector<std::pair<int, double>> symbols = ForcedSymbols(forced, reel, wildReel);
        const int id = symbols[static_cast<size_t>(random.Range(0, static_cast<int>(symbols.size())))].first;
        const auto found = positionsById[reel].find(id);
        const int p = found == positionsById[reel].end()
                          ? -1
                          : found->second[static_cast<size_t>(random.Range(0, static_cast<int>(found->second.size())))];
        windows[reel] = WindowOf(static_cast<int>(reel), p + RowOn(line, reel) - 1);
      }
    }
    const PayTableSpinEvaluator::Result result = evaluator.Evaluate(windows);
    tally.Add(entry, result.gold, result.anyWin, 1.0);
  }

  PayTableReturn Simulate(long long spins, std::uint64_t seed) const {
    std::vector<TaskTally> tallies;
    if (!machine.reels.empty() && spins > 0) {
      tallies = RunTasks(SIMULATION_CHUNKS, threads, machine.table.size(), [&](size_t chunk, ThreadScratch& tally) {
        // Every chunk draws from its own generator, seeded from the report's seed and the chunk.
        engine::Random random(seed * 0x9E3779B97F4A7C15ULL + chunk + 1);
        const long long share = spins / SIMULATION_CHUNKS + (static_cast<long long>(chunk) < spins % SIMULATION_CHUNKS);
        std::vector<const Window*> windows;
        for (long long i = 0; i < share; ++i) DrawSpin(random, tally, windows);
      });
    }
    PayTableReturn result = Collect(tallies, PayTableReturn::Method::Simulated);
    result.spins = machine.reels.empty() ? 0 : std::max(spins, 0LL);
    return result;
  }

  const PayTableMachine& machine;
  PayTableSpinEvaluator evaluator;
  int threads;
  long long totalWeight = 0;
  int firstStop = 0;  // the stop of each reel's first precomputed window
  std::vector<std::vector<Window>> windowsByStop;
  std::vector<std::map<int, std::vector<int>>> positionsById;
  std::vector<ForcedCase> forcedCases;
};

PayTableReturnCalculator::PayTableReturnCalculator(const PayTableMachine& machine, int threads)
    : impl_(std::make_unique<const Impl>(machine, threads)) {}

PayTableReturnCalculator::~PayTableReturnCalculator() = default;

long long PayTableReturnCalculator::ExactCombinations() const { return impl_->Combinations(); }

PayTableReturn PayTableReturnCalculator::Exact() const { return impl_->Exact(); }

PayTableReturn PayTableReturnCalculator::Simulate(long long spins, std::uint64_t seed) const {
  return impl_->Simulate(spins, seed);
}
