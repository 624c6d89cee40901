#pragma once
// Owner of the player's record (GameData): creates it on the first run,
// loads and saves it under "X028Data", catches up token regeneration and the
// fragment reset on load, runs the daily reset, and is the one place where
// rewards of every RewardType are credited or spent.
//
// A damaged save never loses the player's progress silently: every save
// also keeps the same text as a backup under "X028Data_Backup". When the
// main copy is missing or cannot be read (not JSON, a member of the wrong
// kind, a record without a UID, a number or a blob where the text belongs),
// what it held is kept under "X028Data_Damaged", the record is recovered
// from the backup, and the healthy record is written back; only with no
// readable copy at all does a new record start (a damaged backup's text is
// then kept too: under "X028Data_Damaged" when it was the only copy, under
// "X028Data_Backup_Damaged" when it differs from the main copy's). A first
// run is the one start with neither copy. Each step is logged.
//
// Balances a record cannot hold (negative gold, cash and the other
// currencies, keys outside 0 to 3) are brought into range on load with a
// warning naming the member.
//
// Set-up points the application controller fills at start:
//  - SetCashOutHooks: the cash-out task manager (affordability checks after
//    balance changes, counted ads). Without it nothing is told.
//  - SetRewardFlight: the flying reward icons. Without it a reward credited
//    "with flight" is credited at once with its change event.
// The tables (`UserGroup`) come from GameTables, the random source and new
// player ids from RandomDraws.

#include <memory>
#include <string_view>

#include "core/RewardType.h"
#include "core/Singleton.h"
#include "engine/core/Math.h"
#include "player/GameData.h"

class ICashOutTaskHooks;
class IRewardFlight;

class PlayerDataManager : public Singleton<PlayerDataManager> {
 public:
  static constexpr std::string_view SAVE_KEY = "X028Data";
  static constexpr std::string_view BACKUP_KEY = "X028Data_Backup";
  static constexpr std::string_view DAMAGED_KEY = "X028Data_Damaged";
  static constexpr std::string_view DAMAGED_BACKUP_KEY = "X028Data_Backup_Damaged";

  void SetCashOutHooks(ICashOutTaskHooks* hooks) { mCashOutHooks = hooks; }
  void SetRewardFlight(IRewardFlight* flight) { mRewardFlight = flight; }

  // The record; null until LoadData, then always the same record.
  GameData* Data() const { return mData.get(); }

  // Loads the stored record (or creates a new one) and catches up the time
  // that passed since it was saved. Runs once; later calls do nothing.
  void LoadData();
  // Stores the record under SAVE_KEY (and BACKUP_KEY), then flushes the
  // preference store. Nothing before LoadData.
  void SaveData();
  // The once-per-calendar-day reset; does not save.
  void DailyRefresh();
  // Every prize fragment back to 0.
  void ResetFragments();
  // One more rewarded ad watched.
  void CountAdWatched();

  // The balance of a reward kind: Giveaways sums every fragment; Token,
  // Empty and the jackpots give 0.
  int GetRewardNum(RewardType type) const;
  // Credits (amount > 0) or spends (amount < 0) a reward. Only keys are kept
  // within bounds (0 to 3): other balances may go negative, so spenders test
  // the balance first. With updateText the balance's change event is
  // published for the kinds whose event depends on it. Does not save.
  void AddReward(RewardType type, int amount, bool updateText);
  // Gold, Cash, Key, Amazon, Gem, Diamond and GiftBoxGem fly from `start`
  // (world position) into their balance display, which then shows the
  // change; other kinds are credited with their change event at once.
  void AddRewardWithFlight(RewardType type, int amount, engine::Vec3 start);

 private:
  friend class Singleton<PlayerDataManager>;
  PlayerDataManager() = default;

  std::unique_ptr<GameData> CreateNewData() const;
  // The stored record, from the backup when the main copy is missing or
  // damaged (`recovered`, the damage kept aside and logged); null when there
  // is no readable copy (`firstRun` when there is no copy at all).
  std::unique_ptr<GameData> ReadStored(bool& recovered, bool& firstRun);
  // The time that passed since the record was saved: regenerated tokens and
  // a missed fragment reset.
  void CatchUp(GameData& data, engine::DateTime now);

  std::unique_ptr<GameData> mData;
  ICashOutTaskHooks* mCashOutHooks = nullptr;
  IRewardFlight* mRewardFlight = nullptr;
};
