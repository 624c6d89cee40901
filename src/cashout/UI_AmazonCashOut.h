#pragma once
// The Amazon catalogue: Amazon cards, no channel choice, the Amazon points
// at the top. Children: "Top/NumBg/Text", "Top/BackBtn", "Top/HelpBtn",
// "Top/Text", "List/Content/CardItem".

#include "cashout/CashOutCatalogue.h"
#include "cashout/CashOutCatalogues.h"

class UI_AmazonCashOut : public CashOutCatalogue {
 public:
  UI_AmazonCashOut() : CashOutCatalogue(MakeAmazonShelf()) {}
};
