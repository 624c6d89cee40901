#pragma once
// A template: the JSON description of an object tree, loaded from
// templates/<Name>.json. Building it is the TemplateBuilder's work; the
// format is described in assets/templates/README.md.

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

struct Template {
  std::string name;     // the template's address ("UI_Menu"); also the root's default name
  nlohmann::json root;  // the root object
};

}  // namespace engine
