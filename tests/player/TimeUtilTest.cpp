// Countdowns, elapsed time and calendar-day checks against the virtual clock.

#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "player/TimeUtil.h"

namespace {

using engine::DateTime;
using player_testing::PlayerTest;

class TimeUtilTest : public PlayerTest {
 protected:
  DateTime In(std::int64_t ms) { return Now().AddMilliseconds(ms); }
};

TEST_F(TimeUtilTest, CountdownTexts) {
  const struct {
    std::int64_t msLeft;
    const char* hms;
    const char* ms;
    const char* dhms;
    const char* dhm;
    const char* hmsc;
  } cases[] = {
      {0, "00:00:00", "00:00", "00:00:00", "0d:00h:00m", "00:00:00:00"},
      {-90000, "00:00:00", "00:00", "00:00:00", "0d:00h:00m", "00:00:00:00"},  // past: all zeros
      {1, "00:00:01", "00:01", "00:00:01", "0d:00h:00m", "00:00:00:00"},       // rounded up
      {999, "00:00:01", "00:01", "00:00:01", "0d:00h:00m", "00:00:00:99"},
      {59000, "00:00:59", "00:59", "00:00:59", "0d:00h:00m", "00:00:59:00"},
      {3725000, "01:02:05", "02:05", "01:02:05", "0d:01h:02m", "01:02:05:00"},  // MS drops the hour
      {3725456, "01:02:06", "02:06", "01:02:06", "0d:01h:02m", "01:02:05:45"},
      {86399000, "23:59:59", "59:59", "23:59:59", "0d:23h:59m", "23:59:59:00"},
      {86400000, "24:00:00", "00:00", "1D 00:00:00", "1d:00h:00m", "24:00:00:00"},  // a full day
      {90061000, "25:01:01", "01:01", "1D 01:01:01", "1d:01h:01m", "25:01:01:00"},
      {1000000000, "277:46:40", "46:40", "11D 13:46:40", "11d:13h:46m", "277:46:40:00"},
  };
  for (const auto& c : cases) {
    const DateTime t = In(c.msLeft);
    EXPECT_EQ(TimeUtil::FormatCountdownHMS(t), c.hms) << c.msLeft;
    EXPECT_EQ(TimeUtil::FormatCountdownMS(t), c.ms) << c.msLeft;
    EXPECT_EQ(TimeUtil::FormatCountdownDHMS(t), c.dhms) << c.msLeft;
    EXPECT_EQ(TimeUtil::FormatCountdownDHM(t), c.dhm) << c.msLeft;
    EXPECT_EQ(TimeUtil::FormatCountdownHMSC(t), c.hmsc) << c.msLeft;
  }
}

TEST_F(TimeUtilTest, ElapsedAndRemainingTimeRoundUpAndNeverGoBelowZero) {
  const struct {
    std::int64_t offsetMs;  // t - now
    bool past;
    std::int64_t since, until, msUntil;
  } cases[] = {
      {0, false, 0, 0, 0}, {1, false, 0, 1, 1},    {1500, false, 0, 2, 1500},
      {-1, true, 1, 0, 0}, {-2001, true, 3, 0, 0}, {-120000, true, 120, 0, 0},
  };
  for (const auto& c : cases) {
    const DateTime t = In(c.offsetMs);
    EXPECT_EQ(TimeUtil::IsPast(t), c.past) << c.offsetMs;
    EXPECT_EQ(TimeUtil::SecondsSince(t), c.since) << c.offsetMs;
    EXPECT_EQ(TimeUtil::SecondsUntil(t), c.until) << c.offsetMs;
    EXPECT_EQ(TimeUtil::MillisecondsUntil(t), c.msUntil) << c.offsetMs;
  }
  // The minimum date (a date never set) is long past, without overflow.
  EXPECT_GT(TimeUtil::SecondsSince(DateTime::MinValue()), 60000000000LL);
}

TEST_F(TimeUtilTest, CalendarDayChecks) {
  Clock().Set(DateTime::FromParts(2026, 3, 1, 0, 30, 0));
  const struct {
    DateTime d;
    bool notToday, yesterday;
  } cases[] = {
      {DateTime::FromParts(2026, 3, 1, 0, 0, 0), false, false},
      {DateTime::FromParts(2026, 3, 1, 23, 59, 59), false, false},
      {DateTime::FromParts(2026, 2, 28, 0, 0, 0), true, true},  // across the month end
      {DateTime::FromParts(2026, 2, 28, 23, 59, 59), true, true},
      {DateTime::FromParts(2026, 2, 27, 23, 59, 59), true, false},
      {DateTime::FromParts(2026, 3, 2, 0, 0, 0), true, false},   // tomorrow
      {DateTime::FromParts(2025, 3, 1, 0, 30, 0), true, false},  // same day, another year
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeUtil::IsNotToday(c.d), c.notToday) << c.d.ToSaveText();
    EXPECT_EQ(TimeUtil::IsYesterday(c.d), c.yesterday) << c.d.ToSaveText();
  }
}

TEST_F(TimeUtilTest, DaysSinceRegisterCutsTheFractionOff) {
  EXPECT_EQ(TimeUtil::DaysSinceRegister(), 0);  // no record yet
  GameData& d = NewPlayer();
  EXPECT_EQ(TimeUtil::DaysSinceRegister(), 0);
  Clock().Set(d.RegisterTime.AddHours(47.9));
  EXPECT_EQ(TimeUtil::DaysSinceRegister(), 1);
  Clock().Set(d.RegisterTime.AddHours(48));
  EXPECT_EQ(TimeUtil::DaysSinceRegister(), 2);
  Clock().Set(d.RegisterTime.AddHours(-12));  // a clock set back
  EXPECT_EQ(TimeUtil::DaysSinceRegister(), 0);
}

TEST(TimeUtilCompare, ToleranceOfFloatComparisons) {
  EXPECT_TRUE(TimeUtil::ApproxEqual(1.0f, 1.00005f));
  EXPECT_FALSE(TimeUtil::ApproxEqual(1.0f, 1.0002f));
  EXPECT_TRUE(TimeUtil::GreaterOrApproxEqual(2.0f, 1.0f));
  EXPECT_TRUE(TimeUtil::GreaterOrApproxEqual(0.99995f, 1.0f));
  EXPECT_FALSE(TimeUtil::GreaterOrApproxEqual(0.9998f, 1.0f));
}

}  // namespace
