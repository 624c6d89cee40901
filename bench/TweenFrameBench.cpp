// One frame of the tweens that run while the reels turn, without the rest of
// the engine: five reels, each with its spin sequence (a start delay, an
// ease-in to just past the stop, then a straight settle) and its decoration
// call (a sequence holding only an interval, on real time), staggered as the
// reels are. When the last reel has stopped the next spin is set up, so the
// figure is the average over a whole spin. The setters only store the value:
// what is measured is the tween service's own work.

#include <benchmark/benchmark.h>

#include <array>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"

namespace {

constexpr float kFrame = 1.f / 60;
constexpr int kReels = 5;

struct Reel {
  engine::GameObject object{"Reel"};
  float y = 0;
  int stops = 0;
};

void StartSpin(engine::TweenService& tweens, std::array<Reel, kReels>& reels) {
  for (int i = 0; i < kReels; ++i) {
    Reel& reel = reels[static_cast<size_t>(i)];
    const float delay = 0.1f * static_cast<float>(i);
    tweens.CreateSequence().AppendInterval(delay + 0.3f).SetUpdate(true).SetTarget(&reel.object);
    auto height = [&reel] { return reel.y; };
    auto move = [&reel](float y) { reel.y = y; };
    const float target = reel.y - 1500;
    tweens.CreateSequence()
        .Append(tweens.To(&reel.object, height, move, target - 40, 1.6f).SetEase(engine::Ease::InSine))
        .Append(tweens.To(&reel.object, height, move, target, 0.2f).SetEase(engine::Ease::Linear))
        .SetDelay(delay)
        .SetTarget(&reel.object)
        .OnComplete([&reel] { ++reel.stops; });
  }
}

void BM_TweenReelsTurning(benchmark::State& state) {
  engine::TweenService tweens;
  std::array<Reel, kReels> reels;
  StartSpin(tweens, reels);
  int spins = 1;
  for (auto _ : state) {
    tweens.Update(kFrame, kFrame);
    // The last reel stops last, after every decoration call has ended.
    if (reels[kReels - 1].stops == spins) {
      StartSpin(tweens, reels);
      ++spins;
    }
    benchmark::DoNotOptimize(reels[0].y);
  }
  state.counters["stops"] = static_cast<double>(reels[kReels - 1].stops);
}
BENCHMARK(BM_TweenReelsTurning);

}  // namespace
