#pragma once
// Stand-in for the outside analytics SDK the game reports its events to.
//
// What the game relies on, and what this stand-in does with it:
//  - a host object made with an app id and a server address (kept, never
//    written to the event log);
//  - super properties, added to every later event before its own properties
//    (an event's own property of the same key wins and keeps its place);
//    user properties, written as a "user_set" line;
//  - automatic events: enabling them sends "app_install" on the first start
//    of an installation and "app_start" on every start;
//  - named events with an ordered property map, and first-time-only events
//    sent once per installation (remembered in the preferences);
//  - flush, which appends the buffered lines to the event log (EventFile);
//  - clock calibration against a time server: a setting kept, nothing else.
//
// Every event is one line: {"type":"track","event":name,"properties":{...},
// "time":"yyyy-MM-dd HH:mm:ss.fff","distinct_id":id}, properties in the
// order given. The distinct id is made once per
// installation and kept in the preferences.
//
// The last events are also kept in memory (Recent) for tests and the
// automation.
//
// Main thread only.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sdk {

using AnalyticsProperties = nlohmann::ordered_json;

struct AnalyticsEvent {
  std::string name;
  AnalyticsProperties properties;  // super properties and the event's own, in order
};

class AnalyticsSdk {
 public:
  // Automatic events the game can enable.
  enum AutoTrack : unsigned {
    AppStart = 1,
    AppEnd = 2,
    AppCrash = 4,
    AppInstall = 8,
    AllAutoTrack = AppStart | AppEnd | AppCrash | AppInstall,
  };
  static constexpr std::size_t RecentCapacity = 512;
  static constexpr std::string_view DistinctIdKey = "analytics_sdk_distinct_id";
  static constexpr std::string_view FirstEventKeyPrefix = "analytics_sdk_first:";

  static AnalyticsSdk& Instance();
  // TESTS ONLY: forgets the host object, properties and recent events.
  static void ResetForTests();

  // Makes the host object; events tracked before it still go out.
  void CreateInstance(std::string appId, std::string serverUrl);
  bool HasInstance() const { return mHasInstance; }
  const std::string& serverUrl() const { return mServerUrl; }

  // Clock calibration against a time server: kept as a setting only.
  void CalibrateTimeWithNtp(std::string host) { mTimeServer = std::move(host); }
  const std::string& timeServer() const { return mTimeServer; }

  void SetSuperProperties(const AnalyticsProperties& properties);
  const AnalyticsProperties& superProperties() const { return mSuperProperties; }
  void SetUserProperties(const AnalyticsProperties& properties);
  void EnableAutoTrack(unsigned autoTrack);
  unsigned autoTrack() const { return mAutoTrack; }

  void Track(std::string_view name, const AnalyticsProperties& properties);
  // The same, taking the event's own properties over instead of copying them.
  void Track(std::string_view name, AnalyticsProperties&& properties);
  // Sent only the first time this name is tracked on this installation.
  void TrackFirst(std::string_view name, const AnalyticsProperties& properties);
  void Flush();

  // Made on first use and kept for the installation.
  std::string DistinctId();

  const std::deque<AnalyticsEvent>& Recent() const { return mRecent; }
  // The recent events of this name, oldest first.
  std::deque<AnalyticsEvent> RecentNamed(std::string_view name) const;

 private:
  AnalyticsSdk() = default;
  // The super properties the event does not set itself, in their order, with
  // room for the event's own ones, which follow them.
  AnalyticsProperties SuperPropertiesFor(const AnalyticsProperties& properties) const;
  void Record(std::string_view name, AnalyticsProperties all);
  void Write(std::string_view type, std::string_view name, const AnalyticsProperties& properties);

  bool mHasInstance = false;
  std::string mAppId;
  std::string mServerUrl;
  std::string mTimeServer;
  std::string mDistinctId;
  unsigned mAutoTrack = 0;
  AnalyticsProperties mSuperProperties = AnalyticsProperties::object();
  std::deque<AnalyticsEvent> mRecent;
  // Kept between events so that writing a line reuses their room.
  std::string mLine;
  AnalyticsProperties mText = "";
};

}  // namespace sdk
