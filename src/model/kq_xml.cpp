#include "model/kq_xml.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/file_modes.h"
#include "core/message_boxes.h"
#include "core/project_actions.h"
#include "core/str_utils.h"
#include "core/xml_chars.h"
#include "model/stale_temp_files.h"
#include "model/xml_walk.h"
#include "platform/errors.h"
#include "platform/plain_file.h"

// ---- TXmlNode

namespace {

// A pugixml name against a wanted one, any letter case, without copying
// either: reading a project matches every attribute it reads this way.
bool SameName(const char* Have, std::string_view Want) {
  const std::size_t n = Want.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char a = Have[i], b = Want[i];
    if (a == '\0') return false;
    if (a == b) continue;
    const char la = a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a;
    const char lb = b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b;
    if (la != lb) return false;
  }
  return Have[n] == '\0';
}

constexpr char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A key that names equal but for letter case share: their length, first and
// last letters. Names that differ only inside share it too, and are told
// apart by comparing them.
std::uint32_t FoldedKey(const char* Name, std::size_t Size) {
  if (Size == 0) return 0;
  return static_cast<std::uint32_t>(Size) << 16 ^
         static_cast<std::uint32_t>(static_cast<unsigned char>(Folded(Name[0]))) << 8 ^
         static_cast<unsigned char>(Folded(Name[Size - 1]));
}

// pugixml holds an attribute as this record: its name, its value (either
// may be null, read as empty) and the next attribute of the element. Reading
// a project walks some hundred thousand attributes, and each accessor is a
// call into the library; the walks below read the records themselves once a
// look at a small document shows the library lays them out so (as it does
// unless built compact), and call the accessors otherwise.
struct TAttributeRecord {
  std::uintptr_t Header;
  const char* Name;
  const char* Value;
  const TAttributeRecord* PreviousCyclic;
  const TAttributeRecord* Next;
};

const TAttributeRecord* RecordOf(const pugi::xml_attribute& a) {
  return reinterpret_cast<const TAttributeRecord*>(a.internal_object());
}

bool RecordsLaidOutAsKnown() {
  static const bool known = [] {
    pugi::xml_document doc;
    if (!doc.load_string("<e a=\"1\" bc=\"\" d=\"xyz\"/>")) return false;
    pugi::xml_node e = doc.first_child();
    e.append_attribute("f");  // no value: held as null
    e.append_attribute("g").set_value("h");
    int n = 0;
    for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute(), ++n) {
      const TAttributeRecord* r = RecordOf(a);
      const bool name = r->Name != nullptr ? r->Name == a.name() : *a.name() == '\0';
      const bool value = r->Value != nullptr ? r->Value == a.value() : *a.value() == '\0';
      if (!name || !value || r->Next != RecordOf(a.next_attribute())) return false;
    }
    return n == 5;
  }();
  return known;
}

// An element's children the same way: pugixml holds a node as this record
// (its type in the header's low four bits, its first attribute last), and a
// search of a beam's children by name walks a dozen of them for each part it
// reads.
struct TNodeRecord {
  std::uintptr_t Header;
  const char* Name;
  const char* Value;
  const TNodeRecord* Parent;
  const TNodeRecord* FirstChild;
  const TNodeRecord* PreviousSiblingCyclic;
  const TNodeRecord* NextSibling;
  const void* FirstAttribute;
};

const TNodeRecord* RecordOf(const pugi::xml_node& n) {
  return reinterpret_cast<const TNodeRecord*>(n.internal_object());
}

pugi::xml_node_type TypeOf(const TNodeRecord* r) { return static_cast<pugi::xml_node_type>(r->Header & 15u); }

bool NodesLaidOutAsKnown() {
  static const bool known = [] {
    pugi::xml_document doc;
    if (!doc.load_string("<r><a/>text<b x=\"1\"/><!--c--><c><d/></c></r>",
                         pugi::parse_default | pugi::parse_comments))
      return false;
    pugi::xml_node r = doc.first_child();
    r.append_child("e").append_attribute("y").set_value("2");
    r.append_child(pugi::node_pcdata).set_value("more");
    int n = 0;
    for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling(), ++n) {
      const TNodeRecord* rec = RecordOf(c);
      const bool name = rec->Name != nullptr ? rec->Name == c.name() : *c.name() == '\0';
      if (!name || TypeOf(rec) != c.type() || rec->NextSibling != RecordOf(c.next_sibling()) ||
          rec->Parent != RecordOf(r) || rec->FirstAttribute != c.first_attribute().internal_object())
        return false;
    }
    return n == 7 && RecordOf(r)->FirstChild == RecordOf(r.first_child());
  }();
  return known;
}

// Visit(name, value, attribute) for each attribute of Node in order; Visit
// answers False to stop.
template <class TVisit>
void ForEachAttribute(const pugi::xml_node& Node, TVisit&& Visit) {
  if (RecordsLaidOutAsKnown()) {
    // The first attribute from the element's own record where that is laid
    // out as known too: asking the library for it is a call for every element.
    const TAttributeRecord* first = nullptr;
    if (!NodesLaidOutAsKnown())
      first = RecordOf(Node.first_attribute());
    else if (const TNodeRecord* node = RecordOf(Node); node != nullptr)
      first = static_cast<const TAttributeRecord*>(node->FirstAttribute);
    for (const TAttributeRecord* r = first; r != nullptr; r = r->Next)
      if (!Visit(r->Name != nullptr ? r->Name : "", r->Value != nullptr ? r->Value : "",
                 reinterpret_cast<pugi::xml_attribute_struct*>(const_cast<TAttributeRecord*>(r))))
        return;
    return;
  }
  for (pugi::xml_attribute a = Node.first_attribute(); a; a = a.next_attribute())
    if (!Visit(a.name(), a.value(), a.internal_object())) return;
}

// Visit(name, element, child) for each child of Node in order, the name of
// text read as empty, the same way.
template <class TVisit>
void ForEachChild(const pugi::xml_node& Node, TVisit&& Visit) {
  if (!Node) return;
  if (NodesLaidOutAsKnown()) {
    for (const TNodeRecord* r = RecordOf(Node)->FirstChild; r != nullptr; r = r->NextSibling)
      Visit(r->Name != nullptr ? r->Name : "", TypeOf(r) == pugi::node_element,
            reinterpret_cast<pugi::xml_node_struct*>(const_cast<TNodeRecord*>(r)));
    return;
  }
  for (pugi::xml_node c = Node.first_child(); c; c = c.next_sibling())
    Visit(c.name(), c.type() == pugi::node_element, c.internal_object());
}

// The attribute of that name as written, else the first in another letter
// case, in one pass over the element.
pugi::xml_attribute FindIn(const pugi::xml_node& Node, std::string_view Name) {
  pugi::xml_attribute_struct* loose = nullptr;
  pugi::xml_attribute_struct* exact = nullptr;
  ForEachAttribute(Node, [&](const char* Have, const char*, pugi::xml_attribute_struct* At) {
    // Most names differ at the first letter.
    if (!Name.empty() && Folded(*Have) != Folded(Name[0])) return true;
    if (!SameName(Have, Name)) return true;
    if (Name.compare(Have) == 0) {
      exact = At;
      return false;
    }
    if (loose == nullptr) loose = At;
    return true;
  });
  return pugi::xml_attribute(exact != nullptr ? exact : loose);
}

}  // namespace

