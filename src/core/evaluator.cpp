#include "core/evaluator.h"
#include "core/plain_number.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "core/str_utils.h"
#include "platform/locale.h"
#include "platform/user_interaction.h"

namespace {

// Operators in rising rank; a character's 1-based position is its rank. The
// last seven are one-operand functions: their left operand is the "1" that the
// preparation puts in front (or "-1" after a minus sign), which they multiply.
constexpr std::u32string_view kOperators = U"|:i&><=ÙÚ÷-+/\\*^¬ÛÜÝsct";
constexpr char32_t kPiMarker = U'Þ';
constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Ranks are doubled so that a negated parenthesis can sit between the ranks
// of one depth and the next; every parenthesis level lifts by kLevel.
constexpr int kLevel = 48;

// Node positions 1..21; position 0 is the sentinel. A text with more than 20
// operators does not fit.
constexpr int kMaxNodes = 21;

constexpr const char* kCorrectionCaption = "Please correct error in expression";
constexpr int kCorrectionHelpCtx = 100070;

// A number typed with a unit, as the quantity reader marks it: one character
// after the digits, standing for the unit's scale and dimensions.
struct UnitMark {
  long double Mul, Div;
  int F, L;  // powers of force (kN) and of length (m)
};
constexpr char32_t kUnitBase = U'\uE000';
constexpr UnitMark kUnitMarks[] = {
    {1, 1, 1, 0},      // kN
    {1, 1, 1, -1},     // kN/m
    {1, 1, 1, -2},     // kN/m2
    {1, 1, 1, -3},     // kN/m3
    {1, 1000, 0, 1},   // mm
    {1, 100, 0, 1},    // cm
    {1, 1, 0, 1},      // m
    {1, 1, 0, 2},      // m2
    {1, 1, 0, 3},      // m3
    {1, 1, 1, 1},      // kNm
    {1000, 1, 1, -2},  // N/mm2 (MPa): 1000 kN/m2
};
enum : int { umKN = 0, umMM = 4, umCM = 5, umM = 6, umM2 = 7, umKNM = 9, umNMM2 = 10 };
constexpr int kUnitMarkCount = static_cast<int>(sizeof kUnitMarks / sizeof kUnitMarks[0]);

bool IsUnitMark(char32_t c) { return c >= kUnitBase && c < kUnitBase + kUnitMarkCount; }

// Where the first unit mark stands in a UTF-8 text (npos for none). Only the
// quantity reader writes them: one typed or received is no unit.
std::size_t UnitMarkAt(const std::string& s) {
  for (std::size_t i = s.find('\xEE'); i != std::string::npos; i = s.find('\xEE', i + 1)) {
    if (i + 2 < s.size() && s[i + 1] == '\x80' &&
        static_cast<unsigned char>(s[i + 2]) - 0x80u < static_cast<unsigned>(kUnitMarkCount))
      return i;
  }
  return std::string::npos;
}

// What a value is a quantity of. A number with no unit is in the field's own
// unit (Known false); Load tells whether a number of load stands in it, so
// that a length alone ("10 mm") is no load while "150mm x 24" is one.
struct Dim {
  bool Known = false;
  int F = 0, L = 0;
  bool Load = true;
  bool Mixed = false;  // adds or compares unlike quantities
  // A number with no unit took another's unit in a sum or a choice ("3 + 1
  // N/mm2"), which is the field's own unit only where that is the base one.
  bool Assumed = false;
};

Dim g_lastDim;

struct Fault {
  int Code;
  std::string Detail;
  // Where our own "<B>" starts in Detail: the typed text may hold those
  // characters too, and they must show as typed.
  std::size_t MarkAt = std::string::npos;
};

bool g_cancelled = false;

// --- UTF-8 ------------------------------------------------------------------

// Only well-formed characters are decoded: a byte that is no part of one
// (an overlong form among them) is one invalid character.
std::u32string Decode(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t len = Utf8CharLenAt(s, i);
    if (len == 0) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    const unsigned char b = static_cast<unsigned char>(s[i]);
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out += cp;
    i += len;
  }
  return out;
}

std::string Encode(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) AppendUtf8(out, c);
  return out;
}

std::string Encode(char32_t c) {
  std::string out;
  AppendUtf8(out, c);
  return out;
}

// The first MaxLen characters (not bytes); MaxLen <= 0 keeps everything.
std::string FirstChars(const std::string& s, int maxLen) {
  if (maxLen <= 0) return s;
  int count = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && count++ == maxLen) return s.substr(0, i);
  }
  return s;
}

// --- characters -------------------------------------------------------------

char DecSep() { return platform::Locale().DecimalSeparator; }
char32_t DecSep32() { return static_cast<unsigned char>(DecSep()); }

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

int OperatorPos(char32_t c) {
  const std::size_t p = kOperators.find(c);
  return p == std::u32string_view::npos ? 0 : static_cast<int>(p) + 1;
}

bool IsOperator(char32_t c) { return OperatorPos(c) > 0; }

bool IsFunction(char32_t c) { return OperatorPos(c) >= OperatorPos(U'¬'); }

// "+" and "-" share one rank, and so do "*" and "/", so that each pair works
// from left to right as written.
int Rank(char32_t op) {
  if (op == U'-') return OperatorPos(U'+');
  if (op == U'/') return OperatorPos(U'*');
  return OperatorPos(op);
}

// An "e" the preparation made after a digit is an exponent only when digits
// follow it; otherwise it is a unit letter ("2 each").
bool IsExponentAt(const std::u32string& t, std::size_t k) {
  if (t[k] != U'e' || k == 0 || !IsDigit(t[k - 1])) return false;
  if (k + 1 < t.size() && IsDigit(t[k + 1])) return true;
  return k + 2 < t.size() && (t[k + 1] == U'+' || t[k + 1] == U'-') && IsDigit(t[k + 2]);
}

// The fault of an invalid character k, shown bold in the dialog.
Fault BadChar(const std::u32string& t, std::size_t k) {
  const std::u32string_view v(t);
  const std::string before = Encode(v.substr(0, k));
  return Fault{eeInvalidChar, before + "<B>" + Encode(t[k]) + "</B>" + Encode(v.substr(k + 1)),
               before.size()};
}

// Letters after a number are units ("5m") and vanish, but a letter between two
// digits ("2A3") is a typing error.
void CheckCharacters(const std::u32string& t) {
  const char32_t sep = DecSep32();
  bool inNumber = false;
  bool pending = false;
  for (std::size_t k = 0; k < t.size(); ++k) {
    const char32_t c = t[k];
    if (IsDigit(c) || c == sep) {
      if (pending) throw BadChar(t, k - 1);
      inNumber = true;
    } else if (IsOperator(c)) {
      inNumber = pending = false;
    } else if (c == U'(' || c == U')' || IsExponentAt(t, k) || IsUnitMark(c)) {
      // neither ends a number nor is invalid
    } else if (inNumber) {
      pending = true;
    }
  }
}

