#pragma once
// The prizes of the four gift-box chests, drawn from the `GiftBox` table: one
// row per prize position, among the rows shown in the current pack and below
// their balance limit. No engine here; the window calls it.

#include <functional>
#include <vector>

#include "core/RewardType.h"

class GiftBox_Record;

// One prize of a chest: its table row and the amount drawn for it.
struct GiftBoxRewardData {
  const GiftBox_Record* Record = nullptr;
  int Num = 0;

  RewardType Type() const;
};

class GiftBoxPrizes {
 public:
  static constexpr int CHEST_COUNT = 4;
  // The first visit in pack B makes chest 0's second prize a large cash one.
  static constexpr int FIRST_VISIT_CASH_MIN = 9000;
  static constexpr int FIRST_VISIT_CASH_MAX = 11000;

  struct Player {
    std::function<int(RewardType)> balance;  // the player's balance of a kind
    bool packB = false;
    int giftTimes = 0;  // four-box visits, this one included
  };

  // Chest k's prizes in position order; a position without candidates is
  // left out, so chests may hold different numbers of prizes.
  static std::vector<GiftBoxRewardData> FillChest(int k, const std::vector<const GiftBox_Record*>& rows,
                                                  const Player& player);

  // The prize a closed chest shows on its face: the first Cash or Amazon
  // prize, else the first prize; null for an empty chest.
  static const GiftBoxRewardData* Headline(const std::vector<GiftBoxRewardData>& prizes);

  // The smallest integer not below rate × amount; a product that is a whole
  // number but for the float rate's last digits stays that number (1.1 × 10
  // is 11, not 12).
  static int ScaledAmount(int amount, float rate);
};
