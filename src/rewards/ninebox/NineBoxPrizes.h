#pragma once
// The nine chests' prizes, apart from the window: the DrawBox rows of the
// current pack split into gold and other rows, and the draw under the gold
// schedule that puts exactly two gold prizes into chests 1 to 3 and one into
// chests 4 to 6 of a visit.

#include <vector>

#include "rewards/PrizeDraw.h"

class DrawBox_Record;

namespace engine {
class Random;
}

class NineBoxPrizes {
 public:
  // The player's first chest ever pays this much cash when it holds cash.
  static constexpr int FIRST_CASH_MIN = 2200;
  static constexpr int FIRST_CASH_MAX = 2600;

  // Rows in any order; kept in Id order. `isShown` says which kinds the
  // current pack shows (the others are dropped).
  NineBoxPrizes(std::vector<const DrawBox_Record*> rows, bool (*isShown)(RewardType));

  const std::vector<const DrawBox_Record*>& GoldRows() const { return mGold; }
  const std::vector<const DrawBox_Record*>& OtherRows() const { return mOthers; }
  // Every kept row, in Id order (the best-prize row shows their kinds).
  const std::vector<const DrawBox_Record*>& Rows() const { return mRows; }

  // The prize of the next chest: `opened` chests were opened before it in
  // this visit, `gold` of them held gold; `lifetimeChest` is the player's
  // chest count including this one. Null only when the table has no row to give.
  const DrawBox_Record* Draw(int opened, int gold, int lifetimeChest, const PrizeDraw::Balance& balance,
                             engine::Random& random) const;

  // The amount the prize pays on the player's `lifetimeChest`-th chest.
  static int Amount(const DrawBox_Record& row, int lifetimeChest, engine::Random& random);

  // --- the parts of the draw ---
  enum class Kind { WithGold, WithoutGold, ForcedGold };
  static Kind Schedule(int opened, int gold);
  const DrawBox_Record* RandomDraw(bool withGold, int lifetimeChest, const PrizeDraw::Balance& balance,
                                   engine::Random& random) const;
  const DrawBox_Record* ForcedGold(const PrizeDraw::Balance& balance) const;

 private:
  std::vector<const DrawBox_Record*> mRows, mGold, mOthers;
};
