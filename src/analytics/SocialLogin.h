#pragma once
// The social login. Init (at start-up) starts the social SDK, or reports the
// app's activation when it already runs; Login asks for the read
// permissions "public_profile" and "email" and calls its callback when the
// player logged in. Before the SDK is initialised a login does nothing.

#include <functional>

#include "core/Singleton.h"

class SocialLogin : public Singleton<SocialLogin> {
 public:
  void Init();
  void Login(std::function<void()> onSuccess);

 private:
  friend class Singleton<SocialLogin>;
  SocialLogin() = default;

  std::function<void()> mOnSuccess;
};
