// The game as a script drives it: a fresh install starts, waits through the
// loading window and lands on the main screen.

#include <gtest/gtest.h>

#include "ScriptRun.h"

namespace {

using e2e::RunScript;
using e2e::ScriptRun;
using e2e::WindowsOn;

TEST(StartE2ETest, AFreshInstallWaitsThroughLoadingAndReachesTheMainScreen) {
  // Nothing decides the pack in a headless run, so the bar takes the full 15 s.
  ScriptRun run = RunScript(
      "frames 2\n"
      "dump windows\n"
      "dump active UI_Loading/Bar\n"
      "dump prefs X028Data\n"
      "wait 7.5\n"
      "dump text UI_Loading/Bar/Percent\n"
      "wait 7.2\n"
      "dump windows\n"
      "wait 0.8\n"
      "dump windows\n"
      "dump player\n"
      "dump text UI_Menu/Bottom/TokenBg/Num\n"
      "dump active UI_Menu/Bottom/TokenBg/Add\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 9u) << run.errors;

  EXPECT_EQ(WindowsOn(run.dumps[0], "MainLayer"), std::vector<std::string>{"UI_Loading"});
  EXPECT_EQ(run.dumps[1].value("active", false), true) << run.dumps[1];
  EXPECT_EQ(run.dumps[3].value("text", ""), "50%") << run.dumps[3];
  EXPECT_EQ(WindowsOn(run.dumps[4], "MainLayer"), std::vector<std::string>{"UI_Loading"}) << run.dumps[4];
  EXPECT_TRUE(WindowsOn(run.dumps[4], "DefaultLayer").empty()) << run.dumps[4];

  EXPECT_EQ(WindowsOn(run.dumps[5], "DefaultLayer"), std::vector<std::string>{"UI_Menu"}) << run.dumps[5];
  EXPECT_TRUE(WindowsOn(run.dumps[5], "MainLayer").empty()) << run.dumps[5];

  const nlohmann::json& player = run.dumps[6];
  EXPECT_EQ(player.value("Token", 0), 30);
  EXPECT_EQ(player.value("LoginDay", 0), 1);
  EXPECT_EQ(player.value("GiveawaysToken", 0), 1);
  EXPECT_EQ(player.value("Gold", -1), 0);
  EXPECT_EQ(player.value("Cash", -1), 0);
  EXPECT_EQ(player.value("TotalSpinTimes", -1), 0);
  EXPECT_EQ(player.value("RegisterTime", ""), "03/14/2026 09:30:00");
  EXPECT_EQ(player.value("NextGetTokenTime", ""), "03/14/2026 09:30:00");
  EXPECT_EQ(player.value("GiveawaysRefreshTime", ""), "03/22/2026 09:30:00");
  EXPECT_EQ(run.dumps[7].value("text", ""), "30/30");
  EXPECT_EQ(run.dumps[8].value("active", true), false) << "a full token count shows no refill countdown";

  // The new record is saved as soon as it is created, before any play.
  const nlohmann::json saved = e2e::SavedRecord(run.dumps[2]);
  ASSERT_TRUE(saved.is_object()) << run.dumps[2];
  EXPECT_EQ(saved.value("UID", ""), player.value("UID", "?"));
  EXPECT_EQ(saved.value("Token", 0), 30);
}

// The development wait "at most 0 seconds" is no wait: the main screen is up
// within a few frames, and a wait of 2 s fills the bar in 2 s, not 15.
TEST(StartE2ETest, TheDevelopmentLoadingWaitOfZeroSkipsTheBar) {
  const struct {
    const char* seconds;
    const char* wait;
    const char* layer;
    const char* window;
  } cases[] = {
      {"0", "wait 0.1\n", "DefaultLayer", "UI_Menu"},
      {"2", "wait 1.5\n", "MainLayer", "UI_Loading"},
      {"2", "wait 2.2\n", "DefaultLayer", "UI_Menu"},
  };
  for (const auto& c : cases) {
    e2e::RunOptions options;
    options.extraArgs = std::string("--loading-seconds ") + c.seconds;
    ScriptRun run = RunScript(std::string(c.wait) + "dump windows\n", options);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u) << run.errors;
    EXPECT_EQ(WindowsOn(run.dumps[0], c.layer), std::vector<std::string>{c.window})
        << c.seconds << " / " << c.wait << run.dumps[0];
  }
}

}  // namespace
