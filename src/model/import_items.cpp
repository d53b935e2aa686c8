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

// Moves the "#nR" references in every attribute of an element (loads brought
// forward) to the new numbers before the item reads them, since a load checks
// its reference as it is read. A number not imported becomes "?". Answers
// whether any reference was met.
bool RemapReferenceTexts(pugi::xml_node Top, const std::map<int, int>& NewNumber, std::set<int>& Missing) {
  bool met = false;
  // A kept element may nest thousands deep: walked without recursion.
  for (pugi::xml_node E = Top; E; E = NextElementWithin(Top, E)) {
    for (pugi::xml_attribute a = E.first_attribute(); a; a = a.next_attribute()) {
      const std::string v = a.value();
      std::string out;
      for (std::size_t i = 0; i < v.size(); ++i) {
        std::size_t j = i + 1;
        while (v[i] == '#' && j < v.size() && j - i < 10 && std::isdigit(static_cast<unsigned char>(v[j])))
          ++j;
        if (v[i] != '#' || j == i + 1 || j >= v.size() || v[j] != 'R') {
          out += v[i];
          continue;
        }
        const int r = std::stoi(v.substr(i + 1, j - i - 1));
        const auto found = NewNumber.find(r);
        if (found == NewNumber.end()) Missing.insert(r);
        out += "#" + (found == NewNumber.end() ? std::string("?") : std::to_string(found->second));
        met = true;
        i = j - 1;
      }
      if (met) a.set_value(out.c_str());
    }
  }
  return met;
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
  TKqXML doc;
  if (!doc.LoadFromString(XmlBytesToUtf8(FileText(FileName)))) return result;
  const TXmlNode root = doc.Root();
  int sourceCount = std::min(root.NodeByName("PROJECT").ReadAttributeInteger("Count", 0), MaxProjectItems);

  struct TAdded {
    int OldNo;
    TBaseItem* Item;
    std::string Text;
  };
  std::vector<TAdded> added;
  std::map<int, int> newNumber;  // number in the other file -> number here
  TItemList& list = ItemListInstance();
  for (const std::string& text : EntryTexts) {
    int k = 0;
    std::string kindText;
    if (!ParseImportEntry(text, k, kindText)) continue;
    const TItemTypes kind = ImportKindOf(kindText);
    TBaseItem* item = kind == Nul ? nullptr : list.CreateItem(kind);
    if (!item) {
      result.Skipped.push_back(text);
      continue;
    }
    added.push_back({k, item, text});
    newNumber[k] = item->Id();
    sourceCount = std::max(sourceCount, k);
  }
  std::set<TBaseItem*> textual;
  struct TImporting {
    explicit TImporting(const std::string& Fn) { ImportFileInProgress = Fn; }
    ~TImporting() { ImportFileInProgress.clear(); }
  } importing(FileName);
  for (const TAdded& a : added) {
    TKqXML empty("ITEM");
    const TXmlNode e = root.NodeByName("ITEM_" + std::to_string(a.OldNo));
    std::set<int> missing;
    if (e && RemapReferenceTexts(e.Raw(), newNumber, missing)) {
      textual.insert(a.Item);
      for (int r : missing)
        result.Broken.push_back("Item " + std::to_string(a.Item->Id()) + " (item " + std::to_string(a.OldNo) +
                                " of the other project) refers to item " + std::to_string(r) +
                                ", which was not imported: the reference is marked \"?\"");
    }
    a.Item->XMLReadFromNode(e ? e : empty.Root());
  }

  for (const TAdded& a : added) {
    TBaseItem* item = a.Item;
    const int own = item->Id();
    if (textual.count(item)) {
      item->SetUniqueId(NewUniqueId());
      item->SetEdited(true);
      result.Added.push_back(item);
      result.AddedTexts.push_back(a.Text);
      continue;
    }
    item->SetId(kParkedId);
    std::set<int> used;
    for (int r = 1; r <= sourceCount; ++r)
      if (item->UsesId(r)) used.insert(r);
    for (int r = 1; r <= sourceCount; ++r) item->Renumber(r, kTransitBase + r);
    for (int r = 1; r <= sourceCount; ++r) {
      const auto found = newNumber.find(r);
      const int target = found == newNumber.end() ? 0 : found->second;
      item->Renumber(kTransitBase + r, target);
      if (target == 0 && used.count(r))
        result.Broken.push_back("Item " + std::to_string(own) + " (item " + std::to_string(a.OldNo) +
                                " of the other project) refers to item " + std::to_string(r) +
                                ", which was not imported: the reference is marked \"?\"");
    }
    item->SetId(own);
    item->SetUniqueId(NewUniqueId());
    item->SetEdited(true);
    result.Added.push_back(item);
    result.AddedTexts.push_back(a.Text);
  }
  return result;
}
