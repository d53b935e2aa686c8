/*
 * Connects a beam's list of web openings to the rest of the program in two ways. The part owns the
 * list and turns it into window text, a picture and fail messages when the beam asks. The message
 * handlers find the same list from a beam's id, through SteelBeamItem and OpeningsOf, and read or
 * change it for other windows. Plain queries do not create the part, while adding an opening or
 * asking for the list of openings does. The handlers that change the list do not recalculate or
 * redraw; that is done by Refresh.
 */
#include "steelbeam/web_opening_part.h"

#include <optional>

#include "beam/beam.h"
#include "beam/beam_windows.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "model/calc_item.h"
#include "model/item_list.h"
#include "steelbeam/steel_beam_part.h"

using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

// The list is made with the part and never replaced, so the methods use list_ without a null test.
TWebOpeningsPart::TWebOpeningsPart(int ItemId, int WinNo)
    : list_(std::make_unique<TJxHoleList>(ItemId, WinNo)) {}

void TWebOpeningsPart::SetId(int Id) { list_->SetId(Id); }

// A tag equal to the present number with either sign changes nothing: with WinNo 5, a tag of -5
// leaves 5.
void TWebOpeningsPart::RetagWin(int NewTag) {
  if (std::abs(NewTag) == list_->WinNo) return;
  list_->WinNo = NewTag;
}

namespace {
// Null until a shower is installed. Refresh and Disp then use the beam's plain text viewer
// instead.
TOpeningsWindowShower windowShower = nullptr;
}  // namespace

void InstallOpeningsWindowShower(TOpeningsWindowShower Shower) { windowShower = Shower; }

// One failing opening is enough for the warning mark. Item 12 with two openings, one of them
// failing, gives "!!! 12: BEAM WEB OPENINGS".
std::string OpeningsCaption(TBaseHoleList& List) {
  bool fails = false;
  for (int i = 0; i < List.Count(); ++i)
    if (!List.FailMsg(i).empty()) fails = true;
  return std::string(fails ? "!!! " : "") + std::to_string(List.Id()) + ": BEAM WEB OPENING" +
         (List.Count() >= 2 ? "S" : "");
}

// Recalculates before it builds the lines, so that the text and the fail mark in the caption come
// from the present data. The false passed to the shower means a closed window is not opened.
void TWebOpeningsPart::Refresh() {
  list_->RecalcAll();
  auto lines = list_->CalcLines(true);
  if (windowShower)
    windowShower(*list_, *lines, false);
  else
    BeamWindows().SetViewerText(list_->WinNo, *lines, OpeningsCaption(*list_));
}

// An empty list has nothing to show, so its windows are asked to close instead. The viewer is
// brought to the front whatever the argument says.
void TWebOpeningsPart::Disp(bool /*BringToFront*/) {
  TJxHoleList& l = *list_;
  if (l.Count() == 0) {
    SendToMainForm(WM_APP_CLOSEWINDOWS, 0, l.WinNo);
    return;
  }
  auto lines = l.CalcLines(true);
  if (windowShower) return windowShower(l, *lines, true);
  TBeamViewerSpec s;
  s.WinNo = l.WinNo;
  s.Item = GetItemObject(l.Id());
  // The openings' window prints the openings, not the beam's sheet.
  s.Sheet = BeamOpeningsSheet;
  s.Caption = OpeningsCaption(l);
  s.MenuName = "&Opening";
  s.ColorNo = 27;
  s.Content = vcWebHoles;
  s.Menu = {{"-", "", -1, 0},
            {"&Edit", "Alt+E", 15, static_cast<int>(WM_APP_EDITITEM)},
            {"&Print", "Ctrl+Shift+P", 17, static_cast<int>(WM_APP_PRINTWINDOW)},
            {"-", "", -1, 0},
            {"Show steel", "Alt+S", -1, static_cast<int>(WM_APP_SHOWSTEEL)}};
  s.Popup = {{"-", "", -1, 0},
             {"Edit", "", 15, static_cast<int>(WM_APP_EDITITEM)},
             {"-", "", -1, 0},
             {"Show steel", "", -1, static_cast<int>(WM_APP_SHOWSTEEL)}};
  // With no item found for the id, the viewer's rectangle stays at its default.
  if (s.Item) s.Rect = s.Item->WinRect();
  s.BringToFront = true;
  BeamWindows().ShowViewer(s, *lines);
}

