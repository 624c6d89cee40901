#pragma once
// What the player record tells the cash-out task manager: every change of
// gold, cash or Amazon points may make a cash-out item affordable (or no
// longer affordable), and every counted rewarded ad advances the timed
// tasks. The cash-out task manager implements it and hands itself to
// PlayerDataManager::SetCashOutHooks as the cash-out services install.

class ICashOutTaskHooks {
 public:
  virtual ~ICashOutTaskHooks() = default;

  virtual void CheckGoldTasks() = 0;
  virtual void CheckCashTasks() = 0;
  virtual void CheckAmazonTasks() = 0;
  // One more rewarded ad was watched (after GameData.WatchAdTimes went up).
  virtual void OnAdWatched() = 0;
};
