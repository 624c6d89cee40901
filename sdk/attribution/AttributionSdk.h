#pragma once
// Stand-in for the outside attribution SDK: it is initialised with a
// developer key, an app id and a conversion listener, started once, and
// sends named events with a value map. Events are written to the event log
// (EventFile) as {"type":"attribution","event":name,"values":{...},"time":...};
// the developer key never is.
//
// Conversion data: some seconds after the start (the scenario's delay) the
// listener receives a JSON object text holding "af_status" with the
// scenario's status ("Organic" unless set otherwise; an empty status leaves
// the member out), or, when the scenario says the request fails, the
// failure text.
//
// Main thread only.

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace sdk {

struct AttributionListener {
  std::function<void(const std::string& conversionJson)> onConversionData;
  std::function<void(const std::string& error)> onConversionFailure;
  std::function<void(const std::string& attributionJson)> onAppOpenAttribution;
  std::function<void(const std::string& error)> onAppOpenAttributionFailure;
};

struct AttributionEvent {
  std::string name;
  std::map<std::string, std::string> values;
};

class AttributionSdk {
 public:
  static constexpr std::size_t RecentCapacity = 512;
  static constexpr float DefaultConversionDelay = 2.0f;

  static AttributionSdk& Instance();
  // TESTS ONLY: forgets the set-up, the events and the scenario.
  static void ResetForTests();

  void SetDebug(bool on) { mDebug = on; }
  bool debug() const { return mDebug; }
  void Init(std::string devKey, std::string appId, AttributionListener listener);
  // Starts tracking; the conversion data follows after the scenario's delay.
  // Nothing before Init; a second start is ignored.
  void Start();
  bool IsInitialised() const { return mInitialised; }
  bool IsStarted() const { return mStarted; }
  bool HasDevKey() const { return !mDevKey.empty(); }

  void SendEvent(std::string_view name, const std::map<std::string, std::string>& values);
  const std::deque<AttributionEvent>& Recent() const { return mRecent; }

  // --- scenario controls ---
  void SetConversionStatus(std::string status) { mStatus = std::move(status); }
  // A non-empty failure text makes the conversion request fail with it.
  void SetConversionFailure(std::string failure) { mFailure = std::move(failure); }
  void SetConversionDelay(float seconds) { mDelay = seconds; }
  const std::string& conversionStatus() const { return mStatus; }

 private:
  AttributionSdk() = default;
  void DeliverConversion();

  bool mDebug = true;
  bool mInitialised = false;
  bool mStarted = false;
  std::string mDevKey;
  std::string mAppId;
  AttributionListener mListener;
  std::deque<AttributionEvent> mRecent;
  std::string mStatus = "Organic";
  std::string mFailure;
  float mDelay = DefaultConversionDelay;
};

}  // namespace sdk
