/*
 * Decides which ad, if any, answers a game feature's request. A rewarded request tries an H5 page,
 * then a loaded video, then waits behind the mask and falls back to an interstitial, a forced H5
 * page or the failure tip. An interstitial request passes a row of gates before it reaches
 * AdService. Both share one State: rewarded requests restart the skip count and payments stamp the
 * time that the interstitial gates read.
 */
#include "ads/AdPolicy.h"

#include <memory>

#include "ads/AdService.h"
#include "ads/AdTracker.h"
#include "ads/IAdH5Offer.h"
#include "ads/UI_ADMask.h"
#include "config/CompositeFormat.h"
#include "config/GameSetSettings.h"
#include "config/LanguageManager.h"
#include "config/PackSwitch.h"
#include "core/Log.h"
#include "data/UserGroupRecords.h"
#include "engine/app/Engine.h"
#include "engine/routine/Wait.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/PlayerDataManager.h"
#include "player/TimeUtil.h"
#include "ui/TipsManager.h"

namespace {

// Longer than both cool-downs (14 and 9 s), so neither holds back the first interstitial.
constexpr double kStartStampsAgo = 100;  // seconds before the first use

std::unique_ptr<AdPolicy::State>& StateSlot() {
  static auto* slot = new std::unique_ptr<AdPolicy::State>();  // lives for the process, like every service
  return *slot;
}

// Shown only in test mode with ad-test mode and the panel's ad tips on.
void DebugTip(const std::string& text) {
  if (AdPolicy::IsRealTestAD() && GameSetSettings::IsOpenAdTips()) TipsManager::Instance().ShowTip(text, 1.f);
}

// False means either that there is no H5 offer or that it declined; in both cases the caller moves
// on to its next option.
bool OfferH5(const std::function<void()>& callback, const std::string& placement, bool force) {
  IAdH5Offer* h5 = IAdH5Offer::Current();
  return h5 && h5->TryShowH5Ad(callback, placement, force);
}

void CountAdWatched() { PlayerDataManager::Instance().CountAdWatched(); }

// A paid rewarded video (or its test-mode stand-in): one watched ad, the
// reward, and the start of the interstitials' cool-down after a reward.
void PayRewarded(const std::function<void()>& rewardedCallback) {
  // The ad is counted before the reward runs, and the cool-down is stamped after it, so it is
  // measured from the end of the callback.
  CountAdWatched();
  if (rewardedCallback) rewardedCallback();
  AdPolicy::state().lastPlayRVTime = TimeUtil::Now();
}

bool RewardedReady() {
  AdManagerBase* ad = AdService::Instance().Ad();
  return ad && ad->IsRewardedAdReady();
}

bool InterstitialReady() {
  AdManagerBase* ad = AdService::Instance().Ad();
  return ad && ad->IsInterstitialAdReady();
}

// With no user group the result is 0, and the skip-count gate then stops nothing.
int NoRvTimes() {
  const UserGroup_Record* group = GameUtil::GetUserGroup();
  return group ? group->NoRvTimes() : 0;
}

// With no player data the result is 0, which the spin gate treats as too few.
int TodaySpinTimes() {
  const GameData* data = PlayerDataManager::Instance().Data();
  return data ? data->TodaySpinTimes : 0;
}

// Runs onDone exactly once, whether a video became ready or the time ran out; AfterWait tests
// readiness again to tell which. If a video is ready at the start, no frame is waited.
engine::Routine WaitForRewarded(std::function<void()> onDone) {
  float elapsed = 0;
  while (elapsed < AdPolicy::kWaitSeconds && !RewardedReady()) {
    elapsed += engine::Engine::Current().time().deltaTime();
    co_await engine::Wait::EndOfFrame();
  }
  onDone();
}

}  // namespace

AdPolicy::State& AdPolicy::state() {
  auto& slot = StateSlot();
  if (!slot) {
    slot = std::make_unique<State>();
    const engine::DateTime start = TimeUtil::Now().AddSeconds(-kStartStampsAgo);
    slot->lastPlayIVTime = start;
    slot->lastPlayRVTime = start;
  }
  return *slot;
}

