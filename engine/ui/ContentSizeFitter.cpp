/*
 * Reads and writes the fit mode of each axis and applies it by setting the element's size to what
 * LayoutRebuilder measures. LateUpdate only starts a rebuild; the sizing itself is in FitAxis, one
 * axis per call.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {
constexpr std::pair<const char*, FitMode> kModes[] = {
    {"Unconstrained", FitMode::Unconstrained},
    {"PreferredSize", FitMode::PreferredSize},
};
}  // namespace

void ContentSizeFitter::ReadProperties(const nlohmann::json& props, PropertyErrors& errors) {
  JsonFields f(props, errors);
  for (int axis = 0; axis < 2; ++axis) {
    const char* key = axis == 0 ? "horizontalFit" : "verticalFit";
    const nlohmann::json* v = f.Find(key);
    if (!v) continue;
    bool found = false;
    if (v->is_string())
      for (const auto& [name, mode] : kModes)
        if (v->get_ref<const std::string&>() == name) {
          fit_[axis] = mode;
          found = true;
        }
    // A wrong type or unknown name is reported and the axis keeps its earlier mode; a missing key
    // is no error.
    if (!found) f.Fail(key, "unknown value " + v->dump());
  }
  f.ReportUnknown({"horizontalFit", "verticalFit"});
}

void ContentSizeFitter::WriteProperties(nlohmann::json& props) const {
  // Indexed by enum value, so kModes must stay in the order of FitMode.
  props["horizontalFit"] = kModes[static_cast<int>(fit_[0])].first;
  props["verticalFit"] = kModes[static_cast<int>(fit_[1])].first;
}

void ContentSizeFitter::FitAxis(int axis) {
  if (!Fits(axis)) return;
  RectTransform& t = transform();
  const float wanted = LayoutRebuilder::PreferredSize(t, axis);
  const Vec2 size = t.rect().Size();
  // Differences up to 0.001 are left alone, so rounding noise does not set the size again on every
  // layout.
  if (std::fabs((axis == 0 ? size.x : size.y) - wanted) > 0.001f) LayoutRebuilder::SetSizeAlongAxis(t, axis, wanted);
}

void ContentSizeFitter::LateUpdate() {
  if (LayoutRebuilder::RunsChain(*this)) LayoutRebuilder::Rebuild(gameObject());
}

}  // namespace engine
