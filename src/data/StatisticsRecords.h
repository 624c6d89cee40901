#pragma once
// Row records of the "Statistics" workbook: attribution event rules.
// Columns are read-only and named as in the sheet; rows come from EEDataManager.

#include <string>
#include <vector>

#include "data/EERowData.h"
#include "data/RecordSchema.h"

// One attribution event: its name (or name prefix) and thresholds; row n serves `AFEventType` n. Key:
// `Id`.
class Statistics_Record : public EERowData {
 public:
  int Id() const { return mId; }
  const std::string& Name() const { return mName; }
  const std::vector<int>& Time() const { return mTime; }

  static const RecordSchema& Schema();

 private:
  int mId = 0;
  std::string mName;
  std::vector<int> mTime;
};
