// The game's executable: a window by default, headless with --headless.
//
// The game starts from its interface root and application controller
// (GameLaunch). --template shows one interface template under a bare
// interface root instead, which is how a layout is previewed while it is made.

#include <CLI/CLI.hpp>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/GameLaunch.h"
#include "app/ScriptDriver.h"
#include "config/BackendEndpoints.h"
#include "engine/app/Engine.h"
#include "engine/app/FrontEnd.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererFactory.h"
#include "engine/time/DateTime.h"
#include "sdk/analytics/EventFile.h"
#include "windows/UI_Loading.h"

namespace {

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "slots";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "slots";
  return "slots-data";
}

struct LaunchOptions {
  bool headless = false;
  std::string frames;  // the numbers as given, checked after parsing
  std::string assets = SLOTS_DEFAULT_ASSETS;
  std::string dataDir = DefaultDataDir().string();
  std::string seed;
  std::string device;
  std::string now;
  std::string templateName;  // empty: the game itself
  int width = 540;
  int height = 960;
  std::string screenshot;
  std::string script;
  std::string loadingSeconds;  // development: shorter loading bar
  BackendSettings backend;     // empty addresses: the embedded back-end
  std::vector<std::string> scenarioValues;  // KEY=VALUE
  std::string events;          // empty: events.jsonl in the data directory
  std::string eventsMaxBytes;  // empty: the event log's own rotation size
};

// Each given back-end address in its normal form; false, with the option
// named on the error stream, for one that is not a base address.
bool NormalizeBackendSettings(BackendSettings& settings) {
  const std::pair<const char*, std::string*> given[] = {{"--backend", &settings.all},
                                                        {"--product-url", &settings.productInfo},
                                                        {"--attribution-url", &settings.attribution},
                                                        {"--location-url", &settings.location}};
  for (const auto& [option, address] : given) {
    if (address->empty()) continue;
    const auto base = BackendEndpoints::NormalizeBase(*address);
    if (!base) {
      std::cerr << option << ": expected http://host[:port] or https://host[:port], got \"" << *address << "\"\n";
      return false;
    }
    *address = *base;
  }
  return true;
}

// --scenario-set values before the game's first frame; false, with the value
// named on the error stream, for a malformed or refused one.
bool ApplyScenarioValues(const std::vector<std::string>& values) {
  for (const std::string& assignment : values) {
    const size_t equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0 ||
        !SetGameScenario(std::string_view(assignment).substr(0, equals),
                         std::string_view(assignment).substr(equals + 1))) {
      std::cerr << "--scenario-set: unknown key or bad value in \"" << assignment << "\" (expected KEY=VALUE)\n";
      return false;
    }
  }
  return true;
}

// The option's text as a whole number in [0, most]; otherwise false, with the
// option named on the error stream.
template <class Whole>
bool ParseCount(const char* option, const std::string& text, Whole most, Whole& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  bool negative = false;
  if constexpr (std::is_signed_v<Whole>) negative = out < 0;
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || negative || out > most) {
    std::cerr << option << ": expected a whole number from 0 to " << most << ", got \"" << text << "\"\n";
    return false;
  }
  return true;
}

// The option's text as a finite number of seconds, 0 or more.
bool ParseSeconds(const char* option, const std::string& text, float& out) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0 ||
      value > std::numeric_limits<float>::max()) {
    std::cerr << option << ": expected seconds (0 or more), got \"" << text << "\"\n";
    return false;
  }
  out = static_cast<float>(value);
  return true;
}

