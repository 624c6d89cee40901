// The complete pay-table report as a designer runs it: `slots-tool par` with
// its default sizes (the exact whole return over every stop combination, a
// million draws of the outcome drawer, the machine's own spins) as a child
// process, wall time per report. Goal: under 10 seconds.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "ChildProcess.h"

namespace {

std::filesystem::path ToolProgram() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" / "slots-tool";
}

void BM_ParReport(benchmark::State& state) {
  const std::filesystem::path tool = ToolProgram();
  const std::filesystem::path out = std::filesystem::temp_directory_path() / ("slots-par-bench-" + std::to_string(::getpid()) + ".txt");
  for (auto _ : state) {
    const bench::ChildResult result = bench::RunChild({tool.string(), "par"}, "/dev/null", out);
    if (result.exitCode != 0) {
      state.SkipWithError(("slots-tool par exited with " + std::to_string(result.exitCode)).c_str());
      break;
    }
    state.counters["peak_mb"] = static_cast<double>(result.peakKb) / 1024.0;
  }
  std::error_code ignored;
  std::filesystem::remove(out, ignored);
}
BENCHMARK(BM_ParReport)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace
