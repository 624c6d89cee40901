#include "sdk/analytics/EventFile.h"

#include <fstream>
#include <memory>
#include <system_error>

#include "engine/app/Engine.h"
#include "engine/log/PlatformLog.h"

namespace sdk {
namespace {

std::unique_ptr<EventFile>& InstalledEventFile() {
  // Never freed: the log lives as long as the process.
  static auto* slot = new std::unique_ptr<EventFile>();
  return *slot;
}

// True when the file is not empty and its last byte ends no line: a write
// cut short (a full disk, a killed process) left half a line behind.
bool EndsInsideALine(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return false;
  in.seekg(-1, std::ios::end);
  char last = '\n';
  return in.get(last) && last != '\n';
}

}  // namespace

EventFile& EventFile::Instance() {
  auto& slot = InstalledEventFile();
  if (!slot) slot.reset(new EventFile());
  return *slot;
}

void EventFile::ResetForTests() { InstalledEventFile().reset(); }

void EventFile::SetPath(std::filesystem::path path) {
  mPath = std::move(path);
  mReportedFailure = false;
}

std::filesystem::path EventFile::Path() const {
  if (!mPath.empty()) return mPath;
  if (!engine::Engine::HasCurrent()) return {};
  return engine::Engine::Current().options().dataDir / DefaultName;
}

void EventFile::Append(const nlohmann::ordered_json& line) {
  // Texts that are not valid UTF-8 are written with replacement characters
  // rather than failing the whole line.
  mPending.push_back(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void EventFile::RotateIfNeeded(const std::filesystem::path& path, std::uintmax_t incoming) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size == 0 || size + incoming <= mRotateBytes) return;
  std::filesystem::path old = path;
  old += ".1";
  std::filesystem::rename(path, old, error);
  if (error)
    engine::PlatformLog::Write(engine::LogSeverity::Warning,
                               "event log: cannot rotate " + path.string() + ": " + error.message());
}

void EventFile::Flush() {
  if (mPending.empty()) return;
  const std::filesystem::path path = Path();
  std::vector<std::string> lines;
  lines.swap(mPending);
  if (path.empty()) return;

  std::uintmax_t incoming = 0;
  for (const std::string& line : lines) incoming += line.size() + 1;
  RotateIfNeeded(path, incoming);

  // Half a line left by a cut write stays a line of its own, so the first
  // new line is not glued to it and lost as well.
  const bool cutLine = EndsInsideALine(path);
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (cutLine) out << '\n';
  for (const std::string& line : lines) out << line << '\n';
  out.flush();
  if (!out && !mReportedFailure) {
    mReportedFailure = true;
    engine::PlatformLog::Write(engine::LogSeverity::Warning, "event log: cannot write " + path.string());
  }
}

}  // namespace sdk
