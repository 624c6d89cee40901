// One frame of the tweens that run while the reels turn, without the rest of
// the engine: five reels, each with its spin sequence (a start delay, an
// ease-in to just past the stop, then a straight settle) and its decoration
// call (a sequence holding only an interval, on real time), staggered as the
// reels are. An iteration is a whole spin; "frames" is the rate of frames.
// The setters only store the value: what is measured is the tween service's
// own work.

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
  long frames = 0;
  int spins = 0;
  // One whole spin per iteration, so that every figure averages the same mix
  // of frames.
  for (auto _ : state) {
    StartSpin(tweens, reels);
    ++spins;
    // The last reel stops last, after every decoration call has ended.
    while (reels[kReels - 1].stops < spins) {
      tweens.Update(kFrame, kFrame);
      ++frames;
    }
    benchmark::DoNotOptimize(reels[0].y);
  }
  state.counters["frames_per_spin"] = static_cast<double>(frames) / spins;
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TweenReelsTurning);

}  // namespace
