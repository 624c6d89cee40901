#pragma once
// Decides which pay lines won a spin and how much gold they pay. Sits beside
// the slot machine, which hands it the normalised pay table (`payTableFull`)
// and the reels at its start.
//
// Evaluation of all lines follows the player's lifetime spin counter
// (`TotalSpinTimes`, already raised for the spin):
//   - spin 1: only the first line wins, with the tiles of all its cells, pay 1;
//   - spins 5 and 10: only the first line wins, with the tiles of its first
//     three cells, pay 1;
//   - otherwise every line is matched against the table, and of two wins
//     that start on the very same tile and run through the same tiles over
//     the shorter one's length, only the longer stays (of two equal ones,
//     the later line's). Tiles compare by identity, not by symbol.
//
// Template: {"type": "WinController", "linesController": "Lines"}
// (without a reference the scene's LinesController is used).
//
// The win show (its sequences and the line-by-line presentation) is added on
// top of this by the presentation code.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "slot/PayLine.h"

class LineBehavior;
class LinesController;
class SlotGroupBehavior;

class WinController : public engine::Behaviour {
 public:
  // Pay of a scripted win; the spin cycle credits 0 gold on those spins.
  static constexpr int SCRIPTED_PAY = 1;
  static constexpr int SCRIPTED_SHORT_RUN = 3;

  std::string_view TypeName() const override { return "WinController"; }

  // What the machine hands over at its start.
  void SetPayTable(std::vector<PayLine> table) { payTableFull = std::move(table); }
  void SetReels(const std::vector<SlotGroupBehavior*>& reels);

  // Sets the win of every line for the running spin, read from the player's
  // record (TotalSpinTimes); without a record the spin counts as unscripted.
  void EvaluateAllLines();
  void EvaluateAllLines(int totalSpinTimes);
  bool AnyWin() const;
  // Sum of the pays of the winning lines.
  int TotalWin() const;
  // The lines that have a win, in line order.
  std::vector<LineBehavior*> WinningLines() const;

  LinesController* GetLinesController() const;
  void SetLinesController(LinesController* lines) { linesController = lines; }

  engine::Weak<LinesController> linesController;
  std::vector<PayLine> payTableFull;
  std::vector<engine::Weak<SlotGroupBehavior>> reels;

 private:
  void ScriptedWin(const std::vector<LineBehavior*>& lines, int reels);
  // Removes wins that repeat a longer (or later equal) win over the same tiles.
  static void RemoveRepeatedWins(const std::vector<LineBehavior*>& winners);
};
