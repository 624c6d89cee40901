#pragma once
// Clipping of a branch to an element's rect, as scroll viewports need.
//
// An enabled clip mask on an object limits everything below it, drawing and
// raycast alike, to the object's rect: the scene drawer pushes WorldClipRect()
// before drawing the object's children and pops it after them, and the
// raycast ignores hits under the mask outside that rect. Nested masks
// intersect. The rect is the axis-aligned world box around the element's
// corners (masks are not rotated in this game).
//
// Two kinds, as templates name them:
//   "RectMask2D"  clips by its rect; draws nothing itself.
//   "Mask"        clips by its rect; "showMaskGraphic" (default true) says
//                 whether the object's own graphic is drawn (it stays a
//                 raycast target either way).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class ClipMask : public Behaviour {
 public:
  ClipMask() { MarkKind(ComponentKind::ClipMask); }
  Rect WorldClipRect() const;
  // Whether the graphic on the mask's own object is drawn.
  virtual bool ShowsOwnGraphic() const { return true; }

  // False when an enabled mask strictly above the object excludes the point
  // (the object's own mask does not clip the object's own graphic).
  static bool PassesMasksAbove(const GameObject& object, Vec2 world);
};

class RectMask2D final : public ClipMask {
 public:
  std::string_view TypeName() const override { return "RectMask2D"; }
  void ReadProperties(const nlohmann::json& props, PropertyErrors& errors) override;
};

class Mask final : public ClipMask {
 public:
  std::string_view TypeName() const override { return "Mask"; }
  void ReadProperties(const nlohmann::json& props, PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  bool ShowsOwnGraphic() const override { return showMaskGraphic_; }
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }

 private:
  bool showMaskGraphic_ = true;
};

template <>
struct ComponentKindOf<ClipMask> {
  static constexpr std::uint8_t bit = static_cast<std::uint8_t>(ComponentKind::ClipMask);
};

}  // namespace engine
