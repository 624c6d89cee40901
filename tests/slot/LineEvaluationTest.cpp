// The evaluation arithmetic on plain numbers: the best entry of a line (pay,
// then table order), the wild, cells without a tile, entries shorter than
// the machine, and wins that repeat another line's tiles.

#include "slot/LineEvaluation.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "slot/SlotGroupBehavior.h"

namespace {

constexpr int WILD = 11;
constexpr int ANY = PayLine::ANY_SYMBOL;
constexpr int NONE = PayTableIndex::NO_TILE;

// 7 on 3 reels pays 50, on 4 pays 200; 8 on 5 pays 900; 9 on 3 pays 200
// (the same as 7 on 4, later in the table); the last entry is too short.
std::vector<PayLine> Table() {
  // Moved in, not copied: a copy of an entry is padded to five reels.
  std::vector<PayLine> table;
  table.push_back(PayLine({7, 7, 7, ANY, ANY}, 50, 1));
  table.push_back(PayLine({7, 7, 7, 7, ANY}, 200, 1));
  table.push_back(PayLine({8, 8, 8, 8, 8}, 900, 1));
  table.push_back(PayLine({9, 9, 9, ANY, ANY}, 200, 1));
  table.push_back(PayLine({ANY, 5, 5, ANY, ANY}, 30, 1));
  table.push_back(PayLine({6, 6, 6}, 5000, 1));
  return table;
}

// The same table with more than 64 entries after it, paying least and never
// matching the lines below: the index then matches entry by entry instead of
// through its per-reel masks, and must give the same answers.
std::vector<PayLine> TableWithManyMoreEntries() {
  std::vector<PayLine> table = Table();
  for (int filler = 0; filler < 70; ++filler) table.push_back(PayLine({20, 20, 20, 20, 20}, 1, 1));
  return table;
}

TEST(PayTableIndexTest, ALineWinsWithItsBestEntry) {
  std::vector<std::pair<const char*, std::vector<PayLine>>> tables;
  tables.reserve(2);
  tables.emplace_back("table", Table());
  tables.emplace_back("long table", TableWithManyMoreEntries());
  for (const auto& [tableName, table] : tables) {
    const PayTableIndex index(table, WILD);
    const struct {
      const char* name;
      std::array<int, 5> symbols;
      int entry;
    } cases[] = {
        {"three sevens", {7, 7, 7, 1, 2}, 0},
        {"four sevens beat three", {7, 7, 7, 7, 2}, 1},
        {"wild stretches the run", {7, WILD, 7, WILD, 3}, 1},
        {"a wild first matches every entry", {WILD, 8, 8, 8, 8}, 2},
        {"all wild: the top pay", {WILD, WILD, WILD, WILD, WILD}, 2},
        {"an entry that asks nothing of reel 1", {3, 5, 5, 1, 2}, 4},
        {"a run broken on reel 2", {7, 1, 7, 7, 7}, -1},
        {"no tile in an asked cell", {7, NONE, 7, 7, 7}, -1},
        {"no tile where any symbol will do", {NONE, 5, 5, 1, 1}, 4},
        {"an entry shorter than the machine never matches", {6, 6, 6, 6, 6}, -1},
        {"a symbol no entry names", {42, 5, 5, 0, 0}, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(index.BestEntry(c.symbols), c.entry) << tableName << ": " << c.name;
  }
}

TEST(PayTableIndexTest, EqualPaysKeepTheFirstEntryInTableOrder) {
  // Four wilds match 7 on four (200) and 9 on three (200), not 8 on five:
  // the earlier of the two equal pays stays, whichever way round they are.
  const PayTableIndex index(Table(), WILD);
  EXPECT_EQ(index.BestEntry({WILD, WILD, WILD, WILD, 1}), 1);
  std::vector<PayLine> equal;
  equal.push_back(PayLine({9, 9, 9, ANY, ANY}, 200, 1));
  equal.push_back(PayLine({7, 7, 7, 7, ANY}, 200, 1));
  EXPECT_EQ(PayTableIndex(equal, WILD).BestEntry({WILD, WILD, WILD, WILD, 1}), 0);
}

TEST(EvaluateLinesTest, ARepeatOverTheSameTilesKeepsOnlyTheLongerOrTheLater) {
  const PayTableIndex index(Table(), WILD);
  // Tiles by identity: cells of a 5x3 grid, [reel][row].
  int grid[5][3];
  auto line = [&](std::array<int, 5> rows, std::array<int, 5> symbols) {
    LineCells cells;
    cells.symbols = symbols;
    for (int reel = 0; reel < 5; ++reel) cells.tiles[reel] = &grid[reel][rows[reel]];
    return cells;
  };
  const struct {
    const char* name;
    std::vector<LineCells> lines;
    std::vector<int> wins;
  } cases[] = {
      // Both lines run through the same three sevens; the second goes on to a fourth.
      {"the longer stays",
       {line({1, 1, 1, 0, 0}, {7, 7, 7, 1, 1}), line({1, 1, 1, 1, 1}, {7, 7, 7, 7, 1})},
       {-1, 1}},
      {"the longer stays when it comes first",
       {line({1, 1, 1, 1, 1}, {7, 7, 7, 7, 1}), line({1, 1, 1, 0, 0}, {7, 7, 7, 1, 1})},
       {1, -1}},
      {"of two equal, the later line's",
       {line({1, 1, 1, 0, 0}, {7, 7, 7, 1, 1}), line({1, 1, 1, 2, 2}, {7, 7, 7, 2, 2})},
       {-1, 0}},
      {"another first tile is no repeat",
       {line({0, 1, 1, 0, 0}, {7, 7, 7, 1, 1}), line({1, 1, 1, 2, 2}, {7, 7, 7, 2, 2})},
       {0, 0}},
      {"a tile apart later is no repeat",
       {line({1, 1, 0, 0, 0}, {7, 7, 7, 1, 1}), line({1, 1, 1, 2, 2}, {7, 7, 7, 2, 2})},
       {0, 0}},
  };
  for (const auto& c : cases) {
    std::vector<int> wins(c.lines.size());
    EvaluateLines(index, c.lines, wins);
    EXPECT_EQ(wins, c.wins) << c.name;
  }
  // A line with a cell missing never wins.
  LineCells incomplete = line({1, 1, 1, 1, 1}, {8, 8, 8, 8, 8});
  incomplete.complete = false;
  std::vector<int> wins(1);
  EvaluateLines(index, std::vector<LineCells>{incomplete}, wins);
  EXPECT_EQ(wins[0], -1);
}

TEST(ReelRingTest, RepeatWrapsEveryIndexOntoTheRing) {
  const struct {
    int x, n, expected;
  } cases[] = {{0, 30, 0}, {29, 30, 29}, {30, 30, 0}, {59, 30, 29}, {60, 30, 0}, {95, 30, 5},
               {-1, 30, 29}, {-30, 30, 0}, {-31, 30, 29}, {-95, 30, 25}, {7, 1, 0}, {5, 0, 0}, {-2, -3, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(SlotGroupBehavior::Repeat(c.x, c.n), c.expected) << c.x << " mod " << c.n;
}

}  // namespace
