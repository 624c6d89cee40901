// The atlas contact sheet: every built atlas laid out on PNG pages with its
// sprites' pixels, long atlases split over pages, and a clear failure when
// there is no art to lay out.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <span>

#include "ToolRun.h"
#include "engine/assets/PngDecoder.h"

namespace {

using namespace tooltest;

// Runs the contact-sheet command and inspects the PNG pages it leaves behind. The pages are
// decoded with the engine's own decoder and judged by how many clearly coloured pixels they hold,
// which shows that sprites were really drawn without fixing the layout. One test covers the whole
// built art, another splits a single copied atlas over small pages, and the last feeds the command
// folders it must refuse. Each test makes its own temporary folders and removes them at its end.
class ContactSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_TOOL();
    if (!fs::exists(BuiltAssets() / "atlases" / "Common.json")) SKIP_OR_FAIL_IN_CI("the art has not been generated");
  }

  // Pixels of a page that are clearly coloured: sprite pixels, not the grey
  // checkerboard nor the dark names.
  static int ColouredPixels(const fs::path& png, int& width) {
    const std::vector<char> bytes = ReadAll(png);
    std::string error;
    auto texture = engine::PngDecoder::Decode(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
        png.filename().string(), error);
    EXPECT_NE(texture, nullptr) << png << ": " << error;
    // Leaves width as the caller set it, so the caller must give it a value first.
    if (!texture) return 0;
    width = texture->width;
    int coloured = 0;
    for (size_t i = 0; i + 3 < texture->Pixels().size(); i += 4) {
      const int r = texture->Pixels()[i], g = texture->Pixels()[i + 1], b = texture->Pixels()[i + 2];
      // The gap between the strongest and weakest channel measures colour: a grey of 200, 200, 200
      // gives 0 and is skipped, while 200, 150, 60 gives 140 and counts.
      if (std::max({r, g, b}) - std::min({r, g, b}) > 40) ++coloured;
    }
    return coloured;
  }

  static std::vector<std::string> Atlases(const fs::path& assets) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(assets / "atlases"))
      if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    // Directory iteration has no fixed order; sorting gives the same sequence of atlases on every
    // run.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(ContactSheetTest, EveryAtlasGetsAPageWithItsSpritesPixels) {
  const fs::path out = FreshDir("contact-sheet");
  const ToolRun run = RunTool("contact-sheet --assets " + Quote(BuiltAssets()) + " --out " + Quote(out));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<std::string> atlases = Atlases(BuiltAssets());
  ASSERT_FALSE(atlases.empty());
  for (const std::string& atlas : atlases) {
    SCOPED_TRACE(atlas);
    const fs::path page = out / (atlas + ".png");
    ASSERT_TRUE(fs::exists(page)) << run.output;
    const std::vector<char> bytes = ReadAll(page);
    // The signature check reads eight bytes from the start, so a shorter file has to stop the test
    // here.
    ASSERT_GT(bytes.size(), 8u);
    // These eight bytes open every PNG file, so this tells a real picture from a file that merely
    // has the extension.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), std::string("\x89PNG\r\n\x1a\n", 8));
    int width = 0;
    // More than 100 coloured pixels cannot come from the grey background or the dark names, so
    // sprites must have been drawn.
    EXPECT_GT(ColouredPixels(page, width), 100) << "no sprite pixels on " << page;
    EXPECT_GT(width, 0);
  }
  fs::remove_all(out);
}

TEST_F(ContactSheetTest, AnAtlasLongerThanAPageGoesOnSeveralPages) {
  // One atlas alone, two sprites a page: every sprite of it is on some page.
  const fs::path assets = FreshDir("contact-assets");
  fs::create_directories(assets / "atlases");
  // Only this atlas is copied, so every file in the output folder is one of its pages and can be
  // counted.
  fs::copy_file(BuiltAssets() / "atlases" / "Common.json", assets / "atlases" / "Common.json");
  fs::copy_file(BuiltAssets() / "atlases" / "Common.png", assets / "atlases" / "Common.png");
  const auto index = nlohmann::json::parse(ReadText(assets / "atlases" / "Common.json"));
  const size_t sprites = index["frames"].size();
  // With two sprites to a page, at least three are needed for a second page to exist.
  ASSERT_GT(sprites, 2u);

  const fs::path out = FreshDir("contact-pages");
  const ToolRun run = RunTool("contact-sheet --assets " + Quote(assets) + " --out " + Quote(out) +
                              " --columns 2 --rows 1");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Rounds up, so that a last odd sprite gets its own page: 5 sprites need 3 pages, and so do 6.
  const size_t pages = (sprites + 1) / 2;
  EXPECT_EQ(FilesUnder(out).size(), pages);
  EXPECT_TRUE(fs::exists(out / "Common.png"));
  // The first page has the bare atlas name and later ones add their number, so the last page's
  // suffix equals the page count. The check after it makes sure the numbering stops there.
  EXPECT_TRUE(fs::exists(out / ("Common-" + std::to_string(pages) + ".png")));
  EXPECT_FALSE(fs::exists(out / ("Common-" + std::to_string(pages + 1) + ".png")));
  fs::remove_all(out);
  fs::remove_all(assets);
}

TEST_F(ContactSheetTest, NoArtOrABrokenAtlasFails) {
  const fs::path assets = FreshDir("contact-empty");
  const fs::path out = FreshDir("contact-none");
  // The assets folder exists but is empty, so this covers having no art at all, apart from the
  // damaged atlas tried next.
  ToolRun run = RunTool("contact-sheet --assets " + Quote(assets) + " --out " + Quote(out));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("no atlases"), std::string::npos) << run.output;

  // An index whose picture is missing is named, and the run fails.
  WriteText(assets / "atlases" / "Lost.json", R"({"frames": {"a": {"x": 0, "y": 0, "w": 4, "h": 4}}})");
  run = RunTool("contact-sheet --assets " + Quote(assets) + " --out " + Quote(out));
  EXPECT_EQ(run.exitCode, 1);
  // The message has to name both the atlas and the picture it needs, so that the gap can be found
  // from the output alone.
  EXPECT_NE(run.output.find("Lost: cannot read Lost.png"), std::string::npos) << run.output;
  fs::remove_all(assets);
  fs::remove_all(out);
}

}  // namespace
