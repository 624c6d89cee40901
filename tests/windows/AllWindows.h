#pragma once
// Every window class the game registers, each with a representative message
// to open it with: the one list the window tests walk, so a new window joins
// every one of them at once.

#include <functional>
#include <string>
#include <vector>

#include "ads/UI_ADMask.h"
#include "ads/UI_AdH5.h"
#include "cashout/UI_CashOutAnyState.h"
#include "rewards/popups/UI_AutoGet.h"
#include "slot/SlotController.h"
#include "player/GameUtil.h"
#include "slot/UI_BigWin.h"
#include "ui/UIManager.h"
#include "ui/UIOpenRequest.h"

namespace window_testing {

struct WindowCase {
  std::string name;
  std::function<UIMessagePtr()> message;  // representative message; may return null
  float shotAfter = 2.5f;                 // seconds: through its entry animation, before it closes itself
};

inline const std::vector<WindowCase>& AllWindows() {
  static const std::vector<WindowCase> table = {
      {"UI_Menu", [] { return UIMessagePtr{}; }},
      {"UI_GetToken", [] { return UIMessagePtr{}; }},
      {"GameSet", [] { return UIMessagePtr{}; }},
      {"UI_ADMask",
       [] {
         auto args = std::make_shared<AdMaskArgs>();
         args->WaitTime = 1.0f;
         return args;
       },
       0.6f},
      {"UI_BigWin",
       [] {
         auto args = std::make_shared<BigWinArgs>();
         args->Type = 3;
         args->RewardNum = 500;
         args->RewardType = RewardType::Cash;
         return args;
       }},
      {"UI_Wheel", [] { return UIMessagePtr{}; }},
      {"UI_CashWheel", [] { return std::make_shared<BoxedInt>(300); }},
      {"UI_DrawBox", [] { return UIMessagePtr{}; }},
      {"UI_GetKey",
       [] {
         auto args = std::make_shared<GetKeyArgs>();
         args->Num = 1;
         args->NeedAd = true;
         return args;
       }},
      // The cash-out windows.
      {"UI_CashCashOut", [] { return UIMessagePtr{}; }},
      {"UI_GoldCashOut", [] { return UIMessagePtr{}; }},
      {"UI_AmazonCashOut", [] { return UIMessagePtr{}; }},
      {"UI_CashOutHelp", [] { return UIMessagePtr{}; }},
      {"UI_CashOutAnyState",
       [] {
         auto args = std::make_shared<CashOutStateArgs>();
         args->CashOutType = PaymentChannel::Gcash;
         args->TaskType = CashOutKind::Gold;
         args->Index = 1;
         return args;
       }},
      {"UI_NewPlayerActive", [] { return UIMessagePtr{}; }},
      {"UI_NewPlayerEditInfo", [] { return UIMessagePtr{}; }},
      {"UI_NewPlayerAmazonTask", [] { return UIMessagePtr{}; }},
      {"UI_AdH5",
       [] {
         auto args = std::make_shared<AdH5Args>();
         args->Rule = AdH5Rule{"a", "US", 80, 0, 3, 5};
         return args;
       }},
      {"UI_WebView", [] { return UIMessagePtr{}; }},
      // The piggy bank, the multiplier and the reward popups.
      {"UI_PigReward", [] { return UIMessagePtr{}; }},
      {"UI_MultiplicityReward",
       [] {
         auto args = std::make_shared<MultiplicityRewardArgs>();
         args->RewardNum = 1000;
         args->Rate = 3;
         args->Rates = {1, 2, 3, 5, 10};
         return args;
       }},
      {"UI_GetCash",
       [] {
         auto args = std::make_shared<GetCashArgs>();
         args->RewardNum = 250;
         return args;
       }},
      {"UI_FiveCash",
       [] {
         auto args = std::make_shared<FiveCashArgs>();
         args->RewardCash = 300;
         return args;
       }},
      {"UI_GetReward",
       [] {
         auto args = std::make_shared<GetRewardArgs>();
         args->RewardType = RewardType::Macbook;
         args->RewardNum = 2;
         return args;
       }},
      {"UI_AutoGet",
       [] {
         auto args = std::make_shared<AutoGetArgs>();
         args->Num = 500;
         return args;
       }},
      // Last: it is the start's own first window, opened again over the main screen.
      {"UI_Loading", [] { return UIMessagePtr{}; }, 0.5f},
  };
  return table;
}

}  // namespace window_testing
