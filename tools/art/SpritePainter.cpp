/*
 * Turns a list of JSON layers into one sprite. Paint draws each entry on a canvas of its own, then
 * masks, transforms, softens and dresses it before compositing it over the earlier ones, so list
 * order is stacking order. Shapes, rays, bulbs and scattered pieces go through Rasterize, which
 * asks a distance function how far each pixel centre is from the outline and a Brush for its
 * colour; fills, text and stripes blend their pixels directly. Layer turns a recipe's percentages
 * into pixels and adds unusable fields to one shared problem list, and painting then carries on
 * with a fallback or skips that piece.
 */
#include "tools/art/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace tool::art {
namespace {

using nlohmann::json;
constexpr float kPi = 3.14159265358979f;

float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// The corners are neither ordered nor clipped to the sprite. A recipe box may hang over the edge,
// and one with x1 below x0 has a negative width, which PlaceFitted and PaintText reject with their
// w() < 1 tests.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
  float cx() const { return (x0 + x1) * 0.5f; }
  float cy() const { return (y0 + y1) * 0.5f; }
};

struct Vec {
  float x = 0, y = 0;
};

// Splitmix64: a tiny generator whose sequence is the same on every machine,
// so scattered sparkles land in the same places on every build.
struct Scatter {
  std::uint64_t state;
  explicit Scatter(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
  // The state only steps by a fixed odd constant, and the shifts and multiplications scramble a
  // copy of it. The arithmetic relies on unsigned 64-bit wraparound, so the types must stay
  // unsigned.
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and always
  // below 1.
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
  float Range(float a, float b) { return a + (b - a) * Unit(); }
};

// `at` runs from 0 to 1 along the gradient. Nothing sorts the stops and Ramp walks them in list
// order, so they must be given in ascending order.
struct Stop {
  float at;
  Colour colour;
};

// A colour source sampled once per pixel. Kind None means "paint nothing", which Rasterize checks
// through empty(); for gradients, `box` must be set because it fixes where they start and end.
struct Brush {
  enum class Kind { None, Solid, Linear, Radial } kind = Kind::None;
  Colour solid;
  std::vector<Stop> stops;
  // Degrees, with y growing downward: 0 runs left to right and the default 90 runs top to bottom.
  float angle = 90.f;
  // The centre is a percentage of each side, but the radius is a percentage of the longer side.
  float cx = 50.f, cy = 50.f, radius = 50.f;  // percent of the box
  Box box;

  bool empty() const { return kind == Kind::None; }

  // Outside the first and last stops the end colours are held. With stops at 0, 0.6 and 1, t = 0.3
  // lies halfway between the first two colours. Two stops at the same position make a hard edge,
  // since the search moves on to the next pair as soon as t passes them.
  Colour Ramp(float t) const {
    t = Clamp01(t);
    if (stops.empty()) return solid;
    if (t <= stops.front().at) return stops.front().colour;
    for (size_t i = 1; i < stops.size(); ++i)
      if (t <= stops[i].at) {
        const float span = stops[i].at - stops[i - 1].at;
        return Colour::Lerp(stops[i - 1].colour, stops[i].colour, span > 0 ? (t - stops[i - 1].at) / span : 1.f);
      }
    return stops.back().colour;
  }

