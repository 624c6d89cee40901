#pragma once
// Runs the game's executable on a script, the way QA drives it, and collects
// what the script dumped. A scenario that spans several sessions keeps one
// GameDir and runs the program on it again with a later clock.

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "support/CommandOutput.h"

namespace e2e {

namespace fs = std::filesystem;

struct ScriptRun {
  int exitCode = -1;
  std::vector<nlohmann::json> dumps;  // one per dump line, in order
  std::string errors;
};

// A private folder for one scenario: the save data and the script files.
class GameDir {
 public:
  GameDir() {
    static std::atomic<int> counter{0};
    root_ = fs::temp_directory_path() /
            ("slots-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
  }
  ~GameDir() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  GameDir(const GameDir&) = delete;
  GameDir& operator=(const GameDir&) = delete;

  const fs::path& root() const { return root_; }
  fs::path data() const { return root_ / "data"; }

 private:
  fs::path root_;
};

struct RunOptions {
  std::string now = "03/14/2026 09:30:00";
  int seed = 7;
  std::string deviceJson;  // empty: the default device
  std::string env;         // environment assignments put before the program
  std::string extraArgs;
};

inline fs::path SlotsProgram() { return fs::path(SLOTS_TEST_BINARY_DIR) / "apps" / "slots"; }

inline std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

inline ScriptRun RunScript(const GameDir& dir, const std::string& script, const RunOptions& options = {}) {
  std::ofstream(dir.root() / "script.txt") << script;
  std::string command = options.env + " " + Quoted(SlotsProgram()) + " --data-dir " + Quoted(dir.data()) +
                        " --seed " + std::to_string(options.seed) + " --now '" + options.now + "' --script " +
                        Quoted(dir.root() / "script.txt");
  if (!options.deviceJson.empty()) {
    std::ofstream(dir.root() / "device.json") << options.deviceJson;
    command += " --device " + Quoted(dir.root() / "device.json");
  }
  command += " " + options.extraArgs + " 2>" + Quoted(dir.root() / "err.txt");

  ScriptRun run;
  const CommandOutput out = RunCommand(command);
  run.exitCode = out.exitCode;
  std::istringstream lines(out.text);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] == '{') run.dumps.push_back(nlohmann::json::parse(line, nullptr, false));
  std::ifstream err(dir.root() / "err.txt");
  run.errors.assign(std::istreambuf_iterator<char>(err), {});
  return run;
}

// A single-session scenario on a fresh install.
inline ScriptRun RunScript(const std::string& script, const RunOptions& options = {}) {
  GameDir dir;
  return RunScript(dir, script, options);
}

inline std::vector<std::string> WindowsOn(const nlohmann::json& dump, const std::string& layer) {
  for (const auto& entry : dump.at("layers"))
    if (entry.at("layer") == layer) return entry.at("windows").get<std::vector<std::string>>();
  return {};
}

// The saved record as the preference dump shows it ("dump prefs X028Data").
inline nlohmann::json SavedRecord(const nlohmann::json& prefsDump) {
  if (!prefsDump.contains("value") || !prefsDump["value"].is_string()) return nullptr;
  return nlohmann::json::parse(prefsDump["value"].get<std::string>(), nullptr, false);
}

// Save-form date arithmetic ("MM/dd/yyyy HH:mm:ss"); the calendar is taken
// as UTC on both sides, so no time zone enters the sums.
inline long long SaveTimeSeconds(const std::string& text) {
  std::tm tm{};
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d", &tm.tm_mon, &tm.tm_mday, &tm.tm_year, &tm.tm_hour, &tm.tm_min,
                  &tm.tm_sec) != 6)
    return -1;
  tm.tm_mon -= 1;
  tm.tm_year -= 1900;
  return static_cast<long long>(timegm(&tm));
}

inline std::string SaveTimeText(long long seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &tm);
  return text;
}

// Arguments that start a fresh install in pack B: the back-end's product
// answer lists the running version, so the move is made before the loading
// window ends.
inline std::string PackBFromTheStart() {
  return "--scenario-set 'backend.packb_version=" + GameConfig::ApplicationVersion() + "'";
}

// The interval between two spin taps: long enough for the reels to stop and
// a big-win window to close by itself, so the next tap reaches the button.
inline constexpr int kSpinInterval = 13;

// Lines tapping the spin button `count` times, each followed by the interval
// and, when asked, a player dump.
inline std::string Spins(int count, bool dumpEach, bool firstOfInstall = false);

// The prize popups a spin or its reward game leaves over the main screen
// (the wheel's multiplier, a chest's cash or fragments, the five-cash popup):
// left at once, without their prize.
inline std::string LeaveRewardPopups() {
  return "close UI_MultiplicityReward\nclose UI_GetCash\nclose UI_GetReward\nclose UI_FiveCash\n";
}

// The gift box a full gem gauge opened, left at once; the spin's big win,
// which waited behind it, then has its interval.
inline std::string LeaveGiftBox() { return "close UI_GiftBox\nwait " + std::to_string(kSpinInterval) + "\n"; }

