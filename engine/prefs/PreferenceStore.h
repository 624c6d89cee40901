#pragma once
// The persistent key/value preferences of the game: int, float and string
// values under one flat namespace of text keys.
//
// Everything is read into memory when the store opens; setters and getters
// only touch that cache. Save() writes what changed since the last save (new
// values and deleted keys) to an SQLite file in one transaction, so:
//  - a process killed between saves loses only what was not saved yet;
//  - a process killed or a machine losing power during a save loses nothing
//    that an earlier save wrote (the transaction either lands whole or not).
// A fresh file stays empty until the first save, which creates the table in
// the same transaction: a first start waits for one durable commit.
// The file uses SQLite's rollback journal with full sync. Saves are rare
// (focus loss, pause, quit), so WAL's concurrent readers buy nothing, while
// a rollback-journal file is a single self-contained file at rest, which keeps
// moving a damaged one aside simple.
//
// A file that is not a database, has a foreign schema or fails the integrity
// check is reported, renamed beside itself ("<name>.damaged-<timestamp>") and
// replaced by a fresh store holding (and saving at once) every row that could
// still be read from it; opening never fails hard. When not even a
// fresh file can be made, the store keeps working in memory and Save() answers
// false.
//
// Destroying the store does not save: unsaved changes are dropped exactly as
// a kill would drop them.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;

  explicit PreferenceStore(std::filesystem::path file);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Setting a key that holds a value of another type replaces it.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // The stored value, or the fallback when the key is missing or holds
  // another type.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  // The value of any type, or null when the key is missing.
  const Value* Find(std::string_view key) const;

  bool Has(std::string_view key) const;
  // Deleting a missing key does nothing; deleting an unreadable row removes it.
  void Delete(std::string_view key);

  // A row of the file that could not be read as any value (a blob, or a
  // value whose stored kind does not match its row): it is not a key of the
  // store, but its bytes are kept here so that the owner of the key can keep
  // them aside before replacing it. Setting or deleting the key forgets it
  // (the next save replaces the row). Null when the key's row was readable or
  // is absent.
  struct UnreadableRow {
    std::string bytes;  // as the file holds them (a number as its digits)
    std::string what;   // "a blob of 12 bytes", "an integer where text belongs"
  };
  const UnreadableRow* Unreadable(std::string_view key) const;

  // Every key, in byte order.
  std::vector<std::string> AllKeys() const;
  // The whole store as one JSON object (ints and floats as numbers, strings
  // as strings), for dumps and debugging. Keys and strings that are not valid
  // UTF-8 show each stray byte as the text \xNN, so the object always dumps.
  nlohmann::json ToJson() const;

  // Writes every change since the last successful save in one transaction.
  // On failure nothing is written, the changes stay pending for the next
  // save, and the failure is logged.
  bool Save();

  // A stamp that moves with every change to the values and that no other
  // store ever shows: what a reader worked out from the values stays right
  // while the stamp stands.
  std::uint64_t version() const { return version_; }

  // Whether there are changes a Save() would write.
  bool HasUnsavedChanges() const { return !dirty_.empty(); }
  const std::filesystem::path& File() const { return file_; }

 private:
  using Cache = std::map<std::string, Value, std::less<>>;

  void Open();
  // Opens file_ and checks it; false when it is damaged (already reported).
  bool TryOpenExisting();
  // Inside the first save's transaction: the table and the statements.
  bool CreateSchema();
  // Ends a save that failed; the changes stay pending.
  void Rollback();
  // Reads every row the query yields into the cache; false when reading
  // stopped at an error (the rows read until then are kept).
  bool LoadAll(const char* query);
  void MoveDamagedFileAside();
  void CloseDatabase();
  bool Prepare();
  void Put(std::string_view key, Value value);
  void Stamp();

  std::filesystem::path file_;
  Cache values_;
  std::map<std::string, UnreadableRow, std::less<>> unreadable_;
  // Keys changed or deleted since the last save; a key missing from values_
  // is a delete.
  std::set<std::string, std::less<>> dirty_;

  // A fresh (empty) file whose table the first save creates.
  bool schemaPending_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  std::uint64_t version_ = 0;
};

}  // namespace engine
