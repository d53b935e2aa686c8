// The beam's analysis tables: moments, shears, stresses and deflections at
// twenty-one points along the span and at the cantilever roots and tips.

#include "beam/beam_tables.h"

#include <cmath>

#include "beam/beam.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "model/markup.h"

namespace {

// Builds the text tables of a beam's moments, shears, stresses and deflections and hands them to
// the beam's windows. A Show method recalculates an edited beam first, fills a window spec from
// AnalysisSpec and passes it on with its lines. The steel and timber lines come from
// BuildAnalysisTable, given a section block, or none when the part is absent; the RC lines come
// from the RC part itself. BuildAnalysisTable takes span deflections from IntegrateDeflections,
// which uses unfactored moments, while the printed moments and shears carry the equation of the
// largest span moment.
std::string Fixed(int d, double x) { return FloatToStrDP(d, false, x); }

// Keep this a multiple of 20: the 6 * k in IntegrateDeflections is Strips / 20 strips for each
// table point.
constexpr int Strips = 120;

}  // namespace

// Works on the magnitude with strict limits, so -250.4 gives 1 decimal and exactly 1000 also gives
// 1.
int AnalysisDecimals(float x) {
  const float a = std::fabs(x);
  // NaN fails both comparisons below and would otherwise end up with 2 decimals.
  if (std::isnan(a)) return 0;
  if (a > 1000) return 0;
  if (a > 100) return 1;
  return 2;
}

TDeflectionProfile IntegrateDeflections(TCustomBeam& Beam, TLiveOn LL, TLoadDurs LdDurs) {
  TDeflectionProfile P{};
  TBeamLoadList& Loads = Beam.Loads();
  const double L = Loads.Span();
  // The negated test also sends a NaN span back with the zero profile.
  if (!(L > 0)) return P;
  const double h = L / Strips;
  std::array<double, Strips + 1> a{}, c{};
  double mPrev = 0;  // the moment at R1 is taken as zero
  double S1 = 0, A = 0;
  for (int i = 1; i <= Strips; ++i) {
    const double x = i * h;
    c[i] = x - h / 2;
    const double m = Beam.GetBMat(LL, LdDurs, eqNoFactor, static_cast<float>(x));
    // Trapezoidal area of strip i, treated from here on as a point load at the strip's midpoint
    // c[i].
    a[i] = (mPrev + m) * h / 2;
    S1 += a[i] * c[i];
    A += a[i];
    mPrev = m;
  }
  // Slope at R1, equal to minus the sum of a[i] * (L - c[i]) / L, which is the left reaction of a
  // simple beam loaded with the moment areas.
  const double theta = S1 / L - A;
  double S2 = 0;
  for (int i = 1; i <= Strips; ++i) S2 += a[i] * (L - c[i]);
  // Closing error at R2. Since S2 equals A * L - S1 it is zero apart from rounding, and the loop
  // below spreads it linearly along the span.
  const double g = -(L * theta + S2);
  for (int k = 1; k <= 19; ++k) {
    const double x = L * k / 20;
    double S = 0;
    // Only strips wholly left of x count; at k = 10 these are the first 60 of 120, ending exactly
    // at midspan.
    for (int j = 1; j <= 6 * k; ++j) S += (x - c[j]) * a[j];
    // The sign makes deflection positive under sagging moment. Entries 0 and 20 are never written
    // and stay zero, as the supports require.
    P[static_cast<std::size_t>(k)] = static_cast<float>(-(S + x * theta) - g * x / L);
  }
  return P;
}

