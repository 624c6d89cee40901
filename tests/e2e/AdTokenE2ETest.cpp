// Tokens for a watched video, as a player gets them: every token spent, the
// spin opens the token window, the ad button plays a video, and at its end
// ten tokens are credited; with no ad to fill, the wait ends in the tip and
// nothing is credited. The video's card is on screen while it plays.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ScriptRun.h"

namespace {

using e2e::RunScript;
using e2e::ScriptRun;
using e2e::WindowsOn;

// 33 spins spend the 30 tokens and the 3 that come back meanwhile.
std::string UntilTheTokenWindow() {
  return "wait 16\n" + e2e::FirstSpins(e2e::kGiftBoxSpin, false) + e2e::SpinsPastRewardGames(33 - e2e::kGiftBoxSpin, false, e2e::kGiftBoxSpin) +
         "tap UI_Menu/Bottom/SpinBtn\nwait 1\ndump player\ndump windows\n";
}

// The analytics events of one kind the session wrote, as their JSON lines
// (the attribution events in the same log are left out).
std::vector<nlohmann::json> EventsNamed(const e2e::GameDir& dir, const std::string& name) {
  std::vector<nlohmann::json> found;
  std::ifstream in(dir.data() / "events.jsonl");
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object() && event.value("type", "") == "track" && event.value("event", "") == name)
      found.push_back(event);
  }
  return found;
}

TEST(AdTokenE2ETest, AWatchedVideoCreditsTenTokens) {
  e2e::GameDir dir;
  const ScriptRun run = RunScript(dir, UntilTheTokenWindow() +
                                  "tap UI_GetToken/Base/Btn1\n"
                                  "frames 2\n"
                                  "dump active MaxAdOverlay/Card\n"
                                  "dump text MaxAdOverlay/Card/Network\n"
                                  "dump active MaxAdOverlay/Close\n"
                                  "wait 16\n"
                                  "dump player\n"
                                  "dump windows\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 7u) << run.errors;
  EXPECT_EQ(run.dumps[0].value("Token", -1), 0);
  EXPECT_EQ(WindowsOn(run.dumps[1], "PopupLayer"), std::vector<std::string>{"UI_GetToken"});
  EXPECT_EQ(run.dumps[2].value("active", false), true);
  EXPECT_EQ(run.dumps[3].value("text", ""), "AppLovin");
  EXPECT_EQ(run.dumps[4].value("active", true), false) << "no close before the reward";
  EXPECT_EQ(run.dumps[5].value("Token", -1), 10);
  EXPECT_EQ(run.dumps[5].value("WatchAdTimes", -1), 1);
  EXPECT_EQ(run.dumps[5].value("ShowRvTimes", -1), 1);
  EXPECT_TRUE(WindowsOn(run.dumps[6], "PopupLayer").empty()) << run.dumps[6];
  // Analytics saw the impression and the close, with the request's placement.
  for (const char* name : {"start_ad", "ad", "ad_impression", "ad_close"}) {
    const std::vector<nlohmann::json> events = EventsNamed(dir, name);
    ASSERT_EQ(events.size(), 1u) << name;
    const std::string type = events[0]["properties"].value("type", "");
    EXPECT_EQ(type, std::string(name) == "start_ad" ? "获得更多体力" : "获得更多体力,game") << name;
  }
}

TEST(AdTokenE2ETest, WithNoFillTheWaitEndsInTheTipAndNothingIsCredited) {
  e2e::RunOptions noFill;
  noFill.extraArgs = "--scenario-set ads.fill=0";
  const ScriptRun run = RunScript(UntilTheTokenWindow() +
                                  "tap UI_GetToken/Base/Btn1\n"
                                  "wait 1\n"
                                  "dump windows\n"
                                  "wait 2.5\n"
                                  "dump text TipsManager/Tip/Text\n"
                                  "dump player\n"
                                  "dump windows\n",
                                  noFill);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 6u) << run.errors;
  EXPECT_EQ(run.dumps[0].value("Token", -1), 0);
  EXPECT_EQ(WindowsOn(run.dumps[2], "LoadingLayer"), std::vector<std::string>{"UI_ADMask"}) << run.dumps[2];
  // The shipped English text of ad_not_ready_tips.
  EXPECT_EQ(run.dumps[3].value("text", ""), "The video isn't ready yet. Please try again in a moment!") << run.dumps[3];
  EXPECT_EQ(run.dumps[4].value("Token", -1), 0);
  EXPECT_EQ(run.dumps[4].value("WatchAdTimes", -1), 0);
  EXPECT_TRUE(WindowsOn(run.dumps[5], "LoadingLayer").empty()) << run.dumps[5];
  EXPECT_TRUE(WindowsOn(run.dumps[5], "PopupLayer").empty()) << run.dumps[5];
}

}  // namespace
