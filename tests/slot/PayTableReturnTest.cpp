// The whole return of an ordinary spin: the report's evaluation pays what
// the machine's evaluation pays, small machines give the figures worked out
// by hand, the enumeration does not depend on its threads, the simulation
// follows its seed and lands within its interval, and spins of the game's own
// drawer, reels and evaluation agree with the exact figures (and a wrong
// figure fails that check).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ReelFixture.h"
#include "data/GameplayRecords.h"
#include "engine/random/Random.h"
#include "engine/tween/TweenService.h"
#include "slot/PayTable.h"
#include "slot/PayTableReport.h"
#include "slot/PayTableReportEvaluator.h"
#include "slot/PayTableReportMachine.h"
#include "slot/PayTableReportReturn.h"
#include "slot/SpinOutcome.h"

namespace {

using slot_testing::SlotTest;

// Every reel's strip is 1, 2: its tiles alternate 1, 2, 1, ... so a random
// stop shows 1 or 2 in the middle row alike, and the top row the other one.
PayTableMachine AlternatingMachine(std::vector<PayTableMachine::Line> lines, std::vector<PayLine> table,
                                   int freeWeight) {
  PayTableMachine machine;
  for (int reel = 0; reel < 5; ++reel) machine.reels.push_back(PayTableMachine::DealtReel({1, 2}, 30));
  machine.lines = std::move(lines);
  machine.table = std::move(table);
  machine.freeWeight = freeWeight;
  return machine;
}

const PayTableMachine::Line MIDDLE = PayTableMachine::RowLine({1, 1, 1, 1, 1});
const PayTableMachine::Line TOP = PayTableMachine::RowLine({0, 0, 0, 0, 0});

TEST(PayTableReturnExactTest, SmallMachinesGiveTheFiguresWorkedOutByHand) {
  struct Case {
    const char* name;
    PayTableMachine machine;
    long long combinations;
    double mean;
    double hitFrequency;
    double deviation;
    double shareOf110;
  };
  const std::vector<PayLine> threesAndFives = {PayLine({1, 1, 1, -1, -1}, 10, 0), PayLine({2, 2, 2, 2, 2}, 100, 0)};
  const Case cases[] = {
      // Middle 1,1,1 pays 10 (1/8), 2,2,2,2,2 pays 100 (1/32): mean 1.25 + 3.125.
      {"one line, free outcomes only", AlternatingMachine({MIDDLE}, threesAndFives, 1), 32, 4.375, 5.0 / 32,
       std::sqrt(325.0 - 4.375 * 4.375), 0.0},
      // The top row shows the other symbol: 1,1,1,1,1 in the middle is 2,2,2,2,2
      // on top, so 10 + 100 on 2 stops of 32, 10 alone on 6.
      {"two lines, free outcomes only", AlternatingMachine({MIDDLE, TOP}, threesAndFives, 1), 32, 8.75, 0.25,
       std::sqrt((2 * 110.0 * 110 + 6 * 100.0) / 32 - 8.75 * 8.75), 2.0 / 32},
      {"no weight at all is a free outcome", AlternatingMachine({MIDDLE, TOP}, threesAndFives, 0), 32, 8.75, 0.25,
       std::sqrt((2 * 110.0 * 110 + 6 * 100.0) / 32 - 8.75 * 8.75), 2.0 / 32},
      // Always forced: 1 on reels 1-3 of the middle line. Reels 4 and 5 get a
      // filler (2, or a symbol the strip lacks, which sends the reel to
      // position -1, also a 2). The wild, which no strip holds, does the same
      // on its reel: on reel 2 or 3 (one spin in ten) it breaks the run.
      // Stop combinations: two fillers on each of reels 4 and 5, except where the wild stands.
      {"forced run broken by a missing wild", AlternatingMachine({MIDDLE}, {PayLine({1, 1, 1, -1, -1}, 10, 1)}, 0),
       4 + 4 + 4 + 2 + 2, 9.0, 0.9, 3.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PayTableReturnCalculator calculator(c.machine, 2);
    EXPECT_EQ(calculator.ExactCombinations(), c.combinations);
    const PayTableReturn exact = calculator.Exact();
    EXPECT_EQ(exact.method, PayTableReturn::Method::Exact);
    EXPECT_NEAR(exact.all.Weight(), 1.0, 1e-12);
    EXPECT_NEAR(exact.Mean(), c.mean, 1e-9);
    EXPECT_NEAR(exact.HitFrequency(), c.hitFrequency, 1e-12);
    EXPECT_NEAR(exact.StandardDeviation(), c.deviation, 1e-9);
    EXPECT_NEAR(exact.all.ShareAtLeast(110), c.shareOf110, 1e-12);
    EXPECT_EQ(exact.MeanHalfWidth(), 0.0);
  }
}

TEST(PayTableReturnExactTest, SourcesAndSizesSplitTheReturn) {
  // Free weight 1 of 2: the free half is the one-line machine above (4.375 a
  // spin), the forced half the broken run (9 a spin).
  PayTableMachine machine = AlternatingMachine(
      {MIDDLE}, {PayLine({1, 1, 1, -1, -1}, 10, 1), PayLine({2, 2, 2, 2, 2}, 100, 0)}, 1);
  const PayTableReturn exact = PayTableReturnCalculator(machine, 1).Exact();
  EXPECT_NEAR(exact.free.weight, 0.5, 1e-12);
  EXPECT_NEAR(exact.free.MeanGold(), 4.375, 1e-9);
  ASSERT_EQ(exact.entries.size(), 2u);
  EXPECT_NEAR(exact.entries[0].MeanGold(), 9.0, 1e-9);
  EXPECT_NEAR(exact.entries[0].HitFrequency(), 0.9, 1e-12);
  EXPECT_EQ(exact.entries[1].weight, 0.0);
  EXPECT_NEAR(exact.Mean(), 0.5 * 4.375 + 0.5 * 9.0, 1e-9);

  const std::vector<WinSizeBucket> buckets = exact.all.Buckets(PayTableReport::SizeClasses());
  ASSERT_FALSE(buckets.empty());
  EXPECT_EQ(buckets[0].Label(), "no win");
  EXPECT_NEAR(buckets[0].spinShare, 0.5 * 27.0 / 32 + 0.5 * 0.1, 1e-12);
  EXPECT_EQ(buckets[1].Label(), "1 - 499");
  EXPECT_NEAR(buckets[1].spinShare, 1.0 - buckets[0].spinShare, 1e-12);
  EXPECT_NEAR(buckets[1].goldShare, 1.0, 1e-12);
  EXPECT_EQ(buckets.back().Label(), "50,000 and more");
}

// The slot fixture's machine (the shipped template's reels and nine lines)
// over twelve-tile strips, small enough to enumerate in a blink.
class PayTableReturnMachineTest : public SlotTest {
 protected:
  PayTableReturnMachineTest() {
    std::vector<std::string> strips;
    const char* mixes[] = {"1|2|3|4|5|6|7|8|9|10|11|1", "2|3|4|1|11|5|1|2|6|7|8|9|10",
                           "3|1|2|3|4|5|11|6|7|8|9|10", "1|2|11|3|4|5|6|7|8|9|10|2", "1|2|3|4|5|6|7|8|9|10|11|3"};
    for (int reel = 1; reel <= 5; ++reel) strips.push_back(std::to_string(reel) + "\t" + mixes[reel - 1]);
    // Runs of 3, 4 and 5 for every symbol, with the wild's free weight last.
    std::vector<std::string> rows;
    for (int id = 1; id <= 10; ++id)
      rows.push_back(std::to_string(id) + "\t3|4|5\t" + std::to_string(20 * id) + "|" + std::to_string(150 * id) +
                     "|" + std::to_string(1200 * id) + "\t0\t" + std::to_string(12 - id) + "|3|1");
    rows.push_back("11\t\t\t2\t150");
    UseTables(slot_testing::SlotGroupsSheet(strips), slot_testing::SlotRewardSheet(rows));
    BuildMachineWithTiles();
    table = PayTable::Full(PayTable::Build(*Tables().GetRecordList<SlotReward_Record>()));
    freeWeight = SpinOutcomeDrawer::FreeOutcomeWeight(&Tables());
    wins = mMachine->GetComponent<WinController>();
    wins->SetPayTable(table);
    for (int i = 1; i <= 5; ++i) reels.push_back(&Reel(i));
    lines = LinesController::Instance();
    lines->lineRenderer = "";  // the report needs no drawing of the lines
  }

  PayTableMachine Model() const { return PayTableMachine::FromReels(reels, lines->GetLines(), table, freeWeight); }

  // One ordinary spin through the game's drawer, reels and evaluation.
  PayTableSpinEvaluator::Result SpinOnce() {
    const SpinOutcome outcome = SpinOutcomeDrawer::Draw(11, freeWeight, table, reels, lines);
    for (size_t i = 0; i < reels.size(); ++i) {
      reels[i]->SpinTo(outcome.stops[i], 0.f, {});
      engine_.tweens().KillTarget(reels[i]);  // the cells hold the outcome; the motion does not matter here
    }
    // Now and then a frame lets the tween service take back the killed motion.
    if (++spinCount % FRAME_EVERY_SPINS == 0) engine_.RunFrame(0.f);
    wins->EvaluateAllLines(11);
    return {wins->TotalWin(), wins->AnyWin()};
  }

  static constexpr int FRAME_EVERY_SPINS = 50;
  int spinCount = 0;
  std::vector<PayLine> table;
  int freeWeight = 0;
  WinController* wins = nullptr;
  std::vector<SlotGroupBehavior*> reels;
  LinesController* lines = nullptr;
};

TEST_F(PayTableReturnMachineTest, EvaluatorPaysWhatTheMachinesEvaluationPays) {
  // Short runs besides: 10 alone on reel 1 and 7 or 8 on two reels (equal
  // pays), so lines that share their first cells repeat each other's wins.
  table.push_back(PayLine({10, -1, -1, -1, -1}, 300, 1));
  table.push_back(PayLine({7, 7, -1, -1, -1}, 40, 1));
  table.push_back(PayLine({8, 8, -1, -1, -1}, 40, 1));
  wins->SetPayTable(table);
  const PayTableMachine model = Model();
  const PayTableSpinEvaluator evaluator(model);
  engine::Random random(17);
  // Few symbols and many wilds, so runs, stretched runs and repeated wins are common.
  const int symbols[] = {7, 7, 8, 10, 11, 11, 2};
  int repeatsRemoved = 0, winningGrids = 0;
  for (int grid = 0; grid < 10000; ++grid) {
    std::vector<PayTableSpinEvaluator::Window> windows(5);
    for (int reel = 0; reel < 5; ++reel)
      for (int row = 0; row < 3; ++row) {
        const int id = symbols[random.Range(0, 7)];
        SlotSymbol* tile = reels[reel]->Tile(row);
        tile->IconID = id;
        reels[reel]->Cell(row)->SetSymbol(tile);
        windows[reel][row] = evaluator.CodeOf(id);
      }
    wins->EvaluateAllLines(11);
    const std::vector<const PayTableSpinEvaluator::Window*> view = {&windows[0], &windows[1], &windows[2], &windows[3],
                                                                    &windows[4]};
    const PayTableSpinEvaluator::Result result = evaluator.Evaluate(view);
    ASSERT_EQ(result.gold, wins->TotalWin()) << "grid " << grid;
    ASSERT_EQ(result.anyWin, wins->AnyWin()) << "grid " << grid;

    long long beforeRemoval = 0;
    for (LineBehavior* line : lines->GetLines()) {
      line->EvaluateLine(table);
      if (line->win) beforeRemoval += line->win->pay;
    }
    winningGrids += result.anyWin;
    repeatsRemoved += beforeRemoval != result.gold;
  }
  // The grids did exercise what matters: wins, and wins given up to a longer one.
  EXPECT_GT(winningGrids, 5000) << repeatsRemoved;
  EXPECT_GT(repeatsRemoved, 500) << winningGrids;
}

TEST_F(PayTableReturnMachineTest, EnumerationDoesNotDependOnItsThreads) {
  const PayTableMachine model = Model();
  const PayTableReturn one = PayTableReturnCalculator(model, 1).Exact();
  const PayTableReturn six = PayTableReturnCalculator(model, 6).Exact();
  EXPECT_GT(one.Mean(), 0.0);
  EXPECT_EQ(one.combinations, six.combinations);
  EXPECT_NEAR(one.Mean(), six.Mean(), 1e-9 * one.Mean());
  EXPECT_NEAR(one.HitFrequency(), six.HitFrequency(), 1e-12);
  EXPECT_NEAR(one.StandardDeviation(), six.StandardDeviation(), 1e-9 * one.StandardDeviation());
  EXPECT_EQ(one.all.Amounts().size(), six.all.Amounts().size());
}

TEST_F(PayTableReturnMachineTest, SimulationFollowsItsSeedAndLandsWithinItsInterval) {
  const PayTableMachine model = Model();
  const PayTableReturnCalculator calculator(model, 4);
  const PayTableReturn exact = calculator.Exact();
  const PayTableReturn first = calculator.Simulate(200000, 5);
  const PayTableReturn again = PayTableReturnCalculator(model, 3).Simulate(200000, 5);
  const PayTableReturn other = calculator.Simulate(200000, 6);

  EXPECT_EQ(first.method, PayTableReturn::Method::Simulated);
  EXPECT_EQ(first.spins, 200000);
  EXPECT_DOUBLE_EQ(first.all.Weight(), 200000.0);
  // The same seed gives the same spins with any number of threads; another seed other spins.
  EXPECT_EQ(first.Mean(), again.Mean());
  EXPECT_EQ(first.all.Amounts(), again.all.Amounts());
  EXPECT_NE(first.all.Amounts(), other.all.Amounts());

  // Within about five standard errors (2.5 half-widths of 95 %).
  EXPECT_GT(first.MeanHalfWidth(), 0.0);
  EXPECT_NEAR(first.Mean(), exact.Mean(), 2.5 * first.MeanHalfWidth());
  EXPECT_NEAR(first.HitFrequency(), exact.HitFrequency(), 2.5 * first.HitHalfWidth());
  EXPECT_NEAR(first.StandardDeviation(), exact.StandardDeviation(), 0.1 * exact.StandardDeviation());
}

TEST_F(PayTableReturnMachineTest, SpinsOfTheGamesOwnCodeAgreeWithTheExactReturn) {
  engine_.random().Seed(41);
  WinTally spins;
  for (int i = 0; i < 6000; ++i) {
    const PayTableSpinEvaluator::Result spin = SpinOnce();
    spins.Add(spin.gold, spin.anyWin);
  }

  PayTableReport report = PayTableReport::Compute(table, freeWeight);
  report.SetReturn(PayTableReturnCalculator(Model(), 4).Exact());
  report.CheckSpins(spins, 41);
  EXPECT_TRUE(report.SpinsAgree()) << report.ToText();
  EXPECT_NE(report.ToText().find("machine spins agree with the whole return"), std::string::npos);

  // A return computed for another machine (twice the free weight) is caught by the same spins.
  PayTableMachine other = Model();
  other.freeWeight *= 2;
  PayTableReport wrong = PayTableReport::Compute(table, freeWeight);
  wrong.SetReturn(PayTableReturnCalculator(other, 4).Exact());
  wrong.CheckSpins(spins, 41);
  EXPECT_FALSE(wrong.SpinsAgree());
  EXPECT_FALSE(wrong.AllChecksAgree());
  EXPECT_NE(wrong.ToText().find("DISAGREE"), std::string::npos);

  PayTableReport unchecked = PayTableReport::Compute(table, freeWeight);
  unchecked.SetReturn(PayTableReturnCalculator(Model(), 1).Exact());
  EXPECT_FALSE(unchecked.SpinsAgree()) << "no spins, no agreement";
}

using PayTableShippedMachineTest = SlotTest;

TEST_F(PayTableShippedMachineTest, IsEnumeratedExactly) {
  // The shipped strips and pay table on the shipped machine's reels and lines.
  auto sheet = [](const std::string& name) {
    std::ifstream in(std::filesystem::path(SLOTS_TEST_SOURCE_DIR) / "assets" / "sheets" / (name + ".tsv"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  UseTables(sheet("Gameplay_SlotGroups_Sheet"), sheet("Gameplay_SlotReward_Sheet"));
  BuildMachineWithTiles();
  std::vector<SlotGroupBehavior*> reels;
  for (int i = 1; i <= 5; ++i) reels.push_back(&Reel(i));
  const PayTableMachine model = PayTableMachine::FromReels(
      reels, LinesController::Instance()->GetLines(),
      PayTable::Full(PayTable::Build(*Tables().GetRecordList<SlotReward_Record>())),
      SpinOutcomeDrawer::FreeOutcomeWeight(&Tables()));
  EXPECT_TRUE(model.Problems().empty());
  EXPECT_EQ(model.lines.size(), 9u);
  // 30^5 free stops plus the forced ones: the report's exact figure needs no simulation.
  const long long combinations = PayTableReturnCalculator(model, 1).ExactCombinations();
  EXPECT_GT(combinations, 30LL * 30 * 30 * 30 * 30);
  EXPECT_LE(combinations, PayTableReturnCalculator::DEFAULT_EXACT_LIMIT);
}

}  // namespace
