// The beam's analysis pipeline and its calculation sheet.

#include <algorithm>
#include <cmath>
#include <functional>

#include "beam/beam.h"
#include "core/app_state.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "loads/action_envelope.h"
#include "model/item_list.h"
#include "model/markup.h"
#include "platform/errors.h"
#include "platform/locale.h"

namespace {

constexpr platform::WPARAM kTagRecalc = 2110;
constexpr platform::WPARAM kTagPrjMgr = 2111;

// An analysis normally needs one re-run (the designs choose a section, the own
// weight rises to it); the limit only guards against a design that keeps
// answering a heavier section.
constexpr int MaxAnalysisRuns = 8;

bool Thousands() { return platform::Locale().DecimalSeparator == '.'; }

// Decimals of a result written with its companion (BM with SF).
int PairDecimals(float v, float w) {
  const double m = std::isnan(w) ? std::fabs(v) : (std::fabs(v) + std::fabs(w)) / 2;
  if (std::isnan(m)) return 3;
  if (m < 0.5) return 3;
  if (m < 25) return 2;
  if (m < 100) return 1;
  return 0;
}

std::string Fixed(int d, double x) { return FloatToStrDP(d, false, x); }

// Reactions in the totals block: 2 decimals, "0.00" for a value not computed.
std::string React(float x) { return Fixed(2, std::isnan(x) ? 0.0 : x); }

std::string EqName(TEquation Eq) { return EquationNames[Eq]; }

const std::string DefUnits = " x 10<8>/EI";
const std::string DefUnitsNote = " <n>(E in N/mm<2>, I in cm<4>)";

// Runs one stage; a failure shows the stage's box and goes on to the caller.
void Stage(const std::string& Title, const std::string& Text, const std::function<void()>& Run) {
  try {
    Run();
  } catch (const std::exception& e) {
    ShowErrorBox(Title, Text + e.what());
    throw;
  }
}

}  // namespace

std::string PositionText(float x, float Span) {
  if (x == 0) return " at R1";
  if (std::fabs(x - Span) < 0.0005f) return " at R2";
  return " at " + Fixed(2, x) + " m. from R1";
}

void TBeam::ForEachDesignPart(const std::function<void(TBeamPart*)>& Fn) {
  for (TBeamPartKind k : {TBeamPartKind::Steel, TBeamPartKind::Timber, TBeamPartKind::RC}) {
    TBeamPart* p = ExistingPart(k);
    if (!p) continue;
    const bool ofKind = TakesDesign(k);
    if (ofKind) Fn(p);
  }
}

void TBeam::Analyse() {
  lastRuns_ = 0;
  const bool autoOW = GetAutoOW() && fWhat != whLdOnlyBeam;
  // The own weight and an RC beam's cantilevers are placed before the loads
  // are worked out; otherwise the list is worked out once, by the pass.
  GetBeamData().LoadsForAnalysis(autoOW || fWhat == whRCBeam);
  auto sectionKgm = [this] {
    float w = 0;
    ForEachDesignPart([&](TBeamPart* p) { w = std::max(w, p->OWkgm()); });
    return w;
  };
  // The own weight starts from the section as it stands (or the estimate), so
  // that a rise made for an earlier load (a mistyped one, say) does not stay.
  if (autoOW) Loads().ResetOWkgm(sectionKgm());
  // A design that chooses a heavier section raises the own weight; the sheet
  // and the design shown must include it, so the pipeline runs again. Within
  // one analysis the own weight only rises, so this ends.
  while (AnalyseOnce() && lastRuns_ < MaxAnalysisRuns) {
  }
  // A lighter section chosen under the weight it started from: again from its
  // own weight, which may choose a lighter one still. A lighter own weight
  // never makes a heavier choice, so the weights only fall and this ends.
  while (autoOW && lastRuns_ < MaxAnalysisRuns && Loads().ResetOWkgm(sectionKgm())) {
    while (AnalyseOnce() && lastRuns_ < MaxAnalysisRuns) {
    }
  }
}

