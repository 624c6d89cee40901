#pragma once
// A running engine with a new player, the shipped Statistics sheet and the
// analytics room's services fresh for each test; the events the SDK
// stand-ins received are read back from their recent lists.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analytics/AFEventManager.h"
#include "analytics/AnalyticsReset.h"
#include "analytics/AppsFlyerManager.h"
#include "analytics/PushService.h"
#include "analytics/ReviewService.h"
#include "analytics/SocialLogin.h"
#include "analytics/StatisticsManager.h"
#include "core/LaterServices.h"
#include "core/TimerManager.h"
#include "player/PlayerFixture.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/ServiceScenario.h"
#include "sdk/analytics/EventFile.h"
#include "sdk/android/AndroidRuntime.h"
#include "sdk/attribution/AttributionSdk.h"

namespace analytics_testing {

inline std::string ShippedSheet(const std::string& name) {
  std::ifstream in(std::string(SLOTS_TEST_SOURCE_DIR) + "/assets/sheets/" + name + ".tsv", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void ResetAnalyticsServices() {
  ResetAnalyticsRoom();
  TimerManager::ResetForTests();
  LaterServices::ResetForTests();
}

class AnalyticsTest : public player_testing::PlayerTest {
 protected:
  AnalyticsTest() {
    ResetAnalyticsServices();
    UseTables({{"UserGroup_UserGroup_Sheet", player_testing::UserGroupSheet({"A\tUS\t1\t2\tfalse"})},
               {"Statistics_Statistics_Sheet", ShippedSheet("Statistics_Statistics_Sheet")}});
    player = &NewPlayer();
    Af().LoadAfEvents();
  }
  ~AnalyticsTest() override { ResetAnalyticsServices(); }

  static StatisticsManager& Sta() { return StatisticsManager::Instance(); }
  static AFEventManager& Af() { return AFEventManager::Instance(); }

  // The analytics events sent so far, oldest first.
  static const std::deque<sdk::AnalyticsEvent>& Sent() { return sdk::AnalyticsSdk::Instance().Recent(); }
  static std::vector<std::string> SentNames() {
    std::vector<std::string> names;
    for (const sdk::AnalyticsEvent& event : Sent()) names.push_back(event.name);
    return names;
  }
  static const sdk::AnalyticsEvent& LastSent() { return Sent().back(); }

  // The attribution names waiting to be sent, in order.
  static std::vector<std::string> Queued() { return {Af().Queue().begin(), Af().Queue().end()}; }

  GameData* player = nullptr;
};

}  // namespace analytics_testing
