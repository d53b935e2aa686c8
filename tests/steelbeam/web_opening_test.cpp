// Web openings: the check of one opening worked by hand to SCI P355 and
// EN 1993-1-8, the list's sheet, spacing, summary, QA lines and file element,
// and the elevation drawing measured on a recording canvas.

#include <algorithm>
#include <cmath>

#include "core/main_form_bus.h"
#include "model/kq_xml.h"
#include "model/markup.h"
#include "platform/locale.h"
#include "sections/steel_section.h"
#include "steelbeam/web_opening.h"
#include "steelbeam/web_opening_part.h"
#include "steelbeam_test_support.h"
#include "support/qa_fields.h"

using namespace steeltest;

namespace {

class OpeningFixture : public SteelFixture {
protected:
  void SetUp() override {
    SteelFixture::SetUp();
    RegisterWebOpeningsDesign();
    RegisterWebOpeningQueries(main);
  }
  void TearDown() override {
    UnregisterWebOpeningsDesign();
    SteelFixture::TearDown();
  }

  // A simply supported S275 beam carrying g dead and q imposed (kN/m), no
  // own weight, with one opening.
  TBeam* Beam(float Span, const std::string& Section, const std::string& g, const std::string& q) {
    TBeam* b = SteelBeam(Span, {Rec('U', duDead, "Slab", g), Rec('U', duQA, "Floor", q)}, Section, S275);
    b->SetAutoOW(false);
    Recalc(b);
    return b;
  }
  TJxHoleList& List(TBeam* b) { return *OpeningsOf(b->Id(), true); }
  THole* Add(TBeam* b, THShape Shape, int Len, int Ht, float x1, const std::string& VPos = "=") {
    auto* h = static_cast<THole*>(List(b).AddHole());
    h->PosData->Shape = Shape;
    h->PosData->Len = Len;
    h->PosData->Ht = Ht;
    h->PosData->x1 = x1;
    h->PosData->VPosXP = VPos;
    return h;
  }
  static bool Has(const THole* h, const std::string& Text) { return Holds(h->Lines, Text); }
};

using openingCheck = OpeningFixture;
using openingList = OpeningFixture;
using openingDrawing = OpeningFixture;

}  // namespace

// 457x191x67 UB S275 (BS EN 10365: h 453.4, b 189.9, tw 8.5, tf 12.7, r 10.2,
// A 85.5 cm2), 8 m span, g = q = 10 kN/m, 6.10: w = 1.35 x 10 + 1.5 x 10 =
// 28.5 kN/m. Rectangular opening 300 x 200 centred, from 1.8 m to 2.1 m,
// unstiffened by the user. Tolerance 0.1 % of each value (single-precision
// loads and positions).
TEST_F(openingCheck, UnstiffenedSlenderStemsUseTheElasticResistance) {
  TBeam* b = Beam(8, "457x191x67 UB", "10", "10");
  THole* h = Add(b, hsRect, 300, 200, 1.8f);
  h->PosData->UseDefStiffDims = true;
  h->Recalc();
  const TOpeningWork& w = h->W;
  auto near = [](double got, double want) { EXPECT_NEAR(got, want, std::fabs(want) * 1e-3 + 1e-6); };
  // fy = 275 (tf <= 16), eps = sqrt(235/275) = 0.92442.
  near(w.fy, 275);
  // Stems: ((453.4 - 2 x 12.7) - 200)/2 = 114.0 mm; t.eps = 8.5 x 0.92442 =
  // 7.8575; 14 t.eps = 110.006 < 114.0, so Class 4, cut to 110.006 [P355 3.4.2].
  near(w.st, 114.0);
  near(w.et, 110.006);
  EXPECT_EQ(w.Ct, 3);
  EXPECT_TRUE(Has(h, "Top and bottom tee sections are Class 3, semi-compact"));
  EXPECT_TRUE(Has(h, "Unstiffened top tee stem length, 114.0 mm > 14t"));
  // Tee area: w_t = 453.4/2 - (12.7 + 110.006) = 103.994; A_T = 8550/2 -
  // 103.994 x 8.5 = 3391.05 mm2. Av = 8550 - 2 x 189.9 x 12.7 + (8.5 + 2 x
  // 10.2) x 12.7 = 4093.57; A_vT = 4093.57/2 - 883.95 = 1162.83 mm2.
  near(w.AT, 3391.05);
  near(w.AvT, 1162.83);
  // Moment at x_c = 1.95 m: 28.5 x 1.95 x 6.05/2 = 168.11 kNm < 0.75 x 228 =
  // 171.0 kNm, so M_Ed = 171.0 [P355 3.1.3].
  near(w.MEdOpen, 168.114);
  near(w.MEd, 171.0);
  // z_el = (2411.73 x 6.35 + 935.06 x (55.003 + 12.7))/(2411.73 + 935.06) =
  // 23.491 mm; z = 453.4 - 2 x 23.491 = 406.418; N_Ed = 171000/406.418 =
  // 420.75 kN; N_Rd = 3391.05 x 275/1000 = 932.54 kN.
  near(w.zelt, 23.491);
  near(w.z, 406.418);
  near(w.NEd, 420.749);
  near(w.NRdt, 932.538);
  // Shear at x_s: 28.5 x (4 - 1.8) = 62.7 kN > 0.25 x 114 = 28.5: V_Ed = 62.7;
  // half to each tee, 31.35 kN; V_Rd = 1162.83 x 275/sqrt(3)/1000 = 184.62 kN,
  // so 31.35 <= 0.5 V_Rd keeps t_w.
  near(w.VEd, 62.7);
  near(w.VEdt, 31.35);
  near(w.VRdt, 184.624);
  near(w.tweff_t, 8.5);
  // Elastic [P355 3.4.5 (23)]: I = ((6.35 - 23.491)/10)^2 x 24.117 + 3.2416 +
  // 94.293 + ((55.003 + 12.7 - 23.491)/10)^2 x 9.3506 = 351.17 cm4; y = 122.706
  // - 23.491 = 99.214; W_el = 351.17/9.9214 = 35.395 cm3; M_el = 9.7336 kNm.
  // An elastic section's interaction is linear (EN 1993-1-1 6.2.1(7)); this
  // test once pinned the plastic rule 1 - (N/N_Rd)^2 = 0.79643, which is
  // unsafe for a Class 3 tee: k = 1 - 420.75/932.54 = 0.54881; M_t = 5.3419.
  EXPECT_FALSE(w.Plastic);
  near(w.Wt, 35.395);
  near(w.MRdt, 9.7336);
  near(w.kt, 0.54881);
  near(w.Mt, 5.3419);
  near(w.Mb, 5.3419);
  // Vierendeel [P355 3.1.4]: 62.7 x 300/1000 = 18.81 kNm <= 4 x 5.3419 = 21.368.
  near(h->VierendeelMoment(), 18.81);
  near(h->VierendeelResistance(), 21.368);
  EXPECT_TRUE(h->FaiLModes.Empty());
  // Symmetric tees converge at once.
  EXPECT_EQ(w.Passes, 1);
  EXPECT_TRUE(Has(h, "Ratio of moment capacities top/bottom = 0.500/0.500"));
  EXPECT_TRUE(Has(h, "Opening corners to be predrilled to a minimum radius of 17 mm"));
  EXPECT_TRUE(Has(h, "Check no point loads within h (453 mm) of opening: N/A"));
  // A second check gives the same sheet.
  const auto first = h->Lines.Lines();
  h->Recalc();
  EXPECT_EQ(h->Lines.Lines(), first);
}

// The same beam and opening under g = q = 13 kN/m: w = 1.35 x 13 + 1.5 x 13 =
// 37.05 kN/m; M at 1.95 m = 37.05 x 1.95 x 6.05/2 = 218.55 < 0.75 x 296.4 =
// 222.3 kNm = M_Ed; N_Ed = 222300/406.418 = 546.97 kN; k = 1 - 546.97/932.54 =
// 0.41346 (linear, EN 1993-1-1 6.2.1(7)); M_t = M_b = 0.41346 x 9.7336 =
// 4.0245 kNm; resistance 4 x 4.0245 = 16.10 kNm < V_Ed l_o = 37.05 x 2.2 x
// 0.3 = 24.45 kNm: the opening fails (the squared rule gave 25.54, a pass).
TEST_F(openingCheck, ElasticTeesReduceLinearlyForAxialForce) {
  TBeam* b = Beam(8, "457x191x67 UB", "13", "13");
  THole* h = Add(b, hsRect, 300, 200, 1.8f);
  h->PosData->UseDefStiffDims = true;
  h->Recalc();
  const TOpeningWork& w = h->W;
  EXPECT_NEAR(w.NEd, 546.97, 0.1);
  EXPECT_NEAR(w.kt, 0.41346, 4e-4);
  EXPECT_NEAR(h->VierendeelResistance(), 16.10, 0.02);
  EXPECT_NEAR(h->VierendeelMoment(), 24.45, 0.02);
  EXPECT_TRUE(Has(h, "= 1 - 547/933 = 0.413"));
  EXPECT_TRUE(h->FaiLModes.Contains(fmVierendeel));
  EXPECT_EQ(List(b).FailMsg(0), "Member fails: opening Vierendeel capacity inadequate");
}

