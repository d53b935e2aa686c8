// Web openings rule by rule: cases worked by hand at the edge of a rule's
// range, with the moment reversed beside a cantilever and at a pair of
// openings a user would try, and every rule the help lists borne out by a
// sheet.

#include <cmath>
#include <string>
#include <vector>

#include "steelbeam/web_opening.h"
#include "steelbeam/web_opening_part.h"
#include "steelbeam_test_support.h"
#include "support/help_clauses.h"

using namespace steeltest;

namespace {

class OpeningClauses : public SteelFixture {
protected:
  void SetUp() override {
    SteelFixture::SetUp();
    RegisterWebOpeningsDesign();
    RegisterWebOpeningQueries(main);
    ProjectInfo.UseEq = ueq610;
  }
  void TearDown() override {
    UnregisterWebOpeningsDesign();
    SteelFixture::TearDown();
  }
  // An S275 beam without its own weight.
  TBeam* Beam(float Span, std::initializer_list<TBeamLoadRec> Loads, const std::string& Section, int n = 1) {
    TBeam* b = SteelBeam(Span, Loads, Section, S275, n);
    b->SetAutoOW(false);
    Recalc(b);
    return b;
  }
  TBeam* Floor(float Span, const std::string& Section, const std::string& gq) {
    return Beam(Span, {Rec('U', duDead, "Slab", gq), Rec('U', duQA, "Floor", gq)}, Section);
  }
  static TJxHoleList& List(TBeam* b) { return *OpeningsOf(b->Id(), true); }
  // An opening with the stiffeners the user gives (none unless said).
  static THole* Add(TBeam* b, THShape Shape, int Len, int Ht, float x1, const std::string& VPos = "=",
                    int Stiffeners = 0) {
    auto* h = static_cast<THole*>(List(b).AddHole());
    h->PosData->Shape = Shape;
    h->PosData->Len = Len;
    h->PosData->Ht = Ht;
    h->PosData->x1 = x1;
    h->PosData->VPosXP = VPos;
    h->PosData->UseDefStiffDims = true;
    h->PosData->DefStiffCount = Stiffeners;
    h->PosData->DefStiffWid = 60;
    h->PosData->DefStiffThk = 10;
    return h;
  }
  static bool Has(const THole* h, const std::string& Text) { return Holds(h->Lines, Text); }
  static bool Checkable(const THole* h) { return !Has(h, "not checkable using Lintora"); }
};

void Near(double Got, double Want, double Rel = 1e-3) { EXPECT_NEAR(Got, Want, std::fabs(Want) * Rel); }

}  // namespace

