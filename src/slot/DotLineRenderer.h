#pragma once
// A pay line drawn as a row of dots along its path: each segment gets a dot
// at its start and evenly spaced dots about `dotDistance` apart inside it;
// the last segment also gets one at its end. A segment no longer than
// `dotDistance` gets only its start dot.
//
// Template: {"type": "DotLineRenderer", "dotSprite": "Menu/line_dot",
//            "dotDistance": 40, "sortingOrder": 10}

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "slot/SlotLineRenderer.h"

namespace engine {
class GameObject;
}

class DotLineRenderer : public SlotLineRenderer {
 public:
  std::string_view TypeName() const override { return "DotLineRenderer"; }
  void ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  void Setup(LinesController* controller, LineBehavior* line) override;
  void SetFlashing(bool on) override;
  void SetBurning(bool on, float delay, std::function<void()> completion) override;
  void SetVisible(bool visible) override;

  // Where the dots of a path go (world space).
  static std::vector<engine::Vec3> DotPositions(const std::vector<engine::Vec3>& path, float dotDistance);

  std::vector<engine::GameObject*> Dots() const;

  std::string dotSprite;  // atlas/sprite address
  int sortingOrder = 0;
  float dotDistance = 2;

 private:
  std::vector<engine::Weak<engine::GameObject>> mDots;
  std::vector<engine::Color> mDotColors;
};
