/*
 * Connects the function slots of LaterServices to the analytics, login, push and review services,
 * so that core code can call them without including them. InstallAnalyticsServices only stores
 * functions: each one looks up its service when called, so a slot called before the install has
 * nothing from here behind it. TrackNamedEvent serves the one slot that picks its event by text.
 */
#include "analytics/AnalyticsServices.h"

#include <optional>
#include <string>
#include <utility>

#include "analytics/AndroidBridge.h"
#include "analytics/AppsFlyerManager.h"
#include "analytics/PushService.h"
#include "analytics/ReviewService.h"
#include "analytics/SocialLogin.h"
#include "analytics/StatisticsManager.h"
#include "config/GameConfig.h"
#include "core/LaterServices.h"
#include "core/Log.h"

namespace {

// Fills a slot only while it is empty, so a function set earlier stays and a second install
// changes nothing.
template <class Slot, class F>
void Fill(Slot& slot, F&& fill) {
  if (!slot) slot = std::forward<F>(fill);
}

StatisticsManager& Sta() { return StatisticsManager::Instance(); }

// The events callers below this room name by their text.
void TrackNamedEvent(const std::string& event, const std::string& detail) {
  if (event == "fb_click") return Sta().TrackFbClick();
  if (event == "fb_ok") return Sta().TrackFbOk();
  if (event == "packb") return Sta().TrackPackB();
  if (event == "packc") return Sta().TrackPackC();
  // The details are compared as exact text, so callers must pass these very strings. An unknown
  // detail leaves this block and ends in the error below, like an unknown event.
  if (event == "energy") {
    if (detail == "看广告获得体力") return Sta().TrackEnergy(EnergySource::WatchAd);
    if (detail == "花金币买体力") return Sta().TrackEnergy(EnergySource::Gold);
    if (detail == "花Cash买体力") return Sta().TrackEnergy(EnergySource::Cash);
  }
  Log::Error("StatisticsManager: no event \"" + event + "\" with \"" + detail + "\"");
}

}  // namespace

void InstallAnalyticsServices() {
  LaterServices& later = LaterServices::Instance();
  // --- start sequence ---
  Fill(later.startAttribution, [] {
    // Instance() can be null here, unlike the services reached by reference; the start of
    // attribution is then skipped.
    if (AppsFlyerManager* appsFlyer = AppsFlyerManager::Instance()) appsFlyer->ScheduleAttributionStart();
  });
  Fill(later.initStatistics, [] { Sta().InitAnalytics(); });
  Fill(later.initSocialLogin, [] { SocialLogin::Instance().Init(); });
  // The app id is read when the slot is called, not at install, so it comes from the configuration
  // as it stands then. startPushService below takes the id from its caller instead.
  Fill(later.initPush, [] { PushService::Instance().Start(GameConfig::Instance().basic.oneSignalAppID); });
  Fill(later.reportStart, [] { Sta().TrackOpen(); });
  // --- touches, windows, events ---
  Fill(later.reportTouch, [] { Sta().CountTouch(); });
  // Two slots share one action: a reset of the idle touches and a mark of progress are the same to
  // the statistics.
  Fill(later.resetIdleTouch, [] { Sta().MarkProgress(); });
  Fill(later.markProgress, [] { Sta().MarkProgress(); });
  Fill(later.showPage, [](const std::string& name) { Sta().TrackShowPage(name); });
  Fill(later.closePage, [](const std::string& name) { Sta().TrackClosePage(name); });
  Fill(later.trackEvent, TrackNamedEvent);
  // --- saving ---
  Fill(later.statisticsLeave, [] { Sta().SaveAnalyticsState(); });
  // --- shortcuts ---
  Fill(later.hasReviewed, []() -> std::optional<bool> { return ReviewService::Instance().HasReview(); });
  // The callback is taken by value and moved on, so the login owns it after the caller has
  // returned.
  Fill(later.socialLogin, [](std::function<void()> onSuccess) { SocialLogin::Instance().Login(std::move(onSuccess)); });
  // --- the move to pack B ---
  Fill(later.reportPackB, [] { Sta().TrackPackB(); });
  Fill(later.reportPackC, [] { Sta().TrackPackC(); });
  Fill(later.startPushService, [](const std::string& appId) { PushService::Instance().Start(appId); });
  Fill(later.enableCustomAdAdapters, [] { AndroidBridge::AllowCustomAdapters(); });
  // --- the test panel ---
  Fill(later.attributionStatus, []() -> std::string {
    const AppsFlyerManager* appsFlyer = AppsFlyerManager::Instance();
    // An empty text stands for a manager that does not exist.
    return appsFlyer ? appsFlyer->CurResult() : std::string();
  });
}
