#include "ads/AdServices.h"

#include <memory>

#include "ads/AdPolicy.h"
#include "ads/AdService.h"
#include "ads/IAdPolicy.h"
#include "analytics/AndroidBridge.h"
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
  // A slot or policy already set (a test's recorder) is kept.
  LaterServices& later = LaterServices::Instance();
  if (!later.createAdManager) later.createAdManager = [] { AdService::Instance().CreateAdManager(); };
  if (!later.isRvBack) later.isRvBack = [] { return AdService::IsRvBack; };
  if (!later.clearRvBack) later.clearRvBack = [] { AdService::IsRvBack = false; };
  if (!later.enableCustomAdAdapters) later.enableCustomAdAdapters = AndroidBridge::AllowCustomAdapters;
  if (dynamic_cast<NoAdsPolicy*>(&IAdPolicy::Current())) IAdPolicy::Install(std::make_unique<AdPolicyAdapter>());
  MySelector::SetMarkRvBack([] { AdService::IsRvBack = true; });
}
