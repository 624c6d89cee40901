#pragma once
// Owner of the cash-out task records: moves every item of the three
// catalogues through its task state machine, deducts the price when an item
// is redeemed, counts watched ads, ends timed stages every second, and keeps
// the account text per payment channel and the new-player activity's end.
// Every step publishes CashOutTaskChangedEvent.
//
// Money safety: the redeeming step (price deducted, state advanced) is saved
// at once, the player record and this record in one preference commit, so a
// kill can neither refund a redemption nor charge it twice. A stored record
// that cannot be read is kept under DAMAGED_KEY with an error line and the
// tasks start over.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cashout/CashOutRow.h"
#include "cashout/CashOutTaskData.h"
#include "cashout/CashOutTasks.h"
#include "cashout/PaymentChannel.h"
#include "core/CashOutKind.h"
#include "core/Singleton.h"
#include "engine/core/Object.h"
#include "player/ICashOutTaskHooks.h"

class CashOutTaskManager : public Singleton<CashOutTaskManager>, public ICashOutTaskHooks {
 public:
  static constexpr std::string_view SAVE_KEY = "CashOutTask";
  static constexpr std::string_view DAMAGED_KEY = "CashOutTask_Damaged";

  // At start: reads the new-player thresholds and the rows, loads the stored
  // record or creates it, and starts the one-second timer of CheckTaskTimers.
  // Runs once; later calls do nothing.
  void LoadTasks();
  bool IsLoaded() const { return mLoaded; }
  // Stores the record under SAVE_KEY and flushes the preference store.
  void SaveTasks();
  // Stores the record without flushing (the caller's commit writes it).
  void StoreTasks();

  // The kind's task list; empty before LoadTasks.
  const std::vector<CashOutTaskData>& GetTasks(CashOutKind kind) const;
  // The kind's row `index`; null when the sheet has no such row.
  const CashOutRow* Row(CashOutKind kind, int index) const;

  // One state-machine step of task `index`; the record after it. An index
  // without a task (or without its row) changes nothing and answers an
  // empty record.
  CashOutTaskData AdvanceTask(CashOutKind kind, int index, bool success);

  void OnAdWatched() override;
  // Ends the timed stages whose time ran out; every second.
  void CheckTaskTimers();
  void CheckGoldTasks() override;
  void CheckCashTasks() override;
  void CheckAmazonTasks() override;

  // The two ad-count steps the game carries for the cash pre-task and cash
  // task 1; no flow calls them (the sheets decide how those stages play).
  void CountCashPreTaskAd(int index);
  void CountCashFirstTaskAd(int index);

  // Reports the account's use, then stores the text as entered.
  void SetAccountInfo(PaymentChannel channel, const std::string& text);
  // The stored account text of a channel; empty when none.
  const std::string& AccountInfo(PaymentChannel channel) const;
  // The payment channel last chosen (-1 when none).
  int CurCashCashOutType() const { return mData.CurCashCashOutType; }
  void SetCurCashCashOutType(PaymentChannel channel) { mData.CurCashCashOutType = static_cast<int>(channel); }

  // The new-player activity runs and the player's cash is below its goal.
  bool IsNewPlayer() const;
  // The Amazon cards' entry condition (watched ads and login days) holds.
  // Both answer no before LoadTasks (the thresholds are not read yet).
  bool IsCompletedNewPlayerAmazon() const;
  const NewPlayerRules& NewPlayer() const { return mNewPlayer; }

  // The highest progress code recorded (analytics "cash_progress").
  static int CashMaxIndex() { return CashProgress::Max(); }
  const CashOutTasks& Data() const { return mData; }

  // The test panel's shortcut: every timed stage ends `hours` earlier.
  void AdvanceTimes(int hours);

  // The prize lottery's refresh when its 8-day moment passes (filled by the
  // lottery's room; empty: only the moment moves on).
  std::function<void()> RefreshGiveaways;

 private:
  friend class Singleton<CashOutTaskManager>;
  CashOutTaskManager() = default;

  CashOutTasks CreateTasks() const;
  // The stored record, or nothing: none stored, or a damaged one (`damaged`;
  // kept aside and logged).
  std::optional<CashOutTasks> ReadStored(bool& damaged);
  void KeepDamaged(const std::string& text, const std::string& why);

  CashOutTaskData* Task(CashOutKind kind, int index);
  const std::vector<CashOutRow>& Rows(CashOutKind kind) const;
  void StartTask(CashOutTaskData& task, const CashOutRow& row, int taskIndex);
  void Redeem(CashOutKind kind, CashOutTaskData& task, const CashOutRow& row);
  void CountAd(CashOutKind kind, CashOutTaskData& task, const CashOutRow& row);
  void CheckAffordable(CashOutKind kind);
  bool CanAfford(CashOutKind kind, const CashOutRow& row) const;
  void CheckGiveaways();
  // Brings an item's end back to at most its stage's whole wait from now.
  void KeepWaitWithinItsLength(CashOutKind kind, CashOutTaskData& task, const CashOutRow& row);

  bool mLoaded = false;
  CashOutTasks mData;
  std::vector<CashOutRow> mRows[3];
  NewPlayerRules mNewPlayer;
  engine::Object mTimerOwner;  // owner of the one-second timer
};
