// Flights of reward icons: targets, timing, arrival events, the pool, bursts
// and their throttle. The shipped templates "FlyIcon" and "FlyIconBomb" are
// used; the reward layer is the window manager's; the player record is new.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "PlayerFixture.h"
#include "config/PackSwitch.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/Prefs.h"
#include "core/TimerManager.h"
#include "data/EEDataManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/log/PlatformLog.h"
#include "engine/ui/Image.h"
#include "player/FlyIcon.h"
#include "player/FlyIconBomb.h"
#include "player/FlyIconManager.h"
#include "ui/AudioManager.h"
#include "ui/SpriteLoader.h"
#include "ui/UIManager.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 1.f / 60;

// The application controller ticks the game's timers before every other
// behaviour; in these tests this does.
class TimerTicker : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "TimerTicker"; }
  int ExecutionOrder() const override { return -1000; }

 protected:
  void Update() override { TimerManager::Instance().Tick(engine::Engine::Current().time().deltaTime()); }
};

// The distinct sprites a burst's image shows, as each frame ends (after
// every update, before the frame's deferred destruction).
std::vector<std::string> shownSprites;
int framesSeen = 0;
class SpriteRecorder : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "SpriteRecorder"; }
  engine::Image* image = nullptr;

 protected:
  void LateUpdate() override {
    ++framesSeen;
    if (shownSprites.empty() || shownSprites.back() != image->spriteAddress())
      shownSprites.push_back(image->spriteAddress());
  }
};

// Every Gold change event, with the frame it came in.
struct GoldEvents {
  explicit GoldEvents(engine::Engine& engine) {
    EventBus::Instance().Subscribe<GoldChangedEvent>(&listener, [this, &engine](const GoldChangedEvent& e) {
      seen.push_back(e);
      frames.push_back(engine.time().frameCount());
    });
  }
  engine::Object listener;
  std::vector<GoldChangedEvent> seen;
  std::vector<std::int64_t> frames;
};

// Assets of the test: the shipped flight templates and small atlases with
// every sprite the flights and bursts ask for (one plain 8 x 8 picture).
std::filesystem::path FlightAssets() {
  const auto dir = engine::testing::FreshTempDir("flight-assets");
  std::filesystem::create_directories(dir / "templates");
  std::filesystem::create_directories(dir / "atlases");
  for (const char* name : {"FlyIcon.json", "FlyIconBomb.json"})
    std::filesystem::copy_file(std::filesystem::path(SLOTS_TEST_SOURCE_DIR) / "assets/templates" / name,
                               dir / "templates" / name);
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 250, 200, 40, 255));
  const std::map<std::string, std::vector<std::string>> atlases = {
      {"Common", {"gold", "key", "amazon", "cash", "cash_A", "fly_bomb1", "fly_bomb2", "fly_bomb3", "fly_bomb4",
                  "fly_bomb5", "fly_bomb6", "fly_bomb7", "fly_bomb8", "fly_bomb9"}},
      {"AFixCashout", {"gem_icon"}},
      {"Menu", {"diamond", "gift_icon1"}},
  };
  for (const auto& [atlas, sprites] : atlases) {
    IMG_SavePNG(picture, (dir / "atlases" / (atlas + ".png")).c_str());
    nlohmann::json frames;
    for (const std::string& sprite : sprites) frames[sprite] = {{"x", 0}, {"y", 0}, {"w", 8}, {"h", 8}};
    std::ofstream(dir / "atlases" / (atlas + ".json")) << nlohmann::json{{"frames", frames}}.dump();
  }
  SDL_FreeSurface(picture);

  // A tenth of a second of silence for each sound a flight plays.
  std::filesystem::create_directories(dir / "sounds");
  for (const char* sound : {"bgm", "token_begin", "token_end"}) {
    std::ofstream wav(dir / "sounds" / (std::string(sound) + ".wav"), std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t dataBytes = 800 * 2;
    wav << "RIFF";
    u32(36 + dataBytes);
    wav << "WAVEfmt ";
    u32(16);     // fmt chunk size
    u16(1);      // integer PCM
    u16(1);      // mono
    u32(8000);   // frames a second
    u32(16000);  // bytes a second
    u16(2);      // bytes a frame
    u16(16);     // bits a sample
    wav << "data";
    u32(dataBytes);
    wav << std::string(dataBytes, '\0');
  }
  return dir;
}

