#pragma once
// The windows the game registers, each with a representative message, and
// which log lines of a test start are not faults of the window at hand: the
// shared ground of the tests that open or tap every window.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GuideKind.h"
#include "engine/core/GameObject.h"
#include "engine/log/PlatformLog.h"
#include "player/GameUtil.h"
#include "slot/UI_BigWin.h"
#include "ui/UIManager.h"
#include "ui/WindowRegistry.h"
#include "windows/GuideArgs.h"
#include "ads/UI_ADMask.h"
#include "ads/UI_AdH5.h"
#include "cashout/UI_CashOutAnyState.h"
#include "rewards/popups/UI_AutoGet.h"
#include "slot/SlotController.h"

namespace window_testing {

using engine::LogCapture;
using engine::LogSeverity;

struct WindowCase {
  std::string name;
  std::function<UIMessagePtr()> message;  // representative message; may return null
};

inline const std::vector<WindowCase>& AllWindows() {
  static const std::vector<WindowCase> table = {
      {"UI_Menu", [] { return UIMessagePtr{}; }},
      {"UI_GetToken", [] { return UIMessagePtr{}; }},
      {"GameSet", [] { return UIMessagePtr{}; }},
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
      {"UI_GiftBox", [] { return UIMessagePtr{}; }},
      {"UI_Giveaways", [] { return UIMessagePtr{}; }},
      {"UI_Setting", [] { return UIMessagePtr{}; }},
      {"UI_Shop", [] { return UIMessagePtr{}; }},
      {"UI_Rules", [] { return UIMessagePtr{}; }},
      {"UI_Rate", [] { return UIMessagePtr{}; }},
      {"UI_FBLogin", [] { return UIMessagePtr{}; }},
      {"UI_Guide",
       [] {
         // The spin button of the main screen, as the first-spin guide names it.
         UIView* menu = UIManager::Instance().GetWindow("UI_Menu");
         engine::GameObject* spin = menu ? menu->gameObject().Find("Bottom/SpinBtn") : nullptr;
         return std::make_shared<GuideArgs>(GuideKind::Slot, spin ? &spin->transform() : nullptr);
       }},
      {"UI_ADMask",
       [] {
         auto args = std::make_shared<AdMaskArgs>();
         args->WaitTime = 1.0f;
         return args;
       }},
      {"UI_BigWin",
       [] {
         auto args = std::make_shared<BigWinArgs>();
         args->Type = 3;
         args->RewardNum = 500;
         args->RewardType = RewardType::Cash;
         return args;
       }},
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
      {"UI_Loading", [] { return UIMessagePtr{}; }},
  };
  return table;
}

// The test start has no location server (the program is given one); the
// country lookup says so and the game goes on with its default country.
inline const std::set<std::string>& TestEnvironmentNotes() {
  static const std::set<std::string> lines = {
      "GameUtil.GetCountryCode: no location server is set; the country is not looked up"};
  return lines;
}

inline bool Allowed(const engine::LogLine& line) {
  return line.severity == LogSeverity::Warning && TestEnvironmentNotes().count(line.text) > 0;
}

inline std::vector<std::string> Problems(const LogCapture& cap) {
  std::vector<std::string> out;
  for (const engine::LogLine& line : cap.Lines())
    if (line.severity != LogSeverity::Info && !Allowed(line)) out.push_back(line.text);
  return out;
}

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += "\n  " + l;
  return s;
}

}  // namespace window_testing
