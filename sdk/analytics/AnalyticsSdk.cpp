#include "sdk/analytics/AnalyticsSdk.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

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

// Writes JSON values as the library's compact dump does (texts that are not
// valid UTF-8 with replacement characters). The usual values (texts of plain
// printable characters, whole numbers, flags, objects and lists of them) are
// written directly; anything else (fractions, escapes, other characters) goes
// through the library's own serializer, made only when first needed.
class LineWriter {
 public:
  LineWriter(std::string& out, AnalyticsProperties& scratch) : out_(out), scratch_(scratch) {}

  void Text(std::string_view text) {
    if (IsPlain(text)) {
      out_ += '"';
      out_ += text;
      out_ += '"';
      return;
    }
    scratch_.get_ref<std::string&>().assign(text);
    Library().dump(scratch_, false, false, 0);
  }

  void Value(const AnalyticsProperties& value) {
    using Type = nlohmann::detail::value_t;
    switch (value.type()) {
      case Type::object: {
        out_ += '{';
        bool first = true;
        for (const auto& [key, item] : Entries(value)) {
          if (!first) out_ += ',';
          first = false;
          Text(key);
          out_ += ':';
          Value(item);
        }
        out_ += '}';
        return;
      }
      case Type::array: {
        out_ += '[';
        bool first = true;
        for (const AnalyticsProperties& item : value) {
          if (!first) out_ += ',';
          first = false;
          Value(item);
        }
        out_ += ']';
        return;
      }
      case Type::string:
        Text(value.get_ref<const std::string&>());
        return;
      case Type::number_integer:
        Number(value.get<std::int64_t>());
        return;
      case Type::number_unsigned:
        Number(value.get<std::uint64_t>());
        return;
      case Type::boolean:
        out_ += value.get<bool>() ? "true" : "false";
        return;
      case Type::null:
        out_ += "null";
        return;
      default:
        Library().dump(value, false, false, 0);
        return;
    }
  }

 private:
  using Serializer = nlohmann::detail::serializer<AnalyticsProperties>;

  // Printable ASCII that JSON writes as it is.
  static bool IsPlain(std::string_view text) {
    for (const char c : text)
      if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
    return true;
  }

  template <class N>
  void Number(N number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out_.append(digits, static_cast<size_t>(end - digits));
  }

  Serializer& Library() {
    if (!library_)
      library_.emplace(nlohmann::detail::output_adapter<char>(out_), ' ', nlohmann::detail::error_handler_t::replace);
    return *library_;
  }

  std::string& out_;
  AnalyticsProperties& scratch_;
  std::optional<Serializer> library_;
};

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
  // written straight into one kept buffer, byte for byte as dumping it as one
  // object would write it, without first copying the properties into a line
  // object.
  mLine.clear();
  LineWriter out(mLine, mText);
  mLine += R"({"type":)";
  out.Text(type);
  if (!name.empty()) {
    mLine += R"(,"event":)";
    out.Text(name);
  }
  mLine += R"(,"properties":)";
  out.Value(properties);
  mLine += R"(,"time":)";
  out.Text(EventFile::NowText());
  mLine += R"(,"distinct_id":)";
  out.Text(DistinctId());
  mLine += '}';
  EventFile::Instance().AppendLine(mLine);
}

}  // namespace sdk
