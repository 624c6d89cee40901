#pragma once
// The ad manager on the mediation SDK: start-up, loads with exponential
// retry, shows, the reward callback, and the choice between two rewarded ad
// units by a daily limit on rewarded impressions served by Facebook.
//
// The unit ids and the SDK key come from the configuration's `Max` section.
// A missing id or an SDK key of the wrong form is logged at the start; the
// SDK then refuses the loads (or does not start), so no ad shows and nothing
// is paid.
//
// Preference keys: "today_fb_rv_times" (TodayFbTimes) and "last_get_time"
// (the "yyyyMMdd" day the count belongs to).

#include <memory>
#include <string>

#include "ads/AdManagerBase.h"

namespace sdk {
struct MaxSdkConfiguration;
struct MaxErrorInfo;
}  // namespace sdk

class AdManager : public AdManagerBase {
 public:
  static constexpr const char* TODAY_FB_RV_TIMES_KEY = "today_fb_rv_times";
  static constexpr const char* LAST_GET_TIME_KEY = "last_get_time";
  static constexpr int kMaxRetryExponent = 6;

  // Starts itself (Init).
  AdManager();
  ~AdManager() override;

  void Init() override;
  void LoadRewardedAd() override;
  void LoadInterstitialAd() override;
  bool IsRewardedAdReady() override;
  bool IsInterstitialAdReady() override;
  void ShowRewardedAd(std::function<void()> callback, const std::string& placement) override;
  void ShowInterstitialAd(std::function<void()> callback, const std::string& placement) override;
  void CreateBanner() override;
  void ShowBanner() override;
  void HideBanner() override;

  // The rewarded unit of every load, readiness test and show: the second one
  // once today's Facebook impressions reach the limit for the player's country.
  std::string GetRewardedAdUnitId() const;
  // Rewarded impressions served by Facebook today (a new day starts at 0).
  static int TodayFbTimes();
  static void SetTodayFbTimes(int times);

  // Seconds before the next load after the n-th failure in a row: 2^min(6, n).
  static int RetryDelaySeconds(int failures);

  std::string mRvId2;
  int mRetryAttemptI = 0;
  int mRetryAttemptR = 0;

 private:
  void OnSdkInitialized(const sdk::MaxSdkConfiguration& configuration);
  void SubscribeInterstitialEvents();
  void SubscribeRewardedEvents();
  void SubscribeBannerEvents();
  void DelayLoadRewardedAdAsync(int seconds);
  void DelayLoadInterstitialAdAsync(int seconds);
  void StartSecondNetwork(const std::string& appId);
  void ReportMissingIds() const;

  // Between a show and its hidden event: a reward or hidden event outside
  // one is not this manager's ad and is ignored.
  bool mRvOnScreen = false;
  bool mIvOnScreen = false;
  // Read by the retry waits: they do nothing once this manager is gone.
  std::shared_ptr<AdManager*> mSelf;
};
