// The start sequence with the shipped configuration and with a damaged one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameLaunch.h"
#include "app/MainController.h"
#include "app/MainControllerFixture.h"
#include "config/GameConfig.h"
#include "core/LaterServices.h"
#include "engine/EngineFixture.h"
#include "engine/log/PlatformLog.h"
#include "player/GameUtil.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;

// The built assets, each entry linked into a folder of the test's own so
// that "config_a" can be replaced there.
class GameConfigStartTest : public ::testing::Test {
 protected:
  GameConfigStartTest() : dir_(engine::testing::FreshTempDir("config-start")) {
    const fs::path built = fs::path(SLOTS_TEST_BINARY_DIR) / "assets";
    fs::create_directories(dir_ / "assets");
    for (const auto& entry : fs::directory_iterator(built))
      if (entry.path().filename() != "config_a") fs::create_symlink(entry.path(), dir_ / "assets" / entry.path().filename());
    // A real copy instead of a link, so a test can replace it without touching the built asset.
    fs::copy_file(built / "config_a", dir_ / "assets" / "config_a");
    Reset();
  }
  // The scene is cleared while its engine still exists, then the engine goes, and only then are
  // the static services reset. The folder is removed last because the engine reads and writes in
  // it.
  ~GameConfigStartTest() override {
    if (engine_) engine_->scene().Clear();
    engine_.reset();
    Reset();
    // The error code keeps a failed clean-up from throwing out of the destructor. Links are
    // removed as links; the built assets they point to stay.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Called before and after each test, since this state is static and would carry over into the
  // next one.
  static void Reset() {
    mc_testing::ResetServices();
    GameConfig::ResetForTests();
    GameConfig::Hooks() = {};
    GameConfig::SetProductServer("");
  }

  void Start() {
    engine::EngineOptions options;
    options.assetsDir = dir_ / "assets";
    options.dataDir = dir_ / "data";
    // A fixed clock start and seed keep the launch the same from run to run.
    options.virtualClockStart = engine::DateTime::FromParts(2026, 3, 14, 9, 30, 0);
    options.seed = 1;
    engine_ = std::make_unique<engine::Engine>(options);
    // Set before the launch so that a start during any of the frames below is counted.
    LaterServices::Instance().startWebViews = [this] { ++webViewStarts_; };
    LaunchGame(*engine_);
    // 960 frames of 1/60 second give the start sequence 16 seconds of game time.
    for (int i = 0; i < 16 * 60; ++i) engine_->RunFrame(1.f / 60);
  }
  static bool MainScreenOpen() {
    // The window may not exist yet, and one that exists but is hidden does not count as open.
    UIView* menu = UIManager::Instance().GetWindow("UI_Menu");
    return menu && menu->gameObject().activeInHierarchy();
  }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  int webViewStarts_ = 0;
};

TEST_F(GameConfigStartTest, TheShippedConfigurationNamesTheFeedbackMailAndTheWebViewsStartAfterTheCheck) {
  Start();
  ASSERT_TRUE(GameConfig::Instance().IsLoad());
  EXPECT_EQ(webViewStarts_, 1);
  const std::string mail = GameUtil::FeedbackMailAddress();
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(mail.rfind("mailto:" + GameConfig::Instance().basic.email + "?subject=", 0), 0u) << mail;
  EXPECT_NE(mail.find(GameUtil::EscapeUrl(GameConfig::Instance().basic.gameName)), std::string::npos) << mail;
  EXPECT_TRUE(MainScreenOpen());
}

TEST_F(GameConfigStartTest, ADamagedConfigurationIsLoggedAndTheGameStillReachesTheMainScreen) {
  fs::remove(dir_ / "assets" / "config_a");
  std::ofstream(dir_ / "assets" / "config_a") << "bm90IGVuY3J5cHRlZCBhdCBhbGw=";
  // Opened before Start because the configuration is read during the launch, and the error would
  // be missed otherwise.
  engine::LogCapture log;
  Start();
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "cannot be decrypted"));
  EXPECT_FALSE(GameConfig::Instance().IsLoad());
  EXPECT_EQ(webViewStarts_, 1) << "the check still completes";
  EXPECT_TRUE(MainScreenOpen());
  EXPECT_EQ(GameUtil::FeedbackMailAddress(), "") << "no address configured: no mail";
}

}  // namespace
