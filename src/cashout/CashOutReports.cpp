#include "cashout/CashOutReports.h"

// Filled in when the event tracker joins the game.
namespace CashOutReports {

void Redeem(int, CashOutKind) {}
void DoneRedeem(const std::string&, CashOutKind) {}
void PreRedeemTask(int, CashOutKind) {}
void DeadRedeem(int, CashOutKind) {}
void AccountStored(PaymentChannel) {}
void NewbiePage() {}

}  // namespace CashOutReports
