#pragma once
// The wall clock the game reads "now" from. The desktop uses the system
// clock; tests and headless runs use a virtual clock that the engine moves
// with the frames and that a script can move by hand.
//
// The virtual clock never leaves the dates the save can hold (years 1 to
// 9999, see DateTime): a move beyond them is refused, and frames that reach
// the last such moment leave the clock there, reported once.

#include <string>

#include "engine/time/DateTime.h"

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
  // Called by the engine once per frame with the frame's real duration.
  virtual void Advance(double /*seconds*/) {}
};

class SystemClock final : public Clock {
 public:
  DateTime Now() const override { return DateTime::SystemNow(); }
};

class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(DateTime start) : now_(start) {}
  DateTime Now() const override { return now_; }
  // Frames move the clock to the 100 ns, keeping the remainder, so 60
  // frames of 1/60 s move it by exactly one second.
  void Advance(double seconds) override;
  void Set(DateTime now) { now_ = now; }
  // Moves the clock by `seconds` (either way). A move that would leave the
  // dates the save can hold (or is not a number) is refused: the clock stays
  // and `why` says so.
  bool MoveBy(double seconds, std::string& why);

 private:
  DateTime now_;
  double carryTicks_ = 0;
  bool reportedEnd_ = false;
};

}  // namespace engine
