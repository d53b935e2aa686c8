// Each combination of a timber beam's actions with the k_mod of its own
// shortest action (EN 1995-1-1 3.1.3(2), Table 3.1; wind short term, the
// imposed loads medium term, service class 1: k_mod 0.6, 0.8, 0.9), its
// bearings with their additional loads under the same combinations, and the
// deflections and uplift actions the combinations give, worked by hand to
// EN 1995-1-1 and EN 1990 with the UK NA (Table NA.A1.2(B): gamma_G 1.35
// unfavourable, 1.0 favourable; gamma_Q 1.5). C24: f_m,k 24, f_v,k 4.0,
// f_c,90,k 2.5, E_0,mean 11000, E_0,05 7400 N/mm2; gamma_M 1.3.

#include <cmath>
#include <string>

#include "sections/steel_catalogue.h"
#include "steelbeam/steel_beam_part.h"
#include "steelbeam/steel_beam_queries.h"
#include "timber_test_support.h"

#ifndef LINTORA_DATA_DIR
#define LINTORA_DATA_DIR "data"
#endif

using namespace timbertest;

namespace {

// Timber beams beside steel ones whose reactions they take.
class TimberLoadClasses : public TimberFixture {
protected:
  void SetUp() override {
    TimberFixture::SetUp();
    ResetSteelCatalogue();
    RecreateDefaultBeamSteelData();
    std::string file = LINTORA_DATA_DIR "/steel_sections.sdf";
    LoadSteelData(file);
    ASSERT_GT(SteelSectionCount(), 100);
    RegisterSteelBeamDesign();
    RegisterSteelBeamQueries(main);
  }
  void TearDown() override {
    UnregisterSteelBeamDesign();
    RecreateDefaultBeamSteelData();
    ResetSteelCatalogue();
    ProjectInfo.UseEq = ueq610;
    TimberFixture::TearDown();
  }

  // A steel beam checked as a 203x133x25 UB, without its own weight.
  TBeam* SteelBeam(float Span, std::initializer_list<TBeamLoadRec> Loads) {
    TBeam* b = AddBeam(Span, "Steel", Loads, whStlBeam);
    b->SetAutoOW(false);
    TStlBeam* d = SteelDesignOf(b->StlBeam());
    d->Data.SSort = soCheck;
    d->Data.StlGrade = S275;
    d->Data.RestCond = srcFull;
    d->Data.Exposure = BFOmit;
    EXPECT_TRUE(d->SetStlSecName("203x133x25 UB"));
    Recalc(b);
    return b;
  }

  // A padstone at each end, Width along the beam, on 5 N/mm2 masonry.
  static void Padstones(TFlitchBeam* d, int Width) {
    TBearingData& bd = d->Bearings.Data;
    for (int n : {1, 2}) {
      bd.BTyp[n] = btypPadstone;
      bd.BearWid[n] = Width;
      bd.BearLen[n] = 0;
      bd.BearHt[n] = 0;
      bd.MasonryStress[n] = 5.0f;
      bd.MasData[n].UnitType = utNone;
    }
  }

