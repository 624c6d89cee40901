// Spins of the real game: the headless program's game in one process, with
// its main screen, its machine, every window it registers, the reward
// flights and the bursts, in virtual time and without drawing. A bot without
// a script (bench::SpinBot) spins as fast as the game lets it: it taps the
// spin button as soon as the button takes a tap and taps the big-win
// announcement away as soon as it can. One iteration is one spin, from the
// tap that starts it to the tap that starts the next.
//
// Goals: at least 4,000 spins per second of wall time on one core; no heap
// allocation in any frame while the reels turn (a frame that starts and ends
// with a reel turning); none in an idle frame (the main screen left alone
// after a spin that won nothing, its jackpots and countdown ticking).
//
// After the timed spins the player stops twice, each time for 20 s of game
// time once the last flights have landed: after a spin that won nothing
// ("idle" frames) and after a winning spin, whose win show then loops
// ("win_show" frames, reported beside the goal).
//
// Counters: spins_per_s; frames_per_spin; allocs_per_spin (everything);
// for each kind of frame (turning, idle, win_show) its count, allocs per
// frame, the most in one frame and how many frames allocated at all;
// error_lines, the game's error lines during the measure (expected: none).

#include <benchmark/benchmark.h>

#include <string>

#include "GameSession.h"
#include "allocations/CountingAllocator.h"
#include "engine/log/PlatformLog.h"

namespace {

// The first spins are the scripted story (spins 1 to 19) and let pools and
// lists reach their working size; the measure is the steady state after them.
constexpr int kWarmUpSpins = 200;
// A spin settles in a few seconds of game time; this much means the bot is stuck.
constexpr int kMaxFramesToNextSpin = 60 * 60;
// The main screen left alone: first the last spin's flights land, then the measure.
constexpr int kSettleFrames = 60 * 10;
constexpr int kIdleFrames = 60 * 20;

// Counts the error lines of the game instead of printing them.
class ErrorCounter {
 public:
  ErrorCounter() {
    engine::PlatformLog::SetSink([this](const engine::LogLine& line) {
      if (line.severity != engine::LogSeverity::Error) return;
      ++errors;
      if (first.empty()) first = line.text;
    });
  }
  ~ErrorCounter() { engine::PlatformLog::SetSink({}); }
  long long errors = 0;
  std::string first;
};

struct SpinRun {
  explicit SpinRun(bench::GameSession& session) : game(session), bot(session) {}
  bench::GameSession& game;
  bench::SpinBot bot;
  bench::FrameTally turning;
  bench::FrameTally other;
  // The allocation trace covers the measured frames only, not the warm-up's.
  bool measuring = false;

  // Frames until the bot starts the next spin; false when it never could.
  bool ToNextSpin() {
    for (int frame = 0; frame < kMaxFramesToNextSpin; ++frame) {
      if (bot.Act()) return true;
      const bool turningBefore = game.AnyReelTurning();
      const long long before = bench::AllocationCount();
      {
        const bool traced = measuring && turningBefore;
        if (traced) bench::TraceNote("a frame begins with a reel turning");
        bench::TraceScope trace(traced);
        game.Frame();
      }
      const long long made = bench::AllocationCount() - before;
      const bool counted = turningBefore && game.AnyReelTurning();
      (counted ? turning : other).Add(made);
      if (measuring && turningBefore) bench::TraceNote(counted ? "a turning frame" : "the frame the reels came to rest");
    }
    return false;
  }

  // Spins until a spin wins (or wins nothing), lets its flights land and
  // tallies the frames of the screen left alone after it.
  bench::FrameTally LeftAlone(bool afterAWin) {
    bench::FrameTally alone;
    for (int spin = 0; spin < 1000; ++spin) {
      if (!ToNextSpin()) return alone;
      while (game.SpinRunning()) game.Frame();
      const WinController* wins = game.Slot()->GetWinController();
      if ((wins && wins->AnyWin()) == afterAWin) break;
    }
    for (int frame = 0; frame < kSettleFrames; ++frame) game.Frame();
    for (int frame = 0; frame < kIdleFrames; ++frame) {
      const long long before = bench::AllocationCount();
      {
        bench::TraceScope trace;
        game.Frame();
      }
      alone.Add(bench::AllocationCount() - before);
    }
    return alone;
  }
};

void Report(benchmark::State& state, const char* kind, const bench::FrameTally& tally) {
  const std::string k(kind);
  state.counters[k + "_frames"] = static_cast<double>(tally.frames);
  state.counters["allocs_per_" + k + "_frame"] = tally.PerFrame();
  state.counters["most_allocs_in_a_" + k + "_frame"] = static_cast<double>(tally.most);
  state.counters[k + "_frames_that_allocated"] = static_cast<double>(tally.framesThatAllocated);
}

void BM_GameSpin(benchmark::State& state) {
  ErrorCounter log;
  bench::GameSession game("slots-game-spin-bench");
  if (!game.ReachMainScreen()) {
    state.SkipWithError("the main screen did not open");
    return;
  }
  SpinRun run(game);
  for (int i = 0; i < kWarmUpSpins; ++i)
    if (!run.ToNextSpin()) {
      state.SkipWithError(("the bot could not spin: " + log.first).c_str());
      return;
    }
  run.turning = {};
  run.other = {};
  run.measuring = true;
  log.errors = 0;

  long long spins = 0;
  const long long allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    if (!run.ToNextSpin()) {
      state.SkipWithError(("the bot could not spin: " + log.first).c_str());
      return;
    }
    ++spins;
  }
  const long long allocations = bench::AllocationCount() - allocationsBefore;
  const bench::FrameTally turning = run.turning;
  const long long frames = run.turning.frames + run.other.frames;
  const long long errors = log.errors;

  // The main screen left alone (after the timed loop).
  const bench::FrameTally idle = run.LeftAlone(false);
  const bench::FrameTally winShow = run.LeftAlone(true);

  state.counters["spins_per_s"] = benchmark::Counter(static_cast<double>(spins), benchmark::Counter::kIsRate);
  if (spins > 0) {
    state.counters["allocs_per_spin"] = static_cast<double>(allocations) / spins;
    state.counters["frames_per_spin"] = static_cast<double>(frames) / spins;
  }
  Report(state, "turning", turning);
  Report(state, "idle", idle);
  Report(state, "win_show", winShow);
  state.counters["error_lines"] = static_cast<double>(errors);
  if (errors > 0) state.SetLabel("first error: " + log.first);
}
BENCHMARK(BM_GameSpin)->Unit(benchmark::kMicrosecond);

}  // namespace
