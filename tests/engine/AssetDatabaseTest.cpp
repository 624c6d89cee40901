#include "engine/assets/AssetDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/PlatformLog.h"
#include "engine/time/Time.h"
#include "fixtures/AssetFolder.h"

namespace engine {
namespace {

using testing::AssetFolder;

class AssetDatabaseTest : public ::testing::Test {
 protected:
  AssetDatabaseTest() : db_({.root = folder_.root(), .time = &time_}) {}
  void NextFrame() { time_.BeginFrame(1.f / 60); }

  AssetFolder folder_;
  Time time_;
  AssetDatabase db_;
};

TEST_F(AssetDatabaseTest, TextIsFoundByAddressAsFileWithExtensionOrAmongSheets) {
  folder_.Write("LanguageData.json", "{\"en\":{}}");
  folder_.Write("notes/readme.txt", "plain");
  folder_.Write("config_a", "QUJD");
  folder_.Write("sheets/Gameplay_SlotReward_Sheet.tsv", "Id\tGold\n1\t5\n");
  struct Case {
    const char* address;
    const char* file;
    const char* text;
  };
  const Case cases[] = {
      {"LanguageData", "LanguageData.json", "{\"en\":{}}"},
      {"notes/readme.txt", "notes/readme.txt", "plain"},
      {"notes//./readme", "notes/readme.txt", "plain"},
      {"config_a", "config_a", "QUJD"},
      {"Gameplay_SlotReward_Sheet", "sheets/Gameplay_SlotReward_Sheet.tsv", "Id\tGold\n1\t5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    auto text = db_.LoadText(c.address);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->file, c.file);
    EXPECT_EQ(text->text, c.text);
  }
}

TEST_F(AssetDatabaseTest, CachedUntilReleasedThenReadAfresh) {
  folder_.Write("LanguageData.json", "{\"v\":1}");
  auto first = db_.LoadJson("LanguageData");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ((*first)["v"], 1);

  folder_.Write("LanguageData.json", "{\"v\":2}");
  EXPECT_EQ(db_.LoadJson("LanguageData"), first) << "a cached asset is not read again";
  EXPECT_TRUE(db_.IsCached("LanguageData"));

  db_.Release("LanguageData");
  EXPECT_FALSE(db_.IsCached("LanguageData"));
  EXPECT_EQ((*first)["v"], 1) << "a holder keeps its copy after release";
  auto second = db_.LoadJson("LanguageData");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ((*second)["v"], 2);

  // Releasing by the asset itself finds its entry whatever the address was.
  db_.Release(std::shared_ptr<const void>(second));
  EXPECT_NE(db_.LoadJson("LanguageData"), second);
}

TEST_F(AssetDatabaseTest, MalformedJsonAnswersNullAndNamesTheAsset) {
  folder_.Write("broken.json", "{\"a\": ");
  LogCapture log;
  EXPECT_EQ(db_.LoadJson("broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "\"broken\" (broken.json) is not valid JSON"));
  EXPECT_FALSE(db_.IsCached("broken") && db_.LoadJson("broken") != nullptr);
}

TEST_F(AssetDatabaseTest, MissingAssetsAnswerNullAndLogTheirAddress) {
  folder_.WritePng("atlases/OnlyImage.png", 4, 4);  // an atlas without its frame index is missing too
  struct Case {
    const char* address;
    std::function<bool(AssetDatabase&, const char*)> loadsSomething;
  };
  const Case cases[] = {
      {"NoText", [](AssetDatabase& d, const char* a) { return d.LoadText(a) != nullptr; }},
      {"NoJson", [](AssetDatabase& d, const char* a) { return d.LoadJson(a) != nullptr; }},
      {"UI_Nothing", [](AssetDatabase& d, const char* a) { return d.LoadTemplate(a) != nullptr; }},
      {"NoAtlas", [](AssetDatabase& d, const char* a) { return d.LoadAtlas(a) != nullptr; }},
      {"OnlyImage", [](AssetDatabase& d, const char* a) { return d.LoadAtlas(a) != nullptr; }},
      {"no_sound", [](AssetDatabase& d, const char* a) { return d.LoadAudioClip(a) != nullptr; }},
      {"atlases/none.png", [](AssetDatabase& d, const char* a) { return d.LoadTexture(a) != nullptr; }},
      {"NoAtlas/gold", [](AssetDatabase& d, const char* a) { return d.LoadSprite(a) != nullptr; }},
      {"UI_Nothing", [](AssetDatabase& d, const char* a) { return d.Instantiate(a, nullptr) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    LogCapture log;
    EXPECT_FALSE(c.loadsSomething(db_, c.address));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, std::string("\"") + c.address + "\""));
  }
  EXPECT_FALSE(db_.IsCached("NoText")) << "failures are not cached";
}

TEST_F(AssetDatabaseTest, AddressesThatLeaveTheRootAreRefused) {
  AssetFolder::WriteAt(folder_.outside() / "secret.txt", "do not read");
  AssetFolder::WriteAt(folder_.outside() / "templates" / "Evil.json", "{\"name\":\"Evil\"}");
  const char* addresses[] = {"../secret.txt", "../secret", "sounds/../../secret.txt", "/etc/passwd",
                             "..\\secret.txt", "", "./..", "C:/secret.txt"};
  for (const char* address : addresses) {
    SCOPED_TRACE(address);
    LogCapture log;
    EXPECT_EQ(db_.LoadText(address), nullptr);
    EXPECT_EQ(db_.LoadJson(address), nullptr);
    EXPECT_EQ(db_.LoadAudioClip(address), nullptr);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "refused"));
  }
  LogCapture log;
  EXPECT_EQ(db_.LoadTemplate("../templates/Evil"), nullptr);
  EXPECT_EQ(db_.LoadAtlas("../../x"), nullptr);
  EXPECT_EQ(log.Count(LogSeverity::Error), 2u);
}

TEST_F(AssetDatabaseTest, AtlasFramesBecomeSpritesOverTheDecodedImage) {
  folder_.WritePng("atlases/Menu.png", 8, 4);
  folder_.Write("atlases/Menu.json", R"({"frames": {
      "gold": {"x": 0, "y": 0, "w": 4, "h": 2},
      "spin_btn": {"x": 4, "y": 1, "w": 4, "h": 3, "pivot": [0, 1], "border": [1, 0, 1, 2]}}})");
  auto atlas = db_.LoadAtlas("Menu");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(db_.LoadAtlas("Menu"), atlas) << "loaded once, then shared";
  EXPECT_EQ(atlas->SpriteCount(), 2u);

  const Texture& texture = *atlas->texture();
  ASSERT_EQ(texture.width, 8);
  ASSERT_EQ(texture.height, 4);
  // Pixel (5, 3): rows top to bottom, RGBA in byte order.
  const std::uint8_t* p = &texture.rgba[(3 * 8 + 5) * 4];
  EXPECT_EQ(p[0], 80);
  EXPECT_EQ(p[1], 48);
  EXPECT_EQ(p[2], 200);
  EXPECT_EQ(p[3], 255 - 5 - 3);

  auto spin = atlas->GetSprite("spin_btn");
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->region, (Rect{4, 1, 4, 3}));
  EXPECT_EQ(spin->Size(), (Vec2{4, 3}));
  EXPECT_EQ(spin->pivot, (Vec2{0, 1}));
  EXPECT_EQ(spin->border[0], 1);
  EXPECT_EQ(spin->border[3], 2);
  EXPECT_TRUE(spin->IsSliced());
  EXPECT_EQ(spin->texture.get(), &texture);

  auto gold = db_.LoadSprite("Menu/gold");
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_FALSE(gold->IsSliced());
  EXPECT_EQ(atlas->GetSprite("nothing"), nullptr);

  LogCapture log;
  EXPECT_EQ(db_.LoadSprite("Menu/nothing"), nullptr);
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "\"Menu/nothing\""));
}

