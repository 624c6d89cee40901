#pragma once
// Builds the machine's pay table from the SlotReward rows.
//
// Every row but the last gives one entry per element of its NeedNum list:
// the row's symbol on the first NeedNum[j] reels, -1 on the rest, paying
// RewardNum[j] gold with weight rate[j]. The last row is the wild symbol's
// (key 11); the spin cycle reads its first rate as the weight of a spin
// without a forced win, so it gives no entry. The order of the entries is
// the order of the draw and breaks ties between equal pays, so it follows
// the table exactly.
//
// The machine keeps both lists: `payTable` as built and `payTableFull`
// normalised to five entries with every reel past the machine's reels set to
// -1; evaluation and the forced-outcome draw use `payTableFull`.

#include <vector>

#include "slot/PayLine.h"

class SlotReward_Record;

class PayTable {
 public:
  static constexpr int REEL_COUNT = 5;

  // One entry per (row, NeedNum element), rows in table order, the last row
  // left out. A row whose RewardNum or rate list is shorter than NeedNum is
  // a data error: it is logged and its extra runs are left out.
  static std::vector<PayLine> Build(const std::vector<const SlotReward_Record*>& rows);
  // The entries in the same order, each five long, reels from `reels` on set to -1.
  static std::vector<PayLine> Full(const std::vector<PayLine>& payTable, int reels = REEL_COUNT);
};
