// The solid and glulam timber beam check, worked by hand to EN 1995-1-1 with
// the UK National Annex. Grade values are EN 338 / EN 14080 (C24: f_m,k 24,
// f_v,k 4.0, f_c,90,k 2.5, E_0,mean 11000, E_0,05 7400 N/mm2, rho_k 350 kg/m3).
// Loads: EN 1990 6.10 with gamma_G 1.35 and gamma_Q 1.5 (UK NA).

#include "model/kq_xml.h"
#include "platform/locale.h"
#include "timber_test_support.h"

using namespace timbertest;

namespace {

using TimberCheck = TimberFixture;

// C24 47 x 120 on 2.0 m, Q = 1.35 kN/m (category A), service class 1, medium term.
// (These checks once took G = 1.5 kN/m with the medium-term k_mod; a permanent load
// alone takes k_mod,perm = 0.6 (3.1.3), so the load is imposed, with the same w_d.)
//   w_d = 1.5 x 1.35 = 2.025 kN/m; M = w L^2/8 = 1.0125 kNm; V = w L/2 = 2.025 kN
//   W_y = 47 x 120^2/6 = 112800 mm3
//   k_h = (150/120)^0.2 = 1.04564 (3.2(3), h < 150 mm, cap 1.3)
//   k_mod = 0.80 (Table 3.1, SC1 medium term); gamma_M = 1.3 (NA.3)
//   f_m,y,d = 24 x 0.8 x 1.04564/1.3 = 15.4433 N/mm2 (6.1.6 with k_sys = 1)
//   sigma_m,y,d = 1.0125e6/112800 = 8.9761 N/mm2
//   b_ef = k_cr b = 0.67 x 47 = 31.49 mm (6.1.7(2), k_cr 0.67 UK NA)
//   tau_d = 1.5 V/(b_ef h) = 1.5 x 2025/(31.49 x 120) = 0.80383 N/mm2
//   f_v,d = 4.0 x 0.8/1.3 = 2.46154 N/mm2; V_Rd = f_v,d b_ef h 2/3 = 6.20111 kN
TEST_F(TimberCheck, BendingWithHeightFactorAndShearWithCrackFactor) {
  TBeam* b = TimberBeam(2.0f, {Rec('U', duQA, "Floor", "1.35")}, "47", "120", "C24");
  TFlitchBeam* d = Design(b);
  EXPECT_NEAR(d->Kh, 1.04564, 1e-5);
  EXPECT_NEAR(d->Kmod, 0.8, 1e-6);
  EXPECT_NEAR(d->Fmyd, 15.4433, 1e-3);
  EXPECT_NEAR(d->SigmaMyd, 8.9761, 1e-3);
  EXPECT_NEAR(d->TauVd, 0.80383, 1e-4);
  EXPECT_NEAR(d->Fvd, 2.46154, 1e-4);
  EXPECT_NEAR(d->ShearRes, 6.20111, 1e-3);
  EXPECT_NEAR(d->MomentRes, 112.8 * 15.4433 / 1000, 1e-3);  // W_y f_m,y,d = 1.74200 kNm
  EXPECT_NEAR(d->CBV.ShrArea, 2 * 31.49 * 120 / 3.0, 0.01);
  EXPECT_FALSE(d->FailModes.Contains(fmBending));
  EXPECT_FALSE(d->FailModes.Contains(fmShear));
  EXPECT_TRUE(PrintHolds(d, "b<\\>ef</> = k<\\>cr</>.b = 0.67 x 47 = 31.5 mm."));
  // The beam's analysis table takes this section.
  EXPECT_TRUE(Holds(*b->TimAnalysisLines(), "<e>Section<-> : <s>47 x 120 C24"));
}

// Load sharing, 6.6(2): k_sys = 1.1 multiplies the strengths:
//   f_m,y,d = 1.1 x 15.4433 = 16.9876 N/mm2; f_v,d = 1.1 x 2.46154 = 2.70769 N/mm2.
TEST_F(TimberCheck, LoadSharingRaisesTheStrengthsByTenPerCent) {
  TBeam* b = TimberBeam(2.0f, {Rec('U', duQA, "Floor", "1.35")}, "47", "120", "C24",
                        [](TBeamTimberData& t) { t.LoadSharing = true; });
  TFlitchBeam* d = Design(b);
  EXPECT_FLOAT_EQ(d->Ksys(), 1.1f);
  EXPECT_NEAR(d->Fmyd, 16.9876, 1e-3);
  EXPECT_NEAR(d->Fvd, 2.70769, 1e-4);
  EXPECT_TRUE(PrintHolds(d, "k<\\>sys</> = 1.1  <r>[EC5 6.6(2)]"));
}

// Lateral torsional stability, 6.3.3, same beam with l_ef = 4.0 m:
//   sigma_m,crit = 0.78 b^2 E_0,05/(h l_ef) = 0.78 x 47^2 x 7400/(120 x 4000) = 26.5632 N/mm2 (6.32)
//   lambda_rel,m = sqrt(24/26.5632) = 0.95053 (6.30)
//   k_crit = 1.56 - 0.75 x 0.95053 = 0.84710 (6.34, 0.75 < lambda <= 1.4)
//   M_Rd = W_y k_crit f_m,y,d = 112800 x 0.84710 x 15.4433 = 1.47566 kNm
// With l_ef = 2.0 m: sigma_crit = 53.1265, lambda = 0.67213 <= 0.75, k_crit = 1.
TEST_F(TimberCheck, LateralTorsionalStabilityReducesTheBendingStrength) {
  TBeam* b = TimberBeam(2.0f, {Rec('U', duQA, "Floor", "1.35")}, "47", "120", "C24",
                        [](TBeamTimberData& t) { t.LTBLengthXP = "4"; });
  TFlitchBeam* d = Design(b);
  EXPECT_NEAR(d->KcritValue, 0.84710, 1e-4);
  EXPECT_NEAR(d->MomentRes, 1.47566, 1e-3);
  EXPECT_TRUE(PrintHolds(d, "k<\\>crit</> = 0.847"));
  EXPECT_NEAR(d->Kcrit(2.0f), 1.0, 1e-9);
  EXPECT_NEAR(d->Kcrit(0.0f), 1.0, 1e-9);
}

// A blank (or nil) lateral buckling length: the beam is taken as laterally
// restrained (k_crit = 1, 6.3.3), and the sheet says so; a length given
// prints its own working, and a length that cannot be read is not taken as
// restrained. With k_crit = 1: k_crit.f_m,y,d = 1.000 x 15.44 = 15.44 N/mm2.
TEST_F(TimberCheck, ASheetWithoutBucklingLengthSaysTheBeamIsTakenAsRestrained) {
  const std::string restrained = "taken as laterally restrained along its length";
  struct Case {
    const char* Lef;
    bool Restrained;
  };
  for (const Case& c : {Case{"", true}, Case{"0", true}, Case{"4", false}, Case{"-2", false}}) {
    TBeam* b = TimberBeam(2.0f, {Rec('U', duQA, "Floor", "1.35")}, "47", "120", "C24",
                          [&c](TBeamTimberData& t) { t.LTBLengthXP = c.Lef; });
    TFlitchBeam* d = Design(b);
    EXPECT_EQ(PrintHolds(d, restrained), c.Restrained) << "l_ef \"" << c.Lef << "\"";
    if (c.Restrained) {
      EXPECT_NEAR(d->KcritValue, 1.0, 1e-9);
      EXPECT_TRUE(PrintHolds(d, "k<\\>crit</>.f<\\>m,y,d</> = 1.000 x 15.44 = 15.44 N/mm<2>")) << c.Lef;
    }
  }
}

// The depth factor of 3.2(3) holds for solid timber of rho_k <= 700 kg/m3
// only: D70 (rho_k 900) keeps k_h = 1, D60 (rho_k 700) takes (150/120)^0.2.
//   D70: f_m,y,d = 70 x 0.8 x 1.0/1.3 = 43.0769 N/mm2
//   D60: f_m,y,d = 60 x 0.8 x 1.04564/1.3 = 38.6082 N/mm2
TEST_F(TimberCheck, HeightFactorOnlyForSolidTimberUpTo700) {
  struct Case {
    const char* Grade;
    double Kh, Fmyd;
  };
  for (const Case& c : {Case{"D70", 1.0, 43.0769}, Case{"D60", 1.04564, 38.6082}}) {
    TBeam* b = TimberBeam(2.0f, {Rec('U', duQA, "Floor", "1.35")}, "47", "120", c.Grade);
    TFlitchBeam* d = Design(b);
    EXPECT_NEAR(d->Kh, c.Kh, 1e-5) << c.Grade;
    EXPECT_NEAR(d->Fmyd, c.Fmyd, 1e-3) << c.Grade;
  }
}

// The bending check fails above f_m,y,d: C24 75 x 200, k_h = 1, medium term:
//   f_m,y,d = 24 x 0.8/1.3 = 14.769 N/mm2; W_y = 500 cm3.
//   Q = 9.3333 kN/m on 2.0 m: M = 1.5 x 9.3333 x 4/8 = 7.0 kNm -> 14.00 N/mm2 OK
//   Q = 10.0 kN/m: M = 7.5 kNm -> 15.00 N/mm2 fails in bending.
// (Imposed loads: a permanent load alone takes k_mod,perm = 0.6, 3.1.3.)
TEST_F(TimberCheck, BendingPassesAndFailsAroundTheStrength) {
  TBeam* ok = TimberBeam(2.0f, {Rec('U', duQA, "Floor", "9.333333")}, "75", "200", "C24");
  EXPECT_NEAR(Design(ok)->SigmaMyd, 14.00, 1e-3);
  EXPECT_FALSE(Design(ok)->FailModes.Contains(fmBending));
  TBeam* bad = TimberBeam(2.0f, {Rec('U', duQA, "Floor", "10")}, "75", "200", "C24");
  EXPECT_NEAR(Design(bad)->SigmaMyd, 15.00, 1e-3);
  EXPECT_TRUE(Design(bad)->FailModes.Contains(fmBending));
  EXPECT_TRUE(PrintHolds(Design(bad), "= 15.00 N/mm<2> <e>FAIL<->"));
  EXPECT_NE(Design(bad)->GetCaption().find("!!! "), std::string::npos);
}

// Deflection, 2.3.2.2 and 7.2: C24 47 x 200 on 3.0 m, G = 1.5 and Q (cat. A) = 2.0 kN/m.
//   I = 47 x 200^3/12 = 3133.33 cm4; EI = 11000 x 3133.33e-5 = 344.667 kN m2
//   u_inst,G = 5 x 1.5 x 3^4/384 x 1000/EI = 1.58203 x 1000/344.667 = 4.59004 mm
//   u_inst,Q = 5 x 2.0 x 81/384 x 1000/EI = 6.12002 mm
//   shear: M = 3.5 x 9/8 = 3.9375 kNm; u_v = 1.2 M/(G A), G = E/16:
//          1.2 x 3.9375e6 x 16/(11000 x 47 x 200) = 0.73114 mm
//   u_inst = 4.59004 + 6.12002 + 0.73114 = 11.4412 mm
//   SC1, k_def 0.6, psi_2 (cat. A) 0.3:
//     u_fin,G = 4.59004 x 1.6 = 7.34406; u_fin,Q = 6.12002 x 1.18 = 7.22162
//     u_fin,v = 0.73114 x (14.56568/10.71006) = 0.99435; u_fin = 15.5600 mm
//   SC2, k_def 0.8: 4.59004 x 1.8 + 6.12002 x 1.24 = 15.85089;
//     u_fin,v = 0.73114 x 15.85089/10.71006 = 1.08209; u_fin = 16.9330 mm
TEST_F(TimberCheck, InstantaneousAndFinalDeflectionForTwoServiceClasses) {
  struct Case {
    TTimServClass Sc;
    double Kdef, Fin;
  };
  for (const Case& c : {Case{TimSC1, 0.6, 15.5600}, Case{TimSC2, 0.8, 16.9330}}) {
    TBeam* b = TimberBeam(3.0f, {Rec('U', duDead, "Dead", "1.5"), Rec('U', duQA, "Imposed", "2.0")}, "47",
                          "200", "C24", [&](TBeamTimberData& t) { t.Wet = c.Sc; });
    TFlitchBeam* d = Design(b);
    EXPECT_NEAR(d->Kdef(), c.Kdef, 1e-6);
    EXPECT_NEAR(d->DefInst, 11.4412, 2e-3);
    EXPECT_NEAR(d->DefFin, c.Fin, 2e-3);
    EXPECT_NEAR(d->CBV.EI, 344.667, 1e-2);
    // L/250 = 12 mm: the final deflection fails in both classes.
    EXPECT_TRUE(d->FailModes.Contains(fmDeflection));
  }
}

// A glulam member, GL24h 90 x 315 (7 x 45) on 6.0 m, G = 3 kN/m, permanent, SC1:
//   k_h = (600/315)^0.1 = 1.06656 (3.3(3)); gamma_M = 1.25; k_mod = 0.6
//   f_m,y,d = 24 x 0.6 x 1.06656/1.25 = 12.2867 N/mm2
//   M = 1.35 x 3 x 36/8 = 18.225 kNm; W_y = 90 x 315^2/6 = 1488.375 cm3
//   sigma_m,y,d = 18.225e3/1488.375 = 12.2449 N/mm2 (passes)
//   f_v,d = 3.5 x 0.6/1.25 = 1.68 N/mm2
TEST_F(TimberCheck, GlulamMember) {
  TBeam* b = TimberBeam(6.0f, {Rec('U', duDead, "Roof", "3")}, "90", "315", "GL24h", [](TBeamTimberData& t) {
    t.IsGlulam = true;
    t.SetGrade("GL24h");
    t.GlulamLamCt = 7;
    t.GlulamLamThk = 45;
    t.LiveLoadDur = tldPerm;
    t.SpanMaxDefXP = "L/150";  // u_fin = 1.6 x 50.625e3/2695.8 + shear = 30.5 mm < 40 mm
  });
  TFlitchBeam* d = Design(b);
  EXPECT_FLOAT_EQ(d->GammaM(), 1.25f);
  EXPECT_NEAR(d->Kh, 1.06656, 1e-5);
  EXPECT_NEAR(d->Fmyd, 12.2867, 1e-3);
  EXPECT_NEAR(d->SigmaMyd, 12.2449, 1e-3);
  EXPECT_NEAR(d->Fvd, 1.68, 1e-4);
  EXPECT_TRUE(d->MemberOK()) << d->FailMsg(0);
  EXPECT_EQ(d->Name(), "90 x 315 GL24h Glulam<-> (7 x 45 mm laminations)");
  EXPECT_EQ(d->GetCaption(), "1: TIMBER CHECK  [90x315 GL24h Glulam (7x45 mm laminations)]");
}

// Bearing factors, 6.1.5, with a padstone under R1 (the load is spread):
//   C24, k_mod 0.8: f_c,90,d = 2.5 x 0.8/1.3 = 1.53846 N/mm2; k_c,90 = 1.5 (solid softwood, 6.1.5(4))
//   D40 (hardwood): k_c,90 = 1.0; f_c,90,d = 8.3 x 0.8/1.3 = 5.10769 N/mm2
//   GL24h: k_c,90 = 1.75 (glulam); f_c,90,d = 2.5 x 0.8/1.25 = 1.6 N/mm2
// R2 rests on a user-described bearing: nothing spreads its load, k_c,90 = 1.0.
TEST_F(TimberCheck, BearingFactorsFollowTheBearingAndTheTimber) {
  struct Case {
    const char* Grade;
    bool Glulam;
    double Kc90, Fc90d;
  };
  for (const Case& c :
       {Case{"C24", false, 1.5, 1.53846}, Case{"D40", false, 1.0, 5.10769}, Case{"GL24h", true, 1.75, 1.6}}) {
    TBeam* b =
        TimberBeam(2.0f, {Rec('U', duQA, "Floor", "1.35")}, "47", "120", c.Grade, [&](TBeamTimberData& t) {
          t.IsGlulam = c.Glulam;
          t.SetGrade(c.Grade);
          t.GlulamLamCt = 3;
          t.GlulamLamThk = 40;
        });
    TFlitchBeam* d = Design(b);
    d->Bearings.Data.BTyp[1] = btypPadstone;
    d->Bearings.Data.BTyp[2] = btypUser;
    d->Bearings.Data.Details[2].Add("Joist hanger");
    EXPECT_NEAR(d->Kc90(1), c.Kc90, 1e-6) << c.Grade;
    EXPECT_NEAR(d->Kc90(2), 1.0, 1e-6) << c.Grade;
    EXPECT_NEAR(d->Fc90d(), c.Fc90d, 1e-4) << c.Grade;
  }
  TBeam* b = TimberBeam(2.0f, {Rec('U', duQA, "Floor", "1.35")}, "47", "120", "C24");
  EXPECT_THROW(Design(b)->Kc90(3), std::exception);
  // Without a bearing nothing spreads the load.
  EXPECT_NEAR(Design(b)->Kc90(1), 1.0, 1e-9);
}

// A point load within 2h of the bearing gives k_c,90 = 1 (6.1.5(4) needs l1 >= 2h).
TEST_F(TimberCheck, PointLoadNearTheBearingRemovesTheEnhancement) {
  // h = 200 mm: 2h = 0.4 m; a load at 2.0 - 0.38 = 1.62 m lies within it at R2.
  TBeam* b = TimberBeam(2.0f, {Rec('U', duDead, "Floor", "1.5"), Rec('P', duDead, "Post", "2", "1.62")}, "47",
                        "200", "C24");
  TFlitchBeam* d = Design(b);
  d->Bearings.Data.BTyp[1] = d->Bearings.Data.BTyp[2] = btypPadstone;
  EXPECT_NEAR(d->Kc90(2), 1.0, 1e-9);
  EXPECT_NEAR(d->Kc90(1), 1.5, 1e-9);
  EXPECT_NE(d->Kc90Line(2).find("PLs within 2D"), std::string::npos);
}

// Without a load there is nothing to check.
TEST_F(TimberCheck, NoSpanGivesTheNoLoadLines) {
  TBeam* b = TimberBeam(0.0f, {}, "47", "120", "C24");
  TFlitchBeam* d = Design(b);
  EXPECT_TRUE(d->Calc(true));
  EXPECT_EQ(d->DispLines.Count(), 3);
  EXPECT_EQ(d->DispLines[2], "NO BEAM LOAD ENTERED");
}

}  // namespace

