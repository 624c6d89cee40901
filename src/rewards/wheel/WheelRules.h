#pragma once
// The bonus wheel's rules, apart from its window: filling the eight slots
// for an opening (both editions), the draw of the winning slot, the angle
// that brings it under the pointer and the way its prize is paid.

#include <vector>

#include "rewards/PrizeDraw.h"
#include "rewards/wheel/WheelSlotData.h"

namespace engine {
class Random;
}

class WheelRules {
 public:
  static constexpr int NEED_NUM = 8;
  // The first-spin cash of pack B: 2 200 to 2 600, both included.
  static constexpr int FIRST_CASH_MIN = 2200;
  static constexpr int FIRST_CASH_MAX = 2600;

  enum class Payment {
    BigWin,  // a jackpot: announced by the big-win window
    Flight,  // straight to the balance from the slot's icon
    Popup,   // through the prize's reward popup
  };

  // Pack A: the multiplier drawn from RandomRate by RandomWeight; the amount
  // Num, or a RandomRewardNum draw when Num is negative.
  static std::vector<WheelSlotData> FillSlots(const std::vector<const Wheel_Record*>& rows);
  // Pack B: the multiplier Multi; the amount (Num, a draw when negative, or
  // the first-spin cash for a "Cash" row whose black box names the first
  // spin while the player has never spun) times Multi.
  static std::vector<WheelSlotData> FillSlots(const std::vector<const Wheel_B_Record*>& rows, int playWheelTimes,
                                              engine::Random& random);

  // The slot that wins spin number `playWheelTimes` (already counted), or
  // -1 when no slot may win.
  static int Draw(const std::vector<WheelSlotData>& slots, int playWheelTimes, const PrizeDraw::Balance& balance,
                  engine::Random& random);

  // Whether some slot may win a spin at all (the draw would have a result).
  static bool CanSpin(const std::vector<WheelSlotData>& slots, const PrizeDraw::Balance& balance);

  // The face's angle that points the slot with this Id up.
  static float FaceAngle(int id) { return (id - 1) * 360.f / NEED_NUM; }
  // The angle slot i (0-based) sits at on the face, with `count` slots.
  static float SlotAngle(int index, int count) { return count > 0 ? -(360.f / count) * index : 0.f; }

  static Payment PaymentOf(const WheelSlotData& slot, bool packB);
  // 1, 2 or 3 for the three jackpots; 0 for any other kind.
  static int JackpotIndex(RewardType type);

 private:
  // The slots as the shared prize draw reads them.
  static std::vector<PrizeRow> PrizeRows(const std::vector<WheelSlotData>& slots);
};
