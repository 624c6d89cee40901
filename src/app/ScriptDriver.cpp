/*
 * Turns script text into calls on the engine and the game's hooks. Run hands each line to RunLine,
 * which counts it, cuts comments and outer blanks, and passes Execute both the split words and the
 * line as written, so that an argument can keep its inner blanks. Execute picks a handler by verb
 * and argument count. Failures go through Fail, which counts and reports them but stops nothing,
 * so the script carries on with the next line. Game time advances here through RunFrames, which
 * `wait` and `frames` use.
 */
#include "app/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/device/DeviceProfile.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kFrameSeconds = 1.f / 60.f;
constexpr int kFramesPerSecond = 60;
// The longest stretch of game time one `wait` or `frames` may run: anything
// longer is a mistake in the script, not a test.
constexpr double kLongestRunSeconds = 30 * 86400.0;
// 30 days are 2,592,000 s, so the limit is 155,520,000 frames. Seconds become an integer before
// the multiplication, which keeps the product exact.
constexpr long long kLongestRunFrames = static_cast<long long>(kLongestRunSeconds) * kFramesPerSecond;

// Carriage returns count as blanks here, so a script with CRLF line ends reads like one with LF.
// The result is a view into the caller's text and lives no longer than that text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Everything after the first n words, as written (paths and file names may hold blanks).
std::string_view After(std::string_view line, size_t n) {
  // Each pass drops one word and the blanks behind it: with n = 2, "set device.language Japanese"
  // leaves "Japanese". The result points into the caller's line.
  line = Trim(line);
  for (size_t i = 0; i < n; ++i) {
    const size_t blank = line.find_first_of(" \t");
    // No blank left means the word being skipped is the last one, so nothing follows it.
    if (blank == std::string_view::npos) return {};
    line = Trim(line.substr(blank));
  }
  return line;
}

// The whole text as a finite number (every byte of it: "1\0" + "2" is not 1).
bool ParseNumber(std::string_view text, double& out) {
  // strtod reads up to a NUL, which a string_view need not have, hence the copy.
  const std::string copy(text);
  char* end = nullptr;
  out = std::strtod(copy.c_str(), &end);
  // The end pointer must reach the last byte, so "1.5s" is refused. isfinite turns away "inf",
  // "nan" and overflowing text such as "1e999". `out` is written even when the result is false.
  return !copy.empty() && end == copy.c_str() + copy.size() && std::isfinite(out);
}

// A path names elements segment by segment: "UI_Menu/Bottom/SpinBtn". An
// empty one, or one with an empty segment ("///", "A//B", "/A"), names nothing.
bool IsWellFormedPath(std::string_view path) {
  if (path.empty()) return false;
  for (size_t start = 0;;) {
    const size_t slash = path.find('/', start);
    // This test must come before the one for the last segment. In "A//B" the second search starts
    // at 2 and finds a slash at 2; in "A/" it starts at 2, the end of the text, where no slash is
    // found and the next line would accept the path.
    if (slash == start || start == path.size()) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", s);
  return text;
}

// Keeps the stored type in the JSON: an int or float prints as a number, anything else as a
// string.
nlohmann::ordered_json PrefValue(const engine::PreferenceStore::Value& v) {
  if (const int* i = std::get_if<int>(&v)) return *i;
  if (const float* f = std::get_if<float>(&v)) return *f;
  return std::get<std::string>(v);
}

}  // namespace

// The engine and both streams are held by reference and must outlive the driver; the hooks are its
// own.
ScriptDriver::ScriptDriver(engine::Engine& engine, std::ostream& out, std::ostream& err, GameHooks hooks)
    : engine_(engine), out_(out), err_(err), hooks_(std::move(hooks)) {}

bool ScriptDriver::Run(std::istream& script) {
  // quit_ is tested before the next line is read, so nothing after `quit` is consumed. The result
  // covers failures_ since construction, including those of earlier RunLine calls.
  for (std::string line; !quit_ && std::getline(script, line);) RunLine(line);
  return failures_ == 0;
}

bool ScriptDriver::RunLine(std::string_view line) {
  // Counted before any early return, so blank and comment lines keep the reported number in step
  // with the script.
  ++line_;
  // A NUL would end the text early for every reader after this one.
  if (line.find('\0') != std::string_view::npos) return Fail("the line holds a NUL byte");
  // A '#' cuts the line wherever it stands, so no path, file name or typed text can contain one.
  if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  line = Trim(line);
  const std::vector<std::string> words = Words(line);
  // Blank, also when its only blanks are ones Trim keeps (a vertical tab or
  // a form feed), which the word split does not.
  if (words.empty()) return true;
  return Execute(words, line);
}

bool ScriptDriver::Fail(const std::string& message) {
  ++failures_;
  err_ << "line " << line_ << ": " << message << std::endl;
  return false;
}

