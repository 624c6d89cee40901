#pragma once
// The slot machine as the pay-table report sees it: what each reel shows and
// where its stops lie, which cells every pay line passes, the normalised pay
// table and the free-outcome weight. Everything the outcome of an ordinary
// spin (not 1, 5 or 10) depends on, and nothing else, so the report can
// enumerate or sample spins without the scene.
//
// A reel keeps both its strip (where a wanted symbol's stop positions are
// looked up, and whose length bounds a random stop) and its ring of tiles
// (what the cells show; tile i shows strip entry i mod L). A stop index s
// puts tile t = Repeat(s - 1, tiles) in the bottom cell, t + 1 in the middle
// and t + 2 at the top, exactly as the reel's spin does.

#include <array>
#include <string>
#include <vector>

#include "slot/PayLine.h"

class LineBehavior;
class SlotController;
class SlotGroupBehavior;

struct PayTableMachine {
  static constexpr int CELLS_PER_REEL = 3;
  static constexpr int LINE_CELLS = PayLine::maxLength;

  struct Reel {
    std::vector<int> strip;  // symbol ids in strip order
    std::vector<int> tiles;  // symbol id of each tile, ring order
  };

  // One cell a pay line passes.
  struct Cell {
    bool present = false;  // a line without one of its cells never wins
    int reel = -1;         // the reel whose cell it is (-1: no reel fills it)
    int slot = 0;          // the reel's cell: 0 top, 1 middle, 2 bottom
    int row = 1;           // the cell's row as the forced draw reads it
  };

  struct Line {
    std::array<Cell, LINE_CELLS> cells;
    bool Complete() const;
  };

  std::vector<Reel> reels;
  std::vector<Line> lines;
  std::vector<PayLine> table;  // payTableFull
  int freeWeight = 0;

  // Reels whose tiles deal the strip from its start onto `tileCount` tiles,
  // as the machine builds them.
  static Reel DealtReel(std::vector<int> strip, int tileCount);
  // A line through one row per reel, reel 1 first (0 top, 1 middle, 2 bottom).
  static Line RowLine(const std::vector<int>& rowPerReel);

  // The running machine: its reels as dealt, its pay lines, its pay table;
  // `freeWeight` comes from the data (the controller does not keep it).
  static PayTableMachine FromController(const SlotController& controller, int freeWeight);
  // The same from the reels (left to right) and pay lines themselves.
  static PayTableMachine FromReels(const std::vector<SlotGroupBehavior*>& reels,
                                   const std::vector<LineBehavior*>& lines, std::vector<PayLine> table,
                                   int freeWeight);

  // What stops in reel `reel`'s cell `slot` for stop index `stop` (tile ring
  // arithmetic of the reel's spin); 0 when the reel has no tiles.
  int SymbolAt(int reel, int stop, int slot) const;

  // The problems that keep the report from describing the machine (no reels,
  // a reel without tiles or strip); empty when it can be described.
  std::vector<std::string> Problems() const;
};
