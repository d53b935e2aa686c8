/*
 * Wraps a TStlBeam design as the steel part of a beam: passes edits to it, builds its caption and
 * sheet lines, and fills the viewer window. The part shares its design_ with the calculation code,
 * while the owning TBeam is looked up by item id whenever splice or opening results are needed.
 * Those results are merged into copies of the design's lines, so the stored lines stay the
 * design's own. A registered factory makes the parts, and SteelDesignOf leads from a general part
 * back to its design.
 */
#include "steelbeam/steel_beam_part.h"

#include "beam/beam.h"
#include "beam/beam_windows.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "model/calc_format.h"
#include "model/calc_item.h"
#include "sections/steel_section.h"

TSteelBeamPart::TSteelBeamPart(int ItemId, int WinNo, TItemTypes Kind)
    : TDesignPart(std::make_unique<TStlBeam>(Kind, ItemId, WinNo, woStlBeam)) {
  // Called in the body because design_ can be used only once the base class has been constructed
  // with it.
  design_->CreateDone();
}

// The id is held in four places, which must agree: BeamOf finds the owning beam through the
// design's own copy, while bearings and input record carry theirs.
void TSteelBeamPart::SetId(int Id) {
  design_->SetId(Id);
  design_->Bearings.Id = Id;
  design_->Data.SetId(Id);
  design_->OwnerId = Id;
}

// The base call is qualified because a plain SetEdited would call this method again without end.
void TSteelBeamPart::SetEdited(bool Value) {
  design_->SetEdited(Value);
  TBeamPart::SetEdited(Value);
}

namespace {

// Null when the id finds no item or one that is not a TBeam, so each caller tests the result.
TBeam* BeamOf(TStlBeam& d) { return dynamic_cast<TBeam*>(GetItemObject(d.Id())); }

// The design's lines; a failing splice fails the beam, so the sheet ends
// saying so, and the governing utilisation is that of the splice where its
// ratio is the larger.
std::unique_ptr<platform::TStringList> WithSpliceVerdict(TStlBeam& d, const platform::TStringList& Own) {
  auto ts = std::make_unique<platform::TStringList>();
  TBeam* b = BeamOf(d);
  std::string spliceName;
  // Stays 0 without a beam or a splice. With 104.2 here and a GoverningUtil of 91, the line
  // starting "Governing utilisation = " is replaced by one giving the splice's figure and name; on
  // a tie the design's own line stays.
  const double spliceUtil = b && b->GetIfSpliced() ? b->SplicePart()->Utilisation(spliceName) : 0;
  for (const std::string& l : Own.Lines())
    ts->Add(spliceUtil > d.GoverningUtil && l.rfind("Governing utilisation = ", 0) == 0
                ? "Governing utilisation = " + Fixed(1, spliceUtil) + "% (" + spliceName + ")"
                : l);
  // Tested apart from the ratio above, so a failure message is added even where the governing line
  // was left alone.
  if (b)
    if (const std::string fails = b->SpliceFailMsg(); !fails.empty()) {
      ts->Add("");
      ts->Add("<e><c>" + fails);
    }
  return ts;
}

}  // namespace

std::unique_ptr<platform::TStringList> TSteelBeamPart::PrintLines() {
  return WithSpliceVerdict(*design_, design_->PrintLines);
}

std::unique_ptr<platform::TStringList> TSteelBeamPart::DispLines() {
  return WithSpliceVerdict(*design_, design_->DispLines);
}

std::string TSteelBeamPart::Caption() {
  std::string c = design_->GetCaption();
  // Already marked as failing: returned as it is, so the mark is not put on twice.
  if (c.rfind("!!! ", 0) == 0) return c;
  TBeam* b = BeamOf(*design_);
  if (!b) return c;
  // A failing opening or splice fails the beam shown.
  bool fails = !b->SpliceFailMsg().empty();
  for (int i = 0; i < b->OpeningCount() && !fails; ++i)
    if (!b->OpeningFailMsg(i).empty()) fails = true;
  if (!fails) return c;
  return "!!! " + (c.rfind("??? ", 0) == 0 ? c.substr(4) : c);
}

void TSteelBeamPart::SetSectionByName(const std::string& Name) {
  TStlBeam& d = *design_;
  // Taken before SetStlSecName changes it. An unknown name or the section already set then returns
  // early, leaving the grade and the edited state untouched.
  const int before = d.Data.StlSecIdx();
  if (!d.SetStlSecName(Name) || d.Data.StlSecIdx() == before) return;
  // Cold-formed hollow sections are designed in S355 only.
  if (TStlSection* s = d.ThisStl(); s && s->IsCFHollow() && d.Data.StlGrade != S355) {
    ShowErrorBox(
        "Steel grade changed",
        "The steel grade has been changed to S355 (Lintora only supports S355 cold-formed sections)");
    d.Data.StlGrade = S355;
  }
  SetEdited(true);
}

void TSteelBeamPart::SetSectionCount(int Count) {
  // SetNoOfSecs ignores such a count by itself; returning here also keeps the part from being
  // marked edited when nothing changed.
  if (Count < 1 || Count > 3) return;
  design_->Data.SetNoOfSecs(Count);
  SetEdited(true);
}

void TSteelBeamPart::AssignFrom(TBeamPart& Source) {
  if (auto* s = dynamic_cast<TSteelBeamPart*>(&Source)) {
    design_->Data.Assign(s->design_->Data);
    design_->Bearings.Assign(s->design_->Bearings);
    // Set again after the copy, so that the bearings carry this item's id and not that of the
    // source.
    design_->Bearings.Id = design_->Id();
  }
  design_->SetEdited(true);
}

