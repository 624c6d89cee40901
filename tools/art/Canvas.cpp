/*
 * Paints, combines, resamples and blurs images held as four floats per pixel, row by row, and
 * converts them from and to 8-bit RGBA. Inside a canvas the colours are premultiplied by alpha, so
 * layers can be added, averaged and faded channel by channel without colour leaking from
 * transparent pixels. Colours passed in as a Colour and the 8-bit data are not premultiplied;
 * Blend, FromRgba8 and ToRgba8 convert between the two forms. Blending, masking and fading change
 * the canvas in place, while resizing, turning, blurring and growing return a new one.
 */
#include "tools/art/Canvas.h"

#include <algorithm>
#include <cmath>

namespace tool::art {
namespace {

float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// One pass of a box blur over a line of alpha values, radius r (window 2r+1).
void BoxLine(const std::vector<float>& in, std::vector<float>& out, int n, int stride, int offset, int r,
             std::vector<float>& scratch) {
  // The same routine serves rows (stride 1) and columns (stride = width): the line is first copied
  // into contiguous memory, which the caller passes in so it is reused between lines.
  scratch.assign(n, 0.f);
  for (int i = 0; i < n; ++i) scratch[i] = in[offset + static_cast<size_t>(i) * stride];
  const float norm = 1.f / (2 * r + 1);
  // A running sum makes the cost independent of r: each step adds the sample entering the window
  // and drops the one leaving it. Samples past either end count as zero while the divisor stays
  // the same, so the blur fades towards the canvas border.
  float sum = 0.f;
  for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? scratch[i] : 0.f;
  for (int i = 0; i < n; ++i) {
    out[offset + static_cast<size_t>(i) * stride] = sum * norm;
    const int add = i + r + 1;
    const int drop = i - r;
    sum += (add < n ? scratch[add] : 0.f) - (drop >= 0 ? scratch[drop] : 0.f);
  }
}

// Weights of a 1D resampling from n source samples to m: area averaging when
// shrinking, linear interpolation when growing.
struct Tap {
  int index;
  float weight;
};
std::vector<std::vector<Tap>> ResampleTaps(int n, int m) {
  std::vector<std::vector<Tap>> taps(m);
  const double scale = static_cast<double>(n) / m;
  for (int j = 0; j < m; ++j) {
    auto& t = taps[j];
    if (scale > 1.0) {
      // Target j covers the source span a to b, and each source sample weighs as much as it
      // overlaps. From 3 to 2 the scale is 1.5: target 0 takes 2/3 of sample 0 and 1/3 of sample
      // 1, so the weights add up to one.
      const double a = j * scale, b = (j + 1) * scale;
      for (int i = static_cast<int>(std::floor(a)); i < static_cast<int>(std::ceil(b)); ++i) {
        const double lo = std::max(a, static_cast<double>(i)), hi = std::min(b, static_cast<double>(i + 1));
        if (hi > lo && i >= 0 && i < n) t.push_back({i, static_cast<float>((hi - lo) / scale)});
      }
    } else {
      // Aligns pixel centres. From 2 to 4, target 1 lands at 0.25 and takes 0.75 of sample 0 and
      // 0.25 of sample 1; target 0 lands at -0.25, where clamping sends both weights to sample 0
      // so the edge does not fade.
      const double c = (j + 0.5) * scale - 0.5;
      const int i0 = static_cast<int>(std::floor(c));
      const float f = static_cast<float>(c - i0);
      const int a = std::clamp(i0, 0, n - 1), b = std::clamp(i0 + 1, 0, n - 1);
      t.push_back({a, 1.f - f});
      t.push_back({b, f});
    }
  }
  return taps;
}

}  // namespace

// Draws c over the pixel. The colour is multiplied by its alpha here, so opaque red at coverage
// 0.5 on a clear pixel stores 0.5, 0, 0, 0.5. Positions off the canvas are ignored, so shapes may
// overhang it.
void Canvas::Blend(int x, int y, const Colour& c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float a = Clamp01(c.a * coverage);
  if (a <= 0.f) return;
  float* p = At(x, y);
  const float keep = 1.f - a;
  p[0] = c.r * a + p[0] * keep;
  p[1] = c.g * a + p[1] * keep;
  p[2] = c.b * a + p[2] * keep;
  p[3] = a + p[3] * keep;
}

// The source is already premultiplied, so its colours are multiplied by the opacity alone, not by
// its alpha again. Parts that fall outside this canvas are cut off.
void Canvas::Composite(const Canvas& src, int dx, int dy, float opacity) {
  for (int y = 0; y < src.height_; ++y) {
    const int ty = y + dy;
    if (ty < 0 || ty >= height_) continue;
    for (int x = 0; x < src.width_; ++x) {
      const int tx = x + dx;
      if (tx < 0 || tx >= width_) continue;
      const float* s = src.At(x, y);
      const float sa = s[3] * opacity;
      if (sa <= 0.f) continue;
      float* d = At(tx, ty);
      const float keep = 1.f - sa;
      for (int k = 0; k < 3; ++k) d[k] = s[k] * opacity + d[k] * keep;
      d[3] = sa + d[3] * keep;
    }
  }
}

void Canvas::CompositeUnder(const Canvas& src, int dx, int dy, float opacity) {
  for (int y = 0; y < src.height_; ++y) {
    const int ty = y + dy;
    if (ty < 0 || ty >= height_) continue;
    for (int x = 0; x < src.width_; ++x) {
      const int tx = x + dx;
      if (tx < 0 || tx >= width_) continue;
      const float* s = src.At(x, y);
      if (s[3] <= 0.f) continue;
      float* d = At(tx, ty);
      // Only what the existing pixel leaves uncovered is filled: over alpha 0.75 the source adds a
      // quarter of itself. It must be read before the loop, which changes d[3].
      const float room = 1.f - d[3];
      for (int k = 0; k < 4; ++k) d[k] += s[k] * opacity * room;
    }
  }
}

// The mask's alpha multiplies all four channels, which keeps the pixels premultiplied. Pixels
// beyond a smaller mask are cleared.
void Canvas::MaskBy(const Canvas& mask) {
  const int w = std::min(width_, mask.width_), h = std::min(height_, mask.height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float m = (x < w && y < h) ? mask.Alpha(x, y) : 0.f;
      float* p = At(x, y);
      for (int k = 0; k < 4; ++k) p[k] *= m;
    }
}

// Changes the strength of the pixels, not their size: a factor of 0.5 halves the opacity. Nothing
// is clamped here.
void Canvas::Scale(float factor) {
  for (float& v : px_) v *= factor;
}

Canvas Canvas::Resized(int w, int h) const {
  // Handles empty sources and targets before ResampleTaps, which divides by the target size and
  // clamps to the last source index.
  if (w <= 0 || h <= 0 || empty()) return Canvas(std::max(w, 0), std::max(h, 0));
  if (w == width_ && h == height_) return *this;
  const auto tx = ResampleTaps(width_, w);
  const auto ty = ResampleTaps(height_, h);
  // Width first, then height: the middle canvas has the new width and the old height. Both passes
  // add into their target, so they rely on a new Canvas starting at zero.
  Canvas mid(w, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < w; ++x) {
      float* d = mid.At(x, y);
      for (const Tap& t : tx[x]) {
        const float* s = At(t.index, y);
        for (int k = 0; k < 4; ++k) d[k] += s[k] * t.weight;
      }
    }
  Canvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (const Tap& t : ty[y])
      for (int x = 0; x < w; ++x) {
        const float* s = mid.At(x, t.index);
        float* d = out.At(x, y);
        for (int k = 0; k < 4; ++k) d[k] += s[k] * t.weight;
      }
  return out;
}

Canvas Canvas::Cropped(int x, int y, int w, int h) const {
  // The corner is clamped before the size, because the size limit depends on it: on a canvas 100
  // wide, x = 90 and w = 20 give 10 columns. Callers must read the size from the result.
  x = std::clamp(x, 0, width_);
  y = std::clamp(y, 0, height_);
  w = std::clamp(w, 0, width_ - x);
  h = std::clamp(h, 0, height_ - y);
  Canvas out(w, h);
  for (int j = 0; j < h; ++j) std::copy_n(At(x, y + j), static_cast<size_t>(w) * 4, out.At(0, j));
  return out;
}

// Finds the smallest box holding all pixels whose alpha is strictly above the threshold. When
// there are none it returns false and leaves the four outputs as they were.
bool Canvas::OpaqueBounds(int& x, int& y, int& w, int& h, float threshold) const {
  int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
  for (int j = 0; j < height_; ++j)
    for (int i = 0; i < width_; ++i)
      if (Alpha(i, j) > threshold) {
        x0 = std::min(x0, i);
        y0 = std::min(y0, j);
        x1 = std::max(x1, i);
        y1 = std::max(y1, j);
      }
  if (x1 < 0) return false;
  x = x0;
  y = y0;
  w = x1 - x0 + 1;
  h = y1 - y0 + 1;
  return true;
}

// Bilinear lookup in which pixel i has its centre at i + 0.5: x = 1.5 reads column 1 alone, x = 2
// mixes columns 1 and 2 equally. Neighbours outside the canvas count as transparent, which softens
// the image's edge.
void Canvas::Sample(float x, float y, float out[4]) const {
  const float fx = x - 0.5f, fy = y - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float ax = fx - x0, ay = fy - y0;
  for (int k = 0; k < 4; ++k) out[k] = 0.f;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      const int sx = x0 + i, sy = y0 + j;
      if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
      const float wgt = (i ? ax : 1.f - ax) * (j ? ay : 1.f - ay);
      const float* s = At(sx, sy);
      for (int k = 0; k < 4; ++k) out[k] += s[k] * wgt;
    }
}

