/*
 * Keeps the one tracker that reward code reports to in a process-wide slot. Current fills an empty
 * slot with a forwarder to StatisticsManager, and Install replaces what the slot holds.
 */
#include "rewards/RewardTracking.h"

#include "analytics/StatisticsManager.h"

namespace {

// Forwards every call to the event tracker.
class StatisticsTracker : public IRewardTracker {
 public:
  void TrackWheel() override { Statistics().TrackWheel(); }
  void TrackEnterNineBox() override { Statistics().TrackEnterNineBox(); }
  void TrackLeaveNineBox(int opened) override { Statistics().TrackLeaveNineBox(opened); }
  void TrackNineBox() override { Statistics().TrackNineBox(); }
  void TrackTestNineBoxOpen(int opened) override { Statistics().TrackTestNineBoxOpen(opened); }
  void TrackTestNineBoxCanOpen(int next) override { Statistics().TrackTestNineBoxCanOpen(next); }

 private:
  static StatisticsManager& Statistics() { return StatisticsManager::Instance(); }
};

std::unique_ptr<IRewardTracker>& Slot() {
  static auto* slot = new std::unique_ptr<IRewardTracker>();  // lives for the process, like every service
  return *slot;
}

}  // namespace

// The reference is good only until the next Install, which destroys the tracker it points to.
IRewardTracker& RewardTracking::Current() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<StatisticsTracker>();
  return *slot;
}

// A null tracker just empties the slot; the next Current call builds the forwarder again.
void RewardTracking::Install(std::unique_ptr<IRewardTracker> tracker) { Slot() = std::move(tracker); }
