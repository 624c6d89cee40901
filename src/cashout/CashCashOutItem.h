#pragma once
// A cash card: also shows the pre-task after redeeming (and the wait's end
// like an affordable card), and its first task reads differently.

#include "cashout/CashOutItem.h"

class CashCashOutItem : public CashOutItem {
 public:
  CashCashOutItem(engine::GameObject& card, PaymentChannel channel) : CashOutItem(card, CashOutKind::Cash, channel) {}

 protected:
  bool ShowOwnState(const CashOutTaskData& data, const CashOutRow& row) override;
  const char* TaskDescriptionKey(int taskIndex) const override;
};
