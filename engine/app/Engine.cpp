#include "engine/app/Engine.h"

#include "engine/log/PlatformLog.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {
namespace {
Engine* current_engine = nullptr;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  previous_ = current_engine;
  current_engine = this;
  if (options_.virtualClockStart)
    clock_ = std::make_unique<VirtualClock>(*options_.virtualClockStart);
  else
    clock_ = std::make_unique<SystemClock>();
  routines_.SetTime(&time_);
  std::error_code ec;
  std::filesystem::create_directories(options_.dataDir, ec);
  prefs_ = std::make_unique<PreferenceStore>(options_.dataDir / "prefs.sqlite");
}

Engine::~Engine() {
  scene_.Clear();
  routines_.StopAll();
  current_engine = previous_;
}

Engine& Engine::Current() { return *current_engine; }
bool Engine::HasCurrent() { return current_engine != nullptr; }

VirtualClock* Engine::virtualClock() { return dynamic_cast<VirtualClock*>(clock_.get()); }

void Engine::RunFrame(float dt) {
  time_.BeginFrame(dt);
  clock_->Advance(dt);
  scene_.UpdateBehaviours();
  routines_.Tick();
  scene_.LateUpdateBehaviours();
  scene_.FlushDestroyed(time_.time());
  routines_.TickEndOfFrame();
}

template <class F>
void Engine::ForEachActiveBehaviour(F&& f) {
  std::vector<Weak<Behaviour>> all;
  for (Behaviour* b : scene_.FindObjectsOfType<Behaviour>()) all.emplace_back(b);
  for (auto& w : all)
    if (Behaviour* b = w.Get(); b && b->isActiveAndEnabled()) f(*b);
}

void Engine::NotifyFocus(bool hasFocus) {
  ForEachActiveBehaviour([&](Behaviour& b) { b.OnApplicationFocus(hasFocus); });
}

void Engine::NotifyPause(bool paused) {
  ForEachActiveBehaviour([&](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Engine::NotifyQuit() {
  ForEachActiveBehaviour([&](Behaviour& b) { b.OnApplicationQuit(); });
}

}  // namespace engine
