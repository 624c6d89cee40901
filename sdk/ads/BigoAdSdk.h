#pragma once
// The second ad network's own SDK, which the game starts directly (beside
// the mediation) when it has an app id for it. Its start reports through a
// listener; an empty app id leaves it uninitialised.
//
// Main thread only.

#include <functional>
#include <string>

namespace sdk {

struct BigoAdConfig {
  std::string appId;
  std::string channel;  // "gp"
  bool debugLog = false;
};

class BigoAdSdk {
 public:
  static constexpr const char* kVersion = "4.9.1";
  static constexpr const char* kVersionName = "4091";

  static BigoAdSdk& Instance();
  // TESTS ONLY: not started again.
  static void ResetForTests();

  // Starts the SDK and calls `onInitialized` when the start has finished
  // (also when it failed: IsInitialized then answers false).
  void Initialize(const BigoAdConfig& config, std::function<void()> onInitialized);
  bool IsInitialized() const { return mInitialized; }
  const BigoAdConfig& config() const { return mConfig; }
  std::string SDKVersion() const { return kVersion; }
  std::string SDKVersionName() const { return kVersionName; }

 private:
  BigoAdSdk() = default;
  BigoAdConfig mConfig;
  bool mInitialized = false;
};

}  // namespace sdk
