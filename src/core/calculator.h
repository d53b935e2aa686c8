#pragma once
// The calculator's working: a paper-roll register of results, the input
// line, the keys that write into it, and what "=" does with it (plain
// numbers, expressions as the numeric fields read them, linear interpolation
// and the VAT rate). The window in core/ui/calculator_window.h only shows it.

#include <string>
#include <vector>

class TCalculatorLogic {
public:
  std::vector<std::string> Register;  // one line per result, oldest first
  int Selected = -1;                  // the highlighted register line; -1 none
  std::string Expr;                   // the input line
  int DecPl = 2;                      // decimals of results: 0 to 5, or 15 for full precision
  bool ArcDown = false;               // the next trigonometric key inserts the inverse function
  std::string VATRateText = "0.20";   // as the user gave it, e.g. ".15"

  // A key that writes: appended to the input; the Arc key is released.
  void Insert(const std::string& Text);
  // "sin", "cos" or "tan": "Arc" in front while Arc is down.
  void InsertTrig(const std::string& Function);
  void ToggleArc() { ArcDown = !ArcDown; }
  void ClearInput() { Expr.clear(); }
  void ClearRegister();
  // "=": an empty input does nothing; otherwise the input is worked out into
  // the register (see the .cpp) and emptied.
  void Equals();
  // RM: the selected line's result (after its last "=") appended to the input.
  void RecallResult();
  // #: the selected line's expression (before its first "=") as the input;
  // the first line is selected when none is.
  void RecallExpr();
  // The input as a net amount, then its VAT and the total, three lines.
  void AddVAT();
  // Up and Down: by one line, not past either end.
  void MoveSelection(int Delta);
  // The hint of the VAT key: the rate as a percentage, e.g. "20%".
  std::string VATHint(int Decimals = 2) const;

private:
  void AddLine(const std::string& Line);
  void Interpolate(const std::string& T);
  void SetVATRate(const std::string& T);
  void AddNumber(std::string T);
  void AddExpression(std::string T);
};

// A value with Decimals fixed decimals, trailing zeros and then a trailing
// decimal separator removed ("2.500" -> "2.5", "3.000" -> "3").
std::string TrimmedDecimals(double X, int Decimals);
