/*
 * Forwards ad events to the analytics tracker under one of three format names, and for paid
 * rewarded videos and interstitials also updates the player's counters. The Report methods take
 * the SDK's ad record, while the banner methods take separate values and can be overridden.
 */
#include "ads/AdManagerBase.h"

#include <string_view>

#include "ads/AdTracker.h"
#include "config/LanguageManager.h"
#include "player/GameData.h"
#include "player/PlayerDataManager.h"
#include "sdk/ads/MaxSdk.h"

void AdManagerBase::OnBannerClicked(const std::string& network, double revenue, const std::string& placement) {
  IAdTracker::Current().TrackAdClick(kBannerFormat, network, revenue, placement);
}

void AdManagerBase::OnBannerRevenuePaid(const std::string& network, const std::string& placement, double revenue,
                                        const std::string& adUnitId) {
  // TrackAdRevenue takes placement before revenue, the reverse of TrackAdClick.
  IAdTracker::Current().TrackAdRevenue(kBannerFormat, network, placement, revenue, adUnitId);
}

void AdManagerBase::OnRewardedTriggered(const std::string& des) { IAdTracker::Current().TrackStartAd(true, des); }

void AdManagerBase::OnInterstitialTriggered(const std::string& des) { IAdTracker::Current().TrackStartAd(false, des); }

void AdManagerBase::InvokeAndClear(std::function<void()>& callback) {
  std::function<void()> taken = std::move(callback);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly. Doing this
  // before the call also preserves a new callback stored by the one that runs.
  callback = nullptr;
  if (taken) taken();
}

void AdManagerBase::ReportImpression(const char* format, const sdk::MaxAdInfo& ad) {
  IAdTracker::Current().TrackAdImpression(format, ad.NetworkName, ad.Revenue, ad.Placement);
}

void AdManagerBase::ReportClick(const char* format, const sdk::MaxAdInfo& ad) {
  IAdTracker::Current().TrackAdClick(format, ad.NetworkName, ad.Revenue, ad.Placement);
}

void AdManagerBase::ReportClose(const char* format, const sdk::MaxAdInfo& ad) {
  IAdTracker::Current().TrackAdClose(format, ad.NetworkName, ad.Revenue, ad.Placement);
}

void AdManagerBase::ReportRevenuePaid(const char* format, const sdk::MaxAdInfo& ad) {
  // Compares the text, not the pointer. Any other format counts as an interstitial, so banners
  // must not come through here.
  const bool rewarded = std::string_view(format) == kRewardedFormat;
  IAdTracker& tracker = IAdTracker::Current();
  tracker.ShowToast(LanguageManager::Instance().GetText(rewarded ? "android_toast_text_rv" : "android_toast_text_iv"));
  // Without player data only the counter is skipped; the revenue event is still sent.
  if (GameData* data = PlayerDataManager::Instance().Data()) ++(rewarded ? data->ShowRvTimes : data->ShowIvTimes);
  tracker.TrackAdRevenue(format, ad.NetworkName, ad.Placement, ad.Revenue, ad.AdUnitIdentifier);
}
