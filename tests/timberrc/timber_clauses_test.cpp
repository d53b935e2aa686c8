// Timber and flitch beams rule by rule: cases worked by hand to EN 1995-1-1
// with the UK National Annex at the edge of a rule's range, with actions of
// the other sign and at geometry a user would try, and every rule the help
// lists borne out by a sheet.
//
// C24 (BS EN 338 Table 1): f_m,k 24, f_v,k 4.0, f_c,90,k 2.5 N/mm2,
// E_0,mean 11000, E_0,05 7400 N/mm2. gamma_M = 1.3 (UK NA Table NA.3).
// k_mod, service class 1 (Table 3.1): permanent 0.6, medium term 0.8, short
// term (wind) 0.9. k_def = 0.6 (Table 3.2). psi_2: category A 0.3, wind 0.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/kq_xml.h"
#include "support/help_clauses.h"
#include "timber_test_support.h"

using namespace timbertest;

namespace {

class TimberClauses : public TimberFixture {
protected:
  void TearDown() override {
    ProjectInfo.UseEq = ueq610;
    TimberFixture::TearDown();
  }
  // Two C24 timbers 47 x D either side of a T x H S275 plate, M12 bolts 50 mm
  // off the centre line, staggered.
  TBeam* Flitch(float Span, std::initializer_list<TBeamLoadRec> Loads, const std::string& Depth = "225",
                const std::string& T = "10", const std::string& H = "200",
                const std::function<void(TBeamTimberData&)>& More = {}) {
    return TimberBeam(Span, Loads, "2No 47", Depth, "C24", [&](TBeamTimberData& t) {
      t.Flitched = true;
      t.fbXP = T;
      t.fdXP = H;
      t.fBoltDiam = 12;
      t.fBoltOffset = 50;
      t.FlitchBoltsPaired = false;
      if (More) More(t);
    });
  }
};

std::vector<std::string> PrintedLines(std::initializer_list<TFlitchBeam*> Items) {
  std::vector<std::string> all;
  for (TFlitchBeam* i : Items)
    for (const std::string& l : i->PrintLines.Lines()) all.push_back(l);
  return all;
}

}  // namespace

// The edge of the range of k_crit = 1 (6.34: lambda_rel,m <= 0.75).
// C24 47 x 200, 4.0 m, G 0.5 kN/m, top edge free over l_ef:
//   sigma_m,crit = 0.78 b^2 E_0,05/(h l_ef) = 0.78 x 47^2 x 7400/(200 l_ef) = 63751.74/l_ef (6.32)
//   lambda_rel,m = sqrt(f_m,k/sigma_m,crit) = 0.75 at l_ef = 1494.2 mm.
//   l_ef = 1.4 m: sigma = 45.537, lambda = 0.7260 -> k_crit = 1.0
//   l_ef = 1.6 m: sigma = 39.845, lambda = 0.77610 -> k_crit = 1.56 - 0.75 x 0.77610 = 0.97792
TEST_F(TimberClauses, KcritAtTheEdgeOfItsRange) {
  struct TCase {
    const char* Lef;
    double Kcrit;
  };
  for (const TCase& c : {TCase{"1.4", 1.0}, TCase{"1.6", 0.97792}}) {
    SCOPED_TRACE(c.Lef);
    TFlitchBeam* d = Design(TimberBeam(4.0f, {Rec('U', duDead, "Roof", "0.5")}, "47", "200", "C24",
                                       [&](TBeamTimberData& t) { t.LTBLengthXP = c.Lef; }));
    EXPECT_NEAR(d->KcritValue, c.Kcrit, 2e-4);
  }
}

