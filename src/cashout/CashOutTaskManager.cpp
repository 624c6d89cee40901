/*
 * Moves cash-out items through a state machine, from unaffordable through redeeming, timed ad
 * tasks and reviews to a final gem stage, and keeps their record in Prefs. LoadTasks must run
 * first: until it sets mLoaded, task lookups give an empty list or null and the checks return at
 * once. Balance checks, watched ads and a timer then push items on through AdvanceTask, which
 * changes the state and publishes the event. Catalogue rows and task records are matched by
 * position, so an item without a row stays where it is.
 */
#include "cashout/CashOutTaskManager.h"

#include <algorithm>
#include <cstdint>

#include "cashout/CashOutReports.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/TimerManager.h"
#include "player/GameConst.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/PlayerDataManager.h"
#include "player/TimeUtil.h"

namespace {

using State = CashOutTaskState;

constexpr int kCodeUnaffordable = 1;
constexpr int kCodeAffordable = 200;
constexpr int kCodeRedeemed = 10;
constexpr int kCodePreTaskAd = 11;
constexpr int kCodePreTaskEnd = 12;
// Equals TaskCode(1, kTaskStarted): 1 * 100 + 3010.
constexpr int kCodeFirstTask = 3110;
constexpr int kCodeNeedGem = 9999;
// Codes of task n are n * 100 plus one of these.
constexpr int kTaskStarted = 3010;
// For task 2 this gives 3212. The gaps after 3010 and 3015 are used too: the first ad of a started
// or restarted task adds one, giving 3011 or 3016 plus the task's hundreds.
constexpr int kTaskDone = 3012;
constexpr int kReviewStarted = 3013;
constexpr int kTaskFailed = 3014;
constexpr int kTaskRestarted = 3015;
constexpr int kTaskDoneAfterAd = 3017;

int TaskCode(int taskIndex, int step) { return taskIndex * 100 + step; }

const std::vector<CashOutTaskData>& NoTasks() {
  // Static, because callers receive a reference that must outlive the call.
  static const std::vector<CashOutTaskData> none;
  return none;
}

GameData* PlayerRecord() { return PlayerDataManager::Instance().Data(); }
int BalanceOf(RewardType type) { return PlayerDataManager::Instance().GetRewardNum(type); }

std::string KindName(CashOutKind kind) { return std::string(EnumName(kind)); }

constexpr CashOutKind kKinds[] = {CashOutKind::Gold, CashOutKind::Cash, CashOutKind::Amazon};

}  // namespace

// --- loading and saving -------------------------------------------------------------

void CashOutTaskManager::LoadTasks() {
  // A second load would replace the progress made since the first with the stored record.
  if (mLoaded) return;
  const EEDataManager* tables = GameUtil::DataManager();
  if (tables) {
    for (CashOutKind kind : kKinds) mRows[static_cast<int>(kind)] = ReadCashOutRows(*tables, kind);
    if (auto rules = ReadNewPlayerRules(*tables)) mNewPlayer = *rules;
  }
  if (!tables || !ReadNewPlayerRules(*tables))
    Log::Error("CashOutTaskManager: the sheet \"NewPlayerActive\" has no row; the new-player activity does not run");

  bool damaged = false;
  if (std::optional<CashOutTasks> stored = ReadStored(damaged)) {
    mData = std::move(*stored);
  } else {
    // Reached both when nothing is stored and when the stored record cannot be read. It needs
    // mRows and mNewPlayer, which are filled above.
    mData = CreateTasks();
  }
  // The maximum lives only in memory, so it is rebuilt from the loaded items; the -1 of gold and
  // Amazon items is skipped.
  for (CashOutKind kind : kKinds)
    for (const CashOutTaskData& task : mData.Tasks(kind))
      if (task.StateIndex() > 0) CashProgress::Raise(task.StateIndex());
  // Must come before the save below, because StoreTasks does nothing while this is false.
  mLoaded = true;
  // The damaged record is kept aside; the fresh one replaces it at once, so
  // the damage is met (and reported) once.
  if (damaged) SaveTasks();
  TimerManager::Instance().Start(&mTimerOwner, 1.f, 0, [this] { CheckTaskTimers(); }, 1.f);
}

