#pragma once
// The process-wide face of the ad manager: creates it once at start (after
// analytics) and carries the two flags the rest of the game reads to know
// that a full-screen ad (or an H5 page) is, or just was, on screen.
//
//   RvShowing  an ad or H5 page is on screen: no interstitial starts
//   IsRvBack   the next return from the background follows an ad (or a
//              web page, or typing in a text field): no interstitial then
//
// Every operation without a manager does nothing (a readiness test answers false).

#include <functional>
#include <memory>
#include <string>

#include "ads/AdManagerBase.h"

class AdService {
 public:
  static inline bool RvShowing = false;
  static inline bool IsRvBack = false;

  static AdService& Instance();
  // TESTS ONLY: no manager, both flags false.
  static void ResetForTests();

  void CreateAdManager();
  AdManagerBase* Ad() const { return mAd.get(); }

  void ReportRewardedTrigger(const std::string& des);
  void ReportInterstitialTrigger(const std::string& des);
  void ShowRewarded(std::function<void()> callback, const std::string& placement);
  void ShowInterstitial(std::function<void()> callback, const std::string& placement);
  void CreateBanner();
  void ShowBanner();
  void HideBanner();

 private:
  AdService() = default;
  std::unique_ptr<AdManagerBase> mAd;
};
