// The shapes the SDL back-ends hand to SDL_RenderGeometry.

#include "engine/render/RenderGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// Feeds hand-made corners, borders and points to the mesh builders and compares positions, texture
// coordinates and index counts with figures worked out in advance. Corner arrays start at the
// region's bottom-left and go on to its top-left, top-right and bottom-right, and a turned or
// mirrored quad keeps that order. The builders append to a Mesh, so a test that reuses one clears
// it between shapes. The texel area tests first build a quad and then let SplitForTexelArea rework
// the same mesh in place.
constexpr Vec2 kSquare[4] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};  // BL, TL, TR, BR

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(RenderGeometry, QuadMapsTheRegionTopLeftToTheTopLeftCorner) {
  Mesh mesh;
  // The region starts at (16, 32) and is 16 by 32 in a 64 by 64 texture: u runs from 16/64 to
  // 32/64 and v from 32/64 to 64/64. Texture rows count downwards while these positions count
  // upwards, so the bottom corners get the larger v.
  AppendQuad(mesh, kSquare, {16, 32, 16, 32}, {64, 64});
  ASSERT_EQ(mesh.vertices.size(), 4u);
  // Two triangles that share the diagonal from bottom-left to top-right.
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
  // The scale multiplies the borders on screen. At scale 1 the right border starts at 100 - 20 =
  // 80; at scale 2 the left one ends at 20 and the right one starts at 100 - 40 = 60.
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
    // A grid of 4 by 4 vertices and nine cells of two triangles, 9 * 6 = 54 indices. The count
    // stays the same when the middle cells shrink to nothing, as in the narrow case.
    ASSERT_EQ(mesh.vertices.size(), 16u) << c.name;
    ASSERT_EQ(mesh.indices.size(), 54u) << c.name;
    // Vertices are stored row by row from the bottom, four to a row, so the first four give the
    // columns and every fourth one a row.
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
  // The width runs from corner 0 to corner 3, here straight up, and the height from corner 0 to
  // corner 1, here to the left. A border of 10 therefore moves along those directions, not along x
  // and y.
  ExpectNear(mesh.vertices[1].position, {0, 10}, "first column along the quad's width");
  ExpectNear(mesh.vertices[4].position, {-10, 0}, "first row along the quad's height");
}

TEST(RenderGeometry, PolylineIsAStripOfItsWidth) {
  Mesh mesh;
  const Vec2 straight[] = {{0, 0}, {100, 0}};
  // Half the width goes to each side. Every point gives a left and a right vertex as seen along
  // the line, and going right the left side is at y = 5.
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
  // The edges 5 units to either side of both segments meet here, about 7.07 from the corner point,
  // which is still under the limit of 10.
  ExpectNear(mesh.vertices[2].position, {95, 5}, "inner corner");
  ExpectNear(mesh.vertices[3].position, {105, -5}, "outer corner");

  mesh.Clear();
  const Vec2 hairpin[] = {{0, 0}, {100, 0}, {0, 1}};  // nearly straight back
  AppendPolyline(mesh, hairpin, 10);
  // Vertex 3 is the right-hand vertex at the turn. Without a limit the mitre of this hairpin would
  // reach about 5 / 0.005 = 1000 units out.
  const Vec2 tip = mesh.vertices[3].position - Vec2{100, 0};
  EXPECT_LE(tip.Length(), 10.f + 1e-3f) << "a mitre is at most twice the half width";

  mesh.Clear();
  // The two directions cancel out exactly, so a mitre direction taken from their sum would have no
  // length to divide by.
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
  // A strip needs two different points and a width. The repeated point in the middle adds no
  // vertices: three distinct points give six.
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
    // A repeated point makes a segment of no length, and dividing by that length would put
    // non-finite positions in the mesh.
    for (const MeshVertex& v : mesh.vertices) EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
  }
}

TEST(RenderGeometry, AxisAlignedQuadsBecomeWholePixelRectanglesWithTheirMirroring) {
  struct Case {
    const char* name;
    Vec2 corners[4];  // pixels, y down: bottom-left, top-left, top-right, bottom-right of the region
    bool aligned;
    PixelRect rect;
  };
  // For edges between pixels, columns 11 to 39 have their centres inside, which makes 29. The
  // lower edge at 50.5 lies exactly on a centre and leaves that pixel out, so rows 20 to 49 make
  // 30. Between 10.1 and 10.4 there is no centre at all, so the width is 0.
  const Case cases[] = {
      {"plain", {{10, 50}, {10, 20}, {40, 20}, {40, 50}}, true, {10, 20, 30, 30, 0, false, false}},
      {"mirrored left to right", {{40, 50}, {40, 20}, {10, 20}, {10, 50}}, true, {10, 20, 30, 30, 0, true, false}},
      {"upside down", {{10, 20}, {10, 50}, {40, 50}, {40, 20}}, true, {10, 20, 30, 30, 0, false, true}},
      // Pixels whose centres are inside: 10.6 starts at pixel 11, 40.4 ends before pixel 40.
      {"edges between pixels", {{10.6f, 50.5f}, {10.6f, 20.4f}, {40.4f, 20.4f}, {40.4f, 50.5f}}, true,
       {11, 20, 29, 30, 0, false, false}},
      {"thinner than a pixel centre", {{10.1f, 50}, {10.1f, 20}, {10.4f, 20}, {10.4f, 50}}, true,
       {10, 20, 0, 30, 0, false, false}},
      // Turned: the rectangle before the turn has the region's proportions, centred on the quad.
      {"a quarter clockwise", {{10, 20}, {40, 20}, {40, 70}, {10, 70}}, true, {0, 30, 50, 30, 90, false, false}},
      {"a quarter anticlockwise", {{40, 70}, {10, 70}, {10, 20}, {40, 20}}, true, {0, 30, 50, 30, 270, false, false}},
      {"a quarter and mirrored", {{40, 20}, {10, 20}, {10, 70}, {40, 70}}, true, {0, 30, 50, 30, 90, false, true}},
      {"turned a little", {{10, 50}, {11, 20}, {41, 21}, {40, 51}}, false, {}},
      {"not finite", {{10, 50}, {10, 20}, {NAN, 20}, {40, 50}}, false, {}},
  };
  for (const Case& c : cases) {
    const std::optional<PixelRect> rect = AxisAlignedPixelRect(c.corners);
    // A width of 0 still counts as aligned and returns a rectangle. Only the slightly turned quad
    // and the one with a NaN corner return none.
    ASSERT_EQ(rect.has_value(), c.aligned) << c.name;
    if (!rect) continue;
    EXPECT_EQ(rect->x, c.rect.x) << c.name;
    EXPECT_EQ(rect->y, c.rect.y) << c.name;
    EXPECT_EQ(rect->width, c.rect.width) << c.name;
    EXPECT_EQ(rect->height, c.rect.height) << c.name;
    // For a quarter turn the rectangle is given as it lies before turning. The quad is 30 by 50
    // around (25, 45), so the rectangle is 50 by 30 around the same centre and starts at (25 - 25,
    // 45 - 15) = (0, 30).
    EXPECT_EQ(rect->degrees, c.rect.degrees) << c.name;
    EXPECT_EQ(rect->mirrorX, c.rect.mirrorX) << c.name;
    EXPECT_EQ(rect->mirrorY, c.rect.mirrorY) << c.name;
  }
}

