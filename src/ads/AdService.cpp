/*
 * Builds the service on first use and passes ad calls on to the manager it owns. While there is no
 * manager, a call is dropped together with its callback, so the caller gets no answer from here.
 */
#include "ads/AdService.h"

#include "ads/AdManager.h"

namespace {

std::unique_ptr<AdService>& ServiceSlot() {
  static auto* slot = new std::unique_ptr<AdService>();  // lives for the process, like every service
  return *slot;
}

}  // namespace

AdService& AdService::Instance() {
  auto& slot = ServiceSlot();
  if (!slot) slot.reset(new AdService());
  return *slot;
}

void AdService::ResetForTests() {
  // The flags are static and outlive the object, so dropping the service does not clear them.
  ServiceSlot().reset();
  RvShowing = false;
  IsRvBack = false;
}

void AdService::CreateAdManager() {
  if (mAd) return;  // one manager for the whole process
  mAd = std::make_unique<AdManager>();
}

void AdService::ReportRewardedTrigger(const std::string& des) {
  if (mAd) mAd->OnRewardedTriggered(des);
}

void AdService::ReportInterstitialTrigger(const std::string& des) {
  if (mAd) mAd->OnInterstitialTriggered(des);
}

void AdService::ShowRewarded(std::function<void()> callback, const std::string& placement) {
  if (!mAd) return;
  // Raised before the call, so code the manager runs at once already sees both flags.
  IsRvBack = true;
  RvShowing = true;
  mAd->ShowRewardedAd(std::move(callback), placement);
}

void AdService::ShowInterstitial(std::function<void()> callback, const std::string& placement) {
  if (!mAd) return;
  IsRvBack = true;
  RvShowing = true;
  mAd->ShowInterstitialAd(std::move(callback), placement);
}

void AdService::CreateBanner() {
  if (mAd) mAd->CreateBanner();
}
void AdService::ShowBanner() {
  if (mAd) mAd->ShowBanner();
}
void AdService::HideBanner() {
  if (mAd) mAd->HideBanner();
}
