// What a beam shows and reports: its windows, summary, print sheets, project
// manager line, QA lines and project-file element.

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "beam/beam.h"
#include "beam/beam_windows.h"
#include "beam/bearings.h"
#include "core/app_state.h"
#include "core/evaluator.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "loads/diagrams.h"
#include "model/item_list.h"
#include "model/markup.h"
#include "model/note_lines.h"
#include "model/qa_file.h"
#include "model/size_fields.h"
#include "platform/errors.h"
#include "platform/locale.h"

namespace {

constexpr platform::WPARAM kTagCloseWindows = 2120;

bool Thousands() { return true; }

// A cantilever length in the summary: "0.00" when 0.
std::string LengthText(float x) {
  if (x == 0) return "0.00";
  const float a = std::fabs(x);
  // The longer the length, the fewer the decimals: 0.456 gets three, 2.5 two, 12.3 one and 150
  // none. The choice uses the unrounded size, so 9.999 still gets two.
  const int d = a < 1 ? 3 : a < 10 ? 2 : a < 100 ? 1 : 0;
  return FloatToStrDP(d, Thousands(), x);
}

}  // namespace

// Describes the loads viewer for this beam; nothing is opened here. Disp hands the result to the
// window code together with the sheet's lines.
TBeamViewerSpec TBeam::LoadsViewerSpec(bool BringToFront) {
  TBeamViewerSpec s;
  s.WinNo = WinNo();
  s.Item = this;
  s.Caption = GetCaption();
  s.MenuName = "&Loads";
  s.HelpContext = 100018;
  s.ColorNo = 21;
  s.Content = vcLoads;
  s.Menu = {{"-", "", -1, 0},
            {"&Edit ...", "Alt+E", 15, WM_APP_EDITITEM},
            {"&Print ...", "Ctrl+Shift+P", 17, WM_APP_PRINTWINDOW},
            {"-", "", -1, 0},
            {"Loading diagram", "", -1, WM_APP_LOADDIAGRAM},
            {"BM && SF diagram", "Alt+G", 14, WM_APP_BMSFDIAGRAM},
            {"Show anal&ysis", "Alt+Y", -1, WM_APP_SHOWSTLANALYSIS}};
  s.Popup = {{"-", "", -1, 0},
             {"&Edit", "", 15, WM_APP_EDITITEM},
             {"-", "", -1, 0},
             {"Loading diagram", "", 13, WM_APP_LOADDIAGRAM},
             {"BM && SF diagram", "", -1, WM_APP_BMSFDIAGRAM},
             {"Show analysis", "", -1, WM_APP_SHOWSTLANALYSIS}};
  // Decided by the beam's kind, not by whether a design object exists, so a steel beam whose
  // design nobody registered has the entry as well. StlDisp falls back to Disp in that case.
  if (HasSteelKind()) {
    s.Menu.push_back({"Show steel", "Alt+S", -1, WM_APP_SHOWSTEEL});
    s.Popup.push_back({"Show steel", "", -1, WM_APP_SHOWSTEEL});
  }
  if (HasTimberKind()) {
    s.Menu.push_back({"Show timber", "Alt+T", -1, WM_APP_SHOWTIMBER});
    s.Popup.push_back({"Show timber", "", -1, WM_APP_SHOWTIMBER});
  }
  s.Rect = WinRect();
  s.BringToFront = BringToFront;
  // Edit and XMLReadFromNode clear IsNew, so a beam once edited, or read from a project, no longer
  // asks for this.
  s.ExpandIfNew = BringToFront && IsNew;
  return s;
}

void TBeam::Disp(bool BTF) {
  // While items are renumbered or a project loads, numbers and parts may be half changed, so
  // nothing is analysed or shown.
  if (Renumbering || ProjectLoading) return;
  if (Edited()) RecalcAndRefresh();
  // Refresh lets the sheet wait when no window is open, so it has to be written before its lines
  // are shown. The analysis comes first, or the sheet would be written from old results.
  WriteOwedSheet();
  const bool design = fWhat >= whStlBeam && fWhat <= whRCBeam;
  TBeamPart* steel = CanShowStl() ? ExistingPart(TBeamPartKind::Steel) : nullptr;
  TBeamPart* timber = CanShowTim() ? ExistingPart(TBeamPartKind::Timber) : nullptr;
  TBeamPart* rc = CanShowRC() ? ExistingPart(TBeamPartKind::RC) : nullptr;
  // A design kind whose part is missing, such as one nobody registered, fails this test and is
  // shown in the loads viewer below.
  if (design && (steel || timber || rc)) {
    // The design's own sheet replaces the loads viewer. The closing is posted, not sent, so it
    // does not run in the middle of this call.
    if (ItemWindowOpen(WinNo())) PostToMainForm(WM_APP_CLOSEWINDOWS, kTagCloseWindows, WinNo());
    // A beam with both designs shows steel unless the timber sheet is the active window. With
    // window number 200, timber is shown when 203 is active, or when there is no steel part.
    if (fWhat == whStlTimBeam && timber && (!steel || SendToMainForm(WM_APP_GETACTIVEWINNO) == WinNo() + 3)) {
      timber->Disp(true);
    } else if (steel) {
      steel->Disp(true);
    } else if (timber) {
      timber->Disp(true);
    } else {
      rc->Disp(true);
    }
    return;
  }
  BeamWindows().ShowViewer(LoadsViewerSpec(BTF), DispLines);
  LastWinId = Id();
}

// Shows the steel sheet: doSummary and doDetails set its form, doOpp switches to the other one,
// and other values leave it as it was. Without a steel part the beam is shown by Disp instead.
void TBeam::StlDisp(TDispOps TDO) {
  if (Edited()) RecalcAndRefresh();
  WriteOwedSheet();
  TBeamPart* s = HasSteelKind() ? ExistingPart(TBeamPartKind::Steel) : nullptr;
  if (!s) {
    Disp(true);
    return;
  }
  if (TDO == doSummary || TDO == doDetails) s->SetShowDetails(TDO == doDetails);
  if (TDO == doOpp) s->SetShowDetails(!s->ShowDetails());
  s->Disp(true);
}