TXmlNode TXmlNode::NodeNew(const std::string& Name) const { return TXmlNode(n_.append_child(Name.c_str())); }

TXmlNode TXmlNode::NodeByName(std::string_view Name) const {
  // An empty name is found only as a name it is the whole of.
  const char first = Name.empty() ? '\0' : Folded(Name[0]);
  if (n_ && NodesLaidOutAsKnown()) {
    for (const TNodeRecord* r = RecordOf(n_)->FirstChild; r != nullptr; r = r->NextSibling) {
      const char* have = r->Name != nullptr ? r->Name : "";
      if (Folded(*have) != first) continue;
      if (SameName(have, Name) && TypeOf(r) == pugi::node_element)
        return TXmlNode(
            pugi::xml_node(reinterpret_cast<pugi::xml_node_struct*>(const_cast<TNodeRecord*>(r))));
    }
    return TXmlNode();
  }
  for (pugi::xml_node c = n_.first_child();; c = c.next_sibling()) {
    const char* have = c.name();
    // Only an element's name is compared; the end, and text, read as empty.
    if (*have == '\0' && !c) break;
    // Most names differ at the first letter.
    if (Folded(*have) != first) continue;
    if (SameName(have, Name) && c.type() == pugi::node_element) return TXmlNode(c);
  }
  return TXmlNode();
}

TXmlNode TXmlNode::NodeFindOrCreate(const std::string& Name) const {
  TXmlNode found = NodeByName(Name);
  return found ? found : NodeNew(Name);
}

int TXmlNode::NodeCount() const {
  int n = 0;
  for (pugi::xml_node c = n_.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) ++n;
  return n;
}

TXmlNode TXmlNode::Nodes(int i) const {
  for (pugi::xml_node c = n_.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && i-- == 0) return TXmlNode(c);
  return TXmlNode();
}

void TXmlNode::AttributeAdd(const std::string& Name, const std::string& Value) const {
  index_ = nullptr;
  n_.append_attribute(Name.c_str()).set_value(Value.c_str(), Value.size());
}

void TXmlNode::AttributeAdd(const std::string& Name, const char* Value) const {
  index_ = nullptr;
  n_.append_attribute(Name.c_str()).set_value(Value ? Value : "");
}

void TXmlNode::AttributeAdd(const std::string& Name, int Value) const {
  // Written as std::to_string writes it, without making a string.
  char digits[16];
  const auto written = std::to_chars(digits, digits + sizeof digits, Value);
  index_ = nullptr;
  n_.append_attribute(Name.c_str()).set_value(digits, static_cast<std::size_t>(written.ptr - digits));
}

void TXmlNode::SetAttribute(const std::string& Name, const std::string& Value) const {
  index_ = nullptr;
  pugi::xml_attribute a = FindAttribute(Name);
  if (a)
    a.set_value(Value.c_str());
  else
    AttributeAdd(Name, Value);
}

pugi::xml_attribute TXmlNode::FindAttribute(std::string_view Name) const {
  if (index_ != nullptr && index_->Node() == n_) return index_->Find(Name);
  return FindIn(n_, Name);
}

TXmlNode TXmlNode::Indexed(const TXmlAttributeIndex& Index) const {
  TXmlNode n(*this);
  n.index_ = &Index;
  return n;
}

bool TXmlNode::HasAttribute(std::string_view Name) const { return static_cast<bool>(FindAttribute(Name)); }

std::string TXmlNode::ReadAttributeString(std::string_view Name, const std::string& Default) const {
  pugi::xml_attribute a = FindAttribute(Name);
  return a ? std::string(a.value()) : Default;
}

int TXmlNode::ReadAttributeInteger(std::string_view Name, int Default) const {
  pugi::xml_attribute a = FindAttribute(Name);
  if (!a) return Default;
  return XmlIntegerValue(a.value(), Default);
}

bool XmlIntegerOf(const char* Value, int& Out) {
  // Mostly a few plain digits, perhaps signed minus: nine or fewer cannot
  // pass an int. Anything else is read the long way below.
  {
    const char* d = Value + (*Value == '-' ? 1 : 0);
    const char* const first = d;
    int x = 0;
    while (*d >= '0' && *d <= '9' && d - first < 9) x = x * 10 + (*d++ - '0');
    if (*d == '\0' && d != first) {
      Out = *Value == '-' ? -x : x;
      return true;
    }
  }
  // Trimmed of blanks; a short text in place, without a string made.
  const char* b = Value;
  while (*b != '\0' && static_cast<unsigned char>(*b) <= 32) ++b;
  std::size_t n = std::strlen(b);
  while (n > 0 && static_cast<unsigned char>(b[n - 1]) <= 32) --n;
  if (n == 0) return false;
  char held[32];
  std::string longer;
  const char* v = held;
  if (n < sizeof held) {
    std::memcpy(held, b, n);
    held[n] = '\0';
  } else {
    longer.assign(b, n);
    v = longer.c_str();
  }
  errno = 0;
  char* end = nullptr;
  const long long x = std::strtoll(v, &end, 10);
  if (errno != 0 || end == v || *end != '\0' || x < INT32_MIN || x > INT32_MAX) return false;
  Out = static_cast<int>(x);
  return true;
}

int XmlIntegerValue(const char* Value, int Default) {
  int x = 0;
  return XmlIntegerOf(Value, x) ? x : Default;
}

int TXmlNode::AttributeCount() const {
  int n = 0;
  for (pugi::xml_attribute a = n_.first_attribute(); a; a = a.next_attribute()) ++n;
  return n;
}

std::string TXmlNode::AttributeName(int i) const {
  for (pugi::xml_attribute a = n_.first_attribute(); a; a = a.next_attribute())
    if (i-- == 0) return a.name();
  return "";
}

std::string TXmlNode::AttributeValue(int i) const {
  for (pugi::xml_attribute a = n_.first_attribute(); a; a = a.next_attribute())
    if (i-- == 0) return a.value();
  return "";
}

void TXmlNode::CopyFrom(const TXmlNode& Source) const {
  if (!n_ || !Source.n_ || Source.n_ == n_) return;
  index_ = nullptr;
  while (n_.first_attribute()) n_.remove_attribute(n_.first_attribute());
  RemoveChildren(n_);
  for (pugi::xml_attribute a = Source.n_.first_attribute(); a; a = a.next_attribute()) n_.append_copy(a);
  for (pugi::xml_node c = Source.n_.first_child(); c; c = c.next_sibling()) n_.append_copy(c);
}

// ---- TXmlAttributeIndex

TXmlAttributeIndex::TXmlAttributeIndex(const TXmlNode& Node) : node_(Node.Raw()) {}

