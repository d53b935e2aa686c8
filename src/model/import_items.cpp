#include "model/import_items.h"

#include <cctype>
#include <climits>
#include <map>
#include <set>

#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "model/item_base.h"
#include "model/item_list.h"
#include "model/project_file.h"
#include "model/unlinked_loads.h"
#include "model/xml_walk.h"
#include "platform/folders.h"
#include "platform/plain_file.h"

namespace {

// Far above any item number: an item's own number waits here while its
// references are moved, and each reference passes through here on its way,
// so that no move can land on a number still to be moved.
constexpr int kParkedId = INT_MAX - 1;
constexpr int kTransitBase = 1000000000;

// The file named, or nothing when it is not a plain file that reads.
std::string FileText(const std::string& FileName) {
  std::string text;
  platform::ReadPlainFile(FileName, text);  // left empty when refused
  return text;
}

// Each "#nR" reference (a load brought forward) in an attribute's value:
// Each(n) answers the text that stands for "#n" from then on.
template <typename TEach>
std::string EachReference(const std::string& V, bool& Met, TEach&& Each) {
  std::string out;
  for (std::size_t i = 0; i < V.size(); ++i) {
    std::size_t j = i + 1;
    while (V[i] == '#' && j < V.size() && j - i < 10 && std::isdigit(static_cast<unsigned char>(V[j]))) ++j;
    if (V[i] != '#' || j == i + 1 || j >= V.size() || V[j] != 'R') {
      out += V[i];
      continue;
    }
    out += Each(std::stoi(V.substr(i + 1, j - i - 1)));
    Met = true;
    i = j - 1;
  }
  return out;
}

// Moves the "#nR" references in every attribute of an element (loads brought
// forward) to the new numbers before the item reads them, since a load checks
// its reference as it is read. A number not imported becomes "?". Answers
// whether any reference was met.
bool RemapReferenceTexts(pugi::xml_node Top, const std::map<int, int>& NewNumber, std::set<int>& Missing) {
  bool met = false;
  // A kept element may nest thousands deep: walked without recursion.
  for (pugi::xml_node E = Top; E; E = NextElementWithin(Top, E)) {
    for (pugi::xml_attribute a = E.first_attribute(); a; a = a.next_attribute()) {
      const std::string out = EachReference(a.value(), met, [&](int r) {
        const auto found = NewNumber.find(r);
        if (found == NewNumber.end()) Missing.insert(r);
        return "#" + (found == NewNumber.end() ? std::string("?") : std::to_string(found->second));
      });
      if (met) a.set_value(out.c_str());
    }
  }
  return met;
}

// The numbers an element's "#nR" references name.
std::set<int> ReferencedItems(pugi::xml_node Top) {
  std::set<int> found;
  bool met = false;
  for (pugi::xml_node E = Top; E; E = NextElementWithin(Top, E))
    for (pugi::xml_attribute a = E.first_attribute(); a; a = a.next_attribute())
      EachReference(a.value(), met, [&](int r) {
        found.insert(r);
        return std::string();
      });
  return found;
}

// The kinds whose reactions other items bring forward.
bool GivesReactions(TItemTypes Kind) {
  return Kind == whLdOnlyBeam || Kind == whStlBeam || Kind == whTimBeam || Kind == whStlTimBeam ||
         Kind == whRCBeam || Kind == whStlCol || Kind == whTimPost;
}

// The items of the other file, left behind, whose reactions the chosen items
// bring forward, with every item those bring forward from in turn: each is
// read for a while only to give the value a chosen load keeps. In order of
// number, so that each stands after its own sources here as it did there.
std::vector<int> SourcesLeftBehind(const TXmlNode& Root, const std::set<int>& Chosen, int SourceCount) {
  std::set<int> found;
  std::vector<int> todo;
  auto take = [&](const std::set<int>& Refs, int Self) {
    for (int r : Refs)
      if (r != Self && r >= 1 && r <= SourceCount && !found.count(r)) {
        const TXmlNode e = Root.NodeByName("ITEM_" + std::to_string(r));
        if (!e || !GivesReactions(ImportKindOf(ImportKindText(e)))) continue;
        found.insert(r);
        todo.push_back(r);
      }
  };
  for (int k : Chosen) {
    std::set<int> refs;
    if (const TXmlNode e = Root.NodeByName("ITEM_" + std::to_string(k)))
      for (int r : ReferencedItems(e.Raw()))
        if (!Chosen.count(r)) refs.insert(r);
    take(refs, k);
  }
  while (!todo.empty()) {
    const int n = todo.back();
    todo.pop_back();
    take(ReferencedItems(Root.NodeByName("ITEM_" + std::to_string(n)).Raw()), n);
  }
  return {found.begin(), found.end()};
}

// A reference as the other file wrote it: "#9R1" read for a while as item 9
// here was "#4R1" there.
std::string ReferenceThere(const std::string& Here, int Source) {
  const auto r = Here.find('R');
  return "#" + std::to_string(Source) + (r == std::string::npos ? std::string("R") : Here.substr(r));
}

}  // namespace

