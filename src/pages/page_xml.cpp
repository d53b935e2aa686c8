#include "pages/page_xml.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>

#include "model/note_lines.h"
#include "model/size_fields.h"

namespace {

// The number after Prefix (any letter case) when Name is Prefix and a plain
// whole number from 1; 0 otherwise.
long long NumberAfter(const std::string& Prefix, const char* Name) {
  const std::string n = Name;
  if (n.size() <= Prefix.size() || n.size() > Prefix.size() + 12 || n[Prefix.size()] == '0') return 0;
  for (std::size_t i = 0; i < Prefix.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(n[i])) != std::toupper(static_cast<unsigned char>(Prefix[i])))
      return 0;
  long long v = 0;
  for (std::size_t i = Prefix.size(); i < n.size(); ++i) {
    if (n[i] < '0' || n[i] > '9') return 0;
    v = v * 10 + (n[i] - '0');
  }
  return v;
}

std::string Where(const TXmlNode& Node, const std::string& CountName, int Count) {
  return Node.Raw().name() + std::string(" ") + CountName + "=\"" + std::to_string(Count) + "\"";
}

// Node's count CountName: 0 when missing; -1 when given as no plain whole
// number ("nan", "1,5", blank, another script's digits), with a line in
// Mismatch. Such a count is none of ours and says nothing of what the element
// holds, so all it holds is read rather than nothing.
int ReadCount(const TXmlNode& Node, const std::string& CountName, std::vector<std::string>& Mismatch) {
  if (!Node.HasAttribute(CountName)) return 0;
  const std::string t = Node.ReadAttributeString(CountName);
  long long v = 0;
  bool whole = !t.empty() && t.size() <= 10;
  for (const char c : t) {
    whole = whole && c >= '0' && c <= '9';
    if (whole) v = v * 10 + (c - '0');
  }
  if (whole && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
  Mismatch.push_back(Node.Raw().name() + std::string(" ") + CountName + "=\"" + UnreadSizeShown(t) +
                     "\" is no count (all the element holds is read)");
  return -1;
}

}  // namespace

std::vector<std::string> ReadNumberedAttributes(const TXmlNode& Node, const std::string& CountName,
                                                const std::string& Prefix, int Max,
                                                std::vector<std::string>& Mismatch) {
  const int count = ReadCount(Node, CountName, Mismatch);
  const int wanted = count < 0 ? Max : std::min(count, Max);
  // One pass over the attributes: a count that names more than the element
  // holds costs nothing.
  std::map<long long, std::string> held;
  for (pugi::xml_attribute a = Node.Raw().first_attribute(); a; a = a.next_attribute()) {
    const long long j = NumberAfter(Prefix, a.name());
    if (j >= 1 && j <= wanted) held.emplace(j, a.value());
  }
  if (count > Max)
    Mismatch.push_back(Where(Node, CountName, count) + " (at most " + std::to_string(Max) + " are read)");
  else if (static_cast<int>(held.size()) < count)
    Mismatch.push_back(Where(Node, CountName, count) + " (the element holds " + std::to_string(held.size()) +
                       ")");
  // Only the lines held, in the order of their numbers: a number missing
  // makes no line, so a lone Line_100000 is one line, not 100,000.
  const int n = TakeProjectLines(static_cast<int>(held.size()));
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(n));
  for (auto& [j, v] : held) {
    if (static_cast<int>(out.size()) == n) break;
    out.push_back(std::move(v));
  }
  return out;
}

int ReadChildCount(const TXmlNode& Node, const std::string& CountName, int Max,
                   std::vector<std::string>& Mismatch) {
  int count = ReadCount(Node, CountName, Mismatch);
  int children = 0;
  for (pugi::xml_node c = Node.Raw().first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) ++children;
  if (count < 0) count = std::min(Max, children);
  const int n = std::clamp(count, 0, std::min(Max, children));
  if (count > Max)
    Mismatch.push_back(Where(Node, CountName, count) + " (at most " + std::to_string(Max) + " are read)");
  else if (count > children)
    Mismatch.push_back(Where(Node, CountName, count) + " (the element holds " + std::to_string(children) +
                       ")");
  return n;
}
