#pragma once
// The one drawing contract of the engine. Three back-ends implement it: a
// null one (headless: draws nothing, answers "not available"), an SDL2 window
// and an SDL2 offscreen surface that can be written as PNG.
//
// Coordinates given to the renderer are world units of the interface root
// (reference units, y up, origin at the centre of the screen); the back-end
// maps them to pixels with the view it was given.

#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/BlendMode.h"
#include "engine/assets/Texture.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A textured (or plain, without texture) quad with corners in world units:
// bottom-left, top-left, top-right, bottom-right.
struct SpriteQuad {
  Vec2 corners[4];
  const Texture* texture = nullptr;
  Rect uv;  // region of the texture in pixels, y down; empty: the whole texture
  Color tint;
  // Nine-slice border in texture pixels (left, bottom, right, top), as in
  // Sprite::border; all zero stretches the whole region over the quad.
  float border[4] = {0, 0, 0, 0};
  // World units per border pixel along the quad's width and height (the
  // drawing object's world scale), so sliced corners keep their size.
  Vec2 borderScale{1, 1};
  BlendMode blend = BlendMode::Alpha;
};

struct TextDraw {
  std::string text;  // UTF-8
  std::string font;  // a font name from the font library; empty for the default
  int fontSize = 32;  // reference units
  Color color;
  TextAlign align = TextAlign::MiddleCenter;
  Rect box;  // world-space box, axis-aligned
  float rotationDegrees = 0;
  bool wrap = false;
  bool bold = false;
  // Best fit: drawn at the largest size from minFontSize to maxFontSize
  // (reference units) at which the text fits its box with no word split
  // across lines; at minFontSize when none does. fontSize is then unused.
  bool bestFit = false;
  int minFontSize = 0;
  int maxFontSize = 0;
  // BCP 47 tag of the text's language ("ru", "th", "ja"): whose
  // line-breaking conventions apply. Empty: no language's in particular.
  std::string locale;
};

// How world units map to the pixels of the target.
struct View {
  int pixelWidth = 540;
  int pixelHeight = 960;
  float unitsPerPixel = 2.f;  // 1080-unit-wide reference on a 540-pixel screen
  // World point (0, 0) maps to the centre of the target.
  Vec2 ToPixels(Vec2 world) const {
    return {pixelWidth * 0.5f + world.x / unitsPerPixel, pixelHeight * 0.5f - world.y / unitsPerPixel};
  }
  Vec2 ToWorld(Vec2 pixel) const {
    return {(pixel.x - pixelWidth * 0.5f) * unitsPerPixel, (pixelHeight * 0.5f - pixel.y) * unitsPerPixel};
  }
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // False for the null back-end; screenshots and presentation need a real one.
  virtual bool IsAvailable() const = 0;
  virtual const View& view() const = 0;
  virtual void SetView(const View& view) = 0;

  virtual void BeginFrame(Color clear) = 0;
  virtual void DrawSprite(const SpriteQuad& quad) = 0;
  virtual void DrawText(const TextDraw& text) = 0;
  virtual void DrawPolyline(std::span<const Vec2> points, float width, Color color) = 0;
  virtual void FillQuad(const Vec2 corners[4], Color color) = 0;
  // Clipping by world rects; nested clips intersect.
  virtual void PushClip(const Rect& worldRect) = 0;
  virtual void PopClip() = 0;
  virtual void EndFrame() = 0;

  // Writes the last finished frame; false (and logged) when not available.
  virtual bool SavePng(const std::filesystem::path& file) = 0;

  // Presents the next `frames` frames shifted by `pixels`, the direction
  // flipping every frame: a short shake of the screen, for platform services
  // that have no other way to be felt on a desktop. Only a back-end that
  // presents to a screen shows it; frames and screenshots are unchanged.
  virtual void Nudge(Vec2 /*pixels*/, int /*frames*/) {}
};

}  // namespace engine
