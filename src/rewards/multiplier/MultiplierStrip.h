#pragma once
// The multiplier strip's labels: 31 multipliers in a row that slide under the
// pointer and stop with the multiplier drawn in advance under it.
//
// Labels 0 to 4 are what the player sees before the run: the second to fifth
// multipliers around a "X?" at label 2, where the pointer stands. Labels 5
// to 30 come out of a bag of the five multipliers, refilled whenever it runs
// empty; label 27 shows the drawn rate and is where the strip stops (25
// labels on, so it takes the place of "X?"). Its neighbours 25 to 29 never
// show the drawn rate again: refills made there leave it out.
//
// No engine in it: UI_MultiplicityReward lays the labels out and runs the slide.

#include <functional>
#include <string>
#include <vector>

class MultiplierStrip {
 public:
  static constexpr int LABEL_COUNT = 31;
  static constexpr int RATE_COUNT = 5;       // multipliers used of the list
  static constexpr float LABEL_WIDTH = 131;  // strip units
  static constexpr int POINTER_LABEL = 2;    // "X?"
  static constexpr int STOP_LABEL = 27;      // the drawn rate
  static constexpr int CLEAR_FROM = 25;      // first label that never repeats the drawn rate
  static constexpr int CLEAR_TO = 29;
  // Where the strip ends: STOP_LABEL under the pointer.
  static constexpr float STOP_X = -(STOP_LABEL - POINTER_LABEL) * LABEL_WIDTH;
  // The first leg overshoots by this much before settling back.
  static constexpr float OVERSHOOT = 20;

  // A uniform integer in [0, count).
  using Pick = std::function<int(int count)>;

  // Whether the list has the five multipliers the strip needs.
  static bool CanFill(const std::vector<int>& rates) { return rates.size() >= RATE_COUNT; }
  // "X" followed by the multiplier.
  static std::string LabelText(int rate) { return "X" + std::to_string(rate); }
  // The 31 label texts. Needs CanFill(rates); otherwise every label is "X?".
  static std::vector<std::string> Labels(int rate, const std::vector<int>& rates, const Pick& pick);
};
