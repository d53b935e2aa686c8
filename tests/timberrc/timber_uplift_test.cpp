// Timber and flitch beams under uplift, worked by hand to EN 1995-1-1 with the
// UK National Annex and EN 1990 Table NA.A1.2(B): in the uplift combination a
// load that lifts takes its unfavourable factor (gamma_Q = 1.5 for wind) and
// one that holds the beam down its favourable one (gamma_G,inf = 1.0). Wind is
// short term: k_mod = 0.9 in service class 1 (Table 3.1). C24: f_m,k 24,
// f_v,k 4.0, E_0,05 7400 N/mm2.

#include <cmath>

#include "../beam/beam_property_support.h"
#include "timber_test_support.h"

using namespace timbertest;

namespace {

class TimberUplift : public TimberFixture {
protected:
  void TearDown() override {
    ProjectInfo.UseEq = ueq610;
    TimberFixture::TearDown();
  }
  // C24 47 x 200 roof beam on 4.0 m, G_k 0.4 kN/m, wind W_k 1.5 kN/m upward.
  TBeam* RoofBeam(const std::function<void(TBeamTimberData&)>& More = {}) {
    return TimberBeam(4.0f, {Rec('U', duDead, "Roof", "0.4"), Rec('U', duQW, "Wind", "-1.5")}, "47", "200",
                      "C24", More);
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

// Downward: 1.35 x 0.4 = 0.54 kN/m, M = 1.08 kNm.
// Uplift: 1.0 x 0.4 - 1.5 x 1.5 = -1.85 kN/m: |M_Ed| = 1.85 x 4^2/8 = 3.70 kNm, |V_Ed| = 1.85 x 4/2 = 3.70
// kN. (6.10a: 1.0 x 0.4 - 1.5 x 0.5 x 1.5 = -0.725; 6.10b: -1.85, which governs the less favourable pair.)
// W_y = 47 x 200^2/6 = 313333 mm3: sigma_m,d = 3.70e6/313333 = 11.809 N/mm2.
// k_h = 1.0 (h = 200 >= 150); f_m,d = 24 x 0.9/1.3 = 16.615 N/mm2. No length given for the bottom
// edge: it is free between the supports, l_ef = 4.0 m: k_crit = 0.6397 (worked below), 10.63 N/mm2 <
// 11.81: FAIL.
// b_ef = 0.67 x 47 = 31.49 mm: tau_d = 1.5 x 3700/(31.49 x 200) = 0.8812 N/mm2; f_v,d = 4 x 0.9/1.3 = 2.769.
TEST_F(TimberUplift, ARoofBeamIsDesignedForTheUpliftCombination) {
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    SCOPED_TRACE(eq == ueq610 ? "6.10" : "6.10a/b");
    TBeam* b = RoofBeam();
    TFlitchBeam* d = Design(b);
    // The list's largest moment of either sign is the uplift's.
    EXPECT_NEAR(d->MaxBM, 3.70, 0.005);
    EXPECT_NEAR(d->BendBM, 3.70, 0.005);
    EXPECT_NEAR(d->ShearSF, 3.70, 0.005);
    EXPECT_NEAR(d->KmodBend, 0.9, 1e-6);
    EXPECT_NEAR(d->KmodShear, 0.9, 1e-6);
    EXPECT_NEAR(d->SigmaMyd, 11.81, 0.005);
    EXPECT_NEAR(d->Fmyd, 16.615, 0.005);
    EXPECT_NEAR(d->TauVd, 0.8812, 0.001);
    EXPECT_NEAR(d->Fvd, 2.769, 0.001);
    EXPECT_TRUE(d->UpGovernsBending);
    EXPECT_TRUE(d->BendBottomEdge);
    EXPECT_NEAR(d->KcritValue, 0.6397, 0.0005);
    EXPECT_TRUE(d->MemberFails());
    EXPECT_TRUE(
        PrintHolds(d,
                   "Bottom edge in compression (the span hogging under uplift) governs bending: free between "
                   "the supports, no l<\\>ef</> given"));
  }
}

// The bottom edge free over the whole span: l_ef = 4.0 m (6.3.3, given by the user).
//   sigma_m,crit = 0.78 x 47^2 x 7400/(200 x 4000) = 15.938 N/mm2 (6.32)
//   lambda_rel,m = sqrt(24/15.938) = 1.2271; k_crit = 1.56 - 0.75 x 1.2271 = 0.6397 (6.34)
//   k_crit f_m,d = 0.6397 x 16.615 = 10.63 N/mm2 < 11.81: FAIL.
// The top edge (held, no length) still serves the downward combination, and a
// beam without uplift is read exactly as before whatever the bottom edge has.
TEST_F(TimberUplift, TheBottomEdgesRestraintGovernsUnderUplift) {
  TBeam* b = RoofBeam([](TBeamTimberData& t) { t.LTBLengthBottomXP = "4"; });
  TFlitchBeam* d = Design(b);
  EXPECT_NEAR(d->KcritValue, 0.6397, 0.0005);
  EXPECT_TRUE(d->MemberFails());
  EXPECT_TRUE(d->FailModes.Contains(fmBending));
  EXPECT_TRUE(PrintHolds(d, "l<\\>ef</> = 4 m as given"));
  // Saved and read back, the bottom edge's length stays.
  const std::string path = home.root + "/uplift.zvb";
  TBeam* again = beamprops::SavedAndReadBack(path);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Design(again)->Data.LTBLengthBottomXP, "4");
  EXPECT_TRUE(Design(again)->MemberFails());

