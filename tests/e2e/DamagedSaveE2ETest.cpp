// Saves that met damage or hostile clocks, start after start: the player's
// record survives, what was damaged is kept aside, and the run says so.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "ScriptRun.h"

namespace {

using e2e::GameDir;
using e2e::RunScript;
using e2e::ScriptRun;

void Sql(const GameDir& dir, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.data() / "prefs.sqlite").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A first session that spins twice and leaves; the record it saved.
nlohmann::json PlayTwoSpins(const GameDir& dir) {
  ScriptRun first = RunScript(dir, "wait 16\n" + e2e::FirstSpins(2, false) + "pause\ndump prefs X028Data\nquit\n");
  EXPECT_EQ(first.exitCode, 0) << first.errors;
  return first.dumps.empty() ? nullptr : e2e::SavedRecord(first.dumps.back());
}

TEST(DamagedSaveE2ETest, AMainRecordGoneOrUnreadableIsRestoredFromTheBackupOnTheNextStart) {
  const struct {
    const char* name;
    const char* damage;
    nlohmann::json kept;  // "dump prefs X028Data_Damaged" value; null: nothing kept
    const char* reason;
  } cases[] = {
      {"row deleted", "DELETE FROM prefs WHERE key = 'X028Data'", nullptr, "is missing"},
      {"blob", "UPDATE prefs SET value = x'7B2255494422' WHERE key = 'X028Data'", "{\"UID\"", "holds a blob"},
      {"integer", "UPDATE prefs SET kind = 0, value = 7 WHERE key = 'X028Data'", "7", "holds an integer"},
      {"no UID", "UPDATE prefs SET value = '{}' WHERE key = 'X028Data'", "{}", "has no UID"},
  };
  for (const auto& c : cases) {
    GameDir dir;
    const nlohmann::json before = PlayTwoSpins(dir);
    ASSERT_TRUE(before.is_object()) << c.name;
    Sql(dir, c.damage);

    ScriptRun next = RunScript(dir, "frames 1\ndump player\ndump prefs X028Data_Damaged\nquit\n");
    ASSERT_EQ(next.exitCode, 0) << c.name << ": " << next.errors;
    ASSERT_EQ(next.dumps.size(), 2u) << c.name << ": " << next.errors;
    const nlohmann::json& player = next.dumps[0];
    EXPECT_EQ(player.at("UID"), before.at("UID")) << c.name;
    EXPECT_EQ(player.at("TotalSpinTimes"), 2) << c.name;
    EXPECT_EQ(player.at("Token"), before.at("Token")) << c.name;
    EXPECT_EQ(player.at("Gold"), before.at("Gold")) << c.name;
    EXPECT_EQ(next.dumps[1].at("value"), c.kept) << c.name;
    EXPECT_NE(next.errors.find(c.reason), std::string::npos) << c.name << ": " << next.errors;
    EXPECT_NE(next.errors.find("recovered from \"X028Data_Backup\""), std::string::npos) << next.errors;

    // Mended for good: the start after that meets no damage.
    ScriptRun third = RunScript(dir, "frames 1\ndump player\nquit\n");
    EXPECT_EQ(third.dumps.at(0).at("UID"), before.at("UID")) << c.name;
    EXPECT_EQ(third.errors.find("X028Data"), std::string::npos) << c.name << ": " << third.errors;
  }
}

// The clock run to the last day the save can hold (and a script trying to
// push it further) leaves a record the next start reads.
TEST(DamagedSaveE2ETest, AClockAtTheEndOfTheSavedYearsKeepsTheRecordReadable) {
  GameDir dir;
  e2e::RunOptions late;
  late.now = "12/31/9999 23:59:00";
  ScriptRun first = RunScript(
      dir, "wait 16\n" + e2e::FirstSpins(1, false) + "wait 90\nclock +3e11\nclock +1e300\ndump player\nquit\n", late);
  EXPECT_EQ(first.exitCode, 1);  // the two clock lines failed
  EXPECT_NE(first.errors.find("line 5: clock: moving the clock"), std::string::npos) << first.errors;
  EXPECT_NE(first.errors.find("line 6: clock: moving the clock"), std::string::npos) << first.errors;
  EXPECT_NE(first.errors.find("the last moment a save can hold"), std::string::npos) << first.errors;
  ASSERT_EQ(first.dumps.size(), 1u) << first.errors;
  const nlohmann::json played = first.dumps[0];
  EXPECT_EQ(played.at("TotalSpinTimes"), 1);

  late.now = "12/31/9999 23:59:59";
  ScriptRun next = RunScript(dir, "frames 1\ndump player\nquit\n", late);
  ASSERT_EQ(next.exitCode, 0) << next.errors;
  EXPECT_EQ(next.dumps.at(0).at("UID"), played.at("UID"));
  EXPECT_EQ(next.dumps.at(0).at("TotalSpinTimes"), 1);
  EXPECT_EQ(next.errors.find("cannot be read"), std::string::npos) << next.errors;
}

// Ids come from the clock's 100 ns ticks; with a start time and a seed, the
// same session still makes the same player.
TEST(DamagedSaveE2ETest, AStartTimeAndASeedStillReproduceThePlayersId) {
  const std::string script = "frames 1\ndump player\nquit\n";
  ScriptRun first = RunScript(script);
  ScriptRun again = RunScript(script);
  ASSERT_EQ(first.dumps.size(), 1u) << first.errors;
  ASSERT_EQ(again.dumps.size(), 1u) << again.errors;
  EXPECT_EQ(first.dumps[0].at("UID"), again.dumps[0].at("UID"));
}

// A stored text that is not UTF-8 does not stop a dump of the preferences.
TEST(DamagedSaveE2ETest, PreferencesWithBytesThatAreNotUtf8StillDump) {
  GameDir dir;
  const nlohmann::json before = PlayTwoSpins(dir);
  Sql(dir, "INSERT INTO prefs(key, kind, value) VALUES('lang', 2, CAST(x'4672FF' AS TEXT))");
  ScriptRun run = RunScript(dir, "frames 1\ndump prefs\ndump prefs lang\ndump player\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 3u) << run.errors;
  EXPECT_EQ(run.dumps[0].at("lang"), "Fr\\xFF");
  EXPECT_EQ(run.dumps[1].at("value"), "Fr\\xFF");
  EXPECT_EQ(run.dumps[2].at("UID"), before.at("UID"));
}

}  // namespace