// The timber counterpart of StlDisp, with the same handling of the display option and the same way
// back to Disp.
void TBeam::TimDisp(TDispOps TDO) {
  if (Edited()) RecalcAndRefresh();
  WriteOwedSheet();
  TBeamPart* t = HasTimberKind() ? ExistingPart(TBeamPartKind::Timber) : nullptr;
  if (!t) {
    Disp(true);
    return;
  }
  if (TDO == doSummary || TDO == doDetails) t->SetShowDetails(TDO == doDetails);
  if (TDO == doOpp) t->SetShowDetails(!t->ShowDetails());
  t->Disp(true);
}

void TBeam::RCDisp(TDispOps /*TDO*/) {
  try {
    if (Edited()) RecalcAndRefresh();
    WriteOwedSheet();
    // Unlike the steel and timber versions this has no way back to Disp: when RCBeam() gives no
    // part, nothing is shown.
    if (TBeamPart* r = RCBeam()) r->Disp(true);
  } catch (const std::exception& e) {
    ShowErrorBox("Beam " + std::to_string(Id()) + " error", std::string("Beam RC display error: ") + e.what(),
                 "Item " + std::to_string(Id()));
    // Passed on after the box, so the caller also learns that the display failed.
    throw;
  }
}

void TBeam::Edit() {
  IsNew = false;
  if (Edited()) RecalcAndRefresh();
  // From the splice or the openings window the editor opens on that page.
  const auto active = static_cast<int>(SendToMainForm(WM_APP_GETACTIVEWINNO));
  // With window number 200 an active window 208 opens page 4 and 205 opens page 3; any other
  // window opens page 0.
  const int page = active == WinNo() + BeamPartWinOffset(TBeamPartKind::Splice)        ? 4
                   : active == WinNo() + BeamPartWinOffset(TBeamPartKind::WebOpenings) ? 3
                                                                                       : 0;
  // The editor is reached through a hook, and until one is set Edit only brings the analysis up to
  // date.
  if (EditLoads) EditLoads(Id(), page);
}

void TBeam::Refresh(int /*DebugTrack*/) {
  // The analysis below does the work that reading the project put off.
  unworkedSinceRead_ = false;
  // Not Loads(): a list just read would be worked out here only to be
  // cleared, and the analysis works it all out again.
  GetBeamData().LoadsAsRead().MarkAllChanged();
  // A user refreshed while no window shows it: its sheet waits to be read,
  // and there is no window to give text.
  const bool shown = AnyWindowOpen();
  {
    // Only for this analysis, also when it fails.
    struct Owe {
      // The destructor lowers the flag on every way out of the block, an exception included; a
      // flag left up would make a later analysis put off a sheet that a window needs.
      bool& owe;
      ~Owe() { owe = false; }
    } owe{oweSheet_};
    oweSheet_ = !shown;
    Analyse();
  }
  // The flag is down again by now, because its block has ended, and the results are new. Windows
  // refreshed any earlier would get the old text.
  if (shown) RefreshWindows();
  // Open diagrams follow the loads as the sheets do.
  BeamWindows().NoteLoadsChanged(WinNo() + 6);
  BeamWindows().NoteLoadsChanged(WinNo() + 7);
}

// Gives new text to the windows that are already open and opens none. Lines come in as a function,
// so the text of a closed window is never built.
void TBeam::RefreshWindows() {
  // Only the windows that are open take text: the others' text is not built.
  auto setText = [](int Win, const auto& Lines, const std::string& Caption) {
    if (ItemWindowOpen(Win)) BeamWindows().SetViewerText(Win, Lines(), Caption);
  };
  // The text of a design window: the beam's own lines first, then the part's, in full when details
  // are on and in the shorter display form otherwise.
  auto withPart = [this](TBeamPart* p) {
    // DispLines is copied next, so a sheet still owed must be written by now.
    WriteOwedSheet();
    platform::TStringList lines;
    for (const std::string& l : DispLines.Lines()) lines.Add(l);
    if (p) {
      const auto more = p->ShowDetails() ? p->PrintLines() : p->DispLines();
      for (const std::string& l : more->Lines()) lines.Add(l);
    }
    return lines;
  };
  switch (fWhat) {
    case whLdOnlyBeam:
      setText(
          WinNo(), [this]() -> const platform::TStringList& { return *ItemSheetLines(this); }, GetCaption());
      break;
    case whStlBeam:
    case whStlTimBeam:
    case whTimBeam:
    case whRCBeam:
      // Each part has its window at its own offset from the beam's number: 1 for steel, 3 for
      // timber and 10 for RC.
      for (TBeamPartKind k : {TBeamPartKind::Steel, TBeamPartKind::Timber, TBeamPartKind::RC})
        if (TBeamPart* p = ExistingPart(k))
          setText(
              WinNo() + BeamPartWinOffset(k), [&] { return withPart(p); }, p->Caption());
      // A design kind whose design is not built shows in the loads viewer.
      setText(
          WinNo(), [this]() -> const platform::TStringList& { return *ItemSheetLines(this); }, GetCaption());
      break;
    default:
      break;
  }
}

// Chooses the sheet to print when none is named: loads for a loads-only beam, the calculation for
// a design. A steel/timber beam gives its steel calculation, and an unknown kind an empty list
// rather than nullptr.
std::unique_ptr<platform::TStringList> TBeam::DefPrintLines() {
  switch (fWhat) {
    case whLdOnlyBeam:
      return GetPrintLines(2);
    case whStlBeam:
    case whStlTimBeam:
    case whRCBeam:
      return GetPrintLines(4);
    case whTimBeam:
      return GetPrintLines(64);
    default:
      return std::make_unique<platform::TStringList>();
  }
}

