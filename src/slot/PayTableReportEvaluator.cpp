/*
 * Finds the gold won by the symbols in a set of reel windows, over all complete lines. The
 * constructor translates symbols into small codes, notes the grid cells that each line and entry
 * covers and, if the combinations are few enough, stores the best entry for every one of them.
 * Evaluate lays the windows out as a grid, asks BestEntry for one entry per line, and drops
 * repeated wins before it adds the pays. Windows hold this evaluator's codes rather than symbol
 * ids, so they should come from its own WindowAt.
 */
#include "slot/PayTableReportEvaluator.h"

#include <algorithm>

#include "slot/SlotSymbol.h"

namespace {

// Symbols that no entry asks for all share this code, which keeps the alphabet, and with it the
// lookup table, small.
constexpr PayTableSpinEvaluator::Code NOTHING = 0;
constexpr PayTableSpinEvaluator::Code WILD = 1;
constexpr int FIRST_WANTED = 2;
// Past this many combinations the best entry is searched for every line.
constexpr long long MAX_LOOKUP = 1 << 22;

}  // namespace

PayTableSpinEvaluator::PayTableSpinEvaluator(const PayTableMachine& machine) : machine_(machine) {
  // These two places must line up with the codes NOTHING and WILD. Wanted symbols follow in order
  // of first appearance: entries for 7, 3 and 7 again give 7 code 2 and 3 code 3, an alphabet of
  // four.
  symbolOfCode_ = {NOTHING, SlotSymbol::WILD_ID};
  for (const PayLine& entry : machine.table)
    for (int id : entry.line)
      if (id != PayLine::ANY_SYMBOL && id != SlotSymbol::WILD_ID &&
          std::find(symbolOfCode_.begin() + FIRST_WANTED, symbolOfCode_.end(), id) == symbolOfCode_.end())
        symbolOfCode_.push_back(id);
  alphabet_ = static_cast<int>(symbolOfCode_.size());

  for (const PayLine& entry : machine.table) {
    // Entries that are too short are marked rather than dropped, so that indexes still match
    // machine.table.
    entryUsable_.push_back(static_cast<int>(entry.line.size()) >= PayTableMachine::LINE_CELLS);
    std::vector<Code> wanted(PayTableMachine::LINE_CELLS, NOTHING);
    for (int i = 0; i < PayTableMachine::LINE_CELLS && i < static_cast<int>(entry.line.size()); ++i)
      if (entry.line[i] != PayLine::ANY_SYMBOL) wanted[i] = CodeOf(entry.line[i]);
    wanted_.push_back(std::move(wanted));
  }

  for (size_t l = 0; l < machine.lines.size(); ++l) {
    const PayTableMachine::Line& line = machine.lines[l];
    if (!line.Complete()) continue;  // never wins
    // completeLines_, lineGridCells_ and winCells_ grow together, one element per complete line,
    // so a single index k serves all three.
    completeLines_.push_back(static_cast<int>(l));
    std::array<int, PayTableMachine::LINE_CELLS> gridCells{};
    // Cells are numbered reel by reel, the same layout Evaluate uses for its grid; -1 marks a cell
    // without a reel.
    for (int i = 0; i < PayTableMachine::LINE_CELLS; ++i)
      gridCells[i] = line.cells[i].reel >= 0 ? line.cells[i].reel * PayTableMachine::CELLS_PER_REEL + line.cells[i].slot
                                              : -1;
    lineGridCells_.push_back(gridCells);
    std::vector<WinCells> perEntry;
    for (const PayLine& entry : machine.table) {
      WinCells win;
      for (int i = 0; i < PayTableMachine::LINE_CELLS && i < static_cast<int>(entry.line.size()); ++i)
        if (entry.line[i] != PayLine::ANY_SYMBOL) {
          const PayTableMachine::Cell& cell = line.cells[i];
          win.cells[win.count++] = static_cast<std::int8_t>(cell.reel * PayTableMachine::CELLS_PER_REEL + cell.slot);
        }
      perEntry.push_back(win);
    }
    winCells_.push_back(std::move(perEntry));
  }

  // The loop stops as soon as the limit is passed, so the product cannot run on into overflow.
  long long combinations = 1;
  for (int i = 0; i < PayTableMachine::LINE_CELLS && combinations <= MAX_LOOKUP; ++i) combinations *= alphabet_;
  if (combinations <= MAX_LOOKUP) {
    int weight = 1;
    // Treats the codes of a line as digits of a number in base alphabet_, cell 0 being the lowest.
    // With ten codes, cells showing 2, 1 and then zeros give index 2 + 10 = 12.
    for (int i = 0; i < PayTableMachine::LINE_CELLS; ++i, weight *= alphabet_)
      for (int code = 0; code < alphabet_; ++code) indexPart_[i].push_back(code * weight);
    bestOf_.resize(static_cast<size_t>(combinations));
    std::array<Code, PayTableMachine::LINE_CELLS> codes{};
    for (long long index = 0; index < combinations; ++index) {
      long long rest = index;
      for (int i = 0; i < PayTableMachine::LINE_CELLS; ++i) {
        // Takes the digits off in the order in which indexPart_ weighs them; both must change
        // together, or lookups would return another line's entry.
        codes[i] = static_cast<Code>(rest % alphabet_);
        rest /= alphabet_;
      }
      bestOf_[static_cast<size_t>(index)] = static_cast<std::int16_t>(SearchBestEntry(codes));
    }
  }
}

