#pragma once
// The engine: owns every engine service and runs one frame at a time.
//
// One frame, top to bottom (RunFrame):
//   1. pointer events and clicks
//   2. main-thread work handed over by other threads (HTTP answers)
//   3. behaviours' Update, by execution order: the application controller's
//      per-frame work (which ticks the game's timers) comes first
//   4. routines waiting on frames, seconds or conditions
//   5. tweens, scaled then unscaled
//   6. audio players (clips that ended stop)
//   7. late work (LateUpdate)
//   8. deferred destruction
//   9. drawing
//  10. routines waiting for the end of the frame
//
// Engine::Current() is the engine of this process (tests make one per case);
// engine services are reached through it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/SceneDrawer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace engine {

class PreferenceStore;
class TweenService;
class Input;
class AssetDatabase;
class HttpClient;
class MainThreadQueue;
class AudioSystem;
class DeviceProfile;
class Random;
class Renderer;
class FontLibrary;

enum class RendererKind { Null, Window, Offscreen };

struct EngineOptions {
  std::filesystem::path assetsDir = SLOTS_DEFAULT_ASSETS;
  // Where the preference store and other saved files live.
  std::filesystem::path dataDir = ".";
  RendererKind renderer = RendererKind::Null;
  int pixelWidth = 540;
  int pixelHeight = 960;
  std::string windowTitle = "Slots";
  // The random service's seed; none draws one from the system.
  std::optional<std::uint64_t> seed;
  // With a start time the wall clock is virtual and moves with the frames;
  // without one it is the system clock.
  std::optional<DateTime> virtualClockStart;
  // A device profile file (JSON); empty uses the desktop defaults.
  std::filesystem::path deviceProfile;
  // Headless runs replay exactly: before delivering main-thread work each
  // frame, wait (up to this many real seconds) for HTTP answers in flight, so
  // an answer lands on the same frame every run. 0 = deliver whatever arrived.
  double settleHttpSeconds = 0;
  // False: frames are not drawn (a headless script draws only for its
  // screenshots, through DrawNow).
  bool drawEveryFrame = true;
  // Certificate authorities for https; empty uses the system store.
  std::filesystem::path caFile;
};

class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  const EngineOptions& options() const { return options_; }

  Time& time() { return time_; }
  Clock& clock() { return *clock_; }
  // The virtual clock, or null when the wall clock is the system's.
  VirtualClock* virtualClock();
  Scene& scene() { return scene_; }
  RoutineScheduler& routines() { return routines_; }
  PreferenceStore& prefs() { return *prefs_; }
  AssetDatabase& assets() { return *assets_; }
  MainThreadQueue& mainThread() { return *mainThread_; }
  HttpClient& http() { return *http_; }
  AudioSystem& audio() { return *audio_; }
  DeviceProfile& device() { return *device_; }
  Random& random() { return *random_; }
  Input& input() { return *input_; }
  TweenService& tweens() { return *tweens_; }
  FontLibrary& fonts() { return *fonts_; }
  Renderer& renderer() { return *renderer_; }

  // Runs one frame that lasted dt real seconds.
  void RunFrame(float dt);
  // Draws the scene as it stands, outside the frame (for screenshots).
  void DrawNow();

  // Sends the application events to every active behaviour.
  void NotifyFocus(bool hasFocus);
  void NotifyPause(bool paused);
  void NotifyQuit();
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

 private:
  template <class F>
  void ForEachActiveBehaviour(F&& f);

  EngineOptions options_;
  Time time_;
  std::unique_ptr<Clock> clock_;
  RoutineScheduler routines_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<DeviceProfile> device_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<MainThreadQueue> mainThread_;
  std::unique_ptr<HttpClient> http_;  // after the queue it delivers to: destroyed first
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<AssetDatabase> assets_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<TweenService> tweens_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<Renderer> renderer_;  // after the fonts it draws with: destroyed first
  SceneDrawer drawer_;
  Scene scene_;  // last member: destroyed first, while the services above still exist
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
