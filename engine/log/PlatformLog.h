#pragma once
// The platform log: where every line of the engine and the game ends up.
// Lines go to standard error by default; tests and tools can capture them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogSeverity { Info, Warning, Error };

struct LogLine {
  LogSeverity severity;
  std::string text;
};

class PlatformLog {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Write(LogSeverity severity, std::string_view text);

  // Replaces the output; an empty sink restores standard error.
  static void SetSink(Sink sink);
  // Lines at or above this severity reach standard error (the default sink).
  static void SetEchoThreshold(LogSeverity threshold);
};

// Collects every line while alive; the previous sink is restored afterwards.
// Tests use it to check that a failure was reported with its text.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  bool Contains(LogSeverity severity, std::string_view fragment) const;
  size_t Count(LogSeverity severity) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  PlatformLog::Sink previous_;
  friend class PlatformLog;
};

}  // namespace engine
