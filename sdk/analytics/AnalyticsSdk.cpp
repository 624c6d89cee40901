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

// The entries of an object, in their order.
AnalyticsProperties::object_t& Entries(AnalyticsProperties& object) {
  return object.get_ref<AnalyticsProperties::object_t&>();
}
const AnalyticsProperties::object_t& Entries(const AnalyticsProperties& object) {
  return object.get_ref<const AnalyticsProperties::object_t&>();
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
  AnalyticsProperties all = SuperPropertiesFor(properties);
  if (properties.is_object())
    for (const auto& [key, value] : Entries(properties)) Entries(all).emplace_back(key, value);
  Record(name, std::move(all));
}

void AnalyticsSdk::Track(std::string_view name, AnalyticsProperties&& properties) {
  AnalyticsProperties all = SuperPropertiesFor(properties);
  if (properties.is_object())
    for (auto& [key, value] : Entries(properties)) Entries(all).emplace_back(key, std::move(value));
  Record(name, std::move(all));
}

// Each key is in an event once: a super property goes in only when the event
// lacks it, and the event's own keys are distinct. So the entries are
// appended as they are, in order, without looking each key up again.
AnalyticsProperties AnalyticsSdk::SuperPropertiesFor(const AnalyticsProperties& properties) const {
  AnalyticsProperties all = AnalyticsProperties::object();
  const bool hasOwn = properties.is_object();
  Entries(all).reserve(mSuperProperties.size() + (hasOwn ? properties.size() : 0));
  for (const auto& [key, value] : Entries(mSuperProperties))
    if (!hasOwn || !properties.contains(key)) Entries(all).emplace_back(key, value);
  return all;
}

void AnalyticsSdk::Record(std::string_view name, AnalyticsProperties all) {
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
  // The line {"type":..,"event":..,"properties":{..},"time":..,"distinct_id":..}
  // written straight into one kept buffer, as dumping it as one object would
  // write it (texts that are not valid UTF-8 get replacement characters),
  // without first copying the properties into a line object.
  using Serializer = nlohmann::detail::serializer<AnalyticsProperties>;
  mLine.clear();
  Serializer out(nlohmann::detail::output_adapter<char>(mLine), ' ', nlohmann::detail::error_handler_t::replace);
  const auto text = [&](std::string_view value) {
    mText.get_ref<std::string&>().assign(value);
    out.dump(mText, false, false, 0);
  };
  mLine += R"({"type":)";
  text(type);
  if (!name.empty()) {
    mLine += R"(,"event":)";
    text(name);
  }
  mLine += R"(,"properties":)";
  out.dump(properties, false, false, 0);
  mLine += R"(,"time":)";
  text(EventFile::NowText());
  mLine += R"(,"distinct_id":)";
  text(DistinctId());
  mLine += '}';
  EventFile::Instance().AppendLine(mLine);
}

}  // namespace sdk
