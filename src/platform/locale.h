#pragma once
// The user's regional number and date settings. Every "local format" routine
// reads them from here; tests set them to check both "." and "," locales.

#include <array>
#include <string>

namespace platform {

struct FormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
  std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
};

// The program-wide settings; the program fills them from the system at start-up.
// Inlined wherever it is asked: every number read or written asks for them.
[[gnu::always_inline]] inline FormatSettings& Locale() {
  static FormatSettings settings;
  return settings;
}

// Fills Locale() from the C library's locale of the environment (LC_NUMERIC and
// LC_TIME). Separators that are not single bytes keep their defaults.
void LoadSystemLocale();

// Restores the settings of an English locale: "." decimal, "," thousands.
void ResetLocale();

// Sets the locale for the lifetime of a scope (tests).
class ScopedLocale {
public:
  ScopedLocale(char decimal, char thousands);
  ~ScopedLocale();
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
  FormatSettings saved_;
};

}  // namespace platform