// The spins of an install that fill the gift-box gauge: the tenth spin's gems
// open the gift box.
inline constexpr int kGiftBoxSpin = 10;
// The spin whose diamonds fill the row and open the wheel, and the seconds it
// runs past the interval.
inline constexpr int kWheelSpin = 11;
inline constexpr int kWheelRun = 8;

// The eighth spin of an install asks for a rating (while the review service
// says the player has not rated); the player answers "later".
inline constexpr int kRatingSpin = 8;
// The rating prompt comes before the eighth spin's big win, which waits
// behind it: the prompt is left at once and the big win has its interval.
inline std::string LeaveRatingPrompt() { return "close UI_Rate\nwait " + std::to_string(kSpinInterval) + "\n"; }

inline std::string Spins(int count, bool dumpEach, bool firstOfInstall) {
  std::string lines;
  for (int i = 0; i < count; ++i) {
    lines += (i == 0 && firstOfInstall ? "tap UI_Guide/ClickArea" : "tap UI_Menu/Bottom/SpinBtn");
    lines += "\nwait " + std::to_string(kSpinInterval) + "\n";
    if (firstOfInstall && i + 1 == kRatingSpin) lines += LeaveRatingPrompt();
    if (firstOfInstall && i + 1 == kGiftBoxSpin) lines += LeaveGiftBox();
    // The eleventh spin's diamonds open the wheel, which spins by itself for
    // longer than the interval.
    if (firstOfInstall && i + 1 == kWheelSpin)
      lines += "wait " + std::to_string(kWheelRun) + "\n" + LeaveRewardPopups();
    if (dumpEach) lines += "dump player\n";
  }
  return lines;
}

// The seconds FirstSpins spends past the spin intervals up to and including
// the install's spin `spin`: the rating prompt's big win, the gift box's and
// the wheel's run.
inline int FirstSpinsExtraSeconds(int spin) {
  int extra = 0;
  if (spin >= kRatingSpin) extra += kSpinInterval;
  if (spin >= kGiftBoxSpin) extra += kSpinInterval;
  if (spin >= kWheelSpin) extra += kWheelRun;
  return extra;
}

// The first spins of an install: before its first spin the main screen shows
// the spin guide, whose tap area covers the spin button and spins; the tenth
// spin opens the gift box, which is left by its continue button.
inline std::string FirstSpins(int count, bool dumpEach) { return Spins(count, dumpEach, true); }

// In pack B the first spin's big win is followed by the cash-out guide on the
// cash balance: the player taps its area, which opens the new player's
// cash-out window, and closes that window again.
inline std::string PastTheCashOutGuide() {
  return "tap-if UI_Guide/ClickArea\nwait 1\n"
         "tap-if UI_NewPlayerActive/base/CloseBtn\nwait 1\n";
}

// The first spins of an install in pack B.
inline std::string FirstSpinsInPackB(int count, bool dumpEach) {
  if (count <= 0) return {};
  return FirstSpins(1, dumpEach) + PastTheCashOutGuide() + Spins(count - 1, dumpEach);
}

// A fresh install in pack B brought past both guides by its first spin, so
// the main screen's buttons can be tapped.
inline std::string PastTheGuidesInPackB() { return FirstSpinsInPackB(1, false); }

// The first spin of an install as a single tap (the guide's area).
inline constexpr const char* kFirstSpinTap = "tap UI_Guide/ClickArea\n";

// Spins for a session that is about the chests but not the wheel or the
// prize popups: after each spin those are left at once (no time passes),
// twice, since leaving one can uncover another.
inline std::string SpinsPastWheelAndPrizes(int count, bool dumpEach) {
  const std::string leave = LeaveRewardPopups() + "close UI_Wheel\n";
  std::string lines;
  for (int i = 0; i < count; ++i) lines += "close UI_Guide\n" + Spins(1, dumpEach) + leave + leave;
  return lines;
}

// The same for a session that is not about the reward games or the guides:
// a guide showing before a spin is put away, and after each spin the prize
// popups, the chests a third key opened, the key popup a wheel prize opened,
// the wheel eleven diamonds opened, the gift box a full gem gauge opened and
// the rating prompt are left at once (no time passes), twice, since leaving
// one can uncover another. `spinsBefore`: the install's spins before these.
inline std::string SpinsPastRewardGames(int count, bool dumpEach, int spinsBefore = 0) {
  const std::string leave = LeaveRewardPopups() +
                            "close UI_GetKey\nclose UI_DrawBox\nclose UI_Wheel\nclose UI_CashWheel\n"
                            "close UI_GiftBox\nclose UI_Rate\n";
  std::string lines;
  for (int i = 0; i < count; ++i) {
    const int spin = spinsBefore + i + 1;
    lines += "close UI_Guide\n" + Spins(1, dumpEach);
    // The rating prompt and the gift box stand in front of the popups queued behind them.
    if (spin == kRatingSpin) lines += LeaveRatingPrompt();
    if (spin == kGiftBoxSpin) lines += LeaveGiftBox();
    lines += leave + leave;
  }
  return lines;
}

}  // namespace e2e
