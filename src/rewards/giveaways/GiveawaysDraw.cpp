/*
 * Works out a lottery round as plain data. Table rows become slots with an amount, a weight and a
 * winnable flag; a weighted draw picks the slot to stop on, and that index is turned into a timed
 * list of moves for the caller to play. Nothing is kept between calls: the player's holdings come
 * in through two callbacks, and indices refer to the order DrawSlots returned.
 */
#include "rewards/giveaways/GiveawaysDraw.h"

#include <algorithm>

#include "data/DrawRewardRecords.h"
#include "engine/random/Random.h"
#include "player/GameUtil.h"

GiveawaysSlotData GiveawaysDraw::MakeSlot(const Giveaways_Record& row, const Player& player) {
  GiveawaysSlotData slot;
  slot.RewardType = ParseEnum<::RewardType>(row.Name()).value_or(::RewardType::Empty);
  const bool firstGot = player.firstGot && player.firstGot(slot.RewardType);
  // With a first amount of 30 and a usual one of 5, the slot offers 30 until firstGot reports
  // true, then 5.
  slot.RewardNum = !firstGot && row.FirstRewardNum() > 0 ? row.FirstRewardNum() : row.Num();
  const int balance = player.balance ? player.balance(slot.RewardType) : 0;
  // A limit below 1 means no limit. With a limit of 100, a balance of 99 still qualifies and 100
  // does not; that slot is still shown, but PickTarget passes over it.
  slot.CanGet = row.Limit() < 1 || balance < row.Limit();
  slot.Weight = row.Weight();
  return slot;
}

std::vector<GiveawaysSlotData> GiveawaysDraw::DrawSlots(const std::vector<const Giveaways_Record*>& rows,
                                                        const Player& player) {
  std::vector<GiveawaysSlotData> slots;
  std::vector<const Giveaways_Record*> others;
  for (const Giveaways_Record* row : rows) {
    if (!row) continue;
    if (row->Lock() && static_cast<int>(slots.size()) < SLOT_COUNT)
      slots.push_back(MakeSlot(*row, player));
    else
      others.push_back(row);
  }
  engine::Random& random = GameUtil::Random();
  while (static_cast<int>(slots.size()) < SLOT_COUNT && !others.empty()) {
    const int pick = random.Range(0, static_cast<int>(others.size()));
    slots.push_back(MakeSlot(*others[pick], player));
    // Erasing the picked row keeps it from filling a second slot. When the table has fewer than
    // eight rows, fewer slots come back.
    others.erase(others.begin() + pick);
  }
  // Fisher-Yates: every order equally likely.
  for (int i = static_cast<int>(slots.size()) - 1; i > 0; --i) std::swap(slots[i], slots[random.Range(0, i + 1)]);
  for (GiveawaysSlotData& slot : slots)
    if (slot.RewardNum <= 0) slot.RewardNum = GameUtil::RandomRewardNum(EnumName(slot.RewardType));
  return slots;
}

int GiveawaysDraw::PickTarget(const std::vector<GiveawaysSlotData>& slots) {
  std::vector<int> candidates;
  std::vector<int> weights;
  for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
    if (!slots[i].CanGet) continue;
    candidates.push_back(i);
    weights.push_back(slots[i].Weight);
  }
  if (candidates.empty()) return -1;
  // The weighted pick indexes the candidates, not the slots. If slots 2 and 5 hold the same kind
  // and 5 is drawn, 2 is returned and its amount is the one that counts.
  const ::RewardType chosen = slots[candidates[GameUtil::PickWeighted(weights)]].RewardType;
  for (int i = 0; i < static_cast<int>(slots.size()); ++i)
    if (slots[i].RewardType == chosen) return i;
  return -1;
}

int GiveawaysDraw::NextOnRing(int slot) {
  if (slot == ROW - 1) return SLOT_COUNT - 1;  // the top row's end goes down to the bottom row's end
  if (slot == ROW) return 0;                   // the bottom row's start goes up to the top row's start
  return slot < ROW ? slot + 1 : slot - 1;
}

std::vector<GiveawaysDraw::Step> GiveawaysDraw::HighlightPath(int target) {
  std::vector<Step> path;
  if (target < 0 || target >= SLOT_COUNT) return path;
  int turns = 3;
  int slowSteps = 4;
  float interval = 0.05f;
  // This slot lies opposite the target, four moves away on the ring. For target 3 the third pass
  // is move 19; slot 4 follows at move 23, still after 0.05 s, and the next four moves wait 0.15,
  // 0.25, 0.35 and 0.45 s, ending on slot 3 at move 27.
  const int slowStart = SLOT_COUNT - 1 - target;
  bool slowing = false;
  int current = 0;
  while (slowSteps >= 0) {
    const float wait = interval;
    current = NextOnRing(current);
    if (current == target) --turns;
    if (turns <= 0) {
      if (current == slowStart) {
        slowing = true;
        --slowSteps;
        interval += 0.1f;
      } else if (slowing) {
        --slowSteps;
        interval += 0.1f;
      }
    }
    path.push_back({wait, current});
  }
  return path;
}
