#pragma once
// Every service of the game back to the state of a fresh process: what a
// test (or a benchmark) does before and after it starts the game in its own
// engine, so that one run leaves nothing behind for the next.

#include "ads/AdH5Manager.h"
#include "ads/AdPolicy.h"
#include "ads/AdService.h"
#include "ads/AdTracker.h"
#include "ads/IAdH5Offer.h"
#include "ads/IAdPolicy.h"
#include "ads/WebviewManager.h"
#include "analytics/AnalyticsReset.h"
#include "app/MainController.h"
#include "cashout/CashOutTaskData.h"
#include "cashout/CashOutTaskManager.h"
#include "config/LanguageManager.h"
#include "config/PackSwitch.h"
#include "core/EventBus.h"
#include "core/TimerManager.h"
#include "player/FlyIconManager.h"
#include "player/PlayerDataManager.h"
#include "player/UIAnimUtil.h"
#include "sdk/ServiceScenario.h"
#include "ui/AudioManager.h"
#include "ui/ParticleEffectsManager.h"
#include "ui/SpriteLoader.h"
#include "ui/TipsManager.h"
#include "sdk/ads/BigoAdSdk.h"
#include "sdk/ads/MaxSdk.h"
#include "ui/UIManager.h"
#include "windows/UI_Loading.h"

namespace game_testing {

inline void ResetGameServices() {
  UIManager::ResetForTests();
  PlayerDataManager::ResetForTests();
  CashOutTaskManager::ResetForTests();
  CashProgress::ResetForTests();
  TipsManager::ResetForTests();
  ParticleEffectsManager::ResetForTests();
  AudioManager::ResetForTests();
  FlyIconManager::ResetForTests();
  TimerManager::ResetForTests();
  PackSwitch::ResetForTests();
  LanguageManager::ResetForTests();
  LaterServices::ResetForTests();
  EventBus::ResetForTests();
  SpriteLoader::ResetForTests();
  IAdPolicy::Install(nullptr);
  AdService::ResetForTests();
  AdPolicy::ResetForTests();
  IAdTracker::Install(nullptr);
  IAdH5Offer::Install(nullptr);
  AdH5Manager::ResetForTests();
  WebviewManager::ResetForTests();
  sdk::MaxSdk::ResetForTests();
  sdk::BigoAdSdk::ResetForTests();
  UI_Loading::SetPackDecisionSource({});
  UIAnimUtil::SetTweenService(nullptr);
  // The analytics room and its outside services.
  analytics_testing::ResetAnalyticsRoom();
}

}  // namespace game_testing
