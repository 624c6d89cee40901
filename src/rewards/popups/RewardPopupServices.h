#pragma once
// What the reward popups add to the game at start: the gift balloon behind
// the controller's balloon timer, and the social-login reward popup
// (LaterServices::showGiftBalloon, LaterServices::showFbReward).

void InstallRewardPopupServices();
