/*
 * Turns the text of each catalogued sheet into rows that can be looked up by key. Load empties the
 * old state and passes the sheets one by one to LoadSheet, which fetches the text, finds the row
 * schema, reads the cells, builds the rows and picks the dictionary by key type. Index then checks
 * the keys and files the finished table under its record type, the same type the templated getters
 * ask for. Problems go through Fail, which both logs and records them, and end the work on that
 * sheet only. Before the first Load the lookups find nothing.
 */
#include "data/EEDataManager.h"

#include <variant>

#include "data/GameSheets.h"
#include "data/SheetReader.h"
#include "engine/log/PlatformLog.h"

namespace {

// The prefix is a string_view, so it is made a std::string before the text can be appended with +.
void WriteLog(engine::LogSeverity severity, const std::string& text) {
  engine::PlatformLog::Write(severity, std::string(EEDataManager::kLogPrefix) + text);
}

std::string KeyText(int key) { return std::to_string(key); }
const std::string& KeyText(const std::string& key) { return key; }

// A problem of the whole sheet keeps the defaults: row 0, no column and no key. Note that column
// comes before row and key in the parameters, but not in the struct.
DataIssue Issue(const std::string& sheet, std::string message, std::string column = {}, int row = 0,
                std::string key = {}) {
  return {.sheet = sheet, .row = row, .key = std::move(key), .column = std::move(column), .message = std::move(message)};
}

// std::get throws when the cell holds another type, so K must match the key column's type;
// LoadSheet sees to that by switching on the type before it calls Index.
template <class K>
K CellKey(const CellValue& cell) {
  return std::get<K>(cell);
}

}  // namespace

EEDataManager::EEDataManager(SheetLoader loader) : EEDataManager(std::move(loader), GameDataCatalogue()) {}

EEDataManager::EEDataManager(SheetLoader loader, DataCatalogue catalogue)
    : mLoader(std::move(loader)), mCatalogue(std::move(catalogue)) {}

EEDataManager::~EEDataManager() = default;

// A reload destroys the old rows first, so record pointers handed out earlier dangle afterwards
// and must be fetched again.
void EEDataManager::Load() {
  dataCollectionDictInt.clear();
  dataCollectionDictStr.clear();
  mIssues.clear();
  for (const SheetClass& sheetClass : mCatalogue.Sheets()) LoadSheet(sheetClass);
  WriteLog(engine::LogSeverity::Info, std::to_string(TableCount()) + " tables loaded.");
}

void EEDataManager::LoadSheet(const SheetClass& sheetClass) {
  const std::string& name = sheetClass.name;
  // An empty loader counts as a missing file for each sheet; calling it would throw
  // std::bad_function_call.
  std::optional<std::string> text = mLoader ? mLoader(name) : std::nullopt;
  if (!text) {
    Fail(Issue(name, "the sheet file is missing"), "EEDataManager: Load asset error, sheet name " + name);
    return;
  }

  std::unique_ptr<EERowDataCollection> sheet = sheetClass.create();
  // The schema is found by name: a sheet called "Wheel" needs a registered record named
  // "Wheel_Record".
  const RecordSchema* schema = mCatalogue.FindRecord(sheet->RecordName());
  if (!schema) {
    Fail(Issue(name, "no row record type " + sheet->RecordName()),
         "EEDataManager: Cannot find record type " + sheet->RecordName() + " of sheet " + name);
    return;
  }

  SheetContent content = SheetReader::Read(name, *text, *schema);
  // One unreadable cell costs the whole sheet, but all its issues are reported, not just the
  // first.
  if (!content.issues.empty()) {
    for (DataIssue& issue : content.issues) {
      // The log line is built before the issue is moved away on the next line.
      std::string line = "Load " + name + " failed: " + issue.ToString();
      Fail(std::move(issue), line);
    }
    return;
  }
  for (SheetRow& row : content.rows) sheet->AddRow(schema->MakeRow(std::move(row.cells)));
  // The post-load hooks run before Index reads the keys, so the rows are final when they are
  // indexed.
  sheet->OnDataLoaded();

  // A negative index means that the schema marks no key column.
  const int key = schema->KeyColumn();
  if (key < 0) {
    Fail(Issue(name, "the record has no key column"), "EEDataManager: Cannot find Key field in sheet " + name);
    return;
  }
  // The key type decides which dictionary receives the table, and so which GetRecord overload can
  // find its rows.
  switch (schema->Columns()[key].type) {
    case ColumnType::Int:
      Index(name, *schema, std::move(sheet), dataCollectionDictInt);
      break;
    case ColumnType::String:
      Index(name, *schema, std::move(sheet), dataCollectionDictStr);
      break;
    default:
      Fail(Issue(name, "the key column is neither int nor string", schema->Columns()[key].name),
           "Load " + name + " failed. There is no valid Key field in ");
      break;
  }
}

