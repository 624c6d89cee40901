#pragma once
// Runs a shell command and collects what it writes on standard output (add
// "2>&1" to the command for standard error too), with its exit code.

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct CommandOutput {
  int exitCode = -1;  // -1: it could not start or did not exit normally
  std::string text;
};

inline CommandOutput RunCommand(const std::string& command) {
  CommandOutput out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.text.append(buffer, n);
  const int status = pclose(pipe);
  out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}
