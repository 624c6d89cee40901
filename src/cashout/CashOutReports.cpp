#include "cashout/CashOutReports.h"

#include "analytics/StatisticsManager.h"

namespace CashOutReports {

void Redeem(int itemNumber, CashOutKind kind) { StatisticsManager::Instance().TrackRedeem(itemNumber, kind); }

void DoneRedeem(const std::string& stage, CashOutKind kind) {
  StatisticsManager::Instance().TrackDoneRedeem(stage, kind);
}

void PreRedeemTask(int itemNumber, CashOutKind kind) {
  StatisticsManager::Instance().TrackPreRedeemTask(itemNumber, kind);
}

void DeadRedeem(int taskIndex, CashOutKind kind) { StatisticsManager::Instance().TrackDeadRedeem(taskIndex, kind); }

// The event's "id" carries the channel the account was stored for, never the
// account itself: events leave the device, and the account is the player's.
void AccountStored(PaymentChannel channel) {
  StatisticsManager::Instance().TrackNewbieId(std::string(EnumName(channel)));
}

void NewbiePage() { StatisticsManager::Instance().TrackNewbiePage(); }

}  // namespace CashOutReports