std::u32string Filtered(const std::u32string& t) {
  const char32_t sep = DecSep32();
  std::u32string out;
  for (std::size_t k = 0; k < t.size(); ++k) {
    const char32_t c = t[k];
    if (IsOperator(c) || IsDigit(c) || c == sep || c == U'(' || c == U')' || c == kPiMarker ||
        IsExponentAt(t, k) || IsUnitMark(c))
      out += c;
  }
  return out;
}

// Where a text holds what no reader takes as it stands: a byte that is no
// part of a well-formed UTF-8 character, or one of the unit marks, as its own
// bytes or made by the preparation (blanks and words it removes may have
// split one). npos when there is none; 0 for a mark only the prepared text
// shows.
std::size_t ForeignCharAt(const std::string& text) {
  if (const std::size_t bad = InvalidUtf8At(text); bad != std::string::npos) return bad;
  if (const std::size_t mark = UnitMarkAt(text); mark != std::string::npos) return mark;
  std::string prepared = text;
  PrepareExpression(prepared);
  if (InvalidUtf8At(prepared) != std::string::npos || UnitMarkAt(prepared) != std::string::npos) return 0;
  return std::string::npos;
}

std::u32string PreparedAndFiltered(const std::string& text) {
  std::string p = text;
  PrepareExpression(p);
  return Filtered(Decode(p));
}

// --- numbers ----------------------------------------------------------------

void CheckFinite(long double v) {
  if (!std::isfinite(v)) throw Fault{eeOutOfRange, ""};
}

// A number text of the node list: digits with the local separator, an optional
// leading "-", an optional exponent "E" + sign + digits, or the π marker.
long double ReadNumber(const std::u32string& n, Dim* d = nullptr) {
  if (d) *d = Dim{};
  if (n == U"Þ" || n == U"-Þ") {
    if (d) d->Load = false;  // a ratio
    return n == U"Þ" ? kPi : -kPi;
  }
  if (!n.empty() && IsUnitMark(n.back())) {
    const UnitMark& u = kUnitMarks[n.back() - kUnitBase];
    const long double v = ReadNumber(n.substr(0, n.size() - 1)) * u.Mul / u.Div;
    if (d) *d = Dim{true, u.F, u.L, u.F != 0, false};
    CheckFinite(v);
    return v;
  }
  const std::size_t e = n.find(U'E');
  long double v = StrToFloatLoose(Encode(std::u32string_view(n).substr(0, e)));
  if (e != std::u32string::npos) {
    std::string exponent = Encode(std::u32string_view(n).substr(e + 1));
    if (!exponent.empty() && exponent[0] == '+') exponent.erase(0, 1);
    v *= std::pow(10.0L, static_cast<long double>(StrToFloatLoose(exponent)));
  }
  CheckFinite(v);
  return v;
}

// --- the node list ----------------------------------------------------------

// What an IF ... THEN has decided, so that ELSE takes its right operand only
// when the condition was false (a THEN value of 0 is a valid answer).
enum class Then : unsigned char { None, True, False };

struct Node {
  long double Value = 0;
  char32_t Op = 0;
  int Prec = 0;
  int Next = 0;
  Then State = Then::None;
  Dim D;
};

// Both sides of a sum, a choice or a comparison are one quantity; a number
// with no unit takes the other side's.
Dim Alike(const Dim& a, const Dim& b) {
  Dim r = a.Known ? a : b;
  r.Mixed = a.Mixed || b.Mixed || (a.Known && b.Known && (a.F != b.F || a.L != b.L));
  r.Assumed = a.Assumed || b.Assumed || a.Known != b.Known;
  r.Load = a.Load && b.Load;
  return r;
}

// The quantity of left's operator applied to left and right.
Dim DimOfOp(char32_t op, const Dim& a, const Dim& b, long double exponent) {
  Dim r;
  r.Mixed = a.Mixed || b.Mixed;
  switch (op) {
    case U'|':
    case U'-':
    case U'+':
      return Alike(a, b);
    case U'>':
    case U'<':
    case U'=':
    case U'Ù':
    case U'Ú':
    case U'÷':
      r.Mixed = Alike(a, b).Mixed;
      r.Load = false;
      return r;
    case U'i':
    case U'&':
      r.Load = false;
      return r;
    case U':':
      r = b;
      r.Mixed = r.Mixed || a.Mixed;
      return r;
    case U'\\':
      return a;
    case U'*':
    case U'/': {
      const int sign = op == U'*' ? 1 : -1;
      r.Known = a.Known || b.Known;
      r.F = a.F + sign * b.F;
      r.L = a.L + sign * b.L;
      r.Load = op == U'*' ? a.Load || b.Load : a.Load;
      return r;
    }
    case U'^':
      r = a;
      r.Mixed = r.Mixed || b.Known;
      if (a.Known && (a.F != 0 || a.L != 0)) {
        const long double e = std::round(exponent);
        if (e != exponent || std::fabs(e) > 9)
          r.Mixed = true;
        else
          r.F = a.F * static_cast<int>(e), r.L = a.L * static_cast<int>(e);
      }
      return r;
    case U'¬':
      r = b;
      r.Mixed = r.Mixed || a.Mixed || b.F % 2 != 0 || b.L % 2 != 0;
      r.F = b.F / 2;
      r.L = b.L / 2;
      return r;
    default:
      // An angle has no unit, and a function of one is a ratio.
      r.Mixed = r.Mixed || b.Known;
      r.Load = false;
      return r;
  }
}

Dim DimOf(char32_t op, const Dim& a, const Dim& b, long double exponent) {
  Dim r = DimOfOp(op, a, b, exponent);
  r.Assumed = r.Assumed || a.Assumed || b.Assumed;
  return r;
}

long double Degrees(long double radians) { return radians * 180 / kPi; }
long double Radians(long double degrees) { return degrees * kPi / 180; }

long double Power(long double base, long double exponent) {
  if (base < 0) {
    const float e = std::fabs(exponent) > FLT_MAX ? (exponent > 0 ? HUGE_VALF : -HUGE_VALF)
                                                  : static_cast<float>(exponent);
    if (!IsWholeNumber(e)) throw Fault{eeOutOfRange, ""};
    return std::pow(base, static_cast<long double>(e));
  }
  if (base == 0 && exponent < 0) throw Fault{eeDivisionByZero, ""};
  return std::pow(base, exponent);
}