std::optional<CashOutTasks> CashOutTaskManager::ReadStored(bool& damaged) {
  const std::optional<Prefs::StoredValue> stored = Prefs::Stored(SAVE_KEY);
  if (!stored) return std::nullopt;
  // Assumed damaged until the text parses. A missing key has already returned above, so a first
  // start is not reported as damage.
  damaged = true;
  if (stored->kind != Prefs::StoredValue::Kind::Text) {
    KeepDamaged(stored->text, "it holds " + stored->what + " instead of the record's text");
    return std::nullopt;
  }
  std::string why;
  std::optional<CashOutTasks> tasks = CashOutTasks::FromText(stored->text, why);
  if (tasks)
    damaged = false;
  else
    KeepDamaged(stored->text, why);
  return tasks;
}

void CashOutTaskManager::KeepDamaged(const std::string& text, const std::string& why) {
  Prefs::SetString(DAMAGED_KEY, text);
  Log::Error("CashOutTaskManager: the cash-out record \"" + std::string(SAVE_KEY) + "\" cannot be read (" + why +
             "); what it held is kept under \"" + std::string(DAMAGED_KEY) + "\" and the tasks start over");
}

// Builds one record per catalogue row, with Index equal to its position; the lookups by index rely
// on that match. Without loaded sheets the lists stay empty.
CashOutTasks CashOutTaskManager::CreateTasks() const {
  const engine::DateTime now = TimeUtil::Now();
  CashOutTasks tasks;
  tasks.CashOutInfos.assign(PAYMENT_CHANNEL_COUNT, std::string());
  tasks.NewPlayerActiveEndTime = now.AddSeconds(mNewPlayer.ActiveDur);
  for (CashOutKind kind : kKinds) {
    std::vector<CashOutTaskData>& list = tasks.Tasks(kind);
    const int rows = static_cast<int>(Rows(kind).size());
    for (int i = 0; i < rows; ++i) {
      CashOutTaskData task;
      task.Index = i;
      task.EndTime = now;
      // Only cash items record progress codes.
      task.SetStateIndex(kind == CashOutKind::Cash ? 0 : -1);
      list.push_back(task);
    }
  }
  return tasks;
}

void CashOutTaskManager::StoreTasks() {
  // Before loading, mData is still empty and would overwrite the player's stored record.
  if (!mLoaded) return;
  Prefs::SetString(SAVE_KEY, mData.ToText());
}

void CashOutTaskManager::SaveTasks() {
  // StoreTasks only sets the value, which lets AdvanceTask group it with the player's data in one
  // transaction; this method also calls Prefs::Save.
  StoreTasks();
  Prefs::Save();
}

// --- lookups ------------------------------------------------------------------------

const std::vector<CashOutTaskData>& CashOutTaskManager::GetTasks(CashOutKind kind) const {
  return mLoaded ? mData.Tasks(kind) : NoTasks();
}

const std::vector<CashOutRow>& CashOutTaskManager::Rows(CashOutKind kind) const {
  return mRows[static_cast<int>(kind)];
}

const CashOutRow* CashOutTaskManager::Row(CashOutKind kind, int index) const {
  const std::vector<CashOutRow>& rows = Rows(kind);
  if (index < 0 || index >= static_cast<int>(rows.size())) return nullptr;
  return &rows[static_cast<size_t>(index)];
}

CashOutTaskData* CashOutTaskManager::Task(CashOutKind kind, int index) {
  std::vector<CashOutTaskData>& tasks = mData.Tasks(kind);
  // The pointer leads into the live list, so changes made through it are changes to the record
  // itself.
  if (!mLoaded || index < 0 || index >= static_cast<int>(tasks.size())) return nullptr;
  return &tasks[static_cast<size_t>(index)];
}

// --- the state machine --------------------------------------------------------------