namespace {

using TimberCombinations = TimberFixture;

// Both combinations of 3.1.3 are checked and the one that governs is used:
// C24 47 x 120 on 2.0 m, G = 2.0 + Q = 0.1 kN/m (cat. A), medium term, SC1.
//   All loads: w = 1.35 x 2.0 + 1.5 x 0.1 = 2.85 kN/m; M = 1.425 kNm, V = 2.85 kN; k_mod 0.8
//     sigma = 1.425e6/112800 = 12.633 <= 24 x 0.8 x 1.04564/1.3 = 15.443 N/mm2
//   Permanent alone: w = 1.35 x 2.0 = 2.7 kN/m; M = 1.35 kNm, V = 2.7 kN; k_mod,perm 0.6
//     M/k_mod: 1.35/0.6 = 2.25 > 1.425/0.8 = 1.781: governs bending;
//     V/k_mod: 2.7/0.6 = 4.5 > 2.85/0.8 = 3.5625: governs shear.
//     f_m,y,d = 24 x 0.6 x 1.04564/1.3 = 11.5825; sigma = 1.35e6/112800 = 11.968: fails.
//     f_v,d = 4 x 0.6/1.3 = 1.84615; tau = 1.5 x 2700/(31.49 x 120) = 1.07177 N/mm2.
TEST_F(TimberCombinations, PermanentLoadsAloneCanGovern) {
  TBeam* b =
      TimberBeam(2.0f, {Rec('U', duDead, "Roof", "2.0"), Rec('U', duQA, "Floor", "0.1")}, "47", "120", "C24");
  TFlitchBeam* d = Design(b);
  EXPECT_NEAR(d->KmodFull, 0.8, 1e-6);
  EXPECT_NEAR(d->KmodPerm, 0.6, 1e-6);
  EXPECT_NEAR(d->PermBM, 1.35, 1e-4);
  EXPECT_NEAR(d->PermSF, 2.7, 1e-3);
  EXPECT_TRUE(d->PermGovernsBending);
  EXPECT_TRUE(d->PermGovernsShear);
  EXPECT_NEAR(d->Fmyd, 11.5825, 1e-3);
  EXPECT_NEAR(d->SigmaMyd, 11.968, 1e-3);
  EXPECT_NEAR(d->Fvd, 1.84615, 1e-4);
  EXPECT_NEAR(d->TauVd, 1.07177, 1e-3);
  EXPECT_TRUE(d->FailModes.Contains(fmBending));
  EXPECT_FALSE(d->FailModes.Contains(fmShear));
  EXPECT_TRUE(
      PrintHolds(d,
                 "Governing combination: bending - G (permanent), k<\\>mod</> = 0.6; shear - G (permanent), "
                 "k<\\>mod</> = 0.6"));
  // Q = 1.0 kN/m: w = 4.2 kN/m, M = 2.1 kNm; 2.1/0.8 = 2.625 > 2.25: all loads govern.
  TBeam* c =
      TimberBeam(2.0f, {Rec('U', duDead, "Roof", "2.0"), Rec('U', duQA, "Floor", "1.0")}, "47", "120", "C24");
  TFlitchBeam* e = Design(c);
  EXPECT_FALSE(e->PermGovernsBending);
  EXPECT_NEAR(e->BendBM, 2.1, 1e-4);
  EXPECT_NEAR(e->Fmyd, 15.4433, 1e-3);
}

// The permanent loads' moment is taken at its peak, under each load, not only
// at the points of a grid: C24 75 x 200 on 4.0 m, G = 10 kN at 1.01 m (6.10, or 6.10a
// with only permanent loads).
//   R1 = 1.35 x 10 x 2.99/4 = 10.09125 kN; M = 10.09125 x 1.01 = 10.19216 kNm
//   (a grid of L/200 would read 10.158 at 1.02 m). All loads are permanent:
//   10.19216/0.6 > 10.19216/0.8, so the permanent combination governs bending.
TEST_F(TimberCombinations, ThePermanentMomentIsTakenUnderEachLoad) {
  TBeam* b = TimberBeam(4.0f, {Rec('P', duDead, "Tank", "10", "1.01")}, "75", "200", "C24");
  TFlitchBeam* d = Design(b);
  EXPECT_NEAR(d->MaxBM, 10.19216, 1e-3);
  EXPECT_NEAR(d->PermBM, 10.19216, 1e-3);
  EXPECT_TRUE(d->PermGovernsBending);
  EXPECT_NEAR(d->BendBM, 10.19216, 1e-3);
  // W_y = 75 x 200^2/6 = 500000 mm3: sigma = 20.384 N/mm2.
  EXPECT_NEAR(d->SigmaMyd, 20.384, 2e-3);
}

// Cantilever tips are held to the final deflection with creep, as the span:
// C24 75 x 200 on 4.0 m with a 1.0 m RH cantilever carrying G = 2.0 kN/m, SC2.
//   EI.delta at the tip = w a^4/8 + (w a^2/2) L a/3 = 0.25 + 1.3333 = 1.58333 kN m3
//   I = 75 x 200^3/12 = 5000 cm4; u_inst = 1.58333e8/(11000 x 5000) = 2.8788 mm
//   shear at the tip (as the span's: 1.2M/(GA), G = E/16), with the span's
//   shear turning the support: u_inst,v = 1.2 M_root (1 + a/L)/(G A)
//     = 1.2 x 1.0e6 x (1 + 1.0/4.0)/((11000/16) x 75 x 200) = 0.14545 mm
//   u_fin = (2.8788 + 0.14545) x (1 + 1.0 x 0.8) = 5.4437 mm > L/200 = 5.0 mm.
TEST_F(TimberCombinations, CantileverTipUsesTheFinalDeflection) {
  TBeam* b = TimberBeam(4.0f, {Rec('R', duDead, "Cant", "2.0", "4.0", "", "5.0")}, "75", "200", "C24",
                        [](TBeamTimberData& t) {
                          t.Wet = TimSC2;
                          t.CantR2MaxDefXP = "L/200";
                        });
  TFlitchBeam* d = Design(b);
  ASSERT_TRUE(b->Loads().IsRHCantBeam());
  EXPECT_TRUE(
      PrintHolds(d, "RH cantilever instantaneous deflection = (1.58+0.00) x 10<8>/(11000 x 5000) = 2.88 mm"));
  EXPECT_TRUE(PrintHolds(d, ") = 5.44 mm  (0.0054 L) <e>FAIL<->"));
  EXPECT_TRUE(d->FailModes.Contains(fmCantDef));
}

// A cantilever beyond a span: its tip deflection takes shear as the span's
// does. C24 75 x 225, span 2.4 m + 1.2 m RH cantilever, G 1.0 kN/m over both,
// QA 3.0 kN/m on the cantilever, SC1 (k_def 0.6), psi_2 (A) 0.3, limit L/240 = 5.0 mm.
//   E = 11000 N/mm2, I = 75 x 225^3/12 = 71.191e6 mm4, EI = 7.8311e11 N mm2
//   bending at the tip, w a^4/8 + w a^3 L/6 for the cantilever's load and
//   -w L^3 a/24 for the span's:
//     G: 1.0 x (1200^4/8 + 1200^3 x 2400/6 - 2400^3 x 1200/24)/EI = 0.33099 mm
//     Q: 3.0 x (1200^4/8 + 1200^3 x 2400/6)/EI = 3.64089 mm
//     u_fin = 0.33099 x 1.6 + 3.64089 x 1.18 = 4.8258 mm: OK alone
//   shear, u_inst,v = 1.2 M_root (1 + a/L)/(G A), G = E/16 = 687.5, A = 16,875 mm2:
//     G: M = 1.0 x 1.2^2/2 = 0.72 kNm: 1.2 x 0.72e6 x 1.5/(687.5 x 16875) = 0.11171 mm
//     Q: M = 2.16 kNm: 0.33513 mm; on the sheet 1.2 x 2.88e6 x 1.5/(687.5 x 16875) = 0.45 mm
//   u_fin = (0.33099 + 0.11171) x 1.6 + (3.64089 + 0.33513) x 1.18 = 5.4000 mm > 5.0: FAIL
TEST_F(TimberCombinations, ACantileverBeyondASpanTakesShearDeflectionAtItsTip) {
  TBeam* b = TimberBeam(
      2.4f,
      {Rec('R', duDead, "Roof", "1.0", "0", "", "3.6"), Rec('R', duQA, "Balcony", "3.0", "2.4", "", "3.6")},
      "75", "225", "C24", [](TBeamTimberData& t) { t.CantR2MaxDefXP = "L/240"; });
  TFlitchBeam* d = Design(b);
  ASSERT_TRUE(b->Loads().IsRHCantBeam());
  EXPECT_TRUE(PrintHolds(d,
                         "Instantaneous shear deflection at the tip, u<\\>inst,v</> = "
                         "1.2M<\\>root</>(1 + a/L)/(G<\\>mean</>A) where (G = E/16)"));
  EXPECT_TRUE(PrintHolds(
      d, "  u<\\>inst,v</> = 1.2 x 2.88 x 10<6> x (1 + 1.2/2.4)/((11000/16) x 75 x 225) = 0.45 mm"));
  EXPECT_TRUE(PrintHolds(d, ") = 5.40 mm  (0.0045 L) <e>FAIL<->"));
  EXPECT_TRUE(d->FailModes.Contains(fmCantDef));
  EXPECT_FALSE(PrintHolds(d, "Shear deflection has not been allowed for"));
}

// Hardwood by the grade table: a D class or oak by name, else the density
// (softwood classes end at 460 kg/m3); where nothing tells, hardwood factors.
TEST_F(TimberCombinations, HardwoodFromTheGradeTable) {
  TimberGrades().Add(std::make_unique<TTimGrade>("Iroko", 30, 22, 7, 4, 9000, 11000, 640, 700));
  TimberGrades().Add(std::make_unique<TTimGrade>("Larch", 24, 21, 2.5f, 4, 7400, 11000, 390, 470));
  TimberGrades().Add(std::make_unique<TTimGrade>("Mystery", 24, 21, 2.5f, 4, 7400, 11000));
  struct Case {
    const char* Grade;
    bool Hardwood;
    double Kc90;
  };
  for (const Case& c : {Case{"Iroko", true, 1.0}, Case{"Larch", false, 1.5}, Case{"Mystery", true, 1.0},
                        Case{"C24", false, 1.5}, Case{"D40", true, 1.0}}) {
    TBeam* b = TimberBeam(2.0f, {Rec('U', duQA, "Floor", "1.35")}, "47", "120", c.Grade);
    TFlitchBeam* d = Design(b);
    ASSERT_EQ(d->Data.GradeName(), c.Grade);
    d->Bearings.Data.BTyp[1] = btypPadstone;
    EXPECT_EQ(d->IsHardwood(), c.Hardwood) << c.Grade;
    // 6.1.5(4): k_c,90 = 1.5 for softwood on a spreading bearing, 1.0 for hardwood.
    EXPECT_NEAR(d->Kc90(1), c.Kc90, 1e-9) << c.Grade;
  }
}

// A buckling length that cannot be used is reported and fails the design.
TEST_F(TimberCombinations, UnreadableBucklingLengthIsReported) {
  TBeam* b = TimberBeam(2.0f, {Rec('U', duQA, "Floor", "1.35")}, "47", "120", "C24",
                        [](TBeamTimberData& t) { t.LTBLengthXP = "-2"; });
  TFlitchBeam* d = Design(b);
  EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(PrintHolds(
      d, "Lateral buckling length \"-2\" cannot be read: lateral torsional stability not checked"));
  EXPECT_NE(d->GetCaption().find("!!! "), std::string::npos);
}

// A deflection limit or buckling length a file gives may be of any length:
// the sheet shows it as a reason shows a size, its first 40 characters and
// "...", and the record keeps it whole (each was laid out whole). "L/" with
// 60 noughts and 250 reads as L/250: 2.0 m/250 = 8 mm.
TEST_F(TimberCombinations, AHugeLimitOrLengthIsBoundedOnTheSheetAndKept) {
  const std::string unread = "3" + std::string(5000, 'Q'), shown = "3" + std::string(39, 'Q') + "...";
  const std::string zeros = "L/" + std::string(60, '0') + "250";
  struct Case {
    std::string limit, length, line;
  } cases[] = {
      {unread, "", "Deflection limit \"" + shown + "\" cannot be read"},
      {"L/250", unread, "Lateral buckling length \"" + shown + "\" cannot be read"},
      {zeros, "", "Final deflection limit = L/" + std::string(38, '0') + "... = 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TBeam* b =
        TimberBeam(2.0f, {Rec('U', duQA, "Floor", "1.35")}, "47", "120", "C24", [&](TBeamTimberData& t) {
          t.SpanMaxDefXP = c.limit;
          t.LTBLengthXP = c.length;
        });
    TFlitchBeam* d = Design(b);
    EXPECT_TRUE(PrintHolds(d, c.line));
    for (const std::string& l : d->PrintLines.Lines()) EXPECT_LT(l.size(), 400u) << l.substr(0, 80);
    // Compared as a truth: a failure would print 5000 characters.
    EXPECT_TRUE(d->Data.SpanMaxDefXP == c.limit);
    EXPECT_TRUE(d->Data.LTBLengthXP == c.length);
  }
}

}  // namespace

namespace {

using TimberLimits = TimberFixture;

// A size below nought is no timber: refused with its reason before any
// resistance, the text kept as typed. (A negative width once had the program
// choose a width, and a negative depth was replaced by "?" and a depth
// chosen: the member entered was never checked, yet the design passed.)
TEST_F(TimberLimits, ANegativeSizeIsRefused) {
  struct Case {
    const char *width, *depth, *line;
  };
  const Case cases[] = {{"-47", "200", "<e>Timber width -47 mm: not checked <e>FAIL<->"},
                        {"47", "-200", "<e>Timber depth -200 mm: not checked <e>FAIL<->"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    RecreateDefaultTimberBeamData();
    TBeam* b = TimberBeam(4, {Rec('U', duDead, "Floor", "0.35"), Rec('U', duQA, "Imposed", "0.8")}, c.width,
                          c.depth, "C24");
    TFlitchBeam* d = Design(b);
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    EXPECT_TRUE(PrintHolds(d, c.line));
    EXPECT_FALSE(PrintHolds(d, "Design bending stress"));
    EXPECT_EQ(d->Data.bXP, c.width);
    EXPECT_EQ(d->Data.dXP, c.depth);
  }
}

// Loads on a beam of no span are no member that passes.
TEST_F(TimberLimits, LoadsOnNoSpanAreRefused) {
  TBeam* b = TimberBeam(0, {Rec('U', duDead, "Floor", "1")}, "47", "200", "C24");
  TFlitchBeam* d = Design(b);
  EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(PrintHolds(d, "<e>The span is nought: the beam has not been checked <e>FAIL<->"));
}

}  // namespace

namespace {

using TimberUnits = TimberFixture;

// Sizes and lengths typed with their units mean what they say: the member of
// the bending test above, 47 x 120 C24 on 2.0 m, typed as "0.047m" by
// "12cm", gives its sigma_m,y,d = 8.9761 N/mm2 (the width was once read as
// 0.047 mm). A lateral buckling length of "2000 mm" is 2 m:
//   sigma_m,crit = 0.78 x 47^2 x 7400/(120 x 2000) = 53.125 N/mm2 (6.32);
//   lambda = sqrt(24/53.125) = 0.67213 <= 0.75: k_crit = 1 (6.34).
// A deflection limit of "0.8 cm" is 8 mm (L/250 of 2 m).
TEST_F(TimberUnits, SizesAndLengthsAreReadInTheUnitTypedWithThem) {
  TBeam* b =
      TimberBeam(2.0f, {Rec('U', duQA, "Floor", "1.35")}, "0.047m", "12cm", "C24", [](TBeamTimberData& t) {
        t.LTBLengthXP = "2000 mm";
        t.SpanMaxDefXP = "0.8 cm";
      });
  TFlitchBeam* d = Design(b);
  EXPECT_FLOAT_EQ(d->B, 47);
  EXPECT_FLOAT_EQ(d->D, 120);
  EXPECT_NEAR(d->SigmaMyd, 8.9761, 1e-3);
  EXPECT_NEAR(d->KcritValue, 1.0, 1e-9);
  EXPECT_TRUE(PrintHolds(d, "Lateral torsional stability, l<\\>ef</> = 2"));
  EXPECT_NEAR(d->SpanDefLimit, 8.0, 1e-4);
  EXPECT_TRUE(d->MemberOK()) << d->FailMsg(0);
  // A size in no unit the program reads, cancelled in the correction
  // dialog, is refused with its reason, never given a size of the program's
  // choosing.
  TBeam* c = TimberBeam(2.0f, {Rec('U', duQA, "Floor", "1.35")}, "2 in", "120", "C24");
  EXPECT_TRUE(Design(c)->FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(PrintHolds(Design(c), "<e>Timber width \"2 in\" cannot be read: not checked <e>FAIL<->"));
  EXPECT_EQ(Design(c)->Data.bXP, "2 in");
}

// A limit and a buckling length are read once and kept for the next
// recalculation; a change of text, span or decimal separator is read anew.
// 47 x 120 C24 under Q 1.35 kN/m as above:
//   2.0 m: L/250 = 8 mm, L/360 = 5.556 mm; 2.4 m: L/360 = 6.667 mm; "7.5" mm as typed;
//   "0,004L" with a decimal comma on 2.4 m: 9.6 mm, and with a full stop it
//   cannot be read and refuses the member;
//   l_ef 2.0 m: k_crit 1 (as above); 4.0 m: sigma_m,crit = 0.78 x 47^2 x 7400/(120 x 4000)
//   = 26.563 N/mm2, lambda = (24/26.563)^0.5 = 0.95053, k_crit = 1.56 - 0.75 x 0.95053 = 0.84710.
TEST_F(TimberUnits, AnEditedLimitSpanOrSeparatorIsReadAnew) {
  TBeam* b = TimberBeam(2.0f, {Rec('U', duQA, "Floor", "1.35")}, "47", "120", "C24",
                        [](TBeamTimberData& t) { t.LTBLengthXP = "2"; });
  TFlitchBeam* d = Design(b);
  struct Step {
    float Span;
    char Dec;
    const char* Limit;
    const char* Lef;
    double Expected;  // mm; below 0: refused
    double Kcrit;
  };
  const Step steps[] = {
      {2.0f, '.', "L/250", "2", 8.0, 1.0},        {2.0f, '.', "L/360", "2", 5.5556, 1.0},
      {2.4f, '.', "L/360", "4", 6.6667, 0.84710}, {2.4f, '.', "7.5", "4", 7.5, 0.84710},
      {2.4f, ',', "0,004L", "2", 9.6, 1.0},       {2.4f, '.', "0,004L", "2", -1, 1.0},
      {2.4f, '.', "L/360", "2", 6.6667, 1.0},
  };
  for (const Step& s : steps) {
    platform::Locale().DecimalSeparator = s.Dec;
    d->Data.SpanMaxDefXP = s.Limit;
    d->Data.LTBLengthXP = s.Lef;
    b->Loads().SetSpan(s.Span);
    Recalc(b);
    const std::string what = std::string(s.Limit) + " on " + std::to_string(s.Span) + " with '" + s.Dec + "'";
    if (s.Expected < 0) {
      EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle)) << what;
      EXPECT_TRUE(PrintHolds(d, "Deflection limit \"" + std::string(s.Limit) + "\" cannot be read")) << what;
      continue;
    }
    EXPECT_NEAR(d->SpanDefLimit, s.Expected, 1e-3) << what;
    EXPECT_NEAR(d->KcritValue, s.Kcrit, 1e-4) << what;
    EXPECT_FALSE(d->FailModes.Contains(fmCannotHandle)) << what;
  }
  platform::Locale().DecimalSeparator = '.';
}

}  // namespace

// Wind lifting the cantilever of a beam with a span adds to the span's
// sagging, its shear at R1, its deflection and R1 (EN 1990 Table NA.A1.2(B),
// 6.10): C24 75 x 300, span 5 m and a 2 m cantilever beyond R2; G 2 kN/m
// throughout, QA 1.5 kN/m on the span, QW -3 kN/m on the cantilever.
//   Sagging: span 1.35 x 2 + 1.5 x 1.5 = 4.95 kN/m; cantilever 1.0 x 2 down
//   and 1.5 x 3 up: M_R2 = +2.5 x 2^2/2 = 5 kNm; R1 = 4.95 x 2.5 + 5/5 =
//   13.375 kN; M = 13.375^2/(2 x 4.95) = 18.070 kNm (the lift left out:
//   13.533). Shear: just left of R2 the lift relieves, 1.35 x 2 on the
//   cantilever: 24.75 - (12.375 - 2.7 x 2/5) = 13.455 kN, the largest.
//   Deflection: I = 75 x 300^3/12 = 16875 cm4, EI = 11000 x 16875e-5 =
//   1856.25 kN m2. Mid-span EI delta: G 5 x 2 x 5^4/384 - 4 x 5^2/16 =
//   10.0260, QA 5 x 1.5 x 5^4/384 = 12.2070, QW from its end moment 3 x 2^2/2
//   = 6 kNm: 6 x 25/16 = 9.375 kN m3: 5.40124 + 6.57618 + 5.05051 mm.
//   Shear deflection 1.2 M/(G A), G = E/16, M the characteristic mid-span
//   moment's rise above the chord of the support moments (the shear strain
//   integrates to M(x) less a straight line through the supports): G 2 x
//   25/8 = 6.25 (M(2.5) = 4.25, chord -2), QA 1.5 x 25/8 = 4.6875, QW's end
//   moment alone 0: M = 10.9375 kNm: 1.2 x 10.9375e6 x 16/(11000 x 75 x 300)
//   = 0.84848 mm. u_inst = 17.8764 mm.
TEST_F(TimberCheck, WindLiftingTheCantileverAddsToTheSpan) {
  TBeam* b =
      TimberBeam(5.0f,
                 {Rec('R', duDead, "Roof", "2", "0", "", "7"), Rec('R', duQA, "Floor", "1.5", "0", "", "5"),
                  Rec('R', duQW, "Wind", "-3", "5", "", "7")},
                 "75", "300", "C24");
  TFlitchBeam* d = Design(b);
  EXPECT_NEAR(d->MaxBM, 18.070, 0.005);
  EXPECT_NEAR(d->MaxSF, 13.455, 0.005);
  TBeamLoadList& L = b->Loads();
  EXPECT_NEAR(L.SFat(0.001f, loAll, eq610), 13.375 - 4.95 * 0.001, 0.005);
  EXPECT_NEAR(L.R1FactMax(), 13.375, 0.005);
  EXPECT_NEAR(d->CBV.EI, 1856.25, 0.05);
  EXPECT_NEAR(d->DefInst, 17.8764, 3e-3);
}

// Wind lifting the span of a beam with a 2 m cantilever adds to the span's
// hogging near the cantilever's root (EN 1990 Table NA.A1.2(B), 6.10): span
// 5 m, G 2 kN/m throughout, QA 1.5 kN/m on the cantilever, QW -1 kN/m on the
// span. Hogging arrangement: cantilever 1.35 x 2 + 1.5 x 1.5 = 4.95 kN/m,
// M_R2 = -4.95 x 2^2/2 = -9.9 kNm; span 1.0 x 2 down and 1.5 x 1 up, net 0.5
// kN/m: R1 = 0.5 x 2.5 - 9.9/5 = -0.73 kN, M(4) = -0.73 x 4 - 0.5 x 4^2/2 =
// -6.92 kNm (the wind left out: R1 = 3.02, M(4) = 12.08 - 16 = -3.92). The
// sagging arrangement at 4 m (G 1.35 on the span, 1.0 on the cantilever, QA
// 1.5): 2.7 x 4 x 1/2 - (4 + 4.5) x 4/5 = -1.4 kNm, smaller: the design
// moment there is the hogging one. Tolerance 0.01 kNm.
TEST_F(TimberCheck, WindLiftingTheSpanAddsToItsHoggingBesideACantilever) {
  TBeam* b =
      TimberBeam(5.0f,
                 {Rec('R', duDead, "Roof", "2", "0", "", "7"), Rec('R', duQA, "Floor", "1.5", "5", "", "7"),
                  Rec('R', duQW, "Wind", "-1", "0", "", "5")},
                 "75", "300", "C24");
  Design(b);
  EXPECT_NEAR(b->Loads().HoggingSpanBMat(4, AllLoadDurs, eq610), -6.92, 0.01);
  EXPECT_NEAR(b->GetSpanBMatMaxEq(4), -6.92, 0.01);
  EXPECT_NEAR(b->GetSpanBMatMaxEq(5), -9.9, 0.01);
}

// Wind lifting the span of a beam with a 2 m cantilever adds to the span's
// shear near R1, where its shear has the sign of the hogging arrangement's
// (EN 1990 Table NA.A1.2(B), 6.10): span 5 m, G 2 kN/m throughout, QA 1.5
// kN/m on the cantilever, QW -5 kN/m on the span. Just right of R1: G on the
// span at 1.0, 2 x 2.5 = 5 kN; G on the cantilever at 1.35 and QA at 1.5, M_R2
// = -4.95 x 2^2/2 = -9.9 kNm, -1.98 kN; the wind at 1.5, 7.5 kN/m up, -18.75
// kN: V = -15.73 kN. The wind left out, the largest is just left of R2:
// -1.35 x 2 x 2.5 - 1.98 = -8.73 kN; the cantilever's root 4.95 x 2 = 9.9 kN.
// The uplift combination (G at 1.0, the wind at 1.5) gives 5 - 0.8 - 18.75 =
// -14.55 kN, less. Tolerance 0.01 kN.
TEST_F(TimberCheck, WindLiftingTheSpanAddsToItsShearBesideACantilever) {
  TBeam* b =
      TimberBeam(5.0f,
                 {Rec('R', duDead, "Roof", "2", "0", "", "7"), Rec('R', duQA, "Floor", "1.5", "5", "", "7"),
                  Rec('R', duQW, "Wind", "-5", "0", "", "5")},
                 "75", "300", "C24");
  auto* d = Design(b);
  EXPECT_NEAR(b->Loads().SpanMaxSF(loMax).LdValue, -15.73, 0.01);
  EXPECT_NEAR(b->Loads().SFat(0.001f, loAll, eq610), -15.73 + 5.5 * 0.001, 0.01);
  EXPECT_NEAR(d->MaxSF, 15.73, 0.01);
}

// Wind lifting half of a span with no cantilever adds to its shear where its
// own shear has the loads' sign (EN 1990 Table NA.A1.2(B), 6.10: every
// variable load at 1.5): span 8 m, G 100 kN at 4 m, QA 1 kN/m on 0-4 m, QW -4
// kN/m on 4-8 m. Just right of 4 m, V = R1 - (load from R1 to x): G 1.35 x (50
// - 100) = -67.5 kN; QA 1.5 x (4 x 6/8 - 4) = -1.5 kN; QW 16 kN up at 6 m,
// 1.5 x (-16 x 2/8) = -6 kN: V_Ed = 75.0 kN. Without the wind the largest is
// at R1: 67.5 + 1.5 x 3 = 72.0 kN. The uplift combination (G at 1.0, the wind
// at 1.5) gives -50 - 6 = -56 kN, less. Tolerance 0.01 kN.
TEST_F(TimberCheck, WindLiftingPartOfASpanAloneAddsToItsShear) {
  TBeam* b = TimberBeam(8.0f,
                        {Rec('P', duDead, "Wall", "100", "4"), Rec('R', duQA, "Floor", "1", "0", "", "4"),
                         Rec('R', duQW, "Wind", "-4", "4", "", "8")},
                        "75", "300", "C24");
  TFlitchBeam* d = Design(b);
  EXPECT_NEAR(d->MaxSF, 75.0, 0.01);
  EXPECT_NEAR(b->Loads().SpanMaxSF(loMax).LdValue, -75.0, 0.01);
}

namespace {

using TimberEnvelope = TimberFixture;

}  // namespace

// Wind lifting a span past its permanent load deflects it upward, and that
// deflection is checked against the span's limit as the downward one is
// (EN 1995-1-1 2.2.3, 2.3.2.2; UK NA: psi2 = 0 for wind, k_def 0.6 in service
// class 1). C24 75 x 300 on 5 m, G 0.5 kN/m, QW -6 kN/m, limit L/250 = 20 mm.
//   EI = 11000 x 16875e-5 = 1856.25 kN m2; bending 5 w L^4/(384 EI): per kN/m
//   8.13802 kN m3, 4.38412 mm. Shear 1.2 M/(G A), G = 11000/16 = 687.5 N/mm2,
//   A = 22500 mm2: 0.0775758 mm per kNm, M = w L^2/8 = 3.125 kNm per kN/m.
//   G: 2.19206 + 0.12121 = 2.31327 mm; QW: -26.30471 - 1.45455 = -27.75926 mm.
//   Downward (the wind left out): u_fin = 2.31327 x 1.6 = 3.70124 mm.
//   Upward: u_inst = 2.31327 - 27.75926 = -25.44599 mm; u_fin = 3.70124 -
//   27.75926 = -24.05802 mm, beyond 20 mm: the member fails in deflection.
//   Tolerance 0.005 mm.
TEST_F(TimberEnvelope, WindLiftingASpanPastItsPermanentLoadIsCheckedUpward) {
  TBeam* b =
      TimberBeam(5.0f, {Rec('U', duDead, "Roof", "0.5"), Rec('U', duQW, "Wind", "-6")}, "75", "300", "C24");
  TFlitchBeam* d = Design(b);
  EXPECT_NEAR(d->DefInst, -25.44599, 0.005);
  EXPECT_NEAR(d->DefFin, -24.05802, 0.005);
  EXPECT_TRUE(d->FailModes.Contains(fmDeflection));
  EXPECT_TRUE(PrintHolds(d, "u<\\>inst</> = -25.45 mm, u<\\>fin</> = -24.06 mm"));
  // Half the wind, -3 kN/m: u_fin = 3.70124 - 13.87963 = -10.17839 mm, within
  // the limit; still the larger way.
  TBeam* c =
      TimberBeam(5.0f, {Rec('U', duDead, "Roof", "0.5"), Rec('U', duQW, "Wind", "-3")}, "75", "300", "C24");
  TFlitchBeam* e = Design(c);
  EXPECT_NEAR(e->DefFin, -10.17839, 0.005);
  EXPECT_FALSE(e->FailModes.Contains(fmDeflection));
}

// The permanent loads alone, for k_mod,perm, each part at gamma_G,sup or
// gamma_G,inf, whichever is worse where it is read (EN 1990 Table
// NA.A1.2(B), UK NA): span 5 m, a 2 m cantilever beyond R1; G 2 kN/m on the
// span and a permanent load of 10 kN upward at the cantilever's tip.
//   The lift at the tip sags the span: at 1.35 it gives M(0) = 1.35 x 10 x 2 =
//   27 kNm, with the span's 2.7 kN/m: M(x) = 27 (1 - x/5) + 1.35 x (5 - x),
//   peak where 1.35 - 2.7 x = 0, x = 0.5 m: 24.3 + 3.0375 = 27.3375 kNm (the
//   lift at 1.0 would give 21.40 kNm at 1.02 m). The cantilever's root 27 kNm,
//   its shear 1.35 x 10 = 13.5 kN, the span's at R2 -(5.4 + 6.75) = -12.15 kN.
//   Under 6.10a/b 6.10a governs, the same 1.35. Tolerance 0.005.
TEST_F(TimberEnvelope, ThePermanentLoadsAloneTakeEachPartAtItsWorseFactor) {
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    TBeam* b = TimberBeam(
        5.0f, {Rec('R', duDead, "Floor", "2", "0", "", "5"), Rec('P', duDead, "Counterweight", "-10", "-2")},
        "75", "300", "C24");
    TFlitchBeam* d = Design(b);
    EXPECT_NEAR(d->PermSpanBM, 27.3375, 0.005) << eq;
    EXPECT_NEAR(d->PermCantSagBM, 27.0, 0.005) << eq;
    EXPECT_NEAR(d->PermBM, 27.3375, 0.005) << eq;
    EXPECT_NEAR(d->PermSF, 13.5, 0.005) << eq;
  }
  ProjectInfo.UseEq = ueq610;
}

