// The flitch beam check: two C24 timbers 47 x 225 either side of a 10 x 200
// S275 plate, bolted with M12 grade 4.6 bolts 50 mm off the centre line,
// staggered, on 4.5 m with G = 2.0 and Q (cat. A) = 2.5 kN/m, service class 1,
// medium term. Worked by hand after TRADA GD9 and EN 1995-1-1.
//
//   Timber: I = 94 x 225^3/12 = 8922.66 cm4, W = 793.125 cm3,
//           EI_t = 11000 x 8922.66e-5 = 981.492 kN m2
//   Plate:  I = 10 x 200^3/12 = 666.667 cm4, W = 66.667 cm3, EI_s = 1400.0 kN m2
//   K_timber = 981.492/(981.492 + 1400) = 0.412133; K_steel = 0.587867 -> k_fl = 1.04
//   w_d = 1.35 x 2 + 1.5 x 2.5 = 6.45 kN/m; M = 16.3266 kNm; V = R = 14.5125 kN

#include <cmath>

#include "timber_test_support.h"

using namespace timbertest;

namespace {

class FlitchBeam : public TimberFixture {
protected:
  TBeam* Make(float Span, std::initializer_list<TBeamLoadRec> Loads,
              const std::function<void(TBeamTimberData&)>& More = {}) {
    return TimberBeam(Span, Loads, "2No 47", "225", "C24", [&More](TBeamTimberData& t) {
      t.Flitched = true;
      t.fbXP = "10";
      t.fdXP = "200";
      t.fBoltDiam = 12;
      t.fBoltOffset = 50;
      t.FlitchBoltsPaired = false;
      t.SpanMaxDefXP = "L/250";
      if (More) More(t);
    });
  }
  TBeam* Standard(const std::function<void(TBeamTimberData&)>& More = {}) {
    return Make(4.5f, {Rec('U', duDead, "Dead", "2.0"), Rec('U', duQA, "Imposed", "2.5")}, More);
  }
};

// Bolt-hole factors from the mechanics of the net section (per unit width):
//   gross: I = h^3/12, stress at h/2 per unit moment = 6/h^2.
//   Paired holes d' at +/- y: I_net = (h^3 - 2d'^3 - 24 d' y^2)/12, fibre at h/2:
//     factor = h^3/(h^3 - 2d'(d'^2 + 12 y^2))   (GD9 Eq. 11)
//   One hole d' at y: A = h - d'; centroid moves e = d' y/(h - d') away from it;
//     I_net = (h^3 - d'^3)/12 - d' y^2 - A e^2
//           = [h^4 - h^3 d' - h d'^3 + d'^4 - 12 h d' y^2] / (12 (h - d'))
//     extreme fibre c = h/2 + e = (h^2 - h d' + 2 d' y)/(2 (h - d'))
//     factor = (c/I_net)/(6/h^2) = h^2 (h^2 - h d' + 2 d' y)/(h^4 - h^3 d' - h d'^3 + d'^4 - 12 h d' y^2)
//   so the h d'^3 term is negative.
//   h = 225, d' = 13, y = 50: numerator 225^2 (50625 - 2925 + 1300) = 50625 x 49000 = 2.48063e9
//     denominator 2.56289e9 - 1.48078e8 - 494325 + 28561 - 87750000 = 2.32659e9 -> 1.06620
//   h = 200: 40000 x (40000 - 2600 + 1300) = 1.548e9; 1.6e9 - 1.04e8 - 439400 + 28561 - 78e6 = 1.41759e9
//   -> 1.09199 Paired, h = 225: 225^3 = 11390625; 2 x 13 x (169 + 30000) = 784394 -> 1.07397
TEST_F(FlitchBeam, HoleStressFactorsFromTheNetSection) {
  EXPECT_NEAR(HoleStressFactor(13, 50, 225, false), 1.06620, 1e-4);
  EXPECT_NEAR(HoleStressFactor(13, 50, 200, false), 1.09199, 1e-4);
  EXPECT_NEAR(HoleStressFactor(13, 50, 225, true), 1.07397, 1e-4);
  // A computed factor below 1 (holes larger than the member) is taken as 1.
  EXPECT_FLOAT_EQ(HoleStressFactor(200, 80, 100, true), 1.0f);
}

// Load sharing, bending, shear and the minimum bearing length.
//   f_m,y,d = 24 x 0.8 x 1.0 x 1.04/1.3 = 15.36 N/mm2 (k_h = 1: h = 225)
//   sigma = K_timber k_ht M/W = 0.412133 x 1.06620 x 16.3266e3/793.125 = 9.04546 N/mm2
//   M_t = W f_m,y,d/(K_timber k_ht) = 793.125 x 15.36/(1000 x 0.412133 x 1.06620) = 27.7240 kNm
//   f_v,d = 4.0 x 0.8 x 1.04/1.3 = 2.56 N/mm2; b_ef = 0.67 x 94 = 62.98 mm
//   tau = 1.5 V K_timber/(b_ef h) = 1.5 x 14512.5 x 0.412133/(62.98 x 225) = 0.63312 N/mm2
//   V_Rd = b_ef h f_v,d (2/3)/K_timber = 58.6808 kN
//   f_c,90,d = 2.5 x 0.8 x 1.04/1.3 = 1.6 N/mm2; l = 14512.5/(94 x 1.6) = 96.5 -> 97 mm
TEST_F(FlitchBeam, SharesTheLoadAndChecksTheTimber) {
  TFlitchBeam* d = Design(Standard());
  EXPECT_NEAR(d->KTimber, 0.412133, 1e-5);
  EXPECT_FLOAT_EQ(d->Kfl, 1.04f);
  EXPECT_NEAR(d->Kht, 1.06620, 1e-4);
  EXPECT_NEAR(d->Khs, 1.09199, 1e-4);
  EXPECT_NEAR(d->Fmyd, 15.36, 1e-3);
  EXPECT_NEAR(d->SigmaMyd, 9.04546, 2e-3);
  EXPECT_NEAR(d->Fvd, 2.56, 1e-4);
  EXPECT_NEAR(d->TauVd, 0.63312, 1e-4);
  EXPECT_NEAR(d->ShearRes, 58.6808, 1e-2);
  EXPECT_FLOAT_EQ(d->BearLenR1, 97.0f);
  EXPECT_FLOAT_EQ(d->BearLenR2, 97.0f);
}

// The minimum bearing length takes the design reaction whichever way it acts,
// and under 6.10a/6.10b the less favourable expression, which for an upward
// reaction is the larger magnitude. G = 4.0 kN/m, permanent only, either way:
//   R1,k = 4.0 x 4.5/2 = 9.0 kN; R1,d = 1.35 x 9.0 = 12.15 kN (6.10 and 6.10a;
//   6.10b gives 11.24); f_c,90,d = 2.5 x 0.6 x 1.04/1.3 = 1.2 N/mm2 (k_mod 0.6,
//   permanent, service class 1); l = 12150/(94 x 1.2) = 107.7 -> 108 mm.
TEST_F(FlitchBeam, TheBearingLengthTakesTheReactionOfEitherSign) {
  for (TUseEquation eq : {ueq610, ueq610ab})
    for (const char* g : {"4.0", "-4.0"}) {
      SCOPED_TRACE(std::string(eq == ueq610 ? "6.10 " : "6.10a/b ") + g);
      ProjectInfo.UseEq = eq;
      TFlitchBeam* d = Design(Make(4.5f, {Rec('U', duDead, "Dead", g)}));
      EXPECT_NEAR(d->Kmod, 0.6, 1e-6);
      EXPECT_FLOAT_EQ(d->BearLenR1, 108.0f);
      EXPECT_FLOAT_EQ(d->BearLenR2, 108.0f);
    }
}

// Deflection with creep counted once (EN 1995-1-1 2.3.2.2):
//   c_G = 5 x 2.0 x 4.5^4/384 = 10.6787, c_Q = 5 x 2.5 x 4.5^4/384 = 13.3484 kN m3
//   sum I = 24.0271; sum F = 10.6787 x 1.6 + 13.3484 x 1.18 = 32.8370
//   u_b = 24.0271 x 1000/(981.492 + 1400) = 10.0891 mm
//   u_s = K 1.2 M_unf 16/(E b h) = 0.412133 x 1.2 x 10.125e6 x 16/(11000 x 94 x 225) = 0.38742 mm
//   u_inst = 10.4765 mm; rho = u_s/u_b = 0.038400
//   Final (2.3.2.2(2)): each category on the timber's modulus for it alone,
//   E/(1 + psi2 k_def), the plate's as it is; bending c x 1000/(EI_t + EI_s)
//   and shear K 1.2 M 16/(E b h) at that modulus:
//   G (1.6): E 6875, EI_t 613.433, K 0.304667; 10678.7/2013.433 = 5.30373 +
//     0.304667 x 1.2 x 5.0625e6 x 16/(6875 x 21150) = 0.20366: 5.50739 mm
//   QA (1.18): E 9322.03, EI_t 831.772, K 0.372695; 13348.4/2231.772 =
//     5.98108 + 0.372695 x 1.2 x 6.328125e6 x 16/(9322.03 x 21150) = 0.22967:
//     6.21075 mm
//   u_fin = 11.7181 mm (applying the creep factor to the loads as well would
//   give 16.098 mm). The plate's share in bending still takes the creep weighed
//   over the loads: E_mean,fin = 11000 x 24.0271/32.8370 = 8048.78 N/mm2.
TEST_F(FlitchBeam, FinalDeflectionCountsCreepOnce) {
  TFlitchBeam* d = Design(Standard());
  EXPECT_NEAR(d->DefInst, 10.4765, 2e-3);
  EXPECT_NEAR(d->EMeanFin, 8048.78, 0.05);
  EXPECT_NEAR(d->DefFin, 11.7181, 2e-3);
  EXPECT_FALSE(d->FailModes.Contains(fmDeflection));  // L/250 = 18 mm
}

// Plate bending with the timber at E_min,fin = 7400 x 24.0271/32.8370 = 5414.6 -> 5415 N/mm2:
//   EI_t' = 5415 x 8922.66e-5 = 483.162 kN m2; K_s,min = 1400/(483.162 + 1400) = 0.743428
//   f_bc = K_s,min M 1.1 k_hs/W_p = 0.743428 x 16.3266e3 x 1.1 x 1.09199/66.667 = 218.69 N/mm2 <= 275
//   M_s = W_p f_y/(k_hs 1.1 K_s,min) = 66.667 x 275/(1000 x 1.09199 x 1.1 x 0.743428) = 20.530 kNm
//   M_Rd = min(M_t 27.724, M_s 20.530) = 20.530 kNm (the plate governs)
TEST_F(FlitchBeam, PlateBendingAndMomentResistance) {
  TFlitchBeam* d = Design(Standard());
  EXPECT_NEAR(d->EMinFin, 5414.63, 0.05);
  EXPECT_NEAR(d->KsMin, 0.743428, 1e-4);
  EXPECT_NEAR(d->PlateFbc, 218.69, 0.05);
  EXPECT_NEAR(d->MomentRes, 20.530, 5e-3);
  EXPECT_FALSE(d->FailModes.Contains(fmFPBending));
  EXPECT_TRUE(PrintHolds(d, "Moment capacity is limited by steel plate:"));
}

// Bolts, EN 1995-1-1 8.2.3 (steel plate as the central member, double shear):
//   rho_k = 350; M_y,Rk = 0.3 x 400 x 12^2.6 = 76745.4 Nmm (8.30)
//   f_h,0,k = 0.082 (1 - 0.12) 350 = 25.256 N/mm2 (8.32); k_90 = 1.35 + 0.015 x 12 = 1.53 (8.33)
//   f_h,90,k = 25.256/1.53 = 16.5072 N/mm2 (8.31); t_1 = 94/2 = 47 mm
//   F_ax,Rk: bolt 400 x 84.3 = 33.72 kN; washer 3 f_c,90,k pi/4 (36^2 - 14^2) = 6.4795 kN -> 6.4795
//   (8.11f) f_h t_1 d = 16.5072 x 47 x 12 = 9.31005 kN
//   (8.11g) Johansen 9.31005 x (sqrt(2 + 4 x 76745.4/(16.5072 x 12 x 47^2)) - 1) = 5.99233 kN;
//           rope effect min(6.4795/4, 5.99233/4) = 1.49808 -> 7.49042 kN
//   (8.11h) 2.3 sqrt(76745.4 x 16.5072 x 12) = 8.96770 kN; rope min(1.61988, 2.24193) -> 10.5876 kN
//   F_v,Rk = 7.49042; F_v,Rd = 2 x 0.8 x 7.49042/1.3 = 9.21898 kN
//   n_R1 = K_s,min R1/F_v,Rd = 0.743428 x 14.5125/9.21898 = 1.17030
TEST_F(FlitchBeam, BoltsByJohansenWithTheRopeEffect) {
  TFlitchBeam* d = Design(Standard());
  EXPECT_NEAR(d->BoltCapF, 9.31005, 1e-3);
  EXPECT_NEAR(d->BoltCapPartG, 5.99233, 1e-3);
  EXPECT_NEAR(d->BoltCapG, 7.49042, 1e-3);
  EXPECT_NEAR(d->BoltCapPartH, 8.96770, 1e-3);
  EXPECT_NEAR(d->BoltCapH, 10.5876, 1e-3);
  EXPECT_NEAR(d->BoltsNeeded(1), 1.17030, 1e-3);
  EXPECT_NEAR(d->BoltsNeeded(2), 1.17030, 1e-3);
  EXPECT_TRUE(PrintHolds(d, "i.e. 2 bolts min."));
  EXPECT_TRUE(PrintHolds(d, "For load transference a minimum of 3 bolts are also required across the span"));
  EXPECT_TRUE(d->MemberOK()) << d->FailMsg(0);
  // A hardwood timber: k_90 = 0.90 + 0.18 = 1.08 -> f_h,90,k = 25.256/1.08 = 23.3852; F_f = 13.1892 kN.
  d->Data.FlitchIsHardwood = true;
  d->Calc(true);
  EXPECT_NEAR(d->BoltCapF, 13.1892, 1e-3);
}

// A load of 1e12 kN/m needs bolts in the hundreds of billions: the count is
// written as it is, never an int that wrapped round, and the beam fails.
TEST_F(FlitchBeam, ABoltCountBeyondAnIntIsWrittenAsItIs) {
  TFlitchBeam* d = Design(Make(4.5f, {Rec('U', duDead, "Dead", "1000000000000")}));
  ASSERT_GT(d->BoltsNeeded(1), 2.2e9);
  for (const std::string& l : d->PrintLines.Lines()) EXPECT_EQ(l.find("-2147483648"), std::string::npos) << l;
  EXPECT_FALSE(PrintHolds(d, "i.e. 0 bolt"));
  EXPECT_FALSE(d->MemberOK());
}

// Bolt sizes no real bolt has, as a received file may hold them (the editor
// offers M8 to M24 and offsets of 0 to 200 mm), are refused before any hole
// is worked out: the hole d + 1, the edge distance D - 2y and 4d would run
// past an int.
TEST_F(FlitchBeam, BoltSizesNoBoltHasAreRefused) {
  struct Case {
    int Diam, Offset;
    const char* Line;
  };
  const Case cases[] = {
      {2147483647, 50, "Flitch bolt diameter 2147483647 mm is no bolt the check takes"},
      {-2147483647 - 1, 50, "Flitch bolt diameter -2147483648 mm is no bolt the check takes"},
      {36, 50, "Flitch bolt diameter 36 mm is no bolt the check takes (M8 to M30)"},
      {12, 2147483647, "Flitch bolt offset 2147483647 mm is beyond any timber"},
      {12, -2147483647 - 1, "Flitch bolt offset -2147483648 mm is beyond any timber"},
      {12, 10001, "Flitch bolt offset 10001 mm is beyond any timber (0 to 10000 mm)"},
      // Within M8 to M30 but no size of the bolt table: it was checked on a
      // stand-in tensile area of 0.1 mm2 after an "Unknown bolt size" box.
      {14, 50, "Flitch bolt diameter 14 mm is no bolt size the check has data for (M8, M10, M12, M16, M20"},
      {18, 50, "Flitch bolt diameter 18 mm is no bolt size the check has data for"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    TFlitchBeam* d = Design(Standard([&c](TBeamTimberData& t) {
      t.fBoltDiam = c.Diam;
      t.fBoltOffset = c.Offset;
    }));
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    EXPECT_TRUE(d->MemberFails());
    EXPECT_TRUE(PrintHolds(d, c.Line));
    // The sizes stay as read.
    EXPECT_EQ(d->Data.fBoltDiam, c.Diam);
    EXPECT_EQ(d->Data.fBoltOffset, c.Offset);
  }
  // The largest bolt and offset taken are still checked.
  TFlitchBeam* d = Design(Standard([](TBeamTimberData& t) {
    t.fBoltDiam = 30;
    t.fBoltOffset = 10000;
  }));
  EXPECT_FALSE(PrintHolds(d, "no bolt the check takes"));
  EXPECT_FALSE(PrintHolds(d, "beyond any timber"));
}

// M16 bolts, as the editor offers them, are designed (EN 1995-1-1 8.5): the
// standard beam with its bolts 40 mm off the centre line. C24: rho_k = 350,
// f_c,90,k = 2.5 N/mm2; t_1 = 94/2 = 47 mm; k_mod = 0.8, gamma_M = 1.3.
//   f_h,0,k = 0.082 (1 - 0.16) 350 = 24.108 (8.32); k_90 = 1.35 + 0.24 = 1.59
//   (8.33); f_h,1,k = 24.108/1.59 = 15.16226 N/mm2
//   M_y,Rk = 0.3 x 400 x 16^2.6 = 162141.1 Nmm (8.30)
//   F_ax,Rk: bolt 400 x 157/1000 = 62.8 kN; washer 3d = 48, hole 18:
//     3 x 2.5 x pi/4 (48^2 - 18^2)/1000 = 11.66316 kN, which governs
//   (8.11f) 15.16226 x 47 x 16/1000 = 11.40202 kN
//   (8.11g) 11.40202 (sqrt(2 + 4 x 162141.1/(15.16226 x 16 x 47^2)) - 1)
//           = 9.02716; rope min(11.66316/4, 9.02716/4) = 2.25679 -> 11.28395 kN
//   (8.11h) 2.3 sqrt(162141.1 x 15.16226 x 16)/1000 = 14.42502;
//           rope min(2.91579, 3.60626) = 2.91579 -> 17.34081 kN
//   F_v,Rd = 2 x 0.8 x 11.28395/1.3 = 13.88794 kN;
//   n_R1 = 0.743428 x 14.5125/13.88794 = 0.77686 -> 1 bolt
// Edge distances (Table 8.4, bolts across the grain, a_4,t = 4d = 64 mm):
// (225 - 80)/2 = 72.5 mm in the timbers; in the plate (200 - 80)/2 = 60 mm
// against 1.2 x 17 = 20.4 mm. At 50 mm off the centre line the timbers'
// edge distance is (225 - 100)/2 = 62.5 mm < 64 mm: refused with that line.
TEST_F(FlitchBeam, M16BoltsAreDesigned) {
  TFlitchBeam* d = Design(Standard([](TBeamTimberData& t) {
    t.fBoltDiam = 16;
    t.fBoltOffset = 40;
  }));
  EXPECT_FALSE(d->FailModes.Contains(fmCannotHandle)) << d->FailMsg(0);
  EXPECT_NEAR(d->BoltCapF, 11.40202, 1e-3);
  EXPECT_NEAR(d->BoltCapPartG, 9.02716, 1e-3);
  EXPECT_NEAR(d->BoltCapG, 11.28395, 1e-3);
  EXPECT_NEAR(d->BoltCapPartH, 14.42502, 1e-3);
  EXPECT_NEAR(d->BoltCapH, 17.34081, 1e-3);
  EXPECT_NEAR(d->BoltsNeeded(1), 0.77686, 1e-3);
  EXPECT_TRUE(PrintHolds(d, "Use M16 4.6 bolts."));
  EXPECT_TRUE(PrintHolds(d, "Bolt edge distance in the timbers = 72.5 mm;  a<\\>4,t</> = 4d = 64 mm"));
  EXPECT_TRUE(PrintHolds(d, "(compression under washer governs)"));
  EXPECT_TRUE(d->MemberOK()) << d->FailMsg(0);

  TFlitchBeam* e = Design(Standard([](TBeamTimberData& t) {
    t.fBoltDiam = 16;
    t.fBoltOffset = 50;
  }));
  EXPECT_TRUE(e->MemberFails());
  EXPECT_TRUE(PrintHolds(
      e, "Bolt edge distance in the timbers = 62.5 mm;  a<\\>4,t</> = 4d = 64 mm" + PassFailSuffix(false)));
  EXPECT_FALSE(PrintHolds(e, "no bolt"));
}

// Shear above half the plate's plastic resistance lessens its bending
// strength (EN 1993-1-1 6.2.8): 2No 47 x 200 C24, a 6 x 150 S275 plate, M12
// bolts 30 mm off the centre line, staggered; 2.0 m, G = 140 kN at 0.04 m.
//   R1 = 1.35 x 140 x 1.96/2 = 185.22 kN; M = 185.22 x 0.04 = 7.4088 kNm there.
//   Permanent alone: E_min,fin = 7400/(1 + 0.6) = 4625 N/mm2;
//   EI_t = 4625 x 94 x 200^3/12 = 2.8983e11, EI_s = 210000 x 6 x 150^3/12 = 3.54375e11 Nmm2:
//   K_s,min = 0.550094. Hole factor (GD9 (10), d' = 13, y = 30, h = 150) = 1.088231.
//   f_bc = 0.550094 x 7.4088 x 1.1 x 1.088231 x 1000/22.5 = 216.83 N/mm2 <= 275.
//   V_Ed = 0.550094 x 185.22 x 1.1 = 112.08 kN; V_pl,Rd = 6 x 150 x 275/sqrt(3) = 142.89 kN:
//   V/V_pl = 0.78434 > 0.5; rho = (2 x 0.78434 - 1)^2 = 0.32339;
//   (1 - rho) f_y = 186.07 N/mm2 < 216.83: FAIL.
TEST_F(FlitchBeam, ShearAboveHalfThePlatesResistanceLessensItsBendingStrength) {
  TBeam* b = TimberBeam(2.0f, {Rec('P', duDead, "Column", "140", "0.04")}, "2No 47", "200", "C24",
                        [](TBeamTimberData& t) {
                          t.Flitched = true;
                          t.fbXP = "6";
                          t.fdXP = "150";
                          t.fBoltDiam = 12;
                          t.fBoltOffset = 30;
                          t.FlitchBoltsPaired = false;
                        });
  TFlitchBeam* d = Design(b);
  ASSERT_TRUE(d->IsFlitched);
  EXPECT_NEAR(d->KsMin, 0.550094, 1e-4);
  EXPECT_NEAR(d->Khs, 1.088231, 1e-5);
  EXPECT_NEAR(d->PlateFbc, 216.83, 0.05);
  EXPECT_NEAR(d->PlateVplRd, 142.894, 0.01);
  EXPECT_TRUE(d->FailModes.Contains(fmFPBending));
  EXPECT_TRUE(PrintHolds(d, "= 186.07 N/mm<2> <e>FAIL<->"));
}

// A flitch beam with a cantilever is not checked, and never counts as passing.
TEST_F(FlitchBeam, CantileverIsMarkedNotChecked) {
  // A load on a right-hand cantilever of 1 m makes the member a cantilevered beam.
  TBeam* b = Make(4.5f, {Rec('U', duDead, "Dead", "2.0"), Rec('R', duDead, "Cant", "2.0", "4.5", "", "5.5")});
  TFlitchBeam* d = Design(b);
  ASSERT_TRUE(b->Loads().IsRHCantBeam());
  EXPECT_TRUE(d->MemberFails());
  EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(PrintHolds(d, "Checking of flitch beams extended as cantilevers is not included"));
  EXPECT_NE(d->GetCaption().find("!!! "), std::string::npos);
  platform::TStringList ts;
  b->AddSummaryLines(ts);
  EXPECT_TRUE(Holds(ts, "Member fails"));
}

}  // namespace

namespace {

// Service class 3 is refused, and the record keeps the class entered.
TEST_F(FlitchBeam, ServiceClassThreeIsRefused) {
  TBeam* b = Standard([](TBeamTimberData& t) { t.Wet = TimSC3; });
  TFlitchBeam* d = Design(b);
  EXPECT_EQ(d->Data.Wet, TimSC3);
  EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(PrintHolds(d, "Flitch beams are not designed for service class 3 conditions: not checked"));
}

// The flitch timbers take the lateral buckling length given: b = 94, h = 225,
// l_ef = 6 m: sigma_crit = 0.78 x 94^2 x 7400/(225 x 6000) = 37.779 N/mm2 (6.32);
// lambda = sqrt(24/37.779) = 0.79704; k_crit = 1.56 - 0.75 x 0.79704 = 0.96222 (6.34).
TEST_F(FlitchBeam, BucklingLengthReducesTheTimberBendingStrength) {
  TBeam* b = Standard([](TBeamTimberData& t) { t.LTBLengthXP = "6"; });
  TFlitchBeam* d = Design(b);
  EXPECT_NEAR(d->KcritValue, 0.96222, 1e-4);
  EXPECT_TRUE(PrintHolds(d, "k<\\>crit</> = 0.962"));
  TBeam* c = Standard([](TBeamTimberData& t) { t.LTBLengthXP = "-1"; });
  EXPECT_TRUE(Design(c)->FailModes.Contains(fmCannotHandle));
  EXPECT_FALSE(PrintHolds(Design(c), "laterally restrained"));
  // Without a length the timbers are taken as restrained, and the sheet says so.
  const std::string restrained = "taken as laterally restrained along its length";
  EXPECT_FALSE(PrintHolds(d, restrained));
  TBeam* e = Standard([](TBeamTimberData& t) { t.LTBLengthXP = ""; });
  EXPECT_NEAR(Design(e)->KcritValue, 1.0, 1e-9);
  EXPECT_TRUE(PrintHolds(Design(e), restrained));
}

}  // namespace

namespace {

// A flitch plate of no thickness, or deeper than the timbers it lies between,
// is refused before any resistance. (A plate deeper than its timbers once
// took nearly all the load and the beam passed.)
TEST_F(FlitchBeam, APlateNoFlitchBeamHasIsRefused) {
  struct Case {
    const char *thk, *depth, *line;
  };
  const Case cases[] = {
      {"-10", "200", "<e>Flitch plate thickness -10 mm: not checked <e>FAIL<->"},
      {"10", "400", "<e>Flitch plate depth 400 mm exceeds the timber depth 225 mm: not checked <e>FAIL<->"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TBeam* b = Standard([&c](TBeamTimberData& t) {
      t.fbXP = c.thk;
      t.fdXP = c.depth;
    });
    TFlitchBeam* d = Design(b);
    EXPECT_TRUE(d->FailModes.Contains(fmCannotHandle));
    EXPECT_TRUE(PrintHolds(d, c.line));
    EXPECT_FALSE(PrintHolds(d, "Timber bending"));
  }
}

}  // namespace

// A flitch beam's depth left to the program ("?") is sought past the depths
// its plate and bolts do not fit: the search stopped at the first depth of
// the list (70 mm) on its refusal, and the beam was refused. The standard
// beam, its 200 mm plate and bolts 50 mm off the centre line; by hand, the
// timber must be as deep as the plate, 200 mm, and give a_4,t = 4d to its
// edges (EN 1995-1-1 Table 8.4): D/2 - 50 >= 48 for M12, D >= 196 mm; >= 64
// for M16, D >= 228 mm (the default list's 225 falls short).
TEST_F(FlitchBeam, TheDepthSearchGoesPastDepthsTheBoltsDoNotFit) {
  struct Case {
    int Diam;
    float Least;  // mm
  } cases[] = {{12, 200}, {16, 228}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Diam);
    TFlitchBeam* d = Design(Standard([&c](TBeamTimberData& t) {
      t.dXP = "?";
      t.fBoltDiam = c.Diam;
    }));
    EXPECT_FALSE(d->FailModes.Contains(fmCannotHandle)) << d->FailMsg(0);
    EXPECT_TRUE(d->MemberOK()) << d->FailMsg(0);
    EXPECT_GE(d->D, c.Least);
    EXPECT_EQ(d->Data.dXP.rfind("? ", 0), 0u) << d->Data.dXP;
  }
}
