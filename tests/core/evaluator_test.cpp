/*
 * Feeds typed texts to the expression evaluator and its helpers and checks three results of each
 * reading: the value returned, the text left in the caller's string, and the requests the
 * correction dialog received. The parameterised fixtures set a separator pair first, so the same
 * assertions run under "." and under ",". A ScriptedInteraction stands in for the user: a test
 * queues its answers before the call, the evaluator uses them up while it runs, and the recorded
 * corrections are examined afterwards. With the queue empty, a request counts as cancelled, and
 * LastExpressionCancelled tells that apart from a real result of 0.
 */
#include "core/evaluator.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/plain_number.h"
#include "platform/locale.h"
#include "platform/user_interaction.h"
#include "support/expression_cases.h"

using namespace platform;

namespace {

struct LocaleCase {
  const char* name;
  char decimal;
  char thousands;
};
// The two rows swap the same two characters, so a separator hard-coded in a reader fails under one
// of them.
const LocaleCase kLocales[] = {{"dot", '.', ','}, {"comma", ',', '.'}};

// A text written with "." in the locale's own separator.
std::string Local(std::string s) {
  // Each "." is replaced, so this fits only texts where a full stop means a decimal point: under
  // the comma locale "1.2.3" becomes "1,2,3". Going byte by byte is enough, as "." cannot occur
  // inside a multi-byte UTF-8 character.
  for (char& c : s)
    if (c == '.') c = Locale().DecimalSeparator;
  return s;
}

// The constructor puts the parameter's locale in force before a test body runs, so Local() and
// Locale() can be used from its first line. A test that creates a further ScriptedInteraction
// finds its requests recorded there instead of in ui_.
class EvaluatorLocale : public ::testing::TestWithParam<LocaleCase> {
protected:
  EvaluatorLocale() : locale_(GetParam().decimal, GetParam().thousands) {}
  ScopedLocale locale_;
  ScriptedInteraction ui_;
};

TEST_P(EvaluatorLocale, TableOfTextsAndValues) {
  for (const testcases::ValueCase& c : testcases::kValues) {
    // The evaluator takes the text by reference and may write a correction into it, so it gets a
    // copy. The table's text goes in unconverted and must give the same value under both locales.
    std::string text = c.text;
    const double v = EvaluateExpression(text, 30);
    // A tolerance of 0 asks for equality to within a few units in the last place; other rows bring
    // their own margin.
    if (c.tol == 0)
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    else
      EXPECT_NEAR(v, c.value, c.tol) << c.text;
    EXPECT_EQ(text, c.text) << "a text that evaluates stays as typed";
  }
  EXPECT_TRUE(ui_.corrections.empty()) << (ui_.corrections.empty() ? "" : ui_.corrections[0].Message);
}

TEST_P(EvaluatorLocale, LocalSeparatorIsReadAndTheOtherIsRefused) {
  const char other = Locale().DecimalSeparator == '.' ? ',' : '.';
  // Starting from a std::string matters: "2" + char on a bare literal would move a pointer instead
  // of appending the character.
  std::string text = std::string("2") + Locale().DecimalSeparator + "5*2";
  EXPECT_DOUBLE_EQ(EvaluateExpression(text, 30), 5);
  EXPECT_TRUE(ui_.corrections.empty());

  // The refusal is tried where the other character is a comma; under the comma locale this block
  // does not run.
  if (other == ',') {
    // In a "." locale a comma is not a number character.
    text = "2,5*2";
    ui_.AnswerCorrection("2.5*2");
    EXPECT_DOUBLE_EQ(EvaluateExpression(text, 30), 5);
    ASSERT_EQ(ui_.corrections.size(), 1u);
    EXPECT_EQ(ui_.corrections[0].Message, "Invalid character found (2<B>,</B>5*2)");
  }
}

struct ErrorCase {
  const char* text;
  const char* message;  // written with "."
};

// The texts are passed as they stand and only the messages go through Local(), so under the comma
// locale "1.2.3" must be reported as "(1,2)". Operators are quoted in prepared form, where "else"
// is "|" and "if" is "i", which gives "(|i)" for "else if". Brackets between two operators are
// left out of the quote: "2*(+3)" gives "*+". A number directly before "(" is not taken as a
// multiplication.
const ErrorCase kErrors[] = {
    {">5", "Expression cannot start with an operator"},
    {"5-", "Expression cannot end with an operator"},
    {"-", "Expression cannot end with an operator"},
    {"1/0", "Division by zero"},
    {"2/(3-3)", "Division by zero"},
    {"0^-1", "Division by zero"},
    {"1.2.3", "Multiple decimal points found (1.2)"},
    {"2*/3", "Consecutive operators not permitted (*/)"},
    {"if 1>2 then 3 else if 2>1 then 4 else 5", "Consecutive operators not permitted (|i)"},
    {"2*(+3)", "Consecutive operators not permitted (*+)"},
    {"2+3)", "Missing '(' in expression"},
    {"(2+3", "Missing ')' in expression"},
    {"sqrt(-4)", "Square root of negative number not valid"},
    {"(-8)^(1/3)", "Out of range error"},
    {"tan90", "Out of range error"},
    {"arcsin(2)", "Out of range error"},
    {"10^400", "Out of range error"},
    {"COS60", "Expression cannot contain upper case 'O'"},
    {"2A3", "Invalid character found (2<B>A</B>3)"},
    {"2(3+4)", "Invalid character found (2<B>(</B>3+4))"},
    {"(2+3)4", "Invalid character found ((2+3<B>)</B>4)"},
    {"2*()", "Invalid character found (2*(<B>)</B>)"},
    {".", "Invalid character found (<B>.</B>)"},
};

TEST_P(EvaluatorLocale, ErrorsGoToTheCorrectionDialogAndTheCorrectedTextIsUsed) {
  for (const ErrorCase& c : kErrors) {
    // A fresh interaction for each row keeps an unused answer or an earlier request from counting
    // towards the next one.
    ScriptedInteraction ui;
    ui.AnswerCorrection("2+2");
    std::string text = c.text;
    EXPECT_DOUBLE_EQ(EvaluateExpression(text, 20), 4) << c.text;
    EXPECT_EQ(text, "2+2") << c.text;
    ASSERT_EQ(ui.corrections.size(), 1u) << c.text;
    const ExpressionCorrectionRequest& r = ui.corrections[0];
    EXPECT_EQ(r.Message, Local(c.message)) << c.text;
    EXPECT_EQ(r.Caption, "Please correct error in expression");
    // The "if" row is longer than the 20 characters allowed, yet the dialog must get it whole: the
    // limit is handed on in MaxLen and does not shorten what was typed.
    EXPECT_EQ(r.Text, c.text);
    EXPECT_EQ(r.MaxLen, 20);
    EXPECT_EQ(r.HelpCtx, 100070);
    EXPECT_FALSE(LastExpressionCancelled());
  }
}

TEST_P(EvaluatorLocale, TwentyOperatorsFitAndMoreGoToTheDialog) {
  std::string twenty = "1";
  // Twenty additions of 1 to the first 1 give 21. One more operator turns the same kind of text
  // into a "Bad expression" that quotes all of it.
  for (int i = 0; i < 20; ++i) twenty += "+1";
  std::string text = twenty;
  EXPECT_DOUBLE_EQ(EvaluateExpression(text, 0), 21);
  EXPECT_TRUE(ui_.corrections.empty());

  const std::string tooMany = twenty + "+1";
  text = tooMany;
  ui_.AnswerCorrection("7");
  EXPECT_DOUBLE_EQ(EvaluateExpression(text, 0), 7);
  ASSERT_EQ(ui_.corrections.size(), 1u);
  EXPECT_EQ(ui_.corrections[0].Message, "Bad expression >" + tooMany + "<");
  EXPECT_EQ(text, "7");
}

// A load typed as a plain number is read at once; it reads as the full
// reading of a force reads it, and a text that is not one short plain number
// is left to that reading. Values are the typed decimals.
TEST_P(EvaluatorLocale, ShortPlainNumbersReadAsTheFullReadingReadsThem) {
  // The two long rows mark the limit: "123456789012.45" has 14 digits and is still plain,
  // "1234567890123.45" has 15 and is not. In rows that are not plain the value is a filler that no
  // check reads.
  const struct {
    const char* text;  // "." stands for the local separator
    bool plain;
    double value;
  } cases[] = {
      {"912.5", true, 912.5},
      {"-40", true, -40},
      {".5", true, 0.5},
      {"5.", true, 5},
      {"-.25", true, -0.25},
      {"007", true, 7},
      {"0.1", true, 0.1},
      {"-0", true, 0},
      {"123456789012.45", true, 123456789012.45},
      {"1234567890123.45", false, 0},
      {"-", false, 0},
      {".", false, 0},
      {"1.2.3", false, 0},
      {" 5", false, 0},
      {"5 kN", false, 0},
      {"2*3", false, 0},
      {"1e3", false, 0},
      {"", false, 0},
  };
  for (const auto& c : cases) {
    const std::string text = Local(c.text);
    // No row expects -1, so a reader that returns true without storing its result is caught.
    double v = -1;
    EXPECT_EQ(ShortPlainNumber(text, v), c.plain) << c.text;
    if (!c.plain) continue;
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    // Comparing doubles treats -0 and 0 as equal, so the sign bit is tested separately for the
    // "-0" row.
    EXPECT_FALSE(std::signbit(v) && v == 0) << c.text << ": no -0 in a field";
    double full = -1;
    ASSERT_TRUE(TryEvaluateQuantity(text, TQuantity::Force, full)) << c.text;
    EXPECT_EQ(full, v) << c.text;
    std::string typed = text;
    EXPECT_EQ(EvaluateQuantity(typed, TQuantity::Force, 30), v) << c.text;
    // A position or a load text reads the same number, to the bit.
    double length = -1;
    ASSERT_TRUE(TryEvaluateLength(text, TLengthUnit::Metres, length)) << c.text;
    // Comparing the bit patterns is stricter than ==, which would let a -0 pass for 0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(length), std::bit_cast<std::uint64_t>(v)) << c.text;
    for (TLengthUnit unit : {TLengthUnit::Metres, TLengthUnit::Millimetres}) {
      typed = text;
      // The number must come back unscaled for both units. The limit of 14 is below the 15
      // characters of "123456789012.45", which still stays as typed: a text that evaluates is not
      // cut.
      const double read = EvaluateLength(typed, unit, 14);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(v)) << c.text;
      EXPECT_EQ(typed, text);
      EXPECT_FALSE(LastExpressionCancelled());
    }
    typed = text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(EvaluateLoadText(typed, 20)), std::bit_cast<std::uint64_t>(v))
        << c.text;
  }
  EXPECT_TRUE(ui_.corrections.empty());
}

