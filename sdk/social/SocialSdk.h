#pragma once
// Stand-in for the outside social-login SDK: initialisation with a
// completion handler, app activation, and login with read permissions.
// Answers arrive a moment later on the main thread (SdkDelay).
//
// Scenario: whether initialisation succeeds ("social.init ok|fail") and how
// a login ends ("social.login success|cancel").
//
// Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

struct SocialLoginResult {
  bool loggedIn = false;
  bool cancelled = false;
};

class SocialSdk {
 public:
  static constexpr float AnswerDelay = 0.3f;

  static SocialSdk& Instance();
  // TESTS ONLY: forgets the state and the scenario.
  static void ResetForTests();

  bool IsInitialized() const { return mInitialized; }
  // Calls onInitComplete once the SDK has tried to start (IsInitialized tells
  // whether it did). The hide handler is kept and never called on a desktop.
  void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame);
  void ActivateApp() { ++mActivations; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const SocialLoginResult&)> onResult);

  int activations() const { return mActivations; }
  const std::vector<std::string>& lastPermissions() const { return mLastPermissions; }

  // --- scenario controls ---
  void SetInitSucceeds(bool succeeds) { mInitSucceeds = succeeds; }
  void SetLoginSucceeds(bool succeeds) { mLoginSucceeds = succeeds; }

 private:
  SocialSdk() = default;

  bool mInitialized = false;
  bool mInitSucceeds = true;
  bool mLoginSucceeds = true;
  int mActivations = 0;
  std::vector<std::string> mLastPermissions;
  std::function<void(bool)> mOnHideGame;
};

}  // namespace sdk