// Applies left's operator to left and right; left takes the result.
void Apply(Node& left, const Node& right) {
  const long double a = left.Value;
  const long double b = right.Value;
  Then state = Then::None;
  long double r = 0;
  switch (left.Op) {
    case U'|':
      if (left.State == Then::True || (left.State == Then::None && a != 0)) {
        r = a;
        state = left.State;
      } else {
        r = b;
        state = right.State;
      }
      break;
    case U':':
      r = a * b;
      state = a != 0 ? Then::True : Then::False;
      break;
    case U'i':
      r = b != 0;
      break;
    case U'&':
      r = a != 0 && b != 0;
      break;
    case U'>':
      r = a > b;
      break;
    case U'<':
      r = a < b;
      break;
    case U'=':
      r = a == b;
      break;
    case U'Ù':
      r = a >= b;
      break;
    case U'Ú':
      r = a <= b;
      break;
    case U'÷':
      r = a != b;
      break;
    case U'-':
      r = a - b;
      break;
    case U'+':
      r = a + b;
      break;
    case U'/':
      if (a == 0) {
        r = 0;
      } else {
        if (b == 0) throw Fault{eeDivisionByZero, ""};
        r = a / b;
      }
      break;
    case U'\\':
      r = a;
      break;  // reserved: no operation yet
    case U'*':
      r = a * b;
      break;
    case U'^':
      r = Power(a, b);
      break;
    case U'¬':
      if (b < 0) throw Fault{eeNegativeRoot, ""};
      r = a * std::sqrt(b);
      break;
    case U'Û':
    case U'Ü':
      if (std::fabs(b) > 1) throw Fault{eeOutOfRange, ""};
      r = a * Degrees(left.Op == U'Û' ? std::asin(b) : std::acos(b));
      break;
    case U'Ý':
      r = a * Degrees(std::atan(b));
      break;
    case U's':
      r = a * std::sin(Radians(b));
      break;
    case U'c':
      r = a * std::cos(Radians(b));
      break;
    case U't':
      if (std::fabs(std::cos(Radians(b))) < 0.00001L) throw Fault{eeOutOfRange, ""};
      r = a * std::tan(Radians(b));
      break;
    default:
      throw Fault{eeBadExpression, ""};
  }
  CheckFinite(r);
  left.D = DimOf(left.Op, left.D, right.D, b);
  left.Value = r;
  left.State = state;
}

long double Reduce(std::array<Node, kMaxNodes + 1>& nodes) {
  while (nodes[1].Next != 0) {
    // The leftmost node of the highest precedence goes first, so that equal
    // ranks work from the left. A function waits while its operand is itself
    // a function still to be applied ("sqrt sqrt 16").
    int best = 0;
    for (int k = 1; nodes[k].Next != 0; k = nodes[k].Next) {
      if (IsFunction(nodes[k].Op) && IsFunction(nodes[nodes[k].Next].Op)) continue;
      if (best == 0 || nodes[k].Prec > nodes[best].Prec) best = k;
    }
    Node& left = nodes[best];
    const Node& right = nodes[left.Next];
    Apply(left, right);
    left.Op = right.Op;
    left.Prec = right.Prec;
    left.Next = right.Next;
  }
  return nodes[1].Value;
}

// One evaluation of a field text; every error is thrown as a Fault. Marked:
// the quantity reader put the unit marks in it; in any other text one is an
// invalid character.
double EvaluatePass(const std::string& expr, bool Marked = false) {
  if (expr.find('O') != std::string::npos) throw Fault{eeUpperCaseO, ""};
  // A byte that is no character is refused where it stands, before the
  // preparation could join it to its neighbours.
  if (InvalidUtf8At(expr) != std::string::npos) {
    const std::u32string typed = Decode(expr);
    for (std::size_t k = 0; k < typed.size(); ++k)
      if (typed[k] == U'\uFFFD') throw BadChar(typed, k);
  }
  std::string prepared = expr;
  PrepareExpression(prepared);
  const std::u32string raw = Decode(prepared);
  for (std::size_t k = 0; k < raw.size(); ++k) {
    if (raw[k] == U'\uFFFD' || (!Marked && IsUnitMark(raw[k]))) throw BadChar(raw, k);
  }
  CheckCharacters(raw);
  const std::u32string t = Filtered(raw);

  if (!t.empty() && IsOperator(t.front()) && t.front() != U'-') throw Fault{eeStartsWithOperator, ""};
  if (!t.empty() && IsOperator(t.back())) throw Fault{eeEndsWithOperator, ""};
  for (std::size_t k = 1; k + 1 < t.size(); ++k) {
    if (IsOperator(t[k]) && IsOperator(t[k + 1]) && t[k + 1] != U'-')
      throw Fault{eeConsecutiveOperators, Encode(t.substr(k, 2))};
  }
  if (t.empty()) return 0;

  const char32_t sep = DecSep32();
  std::array<Node, kMaxNodes + 1> nodes{};
  int n = 1;
  int depth = 0;
  std::u32string number;
  bool expecting = true;    // an operand must come next
  bool sepSeen = false;     // the number has its decimal separator
  bool afterClose = false;  // a ")" ended the last operand
  char32_t lastOp = 0;

  auto addNode = [&](char32_t op, int prec, long double value, const Dim& dim) {
    if (n >= kMaxNodes) throw Fault{eeBadExpression, ""};
    nodes[n].Value = value;
    nodes[n].D = dim;
    nodes[n].Op = op;
    nodes[n].Prec = prec;
    nodes[n].Next = n + 1;
    ++n;
  };

  for (std::size_t k = 0; k < t.size(); ++k) {
    const char32_t c = t[k];
    if (IsDigit(c) || c == sep) {
      // Digits run on after ")" or π only by a missing operator: "(2)3" is not 23.
      if (afterClose || (!number.empty() && (number.back() == kPiMarker || IsUnitMark(number.back()))))
        throw BadChar(t, k - 1);
      if (c == sep) {
        if (sepSeen) throw Fault{eeMultiplePoints, Encode(number)};
        sepSeen = true;
      } else {
        expecting = false;
      }
      number += c;
    } else if (c == U'-' && expecting && number.empty()) {
      number += c;  // a negative number
    } else if (c == U'e') {
      if (number.find(U'E') != std::u32string::npos) throw BadChar(t, k);
      number += U'E';
      sepSeen = false;
      if (k + 1 < t.size() && (t[k + 1] == U'+' || t[k + 1] == U'-')) {
        number += t[++k];
      } else {
        number += U'+';
      }
    } else if (IsUnitMark(c)) {
      // A unit follows its own digits.
      if (number.empty() || number.back() == U'-' || number.back() == kPiMarker ||
          IsUnitMark(number.back()) || expecting)
        throw BadChar(t, k);
      number += c;
    } else if (c == kPiMarker) {
      if (afterClose || (!number.empty() && number != U"-")) throw BadChar(t, k);
      number += c;
      expecting = false;
    } else if (IsOperator(c)) {
      if (expecting) {
        if (number.find(sep) != std::u32string::npos) throw BadChar(t, k - 1);
        const std::string before = number == U"-" ? "-" : (lastOp ? Encode(lastOp) : "");
        throw Fault{eeConsecutiveOperators, before + Encode(c)};
      }
      Dim dim;
      const long double value = ReadNumber(number, &dim);
      addNode(c, 2 * Rank(c) + kLevel * depth, value, dim);
      lastOp = c;
      number.clear();
      sepSeen = false;
      expecting = true;
      afterClose = false;
    } else if (c == U'(') {
      // "2(3+4)" has lost its operator; it must not read as 23 + 4.
      if (!number.empty() && number != U"-") throw BadChar(t, k);
      if (number == U"-") {
        // A minus sign negates the whole parenthesis: -1 times it, applied
        // before anything outside it and after everything inside it.
        Dim sign;
        sign.Load = false;
        addNode(U'*', kLevel * (depth + 1) - 1, -1, sign);
        lastOp = U'-';
        number.clear();
      }
      ++depth;
    } else if (c == U')') {
      --depth;
      if (depth < 0) throw Fault{eeMissingOpen, ""};
      if (expecting) throw BadChar(t, k);  // "()" or "(2+)": no operand
      afterClose = true;
    }
  }
  if (depth > 0) throw Fault{eeMissingClose, ""};
  if (expecting) throw BadChar(t, t.size() - 1);  // a lone separator
  nodes[n].Value = ReadNumber(number, &nodes[n].D);

  const double result = static_cast<double>(Reduce(nodes));
  CheckFinite(result);
  g_lastDim = nodes[1].D;
  return result == 0 ? 0.0 : result;  // no "-0" in a field
}

