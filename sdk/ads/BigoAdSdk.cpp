#include "sdk/ads/BigoAdSdk.h"

namespace sdk {

BigoAdSdk& BigoAdSdk::Instance() {
  static auto* sdk = new BigoAdSdk();  // lives for the process, like the real SDK
  return *sdk;
}

void BigoAdSdk::ResetForTests() { Instance() = BigoAdSdk(); }

void BigoAdSdk::Initialize(const BigoAdConfig& config, std::function<void()> onInitialized) {
  mConfig = config;
  mInitialized = !config.appId.empty();
  if (onInitialized) onInitialized();
}

}  // namespace sdk
