// Win evaluation: matching a line against the pay table (left-aligned runs,
// the wild on every reel, best pay per line), the removal of wins that
// repeat another line's tiles, the scripted spins 1, 5 and 10, the total,
// and the text form of a win.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "ReelFixture.h"
#include "data/GameplayRecords.h"
#include "engine/core/GameObject.h"
#include "slot/LineWin.h"
#include "slot/PayTable.h"

namespace {

using slot_testing::SlotTest;
using Grid = std::array<std::array<int, 5>, 3>;  // rows top to bottom, reels left to right

// 7 pays 50 on three reels and 200 on four; 8 pays 20000 on five; 10 pays
// 300 on reel 1 alone and 20000 on four reels (the same top pay as 8, one row later).
std::vector<std::string> EvaluationRows() {
  std::vector<std::string> rows;
  for (int id = 1; id <= 6; ++id)
    rows.push_back(std::to_string(id) + "\t3|4|5\t" + std::to_string(10 * id) + "|" + std::to_string(100 * id) + "|" +
                   std::to_string(1000 * id) + "\t0\t5|3|1");
  rows.push_back("7\t3|4|5\t50|200|500\t0\t5|3|1");
  rows.push_back("8\t3|4|5\t80|800|20000\t0\t5|3|1");
  rows.push_back("9\t3|4|5\t90|900|9000\t1\t5|3|1");
  rows.push_back("10\t1|4\t300|20000\t1\t5|1");
  rows.push_back("11\t\t\t2\t500");
  return rows;
}

class WinEvalTest : public SlotTest {
 protected:
  WinEvalTest() {
    std::vector<std::string> strips;
    for (int reel = 1; reel <= 5; ++reel) strips.push_back(slot_testing::FullStrip(reel));
    UseTables(slot_testing::SlotGroupsSheet(strips), slot_testing::SlotRewardSheet(EvaluationRows()));
    BuildMachineWithTiles();
    auto rows = Tables().GetRecordList<SlotReward_Record>();
    mPayTable = PayTable::Full(PayTable::Build(*rows));
    mWins = mMachine->GetComponent<WinController>();
    mWins->SetPayTable(mPayTable);
  }

  // Puts distinct tiles showing these ids into the cells (tile ids are set by hand).
  void Show(const Grid& grid) {
    for (int reel = 0; reel < 5; ++reel)
      for (int row = 0; row < 3; ++row) {
        SlotSymbol* tile = Reel(reel + 1).Tile(row);
        tile->IconID = grid[row][reel];
        Reel(reel + 1).Cell(row)->SetSymbol(tile);
      }
  }

  // Every cell shows a symbol that no run can be made of, apart from `middle`.
  void ShowMiddle(const std::array<int, 5>& middle) {
    Show({{{1, 2, 1, 2, 1}, middle, {3, 4, 3, 4, 3}}});
  }

  LineBehavior& ShippedLine(int number) {
    return *mMachine->Find("Lines/Line" + std::to_string(number))->GetComponent<LineBehavior>();
  }

  // A pay-line set of the test's own: each line gives the row of its cell on reels 1..5.
  LinesController& OwnLines(const std::vector<std::array<int, 5>>& shapes) {
    engine::GameObject& root = scene().CreateObject("TestLines");
    LinesController& lines = root.AddComponent<LinesController>();
    for (size_t n = 0; n < shapes.size(); ++n) {
      LineBehavior& line = root.AddChild("Line" + std::to_string(n + 1)).AddComponent<LineBehavior>();
      line.number = static_cast<int>(n + 1);
      for (int reel = 0; reel < 5; ++reel) line.rayCasters[reel] = Reel(reel + 1).Cell(shapes[n][reel]);
    }
    lines.CollectLines();
    mWins->SetLinesController(&lines);
    return lines;
  }

