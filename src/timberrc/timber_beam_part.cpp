/*
 * Fits one timber design to the interface through which a beam drives its parts, and answers the
 * main window's timber messages from that design. Registration hands the beam a factory that makes
 * the part; from then on calls on the part pass to the design it owns. Message handlers find a
 * design by item number through TimberDesignOfItem, which has the beam worked out before its part
 * is looked at. Answers given as references point into the live design, so they last no longer
 * than it does. Disp brings an edited design up to date before copying its lines to the viewer.
 */
#include "timberrc/timber_beam_part.h"

#include <optional>

#include "beam/beam.h"
#include "beam/beam_windows.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "model/item_list.h"

using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

TTimberBeamPart::TTimberBeamPart(int ItemId, int WinNo, TItemTypes Kind)
    : TDesignPart(std::make_unique<TFlitchBeam>(Kind, ItemId, WinNo, woTimBeam)) {
  design_->CreateDone();
}

// The number is held in three places: the design, its data and its bearings. Change them together,
// or a lookup that starts from one would disagree with the others.
void TTimberBeamPart::SetId(int Id) {
  design_->SetId(Id);
  design_->Data.SetId(Id);
  design_->Bearings.Id = Id;
}

// The design keeps an edited flag of its own, which Disp tests, so it is set as well as the
// part's.
void TTimberBeamPart::SetEdited(bool Value) {
  design_->SetEdited(Value);
  TBeamPart::SetEdited(Value);
}

// Returns a copy owned by the caller, so a later recalculation does not change lines already
// handed out.
std::unique_ptr<platform::TStringList> TTimberBeamPart::PrintLines() {
  auto ts = std::make_unique<platform::TStringList>();
  for (const std::string& l : design_->PrintLines.Lines()) ts->Add(l);
  return ts;
}

std::unique_ptr<platform::TStringList> TTimberBeamPart::DispLines() {
  auto ts = std::make_unique<platform::TStringList>();
  for (const std::string& l : design_->DispLines.Lines()) ts->Add(l);
  return ts;
}

void TTimberBeamPart::AssignFrom(TBeamPart& Source) {
  if (auto* s = dynamic_cast<TTimberBeamPart*>(&Source)) {
    design_->Data.Assign(&s->design_->Data);
    design_->Bearings.Assign(s->design_->Bearings);
  }
  // Set even when the source is another kind of part and nothing was copied.
  design_->SetEdited(true);
}

void TTimberBeamPart::Edit() {
  if (TBaseItem* item = GetItemObject(design_->Id())) item->Edit();
}

void TTimberBeamPart::Disp(bool BringToFront) {
  TFlitchBeam& d = *design_;
  TBaseItem* item = GetItemObject(d.Id());
  // A beam with no length has nothing to design, so this comes before the edited test. A span of 0
  // with a right cantilever of 1.5 adds up to 1.5 and goes on to AutoSelect if edited; a null load
  // list skips the length test.
  if (d.LoadList && d.LoadList->Span() + d.LoadList->RHCantLen() == 0)
    d.NoLoadLines();
  else if (d.Edited())
    d.AutoSelect();
  TBeamViewerSpec s;
  s.WinNo = d.WinNo();
  s.Item = item;
  // The timber alternative's window prints the timber sheet, not the steel.
  s.Sheet = d.What() == whStlTimBeam ? BeamTimberSheet : 0;
  s.Caption = d.GetCaption();
  s.MenuName = "&Timber";
  s.ColorNo = 24;
  s.Content = d.What() == whStlTimBeam ? vcTimABeam : vcTimBeam;
  // The command offered is the opposite of the present state, and the menu and popup share it so
  // that they cannot disagree.
  const bool details = d.Data.ShowDetails;
  const char* toggle = details ? "Show summary only" : "Show detailed calculation";
  const int toggleCmd = static_cast<int>(details ? WM_APP_SHOWTIMSUMMARY : WM_APP_SHOWTIMDETAILS);
  s.Menu = {{"-", "", -1, 0},
            {"&Edit ...", "Alt+E", 15, static_cast<int>(WM_APP_EDITITEM)},
            {"&Print ...", "Ctrl+Shift+P", 17, static_cast<int>(WM_APP_PRINTWINDOW)},
            {"-", "", -1, 0},
            {toggle, "Alt+V", -1, toggleCmd},
            {"Show anal&ysis", "Alt+Y", -1, static_cast<int>(WM_APP_SHOWTIMANALYSIS)}};
  s.Popup = {{"-", "", -1, 0}, {"&Edit", "", 15, static_cast<int>(WM_APP_EDITITEM)},
             {"-", "", -1, 0}, {toggle, "", -1, toggleCmd},
             {"-", "", -1, 0}, {"Show analysis", "", -1, static_cast<int>(WM_APP_SHOWTIMANALYSIS)}};
  s.Rect = d.WinRect();
  s.BringToFront = BringToFront;
  s.ExpandIfNew = BringToFront && d.IsNew;
  platform::TStringList lines;
  // Tested after any AutoSelect above, so the flag belongs to the member now chosen. The viewer
  // gets the flag message first, then the item's sheet if there is one, then the design's own
  // lines.
  if (d.Data.FlagSet && d.MemberFlagged()) {
    lines.Add("<n>" + d.FlagMsg(d.Data.FlagIf));
    lines.Add("");
  }
  if (const platform::TStringList* sheet = ItemSheetLines(item))
    for (const std::string& l : sheet->Lines()) lines.Add(l);
  const platform::TStringList& own = details ? d.PrintLines : d.DispLines;
  for (const std::string& l : own.Lines()) lines.Add(l);
  BeamWindows().ShowViewer(s, lines);
  d.LastWinId = d.Id();
}