PayTableSpinEvaluator::Code PayTableSpinEvaluator::CodeOf(int symbolId) const {
  if (symbolId == SlotSymbol::WILD_ID) return WILD;
  for (size_t code = FIRST_WANTED; code < symbolOfCode_.size(); ++code)
    if (symbolOfCode_[code] == symbolId) return static_cast<Code>(code);
  // The search starts past the two fixed places, so the 0 stored for NOTHING is not mistaken for a
  // symbol id.
  return NOTHING;
}

PayTableSpinEvaluator::Window PayTableSpinEvaluator::WindowAt(int reel, int stop) const {
  Window window{};
  for (int slot = 0; slot < PayTableMachine::CELLS_PER_REEL; ++slot)
    window[slot] = CodeOf(machine_.SymbolAt(reel, stop, slot));
  return window;
}

int PayTableSpinEvaluator::SearchBestEntry(const std::array<Code, PayTableMachine::LINE_CELLS>& codes) const {
  int best = NO_ENTRY;
  for (size_t e = 0; e < machine_.table.size(); ++e) {
    if (!entryUsable_[e]) continue;
    // Only a strictly higher pay replaces the best so far, so the earliest of equal pays wins:
    // pays of 50, 80 and 80 that all match give the second entry.
    if (best != NO_ENTRY && machine_.table[e].pay <= machine_.table[best].pay) continue;
    bool matches = true;
    for (int i = 0; i < PayTableMachine::LINE_CELLS && matches; ++i) {
      const int wanted = machine_.table[e].line[i];
      if (wanted == PayLine::ANY_SYMBOL) continue;
      // A wild on the reels meets any wanted symbol, while NOTHING fails wherever the entry wants
      // one.
      matches = codes[i] == WILD || (codes[i] != NOTHING && codes[i] == wanted_[e][i]);
    }
    if (matches) best = static_cast<int>(e);
  }
  return best;
}

int PayTableSpinEvaluator::BestEntry(const std::array<Code, PayTableMachine::LINE_CELLS>& codes) const {
  // An empty table means there were too many combinations to store, so the entry is searched for
  // directly, with the same result.
  if (bestOf_.empty()) return SearchBestEntry(codes);
  int index = 0;
  for (int i = 0; i < PayTableMachine::LINE_CELLS; ++i) index += indexPart_[i][codes[i]];
  return bestOf_[index];
}

