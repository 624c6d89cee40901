#pragma once
// Vertical and horizontal layout groups: place the active children of the
// element one after the other, top to bottom or left to right, inside the
// padding, with `spacing` between them (see LayoutRebuilder for when).
//
// Along the main axis each child takes its size (preferred size when the
// group controls that axis, else its own current size); with
// childForceExpand the space left over is shared equally by the children
// (a controlled child grows, an uncontrolled one is placed in its grown slot
// by the alignment); without it the row as a whole is placed by
// childAlignment. Across, a controlled child is stretched to the inner width
// with childForceExpand, else given its preferred size; either way it is
// placed by childAlignment.
//
// The group drives its children's anchors (collapsed to the parent's top-left
// corner), positions and controlled sizes. It writes them only when the
// layout it works out changes (children added, hidden, resized, the group
// resized or its settings changed), so an animation that moves a child
// between changes is not undone every frame.
//
// Template types "VerticalLayoutGroup" and "HorizontalLayoutGroup":
// "padding" ({"left", "right", "top", "bottom"}, numbers), "spacing",
// "childAlignment" (UpperLeft ... LowerRight), "childControlWidth",
// "childControlHeight", "childForceExpandWidth", "childForceExpandHeight"
// (all four default true).

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Renderer.h"

namespace engine {

struct LayoutPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const LayoutPadding&) const = default;
};

class HorizontalOrVerticalLayoutGroup : public Behaviour {
 public:
  void ReadProperties(const nlohmann::json& props, PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  bool isVertical() const { return vertical_; }
  LayoutPadding padding() const { return padding_; }
  void SetPadding(LayoutPadding p) {
    padding_ = p;
    SetDirty();
  }
  float spacing() const { return spacing_; }
  void SetSpacing(float s) {
    spacing_ = s;
    SetDirty();
  }
  TextAlign childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAlign a) {
    childAlignment_ = a;
    SetDirty();
  }
  bool childControlWidth() const { return control_[0]; }
  bool childControlHeight() const { return control_[1]; }
  void SetChildControlSize(bool width, bool height) {
    control_[0] = width;
    control_[1] = height;
    SetDirty();
  }
  bool childForceExpandWidth() const { return expand_[0]; }
  bool childForceExpandHeight() const { return expand_[1]; }
  void SetChildForceExpand(bool width, bool height) {
    expand_[0] = width;
    expand_[1] = height;
    SetDirty();
  }

  // Makes the next layout write every child again.
  void SetDirty() {
    applied_[0].clear();
    applied_[1].clear();
  }

  // Padding plus the children's sizes (and spacing) along the axis.
  float PreferredAlongAxis(int axis) const;
  // Places the children along one axis (called by LayoutRebuilder).
  void LayOutAxis(int axis);

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void OnEnable() override;
  void LateUpdate() override;

 private:
  // What one layout pass put on one child along one axis.
  struct Placement {
    std::uint64_t child;
    float position;
    float size;
    bool setSize;
  };
  // The active children, in order, into `out` (cleared first).
  void LaidOutChildren(std::vector<RectTransform*>& out) const;
  float StartOffset(int axis, float requiredWithoutPadding) const;
  float Padding(int axis) const { return axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom; }
  float LeadingPadding(int axis) const { return axis == 0 ? padding_.left : padding_.top; }
  static void Place(RectTransform& child, int axis, const Placement& placement);

  bool vertical_;
  LayoutPadding padding_;
  float spacing_ = 0;
  TextAlign childAlignment_ = TextAlign::UpperLeft;
  bool control_[2] = {true, true};
  bool expand_[2] = {true, true};
  std::vector<Placement> applied_[2];  // the last layout written, per axis
  // Working lists kept between passes: a layout whose texts change every
  // frame (a ticking count) lays out every frame without allocating.
  mutable std::vector<RectTransform*> measured_;  // PreferredAlongAxis
  std::vector<RectTransform*> laidOut_;
  std::vector<Placement> placements_;
  std::vector<float> sizes_;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
  std::string_view TypeName() const override { return "VerticalLayoutGroup"; }
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
  std::string_view TypeName() const override { return "HorizontalLayoutGroup"; }
};

}  // namespace engine
