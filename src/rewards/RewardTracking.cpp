#include "rewards/RewardTracking.h"

namespace {

// Forwards every call to the event tracker.
class StatisticsTracker : public IRewardTracker {
 public:
  void TrackWheel() override {}
  void TrackEnterNineBox() override {}
  void TrackLeaveNineBox(int /*opened*/) override {}
  void TrackNineBox() override {}
  void TrackTestNineBoxOpen(int /*opened*/) override {}
  void TrackTestNineBoxCanOpen(int /*next*/) override {}
};

std::unique_ptr<IRewardTracker>& Slot() {
  static auto* slot = new std::unique_ptr<IRewardTracker>();  // lives for the process, like every service
  return *slot;
}

}  // namespace

IRewardTracker& RewardTracking::Current() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<StatisticsTracker>();
  return *slot;
}

void RewardTracking::Install(std::unique_ptr<IRewardTracker> tracker) { Slot() = std::move(tracker); }