// 457x191x67 UB S275 (h 453.4, b 189.9, t_w 8.5, t_f 12.7, r 10.2), 8 m,
// g = q = 10 kN/m: 6.10 w = 28.5 kN/m, V_Ed,max = 114 kN. Openings 300 x 200
// centred, unstiffened, each rule of P355 2.7 at its edge:
// - end post >= h = 453.4 mm: 460 mm from R1 passes, 450 mm fails;
// - high shear, |V| at the opening's R1 end 28.5 x (4 - 0.46) = 100.89 kN >
//   0.5 x 114 = 57: l_o <= 1.5 h_o = 300 mm, so 300 passes and 301 fails;
// - h_o <= 0.7h = 317.38: 317 passes (stems ((453.4 - 25.4) - 317)/2 = 55.5
//   mm), 318 fails.
// The tee's own web: 203x133x25 UB (h 203.2, t_f 7.8), 140 deep <= 0.7h =
// 142.2 leaves stems (203.2 - 15.6 - 140)/2 = 23.8 mm < 30 mm, though the tee
// (31.6 mm) is deeper than 0.1h = 20.3 mm. A 300 mm circle in the 457 UB with
// its top 44 mm down has a stem of 44 - 12.7 = 31.3 mm >= 30 but a tee of 44
// mm < 0.1h = 45.34 (bottom 453.4 - 44 - 300 = 109.4 mm, ratio 2.49 <= 3).
TEST_F(OpeningClauses, AnOpeningAtTheEdgeOfEachRangeIsCheckedToIt) {
  TBeam* b = Floor(8, "457x191x67 UB", "10");
  THole* h = Add(b, hsRect, 300, 200, 0.46f);
  h->Recalc();
  EXPECT_TRUE(Has(h, "Check R1 end post width (460 mm) >= h (453 mm) and >= l<\\>o</> (300 mm) OK"));
  EXPECT_TRUE(Has(h, "Unstiffened opening length (300 mm) in high shear area <= 1.5h<\\>o</> (300 mm) OK"));
  Near(h->W.VEnd, 100.89);
  EXPECT_TRUE(Checkable(h));
  h->PosData->x1 = 0.45f;
  h->Recalc();
  EXPECT_TRUE(Has(h, "Check R1 end post width (450 mm) >= h (453 mm) and >= l<\\>o</> (300 mm) <e>FAIL<->"));
  EXPECT_FALSE(Checkable(h));
  h->PosData->x1 = 0.46f;
  h->PosData->Len = 301;
  h->Recalc();
  EXPECT_TRUE(
      Has(h, "Unstiffened opening length (301 mm) in high shear area <= 1.5h<\\>o</> (300 mm) <e>FAIL<->"));
  EXPECT_TRUE(h->FaiLModes.Contains(fmCannotHandle));
  for (int ht : {317, 318}) {
    h->PosData->x1 = 3.0f;
    h->PosData->Len = 300;
    h->PosData->Ht = ht;
    h->Recalc();
    SCOPED_TRACE(ht);
    EXPECT_TRUE(Has(h, "Max height of opening (" + std::to_string(ht) + " mm) <= 0.7h (317 mm)" +
                           (ht == 317 ? " OK" : " <e>FAIL<->")));
    EXPECT_TRUE(
        Has(h, std::string("Depth of tee stems (") + (ht == 317 ? "55.5" : "55.0") + " mm) >= 30 mm OK"));
    EXPECT_EQ(Checkable(h), ht == 317);
  }

  TBeam* small = Floor(4, "203x133x25 UB", "5");
  THole* s = Add(small, hsRect, 200, 140, 1.5f);
  s->Recalc();
  EXPECT_TRUE(Has(s, "Max height of opening (140 mm) <= 0.7h (142 mm) OK"));
  EXPECT_TRUE(Has(s, "Depth of tee stems (23.8 mm) >= 30 mm <e>FAIL<->"));
  EXPECT_FALSE(Checkable(s));

  THole* c = Add(b, hsCircle, 300, 300, 3.0f, "44");
  c->Recalc();
  EXPECT_TRUE(Has(c, "Depth of top tee stem (31.3 mm) >= 30 mm OK"));
  EXPECT_TRUE(Has(c, "Depth of tees (44.0/109.4 mm) >= 0.1h (45.3 mm) <e>FAIL<->"));
  EXPECT_TRUE(Has(c, "Ratio of tee depths h<\\>b</>/h<\\>t</> (2.5) >= 0.5 and <= 3.0 OK"));
  EXPECT_FALSE(Checkable(c));
}

// The moment reversed: a 6 m span with a 2 m cantilever past R2 carrying a
// permanent 70 kN at its tip, and an imposed 15 kN/m on the span alone. 6.10:
//   tip load 1.35 x 70 = 94.5 kN; R1 = -94.5 x 2/6 = -31.5 kN, so the span
//   hogs, M = -31.5x; root -189 kNm = M_Ed,max.
//   imposed 1.5 x 15 = 22.5 kN/m on the span: M = 11.25x(6 - x), sagging,
//   favourable to the hogging and so left off it.
// Opening 300 x 200 centred, 4.85 - 5.15 m (R2 post 850 mm >= h):
//   |M| at 5.0 m = 31.5 x 5 = 157.5 kNm > 0.75 x 189 = 141.75: M_Ed = 157.5
//   (the span's sagging factors, 1.0 on the tip load, gave 116.67 and a root
//   of 140); N_Ed = 157500/406.418 = 387.53 kN (z as for this section's
//   300 x 200 opening); k = 1 - 387.53/932.54 = 0.58443 (elastic Class 3
//   tees, M_el = 9.7336 kNm), M_t = M_b = 5.6886; resistance 4 x 5.6886 =
//   22.755 kNm.
//   |V| at 5.15 m = 31.5 + 22.5 x (5.15 - 3) = 79.875 kN (> 0.5 x V_Ed,max,
//   31.5 + 22.5 x 3 = 99 kN at R2, a high shear: l_o = 1.5 h_o); V_Ed l_o = 79.875 x
//   0.3 = 23.963 kNm > 22.755: the bottom tee, in compression here, fails in
//   Vierendeel bending (it passed at 26.95 kNm).
// Tolerance 0.1 %.
TEST_F(OpeningClauses, TheMomentBesideACantileverIsTakenAtItsWorstMagnitude) {
  TBeam* b = Beam(6, {Rec('P', duDead, "Tip", "70", "8"), Rec('R', duQA, "Floor", "15", "0", "", "6")},
                  "457x191x67 UB");
  ASSERT_TRUE(b->Loads().IsRHCantBeam());
  THole* h = Add(b, hsRect, 300, 200, 4.85f);
  h->Recalc();
  const TOpeningWork& w = h->W;
  Near(w.MEdMax, 189);
  Near(w.MEdOpen, 157.5);
  Near(w.MEd, 157.5);
  Near(w.NEd, 387.53);
  Near(w.kt, 0.58443);
  Near(w.kb, 0.58443);
  Near(w.VEnd, 79.875);
  Near(w.VEdMax, 99);
  Near(h->VierendeelMoment(), 23.963);
  Near(h->VierendeelResistance(), 22.755);
  EXPECT_TRUE(h->FaiLModes.Contains(fmVierendeel));
}