// A cantilever alone, C24 47 x 200 over 1.5 m, its top edge given no length
// (free over the cantilever: no deck holds a cantilever) and its bottom edge
// free over 2.4 m.
// Downward, G 1.0 kN at the tip: M = 1.35 x 1.0 x 1.5 = 2.025 kNm hogging, the
// bottom edge in compression; the permanent combination governs (k_mod 0.6).
//   sigma_m,crit = 63751.74/2400 = 26.563; lambda = sqrt(24/26.563) = 0.95052;
//   k_crit = 1.56 - 0.75 x 0.95052 = 0.84711 (6.34)
//   f_m,d = 24 x 0.6/1.3 = 11.0769; k_crit f_m,d = 9.3834 N/mm2;
//   sigma_m,d = 2.025e6/313333 = 6.4628 N/mm2: OK.
// Uplift, G 0.5 kN and wind W -2.0 kN at the tip: M = (1.5 x 2.0 - 1.0 x 0.5) x
// 1.5 = 3.75 kNm sagging, the top edge in compression over the 1.5 m, k_mod 0.9:
//   sigma_m,crit = 63751.74/1500 = 42.501; lambda = sqrt(24/42.501) = 0.75146;
//   k_crit = 1.56 - 0.75 x 0.75146 = 0.99641; f_m,d = 24 x 0.9/1.3 = 16.615;
//   sigma = 3.75e6/313333 = 11.968: OK.
//   (Downward 1.35 x 0.5 x 1.5 = 1.0125 kNm/(0.6 x 0.84711) = 1.99 < 3.75/(0.9 x 0.99641) = 4.18.)
TEST_F(TimberClauses, ACantileverBendsAgainstTheEdgeItCompresses) {
  {
    SCOPED_TRACE("downward: the bottom edge");
    TFlitchBeam* d = Design(TimberBeam(0, {Rec('P', duDead, "Tip", "1.0", "1.5")}, "47", "200", "C24",
                                       [](TBeamTimberData& t) { t.LTBLengthBottomXP = "2.4"; }));
    EXPECT_NEAR(d->BendBM, 2.025, 1e-3);
    EXPECT_NEAR(d->KmodBend, 0.6, 1e-6);
    EXPECT_TRUE(d->BendBottomEdge);
    EXPECT_NEAR(d->KcritValue, 0.84711, 2e-4);
    EXPECT_NEAR(d->SigmaMyd, 6.4628, 1e-3);
    EXPECT_FALSE(d->MemberFails());
    EXPECT_TRUE(
        PrintHolds(d,
                   "Bottom edge in compression (a cantilever's root hogging) governs bending: l<\\>ef</> "
                   "= 2.4 m as given"));
  }
  {
    SCOPED_TRACE("uplift: the top edge");
    TFlitchBeam* d =
        Design(TimberBeam(0, {Rec('P', duDead, "Tip", "0.5", "1.5"), Rec('P', duQW, "Wind", "-2.0", "1.5")},
                          "47", "200", "C24", [](TBeamTimberData& t) { t.LTBLengthBottomXP = "2.4"; }));
    EXPECT_TRUE(d->UpGovernsBending);
    EXPECT_NEAR(d->BendBM, 3.75, 1e-3);
    EXPECT_NEAR(d->KmodBend, 0.9, 1e-6);
    EXPECT_FALSE(d->BendBottomEdge);
    EXPECT_NEAR(d->KcritValue, 0.99641, 2e-5);
    EXPECT_TRUE(
        PrintHolds(d,
                   "Top edge in compression (a cantilever's root sagging under uplift) governs bending: "
                   "free over the cantilever, no l<\\>ef</> given"));
    EXPECT_NEAR(d->SigmaMyd, 11.968, 1e-3);
  }
}

// A cantilever alone takes shear deflection at its tip as a span does: C24
// 47 x 200 over 1.5 m, G 1.0 kN at the tip, service class 1 (k_def 0.6).
//   EI = 11000 x 47 x 200^3/12 = 3.44667e11 N mm2
//   bending: P a^3/(3EI) = 1000 x 1500^3/(3 x 3.44667e11) = 3.26402 mm
//   shear: 1.2 M_root/(G A) = 1.2 x 1.5e6/((11000/16) x 47 x 200) = 0.27853 mm
//   u_inst = 3.54255 mm; u_fin = 3.54255 x (1 + 0.6) = 5.66809 mm (7.2, 2.3.2.2)
TEST_F(TimberClauses, ACantileverAloneTakesShearDeflectionAtItsTip) {
  TFlitchBeam* d = Design(TimberBeam(0, {Rec('P', duDead, "Tip", "1.0", "1.5")}, "47", "200", "C24"));
  EXPECT_NEAR(d->DefInst, 3.54255, 1e-3);
  EXPECT_NEAR(d->DefFin, 5.66809, 1e-3);
  EXPECT_TRUE(PrintHolds(d, "  u<\\>inst,v</> = 1.2 x 1.50 x 10<6>/((11000/16) x 47 x 200) = 0.28 mm"));
}

