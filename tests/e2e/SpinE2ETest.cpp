// A session of spins on the main screen: each spin takes one token and counts
// itself, the refill clock starts when the count falls below 30 and adds one
// token every 120 s, winnings only ever add to the balances, and with no
// token left the spin button asks for more instead of spinning.

#include <gtest/gtest.h>

#include <algorithm>

#include "ScriptRun.h"

namespace {

using e2e::RunScript;
using e2e::ScriptRun;
using e2e::WindowsOn;

std::string At(int secondsAfterStart) {
  // The session starts at 09:30:00 and the first spin is tapped at 09:30:16.
  const int total = 30 * 60 + secondsAfterStart;
  char text[32];
  std::snprintf(text, sizeof text, "03/14/2026 09:%02d:%02d", total / 60, total % 60);
  return text;
}

TEST(SpinE2ETest, ThirtyThreeSpinsSpendEveryTokenThenTheButtonAsksForMore) {
  constexpr int kSpins = 33;
  constexpr int kFirstSpin = 16;
  // The third key (spin 19) opens the nine chests: the player opens three
  // and leaves; it takes less than two seconds, which moves no token count.
  // Later spins bring keys again now and then; the chests they open are left
  // at once.
  constexpr int kChestsSpin = 19;
  std::string script = "wait 16\n" + e2e::FirstSpins(kChestsSpin, true) +
                       "tap UI_DrawBox/Main/Boxes/Box1/BoxBtn\ntap UI_DrawBox/Main/Boxes/Box2/BoxBtn\n"
                       "tap UI_DrawBox/Main/Boxes/Box3/BoxBtn\nwait 1.5\ntap UI_DrawBox/Main/NoThanksBtn\n";
  script += e2e::SpinsPastRewardGames(kSpins - kChestsSpin, true, kChestsSpin);
  ScriptRun run = RunScript(script +
                            "dump text UI_Menu/Bottom/TokenBg/Num\n"
                            "dump active UI_Menu/Bottom/TokenBg/Add\n"
                            "tap UI_Menu/Bottom/SpinBtn\n"
                            "frames 2\n"
                            "dump windows\n"
                            "dump player\n"
                            "dump prefs X028Data\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), static_cast<size_t>(kSpins + 5)) << run.errors;

  int lastGold = 0;
  int lastCash = 0;
  for (int i = 1; i <= kSpins; ++i) {
    const nlohmann::json& player = run.dumps[i - 1];
    SCOPED_TRACE("after spin " + std::to_string(i));
    // Spin i is tapped at 16 + 13 (i - 1) s (and the seconds the rating
    // prompt, the gift box and the wheel took) and dumped 13 s later; the
    // first spin started the refill clock, which has added one token per full 120 s.
    const double chests = i > kChestsSpin ? 1.5 : 0;  // the chests' visit after spin 19
    const double elapsed = e2e::kSpinInterval * i + e2e::FirstSpinsExtraSeconds(std::min(i, kChestsSpin)) + chests;
    const int refilled = static_cast<int>(elapsed / 120);
    EXPECT_EQ(player.value("TotalSpinTimes", -1), i);
    EXPECT_EQ(player.value("TodaySpinTimes", -1), i);
    EXPECT_EQ(player.value("Token", -1), 30 - i + refilled);
    EXPECT_EQ(player.value("NextGetTokenTime", ""), At(kFirstSpin + 120 * (refilled + 1)));
    EXPECT_GE(player.value("Gold", -1), lastGold);
    EXPECT_GE(player.value("Cash", -1), lastCash);
    // Spins only credit cash, so every cent of the balance was a credit.
    EXPECT_EQ(player.value("TotalGetCash", -1), player.value("Cash", -2));
    lastGold = player.value("Gold", 0);
    lastCash = player.value("Cash", 0);
  }
  EXPECT_GT(lastGold + lastCash, 0) << "33 spins won nothing at all";

  EXPECT_EQ(run.dumps[kSpins].value("text", ""), "0/30");
  EXPECT_EQ(run.dumps[kSpins + 1].value("active", false), true) << "the refill countdown shows below 30 tokens";

  // The tap with no token opens the token window and changes no counter.
  EXPECT_EQ(WindowsOn(run.dumps[kSpins + 2], "PopupLayer"), std::vector<std::string>{"UI_GetToken"})
      << run.dumps[kSpins + 2];
  const nlohmann::json& broke = run.dumps[kSpins + 3];
  const nlohmann::json& lastSpin = run.dumps[kSpins - 1];
  for (const char* field : {"Token", "TotalSpinTimes", "TodaySpinTimes", "Gold", "Cash", "NextGetTokenTime"})
    EXPECT_EQ(broke.at(field), lastSpin.at(field)) << field;

  // Play itself never writes the save: only focus loss, pause and quit do.
  const nlohmann::json saved = e2e::SavedRecord(run.dumps[kSpins + 4]);
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved.value("TotalSpinTimes", -1), 0);
  EXPECT_EQ(saved.value("Token", -1), 30);
}

TEST(SpinE2ETest, QuittingSavesTheSessionForTheNextStart) {
  e2e::GameDir dir;
  ScriptRun first = RunScript(dir, "wait 16\n" + e2e::FirstSpins(3, false) + "dump player\nquit\n");
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(first.dumps.size(), 1u) << first.errors;

  // Back a minute later: within the refill interval, so nothing is caught up.
  e2e::RunOptions later;
  later.now = "03/14/2026 09:31:30";
  ScriptRun second = RunScript(dir, "frames 1\ndump player\n", later);
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  ASSERT_EQ(second.dumps.size(), 1u) << second.errors;
  const nlohmann::json& before = first.dumps[0];
  const nlohmann::json& after = second.dumps[0];
  for (const char* field : {"UID", "Token", "TotalSpinTimes", "TodaySpinTimes", "Gold", "Cash", "NextGetTokenTime",
                            "LoginDay", "RegisterTime"})
    EXPECT_EQ(after.at(field), before.at(field)) << field;
  EXPECT_EQ(after.value("LastLoginTime", ""), "03/14/2026 09:31:30");
}

}  // namespace
