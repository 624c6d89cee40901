#include "engine/assets/EngineComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Canvas.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Add<Canvas>("Canvas");
  RegisterUiComponents(registry);
}

void RegisterEngineComponents() { RegisterEngineComponents(ComponentRegistry::Instance()); }

}  // namespace engine
