/*
 * Runs a calculator whose only memory of results is text. Keys build the input line, and Equals
 * chooses by its opening characters between interpolation, a VAT rate, a plain number and an
 * expression. Successful entries append register lines, and the recall methods later split a line
 * at its "=" to get the result or the expression back. AddVAT is a chain of these same steps.
 */
#include "core/calculator.h"

#include <algorithm>

#include "core/evaluator.h"
#include "core/str_utils.h"
#include "platform/locale.h"

namespace {

char Dp() { return platform::Locale().DecimalSeparator; }

std::string TrimZeros(std::string S) {
  // Without a separator the zeros are significant: "100" must not become "1".
  if (S.find(Dp()) == std::string::npos) return S;
  while (!S.empty() && S.back() == '0') S.pop_back();
  if (!S.empty() && S.back() == Dp()) S.pop_back();
  return S;
}

}  // namespace

std::string TrimmedDecimals(double X, int Decimals) { return TrimZeros(FloatToStrDP(Decimals, false, X)); }

void TCalculatorLogic::Insert(const std::string& Text) {
  Expr += Text;
  ArcDown = false;
}

void TCalculatorLogic::InsertTrig(const std::string& Function) { Insert((ArcDown ? "Arc" : "") + Function); }

void TCalculatorLogic::ClearRegister() {
  Register.clear();
  Selected = -1;
}

void TCalculatorLogic::AddLine(const std::string& Line) {
  Register.push_back(Line);
  // Selecting the new line is what lets AddVAT recall a result straight after Equals.
  Selected = static_cast<int>(Register.size()) - 1;
}

void TCalculatorLogic::Equals() {
  std::string t = Expr;
  if (t.empty()) return;
  if (t[0] == '~')
    Interpolate(t);
  else if (t.rfind("++", 0) == 0)
    SetVATRate(t);
  else if (IsNumberText(t))
    AddNumber(t);
  else
    AddExpression(t);
  // The input is emptied even if a VAT rate was refused and no line was added.
  Expr.clear();
}

// Takes "~x1,y1,x2,y2,x". "~0,0,10,5,4" lists the input and then the points 0: 0, 4: 2 and 10: 5,
// the middle one marked "<<" because 4 lies strictly between the ends.
void TCalculatorLogic::Interpolate(const std::string& T) {
  AddLine(T);
  const int first = Selected;
  std::string rest = T.substr(1);
  double v[5];
  for (double& x : v) x = StrToFloatLoose(CutField(rest, ','));
  const double x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3], x = v[4];
  auto point = [](double X, double Y) {
    return PadLeft(TrimmedDecimals(X, 3), 6) + ": " + TrimmedDecimals(Y, 3);
  };
  std::string y = FloatToStrDP(DecPl, false, LinInterpD(x1, y1, x2, y2, x));
  if (DecPl > 0) y = TrimZeros(y);
  AddLine(point(x1, y1));
  AddLine(PadLeft(TrimmedDecimals(x, 3), 6) + ": " + y + (x1 < x && x < x2 ? " <<" : ""));
  AddLine(point(x2, y2));
  // Highlights the typed line again, so that RecallExpr brings back the input.
  Selected = first;
}

void TCalculatorLogic::SetVATRate(const std::string& T) {
  const std::string text = T.substr(2, 10);
  const double r = StrToFloatLoose(text);
  // The rate is a fraction, so "++.175" sets 17.5%. Values outside the range leave the old rate in
  // force.
  if (!(r > 0.01 && r < 0.501)) return;
  VATRateText = TrimLeftChar('0', text);
  AddLine("VAT rate is now " + TrimmedDecimals(r * 100, 3) + "%");
}

// Tidies what was typed: ".5" becomes "0.5", "-.5" becomes "-0.5" and "5." becomes "5". The text
// must not be empty, which Equals ensures.
void TCalculatorLogic::AddNumber(std::string T) {
  const char dp = Dp();
  if (T[0] == dp) T = "0" + T;
  if (T.size() > 2 && T[0] == '-' && T[1] == dp) T = "-0" + std::string(1, dp) + T.substr(2);
  if (T.back() == dp) T.pop_back();
  AddLine(T);
}

void TCalculatorLogic::AddExpression(std::string T) {
  T = RemoveChar(platform::Locale().ThousandSeparator, T);
  const double v = EvaluateExpression(T, static_cast<int>(T.size()) + 2);
  std::string d = FloatToStrDP(DecPl, false, v);
  if (DecPl > 5) d = TrimZeros(d);
  // An expression whose result reads the same as its text is listed once, without "=".
  AddLine(d != T ? T + " = " + d : T);
}

void TCalculatorLogic::RecallResult() {
  if (Selected < 0 || Selected >= static_cast<int>(Register.size())) return;
  const std::string& line = Register[static_cast<std::size_t>(Selected)];
  const std::size_t eq = line.rfind('=');
  Expr += TrimLeadingSpaces(eq == std::string::npos ? line : line.substr(eq + 1));
}

void TCalculatorLogic::RecallExpr() {
  if (Register.empty()) return;
  if (Selected < 0 || Selected >= static_cast<int>(Register.size())) Selected = 0;
  const std::string& line = Register[static_cast<std::size_t>(Selected)];
  std::string e = line.substr(0, line.find('='));
  while (!e.empty() && e.back() == ' ') e.pop_back();
  Expr = e;
}

// With a net of 100 and the rate ".175" the lines are "100", "VAT 100 x 0.175 = 17.50" and "Total
// 100+17.50 = 117.50". Each Equals empties the input, so each recall leaves just the one result in
// it.
void TCalculatorLogic::AddVAT() {
  if (Expr.empty()) return;
  Equals();
  RecallResult();
  const std::string net = Expr;
  Expr = "VAT " + net + " x 0" + VATRateText;
  Equals();
  RecallResult();
  const std::string vat = Expr;
  Expr = "Total " + net + "+" + vat;
  Equals();
}

void TCalculatorLogic::MoveSelection(int Delta) {
  if (Register.empty()) return;
  // From no selection (-1), one step down reaches the first line.
  Selected = std::clamp(Selected + Delta, 0, static_cast<int>(Register.size()) - 1);
}

std::string TCalculatorLogic::VATHint(int Decimals) const {
  return TrimmedDecimals(StrToFloatLoose(VATRateText) * 100, Decimals) + "%";
}
