/*
 * Keeps the current ad tracker in one process-wide slot and supplies the default one, which
 * forwards each report with its values unchanged. Callers ask Current() for the tracker, and
 * Install() swaps it. The default tracker holds no state of its own, so replacing it loses
 * nothing.
 */
#include "ads/AdTracker.h"

#include "analytics/AndroidBridge.h"
#include "analytics/StatisticsManager.h"

namespace {

std::unique_ptr<IAdTracker>& TrackerSlot() {
  static auto* slot = new std::unique_ptr<IAdTracker>();  // lives for the process, like every service
  return *slot;
}

StatisticsManager& Statistics() { return StatisticsManager::Instance(); }

}  // namespace

IAdTracker& IAdTracker::Current() {
  // Filled on demand: after Install(nullptr) the slot is empty, and the next call here makes a new
  // default tracker.
  auto& slot = TrackerSlot();
  if (!slot) slot = std::make_unique<StatisticsAdTracker>();
  return *slot;
}

// The assignment destroys the previous tracker, so a reference kept from an earlier Current()
// dangles afterwards.
void IAdTracker::Install(std::unique_ptr<IAdTracker> tracker) { TrackerSlot() = std::move(tracker); }

void StatisticsAdTracker::TrackAdInventory(const std::string& format) { Statistics().TrackAdInventory(format); }
void StatisticsAdTracker::TrackAdImpression(const std::string& format, const std::string& network, double revenue,
                                            const std::string& placement) {
  Statistics().TrackAdImpression(format, network, revenue, placement);
}
void StatisticsAdTracker::TrackAdClick(const std::string& format, const std::string& network, double revenue,
                                       const std::string& placement) {
  Statistics().TrackAdClick(format, network, revenue, placement);
}
// Here placement comes before revenue, unlike in the impression, click and close reports. Network
// and placement are both strings, so swapping them would still compile.
void StatisticsAdTracker::TrackAdRevenue(const std::string& format, const std::string& network,
                                         const std::string& placement, double revenue, const std::string& adUnitId) {
  Statistics().TrackAdRevenue(format, network, placement, revenue, adUnitId);
}
void StatisticsAdTracker::TrackAdClose(const std::string& format, const std::string& network, double revenue,
                                       const std::string& placement) {
  Statistics().TrackAdClose(format, network, revenue, placement);
}
void StatisticsAdTracker::TrackAdResult(bool rewarded, const std::string& placement, bool shown) {
  Statistics().TrackAdResult(rewarded, placement, shown);
}
void StatisticsAdTracker::TrackStartAd(bool rewarded, const std::string& des) {
  Statistics().TrackStartAd(rewarded, des);
}
void StatisticsAdTracker::TrackIvRequest(const std::string& placement) { Statistics().TrackIvRequest(placement); }
// The one report that goes to the Android side instead of analytics.
void StatisticsAdTracker::ShowToast(const std::string& text) { AndroidBridge::ShowToast(text); }
