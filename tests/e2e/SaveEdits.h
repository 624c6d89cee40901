#pragma once
// Changes made to a scenario's saved preferences between two sessions, the
// way a player's phone would carry them: the cash edition already decided,
// a field of the saved player record set.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "ScriptRun.h"

namespace e2e {

inline void EditSave(const GameDir& dir, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.data() / "prefs.sqlite").c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The next start plays the cash edition (pack B).
inline void SaveAsPackB(const GameDir& dir) {
  EditSave(dir, "INSERT OR REPLACE INTO prefs VALUES ('ChangePackB_IsPackB', 0, 1)");
}

// One integer field of the saved player record (and of its backup).
inline void SetSavedPlayerField(const GameDir& dir, const std::string& field, int value) {
  EditSave(dir, "UPDATE prefs SET value = json_set(value, '$." + field + "', " + std::to_string(value) +
                    ") WHERE key IN ('X028Data', 'X028Data_Backup')");
}

}  // namespace e2e
