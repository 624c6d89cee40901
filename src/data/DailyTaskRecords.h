#pragma once
// Row records of the "DailyTask" workbook: daily tasks; loaded with the others, read by no operation
// of the game.
// Columns are read-only and named as in the sheet; rows come from EEDataManager.

#include <string>

#include "data/EERowData.h"
#include "data/RecordSchema.h"

// One daily task; `RewardType` holds a `RewardType` member name. Key: `Id`.
class DailyTask_Record : public EERowData {
 public:
  int Id() const { return mId; }
  const std::string& TaskType() const { return mTaskType; }
  int Condition() const { return mCondition; }
  const std::string& RewardType() const { return mRewardType; }
  int RewardNum() const { return mRewardNum; }

  static const RecordSchema& Schema();

 private:
  int mId = 0;
  std::string mTaskType;
  int mCondition = 0;
  std::string mRewardType;
  int mRewardNum = 0;
};