void TBeam::RecalcAndRefresh() {
  // A beam worked out for the first time since it was read has not changed.
  const bool changed = !unworkedSinceRead_;
  WorkOut();
  if (!changed) return;
  PostToMainForm(WM_APP_PROJECTCHANGED, kTagRecalc);
  PostToMainForm(WM_APP_PRJMGRUPDATE, kTagPrjMgr);
}

void TBeam::WorkOutIfJustRead() {
  // Not while the project is still being read: nothing is worked out then.
  if (unworkedSinceRead_ && Edited() && !ProjectLoading) RecalcAndRefresh();
}

void TBeam::WorkOut() {
  unworkedSinceRead_ = false;
  Analyse();
  RefreshWindows();
  BeamWindows().NoteLoadsChanged(WinNo() + 6);
  BeamWindows().NoteLoadsChanged(WinNo() + 7);
}

bool TBeam::AnalyseOnce() {
  ++lastRuns_;
  RedoAll();
  bool owRaised = false;
  const bool autoOW = GetAutoOW();
  for (TBeamPartKind k : {TBeamPartKind::Steel, TBeamPartKind::Timber, TBeamPartKind::RC}) {
    TBeamPart* p = ExistingPart(k);
    if (!p) continue;
    const bool ofKind = TakesDesign(k);
    if (!ofKind) continue;
    if (!checkedThisPass_[static_cast<std::size_t>(k)]) p->AutoSelect();
    if (autoOW && Loads().SetOWkgm(p->OWkgm())) owRaised = true;
  }
  if (TBeamPart* h = ExistingPart(TBeamPartKind::WebOpenings); h && OpeningCount() > 0) h->Refresh();
  // The splice takes the moments and shears of this analysis.
  if (HasSteelKind() && IsSpliced()) ExistingPart(TBeamPartKind::Splice)->Refresh();
  return owRaised;
}

void TBeam::RedoAll() {
  const std::string title = "Beam " + std::to_string(Id()) + " error";
  TBeamLoadList& L = Loads();
  checkedThisPass_.fill(false);
  const auto check = [this](TBeamPart* p, TBeamPartKind k) {
    p->Refresh();
    checkedThisPass_[static_cast<std::size_t>(k)] = true;
  };
  Stage(title, "Loads RedoAll error: ", [&] {
    SetEdited(false);
    if (fWhat == whRCBeam && L.RemoveCants())
      ShowErrorBox("Load positions have been changed",
                   "RC beam design and checking does not support beams extended as cantilevers",
                   "Item " + std::to_string(Id()));
    if (GetAutoOW() && fWhat != whLdOnlyBeam) L.OWLoad(true);
    fSummaryLines.Clear();
    L.RedoAll();
    unreadLoads_ = L.UnreadReasons();
  });
  // The diagram's samples are made when a diagram asks for them.
  fChartsStale = true;
  // A pass after which the loads may still change (the last one allowed)
  // writes its sheet now: written later it would show the changed loads.
  sheetOwed_ = false;
  if (oweSheet_ && lastRuns_ < MaxAnalysisRuns) {
    DispLines.Clear();
    PrintLines.Clear();
    sheetOwed_ = true;
  } else {
    BuildSheet();
  }
  Stage(title, "RedoAll steel calculation error : ", [&] {
    if (TBeamPart* s = ExistingPart(TBeamPartKind::Steel))
      if (s->Edited()) check(s, TBeamPartKind::Steel);
  });
  Stage(title, "RedoAll timber calculation error : ", [&] {
    if (TBeamPart* t = ExistingPart(TBeamPartKind::Timber)) {
      t->SetEdited(true);
      check(t, TBeamPartKind::Timber);
    }
  });
  Stage(title, "RedoAll RC calculation error : ", [&] {
    if (TBeamPart* r = ExistingPart(TBeamPartKind::RC))
      if (r->Edited()) check(r, TBeamPartKind::RC);
  });
}

