/*
 * Draws one sprite as a quad whose size comes from the sprite and pixelsPerUnit_ and whose origin
 * is the sprite's pivot. Draw settles the faded tint and skips invisible sprites, DrawLit issues
 * the quad, and a material effect, if there is one, follows over the same bounds.
 */
#include "engine/ui/SpriteRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/ui/QuadDrawing.h"

namespace engine {

void SpriteRenderer::ReadProperties(const nlohmann::json& props, PropertyErrors& errors) {
  ReadSortedProperties(props, errors);
  JsonFields f(props, errors);
  sprite_.Read(props, "sprite", errors);
  if (float ppu = pixelsPerUnit_; f.Read("pixelsPerUnit", ppu)) {
    // LocalBounds divides by this number, so zero, negative values and NaN are refused and the
    // former value stays.
    if (ppu > 0)
      pixelsPerUnit_ = ppu;
    else
      f.Fail("pixelsPerUnit", "must be above 0");
  }
  f.Read("flipX", flipX_);
  f.Read("flipY", flipY_);
  f.ReportUnknown(
      {"color", "raycastTarget", "sortingLayerID", "sortingOrder", "sprite", "pixelsPerUnit", "flipX", "flipY"});
}

void SpriteRenderer::WriteProperties(nlohmann::json& props) const {
  WriteSortedProperties(props);
  sprite_.Write(props, "sprite");
  props["pixelsPerUnit"] = pixelsPerUnit_;
  props["flipX"] = flipX_;
  props["flipY"] = flipY_;
}

Rect SpriteRenderer::LocalBounds() const {
  if (!sprite()) return {};
  const Vec2 size = sprite()->Size() / pixelsPerUnit_;
  const Vec2 pivot = sprite()->pivot;
  // A 100 by 50 sprite at 2 pixels per unit with its pivot at 0.5, 0.5 gives -25, -12.5, 50, 25.
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void SpriteRenderer::Draw(DrawContext& context) const {
  if (!sprite()) return;
  const Color tint = Faded(color_, context.alpha);
  if (tint.a <= 0) return;
  DrawLit(context.renderer, tint, BlendMode::Alpha);
  if (material()) DrawMaterialEffect(context, LocalBounds(), tint);
}

void SpriteRenderer::DrawLit(Renderer& renderer, Color tint, BlendMode blend) const {
  if (!sprite()) return;
  // Flipping mirrors the picture about the pivot.
  const Affine2 mirror{flipX_ ? -1.f : 1.f, 0, 0, flipY_ ? -1.f : 1.f, 0, 0};
  // The mirror stands on the right, so it acts in local space before the object's rotation and
  // position.
  DrawLocalQuad(renderer, transform().LocalToWorld() * mirror, LocalBounds(), sprite()->texture.get(),
                sprite()->region, tint, blend);
}

}  // namespace engine
