#include "core/str_utils.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/errors.h"
#include "platform/locale.h"
#include "platform/string_list.h"

namespace {

char DecSep() { return platform::Locale().DecimalSeparator; }
char ThouSep() { return platform::Locale().ThousandSeparator; }

// Blanks are spaces and control characters; bytes of UTF-8 sequences never are.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CodePointCount(const std::string& S) {
  std::size_t n = 0;
  for (char c : S)
    if (!IsUtf8Continuation(c)) ++n;
  return n;
}

// The value of Ax > 0 rounded to fifteen significant digits as to_chars
// gives them (the exact binary value correctly rounded, a tie to even): M with
// 10^14 <= M < 10^15 and Ax about M 10^(Exp10 - 14), worked from the exact
// product of Ax and a power of ten; false outside the sizes worked here.
bool FifteenDigits(double Ax, std::uint64_t& M, long& Exp10) {
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (!(Ax >= 1e-7 && Ax < 1e14)) return false;
  // From the binary exponent (Ax = f 2^e2 with 1/2 <= f < 1; Ax is normal
  // here) the power of ten is floor((e2 - 1) log10 2) or one more.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &Ax, sizeof bits);
  const int e2 = static_cast<int>((bits >> 52) & 0x7FF) - 1022;
  int e = ((e2 - 1) * 78913) >> 18;  // 78913 / 2^18 is log10 2 to within 2^-21
  for (int tries = 0; tries < 3; ++tries) {
    const int k = 14 - e;  // 0 <= k <= 22: the power is exact
    if (k < 0 || k > 22) return false;
    const double p = Ax * kPow10[k];
    const double err = std::fma(Ax, kPow10[k], -p);  // Ax 10^k = p + err exactly
    // The logarithm may be a place out: the exact product must have 15 digits.
    if (p < 1e14 || (p == 1e14 && err < 0)) {
      --e;
      continue;
    }
    if (p > 1e15 || (p == 1e15 && err >= 0)) {
      ++e;
      continue;
    }
    auto m = static_cast<std::uint64_t>(p);               // p < 2^50: its floor
    const double d = (p - static_cast<double>(m)) - 0.5;  // exact
    if (d > -err || (d == -err && (m & 1) != 0)) ++m;
    if (m == 1000000000000000ULL) {  // 999...95 and up: one more place
      m = 100000000000000ULL;
      ++e;
    }
    M = m;
    Exp10 = e;
    return true;
  }
  return false;
}

constexpr std::uint64_t kPow10u[] = {1ULL,
                                     10ULL,
                                     100ULL,
                                     1000ULL,
                                     10000ULL,
                                     100000ULL,
                                     1000000ULL,
                                     10000000ULL,
                                     100000000ULL,
                                     1000000000ULL,
                                     10000000000ULL,
                                     100000000000ULL,
                                     1000000000000ULL,
                                     10000000000000ULL,
                                     100000000000000ULL,
                                     1000000000000000ULL,
                                     10000000000000000ULL,
                                     100000000000000000ULL,
                                     1000000000000000000ULL,
                                     10000000000000000000ULL};

// Two digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of V written backwards, ending at End; answers the first.
char* WriteDigits(std::uint64_t V, char* End) {
  char* p = End;
  while (V >= 100) {
    const auto i = static_cast<std::size_t>(V % 100) * 2;
    V /= 100;
    *--p = kDigitPairs[i + 1];
    *--p = kDigitPairs[i];
  }
  if (V >= 10) {
    const auto i = static_cast<std::size_t>(V) * 2;
    *--p = kDigitPairs[i + 1];
    *--p = kDigitPairs[i];
  } else {
    *--p = static_cast<char>('0' + V);
  }
  return p;
}

// The fifteen significant digits of Ax > 0 and the power of ten of the first.
void SignificantDigits(double Ax, char* Mant, long& Exp10) {
  std::uint64_t m = 0;
  if (FifteenDigits(Ax, m, Exp10)) {
    WriteDigits(m, Mant + 15);
    return;
  }
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, Ax, std::chars_format::scientific, 14);
  std::size_t sig = 0;  // d.dddddddddddddde+XX: fifteen digits
  const char* c = buf;
  for (; c < res.ptr && *c != 'e'; ++c)
    if (IsDigit(*c)) Mant[sig++] = *c;
  // The exponent ends the text (to_chars writes no terminating zero).
  const char* e = c + 1;
  if (e < res.ptr && *e == '+') ++e;
  std::from_chars(e, res.ptr, Exp10);
}

// Fixed notation of the N digits from Digits, the value in whole units of
// 10^-Places.
std::string FixedText(bool Negative, const char* Digits, std::size_t N, std::size_t Places, bool Thousands) {
  // Leading zeros up to one integer digit.
  const std::size_t lead = N < Places + 1 ? Places + 1 - N : 0;
  const std::size_t total = N + lead, intDigits = total - Places;
  auto digitAt = [&](std::size_t i) { return i < lead ? '0' : Digits[i - lead]; };
  char out[480];  // sign, 328 digits with their separators, point, 18 places
  char* o = out;
  if (Negative) *o++ = '-';
  const char thou = Thousands ? ThouSep() : '\0';
  for (std::size_t i = 0; i < intDigits; ++i) {
    if (Thousands && i > 0 && (intDigits - i) % 3 == 0) *o++ = thou;
    *o++ = digitAt(i);
  }
  if (Places > 0) {
    *o++ = DecSep();
    for (std::size_t i = intDigits; i < total; ++i) *o++ = digitAt(i);
  }
  return std::string(out, o);
}

