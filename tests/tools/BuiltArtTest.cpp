// The art the build generated into the built asset folder, checked against
// the manifest: every sprite there with its size, every sound of its length,
// and the pictures a player must tell apart at a glance really differ.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "ToolRun.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/log/PlatformLog.h"
#include "support/Prerequisites.h"

namespace {

using namespace tooltest;
using nlohmann::json;

// Compares the generated art with the manifest it was made from, reading both from disk without
// running the generator. The manifest is expanded into a flat list of expected sprites, which are
// then loaded through the engine's asset database and checked for size and number. Likeness is
// measured by shrinking pictures to thumbnails of equal size and taking the mean colour difference
// of the closest pair, so that one number covers a whole set. Sounds are checked from their
// decoded samples, for length and for loudness.
json Manifest() { return json::parse(ReadText(SourceDir() / "assets" / "art" / "manifest.json")); }

struct Expected {
  std::string atlas, name;
  int w, h;
};

// Sprite names as the manifest lists them, sequences spelled out.
std::vector<Expected> ManifestSprites(const json& manifest) {
  std::vector<Expected> out;
  // Order follows the manifest within an atlas, and a sequence takes up as many entries as it has
  // frames, all of the same size.
  for (auto& [atlas, entry] : manifest.at("atlases").items())
    for (const json& s : entry.at("sprites")) {
      const std::string name = s.at("name");
      const int w = s.at("size")[0], h = s.at("size")[1];
      if (!s.contains("sequence")) {
        out.push_back({atlas, name, w, h});
        continue;
      }
      // Numbering starts at 1 unless the manifest says otherwise: "light{n}" with a count of 3
      // gives light1, light2 and light3.
      const int count = s.at("sequence").at("count"), start = s.at("sequence").value("start", 1);
      for (int i = 0; i < count; ++i) {
        std::string frame = name;
        // A sequence name must contain {n}. Without it find returns npos and replace throws
        // std::out_of_range. Only the first {n} is filled in.
        frame.replace(frame.find("{n}"), 3, std::to_string(start + i));
        out.push_back({atlas, frame, w, h});
      }
    }
  return out;
}

class BuiltArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The Menu index stands for the whole set of art: if it is there, the tests expect everything
    // else to be there too.
    if (!fs::exists(BuiltAssets() / "atlases" / "Menu.json")) SKIP_OR_FAIL_IN_CI("the art has not been generated");
  }

  // A small colour thumbnail of a sprite over the game's dark purple, so that
  // transparent margins compare as the screen shows them.
  std::vector<double> Thumbnail(const std::string& atlas, const std::string& name, int n = 12) {
    auto sprite = assets.LoadSprite(atlas + "/" + name);
    EXPECT_NE(sprite, nullptr) << atlas << "/" << name;
    std::vector<double> out(n * n * 3, 0.0);
    // The missing sprite has already been recorded as a failure. Returning zeros of the full
    // length keeps Difference, which walks two vectors together, within bounds.
    if (!sprite) return out;
    const auto& t = *sprite->texture;
    const int x0 = static_cast<int>(sprite->region.x), y0 = static_cast<int>(sprite->region.y);
    const int w = static_cast<int>(sprite->region.width), h = static_cast<int>(sprite->region.height);
    std::vector<int> counts(n * n, 0);
    const double bg[3] = {0.16, 0.14, 0.25};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* p = &t.Pixels()[(static_cast<size_t>(y0 + y) * t.width + x0 + x) * 4];
        const double a = p[3] / 255.0;
        // Integer scaling picks the cell, and as y < h and x < w it stays inside the grid. With n
        // = 12 and a 96x96 sprite, the pixel x 10, y 50 falls in column 1, row 6, which is cell 6
        // * 12 + 1 = 73.
        const int cell = (y * n / h) * n + x * n / w;
        // Blends by alpha: a fully transparent pixel adds just the background colour, an opaque
        // one just its own.
        for (int k = 0; k < 3; ++k) out[cell * 3 + k] += p[k] / 255.0 * a + bg[k] * (1 - a);
        ++counts[cell];
      }
    // Turns the sums into averages. A sprite narrower or lower than the grid leaves some cells
    // without pixels (8 pixels over 12 columns skip column 2), and the floor of 1 keeps those at
    // zero instead of dividing by zero.
    for (int c = 0; c < n * n; ++c)
      for (int k = 0; k < 3; ++k) out[c * 3 + k] /= std::max(1, counts[c]);
    return out;
  }

  // Mean absolute difference per colour channel, from 0 for equal thumbnails to 1 for black
  // against white. Both vectors must have the same length and not be empty.
  static double Difference(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
    return sum / a.size();
  }

  // The closest pair among the pictures, with its difference.
  std::pair<std::string, double> ClosestPair(const std::vector<std::pair<std::string, std::string>>& pictures) {
    // Thumbnails are made once per picture, before the loops that compare every pair.
    std::vector<std::vector<double>> thumbs;
    for (const auto& [atlas, name] : pictures) thumbs.push_back(Thumbnail(atlas, name));
    // The start value is far above the largest possible difference of 1, so the first pair
    // replaces it. On a tie the earlier pair is kept.
    std::pair<std::string, double> closest{"", 1e9};
    for (size_t i = 0; i < thumbs.size(); ++i)
      for (size_t j = i + 1; j < thumbs.size(); ++j) {
        const double d = Difference(thumbs[i], thumbs[j]);
        if (d < closest.second) closest = {pictures[i].second + " and " + pictures[j].second, d};
      }
    return closest;
  }

  engine::AssetDatabase assets{{BuiltAssets()}};
};