// Builds the table in a local variable and stores it only when all keys are unique. On a duplicate
// the sheet, owned by the parameter, is freed with its rows and the dictionary stays untouched.
// LoadSheet may ignore the result because Fail has already recorded the problem.
template <class K>
bool EEDataManager::Index(const std::string& sheetName, const RecordSchema& schema,
                          std::unique_ptr<EERowDataCollection> sheet,
                          std::unordered_map<std::type_index, Table<K>>& into) {
  Table<K> table;
  std::unordered_map<K, int> firstRow;
  const int keyColumn = schema.KeyColumn();
  for (int i = 0; i < sheet->RowCount(); ++i) {
    const EERowData* row = sheet->RowAt(i);
    K key = CellKey<K>(schema.Read(*row, keyColumn));
    // Remembers the 1-based row where each key first appeared. With keys 5, 7, 5 the third pass (i
    // = 2) finds row 1 stored, and the message names rows 1 and 3. The key is copied here because
    // it is still needed below.
    auto [seen, added] = firstRow.emplace(key, i + 1);
    if (!added) {
      std::string what = "duplicate key " + KeyText(key) + " in rows " + std::to_string(seen->second) + " and " +
                         std::to_string(i + 1);
      Fail(Issue(sheetName, "duplicate key, first used in row " + std::to_string(seen->second),
                 schema.Columns()[keyColumn].name, i + 1, KeyText(key)),
           "EEDataManager: Index " + sheetName + " failed: " + what);
      return false;
    }
    table.byKey.emplace(std::move(key), row);
    table.rows.push_back(row);
  }
  // Moving the collection leaves the row objects where they are, so the pointers in rows and byKey
  // stay valid for as long as the table holds the sheet.
  table.sheet = std::move(sheet);
  into[schema.RecordType()] = std::move(table);
  return true;
}

// The log text is separate from the issue because the two are worded differently for the same
// problem.
void EEDataManager::Fail(DataIssue issue, const std::string& logText) {
  WriteLog(engine::LogSeverity::Error, logText);
  mIssues.push_back(std::move(issue));
}

int EEDataManager::TableCount() const {
  return static_cast<int>(dataCollectionDictInt.size() + dataCollectionDictStr.size());
}

// Searches in two steps, first the table by record type, then the row by key. GetRecord can cast
// the result statically because a table holds rows of its own record type only.
const EERowData* EEDataManager::FindByInt(std::type_index type, int key) const {
  auto table = dataCollectionDictInt.find(type);
  if (table == dataCollectionDictInt.end()) return nullptr;
  auto row = table->second.byKey.find(key);
  return row == table->second.byKey.end() ? nullptr : row->second;
}

const EERowData* EEDataManager::FindByString(std::type_index type, const std::string& key) const {
  auto table = dataCollectionDictStr.find(type);
  if (table == dataCollectionDictStr.end()) return nullptr;
  auto row = table->second.byKey.find(key);
  return row == table->second.byKey.end() ? nullptr : row->second;
}

// A caller listing rows need not know the key type, so both dictionaries are tried. The pointer
// refers to the table's own vector and lasts until the next Load.
const std::vector<const EERowData*>* EEDataManager::FindRows(std::type_index type) const {
  if (auto table = dataCollectionDictInt.find(type); table != dataCollectionDictInt.end()) return &table->second.rows;
  if (auto table = dataCollectionDictStr.find(type); table != dataCollectionDictStr.end()) return &table->second.rows;
  return nullptr;
}
