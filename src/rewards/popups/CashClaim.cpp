/*
 * Decides from the prize type, its source and the player's Amazon history whether a claim asks for
 * an ad and whether the multiplier group shows.
 */
#include "rewards/popups/CashClaim.h"

#include "player/GameData.h"

CashClaim CashClaim::For(RewardType type, RewardSource openBy, const GameData& data) {
  const bool hadAmazon = data.FirstGetAmazon || data.Amazon > 0;
  CashClaim claim;
  const bool freeSource = openBy == RewardSource::GiftBox || openBy == RewardSource::NewPlayerReward;
  claim.AdClaim = !freeSource && (type == RewardType::Cash || (type == RewardType::Amazon && hadAmazon));
  // The two flags can differ: with hadAmazon set, Amazon points from a GiftBox show the group
  // although their claim is free.
  claim.ShowMultiplierGroup = type == RewardType::Amazon ? hadAmazon : claim.AdClaim;
  return claim;
}
