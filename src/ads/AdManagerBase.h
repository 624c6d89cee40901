#pragma once
// The ad manager the rest of the game sees: the ad unit ids, the two pending
// callbacks of the ad on screen, the operations of the mediation SDK, and
// the reports of every ad event to analytics and to the player's ad counters
// (shared by every manager, so a second mediation reports the same way).

#include <functional>
#include <string>

namespace sdk {
struct MaxAdInfo;
}

class AdManagerBase {
 public:
  static constexpr const char* kRewardedFormat = "RewardedVideo";
  static constexpr const char* kInterstitialFormat = "Interstitial";
  static constexpr const char* kBannerFormat = "Banner";

  virtual ~AdManagerBase() = default;

  virtual void Init() = 0;
  virtual void LoadRewardedAd() = 0;
  virtual void LoadInterstitialAd() = 0;
  virtual bool IsRewardedAdReady() = 0;
  virtual bool IsInterstitialAdReady() = 0;
  virtual void ShowRewardedAd(std::function<void()> callback, const std::string& placement) = 0;
  virtual void ShowInterstitialAd(std::function<void()> callback, const std::string& placement) = 0;
  virtual void CreateBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void OnBannerClicked(const std::string& network, double revenue, const std::string& placement);
  virtual void OnBannerRevenuePaid(const std::string& network, const std::string& placement, double revenue,
                                   const std::string& adUnitId);
  virtual void OnRewardedTriggered(const std::string& des);
  virtual void OnInterstitialTriggered(const std::string& des);

  std::string mRvId;
  std::string mIvId;
  std::string mBannerId;
  std::string mOpenId;  // stored, never used
  std::string mMrecId;  // stored, never used
  std::function<void()> mRvCallBack;
  std::function<void()> mIvCallBack;

 protected:
  // Runs the callback if set, and empties the field first, so that it runs at most once.
  static void InvokeAndClear(std::function<void()>& callback);

  // The reports of one impression's events.
  static void ReportImpression(const char* format, const sdk::MaxAdInfo& ad);
  static void ReportClick(const char* format, const sdk::MaxAdInfo& ad);
  static void ReportClose(const char* format, const sdk::MaxAdInfo& ad);
  // The paid impression: the toast, the player's counter and the revenue event.
  static void ReportRevenuePaid(const char* format, const sdk::MaxAdInfo& ad);
};
