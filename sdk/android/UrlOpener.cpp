/*
 * Records each non-empty address and, when the hand-off setting allows it, starts xdg-open with
 * it. Open works in a fixed order: record, log the scheme, ask ShouldHandOff, check the address
 * with IsSafeToHandOff, then call LaunchOnDesktop. Its true result means the address was recorded,
 * not that anything opened, since a refused hand-off or a failed start also ends in true.
 */
#include "sdk/android/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <memory>
#include <thread>

#include "engine/app/Engine.h"
#include "engine/log/PlatformLog.h"

extern char** environ;

namespace sdk {
namespace {

std::unique_ptr<UrlOpener>& InstalledUrlOpener() {
  static auto* slot = new std::unique_ptr<UrlOpener>();
  return *slot;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// The scheme alone, for log lines: the rest may carry the player's ids.
std::string SchemeOf(std::string_view url) {
  const size_t colon = url.find(':');
  return colon == std::string_view::npos ? std::string("(none)") : std::string(url.substr(0, colon));
}

}  // namespace

UrlOpener& UrlOpener::Instance() {
  auto& slot = InstalledUrlOpener();
  if (!slot) slot.reset(new UrlOpener());
  return *slot;
}

void UrlOpener::ResetForTests() { InstalledUrlOpener().reset(); }

bool UrlOpener::IsSafeToHandOff(std::string_view url) {
  // The slashes are part of the web prefixes, so "http:page" is refused, while "mailto:" needs
  // none.
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://") && !StartsWithNoCase(url, "mailto:"))
    return false;
  for (char ch : url) {
    // Compared as unsigned, so the bytes of non-ASCII UTF-8 text (0x80 and up) pass; as a signed
    // char they would be negative and fall below 0x20.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7f) return false;
  }
  return true;
}

bool UrlOpener::Open(std::string_view url) {
  if (url.empty()) {
    engine::PlatformLog::Write(engine::LogSeverity::Warning, "UrlOpener: empty address, nothing opened");
    return false;
  }
  mOpened.emplace_back(url);
  engine::PlatformLog::Write(engine::LogSeverity::Info, "UrlOpener: open " + SchemeOf(url) + " address");
  if (!ShouldHandOff()) return true;
  if (!IsSafeToHandOff(url)) {
    engine::PlatformLog::Write(engine::LogSeverity::Warning,
                               "UrlOpener: " + SchemeOf(url) + " address not handed to the desktop");
    return true;
  }
  LaunchOnDesktop(mOpened.back());
  return true;
}

bool UrlOpener::ShouldHandOff() const {
  switch (mHandOff) {
    case HandOff::Never: return false;
    case HandOff::Always: return true;
    case HandOff::Auto:
      // Asked afresh for each address, so under Auto the answer follows whichever engine is
      // running at that moment.
      return engine::Engine::HasCurrent() &&
             engine::Engine::Current().options().renderer == engine::RendererKind::Window;
  }
  return false;
}

void UrlOpener::LaunchOnDesktop(const std::string& url) {
  // argv is built by hand: the address is one argument and no shell sees it.
  std::string program = "xdg-open";
  // argv wants writable characters, so the address is copied. Both strings must stay alive until
  // posix_spawnp returns.
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself instead of setting errno. What xdg-open does
  // after it has started is not looked at.
  const int failed = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (failed != 0) {
    engine::PlatformLog::Write(engine::LogSeverity::Warning,
                               "UrlOpener: xdg-open could not be started (" + std::to_string(failed) + ")");
    return;
  }
  // Reap it without holding up the frame.
  std::thread([pid] {
    // The pid is captured by value because this thread outlives the call. Without the wait, the
    // finished child would remain a zombie process.
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

}  // namespace sdk
