/*
 * Answers window messages about one beam by turning the item id in WPARAM into its steel design,
 * then replying with a reference, a number or a fallback value. The lookup helpers run
 * WorkOutIfJustRead before the design is handed out, so even a plain query can set off work on the
 * beam. Getters read the design and its section, while the setters write to the design's data.
 * Setting a section also corrects the grade, turns off automatic selection and refreshes the beam.
 */
#include "steelbeam/steel_beam_queries.h"

#include <optional>

#include "beam/beam.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "model/item_list.h"
#include "sections/steel_catalogue.h"
#include "steelbeam/steel_beam_part.h"

using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

namespace {

// Null covers an empty project, an item that is not a beam and a beam of another material; the
// empty project is ruled out before ItemId is called.
TBeam* SteelBeamItem(WPARAM Id) {
  if (ProjectItemCount() == 0) return nullptr;
  auto* b = dynamic_cast<TBeam*>(ItemId(static_cast<int>(Id)));
  if (!b || !b->HasSteelKind()) return nullptr;
  b->WorkOutIfJustRead();
  return b;
}

// Can be null for a steel beam too, as SteelDesignOf has nothing to give until a design exists.
TStlBeam* DesignOf(WPARAM Id) {
  TBeam* b = SteelBeamItem(Id);
  return b ? SteelDesignOf(b->StlBeam()) : nullptr;
}

// The optional is always filled, so a reply of 0 or -1 is still an answer.
void On(platform::MessageTarget& T, unsigned Msg, std::function<LRESULT(WPARAM, LPARAM)> F) {
  T.On(Msg, [F = std::move(F)](WPARAM w, LPARAM l) -> std::optional<LRESULT> { return F(w, l); });
}

}  // namespace

void RegisterSteelBeamQueries(platform::MessageTarget& T) {
  On(T, WM_APP_GETSTEELDATA, [](WPARAM w, LPARAM) -> LRESULT {
    TStlBeam* d = DesignOf(w);
    return d ? RefToParam(&d->Data) : 0;
  });
  On(T, WM_APP_GETRESTRAINT, [](WPARAM w, LPARAM) -> LRESULT {
    TStlBeam* d = DesignOf(w);
    return d ? static_cast<LRESULT>(d->Data.RestCond) : 0;
  });
  // A section kept as the file named it, or one chosen on an order kept so,
  // is none the program knows: what stands in for it is answered to no one.
  On(T, WM_APP_GETSTEELSECTION, [](WPARAM w, LPARAM) -> LRESULT {
    TStlBeam* d = DesignOf(w);
    if (!d || d->Data.Unread.Holds("Section") || d->Data.Unread.Holds("CheckOrder")) return 0;
    // The pointer loses its type in the reply, so the conversion to the base class has to happen
    // here.
    return RefToParam(static_cast<TBaseStlSection*>(d->ThisStl()));
  });
  On(T, WM_APP_GETSTEELSECCOUNT, [](WPARAM w, LPARAM) -> LRESULT {
    TStlBeam* d = DesignOf(w);
    return d ? d->NoOfSecs() : 0;
  });
  On(T, WM_APP_GETSTEELSECINDEX, [](WPARAM w, LPARAM) -> LRESULT {
    TStlBeam* d = DesignOf(w);
    // Index 0 is a real section, so -1 means no design.
    return d ? d->Data.StlSecIdx() : -1;
  });
  // Beams answer 0 (a steel beam with its section's name); other items -1.
  On(T, WM_APP_GETSTEELSECNAME, [](WPARAM w, LPARAM) -> LRESULT {
    if (ProjectItemCount() == 0 || !dynamic_cast<TBeam*>(ItemId(static_cast<int>(w)))) return -1;
    if (TStlBeam* d = DesignOf(w)) PutMainFormStr(d->ShortSectName());
    return 0;
  });
  On(T, WM_APP_GETSTEELDEPTH, [](WPARAM w, LPARAM) -> LRESULT {
    TStlBeam* d = DesignOf(w);
    TStlSection* s = d ? d->ThisStl() : nullptr;
    return platform::SingleToParam(s ? s->Depth : 0);
  });
  On(T, WM_APP_GETSTEELWIDTH, [](WPARAM w, LPARAM) -> LRESULT {
    TStlBeam* d = DesignOf(w);
    TStlSection* s = d ? d->ThisStl() : nullptr;
    return platform::SingleToParam(s ? s->Width : 0);
  });
  On(T, WM_APP_AUTOSELECTSTEEL, [](WPARAM w, LPARAM) -> LRESULT {
    TStlBeam* d = DesignOf(w);
    if (!d) return 0;
    d->AutoSelect();
    return RefToParam(d);
  });
  On(T, WM_APP_SETSTEELSECCOUNT, [](WPARAM w, LPARAM l) -> LRESULT {
    if (TStlBeam* d = DesignOf(w)) d->Data.SetNoOfSecs(static_cast<int>(l));
    return 0;
  });
  On(T, WM_APP_SETSTEELSECTION, [](WPARAM w, LPARAM l) -> LRESULT {
    // The beam is kept as well as the design, because it must be marked edited and refreshed at
    // the end.
    TBeam* b = SteelBeamItem(w);
    auto* rec = ParamToRef<TSetSectionRec>(l);
    TStlBeam* d = b ? SteelDesignOf(b->StlBeam()) : nullptr;
    if (!d || !rec) return 0;
    d->Data.SetStlSecIdx(rec->Index);
    if (TStlSection* s = SectionByIndex(rec->Index)) {
      const TStlGrade g = d->Data.StlGrade;
      if (s->IsCFHollow() && g != S355) {
        ShowErrorBox(
            "Steel grade changed",
            "The steel grade has been changed to S355 (Lintora only supports S355 cold-formed sections)");
        d->Data.StlGrade = S355;
      } else if (s->IsASB() && g == S275) {
        ShowErrorBox("Steel grade changed",
                     "The steel grade has been changed to S355 (ASB sections are not rolled in S275 steel)");
        d->Data.StlGrade = S355;
      }
    }
    // Without this, AutoSelect would walk the catalogue and replace the section just set.
    d->Data.SSort = soCheck;
    b->SetEdited(true);
    b->Refresh(9093);
    return 0;
  });
}
