#pragma once
// The one seedable random generator of the game. Every draw of the game goes
// through it, so a seed and a script replay a whole session exactly.
//
// The generator is xoshiro256** seeded through splitmix64, and every
// distribution below is computed here from its 64-bit output, so one seed
// gives the same numbers with every compiler and standard library (the
// standard distributions differ between libraries).
//
// Ranges, as the game's rules read them:
//   Range(int a, int b)     uniform integer in [a, b): a .. b-1. When a >= b
//                           the range is empty and the answer is a.
//   Range(float a, float b) uniform in [a, b], both ends included; a > b
//                           is allowed and gives a value between them.
//   Value()                 uniform in [0, 1], both ends included.
//
// Main thread only.

#include <array>
#include <cstdint>

namespace engine {

class Random {
 public:
  // Seeded from the system's entropy source (a fresh session each run).
  Random();
  explicit Random(std::uint64_t seed);

  // Restarts the sequence: the same seed always gives the same draws.
  void Seed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  std::uint64_t NextU64();
  // Uniform in [0, bound); 0 when bound is 0. Unbiased.
  std::uint64_t NextBelow(std::uint64_t bound);
  // Uniform in [0, 1) with 53 bits.
  double NextDouble();

  int Range(int a, int b);
  float Range(float a, float b);
  float Value();

 private:
  static constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  std::array<std::uint64_t, 4> state_{};
  std::uint64_t seed_ = 0;
};

// The draws every spin makes many of, here so that they inline.

inline std::uint64_t Random::NextU64() {
  const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

inline std::uint64_t Random::NextBelow(std::uint64_t bound) {
  if (bound == 0) return 0;
  for (;;) {
    const std::uint64_t r = NextU64();
    // The few lowest values, below 2^64 mod bound, would make the modulo
    // uneven and are drawn again. That threshold is below the bound, so it
    // needs working out only for a value below the bound (almost never).
    if (r >= bound || r >= (0 - bound) % bound) return r % bound;
  }
}

inline int Random::Range(int a, int b) {
  if (a >= b) return a;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  return static_cast<int>(a + static_cast<std::int64_t>(NextBelow(span)));
}

}  // namespace engine
