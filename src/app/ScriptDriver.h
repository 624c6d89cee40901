#pragma once
// Drives the game from a script, one command a line ('#' starts a comment):
// the words every end-to-end test and QA check uses.
//
//   wait S              advance S seconds of game time at 60 frames a second
//   frames N            advance N frames
//   tap PATH            click the element at PATH through the raycast
//   tap-if PATH         the same when PATH is shown; nothing when it is not (a
//                       window that comes only sometimes, such as the spin guide
//                       of a fresh install)
//   clock +S            move the wall clock forward by S seconds
//   clock MM/dd/yyyy HH:mm:ss    set the wall clock
//   focus lost | focus gained | pause | resume | quit
//   set KEY VALUE       a device ("device.language Japanese") or scenario value
//                       ("backend.mode down", "ads.fill 0", through GameHooks::setScenario)
//   dump player | dump windows | dump prefs [KEY] | dump text PATH | dump active PATH
//   shot FILE           write the current frame as a PNG
//   close WINDOW        close the window class at once (no hide animation) if it is
//                       open: a bot's way past a window it does not play, such as
//                       the nine chests; nothing when it is not open, an error
//                       when no such class exists
//
// A PATH whose first segment names an open window class (UI_Menu/Bottom/SpinBtn)
// starts at that window's object, one naming a scene root outside the
// interface (TipsManager/Tip/Text, MaxAdOverlay/Close) at that root;
// otherwise at the interface root; a path
// with an empty segment ("///") is an error. Each dump prints one JSON line on
// the output, stored bytes that are not UTF-8 shown as \xNN; errors go to the
// error stream, and the run reports failure if any command failed.
//
// One `wait` or `frames` runs at most 30 days of game time; `clock` never
// moves the wall clock beyond the dates a save can hold (years 1 to 9999). A
// line holding a NUL byte is refused whole.

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class ScriptDriver {
 public:
  // What the game adds to the engine's own commands.
  struct GameHooks {
    std::function<nlohmann::ordered_json()> dumpPlayer;
    std::function<nlohmann::ordered_json()> dumpWindows;
    // The object of an open window by class name (else of a scene root so named), or null.
    std::function<engine::GameObject*(std::string_view windowClass)> findWindow;
    // A scenario value of the SDK stand-ins; false when the key is unknown or the value bad.
    std::function<bool(std::string_view key, std::string_view value)> setScenario;
    // Closes the window class when it is open; false when the game has no such class.
    std::function<bool(std::string_view windowClass)> closeWindow;
  };

  ScriptDriver(engine::Engine& engine, std::ostream& out, std::ostream& err, GameHooks hooks = {});

  // Runs one line; false when the command failed (the reason went to err).
  bool RunLine(std::string_view line);
  // Runs every line until the end or `quit`; true when no command failed.
  bool Run(std::istream& script);

  bool quit() const { return quit_; }
  int failures() const { return failures_; }

 private:
  bool Execute(const std::vector<std::string>& words, std::string_view rest);
  bool Fail(const std::string& message);
  bool Wait(std::string_view seconds);
  bool Frames(std::string_view count);
  bool Tap(std::string_view path);
  bool TapIfShown(std::string_view path);
  bool Clock(std::string_view argument);
  bool Set(std::string_view key, std::string_view value);
  bool Dump(const std::vector<std::string>& words, std::string_view rest);
  bool Shot(std::string_view file);
  bool CloseWindow(std::string_view windowClass);
  engine::GameObject* Resolve(std::string_view path) const;
  engine::GameObject* InterfaceRoot() const;
  void RunFrames(long long frames);

  engine::Engine& engine_;
  std::ostream& out_;
  std::ostream& err_;
  GameHooks hooks_;
  bool quit_ = false;
  int failures_ = 0;
  int line_ = 0;
};
