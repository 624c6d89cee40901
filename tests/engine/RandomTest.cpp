/*
 * Fixes the behaviour of a seeded random generator: exact output for a known seed, replay after
 * reseeding, the limits of its ranges and a rough evenness. All seeds are constants, so a failing
 * test fails again on the next run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/random/Random.h"

namespace engine {
namespace {

// A session replays only if these numbers never change, on any platform.
TEST(RandomTest, FixedSeedGivesTheSameNumbersEverywhere) {
  Random random(42);
  EXPECT_EQ(random.NextU64(), 0x15780b2e0c2ec716ull);
  EXPECT_EQ(random.NextU64(), 0x6104d9866d113a7eull);
  EXPECT_EQ(random.NextU64(), 0xae17533239e499a1ull);
}

TEST(RandomTest, SameSeedSameSequenceAndReseedingRestarts) {
  // Mixes all three kinds of draw, so a replay must also match when they alternate. A double holds
  // each int and float exactly, so comparing with == is sound.
  auto draw = [](Random& r) {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(r.Range(0, 1000));
      out.push_back(r.Range(-2.5f, 7.5f));
      out.push_back(r.Value());
    }
    return out;
  };
  Random a(7), b(7), c(8);
  const auto first = draw(a);
  EXPECT_EQ(first, draw(b));
  EXPECT_NE(first, draw(c));
  a.Seed(7);
  EXPECT_EQ(a.seed(), 7u);
  EXPECT_EQ(first, draw(a));
}

TEST(RandomTest, IntegerRangeExcludesItsUpperEnd) {
  struct Case {
    // {0, 1} can only give 0. The span of the last pair, 4294967295, does not fit in an int.
    int a, b;
  } cases[] = {{0, 1}, {0, 2}, {-3, 3}, {10, 13}, {INT_MIN, INT_MIN + 2}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MAX}};
  Random random(1);
  for (const auto& c : cases) {
    for (int i = 0; i < 2000; ++i) {
      const int v = random.Range(c.a, c.b);
      ASSERT_GE(v, c.a) << c.a << ".." << c.b;
      ASSERT_LT(v, c.b) << c.a << ".." << c.b;
    }
  }
}

TEST(RandomTest, EmptyIntegerRangeAnswersItsStart) {
  Random random(3);
  EXPECT_EQ(random.Range(5, 5), 5);
  // With reversed ends the int version gives its first argument, while the float version tested
  // below draws between the two.
  EXPECT_EQ(random.Range(9, 2), 9);
  EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, FloatDrawsStayWithinBothEnds) {
  Random random(11);
  for (int i = 0; i < 20000; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    const float r = random.Range(0.1f, 0.3f);
    ASSERT_GE(r, 0.1f);
    ASSERT_LE(r, 0.3f);
    const float reversed = random.Range(5.f, -5.f);
    ASSERT_GE(reversed, -5.f);
    ASSERT_LE(reversed, 5.f);
  }
  EXPECT_EQ(random.Range(2.f, 2.f), 2.f);
}

TEST(RandomTest, DrawsAreRoughlyUniform) {
  Random random(2024);
  constexpr int kBuckets = 7, kDraws = 70000;
  std::map<int, int> counts;
  double sum = 0;
  for (int i = 0; i < kDraws; ++i) {
    ++counts[random.Range(0, kBuckets)];
    sum += random.Value();
  }
  // A value outside 0 to 6 or an empty bucket would change this count.
  ASSERT_EQ(counts.size(), static_cast<size_t>(kBuckets));
  // Each bucket should get 70000 / 7 = 10000 draws, give or take 500.
  for (const auto& [value, n] : counts) EXPECT_NEAR(n, kDraws / kBuckets, kDraws / kBuckets * 0.05) << value;
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

}  // namespace
}  // namespace engine
