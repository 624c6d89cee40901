#pragma once
// Turns the game's ad and milestone reports into named attribution events.
//
// Each AFEventType addresses one row of the Statistics sheet: its Name is
// the event name (or, for events reported with a number, a name prefix the
// number is appended to) and its Time the thresholds. Some events go out
// every time; others when a counter equals a threshold, when the summed ad
// revenue passes a threshold (in cents), or with the highest eCPM threshold
// a first or fifth paid impression reached. The registration day and the
// day after it are told apart by the player's RegisterTime.
//
// Names wait in a queue and leave for the attribution SDK one every 0.1
// seconds; names still queued when the process ends are lost. The counters
// (AFEventInfo) are saved under "sta_af_event_info" with the player data.
//
// Revenue thresholds count once: a threshold is reported when the sum
// passes it, not again when a later revenue starts exactly on it (or adds
// nothing).
//
// Main thread only.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/AFEventInfo.h"
#include "core/AFEventType.h"
#include "core/Singleton.h"
#include "engine/core/Object.h"

class AFEventManager : public Singleton<AFEventManager>, public engine::Object {
 public:
  static constexpr std::string_view SAVE_KEY = "sta_af_event_info";
  static constexpr float SEND_INTERVAL = 0.1f;

  // One row of the Statistics sheet, as this manager keeps it.
  struct Rule {
    std::string Name;
    std::vector<int> Time;
  };

  // Loads the saved counters (or starts new ones), takes the sheet's rows
  // and starts sending the queue.
  void LoadAfEvents();
  // Stores the counters and flushes the preference store.
  void SaveAfEvents();
  // The timer's step: one queued name to the SDK.
  void SendNextAfEvent();

  // adType "RewardedVideo", "Interstitial" or "Banner" (banners count nothing).
  void OnAdImpression(const std::string& adType);
  void OnAdClick(const std::string& adType);
  void OnAdRevenue(const std::string& adType, double revenue);
  void OnOpen();
  void OnStageEnd();
  void OnAdResult(bool isRv);
  void OnAdStart(bool isRv);
  void OnAdClose(bool isRv);
  void OnPackB();
  void OnPackC();
  void OnNewbiePage();
  void OnProxy();

  const AFEventInfo& Info() const { return mInfo; }
  const std::deque<std::string>& Queue() const { return mQueue; }
  // TESTS ONLY: rules other than the sheet's.
  void SetRulesForTests(std::vector<Rule> rules) { mRules = std::move(rules); }

 private:
  friend class Singleton<AFEventManager>;
  AFEventManager();

  const Rule* RuleOf(AFEventType type) const;
  void Send(AFEventType type);
  void Send(AFEventType type, long long value);
  // Sends the row with the count when the count is one of its thresholds.
  void SendAtThreshold(AFEventType type, int count);
  // Sends the row with every threshold (cents) the sum passed.
  void SendPassedCents(AFEventType type, double before, double after);
  // Sends the row with the largest threshold the eCPM reached (0 for none).
  void SendEcpmLevel(AFEventType type, double ecpm);
  void CountPaidImpression(bool isRv, double revenue);

  AFEventInfo mInfo;
  std::vector<Rule> mRules;
  std::deque<std::string> mQueue;
};