// Glulam's shear moduli are BS EN 14080 Table 5's, G_g,mean = 650 and
// G_g,05 = 540 N/mm2, below E/16 (GL24h: E_0,g,mean 11500, E_0,g,05 9600).
// GL24h 90 x 315 on 6.0 m, G 3 kN/m, permanent, SC1 (k_def 0.6), top edge free over 6 m.
//   EI = 11500 x 90 x 315^3/12 = 2.69582e12 N mm2; u_G = 5 x 3 x 6000^4/(384 EI) = 18.7791 mm
//   shear: M = 3 x 36/8 = 13.5 kNm; 1.2 x 13.5e6/(650 x 90 x 315) = 0.87912 mm (E/16 gives 0.79503)
//   u_inst = 19.6582 mm; u_fin = 1.6 x 19.6582 = 31.4532 mm
//   (6.31): I_z = 315 x 90^3/12 = 19.13625e6, W_y = 1.488375e6 mm3,
//   I_tor = (1/3 - 0.21 x (90/315)(1 - (90/315)^4/12)) 315 x 90^3 = 62.7746e6 mm4;
//   sigma_m,crit = pi sqrt(9600 x 19.13625e6 x 540 x 62.7746e6)/(6000 x 1.488375e6) = 27.761;
//   lambda = sqrt(24/27.761) = 0.92979; k_crit = 1.56 - 0.75 x 0.92979 = 0.86266 (E_0,05/16 = 600 gives
//   0.88078)
TEST_F(TimberClauses, GlulamTakesItsShearModuliFromItsStandard) {
  TFlitchBeam* d =
      Design(TimberBeam(6.0f, {Rec('U', duDead, "Roof", "3")}, "90", "315", "GL24h", [](TBeamTimberData& t) {
        t.IsGlulam = true;
        t.SetGrade("GL24h");
        t.GlulamLamCt = 7;
        t.GlulamLamThk = 45;
        t.LiveLoadDur = tldPerm;
        t.LTBLengthXP = "6";
      }));
  EXPECT_NEAR(d->DefInst, 19.6582, 2e-3);
  EXPECT_NEAR(d->DefFin, 31.4532, 2e-3);
  EXPECT_NEAR(d->KcritValue, 0.86266, 2e-4);
  EXPECT_TRUE(PrintHolds(d, "(G = G<\\>g,mean</> = 650 N/mm<2>, BS EN 14080)"));
}

// Uplift at the tip of a cantilever beyond a span lifts the tip: the root's
// moment is sagging, the top edge in compression there and along the span.
// C24 47 x 200, span 3.0 m + 1.0 m RH cantilever, wind W 2.0 kN up at the tip
// (no permanent load): M_root = 1.5 x 2.0 x 1.0 = 3.0 kNm; k_mod 0.9 (short term).
// The top edge is held (no length), the bottom edge free over 3 m: k_crit = 1.
//   sigma_m,d = 3.0e6/313333 = 9.5745 N/mm2 <= 24 x 0.9/1.3 = 16.615.
// The span takes the same sagging in its downward check too (a lift on a
// cantilever adds to it), at the medium-term k_mod 0.8 of the beam's variable
// loads: that check governs, on the same top edge.
TEST_F(TimberClauses, UpliftAtACantileversTipCompressesTheTopEdge) {
  for (const char* at : {"4.0", "-1.0"}) {
    SCOPED_TRACE(at);
    TFlitchBeam* d = Design(TimberBeam(3.0f, {Rec('P', duQW, "Wind", "-2.0", at)}, "47", "200", "C24",
                                       [](TBeamTimberData& t) { t.LTBLengthBottomXP = "3"; }));
    EXPECT_FALSE(d->UpGovernsBending);
    EXPECT_NEAR(d->MaxBM, 3.0, 1e-3);
    EXPECT_NEAR(d->BendBM, 3.0, 1e-3);
    EXPECT_FALSE(d->BendBottomEdge);
    EXPECT_NEAR(d->KcritValue, 1.0, 1e-6);
    EXPECT_NEAR(d->SigmaMyd, 9.5745, 1e-3);
  }
}

