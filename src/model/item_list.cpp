/*
 * Keeps the project's items in one ordered list and does the work that concerns several of them:
 * creation by kind, copy, cut and paste, renumbering, refreshing, and the print and summary texts.
 * An item's id should equal its place plus one; after a cut or paste, Renumber restores this and
 * rewrites the references items hold to each other. Items name the ids they read through
 * ListSources, from which the items to work out again and their order are derived. Changes mark
 * items as edited first and refresh them afterwards. The counters, the clipboard and the
 * Renumbering flag are program-wide, and the main window is told by messages.
 */
#include "model/item_list.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/app_state.h"
#include "core/config.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/project_actions.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "model/item_windows.h"
#include "model/kept_item.h"
#include "model/markup.h"
#include "platform/errors.h"
#include "platform/message_carrier.h"

// ---- Creation by kind

namespace {

// Built on the first call, so a class registered from another unit's static initialiser finds the
// table ready.
std::array<TItemFactory, ItemTypeCount>& Factories() {
  static std::array<TItemFactory, ItemTypeCount> factories;
  return factories;
}

TOLESupport& OLESupport() {
  static TOLESupport support;
  return support;
}

// Stream numbers while no OLE side is registered.
int fallbackOLEId = 0;

bool IsOLEPage(const TBaseItem* item) { return item && item->What() == OLE; }

void ShowListError(const std::string& prefix, const std::exception& e) {
  ShowErrorBox("Error", prefix + e.what());
}

// Caller tags of the list's change notices; the main window does not read them.
constexpr platform::WPARAM kTagCreateItem = 442;
constexpr platform::WPARAM kTagCreateOLEItem = 466;
constexpr platform::WPARAM kTagCutItem = 904;
constexpr platform::WPARAM kTagPasteItem = 1236;
constexpr int kTagRenumberRefresh = 1844;

}  // namespace

// Replaces whatever factory the kind had. A kind beyond the table makes at() throw
// std::out_of_range.
void RegisterItemClass(TItemTypes Kind, TItemFactory Factory) { Factories().at(Kind) = std::move(Factory); }
// From here on CreateItem makes a TKeptItem for this kind, as for one that was never registered.
void UnregisterItemClass(TItemTypes Kind) { Factories().at(Kind) = nullptr; }
bool ItemClassRegistered(TItemTypes Kind) { return static_cast<bool>(Factories().at(Kind)); }

void RegisterOLESupport(TOLESupport Support) { OLESupport() = std::move(Support); }

// The beam kinds all open on their loads window. The kinds that end in woUnknown are those
// KindMakesItem refuses, so CreateItem never passes woUnknown on.
TWinOps WindowKindOf(TItemTypes Kind) {
  switch (Kind) {
    case whLdOnlyBeam:
    case whStlBeam:
    case whTimBeam:
    case whStlTimBeam:
    case whRCBeam:
      return woLoads;
    case whStlCol:
      return woStanch;
    case whTimPost:
      return woPost;
    case UTP:
    case PTP:
      return woText;
    case ScriptPage:
      return woScriptPage;
    case WebCleat:
    case EndPlate:
    case FinPlate:
      return woConn;
    case FPSplice:
    case EPSplice:
      return woSplice;
    case OLE:
      return woOLE;
    default:
      return woUnknown;
  }
}

// Besides leaving out kinds that are no list items of their own, this keeps out-of-range values
// away from the unchecked Factories()[IWhat] in CreateItem.
bool KindMakesItem(TItemTypes Kind) {
  return Kind != Nul && Kind != WebHole && Kind != Conn && Kind != BeamFPSplice && Kind != BeamEPSplice &&
         Kind >= 0 && Kind < ItemTypeCount;
}

// ---- Program-wide state

bool Renumbering = false;
int ItemIdCounter = 0;
int WinNoCounter = FirstItemWinNo;
TItemClipboard ItemClipboard;

namespace {
// A pointer, so that having no list is a state of its own: ItemId and ProjectItemCount can ask
// without creating one, and only ItemListInstance makes it.
std::unique_ptr<TItemList>& Instance() {
  static std::unique_ptr<TItemList> instance;
  return instance;
}
}  // namespace

void InitItemClipboard() {
  ItemClipboard.ClipItem.reset();
  ItemClipboard.ClipKind = Nul;
  ItemClipboard.ClipDesc.clear();
}

// Leaves ClipKind and ClipDesc as they were. PasteItem goes by ClipItem alone, so nothing can be
// pasted after this.
void FreeItemClipboard() { ItemClipboard.ClipItem.reset(); }

TItemList& ItemListInstance() {
  if (!Instance()) Instance() = std::make_unique<TItemList>();
  return *Instance();
}

int ProjectItemCount() { return Instance() ? Instance()->Count() : 0; }

