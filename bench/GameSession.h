#pragma once
// The game as its program starts it, inside a benchmark: the built assets, a
// fresh save folder, a virtual clock that moves with the frames, the
// interface root with the application controller and every window the game
// registers. Frames are 1/60 s of game time each and run as fast as the
// machine allows.
//
// The player is a bot without a script (SpinBot): between two frames it does
// what a player hurrying through spins would do, as soon as the game lets it.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameLaunch.h"
#include "app/GameServices.h"
#include "app/MainController.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/PlatformLog.h"
#include "engine/render/Renderer.h"
#include "engine/time/DateTime.h"
#include "player/GameData.h"
#include "player/PlayerDataManager.h"
#include "slot/LinesController.h"  // the slot headers read these inline
#include "slot/WinController.h"
#include "slot/SlotController.h"
#include "slot/SlotGroupBehavior.h"
#include "ui/UIManager.h"
#include "windows/UI_Menu.h"

namespace bench {

constexpr float kFrameSeconds = 1.f / 60;

class GameSession {
 public:
  // renderer: Null for a headless run without drawing; Offscreen or Window
  // to draw (through DrawNow, so a frame is drawn only when asked).
  explicit GameSession(const char* name, engine::RendererKind renderer = engine::RendererKind::Null)
      : dataDir_(FreshDir(name)), engine_(Options(dataDir_, renderer)) {
    game_testing::ResetGameServices();
    LaunchGame(engine_);
  }
  ~GameSession() {
    engine_.scene().Clear();
    game_testing::ResetGameServices();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  engine::Engine& engine() { return engine_; }
  void Frame() { engine_.RunFrame(kFrameSeconds); }

  // Runs the start (the loading window's 15 s of game time) until the main
  // screen is open with its machine; false when it never opens.
  bool ReachMainScreen() {
    for (int frame = 0; frame < 60 * 30; ++frame) {
      Frame();
      if (FindMenu() && FindMenu()->Slot() && !UIManager::Instance().IsLayerShowing(UILayer::PopupLayer)) {
        menu_ = FindMenu();
        slot_ = menu_.Get()->Slot();
        reels_ = slot_.Get()->Reels();
        return true;
      }
    }
    return false;
  }

  // The main screen and its machine, found once it opened (null before, or once gone).
  UI_Menu* Menu() const {
    UI_Menu* menu = menu_.Get();
    return menu && menu->gameObject().activeInHierarchy() ? menu : nullptr;
  }
  SlotController* Slot() const { return Menu() ? slot_.Get() : nullptr; }
  GameData* Player() const { return PlayerDataManager::Instance().Data(); }

  bool AnyReelTurning() const {
    for (const SlotGroupBehavior* reel : reels_)
      if (reel->IsSpinning()) return true;
    return false;
  }
  bool SpinRunning() const {
    const SlotController* slot = Slot();
    return slot && slot->IsSpinning();
  }

 private:
  static std::filesystem::path FreshDir(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
  }
  static engine::EngineOptions Options(const std::filesystem::path& dir, engine::RendererKind renderer) {
    engine::EngineOptions options;
    options.dataDir = dir;
    options.seed = 7;
    options.virtualClockStart = engine::DateTime::FromParts(2026, 3, 14, 9, 30, 0);
    options.renderer = renderer;
    options.drawEveryFrame = false;
    return options;
  }

  static UI_Menu* FindMenu() {
    auto* menu = dynamic_cast<UI_Menu*>(UIManager::Instance().GetWindow("UI_Menu"));
    return menu && menu->gameObject().activeInHierarchy() ? menu : nullptr;
  }

  std::filesystem::path dataDir_;
  engine::Engine engine_;
  engine::Weak<UI_Menu> menu_;
  engine::Weak<SlotController> slot_;
  std::vector<SlotGroupBehavior*> reels_;
};

// A player who spins as fast as the game allows: taps the spin button as
// soon as it takes a tap, and taps the big-win announcement away as soon as
// it can be tapped. A reward game or any other window a spin opens above the
// main screen is closed at once (as the script word `close` does): the
// session measures spins, not the games between them. When the tokens run
// out the player gets a full stack (what the token window would give after
// its ad), so the session measures spins, not the two minutes a token takes
// to grow back.
class SpinBot {
 public:
  explicit SpinBot(GameSession& game) : game_(game) {}

  // One turn between frames; true when it started a spin.
  bool Act() {
    engine::Input& input = game_.engine().input();
    if (input.IsLocked() || game_.SpinRunning()) return false;
    UIManager& windows = UIManager::Instance();
    if (windows.IsLayerShowing(UILayer::MaskLayer)) {
      // The guide covers the screen but the button it points at: its tap
      // area presses that button (on a fresh install, the first spin).
      TapAway("UI_Guide", "ClickArea");
      return game_.SpinRunning();
    }
    if (windows.IsLayerShowing(UILayer::PopupLayer) || windows.IsLayerShowing(UILayer::MainLayer)) {
      TapAway("UI_BigWin", "Image");
      CloseOthers();
      return false;
    }
    UI_Menu* menu = game_.Menu();
    GameData* player = game_.Player();
    if (!menu || !player) return false;
    if (player->Token < 1) PlayerDataManager::Instance().AddReward(RewardType::Token, kFullTokens, true);
    if (!spinButton_) spinButton_ = menu->gameObject().Find("Bottom/SpinBtn");
    engine::GameObject* spin = spinButton_.Get();
    return spin && input.Click(*spin) && game_.SpinRunning();
  }

 private:
  static constexpr int kFullTokens = 30;

  // Every window open on the popup and main layers but the big win, at once.
  static void CloseOthers() {
    UIManager& windows = UIManager::Instance();
    for (UILayer layer : {UILayer::MainLayer, UILayer::PopupLayer}) {
      for (const std::string& name : windows.ActiveWindows(layer))
        if (UIView* window = windows.GetWindow(name); window && name != "UI_BigWin") window->CloseNow();
    }
  }

  void TapAway(const char* windowClass, const char* button) {
    UIView* window = UIManager::Instance().GetWindow(windowClass);
    if (!window || !window->gameObject().activeInHierarchy()) return;
    if (engine::GameObject* target = window->gameObject().Find(button)) game_.engine().input().Click(*target);
  }

  GameSession& game_;
  engine::Weak<engine::GameObject> spinButton_;
};

}  // namespace bench