// The floor of 0.75 M_Ed,max [P355 3.1.3] is a share of the largest moment
// whichever way it bends. 457x191x67 UB S275 (as above), 8 m, permanent
// g = 19.4222 kN/m either way: w = 1.35 x 19.4222 = 26.22 kN/m under 6.10 and
// 6.10a (6.10b: 1.24875 x g is less). Opening 300 x 200 from 1.0 to 1.3 m:
//   |M_max| = 26.22 x 8^2/8 = 209.76 kNm; M at 1.15 m = 26.22 x 1.15 x 6.85/2
//   = 103.27 kNm < 0.75 x 209.76 = 157.32 kNm = M_Ed;
//   N_Ed = 157320/406.418 = 387.09 kN; k = 1 - 387.09/932.54 = 0.58491;
//   M_N = 0.58491 x 9.7336 = 5.6933 kNm; resistance 4 x 5.6933 = 22.773 kNm;
//   V_Ed at 1.0 m = 26.22 x 3 = 78.66 kN; 78.66 x 0.3 = 23.598 kNm > 22.773:
//   FAIL at 1.036. (Upward, 0.75 x the signed maximum, -157.3, kept 103.3 kNm
//   and passed at 0.833.)
TEST_F(openingCheck, TheMomentFloorHoldsWhicheverWayTheLoadsAct) {
  for (TUseEquation eq : {ueq610, ueq610ab})
    for (const char* g : {"19.4222", "-19.4222"}) {
      SCOPED_TRACE(std::string(eq == ueq610 ? "6.10 " : "6.10a/b ") + g);
      ResetItemListState();
      ProjectInfo.UseEq = eq;
      TBeam* b = SteelBeam(8, {Rec('U', duDead, "Slab", g)}, "457x191x67 UB", S275);
      b->SetAutoOW(false);
      Recalc(b);
      THole* h = Add(b, hsRect, 300, 200, 1.0f);
      h->PosData->UseDefStiffDims = true;
      h->Recalc();
      const TOpeningWork& w = h->W;
      auto near = [](double got, double want) { EXPECT_NEAR(got, want, std::fabs(want) * 1e-3); };
      near(w.MEdOpen, 103.27);
      near(w.MEdMax, 209.76);
      near(w.MEd, 157.32);
      near(w.NEd, 387.09);
      near(w.Mt, 5.6933);
      near(h->VierendeelResistance(), 22.773);
      near(h->VierendeelMoment(), 23.598);
      EXPECT_TRUE(h->FaiLModes.Contains(fmVierendeel));
    }
}

// 8 m, g = q = 60 kN/m: w = 171 kN/m; opening 300 x 200 at 1.0 m: V_Ed =
// 171 x (4 - 1) = 513 kN, half to each tee = 256.5 > V_Rd = 184.62 kN
// (P355 3.4.3). mu = 2 x 256.5/184.62 - 1 = 1.7787 makes 1 - mu^2 < 0, so the
// effective web is 0, not negative, and the tee fails in shear.
TEST_F(openingCheck, TeeShearFailureIsAFailModeAndLeavesNoNegativeWeb) {
  TBeam* b = Beam(8, "457x191x67 UB", "60", "60");
  THole* h = Add(b, hsRect, 300, 200, 1.0f);
  h->PosData->UseDefStiffDims = true;
  h->Recalc();
  EXPECT_NEAR(h->W.VEdt, 256.5, 0.1);
  EXPECT_EQ(h->W.tweff_t, 0.0);
  EXPECT_GE(h->W.Wt, 0.0);
  EXPECT_TRUE(h->FaiLModes.Contains(fmShear));
  EXPECT_NE(List(b).FailMsg(0).find("shear"), std::string::npos);
}

// An opening the program cannot check and a failed stiffener proportion are
// recorded, and the beam shows the failure by the index asked about.
TEST_F(openingCheck, UncheckedOpeningsAndStiffenerProportionsFail) {
  TBeam* b = Beam(8, "457x191x67 UB", "10", "10");
  // 400 mm deep > 0.7 x 453.4 = 317 mm: outside the limits [P355 2.7].
  THole* deep = Add(b, hsRect, 300, 400, 1.8f);
  deep->PosData->UseDefStiffDims = true;
  // Single-sided 60 x 12 plates on an 8.5 mm web: t_r/t_w = 1.41 > 1.0 [P355 (56)].
  THole* thick = Add(b, hsRect, 600, 200, 5.0f);
  thick->PosData->UseDefStiffDims = true;
  thick->PosData->DefStiffCount = 1;
  thick->PosData->DefStiffThk = 12;
  thick->PosData->DefStiffWid = 60;
  deep->Recalc();
  thick->Recalc();
  EXPECT_TRUE(deep->FaiLModes.Contains(fmCannotHandle));
  EXPECT_TRUE(Has(deep, "not checkable using Lintora <e>FAIL<->"));
  EXPECT_TRUE(Has(thick, "<= 0.96l<\\>v</>/2b<\\>r</>"));
  EXPECT_FALSE(thick->W.StiffPropOK);
  EXPECT_TRUE(thick->FaiLModes.Contains(fmCannotHandle));
  EXPECT_EQ(List(b).FailMsg(0), "Member fails: outside program limits");
  EXPECT_EQ(b->OpeningFailMsg(0), List(b).FailMsg(0));
  EXPECT_EQ(b->OpeningFailMsg(1), List(b).FailMsg(1));
  platform::TStringList ts;
  List(b).AddSummaryLines(ts);
  EXPECT_TRUE(Holds(ts, "<!><e>Member fails: outside program limits"));
  EXPECT_EQ(OpeningsCaption(List(b)).rfind("!!! ", 0), 0u);
  EXPECT_EQ(b->PrjMgrLine().rfind("!!! ", 0), 0u) << b->PrjMgrLine();
  // 8 mm plates: t_r/t_w = 0.94 <= 1.0 and <= 0.96 l_v/2b_r (l_v >= 150 mm, so
  // >= 1.2): the second opening passes, and the beam answers for each opening.
  thick->PosData->DefStiffThk = 8;
  thick->Recalc();
  EXPECT_TRUE(thick->FaiLModes.Empty()) << List(b).FailMsg(1);
  EXPECT_EQ(b->OpeningFailMsg(1), "");
  EXPECT_EQ(b->OpeningFailMsg(0), "Member fails: outside program limits");
}

