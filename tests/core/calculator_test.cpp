/*
 * Feeds text to the calculator logic through its Expr field and key methods, then checks the lines
 * left in Register, the Selected index and what remains of the input. Equals and AddVAT consume
 * Expr and append lines, the recall methods go the other way, from the selected line back into
 * Expr. Lines pile up until ClearRegister, so a test that counts or indexes lines depends on what
 * it entered before. GoogleTest builds a new fixture for each test, which gives each one a fresh
 * calculator.
 */
#include "core/calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/evaluator.h"
#include "platform/locale.h"
#include "platform/user_interaction.h"
#include "support/expression_cases.h"

namespace {

using Lines = std::vector<std::string>;

class CalculatorTest : public ::testing::Test {
protected:
  TCalculatorLogic calc;
  platform::ScriptedInteraction ui;
  platform::ScopedLocale locale{'.', ','};

  // Returns a copy of the whole register, not just the new line: without a ClearRegister in
  // between, a second entry's line is found at index 1.
  Lines Enter(const std::string& text) {
    calc.Expr = text;
    calc.Equals();
    return calc.Register;
  }
};

TEST_F(CalculatorTest, WorksOutEveryTextTheNumericFieldsRead) {
  calc.DecPl = 15;
  for (const testcases::ValueCase& c : testcases::kValues) {
    calc.ClearRegister();
    const Lines r = Enter(c.text);
    EXPECT_TRUE(calc.Expr.empty()) << c.text;
    if (std::string(c.text).empty()) {
      EXPECT_TRUE(r.empty());
      continue;
    }
    ASSERT_EQ(r.size(), 1u) << c.text;
    // The result stands after the line's last "=", or the line is the number itself.
    const std::size_t eq = r[0].rfind(" = ");
    // The separator is three characters long, so "10/4 = 2.5" yields "2.5".
    const std::string result = eq == std::string::npos ? r[0] : r[0].substr(eq + 3);
    const double v = std::stod(result == "" ? "0" : result);
    // The tolerance grows with the value but has a floor: 5000 allows 5e-9, while 0.001 still
    // allows 1e-12, unless the case asks for more.
    EXPECT_NEAR(v, c.value, std::max(c.tol, 1e-12 * std::max(1.0, std::fabs(c.value))))
        << c.text << " -> " << r[0];
  }
  EXPECT_TRUE(ui.corrections.empty());
}

TEST_F(CalculatorTest, ExpressionLinesByDecimals) {
  struct Case {
    const char* text;
    int dp;
    const char* line;
  };
  // Fifteen decimals drop trailing zeros where two pad them, 2.5 at no decimals rounds up to 3,
  // and the thousands comma is gone from the echoed expression.
  const Case cases[] = {
      {"2*3", 2, "2*3 = 6.00"},          {"2*3", 15, "2*3 = 6"},    {"10/4", 0, "10/4 = 3"},
      {"10/4", 15, "10/4 = 2.5"},        {"1/3", 3, "1/3 = 0.333"}, {"2,000*2", 2, "2000*2 = 4000.00"},
      {"sqrt16", 5, "sqrt16 = 4.00000"},
  };
  for (const Case& c : cases) {
    calc.ClearRegister();
    calc.DecPl = c.dp;
    const Lines r = Enter(c.text);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], c.line);
    EXPECT_EQ(calc.Selected, 0);
  }
}

TEST_F(CalculatorTest, PlainNumbersAreTidiedNotWorkedOut) {
  struct Case {
    const char* text;
    const char* line;
  };
  for (Case c : {Case{".5", "0.5"}, Case{"5.", "5"}, Case{"-.5", "-0.5"}, Case{"12.25", "12.25"}}) {
    calc.ClearRegister();
    EXPECT_EQ(Enter(c.text), Lines{c.line}) << c.text;
  }
}