// Returns null when there is no list or no item has the number. Errors are shown in a box and also
// end in null, so callers must test the result.
TBaseItem* ItemId(int Id) {
  try {
    if (!Instance()) return nullptr;
    // Ids are unique and, once numbered, an item's id is its place plus one:
    // looked up there first, since every reference to another item asks.
    if (Id >= 1 && Id <= Instance()->Count())
      if (TBaseItem* item = Instance()->Items(Id - 1); item && item->Id() == Id) return item;
    // Reached while numbers and places disagree. With ids 1, 3, 4 left after a cut, asking for 3
    // finds 4 at place 2 and has to search.
    for (int i = Instance()->Count() - 1; i >= 0; --i) {
      TBaseItem* item = Instance()->Items(i);
      if (item && item->Id() == Id) return item;
    }
  } catch (const std::exception& e) {
    ShowListError("Item manager ItemId error: ", e);
  }
  return nullptr;
}

int NextItemId() { return ++ItemIdCounter; }

// Numbers handed out are 20 apart. ItemWithWinNo compares numbers divided by 20, so two of these
// never give the same quotient.
int NextWindowNumber() {
  WinNoCounter += 20;
  return WinNoCounter;
}

// Deletes from the back so that the places of the remaining items do not shift.
void ItemsFreeOnClose() {
  try {
    if (Instance()) {
      TItemList& list = *Instance();
      while (list.Count() > 0) list.FreeAndDelete(list.Count() - 1);
    }
  } catch (const std::exception& e) {
    ShowListError("Item manager ItemsFreeOnClose error: ", e);
  }
  // The list goes only after its items, so ItemId still answers if an item asks for another while
  // it is being destroyed.
  Instance().reset();
}

// Puts the state back without telling the main window or closing viewers, which ZapItems does.
void ResetItemListState() {
  Instance().reset();
  FreeItemClipboard();
  InitItemClipboard();
  ItemIdCounter = 0;
  WinNoCounter = FirstItemWinNo;
  Renumbering = false;
  fallbackOLEId = 0;
}

// ---- TItemList

TItemList::TItemList() = default;

// Frees the last item first. The standard does not fix the order in which a vector destroys its
// elements, so it is spelled out.
TItemList::~TItemList() {
  while (!items_.empty()) items_.pop_back();
}

// Gives null for a position outside the list instead of throwing. CopyItem and CutItem turn that
// null into an error of their own.
TBaseItem* TItemList::Items(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(i)].get();
}

// The vector holds pointers, so the returned address stays good when the vector grows, until the
// item itself is removed.
TBaseItem* TItemList::Append(std::unique_ptr<TBaseItem> Item) {
  items_.push_back(std::move(Item));
  return items_.back().get();
}

// Only the places change. The ids travel with their items and no longer match their places until
// Renumber runs.
void TItemList::Exchange(int a, int b) {
  if (a < 0 || b < 0 || a >= Count() || b >= Count()) throw platform::ERangeError("List index out of bounds");
  std::swap(items_[static_cast<std::size_t>(a)], items_[static_cast<std::size_t>(b)]);
}

// Compares addresses, not ids. DependantPositions hands on whatever ItemId found and reads -1 as
// no such item.
int TItemList::IndexOf(const TBaseItem* Item) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<std::size_t>(i)].get() == Item) return i;
  return -1;
}

// The item is in the list before SetLinks runs, so it can be found there by number while its links
// are made. With Links false the caller has to see to them.
TBaseItem* TItemList::AddNew(std::unique_ptr<TBaseItem> Item, bool Links) {
  TBaseItem* item = Append(std::move(Item));
  if (Links) item->SetLinks();
  return item;
}

// Takes an id and a window number, then lets the OLE side, the registered factory or, failing
// both, TKeptItem build the item. A kind that makes no item gives null.
TBaseItem* TItemList::CreateItem(TItemTypes IWhat) {
  const int xId = NextItemId();
  TBaseItem* item = nullptr;
  if (KindMakesItem(IWhat)) {
    const TWinOps wco = WindowKindOf(IWhat);
    int wn = NextWindowNumber();
    // The offset stays below the step of 20, so the number cannot meet the next one handed out.
    if (IWhat == FPSplice || IWhat == EPSplice) wn += 7;
    std::unique_ptr<TBaseItem> made;
    if (IWhat == OLE && OLESupport().Create) {
      const int oleId = OLESupport().NextOLEId ? OLESupport().NextOLEId() : ++fallbackOLEId;
      made = OLESupport().Create(xId, wn, oleId);
    } else if (Factories()[IWhat]) {
      made = Factories()[IWhat](IWhat, xId, wn, wco);
    } else {
      made = MakeItem<TKeptItem>(IWhat, xId, wn, wco);
    }
    if (made) item = AddNew(std::move(made), true);
  }
  // Gives the number back when nothing was made, so that the next item does not leave a gap in the
  // ids.
  if (!item) --ItemIdCounter;
  // Skipped for each item while a project loads. The change notice below is posted in either case.
  if (!ProjectLoading) {
    RefreshPrtPrjList();
    PostToMainForm(WM_APP_PRJMGRUPDATE);
  }
  PostToMainForm(WM_APP_PROJECTCHANGED, kTagCreateItem);
  return item;
}

