#pragma once
// A picture element: a sprite (or, without one, a plain rectangle) tinted by
// the graphic's colour and drawn over the element's rect.
//
// Types:
//   Simple  the sprite stretched over the rect (or fitted inside it keeping
//           its proportions with preserveAspect, aligned by the rect's pivot).
//   Sliced  nine-slice: the sprite's borders keep their size in reference
//           units (one sprite pixel is one unit), the middle stretches; when
//           the rect is narrower than both borders they shrink together.
//   Filled  only the share fillAmount (0..1) is drawn: Horizontal fills from
//           the left (origin 0) or the right (1), Vertical from the bottom (0)
//           or the top (1), both showing that share of the picture, not a
//           squeezed whole. Radial360 sweeps around the centre from the
//           bottom (0), right (1), top (2) or left (3), clockwise unless
//           fillClockwise is false; the swept area is drawn as a stack of thin
//           texture strips (48 columns), which keeps the picture exact and
//           steps the cut edge by at most 1/48 of the size.
//
// A material (Graphic::SetMaterial) lights the drawn picture.
//
// Native size is the sprite's own size (its frame in pixels = reference units).
//
// Template properties: "sprite" ("atlas/name"), "imageType" ("Simple", "Sliced",
// "Filled"), "fillMethod" ("Horizontal", "Vertical", "Radial360"),
// "fillOrigin" (int), "fillClockwise" (bool), "fillAmount" (0..1),
// "preserveAspect" (bool), "fillCenter" (bool, Sliced: draw the middle),
// "color", "raycastTarget".

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Graphic.h"
#include "engine/ui/SpriteReference.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  std::string_view TypeName() const override { return "Image"; }
  void ReadProperties(const nlohmann::json& props, PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  // Installed by the asset database: turns "atlas", "name" into a sprite.
  static void SetSpriteResolver(SpriteReference::Resolver resolver) {
    SpriteReference::SetResolver(std::move(resolver));
  }

  const std::shared_ptr<const Sprite>& sprite() const { return sprite_.sprite(); }
  // "atlas/name" of the sprite, or empty.
  const std::string& spriteAddress() const { return sprite_.address(); }
  void SetSprite(std::shared_ptr<const Sprite> sprite, std::string_view address = {}) {
    sprite_.Set(std::move(sprite), address);
  }
  // Looks the sprite up by "atlas/name"; false (sprite cleared) when it is missing.
  bool SetSpriteAddress(std::string_view address) { return sprite_.SetAddress(address); }

  ImageType type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }
  float fillAmount() const { return fillAmount_; }
  // Kept within 0..1: an overfull gauge draws full, a negative one empty.
  void SetFillAmount(float amount);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool on) { fillCenter_ = on; }

  // Gives the element the sprite's own size (anchors kept); nothing without a sprite.
  void SetNativeSize();
  // What a layout asks of this element: the sprite's size, or the rect's without one.
  Vec2 PreferredSize() const;

  void Draw(DrawContext& context) const override;

 protected:
  void Awake() override { sprite_.ResolvePending(); }
  void DrawLit(Renderer& renderer, Color tint, BlendMode blend) const override;

 private:
  Rect DrawnRect() const;
  // The picture over the drawn rect r, by the image type.
  void DrawShape(Renderer& renderer, const Rect& r, Color tint, BlendMode blend) const;
  void DrawSliced(Renderer& renderer, const Affine2& toWorld, const Rect& r, Color tint, BlendMode blend) const;
  void DrawFilled(Renderer& renderer, const Affine2& toWorld, const Rect& r, Color tint, BlendMode blend) const;
  void DrawRadial(Renderer& renderer, const Affine2& toWorld, const Rect& r, Color tint, BlendMode blend) const;

  SpriteReference sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
};

}  // namespace engine