// Half the cross product of two sides. The absolute value makes the winding irrelevant, and first
// is a position in the index list, not a vertex number.
double TriangleArea(const Mesh& mesh, size_t first) {
  const Vec2 a = mesh.vertices[mesh.indices[first]].position, b = mesh.vertices[mesh.indices[first + 1]].position,
             c = mesh.vertices[mesh.indices[first + 2]].position;
  return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

TEST(RenderGeometry, TrianglesAreSplitBelowTheTexelAreaLimitAndKeepTheirSurface) {
  const Vec2 atlas{2048, 1086};
  const Rect screen{0, 0, 540, 960};
  struct Case {
    const char* name;
    Vec2 corners[4];  // pixels
    Rect uv;          // atlas pixels
    bool splits;
    double areaOnScreen;  // what the pieces must still cover
  };
  // Both the size on screen and the place in the atlas matter: the cell at (998, 1044) is left
  // whole on a small sprite but split over the full screen, while a cell at the atlas corner fills
  // the same screen unsplit. The last quad is 101 screens wide and 101 high.
  const Case cases[] = {
      {"a small sprite stays whole", {{10, 110}, {10, 10}, {110, 10}, {110, 110}}, {998, 1044, 8, 8}, false, 10000},
      {"a full-screen backdrop far into the atlas", {{0, 960}, {0, 0}, {540, 0}, {540, 960}}, {998, 1044, 8, 8},
       true, 540.0 * 960},
      {"a full-screen picture from the atlas corner", {{0, 960}, {0, 0}, {540, 0}, {540, 960}}, {0, 0, 8, 8},
       false, 540.0 * 960},
      // Far larger than the screen: what lies outside is dropped, the screen stays covered.
      {"a quad a hundred screens wide",
       {{-27000, 48960}, {-27000, -48000}, {27540, -48000}, {27540, 48960}},
       {1040, 16, 8, 8},
       true,
       540.0 * 960},
  };
  for (const Case& c : cases) {
    Mesh mesh;
    AppendQuad(mesh, c.corners, c.uv, atlas);
    // Taken before the call because the mesh is changed in place; a different index count is the
    // sign of a split.
    const size_t before = mesh.indices.size();
    SplitForTexelArea(mesh, atlas, screen);
    EXPECT_EQ(mesh.indices.size() != before, c.splits) << c.name;
    double onScreen = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const MeshVertex& a = mesh.vertices[mesh.indices[i]];
      const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
      const MeshVertex& v = mesh.vertices[mesh.indices[i + 2]];
      EXPECT_LT(TexelAreaProduct(a, b, v, atlas), kTexelAreaLimit) << c.name;
      // Only pieces wholly on screen are counted; the edge ones overlap it partly.
      if (screen.Contains(a.position) && screen.Contains(b.position) && screen.Contains(v.position))
        onScreen += TriangleArea(mesh, i);
    }
    if (!c.splits) continue;
    EXPECT_LE(mesh.indices.size() / 3, 4096u) << c.name << ": too many pieces for one quad";
    // The pieces wholly inside cover the screen, less a rim of edge pieces.
    EXPECT_GT(onScreen, c.areaOnScreen * 0.5) << c.name;
    EXPECT_LE(onScreen, c.areaOnScreen + 1) << c.name;
  }
}

TEST(RenderGeometry, SplittingDropsWhatCannotBeDrawnSafely) {
  const Vec2 atlas{2048, 1086};
  Mesh mesh;
  // The broken corner is vertex 2, which both triangles of the quad use.
  const Vec2 broken[4] = {{0, 960}, {0, 0}, {NAN, 0}, {540, 960}};
  AppendQuad(mesh, broken, {998, 1044, 8, 8}, atlas);
  SplitForTexelArea(mesh, atlas, {0, 0, 540, 960});
  // A comparison with NaN is false, so a remaining triangle whose product is NaN would fail here.
  // A mesh left empty passes.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    EXPECT_LT(TexelAreaProduct(mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]],
                               mesh.vertices[mesh.indices[i + 2]], atlas),
              kTexelAreaLimit);
}

}  // namespace