void TXmlAttributeIndex::Gather() const {
  gathered_ = true;
  TEntry* out = held_.data();
  // Keys seen so far, one bit each in a small filter: a name whose bit is
  // new cannot equal an earlier one; the others are compared to find out.
  std::array<std::uint64_t, 4> seen{};
  ForEachAttribute(node_, [&](const char* name, const char*, pugi::xml_attribute_struct* attribute) {
    if (count_ == kHeld) {
      more_.assign(held_.begin(), held_.end());
      out = nullptr;
    }
    const std::size_t size = std::strlen(name);
    const TEntry e{attribute, name, static_cast<std::uint32_t>(size), FoldedKey(name, size)};
    const std::uint32_t bit = (e.Key ^ e.Key >> 16 ^ e.Key >> 9) & 255u;
    std::uint64_t& word = seen[bit >> 6];
    const std::uint64_t mask = std::uint64_t{1} << (bit & 63u);
    if ((word & mask) != 0 && unique_) {
      const TEntry* const before = out != nullptr ? out : more_.data();
      for (std::size_t i = 0; i < count_ && unique_; ++i)
        unique_ =
            before[i].Key != e.Key || before[i].Size != e.Size || !SameName(before[i].Name, {name, size});
    }
    word |= mask;
    if (out != nullptr)
      out[count_] = e;
    else
      more_.push_back(e);
    ++count_;
    return true;
  });
}

pugi::xml_attribute TXmlAttributeIndex::Find(std::string_view Name) const {
  if (!gathered_) {
    if (++searches_ <= kSearchedAsItStands) return FindIn(node_, Name);
    Gather();
  }
  const std::uint32_t key = FoldedKey(Name.data(), Name.size());
  const TEntry* const e = Entries();
  if (unique_) {
    // The only name of that spelling, whatever its case: the first look
    // after the attribute found last is mostly the one.
    for (std::size_t k = 0, i = next_; k < count_; ++k, ++i) {
      if (i == count_) i = 0;
      if (e[i].Key != key || e[i].Size != Name.size()) continue;
      // Mostly spelt as asked: one compare of the bytes, else letter by letter.
      if (std::memcmp(e[i].Name, Name.data(), Name.size()) != 0 && !SameName(e[i].Name, Name)) continue;
      next_ = i + 1;
      return pugi::xml_attribute(e[i].Attribute);
    }
    return pugi::xml_attribute();
  }
  // The same choice as the element's own search, in the same order.
  const TEntry* loose = nullptr;
  for (std::size_t i = 0; i < count_; ++i) {
    if (e[i].Key != key || e[i].Size != Name.size() || !SameName(e[i].Name, Name)) continue;
    if (Name.compare(0, Name.size(), e[i].Name, e[i].Size) == 0) return pugi::xml_attribute(e[i].Attribute);
    if (loose == nullptr) loose = &e[i];
  }
  return loose != nullptr ? pugi::xml_attribute(loose->Attribute) : pugi::xml_attribute();
}

// ---- TXmlAttributeValues

namespace {

// A pugixml name spelt exactly as wanted.
bool Spelt(const char* Have, std::string_view Want) {
  const std::size_t n = Want.size();
  return std::strncmp(Have, Want.data(), n) == 0 && Have[n] == '\0';
}

}  // namespace

void TXmlAttributeValues::Read(const TXmlNode& Node, const std::string_view* Names, std::size_t Count) {
  std::fill_n(values_.begin(), Count, nullptr);
  std::uint64_t asWritten = 0;  // the places whose value is of the name as written
  std::size_t next = 0;         // mostly the place of the next attribute
  ForEachAttribute(Node.Raw(), [&](const char* name, const char* value, pugi::xml_attribute_struct*) {
    std::size_t at = Count;
    bool spelt = false;
    if (next < Count && Spelt(name, Names[next])) {
      at = next;
      spelt = true;
    } else {
      // An attribute left out mostly puts the next one a place or two on;
      // the names differ but for letter case, so the place found is the same.
      for (std::size_t i = next + 1; i < Count && i <= next + 3; ++i)
        if (Spelt(name, Names[i])) {
          at = i;
          spelt = true;
          break;
        }
      const char first = Folded(name[0]);
      for (std::size_t i = 0; at == Count && i < Count; ++i) {
        if (Names[i].empty() || Folded(Names[i][0]) != first || !SameName(name, Names[i])) continue;
        at = i;
        spelt = Spelt(name, Names[i]);
        break;
      }
    }
    if (at == Count) return true;
    next = at + 1;
    const std::uint64_t bit = std::uint64_t{1} << at;
    // The first spelt as written wins; else the first in any letter case.
    if (spelt ? (asWritten & bit) == 0 : values_[at] == nullptr) {
      values_[at] = value;
      if (spelt) asWritten |= bit;
    }
    return true;
  });
}

void ForEachXmlAttribute(const TXmlNode& Node,
                         bool (*Visit)(void* Context, const char* Name, const char* Value), void* Context) {
  ForEachAttribute(Node.Raw(), [&](const char* name, const char* value, pugi::xml_attribute_struct*) {
    return Visit(Context, name, value);
  });
}

int TXmlAttributeValues::Integer(std::size_t At, int Default) const {
  return values_[At] != nullptr ? XmlIntegerValue(values_[At], Default) : Default;
}

std::vector<TXmlNode> NumberedChildren(const TXmlNode& Node, std::string_view Prefix, int Max,
                                       std::string_view Also, TXmlNode* AlsoFound, int* Last) {
  // Copies of one null handle: each made afresh is a call into the library.
  const TXmlNode none;
  std::vector<TXmlNode> out(static_cast<std::size_t>(std::max(Max, 0)) + 2, none);
  if (AlsoFound != nullptr) *AlsoFound = none;
  if (Last != nullptr) *Last = 0;
  if (Node.IsNull()) return out;
  const std::size_t p = Prefix.size();
  const char alsoFirst = Also.empty() ? '\0' : Folded(Also[0]);
  bool alsoFound = false;
  ForEachChild(Node.Raw(), [&](const char* name, bool element, pugi::xml_node_struct* c) {
    if (!element) return;
    if (AlsoFound != nullptr && !alsoFound && Folded(*name) == alsoFirst && SameName(name, Also)) {
      *AlsoFound = TXmlNode(pugi::xml_node(c));
      alsoFound = true;
    }
    // Mostly spelt as asked: the bytes compared in place (a shorter name
    // differs at its end), else letter by letter in either case.
    std::size_t same = 0;
    while (same < p && name[same] == Prefix[same]) ++same;
    bool match = same == p;
    if (!match) {
      match = true;
      for (std::size_t i = 0; i < p && match; ++i)
        match = name[i] != '\0' && std::tolower(static_cast<unsigned char>(name[i])) ==
                                       std::tolower(static_cast<unsigned char>(Prefix[i]));
    }
    if (!match || name[p] < '1' || name[p] > '9') return;
    int n = 0;
    for (const char* d = name + p; *d != '\0'; ++d) {
      if (*d < '0' || *d > '9' || n > Max) {
        n = 0;
        break;
      }
      n = n * 10 + (*d - '0');
    }
    if (n <= 0 || n > Max + 1) return;
    TXmlNode& slot = out[static_cast<std::size_t>(n)];
    if (slot.IsNull()) {
      slot = TXmlNode(pugi::xml_node(c));
      if (Last != nullptr && n > *Last) *Last = n;
    }
  });
  return out;
}

pugi::xml_node NextElementWithin(const pugi::xml_node& Top, pugi::xml_node At) {
  for (pugi::xml_node c = At.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) return c;
  for (; At && At != Top; At = At.parent())
    for (pugi::xml_node s = At.next_sibling(); s; s = s.next_sibling())
      if (s.type() == pugi::node_element) return s;
  return pugi::xml_node();
}

