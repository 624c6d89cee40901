#pragma once
// Paints one sprite from its layers (the manifest's recipe), bottom to top.
//
// Lengths: a layer's "box" is [x0, y0, x1, y1] in percent of the sprite's
// width and height (y down, default the whole sprite); every other length
// (corner radius, stroke width, blur, shadow offset, sparkle size) is in
// percent of the sprite's smaller side, so a recipe scales with its sprite.
//
// Layer types and their fields:
//   fill      "fill": paint                                  the whole box
//   shape     "shape": rect | roundrect | circle | ellipse | star | polygon |
//             diamond | triangle | ring | points, "fill": paint, "stroke":
//             {"width", "fill"}, "radius" (corners), "points" (star points or
//             polygon sides), "inner" (star depth 0..1), "thickness" (ring),
//             "vertices" [[x, y] in percent of the box] (points)
//   emoji     "text": one emoji, scaled to fit the box; "saturation", "brightness"
//   text      "text", "font" (bold | regular | condensed | serif | mono), "fill": paint
//   sparkles  four-pointed twinkles: "count", "seed", "size" [min, max], "color" or "colors", "alpha"
//   bokeh     soft discs of light: "count", "seed", "size" [min, max], "colors", "alpha" [min, max]
//   rays      a sunburst: "count", "center" [x, y] percent, "length", "width" (degrees), "fill"
//   bulbs     marquee lights along a rounded box: "count", "size", "radius",
//             "on", "off", "period", "phase" (bulb i is lit when (i + phase) % period == 0)
//   stripes   diagonal bands: "angle", "period", "width" (0..1 of the period), "color"
// Paint: "#RRGGBB(AA)", {"linear": [stops], "angle": 90} (90 runs top to
// bottom) or {"radial": [stops], "center": [50, 50], "radius": 50}, stops being
// colours spread evenly or [at, colour] pairs.
// Effects on any layer: "opacity", "rotate" (degrees, clockwise), "scale"
// (n or [sx, sy]) about "origin" (percent, default the box centre), "clip"
// (true: only where the last unclipped layer below is, so several layers can
// share one base), "soften" (blur the layer itself), "outline" {"width", "color"},
// "shadow" {"dx", "dy", "blur", "color"}, "glow" {"blur", "color", "strength"}.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/art/Canvas.h"
#include "tools/art/Glyphs.h"

namespace tool::art {

class SpritePainter {
 public:
  explicit SpritePainter(Glyphs& glyphs) : glyphs_(glyphs) {}

  // The painted sprite. Every layer field that cannot be used is described in
  // `problems` (with `where` in front); the rest of the picture is still painted.
  Canvas Paint(int width, int height, const nlohmann::json& layers, const std::string& where,
               std::vector<std::string>& problems);

  static bool ParseColour(const nlohmann::json& value, Colour& out);

 private:
  Glyphs& glyphs_;
};

}  // namespace tool::art
