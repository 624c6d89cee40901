#pragma once
// A sprite placed in the world (a pay-line dot, a line segment): drawn at the
// object's transform with the sprite's pivot on the object's position, in
// sorting order (see SortedGraphic).
//
// Its drawn size is the sprite's size divided by pixelsPerUnit (default 1:
// one sprite pixel per reference unit), then scaled by the transform.
//
// Template type "SpriteRenderer": "sprite" ("atlas/name"), "pixelsPerUnit",
// "flipX", "flipY", plus the sorted graphic properties.

#include <memory>
#include <string>

#include "engine/ui/SortedGraphic.h"
#include "engine/ui/SpriteReference.h"

namespace engine {

class SpriteRenderer : public SortedGraphic {
 public:
  std::string_view TypeName() const override { return "SpriteRenderer"; }
  void ReadProperties(const nlohmann::json& props, PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  const std::shared_ptr<const Sprite>& sprite() const { return sprite_.sprite(); }
  const std::string& spriteAddress() const { return sprite_.address(); }
  void SetSprite(std::shared_ptr<const Sprite> sprite, std::string_view address = {}) {
    sprite_.Set(std::move(sprite), address);
  }
  bool SetSpriteAddress(std::string_view address) { return sprite_.SetAddress(address); }

  float pixelsPerUnit() const { return pixelsPerUnit_; }
  void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0 ? ppu : 1; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool on) { flipX_ = on; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool on) { flipY_ = on; }

  // The sprite's rectangle in the object's local space (empty without a sprite).
  Rect LocalBounds() const;

  void Draw(DrawContext& context) const override;

 protected:
  void Awake() override { sprite_.ResolvePending(); }
  // The sprite drawn with this tint and blending (also what a material lights).
  void DrawLit(Renderer& renderer, Color tint, BlendMode blend) const override;

 private:
  SpriteReference sprite_;
  float pixelsPerUnit_ = 1;
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