// The interface root with the template under it, stretched over the screen.
bool ShowTemplate(engine::Engine& engine, const std::string& name) {
  engine::GameObject& root = engine.scene().CreateObject("UICanvas");
  root.AddComponent<engine::Canvas>();
  engine::GameObject* shown = engine.assets().Instantiate(name, &root);
  if (!shown) return false;
  shown->transform().StretchToParent();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  LaunchOptions o;
  CLI::App app{"Lucky Reels: a five-reel slot machine with reward games"};
  app.add_flag("--headless", o.headless, "Run without a window or sound device");
  app.add_option("--frames", o.frames, "Stop after this many frames (headless: 60 a second of game time)");
  app.add_option("--assets", o.assets, "The built asset folder")->capture_default_str();
  app.add_option("--data-dir", o.dataDir, "Where the save lives")->capture_default_str();
  app.add_option("--seed", o.seed, "Seed of the random generator (a seed and a script reproduce a session)");
  app.add_option("--device", o.device, "A device profile (JSON file)");
  app.add_option("--now", o.now, "Start the wall clock at this local time, \"MM/dd/yyyy HH:mm:ss\"");
  app.add_option("--template", o.templateName, "Preview this interface template instead of starting the game");
  app.add_option("--width", o.width, "Window width in pixels")->capture_default_str();
  app.add_option("--height", o.height, "Window height in pixels")->capture_default_str();
  app.add_option("--script", o.script, "Headless: run this script (- reads standard input), then quit");
  app.add_option("--screenshot", o.screenshot, "Headless: draw offscreen and write the last frame to this PNG");
  app.add_option("--loading-seconds", o.loadingSeconds,
                 "Development only: the loading bar fills in at most this many seconds (the game's is 15)");
  app.add_option("--backend", o.backend.all,
                 "Base address of one back-end for every request (default: the game's own, in-process)");
  app.add_option("--product-url", o.backend.productInfo, "Base address of the product-info server");
  app.add_option("--attribution-url", o.backend.attribution, "Base address of the attribution server");
  app.add_option("--location-url", o.backend.location, "Base address of the location server");
  app.add_option("--scenario-set", o.scenarioValues,
                 "A scenario value before the start, KEY=VALUE (backend.mode=down, ads.fill=0); repeatable");
  app.add_option("--events", o.events, "The analytics event log (JSON lines; default events.jsonl in the data dir)");
  app.add_option("--events-max-bytes", o.eventsMaxBytes,
                 "Size at which the event log is moved aside to FILE.1 and started anew");
  CLI11_PARSE(app, argc, argv);

  long long frames = 0;
  if (!o.frames.empty() && !ParseCount("--frames", o.frames, std::numeric_limits<long long>::max(), frames)) return 2;
  std::uint64_t seed = 0;
  if (!o.seed.empty() && !ParseCount("--seed", o.seed, std::numeric_limits<std::uint64_t>::max(), seed)) return 2;
  float loadingSeconds = -1;  // not given: the game's own wait
  if (!o.loadingSeconds.empty() && !ParseSeconds("--loading-seconds", o.loadingSeconds, loadingSeconds)) return 2;
  if (!NormalizeBackendSettings(o.backend)) return 2;
  std::uintmax_t eventsMaxBytes = sdk::EventFile::DefaultRotateBytes;
  if (!o.eventsMaxBytes.empty() &&
      !ParseCount("--events-max-bytes", o.eventsMaxBytes, std::numeric_limits<std::uintmax_t>::max(), eventsMaxBytes))
    return 2;
  if (!o.templateName.empty() && !o.scenarioValues.empty()) {
    std::cerr << "--scenario-set: a template preview has no scenario values\n";
    return 2;
  }

  if (!o.script.empty()) o.headless = true;
  if (!o.headless) {
    // A window nobody can see would leave the game running unseen.
    if (const std::string reason = engine::WindowInvisibleReason(); !reason.empty()) {
      std::cerr << "The game window cannot be shown: " << reason
                << ". Start it on a display, or run it with --headless.\n";
      return 2;
    }
  }
  // The script is opened before anything else is touched, so a mistyped name
  // leaves the data directory as it was.
  std::ifstream scriptFile;
  if (!o.script.empty() && o.script != "-") {
    scriptFile.open(o.script);
    if (!scriptFile) {
      std::cerr << "--script: cannot read " << o.script << "\n";
      return 2;
    }
  }

  engine::EngineOptions options;
  options.assetsDir = o.assets;
  options.dataDir = o.dataDir;
  options.renderer = !o.headless                                  ? engine::RendererKind::Window
                     : o.screenshot.empty() && o.script.empty() ? engine::RendererKind::Null
                                                                : engine::RendererKind::Offscreen;
  // A script draws only for its screenshots.
  options.drawEveryFrame = o.script.empty();
  options.pixelWidth = o.width;
  options.pixelHeight = o.height;
  options.windowTitle = "Lucky Reels";
  options.deviceProfile = o.device;
  if (!o.seed.empty()) options.seed = seed;
  if (!o.now.empty()) {
    auto start = engine::DateTime::ParseSaveText(o.now);
    if (!start) {
      std::cerr << "--now: expected \"MM/dd/yyyy HH:mm:ss\", got \"" << o.now << "\"\n";
      return 2;
    }
    options.virtualClockStart = *start;
  } else if (o.headless) {
    // Headless runs always use a virtual clock that moves with the frames.
    options.virtualClockStart = engine::DateTime::SystemNow();
  }
  // Game time follows the frames: each frame waits for the answers in
  // flight (every request ends by its time-out), so an answer lands on the
  // same frame in every run.
  if (o.headless) options.settleHttpSeconds = 30;
  if (!std::filesystem::is_directory(options.assetsDir)) {
    std::cerr << "--assets: no asset folder at " << options.assetsDir.string() << "\n";
    return 2;
  }

  // The game's back-end starts first: on a first start it builds its store
  // on its own thread while the engine starts, instead of while the first
  // requests wait for it.
  std::unique_ptr<BackendEndpoints> backend;
  if (o.templateName.empty()) {
    EmbeddedBackendSetup embedded;
    embedded.storeFile = options.dataDir / "backend.sqlite";
    embedded.seedFile = options.assetsDir / "backend" / "seed.json";
    // The engine's requests use the default time-out; a slow answer outlasts it.
    embedded.slowDelay = std::chrono::milliseconds(
        static_cast<long long>(engine::HttpSettings{}.defaultTimeoutSeconds * 1000) + 1000);
    backend = std::make_unique<BackendEndpoints>(o.backend, embedded);
  }
  engine::Engine engine(options);
  // The back-end stops before the engine goes.
  const struct StopBackendFirst {
    std::unique_ptr<BackendEndpoints>& backend;
    ~StopBackendFirst() { backend.reset(); }
  } stopBackendFirst{backend};
  sdk::EventFile::Instance().SetPath(o.events);
  sdk::EventFile::Instance().SetRotateBytes(eventsMaxBytes);
  UI_Loading::SetDevelopmentMaxTime(loadingSeconds);
  ScriptDriver::GameHooks hooks;
  if (!o.templateName.empty()) {
    if (!ShowTemplate(engine, o.templateName)) return 1;
  } else {
    if (const std::string problem = StartTemplatesProblem(engine); !problem.empty()) {
      std::cerr << problem << "\n";
      return 1;
    }
    UseBackend(*backend);
    LaunchGame(engine);
    hooks = MakeGameScriptHooks();
    if (!ApplyScenarioValues(o.scenarioValues)) return 2;
  }

  if (!o.script.empty()) {
    ScriptDriver driver(engine, std::cout, std::cerr, hooks);
    const bool ok = o.script == "-" ? driver.Run(std::cin) : driver.Run(scriptFile);
    if (!driver.quit()) engine.NotifyQuit();
    return ok ? 0 : 1;
  }
  if (o.headless) {
    engine::RunHeadless(engine, frames);
    // What ran, as the engine counted it (fewer frames than asked when the game quit early).
    std::cout << "headless: " << engine.time().frameCount() << " frames, " << engine.time().realtimeSinceStartup()
              << " s of game time\n";
    engine.NotifyQuit();
    if (!o.screenshot.empty() && !engine.renderer().SavePng(o.screenshot)) return 1;
    return 0;
  }
  return engine::RunWindow(engine, frames) ? 0 : 1;
}
