/*
 * Builds the services in the order they depend on each other, steps them once per frame and takes
 * them down again. The constructor makes this engine the current one and remembers the one before,
 * which the destructor restores, so engines may nest if the inner one is destroyed first. Time and
 * the scene are handed to services by pointer, so they must live as long as those services use
 * them.
 */
#include "engine/app/Engine.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/EngineComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/DeviceProfile.h"
#include "engine/input/Input.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererFactory.h"
#include "engine/tween/TweenService.h"
#include "engine/log/PlatformLog.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"

namespace engine {
namespace {
Engine* current_engine = nullptr;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  previous_ = current_engine;
  // Set before any service is built, so code run during construction can already reach Current().
  current_engine = this;
  if (options_.virtualClockStart)
    clock_ = std::make_unique<VirtualClock>(*options_.virtualClockStart);
  else
    clock_ = std::make_unique<SystemClock>();
  routines_.SetTime(&time_);
  random_ = options_.seed ? std::make_unique<Random>(*options_.seed) : std::make_unique<Random>();
  device_ = std::make_unique<DeviceProfile>();
  if (!options_.deviceProfile.empty()) device_->LoadFile(options_.deviceProfile);
  std::error_code ec;
  // Must come before the preference store, whose file lies in this directory. The error code
  // overload reports failure without throwing, and start-up goes on.
  std::filesystem::create_directories(options_.dataDir, ec);
  prefs_ = std::make_unique<PreferenceStore>(options_.dataDir / "prefs.sqlite");
  mainThread_ = std::make_unique<MainThreadQueue>();
  HttpSettings http;
  http.caFile = options_.caFile;
  http_ = std::make_unique<HttpClient>(*mainThread_, http);
  // Real sound only with a window; headless players keep the same state.
  audio_ = std::make_unique<AudioSystem>(options_.renderer == RendererKind::Window ? AudioOutputKind::Device
                                                                                   : AudioOutputKind::Headless);
  audio_->SetTime(&time_);
  AssetDatabaseOptions assets;
  assets.root = options_.assetsDir;
  assets.time = &time_;
  assets.scene = &scene_;
  // A window draws atlases soon after they load: decode them meanwhile.
  assets.decodeAhead = options_.renderer == RendererKind::Window;
  assets_ = std::make_unique<AssetDatabase>(assets);
  RegisterEngineComponents();
  assets_->ServeSprites();
  input_ = std::make_unique<Input>(&scene_);
  tweens_ = std::make_unique<TweenService>();
  // Tweens draw from the engine's own random service, so a fixed seed covers them too.
  tweens_->SetRandomSource([this] { return static_cast<float>(random_->Value()); });
  // Fonts exist in every front end so text measures (and layouts) the same headless.
  fonts_ = std::make_unique<FontLibrary>();
  fonts_->InstallAsTextMeasurer();
  renderer_ = CreateRenderer(options_.renderer, options_.pixelWidth, options_.pixelHeight, options_.windowTitle,
                             fonts_.get());
}

Engine::~Engine() {
  // Objects go first, while Current() and all services still work for their teardown code.
  scene_.Clear();
  tweens_.reset();
  routines_.StopAll();
  // The client stops before the queue it delivers to is closed.
  http_->Shutdown();
  mainThread_->Close();
  current_engine = previous_;
}

// Needs a living engine: code that may run without one asks HasCurrent first, as Animator::Update
// does.
Engine& Engine::Current() { return *current_engine; }
bool Engine::HasCurrent() { return current_engine != nullptr; }

VirtualClock* Engine::virtualClock() { return dynamic_cast<VirtualClock*>(clock_.get()); }

void Engine::RunFrame(float dt) {
  time_.BeginFrame(dt);
  clock_->Advance(dt);
  input_->ProcessEvents(scene_);
  // Waits before the pump, so answers that arrive meanwhile are delivered in this frame, ahead of
  // the behaviours' Update.
  if (options_.settleHttpSeconds > 0) http_->WaitUntilIdle(options_.settleHttpSeconds);
  mainThread_->Pump();
  assets_->Update();
  scene_.UpdateBehaviours();
  routines_.Tick();
  tweens_->Update(time_.deltaTime(), time_.unscaledDeltaTime());
  // Audio gets unscaled time, so slowing the game does not slow its clock.
  audio_->Update(time_.unscaledDeltaTime());
  scene_.LateUpdateBehaviours();
  // Comes before drawing, so objects removed here are missing from this frame's picture.
  scene_.FlushDestroyed(time_.time());
  if (options_.drawEveryFrame) drawer_.Draw(scene_, *renderer_);
  routines_.TickEndOfFrame();
}

void Engine::DrawNow() { drawer_.Draw(scene_, *renderer_); }

template <class F>
void Engine::ForEachActiveBehaviour(F&& f) {
  // Works on a list of weak handles, because a handler may destroy or disable other behaviours.
  // Each is checked just before its call, and ones created meanwhile are not notified.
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
