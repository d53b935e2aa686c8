/*
 * Gives the local time as calendar fields or as a day count whose fraction is the time of day, and
 * converts between the two. NowLocal asks the clock set by SetClock, or the system when there is
 * none, and Now builds on it, so a fixed clock governs both.
 */
#include "platform/clock.h"

#include <chrono>
#include <cmath>

namespace platform {
namespace {

std::function<LocalTime()>& InstalledClock() {
  static std::function<LocalTime()> clock;
  return clock;
}

LocalTime FromTm(const std::tm& tm, int ms) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms};
}

LocalTime SystemNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t secs = system_clock::to_time_t(now);
  int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  localtime_r(&secs, &tm);
  return FromTm(tm, ms);
}

// Days from 1899-12-30 to the given civil date (proleptic Gregorian).
long DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, which puts the leap day last. For 1970-01-01, y is 1969, era 4,
  // yoe 369, doy 306 and doe 135080, so unixDays is 0 and the result 25569.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long unixDays = era * 146097 + doe - 719468;
  return unixDays + 25569;  // 1970-01-01 is day 25569
}

// The inverse, by the same March years: 25569 gives doe 135080, yoe 369, doy 306 and mp 10, which
// is January 1, and the year goes up by one to 1970.
void CivilFromDays(long days, int& y, int& m, int& d) {
  long z = days - 25569 + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

}  // namespace

LocalTime NowLocal() {
  auto& clock = InstalledClock();
  return clock ? clock() : SystemNow();
}

TDateTime Now() { return EncodeDateTime(NowLocal()); }

void SetClock(std::function<LocalTime()> clock) { InstalledClock() = std::move(clock); }

ScopedClock::ScopedClock(LocalTime fixed) {
  SetClock([fixed] { return fixed; });
}

// Goes back to the system clock, not to one installed before the scope.
ScopedClock::~ScopedClock() { SetClock({}); }

TDateTime EncodeDateTime(const LocalTime& t) {
  double day = static_cast<double>(DaysFromCivil(t.Year, t.Month, t.Day));
  double frac = (t.Hour * 3600000.0 + t.Minute * 60000.0 + t.Second * 1000.0 + t.Millisecond) / 86400000.0;
  return day + frac;
}

bool DateTimeInRange(TDateTime dt) { return dt >= MinDateTime && dt < MaxDateTime; }

LocalTime DecodeDateTime(TDateTime dt) {
  LocalTime t;
  // Held to the range before anything is cast: a day count beyond a long, or
  // a millisecond count beyond one, has no meaning.
  if (std::isnan(dt)) dt = 0;
  if (dt < MinDateTime) dt = MinDateTime;
  if (dt >= MaxDateTime) dt = MaxDateTime - 1.0 / 86400000.0;
  // floor keeps the fraction from being negative, matching EncodeDateTime, which adds the time to
  // the day: 2.25 is 06:00 on 1900-01-01.
  double whole = std::floor(dt);
  CivilFromDays(static_cast<long>(whole), t.Year, t.Month, t.Day);
  long ms = std::lround((dt - whole) * 86400000.0);
  // A fraction just below 1 can round up to a full day, which would read as hour 24; it is held at
  // 23:59:59.999.
  if (ms >= 86400000) ms = 86399999;
  t.Hour = static_cast<int>(ms / 3600000);
  t.Minute = static_cast<int>(ms / 60000 % 60);
  t.Second = static_cast<int>(ms / 1000 % 60);
  t.Millisecond = static_cast<int>(ms % 1000);
  return t;
}

TDateTime UnixToDateTime(std::time_t seconds) {
  std::tm tm{};
  localtime_r(&seconds, &tm);
  return EncodeDateTime(FromTm(tm, 0));
}

}  // namespace platform
