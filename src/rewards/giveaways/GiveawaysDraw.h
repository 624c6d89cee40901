#pragma once
// The rules of the giveaways lottery, apart from its screen: the eight slots
// drawn from the `Giveaways` table, the slot a spin stops on, and the path
// the highlight runs around the two rows before it stops there.
// No engine here; the screen calls it.

#include <functional>
#include <vector>

#include "core/RewardType.h"

class Giveaways_Record;

// One slot of the lottery.
struct GiveawaysSlotData {
  ::RewardType RewardType = ::RewardType::Empty;
  int RewardNum = 0;
  int Weight = 0;
  bool CanGet = false;
};

class GiveawaysDraw {
 public:
  static constexpr int SLOT_COUNT = 8;  // two rows of four
  static constexpr int ROW = 4;

  struct Player {
    std::function<int(::RewardType)> balance;
    // The player has won fragments of this physical prize here before.
    std::function<bool(::RewardType)> firstGot;
  };

  // The lock rows in table order, then rows drawn uniformly from the rest up
  // to eight slots, shuffled; amounts of 0 or less drawn by kind.
  static std::vector<GiveawaysSlotData> DrawSlots(const std::vector<const Giveaways_Record*>& rows,
                                                  const Player& player);
  static GiveawaysSlotData MakeSlot(const Giveaways_Record& row, const Player& player);

  // The slot a spin stops on: a winnable slot drawn by weight, then the first
  // slot of the same kind. -1 when no slot can be won.
  static int PickTarget(const std::vector<GiveawaysSlotData>& slots);

  // The slot after `slot` around the ring: along the top row (0 to 3), down
  // to the bottom row's right end, back along it (7 to 4) and up again.
  static int NextOnRing(int slot);

  // One move of the highlight: the wait before it and the slot it lands on.
  struct Step {
    float wait = 0;
    int slot = 0;
  };
  // From slot 0 the highlight passes the target three times, then slows by
  // 0.1 s a move over the last five moves and stops on it.
  static std::vector<Step> HighlightPath(int target);
};
