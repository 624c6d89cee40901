#include "player/TimeUtil.h"

#include <cmath>
#include <cstdio>

#include "engine/app/Engine.h"
#include "player/GameData.h"
#include "player/PlayerDataManager.h"

namespace {

constexpr float kTimeTolerance = 0.0001f;

// ceil(ms / 1000) for a span of ms >= 0; 0 for a negative span.
std::int64_t WholeSecondsUp(std::int64_t ms) { return ms <= 0 ? 0 : (ms + 999) / 1000; }

// At least two digits with a leading zero, as "{0:00}" writes.
std::string TwoDigits(std::int64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
  return text;
}

}  // namespace

engine::DateTime TimeUtil::Now() {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().clock().Now() : engine::DateTime::SystemNow();
}

bool TimeUtil::IsPast(const engine::DateTime& t) { return t < Now(); }

std::int64_t TimeUtil::SecondsSince(const engine::DateTime& t) {
  return WholeSecondsUp((Now() - t).TotalMilliseconds());
}

std::int64_t TimeUtil::SecondsUntil(const engine::DateTime& t) {
  return WholeSecondsUp((t - Now()).TotalMilliseconds());
}

std::int64_t TimeUtil::MillisecondsUntil(const engine::DateTime& t) {
  const std::int64_t ms = (t - Now()).TotalMilliseconds();
  return ms < 0 ? 0 : ms;
}

int TimeUtil::DaysSinceRegister() {
  const GameData* data = PlayerDataManager::Instance().Data();
  if (!data) return 0;
  // Integer division truncates toward zero: the fraction of a day is cut off.
  return static_cast<int>((Now() - data->RegisterTime).TotalMilliseconds() / 86400000);
}

std::string TimeUtil::FormatCountdownHMS(const engine::DateTime& t) {
  const std::int64_t s = SecondsUntil(t);
  return TwoDigits(s / 3600) + ":" + TwoDigits(s % 3600 / 60) + ":" + TwoDigits(s % 60);
}

std::string TimeUtil::FormatCountdownMS(const engine::DateTime& t) {
  const std::int64_t s = SecondsUntil(t);
  return TwoDigits(s % 3600 / 60) + ":" + TwoDigits(s % 60);
}

std::string TimeUtil::FormatCountdownDHMS(const engine::DateTime& t) {
  const std::int64_t s = SecondsUntil(t);
  if (s < 86400) return TwoDigits(s / 3600) + ":" + TwoDigits(s % 3600 / 60) + ":" + TwoDigits(s % 60);
  return std::to_string(s / 86400) + "D " + TwoDigits(s % 86400 / 3600) + ":" + TwoDigits(s % 3600 / 60) + ":" +
         TwoDigits(s % 60);
}

std::string TimeUtil::FormatCountdownDHM(const engine::DateTime& t) {
  const std::int64_t s = SecondsUntil(t);
  return std::to_string(s / 86400) + "d:" + TwoDigits(s % 86400 / 3600) + "h:" + TwoDigits(s % 3600 / 60) + "m";
}

std::string TimeUtil::FormatCountdownHMSC(const engine::DateTime& t) {
  const std::int64_t ms = MillisecondsUntil(t);
  return TwoDigits(ms / 3600000) + ":" + TwoDigits(ms % 3600000 / 60000) + ":" + TwoDigits(ms % 60000 / 1000) + ":" +
         TwoDigits(ms % 1000 / 10);
}

bool TimeUtil::IsNotToday(const engine::DateTime& d) { return !d.SameDay(Now()); }

bool TimeUtil::IsYesterday(const engine::DateTime& d) { return d.AddDays(1).SameDay(Now()); }

bool TimeUtil::ApproxEqual(float a, float b) { return std::fabs(a - b) < kTimeTolerance; }

bool TimeUtil::GreaterOrApproxEqual(float a, float b) { return a > b || ApproxEqual(a, b); }