std::unique_ptr<platform::TStringList> BuildAnalysisTable(TCustomBeam& Beam, const ABlock* Block) {
  TBeamLoadList& L = Beam.Loads();
  auto ts = std::make_unique<platform::TStringList>();
  // One equation serves every row, cantilevers included, so the figures belong to a single load
  // combination, which the last line names.
  const TEquation Eq = L.SpanMaxBM().Eqn;
  const int sfDP = AnalysisDecimals(L.SpanMaxSF(loMax).LdValue);
  const int bmDP = AnalysisDecimals(L.SpanMaxBM().LdValue);
  const float span = L.Span();
  const bool withSpan = span > 0;
  const bool lh = L.IsLHCantBeam(), rh = L.IsRHCantBeam(), cantOnly = L.IsCantOnly();
  const TLoadDurs all = AllDurations();

  TDeflectionProfile dead{}, live{}, total{};
  if (withSpan) {
    TLoadDurs liveDurs;
    // Live takes the durations from duQA to duTotal except duBF. Total is integrated separately
    // over all durations, not summed from the other two columns.
    for (int d = duQA; d <= duTotal; ++d)
      if (d != duBF) liveDurs.Include(static_cast<TLoadDur>(d));
    dead = IntegrateDeflections(Beam, loSpanOnly, TLoadDurs{duDead});
    live = IntegrateDeflections(Beam, loSpanOnly, liveDurs);
    total = IntegrateDeflections(Beam, loSpanOnly, all);
  }

  // StlAnalysisLines and TimAnalysisLines insert the section line at index 4, so lines added or
  // removed in this heading move it.
  ts->Add("Beam: " + SheetText(ReplaceQAId(L.Location(), Beam.UniqueId())));
  ts->Add("");
  if (withSpan) {
    std::string s;
    if (lh) s += FloatToStrMax3DP(L.LHCantLen()) + " m. LH cantilever + ";
    s += " " + FloatToStrMax3DP(span) + " m. span";
    if (rh) s += " + " + FloatToStrMax3DP(L.RHCantLen()) + " m. RH cantilever";
    ts->Add(s);
  } else if (rh) {
    ts->Add("Cantilever: " + FloatToStrMax3DP(L.RHCantLen()) + "m");
  }
  ts->Add("");
  ts->Add("");
  ts->Add("!-47,90");
  ts->Add("<e><!>Analysis");
  ts->Add("");
  const std::string rowTabs = "!-10,-20,-28,-40,-48,-60,-68,-76,100";
  if (Block) {
    ts->Add("!-10,-20,-28,-40,-48,-60,-73,-76,100");
    ts->Add("<I><!>From<!>B.M<!><\\>bc</>f<!>S.F<!><\\>s</>f<!><!>Deflection mm.");
    ts->Add("!-10,-20,-30,-40,-50,-60,-68,-76,100");
    ts->Add("<I><!>R1 m.<!>kNm<!><2>N/mm<!>kN<!><2>N/mm<!>Dead<!>Live<!>Total");
  } else {
    ts->Add("!-10,-20,-28,-40,-48,-60,-73,-76,100");
    ts->Add("<I><!>From<!>B.M<!><!>S.F<!><!><!>Deflection coefficients");
    ts->Add("!-10,-20,-30,-40,-50,-60,-68,-76,100");
    ts->Add("<I><!>R1 m.<!>kNm<!><!>kN<!><!>Dead<!>Live<!>Total");
  }
  ts->Add(rowTabs);

  // Rows 0 to 20 are span points, 21 and 22 the left cantilever's root and tip, 23 and 24 the
  // right one's. The roots keep zero deflection because they lie at supports.
  auto row = [&](int t) {
    float x;
    float dd = 0, dl = 0, dt = 0;
    if (t <= 20) {
      // The end points are nudged just inside the span so that shear is read on the span side of
      // each reaction, where it jumps.
      x = t == 0 ? 0.00001f : t == 20 ? span - 0.00001f : span * t / 20;
      dd = dead[static_cast<std::size_t>(t)];
      dl = live[static_cast<std::size_t>(t)];
      dt = total[static_cast<std::size_t>(t)];
    } else if (t == 21) {
      x = -0.0001f;
    } else if (t == 22) {
      x = -L.LHCantLen();
      dd = L.LHCantDefDead();
      dl = L.LHCantDefLive();
      dt = L.LHCantDefTotal();
    } else if (t == 23) {
      x = span + 0.00001f;
    } else {
      x = span + L.RHCantLen() + 0.00001f;
      dd = L.RHCantDefDead();
      dt = L.RHCantDefTotal();
      // Live is the remainder here, so dead and live add up to total at the right tip.
      dl = dt - dd;
    }
    // Span rows leave out imposed load on the cantilevers and cantilever rows leave out that on
    // the span, as the notes under the tables say.
    const TLiveOn LL = t <= 20 ? loSpanOnly : loCantOnly;
    const float BM = L.BMat(x, LL, all, Eq);
    const float SF = L.SFat(x, LL, Eq);
    std::string s = "<!>" + Fixed(3, x) + "<!>" + Fixed(bmDP, BM) + "<!>";
    if (Block) {
      // kNm over cm3 needs the factor 1000 to give N/mm2: 50 kNm on a Z of 500 gives 100.
      s += Fixed(bmDP, 1000.0 * BM / Block->Z) + "<!>" + Fixed(sfDP, SF) + "<!>" +
           Fixed(sfDP, 1000.0 * SF / Block->ShrArea);
      // A coefficient in kN m3 over EI in kN m2 gives metres, hence 1000 for mm: 30 over 6000
      // prints 5.0.
      for (float d : {dd, dl, dt}) s += "<!>" + Fixed(1, 1000.0 * d / Block->EI);
    } else {
      s += "<!>" + Fixed(sfDP, SF) + "<!>";
      for (float d : {dd, dl, dt}) s += "<!>" + Fixed(2, d);
    }
    ts->Add(s);
  };

  if (withSpan)
    for (int t = 0; t <= 20; ++t) {
      // Blank lines split the rows into 0-4, 5-9, midspan alone, 11-15 and 16-20.
      if (t == 0 || t == 5 || t == 10 || t == 11 || t == 16) ts->Add("");
      row(t);
    }
  ts->Add("");
  ts->Add("!1036");
  ts->Add(lh || rh ? "<n><c>Above figures are calculated ignoring any imposed load(s) on cantilevers"
                   : "<n><c>Values are calculated with all loads applied");
  // Prints two rows, root then tip, so first must be 21 or 23.
  auto block = [&](const char* title, int first) {
    ts->Add("");
    ts->Add("!1036");
    ts->Add(std::string("<e><!>") + title);
    ts->Add("");
    ts->Add(rowTabs);
    row(first);
    row(first + 1);
  };
  if (withSpan && lh) block("Cantilever extension of beam before R1", 21);
  if (withSpan && rh) block("Cantilever extension of beam beyond R2", 23);
  if (cantOnly) block("Cantilever", 23);
  ts->Add("");
  ts->Add("!1036");
  if (lh || rh) ts->Add("<n><!>Above figures are calculated ignoring imposed load(s) on span.");
  ts->Add(std::string("<n><c>Bending moment and shear force figures are factored using equation ") +
          EquationNames[Eq]);
  return ts;
}