TEST_F(AssetDatabaseTest, FaultyFramesAreLeftOutOneErrorEachAndTheRestLoad) {
  folder_.WritePng("atlases/Common.png", 4, 4);
  // A bare frame map (no "frames" wrapper) reads the same.
  folder_.Write("atlases/Common.json", R"({
      "ok": {"x": 0, "y": 0, "w": 4, "h": 4},
      "outside": {"x": 2, "y": 2, "w": 4, "h": 4},
      "no_size": {"x": 0, "y": 0},
      "bad_border": {"x": 0, "y": 0, "w": 1, "h": 1, "border": [1, 2]},
      "not_object": 3})");
  LogCapture log;
  auto atlas = db_.LoadAtlas("Common");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->SpriteNames(), (std::vector<std::string>{"bad_border", "ok"}));
  EXPECT_EQ(log.Count(LogSeverity::Error), 4u);
  for (const char* frame : {"\"outside\"", "\"no_size\"", "\"bad_border\"", "\"not_object\""})
    EXPECT_TRUE(log.Contains(LogSeverity::Error, std::string("Atlas \"Common\" (atlases/Common.json): frame ") + frame))
        << frame;
}

struct WavCase {
  const char* label;
  std::uint16_t tag;
  std::uint16_t channels;
  std::uint32_t rate;
  std::uint16_t bits;
  bool extensible;
  size_t frames;
  SampleFormat format;
};

