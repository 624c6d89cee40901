// `slots-tool gen-art` on a small manifest: the same bytes on every run and
// with any number of threads, files left alone when nothing changed, a
// broken manifest refused whole, and drop-in art used in place of a recipe.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <nlohmann/json.hpp>

#include "ToolRun.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/log/PlatformLog.h"

namespace {

using namespace tooltest;
using nlohmann::json;

// Runs the art generator into a fresh folder, then judges the result in two ways: as raw files,
// and as assets loaded through engine::AssetDatabase. The fixture owns that folder for one test,
// and the runs write into it or into subfolders such as a and b when two results must be kept
// apart. Most tests go through Generate, which rules out drop-in art; the drop-in test builds its
// own command line instead. Exit codes are asserted first where later checks need the output
// files, so a failed run shows the tool's own message.
class ArtGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_TOOL();
    dir = FreshDir("gen-art");
  }
  void TearDown() override {
    // TearDown also runs when SetUp ended early, and dir is then still empty, so there is nothing
    // to remove.
    if (!dir.empty()) fs::remove_all(dir);
  }
  // The overrides option names a folder that no test here creates, so the output comes from the
  // recipes alone. The extra text is appended unquoted, which lets it hold several options.
  ToolRun Generate(const fs::path& manifest, const fs::path& out, const std::string& extra = "") {
    return RunTool("gen-art --manifest " + Quote(manifest) + " --out " + Quote(out) + " --overrides " +
                   Quote(dir / "no-overrides") + " " + extra);
  }
  json FrameIndex(const fs::path& out, const std::string& atlas) {
    return json::parse(ReadText(out / "atlases" / (atlas + ".json")));
  }

  fs::path dir;
};

TEST_F(ArtGeneratorTest, TwoRunsGiveTheSameBytesWhateverTheThreads) {
  const ToolRun first = Generate(Fixture("small_manifest.json"), dir / "a", "--threads 1");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const ToolRun second = Generate(Fixture("small_manifest.json"), dir / "b", "--threads 4");
  ASSERT_EQ(second.exitCode, 0) << second.output;

  // The listings are compared before the contents, because the byte loop walks only the files of
  // the first run and would not notice an extra one in the second.
  const auto files = FilesUnder(dir / "a");
  EXPECT_EQ(files, FilesUnder(dir / "b"));
  EXPECT_EQ(files, (std::vector<fs::path>{"atlases/Sample.json", "atlases/Sample.png", "sounds/chime.wav", "sounds/hiss.wav"}));
  for (const fs::path& file : files) EXPECT_EQ(ReadAll(dir / "a" / file), ReadAll(dir / "b" / file)) << file;
}

TEST_F(ArtGeneratorTest, StylesAndSequencesExpandIntoFramesOfTheirSize) {
  ASSERT_EQ(Generate(Fixture("small_manifest.json"), dir).exitCode, 0);
  const json frames = FrameIndex(dir, "Sample").at("frames");
  const std::vector<std::tuple<std::string, int, int>> expected = {
      {"cherry", 96, 96}, {"seven", 80, 100}, {"panel", 60, 60}, {"light1", 64, 64}, {"light2", 64, 64}, {"light3", 64, 64}};
  // The loop below looks only for expected names; this count is what catches a frame too many,
  // such as a light4.
  EXPECT_EQ(frames.size(), expected.size());
  for (const auto& [name, w, h] : expected) {
    // Stops here if the name is absent, since at() on a missing key would throw instead of naming
    // the frame.
    ASSERT_TRUE(frames.contains(name)) << name;
    EXPECT_EQ(frames.at(name).at("w"), w) << name;
    EXPECT_EQ(frames.at(name).at("h"), h) << name;
  }
  EXPECT_EQ(frames.at("panel").at("border"), json({20, 20, 20, 20}));

  // The engine reads what the generator wrote, and the frames differ from each other.
  engine::LogCapture cap;
  // The capture is set up before the first load, so that anything the engine logs while reading
  // the atlas makes the empty check fail.
  engine::AssetDatabase assets({dir});
  auto atlas = assets.LoadAtlas("Sample");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->SpriteCount(), expected.size());
  EXPECT_TRUE(cap.Lines().empty());
  // Adds up the alpha bytes inside one sprite's region of the shared atlas texture. Pixels are
  // four bytes each, row by row over the whole texture, with alpha last: for a region at x 10, y 2
  // in a texture 200 wide, the first alpha byte is at (2 * 200 + 10) * 4 + 3 = 1643.
  auto alphaSum = [&](const std::string& name) {
    auto sprite = atlas->GetSprite(name);
    double sum = 0;
    for (int y = 0; y < static_cast<int>(sprite->region.height); ++y)
      for (int x = 0; x < static_cast<int>(sprite->region.width); ++x)
        sum += sprite->texture->Pixels()[((static_cast<int>(sprite->region.y) + y) * sprite->texture->width +
                                      static_cast<int>(sprite->region.x) + x) * 4 + 3];
    return sum;
  };
  EXPECT_GT(alphaSum("cherry"), 0);
  // Two different totals are proof that the sequence did not repeat one picture under two names.
  EXPECT_NE(alphaSum("light1"), alphaSum("light2"));
}