// A text that is not an expression: digits and blanks with an optional "-".
bool PlainNumberValue(const std::string& expr, double& value) {
  const std::string s = RemoveChar(' ', expr);
  if (s.find_first_of("0123456789") == std::string::npos) return false;
  value = StrToFloatLoose(s);
  return std::isfinite(value);
}

std::string ErrorMessage(int code, const std::string& detail) {
  switch (code) {
    case eeStartsWithOperator:
      return "Expression cannot start with an operator";
    case eeEndsWithOperator:
      return "Expression cannot end with an operator";
    case eeDivisionByZero:
      return "Division by zero";
    case eeMultiplePoints:
      return "Multiple decimal points found (" + detail + ")";
    case eeConsecutiveOperators:
      return "Consecutive operators not permitted (" + detail + ")";
    case eeMissingOpen:
      return "Missing '(' in expression";
    case eeMissingClose:
      return "Missing ')' in expression";
    case eeNegativeRoot:
      return "Square root of negative number not valid";
    case eeOutOfRange:
      return "Out of range error";
    case eeUpperCaseO:
      return "Expression cannot contain upper case 'O'";
    case eeInvalidChar:
      return "Invalid character found (" + detail + ")";
    case eeNotALength:
      return "Not a unit of length (" + detail + ")";
    case eeNotALoad:
      return "Not a number or a unit of load (" + detail + ")";
    case eeWrongQuantity:
      return detail;
    default:
      return "Bad expression >" + detail + "<";
  }
}

// Each pair in turn, in place: a later one may meet what an earlier one made.
// Most expressions hold few of the words.
void ReplaceEach(std::string& S, std::initializer_list<std::pair<std::string_view, std::string_view>> Pairs) {
  for (const auto& [find, repl] : Pairs) ReplaceAllIn(S, find, repl);
}

void ReplaceCharIn(std::string& S, char From, char To) {
  for (char& c : S)
    if (c == From) c = To;
}

}  // namespace

void PrepareExpression(std::string& Expr) {
  const char dec = DecSep();
  const std::string sep(1, dec);
  std::string s = Expr;
  if (dec != '.') ReplaceCharIn(s, '.', dec);
  ReplaceCharIn(s, 'x', '*');
  ReplaceCharIn(s, 'X', '*');
  ReplaceAllIn(s, "½", sep + "5");
  ReplaceAllIn(s, "¼", sep + "25");
  s = UpperCase(s);
  if (s.find('E', 1) != std::string::npos) {
    for (char d = '0'; d <= '9'; ++d) ReplaceAllIn(s, std::string{d, 'E'}, std::string{d, 'e'});
  }
  ReplaceEach(s, {{"ITEM", "1"}, {"UNIT", "1"}, {"N/A", ""}, {"M2", ""}, {"M3", ""}});
  s = RemoveChar(' ', s);
  // The typed full stops of "m." and "no." became the local separator above.
  ReplaceAllIn(s, "M" + sep, "");
  ReplaceCharIn(s, '[', '(');
  ReplaceCharIn(s, ']', ')');
  if (CharInStr('>', s)) {
    ReplaceAllIn(s, ">=", "Ù");
    ReplaceAllIn(s, "<>", "÷");
  }
  ReplaceEach(s, {{"<=", "Ú"}, {"IF", "i"}, {"THEN", ":"}, {"ELSE", "|"}});
  ReplaceAllIn(s, "NO" + sep, "*");
  ReplaceEach(s, {{"NO", "*"},
                  {"--", "+"},
                  {"PI", "Þ"},
                  {"Þ", "*Þ"},
                  {"ARCSIN", "*1Û"},
                  {"ARCCOS", "*1Ü"},
                  {"ARCTAN", "*1Ý"},
                  {"SIN", "*1s"},
                  {"COS", "*1c"},
                  {"TAN", "*1t"},
                  {"¬", "*1¬"},
                  {"SQRT", "*1¬"}});
  if (CharInStr('*', s)) {
    for (const char* pair : {"+*", "-*", "**", "/*", "¬*", "^*", "(*", ":*"}) {
      const std::string_view find = pair;
      ReplaceAllIn(s, find, find.substr(0, find.size() - 1));
    }
  }
  if (!s.empty() && (s[0] == '+' || s[0] == '*')) s.erase(0, 1);
  if (!s.empty() && s[0] == '/') s.insert(0, "0");
  if (!s.empty() && s[0] == 'i') s.insert(0, "1");
  // A "-" stays a subtraction: it shares its rank with "+" and takes the whole
  // term after it, so "10-2^2+1" is 7 without rewriting it as an added negative.
  Expr = s;
}

