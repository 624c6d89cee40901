#include "ads/AdTracker.h"

#include <sstream>

#include "sdk/android/AndroidBridge.h"

namespace {

std::unique_ptr<IAdTracker>& TrackerSlot() {
  static auto* slot = new std::unique_ptr<IAdTracker>();  // lives for the process, like every service
  return *slot;
}

std::string Money(double revenue) {
  std::ostringstream text;
  text << revenue;
  return text.str();
}

std::string Join(std::initializer_list<std::string> parts) {
  std::string line;
  for (const std::string& part : parts) {
    if (!line.empty()) line += ',';
    line += part;
  }
  return line;
}

const char* YesNo(bool on) { return on ? "true" : "false"; }

}  // namespace

IAdTracker& IAdTracker::Current() {
  auto& slot = TrackerSlot();
  if (!slot) slot = std::make_unique<RecordingAdTracker>();
  return *slot;
}

void IAdTracker::Install(std::unique_ptr<IAdTracker> tracker) { TrackerSlot() = std::move(tracker); }

void RecordingAdTracker::Keep(std::string line) {
  mLines.push_back(std::move(line));
  if (mLines.size() > kKept) mLines.pop_front();
}

void RecordingAdTracker::TrackAdInventory(const std::string& format) { Keep("TrackAdInventory(" + format + ")"); }
void RecordingAdTracker::TrackAdImpression(const std::string& format, const std::string& network, double revenue,
                                           const std::string& placement) {
  Keep("TrackAdImpression(" + Join({format, network, Money(revenue), placement}) + ")");
}
void RecordingAdTracker::TrackAdClick(const std::string& format, const std::string& network, double revenue,
                                      const std::string& placement) {
  Keep("TrackAdClick(" + Join({format, network, Money(revenue), placement}) + ")");
}
void RecordingAdTracker::TrackAdRevenue(const std::string& format, const std::string& network,
                                        const std::string& placement, double revenue, const std::string& adUnitId) {
  Keep("TrackAdRevenue(" + Join({format, network, placement, Money(revenue), adUnitId}) + ")");
}
void RecordingAdTracker::TrackAdClose(const std::string& format, const std::string& network, double revenue,
                                      const std::string& placement) {
  Keep("TrackAdClose(" + Join({format, network, Money(revenue), placement}) + ")");
}
void RecordingAdTracker::TrackAdResult(bool rewarded, const std::string& placement, bool shown) {
  Keep("TrackAdResult(" + Join({YesNo(rewarded), placement, YesNo(shown)}) + ")");
}
void RecordingAdTracker::TrackStartAd(bool rewarded, const std::string& des) {
  Keep("TrackStartAd(" + Join({YesNo(rewarded), des}) + ")");
}
void RecordingAdTracker::TrackIvRequest(const std::string& placement) { Keep("TrackIvRequest(" + placement + ")"); }
void RecordingAdTracker::ShowToast(const std::string& text) {
  Keep("ShowToast(" + text + ")");
  sdk::AndroidBridge::Instance().ShowToast(text, 0);
}
