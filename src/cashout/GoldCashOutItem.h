#pragma once
// A gift card bought with gold: the price line shows the gold price, and
// the card art follows the brand chosen in the catalogue.

#include "cashout/CashOutItem.h"

class GoldCashOutItem : public CashOutItem {
 public:
  GoldCashOutItem(engine::GameObject& card, PaymentChannel brand) : CashOutItem(card, CashOutKind::Gold, brand) {}

 protected:
  std::string PriceText(const CashOutRow& row) const override;
};
