/*
 * Turns reports of ads, revenue, logins and stages into event names for the attribution SDK. A
 * report updates the counters in mInfo and compares them with the thresholds in mRules; the Send
 * methods put the resulting names into mQueue, which a timer empties one by one. LoadAfEvents must
 * come before the reports: until then there are no rules, so nothing is queued, and loading
 * replaces the counters. Reports change memory only, and SaveAfEvents makes them last.
 */
#include "analytics/AFEventManager.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "core/Prefs.h"
#include "core/TimerManager.h"
#include "data/EEDataManager.h"
#include "data/GameTables.h"
#include "data/StatisticsRecords.h"
#include "player/GameData.h"
#include "player/PlayerDataManager.h"
#include "player/TimeUtil.h"
#include "sdk/attribution/AttributionSdk.h"

namespace {

// Revenue sums (in cents) and eCPMs are compared with their thresholds this
// close, so that 0.1 + 0.2 dollars reaches 30 cents.
constexpr double kThresholdTolerance = 1e-6;

enum class AdDay { Registration, DayAfter, Later };

AdDay Today() {
  const GameData* player = PlayerDataManager::Instance().Data();
  // Without player data no day can be told, so only the lifetime events remain possible.
  if (!player) return AdDay::Later;
  if (!TimeUtil::IsNotToday(player->RegisterTime)) return AdDay::Registration;
  if (TimeUtil::IsYesterday(player->RegisterTime)) return AdDay::DayAfter;
  return AdDay::Later;
}

// Used for revenue reports only. The impression and click counters leave out just "Banner".
bool IsCountedAd(const std::string& adType) { return adType == "RewardedVideo" || adType == "Interstitial"; }

}  // namespace

AFEventManager::AFEventManager() { mInfo.LastLoginTime = TimeUtil::Now(); }

void AFEventManager::LoadAfEvents() {
  mInfo = AFEventInfo{};
  // A new record starts with one login, made now, so the first OnOpen on the same day does not
  // count a second.
  mInfo.LastLoginTime = TimeUtil::Now();
  if (Prefs::HasKey(SAVE_KEY)) {
    if (std::optional<AFEventInfo> stored = Prefs::GetObject<AFEventInfo>(SAVE_KEY))
      mInfo = *stored;
    else
      Log::Error("AFEventManager: the stored attribution counters cannot be read; they start anew");
  }

  mRules.clear();
  // Rows are kept in sheet order and RuleOf uses the enum value as index, so the sheet's order
  // must match AFEventType. Skipping or sorting rows here would shift every later event to a wrong
  // name.
  if (const EEDataManager* tables = GameTables::Get())
    if (const auto rows = tables->GetRecordList<Statistics_Record>())
      for (const Statistics_Record* row : *rows) mRules.push_back({row->Name(), row->Time()});
  if (static_cast<int>(mRules.size()) < AFEventTypeCount)
    Log::Error("AFEventManager: the Statistics sheet has " + std::to_string(mRules.size()) + " rows of the " +
               std::to_string(AFEventTypeCount) + " it needs; the missing events are not sent");

  TimerManager& timers = TimerManager::Instance();
  // A second load replaces the timer; two of them would empty the queue at double speed.
  timers.Remove(this);
  timers.Start(this, SEND_INTERVAL, 0, [this] { SendNextAfEvent(); }, SEND_INTERVAL);
}

void AFEventManager::SaveAfEvents() {
  Prefs::SetObject(SAVE_KEY, mInfo);
  Prefs::Save();
}

void AFEventManager::SendNextAfEvent() {
  if (mQueue.empty()) return;
  // Moved out before the pop, which destroys the queue's own element.
  const std::string name = std::move(mQueue.front());
  mQueue.pop_front();
  sdk::AttributionSdk::Instance().SendEvent(name, {});
}

// --- sending ---

const AFEventManager::Rule* AFEventManager::RuleOf(AFEventType type) const {
  const auto index = static_cast<size_t>(type);
  return index < mRules.size() ? &mRules[index] : nullptr;
}

