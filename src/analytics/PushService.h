#pragma once
// Push notifications: the push SDK starts once per process, and only in
// pack B, with the configured app id; notification links never open inside
// the app. Called at start-up and again when the game moves to pack B.

#include <string>

#include "core/Singleton.h"

class PushService : public Singleton<PushService> {
 public:
  void Start(const std::string& appId);

 private:
  friend class Singleton<PushService>;
  PushService() = default;

  bool mStarted = false;
};
