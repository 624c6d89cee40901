// What the player sees, checked on the screenshots of scripted sessions on
// a fresh install: popups dim the screen behind them (the first big win,
// the token offer) and keep the idle hint hand under their backdrop, and
// the jackpot notice scrolls in its own strip without covering the diamond
// row or the buttons above it. Every session takes a shot early, while the
// loading screen shows, as well as the ones it looks at.

#include <gtest/gtest.h>

#include <string>

#include "ScriptRun.h"
#include "Shots.h"

namespace {

using e2e::PixelBox;

// The bottom of the screen, below the spin button: nothing but the
// background, which a popup's backdrop dims.
constexpr PixelBox kBottomStrip{0, 900, 540, 960};

std::string Shot(const e2e::GameDir& dir, const std::string& name) {
  return "shot " + (dir.root() / name).string() + "\n";
}

void ExpectEarlyShot(const e2e::GameDir& dir) {
  auto early = e2e::ReadShot(dir.root() / "early.png");
  ASSERT_TRUE(early);
  EXPECT_TRUE(e2e::ShowsSomething(*early)) << "the early shot is one flat colour";
}

TEST(ScreenLookE2ETest, TheFirstBigWinIsShownOverADimmedScreen) {
  // The session that once crashed at its second shot: the big win's
  // full-screen backdrop comes from far inside a large atlas.
  e2e::GameDir dir;
  const e2e::ScriptRun run = e2e::RunScript(
      dir, "wait 1\n" + Shot(dir, "early.png") + "wait 15\ntap UI_Guide/ClickArea\nwait 4\n" + Shot(dir, "win.png") +
               "dump windows\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 1u) << run.errors;
  ASSERT_EQ(e2e::WindowsOn(run.dumps[0], "PopupLayer"), std::vector<std::string>{"UI_BigWin"});
  ExpectEarlyShot(dir);

  // The same start, shot on the main screen once that first spin has ended
  // (before it the spin guide darkens the screen).
  e2e::GameDir plainDir;
  const e2e::ScriptRun plainRun = e2e::RunScript(
      plainDir, "wait 1\n" + Shot(plainDir, "early.png") + "wait 15\n" + e2e::FirstSpins(1, false) + Shot(plainDir, "menu.png"));
  ASSERT_EQ(plainRun.exitCode, 0) << plainRun.errors;

  auto win = e2e::ReadShot(dir.root() / "win.png");
  auto menu = e2e::ReadShot(plainDir.root() / "menu.png");
  ASSERT_TRUE(win && menu);
  // The backdrop is black at 200/255.
  EXPECT_GT(e2e::DimmedShare(*menu, *win, kBottomStrip, 200.f / 255), 0.98)
      << "the screen behind the big win is not dimmed";
}

TEST(ScreenLookE2ETest, GetTokenDimsTheScreenAndTheIdleHandBehindIt) {
  // After a spin the hint hand shows over the spin button; the token button
  // then opens the token offer.
  e2e::GameDir dir;
  const e2e::ScriptRun run =
      e2e::RunScript(dir, "wait 1\n" + Shot(dir, "early.png") + "wait 15\n" + e2e::FirstSpins(1, false) +
                              Shot(dir, "idle.png") +
                              "dump active UI_Menu/Bottom/SpinBtn/hand\n"
                              "tap UI_Menu/Bottom/TokenBg\nwait 1\n" +
                              Shot(dir, "offer.png") +
                              "dump windows\n"
                              "dump active UI_Menu/Bottom/SpinBtn/hand\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 3u) << run.errors;
  ASSERT_EQ(run.dumps[0].value("active", false), true) << "no hint hand to look at";
  ASSERT_EQ(e2e::WindowsOn(run.dumps[1], "PopupLayer"), std::vector<std::string>{"UI_GetToken"});
  ASSERT_EQ(run.dumps[2].value("active", false), true);
  ExpectEarlyShot(dir);

  auto idle = e2e::ReadShot(dir.root() / "idle.png");
  auto offer = e2e::ReadShot(dir.root() / "offer.png");
  ASSERT_TRUE(idle && offer);
  constexpr float kBackdrop = 176.f / 255;  // black at 0xB0
  EXPECT_GT(e2e::DimmedShare(*idle, *offer, kBottomStrip, kBackdrop), 0.98)
      << "the screen behind the token offer is not dimmed";
  // The hand: bright yellow on the main screen, under the backdrop no
  // brighter than the backdrop lets anything be.
  constexpr PixelBox kHand{312, 847, 377, 912};
  EXPECT_GT(e2e::BrightestChannel(*idle, kHand), 200);
  EXPECT_LE(e2e::BrightestChannel(*offer, kHand), static_cast<int>(255 * (1 - kBackdrop)) + 3)
      << "the hint hand is drawn above the token offer's backdrop";
}

TEST(ScreenLookE2ETest, TheJackpotNoticeLeavesTheDiamondRowAndTheButtonsClear) {
  // The second jackpot falls due 20 to 30 minutes in and is announced; a
  // first session finds when, a second one shoots just before and during.
  constexpr int kSearchFrom = 1200, kStep = 5, kSteps = 130;
  int shownBy = -1;
  {
    e2e::GameDir dir;
    std::string script = "wait 1\n" + Shot(dir, "early.png") + "wait " + std::to_string(kSearchFrom - 1) + "\n";
    for (int i = 0; i < kSteps; ++i) script += "wait " + std::to_string(kStep) + "\ndump active UI_Menu/Notice\n";
    const e2e::ScriptRun run = e2e::RunScript(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), static_cast<size_t>(kSteps)) << run.errors;
    ExpectEarlyShot(dir);
    for (int i = 0; i < kSteps && shownBy < 0; ++i)
      if (run.dumps[i].value("active", false)) shownBy = kSearchFrom + kStep * (i + 1);
  }
  ASSERT_GT(shownBy, 0) << "no jackpot notice within half an hour";

  // It opened within the step before shownBy and scrolls for 8 s.
  e2e::GameDir dir;
  const e2e::ScriptRun run = e2e::RunScript(
      dir, "wait 1\n" + Shot(dir, "early.png") + "wait " + std::to_string(shownBy - kStep - 2) + "\n" +
               Shot(dir, "before.png") + "dump active UI_Menu/Notice\nwait " + std::to_string(kStep + 4) + "\n" +
               Shot(dir, "during.png") + "dump active UI_Menu/Notice\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 2u) << run.errors;
  ASSERT_FALSE(run.dumps[0].value("active", true));
  ASSERT_TRUE(run.dumps[1].value("active", false));
  ExpectEarlyShot(dir);

  auto before = e2e::ReadShot(dir.root() / "before.png");
  auto during = e2e::ReadShot(dir.root() / "during.png");
  ASSERT_TRUE(before && during);
  // The strip between the button row and the diamond row shows the notice...
  EXPECT_GT(e2e::ChangedShare(*before, *during, {40, 256, 500, 284}), 0.3) << "the notice is not in its strip";
  // ...and the rows on either side look as they did.
  EXPECT_LT(e2e::ChangedShare(*before, *during, {30, 286, 510, 322}, 8), 0.01) << "the notice covers the diamond row";
  EXPECT_LT(e2e::ChangedShare(*before, *during, {0, 190, 540, 254}, 8), 0.01) << "the notice covers the buttons";
}

}  // namespace
