// Start-up as the player meets it: the game's program launched on a fresh
// install until the main screen `UI_Menu` is shown. The loading window's
// 15 s are game time: a script run drives a virtual clock, so they pass as
// fast as the frames run and the wall time measured is the real work (the
// program's loading, asset and table loading, services, the saves of a
// first start, the first windows). The time is taken when the child reports
// the main screen open (its `dump windows` line arrives through a pipe), so
// the quit that follows is not counted. Goal: under 60 ms.

#include <benchmark/benchmark.h>

#include "ChildProcess.h"
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>


namespace {

namespace fs = std::filesystem;
using bench::RunChildTimingOutput;
using bench::SlotsProgram;

// The `dump windows` line of the main screen alone on its layer.
constexpr const char* kMainScreenShown = "\"DefaultLayer\",\"windows\":[\"UI_Menu\"]";


void BM_StartupToMainScreen(benchmark::State& state) {
  const fs::path program = SlotsProgram();
  const fs::path dir = fs::temp_directory_path() / ("slots-startup-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The loading bar completes at 15 s; the main screen opens a frame or two later.
  std::ofstream(dir / "script.txt") << "wait 15.1\ndump windows\n";

  std::string text;
  for (auto _ : state) {
    fs::remove_all(dir / "data");  // every launch is a first start (untimed: the time is the child's)
    const bench::TimedChildResult run =
        RunChildTimingOutput({program.string(), "--script", "-", "--seed", "7", "--now", "03/14/2026 09:30:00",
                              "--data-dir", (dir / "data").string()},
                             dir / "script.txt", kMainScreenShown, text);
    if (run.exitCode != 0 || run.secondsToMarker < 0) {
      state.SkipWithError("the main screen was not shown");
      break;
    }
    state.SetIterationTime(run.secondsToMarker);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_StartupToMainScreen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
