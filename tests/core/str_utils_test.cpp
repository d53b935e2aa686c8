/*
 * Checks the text and number helpers against tables worked by hand, plain second versions written
 * here, and the standard library's from_chars. Tables for locale-dependent helpers are mostly
 * written with a point decimal and comma thousands; InLocale turns them round for the second
 * locale, and a ScopedLocale object has to be alive while the helper runs. Random tests start from
 * fixed seeds, so a failure can be repeated on the same build. Where a helper has a copying and an
 * in-place form, or a quick and a lenient one, the same cases go through both so that they cannot
 * drift apart.
 */
#include "core/str_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/locale.h"
#include "platform/string_list.h"

namespace {

// Expected texts are written for a "." decimal and "," thousands locale; this
// turns them into the "," decimal and "." thousands form.
std::string Commafy(const std::string& S) {
  // Both separators are swapped in a single pass. Two replacements, one after the other, would
  // merge them: 1,234.5 would first become 1,234,5, and the second step could not tell which comma
  // was the decimal.
  std::string T = S;
  for (char& c : T) c = c == '.' ? ',' : c == ',' ? '.' : c;
  return T;
}

// The comma flag says whether table texts have to be turned round before use; it must agree with
// the separators in the same row.
struct LocaleCase {
  char decimal, thousands;
  bool comma;
};
const LocaleCase kLocales[] = {{'.', ',', false}, {',', '.', true}};

// Used on inputs as well as on expected texts. Words such as NAN hold neither separator and pass
// through unchanged.
std::string InLocale(const LocaleCase& L, const std::string& dotText) {
  return L.comma ? Commafy(dotText) : dotText;
}

// A number to text with a count of places, thousands grouped only where the
// case asks; each case is checked in each locale.
struct DPCase {
  // Places after the decimal. A negative count is accepted: the case with -1 expects 2.5 to give
  // 3, as it does with 0 places.
  int digits;
  double x;
  const char* expected;
  bool thousands = false;
};

void ExpectFloatToStrDPInEachLocale(std::span<const DPCase> Cases) {
  for (const auto& L : kLocales) {
    // The separators stay in force until this object dies at the end of the pass, so it has to be
    // declared inside the loop.
    platform::ScopedLocale loc(L.decimal, L.thousands);
    for (const auto& c : Cases)
      EXPECT_EQ(FloatToStrDP(c.digits, c.thousands, c.x), InLocale(L, c.expected))
          << "x=" << c.x << " digits=" << c.digits << " thousands=" << c.thousands << " comma=" << L.comma;
  }
}

}  // namespace

// ------------------------------------------------------------- number to text

TEST(FloatToStrDP, RoundsHalfAwayFromZeroOnFifteenSignificantDigits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Two roundings follow one another: first to fifteen significant digits, then half away from
  // zero at the place asked for. The double for 1.005 lies just below the half, but its
  // fifteen-digit form is 1.00500000000000, which gives 1.01; rounding the binary value directly
  // would give 1.00.
  const DPCase cases[] = {
      {0, 0.5, "1"},
      {0, 1.5, "2"},
      {0, 2.5, "3"},
      {0, -0.5, "-1"},
      {0, -2.5, "-3"},
      {0, 999.5, "1000"},
      // The binary values lie just below the half; their 15-digit forms do not.
      {2, 2.675, "2.68"},
      {2, 1.005, "1.01"},
      {2, 0.285, "0.29"},
      {2, -2.675, "-2.68"},
      {2, 999.995, "1000.00"},
      {2, 9.995, "10.00"},
      {1, 99.96, "100.0"},
      {0, 4.9e-324, "0"},
      // Fifteen digits of 9999999.9999999944 are 9999999.99999999, not 10^7.
      {8, 9999999.9999999944, "9999999.99999999"},
      // 1311/2^17 and 1313/2^17 hold sixteen digits exactly, the last a 5:
      // the fifteen-digit form takes the even digit (...688 and ...312).
      {18, 0.01000213623046875, "0.010002136230468800"},
      {18, 0.01001739501953125, "0.010017395019531200"},
      // Rounding at the first significant digit.
      {2, 0.005, "0.01"},
      {1, 0.05, "0.1"},
      {1, 0.04999, "0.0"},
      {2, 1e-20, "0.00"},
      // A result that rounds to zero carries no sign.
      {2, -0.004, "0.00"},
      {2, -0.0, "0.00"},
      {0, -0.4, "0"},
      {2, -0.005, "-0.01"},
      {3, 0, "0.000"},
      // Singles print through their exact double value.
      {2, 0.1f, "0.10"},
      {9, 0.1f, "0.100000001"},
      // Past 15 digits the places are zeros.
      {2, 1e20, "100000000000000000000.00"},
      {0, 123456789012345678.0, "123456789012346000"},
      {18, 1.0 / 3.0, "0.333333333333333000"},
      {-1, 2.5, "3"},
      {2, nan, "NAN"},
      {2, inf, "INF"},
      {2, -inf, "-INF"},
  };
  ExpectFloatToStrDPInEachLocale(cases);
}

// Across the sizes: the fifteen-digit form of each value worked by hand, then
// rounded half away from zero at the last place asked for; the text is the
// same however many digits the value and its places take together.
TEST(FloatToStrDP, KeepsTheFifteenDigitFormAtEverySizeAndPlaceCount) {
  const DPCase cases[] = {
      // 99999999999999.99 is held as ...99.984375: fifteen digits round it up.
      {2, 99999999999999.99, "100000000000000.00"},
      // 123456789.123457 to fifteen digits, then 4 places.
      {4, 123456789.123456789, "123456789.1235"},
      {4, 123456789.123456789, "123,456,789.1235", true},
      // 1234567890.12346 to fifteen digits, then zeros past them.
      {5, 1234567890.1234567, "1234567890.12346"},
      {6, 1234567890.1234567, "1234567890.123460"},
      {9, 1234567890.1234567, "1234567890.123460000"},
      {10, 1234567890.1234567, "1234567890.1234600000"},
      {10, -1234567890.1234567, "-1,234,567,890.1234600000", true},
      // 10000000000000.5 is held exactly: the half goes up.
      {0, 10000000000000.5, "10000000000001"},
      {0, -10000000000000.5, "-10,000,000,000,001", true},
      // The smallest sizes: a 5 in the first dropped place rounds up.
      {7, 1e-7, "0.0000001"},
      {6, 1e-7, "0.000000"},
      {6, 5e-7, "0.000001"},
      {6, -5e-7, "-0.000001"},
      {6, -4.9e-7, "0.000000"},
      {3, -0.0005, "-0.001"},
      // The double just below a half is 0.500000000000000 to fifteen digits.
      {0, 0.49999999999999994, "1"},
      // From 10^14 up.
      {2, 1e14, "100000000000000.00"},
      {0, 9.99999999999999e18, "9999999999999990000"},
      {2, 1.8e19, "18,000,000,000,000,000,000.00", true},
      // Both zeros, either sign, with and without places.
      {0, 0.0, "0", true},
      {4, -0.0, "0.0000", true},
  };
  ExpectFloatToStrDPInEachLocale(cases);
  // The largest double: 1.79769313486232 x 10^308, 309 digits in all.
  EXPECT_EQ(FloatToStrDP(0, false, DBL_MAX), "179769313486232" + std::string(294, '0'));
  // This runs outside the helper's scoped locales, so the point expected here is that of the
  // locale in force by default.
  EXPECT_EQ(FloatToStrDP(1, false, -DBL_MAX), "-179769313486232" + std::string(294, '0') + ".0");
}

