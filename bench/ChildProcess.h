#pragma once
// Runs the game's program as a child of a benchmark, with standard input and
// output redirected to files, and reports how it ended and its peak memory.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// The game's program sits next to the benchmarks in the build tree.
inline std::filesystem::path SlotsProgram() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "apps" / "slots";
}

struct ChildResult {
  int exitCode = -1;  // -1 when it could not start or did not exit normally
  long peakKb = 0;    // ru_maxrss of the child
};

inline ChildResult RunChild(const std::vector<std::string>& args, const std::filesystem::path& in,
                            const std::filesystem::path& out) {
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
  ChildResult result;
  if (spawned != 0) return result;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.peakKb = usage.ru_maxrss;
  return result;
}

}  // namespace bench
