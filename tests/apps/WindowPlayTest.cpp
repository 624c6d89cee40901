// The window front end played the way a person plays it: the real game in a
// real X window on a virtual display (Xvfb), the main screen watched through
// screen grabs (xwd), SPIN clicked with a real pointer event (xdotool), the
// big win waited out, the game closed, and the save read back with the
// game's own preference store. And without any display the game refuses to
// start a window nobody could see.
//
// scripts/setup.sh installs the three tools. Without them the window test is
// skipped on a developer's machine and fails in CI (CI set).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "support/CommandOutput.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

fs::path SlotsProgram() { return fs::path(SLOTS_TEST_BINARY_DIR) / "apps" / "slots"; }

fs::path FreshDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("slots-window-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(dir);
  return dir;
}

using Output = CommandOutput;

Output Shell(const std::string& command) { return RunCommand(command); }

bool Installed(const std::string& tool) { return Shell("command -v " + tool + " >/dev/null 2>&1").exitCode == 0; }

// Waits for a child for at most `limit`; its exit code, or nothing while it still runs.
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  do {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (done < 0) return -1;
    std::this_thread::sleep_for(50ms);
  } while (std::chrono::steady_clock::now() < end);
  return std::nullopt;
}

// A child process that is ended (and reaped) when the object goes.
class Child {
 public:
  // `environment` entries are NAME=VALUE, or NAME alone to remove it.
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment, const fs::path& log,
        int keepFd = -1) {
    pid_ = ::fork();
    if (pid_ != 0) return;
    for (const std::string& entry : environment) {
      const size_t eq = entry.find('=');
      if (eq == std::string::npos)
        ::unsetenv(entry.c_str());
      else
        ::setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
    }
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      ::dup2(out, STDOUT_FILENO);
      ::dup2(out, STDERR_FILENO);
    }
    for (int fd = 3; fd < 256; ++fd)
      if (fd != keepFd) ::close(fd);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ~Child() { Stop(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  // Asks the child to end (SIGTERM), then kills it if it does not.
  std::optional<int> Stop(std::chrono::milliseconds grace = 10s) {
    if (pid_ <= 0) return exit_;
    ::kill(pid_, SIGTERM);
    exit_ = WaitFor(pid_, grace);
    if (!exit_) {
      ::kill(pid_, SIGKILL);
      WaitFor(pid_, 5s);
    }
    pid_ = -1;
    return exit_;
  }
  std::optional<int> Wait(std::chrono::milliseconds limit) {
    if (pid_ <= 0) return exit_;
    exit_ = WaitFor(pid_, limit);
    if (exit_) pid_ = -1;
    return exit_;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> exit_;
};

// A virtual X display on a number the server picks itself (-displayfd), so
// parallel runs never fight over one.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const fs::path& log) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    server_ = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]),
                                                               "-screen", "0", "720x1280x24", "-nolisten", "tcp"},
                                      std::vector<std::string>{}, log, fds[1]);
    ::close(fds[1]);
    pollfd ready{fds[0], POLLIN, 0};
    std::string number;
    while (::poll(&ready, 1, 20000) > 0) {
      char c;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  bool ok() const { return !name_.empty(); }
  const std::string& name() const { return name_; }

 private:
  std::unique_ptr<Child> server_;
  std::string name_;
};

// One grab of a window (xwd's format: a big-endian header, a colour map,
// then rows of 32-bit pixels in the server's byte order).
struct Grab {
  int width = 0, height = 0;
  std::vector<std::uint8_t> bytes;
  size_t pixelsAt = 0, bytesPerLine = 0;
  bool lsbFirst = true;
  std::uint32_t masks[3] = {0, 0, 0};

  static std::optional<Grab> Of(const std::string& display, const std::string& window) {
    Output out = Shell("DISPLAY=" + display + " xwd -silent -id " + window);
    Grab g;
    g.bytes.assign(out.text.begin(), out.text.end());
    if (out.exitCode != 0 || g.bytes.size() < 100) return std::nullopt;
    const auto field = [&](int i) {
      const std::uint8_t* p = &g.bytes[i * 4];
      return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    };
    if (field(11) != 32) return std::nullopt;  // 32 bits a pixel, as Xvfb at depth 24 keeps them
    g.width = static_cast<int>(field(4));
    g.height = static_cast<int>(field(5));
    g.lsbFirst = field(7) == 0;
    g.bytesPerLine = field(12);
    g.masks[0] = field(14);
    g.masks[1] = field(15);
    g.masks[2] = field(16);
    g.pixelsAt = field(0) + static_cast<size_t>(field(19)) * 12;
    if (g.bytes.size() < g.pixelsAt + g.bytesPerLine * g.height) return std::nullopt;
    return g;
  }

  // Red, green and blue at a window pixel.
  std::array<int, 3> At(int x, int y) const {
    const std::uint8_t* p = &bytes[pixelsAt + y * bytesPerLine + x * 4];
    const std::uint32_t v = lsbFirst ? (p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24)
                                     : (static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
    std::array<int, 3> rgb{};
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t mask = masks[k];
      const int shift = mask ? __builtin_ctz(mask) : 0;
      rgb[k] = static_cast<int>((v & mask) >> shift);
    }
    return rgb;
  }
};

