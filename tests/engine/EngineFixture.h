#pragma once
// A running engine for one test: a fresh data folder, a virtual clock, no display.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/app/Engine.h"
#include "engine/log/PlatformLog.h"
#include "support/TempDir.h"

namespace engine::testing {

using test_support::FreshTempDir;

// The game's engine for the look tests: drawing to the offscreen renderer
// only when a shot is taken, on the tests' virtual clock.
inline EngineOptions OffscreenShotOptions(const std::filesystem::path& dataDir) {
  EngineOptions options;
  options.dataDir = dataDir;
  options.renderer = RendererKind::Offscreen;
  options.drawEveryFrame = false;
  options.virtualClockStart = DateTime::FromParts(2026, 3, 14, 9, 30, 0);
  options.seed = 7;
  return options;
}

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : dataDir_(FreshTempDir("engine")), engine_(Options(dataDir_)) {}
  static EngineOptions Options(const std::filesystem::path& dataDir) {
    EngineOptions options;
    options.dataDir = dataDir;
    options.virtualClockStart = DateTime::FromParts(2026, 3, 14, 9, 30, 0);
    options.seed = 1;
    return options;
  }
  ~EngineTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  // Tears the scene down while the test's own members still exist, so
  // OnDisable/OnDestroy of test behaviours can still reach them.
  void TearDown() override { engine_.scene().Clear(); }

  void Frames(int n, float dt = 1.f / 60) {
    for (int i = 0; i < n; ++i) engine_.RunFrame(dt);
  }
  Scene& scene() { return engine_.scene(); }

  std::filesystem::path dataDir_;
  Engine engine_;
};

}  // namespace engine::testing