void RemoveChildren(const pugi::xml_node& Node) {
  // The deepest elements go first, so that each one freed is a leaf.
  pugi::xml_node n = Node;
  while (n) {
    const pugi::xml_node last = n.last_child();
    if (last) {
      if (last.first_child())
        n = last;
      else
        n.remove_child(last);
      continue;
    }
    if (n == Node) break;
    pugi::xml_node parent = n.parent();
    parent.remove_child(n);
    n = parent;
  }
}

bool SameXmlContent(const TXmlNode& A, const TXmlNode& B,
                    const std::function<bool(const std::string&, const std::string&)>& Ignore,
                    std::string* Difference) {
  auto differ = [&](const std::string& what) {
    if (Difference) *Difference = what;
    return false;
  };
  if (!A || !B) return (!A && !B) ? true : differ("one element is missing");
  auto attributes = [&](const pugi::xml_node& n) {
    std::vector<std::pair<std::string, std::string>> list;
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
      if (Ignore && Ignore(n.name(), a.name())) continue;
      list.emplace_back(a.name(), a.value());
    }
    return list;
  };
  // Both trees walked side by side without recursion (an element may nest
  // thousands deep): equal child counts keep the walks in step.
  const pugi::xml_node topA = A.Raw(), topB = B.Raw();
  for (pugi::xml_node a = topA, b = topB; a && b;
       a = NextElementWithin(topA, a), b = NextElementWithin(topB, b)) {
    const std::string name = a.name();
    if (name != b.name()) return differ("element " + name + " against " + b.name());
    const auto la = attributes(a), lb = attributes(b);
    for (std::size_t i = 0; i < la.size() || i < lb.size(); ++i) {
      if (i >= la.size()) return differ(name + ": extra attribute " + lb[i].first);
      if (i >= lb.size()) return differ(name + ": missing attribute " + la[i].first);
      if (la[i] != lb[i])
        return differ(name + ": " + la[i].first + "=\"" + la[i].second + "\" against " + lb[i].first + "=\"" +
                      lb[i].second + "\"");
    }
    if (TXmlNode(a).NodeCount() != TXmlNode(b).NodeCount()) return differ(name + ": child count differs");
  }
  return true;
}

// ---- TKqXML

TKqXML::TKqXML(const std::string& RootName) {
  if (RootName.empty()) return;
  pugi::xml_node decl = doc_.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  doc_.append_child(RootName.c_str());
}

TXmlNode TKqXML::Root() const { return TXmlNode(doc_.document_element()); }

void TKqXML::AddComment(const std::string& Text) {
  pugi::xml_node root = doc_.document_element();
  pugi::xml_node c =
      root ? doc_.insert_child_before(pugi::node_comment, root) : doc_.append_child(pugi::node_comment);
  c.set_value(Text.c_str());
}

namespace {

// A file's text is UTF-8 or it is refused as it is read: a byte that is no
// character would reach a reader as whatever its neighbours make of it. So is
// a character XML excludes, as it stands or as a reference: decoded, it would
// be text that no file written from it could carry.
bool NotUtf8(std::string_view Text, std::string* Error) {
  const std::size_t bad = InvalidUtf8At(Text);
  if (bad != std::string_view::npos) {
    if (Error) *Error = NotUtf8Reason(bad);
    return true;
  }
  std::string shown;
  const std::size_t excluded = XmlExcludedCharAt(Text, &shown);
  if (excluded == std::string_view::npos) return false;
  if (Error) *Error = XmlExcludedReason(excluded, shown);
  return true;
}

}  // namespace

std::string NotUtf8Reason(std::size_t Offset) {
  return "the text is not UTF-8: the byte at offset " + std::to_string(Offset) + " is no character";
}

bool TKqXML::LoadFromString(const std::string& Text, std::string* Error) {
  doc_.reset();
  if (NotUtf8(Text, Error)) return false;
  const pugi::xml_parse_result r = doc_.load_buffer(
      Text.data(), Text.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
  if (r && doc_.document_element()) return true;
  if (Error) {
    *Error = r ? std::string("the document has no root element")
               : std::string(r.description()) + " at offset " + std::to_string(r.offset);
  }
  doc_.reset();
  return false;
}

bool TKqXML::LoadInPlace(char* Text, std::size_t Size, std::string* Error) {
  doc_.reset();
  if (NotUtf8({Text, Size}, Error)) return false;
  const pugi::xml_parse_result r =
      doc_.load_buffer_inplace(Text, Size, ProjectParseOptions({Text, Size}), pugi::encoding_utf8);
  if (r && doc_.document_element()) return true;
  if (Error) {
    *Error = r ? std::string("the document has no root element")
               : std::string(r.description()) + " at offset " + std::to_string(r.offset);
  }
  doc_.reset();
  return false;
}

bool TKqXML::LoadFromFile(const std::string& FileName, std::string* Error) {
  std::string bytes;
  const platform::TPlainRead read = platform::ReadPlainFile(FileName, bytes);
  if (!read) {
    if (Error) {
      *Error = "Cannot open file " + FileName;
      if (read.Fault != platform::TPlainFault::CannotOpen) *Error += ". " + read.Why;
    }
    return false;
  }
  return LoadFromString(XmlBytesToUtf8(std::move(bytes)), Error);
}

namespace {

// Visit(node) for Top and every node inside it, in document order, without
// recursion.
template <class TVisit>
void ForEachNodeWithin(const pugi::xml_node& Top, TVisit&& Visit) {
  pugi::xml_node n = Top;
  for (;;) {
    Visit(n);
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n != Top && !n.next_sibling()) n = n.parent();
    if (n == Top) return;
    n = n.next_sibling();
  }
}

// Whether every name and value of the document is text XML carries.
bool CarriedWhole(const pugi::xml_node& Doc) {
  bool whole = true;
  ForEachNodeWithin(Doc, [&](const pugi::xml_node& n) {
    if (!whole) return;
    whole = XmlCarries(n.name()) && XmlCarries(n.value());
    for (pugi::xml_attribute a = n.first_attribute(); whole && a; a = a.next_attribute())
      whole = XmlCarries(a.name()) && XmlCarries(a.value());
  });
  return whole;
}

// Each name and value of the document made text XML carries.
void CarryWhole(const pugi::xml_node& Doc) {
  ForEachNodeWithin(Doc, [](pugi::xml_node n) {
    if (!XmlCarries(n.name())) n.set_name(XmlCarriedText(n.name()).c_str());
    if (!XmlCarries(n.value())) n.set_value(XmlCarriedText(n.value()).c_str());
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
      if (!XmlCarries(a.name())) a.set_name(XmlCarriedText(a.name()).c_str());
      if (!XmlCarries(a.value())) a.set_value(XmlCarriedText(a.value()).c_str());
    }
  });
}

}  // namespace

std::string TKqXML::WriteToString() const {
  std::ostringstream ss;
  const unsigned flags = pugi::format_raw | pugi::format_no_empty_element_tags;
  if (CarriedWhole(doc_)) {
    doc_.save(ss, "", flags, pugi::encoding_utf8);
  } else {
    // pugixml writes a control character as a reference, and any other byte
    // as it stands: neither reads back.
    pugi::xml_document copy;
    copy.reset(doc_);
    CarryWhole(copy);
    copy.save(ss, "", flags, pugi::encoding_utf8);
  }
  return ss.str();
}

