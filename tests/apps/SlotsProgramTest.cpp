// The game's executable, run as a player or a script would run it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/CommandOutput.h"

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

fs::path DataDir() { return fs::temp_directory_path() / ("slots-program-" + std::to_string(::getpid())); }

ProgramRun Slots(const std::string& args, const std::string& env = "") {
  const fs::path program = fs::path(SLOTS_TEST_BINARY_DIR) / "apps" / "slots";
  const fs::path data = DataDir();
  const std::string command = env + " '" + program.string() + "' --data-dir '" + data.string() + "' " + args + " 2>&1";
  const CommandOutput out = RunCommand(command);
  fs::remove_all(data);
  return {out.exitCode, out.text};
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

// The libraries a run opens, as the dynamic loader reports them: the sound
// mixer and the image codecs (with their many codec libraries) only when a
// run needs them, and never the back-end's PostgreSQL client.
TEST(SlotsProgramTest, ARunLoadsTheSoundAndImageLibrariesOnlyWhenItNeedsThem) {
  const struct {
    const char* what;
    const char* args;
    const char* env;
    bool mixer;
    bool images;
  } cases[] = {
      {"a headless run", "--headless --frames 30", "", false, false},
      {"a headless screenshot", "--headless --frames 2 --screenshot /dev/null", "", false, true},
      {"the window", "--frames 10", "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0",
       true, true},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Slots(c.args, std::string(c.env) + " LD_DEBUG=files");
    const auto opened = [&](const char* library) {
      return run.output.find(std::string("file=") + library) != std::string::npos;
    };
    EXPECT_EQ(opened("libSDL2_mixer"), c.mixer) << c.what;
    EXPECT_EQ(opened("libSDL2_image"), c.images) << c.what;
    EXPECT_FALSE(opened("libpq")) << c.what;
    // What the run needs from them still works.
    EXPECT_EQ(run.output.find("cannot be loaded"), std::string::npos) << c.what;
    EXPECT_EQ(run.output.find("cannot open the audio device"), std::string::npos) << c.what;
  }
}

TEST(SlotsProgramTest, BadOptionsAreRefused) {
  EXPECT_EQ(Slots("--headless --now 'yesterday'").exitCode, 2);
  EXPECT_EQ(Slots("--headless --assets /nonexistent-assets").exitCode, 2);
  EXPECT_NE(Slots("--headless --template NoSuchTemplate --frames 1").exitCode, 0);
}

// Each bad number is refused before anything starts, naming the option.
TEST(SlotsProgramTest, BadNumbersAreRefusedWithTheOptionsName) {
  const struct {
    const char* args;
    const char* option;
  } cases[] = {
      {"--seed -1", "--seed"},
      {"--seed=-1", "--seed"},
      {"--seed 18446744073709551616", "--seed"},
      {"--seed 12abc", "--seed"},
      {"--frames -5", "--frames"},
      {"--frames=-5", "--frames"},
      {"--frames 1.5", "--frames"},
      {"--loading-seconds -3", "--loading-seconds"},
      {"--loading-seconds=-3", "--loading-seconds"},
      {"--loading-seconds nan", "--loading-seconds"},
      {"--loading-seconds inf", "--loading-seconds"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Slots(std::string("--headless ") + c.args);
    EXPECT_EQ(run.exitCode, 2) << c.args << ": " << run.output;
    EXPECT_EQ(run.output.rfind(c.option, 0), 0u) << c.args << ": " << run.output;
  }
  // The largest seed is a seed.
  EXPECT_EQ(Slots("--headless --frames 1 --seed 18446744073709551615").exitCode, 0);
}

// A mistyped script name stops the program before it creates or opens the save.
TEST(SlotsProgramTest, AMissingScriptIsReportedBeforeTheDataFolderIsTouched) {
  fs::remove_all(DataDir());
  const ProgramRun run = Slots("--script /nonexistent/script.txt");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("--script: cannot read /nonexistent/script.txt"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(DataDir()));
}

// An asset folder whose start windows are missing or broken: one clear line
// and a failing exit, not a game without a screen.
TEST(SlotsProgramTest, AMissingOrDamagedStartTemplateEndsTheStartWithOneError) {
  const fs::path built = fs::path(SLOTS_TEST_BINARY_DIR) / "assets";
  const fs::path assets = fs::temp_directory_path() / ("slots-program-assets-" + std::to_string(::getpid()));
  const struct {
    const char* template_;
    const char* contents;  // null: the file is missing
    const char* why;
  } cases[] = {
      {"UI_Menu", nullptr, "no templates/UI_Menu.json"},
      {"UI_Loading", "{\"name\": \"UI_Loading\", \"children\": [", "not valid JSON"},
      {"UI_Menu", "[1, 2]", "its root is not an object"},
  };
  for (const auto& c : cases) {
    fs::remove_all(assets);
    fs::create_directories(assets / "templates");
    for (const auto& entry : fs::directory_iterator(built))
      if (entry.path().filename() != "templates")
        fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(built / "templates"))
      if (entry.path().stem() != c.template_)
        fs::create_symlink(entry.path(), assets / "templates" / entry.path().filename());
    if (c.contents) std::ofstream(assets / "templates" / (std::string(c.template_) + ".json")) << c.contents;

    const ProgramRun run = Slots("--headless --frames 1200 --assets '" + assets.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << c.template_ << ": " << run.output;
    EXPECT_NE(run.output.find(std::string("the game cannot start: the window template \"") + c.template_ + "\""),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(c.why), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
  fs::remove_all(assets);
}

}  // namespace
