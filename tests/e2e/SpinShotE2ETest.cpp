// What the player sees: a tap on the spin button turns the reels, so the
// reel area of the picture changes, while standing idle just as long leaves
// it (apart from the background's twinkles) as it was. And the window front
// end opens and closes cleanly on SDL's offscreen video driver, which needs
// no display.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "ScriptRun.h"
#include "engine/assets/PngDecoder.h"

namespace {

std::shared_ptr<engine::Texture> ReadShot(const e2e::fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::string error;
  auto picture = engine::PngDecoder::Decode(bytes, file.string(), error);
  EXPECT_TRUE(picture) << error;
  return picture;
}

// The share of pixels that differ inside the reel window of a 540 x 960 shot
// (the reels are 882 x 480 interface units at half scale, centred a little
// above the middle; a small margin keeps the frame out).
double ReelAreaChange(const engine::Texture& a, const engine::Texture& b) {
  constexpr int kLeft = 60, kTop = 366, kRight = 480, kBottom = 586;
  if (a.width != b.width || a.height != b.height || a.width < kRight || a.height < kBottom) return -1;
  int changed = 0;
  for (int y = kTop; y < kBottom; ++y)
    for (int x = kLeft; x < kRight; ++x) {
      const size_t at = (static_cast<size_t>(y) * a.width + x) * 4;
      if (!std::equal(a.Pixels().begin() + at, a.Pixels().begin() + at + 3, b.Pixels().begin() + at)) ++changed;
    }
  return static_cast<double>(changed) / ((kRight - kLeft) * (kBottom - kTop));
}

TEST(SpinShotE2ETest, ASpinTapChangesTheReelsAndIdlingDoesNot) {
  e2e::GameDir dir;
  const e2e::fs::path shot = dir.root();
  e2e::ScriptRun run = e2e::RunScript(dir,
                                      "wait 16\n"
                                      "shot " + (shot / "idle1.png").string() + "\n"
                                      "wait 12.5\n"
                                      "shot " + (shot / "idle2.png").string() + "\n"
                                      "tap UI_Menu/Bottom/SpinBtn\n"
                                      "wait 0.5\n"
                                      "shot " + (shot / "spinning.png").string() + "\n"
                                      "wait 12\n"
                                      "shot " + (shot / "stopped.png").string() + "\n"
                                      "dump player\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 1u) << run.errors;
  ASSERT_EQ(run.dumps[0].value("TotalSpinTimes", -1), 1);

  auto idle1 = ReadShot(shot / "idle1.png");
  auto idle2 = ReadShot(shot / "idle2.png");
  auto spinning = ReadShot(shot / "spinning.png");
  auto stopped = ReadShot(shot / "stopped.png");
  ASSERT_TRUE(idle1 && idle2 && spinning && stopped);

  EXPECT_LT(ReelAreaChange(*idle1, *idle2), 0.02) << "the reels moved without a spin";
  EXPECT_GT(ReelAreaChange(*idle2, *spinning), 0.2) << "the reels are not turning";
  EXPECT_GT(ReelAreaChange(*idle2, *stopped), 0.1) << "the reels came to rest on the same symbols";
}

TEST(SpinShotE2ETest, TheWindowFrontEndStartsTheGameAndQuitsCleanly) {
  // Leak checking is off for this child only: the graphics libraries loaded
  // at run time keep blocks a sanitizer build cannot attribute.
  e2e::GameDir dir;
  const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                              e2e::Quoted(e2e::SlotsProgram()) + " --data-dir " + e2e::Quoted(dir.data()) +
                              " --seed 7 --frames 90 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_TRUE(pipe);
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_EQ(output.find("no window to drive"), std::string::npos) << output;
  // The game really started in the window: the quit saved a new record.
  EXPECT_TRUE(e2e::fs::exists(dir.data() / "prefs.sqlite")) << output;
}

}  // namespace