// A null Part also gives nullptr, since dynamic_cast passes null through.
TFlitchBeam* TimberDesignOf(TBeamPart* Part) {
  auto* p = dynamic_cast<TTimberBeamPart*>(Part);
  return p ? &p->Design() : nullptr;
}

TFlitchBeam* TimberDesignOfItem(int Id) {
  if (ProjectItemCount() == 0 || Id < 0) return nullptr;
  auto* b = dynamic_cast<TBeam*>(ItemId(Id));
  // Tested before the work below, so a query about a beam of another kind does not set off a
  // calculation.
  if (!b || !b->HasTimberKind()) return nullptr;
  b->WorkOutIfJustRead();
  return TimberDesignOf(b->TimBeam());
}

void RegisterTimberBeamDesign() {
  RegisterBeamDesign(TBeamPartKind::Timber,
                     [](int ItemId, int WinNo, TItemTypes Kind) -> std::unique_ptr<TBeamPart> {
                       return std::make_unique<TTimberBeamPart>(ItemId, WinNo, Kind);
                     });
}

void UnregisterTimberBeamDesign() { UnregisterBeamDesign(TBeamPartKind::Timber); }

namespace {

// Wraps the plain result in an optional that always holds a value, so a handler's 0 is passed on
// as an answer and not as an empty optional.
void On(platform::MessageTarget& T, unsigned Msg, std::function<LRESULT(WPARAM, LPARAM)> F) {
  T.On(Msg, [F = std::move(F)](WPARAM w, LPARAM l) -> std::optional<LRESULT> { return F(w, l); });
}

TFlitchBeam* Of(WPARAM w) { return TimberDesignOfItem(static_cast<int>(w)); }

// Anything but 2, 0 included, means end 1, so Kc90 and Kc90Line get only 1 or 2.
int EndOf(LPARAM l) { return l == 2 ? 2 : 1; }

}  // namespace

void RegisterTimberBeamQueries(platform::MessageTarget& T) {
  On(T, WM_APP_GETTIMBERDATA, [](WPARAM w, LPARAM) -> LRESULT {
    TFlitchBeam* d = Of(w);
    return d ? RefToParam(&d->Data) : 0;
  });
  On(T, WM_APP_GETTIMBERGRADE, [](WPARAM w, LPARAM) -> LRESULT {
    TFlitchBeam* d = Of(w);
    return d ? RefToParam(d->Data.Grade) : 0;
  });
  On(T, WM_APP_GETTIMBERBEARINGS, [](WPARAM w, LPARAM) -> LRESULT {
    TFlitchBeam* d = Of(w);
    return d ? RefToParam(&d->Bearings) : 0;
  });
  On(T, WM_APP_GETTIMBERFIELD, [](WPARAM w, LPARAM) -> LRESULT {
    TFlitchBeam* d = Of(w);
    return platform::SingleToParam(d ? d->D : 0.0f);
  });
  // With no design the main form's string is left as it was; the f_c,90,d and k_c,90 line queries
  // below put an empty one instead.
  On(T, WM_APP_GETTIMBERNAME, [](WPARAM w, LPARAM) -> LRESULT {
    if (TFlitchBeam* d = Of(w)) PutMainFormStr(d->SectionText());
    return 0;
  });
  // Needs no item: the caller passes its own list in l, and a null one is skipped.
  On(T, WM_APP_GETTIMBERGRADES, [](WPARAM, LPARAM l) -> LRESULT {
    if (auto* ts = ParamToRef<platform::TStringList>(l)) TimberGrades().ListTo(*ts);
    return 0;
  });
  On(T, WM_APP_GETTIMBERNETWIDTH, [](WPARAM w, LPARAM) -> LRESULT {
    TFlitchBeam* d = Of(w);
    return platform::SingleToParam(d ? d->NetWidth() : 0.0f);
  });
  On(T, WM_APP_GETTIMBEROAWIDTH, [](WPARAM w, LPARAM) -> LRESULT {
    TFlitchBeam* d = Of(w);
    return platform::SingleToParam(d ? d->OAWidth() : 0.0f);
  });
  On(T, WM_APP_GETFC90D, [](WPARAM w, LPARAM) -> LRESULT {
    TFlitchBeam* d = Of(w);
    return platform::SingleToParam(d ? d->Fc90d() : 0.0f);
  });
  On(T, WM_APP_GETFC90DLINE, [](WPARAM w, LPARAM) -> LRESULT {
    TFlitchBeam* d = Of(w);
    PutMainFormStr(d ? d->Fc90dLine() : "");
    return 0;
  });
  On(T, WM_APP_GETKC90, [](WPARAM w, LPARAM l) -> LRESULT {
    TFlitchBeam* d = Of(w);
    return platform::SingleToParam(d ? d->Kc90(EndOf(l)) : 0.0f);
  });
  On(T, WM_APP_GETKC90LINE, [](WPARAM w, LPARAM l) -> LRESULT {
    TFlitchBeam* d = Of(w);
    PutMainFormStr(d ? d->Kc90Line(EndOf(l)) : "");
    return 0;
  });
}