// 305x127x42 UB S275 (h 307.2, b 124.3, tw 8.0, tf 12.1, r 8.9, A 53.4 cm2),
// 6 m span, g = q = 5 kN/m: w = 14.25 kN/m. Opening 600 x 200 centred from
// 1.4 m: 600 > 2.5 x 200, so the program adds one 40 x 8 pair (tw 8 gives
// 8 mm plates, 8 mm clear). Tolerance 0.1 %.
TEST_F(openingCheck, StiffenedCompactTeesUseThePlasticResistanceAndAnchorage) {
  TBeam* b = Beam(6, "305x127x42 UB", "5", "5");
  THole* h = Add(b, hsRect, 600, 200, 1.4f);
  h->Recalc();
  const TOpeningWork& w = h->W;
  auto near = [](double got, double want) { EXPECT_NEAR(got, want, std::fabs(want) * 1e-3 + 1e-6); };
  EXPECT_EQ(w.n, 1);
  EXPECT_EQ(w.br, 40);
  EXPECT_EQ(w.tr, 8);
  EXPECT_EQ(w.cr, 8);
  // b_r/t_r = 5 <= 10 eps = 9.24 and a plastic flange: Class 2 [P355 5.2.5].
  EXPECT_EQ(w.Ct, 2);
  EXPECT_TRUE(w.Plastic);
  // A_r = 40 x 8 = 320; s_t = (307.2 - 24.2 - 200)/2 = 41.5; w_t = 153.6 - 53.6
  // = 100.0; A_T = 2670 - 800 = 1870; A_Ts = 2190 mm2.
  near(w.Ar, 320);
  near(w.AT, 1870);
  near(w.ATs, 2190);
  // M at 1.7 m = 14.25 x 1.7 x 4.3/2 = 52.084 > 0.75 x 64.125: M_Ed = 52.084.
  // z_el = (1504.03 x 6.05 + 332 x 32.85 + 320 x (12.1 + 41.5 - 12))/2156.03
  // = 15.453; z = 276.294; N_Ed = 188.509 kN; N_Rd = 2190 x 0.275 = 602.25 kN.
  near(w.MEd, 52.084);
  near(w.zelt, 15.453);
  near(w.NEd, 188.509);
  near(w.NRdt, 602.25);
  // Plastic axis in the flange (1504.03 > 332 + 320) [P355 (19)]: z_pl =
  // 2156.03/(2 x 124.3) = 8.6727 mm; W_pl = 23.968 cm3; M_pl = 6.5913 kNm;
  // stiffened k = 1 - 188.509/602.25 = 0.68699 [P355 5.2.5 (60)]; M = 4.5282.
  near(w.zplt, 8.6727);
  EXPECT_TRUE(Has(h, "Plastic axis is in flange: plastic axis offset, z<\\>pl</> ="));
  near(w.Wt, 23.968);
  near(w.MRdt, 6.5913);
  near(w.kt, 0.68699);
  near(w.Mt, 4.5282);
  EXPECT_TRUE(Has(h, "Bottom tee: as top tee"));
  // V_Ed = 14.25 x 1.6 = 22.8 kN; V_m = 22.8 x 0.6 = 13.68 <= 18.113 kNm.
  near(w.VEd, 22.8);
  near(h->VierendeelMoment(), 13.68);
  near(h->VierendeelResistance(), 18.113);
  // High shear (22.8 > 0.5 x 42.75) and 600 > 2.5 h_o: this once only warned;
  // the opening fails unless stated to be the construction stage (below).
  EXPECT_TRUE(Has(h, "in high shear area <= 2.5h<\\>o</> (500 mm) <e>FAIL<->"));
  EXPECT_TRUE(h->FaiLModes.Contains(fmCannotHandle));
  // Anchorage [P355 5.2.2 (55), EN 1993-1-8 4.5.3.3]: F_r = 320 x 275/1000 =
  // 88 kN; f_vw,d = (410/sqrt 3)/(0.85 x 1.25) = 222.79; a = 4.2; l_a = 47.03,
  // l_b = 69.28, l_c = 34.64, l_56 = 2 x 40 x 8/(0.96 x 8) = 83.33; l_req =
  // max(..., 150, 0.25 x 600, 80) = 150, l_v = 150; 2 x 150 + 600 = 900.
  near(w.Fr, 88);
  near(w.fvwd, 222.79);
  near(w.la, 47.03);
  near(w.lb, 69.28);
  near(w.lc, 34.64);
  near(w.l56, 83.33);
  near(w.lreq, 150);
  EXPECT_EQ(h->lweld, 150);
  EXPECT_TRUE(Has(h, "min O/A stiffener length = 900 mm"));
  // Single-sided [P355 (56)]: t_r/t_w = 1.0 <= 0.96 x 150/80 = 1.8 and <= 1.0.
  EXPECT_TRUE(w.StiffPropOK);
  EXPECT_TRUE(Has(h, "Check (t<\\>r</>/t<\\>w</>) (1.00) <= 0.96l<\\>v</>/2b<\\>r</> (1.80) and <= 1.0 OK"));
  // The program's stiffeners are written back for the editor.
  EXPECT_EQ(h->PosData->DefStiffCount, 1);
  EXPECT_EQ(h->PosData->DefStiffWid, 40);
  EXPECT_EQ(h->PosData->DefStiffThk, 8);
  // As a construction stage analysis the opening passes.
  h->PosData->ConstructionStage = true;
  h->Recalc();
  EXPECT_TRUE(Has(h, "in high shear area <= 2.5h<\\>o</> (500 mm) exceeded"));
  EXPECT_TRUE(h->FaiLModes.Empty()) << List(b).FailMsg(0);
}

// In a high-shear zone both tees of a centred opening take their own
// effective web thickness in the elastic modulus, so equal tees have equal
// moduli. 457x191x67 UB, 8 m, g = q = 40 kN/m (w = 114 kN/m), 300 x 200 from
// 1.0 m, no stiffeners. V_Ed = 114 x 3 = 342 kN; V_Ed,t = 171; V_Rd,t =
// 184.624; mu = 2 x 171/184.624 - 1 = 0.85240; t_w,eff = 8.5 x (1 - mu^2) =
// 2.3240 mm [P355 3.4.3]. With e = 110.006: A_w = 255.65; z_el = (2411.73 x
// 6.35 + 255.65 x 67.703)/2667.38 = 12.230; I = ((6.35 - 12.230)/10)^2 x
// 24.117 + 3.2416 + 2.3240 x 110.006^3/120000 + ((67.703 - 12.230)/10)^2 x
// 2.5564 = 116.03 cm4; y = 122.706 - 12.230 = 110.476; W = 10.502 cm3 (the
// full t_w in the axis and area would give 28.49 cm3).
TEST_F(openingCheck, TopTeeUsesItsEffectiveWebThroughout) {
  TBeam* b = Beam(8, "457x191x67 UB", "40", "40");
  THole* h = Add(b, hsRect, 300, 200, 1.0f);
  h->PosData->UseDefStiffDims = true;
  h->Recalc();
  const TOpeningWork& w = h->W;
  EXPECT_NEAR(w.tweff_t, 2.3240, 2.3240e-3);
  EXPECT_NEAR(w.zelt2, 12.230, 12.230e-3);
  EXPECT_NEAR(w.Wt, 10.502, 10.502e-3);
  EXPECT_NEAR(w.Wt, w.Wb, 1e-6);
  // N_Ed = 684000/406.418 = 1683.0 > N_Rd = 932.5: the tee axial check fails.
  EXPECT_TRUE(h->FaiLModes.Contains(fmTeeAxial));
  EXPECT_EQ(List(b).FailMsg(0),
            "Member fails: opening tee axial capacity inadequate and opening Vierendeel "
            "capacity inadequate");
  // Both reduced resistances are 0: every pass clears Done, 25 passes.
  EXPECT_EQ(w.Passes, 25);
}

// With program-selected stiffeners a growth at the end of a pass is always
// checked in a further pass: the sheet, the stored sizes and the drawing's
// stiffeners are the same.
TEST_F(openingCheck, GrownStiffenersAreCheckedBeforeTheyAreKept) {
  struct Case {
    const char* Section;
    const char* Load;
    float x1;
  };
  // 305x127x42 UB: the first pass passes the Vierendeel test but not a tee
  // test, so its stiffeners grow once. 406x178x60 UB (t_w 7.9: 6 mm plates):
  // the widest plate within 14 t_r eps is 5 x trunc(77.6/5) = 75 mm, where the
  // growth goes to two sides rather than widen a plate that is cut back.
  for (const Case c : {Case{"305x127x42 UB", "25", 1.0f}, Case{"406x178x60 UB", "15", 1.8f}}) {
    TBeam* b = Beam(8, c.Section, c.Load, c.Load);
    THole* h = Add(b, hsRect, 300, 200, c.x1);
    h->Recalc();
    const THolePosData& d = *h->PosData;
    ASSERT_GT(d.DefStiffCount, 0) << c.Section;
    EXPECT_GT(h->W.Passes, 1) << c.Section;
    EXPECT_EQ(h->StiffCount(), d.DefStiffCount) << c.Section;
    EXPECT_EQ(h->StiffWid(), d.DefStiffWid) << c.Section;
    EXPECT_EQ(h->StiffThk(), d.DefStiffThk) << c.Section;
    EXPECT_LE(d.DefStiffWid, 100);
    const std::string size =
        std::to_string(d.DefStiffWid) + " x " + std::to_string(d.DefStiffThk) + " stiffeners";
    EXPECT_TRUE(Has(h, size)) << c.Section << ": " << size;
  }
}

