#pragma once
// The cash catalogue: one card per cash item, a payment channel choice (the
// country's channels, then the usual six, the one chosen last selected), the
// cash balance at the top. Children: "Top/NumBg/Text", "Top/BackBtn",
// "Top/HelpBtn", "Top/Text", "List/Content/CardItem",
// "CardList/Content/CardItem" (with "Icon").

#include "cashout/CashOutCatalogue.h"
#include "cashout/CashOutCatalogues.h"

class UI_CashCashOut : public CashOutCatalogue {
 public:
  UI_CashCashOut() : CashOutCatalogue(MakeCashShelf()) {}
};
