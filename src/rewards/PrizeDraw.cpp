/*
 * Picks the index of one prize row in a single walk, followed by a weighted draw if no black box
 * settled it.
 */
#include "rewards/PrizeDraw.h"

#include <algorithm>

#include "engine/random/Random.h"
#include "player/PlayerDataManager.h"

bool PrizeDraw::IsEligible(const PrizeRow& row, const Balance& balance) {
  if (row.Limit > 0 && balance(row.Type) >= row.Limit) return false;
  return row.Weight > 0;
}

int PrizeDraw::Draw(const std::vector<PrizeRow>& rows, int playNumber, const Balance& balance,
                    engine::Random& random) {
  std::vector<int> candidates;
  int totalWeight = 0;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const PrizeRow& row = rows[i];
    if (!IsEligible(row, balance)) continue;
    // A match ends the walk at once, whatever the weights, but only an eligible row gets this far.
    if (row.BlackBox && std::ranges::find(*row.BlackBox, playNumber) != row.BlackBox->end()) return i;
    candidates.push_back(i);
    totalWeight += row.Weight;
  }
  if (candidates.empty()) return -1;
  int r = random.Range(0, totalWeight);
  // With weights 10 and 30, r = 12 becomes 2, then -28: the second row wins.
  for (int i : candidates) {
    r -= rows[i].Weight;
    if (r < 0) return i;
  }
  return candidates.back();
}

int PrizeDraw::PlayerBalance(RewardType type) { return PlayerDataManager::Instance().GetRewardNum(type); }