std::string TImportEntry::Text() const {
  return std::to_string(Position) + ": " + KindText + ": " + Location;
}

std::string ImportKindText(const TXmlNode& E) {
  const std::string type = E.ReadAttributeString("ItemType", "");
  if (type != "Beam") return type;
  const bool steel = E.ReadAttributeString("Steel", "") == "Y";
  const bool timber = E.ReadAttributeString("Timber", "") == "Y";
  if (E.ReadAttributeString("RC", "") == "Y") return "RC beam";
  if (steel && !timber) return "Steel beam";
  if (timber && !steel) return "Timber beam";
  if (!steel && !timber) return "Loads-only beam";
  return "Beam";
}

TItemTypes ImportKindOf(const std::string& KindText) {
  const std::string text = KindText.rfind("End plate splice", 0) == 0 ? "Eps" : KindText;
  static const std::map<std::string, TItemTypes> kinds = {
      {"Loa", whLdOnlyBeam}, {"RC ", whRCBeam},   {"Ste", whStlBeam}, {"Tim", whTimBeam},
      {"Bea", whStlTimBeam}, {"Col", whStlCol},   {"Pos", whTimPost}, {"OLE", OLE},
      {"Ang", WebCleat},     {"End", EndPlate},   {"Fin", FinPlate},  {"Pro", PTP},
      {"Use", UTP},          {"Scr", ScriptPage}, {"Fla", FPSplice},  {"Eps", EPSplice}};
  const auto found = kinds.find(text.substr(0, 3));
  return found == kinds.end() ? Nul : found->second;
}

bool ParseImportEntry(const std::string& EntryText, int& Position, std::string& KindText) {
  const auto colon = EntryText.find(':');
  if (colon == std::string::npos) return false;
  const std::string number = Trim(EntryText.substr(0, colon));
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 9)
    return false;
  Position = std::stoi(number);
  std::string rest = EntryText.substr(colon + 1);
  if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  KindText = rest;
  return Position > 0;
}

bool ReadImportFile(const std::string& FileName, TImportFile& Out) {
  Out = {};
  if (!platform::FileExists(FileName)) {
    ShowErrorBox("Error", "Project file not found", "File: " + FileName);
    return false;
  }
  const std::string text = FileText(FileName);
  TKqXML doc;
  if (text.compare(0, 5, "<?xml") != 0 || !doc.LoadFromString(XmlBytesToUtf8(text))) {
    ShowErrorBox("Error", FileName + " is not a valid Lintora project file");
    return false;
  }
  const TXmlNode p = doc.Root().NodeByName("PROJECT");
  Out.Info.push_back("Started: " + p.ReadAttributeString("Started", ""));
  Out.Info.push_back("Last saved: " + p.ReadAttributeString("LastSaved", ""));
  for (int n = 1; n <= 4; ++n) {
    const std::string value = p.ReadAttributeString("Field" + std::to_string(n), "");
    if (!value.empty())
      Out.Info.push_back(p.ReadAttributeString("FieldDesc" + std::to_string(n), "") + ": " + value);
  }
  Out.Count = std::min(p.ReadAttributeInteger("Count", 0), MaxProjectItems);
  for (int k = 1; k <= Out.Count; ++k) {
    const TXmlNode e = doc.Root().NodeByName("ITEM_" + std::to_string(k));
    TImportEntry entry;
    entry.Position = k;
    entry.KindText = ImportKindText(e);
    entry.Location = e.ReadAttributeString("Location", "");
    Out.Entries.push_back(entry);
  }
  return true;
}

