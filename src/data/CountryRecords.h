#pragma once
// Row records of the "Country" workbook: money rules per country.
// Columns are read-only and named as in the sheet; rows come from EEDataManager.

#include <string>
#include <vector>

#include "data/EERowData.h"
#include "data/RecordSchema.h"

// Money rules of one country: payment channels by preference (`PaymentChannel` names), the money
// pattern with "{0}" for the number, and the cash multiple. Key: `Code`.
class Country_Record : public EERowData {
 public:
  const std::string& Code() const { return mCode; }
  const std::vector<std::string>& Name() const { return mName; }
  const std::string& Symbol() const { return mSymbol; }
  int Multiple() const { return mMultiple; }

  static const RecordSchema& Schema();

 private:
  std::string mCode;
  std::vector<std::string> mName;
  std::string mSymbol;
  int mMultiple = 0;
};