void TBeam::PrintDiag(int DiagNo) {
  // Diagram numbers are not picture numbers: diagram 3 is picture 4, because JPEG gives number 3
  // to the splice. Any other diagram, or 3 on a beam without openings, prints nothing.
  if (DiagNo != 2 && DiagNo != 3) return;
  if (DiagNo == 3 && OpeningCount() == 0) return;
  if (Edited()) RecalcAndRefresh();
  platform::TStringList ts;
  ts.Add("<e>Beam<->: <e>" + SheetText(Location()));
  ts.Add("");
  // Picture 2 is the B.M. and S.F. diagram, picture 4 the openings' elevation.
  ts.Add(ItemPictureLine(Id(), DiagNo == 2 ? 2 : 4));
  BeamWindows().PrintSheet(Id(), ts,
                           DiagNo == 2 ? "Print B.M. & S.F. diagram" : "Print web openings diagram");
}

// Builds one sheet. PrintWhat is a single value of those PrintDesc names, not a sum of them; a
// value without a case gives an empty list. The timber sheets can give nullptr, so callers must
// test the result.
std::unique_ptr<platform::TStringList> TBeam::GetPrintLines(int PrintWhat) {
  try {
    if (Edited()) RecalcAndRefresh();
    WriteOwedSheet();
    auto ts = std::make_unique<platform::TStringList>();
    auto append = [&ts](const platform::TStringList& src) {
      for (const std::string& l : src.Lines()) ts->Add(l);
    };
    // The loads part of a sheet, with the diagrams its print options ask for.
    auto appendLoads = [&] {
      // The loads part of the sheet is copied as it was last written, which is why the analysis
      // and the owed sheet come first.
      append(PrintLines);
      if (GetPrintLoadDiagram()) ts->Add(ItemPictureLine(Id(), 1));
      if (GetPrintBMSFDiagram()) ts->Add(ItemPictureLine(Id(), 2));
    };
    TBeamPart* steel = ExistingPart(TBeamPartKind::Steel);
    TBeamPart* timber = ExistingPart(TBeamPartKind::Timber);
    TBeamPart* rc = ExistingPart(TBeamPartKind::RC);
    switch (PrintWhat) {
      case 2:
        appendLoads();
        break;
      case 4:
        // Steel and RC share this value. The loads come first, then the part's own lines, and
        // steel is taken if both parts exist.
        if (steel || rc) {
          appendLoads();
          append(*(steel ? steel : rc)->PrintLines());
        } else if (fWhat != whLdOnlyBeam) {
          // The design is not available: the loads sheet says so.
          appendLoads();
        }
        break;
      case 8:
        // A loads-only beam has no design but does have an analysis, which takes the same form as
        // a steel beam's.
        if (steel || fWhat == whLdOnlyBeam)
          append(*StlAnalysisLines());
        else if (auto rcLines = rc ? rc->AnalysisLines() : nullptr)
          append(*rcLines);
        break;
      case 16:
        if (TBeamPart* h = ExistingPart(TBeamPartKind::WebOpenings); h && OpeningCount() > 0)
          append(*h->PrintLines());
        break;
      case BeamSpliceSheet:
        if (IsSpliced()) append(*ExistingPart(TBeamPartKind::Splice)->PrintLines());
        break;
      case 64:
        // Without a timber part a timber beam still prints its loads; for any other kind there is
        // no such sheet, which nullptr tells the caller.
        if (!timber) {
          if (fWhat != whTimBeam) return nullptr;
          // The design is not available: the loads sheet says so.
          appendLoads();
          break;
        }
        appendLoads();
        append(*timber->PrintLines());
        break;
      case 128:
        // An analysis sheet has no loads part to fall back on, so here a missing part gives
        // nullptr for a timber beam too.
        if (!timber) return nullptr;
        append(*TimAnalysisLines());
        break;
      default:
        break;
    }
    return ts;
  } catch (const std::exception& e) {
    ShowErrorBox("Beam " + std::to_string(Id()) + " error", std::string("GetPrintLines error: ") + e.what());
    throw;
  }
}

// Words the same values that GetPrintLines and ValidPrtOps use. The values 4 and 8 serve both
// steel and RC, so their wording depends on the beam's kind.
std::string TBeam::PrintDesc(int Op) {
  switch (Op) {
    case 1:
      return "Page heading only";
    case 2:
      return "Beam loads only";
    case 4:
      return fWhat == whRCBeam ? "RC beam calculation" : "Steel beam calculation";
    case 8:
      return fWhat == whRCBeam ? "RC beam analysis" : "Steel beam analysis";
    case 16:
      return "Beam web opening(s)";
    case 32:
      return "Splice(s)";
    case 64:
      return "Timber beam calculation";
    case 128:
      return "Timber beam analysis";
    default:
      return "N/A";
  }
}

// The sheets a beam can print, as a sum of the values in PrintDesc: 3 is heading and loads, 15
// adds the calculation (4) and analysis (8), and 195 is 1 + 2 + 64 + 128 for timber. A splice adds
// 32, which turns 15 into 47 and 207 into 239, and openings add 16: a spliced steel beam with
// openings gives 63.
int TBeam::ValidPrtOps() {
  const bool openings = OpeningCount() > 0;
  switch (fWhat) {
    case whLdOnlyBeam:
      return 3;
    case whStlBeam:
      return (IsSpliced() ? 47 : 15) | (openings ? 16 : 0);
    case whTimBeam:
      return 195;
    case whStlTimBeam:
      return (IsSpliced() ? 239 : 207) | (openings ? 16 : 0);
    case whRCBeam:
      return 15;
    default:
      return 2;
  }
}

