#pragma once
// The XML document of the project file, on pugixml. Element and attribute
// names are matched without regard to letter case on reading (a name as
// written is found first); the file is written UTF-8, laid out one attribute
// per line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

class TXmlAttributeIndex;

// One element of a TKqXML document: a light handle, copied freely. A null
// handle stands for "no element" (a find that found nothing).
class TXmlNode {
public:
  TXmlNode() = default;
  explicit TXmlNode(pugi::xml_node n) : n_(n) {}

  bool IsNull() const { return !n_; }
  explicit operator bool() const { return static_cast<bool>(n_); }
  std::string Name() const { return n_.name(); }
  pugi::xml_node Raw() const { return n_; }

  // ---- Children

  // Appends a new child element.
  TXmlNode NodeNew(const std::string& Name) const;
  // The first child element of that name (any letter case); null when none.
  TXmlNode NodeByName(std::string_view Name) const;
  // The first child element of that name, appended empty when missing.
  TXmlNode NodeFindOrCreate(const std::string& Name) const;
  int NodeCount() const;
  TXmlNode Nodes(int i) const;  // null when out of range

  // ---- Attributes (appended in call order, which is the order written)

  void AttributeAdd(const std::string& Name, const std::string& Value) const;
  void AttributeAdd(const std::string& Name, const char* Value) const;
  void AttributeAdd(const std::string& Name, int Value) const;
  // Replaces the value of the attribute of that name (any letter case), or
  // appends the attribute when it is missing.
  void SetAttribute(const std::string& Name, const std::string& Value) const;
  bool HasAttribute(std::string_view Name) const;
  // The value of the attribute of that name (any letter case), or Default.
  std::string ReadAttributeString(std::string_view Name, const std::string& Default = "") const;
  // Default also for a value that is not a whole number.
  int ReadAttributeInteger(std::string_view Name, int Default = 0) const;
  int AttributeCount() const;
  std::string AttributeName(int i) const;
  std::string AttributeValue(int i) const;

  // Makes this element a copy of Source: its attributes and children, deep.
  void CopyFrom(const TXmlNode& Source) const;

  // This handle, finding its attributes through Index (made from this
  // element): for reading many attributes of one element. Index must outlive
  // the handle and its copies, and the element's attributes must not change
  // meanwhile.
  TXmlNode Indexed(const TXmlAttributeIndex& Index) const;

private:
  pugi::xml_attribute FindAttribute(std::string_view Name) const;
  mutable pugi::xml_node n_;                           // a handle: const calls may still change the element
  mutable const TXmlAttributeIndex* index_ = nullptr;  // dropped once the attributes change
};

// The attributes of one element gathered in one pass. Reading an element
// attribute by attribute searches its list once per name; through the index
// each search is a scan of a small array, and finds the same attribute. When
// no two names differ only in letter case (as in every file the program
// writes) a search starts after the attribute found last, so that reading in
// the order written finds each at the first look. The pass is made at the
// first search past a few: an element read in one pass elsewhere, asked for
// a few names besides, is searched as it stands.
class TXmlAttributeIndex {
public:
  explicit TXmlAttributeIndex(const TXmlNode& Node);
  TXmlAttributeIndex(const TXmlAttributeIndex&) = delete;
  TXmlAttributeIndex& operator=(const TXmlAttributeIndex&) = delete;

  // The attribute of that name as written, else the first in another letter
  // case; null when none.
  pugi::xml_attribute Find(std::string_view Name) const;
  pugi::xml_node Node() const { return node_; }

private:
  struct TEntry {  // plain data, so that the entries held in place cost nothing to make
    pugi::xml_attribute_struct* Attribute;
    const char* Name;
    std::uint32_t Size;
    std::uint32_t Key;  // the name's hash without letter case
  };
  static constexpr std::size_t kHeld = 48;  // more than a steel design's element has
  static constexpr int kSearchedAsItStands = 8;
  const TEntry* Entries() const { return more_.empty() ? held_.data() : more_.data(); }
  void Gather() const;
  pugi::xml_node node_;
  mutable std::array<TEntry, kHeld> held_;
  mutable std::vector<TEntry> more_;
  mutable std::size_t count_ = 0;
  mutable bool unique_ = true;  // no two names equal but for letter case
  mutable int searches_ = 0;    // until gathered
  mutable bool gathered_ = false;
  mutable std::size_t next_ = 0;  // where the next search starts
};