TEST_F(AssetDatabaseTest, WavHeadersGiveLengthChannelsRateAndSamples) {
  const WavCase cases[] = {
      {"pcm16 stereo", 1, 2, 44100, 16, false, 22050, SampleFormat::SignedInt},
      {"pcm8 mono", 1, 1, 8000, 8, false, 4000, SampleFormat::UnsignedInt},
      {"float32 mono", 3, 1, 48000, 32, false, 12000, SampleFormat::Float},
      {"extensible pcm24", 1, 2, 22050, 24, true, 22050 * 3, SampleFormat::SignedInt},
  };
  for (const WavCase& c : cases) {
    SCOPED_TRACE(c.label);
    const auto pcm = testing::Bytes(c.frames * c.channels * c.bits / 8);
    // A LIST chunk of odd size before the data: skipped, padding included.
    folder_.Write("sounds/clip.wav", testing::WavBytes()
                                         .Format(c.tag, c.channels, c.rate, c.bits, c.extensible)
                                         .Chunk("LIST", testing::Bytes(5))
                                         .Chunk("data", pcm)
                                         .Build());
    db_.Release("clip");
    LogCapture log;
    auto clip = db_.LoadAudioClip("clip");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(clip->name, "clip");
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->sampleRate, static_cast<int>(c.rate));
    EXPECT_EQ(clip->bitsPerSample, c.bits);
    EXPECT_EQ(clip->format, c.format);
    EXPECT_EQ(clip->frameCount(), c.frames);
    EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(c.frames) / c.rate);
    EXPECT_EQ(clip->pcm, pcm);
  }
}

TEST_F(AssetDatabaseTest, UnusableWavFilesAnswerNullWithTheReason) {
  using testing::WavBytes;
  struct Case {
    const char* label;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"not riff", WavBytes().Format(1, 1, 8000, 16).Chunk("data", testing::Bytes(4)).Build("RIFX"), "not a RIFF/WAVE"},
      {"no data", WavBytes().Format(1, 1, 8000, 16).Build(), "no data chunk"},
      {"data before fmt", WavBytes().Chunk("data", testing::Bytes(4)).Format(1, 1, 8000, 16).Build(), "no fmt chunk"},
      {"compressed", WavBytes().Format(2, 1, 8000, 4).Chunk("data", testing::Bytes(4)).Build(), "unsupported sample encoding"},
      {"odd sample size", WavBytes().Format(1, 1, 8000, 12).Chunk("data", testing::Bytes(4)).Build(), "12 bits"},
      {"block mismatch", WavBytes().Format(1, 2, 8000, 16, false, 2).Chunk("data", testing::Bytes(4)).Build(), "block size"},
      {"no channels", WavBytes().Format(1, 0, 8000, 16).Chunk("data", testing::Bytes(4)).Build(), "no channels"},
      {"zero rate", WavBytes().Format(1, 1, 0, 16).Chunk("data", testing::Bytes(4)).Build(), "sample rate of 0"},
      {"short fmt", WavBytes().Chunk("fmt ", testing::Bytes(10)).Chunk("data", testing::Bytes(4)).Build(), "too short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    folder_.Write("sounds/bad.wav", c.bytes);
    LogCapture log;
    EXPECT_EQ(db_.LoadAudioClip("bad"), nullptr);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "Sound \"bad\" (sounds/bad.wav) is not a usable WAV file"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, c.reason));
  }
}