// Pictures 1 and 2 are drawn from the item number by the chart code, the rest by the part that
// owns them. The number is handed on unchanged, so a part sees the beam's numbering.
std::unique_ptr<TJPEG> TBeam::JPEG(int ImageNo, TBMPRect Sz) {
  try {
    TBeamPart* p = nullptr;
    switch (ImageNo) {
      case 1:
        return ChartJPEG1(Id(), Sz);
      case 2:
        return ChartJPEG2(Id(), Sz);
      case 3:
        if (IsSpliced()) p = ExistingPart(TBeamPartKind::Splice);
        break;
      case 4:
        if (OpeningCount() > 0) p = ExistingPart(TBeamPartKind::WebOpenings);
        break;
      case 5:
        p = RCBeam();
        break;
      default:
        WarningDlg("Invalid beam JPEG request " + std::to_string(ImageNo));
        // An unknown number gives an empty picture after the warning, whereas a known one whose
        // part is missing gives nullptr.
        return std::make_unique<TJPEG>();
    }
    return p ? p->Picture(ImageNo, Sz) : nullptr;
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "Beam JPEG error [" + std::to_string(ImageNo) + "]: " + e.what());
    throw;
  }
}

std::string TBeam::ProgramCodeStr() {
  // Each test overwrites the one before, so their order is the ranking: a beam with both a splice
  // and openings reports Zv110, and the bearing test at the end outranks the rest.
  std::string code = "Zv100";
  if (IsSpliced()) code = "Zv102";
  if (OpeningCount() > 0) code = "Zv110";
  if (NoteLines() > 0) code = "Zv110";
  if (fWhat == whRCBeam) code = "Zv300";
  // Masonry units that only the 2012 National Annex tables cover.
  for (TBeamPartKind k : {TBeamPartKind::Steel, TBeamPartKind::Timber})
    if (TBeamPart* p = ExistingPart(k))
      if (TBearings* b = p->Bearings(); b && b->Uses2012NA()) code = "Zv301";
  return code;
}

std::string TBeam::ItemName() {
  static const char* const names[] = {
      "Beam: ", "Beam: ", "Steel beam: ", "Timber beam: ", "Steel/Timber beam: ", "RC beam: "};
  // The kind is the index itself, so the table has to follow the order of the enumeration. A kind
  // out of range takes entry 1 instead of reading past the table.
  const int k = fWhat >= whLdOnlyBeam && fWhat <= whRCBeam ? fWhat : 1;
  return names[k] + GetLocation();
}

std::string TBeam::PrjMgrLine() {
  try {
    // The whole analysis, as the sheet has it: the manager's line is often
    // the first thing to ask for a beam just read.
    if (Edited()) WorkOut();
    TBeamLoadList& L = Loads();
    std::string line =
        FloatToStrPad(3, 0, Id()) + ": Beam: " + GetLocation() + " [" + FloatToStrMax3DP(L.Span());
    // A span of 5 with a right cantilever of 1.5 reads "[5+1.5 m.]".
    if (L.RHCantLen() > 0) line += "+" + FloatToStrMax3DP(L.RHCantLen());
    line += " m.]";
    if (HasSteelKind())
      if (TBeamPart* s = ExistingPart(TBeamPartKind::Steel); s && !s->ShortSectName().empty()) {
        // Section names carry markup for the sheets, and this line is plain text.
        line += " " + MarkupToPlainText(s->ShortSectName());
        // A failing splice fails the beam as its design does.
        if (!s->FailMsg().empty() || !SpliceFailMsg().empty())
          line = "!!! " + line;
        else if (s->Flagged())
          line = "? " + line;
      }
    // A failing opening fails the beam.
    if (TBeamPart* h = OpeningCount() > 0 ? ExistingPart(TBeamPartKind::WebOpenings) : nullptr;
        h && !h->FailMsg().empty() && line.rfind("!!! ", 0) != 0) {
      // A failure outranks a query, so the "? " a flagged steel design left is taken off first.
      // The test above keeps a beam already marked as failing from getting a second mark here.
      if (line.rfind("? ", 0) == 0) line.erase(0, 2);
      line = "!!! " + line;
    }
    if (CanShowTim()) {
      // The part is used untested: this relies on CanShowTim() being true only when the timber
      // part exists.
      TBeamPart* t = ExistingPart(TBeamPartKind::Timber);
      line += " " + MarkupToPlainText(t->ShortSectName());
      if (!t->FailMsg().empty()) line = "!!! " + line;
    }
    if (CanShowRC()) {
      TBeamPart* r = ExistingPart(TBeamPartKind::RC);
      line += " " + MarkupToPlainText(r->ShortSectName());
      if (!r->FailMsg().empty()) line = "!!! " + line;
    }
    if (fWhat == whLdOnlyBeam && !ScriptPrjMgrLine.empty()) line += " " + ScriptPrjMgrLine;
    return line;
  } catch (const std::exception& e) {
    ShowErrorBox("Beam " + std::to_string(Id()) + " error",
                 std::string("Project Manager get line error: ") + e.what());
    // Thrown as a new platform::Exception with the text added, so the caller no longer sees the
    // type of the original.
    throw platform::Exception(std::string("Beam GetPrjMgrLine error: ") + e.what());
  }
}

