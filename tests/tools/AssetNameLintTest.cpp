// The asset-name check of `slots-tool lint`: sprite and sound names used in
// templates and game code that the built assets lack are reported with their
// file and line; the shipped tree has none.

#include <gtest/gtest.h>

#include "ToolRun.h"

namespace {

using namespace tooltest;

// Runs the lint over a small made-up asset folder and source tree, with wrong names planted at
// known lines, and looks for the exact messages in its output. The fixture lays down inputs that
// raise no problems of their own, so each test adds just its template and source files before
// calling Lint. This helper instead looks for fragments of the asset-name messages, which tells
// them apart from other lint problems. The last test uses it on the real sources and the built
// art, without the fixture.
bool HasAssetNameIssue(const std::string& output) {
  for (const char* mark : {"is missing from the built", "there is no atlas", "is in none of the built atlases",
                           "is not a sprite name"})
    if (output.find(mark) != std::string::npos) return true;
  return false;
}

class AssetNameLintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_TOOL();
    dir = FreshDir("asset-lint");
    assets = dir / "assets";
    source = dir / "source";
    // Sheets and texts that pass their own checks, and a small set of built art.
    fs::create_directories(assets);
    fs::copy(SourceDir() / "assets" / "sheets", assets / "sheets", fs::copy_options::recursive);
    fs::copy_file(SourceDir() / "assets" / "LanguageData.json", assets / "LanguageData.json");
    WriteText(assets / "atlases" / "Common.json",
              R"({"frames": {"gold": {"x": 0, "y": 0, "w": 8, "h": 8}, "key": {"x": 8, "y": 0, "w": 8, "h": 8}}})");
    // This index maps names straight to rectangles, while Common wraps them in "frames". The tests
    // use names from both, so the lint has to read either form.
    WriteText(assets / "atlases" / "Setting.json", R"({"music_on": {"x": 0, "y": 0, "w": 8, "h": 8}})");
    // Empty files are enough: the name check asks whether a sound of that name exists, not whether
    // it can be played.
    WriteText(assets / "sounds" / "button.wav", "");
    WriteText(assets / "sounds" / "bgm.wav", "");
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  ToolRun Lint() { return RunTool("lint --assets " + Quote(assets) + " --source " + Quote(source)); }

  fs::path dir, assets, source;
};

TEST_F(AssetNameLintTest, ReportsEachMissingNameWithItsPlace) {
  WriteText(assets / "templates" / "UI_Sample.json",
            "{\n"
            "  \"name\": \"UI_Sample\",\n"
            "  \"components\": [{\"type\": \"Image\", \"sprite\": \"Common/gold\"}, {\"type\": \"Image\", \"sprite\": \"Common/nope\"}],\n"
            "  \"children\": [{\"components\": [{\"type\": \"Button\", \"pressedSprite\": \"Nowhere/gold\", \"targetGraphic\": \"../Label\"}]},\n"
            "    {\"components\": [{\"type\": \"Clicker\", \"sound\": \"whoosh\"}, {\"type\": \"Cycle\", \"frames\": [\"Common/key\", \"Common/gone\"]}]}]\n"
            "}\n");
  WriteText(source / "src" / "ui" / "SoundKeys.h",
            "struct SoundKeys {\n"
            "  static constexpr std::string_view SoundOnKey = \"bingo_sound_on\";\n"
            "  static constexpr std::string_view Button = \"button\";\n"
            "  static constexpr std::string_view Tick = \"tick\";\n"
            "};\n");
  WriteText(source / "src" / "windows" / "UI_Sample.cpp",
            "constexpr const char* SPRITE_ATLAS_NAME = \"Setting\";\n"
            "void Show() {\n"
            "  icon = SpriteLoader::GetSprite(\"Common\", \"gold\");\n"
            "  icon = SpriteLoader::GetSprite(\"Common\", \"nope2\");\n"
            "  icon = SpriteLoader::GetSprite(SPRITE_ATLAS_NAME, \"music_maybe\");\n"
            "  App::PlaySound(\"button\");\n"
            "  AudioManager::Instance().PlaySoundOnce(\"nope_sound\", false);\n"
            "  // App::PlaySound(\"only_in_a_comment\");\n"
            "  auto s = assets.LoadSprite(\"Common/nope3\");\n"
            "  AudioManager::Instance().PlaySoundLoop(SoundKeys::Tick);\n"
            "  App::PlaySound(SoundKeys::Button);\n"
            "}\n");

  const ToolRun run = Lint();
  EXPECT_EQ(run.exitCode, 1) << run.output;
  // "tick" appears twice, once where the constant is defined and once where it is played, and both
  // count towards the ten. The total in the last entry guards against extra reports, which the
  // search for single lines would not notice.
  const std::vector<std::string> expected = {
      "templates/UI_Sample.json:3: sprite \"Common/nope\" is missing from the built atlas Common",
      "templates/UI_Sample.json:4: sprite \"Nowhere/gold\": there is no atlas \"Nowhere\" in the built assets",
      "templates/UI_Sample.json:5: sound \"whoosh\" is missing from the built sounds",
      "templates/UI_Sample.json:5: sprite \"Common/gone\" is missing from the built atlas Common",
      "src/ui/SoundKeys.h:4: sound \"tick\" is missing from the built sounds",
      "src/windows/UI_Sample.cpp:4: sprite \"Common/nope2\" is missing from the built atlas Common",
      "src/windows/UI_Sample.cpp:5: sprite \"Setting/music_maybe\" is missing from the built atlas Setting",
      "src/windows/UI_Sample.cpp:7: sound \"nope_sound\" is missing from the built sounds",
      "src/windows/UI_Sample.cpp:9: sprite \"Common/nope3\" is missing from the built atlas Common",
      "src/windows/UI_Sample.cpp:10: sound \"tick\" is missing from the built sounds",
      "lint: 10 problems in " + assets.string(),
  };
  // The added newline makes each message match to its end, so trailing text would fail. The order
  // of the messages is not checked.
  for (const std::string& line : expected) EXPECT_NE(run.output.find(line + "\n"), std::string::npos) << line << "\n---\n" << run.output;
  EXPECT_EQ(run.output.find("only_in_a_comment"), std::string::npos);
  EXPECT_EQ(run.output.find("../Label"), std::string::npos);
}

TEST_F(AssetNameLintTest, PassesWhenEveryNameIsThere) {
  WriteText(assets / "templates" / "UI_Sample.json", R"({"components": [{"type": "Image", "sprite": "Common/gold"}]})");
  WriteText(source / "src" / "Sample.cpp", "void F() { App::PlaySound(\"bgm\"); SpriteLoader::GetSprite(\"Setting\", \"music_on\"); }\n");
  const ToolRun run = Lint();
  // An exit code of 0 also needs the copied sheets and texts to pass their own checks, not just
  // the asset names.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(HasAssetNameIssue(run.output)) << run.output;
}

TEST(AssetNameLintShippedTest, TheGameNamesNoSpriteOrSoundItsArtLacks) {
  SKIP_WITHOUT_TOOL();
  if (!fs::exists(BuiltAssets() / "atlases")) SKIP_OR_FAIL_IN_CI("the art has not been generated");
  const ToolRun run = RunTool("lint --assets " + Quote(BuiltAssets()) + " --source " + Quote(SourceDir()));
  // The exit code is left out of this test: only asset-name messages make it fail, and other lint
  // problems do not.
  EXPECT_FALSE(HasAssetNameIssue(run.output)) << run.output;
}

}  // namespace
