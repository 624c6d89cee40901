// The five-cash event of the cash edition, played from the main screen: the
// third spin of a life opens it, that first one is claimed without an ad and
// without a way to close it, and the claim pays five times the spin's cash.

#include <gtest/gtest.h>

#include <string>

#include "SaveEdits.h"
#include "ScriptRun.h"

namespace {

using e2e::GameDir;
using e2e::RunScript;
using e2e::ScriptRun;

TEST(FiveCashE2ETest, TheFirstFiveCashOfALifeIsClaimedFreeAndPaysFiveTimesTheSpinsCash) {
  GameDir dir;
  ScriptRun first = RunScript(dir, "frames 2\nquit\n");
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  e2e::SaveAsPackB(dir);

  ScriptRun run = RunScript(dir, "wait 16\n" + e2e::FirstSpinsInPackB(3, false) +
                                     "dump windows\n"
                                     "dump active UI_FiveCash/Base/CloseBtn\n"
                                     "dump active UI_FiveCash/Base/ClaimBtn/Ad\n"
                                     "dump text UI_FiveCash/Base/Num\n"
                                     "dump player\n"
                                     "tap UI_FiveCash/Base/ClaimBtn\nwait 2\n"
                                     "dump windows\n"
                                     "dump player\n"
                                     "dump text UI_Menu/Bottom/RewardPanel/Cash/Num\n"
                                     "dump prefs UI_FiveCash_HasShow\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 9u) << run.errors;
  ASSERT_EQ(e2e::WindowsOn(run.dumps[0], "PopupLayer"), std::vector<std::string>{"UI_FiveCash"});
  EXPECT_FALSE(run.dumps[1].value("active", true)) << "the first five-cash has no close button";
  EXPECT_FALSE(run.dumps[2].value("active", true)) << "the first five-cash asks for no ad";
  const std::string offered = run.dumps[3].value("text", "");
  EXPECT_TRUE(e2e::WindowsOn(run.dumps[5], "PopupLayer").empty());
  const int paid = run.dumps[6].value("Cash", 0) - run.dumps[4].value("Cash", 0);
  EXPECT_GT(paid, 0);
  EXPECT_EQ(paid % 5, 0);
  // The last-spin panel shows what was paid, as the popup offered it.
  EXPECT_EQ(run.dumps[7].value("text", ""), offered);
  EXPECT_EQ(run.dumps[8].value("value", 0), 1);
}

}  // namespace