// Two 300 mm circles 60 mm apart, a duct run a user would try: 457x191x67
// UB S275, 8 m, g = q = 18 kN/m (6.10 w = 51.3 kN/m), openings centred at
// 2.00 - 2.30 and 2.36 - 2.66 m, unstiffened.
//   s_o = 60 mm, s = 60 + 150 + 150 = 360 mm.
//   Largest |V| between the centres, at 2.15 m: 51.3 x (4 - 2.15) = 94.905 kN
//   (> 0.25 x 205.2).
//   Tee centroids: stems (428 - 300)/2 = 64 mm; flange 189.9 x 12.7 = 2411.73
//   mm2 at 6.35; root fillets 2(1 - pi/4)10.2^2 = 44.654 mm2 at 12.7 +
//   10.2(10 - 3pi)/(12 - 3pi) = 14.98; stem 544 mm2 at 44.7: z = 13.432 mm;
//   h_eff = 453.4 - 2 x 13.432 = 426.537 mm.
//   V_wp,Ed = 94.905 x 360/426.537 = 80.10 kN <= V_wp,Rd = 60 x 8.5 x
//   275/sqrt3/1000 = 80.97 kN.
//   Buckling (s_o < h_o): l_eff = 0.7 x 300 = 210 mm; lambda = 210 sqrt12/(8.5
//   x 93.9 x 0.92442) = 0.98596; curve c: phi = 1.17862, chi = 0.54813;
//   N_b,Rd = 0.54813 x 60 x 8.5 x 275/1000 = 76.875 kN < 80.10: the post
//   buckles. Tolerance 0.1 %.
TEST_F(OpeningClauses, AClosePairOfCirclesBucklesItsWebPost) {
  TBeam* b = Floor(8, "457x191x67 UB", "18");
  THole* h = Add(b, hsCircle, 300, 300, 2.0f);
  Add(b, hsCircle, 300, 300, 2.36f);
  const auto sheet = List(b).CalcLines(true)->Lines();
  const TOpeningWork& w = h->W;
  EXPECT_EQ(w.PostNext, 2);
  Near(w.so, 60);
  Near(w.s, 360);
  Near(w.VPost, 94.905);
  Near(w.heff, 426.537);
  Near(w.Vwp, 80.10);
  Near(w.VwpRd, 80.973);
  EXPECT_TRUE(w.PostBuckling);
  Near(w.leff, 210);
  Near(w.lambda, 0.98596);
  Near(w.chi, 0.54813);
  Near(w.NbRd, 76.875);
  EXPECT_TRUE(h->FaiLModes.Contains(fmBuckling));
  EXPECT_FALSE(h->FaiLModes.Contains(fmShear));
  bool stated = false;
  for (const std::string& l : sheet)
    stated = stated || l.find("Openings this close acting as one longer opening (not checked by Lintora)") !=
                           std::string::npos;
  EXPECT_TRUE(stated);
}

// A beam with only a cantilever has no span for the openings' rules.
TEST_F(OpeningClauses, AnOpeningInACantileverIsRefused) {
  TBeam* b = Beam(0, {Rec('P', duDead, "Tip", "20", "2")}, "457x191x67 UB");
  ASSERT_TRUE(b->Loads().IsCantOnly());
  THole* h = Add(b, hsRect, 300, 200, 0.5f);
  h->Recalc();
  EXPECT_TRUE(Has(h, "Openings in cantilevers are not handled by Lintora <e>FAIL<->"));
  EXPECT_TRUE(h->FaiLModes.Contains(fmCannotHandle));
}