bool ShowExpressionError(int ErrCode, const std::string& Detail, std::string& Expr, int MaxLen,
                         std::size_t MarkAt) {
  // A received text may be of any length, and the box would hand all of it
  // to Qt to lay out: one longer than any field takes is not offered for
  // correction, and stands unread.
  constexpr int MaxCorrectedChars = 1000;
  if (FirstChars(Expr, MaxCorrectedChars).size() < Expr.size()) return false;
  platform::ExpressionCorrectionRequest request;
  request.Caption = kCorrectionCaption;
  request.Message = ErrorMessage(ErrCode, Detail);
  if (MarkAt < Detail.size()) {
    // The detail stands whole in each message; find where by a stand-in for it.
    const std::size_t at = ErrorMessage(ErrCode, "\x7f").find('\x7f');
    if (at != std::string::npos) request.MarkAt = at + MarkAt;
  }
  request.Text = Expr;
  request.MaxLen = MaxLen > 0 ? MaxLen : 0;
  request.HelpCtx = kCorrectionHelpCtx;
  platform::Interaction().KillFlashes();  // a flash notice never covers a modal dialog
  const platform::ExpressionCorrectionAnswer answer = platform::Interaction().CorrectExpression(request);
  if (!answer.Ok) return false;
  Expr = FirstChars(answer.Text, MaxLen);
  return true;
}

namespace {

// One reading of a field's text: its value, or the error the dialog shows.
bool OnePass(const std::string& Expr, double& Value, int& Code, std::string& Detail, std::size_t& MarkAt,
             bool Marked = false) {
  Value = 0;
  if (RemoveChar(' ', Expr).empty() || Expr == "N/A") return true;
  if (!IsExpressionText(Expr) && PlainNumberValue(Expr, Value)) return true;
  Code = eeBadExpression;
  try {
    Value = EvaluatePass(Expr, Marked);
    return true;
  } catch (const Fault& f) {
    Code = f.Code;
    Detail = f.Detail;
    MarkAt = f.MarkAt;
  } catch (const std::exception&) {
    Code = eeBadExpression;
  }
  if (Code == eeBadExpression) Detail = Expr, MarkAt = std::string::npos;
  Value = 0;
  return false;
}

}  // namespace

double EvaluateExpression(std::string& Expr, int MaxLen) {
  g_cancelled = false;
  // Texts that fail (also "-" or a number too large) go round the dialog.
  const std::string original = Expr;
  for (;;) {
    int code = eeBadExpression;
    std::string detail;
    std::size_t markAt = std::string::npos;
    double value = 0;
    if (OnePass(Expr, value, code, detail, markAt)) return value;
    if (!ShowExpressionError(code, detail, Expr, MaxLen, markAt)) {
      Expr = original;
      g_cancelled = true;
      return 0;
    }
  }
}

bool LastExpressionCancelled() { return g_cancelled; }

namespace {

bool TryPass(const std::string& Expr, double& Value, bool Marked) {
  Value = 0;
  if (RemoveChar(' ', Expr).empty() || Expr == "N/A") return false;
  if (!IsExpressionText(Expr) && PlainNumberValue(Expr, Value)) return true;
  try {
    std::string e = Expr;
    Value = EvaluatePass(e, Marked);
    return std::isfinite(Value);
  } catch (const std::exception&) {
  } catch (const Fault&) {
  }
  Value = 0;
  return false;
}

}  // namespace

bool TryEvaluateExpression(const std::string& Expr, double& Value) { return TryPass(Expr, Value, false); }

