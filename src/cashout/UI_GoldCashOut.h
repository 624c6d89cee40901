#pragma once
// The gold catalogue: gift cards bought with gold, with a choice of brand
// (Google Play, PlayStation, Steam, Walmart); gems and gold at the top.
// Children: "Top/GemBg/Text", "Top/GoldBg/Text", "Top/BackBtn",
// "List/Content/CardItem", "CardList/Content/CardItem" (with "Icon").

#include "cashout/CashOutCatalogue.h"

class UI_GoldCashOut : public CashOutCatalogue {
 protected:
  CashOutKind Kind() const override { return CashOutKind::Gold; }
  std::vector<PaymentChannel> ChannelList() const override { return GoldChannels(); }
  std::unique_ptr<CashOutItem> MakeItem(engine::GameObject& card) const override;
  void ShowBalance() override;
  void ListenToBalance() override;
  void StopListeningToBalance() override;
};