void TBeam::AddSummaryLines(platform::TStringList& ts) {
  // Remembered because the first line added here is completed at the very end, when the number of
  // lines is known.
  const int start = ts.Count();
  if (Edited()) RecalcAndRefresh();
  TBeamLoadList& L = Loads();
  const float R1u = L.GetReactR1(eqNoFactor), R2u = L.GetReactR2(eqNoFactor);
  // As the sheet prints them, so that a reaction passed on reads the same.
  const int d = 2;
  float R1f, R2f;
  if (ProjectInfo.UseEq == ueq610ab) {
    // The larger of the two equations is taken for each support by itself, so R1 may come from
    // 6.10a and R2 from 6.10b. With 42.1 and 45.3 the line shows 45.30.
    R1f = std::max(L.GetReactR1(eq610a), L.GetReactR1(eq610b));
    R2f = std::max(L.GetReactR2(eq610a), L.GetReactR2(eq610b));
  } else {
    R1f = L.GetReactR1(eq610);
    R2f = L.GetReactR2(eq610);
  }
  ts.Add(FloatToStrPad(3, 0, Id()) + ":<!>Beam: " + SheetText(Location()));
  std::string span = "<!>Span: " + FloatToStrMax3DP(L.Span()) + " m.";
  if (L.IsLHCantBeam()) span += " + " + LengthText(L.LHCantLen()) + " m. LH cantilever";
  if (L.IsRHCantBeam() && L.Span() > 0) span += " + " + LengthText(L.RHCantLen()) + " m. RH cantilever";
  // A member that is only a cantilever has no span to name, so this replaces the text put together
  // above.
  if (L.IsCantOnly()) span = "<!>Cantilever: " + FloatToStrMax3DP(L.RHCantLen()) + " m.";
  ts.Add(span);
  // A reaction that is not a number is printed as 0.
  auto r = [d](float x) { return FloatToStrDP(d, false, std::isnan(x) ? 0.0f : x); };
  ts.Add("<!>Reactions (unfactored/factored):  R1: " + r(R1u) + "/" + r(R1f) + " kN" + "; R2: " + r(R2u) +
         "/" + r(R2f) + " kN");
  // A support that lifts: the holding-down force the sheet gives, often the
  // one number passed on to whoever fixes the member down.
  const bool lh = L.IsLHCantBeam(), rh = L.IsRHCantBeam();
  float u1 = 0, u2 = 0;
  if (lh || rh) {
    // A cantilever tips the beam about the support beside it and lifts the far one, so the right
    // cantilever is looked at for R1 and the left one for R2.
    if (rh) u1 = L.R1FactMin();
    if (lh) u2 = L.R2FactMin();
  } else if (L.Span() > 0) {
    // Without cantilevers either end can lift, for instance under an upward load, so both are
    // asked for.
    u1 = L.LeastDesignReaction(1);
    u2 = L.LeastDesignReaction(2);
  }
  std::string lifts;
  // Uplift is a negative reaction. With u1 at -3.2 and u2 at 1 the line names R1 alone; when
  // neither is negative there is no line.
  if (u1 < 0) lifts = "R1: " + r(u1) + " kN";
  if (u2 < 0) lifts += (lifts.empty() ? "" : "; ") + std::string("R2: ") + r(u2) + " kN";
  if (!lifts.empty()) ts.Add("<!>Uplift (least factored reactions):  " + lifts);
  if (ProjectInfo.SummaryNotes && L.HasNotes() && !IsScriptText(&L.Notes())) {
    // MergeNotes gets a copy, so whatever it does to its list leaves the beam's notes as they are.
    platform::TStringList notes;
    for (const std::string& l : L.Notes().Lines()) notes.Add(l);
    MergeNotes(&notes, &ts, 2, false);
  }
  if (fWhat == whStlTimBeam) ts.Add("");
  // The design blocks follow in a fixed order: steel, the openings and splice that belong to it,
  // timber, then RC. The blank lines set the two designs of a steel/timber beam apart.
  if (TBeamPart* s = CanShowStl() ? ExistingPart(TBeamPartKind::Steel) : nullptr) s->AddSummaryLines(ts);
  if (OpeningCount() > 0) ExistingPart(TBeamPartKind::WebOpenings)->AddSummaryLines(ts);
  if (IsSpliced()) ExistingPart(TBeamPartKind::Splice)->AddSummaryLines(ts);
  if (fWhat == whStlTimBeam) ts.Add("");
  if (TBeamPart* t = CanShowTim() ? ExistingPart(TBeamPartKind::Timber) : nullptr) t->AddSummaryLines(ts);
  if (TBeamPart* rc = CanShowRC() ? ExistingPart(TBeamPartKind::RC) : nullptr) rc->AddSummaryLines(ts);
  for (const std::string& l : fSummaryLines.Lines()) ts.Add("<!>" + l);
  const int k = ts.Count() - start;
  // Marks the block for whoever reads the summary: the first line starts with the character 1F and
  // then the number of lines as one character, itself included. A beam that added five lines
  // starts with 1F 05.
  if (k > 0) ts[start] = std::string("\x1F") + static_cast<char>(k) + ts[start];
}