void TBeam::WriteOwedSheet() {
  if (!sheetOwed_) return;
  sheetOwed_ = false;
  BuildSheet();
}

void TBeam::BuildSheet() {
  const std::string title = "Beam " + std::to_string(Id()) + " error";
  TBeamLoadList& L = Loads();
  Stage(title, "RedoAll span calculation error: ", [&] {
    DispLines.Clear();
    PrintLines.Clear();
    if (L.Count() == 0)
      AddToBoth("NO LOAD ENTERED");
    else
      AddHeaderAndTable();
    for (const std::string& r : unreadLoads_)
      AddParaToBoth("<e>" + r + ": the beam is not worked out" + PassFailSuffix(false));
  });
  Stage(title, "RedoAll output assembly error : ", [&] {
    // No totals or reactions from loads taken as nought.
    if (L.Count() == 0 || !unreadLoads_.empty()) return;
    AddTotals();
    if (L.IsBeam() && !L.IsLHCantBeam() && !L.IsRHCantBeam())
      AddSimpleSpanResults();
    else if (L.IsBeam())
      AddSpanAndCantResults();
    else if (L.IsCantOnly())
      AddCantResults();
  });
  Stage("Error", "Beam RedoAll note processing error : ", [&] {
    if (L.HasNotes() && !IsScriptText(&L.Notes())) {
      platform::TStringList notes;
      for (const std::string& line : L.Notes().Lines()) notes.Add(line);
      PrintLines.Add("");
      MergeNotes(&notes, &PrintLines, 0, false);
      DispLines.Add("");
      MergeNotes(&notes, &DispLines, 0, false);
    }
  });
  AddUnavailableParts();
}

void TBeam::AddUnavailableParts() {
  if (!kindRefused_.empty())
    AddParaToBoth("<e>Not checked: " + SheetText(kindRefused_) +
                  ": the beam's kind is chosen in its editor<->");
  // A design of the beam's kind that this build cannot make.
  for (TBeamPartKind k : {TBeamPartKind::Steel, TBeamPartKind::Timber, TBeamPartKind::RC}) {
    const bool ofKind = TakesDesign(k);
    if (ofKind && !BeamDesignRegistered(k)) AddParaToBoth("<e>" + BeamPartUnavailableText(k) + "<->");
  }
}

