/*
 * Chooses the prize row for each chest and its amount. The constructor splits the permitted rows
 * into gold and others; Draw asks Schedule whether gold is forced, barred or left to chance, then
 * takes a row from those lists. The caller keeps the counts of opened chests and gold prizes, and
 * passes the drawn row to Amount.
 */
#include "rewards/ninebox/NineBoxPrizes.h"

#include <algorithm>

#include "data/DrawRewardRecords.h"
#include "engine/random/Random.h"
#include "player/GameUtil.h"
#include "player/UIUtil.h"

namespace {

constexpr const char* GOLD = "Gold";

// Unknown names become Empty, which the constructor drops.
RewardType TypeOf(const DrawBox_Record& row) {
  return UIUtil::ParseRewardType(row.Name()).value_or(RewardType::Empty);
}

}  // namespace

// Sorting first leaves both lists in Id order, so the back() fallbacks mean the highest Id. A null
// isShown lets every known type in.
NineBoxPrizes::NineBoxPrizes(std::vector<const DrawBox_Record*> rows, bool (*isShown)(RewardType)) {
  std::ranges::sort(rows, {}, &DrawBox_Record::Id);
  for (const DrawBox_Record* row : rows) {
    const RewardType type = TypeOf(*row);
    if (type == RewardType::Empty || (isShown && !isShown(type))) continue;
    mRows.push_back(row);
    (row->Name() == GOLD ? mGold : mOthers).push_back(row);
  }
}

NineBoxPrizes::Kind NineBoxPrizes::Schedule(int opened, int gold) {
  // Chests 1-3 hold two gold prizes, chests 4-6 one more; after that, chance.
  if (opened >= 6) return Kind::WithGold;
  // Gold is forced once the prizes still owed equal the chests left in the group. With one chest
  // opened and no gold, two are owed and two are left, so it is forced; with one gold already, one
  // is owed for two chests and chance decides.
  const int left = opened < 3 ? 3 - opened : 6 - opened;
  const int goal = opened < 3 ? 2 : 3;
  if (gold == goal) return Kind::WithoutGold;
  if (goal - gold < left) return Kind::WithGold;
  return Kind::ForcedGold;
}

const DrawBox_Record* NineBoxPrizes::Draw(int opened, int gold, int lifetimeChest, const PrizeDraw::Balance& balance,
                                          engine::Random& random) const {
  switch (Schedule(opened, gold)) {
    case Kind::ForcedGold:
      if (const DrawBox_Record* row = ForcedGold(balance)) return row;
      return RandomDraw(true, lifetimeChest, balance, random);  // no gold row in this pack
    case Kind::WithoutGold:
      return RandomDraw(false, lifetimeChest, balance, random);
    case Kind::WithGold:
      break;
  }
  return RandomDraw(true, lifetimeChest, balance, random);
}

const DrawBox_Record* NineBoxPrizes::RandomDraw(bool withGold, int lifetimeChest, const PrizeDraw::Balance& balance,
                                                engine::Random& random) const {
  // Built in the same order as rows, so the index drawn from one is valid in the other.
  std::vector<const DrawBox_Record*> order;
  if (withGold) order = mGold;
  order.insert(order.end(), mOthers.begin(), mOthers.end());
  std::vector<PrizeRow> rows;
  rows.reserve(order.size());
  for (const DrawBox_Record* row : order) rows.push_back(PrizeRow{TypeOf(*row), row->Weight(), row->Limit(), &row->BlackBox()});
  const int index = PrizeDraw::Draw(rows, lifetimeChest, balance, random);
  if (index >= 0) return order[index];
  // When nothing can be drawn, the last non-gold row is preferred to gold. The result is null if
  // no permitted row exists, so callers must check.
  if (!mOthers.empty()) return mOthers.back();
  return withGold && !mGold.empty() ? mGold.back() : nullptr;
}

// A limit of 0 or less means none. With a balance of 600, a row limited to 500 is passed over; if
// all are, the last one is used anyway.
const DrawBox_Record* NineBoxPrizes::ForcedGold(const PrizeDraw::Balance& balance) const {
  for (const DrawBox_Record* row : mGold)
    if (row->Limit() <= 0 || row->Limit() > balance(RewardType::Gold)) return row;
  return mGold.empty() ? nullptr : mGold.back();
}

int NineBoxPrizes::Amount(const DrawBox_Record& row, int lifetimeChest, engine::Random& random) {
  // The + 1 makes FIRST_CASH_MAX itself possible, as Range leaves out its upper end.
  if (lifetimeChest == 1 && row.Name() == "Cash") return random.Range(FIRST_CASH_MIN, FIRST_CASH_MAX + 1);
  // A negative Num asks for a random amount by name; zero is returned as it is.
  return row.Num() < 0 ? GameUtil::RandomRewardNum(row.Name()) : row.Num();
}
