/*
 * Connects a reinforced concrete beam design to the general beam-part interface and builds the
 * design's station-by-station analysis table. Each TRCBeamPart holds one TRCBeam, and its text,
 * picture and viewer calls all read that shared design. Display first rechecks an edited design,
 * then sends its lines and menus to the beam viewer. A registered factory creates these parts on
 * request, and a message handler lets other code reach the data of an RC beam by item number.
 */
#include "timberrc/rc_beam_part.h"

#include <optional>

#include "beam/beam.h"
#include "beam/beam_windows.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "model/item_list.h"
#include "model/markup.h"
#include "sections/section_picture.h"
#include "timberrc/rc_drawing.h"

// CreateDone runs in the body because design_ belongs to the base class and is usable only once
// that base has been built.
TRCBeamPart::TRCBeamPart(int ItemId, int WinNo, TItemTypes Kind)
    : TDesignPart(std::make_unique<TRCBeam>(Kind, ItemId, WinNo, woRCBeam)) {
  design_->CreateDone();
}

// The design and the part each take the flag, so a change here must keep both calls; Disp looks at
// the design's flag.
void TRCBeamPart::SetEdited(bool Value) {
  design_->SetEdited(Value);
  TBeamPart::SetEdited(Value);
}

std::unique_ptr<platform::TStringList> TRCBeamPart::PrintLines() {
  auto ts = std::make_unique<platform::TStringList>();
  for (const std::string& l : design_->PrintLines.Lines()) ts->Add(l);
  // The reinforcement drawing closes the printed sheet.
  ts->Add("");
  // The 5 must match the only image number that Picture accepts.
  ts->Add(ItemPictureLine(design_->Id(), 5));
  return ts;
}

std::unique_ptr<platform::TStringList> TRCBeamPart::DispLines() {
  auto ts = std::make_unique<platform::TStringList>();
  for (const std::string& l : design_->DispLines.Lines()) ts->Add(l);
  return ts;
}

std::unique_ptr<platform::TStringList> TRCBeamPart::AnalysisLines() {
  auto ts = design_->AnalysisTable();
  // With loads, the table starts with title, blank, span, blank, so index 4 puts this line just
  // below the span. Without loads the table is empty and this becomes its only line.
  const std::string line = "<e>Analysis<-> : <s>" + design_->ExtSectNameTagged();
  if (ts->Count() >= 4)
    ts->Insert(4, line);
  else
    ts->Add(line);
  return ts;
}

std::unique_ptr<TJPEG> TRCBeamPart::Picture(int ImageNo, TBMPRect Sz) {
  if (ImageNo != 5) return nullptr;
  // Only the width is used; zero or less falls back to 800.
  const int w = Sz.Width > 0 ? Sz.Width : 800;
  return std::make_unique<TJPEG>(RCBeamDrawingJPEG(design_->Id(), w));
}

// Data is copied only when the source is also an RC part. The design is marked edited either way,
// so the next Disp checks it again.
void TRCBeamPart::AssignFrom(TBeamPart& Source) {
  if (auto* s = dynamic_cast<TRCBeamPart*>(&Source)) design_->Data().Assign(&s->design_->Data());
  design_->SetEdited(true);
}

void TRCBeamPart::Edit() {
  if (TBaseItem* item = GetItemObject(design_->Id())) item->Edit();
}