// A bearing takes the k_mod of what presses it (EN 1995-1-1 3.1.3): span 4 m,
// G 5 kN/m on the span, QA 20 kN/m on a 1 m cantilever beyond R2, medium
// term, service class 1 (k_mod 0.8, permanent 0.6). The imposed load lifts
// R1 and is left out of its greatest reaction, 1.35 x 5 x 4/2 = 13.5 kN, a
// permanent one: 13.5/0.6 = 22.5 > 13.5/0.8 = 16.875, so R1's bearing takes
// k_mod 0.6 (f_c,90,d = 2.5 x 0.6/1.3 = 1.15385 N/mm2). R2 carries 13.5 +
// 1.5 x 20 x 1 x 4.5/4 = 47.25 kN with the imposed load, 47.25/0.8 = 59.06 >
// 22.5: k_mod 0.8 (1.53846 N/mm2). The cantilever's root, 1.5 x 20 = 30 kN
// at 0.8 (37.5 > 22.5), governs the member's shear at 0.8. Padstones 100 mm
// wide on 5 N/mm2 masonry, k_c,90 1.5 at each. Tolerance 1e-4.
TEST_F(TimberEnvelope, ABearingPressedByPermanentLoadsAloneTakesTheirKmod) {
  TBeam* b = TimberBeam(
      4.0f, {Rec('R', duDead, "Floor", "5", "0", "", "4"), Rec('R', duQA, "Store", "20", "4", "", "5")}, "75",
      "300", "C24");
  TFlitchBeam* d = Design(b);
  EXPECT_NEAR(b->Loads().R1FactMax(), 13.5, 0.005);
  EXPECT_NEAR(d->ShearSF, 30.0, 0.005);
  EXPECT_NEAR(d->KmodShear, 0.8, 1e-6);
  TBearingData& bd = d->Bearings.Data;
  for (int n : {1, 2}) {
    bd.BTyp[n] = btypPadstone;
    bd.BearWid[n] = 100;
    bd.BearLen[n] = 0;
    bd.BearHt[n] = 0;
    bd.MasonryStress[n] = 5.0f;
    bd.MasData[n].UnitType = utNone;
  }
  Recalc(b);
  const TBearings& br = d->Bearings;
  ASSERT_GE(br.GoverningClass[1], 0);
  ASSERT_GE(br.GoverningClass[2], 0);
  EXPECT_NEAR(br.Classes[static_cast<std::size_t>(br.GoverningClass[1])].Kmod, 0.6, 1e-6);
  EXPECT_NEAR(br.Classes[static_cast<std::size_t>(br.GoverningClass[1])].Fc90d, 1.15385, 1e-4);
  EXPECT_NEAR(br.GoverningLoad[1], 13.5, 0.005);
  EXPECT_NEAR(br.Classes[static_cast<std::size_t>(br.GoverningClass[2])].Kmod, 0.8, 1e-6);
  EXPECT_NEAR(br.Classes[static_cast<std::size_t>(br.GoverningClass[2])].Fc90d, 1.53846, 1e-4);
  EXPECT_NEAR(br.GoverningLoad[2], 47.25, 0.005);
  EXPECT_TRUE(PrintHolds(d, "Governing: G (permanent), k<\\>mod</> = 0.60: load on the bearing 13.5 kN"));
  EXPECT_TRUE(
      PrintHolds(d, "Governing: G, QA (medium term), k<\\>mod</> = 0.80: load on the bearing 47.3 kN"));
}

