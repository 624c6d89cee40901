/*
 * Registers the slot machine's behaviours under the names templates use, and gives each reference
 * field a pair of lambdas: one stores the pointer, the other reads it back. Plain values such as
 * RayCaster's Index are not listed here, because the behaviour's own ReadProperties and
 * WriteProperties handle them. A field name here is the key a template must use, so renaming one
 * means changing the templates too.
 */
#include "slot/SlotComponents.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "slot/LineBehavior.h"
#include "slot/LinesController.h"
#include "slot/RayCaster.h"
#include "slot/SimpleTween.h"
#include "slot/SlotController.h"
#include "slot/SlotGroupBehavior.h"
#include "slot/SlotSymbol.h"
#include "slot/WinController.h"

namespace {

// "rayCasters[i]" for every entry of a behaviour's cell array.
template <class T, size_t N>
void CellReferences(engine::ComponentTypeBuilder<T>& type) {
  // The lambdas run after this loop has ended, so each copies its own i; a captured reference
  // would dangle. With N = 3 the names run from "rayCasters[0]" to "rayCasters[2]".
  for (size_t i = 0; i < N; ++i)
    type.template Reference<RayCaster>(
        "rayCasters[" + std::to_string(i) + "]", [i](T& owner, RayCaster* cell) { owner.rayCasters[i] = cell; },
        [i](const T& owner) -> const RayCaster* { return owner.rayCasters[i].Get(); });
}

}  // namespace

void RegisterSlotComponents() {
  engine::ComponentRegistry::Register<RayCaster>("RayCaster");

  engine::ComponentRegistry::Register<SlotSymbol>("SlotSymbol")
      .Reference<engine::Image>(
          "mIcon", [](SlotSymbol& s, engine::Image* image) { s.SetIconImage(image); },
          [](const SlotSymbol& s) -> const engine::Image* { return s.GetIconImage(); });

  // The builder is kept in a variable because CellReferences adds further fields to it by
  // reference.
  auto reel = engine::ComponentRegistry::Register<SlotGroupBehavior>("SlotGroupBehavior");
  reel.Reference<engine::RectTransform>(
      "TilesGroup", [](SlotGroupBehavior& r, engine::RectTransform* t) { r.TilesGroup = t; },
      [](const SlotGroupBehavior& r) -> const engine::RectTransform* { return r.TilesGroup.Get(); });
  CellReferences<SlotGroupBehavior, SlotGroupBehavior::CELL_COUNT>(reel);

  auto line = engine::ComponentRegistry::Register<LineBehavior>("LineBehavior");
  CellReferences<LineBehavior, LineBehavior::CELL_COUNT>(line);

  engine::ComponentRegistry::Register<LinesController>("LinesController");

  engine::ComponentRegistry::Register<WinController>("WinController")
      .Reference<LinesController>(
          "linesController", [](WinController& w, LinesController* l) { w.SetLinesController(l); },
          [](const WinController& w) -> const LinesController* { return w.linesController.Get(); });

  engine::ComponentRegistry::Register<SimpleTween>("SimpleTween");

  auto machine = engine::ComponentRegistry::Register<SlotController>("SlotController");
  // One named field per reel, so each slot of the array can be wired separately; the index is
  // again captured by value.
  for (size_t i = 0; i < SlotController::REEL_COUNT; ++i)
    machine.Reference<SlotGroupBehavior>(
        "slotGroupsBeh[" + std::to_string(i) + "]", [i](SlotController& c, SlotGroupBehavior* r) { c.slotGroupsBeh[i] = r; },
        [i](const SlotController& c) -> const SlotGroupBehavior* { return c.slotGroupsBeh[i].Get(); });
  machine.Reference<WinController>(
      "winController", [](SlotController& c, WinController* w) { c.winController = w; },
      [](const SlotController& c) -> const WinController* { return c.winController.Get(); });
}