// Differs from CreateItem for the OLE kind in that SetLinks is not called, so the caller must do
// that once the item is ready for it.
TBaseItem* TItemList::CreateOLEItem() {
  const int xId = NextItemId();
  const int wn = NextWindowNumber();
  std::unique_ptr<TBaseItem> made;
  if (OLESupport().Create) {
    const int oleId = OLESupport().NextOLEId ? OLESupport().NextOLEId() : ++fallbackOLEId;
    made = OLESupport().Create(xId, wn, oleId);
  } else {
    made = MakeItem<TKeptItem>(OLE, xId, wn, woOLE);
  }
  TBaseItem* item = made ? AddNew(std::move(made), false) : nullptr;
  if (!item) --ItemIdCounter;
  if (!ProjectLoading) {
    RefreshPrtPrjList();
    PostToMainForm(WM_APP_PRJMGRUPDATE);
  }
  PostToMainForm(WM_APP_PROJECTCHANGED, kTagCreateOLEItem);
  return item;
}

TBaseItem* TItemList::GetItem(int x) {
  try {
    return Items(x);
  } catch (const std::exception& e) {
    ShowListError("Item manager GetItem error: ", e);
    return nullptr;
  }
}

TBaseItem* TItemList::ItemAt(int i) {
  try {
    return Items(i);
  } catch (const std::exception& e) {
    ShowListError("Item manager ItemAt error: ", e);
    return nullptr;
  }
}

TBaseItem* TItemList::ItemWithWinNo(int wn) {
  try {
    // Numbers from -99 to 99 are never taken for an item's window.
    if (items_.empty() || std::abs(wn) <= 99) return nullptr;
    for (int i = Count() - 1; i >= 0; --i) {
      TBaseItem* item = Items(i);
      // Matches any number in the same block of 20, whatever its sign: 205 and -210 both give 10.
      if (item && std::abs(item->WinNo()) / 20 == std::abs(wn) / 20) return item;
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "Error finding item with window number " + std::to_string(wn),
                 std::string("Error: ") + e.what());
  }
  return nullptr;
}

// Relies on the beam kinds standing together in TItemTypes. Kept items are passed over because
// they carry a beam's kind without being of a beam class.
TBaseItem* TItemList::FirstBeam() {
  for (const auto& item : items_)
    if (item && item->What() >= whLdOnlyBeam && item->What() <= whRCBeam &&
        !dynamic_cast<TKeptItem*>(item.get()))
      return item.get();
  return nullptr;
}

void TItemList::FreeAndDelete(int Index) {
  try {
    if (Index < 0 || Index >= Count())
      throw platform::ERangeError("List index out of bounds (" + std::to_string(Index) + ")");
    // The slot stays in place, holding null, while the item is destroyed, so a search of the list
    // from its destructor meets null and unchanged positions. The ids are not touched here;
    // CutItem calls Renumber for that.
    items_[static_cast<std::size_t>(Index)].reset();
    items_.erase(items_.begin() + Index);
  } catch (const std::exception& e) {
    ShowListError("Item manager FreeAndDelete error: ", e);
  }
}

// Puts a copy on the clipboard, so later edits of the item do not reach it. An OLE page is refused
// before anything is cleared, which leaves the earlier clipboard content usable.
void TItemList::CopyItem(int IPos) {
  try {
    TBaseItem* item = Items(IPos);
    if (!item) throw platform::ERangeError("List index out of bounds (" + std::to_string(IPos) + ")");
    if (IsOLEPage(item)) {
      ShowInfoBox("Sorry",
                  "Copy and paste of OLE pages is not supported. Please create a new page from scratch",
                  "Item " + item->PrjMgrLine(), platform::Buttons(platform::mbOK), 0, "", 10);
      return;
    }
    // Emptied first: if CreateCopy throws, Paste finds nothing instead of an old item under a new
    // kind.
    ItemClipboard.ClipItem.reset();
    ItemClipboard.ClipKind = item->What();
    ItemClipboard.ClipItem = item->CreateCopy();
    const std::string name = ItemClipboard.ClipItem->ItemName();
    std::string desc = name;
    const std::size_t colon = desc.find(':');
    // Takes what follows the first colon: "Column: C4" gives " C4", with its blank, since Trim
    // below only serves the test. With no colon the whole name is used.
    if (colon != std::string::npos) desc.erase(0, colon + 1);
    // The description is what Paste is offered by: an item without a location
    // is described by its kind.
    if (Trim(desc).empty()) desc = Trim(name.substr(0, colon));
    // Last resort for an item whose name is empty too.
    if (desc.empty()) desc = ItemKindName[ItemClipboard.ClipKind];
    ItemClipboard.ClipDesc = desc;
    ShowFlashMessage(item->ItemName() + " copied");
  } catch (const std::exception& e) {
    ShowListError("CopyItem error: ", e);
  }
}

