#pragma once
// The game's levelled logger. A line is written only when its level's bit is
// set in the active mask; all five levels are on by default.

#include <string_view>

class Log {
 public:
  static constexpr int LogLevelInfo = 1;
  static constexpr int LogLevelWarning = 2;
  static constexpr int LogLevelError = 4;
  static constexpr int LogLevelBreak = 8;
  static constexpr int LogLevelAssert = 16;

  // The active mask.
  static inline int LogLevel = 31;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  // Stops in the debugger when one is attached; otherwise does nothing.
  static void Break();
};
