#pragma once
// Stand-in for the outside push-notification SDK: initialised with an app
// id, told whether launch URLs of a notification open inside the app. It
// records what it was told; no notification is ever delivered.
//
// Main thread only.

#include <string>

namespace sdk {

class PushSdk {
 public:
  static PushSdk& Instance();
  // TESTS ONLY: forgets what was recorded.
  static void ResetForTests();

  void Initialize(std::string appId);
  void SetLaunchUrlsInApp(bool inApp) { mLaunchUrlsInApp = inApp; }

  int initializeCount() const { return mInitializeCount; }
  const std::string& appId() const { return mAppId; }
  bool launchUrlsInApp() const { return mLaunchUrlsInApp; }

 private:
  PushSdk() = default;

  int mInitializeCount = 0;
  std::string mAppId;
  bool mLaunchUrlsInApp = true;  // the SDK's own default
};

}  // namespace sdk
