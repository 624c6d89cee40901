#pragma once
// Row records of the "Gameplay" workbook: the slot machine and the piggy bank.
// Columns are read-only and named as in the sheet; rows come from EEDataManager.

#include <vector>

#include "data/EERowData.h"
#include "data/RecordSchema.h"

// One piggy-bank level. Key: `Lv`.
class PigReward_Record : public EERowData {
 public:
  int Lv() const { return mLv; }
  int RewardCash() const { return mRewardCash; }
  int CostGold() const { return mCostGold; }
  int NeedOpenTimes() const { return mNeedOpenTimes; }

  static const RecordSchema& Schema();

 private:
  int mLv = 0;
  int mRewardCash = 0;
  int mCostGold = 0;
  int mNeedOpenTimes = 0;
};

// One reel strip: reel number from 1 at the left, symbol ids in order. Key: `GroupId`.
class SlotGroups_Record : public EERowData {
 public:
  int GroupId() const { return mGroupId; }
  const std::vector<int>& Items() const { return mItems; }

  static const RecordSchema& Schema();

 private:
  int mGroupId = 0;
  std::vector<int> mItems;
};

// One symbol of the pay table; ids 1 to 10 pay, the last row (11) is the wild symbol. Key: `SlotId`.
class SlotReward_Record : public EERowData {
 public:
  int SlotId() const { return mSlotId; }
  const std::vector<int>& NeedNum() const { return mNeedNum; }
  const std::vector<int>& RewardNum() const { return mRewardNum; }
  int GemNum() const { return mGemNum; }
  const std::vector<int>& rate() const { return mRate; }

  static const RecordSchema& Schema();

 private:
  int mSlotId = 0;
  std::vector<int> mNeedNum;
  std::vector<int> mRewardNum;
  int mGemNum = 0;
  std::vector<int> mRate;
};
