// The day changing under a running game: the first frame of the new day
// resets the daily counters and counts one more login day, once per day.

#include <gtest/gtest.h>

#include "ScriptRun.h"

namespace {

using e2e::RunScript;
using e2e::ScriptRun;

TEST(DailyRefreshE2ETest, MidnightRefreshesOnceAndTheNextDayAgain) {
  e2e::RunOptions lateEvening;
  lateEvening.now = "03/14/2026 23:59:20";
  ScriptRun run = RunScript(
      "wait 16\n" +                        // 23:59:36, main screen
          e2e::FirstSpins(2, false) +      // two intervals later: 00:00:02
          "dump player\n"
          "wait 60\n"
          "dump player\n"
          "clock +86400\n"
          "frames 1\n"
          "dump player\n"
          "wait 5\n"
          "dump player\n",
      lateEvening);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 4u) << run.errors;

  // Both spins were tapped before midnight; the refresh after it wiped the
  // day's count but not the lifetime one.
  const nlohmann::json& pastMidnight = run.dumps[0];
  EXPECT_EQ(pastMidnight.value("LoginDay", -1), 2);
  EXPECT_EQ(pastMidnight.value("TodaySpinTimes", -1), 0);
  EXPECT_EQ(pastMidnight.value("TotalSpinTimes", -1), 2);
  EXPECT_EQ(pastMidnight.value("LastRefreshDataTime", ""), "03/15/2026 00:00:00");
  EXPECT_EQ(pastMidnight.value("HasBuyPigReward", true), false);

  // A minute later on the same day nothing more happens.
  EXPECT_EQ(run.dumps[1].value("LoginDay", -1), 2);
  EXPECT_EQ(run.dumps[1].value("LastRefreshDataTime", ""), "03/15/2026 00:00:00");

  // A day later: exactly one more refresh, however many frames follow.
  EXPECT_EQ(run.dumps[2].value("LoginDay", -1), 3);
  EXPECT_EQ(run.dumps[3].value("LoginDay", -1), 3);
  EXPECT_EQ(run.dumps[3].value("LastRefreshDataTime", ""), run.dumps[2].value("LastRefreshDataTime", "?"));
  EXPECT_EQ(run.dumps[3].value("LastRefreshDataTime", "").substr(0, 10), "03/16/2026");
}

TEST(DailyRefreshE2ETest, StartingOnALaterDayRefreshesAtTheFirstFrame) {
  e2e::GameDir dir;
  ScriptRun first = RunScript(dir, "wait 16\n" + e2e::FirstSpins(1, false) + "quit\n");
  ASSERT_EQ(first.exitCode, 0) << first.errors;

  e2e::RunOptions nextMorning;
  nextMorning.now = "03/15/2026 08:00:00";
  ScriptRun second = RunScript(dir, "frames 2\ndump player\n", nextMorning);
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  ASSERT_EQ(second.dumps.size(), 1u) << second.errors;
  EXPECT_EQ(second.dumps[0].value("LoginDay", -1), 2);
  EXPECT_EQ(second.dumps[0].value("TodaySpinTimes", -1), 0);
  EXPECT_EQ(second.dumps[0].value("TotalSpinTimes", -1), 1);
  EXPECT_EQ(second.dumps[0].value("LastRefreshDataTime", ""), "03/15/2026 08:00:00");
}

}  // namespace
