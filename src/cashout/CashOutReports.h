#pragma once
// What the cash-out tasks and windows report to analytics. Account texts
// never leave the game through these: the account event says only that an
// account was stored, and for which channel.

#include <string>

#include "cashout/PaymentChannel.h"
#include "core/CashOutKind.h"

namespace CashOutReports {

void Redeem(int itemNumber, CashOutKind kind);                    // `redeem`
void DoneRedeem(const std::string& stage, CashOutKind kind);      // `done_redeem`
void PreRedeemTask(int itemNumber, CashOutKind kind);             // `pre_redeem_task`
void DeadRedeem(int taskIndex, CashOutKind kind);                 // `dead_redeem`
void AccountStored(PaymentChannel channel);                       // `newbie_id`
void NewbiePage();                                                // `newbie_page`

}  // namespace CashOutReports