  std::vector<PayLine> mPayTable;
  WinController* mWins = nullptr;
};

TEST_F(WinEvalTest, LineKeepsTheBestPayingEntryOfALeftAlignedRun) {
  struct Case {
    std::array<int, 5> middle;
    int pay;  // 0: no win
    size_t tiles;
    const char* why;
  };
  const Case cases[] = {
      {{7, 7, 7, 2, 5}, 50, 3, "three 7s pay 50; the four-reel entry does not match"},
      {{7, 7, 7, 7, 5}, 200, 4, "four 7s: the longer run pays more"},
      {{2, 7, 7, 7, 7}, 0, 0, "runs count from reel 1"},
      {{7, 11, 7, 2, 5}, 50, 3, "a wild inside the run stands for 7"},
      {{11, 7, 7, 7, 2}, 300, 1, "a wild on reel 1 matches 7 on two to four reels and 10 on reel 1 alone; 300 is best"},
      {{11, 11, 11, 11, 11}, 20000, 5, "five wilds win the table's top pay, from its earliest row (8 on five reels)"},
      {{10, 4, 4, 4, 4}, 300, 1, "an entry for reel 1 alone matches whatever follows"},
      {{3, 3, 3, 3, 3}, 3000, 5, "five of a kind"},
      {{8, 8, 8, 8, 9}, 800, 4, "the first reel that breaks the run ends it"},
  };
  LineBehavior& line = ShippedLine(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ShowMiddle(c.middle);
    line.EvaluateLine(mPayTable);
    if (c.pay == 0) {
      EXPECT_FALSE(line.HasWin());
      continue;
    }
    ASSERT_TRUE(line.HasWin());
    EXPECT_EQ(line.win->pay, c.pay);
    EXPECT_EQ(line.win->payMult, 1);
    ASSERT_EQ(line.win->Count(), c.tiles);
    for (size_t k = 0; k < c.tiles; ++k) EXPECT_EQ(line.win->Symbol(k), Reel(static_cast<int>(k) + 1).CellSymbol(1));
  }
}

TEST_F(WinEvalTest, EqualPaysKeepTheFirstEntryInTableOrder) {
  std::vector<PayLine> table{PayLine({5, 5, 5, -1, -1}, 100, 1), PayLine({5, 5, 5, 5, -1}, 100, 1)};
  table[0].LineEvent = [] {};  // marks the first entry
  ShowMiddle({5, 5, 5, 5, 5});
  LineBehavior& line = ShippedLine(1);
  line.EvaluateLine(table);
  ASSERT_TRUE(line.HasWin());
  EXPECT_EQ(line.win->Count(), 3u);
  EXPECT_TRUE(static_cast<bool>(line.win->winEvent)) << "the entry's notification travels with its win";
}

TEST_F(WinEvalTest, IncompleteLinesAndEntriesNeverMatch) {
  ShowMiddle({7, 7, 7, 7, 7});
  LineBehavior& line = ShippedLine(1);
  const PayLine shortEntry({7, 7, 7}, 50, 1);
  EXPECT_FALSE(line.MatchEntry(shortEntry)) << "an entry shorter than the line's five cells";
  const PayLine copy(shortEntry);
  EXPECT_TRUE(line.MatchEntry(copy)) << "its copy is normalised to five";

  line.rayCasters[4] = nullptr;
  line.EvaluateLine(mPayTable);
  EXPECT_FALSE(line.HasWin()) << "a line without five cells";
}

TEST_F(WinEvalTest, RepeatedWinsOverTheSameTilesKeepOnlyTheLongerOrLater) {
  struct Case {
    Grid grid;
    std::vector<int> winners;  // numbers of the lines that keep a win
    int total;
    const char* why;
  };
  // Line 1 is the middle row; line 2 shares its cells on reels 1 to 3 and
  // climbs to the top row; line 3 shares reel 1 only.
  const std::vector<std::array<int, 5>> shapes{{1, 1, 1, 1, 1}, {1, 1, 1, 0, 0}, {1, 0, 0, 0, 1}};
  const Case cases[] = {
      {{{{1, 2, 1, 2, 1}, {7, 7, 7, 2, 5}, {3, 4, 3, 4, 3}}}, {2}, 50,
       "both win 7 on the same three cells: only the later line keeps it"},
      {{{{1, 2, 1, 2, 1}, {7, 7, 7, 7, 5}, {3, 4, 3, 4, 3}}}, {1}, 200,
       "line 1's four 7s cover line 2's three: the shorter, later win goes"},
      {{{{1, 2, 1, 7, 1}, {7, 7, 7, 2, 5}, {3, 4, 3, 4, 3}}}, {2}, 200,
       "line 2's four 7s cover line 1's three: the earlier, shorter win goes"},
      {{{{1, 7, 7, 2, 1}, {7, 7, 7, 2, 5}, {3, 4, 3, 4, 3}}}, {2, 3}, 100,
       "line 3 shares reel 1's cell but leaves on reel 2: both keep their wins"},
  };
  OwnLines(shapes);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Show(c.grid);
    mWins->EvaluateAllLines(12);
    std::vector<int> winners;
    for (LineBehavior* line : mWins->WinningLines()) winners.push_back(line->number);
    EXPECT_EQ(winners, c.winners);
    EXPECT_EQ(mWins->TotalWin(), c.total);
    EXPECT_EQ(mWins->AnyWin(), !c.winners.empty());
  }
}

