/*
 * Keeps a list of points with a width and colour for each end, and turns them into polyline calls
 * on the renderer. Loading, saving and the setters work on the same fields that Draw reads.
 * Nothing is cached between frames, so an edit shows at the next Draw. Draw takes its points from
 * WorldPoints, which settles the difference between world and local space, so the drawing code
 * deals with world coordinates alone.
 */
#include "engine/ui/LineRenderer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/log/PlatformLog.h"
#include "engine/render/Renderer.h"

namespace engine {
void LineRenderer::ReadProperties(const nlohmann::json& props, PropertyErrors& errors) {
  ReadSortedProperties(props, errors);
  JsonFields f(props, errors);
  // The list is taken whole or not at all. Points are gathered in a local vector, and the first
  // bad entry ends the loop, so a failed read leaves positions_ as it was. An empty array is valid
  // and clears the line.
  if (const nlohmann::json* list = f.Find("positions")) {
    std::vector<Vec3> points;
    bool ok = list->is_array();
    for (size_t i = 0; ok && i < list->size(); ++i) {
      const nlohmann::json& p = (*list)[i];
      ok = p.is_array() && (p.size() == 2 || p.size() == 3) &&
           std::all_of(p.begin(), p.end(), [](const nlohmann::json& e) { return e.is_number(); });
      if (ok) points.push_back({p[0].get<float>(), p[1].get<float>(), p.size() > 2 ? p[2].get<float>() : 0.f});
    }
    if (ok)
      positions_ = std::move(points);
    else
      f.Fail("positions", "expected a list of [x, y(, z)], found " + list->dump());
  }
  f.Read("useWorldSpace", useWorldSpace_);
  f.Read("startWidth", startWidth_);
  f.Read("endWidth", endWidth_);
  f.Read("startColor", startColor_);
  f.Read("endColor", endColor_);
  f.ReportUnknown({"color", "raycastTarget", "sortingLayerID", "sortingOrder", "positions", "useWorldSpace",
                   "startWidth", "endWidth", "startColor", "endColor"});
}

void LineRenderer::WriteProperties(nlohmann::json& props) const {
  WriteSortedProperties(props);
  nlohmann::json list = nlohmann::json::array();
  for (const Vec3& p : positions_) list.push_back({p.x, p.y, p.z});
  props["positions"] = std::move(list);
  props["useWorldSpace"] = useWorldSpace_;
  props["startWidth"] = startWidth_;
  props["endWidth"] = endWidth_;
  props["startColor"] = {startColor_.r, startColor_.g, startColor_.b, startColor_.a};
  props["endColor"] = {endColor_.r, endColor_.g, endColor_.b, endColor_.a};
}

// A negative count empties the list. Growing keeps the existing points and appends default ones;
// shrinking drops points from the end.
void LineRenderer::SetPositionCount(int count) { positions_.resize(count < 0 ? 0 : static_cast<size_t>(count)); }

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) {
    PlatformLog::Write(LogSeverity::Error, "LineRenderer.SetPosition: index " + std::to_string(index) +
                                               " outside the " + std::to_string(positionCount()) + " points");
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

// An index outside the list gives a default point without a log entry, unlike SetPosition.
Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions_[static_cast<size_t>(index)];
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
  std::vector<Vec2> points;
  points.reserve(positions_.size());
  // World points pass through a default transform, so both modes share one loop. The z value is
  // dropped here.
  const Affine2 toWorld = useWorldSpace_ ? Affine2{} : transform().LocalToWorld();
  for (const Vec3& p : positions_) points.push_back(toWorld.Apply(p.xy()));
  return points;
}

void LineRenderer::Draw(DrawContext& context) const {
  const std::vector<Vec2> points = WorldPoints();
  if (points.size() < 2) return;
  Color tint = color_;
  tint.a *= context.alpha;
  if (tint.a <= 0) return;
  // Equal ends need no interpolation, so one call draws the whole line.
  if (startWidth_ == endWidth_ && startColor_ == endColor_) {
    context.renderer.DrawPolyline(points, startWidth_, Color::Multiply(startColor_, tint));
    return;
  }
  // The total length must be known before the first segment is drawn, because t is a share of it.
  // With points at x = 0, 30 and 40 and widths 2 to 10, the middles lie at 15/40 and 35/40, giving
  // widths 5 and 9. If all points coincide, the total is 0 and t stays 0, which gives the start
  // values.
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).Length();
  float along = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const float length = (points[i] - points[i - 1]).Length();
    // Each segment takes the width and colour of its middle.
    const float t = total > 0 ? (along + length * 0.5f) / total : 0;
    along += length;
    const Vec2 segment[2] = {points[i - 1], points[i]};
    context.renderer.DrawPolyline(segment, startWidth_ + (endWidth_ - startWidth_) * t,
                                  Color::Multiply(Color::Lerp(startColor_, endColor_, t), tint));
  }
}

}  // namespace engine