void TRCBeamPart::Disp(bool BringToFront) {
  TRCBeam& d = *design_;
  if (d.Loads() && d.Loads()->Span() == 0) d.EditMessage();
  // Read before Check, so the viewer's expand choice rests on the state at entry.
  const bool wasNew = d.IsNew;
  if (d.Edited()) d.Check();
  TBaseItem* item = GetItemObject(d.Id());
  TBeamViewerSpec s;
  s.WinNo = d.WinNo();
  s.Item = item;
  s.Caption = d.GetCaption();
  s.MenuName = "&RC Beam";
  s.ColorNo = 39;
  s.Content = vcRCBeam;
  // The analysis entries appear in both menus only when the design has no compression bars.
  const bool noComp = d.Data().CompBarCount == 0;
  s.Menu = {{"-", "", -1, 0},
            {"&Edit ...", "Alt+E", 15, static_cast<int>(WM_APP_EDITITEM)},
            {"&Print ...", "Ctrl+Shift+P", 17, static_cast<int>(WM_APP_PRINTWINDOW)},
            {"-", "", -1, 0},
            {"Toggle details/summary", "Alt+V", -1, static_cast<int>(WM_APP_TOGGLEDETAILS)}};
  if (noComp) s.Menu.push_back({"Show anal&ysis", "Alt+Y", -1, static_cast<int>(WM_APP_SHOWRCANALYSIS)});
  s.Menu.push_back({"Reinforcement &drawing", "Alt+D", -1, static_cast<int>(WM_APP_SHOWRCDRAWING)});
  s.Menu.push_back({"Loading diagram", "", 13, static_cast<int>(WM_APP_LOADDIAGRAM)});
  s.Menu.push_back({"BM && SF diagram", "Alt+G", 14, static_cast<int>(WM_APP_BMSFDIAGRAM)});
  s.Menu.push_back({"-", "", -1, 0});
  s.Popup = {{"-", "", -1, 0}, {"Edit", "", 15, static_cast<int>(WM_APP_EDITITEM)}, {"-", "", -1, 0}};
  if (noComp) {
    s.Popup.push_back({"-", "", -1, 0});
    s.Popup.push_back({"Show analysis", "", -1, static_cast<int>(WM_APP_SHOWRCANALYSIS)});
  }
  s.Popup.push_back({"Reinforcement drawing", "", -1, static_cast<int>(WM_APP_SHOWRCDRAWING)});
  s.Popup.push_back({"-", "", -1, 0});
  s.Popup.push_back({"Loading diagram", "", 13, static_cast<int>(WM_APP_LOADDIAGRAM)});
  s.Popup.push_back({"BM && SF diagram", "", 14, static_cast<int>(WM_APP_BMSFDIAGRAM)});
  s.Popup.push_back({"-", "", -1, 0});
  s.Rect = d.WinRect();
  s.BringToFront = BringToFront;
  s.ExpandIfNew = wasNew;
  platform::TStringList lines;
  // An item without a sheet contributes nothing, and the design's lines then follow a single blank
  // line.
  if (const platform::TStringList* sheet = ItemSheetLines(item))
    for (const std::string& l : sheet->Lines()) lines.Add(l);
  lines.Add("");
  for (const std::string& l : d.PrintLines.Lines()) lines.Add(l);
  BeamWindows().ShowViewer(s, lines);
  d.LastWinId = d.Id();
  PostToMainForm(WM_APP_PRJMGRUPDATE, 326, 0);
}

// Gives null for a null part or one of another kind. The part keeps ownership of the design
// returned.
TRCBeam* RCDesignOf(TBeamPart* Part) {
  auto* p = dynamic_cast<TRCBeamPart*>(Part);
  return p ? &p->Design() : nullptr;
}

void RegisterRCBeamDesign() {
  RegisterBeamDesign(TBeamPartKind::RC,
                     [](int ItemId, int WinNo, TItemTypes Kind) -> std::unique_ptr<TBeamPart> {
                       return std::make_unique<TRCBeamPart>(ItemId, WinNo, Kind);
                     });
}

void UnregisterRCBeamDesign() { UnregisterBeamDesign(TBeamPartKind::RC); }

void RegisterRCBeamQueries(platform::MessageTarget& T) {
  T.On(WM_APP_GETRCBEAMDATA, [](platform::WPARAM w, platform::LPARAM) -> std::optional<platform::LRESULT> {
    if (ProjectItemCount() == 0) return 0;
    auto* b = dynamic_cast<TBeam*>(ItemId(static_cast<int>(w)));
    if (!b || b->What() != whRCBeam) return 0;
    // Must come before the design is fetched, so that a beam just read is worked out before its
    // data is handed over.
    b->WorkOutIfJustRead();
    TRCBeam* d = RCDesignOf(b->RCBeam());
    // The result refers to the design's own data, so it is valid only while that design lives.
    return d ? RefToParam(&d->Data()) : 0;
  });
}

// ---------------------------------------------------------------- Analysis table