namespace {

// Digits with at most one decimal separator after an optional leading minus
// (and, when allowed, blanks among them).
bool PlainNumberChars(const std::string& Text, bool Blanks) {
  const char dec = DecSep();
  int seps = 0;
  for (std::size_t i = Text[0] == '-' ? 1 : 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (c == dec) {
      if (++seps > 1) return false;
    } else if ((c < '0' || c > '9') && !(Blanks && c == ' ')) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool IsNumberText(const std::string& Text) { return !Text.empty() && PlainNumberChars(Text, false); }

bool IsExpressionText(const std::string& Text) { return !Text.empty() && !PlainNumberChars(Text, true); }

std::string ExprEqualsPrefix(const std::string& Text) {
  const std::string t = Trim(Text);
  if (t.empty() || t[0] == '#' || !IsExpressionText(t)) return "";
  return t + " = ";
}

unsigned ExpressionSyntaxFlags(const std::string& Text) {
  const std::u32string t = PreparedAndFiltered(Text);
  if (t.empty()) return 0;
  const char32_t sep = DecSep32();
  unsigned flags = 0;
  unsigned char opens = 0;  // counted modulo 256
  unsigned char closes = 0;
  bool sepSeen = false;
  for (char32_t c : t) {
    if (IsOperator(c)) {
      sepSeen = false;
    } else if (c == sep) {
      if (sepSeen) flags |= esfMultiplePoints;
      sepSeen = true;
    } else if (c == U'(') {
      ++opens;
    } else if (c == U')') {
      ++closes;
    }
  }
  if (IsOperator(t.back())) flags |= esfEndsWithOperator;
  if (closes > opens) flags |= esfMoreClosing;
  if (opens > closes) flags |= esfMoreOpening;
  return flags;
}

bool IsWholeNumber(float X) { return X == std::trunc(X); }

// --- lengths typed with a unit -------------------------------------------------

namespace {

// Millimetres in one unit of length (upper case); 0 for a word that is none.
double UnitMillimetres(const std::string& w) {
  static const struct {
    const char* Word;
    double Mm;
  } units[] = {{"MM", 1},   {"MILLIMETRE", 1},  {"MILLIMETRES", 1},  {"MILLIMETER", 1},  {"MILLIMETERS", 1},
               {"CM", 10},  {"CENTIMETRE", 10}, {"CENTIMETRES", 10}, {"CENTIMETER", 10}, {"CENTIMETERS", 10},
               {"M", 1000}, {"METRE", 1000},    {"METRES", 1000},    {"METER", 1000},    {"METERS", 1000}};
  for (const auto& u : units)
    if (w == u.Word) return u.Mm;
  return 0;
}

// Whether a run of letters after a number is made of the evaluator's own
// words (a count, a product, a condition, a function) and the caller's.
// Worked along the run once, marking each place a chain of words reaches: a
// received text may hold a megabyte of letters, which a search word by word
// would recurse through once per word.
bool KnownWords(std::string_view w, const std::vector<std::string>& extra) {
  static constexpr std::string_view own[] = {"ARCSIN", "ARCCOS", "ARCTAN", "THEN", "ELSE",
                                             "SQRT",   "ITEM",   "UNIT",   "SIN",  "COS",
                                             "TAN",    "IF",     "NO",     "PI",   "X"};
  if (w.empty()) return true;
  std::vector<std::string> theirs;
  theirs.reserve(extra.size());
  for (const std::string& word : extra)
    if (std::string up = UpperCase(word); !up.empty()) theirs.push_back(std::move(up));
  std::vector<bool> reached(w.size() + 1, false);
  reached[0] = true;
  for (std::size_t at = 0; at < w.size(); ++at) {
    if (!reached[at]) continue;
    const std::string_view rest = w.substr(at);
    for (const std::string& word : theirs)
      if (rest.starts_with(word)) reached[at + word.size()] = true;
    for (const std::string_view word : own)
      if (rest.starts_with(word)) reached[at + word.size()] = true;
  }
  return reached[w.size()];
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The text with every number typed with a unit of length rewritten in the
// field's unit ("3.5m" in millimetres: "(3.5*1000)"). False, with the text
// and its offending word marked in Bad (its "<B>" at BadAt), where letters after a number are no
// unit of length nor a known word.
//
// Loads: a load field holds kN, kN/m or kN/m2 over lengths in metres, so "kN"
// after a number (alone or over "m", "m2", "m3") is its own unit, and so are
// "m2" and "m3" (an area or a volume in metres).
//
// Marks: each number typed with a unit is followed by its unit's mark instead
// ("10 kN/m" gives "(10" + mark + ")"), so that the evaluator knows what the
// whole text is a quantity of; "kNm" is a unit then too.
bool LengthsInFieldUnit(const std::string& Text, TLengthUnit Unit, const std::vector<std::string>& Words,
                        std::string& Out, std::string& Bad, std::size_t& BadAt, bool Loads = false,
                        bool Marks = false) {
  auto marked = [&](const std::string& number, int mark) {
    Out += "(" + number;
    AppendUtf8(Out, kUnitBase + static_cast<char32_t>(mark));
    Out += ")";
  };
  const double fieldMm = Unit == TLengthUnit::Metres ? 1000 : 1;
  const char dec = DecSep();
  Out.clear();
  // The marks are ours: one in the text, in whatever form, would read as the
  // unit it stands for.
  if (const std::size_t at = ForeignCharAt(Text); at != std::string::npos) {
    const std::string shown = ValidUtf8(Text);
    const std::size_t len = std::max<std::size_t>(1, Utf8CharLenAt(shown, at));
    BadAt = at;
    Bad = shown.substr(0, at) + "<B>" + shown.substr(at, len) + "</B>" + shown.substr(at + len);
    return false;
  }
  std::size_t i = 0;
  const std::size_t n = Text.size();
  while (i < n) {
    const char c = Text[i];
    const bool startsNumber =
        IsAsciiDigit(c) || ((c == dec || c == '.') && i + 1 < n && IsAsciiDigit(Text[i + 1]));
    if (c == '{') {
      // A note in braces ("L {! changed}") is the user's, not the length's.
      const std::size_t close = Text.find('}', i);
      const std::size_t end = close == std::string::npos ? n : close + 1;
      Out += Text.substr(i, end - i);
      i = end;
      continue;
    }
    if (IsAsciiLetter(c)) {
      // Letters that follow no number are one of the evaluator's words or
      // the caller's, or "N/A"; a unit alone ("m", "(1+2)m") is no length.
      if (UpperCase(Text.substr(i, 3)) == "N/A") {
        Out += Text.substr(i, 3);
        i += 3;
        continue;
      }
      std::size_t end = i;
      while (end < n && (IsAsciiLetter(Text[end]) || IsAsciiDigit(Text[end]))) ++end;
      std::size_t letters = i;
      while (letters < end && IsAsciiLetter(Text[letters])) ++letters;
      if (!KnownWords(UpperCase(Text.substr(i, letters - i)), Words)) {
        BadAt = i;
        Bad = Text.substr(0, i) + "<B>" + Text.substr(i, letters - i) + "</B>" + Text.substr(letters);
        return false;
      }
      Out += Text.substr(i, letters - i);
      i = letters;
      continue;
    }
    if (!startsNumber) {
      // A character of no alphabet the evaluator reads (another script's
      // digit, "×", a control character) would be passed over, leaving the
      // rest read as a number: "٣" read as 0. Only "½" and "¼" are its own.
      if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') {
        BadAt = i;
        Bad = Text.substr(0, i) + "<B> </B>" + Text.substr(i + 1);
        return false;
      }
      if (static_cast<unsigned char>(c) >= 0x80) {
        const std::size_t len = std::max<std::size_t>(1, Utf8CharLenAt(Text, i));
        if (Text.compare(i, 2, "\xC2\xBD") != 0 && Text.compare(i, 2, "\xC2\xBC") != 0) {
          BadAt = i;
          Bad = Text.substr(0, i) + "<B>" + Text.substr(i, len) + "</B>" + Text.substr(i + len);
          return false;
        }
        Out += Text.substr(i, len);
        i += len;
        continue;
      }
      Out += c;
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < n && (IsAsciiDigit(Text[i]) || Text[i] == dec || Text[i] == '.')) ++i;
    // "½" and "¼" belong to the number before them.
    while (i + 1 < n && Text.compare(i, 2, "\xC2\xBD") == 0) i += 2;
    while (i + 1 < n && Text.compare(i, 2, "\xC2\xBC") == 0) i += 2;
    // An exponent: "e" or "E", an optional sign, digits.
    if (i < n && (Text[i] == 'e' || Text[i] == 'E')) {
      std::size_t k = i + 1;
      if (k < n && (Text[k] == '+' || Text[k] == '-')) ++k;
      if (k < n && IsAsciiDigit(Text[k])) {
        i = k;
        while (i < n && IsAsciiDigit(Text[i])) ++i;
      }
    }
    const std::string number = Text.substr(start, i - start);
    std::size_t w = i;
    while (w < n && Text[w] == ' ') ++w;
    std::size_t end = w;
    while (end < n && IsAsciiLetter(Text[end])) ++end;
    const std::string word = UpperCase(Text.substr(w, end - w));
    const double unitMm = UnitMillimetres(word);
    // "m2" and "m3" are areas and volumes, not lengths.
    const bool power = end < n && IsAsciiDigit(Text[end]);
    if (Loads) {
      // A power of metres: "2", "3", "²" or "³" after "M", no digit after it.
      auto powerEnd = [&](std::size_t k) -> std::size_t {
        std::size_t e = k;
        if (e < n && (Text[e] == '2' || Text[e] == '3'))
          ++e;
        else if (Text.compare(e, 2, "\xC2\xB2") == 0 || Text.compare(e, 2, "\xC2\xB3") == 0)
          e += 2;
        else
          return k;
        return e < n && (IsAsciiDigit(Text[e]) || IsAsciiLetter(Text[e])) ? std::string::npos : e;
      };
      // The power a unit ends in: 2 for "2" or "²".
      auto powerOf = [&](std::size_t k) {
        return Text[k] == '3' || (Text[k] == '\xC2' && Text[k + 1] == '\xB3') ? 3 : 2;
      };
      std::size_t unitEnd = std::string::npos;
      int mark = umKN;
      if (word == "KN") {
        unitEnd = end;
        // Over metres: "/m", "/m2", "/m3", with nothing more to the unit.
        if (end + 1 < n && Text[end] == '/' && (Text[end + 1] == 'm' || Text[end + 1] == 'M') &&
            !(end + 2 < n && IsAsciiLetter(Text[end + 2]))) {
          unitEnd = powerEnd(end + 2);
          mark = unitEnd == end + 2             ? umKN + 1
                 : unitEnd == std::string::npos ? umKN
                                                : umKN + powerOf(end + 2);
        }
      } else if (word == "KNM" && Marks) {
        unitEnd = end;
        mark = umKNM;
      } else if (word == "MPA" && Marks) {
        unitEnd = end;
        mark = umNMM2;
      } else if (word == "N" && Marks && end + 3 < n && Text[end] == '/' &&
                 UpperCase(Text.substr(end + 1, 2)) == "MM") {
        // A stress: "N/mm2" or "N/mm²", with nothing more to the unit.
        const std::size_t e = powerEnd(end + 3);
        if (e != std::string::npos && e != end + 3 && powerOf(end + 3) == 2) unitEnd = e, mark = umNMM2;
      } else if (word == "M" && end < n) {
        const std::size_t e = powerEnd(end);
        if (e != end) unitEnd = e, mark = umM2 + powerOf(end) - 2;
      }
      if (unitEnd != std::string::npos) {
        if (Marks)
          marked(number, mark);
        else
          Out += "(" + number + ")";
        i = unitEnd;
        continue;
      }
    }
    if (unitMm > 0 && !power) {
      // The full stop of "m." goes with the unit, not with a number after it.
      if (end < n && Text[end] == '.' && !(end + 1 < n && IsAsciiDigit(Text[end + 1]))) ++end;
      if (Marks) {
        marked(number, unitMm == 1 ? umMM : unitMm == 10 ? umCM : umM);
        i = end;
        continue;
      }
      Out += "(" + number;
      if (unitMm > fieldMm) Out += "*" + std::to_string(std::lround(unitMm / fieldMm));
      if (unitMm < fieldMm) Out += "/" + std::to_string(std::lround(fieldMm / unitMm));
      Out += ")";
      i = end;
      continue;
    }
    if (!KnownWords(word, Words) || (unitMm > 0 && power)) {
      BadAt = w;
      Bad = Text.substr(0, w) + "<B>" + Text.substr(w, end - w) + "</B>" + Text.substr(end);
      return false;
    }
    Out += number;
  }
  // Operators and words alone ("x", "xx", "sqrt") hold no number: never read as 0.
  bool held = UpperCase(Text).find("N/A") != std::string::npos;
  for (std::size_t k = 0; k < n && !held; ++k)
    held = IsAsciiDigit(Text[k]) || Text.compare(k, 2, "\xC2\xBD") == 0 ||
           Text.compare(k, 2, "\xC2\xBC") == 0 || (k + 1 < n && UpperCase(Text.substr(k, 2)) == "PI");
  if (!held) {
    BadAt = std::string::npos;
    Bad = Text;
    return false;
  }
  return true;
}

// A text read in the field's unit, letters only as units: of length, or for
// Loads the load's own units as well. The correction dialog is shown until it
// reads or the user cancels, which gives nought and leaves the text as it was.
double EvaluateWithUnits(std::string& Expr, TLengthUnit Unit, int MaxLen,
                         const std::vector<std::string>& Words, bool Loads) {
  g_cancelled = false;
  // Most positions are typed as plain numbers: read at once, as below.
  if (double v = 0; ShortPlainNumber(Expr, v)) return v;
  const std::string original = Expr;
  for (;;) {
    int code = Loads ? eeNotALoad : eeNotALength;
    std::string inUnit, detail;
    std::size_t markAt = std::string::npos;
    double value = 0;
    // A plain number has no unit to rewrite: it reads as it stands.
    const bool plain = !IsExpressionText(Expr);
    if (plain || LengthsInFieldUnit(Expr, Unit, Words, inUnit, detail, markAt, Loads)) {
      if (OnePass(plain ? Expr : inUnit, value, code, detail, markAt)) return value;
      // The dialog shows the text as the user typed it.
      if (!plain && inUnit != Expr) code = eeBadExpression, detail = Expr, markAt = std::string::npos;
    }
    if (!ShowExpressionError(code, detail, Expr, MaxLen, markAt)) {
      Expr = original;
      g_cancelled = true;
      return 0;
    }
  }
}

bool TryWithUnits(const std::string& Text, TLengthUnit Unit, double& Value,
                  const std::vector<std::string>& Words, bool Loads) {
  Value = 0;
  if (!IsExpressionText(Text)) return TryEvaluateExpression(Text, Value);
  std::string inUnit, bad;
  std::size_t badAt = std::string::npos;
  if (!LengthsInFieldUnit(Text, Unit, Words, inUnit, bad, badAt, Loads)) return false;
  return TryEvaluateExpression(inUnit, Value);
}

}  // namespace

bool TryEvaluateLength(const std::string& Text, TLengthUnit Unit, double& Value,
                       const std::vector<std::string>& Words) {
  return TryWithUnits(Text, Unit, Value, Words, false);
}

double EvaluateLength(std::string& Expr, TLengthUnit Unit, int MaxLen,
                      const std::vector<std::string>& Words) {
  return EvaluateWithUnits(Expr, Unit, MaxLen, Words, false);
}

bool TryEvaluateLoadText(const std::string& Text, double& Value, const std::vector<std::string>& Words) {
  return TryWithUnits(Text, TLengthUnit::Metres, Value, Words, true);
}

double EvaluateLoadText(std::string& Expr, int MaxLen, const std::vector<std::string>& Words) {
  return EvaluateWithUnits(Expr, TLengthUnit::Metres, MaxLen, Words, true);
}

// --- quantities ----------------------------------------------------------------

namespace {

struct QuantityDims {
  int F, L;
};

QuantityDims DimsOf(TQuantity Q) {
  switch (Q) {
    case TQuantity::Force:
      return {1, 0};
    case TQuantity::LineLoad:
      return {1, -1};
    case TQuantity::AreaLoad:
      return {1, -2};
    case TQuantity::Moment:
      return {1, 1};
    case TQuantity::Length:
      return {0, 1};
    case TQuantity::Stress:
      return {1, -2};
    case TQuantity::Ratio:
      break;
  }
  return {0, 0};
}

std::string QuantityName(const Dim& D) {
  static const struct {
    int F, L;
    const char* Name;
  } names[] = {
      {1, 0, "a force"},  {1, -1, "a line load"}, {1, -2, "an area load"}, {1, -3, "a load per volume"},
      {1, 1, "a moment"}, {0, 1, "a length"},     {0, 2, "an area"},       {0, 3, "a volume"},
      {0, 0, "a ratio"}};
  for (const auto& n : names)
    if (n.F == D.F && n.L == D.L) return n.Name;
  return "";
}

// Why a text that evaluates is no value of the field's quantity, to follow
// the text ("is a line load: a force takes kN"); empty when it is one.
std::string QuantityFault(const Dim& D, TQuantity Q) {
  if (D.Mixed) return "adds or compares unlike quantities: " + QuantityTakes(Q);
  if (!D.Known) return "";
  const QuantityDims q = DimsOf(Q);
  // Its unit is not the base one: a number with no unit beside one with a
  // unit cannot be read in either.
  if (Q == TQuantity::Stress && D.Assumed) return "adds numbers with and without a unit: " + QuantityTakes(Q);
  if (D.F == q.F && D.L == q.L) return "";
  // A plain number of load times lengths: the number is the load ("150mm x 24").
  if (q.F == 1 && D.F == 0 && D.Load && Q != TQuantity::Stress) return "";
  const std::string name = QuantityName(D);
  return (name.empty() ? "is no quantity the field takes" : "is " + name) + ": " + QuantityTakes(Q);
}

// A value of the field's quantity in its own unit: a stress typed with a unit
// comes in kN/m2, the field holds N/mm2.
double InFieldUnit(double V, const Dim& D, TQuantity Q) {
  return Q == TQuantity::Stress && D.Known ? V / 1000 : V;
}

// The text with its units marked for the evaluator, every unit known whatever
// the field, so that a refusal names what was typed; false, the word marked
// in Bad, when it holds letters that are none.
bool MarkedText(const std::string& Text, const std::vector<std::string>& Words, std::string& Out,
                std::string& Bad, std::size_t& BadAt) {
  return LengthsInFieldUnit(Text, TLengthUnit::Metres, Words, Out, Bad, BadAt, true, true);
}

}  // namespace

// Long runs of digits go the full way, which knows what is out of range.
bool ShortPlainNumber(std::string_view Text, double& Value) {
  const std::size_t n = Text.size();
  if (n == 0 || n > 15) return false;
  const char dec = DecSep();
  const std::size_t start = Text[0] == '-' ? 1 : 0;
  std::uint64_t m = 0;
  int decimals = -1;
  bool digit = false;
  for (std::size_t i = start; i < n; ++i) {
    const char c = Text[i];
    if (c >= '0' && c <= '9') {
      m = m * 10 + static_cast<unsigned>(c - '0');
      digit = true;
      if (decimals >= 0) ++decimals;
    } else if (c == dec && decimals < 0) {
      decimals = 0;
    } else {
      return false;
    }
  }
  if (!digit) return false;
  // At most 15 digits and 14 decimals: the whole number and the power of ten
  // are both exact, so one division gives the nearest double, as the full
  // reading's conversion does.
  static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
  const double v = static_cast<double>(m) / kPow10[decimals > 0 ? decimals : 0];
  Value = start == 1 && v != 0 ? -v : v;
  return true;
}

std::string QuantityProblem(const std::string& Text, TQuantity Q) {
  const std::string t = Trim(Text);
  if (t.empty() || t == "N/A") return "";
  double v = 0;
  std::string why;
  if (TryEvaluateQuantity(t, Q, v, &why)) return "";
  // A text that reads as another quantity is named so; any other is no number.
  return why.compare(0, t.size() + 1, t + " ") == 0 ? why.substr(t.size() + 1) : "is not a number";
}

std::string QuantityTakes(TQuantity Q) {
  switch (Q) {
    case TQuantity::Force:
      return "a force takes kN";
    case TQuantity::LineLoad:
      return "a line load takes kN/m, or kN/m2 times a width";
    case TQuantity::AreaLoad:
      return "an area load takes kN/m2";
    case TQuantity::Moment:
      return "a moment takes kNm";
    case TQuantity::Length:
      return "a length takes mm or m";
    case TQuantity::Stress:
      return "a stress takes N/mm2";
    case TQuantity::Ratio:
      break;
  }
  return "a ratio takes no unit";
}

bool TryEvaluateQuantity(const std::string& Text, TQuantity Q, double& Value, std::string* Why,
                         const std::vector<std::string>& Words) {
  Value = 0;
  if (Why) Why->clear();
  const std::string t = Trim(Text);
  if (t.empty() || t == "N/A") return false;
  g_lastDim = Dim{};
  double v = 0;
  if (ShortPlainNumber(t, v)) {
    Value = v;
    return true;
  }
  std::string inUnit, bad;
  std::size_t badAt = std::string::npos;
  const bool plain = !IsExpressionText(t);
  if ((!plain && !MarkedText(t, Words, inUnit, bad, badAt)) || !TryPass(plain ? t : inUnit, v, !plain)) {
    if (Why) *Why = "\"" + t + "\" is not a number: " + QuantityTakes(Q);
    return false;
  }
  const std::string fault = QuantityFault(g_lastDim, Q);
  if (!fault.empty()) {
    if (Why) *Why = t + " " + fault;
    return false;
  }
  Value = InFieldUnit(v, g_lastDim, Q);
  return true;
}

double EvaluateQuantity(std::string& Expr, TQuantity Q, int MaxLen, const std::vector<std::string>& Words) {
  g_cancelled = false;
  if (double v = 0; ShortPlainNumber(Expr, v)) {
    g_lastDim = Dim{};
    return v;
  }
  const std::string original = Expr;
  for (;;) {
    int code = Q == TQuantity::Length || Q == TQuantity::Ratio ? eeNotALength : eeNotALoad;
    std::string inUnit, detail;
    std::size_t markAt = std::string::npos;
    double value = 0;
    const bool plain = !IsExpressionText(Expr);
    g_lastDim = Dim{};
    if (plain || MarkedText(Expr, Words, inUnit, detail, markAt)) {
      if (OnePass(plain ? Expr : inUnit, value, code, detail, markAt, !plain)) {
        detail = QuantityFault(g_lastDim, Q);
        if (detail.empty()) return InFieldUnit(value, g_lastDim, Q);
        detail = Trim(Expr) + " " + detail;
        code = eeWrongQuantity, markAt = std::string::npos;
      } else if (!plain && inUnit != Expr) {
        // The dialog shows the text as the user typed it.
        code = eeBadExpression, detail = Expr, markAt = std::string::npos;
      }
    }
    if (!ShowExpressionError(code, detail, Expr, MaxLen, markAt)) {
      Expr = original;
      g_cancelled = true;
      return 0;
    }
  }
}
