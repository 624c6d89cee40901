#include "player/RandomDraws.h"

#include <cstdint>

#include "core/Log.h"
#include "engine/app/Engine.h"
#include "engine/random/Random.h"
#include "engine/time/Clock.h"

namespace {

engine::DateTime Now() {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().clock().Now() : engine::DateTime::SystemNow();
}

bool IsDigitOrLetter(int code) {
  return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

}  // namespace

engine::Random& RandomDraws::Random() {
  if (engine::Engine::HasCurrent()) return engine::Engine::Current().random();
  static engine::Random standIn;
  return standIn;
}

int RandomDraws::PickWeighted(const std::vector<int>& weights) {
  if (weights.empty()) {
    Log::Error("GameUtil.PickWeighted: no weights to pick from");
    return -1;
  }
  std::int64_t sum = 0;
  for (int weight : weights) sum += weight;
  std::int64_t r = sum > 0 ? static_cast<std::int64_t>(Random().NextBelow(static_cast<std::uint64_t>(sum))) : 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    r -= weights[i];
    if (r < 0) return static_cast<int>(i);
  }
  return static_cast<int>(weights.size()) - 1;
}

std::string RandomDraws::NewUID() {
  // The clock counts real 100 ns ticks, so the seed takes any of its million values.
  engine::Random generator(static_cast<std::uint64_t>(Now().Ticks() % 1000000));
  std::string uid;
  while (uid.size() < 8) {
    const int code = generator.Range(48, 122);
    if (IsDigitOrLetter(code)) uid.push_back(static_cast<char>(code));
  }
  return uid;
}