  TBeam* down = TimberBeam(4.0f, {Rec('U', duDead, "Roof", "0.4")}, "47", "200", "C24",
                           [](TBeamTimberData& t) { t.LTBLengthBottomXP = "4"; });
  EXPECT_NEAR(Design(down)->KcritValue, 1.0, 1e-9);
  EXPECT_FALSE(Design(down)->Uplift.Lifts);
  EXPECT_FALSE(PrintHolds(Design(down), "Uplift"));

  // A bottom edge's length that cannot be read, or is longer than any span,
  // refuses the member, with or without uplift.
  for (bool wind : {true, false})
    for (const std::string text : {"-3", "1000000000"}) {
      const auto given = [&](TBeamTimberData& t) { t.LTBLengthBottomXP = text; };
      TBeam* bad = wind ? RoofBeam(given)
                        : TimberBeam(4.0f, {Rec('U', duDead, "Roof", "0.4")}, "47", "200", "C24", given);
      EXPECT_TRUE(Design(bad)->FailModes.Contains(fmCannotHandle)) << wind << text;
      EXPECT_TRUE(PrintHolds(Design(bad), "Lateral buckling length \"" + text + "\" cannot be read"))
          << wind << text;
    }
}

// Flitch: 2 No 47 x 200 C24 with a 10 x 175 S275 plate, M12 bolts, 4.0 m,
// G_k 0.6, W_k 3.0 kN/m up. Downward 1.35 x 0.6 = 0.81 kN/m: M = 1.62 kNm.
// Uplift w_d = 1.0 x 0.6 - 1.5 x 3.0 = -3.90 kN/m: |M_Ed| = 3.90 x 16/8 = 7.80 kNm,
// |V_Ed| = 3.90 x 4/2 = 7.80 kN = |R_d| at each end. The timber, the plate and
// the bolts take 7.80.
TEST_F(TimberUplift, AFlitchBeamTakesTheUpliftInTimberPlateAndBolts) {
  TBeam* b = TimberBeam(4.0f, {Rec('U', duDead, "Roof", "0.6"), Rec('U', duQW, "Wind", "-3.0")}, "2No 47",
                        "200", "C24", TenBy175Plate);
  TFlitchBeam* d = Design(b);
  ASSERT_TRUE(d->IsFlitched);
  // The list's largest moment of either sign is the uplift's.
  EXPECT_NEAR(d->MaxBM, 7.80, 0.005);
  EXPECT_NEAR(d->BendBM, 7.80, 0.005);
  EXPECT_NEAR(d->ShearSF, 7.80, 0.005);
  EXPECT_NEAR(d->KmodBend, 0.9, 1e-6);
  EXPECT_TRUE(PrintHolds(d, "Design bending moment, M<\\>y,d</> = 7.80 kNm"));
  EXPECT_TRUE(PrintHolds(d, "Design shear force, F<\\>v,d</> = 7.80 kN"));
  EXPECT_TRUE(PrintHolds(d, " x 7.80 x 1.1 x "));  // the plate's f_bc
  EXPECT_TRUE(PrintHolds(d, "R1 (7.80kN)"));       // the bolts at each end
}

// The same flitch beam deflects upward under the wind, and that is its
// deflection (EN 1995-1-1 2.3.2.2; psi2 = 0 for wind, k_def 0.6). Timbers
// I = 94 x 200^3/12 = 6266.67 cm4, EI = 689.333 kN m2; plate 10 x 175, I =
// 446.615 cm4, EI = 937.891 kN m2 (E 210000): the timbers carry k =
// 689.333/1627.224 = 0.423626. Per kN m3 k x 1e8/(6266.67 x 11000) =
// 0.614545 mm; shear per kNm k x 1.2 x 16e6/(94 x 200 x 11000) = 0.0393309 mm.
//   G 0.6: 5 x 0.6 x 4^4/384 = 2.0 kN m3, M = 1.2 kNm; W -3.0: -10.0, -6.0.
//   Down (G alone): creep 2.0/3.2, E_fin 6875, EI_fin 430.833, k_fin =
//   0.314770, rho = 0.0384: u_fin = 0.31477 x 1000 x 1.0384 x 2.0/430.833 =
//   1.51732 mm.
//   Up (G and W): u_inst = -8 x 0.614545 - 4.8 x 0.0393309 = -5.10515 mm.
//   Final, each category on the timber's modulus for it alone (2.3.2.2(2)):
//   G as above, 1.51733 mm; W at E 11000 (psi2 0), -10 x 1000/1627.224 -
//   0.423626 x 1.2 x 6e6 x 16/(11000 x 18800) = -6.14545 - 0.23599 =
//   -6.38144 mm: u_fin = -4.86411 mm, the larger; the creep of G lessens the
//   lift (creep weighed over both loads would read -5.30960). Tolerance 0.01 mm.
TEST_F(TimberUplift, AFlitchBeamLiftedPastItsPermanentLoadDeflectsUpward) {
  TBeam* b = TimberBeam(4.0f, {Rec('U', duDead, "Roof", "0.6"), Rec('U', duQW, "Wind", "-3.0")}, "2No 47",
                        "200", "C24", TenBy175Plate);
  TFlitchBeam* d = Design(b);
  ASSERT_TRUE(d->IsFlitched);
  EXPECT_NEAR(d->DefInst, -5.10515, 0.01);
  EXPECT_NEAR(d->DefFin, -4.86411, 0.01);
  EXPECT_TRUE(PrintHolds(d, "Upward mid-span deflection"));
  // Without the wind the same beam reads the downward 1.52 mm.
  TBeam* g = TimberBeam(4.0f, {Rec('U', duDead, "Roof", "0.6")}, "2No 47", "200", "C24", TenBy175Plate);
  EXPECT_NEAR(Design(g)->DefFin, 1.51732, 0.01);
}

// A GL24h roof joist on 7.2 m at 600 centres: G 0.75 kN/m2 (0.45 kN/m) plus
// its own weight (0.117 kN/m, given here as a load), wind "-0.9x0.6"
// (0.54 kN/m up). Unfactored wind reaction: -0.54 x 3.6 = -1.944 kN.
// Uplift: R = (0.45 + 0.117) x 3.6 - 1.5 x 1.944 = 2.0412 - 2.916 = -0.8748 kN.
TEST_F(TimberUplift, WindUpliftOnAJoistReachesItsSupports) {
  TBeam* b = TimberBeam(7.2f,
                        {Rec('U', duDead, "Roof", "0.45"), Rec('U', duDead, "Joist", "0.117"),
                         Rec('U', duQW, "Wind", "-0.9x0.6")},
                        "90", "225", "GL24h", [](TBeamTimberData& t) {
                          t.IsGlulam = true;
                          t.GlulamLamThk = 45;
                          t.GlulamLamCt = 5;
                        });
  const std::string sheet = beamprops::SheetOf(b);
  // The load table: the wind's reactions as it lifts, not 0.00.
  EXPECT_NE(sheet.find("<!>-1.94<!>-1.94<!>"), std::string::npos) << sheet;
  EXPECT_NEAR(b->Loads().LeastDesignReaction(1), -0.8748, 0.002);
  // The bearings warn of the uplift at each end, though none is checked.
  EXPECT_NE(sheet.find("Uplift at R1: the least design reaction is -0.87 kN"), std::string::npos);
  EXPECT_NE(sheet.find("Uplift at R2: the least design reaction is -0.87 kN"), std::string::npos);
  // What the supports take: the wind's part that lifts, by category.
  TDurValueArray r;
  b->Loads().FillReacts(2, r);
  EXPECT_NEAR(r.GetLiftVal(duQW), -1.944, 0.001);
  EXPECT_NEAR(r.GetDurVal(duQW), -1.944, 0.001);
  EXPECT_NEAR(r.GetDurVal(duDead), 2.0412, 0.001);

  // Brought forward to a C24 47 x 150 trimmer of 3.0 m at mid-span: it takes
  // 2.0412 kN permanent and -1.944 kN wind, as its source worked them out, not
  // rounded. Uplift: P = 1.0 x 2.0412 - 1.5 x 1.944 = -0.8748 kN: R = -0.4374 kN
  // at each end, |M_Ed| = 0.8748 x 3/4 = 0.6561 kNm.
  TBeam* t = TimberBeam(3.0f, {Rec('P', duDead, "Joist", "#" + std::to_string(b->Id()) + "R2", "1.5")}, "47",
                        "150", "C24");
  EXPECT_NEAR(t->Loads().LeastDesignReaction(1), -0.4374, 0.0005);
  EXPECT_NEAR(std::fabs(Design(t)->Uplift.M), 0.6561, 0.0005);
  // Downward governs the trimmer: permanent alone, 1.35 x 2.0412 x 3/4 = 2.06672 kNm at k_mod,perm.
  EXPECT_NEAR(Design(t)->BendBM, 2.06672, 0.0005);
  EXPECT_NE(beamprops::SheetOf(t).find("Uplift at R1: the least design reaction is -0.4"), std::string::npos);
}

// A support pressed down is checked at the downward combination's k_mod even
// where wind lifting the other end governs the member's shear (EN 1995-1-1
// 3.1.3: k_mod of the shortest action in the combination; wind is in none of
// the downward ones). C24 47 x 200 on 4.0 m, 6.10: G_k 0.4 kN/m, Q_k 6 kN
// (medium term) at 0.5 m, W_k 10 kN up at 3.5 m.
//   Downward: R1 = 1.35 x 0.4 x 2 + 1.5 x 6 x 3.5/4 = 1.08 + 7.875 = 8.955 kN.
//   Uplift: R1 = 0.4 x 2 - 1.5 x 10 x 0.5/4 = -1.075; R2 = 0.8 - 13.125 = -12.325 kN.
//   Shear just right of the wind at 3.5 m: 1.5 x 10 x 3.5/4 - 1.0 x (0.4 x 4/2
//   - 0.4 x 0.5) = 13.125 - 0.6 = 12.525 kN, the envelope's largest, in the
//   combinations that hold the wind: k_mod 0.9 (12.525/0.9 = 13.92 against
//   G and Q alone, 8.955/0.8 = 11.19).
//   R1 bears 8.955 kN down (> 1.075 up): f_c,90,d = 2.5 x 0.8/1.3 = 1.53846 N/mm2;
//   padstone, no point load within 2h = 400 mm: k_c,90 = 1.5 -> 2.30769 N/mm2.
//   l = 48 mm: l_ef = 48 + 30 = 78 mm; sigma = 8955/(47 x 78) = 2.4427 > 2.3077: FAIL
//   (at the wind's 0.9 it would read 2.596 and pass).
TEST_F(TimberUplift, APressedSupportTakesTheDownwardCombinationsKmod) {
  ProjectInfo.UseEq = ueq610;
  const std::initializer_list<TBeamLoadRec> loads = {Rec('U', duDead, "Roof", "0.4"),
                                                     Rec('P', duQA, "Tank", "6", "0.5"),
                                                     Rec('P', duQW, "Wind", "-10", "3.5")};
  TBeam* b = TimberBeam(4.0f, loads, "47", "200", "C24");
  TFlitchBeam* d = Design(b);
  EXPECT_NEAR(d->ShearSF, 12.525, 0.005);
  EXPECT_NEAR(d->KmodShear, 0.9, 1e-6);
  TBearingData& bd = d->Bearings.Data;
  bd.BTyp[1] = btypPadstone;
  bd.BearWid[1] = 48;
  bd.BearLen[1] = 0;
  bd.BearHt[1] = 0;
  bd.MasonryStress[1] = 5.0f;
  bd.MasData[1].UnitType = utNone;
  bd.BTyp[2] = btypNone;
  Recalc(b);
  EXPECT_NEAR(d->Bearings.ReactLoad[1], 8.955, 0.001);
  ASSERT_GE(d->Bearings.GoverningClass[1], 0);
  EXPECT_NEAR(d->Bearings.Classes[static_cast<std::size_t>(d->Bearings.GoverningClass[1])].Fc90d, 1.53846,
              1e-4);
  EXPECT_NEAR(bd.TimStressAct[1], 2.4427, 1e-3);
  EXPECT_TRUE(d->FailModes.Contains(fmTimBearing));
  EXPECT_TRUE(PrintHolds(d, "= 2.50 x 0.80/1.30 = 1.54 N/mm<2>"));

  // The flitch beam's bolts at R1 carry the same downward reaction: 2No 47 x 200
  // C24, M12 4.6 bolts (rho_k 350): f_h,0,k = 0.082 x 0.88 x 350 = 25.256;
  // k_90 = 1.35 + 0.18 = 1.53; f_h,90,k = 16.507 N/mm2; t_1 = 47 mm;
  // (8.11f) 16.507 x 47 x 12 = 9.310 kN; M_y,Rk = 0.3 x 400 x 12^2.6 = 76745 Nmm;
  // (8.11g) 9.310 x (sqrt(2 + 4 x 76745/(16.507 x 12 x 47^2)) - 1) = 5.992 kN,
  // F_ax,Rk the washer's 3 x 2.5 x pi/4 x (36^2 - 14^2)/1000 = 6.480 kN, rope
  // min(6.480/4, 5.992/4) = 1.498: 7.490 kN; (8.11h) 8.968 + 1.620 = 10.588 kN.
  // F_v,Rd = 2 x 0.8 x 7.490/1.3 = 9.219 kN (at 0.9 it would be 10.371).
  TBeam* f = TimberBeam(4.0f, loads, "2No 47", "200", "C24", TenBy175Plate);
  TFlitchBeam* fd = Design(f);
  ASSERT_TRUE(fd->IsFlitched);
  EXPECT_NEAR(fd->KmodShear, 0.9, 1e-6);
  EXPECT_NEAR(fd->BoltCapG, 7.490, 0.002);
  ASSERT_GT(fd->BoltsNeededR1, 0);
  EXPECT_NEAR(fd->KsMin * 8.955 / fd->BoltsNeededR1, 9.219, 0.005);
  EXPECT_TRUE(PrintHolds(fd, "= 2 x 0.8 x 7.49/1.3 = 9.22 kN"));
}

}  // namespace