// Refuses while any other item uses this one, since the users would lose their source. Otherwise
// the item goes to the clipboard and then out of the list; an OLE page cannot be copied, so it
// needs a confirmation instead.
void TItemList::CutItem(int IPos) {
  try {
    TBaseItem* item = Items(IPos);
    if (!item) throw platform::ERangeError("List index out of bounds (" + std::to_string(IPos) + ")");
    const int a = item->Id();
    std::string users;
    // Users listed before the item count as much as those after it.
    for (int k = 0; k < Count(); ++k)
      if (k != IPos && Items(k)->UsesId(a)) users += " " + std::to_string(Items(k)->Id()) + ",";
    if (!users.empty()) {
      // Each user adds a blank, its number and a comma, so 3 and 5 give " 3, 5," and the last
      // comma is dropped.
      users = TrimRightChar(',', users);
      ShowInfoBox("Cannot cut item " + std::to_string(a),
                  "This item cannot currently be removed from this project as it is referenced by item(s)" +
                      users + " (B/F loads and/or connections)");
      return;
    }
    if (IsOLEPage(item)) {
      const int answer =
          ShowErrorBox("Delete item " + std::to_string(a) + "?",
                       std::string("You are about to delete this item from this project.") +
                           " THIS OPERATION CANNOT BE UNDONE.\r\n" + " PROCEED ?",
                       "Item " + item->PrjMgrLine(), platform::Buttons(platform::mbYes, platform::mbNo));
      if (answer != platform::mrYes) return;
    } else {
      CopyItem(IPos);
    }
    // The item pointer is dead after this call; only the number saved in a may still be used.
    FreeAndDelete(IPos);
    Renumber();
    // Renumber sends this itself only when numbers moved. Cutting the last item moves none, and
    // open editors must still learn that it is gone.
    SendToMainForm(WM_APP_ITEMIDCHANGED);
    PostToMainForm(WM_APP_PROJECTCHANGED, kTagCutItem);
    PostToMainForm(WM_APP_PRJMGRUPDATE);
  } catch (const std::exception& e) {
    ShowListError("Item manager CutItem error: ", e);
  }
}

// Pastes a copy of the kept copy, so the same clipboard can be pasted again and again. The new
// item goes to the end of the list.
void TItemList::PasteItem() {
  try {
    if (!ItemClipboard.ClipItem) return;
    ShowFlashMessage("Pasting " + std::string(ItemKindName[ItemClipboard.ClipItem->What()]) +
                     ": please wait");
    platform::ProcessMessages();
    std::unique_ptr<TBaseItem> value = ItemClipboard.ClipItem->CreateCopy();
    value->SetWhat(ItemClipboard.ClipKind);
    // Places count from 1, so an id of 0 is always out of place and Renumber gives the item its
    // number.
    value->SetId(0);
    // Two pastes of one clipboard must not end up with the same unique id.
    value->SetUniqueId(NewUniqueId());
    value->IsNew = false;
    value->SetWinNo(NextWindowNumber());
    value->SetEdited(true);
    TBaseItem* item = Append(std::move(value));
    item->SetLinks();
    Renumber();
    item->Disp(true);
    PostToMainForm(WM_APP_PROJECTCHANGED, kTagPasteItem);
    ShowFlashMessage("Item pasted");
  } catch (const std::exception& e) {
    ShowListError("Item manager paste item error: ", e);
  }
}

void TItemList::MarkAllEdited() {
  try {
    for (const auto& item : items_) item->SetEdited(true);
  } catch (const std::exception& e) {
    ShowListError("Item manager MarkAllEdited error: ", e);
  }
}

// Finds every item that takes results from FromId, directly or through others, and FromId itself,
// as positions in list order. If item 3 reads 2 and item 4 reads 3, asking for 2 gives positions
// 1, 2 and 3. An unknown id gives an empty result.
std::vector<int> TItemList::DependantPositions(int FromId) {
  std::vector<int> found;
  const int from = IndexOf(ItemId(FromId));
  if (from < 0) return found;
  // Who takes results from whom, from one look at every item.
  std::unordered_map<int, std::vector<int>> users;
  std::vector<int> readsAny;
  std::vector<int> ids;
  for (int k = 0; k < Count(); ++k) {
    ids.clear();
    Items(k)->ListSources(ids);
    for (int id : ids) {
      // An item that may read any other is taken whatever was changed, and its own users follow
      // from it.
      if (id == TBaseItem::AnyItem)
        readsAny.push_back(k);
      else
        users[id].push_back(k);
    }
  }
  std::vector<bool> in(static_cast<std::size_t>(Count()), false);
  std::vector<int> todo{from};
  in[static_cast<std::size_t>(from)] = true;
  auto take = [&](int k) {
    // An item enters the work list once, so the walk ends even when items refer to each other in a
    // ring.
    if (in[static_cast<std::size_t>(k)]) return;
    in[static_cast<std::size_t>(k)] = true;
    todo.push_back(k);
  };
  for (int k : readsAny) take(k);
  while (!todo.empty()) {
    const int k = todo.back();
    todo.pop_back();
    const auto u = users.find(Items(k)->Id());
    if (u != users.end())
      for (int m : u->second) take(m);
  }
  for (int k = 0; k < Count(); ++k)
    if (in[static_cast<std::size_t>(k)]) found.push_back(k);
  return found;
}

