/*
 * Moves a content element inside a viewport in answer to drags, glides and direct position
 * requests. The pointer handlers note where a drag began and place the content from there, while
 * LateUpdate does what needs time: springing back, gliding, measuring drag speed and raising
 * onValueChanged. Both rest on ComputeBounds, which measures view and content in the content's
 * parent space, and on CalculateOffset, which says how far the content is out of bounds. Layout is
 * rebuilt before measuring in these paths, because the bounds depend on the content's current
 * size.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {

constexpr std::pair<const char*, ScrollMovement> kMovementNames[] = {
    {"Unrestricted", ScrollMovement::Unrestricted},
    {"Elastic", ScrollMovement::Elastic},
    {"Clamped", ScrollMovement::Clamped},
};

// The first overload allows assignment to the chosen axis. The second also accepts temporaries
// such as the result of Size(), which a non-const reference cannot bind to.
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Resistance of an elastic drag past the edge.
float RubberDelta(float overStretching, float viewSize) {
  // A view without size would mean dividing by zero. The result grows ever more slowly and stays
  // below viewSize: in a view of 100, a pull of 100 past the edge gives about 35.5.
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring towards target (the usual "smooth damp").
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the elasticity is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step reached or passed the target from either side. The value then lands on the
  // target and the velocity becomes 0, so the spring does not swing back.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = dt > 0 ? (output - target) / dt : 0;
  }
  return output;
}

float UnscaledDelta() { return Engine::HasCurrent() ? Engine::Current().time().unscaledDeltaTime() : 0.f; }

}  // namespace

void ScrollRect::ReadProperties(const nlohmann::json& props, PropertyErrors& errors) {
  JsonFields f(props, errors);
  f.Read("horizontal", horizontal_);
  f.Read("vertical", vertical_);
  // An unknown name or a value that is not a string is reported and leaves the movement type
  // unchanged.
  if (const nlohmann::json* v = f.Find("movementType")) {
    bool found = false;
    if (v->is_string())
      for (const auto& [name, value] : kMovementNames)
        if (v->get_ref<const std::string&>() == name) {
          movementType_ = value;
          found = true;
        }
    if (!found) f.Fail("movementType", "unknown value " + v->dump());
  }
  f.Read("elasticity", elasticity_);
  f.Read("inertia", inertia_);
  f.Read("decelerationRate", decelerationRate_);
  f.ReportUnknown({"horizontal", "vertical", "movementType", "elasticity", "inertia", "decelerationRate"});
}

void ScrollRect::WriteProperties(nlohmann::json& props) const {
  props["horizontal"] = horizontal_;
  props["vertical"] = vertical_;
  for (const auto& [name, value] : kMovementNames)
    if (value == movementType_) props["movementType"] = name;
  props["elasticity"] = elasticity_;
  props["inertia"] = inertia_;
  props["decelerationRate"] = decelerationRate_;
}

RectTransform* ScrollRect::content() const {
  // An explicitly set content wins over the child lookup. The lookup runs on every call, so a
  // child added or renamed later is picked up.
  if (!content_.IsEmpty()) return content_.Get();
  for (const char* path : {"Viewport/Content", "Content"})
    if (GameObject* o = gameObject().Find(path)) return &o->transform();
  return nullptr;
}

void ScrollRect::SetContent(RectTransform* content) {
  if (content)
    content_ = Weak<RectTransform>(content);
  else
    content_.Reset();
  // Forgetting the recorded frame makes the next LateUpdate record afresh. Otherwise the jump
  // between the old and new content would count as movement and raise the event.
  havePrevious_ = false;
}

RectTransform* ScrollRect::viewport() const {
  if (!viewport_.IsEmpty()) return viewport_.Get();
  if (GameObject* o = gameObject().Find("Viewport")) return &o->transform();
  return &transform();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  if (viewport)
    viewport_ = Weak<RectTransform>(viewport);
  else
    viewport_.Reset();
  havePrevious_ = false;
}

void ScrollRect::Awake() {
  RectTransform* view = viewport();
  if (view && !view->gameObject().GetComponent<ClipMask>()) view->gameObject().AddComponent<RectMask2D>();
}

void ScrollRect::OnDisable() {
  // Ends the drag, so later HandleDrag calls do nothing until a new drag begins.
  dragging_ = false;
  velocity_ = {};
}

bool ScrollRect::ComputeBounds(Bounds& view, Bounds& contentBounds) const {
  RectTransform* c = content();
  RectTransform* v = viewport();
  if (!c || !v) return false;
  const RectTransform* space = c->parent();
  const Affine2 toSpace = space ? space->LocalToWorld().Inverse() : Affine2{};
  // Takes the smallest upright box around the four transformed corners, so a rotated element is
  // measured by its enclosing box.
  auto boundsOf = [&](const RectTransform& t) {
    Vec2 corners[4];
    t.GetWorldCorners(corners);
    Bounds b{toSpace.Apply(corners[0]), toSpace.Apply(corners[0])};
    for (const Vec2& w : corners) {
      const Vec2 p = toSpace.Apply(w);
      b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
      b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
  };
  view = boundsOf(*v);
  contentBounds = boundsOf(*c);
  // A content smaller than the view counts as view-sized, placed by its pivot.
  const Vec2 viewSize = view.Size();
  const Vec2 pivot = c->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // Example for the vertical axis: the view spans 0 to 100, the content 40 to 100 with pivot 1.
    // The excess is 40 and the centre 70 - 40 * 0.5 = 50, so the content counts as 0 to 100 and
    // its top edge stays in place.
    const float excess = At(viewSize, axis) - At(contentBounds.Size(), axis);
    if (excess <= 0) continue;
    const float centre =
        (At(contentBounds.min, axis) + At(contentBounds.max, axis)) * 0.5f - excess * (At(pivot, axis) - 0.5f);
    At(contentBounds.min, axis) = centre - At(viewSize, axis) * 0.5f;
    At(contentBounds.max, axis) = centre + At(viewSize, axis) * 0.5f;
  }
  return true;
}

Vec2 ScrollRect::CalculateOffset(const Bounds& view, const Bounds& contentBounds, Vec2 delta) const {
  Vec2 offset;
  if (movementType_ == ScrollMovement::Unrestricted) return offset;
  // ComputeBounds makes the content at least as large as the view, so only one edge per axis can
  // be inside it. With a view from 0 to 100 and content from -200 to 100 moved down by 30, the top
  // lies at 70 and the offset is 30. An axis that is switched off yields 0.
  Vec2 min = contentBounds.min, max = contentBounds.max;
  if (horizontal_) {
    min.x += delta.x;
    max.x += delta.x;
    if (min.x > view.min.x)
      offset.x = view.min.x - min.x;
    else if (max.x < view.max.x)
      offset.x = view.max.x - max.x;
  }
  if (vertical_) {
    min.y += delta.y;
    max.y += delta.y;
    if (max.y < view.max.y)
      offset.y = view.max.y - max.y;
    else if (min.y > view.min.y)
      offset.y = view.min.y - min.y;
  }
  return offset;
}

Vec2 ScrollRect::normalizedPosition() const {
  Bounds view, c;
  if (!ComputeBounds(view, c)) return {};
  Vec2 result;
  for (int axis = 0; axis < 2; ++axis) {
    // The hidden length is the range the content can travel. With a view from 0 to 100 and content
    // from -150 to 150 it is 200, and the position is 150 / 200 = 0.75. With nothing hidden that
    // division is not possible, so the result is either 0 or 1.
    const float hidden = At(c.Size(), axis) - At(view.Size(), axis);
    if (hidden <= 0.001f)
      At(result, axis) = At(view.min, axis) > At(c.min, axis) + 0.001f ? 1.f : 0.f;
    else
      At(result, axis) = (At(view.min, axis) - At(c.min, axis)) / hidden;
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  SetNormalizedAxis(0, position.x);
  SetNormalizedAxis(1, position.y);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
  RectTransform* c = content();
  // The hidden length depends on the content's size, so pending layout has to be applied first.
  if (c) LayoutRebuilder::ForceRebuild(c->gameObject());
  Bounds view, bounds;
  // This also fails without a content, so c can be used from here on.
  if (!ComputeBounds(view, bounds)) return;
  const float hidden = At(bounds.Size(), axis) - At(view.Size(), axis);
  // The reverse of normalizedPosition. With a view from 0 to 100, content from -150 to 150 and
  // value 1, the lower edge should be at 0 - 200 = -200, so the content moves by -50 and its top
  // meets the view's top.
  const float wantedMin = At(view.min, axis) - value * hidden;
  Vec2 position = c->anchoredPosition();
  const float moved = wantedMin - At(bounds.min, axis);
  if (std::fabs(moved) <= 0.01f) return;
  At(position, axis) += moved;
  c->SetAnchoredPosition(position);
  At(velocity_, axis) = 0;
}

Vec2 ScrollRect::ToScrollSpace(Vec2 world) const {
  RectTransform* c = content();
  const RectTransform* space = c ? c->parent() : nullptr;
  return space ? space->LocalToWorld().Inverse().Apply(world) : world;
}

void ScrollRect::SetContentPosition(Vec2 position) {
  RectTransform* c = content();
  if (!c) return;
  Vec2 current = c->anchoredPosition();
  // An axis that is switched off keeps its current value, whatever the caller worked out for it.
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (position != current) c->SetAnchoredPosition(position);
}

// Pressing stops a glide at once, even if no drag follows.
void ScrollRect::HandlePress(const PointerEvent&) { velocity_ = {}; }

void ScrollRect::HandleBeginDrag(const PointerEvent& event) {
  RectTransform* c = content();
  if (!c || !isActiveAndEnabled()) return;
  dragging_ = true;
  velocity_ = {};
  // Drags are measured from these two start points, not from the previous event, so rounding and
  // edge corrections do not add up during the drag.
  pointerStart_ = ToScrollSpace(event.position);
  contentStart_ = c->anchoredPosition();
}

void ScrollRect::HandleDrag(const PointerEvent& event) {
  RectTransform* c = content();
  if (!dragging_ || !c || !isActiveAndEnabled()) return;
  LayoutRebuilder::ForceRebuild(c->gameObject());
  Bounds view, bounds;
  if (!ComputeBounds(view, bounds)) return;
  Vec2 position = contentStart_ + (ToScrollSpace(event.position) - pointerStart_);
  // The bounds were measured at the content's current position, so the delta is taken from there
  // and not from the drag's start.
  const Vec2 offset = CalculateOffset(view, bounds, position - c->anchoredPosition());
  position += offset;
  if (movementType_ == ScrollMovement::Elastic) {
    // Adding the offset has put the content exactly on its edge; this lets it past again by the
    // damped amount. Pulled 100 to the right in a view 100 wide, the offset is -100 and the
    // content ends about 35.5 past the edge.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.Size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.Size().y);
  }
  SetContentPosition(position);
}

void ScrollRect::HandleEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  RectTransform* c = content();
  if (!c) return;
  LayoutRebuilder::ForceRebuild(c->gameObject());
  Bounds view, bounds;
  if (!ComputeBounds(view, bounds)) return;
  const float dt = UnscaledDelta();
  const Vec2 offset = CalculateOffset(view, bounds, {});
  // During a drag the handlers own the position, so spring and glide wait until it ends. Content
  // at rest within its bounds skips the block.
  if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& speed = At(velocity_, axis);
      // Chosen per axis: past an edge the spring takes over from the glide, starting with the
      // speed the content already has.
      if (movementType_ == ScrollMovement::Elastic && At(offset, axis) != 0) {
        const float from = At(position, axis);
        At(position, axis) = SmoothDamp(from, from + At(offset, axis), speed, elasticity_, dt);
        if (std::fabs(speed) < 1) speed = 0;
      } else if (inertia_ && dt > 0) {
        // The rate is the share of speed left after one second, and the power makes it independent
        // of the frame rate. At 0.135 a speed of 1000 falls to about 367 after half a second and
        // 135 after a full one. Below 1 unit per second the glide stops.
        speed *= std::pow(decelerationRate_, dt);
        if (std::fabs(speed) < 1) speed = 0;
        At(position, axis) += speed * dt;
      } else {
        speed = 0;
      }
    }
    // Corrects the new position before it is applied, so a glide ends on the edge. It also pulls
    // back content that was moved out of bounds elsewhere.
    if (movementType_ == ScrollMovement::Clamped)
      position += CalculateOffset(view, bounds, position - c->anchoredPosition());
    SetContentPosition(position);
  }
  // Follows the speed of the drag so that a glide can continue from it on release. Blending
  // smooths uneven pointer movement: a frame of 0.02 seconds takes over 20% of the new speed, one
  // of 0.1 seconds or more all of it.
  if (dragging_ && inertia_ && dt > 0 && havePrevious_) {
    const Vec2 now = (c->anchoredPosition() - previousPosition_) / dt;
    velocity_ = Vec2::Lerp(velocity_, now, std::min(1.f, dt * 10));
  }
  // Measured again because the content may have moved above.
  ComputeBounds(view, bounds);
  const Vec2 position = c->anchoredPosition();
  // Bounds are compared as well as the position, so a resized view or content raises the event
  // too.
  if (!havePrevious_ || view != previousView_ || bounds != previousContent_ || position != previousPosition_) {
    // The new state is stored before the event runs, so a handler that moves the content causes a
    // change to be seen in the next frame.
    const bool first = !havePrevious_;
    havePrevious_ = true;
    previousView_ = view;
    previousContent_ = bounds;
    previousPosition_ = position;
    // The first frame only records where things are; nothing moved yet.
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
}

}  // namespace engine
