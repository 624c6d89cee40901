#include <gtest/gtest.h>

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
  for (const char* bad : {"", "13/01/2027 00:00:00", "02/30/2027 00:00:00", "01/05/2027 24:00:00",
                          "01/05/2027", "01/05/2027 17:04:09 extra", "aa/bb/cccc dd:ee:ff"})
    EXPECT_FALSE(DateTime::ParseSaveText(bad).has_value()) << bad;
  EXPECT_TRUE(DateTime::ParseSaveText("02/29/2028 00:00:00").has_value());
}

TEST(DateTimeTest, DifferencesAreExactToTheMillisecondAcrossMonthsAndLeapDays) {
  const DateTime a = DateTime::FromParts(2028, 2, 28, 23, 59, 59, 500);
  const DateTime b = DateTime::FromParts(2028, 3, 1, 0, 0, 0, 250);
  EXPECT_EQ((b - a).TotalMilliseconds(), 86400000 + 750);
  EXPECT_EQ(a.AddDays(1).Day(), 29);
  EXPECT_EQ(a.AddSeconds(0.5).Month(), 2);
  EXPECT_EQ(a.AddSeconds(0.5).Day(), 29);
  EXPECT_FALSE(a.SameDay(b));
  EXPECT_TRUE(b.SameDay(b.Date().AddHours(23)));
}

TEST(DateTimeTest, VirtualClockMovesExactlyOneSecondPerSixtyFrames) {
  VirtualClock clock(DateTime::FromParts(2026, 12, 31, 23, 59, 59));
  for (int i = 0; i < 60; ++i) clock.Advance(1.0 / 60);
  EXPECT_EQ(clock.Now().ToSaveText(), "01/01/2027 00:00:00");
  EXPECT_EQ(clock.Now().Millisecond(), 0);
}

TEST(DateTimeTest, DayOfWeek) {
  EXPECT_EQ(DateTime::FromParts(2026, 12, 29).DayOfWeek(), 2);  // a Tuesday
  EXPECT_EQ(DateTime::FromParts(1969, 12, 31).DayOfWeek(), 3);
}

}  // namespace
}  // namespace engine
