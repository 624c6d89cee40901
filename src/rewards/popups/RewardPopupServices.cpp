/*
 * Fills two callback slots of LaterServices, so code that calls them reaches the balloon and the
 * prize popup without including either. It has to run before the first such call.
 */
#include "rewards/popups/RewardPopupServices.h"

#include <memory>

#include "core/LaterServices.h"
#include "rewards/popups/GiftBallon.h"
#include "rewards/popups/UI_AutoGet.h"
#include "ui/UIManager.h"

void InstallRewardPopupServices() {
  LaterServices& later = LaterServices::Instance();
  later.showGiftBalloon = [] { GiftBallon::Show(); };
  // The login reward is credited by the popup's claim, not here.
  later.showFbReward = [](int num, RewardType type) {
    auto args = std::make_shared<AutoGetArgs>();
    args->Num = num;
    args->Type = type;
    UIManager::Instance().OpenWindow("UI_AutoGet", std::move(args), {}, true);
  };
}