// A slender joist a user would try: C24 75 x 300 over 6.0 m, G 1.0 and
// Q (cat. A) 1.5 kN/m, the top edge free over 6.0 m.
//   6.10: w = 1.35 + 2.25 = 3.6 kN/m; M = 16.2 kNm, V = 10.8 kN (k_mod 0.8
//   governs: 16.2/0.8 = 20.25 > 6.075/0.6)
//   k_h = 1 (h >= 150); f_m,d = 24 x 0.8/1.3 = 14.7692 N/mm2
//   sigma_m,crit = 0.78 x 75^2 x 7400/(300 x 6000) = 18.0375; lambda = 1.15350;
//   k_crit = 1.56 - 0.75 x 1.15350 = 0.694875; k_crit f_m,d = 10.2627 N/mm2
//   W = 75 x 300^2/6 = 1.125e6 mm3; sigma_m,d = 14.4 N/mm2 > 10.26: FAIL (6.33)
//   tau = 1.5 x 10800/(0.67 x 75 x 300) = 1.07463 <= f_v,d = 4 x 0.8/1.3 = 2.46154 (6.13)
//   EI = 11000 x 168.75e6 = 1.85625e12 N mm2; u_G = 5 x 1.0 x 6000^4/(384 EI) = 9.0909 mm,
//   u_Q = 13.6364 mm; u_fin bending = 9.0909 x 1.6 + 13.6364 x 1.18 = 30.6364 mm
//   shear: 1.2 x 11.25e6/((11000/16) x 75 x 300) = 0.87273 mm inst, x 30.6364/22.7273 = 1.17644 final
//   u_fin = 31.8128 mm > L/250 = 24 mm: FAIL.
TEST_F(TimberClauses, ASlenderJoistFailsOnStabilityAndDeflection) {
  TFlitchBeam* d =
      Design(TimberBeam(6.0f, {Rec('U', duDead, "Floor", "1.0"), Rec('U', duQA, "Imposed", "1.5")}, "75",
                        "300", "C24", [](TBeamTimberData& t) { t.LTBLengthXP = "6"; }));
  EXPECT_NEAR(d->BendBM, 16.2, 1e-3);
  EXPECT_NEAR(d->Fmyd, 14.7692, 1e-3);
  EXPECT_NEAR(d->KcritValue, 0.694875, 2e-4);
  EXPECT_NEAR(d->SigmaMyd, 14.4, 1e-3);
  EXPECT_NEAR(d->TauVd, 1.07463, 1e-4);
  EXPECT_NEAR(d->DefFin, 31.8128, 5e-3);
  EXPECT_TRUE(d->FailModes.Contains(fmBending));
  EXPECT_TRUE(d->FailModes.Contains(fmDeflection));
  EXPECT_FALSE(d->FailModes.Contains(fmShear));
}

