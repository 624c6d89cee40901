// Leaving the game saves it: focus loss and then pause each write the whole
// record, and the two writes are the same record as the one in play.

#include <gtest/gtest.h>

#include "ScriptRun.h"

namespace {

using e2e::RunScript;
using e2e::SavedRecord;
using e2e::ScriptRun;

TEST(SaveE2ETest, FocusLossThenPauseSaveTheSameCompleteRecordTwice) {
  ScriptRun run = RunScript("wait 16\n" + e2e::Spins(2, false) +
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

}  // namespace
