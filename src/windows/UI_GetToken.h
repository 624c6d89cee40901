#pragma once
// The energy popup: ten more tokens for the slot machine, for a rewarded ad,
// for 20 000 gold (pack A) or for 20 000 cash units (pack B). Closing it
// without buying is an interstitial opportunity.
//
// Children under "Base": "AllExceptButton/Num" (the amount), "Btn1" (the ad
// button, with "Content" and "Ad"), "Btn2" (cash) and "Btn3" (gold), each with
// "Icon" and "Num", and "CloseBtn".

#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class UI_GetToken : public UIWindowBase {
 public:
  static constexpr int AddTokenNum = 10;
  static constexpr int CostGold = 20000;
  static constexpr int CostCash = 20000;

  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;

  void OnAdClicked();
  void OnGoldClicked();
  void OnCashClicked();
  void OnCloseClicked();

 private:
  void Grant();

  engine::GameObject* mCashBtn = nullptr;
  engine::GameObject* mGoldBtn = nullptr;
};