namespace {

// pugixml ends its lines with LF; the file has CR LF. A reader turns CR LF in
// text back into LF, so text keeps its line breaks. pugixml escapes a carriage
// return only in attribute values, so one left in text is escaped here: a
// reader would turn it into a line break.
class CrLfWriter : public pugi::xml_writer {
public:
  explicit CrLfWriter(const std::function<void(const char*, std::size_t)>& Sink) : sink_(Sink) {}
  void write(const void* Data, std::size_t Size) override {
    // A save writes megabytes in lines of a few dozen bytes: each chunk is
    // converted in one pass and handed on whole.
    const char* const p = static_cast<const char*>(Data);
    std::size_t extra = 0;
    for (std::size_t i = 0; i < Size; ++i) extra += (p[i] == '\n') + 4 * (p[i] == '\r');
    if (extra == 0) {
      sink_(p, Size);
      return;
    }
    out_.resize(Size + extra);
    char* o = out_.data();
    for (std::size_t i = 0; i < Size; ++i) {
      if (p[i] == '\n') {
        *o++ = '\r';
        *o++ = '\n';
      } else if (p[i] == '\r') {
        std::memcpy(o, "&#13;", 5);
        o += 5;
      } else {
        *o++ = p[i];
      }
    }
    sink_(out_.data(), out_.size());
  }

private:
  const std::function<void(const char*, std::size_t)>& sink_;
  std::string out_;
};

}  // namespace

namespace {

constexpr unsigned kLaidOutFlags = pugi::format_indent_attributes | pugi::format_no_empty_element_tags;

class StringWriter : public pugi::xml_writer {
public:
  explicit StringWriter(std::string& Out) : out_(Out) {}
  void write(const void* Data, std::size_t Size) override {
    out_.append(static_cast<const char*>(Data), Size);
  }

private:
  std::string& out_;
};

// The elements at depth Depth (the document element is at 1) that hold
// elements, found without recursion: a kept element may nest thousands deep.
std::vector<pugi::xml_node> ElementsHoldingElementsAt(const pugi::xml_node& Doc, int Depth) {
  std::vector<pugi::xml_node> found;
  pugi::xml_node n = Doc.first_child();
  int depth = 1;
  while (n) {
    bool descend = false;
    if (n.type() == pugi::node_element) {
      if (depth == Depth) {
        if (n.find_child([](const pugi::xml_node& c) { return c.type() == pugi::node_element; }))
          found.push_back(n);
      } else {
        descend = true;
      }
    }
    if (descend && n.first_child()) {
      n = n.first_child();
      ++depth;
      continue;
    }
    while (n && !n.next_sibling()) {
      n = n.parent();
      --depth;
      if (n == Doc) return found;
    }
    if (n) n = n.next_sibling();
  }
  return found;
}

}  // namespace

namespace {

// pugixml's own layout through CrLfWriter: what the direct writer leaves to it.
void WriteLaidOutThroughPugi(const pugi::xml_document& Doc,
                             const std::function<void(const char*, std::size_t)>& Sink) {
  if (!CarriedWhole(Doc)) {
    // What the direct writer writes as U+FFFD, pugixml would write so that it
    // does not read back.
    pugi::xml_document carried;
    carried.reset(Doc);
    CarryWhole(carried);
    WriteLaidOutThroughPugi(carried, Sink);
    return;
  }
  CrLfWriter w(Sink);
  if (ElementsHoldingElementsAt(Doc, TKqXML::MaxLaidOutDepth).empty()) {
    Doc.save(w, " ", kLaidOutFlags, pugi::encoding_utf8);
    return;
  }
  // Each element deeper than the limit would be indented by its depth: the
  // content of the elements at the limit is written compactly in their place,
  // as a marker that the laid-out copy holds instead and is then replaced.
  pugi::xml_document copy;
  copy.reset(Doc);
  // Letters and digits only, so that it is written as it stands; the random
  // part keeps it from meeting a text of the document.
  std::random_device random;
  const std::string mark = "kqcompact" + std::to_string(random()) + std::to_string(random()) + "n";
  std::vector<std::string> compact;
  for (pugi::xml_node e : ElementsHoldingElementsAt(copy, TKqXML::MaxLaidOutDepth)) {
    std::string inner;
    StringWriter sw(inner);
    for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling())
      c.print(sw, "", pugi::format_raw | pugi::format_no_empty_element_tags, pugi::encoding_utf8);
    RemoveChildren(e);
    e.append_child(pugi::node_pcdata).set_value((mark + std::to_string(compact.size()) + "e").c_str());
    compact.push_back(std::move(inner));
  }
  std::string laid;
  StringWriter lw(laid);
  copy.save(lw, " ", kLaidOutFlags, pugi::encoding_utf8);
  std::string out;
  out.reserve(laid.size());
  std::size_t from = 0;
  for (std::size_t at = laid.find(mark); at != std::string::npos; at = laid.find(mark, from)) {
    const std::size_t numberAt = at + mark.size(), end = laid.find('e', numberAt);
    out.append(laid, from, at - from);
    out += compact[static_cast<std::size_t>(std::stoul(laid.substr(numberAt, end - numberAt)))];
    from = end + 1;
  }
  out.append(laid, from, std::string::npos);
  w.write(out.data(), out.size());
}

// Where each byte is not written as it stands: in any text (a line end, a
// character XML excludes, and each byte past ASCII, which is copied only as
// part of a character XML carries), in an attribute's value, in an element's
// text.
enum TContext : unsigned char { kPlain = 1, kAttribute = 2, kText = 4 };
constexpr std::array<unsigned char, 256> MakeSpecial() {
  std::array<unsigned char, 256> t{};
  t[0] = kPlain | kAttribute | kText;  // the end of every text
  for (int c = 1; c < 32; ++c)
    if (c != '\t') t[static_cast<std::size_t>(c)] = kPlain;
  for (int c = 1; c < 32; ++c) t[static_cast<std::size_t>(c)] |= kAttribute;
  for (int c = 1; c < 32; ++c)
    if (c != '\t') t[static_cast<std::size_t>(c)] |= kText;
  for (int c = 0x80; c < 0x100; ++c) t[static_cast<std::size_t>(c)] = kPlain | kAttribute | kText;
  t['&'] |= kAttribute | kText;
  t['<'] |= kAttribute | kText;
  t['>'] |= kText;
  t['"'] |= kAttribute;
  return t;
}
constexpr std::array<unsigned char, 256> kSpecial = MakeSpecial();

// The laid-out text made straight into blocks handed to the sink: the same
// bytes as pugixml's indented output with its line ends made CR LF and a CR
// in text escaped, in one pass and without a writer call per piece.
class TLaidOutWriter {
public:
  explicit TLaidOutWriter(const std::function<void(const char*, std::size_t)>& Sink) : sink_(Sink) {}
  TLaidOutWriter(const TLaidOutWriter&) = delete;
  TLaidOutWriter& operator=(const TLaidOutWriter&) = delete;

  void Flush() {
    if (at_ > 0) sink_(buf_, at_);
    at_ = 0;
  }

