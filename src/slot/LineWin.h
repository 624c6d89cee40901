#pragma once
// The win of one pay line: the matched tiles in reel order (only the reels
// the entry asks for), the entry's pay, multiplier and notification, and the
// ids of the matched tiles taken when the win was made.
//
// Copies share the list of tiles (tiles are compared by identity when wins
// repeat each other) and take the ids afresh.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

class SlotSymbol;

class LineWin {
 public:
  using Tiles = std::vector<engine::Weak<SlotSymbol>>;

  LineWin() : symbols(std::make_shared<const Tiles>()) {}
  LineWin(Tiles tiles, int pay, int payMult = 1, std::function<void()> winEvent = {});
  LineWin(const LineWin& other);
  LineWin& operator=(const LineWin& other);

  // The ids one after another ("?" for a tile that is gone), a line break,
  // then "Pay: <pay>  ; PayMult: <payMult>".
  std::string ToString() const;

  size_t Count() const { return symbols->size(); }
  // The tile at a position, or null when it is gone or out of range.
  SlotSymbol* Symbol(size_t index) const;
  // The same tile (by identity, alive or not) at the same position.
  bool SameTileAt(size_t index, const LineWin& other) const;

  std::shared_ptr<const Tiles> symbols;
  int pay = 0;
  int payMult = 1;
  std::function<void()> winEvent;
  std::vector<int> symbIDs;

 private:
  void TakeIds();
};
