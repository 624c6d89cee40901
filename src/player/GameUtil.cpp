#include "player/GameUtil.h"

#include <cstdint>
#include <memory>

#include "app/Log.h"
#include "engine/app/Engine.h"
#include "engine/random/Random.h"

namespace {

struct SetUp {
  const EEDataManager* tables = nullptr;
  std::unique_ptr<engine::Random> standIn;  // only without an engine
};

SetUp& State() {
  static SetUp state;
  return state;
}

engine::DateTime Now() {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().clock().Now() : engine::DateTime::SystemNow();
}

// The 100 ns ticks since 01/01/0001 of a local date-time.
std::int64_t Ticks(const engine::DateTime& when) {
  return (when.UnixMilliseconds() - engine::DateTime::MinValue().UnixMilliseconds()) * 10000;
}

bool IsDigitOrLetter(int code) {
  return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

}  // namespace

void GameUtil::SetDataManager(const EEDataManager* tables) { State().tables = tables; }

const EEDataManager* GameUtil::DataManager() { return State().tables; }

engine::Random& GameUtil::Random() {
  if (engine::Engine::HasCurrent()) return engine::Engine::Current().random();
  SetUp& state = State();
  if (!state.standIn) state.standIn = std::make_unique<engine::Random>();
  return *state.standIn;
}

int GameUtil::PickWeighted(const std::vector<int>& weights) {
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

std::string GameUtil::NewUID() {
  engine::Random generator(static_cast<std::uint64_t>(Ticks(Now()) % 1000000));
  std::string uid;
  while (uid.size() < 8) {
    const int code = generator.Range(48, 122);
    if (IsDigitOrLetter(code)) uid.push_back(static_cast<char>(code));
  }
  return uid;
}