class FlyIconManagerTest : public ::testing::Test {
 protected:
  FlyIconManagerTest()
      : mDataDir(engine::testing::FreshTempDir("flight")), mAssetsDir(FlightAssets()), engine_(Options()) {
    ResetServices();
    shownSprites.clear();
    framesSeen = 0;
    mTables = std::make_unique<EEDataManager>([](const std::string& sheet) -> std::optional<std::string> {
      if (sheet != "UserGroup_UserGroup_Sheet") return std::nullopt;
      return player_testing::UserGroupSheet({"A\tUS\t1\t2\tfalse"});
    });
    {
      engine::LogCapture quiet;  // the sheets left out are reported
      mTables->Load();
    }
    GameUtil::SetDataManager(mTables.get());
    GameUtil::RegisterComponents();
    AudioManager::Instance().Init();
    engine::GameObject& root = engine_.scene().CreateObject("UICanvas");
    root.AddComponent<TimerTicker>();
    UIManager& ui = UIManager::Instance();
    ui.SetPreUIConfigSource([] { return std::vector<const PreUIConfig_Record*>{}; });
    ui.Init(root);
    mRewardLayer = ui.GetLayerParent(UILayer::RewardLayer);
    mGoldTarget = &root.AddChild("GoldIcon");
    mGoldTarget->transform().SetPosition({-300, 800, 0});
    Fly().SetFlyTarget(RewardType::Gold, mGoldTarget);
    Manager().SetRewardFlight(&Fly());
    Manager().LoadData();
  }
  ~FlyIconManagerTest() override {
    ResetServices();
    GameUtil::SetDataManager(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(mDataDir, ec);
    std::filesystem::remove_all(mAssetsDir, ec);
  }
  void TearDown() override { engine_.scene().Clear(); }

  engine::EngineOptions Options() const {
    engine::EngineOptions options;
    options.dataDir = mDataDir;
    options.assetsDir = mAssetsDir;
    options.virtualClockStart = engine::DateTime::FromParts(2026, 3, 14, 9, 30, 0);
    options.seed = 1;
    return options;
  }

  static void ResetServices() {
    FlyIconManager::ResetForTests();
    UIManager::ResetForTests();
    TimerManager::ResetForTests();
    SpriteLoader::ResetForTests();
    PlayerDataManager::ResetForTests();
    AudioManager::ResetForTests();
    PackSwitch::ResetForTests();
    EventBus::ResetForTests();
  }

  static FlyIconManager& Fly() { return FlyIconManager::Instance(); }
  static PlayerDataManager& Manager() { return PlayerDataManager::Instance(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.RunFrame(kFrame);
  }

  // The bursts under the reward layer that are showing (a finished one hides).
  int BurstCount() const {
    int count = 0;
    for (const auto& child : mRewardLayer->Children())
      if (child->GetComponent<FlyIconBomb>() && child->activeSelf() && !child->IsDestroyPending()) ++count;
    return count;
  }

  // Runs frames until the predicate holds, at most `limit` of them.
  template <class Pred>
  void FramesUntil(Pred done, int limit = 300) {
    for (int n = 0; !done() && n < limit; ++n) Frames(1);
  }

  // Whether a sound player is playing the named sound now.
  static bool IsPlaying(const std::string& sound) {
    const AudioManager& audio = AudioManager::Instance();
    for (size_t i = 0; i < audio.PlayerCount(); ++i) {
      const engine::AudioSource* player = audio.Player(i);
      if (player->isPlaying() && player->clip() && player->clip()->name == sound) return true;
    }
    return false;
  }

  std::filesystem::path mDataDir;
  std::filesystem::path mAssetsDir;
  engine::Engine engine_;
  std::unique_ptr<EEDataManager> mTables;
  engine::GameObject* mRewardLayer = nullptr;
  engine::GameObject* mGoldTarget = nullptr;
};

TEST_F(FlyIconManagerTest, FirstIconArrivalPublishesTheCountUpFromTheBalanceBeforeTheCredit) {
  Manager().AddReward(RewardType::Gold, 120, false);
  GoldEvents events(engine_);
  const std::int64_t startFrame = engine_.time().frameCount();

  Manager().AddRewardWithFlight(RewardType::Gold, 25, {200, -400, 0});
  EXPECT_EQ(Manager().Data()->Gold, 145);  // credited at once, shown on arrival
  EXPECT_EQ(Fly().PoolSize(), 10u);        // 25 gold fly as 10 icons
  EXPECT_EQ(Fly().BusyCount(), 10u);
  EXPECT_TRUE(events.seen.empty());
  EXPECT_TRUE(IsPlaying("token_begin"));
  EXPECT_FALSE(IsPlaying("token_end"));

  FramesUntil([&] { return !events.seen.empty(); });
  EXPECT_TRUE(IsPlaying("token_end"));
  FramesUntil([&] { return Fly().BusyCount() == 0; });
  ASSERT_EQ(events.seen.size(), 1u);
  EXPECT_EQ(events.seen[0].BeginValue, 120);
  EXPECT_NEAR(events.seen[0].AnimDur, 0.3f + 0.45f + 0.1f, 1e-5);
  // 0.2 s of spread and 0.3 s of flight for the first icon: 30 frames.
  EXPECT_EQ(events.frames[0] - startFrame, 30);
}

TEST_F(FlyIconManagerTest, IconsSpreadAroundTheStartThenLandOneAfterAnotherOnTheTarget) {
  const Vec3 start{100, -200, 0};
  Fly().FlyReward(RewardType::Gold, 3, start);
  ASSERT_EQ(Fly().PoolSize(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(Fly().PoolIcon(i)->gameObject().activeSelf());
    EXPECT_EQ(Fly().PoolIcon(i)->spriteAddress(), "Common/gold");
    EXPECT_NEAR(Vec3::Distance(Fly().PoolIcon(i)->transform().position(), start), 0, 1e-3);
  }

  Frames(12);  // the spread is over: each icon within the spread extent of the start
  for (size_t i = 0; i < 3; ++i) {
    const Vec3 p = Fly().PoolIcon(i)->transform().position();
    EXPECT_LE(std::abs(p.x - start.x), 180.f + 1e-3f);
    EXPECT_LE(std::abs(p.y - start.y), 110.f + 1e-3f);
  }

  // Icon k lands 0.3 s + k x 0.05 s into the flight: frames 18, 21 and 24.
  std::vector<int> landedAt;
  for (int frame = 1; frame <= 30; ++frame) {
    Frames(1);
    while (landedAt.size() < 3 && !Fly().PoolIcon(landedAt.size())->gameObject().activeSelf())
      landedAt.push_back(frame);
  }
  EXPECT_EQ(landedAt, (std::vector<int>{18, 21, 24}));
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(Vec3::Distance(Fly().PoolIcon(i)->transform().position(), mGoldTarget->transform().position()), 0,
                1e-3);
}

TEST_F(FlyIconManagerTest, ASingleIconTakesHalfASecondAndCountsUpOverPointFourSeconds) {
  GoldEvents events(engine_);
  const std::int64_t startFrame = engine_.time().frameCount();
  Fly().FlyReward(RewardType::Gold, 1, {0, 0, 0});
  FramesUntil([&] { return !events.seen.empty(); });
  ASSERT_EQ(events.seen.size(), 1u);
  EXPECT_NEAR(events.seen[0].AnimDur, 0.4f, 1e-5);
  EXPECT_EQ(events.frames[0] - startFrame, 30);
}

TEST_F(FlyIconManagerTest, EachKindPublishesItsEventOnlyWhileItsGaugeIsNotFull) {
  engine::GameObject& root = *UIManager::Instance().UiCanvas();
  std::vector<engine::GameObject*> keySlots, diamondSlots;
  for (int i = 0; i < 3; ++i) keySlots.push_back(&root.AddChild("Key" + std::to_string(i)));
  for (int i = 0; i < 11; ++i) diamondSlots.push_back(&root.AddChild("Diamond" + std::to_string(i)));
  Fly().SetKeyTargets(keySlots);
  Fly().SetDiamondTargets(diamondSlots);
  Fly().SetFlyTarget(RewardType::Cash, &root.AddChild("Cash"));
  Fly().SetFlyTarget(RewardType::Amazon, &root.AddChild("Amazon"));
  Fly().SetFlyTarget(RewardType::Gem, &root.AddChild("Gem"));
  Fly().SetFlyTarget(RewardType::GiftBoxGem, &root.AddChild("Gift"));

  const struct {
    RewardType type;
    int balanceBefore;
    std::vector<std::string> events;
  } cases[] = {
      {RewardType::Cash, 500, {"Cash"}},           {RewardType::Amazon, 0, {"Amazon"}},
      {RewardType::Key, 2, {"Key"}},               {RewardType::Key, 3, {}},
      {RewardType::Diamond, 10, {"Diamond"}},      {RewardType::Diamond, 11, {}},
      {RewardType::GiftBoxGem, 99, {"GiftBoxGem"}}, {RewardType::GiftBoxGem, 100, {}},
      {RewardType::Gem, 0, {}},
  };
  for (const auto& c : cases) {
    GameData& data = *Manager().Data();
    data.Cash = data.Amazon = data.Key = data.WheelDiamond = data.GiftBoxGem = data.Gem = 0;
    Manager().AddReward(c.type, c.balanceBefore, false);
    player_testing::EventRecorder recorder;
    Fly().FlyReward(c.type, 2, {0, 0, 0});
    FramesUntil([&] { return Fly().BusyCount() == 0; });
    EXPECT_EQ(recorder.Names(), c.events) << EnumName(c.type) << " from " << c.balanceBefore;
  }
}

TEST_F(FlyIconManagerTest, KeysAndDiamondsFlyToTheSlotOfTheCurrentBalance) {
  engine::GameObject& root = *UIManager::Instance().UiCanvas();
  std::vector<engine::GameObject*> keySlots;
  for (int i = 0; i < 3; ++i) {
    keySlots.push_back(&root.AddChild("Key" + std::to_string(i)));
    keySlots.back()->transform().SetPosition({100.f * i, 900, 0});
  }
  Fly().SetKeyTargets(keySlots);

  for (int held : {0, 1, 3}) {  // three keys held: the last slot
    Manager().Data()->Key = held;
    Fly().FlyReward(RewardType::Key, 1, {0, 0, 0});
    FramesUntil([&] { return Fly().BusyCount() == 0; });
    const Vec3 landed = Fly().PoolIcon(0)->transform().position();
    EXPECT_NEAR(Vec3::Distance(landed, keySlots[std::min(held, 2)]->transform().position()), 0, 1e-3) << held;
  }
}

TEST_F(FlyIconManagerTest, AMissingTargetIsReportedAndNothingFlies) {
  engine::GameObject* cashTarget = &UIManager::Instance().UiCanvas()->AddChild("CashIcon");
  Fly().SetFlyTarget(RewardType::Cash, cashTarget);
  engine::Destroy(cashTarget);
  Frames(1);

  const struct {
    RewardType type;
    const char* text;
  } cases[] = {
      {RewardType::Amazon, "目标点不存在！Amazon"},  // never registered
      {RewardType::Cash, "目标点不存在！Cash"},      // registered, since destroyed
      {RewardType::Key, "目标点不存在！Key"},        // no key slots
  };
  for (const auto& c : cases) {
    player_testing::EventRecorder recorder;
    engine::LogCapture log;
    Fly().FlyReward(c.type, 5, {0, 0, 0});
    Frames(60);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, c.text)) << c.text;
    EXPECT_TRUE(recorder.Names().empty()) << c.text;
    EXPECT_EQ(Fly().PoolSize(), 0u) << c.text;
  }
}

TEST_F(FlyIconManagerTest, AFlightOfNothingFliesNothing) {
  GoldEvents events(engine_);
  Fly().FlyReward(RewardType::Gold, 0, {0, 0, 0});
  Fly().FlyReward(RewardType::Gold, -3, {0, 0, 0});
  Frames(60);
  EXPECT_EQ(Fly().PoolSize(), 0u);
  EXPECT_TRUE(events.seen.empty());
}

TEST_F(FlyIconManagerTest, ThePoolGrowsOnlyForIconsInTheAirAtOnce) {
  Fly().FlyReward(RewardType::Gold, 3, {0, 0, 0});
  FramesUntil([&] { return Fly().BusyCount() == 0; });
  Fly().FlyReward(RewardType::Gold, 3, {0, 0, 0});
  EXPECT_EQ(Fly().PoolSize(), 3u);  // the landed icons are taken again

  Fly().FlyReward(RewardType::Gold, 4, {0, 0, 0});  // while the first three are still out
  EXPECT_EQ(Fly().PoolSize(), 7u);
  EXPECT_EQ(Fly().BusyCount(), 7u);
  FramesUntil([&] { return Fly().BusyCount() == 0; });

  Fly().FlyReward(RewardType::Gold, 10, {0, 0, 0});
  EXPECT_EQ(Fly().PoolSize(), 10u);
  FramesUntil([&] { return Fly().BusyCount() == 0; });
  for (size_t i = 0; i < Fly().PoolSize(); ++i) EXPECT_FALSE(Fly().PoolIcon(i)->gameObject().activeSelf());
}

TEST_F(FlyIconManagerTest, ThrottledBurstsPlayOncePerPlaceWithinTheThrottleTime) {
  Fly().PlayBomb({10.2f, 20.9f, 0}, true);
  Fly().PlayBomb({10.9f, 20.1f, 0}, true);  // the same whole-number place
  EXPECT_EQ(BurstCount(), 1);
  EXPECT_TRUE(Fly().IsBombKeyHeld("10:20"));
  Fly().PlayBomb({11.0f, 20.0f, 0}, true);  // another place
  EXPECT_EQ(BurstCount(), 2);
  Fly().PlayBomb({10.5f, 20.5f, 0}, false);  // unthrottled: always
  EXPECT_EQ(BurstCount(), 3);

  Frames(8);  // 0.133 s: still held
  Fly().PlayBomb({10.f, 20.f, 0}, true);
  EXPECT_EQ(BurstCount(), 3);
  Frames(2);  // past 0.15 s of real time
  EXPECT_FALSE(Fly().IsBombKeyHeld("10:20"));
  Fly().PlayBomb({10.f, 20.f, 0}, true);
  EXPECT_EQ(BurstCount(), 4);
}

TEST_F(FlyIconManagerTest, BurstKeysCutTheFractionOff) {
  EXPECT_EQ(FlyIconManager::BombKey({10.99f, -3.7f, 5}), "10:-3");
  EXPECT_EQ(FlyIconManager::BombKey({-0.5f, 0.4f, 0}), "0:0");
}

TEST_F(FlyIconManagerTest, IconsLandingOnOneTargetWithinTheThrottleTimePlayOneBurst) {
  Fly().FlyReward(RewardType::Gold, 3, {0, 0, 0});  // landings 0.05 s apart
  int most = 0;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    most = std::max(most, BurstCount());
  }
  EXPECT_EQ(most, 1);
}

