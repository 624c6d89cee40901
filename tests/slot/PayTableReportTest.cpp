// The pay table's report: the analytic figures follow the weights and pays,
// the simulation through the game's outcome drawer confirms them on the
// shipped table, is reproducible with a seed, and a wrong figure fails it.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "ReelFixture.h"
#include "data/GameplayRecords.h"
#include "data/SheetDirectoryLoader.h"
#include "engine/random/Random.h"
#include "slot/PayTable.h"
#include "slot/PayTableReport.h"
#include "slot/SpinOutcome.h"

namespace {

using slot_testing::SlotTest;

class PayTableReportTest : public SlotTest {
 protected:
  // The shipped SlotReward rows as the machine builds them.
  void UseShippedTable() {
    EEDataManager tables{SheetDirectoryLoader(std::filesystem::path(SLOTS_TEST_SOURCE_DIR) / "assets" / "sheets")};
    engine::LogCapture quiet;
    tables.Load();
    const auto rows = tables.GetRecordList<SlotReward_Record>();
    ASSERT_TRUE(rows);
    table = PayTable::Full(PayTable::Build(*rows));
    freeWeight = SpinOutcomeDrawer::FreeOutcomeWeight(&tables);
  }

  std::vector<PayLine> table;
  int freeWeight = 0;
};

TEST_F(PayTableReportTest, AnalyticFiguresFollowWeightsAndPays) {
  // Free weight 4 of 8: a run of three 7s (weight 1, pay 10) and of five 2s (weight 3, pay 100).
  table = {PayLine({7, 7, 7, -1, -1}, 10, 1), PayLine({2, 2, 2, 2, 2}, 100, 3)};
  const PayTableReport report = PayTableReport::Compute(table, 4);

  EXPECT_EQ(report.totalWeight, 8);
  EXPECT_DOUBLE_EQ(report.freeShare, 0.5);
  EXPECT_DOUBLE_EQ(report.hitFrequency, 0.5);
  EXPECT_DOUBLE_EQ(report.expectedGold, 10.0 / 8 + 300.0 / 8);
  ASSERT_EQ(report.entries.size(), 2u);
  EXPECT_EQ(report.entries[0].symbol, 7);
  EXPECT_EQ(report.entries[0].length, 3);
  EXPECT_DOUBLE_EQ(report.entries[0].share, 0.125);
  EXPECT_EQ(report.entries[1].symbol, 2);
  EXPECT_EQ(report.entries[1].length, 5);
  EXPECT_DOUBLE_EQ(report.entries[1].expectedGold, 37.5);
}

TEST_F(PayTableReportTest, DegenerateDrawsAreExactAndAgree) {
  struct Case {
    const char* name;
    std::vector<PayLine> table;
    int freeWeight;
    double freeShare;
  };
  const std::vector<Case> cases = {
      {"no weight at all: every spin free", {}, 0, 1.0},
      {"no free weight: every spin forced", {PayLine({3, 3, 3, -1, -1}, 50, 2)}, 0, 0.0},
      {"only the free outcome weighs", {PayLine({3, 3, 3, -1, -1}, 50, 0)}, 10, 1.0},
  };
  for (const Case& c : cases) {
    PayTableReport report = PayTableReport::Compute(c.table, c.freeWeight);
    report.Simulate(1000);
    EXPECT_DOUBLE_EQ(report.freeShare, c.freeShare) << c.name;
    EXPECT_DOUBLE_EQ(report.SimulatedFreeShare(), c.freeShare) << c.name;
    EXPECT_DOUBLE_EQ(report.SimulatedExpectedGold(), report.expectedGold) << c.name;
    EXPECT_TRUE(report.SimulationAgrees()) << c.name;
  }
}

TEST_F(PayTableReportTest, ShippedTableAgreesWithAMillionDraws) {
  UseShippedTable();
  ASSERT_EQ(freeWeight, 500);
  PayTableReport report = PayTableReport::Compute(table, freeWeight);
  // The sheet's own figures: forced weights sum to 301, about 320 gold a spin.
  EXPECT_EQ(report.totalWeight, 801);
  EXPECT_NEAR(report.hitFrequency, 301.0 / 801, 1e-12);
  EXPECT_NEAR(report.expectedGold, 320.0, 10.0);

  engine_.random().Seed(PayTableReport::DEFAULT_SEED);
  report.Simulate(PayTableReport::DEFAULT_DRAWS);
  EXPECT_EQ(report.draws, PayTableReport::DEFAULT_DRAWS);
  EXPECT_EQ(report.simulatedInvalid, 0);
  EXPECT_TRUE(report.SimulationAgrees()) << report.ToText();
  EXPECT_NE(report.ToText().find("simulation agrees"), std::string::npos);
}

TEST_F(PayTableReportTest, TheSeedDecidesTheSimulatedDraws) {
  UseShippedTable();
  auto run = [this](std::uint64_t seed) {
    engine_.random().Seed(seed);
    PayTableReport report = PayTableReport::Compute(table, freeWeight);
    report.Simulate(20000);
    return report;
  };
  auto drawn = [](const PayTableReport& report) {
    std::vector<long long> counts{report.simulatedFree};
    for (const PayTableReportEntry& entry : report.entries) counts.push_back(entry.simulatedHits);
    return counts;
  };
  const PayTableReport first = run(99);
  const PayTableReport again = run(99);
  const PayTableReport other = run(100);
  EXPECT_EQ(drawn(first), drawn(again));
  EXPECT_EQ(first.ToText(), again.ToText());
  // Another seed draws other outcomes (31 counts of 20 000 draws all equal by chance is out of the question).
  EXPECT_NE(drawn(first), drawn(other));
  EXPECT_NE(first.ToText(), other.ToText());
  EXPECT_TRUE(other.SimulationAgrees());
}

TEST_F(PayTableReportTest, AWrongAnalyticFigureFailsTheCheck) {
  UseShippedTable();
  PayTableReport report = PayTableReport::Compute(table, freeWeight);
  engine_.random().Seed(5);
  report.Simulate(200000);
  ASSERT_TRUE(report.SimulationAgrees());

  // An expected gold a tenth off is far outside five standard errors of 200 000 draws (about 15 gold).
  PayTableReport wrongGold = report;
  wrongGold.expectedGold *= 1.1;
  EXPECT_FALSE(wrongGold.SimulationAgrees());
  EXPECT_NE(wrongGold.ToText().find("DISAGREES"), std::string::npos);

  // An entry whose share is off by a fifth.
  PayTableReport wrongEntry = report;
  wrongEntry.entries[0].share *= 1.2;
  EXPECT_FALSE(wrongEntry.SimulationAgrees());

  PayTableReport noDraws = PayTableReport::Compute(table, freeWeight);
  EXPECT_FALSE(noDraws.SimulationAgrees());
}

}  // namespace
