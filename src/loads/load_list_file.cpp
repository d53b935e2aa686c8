// The load list inside its owner's element of the project file: the count,
// one "LOAD_<n>" element per load (each load writes its own content) and the
// notes.

#include <array>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "loads/load_list.h"

namespace {

std::string LoadElementName(int i) { return "LOAD_" + std::to_string(i); }

// O for the own weight (flagged, or named so in older files), else the first
// character of its type.
char LetterOfElement(const TXmlNode& El) {
  if (El.ReadAttributeString("IsOWLoad", "N") == "Y") return 'O';
  if (El.ReadAttributeString("Desc", "") == "o.w.") return 'O';
  return FirstChar(El.ReadAttributeString("LoadType", ""));
}

std::string LetterText(char Letter) { return Letter == '\0' ? std::string() : std::string(1, Letter); }

// The lines of the notes element, numbered 1 to Count, in order. A line
// missing in between comes back empty, but a gap is never filled with more
// empty lines than the element holds lines: a wrong count or a stray number
// must not run on, and no line held is dropped.
std::vector<std::string> NoteLinesOf(const TXmlNode& El, int Count) {
  std::map<int, std::string> held;
  for (int a = 0; a < El.AttributeCount(); ++a) {
    const std::string name = El.AttributeName(a);
    if (name.size() <= 5 || !SameText(name.substr(0, 5), "Line_")) continue;
    const int j = StrToIntOrZero(name.substr(5));
    if (j >= 1 && j <= Count) held.emplace(j, El.AttributeValue(a));
  }
  std::vector<std::string> lines;
  std::size_t blanks = held.size();
  int next = 1;
  for (const auto& [j, text] : held) {
    for (; next < j && blanks > 0; ++next, --blanks) lines.emplace_back();
    lines.push_back(text);
    next = j + 1;
  }
  return lines;
}

}  // namespace

void TCustomBeamLoadList::XMLSaveToNode(const TXmlNode& Node) {
  Node.AttributeAdd("Loads", Count());
  for (int i = 0; i < Count(); ++i)
    fLoads[static_cast<std::size_t>(i)]->XMLSaveToNode(Node.NodeNew(LoadElementName(i + 1)));
  const int lines = fNotes ? fNotes->Count() : 0;
  Node.AttributeAdd("NoteLines", lines);
  Node.AttributeAdd("NoteFormat", NoteFormat() == nfPascal ? "Pascal" : "Text");
  if (lines > 0) {
    const TXmlNode notes = Node.NodeNew("NOTES");
    for (int j = 0; j < lines; ++j) notes.AttributeAdd("Line_" + std::to_string(j + 1), (*fNotes)[j]);
  }
}

void TCustomBeamLoadList::XMLReadFileNode(const TXmlNode& Node, bool Derive) {
  const std::string item = std::to_string(fOwnerId);
  std::string last;
  try {
    ZapLoads();
    // The count is only a claim: the elements present are read, and never
    // more than a list holds, so a wrong or huge count neither makes empty
    // loads nor runs on.
    const int claimed = Node.ReadAttributeInteger("Loads", 0);
    // One pass over the children finds each number's first element.
    const std::vector<TXmlNode> byNumber = NumberedChildren(Node, "LOAD_", MaxBeamLoads);
    int found = 0;
    for (int i = 1; i <= MaxBeamLoads; ++i) {
      if (byNumber[static_cast<std::size_t>(i)].IsNull()) continue;
      const TXmlAttributeIndex index(byNumber[static_cast<std::size_t>(i)]);
      const TXmlNode el = byNumber[static_cast<std::size_t>(i)].Indexed(index);
      last = el.Name();
      ++found;
      TBeamLoadRec rec = BlankBeamLoadRec();
      rec.TypChr = LetterOfElement(el);
      TCustomBeamLoad* ld = AddLoad(rec);
      if (ld == nullptr) {
        // An element of no known kind (an undefined load is saved as "-")
        // costs that element only, not the loads after it.
        ShowErrorBox("File read error", "Error reading beam load list data [Item " + item + ": " + last + "]",
                     "No load of type \"" + LetterText(rec.TypChr) + "\": this load was not read");
        continue;
      }
      ld->XMLReadFileNode(el);
    }
    const bool beyond = !byNumber[MaxBeamLoads + 1].IsNull();
    if (found != claimed || beyond)
      ShowErrorBox("File read error",
                   "The beam load list gives " + std::to_string(claimed) + " loads but holds " +
                       (beyond ? "more than " + std::to_string(MaxBeamLoads) : std::to_string(found)) +
                       " load elements: " + std::to_string(Count()) + " loads were read",
                   "Item " + item);
  } catch (const std::exception& e) {
    ShowErrorBox("File read error", "Error reading beam load list data [Item " + item + ": " + last + "]",
                 e.what());
  }
  MarkAllChanged();
  if (Derive) RedoAll();

  // The notes are read even when a load was not, so that saving again loses
  // nothing more.
  try {
    if (NotesIfAny()) Notes().Clear();
    const int m = Node.ReadAttributeInteger("NoteLines", 0);
    const TXmlNode el = m > 0 ? Node.NodeByName("NOTES") : TXmlNode();
    if (!el.IsNull())
      for (const std::string& line : NoteLinesOf(el, m)) Notes().Add(line);
  } catch (const std::exception& e) {
    ShowErrorBox("File read error", "Error reading beam load list data [Item " + item + ": NOTES]", e.what());
  }
}
