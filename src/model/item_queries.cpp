/*
 * Answers window messages that ask about the project's items, so the asker needs only an item id
 * or a list position and not the item classes. RegisterItemQueries ties each message to a small
 * function on the target it is given. Most look the item up afresh by id, so no item pointer is
 * held between messages. Numbers and pointers go back as the message result, texts through
 * PutMainFormStr, and lists into a string list whose address comes in the second parameter.
 */
#include "model/item_queries.h"

#include <optional>

#include "core/app_state.h"
#include "core/config.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/project_actions.h"
#include "core/settings.h"
#include "model/calc_item.h"
#include "model/item_list.h"
#include "model/project_store.h"

using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

namespace {

// The count is asked first because it is 0 even when the list was never made; a query without a
// project then ends in nullptr.
TBaseItem* ItemOf(WPARAM Id) { return ProjectItemCount() == 0 ? nullptr : ItemId(static_cast<int>(Id)); }

// Wraps F so that its result is always a filled optional: an answer of 0 still counts as an
// answer.
void On(platform::MessageTarget& T, unsigned Msg, std::function<LRESULT(WPARAM, LPARAM)> F) {
  T.On(Msg, [F = std::move(F)](WPARAM w, LPARAM l) -> std::optional<LRESULT> { return F(w, l); });
}

// Relies on the order of TItemTypes: a kind inserted between these bounds becomes a beam here.
// WithRC only moves the upper bound.
bool IsBeamKind(TItemTypes k, bool WithRC) {
  return k >= whLdOnlyBeam && k <= (WithRC ? whRCBeam : whStlTimBeam);
}

// Clears the list in the second parameter, then walks the items from the first
// and adds the picker line of each that Passes; the walk stops after the item
// whose id is Id (never added itself).
void PickerList(WPARAM Id, LPARAM List, const std::function<bool(TBaseItem&)>& Passes, bool Walk) {
  auto* ts = ParamToRef<platform::TStringList>(List);
  if (!ts) return;
  ts->Clear();
  const int n = ProjectItemCount();
  for (int k = 0; k < n; ++k) {
    TBaseItem* item = ItemListInstance().Items(k);
    // With ids 3, 7, 5 in list order and Id 7, only item 3 is offered. An id that no item has lets
    // the walk run to the end.
    if (Walk && item->Id() == static_cast<int>(Id)) break;
    // The object slot carries the item's id as a number, not a pointer; it must be cast back and
    // never dereferenced or freed.
    if (Passes(*item))
      ts->AddObject(item->PrjMgrLine(), reinterpret_cast<void*>(static_cast<std::intptr_t>(item->Id())));
  }
}

}  // namespace

