/*
 * Walks the rested grid once and pays each tile by its reward type, collecting the cash value,
 * cash tile count and Amazon total in a SpinCredit for the caller. Two payments wait until after
 * the walk because they depend on totals: early gems need the number of gem tiles, and cash is
 * paid here only for a single cash tile.
 */
#include "slot/DecorationCredit.h"

#include <algorithm>

#include "core/EnumNames.h"
#include "engine/app/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/random/Random.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/PlayerDataManager.h"
#include "slot/SlotSymbol.h"
#include "slot/SpinOutcome.h"

namespace {

void AddFromTile(RewardType type, int amount, const SlotSymbol& tile) {
  PlayerDataManager::Instance().AddRewardWithFlight(type, amount, tile.transform().position());
}

bool IsFiveCashScriptSpin(int t) { return t == 3 || t == 6 || t == 8; }

}  // namespace

int DecorationCredit::FiveCashAmount() {
  return FIVE_CASH_BASE + SpinRandom().Range(-FIVE_CASH_SPREAD, FIVE_CASH_SPREAD + 1);
}

int DecorationCredit::EarlyGems(int totalSpinTimes, int giftBoxGem, int tiles) {
  if (tiles <= 0) return 0;
  // At spin 4 with 25 gems collected and 3 tiles, 15 are missing and each tile gets 5. At spin 10
  // with 85 collected, the same 15 are doubled and each gets 10. A gauge already ahead makes this
  // negative, and the minimums below still pay something.
  const int missing = 10 * totalSpinTimes - giftBoxGem;
  // Spin 10 doubles its share: the gauge is about to fill for the first gift box.
  if (totalSpinTimes == EARLY_GEM_SPINS) return std::max(missing * 2 / tiles, 2);
  return std::max(missing / tiles, 1);
}

SpinCredit DecorationCredit::Credit(int totalSpinTimes, GameData& data, const CellGrid& grid) {
  const int t = totalSpinTimes;
  const bool scripted = SpinOutcome::IsScriptedSpin(t);
  SpinCredit credit;
  if (t == 1) credit.cash = FIRST_SPIN_CASH + SpinRandom().Range(-SCRIPTED_CASH_SPREAD, SCRIPTED_CASH_SPREAD + 1);
  if (t == 5 || t == 10)
    credit.cash = SHORT_RUN_CASH + SpinRandom().Range(-SCRIPTED_CASH_SPREAD, SCRIPTED_CASH_SPREAD + 1);

  const SlotSymbol* cashTile = nullptr;
  std::vector<const SlotSymbol*> earlyGemTiles;
  for (const auto& reel : grid) {
    for (const SlotSymbol* tile : reel) {
      if (!tile) continue;
      if (tile->RewardType == RewardType::Empty) {
        if (tile->RewardGem <= 0) continue;
        if (t > EARLY_GEM_SPINS)
          AddFromTile(RewardType::GiftBoxGem, tile->RewardGem, *tile);
        else
          earlyGemTiles.push_back(tile);
        continue;
      }
      if (tile->RewardType == RewardType::Diamond) {
        AddFromTile(RewardType::Diamond, 1, *tile);
        continue;
      }
      const int n = GameUtil::RandomRewardNum(EnumName(tile->RewardType));
      switch (tile->RewardType) {
        case RewardType::Cash:
          // A nonzero amount means a scripted sum or an earlier cash tile has already set the
          // value, so further cash tiles only add to the count.
          if (credit.cash == 0) credit.cash = IsFiveCashScriptSpin(t) ? FiveCashAmount() : n;
          cashTile = tile;
          if (!scripted) ++credit.cashTiles;
          break;
        case RewardType::Amazon:
          credit.amazon += n;
          AddFromTile(RewardType::Amazon, n, *tile);
          break;
        default:
          AddFromTile(tile->RewardType, n, *tile);
          break;
      }
    }
  }

  const int k = static_cast<int>(earlyGemTiles.size());
  for (const SlotSymbol* tile : earlyGemTiles)
    AddFromTile(RewardType::GiftBoxGem, EarlyGems(t, data.GiftBoxGem, k), *tile);

  // Scripted spins leave cashTiles at 0, so their cash is never paid here as well as by the
  // big-win window.
  if (credit.cashTiles == 1 && cashTile) AddFromTile(RewardType::Cash, credit.cash, *cashTile);
  return credit;
}