void TBeam::AddQALines(platform::TStringList& ts) {
  // The same own-weight passes as the sheet: a design chosen or checked with
  // the own weight it raises.
  Analyse();
  TBeamLoadList& L = Loads();
  const std::string uid = std::to_string(UniqueId());
  const std::string beam = uid + ",Beam ";
  ts.Add("");
  static const char* const kinds[] = {
      "", "Loads only beam", "Steel beam", "Timber beam", "Steel/Timber beam", "RC beam"};
  // Indexed by the kind as in ItemName, with entry 1 again standing for a kind out of range.
  ts.Add(uid + ",ItemType," + kinds[fWhat >= whLdOnlyBeam && fWhat <= whRCBeam ? fWhat : 1]);
  ts.Add(beam + "itemNo," + std::to_string(Id()));
  ts.Add(beam + "desc," + QAField(ReplaceQAId(GetLocation(), Id())));
  ts.Add(beam + "span," + QANumber(L.Span()));
  if (L.LHCantLen() > 0) ts.Add(beam + "LH cant len," + QANumber(L.LHCantLen()));
  if (L.RHCantLen() > 0) ts.Add(beam + "RH cant len," + QANumber(L.RHCantLen()));
  ts.Add(beam + "R1 unf dead," + QANumber(L.R1UnfAllDeadLoads()));
  ts.Add(beam + "R1 unf live," + QANumber(L.R1UnfAllLiveLoads()));
  ts.Add(beam + "R1 unf total," + QANumber(L.R1UnfAllLoads()));
  // Picks the equation with the larger total for one support; equal totals give 6.10b. The dead
  // and live figures are then asked for with that same equation, so they are the parts of the
  // total written beside them.
  auto governing = [&](bool R1) {
    if (ProjectInfo.UseEq == ueq610) return eq610;
    const float a = R1 ? L.GetReactR1(eq610a) : L.GetReactR2(eq610a);
    const float b = R1 ? L.GetReactR1(eq610b) : L.GetReactR2(eq610b);
    return a > b ? eq610a : eq610b;
  };
  const TEquation e1 = governing(true);
  ts.Add(beam + "R1 fact dead," + QANumber(L.GetReactR1Dead(e1)));
  ts.Add(beam + "R1 fact live," + QANumber(L.GetReactR1Live(e1)));
  ts.Add(beam + "R1 fact total," + QANumber(L.GetReactR1(e1)));
  const bool span = L.Span() > 0;
  // A member that is only a cantilever has no second support and no span results, so these lines
  // are left out rather than written as noughts.
  if (span) {
    ts.Add(beam + "R2 unf dead," + QANumber(L.R2UnfAllDeadLoads()));
    ts.Add(beam + "R2 unf live," + QANumber(L.R2UnfAllLiveLoads()));
    ts.Add(beam + "R2 unf total," + QANumber(L.R2UnfAllLoads()));
    const TEquation e2 = governing(false);
    ts.Add(beam + "R2 fact dead," + QANumber(L.GetReactR2Dead(e2)));
    ts.Add(beam + "R2 fact live," + QANumber(L.GetReactR2Live(e2)));
    ts.Add(beam + "R2 fact total," + QANumber(L.GetReactR2(e2)));
    const TValPos M = L.SpanMaxBM(), V = L.SpanMaxSF(loMax);
    ts.Add(beam + "span max BM," + QANumber(M.LdValue) + " at " + QANumber(M.LdPos));
    ts.Add(beam + "span max SF," + QANumber(V.LdValue) + " at " + QANumber(V.LdPos));
    ts.Add(beam + "span DL deflection," + QANumber(L.SpanDefDead()));
    ts.Add(beam + "span LL deflection," + QANumber(L.SpanDefLive()));
    ts.Add(beam + "span TL deflection," + QANumber(L.SpanDefTotal()));
  }
  // Writes the same five results for whichever cantilever it is given. With unique id 7 the names
  // become "7,Beam LH cant max BM" for a beam's left end and "7,Cant max BM" for a member that is
  // only a cantilever.
  auto cantBlock = [&](const std::string& prefix, const std::string& key, const TValPos& M, const TValPos& V,
                       float dd, float dl, float dt) {
    ts.Add(prefix + key + "max BM," + QANumber(M.LdValue) + " at " + QANumberDP(2, M.LdPos));
    ts.Add(prefix + key + "max SF," + QANumber(V.LdValue) + " at " + QANumberDP(2, V.LdPos));
    ts.Add(prefix + key + "DL deflection," + QANumber(dd));
    ts.Add(prefix + key + "LL deflection," + QANumber(dl));
    ts.Add(prefix + key + "TL deflection," + QANumber(dt));
  };
  if (span && L.IsLHCantBeam())
    cantBlock(beam, "LH cant ", L.LHCantMaxBM(), L.LHCantMaxSF(), L.LHCantDefDead(), L.LHCantDefLive(),
              L.LHCantDefTotal());
  if (span && L.IsRHCantBeam())
    cantBlock(beam, "RH cant ", L.RHCantMaxBM(), L.RHCantMaxSF(), L.RHCantDefDead(), L.RHCantDefLive(),
              L.RHCantDefTotal());
  if (L.IsCantOnly())
    cantBlock(uid + ",Cant ", "", L.RHCantMaxBM(), L.RHCantMaxSF(), L.RHCantDefDead(), L.RHCantDefLive(),
              L.RHCantDefTotal());
  auto design = [&](TBeamPartKind k) {
    if (TBeamPart* p = ExistingPart(k)) {
      // Set again just before the part writes, so that its id cannot lag behind the beam's.
      p->SetUniqueId(UniqueId());
      p->AddQALines(ts);
    }
  };
  switch (fWhat) {
    case whStlBeam:
      design(TBeamPartKind::Steel);
      if (IsSpliced()) design(TBeamPartKind::Splice);
      if (OpeningCount() > 0) design(TBeamPartKind::WebOpenings);
      break;
    case whTimBeam:
      design(TBeamPartKind::Timber);
      break;
    case whStlTimBeam:
      design(TBeamPartKind::Steel);
      design(TBeamPartKind::Timber);
      break;
    case whRCBeam:
      design(TBeamPartKind::RC);
      break;
    default:
      break;
  }
}

// ---- Project file

