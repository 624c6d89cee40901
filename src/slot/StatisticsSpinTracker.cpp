/*
 * Passes the slot machine's spin and stage-end reports on to StatisticsManager, through one shared
 * instance built on first use.
 */
#include "slot/StatisticsSpinTracker.h"

#include "analytics/StatisticsManager.h"

StatisticsSpinTracker& StatisticsSpinTracker::Shared() {
  static StatisticsSpinTracker tracker;
  return tracker;
}

void StatisticsSpinTracker::TrackEverySpin(int) { StatisticsManager::Instance().TrackEverySpin(); }

void StatisticsSpinTracker::TrackStageEnd() { StatisticsManager::Instance().TrackStageEnd(); }
