/*
 * Reads and writes the properties that graphics share, and lights a graphic with its material.
 * Lighting draws the graphic again through its DrawLit override, clipped to one strip of its box
 * at a time, so it belongs after the plain draw.
 */
#include "engine/render/Graphic.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"

namespace engine {

void Graphic::ReadGraphicProperties(const nlohmann::json& props, PropertyErrors& errors) {
  JsonFields f(props, errors);
  f.Read("color", color_);
  f.Read("raycastTarget", raycastTarget_);
}

void Graphic::WriteGraphicProperties(nlohmann::json& props) const {
  props["color"] = {color_.r, color_.g, color_.b, color_.a};
  props["raycastTarget"] = raycastTarget_;
}

void Graphic::DrawMaterialEffect(DrawContext& context, const Rect& localRect, Color tint) const {
  if (!material_ || tint.a <= 0) return;
  // The light falls on the graphic's box on screen.
  const Affine2 toWorld = transform().LocalToWorld();
  // All four corners count because the transform may rotate the box: turned by 45 degrees, a 10 by
  // 10 box spans about 14 by 14, which two opposite corners would not show.
  const Vec2 corners[4] = {toWorld.Apply({localRect.x, localRect.y}),
                           toWorld.Apply({localRect.x, localRect.Max().y}),
                           toWorld.Apply({localRect.Max().x, localRect.Max().y}),
                           toWorld.Apply({localRect.Max().x, localRect.y})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  const Material::LitStrips lit = material_->Lit({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, context.time);
  const Color light = Color::Multiply(material_->color(), tint);
  for (int i = 0; i < lit.count; ++i) {
    const Material::Strip& strip = lit.strips[static_cast<size_t>(i)];
    // A fresh copy for each strip, so one strip's strength does not carry over into the next.
    Color stripLight = light;
    stripLight.a *= strip.strength;
    context.renderer.PushClip(strip.rect);
    DrawLit(context.renderer, stripLight, material_->blend());
    context.renderer.PopClip();
  }
}

}  // namespace engine