void TBeam::XMLSaveToNode(const TXmlNode& Node) {
  try {
    // Loads() works out a list that was only read, so saving a project derives the loads of beams
    // nobody has opened yet.
    TBeamLoadList& L = Loads();
    Node.AttributeAdd("ItemType", "Beam");
    Node.AttributeAdd("UniqueID", UniqueId());
    Node.AttributeAdd("Location", L.Location());
    // A span that was refused goes back as the text it was read from. Writing the 0 used in its
    // place would lose what the user had entered.
    Node.AttributeAdd("Span", L.SpanRefused() ? L.SpanUnread() : FloatToDotStrDP(3, false, L.Span()));
    Node.AttributeAdd("AutoOW", YesNoText[L.AutoOW() ? 1 : 0]);
    WritePrintOptions(Node, "PrintPrjOps");
    Node.AttributeAdd("PrintLoadDiag", YesNoText[L.PrintLoadDiagram() ? 1 : 0]);
    Node.AttributeAdd("PrintBMSFDiag", YesNoText[L.PrintBMSFDiagram() ? 1 : 0]);
    // Flags kept as the file gave them go back so.
    const bool flags[3] = {HasSteelKind(), HasTimberKind(), fWhat == whRCBeam};
    const char* const flagNames[3] = {"Steel", "Timber", "RC"};
    // For a beam refused on its kind, a flag that was in the file is written as it was, while one
    // that was missing becomes N.
    for (std::size_t i = 0; i < 3; ++i)
      Node.AttributeAdd(flagNames[i], !kindRefused_.empty() && kindTexts_[i] ? *kindTexts_[i]
                                      : flags[i]                             ? std::string("Y")
                                                                             : std::string("N"));
    L.XMLSaveToNode(Node);
    // A refused beam made no parts, so counting them would write 0 openings and no splice. The
    // values kept from the file are written instead.
    if (kindRefused_.empty()) {
      Node.AttributeAdd("WebOpenings", OpeningCount());
      Node.AttributeAdd("Splices", YesNoText[IsSpliced() ? 1 : 0]);
    } else {
      Node.AttributeAdd("WebOpenings", keptOpenings_);
      Node.AttributeAdd("Splices", keptSpliced_);
    }
    // Writes one design. A part that exists writes itself; failing that, the element kept from the
    // file is copied back, so a project saved without that design loses nothing of it.
    auto write = [&](TBeamPartKind k, const TXmlNode& Parent) {
      if (TBeamPart* p = ExistingPart(k)) {
        const TXmlNode el = Parent.NodeNew(BeamPartElement(k));
        p->XMLSaveToNode(el);
        // The openings are kept inside the steel design's element.
        if (k == TBeamPartKind::Steel && OpeningCount() > 0)
          ExistingPart(TBeamPartKind::WebOpenings)
              ->XMLSaveToNode(el.NodeNew(BeamPartElement(TBeamPartKind::WebOpenings)));
        // So is the splice, which the steel element announces.
        if (k == TBeamPartKind::Steel && IsSpliced()) {
          el.SetAttribute("Spliced", "Y");
          // XMLReadFromNode looks for SPLICES, so that name is written here and not the SPLICE
          // that BeamPartElement gives.
          ExistingPart(TBeamPartKind::Splice)->XMLSaveToNode(el.NodeNew("SPLICES"));
        }
      } else if (kept_[static_cast<std::size_t>(k)]) {
        Parent.NodeNew(BeamPartElement(k))
            .CopyFrom(TXmlNode(kept_[static_cast<std::size_t>(k)]->document_element()));
      }
    };
    // A refused beam has no kind to go by, so each design is tried, and those with a kept element
    // are written.
    if (HasSteelKind() || !kindRefused_.empty()) write(TBeamPartKind::Steel, Node);
    if (HasTimberKind() || !kindRefused_.empty()) write(TBeamPartKind::Timber, Node);
    if (fWhat == whRCBeam || !kindRefused_.empty()) write(TBeamPartKind::RC, Node);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Error saving beam data") + e.what());
    throw;
  }
}

// Expects the user's decimal separator, so text from a project file has its dots replaced before
// it comes here.
bool SpanWithUnit(const std::string& Text, double& Metres) {
  const std::string t = Trim(Text);
  const char dec = platform::Locale().DecimalSeparator;
  // A text that starts with no number is none, whatever the evaluator makes of it.
  if (t.empty() || !(std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == dec)) return false;
  // Read as a length: a comma that is not the user's separator, or letters
  // that are no unit of length, are no span.
  return TryEvaluateQuantity(t, TQuantity::Length, Metres);
}

// A span as the file holds it (metres, a dot for the decimals). One that is
// not a number, or not a length a beam can have, is reported in the read's
// error box and kept as given: the beam is refused on it, never designed on
// nought, until a span is given.
float TBeam::ReadSpan(const std::string& Text, std::string* Why) {
  constexpr double MaxSpan = MaxMemberLengthM;
  const std::string t = Trim(Text);
  double v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The number has to use up the whole text: "6.5" is read, while "6,5" stops at the comma and is
  // not taken as 6. "6.5 m" stops at the space and goes on to the reading with units.
  bool read = !t.empty() && ec == std::errc() && end == t.data() + t.size();
  // A span written with its unit is read in that unit ("." decimals, as the file's).
  if (!read) read = SpanWithUnit(ReplaceChar('.', platform::Locale().DecimalSeparator, t), v);
  // from_chars also accepts "inf" and "nan" as numbers, so being finite is tested apart from the
  // range. Both ends of the range are allowed.
  if (read && std::isfinite(v) && v >= 0 && v <= MaxSpan) return static_cast<float>(v);
  const std::string why =
      "Span \"" + UnreadSizeShown(Text) + "\" " +
      (read ? "is outside 0 to " + FloatToStrMax3DP(MaxSpan) + " m" : "cannot be read as a length");
  ShowErrorBox("Project file error",
               "Beam " + Location() + ": " + why + ": the beam is not checked until a span is given",
               "Item " + std::to_string(Id()));
  // Set on refusal only. The 0 returned then looks like a span given as 0, so the caller tells
  // them apart by whether Why holds text.
  if (Why != nullptr) *Why = why;
  return 0;
}