// A flitch beam under uplift: two C24 47 x 225 either side of a 10 x 200 plate
// on 4.5 m, G 0.5 kN/m down and wind W 3.0 kN/m up.
//   Uplift: w = 1.5 x 3.0 - 1.0 x 0.5 = 4.0 kN/m; M = 10.125 kNm, V = 9.0 kN.
//   The deflection takes the wind that lifts as no load (the limit is on sag),
//   so the timber creeps as under G alone: E_min,fin = 7400/1.6 = 4625 N/mm2,
//   less stiff than under the short-term wind: on the safe side for the plate.
//   EI_t = 4625 x 8922.656e-5 = 412.673 kN m2; K_s,min = 1400/(412.673 + 1400) = 0.772340
//   Plate bending (GD9, x 1.1, k_hs = 1.09199 for 13 mm holes at 50 mm in 200):
//   f_bc = 0.772340 x 10.125 x 1.1 x 1.09199 x 1000/66.667 = 140.90 N/mm2 <= 275
//   Plate shear (EN 1993-1-1 6.2.6): V_Ed = 0.772340 x 9.0 x 1.1 = 7.6462 kN;
//   V_pl,Rd = 10 x 200 x 275/(sqrt3 x 1000) = 317.54 kN.
TEST_F(TimberClauses, AFlitchPlateTakesItsShareOfUplift) {
  TFlitchBeam* d = Design(Flitch(4.5f, {Rec('U', duDead, "Roof", "0.5"), Rec('U', duQW, "Wind", "-3.0")}));
  EXPECT_NEAR(d->EMinFin, 4625.0, 0.5);
  EXPECT_NEAR(d->KsMin, 0.772340, 1e-4);
  EXPECT_NEAR(d->PlateFbc, 140.90, 0.05);
  EXPECT_NEAR(d->PlateVplRd, 317.54, 0.05);
  EXPECT_TRUE(PrintHolds(d, "Flitch plate shear, V<\\>Ed</> = 0.772 x 9.00 x 1.1 = 7.65 kN"));
  EXPECT_FALSE(d->FailModes.Contains(fmShear));
}

// Loads of both signs in the deflection: a permanent load that lifts, G -1.0
// kN/m, under Q (cat. A) 3.0 kN/m down, same flitch beam on 4.5 m.
//   c = 5 x 4.5^4/384 = 5.339356 per kN/m: c_G = -5.339356, c_Q = 16.01807
//   each load's creep weighed by its size: 21.35742/(5.339356 x 1.6 + 16.01807 x 1.18)
//   = 21.35742/27.44429 = 0.778212; E_min,fin = 7400 x 0.778212 = 5758.8 -> 5759
//   (the signed sums, 10.67871/10.35835 = 1.0309, would make the timber stiffer
//   than E_0,05 and leave the plate too little)
//   EI_t = 5759 x 8922.656e-5 = 513.856 kN m2; K_s,min = 1400/1913.856 = 0.731508
TEST_F(TimberClauses, ALoadOfTheOtherSignNeverStiffensTheTimbers) {
  TFlitchBeam* d = Design(Flitch(4.5f, {Rec('U', duDead, "Lift", "-1.0"), Rec('U', duQA, "Imposed", "3.0")}));
  EXPECT_NEAR(d->EMinFin, 5758.8, 0.5);
  EXPECT_NEAR(d->KsMin, 0.731508, 1e-4);
}

// The range of the plate's plastic shear resistance (EN 1993-1-1 6.2.6(6)):
// h/t <= 72 epsilon, S275 up to 16 mm: epsilon = sqrt(235/275) = 0.92442,
// 72 epsilon = 66.558. A 4 mm plate 266 deep (66.5) is taken; 267 (66.75) is
// refused. Timbers 2No 47 x 275 on 3.0 m, G 1.0 kN/m.
TEST_F(TimberClauses, APlateTooSlenderInShearIsRefused) {
  TFlitchBeam* ok = Design(Flitch(3.0f, {Rec('U', duDead, "Floor", "1.0")}, "275", "4", "266"));
  EXPECT_FALSE(ok->FailModes.Contains(fmShearBuck));
  EXPECT_FALSE(PrintHolds(ok, "shear buckling of the plate is outside this check"));
  TFlitchBeam* no = Design(Flitch(3.0f, {Rec('U', duDead, "Floor", "1.0")}, "275", "4", "267"));
  EXPECT_TRUE(no->FailModes.Contains(fmShearBuck));
  EXPECT_TRUE(no->MemberFails());
  EXPECT_TRUE(PrintHolds(no, "Flitch plate h/t = 66.8 > 72<*>e<-> = 66.6: shear buckling of the plate"));
}

