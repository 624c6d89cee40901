#include "sdk/social/SocialSdk.h"

#include <memory>

#include "sdk/SdkDelay.h"

namespace sdk {
namespace {

std::unique_ptr<SocialSdk>& InstalledSocial() {
  // Never freed: the SDK lives as long as the process.
  static auto* slot = new std::unique_ptr<SocialSdk>();
  return *slot;
}

// Bumped by every reset, so an answer on its way to a forgotten SDK is dropped.
unsigned& SocialGeneration() {
  static unsigned generation = 0;
  return generation;
}

}  // namespace

SocialSdk& SocialSdk::Instance() {
  auto& slot = InstalledSocial();
  if (!slot) slot.reset(new SocialSdk());
  return *slot;
}

void SocialSdk::ResetForTests() {
  ++SocialGeneration();
  InstalledSocial().reset();
}

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
  mOnHideGame = std::move(onHideGame);
  const unsigned generation = SocialGeneration();
  RunAfterSeconds(AnswerDelay, [generation, onInitComplete = std::move(onInitComplete)] {
    if (generation != SocialGeneration()) return;
    SocialSdk& self = Instance();
    self.mInitialized = self.mInitSucceeds;
    if (onInitComplete) onInitComplete();
  });
}

void SocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                         std::function<void(const SocialLoginResult&)> onResult) {
  mLastPermissions = permissions;
  const unsigned generation = SocialGeneration();
  const bool succeeds = mInitialized && mLoginSucceeds;
  RunAfterSeconds(AnswerDelay, [generation, succeeds, onResult = std::move(onResult)] {
    if (generation != SocialGeneration() || !onResult) return;
    onResult(SocialLoginResult{succeeds, !succeeds});
  });
}

}  // namespace sdk