TEST_F(AssetDatabaseTest, CutShortWavKeepsTheWholeFramesThatArePresent) {
  // Declares 400 bytes of 16-bit stereo data but holds 10: two whole frames and a half.
  folder_.Write("sounds/cut.wav",
                testing::WavBytes().Format(1, 2, 100, 16).Chunk("data", testing::Bytes(10), 400).Build());
  LogCapture log;
  auto clip = db_.LoadAudioClip("cut");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 2u);
  EXPECT_DOUBLE_EQ(clip->length(), 0.02);
  EXPECT_TRUE(log.Contains(LogSeverity::Warning, "cut short (10 of 400 bytes)"));
}

TEST_F(AssetDatabaseTest, AsyncLoadsCompleteOnALaterFrameInTheOrderAsked) {
  folder_.Write("a.txt", "A");
  folder_.Write("b.txt", "B");
  std::vector<std::string> done;
  auto record = [&](std::shared_ptr<const TextAsset> t) { done.push_back(t ? t->text : "null"); };

  NextFrame();  // frame 1: asked before this frame's Update (as a click would)
  db_.LoadAsync<TextAsset>("a", record);
  db_.Update();
  db_.LoadAsync<TextAsset>("missing", record);  // asked after it (as a behaviour's Update would)
  db_.LoadAsync<TextAsset>("b", record);
  db_.Update();  // a second call in the same frame completes nothing either
  EXPECT_TRUE(done.empty());
  EXPECT_EQ(db_.PendingCount(), 3u);

  NextFrame();  // frame 2
  LogCapture log;
  db_.Update();
  EXPECT_EQ(done, (std::vector<std::string>{"A", "null", "B"}));
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "\"missing\""));
  EXPECT_EQ(db_.PendingCount(), 0u);
}

TEST_F(AssetDatabaseTest, AsyncLoadAskedFromACompletionWaitsForTheNextFrame) {
  folder_.Write("templates/UI_Menu.json", R"({"name": "UI_Menu"})");
  std::vector<std::int64_t> framesDone;
  db_.LoadAsync<Template>("UI_Menu", [&](std::shared_ptr<const Template> t) {
    ASSERT_NE(t, nullptr);
    framesDone.push_back(time_.frameCount());
    db_.LoadAsync<Template>("UI_Menu", [&](std::shared_ptr<const Template> again) {
      EXPECT_EQ(again, t) << "the second load is served from the cache";
      framesDone.push_back(time_.frameCount());
    });
  });
  for (int i = 0; i < 3; ++i) {
    NextFrame();
    db_.Update();
  }
  EXPECT_EQ(framesDone, (std::vector<std::int64_t>{1, 2}));
}

TEST(AssetDatabaseWithoutTime, EachUpdateCountsAsAFrame) {
  AssetFolder folder;
  folder.Write("a.txt", "A");
  AssetDatabase db({.root = folder.root()});
  int calls = 0;
  db.LoadAsync<TextAsset>("a", [&](std::shared_ptr<const TextAsset> t) { calls += t ? 1 : 100; });
  EXPECT_EQ(calls, 0);
  db.Update();
  EXPECT_EQ(calls, 1);
  db.Update();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
