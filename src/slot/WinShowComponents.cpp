/*
 * Links type names to component classes so that templates can refer to them. The four line classes
 * are registered by name alone, and the big-win window is left to its own registration function.
 */
#include "slot/WinShowComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "slot/DotLineRenderer.h"
#include "slot/GradientLineRenderer.h"
#include "slot/LineCreator.h"
#include "slot/SlotSymbolAnim.h"
#include "slot/SolidLineRenderer.h"
#include "slot/UI_BigWin.h"

void RegisterWinShowComponents() {
  // Each reference is a pair: the first function stores the image in the component, the second
  // reads it back as a plain pointer.
  engine::ComponentRegistry::Register<SlotSymbolAnim>("SlotSymbolAnim")
      .Reference<engine::Image>(
          "mIcon", [](SlotSymbolAnim& a, engine::Image* i) { a.mIcon = i; },
          [](const SlotSymbolAnim& a) -> const engine::Image* { return a.mIcon.Get(); })
      .Reference<engine::Image>(
          "mWinLight", [](SlotSymbolAnim& a, engine::Image* i) { a.mWinLight = i; },
          [](const SlotSymbolAnim& a) -> const engine::Image* { return a.mWinLight.Get(); });
  engine::ComponentRegistry::Register<LineCreator>("LineCreator");
  engine::ComponentRegistry::Register<SolidLineRenderer>("SolidLineRenderer");
  engine::ComponentRegistry::Register<DotLineRenderer>("DotLineRenderer");
  engine::ComponentRegistry::Register<GradientLineRenderer>("GradientLineRenderer");
  RegisterBigWinWindow();
}