  void Put(const char* Data, std::size_t Size) {
    if (Size <= kBlock - at_) {
      std::memcpy(buf_ + at_, Data, Size);
      at_ += Size;
      return;
    }
    while (Size > 0) {
      if (at_ == kBlock) Flush();
      const std::size_t n = std::min(Size, kBlock - at_);
      std::memcpy(buf_ + at_, Data, n);
      at_ += n;
      Data += n;
      Size -= n;
    }
  }
  void Put(char c) {
    if (at_ == kBlock) Flush();
    buf_[at_++] = c;
  }
  // A short text known when compiled: copied in place, without a call.
  template <std::size_t N>
  void Put(const char (&Text)[N]) {
    if (kBlock - at_ < N) Flush();
    std::memcpy(buf_ + at_, Text, N - 1);
    at_ += N - 1;
  }
  void NewLine() { Put("\r\n"); }
  // A line end and the indent of the next line, in one piece.
  void NewLineIndented(unsigned Depth) {
    static constexpr char kLines[] = "\r\n                                                              ";
    if (Depth + 2 < sizeof kLines) {
      Put(kLines, Depth + 2);
      return;
    }
    NewLine();
    Indent(Depth);
  }
  void Indent(unsigned Depth) {
    while (Depth > 0) {
      if (at_ == kBlock) Flush();
      const std::size_t n = std::min<std::size_t>(Depth, kBlock - at_);
      std::memset(buf_ + at_, ' ', n);
      at_ += n;
      Depth -= static_cast<unsigned>(n);
    }
  }

  // Where pugixml writes the text as it stands: only the line ends change.
  void Plain(const char* s) { Escaped(s, kPlain); }
  void Attribute(const char* s) { Escaped(s, kAttribute); }
  void Text(const char* s) { Escaped(s, kText); }

private:
  static constexpr std::size_t kBlock = 65536;

  // Copied byte by byte straight into the block, each byte that needs it
  // replaced as it is met: one pass, no call for a run of plain bytes.
  void Escaped(const char* s, unsigned char Context) {
    // Room for the longest replacement before the block is handed on.
    constexpr std::size_t kRoom = 8;
    char* o = buf_ + at_;
    char* const end = buf_ + kBlock - kRoom;
    for (;;) {
      if (o >= end) {
        at_ = static_cast<std::size_t>(o - buf_);
        Flush();
        o = buf_;
      }
      const char c = *s++;
      if ((kSpecial[static_cast<unsigned char>(c)] & Context) == 0) {
        *o++ = c;
        continue;
      }
      switch (c) {
        case '\0':
          at_ = static_cast<std::size_t>(o - buf_);
          return;
        case '&':
          std::memcpy(o, "&amp;", 5);
          o += 5;
          break;
        case '<':
          std::memcpy(o, "&lt;", 4);
          o += 4;
          break;
        case '>':
          std::memcpy(o, "&gt;", 4);
          o += 4;
          break;
        case '"':
          std::memcpy(o, "&quot;", 6);
          o += 6;
          break;
        case '\n':
          if (Context != kAttribute) {
            std::memcpy(o, "\r\n", 2);
            o += 2;
            break;
          }
          [[fallthrough]];
        case '\t':
        case '\r': {
          const auto u = static_cast<unsigned char>(c);
          const char ref[5] = {'&', '#', static_cast<char>('0' + u / 10), static_cast<char>('0' + u % 10),
                               ';'};
          std::memcpy(o, ref, sizeof ref);
          o += sizeof ref;
          break;
        }
        default: {
          // A character XML carries as it stands; anything else, which no
          // reference can carry either, as U+FFFD, so that the file reads back.
          const char* const at = s - 1;
          bool carried = false;
          const std::size_t len = XmlCharAt({at, ::strnlen(at, 4)}, 0, carried);
          if (carried) {
            std::memcpy(o, at, len);
            o += len;
          } else {
            std::memcpy(o, "\xEF\xBF\xBD", 3);
            o += 3;
          }
          s = at + len;
        }
      }
    }
  }

  const std::function<void(const char*, std::size_t)>& sink_;
  char buf_[kBlock];
  std::size_t at_ = 0;
};

const char* NameOr(const char* Name) { return Name != nullptr && *Name != '\0' ? Name : ":anonymous"; }

// Whether the direct writer lays out Top (at depth Depth, the document
// element being at 1) and all it holds as pugixml would: elements (with no
// value of their own), text, comments and declarations, and no element
// holding elements below the depth at which the layout turns compact.
bool DirectlyLaidOut(const pugi::xml_node& Top, int Depth) {
  pugi::xml_node n = Top;
  for (;;) {
    switch (n.type()) {
      case pugi::node_element:
        if (n.value()[0] != '\0') return false;
        break;
      case pugi::node_pcdata:
      case pugi::node_comment:
      case pugi::node_declaration:
        break;
      default:
        return false;
    }
    if (n.type() == pugi::node_element && n.first_child()) {
      if (Depth >= TKqXML::MaxLaidOutDepth &&
          n.find_child([](const pugi::xml_node& c) { return c.type() == pugi::node_element; }))
        return false;
      n = n.first_child();
      ++Depth;
      continue;
    }
    while (n != Top && !n.next_sibling()) {
      n = n.parent();
      --Depth;
    }
    if (n == Top) return true;
    n = n.next_sibling();
  }
}

void WriteAttributes(TLaidOutWriter& w, const pugi::xml_node& n, unsigned Depth, bool OnePerLine) {
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
    if (OnePerLine) {
      w.NewLineIndented(Depth);
    } else {
      w.Put(' ');
    }
    w.Plain(NameOr(a.name()));
    w.Put("=\"");
    w.Attribute(a.value());
    w.Put('"');
  }
}

// What pugixml writes before a node that is not text: a line end, an indent.
enum : unsigned { kNewLine = 1, kIndent = 2 };

void LineBefore(TLaidOutWriter& w, unsigned Flags, unsigned Depth) {
  if (Flags == (kNewLine | kIndent)) {
    w.NewLineIndented(Depth);
    return;
  }
  if (Flags & kNewLine) w.NewLine();
  if (Flags & kIndent) w.Indent(Depth);
}

// An element's start tag and attributes, up to its ">".
void WriteStartTag(TLaidOutWriter& w, const pugi::xml_node& n, unsigned Depth) {
  w.Put('<');
  w.Plain(NameOr(n.name()));
  WriteAttributes(w, n, Depth + 1, true);
}

// Top (at depth Depth, the document's children being at 0) and all it holds,
// following pugixml's walk for an indented document node by node; Flags say
// what the node before left to do, and what Top leaves is answered.
unsigned WriteLaidOutFrom(TLaidOutWriter& w, const pugi::xml_node& Top, unsigned Depth, unsigned Flags) {
  pugi::xml_node n = Top;
  for (;;) {
    if (n.type() == pugi::node_pcdata) {
      w.Text(n.value());
      Flags = 0;
    } else {
      LineBefore(w, Flags, Depth);
      Flags = kNewLine | kIndent;
      if (n.type() == pugi::node_element) {
        WriteStartTag(w, n, Depth);
        if (n.first_child()) {
          w.Put('>');
          n = n.first_child();
          ++Depth;
          continue;
        }
        w.Put("></");
        w.Plain(NameOr(n.name()));
        w.Put('>');
      } else if (n.type() == pugi::node_comment) {
        w.Put("<!--");
        w.Plain(n.value());
        w.Put("-->");
      } else {  // the declaration
        w.Put("<?");
        w.Plain(NameOr(n.name()));
        WriteAttributes(w, n, 0, false);
        w.Put("?>");
      }
    }
    // On to the next node, closing each element left.
    while (n != Top && !n.next_sibling()) {
      n = n.parent();
      --Depth;
      LineBefore(w, Flags, Depth);
      w.Put("</");
      w.Plain(NameOr(n.name()));
      w.Put('>');
      Flags = kNewLine | kIndent;
    }
    if (n == Top) return Flags;
    n = n.next_sibling();
  }
}