TEST_F(BuiltArtTest, EveryManifestSpriteIsBuiltWithItsSize) {
  const auto expected = ManifestSprites(Manifest());
  std::map<std::string, size_t> perAtlas;
  engine::LogCapture cap;
  for (const Expected& e : expected) {
    ++perAtlas[e.atlas];
    auto sprite = assets.LoadSprite(e.atlas + "/" + e.name);
    ASSERT_NE(sprite, nullptr) << e.atlas << "/" << e.name;
    EXPECT_EQ(sprite->Size(), engine::Vec2(static_cast<float>(e.w), static_cast<float>(e.h))) << e.atlas << "/" << e.name;
  }
  // The loop above proves that no listed sprite is missing; the count proves that the atlas holds
  // none the manifest does not list.
  for (const auto& [atlas, count] : perAtlas) EXPECT_EQ(assets.LoadAtlas(atlas)->SpriteCount(), count) << atlas;
  // The names the game composes at run time are all there.
  for (int i = 1; i <= 9; ++i) EXPECT_NE(assets.LoadSprite("Common/fly_bomb" + std::to_string(i)), nullptr);
  for (int i = 1; i <= 10; ++i) EXPECT_NE(assets.LoadSprite("Menu/win_light" + std::to_string(i)), nullptr);
  for (int i = 1; i <= 6; ++i) EXPECT_NE(assets.LoadSprite("Menu/bg" + std::to_string(i)), nullptr);
  // Only errors fail the test; messages of other severities do not count here.
  EXPECT_EQ(cap.Count(engine::LogSeverity::Error), 0u);
}

TEST_F(BuiltArtTest, TheElevenSymbolsArePairwiseDistinct) {
  std::vector<std::pair<std::string, std::string>> symbols;
  for (int id = 1; id <= 11; ++id) symbols.push_back({"Menu", "symbol_" + std::to_string(id)});
  const auto [pair, difference] = ClosestPair(symbols);
  // The closest of the 55 pairs must differ by more than a tenth of the full colour range on
  // average, so the rest do as well.
  EXPECT_GT(difference, 0.1) << "the closest symbols are " << pair;
}

TEST_F(BuiltArtTest, TheRewardKindsArePairwiseDistinct) {
  // The icons GetRewardIcon shows for each kind (pack B cash), and the pack-A cash icon.
  std::vector<std::pair<std::string, std::string>> icons = {
      {"Common", "reward_Gold"}, {"Common", "reward_Cash"}, {"Common", "reward_Cash_A"}, {"Common", "reward_Key"},
      {"Common", "reward_Amazon"}, {"Common", "reward_Token"}, {"AFixCashout", "reward_Gem"}, {"Menu", "diamond"},
      {"Menu", "gift_icon1"}, {"Menu", "reward_icon1"}, {"Menu", "reward_icon2"}, {"Menu", "reward_icon3"},
      {"AFixCashoutCards", "reward_paypal_Paypal"}, {"AFixGiveawaysReward", "reward_Giveaways"}};
  for (const char* prize : {"Macbook", "SamsungPhone", "SonyTV", "LV_Bag", "iPad", "DysonHairDryer", "Switch",
                            "PhilipsCoffeeMachine", "GucciPerfume", "ChanelLipstick"})
    icons.push_back({"AFixGiveawaysReward", std::string("reward_") + prize});
  const auto [pair, difference] = ClosestPair(icons);
  // The limit is half the one for the symbols, and it has to hold for all 276 pairs of the 24
  // icons.
  EXPECT_GT(difference, 0.05) << "the closest reward icons are " << pair;
}

TEST_F(BuiltArtTest, EverySoundHasItsDesignedLengthAndIsHeard) {
  const json manifest = Manifest();
  // An empty list would let the loop below pass without checking a single sound.
  ASSERT_FALSE(manifest.at("sounds").empty());
  for (const json& s : manifest.at("sounds")) {
    const std::string name = s.at("name");
    auto clip = assets.LoadAudioClip(name);
    ASSERT_NE(clip, nullptr) << name;
    // A clip holds whole sample frames, so its length may be off by up to one frame, about 0.00002
    // seconds at 44100 Hz.
    EXPECT_NEAR(clip->length(), s.at("seconds").get<double>(), 1.0 / clip->sampleRate) << name;
    EXPECT_EQ(clip->bitsPerSample, 16) << name;
    int peak = 0;
    // Joins two bytes into a signed sample, low byte first: 0x10 and 0x27 give 0x2710, or 10000.
    // Widening to int before abs matters, because the lowest sample, -32768, has no positive
    // counterpart in 16 bits.
    for (size_t i = 0; i + 1 < clip->pcm.size(); i += 2)
      peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(clip->pcm[i] | (clip->pcm[i + 1] << 8)))));
    // The loudest sample must pass roughly 9% of full scale.
    EXPECT_GT(peak, 3000) << name << " is nearly silent";
  }
}

}  // namespace