// Fixed notation from the 15-significant-digit decimal form of X, rounded half
// away from zero on those decimal digits (so 2.675 gives 2.68 although the
// binary value lies just below). Sheets print thousands of numbers: a value
// whose text fits 19 digits is worked as a whole number of units of
// 10^-Digits, without building strings on the way.
// The whole units of FormatFixed's short way (Digits from 0 to 18).
bool UnitsOfFixed(double X, int Digits, std::uint64_t& Units) {
  const double ax = std::fabs(X);
  std::uint64_t m = 0;
  long exp10 = 0;
  if (ax != 0 && !FifteenDigits(ax, m, exp10)) return false;
  const long keep = exp10 + Digits + 1;  // digits of m at or above 10^-Digits
  if (ax == 0 || keep < 0) {
    Units = 0;
  } else if (keep <= 15) {
    // Half away from zero: the first digit dropped is 5 or more.
    const std::uint64_t s = kPow10u[15 - keep];
    Units = m / s + (s > 1 && m % s >= s / 2 ? 1 : 0);
  } else if (keep <= 19) {
    Units = m * kPow10u[keep - 15];  // below 10^19
  } else {
    return false;
  }
  return true;
}

std::string FormatFixed(double X, int Digits, bool Thousands) {
  if (std::isnan(X)) return "NAN";
  if (std::isinf(X)) return X > 0 ? "INF" : "-INF";
  if (Digits < 0) Digits = 0;
  if (Digits > 18) Digits = 18;
  const std::size_t places = static_cast<std::size_t>(Digits);
  const double ax = std::fabs(X);

  long exp10 = 0;
  if (std::uint64_t units = 0; UnitsOfFixed(X, Digits, units)) {
    char digits[24];
    char* const end = digits + sizeof digits;
    const char* first = WriteDigits(units, end);
    // A result that rounds to zero carries no sign.
    return FixedText(units != 0 && std::signbit(X), first, static_cast<std::size_t>(end - first), places,
                     Thousands);
  }

  // The value as whole units of 10^-Digits, in R[1..n]; R[0] takes a carry.
  // At most 309 integer digits and 18 places.
  char R[340];
  const char* digits = R + 1;
  std::size_t n = 0;
  char mant[20];
  SignificantDigits(ax, mant, exp10);
  const std::size_t sig = 15;
  const long keep = exp10 + Digits + 1;
  if (keep >= static_cast<long>(sig)) {
    std::memcpy(R + 1, mant, sig);
    std::memset(R + 1 + sig, '0', static_cast<std::size_t>(keep) - sig);
    n = static_cast<std::size_t>(keep);
  } else if (keep >= 0) {
    n = static_cast<std::size_t>(keep);
    std::memcpy(R + 1, mant, n);
    if (mant[n] >= '5') {
      std::size_t i = n;
      for (; i > 0 && R[i] == '9'; --i) R[i] = '0';
      if (i > 0) {
        ++R[i];
      } else {
        R[0] = '1';
        digits = R;
        ++n;
      }
    }
  }
  bool zero = true;
  for (std::size_t i = 0; i < n && zero; ++i) zero = digits[i] == '0';
  if (zero) return FixedText(false, "0", 1, places, Thousands);
  return FixedText(std::signbit(X), digits, n, places, Thousands);
}

// Correctly rounded value of a text of digits with at most one ".", no sign.
double DigitsToDouble(const std::string& T) {
  if (T.empty()) return 0;
  double v = 0;
  auto res = std::from_chars(T.data(), T.data() + T.size(), v, std::chars_format::fixed);
  if (res.ec == std::errc::result_out_of_range) {
    // Too large gives infinity, too small gives zero; never a plausible finite value.
    return T.find_first_of("123456789") < T.find('.') ? HUGE_VAL : 0.0;
  }
  return v;
}

// The whole text a number in local format: optional sign, digits with at most one
// decimal separator, optional exponent; no thousands separators.
bool StrictLocalToFloat(const std::string& S, double& Value) {
  const char dec = DecSep();
  std::size_t i = 0;
  bool negative = false;
  if (i < S.size() && (S[i] == '+' || S[i] == '-')) negative = S[i++] == '-';
  std::string plain;
  bool anyDigit = false;
  while (i < S.size() && IsDigit(S[i])) {
    plain += S[i++];
    anyDigit = true;
  }
  if (i < S.size() && S[i] == dec) {
    plain += '.';
    ++i;
    while (i < S.size() && IsDigit(S[i])) {
      plain += S[i++];
      anyDigit = true;
    }
  }
  if (!anyDigit) return false;
  if (i < S.size() && (S[i] == 'e' || S[i] == 'E')) {
    plain += 'e';
    ++i;
    if (i < S.size() && (S[i] == '+' || S[i] == '-')) plain += S[i++];
    bool expDigit = false;
    while (i < S.size() && IsDigit(S[i])) {
      plain += S[i++];
      expDigit = true;
    }
    if (!expDigit) return false;
  }
  if (i != S.size()) return false;
  double v = 0;
  auto res = std::from_chars(plain.data(), plain.data() + plain.size(), v);
  if (res.ec != std::errc() || res.ptr != plain.data() + plain.size()) return false;
  Value = negative ? -v : v;
  return true;
}