TEST_F(CalculatorTest, InterpolationWritesThePointsAndMarksAValueBetweenThem) {
  // y = 10 x between (0, 0) and (10, 100): at 2.5, 25; at 12, past the end, 100 (no extrapolation).
  EXPECT_EQ(Enter("~0,0,10,100,2.5"),
            (Lines{"~0,0,10,100,2.5", "     0: 0", "   2.5: 25 <<", "    10: 100"}));
  EXPECT_EQ(calc.Selected, 0);
  calc.ClearRegister();
  EXPECT_EQ(Enter("~0,0,10,100,12")[2], "    12: 100");
  // Between (1, 3) and (3, 4): at 2, 3.5; at 2.5, 3.75 shown with 2 decimals.
  calc.ClearRegister();
  // 3 + (2.5 - 1) / (3 - 1) x (4 - 3) = 3.75.
  EXPECT_EQ(Enter("~1,3,3,4,2.5")[2], "   2.5: 3.75 <<");
  calc.ClearRegister();
  calc.DecPl = 1;
  EXPECT_EQ(Enter("~1,3,3,4,2.5")[2], "   2.5: 3.8 <<");
}

TEST_F(CalculatorTest, VATRateWithinItsRangeOnly) {
  EXPECT_EQ(Enter("++0.15"), Lines{"VAT rate is now 15%"});
  EXPECT_EQ(calc.VATRateText, ".15");
  EXPECT_EQ(calc.VATHint(), "15%");
  Enter("++0.6");
  Enter("++0.005");
  // Both refused rates, 60 % and 0.5 %, add no line and leave the old rate standing, yet the input
  // is still emptied.
  EXPECT_EQ(calc.Register.size(), 1u);
  EXPECT_EQ(calc.VATRateText, ".15");
  EXPECT_TRUE(calc.Expr.empty());
}

TEST_F(CalculatorTest, VATKeyAddsNetVATAndTotal) {
  // 100 at 20 %: VAT 20, total 120.
  calc.Expr = "100";
  calc.AddVAT();
  EXPECT_EQ(calc.Register, (Lines{"100", "VAT 100 x 00.20 = 20.00", "Total 100+20.00 = 120.00"}));
  // 50 x 3 = 150 at 17.5 %: VAT 26.25, total 176.25.
  calc.ClearRegister();
  Enter("++0.175");
  calc.Expr = "50*3";
  calc.AddVAT();
  EXPECT_EQ(calc.Register[1], "50*3 = 150.00");
  EXPECT_EQ(calc.Register[2], "VAT 150.00 x 0.175 = 26.25");
  EXPECT_EQ(calc.Register[3], "Total 150.00+26.25 = 176.25");
  // An empty input does nothing.
  calc.AddVAT();
  EXPECT_EQ(calc.Register.size(), 4u);
}

TEST_F(CalculatorTest, RecallTakesTheResultOrTheExpressionOfTheSelectedLine) {
  Enter("2*3");
  calc.Expr = "1+";
  calc.RecallResult();
  // A recalled result is appended to the input, whereas a recalled expression replaces it.
  EXPECT_EQ(calc.Expr, "1+6.00");
  calc.RecallExpr();
  EXPECT_EQ(calc.Expr, "2*3");
  // A line without "=" is recalled whole.
  Enter("7");
  calc.RecallResult();
  EXPECT_EQ(calc.Expr, "7");
  calc.Selected = -1;
  calc.RecallExpr();  // none selected: the first
  EXPECT_EQ(calc.Selected, 0);
  EXPECT_EQ(calc.Expr, "2*3");
}

TEST_F(CalculatorTest, KeysAppendAndReleaseArc) {
  calc.Insert("3");
  calc.ToggleArc();
  calc.InsertTrig("sin");
  EXPECT_EQ(calc.Expr, "3Arcsin");
  EXPECT_FALSE(calc.ArcDown);
  // The first trig key used up the Arc state, so this one goes in plain.
  calc.InsertTrig("cos");
  EXPECT_EQ(calc.Expr, "3Arcsincos");
}

TEST_F(CalculatorTest, SelectionMovesWithinTheRegister) {
  Enter("1");
  Enter("2");
  Enter("3");
  calc.MoveSelection(-1);
  EXPECT_EQ(calc.Selected, 1);
  // Moves are clamped: 1 - 5 stops at 0, and 0 + 9 stops at 2, the last of three lines.
  calc.MoveSelection(-5);
  EXPECT_EQ(calc.Selected, 0);
  calc.MoveSelection(9);
  EXPECT_EQ(calc.Selected, 2);
}

TEST_F(CalculatorTest, CommaLocaleUsesItsOwnSeparator) {
  platform::ScopedLocale comma(',', '.');
  EXPECT_EQ(Enter(",5"), Lines{"0,5"});
  EXPECT_EQ(Enter("10/4")[1], "10/4 = 2,50");
}

}  // namespace
