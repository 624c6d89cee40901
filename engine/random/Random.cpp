#include "engine/random/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

// Spreads one 64-bit seed over the four words of state; never yields the
// all-zero state xoshiro cannot leave.
std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t SystemSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

Random::Random() : Random(SystemSeed()) {}

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
  seed_ = seed;
  std::uint64_t x = seed;
  for (auto& word : state_) word = SplitMix64(x);
}

double Random::NextDouble() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }

float Random::Value() {
  // 2^24 evenly spaced steps from 0 to 1 inclusive; each is exact in a float.
  constexpr float kSteps = static_cast<float>((1u << 24) - 1);
  return static_cast<float>(NextU64() >> 40) / kSteps;
}

float Random::Range(float a, float b) {
  const float v = a + (b - a) * Value();
  // Rounding must not carry the value past either end.
  return std::clamp(v, std::min(a, b), std::max(a, b));
}

}  // namespace engine