// The generator makes the row's name the end of the test name, as in ".../comma". GoogleTest
// requires these names to be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Locales, EvaluatorLocale, ::testing::ValuesIn(kLocales),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EvaluatorDialog, KeepsAskingUntilTheTextEvaluates) {
  ScriptedInteraction ui;
  ui.AnswerCorrection("2+");   // still wrong
  ui.AnswerCorrection("2+3");  // good
  std::string text = "2++3";
  EXPECT_DOUBLE_EQ(EvaluateExpression(text, 14), 5);
  EXPECT_EQ(text, "2+3");
  ASSERT_EQ(ui.corrections.size(), 2u);
  EXPECT_EQ(ui.corrections[0].Message, "Consecutive operators not permitted (++)");
  // The second request must show the rejected answer "2+", not the text typed at first, so the
  // user goes on from the latest attempt.
  EXPECT_EQ(ui.corrections[1].Text, "2+");
  EXPECT_EQ(ui.corrections[1].Message, "Expression cannot end with an operator");
  EXPECT_EQ(ui.killCount, 2) << "flash notices close before the dialog";
}

TEST(EvaluatorDialog, CorrectedTextIsCutToMaxLenCharacters) {
  ScriptedInteraction ui;
  ui.AnswerCorrection("12½456");  // "½" is one character of two bytes
  std::string text = "1/0";
  // Three characters of "12½456" are "12½", four bytes, which reads as 12.5. A cut after three
  // bytes would split the "½".
  EXPECT_DOUBLE_EQ(EvaluateExpression(text, 3), 12.5);
  EXPECT_EQ(text, "12½");

  ui.AnswerCorrection("123456789");
  text = "1/0";
  EXPECT_DOUBLE_EQ(EvaluateExpression(text, 0), 123456789) << "0 sets no limit";
}