// Beyond the single range a value counts as infinite (a plain cast would be undefined).
float ToSingle(double V) {
  if (V > FLT_MAX) return HUGE_VALF;
  if (V < -FLT_MAX) return -HUGE_VALF;
  return static_cast<float>(V);
}

const char kScramblerTable[] = "Ll-7UAMG_fIcqV52RpbawdZSuNQYBFDvKEr6mnHOPtj3XhTks0oJezx9Ci84W1yg";
static_assert(sizeof kScramblerTable == 65, "the scrambler needs 64 symbols");

int ScramblerValue(char c) {
  const char* p = c ? std::strchr(kScramblerTable, c) : nullptr;
  return p ? static_cast<int>(p - kScramblerTable) : -1;
}

bool IsDeviceName(const std::string& S) {
  const std::string U = UpperCase(S);
  if (U == "CON" || U == "PRN" || U == "AUX" || U == "NUL") return true;
  return U.size() == 4 && (U.compare(0, 3, "COM") == 0 || U.compare(0, 3, "LPT") == 0) && IsDigit(U[3]);
}

}  // namespace

// ---------------------------------------------------------------- number to text

std::string FloatToStrDP(int Digits, bool Thousands, double X) { return FormatFixed(X, Digits, Thousands); }

bool FixedUnits(double X, int Digits, std::uint64_t& Units, bool& Negative) {
  if (!std::isfinite(X)) return false;
  Digits = std::clamp(Digits, 0, 18);
  if (!UnitsOfFixed(X, Digits, Units)) return false;
  Negative = Units != 0 && std::signbit(X);
  return true;
}

std::string FloatToStrTrim(int Digits, bool Thousands, double X) {
  std::string S = FloatToStrDP(Digits, Thousands, X);
  if (Digits > 0 && CharInStr(DecSep(), S)) {
    S = TrimRightChar('0', S);
    if (LastChar(S) == DecSep()) S.pop_back();
  }
  return S;
}

std::string FloatToStrWhole(int MinDigits, float X) {
  const double x = X, within = 1e-6 * std::max(1.0, std::fabs(x));
  int dp = MinDigits;
  for (double p = std::pow(10.0, dp); dp < 6; ++dp, p *= 10)
    if (std::fabs(std::round(x * p) / p - x) <= within) break;
  return FloatToStrDP(dp, false, X);
}

std::string FloatToStrMax3DP(double X) {
  std::string S = FloatToStrTrim(3, false, X);
  if (!CharInStr(DecSep(), S) && IsDigit(LastChar(S))) {
    S += DecSep();
    S += '0';
  }
  return S;
}

std::string FloatToStrPad(int Width, int Digits, double X) {
  return PadLeft(FloatToStrDP(Digits, false, X), Width);
}

std::string FloatToDotStrPad(int Width, int Digits, double X) {
  return ReplaceChar(DecSep(), '.', FloatToStrPad(Width, Digits, X));
}

std::string FloatToDotStrDP(int Digits, bool Thousands, double X) {
  return DotSeparatedStr(FloatToStrDP(Digits, Thousands, X));
}

std::string MaxIntToStr(int A, int B) { return std::to_string(A > B ? A : B); }

int AutoDecimals(float X) {
  const float a = std::fabs(X);
  if (a > 100.0f) return 0;
  if (a > 25.0f) return 1;
  if (static_cast<long double>(a) > 0.1L) return 2;
  return 3;
}

// ------------------------------------------------- text to number, format change

std::string DotSeparatedStr(const std::string& S) {
  // The decimal separator goes to a placeholder first, so that a "." thousands
  // separator is removed without touching the decimals.
  const char placeholder = '\x01';
  std::string T = ReplaceChar(DecSep(), placeholder, S);
  T = ReplaceAll(std::string(1, ThouSep()), "", T);
  return ReplaceChar(placeholder, '.', T);
}

std::string SysSeparatedStr(const std::string& S) {
  std::string out;
  SysSeparatedStrInto(S, out);
  return out;
}

void SysSeparatedStrInto(std::string_view S, std::string& Out) {
  if (S.find(',') != std::string_view::npos)
    throw platform::Exception("SysSeparatedStr invalid parameter: " + std::string(S));
  // Out keeps its room: a file's texts mostly fit what it held.
  Out.assign(S.data(), S.size());
  const char dec = DecSep();
  if (dec == '.') return;
  for (char& c : Out)
    if (c == '.') c = dec;
}

std::string DotSeparatedExpr(const std::string& S) {
  const char dec = DecSep();
  if (dec == '.' || S.find('.') != std::string::npos) return S;
  return ReplaceChar(dec, '.', S);
}

