/*
 * Maps the pointer's angle to a multiplier index and moves it tick by tick.
 */
#include "rewards/wheel/CashWheelPointer.h"

#include <algorithm>

int CashWheelPointer::IndexAt(float angle, int count) {
  if (count <= 0) return -1;
  // With six multipliers, angle 0 gives sector 3, index 2.
  const int sector = static_cast<int>(Signed(angle) + LIMIT) / SECTOR;
  return count - 1 - std::clamp(sector, 0, count - 1);
}

float CashWheelPointer::Tick(float angle, float& speed) {
  const float a = Signed(angle);
  if (a <= -LIMIT || a >= LIMIT) speed = -speed;
  return std::clamp(a + speed, -LIMIT, LIMIT);
}
