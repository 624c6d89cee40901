#pragma once
// The gold the pay lines of one stopped machine pay, computed the way the
// machine's win evaluation does it, but on symbol codes instead of tiles so
// that the report can evaluate millions of stops a second:
//   - every complete line keeps its best-paying matching entry (the first in
//     table order among equal pays); the wild matches every wanted symbol;
//   - of two wins that start on the same cell and run through the same cells
//     over the shorter one's length, only the longer stays (of two equal
//     ones, the later line's);
//   - the gold is the sum of the pays left.
// Cells are the same tile exactly when they are the same cell of the same
// reel (a reel never shows one tile in two cells).
//
// Symbols are coded small: 0 for a symbol no entry asks for (or no tile), 1
// for the wild, then one code per wanted symbol. The best entry of every
// combination of five codes is looked up in a table built once.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "slot/PayTableReportMachine.h"

class PayTableSpinEvaluator {
 public:
  using Code = std::uint8_t;
  // The codes a reel shows at one stop: top, middle, bottom.
  using Window = std::array<Code, PayTableMachine::CELLS_PER_REEL>;

  struct Result {
    long long gold = 0;
    bool anyWin = false;  // a line won, even with an entry that pays nothing
  };

  explicit PayTableSpinEvaluator(const PayTableMachine& machine);

  Code CodeOf(int symbolId) const;
  // What reel `reel` shows at stop index `stop`, coded.
  Window WindowAt(int reel, int stop) const;

  // Evaluates the lines over one window per reel (reel order).
  Result Evaluate(std::span<const Window* const> windows) const;

 private:
  static constexpr int NO_ENTRY = -1;

  int BestEntry(const std::array<Code, PayTableMachine::LINE_CELLS>& codes) const;
  int SearchBestEntry(const std::array<Code, PayTableMachine::LINE_CELLS>& codes) const;

  const PayTableMachine& machine_;
  std::vector<int> symbolOfCode_;   // the symbol id behind each wanted code
  std::vector<std::vector<Code>> wanted_;  // per entry: code per line cell, 0 for any symbol
  std::vector<bool> entryUsable_;   // entries too short for a line never match
  int alphabet_ = 2;
  std::vector<std::int16_t> bestOf_;  // best entry per code combination, when small enough
  // What a code at line cell i adds to the combination's index: code * alphabet^i.
  std::array<std::vector<int>, PayTableMachine::LINE_CELLS> indexPart_;

  // Per line and entry, the cells (reel * 3 + slot) the win covers, in order.
  struct WinCells {
    std::array<std::int8_t, PayTableMachine::LINE_CELLS> cells{};
    int count = 0;
  };
  std::vector<int> completeLines_;
  std::vector<std::vector<WinCells>> winCells_;  // [complete line][entry]
  // Per complete line, the grid cell (reel * 3 + slot) of each line cell, -1 for none.
  std::vector<std::array<int, PayTableMachine::LINE_CELLS>> lineGridCells_;
};
