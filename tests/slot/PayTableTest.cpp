// The pay table built from the SlotReward rows, and its normalised form.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReelFixture.h"
#include "data/EEDataManager.h"
#include "data/GameplayRecords.h"
#include "data/SheetDirectoryLoader.h"
#include "engine/log/PlatformLog.h"
#include "slot/PayLine.h"
#include "slot/PayTable.h"

namespace {

using slot_testing::SlotTest;

// Feeds SlotReward rows, written inline or read from the shipped sheets, to PayTable::Build and
// compares the returned entries field by field. Inline cases must call UseTables before Rows(),
// which reads whatever Tables() holds at that moment. Some cases pass the built list on to
// PayTable::Full, which keeps each entry's position, pay and weight and only fits its line to the
// number of reels. The closing test exercises PayLine by itself, without the fixture.
class PayTableTest : public SlotTest {
 protected:
  // Copies the list of pointers, not the records. The result of the lookup is dereferenced
  // unchecked, so a SlotReward list has to be present.
  std::vector<const SlotReward_Record*> Rows() { return *Tables().GetRecordList<SlotReward_Record>(); }
};

TEST_F(PayTableTest, EveryRunOfARowBecomesOneEntryInTableOrder) {
  // Two rows and the wild row: the first row's three runs come first, in
  // NeedNum order, then the second row's; the wild row gives none.
  UseTables(slot_testing::SlotGroupsSheet({}),
            slot_testing::SlotRewardSheet({"3\t3|4|5\t100|300|1000\t0\t40|12|3", "9\t5|2\t15000|80\t1\t1|7",
                                           "11\t\t\t2\t500"}));
  struct Expected {
    std::vector<int> line;
    int pay;
    int weight;
  };
  // Columns pair up by position and keep the row's own order. The row for 9 lists 5|2 with
  // 15000|80 and 1|7, so the run of five (15000, weight 1) comes before the run of two (80, weight
  // 7); nothing is sorted by length.
  const Expected expected[] = {
      {{3, 3, 3, -1, -1}, 100, 40},   {{3, 3, 3, 3, -1}, 300, 12}, {{3, 3, 3, 3, 3}, 1000, 3},
      {{9, 9, 9, 9, 9}, 15000, 1}, {{9, 9, -1, -1, -1}, 80, 7},
  };
  const std::vector<PayLine> table = PayTable::Build(Rows());
  // Must stop the test on a mismatch, because the loop indexes expected by the table's size.
  ASSERT_EQ(table.size(), std::size(expected));
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    EXPECT_EQ(table[i].line, expected[i].line);
    EXPECT_EQ(table[i].pay, expected[i].pay);
    EXPECT_EQ(table[i].weight, expected[i].weight);
    EXPECT_EQ(table[i].payMult, 1);
    EXPECT_FALSE(table[i].LineEvent);
  }
}

TEST_F(PayTableTest, ShippedTableHasThreeRunsPerPayingSymbolAndTheWildLast) {
  EEDataManager shipped(SheetDirectoryLoader(std::filesystem::path(SLOTS_TEST_SOURCE_DIR) / "assets" / "sheets"));
  {
    // The inner block limits the log capture to the load.
    engine::LogCapture quiet;
    shipped.Load();
  }
  const auto rows = shipped.GetRecordList<SlotReward_Record>();
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->back()->SlotId(), SlotSymbol::WILD_ID) << "the wild row is last";
  const std::vector<PayLine> table = PayTable::Build(*rows);
  ASSERT_EQ(table.size(), 30u) << "ten paying symbols with runs of 3, 4 and 5; the wild row gives none";
  // The sheet's first and last runs: three 1s for 100 gold at weight 40, five 10s for 25 000 at weight 1.
  EXPECT_EQ(table.front().line, (std::vector<int>{1, 1, 1, -1, -1}));
  EXPECT_EQ(table.front().pay, 100);
  EXPECT_EQ(table.front().weight, 40);
  EXPECT_EQ(table.back().line, (std::vector<int>{10, 10, 10, 10, 10}));
  EXPECT_EQ(table.back().pay, 25000);
  EXPECT_EQ(table.back().weight, 1);
}

