// Pack B's cash-out played through the windows: the first cash card reached,
// the account entered twice (a mismatch refused), the card redeemed, its
// wait and first task run by time; then a gift card bought with gold taken
// through its tasks and reviews with watched ads up to the gem requirement.
// The account never reaches the log or the event file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/ScriptRun.h"

namespace {

using e2e::GameDir;
using e2e::RunOptions;
using e2e::RunScript;
using e2e::ScriptRun;

const std::string kAccount = "ana.cash@mail.example";
const std::string kGiftAccount = "gift.cards@mail.example";

// Saves (leaving and coming back) and prints the stored cash-out record.
std::string SavedTasks() { return "focus lost\nfocus gained\ndump prefs CashOutTask\n"; }

std::string Type(const std::string& field, const std::string& text) {
  return "tap " + field + "\ntype " + text + "\nframes 2\n";
}

// The stored task `index` of a list ("CashTasks", "GoldTasks").
nlohmann::json TaskIn(const nlohmann::json& dump, const char* list, int index) {
  const nlohmann::json record = e2e::SavedRecord(dump);
  if (!record.is_object() || !record.contains(list)) return nullptr;
  return record[list].at(static_cast<size_t>(index));
}

std::string Script() {
  const std::string input = "UI_CashOutAnyState/base/InputInfo/Bg/";
  std::string s =
      "wait 3\n" +
      e2e::PastTheGuidesInPackB() +
      "dump player\n"  // what the first spin left in the balances
      "set cashout.grant Cash 100000\n"
      "wait 0.5\n"
      "tap UI_Guide/ClickArea\n"  // enough cash: the cash-out guide points at the balance
      "wait 1\n"
      "tap UI_CashCashOut/List/Content/CardItem\n"
      "wait 0.6\n";
  // 0: a mismatch keeps the entry panel.
  s += Type(input + "InputField1", kAccount) + Type(input + "InputField2", kAccount.substr(0, kAccount.size() - 1)) +
       "tap UI_CashOutAnyState/base/Btn\nwait 1.5\ndump active UI_CashOutAnyState/base/InputInfo\n";
  // 1: the same text twice is confirmed; 2: redeemed; 3: the record.
  s += Type(input + "InputField2", kAccount.substr(kAccount.size() - 1)) +
       "tap UI_CashOutAnyState/base/Btn\nwait 1.5\n"
       "dump text UI_CashOutAnyState/base/ConfirmInfo/InfoBg/InfoText\n"
       "tap UI_CashOutAnyState/base/Btn\nwait 1.5\n"
       "dump player\n" +
       SavedTasks();
  // 4: the wait is over; 5: task 1 started; 6: it ran out of time; 7: restarted.
  s += "clock +86401\nwait 1.5\n" + SavedTasks() +
       "tap UI_CashOutAnyState/base/Btn\nwait 1.5\n" + SavedTasks() +
       "clock +86401\nwait 1.5\n" + SavedTasks() +
       "tap UI_CashOutAnyState/base/Btn\nwait 1.5\n" + SavedTasks() +
       "tap UI_CashOutAnyState/base/CloseBtn\nwait 0.6\ntap UI_CashCashOut/Top/BackBtn\nwait 0.6\n";
  // The gold card: 20 lifetime ads and its gold, then its own account.
  s += "set cashout.ads 20\nset cashout.grant Gold 1000000\nwait 0.5\n"
       "tap UI_Menu/Top/Panel/Gold\nwait 1\n"
       "tap UI_GoldCashOut/List/Content/CardItem\nwait 0.6\n" +
       Type(input + "InputField1", kGiftAccount) + Type(input + "InputField2", kGiftAccount) +
       "tap UI_CashOutAnyState/base/Btn\nwait 1.5\n"
       "tap UI_CashOutAnyState/base/Btn\nwait 1.5\n"
       "dump player\n";  // 8
  // Each task's ads, then its review started and its ads.
  for (auto [taskAds, reviewAds] : {std::pair{10, 5}, {20, 10}, {30, 15}}) {
    s += "set cashout.ads " + std::to_string(taskAds) + "\nwait 0.5\n"
         "tap UI_CashOutAnyState/base/Btn\nwait 1.5\n"
         "set cashout.ads " + std::to_string(reviewAds) + "\nwait 0.5\n";
  }
  s += SavedTasks() + "dump windows\n";  // 9, 10
  return s;
}

TEST(CashOutE2ETest, FirstCashCardThenAGiftCardToItsGemRequirement) {
  GameDir dir;
  RunOptions options;
  options.extraArgs = e2e::PackBFromTheStart();
  const ScriptRun run = RunScript(dir, Script(), options);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 12u) << run.errors;

  EXPECT_TRUE(run.dumps[1].value("active", false)) << "the mismatch is refused";
  EXPECT_EQ(run.dumps[2].value("text", ""), kAccount);
  const nlohmann::json& spun = run.dumps[0];
  EXPECT_EQ(run.dumps[3].value("Cash", -1), spun.value("Cash", -1)) << "the card's price left the balance once";
  struct Step {
    size_t dump;
    int state, taskIndex, code;
  };
  for (const Step& step : {Step{4, 6, 0, 10}, Step{5, 7, 0, 12}, Step{6, 2, 1, 3110}, Step{7, 3, 1, 3114},
                           Step{8, 2, 1, 3115}}) {
    const nlohmann::json task = TaskIn(run.dumps[step.dump], "CashTasks", 0);
    ASSERT_TRUE(task.is_object()) << run.dumps[step.dump];
    EXPECT_EQ(task["State"], step.state) << "dump " << step.dump;
    EXPECT_EQ(task["TaskIndex"], step.taskIndex) << "dump " << step.dump;
    EXPECT_EQ(task["StateIndex"], step.code) << "dump " << step.dump;
  }
  EXPECT_EQ(run.dumps[9].value("Gold", -1), spun.value("Gold", -1));
  const nlohmann::json gold = TaskIn(run.dumps[10], "GoldTasks", 0);
  EXPECT_EQ(gold["State"], 5) << "NeedGem: " << gold;
  EXPECT_EQ(gold["TaskIndex"], 3);
  EXPECT_EQ(e2e::WindowsOn(run.dumps[11], "PopupLayer"), std::vector<std::string>{})
      << "the redemption window closes at the gem requirement";

  // Stored as entered, never logged or sent.
  const nlohmann::json record = e2e::SavedRecord(run.dumps[10]);
  EXPECT_EQ(record["CashOutInfos"][0], kAccount);
  EXPECT_EQ(run.errors.find(kAccount), std::string::npos);
  for (const auto& file : std::filesystem::recursive_directory_iterator(dir.data())) {
    if (!file.is_regular_file() || file.path().filename().string().rfind("prefs.sqlite", 0) == 0) continue;
    std::ifstream in(file.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes.find(kAccount), std::string::npos) << file.path();
    EXPECT_EQ(bytes.find(kGiftAccount), std::string::npos) << file.path();
  }
}

}  // namespace