  Colour At(float x, float y) const {
    switch (kind) {
      case Kind::None:
        return {0, 0, 0, 0};
      case Kind::Solid:
        return solid;
      case Kind::Linear: {
        const float a = angle * kPi / 180.f;
        const float dx = std::cos(a), dy = std::sin(a);
        // Half the box's extent measured along the gradient direction, so the ramp spans the box
        // exactly at every angle. For a 100x50 box at 0 degrees it is 50: the left edge gives t =
        // -1 and the right edge 1, which the return line maps to 0 and 1.
        const float reach = std::fabs(box.w() * 0.5f * dx) + std::fabs(box.h() * 0.5f * dy);
        const float t = reach > 0 ? ((x - box.cx()) * dx + (y - box.cy()) * dy) / reach : 0.f;
        return Ramp((t + 1.f) * 0.5f);
      }
      case Kind::Radial: {
        const float px = box.x0 + box.w() * cx / 100.f, py = box.y0 + box.h() * cy / 100.f;
        // With the default radius of 50 a 100x100 box gets r = 50, so the ramp ends at the middle
        // of each side; the corners, about 70.7 away, are clamped to the last colour.
        const float r = std::max(box.w(), box.h()) * radius / 100.f;
        const float d = std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
        return Ramp(r > 0 ? d / r : 0.f);
      }
    }
    return solid;
  }
};

// Signed distance to a closed polygon, negative inside. It keeps the smallest squared distance to
// an edge, taking one square root at the end, and flips the sign at each edge that a horizontal
// line from the point crosses. Winding direction therefore doesn't matter, and an area enclosed
// twice by a self-crossing outline counts as outside.
float PolygonDistance(float px, float py, const std::vector<Vec>& v) {
  const size_t n = v.size();
  // Too few vertices count as "very far outside", so Rasterize finds no coverage and the shape
  // draws nothing.
  if (n < 3) return 1e9f;
  float d = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
  float s = 1.f;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    const float wx = px - v[i].x, wy = py - v[i].y;
    const float ee = ex * ex + ey * ey;
    // Clamping keeps the nearest point on the edge itself rather than on its endless line. Two
    // equal vertices give ee = 0, and t = 0 then measures to that vertex instead of dividing by
    // zero.
    const float t = ee > 0 ? std::clamp((wx * ex + wy * ey) / ee, 0.f, 1.f) : 0.f;
    const float bx = wx - ex * t, by = wy - ey * t;
    d = std::min(d, bx * bx + by * by);
    // One comparison includes equality and the other doesn't, so a vertex exactly level with the
    // point is counted consistently by the two edges that meet there.
    const bool c1 = py >= v[i].y, c2 = py < v[j].y, c3 = ex * wy > ey * wx;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

std::vector<Vec> StarVertices(float cx, float cy, float rx, float ry, int points, float inner) {
  std::vector<Vec> v;
  for (int i = 0; i < points * 2; ++i) {
    // Starts straight up and alternates outer and inner vertices. Five points give ten vertices 36
    // degrees apart, the odd ones pulled in to `inner` times the radius.
    const float a = -kPi / 2 + i * kPi / points;
    const float k = (i % 2) ? inner : 1.f;
    v.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
  }
  return v;
}

std::vector<Vec> PolygonVertices(float cx, float cy, float rx, float ry, int sides) {
  std::vector<Vec> v;
  for (int i = 0; i < sides; ++i) {
    // The first vertex is at the top, so four sides give a diamond rather than an upright square.
    // Different rx and ry stretch the figure to fill its box.
    const float a = -kPi / 2 + i * 2 * kPi / sides;
    v.push_back({cx + std::cos(a) * rx, cy + std::sin(a) * ry});
  }
  return v;
}

// Fills (and strokes) the shape whose signed distance is `sdf` over `bounds`.
void Rasterize(Canvas& out, const Box& bounds, const std::function<float(float, float)>& sdf, const Brush& fill,
               const Brush& stroke, float strokeWidth) {
  // Half the stroke lies outside the outline, and its soft edge adds half a pixel more; the margin
  // keeps both from being cut off at the bounds.
  const float pad = strokeWidth + 2.f;
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x0 - pad)));
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y0 - pad)));
  const int x1 = std::min(out.width(), static_cast<int>(std::ceil(bounds.x1 + pad)));
  const int y1 = std::min(out.height(), static_cast<int>(std::ceil(bounds.y1 + pad)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float d = sdf(px, py);
      if (!fill.empty()) {
        // A one-pixel soft edge: full coverage half a pixel inside, half on the outline, none half
        // a pixel outside. This only works if `sdf` returns pixels, so a function in other units
        // would blur or sharpen the edge.
        const float cover = Clamp01(0.5f - d);
        if (cover > 0.f) out.Blend(x, y, fill.At(px, py), cover);
      }
      if (!stroke.empty() && strokeWidth > 0.f) {
        // Drawn after the fill and centred on the outline, so it covers the fill's edge. A width
        // of 4 is solid up to 1.5 pixels either side, half covered at 2 and gone at 2.5.
        const float cover = Clamp01(strokeWidth * 0.5f + 0.5f - std::fabs(d));
        if (cover > 0.f) out.Blend(x, y, stroke.At(px, py), cover);
      }
    }
}

// One layer being painted: its fields, the sprite's size and where problems go.
class Layer {
 public:
  // Keeps references to the fields, the location text and the problem list, so all three must
  // outlive the layer.
  Layer(const json& fields, int width, int height, const std::string& where, std::vector<std::string>& problems)
      : fields_(fields), width_(width), height_(height), unit_(std::min(width, height) / 100.f), where_(where),
        problems_(problems) {}