// A bolt hole must lie within the plate: M12 bolts in 13 mm holes in a plate
// 200 deep reach 50 + 6.5 = 56.5 mm from the centre line at an offset of 50;
// at 93 mm they reach 99.5 <= 100 and are taken, at 95 mm 101.5 > 100: the
// hole would break out of the plate's edge and the beam is refused.
TEST_F(TimberClauses, ABoltHolePastThePlatesEdgeIsRefused) {
  for (int offset : {93, 95}) {
    SCOPED_TRACE(offset);
    TFlitchBeam* d = Design(Flitch(3.0f, {Rec('U', duDead, "Floor", "1.0")}, "225", "10", "200",
                                   [offset](TBeamTimberData& t) { t.fBoltOffset = offset; }));
    // Both fail on their edge distances (below); only the hole past the edge is refused before any check.
    EXPECT_TRUE(d->MemberFails());
    EXPECT_EQ(PrintHolds(d, "reach past the plate's edge (200 mm deep): not checked"), offset == 95);
    EXPECT_EQ(PrintHolds(d, "Bolt edge distance in the plate = 7 mm;  1.2d<\\>0</> = 15.6 mm <e>FAIL<->"),
              offset == 93);
  }
}

// The bolts' edge distances, M12 (d = 12, holes d_0 = 13) at 50 mm off the
// centre line unless said, at the edge of each rule:
//   timbers, a_4,t = (2 + 2 sin 90)d = 48 mm (EN 1995-1-1 Table 8.4): depth 196 gives
//   (196 - 100)/2 = 48 (taken), 195 gives 47.5 (fails);
//   plate, 1.2d_0 = 15.6 mm (EN 1993-1-8 Table 3.3): plate 132 deep gives 16 (taken),
//   131 gives 15.5 (fails);
//   paired bolts, a_2 = 4d = 48 mm apart: at 24 mm off the centre line 48 (taken), at 23 46 (fails).
TEST_F(TimberClauses, BoltEdgeDistancesAtTheEdgeOfTheirRules) {
  struct TCase {
    const char* Name;
    const char* Depth;
    const char* Plate;
    int Offset;
    bool Paired, Fails;
  };
  for (const TCase& c :
       {TCase{"timber 48", "196", "190", 50, false, false},
        TCase{"timber 47.5", "195", "190", 50, false, true},
        TCase{"plate 16", "225", "132", 50, false, false}, TCase{"plate 15.5", "225", "131", 50, false, true},
        TCase{"pair 48", "225", "200", 24, true, false}, TCase{"pair 46", "225", "200", 23, true, true}}) {
    SCOPED_TRACE(c.Name);
    TFlitchBeam* d = Design(
        Flitch(3.0f, {Rec('U', duDead, "Floor", "1.0")}, c.Depth, "10", c.Plate, [&c](TBeamTimberData& t) {
          t.fBoltOffset = c.Offset;
          t.FlitchBoltsPaired = c.Paired;
        }));
    EXPECT_EQ(d->FailModes.Contains(fmCannotHandle), c.Fails);
  }
}

