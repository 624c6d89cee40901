// The shapes the SDL back-ends hand to SDL_RenderGeometry.

#include "engine/render/RenderGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

constexpr Vec2 kSquare[4] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};  // BL, TL, TR, BR

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(RenderGeometry, QuadMapsTheRegionTopLeftToTheTopLeftCorner) {
  Mesh mesh;
  AppendQuad(mesh, kSquare, {16, 32, 16, 32}, {64, 64});
  ASSERT_EQ(mesh.vertices.size(), 4u);
  EXPECT_EQ(mesh.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
  ExpectNear(mesh.vertices[0].uv, {0.25f, 1.0f}, "bottom-left");
  ExpectNear(mesh.vertices[1].uv, {0.25f, 0.5f}, "top-left");
  ExpectNear(mesh.vertices[2].uv, {0.5f, 0.5f}, "top-right");
  ExpectNear(mesh.vertices[3].uv, {0.5f, 1.0f}, "bottom-right");
}

TEST(RenderGeometry, SlicedQuadKeepsBordersAndShrinksThemWhenTooSmall) {
  const float border[4] = {10, 5, 20, 15};  // left, bottom, right, top (texture pixels)
  struct Case {
    const char* name;
    Vec2 size;
    Vec2 scale;
    float xs[4];
    float ys[4];
  };
  const Case cases[] = {
      {"roomy", {100, 100}, {1, 1}, {0, 10, 80, 100}, {0, 5, 85, 100}},
      {"scaled object", {100, 100}, {2, 2}, {0, 20, 60, 100}, {0, 10, 70, 100}},
      // 10 + 20 do not fit 24: they shrink to 8 + 16; 5 + 15 just fit 20
      {"narrow", {24, 20}, {1, 1}, {0, 8, 8, 24}, {0, 5, 5, 20}},
  };
  for (const Case& c : cases) {
    const Vec2 corners[4] = {{0, 0}, {0, c.size.y}, c.size, {c.size.x, 0}};
    Mesh mesh;
    AppendSlicedQuad(mesh, corners, {0, 0, 40, 40}, {40, 40}, border, c.scale);
    ASSERT_EQ(mesh.vertices.size(), 16u) << c.name;
    ASSERT_EQ(mesh.indices.size(), 54u) << c.name;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(mesh.vertices[i].position.x, c.xs[i], 1e-3f) << c.name << " column " << i;
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(mesh.vertices[j * 4].position.y, c.ys[j], 1e-3f) << c.name << " row " << j;
    // The texture is always cut at the border in pixels: u = 10/40 and 1 - 20/40; v (down) = 1 - 5/40 and 15/40.
    EXPECT_NEAR(mesh.vertices[1].uv.x, 0.25f, 1e-4f) << c.name;
    EXPECT_NEAR(mesh.vertices[2].uv.x, 0.5f, 1e-4f) << c.name;
    EXPECT_NEAR(mesh.vertices[4].uv.y, 1 - 5.f / 40, 1e-4f) << c.name;
    EXPECT_NEAR(mesh.vertices[8].uv.y, 15.f / 40, 1e-4f) << c.name;
  }
}

TEST(RenderGeometry, SlicedQuadFollowsARotatedQuad) {
  const float border[4] = {10, 10, 10, 10};
  const Vec2 turned[4] = {{0, 0}, {-100, 0}, {-100, 100}, {0, 100}};  // the square turned 90 degrees
  Mesh mesh;
  AppendSlicedQuad(mesh, turned, {0, 0, 40, 40}, {40, 40}, border, {1, 1});
  ExpectNear(mesh.vertices[1].position, {0, 10}, "first column along the quad's width");
  ExpectNear(mesh.vertices[4].position, {-10, 0}, "first row along the quad's height");
}

TEST(RenderGeometry, PolylineIsAStripOfItsWidth) {
  Mesh mesh;
  const Vec2 straight[] = {{0, 0}, {100, 0}};
  AppendPolyline(mesh, straight, 10);
  ASSERT_EQ(mesh.vertices.size(), 4u);
  ExpectNear(mesh.vertices[0].position, {0, 5}, "start, left");
  ExpectNear(mesh.vertices[1].position, {0, -5}, "start, right");
  ExpectNear(mesh.vertices[2].position, {100, 5}, "end, left");
  EXPECT_EQ(mesh.indices.size(), 6u);
}

TEST(RenderGeometry, PolylineMitresTurnsAndLimitsSharpOnes) {
  Mesh mesh;
  const Vec2 corner[] = {{0, 0}, {100, 0}, {100, 100}};  // a left turn of 90 degrees
  AppendPolyline(mesh, corner, 10);
  ASSERT_EQ(mesh.vertices.size(), 6u);
  ExpectNear(mesh.vertices[2].position, {95, 5}, "inner corner");
  ExpectNear(mesh.vertices[3].position, {105, -5}, "outer corner");

  mesh.Clear();
  const Vec2 hairpin[] = {{0, 0}, {100, 0}, {0, 1}};  // nearly straight back
  AppendPolyline(mesh, hairpin, 10);
  const Vec2 tip = mesh.vertices[3].position - Vec2{100, 0};
  EXPECT_LE(tip.Length(), 10.f + 1e-3f) << "a mitre is at most twice the half width";

  mesh.Clear();
  const Vec2 back[] = {{0, 0}, {100, 0}, {0, 0}};  // exactly back: no mitre at all
  AppendPolyline(mesh, back, 10);
  EXPECT_TRUE(std::isfinite(mesh.vertices[2].position.x));
  EXPECT_TRUE(std::isfinite(mesh.vertices[2].position.y));
}

TEST(RenderGeometry, PolylineSkipsRepeatsAndDrawsNothingWithoutALength) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    float width;
    size_t vertices;
  };
  const Case cases[] = {
      {"empty", {}, 10, 0},
      {"one point", {{5, 5}}, 10, 0},
      {"the same point twice", {{5, 5}, {5, 5}}, 10, 0},
      {"zero width", {{0, 0}, {10, 0}}, 0, 0},
      {"a repeat in the middle", {{0, 0}, {10, 0}, {10, 0}, {20, 0}}, 2, 6},
  };
  for (const Case& c : cases) {
    Mesh mesh;
    AppendPolyline(mesh, c.points, c.width);
    EXPECT_EQ(mesh.vertices.size(), c.vertices) << c.name;
    for (const MeshVertex& v : mesh.vertices) EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
  }
}

}  // namespace