// Scales about (px, py), then turns the x axis towards the y axis for positive degrees. The result
// keeps this canvas's size, so whatever moves outside is lost. A negative scale mirrors; a scale
// of zero cannot be inverted and gives a blank canvas.
Canvas Canvas::Transformed(float px, float py, float sx, float sy, float degrees) const {
  Canvas out(width_, height_);
  if (sx == 0.f || sy == 0.f) return out;
  const float rad = degrees * 3.14159265358979f / 180.f;
  const float c = std::cos(rad), s = std::sin(rad);
  // When shrinking a lot, average first so the bilinear sampling does not alias.
  const float shrink = std::min(std::fabs(sx), std::fabs(sy));
  const Canvas* source = this;
  Canvas reduced;
  float pre = 1.f;
  if (shrink < 0.5f) {
    pre = std::max(shrink, 1.f / std::max(width_, height_));
    reduced = Resized(std::max(1, static_cast<int>(std::lround(width_ * pre))),
                      std::max(1, static_cast<int>(std::lround(height_ * pre))));
    // Recomputed from the rounded width so that the sampling positions match the reduced image:
    // width 101 at 0.25 becomes 25, a factor of about 0.2475.
    pre = static_cast<float>(reduced.width()) / width_;
    source = &reduced;
  }
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // Inverse map: undo the turn, then the scale.
      const float dx = x + 0.5f - px, dy = y + 0.5f - py;
      const float rx = c * dx + s * dy, ry = -s * dx + c * dy;
      const float ux = rx / sx + px, uy = ry / sy + py;
      source->Sample(ux * pre, uy * pre, out.At(x, y));
    }
  return out;
}

