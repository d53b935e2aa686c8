// The load list inside its owner's element of the project file: the count,
// one "LOAD_<n>" element per load (each load writes its own content) and the
// notes.

#include <algorithm>
#include <exception>
#include <string>

#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "loads/load_list.h"
#include "platform/errors.h"

namespace {

std::string LoadElementName(int i) { return "LOAD_" + std::to_string(i); }

// O for the own weight (flagged, or named so in older files), else the first
// character of its type.
char LetterOfElement(const TXmlNode& El) {
  if (El.ReadAttributeString("IsOWLoad", "N") == "Y") return 'O';
  if (El.ReadAttributeString("Desc", "") == "o.w.") return 'O';
  return FirstChar(El.ReadAttributeString("LoadType", ""));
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

void TCustomBeamLoadList::XMLReadFileNode(const TXmlNode& Node) {
  const std::string item = std::to_string(fOwnerId);
  std::string last;
  try {
    ZapLoads();
    // The count is only a claim: the elements present are read, and never
    // more than a list holds, so a wrong or huge count neither makes empty
    // loads nor runs on.
    const int claimed = Node.ReadAttributeInteger("Loads", 0);
    int found = 0;
    for (int i = 1; i <= MaxBeamLoads; ++i) {
      const TXmlNode el = Node.NodeByName(LoadElementName(i));
      if (el.IsNull()) continue;
      last = el.Name();
      ++found;
      TBeamLoadRec rec = BlankBeamLoadRec();
      rec.TypChr = LetterOfElement(el);
      TCustomBeamLoad* ld = AddLoad(rec);
      if (ld == nullptr) throw platform::Exception("no load of type \"" + std::string(1, rec.TypChr) + "\"");
      ld->XMLReadFileNode(el);
    }
    const bool beyond = !Node.NodeByName(LoadElementName(MaxBeamLoads + 1)).IsNull();
    if (found != claimed || beyond)
      ShowErrorBox("File read error",
                   "The beam load list gives " + std::to_string(claimed) + " loads but holds " +
                       std::to_string(found) + (beyond ? " readable" : "") +
                       " load elements: " + std::to_string(found) + " loads were read",
                   "Item " + item);
  } catch (const std::exception& e) {
    ShowErrorBox("File read error", "Error reading beam load list data [Item " + item + ": " + last + "]",
                 e.what());
  }
  MarkAllChanged();
  RedoAll();

  // The notes are read even when a load was not, so that saving again loses
  // nothing more.
  try {
    platform::TStringList& notes = Notes();
    notes.Clear();
    const int m = Node.ReadAttributeInteger("NoteLines", 0);
    const TXmlNode el = m > 0 ? Node.NodeByName("NOTES") : TXmlNode();
    // Never more lines than the element holds: a wrong count must not run on.
    const int n = el.IsNull() ? 0 : std::min(m, el.AttributeCount());
    for (int j = 1; j <= n; ++j) notes.Add(el.ReadAttributeString("Line_" + std::to_string(j), ""));
  } catch (const std::exception& e) {
    ShowErrorBox("File read error", "Error reading beam load list data [Item " + item + ": NOTES]", e.what());
  }
}