// A text longer than any field takes (a received one) is not handed to the
// correction box, which would lay out all of it: it stands unread, as if the
// box were cancelled, whichever reader meets it; one of 1,000 characters is
// still offered.
TEST(EvaluatorDialog, ATextTooLongForTheBoxIsNotOfferedAndStandsUnread) {
  std::string zeros;
  for (int i = 0; i < 499; ++i) zeros += "+0";  // 998 characters
  struct TCase {
    std::string Text;
    bool Offered;
  };
  // "12" + 998 + "+" is 1,001 characters, "1" + 998 + "+" 1,000; "½" is one
  // character of two bytes, so "½" + 998 + "+" is 1,000 characters.
  for (const TCase& c : {TCase{"12" + zeros + "+", false}, TCase{"1" + zeros + "+", true},
                         TCase{"\xc2\xbd" + zeros + "+", true}}) {
    // The trace shows bytes: 1,001, 1,000 and 1,001. The first and last texts are equally long in
    // bytes, and only a count of characters tells the refused one from the offered one.
    SCOPED_TRACE(c.Text.size());
    ScriptedInteraction ui;
    // One cancel for each of the two evaluations below. When the text is not offered, both stay
    // unused and no correction is recorded.
    ui.CancelCorrection();
    ui.CancelCorrection();
    std::string a = c.Text;
    EXPECT_EQ(EvaluateExpression(a, 0), 0);
    EXPECT_TRUE(LastExpressionCancelled());
    EXPECT_EQ(a, c.Text);
    std::string b = c.Text;
    EXPECT_EQ(EvaluateQuantity(b, TQuantity::LineLoad, 0), 0);
    EXPECT_TRUE(LastExpressionCancelled());
    EXPECT_EQ(b, c.Text);
    EXPECT_EQ(ui.corrections.size(), c.Offered ? 2u : 0u);
  }
}

