/*
 * Expands the reward rows into flat pay entries, then derives a second list whose entries hold -1
 * past the reels in play. Both lists share one order, so an index names the same entry in either.
 */
#include "slot/PayTable.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "data/GameplayRecords.h"

std::vector<PayLine> PayTable::Build(const std::vector<const SlotReward_Record*>& rows) {
  std::vector<PayLine> table;
  if (rows.empty()) return table;
  // Written as r + 1 < size so that the last row is skipped: three rows give entries from rows 0
  // and 1 only.
  for (size_t r = 0; r + 1 < rows.size(); ++r) {
    const SlotReward_Record* row = rows[r];
    if (!row) continue;
    const std::vector<int>& need = row->NeedNum();
    const std::vector<int>& pays = row->RewardNum();
    const std::vector<int>& rates = row->rate();
    for (size_t j = 0; j < need.size(); ++j) {
      if (j >= pays.size() || j >= rates.size()) {
        Log::Error("SlotReward " + std::to_string(row->SlotId()) + ": NeedNum has " + std::to_string(need.size()) +
                   " runs but RewardNum has " + std::to_string(pays.size()) + " and rate " +
                   std::to_string(rates.size()) + "; the runs without pay or weight are left out");
        break;
      }
      PayLine entry;  // five entries of -1
      const int run = need[j];
      // A run of 3 becomes {id, id, id, -1, -1}. A run above maxLength lengthens the line, which
      // keeps the next loop within bounds.
      entry.line.assign(std::max(run, PayLine::maxLength), PayLine::ANY_SYMBOL);
      for (int k = 0; k < run; ++k) entry.line[k] = row->SlotId();
      entry.weight = rates[j];
      entry.pay = pays[j];
      entry.payMult = 1;
      table.push_back(std::move(entry));
    }
  }
  return table;
}

std::vector<PayLine> PayTable::Full(const std::vector<PayLine>& payTable, int reels) {
  std::vector<PayLine> full;
  full.reserve(payTable.size());
  for (const PayLine& entry : payTable) {
    PayLine copy(entry);  // a copy is five entries long
    // Needs lines of at least maxLength entries, as Build makes them.
    for (int k = std::max(reels, 0); k < PayLine::maxLength; ++k) copy.line[k] = PayLine::ANY_SYMBOL;
    full.push_back(std::move(copy));
  }
  return full;
}