// A variable action that lifts a cantilever's tip is left out of its downward
// deflection, never subtracted from it, and with the permanent loads it is
// checked upward (EN 1995-1-1 2.2.3, 2.3.2.2; psi2 = 0 for wind, k_def 0.6):
// C24 75 x 300, span 4 m, a 1.5 m cantilever beyond R2; G 0.5 kN/m on the
// span and 2 kN/m on the cantilever; wind 1 kN/m down on the span and 1 kN/m
// up on the cantilever; tip limit 0.002L = 3 mm.
//   Tip E I delta: a UDL w on the cantilever w a^3 (4L + 3a)/24 = 2.88281 w,
//   one on the span -w L^3 a/24 = -4 w: G 5.76563 - 2 = 3.76563 kN m3; the
//   winds -4 (span) and -2.88281 (cantilever), both lifting the tip.
//   1e8/(16875 x 11000) = 0.538721 mm per kN m3. Shear: the root's hogging
//   at 1.2 (1 + a/L)/(G A) = 1.2e6 x 1.375/(687.5 x 22500) = 0.106667 mm per
//   kNm: G 2 x 1.5^2/2 = 2.25 kNm, 0.24 mm; the cantilever's wind -1.125
//   kNm, -0.12 mm; the span's wind none.
//   Down, G alone: u_inst = 2.02862 + 0.24 = 2.26862 mm, u_fin x 1.6 =
//   3.62979 mm (0.0024 L), beyond 3 mm. (The span's wind subtracted would
//   read 3.62979 - 2.15488 = 1.47491 mm and pass.)
//   Up, with both winds: -2.15488 - 1.55303 - 0.12 = -3.82791 mm; u_inst =
//   -1.55929 mm, u_fin = 3.62979 - 3.82791 = -0.19812 mm. Tolerance 0.005 mm.
TEST_F(TimberEnvelope, AVariableActionLiftingACantileverTipIsNeverSubtractedFromItsDeflection) {
  TBeam* b = TimberBeam(
      4.0f,
      {Rec('R', duDead, "Floor", "0.5", "0", "", "4"), Rec('R', duDead, "Deck", "2", "4", "", "5.5"),
       Rec('R', duQW, "Wind on the span", "1", "0", "", "4"),
       Rec('R', duQW, "Wind on the cantilever", "-1", "4", "", "5.5")},
      "75", "300", "C24", [](TBeamTimberData& t) { t.CantR2MaxDefXP = "0.002L"; });
  TFlitchBeam* d = Design(b);
  EXPECT_TRUE(PrintHolds(d, "= 3.63 mm  (0.0024 L)"));
  EXPECT_TRUE(PrintHolds(d, "Upward RH cantilever tip deflection"));
  EXPECT_TRUE(PrintHolds(d, "u<\\>inst</> = -1.56 mm, u<\\>fin</> = -0.20 mm"));
  EXPECT_TRUE(d->FailModes.Contains(fmCantDef));
}

