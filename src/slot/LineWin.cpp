/*
 * Holds one line's win and shares its tile list between copies. Each copy gathers symbIDs anew
 * through TakeIds, so it records the tiles alive at that moment. Symbol and ToString look at the
 * live tiles, whereas SameTileAt compares only their keys.
 */
#include "slot/LineWin.h"

#include "slot/SlotSymbol.h"

LineWin::LineWin(Tiles tiles, int pay, int payMult, std::function<void()> winEvent)
    : symbols(std::make_shared<const Tiles>(std::move(tiles))),
      pay(pay),
      payMult(payMult),
      winEvent(std::move(winEvent)) {
  TakeIds();
}

LineWin::LineWin(const LineWin& other)
    : symbols(other.symbols), pay(other.pay), payMult(other.payMult), winEvent(other.winEvent) {
  TakeIds();
}

LineWin& LineWin::operator=(const LineWin& other) {
  if (this != &other) {
    symbols = other.symbols;
    pay = other.pay;
    payMult = other.payMult;
    winEvent = other.winEvent;
    TakeIds();
  }
  return *this;
}

// Tiles already gone are skipped, so symbIDs can be shorter than symbols and its positions need
// not match theirs.
void LineWin::TakeIds() {
  symbIDs.clear();
  symbIDs.reserve(symbols->size());
  for (const auto& tile : *symbols)
    if (const SlotSymbol* symbol = tile.Get()) symbIDs.push_back(symbol->IconID);
}

SlotSymbol* LineWin::Symbol(size_t index) const { return index < symbols->size() ? (*symbols)[index].Get() : nullptr; }

bool LineWin::SameTileAt(size_t index, const LineWin& other) const {
  if (index >= symbols->size() || index >= other.symbols->size()) return false;
  const auto& mine = (*symbols)[index];
  const auto& theirs = (*other.symbols)[index];
  // Two empty references are no match, even with equal keys.
  return !mine.IsEmpty() && mine.Key() == theirs.Key();
}

std::string LineWin::ToString() const {
  std::string text;
  for (const auto& tile : *symbols) {
    const SlotSymbol* symbol = tile.Get();
    text += symbol ? std::to_string(symbol->IconID) : std::string("?");
  }
  text += "\nPay: " + std::to_string(pay) + "  ; PayMult: " + std::to_string(payMult);
  return text;
}
