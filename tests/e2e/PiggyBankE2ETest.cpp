// The piggy bank played from the main screen: ten spins fill it, the gold
// way opens it once (its cash paid through the claim popup), and until the
// next day a full piggy offers only the ad way, which a watched video takes.

#include <gtest/gtest.h>

#include <string>

#include "SaveEdits.h"
#include "ScriptRun.h"

namespace {

using e2e::GameDir;
using e2e::RunScript;
using e2e::ScriptRun;

bool PigDumpActive(const nlohmann::json& dump) { return dump.value("active", false); }

TEST(PiggyBankE2ETest, AFullPiggyOpensForGoldOnceThenOnlyByAdUntilTheNextDay) {
  GameDir dir;
  // Ten spins fill the piggy.
  ScriptRun first = RunScript(dir, "wait 16\n" + e2e::SpinsPastRewardGames(10, false) +
                                       "dump text UI_Menu/Bottom/PigBtn/ProgressBg/Text\n"
                                       "dump active UI_Menu/Bottom/PigBtn/Full\n"
                                       "dump player\nquit\n");
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(first.dumps.size(), 3u) << first.errors;
  EXPECT_TRUE(PigDumpActive(first.dumps[1]));
  EXPECT_EQ(first.dumps[2].value("CurPigRewardNum", -1), 10);
  e2e::SetSavedPlayerField(dir, "Gold", 20000);

  e2e::RunOptions sameDay;
  sameDay.now = "03/14/2026 10:00:00";
  const std::string fillAndOpen = e2e::SpinsPastRewardGames(10, false) + "tap UI_Menu/Bottom/PigBtn\nwait 1\n";
  const std::string ways = "dump active UI_PigReward/Base/Btn1\ndump active UI_PigReward/Base/Btn2\n";
  ScriptRun second = RunScript(dir,
                               "wait 16\n"
                               "tap UI_Menu/Bottom/PigBtn\nwait 1\n" +
                                   ways +
                                   "tap UI_PigReward/Base/Btn2\nwait 1\n"
                                   "dump windows\n"
                                   "dump player\n"
                                   "tap UI_AutoGet/Base/Other/Button\nwait 2\n"
                                   "dump player\n" +
                                   fillAndOpen + ways +
                                   // The video plays to its end and closes by itself.
                                   "tap UI_PigReward/Base/Btn1\nwait 16\n"
                                   "dump windows\n"
                                   "tap UI_AutoGet/Base/Other/Button\nwait 2\n"
                                   "dump player\n"
                                   "clock 03/15/2026 08:00:00\nframes 2\n" +
                                   fillAndOpen + ways + "dump player\n",
                               sameDay);
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  ASSERT_EQ(second.dumps.size(), 12u) << second.errors;
  // Full: both ways.
  EXPECT_TRUE(PigDumpActive(second.dumps[0]));
  EXPECT_TRUE(PigDumpActive(second.dumps[1]));
  // The gold way: the price taken, the piggy emptied, the cash waiting in the claim popup.
  EXPECT_EQ(e2e::WindowsOn(second.dumps[2], "PopupLayer"), std::vector<std::string>{"UI_AutoGet"});
  const nlohmann::json& opened = second.dumps[3];
  EXPECT_EQ(opened.value("Gold", -1), 15000);
  EXPECT_EQ(opened.value("CurPigRewardNum", -1), 0);
  EXPECT_EQ(opened.value("TotalGetPigRewardCount", -1), 1);
  EXPECT_EQ(opened.value("HasBuyPigReward", false), true);
  EXPECT_EQ(second.dumps[4].value("Cash", -1), opened.value("Cash", -1) + 500);
  // Full again the same day: the ad way only, and the video opens it.
  EXPECT_TRUE(PigDumpActive(second.dumps[5]));
  EXPECT_FALSE(PigDumpActive(second.dumps[6]));
  EXPECT_EQ(e2e::WindowsOn(second.dumps[7], "PopupLayer"), std::vector<std::string>{"UI_AutoGet"});
  EXPECT_EQ(second.dumps[8].value("TotalGetPigRewardCount", -1), 2);
  EXPECT_EQ(second.dumps[8].value("WatchAdTimes", -1), 1);
  EXPECT_EQ(second.dumps[8].value("HasBuyPigReward", false), true);
  // The next day a full piggy offers the gold way again.
  EXPECT_TRUE(PigDumpActive(second.dumps[9]));
  EXPECT_TRUE(PigDumpActive(second.dumps[10]));
  EXPECT_EQ(second.dumps[11].value("HasBuyPigReward", true), false);
}

}  // namespace