TEST_F(FlyIconManagerTest, ABurstShowsItsNineFramesThenHidesAndPlaysAgainFromTheFirst) {
  Fly().PlayBomb({0, 0, 0}, false);
  // The first burst makes the pool's batch: one plays, the others wait hidden.
  ASSERT_EQ(mRewardLayer->ChildCount(), FlyIconManager::BOMB_POOL_BATCH);
  engine::GameObject* burst = nullptr;
  for (size_t i = 0; i < mRewardLayer->ChildCount(); ++i) {
    if (!mRewardLayer->Child(i)->activeSelf()) continue;
    EXPECT_EQ(burst, nullptr) << "only one burst plays";
    burst = mRewardLayer->Child(i);
  }
  ASSERT_NE(burst, nullptr);
  auto& recorder = burst->AddComponent<SpriteRecorder>();
  recorder.image = burst->Find("Image")->GetComponent<engine::Image>();
  std::vector<std::string> expected;
  for (int i = 1; i <= 9; ++i) expected.push_back("Common/fly_bomb" + std::to_string(i));

  for (int play = 0; play < 2; ++play) {
    SCOPED_TRACE(play == 0 ? "a new burst" : "the same burst played again");
    if (play == 1) {
      shownSprites.clear();
      framesSeen = 0;
      Fly().PlayBomb({40, 0, 0}, false);
      // The finished burst is played again: no new object.
      ASSERT_EQ(mRewardLayer->ChildCount(), FlyIconManager::BOMB_POOL_BATCH);
      ASSERT_TRUE(burst->activeSelf());
    }
    for (int i = 0; i < 40 && burst->activeSelf(); ++i) Frames(1);
    EXPECT_FALSE(burst->activeSelf());
    // The ninth frame is put up as the burst hides, before the frame is drawn:
    // the frames seen while it shows are the first eight, then it ends on the ninth.
    EXPECT_EQ(shownSprites, std::vector<std::string>(expected.begin(), expected.end() - 1));
    EXPECT_EQ(recorder.image->spriteAddress(), expected.back());
    // The first at once, then one every 0.03 s: gone about 0.24 s after the first frame.
    EXPECT_NEAR(framesSeen, 0.24 * 60, 1.5);
  }
}

