#pragma once
// Placement of an object in its parent: every object carries one.
//
// The anchored layout follows the usual interface rules: the anchors mark a
// box inside the parent's rect (anchorMin..anchorMax as fractions of it); the
// object's rect is that box grown by sizeDelta; anchoredPosition is where the
// pivot sits relative to the anchor box's pivot point. For an object without
// a rect parent (a root) the parent's rect is an empty box at the origin, so
// the local position equals the anchored position.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform final : public Component {
 public:
  std::string_view TypeName() const override { return "RectTransform"; }
  void ReadProperties(const nlohmann::json& props, PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  // Setting a value it already has forgets no remembered size (layouts
  // set their children's sizes every frame, mostly to what they were).
  void SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
  void SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }
  void SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    SizesChanged();
    MarkWorldStale();
  }
  void SetPivot(Vec2 v) {
    // The pivot moves the rect against its origin, and so the anchor
    // reference of every child: the kept ones are forgotten with the sizes.
    if (v != pivot_) {
      pivot_ = v;
      SizesChanged();
    }
    MarkWorldStale();
  }
  void SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    MarkWorldStale();
  }
  void SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    SizesChanged();
    MarkWorldStale();
  }
  // Stretch over the parent with no margins.
  void StretchToParent();

  // Edges relative to the anchor box (the usual offsetMin / offsetMax).
  Vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  Vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vec2{1, 1} - pivot_); }
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  // The object's rect in its own local space (pivot at the origin).
  Rect rect() const;
  Vec2 Size() const { return rect().Size(); }
  // Sets the size along the anchor box (sizeDelta for unstretched anchors).
  void SetSize(Vec2 size);

  Vec3 localPosition() const;
  void SetLocalPosition(Vec3 p);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkWorldStale();
  }
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    MarkWorldStale();
  }

  // World space is the interface root's space (reference units, y up). The
  // world placement is composed from the root down (the parent's world
  // matrix times the local one) and kept until this transform or an
  // ancestor changes, so reading it again costs nothing.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 lossyScale() const { return World().scale; }
  Affine2 LocalToWorld() const { return World().matrix; }
  Affine2 LocalMatrix() const;
  // World-space corners of the rect: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec2 out[4]) const;
  bool ContainsWorldPoint(Vec2 world) const;

  RectTransform* parent() const;

  // Rect sizes and anchor references are remembered until anything that can
  // change one happens anywhere (anchors, size, pivot, a new parent); moving,
  // scaling and turning keep them. The object tree calls this when it
  // reparents.
  static void SizesChanged() { ++sizeGeneration_; }

  // This transform's placement changed (or its parent did): the kept world
  // placement of it and of everything under it is worked out again when
  // next read. Every setter calls it; the object tree calls it when it
  // reparents.
  void MarkWorldStale();

 private:
  struct WorldPlacement {
    Affine2 matrix;
    Vec3 scale{1, 1, 1};
    float z = 0;
  };
  // The kept world placement, worked out first when stale (the parent's first).
  const WorldPlacement& World() const {
    if (worldStale_) ComputeWorld();
    return world_;
  }
  void ComputeWorld() const;
  // Where anchoredPosition 0 puts the pivot, in parent space; kept like the size.
  Vec2 AnchorReference() const {
    if (anchorCachedAt_ != sizeGeneration_) ComputeAnchorReference();
    return cachedAnchor_;
  }
  void ComputeAnchorReference() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0, 0};
  Vec2 sizeDelta_{100, 100};
  float localZ_ = 0;
  Vec3 localScale_{1, 1, 1};
  Vec3 localEuler_{0, 0, 0};

  static inline std::uint64_t sizeGeneration_ = 1;
  mutable std::uint64_t sizeCachedAt_ = 0;  // the generation cachedSize_ was worked out in
  mutable Vec2 cachedSize_{0, 0};
  mutable std::uint64_t anchorCachedAt_ = 0;  // the generation cachedAnchor_ was worked out in
  mutable Vec2 cachedAnchor_{0, 0};
  // A stale transform's descendants are all stale too: marking stops where
  // it meets a stale one, and one is worked out only after its parent.
  mutable bool worldStale_ = true;
  mutable WorldPlacement world_;
};

}  // namespace engine
