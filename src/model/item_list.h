#pragma once
// The project: the one ordered list of items, TItemList. It makes items by
// kind, numbers them (1 to n in list order, blocks of 20 window numbers,
// program-wide unique ids), finds them, copies, cuts and pastes them through
// the item clipboard, renumbers them after every change of order, lists them
// for printing and summarises the project. The project file and QA file
// operations are declared here and built in project_file.cpp and qa_file.cpp.
//
// Item classes live in the subsystems that design them. Each registers a
// factory for its kinds (RegisterItemClass); a kind whose class is not
// registered is made as a TKeptItem, which keeps its project-file element and
// writes it back unchanged.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/item_base.h"
#include "model/item_kinds.h"
#include "model/kq_xml.h"
#include "platform/string_list.h"

struct TParsedProject;

// ---- Creation by kind

// Makes an item of Kind with its number, window number and window kind; the
// factory completes construction (MakeItem).
using TItemFactory =
    std::function<std::unique_ptr<TBaseItem>(TItemTypes Kind, int xId, int WinNo, TWinOps wco)>;
void RegisterItemClass(TItemTypes Kind, TItemFactory Factory);
void UnregisterItemClass(TItemTypes Kind);
bool ItemClassRegistered(TItemTypes Kind);

// What the list needs of OLE pages (subsystem 11). Unset members do nothing.
struct TOLESupport {
  // Makes an OLE page with its stream number.
  std::function<std::unique_ptr<TBaseItem>(int xId, int WinNo, int OLEId)> Create;
  std::function<int()> NextOLEId;
  std::function<void()> ResetOLEIds;
  std::function<void(TBaseItem&)> PrepareToClose;
  std::function<void(TBaseItem&)> ForceCloseWindow;
  std::function<void(TBaseItem&)> SaveToStore;
};
void RegisterOLESupport(TOLESupport Support);

// The window kind CreateItem gives a kind, and whether the kind makes an item.
TWinOps WindowKindOf(TItemTypes Kind);
bool KindMakesItem(TItemTypes Kind);

// ---- Program-wide state

// Set while TItemList::Renumber runs; item displays do nothing meanwhile.
extern bool Renumbering;
inline bool& RenumberingItems = Renumbering;
inline bool& ItemsRenumbering = Renumbering;
inline bool& ItemListRenumbering = Renumbering;

// What a project file's numbers may ask for, far above any real project: the
// items read (and so the highest ITEM_ number) and the project note lines.
inline constexpr int MaxProjectItems = 10000;
inline constexpr int MaxProjectNoteLines = 10000;
// The digits of the highest item number a project holds, which a reference
// to an item ("#10000R1") may take.
inline constexpr std::size_t MaxProjectItemDigits = [] {
  std::size_t digits = 1;
  for (int n = MaxProjectItems; n >= 10; n /= 10) ++digits;
  return digits;
}();

extern int ItemIdCounter;  // the last item number handed out
extern int WinNoCounter;   // the last window-number block handed out (100 at start)

// Window numbers of the program's own windows.
constexpr int WinNoProjectCatalogue = 16;
constexpr int WinNoPrintProject = 17;
constexpr int WinNoProjectSummary = 18;

// The item clipboard. It survives ZapItems, so an item can be pasted into
// another project.
struct TItemClipboard {
  std::unique_ptr<TBaseItem> ClipItem;
  TItemTypes ClipKind = Nul;
  std::string ClipDesc;
};
extern TItemClipboard ItemClipboard;
void InitItemClipboard();
void FreeItemClipboard();

class TItemList;

// The one item list, made (empty) on first call.
TItemList& ItemListInstance();
// The number of items; 0 when the list was never made.
int ProjectItemCount();
// The item whose Id is Id, searched from the last; nullptr when none.
TBaseItem* ItemId(int Id);
int NextItemId();
int NextWindowNumber();
// At program end: frees every item (last first), then the list.
void ItemsFreeOnClose();
// Tests: frees the list and the clipboard and sets the counters back.
void ResetItemListState();

class TItemList {
public:
  TItemList();
  ~TItemList();
  TItemList(const TItemList&) = delete;
  TItemList& operator=(const TItemList&) = delete;

  // ---- The list itself

  int Count() const { return static_cast<int>(items_.size()); }
  // Item i, or nullptr when out of range (no error box).
  TBaseItem* Items(int i) const;
  // Appends an item that was made outside CreateItem; answers it.
  TBaseItem* Append(std::unique_ptr<TBaseItem> Item);
  // Swaps two neighbours (moving an item up or down); the caller renumbers.
  void Exchange(int a, int b);
  int IndexOf(const TBaseItem* Item) const;

