#pragma once
// The sheet classes and row record types the table manager knows. The game's
// own catalogue (GameDataCatalogue, in GameSheets.h) lists all 27 sheets of the
// ten workbooks; tests build small ones of their own.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/EERowDataCollection.h"
#include "data/RecordSchema.h"

struct SheetClass {
  std::string name;  // the sheet class name, which is also its asset's name
  std::function<std::unique_ptr<EERowDataCollection>()> create;
};

class DataCatalogue {
 public:
  template <class Sheet>
  DataCatalogue& AddSheet() {
    return AddSheet(Sheet().SheetClassName(), [] { return std::make_unique<Sheet>(); });
  }
  DataCatalogue& AddSheet(std::string name, std::function<std::unique_ptr<EERowDataCollection>()> create);
  DataCatalogue& AddRecord(RecordSchema schema);

  // Every sheet class in type order: ordinal order of the class names.
  const std::vector<SheetClass>& Sheets() const { return mSheets; }
  // The record type of that name, or null.
  const RecordSchema* FindRecord(std::string_view recordName) const;

 private:
  std::vector<SheetClass> mSheets;
  std::vector<RecordSchema> mRecords;
};