// Wind lifting a roof beam bends and shears the opening's tees the other way,
// harder than the gravity load does. 457x191x67 UB, 6 m, 1 kN/m permanent and
// wind of -6 kN/m. 6.10 (the wind favourable at 0): w = 1.35 kN/m, M at 2.0 m
// = 1.35 x 2 x 4/2 = 5.4 kNm. Uplift combination: w = 1.0 x 1 - 1.5 x 6 = -8
// kN/m: M at 2.0 m = 8 x 2 x 4/2 = 32 kNm (> 0.75 x 8 x 6^2/8 = 27: the design
// value); V at the opening's R1 end, 1.85 m, = 8 x (3 - 1.85) = 9.2 kN (> 0.25
// x 24 = 6). Opening 300 x 200 centred at 1.85 - 2.15 m.
TEST_F(OpeningClauses, TheUpliftCombinationBendsAndShearsTheTeesToo) {
  TBeam* b = Beam(6, {Rec('U', duDead, "G", "1"), Rec('U', duQW, "W", "-6")}, "457x191x67 UB");
  THole* h = Add(b, hsRect, 300, 200, 1.85f);
  h->Recalc();
  ASSERT_TRUE(Checkable(h));
  Near(h->W.MEdOpen, 32.0);
  Near(h->W.MEdMax, 36.0);
  Near(h->W.MEd, 32.0);
  Near(h->W.VEnd, 9.2);
  Near(h->W.VEdMax, 24.0);
  EXPECT_TRUE(Has(h, "Moment at centre of opening = 32.0kNm (uplift)"));
  EXPECT_TRUE(Has(h, "Use shear at R1 end of opening, V<\\>Ed</> = 9.20 kN (uplift)"));
  // The uplift hogs the span: the bottom tee is in compression.
  EXPECT_TRUE(Has(h, "Tensile resistance of top tee"));
  EXPECT_TRUE(Has(h, "Compression resistance of bottom tee"));
}

// Every rule the help's table lists is on a sheet of a typical beam with
// openings: a rule checked on a line of its own, a rule stated on a line that
// says it is not checked, a rule refused on the line that refuses it.
TEST_F(OpeningClauses, EveryRuleTheHelpListsIsOnASheet) {
  std::vector<std::string> sheets;
  auto print = [&](TBeam* b) {
    for (const std::string& l : List(b).CalcLines(true)->Lines()) sheets.push_back(l);
  };
  // Rectangles in high shear, centred and off centre, a stiffened one and a
  // close pair of circles.
  TBeam* typical = Floor(8, "457x191x67 UB", "10");
  Add(typical, hsRect, 300, 200, 0.46f);
  Add(typical, hsRect, 300, 200, 1.8f);
  Add(typical, hsCircle, 300, 300, 3.0f);
  Add(typical, hsCircle, 300, 300, 3.36f);
  Add(typical, hsRect, 700, 200, 4.2f, "=", 1);
  Add(typical, hsRect, 300, 200, 5.5f, "100");
  print(typical);
  TBeam* shs = Floor(6, "300x300x6.3 SHS", "5");
  Add(shs, hsRect, 300, 100, 2.0f);
  print(shs);
  TBeam* twin = Beam(8, {Rec('U', duDead, "Slab", "5")}, "457x191x67 UB", 2);
  Add(twin, hsRect, 300, 200, 3.0f);
  print(twin);
  TBeam* canopy = Beam(0, {Rec('P', duDead, "Tip", "20", "2")}, "457x191x67 UB");
  Add(canopy, hsRect, 300, 200, 0.5f);
  print(canopy);
  TBeam* odd = Floor(8, "457x191x67 UB", "10");
  Add(odd, hsRect, 300, 200, 3.0f);
  Add(odd, hsRect, 300, 200, 3.3f);
  Add(odd, hsRect, 300, 200, 7.9f);
  print(odd);
  const auto rows = helpclauses::ClauseRows("web_openings.html", "openings-checks");
  EXPECT_GE(rows.size(), 25u);
  for (const auto& row : rows) EXPECT_EQ(helpclauses::RowProblem(row, sheets), "") << row.SheetText;
}