// A bolt diameter is the user's: one below M8 is refused with its reason and
// 0, what a file without one reads as, is not entered. Neither is designed as
// another size, nor changed in the input. Timbers 196 deep, bolts 50 off the
// centre line: as M16 the edge distance would be (196 - 100)/2 = 48 mm against
// a_4,t = 4 x 16 = 64 mm.
TEST_F(TimberClauses, ABoltDiameterBelowM8IsRefusedNotTakenAsAnother) {
  struct Case {
    int Diam;
    const char* Line;
  };
  for (const Case& c :
       {Case{0, "Flitch bolt diameter not entered: not checked"},
        Case{1, "Flitch bolt diameter 1 mm is no bolt the check takes (M8 to M30): not checked"},
        Case{7, "Flitch bolt diameter 7 mm is no bolt the check takes (M8 to M30): not checked"}}) {
    SCOPED_TRACE(c.Diam);
    TFlitchBeam* d =
        Design(Flitch(3.0f, {Rec('U', duDead, "Floor", "1.0")}, "196", "10", "190", [&c](TBeamTimberData& t) {
          t.fBoltDiam = c.Diam;
          t.fBoltOffset = 50;
          t.FlitchBoltsPaired = false;
        }));
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    EXPECT_TRUE(d->MemberFails());
    EXPECT_TRUE(PrintHolds(d, c.Line));
    EXPECT_FALSE(PrintHolds(d, "M16"));
    EXPECT_FALSE(PrintHolds(d, "4d = 64 mm"));
    EXPECT_EQ(d->Data.fBoltDiam, c.Diam);
  }
  // M8, the least bolt taken, is checked: 4d = 32 mm <= 48 mm.
  TFlitchBeam* m8 =
      Design(Flitch(3.0f, {Rec('U', duDead, "Floor", "1.0")}, "196", "10", "190", [](TBeamTimberData& t) {
        t.fBoltDiam = 8;
        t.fBoltOffset = 50;
        t.FlitchBoltsPaired = false;
      }));
  EXPECT_FALSE(PrintHolds(m8, "Flitch bolt diameter"));
  EXPECT_TRUE(PrintHolds(m8, "4d = 32 mm"));

  // A saved flitch beam without its bolt diameter opens, keeps none and says so.
  TBeam* saved = Flitch(3.0f, {Rec('U', duDead, "Floor", "1.0")});
  TFlitchBeam* s = Design(saved);
  TKqXML doc("T");
  const TXmlNode full = doc.Root().NodeNew("FULL");
  s->XMLSaveToNode(full);
  ASSERT_EQ(full.ReadAttributeInteger("FlitchBoltDiam", -1), 12);
  const TXmlNode cut = doc.Root().NodeNew("TIMBER");
  for (int i = 0; i < full.AttributeCount(); ++i)
    if (full.AttributeName(i) != "FlitchBoltDiam")
      cut.AttributeAdd(full.AttributeName(i), full.AttributeValue(i));
  s->XMLReadFromNode(cut);
  Recalc(saved);
  EXPECT_TRUE(s->Data.Flitched);
  EXPECT_EQ(s->Data.fBoltDiam, 0);
  EXPECT_TRUE(s->MemberFails());
  EXPECT_TRUE(PrintHolds(s, "Flitch bolt diameter not entered: not checked"));

  // An offset or diameter that is no whole number was read as 0 (bolts on
  // the centre line) without a word: it is told, refuses the beam and is
  // saved back as given.
  for (const char* name : {"FlitchBoltOffset", "FlitchBoltDiam"})
    for (const char* text : {"nan", "1e9", "99999999999"}) {
      SCOPED_TRACE(std::string(name) + " " + text);
      const TXmlNode odd = doc.Root().NodeNew("ODD");
      for (int i = 0; i < full.AttributeCount(); ++i)
        odd.AttributeAdd(full.AttributeName(i),
                         full.AttributeName(i) == name ? text : full.AttributeValue(i));
      ui.boxes.clear();
      s->XMLReadFromNode(odd);
      bool told = false;
      for (const auto& b : ui.boxes)
        told = told || b.Footer.find("cannot be read as a whole number") != std::string::npos;
      EXPECT_TRUE(told);
      Recalc(saved);
      EXPECT_TRUE(s->MemberFails());
      EXPECT_TRUE(s->FailModes.Contains(fmCannotHandle));
      const TXmlNode again = doc.Root().NodeNew("AGAIN");
      s->XMLSaveToNode(again);
      EXPECT_EQ(again.ReadAttributeString(name), text);
    }
}

