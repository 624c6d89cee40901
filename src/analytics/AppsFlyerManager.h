#pragma once
// Starts the attribution SDK and hands its install answer to the pack
// decision.
//
// The start waits until the player has watched a rewarded ad, or 60 seconds
// have passed: at start-up the SDK starts at once when rewarded ads were
// shown before, otherwise a 60-second timer starts it. Every ad revenue
// stops that timer and starts the SDK when a rewarded ad has been shown by
// then. The SDK is initialised and started once per process.
//
// The conversion data's "af_status" ("Organic" or another text) is kept as
// CurResult, logged, and passed to PackSwitch::OnAttributionResult.
// Data without a status decides nothing. Failures and app-open attributions
// are only logged.
//
// A component on its own object, kept across scenes. Main thread only.

#include <string>
#include <string_view>

#include "core/SceneSingleton.h"

class AppsFlyerManager : public SceneSingleton<AppsFlyerManager> {
 public:
  static constexpr float START_DELAY = 60.0f;

  std::string_view TypeName() const override { return "AppsFlyerManager"; }
  void Awake() override;

  // Start-up: start now after a rewarded ad, else in 60 seconds.
  void ScheduleAttributionStart();
  // Every ad revenue, before its event.
  void OnAdRevenueForAttribution();
  // Initialises and starts the SDK, once per process.
  void StartAttribution();

  // The last install status the SDK answered; empty before.
  const std::string& CurResult() const { return mCurResult; }

  // TESTS ONLY: a fresh process.
  static void ResetForTests();

 private:
  void OnConversionData(const std::string& conversionJson);

  std::string mCurResult;
};