void AFEventManager::Send(AFEventType type) {
  if (const Rule* rule = RuleOf(type)) mQueue.push_back(rule->Name);
}

void AFEventManager::Send(AFEventType type, long long value) {
  // The number follows the name directly: a Name "imp" with 10 gives "imp10", so any separator has
  // to be part of the sheet's Name.
  if (const Rule* rule = RuleOf(type)) mQueue.push_back(rule->Name + std::to_string(value));
}

void AFEventManager::SendAtThreshold(AFEventType type, int count) {
  const Rule* rule = RuleOf(type);
  if (!rule) return;
  // Compares for equality, so a counter has to rise one by one: with thresholds 5 and 10, counts 5
  // and 10 send and 6 does not, while a jump from 4 to 6 would miss 5.
  if (std::find(rule->Time.begin(), rule->Time.end(), count) != rule->Time.end()) Send(type, count);
}

void AFEventManager::SendPassedCents(AFEventType type, double before, double after) {
  const Rule* rule = RuleOf(type);
  if (!rule) return;
  const double fromCents = before * 100, toCents = after * 100;
  // The start is excluded and the end included. With thresholds 10, 30 and 50, a sum going from
  // 0.08 to 0.31 dollars sends 10 and 30; the next call, from 0.31, sends neither again.
  for (int t : rule->Time)
    if (t > fromCents + kThresholdTolerance && t <= toCents + kThresholdTolerance) Send(type, t);
}

void AFEventManager::SendEcpmLevel(AFEventType type, double ecpm) {
  const Rule* rule = RuleOf(type);
  if (!rule) return;
  int reached = 0;
  for (int t : rule->Time) {
    // Stops at the first threshold not reached, so the row must be in ascending order. With 5, 10
    // and 20, an eCPM of 12 sends 10, and one of 3 sends 0.
    if (ecpm + kThresholdTolerance < t) break;
    reached = t;
  }
  Send(type, reached);
}

// --- the reports ---

void AFEventManager::OnAdImpression(const std::string& adType) {
  if (adType == "Banner") return;
  ++mInfo.AdImpCount;
  const AdDay day = Today();
  if (day == AdDay::Registration) {
    // On the registration day the lifetime count is also the day's count, so it serves both events
    // and one impression can send both. The day after needs its own AdImpCount2.
    SendAtThreshold(AFEventType::D1_IMP, mInfo.AdImpCount);
  } else if (day == AdDay::DayAfter) {
    ++mInfo.AdImpCount2;
    SendAtThreshold(AFEventType::D2_IMP, mInfo.AdImpCount2);
  }
  SendAtThreshold(AFEventType::LT_IMP, mInfo.AdImpCount);
}

void AFEventManager::OnAdClick(const std::string& adType) {
  if (adType == "Banner") return;
  ++mInfo.AdClickCount;
  if (Today() == AdDay::Registration) SendAtThreshold(AFEventType::D1_CLICK_AD, mInfo.AdClickCount);
  SendAtThreshold(AFEventType::LT_CLICK_AD, mInfo.AdClickCount);
}

void AFEventManager::OnAdRevenue(const std::string& adType, double revenue) {
  const bool isRv = adType == "RewardedVideo";
  // These go out for each report of the two kinds, whatever the revenue. Other kinds, banners
  // included, skip them but still add their revenue to the sums below.
  if (IsCountedAd(adType)) {
    Send(AFEventType::AD_IMP);
    Send(isRv ? AFEventType::RV_IMP : AFEventType::IV_IMP);
  }

  // A revenue that is no finite number, or would make the sum one, adds
  // nothing: the sums are saved as JSON, which has no infinity, and a record
  // that does not read back sends every once-per-install event again.
  const bool paid = revenue > 0 && std::isfinite(revenue) && std::isfinite(mInfo.LTV + revenue);
  if (revenue > 0 && !paid) Log::Warning("AFEventManager: an ad revenue that is no finite sum is left out");
  // Taken before the addition, as SendPassedCents needs both ends of the step. For an unpaid
  // report they are equal and no threshold is passed.
  const double before = mInfo.LTV;
  if (paid) mInfo.LTV += revenue;
  const AdDay day = Today();
  if (day == AdDay::Registration) {
    SendPassedCents(AFEventType::D1_LTV, before, mInfo.LTV);
  } else if (day == AdDay::DayAfter) {
    const double before2 = mInfo.LTV2;
    if (paid) mInfo.LTV2 += revenue;
    SendPassedCents(AFEventType::D2_LTV, before2, mInfo.LTV2);
  }
  SendPassedCents(AFEventType::LTV, before, mInfo.LTV);

  if (!paid || !IsCountedAd(adType)) return;
  CountPaidImpression(isRv, revenue);
}