// Every rule the help's tables list is on a sheet of a typical member: a rule
// checked on a line of its own, a rule stated on a line that says it is not
// checked, a rule refused on the line that refuses it.
TEST_F(TimberClauses, EveryRuleTheHelpListsIsOnASheet) {
  TBeam* j = TimberBeam(4.0f, {Rec('U', duDead, "Floor", "1.0"), Rec('U', duQA, "Imposed", "1.5")}, "47",
                        "200", "C24", [](TBeamTimberData& t) { t.LTBLengthXP = "2"; });
  TFlitchBeam* joist = Design(j);
  TBearingData& br = joist->Bearings.Data;
  for (int n : {1, 2}) {
    br.BTyp[n] = btypPadstone;
    br.BearWid[n] = 100;
    br.MasonryStress[n] = 0.7f;
    br.MasData[n].UnitType = utNone;
  }
  Recalc(j);
  TFlitchBeam* roof =
      Design(TimberBeam(4.0f, {Rec('U', duDead, "Roof", "0.4"), Rec('U', duQW, "Wind", "-1.5")}, "2No 47",
                        "200", "C24", [](TBeamTimberData& t) { t.LTBLengthXP = "4"; }));
  TFlitchBeam* canopy = Design(TimberBeam(0, {Rec('P', duDead, "Tip", "1.0", "1.5")}, "47", "200", "C24",
                                          [](TBeamTimberData& t) { t.LTBLengthBottomXP = "2.4"; }));
  TFlitchBeam* overhang =
      Design(TimberBeam(2.4f, {Rec('R', duDead, "G", "1.0", "0", "", "3.6")}, "75", "225", "C24"));
  // Wind lifting the overhang beyond R2.
  TFlitchBeam* lifted = Design(
      TimberBeam(2.4f, {Rec('R', duDead, "G", "1.0", "0", "", "3.6"), Rec('P', duQW, "Wind", "-0.5", "3.0")},
                 "75", "225", "C24"));
  // A permanent load typed negative lifting it.
  TFlitchBeam* held = Design(TimberBeam(
      2.4f, {Rec('R', duDead, "G", "1.0", "0", "", "3.6"), Rec('P', duDead, "Counterweight", "-0.3", "3.0")},
      "75", "225", "C24"));
  // Wind lifting the span beside the loaded overhang.
  TFlitchBeam* spanLifted = Design(
      TimberBeam(2.4f,
                 {Rec('R', duDead, "G", "1.0", "0", "", "3.6"), Rec('R', duQA, "Q", "1.5", "2.4", "", "3.6"),
                  Rec('R', duQW, "Wind", "-0.5", "0", "", "2.4")},
                 "75", "225", "C24"));
  const auto timberRows = helpclauses::ClauseRows("timber_beams.html", "timber-checks");
  EXPECT_GE(timberRows.size(), 18u);
  const std::vector<std::string> timberSheets =
      PrintedLines({joist, roof, canopy, overhang, lifted, held, spanLifted});
  for (const auto& row : timberRows)
    EXPECT_EQ(helpclauses::RowProblem(row, timberSheets), "") << row.SheetText;

  TFlitchBeam* flitch =
      Design(Flitch(4.5f, {Rec('U', duDead, "Dead", "2.0"), Rec('U', duQA, "Imposed", "2.5")}, "225", "10",
                    "200", [](TBeamTimberData& t) { t.LTBLengthXP = "4.5"; }));
  TFlitchBeam* slender = Design(Flitch(3.0f, {Rec('U', duDead, "Floor", "1.0")}, "275", "4", "267"));
  TFlitchBeam* cant = Design(Flitch(3.0f, {Rec('R', duDead, "G", "1.0", "0", "", "4.0")}));
  TFlitchBeam* holes = Design(Flitch(3.0f, {Rec('U', duDead, "Floor", "1.0")}, "225", "10", "200",
                                     [](TBeamTimberData& t) { t.fBoltOffset = 95; }));
  TFlitchBeam* wet = Design(Flitch(3.0f, {Rec('U', duDead, "G", "1.0")}, "225", "10", "200",
                                   [](TBeamTimberData& t) { t.Wet = TimSC3; }));
  const auto flitchRows = helpclauses::ClauseRows("timber_beams.html", "flitch-checks");
  EXPECT_GE(flitchRows.size(), 15u);
  std::vector<std::string> flitchSheets = PrintedLines({flitch, slender, cant, wet, holes});
  for (const auto& row : flitchRows)
    EXPECT_EQ(helpclauses::RowProblem(row, flitchSheets), "") << row.SheetText;
}
