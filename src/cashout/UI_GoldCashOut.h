#pragma once
// The gold catalogue: gift cards bought with gold, with a choice of brand
// (Google Play, PlayStation, Steam, Walmart); gems and gold at the top.
// Children: "Top/GemBg/Text", "Top/GoldBg/Text", "Top/BackBtn",
// "List/Content/CardItem", "CardList/Content/CardItem" (with "Icon").

#include "cashout/CashOutCatalogue.h"
#include "cashout/CashOutCatalogues.h"

class UI_GoldCashOut : public CashOutCatalogue {
 public:
  UI_GoldCashOut() : CashOutCatalogue(MakeGoldShelf()) {}
};
