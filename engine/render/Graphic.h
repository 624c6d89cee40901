#pragma once
// A component that draws: images, texts, lines. The scene drawer walks the
// tree in child order (later children draw above earlier ones) and asks each
// active graphic to draw itself with the accumulated alpha of the canvas
// groups above it.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;

struct DrawContext {
  Renderer& renderer;
  float alpha = 1;  // product of CanvasGroup alphas down the tree
};

class Graphic : public Behaviour {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }

  // Whether the raycast may pick this element (see Input).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  virtual void Draw(DrawContext& context) const = 0;

 protected:
  // Shared by every graphic's template properties: "color", "raycastTarget".
  void ReadGraphicProperties(const nlohmann::json& props, PropertyErrors& errors);
  void WriteGraphicProperties(nlohmann::json& props) const;

  Color color_;
  bool raycastTarget_ = true;
};

}  // namespace engine
