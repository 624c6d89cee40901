#include "engine/time/Clock.h"

#include <cmath>
#include <cstdio>

#include "engine/log/PlatformLog.h"

namespace engine {
namespace {

// The whole ticks of a span given in seconds, or nothing when the span leaves
// every date's range (or is not a number).
bool WholeTicks(double seconds, double& ticks) {
  ticks = seconds * static_cast<double>(DateTime::kTicksPerSecond);
  const double range = static_cast<double>(DateTime::MaxValue().Ticks() - DateTime::MinValue().Ticks());
  return std::isfinite(ticks) && std::fabs(ticks) <= range;
}

}  // namespace

void VirtualClock::Advance(double seconds) {
  double ticks = 0;
  if (!WholeTicks(seconds, ticks)) return;
  carryTicks_ += ticks;
  const auto whole = static_cast<std::int64_t>(carryTicks_ + (carryTicks_ >= 0 ? 1e-3 : -1e-3));
  carryTicks_ -= static_cast<double>(whole);
  now_ = now_.AddTicks(whole);
  if (now_ == DateTime::MaxValue() && !reportedEnd_) {
    reportedEnd_ = true;
    PlatformLog::Write(LogSeverity::Error, "clock: the wall clock has reached " + now_.ToSaveText() +
                                               ", the last moment a save can hold; it stays there");
  }
}

bool VirtualClock::MoveBy(double seconds, std::string& why) {
  double ticks = 0;
  // Both within the span of every date, so the sum cannot overflow.
  const std::int64_t after = WholeTicks(seconds, ticks) ? now_.Ticks() + std::llround(ticks) : -1;
  if (after < 0 || after > DateTime::MaxValue().Ticks()) {
    char amount[32];
    std::snprintf(amount, sizeof amount, "%g", seconds);
    why = "moving the clock from " + now_.ToSaveText() + " by " + amount +
          " s leaves the dates a save can hold (01/01/0001 00:00:00 to 12/31/9999 23:59:59)";
    return false;
  }
  now_ = DateTime::FromTicks(after);
  return true;
}

}  // namespace engine
