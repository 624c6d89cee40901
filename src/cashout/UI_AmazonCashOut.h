#pragma once
// The Amazon catalogue: Amazon cards, no channel choice, the Amazon points
// at the top. Children: "Top/NumBg/Text", "Top/BackBtn", "Top/HelpBtn",
// "Top/Text", "List/Content/CardItem".

#include "cashout/CashOutCatalogue.h"

class UI_AmazonCashOut : public CashOutCatalogue {
 protected:
  CashOutKind Kind() const override { return CashOutKind::Amazon; }
  std::unique_ptr<CashOutItem> MakeItem(engine::GameObject& card) const override;
  void ShowBalance() override;
  void ListenToBalance() override;
  void StopListeningToBalance() override;
};