// Set-up rules: the vertical position, the shape corrections, the length rule
// and the stiffener thickness by web.
TEST_F(openingCheck, SetUpNormalisesTheInput) {
  TBeam* b = Beam(8, "457x191x67 UB", "10", "10");
  // A position of 120 mm: s_t = 120 - 12.7 = 107.3; s_b = 453.4 - (25.4 +
  // 107.3 + 200) = 120.7.
  THole* h = Add(b, hsRect, 300, 200, 2.0f, "120");
  h->PosData->UseDefStiffDims = true;
  h->Recalc();
  EXPECT_NEAR(h->TeeStems().t, 107.3, 1e-3);
  EXPECT_NEAR(h->TeeStems().b, 120.7, 1e-3);
  EXPECT_TRUE(Has(h, "Top of opening is 120 mm below top of beam"));
  EXPECT_TRUE(Has(h, "Upper tee depth = 107.3/120.0 mm excluding/including flange"));
  EXPECT_TRUE(Has(h, "Lower tee depth = 120.7/133.4 mm do."));
  // "=": T = (453.4 - 200)/2 = 126.7, written back.
  THole* c = Add(b, hsElongated, 200, 300, 4.0f);
  c->Recalc();
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().Title, "Opening length has been increased");
  EXPECT_EQ(c->PosData->Len, 300);
  EXPECT_EQ(c->PosData->Shape, hsCircle);
  EXPECT_EQ(c->PosData->VPosXP, "= (77)");  // (453.4 - 300)/2 = 76.7
  // An opening without a size is refused with its reason (it once left the
  // lines of its last size on the sheet, and no fail mode).
  c->PosData->Len = 0;
  c->Recalc();
  EXPECT_EQ(c->PosData->Ht, 0);
  EXPECT_TRUE(Has(c, "<h>Web opening 2<->: 0 x 0 mm is not an opening: not checked <e>FAIL<->"));
  EXPECT_TRUE(c->FaiLModes.Contains(fmCannotHandle));
}

// The limit cases as a table: (shape, Len, Ht, x1, VPos, expected line).
TEST_F(openingCheck, PositionAndSizeLimits) {
  struct Case {
    THShape Shape;
    int Len, Ht;
    float x1;
    const char* VPos;
    const char* Line;
    bool Checkable;
  };
  // 457x191x67 UB, 8 m: 0.8h = 362.7, 0.7h = 317.4, posts h = 453.4; the
  // 250 mm position leaves d_b/d_t = 53.4/250 = 0.2.
  const Case cases[] = {
      {hsCircle, 362, 362, 3.0f, "=", "Diameter of opening (362 mm) <= 0.8h (363 mm) OK", true},
      {hsCircle, 370, 370, 3.0f, "=", "Diameter of opening (370 mm) <= 0.8h (363 mm) <e>FAIL<->", false},
      {hsRect, 300, 320, 3.0f, "=", "Max height of opening (320 mm) <= 0.7h (317 mm) <e>FAIL<->", false},
      // Lower half of the web: d_b/d_t below 1.0.
      {hsRect, 300, 150, 3.0f, "250",
       "Ratio of tee depths h<\\>b</>/h<\\>t</> (0.2) >= 1.0 and <= 2.0 <e>FAIL<->", false},
      {hsRect, 600, 200, 0.3f, "=",
       "Check R1 end post width (300 mm) >= h (453 mm) and >= l<\\>o</> (600 mm) <e>FAIL<->", false},
      {hsCircle, 300, 300, 0.3f, "=", "Check R1 end post width (300 mm) >= 0.5h<\\>o</> (150 mm) OK", true},
      {hsRect, 900, 200, 3.0f, "=",
       "Unstiffened opening length (900 mm)  <= 2.5h<\\>o</> (500 mm) <e>FAIL<->", false},
      {hsRect, 300, 200, 7.8f, "=", "<e>WARNING<->: Opening falls outside span !!!", false},
  };
  TBeam* b = Beam(8, "457x191x67 UB", "10", "10");
  THole* h = Add(b, hsRect, 100, 100, 1.0f);
  for (const Case& c : cases) {
    h->PosData->Shape = c.Shape;
    h->PosData->Len = c.Len;
    h->PosData->Ht = c.Ht;
    h->PosData->x1 = c.x1;
    h->PosData->VPosXP = c.VPos;
    h->PosData->UseDefStiffDims = true;
    h->PosData->DefStiffCount = 0;
    h->Recalc();
    EXPECT_TRUE(Has(h, c.Line)) << c.Line;
    EXPECT_EQ(Has(h, "not checkable using Lintora") || Has(h, "outside span"), !c.Checkable) << c.Line;
  }
}

// Point loads near the opening [P355 2.7]: unstiffened rectangles keep h
// clear (457x191x67: 453 mm), so an opening from 3.0 to 3.3 m may have none
// in [2.5466, 3.7534) m; stiffened ones keep 0.5h (227 mm) clear.
TEST_F(openingCheck, PointLoadsNearTheOpening) {
  struct Case {
    const char* At;
    int Stiffeners;
    const char* Line;
  };
  const Case cases[] = {
      {"2.55", 0, "One or more point loads is within h (453 mm) of opening <e>FAIL<->"},
      {"3.75", 0, "One or more point loads is within h (453 mm) of opening <e>FAIL<->"},
      {"3.76", 0, "Check no point loads within h (453 mm) of opening OK"},
      {"2.65", 0, "One or more point loads is within h (453 mm) of opening <e>FAIL<->"},
      {"2.65", 1, "Check no point loads within 0.5h (227 mm) of opening OK"},
  };
  for (const Case& c : cases) {
    TBeam* b = SteelBeam(8, {Rec('U', duDead, "Slab", "5"), Rec('P', duDead, "Tank", "10", c.At)},
                         "457x191x67 UB", S275);
    THole* h = Add(b, hsRect, 300, 200, 3.0f);
    h->PosData->UseDefStiffDims = true;
    h->PosData->DefStiffCount = c.Stiffeners;
    h->PosData->DefStiffWid = 40;
    h->Recalc();
    EXPECT_TRUE(Has(h, c.Line)) << c.At;
  }
}

// Beams the check does not take: two sections side by side, a channel, one
// of a grade none of the program's. An opening that is not checked is no
// pass (these lines once carried no verdict and no fail mode).
TEST_F(openingCheck, RefusedBeams) {
  TBeam* twin = SteelBeam(8, {Rec('U', duDead, "Slab", "5")}, "457x191x67 UB", S275, 2);
  THole* h = Add(twin, hsRect, 300, 200, 3.0f);
  h->Recalc();
  EXPECT_EQ(h->Lines.Lines(), (std::vector<std::string>{
                                  "", "Lintora does not handle openings in multi-section beams <e>FAIL<->"}));
  EXPECT_TRUE(h->FaiLModes.Contains(fmCannotHandle));
  TBeam* pfc = SteelBeam(6, {Rec('U', duDead, "Slab", "5")}, "430x100x64 PFC", S275);
  THole* c = Add(pfc, hsRect, 300, 200, 3.0f);
  c->Recalc();
  EXPECT_EQ(c->Lines.Lines(),
            (std::vector<std::string>{"", "Openings in channels are not handled by Lintora <e>FAIL<->"}));
  EXPECT_TRUE(c->FaiLModes.Contains(fmCannotHandle));
  // A beam whose grade is kept as a file's text none of the program's: the
  // S275 standing in for it is no grade to check an opening on.
  TBeam* s460 = SteelBeam(8, {Rec('U', duDead, "Slab", "5")}, "457x191x67 UB", S275);
  Design(s460)->Data.Unread.Refuse("Grade", "steel grade", "S460", "is none of S235, S275 and S355");
  THole* g = Add(s460, hsRect, 300, 200, 3.0f);
  g->Recalc();
  EXPECT_EQ(g->Lines.Lines(),
            (std::vector<std::string>{
                "", "The beam's steel grade is none the program knows: opening not checked <e>FAIL<->"}));
  EXPECT_TRUE(g->FaiLModes.Contains(fmCannotHandle));
}

// Stiffened tees are classed by the stiffener outstand b_r/t_r [P355 5.2.5]:
// Class 2 within 10 eps, Class 3 within 14 eps, and a wider plate is cut to
// the largest 5 mm multiple within 14 t_r eps. The 457x191x67 flange (c/t =
// 80.5/12.7 = 6.34) is Class 1 in both grades.
TEST_F(openingCheck, StiffenerOutstandClasses) {
  struct Case {
    TStlGrade Grade;
    int Width, Thk;
    int Class, CutWidth;
  };
  const Case cases[] = {
      {S275, 40, 8, 2, 40},    // 5.0 <= 10 x 0.9244 = 9.24
      {S275, 100, 8, 3, 100},  // 12.5 <= 14 x 0.9244 = 12.94
      {S275, 120, 8, 3, 100},  // 15.0 > 12.94: 5 x trunc(103.5/5) = 100
      {S355, 150, 8, 3, 90},   // 18.75 > 14 x 0.8136 = 11.39: 5 x trunc(91.1/5) = 90
  };
  for (const Case& c : cases) {
    TBeam* b = SteelBeam(8, {Rec('U', duDead, "Slab", "5")}, "457x191x67 UB", c.Grade);
    THole* h = Add(b, hsRect, 300, 200, 3.0f);
    h->PosData->UseDefStiffDims = true;
    h->PosData->DefStiffCount = 1;
    h->PosData->DefStiffWid = c.Width;
    h->PosData->DefStiffThk = c.Thk;
    h->Recalc();
    EXPECT_EQ(h->W.Ct, c.Class) << c.Width;
    EXPECT_EQ(h->W.br, c.CutWidth) << c.Width;
    EXPECT_NEAR(h->W.Ar, c.CutWidth * c.Thk, 1e-9);
    EXPECT_TRUE(Has(h, c.Class == 2
                           ? "stiffened tee sections are Class 2, compact (stiffener outstands <= 10t"
                           : "stiffened tee sections are Class 3, semi-compact (stiffener outstands <= 14t"))
        << c.Width;
  }
}

