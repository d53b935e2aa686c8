// A field's text is read as the quantity the field holds: each form of the
// same value reads as its plain number, and a text of another quantity, or
// with no number, is refused with its reason, never read as a value.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/evaluator.h"
#include "core/plain_number.h"
#include "core/str_utils.h"
#include "platform/locale.h"
#include "platform/user_interaction.h"

using namespace platform;

namespace {

std::string Local(std::string s) {
  for (char& c : s)
    if (c == '.') c = Locale().DecimalSeparator;
  return s;
}

constexpr TQuantity Force = TQuantity::Force;
constexpr TQuantity Line = TQuantity::LineLoad;
constexpr TQuantity Area = TQuantity::AreaLoad;
constexpr TQuantity Moment = TQuantity::Moment;
constexpr TQuantity Length = TQuantity::Length;
constexpr TQuantity Ratio = TQuantity::Ratio;
constexpr TQuantity Stress = TQuantity::Stress;

struct Read {
  const char* Text;  // written with "."
  TQuantity Q;
  double Value;  // worked by hand
};

const Read kRead[] = {
    {"10", Force, 10},
    {"10kN", Force, 10},
    {"10 kN", Force, 10},
    {"10 KN", Force, 10},
    {"5 kN/m x 2 m", Force, 10},         // a line load over its length
    {"5 kN/m2 x 2 m x 1 m", Force, 10},  // a pressure over an area
    {"2.5 kN/m2 x 4 m2", Force, 10},     // the same with the area in m2
    {"3 no. 2 kN", Force, 6},
    {"2 x 5", Force, 10},
    {"10 kN + 2", Force, 12},  // a plain number beside a force is kN
    {"10", Line, 10},
    {"10 kN/m", Line, 10},
    {"10kN/m", Line, 10},
    {"5 kN/m2 x 2 m", Line, 10},  // a pressure times a width
    {"5 kN/m2 x 2000 mm", Line, 10},
    {"150mm x 24", Line, 3.6},  // a slab 0.150 m thick of 24 kN/m3
    {"0.15 m x 24 kN/m3 x 2 m", Line, 7.2},
    {"10 kN / 2 m", Line, 5},
    {"10/2", Line, 5},
    {"2\xC2\xBD kN/m", Line, 2.5},
    {"10", Area, 10},
    {"2.5 kN/m2", Area, 2.5},
    {"2.5 kN/m\xC2\xB2", Area, 2.5},
    {"0.2 m x 24 kN/m3", Area, 4.8},
    {"10", Moment, 10},
    {"10 kNm", Moment, 10},
    {"5 kN x 2 m", Moment, 10},
    {"5 kN x 2000 mm", Moment, 10},
    {"3.5", Length, 3.5},
    {"3500 mm", Length, 3.5},
    {"350 cm", Length, 3.5},
    {"1.5", Ratio, 1.5},
    {"3 m / 2 m", Ratio, 1.5},
    {"-10 kN", Force, -10},
    {"if 2 > 1 then 10 kN else 5 kN", Force, 10},
    {"sqrt(4 m2) x 5 kN/m", Force, 10},
    // A stress is held in N/mm2: 1 N/mm2 = 1000 kN/m2 = 1 MPa.
    {"7.3", Stress, 7.3},
    {"7.3 N/mm2", Stress, 7.3},
    {"7.3N/mm\xC2\xB2", Stress, 7.3},
    {"7.3 MPa", Stress, 7.3},
    {"2 x 3.65 N/mm2", Stress, 7.3},
    {"7300 kN/m2", Stress, 7.3},
    {"3 + 4.3", Stress, 7.3},
};

struct Refused {
  const char* Text;
  TQuantity Q;
  const char* Why;  // a part of the reason
};

const Refused kRefused[] = {
    {"abc", Force, "not a number"},
    {"nan", Force, "not a number"},
    {"inf", Force, "not a number"},
    {"1e999", Force, "not a number"},
    {"100 N", Force, "not a number"},
    {"100 lb", Force, "not a number"},
    {"100 kN/mm", Force, "not a number"},
    {"100 kNm", Force, "is a moment: a force takes kN"},
    {"100 mm", Force, "is a length: a force takes kN"},
    {"40 kN/m", Force, "is a line load: a force takes kN"},
    {"10 kN/m2", Force, "is an area load"},
    {"10 kN + 2 m", Force, "unlike quantities"},
    {"10 kN/m2", Line, "is an area load: a line load takes kN/m, or kN/m2 times a width"},
    {"10 kN/m3", Line, "is a load per volume"},
    {"10 m", Line, "is a length"},
    {"10 mm", Line, "is a length"},
    {"3 m2", Line, "is an area"},
    {"40 kN", Line, "is a force"},
    {"10 kNm", Line, "is a moment"},
    {"5 kN/m2 x 2", Line, "is an area load"},
    {"10 kN/m", Area, "is a line load: an area load takes kN/m2"},
    {"20 kN", Moment, "is a force: a moment takes kNm"},
    {"20 mm", Moment, "is a length"},
    {"2 kN", Length, "is a force: a length takes mm or m"},
    {"2 m", Ratio, "is a length"},
    {"sin(30 m)", Ratio, "unlike quantities"},
    {"7 kN", Stress, "is a force: a stress takes N/mm2"},
    {"7 mm", Stress, "is a length: a stress takes N/mm2"},
    {"7 N", Stress, "not a number"},
    {"7 N/mm", Stress, "not a number"},
    {"7 N/mm3", Stress, "not a number"},
    {"abc", Stress, "not a number"},
    {"1e999", Stress, "not a number"},
    {"3 + 4.3 N/mm2", Stress, "adds numbers with and without a unit"},
    {"7 N/mm2", Force, "is an area load: a force takes kN"},
};

class QuantityText : public ::testing::TestWithParam<char> {
protected:
  QuantityText() : locale_(GetParam(), GetParam() == '.' ? ',' : '.') {}
  ScopedLocale locale_;
  ScriptedInteraction ui_;
};

TEST_P(QuantityText, EachFormOfTheFieldsQuantityReadsAsItsPlainNumber) {
  for (const Read& c : kRead) {
    const std::string text = Local(c.Text);
    double quiet = -1;
    std::string why;
    EXPECT_TRUE(TryEvaluateQuantity(text, c.Q, quiet, &why)) << text << ": " << why;
    EXPECT_NEAR(quiet, c.Value, 1e-9 * std::fabs(c.Value)) << text;
    std::string applied = text;
    EXPECT_NEAR(EvaluateQuantity(applied, c.Q, 40), c.Value, 1e-9 * std::fabs(c.Value)) << text;
    EXPECT_FALSE(LastExpressionCancelled()) << text;
    EXPECT_EQ(applied, text);
  }
  EXPECT_TRUE(ui_.corrections.empty()) << (ui_.corrections.empty() ? "" : ui_.corrections[0].Message);
}

TEST_P(QuantityText, ATextOfAnotherQuantityOrNoNumberIsRefusedWithItsReason) {
  std::vector<Refused> refused(std::begin(kRefused), std::end(kRefused));
  // A comma is no decimal point where the user's separator is the full stop.
  if (GetParam() == '.') refused.push_back({"100,0", Force, "not a number"});
  for (const Refused& c : refused) {
    const std::string text = Local(c.Text);
    double v = -1;
    std::string why;
    EXPECT_FALSE(TryEvaluateQuantity(text, c.Q, v, &why)) << text << " read as " << v;
    EXPECT_EQ(v, 0) << text;
    EXPECT_NE(why.find(c.Why), std::string::npos) << text << ": " << why;
    ScriptedInteraction cancel;
    std::string applied = text;
    EXPECT_EQ(EvaluateQuantity(applied, c.Q, 40), 0) << text;
    EXPECT_TRUE(LastExpressionCancelled()) << text << " is read, not refused";
    EXPECT_EQ(applied, text);
    ASSERT_EQ(cancel.corrections.size(), 1u) << text;
  }
}

TEST_P(QuantityText, TheCorrectionDialogSaysWhatTheFieldTakes) {
  ui_.AnswerCorrection("40");
  std::string text = "40 kN/m";
  EXPECT_DOUBLE_EQ(EvaluateQuantity(text, Force, 20), 40);
  ASSERT_EQ(ui_.corrections.size(), 1u);
  EXPECT_EQ(ui_.corrections[0].Message, "40 kN/m is a line load: a force takes kN");
  EXPECT_EQ(text, "40");
  // A blank is nought without a question, as every field reads it.
  std::string blank;
  EXPECT_EQ(EvaluateQuantity(blank, Force, 20), 0);
  EXPECT_FALSE(LastExpressionCancelled());
  double v = -1;
  EXPECT_FALSE(TryEvaluateQuantity("", Force, v));
  EXPECT_EQ(v, 0);
}

// The private-use characters U+E000 to U+E00A stand for units inside the
// reader. Typed or received, one is no unit: "10" and U+E004 is no 0.01 m, and
// no reader takes such a text, nor drops the character and reads the rest.
TEST_P(QuantityText, AUnitMarkTypedOrReceivedIsRefusedByEveryReader) {
  std::vector<std::string> texts;
  for (char last = '\x80'; last <= '\x8A'; ++last) {
    const std::string mark = std::string("\xEE\x80") + last;
    for (const std::string& t : {"10" + mark, mark + "10", "2 x 10" + mark, "(10" + mark + ")", "1.5" + mark,
                                 "10 kN + 1" + mark, mark})
      texts.push_back(Local(t));
  }
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    double v = -1;
    EXPECT_FALSE(ShortPlainNumber(text, v));
    v = -1;
    EXPECT_FALSE(TryEvaluateExpression(text, v)) << v;
    EXPECT_EQ(v, 0);
    for (TLengthUnit u : {TLengthUnit::Metres, TLengthUnit::Millimetres}) {
      v = -1;
      EXPECT_FALSE(TryEvaluateLength(text, u, v)) << v;
    }
    v = -1;
    EXPECT_FALSE(TryEvaluateLoadText(text, v)) << v;
    for (TQuantity q : {Force, Line, Area, Moment, Length, Ratio, Stress}) {
      v = -1;
      std::string why;
      EXPECT_FALSE(TryEvaluateQuantity(text, q, v, &why)) << v;
      EXPECT_EQ(v, 0);
      EXPECT_NE(why.find("is not a number"), std::string::npos) << why;
      EXPECT_NE(QuantityProblem(text, q), "");
    }
    // Applied, each goes to the correction dialog; cancelled, it reads 0 and
    // is kept as typed.
    const std::vector<std::function<double(std::string&)>> applied = {
        [](std::string& t) { return EvaluateExpression(t, 40); },
        [](std::string& t) { return EvaluateLength(t, TLengthUnit::Millimetres, 40); },
        [](std::string& t) { return EvaluateLoadText(t, 40); },
        [](std::string& t) { return EvaluateQuantity(t, Length, 40); },
        [](std::string& t) { return EvaluateQuantity(t, Force, 40); },
    };
    for (const auto& apply : applied) {
      ScriptedInteraction cancel;
      std::string t = text;
      EXPECT_EQ(apply(t), 0);
      EXPECT_TRUE(LastExpressionCancelled()) << "read, not refused";
      EXPECT_EQ(t, text);
      EXPECT_EQ(cancel.corrections.size(), 1u);
    }
  }
  // The units typed as words still read: 10 mm is 0.01 m.
  double v = 0;
  EXPECT_TRUE(TryEvaluateQuantity("10 mm", Length, v));
  EXPECT_DOUBLE_EQ(v, 0.01);
}

