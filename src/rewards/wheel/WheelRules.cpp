/*
 * Turns table rows into the wheel's slots, picks the winner and decides how it is paid, without
 * touching the window. Each WheelSlotData points to a row of one of the two tables, and its
 * accessors hide which one. The draw and the check before it both go through PrizeRows, so they
 * judge the same types, weights and limits.
 */
#include "rewards/wheel/WheelRules.h"

#include <algorithm>

#include "core/Log.h"
#include "data/DrawRewardRecords.h"
#include "engine/random/Random.h"
#include "player/GameUtil.h"
#include "player/UIUtil.h"

// --- the slot's row -----------------------------------------------------------

namespace {

const std::vector<int>& NoBlackBox() {
  static const std::vector<int> none;
  return none;
}

const std::string& NoName() {
  static const std::string none;
  return none;
}

// Num, or a draw by balance tier when the table asks for one.
int SlotAmount(int num, const std::string& name) { return num < 0 ? GameUtil::RandomRewardNum(name) : num; }

bool Contains(const std::vector<int>& list, int value) { return std::ranges::find(list, value) != list.end(); }

}  // namespace

int WheelSlotData::Id() const { return Record ? Record->Id() : RecordB ? RecordB->Id() : 0; }

const std::string& WheelSlotData::Name() const {
  return Record ? Record->Name() : RecordB ? RecordB->Name() : NoName();
}

int WheelSlotData::Weight() const { return Record ? Record->Weight() : RecordB ? RecordB->Weight() : 0; }

int WheelSlotData::Limit() const { return Record ? Record->Limit() : RecordB ? RecordB->Limit() : 0; }

const std::vector<int>& WheelSlotData::BlackBox() const {
  return Record ? Record->BlackBox() : RecordB ? RecordB->BlackBox() : NoBlackBox();
}

RewardType WheelSlotData::Type() const { return UIUtil::ParseRewardType(Name()).value_or(RewardType::Empty); }

// --- filling --------------------------------------------------------------------

std::vector<WheelSlotData> WheelRules::FillSlots(const std::vector<const Wheel_Record*>& rows) {
  std::vector<WheelSlotData> slots;
  for (const Wheel_Record* row : rows) {
    // Rows beyond the eighth are ignored. One slot is added per row, so slot indexes follow row
    // order and match the window's items.
    if (static_cast<int>(slots.size()) == NEED_NUM) break;
    WheelSlotData slot;
    slot.Record = row;
    // The weight's position selects the rate: pick 1 takes RandomRate()[1]. The two columns
    // therefore need equal lengths, and a pick outside the rates leaves Rate at 0.
    const int pick = GameUtil::PickWeighted(row->RandomWeight());
    if (pick >= 0 && pick < static_cast<int>(row->RandomRate().size())) {
      slot.Rate = row->RandomRate()[pick];
    } else {
      // A rate below 1 lets the popup take the common list of the kind.
      Log::Warning("UI_Wheel: 第" + std::to_string(row->Id()) + "格的RandomRate与RandomWeight不匹配");
    }
    slot.Num = SlotAmount(row->Num(), row->Name());
    slots.push_back(slot);
  }
  return slots;
}

std::vector<WheelSlotData> WheelRules::FillSlots(const std::vector<const Wheel_B_Record*>& rows, int playWheelTimes,
                                                 engine::Random& random) {
  std::vector<WheelSlotData> slots;
  for (const Wheel_B_Record* row : rows) {
    if (static_cast<int>(slots.size()) == NEED_NUM) break;
    WheelSlotData slot;
    slot.RecordB = row;
    slot.Rate = row->Multi();
    // The count excludes the coming spin while the black box names spins from 1, so a count of 0
    // is matched against entry 1.
    const bool firstSpinCash = playWheelTimes == 0 && row->Name() == "Cash" && Contains(row->BlackBox(), 1);
    // Range leaves out its upper bound, hence the + 1 that lets 2600 come up.
    const int num = firstSpinCash ? random.Range(FIRST_CASH_MIN, FIRST_CASH_MAX + 1) : SlotAmount(row->Num(), row->Name());
    // Num already contains the multiplier, although Rate carries it as well: a first-spin draw of
    // 2300 with Multi 2 is stored as 4600.
    slot.Num = num * row->Multi();
    slots.push_back(slot);
  }
  return slots;
}

// --- the draw -----------------------------------------------------------------------

std::vector<PrizeRow> WheelRules::PrizeRows(const std::vector<WheelSlotData>& slots) {
  std::vector<PrizeRow> rows;
  rows.reserve(slots.size());
  for (const WheelSlotData& slot : slots) {
    const RewardType type = slot.Type();
    // A name that is no reward kind cannot be paid: it never wins.
    const int weight = type == RewardType::Empty ? 0 : slot.Weight();
    // Only the address of the black box is stored, so the list must outlive the PrizeRow. That is
    // why NoBlackBox returns a static list rather than a temporary.
    rows.push_back(PrizeRow{type, weight, slot.Limit(), &slot.BlackBox()});
  }
  return rows;
}

int WheelRules::Draw(const std::vector<WheelSlotData>& slots, int playWheelTimes, const PrizeDraw::Balance& balance,
                     engine::Random& random) {
  return PrizeDraw::Draw(PrizeRows(slots), playWheelTimes, balance, random);
}

bool WheelRules::CanSpin(const std::vector<WheelSlotData>& slots, const PrizeDraw::Balance& balance) {
  // Eligibility is judged by row and balance alone; the spin number plays no part in it.
  return std::ranges::any_of(PrizeRows(slots), [&balance](const PrizeRow& row) { return PrizeDraw::IsEligible(row, balance); });
}

// --- payment ----------------------------------------------------------------------

int WheelRules::JackpotIndex(RewardType type) {
  switch (type) {
    case RewardType::BigReward1:
      return 1;
    case RewardType::BigReward2:
      return 2;
    case RewardType::BigReward3:
      return 3;
    default:
      return 0;
  }
}

// Jackpots are tested first, so they go to the big-win window in both packs. In pack A cash always
// flies, while gold flies only when its row has at most one weight, meaning there is no multiplier
// to choose between. Everything else, including all other pack B prizes, takes the popup.
WheelRules::Payment WheelRules::PaymentOf(const WheelSlotData& slot, bool packB) {
  const RewardType type = slot.Type();
  if (JackpotIndex(type) > 0) return Payment::BigWin;
  if (!packB && slot.Record) {
    if (type == RewardType::Cash) return Payment::Flight;
    if (type == RewardType::Gold && slot.Record->RandomWeight().size() <= 1) return Payment::Flight;
  }
  return Payment::Popup;
}
