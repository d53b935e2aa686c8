// The load list inside its owner's element of the project file: the count,
// one "LOAD_<n>" element per load (each load writes its own content) and the
// notes.

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "loads/load_list.h"
#include "model/note_lines.h"
#include "model/size_fields.h"

namespace {

std::string LoadElementName(int i) { return "LOAD_" + std::to_string(i); }

// O for the own weight (flagged, or named so in older files), else the first
// character of its type. The texts are compared in place, as every load asks.
char LetterOfElement(const TXmlAttributeValues& v) {
  static constexpr auto A = LoadElementAttributes;
  const char* flag = v.Value(A["IsOWLoad"], "N");
  if (flag[0] == 'Y' && flag[1] == '\0') return 'O';
  // Most names differ at the first letter: only one that starts so is compared.
  if (const char* desc = v.Value(A["Desc"]); desc[0] == 'o' && std::strcmp(desc, "o.w.") == 0) return 'O';
  return v.First(A["LoadType"]);
}

std::string LetterText(char Letter) { return Letter == '\0' ? std::string() : std::string(1, Letter); }

// What makes a load element none the program can take; empty when it is one.
std::string LoadElementProblem(const TXmlAttributeValues& v) {
  static constexpr auto A = LoadElementAttributes;
  if (v.Has(A["LoadType"])) {
    const std::string_view t = v.Value(A["LoadType"]);
    if (t.size() != 1 || std::string_view("URVPO-").find(t[0]) == std::string_view::npos)
      return "type \"" + UnreadSizeShown(t) + "\" is none of U, R, V, P and O";
  }
  if (v.Has(A["LoadClass"])) {
    // "?" and "T?" are the program's own codes: no category known, a total.
    const std::string_view c = v.Value(A["LoadClass"]);
    if (c != "?" && c != LoadDurCodes[duTotal] && LoadDurationOfCode(c) == duNone)
      return "category \"" + UnreadSizeShown(c) + "\" is none of the load codes";
  }
  static constexpr std::pair<std::size_t, const char*> texts[] = {{A["LoadXPw1"], "LoadXPw1"},
                                                                  {A["LoadXPw2"], "LoadXPw2"},
                                                                  {A["LoadStartPos"], "LoadStartPos"},
                                                                  {A["LoadEndPos"], "LoadEndPos"}};
  for (const auto& [at, name] : texts)
    if (v.Has(at) && Trim(v.String(at)).empty())
      return std::string(name) + " \"" + UnreadSizeShown(v.Value(at)) + "\" gives nothing";
  return {};
}

}  // namespace

void TCustomBeamLoadList::XMLSaveToNode(const TXmlNode& Node) {
  // An element kept as read goes back in its place among the loads.
  const int total = Count() + static_cast<int>(fKeptElements.size());
  Node.AttributeAdd("Loads", total);
  std::size_t kept = 0, load = 0;
  for (int k = 1; k <= total; ++k) {
    const TXmlNode el = Node.NodeNew(LoadElementName(k));
    if (kept < fKeptElements.size() && (fKeptElements[kept].At <= k || load >= fLoads.size()))
      el.CopyFrom(TXmlNode(fKeptElements[kept++].Element->document_element()));
    else
      fLoads[load++]->XMLSaveToNode(el);
  }
  const int lines = fNotes ? fNotes->Count() : 0;
  Node.AttributeAdd("NoteLines", lines);
  Node.AttributeAdd("NoteFormat", NoteFormat() == nfPascal ? "Pascal" : "Text");
  if (lines > 0) {
    const TXmlNode notes = Node.NodeNew("NOTES");
    for (int j = 0; j < lines; ++j) notes.AttributeAdd("Line_" + std::to_string(j + 1), (*fNotes)[j]);
  }
}

void TCustomBeamLoadList::XMLReadFileNode(const TXmlNode& Node, bool Derive) {
  XMLReadFileNode(Node, Derive, Node.ReadAttributeInteger("Loads", 0),
                  Node.ReadAttributeInteger("NoteLines", 0));
}

