#pragma once
// A material: a named, shared, immutable description of a drawing effect
// that a graphic may carry (Graphic::SetMaterial). The graphic draws as it
// always does; its material then draws it once more on top, lit.
//
// Effect "sweep": a band of light crosses the graphic from left to right.
// Inside the band the graphic is drawn again, blended by `blend` and tinted
// by `color` (its alpha is the light's strength). The band is `bandWidth` of
// the graphic's width wide and brightest in its middle, fading towards its
// edges. It crosses in `sweepSeconds`; a new crossing starts every `period`
// seconds, so the graphic rests plain for period - sweepSeconds in between.
// The phase is the engine clock's (DrawContext::time): the same time draws
// the same frame.
//
// Asset file materials/<name>.json (AssetDatabase::LoadMaterial):
//   {"effect": "sweep", "blend": "additive", "color": [1, 0.95, 0.75, 0.8],
//    "bandWidth": 0.3, "sweepSeconds": 1.6, "period": 2.4}
// "effect" is required; the others default to the values shown. "blend" is
// "additive" or "alpha"; bandWidth lies in (0, 1]; sweepSeconds is above 0
// and period is at least sweepSeconds. Any other field is an error.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/BlendMode.h"
#include "engine/core/Math.h"

namespace engine {

class Material {
 public:
  enum class Effect { Sweep };

  // One vertical strip of the band: a world rect and how much of the light it gets (0..1].
  struct Strip {
    Rect rect;
    float strength = 0;
  };
  // Strips a band is drawn as; the light steps between them.
  static constexpr int kBandStrips = 16;
  struct LitStrips {
    std::array<Strip, kBandStrips> strips;
    int count = 0;
  };

  // The material described by a materials/<name>.json document, or null with
  // one message per bad field in `errors`.
  static std::shared_ptr<const Material> FromJson(std::string name, const nlohmann::json& description,
                                                  std::vector<std::string>& errors);

  const std::string& name() const { return name_; }
  Effect effect() const { return effect_; }
  BlendMode blend() const { return blend_; }
  Color color() const { return color_; }
  float bandWidth() const { return bandWidth_; }
  float sweepSeconds() const { return sweepSeconds_; }
  float period() const { return period_; }

  // The strips of `bounds` (a graphic's world rect) the light covers at
  // `time` seconds, left to right, cut to the bounds; none between crossings.
  LitStrips Lit(const Rect& bounds, double time) const;

 private:
  Material() = default;

  std::string name_;
  Effect effect_ = Effect::Sweep;
  BlendMode blend_ = BlendMode::Additive;
  Color color_{1, 0.95f, 0.75f, 0.8f};
  float bandWidth_ = 0.3f;
  float sweepSeconds_ = 1.6f;
  float period_ = 2.4f;
};

}  // namespace engine