std::vector<int> TItemList::SourcesFirst(const std::vector<int>& Positions) {
  // Kahn's order over the items given, without recursion: a chain of
  // thousands of items must not run the stack out.
  std::unordered_map<int, std::size_t> slotOfId;
  // If two items share an id, emplace keeps the first, and references to that number count for it.
  for (std::size_t s = 0; s < Positions.size(); ++s)
    if (TBaseItem* item = Items(Positions[s])) slotOfId.emplace(item->Id(), s);
  std::vector<std::vector<std::size_t>> users(Positions.size());
  std::vector<int> waitingFor(Positions.size(), 0);
  std::vector<int> ids;
  for (std::size_t s = 0; s < Positions.size(); ++s) {
    TBaseItem* item = Items(Positions[s]);
    if (!item) continue;
    ids.clear();
    item->ListSources(ids);
    // Sorted so that unique can drop repeats: a source named twice is waited for once.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (int id : ids) {
      const auto at = slotOfId.find(id);
      // Sources outside the given positions are not waited for, and neither is a reference to the
      // item itself, which could never be met.
      if (at == slotOfId.end() || at->second == s) continue;
      users[at->second].push_back(s);
      ++waitingFor[s];
    }
  }
  std::vector<int> order;
  order.reserve(Positions.size());
  std::vector<bool> placed(Positions.size(), false);
  std::vector<std::size_t> ready;
  // Filled from the back because ready is used as a stack, so the earliest position comes out
  // first. For positions 0, 1, 2 where item 0 reads item 2, the order is 1, 2, 0.
  for (std::size_t s = Positions.size(); s-- > 0;)
    if (waitingFor[s] == 0) ready.push_back(s);
  while (!ready.empty()) {
    const std::size_t s = ready.back();
    ready.pop_back();
    placed[s] = true;
    order.push_back(Positions[s]);
    for (std::size_t u : users[s])
      if (--waitingFor[u] == 0) ready.push_back(u);
  }
  // Items in a ring, and those that depend on one, never count down to 0. They follow in the given
  // order, so no position is lost.
  for (std::size_t s = 0; s < Positions.size(); ++s)
    if (!placed[s]) order.push_back(Positions[s]);
  return order;
}

void TItemList::RefreshDependants(int FromId) {
  try {
    // The positions are worked out once and used to the end, so a refresh must not add, remove or
    // move items meanwhile.
    const std::vector<int> positions = DependantPositions(FromId);
    // All are marked first, each after its sources: a column fetches what it
    // brings forward as it is marked, and a beam refreshed before one of its
    // sources finds that source changed and has it worked out on the spot.
    for (int k : SourcesFirst(positions)) Items(k)->SetEdited(true);
    // The edited item is shown before its users are worked out: the user
    // waits for that sheet, not for theirs.
    TBaseItem* from = ItemId(FromId);
    if (from && from->Edited()) {
      from->Refresh(0);
      ItemWindows().PaintNow(from->WinNo());
    }
    // Then the users that are on screen, then those that are not.
    std::vector<int> later;
    for (int k : positions) {
      TBaseItem* item = Items(k);
      // The edited item had its turn above, and OLE pages are never refreshed from the list.
      if (item == from || IsOLEPage(item)) continue;
      if (!item->AnyWindowOpen()) {
        later.push_back(k);
        continue;
      }
      // Already worked out for an item refreshed before it.
      if (item->Edited()) item->Refresh(0);
    }
    // Edited is tested again because refreshing the items on screen may already have worked out
    // some of these as their sources.
    for (int k : later)
      if (Items(k)->Edited()) Items(k)->Refresh(0);
  } catch (const std::exception& e) {
    ShowListError("Item manager refresh of changed items error: ", e);
  }
}

// Refreshes regardless of the edited mark, in list order and not sources first.
void TItemList::RefreshAll() {
  try {
    for (const auto& item : items_)
      if (!IsOLEPage(item.get())) item->Refresh(0);
  } catch (const std::exception& e) {
    ShowListError("Item manager RefreshAll error: ", e);
  }
}

// Leaves out items that work themselves out when asked and have no window open. The others are
// refreshed as in RefreshAll.
void TItemList::RefreshShown() {
  try {
    for (const auto& item : items_)
      if (!IsOLEPage(item.get()) && (!item->WorksOutWhenAsked() || item->AnyWindowOpen())) item->Refresh(0);
  } catch (const std::exception& e) {
    ShowListError("Item manager RefreshAll error: ", e);
  }
}

namespace {

// Every reference an item holds to a number that no item of the list has is
// marked missing (renumbered to 0), so that it can never come to name an item
// that takes that number later.
// Ids is sorted. Highest, when given, takes the largest number the item
// refers to afterwards.
bool MarkMissingSources(TBaseItem& Item, const std::vector<int>& Ids, int* Highest = nullptr) {
  std::vector<int> sources;
  Item.ListSources(sources);
  bool changed = false;
  // Numbers of 0 or below are passed over, 0 being the mark for missing. With an empty Ids, as
  // ZapItems passes, every positive reference is marked missing.
  for (int n : sources)
    if (n > 0 && !std::binary_search(Ids.begin(), Ids.end(), n) && Item.Renumber(n, 0)) changed = true;
  if (Highest != nullptr) {
    // The numbers read before the change may include some now set to 0, which would raise Highest
    // for nothing, so they are read again.
    if (changed) {
      sources.clear();
      Item.ListSources(sources);
    }
    for (int n : sources) *Highest = std::max(*Highest, n);
  }
  return changed;
}

}  // namespace

