// Start-up as the player meets it: the game's program launched on a fresh
// install until the main screen `UI_Menu` is shown. The loading window's
// 15 s are game time: a script run drives a virtual clock, so they pass as
// fast as the frames run and the wall time measured is the real work (asset
// and table loading, services, the first windows). Goal: under 150 ms.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The game's program sits next to the benchmarks in the build tree.
fs::path SlotsProgram() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "apps" / "slots"; }

// Runs the program with stdin and stdout redirected to files; the exit code,
// or -1 when it did not exit normally.
int RunChild(const std::vector<std::string>& args, const fs::path& in, const fs::path& out) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
                              dir / "script.txt", dir / "out.txt");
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
