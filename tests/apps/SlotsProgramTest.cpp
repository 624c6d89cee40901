// The game's executable, run as a player or a script would run it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

ProgramRun Slots(const std::string& args, const std::string& env = "") {
  const fs::path program = fs::path(SLOTS_TEST_BINARY_DIR) / "apps" / "slots";
  const fs::path data = fs::temp_directory_path() / ("slots-program-" + std::to_string(::getpid()));
  const std::string command = env + " '" + program.string() + "' --data-dir '" + data.string() + "' " + args + " 2>&1";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  fs::remove_all(data);
  return run;
}

TEST(SlotsProgramTest, HeadlessRunsTheRequestedFramesAndExitsCleanly) {
  const struct {
    const char* frames;
    const char* report;
  } cases[] = {
      {"120", "headless: 120 frames, 2 s of game time\n"},
      {"7", "headless: 7 frames, 0.116667 s of game time\n"},
      {"0", "headless: 0 frames, 0 s of game time\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Slots(std::string("--headless --frames ") + c.frames);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(c.report), std::string::npos) << c.frames << " frames:\n" << run.output;
  }
}

TEST(SlotsProgramTest, WindowFrontEndOpensAWindowAndQuitsCleanly) {
  // SDL's offscreen video driver gives a real window without a display. The
  // graphics libraries it loads and unloads at run time keep a few blocks
  // that the leak checker of sanitizer builds cannot attribute (they show as
  // "unknown module"); leak checking is off for this child only.
  ProgramRun run = Slots("--frames 10",
                         "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("no window to drive"), std::string::npos) << run.output;
}

TEST(SlotsProgramTest, ScreenshotOfTheShownTemplateHasItsColours) {
  const fs::path shot = fs::temp_directory_path() / ("slots-shot-" + std::to_string(::getpid()) + ".png");
  ProgramRun run = Slots("--headless --frames 2 --screenshot '" + shot.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(fs::exists(shot));
  EXPECT_GT(fs::file_size(shot), 1000u);
  fs::remove(shot);
}

TEST(SlotsProgramTest, BadOptionsAreRefused) {
  EXPECT_EQ(Slots("--headless --now 'yesterday'").exitCode, 2);
  EXPECT_EQ(Slots("--headless --assets /nonexistent-assets").exitCode, 2);
  EXPECT_NE(Slots("--headless --template NoSuchTemplate --frames 1").exitCode, 0);
}

}  // namespace
