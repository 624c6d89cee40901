/*
 * Fills a registry with the engine's component types; the overload without arguments does so for
 * the shared instance, and the interface types come from RegisterUiComponents.
 */
#include "engine/assets/EngineComponents.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Canvas.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Add<Canvas>("Canvas");
  registry.Add<Animator>("Animator");
  RegisterUiComponents(registry);
}

void RegisterEngineComponents() { RegisterEngineComponents(ComponentRegistry::Instance()); }

}  // namespace engine
