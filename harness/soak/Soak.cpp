// Long-play soak: the whole game, headless and in virtual time, played by a
// bot for many spins. The bot spins, waits for tokens when it has none (by
// moving the wall clock a token interval on), leaves and returns now and then
// (focus and pause, which save), moves the clock across days and plays the
// nine chests, takes the keys of the key popup when a prize opens them and
// takes the plain way out of the prize popups. After every
// spin it checks the player's balances and the error log; at the end it
// compares the engine's and services' live counts (objects, tweens, timers,
// routines, subscriptions) at rest after the first thousand spins with the
// last thousand: a count that at rest stands higher at the end than it ever
// was in the first thousand is something piling up.
//
//   slots-soak --spins 20000            the size the test suite runs
//   slots-soak --spins 100000           a long run by hand
//
// Exit code 0 when every check held, 1 otherwise (each failure is printed).

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "MissingWindows.h"
#include "app/GameLaunch.h"
#include "app/ScriptDriver.h"
#include "core/EventBus.h"
#include "core/TimerManager.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/log/PlatformLog.h"
#include "engine/tween/TweenService.h"
#include "player/GameConst.h"
#include "player/GameData.h"
#include "player/PlayerDataManager.h"
// SlotController.h keeps handles to these; a handle needs its class complete.
#include "slot/LinesController.h"
#include "slot/SlotGroupBehavior.h"
#include "slot/WinController.h"
#include "slot/SlotController.h"
#include "ui/UIManager.h"
#include "windows/UI_Loading.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrameSeconds = 1.f / 60.f;
constexpr const char* kSpinButton = "UI_Menu/Bottom/SpinBtn";
// A spin that has not come to rest with every popup closed after this much
// game time is stuck.
constexpr int kMaxFramesPerSpin = 60 * 60;
constexpr int kMaxFailuresShown = 20;
// One token wait in this many sits through the interval frame by frame.
constexpr int kPatientWaitEvery = 250;

struct Options {
  long long spins = 20000;
  std::uint64_t seed = 7;
  std::string assets = SLOTS_DEFAULT_ASSETS;
  std::string dataDir;  // empty: a fresh temporary folder, removed afterwards
  long long window = 1000;
  int dayEvery = 250;    // spins between moves of the clock to the next day
  int leaveEvery = 100;  // spins between focus/pause round trips
  long long reportEvery = 0;  // spins between printed live counts (0: none)
};

// What may pile up; sampled when the game is idle after a spin.
struct LiveCounts {
  static constexpr std::array<const char*, 5> kNames = {"objects", "tweens", "timers", "routines", "subscriptions"};
  std::array<size_t, 5> values{};

  static LiveCounts Sample(engine::Engine& engine) {
    LiveCounts c;
    c.values = {engine::Object::LiveCount(), engine.tweens().ActiveCount(), TimerManager::Instance().Count(),
                engine.routines().Count(), EventBus::Instance().TotalSubscriberCount()};
    return c;
  }
  void KeepMax(const LiveCounts& other) {
    for (size_t i = 0; i < values.size(); ++i) values[i] = std::max(values[i], other.values[i]);
  }
  void KeepMin(const LiveCounts& other) {
    for (size_t i = 0; i < values.size(); ++i) values[i] = std::min(values[i], other.values[i]);
  }
  static LiveCounts Highest() {
    LiveCounts c;
    c.values.fill(std::numeric_limits<size_t>::max());
    return c;
  }
};

// The least and the most of each count over a stretch of spins. What one
// spin leaves behind by mistake stays for good, so it raises the least
// count; the most shows how busy the busiest spin was (a five-cash win show
// keeps more on screen than a plain spin).
struct LiveRange {
  LiveCounts least = LiveCounts::Highest();
  LiveCounts most;
  void Add(const LiveCounts& c) {
    least.KeepMin(c);
    most.KeepMax(c);
  }
};

class SoakBot {
 public:
  SoakBot(engine::Engine& engine, const Options& options)
      : engine_(engine), options_(options), random_(options.seed ^ 0x50a4u),
        driver_(engine, discarded_, driverErrors_, MakeGameScriptHooks()) {
    // Any error line fails, except the reports of windows the game does not
    // have yet, which are tallied and shown at the end.
    engine::PlatformLog::SetSink([this](const engine::LogLine& line) {
      if (line.severity != engine::LogSeverity::Error || missingWindows_.Count(line.text)) return;
      Failure("error line: " + line.text);
    });
  }
  ~SoakBot() { engine::PlatformLog::SetSink({}); }

