#include "pages/page_xml.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "model/note_lines.h"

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

}  // namespace

std::vector<std::string> ReadNumberedAttributes(const TXmlNode& Node, const std::string& CountName,
                                                const std::string& Prefix, int Max,
                                                std::vector<std::string>& Mismatch) {
  const int count = Node.ReadAttributeInteger(CountName, 0);
  const int wanted = std::clamp(count, 0, Max);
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
  const int count = Node.ReadAttributeInteger(CountName, 0);
  int children = 0;
  for (pugi::xml_node c = Node.Raw().first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) ++children;
  const int n = std::clamp(count, 0, std::min(Max, children));
  if (count > Max)
    Mismatch.push_back(Where(Node, CountName, count) + " (at most " + std::to_string(Max) + " are read)");
  else if (count > children)
    Mismatch.push_back(Where(Node, CountName, count) + " (the element holds " + std::to_string(children) +
                       ")");
  return n;
}
