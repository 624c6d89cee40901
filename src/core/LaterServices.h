#pragma once
// The slots through which the start sequence, the main loop and the windows
// reach services that rooms built later provide (configuration check,
// attribution, analytics, ad manager, cash-out tasks, social login, push,
// review, gift balloon, test panel). Each slot is filled by its
// owner at start; an empty slot does nothing and a query answers "no".
// It lives on the ground floor so that every room can call a slot without
// knowing who fills it.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/RewardType.h"
#include "core/Singleton.h"

// The slots of the services other rooms add; each is filled by its owner at
// start. Empty: the step does nothing (and a query answers "no").
struct LaterServices : Singleton<LaterServices> {
  // --- start sequence ---
  // Configuration (encrypted config read, server check sent); calls its
  // argument when the check completes (web views and H5 ads start then).
  std::function<void(std::function<void()> onChecked)> startConfigCheck;
  std::function<void()> startWebViews;       // web pages and H5 ads, after the configuration check
  std::function<void()> startAttribution;    // attribution SDK now or after 60 s
  std::function<void()> initStatistics;      // analytics tracker (reads the user group)
  std::function<void()> createAdManager;     // ad mediation
  std::function<void()> initCashOutTasks;    // cash-out task manager
  std::function<void()> initSocialLogin;     // social login SDK
  std::function<void()> initPush;            // push service (pack B only)
  std::function<void()> reportStart;         // attribution start, `open`, proxy report
  // --- every frame / analytics ---
  std::function<void()> reportTouch;         // a tap: RealPlayGame and the idle-touch count
  std::function<void()> resetIdleTouch;      // the idle-touch counter back to 0
  std::function<void(const std::string& showPage)> showPage;
  std::function<void(const std::string& closePage)> closePage;
  std::function<void()> markProgress;        // the interface responds
  std::function<void(const std::string& event, const std::string& detail)> trackEvent;
  // --- saving ---
  std::function<void()> saveCashOutTasks;
  // The furthest cash-out item reached (CashOutTaskManager.CashMaxIndex);
  // every analytics event carries it as "cash_progress". Empty: 0.
  std::function<int()> cashMaxIndex;
  std::function<void()> statisticsLeave;     // attribution state written, preferences flushed
  // --- ads ---
  std::function<bool()> isRvBack;            // the return from background follows a rewarded ad
  std::function<void()> clearRvBack;
  // --- shortcuts ---
  std::function<void()> showGiftBalloon;
  std::function<std::optional<bool>()> hasReviewed;  // empty: the review service cannot tell
  std::function<void(std::function<void()> onSuccess)> socialLogin;
  // The social-login reward popup (UI_AutoGet with its amount and kind); it credits the reward.
  std::function<void(int num, RewardType type)> showFbReward;
  // --- the move to pack B ---
  std::function<void()> reportPackB;             // event `packb` and its attribution event
  std::function<void()> reportPackC;             // event `packc`; marks the player as a cash user
  std::function<void(const std::string& appId)> startPushService;  // checks the edition itself
  std::function<void()> enableCustomAdAdapters;  // the two custom ad networks; check the edition themselves
  // --- the test panel ---
  std::function<bool()> isShowGameSet;
  std::function<void(bool inGame)> openGameSet;
  // The test panel's shortcuts into later rooms: every Amazon, cash and gold
  // cash-out task ends `hours` earlier; the last attribution status text.
  std::function<void(int hours)> advanceCashOutTasks;
  std::function<std::string()> attributionStatus;

 private:
  friend class Singleton<LaterServices>;
  LaterServices() = default;
};

// Runs a later room's step when its owner has filled the slot.
template <class F, class... Args>
void CallLater(const F& slot, Args&&... args) {
  if (slot) slot(std::forward<Args>(args)...);
}
