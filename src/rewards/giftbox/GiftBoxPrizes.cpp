/*
 * Draws a chest's prizes position by position from the table rows: filter the rows, pick one by
 * weight, then fix its amount. Headline later picks from that list the prize to show on the chest.
 */
#include "rewards/giftbox/GiftBoxPrizes.h"

#include <algorithm>
#include <cmath>

#include "data/DrawRewardRecords.h"
#include "engine/random/Random.h"
#include "player/GameUtil.h"

RewardType GiftBoxRewardData::Type() const {
  // A prize without a record and a name that is no reward kind both come out as Empty.
  if (!Record) return RewardType::Empty;
  return ParseEnum<RewardType>(Record->Name()).value_or(RewardType::Empty);
}

namespace {

bool IsGiftBoxCandidate(const GiftBox_Record& row, int position, const GiftBoxPrizes::Player& player) {
  if (row.Index() != position) return false;
  const std::optional<RewardType> type = ParseEnum<RewardType>(row.Name());
  if (!type || !GameUtil::IsRewardShown(*type)) return false;
  // A limit below 1 means no limit; without a balance function the balance counts as 0.
  return row.Limit() < 1 || (player.balance ? player.balance(*type) : 0) < row.Limit();
}

int DrawGiftBoxAmount(const GiftBox_Record& row) {
  const int amount = row.Num() < 1 ? GameUtil::RandomRewardNum(row.Name()) : row.Num();
  return GiftBoxPrizes::ScaledAmount(amount, row.Rate());
}

}  // namespace

// Rounds up: 1.25 × 10 = 12.5 is half away from any whole number, so it becomes 13.
int GiftBoxPrizes::ScaledAmount(int amount, float rate) {
  const double product = static_cast<double>(rate) * amount;
  const double nearest = std::round(product);
  // A float rate such as 1.1 is stored a hair above its value; a product
  // within a millionth of a whole number is that number.
  if (std::abs(product - nearest) < 1e-6 * std::max(1.0, std::abs(product))) return static_cast<int>(nearest);
  return static_cast<int>(std::ceil(product));
}

std::vector<GiftBoxRewardData> GiftBoxPrizes::FillChest(int k, const std::vector<const GiftBox_Record*>& rows,
                                                        const Player& player) {
  std::vector<GiftBoxRewardData> prizes;
  if (rows.empty() || !rows.back()) return prizes;
  // The last row's index serves as the number of positions, so the rows must end with the highest
  // one.
  const int positions = rows.back()->Index();
  const bool firstVisitCash = player.packB && player.giftTimes == 1 && k == 0 && rows.size() >= 2;
  for (int p = 1; p <= positions; ++p) {
    // This prize takes the second row directly, without the candidate test, the weights or the
    // rate.
    if (firstVisitCash && p == 2) {
      const int amount = GameUtil::Random().Range(FIRST_VISIT_CASH_MIN, FIRST_VISIT_CASH_MAX + 1);
      prizes.push_back({rows[1], amount});
      continue;
    }
    std::vector<const GiftBox_Record*> candidates;
    // Runs parallel to candidates, so the picked index fits both.
    std::vector<int> weights;
    for (const GiftBox_Record* row : rows) {
      if (!row || !IsGiftBoxCandidate(*row, p, player)) continue;
      candidates.push_back(row);
      weights.push_back(row->Weight());
    }
    if (candidates.empty()) continue;
    const GiftBox_Record* chosen = candidates[GameUtil::PickWeighted(weights)];
    prizes.push_back({chosen, DrawGiftBoxAmount(*chosen)});
  }
  return prizes;
}

// The pointer leads into the given vector and is good only while that vector stays unchanged.
const GiftBoxRewardData* GiftBoxPrizes::Headline(const std::vector<GiftBoxRewardData>& prizes) {
  for (const GiftBoxRewardData& prize : prizes) {
    const RewardType type = prize.Type();
    if (type == RewardType::Cash || type == RewardType::Amazon) return &prize;
  }
  return prizes.empty() ? nullptr : &prizes.front();
}
