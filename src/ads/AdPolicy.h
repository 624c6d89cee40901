#pragma once
// The single entry through which game features ask for ads (features reach
// it through IAdPolicy::Current(), which InstallAdServices points here).
//
// A rewarded request pays its callback once, after the reward is earned, or
// ends in the tip `ad_not_ready_tips` and the failure callback; one closed
// early pays nothing and fails nothing. It waits up to 3 s (behind the mask
// UI_ADMask) for a video that is still loading, then falls back to a loaded
// interstitial, then to a forced H5 page.
//
// An interstitial opportunity passes seven gates (another ad on screen, the
// edition, today's spins, the cool-downs after the last interstitial and the
// last reward, and the count of opportunities skipped since the last
// rewarded request); one that stops lets the caller go on at once.
//
// In test mode with ad-test mode (IsRealTestAD) ads are replaced by
// immediate success, and the debug tips of each step show when the test
// panel's ad tips are on.
//
// State lives for the process and is not saved; it starts when the class is
// first used.

#include <functional>
#include <string>

#include "core/AdPlacement.h"
#include "engine/time/DateTime.h"

class AdPolicy {
 public:
  static constexpr float kWaitSeconds = 3.f;
  static constexpr int kMinSpinsForIv = 10;       // more than this many spins today
  static constexpr int kIvCooldownSeconds = 14;   // more than this many seconds after an interstitial
  static constexpr int kRvCooldownSeconds = 9;    // more than this many seconds after a reward

  struct State {
    bool BannerHasInit = false;
    int mIVCount = -1;  // -1: no rewarded request yet in this process
    engine::DateTime lastPlayIVTime;
    engine::DateTime lastPlayRVTime;
  };
  static State& state();
  // TESTS ONLY: the state starts again at the next use.
  static void ResetForTests();

  static bool IsRealTestAD();

  static void ShowRewardedVideo(std::function<void()> rewardedCallback, const std::string& des, AdPlacement sys,
                                std::function<void()> failThreeTimeCallback = {}, bool retry = false);
  static void ShowInterstitial(std::function<void()> ivCallback, const std::string& des, AdPlacement sys,
                               std::function<void()> failCallback = {}, bool forA = false);
  static void ShowBannerAd(const std::string& des);
  static void HideBannerAd();

  // "des,member": what the ad SDK and the analytics events receive.
  static std::string PlacementText(const std::string& des, AdPlacement sys);

 private:
  static void CheckAdAsync(std::function<void()> rewardedCallback, const std::string& des, AdPlacement sys,
                           std::function<void()> failThreeTimeCallback);
  static void AfterWait(std::function<void()> rewardedCallback, const std::string& des, AdPlacement sys,
                        std::function<void()> failThreeTimeCallback);
};
