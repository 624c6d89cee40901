#pragma once
// The game started with its real ad services over the mediation stand-in:
// the scenario is set before Launch, the configuration's `Max` section may be
// changed for one test (it is put back afterwards), and every ad report is
// read from the recorder.

#include <deque>
#include <memory>
#include <sstream>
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

// Keeps every report as a text line ("TrackAdClose(RewardedVideo,AppLovin,0.01,P)").
class RecordingAdTracker final : public IAdTracker {
 public:
  void TrackAdInventory(const std::string& format) override { Keep("TrackAdInventory", {format}); }
  void TrackAdImpression(const std::string& format, const std::string& network, double revenue,
                         const std::string& placement) override {
    Keep("TrackAdImpression", {format, network, Money(revenue), placement});
  }
  void TrackAdClick(const std::string& format, const std::string& network, double revenue,
                    const std::string& placement) override {
    Keep("TrackAdClick", {format, network, Money(revenue), placement});
  }
  void TrackAdRevenue(const std::string& format, const std::string& network, const std::string& placement,
                      double revenue, const std::string& adUnitId) override {
    Keep("TrackAdRevenue", {format, network, placement, Money(revenue), adUnitId});
  }
  void TrackAdClose(const std::string& format, const std::string& network, double revenue,
                    const std::string& placement) override {
    Keep("TrackAdClose", {format, network, Money(revenue), placement});
  }
  void TrackAdResult(bool rewarded, const std::string& placement, bool shown) override {
    Keep("TrackAdResult", {YesNo(rewarded), placement, YesNo(shown)});
  }
  void TrackStartAd(bool rewarded, const std::string& des) override { Keep("TrackStartAd", {YesNo(rewarded), des}); }
  void TrackIvRequest(const std::string& placement) override { Keep("TrackIvRequest", {placement}); }
  void ShowToast(const std::string& text) override { Keep("ShowToast", {text}); }
  void TrackShowH5(const std::string& type, int icon) override { Keep("TrackShowH5", {type, std::to_string(icon)}); }
  void TrackClickH5(const std::string& type, int icon) override {
    Keep("TrackClickH5", {type, std::to_string(icon)});
  }
  void TrackLeaveH5(const std::string& type, int icon) override {
    Keep("TrackLeaveH5", {type, std::to_string(icon)});
  }
  void TrackRvH5(const std::string& type, const std::string& pos, double revenue) override {
    Keep("TrackRvH5", {type, pos, Money(revenue)});
  }
  void TrackRvH5Close(const std::string& type, const std::string& pos, double revenue) override {
    Keep("TrackRvH5Close", {type, pos, Money(revenue)});
  }

  std::vector<std::string> lines;

 private:
  static std::string Money(double revenue) {
    std::ostringstream text;
    text << revenue;
    return text.str();
  }
  static std::string YesNo(bool on) { return on ? "true" : "false"; }
  void Keep(const std::string& name, const std::vector<std::string>& parts) {
    std::string line = name + "(";
    for (size_t i = 0; i < parts.size(); ++i) line += (i ? "," : "") + parts[i];
    lines.push_back(line + ")");
  }
};

class AdTest : public mc_testing::GameTest {
 protected:
  AdTest() : savedMax_(GameConfig::Instance().max) {
    auto tracker = std::make_unique<RecordingAdTracker>();
    tracker_ = tracker.get();
    IAdTracker::Install(std::move(tracker));
  }
  ~AdTest() override { GameConfig::Instance().max = savedMax_; }

  sdk::MaxSdk& Sdk() { return sdk::MaxSdk::Instance(); }
  sdk::AdScenario& Scenario() { return Sdk().scenario(); }
  MaxConfig& Max() { return GameConfig::Instance().max; }
  AdManager& Manager() { return *dynamic_cast<AdManager*>(AdService::Instance().Ad()); }
  RecordingAdTracker& Tracker() { return *tracker_; }

  // Started and past the loading window (the first ads have loaded by then),
  // the fresh game's spin guide put away so the main screen can be tapped.
  void Start() {
    Launch();
    Seconds(16);
    if (UIView* guide = UIManager::Instance().GetWindow("UI_Guide")) guide->CloseNow();
  }
  // How many reports begin with `prefix`.
  int Reports(const std::string& prefix) {
    int n = 0;
    for (const std::string& line : Tracker().lines) n += line.rfind(prefix, 0) == 0;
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
  RecordingAdTracker* tracker_ = nullptr;
};

// Counts the runs of a callback.
struct Counter {
  int runs = 0;
  std::function<void()> Callback() {
    return [this] { ++runs; };
  }
};

}  // namespace ads_testing
