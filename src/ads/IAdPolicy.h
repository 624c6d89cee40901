#pragma once
// The seam through which game features ask for ads: a rewarded request that
// either pays its reward callback or reports failure, and an interstitial
// opportunity that always lets the caller continue.
//
// Until the real ad policy is installed (Install), NoAdsPolicy answers every
// request the way the policy answers when no ad is loaded: a rewarded
// request shows the localized tip `ad_not_ready_tips` and runs its failure
// callback; an interstitial opportunity lets the caller go on at once.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "config/LanguageManager.h"
#include "core/AdPlacement.h"
#include "ui/TipsManager.h"

class IAdPolicy {
 public:
  virtual ~IAdPolicy() = default;

  // On success `rewardedCallback` runs once; when no ad can be shown the tip
  // `ad_not_ready_tips` is shown and `failThreeTimeCallback` runs (if set).
  virtual void ShowRewardedVideo(std::function<void()> rewardedCallback, const std::string& des, AdPlacement sys,
                                 std::function<void()> failThreeTimeCallback = {}, bool retry = false) = 0;
  // When no interstitial is started `ivCallback` runs at once; when one is
  // started it runs when the ad closes; when one is allowed but none is
  // loaded only `failCallback` runs.
  virtual void ShowInterstitial(std::function<void()> ivCallback, const std::string& des, AdPlacement sys,
                                std::function<void()> failCallback = {}, bool forA = false) = 0;

  // The policy every feature asks; NoAdsPolicy until another is installed.
  static IAdPolicy& Current() {
    auto& slot = Slot();
    if (!slot) slot = MakeDefault();
    return *slot;
  }
  // Replaces the policy (the ad room at its start; tests with a recorder).
  // Null puts the no-ads answer back.
  static void Install(std::unique_ptr<IAdPolicy> policy) { Slot() = std::move(policy); }

 private:
  static std::unique_ptr<IAdPolicy> MakeDefault();
  static std::unique_ptr<IAdPolicy>& Slot() {
    static auto* slot = new std::unique_ptr<IAdPolicy>();  // lives for the process, like every service
    return *slot;
  }
};

// The answer of the ad policy while no ad is loaded at all.
class NoAdsPolicy : public IAdPolicy {
 public:
  void ShowRewardedVideo(std::function<void()> /*rewardedCallback*/, const std::string& /*des*/,
                         AdPlacement /*sys*/, std::function<void()> failThreeTimeCallback,
                         bool /*retry*/) override {
    TipsManager::Instance().ShowTip(LanguageManager::Instance().GetText("ad_not_ready_tips"), 1.f);
    if (failThreeTimeCallback) failThreeTimeCallback();
  }
  // An allowed interstitial with nothing loaded ends in the failure step;
  // a caller that gave none goes on through its own callback, so nobody waits
  // for an ad that never comes.
  void ShowInterstitial(std::function<void()> ivCallback, const std::string& /*des*/, AdPlacement /*sys*/,
                        std::function<void()> failCallback, bool /*forA*/) override {
    if (failCallback)
      failCallback();
    else if (ivCallback)
      ivCallback();
  }
};

inline std::unique_ptr<IAdPolicy> IAdPolicy::MakeDefault() { return std::make_unique<NoAdsPolicy>(); }