// The frames a burst shows are the sprites the sprite loader answers at that
// moment: a burst played after its atlas was released or the caches reset
// shows what the loader gives then, not a sprite it had before.
TEST_F(FlyIconManagerTest, ABurstShowsTheSpritesTheLoaderHoldsAfterAReleaseOrAReset) {
  const auto playToTheEnd = [&]() -> engine::Image* {
    Fly().PlayBomb({0, 0, 0}, false);
    engine::Image* image = nullptr;
    for (const auto& child : mRewardLayer->Children())
      if (child->GetComponent<FlyIconBomb>() && child->activeSelf()) image = child->Find("Image")->GetComponent<engine::Image>();
    FramesUntil([&] { return BurstCount() == 0; });
    return image;
  };
  engine::Image* image = playToTheEnd();
  ASSERT_NE(image, nullptr);
  const std::shared_ptr<const engine::Sprite> before = image->sprite();
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before, SpriteLoader::GetSprite("Common", "fly_bomb9"));

  {
    engine::LogCapture log;  // the released entries are reported as they are met
    SpriteLoader::ReleaseAsset("Common");
    EXPECT_EQ(playToTheEnd(), image) << "the pooled burst plays again";
    EXPECT_EQ(image->sprite(), nullptr) << "a released sprite reads as empty";
    EXPECT_FALSE(log.Lines().empty());
    playToTheEnd();  // the atlas is met released once more, then loaded afresh
  }
  const std::shared_ptr<const engine::Sprite> reloaded = image->sprite();
  ASSERT_NE(reloaded, nullptr);
  EXPECT_NE(reloaded, before);
  EXPECT_EQ(reloaded, SpriteLoader::GetSprite("Common", "fly_bomb9"));

  SpriteLoader::ResetForTests();
  engine_.assets().Release("Common");
  playToTheEnd();
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_NE(image->sprite(), reloaded);
  EXPECT_EQ(image->sprite(), SpriteLoader::GetSprite("Common", "fly_bomb9"));
}