void AdPolicy::ResetForTests() { StateSlot().reset(); }

bool AdPolicy::IsRealTestAD() { return GameSetSettings::IsTestMode() && GameSetSettings::IsADTestMode(); }

std::string AdPolicy::PlacementText(const std::string& des, AdPlacement sys) {
  return des + "," + std::string(EnumName(sys));
}

void AdPolicy::ShowRewardedVideo(std::function<void()> rewardedCallback, const std::string& des, AdPlacement sys,
                                 std::function<void()> failThreeTimeCallback, bool retry) {
  State& s = state();
  const std::string placement = PlacementText(des, sys);
  // Every rewarded request restarts the count, even one that ends without an ad. It also moves the
  // count off -1, which switches the skip gate on.
  s.mIVCount = 0;
  // The retry after the wait belongs to the same request, so its trigger is not reported twice.
  if (!retry) AdService::Instance().ReportRewardedTrigger(des);
  // The callback is passed by reference, not moved, because it is still needed below if the offer
  // is declined.
  if (OfferH5(rewardedCallback, placement, false)) return;
  if (IsRealTestAD()) {
    DebugTip("播放视频广告");
    Log::Info("TestRV" + des);
    PayRewarded(rewardedCallback);
    return;
  }
  if (RewardedReady()) {
    auto wrapped = [rewardedCallback = std::move(rewardedCallback)] { PayRewarded(rewardedCallback); };
    AdService::Instance().ShowRewarded(std::move(wrapped), placement);
    IAdTracker::Current().TrackAdResult(true, placement, true);
    return;
  }
  IAdTracker::Current().TrackAdResult(true, placement, false);
  CheckAdAsync(std::move(rewardedCallback), des, sys, std::move(failThreeTimeCallback));
}

void AdPolicy::CheckAdAsync(std::function<void()> rewardedCallback, const std::string& des, AdPlacement sys,
                            std::function<void()> failThreeTimeCallback) {
  UI_ADMask::Show(-1);
  // Text and callbacks are captured by value, since the caller's references may be gone when the
  // wait ends. The callbacks are moved out when it runs, so this closure is good for one call
  // only.
  auto afterWait = [rewardedCallback = std::move(rewardedCallback), des, sys,
                    failThreeTimeCallback = std::move(failThreeTimeCallback)]() mutable {
    UI_ADMask::Hide();
    AfterWait(std::move(rewardedCallback), des, sys, std::move(failThreeTimeCallback));
  };
  // Without an engine the wait is skipped and the fallbacks are tried at once.
  if (!engine::Engine::HasCurrent()) return afterWait();
  engine::Engine::Current().routines().Start(WaitForRewarded(std::move(afterWait)));
}

void AdPolicy::AfterWait(std::function<void()> rewardedCallback, const std::string& des, AdPlacement sys,
                         std::function<void()> failThreeTimeCallback) {
  const std::string placement = PlacementText(des, sys);
  if (RewardedReady()) {
    // Passing retry as true suppresses the second trigger report. The H5 page is offered again,
    // unforced, before the video is shown.
    ShowRewardedVideo(std::move(rewardedCallback), des, sys, std::move(failThreeTimeCallback), true);
    return;
  }
  if (InterstitialReady()) {
    // Paid when the interstitial closes; neither cool-down starts.
    auto payOnClose = [rewardedCallback = std::move(rewardedCallback)] {
      CountAdWatched();
      if (rewardedCallback) rewardedCallback();
    };
    AdService::Instance().ShowInterstitial(std::move(payOnClose), placement);
    IAdTracker::Current().TrackAdResult(false, placement, true);
    return;
  }
  if (OfferH5(rewardedCallback, placement, true)) return;
  TipsManager::Instance().ShowTip(LanguageManager::Instance().GetText("ad_not_ready_tips"), 1.f);
  IAdTracker::Current().TrackAdResult(false, placement, false);
  // The failure callback runs only here, after the video, the interstitial and the forced page
  // have all been unavailable.
  if (failThreeTimeCallback) failThreeTimeCallback();
}

