#pragma once
// The pay-table rules: what three, four and five of every symbol pay (from
// the `SlotReward` table) and the cash symbol of the current edition.
//
// Template children under "Bg": "TopBg/CloseBtn", "Scrollbar Vertical" and
// "Scroll View" with "Viewport/Content/bg2" and "bg4" (blocks of five symbol
// rows "Icon1".."Icon5", each with "Text1".."Text3") and "bg3/Icon5" (the
// cash symbol, with its caption "Text").

#include "ui/UIWindowBase.h"

class UI_Rules : public UIWindowBase {
 public:
  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;

 private:
  void ShowPayTexts();
  void ShowCashSymbol();
};
