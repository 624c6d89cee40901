#pragma once
// A button: its onClick listeners run, in the order added, when a press and
// its release land on it while it is usable (see Selectable and Input).
//
// Template type "Button"; properties are those of Selectable.

#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  std::string_view TypeName() const override { return "Button"; }
  void ReadProperties(const nlohmann::json& props, PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  UiEvent<> onClick;

 protected:
  void OnClick(const PointerEvent&) override { onClick.Invoke(); }
};

}  // namespace engine
