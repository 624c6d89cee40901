#pragma once
// Reward rules that every reward game shares, and the player room's set-up
// points for what the application controller owns:
//  - SetDataManager: the table manager (the `UserGroup` and `Country` tables
//    and the reward tables). Without one every table reads as empty.
// Random draws come from the running engine's seedable generator (a
// generator of our own, seeded from the system, when no engine runs).

#include <string>
#include <vector>

class EEDataManager;

namespace engine {
class Random;
}

class GameUtil {
 public:
  // --- set-up points ---
  static void SetDataManager(const EEDataManager* tables);
  // Null when none was set.
  static const EEDataManager* DataManager();
  // The generator every draw of the player room goes through.
  static engine::Random& Random();

  // An index drawn with the given weights: r uniform in [0, sum), and the
  // first index at which r minus the weights so far becomes negative. When
  // none does (every weight 0) the last index; -1 for an empty list.
  static int PickWeighted(const std::vector<int>& weights);

  // An 8-character id of digits and letters for a new player record, drawn
  // from a generator seeded by the current local time (ticks of 100 ns
  // modulo 1 000 000).
  static std::string NewUID();
};