void CashOutTaskManager::StartTask(CashOutTaskData& task, const CashOutRow& row, int taskIndex) {
  // Used for a first start, a following task and a retry alike, so the ad count begins at 0 each
  // time. A task without a listed duration gets 0 seconds and ends now.
  task.TaskIndex = taskIndex;
  task.AdNum = 0;
  task.SetState(State::Task);
  task.EndTime = TimeUtil::Now().AddSeconds(CashOutRow::Stage(row.TaskDurTime, taskIndex));
}

void CashOutTaskManager::Redeem(CashOutKind kind, CashOutTaskData& task, const CashOutRow& row) {
  CashOutReports::Redeem(task.Index + 1, kind);
  if (kind == CashOutKind::Cash) {
    // Cash items first pass a waiting stage with its own ads, and TaskIndex stays 0 until that is
    // over. Gold and Amazon items go straight to task 1.
    task.AdNum = 0;
    task.SetState(State::PreTask);
    task.EndTime = TimeUtil::Now().AddSeconds(row.NeedWait);
    task.SetStateIndex(kCodeRedeemed);
  } else {
    StartTask(task, row, 1);
  }
  // The deduction re-runs the kind's affordability check, which may send
  // other redeemable items of the kind back to None; this one has already
  // moved on.
  PlayerDataManager::Instance().AddReward(PriceType(kind), -row.Price, true);
}

// Takes one step from the current state. The success flag matters in two states: for an unpaid
// CanCashOut item it confirms the redeeming, and for a running task it tells done from failed. The
// other steps ignore it. An unknown index gives a default record and publishes no event.
CashOutTaskData CashOutTaskManager::AdvanceTask(CashOutKind kind, int index, bool success) {
  CashOutTaskData* found = Task(kind, index);
  const CashOutRow* row = Row(kind, index);
  if (!found || !row) {
    Log::Warning("CashOutTaskManager: there is no " + KindName(kind) + " item " + std::to_string(index) +
                 " to advance");
    return {};
  }
  CashOutTaskData& task = *found;
  // Read before the step, since StartTask changes TaskIndex; below, n is the stage being left.
  const int n = task.TaskIndex;
  bool redeemed = false;
  task.PreState = task.State;
  switch (task.CurState()) {
    case State::None:
      task.SetState(State::CanCashOut);
      task.SetStateIndex(kCodeAffordable);
      break;
    case State::CanCashOut:
      // The state has two meanings: with a task number the item has finished that task and goes
      // into review, without one it is waiting for its price to be paid.
      if (n >= 1) {
        task.SetState(State::Review);
        task.EndTime = TimeUtil::Now().AddSeconds(CashOutRow::Stage(row->ReviewDurTime, n));
        task.AdNum = 0;
        task.SetStateIndex(TaskCode(n, kReviewStarted));
      } else if (success && BalanceOf(PriceType(kind)) >= row->Price) {
        Redeem(kind, task, *row);
        redeemed = true;
      } else {
        // Not confirmed, or the balance no longer covers the price: never
        // deduct what the player does not have.
        task.SetState(State::None);
        task.SetStateIndex(kCodeUnaffordable);
      }
      break;
    case State::Task:
      CashOutReports::DoneRedeem("完成任务阶段" + std::to_string(n), kind);
      if (success) {
        task.SetState(State::CanCashOut);
        // Holds only for a restarted task that has since counted an ad. For task 2, the restart
        // code 3215 became 3216 with the ad, so the item ends on 3217 instead of 3212.
        const bool afterAd = task.StateIndex() == TaskCode(n, kTaskDoneAfterAd - 1);
        task.SetStateIndex(TaskCode(n, afterAd ? kTaskDoneAfterAd : kTaskDone));
      } else {
        task.SetState(State::TaskFail);
        task.SetStateIndex(TaskCode(n, kTaskFailed));
      }
      break;
    case State::TaskFail:
      // A failed task is retried under the same number with a fresh deadline and no ads counted.
      StartTask(task, *row, n);
      task.SetStateIndex(TaskCode(n, kTaskRestarted));
      break;
    case State::Review:
      CashOutReports::DoneRedeem("完成审核阶段" + std::to_string(n), kind);
      // With three entries in TaskNeedAd, the review of task 2 leads to task 3 and code 3310,
      // while the review of task 3 leads to NeedGem and code 9999.
      if (n < row->TaskCount()) {
        StartTask(task, *row, n + 1);
        task.SetStateIndex(TaskCode(n + 1, kTaskStarted));
      } else {
        task.SetState(State::NeedGem);
        task.SetStateIndex(kCodeNeedGem);
      }
      break;
    // The last state: nothing here leaves it, though the event below is still published.
    case State::NeedGem:
      break;
    case State::PreTask:
      task.AdNum = 0;
      task.SetState(State::PreTaskEnd);
      task.SetStateIndex(kCodePreTaskEnd);
      break;
    case State::PreTaskEnd:
      // Redeeming left TaskIndex at 0, so this starts task 1, which matches the fixed code set
      // next.
      StartTask(task, *row, n + 1);
      task.SetStateIndex(kCodeFirstTask);
      break;
  }

  // Copied before publishing, so subscribers and the caller see the result of this step even if a
  // handler moves the item on again.
  const CashOutTaskData after = task;
  if (redeemed) {
    // The price left the balance and the item moved on: both records land
    // in one commit, so a kill keeps both or neither.
    Prefs::Transaction together;
    StoreTasks();
    PlayerDataManager::Instance().SaveData();
  }
  EventBus::Instance().Publish(CashOutTaskChangedEvent{kind, std::make_shared<const CashOutTaskData>(after)});
  return after;
}