void TBeam::AddHeaderAndTable() {
  TBeamLoadList& L = Loads();
  const bool span = L.IsBeam() && L.Span() > 0;
  const bool cantOnly = L.IsCantOnly();
  const bool cant = L.IsLHCantBeam() || L.IsRHCantBeam();

  int W[11] = {0, 2, 4, 11, 11, 8, 11, 6, 7, 7, 8};
  for (int i = 0; i < L.Count(); ++i) {
    TCustomBeamLoad* ld = L.GetLoad(i);
    auto widen = [&W](TCustomBeamLoad* l) {
      const std::array<int, 11>& widths = l->TableWidths();
      for (int j = 1; j <= 10; ++j)
        if (widths[static_cast<std::size_t>(j)] >= W[j]) W[j] = widths[static_cast<std::size_t>(j)] + 1;
    };
    if (ld->HasChildList() && ld->ChildList()) {
      for (int c = 0; c < ld->ChildList()->Count(); ++c) widen(ld->ChildList()->GetLoad(c));
    } else {
      widen(ld);
    }
  }
  W[3] = L.LoadNameMaxLength() + 2;
  W[8] += 1;
  W[9] += 1;
  const int H = static_cast<int>(Location().size() + Fixed(3, L.Span()).size() + 3) + 14;
  auto total = [&W] {
    int t = 0;
    for (int j = 1; j <= 10; ++j) t += W[j];
    return t;
  };
  for (int j = 10; total() < H; j = j == 1 ? 10 : j - 1) ++W[j];

  int C[7] = {0};
  for (int j = 1; j <= 6; ++j) C[j] = C[j - 1] + W[j];
  const int T7 = C[6] + W[7] + W[8] + 2;
  const int T8 = span || !cantOnly ? T7 + W[9] + 1 : T7;
  const int T9 = T8 + W[10];
  tabLine_ = "!";
  for (int j = 1; j <= 6; ++j) tabLine_ += std::to_string(C[j]) + ",";
  tabLine_ += std::to_string(-T7) + "," + std::to_string(-T8) + "," + std::to_string(-T9);

  AddToBoth("!" + std::to_string(-T9));
  if (!cantOnly) {
    const std::string head =
        "<e>Beam<->: <e>" + SheetText(Location()) + "<-><!><e>Span: " + FloatToStrMax3DP(L.Span()) + " m.";
    PrintLines.Add("");
    AddToBoth(head);
    if (cant) {
      std::string second = "<!><e>";
      if (L.IsLHCantBeam()) second += " + LH Cantilever: " + FloatToStrMax3DP(L.LHCantLen()) + " m.";
      if (L.IsRHCantBeam()) second += " + RH Cantilever: " + FloatToStrMax3DP(L.RHCantLen()) + " m.";
      AddToBoth(second);
    }
  } else {
    const std::string head = "<e>Cantilever: " + SheetText(Location()) +
                             "<-><!><e>Length: " + FloatToStrMax3DP(L.RHCantLen()) + " m.";
    DispLines.Add(head);
    PrintLines.Add("");
    PrintLines.Add(head);
  }

  AddParaToBoth(tabLine_);
  std::string headings = "<!><!>Load name<!>Loading w1<!>Start x1<!>Loading w2<!>End x2";
  if (!cantOnly)
    headings += std::string("<!>R1comp<!>R2comp<!>") + (cant ? "SpanDef" : "Defl.");
  else
    headings += "<!>Total kN<!><!>Defl";
  PrintLines.Add("<I>" + headings);
  DispLines.Add(headings);
  AddToBoth(tabLine_);
  platform::TStringList rows;
  if (!cantOnly)
    L.AddTableLines(rows);
  else
    L.AddCantLines(rows);
  for (const std::string& r : rows.Lines()) AddToBoth(r);
}