// An emptied box is an accepted answer, not a cancel: the result is 0, the text stays empty and
// the cancelled flag is false.
TEST(EvaluatorDialog, EmptiedTextGivesZero) {
  ScriptedInteraction ui;
  ui.AnswerCorrection("");
  std::string text = "2A3";
  EXPECT_EQ(EvaluateExpression(text, 10), 0);
  EXPECT_EQ(text, "");
  EXPECT_FALSE(LastExpressionCancelled());
}

TEST(EvaluatorDialog, CancelRestoresTheTextAndIsReported) {
  ScriptedInteraction ui;
  ui.AnswerCorrection("3+");  // a first correction that is still wrong
  ui.CancelCorrection();
  std::string text = "1/0";
  EXPECT_EQ(EvaluateExpression(text, 10), 0);
  // Cancelling brings back the text from before the first dialog, "1/0", and not the rejected "3+"
  // in between.
  EXPECT_EQ(text, "1/0");
  EXPECT_TRUE(LastExpressionCancelled());
  EXPECT_EQ(ui.corrections.size(), 2u);

  text = "2+2";
  EXPECT_EQ(EvaluateExpression(text, 10), 4);
  // The flag describes the latest evaluation, so a successful one clears it.
  EXPECT_FALSE(LastExpressionCancelled());
}