std::string SysSeparatedExpr(const std::string& S) {
  std::string out;
  SysSeparatedExprInto(S, out);
  return out;
}

void SysSeparatedExprInto(std::string_view S, std::string& Out) {
  // Out keeps its room: a file's texts mostly fit what it held.
  Out.assign(S.data(), S.size());
  const char dec = DecSep();
  // A text holding a comma is kept as it stands.
  if (dec == '.' || S.find(',') != std::string_view::npos) return;
  for (char& c : Out)
    if (c == '.') c = dec;
}

double StrToFloatLoose(const std::string& S) {
  const char dec = DecSep();
  const char thou = ThouSep();
  std::string T = Trim(S);
  if (T.empty()) return 0;
  if (T[0] == dec) T.insert(T.begin(), '0');
  if (T == "-" || !(IsDigit(T[0]) || T[0] == '-')) return 0;
  const bool negative = T[0] == '-';
  if (negative) T.erase(0, 1);

  // Collect the digits the scan accepts, then convert them in one go so that the
  // value is the nearest double to the decimal number read.
  std::string plain;
  bool inDecimals = false;
  for (char c : T) {
    if (IsDigit(c)) {
      plain += c;
    } else if (c == dec) {
      if (inDecimals) break;
      inDecimals = true;
      plain += '.';
    } else if (c != thou) {
      break;
    }
  }
  if (!plain.empty() && plain[0] == '.') plain.insert(plain.begin(), '0');
  const double v = DigitsToDouble(plain);
  return negative && v != 0 ? -v : v;
}

double DotStrToFloat(std::string_view S) {
  // The usual text, digits with at most one point after an optional minus,
  // is read as it stands: the general reading below gives it the same value.
  // Its digits are gathered as a whole number (used while at most 15 are
  // significant) with the count of decimals.
  const std::size_t start = !S.empty() && S[0] == '-' ? 1 : 0;
  const std::size_t n = S.size();
  std::size_t i = start;
  std::uint64_t m = 0;
  int significant = 0, decimals = 0;
  auto digit = [&S](std::size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(S[k]) - '0'); };
  while (i < n && S[i] == '0') ++i;
  for (; i < n && digit(i) <= 9; ++i, ++significant) m = m * 10 + digit(i);
  bool digits = i > start;
  if (i < n && S[i] == '.') {
    const std::size_t point = ++i;
    if (m == 0)
      for (; i < n && S[i] == '0'; ++i) ++decimals;
    for (; i < n && digit(i) <= 9; ++i, ++significant, ++decimals) m = m * 10 + digit(i);
    digits = digits || i > point;
  }
  const bool plain = start < n && i == n;
  if (plain && digits) {
    // With at most 15 significant digits and 22 decimals the whole number and
    // the power of ten are both exact, so one division gives the nearest
    // double, as from_chars does, at a fraction of its cost.
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (significant <= 15 && decimals <= 22) {
      const double v = static_cast<double>(m) / kPow10[decimals];
      return start == 1 && v != 0 ? -v : v;
    }
    double v = 0;
    const auto res = std::from_chars(S.data() + start, S.data() + S.size(), v, std::chars_format::fixed);
    if (res.ec == std::errc() && res.ptr == S.data() + S.size()) return start == 1 && v != 0 ? -v : v;
  }
  return StrToFloatLoose(ReplaceChar('.', DecSep(), std::string(S)));
}

bool ReadDotNumber(std::string_view S, double& Value) {
  Value = 0;
  // Mostly digits, a point and digits, perhaps after a minus: with at most 15
  // significant digits and 22 decimals the whole number and the power of ten
  // are exact, so one division gives the nearest double, as from_chars does.
  // Anything else is read by from_chars itself.
  {
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const std::size_t n = S.size();
    const bool negative = n > 0 && S[0] == '-';
    std::size_t i = negative ? 1 : 0;
    std::uint64_t m = 0;
    int significant = 0, decimals = 0;
    auto digit = [&S](std::size_t k) {
      return static_cast<unsigned>(static_cast<unsigned char>(S[k]) - '0');
    };
    const std::size_t first = i;
    bool started = false;  // past the leading zeros
    for (; i < n && digit(i) <= 9; ++i) {
      m = m * 10 + digit(i);
      started = started || digit(i) != 0;
      significant += started ? 1 : 0;
    }
    bool plain = i > first;
    if (plain && i < n && S[i] == '.') {
      const std::size_t point = ++i;
      for (; i < n && digit(i) <= 9; ++i, ++decimals) {
        m = m * 10 + digit(i);
        started = started || digit(i) != 0;
        significant += started ? 1 : 0;
      }
      plain = i > point;
    }
    if (plain && i == n && significant <= 15 && decimals <= 22) {
      const double v = static_cast<double>(m) / kPow10[decimals];
      Value = negative ? -v : v;
      return true;
    }
  }
  double v = 0;
  const auto [end, ec] = std::from_chars(S.data(), S.data() + S.size(), v);
  if (S.empty() || ec != std::errc() || end != S.data() + S.size() || !std::isfinite(v)) return false;
  Value = v;
  return true;
}

