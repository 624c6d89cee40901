// The revenue toast of an interstitial, as a player on an Android phone sees
// it: a dark label near the foot of the screen, above the ad's card, in the
// player's language, gone again a few seconds later. The desktop, not an
// Android device, shows none.

#include <gtest/gtest.h>

#include <string>

#include "ScriptRun.h"
#include "Shots.h"

namespace {

// Where the toast sits in the 540 x 960 shot, inside its box.
constexpr e2e::PixelBox kToastInside{60, 800, 480, 860};

struct ToastShots {
  std::shared_ptr<engine::Texture> shown, gone;
};

// Thirty spins in pack B, a while away, and the interstitial on the return;
// shots half a second into it and four seconds later.
ToastShots ShootTheReturn(const e2e::GameDir& dir, const std::string& deviceJson, std::string& errors) {
  e2e::RunOptions options;
  options.extraArgs = e2e::PackBFromTheStart();
  options.deviceJson = deviceJson;
  const std::string shown = (dir.root() / "shown.png").string(), gone = (dir.root() / "gone.png").string();
  const e2e::ScriptRun run =
      e2e::RunScript(dir,
                     "wait 16\n" + e2e::SpinsPastRewardGames(30, false) + "focus lost\nwait 20\nfocus gained\nwait 0.5\nshot " +
                         shown + "\nwait 4\nshot " + gone + "\ndump active MaxAdOverlay/Card\n",
                     options);
  errors = run.errors;
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.dumps.size(), 1u) << run.errors;
  if (!run.dumps.empty()) {
    EXPECT_TRUE(run.dumps[0].value("active", false)) << "the ad still plays";
  }
  return {e2e::ReadShot(shown), e2e::ReadShot(gone)};
}

TEST(ToastE2ETest, TheRevenueToastShowsAboveTheAdInThePlayersLanguage) {
  for (const char* language : {"English", "Japanese"}) {
    SCOPED_TRACE(language);
    e2e::GameDir dir;
    std::string errors;
    const ToastShots shots =
        ShootTheReturn(dir, std::string(R"({"androidSdk": 30, "language": ")") + language + "\"}", errors);
    ASSERT_TRUE(shots.shown && shots.gone);
    // The label covers the foot of the screen, its text bright on it.
    EXPECT_GT(e2e::ChangedShare(*shots.shown, *shots.gone, kToastInside, 8), 0.9);
    EXPECT_GT(e2e::BrightestChannel(*shots.shown, kToastInside), 200);
    EXPECT_LT(e2e::BrightestChannel(*shots.gone, kToastInside), 60) << "the toast is gone";
    // The log names the toast with the player's text.
    EXPECT_NE(errors.find(std::string("Toast(5): ") + (std::string(language) == "English"
                                                            ? "Thanks for watching! Enjoy the game."
                                                            : "ご視聴ありがとうございます！ゲームを楽しんでね。")),
              std::string::npos)
        << errors;
  }
}

TEST(ToastE2ETest, TheDesktopShowsNoToast) {
  e2e::GameDir dir;
  std::string errors;
  const ToastShots shots = ShootTheReturn(dir, "", errors);
  ASSERT_TRUE(shots.shown && shots.gone);
  EXPECT_LT(e2e::ChangedShare(*shots.shown, *shots.gone, kToastInside, 8), 0.01);
  EXPECT_EQ(errors.find("Toast("), std::string::npos);
}

}  // namespace