  static const TBearingClass& GoverningClassAt(const TFlitchBeam* d, int n) {
    return d->Bearings.Classes[static_cast<std::size_t>(d->Bearings.GoverningClass[n])];
  }
};

// A 10 x 175 flitch plate with M12 bolts, one row at 50 mm.
void TenBy175Plate(TBeamTimberData& t) {
  t.Flitched = true;
  t.fbXP = "10";
  t.fdXP = "175";
  t.fBoltDiam = 12;
  t.fBoltOffset = 50;
  t.FlitchBoltsPaired = false;
}

// C24 75 x 300 on 4.0 m, G 0.5 + QA 3.0 kN/m, padstones 270 mm along the
// beam; at R1 an additional permanent load of 30 kN, typed or brought
// forward as a steel beam's reaction (4.0 m, G 15 kN/m: R1 = 30 kN).
// k_c,90 = 1.5 (a padstone, no point load within 2h); l_ef = 270 + 30 =
// 300 mm: A_ef = 75 x 300 = 22500 mm2 (6.1.5(1)).
//   All actions: (1.35 x 0.5 + 1.5 x 3.0) x 2 + 1.35 x 30 = 50.85 kN:
//   2.260 N/mm2 against 1.5 x 2.5 x 0.8/1.3 = 2.308 (97.9 %).
//   Permanent alone: 1.35 x 1.0 + 1.35 x 30 = 41.85 kN: 1.860 N/mm2 against
//   1.5 x 2.5 x 0.6/1.3 = 1.731 (107.5 %): fails.
// Tolerance 0.005 kN, 0.001 N/mm2.
TEST_F(TimberLoadClasses, ABearingsAdditionalPermanentLoadIsTakenWithThePermanentReaction) {
  for (bool broughtForward : {false, true}) {
    SCOPED_TRACE(broughtForward ? "brought forward" : "typed");
    const TBeam* src = broughtForward ? SteelBeam(4.0f, {Rec('U', duDead, "Wall", "15")}) : nullptr;
    TBeam* b = TimberBeam(4.0f, {Rec('U', duDead, "Floor", "0.5"), Rec('U', duQA, "Imposed", "3.0")}, "75",
                          "300", "C24");
    TFlitchBeam* d = Design(b);
    Padstones(d, 270);
    TBearingData& bd = d->Bearings.Data;
    bd.IncAddLoad[1] = true;
    bd.AddLoadDesc[1] = "Wall";
    bd.AddLoadDeadXP[1] = src ? "#" + std::to_string(src->Id()) + "R1" : "30";
    bd.AddLoadLiveXP[1] = "0";
    Recalc(b);
    const TBearings& br = d->Bearings;
    ASSERT_TRUE(br.Data.Unread[1].Empty());
    EXPECT_NEAR(br.GreatestLoad[1], 50.85, 0.005);
    ASSERT_GE(br.GoverningClass[1], 0);
    EXPECT_NEAR(GoverningClassAt(d, 1).Kmod, 0.6, 1e-6);
    EXPECT_NEAR(br.GoverningLoad[1], 41.85, 0.005);
    EXPECT_NEAR(bd.TimStressAct[1], 1.860, 0.001);
    EXPECT_NEAR(1.5 * GoverningClassAt(d, 1).Fc90d, 1.731, 0.001);
    EXPECT_NEAR(bd.TimStressAct[1] / (1.5 * GoverningClassAt(d, 1).Fc90d), 1.075, 0.001);
    EXPECT_TRUE(d->FailModes.Contains(fmTimBearing));
    EXPECT_TRUE(PrintHolds(d, "Governing: G (permanent), k<\\>mod</> = 0.60: load on the bearing 41.9 kN"));
    // R2 carries no more than the beam's own: 10.35/0.8 against 1.35/0.6.
    EXPECT_NEAR(GoverningClassAt(d, 2).Kmod, 0.8, 1e-6);
    EXPECT_NEAR(br.GoverningLoad[2], 10.35, 0.005);
  }
}

// C24 75 x 300 on 7 m with a 1.8 m cantilever beyond R1: G 1.5 kN/m
// throughout, wind -7.4 kN/m on -0.05 to 2.2 m; no lateral buckling length
// given. The span hogs where the wind lifts it: with the cantilever's G at
// 1.35 (root -1.35 x 1.5 x 1.8^2/2 = -3.2805 kNm), the span's G at 1.0 and
// the wind on the span at 1.5 (-11.1 kN/m on 0 to 2.2 m, R1 = -11.1 x 2.2 x
// 5.9/7 = -20.5826 kN), for x up to 2.2 m
//   M(x) = -3.2805 (1 - x/7) + 0.75 x (7 - x) - 20.5826 x + 5.55 x^2
//        = -3.2805 - 14.86396 x + 4.8 x^2, least at x = 1.54833 m: -14.7876 kNm.
// That combination holds the wind: k_mod 0.9 (short term). A snow load of
// 0.001 kN (medium term) anywhere is in some combinations too, but never
// makes the wind last longer: the hogging keeps 0.9.
//   W_y = 75 x 300^2/6 = 1125000 mm3: sigma = 13.1446 N/mm2;
//   f_m,d = 24 x 0.9/1.3 = 16.6154 N/mm2 (k_h 1.0);
//   the bottom edge free over the span, l_ef = 7 m (6.32): sigma_m,crit =
//   0.78 x 75^2 x 7400/(300 x 7000) = 15.4607 N/mm2, lambda_rel,m =
//   1.24592, k_crit = 1.56 - 0.75 x 1.24592 = 0.62556;
//   13.1446/(0.62556 x 16.6154) = 1.2646 (at the snow's 0.8 it would read 1.4227).
// Tolerance 0.001.
TEST_F(TimberLoadClasses, EachCombinationTakesTheKmodOfItsOwnShortestAction) {
  for (bool snow : {false, true}) {
    SCOPED_TRACE(snow ? "with snow" : "without");
    TBeam* b = snow ? TimberBeam(7.0f,
                                 {Rec('R', duDead, "Roof", "1.5", "-1.8", "", "7"),
                                  Rec('R', duQW, "Wind", "-7.4", "-0.05", "", "2.2"),
                                  Rec('P', duQS, "Snow", "0.001", "3")},
                                 "75", "300", "C24")
                    : TimberBeam(7.0f,
                                 {Rec('R', duDead, "Roof", "1.5", "-1.8", "", "7"),
                                  Rec('R', duQW, "Wind", "-7.4", "-0.05", "", "2.2")},
                                 "75", "300", "C24");
    TFlitchBeam* d = Design(b);
    EXPECT_NEAR(d->BendBM, 14.7876, 0.001);
    EXPECT_TRUE(d->BendBottomEdge);
    EXPECT_TRUE(d->UpGovernsBending);
    EXPECT_NEAR(d->KmodBend, 0.9, 1e-6);
    EXPECT_NEAR(d->KmodShear, 0.9, 1e-6);
    EXPECT_NEAR(d->Fmyd, 16.6154, 0.001);
    EXPECT_NEAR(d->KcritValue, 0.62556, 0.0001);
    EXPECT_NEAR(d->SigmaMyd / (d->KcritValue * d->Fmyd), 1.2646, 0.001);
    EXPECT_TRUE(PrintHolds(d, std::string("Governing combination: bending - uplift, G, ") +
                                  (snow ? "QS, " : "") + "QW (short term), k<\\>mod</> = 0.9"));
  }
}

// C24 75 x 225 joist on 4 m, a 1.5 m cantilever beyond R2; G 2 kN/m on the
// span, snow 3 kN/m on the cantilever; the tip's limit L/125 = 12.0 mm.
// EI = 11000 x 75 x 225^3/12 = 783.105 kN m2. G turns R2 by gL^3/(24 EI):
// the tip rises 2 x 4^3 x 1.5/24 = 8.0 kN m3, 10.22 mm, with no moment at the
// root; u_fin = 10.22 x (1 + 0.6) = 16.35 mm upward, past 12.0: fails. The
// snow presses the tip down, and a variable action is taken only where it
// adds (EN 1990 6.5.3): it never holds the tip down. Tolerance 0.01 mm.
TEST_F(TimberLoadClasses, ACantileverTipLiftedByThePermanentLoadIsCheckedUpward) {
  for (bool imposed : {false, true}) {
    SCOPED_TRACE(imposed ? "a little imposed load on the span" : "snow alone");
    TBeam* b = imposed
                   ? TimberBeam(4.0f,
                                {Rec('R', duDead, "Joists", "2", "0", "", "4"),
                                 Rec('R', duQS, "Snow", "3", "4", "", "5.5"),
                                 Rec('R', duQA, "Imposed", "0.001", "0", "", "4")},
                                "75", "225", "C24", [](TBeamTimberData& t) { t.CantR2MaxDefXP = "L/125"; })
                   : TimberBeam(4.0f,
                                {Rec('R', duDead, "Joists", "2", "0", "", "4"),
                                 Rec('R', duQS, "Snow", "3", "4", "", "5.5")},
                                "75", "225", "C24", [](TBeamTimberData& t) { t.CantR2MaxDefXP = "L/125"; });
    TFlitchBeam* d = Design(b);
    ASSERT_TRUE(b->Loads().IsRHCantBeam());
    EXPECT_TRUE(PrintHolds(d, "Upward RH cantilever tip deflection"));
    EXPECT_TRUE(PrintHolds(d, "u<\\>inst</> = -10.22 mm, u<\\>fin</> = -16.35 mm"));
    EXPECT_TRUE(d->FailModes.Contains(fmCantDef));
  }
}

// 2 No 47 x 200 C24 with a 10 x 175 S275 plate on 3.6 m, service class 1,
// G 0.5 and wind -2.5 kN/m. Timbers I = 94 x 200^3/12 = 6266.67 cm4; plate
// EI_s = 210000 x 446.615e-5 = 937.891 kN m2. Mid-span E I delta: G
// 5 x 0.5 x 3.6^4/384 = 1.09350 kN m3, M = 0.81 kNm; wind -5.46750, -4.05.
// Final, each category on the timber's modulus for it alone, the plate's as
// it is, bending c/(EI_t + EI_s) and shear K 1.2 M 16/(E b h):
//   G: E 11000/1.6 = 6875, EI_t 430.833, K 0.314770: 0.79891 + 0.03788 =
//   0.83679 mm;
//   wind: E 11000, EI_t 689.333, K 0.423626: -3.36005 - 0.15929 =
//   -3.51934 mm;
//   u_fin = -2.683 mm (creep weighed over both loads, applied to the lift,
//   would read -2.928). Tolerance 0.005 mm.
TEST_F(TimberLoadClasses, AFlitchBeamsLiftIsLessenedByThePermanentLoadsCreep) {
  TBeam* b = TimberBeam(3.6f, {Rec('U', duDead, "Roof", "0.5"), Rec('U', duQW, "Wind", "-2.5")}, "2No 47",
                        "200", "C24", TenBy175Plate);
  TFlitchBeam* d = Design(b);
  ASSERT_TRUE(d->IsFlitched);
  EXPECT_NEAR(d->DefFin, -2.683, 0.005);
  EXPECT_TRUE(PrintHolds(d, "Upward mid-span deflection"));
}

// A GL24h ridge beam 90 x 315 on 5.4 m: G 1.5, snow 3.75, wind -3.5 kN/m.
// Downward the shear at each end is (1.35 x 1.5 + 1.5 x 3.75) x 2.7 =
// 20.66 kN; under uplift (the wind at 1.5, G at 1.0, the snow left off) the
// net 3.75 kN/m upward gives M = 3.75 x 5.4^2/8 = 13.67 kNm and a shear of
// that sign, 3.75 x 2.7 = 10.13 kN. Tolerance 0.005.
TEST_F(TimberLoadClasses, TheUpliftCombinationPrintsItsOwnShear) {
  TBeam* b = TimberBeam(
      5.4f, {Rec('U', duDead, "Roof", "1.5"), Rec('U', duQS, "Snow", "3.75"), Rec('U', duQW, "Wind", "-3.5")},
      "90", "315", "GL24h", [](TBeamTimberData& t) {
        t.IsGlulam = true;
        t.SetGrade("GL24h");
        t.GlulamLamCt = 7;
        t.GlulamLamThk = 45;
      });
  TFlitchBeam* d = Design(b);
  ASSERT_TRUE(d->Uplift.Lifts);
  EXPECT_NEAR(std::fabs(d->Uplift.M), 13.669, 0.005);
  EXPECT_NEAR(d->Uplift.V, 10.125, 0.005);
  EXPECT_NEAR(d->MaxSF, 20.655, 0.005);
  EXPECT_TRUE(PrintHolds(d, "M = 13.67 kNm, V = 10.13 kN"));
}

// C24 63 x 225, span 4 m, G 2 kN/m on a 1 m cantilever beyond R2 and wind w
// lifting the span. The root hogs 1.35 x 2 x 1^2/2 = 1.35 kNm (6.10, 6.10a);
// the span's hogging, -gamma_G x/4 - gamma_Q w x(4 - x)/2 kNm, passes it
// once it peaks inside the span, at b(2 + a/2b)^2 with a = gamma_G/4, b =
// gamma_Q w/2: from w = 0.1125 in 6.10 and 0.182557 in 6.10a/b (6.10b, a =
// 1.24875/4, b = 0.75w). Short of that the uplift line stands nowhere; past
// it, M is that peak and V the shear at R1 where the uplift combination (the
// wind at gamma_Q, G at 1.0) hogs the span, 1.0 x 1/4 + gamma_Q w x 2:
//   6.10, w = 0.1129: M = 0.084675 x (2 + 0.3375/0.16935)^2 = 1.35000,
//     V = 0.25 + 0.3387 = 0.5887 kN;
//   6.10a/b, w = 0.1829: M = 0.137175 x (2 + 0.3121875/0.27435)^2 = 1.35070,
//     V = 0.25 + 1.5 x 0.1829 x 2 = 0.7987 kN (6.10a's 0.75 gives less).
// Tolerance 1e-4 kNm and 1e-3 kN.
TEST_F(TimberLoadClasses, TheUpliftLineStandsOnceTheSpanHogsPastTheRoot) {
  struct TCase {
    TUseEquation Eq;
    const char* W;
    bool Lifts;
    double M, V;
  };
  const TCase cases[] = {{ueq610, "-0.1121", false, 0, 0},
                         {ueq610, "-0.1129", true, 1.35000, 0.5887},
                         {ueq610ab, "-0.1822", false, 0, 0},
                         {ueq610ab, "-0.1829", true, 1.35070, 0.7987}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Eq == ueq610 ? "6.10" : "6.10a/b") + ", w = " + c.W);
    ProjectInfo.UseEq = c.Eq;
    TBeam* b = TimberBeam(
        4.0f, {Rec('R', duDead, "Cantilever", "2", "4", "", "5"), Rec('R', duQW, "Wind", c.W, "0", "", "4")},
        "63", "225", "C24");
    TFlitchBeam* d = Design(b);
    ASSERT_EQ(d->Uplift.Lifts, c.Lifts);
    if (!c.Lifts) continue;
    EXPECT_TRUE(d->Uplift.MOnSpan);
    EXPECT_NEAR(std::fabs(d->Uplift.M), c.M, 1e-4);
    EXPECT_NEAR(d->Uplift.V, c.V, 1e-3);
  }
  ProjectInfo.UseEq = ueq610;
}

}  // namespace
