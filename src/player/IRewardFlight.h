#pragma once
// The flight of reward icons from a point on the screen into the balance
// display of the reward. FlyIconManager implements it; the application
// controller hands it to PlayerDataManager::SetRewardFlight.
//
// FlyReward is called before the amount is credited: it reads the balance
// before the credit as the count-up's start, and publishes the balance's
// change event when the first icon lands.

#include "core/RewardType.h"
#include "engine/core/Math.h"

class IRewardFlight {
 public:
  virtual ~IRewardFlight() = default;

  virtual void FlyReward(RewardType reward, int count, engine::Vec3 start) = 0;
};
