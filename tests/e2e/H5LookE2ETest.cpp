// What the player sees of the H5 pages, on screenshots in English and in
// Japanese, against a real back-end serving them: the floating entrance
// button on the main screen, the H5 ad page under its bar with the close
// button, and the entrance page in its popup.

#include <gtest/gtest.h>

#include <string>

#include "H5Backend.h"
#include "ScriptRun.h"
#include "Shots.h"

namespace {

using e2e::PixelBox;

// In the 540 x 960 shot: the page below the 69-pixel bar, and the bar.
constexpr PixelBox kPageMiddle{60, 500, 480, 900};
constexpr PixelBox kBar{0, 0, 540, 60};
constexpr PixelBox kRightEdge{460, 260, 540, 420};  // where the entrance button rests

struct H5LookCase {
  const char* name;
  const char* language;
  const char* locale;
};

void PrintTo(const H5LookCase& c, std::ostream* out) { *out << c.name; }

// The share of the box's pixels that are nearly white.
double H5WhiteShare(const engine::Texture& shot, const PixelBox& box) {
  int white = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      const std::uint8_t* p = e2e::PixelAt(shot, x, y);
      white += p[0] > 235 && p[1] > 235 && p[2] > 235;
    }
  return static_cast<double>(white) / box.Count();
}

class H5LookE2ETest : public ::testing::TestWithParam<H5LookCase> {};

TEST_P(H5LookE2ETest, TheButtonThePageUnderItsBarAndThePopup) {
  e2e::GameDir dir;
  e2e::H5BackendProcess backend(dir);
  ASSERT_GT(backend.port(), 0);
  ASSERT_EQ(backend.SetUp(dir, nlohmann::json::object()), "");
  e2e::RunOptions options;
  options.extraArgs = backend.GameArgs();
  options.deviceJson = e2e::H5Device(GetParam().language, GetParam().locale);
  const auto shot = [&dir](const char* name) { return "shot " + (dir.root() / name).string() + "\n"; };

  const e2e::ScriptRun run = e2e::RunScript(
      dir,
      "set ads.fill 0\nwait 16\n" + shot("main.png") + "dump active UI_Menu/WebviewBtn/Btn\n" + e2e::SpinsPastRewardGames(33, false) +
          "tap UI_Menu/Bottom/SpinBtn\nwait 1\ntap UI_GetToken/Base/Btn1\nwait 1\n" + shot("adh5.png") +
          "dump windows\ntap UI_AdH5/Image/Button\nwait 1\n"
          "tap UI_Menu/WebviewBtn/Btn\nwait 1\n" +
          shot("webview.png") + "dump windows\n",
      options);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 3u) << run.errors;
  EXPECT_EQ(run.dumps[0].value("active", false), true) << "the entrance button shows once its page has loaded";
  EXPECT_EQ(e2e::WindowsOn(run.dumps[1], "LoadingLayer"), std::vector<std::string>{"UI_AdH5"}) << run.dumps[1];
  EXPECT_EQ(e2e::WindowsOn(run.dumps[2], "PopupLayer"), std::vector<std::string>{"UI_WebView"}) << run.dumps[2];

  auto main = e2e::ReadShot(dir.root() / "main.png");
  auto ad = e2e::ReadShot(dir.root() / "adh5.png");
  auto page = e2e::ReadShot(dir.root() / "webview.png");
  ASSERT_TRUE(main && ad && page);
  EXPECT_LT(H5WhiteShare(*main, kPageMiddle), 0.5) << "the main screen is not white";
  for (const auto* shown : {ad.get(), page.get()}) {
    EXPECT_GT(H5WhiteShare(*shown, kPageMiddle), 0.8) << "the page's white sheet covers the game";
    EXPECT_LT(H5WhiteShare(*shown, kBar), 0.5) << "the bar with the close button stays above the page";
  }
  EXPECT_GT(e2e::ChangedShare(*main, *ad, kRightEdge, 8), 0.3);
}

INSTANTIATE_TEST_SUITE_P(Languages, H5LookE2ETest,
                         ::testing::Values(H5LookCase{"English", "English", "en-US"},
                                           H5LookCase{"Japanese", "Japanese", "ja-JP"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
