/*
 * Sends each log line to one process-wide sink or, when none is set, to standard error behind a
 * severity threshold. LogCapture swaps itself in as that sink and puts the previous one back when
 * destroyed, so captures that overlap must be nested, the last one made ending first.
 */
#include "engine/log/PlatformLog.h"

#include <cstdio>

namespace engine {
namespace {

PlatformLog::Sink& CurrentSink() {
  static PlatformLog::Sink sink;
  return sink;
}

LogSeverity& EchoThreshold() {
  static LogSeverity threshold = LogSeverity::Info;
  return threshold;
}

const char* SeverityTag(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Info: return "I";
    case LogSeverity::Warning: return "W";
    case LogSeverity::Error: return "E";
  }
  return "?";
}

}  // namespace

void PlatformLog::Write(LogSeverity severity, std::string_view text) {
  // A sink gets lines of every severity; the echo threshold applies to standard error alone.
  if (auto& sink = CurrentSink()) {
    sink(LogLine{severity, std::string(text)});
    return;
  }
  if (severity < EchoThreshold()) return;
  // The length is passed because a string_view need not end in a zero byte.
  std::fprintf(stderr, "[%s] %.*s\n", SeverityTag(severity), static_cast<int>(text.size()), text.data());
}

void PlatformLog::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void PlatformLog::SetEchoThreshold(LogSeverity threshold) { EchoThreshold() = threshold; }

LogCapture::LogCapture() : previous_(CurrentSink()) {
  PlatformLog::SetSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { PlatformLog::SetSink(std::move(previous_)); }

// Matching is case-sensitive, and an empty fragment is found in any line.
bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(LogSeverity severity, std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.severity == severity && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

size_t LogCapture::Count(LogSeverity severity) const {
  size_t n = 0;
  for (const auto& line : lines_) n += line.severity == severity;
  return n;
}

}  // namespace engine
