#pragma once
// Countdown texts, day-boundary checks and elapsed or remaining time.
//
// "Now" is the running engine's wall clock (the device's local time; the
// system clock when no engine runs). Whole seconds and milliseconds are
// rounded up and never below 0, so a countdown shows 00:00:00 once its
// moment has passed and never "one second early".

#include <cstdint>
#include <string>

#include "engine/time/DateTime.h"

class TimeUtil {
 public:
  static engine::DateTime Now();

  // t is earlier than now.
  static bool IsPast(const engine::DateTime& t);
  static std::int64_t SecondsSince(const engine::DateTime& t);
  static std::int64_t SecondsUntil(const engine::DateTime& t);
  static std::int64_t MillisecondsUntil(const engine::DateTime& t);
  // Whole days from the player's RegisterTime to now, the fraction cut off;
  // 0 before the player record is loaded.
  static int DaysSinceRegister();

  // "hh:mm:ss" with the hours not wrapped at 24.
  static std::string FormatCountdownHMS(const engine::DateTime& t);
  // "mm:ss": the minutes within the hour.
  static std::string FormatCountdownMS(const engine::DateTime& t);
  // "hh:mm:ss" under a day, "dD hh:mm:ss" from a day on.
  static std::string FormatCountdownDHMS(const engine::DateTime& t);
  // "dd:hhh:mmm" as in "2d:03h:15m".
  static std::string FormatCountdownDHM(const engine::DateTime& t);
  // "hh:mm:ss:cc" with hundredths of a second.
  static std::string FormatCountdownHMSC(const engine::DateTime& t);

  // d lies on another calendar day than today.
  static bool IsNotToday(const engine::DateTime& d);
  // d lies on the calendar day before today.
  static bool IsYesterday(const engine::DateTime& d);

  // |a - b| < 0.0001.
  static bool ApproxEqual(float a, float b);
  static bool GreaterOrApproxEqual(float a, float b);
};
