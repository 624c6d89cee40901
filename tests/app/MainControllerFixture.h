#pragma once
// The game started the way the program starts it: the built assets, a fresh
// save folder, a virtual clock, the interface root with the application
// controller, every service fresh for each test.

#include <gtest/gtest.h>

#include "ads/IAdPolicy.h"
#include "app/GameServices.h"
#include "app/GameLaunch.h"
#include "app/MainController.h"
#include "config/LanguageManager.h"
#include "config/PackSwitch.h"
#include "core/EventBus.h"
#include "core/TimerManager.h"
#include "engine/EngineFixture.h"
#include "engine/time/Clock.h"
#include "player/FlyIconManager.h"
#include "player/PlayerDataManager.h"
#include "player/UIAnimUtil.h"
#include "ui/AudioManager.h"
#include "ui/ParticleEffectsManager.h"
#include "ui/SpriteLoader.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"
#include "windows/UI_Loading.h"

namespace mc_testing {

// Every interstitial and rewarded request, with its placement text.
struct RecordingAdPolicy : IAdPolicy {
  std::vector<std::string>* requests;
  explicit RecordingAdPolicy(std::vector<std::string>* log) : requests(log) {}
  void ShowRewardedVideo(std::function<void()>, const std::string& des, AdPlacement sys, std::function<void()>,
                         bool) override {
    requests->push_back("rv:" + des + "," + std::string(EnumName(sys)));
  }
  void ShowInterstitial(std::function<void()> ivCallback, const std::string& des, AdPlacement sys,
                        std::function<void()>, bool) override {
    requests->push_back("iv:" + des + "," + std::string(EnumName(sys)));
    if (ivCallback) ivCallback();
  }
};

inline void ResetServices() { game_testing::ResetGameServices(); }

class GameTest : public engine::testing::EngineTest {
 protected:
  GameTest() { ResetServices(); }
  ~GameTest() override { ResetServices(); }

  // The root with the controller; the start runs at the first frame.
  MainController& Launch() {
    engine::GameObject& root = LaunchGame(engine_);
    controller_ = root.GetComponent<MainController>();
    Frames(1);
    return *controller_;
  }
  engine::VirtualClock& clock() { return *engine_.virtualClock(); }
  GameData& data() { return *MainController::UserData(); }
  static bool IsOpen(const std::string& windowClass) {
    UIView* window = UIManager::Instance().GetWindow(windowClass);
    return window && window->gameObject().activeInHierarchy();
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

  MainController* controller_ = nullptr;
};

}  // namespace mc_testing