// Works in order: unique ids, references to items that no longer exist, then the move of ids to
// place plus one. Items whose number or references changed are marked and refreshed last, when all
// numbers are final.
void TItemList::Renumber() {
  // The flag turns away a second call made while the first is still moving numbers.
  if (items_.empty() || Renumbering) return;
  Renumbering = true;
  try {
    // Unique ids: a later duplicate gets a new one. Mostly there is none,
    // which one sort shows, since a project read may hold thousands of items.
    std::vector<int> uniqueIds(static_cast<std::size_t>(Count()));
    for (int k = 0; k < Count(); ++k) uniqueIds[static_cast<std::size_t>(k)] = Items(k)->UniqueId();
    std::sort(uniqueIds.begin(), uniqueIds.end());
    if (std::adjacent_find(uniqueIds.begin(), uniqueIds.end()) != uniqueIds.end()) {
      std::unordered_set<int> seen;
      for (int k = 0; k < Count(); ++k) {
        // The insert fails for an id already seen, so the first item in list order keeps it and
        // the later one changes.
        if (!seen.insert(Items(k)->UniqueId()).second) {
          Items(k)->SetUniqueId(NewUniqueId());
          seen.insert(Items(k)->UniqueId());
        }
      }
    }
    // The item kept for Paste follows the project too: pasted, it names the
    // items its original named.
    TBaseItem* clip = ItemClipboard.ClipItem.get();
    std::vector<int> ids(static_cast<std::size_t>(Count()));
    // Starts from the counter and the count, and is raised below by every id and reference in the
    // list, so that a parked number cannot equal one in use.
    int highest = std::max(ItemIdCounter, Count());
    for (int k = 0; k < Count(); ++k) {
      ids[static_cast<std::size_t>(k)] = Items(k)->Id();
      highest = std::max(highest, Items(k)->Id());
    }
    // MarkMissingSources uses a binary search, which needs the ids in order.
    if (!std::is_sorted(ids.begin(), ids.end())) std::sort(ids.begin(), ids.end());
    // Items whose references changed are worked out again, wherever they
    // stand; numbers are parked above any still referred to.
    std::vector<bool> touched(static_cast<std::size_t>(Count()), false);
    for (int k = 0; k < Count(); ++k)
      if (MarkMissingSources(*Items(k), ids, &highest)) touched[static_cast<std::size_t>(k)] = true;
    if (clip) MarkMissingSources(*clip, ids);

    // Place of the first item whose id is wrong. Items before it keep their numbers; -1 means
    // nothing has to move.
    int j = -1;
    for (int k = 0; k < Count(); ++k)
      if (Items(k)->Id() != k + 1) {
        j = k;
        break;
      }
    if (j >= 0) {
      // One old-to-new move of numbers over the whole list, whatever place a
      // reference stands in: every number that changes first goes to a
      // number above any in use or referred to, then all take their places.
      struct TMove {
        int Pos, Parked;
      };
      std::vector<TMove> moves;
      std::unordered_set<int> parkedOnce;
      // Moves one number in all items and notes which of them changed. The clipboard copy follows
      // only in its references: a move of its own number is not passed to it.
      auto renumberAll = [&](int OldId, int NewId) {
        for (int m = 0; m < Count(); ++m)
          if (Items(m)->Renumber(OldId, NewId)) touched[static_cast<std::size_t>(m)] = true;
        if (clip && clip->Id() != OldId) clip->Renumber(OldId, NewId);
      };
      // With ids 1, 3, 4 and the counter at 4, item 3 is parked at 5 and item 4 at 6; then 5
      // becomes 2 and 6 becomes 3. Moving straight to the final number could merge two items'
      // references while both still used it.
      for (int k = j; k < Count(); ++k) {
        TBaseItem* item = Items(k);
        const int b = item->Id();
        // An item already in place keeps its number even behind one that is not: with ids 2, 1, 3
        // the third is left alone.
        if (b == k + 1) continue;
        // Parking uses up at most one number per item, so Count() is the room that must be left
        // below the largest int.
        if (highest >= std::numeric_limits<int>::max() - Count()) throw platform::EIntOverflow();
        const int parked = ++highest;
        // A second item of one number takes a number of its own: the
        // references stay with the first.
        if (parkedOnce.insert(b).second)
          renumberAll(b, parked);
        else
          item->Renumber(b, parked);
        moves.push_back({k, parked});
      }
      for (const TMove& mv : moves) renumberAll(mv.Parked, mv.Pos + 1);
      // The ids now run from 1 to Count(), so NextItemId goes on directly after the last.
      ItemIdCounter = Count();
      RefreshPrtPrjList();
      std::vector<TBaseItem*> shown;
      for (int k = 0; k < Count(); ++k) {
        TBaseItem* item = Items(k);
        // Before the first wrong place only items with changed references matter. From there on
        // every item takes a new window number and is marked, whether or not its id moved.
        if (k < j) {
          if (!touched[static_cast<std::size_t>(k)]) continue;
        } else {
          item->RetagWin(NextWindowNumber());
        }
        item->SetEdited(true);
        // Its number is all that changed: the sheets not open follow when shown.
        if (item->WorksOutWhenAsked() && !item->AnyWindowOpen()) continue;
        shown.push_back(item);
      }
      // Items show nothing while the list renumbers: their windows take the
      // new numbers once it is done.
      Renumbering = false;
      for (TBaseItem* item : shown) item->Refresh(kTagRenumberRefresh);
      // Open editors follow their items to the new numbers.
      SendToMainForm(WM_APP_ITEMIDCHANGED);
    } else {
      Renumbering = false;
      // No number moved, but an item that lost a reference above still has to be worked out
      // without it.
      for (int k = 0; k < Count(); ++k)
        if (touched[static_cast<std::size_t>(k)]) {
          Items(k)->SetEdited(true);
          if (!Items(k)->WorksOutWhenAsked() || Items(k)->AnyWindowOpen())
            Items(k)->Refresh(kTagRenumberRefresh);
        }
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Item manager renumber error:\r\n") + e.what());
  }
  // Also reached after an exception. Left set, the flag would make every later call return at
  // once.
  Renumbering = false;
}

// The counter is raised to the highest id present before any new one is drawn, so a new id cannot
// repeat an existing one. Ids 0, 3005, 0 with a counter of 0 become 3006, 3005, 3007.
void TItemList::AssignItemIds() {
  int highest = 0;
  for (const auto& item : items_) highest = std::max(highest, item->UniqueId());
  if (UniqueIdCounter < highest) UniqueIdCounter = highest;
  for (const auto& item : items_)
    if (item->UniqueId() <= 0) item->SetUniqueId(NewUniqueId());
}

void TItemList::RefreshPrtPrjList() {
  try {
    if (ItemWindowOpen(WinNoPrintProject)) ShowPrtPrjList();
  } catch (const std::exception& e) {
    ShowListError("Item manager RefreshPrtPrjList error: ", e);
  }
}

// Renumbers first so that the lines carry the current numbers. The sheets are gathered in a list
// of their own because the heading, which comes first, needs their count.
void TItemList::BuildPrtPrjLines(platform::TStringList& Lines) {
  Renumber();
  platform::TStringList list;
  int count = 0;
  if (ProjectInfo.PrtPrjIncSummary) {
    list.Add("");
    list.Add("    <e>Project Summary");
    count = 1;
  }
  for (const auto& item : items_) {
    if (item->PrtPrjOps <= 0) continue;
    list.Add("");
    // Strips a leading '!' mark, then a '?' mark, then blanks from the project manager's line, so
    // only its text is printed.
    list.Add(TrimLeadingSpaces(TrimLeftChar('?', TrimLeftChar('!', item->PrjMgrLine()))));
    // Goes by the merged choices, not by single bits, so a sheet marked through two bits is listed
    // and counted once.
    for (const TSheetChoice& c : SheetChoices(*item))
      if (item->PrtPrjOps & c.Ops) {
        list.Add("    <e>" + c.Desc);
        ++count;
      }
  }
  Lines.Clear();
  // One sheet gives "The sheet listed below has been marked", three give "The 3 sheets listed
  // below have been marked".
  if (count > 0) {
    Lines.Add("The " + (count == 1 ? std::string("sheet") : std::to_string(count) + " sheets") +
              " listed below " + (count == 1 ? "has" : "have") + " been marked for printing:");
    Lines.Add("");
    Lines.Add("<n>Press the toolbar Edit button [Alt+E] to add or remove items ");
    Lines.Add("<n>Press the toolbar Print button [Ctrl+Shift+P] to print these items");
  } else {
    Lines.Add("Nothing has been marked for printing");
    Lines.Add("");
    Lines.Add("Press Alt+E or the toolbar Edit button to add items");
  }
  for (int i = 0; i < list.Count(); ++i) Lines.Add(list[i]);
}

void TItemList::ShowPrtPrjList() {
  try {
    platform::TStringList lines;
    BuildPrtPrjLines(lines);
    const bool open = ItemWindowOpen(WinNoPrintProject);
    // The start rectangle is worked out only for a window about to be opened. An open one is just
    // given the new lines.
    if (!open) {
      const int W = static_cast<int>(SendToMainForm(WM_APP_GETWORKWIDTH));
      const int H = static_cast<int>(SendToMainForm(WM_APP_GETWORKHEIGHT));
      NextViewerRect = {20, 20, W - 40, H - 90};
    }
    ItemWindows().ShowPrintProjectList(lines, !open);
  } catch (const std::exception& e) {
    ShowListError("Item manager ShowPrtPrjList error: ", e);
  }
}

void TItemList::AddSummaryLines(platform::TStringList& ts) {
  try {
    ts.Add(std::string(tagSubhead) + ProgramName + " Project Summary");
    ts.Add("");
    static constexpr int captions[4] = {cfgProjectFieldName1, cfgProjectFieldName2, cfgProjectFieldName3,
                                        cfgProjectFieldName4};
    for (int n = 0; n < 4; ++n) {
      const std::string caption = GetSettingStr(captions[n]);
      // A field whose caption setting is empty is left out, even if the project has a text in it.
      if (!caption.empty()) ts.Add(caption + ": " + ProjectInfo.Field[static_cast<std::size_t>(n)]);
    }
    ts.Add("");
    ts.Add("<e>ITEMS:");
    ts.Add("");
    if (items_.empty()) {
      ts.Add("No items yet added");
    } else {
      for (const auto& item : items_) {
        ts.Add("!4,7,10");
        item->AddSummaryLines(ts);
        ts.Add(tagDoubleRule);
      }
    }
  } catch (const std::exception& e) {
    ShowListError("Item manager build summary error: ", e);
  }
}

// Two passes, so every OLE page is prepared before the first window is forced shut. Either hook
// may be unset, and its pass then does nothing.
void TItemList::CloseOLEWindows() {
  for (const auto& item : items_)
    if (IsOLEPage(item.get()) && OLESupport().PrepareToClose) OLESupport().PrepareToClose(*item);
  for (const auto& item : items_)
    if (IsOLEPage(item.get()) && OLESupport().ForceCloseWindow) OLESupport().ForceCloseWindow(*item);
}

// Empties the project: windows first, while the items they show still exist, then the items from
// the last to the first, then the counters. The clipboard copy is kept for pasting into the next
// project.
void TItemList::ZapItems() {
  CloseOLEWindows();
  ItemWindows().FreeAllViewers();
  int failedAt = -1;
  try {
    while (!items_.empty()) {
      // Noted before the item is freed, so the error box can say which place failed.
      failedAt = Count() - 1;
      items_.back().reset();
      items_.pop_back();
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "ZapItems item free error", "", platform::Buttons(platform::mbOK), 0,
                 std::to_string(failedAt) + ": " + e.what());
  }
  // A separate try, so the counters are reset and the main window is told even if freeing an item
  // failed. Whatever that left in the list is cleared here.
  try {
    items_.clear();
    ItemIdCounter = 0;
    WinNoCounter = FirstItemWinNo;
    // The item kept for Paste may go into another project, where its numbers
    // would name other items: what it referred to is missing there.
    if (ItemClipboard.ClipItem) MarkMissingSources(*ItemClipboard.ClipItem, {});
    // An editor still open on an item of the project closes now, not at its next Apply.
    SendToMainForm(WM_APP_ITEMIDCHANGED);
    SendToMainForm(WM_APP_PRJMGRUPDATE);
    SendToMainForm(WM_APP_CLOSEWINDOWS, 0, WinNoProjectSummary);
    SendToMainForm(WM_APP_CLOSEWINDOWS, 0, WinNoPrintProject);
    if (OLESupport().ResetOLEIds)
      OLESupport().ResetOLEIds();
    else
      fallbackOLEId = 0;
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "ZapItems error", "", platform::Buttons(platform::mbOK), 0, e.what());
  }
}