// Needs at least one word, which RunLine ensures. A known verb with the wrong number of arguments
// matches no branch and ends as an unknown command.
bool ScriptDriver::Execute(const std::vector<std::string>& words, std::string_view line) {
  const std::string& verb = words[0];
  const size_t argc = words.size() - 1;
  if (verb == "wait" && argc == 1) return Wait(words[1]);
  if (verb == "frames" && argc == 1) return Frames(words[1]);
  if (verb == "tap" && argc >= 1) return Tap(After(line, 1));
  if (verb == "tap-if" && argc >= 1) return TapIfShown(After(line, 1));
  if (verb == "clock" && argc >= 1) return Clock(After(line, 1));
  if (verb == "type" && argc >= 1) {
    engine_.input().TypeText(After(line, 1));
    return true;
  }
  if (verb == "focus" && argc == 1 && (words[1] == "lost" || words[1] == "gained")) {
    engine_.NotifyFocus(words[1] == "gained");
    return true;
  }
  if (verb == "pause" && argc == 0) return engine_.NotifyPause(true), true;
  if (verb == "resume" && argc == 0) return engine_.NotifyPause(false), true;
  if (verb == "quit" && argc == 0) {
    engine_.NotifyQuit();
    quit_ = true;
    return true;
  }
  if (verb == "set" && argc >= 2) return Set(words[1], After(line, 2));
  if (verb == "dump" && argc >= 1) return Dump(words, line);
  if (verb == "shot" && argc >= 1) return Shot(After(line, 1));
  if (verb == "close" && argc == 1) return CloseWindow(words[1]);
  return Fail("unknown command: " + std::string(line));
}

void ScriptDriver::RunFrames(long long frames) {
  // The quit request is checked before each frame, so a long run ends early once the game asks to
  // quit; the command still counts as done.
  for (long long i = 0; i < frames && !engine_.quitRequested(); ++i) engine_.RunFrame(kFrameSeconds);
}

bool ScriptDriver::Wait(std::string_view seconds) {
  double s = 0;
  if (!ParseNumber(seconds, s) || s < 0) return Fail("wait: expected seconds, got \"" + std::string(seconds) + "\"");
  if (s > kLongestRunSeconds)
    return Fail("wait: " + Seconds(s) + " s is more than 30 days of game time (" + Seconds(kLongestRunSeconds) +
                " s)");
  // Rounds to the nearest whole frame: 0.5 s gives 30 frames, 0.01 s gives 1 (0.6 rounded) and
  // 0.008 s gives none (0.48). The limit above keeps the product within range for llround.
  RunFrames(std::llround(s * kFramesPerSecond));
  return true;
}

bool ScriptDriver::Frames(std::string_view count) {
  long long n = 0;
  const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
  // from_chars accepts neither a leading '+' nor blanks, and stops at the first non-digit, so
  // "10x" fails on the end pointer. A count too large for long long fails through ec and gets this
  // message, not the 30-day one.
  if (ec != std::errc() || end != count.data() + count.size() || n < 0)
    return Fail("frames: expected a count, got \"" + std::string(count) + "\"");
  if (n > kLongestRunFrames)
    return Fail("frames: " + std::string(count) + " frames are more than 30 days of game time (" +
                std::to_string(kLongestRunFrames) + " frames)");
  RunFrames(n);
  return true;
}

// The first active scene root that itself carries a Canvas; null when there is none.
engine::GameObject* ScriptDriver::InterfaceRoot() const {
  for (const auto& root : engine_.scene().Roots())
    if (root->activeInHierarchy() && root->GetComponent<engine::Canvas>()) return root.get();
  return nullptr;
}

engine::GameObject* ScriptDriver::Resolve(std::string_view path) const {
  if (!IsWellFormedPath(path)) return nullptr;
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  if (hooks_.findWindow) {
    // A window found by the first segment settles the search: if the rest of the path is missing
    // below it, the result is null, with no second try from the interface root. For
    // "UI_Menu/Bottom/SpinBtn" the window is asked for "Bottom/SpinBtn", while the interface root
    // gets the whole path.
    if (engine::GameObject* window = hooks_.findWindow(first)) {
      if (slash == std::string_view::npos) return window;
      return window->Find(path.substr(slash + 1));
    }
  }
  engine::GameObject* root = InterfaceRoot();
  return root ? root->Find(path) : nullptr;
}

bool ScriptDriver::Tap(std::string_view path) {
  if (!IsWellFormedPath(path)) return Fail("tap: \"" + std::string(path) + "\" is not a path");
  engine::GameObject* target = Resolve(path);
  if (!target) return Fail("tap: nothing at " + std::string(path));
  std::string why;
  if (!engine_.input().Click(*target, &why)) return Fail("tap: " + std::string(path) + " cannot be clicked: " + why);
  return true;
}

