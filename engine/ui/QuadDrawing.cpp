/*
 * Turns rectangles in an object's local space into textured quads for the renderer, works out
 * which part of a texture belongs to part of a rectangle, and tells whether a mask hides an
 * object's own graphic. The functions keep no state.
 */
#include "engine/ui/QuadDrawing.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ClipMask.h"

namespace engine {

void DrawLocalQuad(Renderer& renderer, const Affine2& toWorld, const Rect& local, const Texture* texture,
                   const Rect& uv, Color tint, BlendMode blend) {
  if (local.width <= 0 || local.height <= 0) return;
  SpriteQuad quad;
  // Corners run bottom-left, top-left, top-right, bottom-right in local space.
  quad.corners[0] = toWorld.Apply({local.x, local.y});
  quad.corners[1] = toWorld.Apply({local.x, local.y + local.height});
  quad.corners[2] = toWorld.Apply({local.x + local.width, local.y + local.height});
  quad.corners[3] = toWorld.Apply({local.x + local.width, local.y});
  quad.texture = texture;
  quad.uv = uv;
  quad.tint = tint;
  quad.blend = blend;
  renderer.DrawSprite(quad);
}

Rect SubRegion(const Rect& whole, const Rect& part, const Rect& uv) {
  // Without an area there is nothing to divide by, so the full region is returned. For a 100 x 100
  // whole at the origin, its upper-left 50 x 50 part and the region {10, 20, 200, 200}, u runs 0
  // to 0.5 and v 0 to 0.5, giving {10, 20, 100, 100}.
  if (whole.width <= 0 || whole.height <= 0) return uv;
  const float u0 = (part.x - whole.x) / whole.width;
  const float u1 = (part.x + part.width - whole.x) / whole.width;
  // Local y grows upwards, texture rows downwards.
  const float vTop = 1 - (part.y + part.height - whole.y) / whole.height;
  const float vBottom = 1 - (part.y - whole.y) / whole.height;
  return {uv.x + uv.width * u0, uv.y + uv.height * vTop, uv.width * (u1 - u0), uv.height * (vBottom - vTop)};
}

bool OwnGraphicHiddenByMask(const GameObject& object) {
  // A disabled mask does not count; one enabled mask that hides the graphic is enough.
  for (const auto& c : object.Components())
    if (auto* mask = ComponentCast<const ClipMask>(c.get()); mask && mask->enabled() && !mask->ShowsOwnGraphic())
      return true;
  return false;
}

}  // namespace engine