// Vierendeel effective lengths [P355 3.1.4]: circle 0.45 x 300 = 135,
// elongated 600 - 0.55 x 300 = 435, rectangle 600.
TEST_F(openingCheck, VierendeelEffectiveLengths) {
  TBeam* b = Beam(10, "610x229x101 UB", "5", "5");
  struct Case {
    THShape Shape;
    int Len, Ht;
    double le;
  };
  for (const Case c :
       {Case{hsCircle, 300, 300, 135}, Case{hsElongated, 600, 300, 435}, Case{hsRect, 600, 300, 600}}) {
    THole* h = Add(b, c.Shape, c.Len, c.Ht, 4.0f);
    h->PosData->UseDefStiffDims = true;
    h->PosData->DefStiffCount = c.Shape == hsCircle ? 0 : 1;
    h->PosData->DefStiffWid = 60;
    h->Recalc();
    EXPECT_NEAR(h->W.le, c.le, 1e-6);
    EXPECT_NEAR(h->VierendeelMoment(), h->W.VEd * c.le / 1000, 1e-3);
    List(b).Delete(0);
  }
}

// Openings dimensioned to touch touch, in millimetres to 0.1 mm; closer than
// the depth are reported; overlaps are overlaps.
TEST_F(openingList, SpacingInMillimetres) {
  TBeam* b = Beam(8, "457x191x67 UB", "10", "10");
  struct Case {
    float x2;
    const char* Text;
  };
  for (const Case c : {Case{1.3f, "<e>WARNING<->: <!>Openings 1 and 2 touch"},
                       Case{1.2f, "<e>WARNING<->: <!>Openings 1 and 2 overlap"},
                       Case{1.35f, "<e>WARNING<->: <!>Openings 1 and 2 are only separated by 50.0mm"}}) {
    Add(b, hsRect, 300, 200, 1.0f);
    Add(b, hsRect, 300, 200, c.x2);
    auto lines = List(b).CalcLines(true);
    EXPECT_TRUE(Holds(*lines, c.Text)) << c.Text;
    List(b).Delete(1);
    List(b).Delete(0);
  }
  // Entered out of order, the openings are sorted by start.
  Add(b, hsRect, 300, 200, 4.0f);
  Add(b, hsCircle, 200, 200, 2.0f);
  List(b).CalcLines(true);
  EXPECT_EQ(List(b).GetHole(0)->PosData->x1, 2.0f);
  platform::TStringList ts;
  List(b).AddSummaryLines(ts);
  EXPECT_EQ(ts[1], "<!>Openings in beam web:");
  // A circle by its diameter, a rectangle by its length and depth.
  EXPECT_EQ(ts[2], "<!>1: 200mm dia. at 2.000m. from R1");
  EXPECT_EQ(ts[3], "<!>2: 300 x 200mm at 4.000m. from R1");
  List(b).CopyList(ts);
  EXPECT_EQ(ts[1], "300 x 200 at 4.00");
}

// A beam with a rectangular, a circular and an elongated opening, one of them
// stiffened, survives save and read unchanged under "." and ",".
TEST_F(openingList, SaveAndReadUnchanged) {
  for (char sep : {'.', ','}) {
    platform::Locale().DecimalSeparator = sep;
    TBeam* b = Beam(8, "457x191x67 UB", "10", "10");
    THole* r = Add(b, hsRect, 450, 250, 1.5f, "90");
    r->PosData->UseDefStiffDims = true;
    r->PosData->DefStiffCount = 2;
    r->PosData->DefStiffThk = 10;
    r->PosData->DefStiffWid = 60;
    r->PosData->DefStiffWeldSize = 8;
    r->PosData->Notes.Add("Cut on site");
    r->PosData->Notes.Add("Line two");
    r->PosData->ConstructionStage = true;
    Add(b, hsCircle, 300, 300, 3.25f);
    Add(b, hsElongated, 500, 250, 5.125f);
    List(b).AddIntroNotes = true;
    TKqXML doc("TEST");
    const TXmlNode node = doc.Root().NodeNew("ITEM_1");
    b->XMLSaveToNode(node);
    TKqXML again;
    ASSERT_TRUE(again.LoadFromString(doc.WriteToString()));
    auto* c = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(whStlBeam));
    c->XMLReadFromNode(again.Root().NodeByName("ITEM_1"));
    TJxHoleList& a = List(b);
    TJxHoleList& z = List(c);
    ASSERT_EQ(z.Count(), 3);
    EXPECT_TRUE(z.AddIntroNotes);
    for (int i = 0; i < 3; ++i) {
      const THolePosData& p = *a.GetHole(i)->PosData;
      const THolePosData& q = *z.GetHole(i)->PosData;
      EXPECT_EQ(q.Shape, p.Shape);
      EXPECT_EQ(q.x1, p.x1);
      EXPECT_EQ(q.Len, p.Len);
      EXPECT_EQ(q.Ht, p.Ht);
      EXPECT_EQ(q.VPosXP, p.VPosXP);
      EXPECT_EQ(q.UseDefStiffDims, p.UseDefStiffDims);
      EXPECT_EQ(q.ConstructionStage, p.ConstructionStage);
      EXPECT_EQ(q.DefStiffCount, p.DefStiffCount);
      EXPECT_EQ(q.DefStiffThk, p.DefStiffThk);
      EXPECT_EQ(q.DefStiffWid, p.DefStiffWid);
      EXPECT_EQ(q.DefStiffWeldSize, p.DefStiffWeldSize);
      EXPECT_EQ(q.Notes.Lines(), p.Notes.Lines());
    }
    // Written a second time, the element is the same text.
    TKqXML third("TEST");
    c->XMLSaveToNode(third.Root().NodeNew("ITEM_1"));
    EXPECT_EQ(third.WriteToString(), doc.WriteToString()) << sep;
    platform::Locale().DecimalSeparator = '.';
  }
}

// An opening element that promises notes it lacks is reported; what was
// read before stays.
TEST_F(openingList, ReadingAnElementWithoutItsNotes) {
  TKqXML doc("OPENINGS");
  const TXmlNode root = doc.Root();
  root.AttributeAdd("Count", 1);
  const TXmlNode el = root.NodeNew("OPENING_1");
  el.AttributeAdd("Shape", "Circle");
  el.AttributeAdd("StartPos", "2.250");
  el.AttributeAdd("Length", 300);
  el.AttributeAdd("NoteLines", 2);
  TBeam* b = Beam(8, "457x191x67 UB", "10", "10");
  List(b).XMLReadFromNode(root);
  ASSERT_EQ(List(b).Count(), 1);
  const THolePosData& d = *List(b).GetHole(0)->PosData;
  EXPECT_EQ(d.Shape, hsCircle);
  EXPECT_FLOAT_EQ(d.x1, 2.25f);
  EXPECT_EQ(d.Len, 300);
  EXPECT_TRUE(d.UseDefStiffDims);  // "AutoStiff" absent reads as "N"
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().Text, "Error reading steel beam opening data");
}

// A position the file does not write as a number ("2.25abc" was read as
// 2.25, later as 0) is kept as given, told with the element, and refuses the
// opening's check: never read in part, nor as 0.
TEST_F(openingList, APositionThatIsNoNumberIsKeptAndRefusesTheOpening) {
  for (const char* text : {"2.25abc", "1e999", "nan", "2,25", ""}) {
    SCOPED_TRACE(text);
    TKqXML doc("OPENINGS");
    const TXmlNode root = doc.Root();
    root.AttributeAdd("Count", 1);
    const TXmlNode el = root.NodeNew("OPENING_1");
    el.AttributeAdd("Shape", "Circle");
    el.AttributeAdd("StartPos", text);
    el.AttributeAdd("Length", 300);
    TBeam* b = Beam(8, "457x191x67 UB", "10", "10");
    ui.boxes.clear();
    List(b).XMLReadFromNode(root);
    ASSERT_EQ(List(b).Count(), 1);
    THole* h = static_cast<THole*>(List(b).GetHole(0));
    EXPECT_EQ(h->PosData->Unread.Kept("StartPos"), text);
    bool told = false;
    for (const auto& box : ui.boxes)
      told = told || box.Footer.find("opening position \"" + std::string(text) + "\"") != std::string::npos;
    EXPECT_TRUE(told);
    h->Recalc();
    EXPECT_TRUE(h->FaiLModes.Contains(fmCannotHandle));
    EXPECT_TRUE(Has(h, "Data refused: opening position \"" + std::string(text) + "\""));
    TKqXML out("OPENINGS");
    List(b).XMLSaveToNode(out.Root());
    EXPECT_EQ(out.Root().NodeByName("OPENING_1").ReadAttributeString("StartPos", "(none)"), text);
  }
}

