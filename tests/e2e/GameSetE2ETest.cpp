// The hidden test panel as a tester reaches it: ten taps on the loading
// window's debug button open it, the access code shows the switches, and
// what was switched is read by the next start (test language, forced pack).

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ScriptRun.h"
#include "ShippedTexts.h"

namespace {

using e2e::GameDir;
using e2e::RunScript;
using e2e::ScriptRun;
using e2e::WindowsOn;

std::string TapDebugButton(int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += "tap UI_Loading/DebugBtn\n";
  return script;
}

// Opens the panel and types the access code.
std::string OpenAndUnlock() {
  return "frames 2\n" + TapDebugButton(10) +
         "frames 2\n"
         "tap GameSet/Pre/Input\n"
         "type " SLOTS_TEST_GAMESET_ACCESS_CODE "\n"
         "frames 1\n"
         "tap GameSet/Pre/Button\n"
         "frames 1\n";
}

TEST(GameSetE2ETest, TheTenthTapOnTheDebugButtonOpensThePanelAndHoldsTheLoading) {
  const ScriptRun run = RunScript("frames 2\n" + TapDebugButton(9) + "frames 2\ndump windows\n" + TapDebugButton(1) +
                                  "frames 2\ndump windows\ndump active GameSet/Pre\ndump active GameSet/Main\n"
                                  "wait 16\ndump windows\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 5u) << run.errors;
  EXPECT_TRUE(WindowsOn(run.dumps[0], "PromptLayer").empty()) << run.dumps[0];
  EXPECT_EQ(WindowsOn(run.dumps[1], "PromptLayer"), std::vector<std::string>{"GameSet"}) << run.dumps[1];
  EXPECT_EQ(run.dumps[2].value("active", false), true) << run.dumps[2];
  EXPECT_EQ(run.dumps[3].value("active", true), false) << run.dumps[3];
  // The loading window waits for the panel.
  EXPECT_EQ(WindowsOn(run.dumps[4], "MainLayer"), std::vector<std::string>{"UI_Loading"}) << run.dumps[4];
}

TEST(GameSetE2ETest, TheTestLanguageIsSpokenFromTheNextStart) {
  GameDir dir;
  const ScriptRun first = RunScript(dir, OpenAndUnlock() +
                                             "tap GameSet/Main/Content/Language\n"
                                             "type 2\n"  // after the shown 0: "02", Korean
                                             "frames 1\n"
                                             "dump text GameSet/Main/Content/CurLanguage\n"
                                             "tap GameSet/Main/Content/TestOn\n"
                                             "wait 1\n"
                                             "dump windows\n");
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(first.dumps.size(), 2u) << first.errors;
  EXPECT_EQ(first.dumps[0].value("text", ""), "当前语言：Korean");
  EXPECT_TRUE(WindowsOn(first.dumps[1], "PromptLayer").empty()) << first.dumps[1];

  const ScriptRun next = RunScript(dir, "frames 2\ndump text UI_Loading/Tips\n");
  ASSERT_EQ(next.exitCode, 0) << next.errors;
  ASSERT_EQ(next.dumps.size(), 1u) << next.errors;
  EXPECT_EQ(next.dumps[0].value("text", ""), e2e::LoadingTip("Korean"));
}

TEST(GameSetE2ETest, TheForcedPackIsTakenFromTheNextStart) {
  GameDir dir;
  const ScriptRun first = RunScript(dir, OpenAndUnlock() +
                                             "tap GameSet/Main/Content/ABTest/On\n"
                                             "tap GameSet/Main/Content/TestOn\n"
                                             "frames 2\n"
                                             "dump prefs GameSet_ISABTestMode\n");
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(first.dumps.size(), 1u) << first.errors;

  // Pack B is known at once: the tips are emptied and the bar ends within about a second.
  const ScriptRun next = RunScript(dir, "frames 2\ndump text UI_Loading/Tips\nwait 1.5\ndump windows\n");
  ASSERT_EQ(next.exitCode, 0) << next.errors;
  ASSERT_EQ(next.dumps.size(), 2u) << next.errors;
  EXPECT_EQ(next.dumps[0].value("text", "?"), "");
  EXPECT_EQ(WindowsOn(next.dumps[1], "DefaultLayer"), std::vector<std::string>{"UI_Menu"}) << next.dumps[1];
}

}  // namespace
