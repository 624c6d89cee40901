/*
 * Computes the easing curves for times strictly between 0 and 1 and translates eases to and from
 * their names. EaseEvaluate answers the two ends itself and passes the rest to EaseCurve, which
 * picks a formula by enumerator; the elastic and bounce cases lean on the helpers here. Several
 * formulas only come close to 0 or 1 at the ends, so calling EaseCurve directly loses the exact
 * landing. The name table is indexed by the enumerator's value.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kPiF = 3.14159265f;

double OutBounce(double t) {
  // Four parabolas of the same steepness, joined where each reaches 1. As n is d squared, the
  // first gets there at t = 1 / d; the later ones dip to 0.75, 0.9375 and 0.984375 in between.
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
  if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// Amplitude below 1 cannot reach the ends; the classic equations then use 1
// and a quarter period of phase shift.
void ElasticShape(double& amplitude, double period, double& shift) {
  if (amplitude < 1) {
    amplitude = 1;
    shift = period / 4;
  } else {
    // Chosen so that amplitude * sin(-shift * w) is -1, which makes the curve start at 0.
    // Amplitude 2 gives a shift of period / 12, and 2 * sin(-pi / 6) = -1. Below 1 the asin would
    // be NaN, hence the other branch.
    shift = period / (2 * kPi) * std::asin(1 / amplitude);
  }
}

// Must keep the order of the Ease enumerators, since both lookups below convert between index and
// enumerator by a plain cast.
constexpr std::array<std::string_view, 31> kEaseNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float detail::EaseCurve(Ease ease, float tf, float overshootOrAmplitude, float periodArg) {
  const double t = tf;
  switch (ease) {
    case Ease::Linear: return tf;
    // Single precision is plenty here, and these run every frame for many tweens.
    case Ease::InSine: return 1.f - std::cos(tf * kPiF / 2);
    case Ease::OutSine: return std::sin(tf * kPiF / 2);
    case Ease::InOutSine: return (1.f - std::cos(kPiF * tf)) / 2;
    case Ease::InQuad: return static_cast<float>(t * t);
    case Ease::OutQuad: return static_cast<float>(t * (2 - t));
    // The InOut curves run the In shape at half size up to t = 0.5 and the Out shape after it,
    // meeting at 0.5. Here t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    case Ease::InOutQuad: return static_cast<float>(t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2);
    case Ease::InCubic: return static_cast<float>(t * t * t);
    case Ease::OutCubic: return static_cast<float>(1 - std::pow(1 - t, 3));
    case Ease::InOutCubic: return static_cast<float>(t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2);
    case Ease::InQuart: return static_cast<float>(std::pow(t, 4));
    case Ease::OutQuart: return static_cast<float>(1 - std::pow(1 - t, 4));
    case Ease::InOutQuart: return static_cast<float>(t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2);
    case Ease::InQuint: return static_cast<float>(std::pow(t, 5));
    case Ease::OutQuint: return static_cast<float>(1 - std::pow(1 - t, 5));
    case Ease::InOutQuint: return static_cast<float>(t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2);
    // Near t = 0 this gives about 2^-10, roughly 0.001, so the curve starts with a tiny step from
    // the exact 0 of EaseEvaluate.
    case Ease::InExpo: return static_cast<float>(std::pow(2, 10 * t - 10));
    case Ease::OutExpo: return static_cast<float>(1 - std::pow(2, -10 * t));
    case Ease::InOutExpo:
      return static_cast<float>(t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2);
    // The square roots need t within [0, 1]; outside it they give NaN.
    case Ease::InCirc: return static_cast<float>(1 - std::sqrt(1 - t * t));
    case Ease::OutCirc: return static_cast<float>(std::sqrt(1 - (t - 1) * (t - 1)));
    case Ease::InOutCirc:
      return static_cast<float>(t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                                        : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic: {
      const bool inOut = ease == Ease::InOutElastic;
      const double period = periodArg > 0 ? periodArg : (inOut ? 0.45 : 0.3);
      // Only a negative value means the default; one from 0 up to 1 is kept here and then raised
      // to 1 by ElasticShape.
      double amplitude = overshootOrAmplitude < 0 ? kDefaultElasticAmplitude : overshootOrAmplitude;
      double shift = 0;
      ElasticShape(amplitude, period, shift);
      const double w = 2 * kPi / period;
      if (ease == Ease::InElastic)
        return static_cast<float>(-(amplitude * std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - shift) * w)));
      if (ease == Ease::OutElastic)
        return static_cast<float>(amplitude * std::pow(2, -10 * t) * std::sin((t - shift) * w) + 1);
      // Runs from -1 to 1, so the swing grows until the middle and dies away after it. Both
      // formulas give 0.5 at u = 0.
      const double u = 2 * t - 1;
      if (u < 0) return static_cast<float>(-0.5 * amplitude * std::pow(2, 10 * u) * std::sin((u - shift) * w));
      return static_cast<float>(0.5 * amplitude * std::pow(2, -10 * u) * std::sin((u - shift) * w) + 1);
    }
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack: {
      // An overshoot of 0 is a real choice and leaves a plain cubic. With the default, InBack
      // stays below 0 until t = s / (s + 1), about 0.63.
      const double s = overshootOrAmplitude < 0 ? kDefaultBackOvershoot : overshootOrAmplitude;
      if (ease == Ease::InBack) return static_cast<float>(t * t * ((s + 1) * t - s));
      if (ease == Ease::OutBack) {
        const double u = t - 1;
        return static_cast<float>(u * u * ((s + 1) * u + s) + 1);
      }
      // Each half is drawn at half height, which would halve the swing as well; the larger factor
      // brings the default back to about 10 %.
      const double s2 = s * 1.525;
      if (t < 0.5) return static_cast<float>(std::pow(2 * t, 2) * ((s2 + 1) * 2 * t - s2) / 2);
      return static_cast<float>((std::pow(2 * t - 2, 2) * ((s2 + 1) * (2 * t - 2) + s2) + 2) / 2);
    }
    // OutBounce played backwards and upside down; InOutBounce joins both forms at half size.
    case Ease::InBounce: return static_cast<float>(1 - OutBounce(1 - t));
    case Ease::OutBounce: return static_cast<float>(OutBounce(t));
    case Ease::InOutBounce:
      return static_cast<float>(t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2);
  }
  // Reached only by a value that is not an enumerator, which then behaves as Linear.
  return tf;
}

// On failure out keeps its former value, so a caller can preset a fallback.
bool EaseFromName(std::string_view name, Ease& out) {
  for (size_t i = 0; i < kEaseNames.size(); ++i) {
    if (kEaseNames[i] == name) {
      out = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

std::string_view EaseName(Ease ease) {
  const auto i = static_cast<size_t>(ease);
  // A negative value becomes a huge size_t, so this one test covers both directions; the result is
  // then an empty view.
  return i < kEaseNames.size() ? kEaseNames[i] : std::string_view{};
}

}  // namespace engine