void AFEventManager::CountPaidImpression(bool isRv, double revenue) {
  // References choose the rewarded or the interstitial pair once, so the code below updates the
  // record itself for either kind.
  double& highest = isRv ? mInfo.RVRewardMax : mInfo.IVRewardMax;
  int& count = isRv ? mInfo.RVRewardCount : mInfo.IVRewardCount;
  // Raised before the fifth-impression check, so the highest of five includes the current one.
  highest = std::max(highest, revenue);
  ++count;
  // eCPM is revenue per thousand impressions: 0.012 dollars for one gives 12. The counts are
  // saved, so the first and the fifth are reached once per record, not once per session.
  if (count == 1) SendEcpmLevel(isRv ? AFEventType::RV_FIRST_ECPM : AFEventType::IV_FIRST_ECPM, revenue * 1000);
  if (count == 5) SendEcpmLevel(isRv ? AFEventType::RV_5TIMES_ECPM : AFEventType::IV_5TIMES_ECPM, highest * 1000);
}

void AFEventManager::OnOpen() {
  Send(AFEventType::OPEN);
  // Compared before LastLoginTime is renewed below; the other way round no new day would ever be
  // seen. Several openings on one day add one login, and the first on a later day raises
  // LoginCount from 1 to 2.
  if (TimeUtil::IsNotToday(mInfo.LastLoginTime)) {
    ++mInfo.LoginCount;
    SendAtThreshold(AFEventType::RETENTION, mInfo.LoginCount);
  }
  mInfo.LastLoginTime = TimeUtil::Now();
  // HasReg is part of the saved record, which keeps the registration event from going out at each
  // start.
  if (!mInfo.HasReg) {
    Send(AFEventType::REG);
    mInfo.HasReg = true;
  }
}

void AFEventManager::OnStageEnd() {
  Send(AFEventType::STAGE_END);
  const GameData* player = PlayerDataManager::Instance().Data();
  // This count belongs to the player data and is only read here, so its value at the moment of the
  // call decides; without a player it is 0.
  const int plays = player ? player->PlayGameTimes : 0;
  if (Today() == AdDay::Registration) SendAtThreshold(AFEventType::D1_STAGE_END, plays);
  SendAtThreshold(AFEventType::LT_STAGE_END, plays);
}

void AFEventManager::OnAdResult(bool isRv) {
  Send(AFEventType::AD);
  Send(isRv ? AFEventType::RV_AD : AFEventType::IV_AD);
}

void AFEventManager::OnAdStart(bool isRv) {
  Send(AFEventType::AD_START);
  Send(isRv ? AFEventType::RV_START : AFEventType::IV_START);
}

void AFEventManager::OnAdClose(bool isRv) {
  Send(AFEventType::AD_CLOSE);
  Send(isRv ? AFEventType::RV_CLOSE : AFEventType::IV_CLOSE);
}

void AFEventManager::OnPackB() { Send(AFEventType::PACKB); }
void AFEventManager::OnPackC() { Send(AFEventType::PACKC); }
void AFEventManager::OnNewbiePage() { Send(AFEventType::NEWBIE_PAGE); }
void AFEventManager::OnProxy() { Send(AFEventType::PROXY); }
