#pragma once
// The draws beneath the reward rules and the player record: the one seedable
// generator (the running engine's; a stand-in without an engine), weighted
// picks, and new player ids. GameUtil offers them under the same names.

#include <string>
#include <vector>

namespace engine {
class Random;
}

class RandomDraws {
 public:
  static engine::Random& Random();

  // An index drawn with chances proportional to the weights; all zero gives
  // the last index; -1 (logged) for no weights.
  static int PickWeighted(const std::vector<int>& weights);

  // An 8-character id of digits and letters for a new player record, drawn
  // from a generator seeded by the current local time (ticks of 100 ns
  // modulo 1 000 000).
  static std::string NewUID();
};
