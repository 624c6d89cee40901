#pragma once
// An Amazon card: the card as CashOutItem shows it, always with Amazon art.

#include "cashout/CashOutItem.h"

class AmazonCashOutItem : public CashOutItem {
 public:
  explicit AmazonCashOutItem(engine::GameObject& card)
      : CashOutItem(card, CashOutKind::Amazon, PaymentChannel::Amazon) {}
};
