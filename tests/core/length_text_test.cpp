// A length typed with its unit means that unit, in either locale and in a
// field of either unit; a text whose letters are no unit of length is never
// read as a number of the field's unit.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/evaluator.h"
#include "platform/locale.h"
#include "platform/user_interaction.h"
#include "support/small_stack.h"

using namespace platform;

namespace {

// A text written with "." in the locale's own separator.
std::string Local(std::string s) {
  for (char& c : s)
    if (c == '.') c = Locale().DecimalSeparator;
  return s;
}

struct LengthCase {
  const char* Text;  // written with "."
  TLengthUnit Unit;
  double Value;
};

constexpr TLengthUnit Mm = TLengthUnit::Millimetres;
constexpr TLengthUnit M = TLengthUnit::Metres;

const LengthCase kLengths[] = {
    // The field's own form is unchanged.
    {"3500", Mm, 3500},
    {"3.5", M, 3.5},
    {"1200+300", Mm, 1500},
    // A metre length in a millimetre field, every way it is typed.
    {"3.5m", Mm, 3500},
    {"3.5M", Mm, 3500},
    {"3.5 m", Mm, 3500},
    {"3.5 M", Mm, 3500},
    {"3.5 metres", Mm, 3500},
    {"3500mm", Mm, 3500},
    {"3500 mm", Mm, 3500},
    {"350cm", Mm, 3500},
    // A millimetre length in a metre field.
    {"3500mm", M, 3.5},
    {"3500 MM", M, 3.5},
    {"3.5m", M, 3.5},
    {"350 cm", M, 3.5},
    // Units inside an expression, mixed.
    {"3m + 200mm", Mm, 3200},
    {"2 x 600mm", Mm, 1200},
    {"2no. 1.2m", Mm, 2400},
    {"if 3m > 2000 then 1m else 2m", Mm, 1000},
    {"1e3mm", M, 1},
    {"-1.5m", Mm, -1500},
    {"2½m", Mm, 2500},
};

class LengthText : public ::testing::TestWithParam<char> {
protected:
  LengthText() : locale_(GetParam(), GetParam() == '.' ? ',' : '.') {}
  ScopedLocale locale_;
  ScriptedInteraction ui_;
};

TEST_P(LengthText, ReadsEachLengthInTheUnitTypedWithIt) {
  for (const LengthCase& c : kLengths) {
    const std::string text = Local(c.Text);
    double quiet = -1;
    EXPECT_TRUE(TryEvaluateLength(text, c.Unit, quiet)) << text;
    EXPECT_NEAR(quiet, c.Value, 1e-9 * std::fabs(c.Value)) << text;
    std::string applied = text;
    EXPECT_NEAR(EvaluateLength(applied, c.Unit, 30), c.Value, 1e-9 * std::fabs(c.Value)) << text;
    EXPECT_EQ(applied, text) << "a text that reads stays as typed";
  }
  // "m." with its full stop, whatever the decimal separator.
  double v = 0;
  EXPECT_TRUE(TryEvaluateLength(Local("3.5") + "m.", Mm, v));
  EXPECT_DOUBLE_EQ(v, 3500);
  EXPECT_TRUE(ui_.corrections.empty()) << (ui_.corrections.empty() ? "" : ui_.corrections[0].Message);
}

TEST_P(LengthText, LettersThatAreNoUnitOfLengthAreNeverReadInTheFieldsUnit) {
  for (const char* text : {"3.5 ft", "3.5ft", "12in", "3.5 km", "3.5kN", "2 each", "3.5m2", "3m + 2ft", "abc",
                           "five", "ft", "m", "(1+2)m", "span/2"}) {
    double v = -1;
    EXPECT_FALSE(TryEvaluateLength(Local(text), Mm, v)) << text;
    EXPECT_EQ(v, 0) << text;
  }
  // A word the caller reads itself passes through to it.
  double v = -1;
  EXPECT_FALSE(TryEvaluateLength(Local("0.85L"), Mm, v));
  EXPECT_TRUE(TryEvaluateLength(Local("0.85L"), Mm, v, {"L"}));
  EXPECT_DOUBLE_EQ(v, 0.85) << "the number before the caller's own word is left to the caller";
  // The evaluator's own words stand anywhere.
  EXPECT_TRUE(TryEvaluateLength(Local("sqrt(4) x 1m + pi"), Mm, v));
  EXPECT_NEAR(v, 2000 + 3.14159265, 1e-6);
  EXPECT_TRUE(TryEvaluateLength(Local("3.5m {! changed}"), Mm, v)) << "a note in braces is not read";
  EXPECT_DOUBLE_EQ(v, 3500);
  std::string na = "n/a";
  EXPECT_EQ(EvaluateLength(na, Mm, 30), 0) << "read as N/A, not as a unit";
  for (const char* text : {"", "N/A"}) {
    EXPECT_FALSE(TryEvaluateLength(text, Mm, v)) << text;
    std::string applied = text;
    EXPECT_EQ(EvaluateLength(applied, Mm, 30), 0) << text;
  }
}

TEST_P(LengthText, AnUnreadableUnitGoesToTheCorrectionDialog) {
  ui_.AnswerCorrection(Local("3.5 m"));
  std::string text = Local("3.5 ft");
  EXPECT_DOUBLE_EQ(EvaluateLength(text, Mm, 20), 3500);
  ASSERT_EQ(ui_.corrections.size(), 1u);
  EXPECT_EQ(ui_.corrections[0].Message, Local("Not a unit of length (3.5 <B>ft</B>)"));
  EXPECT_EQ(ui_.corrections[0].Text, Local("3.5 ft"));
  EXPECT_EQ(text, Local("3.5 m"));

  // Cancelled: the text as typed, nothing read.
  ScriptedInteraction cancel;
  text = Local("4 yd");
  EXPECT_EQ(EvaluateLength(text, M, 20), 0);
  EXPECT_TRUE(LastExpressionCancelled());
  EXPECT_EQ(text, Local("4 yd"));

  // A fault elsewhere in a text with units is shown as the user typed it.
  ScriptedInteraction other;
  other.AnswerCorrection("2m");
  text = "2m/0";
  EXPECT_DOUBLE_EQ(EvaluateLength(text, Mm, 20), 2000);
  ASSERT_EQ(other.corrections.size(), 1u);
  EXPECT_EQ(other.corrections[0].Message, "Bad expression >2m/0<");
}

// A load typed with its unit is read in the field's own units (kN, kN/m,
// kN/m2 over metres); letters that are no unit of load and no number are
// never read as nought, and a comma is a decimal point only in a locale whose
// separator it is.
TEST_P(LengthText, ReadsALoadInTheUnitTypedWithItAndNeverReadsLettersAsNought) {
  const struct {
    const char* Text;  // written with "."
    double Value;      // worked by hand
  } loads[] = {
      {"10", 10},
      {"10kN", 10},
      {"10 kN", 10},
      {"10 kN/m", 10},
      {"10KN/M", 10},
      {"2.5 kN/m2", 2.5},
      {"2.5 kN/m\xC2\xB2", 2.5},
      {"24 kN/m3", 24},
      {"5+5", 10},
      {"1e1", 10},
      {"3 m2 x 2.5 kN/m2", 7.5},  // an area in m2 by a pressure: 3 x 2.5
      {"0.15m x 24", 3.6},        // a slab 0.15 m thick of 24 kN/m3
      {"150mm x 24", 3.6},        // the same thickness typed in millimetres: 0.150 x 24
      {"3 no. 2 kN", 6},
      {"2\xC2\xBD kN/m", 2.5},
  };
  for (const auto& c : loads) {
    const std::string text = Local(c.Text);
    double quiet = -1;
    EXPECT_TRUE(TryEvaluateLoadText(text, quiet)) << text;
    EXPECT_NEAR(quiet, c.Value, 1e-9 * c.Value) << text;
    std::string applied = text;
    EXPECT_NEAR(EvaluateLoadText(applied, 20), c.Value, 1e-9 * c.Value) << text;
    EXPECT_EQ(applied, text);
  }
  EXPECT_TRUE(ui_.corrections.empty()) << (ui_.corrections.empty() ? "" : ui_.corrections[0].Message);

  std::vector<std::string> refused = {"nan",  "NaN",      "inf",    "-inf",      "infinity", "abc", "10 lb",
                                      "10 N", "10 kN/mm", "10 kNm", "10 kN / m", "10 ft",    "6*",  "1e999"};
  // A comma is no decimal point where the user's separator is the full stop.
  if (GetParam() == '.') refused.push_back("10,0");
  for (const std::string& text : refused) {
    double v = -1;
    EXPECT_FALSE(TryEvaluateLoadText(text, v)) << text;
    EXPECT_EQ(v, 0) << text;
    ScriptedInteraction cancel;
    std::string applied = text;
    EXPECT_EQ(EvaluateLoadText(applied, 20), 0) << text;
    EXPECT_TRUE(LastExpressionCancelled()) << text << " is read, not refused";
    EXPECT_EQ(applied, text);
    EXPECT_EQ(cancel.corrections.size(), 1u) << text;
  }
  if (GetParam() == ',') {
    double v = 0;
    EXPECT_TRUE(TryEvaluateLoadText("10,5", v));
    EXPECT_DOUBLE_EQ(v, 10.5) << "the user's own decimal separator";
  }

  // The dialog marks what is not read.
  ScriptedInteraction marked;
  marked.AnswerCorrection("10");
  std::string text = "10 lb";
  EXPECT_DOUBLE_EQ(EvaluateLoadText(text, 20), 10);
  ASSERT_EQ(marked.corrections.size(), 1u);
  EXPECT_EQ(marked.corrections[0].Message, "Not a number or a unit of load (10 <B>lb</B>)");
}

// The letters after a number are read as a chain of the evaluator's words
// and the caller's, every way of cutting them tried: "ABCD" is "AB" and "CD"
// though "ABC" comes first and leaves "D". A run of a megabyte (a received
// text) is read in one walk along it: looked at word by word, each word
// called the search again on a copy of the rest, which overflowed the stack
// after a few thousand and took time with the square of the length.
TEST(LengthWords, ARunOfLettersIsReadAlongItOnceWhateverItsLength) {
  ScopedLocale locale('.', ',');
  const std::vector<std::string> words = {"ABC", "AB", "CD"};
  double v = -1;
  EXPECT_TRUE(TryEvaluateLength("3 ABCD", TLengthUnit::Millimetres, v, words));
  EXPECT_DOUBLE_EQ(v, 3);
  EXPECT_FALSE(TryEvaluateLength("3 ABCE", TLengthUnit::Millimetres, v, words));
  for (const std::size_t n : {std::size_t{5000}, std::size_t{1} << 20}) {
    SCOPED_TRACE(n);
    bool read = true, loadRead = true, quantityRead = true;
    testenv::OnSmallStack(256 * 1024, [&] {
      const std::string text = "3" + std::string(n, 'x');
      double x = 0;
      read = TryEvaluateLength(text, TLengthUnit::Millimetres, x);
      loadRead = TryEvaluateLoadText(text, x);
      quantityRead = TryEvaluateQuantity(text + "y", TQuantity::Length, x);
    });
    // "3xx...x" is 3 times nothing, again and again.
    EXPECT_FALSE(read);
    EXPECT_FALSE(loadRead);
    EXPECT_FALSE(quantityRead);
  }
}

INSTANTIATE_TEST_SUITE_P(Separators, LengthText, ::testing::Values('.', ','),
                         [](const auto& info) { return std::string(info.param == '.' ? "dot" : "comma"); });

}  // namespace
