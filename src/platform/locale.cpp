#include "platform/locale.h"

#include <clocale>
#include <cstring>
#include <ctime>

namespace platform {

void ResetLocale() { Locale() = FormatSettings{}; }

void LoadSystemLocale() {
  FormatSettings& fs = Locale();
  std::setlocale(LC_NUMERIC, "");
  std::setlocale(LC_TIME, "");
  if (const lconv* lc = std::localeconv()) {
    if (lc->decimal_point && std::strlen(lc->decimal_point) == 1) fs.DecimalSeparator = lc->decimal_point[0];
    if (lc->thousands_sep && std::strlen(lc->thousands_sep) == 1)
      fs.ThousandSeparator = lc->thousands_sep[0];
    else if (fs.DecimalSeparator == ',')
      fs.ThousandSeparator = '.';
  }
  for (int m = 0; m < 12; ++m) {
    std::tm t{};
    t.tm_mon = m;
    t.tm_mday = 1;
    t.tm_year = 100;
    char buf[32];
    if (std::strftime(buf, sizeof buf, "%b", &t) > 0) fs.ShortMonthNames[m] = buf;
  }
  // The program prints numbers itself; the C library goes on using "." so that
  // file formats written by library routines stay fixed.
  std::setlocale(LC_NUMERIC, "C");
}

ScopedLocale::ScopedLocale(char decimal, char thousands) : saved_(Locale()) {
  Locale().DecimalSeparator = decimal;
  Locale().ThousandSeparator = thousands;
}

ScopedLocale::~ScopedLocale() { Locale() = saved_; }

}  // namespace platform