// A size that is no whole number (Length="nan" read as 0 showed "0 x 200mm",
// was not checked and saved as 0), a shape or a stiffener choice that is none
// of the editor's: each is kept as given, named on the summary and sheet,
// refuses the opening, and is saved back as given.
TEST_F(openingList, ASizeOrChoiceThatIsNoneIsKeptAndRefusesTheOpening) {
  const struct {
    const char* Attr;
    const char* Text;
    const char* Said;
  } cases[] = {
      {"Length", "nan", "opening length \"nan\" cannot be read as a whole number"},
      {"Depth", "", "opening depth \"\" gives no size"},
      {"Length", "1e3", "opening length \"1e3\" cannot be read as a whole number"},
      {"Shape", "Square", "opening shape \"Square\" is none of Rectangle, Circle, Elongated"},
      {"StiffThk", "7", "stiffener thickness \"7\" is none of 0, 6, 8, 10, 12"},
      {"AutoStiff", "Maybe", "stiffeners sized by the program \"Maybe\" is none of Yes, No"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.Attr) + "=" + k.Text);
    TKqXML doc("OPENINGS");
    const TXmlNode root = doc.Root();
    root.AttributeAdd("Count", 1);
    const TXmlNode el = root.NodeNew("OPENING_1");
    el.AttributeAdd("StartPos", "1.500");
    el.AttributeAdd("Length", 600);
    el.AttributeAdd("Depth", 200);
    el.AttributeAdd("Shape", "Rectangle");
    el.SetAttribute(k.Attr, k.Text);
    TBeam* b = Beam(8, "457x191x67 UB", "10", "10");
    ui.boxes.clear();
    List(b).XMLReadFromNode(root);
    ASSERT_EQ(List(b).Count(), 1);
    THole* h = static_cast<THole*>(List(b).GetHole(0));
    h->Recalc();
    EXPECT_TRUE(h->FaiLModes.Contains(fmCannotHandle));
    EXPECT_TRUE(Has(h, "Data refused: " + SheetText(k.Said)));
    if (std::string(k.Attr) == "Length") {
      EXPECT_EQ(h->SummaryLine().find("0 x 200"), std::string::npos) << h->SummaryLine();
      EXPECT_NE(MarkupToPlainText(h->SummaryLine()).find("\"" + std::string(k.Text) + "\" x 200mm"),
                std::string::npos)
          << h->SummaryLine();
    }
    TKqXML out("OPENINGS");
    List(b).XMLSaveToNode(out.Root());
    EXPECT_EQ(out.Root().NodeByName("OPENING_1").ReadAttributeString(k.Attr, "(none)"), k.Text);
  }
}

// A hostile list: a count the elements cannot back, note lines without end
// and stiffener sizes no editor gives. Only what the file holds is read; the
// sizes are kept as given and refuse the opening until the user gives them,
// and the error boxes say so.
TEST_F(openingList, HostileCountsAndSizesAreBounded) {
  TKqXML doc("OPENINGS");
  const TXmlNode root = doc.Root();
  root.AttributeAdd("Count", 2147483647);
  for (int i : {1, 2}) {
    const TXmlNode el = root.NodeNew("OPENING_" + std::to_string(i));
    el.AttributeAdd("Shape", "Rectangle");
    el.AttributeAdd("StartPos", "2.000");
    el.AttributeAdd("Length", 300);
    el.AttributeAdd("Depth", 200);
    el.AttributeAdd("AutoStiff", "N");
    el.AttributeAdd("DefStiffCt", 2);
    el.AttributeAdd("StiffThk", 2000000000);
    el.AttributeAdd("StiffWid", 2000000000);
    el.AttributeAdd("NoteLines", 2147483647);
    el.NodeNew("NOTES").AttributeAdd("Line_1", "Only line");
  }
  TBeam* b = Beam(8, "457x191x67 UB", "10", "10");
  List(b).XMLReadFromNode(root);
  ASSERT_EQ(List(b).Count(), 2);
  THolePosData& d = *List(b).GetHole(0)->PosData;
  EXPECT_EQ(d.Unread.Kept("StiffThk"), "2000000000");
  EXPECT_EQ(d.Unread.Kept("StiffWid"), "2000000000");
  EXPECT_EQ(d.Notes.Lines(), std::vector<std::string>{"Only line"});
  bool sizes = false, count = false;
  for (const auto& box : ui.boxes) {
    if (box.Text == "Error reading steel beam opening data" &&
        box.Footer.find("stiffener width \"2000000000\" is outside 0 to 100") != std::string::npos)
      sizes = true;
    if (box.Footer.find("The list gives 2147483647 openings and holds 2: 2 read") != std::string::npos)
      count = true;
  }
  EXPECT_TRUE(sizes);
  EXPECT_TRUE(count);
  THole* h = static_cast<THole*>(List(b).GetHole(0));
  h->Recalc();
  EXPECT_TRUE(h->FaiLModes.Contains(fmCannotHandle));
  // Two 100 x 12 plates (the largest the editor gives) make 2400 mm2.
  d.Unread.Clear();
  d.DefStiffWid = 100;
  d.DefStiffThk = 12;
  h->Recalc();
  EXPECT_NEAR(h->W.Ar, 2400, 1e-9);
}

// The beam prints its openings (print option 16) with the picture's place
// marked for paged output, and its summary lists them.
TEST_F(openingList, BeamPrintsItsOpenings) {
  TBeam* b = Beam(6, "305x127x42 UB", "5", "5");
  Add(b, hsRect, 600, 200, 1.4f);
  EXPECT_EQ(b->ValidPrtOps() & 16, 16);
  auto lines = b->GetPrintLines(16);
  ASSERT_NE(lines, nullptr);
  EXPECT_TRUE(Holds(*lines, "<h>Web Opening Analysis"));
  EXPECT_TRUE(Holds(*lines, "<h>Web opening 1<->: <e>600mm x 200mm deep<->"));
  EXPECT_TRUE(Holds(*lines, HoleDiagramLine(b->Id())));
  platform::TStringList ts;
  b->AddSummaryLines(ts);
  EXPECT_TRUE(Holds(ts, "<!>Opening in beam web:"));
  EXPECT_TRUE(Holds(ts, "<!>600 x 200mm at 1.400m. from R1"));
}

// QA lines of one stiffened opening.
TEST_F(openingList, QALines) {
  TBeam* b = Beam(6, "305x127x42 UB", "5", "5");
  Add(b, hsRect, 600, 200, 1.4f);
  List(b).SetUniqueId(77);
  platform::TStringList ts;
  List(b).AddQALines(ts);
  EXPECT_EQ(ts[1], "77,Opening 1 Dims,600 x 200mm at 1.400 = (54)");
  EXPECT_EQ(ts[2], "77,Opening 1 Stiff,40x8 one side");
  EXPECT_EQ(ts[3], "77,Opening 1 Design BM,52.1");   // 14.25 x 1.7 x 4.3/2 = 52.08
  EXPECT_EQ(ts[4], "77,Opening 1 Design SF,22.80");  // 14.25 x 1.6
}

// The position typed with a decimal comma stays one field of the QA line.
TEST_F(openingList, AQALinesPositionTypedWithACommaIsOneField) {
  platform::ScopedLocale loc(',', '.');
  TBeam* b = Beam(6, "305x127x42 UB", "5", "5");
  Add(b, hsRect, 600, 200, 1.4f, "90,5");
  List(b).SetUniqueId(77);
  platform::TStringList ts;
  List(b).AddQALines(ts);
  const auto f = SplitQALine(ts[1]);
  ASSERT_EQ(f.size(), 3u) << ts[1];
  EXPECT_EQ(f[1], "Opening 1 Dims");
  EXPECT_EQ(f[2].substr(f[2].size() - 4), "90,5") << f[2];
}

