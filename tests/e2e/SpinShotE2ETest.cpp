// What the player sees: a tap on the spin button turns the reels, so the
// reel area of the picture changes, while standing idle just as long leaves
// it (apart from the background's twinkles) as it was. And the window front
// end opens and closes cleanly on SDL's offscreen video driver, which needs
// no display.

#include <gtest/gtest.h>

#include <string>

#include "ScriptRun.h"
#include "Shots.h"

namespace {

// The reel window of a 540 x 960 shot (the reels are 882 x 480 interface
// units at half scale, centred a little above the middle; a small margin
// keeps the frame out).
constexpr e2e::PixelBox kReels{60, 366, 480, 586};

TEST(SpinShotE2ETest, ASpinTapChangesTheReelsAndIdlingDoesNot) {
  e2e::GameDir dir;
  const e2e::fs::path shot = dir.root();
  e2e::ScriptRun run = e2e::RunScript(dir,
                                      "wait 1\n"
                                      "shot " + (shot / "early.png").string() + "\n"
                                      "wait 15\n"
                                      "shot " + (shot / "idle1.png").string() + "\n"
                                      "wait 12.5\n"
                                      "shot " + (shot / "idle2.png").string() + "\n"
                                      "tap UI_Guide/ClickArea\n"
                                      "wait 0.5\n"
                                      "shot " + (shot / "spinning.png").string() + "\n"
                                      "wait 12\n"
                                      "shot " + (shot / "stopped.png").string() + "\n"
                                      "dump player\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 1u) << run.errors;
  ASSERT_EQ(run.dumps[0].value("TotalSpinTimes", -1), 1);

  auto early = e2e::ReadShot(shot / "early.png");
  auto idle1 = e2e::ReadShot(shot / "idle1.png");
  auto idle2 = e2e::ReadShot(shot / "idle2.png");
  auto spinning = e2e::ReadShot(shot / "spinning.png");
  auto stopped = e2e::ReadShot(shot / "stopped.png");
  ASSERT_TRUE(early && idle1 && idle2 && spinning && stopped);

  EXPECT_TRUE(e2e::ShowsSomething(*early)) << "the loading screen shot is one flat colour";
  EXPECT_LT(e2e::ChangedShare(*idle1, *idle2, kReels), 0.02) << "the reels moved without a spin";
  EXPECT_GT(e2e::ChangedShare(*idle2, *spinning, kReels), 0.2) << "the reels are not turning";
  EXPECT_GT(e2e::ChangedShare(*idle2, *stopped, kReels), 0.1) << "the reels came to rest on the same symbols";
}

TEST(SpinShotE2ETest, TheWindowFrontEndStartsTheGameAndQuitsCleanly) {
  // Leak checking is off for this child only: the graphics libraries loaded
  // at run time keep blocks a sanitizer build cannot attribute.
  e2e::GameDir dir;
  const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                              e2e::Quoted(e2e::SlotsProgram()) + " --data-dir " + e2e::Quoted(dir.data()) +
                              " --seed 7 --frames 90 2>&1";
  const CommandOutput run = RunCommand(command);
  const std::string& output = run.text;
  ASSERT_NE(run.exitCode, -1) << "it could not start or did not exit normally: " << output;
  EXPECT_EQ(run.exitCode, 0) << output;
  EXPECT_EQ(output.find("no window to drive"), std::string::npos) << output;
  // The game really started in the window: the quit saved a new record.
  EXPECT_TRUE(e2e::fs::exists(dir.data() / "prefs.sqlite")) << output;
}

}  // namespace
