#pragma once
// How a cash or Amazon-points prize of UI_GetCash is claimed: five times the
// amount for a rewarded ad (giving up pays nothing), or the plain amount
// free. The four-box bonus, the new-player reward and the player's very
// first Amazon points are free.

#include "core/RewardType.h"
#include "player/RewardSource.h"

struct GameData;

struct CashClaim {
  static constexpr int AD_RATE = 5;

  bool AdClaim = false;              // the ad icon shows; the claim asks for an ad
  bool ShowMultiplierGroup = false;  // the "x5" group shows

  static CashClaim For(RewardType type, RewardSource openBy, const GameData& data);
};