// The elevation on a recording canvas: a 6 m beam drawn 1000 pixels wide,
// tall enough that the x scale governs: s = 1000/6400 px/mm, R1 at 200 mm =
// round(31.25) = 31 px. Opening 1 (600 x 200 at 1.4 m, stiffened by the
// program with l_v = 150 mm) spans X(1400) = 31 + round(218.75) = 250 to
// X(2000) = 31 + round(312.5) = 343 (halves to even).
TEST_F(openingDrawing, OpeningsToScaleNumberedAndDimensioned) {
  TBeam* b = Beam(6, "305x127x42 UB", "5", "5");
  Add(b, hsRect, 600, 200, 1.4f);
  Add(b, hsCircle, 150, 150, 3.5f);
  TJxHoleList& l = List(b);
  l.CalcLines(true);
  platform::RecordingCanvas cnv;
  l.DrawOpenings(cnv, platform::TRect{0, 0, 1000, 1000});
  const auto drawn = cnv.Drawn();
  auto hasRect = [&](int x1, int x2) {
    for (const auto& c : drawn)
      if (c.Op == "Rectangle" && c.Args[0] == x1 && c.Args[2] == x2) return true;
    return false;
  };
  auto hasText = [&](const std::string& t) {
    for (const auto& c : drawn)
      if (c.Op == "TextOut" && c.Text == t) return true;
    return false;
  };
  EXPECT_TRUE(hasRect(250, 343));
  // Opening 2, a circle 150 mm across: X(3500) = 31 + 547 = 578 to X(3650) =
  // 31 + round(570.3) = 601, drawn round (as high as it is wide, 150 x
  // 0.15625 = 23.4 px), never as a square.
  EXPECT_FALSE(hasRect(578, 601));
  bool round = false;
  for (const auto& c : drawn) {
    if (c.Op != "Polygon" || c.Args.size() < 32) continue;
    int x0 = c.Args[0], x1 = x0, y0 = c.Args[1], y1 = y0;
    for (std::size_t k = 0; k + 1 < c.Args.size(); k += 2) {
      x0 = std::min(x0, c.Args[k]), x1 = std::max(x1, c.Args[k]);
      y0 = std::min(y0, c.Args[k + 1]), y1 = std::max(y1, c.Args[k + 1]);
    }
    round = round || (x0 == 578 && x1 == 601 && std::abs((y1 - y0) - (x1 - x0)) <= 1);
  }
  EXPECT_TRUE(round) << "the circle is drawn as a circle";
  // The stiffeners of opening 1 run l_v = 150 mm past each end: X(1250) = 31 +
  // round(195.3) = 226 to X(2150) = 31 + round(335.94) = 367.
  EXPECT_TRUE(hasRect(226, 367));
  // The circle is labelled with its diameter.
  for (const char* t : {"1", "2", "R1", "R2", "600x200", "150 dia", "1400 ", "3500 "})
    EXPECT_TRUE(hasText(t)) << t;
  EXPECT_FALSE(hasText("150x150"));
  // Picture height for 800 px with text height 16 (10 pt at 100 pixels per
  // inch: 10 x 100/72 x 1.15 = 15.97) and two openings:
  // round(800 x 1.5 x 307.2/6400 + 16 x 3 x 1.5) = round(57.6 + 72) = 130.
  platform::RecordingCanvas probe(100);
  probe.Font.Size = 10;
  ASSERT_EQ(probe.TextHeight("X"), 16);
  EXPECT_EQ(l.OpeningsPictureHeight(probe, 800, 1.5), 130);
}

// The top of an opening typed with its unit: "0.12m" is the 120 mm of the
// test above, s_t = 120 - 12.7 = 107.3 mm (it was once read as 0.12 mm and
// the opening refused as outside the guidelines). One in no unit the program
// reads is refused with its reason.
TEST_F(openingCheck, ThePositionIsReadInTheUnitTypedWithIt) {
  TBeam* b = Beam(8, "457x191x67 UB", "10", "10");
  THole* h = Add(b, hsRect, 300, 200, 2.0f, "0.12m");
  h->PosData->UseDefStiffDims = true;
  h->Recalc();
  EXPECT_NEAR(h->TeeStems().t, 107.3, 1e-3);
  EXPECT_FALSE(h->FaiLModes.Contains(fmCannotHandle));
  h->PosData->VPosXP = "5 in";
  h->Recalc();
  EXPECT_TRUE(h->FaiLModes.Contains(fmCannotHandle));
  EXPECT_TRUE(Has(h, "Position of the top of the opening \"5 in\" cannot be read <e>FAIL<->"));
}

// A stage of the check that raises fails the opening with its reason: it once
// only showed an error box and the opening passed on what the stage left.
TEST_F(openingCheck, AStageThatRaisesFailsTheOpeningWithItsReason) {
  TBeam* b = Beam(8, "457x191x67 UB", "10", "10");
  THole* h = Add(b, hsRect, 300, 200, 1.8f);
  h->PosData->UseDefStiffDims = true;
  h->Recalc();
  ASSERT_TRUE(h->FaiLModes.Empty());
  THole::StageProbe = [](const std::string& Stage) {
    if (Stage == "Error calculating Vierendeel resistance") throw std::runtime_error("probe");
  };
  h->Recalc();
  THole::StageProbe = nullptr;
  EXPECT_TRUE(h->FaiLModes.Contains(fmCannotHandle));
  EXPECT_TRUE(Has(h, "<e>Check not completed: Error calculating Vierendeel resistance: probe <e>FAIL<->"));
  EXPECT_NE(List(b).FailMsg(0), "");
}

// A circle's tees carry the shear and the axial forces across its centre,
// where the web is cut over the whole d_o; the equivalent opening 0.9 d_o deep
// serves the Vierendeel bending only. 457x191x67 UB S275 (h 453.4, tw 8.5,
// tf 12.7, r 10.2, A 85.5 cm2), 6 m, g = q = 10 kN/m, circle d_o = 300 on the
// axis from 1.20 to 1.50 m. Tolerance 0.05 %.
//   stem s_t = (453.4 - 2 x 12.7 - 300)/2 = 64.0 mm (equivalent 64 + 15 = 79.0);
//   A_T = 8550/2 - 150 x 8.5 = 3000 mm2; N_Rd,T = 3000 x 275/1000 = 825.0 kN;
//   A_v = 8550 - 2 x 189.9 x 12.7 + (8.5 + 2 x 10.2) x 12.7 = 4093.57 mm2;
//   A_v,T = 4093.57/2 - 150 x 8.5 = 771.79 mm2; V_pl,Rd,T = 771.79 x 275/sqrt 3
//   /1000 = 122.54 kN.
// (The equivalent depth gave 860.1 and 142.78 kN.)
TEST_F(openingCheck, ACirclesTeesCarryShearAndAxialForceAtItsCentre) {
  TBeam* b = Beam(6, "457x191x67 UB", "10", "10");
  THole* h = Add(b, hsCircle, 300, 300, 1.2f);
  h->PosData->UseDefStiffDims = true;
  h->Recalc();
  const TOpeningWork& w = h->W;
  auto near = [](double got, double want) { EXPECT_NEAR(got, want, std::fabs(want) * 5e-4); };
  near(w.st, 64.0);
  near(w.ent, 64.0);
  near(w.et, 79.0);
  near(w.AT, 3000);
  near(w.AB, 3000);
  near(w.NRdt, 825.0);
  near(w.NRdb, 825.0);
  near(w.AvT, 771.79);
  near(w.VRdt, 122.54);
  near(w.VRdb, 122.54);
  EXPECT_TRUE(Has(h, "Areas of top and bottom tees = 3000 mm<2>"));
  EXPECT_TRUE(Has(h, "Take circular opening height as 0.9h<\\>o</>: tee depths taken as 79.0/91.7 mm"));
  EXPECT_TRUE(Has(h, "<n>(for Vierendeel bending only: tee areas and shear areas are those at its centre)"));
  EXPECT_TRUE(
      Has(h, "Shear areas of tees A<\\>v.t</>/A<\\>v.b</> = (4,094 - (300 x 8.5))/2 = 772/772 mm<2>"));
}

