/*
 * Each call tests its own bit in the shared LogLevel mask first, so a cleared bit drops the
 * request silently; Break raises a signal instead of writing text.
 */
#include "core/Log.h"

#include <csignal>
#include <fstream>
#include <string>

#include "engine/log/PlatformLog.h"

namespace {

bool DebuggerAttached() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The kernel gives the tracer's process id here, 0 for none; stoi skips the tab after the
    // ten-character label.
    if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
  }
  return false;
}

}  // namespace

void Log::Info(std::string_view text) {
  if (LogLevel & LogLevelInfo) engine::PlatformLog::Write(engine::LogSeverity::Info, text);
}

void Log::Warning(std::string_view text) {
  if (LogLevel & LogLevelWarning) engine::PlatformLog::Write(engine::LogSeverity::Warning, text);
}

void Log::Error(std::string_view text) {
  if (LogLevel & LogLevelError) engine::PlatformLog::Write(engine::LogSeverity::Error, text);
}

void Log::Break() {
  if ((LogLevel & LogLevelBreak) && DebuggerAttached()) std::raise(SIGTRAP);
}
