#pragma once
// Runs a program (the game's, or the back-end's) as a child of a benchmark,
// with standard input from a file and standard output to a file (or read
// through a pipe, to time when a line arrives), and reports how it ended and
// its peak memory.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

namespace detail {

// Spawns the child with standard input from `in`, standard output to
// `outFd` and standard error to /dev/null; -1 when it could not start.
inline pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& in, int outFd) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

inline ChildResult Wait(pid_t pid) {
  ChildResult result;
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.peakKb = usage.ru_maxrss;
  return result;
}

}  // namespace detail

// Starts a child that keeps running (a server), with standard input from
// `in` and standard output to the file `out`; its pid, or -1.
inline pid_t StartChild(const std::vector<std::string>& args, const std::filesystem::path& in,
                        const std::filesystem::path& out) {
  const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (outFd < 0) return -1;
  const pid_t pid = detail::Spawn(args, in, outFd);
  ::close(outFd);
  return pid;
}

inline ChildResult RunChild(const std::vector<std::string>& args, const std::filesystem::path& in,
                            const std::filesystem::path& out) {
  const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (outFd < 0) return {};
  const pid_t pid = detail::Spawn(args, in, outFd);
  ::close(outFd);
  return detail::Wait(pid);
}

// Runs the child with its standard output read through a pipe, and tells
// how many seconds after the launch the first output containing `marker`
// arrived (-1 when none did). `output` receives everything it printed.
struct TimedChildResult : ChildResult {
  double secondsToMarker = -1;
};

inline TimedChildResult RunChildTimingOutput(const std::vector<std::string>& args, const std::filesystem::path& in,
                                             const std::string& marker, std::string& output) {
  TimedChildResult result;
  output.clear();
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return result;
  const auto launched = std::chrono::steady_clock::now();
  const pid_t pid = detail::Spawn(args, in, fds[1]);
  ::close(fds[1]);
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<size_t>(n));
    if (result.secondsToMarker < 0 && output.find(marker) != std::string::npos)
      result.secondsToMarker = std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count();
  }
  ::close(fds[0]);
  static_cast<ChildResult&>(result) = detail::Wait(pid);
  return result;
}

}  // namespace bench
