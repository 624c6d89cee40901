// What the player sees of ads, on screenshots in English and in Japanese:
// a playing video covers the whole game with its card (nothing of the
// token offer beneath shows through), and the wait for a video that is
// still loading dims the screen under the ad mask.

#include <gtest/gtest.h>

#include <string>

#include "ScriptRun.h"
#include "Shots.h"

namespace {

using e2e::PixelBox;

constexpr PixelBox kBottomStrip{0, 900, 540, 960};
constexpr PixelBox kCardMiddle{100, 350, 440, 550};

struct LookCase {
  const char* name;
  const char* device;
};

void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }

class AdLookE2ETest : public ::testing::TestWithParam<LookCase> {};

std::string ToTheTokenOffer(const e2e::GameDir& dir) {
  return "wait 16\n" + e2e::FirstSpins(1, false) + "tap UI_Menu/Bottom/TokenBg\nwait 1\nshot " +
         (dir.root() / "offer.png").string() + "\n";
}

TEST_P(AdLookE2ETest, AVideoCoversTheGameAndTheWaitDimsIt) {
  e2e::RunOptions options;
  options.deviceJson = GetParam().device;

  e2e::GameDir played;
  const e2e::ScriptRun video = e2e::RunScript(
      played, ToTheTokenOffer(played) + "tap UI_GetToken/Base/Btn1\nframes 2\nshot " +
                  (played.root() / "card.png").string() + "\ndump active MaxAdOverlay/Card\n",
      options);
  ASSERT_EQ(video.exitCode, 0) << video.errors;
  ASSERT_EQ(video.dumps.size(), 1u) << video.errors;
  ASSERT_EQ(video.dumps[0].value("active", false), true);

  e2e::GameDir waited;
  const e2e::ScriptRun wait = e2e::RunScript(
      waited, "set ads.fill 0\n" + ToTheTokenOffer(waited) + "tap UI_GetToken/Base/Btn1\nwait 1\nshot " +
                  (waited.root() / "mask.png").string() + "\ndump windows\n",
      options);
  ASSERT_EQ(wait.exitCode, 0) << wait.errors;
  ASSERT_EQ(wait.dumps.size(), 1u) << wait.errors;
  ASSERT_EQ(e2e::WindowsOn(wait.dumps[0], "LoadingLayer"), std::vector<std::string>{"UI_ADMask"});

  auto offer = e2e::ReadShot(played.root() / "offer.png");
  auto card = e2e::ReadShot(played.root() / "card.png");
  auto waitOffer = e2e::ReadShot(waited.root() / "offer.png");
  auto mask = e2e::ReadShot(waited.root() / "mask.png");
  ASSERT_TRUE(offer && card && waitOffer && mask);
  // The card's dark shade leaves nothing of the game visible around it.
  EXPECT_LE(e2e::BrightestChannel(*card, kBottomStrip), 24) << "the game shows through around the ad's card";
  EXPECT_GT(e2e::ChangedShare(*offer, *card, kCardMiddle, 8), 0.9) << "no card over the token offer";
  // The mask is black at 0x66.
  EXPECT_GT(e2e::DimmedShare(*waitOffer, *mask, kBottomStrip, 102.f / 255), 0.98)
      << "the screen behind the ad mask is not dimmed";
}

INSTANTIATE_TEST_SUITE_P(Languages, AdLookE2ETest,
                         ::testing::Values(LookCase{"English", R"({"language":"English","locale":"en-US"})"},
                                           LookCase{"Japanese", R"({"language":"Japanese","locale":"ja-JP"})"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
