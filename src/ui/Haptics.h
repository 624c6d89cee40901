#pragma once
// The game's haptic pulses, played through the platform's haptic feedback
// only while the player has haptics switched on (the settings' haptic
// button; preference "haptic_open", on until the player switches it off).
//
//   Haptics::Selection();  // a light tick: a big win announced, a choice made
//   Haptics::Success();    // the success pattern

#include <string_view>

class Haptics {
 public:
  static constexpr std::string_view OPEN_KEY = "haptic_open";

  static bool IsOpen();
  static void SetOpen(bool on);

  static void Selection();
  static void Success();
};
