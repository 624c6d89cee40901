/*
 * Turns a JSON description into an immutable material and works out, for a given time, which parts
 * of a rectangle its moving light covers. FromJson starts from the member defaults, overwrites the
 * fields that are present and valid, and hands the material out only if no problem was collected.
 * Lit keeps no state: its result follows from the bounds, the time and the checked values, and it
 * relies on period being above zero and at least sweepSeconds.
 */
#include "engine/assets/Material.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/JsonFields.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

std::shared_ptr<const Material> Material::FromJson(std::string name, const nlohmann::json& description,
                                                   std::vector<std::string>& errors) {
  if (!description.is_object()) {
    errors.push_back("a material is a JSON object, not " + description.dump());
    return nullptr;
  }
  std::shared_ptr<Material> material(new Material());
  material->name_ = std::move(name);
  PropertyErrors problems;
  JsonFields fields(description, problems);
  if (!fields.Find("effect"))
    fields.Fail("effect", "missing (the only effect is \"sweep\")");
  else
    fields.ReadEnum("effect", material->effect_, {{"sweep", Effect::Sweep}});
  fields.ReadEnum("blend", material->blend_, {{"additive", BlendMode::Additive}, {"alpha", BlendMode::Alpha}});
  if (Color color; fields.Read("color", color)) {
    const auto unit = [](float v) { return v >= 0 && v <= 1; };
    if (unit(color.r) && unit(color.g) && unit(color.b) && unit(color.a))
      material->color_ = color;
    else
      fields.Fail("color", "components lie in 0..1");
  }
  if (float width = 0; fields.Read("bandWidth", width)) {
    if (width > 0 && width <= 1)
      material->bandWidth_ = width;
    else
      fields.Fail("bandWidth", "lies in (0, 1], not " + std::to_string(width));
  }
  if (float seconds = 0; fields.Read("sweepSeconds", seconds)) {
    if (seconds > 0 && std::isfinite(seconds))
      material->sweepSeconds_ = seconds;
    else
      fields.Fail("sweepSeconds", "is above 0, not " + std::to_string(seconds));
  }
  if (float period = 0; fields.Read("period", period)) material->period_ = period;
  // Checked even when the document gives no period: a sweepSeconds of 3 fails against the default
  // period of 2.4. The negated comparison also catches NaN.
  if (!(material->period_ >= material->sweepSeconds_) || !std::isfinite(material->period_))
    fields.Fail("period", "is at least sweepSeconds (" + std::to_string(material->sweepSeconds_) + "), not " +
                              std::to_string(material->period_));
  fields.ReportUnknown({"effect", "blend", "color", "bandWidth", "sweepSeconds", "period"});
  if (!problems.Empty()) {
    errors.insert(errors.end(), problems.Items().begin(), problems.Items().end());
    return nullptr;
  }
  return material;
}

Material::LitStrips Material::Lit(const Rect& bounds, double time) const {
  LitStrips lit;
  if (bounds.width <= 0 || bounds.height <= 0) return lit;
  // fmod keeps the sign of the time, so a negative phase is moved up by one period: with period
  // 2.4, time -0.5 becomes 1.9, which is in the rest after a 1.6 second sweep.
  double phase = std::fmod(time, static_cast<double>(period_));
  if (phase < 0) phase += period_;
  if (phase >= sweepSeconds_) return lit;
  // The band enters wholly left of the bounds and leaves wholly right of them.
  const float band = bounds.width * bandWidth_;
  const float progress = static_cast<float>(phase / sweepSeconds_);
  // For bounds at x 0, width 100 and bandWidth 0.3 the band is 30 wide; its left edge goes from
  // -30 through 35 at half time towards 100.
  const float bandLeft = bounds.x - band + (bounds.width + band) * progress;
  const float strip = band / kBandStrips;
  for (int i = 0; i < kBandStrips; ++i) {
    // Strips wholly outside the bounds end up with right <= left and are skipped, so count may be
    // below kBandStrips.
    const float left = std::max(bounds.x, bandLeft + strip * i);
    const float right = std::min(bounds.x + bounds.width, bandLeft + strip * (i + 1));
    if (right <= left) continue;
    // Brightest in the middle of the band, falling off smoothly to its edges.
    const float strength = std::sin(kPi * (i + 0.5f) / kBandStrips);
    lit.strips[lit.count++] = {{left, bounds.y, right - left, bounds.height}, strength};
  }
  return lit;
}

}  // namespace engine
