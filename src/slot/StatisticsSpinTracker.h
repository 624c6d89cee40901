#pragma once
// The spin reports of the slot machine, sent by the event tracker
// (StatisticsManager): every machine reports through it unless a tracker of
// its own was set.

#include "slot/ISpinTracker.h"

class StatisticsSpinTracker final : public ISpinTracker {
 public:
  static StatisticsSpinTracker& Shared();

  // The tracker reads the lifetime spin number from the player record itself.
  void TrackEverySpin(int totalSpinTimes) override;
  void TrackStageEnd() override;
};
