#pragma once
// The prize draw the wheel and the nine chests share: walk the prize rows in
// order, leave out a row whose balance limit the player has reached or that
// has no weight, take at once a row whose black box names the current play
// number, else draw one by weight.

#include <functional>
#include <vector>

#include "core/RewardType.h"

namespace engine {
class Random;
}

struct PrizeRow {
  RewardType Type = RewardType::Empty;
  int Weight = 0;
  int Limit = 0;  // above 0: left out while the balance of Type is at least this
  const std::vector<int>* BlackBox = nullptr;
};

class PrizeDraw {
 public:
  using Balance = std::function<int(RewardType)>;

  // Whether the row may win at all: not limited, with weight.
  static bool IsEligible(const PrizeRow& row, const Balance& balance);
  // The index of the winning row, or -1 when no row is eligible.
  // `playNumber` is the lifetime count the black boxes refer to.
  static int Draw(const std::vector<PrizeRow>& rows, int playNumber, const Balance& balance, engine::Random& random);
  // The player's balance of each kind (PlayerDataManager).
  static int PlayerBalance(RewardType type);
};
