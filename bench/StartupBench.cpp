// Start-up as the player meets it: the game's program launched on a fresh
// install until the main screen `UI_Menu` is shown. The loading window's
// 15 s are game time: a script run drives a virtual clock, so they pass as
// fast as the frames run and the wall time measured is the real work (asset
// and table loading, services, the first windows). Goal: under 150 ms.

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
using bench::RunChild;
using bench::SlotsProgram;


void BM_StartupToMainScreen(benchmark::State& state) {
  const fs::path program = SlotsProgram();
  const fs::path dir = fs::temp_directory_path() / ("slots-startup-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The loading bar completes at 15 s; the main screen opens a frame or two later.
  std::ofstream(dir / "script.txt") << "wait 15.1\ndump windows\n";

  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir / "data");  // every launch is a first start
    state.ResumeTiming();
    const int code = RunChild({program.string(), "--script", "-", "--seed", "7", "--now", "03/14/2026 09:30:00",
                               "--data-dir", (dir / "data").string()},
                              dir / "script.txt", dir / "out.txt")
                         .exitCode;
    state.PauseTiming();
    std::ifstream out(dir / "out.txt");
    const std::string text{std::istreambuf_iterator<char>(out), {}};
    if (code != 0 || text.find("\"DefaultLayer\",\"windows\":[\"UI_Menu\"]") == std::string::npos) {
      state.SkipWithError("the main screen was not shown");
      break;
    }
    state.ResumeTiming();
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_StartupToMainScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
