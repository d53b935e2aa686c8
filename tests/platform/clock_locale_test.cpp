/*
 * Checks the conversion between calendar times and day numbers in both directions, the clamping of
 * values beyond either end, and the scoped replacements of the clock and the locale. The
 * conversions run from tables, each row pairing a calendar time with a number, so a new case needs
 * only a new row. The replacements are read through the global accessors, inside the scope and
 * again after it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/clock.h"
#include "platform/locale.h"

using namespace platform;

// Whole days count from 30 December 1899, so 1 January 1900 is 2, and the time of day is the
// fraction: noon on 5 March 2026 gives 46086.5.
TEST(Clock, EncodesThePrograms1899Epoch) {
  struct Case {
    LocalTime t;
    double expected;
  } cases[] = {
      {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
      {{1900, 1, 1, 0, 0, 0, 0}, 2.0},
      {{1970, 1, 1, 0, 0, 0, 0}, 25569.0},
      {{2026, 3, 5, 12, 0, 0, 0}, 46086.5},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(EncodeDateTime(c.t), c.expected);
    LocalTime back = DecodeDateTime(c.expected);
    EXPECT_EQ(back.Year, c.t.Year);
    EXPECT_EQ(back.Month, c.t.Month);
    EXPECT_EQ(back.Day, c.t.Day);
    EXPECT_EQ(back.Hour, c.t.Hour);
  }
}

// The range of dates: 1 January 0001 is day -693,593 and 1 January 10000
// day 2,958,466 (proleptic Gregorian: 8,099 years of 365.2425 days less the
// 30 December 1899 epoch). A value beyond it, or no number, decodes to the
// nearest end (day 0 for no number) rather than to whatever a cast gives.
TEST(Clock, DatesOutsideTheRangeDecodeToItsEnds) {
  EXPECT_DOUBLE_EQ(EncodeDateTime({1, 1, 1, 0, 0, 0, 0}), MinDateTime);
  EXPECT_DOUBLE_EQ(EncodeDateTime({10000, 1, 1, 0, 0, 0, 0}), MaxDateTime);
  EXPECT_TRUE(DateTimeInRange(MinDateTime));
  EXPECT_TRUE(DateTimeInRange(MaxDateTime - 0.5));
  // The upper end is exclusive: noon of the last day is still in range, while MaxDateTime itself
  // is the first instant outside it.
  EXPECT_FALSE(DateTimeInRange(MaxDateTime));
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double dt;
    LocalTime expected;
  } cases[] = {
      {1e300, {9999, 12, 31, 23, 59, 59, 999}},
      {inf, {9999, 12, 31, 23, 59, 59, 999}},
      {MaxDateTime, {9999, 12, 31, 23, 59, 59, 999}},
      {-1e300, {1, 1, 1, 0, 0, 0, 0}},
      {-inf, {1, 1, 1, 0, 0, 0, 0}},
      {nan, {1899, 12, 30, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    EXPECT_FALSE(DateTimeInRange(c.dt));
    const LocalTime t = DecodeDateTime(c.dt);
    EXPECT_EQ(t.Year, c.expected.Year);
    EXPECT_EQ(t.Month, c.expected.Month);
    EXPECT_EQ(t.Day, c.expected.Day);
    EXPECT_EQ(t.Hour, c.expected.Hour);
    EXPECT_EQ(t.Minute, c.expected.Minute);
    EXPECT_EQ(t.Second, c.expected.Second);
    EXPECT_EQ(t.Millisecond, c.expected.Millisecond);
  }
}

TEST(Clock, ScopedClockFixesNow) {
  {
    ScopedClock fixed({2026, 12, 13, 10, 0, 0, 999});
    LocalTime now = NowLocal();
    EXPECT_EQ(now.Year, 2026);
    EXPECT_EQ(now.Millisecond, 999);
  }
  EXPECT_GT(NowLocal().Year, 2000);
}

TEST(Locale, ScopedLocaleRestores) {
  // Starts from the defaults, so that the checks after the scope do not depend on what an earlier
  // test left. Month names count from 0, hence index 2 for March.
  ResetLocale();
  {
    ScopedLocale comma(',', '.');
    EXPECT_EQ(Locale().DecimalSeparator, ',');
    EXPECT_EQ(Locale().ThousandSeparator, '.');
  }
  EXPECT_EQ(Locale().DecimalSeparator, '.');
  EXPECT_EQ(Locale().ShortMonthNames[2], "Mar");
}