// FixedUnits is the number FloatToStrDP writes, as whole units with its sign,
// wherever it answers: over round, tied and random values, every place count
// and both signs, and the extremes it leaves to the text.
TEST(FixedUnits, IsTheNumberFloatToStrDPWrites) {
  // The fixed values cover nought, ties such as 0.5 and 2.675, a very small number and one close
  // to 10^14, where fifteen digits leave few places for decimals.
  std::vector<double> xs = {0, 0.5, 1.0005, 2.675, 4.2, 12.34567, 1e-7, 9.99999999999995e13, 123456.7890125};
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> mantissa(1, 10);
  std::uniform_int_distribution<int> power(-8, 14);
  for (int i = 0; i < 4000; ++i) xs.push_back(mantissa(rng) * std::pow(10.0, power(rng)));
  // Singles widened to double carry long binary tails, unlike short decimals. The remainder keeps
  // the sign of the power, so the exponents here run from -5 to 5.
  for (int i = 0; i < 4000; ++i)
    xs.push_back(static_cast<float>(mantissa(rng) * std::pow(10.0, power(rng) % 6)));
  int answered = 0;
  for (const double x : xs)
    for (const double v : {x, -x})
      for (int digits = 0; digits <= 6; ++digits) {
        std::uint64_t units = 0;
        bool negative = false;
        // A false answer means the value is left to the text form, so there is nothing to compare.
        // The count below keeps this skip from emptying the test.
        if (!FixedUnits(v, digits, units, negative)) continue;
        ++answered;
        std::string t = std::to_string(units);
        // Noughts are added until one digit stands before the point. With 5 units and 3 places,
        // the text grows to 0005 and the point then makes it 0.005.
        if (static_cast<int>(t.size()) <= digits)
          t.insert(0, static_cast<std::size_t>(digits) + 1 - t.size(), '0');
        if (digits > 0) t.insert(t.size() - static_cast<std::size_t>(digits), ".");
        EXPECT_EQ(FloatToStrDP(digits, false, v), (negative ? "-" : "") + t) << v << " to " << digits;
      }
  // There are 8009 values, two signs and seven place counts, 112126 calls in all. More than 100000
  // must be answered, so a change that declines many more values fails here even if the rest
  // agree.
  EXPECT_GT(answered, 100000);
  std::uint64_t units = 0;
  bool negative = false;
  EXPECT_FALSE(FixedUnits(std::numeric_limits<double>::quiet_NaN(), 3, units, negative));
  EXPECT_FALSE(FixedUnits(std::numeric_limits<double>::infinity(), 3, units, negative));
  // At three places this would need about 10^303 units, far more than 64 bits can hold, so the
  // function has to decline.
  EXPECT_FALSE(FixedUnits(1e300, 3, units, negative));
  ASSERT_TRUE(FixedUnits(-0.0004, 3, units, negative));
  EXPECT_EQ(units, 0u);
  EXPECT_FALSE(negative) << "nought has no sign, as written";
  ASSERT_TRUE(FixedUnits(2.675, 2, units, negative));
  EXPECT_EQ(units, 268u) << "half away from zero on fifteen digits";
}

TEST(FloatToStrDP, GroupsThousandsOfTheIntegerPartOnly) {
  struct Case {
    int digits;
    double x;
    const char* expected;
  } cases[] = {
      {2, 1234.5, "1,234.50"},
      {2, 1234567.891, "1,234,567.89"},
      {2, -1234.5, "-1,234.50"},
      {0, 999, "999"},
      {0, 1000, "1,000"},
      {0, 100000, "100,000"},
      {2, 999999.999, "1,000,000.00"},
      {4, 0.12345, "0.1235"},
      {0, -999999.5, "-1,000,000"},
  };
  for (const auto& L : kLocales) {
    platform::ScopedLocale loc(L.decimal, L.thousands);
    for (const auto& c : cases) {
      EXPECT_EQ(FloatToStrDP(c.digits, true, c.x), InLocale(L, c.expected)) << c.x;
      // File format: "." and never a separator.
      std::string file = c.expected;
      // The table is in point form, so dropping its commas gives the file text. The call above
      // passes true for thousands in the display form; the file form gets true as well and must
      // ignore it.
      file.erase(std::remove(file.begin(), file.end(), ','), file.end());
      EXPECT_EQ(FloatToDotStrDP(c.digits, true, c.x), file) << c.x;
    }
  }
}

TEST(FloatToStrDP, SpacesAsThousandsSeparator) {
  platform::ScopedLocale loc(',', ' ');
  EXPECT_EQ(FloatToStrDP(2, true, 1234567.5), "1 234 567,50");
  EXPECT_EQ(FloatToDotStrDP(2, true, 1234567.5), "1234567.50");
}

TEST(FloatToStrTrim, TrimsZerosAndBareSeparatorOnlyWithDecimals) {
  // Noughts go only when they follow a decimal: 2.000 shrinks to 2 and loses its separator, while
  // 100 with no places keeps its noughts. A small negative such as -0.0001 rounds to 0.000 first
  // and so ends as 0 without a sign.
  struct Case {
    int digits;
    bool thousands;
    double x;
    const char* expected;
  } cases[] = {
      {3, false, 2.5, "2.5"},   {3, false, 2.0, "2"},         {0, false, 100, "100"},
      {2, true, 1000, "1,000"}, {2, true, 1200.5, "1,200.5"}, {3, false, -0.0001, "0"},
      {2, false, 10, "10"},
  };
  for (const auto& L : kLocales) {
    platform::ScopedLocale loc(L.decimal, L.thousands);
    for (const auto& c : cases)
      EXPECT_EQ(FloatToStrTrim(c.digits, c.thousands, c.x), InLocale(L, c.expected)) << c.x;
  }
}

TEST(FloatToStrMax3DP, KeepsAtLeastOneDecimal) {
  // Up to three places are kept, but the first one stays even when it is nought: 2.000 becomes
  // 2.0, and 0.0005 rounds to 0.001.
  struct Case {
    double x;
    const char* expected;
  } cases[] = {
      {2.0, "2.0"},     {7, "7.0"},         {0.12345, "0.123"}, {0.0005, "0.001"},
      {-0.0001, "0.0"}, {1234.5, "1234.5"}, {-2.25, "-2.25"},   {100, "100.0"},
  };
  for (const auto& L : kLocales) {
    platform::ScopedLocale loc(L.decimal, L.thousands);
    for (const auto& c : cases) EXPECT_EQ(FloatToStrMax3DP(c.x), InLocale(L, c.expected)) << c.x;
  }
}

TEST(FloatToStrPad, PadsOnTheLeftWithoutThousands) {
  for (const auto& L : kLocales) {
    platform::ScopedLocale loc(L.decimal, L.thousands);
    EXPECT_EQ(FloatToStrPad(8, 2, 3.14159), InLocale(L, "    3.14"));
    // The width is a minimum: a text already longer than it is returned whole, not cut.
    EXPECT_EQ(FloatToStrPad(2, 2, 3.14159), InLocale(L, "3.14"));
    EXPECT_EQ(FloatToStrPad(8, 2, 1234.5), InLocale(L, " 1234.50"));
    EXPECT_EQ(FloatToDotStrPad(8, 2, 1234.5), " 1234.50");
    // Rounding comes before padding: -0.25 becomes -0.3, four characters, and two blanks bring it
    // to six.
    EXPECT_EQ(FloatToDotStrPad(6, 1, -0.25), "  -0.3");
  }
}