TEST_F(ArtGeneratorTest, SoundsAreSixteenBitMonoOfTheirLength) {
  ASSERT_EQ(Generate(Fixture("small_manifest.json"), dir).exitCode, 0);
  engine::AssetDatabase assets({dir});
  for (const auto& [name, seconds] : std::vector<std::pair<std::string, double>>{{"chime", 0.5}, {"hiss", 0.25}}) {
    auto clip = assets.LoadAudioClip(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->bitsPerSample, 16);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->sampleRate, 44100);
    // The frame counts come to 22050 for chime and 11025 for hiss. Both products are whole
    // numbers, so the cast drops nothing.
    EXPECT_EQ(clip->frameCount(), static_cast<size_t>(seconds * 44100)) << name;
  }
}

TEST_F(ArtGeneratorTest, AnUnchangedResultIsNotRewritten) {
  ASSERT_EQ(Generate(Fixture("small_manifest.json"), dir).exitCode, 0);
  const auto before = fs::last_write_time(dir / "atlases" / "Sample.png");
  const ToolRun again = Generate(Fixture("small_manifest.json"), dir);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  // The comma and space before the zero matter: without them "10 files written" would match too.
  EXPECT_NE(again.output.find(", 0 files written"), std::string::npos) << again.output;
  // The file time backs up the message, since it shows that the picture itself was not written
  // again.
  EXPECT_EQ(fs::last_write_time(dir / "atlases" / "Sample.png"), before);
}

TEST_F(ArtGeneratorTest, ABrokenManifestIsRefusedWhole) {
  json manifest = json::parse(ReadText(Fixture("small_manifest.json")));
  // The badge style needs an emoji; one sprite forgets it, another has no size.
  manifest["atlases"]["Sample"]["sprites"][0]["args"].erase("emoji");
  // Sprites 0 and 1 of the fixture are cherry and seven, the names the messages below expect;
  // reordering the fixture would break this test.
  manifest["atlases"]["Sample"]["sprites"][1].erase("size");
  WriteText(dir / "broken.json", manifest.dump());

  const ToolRun run = Generate(dir / "broken.json", dir / "out");
  EXPECT_EQ(run.exitCode, 1);
  // Both faults must be reported by the same run, so a check that stopped at the first one would
  // fail here.
  EXPECT_NE(run.output.find("atlas Sample, sprite \"cherry\": the style needs the argument \"emoji\""), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("atlas Sample, sprite \"seven\": \"size\" must be [w, h]"), std::string::npos) << run.output;
  // Nothing may be drawn from the sprites that are still valid: one bad entry is enough to hold
  // back the whole atlas picture.
  EXPECT_FALSE(fs::exists(dir / "out" / "atlases" / "Sample.png"));
}

TEST_F(ArtGeneratorTest, DropInFilesReplaceTheirRecipes) {
  // A plain red picture of the wrong size for "cherry" and a ready-made WAV for "hiss".
  const fs::path overrides = dir / "overrides";
  fs::create_directories(overrides / "Sample");
  // RGBA32 means the bytes lie in the order red, green, blue, alpha on any machine, which is the
  // order the pixel checks at the end read.
  SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
  ASSERT_EQ(IMG_SavePNG(red, (overrides / "Sample" / "cherry.png").string().c_str()), 0);
  SDL_FreeSurface(red);
  // A run without overrides supplies a real WAV. The half-second chime then stands in for the
  // quarter-second hiss, so equal bytes at the end can only come from the drop-in file and not
  // from the recipe for hiss.
  ASSERT_EQ(Generate(Fixture("small_manifest.json"), dir / "plain").exitCode, 0);
  fs::create_directories(overrides / "sounds");
  fs::copy_file(dir / "plain" / "sounds" / "chime.wav", overrides / "sounds" / "hiss.wav");

  // Generate cannot be used here because it always passes its own overrides folder.
  const ToolRun run = RunTool("gen-art --manifest " + Quote(Fixture("small_manifest.json")) + " --out " +
                              Quote(dir / "out") + " --overrides " + Quote(overrides));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("cherry.png: scaled from 48x48 to the manifest size 96x96"), std::string::npos) << run.output;
  EXPECT_EQ(ReadAll(dir / "out" / "sounds" / "hiss.wav"), ReadAll(overrides / "sounds" / "hiss.wav"));

  engine::AssetDatabase assets({dir / "out"});
  auto cherry = assets.LoadSprite("Sample/cherry");
  ASSERT_NE(cherry, nullptr);
  EXPECT_EQ(cherry->Size(), engine::Vec2(96, 96));
  const auto& t = *cherry->texture;
  // Byte offset of the pixel at (48, 48) within the sprite, the middle of 96x96, shifted by where
  // the sprite lies in the texture. The offsets 0, 1 and 3 from it are red, green and alpha.
  const size_t centre = ((static_cast<size_t>(cherry->region.y) + 48) * t.width + static_cast<size_t>(cherry->region.x) + 48) * 4;
  EXPECT_EQ(t.Pixels()[centre], 255);
  EXPECT_EQ(t.Pixels()[centre + 1], 0);
  EXPECT_EQ(t.Pixels()[centre + 3], 255);
}

}  // namespace
