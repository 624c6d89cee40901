// Every cash-out window as the player sees it in pack B, in English and in
// Portuguese: each is drawn over (or instead of) the main screen, and
// opening them logs no error beyond the windows the game does not have yet.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ScriptRun.h"
#include "Shots.h"

namespace {

using e2e::PixelBox;

// The middle of the screen, where every cash-out window draws.
constexpr PixelBox kMiddle{60, 300, 480, 700};

struct Look {
  const char* name;
  std::string steps;  // from the main screen to the window
  std::string back;   // from the window back to the main screen
};

const std::vector<Look>& Looks() {
  static const std::vector<Look> looks = {
      {"newplayer", "tap UI_Menu/Top/Panel/Cash\n", "tap UI_NewPlayerActive/base/CloseBtn\n"},
      {"editinfo", "tap UI_Menu/Top/Panel/Cash\nwait 0.8\ntap UI_NewPlayerActive/base/BindText\n",
       "tap UI_NewPlayerEditInfo/base/CloseBtn\nwait 0.6\ntap UI_NewPlayerActive/base/CloseBtn\n"},
      {"amazontask", "tap UI_Menu/Top/Panel/Amazon\n", "tap UI_NewPlayerAmazonTask/base/CloseBtn\n"},
      {"goldcatalogue", "tap UI_Menu/Top/Panel/Gold\n", "tap UI_GoldCashOut/Top/BackBtn\n"},
      {"redeem", "tap UI_Menu/Top/Panel/Gold\nwait 1\ntap UI_GoldCashOut/List/Content/CardItem\n",
       "tap UI_CashOutAnyState/base/CloseBtn\nwait 0.6\ntap UI_GoldCashOut/Top/BackBtn\n"},
      // From here on the first cash card is within reach: the activity is over.
      {"cashcatalogue", "set cashout.grant Cash 100000\nwait 0.5\ntap UI_Guide/ClickArea\n",
       "tap UI_CashCashOut/Top/BackBtn\n"},
      {"help", "tap UI_Menu/Top/Panel/Cash\nwait 1\ntap UI_CashCashOut/Top/HelpBtn\n",
       "tap UI_CashOutHelp/base/CloseBtn\nwait 0.6\ntap UI_CashCashOut/Top/BackBtn\n"},
  };
  return looks;
}

std::vector<std::string> ErrorLines(const std::string& errors) {
  std::vector<std::string> lines;
  std::istringstream in(errors);
  for (std::string line; std::getline(in, line);)
    if ((line.rfind("[E]", 0) == 0 || line.rfind("line ", 0) == 0) && line.find("未找到类型") == std::string::npos)
      lines.push_back(line);
  return lines;
}

class CashOutLookE2ETest : public ::testing::TestWithParam<const char*> {};

TEST_P(CashOutLookE2ETest, EveryWindowDrawsOverTheMainScreen) {
  e2e::GameDir dir;
  auto shot = [&dir](const std::string& name) { return "shot " + (dir.root() / (name + ".png")).string() + "\n"; };
  std::string script = "wait 3\n" + e2e::PastTheGuidesInPackB() + shot("menu");
  for (const Look& look : Looks()) script += look.steps + "wait 1\n" + shot(look.name) + look.back + "wait 1\n";
  e2e::RunOptions options;
  options.extraArgs = e2e::PackBFromTheStart();
  options.deviceJson = std::string(R"({"language":")") + GetParam() + R"(","locale":"en-US"})";
  const e2e::ScriptRun run = e2e::RunScript(dir, script, options);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(ErrorLines(run.errors), std::vector<std::string>{});

  auto menu = e2e::ReadShot(dir.root() / "menu.png");
  ASSERT_TRUE(menu);
  for (const Look& look : Looks()) {
    auto window = e2e::ReadShot(dir.root() / (std::string(look.name) + ".png"));
    ASSERT_TRUE(window) << look.name;
    EXPECT_TRUE(e2e::ShowsSomething(*window)) << look.name;
    EXPECT_GT(e2e::ChangedShare(*menu, *window, kMiddle, 24), 0.4) << look.name << " does not show over the main screen";
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, CashOutLookE2ETest, ::testing::Values("English", "Portuguese"));

}  // namespace
