#pragma once
// Triangles of what the renderer draws, built in world units before the
// back-end maps them to pixels: textured quads, nine-sliced quads and wide
// polylines. Kept apart from SDL so the shapes can be checked on their own.

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshVertex {
  Vec2 position;  // world units
  Vec2 uv;        // fraction of the texture, y down; unused without a texture
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;  // three per triangle
  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

// A quad given by its corners bottom-left, top-left, top-right, bottom-right,
// showing the texture region uvPixels (pixels, y down) of a texture of textureSize.
void AppendQuad(Mesh& mesh, const Vec2 corners[4], const Rect& uvPixels, Vec2 textureSize);

// The same quad cut in nine: the corners keep their size (border in texture
// pixels left, bottom, right, top, times borderScale world units per pixel),
// the edges stretch one way and the centre both. When the quad is smaller
// than two borders, the borders shrink in proportion.
void AppendSlicedQuad(Mesh& mesh, const Vec2 corners[4], const Rect& uvPixels, Vec2 textureSize,
                      const float border[4], Vec2 borderScale);

// A polyline of the given width as quads along its segments, joined with
// mitres (limited to twice the half width at sharp turns). Repeated points
// are skipped; fewer than two distinct points draw nothing.
void AppendPolyline(Mesh& mesh, std::span<const Vec2> points, float width);

}  // namespace engine