// Uses just the alpha of this canvas and paints the blurred shape in the tint, as a shadow or glow
// needs. A radius of 5 gives r = 3, a window of 7; a radius below 0.85 gives r = 0 and the shape
// is tinted without blur.
Canvas Canvas::Blurred(float radius, const Colour& tint) const {
  Canvas out(width_, height_);
  std::vector<float> a(static_cast<size_t>(width_) * height_), b(a.size());
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) a[static_cast<size_t>(y) * width_ + x] = Alpha(x, y);
  // Three box passes each way approximate a Gaussian of the same spread.
  const int r = std::max(0, static_cast<int>(std::lround(radius / 1.7f)));
  std::vector<float> scratch;
  if (r > 0)
    for (int pass = 0; pass < 3; ++pass) {
      // Rows go from a to b and columns back from b to a, so the result of each pass ends in a,
      // ready for the next.
      for (int y = 0; y < height_; ++y) BoxLine(a, b, width_, 1, y * width_, r, scratch);
      for (int x = 0; x < width_; ++x) BoxLine(b, a, height_, width_, x, r, scratch);
    }
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.Blend(x, y, tint, a[static_cast<size_t>(y) * width_ + x]);
  return out;
}

// Blurs each of the four channels alike and so keeps the image's own colours, unlike Blurred.
// Treating colour and alpha the same way keeps them premultiplied.
Canvas Canvas::Softened(float radius) const {
  const int r = std::max(0, static_cast<int>(std::lround(radius / 1.7f)));
  if (r == 0 || empty()) return *this;
  Canvas out = *this;
  const size_t n = static_cast<size_t>(width_) * height_;
  std::vector<float> a(n), b(n), scratch;
  for (int k = 0; k < 4; ++k) {
    for (size_t i = 0; i < n; ++i) a[i] = px_[i * 4 + k];
    for (int pass = 0; pass < 3; ++pass) {
      for (int y = 0; y < height_; ++y) BoxLine(a, b, width_, 1, y * width_, r, scratch);
      for (int x = 0; x < width_; ++x) BoxLine(b, a, height_, width_, x, r, scratch);
    }
    for (size_t i = 0; i < n; ++i) out.px_[i * 4 + k] = a[i];
  }
  return out;
}

