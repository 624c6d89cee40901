// Leaving the game saves it: focus loss and then pause each write the whole
// record, and the two writes are the same record as the one in play; a big
// win still announced when the player quits is in the next start's balance.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptRun.h"

namespace {

using e2e::RunScript;
using e2e::SavedRecord;
using e2e::ScriptRun;

TEST(SaveE2ETest, FocusLossThenPauseSaveTheSameCompleteRecordTwice) {
  ScriptRun run = RunScript("wait 16\n" + e2e::FirstSpins(2, false) +
                            "dump prefs X028Data\n"
                            "focus lost\n"
                            "dump prefs X028Data\n"
                            "pause\n"
                            "dump prefs X028Data\n"
                            "dump player\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 4u) << run.errors;

  const nlohmann::json beforeLeaving = SavedRecord(run.dumps[0]);
  const nlohmann::json onFocusLoss = SavedRecord(run.dumps[1]);
  const nlohmann::json onPause = SavedRecord(run.dumps[2]);
  const nlohmann::json& inPlay = run.dumps[3];
  ASSERT_TRUE(beforeLeaving.is_object());
  ASSERT_TRUE(onFocusLoss.is_object());
  ASSERT_TRUE(onPause.is_object());

  // Before leaving, the save still holds the record as it was created.
  EXPECT_EQ(beforeLeaving.value("TotalSpinTimes", -1), 0);
  // Both saves carry every member of the record in play, and the two texts
  // are identical byte for byte.
  EXPECT_EQ(run.dumps[1].at("value"), run.dumps[2].at("value"));
  EXPECT_EQ(onFocusLoss, inPlay);
  EXPECT_EQ(onFocusLoss.value("TotalSpinTimes", -1), 2);
  EXPECT_EQ(onFocusLoss.value("Token", -1), 28);
  EXPECT_EQ(onFocusLoss.size(), inPlay.size());
}

// The first spin's big win is paid when its announcement closes; quitting
// while it still shows must bring the cash into the next start all the same.
TEST(SaveE2ETest, QuittingDuringTheFirstBigWinKeepsItsCash) {
  e2e::GameDir dir;
  ScriptRun first = RunScript(dir,
                              "wait 16\n"
                              "tap UI_Guide/ClickArea\n"
                              "wait 4.2\n"
                              "dump windows\n"
                              "quit\n");
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(first.dumps.size(), 1u) << first.errors;
  ASSERT_EQ(e2e::WindowsOn(first.dumps[0], "PopupLayer"), std::vector<std::string>{"UI_BigWin"})
      << "the announcement still shows when the player quits";

  e2e::RunOptions later;
  later.now = "03/14/2026 09:31:30";
  ScriptRun second = RunScript(dir, "frames 1\ndump player\nwait 5\ndump player\n", later);
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  ASSERT_EQ(second.dumps.size(), 2u) << second.errors;
  const nlohmann::json& restarted = second.dumps[0];
  EXPECT_EQ(restarted.value("TotalSpinTimes", -1), 1);
  EXPECT_GE(restarted.value("Cash", -1), 39000);
  EXPECT_LE(restarted.value("Cash", -1), 41000);
  EXPECT_EQ(second.dumps[1].value("Cash", -1), restarted.value("Cash", -1)) << "paid once, never again";
}

}  // namespace
