// Token refill: one token per 120 s while playing, up to 30, and on the next
// start the time away is caught up in one step.

#include <gtest/gtest.h>

#include <algorithm>

#include "ScriptRun.h"

namespace {

using e2e::RunScript;
using e2e::SaveTimeSeconds;
using e2e::SaveTimeText;
using e2e::ScriptRun;

TEST(TokenE2ETest, OneTokenComesBack120SecondsAfterTheSpinAndTheCountStopsAtThirty) {
  // The spin is tapped at 09:30:16, which starts the refill clock.
  ScriptRun run = RunScript(
      "wait 16\n"
      "tap UI_Guide/ClickArea\n"  // the install's first spin, through the spin guide
      "frames 1\n"
      "dump player\n"
      "wait 118.9\n"  // 09:32:15: one second short
      "dump player\n"
      "wait 1.1\n"  // just past 09:32:16
      "dump player\n"
      "dump text UI_Menu/Bottom/TokenBg/Num\n"
      "dump active UI_Menu/Bottom/TokenBg/Add\n"
      "wait 300\n"
      "dump player\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 6u) << run.errors;

  EXPECT_EQ(run.dumps[0].value("Token", -1), 29);
  EXPECT_EQ(run.dumps[0].value("NextGetTokenTime", ""), "03/14/2026 09:32:16");
  EXPECT_EQ(run.dumps[1].value("Token", -1), 29);
  EXPECT_EQ(run.dumps[2].value("Token", -1), 30);
  EXPECT_EQ(run.dumps[2].value("NextGetTokenTime", ""), "03/14/2026 09:34:16");
  EXPECT_EQ(run.dumps[3].value("text", ""), "30/30");
  EXPECT_EQ(run.dumps[4].value("active", true), false);
  // Full: the clock stands still and nothing more is added.
  EXPECT_EQ(run.dumps[5].value("Token", -1), 30);
  EXPECT_EQ(run.dumps[5].value("NextGetTokenTime", ""), "03/14/2026 09:34:16");
}

struct AwayCase {
  const char* name;
  int spins;            // tokens spent in the first session
  long long awayAfter;  // seconds past the saved NextGetTokenTime at the second start
};

class TokenCatchUpE2ETest : public ::testing::TestWithParam<AwayCase> {};

TEST_P(TokenCatchUpE2ETest, TheSecondStartCreditsTheTimeAway) {
  const AwayCase& c = GetParam();
  e2e::GameDir dir;
  ScriptRun first = RunScript(dir, "wait 16\n" + e2e::FirstSpins(c.spins, false) + "dump player\nquit\n");
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(first.dumps.size(), 1u) << first.errors;
  const int tokens = first.dumps[0].value("Token", -1);
  const long long next = SaveTimeSeconds(first.dumps[0].value("NextGetTokenTime", ""));
  ASSERT_LT(tokens, 30);
  ASSERT_GT(next, 0);

  const long long now = next + c.awayAfter;
  e2e::RunOptions later;
  later.now = SaveTimeText(now);
  ScriptRun second = RunScript(dir, "frames 1\ndump player\n", later);
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  ASSERT_EQ(second.dumps.size(), 1u) << second.errors;

  // The record is loaded at the first frame, 1/60 s after the launch moment:
  // the token due then and one per whole interval since, and the next one
  // stays on the saved schedule (not pulled a second earlier by the 1/60 s).
  const long long due = c.awayAfter / 120 + 1;
  const long long expected = std::min<long long>(30, tokens + due);
  EXPECT_EQ(second.dumps[0].value("Token", -1), expected);
  EXPECT_EQ(second.dumps[0].value("NextGetTokenTime", ""), SaveTimeText(next + due * 120));
  EXPECT_EQ(second.dumps[0].value("LastLoginTime", ""), later.now);
}

INSTANTIATE_TEST_SUITE_P(Gaps, TokenCatchUpE2ETest,
                         ::testing::Values(AwayCase{"TwoIntervalsAndABit", 10, 249},
                                           AwayCase{"JustPastTheRefill", 4, 0},
                                           AwayCase{"LongEnoughToFillUp", 12, 3600}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
