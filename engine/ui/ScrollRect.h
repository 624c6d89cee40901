#pragma once
// A scroll view: a content element moved inside a viewport by dragging.
//
// Geometry is worked out in the content's parent space (normally the
// viewport itself): the viewport's rect and the content's rect there, the
// content counted at least as large as the viewport (a smaller content keeps
// its pivot's place). normalizedPosition is (0, 0) with the content's
// bottom-left corner on the viewport's and (1, 1) with its top-right corner
// on the viewport's; so vertical 1 is "scrolled to the top", horizontal 0
// "scrolled to the left".
//
// Movement types: Unrestricted (anything goes), Elastic (the content may be
// dragged past its edges with growing resistance and springs back over about
// `elasticity` seconds), Clamped (it never leaves its bounds, also when the
// game moves it there). With inertia the content glides on after a drag,
// slowing by decelerationRate per second. All of this runs in LateUpdate on
// real (unscaled) time, after the content's layout is brought up to date;
// onValueChanged(normalizedPosition) runs there whenever the content or the
// bounds moved since the last frame.
//
// The viewport clips: when it carries no clip mask, the scroll view adds a
// RectMask2D to it when it wakes.
//
// Template type "ScrollRect": "horizontal", "vertical" (both default true),
// "movementType" ("Unrestricted", "Elastic", "Clamped"; default Elastic),
// "elasticity" (0.1), "inertia" (true), "decelerationRate" (0.135);
// references "content" (default: the child "Viewport/Content", else
// "Content") and "viewport" (default: the child "Viewport", else the scroll
// view itself).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour {
 public:
  ScrollRect() { MarkKind(ComponentKind::ScrollRect); }
  std::string_view TypeName() const override { return "ScrollRect"; }
  void ReadProperties(const nlohmann::json& props, PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  RectTransform* content() const;
  void SetContent(RectTransform* content);
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport);

  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  ScrollMovement movementType() const { return movementType_; }
  void SetMovementType(ScrollMovement type) { movementType_ = type; }
  float elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }

  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  UiEvent<Vec2> onValueChanged;

  // --- called by the input system ---
  void HandlePress(const PointerEvent& event);
  void HandleBeginDrag(const PointerEvent& event);
  void HandleDrag(const PointerEvent& event);
  void HandleEndDrag(const PointerEvent& event);

 protected:
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 Size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  // Viewport and content in the content's parent space; false without a content.
  bool ComputeBounds(Bounds& view, Bounds& content) const;
  // What the content would have to move by, after moving by delta, to sit in bounds.
  Vec2 CalculateOffset(const Bounds& view, const Bounds& content, Vec2 delta) const;
  void SetNormalizedAxis(int axis, float value);
  // The pointer in the content's parent space.
  Vec2 ToScrollSpace(Vec2 world) const;
  void SetContentPosition(Vec2 position);

  bool horizontal_ = true;
  bool vertical_ = true;
  ScrollMovement movementType_ = ScrollMovement::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  Weak<RectTransform> content_;
  Weak<RectTransform> viewport_;

  bool dragging_ = false;
  Vec2 velocity_;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  bool havePrevious_ = false;
  Vec2 previousPosition_;
  Bounds previousView_, previousContent_;
};

template <>
struct ComponentKindOf<ScrollRect> {
  static constexpr std::uint8_t bit = static_cast<std::uint8_t>(ComponentKind::ScrollRect);
};

}  // namespace engine
