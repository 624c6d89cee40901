// The reward games reached the way a player reaches them from the main
// screen: the eleventh diamond opens the wheel (and empties the diamond row),
// the third key opens the nine chests; in English and in Japanese.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "ScriptRun.h"
#include "Shots.h"

namespace {

using e2e::GameDir;
using e2e::RunScript;
using e2e::ScriptRun;
using e2e::WindowsOn;

struct LanguageCase {
  const char* name;
  const char* device;  // empty: the default (English) device
};

const LanguageCase kLanguages[] = {{"English", ""}, {"Japanese", R"({"language":"Japanese","locale":"ja-JP"})"}};

e2e::RunOptions On(const LanguageCase& language) {
  e2e::RunOptions options;
  options.deviceJson = language.device;
  return options;
}

void ExpectShot(const GameDir& dir, const std::string& name) {
  auto shot = e2e::ReadShot(dir.root() / name);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(e2e::ShowsSomething(*shot)) << name << " is one flat colour";
}

bool Contains(const std::vector<std::string>& windows, const std::string& window) {
  return std::ranges::find(windows, window) != windows.end();
}

TEST(RewardGamesE2ETest, ElevenDiamondsOpenTheWheelAndEmptyTheRow) {
  for (const LanguageCase& language : kLanguages) {
    SCOPED_TRACE(language.name);
    GameDir dir;
    // Spin 11 brings the diamonds to eleven; the wheel opens when they land
    // and spins by itself for about five seconds.
    const ScriptRun run = RunScript(dir,
                                    "wait 16\n" + e2e::FirstSpins(10, false) +
                                        "tap UI_Menu/Bottom/SpinBtn\nwait 8\n"
                                        "dump windows\ndump player\n"
                                        "dump active UI_Menu/Slot/Diamonds/Diamond1/Icon\n"
                                        "dump active UI_Menu/Slot/Diamonds/Diamond11/Icon\n"
                                        "shot " + (dir.root() / "wheel.png").string() + "\n"
                                        "wait 8\ndump windows\ndump player\n",
                                    On(language));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 6u) << run.errors;
    EXPECT_EQ(WindowsOn(run.dumps[0], "PopupLayer"), std::vector<std::string>{"UI_Wheel"}) << run.dumps[0];
    EXPECT_EQ(run.dumps[1].value("WheelDiamond", -1), 0);
    EXPECT_EQ(run.dumps[1].value("WheelPlayCount", -1), 1);
    EXPECT_EQ(run.dumps[2].value("active", true), false);
    EXPECT_EQ(run.dumps[3].value("active", true), false);
    ExpectShot(dir, "wheel.png");
    // One spin, then the wheel has paid and gone.
    EXPECT_FALSE(Contains(WindowsOn(run.dumps[4], "PopupLayer"), "UI_Wheel")) << run.dumps[4];
    EXPECT_EQ(run.dumps[5].value("PlayWheelTimes", -1), 1);
  }
}

void GiveKeys(const GameDir& dir, int keys) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.data() / "prefs.sqlite").c_str(), &db), SQLITE_OK);
  const std::string sql = "UPDATE prefs SET value = json_set(value, '$.Key', " + std::to_string(keys) +
                          ") WHERE key IN ('X028Data', 'X028Data_Backup')";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST(RewardGamesE2ETest, ThreeKeysOpenTheNineBoxFromTheMainScreen) {
  for (const LanguageCase& language : kLanguages) {
    SCOPED_TRACE(language.name);
    GameDir dir;
    // A first session of one spin; the player leaves holding two keys.
    const ScriptRun first = RunScript(dir, "wait 16\n" + e2e::FirstSpins(1, false) + "quit\n", On(language));
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    GiveKeys(dir, 2);
    // Spin 2 always brings a key: the third opens the chests.
    const ScriptRun run = RunScript(dir,
                                    "wait 16\ndump player\ntap UI_Menu/Bottom/SpinBtn\nwait 13\n"
                                    "dump windows\ndump player\n"
                                    "shot " + (dir.root() / "chests.png").string() + "\n"
                                    "tap UI_DrawBox/Main/Boxes/Box5/BoxBtn\nwait 2\n"
                                    "dump player\ndump active UI_DrawBox/Main/Boxes/Box5/Reward\n"
                                    "shot " + (dir.root() / "opened.png").string() + "\n",
                                    On(language));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 5u) << run.errors;
    ASSERT_EQ(run.dumps[0].value("Key", -1), 2);
    EXPECT_EQ(WindowsOn(run.dumps[1], "PopupLayer"), std::vector<std::string>{"UI_DrawBox"}) << run.dumps[1];
    EXPECT_EQ(run.dumps[2].value("Key", -1), 3);
    EXPECT_EQ(run.dumps[2].value("TotalShowDrawBoxTime", -1), 1);
    EXPECT_EQ(run.dumps[3].value("Key", -1), 2);
    EXPECT_EQ(run.dumps[3].value("TotalOpenBoxTimes", -1), 1);
    EXPECT_EQ(run.dumps[4].value("active", false), true);
    ExpectShot(dir, "chests.png");
    ExpectShot(dir, "opened.png");
  }
}

}  // namespace