int StrToIntLoose(const std::string& S) {
  const char thou = ThouSep();
  std::string T = Trim(S);
  if (T.empty() || T == "-" || !(IsDigit(T[0]) || T[0] == '-')) return 0;
  const bool negative = T[0] == '-';
  if (negative) T.erase(0, 1);
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT_MIN) : INT_MAX;
  std::int64_t v = 0;
  for (char c : T) {
    if (IsDigit(c)) {
      v = v * 10 + (c - '0');
      if (v > limit) throw platform::EIntOverflow();
    } else if (c != thou) {
      break;
    }
  }
  return static_cast<int>(negative ? -v : v);
}

int StrToIntOrZero(const std::string& S) {
  const std::string T = RemoveChar(' ', S);
  std::size_t i = 0;
  if (i < T.size() && (T[i] == '+' || T[i] == '-')) ++i;
  if (i == T.size()) return 0;
  for (std::size_t j = i; j < T.size(); ++j)
    if (!IsDigit(T[j])) return 0;
  const bool negative = T[0] == '-';
  std::int64_t v = 0;
  for (std::size_t j = i; j < T.size(); ++j) {
    v = v * 10 + (T[j] - '0');
    if (v > static_cast<std::int64_t>(INT_MAX) + 1) return 0;
  }
  if (negative) v = -v;
  if (v > INT_MAX || v < INT_MIN) return 0;
  return static_cast<int>(v);
}

bool IsDigitsOnly(const std::string& S) {
  for (char c : S)
    if (!IsDigit(c)) return false;
  return true;
}

bool CheckNumStr(std::string& S, int Digits, float Min, float Max) {
  const char dec = DecSep();
  S = Trim(S);
  if (S.empty()) S = "0";
  if (S[0] == dec)
    S.insert(S.begin(), '0');
  else if (S.size() >= 2 && S[0] == '-' && S[1] == dec)
    S.insert(S.begin() + 1, '0');
  if (LastChar(S) == dec) S += '0';

  double value = 0;
  bool ok = StrictLocalToFloat(S, value);
  if (!ok) value = 0;
  // The limits are singles: compare at their precision, so that a typed "0.1"
  // meets a limit of 0.1 instead of falling a hair short of it.
  if (ok) ok = Min <= ToSingle(value) && ToSingle(value) <= Max;
  if (ToSingle(value) < Min) value = Min;
  if (ToSingle(value) > Max) value = Max;

  if (Digits > 0)
    S = FloatToStrDP(Digits, false, value);
  else if (Digits == -1)
    S = FloatToStrMax3DP(value);
  return ok;
}

// ---------------------------------------------------------------- character search

bool CharInStr(char Ch, const std::string& S) { return S.find(Ch) != std::string::npos; }

int CharPos(char Ch, const std::string& S) { return CharPosFrom(Ch, S, 1); }

