// Full-screen quads cut from a large atlas, drawn by SDL's software
// rasteriser (the offscreen back-end, and the window on machines without a
// GPU). A popup's dim backdrop is such a quad: an 8 x 8 cell far into a
// 2048 x 1086 atlas, stretched over the whole screen and tinted black. Every
// pixel of the frame must come out dimmed, whatever the quad's shape: plain,
// mirrored, rotated, nine-sliced, or showing a region off the whole pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "engine/render/SdlOffscreenRenderer.h"

using namespace engine;

namespace {

constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 1086;
constexpr int kCell = 8;

// The frame is cleared to this before the backdrop goes over it.
constexpr std::uint8_t kClear[3] = {204, 153, 102};
constexpr float kDimAlpha = 200.f / 255.f;

// A transparent atlas with one opaque white cell.
std::shared_ptr<Texture> AtlasWithWhiteCell(int cellX, int cellY) {
  auto texture = std::make_shared<Texture>();
  texture->name = "atlas-" + std::to_string(cellX) + "-" + std::to_string(cellY);
  texture->width = kAtlasWidth;
  texture->height = kAtlasHeight;
  std::vector<std::uint8_t>& pixels = texture->MutablePixels();
  pixels.assign(static_cast<size_t>(kAtlasWidth) * kAtlasHeight * 4, 0);
  for (int y = cellY; y < cellY + kCell; ++y)
    for (int x = cellX; x < cellX + kCell; ++x)
      std::fill_n(&pixels[(static_cast<size_t>(y) * kAtlasWidth + x) * 4], 4, std::uint8_t{255});
  return texture;
}

// Corners (bottom-left, top-left, top-right, bottom-right) of a square of
// side `side` world units about the screen centre, turned by `degrees`.
void TurnedSquare(float side, float degrees, Vec2 corners[4]) {
  const Affine2 turn = Affine2::Compose({0, 0}, degrees, {1, 1});
  const float h = side / 2;
  const Vec2 local[4] = {{-h, -h}, {-h, h}, {h, h}, {h, -h}};
  for (int i = 0; i < 4; ++i) corners[i] = turn.Apply(local[i]);
}

// The whole screen in world units (1080 x 1920 on a 540 x 960 target).
void FullScreen(Vec2 corners[4]) {
  corners[0] = {-540, -960};
  corners[1] = {-540, 960};
  corners[2] = {540, 960};
  corners[3] = {540, -960};
}

struct Case {
  const char* name;
  int cellX, cellY;
  enum class Shape { FullScreen, Mirrored, Turned, Sliced, OffPixelRegion } shape;
};

class RenderLargeAtlasTest : public ::testing::TestWithParam<Case> {};

TEST_P(RenderLargeAtlasTest, TintedFullScreenQuadDimsEveryPixel) {
  const Case& c = GetParam();
  auto renderer = SdlOffscreenRenderer::Create(kScreenWidth, kScreenHeight);
  ASSERT_NE(renderer, nullptr);
  auto atlas = AtlasWithWhiteCell(c.cellX, c.cellY);

  SpriteQuad quad;
  quad.texture = atlas.get();
  quad.uv = {static_cast<float>(c.cellX), static_cast<float>(c.cellY), kCell, kCell};
  quad.tint = {0, 0, 0, kDimAlpha};
  FullScreen(quad.corners);
  switch (c.shape) {
    case Case::Shape::FullScreen: break;
    case Case::Shape::Mirrored:
      std::swap(quad.corners[0], quad.corners[3]);
      std::swap(quad.corners[1], quad.corners[2]);
      break;
    case Case::Shape::Turned:
      TurnedSquare(2300, 30, quad.corners);  // its inner circle holds the screen
      break;
    case Case::Shape::Sliced:
      std::fill(std::begin(quad.border), std::end(quad.border), 2.f);
      quad.borderScale = {2, 2};
      break;
    case Case::Shape::OffPixelRegion:
      quad.uv = {c.cellX + 0.5f, c.cellY + 0.5f, kCell - 1.f, kCell - 1.f};
      break;
  }

  const Color clear{kClear[0] / 255.f, kClear[1] / 255.f, kClear[2] / 255.f, 1};
  renderer->BeginFrame(clear);
  renderer->DrawSprite(quad);
  renderer->EndFrame();

  int expected[3];
  for (int k = 0; k < 3; ++k) expected[k] = static_cast<int>(std::lround(kClear[k] * (1 - kDimAlpha)));
  int wrong = 0;
  std::ostringstream first;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      Color pixel;
      ASSERT_TRUE(renderer->ReadPixel(x, y, pixel));
      const int got[3] = {static_cast<int>(std::lround(pixel.r * 255)), static_cast<int>(std::lround(pixel.g * 255)),
                          static_cast<int>(std::lround(pixel.b * 255))};
      bool ok = true;
      for (int k = 0; k < 3; ++k) ok = ok && std::abs(got[k] - expected[k]) <= 1;
      if (!ok && wrong++ == 0)
        first << "first at (" << x << ", " << y << "): " << got[0] << ", " << got[1] << ", " << got[2];
    }
  EXPECT_EQ(wrong, 0) << c.name << ": " << wrong << " pixels are not " << expected[0] << ", " << expected[1] << ", "
                      << expected[2] << " (+-1); " << first.str();
}

INSTANTIATE_TEST_SUITE_P(
    Backdrops, RenderLargeAtlasTest,
    ::testing::Values(Case{"cell at (998, 1044)", 998, 1044, Case::Shape::FullScreen},
                      Case{"cell past column 1036", 1040, 16, Case::Shape::FullScreen},
                      Case{"mirrored", 998, 1044, Case::Shape::Mirrored},
                      Case{"turned by 30 degrees", 998, 1044, Case::Shape::Turned},
                      Case{"turned, past column 1036", 1040, 16, Case::Shape::Turned},
                      Case{"nine-sliced", 998, 1044, Case::Shape::Sliced},
                      Case{"region off the whole pixels", 998, 1044, Case::Shape::OffPixelRegion}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string name;
      for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

}  // namespace
