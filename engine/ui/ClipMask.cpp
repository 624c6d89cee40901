/*
 * Computes the world box a mask clips to and tests points against the masks above an object, and
 * reads and writes the properties of the two mask kinds.
 */
#include "engine/ui/ClipMask.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"

namespace engine {

Rect ClipMask::WorldClipRect() const {
  Vec2 corners[4];
  transform().GetWorldCorners(corners);
  Vec2 lo = corners[0], hi = corners[0];
  // Taking the minimum and maximum over the corners makes the result independent of their order,
  // and keeps width and height non-negative under a mirrored transform.
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool ClipMask::PassesMasksAbove(const GameObject& object, Vec2 world) {
  for (const GameObject* o = object.parent(); o; o = o->parent())
    for (const auto& c : o->Components()) {
      auto* mask = ComponentCast<const ClipMask>(c.get());
      // One excluding mask is enough to fail, so a point passes only inside the intersection of
      // the enabled masks above.
      if (mask && mask->enabled() && !mask->IsDestroyPending() && !mask->WorldClipRect().Contains(world)) return false;
    }
  return true;
}

void RectMask2D::ReadProperties(const nlohmann::json& props, PropertyErrors& errors) {
  JsonFields f(props, errors);
  f.ReportUnknown({});
}

void Mask::ReadProperties(const nlohmann::json& props, PropertyErrors& errors) {
  JsonFields f(props, errors);
  f.Read("showMaskGraphic", showMaskGraphic_);
  f.ReportUnknown({"showMaskGraphic"});
}

void Mask::WriteProperties(nlohmann::json& props) const { props["showMaskGraphic"] = showMaskGraphic_; }

}  // namespace engine
