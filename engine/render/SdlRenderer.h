#pragma once
// What the two SDL2 back-ends share: drawing on an SDL_Renderer. A quad whose
// edges run along the pixel axes (a sprite, a text, a plain fill, mirrored or
// not) is copied as a rectangle (SDL_RenderCopyF / SDL_RenderCopyExF /
// SDL_RenderFillRectF); turned, sheared and nine-sliced quads and polylines
// go through SDL_RenderGeometry as triangles. On SDL's software rasteriser
// (the offscreen back-end, a window without GPU) textured triangles are
// first split small enough for its 32-bit texel arithmetic
// (SplitForTexelArea). Clips go through SDL_RenderSetClipRect (nested clips
// intersect), texts through the font library. The back-ends differ only in
// where the pixels go: a window (SdlWindowRenderer) or a surface in memory
// (SdlOffscreenRenderer).
//
// A text block is placed in its box by the alignment; a rotated text turns
// about the box centre, an unrotated one lands on whole pixels.
//
// Blending is ordinary alpha blending, or additive for a sprite that asks for
// it (SpriteQuad::blend); a colour's alpha multiplies the texture's. World coordinates map to pixels by the view (the target's pixel
// size is fixed when the back-end is made).

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/RenderGeometry.h"
#include "engine/render/SdlCoverFills.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlScaledCopies.h"
#include "engine/render/SdlTextureCache.h"

namespace engine {

class SdlRenderer : public Renderer {
 public:
  ~SdlRenderer() override;

  bool IsAvailable() const override { return renderer_ != nullptr; }
  const View& view() const override { return view_; }
  // Takes the mapping of the given view; the pixel size stays the target's.
  void SetView(const View& view) override;

  void BeginFrame(Color clear) override;
  void DrawSprite(const SpriteQuad& quad) override;
  void DrawText(const TextDraw& text) override;
  void DrawPolyline(std::span<const Vec2> points, float width, Color color) override;
  void FillQuad(const Vec2 corners[4], Color color) override;
  void PushClip(const Rect& worldRect) override;
  void PopClip() override;
  void EndFrame() override;

  FontLibrary& fonts() { return *fonts_; }
  SDL_Renderer* sdl() const { return renderer_; }
  const SdlTextureCache* textures() const { return textures_.get(); }
  // The pictures the software raster keeps scaled (null on a hardware renderer).
  const SdlScaledCopies* scaledCopies() const { return scaledCopies_.get(); }
  // The one-colour pictures translucent fills are drawn from on the software
  // raster (null on a hardware renderer).
  const SdlCoverFills* coverFills() const { return coverFills_.get(); }
  // Frames finished since the back-end was made.
  std::uint64_t finishedFrames() const { return finishedFrames_; }

 protected:
  // fonts may be null: the renderer then has a font library of its own.
  SdlRenderer(int pixelWidth, int pixelHeight, FontLibrary* fonts);

  // Takes ownership of the SDL renderer the back-end made.
  void Attach(SDL_Renderer* renderer);
  // Frees the textures and the SDL renderer; a back-end calls it before it
  // frees the window or surface the renderer draws on.
  void Detach();

  // Where this frame's drawing goes (called by BeginFrame before clearing).
  virtual void PrepareFrame() {}
  // The frame's drawing is done and flushed: present it or keep it.
  virtual void FinishFrame() = 0;

 private:
  // A quad (corners in world units) showing the region uv (pixels) of a
  // texture of textureSize pixels, or a plain fill without a texture.
  // `source`: the engine texture behind `texture` when it is a sprite's (a
  // picture the software raster may keep scaled); null for text.
  void DrawQuad(SDL_Texture* texture, const Vec2 corners[4], const Rect& uv, Vec2 textureSize, Color tint,
                const Texture* source = nullptr, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
  // mesh_ (world units) as triangles.
  void DrawMesh(SDL_Texture* texture, Vec2 textureSize, Color tint, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
  void ApplyClip();
  bool ClippedAway() const { return !clips_.empty() && clips_.back().w <= 0; }

  View view_;
  int targetWidth_;
  int targetHeight_;
  SDL_Renderer* renderer_ = nullptr;
  bool softwareRaster_ = false;  // SDL draws triangles with its software rasteriser
  std::unique_ptr<SdlTextureCache> textures_;
  std::unique_ptr<SdlScaledCopies> scaledCopies_;  // software raster only
  std::unique_ptr<SdlCoverFills> coverFills_;      // software raster only
  bool opaqueFrame_ = false;                       // this frame was cleared opaque
  std::unique_ptr<FontLibrary> ownFonts_;
  FontLibrary* fonts_;
  std::vector<SDL_Rect> clips_;  // in target pixels; the last is in force
  Mesh mesh_;
  std::vector<SDL_Vertex> vertices_;
  bool inFrame_ = false;
  bool warnedPop_ = false;
  std::uint64_t finishedFrames_ = 0;
};

}  // namespace engine
