#pragma once
// The platform's haptic feedback: short vibration patterns a game plays to
// confirm a touch ("selection", the lightest tick) or an achievement
// ("success").
//
// A desktop has no vibration motor. Every pulse is written to the platform
// log and recorded, so tests and the automation can read what the player
// would have felt; when the running engine presents to a window, the screen
// also gives a short shake (a slight one for a selection, a stronger and
// longer one for a success). Screenshots never show the shake.
//
// Main thread only.

#include <string_view>
#include <vector>

namespace sdk {

class HapticFeedback {
 public:
  enum class Pattern { Selection, Success };

  static HapticFeedback& Instance();
  // TESTS ONLY: forgets the recorded pulses.
  static void ResetForTests();

  void Play(Pattern pattern);

  const std::vector<Pattern>& Played() const { return mPlayed; }

  static std::string_view NameOf(Pattern pattern);

 private:
  HapticFeedback() = default;

  std::vector<Pattern> mPlayed;
};

}  // namespace sdk
