#pragma once
// Helpers shared by the graphics that draw textured rectangles.

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class GameObject;

// Draws the local-space rectangle `local` mapped to world by `toWorld`, showing
// the texture region `uv` (pixels, y down; ignored without a texture). The
// region's top-left lands on the rectangle's top-left corner.
void DrawLocalQuad(Renderer& renderer, const Affine2& toWorld, const Rect& local, const Texture* texture,
                   const Rect& uv, Color tint, BlendMode blend = BlendMode::Alpha);

// The texture region showing the part `part` of the rectangle `whole`, when
// `whole` shows the region `uv`.
Rect SubRegion(const Rect& whole, const Rect& part, const Rect& uv);

// True when a Mask on the object hides the object's own graphic.
bool OwnGraphicHiddenByMask(const GameObject& object);

// Colour with its alpha multiplied by the canvas groups' alpha.
inline Color Faded(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

}  // namespace engine
