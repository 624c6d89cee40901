// A normal start logs no error line: a fresh install started as the program
// starts it, in either edition, through the loading window to the main
// screen and its first-spin guide.
//
// The one exception is a window the game asks for that another part of the
// game has not built yet ("未找到类型：<class>"): such a line is allowed only
// for the classes listed below and only while the class is not registered, and
// each one is named on the output, so the exception ends by itself.

#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptRun.h"
#include "app/GameLaunch.h"
#include "ui/WindowRegistry.h"

namespace {

// Windows of the reward popups, the piggy bank, the wheels and the nine-box
// game and the cash-out catalogues, still to come.
const std::set<std::string>& StartStillToComeWindows() {
  static const std::set<std::string> names = {"UI_GetCash", "UI_MultiplicityReward", "UI_GetReward", "UI_GetKey",
                                              "UI_AutoGet", "UI_FiveCash"};
  return names;
}

std::vector<std::string> StartErrorLines(const std::string& errors) {
  static const std::string missing = "[E] 未找到类型：";
  RegisterGameWindows();
  std::vector<std::string> faults;
  std::istringstream lines(errors);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("[E]", 0) != 0) continue;
    if (line.rfind(missing, 0) == 0) {
      const std::string cls = line.substr(missing.size());
      if (StartStillToComeWindows().count(cls) && !WindowRegistry::Instance().Find(cls)) {
        std::cout << "not built yet: " << cls << "\n";
        continue;
      }
    }
    faults.push_back(line);
  }
  return faults;
}

TEST(CleanStartE2ETest, AFreshInstallStartsWithoutAnErrorLine) {
  struct Case {
    const char* edition;
    std::string args;
  };
  for (const Case& c : {Case{"pack A", ""}, Case{"pack B", "--scenario-set backend.attribution=10000"}}) {
    SCOPED_TRACE(c.edition);
    e2e::RunOptions options;
    options.extraArgs = c.args;
    const e2e::ScriptRun run = e2e::RunScript("wait 20\ndump windows\nquit\n", options);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u) << run.errors;
    EXPECT_EQ(e2e::WindowsOn(run.dumps[0], "MaskLayer"), std::vector<std::string>{"UI_Guide"});
    std::string joined;
    for (const std::string& line : StartErrorLines(run.errors)) joined += "\n  " + line;
    EXPECT_TRUE(joined.empty()) << "the start logged:" << joined;
  }
}

}  // namespace