std::unique_ptr<platform::TStringList> TBeam::StlAnalysisLines() {
  TBeamPart* s = ExistingPart(TBeamPartKind::Steel);
  if (!s) return LoadsAnalysisLines();
  const ABlock b = s->SectionBlock();
  auto ts = BuildAnalysisTable(*this, &b);
  // Lands between the two blank lines that follow the span line.
  ts->Insert(4, "<e>Section<-> : <s>" + s->ExtSectName());
  return ts;
}

std::unique_ptr<platform::TStringList> TBeam::TimAnalysisLines() {
  TBeamPart* t = ExistingPart(TBeamPartKind::Timber);
  if (!t) return LoadsAnalysisLines();
  const ABlock b = t->SectionBlock();
  auto ts = BuildAnalysisTable(*this, &b);
  ts->Insert(4, "<e>Section<-> : <s>" + t->ShortSectName());
  ts->Add("");
  ts->Add("");
  ts->Add("<c><n>Deflection figures exclude shear deflection");
  return ts;
}

std::unique_ptr<platform::TStringList> TBeam::LoadsAnalysisLines() {
  auto ts = BuildAnalysisTable(*this, nullptr);
  ts->Add("");
  ts->Add("!2");
  // For example, a coefficient of 41 with E = 205000 and I = 2000 gives 10 mm.
  ts->Add("<n><!>Deflection in mm = coefficient x 10<8>/EI (E in N/mm<2>, I in cm<4>)");
  return ts;
}

