#pragma once
// The game started with its real ad services over the mediation stand-in:
// the scenario is set before Launch, the configuration's `Max` section may be
// changed for one test (it is put back afterwards), and every ad report is
// read from the recorder.

#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdPolicy.h"
#include "ads/AdService.h"
#include "ads/AdTracker.h"
#include "app/MainControllerFixture.h"
#include "config/GameConfig.h"
#include "config/GameSetSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "player/GameData.h"
#include "player/TimeUtil.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/MaxSdk.h"

namespace ads_testing {

inline const std::string kRvId = "max-rewarded-unit-placeholder";
inline const std::string kIvId = "max-interstitial-unit-placeholder";

class AdTest : public mc_testing::GameTest {
 protected:
  AdTest() : savedMax_(GameConfig::Instance().max) {}
  ~AdTest() override { GameConfig::Instance().max = savedMax_; }

  sdk::MaxSdk& Sdk() { return sdk::MaxSdk::Instance(); }
  sdk::AdScenario& Scenario() { return Sdk().scenario(); }
  MaxConfig& Max() { return GameConfig::Instance().max; }
  AdManager& Manager() { return *dynamic_cast<AdManager*>(AdService::Instance().Ad()); }
  RecordingAdTracker& Tracker() { return dynamic_cast<RecordingAdTracker&>(IAdTracker::Current()); }

  // Started and past the loading window (the first ads have loaded by then).
  void Start() {
    Launch();
    Seconds(16);
  }
  // How many reports begin with `prefix`.
  int Reports(const std::string& prefix) {
    int n = 0;
    for (const std::string& line : Tracker().Lines()) n += line.rfind(prefix, 0) == 0;
    return n;
  }
  bool HasReport(const std::string& line) { return Reports(line) > 0; }
  std::string LastTip() {
    return TipsManager::Instance().TipTemplate()->gameObject().Find("Text")->GetComponent<engine::Text>()->text();
  }
  // The loads asked of one ad unit, in order, as game times.
  std::vector<double> LoadTimes(const std::string& adUnitId) {
    std::vector<double> times;
    for (const auto& load : Sdk().LoadRequests())
      if (load.adUnitId == adUnitId) times.push_back(load.at);
    return times;
  }

 private:
  MaxConfig savedMax_;
};

// Counts the runs of a callback.
struct Counter {
  int runs = 0;
  std::function<void()> Callback() {
    return [this] { ++runs; };
  }
};

}  // namespace ads_testing