// A cantilever's moment can peak inside it: span 3 m, a 2 m cantilever beyond
// R2 with G 2 kN/m and a permanent load of 2 kN upward at its tip. At s from
// the tip the sagging is greatest with the load at 1.0 and the lift at 1.35
// (EN 1990 Table NA.A1.2(B)): M = -s^2 + 2.7 s, peak at s = 1.35 m, 1.8225
// kNm; at the root -4 + 5.4 = 1.4 kNm, and the hogging there -1.35 x 4 + 2 =
// -1.4 kNm. The span's moments run from the root's to nought at R1. The
// member's largest moment is the cantilever's 1.8225 kNm. Tolerance 0.005.
TEST_F(TimberEnvelope, ACantileversMomentIsTakenWhereItPeaksInsideIt) {
  TBeam* b =
      TimberBeam(3.0f, {Rec('R', duDead, "Deck", "2", "3", "", "5"), Rec('P', duDead, "Lift", "-2", "5")},
                 "75", "300", "C24");
  TFlitchBeam* d = Design(b);
  EXPECT_NEAR(d->MaxBM, 1.8225, 0.005);
  EXPECT_FALSE(d->MaxBMOnSpan);
  EXPECT_TRUE(PrintHolds(d, "G (permanent): k<\\>mod</> = 0.6;  M = 1.82 kNm"));
}

