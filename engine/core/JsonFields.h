#pragma once
// Reads typed fields of a template component's property object. A field of
// the wrong shape is reported and leaves the target unchanged, so a bad
// template still builds with defaults where it is wrong.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class JsonFields {
 public:
  JsonFields(const nlohmann::json& props, PropertyErrors& errors) : props_(props), errors_(errors) {}

  // Each returns true when the field was present and well-formed.
  bool Read(std::string_view key, bool& out);
  bool Read(std::string_view key, int& out);
  bool Read(std::string_view key, float& out);
  bool Read(std::string_view key, std::string& out);
  bool Read(std::string_view key, Vec2& out);
  bool Read(std::string_view key, Vec3& out);
  // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with components 0..1.
  bool Read(std::string_view key, Color& out);
  bool Read(std::string_view key, std::vector<std::string>& out);

  // Reads an enumerated field given as one of the names.
  template <class E>
  bool ReadEnum(std::string_view key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
    const nlohmann::json* v = Find(key);
    if (!v) return false;
    if (v->is_string()) {
      for (const auto& [name, value] : names)
        if (v->get_ref<const std::string&>() == name) {
          out = value;
          return true;
        }
    }
    Fail(key, "unknown value " + v->dump());
    return false;
  }

  // Reports every member of the property object not in the known list.
  void ReportUnknown(std::initializer_list<std::string_view> known);

  const nlohmann::json* Find(std::string_view key) const;
  void Fail(std::string_view key, std::string message);

 private:
  const nlohmann::json& props_;
  PropertyErrors& errors_;
};

}  // namespace engine
