/*
 * Sets up the social SDK and runs logins through it; Init has to finish successfully before Login
 * has an effect.
 */
#include "analytics/SocialLogin.h"

#include "core/Log.h"
#include "sdk/social/SocialSdk.h"

void SocialLogin::Init() {
  sdk::SocialSdk& social = sdk::SocialSdk::Instance();
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  social.Init(
      [] {
        sdk::SocialSdk& sdk = sdk::SocialSdk::Instance();
        // Asked again because the callback also runs when the set-up failed.
        if (sdk.IsInitialized())
          sdk.ActivateApp();
        else
          Log::Info("Failed to Initialize the Facebook SDK");
      },
      [](bool) {});
}

void SocialLogin::Login(std::function<void()> onSuccess) {
  sdk::SocialSdk& social = sdk::SocialSdk::Instance();
  if (!social.IsInitialized()) return;
  // Held in the member, not in the lambda, so a newer Login replaces the callback of an unfinished
  // one.
  mOnSuccess = std::move(onSuccess);
  social.LogInWithReadPermissions({"public_profile", "email"}, [](const sdk::SocialLoginResult& result) {
    if (!result.loggedIn) {
      Log::Info("User cancelled login");
      return;
    }
    SocialLogin& login = SocialLogin::Instance();
    if (login.mOnSuccess) login.mOnSuccess();
  });
}
