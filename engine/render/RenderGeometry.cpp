#include "engine/render/RenderGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

Vec2 UvOf(float px, float py, Vec2 textureSize) {
  return {textureSize.x > 0 ? px / textureSize.x : 0, textureSize.y > 0 ? py / textureSize.y : 0};
}

Vec2 Normalized(Vec2 v) {
  const float length = v.Length();
  return length > 0 ? v / length : Vec2{0, 0};
}

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Shrinks a pair of borders that together exceed the length they sit on.
void FitBorders(float& low, float& high, float length) {
  low = std::max(low, 0.f);
  high = std::max(high, 0.f);
  if (low + high > length && low + high > 0) {
    const float f = length / (low + high);
    low *= f;
    high *= f;
  }
}

}  // namespace

void AppendQuad(Mesh& mesh, const Vec2 corners[4], const Rect& uv, Vec2 textureSize) {
  const int base = static_cast<int>(mesh.vertices.size());
  mesh.vertices.push_back({corners[0], UvOf(uv.x, uv.y + uv.height, textureSize)});
  mesh.vertices.push_back({corners[1], UvOf(uv.x, uv.y, textureSize)});
  mesh.vertices.push_back({corners[2], UvOf(uv.x + uv.width, uv.y, textureSize)});
  mesh.vertices.push_back({corners[3], UvOf(uv.x + uv.width, uv.y + uv.height, textureSize)});
  for (int i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(base + i);
}

void AppendSlicedQuad(Mesh& mesh, const Vec2 corners[4], const Rect& uv, Vec2 textureSize,
                      const float border[4], Vec2 borderScale) {
  const Vec2 origin = corners[0];
  const Vec2 across = corners[3] - corners[0];
  const Vec2 up = corners[1] - corners[0];
  const float width = across.Length();
  const float height = up.Length();
  if (width <= 0 || height <= 0) return;

  // Texture side: the border cannot be wider than the region it is cut from.
  float texLeft = border[0], texBottom = border[1], texRight = border[2], texTop = border[3];
  FitBorders(texLeft, texRight, uv.width);
  FitBorders(texBottom, texTop, uv.height);
  // Quad side: the same borders in world units.
  float left = texLeft * borderScale.x, right = texRight * borderScale.x;
  float bottom = texBottom * borderScale.y, top = texTop * borderScale.y;
  FitBorders(left, right, width);
  FitBorders(bottom, top, height);

  const float us[4] = {0, left / width, 1 - right / width, 1};
  const float vs[4] = {0, bottom / height, 1 - top / height, 1};
  const float xs[4] = {uv.x, uv.x + texLeft, uv.x + uv.width - texRight, uv.x + uv.width};
  const float ys[4] = {uv.y + uv.height, uv.y + uv.height - texBottom, uv.y + texTop, uv.y};

  const int base = static_cast<int>(mesh.vertices.size());
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      mesh.vertices.push_back({origin + across * us[i] + up * vs[j], UvOf(xs[i], ys[j], textureSize)});
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const int bl = base + j * 4 + i, br = bl + 1, tl = bl + 4, tr = tl + 1;
      for (int index : {bl, tl, tr, bl, tr, br}) mesh.indices.push_back(index);
    }
}

void AppendPolyline(Mesh& mesh, std::span<const Vec2> points, float width) {
  if (width <= 0) return;
  std::vector<Vec2> path;
  path.reserve(points.size());
  for (Vec2 p : points)
    if (path.empty() || (p - path.back()).Length() > 1e-6f) path.push_back(p);
  if (path.size() < 2) return;

  const float half = width * 0.5f;
  const auto normalOf = [&](size_t segment) {
    const Vec2 d = Normalized(path[segment + 1] - path[segment]);
    return Vec2{-d.y, d.x};
  };
  const int base = static_cast<int>(mesh.vertices.size());
  for (size_t i = 0; i < path.size(); ++i) {
    Vec2 offset;
    if (i == 0) {
      offset = normalOf(0) * half;
    } else if (i + 1 == path.size()) {
      offset = normalOf(i - 1) * half;
    } else {
      const Vec2 before = normalOf(i - 1), after = normalOf(i);
      const Vec2 sum = before + after;
      if (sum.Length() < 1e-4f) {
        offset = before * half;  // the line turns straight back
      } else {
        const Vec2 mitre = Normalized(sum);
        offset = mitre * (half / std::max(Dot(mitre, before), 0.5f));
      }
    }
    mesh.vertices.push_back({path[i] + offset, {0, 0}});
    mesh.vertices.push_back({path[i] - offset, {0, 0}});
  }
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const int l0 = base + static_cast<int>(i) * 2, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
    for (int index : {l0, r0, r1, l0, r1, l1}) mesh.indices.push_back(index);
  }
}

