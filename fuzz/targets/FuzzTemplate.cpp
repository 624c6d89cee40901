// The template reader: JSON text built into an object tree with every engine
// and game component registered, then copied. A faulty template is logged
// and built with defaults; nothing may crash, and the copy has the same shape.

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "app/GameLaunch.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/core/GameObject.h"

namespace {

// Made once and never destroyed: at exit its services would unregister
// from process-wide lists that static destruction has already removed.
engine::Engine* theEngine = nullptr;

size_t CountObjects(const engine::GameObject& object) {
  size_t count = 1;
  for (size_t i = 0; i < object.ChildCount(); ++i) count += CountObjects(*object.Child(i));
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  theEngine = fuzz::MakeEngine("template").release();
  RegisterGameComponents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  engine::Template source;
  source.name = "Fuzzed";
  source.root = nlohmann::json::parse(fuzz::AsText(data, size), nullptr, false);
  if (source.root.is_discarded()) return 0;
  const engine::TemplateBuilder builder;
  std::unique_ptr<engine::GameObject> tree = builder.Build(source);
  if (!tree) return 0;
  std::unique_ptr<engine::GameObject> copy = builder.Copy(*tree);
  fuzz::Check(copy != nullptr, "a built tree cannot be copied");
  fuzz::Check(CountObjects(*copy) == CountObjects(*tree), "the copy has another number of objects");
  return 0;
}