std::unique_ptr<platform::TStringList> TRCBeam::AnalysisTable() {
  auto ts = std::make_unique<platform::TStringList>();
  // Without loads the list stays empty, a case AnalysisLines allows for.
  if (!fLoads) return ts;
  TBeamLoadList& L = *fLoads;
  L.EnsureCurrent();
  const float span = L.Span();
  // The equation giving the largest span moment is used for every station, so the rows describe
  // one load combination, not an envelope.
  const TEquation Eq = L.SpanMaxBM().Eqn;
  // Decimals are chosen once, from the midspan moment and the shear near the left support, so each
  // column keeps one format.
  const int bmDP = AutoDecimals(std::fabs(L.BMat(span / 2, loMax, AllLoadDurs, Eq)));
  const int sfDP = AutoDecimals(std::fabs(L.SFat(0.01f, loMax, Eq)));
  ts->Add("Beam: " + SheetText(ReplaceAll("$QAId", std::to_string(UniqueId()), L.Location())));
  ts->Add("");
  ts->Add(FloatToStrMax3DP(span) + " m. span");
  ts->Add("");
  ts->Add("");
  ts->Add("");
  ts->Add("!-6,-17,-27,-36,-46,-57,-67,-77,-87,-90");
  // Headings, units and data rows share nine cells in the same order; a column change must touch
  // all three.
  ts->Add("<I><!>From<!>B.M<!>S.F<!>K<!>z<!>c<!><\\>st</>F<!><\\>t </>f<!><\\>c </>f");
  ts->Add("!-6,-17,-27,-36,-47,-57,-67,-78,-88,-90");
  ts->Add("<I><!>R1 m.<!>kNm<!>kN <!><!>mm<!>mm<!>kN<!><2>N/mm<!><2>N/mm");
  ts->Add("!-5,-17,-27,-37,-47,-57,-67,-77,-87,-90");
  const float area = Data().TensBarTotArea();
  for (int i = 0; i <= 20; ++i) {
    // Blank lines split the 21 stations into groups of 5, 5, 1, 5 and 5, leaving midspan on its
    // own.
    if (i == 0 || i == 5 || i == 10 || i == 11 || i == 16) ts->Add("");
    // Stations are a twentieth of the span apart: a 6 m span gives 0, 0.3, 0.6 and so on. The last
    // sits just inside the far end.
    const float x = i == 0 ? 0.0f : i == 20 ? span - 0.00001f : span * static_cast<float>(i) / 20;
    const float BM = L.BMat(x, loMax, AllLoadDurs, Eq);
    const float SF = L.SFat(x, loMax, Eq);
    float K = 0, z = 0, c = 0, F = 0;
    GetKzsV(BM, K, z, c, F);
    // No bars: no bar stress rather than a division by zero.
    const double ft = area > 0 ? 1000.0 * F / area : 0;
    // The 1000 turns kN into N: 300 kN on a block 300 mm wide and 100 mm deep gives 10 N/mm². A
    // tiny force or depth prints zero, which also avoids dividing by a zero depth.
    const double fc = F >= 0.005f && c >= 0.005f ? 1000.0 * F / (Data().Breadth * c) : 0;
    ts->Add("<!>" + FloatToStrDP(2, false, x) + "<!>" + FloatToStrDP(bmDP, false, BM) + "<!>" +
            FloatToStrDP(sfDP, false, SF) + "<!>" + FloatToStrDP(3, false, K) + "<!>" +
            FloatToStrDP(0, false, z) + "<!>" + FloatToStrDP(0, false, c) + "<!>" +
            FloatToStrDP(0, false, F) + "<!>" + FloatToStrDP(0, false, ft) + "<!>" +
            FloatToStrDP(1, false, fc));
  }
  ts->Add("");
  ts->Add("");
  ts->Add("!16");
  ts->Add("<n><c>Bending moment and shear force figures are factored using equation " +
          std::string(EquationNames[Eq]));
  ts->Add("");
  ts->Add(
      "<n><!>z: lever arm; c: depth of compressive stress block; F<\\>st</>: tensile force in reinforcement");
  ts->Add(
      "<n><!>f<\\>t</>: tensile stress in reinforcement; f<\\>c</>: compressive stress in concrete stress "
      "block");
  ts->Add("");
  return ts;
}