// Does nothing without a registered store. Kept items of the OLE kind are skipped, since the OLE
// side did not make them.
void TItemList::SaveOLEData() {
  try {
    if (!OLESupport().SaveToStore) return;
    for (const auto& item : items_)
      if (IsOLEPage(item.get()) && !dynamic_cast<TKeptItem*>(item.get())) OLESupport().SaveToStore(*item);
  } catch (const std::exception& e) {
    ShowListError("Item manager SaveOLEData error: ", e);
  }
}

// Builds one choice per distinct sheet name from the bits the item offers or has marked. If bit 1
// is offered, bit 2 marked and both are described alike, the result is one choice with Ops 3.
std::vector<TSheetChoice> SheetChoices(TBaseItem& Item) {
  // A negative value would have high bits set in the mask, so it counts as no options at all.
  const int valid = std::max(Item.ValidPrtOps(), 0) & kSheetBits;
  const int marked = std::max(Item.PrtPrjOps, 0) & kSheetBits;
  std::vector<TSheetChoice> out;
  int unnamed = 0;
  for (int k = 0; k <= 9; ++k) {
    const int op = 1 << k;
    if (!((valid | marked) & op)) continue;
    const std::string desc = Item.PrintDesc(op);
    if (desc == "N/A") {
      unnamed |= op;
      continue;
    }
    // An option the item marks but does not offer names one of the sheets it
    // offers (a stand-alone splice is marked from the start by another bit
    // than its sheet's): one box stands for both.
    auto same = std::find_if(out.begin(), out.end(), [&](const TSheetChoice& c) { return c.Desc == desc; });
    if (same != out.end()) {
      same->Ops |= op;
      continue;
    }
    out.push_back({op, op, desc});
  }
  // Bits without a name still have to belong to a choice, so they join the first one. If there is
  // no named choice they form one of their own, led by the lowest bit: for 12, 12 & -12 is 4.
  if (unnamed) {
    if (out.empty())
      out.push_back({unnamed & -unnamed, unnamed, "N/A"});
    else
      out.front().Ops |= unnamed;
  }
  return out;
}
