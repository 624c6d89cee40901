#pragma once
// A polyline through a list of points (a pay line), drawn in sorting order.
//
// Points are in world space (useWorldSpace, the default) or in the object's
// local space (then they follow the object's transform). Width and colour
// run from the start values at the first point to the end values at the last,
// by distance along the line; with equal start and end values the line is
// drawn as one polyline, otherwise segment by segment.
//
// Template type "LineRenderer": "positions" ([[x, y(, z)], ...]),
// "useWorldSpace", "startWidth", "endWidth", "startColor", "endColor",
// plus the sorted graphic properties ("color" tints the whole line).

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/SortedGraphic.h"

namespace engine {

class LineRenderer : public SortedGraphic {
 public:
  std::string_view TypeName() const override { return "LineRenderer"; }
  void ReadProperties(const nlohmann::json& props, PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  const std::vector<Vec3>& positions() const { return positions_; }
  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count);
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  // Ignored (and logged) when the index is outside the list.
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;

  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool on) { useWorldSpace_ = on; }
  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void SetWidth(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
  }
  Color startColor() const { return startColor_; }
  Color endColor() const { return endColor_; }
  void SetColors(Color start, Color end) {
    startColor_ = start;
    endColor_ = end;
  }

  // The line's points in world space.
  std::vector<Vec2> WorldPoints() const;

  void Draw(DrawContext& context) const override;

 private:
  std::vector<Vec3> positions_;
  bool useWorldSpace_ = true;
  float startWidth_ = 1;
  float endWidth_ = 1;
  Color startColor_ = Color::White();
  Color endColor_ = Color::White();
};

}  // namespace engine