TEST(EvaluatorDialog, WithoutADialogTheRequestIsCancelled) {
  // The correction request is not overridden here, so the base class answers it, and the evaluator
  // must treat that answer as a cancel.
  struct NoDialog : UserInteraction {
    int ShowBox(const BoxRequest&) override { return mrNone; }
    void ShowFlash(const std::string&, const std::string&, int) override {}
    std::vector<std::string> FileDialog(const FileDialogRequest&) override { return {}; }
  } none;
  InstallInteraction(&none);
  std::string text = "5-";
  EXPECT_EQ(EvaluateExpression(text, 10), 0);
  EXPECT_TRUE(LastExpressionCancelled());
  EXPECT_EQ(text, "5-");
  // The installed pointer refers to a local object, so it has to be withdrawn before that object's
  // scope ends.
  InstallInteraction(nullptr);

  // The scripted interaction cancels once its answers run out.
  ScriptedInteraction ui;
  text = "5-";
  EXPECT_EQ(EvaluateExpression(text, 10), 0);
  EXPECT_EQ(ui.corrections.size(), 1u);
}

TEST(EvaluatorDialog, ShowExpressionErrorBuildsEachMessage) {
  ScriptedInteraction ui;
  std::string text = "x";
  for (int code : {0, 1, 2, 3, 4, 6, 7, 9, 10, 11, 12, 13}) {
    ui.AnswerCorrection("ok");
    EXPECT_TRUE(ShowExpressionError(code, "D", text, 5));
  }
  // Entries follow the order of the codes in the loop above, not their numbers: no 5 or 8 is asked
  // for, so want[5] belongs to code 6. The detail "D" appears only in messages that quote part of
  // the expression.
  const std::vector<std::string> want = {"Expression cannot start with an operator",
                                         "Expression cannot end with an operator",
                                         "Division by zero",
                                         "Multiple decimal points found (D)",
                                         "Consecutive operators not permitted (D)",
                                         "Missing '(' in expression",
                                         "Missing ')' in expression",
                                         "Square root of negative number not valid",
                                         "Out of range error",
                                         "Expression cannot contain upper case 'O'",
                                         "Invalid character found (D)",
                                         "Bad expression >D<"};
  ASSERT_EQ(ui.corrections.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(ui.corrections[i].Message, want[i]);
  EXPECT_EQ(text, "ok");
  EXPECT_FALSE(ShowExpressionError(2, "", text, 5)) << "queue empty: cancelled";
  EXPECT_EQ(text, "ok");
}

class SyntaxHelpers : public ::testing::TestWithParam<LocaleCase> {
protected:
  SyntaxHelpers() : locale_(GetParam().decimal, GetParam().thousands) {}
  ScopedLocale locale_;
};

TEST_P(SyntaxHelpers, NumberAndExpressionTexts) {
  // The two flags are not opposites: "" and "1 000" are neither number nor expression. A lone "-"
  // counts as a number text, while "1.2.3" and "5m" count as expressions.
  struct Case {
    std::string text;
    bool number, expression;
  };
  const Case cases[] = {
      {"", false, false},          {"-", true, false},           {"12", true, false},
      {Local("1.5"), true, false}, {Local("-1.5"), true, false}, {Local("1.2.3"), false, true},
      {"1 000", false, false},     {"2+3", false, true},         {"5m", false, true},
      {"--5", false, true},        {"#3R1", false, true},        {Local(".5"), true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsNumberText(c.text), c.number) << c.text;
    EXPECT_EQ(IsExpressionText(c.text), c.expression) << c.text;
  }
  // The closing '\0' makes the single character a C string that can be appended. With the wrong
  // separator, "1,5" or "1.5" stops being a number text and becomes an expression text.
  const char other[] = {Locale().DecimalSeparator == '.' ? ',' : '.', '\0'};
  EXPECT_FALSE(IsNumberText(std::string("1") + other + "5"));
  EXPECT_TRUE(IsExpressionText(std::string("1") + other + "5"));
}

// An expression comes back trimmed and followed by " = ". Plain numbers, blank texts and "#3R1"
// give an empty prefix, although IsExpressionText accepts "#3R1".
TEST_P(SyntaxHelpers, ExprEqualsPrefix) {
  EXPECT_EQ(ExprEqualsPrefix("  3 x 4 "), "3 x 4 = ");
  EXPECT_EQ(ExprEqualsPrefix(Local("2.5")), "");
  EXPECT_EQ(ExprEqualsPrefix("-12"), "");
  EXPECT_EQ(ExprEqualsPrefix("#3R1"), "");
  EXPECT_EQ(ExprEqualsPrefix("   "), "");
  EXPECT_EQ(ExprEqualsPrefix(""), "");
}

TEST_P(SyntaxHelpers, PreparedForms) {
  // A function becomes an operator with 1 on its left, so "2sin30" turns into "2*1s30", and "if a
  // then b else c" takes the shape "1ia:b|c". A leading "/" gets a 0 before it, a trailing unit is
  // dropped, and "½" after a digit becomes the decimals ".5". Results use the local separator,
  // whichever one was typed.
  const std::pair<std::string, std::string> cases[] = {
      {"3 no. 2", "3*2"},
      {"if 2>1 then 3 else 4", "1i2>1:3|4"},
      {"2sin30", "2*1s30"},
      {"sqrt16", "1¬16"},
      {"arccos(0.5)", Local("1Ü(0.5)")},
      {"a>=b<>c<=d", "AÙB÷CÚD"},
      {"1.5e3", Local("1.5e3")},
      {"2.4 m2", Local("2.4")},
      {"2½+¼", Local("2.5+.25")},
      {"/2", "0/2"},
      {"pi*2", "Þ*2"},
      {"10-2+3", "10-2+3"},
  };
  for (const auto& [in, out] : cases) {
    std::string s = in;
    PrepareExpression(s);
    EXPECT_EQ(s, out) << in;
  }
}

TEST_P(SyntaxHelpers, SyntaxFlags) {
  // Flags add up, as "((2+" shows with two at once. Points are counted within one number, so
  // "1.2+3.4" is clean while "1.2.3" is flagged.
  const std::pair<std::string, unsigned> cases[] = {
      {"", 0},
      {"2+3", 0},
      {"2+", esfEndsWithOperator},
      {"(2+3", esfMoreOpening},
      {"2+3)", esfMoreClosing},
      {"((2+", esfMoreOpening | esfEndsWithOperator},
      {"1.2.3", esfMultiplePoints},
      {"1.2+3.4", 0},
      {"5 m", 0},
  };
  for (const auto& [text, flags] : cases) EXPECT_EQ(ExpressionSyntaxFlags(text), flags) << text;
}

INSTANTIATE_TEST_SUITE_P(Locales, SyntaxHelpers, ::testing::ValuesIn(kLocales),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IsWholeNumber, ComparesWithTheIntegerPart) {
  EXPECT_TRUE(IsWholeNumber(3.0f));
  EXPECT_TRUE(IsWholeNumber(-2.0f));
  EXPECT_TRUE(IsWholeNumber(0.0f));
  EXPECT_FALSE(IsWholeNumber(2.5f));
  EXPECT_FALSE(IsWholeNumber(1.0f / 3.0f));
  // NaN compares unequal to everything, itself included, so it cannot equal its integer part.
  EXPECT_FALSE(IsWholeNumber(std::nanf("")));
}

}  // namespace