int CharPosFrom(char Ch, const std::string& S, int From) {
  if (From < 1) From = 1;
  if (static_cast<std::size_t>(From) > S.size()) return 0;
  const std::size_t p = S.find(Ch, static_cast<std::size_t>(From) - 1);
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

int LastCharPos(char Ch, const std::string& S) {
  const std::size_t p = S.rfind(Ch);
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

int CharCount(char Ch, const std::string& S) {
  int n = 0;
  for (char c : S)
    if (c == Ch) ++n;
  return n;
}

int NthCharPos(char Ch, int N, const std::string& S) {
  if (N < 1) return 0;
  for (std::size_t i = 0; i < S.size(); ++i)
    if (S[i] == Ch && --N == 0) return static_cast<int>(i) + 1;
  return 0;
}

char LastChar(const std::string& S) { return S.empty() ? '\0' : S.back(); }

// ------------------------------------------------------------------------ editing

namespace {

// The last position from P down where Find starts in S.
std::size_t LastFindFrom(const std::string& S, std::string_view Find, std::size_t P) {
  const char first = Find.front();
  for (std::size_t f = P + 1; f-- > 0;)
    if (S[f] == first && S.compare(f, Find.size(), Find) == 0) return f;
  return std::string::npos;
}

// ReplaceAll's work on a text in which Find occurs, taken over as Work: the
// finds and replacements come as views, so that a caller's literals make no
// strings of their own.
std::string ReplaceFound(std::string_view Find, std::string_view Repl, std::string Work) {
  const std::size_t m = Find.size();
  // Positions are tried from the end. A match may take in characters of a Repl
  // inserted further right ("***", "**" -> "*" gives "*"), so the text is kept as
  // the part of Work still untouched, [0, L), and the finished tail (reversed):
  // a window that reaches the tail is tried a position at a time, and below it
  // the next match in the untouched part is searched for.
  std::string doneRev;
  std::size_t L = Work.size();
  auto matchAt = [&](std::size_t p) {
    const std::size_t inWork = L - p;  // less than m: the window reaches the tail
    if (doneRev.size() < m - inWork || Work.compare(p, inWork, Find.substr(0, inWork)) != 0) return false;
    for (std::size_t k = inWork; k < m; ++k)
      if (doneRev[doneRev.size() - 1 - (k - inWork)] != Find[k]) return false;
    return true;
  };
  auto replaceAt = [&](std::size_t p) {
    if (p + m > L)
      doneRev.resize(doneRev.size() - (p + m - L));
    else  // the untouched text after the match joins the tail
      doneRev.append(std::make_reverse_iterator(Work.begin() + static_cast<std::ptrdiff_t>(L)),
                     std::make_reverse_iterator(Work.begin() + static_cast<std::ptrdiff_t>(p + m)));
    L = p;
    doneRev.append(Repl.rbegin(), Repl.rend());
  };
  for (std::size_t next = Work.size() - m + 1; next > 0;) {
    const std::size_t p = next - 1;
    if (p + m > L) {
      if (matchAt(p)) replaceAt(p);
      next = p;
      continue;
    }
    const std::size_t f = LastFindFrom(Work, Find, p);
    if (f == std::string::npos) break;
    replaceAt(f);
    next = f;
  }
  Work.resize(L);
  Work.append(doneRev.rbegin(), doneRev.rend());
  return Work;
}

}  // namespace

std::string ReplaceAll(const std::string& Find, const std::string& Repl, const std::string& S) {
  if (Find.empty() || Find == Repl || S.find(Find) == std::string::npos) return S;
  return ReplaceFound(Find, Repl, S);
}

void ReplaceAllIn(std::string& S, std::string_view Find, std::string_view Repl) {
  if (Find.empty() || Find == Repl || S.find(Find) == std::string::npos) return;
  S = ReplaceFound(Find, Repl, std::move(S));
}

std::string ReplaceChar(char FromCh, char ToCh, const std::string& S) {
  std::string T = S;
  for (char& c : T)
    if (c == FromCh) c = ToCh;
  return T;
}

std::string RemoveChar(char Ch, const std::string& S) {
  std::string T;
  T.reserve(S.size());
  for (char c : S)
    if (c != Ch) T += c;
  return T;
}

std::string TrimLeftChar(char Ch, const std::string& S) {
  const std::size_t p = S.find_first_not_of(Ch);
  return p == std::string::npos ? std::string() : S.substr(p);
}

std::string TrimRightChar(char Ch, const std::string& S) {
  const std::size_t p = S.find_last_not_of(Ch);
  return p == std::string::npos ? std::string() : S.substr(0, p + 1);
}

std::string TrimChar(char Ch, const std::string& S) { return TrimLeftChar(Ch, TrimRightChar(Ch, S)); }

std::string TrimLeadingSpaces(const std::string& S) {
  std::size_t i = 0;
  while (i < S.size() && IsBlank(S[i])) ++i;
  return S.substr(i);
}

std::string Trim(const std::string& S) {
  std::size_t b = 0, e = S.size();
  while (b < e && IsBlank(S[b])) ++b;
  while (e > b && IsBlank(S[e - 1])) --e;
  return S.substr(b, e - b);
}

std::string PadRight(const std::string& S, int Len, char Ch) {
  const std::size_t n = CodePointCount(S);
  return Len > 0 && n < static_cast<std::size_t>(Len) ? S + std::string(Len - n, Ch) : S;
}

std::string PadLeft(const std::string& S, int Len, char Ch) {
  const std::size_t n = CodePointCount(S);
  return Len > 0 && n < static_cast<std::size_t>(Len) ? std::string(Len - n, Ch) + S : S;
}

std::string RightChars(const std::string& S, int N) {
  if (N <= 0) return std::string();
  if (static_cast<std::size_t>(N) >= S.size()) return S;
  std::size_t start = S.size() - static_cast<std::size_t>(N);
  // Never start inside a multi-byte character.
  while (start > 0 && IsUtf8Continuation(S[start])) --start;
  return S.substr(start);
}

void SwapStr(std::string& A, std::string& B) { A.swap(B); }

std::string PlainLowerKey(const std::string& S) {
  std::string T;
  for (char c : S)
    if (!IsBlank(c) && c != '.' && c != ',') T += c;
  return LowerCase(T);
}

std::string AlphaNumOnly(const std::string& S) {
  std::string T;
  for (char c : S)
    if (IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) T += c;
  return T;
}

std::string PluralS(int N) { return N == 1 ? "" : "s"; }

std::string SafeFileName(const std::string& S) {
  if (S.empty() || IsDeviceName(S)) return std::string();
  std::string T;
  for (char c : S) {
    // Control characters are refused by file systems too (and a NUL would cut the path).
    if (static_cast<unsigned char>(c) < 32 || std::strchr(":\\/<>\"|?*", c) != nullptr) continue;
    T += c;
  }
  T = Trim(T);
  // Cleaning may leave a device name ("C:ON") or a name that means a folder.
  if (IsDeviceName(T) || T == "." || T == "..") return std::string();
  return T;
}

std::string UpperCase(const std::string& S) {
  std::string T = S;
  for (char& c : T)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return T;
}

std::string LowerCase(const std::string& S) {
  std::string T = S;
  for (char& c : T)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return T;
}

bool DeclaresWindows1252(const std::string& Declaration) {
  const std::string decl = LowerCase(Declaration);
  const std::size_t enc = decl.find("encoding");
  if (enc == std::string::npos) return false;
  const std::size_t q = decl.find_first_of("\"'", enc);
  if (q == std::string::npos) return false;
  const std::size_t qe = decl.find(decl[q], q + 1);
  if (qe == std::string::npos) return false;
  const std::string name = Trim(decl.substr(q + 1, qe - q - 1));
  // Latin-1 labels are read as Windows-1252 too: 8-bit writers use them loosely.
  return name == "windows-1252" || name == "cp1252" || name == "iso-8859-1" || name == "latin1" ||
         name == "iso8859-1";
}

namespace {
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

// Without copies: the project reader matches every attribute name with it.
bool SameText(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i)
    if (A[i] != B[i] && LowerAscii(A[i]) != LowerAscii(B[i])) return false;
  return true;
}

// ---------------------------------------------------------------- fields and words

void SplitFields4(const std::string& S, std::string& P1, std::string& P2, std::string& P3, std::string& P4,
                  char Sep) {
  std::string rest = S;
  std::string* parts[] = {&P1, &P2, &P3};
  P1.clear();
  P2.clear();
  P3.clear();
  P4.clear();
  for (std::string* p : parts) {
    const std::size_t k = rest.find(Sep);
    if (k == std::string::npos) {
      *p = rest;
      return;
    }
    *p = rest.substr(0, k);
    rest.erase(0, k + 1);
  }
  P4 = rest;
}

int CommaFieldCount(const std::string& S) { return S.empty() ? 0 : CharCount(',', S) + 1; }

std::string CommaField(const std::string& S, int N) {
  const int commas = CharCount(',', S);
  if (N < 1 || N > commas + 1) return std::string();
  const std::size_t start = N == 1 ? 0 : static_cast<std::size_t>(NthCharPos(',', N - 1, S));
  const std::size_t end = N == commas + 1 ? S.size() : static_cast<std::size_t>(NthCharPos(',', N, S)) - 1;
  return TrimChar(' ', S.substr(start, end - start));
}

std::string AfterLastComma(const std::string& S) {
  const std::size_t p = S.rfind(',');
  return p == std::string::npos ? S : S.substr(p + 1);
}

std::string CutField(std::string& S, char Sep) {
  const std::size_t p = S.find(Sep);
  std::string field;
  if (p == std::string::npos) {
    field.swap(S);
  } else {
    field = S.substr(0, p);
    S.erase(0, p + 1);
  }
  return field;
}

int CutIntField(std::string& S) { return StrToIntOrZero(CutField(S, ',')); }

std::string FirstWords(int N, const std::string& S) {
  if (N < 1 || S.empty()) return std::string();
  std::size_t i = 0;
  while (i < S.size() && IsBlank(S[i])) ++i;
  int words = 0;
  for (; i < S.size(); ++i) {
    if (IsBlank(S[i]) && !IsBlank(S[i - 1]) && ++words == N) break;
  }
  return S.substr(0, i);
}

std::string CutFirstWords(int N, std::string& S) {
  if (N < 1 || S.empty()) return std::string();
  std::string first = FirstWords(N, S);
  S = TrimLeadingSpaces(S.substr(first.size()));
  return first;
}

int WordCount(const std::string& S) {
  int n = 0;
  for (std::size_t i = 0; i < S.size(); ++i)
    if (!IsBlank(S[i]) && (i == 0 || IsBlank(S[i - 1]))) ++n;
  return n;
}

// ------------------------------------------------------------------------ numbers

float LinInterp(float X1, float Y1, float X2, float Y2, float X) {
  return static_cast<float>(LinInterpD(X1, Y1, X2, Y2, X));
}

double LinInterpD(double X1, double Y1, double X2, double Y2, double X) {
  // A missing abscissa must not pass for one of the end values.
  if (std::isnan(X) || std::isnan(X1) || std::isnan(X2)) return std::nan("");
  if ((X1 <= X2 && X <= X1) || (X1 >= X2 && X >= X1)) return Y1;
  if ((X1 < X && X < X2) || (X2 < X && X < X1)) return Y1 + (X - X1) / (X2 - X1) * (Y2 - Y1);
  return Y2;
}

bool InRange(long double X, long double Lo, long double Hi) { return Lo <= X && X <= Hi; }

bool ClampInt(int& V, int Lo, int Hi) {
  if (V < Lo) {
    V = Lo;
    return true;
  }
  if (V > Hi) {
    V = Hi;
    return true;
  }
  return false;
}

// ------------------------------------------------------------------ text scrambler

// Works on the UTF-8 bytes, so every text, whatever its characters, comes back
// unchanged (apart from the padding blanks).
std::string EncodeWrapped(const std::string& T) {
  std::string P = T;
  if (P.size() % 3 != 0) P.append(3 - P.size() % 3, ' ');
  std::string out = "(((";
  out.reserve(3 + P.size() / 3 * 4 + 3);
  for (std::size_t i = 0; i < P.size(); i += 3) {
    const std::uint32_t v = static_cast<std::uint32_t>(static_cast<unsigned char>(P[i])) << 16 |
                            static_cast<std::uint32_t>(static_cast<unsigned char>(P[i + 1])) << 8 |
                            static_cast<unsigned char>(P[i + 2]);
    out += kScramblerTable[(v >> 18) & 63];
    out += kScramblerTable[(v >> 12) & 63];
    out += kScramblerTable[(v >> 6) & 63];
    out += kScramblerTable[v & 63];
  }
  out += ")))";
  return out;
}

std::string DecodeWrapped(const std::string& E) {
  std::size_t b = 0, e = E.size();
  while (b < e && E[b] == '(') ++b;
  while (e > b && E[e - 1] == ')') --e;
  std::string out;
  for (std::size_t i = b; i + 4 <= e; i += 4) {
    std::uint32_t v = 0;
    bool valid = true;
    for (std::size_t k = 0; k < 4; ++k) {
      const int s = ScramblerValue(E[i + k]);
      if (s < 0) valid = false;
      v = v << 6 | static_cast<std::uint32_t>(s & 63);
    }
    // A group with a foreign symbol was not written by the encoder: leave it out.
    if (!valid) continue;
    out += static_cast<char>((v >> 16) & 255);
    out += static_cast<char>((v >> 8) & 255);
    out += static_cast<char>(v & 255);
  }
  while (!out.empty() && out.back() == '\0') out.pop_back();
  return out;
}

// ------------------------------------------------------------ shared small texts

const char* const YesNoText[2] = {"N", "Y"};
const char* const PassFailText[2] = {" <e>FAIL<->", " OK"};
const char* const (&OKFailText)[2] = PassFailText;

std::string PassFailSuffix(bool Passes) { return PassFailText[Passes ? 1 : 0]; }

std::string PluralSuffix(bool MoreThanOne) { return MoreThanOne ? "s" : ""; }

bool StartsWithBang(const std::string& S) { return FirstChar(S) == '!'; }

bool IsScriptText(const platform::TStringList* Notes) {
  if (!Notes) return false;
  for (int i = 0; i < Notes->Count(); ++i) {
    const std::string T = Trim(UpperCase((*Notes)[i]));
    if (T.empty()) continue;
    if (T.compare(0, 2, "//") == 0) return true;
    const std::size_t assign = T.find(":=");
    if (assign != std::string::npos && assign >= 1) return true;
    if (T.find("OUTPUT.ADD") != std::string::npos) return true;
  }
  return false;
}

void AppendUtf8(std::string& Out, char32_t C) {
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | (C >> 6));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (C >> 18));
    Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

std::size_t Utf8CharLenAt(std::string_view S, std::size_t I) {
  if (I >= S.size()) return 0;
  const unsigned char b = static_cast<unsigned char>(S[I]);
  if (b < 0x80) return 1;
  std::size_t len = 0;
  char32_t cp = 0, least = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2, cp = b & 0x1F, least = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    len = 3, cp = b & 0x0F, least = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4, cp = b & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (I + len > S.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const unsigned char c = static_cast<unsigned char>(S[I + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // The shortest form only, and no surrogate or code point past the last.
  if (cp < least || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
  return len;
}

std::size_t InvalidUtf8At(std::string_view S) {
  std::size_t i = 0;
  const std::size_t n = S.size();
  const char* const p = S.data();
  while (i < n) {
    // Plain ASCII runs are most of every file: taken 64 bytes, then eight, at
    // a time, words with no high bit set being ASCII characters.
    constexpr std::uint64_t high = 0x8080808080808080u;
    // Each word loaded on its own: through an array the compiler copies the
    // block to the stack first.
    auto word = [p](std::size_t at) {
      std::uint64_t w;
      std::memcpy(&w, p + at, 8);
      return w;
    };
    for (; i + 64 <= n; i += 64) {
      const std::uint64_t any = word(i) | word(i + 8) | word(i + 16) | word(i + 24) | word(i + 32) |
                                word(i + 40) | word(i + 48) | word(i + 56);
      if (any & high) break;
    }
    for (; i + 8 <= n; i += 8)
      if (word(i) & high) break;
    while (i < n && static_cast<unsigned char>(p[i]) < 0x80) ++i;
    if (i == n) break;
    const std::size_t len = Utf8CharLenAt(S, i);
    if (len == 0) return i;
    i += len;
  }
  return std::string_view::npos;
}

std::string ValidUtf8(std::string_view S) {
  std::size_t bad = InvalidUtf8At(S);
  if (bad == std::string_view::npos) return std::string(S);
  std::string out(S.substr(0, bad));
  for (std::size_t i = bad; i < S.size();) {
    const std::size_t len = Utf8CharLenAt(S, i);
    if (len == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(S.substr(i, len));
      i += len;
    }
  }
  return out;
}

std::string Utf16ToUtf8(const std::string& bytes, bool bigEndian) {
  std::string out;
  std::size_t n = bytes.size() / 2;
  auto unit = [&](std::size_t i) -> std::uint32_t {
    unsigned char a = static_cast<unsigned char>(bytes[2 * i]);
    unsigned char b = static_cast<unsigned char>(bytes[2 * i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t u = unit(i);
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < n) {
      std::uint32_t l = unit(i + 1);
      if (l >= 0xDC00 && l < 0xE000) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (l - 0xDC00));
        ++i;
        continue;
      }
    }
    if (u >= 0xD800 && u < 0xE000) u = 0xFFFD;
    AppendUtf8(out, u);
  }
  return out;
}