void TBeam::AddTotals() {
  TBeamLoadList& L = Loads();
  const bool cantOnly = L.IsCantOnly();
  const bool cant = L.IsLHCantBeam() || L.IsRHCantBeam();
  const bool span = !cantOnly;

  // The totals' own tab line: two stops before the table's last three.
  const int F7 = std::stoi(CommaField(tabLine_.substr(1), 7));
  std::string rest;
  for (int i = 7; i <= 9; ++i) rest += (i > 7 ? "," : "") + CommaField(tabLine_.substr(1), i);
  const std::string totalsTab = "!" + std::to_string(F7 + 20) + "," + std::to_string(F7 + 10) + "," + rest;
  AddToBoth(totalsTab);

  const int d = AutoDecimals(std::max(L.GetReactR1(eq610), L.GetReactR2(eq610)));
  const int defDP = L.DefDP();
  const float R1 = L.GetReactR1(eqNoFactorAllLoads), R2 = L.GetReactR2(eqNoFactorAllLoads);
  const std::string totalText = std::isnan(R1) || std::isnan(R2) ? "0.00" : "<e>" + Fixed(d, R1 + R2) + " kN";
  const float defTot = L.Span() > 0 ? L.SpanDefTotal() : L.RHCantDefTotal();
  AddToBoth("<!><!>" + totalText + "<->Total load (unfactored" + (cant ? ", all loads applied" : "") +
            "): <!><e><O>" + React(R1) + "<o>" + (span ? "<!><O>" + React(R2) + "<o>" : "<!>") + "<!><-><O>" +
            Fixed(defDP, defTot) + "<o>");

  auto partLine = [&](const std::string& caption, float r1, float r2, float def) {
    const std::string tot = std::isnan(r1) || std::isnan(r2) ? Fixed(d, 0) : Fixed(d, r1 + (span ? r2 : 0));
    return caption + tot + " kN<!>" + React(r1) + (span ? "<!>" + React(r2) : "<!>") + "<!><->" +
           Fixed(defDP, def);
  };
  AddParaToBoth(partLine("<!>Dead/Permanent (unfactored):<!>", L.R1UnfAllDeadLoads(), L.R2UnfAllDeadLoads(),
                         L.Span() > 0 ? L.SpanDefDead() : L.RHCantDefDead()));
  AddToBoth(partLine("<!>Live/Variable (unfactored):<!>", L.R1UnfAllLiveLoads(), L.R2UnfAllLiveLoads(),
                     L.Span() > 0 ? L.SpanDefLive() : L.RHCantDefLive()));
  AddToBoth(totalsTab);

  auto factored = [&](const std::string& name, TEquation Eq) {
    const float r1 = L.GetReactR1(Eq), r2 = L.GetReactR2(Eq);
    const std::string tot = span ? Fixed(d, r1 + r2) + " kN" : "";
    AddToBoth("<!>Factored (" + name + "):<!>" + tot + "<!>" + React(r1) + "<!>" + (span ? React(r2) : ""));
  };
  if (ProjectInfo.UseEq == ueq610ab) {
    factored("6.10a", eq610a);
    factored("6.10b", eq610b);
  } else {
    factored("6.10", eq610);
  }
  // A span that lifts (a load acting upward) says so here; a beam with a
  // cantilever has its own uplift lines below.
  if (span && !cant) {
    const float u1 = L.LeastDesignReaction(1), u2 = L.LeastDesignReaction(2);
    if (u1 < 0 || u2 < 0)
      AddToBoth("<!>Uplift (least, loads that lift factored):<!><!>" + React(u1) + "<!>" + React(u2) +
                "<!><- N.B.");
  }

  if (cant) {
    const bool lh = L.IsLHCantBeam(), rh = L.IsRHCantBeam();
    // The equation that gives each reaction printed below.
    const TEquation e1 = L.Envelope().Reaction(1).Greatest.Eqn,
                    e2 = span ? L.Envelope().Reaction(2).Greatest.Eqn : e1;
    AddParaToBoth("Worst case factored reactions: (" +
                  (e1 == e2 ? EqName(e1) + " factors used"
                            : EqName(e1) + " factors used for R1, " + EqName(e2) + " for R2") +
                  ")");
    const std::string r1 = React(L.R1FactMax()), r2 = React(L.R2FactMax());
    if (lh && rh) {
      AddToBoth("  R1: factored DL+LL on LH cant and span, unfactored DL on RH cant<!><!><!><e>  " + r1);
      AddToBoth("  R2: factored DL+LL on span and RH cant, unfactored DL on LH cant<!><!><!><!><e>  " + r2);
      AddToBoth(
          "<c><n>Factored reactions are calculated applying factors of 1.0/0.0 to dead/live loads on "
          "opposing cantilevers");
    } else if (lh) {
      AddToBoth("  R1: factored DL+LL on LH cant and span<!><!><!><e>" + r1);
      AddToBoth("  R2: factored DL+LL on span, unfactored DL on LH cant<!><!><!><!><e>" + r2);
      AddToBoth(
          "<c><n>Factored reaction R2 calculated applying factors of 1.0/0.0 to dead/live loads on LH "
          "cantilever");
    } else {
      AddToBoth("  R1: factored DL+LL on span, unfactored DL on RH cant<!><!><!><e>" + r1);
      AddToBoth("  R2: factored DL+LL on span and RH cant<!><!><!><!><e>" + r2);
      AddToBoth(
          "<c><n>Factored reaction R1 calculated applying factors of 1.0/0.0 to dead/live loads on RH "
          "cantilever");
    }
  }
  if (span) AddUpliftChecks();
  // Under the table and its totals, which it would part; a paragraph, wrapped
  // to the page at the sheet's size.
  if (L.HasRelievingLoad())
    AddParaToBoth(
        "<@>Note: negative variable loads (uplift) are taken as zero where they relieve the beam (favourable "
        "variable action, partial factor 0) and at 1.5 where they add to it: where they lift it, and on a "
        "cantilever for the span's sagging, shear and deflection and the other support's reaction; the "
        "reactions shown are those of their upward action.");

  const std::string TL = L.LoadTypesLine(), DL = L.LoadDurationsLine();
  if (TL.size() + DL.size() < 96) {
    AddParaToBoth("<c><n>" + TL + ";  " + DL);
  } else {
    AddToBoth("");
    PrintLines.Add("<c><n>" + TL);
    AddToBoth("<c><n>" + DL);
  }
}

