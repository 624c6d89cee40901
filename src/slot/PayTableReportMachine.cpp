/*
 * Builds a self-contained model of the slot machine, so that spins can be worked out without the
 * scene. FromController gathers the live reels, pay lines and table and hands them to FromReels,
 * which copies symbol ids and cell positions into plain vectors; DealtReel and RowLine build the
 * same parts from bare numbers. SymbolAt then reads only the tile ring, while Problems tells
 * whether the reels are fit to be read.
 */
#include "slot/PayTableReportMachine.h"

#include "slot/LineBehavior.h"
#include "slot/LinesController.h"
#include "slot/RayCaster.h"
#include "slot/SlotController.h"
#include "slot/SlotGroupBehavior.h"
#include "slot/SlotSymbol.h"
#include "slot/WinController.h"

bool PayTableMachine::Line::Complete() const {
  for (const Cell& cell : cells)
    if (!cell.present) return false;
  return true;
}

// An empty strip leaves the tiles empty too, since the modulo would divide by zero. A strip of 3
// dealt onto 5 tiles gives entries 0, 1, 2, 0, 1.
PayTableMachine::Reel PayTableMachine::DealtReel(std::vector<int> strip, int tileCount) {
  Reel reel;
  reel.strip = std::move(strip);
  if (!reel.strip.empty())
    for (int i = 0; i < tileCount; ++i) reel.tiles.push_back(reel.strip[i % reel.strip.size()]);
  return reel;
}

// Rows beyond LINE_CELLS are dropped; with fewer rows the remaining cells stay absent, so
// Complete() is false for that line.
PayTableMachine::Line PayTableMachine::RowLine(const std::vector<int>& rowPerReel) {
  Line line;
  for (size_t i = 0; i < rowPerReel.size() && i < line.cells.size(); ++i)
    line.cells[i] = Cell{true, static_cast<int>(i), rowPerReel[i], rowPerReel[i]};
  return line;
}

PayTableMachine PayTableMachine::FromController(const SlotController& controller, int freeWeight) {
  const WinController* wins = controller.GetWinController();
  // Without a win controller the shared instance is asked; if that is null as well, the machine
  // simply gets no lines.
  const LinesController* lines = wins ? wins->GetLinesController() : LinesController::Instance();
  return FromReels(controller.Reels(), lines ? lines->GetLines() : std::vector<LineBehavior*>{},
                   controller.payTableFull, freeWeight);
}

PayTableMachine PayTableMachine::FromReels(const std::vector<SlotGroupBehavior*>& reels,
                                           const std::vector<LineBehavior*>& lines, std::vector<PayLine> table,
                                           int freeWeight) {
  PayTableMachine machine;
  machine.table = std::move(table);
  machine.freeWeight = freeWeight;

  for (const SlotGroupBehavior* reel : reels) {
    Reel model;
    model.strip = reel->symbOrder;
    for (int i = 0; i < reel->tileCount; ++i) {
      const SlotSymbol* tile = reel->Tile(i);
      // A missing tile counts as symbol 0 but keeps its place, so later ring indices don't shift.
      model.tiles.push_back(tile ? tile->IconID : 0);
    }
    machine.reels.push_back(std::move(model));
  }

  for (const LineBehavior* line : lines) {
    Line model;
    for (int i = 0; i < LINE_CELLS; ++i) {
      const RayCaster* cell = line->Cell(i);
      if (!cell) continue;
      Cell& target = model.cells[i];
      target.present = true;
      target.row = cell->Index;
      // The cell shows what the reel that holds it puts there.
      for (size_t r = 0; r < reels.size() && target.reel < 0; ++r)
        for (int slot = 0; slot < CELLS_PER_REEL; ++slot)
          if (reels[r]->Cell(slot) == cell) {
            // The first reel holding the cell wins. If none does, reel stays -1 although the cell
            // is present.
            target.reel = static_cast<int>(r);
            target.slot = slot;
          }
    }
    machine.lines.push_back(model);
  }
  return machine;
}

int PayTableMachine::SymbolAt(int reel, int stop, int slot) const {
  const std::vector<int>& tiles = reels[reel].tiles;
  const int count = static_cast<int>(tiles.size());
  if (count == 0) return 0;
  // With 10 tiles, stop 10 puts tile 9 at the bottom (slot 2), and the ring wraps to tile 0 in the
  // middle and tile 1 on top.
  const int bottom = SlotGroupBehavior::Repeat(stop - 1, count);
  return tiles[SlotGroupBehavior::Repeat(bottom + 2 - slot, count)];
}

std::vector<std::string> PayTableMachine::Problems() const {
  std::vector<std::string> problems;
  if (reels.empty()) problems.push_back("the machine has no reels");
  for (size_t r = 0; r < reels.size(); ++r) {
    const std::string name = "reel " + std::to_string(r + 1);
    if (reels[r].strip.empty()) problems.push_back(name + " has an empty strip");
    // Fewer tiles than cells would show one tile in two cells at once.
    if (static_cast<int>(reels[r].tiles.size()) < CELLS_PER_REEL)
      problems.push_back(name + " has fewer tiles than cells");
  }
  return problems;
}
