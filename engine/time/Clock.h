#pragma once
// The wall clock the game reads "now" from. The desktop uses the system
// clock; tests and headless runs use a virtual clock that the engine moves
// with the frames and that a script can move by hand.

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
  void Advance(double seconds) override { now_ = now_.AddMilliseconds(ToMs(seconds)); }
  void Set(DateTime now) { now_ = now; }

 private:
  // Frames advance by fractions of a millisecond; keep the remainder so
  // 60 frames of 1/60 s move the clock by exactly one second.
  std::int64_t ToMs(double seconds) {
    carry_ += seconds * 1000.0;
    const auto whole = static_cast<std::int64_t>(carry_ + (carry_ >= 0 ? 1e-6 : -1e-6));
    carry_ -= static_cast<double>(whole);
    return whole;
  }
  DateTime now_;
  double carry_ = 0;
};

}  // namespace engine