// A cantilever alone lifted past its permanent load deflects upward at its
// tip, and that is its deflection (EN 1995-1-1 2.3.2.2, 7.2; psi2 = 0 for
// wind, k_def 0.6): C24 47 x 200 over 1.5 m, G 0.5 kN and QW -2 kN at the tip.
//   EI = 11000 x 47 x 200^3/12 = 344.667 kN m2; bending P a^3/(3 EI): 1.125
//   kN m3 per kN, G 1.63201 mm, QW -6.52805 mm. Shear 1.2 M_root/(G A),
//   G A = 687.5 x 9400 N: 0.185687 mm per kNm; G's root -0.75 kNm, 0.13927 mm
//   down; QW's +3 kNm, -0.55706 mm.
//   Down, G alone: u_fin = 1.77127 x 1.6 = 2.83404 mm.
//   Up: u_inst = 1.77127 - 7.08511 = -5.31384 mm; u_fin = 2.83404 - 7.08511 =
//   -4.25107 mm, the larger. Tolerance 0.005 mm.
TEST_F(TimberEnvelope, ACantileverAloneLiftedPastItsPermanentLoadDeflectsUpward) {
  TFlitchBeam* d = Design(TimberBeam(
      0, {Rec('P', duDead, "Tip", "0.5", "1.5"), Rec('P', duQW, "Wind", "-2.0", "1.5")}, "47", "200", "C24"));
  EXPECT_NEAR(d->DefInst, -5.31384, 0.005);
  EXPECT_NEAR(d->DefFin, -4.25107, 0.005);
  EXPECT_TRUE(PrintHolds(d, "Upward tip deflection"));
}
