#include "core/SceneSingleton.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/log/PlatformLog.h"

// At global scope so the type name in the texts reads as the game's would.
class LinesProbe : public SceneSingleton<LinesProbe> {
 public:
  std::string_view TypeName() const override { return "LinesProbe"; }
};

// Asks for its own instance while being created.
class SelfAskingProbe : public SceneSingleton<SelfAskingProbe> {
 public:
  std::string_view TypeName() const override { return "SelfAskingProbe"; }
  SelfAskingProbe* seenInAwake = nullptr;

 protected:
  void Awake() override { seenInAwake = Instance(); }
};

namespace {

using engine::LogCapture;
using engine::LogSeverity;

class SceneSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LinesProbe::ResetForTests();
    SelfAskingProbe::ResetForTests();
    SceneSingletonDebug::Warnings = true;
    engine::EngineOptions options;
    options.dataDir = dataDir_;
    engine_ = std::make_unique<engine::Engine>(options);
  }
  void TearDown() override {
    engine_.reset();
    std::filesystem::remove_all(dataDir_);
    SceneSingletonDebug::Warnings = wasWarning_;
  }

  engine::Scene& scene() { return engine_->scene(); }

  const std::filesystem::path dataDir_ =
      std::filesystem::temp_directory_path() / ("scene-singleton-" + std::to_string(::getpid()));
  bool wasWarning_ = SceneSingletonDebug::Warnings;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(SceneSingletonTest, CreatedOnFirstUseOnAnObjectNamedAfterTheType) {
  LinesProbe* lines = LinesProbe::Instance();
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->gameObject().name(), "LinesProbe");
  EXPECT_TRUE(scene().IsKeptAcrossLoads(lines->gameObject()));
  EXPECT_EQ(LinesProbe::Instance(), lines);
  EXPECT_EQ(scene().FindObjectsOfType<LinesProbe>().size(), 1u);
}

TEST_F(SceneSingletonTest, NotGlobalIsNotKeptAcrossLoads) {
  LinesProbe::isGolbal = false;
  EXPECT_FALSE(scene().IsKeptAcrossLoads(LinesProbe::Instance()->gameObject()));
}

TEST_F(SceneSingletonTest, OneAlreadyInTheSceneIsTaken) {
  auto& placed = scene().CreateObject("Slot").AddComponent<LinesProbe>();
  EXPECT_EQ(LinesProbe::Instance(), &placed);
  EXPECT_EQ(scene().Roots().size(), 1u);
}

TEST_F(SceneSingletonTest, MoreThanOneInTheSceneWarnsAndKeepsTheOneFound) {
  auto& first = scene().CreateObject("A").AddComponent<LinesProbe>();
  scene().CreateObject("B").AddComponent<LinesProbe>();
  LogCapture cap;
  EXPECT_EQ(LinesProbe::Instance(), &first);
  EXPECT_TRUE(cap.Contains(LogSeverity::Warning, "[Singleton] LinesProbe should never be more than 1 in scene!"));
  EXPECT_EQ(scene().Roots().size(), 2u);
}

TEST_F(SceneSingletonTest, AfterQuitNothingIsHandedOut) {
  ASSERT_NE(LinesProbe::Instance(), nullptr);
  engine_->NotifyQuit();
  LogCapture cap;
  EXPECT_EQ(LinesProbe::Instance(), nullptr);
  EXPECT_TRUE(cap.Contains(LogSeverity::Warning,
                           "[Singleton] LinesProbe already destroyed on application quit. Won't create again - "
                           "returning null."));
}

TEST_F(SceneSingletonTest, WarningsAreDebugOnly) {
  SceneSingletonDebug::Warnings = false;
  LinesProbe::ApplicationIsQuitting = true;
  LogCapture cap;
  EXPECT_EQ(LinesProbe::Instance(), nullptr);
  EXPECT_TRUE(cap.Lines().empty());
}

TEST_F(SceneSingletonTest, DestroyedInstanceIsReplacedOnNextUse) {
  LinesProbe* old = LinesProbe::Instance();
  engine::Destroy(&old->gameObject());
  engine_->RunFrame(1.0f / 60);
  LinesProbe* fresh = LinesProbe::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(scene().FindObjectsOfType<LinesProbe>().size(), 1u);
}

TEST_F(SceneSingletonTest, AskingFromItsOwnAwakeFindsItself) {
  SelfAskingProbe* probe = SelfAskingProbe::Instance();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->seenInAwake, probe);
  EXPECT_EQ(scene().FindObjectsOfType<SelfAskingProbe>().size(), 1u);
}

TEST(SceneSingletonWithoutEngine, AnswersNullWithAnError) {
  LinesProbe::ResetForTests();
  ASSERT_FALSE(engine::Engine::HasCurrent());
  LogCapture cap;
  EXPECT_EQ(LinesProbe::Instance(), nullptr);
  EXPECT_TRUE(cap.Contains(LogSeverity::Error, "LinesProbe"));
}

}  // namespace