  bool Run() {
    if (!Command("wait 3")) return false;  // the loading window (shortened) and the main screen
    // A fresh install greets the player with the spin guide; its tap area is the first spin.
    if (!Command("tap-if UI_Guide/ClickArea") || !WaitUntilIdle(-1)) return false;
    if (!IsIdle()) return Failure("the main screen is not ready after the loading wait"), false;
    const auto started = std::chrono::steady_clock::now();
    for (long long spin = 0; spin < options_.spins; ++spin) {
      if (!PlayOneSpin(spin)) break;
      CheckPlayer(spin);
      const LiveCounts now = LiveCounts::Sample(engine_);
      if (spin < Window()) first_.Add(now);
      if (spin >= options_.spins - Window()) last_.Add(now);
      block_.Add(now);
      if (options_.reportEvery > 0 && (spin + 1) % options_.reportEvery == 0) {
        PrintRange("spins " + std::to_string(spin + 2 - options_.reportEvery) + ".." + std::to_string(spin + 1),
                   block_);
        block_ = {};
      }
      if (failures_ > kMaxFailuresShown) break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    CompareCounts();
    Report(seconds);
    return failures_ == 0 && spinsDone_ == options_.spins;
  }

 private:
  long long Window() const { return std::min(options_.window, std::max(1LL, options_.spins / 2)); }

  GameData& Player() const { return *PlayerDataManager::Instance().Data(); }

  static constexpr int kFramesBetweenTaps = 10;
  static constexpr int kDiamondsForWheel = 11;
  static constexpr int kKeysForChests = 3;

  bool Command(const std::string& line) {
    driverErrors_.str({});
    if (driver_.RunLine(line)) return true;
    Failure("script command \"" + line + "\" failed: " + driverErrors_.str());
    return false;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.RunFrame(kFrameSeconds);
  }

  // The reels rest, no window stands above the main screen and none waits.
  // The spin that fills the gift-box gauge opens the gift box; the bot leaves
  // it by its continue button once the chests have shuffled. The rating
  // prompt is answered at once.
  static bool GiftBoxShowing() {
    UIView* giftBox = UIManager::Instance().GetWindow("UI_GiftBox");
    return giftBox && giftBox->gameObject().activeInHierarchy();
  }
  bool LeaveGiftBox() {
    // The eighth spin's rating prompt: answered "later" at once.
    if (UIView* rate = UIManager::Instance().GetWindow("UI_Rate"); rate && rate->gameObject().activeInHierarchy())
      return Command("close UI_Rate");
    if (!GiftBoxShowing()) return true;
    // While the popup animates its input mask covers it; the tap waits for the end.
    const engine::GameObject* mask = UIManager::Instance().GetWindow("UI_GiftBox")->gameObject().Find("Mask");
    if (mask && mask->activeInHierarchy()) return true;
    return Command("tap-if UI_GiftBox/Base/MainPanel/ContinueBtnA") &&
           Command("tap-if UI_GiftBox/Base/MainPanel/ContinueBtnB");
  }

  bool IsIdle() {
    if (!slot_) slot_ = engine_.scene().FindObjectOfType<SlotController>();
    if (!slot_ || slot_->IsSpinning()) return false;
    if (AdShowing()) return false;
    // A full diamond row or a third key is credited before its icons land,
    // and the wheel or the chests open when they do.
    if (Player().WheelDiamond >= kDiamondsForWheel || Player().Key >= kKeysForChests) return false;
    const UIManager& ui = UIManager::Instance();
    for (UILayer layer : kAllUILayers) {
      if (layer <= UILayer::DefaultLayer) continue;
      if (!ui.ActiveWindows(layer).empty()) return false;
      // A window playing its hide animation has left the layer's stack but still covers the screen.
      if (const engine::GameObject* parent = ui.GetLayerParent(layer))
        for (const auto& child : parent->Children())
          if (child->activeSelf()) return false;
    }
    return ui.QueuedWindows().empty();
  }

  // The nine chests a spin's third key opens: the bot opens a chest while it
  // holds a key, then leaves by "No, thanks" (or "Continue" once all nine are
  // open), one tap at a time, as a player would. False when they are not open.
  bool PlayNineBox(int frame) {
    UIView* window = UIManager::Instance().GetWindow("UI_DrawBox");
    if (!window || !window->gameObject().activeInHierarchy()) return false;
    if (frame % kFramesBetweenTaps != 0) return true;
    const engine::GameObject& root = window->gameObject();
    if (IsAnimating(root)) return true;  // the chests are still coming in
    const auto shown = [&root](const std::string& path) {
      const engine::GameObject* part = root.Find(path);
      return part && part->activeInHierarchy();
    };
    std::vector<std::string> choices = {"Main/ContinueBtn", "Main/NoThanksBtn"};
    if (Player().Key > 0)
      for (int i = 1; i <= 9; ++i) choices.push_back("Main/Boxes/Box" + std::to_string(i) + "/BoxBtn");
    for (const std::string& path : choices)
      if (shown(path)) {
        Command("tap UI_DrawBox/" + path);
        break;
      }
    return true;
  }

  // A popup's third child is its input mask, up while it comes in or leaves.
  static bool IsAnimating(const engine::GameObject& popup) {
    const engine::GameObject* mask = popup.Child(2);
    return mask && mask->activeSelf();
  }

  // The key popup a wheel prize opens: the bot takes the keys (with an ad
  // when the popup asks for one). False when it is not open.
  bool ClaimKeys(int frame) {
    UIView* window = UIManager::Instance().GetWindow("UI_GetKey");
    if (!window || !window->gameObject().activeInHierarchy()) return false;
    if (frame % kFramesBetweenTaps == 0 && !IsAnimating(window->gameObject())) Command("tap UI_GetKey/Base/MainBtn");
    return true;
  }

  // A shown ad's card (over every window) is watched to its end.
  bool AdShowing() const {
    for (const auto& root : engine_.scene().Roots())
      if (root->name() == "MaxAdOverlay" && root->activeInHierarchy()) return true;
    return false;
  }

  // The prize popups of the reward games and the five-cash popup: the bot
  // takes the plain way, as a player who watches no video does: it closes
  // them (once their close button is back) or takes a free claim. False when
  // none is open.
  bool SettlePrizePopups(int frame) {
    static const char* const kPrizePopups[] = {"UI_MultiplicityReward", "UI_GetCash", "UI_GetReward", "UI_FiveCash",
                                               "UI_AutoGet"};
    for (const char* name : kPrizePopups) {
      UIView* window = UIManager::Instance().GetWindow(name);
      if (!window || !window->gameObject().activeInHierarchy()) continue;
      const engine::GameObject& root = window->gameObject();
      if (frame % kFramesBetweenTaps != 0 || IsAnimating(root) || AdShowing()) return true;
      const std::string button = PlainWay(name, root);
      if (!button.empty()) Command(std::string("tap ") + name + "/" + button);
      return true;
    }
    return false;
  }

  // The button of a prize popup that pays without a video; empty while none is shown yet.
  static std::string PlainWay(const std::string& window, const engine::GameObject& root) {
    const auto shown = [&root](const char* path) {
      const engine::GameObject* part = root.Find(path);
      return part && part->activeInHierarchy();
    };
    const auto ifShown = [&shown](const char* path) { return shown(path) ? std::string(path) : std::string(); };
    if (window == "UI_AutoGet") return ifShown("Base/Other/Button");
    if (window == "UI_GetCash" || window == "UI_FiveCash") {
      if (!shown("Base/ClaimBtn/Ad")) return ifShown("Base/ClaimBtn");  // a free claim
      return ifShown(window == "UI_GetCash" ? "Base/NoThanksBtn" : "Base/CloseBtn");
    }
    return ifShown("Base/CloseBtn");
  }

  bool WaitUntilIdle(long long spin) {
    for (int frame = 0; frame < kMaxFramesPerSpin; ++frame) {
      engine_.RunFrame(kFrameSeconds);
      // A game's animation may hold the interface (the gift box's shuffle): wait it out.
      if (engine_.input().IsLocked()) continue;
      // A prize popup stands above the chests that opened it: it goes first.
      if (SettlePrizePopups(frame) || PlayNineBox(frame) || ClaimKeys(frame)) continue;
      if (IsIdle() && !GiftBoxShowing()) return true;
      if (!LeaveGiftBox()) return false;
    }
    std::string open;
    for (UILayer layer : kAllUILayers)
      for (const std::string& window : UIManager::Instance().ActiveWindows(layer)) open += " " + window;
    Failure("spin " + std::to_string(spin + 1) + " did not come to rest within a minute of game time (open:" + open +
            ")");
    return false;
  }

  bool PlayOneSpin(long long spin) {
    // Now and then the next day comes (the daily reset runs on the next frame).
    if (spin > 0 && spin % options_.dayEvery == 0) {
      const int loginDay = Player().LoginDay;
      if (!Command("clock +86400")) return false;
      Frames(2);
      ++days_;
      if (Player().LoginDay != loginDay + 1)
        Failure("the day changed but the login day went from " + std::to_string(loginDay) + " to " +
                std::to_string(Player().LoginDay));
    }
    // Now and then the player leaves and comes back; each leaving saves.
    if (spin > 0 && spin % options_.leaveEvery == 0) {
      for (const char* line : {"focus lost", "focus gained", "pause", "resume"})
        if (!Command(line)) return false;
      Frames(1);
      if (!IsIdle() && !WaitUntilIdle(spin)) return false;
    }
    // Out of tokens: wait for the next one. Mostly the wall clock jumps a
    // token interval (and a few seconds) and the token arrives on the next
    // frame; now and then the bot sits through the whole interval in game
    // time, as a player watching the countdown does.
    if (Player().Token <= 0) {
      ++tokenWaits_;
      if (tokenWaits_ % kPatientWaitEvery == 0) {
        if (!Command("wait " + std::to_string(GameConst::NextTokenNeedSeconds + 1))) return false;
      } else {
        const int extra = std::uniform_int_distribution<int>(0, 30)(random_);
        if (!Command("clock +" + std::to_string(GameConst::NextTokenNeedSeconds + extra))) return false;
        Frames(2);
      }
      if (Player().Token <= 0) return Failure("no token arrived after a token interval"), false;
    }

    // The gems of the last spin may have filled the gift box after the reels rested.
    if ((!IsIdle() || GiftBoxShowing()) && !WaitUntilIdle(spin)) return false;
    const int spinsBefore = Player().TotalSpinTimes;
    if (!Command(std::string("tap ") + kSpinButton)) return false;
    if (!WaitUntilIdle(spin)) return false;
    if (Player().TotalSpinTimes != spinsBefore + 1) {
      Failure("spin " + std::to_string(spin + 1) + ": the spin count went from " + std::to_string(spinsBefore) +
              " to " + std::to_string(Player().TotalSpinTimes));
      return false;
    }
    ++spinsDone_;
    return true;
  }

  void CheckPlayer(long long spin) {
    const GameData& p = Player();
    const std::string at = "after spin " + std::to_string(spin + 1) + ": ";
    const std::pair<const char*, int> balances[] = {{"Gold", p.Gold},         {"Cash", p.Cash},
                                                    {"Amazon", p.Amazon},     {"Gem", p.Gem},
                                                    {"WheelDiamond", p.WheelDiamond}, {"GiftBoxGem", p.GiftBoxGem},
                                                    {"GiveawaysToken", p.GiveawaysToken}};
    for (const auto& [name, value] : balances)
      if (value < 0) Failure(at + name + " is negative (" + std::to_string(value) + ")");
    for (size_t i = 0; i < p.FragmentNums.size(); ++i)
      if (p.FragmentNums[i] < 0) Failure(at + "fragment " + std::to_string(i) + " is negative");
    if (p.Key < 0 || p.Key > 3) Failure(at + "Key is " + std::to_string(p.Key) + ", outside 0..3");
    if (p.Token < 0 || p.Token > GameConst::InitToken)
      Failure(at + "Token is " + std::to_string(p.Token) + ", outside 0.." + std::to_string(GameConst::InitToken));
  }

  // Windows are built on first use and kept, and pools (the flying icons)
  // grow to the most a spin has needed so far: the floor rises a little
  // while rare wins first happen, then stays. What piles up rises without
  // end, and soon stands higher at rest than the busiest moment of the
  // first spins; that is what fails.
  void CompareCounts() {
    if (spinsDone_ < options_.spins) return;
    for (size_t i = 0; i < LiveCounts::kNames.size(); ++i)
      if (last_.least.values[i] > first_.most.values[i])
        Failure(std::string("live ") + LiveCounts::kNames[i] + " grew: at least " +
                std::to_string(last_.least.values[i]) + " after every one of the last " + std::to_string(Window()) +
                " spins, more than the " + std::to_string(first_.most.values[i]) + " of the busiest of the first");
  }

  static void PrintRange(const std::string& title, const LiveRange& range) {
    std::cout << "soak: " << title << ", live least..most:";
    for (size_t i = 0; i < LiveCounts::kNames.size(); ++i)
      std::cout << " " << LiveCounts::kNames[i] << " " << range.least.values[i] << ".." << range.most.values[i];
    std::cout << "\n";
  }

  void Report(double seconds) const {
    std::cout << "soak: " << spinsDone_ << " of " << options_.spins << " spins in " << seconds << " s ("
              << static_cast<long long>(spinsDone_ / std::max(seconds, 1e-9)) << " a second), " << days_
              << " day changes, " << tokenWaits_ << " token waits, final gold " << Player().Gold << ", cash "
              << Player().Cash << "\n";
    PrintRange("first " + std::to_string(Window()) + " spins", first_);
    PrintRange("last " + std::to_string(Window()) + " spins", last_);
    missingWindows_.Print(std::cout, "soak");
    std::cout << "soak: " << (failures_ == 0 ? "passed" : "FAILED") << " (" << failures_ << " failures)\n";
  }

  void Failure(const std::string& text) {
    if (++failures_ <= kMaxFailuresShown) std::cout << "soak: FAILURE " << text << std::endl;
  }

  engine::Engine& engine_;
  const Options& options_;
  std::mt19937_64 random_;
  std::ostringstream discarded_;
  std::ostringstream driverErrors_;
  ScriptDriver driver_;
  SlotController* slot_ = nullptr;
  harness::MissingWindowTally missingWindows_;
  LiveRange first_, last_, block_;
  long long spinsDone_ = 0;
  int days_ = 0;
  int tokenWaits_ = 0;
  int failures_ = 0;
};

fs::path FreshDataDir() {
  std::random_device rd;
  fs::path dir = fs::temp_directory_path() / ("slots-soak-" + std::to_string(rd()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App app{"Long-play soak of the headless game"};
  app.add_option("--spins", o.spins, "Spins to play")->capture_default_str()->check(CLI::PositiveNumber);
  app.add_option("--seed", o.seed, "Seed of the game and the bot")->capture_default_str();
  app.add_option("--assets", o.assets, "The built asset folder")->capture_default_str();
  app.add_option("--data-dir", o.dataDir, "Where the save lives (default: a fresh temporary folder)");
  app.add_option("--window", o.window, "Spins compared at the start and at the end")->capture_default_str();
  app.add_option("--day-every", o.dayEvery, "Spins between day changes")->capture_default_str()->check(
      CLI::PositiveNumber);
  app.add_option("--leave-every", o.leaveEvery, "Spins between focus and pause round trips")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--report-every", o.reportEvery, "Print the most live counts of every block of this many spins");
  CLI11_PARSE(app, argc, argv);

  const bool temporary = o.dataDir.empty();
  const fs::path dataDir = temporary ? FreshDataDir() : fs::path(o.dataDir);

  bool passed = false;
  {
    engine::EngineOptions options;
    options.assetsDir = o.assets;
    options.dataDir = dataDir;
    options.renderer = engine::RendererKind::Null;
    options.drawEveryFrame = false;
    options.seed = o.seed;
    options.virtualClockStart = engine::DateTime::FromParts(2026, 3, 14, 9, 30, 0);
    engine::Engine engine(options);
    UI_Loading::SetDevelopmentMaxTime(1);
    LaunchGame(engine);
    SoakBot bot(engine, o);
    passed = bot.Run();
  }
  if (temporary) {
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
  }
  return passed ? 0 : 1;
}