  platform::TStringList UserNotes;  // the project notes

  // ---- Items

  // A new item of kind IWhat (see the kind table); nullptr for a kind that
  // makes no item.
  TBaseItem* CreateItem(TItemTypes IWhat);
  TBaseItem* CreateOLEItem();
  TBaseItem* GetItem(int x);
  TBaseItem* ItemAt(int i);
  // The item whose block holds window number wn; nullptr below FirstItemWinNo.
  TBaseItem* ItemWithWinNo(int wn);
  // The first beam (kinds whLdOnlyBeam to whRCBeam) of a built class.
  TBaseItem* FirstBeam();
  void FreeAndDelete(int Index);
  void CopyItem(int IPos);
  void CutItem(int IPos);
  // Appends a further copy of the clipboard's item; nothing when it is empty.
  void PasteItem();
  void MarkAllEdited();
  // After item FromId changed: it and every item that brings forward from it,
  // directly or through another, are marked changed and refreshed once each;
  // the other items are left as they are. The item itself goes first and its
  // windows paint at once; then the users with a window open, then the rest,
  // each in list order (a user worked out before its source has the source
  // worked out on the spot).
  void RefreshDependants(int FromId);
  // The positions of the items RefreshDependants refreshes, in list order.
  std::vector<int> DependantPositions(int FromId);
  // Positions (of this list) in an order where each comes after those of
  // them it brings forward from, directly or through others, so that marking
  // them in turn works each out from sources already complete. Items of a
  // loop, which no order satisfies, come last in list order.
  std::vector<int> SourcesFirst(const std::vector<int>& Positions);
  void RefreshAll();
  // RefreshAll, but an item that works itself out when asked is refreshed
  // only when one of its windows is open.
  void RefreshShown();
  void Renumber();
  void AssignItemIds();
  void RefreshPrtPrjList();
  void ShowPrtPrjList();
  // The print-project lines (ShowPrtPrjList's list before it is shown).
  void BuildPrtPrjLines(platform::TStringList& Lines);
  void AddSummaryLines(platform::TStringList& ts);
  void CloseOLEWindows();
  void ZapItems();

  // ---- Project file and QA file (project_file.cpp, qa_file.cpp)

  // SaveFileAsXML, and True when the file exists afterwards.
  bool SaveFile(const std::string& fn);
  // Writes the project; True only when the whole document was written. The
  // old file is kept under its backup name.
  bool SaveFileAsXML(const std::string& fn);
  bool XMLSaveToString(std::string& qProj);
  // The project's document. EachDone, when given, is called with each child
  // of the root once it is complete (FILE, PROJECT, ITEMLIST, then each
  // item's element), and may write and remove it.
  bool BuildProjectXML(TKqXML& doc, const std::function<void(const TXmlNode&)>& EachDone = {});
  std::string ProgramCode();
  void SaveOLEData();
  // True when the file was read (items that failed to read are reported).
  bool ReadProjectFile(const std::string& fn);
  // The same, taking the file as DetectProjectFileKind read and parsed it
  // (when it is fn's, and the reader takes its text as it stands).
  bool ReadProjectFile(const std::string& fn, std::unique_ptr<TParsedProject> Parsed);
  bool XMLReadProjectString(const std::string& qProj);
  void ReadProjectXML(TKqXML& doc);
  void MakeQAFile(const std::string& fn);

private:
  TBaseItem* AddNew(std::unique_ptr<TBaseItem> Item, bool Links);
  // The project in the UTF-8 Text, parsed where it lies.
  bool ReadProjectText(char* Text, std::size_t Size);
  std::vector<std::unique_ptr<TBaseItem>> items_;
};

// One sheet an item can print, as the sheets to print offer it: the first
// option (bit) that names it, every option that names it, and its name. The
// item's sheets are those it offers and those it is marked to print, one each
// however many options name it, in option order. An option the item names
// "N/A" has no sheet of its own (it prints the item's one sheet): it goes
// with the first sheet the item names.
// The print options that stand for sheets (bits 0 to 9).
inline constexpr int kSheetBits = 0x3FF;

struct TSheetChoice {
  int Op = 0;
  int Ops = 0;
  std::string Desc;
};
std::vector<TSheetChoice> SheetChoices(TBaseItem& Item);
