/*
 * Keeps the sheet classes sorted by name and the record schemas in the order added; adding returns
 * the catalogue, so calls chain.
 */
#include "data/DataCatalogue.h"

#include <algorithm>

DataCatalogue& DataCatalogue::AddSheet(std::string name, std::function<std::unique_ptr<EERowDataCollection>()> create) {
  // An equal name goes after those already present, keeping duplicates in the order added.
  auto at = std::upper_bound(mSheets.begin(), mSheets.end(), name,
                             [](const std::string& n, const SheetClass& sheet) { return n < sheet.name; });
  mSheets.insert(at, SheetClass{std::move(name), std::move(create)});
  return *this;
}

DataCatalogue& DataCatalogue::AddRecord(RecordSchema schema) {
  mRecords.push_back(std::move(schema));
  return *this;
}

const RecordSchema* DataCatalogue::FindRecord(std::string_view recordName) const {
  for (const auto& record : mRecords)
    if (record.RecordName() == recordName) return &record;
  return nullptr;
}
