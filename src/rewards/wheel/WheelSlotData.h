#pragma once
// What one slot of the bonus wheel holds for one opening: its row (of the
// pack-A or the pack-B table), the multiplier handed to the reward popup and
// the amount shown and paid.

#include <string>
#include <vector>

#include "core/RewardType.h"

class Wheel_Record;
class Wheel_B_Record;

struct WheelSlotData {
  const Wheel_Record* Record = nullptr;     // pack A
  const Wheel_B_Record* RecordB = nullptr;  // pack B
  int Rate = 0;
  int Num = 0;

  // The row's columns, from whichever table the slot was filled from.
  int Id() const;
  const std::string& Name() const;
  int Weight() const;
  int Limit() const;
  const std::vector<int>& BlackBox() const;
  // RewardType(Name); Empty when the name is no reward kind.
  RewardType Type() const;
};