// The SPIN button as the main screen shows it with nothing over it: a
// bright green face (a popup's dim backdrop turns it dark green).
constexpr int kSpinX = 270, kSpinY = 845;       // the button's centre, window pixels
constexpr int kFaceX = 180, kFaceY = 860;        // a point of its face beside the label
bool SpinButtonShows(const Grab& g) {
  if (g.width <= kFaceX || g.height <= kFaceY) return false;
  const auto [r, gr, b] = g.At(kFaceX, kFaceY);
  return gr > 150 && r < 130 && b < 130;
}

// Grabs the window until `wanted` holds for a grab, for at most `limit`.
bool WaitForScreen(const std::string& display, const std::string& window, bool (*wanted)(const Grab&),
                   std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (const auto grab = Grab::Of(display, window); grab && wanted(*grab)) return true;
    std::this_thread::sleep_for(200ms);
  }
  return false;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The renderer SDL picks for the display (OpenGL where Mesa is installed),
// and SDL's software renderer, which a machine without a GPU gets and which
// draws the textured triangles itself.
class WindowPlayTest : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowPlayTest, ASpinClickedInTheWindowIsPlayedPaidAndSaved) {
  for (const char* tool : {"Xvfb", "xdotool", "xwd"})
    if (!Installed(tool)) {
      if (std::getenv("CI")) FAIL() << tool << " is missing: scripts/setup.sh installs it";
      GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    }
  const std::string renderDriver = GetParam();
  const fs::path dir = FreshDir("play-" + (renderDriver.empty() ? std::string("picked") : renderDriver));
  fs::create_directories(dir);
  VirtualDisplay display(dir / "xvfb.log");
  ASSERT_TRUE(display.ok()) << "Xvfb did not start: " << ReadFile(dir / "xvfb.log");

  // The real game, windowed; the loading bar is shortened so the test waits less.
  const fs::path data = dir / "data";
  Child game({SlotsProgram().string(), "--data-dir", data.string(), "--seed", "7", "--now", "03/14/2026 09:30:00",
              "--loading-seconds", "2"},
             {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "SDL_AUDIODRIVER=dummy",
              "ASAN_OPTIONS=detect_leaks=0",
              renderDriver.empty() ? std::string("SDL_RENDER_DRIVER") : "SDL_RENDER_DRIVER=" + renderDriver},
             dir / "game.log");
  ASSERT_GT(game.pid(), 0);

  const Output found = Shell("DISPLAY=" + display.name() +
                             " timeout 60 xdotool search --sync --onlyvisible --name 'Lucky Reels' | head -n 1");
  std::string window = found.text.substr(0, found.text.find('\n'));
  ASSERT_FALSE(window.empty()) << "no game window appeared: " << ReadFile(dir / "game.log");

  // A player waits for the main screen, clicks SPIN, watches the big win
  // darken the screen and waits until it has gone again.
  ASSERT_TRUE(WaitForScreen(display.name(), window, SpinButtonShows, 90s))
      << "the main screen never showed its SPIN button: " << ReadFile(dir / "game.log");
  const Output click = Shell("DISPLAY=" + display.name() + " xdotool mousemove --window " + window + " " +
                             std::to_string(kSpinX) + " " + std::to_string(kSpinY) + " click 1");
  ASSERT_EQ(click.exitCode, 0) << click.text;
  EXPECT_TRUE(WaitForScreen(
      display.name(), window, [](const Grab& g) { return !SpinButtonShows(g); }, 30s))
      << "the screen never darkened after the spin: no big win, or its backdrop was not drawn";
  ASSERT_TRUE(WaitForScreen(display.name(), window, SpinButtonShows, 60s)) << "the big win never closed";
  std::this_thread::sleep_for(3s);  // the prize flies into the balance

  // Closing the game (as the window manager's close does, through SDL's quit) saves it.
  const std::optional<int> exitCode = game.Stop(30s);
  ASSERT_TRUE(exitCode.has_value()) << "the game did not end when asked";
  EXPECT_EQ(*exitCode, 0) << ReadFile(dir / "game.log");
  if (!renderDriver.empty()) {
    EXPECT_NE(ReadFile(dir / "game.log").find("Window drawn by SDL's \"" + renderDriver + "\" renderer"),
              std::string::npos)
        << ReadFile(dir / "game.log");
  }

  engine::PreferenceStore prefs(data / "prefs.sqlite");
  const nlohmann::json record = nlohmann::json::parse(prefs.GetString("X028Data"), nullptr, false);
  ASSERT_TRUE(record.is_object()) << "no saved record";
  EXPECT_EQ(record.value("TotalSpinTimes", -1), 1) << record.dump();
  EXPECT_EQ(record.value("Token", -1), 29) << record.dump();
  EXPECT_GT(record.value("Cash", 0), 0) << "the big win was not paid: " << record.dump();
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowPlayTest, ::testing::Values("", "software"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(*info.param ? info.param : "picked");
                         });

TEST(WindowFrontEndTest, WithoutADisplayTheGameSaysSoInsteadOfRunningUnseen) {
  const fs::path dir = FreshDir("nodisplay");
  const Output run = Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
                           "ASAN_OPTIONS=detect_leaks=0 timeout 60 '" +
                           SlotsProgram().string() + "' --data-dir '" + dir.string() + "' --frames 30 2>&1");
  EXPECT_NE(run.exitCode, 0) << run.text;
  EXPECT_NE(run.text.find("The game window cannot be shown"), std::string::npos) << run.text;
  EXPECT_NE(run.text.find("--headless"), std::string::npos) << run.text;
  EXPECT_FALSE(fs::exists(dir)) << "the game started all the same and made its data folder";
  fs::remove_all(dir);
}

}  // namespace
