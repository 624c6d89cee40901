/*
 * Covers its rect with up to four tinted quads that leave a rectangular gap. The setters only
 * store the gap's centre and half sizes; Draw works out the bands from them and the current rect
 * each time, so a changed value shows at the next draw.
 */
#include "windows/GuideMask.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/QuadDrawing.h"

void GuideMask::RegisterTemplateType() { engine::ComponentRegistry::Register<GuideMask>("GuideMask"); }

void GuideMask::ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) {
  ReadGraphicProperties(props, errors);
  engine::JsonFields(props, errors).ReportUnknown({"color", "raycastTarget"});
}

void GuideMask::WriteProperties(nlohmann::json& props) const { WriteGraphicProperties(props); }

void GuideMask::SetVector(std::string_view name, engine::Vec3 value) {
  if (name == "_Center") mCenter = value;
}

// Negative sizes become 0, which keeps the gap's left edge from passing its right one, and its
// bottom from passing its top.
void GuideMask::SetFloat(std::string_view name, float value) {
  if (name == "_Width") mHalfWidth = std::max(0.f, value);
  if (name == "_Height") mHalfHeight = std::max(0.f, value);
}

// Four bands around the cut-out, each clipped to the cover's rect.
void GuideMask::Draw(engine::DrawContext& context) const {
  const engine::Color tint = engine::Faded(color_, context.alpha);
  if (tint.a <= 0) return;
  const engine::Rect all = transform().rect();
  const float left = all.x, right = all.x + all.width, bottom = all.y, top = all.y + all.height;
  // With a cover from -50 to 50, centre 40 and half width 20, the gap runs from 20 to 50: the
  // right band gets width 0 and is not drawn.
  const float holeLeft = std::clamp(mCenter.x - mHalfWidth, left, right);
  const float holeRight = std::clamp(mCenter.x + mHalfWidth, left, right);
  const float holeBottom = std::clamp(mCenter.y - mHalfHeight, bottom, top);
  const float holeTop = std::clamp(mCenter.y + mHalfHeight, bottom, top);
  // The bands meet without overlapping, since a translucent tint would be darker where two
  // overlap.
  const engine::Rect bands[] = {
      {left, holeTop, right - left, top - holeTop},                   // above
      {left, bottom, right - left, holeBottom - bottom},              // below
      {left, holeBottom, holeLeft - left, holeTop - holeBottom},      // left
      {holeRight, holeBottom, right - holeRight, holeTop - holeBottom},  // right
  };
  const engine::Affine2 toWorld = transform().LocalToWorld();
  for (const engine::Rect& band : bands)
    if (band.width > 0 && band.height > 0) engine::DrawLocalQuad(context.renderer, toWorld, band, nullptr, {}, tint);
}
