#pragma once
// Row records of the "PreUIConfig" workbook: windows built in advance.
// Columns are read-only and named as in the sheet; rows come from EEDataManager.

#include <string>

#include "data/EERowData.h"
#include "data/RecordSchema.h"

// A window class to build at start. Key: `Id`.
class PreUIConfig_Record : public EERowData {
 public:
  int Id() const { return mId; }
  const std::string& Name() const { return mName; }

  static const RecordSchema& Schema();

 private:
  int mId = 0;
  std::string mName;
};