// pugixml's own declaration, written when the document has none before its
// first element.
void DeclareUnlessDeclared(TLaidOutWriter& w, const pugi::xml_node& Doc) {
  for (pugi::xml_node c = Doc.first_child(); c && c.type() != pugi::node_element; c = c.next_sibling())
    if (c.type() == pugi::node_declaration) return;
  w.Put("<?xml version=\"1.0\"?>");
  w.NewLine();
}

}  // namespace

void TKqXML::WriteLaidOut(const std::function<void(const char*, std::size_t)>& Sink) const {
  for (pugi::xml_node c = doc_.first_child(); c; c = c.next_sibling())
    if (!DirectlyLaidOut(c, 1)) {
      WriteLaidOutThroughPugi(doc_, Sink);
      return;
    }
  const auto w = std::make_unique<TLaidOutWriter>(Sink);
  DeclareUnlessDeclared(*w, doc_);
  unsigned flags = kIndent;
  for (pugi::xml_node c = doc_.first_child(); c; c = c.next_sibling())
    flags = WriteLaidOutFrom(*w, c, 0, flags);
  if (flags & kNewLine) w->NewLine();
  w->Flush();
}

// ---- TLaidOutStream

struct TLaidOutStream::TImpl {
  TImpl(const TKqXML& Doc, const std::function<void(const char*, std::size_t)>& Sink)
      : doc(Doc), sink(Sink), w(sink) {}
  const TKqXML& doc;
  const std::function<void(const char*, std::size_t)> sink;  // the writer holds it by reference
  TLaidOutWriter w;
  bool begun = false, children = false;
};

TLaidOutStream::TLaidOutStream(const TKqXML& Doc, const std::function<void(const char*, std::size_t)>& Sink)
    : impl_(std::make_unique<TImpl>(Doc, Sink)) {}

TLaidOutStream::~TLaidOutStream() = default;

void TLaidOutStream::Begin() {
  if (impl_->begun) return;
  impl_->begun = true;
  // What comes before the root element, then its start tag.
  TLaidOutWriter& w = impl_->w;
  const pugi::xml_node doc = impl_->doc.Root().Raw().parent();
  const pugi::xml_node root = impl_->doc.Root().Raw();
  DeclareUnlessDeclared(w, doc);
  unsigned flags = kIndent;
  for (pugi::xml_node c = doc.first_child(); c != root; c = c.next_sibling()) {
    if (!DirectlyLaidOut(c, 1))
      throw std::logic_error("a document streamed holds only plain nodes before its root");
    flags = WriteLaidOutFrom(w, c, 0, flags);
  }
  LineBefore(w, flags, 0);
  WriteStartTag(w, root, 0);
}