TEST_F(FlyIconManagerTest, FlyIconSpritesFollowTheKindAndTheEdition) {
  const struct {
    RewardType type;
    bool packB;
    SpriteAddress expected;
  } cases[] = {
      {RewardType::Gold, false, {"Common", "gold"}},
      {RewardType::Key, false, {"Common", "key"}},
      {RewardType::Amazon, true, {"Common", "amazon"}},
      {RewardType::Cash, true, {"Common", "cash"}},
      {RewardType::Cash, false, {"Common", "cash_A"}},
      {RewardType::Gem, true, {"AFixCashout", "gem_icon"}},
      {RewardType::Diamond, false, {"Menu", "diamond"}},  // its reward icon
      {RewardType::GiftBoxGem, false, {"Menu", "gift_icon1"}},
  };
  for (const auto& c : cases) {
    Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, c.packB);
    EXPECT_EQ(FlyIconManager::FlyIconSpriteAddress(c.type), c.expected) << EnumName(c.type);
  }
}

// The flight on its own, stepped by hand.
TEST(FlyIconTest, IconsLaunchAtMostOnePerFrameAndLandInOrder) {
  std::vector<size_t> landed;
  std::vector<float> arrivals;
  FlyIcon::Callbacks callbacks;
  callbacks.landed = [&](size_t index, Vec3) { landed.push_back(index); };
  callbacks.arrived = [&](float animDur) { arrivals.push_back(animDur); };
  FlyIcon flight(std::vector<engine::Weak<engine::Image>>(4), std::vector<Vec3>(4), nullptr, callbacks);

  EXPECT_TRUE(flight.Step(1.f));  // the spread ends, capped at 0.2 s
  EXPECT_FALSE(flight.IsSpreading());
  // A long frame: every icon is due, but one more icon may move per frame.
  EXPECT_TRUE(flight.Step(1.f));
  EXPECT_EQ(landed, (std::vector<size_t>{0, 1}));
  EXPECT_EQ(arrivals, (std::vector<float>{FlyIcon::AnimDur(4)}));
  EXPECT_TRUE(flight.Step(0.01f));
  EXPECT_EQ(landed, (std::vector<size_t>{0, 1, 2}));
  EXPECT_FALSE(flight.Step(0.01f));
  EXPECT_EQ(landed, (std::vector<size_t>{0, 1, 2, 3}));
  EXPECT_EQ(arrivals.size(), 1u);
}

}  // namespace
