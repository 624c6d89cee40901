/*
 * Holds the tile of one visible reel cell and reads and writes the cell's row number for
 * templates.
 */
#include "slot/RayCaster.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"
#include "slot/SlotSymbol.h"

SlotSymbol* RayCaster::GetSymbol() const { return Symbol.Get(); }

void RayCaster::SetSymbol(SlotSymbol* symbol) { Symbol = symbol; }

void RayCaster::ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) {
  engine::JsonFields fields(props, errors);
  fields.Read("Index", Index);
  // A row outside 0 to 2 is reported and replaced by 0, so Index is valid after reading.
  if (Index < 0 || Index > 2) {
    fields.Fail("Index", "a cell's row is 0 (top), 1 (middle) or 2 (bottom), found " + std::to_string(Index));
    Index = 0;
  }
  fields.ReportUnknown({"Index"});
}

void RayCaster::WriteProperties(nlohmann::json& props) const { props["Index"] = Index; }
