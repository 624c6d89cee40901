#pragma once
// One visible cell of a reel (three per reel: `Index` 0 top, 1 middle,
// 2 bottom). The reel puts the tile that will rest in the cell into `Symbol`
// as soon as a spin is asked for, so the outcome can be read and decorated
// before anything moves; pay lines read their tiles through the cells.
//
// Template: {"type": "RayCaster", "Index": 0}

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class SlotSymbol;

class RayCaster : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "RayCaster"; }
  void ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  // The tile in the cell, or null before the first spin.
  SlotSymbol* GetSymbol() const;
  void SetSymbol(SlotSymbol* symbol);

  // The cell's row: 0 top, 1 middle, 2 bottom.
  int Index = 0;
  engine::Weak<SlotSymbol> Symbol;
};
