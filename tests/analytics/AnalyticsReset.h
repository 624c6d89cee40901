#pragma once
// The analytics room's services and the outside services' stand-ins back to
// the state of a fresh process (one list, so a new service is reset
// wherever the game's services are).

#include "analytics/AFEventManager.h"
#include "analytics/AppsFlyerManager.h"
#include "analytics/PushService.h"
#include "analytics/ReviewService.h"
#include "analytics/SocialLogin.h"
#include "analytics/StatisticsManager.h"
#include "sdk/ServiceScenario.h"

namespace analytics_testing {

inline void ResetAnalyticsRoom() {
  StatisticsManager::ResetForTests();
  AFEventManager::ResetForTests();
  AppsFlyerManager::ResetForTests();
  PushService::ResetForTests();
  SocialLogin::ResetForTests();
  ReviewService::ResetForTests();
  sdk::ResetServiceStandInsForTests();
}

}  // namespace analytics_testing
