/*
 * Plays a conversion answer back to the game's listener after a delay and writes the events the
 * game sends to the event log. Init has to come before Start, which takes effect once and
 * schedules DeliverConversion; that picks the success or failure callback from the scenario
 * fields. SendEvent depends on neither: it writes and flushes one line per event and keeps a
 * bounded history in memory.
 */
#include "sdk/attribution/AttributionSdk.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/log/PlatformLog.h"
#include "sdk/SdkDelay.h"
#include "sdk/analytics/EventFile.h"

namespace sdk {
namespace {

std::unique_ptr<AttributionSdk>& InstalledAttribution() {
  // Never freed: the SDK lives as long as the process.
  static auto* slot = new std::unique_ptr<AttributionSdk>();
  return *slot;
}

// Bumped by every reset, so an answer still on its way to a forgotten SDK
// is dropped.
unsigned& Generation() {
  static unsigned generation = 0;
  return generation;
}

}  // namespace

AttributionSdk& AttributionSdk::Instance() {
  auto& slot = InstalledAttribution();
  if (!slot) slot.reset(new AttributionSdk());
  return *slot;
}

void AttributionSdk::ResetForTests() {
  // An answer scheduled at generation 0 finds 1 after this reset and gives up, even if a new
  // instance has been created by then.
  ++Generation();
  InstalledAttribution().reset();
}

void AttributionSdk::Init(std::string devKey, std::string appId, AttributionListener listener) {
  mDevKey = std::move(devKey);
  mAppId = std::move(appId);
  mListener = std::move(listener);
  mInitialised = true;
}

void AttributionSdk::Start() {
  // A Start before Init leaves mStarted unset, so Start still works once Init has run.
  if (!mInitialised || mStarted) return;
  mStarted = true;
  engine::PlatformLog::Write(engine::LogSeverity::Info, "attribution: started");
  const unsigned generation = Generation();
  // The delay is handed over here, but the status and failure text are read only on delivery, so
  // those two may still be set after Start.
  RunAfterSeconds(mDelay, [generation] {
    if (generation != Generation() || !InstalledAttribution()) return;
    Instance().DeliverConversion();
  });
}

void AttributionSdk::DeliverConversion() {
  if (!mFailure.empty()) {
    // Callbacks may be left unset, and calling an empty std::function would throw.
    if (mListener.onConversionFailure) mListener.onConversionFailure(mFailure);
    return;
  }
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  if (!mStatus.empty()) data["af_status"] = mStatus;
  data["is_first_launch"] = true;
  // "Organic" yields af_status and is_first_launch only; any other non-empty status adds
  // media_source, and an empty one leaves is_first_launch alone.
  if (!mStatus.empty() && mStatus != "Organic") data["media_source"] = "stand-in";
  if (mListener.onConversionData) mListener.onConversionData(data.dump());
}

void AttributionSdk::SendEvent(std::string_view name, const std::map<std::string, std::string>& values) {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["type"] = "attribution";
  line["event"] = name;
  line["values"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) line["values"][key] = value;
  line["time"] = EventFile::NowText();
  EventFile& file = EventFile::Instance();
  file.Append(line);
  file.Flush();
  mRecent.push_back({std::string(name), values});
  // Each call adds one event, so dropping one is enough to hold the limit: the 513th pushes out
  // the first.
  if (mRecent.size() > RecentCapacity) mRecent.pop_front();
}

}  // namespace sdk