std::unique_ptr<TJPEG> TWebOpeningsPart::Picture(int ImageNo, TBMPRect Sz) {
  if (ImageNo != 4 || list_->Count() == 0) return nullptr;
  return list_->BeamOpeningJPEG(Sz);
}

// The first failing opening in list order speaks for the part; an empty string means that none
// fails.
std::string TWebOpeningsPart::FailMsg() {
  for (int i = 0; i < list_->Count(); ++i) {
    const std::string m = list_->FailMsg(i);
    if (!m.empty()) return m;
  }
  return "";
}

// Copies are added after the openings already in this list, which is not cleared first. A source
// of another part type is ignored.
void TWebOpeningsPart::AssignFrom(TBeamPart& Source) {
  auto* s = dynamic_cast<TWebOpeningsPart*>(&Source);
  if (!s) return;
  list_->AddIntroNotes = s->list_->AddIntroNotes;
  for (int i = 0; i < s->list_->Count(); ++i) list_->AddHole()->Assign(s->list_->GetHole(i));
}

namespace {

// Null for an empty project, for an item that is not a beam and for a beam with no steel kind, so
// callers need only one test.
TBeam* SteelBeamItem(WPARAM Id) {
  if (ProjectItemCount() == 0) return nullptr;
  auto* b = dynamic_cast<TBeam*>(ItemId(static_cast<int>(Id)));
  return b && b->HasSteelKind() ? b : nullptr;
}

// Wraps a handler with a plain result into the optional the target expects. The optional is always
// filled, so each message registered through here counts as answered.
void On(platform::MessageTarget& T, unsigned Msg, std::function<LRESULT(WPARAM, LPARAM)> F) {
  T.On(Msg, [F = std::move(F)](WPARAM w, LPARAM l) -> std::optional<LRESULT> { return F(w, l); });
}

}  // namespace

// Without Make only an existing part is looked up, so a query leaves the beam as it was. A null
// part passes through the cast as null.
TJxHoleList* OpeningsOf(int Id, bool Make) {
  TBeam* b = SteelBeamItem(static_cast<WPARAM>(Id));
  if (!b) return nullptr;
  TBeamPart* p = Make ? b->HoleList() : b->ExistingPart(TBeamPartKind::WebOpenings);
  auto* o = dynamic_cast<TWebOpeningsPart*>(p);
  return o ? &o->List() : nullptr;
}

namespace {
// The flags belong to a beam that has openings.
TJxHoleList* WithOpenings(WPARAM w) {
  TJxHoleList* h = OpeningsOf(static_cast<int>(w));
  return h && h->Count() > 0 ? h : nullptr;
}
}  // namespace

