#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/locale.h"

using namespace platform;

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
  ResetLocale();
  {
    ScopedLocale comma(',', '.');
    EXPECT_EQ(Locale().DecimalSeparator, ',');
    EXPECT_EQ(Locale().ThousandSeparator, '.');
  }
  EXPECT_EQ(Locale().DecimalSeparator, '.');
  EXPECT_EQ(Locale().ShortMonthNames[2], "Mar");
}
