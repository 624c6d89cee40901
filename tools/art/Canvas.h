#pragma once
// The painter's pixel buffer: premultiplied RGBA in floats, rows top to
// bottom, y down. Every picture of the game is painted on one of these and
// only turned into 8-bit pixels when its atlas is written, so layers blend
// without banding and the result does not depend on the order of rounding.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tool::art {

// A straight (not premultiplied) colour, channels 0..1.
struct Colour {
  float r = 0, g = 0, b = 0, a = 1;
  Colour WithAlpha(float alpha) const { return {r, g, b, a * alpha}; }
  static Colour Lerp(const Colour& x, const Colour& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height) : width_(width), height_(height), px_(static_cast<std::size_t>(width) * height * 4, 0.f) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }

  float* At(int x, int y) { return &px_[(static_cast<std::size_t>(y) * width_ + x) * 4]; }
  const float* At(int x, int y) const { return &px_[(static_cast<std::size_t>(y) * width_ + x) * 4]; }
  float Alpha(int x, int y) const { return At(x, y)[3]; }

  // Lays a straight colour over one pixel with the given coverage (0..1).
  void Blend(int x, int y, const Colour& c, float coverage);
  // Lays `src` over this canvas with its top-left corner at (dx, dy).
  void Composite(const Canvas& src, int dx, int dy, float opacity = 1.f);
  // Lays `src` under what is already here (destination-over).
  void CompositeUnder(const Canvas& src, int dx, int dy, float opacity = 1.f);
  // Multiplies every pixel by the alpha of `mask` (same size): clipping.
  void MaskBy(const Canvas& mask);
  void Scale(float factor);

  // A copy resized to w x h: area-averaged where it shrinks, bilinear where it grows.
  Canvas Resized(int w, int h) const;
  // The sub-rectangle (x, y, w, h), clamped to the canvas.
  Canvas Cropped(int x, int y, int w, int h) const;
  // The smallest rectangle holding every pixel with alpha above `threshold`,
  // or false when the canvas is blank.
  bool OpaqueBounds(int& x, int& y, int& w, int& h, float threshold = 1.f / 255) const;
  // Bilinear sample in pixel coordinates (pixel centres at +0.5); outside is clear.
  void Sample(float x, float y, float out[4]) const;
  // A copy moved through the affine map about (px, py): scaled by (sx, sy),
  // then turned by `degrees` clockwise on screen.
  Canvas Transformed(float px, float py, float sx, float sy, float degrees) const;

  // Alpha-only operations used for shadows, glows and outlines. Each answers a
  // canvas whose alpha is the new coverage and whose colour is `tint`.
  Canvas Blurred(float radius, const Colour& tint) const;
  Canvas Dilated(float radius, const Colour& tint) const;
  // A copy blurred in every channel (soft edges for glows painted as shapes).
  Canvas Softened(float radius) const;

  // 8-bit straight RGBA, rows top to bottom.
  std::vector<std::uint8_t> ToRgba8() const;
  // The canvas from 8-bit straight RGBA.
  static Canvas FromRgba8(const std::uint8_t* rgba, int width, int height, int pitch);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<float> px_;
};

}  // namespace tool::art