// --- watched ads ----------------------------------------------------------------------

void CashOutTaskManager::CountAd(CashOutKind kind, CashOutTaskData& task, const CashOutRow& row) {
  // Applies one watched ad to one item. The state is looked at once, so an ad that completes a
  // stage is not also counted in the next one.
  const int n = task.TaskIndex;
  switch (task.CurState()) {
    case State::Review:
      ++task.AdNum;
      // With 3 ads needed, the third ends the review before its time is up. A stage with no listed
      // number needs 0, so its first ad is enough.
      if (task.AdNum >= CashOutRow::Stage(row.ReviewNeedAd, n)) AdvanceTask(kind, task.Index, true);
      break;
    case State::Task:
      if (kind == CashOutKind::Cash) {
        // Cash task 1 counts no ads here (see CountCashFirstTaskAd).
        if (n < 2) break;
        const int code = task.StateIndex();
        // Marks the first ad of the task: 3210 becomes 3211 and 3215 becomes 3216. Later ads no
        // longer match either code and leave it unchanged.
        if (code == TaskCode(n, kTaskStarted) || code == TaskCode(n, kTaskRestarted)) task.SetStateIndex(code + 1);
      }
      ++task.AdNum;
      if (task.AdNum >= CashOutRow::Stage(row.TaskNeedAd, n)) AdvanceTask(kind, task.Index, true);
      break;
    case State::None:
      // Gold and Amazon items also require a number of watched ads, so an ad alone can make them
      // affordable. Cash depends on the balance only and is checked when that changes.
      if (kind != CashOutKind::Cash && CanAfford(kind, row)) AdvanceTask(kind, task.Index, true);
      break;
    default:
      break;
  }
}

void CashOutTaskManager::OnAdWatched() {
  if (!mLoaded) return;
  // Both counters are raised before the loop, because CanAfford reads the Amazon one while the
  // items are being handled.
  if (!IsNewPlayer()) ++mData.WatchAdTimesOutNewPlayerCash;
  if (IsCompletedNewPlayerAmazon()) ++mData.WatchAdTimesOutNewPlayerAmazon;
  for (CashOutKind kind : {CashOutKind::Gold, CashOutKind::Amazon, CashOutKind::Cash}) {
    std::vector<CashOutTaskData>& tasks = mData.Tasks(kind);
    // One ad counts towards each item that is in a fitting stage, not just the first.
    for (size_t i = 0; i < tasks.size(); ++i)
      if (const CashOutRow* row = Row(kind, static_cast<int>(i))) CountAd(kind, tasks[i], *row);
  }
}

