/*
 * Reads numeric attributes and remembers, by name, the texts it does not accept, so that they can
 * be written back unchanged and reported. A read first forgets what was held for the name, then
 * returns the number, or the default with a record added to kept_. Carried texts sit in a second
 * list, which Kept and Write consult after kept_ and Reasons leaves out. Since an entry is added
 * only after a Forget of its name, a name stands at most once across both lists.
 */
#include "model/size_fields.h"

#include <algorithm>
#include <cstdio>

#include "core/str_utils.h"

namespace {

// A bound as a reason gives it: 0.05, 1000.
std::string Bound(double X) {
  char b[32];
  // %g drops trailing zeros, so 2.5 gives "2.5" where std::to_string would give "2.500000"; from
  // 1000000 up it turns to the form "1e+06".
  std::snprintf(b, sizeof b, "%g", X);
  return b;
}

}  // namespace

int TUnreadSizes::Read(const TXmlNode& Node, std::string_view Name, int Default, std::string_view What,
                       int Min, int Max) {
  // Found as ReadAttributeInteger finds it, any letter case; one missing is
  // none given.
  if (!Node || !Node.HasAttribute(Name)) return ReadValue(Name, nullptr, Default, What, Min, Max);
  // ReadValue takes a bare pointer, so this copy has to live until it returns.
  const std::string held = Node.ReadAttributeString(Name);
  return ReadValue(Name, held.c_str(), Default, What, Min, Max);
}

int TUnreadSizes::ReadValue(std::string_view Name, const char* Value, int Default, std::string_view What,
                            int Min, int Max) {
  Forget(Name);
  if (Value == nullptr) return Default;
  // A size given blank, or as control characters alone, is none: never
  // read as the size taken when none is given.
  if (*Value == '\0' || std::string_view(Value).find_first_not_of(' ') == std::string_view::npos) {
    kept_.push_back({std::string(Name), std::string(What), Value, "gives no size"});
    return Default;
  }
  // The texts are made only for a size kept: most sizes read are plain.
  int first = 0;
  if (!XmlIntegerOf(Value, first)) {
    kept_.push_back({std::string(Name), std::string(What), Value, "cannot be read as a whole number"});
    return Default;
  }
  // Both bounds are accepted: for 6 to 40, 40 is returned, while 41 is kept with "is outside 6 to
  // 40".
  if (first < Min || first > Max) {
    kept_.push_back({std::string(Name), std::string(What), Value,
                     "is outside " + std::to_string(Min) + " to " + std::to_string(Max)});
    return Default;
  }
  return first;
}

double TUnreadSizes::ReadNumber(std::string_view Name, const char* Value, double Default,
                                std::string_view What, double Min, double Max) {
  Forget(Name);
  if (Value == nullptr) return Default;
  if (std::string_view(Value).find_first_not_of(' ') == std::string_view::npos) {
    kept_.push_back({std::string(Name), std::string(What), Value, "gives no number"});
    return Default;
  }
  double x = 0;
  if (!ReadDotNumber(Value, x)) {
    kept_.push_back({std::string(Name), std::string(What), Value, "cannot be read as a number"});
    return Default;
  }
  // Negated so that a NaN, which fails every comparison, would be refused rather than returned.
  if (!(x >= Min && x <= Max)) {
    kept_.push_back({std::string(Name), std::string(What), Value,
                     x < Min ? "is below " + Bound(Min) : "is above " + Bound(Max)});
    return Default;
  }
  return x;
}

void TUnreadSizes::Refuse(std::string_view Name, std::string_view What, const std::string& Text,
                          const std::string& Why) {
  Forget(Name);
  kept_.push_back({std::string(Name), std::string(What), Text, Why});
}

// Forget drops a refusal under the same name too, so a text meant to accompany a refused size
// needs a name of its own.
void TUnreadSizes::Carry(std::string_view Name, const std::string& Text) {
  Forget(Name);
  carried_.emplace_back(std::string(Name), Text);
}

bool TUnreadSizes::Carries(std::string_view Name) const {
  return std::any_of(carried_.begin(), carried_.end(),
                     [&](const auto& c) { return SameText(c.first, Name); });
}

void TUnreadSizes::Forget(std::string_view Name) {
  if (kept_.empty() && carried_.empty()) return;  // as nearly every size read finds it
  std::erase_if(kept_, [&](const TKept& k) { return SameText(k.Name, Name); });
  std::erase_if(carried_, [&](const auto& c) { return SameText(c.first, Name); });
}

// A size given empty is kept as "", so only Holds tells it from one not refused.
std::string TUnreadSizes::Kept(std::string_view Name) const {
  for (const TKept& k : kept_)
    if (SameText(k.Name, Name)) return k.Text;
  for (const auto& [name, text] : carried_)
    if (SameText(name, Name)) return text;
  return "";
}

bool TUnreadSizes::Holds(std::string_view Name) const {
  return std::any_of(kept_.begin(), kept_.end(), [&](const TKept& k) { return SameText(k.Name, Name); });
}

void TUnreadSizes::Write(const TXmlNode& Node, const std::string& Name, int Value) const {
  Write(Node, Name, std::to_string(Value));
}

// A held text wins over Written: with "abc" kept, a value of 12 still writes "abc" until Forget or
// Clear.
void TUnreadSizes::Write(const TXmlNode& Node, const std::string& Name, const std::string& Written) const {
  for (const TKept& k : kept_)
    if (SameText(k.Name, Name)) {
      Node.AttributeAdd(Name, k.Text);
      return;
    }
  for (const auto& [name, text] : carried_)
    if (SameText(name, Name)) {
      Node.AttributeAdd(Name, text);
      return;
    }
  Node.AttributeAdd(Name, Written);
}

std::vector<std::string> TUnreadSizes::Reasons() const {
  std::vector<std::string> r;
  for (const TKept& k : kept_) r.push_back(k.What + " \"" + UnreadSizeShown(k.Text) + "\" " + k.Why);
  return r;
}

std::string UnreadSizeShown(std::string_view Text) {
  constexpr std::size_t MaxShown = 40;
  // A UTF-8 character takes at most four bytes, so 160 bytes are enough for 40 characters. The cut
  // can fall inside a character, hence ValidUtf8 after it.
  std::string s = ValidUtf8(Text.substr(0, MaxShown * 4));
  std::string out;
  std::size_t chars = 0, i = 0;
  for (; i < s.size() && chars < MaxShown;) {
    // At least one byte is stepped over, so the loop ends whatever length is reported.
    const std::size_t len = std::max<std::size_t>(1, Utf8CharLenAt(s, i));
    if (static_cast<unsigned char>(s[i]) < 0x20 || s[i] == '\x7F')
      out += ' ';
    else
      out.append(s, i, len);
    i += len;
    ++chars;
  }
  // The first test finds characters past the 40th, the second bytes cut off before the loop.
  if (i < s.size() || Text.size() > MaxShown * 4) out += "...";
  return out;
}
