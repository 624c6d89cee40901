// The game's executable: a window by default, headless with --headless.
//
// The game starts from its interface root and application controller
// (GameLaunch). --template shows one interface template under a bare
// interface root instead, which is how a layout is previewed while it is made.

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/GameLaunch.h"
#include "app/ScriptDriver.h"
#include "windows/UI_Loading.h"
#include "engine/app/Engine.h"
#include "engine/app/FrontEnd.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/time/DateTime.h"

namespace {

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "slots";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "slots";
  return "slots-data";
}

struct LaunchOptions {
  bool headless = false;
  long long frames = 0;
  std::string assets = SLOTS_DEFAULT_ASSETS;
  std::string dataDir = DefaultDataDir().string();
  long long seed = -1;
  std::string device;
  std::string now;
  std::string templateName;  // empty: the game itself
  int width = 540;
  int height = 960;
  std::string screenshot;
  std::string script;
  float loadingSeconds = 0;  // development: shorter loading bar
};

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
  CLI11_PARSE(app, argc, argv);

  if (!o.script.empty()) o.headless = true;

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
  if (o.seed >= 0) options.seed = static_cast<std::uint64_t>(o.seed);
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
  if (!std::filesystem::is_directory(options.assetsDir)) {
    std::cerr << "--assets: no asset folder at " << options.assetsDir.string() << "\n";
    return 2;
  }

  engine::Engine engine(options);
  UI_Loading::SetDevelopmentMaxTime(o.loadingSeconds);
  ScriptDriver::GameHooks hooks;
  if (!o.templateName.empty()) {
    if (!ShowTemplate(engine, o.templateName)) return 1;
  } else {
    LaunchGame(engine);
    hooks = MakeGameScriptHooks();
  }

  if (!o.script.empty()) {
    ScriptDriver driver(engine, std::cout, std::cerr, hooks);
    bool ok = true;
    if (o.script == "-") {
      ok = driver.Run(std::cin);
    } else {
      std::ifstream file(o.script);
      if (!file) {
        std::cerr << "--script: cannot read " << o.script << "\n";
        return 2;
      }
      ok = driver.Run(file);
    }
    if (!driver.quit()) engine.NotifyQuit();
    return ok ? 0 : 1;
  }
  if (o.headless) {
    engine::RunHeadless(engine, o.frames);
    // What ran, as the engine counted it (fewer frames than asked when the game quit early).
    std::cout << "headless: " << engine.time().frameCount() << " frames, " << engine.time().realtimeSinceStartup()
              << " s of game time\n";
    engine.NotifyQuit();
    if (!o.screenshot.empty() && !engine.renderer().SavePng(o.screenshot)) return 1;
    return 0;
  }
  return engine::RunWindow(engine, o.frames) ? 0 : 1;
}
