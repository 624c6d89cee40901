#include "engine/render/Graphic.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"

namespace engine {

void Graphic::ReadGraphicProperties(const nlohmann::json& props, PropertyErrors& errors) {
  JsonFields f(props, errors);
  f.Read("color", color_);
  f.Read("raycastTarget", raycastTarget_);
}

void Graphic::WriteGraphicProperties(nlohmann::json& props) const {
  props["color"] = {color_.r, color_.g, color_.b, color_.a};
  props["raycastTarget"] = raycastTarget_;
}

}  // namespace engine
