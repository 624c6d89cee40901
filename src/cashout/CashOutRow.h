#pragma once
// The columns of one catalogue row that the tasks and windows use, the same
// for the three catalogues: gold rows price in gold (`NeedGold`), cash and
// Amazon rows in their own balance (`CardValue`). Task n of an item uses
// element n - 1 of each stage list.

#include <optional>
#include <vector>

#include "core/CashOutKind.h"
#include "core/RewardType.h"

class EEDataManager;

struct CashOutRow {
  int CardValue = 0;
  int Price = 0;      // what redeeming deducts
  int NeedAdNum = 0;  // gold: lifetime ads; Amazon: ads after the Amazon condition; cash: pre-task ads
  int NeedWait = 0;   // cash only: the pre-task wait in seconds
  int FinalNeedGem = 0;
  std::vector<int> TaskNeedAd;
  std::vector<int> TaskDurTime;
  std::vector<int> ReviewDurTime;
  std::vector<int> ReviewNeedAd;

  int TaskCount() const { return static_cast<int>(TaskNeedAd.size()); }
  // Element taskIndex - 1 of a stage list; 0 when the list has no such entry.
  static int Stage(const std::vector<int>& list, int taskIndex);
};

// The balance a kind's price is paid from.
RewardType PriceType(CashOutKind kind);

// The kind's rows in sheet order; empty when the sheet is not loaded.
std::vector<CashOutRow> ReadCashOutRows(const EEDataManager& tables, CashOutKind kind);

// The first `NewPlayerActive` row.
struct NewPlayerRules {
  int NeedCash = 0;
  int ActiveDur = 0;  // seconds
  int AmazonConditionDay = 0;
  int AmazonConditionAd = 0;
};
std::optional<NewPlayerRules> ReadNewPlayerRules(const EEDataManager& tables);
