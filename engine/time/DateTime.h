#pragma once
// Local civil date-times with 100 ns precision. The game never deals in
// time zones: every date is the device's local time, as the player sees it.
//
// Every date lies between 01/01/0001 00:00:00 and 12/31/9999 23:59:59.9999999,
// the years the save text form can hold: arithmetic that would leave that
// range stops at its edge, so any date can be written and read back.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed duration in milliseconds.
class TimeSpan {
 public:
  constexpr TimeSpan() = default;
  static constexpr TimeSpan FromMilliseconds(std::int64_t ms) { return TimeSpan(ms); }
  // Rounded to the nearest millisecond; a span too long for the type stops
  // at its largest value, and NaN gives 0.
  static constexpr TimeSpan FromSeconds(double s) {
    const double ms = s * 1000.0;
    if (!(ms == ms)) return TimeSpan(0);
    constexpr double kLimit = 9.2e18;  // just inside the range of int64_t
    if (ms >= kLimit) return TimeSpan(std::numeric_limits<std::int64_t>::max());
    if (ms <= -kLimit) return TimeSpan(std::numeric_limits<std::int64_t>::min());
    return TimeSpan(static_cast<std::int64_t>(ms + (ms >= 0 ? 0.5 : -0.5)));
  }
  static constexpr TimeSpan FromMinutes(double m) { return FromSeconds(m * 60.0); }
  static constexpr TimeSpan FromHours(double h) { return FromSeconds(h * 3600.0); }
  static constexpr TimeSpan FromDays(double d) { return FromSeconds(d * 86400.0); }

  constexpr std::int64_t TotalMilliseconds() const { return ms_; }
  constexpr double TotalSeconds() const { return static_cast<double>(ms_) / 1000.0; }
  constexpr double TotalMinutes() const { return TotalSeconds() / 60.0; }
  constexpr double TotalHours() const { return TotalSeconds() / 3600.0; }
  constexpr double TotalDays() const { return TotalSeconds() / 86400.0; }
  // Whole components, as in a "d.hh:mm:ss" reading (sign follows the span).
  constexpr std::int64_t Days() const { return ms_ / 86400000; }
  constexpr int Hours() const { return static_cast<int>((ms_ / 3600000) % 24); }
  constexpr int Minutes() const { return static_cast<int>((ms_ / 60000) % 60); }
  constexpr int Seconds() const { return static_cast<int>((ms_ / 1000) % 60); }

  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ms_ + o.ms_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ms_ - o.ms_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ms_); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  constexpr explicit TimeSpan(std::int64_t ms) : ms_(ms) {}
  std::int64_t ms_ = 0;
};

class DateTime {
 public:
  // 100 ns units.
  static constexpr std::int64_t kTicksPerMillisecond = 10000;
  static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;

  constexpr DateTime() = default;
  // Month 1-12, day 1-31; out-of-range parts are not normalised: check IsValidDate first.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0);
  // Years 1 to 9999 with a real month and day.
  static bool IsValidDate(int year, int month, int day);
  static constexpr DateTime FromUnixMilliseconds(std::int64_t ms) {
    return ms >= kMaxTicks / kTicksPerMillisecond ? MaxValue()
           : ms <= kMinTicks / kTicksPerMillisecond ? MinValue()
                                                     : DateTime(ms * kTicksPerMillisecond);
  }
  // Ticks of 100 ns since 01/01/0001 00:00:00 (the count a "ticks" seed or
  // id is made from); outside the range the nearest edge.
  static constexpr DateTime FromTicks(std::int64_t ticks) { return DateTime(Clamped(kMinTicks, ticks)); }
  // The present moment in the device's local time, to the system clock's precision.
  static DateTime SystemNow();
  // The earliest date ("no date yet") and the latest one.
  static constexpr DateTime MinValue() { return DateTime(kMinTicks); }
  static constexpr DateTime MaxValue() { return DateTime(kMaxTicks); }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  // 0 = Sunday ... 6 = Saturday.
  int DayOfWeek() const;
  DateTime Date() const;  // midnight of the same day
  bool SameDay(const DateTime& other) const { return Date() == other.Date(); }

  DateTime AddTicks(std::int64_t ticks) const { return DateTime(Clamped(ticks_, ticks)); }
  DateTime AddMilliseconds(std::int64_t ms) const;
  DateTime AddSeconds(double s) const { return *this + TimeSpan::FromSeconds(s); }
  DateTime AddMinutes(double m) const { return *this + TimeSpan::FromMinutes(m); }
  DateTime AddHours(double h) const { return *this + TimeSpan::FromHours(h); }
  DateTime AddDays(double d) const { return *this + TimeSpan::FromDays(d); }

  DateTime operator+(TimeSpan s) const { return AddMilliseconds(s.TotalMilliseconds()); }
  DateTime operator-(TimeSpan s) const;
  // The span between two dates, cut to whole milliseconds toward zero.
  TimeSpan operator-(const DateTime& o) const {
    return TimeSpan::FromMilliseconds((ticks_ - o.ticks_) / kTicksPerMillisecond);
  }
  constexpr auto operator<=>(const DateTime&) const = default;

  // Milliseconds since 01/01/1970 00:00:00, cut toward the past.
  std::int64_t UnixMilliseconds() const;
  // Ticks of 100 ns since 01/01/0001 00:00:00.
  constexpr std::int64_t Ticks() const { return ticks_ - kMinTicks; }

  // "MM/dd/yyyy HH:mm:ss": the save format of every stored date.
  std::string ToSaveText() const;
  // The save form of a date between MinValue and MaxValue; anything else
  // (a year outside 1 to 9999, a day the month lacks) is refused.
  static std::optional<DateTime> ParseSaveText(std::string_view text);
  // Pattern letters: yyyy MM dd HH mm ss fff; everything else is copied.
  std::string Format(std::string_view pattern) const;

 private:
  // Ticks since the Unix epoch of 01/01/0001 00:00:00 and of 12/31/9999 23:59:59.9999999.
  static constexpr std::int64_t kMinTicks = -62135596800LL * kTicksPerSecond;
  static constexpr std::int64_t kMaxTicks = 253402300800LL * kTicksPerSecond - 1;

  // base + delta held within the range, without overflowing on the way.
  static constexpr std::int64_t Clamped(std::int64_t base, std::int64_t delta) {
    if (delta > 0 && base > kMaxTicks - delta) return kMaxTicks;
    if (delta < 0 && base < kMinTicks - delta) return kMinTicks;
    const std::int64_t sum = base + delta;
    return sum < kMinTicks ? kMinTicks : sum > kMaxTicks ? kMaxTicks : sum;
  }

  constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
  std::int64_t ticks_ = kMinTicks;  // since 01/01/1970 00:00:00
};

}  // namespace engine
