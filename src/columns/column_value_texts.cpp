#include "columns/column_value_texts.h"

#include <string>
#include <utility>
#include <vector>

#include "columns/column_load_internal.h"
#include "core/evaluator.h"
#include "core/str_utils.h"
#include "platform/locale.h"

using namespace colload;

bool ValueTextReadable(const std::string& Text) {
  const std::string t = Trim(Text);
  if (t.empty() || IsNumberText(t) || SameText(t, "N/A") || t[0] == '#' || t[0] == '?') return true;
  double v = 0;
  if (!TryEvaluateExpression(t, v)) return false;
  std::string p = t;
  PrepareExpression(p);
  // A unit after the number is read past, as the field's label gives it.
  for (const char* unit : {"KNM", "KN", "MM", "M"}) {
    const std::string u = unit;
    if (p.size() > u.size() && p.compare(p.size() - u.size(), u.size(), u) == 0) {
      p.erase(p.size() - u.size());
      break;
    }
  }
  // What the evaluator knows has become digits, operators and its own marks;
  // a capital left over is a letter it would pass over.
  for (const char c : p)
    if (c >= 'A' && c <= 'Z') return false;
  return p.find_first_of("0123456789") != std::string::npos || p.find("\xC3\x9E") != std::string::npos;
}

std::string LoadTextProblem(const std::string& Text, TQuantity Q) {
  const std::string t = Trim(Text);
  if (t.empty() || SameText(t, "N/A") || t[0] == '#' || t[0] == '?') return "";
  return QuantityProblem(t, Q);
}

TQuantity LoadQuantityAt(char ActsAt) {
  const char c = Upper(ActsAt);
  return c == 'Y' || c == 'Z' ? TQuantity::Moment : TQuantity::Force;
}

bool LengthReadable(const std::string& Text, TLengthUnit Unit, const std::vector<std::string>& Words,
                    std::pair<double, bool>* Read) {
  double v = 0;
  const std::string t = Trim(Text);
  if (t.empty() || SameText(t, "N/A")) return true;
  if (!TryEvaluateLength(t, Unit, v, Words)) return false;
  // Read as it stands: a text with blanks about it is read again by whoever asks.
  if (Read && t.size() == Text.size()) *Read = {v, true};
  // The letters after a number are the length reader's to judge, and it has
  // taken them; any other letters must be words the evaluator knows.
  const char dec = platform::Locale().DecimalSeparator;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::string rest;
  for (std::size_t i = 0; i < t.size();) {
    if (!letter(t[i])) {
      rest += t[i++];
      continue;
    }
    std::size_t b = rest.size();
    while (b > 0 && rest[b - 1] == ' ') --b;
    const bool afterNumber = b > 0 && (digit(rest[b - 1]) || rest[b - 1] == dec || rest[b - 1] == '.');
    std::size_t end = i;
    while (end < t.size() && letter(t[end])) ++end;
    if (afterNumber) {
      // "m." keeps its full stop.
      if (end < t.size() && t[end] == '.' && !(end + 1 < t.size() && digit(t[end + 1]))) ++end;
    } else {
      rest += t.substr(i, end - i);
    }
    i = end;
  }
  return ValueTextReadable(rest);
}

bool LengthTextReadable(const std::string& Text, TLengthUnit Unit, const std::vector<std::string>& Words) {
  return LengthReadable(Text, Unit, Words, nullptr);
}