bool ScriptDriver::TapIfShown(std::string_view path) {
  if (!IsWellFormedPath(path)) return Fail("tap-if: \"" + std::string(path) + "\" is not a path");
  engine::GameObject* target = Resolve(path);
  // An absent or inactive element counts as success, but a malformed path has already failed
  // above. Once the element is shown, Tap's rules apply, so a refused click is a failure.
  if (!target || !target->activeInHierarchy()) return true;
  return Tap(path);
}

bool ScriptDriver::CloseWindow(std::string_view windowClass) {
  // Hooks are optional, and calling an empty std::function throws, so each is tested before use.
  if (!hooks_.closeWindow) return Fail("close: this program has no windows to close");
  if (!hooks_.closeWindow(windowClass)) return Fail("close: there is no window class " + std::string(windowClass));
  return true;
}

bool ScriptDriver::Clock(std::string_view argument) {
  engine::VirtualClock* clock = engine_.virtualClock();
  if (!clock) return Fail("clock: the wall clock is the system's; start with --now or --headless");
  // A leading '+' selects a relative move: "+3600" parses as 3600 seconds. "+-5" parses as -5 and
  // is refused, so this form cannot turn the clock back; an absolute date goes to Set below.
  if (!argument.empty() && argument.front() == '+') {
    double s = 0;
    if (!ParseNumber(argument.substr(1), s) || s < 0) return Fail("clock: expected +seconds");
    std::string why;
    if (!clock->MoveBy(s, why)) return Fail("clock: " + why);
    return true;
  }
  const auto when = engine::DateTime::ParseSaveText(argument);
  if (!when) return Fail("clock: expected \"MM/dd/yyyy HH:mm:ss\", got \"" + std::string(argument) + "\"");
  clock->Set(*when);
  return true;
}

bool ScriptDriver::Set(std::string_view key, std::string_view value) {
  // Keys with this prefix go to the device alone, prefix included, and never reach the scenario
  // hook, even when the device refuses them.
  if (key.starts_with("device.")) {
    if (!engine_.device().Set(key, value)) return Fail("set: bad device value " + std::string(key));
    return true;
  }
  if (hooks_.setScenario && hooks_.setScenario(key, value)) return true;
  return Fail("set: unknown key or bad value: " + std::string(key));
}

// Each branch fills `result`, and the single print at the end writes it. Failures return before
// that, so they leave nothing on the output stream.
bool ScriptDriver::Dump(const std::vector<std::string>& words, std::string_view line) {
  const std::string& what = words[1];
  // Ordered: the player record prints its members in save order.
  nlohmann::ordered_json result;
  if (what == "player" && words.size() == 2) {
    if (!hooks_.dumpPlayer) return Fail("dump player: there is no player record");
    result = hooks_.dumpPlayer();
  } else if (what == "windows" && words.size() == 2) {
    if (!hooks_.dumpWindows) return Fail("dump windows: there is no window manager");
    result = hooks_.dumpWindows();
  } else if (what == "prefs" && words.size() <= 3) {
    const engine::PreferenceStore& prefs = engine_.prefs();
    if (words.size() == 3) {
      const auto* value = prefs.Find(words[2]);
      // A key that is not stored prints a null value and still succeeds.
      result = {{"key", words[2]}, {"value", value ? PrefValue(*value) : nlohmann::ordered_json()}};
    } else {
      result = nlohmann::ordered_json::object();
      for (const std::string& key : prefs.AllKeys()) result[key] = PrefValue(*prefs.Find(key));
    }
  } else if ((what == "text" || what == "active") && words.size() >= 3) {
    const std::string path(After(line, 2));
    if (!IsWellFormedPath(path)) return Fail("dump " + what + ": \"" + path + "\" is not a path");
    engine::GameObject* target = Resolve(path);
    if (what == "active") {
      // A missing element reads as inactive here, so a script can check that something is gone;
      // `dump text` treats the same case as a failure.
      result = {{"path", path}, {"active", target && target->activeInHierarchy()}};
    } else {
      if (!target) return Fail("dump text: nothing at " + path);
      const auto* text = target->GetComponent<engine::Text>();
      if (!text) return Fail("dump text: " + path + " has no text");
      result = {{"path", path}, {"text", text->text()}};
    }
  } else {
    return Fail("dump: expected player, windows, prefs [KEY], text PATH or active PATH");
  }
  out_ << engine::DumpJsonLine(result) << std::endl;
  return true;
}

bool ScriptDriver::Shot(std::string_view file) {
  if (!engine_.renderer().IsAvailable()) return Fail("shot: no renderer to draw with");
  // Draws before saving, so the picture reflects what the preceding commands left.
  engine_.DrawNow();
  if (!engine_.renderer().SavePng(std::string(file))) return Fail("shot: could not write " + std::string(file));
  return true;
}