void CashOutTaskManager::CountCashPreTaskAd(int index) {
  CashOutTaskData* task = Task(CashOutKind::Cash, index);
  const CashOutRow* row = Row(CashOutKind::Cash, index);
  // Ads for an item in another state are dropped, so a late call cannot disturb a later stage.
  if (!task || !row || task->CurState() != State::PreTask) return;
  if (task->StateIndex() == kCodeRedeemed) task->SetStateIndex(kCodePreTaskAd);
  ++task->AdNum;
  // The last item in the list needs only its ads. The others must also have waited until EndTime;
  // if the ads come first, CheckTaskTimers moves the item on when the time is up.
  const bool lastItem = index == static_cast<int>(mData.CashTasks.size()) - 1;
  if (task->AdNum >= row->NeedAdNum && (lastItem || TimeUtil::IsPast(task->EndTime)))
    AdvanceTask(CashOutKind::Cash, index, true);
}

void CashOutTaskManager::CountCashFirstTaskAd(int index) {
  CashOutTaskData* task = Task(CashOutKind::Cash, index);
  const CashOutRow* row = Row(CashOutKind::Cash, index);
  // The counterpart of the n < 2 exception in CountAd: ads for cash task 1 count only when
  // reported for this one item, and tasks from 2 on are left to CountAd, so no ad is counted
  // twice.
  if (!task || !row || task->CurState() != State::Task || task->TaskIndex != 1) return;
  const int code = task->StateIndex();
  if (code == TaskCode(1, kTaskStarted) || code == TaskCode(1, kTaskRestarted)) task->SetStateIndex(code + 1);
  ++task->AdNum;
  if (task->AdNum >= CashOutRow::Stage(row->TaskNeedAd, 1)) AdvanceTask(CashOutKind::Cash, index, true);
}

// --- timers -------------------------------------------------------------------------

void CashOutTaskManager::CheckTaskTimers() {
  // Also holds back the giveaway check at the end until the tasks are loaded.
  if (!mLoaded) return;
  // The new-player activity, like each stage below, lasts at most its whole
  // length from now, also after the clock is set back.
  const engine::DateTime activityLatest = TimeUtil::Now().AddSeconds(std::max(mNewPlayer.ActiveDur, 0));
  if (mData.NewPlayerActiveEndTime > activityLatest) mData.NewPlayerActiveEndTime = activityLatest;
  for (CashOutKind kind : {CashOutKind::Gold, CashOutKind::Amazon, CashOutKind::Cash}) {
    std::vector<CashOutTaskData>& tasks = mData.Tasks(kind);
    for (size_t i = 0; i < tasks.size(); ++i) {
      CashOutTaskData& task = tasks[i];
      const CashOutRow* row = Row(kind, static_cast<int>(i));
      if (!row) continue;
      // Has to run before the deadline is tested, so that a far-off end is shortened first.
      KeepWaitWithinItsLength(kind, task, *row);
      if (!TimeUtil::IsPast(task.EndTime)) continue;
      const State state = task.CurState();
      // The same false has two results: an overdue task fails, while a review passes, since
      // AdvanceTask ignores the flag there. A cash item's wait ends only if its ads are complete
      // as well; otherwise it stays until the missing ads are watched.
      if (state == State::Task || state == State::Review)
        AdvanceTask(kind, task.Index, false);
      else if (kind == CashOutKind::Cash && state == State::PreTask && task.AdNum >= row->NeedAdNum)
        AdvanceTask(kind, task.Index, true);
    }
  }
  CheckGiveaways();
}

