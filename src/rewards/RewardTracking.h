#pragma once
// What the wheel and the nine chests report to analytics. The calls go to
// the event tracker (StatisticsManager), which also raises the player-record
// counters the events carry; a test may install a recorder instead.

#include <memory>

class IRewardTracker {
 public:
  virtual ~IRewardTracker() = default;
  virtual void TrackWheel() = 0;                       // `wheel`: the wheel opens
  virtual void TrackEnterNineBox() = 0;                // `enter_ninebox`
  virtual void TrackLeaveNineBox(int opened) = 0;      // `leave_ninebox`
  virtual void TrackNineBox() = 0;                     // `ninebox`: chests 1, 4 and 7 of a visit
  virtual void TrackTestNineBoxOpen(int opened) = 0;   // `test_ninebox_open`
  virtual void TrackTestNineBoxCanOpen(int next) = 0;  // `test_ninebox_canopen`
};

class RewardTracking {
 public:
  static IRewardTracker& Current();
  // Null puts the event tracker back.
  static void Install(std::unique_ptr<IRewardTracker> tracker);
};