TEST(NumberText, MaxIntToStrAndAutoDecimals) {
  EXPECT_EQ(MaxIntToStr(3, -7), "3");
  EXPECT_EQ(MaxIntToStr(-3, -7), "-3");
  // At these extremes, a maximum found by subtracting one value from the other would overflow.
  EXPECT_EQ(MaxIntToStr(INT_MIN, INT_MAX), "2147483647");

  // The count of places falls as the magnitude grows, and the sign plays no part. The limits
  // themselves belong to the finer side: 25 still gets 2 places and 100 still gets 1, while 25.5
  // gets 1 and 100.5 gets 0.
  struct Case {
    float x;
    int expected;
  } cases[] = {
      {0.05f, 3},
      {0.2f, 2},
      {25.0f, 2},
      {25.5f, 1},
      {100.0f, 1},
      {100.5f, 0},
      {-150, 0},
      {-30, 1},
      {0.0f, 3},
      {-0.2f, 2},
      // The single nearest 0.1 lies above the extended 0.1 it is compared with.
      {0.1f, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(AutoDecimals(c.x), c.expected) << c.x;
}

// ---------------------------------------------------- text to number, formats

TEST(FormatConversion, DotSeparatedStrRemovesThousandsBeforeTheDecimal) {
  {
    // The order of the two steps matters here. Removing the points first turns 1.234,5 into 1234,5
    // and then 1234.5. If the comma were turned first, the text would be 1.234.5 and removing the
    // points would leave 12345.
    platform::ScopedLocale comma(',', '.');
    EXPECT_EQ(DotSeparatedStr("1.234,5"), "1234.5");
    EXPECT_EQ(DotSeparatedStr("-1.234.567,25"), "-1234567.25");
    EXPECT_EQ(DotSeparatedStr(""), "");
  }
  {
    platform::ScopedLocale dot('.', ',');
    EXPECT_EQ(DotSeparatedStr("1,234.5"), "1234.5");
    EXPECT_EQ(DotSeparatedStr("2.5"), "2.5");
  }
}

// The input is file text, where a comma has no place, so it is refused under both locales, even
// where the comma is the local decimal.
TEST(FormatConversion, SysSeparatedStrRefusesAComma) {
  {
    platform::ScopedLocale comma(',', '.');
    EXPECT_EQ(SysSeparatedStr("2.5"), "2,5");
    EXPECT_EQ(SysSeparatedStr("2*1.5+3"), "2*1,5+3");
    // Caught by hand, not with EXPECT_THROW, because the message is checked too: it has to end
    // with the text that was refused.
    try {
      SysSeparatedStr("2,5");
      FAIL() << "no exception";
    } catch (const platform::Exception& e) {
      EXPECT_STREQ(e.what(), "SysSeparatedStr invalid parameter: 2,5");
    }
  }
  platform::ScopedLocale dot('.', ',');
  EXPECT_EQ(SysSeparatedStr("2.5"), "2.5");
  EXPECT_EQ(SysSeparatedStr(""), "");
  EXPECT_THROW(SysSeparatedStr("1,000"), platform::Exception);
}

// A file's expression text in the local form: under a decimal comma each "."
// becomes ","; a text holding a comma is kept as it stands; nothing else
// changes. The copying form and the form that writes into a string in use
// give the same.
TEST(FormatConversion, SysSeparatedExprTurnsOnlyTheDecimalPoints) {
  // The table has a column for each locale and does not use InLocale, because a text that holds a
  // comma has to come out the same in both.
  struct Case {
    const char* file;
    const char* dot;    // under "." decimals
    const char* comma;  // under "," decimals, "." thousands
  } cases[] = {
      {"2.5", "2.5", "2,5"},              // plain
      {"12", "12", "12"},                 // whole
      {"-0.75", "-0.75", "-0,75"},        // signed
      {"+3.5", "+3.5", "+3,5"},           //
      {"1.5e3", "1.5e3", "1,5e3"},        // exponent
      {"2E-4", "2E-4", "2E-4"},           //
      {"2,5", "2,5", "2,5"},              // a comma: kept whole
      {"1,000.5", "1,000.5", "1,000.5"},  //
      {" 4.25 ", " 4.25 ", " 4,25 "},     // blanks kept
      {"", "", ""},                       // empty
      {"nan", "nan", "nan"},              //
      {"-inf", "-inf", "-inf"},           //
      {"1e400", "1e400", "1e400"},        // huge
      {"123456789012345678901.5", "123456789012345678901.5", "123456789012345678901,5"},
      {"L/2+0.3", "L/2+0.3", "L/2+0,3"},  // expression
      {"2*1.5+3", "2*1.5+3", "2*1,5+3"},  //
      {"1.2.3", "1.2.3", "1,2,3"},        //
      {".", ".", ","},                    //
  };
  for (const auto& L : kLocales) {
    platform::ScopedLocale loc(L.decimal, L.thousands);
    // It starts longer than the cases and is not reset between them, so characters left over from
    // an earlier text would show in the result.
    std::string into = "a text held before, longer than any case";
    for (const auto& c : cases) {
      const std::string want = L.comma ? c.comma : c.dot;
      EXPECT_EQ(SysSeparatedExpr(c.file), want) << c.file << " comma=" << L.comma;
      SysSeparatedExprInto(c.file, into);
      EXPECT_EQ(into, want) << c.file << " comma=" << L.comma;
      // SysSeparatedStr throws on a comma, so it can be compared with the other two only for texts
      // without one.
      if (std::string_view(c.file).find(',') == std::string_view::npos) {
        EXPECT_EQ(SysSeparatedStr(c.file), want) << c.file << " comma=" << L.comma;
      }
    }
  }
}

TEST(StrToFloatLoose, ReadsLenientlyUnderBothLocales) {
  // Reading skips leading blanks, takes a minus but no plus, and stops at the first character that
  // cannot continue the number. Exponents are not read, so 1e5 gives 1. Thousands separators are
  // skipped wherever they stand, which makes 1.2,3 read as 1.23. A text with no number at its
  // start gives 0.
  struct Case {
    const char* text;  // in the "." locale; turned round for the "," one
    double expected;
  } cases[] = {
      {"", 0},          {"-", 0},           {"x1", 0},
      {"abc", 0},       {" .5x", 0.5},      {"-.25", -0.25},
      {"1.2.3", 1.2},   {"12a", 12},        {"1,234.5", 1234.5},
      {"\t42 \n", 42},  {"-3.5", -3.5},     {"1e5", 1},
      {"+5", 0},        {".", 0},           {"1.2,3", 1.23},
      {"-x", 0},        {"--5", 0},         {"0.1", 0.1},
      {"2.675", 2.675}, {"1,000,000", 1e6}, {"007", 7},
  };
  for (const auto& L : kLocales) {
    platform::ScopedLocale loc(L.decimal, L.thousands);
    for (const auto& c : cases) {
      // Each text gives the double nearest its decimal value.
      const double v = StrToFloatLoose(InLocale(L, c.text));
      EXPECT_EQ(v, c.expected) << c.text << " comma=" << L.comma;
      // Minus zero compares equal to 0, so the line above cannot see it. A lone minus or -x must
      // give a plain 0.
      EXPECT_FALSE(std::signbit(v) && v == 0) << c.text;
    }
  }
}

TEST(StrToFloatLoose, HugeDigitRunsDoNotGiveAPlausibleValue) {
  platform::ScopedLocale dot('.', ',');
  // Four hundred nines pass the largest double, which has 309 digits, so the result has to be
  // infinity and not some ordinary number left by an overflow.
  EXPECT_TRUE(std::isinf(StrToFloatLoose(std::string(400, '9'))));
  // The value is 10^-401, below the smallest double, and so comes out as nought.
  EXPECT_EQ(StrToFloatLoose("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(DotStrToFloat, ReadsFileTextUnderBothLocales) {
  for (const auto& L : kLocales) {
    platform::ScopedLocale loc(L.decimal, L.thousands);
    // The texts are not turned by InLocale: file numbers use the point whatever the locale in
    // force, and the second pass proves it.
    EXPECT_EQ(DotStrToFloat("1.5"), 1.5);
    EXPECT_EQ(DotStrToFloat("-0.25"), -0.25);
    EXPECT_EQ(DotStrToFloat("1234.5"), 1234.5);
    EXPECT_EQ(DotStrToFloat(".5"), 0.5);
    EXPECT_EQ(DotStrToFloat(""), 0);
    // Plain file numbers are read quickly, with the value the loose reading
    // gives (leading zeros, a bare point, seventeen digits rounded to the
    // nearest double); anything else goes the loose way (spaces, a second
    // point, letters after the number).
    const std::pair<const char*, double> cases[] = {
        {"007.50", 7.5},  {"5.", 5.0},      {"-.5", -0.5},  {"0.30000000000000004", 0.30000000000000004},
        {"203.2", 203.2}, {" 12.5 ", 12.5}, {"1.2.3", 1.2}, {"8.5kN", 8.5},
        {"-", 0},         {".", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(DotStrToFloat(text), value) << text;
    // A minus zero reads as 0.
    EXPECT_FALSE(std::signbit(DotStrToFloat("-0")));
  }
}

// Plain numbers of a data file are read by a shorter path; each must still be
// the double nearest its decimal value, which the standard library's
// from_chars gives. Texts of 1 to 18 digits with 0 to 24 decimals and leading
// zeros cross the path's limits (15 significant digits, 22 decimals).
TEST(DotStrToFloat, PlainNumbersGiveTheNearestDouble) {
  std::mt19937_64 rng(20261215);
  // Plain decimals only: the fixed format reads no exponent, and the callers add the minus
  // themselves. What from_chars returns is already the nearest double.
  auto reference = [](const std::string& digits) {
    double v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v, std::chars_format::fixed);
    return v;
  };
  // Pairs that differ by one digit stand on either side of a limit, such as fifteen nines and
  // sixteen. The long run of leading noughts before 1.5 has many characters but two significant
  // digits, so a path that counts characters and one that counts digits would treat it
  // differently.
  const std::vector<std::string> edges = {"0.1",
                                          "0.0294",
                                          "999999999999999",
                                          "9999999999999999",
                                          "123456789012345.6",
                                          "0.0000000000000000000001",
                                          "0.00000000000000000000001",
                                          "000000000000000000001.5",
                                          "4.35",
                                          "1028000",
                                          "2.675"};
  for (const std::string& t : edges) {
    EXPECT_EQ(DotStrToFloat(t), reference(t)) << t;
    EXPECT_EQ(DotStrToFloat("-" + t), -reference(t)) << t;
  }
  std::uniform_int_distribution<int> digitCount(1, 18), decimalCount(0, 24), zeros(0, 3), digit(0, 9);
  for (int n = 0; n < 20000; ++n) {
    std::string t(static_cast<std::size_t>(zeros(rng)), '0');
    const int total = digitCount(rng);
    for (int i = 0; i < total; ++i) t += static_cast<char>('0' + digit(rng));
    // The places are capped at the length of the text, so the point can come first, as in .25. At
    // most 3 + 18 = 21 characters arise here, which leaves the longest fractions to the edge
    // texts.
    const int decimals = std::min(decimalCount(rng), static_cast<int>(t.size()));
    if (decimals > 0) t.insert(t.size() - static_cast<std::size_t>(decimals), ".");
    // Stops at the first text that differs, so that one broken rule does not print thousands of
    // failures.
    ASSERT_EQ(DotStrToFloat(t), reference(t)) << t;
  }
}

// A number of the project file (C1 factors, bearing sizes) is the double
// nearest its decimal value, as from_chars reads it, or refused: whatever
// way the reader takes to it. Signs, points, exponents and digit counts on
// either side of 15 significant digits and 22 decimals.
TEST(ReadDotNumber, GivesWhatFromCharsGivesOrRefuses) {
  // A text counts as a number only when from_chars uses it up to its last character, so 7.3abc and
  // 1.2.3 are refused. from_chars also reads inf and nan, which is why the result has to be finite
  // as well.
  auto reference = [](const std::string& t, double& v) {
    v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return !t.empty() && ec == std::errc() && end == t.data() + t.size() && std::isfinite(v);
  };
  const std::vector<std::string> cases = {"1.000",
                                          "0.1",
                                          "2.675",
                                          "-0.25",
                                          "-0",
                                          "0",
                                          "00012.50",
                                          "1028000",
                                          "999999999999999",
                                          "9999999999999999",
                                          "123456789012345.6",
                                          "0.0000000000000000000001",
                                          "0.00000000000000000000001",
                                          "1.",
                                          ".5",
                                          "-.5",
                                          "5e2",
                                          "1e999",
                                          "7.3abc",
                                          "",
                                          "-",
                                          ".",
                                          "1.2.3",
                                          " 1",
                                          "1 ",
                                          "+1",
                                          "0x10",
                                          "inf",
                                          "nan",
                                          "1,5"};
  for (const std::string& t : cases) {
    double want = 0, got = 0;
    const bool wanted = reference(t, want);
    ASSERT_EQ(ReadDotNumber(t, got), wanted) << t;
    // A refusal must not leave a partly read value behind: after 7.3abc the result is 0, not 7.3.
    EXPECT_EQ(got, wanted ? want : 0.0) << t;
    // The sign is compared separately because -0 equals 0. This reader keeps the minus of -0,
    // whereas DotStrToFloat above drops it.
    EXPECT_EQ(std::signbit(got), wanted && std::signbit(want)) << t;
  }
  // Hand values: 1.000 is one; a minus zero keeps its sign as from_chars
  // gives it; 0.1 is the double nearest a tenth.
  double v = 0;
  ASSERT_TRUE(ReadDotNumber("1.000", v));
  EXPECT_EQ(v, 1.0);
  ASSERT_TRUE(ReadDotNumber("-0", v));
  EXPECT_TRUE(std::signbit(v));
  ASSERT_TRUE(ReadDotNumber("0.1", v));
  EXPECT_EQ(v, 0.1);
  std::mt19937_64 rng(20261216);
  std::uniform_int_distribution<int> digitCount(1, 18), decimalCount(0, 24), zeros(0, 3), digit(0, 9),
      sign(0, 1);
  for (int n = 0; n < 20000; ++n) {
    std::string t(static_cast<std::size_t>(zeros(rng)), '0');
    const int total = digitCount(rng);
    for (int i = 0; i < total; ++i) t += static_cast<char>('0' + digit(rng));
    // Unlike the loop for DotStrToFloat, this one keeps at least one digit before the point. The
    // minus is put in afterwards, so it does not count towards the length.
    const int decimals = std::min(decimalCount(rng), static_cast<int>(t.size()) - 1);
    if (decimals > 0) t.insert(t.size() - static_cast<std::size_t>(decimals), ".");
    if (sign(rng) == 1) t.insert(t.begin(), '-');
    double want = 0, got = 0;
    ASSERT_TRUE(reference(t, want)) << t;
    ASSERT_TRUE(ReadDotNumber(t, got)) << t;
    ASSERT_EQ(got, want) << t;
    ASSERT_EQ(std::signbit(got), std::signbit(want)) << t;
  }
}

TEST(StrToIntLoose, ReadsDigitsAndSkipsThousands) {
  // The rules are those of the loose float reading: a minus but no plus, thousands skipped, and an
  // end at the first other character, so 3.9 gives 3 without rounding. The lowest integer has no
  // positive counterpart, so reading its digits first and negating afterwards would overflow an
  // int.
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"", 0},
      {"-", 0},
      {"abc", 0},
      {"12a", 12},
      {"1,234", 1234},
      {"-42", -42},
      {" 7 ", 7},
      {"3.9", 3},
      {".5", 0},
      {"2147483647", INT_MAX},
      {"-0", 0},
      {"+3", 0},
      {"-2147483648", INT_MIN},
  };
  for (const auto& L : kLocales) {
    platform::ScopedLocale loc(L.decimal, L.thousands);
    for (const auto& c : cases) EXPECT_EQ(StrToIntLoose(InLocale(L, c.text)), c.expected) << c.text;
  }
}

TEST(StrToIntLoose, OverflowRaisesTheIntegerOverflowError) {
  platform::ScopedLocale dot('.', ',');
  // The first two lie one past each end of the range. In the last, the separators are skipped and
  // the digits overflow before the letter is reached, so the text raises the error and does not
  // give a shorter number.
  for (const char* text : {"2147483648", "-2147483649", "99999999999", "2,147,483,648x"})
    EXPECT_THROW(StrToIntLoose(text), platform::EIntOverflow) << text;
}

TEST(StrToIntOrZero, WholeTextWithoutSpacesOrZero) {
  // Blanks are removed wherever they stand, so 1 2 reads as 12. What is left must be a whole
  // number to its last character, which rules out a separator or a decimal. A plus is taken here,
  // unlike in StrToIntLoose, and a number out of range gives 0 where that one throws.
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"1 2", 12},
      {"12a", 0},
      {"", 0},
      {"   ", 0},
      {"-5", -5},
      {"+5", 5},
      {"- 5", -5},
      {"2147483648", 0},
      {"-2147483648", INT_MIN},
      {"1.0", 0},
      {"-", 0},
      {"1,000", 0},
      {"99999999999999999999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToIntOrZero(c.text), c.expected) << c.text;
}

TEST(IsDigitsOnly, TrueForDigitsAndEmpty) {
  // An empty text passes, so a caller that needs at least one digit has to test for that itself.
  EXPECT_TRUE(IsDigitsOnly(""));
  EXPECT_TRUE(IsDigitsOnly("0123456789"));
  // The last text is a superscript two in UTF-8, which does not count as a digit.
  for (const char* text : {"12a", "-1", " 1", "1.0", "\xC2\xB2"}) EXPECT_FALSE(IsDigitsOnly(text)) << text;
}

TEST(CheckNumStr, NormalisesClampsAndReports) {
  // The text is rewritten and the return value says whether it was acceptable. An empty text or a
  // bare point counts as 0 and is fine. Text that cannot be read becomes 0 and a number outside
  // the limits becomes the nearer limit, both with false: 15 against 0 to 10 gives 10.00.
  struct Case {
    const char* text;
    // In these cases 1 to 3 give that many places, -1 gives one to three places as needed, and 0
    // keeps the text itself with a nought supplied beside a bare point, so 5. becomes 5.0.
    int digits;
    // The single nearest 0.1 is about 0.1000000015, above the double 0.1. Compared as doubles, a
    // typed 0.1 would fall below a minimum of 0.1f and be reported.
    float min, max;
    const char* expected;
    bool ok;
  } cases[] = {
      {".", 2, 0, 10, "0.00", true},
      {"15", 2, 0, 10, "10.00", false},
      {"abc", 2, 0, 10, "0.00", false},
      {"", 2, 0, 10, "0.00", true},
      {"  ", 2, 0, 10, "0.00", true},
      {" 2.5 ", 2, 0, 10, "2.50", true},
      {"-.5", 2, 0, 10, "0.00", false},
      {"5.", 2, 0, 10, "5.00", true},
      {"1e1", 2, 0, 10, "10.00", true},
      {"2.675", 2, 0, 10, "2.68", true},
      {"1,5", 2, 0, 10, "0.00", false},  // thousands separators are not accepted
      {"1,000", 2, 0, 5000, "0.00", false},
      {"1e", 2, 0, 10, "0.00", false},
      {"1e999", 2, 0, 10, "0.00", false},
      {"7", -1, 0, 10, "7.0", true},
      {"0.12345", -1, 0, 10, "0.123", true},
      {"5.", 0, 0, 10, "5.0", true},  // other Digits keep the normalised text
      {"15", 0, 0, 10, "15", false},
      {" .5", 0, 0, 10, "0.5", true},
      {"-.5", 0, -1, 1, "-0.5", true},
      {"-.5", 2, -10, -1, "-1.00", false},
      {"+3", 1, 0, 10, "3.0", true},
      // Limits are singles: a typed 0.1 meets a limit of 0.1.
      {"0.1", 2, 0.1f, 1, "0.10", true},
      {"0.3", 3, 0, 0.3f, "0.300", true},
  };
  for (const auto& L : kLocales) {
    platform::ScopedLocale loc(L.decimal, L.thousands);
    for (const auto& c : cases) {
      std::string s = InLocale(L, c.text);
      const bool ok = CheckNumStr(s, c.digits, c.min, c.max);
      EXPECT_EQ(ok, c.ok) << "'" << c.text << "' comma=" << L.comma;
      EXPECT_EQ(s, InLocale(L, c.expected)) << "'" << c.text << "' comma=" << L.comma;
    }
  }
}

// ------------------------------------------------------------ character search

TEST(CharSearch, PositionsAreOneBasedAndZeroWhenMissing) {
  // The commas stand at positions 2, 4 and 5, counted from 1, which leaves 0 free to mean not
  // found.
  const std::string s = "a,b,,c";
  EXPECT_TRUE(CharInStr(',', s));
  EXPECT_FALSE(CharInStr('x', s));
  EXPECT_FALSE(CharInStr('x', ""));
  EXPECT_EQ(CharPos(',', s), 2);
  EXPECT_EQ(CharPos('x', s), 0);
  EXPECT_EQ(CharPos('a', ""), 0);
  // The search includes its starting position: from 2 it finds the comma at 2. A start before the
  // text counts as its beginning, and one past the end finds nothing.
  EXPECT_EQ(CharPosFrom(',', s, 3), 4);
  EXPECT_EQ(CharPosFrom(',', s, 2), 2);
  EXPECT_EQ(CharPosFrom(',', s, -5), 2);
  EXPECT_EQ(CharPosFrom(',', s, 6), 0);
  EXPECT_EQ(CharPosFrom(',', s, 99), 0);
  EXPECT_EQ(LastCharPos(',', s), 5);
  EXPECT_EQ(LastCharPos('x', s), 0);
  EXPECT_EQ(CharCount(',', s), 3);
  EXPECT_EQ(CharCount(',', ""), 0);
  EXPECT_EQ(NthCharPos(',', 1, s), 2);
  EXPECT_EQ(NthCharPos(',', 3, s), 5);
  EXPECT_EQ(NthCharPos(',', 4, s), 0);
  EXPECT_EQ(NthCharPos(',', 0, s), 0);
  EXPECT_EQ(NthCharPos(',', -1, s), 0);
  EXPECT_EQ(FirstChar(s), 'a');
  EXPECT_EQ(LastChar(s), 'c');
  EXPECT_EQ(FirstChar(""), '\0');
  EXPECT_EQ(LastChar(""), '\0');
}

// ---------------------------------------------------------------------- editing

namespace {
// The scan written out literally, as a reference.
std::string ReplaceAllLiteral(const std::string& Find, const std::string& Repl, const std::string& S) {
  // An empty Find would match at each position, so it is ruled out first, and equal texts would
  // change nothing.
  if (Find.empty() || Find == Repl || S.find(Find) == std::string::npos) return S;
  std::string t = S;
  // The position is signed so that the loop can stop below 0; an unsigned one would wrap round. It
  // also starts negative, and the loop does not run, when Find is longer than S.
  for (long p = static_cast<long>(S.size()) - static_cast<long>(Find.size()); p >= 0; --p) {
    const auto up = static_cast<std::size_t>(p);
    // compare throws when its start lies past the end, so the start is tested first. A tail
    // shorter than Find simply compares unequal.
    if (up <= t.size() && t.compare(up, Find.size(), Find) == 0) {
      t.erase(up, Find.size());
      // The scan then moves one place to the left, so the inserted text can take part in a later
      // match. In three stars with two replaced by one, the match at position 1 leaves two stars,
      // and the match at position 0 leaves one.
      t.insert(up, Repl);
    }
  }
  return t;
}
}  // namespace

TEST(ReplaceAll, ScansFromTheEnd) {
  // Direction shows in the first case: from the end, aaa gives aR, where a scan from the front
  // would give Ra. Replacing a by aa stops at aaaa because the scan has already moved past what it
  // inserted.
  struct Case {
    const char* find;
    const char* repl;
    const char* s;
    const char* expected;
  } cases[] = {
      {"aa", "R", "aaa", "aR"},
      {"**", "*", "***", "*"},  // a match may take in the Repl just inserted
      {"", "x", "abc", "abc"},
      {"a", "a", "aaa", "aaa"},
      {"x", "y", "abc", "abc"},
      {"ab", "", "abab", ""},
      {"a", "aa", "aa", "aaaa"},
      {"abc", "X", "ab", "ab"},
      {".", "", "1.234.567", "1234567"},
      {"<e>", "", "x <e>FAIL<->", "x FAIL<->"},
      {"b", "\xC2\xB2", "m b", "m \xC2\xB2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReplaceAll(c.find, c.repl, c.s), c.expected) << c.find << " -> " << c.repl << " in " << c.s;
    // The reference has to pass the hand-worked cases too, since the random test below rests on
    // it.
    EXPECT_EQ(ReplaceAllLiteral(c.find, c.repl, c.s), c.expected) << "reference disagrees";
    std::string in = c.s;  // the same made in place
    ReplaceAllIn(in, c.find, c.repl);
    EXPECT_EQ(in, c.expected) << "in place: " << c.find << " -> " << c.repl << " in " << c.s;
  }
}

TEST(ReplaceAll, AgreesWithTheLiteralScanOnRandomTexts) {
  std::mt19937 rng(1234);
  auto randomText = [&](int maxLen) {
    std::string s(std::uniform_int_distribution<int>(0, maxLen)(rng), 'a');
    // Two letters and short lengths make overlapping and touching matches frequent, which is where
    // a faster method could differ from the literal scan.
    for (char& c : s) c = "ab"[rng() % 2];
    return s;
  };
  for (int i = 0; i < 20000; ++i) {
    const std::string s = randomText(12);
    std::string find = randomText(3);
    // An empty Find leaves the text as it is, so one letter takes its place and the case remains a
    // real search.
    if (find.empty()) find = "a";
    const std::string repl = randomText(4);
    const std::string expected = ReplaceAllLiteral(find, repl, s);
    ASSERT_EQ(ReplaceAll(find, repl, s), expected) << "'" << find << "' -> '" << repl << "' in '" << s << "'";
    std::string in = s;
    ReplaceAllIn(in, find, repl);
    ASSERT_EQ(in, expected) << "in place: '" << find << "' -> '" << repl << "' in '" << s << "'";
  }
}

TEST(ReplaceAll, LongTextStaysFast) {
  // Every character matches and the text doubles. Erasing and inserting in place for each match
  // would move the tail 200000 times, so the work would grow with the square of the length.
  const std::string s(200000, 'a');
  const std::string r = ReplaceAll("a", "bb", s);
  EXPECT_EQ(r.size(), 400000u);
  EXPECT_EQ(r.find('a'), std::string::npos);
}

TEST(Editing, CharactersReplacedRemovedAndTrimmed) {
  EXPECT_EQ(ReplaceChar('.', ',', "1.2.3"), "1,2,3");
  EXPECT_EQ(ReplaceChar('x', 'y', ""), "");
  EXPECT_EQ(RemoveChar(' ', " a b  c "), "abc");
  EXPECT_EQ(TrimLeftChar('0', "00100"), "100");
  EXPECT_EQ(TrimRightChar('0', "00100"), "001");
  EXPECT_EQ(TrimChar('0', "00100"), "1");
  EXPECT_EQ(TrimChar('0', "000"), "");
  EXPECT_EQ(TrimChar('0', "123"), "123");
  EXPECT_EQ(TrimRightChar('0', ""), "");
  EXPECT_EQ(TrimLeadingSpaces(" \t a b "), "a b ");
  EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
  // Control characters count as blanks here. The literal is split because the letter a is a hex
  // digit and would otherwise be read as part of the escape before it.
  EXPECT_EQ(Trim("\x01"
                 "a\x1f"),
            "a");
  EXPECT_EQ(Trim("\xC3\xA9 "), "\xC3\xA9");  // bytes of "é" are no blanks
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim(""), "");
}

TEST(Editing, PaddingCountsCharacters) {
  EXPECT_EQ(PadRight("ab", 4), "ab  ");
  EXPECT_EQ(PadLeft("ab", 4, '0'), "00ab");
  EXPECT_EQ(PadLeft("abcdef", 4), "abcdef");
  // A width below the length of the text, even a negative one, adds nothing and cuts nothing.
  EXPECT_EQ(PadRight("ab", -1), "ab");
  EXPECT_EQ(PadRight("", 3, '-'), "---");
  EXPECT_EQ(PadRight("\xC2\xA3"
                     "5",
                     4),
            "\xC2\xA3"
            "5  ");  // "£5" is two characters
  // The superscript two takes two bytes but counts as one character, so a width of 3 adds a single
  // blank.
  EXPECT_EQ(PadLeft("m\xC2\xB2", 3), " m\xC2\xB2");
}

TEST(Editing, RightCharsNeverCutsACharacter) {
  EXPECT_EQ(RightChars("abcdef", 2), "ef");
  EXPECT_EQ(RightChars("ab", 5), "ab");
  EXPECT_EQ(RightChars("ab", 0), "");
  EXPECT_EQ(RightChars("ab", -3), "");
  // The count is in bytes. The pound sign takes two, so asking for 2 gives it whole; asking for 1
  // would begin inside it, and the cut moves back to its first byte. The result can therefore be
  // longer than the count.
  EXPECT_EQ(RightChars("x\xC2\xA3", 2), "\xC2\xA3");
  EXPECT_EQ(RightChars("x\xC2\xA3", 1), "\xC2\xA3");
}

TEST(Editing, SmallHelpers) {
  std::string a = "one", b = "two";
  SwapStr(a, b);
  EXPECT_EQ(a, "two");
  EXPECT_EQ(b, "one");
  // Points are dropped along with blanks and commas, so 25.0 ends in the same characters as 250.
  // Two different texts can thus share a key.
  EXPECT_EQ(PlainLowerKey("UB 203 x 133, 25.0"), "ub203x133250");
  EXPECT_EQ(AlphaNumOnly("a-B_9 \xC3\xA9!"), "aB9");
  EXPECT_EQ(PluralS(1), "");
  // One alone goes without the s; nought and negative counts take it.
  for (int n : {0, 2, -1, 100}) EXPECT_EQ(PluralS(n), "s") << n;
  EXPECT_EQ(UpperCase("abc\xC3\xA4z"), "ABC\xC3\xA4Z");  // only ASCII letters change
  EXPECT_EQ(LowerCase("ABC\xC3\x84Z"), "abc\xC3\x84z");
  EXPECT_TRUE(SameText("Beam", "bEAM"));
  EXPECT_FALSE(SameText("a", "ab"));
  EXPECT_TRUE(SameText("", ""));
  // SameChars: exactly the same characters, across the eight-byte steps.
  const std::string texts[] = {"",
                               "a",
                               "A",
                               "12.5",
                               "12.50",
                               "0123456",
                               "01234567",
                               "012345678",
                               "0123456789abcdef",
                               "0123456789abcdeF",
                               "0123456789abcdefg",
                               std::string(3, '\0')};
  // Each pair is compared in both orders. Lengths of 7, 8, 9, 16 and 17 lie around the eight-byte
  // steps, and two of the texts differ in their last byte alone. The three zero bytes must differ
  // from the empty text, which a comparison stopping at a terminator would miss.
  for (const std::string& a : texts)
    for (const std::string& b : texts) EXPECT_EQ(SameChars(a, b), a == b) << a << " / " << b;
  EXPECT_FALSE(SameChars("Beam", "bEAM"));
  EXPECT_EQ(FirstChar(""), '\0');
  EXPECT_EQ(FirstChar("#1R2"), '#');
}

TEST(SafeFileName, RemovesForbiddenCharactersAndDeviceNames) {
  // Forbidden characters are removed first and the device names are tested on what remains, in
  // either case. Only a whole name counts, so COM10 and CONSOLE stay. The result may be empty,
  // also for a name made of points, and the caller has to allow for that.
  struct Case {
    const char* s;
    const char* expected;
  } cases[] = {
      {"a:b?c", "abc"},
      {"COM1", ""},
      {"NUL", ""},
      {"COMX", "COMX"},
      {"com1", ""},
      {"LPT9", ""},
      {"COM10", "COM10"},
      {"CONSOLE", "CONSOLE"},
      {" <Beam 1> ", "Beam 1"},
      {"a/b\\c|d\"e*f", "abcdef"},
      {"", ""},
      {"C:ON", ""},  // becomes a device name once cleaned
      {"..", ""},
      {"/.", ""},
      {"a\tb\nc", "abc"},
      {"M\xC3\xBCller", "M\xC3\xBCller"},
      {"Job 12.zvb", "Job 12.zvb"},
  };
  for (const auto& c : cases) EXPECT_EQ(SafeFileName(c.s), c.expected) << c.s;
}

// ------------------------------------------------------------- fields and words

TEST(Fields, SplitFields4ClearsPartsNotReached) {
  // The parts start with a text of their own, so one that the split fails to write would still
  // read old.
  std::string p1 = "old", p2 = "old", p3 = "old", p4 = "old";
  SplitFields4("a|b|c|d|e", p1, p2, p3, p4, '|');
  // The fourth part takes the whole remainder, including further separators.
  EXPECT_EQ(p1 + "/" + p2 + "/" + p3 + "/" + p4, "a/b/c/d|e");
  SplitFields4("a|b", p1, p2, p3, p4, '|');
  EXPECT_EQ(p1 + "/" + p2 + "/" + p3 + "/" + p4, "a/b//");
  SplitFields4("", p1, p2, p3, p4, '|');
  EXPECT_EQ(p1 + "/" + p2 + "/" + p3 + "/" + p4, "///");
  SplitFields4("||", p1, p2, p3, p4, '|');
  EXPECT_EQ(p1 + "/" + p2 + "/" + p3 + "/" + p4, "///");
}

TEST(Fields, CommaFields) {
  // Fields are counted from 1 and blanks around them are removed. A field that is missing and one
  // that is empty both give an empty text; CommaFieldCount tells them apart.
  EXPECT_EQ(CommaField("a, b ,c", 1), "a");
  EXPECT_EQ(CommaField("a, b ,c", 2), "b");
  EXPECT_EQ(CommaField("a, b ,c", 3), "c");
  EXPECT_EQ(CommaField("a, b ,c", 4), "");
  EXPECT_EQ(CommaField("a, b ,c", 0), "");
  EXPECT_EQ(CommaField("a,,c", 2), "");
  EXPECT_EQ(CommaField("", 1), "");
  EXPECT_EQ(CommaField(",", 2), "");
  EXPECT_EQ(CommaFieldCount(""), 0);
  // The count is one more than the number of commas, except that an empty text has no fields at
  // all.
  EXPECT_EQ(CommaFieldCount(","), 2);
  EXPECT_EQ(CommaFieldCount("a"), 1);
  EXPECT_EQ(CommaFieldCount("a,b,c"), 3);
  EXPECT_EQ(AfterLastComma("a,b,c"), "c");
  EXPECT_EQ(AfterLastComma("abc"), "abc");
  EXPECT_EQ(AfterLastComma("a,"), "");
}

TEST(Fields, CutFieldConsumesTheText) {
  std::string s = "12,34,x";
  // The field and the separator after it are both taken from the text. Once the text is empty,
  // further cuts keep giving empty fields without an error.
  EXPECT_EQ(CutField(s, ','), "12");
  EXPECT_EQ(s, "34,x");
  EXPECT_EQ(CutField(s, ','), "34");
  EXPECT_EQ(CutField(s, ','), "x");
  EXPECT_EQ(s, "");
  EXPECT_EQ(CutField(s, ','), "");
  EXPECT_EQ(s, "");
  s = "a|b";
  EXPECT_EQ(CutField(s, '|'), "a");
  EXPECT_EQ(s, "b");

  s = "12, 7 ,x";
  EXPECT_EQ(CutIntField(s), 12);
  EXPECT_EQ(CutIntField(s), 7);
  // A field that is not a number reads as 0 but is still removed, so the fields after it keep
  // their places.
  EXPECT_EQ(CutIntField(s), 0);
  EXPECT_EQ(s, "");
}

TEST(Words, FirstWordsAndCutFirstWords) {
  const std::string text = "  one two three";
  // Blanks before the first word are kept and do not count as a word; the blanks after the last
  // word taken are left off.
  EXPECT_EQ(FirstWords(2, text), "  one two");
  EXPECT_EQ(FirstWords(1, text), "  one");
  EXPECT_EQ(FirstWords(5, text), text);
  EXPECT_EQ(FirstWords(0, text), "");
  EXPECT_EQ(FirstWords(1, ""), "");
  EXPECT_EQ(FirstWords(1, "one  two"), "one");
  // With no word to end on, the whole text comes back, although WordCount gives 0 for a text of
  // blanks.
  EXPECT_EQ(FirstWords(1, "   "), "   ");

  std::string s = text;
  // The blanks between the part taken and the rest are dropped from both, so joining the two again
  // does not restore the text.
  EXPECT_EQ(CutFirstWords(1, s), "  one");
  EXPECT_EQ(s, "two three");
  // Taking no words leaves the text as it was.
  EXPECT_EQ(CutFirstWords(0, s), "");
  EXPECT_EQ(s, "two three");
  EXPECT_EQ(CutFirstWords(5, s), "two three");
  EXPECT_EQ(s, "");
  s = "a   b";
  EXPECT_EQ(CutFirstWords(1, s), "a");
  EXPECT_EQ(s, "b");

  EXPECT_EQ(WordCount(""), 0);
  EXPECT_EQ(WordCount("  "), 0);
  EXPECT_EQ(WordCount("x"), 1);
  EXPECT_EQ(WordCount(" one  two\tthree "), 3);
}

// ---------------------------------------------------------------------- numbers

TEST(LinInterp, HoldsTheEndsAndInterpolatesBetween) {
  // The two points may come in either order of x. Outside them the nearer end's y is held, with no
  // extrapolation: 12 gives 1 and -1 gives 0 for the first pair. When both x values are equal, the
  // first y is returned for every x tried, which avoids a division by zero.
  struct Case {
    double x1, y1, x2, y2, x, expected;
  } cases[] = {
      {10, 1, 0, 0, 5, 0.5},
      {10, 1, 0, 0, 12, 1},
      {10, 1, 0, 0, -1, 0},
      {10, 1, 0, 0, 10, 1},
      {10, 1, 0, 0, 0, 0},
      {3, 7, 3, 9, 3, 7},
      {3, 7, 3, 9, -100, 7},
      {3, 7, 3, 9, 100, 7},
      {0, 0, 10, 100, 2.5, 25},
      // Hand check: 0.8 + (24 - 20) / (30 - 20) x (0.6 - 0.8) = 0.72
      {20, 0.8, 30, 0.6, 24, 0.72},
  };
  for (const auto& c : cases) {
    // Single precision: within a few units in the last place of the result.
    EXPECT_NEAR(LinInterp(float(c.x1), float(c.y1), float(c.x2), float(c.y2), float(c.x)), c.expected, 1e-6)
        << c.x;
    EXPECT_NEAR(LinInterpD(c.x1, c.y1, c.x2, c.y2, c.x), c.expected, 1e-12) << c.x;
  }
  // Comparisons with NaN are false, so the tests for the ends do not catch it. It must come out as
  // NaN and not as one of the end values.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(std::isnan(LinInterp(0, 1, 10, 2, nan)));
  EXPECT_TRUE(std::isnan(LinInterpD(0, 1, 10, 2, std::nan(""))));
}

TEST(NumberRanges, InRangeAndClampInt) {
  EXPECT_TRUE(InRange(5, 1, 10));
  // Both ends belong to the range.
  EXPECT_TRUE(InRange(1, 1, 10));
  EXPECT_TRUE(InRange(10, 1, 10));
  EXPECT_FALSE(InRange(10.000001L, 1, 10));
  EXPECT_FALSE(InRange(0.999999L, 1, 10));
  EXPECT_FALSE(InRange(std::nanl(""), 1, 10));
  // This holds only where long double is finer than double. Elsewhere the sum rounds to exactly 1,
  // which lies in the range.
  if (LDBL_MANT_DIG > DBL_MANT_DIG) {
    EXPECT_FALSE(InRange(1.0L + 1e-18L, 0, 1));
  }

  // The return value says whether the number had to be changed, and the number itself is clamped
  // in place.
  int v = 5;
  EXPECT_FALSE(ClampInt(v, 0, 10));
  EXPECT_EQ(v, 5);
  v = -1;
  EXPECT_TRUE(ClampInt(v, 0, 10));
  EXPECT_EQ(v, 0);
  v = 11;
  EXPECT_TRUE(ClampInt(v, 0, 10));
  EXPECT_EQ(v, 10);
}

// ------------------------------------------------------------------- scrambler

TEST(Scrambler, LayoutOfTheScrambledText) {
  EXPECT_EQ(EncodeWrapped(""), "((()))");
  // Pinned so that logins stored by earlier versions still read back.
  EXPECT_EQ(EncodeWrapped("abc"), "(((uZf6)))");
  // Three bytes become four symbols. Four letters need two groups, hence eight symbols, with two
  // blanks filling the second group; decoding gives those blanks back.
  const std::string four = EncodeWrapped("abcd");
  EXPECT_EQ(four.size(), 3u + 8u + 3u);
  EXPECT_EQ(four.substr(0, 3), "(((");
  EXPECT_EQ(four.substr(four.size() - 3), ")))");
  EXPECT_EQ(DecodeWrapped(four), "abcd  ");
  EXPECT_EQ(DecodeWrapped(EncodeWrapped("abcde")), "abcde ");
  EXPECT_EQ(DecodeWrapped("((()))"), "");
}

TEST(Scrambler, SixtyFourSymbolsWithoutBlanksOrParentheses) {
  std::mt19937 rng(99);
  std::string text(3000, ' ');
  for (char& c : text) c = static_cast<char>(rng() & 255);
  const std::string e = EncodeWrapped(text);
  // The three brackets at either end are left out, so only encoded symbols are counted. The 3000
  // bytes give 4000 symbols, about 62 for each of the 64, so with this seed each one turns up.
  const std::set<char> symbols(e.begin() + 3, e.end() - 3);
  EXPECT_EQ(symbols.size(), 64u);
  for (char bad : {' ', '(', ')'}) EXPECT_EQ(symbols.count(bad), 0u);
}

TEST(Scrambler, EveryTextComesBackIncludingNonAscii) {
  std::string allBytes;
  // Starts at 1, so the zero byte is not part of this test. The 255 bytes are exactly 85 groups
  // and need no blanks.
  for (int b = 1; b < 256; ++b) allBytes += static_cast<char>(b);
  const std::vector<std::string> texts = {
      "a",
      "ab",
      "abc",
      "user@example.com",
      "p4ss w0rd!",
      "M\xC3\xBCller \xC2\xA3"
      "5 \xC2\xB2",
      "\xFF\xFE\xFD",
      allBytes,
  };
  for (const auto& t : texts) {
    // Decoding cannot tell filling from text, so the expected result is the input lengthened with
    // blanks to a multiple of three.
    std::string padded = t;
    while (padded.size() % 3 != 0) padded += ' ';
    EXPECT_EQ(DecodeWrapped(EncodeWrapped(t)), padded) << t;
    // Trimming removes the filling, but also any blanks that ended the original, which is why both
    // sides are trimmed before they are compared.
    EXPECT_EQ(TrimRightChar(' ', DecodeWrapped(EncodeWrapped(t))), TrimRightChar(' ', t));
  }
}

TEST(Scrambler, ForeignInputNeverCrashes) {
  EXPECT_EQ(DecodeWrapped(""), "");
  EXPECT_EQ(DecodeWrapped("(((uZf)))"), "");  // incomplete group ignored
  EXPECT_EQ(DecodeWrapped("uZf6"), "abc");    // wrappers are optional
  // Brackets are not among the symbols, so extra ones are passed over and do not disturb the
  // grouping.
  EXPECT_EQ(DecodeWrapped("(((((uZf6)))))"), "abc");
  EXPECT_EQ(DecodeWrapped("((( !!! ###)))"), "");

  // A group holding a symbol the table lacks is left out; the others decode.
  std::string e = EncodeWrapped("abcdef");
  // Positions 0 to 2 are brackets and 3 to 6 the first group, so this spoils the group for abc and
  // leaves the one for def whole.
  e[4] = '#';
  EXPECT_EQ(DecodeWrapped(e), "def");

  std::mt19937 rng(7);
  for (int i = 0; i < 2000; ++i) {
    std::string junk(rng() % 40, ' ');
    for (char& c : junk) c = static_cast<char>(rng() & 255);
    const std::string out = DecodeWrapped(junk);
    // Four symbols give at most three bytes, so the output cannot be longer than the input,
    // whatever the bytes are.
    EXPECT_LE(out.size(), junk.size());
  }
}

// ------------------------------------------------------------ shared small texts

TEST(SharedTexts, TablesAndSuffixes) {
  EXPECT_STREQ(YesNoText[false], "N");
  EXPECT_STREQ(YesNoText[true], "Y");
  EXPECT_STREQ(PassFailText[false], " <e>FAIL<->");
  EXPECT_STREQ(PassFailText[true], " OK");
  // Both names must refer to one table, not to two equal copies, so a change to the texts shows
  // under either name.
  EXPECT_EQ(&OKFailText[0], &PassFailText[0]);
  EXPECT_EQ(PassFailSuffix(true), " OK");
  EXPECT_EQ(PassFailSuffix(false), " <e>FAIL<->");
  EXPECT_EQ(PluralSuffix(false), "");
  EXPECT_EQ(PluralSuffix(true), "s");
  EXPECT_TRUE(StartsWithBang("!x"));
  EXPECT_TRUE(StartsWithBang("!"));
  EXPECT_FALSE(StartsWithBang(" !x"));
  EXPECT_FALSE(StartsWithBang(""));
}

TEST(IsScriptText, RecognisesScriptLines) {
  EXPECT_FALSE(IsScriptText(nullptr));
  // One matching line is enough. A line counts when it starts with // after any blanks, when :=
  // stands after its first character, or when it contains output.add in either case, even within a
  // longer word. A blank inside the pair, as in the ratio line, prevents the match.
  struct Case {
    std::vector<std::string> lines;
    bool script;
  } cases[] = {
      {{}, false},
      {{"Plain notes", "  ", "Ratio: = 1"}, false},
      {{"", "  // comment"}, true},
      {{"x := 1"}, true},
      {{"a:=1"}, true},
      {{":= 1"}, false},  // ":=" must follow the first character
      {{"  output.add('x');"}, true},
      {{"see Output.Additional"}, true},
      {{"// c"}, true},
      {{"\t", "/ not a comment"}, false},
  };
  for (const auto& c : cases) {
    platform::TStringList list;
    for (const auto& l : c.lines) list.Add(l);
    EXPECT_EQ(IsScriptText(&list), c.script) << (c.lines.empty() ? "<none>" : c.lines.back());
  }
}

// Encodings from the Unicode standard's examples.
TEST(Utf8, CodePointsAndUtf16AreWrittenAsUtf8) {
  // One example for each encoded length, from one byte to four.
  const struct {
    char32_t c;
    const char* utf8;
  } points[] = {{U'A', "A"},
                {0xE9, "\xC3\xA9"},              // é
                {0x20AC, "\xE2\x82\xAC"},        // €
                {0x1F600, "\xF0\x9F\x98\x80"}};  // 😀
  for (const auto& p : points) {
    std::string out;
    AppendUtf8(out, p.c);
    EXPECT_EQ(out, p.utf8) << static_cast<unsigned>(p.c);
  }
  // "A€" then U+1F600 as the pair D83D DE00, in both byte orders; a lone high
  // surrogate becomes U+FFFD and an odd last byte is dropped.
  EXPECT_EQ(Utf16ToUtf8(std::string("A\0\xAC\x20\x3D\xD8\x00\xDE", 8), false),
            "A\xE2\x82\xAC\xF0\x9F\x98\x80");
  // The length is given because the text contains zero bytes, which would end it early. The flag
  // is true when the high byte comes first.
  EXPECT_EQ(Utf16ToUtf8(std::string("\0A\x20\xAC\xD8\x3D\xDE\x00", 8), true),
            "A\xE2\x82\xAC\xF0\x9F\x98\x80");
  // D83D is followed by 0041, which is no low surrogate. It gives one U+FFFD, and the A is written
  // as itself and not swallowed as the missing half.
  EXPECT_EQ(Utf16ToUtf8(std::string("\x3D\xD8"
                                    "A\0"
                                    "x",
                                    5),
                        false),
            "\xEF\xBF\xBD"
            "A");
}

// A file's text is checked in words of eight and 32 bytes while it is ASCII: a fault
// is found at its own offset wherever it falls against those words, and a
// well-formed character anywhere is passed.
TEST(Utf8, InvalidUtf8IsFoundAtItsOwnOffsetAnywhere) {
  const struct {
    std::string_view bytes;
    bool valid;
  } pieces[] = {
      {"\xC3\xA9", true},          // é
      {"\xE2\x82\xAC", true},      // €
      {"\xF0\x9F\x98\x80", true},  // U+1F600
      {"\xEE\x80\x84", true},      // U+E004 as itself: refused by the number reader, not here
      {"\x80", false},             // a stray continuation byte
      {"\xC3", false},             // a lead byte with no continuation
      {"\xC3"
       "A",
       false},                      // or with ASCII after it
      {"\xC0\xAF", false},          // "/" in two bytes: overlong
      {"\xE0\x80\xAF", false},      // and in three
      {"\xF0\x8E\x80\x84", false},  // U+E004 in four bytes: overlong
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xFF", false},
  };
  // Up to 72 bytes come before the piece, which is two 32-byte words and one of eight, so the
  // piece begins at each offset within a word and also straddles the joins.
  for (const auto& p : pieces)
    for (std::size_t before = 0; before <= 72; ++before)
      for (std::size_t after : {0, 1, 7, 8, 9, 16, 31, 32, 33, 63, 64, 65}) {
        const std::string text = std::string(before, 'a') + std::string(p.bytes) + std::string(after, 'z');
        // The offset expected is that of the first byte of the bad sequence, even when a later
        // byte is what makes it bad. With nothing after it, a lone lead byte is cut off by the end
        // of the text; with letters after it, the next byte is wrong.
        EXPECT_EQ(InvalidUtf8At(text), p.valid ? std::string_view::npos : before)
            << "piece " << static_cast<unsigned>(static_cast<unsigned char>(p.bytes[0])) << " after "
            << before << " ASCII bytes, " << after << " after it";
      }
  // A fault far into a long text, past many plain words and characters.
  std::string text;
  // Each line is 23 bytes long, an odd number, so over 200 lines the accented letter falls at
  // every offset within the 8-byte and 32-byte words.
  for (int i = 0; i < 200; ++i)
    text +=
        "<LOAD_1 Desc=\"d\xC3\xA9"
        "a\"/>\r\n";
  EXPECT_EQ(InvalidUtf8At(text), std::string_view::npos);
  // Five from the end is the closing quote. It follows the letter a, so the byte put there is a
  // continuation with no lead byte before it.
  const std::size_t at = text.size() - 5;
  text[at] = '\x85';
  EXPECT_EQ(InvalidUtf8At(text), at);
}
