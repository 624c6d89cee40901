/*
 * Places a rectangle relative to its parent's by anchors, pivot, offset and size, and derives its
 * world matrix from that. Setters store local values, then call SizesChanged when sizes or anchor
 * references are affected and MarkWorldStale when the world placement is. Results are worked out
 * on demand, climbing through parent() towards the root, and cached, so even const getters may do
 * work.
 */
#include "engine/core/RectTransform.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"

namespace engine {

RectTransform* RectTransform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

Rect RectTransform::rect() const {
  if (sizeCachedAt_ != sizeGeneration_) {
    Vec2 size = sizeDelta_;
    // The anchors claim a share of the parent's size and sizeDelta_ adds to it: parent width 1000,
    // anchors 0.25 to 0.75 and delta 20 give 520. With pivot 0.5 the rect then starts at x = -260,
    // as the pivot is the local origin.
    if (const RectTransform* p = parent()) size += p->rect().Size() * (anchorMax_ - anchorMin_);
    cachedSize_ = size;
    sizeCachedAt_ = sizeGeneration_;
  }
  return {-pivot_.x * cachedSize_.x, -pivot_.y * cachedSize_.y, cachedSize_.x, cachedSize_.y};
}

void RectTransform::SetSize(Vec2 size) {
  Vec2 parentSize{0, 0};
  if (const RectTransform* p = parent()) parentSize = p->rect().Size();
  // Solves the sum in rect() for the delta: width 300 under a 1000-wide parent with anchors 0 to
  // 0.5 needs -200.
  SetSizeDelta(size - parentSize * (anchorMax_ - anchorMin_));
}

void RectTransform::StretchToParent() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  anchoredPosition_ = {0, 0};
  sizeDelta_ = {0, 0};
  SizesChanged();
  MarkWorldStale();
}

void RectTransform::SetOffsetMin(Vec2 v) {
  // Taken before the fields it depends on change, so the opposite edge stays put. With max 110, v
  // 10 and pivot 0.5, the size becomes 100 and the position 60.
  const Vec2 max = offsetMax();
  sizeDelta_ = max - v;
  anchoredPosition_ = v + sizeDelta_ * pivot_;
  SizesChanged();
  MarkWorldStale();
}

void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 min = offsetMin();
  sizeDelta_ = v - min;
  anchoredPosition_ = min + sizeDelta_ * pivot_;
  SizesChanged();
  MarkWorldStale();
}

void RectTransform::ComputeAnchorReference() const {
  Vec2 reference{0, 0};
  if (const RectTransform* p = parent()) {
    const Rect pr = p->rect();
    // Under a 1000-wide parent with pivot 0.5, anchors 0.25 and 0.75 span -250 to 250; this
    // object's pivot then picks the point within that span, -250 for pivot 0.
    const Vec2 boxMin = pr.Min() + pr.Size() * anchorMin_;
    const Vec2 boxMax = pr.Min() + pr.Size() * anchorMax_;
    reference = boxMin + (boxMax - boxMin) * pivot_;
  }
  cachedAnchor_ = reference;
  anchorCachedAt_ = sizeGeneration_;
}

Vec3 RectTransform::localPosition() const { return {AnchorReference() + anchoredPosition_, localZ_}; }

void RectTransform::SetLocalPosition(Vec3 p) {
  anchoredPosition_ = p.xy() - AnchorReference();
  localZ_ = p.z;
  MarkWorldStale();
}

Affine2 RectTransform::LocalMatrix() const {
  return Affine2::Compose(localPosition().xy(), localEuler_.z, {localScale_.x, localScale_.y});
}

void RectTransform::MarkWorldStale() {
  // Stopping here relies on a stale node having only stale descendants. ComputeWorld keeps that
  // true by asking the parent for its placement before clearing its own flag.
  if (worldStale_) return;
  worldStale_ = true;
  for (const auto& child : gameObject().Children()) child->transform().MarkWorldStale();
}

void RectTransform::ComputeWorld() const {
  const Affine2 local = LocalMatrix();
  if (const RectTransform* p = parent()) {
    const WorldPlacement& above = p->World();
    world_.matrix = above.matrix * local;
    // Scale is multiplied per axis beside the matrix, and z is only summed, so rotation affects
    // neither.
    world_.scale = {localScale_.x * above.scale.x, localScale_.y * above.scale.y, localScale_.z * above.scale.z};
    world_.z = localZ_ + above.z;
  } else {
    world_.matrix = local;
    world_.scale = localScale_;
    world_.z = localZ_;
  }
  worldStale_ = false;
}

Vec3 RectTransform::position() const {
  // The world matrix's translation is the parent's world matrix applied to
  // the local position.
  const WorldPlacement& w = World();
  return {w.matrix.tx, w.matrix.ty, w.z};
}

void RectTransform::SetPosition(Vec3 world) {
  const RectTransform* p = parent();
  if (!p) {
    SetLocalPosition(world);
    return;
  }
  const WorldPlacement& above = p->World();
  // Undoes the parent's placement, the reverse of ComputeWorld: with the parent at z 5, a world z
  // of 7 is stored as 2.
  SetLocalPosition({above.matrix.Inverse().Apply(world.xy()), world.z - above.z});
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  const Affine2 m = LocalToWorld();
  const Rect r = rect();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.height});
  out[2] = m.Apply({r.x + r.width, r.y + r.height});
  out[3] = m.Apply({r.x + r.width, r.y});
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
  const Vec2 local = LocalToWorld().Inverse().Apply(world);
  return rect().Contains(local);
}

void RectTransform::ReadProperties(const nlohmann::json& props, PropertyErrors& errors) {
  JsonFields f(props, errors);
  f.Read("anchorMin", anchorMin_);
  f.Read("anchorMax", anchorMax_);
  f.Read("pivot", pivot_);
  f.Read("anchoredPosition", anchoredPosition_);
  f.Read("sizeDelta", sizeDelta_);
  f.Read("z", localZ_);
  f.Read("localScale", localScale_);
  f.Read("rotation", localEuler_.z);
  // Handled after the other fields because StretchToParent overwrites anchors, position and size;
  // pivot, scale and rotation keep what was read.
  if (props.contains("stretch")) {
    bool stretch = false;
    f.Read("stretch", stretch);
    if (stretch) StretchToParent();
  }
  f.ReportUnknown({"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "z", "localScale",
                   "rotation", "stretch"});
  // The reads above write the fields directly, bypassing the setters, so the caches must be
  // invalidated here.
  SizesChanged();
  MarkWorldStale();
}

void RectTransform::WriteProperties(nlohmann::json& props) const {
  props["anchorMin"] = {anchorMin_.x, anchorMin_.y};
  props["anchorMax"] = {anchorMax_.x, anchorMax_.y};
  props["pivot"] = {pivot_.x, pivot_.y};
  props["anchoredPosition"] = {anchoredPosition_.x, anchoredPosition_.y};
  props["sizeDelta"] = {sizeDelta_.x, sizeDelta_.y};
  // Zero z and rotation are left out. "stretch" is not written either, since the anchors, position
  // and size already express it.
  if (localZ_ != 0) props["z"] = localZ_;
  props["localScale"] = {localScale_.x, localScale_.y, localScale_.z};
  if (localEuler_.z != 0) props["rotation"] = localEuler_.z;
}

}  // namespace engine
