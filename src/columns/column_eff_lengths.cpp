#include "columns/column_eff_lengths.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "columns/column_load_internal.h"
#include "columns/column_load_list.h"
#include "columns/column_value_texts.h"
#include "core/evaluator.h"
#include "core/plain_number.h"
#include "core/str_utils.h"
#include "platform/locale.h"

using namespace colload;

long& ColumnEffLenTextReads() {
  static long n = 0;
  return n;
}

std::string DefaultEffLenText() { return std::string("1") + platform::Locale().DecimalSeparator + "0L"; }

// ---- Effective lengths

namespace {

std::string NormalisedEffLenXP(const std::string& Value) {
  // An empty text is no "restrained": it stands for the default length.
  if (Trim(Value).empty()) return DefaultEffLenText();
  if (Value == "0") return Value;
  std::string t = ReplaceChar('l', 'L', Value);
  if (IsDigitsOnly(t))
    t += std::string(1, platform::Locale().DecimalSeparator) + "0 m";
  else if (IsNumberText(t))
    t += " m";
  return t;
}

}  // namespace

void TColLoadList::SetEffLenXPMajor(const std::string& Value) {
  if (Value == fEffLenXPMajor) return;
  fEffLenXPMajor = NormalisedEffLenXP(Value);
  fEffLenMajormm = fEffLenMajorm = NotComputed;
  NoteChange();
}

void TColLoadList::SetEffLenXPMinor(const std::string& Value) {
  if (Value == fEffLenXPMinor) return;
  fEffLenXPMinor = NormalisedEffLenXP(Value);
  fEffLenMinormm = fEffLenMinorm = NotComputed;
  NoteChange();
}

namespace {

// The expression of an effective length text: "L" is the member length, in
// millimetres; any other text is a length in millimetres unless typed with
// its unit (a plain number was given " m" when it was set).
std::string EffLenExpression(const std::string& XP, float Lengthm) {
  if (CharInStr('L', XP)) {
    std::string s = ReplaceAll("L", "*" + FloatToStrDP(3, false, Lengthm) + "*1000", XP);
    s = TrimLeftChar('*', s);
    s = ReplaceAll("**", "*", s);
    return ReplaceAll("*/", "/", s);
  }
  return XP;
}

// Whether T is digits with at most one local decimal separator between them.
bool PlainFactor(std::string_view T, double& Value) {
  const char dec = platform::Locale().DecimalSeparator;
  if (T.empty() || T.front() == dec || T.front() == '-' || T.back() == dec) return false;
  return ShortPlainNumber(T, Value);
}

// The member length as the reader reads the text EffLenExpression writes of
// it (three decimals): the number that text holds, worked out without
// writing it. A text the short reading would not take is read as written.
bool LengthAsWritten(float Lengthm, double& Value) {
  std::uint64_t units = 0;
  bool negative = false;
  if (FixedUnits(Lengthm, 3, units, negative)) {
    // The text: a sign, the digits (at least four: "0.xxx") and the point.
    int digits = 1;
    for (std::uint64_t u = units; u >= 10; u /= 10) ++digits;
    if ((negative ? 1 : 0) + std::max(digits, 4) + 1 > 15) return false;
    const double v = static_cast<double>(units) / 1000.0;
    Value = negative ? -v : v;
    return true;
  }
  return ShortPlainNumber(FloatToStrDP(3, false, Lengthm), Value);
}

// A product in long double rounded to the double the reader gives: none
// that is not finite, and no "-0".
bool ReaderDouble(long double V, double& Mm) {
  Mm = static_cast<double>(V);
  if (!std::isfinite(Mm)) return false;
  if (Mm == 0) Mm = 0;
  return true;
}

// The value (mm) of K times the member length, as the reader works out
// "K*4.200*1000".
bool MultipleOfLength(double K, float Lengthm, double& Mm) {
  double length = 0;
  if (!LengthAsWritten(Lengthm, length)) return false;
  long double v = static_cast<long double>(K) * static_cast<long double>(length);
  v *= 1000.0L;
  return ReaderDouble(v, Mm);
}

// The value (mm) of an effective length text in its plainest forms: "L" or
// "0.85L" (a multiple of the member length, whose factor goes to Factor) and
// "5.5 m" (a number set as metres). It is worked out as the expression reader
// works out what EffLenExpression makes of the text ("0.85*4.200*1000",
// "(5.5*1000)"): each number read to its nearest double, the products taken
// from the left in long double, the result rounded to a double. False for
// any other text, which the reader reads.
bool PlainEffLenValue(const std::string& XP, float Lengthm, double& Mm, double& Factor, bool& IsFactor) {
  const std::string_view t = XP;
  IsFactor = false;
  if (!t.empty() && t.back() == 'L') {
    double k = 1;
    if (t.size() > 1 && !PlainFactor(t.substr(0, t.size() - 1), k)) return false;
    Factor = k;
    IsFactor = true;
    return MultipleOfLength(k, Lengthm, Mm);
  }
  if (t.size() > 2 && t.substr(t.size() - 2) == " m") {
    double metres = 0;
    if (!PlainFactor(t.substr(0, t.size() - 2), metres)) return false;
    return ReaderDouble(static_cast<long double>(metres) * 1000.0L, Mm);
  }
  return false;
}

}  // namespace