TEST_F(WinEvalTest, SameSymbolsOnDifferentTilesAreNoRepeat) {
  LinesController& lines = OwnLines({{1, 1, 1, 1, 1}, {1, 1, 1, 0, 0}});
  Show({{{1, 2, 1, 2, 1}, {7, 7, 7, 2, 5}, {3, 4, 3, 4, 3}}});
  // Line 2 passes a cell of its own on reel 3, holding another tile that shows 7 too.
  SlotSymbol* other = Reel(3).Tile(20);
  other->IconID = 7;
  RayCaster& ownCell = scene().CreateObject("OwnCell").AddComponent<RayCaster>();
  ownCell.SetSymbol(other);
  lines.GetLines()[1]->rayCasters[2] = &ownCell;

  mWins->EvaluateAllLines(12);
  EXPECT_EQ(mWins->WinningLines().size(), 2u) << "tiles compare by identity, not by the symbol they show";
  EXPECT_EQ(mWins->TotalWin(), 100);
}

TEST_F(WinEvalTest, ScriptedSpinsDeclareTheFirstLineTheOnlyWinner) {
  struct Case {
    int spin;
    size_t tiles;
  };
  const Case cases[] = {{1, 5}, {5, 3}, {10, 3}};
  Show({{{7, 7, 7, 7, 7}, {7, 7, 7, 7, 7}, {7, 7, 7, 7, 7}}});  // every line would win
  LinesController& lines = *mMachine->Find("Lines")->GetComponent<LinesController>();
  for (const Case& c : cases) {
    SCOPED_TRACE("spin " + std::to_string(c.spin));
    mWins->EvaluateAllLines(c.spin);
    const std::vector<LineBehavior*> winners = mWins->WinningLines();
    ASSERT_EQ(winners.size(), 1u);
    EXPECT_EQ(winners[0], lines.FirstLine());
    EXPECT_EQ(winners[0]->win->pay, 1);
    EXPECT_EQ(mWins->TotalWin(), 1);
    ASSERT_EQ(winners[0]->win->Count(), c.tiles);
    for (size_t k = 0; k < c.tiles; ++k)
      EXPECT_EQ(winners[0]->win->Symbol(k), Reel(static_cast<int>(k) + 1).CellSymbol(1));
  }
  mWins->EvaluateAllLines(11);
  EXPECT_EQ(mWins->WinningLines().size(), 9u) << "any other spin is evaluated";
  EXPECT_EQ(mWins->TotalWin(), 9 * 500);
}

TEST_F(WinEvalTest, EvaluationReadsTheSpinFromThePlayersRecord) {
  {
    engine::LogCapture quiet;  // the player tables are not part of these tests
    PlayerDataManager::Instance().LoadData();
  }
  PlayerDataManager::Instance().Data()->TotalSpinTimes = 1;
  ShowMiddle({2, 3, 4, 5, 6});  // nothing to win
  mWins->EvaluateAllLines();
  EXPECT_EQ(mWins->TotalWin(), 1) << "the first spin always shows a win";

  PlayerDataManager::Instance().Data()->TotalSpinTimes = 2;
  mWins->EvaluateAllLines();
  EXPECT_FALSE(mWins->AnyWin());
  EXPECT_EQ(mWins->TotalWin(), 0);
}

TEST_F(WinEvalTest, RandomLineIsAnyLineAlike) {
  LinesController& lines = *mMachine->Find("Lines")->GetComponent<LinesController>();
  std::map<LineBehavior*, int> hits;
  for (int draw = 0; draw < 9000; ++draw) ++hits[lines.RandomLine()];
  ASSERT_EQ(hits.size(), 9u);
  for (const auto& [line, count] : hits) EXPECT_NEAR(count, 1000, 150) << "line " << line->number;
}

TEST_F(WinEvalTest, WinTextListsTheIdsAndThePay) {
  ShowMiddle({7, 7, 11, 2, 5});
  LineBehavior& line = ShippedLine(1);
  line.EvaluateLine(mPayTable);
  ASSERT_TRUE(line.HasWin());
  EXPECT_EQ(line.win->ToString(), "7711\nPay: 50  ; PayMult: 1");
  EXPECT_EQ(line.win->symbIDs, (std::vector<int>{7, 7, 11}));

  const LineWin kept = *line.win;
  engine::Destroy(&Reel(2).CellSymbol(1)->gameObject());
  Frames(1);
  EXPECT_EQ(kept.ToString(), "7?11\nPay: 50  ; PayMult: 1") << "a tile that is gone reads as ?";
  EXPECT_EQ(kept.symbIDs.size(), 3u) << "the ids were taken when the win was made";
  const LineWin copy = kept;
  EXPECT_EQ(copy.symbols, kept.symbols) << "a copy shares the tiles";
  EXPECT_EQ(copy.symbIDs, (std::vector<int>{7, 11})) << "and takes the ids afresh";
}

}  // namespace
