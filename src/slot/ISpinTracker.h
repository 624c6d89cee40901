#pragma once
// What the slot machine reports to analytics after every spin. The event
// tracker's StatisticsSpinTracker is the machine's own; a test hands the
// machine another (SlotController::SetSpinTracker).

class ISpinTracker {
 public:
  virtual ~ISpinTracker() = default;

  // `every_spin` with "id" = the lifetime spin number (sent for the first 20 spins).
  virtual void TrackEverySpin(int totalSpinTimes) = 0;
  // `stage_end` (every third spin); the tracker fills in its own play counter.
  virtual void TrackStageEnd() = 0;
};
