#pragma once
// Local date and time. TDateTime keeps the program's representation: days since
// 30 December 1899, the time of day as the fraction. Tests replace the clock.

#include <ctime>
#include <functional>

namespace platform {

using TDateTime = double;

struct LocalTime {
  int Year = 1899, Month = 12, Day = 30;
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

// The current local time (from the installed clock).
LocalTime NowLocal();
TDateTime Now();

// Replaces the clock; an empty function restores the system clock.
void SetClock(std::function<LocalTime()> clock);

class ScopedClock {
public:
  explicit ScopedClock(LocalTime fixed);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};

TDateTime EncodeDateTime(const LocalTime& t);
// The moments a date can name: from the start of 1 January 0001 to the end
// of 31 December 9999.
constexpr TDateTime MinDateTime = -693593.0;
constexpr TDateTime MaxDateTime = 2958466.0;  // the first moment beyond
bool DateTimeInRange(TDateTime dt);
// Any value decodes: one beyond the range as its nearest end (the last
// millisecond of 9999 above it), one that is no number as day 0.
LocalTime DecodeDateTime(TDateTime dt);
// A moment of the system clock (seconds since the epoch) in local time.
TDateTime UnixToDateTime(std::time_t seconds);

}  // namespace platform
