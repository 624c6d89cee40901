#pragma once
// A pay line drawn as textured segments with a round dot on every corner.
// Each segment is a strip cut from the line texture (by default a shared
// procedural texture whose 16 rows run through the gradient), stretched
// along the segment; each dot is the dot texture (by default a round
// procedural dot coloured from the centre outwards by the gradient).
//
// Template: {"type": "GradientLineRenderer",
//            "gradient": [[0, "#FFF6B0"], [0.5, "#FFC21A"], [1, "#FF7A00"]],
//            "lineTexture": "", "dotTexture": "", "pixelsPerUnit": 100,
//            "useBehColor": true, "sortingOrder": 10, "sortingLayerID": 0}
// lineTexture, dotTexture: texture addresses; empty for the procedural ones.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Math.h"
#include "slot/SlotLineRenderer.h"

namespace engine {
class GameObject;
}

// Colour keys at times 0..1, blended linearly between neighbours.
struct LineGradient {
  std::vector<std::pair<float, engine::Color>> keys;
  engine::Color Evaluate(float time) const;
};

class GradientLineRenderer : public SlotLineRenderer {
 public:
  static constexpr int LINE_TEXTURE_WIDTH = 4096;
  static constexpr int LINE_TEXTURE_HEIGHT = 16;
  static constexpr int DOT_TEXTURE_SIZE = 32;
  static constexpr float GRADIENT_STEP = 0.0666667f;

  std::string_view TypeName() const override { return "GradientLineRenderer"; }
  void ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  void Setup(LinesController* controller, LineBehavior* line) override;
  void SetFlashing(bool on) override;
  void SetBurning(bool on, float delay, std::function<void()> completion) override;
  void SetVisible(bool visible) override;

  // The line texture shared by every gradient line, made on first use.
  static std::shared_ptr<const engine::Texture> SharedLineTexture(const LineGradient& gradient);
  static std::shared_ptr<engine::Texture> MakeDotTexture(const LineGradient& gradient);
  static void ResetSharedTextureForTests() { sLineTexture.reset(); }

  std::vector<engine::GameObject*> Segments() const;
  std::vector<engine::GameObject*> DotElements() const;

  LineGradient gradient;
  std::string lineTexture;
  std::string dotTexture;
  float pixelsPerUnit = 100;
  bool useBehColor = true;
  int sortingOrder = 0;
  int sortingLayerID = 0;

 private:
  static std::shared_ptr<const engine::Texture> sLineTexture;

  std::vector<engine::Weak<engine::GameObject>> mSegments;
  std::vector<engine::Weak<engine::GameObject>> mDots;
  std::vector<engine::Color> mSegmentColors;
  std::vector<engine::Color> mDotColors;
};
