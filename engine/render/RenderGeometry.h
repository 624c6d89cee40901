#pragma once
// Triangles of what the renderer draws, built in world units before the
// back-end maps them to pixels: textured quads, nine-sliced quads and wide
// polylines. Kept apart from SDL so the shapes can be checked on their own.

#include <optional>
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

// A quad in target pixels (y down, corners in the quad order above) whose
// edges run along the pixel axes, as a rectangle for SDL's copy: the
// rectangle the region is stretched over before it turns, the quarter turn
// about the rectangle's centre and the mirroring. Its edges on screen are
// whole pixels: a pixel belongs to it when its centre is inside the quad, as
// with the triangles.
struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;  // before turning; may be empty
  int degrees = 0;                             // clockwise turn on screen: 0, 90 or 270
  bool mirrorX = false;                        // the region's left edge lands on the right (before turning)
  bool mirrorY = false;                        // the region's top edge lands at the bottom (before turning)
};
// Nothing when the quad is turned other than by quarters, sheared or not finite.
std::optional<PixelRect> AxisAlignedPixelRect(const Vec2 pixelCorners[4]);

// SDL's software rasteriser (SDL 2.26, Debian 12) multiplies each vertex's
// texel coordinate by the triangle's area in its own fixed-point units (four
// per square pixel of the doubled area) in 32-bit arithmetic. For a
// full-screen triangle of 540 x 960 pixels the area is 2,073,600, so a texel
// row or column from 1036 on wraps past 2^31: the rasteriser then reads
// pixels far outside the texture (a crash, or a quad silently not drawn).
//
// Splits the triangles of a mesh whose positions are target pixels so that
// texel x area stays below half of 2^31 for every triangle (the margin covers
// rounding of texels and areas). All triangles of the mesh are split to the
// same depth, so neighbours keep sharing their edges exactly: no cracks and
// no pixel blended twice where they meet. Pieces wholly outside `target`
// are dropped, and so are triangles whose corners are not finite.
void SplitForTexelArea(Mesh& pixelMesh, Vec2 textureSize, const Rect& target);

// texel x area of one triangle in the rasteriser's units (positions in pixels).
double TexelAreaProduct(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, Vec2 textureSize);
inline constexpr double kTexelAreaLimit = 1073741824.0;  // 2^30, half of where the product wraps

}  // namespace engine
