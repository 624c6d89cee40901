#pragma once
// Where the ad room reports: the analytics events of every ad request and
// impression, and the Android toast shown when an impression pays. By
// default StatisticsAdTracker sends them to analytics and the Android side;
// a test installs a recorder in its place.

#include <memory>
#include <string>

class IAdTracker {
 public:
  virtual ~IAdTracker() = default;

  // format: "RewardedVideo", "Interstitial" or "Banner"; revenue in US dollars.
  virtual void TrackAdInventory(const std::string& format) = 0;
  virtual void TrackAdImpression(const std::string& format, const std::string& network, double revenue,
                                 const std::string& placement) = 0;
  virtual void TrackAdClick(const std::string& format, const std::string& network, double revenue,
                            const std::string& placement) = 0;
  virtual void TrackAdRevenue(const std::string& format, const std::string& network, const std::string& placement,
                              double revenue, const std::string& adUnitId) = 0;
  virtual void TrackAdClose(const std::string& format, const std::string& network, double revenue,
                            const std::string& placement) = 0;
  // `ad` / `noads` (rewarded) and the interstitial's result.
  virtual void TrackAdResult(bool rewarded, const std::string& placement, bool shown) = 0;
  // `start_ad` with the request's description.
  virtual void TrackStartAd(bool rewarded, const std::string& des) = 0;
  virtual void TrackIvRequest(const std::string& placement) = 0;
  // The Android toast of a paid impression.
  virtual void ShowToast(const std::string& text) = 0;

  static IAdTracker& Current();
  // Null puts the analytics tracker back.
  static void Install(std::unique_ptr<IAdTracker> tracker);
};

// The reports as analytics events (StatisticsManager) and Android toasts.
class StatisticsAdTracker final : public IAdTracker {
 public:
  void TrackAdInventory(const std::string& format) override;
  void TrackAdImpression(const std::string& format, const std::string& network, double revenue,
                         const std::string& placement) override;
  void TrackAdClick(const std::string& format, const std::string& network, double revenue,
                    const std::string& placement) override;
  void TrackAdRevenue(const std::string& format, const std::string& network, const std::string& placement,
                      double revenue, const std::string& adUnitId) override;
  void TrackAdClose(const std::string& format, const std::string& network, double revenue,
                    const std::string& placement) override;
  void TrackAdResult(bool rewarded, const std::string& placement, bool shown) override;
  void TrackStartAd(bool rewarded, const std::string& des) override;
  void TrackIvRequest(const std::string& placement) override;
  void ShowToast(const std::string& text) override;
};
