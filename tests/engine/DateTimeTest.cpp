/*
 * Checks the calendar type and the virtual clock built on it: save text, parsing, calendar
 * arithmetic, ticks and the limits of the date range. Most cases build a moment from parts, move
 * it, then compare it through its text, its fields or equality. The later tests drive a clock by
 * frames or by one move and read it back through Now. Their shared rule is that a date reached by
 * arithmetic can still be written to a save and parsed again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/log/PlatformLog.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"

namespace engine {
namespace {

TEST(DateTimeTest, SaveTextRoundTripsAndIsZeroPadded24Hour) {
  const DateTime t = DateTime::FromParts(2027, 1, 5, 17, 4, 9);
  EXPECT_EQ(t.ToSaveText(), "01/05/2027 17:04:09");
  EXPECT_EQ(DateTime::ParseSaveText("01/05/2027 17:04:09"), t);
  EXPECT_EQ(t.Format("yyyyMMdd"), "20270105");
  EXPECT_EQ(t.Format("yyyyMMddHHmmss"), "20270105170409");
}

TEST(DateTimeTest, ParseRejectsMalformedAndImpossibleDates) {
  // The bad texts cover an empty string, month 13, 30 February, hour 24, a missing time, trailing
  // text and letters in place of digits.
  for (const char* bad : {"", "13/01/2027 00:00:00", "02/30/2027 00:00:00", "01/05/2027 24:00:00",
                          "01/05/2027", "01/05/2027 17:04:09 extra", "aa/bb/cccc dd:ee:ff"})
    EXPECT_FALSE(DateTime::ParseSaveText(bad).has_value()) << bad;
  // 2028 is a leap year, so the 29th must pass the same day check that refuses 30 February.
  EXPECT_TRUE(DateTime::ParseSaveText("02/29/2028 00:00:00").has_value());
}

TEST(DateTimeTest, DifferencesAreExactToTheMillisecondAcrossMonthsAndLeapDays) {
  const DateTime a = DateTime::FromParts(2028, 2, 28, 23, 59, 59, 500);
  const DateTime b = DateTime::FromParts(2028, 3, 1, 0, 0, 0, 250);
  // From a it is 500 ms to midnight, then all of 29 February (86400000 ms), then 250 ms into 1
  // March.
  EXPECT_EQ((b - a).TotalMilliseconds(), 86400000 + 750);
  EXPECT_EQ(a.AddDays(1).Day(), 29);
  // Half a second from 23:59:59.500 lands exactly on midnight, so the day must carry into the 29th
  // and not skip to March.
  EXPECT_EQ(a.AddSeconds(0.5).Month(), 2);
  EXPECT_EQ(a.AddSeconds(0.5).Day(), 29);
  EXPECT_FALSE(a.SameDay(b));
  EXPECT_TRUE(b.SameDay(b.Date().AddHours(23)));
}

TEST(DateTimeTest, VirtualClockMovesExactlyOneSecondPerSixtyFrames) {
  VirtualClock clock(DateTime::FromParts(2026, 12, 31, 23, 59, 59));
  // A sixtieth of a second is no whole number of ticks. Cutting each frame to 166666 ticks would
  // give 9999960 after sixty, leaving the clock in the old year, so the fraction has to carry
  // between frames.
  for (int i = 0; i < 60; ++i) clock.Advance(1.0 / 60);
  EXPECT_EQ(clock.Now().ToSaveText(), "01/01/2027 00:00:00");
  EXPECT_EQ(clock.Now().Millisecond(), 0);
}

// Ticks count 100 ns from 01/01/0001, as the game's ids are seeded with.
TEST(DateTimeTest, TicksCountHundredNanosecondsFromTheFirstDay) {
  EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
  // 739688 whole days of 864000000000 ticks, plus 342000000000 ticks for 09:30.
  EXPECT_EQ(DateTime::FromParts(2026, 3, 14, 9, 30, 0).Ticks(), 639090774000000000LL);
  const DateTime t = DateTime::FromParts(2026, 3, 14, 9, 30, 0).AddTicks(1234567);
  EXPECT_EQ(t.Ticks() % 10000000, 1234567);
  // 1234567 ticks are 123.4567 ms. Millisecond and UnixMilliseconds both drop the fraction, while
  // Ticks keeps it.
  EXPECT_EQ(t.Millisecond(), 123);
  EXPECT_EQ(DateTime::FromTicks(t.Ticks()), t);
  EXPECT_EQ(t.UnixMilliseconds(), DateTime::FromParts(2026, 3, 14, 9, 30, 0, 123).UnixMilliseconds());
}

// The system clock keeps its own precision: a run of readings is not all on
// whole milliseconds (which would leave an id seeded from "ticks modulo
// 1,000,000" only 100 values).
TEST(DateTimeTest, SystemNowKeepsTheClocksPrecisionBelowAMillisecond) {
  int offTheMillisecond = 0;
  // One millisecond is 10000 ticks, so a nonzero remainder adds one to the count.
  for (int i = 0; i < 50; ++i) offTheMillisecond += DateTime::SystemNow().Ticks() % 10000 != 0;
  EXPECT_GT(offTheMillisecond, 25);
}

// Every date can be saved and read back: arithmetic stops at the first and
// last moments of the years 1 to 9999 instead of leaving them.
TEST(DateTimeTest, ArithmeticStopsAtTheDatesTheSaveCanHold) {
  const DateTime last = DateTime::MaxValue();
  const DateTime first = DateTime::MinValue();
  EXPECT_EQ(last.ToSaveText(), "12/31/9999 23:59:59");
  EXPECT_EQ(first.ToSaveText(), "01/01/0001 00:00:00");
  const DateTime late = DateTime::FromParts(9999, 12, 31, 23, 59, 0);
  const DateTime early = DateTime::FromParts(1, 1, 1, 0, 1, 0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The amounts fail in different ways: 1e300 seconds fits no integer, the largest int64 of
  // milliseconds overflows once turned into ticks, and 3e11 seconds fits in ticks but lies
  // thousands of years past the end. NaN leaves the date unmoved.
  const struct {
    DateTime result;
    DateTime expected;
  } cases[] = {
      {late.AddDays(8), last},
      {late.AddSeconds(59), DateTime::FromParts(9999, 12, 31, 23, 59, 59)},
      {late.AddSeconds(1e300), last},
      {late.AddSeconds(3e11), last},
      {early.AddSeconds(-1e300), first},
      {early.AddDays(-1), first},
      {late.AddSeconds(nan), late},
      {late.AddMilliseconds(std::numeric_limits<std::int64_t>::max()), last},
      {early.AddMilliseconds(std::numeric_limits<std::int64_t>::min()), first},
      {late + engine::TimeSpan::FromDays(1e30), last},
      {early - engine::TimeSpan::FromDays(1e30), first},
      {late.AddTicks(std::numeric_limits<std::int64_t>::max()), last},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.result, c.expected) << c.result.ToSaveText();
    // Save text holds whole seconds, so the expected value has its ticks below one second
    // (10000000) taken off.
    EXPECT_EQ(DateTime::ParseSaveText(c.result.ToSaveText()), c.result.AddTicks(-(c.result.Ticks() % 10000000)))
        << c.result.ToSaveText();
  }
  EXPECT_FALSE(DateTime::ParseSaveText("01/01/10000 00:00:00").has_value());
  EXPECT_FALSE(DateTime::ParseSaveText("12/31/0000 00:00:00").has_value());
}

// A script's `clock +S` beyond the dates a save holds is refused with the
// reason, and the clock stays where it was.
TEST(DateTimeTest, VirtualClockRefusesAMoveBeyondTheSavedYears) {
  const DateTime start = DateTime::FromParts(2026, 3, 14, 9, 30, 0);
  // From 2026, -7e10 seconds is about 2218 years back, before year 1.
  for (double seconds : {1e300, 3e11, -1e300, -7e10, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()}) {
    VirtualClock clock(start);
    std::string why;
    EXPECT_FALSE(clock.MoveBy(seconds, why)) << seconds;
    // The reason names the last date whichever way the move went, and for NaN too.
    EXPECT_NE(why.find("12/31/9999 23:59:59"), std::string::npos) << why;
    EXPECT_EQ(clock.Now(), start) << seconds;
  }
  VirtualClock clock(DateTime::FromParts(9999, 12, 31, 23, 59, 0));
  std::string why;
  EXPECT_TRUE(clock.MoveBy(59, why)) << why;
  EXPECT_EQ(clock.Now().ToSaveText(), "12/31/9999 23:59:59");
  // The clock already stands at 23:59:59, so one more second would enter year 10000.
  EXPECT_FALSE(clock.MoveBy(1, why));
}

// Frames that run into the last moment leave the clock there, said once.
TEST(DateTimeTest, FramesPastTheLastSavedMomentStopTheClockThereAndSaySoOnce) {
  VirtualClock clock(DateTime::FromParts(9999, 12, 31, 23, 59, 0));
  LogCapture log;
  // 7200 frames are 120 seconds, twice what is left. Unlike MoveBy, which refuses the move,
  // Advance stops at the limit.
  for (int i = 0; i < 60 * 120; ++i) clock.Advance(1.0 / 60);
  EXPECT_EQ(clock.Now(), DateTime::MaxValue());
  EXPECT_EQ(DateTime::ParseSaveText(clock.Now().ToSaveText()), DateTime::FromParts(9999, 12, 31, 23, 59, 59));
  EXPECT_EQ(log.Count(LogSeverity::Error), 1u);
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "the last moment a save can hold"));
}

TEST(DateTimeTest, DayOfWeek) {
  EXPECT_EQ(DateTime::FromParts(2026, 12, 29).DayOfWeek(), 2);  // a Tuesday
  // The day before the Unix epoch, a Wednesday, would expose a weekday remainder that goes
  // negative.
  EXPECT_EQ(DateTime::FromParts(1969, 12, 31).DayOfWeek(), 3);
}

}  // namespace
}  // namespace engine