// In these handlers w is the beam's id, while l is an opening's index, a flag or a pointer,
// depending on the message. A beam that is not found gives 0.
void RegisterWebOpeningQueries(platform::MessageTarget& T) {
  // The openings take their grade from the steel design.
  On(T, WM_APP_GETSTEELGRADE, [](WPARAM w, LPARAM) -> LRESULT {
    TBeam* b = SteelBeamItem(w);
    if (TStlBeam* d = b ? SteelDesignOf(b->StlBeam()) : nullptr)
      return d->Data.Unread.Holds("Grade") ? StlGradeKeptAnswer : static_cast<LRESULT>(d->Data.StlGrade);
    // Any other calculated item says its own grade; anything else has none.
    auto* c = ProjectItemCount() > 0 ? dynamic_cast<TCalcItem*>(ItemId(static_cast<int>(w))) : nullptr;
    if (c && c->StlGradeKept()) return StlGradeKeptAnswer;
    // The mask keeps the low seven bits, so an answer from this line lies between 0 and 127.
    return c ? static_cast<LRESULT>(c->GetStlGrade()) & 0x7F : 0;
  });
  On(T, WM_APP_GETOPENINGCOUNT, [](WPARAM w, LPARAM) -> LRESULT {
    TJxHoleList* l = OpeningsOf(static_cast<int>(w));
    return l ? l->Count() : 0;
  });
  On(T, WM_APP_GETOPENINGS, [](WPARAM w, LPARAM) -> LRESULT {
    TJxHoleList* l = OpeningsOf(static_cast<int>(w));
    // The cast comes before the pointer becomes a plain number, because the receiver must read it
    // back as exactly this type.
    return l && l->Count() > 0 ? RefToParam(static_cast<TBaseHoleList*>(l)) : 0;
  });
  On(T, WM_APP_GETOPENINGLIST, [](WPARAM w, LPARAM l) -> LRESULT {
    auto* ts = ParamToRef<platform::TStringList>(l);
    if (!ts) return 0;
    if (TJxHoleList* h = OpeningsOf(static_cast<int>(w), true))
      h->CopyList(*ts);
    else
      ts->Clear();
    return 0;
  });
  On(T, WM_APP_GETOPENINGDATA, [](WPARAM w, LPARAM l) -> LRESULT {
    TJxHoleList* h = OpeningsOf(static_cast<int>(w));
    TBaseHole* o = h ? h->GetHole(static_cast<int>(l)) : nullptr;
    // The answer points into the opening, which still owns the data, so it must not be kept after
    // the opening is deleted.
    return o ? RefToParam(o->PosData.get()) : 0;
  });
  On(T, WM_APP_GETOPENINGFAILMSG, [](WPARAM w, LPARAM l) -> LRESULT {
    TJxHoleList* h = OpeningsOf(static_cast<int>(w));
    // The text travels through PutMainFormStr and not through the result. An index out of range
    // puts nothing there.
    if (h && l >= 0 && l < h->Count()) PutMainFormStr(h->FailMsg(static_cast<int>(l)));
    return 0;
  });
  // The openings decide the beam: its first opening prints with it unless the
  // user leaves that sheet out; a beam without openings has none to print.
  On(T, WM_APP_ADDOPENING, [](WPARAM w, LPARAM) -> LRESULT {
    TJxHoleList* h = OpeningsOf(static_cast<int>(w), true);
    if (!h) return 0;
    // Must be read before AddHole, or the first opening could not be told from later ones. Only
    // the first sets the sheet, so a user's choice to leave it out survives further openings. A
    // PrtPrjOps of 0 stays 0.
    const bool had = h->Count() > 0;
    h->AddHole();
    TBeam* b = SteelBeamItem(w);
    if (b && !had && h->Count() > 0 && b->PrtPrjOps > 0) b->PrtPrjOps |= BeamOpeningsSheet;
    return 0;
  });
  On(T, WM_APP_DELETEOPENING, [](WPARAM w, LPARAM l) -> LRESULT {
    TJxHoleList* h = OpeningsOf(static_cast<int>(w));
    if (!h) return 0;
    h->Delete(static_cast<int>(l));
    TBeam* b = SteelBeamItem(w);
    if (b && h->Count() == 0) b->PrtPrjOps &= ~BeamOpeningsSheet;
    return 0;
  });
  On(T, WM_APP_MOVEOPENINGUP, [](WPARAM w, LPARAM l) -> LRESULT {
    TJxHoleList* h = OpeningsOf(static_cast<int>(w));
    const int n = static_cast<int>(l);
    // Index 0 has nothing above it to change places with, so valid indexes run from 1 to Count() -
    // 1.
    if (h && h->Count() >= 2 && n >= 1 && n < h->Count()) h->Exchange(n, n - 1);
    return 0;
  });
  On(T, WM_APP_GETOPENINGINTRONOTES, [](WPARAM w, LPARAM) -> LRESULT {
    TJxHoleList* h = WithOpenings(w);
    return h && h->AddIntroNotes ? 1 : 0;
  });
  On(T, WM_APP_SETOPENINGINTRONOTES, [](WPARAM w, LPARAM l) -> LRESULT {
    if (TJxHoleList* h = WithOpenings(w)) h->AddIntroNotes = l != 0;
    return 0;
  });
  On(T, WM_APP_GETOPENINGDIAGFLAG, [](WPARAM w, LPARAM) -> LRESULT {
    TJxHoleList* h = WithOpenings(w);
    return h && h->AddDiag ? 1 : 0;
  });
  On(T, WM_APP_SETOPENINGDIAGFLAG, [](WPARAM w, LPARAM l) -> LRESULT {
    if (TJxHoleList* h = WithOpenings(w)) h->AddDiag = l != 0;
    return 0;
  });
}

void RegisterWebOpeningsDesign() {
  RegisterBeamDesign(TBeamPartKind::WebOpenings,
                     [](int ItemId, int WinNo, TItemTypes) -> std::unique_ptr<TBeamPart> {
                       return std::make_unique<TWebOpeningsPart>(ItemId, WinNo);
                     });
}

void UnregisterWebOpeningsDesign() { UnregisterBeamDesign(TBeamPartKind::WebOpenings); }