Canvas Canvas::Dilated(float radius, const Colour& tint) const {
  Canvas out(width_, height_);
  // One pixel more than the radius, to include the soft rim of the disc.
  const int r = static_cast<int>(std::ceil(radius)) + 1;
  std::vector<float> alpha(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) alpha[static_cast<size_t>(y) * width_ + x] = Alpha(x, y);
  // The disc's offsets with their soft edge, computed once.
  struct Offset {
    int dx, dy;
    float weight;
  };
  std::vector<Offset> disc;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      // Full weight inside, falling to zero over one pixel at the rim. With radius 2, distance 1
      // weighs 1, distance 2 weighs 0.5 and distance 3 drops out.
      const float w = Clamp01(radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)));
      if (w > 0.f) disc.push_back({dx, dy, w});
    }
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      float best = alpha[static_cast<size_t>(y) * width_ + x];
      // Each pixel takes the strongest weighted alpha within the disc. An opaque pixel cannot gain
      // more, so the search is skipped, and it stops early once full alpha is found.
      if (best < 1.f)
        for (const Offset& o : disc) {
          const int sx = x + o.dx, sy = y + o.dy;
          if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
          best = std::max(best, alpha[static_cast<size_t>(sy) * width_ + sx] * o.weight);
          if (best >= 1.f) break;
        }
      out.Blend(x, y, tint, best);
    }
  return out;
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
  std::vector<std::uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
  for (size_t i = 0, n = static_cast<size_t>(width_) * height_; i < n; ++i) {
    const float* p = &px_[i * 4];
    const float a = Clamp01(p[3]);
    std::uint8_t* o = &out[i * 4];
    // Handled apart because the division below would be by zero.
    if (a <= 0.f) {
      o[0] = o[1] = o[2] = o[3] = 0;
      continue;
    }
    // Divides the alpha back out: a stored red of 0.25 at alpha 0.5 becomes 0.5, written as 128.
    // The clamp catches colours that exceed their alpha.
    for (int k = 0; k < 3; ++k) o[k] = static_cast<std::uint8_t>(std::lround(Clamp01(p[k] / a) * 255.f));
    o[3] = static_cast<std::uint8_t>(std::lround(a * 255.f));
  }
  return out;
}

// The pitch is the number of bytes from one row to the next and may be larger than width * 4.
// Fully transparent pixels lose their colour when premultiplied.
Canvas Canvas::FromRgba8(const std::uint8_t* rgba, int width, int height, int pitch) {
  Canvas out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* s = rgba + static_cast<size_t>(y) * pitch + x * 4;
      const float a = s[3] / 255.f;
      float* d = out.At(x, y);
      d[0] = s[0] / 255.f * a;
      d[1] = s[1] / 255.f * a;
      d[2] = s[2] / 255.f * a;
      d[3] = a;
    }
  return out;
}

}  // namespace tool::art