void TCustomBeamLoadList::XMLReadFileNode(const TXmlNode& Node, bool Derive, int ClaimedLoads,
                                          int ClaimedNoteLines) {
  const std::string item = std::to_string(fOwnerId);
  // The element being read, for the messages: its name is made only for one.
  pugi::xml_node last;
  TXmlNode notes;
  bool notesSought = false;
  try {
    ZapLoads();
    fKeptElements.clear();
    // The count is only a claim: the elements present are read, and never
    // more than a list holds, so a wrong or huge count neither makes empty
    // loads nor runs on.
    const int claimed = ClaimedLoads;
    // One pass over the children finds each number's first element, and the notes.
    int highest = 0;
    const std::vector<TXmlNode> byNumber =
        NumberedChildren(Node, "LOAD_", MaxBeamLoads, "NOTES", &notes, &highest);
    notesSought = true;
    // The list's room is made once, not grown load by load; the claim is
    // mostly right and is held to what a list takes.
    if (claimed > 1) fLoads.reserve(static_cast<std::size_t>(std::min(claimed, MaxBeamLoads)));
    int found = 0;
    // A blank record but for the letter: each load is made from it, then reads
    // its texts.
    TBeamLoadRec rec = BlankBeamLoadRec();
    for (int i = 1; i <= std::min(highest, MaxBeamLoads); ++i) {
      const TXmlNode& el = byNumber[static_cast<std::size_t>(i)];
      if (el.IsNull()) continue;
      last = el.Raw();
      ++found;
      // Its attributes are read once, for its kind and then its texts.
      const TXmlAttributeValues values(el, LoadElementAttributes);
      // One that is no load the program can take is kept whole, never left
      // out nor read as another.
      if (const std::string why = LoadElementProblem(values); !why.empty()) {
        auto copy = std::make_shared<pugi::xml_document>();
        copy->append_copy(el.Raw());
        fKeptElements.push_back({found, copy, "Load element " + std::to_string(found) + ": " + why});
        ShowErrorBox("File read error",
                     "Error reading beam load list data [Item " + item + ": " + last.name() + "]",
                     why + ": the load is kept as given and the beam is not checked");
        continue;
      }
      rec.TypChr = LetterOfElement(values);
      TCustomBeamLoad* ld = AddLoad(rec);
      if (ld == nullptr) {
        // An element of no known kind (an undefined load is saved as "-")
        // costs that element only, not the loads after it.
        ShowErrorBox("File read error",
                     "Error reading beam load list data [Item " + item + ": " + last.name() + "]",
                     "No load of type \"" + LetterText(rec.TypChr) + "\": this load was not read");
        continue;
      }
      ld->ReadFileElement(el, values);
      // A description is cut as it is read, so that a huge one is never laid out.
      if (const std::string& name = ld->LdName(); static_cast<int>(name.size()) > MaxLoadNameChars)
        ld->SetLdName(LoadNameText(name, fOwnerId));
    }
    const bool beyond = highest > MaxBeamLoads;
    if (found != claimed || beyond)
      ShowErrorBox("File read error",
                   "The beam load list gives " + std::to_string(claimed) + " loads but holds " +
                       (beyond ? "more than " + std::to_string(MaxBeamLoads) : std::to_string(found)) +
                       " load elements: " + std::to_string(Count()) + " loads were read",
                   "Item " + item);
  } catch (const std::exception& e) {
    ShowErrorBox("File read error",
                 "Error reading beam load list data [Item " + item + ": " + last.name() + "]", e.what());
  }
  // Every load was made afresh above and left edited by its own read, its
  // results reset: only the list's own results are left to reset.
  ResetOwnFields();
  if (Derive) RedoAll();

  // The notes are read even when a load was not, so that saving again loses
  // nothing more.
  try {
    platform::TStringList lines;
    const std::string wrong =
        ReadNoteLines(notesSought ? notes : Node.NodeByName("NOTES"), ClaimedNoteLines, lines);
    if (NotesIfAny()) Notes().Clear();
    for (int j = 0; j < lines.Count(); ++j) Notes().Add(lines[j]);
    if (!wrong.empty())
      ShowErrorBox("File read error", "Error reading beam load list data [Item " + item + ": NOTES]", wrong);
  } catch (const std::exception& e) {
    ShowErrorBox("File read error", "Error reading beam load list data [Item " + item + ": NOTES]", e.what());
  }
}