  const json& fields() const { return fields_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void Problem(const std::string& text) const { problems_.push_back(where_ + ": " + text); }

  // A missing key silently gives the fallback, while a value of the wrong type is reported first.
  // Painting goes on in both cases.
  float Number(const char* key, float fallback) const {
    if (!fields_.contains(key)) return fallback;
    const json& v = fields_.at(key);
    if (v.is_number()) return v.get<float>();
    Problem(std::string("\"") + key + "\" must be a number");
    return fallback;
  }
  // Lengths are a percentage of the sprite's shorter side, so they measure the same across and
  // down: on a 400x200 sprite, 15 becomes 30 pixels.
  float Length(const char* key, float fallbackPercent) const { return Number(key, fallbackPercent) * unit_; }
  float Unit() const { return unit_; }

  // Each corner is a percentage of the sprite's own width or height, unlike Length. A missing or
  // malformed box means the whole sprite.
  Box BoxOf() const {
    Box b{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    if (!fields_.contains("box")) return b;
    const json& v = fields_.at("box");
    if (!v.is_array() || v.size() != 4 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number() ||
        !v[3].is_number()) {
      Problem("\"box\" must be [x0, y0, x1, y1] in percent");
      return b;
    }
    return {v[0].get<float>() * width_ / 100.f, v[1].get<float>() * height_ / 100.f, v[2].get<float>() * width_ / 100.f,
            v[3].get<float>() * height_ / 100.f};
  }

  Colour ColourOf(const json& value, const Colour& fallback) const {
    Colour c;
    if (SpritePainter::ParseColour(value, c)) return c;
    Problem("not a colour: " + value.dump());
    return fallback;
  }

  // Null gives an empty brush without a problem, which is how a shape goes without a fill. A
  // string is a solid colour, and an object a gradient spread over `box`; if it has both "linear"
  // and "radial", the linear one is used.
  Brush PaintOf(const json& value, const Box& box) const {
    Brush p;
    p.box = box;
    if (value.is_null()) return p;
    if (value.is_string()) {
      p.kind = Brush::Kind::Solid;
      p.solid = ColourOf(value, {1, 1, 1, 1});
      return p;
    }
    if (!value.is_object() || !(value.contains("linear") || value.contains("radial"))) {
      Problem("a paint is a colour, {\"linear\": [...]} or {\"radial\": [...]}, not " + value.dump());
      return p;
    }
    const bool linear = value.contains("linear");
    const json& stops = linear ? value.at("linear") : value.at("radial");
    p.kind = linear ? Brush::Kind::Linear : Brush::Kind::Radial;
    if (stops.is_array())
      for (size_t i = 0; i < stops.size(); ++i) {
        const json& s = stops[i];
        // A pair that starts with a number carries its own position. Any other entry is taken as a
        // bare colour and spaced evenly by its index, so three bare colours land at 0, 0.5 and 1.
        if (s.is_array() && s.size() == 2 && s[0].is_number())
          p.stops.push_back({s[0].get<float>(), ColourOf(s[1], {1, 1, 1, 1})});
        else
          p.stops.push_back({stops.size() > 1 ? static_cast<float>(i) / (stops.size() - 1) : 0.f,
                             ColourOf(s, {1, 1, 1, 1})});
      }
    if (p.stops.empty()) {
      Problem("a gradient without colours");
      // Back to None so that nothing is painted; with no stops, Ramp would return the unset solid
      // colour.
      p.kind = Brush::Kind::None;
    }
    p.angle = value.value("angle", 90.f);
    if (value.contains("center") && value.at("center").is_array() && value.at("center").size() == 2) {
      p.cx = value.at("center")[0].get<float>();
      p.cy = value.at("center")[1].get<float>();
    }
    p.radius = value.value("radius", 50.f);
    return p;
  }

 private:
  const json& fields_;
  int width_, height_;
  // Pixels in one percent of the shorter side.
  float unit_;
  const std::string& where_;
  std::vector<std::string>& problems_;
};

// Picks a distance function by the shape's name and hands it to Rasterize. "fill" has no default,
// so a shape with neither fill nor stroke leaves the layer blank.
void PaintShape(const Layer& layer, Canvas& out) {
  const json& fields = layer.fields();
  const Box box = layer.BoxOf();
  const std::string shape = fields.value("shape", std::string("rect"));
  const Brush fill = layer.PaintOf(fields.value("fill", json()), box);
  Brush stroke;
  float strokeWidth = 0.f;
  if (fields.contains("stroke") && fields.at("stroke").is_object()) {
    const json& s = fields.at("stroke");
    // A stroke may carry a full paint under "fill", which wins over the plain "color". Its
    // gradient spans the same box as the shape's fill.
    stroke = layer.PaintOf(s.contains("fill") ? s.at("fill") : s.value("color", json("#000000")), box);
    strokeWidth = s.value("width", 2.f) * layer.Unit();
  }
  const float cx = box.cx(), cy = box.cy(), hw = box.w() * 0.5f, hh = box.h() * 0.5f;
  std::function<float(float, float)> sdf;
  if (shape == "rect" || shape == "roundrect") {
    // Capped at half the shorter side, because larger corner circles would overlap. A 100x40 pixel
    // box asked for 30 gets 20, which makes both ends semicircles.
    const float r = shape == "rect" ? 0.f : std::min(layer.Length("radius", 15.f), std::min(hw, hh));
    sdf = [=](float x, float y) {
      // Measures from an inner rectangle shrunk by r, then takes r off again, which rounds the
      // corners. With hw = 50, hh = 20 and r = 10, a point 50 to the right of the centre has qx =
      // 10 and qy = -10, giving 10 + 0 - 10 = 0: on the outline.
      const float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
      const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
      return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
    };
  } else if (shape == "circle") {
    const float r = std::min(hw, hh);
    sdf = [=](float x, float y) { return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r; };
  } else if (shape == "ring") {
    const float r = std::min(hw, hh);
    const float t = layer.Length("thickness", 8.f) * 0.5f;
    sdf = [=](float x, float y) {
      // The band is centred on radius r - t so that its outer edge touches the box. With r = 50
      // and a thickness of 8 pixels, t is 4 and the band runs from 42 to 50.
      return std::fabs(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - (r - t)) - t;
    };
  } else if (shape == "ellipse") {
    // An approximation, the ellipse's equation divided by its slope, which is accurate near the
    // outline where coverage is decided. On a circle of radius 10, a point 12 out gives 1.2 * 0.2
    // / 0.12 = 2. The slope is zero only at the exact centre, which gets its own answer.
    sdf = [=](float x, float y) {
      const float px = (x - cx) / hw, py = (y - cy) / hh;
      const float k1 = std::sqrt(px * px + py * py);
      const float qx = (x - cx) / (hw * hw), qy = (y - cy) / (hh * hh);
      const float k0 = std::sqrt(qx * qx + qy * qy);
      return k0 > 0 ? k1 * (k1 - 1.f) / k0 : -std::min(hw, hh);
    };
  } else {
    std::vector<Vec> v;
    if (shape == "star")
      v = StarVertices(cx, cy, hw, hh, std::max(3, static_cast<int>(layer.Number("points", 5))),
                       layer.Number("inner", 0.5f));
    else if (shape == "polygon")
      v = PolygonVertices(cx, cy, hw, hh, std::max(3, static_cast<int>(layer.Number("points", 6))));
    else if (shape == "diamond")
      v = {{cx, box.y0}, {box.x1, cy}, {cx, box.y1}, {box.x0, cy}};
    else if (shape == "triangle")
      v = {{cx, box.y0}, {box.x1, box.y1}, {box.x0, box.y1}};
    else if (shape == "points" && fields.contains("vertices") && fields.at("vertices").is_array()) {
      // Vertices are percentages of the layer's box, not of the sprite. Entries that aren't pairs
      // are skipped.
      for (const json& p : fields.at("vertices"))
        if (p.is_array() && p.size() == 2)
          v.push_back({box.x0 + box.w() * p[0].get<float>() / 100.f, box.y0 + box.h() * p[1].get<float>() / 100.f});
    } else {
      // Also reached by "points" without a "vertices" array.
      layer.Problem("unknown shape \"" + shape + "\"");
      return;
    }
    // The vertices move into the function object because the local list ends with this block,
    // before Rasterize runs.
    sdf = [v = std::move(v)](float x, float y) { return PolygonDistance(x, y, v); };
  }
  Rasterize(out, box, sdf, fill, stroke, strokeWidth);
}

// Places `picture` (already premultiplied) into the box, scaled to fit and aligned.
void PlaceFitted(const Layer& layer, const Canvas& picture, const Box& box, Canvas& out) {
  if (picture.empty() || box.w() < 1 || box.h() < 1) return;
  // The smaller ratio keeps the proportions and fits both ways. A 200x100 picture in a 100x100 box
  // is scaled by 0.5 to 100x50 and centred vertically, with 25 pixels free above and below.
  const float scale = std::min(box.w() / picture.width(), box.h() / picture.height());
  const int w = std::max(1, static_cast<int>(std::lround(picture.width() * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(picture.height() * scale)));
  const Canvas fitted = picture.Resized(w, h);
  const std::string align = layer.fields().value("align", std::string("center"));
  float x = box.cx() - w * 0.5f;
  if (align == "left") x = box.x0;
  if (align == "right") x = box.x1 - w;
  const float y = box.cy() - h * 0.5f;
  out.Composite(fitted, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

void PaintEmoji(const Layer& layer, Glyphs& glyphs, Canvas& out) {
  const std::string text = layer.fields().value("text", std::string());
  Canvas picture = glyphs.Emoji(text);
  if (picture.empty()) {
    layer.Problem("the emoji font has no picture for \"" + text + "\"");
    return;
  }
  const float saturation = layer.Number("saturation", 1.f), brightness = layer.Number("brightness", 1.f);
  if (saturation != 1.f || brightness != 1.f)
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        float* p = picture.At(x, y);
        const float grey = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
        // Saturation moves each channel away from or towards the pixel's grey, and brightness
        // scales the result. The pixels are premultiplied, so a channel may not exceed alpha: 0.4
        // at alpha 0.5 with brightness 2 would be 0.8 and is held at 0.5.
        for (int k = 0; k < 3; ++k) p[k] = std::min(p[3], (grey + (p[k] - grey) * saturation) * brightness);
      }
  PlaceFitted(layer, picture, layer.BoxOf(), out);
}

void PaintText(const Layer& layer, Glyphs& glyphs, Canvas& out) {
  const json& fields = layer.fields();
  const std::string text = fields.value("text", std::string());
  const std::string font = fields.value("font", std::string("bold"));
  const Box box = layer.BoxOf();
  if (text.empty() || box.w() < 1 || box.h() < 1) return;
  // Render once near the box height, then again at the size that fits, so the
  // letters are drawn by the font at their final size rather than scaled.
  int size = std::max(6, static_cast<int>(box.h() * 1.35f));
  Canvas letters = glyphs.Text(text, font, size);
  if (letters.empty()) {
    layer.Problem("the font \"" + font + "\" draws nothing for \"" + text + "\"");
    return;
  }
  const float fit = std::min(box.w() / letters.width(), box.h() / letters.height());
  // Rounds down so the second rendering doesn't outgrow the box. If size 54 drew letters twice as
  // wide as the box, fit is 0.5 and the new size 27.
  const int better = std::max(6, static_cast<int>(std::floor(size * fit)));
  if (better != size) letters = glyphs.Text(text, font, size = better);
  if (letters.empty()) return;
  // Colour the letter shapes with the paint, spread over the box.
  Canvas placed(layer.width(), layer.height());
  // Placed on a canvas as large as the sprite, so its pixel coordinates can be used directly for
  // both the brush and `out`. Only the alpha is read below, and the letters' own colour is
  // dropped.
  PlaceFitted(layer, letters, box, placed);
  const Brush fill = layer.PaintOf(fields.value("fill", json("#FFFFFF")), box);
  for (int y = 0; y < placed.height(); ++y)
    for (int x = 0; x < placed.width(); ++x) {
      const float a = placed.Alpha(x, y);
      if (a > 0.f) out.Blend(x, y, fill.At(x + 0.5f, y + 0.5f), a);
    }
}

// Draws the "sparkles" and "bokeh" layers. All variation comes from one seeded generator, so the
// pieces depend on the order of the draws: adding, removing or swapping a call in the loop changes
// the whole pattern.
void PaintScatter(const Layer& layer, Canvas& out, bool sparkles) {
  const json& fields = layer.fields();
  const Box box = layer.BoxOf();
  Scatter scatter(static_cast<std::uint64_t>(layer.Number("seed", 1)));
  const int count = static_cast<int>(layer.Number("count", 12));
  float smin = 2, smax = 6, omin = 0.5f, omax = 1.f;
  if (fields.contains("size") && fields.at("size").is_array() && fields.at("size").size() == 2) {
    smin = fields.at("size")[0].get<float>();
    smax = fields.at("size")[1].get<float>();
  }
  if (fields.contains("alpha") && fields.at("alpha").is_array() && fields.at("alpha").size() == 2) {
    omin = fields.at("alpha")[0].get<float>();
    omax = fields.at("alpha")[1].get<float>();
  }
  std::vector<Colour> colours;
  if (fields.contains("colors") && fields.at("colors").is_array())
    for (const json& c : fields.at("colors")) colours.push_back(layer.ColourOf(c, {1, 1, 1, 1}));
  // Guarantees at least one colour, which the modulo in the loop needs to avoid dividing by zero.
  if (colours.empty()) colours.push_back(layer.ColourOf(fields.value("color", json("#FFFFFF")), {1, 1, 1, 1}));
  for (int i = 0; i < count; ++i) {
    // These are separate initialisers, so x is always drawn before y. As arguments of one function
    // call their order would be up to the compiler.
    const float x = scatter.Range(box.x0, box.x1), y = scatter.Range(box.y0, box.y1);
    const float r = scatter.Range(smin, smax) * layer.Unit();
    const float alpha = scatter.Range(omin, omax);
    const Colour c = colours[scatter.Next() % colours.size()].WithAlpha(alpha);
    const Box b{x - r, y - r, x + r, y + r};
    Brush paint;
    paint.box = b;
    if (sparkles) {
      paint.kind = Brush::Kind::Solid;
      paint.solid = c;
      const auto star = StarVertices(x, y, r, r, 4, 0.22f);
      Rasterize(out, b, [&star](float px, float py) { return PolygonDistance(px, py, star); }, paint, Brush(), 0.f);
      Brush halo;
      halo.kind = Brush::Kind::Radial;
      halo.box = b;
      // 25 percent of a box 2r wide is r / 2, the same radius as the disc below, so the halo fades
      // out exactly at its edge.
      halo.radius = 25.f;
      halo.stops = {{0.f, c.WithAlpha(0.9f)}, {1.f, c.WithAlpha(0.f)}};
      Rasterize(out, b, [=](float px, float py) { return std::sqrt((px - x) * (px - x) + (py - y) * (py - y)) - r * 0.5f; },
                halo, Brush(), 0.f);
    } else {
      // The brush's default radius of 50 percent equals r here, so the spot is fully faded where
      // its disc ends.
      paint.kind = Brush::Kind::Radial;
      paint.stops = {{0.f, c}, {0.6f, c.WithAlpha(0.6f)}, {1.f, c.WithAlpha(0.f)}};
      Rasterize(out, b, [=](float px, float py) { return std::sqrt((px - x) * (px - x) + (py - y) * (py - y)) - r; },
                paint, Brush(), 0.f);
    }
  }
}

// Each ray is a triangle with its tip at the centre, and all of them are rasterized as one shape,
// so a translucent fill doesn't build up where rays meet. Drawing is bounded by the box, however
// long the rays are.
void PaintRays(const Layer& layer, Canvas& out) {
  const json& fields = layer.fields();
  const Box box = layer.BoxOf();
  const int count = std::max(1, static_cast<int>(layer.Number("count", 12)));
  float cx = box.cx(), cy = box.cy();
  if (fields.contains("center") && fields.at("center").is_array() && fields.at("center").size() == 2) {
    // The centre is a percentage of the box, whereas "origin" in Paint is a percentage of the
    // sprite.
    cx = box.x0 + box.w() * fields.at("center")[0].get<float>() / 100.f;
    cy = box.y0 + box.h() * fields.at("center")[1].get<float>() / 100.f;
  }
  const float length = layer.Length("length", 150.f);
  // "width" is a ray's full angle in degrees, and this is half of it in radians. The default makes
  // rays and gaps equal: 12 rays are 30 degrees apart and 15 wide.
  const float half = layer.Number("width", 360.f / count / 2.f) * kPi / 360.f;
  const float turn = layer.Number("turn", 0.f) * kPi / 180.f;
  const Brush fill = layer.PaintOf(fields.value("fill", json("#FFFFFF40")), box);
  std::vector<std::vector<Vec>> rays;
  for (int i = 0; i < count; ++i) {
    const float a = turn - kPi / 2 + i * 2 * kPi / count;
    rays.push_back({{cx, cy},
                    {cx + std::cos(a - half) * length, cy + std::sin(a - half) * length},
                    {cx + std::cos(a + half) * length, cy + std::sin(a + half) * length}});
  }
  // Only the rays either side of a pixel's direction can be nearest to it, so
  // many-rayed bursts cost no more than three rays a pixel.
  const float step = 2 * kPi / count;
  Rasterize(out, box,
            [&rays, count, step, cx, cy, turn](float x, float y) {
              float d = 1e9f;
              if (count <= 6) {
                for (const auto& r : rays) d = std::min(d, PolygonDistance(x, y, r));
                return d;
              }
              // The pixel's direction measured from ray 0, which points up unless turned. Divided
              // by the step and rounded, it gives the nearest ray's index.
              const float a = std::atan2(y - cy, x - cx) - (turn - kPi / 2);
              const int nearest = static_cast<int>(std::lround(a / step));
              // The index may be negative or past the end, and the double modulo wraps it: with 12
              // rays, k = -2 becomes 10.
              for (int k = nearest - 1; k <= nearest + 1; ++k)
                d = std::min(d, PolygonDistance(x, y, rays[((k % count) + count) % count]));
              return d;
            },
            fill, Brush(), 0.f);
}

void PaintBulbs(const Layer& layer, Canvas& out) {
  const Box box = layer.BoxOf();
  const int count = std::max(1, static_cast<int>(layer.Number("count", 20)));
  const float size = layer.Length("size", 3.f);
  const float radius = std::min(layer.Length("radius", 12.f), std::min(box.w(), box.h()) * 0.5f);
  const int period = std::max(1, static_cast<int>(layer.Number("period", 2)));
  const int phase = static_cast<int>(layer.Number("phase", 0));
  const Colour on = layer.ColourOf(layer.fields().value("on", json("#FFF3B0")), {1, 1, 1, 1});
  const Colour off = layer.ColourOf(layer.fields().value("off", json("#7A5A20")), {0.5f, 0.4f, 0.1f, 1});
  // The rounded rectangle's outline as a polyline, then bulbs at equal steps along it.
  std::vector<Vec> path;
  // Arc centres and starting angles, clockwise from the top right. The straight sides need no
  // points of their own: each is the segment joining one arc's end to the next arc's start, and
  // repeating the first point closes the top side.
  const float corners[4][3] = {{box.x1 - radius, box.y0 + radius, -kPi / 2},
                               {box.x1 - radius, box.y1 - radius, 0},
                               {box.x0 + radius, box.y1 - radius, kPi / 2},
                               {box.x0 + radius, box.y0 + radius, kPi}};
  for (const auto& c : corners)
    for (int k = 0; k <= 8; ++k) {
      const float a = c[2] + k * (kPi / 2) / 8;
      path.push_back({c[0] + std::cos(a) * radius, c[1] + std::sin(a) * radius});
    }
  path.push_back(path.front());
  // Distance travelled along the outline up to each path point.
  std::vector<float> along{0.f};
  for (size_t i = 1; i < path.size(); ++i)
    along.push_back(along.back() + std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y));
  const float total = along.back();
  // Kept across bulbs, because s only grows and the search never has to go back.
  size_t seg = 1;
  for (int i = 0; i < count; ++i) {
    // The half step puts the bulbs in the middle of equal shares, so the gap across the start of
    // the path matches the others. Four bulbs on a 400 pixel outline sit at 50, 150, 250 and 350.
    const float s = (i + 0.5f) * total / count;
    while (seg + 1 < along.size() && along[seg] < s) ++seg;
    const float span = along[seg] - along[seg - 1];
    // With a radius of 0 the arc points coincide and a segment can have no length, hence the
    // guard.
    const float t = span > 0 ? (s - along[seg - 1]) / span : 0.f;
    const float x = path[seg - 1].x + (path[seg].x - path[seg - 1].x) * t;
    const float y = path[seg - 1].y + (path[seg].y - path[seg - 1].y) * t;
    // Lights one bulb in every `period`. With period 3 and phase 1, bulbs 2, 5, 8 and so on are
    // lit; the double modulo keeps this right for a negative phase.
    const bool lit = ((i + phase) % period + period) % period == 0;
    const Box b{x - size * 2.2f, y - size * 2.2f, x + size * 2.2f, y + size * 2.2f};
    auto disc = [=](float r) {
      return [=](float px, float py) { return std::sqrt((px - x) * (px - x) + (py - y) * (py - y)) - r; };
    };
    if (lit) {
      Brush halo;
      halo.kind = Brush::Kind::Radial;
      halo.box = b;
      halo.stops = {{0.f, on.WithAlpha(0.7f)}, {1.f, on.WithAlpha(0.f)}};
      Rasterize(out, b, disc(size * 2.2f), halo, Brush(), 0.f);
    }
    Brush bulb;
    bulb.kind = Brush::Kind::Radial;
    bulb.box = {x - size, y - size, x + size, y + size};
    // The gradient's centre sits up and to the left, which gives the bulb a highlight as if lit
    // from there.
    bulb.cx = 38;
    bulb.cy = 35;
    bulb.radius = 70;
    const Colour core = lit ? on : off;
    bulb.stops = {{0.f, lit ? Colour{1, 1, 1, 1} : Colour::Lerp(off, {1, 1, 1, 1}, 0.3f)}, {1.f, core}};
    Rasterize(out, bulb.box, disc(size), bulb, Brush(), 0.f);
  }
}

void PaintStripes(const Layer& layer, Canvas& out) {
  const Box box = layer.BoxOf();
  const float a = layer.Number("angle", 45.f) * kPi / 180.f;
  // At least two pixels, which also keeps fmod from getting a period of zero.
  const float period = std::max(2.f, layer.Length("period", 10.f));
  const float width = Clamp01(layer.Number("width", 0.5f)) * period;
  const Colour c = layer.ColourOf(layer.fields().value("color", json("#FFFFFF30")), {1, 1, 1, 0.2f});
  const float dx = std::cos(a), dy = std::sin(a);
  for (int y = std::max(0, static_cast<int>(box.y0)); y < std::min(out.height(), static_cast<int>(std::ceil(box.y1))); ++y)
    for (int x = std::max(0, static_cast<int>(box.x0)); x < std::min(out.width(), static_cast<int>(std::ceil(box.x1)));
         ++x) {
      // Position along the angle's direction, so the stripes run at right angles to it. It is
      // measured from the sprite's corner rather than the box, so stripes in neighbouring boxes
      // line up. fmod keeps the sign of its input, hence the correction for negative values.
      float u = std::fmod((x + 0.5f) * dx + (y + 0.5f) * dy, period);
      if (u < 0) u += period;
      // Softens the stripe's edges at 0 and `width`. With a width of 5, u = 0 and u = 5 are half
      // covered, and 0.5 to 4.5 fully.
      const float cover = Clamp01(std::min(u + 0.5f, width - u + 0.5f));
      if (cover > 0) out.Blend(x, y, c, cover);
    }
}

// Keeps every pixel's alpha within 1 after a glow was strengthened.
void ClampAlpha(Canvas& c) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      float* p = c.At(x, y);
      if (p[3] > 1.f) {
        // Colours are premultiplied, so they are divided by the same alpha to keep their hue. This
        // must come before alpha is set to 1.
        for (int k = 0; k < 3; ++k) p[k] /= p[3];
        p[3] = 1.f;
      }
    }
}

}  // namespace