// Each support that can lift, and each beside a cantilever, is checked: its
// least design reaction under the project's combination, each load at the
// factor that lowers it most, and under static equilibrium (EQU).
void TBeam::AddUpliftChecks() {
  TBeamLoadList& L = Loads();
  TActionEnvelope& e = L.Envelope();
  const bool lh = L.IsLHCantBeam(), rh = L.IsRHCantBeam();
  auto verdict = [](double v) { return v <= 0 ? std::string("<- N.B.") : std::string("OK"); };
  for (int s : {1, 2}) {
    const TEnvValue least = e.Reaction(s).Least;
    const double equ = e.LeastReactionEQU(s);
    // The cantilever beyond the other support lifts this one.
    const bool farCantilever = s == 1 ? rh : lh;
    if (!farCantilever && least.Value >= 0 && equ >= 0) continue;
    const std::string column = s == 1 ? "<!>" : "<!><!>";
    auto value = [&](double v) {
      return "<!><!>  " + std::string(v < 0 ? "<e>" : "") + column + React(static_cast<float>(v)) + "<!>" +
             verdict(v);
    };
    AddParaToBoth("Check for uplift at R" + std::to_string(s) + " with worst case loading");
    std::string how;
    if (farCantilever)
      how = s == 1 ? std::string("  Unfactored DL on span") + (lh ? " + LH cant" : "") +
                         "; factored DL+LL on RH cantilever"
                   : std::string("  Unfactored DL on span") + (rh ? " + RH cant" : "") +
                         "; factored DL+LL on LH cantilever";
    else
      how = "  Loads that lift it factored, those that hold it down at 1.0 (DL) or 0 (LL)";
    AddToBoth(how + " (" + EqName(least.Eqn) + ")" + value(least.Value));
    AddToBoth("  Static equilibrium (EQU): DL at 0.9 holding down, 1.1 lifting; LL at 0 or 1.5" + value(equ));
  }
}

// The span's moment of the other sign than M, where the span has one that
// shows at two decimals: a span that both sags and hogs states both.
void TBeam::AddOtherSpanMoment(const TValPos& M, const TEnvValue& Other, int Decimals) {
  if (M.LdValue >= 0 ? Other.Value > -0.005 : Other.Value < 0.005) return;
  AddToBoth(std::string(Other.Value < 0 ? "Maximum hogging B.M. = " : "Maximum sagging B.M. = ") +
            Fixed(Decimals, Other.Value) + " kNm (" + EqName(Other.Eqn) + ")" +
            PositionText(static_cast<float>(Other.At), Loads().Span()));
}

void TBeam::AddSimpleSpanResults() {
  TBeamLoadList& L = Loads();
  const TValPos M = L.SpanMaxBM();
  TValPos V = L.SpanMaxSF(loMax);
  if (std::isnan(V.LdValue)) V.LdValue = 0;
  AddParaToBoth("Maximum B.M. = " + Fixed(PairDecimals(M.LdValue, V.LdValue), M.LdValue) + " kNm (" +
                EqName(M.Eqn) + ")" + PositionText(M.LdPos, L.Span()));
  {
    const TEnvRange span = L.Envelope().MomentOver(TMemberPart::Span);
    AddOtherSpanMoment(M, M.LdValue >= 0 ? span.Least : span.Greatest, PairDecimals(M.LdValue, V.LdValue));
  }
  PrintLines.Add("");
  AddToBoth("Maximum S.F. = " + Fixed(PairDecimals(V.LdValue, M.LdValue), V.LdValue) + " kN (" +
            EqName(V.Eqn) + ")" + PositionText(V.LdPos, L.Span()));
  if (fWhat == whRCBeam) return;
  PrintLines.Add("");
  const int d = AutoDecimals(L.SpanDefTotal());
  auto def = [d](float x) { return FloatToStrDP(d, Thousands(), x); };
  AddToBoth("Mid-span deflections: Dead:<<> <>>" + def(L.SpanDefDead()) + DefUnits + DefUnitsNote);
  AddToBoth("<!>Live:<!>" + def(L.SpanDefLive()) + DefUnits);
  AddToBoth("<!>Total:<!>" + def(L.SpanDefTotal()) + DefUnits);
}

