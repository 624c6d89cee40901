#pragma once
// The standard easing curves (Penner's equations) used by tweens.
//
// An ease maps normalised time t in [0, 1] to progress; every curve starts at
// 0 and ends at 1 exactly. Back and Elastic overshoot in between. The order of
// the enumerators is the usual one (Linear, then In/Out/InOut of Sine, Quad,
// Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce), so an ease type
// listed in that order elsewhere maps onto it one to one.

#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// How far Back curves swing past their ends (the classic 10 % overshoot).
inline constexpr float kDefaultBackOvershoot = 1.70158f;
// Elastic curves: amplitude 1 and a period of 0.3 (0.45 for InOut) of the duration.
inline constexpr float kDefaultElasticAmplitude = 1.f;

// Progress of the curve at t (clamped to [0, 1]).
//   overshootOrAmplitude: Back's overshoot, or Elastic's amplitude; a negative
//   value picks the curve's default. period: Elastic's period as a fraction of
//   the duration; 0 picks the default. Other curves ignore both.
namespace detail {
// The curves between the ends (0 < t < 1), Linear included.
float EaseCurve(Ease ease, float t, float overshootOrAmplitude, float period);
}  // namespace detail
// Inline for the ends and the straight line: sequences (linear) and tweens
// at rest or finished are evaluated every frame and need no curve.
inline float EaseEvaluate(Ease ease, float t, float overshootOrAmplitude = -1.f, float period = 0.f) {
  // The ends are exact for every curve, so a finished tween lands on its value.
  if (!(t > 0)) return 0.f;
  if (t >= 1) return 1.f;
  if (ease == Ease::Linear) return t;
  return detail::EaseCurve(ease, t, overshootOrAmplitude, period);
}

// "InOutSine" and the like; false for an unknown name (names compare exactly).
bool EaseFromName(std::string_view name, Ease& out);
std::string_view EaseName(Ease ease);

}  // namespace engine