void AdPolicy::ShowInterstitial(std::function<void()> ivCallback, const std::string& des, AdPlacement sys,
                                std::function<void()> failCallback, bool forA) {
  const std::string placement = PlacementText(des, sys);
  // Captures ivCallback by reference, so it must be used before the callback is moved into onClose
  // below.
  const auto stop = [&ivCallback](const std::string& tip) {
    if (!tip.empty()) DebugTip(tip);
    if (ivCallback) ivCallback();
  };
  State& s = state();
  // A last show in the future was stamped on a clock since set back; left
  // alone, the cool-down would last until the clock caught up with it. It
  // runs from now instead.
  const engine::DateTime now = TimeUtil::Now();
  if (s.lastPlayIVTime > now) s.lastPlayIVTime = now;
  if (s.lastPlayRVTime > now) s.lastPlayRVTime = now;
  // Tracked ahead of the gates, so requests that are stopped are counted too.
  IAdTracker::Current().TrackIvRequest(placement);
  if (AdService::RvShowing) return stop({});
  // forA lifts only this edition gate; the others still apply.
  if (!PackSwitch::Instance().IsPackB() && !forA) return stop("a包隐藏插屏");
  if (TodaySpinTimes() <= kMinSpinsForIv) return stop("不够10次");
  if (TimeUtil::SecondsSince(s.lastPlayIVTime) <= kIvCooldownSeconds) return stop("插屏CD中");
  if (const auto sinceReward = TimeUtil::SecondsSince(s.lastPlayRVTime); sinceReward <= kRvCooldownSeconds)
    return stop(CompositeFormat::Format("视频刚看完{0}秒", {std::to_string(sinceReward)}));
  // The gate is off while the count is -1. With NoRvTimes 2, the first two opportunities after a
  // rewarded request see 0 and 1 and stop; the third sees 2 and passes. Only opportunities that
  // got past the earlier gates are counted, and a shown interstitial does not reset the count.
  if (s.mIVCount >= 0) {
    const int before = s.mIVCount++;
    if (before < NoRvTimes()) return stop("未达到计数");
  }
  AdService::Instance().ReportInterstitialTrigger(des);
  if (IsRealTestAD()) {
    DebugTip("播放插屏广告");
    Log::Info("TestIV" + des);
    s.lastPlayIVTime = TimeUtil::Now();
    if (ivCallback) ivCallback();
    return;
  }
  if (InterstitialReady()) {
    // The cool-down starts at closing, after the callback. The state is fetched again instead of
    // captured, because ResetForTests may have replaced it meanwhile.
    auto onClose = [ivCallback = std::move(ivCallback)] {
      if (ivCallback) ivCallback();
      state().lastPlayIVTime = TimeUtil::Now();
    };
    AdService::Instance().ShowInterstitial(std::move(onClose), placement);
    IAdTracker::Current().TrackAdResult(false, placement, true);
    return;
  }
  // With no interstitial loaded, only failCallback runs, not ivCallback, and the cool-down stamp
  // stays as it was.
  if (failCallback) failCallback();
  IAdTracker::Current().TrackAdResult(false, placement, false);
}

void AdPolicy::ShowBannerAd(const std::string& des) {
  if (IsRealTestAD()) {
    Log::Info("TestBanner" + des);
    return;
  }
  State& s = state();
  // The banner is created once per process; later calls only show it again.
  if (!s.BannerHasInit) {
    AdService::Instance().CreateBanner();
    s.BannerHasInit = true;
  }
  AdService::Instance().ShowBanner();
}

void AdPolicy::HideBannerAd() {
  if (!IsRealTestAD()) AdService::Instance().HideBanner();
}
