/*
 * Decides when the attribution SDK starts and passes its install status to PackSwitch. The
 * schedule call, its timer and the ad revenue call all lead to StartAttribution, where a
 * process-wide flag lets just the first one through. The SDK's answer comes back later through the
 * listener.
 */
#include "analytics/AppsFlyerManager.h"

#include <nlohmann/json.hpp>

#include "config/GameConfig.h"
#include "config/PackSwitch.h"
#include "core/Log.h"
#include "core/TimerManager.h"
#include "player/GameData.h"
#include "player/PlayerDataManager.h"
#include "sdk/attribution/AttributionSdk.h"

namespace {

// Kept outside the component, so a manager created anew in the same process does not initialise
// the SDK again.
bool& StartedThisProcess() {
  static bool started = false;
  return started;
}

// Without player data this is false, and the start is left to the timer.
bool RewardedAdShown() {
  const GameData* player = PlayerDataManager::Instance().Data();
  return player && player->ShowRvTimes > 0;
}

}  // namespace

void AppsFlyerManager::ResetForTests() {
  SceneSingleton<AppsFlyerManager>::ResetForTests();
  StartedThisProcess() = false;
}

void AppsFlyerManager::Awake() { sdk::AttributionSdk::Instance().SetDebug(false); }

void AppsFlyerManager::ScheduleAttributionStart() {
  if (RewardedAdShown()) {
    StartAttribution();
    return;
  }
  TimerManager::Instance().Start(this, START_DELAY, 1, [this] { StartAttribution(); }, START_DELAY);
}

void AppsFlyerManager::OnAdRevenueForAttribution() {
  // The timer goes in either case. If ShowRvTimes is still 0, as after a first interstitial, the
  // start waits for a later call.
  TimerManager::Instance().Remove(this);
  if (RewardedAdShown()) StartAttribution();
}

void AppsFlyerManager::StartAttribution() {
  if (StartedThisProcess()) return;
  // Set before Init, so a call that arrives during the set-up returns at once.
  StartedThisProcess() = true;
  // The answer may come after the component is gone; the weak handle then drops it.
  engine::Weak<AppsFlyerManager> self(this);
  sdk::AttributionListener listener;
  listener.onConversionData = [self](const std::string& json) {
    if (AppsFlyerManager* manager = self.Get()) manager->OnConversionData(json);
  };
  listener.onConversionFailure = [](const std::string& error) {
    Log::Info("AppsFlyer: conversion data failed: " + error);
  };
  listener.onAppOpenAttribution = [](const std::string&) { Log::Info("AppsFlyer: app open attribution"); };
  listener.onAppOpenAttributionFailure = [](const std::string& error) {
    Log::Info("AppsFlyer: app open attribution failed: " + error);
  };
  sdk::AttributionSdk& attribution = sdk::AttributionSdk::Instance();
  attribution.Init(GameConfig::Instance().appsflyer.DevKey, "", std::move(listener));
  attribution.Start();
}

void AppsFlyerManager::OnConversionData(const std::string& conversionJson) {
  // With exceptions switched off, broken text gives a discarded value, which the object test below
  // also catches.
  const nlohmann::json data = nlohmann::json::parse(conversionJson, nullptr, false);
  if (!data.is_object()) {
    Log::Error("AppsFlyer: the conversion data is not a JSON object");
    return;
  }
  const auto status = data.find("af_status");
  // Without a status the install is neither organic nor not: nothing is decided.
  if (status == data.end() || !status->is_string()) {
    Log::Error("AppsFlyer: the conversion data has no af_status");
    return;
  }
  mCurResult = status->get<std::string>();
  Log::Info("AppsFlyer: af_status " + mCurResult);
  PackSwitch::Instance().OnAttributionResult(mCurResult);
}