void RegisterItemQueries(platform::MessageTarget& T) {
  On(T, WM_APP_GETITEM, [](WPARAM w, LPARAM) -> LRESULT { return RefToParam(ItemOf(w)); });
  // The cast gives nullptr both for a missing item and for one that is not a TCalcItem.
  On(T, WM_APP_GETCALCITEM,
     [](WPARAM w, LPARAM) -> LRESULT { return RefToParam(dynamic_cast<TCalcItem*>(ItemOf(w))); });
  On(T, WM_APP_GETITEMKIND, [](WPARAM w, LPARAM) -> LRESULT {
    TBaseItem* i = ItemOf(w);
    return i ? i->What() : 0;
  });
  On(T, WM_APP_GETITEMWINNO, [](WPARAM w, LPARAM) -> LRESULT {
    TBaseItem* i = ItemOf(w);
    return i ? i->WinNo() : 0;
  });
  On(T, WM_APP_GETITEMCAPTION, [](WPARAM w, LPARAM) -> LRESULT {
    TBaseItem* i = ItemOf(w);
    PutMainFormStr(i ? i->GetCaption() : "UNKNOWN");
    return 0;
  });
  On(T, WM_APP_GETPRTPRJOPS, [](WPARAM w, LPARAM) -> LRESULT {
    TBaseItem* i = ItemOf(w);
    return i ? i->PrtPrjOps : 0;
  });
  On(T, WM_APP_SETPRTPRJOPS, [](WPARAM w, LPARAM l) -> LRESULT {
    TBaseItem* i = ItemOf(w);
    // A missing item and an unchanged value both answer -1, so the project is reported changed
    // only when the options really differ.
    if (!i || i->PrtPrjOps == static_cast<int>(l)) return -1;
    i->PrtPrjOps = static_cast<int>(l);
    PostToMainForm(WM_APP_PROJECTCHANGED, 0);
    return i->PrtPrjOps;
  });
  On(T, WM_APP_SETITEMKIND, [](WPARAM w, LPARAM l) -> LRESULT {
    TBaseItem* i = ItemOf(w);
    if (!i) return 0;
    // The flag is program-wide, so both ways out clear it; an exception that left it set would
    // outlast this message.
    SuppressSync = true;
    try {
      i->SetWhat(static_cast<TItemTypes>(l));
      i->SetEdited(true);
    } catch (...) {
      SuppressSync = false;
      throw;
    }
    SuppressSync = false;
    return i->What();
  });

  // ---- Picker lists
  On(T, WM_APP_LISTSUPPORTITEMS, [](WPARAM w, LPARAM l) -> LRESULT {
    PickerList(
        w, l,
        [w](TBaseItem& i) {
          // A concrete beam's reactions come from its load list like any beam's.
          const bool kind =
              (IsBeamKind(i.What(), true) && IsBeamItem(&i)) || i.What() == whStlCol || i.What() == whTimPost;
          return kind && i.Id() != static_cast<int>(w);
        },
        true);
    return 0;
  });
  // The id is compared as a signed number, the first parameter as unsigned.
  auto below = [](int Id, WPARAM w) {
    // With w = 8, id 5 passes and id 9 does not. A negative id passes whatever w is, and a w of -1
    // becomes the highest unsigned number, so each id from 0 up passes as well.
    return Id < 0 || static_cast<unsigned>(Id) < static_cast<unsigned>(w);
  };
  // Two tests apply: the item must stand earlier in the list and have a lower id, which can differ
  // once items have been moved.
  On(T, WM_APP_LISTBEAMSBEFORE, [below](WPARAM w, LPARAM l) -> LRESULT {
    PickerList(
        w, l,
        [w, below](TBaseItem& i) {
          return IsBeamKind(i.What(), false) && IsBeamItem(&i) && below(i.Id(), w);
        },
        true);
    return 0;
  });
  On(T, WM_APP_LISTSTANCHSBEFORE, [](WPARAM w, LPARAM l) -> LRESULT {
    PickerList(
        w, l, [w](TBaseItem& i) { return i.What() == whStlCol && i.Id() != static_cast<int>(w); }, true);
    return 0;
  });
  On(T, WM_APP_LISTSTEELBEAMSBEFORE, [below](WPARAM w, LPARAM l) -> LRESULT {
    PickerList(
        w, l,
        [w, below](TBaseItem& i) {
          return (i.What() == whStlBeam || i.What() == whStlTimBeam) && below(i.Id(), w);
        },
        true);
    return 0;
  });
  // Walk is false, so the first parameter is ignored and the whole list is offered.
  for (unsigned msg : {WM_APP_LISTALLITEMS, WM_APP_LISTALLITEMS2})
    On(T, msg, [](WPARAM w, LPARAM l) -> LRESULT {
      PickerList(
          w, l, [](TBaseItem&) { return true; }, false);
      return 0;
    });
  On(T, WM_APP_FILLPRJMGRLIST, [](WPARAM, LPARAM l) -> LRESULT {
    auto* ts = ParamToRef<platform::TStringList>(l);
    // While Closing is set the caller's list keeps its old lines; with an empty project it is
    // cleared.
    if (!ts || Closing) return 0;
    ts->Clear();
    if (ProjectItemCount() == 0) return 0;
    // Renumbering comes before the lines are read, so that they are built from items numbered in
    // their present order.
    ItemListInstance().Renumber();
    for (int k = 0; k < ProjectItemCount(); ++k) ts->Add(ItemListInstance().Items(k)->PrjMgrLine());
    return 0;
  });

  // ---- Project texts
  On(T, WM_APP_GETPRJFIELDVALUE, [](WPARAM w, LPARAM) -> LRESULT {
    const int n = static_cast<int>(w);
    // Fields count from 1: n = 4 reads Field[3], while 0 or 5 gives an empty text. The result
    // repeats n even then.
    PutMainFormStr(n >= 1 && n <= 4 ? ProjectInfo.Field[static_cast<std::size_t>(n - 1)] : "");
    return n;
  });
  On(T, WM_APP_GETPRJFIELDNAME, [](WPARAM w, LPARAM) -> LRESULT {
    static constexpr int names[4] = {cfgProjectFieldName1, cfgProjectFieldName2, cfgProjectFieldName3,
                                     cfgProjectFieldName4};
    const int n = static_cast<int>(w);
    PutMainFormStr(n >= 1 && n <= 4 ? GetSettingStr(names[n - 1]) : "");
    return 0;
  });
  On(T, WM_APP_GETITEMLINE, [](WPARAM w, LPARAM) -> LRESULT {
    const int n = static_cast<int>(w);
    // Here w is a position counted from 1, not an id: 1 asks for Items(0).
    TBaseItem* i = n >= 1 && n <= ProjectItemCount() ? ItemListInstance().Items(n - 1) : nullptr;
    PutMainFormStr(i ? i->PrjMgrLine() : "");
    return 0;
  });
  On(T, WM_APP_GETCLIPBOARDDESC, [](WPARAM, LPARAM) -> LRESULT {
    PutMainFormStr(ItemClipboard.ClipDesc);
    return 0;
  });
  On(T, WM_APP_GETPRODUCTTITLE, [](WPARAM, LPARAM) -> LRESULT {
    PutMainFormStr(ProgramName);
    return 0;
  });

  // ---- Reactions of items that are not beams: no value. The beam queries
  // answer for beams; a column answers here when its subsystem comes.
  for (unsigned msg : {WM_APP_GETR1, WM_APP_GETR2, WM_APP_GETR1DEAD, WM_APP_GETR2DEAD, WM_APP_GETR1LIVE,
                       WM_APP_GETR2LIVE, WM_APP_GETR1LIVEDOWN, WM_APP_GETR2LIVEDOWN, WM_APP_GETR1LIVEUP,
                       WM_APP_GETR2LIVEUP, WM_APP_GETR1FACTMIN, WM_APP_GETR2FACTMIN})
    On(T, msg, [](WPARAM, LPARAM) -> LRESULT { return NoValueResult; });
  for (unsigned msg : {WM_APP_GETREACTIONS1, WM_APP_GETREACTIONS2})
    On(T, msg, [](WPARAM w, LPARAM l) -> LRESULT {
      auto* a = ParamToRef<TDurValueArray>(l);
      // Without an item the caller's array is left untouched, not zeroed.
      if (!a || !ItemOf(w)) return 0;
      for (int d = duDead; d <= duTotal; ++d) {
        a->SetDurVal(static_cast<TLoadDur>(d), 0);
        a->SetLiftVal(static_cast<TLoadDur>(d), 0);
      }
      return 0;
    });
  On(T, WM_APP_GETLHCANTLEN, [](WPARAM, LPARAM) -> LRESULT { return -1; });
  On(T, WM_APP_GETRHCANTLEN, [](WPARAM, LPARAM) -> LRESULT { return -1; });
  On(T, WM_APP_GETLOCATION, [](WPARAM, LPARAM) -> LRESULT { return -1; });
  // The text is taken but not kept, and the answer is -1 as for reading a location.
  On(T, WM_APP_SETLOCATION, [](WPARAM, LPARAM) -> LRESULT {
    TakeMainFormStr();
    return -1;
  });
}
