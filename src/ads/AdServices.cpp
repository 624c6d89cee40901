#include "ads/AdServices.h"

#include <memory>
#include <string>

#include "ads/ADIDUtil.h"
#include "ads/AdH5Manager.h"
#include "ads/AdPolicy.h"
#include "ads/AdService.h"
#include "ads/IAdH5Offer.h"
#include "ads/IAdPolicy.h"
#include "ads/UI_AdH5.h"
#include "ads/UI_WebView.h"
#include "ads/WebviewBtnUI.h"
#include "ads/WebviewManager.h"
#include "analytics/AndroidBridge.h"
#include "config/PackSwitch.h"
#include "core/LaterServices.h"
#include "engine/assets/ComponentRegistry.h"
#include "player/MySelector.h"
#include "ui/WindowRegistry.h"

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

// The H5 ad manager answers the policy's offers (none before the engine runs).
class AdH5Offer final : public IAdH5Offer {
 public:
  bool TryShowH5Ad(std::function<void()> callback, const std::string& placement, bool force) override {
    AdH5Manager* manager = AdH5Manager::Instance();
    return manager && manager->TryShowH5Ad(std::move(callback), placement, force);
  }
  void SetNextAdEcpm(double revenue) override {
    if (AdH5Manager* manager = AdH5Manager::Instance()) manager->SetNextAdEcpm(revenue);
  }
};

// Both pages set up again for the current pack and country.
void StartWebViews() {
  if (WebviewManager* entrance = WebviewManager::Instance()) entrance->Refresh();
  if (AdH5Manager* ad = AdH5Manager::Instance()) ad->Refresh();
}

}  // namespace

void RegisterAdComponents() { engine::ComponentRegistry::Register<WebviewBtnUI>("WebviewBtnUI"); }

void InstallAdServices() {
  // A slot or policy already set (a test's recorder) is kept.
  LaterServices& later = LaterServices::Instance();
  if (!later.createAdManager) later.createAdManager = [] { AdService::Instance().CreateAdManager(); };
  if (!later.isRvBack) later.isRvBack = [] { return AdService::IsRvBack; };
  if (!later.clearRvBack) later.clearRvBack = [] { AdService::IsRvBack = false; };
  if (!later.enableCustomAdAdapters) later.enableCustomAdAdapters = AndroidBridge::AllowCustomAdapters;
  if (dynamic_cast<NoAdsPolicy*>(&IAdPolicy::Current())) IAdPolicy::Install(std::make_unique<AdPolicyAdapter>());
  MySelector::SetMarkRvBack([] { AdService::IsRvBack = true; });
  if (!later.startWebViews) later.startWebViews = StartWebViews;
  // The attribution requests carry the advertising id the pages carry (never
  // the all-zero id of a phone that limits tracking); without one, the
  // install's own id.
  PackSwitch::SetAdvertisingIdSource([] {
    std::string id = ADIDUtil::GetAdid();
    return id.empty() ? PackSwitch::OwnInstallId() : id;
  });
  if (!IAdH5Offer::Current()) IAdH5Offer::Install(std::make_unique<AdH5Offer>());
  RegisterWindow<UI_AdH5>("UI_AdH5");
  RegisterWindow<UI_WebView>("UI_WebView");
  RegisterAdComponents();
}
