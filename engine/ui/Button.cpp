/*
 * Passes a button's template properties to the shared Selectable reader and writer, then reports
 * keys outside the list those properties use.
 */
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"

namespace engine {

void Button::ReadProperties(const nlohmann::json& props, PropertyErrors& errors) {
  ReadSelectableProperties(props, errors);
  JsonFields f(props, errors);
  f.ReportUnknown({"interactable", "transition", "pressedColor", "disabledColor", "pressedScale"});
}

void Button::WriteProperties(nlohmann::json& props) const { WriteSelectableProperties(props); }

}  // namespace engine
