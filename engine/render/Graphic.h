#pragma once
// A component that draws: images, texts, lines. The scene drawer walks the
// tree in child order (later children draw above earlier ones) and asks each
// active graphic to draw itself with the accumulated alpha of the canvas
// groups above it.
//
// A graphic may carry a material (see Material): after drawing itself it
// asks DrawMaterialEffect to light it, which draws it again through
// DrawLit, clipped to the lit parts. A graphic that does not override
// DrawLit shows no material.

#include <memory>

#include "engine/assets/BlendMode.h"
#include "engine/assets/Material.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;

struct DrawContext {
  Renderer& renderer;
  float alpha = 1;  // product of CanvasGroup alphas down the tree
  double time = 0;  // the engine clock's seconds for this frame: the phase of materials
};

class Graphic : public Behaviour {
 public:
  Graphic() { MarkKind(ComponentKind::Graphic); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }

  // Whether the raycast may pick this element (see Input).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  // Null: drawn plain.
  const std::shared_ptr<const Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<const Material> material) { material_ = std::move(material); }

  virtual void Draw(DrawContext& context) const = 0;

 protected:
  // Draws the material's light over the graphic just drawn with `tint`:
  // DrawLit once per lit part of `localRect` (the graphic's drawn rect in its
  // own space), with that part clipped.
  void DrawMaterialEffect(DrawContext& context, const Rect& localRect, Color tint) const;
  // The graphic drawn again with another tint and blending.
  virtual void DrawLit(Renderer& /*renderer*/, Color /*tint*/, BlendMode /*blend*/) const {}

  // Shared by every graphic's template properties: "color", "raycastTarget".
  void ReadGraphicProperties(const nlohmann::json& props, PropertyErrors& errors);
  void WriteGraphicProperties(nlohmann::json& props) const;

  Color color_;
  bool raycastTarget_ = true;
  std::shared_ptr<const Material> material_;
};

template <>
struct ComponentKindOf<Graphic> {
  static constexpr std::uint8_t bit = static_cast<std::uint8_t>(ComponentKind::Graphic);
};

}  // namespace engine
