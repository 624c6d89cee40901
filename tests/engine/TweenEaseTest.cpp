/*
 * Checks the easing curves as pure functions from progress to value, with no tween service
 * involved. Loops over the whole enum cover what holds for every curve, namely the exact end
 * points and the names. A table of hand-worked values then tells the individual formulas apart,
 * and sampling finds the peak of the overshooting one.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using engine::Ease;
using engine::EaseEvaluate;

namespace {

// Relies on InOutBounce being the last enumerator and on the values running from 0 without gaps. A
// curve added after it would go untested until this line is changed.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(engine::EaseName(ease)));
    EXPECT_EQ(EaseEvaluate(ease, 0.f), 0.f);
    EXPECT_EQ(EaseEvaluate(ease, 1.f), 1.f);
    // Outside the range the curve holds its ends.
    EXPECT_EQ(EaseEvaluate(ease, -0.5f), 0.f);
    EXPECT_EQ(EaseEvaluate(ease, 2.f), 1.f);
  }
}

TEST(TweenEase, MidValuesFollowTheStandardEquations) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // For example, InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, InCirc at 0.6 is 1 - sqrt(1 - 0.36) =
  // 0.2, and InBounce at 0.5 is 1 minus OutBounce at 0.5.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 1.f - std::cos(3.14159265f / 4)},
      {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 1.f - 0.03125f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutCirc, 0.4f, 0.8f},
      {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 1.f - 0.765625f},
      // 2^-5 * sin(2.8333 pi) + 1 with the default period 0.3.
      {Ease::OutElastic, 0.5f, 1.015625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EaseName(c.ease)) + " at " + std::to_string(c.t));
    // The tolerance absorbs float rounding in the sines, powers and roots; only the end points are
    // required to be exact.
    EXPECT_NEAR(EaseEvaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(TweenEase, BackOvershootsAndItsStrengthCanBeChosen) {
  float peak = 0, peakStrong = 0;
  // Samples 101 points, both ends included, which is fine enough to land near the top of the
  // curve.
  for (int i = 0; i <= 100; ++i) {
    peak = std::max(peak, EaseEvaluate(Ease::OutBack, i / 100.f));
    peakStrong = std::max(peakStrong, EaseEvaluate(Ease::OutBack, i / 100.f, 4.f));
  }
  EXPECT_GT(peak, 1.09f);  // the classic 10 % swing past the end
  EXPECT_LT(peak, 1.11f);
  EXPECT_GT(peakStrong, peak);
  // Overshoot 0 is a plain cubic ease-out.
  EXPECT_NEAR(EaseEvaluate(Ease::OutBack, 0.5f, 0.f), 0.875f, 1e-6f);
}

TEST(TweenEase, NamesRoundTripAndCompareExactly) {
  for (int i = 0; i < kEaseCount; ++i) {
    Ease parsed = Ease::Linear;
    const Ease ease = static_cast<Ease>(i);
    ASSERT_TRUE(engine::EaseFromName(engine::EaseName(ease), parsed));
    EXPECT_EQ(parsed, ease);
  }
  // Starts from a value other than the enum's first, so that a failed lookup which overwrote the
  // output would be noticed below.
  Ease out = Ease::OutBounce;
  EXPECT_FALSE(engine::EaseFromName("inoutsine", out));
  EXPECT_FALSE(engine::EaseFromName("", out));
  EXPECT_EQ(out, Ease::OutBounce);
}

}  // namespace
