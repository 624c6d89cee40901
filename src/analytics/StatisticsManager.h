#pragma once
// The one sender of the game's analytics events.
//
// Every operation below fills the properties of one event (mostly under the
// generic keys "id", "type", "para1", "para2", "result") and hands it to
// TrackEvent, which adds the player's common properties and sends it
// through the analytics SDK. Ad and milestone events are also passed on to
// the attribution events (AFEventManager).
//
// TrackEvent:
//  1. remembers the event's text (its name, then "(key:value)" for each of
//     its own properties in order) among the last three, except for the
//     stuck-interface events themselves;
//  2. adds the common properties, in this order: "total_gold",
//     "total_crash", "total_amazon", "total_gameplaytimes", "total_rv",
//     "total_iv", "group_id", "real_user", "cash_user", "acc_cash",
//     "cash_progress";
//  3. tracks the event under its name and flushes;
//  4. forgets the properties.
//
// Stuck-interface watch: every press of the screen counts (CountTouch); a
// window change or a button binding clears the count (MarkProgress). The
// twentieth press without progress sends one `maybe_bug` carrying the last
// three event texts; the next progress closes it with `bug_recover` and the
// same id.
//
// Events may be tracked before InitAnalytics; only `packb` waits for it.
// Counters some operations raise are player-record fields, saved with it.
//
// Main thread only.

#include <string>
#include <string_view>

#include <deque>

#include <nlohmann/json.hpp>

#include "analytics/StaEvent.h"
#include "core/CashOutKind.h"
#include "core/RewardType.h"
#include "core/Singleton.h"
#include "engine/core/Object.h"

// How tokens were obtained in the token window (`energy`).
enum class EnergySource { WatchAd, Gold, Cash };
// How the piggy bank was opened (`piggybank`).
enum class PiggyBankOpenBy { RewardedVideo, Gold };
// What a shop item was paid with (`shop`).
enum class ShopCost { Gold, Cash };

class StatisticsManager : public Singleton<StatisticsManager>, public engine::Object {
 public:
  // Preference key: 1 once `packb` has been sent.
  static constexpr std::string_view PACK_B_KEY = "sta_pack_b";
  // Presses without progress that make a `maybe_bug` report.
  static constexpr int STUCK_TOUCH_COUNT = 20;
  // Texts kept of the last events.
  static constexpr size_t LAST_EVENT_COUNT = 3;
  // Seconds between `open` and `proxy`.
  static constexpr float PROXY_DELAY = 3.0f;
  // The public time server the analytics SDK calibrates its clock against.
  static constexpr std::string_view DEFAULT_TIME_SERVER = "time.android.com";

  using Properties = nlohmann::ordered_json;

  // --- set-up ---
  // Start-up: the SDK's host object, clock calibration, super and user
  // properties, automatic events, "USER_FIRST" once, the attribution record.
  void InitAnalytics();
  bool HasInit() const { return mHasInit; }
  // With the player data save: the attribution record.
  void SaveAnalyticsState();

  // --- the core ---
  void TrackEvent(StaEvent event);

  // --- ads (adType "RewardedVideo", "Interstitial" or "Banner") ---
  void TrackAdInventory(const std::string& adType);
  void TrackAdImpression(const std::string& adType, const std::string& network, double revenue,
                         const std::string& placement);
  void TrackAdClick(const std::string& adType, const std::string& network, double revenue,
                    const std::string& placement);
  void TrackAdRevenue(const std::string& adType, const std::string& network, const std::string& placementId,
                      double revenue, const std::string& adUnitId);
  void TrackAdClose(const std::string& adType, const std::string& network, double revenue,
                    const std::string& placement);
  // `ad` when a show was started (ok), else `noads`.
  void TrackAdResult(bool isRv, const std::string& placement, bool ok);
  void TrackStartAd(bool isRv, const std::string& des);
  void TrackIvRequest(const std::string& placement);

  // --- start, packs, social login ---
  // Once at start-up; with a VPN active also `proxy` three seconds later.
  void TrackOpen();
  void SendProxyEvent();
  // Once per installation, and only after InitAnalytics.
  void TrackPackB();
  bool HasSetPackB() const;
  // Marks the player as a cash user first.
  void TrackPackC();
  void TrackFbClick();
  void TrackFbOk();

  // --- windows ---
  void TrackShowPage(const std::string& name);
  void TrackClosePage(const std::string& name);
  void TrackShowPage2(RewardType type);
  void TrackNewbiePage();

  // --- reward games ---
  void TrackGiveaways();
  void TrackNineBox();
  void TrackFourBox();
  void TrackWheel();
  void TrackEnergy(EnergySource addBy);
  void TrackPiggyBank(PiggyBankOpenBy openBy);
  void TrackShop(int id, ShopCost costType);
  void TrackEnterNineBox();
  void TrackLeaveNineBox(int opened);
  void TrackEnterFourBox();
  void TrackLeaveFourBox(int opened);
  void TrackTestNineBoxOpen(int n);
  void TrackTestNineBoxCanOpen(int n);

  // --- spins ---
  void TrackStageEnd();
  void TrackEverySpin();

  // --- cash-out ---
  void TrackNewbieId(const std::string& text);
  void TrackRedeem(int n, CashOutKind kind);
  void TrackDoneRedeem(const std::string& text, CashOutKind kind);
  void TrackPreRedeemTask(int n, CashOutKind kind);
  void TrackDeadRedeem(int n, CashOutKind kind);

  // --- H5 pages ---
  void TrackShowH5(const std::string& type, int icon);
  void TrackClickH5(const std::string& type, int icon);
  void TrackLeaveH5(const std::string& type, int icon);
  void TrackRvH5(const std::string& type, const std::string& pos, double revenue);
  void TrackRvH5Close(const std::string& type, const std::string& pos, double revenue);

  // --- stuck-interface watch ---
  void CountTouch();
  void MarkProgress();

  // --- what tests and the automation read ---
  const std::deque<std::string>& LastEvents() const { return mLastEvent; }
  // The last event texts, oldest first, each followed by "||".
  std::string LastEventsText() const;
  int TouchCount() const { return mTouchCount; }
  const std::string& BugId() const { return mBugId; }

 private:
  friend class Singleton<StatisticsManager>;
  StatisticsManager() = default;

  void RememberEvent(StaEvent event);
  void AddCommonProperties();
  void SendToSdk(StaEvent event);
  // "id", "type", "para1", "para2" of the ad events.
  void SetAdProperties(const std::string& adType, const std::string& network, double revenue,
                       const std::string& placement);
  void SetH5Properties(const std::string& type, int icon);
  void SetRvH5Properties(const std::string& type, const std::string& pos, double revenue);
  void SetRedeemProperties(int n, CashOutKind kind);

  Properties mProperties = Properties::object();
  std::deque<std::string> mLastEvent;
  int mTouchCount = 0;
  std::string mBugId;
  bool mHasInit = false;
  std::string mTimeServer{DEFAULT_TIME_SERVER};
};
