/*
 * Works out where each active child belongs along one axis, then writes the result to the children
 * only if it differs from the layout written last. LayoutRebuilder drives it: PreferredAlongAxis
 * measures the group for a parent or fitter, and LayOutAxis places the children, once for axis 0
 * and once for axis 1. Each axis is either the main one, where children follow each other, or the
 * one across, where each is placed on its own. SetDirty empties the remembered layouts, which
 * forces the next pass to write.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/ui/AlignNames.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {
// Rounding differences up to this size count as no change when layouts are compared.
constexpr float kSame = 0.001f;
bool Near(float a, float b) { return std::fabs(a - b) <= kSame; }
}  // namespace

void HorizontalOrVerticalLayoutGroup::ReadProperties(const nlohmann::json& props, PropertyErrors& errors) {
  JsonFields f(props, errors);
  if (const nlohmann::json* p = f.Find("padding")) {
    if (p->is_object()) {
      // Gathered apart so that each message can be passed on under "padding"; a side that is not
      // given keeps its present value.
      PropertyErrors inner;
      JsonFields pf(*p, inner);
      pf.Read("left", padding_.left);
      pf.Read("right", padding_.right);
      pf.Read("top", padding_.top);
      pf.Read("bottom", padding_.bottom);
      pf.ReportUnknown({"left", "right", "top", "bottom"});
      for (const auto& item : inner.Items()) errors.Add("padding", item);
    } else {
      f.Fail("padding", "expected {\"left\", \"right\", \"top\", \"bottom\"}, found " + p->dump());
    }
  }
  f.Read("spacing", spacing_);
  if (const nlohmann::json* v = f.Find("childAlignment");
      v && !(v->is_string() && ParseAlign(v->get<std::string>(), childAlignment_)))
    f.Fail("childAlignment", "unknown value " + v->dump());
  f.Read("childControlWidth", control_[0]);
  f.Read("childControlHeight", control_[1]);
  f.Read("childForceExpandWidth", expand_[0]);
  f.Read("childForceExpandHeight", expand_[1]);
  f.ReportUnknown({"padding", "spacing", "childAlignment", "childControlWidth", "childControlHeight",
                   "childForceExpandWidth", "childForceExpandHeight"});
  SetDirty();
}

void HorizontalOrVerticalLayoutGroup::WriteProperties(nlohmann::json& props) const {
  props["padding"] = {
      {"left", padding_.left}, {"right", padding_.right}, {"top", padding_.top}, {"bottom", padding_.bottom}};
  props["spacing"] = spacing_;
  props["childAlignment"] = AlignName(childAlignment_);
  props["childControlWidth"] = control_[0];
  props["childControlHeight"] = control_[1];
  props["childForceExpandWidth"] = expand_[0];
  props["childForceExpandHeight"] = expand_[1];
}

void HorizontalOrVerticalLayoutGroup::OnEnable() {
  // Children may have been moved while the group was off, and an unchanged result would otherwise
  // be skipped.
  SetDirty();
  LayoutRebuilder::ForceRebuild(gameObject());
}

void HorizontalOrVerticalLayoutGroup::LateUpdate() {
  // One component per chain passes this test, so several groups in a chain do not lay it out
  // repeatedly.
  if (LayoutRebuilder::RunsChain(*this)) LayoutRebuilder::Rebuild(gameObject());
}

void HorizontalOrVerticalLayoutGroup::LaidOutChildren(std::vector<RectTransform*>& out) const {
  out.clear();
  for (const auto& child : gameObject().Children())
    if (child->activeSelf() && !child->IsDestroyPending()) out.push_back(&child->transform());
}

float HorizontalOrVerticalLayoutGroup::PreferredAlongAxis(int axis) const {
  // True when the axis is not the one the children are stacked along: a vertical group has axis 1
  // as its main axis and axis 0 across.
  const bool across = vertical_ != (axis == 1);
  std::vector<RectTransform*>& children = measured_;
  LaidOutChildren(children);
  float total = 0;
  for (RectTransform* child : children) {
    const float size = LayoutRebuilder::LayoutSize(*child, axis, control_[axis]);
    // Across, the largest child decides; along the main axis the sizes add up. Children of 30 and
    // 50 with spacing 10 and 20 of padding need 110 along and 70 across.
    total = across ? std::max(total, size) : total + size;
  }
  if (!across && !children.empty()) total += spacing_ * static_cast<float>(children.size() - 1);
  return total + Padding(axis);
}

float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
  const Vec2 size = transform().rect().Size();
  const float available = axis == 0 ? size.x : size.y;
  // With 200 available, 100 required and padding 10 on both sides, the surplus is 80; a fraction
  // of 0.5 starts the content at 10 + 40 = 50. The surplus is negative when the content is too
  // large, which moves the start back by the same share.
  const float surplus = available - (requiredWithoutPadding + Padding(axis));
  return LeadingPadding(axis) + surplus * AlignFraction(childAlignment_, axis);
}

void HorizontalOrVerticalLayoutGroup::LayOutAxis(int axis) {
  std::vector<RectTransform*>& children = laidOut_;
  LaidOutChildren(children);
  const Vec2 ownSize = transform().rect().Size();
  const float size = axis == 0 ? ownSize.x : ownSize.y;
  const bool controlled = control_[axis];
  const bool expand = expand_[axis];
  const float align = AlignFraction(childAlignment_, axis);
  const bool across = vertical_ != (axis == 1);

  std::vector<Placement>& placements = placements_;
  placements.clear();
  auto place = [&](RectTransform* child, float position, float childSize) {
    placements.push_back({child->gameObject().InstanceId(), position, childSize, controlled});
  };
  if (across) {
    const float inner = size - Padding(axis);
    for (RectTransform* child : children) {
      const float own = LayoutRebuilder::LayoutSize(*child, axis, controlled);
      // A controlled child stretched by force-expand fills the inner size (but never shrinks below its own).
      const float required = controlled && expand ? std::max(inner, own) : own;
      place(child, StartOffset(axis, required), required);
    }
  } else {
    std::vector<float>& sizes = sizes_;
    sizes.clear();
    float total = 0;
    for (RectTransform* child : children) {
      sizes.push_back(LayoutRebuilder::LayoutSize(*child, axis, controlled));
      total += sizes.back();
    }
    if (!children.empty()) total += spacing_ * static_cast<float>(children.size() - 1);
    float position = LeadingPadding(axis);
    float extra = 0;
    // Without a surplus the children start at the leading padding with their own sizes and run
    // over the far end; they are not shrunk.
    const float surplus = size - (total + Padding(axis));
    if (surplus > 0) {
      if (expand && !children.empty())
        extra = surplus / static_cast<float>(children.size());
      else
        position = StartOffset(axis, total);
    }
    for (size_t i = 0; i < children.size(); ++i) {
      // Three children of 50 in a width of 330, with padding 10 on both sides and spacing 5, leave
      // 150 over: each slot grows to 100 and the slots start at 10, 115 and 220. An uncontrolled
      // child stays 50 wide and, at fraction 0.5, the first one sits at 35.
      const float slot = sizes[i] + extra;
      if (controlled)
        place(children[i], position, slot);
      else
        place(children[i], position + (slot - sizes[i]) * align, sizes[i]);
      position += slot + spacing_;
    }
  }

  // Unchanged inputs give the same layout: leave the children as they are now.
  std::vector<Placement>& last = applied_[axis];
  // Compared with the layout last written, not the last one worked out, so small drifts add up
  // until they pass the tolerance. The instance ids make a change of order count as well.
  const bool same =
      last.size() == placements.size() &&
      std::equal(last.begin(), last.end(), placements.begin(), [](const Placement& a, const Placement& b) {
        return a.child == b.child && a.setSize == b.setSize && Near(a.position, b.position) && Near(a.size, b.size);
      });
  if (same) return;
  for (size_t i = 0; i < children.size(); ++i) Place(*children[i], axis, placements[i]);
  std::swap(last, placements);  // the old list's storage serves the next pass
}

void HorizontalOrVerticalLayoutGroup::Place(RectTransform& child, int axis, const Placement& p) {
  // Anchors at the parent's left edge (x) or top edge (y); positions count from there.
  Vec2 min = child.anchorMin(), max = child.anchorMax();
  Vec2 sizeDelta = child.sizeDelta(), anchored = child.anchoredPosition();
  const Vec2 pivot = child.pivot();
  if (axis == 0) {
    min.x = max.x = 0;
    // With both anchors at one point the size delta is the whole size, so it is written for
    // uncontrolled children too, with the size they already had.
    sizeDelta.x = p.size;
    anchored.x = p.position + p.size * pivot.x;
  } else {
    min.y = max.y = 1;
    sizeDelta.y = p.size;
    // Positions count down from the top while y grows upwards, hence the signs: position 10, size
    // 40 and pivot 0.5 give -30.
    anchored.y = -p.position - p.size * (1 - pivot.y);
  }
  child.SetAnchors(min, max);
  child.SetSizeDelta(sizeDelta);
  child.SetAnchoredPosition(anchored);
}

}  // namespace engine