void TBeam::AddSpanAndCantResults() {
  TBeamLoadList& L = Loads();
  const bool lh = L.IsLHCantBeam(), rh = L.IsRHCantBeam();
  AddToBoth("!-32,33,42,52");
  AddToBoth("");
  // The span's sagging; its hogging where it peaks inside the span (at a
  // support it is the cantilever's root moment, stated below).
  const TEnvRange span = L.Envelope().MomentOver(TMemberPart::Span);
  auto atRoot = [&](double x) {
    return (lh && std::fabs(x) < 1e-6) || (rh && std::fabs(x - L.Span()) < 1e-6);
  };
  const bool hogInside = span.Least.Value <= -0.005 && !atRoot(span.Least.At);
  const bool sagging = span.Greatest.Value > 0 && !(hogInside && -span.Least.Value > span.Greatest.Value);
  const TValPos M = AsValPos(sagging ? span.Greatest : span.Least);
  TValPos V = L.SpanMaxSF(loMax);
  if (std::isnan(V.LdValue)) V.LdValue = 0;
  AddToBoth("<e>Span:<-><!>Maximum B.M. =<!>" + Fixed(PairDecimals(M.LdValue, V.LdValue), M.LdValue) +
            " kNm" + PositionText(M.LdPos, L.Span()) + " (" + EqName(M.Eqn) + ")" +
            (sagging ? "<n> (Cant DLs factored by 1.0, Cant LLs ignored)" : ""));
  if (sagging && hogInside) {
    AddToBoth("<!>Maximum hogging B.M. =<!>" + Fixed(PairDecimals(M.LdValue, V.LdValue), span.Least.Value) +
              " kNm" + PositionText(static_cast<float>(span.Least.At), L.Span()) + " (" +
              EqName(span.Least.Eqn) + ")");
  } else if (!sagging && span.Greatest.Value >= 0.005) {
    AddToBoth("<!>Maximum sagging B.M. =<!>" +
              Fixed(PairDecimals(M.LdValue, V.LdValue), span.Greatest.Value) + " kNm" +
              PositionText(static_cast<float>(span.Greatest.At), L.Span()) + " (" +
              EqName(span.Greatest.Eqn) + ")");
  }
  const float lhM = lh ? L.LHCantMaxBM().LdValue : 0, rhM = rh ? L.RHCantMaxBM().LdValue : 0;
  if (std::fabs(M.LdValue) < std::fabs(lhM) || std::fabs(M.LdValue) < std::fabs(rhM))
    AddToBoth(std::string("<!><n>N.B. Span B.M.<!>may be greater if span unloaded and cantilever") +
              (lhM != 0 ? "s" : "") + " loaded");
  PrintLines.Add("");
  AddToBoth("<!>Maximum S.F. =<!>" + Fixed(PairDecimals(V.LdValue, M.LdValue), V.LdValue) + " kN" +
            PositionText(V.LdPos, L.Span()) + " (" + EqName(V.Eqn) + ") <n>");
  PrintLines.Add("");
  {
    const int d = AutoDecimals(L.SpanDefTotal());
    AddToBoth("<!>Mid-span deflections: Dead =<!>" + Fixed(d, L.SpanDefDead()) + DefUnits + DefUnitsNote);
    AddToBoth("<!>Live =<!>" + Fixed(d, L.SpanDefLive()) + DefUnits +
              (lh || rh ? "<n> (Live loads on span only)" : ""));
    AddToBoth("<!>Total =<!>" + Fixed(d, L.SpanDefTotal()) + DefUnits);
  }
  // Root values: under 6.10a/b the larger in magnitude of the two, each with
  // its own equation.
  auto root = [](const std::function<float(TEquation)>& of, TEquation& Eq) {
    if (ProjectInfo.UseEq == ueq610) {
      Eq = ProjectEquation();
      return of(Eq);
    }
    const float a = of(eq610a), b = of(eq610b);
    Eq = std::fabs(a) >= std::fabs(b) ? eq610a : eq610b;
    return Eq == eq610a ? a : b;
  };
  auto cantBlock = [&](bool left) {
    TEquation bmEq, sfEq;
    const float bm =
        root([&](TEquation e) { return left ? L.GetRootBMLHCant(e) : L.GetRootBMRHCant(e); }, bmEq);
    const float sf =
        root([&](TEquation e) { return left ? L.GetRootSFLHCant(e) : L.GetRootSFRHCant(e); }, sfEq);
    AddToBoth("");
    AddToBoth(std::string(left ? "<e>LH cantilever:" : "<e>RH cantilever:") + "<-><!>B.M. at root =<!>" +
              Fixed(PairDecimals(bm, sf), bm) + " kNm (" + EqName(bmEq) + ")");
    PrintLines.Add("");
    AddToBoth("<!>S.F. at root =<!>" + Fixed(PairDecimals(sf, bm), sf) + " kN (" + EqName(sfEq) + ")");
    PrintLines.Add("");
    const float dd = left ? L.LHCantDefDead() : L.RHCantDefDead();
    const float dl = left ? L.LHCantDefLive() : L.RHCantDefLive();
    const float dt = left ? L.LHCantDefTotal() : L.RHCantDefTotal();
    const int d = AutoDecimals(dt);
    const bool note = left || !lh;
    AddToBoth("<!>End deflections: Dead =<!>" + Fixed(d, dd) + DefUnits + (note ? DefUnitsNote : ""));
    std::string live = "<!>Live =<!>" + Fixed(d, dl) + DefUnits;
    if (left)
      live += std::string("<n> (Live loads on cantilever") + (rh ? "s" : "") + " only)";
    else if (!lh)
      live += "<n> (Live loads on cantilever only)";
    AddToBoth(live);
    AddToBoth("<!>Total =<!>" + Fixed(d, dt) + DefUnits);
  };
  if (lh) cantBlock(true);
  if (rh) cantBlock(false);
}

void TBeam::AddCantResults() {
  TBeamLoadList& L = Loads();
  const TValPos M = L.RHCantMaxBM(), V = L.RHCantMaxSF();
  const int d = AutoDecimals(static_cast<float>((std::fabs(M.LdValue) + std::fabs(V.LdValue)) / 2));
  PrintLines.Add("");
  AddToBoth("B.M. at cantilever root = " + FloatToStrDP(d, false, M.LdValue) + " kNm (" + EqName(M.Eqn) +
            ")");
  AddToBoth("S.F. at cantilever root = " + FloatToStrDP(d, false, V.LdValue) + " kN (" + EqName(V.Eqn) + ")");
  AddToBoth("!-22,23");
  const int dd = AutoDecimals(L.RHCantDefTotal());
  AddToBoth("End deflections:<!>Dead:<!>" + Fixed(dd, L.RHCantDefDead()) +
            " x 1E8/EI <n>(E in N/mm<2>, I in cm<4>)");
  AddToBoth("<!>Live:<!>" + Fixed(dd, L.RHCantDefLive()) + " x 1E8/EI");
  AddToBoth("<!>Total:<!>" + Fixed(dd, L.RHCantDefTotal()) + " x 1E8/EI");
}