namespace {

// Pixels closer than this to one line count as on it.
constexpr float kAlignTolerance = 1e-3f;
// Deep enough for corners tens of millions of pixels apart; what is still
// too large at this depth is not drawn.
constexpr int kMaxSplitDepth = 16;

// The pixel edge a quad edge at `edge` ends on: pixels whose centre is inside count.
float PixelEdge(float edge) { return std::ceil(edge - 0.5f); }

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

MeshVertex Midpoint(const MeshVertex& a, const MeshVertex& b) {
  // Symmetric in a and b, so two triangles sharing an edge make the same point.
  return {(a.position + b.position) * 0.5f, (a.uv + b.uv) * 0.5f};
}

using Triangle = std::array<MeshVertex, 3>;

bool OutsideOf(const Triangle& t, const Rect& target) {
  const float minX = std::min({t[0].position.x, t[1].position.x, t[2].position.x});
  const float maxX = std::max({t[0].position.x, t[1].position.x, t[2].position.x});
  const float minY = std::min({t[0].position.y, t[1].position.y, t[2].position.y});
  const float maxY = std::max({t[0].position.y, t[1].position.y, t[2].position.y});
  return maxX < target.x || maxY < target.y || minX > target.x + target.width || minY > target.y + target.height;
}

void SplitInto(const Triangle& t, int depth, Vec2 textureSize, const Rect& target, Mesh& out) {
  if (OutsideOf(t, target)) return;
  if (depth == 0) {
    // What even the deepest split leaves too large (or not finite) is not drawn.
    if (!(TexelAreaProduct(t[0], t[1], t[2], textureSize) < kTexelAreaLimit)) return;
    for (const MeshVertex& v : t) {
      out.indices.push_back(static_cast<int>(out.vertices.size()));
      out.vertices.push_back(v);
    }
    return;
  }
  const MeshVertex ab = Midpoint(t[0], t[1]), bc = Midpoint(t[1], t[2]), ca = Midpoint(t[2], t[0]);
  // Four halves-scaled copies, each with the winding of the whole.
  SplitInto({t[0], ab, ca}, depth - 1, textureSize, target, out);
  SplitInto({ab, t[1], bc}, depth - 1, textureSize, target, out);
  SplitInto({ca, bc, t[2]}, depth - 1, textureSize, target, out);
  SplitInto({ab, bc, ca}, depth - 1, textureSize, target, out);
}

}  // namespace

std::optional<PixelRect> AxisAlignedPixelRect(const Vec2 c[4]) {
  for (int i = 0; i < 4; ++i)
    if (!Finite(c[i])) return std::nullopt;
  // Corners: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right of the region.
  const auto same = [](float a, float b) { return std::fabs(a - b) <= kAlignTolerance; };
  const bool upright = same(c[0].x, c[1].x) && same(c[2].x, c[3].x) && same(c[1].y, c[2].y) && same(c[0].y, c[3].y);
  const bool quarter = same(c[0].y, c[1].y) && same(c[2].y, c[3].y) && same(c[1].x, c[2].x) && same(c[0].x, c[3].x);
  if (!upright && !quarter) return std::nullopt;

  const float left = PixelEdge(std::min({c[0].x, c[1].x, c[2].x})), right = PixelEdge(std::max({c[0].x, c[1].x, c[2].x}));
  const float top = PixelEdge(std::min({c[0].y, c[1].y, c[2].y})), bottom = PixelEdge(std::max({c[0].y, c[1].y, c[2].y}));
  PixelRect rect;
  if (upright) {
    rect.mirrorX = c[2].x < c[1].x;
    rect.mirrorY = c[1].y > c[0].y;
    rect.x = left;
    rect.y = top;
    rect.width = right - left;
    rect.height = bottom - top;
    return rect;
  }
  // The region's top edge (1 to 2) runs up or down the screen. Turned a
  // quarter clockwise its rightward points down and its downward left;
  // turned three quarters, up and right. Otherwise it is also mirrored.
  const bool rightPointsDown = c[2].y > c[1].y;
  const bool downPointsLeft = c[0].x < c[1].x;
  rect.degrees = rightPointsDown ? 90 : 270;
  rect.mirrorY = rightPointsDown != downPointsLeft;
  rect.width = bottom - top;
  rect.height = right - left;
  rect.x = (left + right - rect.width) * 0.5f;
  rect.y = (top + bottom - rect.height) * 0.5f;
  return rect;
}

double TexelAreaProduct(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, Vec2 textureSize) {
  const double cross = std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                 static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x));
  double texel = 0;
  for (const MeshVertex* v : {&a, &b, &c})
    texel = std::max({texel, std::fabs(static_cast<double>(v->uv.x)) * textureSize.x,
                      std::fabs(static_cast<double>(v->uv.y)) * textureSize.y});
  constexpr double kAreaUnitsPerPixel = 4;  // the rasteriser works in half pixels
  return cross * kAreaUnitsPerPixel * (texel + 1);
}

void SplitForTexelArea(Mesh& mesh, Vec2 textureSize, const Rect& target) {
  int depth = 0;
  bool unfit = false;  // a triangle that cannot be drawn at any depth
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    double product = TexelAreaProduct(mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]],
                                      mesh.vertices[mesh.indices[i + 2]], textureSize);
    int needed = 0;
    while (product >= kTexelAreaLimit && needed < kMaxSplitDepth) {
      product /= 4;  // each split quarters the area; texels only shrink towards the middle
      ++needed;
    }
    depth = std::max(depth, needed);
    unfit = unfit || !(product < kTexelAreaLimit);
  }
  if (depth == 0 && !unfit) return;

  Mesh split;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    SplitInto({mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]], mesh.vertices[mesh.indices[i + 2]]},
              depth, textureSize, target, split);
  mesh = std::move(split);
}

}  // namespace engine