// A reader's table of the attribute names of one element, best in the order
// the program writes them; no two equal but for letter case. Table["Name"]
// is the place of a name, found when compiled: a name not in the table does
// not build.
template <std::size_t N>
struct TXmlAttributeTable {
  std::array<std::string_view, N> Names;
  consteval std::size_t operator[](std::string_view Name) const {
    for (std::size_t i = 0; i < N; ++i)
      if (Names[i] == Name) return i;
    throw "an attribute name not in its table";
  }
};

template <class... T>
consteval TXmlAttributeTable<sizeof...(T)> XmlAttributeTable(T... Names) {
  TXmlAttributeTable<sizeof...(T)> t{{std::string_view(Names)...}};
  auto folded = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < t.Names.size(); ++i)
    for (std::size_t j = i + 1; j < t.Names.size(); ++j) {
      bool same = t.Names[i].size() == t.Names[j].size();
      for (std::size_t k = 0; same && k < t.Names[i].size(); ++k)
        same = folded(t.Names[i][k]) == folded(t.Names[j][k]);
      if (same) throw "two attribute names equal but for letter case";
    }
  return t;
}

// The values of the attributes in a reader's table, found in one pass over
// the element's attributes, each set into its place: for an element read
// into many fields. Each is the value of the attribute of that name as
// written, else of the first in another letter case, as the element's own
// search finds it. The element must outlive the values and not change
// meanwhile.
class TXmlAttributeValues {
public:
  static constexpr std::size_t kMax = 64;
  template <std::size_t N>
  TXmlAttributeValues(const TXmlNode& Node, const TXmlAttributeTable<N>& Table) {
    static_assert(N <= kMax, "more names than one pass holds");
    Read(Node, Table.Names.data(), N);
  }

  bool Has(std::size_t At) const { return values_[At] != nullptr; }
  // The value, or Default when the element has no such attribute.
  const char* Value(std::size_t At, const char* Default = "") const {
    return values_[At] != nullptr ? values_[At] : Default;
  }
  std::string String(std::size_t At, const char* Default = "") const { return Value(At, Default); }
  // The value's first character ('\0' when empty).
  char First(std::size_t At, const char* Default = "") const { return *Value(At, Default); }
  // As ReadAttributeInteger reads it.
  int Integer(std::size_t At, int Default = 0) const;

private:
  void Read(const TXmlNode& Node, const std::string_view* Names, std::size_t Count);
  std::array<const char*, kMax> values_;
};

// Visit(name, value) for each attribute of Node in the order written, until
// Visit answers false; a missing name or value reads as empty. Cheaper than
// the library's accessors, one call each, for a reader that looks at many.
void ForEachXmlAttribute(const TXmlNode& Node,
                         bool (*Visit)(void* Context, const char* Name, const char* Value), void* Context);
template <class TVisit>
void ForEachXmlAttribute(const TXmlNode& Node, TVisit& Visit) {
  ForEachXmlAttribute(
      Node,
      [](void* c, const char* n, const char* v) {
        return static_cast<bool>((*static_cast<TVisit*>(c))(n, v));
      },
      &Visit);
}

// As ReadAttributeInteger reads an attribute's value: Default for one that is
// blank, not a whole number, or beyond an int.
int XmlIntegerValue(const char* Value, int Default);
// The same, answering false where that gives Default: one reading tells a
// whole number from a text that is none.
bool XmlIntegerOf(const char* Value, int& Out);

// The children named Prefix + n (n written plainly, any letter case in the
// prefix), by number: entry n (1 to Max) is the first such element of that
// number, entry Max + 1 the first numbered Max + 1 (so that a reader can tell
// it holds more than it reads), entry 0 unused; null entries where none is
// held, and numbers above Max + 1 are not taken.
// One pass over the children, whatever count the file claims; in the same
// pass *AlsoFound, when given, is set to the first child element named Also
// (any letter case), as NodeByName finds it; and *Last, when given, to the
// highest number held (0 when none), so that a reader need not look past it.
std::vector<TXmlNode> NumberedChildren(const TXmlNode& Node, std::string_view Prefix, int Max,
                                       std::string_view Also = {}, TXmlNode* AlsoFound = nullptr,
                                       int* Last = nullptr);

// Element-by-element, attribute-by-attribute equality (names with case, values
// exactly, order kept); Ignore(elementName, attributeName) skips an attribute.
bool SameXmlContent(const TXmlNode& A, const TXmlNode& B,
                    const std::function<bool(const std::string&, const std::string&)>& Ignore = {},
                    std::string* Difference = nullptr);

