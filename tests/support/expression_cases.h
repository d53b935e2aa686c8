#pragma once
// Texts of numeric input fields and their values, worked by hand: the
// evaluator's own cases, and the calculator's, which reads what the fields read.

namespace testcases {

constexpr double kPi = 3.14159265358979323846;

struct ValueCase {
  const char* text;
  double value;
  double tol;  // absolute; 0 = the nearest double (4 ulp)
};

// Field texts typed with "." work in both locales: the evaluator turns "." into
// the local separator first. Results checked by hand.
const ValueCase kValues[] = {
    // products, sums and their ranks
    {"2*3+4", 10, 0},
    {"2+3*4", 14, 0},
    {"8/2*4", 16, 0},  // "*" and "/" share a rank, left to right
    {"(8/2)*4", 16, 0},
    {"16/2/2/2", 2, 0},
    {"8/2/4*3", 3, 0},
    {"10-2+3", 11, 0},
    {"10-(2)+3", 11, 0},  // "+" and "-" share a rank, left to right
    {"10-2^2+1", 7, 0},   // the "-" takes the whole term 2^2
    {"10-2-3", 5, 0},
    {"10-2*3", 4, 0},
    {"10-2/4", 9.5, 0},
    {"10-2*3^2", -8, 0},
    {"2^3^2", 64, 0},  // equal ranks work from the left
    {"(2+3)*(4-1)", 15, 0},
    {"[2+3]*2", 10, 0},
    {"10/4", 2.5, 0},
    // signs
    {"-5+2", -3, 0},
    {"2*-3", -6, 0},
    {"-(2+3)", -5, 0},
    {"2*-(3+4)", -14, 0},
    {"(-3+1)*2", -4, 0},
    {"5-(-2)", 7, 0},
    {"--5", 5, 0},
    {"2^-2", 0.25, 0},
    {"2^-(1+1)", 0.25, 0},
    {"-2^2", 4, 0},  // a leading sign belongs to the number, as in a spreadsheet
    {"(-2)^3", -8, 0},
    // fractions, counts, units
    {"2½", 2.5, 0},
    {"¼", 0.25, 0},
    {"3 no. 2", 6, 0},
    {"3 no. 2.5m", 7.5, 0},
    {"3x4", 12, 0},
    {"3 X 4", 12, 0},
    {"5m", 5, 0},
    {"6.0 m", 6, 0},
    {"2.4 m2", 2.4, 0},
    {"A2", 2, 0},
    {"1.5e3", 1500, 0},
    {"1.5e-3", 0.0015, 1e-18},
    {"2e+2", 200, 0},
    {"2each+3", 5, 0},  // an "e" without digits after it is a unit letter
    // functions in degrees: sin 30° = 0.5, cos 60° = 0.5, tan 45° = 1, atan 1 = 45°
    {"sin(30)", 0.5, 1e-15},
    {"2sin30", 1, 1e-15},
    {"cos60", 0.5, 1e-15},
    {"tan45", 1, 1e-15},
    {"arcsin(0.5)", 30, 1e-13},
    {"arccos(0.5)", 60, 1e-13},
    {"arctan(1)", 45, 1e-13},
    {"sqrt16", 4, 0},
    {"sqrt(16+9)", 5, 0},
    {"sqrt sqrt 16", 2, 0},
    {"sqrt(sqrt(16))", 2, 0},
    {"10-sqrt4", 8, 0},
    {"-sin30", -0.5, 1e-15},
    {"10-sin(30)^2", 9.75, 1e-14},
    {"2^sqrt4", 4, 0},
    {"pi", kPi, 1e-15},
    {"2pi", 2 * kPi, 1e-14},
    // comparisons and IF ... THEN ... ELSE
    {"3>=3", 1, 0},
    {"2<=1", 0, 0},
    {"2<>2", 0, 0},
    {"3<>2", 1, 0},
    {"2>1", 1, 0},
    {"2<1", 0, 0},
    {"2=2", 1, 0},
    {"2>1&3>2", 1, 0},
    {"if 2>1 then 3 else 4", 3, 0},
    {"if 2>1 then 0 else 4", 0, 0},  // ELSE only when the condition is false
    {"if 1>2 then 3 else 4", 4, 0},
    {"if 0 then 3", 0, 0},
    {"if 1 then 3", 3, 0},
    {"if 2>1 then 2+3 else 4*5", 5, 0},
    {"if 1>2 then 2+3 else 4*5", 20, 0},
    // plain and trivial texts
    {"0/0", 0, 0},
    {"0/5", 0, 0},
    {"12.5", 12.5, 0},
    {"-5", -5, 0},
    {"1 000", 1000, 0},
    {"", 0, 0},
    {"   ", 0, 0},
    {"N/A", 0, 0},
    {"n/a", 0, 0},
    {"m", 0, 0},
};

}  // namespace testcases
