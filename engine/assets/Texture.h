#pragma once
// Pixels in memory (RGBA, 8 bits a channel, rows top to bottom). Renderers
// upload a texture on first use and keep their copy beside it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
  // Changes whenever the pixels change, so renderers know to upload again.
  std::uint64_t version = 1;
};

// A named region of a texture (an atlas frame), with its pivot and, for
// nine-sliced frames, its border in pixels (left, bottom, right, top).
struct Sprite {
  std::string name;
  std::shared_ptr<const Texture> texture;
  Rect region;  // in texture pixels, y down from the top edge
  Vec2 pivot{0.5f, 0.5f};
  float border[4] = {0, 0, 0, 0};
  // The sprite's own size in reference units ("native size").
  Vec2 Size() const { return {region.width, region.height}; }
  bool IsSliced() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

}  // namespace engine
