#pragma once
// Row records of the "UserGroup" workbook: player groups.
// Columns are read-only and named as in the sheet; rows come from EEDataManager.

#include <string>
#include <vector>

#include "data/EERowData.h"
#include "data/RecordSchema.h"

// One player group. Key: `GroupId`.
class UserGroup_Record : public EERowData {
 public:
  const std::string& GroupId() const { return mGroupId; }
  const std::vector<std::string>& Country() const { return mCountry; }
  int Weight() const { return mWeight; }
  int NoRvTimes() const { return mNoRvTimes; }
  bool WheelRewardIsB() const { return mWheelRewardIsB; }

  static const RecordSchema& Schema();

 private:
  std::string mGroupId;
  std::vector<std::string> mCountry;
  int mWeight = 0;
  int mNoRvTimes = 0;
  bool mWheelRewardIsB = false;
};
