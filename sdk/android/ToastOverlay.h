#pragma once
// How the Android stand-in draws a toast when the engine draws frames (the
// window front end, and a script's screenshots): as Android does, a small
// dark label near the foot of the screen above everything the app shows,
// the full-screen ad card included, for 3.5 seconds (the long toast; the
// app passes 5, which Android reads as long). A new toast replaces the one
// still showing. Headless runs without drawing show nothing.
//
// Main thread only.

#include <string>

namespace engine {
class Engine;
}

namespace sdk {

class ToastOverlay {
 public:
  static constexpr float SECONDS = 3.5f;
  // Above the ad stand-in's card.
  static constexpr int SORTING_ORDER = 32100;
  static constexpr const char* ROOT_NAME = "AndroidToast";

  // Shows the text; false when the engine draws nothing.
  static bool Show(engine::Engine& engine, const std::string& text);
};

}  // namespace sdk
