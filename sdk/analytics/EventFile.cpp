#include "sdk/analytics/EventFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>

#include "engine/app/Engine.h"
#include "engine/log/PlatformLog.h"
#include "engine/time/DateTime.h"

namespace sdk {
namespace {

std::unique_ptr<EventFile>& InstalledEventFile() {
  // Never freed: the log lives as long as the process.
  static auto* slot = new std::unique_ptr<EventFile>();
  return *slot;
}

constexpr std::string_view kTimePattern = "yyyy-MM-dd HH:mm:ss.fff";

// True when the open file is not empty and its last byte ends no line: a
// write cut short (a full disk, a killed process) left half a line behind.
bool EndsInsideALine(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || status.st_size <= 0) return false;
  char last = '\n';
  return ::pread(fd, &last, 1, status.st_size - 1) == 1 && last != '\n';
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// `value` in `width` digits, zeros in front.
char* PutDigits(char* at, int value, int width) {
  for (int i = width - 1; i >= 0; --i, value /= 10) at[i] = static_cast<char>('0' + value % 10);
  return at + width;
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
  AppendLine(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void EventFile::AppendLine(std::string_view line) {
  mPending += line;
  mPending += '\n';
}

std::string EventFile::NowText() {
  if (!engine::Engine::HasCurrent()) return {};
  const engine::DateTime now = engine::Engine::Current().clock().Now();
  const int year = now.Year();
  // Four digits always hold the clock's years; any other year is written
  // the long way, as the pattern would.
  if (year < 0 || year > 9999) return now.Format(kTimePattern);
  char text[kTimePattern.size()];
  char* at = PutDigits(text, year, 4);
  *at++ = '-';
  at = PutDigits(at, now.Month(), 2);
  *at++ = '-';
  at = PutDigits(at, now.Day(), 2);
  *at++ = ' ';
  at = PutDigits(at, now.Hour(), 2);
  *at++ = ':';
  at = PutDigits(at, now.Minute(), 2);
  *at++ = ':';
  at = PutDigits(at, now.Second(), 2);
  *at++ = '.';
  PutDigits(at, now.Millisecond(), 3);
  return std::string(text, sizeof text);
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
  if (!path.empty()) {
    RotateIfNeeded(path, mPending.size());
    if (!AppendToFile(path, mPending) && !mReportedFailure) {
      mReportedFailure = true;
      engine::PlatformLog::Write(engine::LogSeverity::Warning, "event log: cannot write " + path.string());
    }
  }
  mPending.clear();
}

bool EventFile::AppendToFile(const std::filesystem::path& path, std::string_view bytes) {
  // Opened for reading too, to look at its last byte; a file that may only
  // be written is still appended to.
  int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  const bool readable = fd >= 0;
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  // Half a line left by a cut write stays a line of its own, so the first
  // new line is not glued to it and lost as well.
  bool written = !(readable && EndsInsideALine(fd)) || WriteAll(fd, "\n");
  written = written && WriteAll(fd, bytes);
  return ::close(fd) == 0 && written;
}

}  // namespace sdk