void TLaidOutStream::WriteAndRemoveChild(const TXmlNode& Child) {
  Begin();
  TLaidOutWriter& w = impl_->w;
  if (!impl_->children) w.Put('>');
  impl_->children = true;
  pugi::xml_node root = impl_->doc.Root().Raw();
  if (DirectlyLaidOut(Child.Raw(), 2)) {
    WriteLaidOutFrom(w, Child.Raw(), 1, kNewLine | kIndent);
    // Shallow enough for pugixml to free it level by level.
    root.remove_child(Child.Raw());
    return;
  }
  // Left to pugixml as the only child of a root of the same name, at the same
  // depth: what lies between the root's tags is this child's text.
  const std::string name = impl_->doc.Root().Name();
  pugi::xml_document alone;
  alone.append_child(name.c_str()).append_copy(Child.Raw());
  std::string text;
  WriteLaidOutThroughPugi(alone, [&](const char* Data, std::size_t Size) { text.append(Data, Size); });
  const std::string head = "<?xml version=\"1.0\"?>\r\n<" + name + ">", tail = "\r\n</" + name + ">\r\n";
  if (text.size() < head.size() + tail.size() || text.compare(0, head.size(), head) != 0 ||
      text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
    throw std::logic_error("an element laid out alone did not keep its root's tags");
  w.Put(text.data() + head.size(), text.size() - head.size() - tail.size());
  RemoveChildren(Child.Raw());
  root.remove_child(Child.Raw());
}

void TLaidOutStream::Finish() {
  Begin();
  TLaidOutWriter& w = impl_->w;
  const std::string name = NameOr(impl_->doc.Root().Raw().name());
  if (impl_->children) {
    LineBefore(w, kNewLine | kIndent, 0);
    w.Put("</");
  } else {
    w.Put("></");
  }
  w.Plain(name.c_str());
  w.Put('>');
  w.NewLine();
  w.Flush();
}

std::string TKqXML::LaidOutText() const {
  std::string out;
  WriteLaidOut([&](const char* Data, std::size_t Size) { out.append(Data, Size); });
  return out;
}

bool TKqXML::SaveToFile(const std::string& FileName) const {
  std::string temp;
  try {
    temp = WriteTempBeside(FileName, *this);
    CommitTempFile(temp, FileName);
    return true;
  } catch (const std::exception& e) {
    ShowErrorBox(
        "File error",
        std::string("An error occurred when trying to create the file shown below. Error: ") + e.what(),
        "File: " + FileName);
    return false;
  }
}

// ---- Encodings

std::string Windows1252ToUtf8(const std::string& Bytes) {
  // 0x80..0x9F; the five unassigned bytes map to the C1 controls, as Windows does.
  static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string out;
  out.reserve(Bytes.size() + Bytes.size() / 8);
  for (unsigned char b : Bytes) {
    const unsigned cp = (b >= 0x80 && b <= 0x9F) ? high[b - 0x80] : b;
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::string XmlBytesToUtf8(std::string text) {
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) return text.substr(3);  // a UTF-8 mark says it all
  if (text.compare(0, 5, "<?xml") != 0) return text;
  const std::size_t end = text.find("?>");
  if (DeclaresWindows1252(text.substr(0, end == std::string::npos ? 0 : end))) return Windows1252ToUtf8(text);
  return text;
}

std::string XMLRootName(const std::string& FileName) {
  std::string bytes;
  if (!platform::ReadPlainFile(FileName, bytes)) return "";
  const std::string text = XmlBytesToUtf8(std::move(bytes));
  if (text.empty() || text[0] != '<') return "";
  TKqXML doc;
  std::string error;
  if (!doc.LoadFromString(text, &error)) {
    ShowErrorBox("XML Read Error", "Error: " + error);
    return "";
  }
  return doc.Root().Name();
}

// ---- Safe writing

namespace {

std::function<bool(std::size_t)>& WriteFault() {
  static std::function<bool(std::size_t)> fault;
  return fault;
}

std::string FolderOf(const std::string& Path) {
  const std::size_t slash = Path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return Path.substr(0, slash);
}

std::string OsText(int err) { return std::strerror(err); }

// What a save names its temporary file: the file's own name, this mark and
// six letters or digits (mkstemp's).
constexpr const char* kTempMark = ".lintora-save-";
constexpr std::size_t kTempRandom = 6;

// The locked handles of temporary files written but not yet renamed or removed.
std::mutex heldMutex;
std::map<std::string, int>& HeldTempFiles() {
  static std::map<std::string, int> held;
  return held;
}

void HoldTempFile(const std::string& Name, int Fd) {
  const std::lock_guard<std::mutex> lock(heldMutex);
  const auto [at, added] = HeldTempFiles().emplace(Name, Fd);
  if (!added) {
    ::close(at->second);
    at->second = Fd;
  }
}

void ReleaseTempFile(const std::string& Name) {
  const std::lock_guard<std::mutex> lock(heldMutex);
  const auto held = HeldTempFiles().find(Name);
  if (held == HeldTempFiles().end()) return;
  ::close(held->second);
  HeldTempFiles().erase(held);
}

}  // namespace

void SetFileWriteFaultForTests(std::function<bool(std::size_t)> Fault) { WriteFault() = std::move(Fault); }

std::string TempFileMark() { return kTempMark; }

void RemoveStaleTempFiles(const std::string& Path) {
  const std::size_t slash = Path.rfind('/');
  const std::string folder = FolderOf(Path);
  const std::string prefix = (slash == std::string::npos ? Path : Path.substr(slash + 1)) + kTempMark;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() != prefix.size() + kTempRandom || name.compare(0, prefix.size(), prefix) != 0 ||
        !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
      continue;
    stale.push_back((folder == "/" ? "" : folder) + "/" + name);
  }
  ::closedir(dir);
  for (const std::string& name : stale) {
    // Only a plain file of this user that no save holds locked.
    struct stat seen {};
    if (::lstat(name.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode) || seen.st_uid != ::geteuid()) continue;
    const int fd = ::open(name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {
    }, again{};
    if (::fstat(fd, &opened) == 0 && opened.st_dev == seen.st_dev && opened.st_ino == seen.st_ino &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(name.c_str(), &again) == 0 &&
        again.st_dev == opened.st_dev && again.st_ino == opened.st_ino)
      ::unlink(name.c_str());
    ::close(fd);
  }
}

namespace {

// A new temporary file in the folder of a path, written in blocks and flushed
// to disk at the end. A failure stops the writing and is thrown by Finish;
// a file not finished is removed.
class TTempFile {
public:
  explicit TTempFile(const std::string& Path) : path_(Path) {
    // Held locked until it is renamed or removed, so that another save or
    // open, which removes what a killed save left, can tell it from those.
    for (int attempt = 0; fd_ < 0; ++attempt) {
      std::string name = Path + kTempMark + "XXXXXX";
      std::vector<char> buf(name.begin(), name.end());
      buf.push_back('\0');
      fd_ = ::mkstemp(buf.data());
      if (fd_ < 0) throw platform::EFileError("Cannot create file " + Path + ". " + OsText(errno));
      name_ = buf.data();
      struct stat held {};
      // Removed by another copy between its making and its lock: made again.
      if (::flock(fd_, LOCK_EX) == 0 && ::fstat(fd_, &held) == 0 && held.st_nlink == 0 && attempt < 8) {
        ::close(fd_);
        fd_ = -1;
      }
    }
    // The file takes the mode the existing file has (had, when it was made
    // writable to be replaced), or the usual mode of a new one.
    struct stat st {};
    mode_t mode;
    unsigned kept = 0;
    if (KeptFileMode(Path, kept)) {
      mode = static_cast<mode_t>(kept);
    } else if (::stat(Path.c_str(), &st) == 0) {
      mode = st.st_mode & 07777;
    } else {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      mode = 0666 & ~mask;
    }
    ::fchmod(fd_, mode | S_IWUSR);
    block_.reserve(kBlock);
  }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;
  ~TTempFile() {
    if (fd_ >= 0) {
      ::close(fd_);
      ::unlink(name_.c_str());
    }
  }

  void Write(const char* Data, std::size_t Size) {
    while (Size > 0 && error_.empty()) {
      const std::size_t n = std::min(Size, kBlock - block_.size());
      block_.append(Data, n);
      Data += n;
      Size -= n;
      if (block_.size() == kBlock) WriteBlock();
    }
  }

  // The name of the complete file, flushed to disk.
  std::string Finish() {
    if (!block_.empty()) WriteBlock();
    if (error_.empty() && WriteFault() && !WriteFault()(done_))
      error_ = "Write error on " + path_ + ". No space left on device";
    if (error_.empty() && ::fsync(fd_) != 0) error_ = "Write error on " + path_ + ". " + OsText(errno);
    if (!error_.empty()) throw platform::EFileError(error_);
    const int fd = fd_;
    fd_ = -1;
    // A copy of the handle keeps the lock; closing this one still reports a
    // write that failed (a network file system reports it only then).
    const int keep = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (::close(fd) != 0) {
      const int err = errno;
      ::unlink(name_.c_str());
      if (keep >= 0) ::close(keep);
      throw platform::EFileError("Write error on " + path_ + ". " + OsText(err));
    }
    if (keep >= 0) HoldTempFile(name_, keep);
    return name_;
  }

private:
  static constexpr std::size_t kBlock = 65536;

  void WriteBlock() {
    if (error_.empty() && WriteFault() && !WriteFault()(done_))
      error_ = "Write error on " + path_ + ". No space left on device";
    std::size_t at = 0;
    while (error_.empty() && at < block_.size()) {
      const ssize_t n = ::write(fd_, block_.data() + at, block_.size() - at);
      if (n < 0) {
        if (errno == EINTR) continue;
        error_ = "Write error on " + path_ + ". " + OsText(errno);
        break;
      }
      at += static_cast<std::size_t>(n);
    }
    done_ += at;
    block_.clear();
  }

  std::string path_, name_, error_;
  int fd_ = -1;
  std::size_t done_ = 0;
  std::string block_;
};

}  // namespace

std::string WriteTempBeside(const std::string& Path, const std::string& Bytes) {
  TTempFile file(Path);
  file.Write(Bytes.data(), Bytes.size());
  return file.Finish();
}

std::string WriteTempBeside(
    const std::string& Path,
    const std::function<bool(const std::function<void(const char*, std::size_t)>&)>& Make) {
  TTempFile file(Path);
  if (!Make([&](const char* Data, std::size_t Size) { file.Write(Data, Size); })) return "";
  return file.Finish();
}

std::string WriteTempBeside(const std::string& Path, const TKqXML& Doc) {
  TTempFile file(Path);
  Doc.WriteLaidOut([&](const char* Data, std::size_t Size) { file.Write(Data, Size); });
  return file.Finish();
}

void CommitTempFile(const std::string& TempPath, const std::string& Path) {
  if (::rename(TempPath.c_str(), Path.c_str()) != 0) {
    const int err = errno;
    ::unlink(TempPath.c_str());
    ReleaseTempFile(TempPath);
    throw platform::EFileError("Cannot create file " + Path + ". " + OsText(err));
  }
  ReleaseTempFile(TempPath);
  // A read-only file replaced stays read-only: it was written through owner's write permission.
  GiveBackFileMode(Path);
  const int dfd = ::open(FolderOf(Path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

void DiscardTempFile(const std::string& TempPath) {
  if (TempPath.empty()) return;
  ::unlink(TempPath.c_str());
  ReleaseTempFile(TempPath);
}
