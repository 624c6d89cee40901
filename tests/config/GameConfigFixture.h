#pragma once
// A running engine over an asset folder of the test's own, where each test
// ships the configuration it needs (encrypted as the build encrypts it), and
// a fresh GameConfig with its set-up points cleared.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "config/GameConfig.h"
#include "config/GameConfigCipher.h"
#include "config/PackSwitch.h"
#include "engine/EngineFixture.h"
#include "engine/app/Engine.h"

namespace config_test {

class GameConfigTest : public ::testing::Test {
 protected:
  GameConfigTest() : dir_(engine::testing::FreshTempDir("gameconfig")) {
    engine::EngineOptions options;
    options.dataDir = dir_ / "data";
    options.assetsDir = dir_ / "assets";
    std::filesystem::create_directories(options.assetsDir);
    engine_ = std::make_unique<engine::Engine>(options);
    ResetConfig();
  }
  ~GameConfigTest() override {
    engine_.reset();
    ResetConfig();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  static void ResetConfig() {
    GameConfig::ResetForTests();
    GameConfig::Hooks() = {};
    GameConfig::SetProductServer("");
    GameConfig::SetApplicationVersion("1.0.0");
    PackSwitch::ResetForTests();
  }

  // The asset "config_a" as it is written.
  void WriteAsset(const std::string& text) {
    std::ofstream(dir_ / "assets" / "config_a", std::ios::binary | std::ios::trunc) << text;
  }
  // The settings encrypted with the build's key, as the game ships them.
  void Ship(const nlohmann::json& settings) {
    const auto wrapped = GameConfigCipher::Encrypt(settings.dump(), GameConfig::PASS_WORD);
    ASSERT_TRUE(wrapped.has_value());
    WriteAsset(*wrapped);
  }
  // The first access: reads what was shipped.
  GameConfig& Config() { return GameConfig::Instance(); }

  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace config_test