void CashOutTaskManager::KeepWaitWithinItsLength(CashOutKind kind, CashOutTaskData& task, const CashOutRow& row) {
  // The whole wait of the stage the item is in: a task stage, a review, or
  // the cash item's wait before its first task.
  int seconds = 0;
  switch (task.CurState()) {
    case State::Task: seconds = CashOutRow::Stage(row.TaskDurTime, task.TaskIndex); break;
    case State::Review: seconds = CashOutRow::Stage(row.ReviewDurTime, task.TaskIndex); break;
    case State::PreTask:
      if (kind != CashOutKind::Cash) return;
      seconds = row.NeedWait;
      break;
    // In the other states EndTime is a leftover that nothing waits for, so it is not touched.
    default: return;
  }
  // An end further off than the whole wait was set on a clock since set
  // back (a phone's clock corrected); the wait then ends one whole wait from
  // now instead of when the old moment comes round again.
  const engine::DateTime latest = TimeUtil::Now().AddSeconds(std::max(seconds, 0));
  // With a wait of 3600 seconds, an end five hours off becomes one hour from now. Ends within the
  // hour keep their value, so running this on each check does not prolong a wait.
  if (task.EndTime > latest) task.EndTime = latest;
}

void CashOutTaskManager::CheckGiveaways() {
  GameData* data = PlayerRecord();
  if (!data) return;
  constexpr std::int64_t periodMs = std::int64_t{GameConst::GiveawaysRefreshInterval} * 1000;
  // The next reset is never more than a period away; one further off was set
  // on a clock since set back. It comes back by whole periods, so the
  // lottery's countdown shows at most a period and the rhythm is kept.
  const std::int64_t aheadMs = (data->GiveawaysRefreshTime - TimeUtil::Now()).TotalMilliseconds();
  if (aheadMs > periodMs) {
    // Subtracting 1 keeps an exact multiple from landing on now. At 2.5 periods ahead, two are
    // taken off and half a period remains; at exactly 2, one is taken off and a full period
    // remains.
    const std::int64_t periodsBack = (aheadMs - 1) / periodMs;
    data->GiveawaysRefreshTime =
        data->GiveawaysRefreshTime.AddSeconds(-static_cast<double>(periodsBack * GameConst::GiveawaysRefreshInterval));
    // Correcting the time is not a reset, so the giveaways are not refreshed here.
    return;
  }
  if (!TimeUtil::IsPast(data->GiveawaysRefreshTime)) return;
  // Whole periods, so a clock moved far ahead refreshes once, not every second.
  const std::int64_t behindMs = (TimeUtil::Now() - data->GiveawaysRefreshTime).TotalMilliseconds();
  // The extra period puts the next reset in the future: 2.5 periods behind gives 3 and leaves half
  // a period to go, and 0 behind gives 1.
  const std::int64_t periods = behindMs / periodMs + 1;
  data->GiveawaysRefreshTime =
      data->GiveawaysRefreshTime.AddSeconds(static_cast<double>(periods * GameConst::GiveawaysRefreshInterval));
  // The new time is already set when the callback runs; without a callback only the schedule
  // moves.
  if (RefreshGiveaways) RefreshGiveaways();
}

void CashOutTaskManager::AdvanceTimes(int hours) {
  if (!mLoaded) return;
  // Two hours takes 7200 seconds off each deadline. Nothing advances here; the next timer check
  // acts on the ends that have passed. The new-player activity and the giveaways keep their times.
  for (CashOutKind kind : kKinds)
    for (CashOutTaskData& task : mData.Tasks(kind)) task.EndTime = task.EndTime.AddSeconds(-3600.0 * hours);
}

// --- affordability ------------------------------------------------------------------

bool CashOutTaskManager::CanAfford(CashOutKind kind, const CashOutRow& row) const {
  const GameData* data = PlayerRecord();
  if (!data) return false;
  switch (kind) {
    // Gold compares the player's ad total, while Amazon below uses the separate count kept in
    // mData, which grows only once the Amazon condition is met. Cash has no ad requirement at this
    // point.
    case CashOutKind::Gold: return data->WatchAdTimes >= row.NeedAdNum && data->Gold >= row.Price;
    case CashOutKind::Cash: return data->Cash >= row.Price;
    case CashOutKind::Amazon:
      return mData.WatchAdTimesOutNewPlayerAmazon >= row.NeedAdNum && data->Amazon >= row.Price;
  }
  return false;
}

