#pragma once
// The guide's dark cover with a clear rectangle: it darkens its whole rect
// in its colour except the cut-out, which the guide sets through the three
// properties of its material: "_Center" (the cut-out's centre in the cover's
// local space), "_Width" and "_Height" (half its width and height).
//
// Template type "GuideMask": "color", "raycastTarget". The cover takes taps
// all over, the cut-out included; the guide puts its tap area above it.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Graphic.h"

class GuideMask : public engine::Graphic {
 public:
  std::string_view TypeName() const override { return "GuideMask"; }
  static void RegisterTemplateType();
  void ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  // The material's properties; an unknown name is ignored.
  void SetVector(std::string_view name, engine::Vec3 value);
  void SetFloat(std::string_view name, float value);
  engine::Vec3 Center() const { return mCenter; }
  float HalfWidth() const { return mHalfWidth; }
  float HalfHeight() const { return mHalfHeight; }

  void Draw(engine::DrawContext& context) const override;

 private:
  engine::Vec3 mCenter{};
  float mHalfWidth = 0;
  float mHalfHeight = 0;
};
