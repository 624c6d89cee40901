#pragma once
// One pay line: the cell it passes on each reel and the win it holds after
// the last evaluation. Matching is left-aligned: an entry of the pay table
// asks for a symbol on some reels (-1 for the others), and the wild matches
// every symbol on every reel, reel 1 included. Of all entries that match,
// the line keeps the highest pay (the first in table order among equals).
//
// Template:
//   {"type": "LineBehavior", "number": 1,
//    "rayCasters[0]": "/Reels/Reel1/Cells/Middle", ..., "rayCasters[4]": "/Reels/Reel5/Cells/Middle"}
//
// Drawing: the line owns one renderer (`sLR`, a copy of the machine's line
// renderer template made by LinesController), drawn in `lineInfoColor`
// ("lineInfoColor": "#RRGGBB" in the template, white by default). The win
// show switches the drawing on and off and plays the line's win: every tile
// of the win pulses under its overlay for the play time, then the drawing
// and the overlays go again. Evaluation needs none of it.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "slot/LineEvaluation.h"
#include "slot/LineWin.h"
#include "slot/PayLine.h"

class LinesController;
class RayCaster;
class SlotLineRenderer;
class WinOverlayPool;
namespace engine {
class GameObject;
struct Template;
}  // namespace engine

class LineBehavior : public engine::Behaviour {
 public:
  static constexpr int CELL_COUNT = PayLine::maxLength;

  std::string_view TypeName() const override { return "LineBehavior"; }
  void ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  // Clears the win, then keeps the best-paying match of the table.
  void EvaluateLine(const std::vector<PayLine>& payTable);
  // The symbol and the tile of every cell, for the evaluation arithmetic
  // (a cell without a tile shows PayTableIndex::NO_TILE).
  LineCells ReadCells() const;
  // The win this entry gives the line's current tiles, or none.
  std::optional<LineWin> MatchEntry(const PayLine& entry) const;
  void ClearWin() { win.reset(); }
  bool HasWin() const { return win.has_value(); }

  // The tiles in the line's cells, reel 1 first (entries may be empty), for
  // wins made by hand such as the scripted ones.
  LineWin::Tiles CellTiles(int reels = CELL_COUNT) const;
  RayCaster* Cell(int reel) const;

  // --- drawing and win show ---
  using WinPlayed = std::function<void(const LineWin* win)>;

  // Copies the renderer template under the line (local scale 1, position 0),
  // keeps it as `sLR` and sets it up; then clears the win. Without a
  // template the line is left undrawn.
  void AttachRenderer(LinesController* controller, const engine::Template* rendererTemplate);
  // Shows or hides the whole drawing.
  void SetVisible(bool visible);
  // Flashing and burning off (the spin start).
  void ResetDrawing();
  // Pulses every tile of the win for `playTime` seconds, then hides the win
  // and calls back with it; without a win (or tiles) calls back with null at once.
  void PlayWin(const std::string& tag, float playTime, WinPlayed completion);
  // Drawing off, overlays of the win's tiles removed.
  void HideWin();
  SlotLineRenderer* Renderer() const;

  int number = 0;
  std::array<engine::Weak<RayCaster>, CELL_COUNT> rayCasters;
  // Set exactly when the line won in the last evaluation.
  std::optional<LineWin> win;

  engine::Weak<SlotLineRenderer> sLR;
  engine::Color lineInfoColor = engine::Color::White();
  engine::Weak<LinesController> linesController;
  // The machine the overlays are put on, and their template (set by the win show).
  engine::Weak<engine::GameObject> slot;
  std::shared_ptr<const engine::Template> overlayTemplate;
  // The machine's kept overlays (set by the win show); without it every
  // overlay is a fresh copy of overlayTemplate.
  std::shared_ptr<WinOverlayPool> overlays;
  bool IsSelected = false;
  // Cleared while PlayWin runs.
  bool IsWinTweenComplete = true;

 private:
  // The entry matches the tiles now in the cells (no allocation).
  bool Matches(const PayLine& entry) const;
};