float TColLoadList::CachedEffLen(float& Cache, const std::string& XP, TTextValueMemo& Memo,
                                 const TTextValueMemo& Other) {
  if (Computed(Cache)) return Cache;
  double mm = 0;
  if (Memo.Find(XP, fLengthm, mm)) {
    Cache = static_cast<float>(mm);
    return Cache;
  }
  // Both axes are mostly given the same text: one read as it stands serves both.
  if (Other.Find(XP, fLengthm, mm)) {
    Memo.Keep(XP, fLengthm, mm);
    Cache = static_cast<float>(mm);
    return Cache;
  }
  // A multiple of the length, read once, is not read again at a new length.
  double factor = 0;
  if (Memo.FindFactor(XP, factor) && MultipleOfLength(factor, fLengthm, mm)) {
    Memo.KeepAtLength(fLengthm, mm);
    Cache = static_cast<float>(mm);
    return Cache;
  }
  // A plain text, as an effective length is mostly typed, is not read again
  // through the whole reader when only the member length changed.
  bool isFactor = false;
  if (PlainEffLenValue(XP, fLengthm, mm, factor, isFactor)) {
    Memo.Keep(XP, fLengthm, mm);
    Memo.Factor = factor;
    Memo.FactorKnown = isFactor;
    Cache = static_cast<float>(mm);
    return Cache;
  }
  // A length given as nothing is none: never "restrained".
  if (XP.find_first_not_of(' ') == std::string::npos) {
    fEffLenUnresolved = true;
    Cache = fLengthm * 1000.0f;
    return Cache;
  }
  ++ColumnEffLenTextReads();
  std::string s = EffLenExpression(XP, fLengthm);
  const std::string asked = s;
  mm = EvaluateLength(s, TLengthUnit::Millimetres, CharInStr('L', XP) ? static_cast<int>(s.size()) + 4 : 0);
  if (LastExpressionCancelled() || !LengthTextReadable(s, TLengthUnit::Millimetres)) {
    // A length that could not be read is not "restrained": the column is
    // taken at its full length and the item is told.
    fEffLenUnresolved = true;
    mm = static_cast<double>(fLengthm) * 1000.0;
  } else if (s == asked) {
    Memo.Keep(XP, fLengthm, mm);
  } else {
    fEffLenCorrected = true;
  }
  Cache = static_cast<float>(mm);
  return Cache;
}

std::string EffLenValueProblem(double LeMm, float Lengthm) {
  if (LeMm < 0) return "is below 0";
  if (EffLenTooShort(LeMm, Lengthm))
    return "is below " + FloatToStrTrim(0, false, MinEffLenShare * 100) + " % of the member length";
  return "";
}

bool EffLenTextValue(const std::string& Text, float Lengthm, double& Mm) {
  const std::string s = EffLenExpression(NormalisedEffLenXP(Text), Lengthm);
  Mm = 0;
  // The readability check reads the text's value on its way: it is not read again.
  std::pair<double, bool> read{0, false};
  if (!LengthReadable(s, TLengthUnit::Millimetres, {}, &read)) return false;
  if (read.second)
    Mm = read.first;
  else if (!TryEvaluateLength(s, TLengthUnit::Millimetres, Mm))
    return false;
  return std::isfinite(Mm);
}

std::string EffLenTextProblem(const std::string& Text, float Lengthm) {
  double mm = 0;
  if (!EffLenTextValue(Text, Lengthm, mm)) return "is not a length";
  return EffLenValueProblem(mm, Lengthm);
}

std::string EffLenTextsProblem(const std::string& Major, const std::string& Minor, float Lengthm) {
  for (const auto& [typed, axis] : {std::pair{&Major, "Major"}, std::pair{&Minor, "Minor"}}) {
    const std::string text = Trim(*typed);
    if (text.empty()) continue;
    const std::string p = EffLenTextProblem(text, Lengthm);
    if (!p.empty()) return std::string(axis) + " axis effective length \"" + text + "\" " + p;
  }
  return "";
}

float TColLoadList::EffLenMajormm() {
  return CachedEffLen(fEffLenMajormm, fEffLenXPMajor, fEffLenMemoMajor, fEffLenMemoMinor);
}
float TColLoadList::EffLenMinormm() {
  return CachedEffLen(fEffLenMinormm, fEffLenXPMinor, fEffLenMemoMinor, fEffLenMemoMajor);
}

float TColLoadList::EffLenMajorm() {
  if (!Computed(fEffLenMajorm)) fEffLenMajorm = EffLenMajormm() / 1000.0f;
  return fEffLenMajorm;
}

float TColLoadList::EffLenMinorm() {
  if (!Computed(fEffLenMinorm)) fEffLenMinorm = EffLenMinormm() / 1000.0f;
  return fEffLenMinorm;
}
