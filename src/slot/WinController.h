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
// The win show, once a winning spin has been credited: each winning line
// alone for 3 s (its drawing on, its tiles pulsing under their overlays)
// while the machine's "Mask" dims the reels, then every winning line at once
// for 2 s without the mask, over and over until the next spin stops it.
// `onceTS` is one such pass; `contTS` repeats it. The overlays are made from
// the overlay template ("SlotWinSymbol" unless the machine hands another)
// as children of the machine, the object this controller sits on; an
// overlay taken off is hidden and kept for the next one (WinOverlayPool).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "slot/ActionSequence.h"
#include "slot/LineEvaluation.h"
#include "slot/PayLine.h"

class LineBehavior;
class LinesController;
class SlotGroupBehavior;
class WinOverlayPool;
namespace engine {
struct Template;
}

class WinController : public engine::Behaviour {
 public:
  // Pay of a scripted win; the spin cycle credits 0 gold on those spins.
  static constexpr int SCRIPTED_PAY = 1;
  // Seconds every winning line is shown alone (the show passes the literal 3).
  static inline float lineWinShowTime = 3.0f;
  static constexpr float LINE_SHOW_TIME = 3.0f;
  static constexpr float ALL_LINES_TIME = 2.0f;
  static constexpr const char* DEFAULT_OVERLAY_TEMPLATE = "SlotWinSymbol";

  std::string_view TypeName() const override { return "WinController"; }

  // What the machine hands over at its start.
  void SetPayTable(std::vector<PayLine> table);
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

  // --- win show ---
  // Starts the loop; `completion` runs after every pass.
  void RunWinShow(std::function<void()> completion);
  // Breaks both sequences; every line's drawing off and its overlays removed.
  void StopShows();
  // Flashing and burning off on every line.
  void ResetLines();
  // Destroys the overlays kept hidden for the next show (those on screen stay
  // until their show takes them off). The machine calls it after a spin
  // without a win, so a machine at rest holds only what it shows.
  void ReleaseKeptOverlays();
  // Shows or hides the machine's "Mask" (through the handler when one is set).
  void ShowMask(bool show);
  void SetMaskHandler(std::function<void(bool)> handler) { mMaskHandler = std::move(handler); }
  void SetOverlayTemplate(std::shared_ptr<const engine::Template> overlay) { mOverlay = std::move(overlay); }
  bool IsShowing() const { return contTS && !contTS->IsComplete(); }

  LinesController* GetLinesController() const;
  void SetLinesController(LinesController* lines) { linesController = lines; }

  engine::Weak<LinesController> linesController;
  // Replaced through SetPayTable (the evaluation keeps an index of it).
  std::vector<PayLine> payTableFull;
  std::vector<engine::Weak<SlotGroupBehavior>> reels;
  std::unique_ptr<ActionSequence> onceTS;
  std::unique_ptr<ActionSequence> contTS;

 protected:
  void OnDestroy() override {
    if (onceTS) onceTS->Break();
    if (contTS) contTS->Break();
  }

 private:
  // One pass over the winning lines; `passDone` runs at its end.
  void RunPass(std::function<void()> passDone);
  // Hands the lines the machine and the overlay template.
  void PrepareLines();
  std::function<void(bool)> mMaskHandler;
  std::shared_ptr<const engine::Template> mOverlay;
  // The overlays of every show of this machine, kept between passes and spins.
  std::shared_ptr<WinOverlayPool> mOverlays;

  void ScriptedWin(const std::vector<LineBehavior*>& lines, int reels);
  // The index of payTableFull, made again when the table was replaced.
  const PayTableIndex& Index();

  PayTableIndex mIndex;
  const PayLine* mIndexedTable = nullptr;
  size_t mIndexedSize = 0;
  // Working space of the evaluation, kept so a spin allocates nothing for it.
  std::vector<LineBehavior*> mLines;
  std::vector<LineCells> mCells;
  std::vector<int> mWins;
};