void TBeam::XMLReadFromNode(const TXmlNode& Node) {
  try {
    // A beam from a file is not a new one, so its viewer does not ask to be expanded.
    IsNew = false;
    SetEdited(false);
    // Its attributes are found in one pass, in the order they are written;
    // those read elsewhere are named too, so that each is found at the first
    // look rather than sought through the whole table.
    static constexpr auto A = XmlAttributeTable(
        "ItemType", "UniqueID", "Location", "Span", "AutoOW", "PrintPrjOps", "PrintLoadDiag", "PrintBMSFDiag",
        "Steel", "Timber", "RC", "Loads", "NoteLines", "NoteFormat", "WebOpenings", "Splices");
    const TXmlAttributeValues v(Node, A);
    SetUniqueId(v.Integer(A["UniqueID"], 0));
    // The first letter is enough, so both Y and the older Yes count.
    auto yes = [&](std::size_t at) { return v.First(at) == 'Y'; };
    // Each kind flag is Y or N (older files spelt them out), or none given. Any
    // other text makes the beam one of no kind: never taken as N, which would
    // drop its design.
    std::string kindWhy;
    std::array<std::optional<std::string>, 3> kindTexts;
    {
      const std::size_t at[3] = {A["Steel"], A["Timber"], A["RC"]};
      const char* const names[3] = {"Steel", "Timber", "RC"};
      for (std::size_t i = 0; i < 3; ++i) {
        // A missing flag is no error: it counts as not set and leaves no text to write back.
        if (!v.Has(at[i])) continue;
        const std::string_view t = v.Value(at[i]);
        // Each text is kept, the good ones too, but only the first bad one gives the reason.
        kindTexts[i] = std::string(t);
        if (t != "Y" && t != "N" && t != "Yes" && t != "No" && kindWhy.empty())
          kindWhy = std::string(names[i]) + " \"" + UnreadSizeShown(t) + "\" is none of Y and N";
      }
    }
    TItemTypes kind;
    // RC outranks the others: with RC, Steel and Timber all Y the beam is an RC beam. Steel and
    // Timber together make the combined kind, and no flag at all a loads-only beam.
    if (yes(A["RC"]))
      kind = whRCBeam;
    else if (yes(A["Steel"]) && yes(A["Timber"]))
      kind = whStlTimBeam;
    else if (yes(A["Steel"]))
      kind = whStlBeam;
    else if (!yes(A["Timber"]))
      kind = whLdOnlyBeam;
    else
      kind = whTimBeam;
    // The flags may still have given a kind, so it is overridden here and no design is made from
    // flags that are partly unreadable.
    if (!kindWhy.empty()) kind = whLdOnlyBeam;
    // Set before the designs are read, because the kind decides below which of them are read.
    SetWhat(kind);
    kindRefused_ = kindWhy;
    // The texts matter only for writing a refused beam back, so they are dropped when the kind was
    // accepted.
    kindTexts_ = kindWhy.empty() ? std::array<std::optional<std::string>, 3>{} : kindTexts;
    keptOpenings_ = v.String(A["WebOpenings"], "0");
    keptSpliced_ = v.String(A["Splices"], "N");
    if (!kindWhy.empty())
      ShowErrorBox("Project file error", "Beam " + Location() + ": " + kindWhy + ": the beam is not checked",
                   "Item " + std::to_string(Id()));
    // Set before the span is read, since ReadSpan names the location in its message.
    SetLocation(LocationText(v.String(A["Location"]), Id()));
    std::string spanWhy;
    const std::string spanText = v.String(A["Span"]);
    GetBeamData().LoadsAsRead().SetSpan(ReadSpan(spanText, &spanWhy));
    // The original text is kept with the reason; XMLSaveToNode writes it back while the span stays
    // refused.
    if (!spanWhy.empty()) GetBeamData().LoadsAsRead().SetSpanUnread(spanText, spanWhy);
    auto isY = [&](std::size_t at) { return std::string_view(v.Value(at, "N")) == "Y"; };
    SetAutoOW(isY(A["AutoOW"]));
    SetPrintLoadDiagram(isY(A["PrintLoadDiag"]));
    SetPrintBMSFDiagram(isY(A["PrintBMSFDiag"]));
    // Opening a project neither parses every load nor fetches every
    // brought-forward reaction: each beam's loads are worked out when first
    // asked for.
    GetBeamData().LoadsAsRead().XMLReadFileNode(Node, false, v.Integer(A["Loads"], 0),
                                                v.Integer(A["NoteLines"], 0));
    // Marked after the whole list is in, so the first call of Loads() derives from complete input.
    // The steps above go through LoadsAsRead(), which derives nothing.
    GetBeamData().SetLoadsAsRead();
    auto read = [&](TBeamPartKind k) {
      const std::size_t slot = static_cast<std::size_t>(k);
      const TXmlNode el = Node.NodeByName(BeamPartElement(k));
      if (TBeamPart* p = Part(k, true)) {
        // A part whose element is missing reads from an empty one made for it, so it goes through
        // the same reading as any other.
        p->XMLReadFromNode(el.IsNull() ? Node.NodeFindOrCreate(BeamPartElement(k)) : el);
        // The file gives inputs, not current results, so the design has to be worked out again.
        p->SetEdited(true);
        if (k == TBeamPartKind::Steel) {
          const TXmlNode openings = (el.IsNull() ? TXmlNode() : el.NodeByName("OPENINGS"));
          // Read when it holds anything: its count alone may be wrong.
          if (!openings.IsNull() &&
              (openings.ReadAttributeInteger("Count", 0) != 0 || openings.Raw().first_child()))
            if (TBeamPart* h = HoleList()) h->XMLReadFromNode(openings);
          const TXmlNode splices = (el.IsNull() ? TXmlNode() : el.NodeByName("SPLICES"));
          if (!splices.IsNull())
            if (TBeamPart* sp = MakeSplicePart()) sp->XMLReadFromNode(splices);
        }
      } else if (!el.IsNull()) {
        // The copy has a document of its own, so it does not depend on the file's document staying
        // in memory until the beam is saved.
        kept_[slot] = std::make_unique<pugi::xml_document>();
        kept_[slot]->append_copy(el.Raw());
      }
    };
    if (HasSteelKind()) read(TBeamPartKind::Steel);
    if (HasTimberKind()) read(TBeamPartKind::Timber);
    if (fWhat == whRCBeam) read(TBeamPartKind::RC);
    // A beam of no kind keeps every design element as read.
    if (!kindRefused_.empty())
      for (TBeamPartKind k : {TBeamPartKind::Steel, TBeamPartKind::Timber, TBeamPartKind::RC})
        if (const TXmlNode el = Node.NodeByName(BeamPartElement(k)); !el.IsNull()) {
          kept_[static_cast<std::size_t>(k)] = std::make_unique<pugi::xml_document>();
          kept_[static_cast<std::size_t>(k)]->append_copy(el.Raw());
        }
    // Once the parts are read: a splice and openings print with the beam.
    ReadPrintOptions(v.Has(A["PrintPrjOps"]) ? v.Value(A["PrintPrjOps"]) : nullptr, 0, ~0);
    // Raised at the end, after the setters above have run, so the first use of the beam analyses
    // it.
    SetEdited(true);
    // Stays up until Refresh clears it.
    unworkedSinceRead_ = true;
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Error reading project file beam data") + e.what());
    throw;
  }
}
