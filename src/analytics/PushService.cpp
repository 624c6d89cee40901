/*
 * Starts the push SDK on the first call that finds pack B active; earlier calls leave mStarted
 * false.
 */
#include "analytics/PushService.h"

#include "config/PackSwitch.h"
#include "sdk/push/PushSdk.h"

void PushService::Start(const std::string& appId) {
  if (mStarted || !PackSwitch::Instance().IsPackB()) return;
  mStarted = true;
  sdk::PushSdk& push = sdk::PushSdk::Instance();
  push.Initialize(appId);
  push.SetLaunchUrlsInApp(false);
}
