/*
 * Carries each draw from world units to SDL calls. A back-end hands its SDL renderer to Attach;
 * before that, and after Detach, frames and draws return at once. DrawSprite, FillQuad and
 * DrawText bring four corners to DrawQuad, which copies or fills a rectangle where it can and
 * otherwise sends triangles in mesh_ to DrawMesh; sliced sprites and polylines go to DrawMesh
 * directly. The draws share one clip stack and give up while its top is empty. EndFrame flushes,
 * lets the back-end take the pixels, then ages the caches.
 */
#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/log/PlatformLog.h"
#include "engine/render/Canvas.h"

namespace engine {
namespace {

// Rounds to the nearest step: 0.5 gives 127.5 and so 128, where a plain cast would cut it to 127.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

SDL_BlendMode ToSdl(BlendMode mode) { return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// Draws with `mode` on the texture (or, for a plain fill, the renderer's
// drawing colour) and puts ordinary blending back afterwards, so every other
// draw keeps it. SDL records the mode with each queued draw.
class BlendScope {
 public:
  BlendScope(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode mode)
      : renderer_(renderer), texture_(texture), mode_(mode) {
    if (mode_ != SDL_BLENDMODE_BLEND) Apply(mode_);
  }
  ~BlendScope() {
    if (mode_ != SDL_BLENDMODE_BLEND) Apply(SDL_BLENDMODE_BLEND);
  }
  BlendScope(const BlendScope&) = delete;
  BlendScope& operator=(const BlendScope&) = delete;

 private:
  void Apply(SDL_BlendMode mode) {
    if (texture_)
      SDL_SetTextureBlendMode(texture_, mode);
    else
      SDL_SetRenderDrawBlendMode(renderer_, mode);
  }
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  SDL_BlendMode mode_;
};

}  // namespace

SdlRenderer::SdlRenderer(int pixelWidth, int pixelHeight, FontLibrary* fonts)
    : view_(Canvas::ViewFor(pixelWidth, pixelHeight)),
      targetWidth_(pixelWidth),
      targetHeight_(pixelHeight),
      fonts_(fonts) {
  if (!fonts_) {
    // ownFonts_ only holds the library's lifetime; drawing goes through fonts_ whether the library
    // is its own or the caller's, and a caller's must outlive the renderer.
    ownFonts_ = std::make_unique<FontLibrary>();
    fonts_ = ownFonts_.get();
  }
}

// A back-end that has already called Detach leaves only null pointers here, so the second call
// does nothing.
SdlRenderer::~SdlRenderer() { Detach(); }

void SdlRenderer::Attach(SDL_Renderer* renderer) {
  renderer_ = renderer;
  SDL_RendererInfo info{};
  // A renderer that cannot be queried counts as software, so its textured triangles are still
  // split.
  softwareRaster_ = SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  textures_ = std::make_unique<SdlTextureCache>(renderer_);
  if (softwareRaster_) {
    scaledCopies_ = std::make_unique<SdlScaledCopies>(renderer_);
    coverFills_ = std::make_unique<SdlCoverFills>(renderer_, targetWidth_, targetHeight_);
  }
}

void SdlRenderer::Detach() {
  // SDL_DestroyRenderer also destroys the renderer's textures, so the caches must free theirs
  // first; the other way round they would destroy them twice.
  coverFills_.reset();
  scaledCopies_.reset();
  textures_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

void SdlRenderer::SetView(const View& view) {
  if (view.pixelWidth != targetWidth_ || view.pixelHeight != targetHeight_)
    PlatformLog::Write(LogSeverity::Warning,
                       "Renderer view asks for " + std::to_string(view.pixelWidth) + "x" +
                           std::to_string(view.pixelHeight) + " pixels; the target stays " +
                           std::to_string(targetWidth_) + "x" + std::to_string(targetHeight_));
  // The whole view is taken first and its pixel size then put back, since the clips, the cover
  // pictures and the triangle splitting all count on the target's real size.
  view_ = view;
  view_.pixelWidth = targetWidth_;
  view_.pixelHeight = targetHeight_;
}

void SdlRenderer::BeginFrame(Color clear) {
  if (!renderer_) return;
  PrepareFrame();
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Color c = ToSdl(clear);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
  // Tested after rounding to a byte, so an alpha of 0.999 (254.7, rounded to 255) still counts as
  // opaque.
  opaqueFrame_ = c.a == 255;
  inFrame_ = true;
}

void SdlRenderer::EndFrame() {
  if (!renderer_) return;
  clips_.clear();  // an unbalanced clip does not leak into the next frame
  SDL_RenderSetClipRect(renderer_, nullptr);
  // SDL queues draws. Without the flush, a back-end that reads the target's memory in FinishFrame
  // could copy a frame whose last draws have not landed yet.
  SDL_RenderFlush(renderer_);
  FinishFrame();
  textures_->EndFrame();
  if (scaledCopies_) scaledCopies_->EndFrame();
  if (coverFills_) coverFills_->EndFrame();
  ++finishedFrames_;
  inFrame_ = false;
}

void SdlRenderer::DrawMesh(SDL_Texture* texture, Vec2 textureSize, Color tint, SDL_BlendMode blend) {
  if (mesh_.indices.empty()) return;
  // The positions are turned into pixels in place, so mesh_ is used up by this call: a caller
  // clears and refills it before every DrawMesh.
  for (MeshVertex& v : mesh_.vertices) v.position = view_.ToPixels(v.position);
  if (texture && softwareRaster_)
    SplitForTexelArea(mesh_, textureSize,
                      {0, 0, static_cast<float>(targetWidth_), static_cast<float>(targetHeight_)});
  // Splitting is given the target's bounds and may leave no triangles, hence the second check.
  if (mesh_.indices.empty()) return;
  const SDL_Color color = ToSdl(tint);
  vertices_.resize(mesh_.vertices.size());
  for (size_t i = 0; i < mesh_.vertices.size(); ++i) {
    vertices_[i].position = {mesh_.vertices[i].position.x, mesh_.vertices[i].position.y};
    vertices_[i].color = color;
    vertices_[i].tex_coord = {mesh_.vertices[i].uv.x, mesh_.vertices[i].uv.y};
  }
  if (texture) {
    // The tint is in the vertex colours; the texture itself stays unmodulated.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  const BlendScope scope(renderer_, texture, blend);
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     mesh_.indices.data(), static_cast<int>(mesh_.indices.size()));
}

void SdlRenderer::DrawQuad(SDL_Texture* texture, const Vec2 corners[4], const Rect& uv, Vec2 textureSize,
                           Color tint, const Texture* source, SDL_BlendMode blend) {
  // There are three ways out of here: a plain rectangle is filled, a textured one is copied, and
  // the rest becomes a two-dimensional mesh for DrawMesh.
  Vec2 pixels[4];
  for (int i = 0; i < 4; ++i) pixels[i] = view_.ToPixels(corners[i]);
  const std::optional<PixelRect> rect = AxisAlignedPixelRect(pixels);
  const auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
  // SDL's copies take their source region in whole texels. A region such as x = 10.5 would shift
  // if rounded, so it goes through the mesh, whose texture coordinates are floats; the tolerance
  // only absorbs float noise.
  const bool wholeRegion = whole(uv.x) && whole(uv.y) && whole(uv.width) && whole(uv.height);
  if (rect && (!texture || wholeRegion)) {
    if (rect->width <= 0 || rect->height <= 0) return;  // covers no pixel centre
    const SDL_FRect target{rect->x, rect->y, rect->width, rect->height};
    const SDL_Color color = ToSdl(tint);
    // A non-zero angle swaps the sides about the same centre. A rectangle at (10, 20) of 100 x 40
    // becomes one at (10 + 30, 20 - 30) = (40, -10) of 40 x 100, and both are centred on (60, 40).
    if (!texture) {
      // A plain fill looks the same turned: only its box on screen matters.
      const SDL_FRect box = rect->degrees == 0 ? target
                                               : SDL_FRect{rect->x + (rect->width - rect->height) * 0.5f,
                                                           rect->y + (rect->height - rect->width) * 0.5f,
                                                           rect->height, rect->width};
      // On an opaque frame a translucent fill blends the same from a kept
      // one-colour picture, several times faster on the software raster.
      const auto onPixels = [](float v) { return v == std::floor(v); };
      // Draw cuts coordinates to integers, so a box with fractional edges must not reach it.
      // Additive fills stay out because the kept pictures blend normally. When Draw returns false
      // nothing has been drawn, and the plain fill below takes over.
      if (coverFills_ && opaqueFrame_ && blend == SDL_BLENDMODE_BLEND && onPixels(box.x) && onPixels(box.y) &&
          onPixels(box.w) && onPixels(box.h) && coverFills_->Draw(box, color))
        return;
      SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
      const BlendScope scope(renderer_, nullptr, blend);
      SDL_RenderFillRectF(renderer_, &box);
      return;
    }
    const SDL_Rect region{static_cast<int>(std::lround(uv.x)), static_cast<int>(std::lround(uv.y)),
                          static_cast<int>(std::lround(uv.width)), static_cast<int>(std::lround(uv.height))};
    const int flip = (rect->mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (rect->mirrorY ? SDL_FLIP_VERTICAL : 0);
    // The software raster lands a copy on whole pixels, its size cut down to
    // whole pixels: a picture kept at that size is drawn without scaling.
    const int width = static_cast<int>(target.w), height = static_cast<int>(target.h);
    const bool scaled = width != region.w || height != region.h;
    // A copy holds the region upright and unmirrored, so flipped or turned quads use the texture
    // itself. Text passes no source and so never asks for a copy.
    SDL_Texture* copy = scaledCopies_ && source && scaled && flip == 0 && rect->degrees == 0
                            ? scaledCopies_->Get(*source, texture, region, width, height)
                            : nullptr;
    SDL_Texture* drawn = copy ? copy : texture;
    // A texture keeps its modulation between draws, so tint and alpha are set for each one;
    // otherwise the previous sprite's tint would carry over.
    SDL_SetTextureColorMod(drawn, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(drawn, color.a);
    const BlendScope scope(renderer_, drawn, blend);
    // A copy contains nothing but the region, so it is drawn whole. The other branch can name
    // `texture` directly, as no copy is asked for when there is a flip or a turn.
    if (flip == 0 && rect->degrees == 0)
      SDL_RenderCopyF(renderer_, drawn, copy ? nullptr : &region, &target);
    else
      SDL_RenderCopyExF(renderer_, texture, &region, &target, rect->degrees, nullptr,
                        static_cast<SDL_RendererFlip>(flip));
    return;
  }
  // Reached by quads that are no pixel-aligned rectangle and by textured ones whose region is not
  // whole.
  mesh_.Clear();
  AppendQuad(mesh_, corners, uv, textureSize);
  DrawMesh(texture, textureSize, tint, blend);
}

void SdlRenderer::DrawSprite(const SpriteQuad& quad) {
  if (!renderer_ || ClippedAway() || quad.tint.a <= 0) return;
  const SDL_BlendMode blend = ToSdl(quad.blend);
  if (!quad.texture) {
    DrawQuad(nullptr, quad.corners, {}, {0, 0}, quad.tint, nullptr, blend);
    return;
  }
  SDL_Texture* texture = textures_->Get(*quad.texture);
  if (!texture) return;
  const Vec2 size{static_cast<float>(quad.texture->width), static_cast<float>(quad.texture->height)};
  // A region with neither width nor height stands for the whole texture, so a default uv shows the
  // full picture.
  const Rect uv = quad.uv.width <= 0 && quad.uv.height <= 0 ? Rect{0, 0, size.x, size.y} : quad.uv;
  // One positive border is enough to slice the quad; sliced quads are always drawn as triangles.
  const bool sliced = quad.border[0] > 0 || quad.border[1] > 0 || quad.border[2] > 0 || quad.border[3] > 0;
  if (!sliced) {
    DrawQuad(texture, quad.corners, uv, size, quad.tint, quad.texture, blend);
    return;
  }
  mesh_.Clear();
  AppendSlicedQuad(mesh_, quad.corners, uv, size, quad.border, quad.borderScale);
  DrawMesh(texture, size, quad.tint, blend);
}

void SdlRenderer::FillQuad(const Vec2 corners[4], Color color) {
  if (!renderer_ || ClippedAway() || color.a <= 0) return;
  DrawQuad(nullptr, corners, {}, {0, 0}, color);
}

void SdlRenderer::DrawPolyline(std::span<const Vec2> points, float width, Color color) {
  if (!renderer_ || ClippedAway() || color.a <= 0) return;
  mesh_.Clear();
  AppendPolyline(mesh_, points, width);
  DrawMesh(nullptr, {0, 0}, color);
}

void SdlRenderer::DrawText(const TextDraw& text) {
  if (!renderer_ || ClippedAway() || text.text.empty() || text.color.a <= 0) return;
  const float upp = view_.unitsPerPixel;
  // Text under half a pixel high is skipped: size 12 at 30 units per pixel is 0.4 and rounds to 0,
  // while size 15 is 0.5 and rounds to 1.
  if (std::lround(text.fontSize / upp) < 1) return;
  const TextImage image = fonts_->RenderForTarget(text, upp);
  if (!image.texture) return;

  // The laid-out block sits in the box by the alignment (y up: "upper" is the box's top).
  const Rect& box = text.box;
  // The image is measured in pixels, so multiplying by units per pixel gives the world size at
  // which it lands one texel to a pixel.
  const Vec2 size{image.width * upp, image.height * upp};
  // Centred is the default, and the two switches change one axis each. In a box at x = 100 of
  // width 200, a block 80 wide starts at 160 when centred, 100 when left and 220 when right.
  float x = box.x + (box.width - size.x) * 0.5f;
  float y = box.y + (box.height - size.y) * 0.5f;
  switch (text.align) {
    case TextAlign::UpperLeft:
    case TextAlign::MiddleLeft:
    case TextAlign::LowerLeft: x = box.x; break;
    case TextAlign::UpperRight:
    case TextAlign::MiddleRight:
    case TextAlign::LowerRight: x = box.x + box.width - size.x; break;
    default: break;
  }
  switch (text.align) {
    case TextAlign::UpperLeft:
    case TextAlign::UpperCenter:
    case TextAlign::UpperRight: y = box.y + box.height - size.y; break;
    case TextAlign::LowerLeft:
    case TextAlign::LowerCenter:
    case TextAlign::LowerRight: y = box.y; break;
    default: break;
  }
  Vec2 corners[4];
  if (text.rotationDegrees == 0) {
    // Whole pixels keep unrotated glyphs sharp.
    const Vec2 topLeft = view_.ToPixels({x, y + size.y});
    // The top-left corner is rounded in pixels and brought back to world units, because DrawQuad
    // expects world corners: pixel (10.4, 7.6) becomes (10, 8).
    const Vec2 snapped = view_.ToWorld({std::round(topLeft.x), std::round(topLeft.y)});
    x = snapped.x;
    // World y points up, so the block's lower edge lies its height below the snapped top.
    y = snapped.y - size.y;
    // The corners run lower left, upper left, upper right, lower right, the same order as in the
    // rotated case.
    corners[0] = {x, y};
    corners[1] = {x, y + size.y};
    corners[2] = {x + size.x, y + size.y};
    corners[3] = {x + size.x, y};
  } else {
    // Rotated about the box centre.
    const Vec2 centre = box.Center();
    const Affine2 turn = Affine2::Compose(centre, text.rotationDegrees, {1, 1});
    const Vec2 local[4] = {{x, y}, {x, y + size.y}, {x + size.x, y + size.y}, {x + size.x, y}};
    for (int i = 0; i < 4; ++i) corners[i] = turn.Apply(local[i] - centre);
  }
  SDL_Texture* texture = textures_->Get(image.texture);
  if (!texture) return;
  const Vec2 imageSize{static_cast<float>(image.width), static_cast<float>(image.height)};
  DrawQuad(texture, corners, {0, 0, imageSize.x, imageSize.y}, imageSize, text.color);
}

void SdlRenderer::PushClip(const Rect& world) {
  if (!renderer_) return;
  // World y points up and pixel y down, so the pixel rectangle's top-left comes from the world
  // rectangle's upper edge.
  const Vec2 topLeft = view_.ToPixels({world.x, world.y + world.height});
  const Vec2 bottomRight = view_.ToPixels({world.x + world.width, world.y});
  const int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
  const int x1 = static_cast<int>(std::lround(bottomRight.x)), y1 = static_cast<int>(std::lround(bottomRight.y));
  SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  // The stack stores clips already intersected, so the top alone is enough. A clip {80, 50, 60,
  // 20} inside {0, 0, 100, 100} is stored as {80, 50, 20, 20}.
  const SDL_Rect outer = clips_.empty() ? SDL_Rect{0, 0, targetWidth_, targetHeight_} : clips_.back();
  SDL_Rect inside{0, 0, 0, 0};
  // No overlap is stored as all zeros, which lets ClippedAway test the width alone even when only
  // the height was empty. It is still pushed, so that the matching PopClip removes this entry and
  // not the outer one.
  if (!SDL_IntersectRect(&outer, &rect, &inside)) inside = {0, 0, 0, 0};
  clips_.push_back(inside);
  ApplyClip();
}

void SdlRenderer::PopClip() {
  if (!renderer_) return;
  if (clips_.empty()) {
    // Warned once in the renderer's lifetime, so a mismatch repeated every frame does not flood
    // the log.
    if (!warnedPop_) {
      warnedPop_ = true;
      PlatformLog::Write(LogSeverity::Warning, "PopClip without a matching PushClip; ignored");
    }
    return;
  }
  clips_.pop_back();
  ApplyClip();
}

void SdlRenderer::ApplyClip() {
  // An empty clip rect would switch SDL's clipping off, so nothing is drawn
  // while one is in force (see ClippedAway) and SDL keeps the last real one.
  if (clips_.empty())
    SDL_RenderSetClipRect(renderer_, nullptr);
  else if (!ClippedAway())
    SDL_RenderSetClipRect(renderer_, &clips_.back());
}

}  // namespace engine