void TSteelBeamPart::Edit() {
  if (TBaseItem* item = GetItemObject(design_->Id())) item->Edit();
}

void TSteelBeamPart::Disp(bool BringToFront) {
  TStlBeam& d = *design_;
  TBaseItem* item = GetItemObject(d.Id());
  TBeamViewerSpec s;
  s.WinNo = d.WinNo();
  s.Item = item;
  s.Caption = Caption();
  s.MenuName = "&Loads/Steel";
  s.ColorNo = 22;
  s.Content = d.What() == whStlTimBeam ? vcStlABeam : vcStlBeam;
  // Each entry holds a label, shortcut text, a number and the message it stands for. In a label
  // "&" marks the access key and "&&" shows one ampersand.
  s.Menu = {{"-", "", -1, 0},
            {"&Edit ...", "Alt+E", 15, static_cast<int>(WM_APP_EDITITEM)},
            {"&Check", "Ctrl+Shift+C", 12, static_cast<int>(WM_APP_STEELCHECK)},
            {"&Print ...", "Ctrl+Shift+P", 17, static_cast<int>(WM_APP_PRINTWINDOW)},
            {"-", "", -1, 0},
            {"Toggle details/summary", "Alt+V", -1, static_cast<int>(WM_APP_TOGGLEDETAILS)},
            {"Show anal&ysis", "Alt+Y", -1, static_cast<int>(WM_APP_SHOWSTLANALYSIS)},
            {"Loading diagram", "", 13, static_cast<int>(WM_APP_LOADDIAGRAM)},
            {"BM && SF diagram", "Alt+G", 14, static_cast<int>(WM_APP_BMSFDIAGRAM)}};
  s.Popup = {{"-", "", -1, 0},
             {"&Edit", "", 15, static_cast<int>(WM_APP_EDITITEM)},
             {"&Check", "", 12, static_cast<int>(WM_APP_STEELCHECK)},
             {"-", "", -1, 0},
             {"Toggle details/summary", "", -1, static_cast<int>(WM_APP_TOGGLEDETAILS)},
             {"-", "", -1, 0},
             {"Show anal&ysis", "", -1, static_cast<int>(WM_APP_SHOWSTLANALYSIS)},
             {"-", "", -1, 0},
             {"Loading diagram", "", 13, static_cast<int>(WM_APP_LOADDIAGRAM)},
             {"BM && SF diagram", "", 14, static_cast<int>(WM_APP_BMSFDIAGRAM)}};
  // Openings and splices are offered only on a beam that has them.
  auto* beam = dynamic_cast<TBeam*>(item);
  const bool openings = beam && beam->OpeningCount() > 0;
  const bool spliced = beam && beam->GetIfSpliced();
  if (openings || spliced) s.Menu.push_back({"-", "", -1, 0});
  if (openings) {
    s.Menu.push_back({"Show openings", "Ctrl+Shift+H", 11, static_cast<int>(WM_APP_SHOWOPENINGS)});
    s.Popup.push_back({"-", "", -1, 0});
    s.Popup.push_back({"Show openings", "", 11, static_cast<int>(WM_APP_SHOWOPENINGS)});
  }
  if (spliced) {
    s.Menu.push_back({"Show splices", "", 21, static_cast<int>(WM_APP_SHOWSPLICES)});
    // With openings present their separator already starts the group, so splices join it without a
    // second one.
    if (!openings) s.Popup.push_back({"-", "", -1, 0});
    s.Popup.push_back({"Show splices", "", 21, static_cast<int>(WM_APP_SHOWSPLICES)});
  }
  if (d.What() == whStlTimBeam)
    s.Popup.push_back({"Show timber", "", -1, static_cast<int>(WM_APP_SHOWTIMBER)});
  s.Rect = d.WinRect();
  s.BringToFront = BringToFront;
  // A new design is expanded only when its window is also brought to the front.
  s.ExpandIfNew = BringToFront && d.IsNew;
  platform::TStringList lines;
  if (const platform::TStringList* sheet = ItemSheetLines(item))
    for (const std::string& l : sheet->Lines()) lines.Add(l);
  if (d.MemberFlagged()) {
    lines.Add("<n>" + d.FlagMsg(d.Data.FlagIf));
    lines.Add("");
  }
  lines.Add("");
  // Held in a variable so the list outlives the loop: both methods return a fresh copy that a
  // temporary could destroy too early.
  const auto own = d.Data.ShowDetails ? PrintLines() : DispLines();
  for (const std::string& l : own->Lines()) lines.Add(l);
  BeamWindows().ShowViewer(s, lines);
  d.LastWinId = d.Id();
}

// Null for a null part or one of another kind, so callers can pass whichever part a beam has.
TStlBeam* SteelDesignOf(TBeamPart* Part) {
  auto* p = dynamic_cast<TSteelBeamPart*>(Part);
  return p ? &p->Design() : nullptr;
}

void RegisterSteelBeamDesign() {
  // Nothing is built at this point; the function given here makes a new part, owned by the caller,
  // each time it is called.
  RegisterBeamDesign(TBeamPartKind::Steel,
                     [](int ItemId, int WinNo, TItemTypes Kind) -> std::unique_ptr<TBeamPart> {
                       return std::make_unique<TSteelBeamPart>(ItemId, WinNo, Kind);
                     });
}

void UnregisterSteelBeamDesign() { UnregisterBeamDesign(TBeamPartKind::Steel); }
