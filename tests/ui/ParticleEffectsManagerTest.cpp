// The reward particle effects built from the game's "ParticleEffects"
// template: found by name, silent until asked, restarted from the start.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/ParticleEffect.h"
#include "ui/ParticleEffectsManager.h"

namespace {

using engine::ParticleEffect;

// The effects manager is one shared object behind Instance(), so anything a test leaves in it
// would reach the next test. Resetting it in the constructor and again at teardown keeps the tests
// independent of their order.
class ParticleEffectsManagerTest : public engine::testing::EngineTest {
 protected:
  ParticleEffectsManagerTest() { ParticleEffectsManager::ResetForTests(); }
  void TearDown() override {
    // Reset comes before the base teardown, while the base fixture is still set up.
    ParticleEffectsManager::ResetForTests();
    EngineTest::TearDown();
  }
  ParticleEffectsManager& Effects() { return ParticleEffectsManager::Instance(); }
};

TEST_F(ParticleEffectsManagerTest, InitFindsTheFiveEffectsAndNoneFiresByItself) {
  engine::LogCapture log;
  Effects().Init();
  // The repeat is deliberate: a second Init must log no error, and the checks below must hold just
  // as after one call.
  Effects().Init();
  EXPECT_EQ(log.Count(engine::LogSeverity::Error), 0u);

  engine::GameObject* root = Effects().Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "ParticleEffectsManager");
  EXPECT_TRUE(scene().IsKeptAcrossLoads(*root));
  ASSERT_NE(Effects().MoneyEffect(), nullptr);
  EXPECT_EQ(Effects().MoneyEffect()->gameObject().Path(), "ParticleEffectsManager/PopRewardEffect/Money");
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_NE(Effects().FireworkEffect(i), nullptr) << i;
    EXPECT_EQ(Effects().FireworkEffect(i)->gameObject().Path(),
              "ParticleEffectsManager/" + std::string(ParticleEffectsManager::FIREWORK_EFFECT_PATHS[i]));
  }
  // An effect that started by itself would need frames to do so; checking straight after Init
  // could miss it.
  Frames(5);
  EXPECT_FALSE(Effects().MoneyEffect()->isPlaying());
  for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(Effects().FireworkEffect(i)->isPlaying()) << i;
}

TEST_F(ParticleEffectsManagerTest, BurstsRestartFromTheBeginning) {
  Effects().Init();
  ParticleEffect& money = *Effects().MoneyEffect();
  Effects().PlayMoneyBurst();
  EXPECT_TRUE(money.isPlaying());
  ASSERT_EQ(money.particles().size(), static_cast<size_t>(money.count()));
  // A copy by value, so the restart below cannot change what it is compared with.
  const auto fresh = money.particles();

  Frames(20);
  ASSERT_TRUE(money.isPlaying());
  // Shows that the burst has really aged; otherwise the zero ages after the restart would prove
  // nothing.
  EXPECT_GT(money.particles()[0].age, 0.f);

  // Asked again mid-burst: the same burst starts over.
  Effects().PlayMoneyBurst();
  ASSERT_EQ(money.particles().size(), fresh.size());
  for (size_t i = 0; i < fresh.size(); ++i) {
    EXPECT_EQ(money.particles()[i].age, 0.f);
    // Equal velocities index by index mean the same burst is replayed, not a new one with other
    // directions.
    EXPECT_EQ(money.particles()[i].velocity, fresh[i].velocity);
  }

  Effects().PlayFireworks();
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(Effects().FireworkEffect(i)->isPlaying()) << i;
    EXPECT_FALSE(Effects().FireworkEffect(i)->particles().empty()) << i;
  }
}

// The template written here holds Left/band1, Left/band2 and Right/band1 but no Right/band2, so
// exactly one of the four firework paths cannot be found.
TEST_F(ParticleEffectsManagerTest, AMissingBandIsLoggedAndTheOthersStillPlay) {
  const auto assets = dataDir_ / "assets";
  std::filesystem::create_directories(assets / "templates");
  std::ofstream(assets / "templates" / "ParticleEffects.json") << R"({
    "children": [{"name": "PopRewardEffect", "children": [
      {"name": "Money", "components": [{"type": "ParticleEffect", "playOnAwake": false}]},
      {"name": "Firework", "children": [
        {"name": "Left", "children": [
          {"name": "band1", "components": [{"type": "ParticleEffect", "playOnAwake": false}]},
          {"name": "band2", "components": [{"type": "ParticleEffect", "playOnAwake": false}]}]},
        {"name": "Right", "children": [
          {"name": "band1", "components": [{"type": "ParticleEffect", "playOnAwake": false}]}]}]}]}]})";
  // A second engine with its own data directory and the hand-written assets; the effects found
  // below come from its template.
  engine::EngineOptions options = Options(dataDir_ / "own");
  options.assetsDir = assets;
  engine::Engine own(options);

  engine::LogCapture log;
  Effects().Init();
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "PopRewardEffect/Firework/Right/band2"));
  EXPECT_EQ(log.Count(engine::LogSeverity::Error), 1u);
  // Index 3, the last firework path, is the absent band. Its slot stays null rather than shifting
  // the others, so indices 0 to 2 keep their meaning.
  EXPECT_EQ(Effects().FireworkEffect(3), nullptr);

  Effects().PlayFireworks();
  // Stops at 3 because the fourth pointer is null and must not be dereferenced.
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Effects().FireworkEffect(i)->isPlaying()) << i;
  // The effects belong to the scene of `own`, which is destroyed at the end of this block, before
  // TearDown runs. The manager has to let go of them here.
  ParticleEffectsManager::ResetForTests();
  own.scene().Clear();
}

}  // namespace