// Accepts only "#RRGGBB" and "#RRGGBBAA", in either letter case. `out` is written only on success,
// so a caller's value survives a failed parse.
bool SpritePainter::ParseColour(const json& value, Colour& out) {
  if (!value.is_string()) return false;
  const std::string s = value.get<std::string>();
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  // Each pass reads the two digits after index i, and alpha stays 255 when there is no fourth
  // pair. "#FF8000" gives 255, 128, 0 and 255.
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    unsigned byte = 0;
    for (size_t k = 1; k <= 2; ++k) {
      const char ch = s[i + k];
      byte <<= 4;
      if (ch >= '0' && ch <= '9') byte |= ch - '0';
      else if (ch >= 'a' && ch <= 'f') byte |= ch - 'a' + 10;
      else if (ch >= 'A' && ch <= 'F') byte |= ch - 'A' + 10;
      else return false;
    }
    v[i / 2] = byte;
  }
  out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
  return true;
}

Canvas SpritePainter::Paint(int width, int height, const json& layers, const std::string& where,
                            std::vector<std::string>& problems) {
  Canvas sprite(width, height);
  Canvas below;  // coverage of the last layer that was not itself clipped, for "clip"
  for (size_t i = 0; i < layers.size(); ++i) {
    const json& fields = layers[i];
    // Named rather than passed as a temporary, because Layer keeps a reference to it.
    const std::string at = where + ", layer " + std::to_string(i + 1);
    if (!fields.is_object()) {
      problems.push_back(at + ": a layer must be an object");
      continue;
    }
    const Layer layer(fields, width, height, at, problems);
    const std::string type = fields.value("type", std::string());
    Canvas content(width, height);
    if (type == "fill") {
      const Box box = layer.BoxOf();
      const Brush fill = layer.PaintOf(fields.value("fill", json("#FFFFFF")), box);
      // Covers whole pixels without soft edges: a box from 10.4 to 20.2 fills columns 10 to 20.
      for (int y = std::max(0, static_cast<int>(box.y0)); y < std::min(height, static_cast<int>(std::ceil(box.y1))); ++y)
        for (int x = std::max(0, static_cast<int>(box.x0)); x < std::min(width, static_cast<int>(std::ceil(box.x1))); ++x)
          content.Blend(x, y, fill.At(x + 0.5f, y + 0.5f), 1.f);
    } else if (type == "shape") {
      PaintShape(layer, content);
    } else if (type == "emoji") {
      PaintEmoji(layer, glyphs_, content);
    } else if (type == "text") {
      PaintText(layer, glyphs_, content);
    } else if (type == "sparkles" || type == "bokeh") {
      PaintScatter(layer, content, type == "sparkles");
    } else if (type == "rays") {
      PaintRays(layer, content);
    } else if (type == "bulbs") {
      PaintBulbs(layer, content);
    } else if (type == "stripes") {
      PaintStripes(layer, content);
    } else {
      layer.Problem("unknown layer type \"" + type + "\"");
      // A skipped layer leaves `below` alone, so a clipped layer after it still clips to the one
      // before.
      continue;
    }

    // With nothing to clip to, the layer is treated as a normal one and can itself become the base
    // for later clips. Several clipped layers in a row all use the same base.
    const bool clipped = fields.value("clip", false) && !below.empty();
    if (clipped) content.MaskBy(below);

    float sx = 1.f, sy = 1.f;
    if (fields.contains("scale")) {
      const json& s = fields.at("scale");
      if (s.is_number()) sx = sy = s.get<float>();
      if (s.is_array() && s.size() == 2) {
        sx = s[0].get<float>();
        sy = s[1].get<float>();
      }
    }
    const float rotate = layer.Number("rotate", 0.f);
    if (sx != 1.f || sy != 1.f || rotate != 0.f) {
      const Box box = layer.BoxOf();
      float ox = box.cx(), oy = box.cy();
      if (fields.contains("origin") && fields.at("origin").is_array() && fields.at("origin").size() == 2) {
        // The default pivot is the centre of the layer's box, but an explicit origin is a
        // percentage of the whole sprite.
        ox = fields.at("origin")[0].get<float>() * width / 100.f;
        oy = fields.at("origin")[1].get<float>() * height / 100.f;
      }
      content = content.Transformed(ox, oy, sx, sy, rotate);
    }
    if (fields.contains("soften")) content = content.Softened(layer.Length("soften", 0.f));
    // Keep this layer's coverage only when a later layer will clip to it.
    if (!clipped) {
      bool needed = false;
      for (size_t k = i + 1; k < layers.size() && !needed; ++k)
        needed = layers[k].is_object() && layers[k].value("clip", false);
      // Taken after transforming and softening but before the outline, glow and shadow, so later
      // layers clip to the bare shape. It has to be a copy, since `content` is moved from just
      // below.
      below = needed ? content : Canvas();
    }

    Canvas dressed = std::move(content);
    // Outline, glow and shadow each build on the result so far. The glow therefore surrounds the
    // outline, and the shadow is cast by shape, outline and glow together; reordering the blocks
    // changes the look.
    if (fields.contains("outline") && fields.at("outline").is_object()) {
      const json& o = fields.at("outline");
      Canvas ring = dressed.Dilated(o.value("width", 2.f) * layer.Unit(),
                                    layer.ColourOf(o.value("color", json("#000000")), {0, 0, 0, 1}));
      // The layer goes back on top of its widened silhouette, leaving only the rim visible.
      ring.Composite(dressed, 0, 0);
      dressed = std::move(ring);
    }
    if (fields.contains("glow") && fields.at("glow").is_object()) {
      const json& g = fields.at("glow");
      Canvas glow = dressed.Blurred(g.value("blur", 6.f) * layer.Unit(),
                                    layer.ColourOf(g.value("color", json("#FFFFFF")), {1, 1, 1, 1}));
      glow.Scale(g.value("strength", 1.f));
      // A strength above 1 can push alpha past 1, so this must run before the glow is composited.
      ClampAlpha(glow);
      dressed.CompositeUnder(glow, 0, 0);
    }
    if (fields.contains("shadow") && fields.at("shadow").is_object()) {
      const json& s = fields.at("shadow");
      Canvas shadow = dressed.Blurred(s.value("blur", 3.f) * layer.Unit(),
                                      layer.ColourOf(s.value("color", json("#00000090")), {0, 0, 0, 0.55f}));
      dressed.CompositeUnder(shadow, static_cast<int>(std::lround(s.value("dx", 0.f) * layer.Unit())),
                             static_cast<int>(std::lround(s.value("dy", 2.f) * layer.Unit())));
    }
    // Opacity applies to the finished layer as a whole, so a faded layer doesn't show its own glow
    // or outline through its shape.
    sprite.Composite(dressed, 0, 0, Clamp01(layer.Number("opacity", 1.f)));
  }
  return sprite;
}

}  // namespace tool::art
