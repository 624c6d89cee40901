// The engine's frame without drawing: a tree of 2,000 objects several levels
// deep, 500 endless tweens on them and 200 routines waiting in loops (on
// frames and on seconds). The tree has no canvas and the engine the null
// renderer, so nothing is drawn: the frame is behaviours, routines, tweens
// and destruction. BM_MainScreenFrameDrawn* measure frames that draw.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Wait.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/CanvasGroup.h"

namespace {

constexpr float kFrame = 1.f / 60;

engine::Routine EveryFrame(int& ticks) {
  for (;;) {
    ++ticks;
    co_await engine::Wait::Frames(1);
  }
}

engine::Routine EveryHalfSecond(int& ticks) {
  for (;;) {
    ++ticks;
    co_await engine::Wait::Seconds(0.5f);
  }
}

// A behaviour that runs one waiting routine, as a blinking light or a
// countdown label would.
class Ticker : public engine::Behaviour {
 public:
  explicit Ticker(bool everyFrame) : everyFrame_(everyFrame) {}
  std::string_view TypeName() const override { return "Ticker"; }
  int ticks = 0;

 protected:
  void Start() override { StartRoutine(everyFrame_ ? EveryFrame(ticks) : EveryHalfSecond(ticks)); }

 private:
  bool everyFrame_;
};

engine::EngineOptions OptionsFor(const std::filesystem::path& dir) {
  engine::EngineOptions options;
  options.dataDir = dir;  // the null renderer is the default
  return options;
}

struct BusyInterface {
  explicit BusyInterface(const std::filesystem::path& dir) : engine(OptionsFor(dir)) {
    engine::GameObject& root = engine.scene().CreateObject("Canvas");
    objects.push_back(&root);
    // 8 windows x 5 panels x 7 rows x 6 elements, four levels below the root.
    for (int w = 0; w < 8; ++w) {
      engine::GameObject& window = root.AddChild("Window" + std::to_string(w));
      objects.push_back(&window);
      for (int p = 0; p < 5; ++p) {
        engine::GameObject& panel = window.AddChild("Panel" + std::to_string(p));
        objects.push_back(&panel);
        for (int r = 0; r < 7; ++r) {
          engine::GameObject& row = panel.AddChild("Row" + std::to_string(r));
          objects.push_back(&row);
          for (int e = 0; e < 6; ++e) objects.push_back(&row.AddChild("Item" + std::to_string(e)));
        }
      }
    }
    // Routines on 200 of the elements, half waiting on frames, half on seconds.
    for (int i = 0; i < 200; ++i) objects[10 + i * 9]->AddComponent<Ticker>(i % 2 == 0);
    // 500 endless tweens of the usual kinds: bobbing, pulsing, turning, fading.
    for (int i = 0; i < 500; ++i) {
      engine::GameObject& o = *objects[5 + i * 4];
      engine::RectTransform& t = o.transform();
      switch (i % 4) {
        case 0: tweens().LocalMoveY(t, -20, 0.7f).SetRelative().SetLoops(-1, engine::LoopType::Yoyo); break;
        case 1: tweens().Scale(t, 1.1f, 0.3f).SetLoops(-1, engine::LoopType::Yoyo); break;
        case 2: tweens().LocalRotate(t, 360, 2).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Incremental); break;
        default: tweens().Fade(o.AddComponent<engine::CanvasGroup>(), 0.3f, 0.8f).SetLoops(-1, engine::LoopType::Yoyo); break;
      }
    }
    Frame();  // Awake and Start: the routines begin
  }

  void Frame() { engine.RunFrame(kFrame); }
  engine::TweenService& tweens() { return engine.tweens(); }

  engine::Engine engine;
  std::vector<engine::GameObject*> objects;
};

std::filesystem::path BenchDir(const char* name) {
  return std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
}

void BM_FrameWithoutDrawingOf2000ObjectsWith500TweensAnd200Routines(benchmark::State& state) {
  const auto dir = BenchDir("frame-bench");
  {
    BusyInterface ui(dir);
    for (int i = 0; i < 120; ++i) ui.Frame();  // past the first loops and half-second waits
    for (auto _ : state) ui.Frame();
    state.counters["objects"] = static_cast<double>(ui.objects.size());
    state.counters["tweens"] = static_cast<double>(ui.tweens().ActiveCount());
    state.counters["routines"] = static_cast<double>(ui.engine.routines().Count());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWithoutDrawingOf2000ObjectsWith500TweensAnd200Routines)->Unit(benchmark::kMicrosecond);

// The tween step alone: 500 endless tweens advanced by one frame.
void BM_TweenUpdate500(benchmark::State& state) {
  engine::TweenService tweens;
  std::vector<std::unique_ptr<engine::GameObject>> objects;
  for (int i = 0; i < 500; ++i) {
    objects.push_back(std::make_unique<engine::GameObject>("Item"));
    engine::RectTransform& t = objects.back()->transform();
    if (i % 2 == 0)
      tweens.LocalMoveY(t, 20, 0.7f).SetLoops(-1, engine::LoopType::Yoyo);
    else
      tweens.Scale(t, 1.2f, 0.5f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Restart);
  }
  tweens.Update(kFrame, kFrame);
  for (auto _ : state) tweens.Update(kFrame, kFrame);
  state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_TweenUpdate500)->Unit(benchmark::kMicrosecond);

}  // namespace