void CashOutTaskManager::CheckAffordable(CashOutKind kind) {
  if (!mLoaded) return;
  std::vector<CashOutTaskData>& tasks = mData.Tasks(kind);
  for (size_t i = 0; i < tasks.size(); ++i) {
    CashOutTaskData& task = tasks[i];
    const CashOutRow* row = Row(kind, static_cast<int>(i));
    if (!row) continue;
    const bool affordable = CanAfford(kind, *row);
    // Only unpaid items follow the balance, in both directions. An item with a task number has
    // been paid for, so a low balance no longer sends it back.
    if (task.CurState() == State::None) {
      // A cash item that has never been affordable gets its first code here, going from 0 to 1
      // without a change of state or an event.
      if (affordable)
        AdvanceTask(kind, task.Index, true);
      else if (kind == CashOutKind::Cash && task.StateIndex() == 0)
        task.SetStateIndex(kCodeUnaffordable);
    } else if (task.CurState() == State::CanCashOut && task.TaskIndex == 0 && !affordable) {
      // False means not confirmed, so the item falls back to None and nothing is deducted.
      AdvanceTask(kind, task.Index, false);
    }
  }
}

void CashOutTaskManager::CheckGoldTasks() { CheckAffordable(CashOutKind::Gold); }

void CashOutTaskManager::CheckCashTasks() {
  const GameData* data = PlayerRecord();
  const engine::DateTime now = TimeUtil::Now();
  // Ends the activity for good once the cash target is reached. IsNewPlayer also looks at the
  // current balance, so without this, spending cash before the deadline would make the player
  // count as new again.
  if (mLoaded && data && data->Cash >= mNewPlayer.NeedCash && now < mData.NewPlayerActiveEndTime)
    mData.NewPlayerActiveEndTime = now;
  CheckAffordable(CashOutKind::Cash);
}

void CashOutTaskManager::CheckAmazonTasks() { CheckAffordable(CashOutKind::Amazon); }

// --- the player ---------------------------------------------------------------------

void CashOutTaskManager::SetAccountInfo(PaymentChannel channel, const std::string& text) {
  const int slot = static_cast<int>(channel);
  if (slot < 0 || slot >= PAYMENT_CHANNEL_COUNT) return;
  CashOutReports::AccountStored(channel);
  // A stored record may hold fewer slots than there are channels; the added ones are empty texts.
  if (mData.CashOutInfos.size() < static_cast<size_t>(PAYMENT_CHANNEL_COUNT))
    mData.CashOutInfos.resize(PAYMENT_CHANNEL_COUNT);
  mData.CashOutInfos[static_cast<size_t>(slot)] = text;
}

const std::string& CashOutTaskManager::AccountInfo(PaymentChannel channel) const {
  // Static, so the returned reference stays valid for a channel without a slot.
  static const std::string none;
  const int slot = static_cast<int>(channel);
  if (slot < 0 || slot >= static_cast<int>(mData.CashOutInfos.size())) return none;
  return mData.CashOutInfos[static_cast<size_t>(slot)];
}

bool CashOutTaskManager::IsNewPlayer() const {
  const GameData* data = PlayerRecord();
  // Both limits must hold: the deadline has not passed and the cash is still below the target.
  // Before loading the answer is false.
  return mLoaded && data && TimeUtil::Now() < mData.NewPlayerActiveEndTime && data->Cash < mNewPlayer.NeedCash;
}

bool CashOutTaskManager::IsCompletedNewPlayerAmazon() const {
  const GameData* data = PlayerRecord();
  // Ads and login days must both be reached. OnAdWatched counts ads towards Amazon items only from
  // then on.
  return mLoaded && data && data->WatchAdTimes >= mNewPlayer.AmazonConditionAd &&
         data->LoginDay >= mNewPlayer.AmazonConditionDay;
}