class TKqXML {
public:
  // An empty document; with a root name, a declaration (version "1.0",
  // encoding "UTF-8") and the root element.
  explicit TKqXML(const std::string& RootName = "");

  TXmlNode Root() const;
  pugi::xml_document& Document() { return doc_; }

  // A comment placed before the root element.
  void AddComment(const std::string& Text);

  // Parses a document given as UTF-8 text. False with Error set when it is
  // not well formed or not valid UTF-8; the document is then empty.
  bool LoadFromString(const std::string& Text, std::string* Error = nullptr);
  // The same, parsed where the text lies: its bytes become the document's
  // texts, so they must outlast it.
  bool LoadInPlace(char* Text, std::size_t Size, std::string* Error = nullptr);
  // Takes a document already parsed from UTF-8 text with the declaration kept
  // (parsed in place: its text must outlast this).
  void Adopt(pugi::xml_document&& Doc) { doc_ = std::move(Doc); }
  // The whole file (through XmlBytesToUtf8); False when it cannot be read or parsed.
  bool LoadFromFile(const std::string& FileName, std::string* Error = nullptr);

  // The document in compact form.
  std::string WriteToString() const;
  // The document as the file holds it: one element per line, indented by its
  // depth, its attributes one per line below it; CR LF after each line. What
  // lies deeper than MaxLaidOutDepth is written compactly inside its element
  // there, so that the text grows with the document, not with the square of
  // its depth.
  std::string LaidOutText() const;
  static constexpr int MaxLaidOutDepth = 32;
  // The same text given to Sink piece by piece, as it is made.
  void WriteLaidOut(const std::function<void(const char*, std::size_t)>& Sink) const;

  // Writes LaidOutText to FileName through a temporary file that replaces it
  // only when completely written. A failure shows the "File error" box, leaves
  // any existing file untouched and answers False.
  bool SaveToFile(const std::string& FileName) const;

private:
  pugi::xml_document doc_;
};

// A document laid out as LaidOutText lays it out, while the children of its
// root are made one at a time: each is written once complete and removed, so
// that a large document is never held whole. The document holds
// nothing after its root element, and its root no text.
class TLaidOutStream {
public:
  TLaidOutStream(const TKqXML& Doc, const std::function<void(const char*, std::size_t)>& Sink);
  ~TLaidOutStream();
  TLaidOutStream(const TLaidOutStream&) = delete;
  TLaidOutStream& operator=(const TLaidOutStream&) = delete;

  // Child, a child element of the root, and all it holds; then Child is
  // removed from the document. What comes before the root's first child is
  // written with the first.
  void WriteAndRemoveChild(const TXmlNode& Child);
  // The root's end; the stream's last bytes go to the sink.
  void Finish();

private:
  void Begin();
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

// Why a text whose byte at Offset is no part of a UTF-8 character is refused.
std::string NotUtf8Reason(std::size_t Offset);

// Windows-1252 bytes as UTF-8.
std::string Windows1252ToUtf8(const std::string& Bytes);
// The bytes of an XML file as UTF-8 text: a UTF-8 byte-order mark dropped,
// Windows-1252 converted when the declaration names it. Bytes handed over
// are not copied.
std::string XmlBytesToUtf8(std::string Bytes);

// The name of the root element of an XML file; empty when the file is missing
// or does not begin with "<". A parse failure shows "XML Read Error".
std::string XMLRootName(const std::string& FileName);

// ---- Writing files safely

// Writes Bytes to a new temporary file in the folder of Path and flushes it to
// disk; answers the temporary file's name. Throws platform::EFileError.
std::string WriteTempBeside(const std::string& Path, const std::string& Bytes);
// The same with the document's LaidOutText, written as it is made.
std::string WriteTempBeside(const std::string& Path, const TKqXML& Doc);
// The same with what Make gives the sink as it makes it; an empty name, and
// no file, when Make answers False.
std::string WriteTempBeside(
    const std::string& Path,
    const std::function<bool(const std::function<void(const char*, std::size_t)>&)>& Make);
// Renames the temporary file over Path and flushes the folder. Throws
// platform::EFileError; the temporary file is then removed.
void CommitTempFile(const std::string& TempPath, const std::string& Path);
// Removes a temporary file that will not be committed.
void DiscardTempFile(const std::string& TempPath);

// Test seam: when set, called before each block of bytes is written to a
// temporary file with the bytes written so far; answering False makes the
// write fail as a full disk would.
void SetFileWriteFaultForTests(std::function<bool(std::size_t)> Fault);
