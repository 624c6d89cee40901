#pragma once
// Reading the screenshots a script wrote and comparing parts of them, in
// pixels of the 540 x 960 shot (x to the right, y down).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/PngDecoder.h"

namespace e2e {

inline std::shared_ptr<engine::Texture> ReadShot(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::string error;
  auto picture = engine::PngDecoder::Decode(bytes, file.string(), error);
  EXPECT_TRUE(picture) << error;
  return picture;
}

// A box of pixels: left and top inside, right and bottom just outside.
struct PixelBox {
  int left, top, right, bottom;
  int Count() const { return (right - left) * (bottom - top); }
};

inline bool Holds(const engine::Texture& shot, const PixelBox& box) {
  return box.left >= 0 && box.top >= 0 && box.right <= shot.width && box.bottom <= shot.height &&
         box.left < box.right && box.top < box.bottom;
}

inline const std::uint8_t* PixelAt(const engine::Texture& shot, int x, int y) {
  return &shot.Pixels()[(static_cast<size_t>(y) * shot.width + x) * 4];
}

// The share of the box's pixels whose colour differs by more than `tolerance`
// in some channel between two shots of the same size; -1 when the box does
// not fit them.
inline double ChangedShare(const engine::Texture& a, const engine::Texture& b, const PixelBox& box,
                           int tolerance = 0) {
  if (a.width != b.width || a.height != b.height || !Holds(a, box)) return -1;
  int changed = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      const std::uint8_t *p = PixelAt(a, x, y), *q = PixelAt(b, x, y);
      for (int k = 0; k < 3; ++k)
        if (std::abs(p[k] - q[k]) > tolerance) {
          ++changed;
          break;
        }
    }
  return static_cast<double>(changed) / box.Count();
}

// The share of the box's pixels of `dimmed` that are those of `plain` under
// black at the given opacity (within `tolerance` a channel); -1 when the box
// does not fit.
inline double DimmedShare(const engine::Texture& plain, const engine::Texture& dimmed, const PixelBox& box,
                          float opacity, int tolerance = 3) {
  if (plain.width != dimmed.width || plain.height != dimmed.height || !Holds(plain, box)) return -1;
  int matching = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      const std::uint8_t *p = PixelAt(plain, x, y), *q = PixelAt(dimmed, x, y);
      bool ok = true;
      for (int k = 0; k < 3; ++k)
        ok = ok && std::abs(static_cast<int>(std::lround(p[k] * (1 - opacity))) - q[k]) <= tolerance;
      if (ok) ++matching;
    }
  return static_cast<double>(matching) / box.Count();
}

// The brightest channel value in the box; -1 when the box does not fit.
inline int BrightestChannel(const engine::Texture& shot, const PixelBox& box) {
  if (!Holds(shot, box)) return -1;
  int brightest = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      const std::uint8_t* p = PixelAt(shot, x, y);
      brightest = std::max({brightest, static_cast<int>(p[0]), static_cast<int>(p[1]), static_cast<int>(p[2])});
    }
  return brightest;
}

// Whether the shot shows a picture rather than one flat colour (an early
// shot of the loading screen, for instance).
inline bool ShowsSomething(const engine::Texture& shot) {
  const std::vector<std::uint8_t>& pixels = shot.Pixels();
  for (size_t i = 4; i + 4 <= pixels.size(); i += 4)
    if (!std::equal(pixels.begin() + i, pixels.begin() + i + 3, pixels.begin())) return true;
  return false;
}

}  // namespace e2e