PayTableSpinEvaluator::Result PayTableSpinEvaluator::Evaluate(std::span<const Window* const> windows) const {
  // Machines with up to this many lines evaluate without touching the heap.
  constexpr size_t STACK_LINES = 64;
  // Written before they are read: left uninitialised, as clearing them would cost more than the evaluation.
  std::array<int, STACK_LINES> lineStack, entryStack;
  std::vector<int> lineHeap, entryHeap;
  const bool onStack = completeLines_.size() <= STACK_LINES;
  if (!onStack) {
    lineHeap.resize(completeLines_.size());
    entryHeap.resize(completeLines_.size());
  }
  int* winnerLine = onStack ? lineStack.data() : lineHeap.data();
  int* winnerEntry = onStack ? entryStack.data() : entryHeap.data();
  int count = 0;

  // The codes every cell shows, reel by reel; a cell of a reel beyond the windows shows nothing.
  constexpr int MAX_GRID = 64;
  std::array<Code, MAX_GRID> grid;  // only the cells of the windows given are read
  // Reels that would not fit in the grid are left out, and `at` reads their cells as NOTHING.
  const size_t reels = std::min(windows.size(), static_cast<size_t>(MAX_GRID / PayTableMachine::CELLS_PER_REEL));
  for (size_t r = 0; r < reels; ++r)
    for (int slot = 0; slot < PayTableMachine::CELLS_PER_REEL; ++slot)
      grid[r * PayTableMachine::CELLS_PER_REEL + slot] = (*windows[r])[slot];
  const int filled = static_cast<int>(reels) * PayTableMachine::CELLS_PER_REEL;
  auto at = [&grid, filled](int cell) { return cell >= 0 && cell < filled ? grid[cell] : NOTHING; };

  for (size_t k = 0; k < completeLines_.size(); ++k) {
    const std::array<int, PayTableMachine::LINE_CELLS>& cells = lineGridCells_[k];
    std::array<Code, PayTableMachine::LINE_CELLS> codes;
    for (int i = 0; i < PayTableMachine::LINE_CELLS; ++i) codes[i] = at(cells[i]);
    const int entry = BestEntry(codes);
    if (entry == NO_ENTRY) continue;
    // Stores k, the place among the complete lines, because winCells_ is indexed by it and not by
    // the machine's line number.
    winnerLine[count] = static_cast<int>(k);
    winnerEntry[count] = entry;
    ++count;
  }

  Result result;
  // May be set before repeats are removed, since each removal leaves the other win of the pair
  // standing.
  result.anyWin = count > 0;
  // Wins that repeat another over the same cells give way to the longer (or
  // later) one; a removed win is marked by entry NO_ENTRY.
  for (int a = 0; a < count; ++a)
    for (int b = a + 1; b < count; ++b) {
      if (winnerEntry[a] == NO_ENTRY || winnerEntry[b] == NO_ENTRY) continue;
      const WinCells& winA = winCells_[winnerLine[a]][winnerEntry[a]];
      const WinCells& winB = winCells_[winnerLine[b]][winnerEntry[b]];
      // Only wins that start on the same cell are compared, and a win without cells is left alone.
      if (winA.count == 0 || winB.count == 0 || winA.cells[0] != winB.cells[0]) continue;
      // Equal counts make this false, so the earlier win a is the one removed. A win on cells 0,
      // 4, 8 likewise gives way to one on 0, 4, 8, 11, whichever comes first.
      const bool bShorter = winB.count < winA.count;
      const WinCells& shorter = bShorter ? winB : winA;
      const WinCells& longer = bShorter ? winA : winB;
      bool repeats = true;
      for (int i = 0; i < shorter.count && repeats; ++i) repeats = shorter.cells[i] == longer.cells[i];
      if (repeats) winnerEntry[bShorter ? b : a] = NO_ENTRY;
    }
  for (int w = 0; w < count; ++w)
    if (winnerEntry[w] != NO_ENTRY) result.gold += machine_.table[winnerEntry[w]].pay;
  return result;
}