// The same marks hidden from a look at the bytes: written in four bytes (an
// overlong form no decoder may take), split by blanks or by a word the
// reader drops, or beside bytes that are no character. Each is refused
// with the reason, never read as a unit: "420" and an overlong mm mark is
// no 0.42 kN.
TEST_P(QuantityText, AUnitMarkInAnyFormIsRefused) {
  std::vector<std::string> marks;
  for (unsigned last = 0x80; last <= 0x8A; ++last) {
    const char l = static_cast<char>(last);
    marks.push_back(std::string("\xF0\x8E\x80") + l);  // overlong, four bytes
    marks.push_back(std::string("\xEE \x80") + l);     // split by a blank
    marks.push_back(std::string("\xEE\x80 ") + l);
    marks.push_back(std::string("\xEE  \x80 ") + l);
    marks.push_back(std::string("\xEEm2\x80") + l);  // split by words the reader drops
    marks.push_back(std::string("\xEEN/A\x80") + l);
    marks.push_back(std::string("\xEEITEM\x80") + l);
  }
  // Bytes that are no character at all, alone.
  for (const char* bad : {"\xFF", "\xC0\xAE", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xE0\x80\xAE"})
    marks.push_back(bad);
  for (const std::string& mark : marks) {
    for (const std::string& t : {"420" + mark + "x 1", "6.000" + mark, "10" + mark + " x 2", "2 x 1" + mark,
                                 "120 " + mark + " x 1", "(10" + mark + ")"}) {
      const std::string text = Local(t);
      SCOPED_TRACE(::testing::PrintToString(text));
      double v = -1;
      EXPECT_FALSE(TryEvaluateExpression(text, v)) << v;
      for (TLengthUnit u : {TLengthUnit::Metres, TLengthUnit::Millimetres}) {
        v = -1;
        EXPECT_FALSE(TryEvaluateLength(text, u, v)) << v;
      }
      v = -1;
      EXPECT_FALSE(TryEvaluateLoadText(text, v)) << v;
      for (TQuantity q : {Force, Line, Area, Moment, Length, Ratio, Stress}) {
        v = -1;
        std::string why;
        EXPECT_FALSE(TryEvaluateQuantity(text, q, v, &why)) << v;
        EXPECT_EQ(v, 0);
        EXPECT_NE(QuantityProblem(text, q), "");
      }
      // Applied: the correction dialog, whose texts are valid UTF-8.
      for (TQuantity q : {Force, Length}) {
        ScriptedInteraction cancel;
        std::string typed = text;
        EXPECT_EQ(EvaluateQuantity(typed, q, 40), 0);
        EXPECT_TRUE(LastExpressionCancelled());
        EXPECT_EQ(typed, text);
        ASSERT_EQ(cancel.corrections.size(), 1u);
        EXPECT_EQ(InvalidUtf8At(cancel.corrections[0].Message), std::string::npos)
            << cancel.corrections[0].Message;
      }
    }
  }
  // Blanks and dropped words still go as before where nothing is hidden.
  double v = 0;
  EXPECT_TRUE(TryEvaluateQuantity(Local("420 x 1"), Force, v));
  EXPECT_DOUBLE_EQ(v, 420);
  EXPECT_TRUE(TryEvaluateQuantity(Local("6.000 m"), Length, v));
  EXPECT_DOUBLE_EQ(v, 6);
}

INSTANTIATE_TEST_SUITE_P(Separators, QuantityText, ::testing::Values('.', ','),
                         [](const auto& info) { return std::string(info.param == '.' ? "dot" : "comma"); });

}  // namespace
