#pragma once
// The table manager: loads every sheet of the game once and answers the three
// lookups the game makes: a row by int key, a row by string key, and all rows
// of a record type in sheet order. Rows are owned here and shared read-only.
//
// A sheet that is missing or broken (a cell that does not read, two rows with
// the same key) is logged, left out, and its lookups answer null; the other
// sheets load as usual.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "data/DataCatalogue.h"
#include "data/DataIssue.h"
#include "data/EERowData.h"
#include "data/EERowDataCollection.h"

class EEDataManager {
 public:
  // Sheet class name -> the sheet file's text, or nothing when there is none.
  using SheetLoader = std::function<std::optional<std::string>(const std::string& sheetClassName)>;

  // The prefix of every line the table tool writes to the platform log.
  static constexpr std::string_view kLogPrefix = "[EETable] ";

  // Knows the game's own sheets.
  explicit EEDataManager(SheetLoader loader);
  EEDataManager(SheetLoader loader, DataCatalogue catalogue);
  ~EEDataManager();
  EEDataManager(const EEDataManager&) = delete;
  EEDataManager& operator=(const EEDataManager&) = delete;

  // (Re)builds every table from the sheets, in type order.
  void Load();

  // The row of T with that key; null when T has no table keyed that way or
  // the key is absent. String keys compare exactly.
  template <class T>
  const T* GetRecord(int key) const {
    return static_cast<const T*>(FindByInt(typeid(T), key));
  }
  template <class T>
  const T* GetRecord(const std::string& key) const {
    return static_cast<const T*>(FindByString(typeid(T), key));
  }

  // A new list of all rows of T in sheet order; nothing when T was not loaded.
  template <class T>
  std::optional<std::vector<const T*>> GetRecordList() const {
    const std::vector<const EERowData*>* rows = FindRows(typeid(T));
    if (!rows) return std::nullopt;
    std::vector<const T*> list;
    list.reserve(rows->size());
    for (const EERowData* row : *rows) list.push_back(static_cast<const T*>(row));
    return list;
  }

  // Registered tables (int-keyed plus string-keyed) after the last load.
  int TableCount() const;
  // Every problem the last load met, in the order it met them.
  const std::vector<DataIssue>& Issues() const { return mIssues; }

 private:
  template <class K>
  struct Table {
    std::unique_ptr<EERowDataCollection> sheet;
    std::vector<const EERowData*> rows;  // sheet order
    std::unordered_map<K, const EERowData*> byKey;
  };

  void LoadSheet(const SheetClass& sheetClass);
  template <class K>
  bool Index(const std::string& sheetName, const RecordSchema& schema, std::unique_ptr<EERowDataCollection> sheet,
             std::unordered_map<std::type_index, Table<K>>& into);
  void Fail(DataIssue issue, const std::string& logText);

  const EERowData* FindByInt(std::type_index type, int key) const;
  const EERowData* FindByString(std::type_index type, const std::string& key) const;
  const std::vector<const EERowData*>* FindRows(std::type_index type) const;

  SheetLoader mLoader;
  DataCatalogue mCatalogue;
  std::unordered_map<std::type_index, Table<int>> dataCollectionDictInt;
  std::unordered_map<std::type_index, Table<std::string>> dataCollectionDictStr;
  std::vector<DataIssue> mIssues;
};
