/*
 * Answers level questions from a list of rows and applies an opening to the player's record. Every
 * lookup goes through IndexOf, so levels outside the list are pulled to its ends.
 */
#include "rewards/piggybank/PigBank.h"

#include <algorithm>

#include "data/EEDataManager.h"
#include "data/GameTables.h"
#include "data/GameplayRecords.h"
#include "player/GameData.h"

PigBank::PigBank(std::vector<PigLevel> levels) : mLevels(std::move(levels)) {}

PigBank PigBank::FromTables() {
  std::vector<PigLevel> levels;
  if (const EEDataManager* tables = GameTables::Get()) {
    if (const auto rows = tables->GetRecordList<PigReward_Record>()) {
      // Rows are later found by position, not by Lv, so the table must be in level order.
      for (const PigReward_Record* row : *rows)
        levels.push_back({row->Lv(), row->RewardCash(), row->CostGold(), row->NeedOpenTimes()});
    }
  }
  return PigBank(std::move(levels));
}

// Needs at least one row, as std::clamp requires its bounds in order. With 5 rows, level 0 gives
// index 0 and level 9 gives 4.
int PigBank::IndexOf(int lv) const { return std::clamp(lv - 1, 0, static_cast<int>(mLevels.size()) - 1); }

const PigLevel& PigBank::Row(int lv) const { return mLevels[IndexOf(lv)]; }

bool PigBank::IsLastLevel(int lv) const { return IndexOf(lv) + 1 >= static_cast<int>(mLevels.size()); }

const PigLevel& PigBank::NextRow(int lv) const { return IsLastLevel(lv) ? mLevels.back() : mLevels[IndexOf(lv) + 1]; }

int PigBank::NeededOpenings(int lv) const { return IsLastLevel(lv) ? -1 : NextRow(lv).NeedOpenTimes; }

float PigBank::CoinShare(int coins) { return std::clamp(static_cast<float>(coins) / FULL_COINS, 0.f, 1.f); }

float PigBank::LevelShare(int lv, int openings) const {
  const int need = NextRow(lv).NeedOpenTimes;
  if (need <= 0) return 1.f;
  return std::clamp(static_cast<float>(openings) / need, 0.f, 1.f);
}

int PigBank::Open(GameData& data) const {
  const int paid = Row(data.PigRewardLv).RewardCash;
  const int needed = NeededOpenings(data.PigRewardLv);
  ++data.TotalGetPigRewardCount;
  // The count is for life and is not reset when the level rises.
  if (needed > 0 && data.TotalGetPigRewardCount >= needed) data.PigRewardLv = IndexOf(data.PigRewardLv) + 2;
  data.CurPigRewardNum = 0;
  return paid;
}
