#pragma once
// Row records of the "Shop" workbook: background prices.
// Columns are read-only and named as in the sheet; rows come from EEDataManager.

#include "data/EERowData.h"
#include "data/RecordSchema.h"

// The price of the next background, keyed by the number already owned. Key: `Id`.
class Shop_Record : public EERowData {
 public:
  int Id() const { return mId; }
  int CostGold() const { return mCostGold; }
  int CostCash() const { return mCostCash; }

  static const RecordSchema& Schema();

 private:
  int mId = 0;
  int mCostGold = 0;
  int mCostCash = 0;
};
