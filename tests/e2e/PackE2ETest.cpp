// The edition as a script run meets it: the embedded back-end's attribution
// code and version list move an install to pack B, the loading window waits
// for the decision, the move counts from the start it is known at, and a
// converted install confirms after the needed spins on its first day only.
//
// The attribution SDK of a player who has watched no rewarded ad starts a
// minute into the run and answers two seconds later; an organic answer then
// asks the attribution server.

#include <gtest/gtest.h>

#include <string>

#include "ScriptRun.h"
#include "config/GameConfig.h"

namespace {

using e2e::GameDir;
using e2e::RunOptions;
using e2e::RunScript;
using e2e::ScriptRun;
using e2e::Spins;
using e2e::WindowsOn;

const std::string kConverted = "--scenario-set backend.attribution=10000";
// Seconds into a first run by which the attribution server has answered.
constexpr double kAttributionAnswered = 63;

// Where the run is after `seconds`: the windows open, whether the cash-out
// button of pack B shows, and the stored move.
std::string StateAfter(double seconds) {
  return "wait " + std::to_string(seconds) +
         "\n"
         "dump windows\n"
         "dump active UI_Menu/Top2/CashOutBtn\n"
         "dump prefs ChangePackB_IsPackB\n";
}

struct RunState {
  bool onMainScreen;
  bool cashShown;
  bool storedB;
};

// A stored value as "dump prefs KEY" shows it (a switch is kept as 0 or 1);
// `otherwise` when not stored.
bool PrefBool(const nlohmann::json& dump, bool otherwise = false) {
  const auto found = dump.find("value");
  return found != dump.end() && found->is_number_integer() ? found->get<int>() != 0 : otherwise;
}
int PrefInt(const nlohmann::json& dump) {
  const auto found = dump.find("value");
  return found != dump.end() && found->is_number_integer() ? found->get<int>() : 0;
}

RunState StateAt(const ScriptRun& run, std::size_t first) {
  const auto& windows = run.dumps.at(first);
  return {WindowsOn(windows, "DefaultLayer") == std::vector<std::string>{"UI_Menu"},
          run.dumps.at(first + 1).value("active", false), PrefBool(run.dumps.at(first + 2))};
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(PackE2ETest, AConvertedInstallIsFoundWhenTheAttributionStartsAndPlaysPackBFromTheNextStart) {
  GameDir dir;
  RunOptions options;
  options.extraArgs = kConverted;
  // Nothing is decided while the loading window waits: its full fifteen seconds.
  const ScriptRun first =
      RunScript(dir, StateAfter(14.5) + StateAfter(1) + StateAfter(kAttributionAnswered - 15.5), options);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(first.dumps.size(), 9u) << first.errors;
  EXPECT_FALSE(StateAt(first, 0).onMainScreen) << first.dumps[0];
  const RunState loaded = StateAt(first, 3);
  EXPECT_TRUE(loaded.onMainScreen) << first.dumps[3];
  EXPECT_FALSE(loaded.cashShown);
  const RunState answered = StateAt(first, 6);
  EXPECT_TRUE(answered.storedB) << "the attribution server found the conversion";
  EXPECT_FALSE(answered.cashShown) << "this run stays in pack A";
  EXPECT_NE(first.errors.find("backend: GET /check?"), std::string::npos) << first.errors;

  // The next start plays pack B at once: the loading ends about a second in.
  RunOptions next;
  next.now = "03/14/2026 10:30:00";
  const ScriptRun second = RunScript(dir, "wait 0.5\ndump windows\n" + StateAfter(1.0), next);
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  ASSERT_EQ(second.dumps.size(), 4u) << second.errors;
  EXPECT_TRUE(WindowsOn(second.dumps[0], "DefaultLayer").empty()) << "still loading: " << second.dumps[0];
  const RunState state = StateAt(second, 1);
  EXPECT_TRUE(state.onMainScreen) << second.dumps[1];
  EXPECT_TRUE(state.cashShown);
}

TEST(PackE2ETest, AnOrganicInstallStaysInPackAAndAConversionKnownLaterCountsFromThatStart) {
  GameDir dir;
  // The server knows nothing of the install when it is asked; converting it
  // afterwards changes nothing in this run.
  const ScriptRun first = RunScript(dir, StateAfter(kAttributionAnswered) + "set backend.attribution 10000\n" +
                                             StateAfter(kAttributionAnswered));
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(first.dumps.size(), 6u) << first.errors;
  for (std::size_t at : {0u, 3u}) {
    const RunState state = StateAt(first, at);
    EXPECT_TRUE(state.onMainScreen) << first.dumps[at];
    EXPECT_FALSE(state.cashShown);
    EXPECT_FALSE(state.storedB);
  }
  EXPECT_EQ(Count(first.errors, "backend: GET /check?"), 1u) << first.errors;

  // The next start asks again: the first answer decided the edition, so the
  // loading ends early in pack A, and the conversion counts from the start after.
  RunOptions next;
  next.now = "03/14/2026 10:30:00";
  next.extraArgs = kConverted;
  const ScriptRun second = RunScript(dir, StateAfter(1.7) + StateAfter(kAttributionAnswered - 1.7), next);
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  ASSERT_EQ(second.dumps.size(), 6u) << second.errors;
  const RunState early = StateAt(second, 0);
  EXPECT_TRUE(early.onMainScreen);
  EXPECT_FALSE(early.cashShown);
  const RunState answered = StateAt(second, 3);
  EXPECT_TRUE(answered.storedB);
  EXPECT_FALSE(answered.cashShown);
}

TEST(PackE2ETest, ABackEndThatIsDownKeepsTheLoadingWindowTheFullFifteenSeconds) {
  RunOptions options;
  options.extraArgs = "--scenario-set backend.mode=down";
  const ScriptRun run = RunScript(StateAfter(14.5) + StateAfter(1), options);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 6u) << run.errors;
  EXPECT_FALSE(StateAt(run, 0).onMainScreen) << "no decision: the full wait";
  const RunState after = StateAt(run, 3);
  EXPECT_TRUE(after.onMainScreen);
  EXPECT_FALSE(after.cashShown);
}

TEST(PackE2ETest, AListedVersionMovesAnOrganicInstallAndALaterOrganicResultKeepsIt) {
  GameDir dir;
  RunOptions options;
  options.extraArgs = "--scenario-set 'backend.packb_version=0.9.0," + GameConfig::ApplicationVersion() + "'";
  const ScriptRun first = RunScript(dir, StateAfter(1.7) + "dump prefs set_ab_by_server\n", options);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(first.dumps.size(), 4u) << first.errors;
  const RunState state = StateAt(first, 0);
  EXPECT_TRUE(state.onMainScreen);
  EXPECT_TRUE(state.cashShown) << "moved before the loading ended";
  EXPECT_TRUE(state.storedB);
  EXPECT_EQ(PrefBool(first.dumps[3], false), true);

  // Next start, the version no longer listed: the organic result clears the
  // server's mark and asks the attribution server, the install stays in B.
  RunOptions next;
  next.now = "03/14/2026 10:30:00";
  const ScriptRun second = RunScript(dir,
                                     StateAfter(1.7) + "dump prefs set_ab_by_server\nwait " +
                                         std::to_string(kAttributionAnswered) + "\ndump prefs set_ab_by_server\n",
                                     next);
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  ASSERT_EQ(second.dumps.size(), 5u) << second.errors;
  EXPECT_TRUE(StateAt(second, 0).cashShown);
  EXPECT_EQ(PrefBool(second.dumps.at(3), false), true) << "until the attribution answers";
  EXPECT_EQ(PrefBool(second.dumps.at(4), true), false);
  EXPECT_NE(second.errors.find("backend: GET /check?"), std::string::npos) << second.errors;
}

TEST(PackE2ETest, AConvertedInstallConfirmsAtTheThirdSpinOnItsFirstDayOnly) {
  GameDir dir;
  RunOptions options;
  options.extraArgs = kConverted;
  const std::string progress =
      "dump prefs abpack_confirm_conversion_num\n"
      "dump prefs is_validing_ab\n";
  const std::string untilAnswered = "wait " + std::to_string(kAttributionAnswered) + "\n";
  // The run that finds the conversion plays pack A to its end; the spins
  // count from the next start of the same day.
  const ScriptRun found = RunScript(dir, untilAnswered + progress, options);
  ASSERT_EQ(found.exitCode, 0) << found.errors;
  EXPECT_EQ(PrefBool(found.dumps.at(1), false), true) << found.errors;
  RunOptions sameDay;
  sameDay.now = "03/14/2026 10:30:00";
  const ScriptRun first = RunScript(dir, "wait 2\n" + e2e::FirstSpinsInPackB(2, false) + progress + Spins(1, false) + progress, sameDay);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(first.dumps.size(), 4u) << first.errors;
  EXPECT_EQ(PrefInt(first.dumps[0]), 2);
  EXPECT_EQ(PrefBool(first.dumps[1], false), true) << "validating, nothing sent yet";
  EXPECT_EQ(PrefInt(first.dumps[2]), 3);
  EXPECT_EQ(PrefBool(first.dumps[3], true), false) << "confirmed at the third spin";
  EXPECT_EQ(Count(first.errors, "backend: GET /confirm?"), 1u) << first.errors;

  // Another converted install, back a day later without having confirmed:
  // its first day is over, nothing is counted or sent.
  GameDir other;
  const ScriptRun converted = RunScript(other, untilAnswered + progress, options);
  ASSERT_EQ(converted.exitCode, 0) << converted.errors;
  EXPECT_EQ(PrefBool(converted.dumps.at(1), false), true);
  RunOptions nextDay;
  nextDay.now = "03/15/2026 09:31:00";
  const ScriptRun later = RunScript(other, "wait 2\n" + e2e::FirstSpinsInPackB(3, false) + progress, nextDay);
  ASSERT_EQ(later.exitCode, 0) << later.errors;
  ASSERT_EQ(later.dumps.size(), 2u) << later.errors;
  EXPECT_EQ(PrefInt(later.dumps[0]), 0);
  EXPECT_EQ(Count(later.errors, "backend: GET /confirm?"), 0u) << later.errors;
}

}  // namespace