TImportResult ImportItems(const std::string& FileName, const std::vector<std::string>& EntryTexts) {
  // A fault met on many of the items brought in is told once.
  const TReadFaultScope once;
  TImportResult result;
  const std::string fileText = XmlBytesToUtf8(FileText(FileName));
  TKqXML doc;
  if (!doc.LoadFromString(fileText)) return result;
  const TXmlNode root = doc.Root();
  int sourceCount = std::min(root.NodeByName("PROJECT").ReadAttributeInteger("Count", 0), MaxProjectItems);

  struct TChosen {
    int OldNo;
    TItemTypes Kind;
    std::string Text;
  };
  std::vector<TChosen> chosen;
  std::set<int> chosenNos;
  for (const std::string& text : EntryTexts) {
    int k = 0;
    std::string kindText;
    if (!ParseImportEntry(text, k, kindText)) continue;
    const TItemTypes kind = ImportKindOf(kindText);
    if (!KindMakesItem(kind)) {
      result.Skipped.push_back(text);
      continue;
    }
    chosen.push_back({k, kind, text});
    chosenNos.insert(k);
    sourceCount = std::max(sourceCount, k);
  }

  struct TAdded {
    int OldNo;
    TBaseItem* Item;
    std::string Text;
  };
  TItemList& list = ItemListInstance();
  // The sources left behind come first, so that each chosen item stands
  // after them, as it stood after them in the other file.
  std::vector<TAdded> helpers;
  std::map<int, int> helperNumber;  // number in the other file -> the helper's here
  for (int n : SourcesLeftBehind(root, chosenNos, sourceCount)) {
    const TXmlNode e = root.NodeByName("ITEM_" + std::to_string(n));
    if (TBaseItem* item = list.CreateItem(ImportKindOf(ImportKindText(e)))) {
      helpers.push_back({n, item, ""});
      helperNumber[n] = item->Id();
    }
  }
  std::vector<TAdded> added;
  std::map<int, int> newNumber;  // number in the other file -> number here
  for (const TChosen& c : chosen) {
    TBaseItem* item = list.CreateItem(c.Kind);
    if (!item) {
      result.Skipped.push_back(c.Text);
      continue;
    }
    added.push_back({c.OldNo, item, c.Text});
    newNumber[c.OldNo] = item->Id();
  }
  // A chosen load takes its value from a chosen item where it can, else from
  // a source left behind.
  std::map<int, int> loadNumber = newNumber;
  loadNumber.insert(helperNumber.begin(), helperNumber.end());

  struct TImporting {
    explicit TImporting(const std::string& Fn) { ImportFileInProgress = Fn; }
    ~TImporting() { ImportFileInProgress.clear(); }
  } importing(FileName);
  std::set<TBaseItem*> textual;
  // References to items not imported, told once the items have their numbers.
  struct TMissing {
    TBaseItem* Item;
    int OldNo, Ref;
  };
  std::vector<TMissing> missingRefs;
  auto read = [&](const TAdded& a, const TXmlNode& Root, const std::map<int, int>& Numbers, bool Tell) {
    TKqXML empty("ITEM");
    const TXmlNode e = Root.NodeByName("ITEM_" + std::to_string(a.OldNo));
    std::set<int> missing;
    if (e && RemapReferenceTexts(e.Raw(), Numbers, missing)) {
      textual.insert(a.Item);
      if (Tell)
        for (int r : missing) missingRefs.push_back({a.Item, a.OldNo, r});
    }
    a.Item->XMLReadFromNode(e ? e : empty.Root());
  };
  for (const TAdded& a : added) read(a, root, loadNumber, true);
  // The sources left behind read their own copy of the file, as a chosen item
  // may be one of their sources too.
  TKqXML helperDoc;
  if (!helpers.empty() && helperDoc.LoadFromString(fileText))
    for (const TAdded& h : helpers) read(h, helperDoc.Root(), helperNumber, false);

  // Other references by number (a connection's beam, a splice's) move to
  // the new numbers; one to an item left behind is marked missing.
  auto place = [&](const TAdded& a, const std::map<int, int>& Numbers, bool Tell) {
    TBaseItem* item = a.Item;
    const int own = item->Id();
    item->SetUniqueId(NewUniqueId());
    item->SetEdited(true);
    if (textual.count(item)) return;
    item->SetId(kParkedId);
    std::set<int> used;
    for (int r = 1; r <= sourceCount; ++r)
      if (item->UsesId(r)) used.insert(r);
    for (int r = 1; r <= sourceCount; ++r) item->Renumber(r, kTransitBase + r);
    for (int r = 1; r <= sourceCount; ++r) {
      const auto found = Numbers.find(r);
      const int target = found == Numbers.end() ? 0 : found->second;
      item->Renumber(kTransitBase + r, target);
      if (Tell && target == 0 && used.count(r)) missingRefs.push_back({item, a.OldNo, r});
    }
    item->SetId(own);
  };
  for (const TAdded& h : helpers) place(h, helperNumber, false);
  for (const TAdded& a : added) place(a, newNumber, true);

  if (!helpers.empty()) {
    // A load brought forward from an item left behind keeps the value that
    // item gives it, in its parts, as loads of its own.
    struct TTold {
      TBaseItem* Item;
      int OldNo, Source;
      TUnlinkedLoad Load;
    };
    std::vector<TTold> told;
    for (const TAdded& a : added)
      for (const TAdded& h : helpers) {
        if (!a.Item->UsesId(h.Item->Id())) continue;
        bool refused = false;
        for (const TUnlinkedLoad& u : KeepValuesFrom(*a.Item, h.Item->Id())) {
          told.push_back({a.Item, a.OldNo, h.OldNo, u});
          refused = refused || !u.Refused.empty();
        }
        // What takes from it otherwise (a bearing's load) is marked missing.
        if (!refused && a.Item->UsesId(h.Item->Id())) missingRefs.push_back({a.Item, a.OldNo, h.OldNo});
      }
    for (const TAdded& h : helpers) list.FreeAndDelete(list.IndexOf(h.Item));
    // The chosen items take their places at the end of the project; a load
    // whose source gave no value is marked missing it.
    list.Renumber();
    for (const TTold& t : told) {
      const std::string who = "Item " + std::to_string(t.Item->Id()) + " (item " + std::to_string(t.OldNo) +
                              " of the other project): load \"" + t.Load.Name + "\" (" +
                              ReferenceThere(t.Load.Reference, t.Source) + ") brought forward from item " +
                              std::to_string(t.Source) + ", which was not imported";
      if (t.Load.Refused.empty())
        result.Kept.push_back(who + ", keeps the values it gave (" + t.Load.Values +
                              ") as loads of its own, no longer linked");
      else
        result.Broken.push_back(
            who + ", has no value to keep (" + t.Load.Refused +
            "): it is marked missing its source, and the item is refused until it is given");
    }
  }
  for (const TMissing& m : missingRefs)
    result.Broken.push_back("Item " + std::to_string(m.Item->Id()) + " (item " + std::to_string(m.OldNo) +
                            " of the other project) refers to item " + std::to_string(m.Ref) +
                            ", which was not imported: the reference is marked \"?\"");
  for (const TAdded& a : added) {
    result.Added.push_back(a.Item);
    result.AddedTexts.push_back(a.Text);
  }
  return result;
}
