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
// Drawing the line (its renderer, colour, visibility) is added on top of
// this by the line renderers; evaluation needs none of it.

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "slot/LineWin.h"
#include "slot/PayLine.h"

class RayCaster;

class LineBehavior : public engine::Behaviour {
 public:
  static constexpr int CELL_COUNT = PayLine::maxLength;

  std::string_view TypeName() const override { return "LineBehavior"; }
  void ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  // Clears the win, then keeps the best-paying match of the table.
  void EvaluateLine(const std::vector<PayLine>& payTable);
  // The win this entry gives the line's current tiles, or none.
  std::optional<LineWin> MatchEntry(const PayLine& entry) const;
  void ClearWin() { win.reset(); }
  bool HasWin() const { return win.has_value(); }

  // The tiles in the line's cells, reel 1 first (entries may be empty), for
  // wins made by hand such as the scripted ones.
  LineWin::Tiles CellTiles(int reels = CELL_COUNT) const;
  RayCaster* Cell(int reel) const;

  int number = 0;
  std::array<engine::Weak<RayCaster>, CELL_COUNT> rayCasters;
  // Set exactly when the line won in the last evaluation.
  std::optional<LineWin> win;

 private:
  // The entry matches the tiles now in the cells (no allocation).
  bool Matches(const PayLine& entry) const;
};