namespace {

// Holds what the analysis windows share; each caller still has to set WinNo, ColorNo, Content and
// Caption and append its own menu entries.
TBeamViewerSpec AnalysisSpec(TBeam& B) {
  TBeamViewerSpec s;
  s.MenuName = "&Analysis";
  s.Menu = {{"-", "", -1, 0},
            {"&Print ...", "Ctrl+Shift+P", 17, WM_APP_PRINTWINDOW},
            {"-", "", -1, 0},
            {"Show loads", "Alt+L", -1, WM_APP_SHOWLOADS},
            {"Loading diagram", "", -1, WM_APP_LOADDIAGRAM},
            {"BM && SF diagram", "Alt+G", -1, WM_APP_BMSFDIAGRAM}};
  s.Popup = {{"-", "", -1, 0},
             {"Show loads", "", -1, WM_APP_SHOWLOADS},
             {"-", "", -1, 0},
             {"Loading diagram", "", 13, WM_APP_LOADDIAGRAM},
             {"BM && SF diagram", "", 14, WM_APP_BMSFDIAGRAM}};
  s.Rect = BeamWindows().AnalysisRect();
  // Rect places only a new window, so one already open stays where the user left it.
  s.TakeRect = false;
  s.BringToFront = true;
  s.Shrink = true;
  (void)B;
  return s;
}

}  // namespace

void TBeam::ShowStlAnalysis() {
  try {
    if (Edited()) RecalcAndRefresh();
    TBeamViewerSpec s = AnalysisSpec(*this);
    // ShowRCAnalysis uses the same offset, so both analyses of a beam share one window number.
    s.WinNo = WinNo() + 2;
    s.ColorNo = 23;
    s.Content = vcStlAnalysis;
    const bool steel = CanShowStl();
    s.Caption = std::to_string(Id()) + (steel ? ": STEEL ANALYSIS" : ": BEAM ANALYSIS");
    if (HasSteelKind()) {
      s.Menu.push_back({"Show steel", "Alt+S", -1, WM_APP_SHOWSTEEL});
      s.Popup.push_back({"Show steel", "", -1, WM_APP_SHOWSTEEL});
    }
    if (HasTimberKind()) {
      s.Menu.push_back({"Show timber", "Alt+T", -1, WM_APP_SHOWTIMBER});
      s.Popup.push_back({"Show timber", "", -1, WM_APP_SHOWTIMBER});
    }
    const auto lines = StlAnalysisLines();
    BeamWindows().ShowViewer(s, *lines);
  } catch (const std::exception& e) {
    // The message is shown here and the exception then still reaches the caller.
    ShowErrorBox("Error", std::string("Beam ShowStlAnalysis error: ") + e.what());
    throw;
  }
}

void TBeam::ShowRCAnalysis() {
  TBeamPart* rc = fWhat == whRCBeam ? ExistingPart(TBeamPartKind::RC) : nullptr;
  if (!rc) return;
  try {
    if (Edited()) RecalcAndRefresh();
    auto lines = rc->AnalysisLines();
    // Without lines from the RC part no window is opened or changed.
    if (!lines) return;
    TBeamViewerSpec s = AnalysisSpec(*this);
    s.WinNo = WinNo() + 2;
    s.ColorNo = 39;
    s.Content = vcRCAnalysis;
    s.Caption = std::to_string(Id()) + ": RC ANALYSIS";
    s.Menu.push_back({"Show beam calc", "Alt+R", -1, WM_APP_SHOWLOADS});
    s.Popup.push_back({"Show calc", "", -1, WM_APP_SHOWLOADS});
    BeamWindows().ShowViewer(s, *lines);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Beam RC analysis error: ") + e.what());
    throw;
  }
}

void TBeam::ShowTimAnalysis() {
  // A member without a span gets no timber analysis window, even if it has a cantilever.
  if (!(GetSpan() > 0)) return;
  if (Edited()) RecalcAndRefresh();
  TBeamViewerSpec s = AnalysisSpec(*this);
  s.WinNo = WinNo() + 4;
  s.ColorNo = 25;
  s.Content = vcTimAnalysis;
  s.Caption = std::to_string(Id()) + ": TIMBER ANALYSIS";
  if (CanShowStl()) {
    s.Menu.push_back({"Show steel", "Alt+S", -1, WM_APP_SHOWSTEEL});
    s.Popup.push_back({"Show steel", "", -1, WM_APP_SHOWSTEEL});
  }
  if (CanShowTim()) {
    s.Menu.push_back({"Show timber", "Alt+T", -1, WM_APP_SHOWTIMBER});
    s.Popup.push_back({"Show timber", "", -1, WM_APP_SHOWTIMBER});
  }
  const auto lines = TimAnalysisLines();
  BeamWindows().ShowViewer(s, *lines);
}