// The web post between two openings [P355]: its horizontal shear, its
// buckling as a strut, and its bending where an opening is rectangular.
// 610x229x101 UB S275 (h 602.6, b 227.6, tw 10.5, tf 14.8, r 12.7), 4 m,
// point loads 100 G + 97 QA kN at 1.25 and 2.75 m, no own weight: V_Ed =
// 1.35 x 100 + 1.5 x 97 = 280.5 kN from R1 to 1.25 m. Circles d_o = 250 on the
// axis from 0.30 to 0.55 and 0.63 to 0.88 m: s_o = 80 mm, s = 330 mm.
//   Tee at the centre of a circle: stem (602.6 - 29.6 - 250)/2 = 161.5 mm;
//   flange 3368.48 mm2 at 7.40, root fillets 2(1 - pi/4) 12.7^2 = 69.23 mm2 at
//   14.8 + 0.2234 x 12.7 = 17.64, stem 1695.75 mm2 at 95.55: centroid
//   188176.6/5133.46 = 36.66 mm; h_eff = 602.6 - 2 x 36.66 = 529.29 mm.
//   V_wp,Ed = 280.5 x 330/529.29 = 174.89 kN; V_wp,Rd = 80 x 10.5 x 275/sqrt 3
//   /1000 = 133.37 kN: ratio 1.31, FAIL.
//   Buckling (curve c, EN 1993-1-1 6.3.1): l_eff = 0.7 x 250 = 175 mm;
//   lambda = 175 sqrt 12/10.5/(93.9 x 0.92442) = 0.66513; phi = 0.83516;
//   chi = 0.74615; N_b,Rd = 0.74615 x 80 x 10.5 x 275/1000 = 172.36 kN < 174.89:
//   FAIL. Circles carry no post moment at the post's narrowest section.
// Tolerance 0.05 %.
TEST_F(openingCheck, TheWebPostBetweenTwoOpeningsIsChecked) {
  TBeam* b = SteelBeam(4,
                       {Rec('P', duDead, "Wall", "100", "1.25"), Rec('P', duQA, "Floor", "97", "1.25"),
                        Rec('P', duDead, "Wall", "100", "2.75"), Rec('P', duQA, "Floor", "97", "2.75")},
                       "610x229x101 UB", S275);
  b->SetAutoOW(false);
  Recalc(b);
  THole* first = Add(b, hsCircle, 250, 250, 0.30f);
  THole* second = Add(b, hsCircle, 250, 250, 0.63f);
  for (THole* h : {first, second}) h->PosData->UseDefStiffDims = true;
  List(b).CalcLines(true);
  const TOpeningWork& w = first->W;
  auto near = [](double got, double want) { EXPECT_NEAR(got, want, std::fabs(want) * 5e-4); };
  EXPECT_EQ(w.PostNext, 2);
  near(w.so, 80);
  near(w.s, 330);
  near(w.VPost, 280.5);
  near(w.zct, 36.657);
  near(w.heff, 529.29);
  near(w.Vwp, 174.89);
  near(w.VwpRd, 133.37);
  EXPECT_FALSE(w.PostBending);
  ASSERT_TRUE(w.PostBuckling);
  near(w.leff, 175);
  near(w.lambda, 0.66513);
  near(w.chi, 0.74615);
  near(w.NbRd, 172.36);
  EXPECT_TRUE(first->FaiLModes.Contains(fmShear));
  EXPECT_TRUE(first->FaiLModes.Contains(fmBuckling));
  EXPECT_TRUE(Has(first, "<e>Web post between openings 1 and 2"));
  EXPECT_TRUE(Has(first, " x 330.0/529.3 = 175 kN"));
  EXPECT_TRUE(Has(first, "= 80.0 x 10.5 x 275/(<`>3 x 1.0 x 1000) = 133 kN <e>FAIL<->"));
  // The last opening has no post after it; the beam fails with the first.
  EXPECT_EQ(second->W.PostNext, 0);
  EXPECT_NE(List(b).FailMsg(0), "");
  EXPECT_EQ(b->PrjMgrLine().rfind("!!! ", 0), 0u) << b->PrjMgrLine();

  // Openings that touch or overlap leave no post: not checkable.
  second->PosData->x1 = 0.55f;
  List(b).CalcLines(true);
  EXPECT_TRUE(first->FaiLModes.Contains(fmCannotHandle));
  EXPECT_TRUE(
      Has(first, "Openings 1 and 2 touch: there is no web post between them, not checkable <e>FAIL<->"));
  second->PosData->x1 = 0.50f;
  List(b).CalcLines(true);
  EXPECT_TRUE(
      Has(first, "Openings 1 and 2 overlap: there is no web post between them, not checkable <e>FAIL<->"));
}

// A rectangular opening bends the post over half its depth. 610x229x101 UB
// S275, 6 m, g = 20, q = 22 kN/m: w = 1.35 x 20 + 1.5 x 22 = 60 kN/m, R = 180
// kN. Rectangles 200 x 200 on the axis from 0.70 to 0.90 and 1.00 to 1.20 m:
// s_o = 100 mm, s = 300 mm. Tolerance 0.05 %.
//   The largest shear between the centres is at 0.80 m: 180 - 60 x 0.8 = 132 kN.
//   Stems (602.6 - 29.6 - 200)/2 = 186.5 mm: centroid (24926.75 + 1220.94 +
//   1958.25 x 108.05)/5395.96 = 44.058 mm; h_eff = 602.6 - 88.117 = 514.48 mm.
//   V_wp,Ed = 132 x 300/514.48 = 76.970 kN <= V_wp,Rd = 100 x 10.5 x 275/sqrt 3
//   /1000 = 166.71 kN (under half, so no reduction for shear).
//   M_wp,Ed = 76.970 x 200/2000 = 7.6970 kNm > M_wp,Rd = 100^2 x 10.5 x 275/6
//   /10^6 = 4.8125 kNm (elastic): FAIL.
//   Buckling: l_eff = 0.5 sqrt(100^2 + 200^2) = 111.80 mm; lambda = 0.42494;
//   phi = 0.64539; chi = 0.88405; N_b,Rd = 0.88405 x 288.75 = 255.27 kN: OK.
TEST_F(openingCheck, TheWebPostBetweenRectanglesIsCheckedInBending) {
  TBeam* b = Beam(6, "610x229x101 UB", "20", "22");
  THole* first = Add(b, hsRect, 200, 200, 0.70f);
  THole* second = Add(b, hsRect, 200, 200, 1.00f);
  for (THole* h : {first, second}) h->PosData->UseDefStiffDims = true;
  List(b).CalcLines(true);
  const TOpeningWork& w = first->W;
  auto near = [](double got, double want) { EXPECT_NEAR(got, want, std::fabs(want) * 5e-4); };
  near(w.VPost, 132);
  near(w.heff, 514.48);
  near(w.Vwp, 76.970);
  near(w.VwpRd, 166.71);
  ASSERT_TRUE(w.PostBending);
  near(w.rho, 0);
  near(w.Mwp, 7.6970);
  near(w.MwpRd, 4.8125);
  near(w.leff, 111.80);
  near(w.lambda, 0.42494);
  near(w.chi, 0.88405);
  near(w.NbRd, 255.27);
  EXPECT_FALSE(first->FaiLModes.Contains(fmShear));
  EXPECT_FALSE(first->FaiLModes.Contains(fmBuckling));
  EXPECT_TRUE(first->FaiLModes.Contains(fmBending));
  EXPECT_TRUE(Has(first, "/(6 x 1.0 x 10<6>) = 4.81 kNm <e>FAIL<->"));
  EXPECT_TRUE(second->FaiLModes.Empty()) << List(b).FailMsg(1);
}

// A long unstiffened opening in high shear fails unless the user says the
// analysis is of the construction stage. 610x229x101 UB S275, 6 m, g = 20,
// q = 22 kN/m (w = 60 kN/m): V_Ed at 0.65 m = 180 - 60 x 0.65 = 141 kN >
// 0.5 x 180 = 90 kN, so the opening from 0.65 to 0.95 m (300 long, 150 deep)
// stands in high shear, and 300 > 1.5 x 150 = 225 mm.
TEST_F(openingCheck, ALongOpeningInHighShearFailsUnlessItIsTheConstructionStage) {
  TBeam* b = Beam(6, "610x229x101 UB", "20", "22");
  THole* h = Add(b, hsRect, 300, 150, 0.65f);
  h->PosData->UseDefStiffDims = true;
  h->Recalc();
  EXPECT_NEAR(h->W.VEnd, 141, 0.05);
  EXPECT_NEAR(h->W.VEdMax, 180, 0.05);
  EXPECT_TRUE(h->W.HiShear);
  EXPECT_TRUE(
      Has(h, "Unstiffened opening length (300 mm) in high shear area <= 1.5h<\\>o</> (225 mm) <e>FAIL<->"));
  EXPECT_TRUE(h->FaiLModes.Contains(fmCannotHandle));
  EXPECT_NE(List(b).FailMsg(0), "");
  EXPECT_EQ(b->PrjMgrLine().rfind("!!! ", 0), 0u) << b->PrjMgrLine();
  // Stated to be the construction stage: accepted, and the sheet says why.
  h->PosData->ConstructionStage = true;
  h->Recalc();
  EXPECT_TRUE(
      Has(h, "Unstiffened opening length (300 mm) in high shear area <= 1.5h<\\>o</> (225 mm) exceeded"));
  EXPECT_TRUE(Has(h, "<n>Accepted only because this is stated to be a construction stage analysis"));
  EXPECT_TRUE(h->FaiLModes.Empty()) << List(b).FailMsg(0);
}
