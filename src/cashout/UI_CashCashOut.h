#pragma once
// The cash catalogue: one card per cash item, a payment channel choice (the
// country's channels, then the usual six), the cash balance at the top.
// Children: "Top/NumBg/Text", "Top/BackBtn", "Top/HelpBtn", "Top/Text",
// "List/Content/CardItem", "CardList/Content/CardItem" (with "Icon").

#include "cashout/CashOutCatalogue.h"

struct CashChangedEvent;

class UI_CashCashOut : public CashOutCatalogue {
 public:
  void OnOpen(const UIMessagePtr& message) override;

 protected:
  CashOutKind Kind() const override { return CashOutKind::Cash; }
  std::vector<PaymentChannel> ChannelList() const override;
  std::unique_ptr<CashOutItem> MakeItem(engine::GameObject& card) const override;
  void ShowBalance() override;
  void ListenToBalance() override;
  void StopListeningToBalance() override;
  int FirstToggle() const override;
  void OnChannelChosen(PaymentChannel channel) override;
};
