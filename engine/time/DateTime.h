#pragma once
// Local civil date-times with millisecond precision. The game never deals in
// time zones: every date is the device's local time, as the player sees it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed duration in milliseconds.
class TimeSpan {
 public:
  constexpr TimeSpan() = default;
  static constexpr TimeSpan FromMilliseconds(std::int64_t ms) { return TimeSpan(ms); }
  static constexpr TimeSpan FromSeconds(double s) { return TimeSpan(static_cast<std::int64_t>(s * 1000.0 + (s >= 0 ? 0.5 : -0.5))); }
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
  constexpr DateTime() = default;
  // Month 1-12, day 1-31; out-of-range parts are not normalised: check IsValidDate first.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0);
  static bool IsValidDate(int year, int month, int day);
  static constexpr DateTime FromUnixMilliseconds(std::int64_t ms) { return DateTime(ms); }
  // The present moment in the device's local time.
  static DateTime SystemNow();
  // The earliest representable moment ("no date yet").
  static constexpr DateTime MinValue() { return DateTime(kMinMs); }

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

  DateTime AddMilliseconds(std::int64_t ms) const { return DateTime(ms_ + ms); }
  DateTime AddSeconds(double s) const { return *this + TimeSpan::FromSeconds(s); }
  DateTime AddMinutes(double m) const { return *this + TimeSpan::FromMinutes(m); }
  DateTime AddHours(double h) const { return *this + TimeSpan::FromHours(h); }
  DateTime AddDays(double d) const { return *this + TimeSpan::FromDays(d); }

  DateTime operator+(TimeSpan s) const { return DateTime(ms_ + s.TotalMilliseconds()); }
  DateTime operator-(TimeSpan s) const { return DateTime(ms_ - s.TotalMilliseconds()); }
  TimeSpan operator-(const DateTime& o) const { return TimeSpan::FromMilliseconds(ms_ - o.ms_); }
  constexpr auto operator<=>(const DateTime&) const = default;

  std::int64_t UnixMilliseconds() const { return ms_; }

  // "MM/dd/yyyy HH:mm:ss": the save format of every stored date.
  std::string ToSaveText() const;
  static std::optional<DateTime> ParseSaveText(std::string_view text);
  // Pattern letters: yyyy MM dd HH mm ss fff; everything else is copied.
  std::string Format(std::string_view pattern) const;

 private:
  static constexpr std::int64_t kMinMs = -62135596800000LL;  // 0001-01-01 00:00:00
  constexpr explicit DateTime(std::int64_t ms) : ms_(ms) {}
  std::int64_t ms_ = kMinMs;
};

}  // namespace engine
