#pragma once
// The saved cash-out record: every item's task, the account text per payment
// channel, the channel last chosen and the new-player activity's end. Stored
// under "CashOutTask" as one JSON object keyed by the field names.
//
// Account texts are the player's payment accounts: stored as entered (the
// payout side reads them back as they were typed), never written to the log.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cashout/CashOutTaskData.h"
#include "core/CashOutKind.h"
#include "engine/time/DateTime.h"

struct CashOutTasks {
  int WatchAdTimesOutNewPlayerAmazon = 0;  // ads counted after the Amazon new-player condition was met
  int WatchAdTimesOutNewPlayerCash = 0;    // ads counted outside the new-player activity
  std::vector<std::string> CashOutInfos;   // account text per PaymentChannel value
  int CurCashCashOutType = -1;             // the channel last chosen in the cash catalogue
  engine::DateTime NewPlayerActiveEndTime;
  std::vector<CashOutTaskData> CashTasks;
  std::vector<CashOutTaskData> AmazonTasks;
  std::vector<CashOutTaskData> GoldTasks;

  std::vector<CashOutTaskData>& Tasks(CashOutKind kind);
  const std::vector<CashOutTaskData>& Tasks(CashOutKind kind) const;

  std::string ToText() const;
  // Nothing, with `error` saying why (never quoting an account text), when
  // the text is not the saved form: not JSON, a member missing or of the
  // wrong kind, a task that does not read, or a task list out of order.
  static std::optional<CashOutTasks> FromText(std::string_view text, std::string& error);
};
