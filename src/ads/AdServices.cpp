#include "ads/AdServices.h"

#include <memory>

#include "ads/AdPolicy.h"
#include "ads/AdService.h"
#include "ads/IAdPolicy.h"
#include "core/LaterServices.h"
#include "player/MySelector.h"

namespace {

// The seam every feature asks, answered by the ad policy.
class AdPolicyAdapter final : public IAdPolicy {
 public:
  void ShowRewardedVideo(std::function<void()> rewardedCallback, const std::string& des, AdPlacement sys,
                         std::function<void()> failThreeTimeCallback, bool retry) override {
    AdPolicy::ShowRewardedVideo(std::move(rewardedCallback), des, sys, std::move(failThreeTimeCallback), retry);
  }
  void ShowInterstitial(std::function<void()> ivCallback, const std::string& des, AdPlacement sys,
                        std::function<void()> failCallback, bool forA) override {
    AdPolicy::ShowInterstitial(std::move(ivCallback), des, sys, std::move(failCallback), forA);
  }
};

}  // namespace

void InstallAdServices() {
  LaterServices& later = LaterServices::Instance();
  later.createAdManager = [] { AdService::Instance().CreateAdManager(); };
  later.isRvBack = [] { return AdService::IsRvBack; };
  later.clearRvBack = [] { AdService::IsRvBack = false; };
  IAdPolicy::Install(std::make_unique<AdPolicyAdapter>());
  MySelector::SetMarkRvBack([] { AdService::IsRvBack = true; });
}
