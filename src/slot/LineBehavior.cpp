#include "slot/LineBehavior.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"
#include "slot/RayCaster.h"
#include "slot/SlotSymbol.h"

void LineBehavior::ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) {
  engine::JsonFields fields(props, errors);
  fields.Read("number", number);
  fields.ReportUnknown({"number"});
}

void LineBehavior::WriteProperties(nlohmann::json& props) const { props["number"] = number; }

RayCaster* LineBehavior::Cell(int reel) const {
  return reel >= 0 && reel < CELL_COUNT ? rayCasters[reel].Get() : nullptr;
}

LineWin::Tiles LineBehavior::CellTiles(int reels) const {
  LineWin::Tiles tiles;
  for (int i = 0; i < reels && i < CELL_COUNT; ++i) {
    const RayCaster* cell = Cell(i);
    tiles.emplace_back(cell ? cell->GetSymbol() : nullptr);
  }
  return tiles;
}

bool LineBehavior::Matches(const PayLine& entry) const {
  if (static_cast<int>(entry.line.size()) < CELL_COUNT) return false;
  for (int i = 0; i < CELL_COUNT; ++i) {
    const RayCaster* cell = rayCasters[i].Get();
    if (!cell) return false;  // a line without five cells never wins
    const int wanted = entry.line[i];
    if (wanted == PayLine::ANY_SYMBOL) continue;
    const SlotSymbol* tile = cell->GetSymbol();
    if (!tile) return false;
    if (tile->IconID != SlotSymbol::WILD_ID && tile->IconID != wanted) return false;
  }
  return true;
}

std::optional<LineWin> LineBehavior::MatchEntry(const PayLine& entry) const {
  if (!Matches(entry)) return std::nullopt;
  LineWin::Tiles matched;
  for (int i = 0; i < CELL_COUNT; ++i)
    if (entry.line[i] != PayLine::ANY_SYMBOL) matched.emplace_back(rayCasters[i]->GetSymbol());
  return LineWin(std::move(matched), entry.pay, entry.payMult, entry.LineEvent);
}

void LineBehavior::EvaluateLine(const std::vector<PayLine>& payTable) {
  ClearWin();
  const PayLine* best = nullptr;
  for (const PayLine& entry : payTable)
    if ((!best || entry.pay > best->pay) && Matches(entry)) best = &entry;
  if (best) win = MatchEntry(*best);
}
