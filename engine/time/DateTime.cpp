/*
 * Turns calendar dates into signed counts of 100 ns ticks from 1970 and back, and does the
 * arithmetic that holds every result within years 1 to 9999. Building a date goes through
 * DaysFromCivil and Clamped. Reading one splits the tick count with floor division into a day
 * number, which CivilFromDays turns into year, month and day, and a never negative time of day.
 * Parsing and formatting of text rest on the same two paths. The ticks hold local time, so the
 * zone is applied once, in SystemNow.
 */
#include "engine/time/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <ratio>

namespace engine {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day falls at the end of the year and month lengths
  // need no leap case. 1970-01-01 becomes month 10 of 1969: era 4, year of era 369, day of year
  // 306, which sums to 719468 and so gives day 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month, day;
};

constexpr Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out of the day of the era before dividing by 365. The last term matters
  // only on the era's final day: for 2000-02-29, doe is 146096 and the quotient is 145999 / 365 =
  // 399; without it the result would be 400, a year too far.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}

constexpr std::int64_t kDayTicks = 86400LL * DateTime::kTicksPerSecond;

// Division that rounds down where the built-in one rounds toward zero. Tick -1 must belong to day
// -1 (12/31/1969 23:59:59.9999999), not to day 0 with a negative time.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Ticks since the Unix epoch: the day and the time within it.
constexpr std::int64_t DayNumber(std::int64_t ticks) { return FloorDiv(ticks, kDayTicks); }
constexpr std::int64_t TicksOfDay(std::int64_t ticks) { return ticks - DayNumber(ticks) * kDayTicks; }

// The longest millisecond span that still fits once counted in ticks;
// anything longer leaves every date's range anyway.
constexpr std::int64_t kLongestMs = std::numeric_limits<std::int64_t>::max() / DateTime::kTicksPerMillisecond;

}  // namespace

bool DateTime::IsValidDate(int year, int month, int day) {
  // The month is checked here before it indexes kDays below.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap);
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // The 60LL makes the sum 64-bit from the first product. Parts past their usual range carry over,
  // so a leap second (60) becomes the start of the next minute.
  const std::int64_t ms = ((hour * 60LL + minute) * 60LL + second) * 1000LL + millisecond;
  return DateTime(Clamped(days * kDayTicks, ms * kTicksPerMillisecond));
}

DateTime DateTime::AddMilliseconds(std::int64_t ms) const {
  // Both limits are tested before the multiplication, which would otherwise overflow; AddTicks
  // then clamps what is left to the valid dates.
  if (ms > kLongestMs) return MaxValue();
  if (ms < -kLongestMs) return MinValue();
  return AddTicks(ms * kTicksPerMillisecond);
}

DateTime DateTime::operator-(TimeSpan s) const {
  const std::int64_t ms = s.TotalMilliseconds();
  // The smallest int64_t has no positive counterpart, so negating it would overflow. Taking away
  // so long a negative span leads past the last date anyway.
  return ms == std::numeric_limits<std::int64_t>::min() ? MaxValue() : AddMilliseconds(-ms);
}

std::int64_t DateTime::UnixMilliseconds() const { return FloorDiv(ticks_, kTicksPerMillisecond); }

DateTime DateTime::SystemNow() {
  // The system clock's full precision (nanoseconds on Linux), so that two
  // moments a few microseconds apart are two different dates.
  const auto now = std::chrono::system_clock::now();
  const std::int64_t unixTicks =
      std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(
          now.time_since_epoch())
          .count();
  // localtime_r takes whole seconds only. Rounding down keeps the remainder added back below
  // between 0 and 9999999 ticks, even before 1970.
  const std::int64_t wholeSeconds = FloorDiv(unixTicks, kTicksPerSecond);
  const std::time_t secs = static_cast<std::time_t>(wholeSeconds);
  std::tm local{};
  localtime_r(&secs, &local);
  // tm_year counts from 1900 and tm_mon from 0. As the result is local time, it can step back when
  // daylight saving ends, and UnixMilliseconds on it differs from true Unix time by the zone
  // offset.
  return FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec)
      .AddTicks(unixTicks - wholeSeconds * kTicksPerSecond);
}

int DateTime::Year() const { return static_cast<int>(CivilFromDays(DayNumber(ticks_)).year); }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(DayNumber(ticks_)).month); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(DayNumber(ticks_)).day); }
int DateTime::Hour() const { return static_cast<int>(TicksOfDay(ticks_) / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(TicksOfDay(ticks_) / (60 * kTicksPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(TicksOfDay(ticks_) / kTicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(TicksOfDay(ticks_) / kTicksPerMillisecond % 1000); }
int DateTime::DayOfWeek() const {
  const std::int64_t d = DayNumber(ticks_);  // 1970-01-01 was a Thursday
  // The remainder is -6 to 6, so 7 is added before the Thursday offset: day -1 gives (-1 + 7 + 4)
  // % 7 = 3, a Wednesday.
  return static_cast<int>(((d % 7) + 7 + 4) % 7);
}
DateTime DateTime::Date() const { return DateTime(DayNumber(ticks_) * kDayTicks); }

// Fractions of a second are dropped, so a date read back can be up to one second earlier.
std::string DateTime::ToSaveText() const { return Format("MM/dd/yyyy HH:mm:ss"); }

std::optional<DateTime> DateTime::ParseSaveText(std::string_view text) {
  int mo, d, y, h, mi, s;
  char tail;
  const std::string copy(text);
  // The copy supplies the terminating null that sscanf needs. Exactly 6 means that all the numbers
  // were read and nothing follows them; a trailing character fills tail and makes it 7. Single
  // digits such as 1/2/2024 3:4:5 pass too.
  if (std::sscanf(copy.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &mo, &d, &y, &h, &mi, &s, &tail) != 6) return std::nullopt;
  if (!IsValidDate(y, mo, d) || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
  return FromParts(y, mo, d, h, mi, s);
}

std::string DateTime::Format(std::string_view pattern) const {
  const Civil c = CivilFromDays(DayNumber(ticks_));
  std::string out;
  char buf[16];
  auto put = [&](int value, int width) {
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    out += buf;
  };
  // Each branch advances i by its own length. Case decides between month (MM) and minute (mm), and
  // a lone M or d is copied as text.
  for (size_t i = 0; i < pattern.size();) {
    const std::string_view rest = pattern.substr(i);
    if (rest.starts_with("yyyy")) { put(static_cast<int>(c.year), 4); i += 4; }
    else if (rest.starts_with("MM")) { put(static_cast<int>(c.month), 2); i += 2; }
    else if (rest.starts_with("dd")) { put(static_cast<int>(c.day), 2); i += 2; }
    else if (rest.starts_with("HH")) { put(Hour(), 2); i += 2; }
    else if (rest.starts_with("mm")) { put(Minute(), 2); i += 2; }
    else if (rest.starts_with("ss")) { put(Second(), 2); i += 2; }
    else if (rest.starts_with("fff")) { put(Millisecond(), 3); i += 3; }
    else { out += pattern[i]; ++i; }
  }
  return out;
}

}  // namespace engine
