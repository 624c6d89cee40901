#include "sdk/analytics/AnalyticsSdk.h"

#include <cstdio>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "sdk/analytics/EventFile.h"

namespace sdk {
namespace {

std::unique_ptr<AnalyticsSdk>& InstalledAnalytics() {
  // Never freed: the SDK lives as long as the process.
  static auto* slot = new std::unique_ptr<AnalyticsSdk>();
  return *slot;
}

std::string NowText() {
  if (!engine::Engine::HasCurrent()) return {};
  return engine::Engine::Current().clock().Now().Format("yyyy-MM-dd HH:mm:ss.fff");
}

engine::PreferenceStore* Prefs() {
  return engine::Engine::HasCurrent() ? &engine::Engine::Current().prefs() : nullptr;
}

std::string NewDistinctId() {
  std::uint64_t high = 0, low = 0;
  if (engine::Engine::HasCurrent()) {
    high = engine::Engine::Current().random().NextU64();
    low = engine::Engine::Current().random().NextU64();
  }
  char text[40];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(high),
                static_cast<unsigned long long>(low));
  return text;
}

}  // namespace

AnalyticsSdk& AnalyticsSdk::Instance() {
  auto& slot = InstalledAnalytics();
  if (!slot) slot.reset(new AnalyticsSdk());
  return *slot;
}

void AnalyticsSdk::ResetForTests() { InstalledAnalytics().reset(); }

void AnalyticsSdk::CreateInstance(std::string appId, std::string serverUrl) {
  mAppId = std::move(appId);
  mServerUrl = std::move(serverUrl);
  mHasInstance = true;
}

void AnalyticsSdk::SetSuperProperties(const AnalyticsProperties& properties) {
  if (!properties.is_object()) return;
  for (const auto& [key, value] : properties.items()) mSuperProperties[key] = value;
}

void AnalyticsSdk::SetUserProperties(const AnalyticsProperties& properties) {
  if (!properties.is_object()) return;
  Write("user_set", {}, properties);
}

void AnalyticsSdk::EnableAutoTrack(unsigned autoTrack) {
  const unsigned added = autoTrack & ~mAutoTrack;
  mAutoTrack |= autoTrack;
  if (added & AppInstall) TrackFirst("app_install", AnalyticsProperties::object());
  if (added & AppStart) Track("app_start", AnalyticsProperties::object());
}

void AnalyticsSdk::Track(std::string_view name, const AnalyticsProperties& properties) {
  // The super properties the event does not set itself, then the event's own in their order.
  AnalyticsProperties all = AnalyticsProperties::object();
  const bool hasOwn = properties.is_object();
  for (const auto& [key, value] : mSuperProperties.items())
    if (!hasOwn || !properties.contains(key)) all[key] = value;
  if (hasOwn)
    for (const auto& [key, value] : properties.items()) all[key] = value;
  Write("track", name, all);
  mRecent.push_back({std::string(name), std::move(all)});
  if (mRecent.size() > RecentCapacity) mRecent.pop_front();
}

void AnalyticsSdk::TrackFirst(std::string_view name, const AnalyticsProperties& properties) {
  engine::PreferenceStore* prefs = Prefs();
  const std::string key = std::string(FirstEventKeyPrefix) + std::string(name);
  if (prefs && prefs->Has(key)) return;
  if (prefs) prefs->SetInt(key, 1);
  Track(name, properties);
}

void AnalyticsSdk::Flush() { EventFile::Instance().Flush(); }

std::string AnalyticsSdk::DistinctId() {
  if (!mDistinctId.empty()) return mDistinctId;
  engine::PreferenceStore* prefs = Prefs();
  if (prefs) mDistinctId = prefs->GetString(DistinctIdKey);
  if (mDistinctId.empty()) {
    mDistinctId = NewDistinctId();
    if (prefs) prefs->SetString(DistinctIdKey, mDistinctId);
  }
  return mDistinctId;
}

std::deque<AnalyticsEvent> AnalyticsSdk::RecentNamed(std::string_view name) const {
  std::deque<AnalyticsEvent> named;
  for (const AnalyticsEvent& event : mRecent)
    if (event.name == name) named.push_back(event);
  return named;
}

void AnalyticsSdk::Write(std::string_view type, std::string_view name, const AnalyticsProperties& properties) {
  AnalyticsProperties line = AnalyticsProperties::object();
  line["type"] = type;
  if (!name.empty()) line["event"] = name;
  line["properties"] = properties;
  line["time"] = NowText();
  line["distinct_id"] = DistinctId();
  EventFile::Instance().Append(line);
}

}  // namespace sdk
