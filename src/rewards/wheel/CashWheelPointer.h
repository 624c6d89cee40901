#pragma once
// The cash wheel's swinging pointer: it sweeps between -90 and +90 degrees,
// 3 degrees a tick, and the multiplier under it is read from sectors of 30
// degrees, shown left (+90) to right (-90).

class CashWheelPointer {
 public:
  static constexpr float SPEED = 3.f;
  static constexpr float LIMIT = 90.f;
  static constexpr int SECTOR = 30;

  // An angle as turned (0 .. 360) read as -180 .. 180 around the top.
  static float Signed(float angle) { return angle > LIMIT ? angle - 360.f : angle; }
  // The index into `count` multipliers (left to right) under the pointer.
  static int IndexAt(float angle, int count);
  // One tick: turns back at either end, then moves by the speed, within the ends.
  static float Tick(float angle, float& speed);
};