TEST_F(PayTableTest, RunsAskForTheSymbolOnTheFirstReelsOnly) {
  struct Case {
    std::string row;
    std::vector<std::vector<int>> built;  // payTable lines
    std::vector<std::vector<int>> full;   // payTableFull lines
  };
  // A run always starts on the first reel, and -1 fills the cells it does not ask for: NeedNum 1|2
  // gives one 4 and four -1, then two 4s and three -1. Build keeps six cells for a run of six;
  // only Full shortens it.
  const Case cases[] = {
      {"4\t1|2\t5|6\t0\t1|1", {{4, -1, -1, -1, -1}, {4, 4, -1, -1, -1}}, {{4, -1, -1, -1, -1}, {4, 4, -1, -1, -1}}},
      {"6\t5\t9\t0\t1", {{6, 6, 6, 6, 6}}, {{6, 6, 6, 6, 6}}},
      {"2\t6\t9\t0\t1", {{2, 2, 2, 2, 2, 2}}, {{2, 2, 2, 2, 2}}},  // longer than the machine: cut to five
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // The added wild row yields no entries, so the sizes below count the runs of c.row alone.
    UseTables(slot_testing::SlotGroupsSheet({}), slot_testing::SlotRewardSheet({c.row, "11\t\t\t2\t500"}));
    const std::vector<PayLine> table = PayTable::Build(Rows());
    const std::vector<PayLine> full = PayTable::Full(table);
    ASSERT_EQ(table.size(), c.built.size());
    ASSERT_EQ(full.size(), c.full.size());
    for (size_t i = 0; i < table.size(); ++i) {
      EXPECT_EQ(table[i].line, c.built[i]);
      EXPECT_EQ(full[i].line, c.full[i]);
      EXPECT_EQ(full[i].pay, table[i].pay);
      EXPECT_EQ(full[i].weight, table[i].weight);
    }
  }
}

TEST_F(PayTableTest, FullTableAsksNothingOfReelsTheMachineLacks) {
  const std::vector<PayLine> table{PayLine({3, 3, 3, 3, 3}, 30, 2)};
  // With three reels the last two 3s turn into -1, yet the line stays five cells long and the pay
  // is not scaled.
  const std::vector<PayLine> threeReels = PayTable::Full(table, 3);
  EXPECT_EQ(threeReels[0].line, (std::vector<int>{3, 3, 3, -1, -1}));
  EXPECT_EQ(PayTable::Full(table)[0].line, table[0].line);
}

TEST_F(PayTableTest, RunsWithoutPayOrWeightAreLeftOutAndReported) {
  UseTables(slot_testing::SlotGroupsSheet({}),
            slot_testing::SlotRewardSheet({"5\t3|4|5\t10|20\t0\t1|1|1", "11\t\t\t2\t500"}));
  // The capture has to exist before Build runs, since the error is logged during that call.
  engine::LogCapture log;
  const std::vector<PayLine> table = PayTable::Build(Rows());
  // The third run has a weight but no pay, so it alone is dropped; the runs paying 10 and 20
  // survive.
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[1].pay, 20);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "SlotReward 5: NeedNum has 3 runs but RewardNum has 2"));
}

TEST_F(PayTableTest, OnlyTheWildRowOrNothingGivesAnEmptyTable) {
  EXPECT_TRUE(PayTable::Build({}).empty());
  UseTables(slot_testing::SlotGroupsSheet({}), slot_testing::SlotRewardSheet({"11\t\t\t2\t500"}));
  EXPECT_TRUE(PayTable::Build(Rows()).empty());
}

TEST(PayLineTest, NewAndCopiedEntriesAreFiveLong) {
  const PayLine fresh;
  EXPECT_EQ(fresh.line, (std::vector<int>{-1, -1, -1, -1, -1}));
  EXPECT_EQ(fresh.payMult, 1);

  PayLine shortOne({8, 8}, 80, 4);
  shortOne.payMult = 3;
  bool raised = false;
  // Captures the local flag by reference, so calling the copy's handler shows that the callable
  // itself was carried over.
  shortOne.LineEvent = [&] { raised = true; };
  const PayLine copy(shortOne);
  EXPECT_EQ(copy.line, (std::vector<int>{8, 8, -1, -1, -1}));
  EXPECT_EQ(copy.pay, 80);
  EXPECT_EQ(copy.weight, 4);
  EXPECT_EQ(copy.payMult, 3);
  ASSERT_TRUE(copy.LineEvent);
  copy.LineEvent();
  EXPECT_TRUE(raised);
}

}  // namespace
