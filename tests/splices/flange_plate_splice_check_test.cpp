// The flange plate splice check worked by hand to EN 1993-1-8 (UK NA) and
// NCCI SN017a on a 457x191x67 UB in S275 with M20 8.8 bolts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "fp_test_support.h"
#include "splices/flange_plate_splice_check.h"

namespace {

// 457x191x67 UB: D 453.4, B 189.9, T 12.7, tw 8.5, r 10.2, d 407.6 mm.
TFPSpliceSection UB457x191x67() {
  TFPSpliceSection s;
  s.D = 453.4f;
  s.B = 189.9f;
  s.T = 12.7f;
  s.tw = 8.5f;
  s.r = 10.2f;
  s.dFillets = 407.6f;
  s.IMajor = 29400;
  s.IMinor = 1450;
  return s;
}

// Three pairs of M20 each side: pL 70, p1' 100, plate end 40, so the plate is
// 2 x 2 x 70 + 100 + 2 x 40 = 460 long; 190 x 15 plate, cross centres 110.
// Web plates 200 wide x 290 high x 8, three pairs of M20 at 70, pH 110.
TFPSpliceInput Reference() {
  TFPSpliceInput in;
  in.Sec = UB457x191x67();
  in.Dims = fptest::ReferenceDims();
  in.BeamGrade = S275;
  in.InBeam = true;
  in.MEd = 200;
  in.VEd = 150;
  in.Span = 8;
  in.xPos1 = 3;
  return in;
}

bool HasLine(const TFPSpliceResult& r, const std::string& Part) {
  return std::any_of(r.Lines.begin(), r.Lines.end(),
                     [&](const std::string& s) { return s.find(Part) != std::string::npos; });
}

}  // namespace

TEST(FlangePlateSplice, ReferenceFlangeSideWorkedByHand) {
  const TFPSpliceResult r = CheckFPSplice(Reference());
  ASSERT_TRUE(r.DetailingOK);
  // Distances: plate end (460 - (2 x 2 x 70 + 100))/2 = 40; flange end 100/2 = 50;
  // plate edge (190 - 110)/2 = 40; flange edge (189.9 - 110)/2 = 39.95.
  EXPECT_FLOAT_EQ(r.EndClrPlate, 40);
  EXPECT_FLOAT_EQ(r.EndClrFlange, 50);
  EXPECT_FLOAT_EQ(r.EdgeClrPlate, 40);
  EXPECT_NEAR(r.EdgeClrFlange, 39.95, 1e-4);
  // Flange force 200 x 1000/(453.4 - 12.7) = 453.82 kN.
  EXPECT_NEAR(r.TensTot, 453.82, 0.01);
  // Areas: flange 189.9 x 12.7 = 2411.73, net - 2 x 22 x 12.7 = 1852.93;
  // plate 190 x 15 = 2850, net - 2 x 22 x 15 = 2190 mm2.
  EXPECT_NEAR(r.AFlange, 2411.73, 0.01);
  EXPECT_NEAR(r.AFlangeNet, 1852.93, 0.01);
  EXPECT_FLOAT_EQ(r.AFlangePlate, 2850);
  EXPECT_FLOAT_EQ(r.AFlangePlateNet, 2190);
  // EN 1993-1-1 6.2.3: Npl = A fy/gM0, Nu = 0.9 Anet fu/gM2 (fy 275, fu 410, gM2 1.25).
  // Plate 2850 x 275 = 783.75; 0.9 x 2190 x 410/1250 = 646.49;
  // flange 2411.73 x 275 = 663.23; 0.9 x 1852.93 x 410/1250 = 546.98 kN.
  EXPECT_NEAR(r.FPPlateAxialCap, 783.75, 0.01);
  EXPECT_NEAR(r.FPPlateNetAxialCap, 646.49, 0.01);
  EXPECT_NEAR(r.FPFlangeAxialCap, 663.23, 0.01);
  EXPECT_NEAR(r.FPFlangeNetAxialCap, 546.98, 0.01);
  EXPECT_NEAR(r.FPAxialCap, 546.98, 0.01);
  // Plate block shear, EN 1993-1-8 3.10.2 (2): shear line 40 + 2 x 70 - 2.5 x 22
  // = 125 mm; one plane 275 x 15 x 125/(sqrt3 x 1000) = 297.70 kN; tension
  // 410 x 15/1250 = 4.92 kN/mm. Outer strips 2 x (40 - 11) = 58 -> 285.36 + 595.39
  // = 880.75; middle 110 - 22 = 88 -> 432.96 + 595.39 = 1028.35; torn to one edge
  // 190 - (33 + 40) = 117 -> 575.64 + 297.70 = 873.34 kN, the least.
  EXPECT_NEAR(r.FPBlockShrCap, 873.34, 0.02);
  // Beam flange outer strips: shear line 50 + 140 - 55 = 135; 2 planes x 275 x
  // 12.7 x 135/(sqrt3 x 1000) = 544.43; tension 2 x (39.95 - 11) = 57.9 x 410 x
  // 12.7/1250 = 241.19; 785.62 kN.
  EXPECT_NEAR(r.FlangeBlockShrCap, 785.62, 0.02);
  // Spacing 100 <= 9 x sqrt(235/275) x 15 = 124.80 mm: no strut check.
  EXPECT_NEAR(r.BucklingLimit, 124.80, 0.01);
  EXPECT_TRUE(HasLine(r, "further check not required"));
}

TEST(FlangePlateSplice, ReferenceFlangeBoltsWorkedByHand) {
  const TFPSpliceResult r = CheckFPSplice(Reference());
  // Table 3.4: Fv = 0.6 x 800 x 245/1250 = 94.08 kN.
  EXPECT_NEAR(r.BoltFvRd, 94.08, 0.005);
  // k1 = min(2.8 x 40/22 - 1.7 = 3.39; 1.4 x 110/22 - 1.7 = 5.3; 2.5) = 2.5 (both plies).
  // ab plate end 40/66 = 0.6061; others 70/66 - 0.25 = 0.8106; flange end 50/66 = 0.7576.
  // Plate end 2.5 x 0.6061 x 410 x 20 x 15/1250 = 149.09; plate other 199.41;
  // flange end 410 x 2.5 x 0.7576 x 20 x 12.7/1250 = 157.79; flange other 168.83 kN.
  EXPECT_NEAR(r.FbPlateEnd, 149.09, 0.02);
  EXPECT_NEAR(r.FbPlateOther, 199.41, 0.02);
  EXPECT_NEAR(r.FbFlangeEnd, 157.79, 0.02);
  EXPECT_NEAR(r.FbFlangeOther, 168.83, 0.02);
  // Every bearing resistance is above Fv, so by EN 1993-1-8 3.7(1) each group is
  // 6 bolts x the least single resistance 94.08 = 564.48 kN; Lj = 140 < 300: no beta.
  EXPECT_FLOAT_EQ(r.BetaLf, 1);
  EXPECT_NEAR(r.PlateBearingGroup, 564.48, 0.02);
  EXPECT_NEAR(r.FlangeBearingGroup, 564.48, 0.02);
  EXPECT_NEAR(r.BoltShearGroup, 564.48, 0.02);
  // The beam flange net section (546.98 kN) governs: 546.98 x 440.7/1000 = 241.06 kNm.
  EXPECT_EQ(r.GoverningName, "Flange (net) tensile");
  EXPECT_NEAR(r.BMUlt, 241.06, 0.02);
}

TEST(FlangePlateSplice, ReferenceWebSideWorkedByHand) {
  const TFPSpliceResult r = CheckFPSplice(Reference());
  // e1 = (290 - 2 x 70)/2 = 75, e2 = (200 - 110)/2 = 45.
  EXPECT_FLOAT_EQ(r.EndClrWebPlate, 75);
  EXPECT_FLOAT_EQ(r.EdgeClrWebPlate, 45);
  // Net area (290 - 3 x 22) x 8 = 1792; 2 x 275 x 1792/(sqrt3 x 1000) = 569.04 kN.
  EXPECT_NEAR(r.WebPlateShear, 569.04, 0.02);
  // 3.10.2 (3): Ant = 2 x 8 x (45 - 11) = 544; Anv = 2 x 8 x (2 x 48 + 64) = 2560;
  // 0.5 x 410 x 544/1250 + 275 x 2560/(sqrt3 x 1000) = 89.22 + 406.45 = 495.67 kN.
  EXPECT_NEAR(r.WebBlockShear, 495.67, 0.02);
  // SN017a: Fv double shear 2 x 94.08 = 188.16; beta = 6 x 55/(3 x 4 x 70) = 0.3929;
  // VRd1 = 3 x 188.16/sqrt(1 + 1.1786^2) = 365.21 kN.
  EXPECT_NEAR(r.WebBoltFvRd, 188.16, 0.01);
  EXPECT_NEAR(r.Beta, 0.392857, 1e-5);
  EXPECT_NEAR(r.VRd1, 365.21, 0.02);
  // Web plates: ab,v = min(75/66; 70/66 - 0.25; ...) = 0.8106, k1 2.5 ->
  // 2.5 x 0.8106 x 410 x 20 x 8/1250 = 106.35; ab,h = 45/66 = 0.6818, k1 =
  // min(2.8 x 75/22 - 1.7; 1.4 x 70/22 - 1.7 = 2.75; 2.5) = 2.5 -> 89.45 kN;
  // VRd2 = 6/sqrt((1/106.35)^2 + (1.1786/89.45)^2) = 370.69 kN.
  EXPECT_NEAR(r.FbVer, 106.35, 0.01);
  EXPECT_NEAR(r.FbHor, 89.45, 0.01);
  EXPECT_NEAR(r.VRd2, 370.69, 0.05);
  // Beam web 8.5 thick: e1 = (453.4 - 140)/2 = 156.7, e2 = 55; ver 2.5 x 0.8106 x
  // 410 x 20 x 8.5/1250 = 113.00; hor ab 55/66 = 0.8333 -> 116.17;
  // VRd8 = 3/sqrt((1/113.00)^2 + (1.1786/116.17)^2) = 222.84 kN.
  EXPECT_NEAR(r.FbVerBeam, 113.00, 0.01);
  EXPECT_NEAR(r.FbHorBeam, 116.17, 0.01);
  EXPECT_NEAR(r.VRd8, 222.84, 0.05);
  EXPECT_NEAR(r.SFUlt, 222.84, 0.05);
  EXPECT_TRUE(r.FailModes.Empty());
  EXPECT_TRUE(HasLine(r, "<e><c>Splice design OK"));
}

TEST(FlangePlateSplice, VerdictsFollowTheDesignActions) {
  struct Case {
    double MEd, VEd;
    bool Bending, Shear;
  };
  // Moment resistance 241.06 kNm, shear resistance 222.84 kN; a hogging moment
  // and a negative shear are checked by their size.
  const Case cases[] = {
      {200, 150, false, false}, {-200, -150, false, false}, {250, 150, true, false},
      {-250, 0, true, false},   {200, 230, false, true},    {260, -230, true, true},
  };
  for (const Case& c : cases) {
    TFPSpliceInput in = Reference();
    in.MEd = c.MEd;
    in.VEd = c.VEd;
    const TFPSpliceResult r = CheckFPSplice(in);
    SCOPED_TRACE(std::to_string(c.MEd) + " kNm, " + std::to_string(c.VEd) + " kN");
    EXPECT_EQ(r.FailModes.Contains(fmSpliceBending), c.Bending);
    EXPECT_EQ(r.FailModes.Contains(fmSpliceShear), c.Shear);
    EXPECT_EQ(HasLine(r, "Splice design OK"), !c.Bending && !c.Shear);
    EXPECT_EQ(HasLine(r, "<e><c>Member fails: "), c.Bending || c.Shear);
  }
}

TEST(FlangePlateSplice, StandAloneGivesResistancesWithoutVerdicts) {
  TFPSpliceInput in = Reference();
  in.InBeam = false;
  in.MEd = 0;
  in.VEd = 0;
  const TFPSpliceResult r = CheckFPSplice(in);
  EXPECT_FLOAT_EQ(r.TensTot, 0);
  EXPECT_NEAR(r.BMUlt, 241.06, 0.02);
  EXPECT_NEAR(r.SFUlt, 222.84, 0.05);
  EXPECT_TRUE(r.FailModes.Empty());
  EXPECT_FALSE(HasLine(r, "Axial force in beam flanges"));
  EXPECT_FALSE(HasLine(r, "Splice design OK"));
  EXPECT_FALSE(HasLine(r, "Design SF"));
  EXPECT_TRUE(HasLine(r, "Splice moment resistance = 241"));
  for (const std::string& s : r.Lines)
    if (s.find("Splice moment resistance") != std::string::npos ||
        s.find("Splice shear resistance") != std::string::npos) {
      EXPECT_EQ(s.find(" OK"), std::string::npos) << s;
      EXPECT_EQ(s.find("FAIL"), std::string::npos) << s;
    }
  // The detailing lines keep their verdicts.
  EXPECT_TRUE(HasLine(r, "- Flange plate bolt edge distance (40 mm) >= 1.2d<\\>0</> (26.4 mm)  OK"));
}

// EN 1993-1-8 3.7(1): with an 8 mm plate the plate's end bolts bear less than a
// bolt's shear resistance, so the plate group is 6 x the least single
// resistance, not the sum of the bearing resistances.
TEST(FlangePlateSplice, BoltGroupTakesLeastBoltWhereBearingIsBelowShear) {
  TFPSpliceInput in = Reference();
  in.Dims.FPPlateThk = 8;
  in.MEd = 100;
  const TFPSpliceResult r = CheckFPSplice(in);
  // Plate end 2.5 x 0.6061 x 410 x 20 x 8/1250 = 79.52 < 94.08; other 106.35.
  EXPECT_NEAR(r.FbPlateEnd, 79.52, 0.01);
  EXPECT_NEAR(r.FbPlateOther, 106.35, 0.01);
  // The sum would be 2 x 79.52 + 4 x 106.35 = 584.43 kN; 3.7(1) gives 6 x 79.52 = 477.09.
  EXPECT_NEAR(r.PlateBearingGroup, 477.09, 0.05);
  EXPECT_NEAR(r.BoltGroupCap, 477.09, 0.05);
  EXPECT_TRUE(HasLine(r, "3.7 (1)"));
}

// Each flange bolt bears on the plate and on the flange, and its resistance
// is the lesser [EC3-1-8 3.7(1), 6.2.7.2(6)]: where the plate is the weaker
// ply at the outer row and the flange at the inner one, the group is below
// either ply's sum.
// 254 x 146 x 31 UB S275 (B 146.1, T 8.6); 120 x 8 S275 plates, two pairs of M16 10.9
// (d0 18) at 60 mm cross centres, 43 mm pitch, 22 mm from the plate's end and from the
// beam's end (44 mm between the inner pairs), plate 2 x 22 + 44 + 2 x 43 = 174 long:
//   Fv,Rd = 0.5 x 1000 x 157/1250 = 62.80 kN [Table 3.4]
//   k1 = 2.5 in both plies (2.8 x 30/18 - 1.7 = 2.97; 1.4 x 60/18 - 1.7 = 2.97)
//   ab end = 22/54 = 0.4074, other 43/54 - 0.25 = 0.5463 (fub/fu = 2.44)
//   plate:  end 2.5 x 0.4074 x 410 x 16 x 8/1250 = 42.76, other 57.34 kN
//   flange: end 2.5 x 0.4074 x 410 x 16 x 8.6/1250 = 45.97, other 61.64 kN
//   every bearing resistance is below Fv: the sums hold
//   plate sum 2 x (42.76 + 57.34) = 200.20; flange sum 2 x (61.64 + 45.97) = 215.22 kN
//   outer row min(42.76 plate end, 61.64 flange other) = 42.76;
//   inner row min(57.34 plate other, 45.97 flange end) = 45.97
//   bolt by bolt 2 x (42.76 + 45.97) = 177.46 kN, which governs (it read 200.20)
// Tolerance 0.02 kN.
TEST(FlangePlateSplice, EachBoltTakesTheWeakerOfItsTwoPlies) {
  TFPSpliceInput in;
  in.Sec.D = 251.4f;
  in.Sec.B = 146.1f;
  in.Sec.T = 8.6f;
  in.Sec.tw = 6.0f;
  in.Sec.r = 7.6f;
  in.Sec.dFillets = 219.0f;
  in.Dims = TFPSpliceDims{174, 120, 8, 2, 16, 60, 44, 43, 160, 150, 6, 2, 16, 90, 70};
  in.Bolts109 = true;
  in.InBeam = true;
  in.MEd = 30;
  in.VEd = 10;
  in.Span = 6;
  in.xPos1 = 2;
  const TFPSpliceResult r = CheckFPSplice(in);
  ASSERT_TRUE(r.DetailingOK);
  EXPECT_NEAR(r.BoltFvRd, 62.80, 0.005);
  EXPECT_NEAR(r.FbPlateEnd, 42.76, 0.02);
  EXPECT_NEAR(r.FbPlateOther, 57.34, 0.02);
  EXPECT_NEAR(r.FbFlangeEnd, 45.97, 0.02);
  EXPECT_NEAR(r.FbFlangeOther, 61.64, 0.02);
  EXPECT_NEAR(r.PlateBearingGroup, 200.20, 0.02);
  EXPECT_NEAR(r.FlangeBearingGroup, 215.22, 0.02);
  EXPECT_NEAR(r.BoltByBoltGroup, 177.46, 0.02);
  EXPECT_NEAR(r.BoltGroupCap, 177.46, 0.02);
  EXPECT_EQ(r.GoverningName, "Flange bolt group bearing, bolt by bolt");
  EXPECT_TRUE(HasLine(
      r, "Bolt by bolt, each the least of its bearing in the plate and in the flange:  2 x (42.8 + 46.0)"));
  // The reference detail's bolts bear more than their shear: 6 x 94.08 as before.
  EXPECT_NEAR(CheckFPSplice(Reference()).BoltByBoltGroup, 564.48, 0.02);
  EXPECT_FALSE(HasLine(CheckFPSplice(Reference()), "Bolt by bolt"));
}

// The long-joint factor (EN 1993-1-8 3.8), M20 pairs at 70 (15d = 300, 200d =
// 4000, one bolt 94.08 kN):
// - six pairs: Lj = 5 x 70 = 350 > 300, betaLf = 1 - 50/4000 = 0.9875; shear
//   group 12 x 94.08 x 0.9875 = 1114.85 kN;
// - twenty-one pairs: Lj = 20 x 70 = 1400 > 65d = 1300, 1 - 1100/4000 = 0.725
//   is held at the floor, betaLf = 0.75; 42 x 94.08 x 0.75 = 2963.52 kN
//   (2864.74 without the floor).
// Tolerances: 1e-6 on betaLf, 0.05 kN on the group.
TEST(FlangePlateSplice, LongJointReducesTheBoltShear) {
  const struct {
    int Pairs;
    double Beta, Group;
    const char* Working;
    const char* Shear;
  } cases[] = {
      {6, 0.9875, 1114.85, "= 1 - (350 - 300)/4000 = 0.988", "<!>Shear: F<\\>v,Rd</> = 2 x 6 x 94.1 x 0.988"},
      {21, 0.75, 2963.52, "= 1 - (1400 - 300)/4000 = 0.725, not less than 0.75: 0.750",
       "<!>Shear: F<\\>v,Rd</> = 2 x 21 x 94.1 x 0.750"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pairs);
    TFPSpliceInput in = Reference();
    in.Dims.FPBoltPairs = c.Pairs;
    in.Dims.FPPlateLen = 2 * (c.Pairs - 1) * 70 + 100 + 2 * 40;
    in.Span = 12;
    in.xPos1 = 6;
    const TFPSpliceResult r = CheckFPSplice(in);
    ASSERT_TRUE(r.DetailingOK);
    EXPECT_NEAR(r.BetaLf, c.Beta, 1e-6);
    EXPECT_NEAR(r.BoltShearGroup, c.Group, 0.05);
    EXPECT_TRUE(HasLine(r, c.Working));
    EXPECT_TRUE(HasLine(r, c.Shear));
  }
}

// Beyond 9 eps tp the compression plate is checked as a strut (EN 1993-1-8
// Table 3.3 note 2; EN 1993-1-1 6.3.1, curve c): a 10 mm plate with 260 mm
// between the inner pairs, s = 260 > 9 x 0.9244 x 10 = 83.20 mm (plate 620 long).
// Lcr = 0.6 x 260 = 156, i = 10/sqrt12 = 2.887, lambda = 156/(2.887 x 93.9 x
// 0.9244) = 0.6226, phi = 0.5 (1 + 0.49 x 0.4226 + 0.3876) = 0.7973, chi = 0.7719;
// Nb = 0.7719 x 1900 x 275/1000 = 403.33 kN, below the plate's net section
// 0.9 x 1460 x 410/1250 = 430.99 kN.
// 260 mm is also beyond the largest spacing Table 3.3 allows in a compression
// plate, min(14 x 10, 200) = 140 mm: the splice is refused before its
// resistances, and the strut is worked here by the steps themselves.
TEST(FlangePlateSplice, BoltSpacingBeyondNineEpsilonTChecksTheStrut) {
  TFPSpliceInput in = Reference();
  in.Dims.FPPlateThk = 10;
  in.Dims.FPBolt1Pitch = 260;
  in.Dims.FPPlateLen = 620;
  // 185 kNm: 185 x 1000/440.7 = 419.79 kN, above the strut only.
  in.MEd = 185;
  const TFPSpliceResult refused = CheckFPSplice(in);
  EXPECT_FALSE(refused.DetailingOK);
  EXPECT_TRUE(refused.FailModes.Contains(fmSpliceDims));
  EXPECT_TRUE(
      HasLine(refused, "- Compression plate bolt pitch (260 mm) > min{14t, 200mm} (140 mm)  <e>FAIL<->"));
  auto steps = [](const TFPSpliceInput& In) {
    TFPSpliceResult r;
    FPCheckDetailing(In, r);
    FPCheckResistances(In, r);
    FPCloseCheck(In, r, true);
    return r;
  };
  const TFPSpliceResult r = steps(in);
  EXPECT_NEAR(r.BucklingLimit, 83.20, 0.01);
  EXPECT_NEAR(r.StrutCap, 403.33, 0.05);
  EXPECT_NEAR(r.FPPlateNetAxialCap, 430.99, 0.01);
  EXPECT_TRUE(r.FailModes.Contains(fmSpliceBending));
  EXPECT_FALSE(HasLine(r, "Splice design OK"));
  EXPECT_FALSE(HasLine(r, "outside Lintora checking limits"));
  EXPECT_EQ(r.GoverningName, "Flange plate buckling");
  // 403.33 x 440.7/1000 = 177.75 kNm.
  EXPECT_NEAR(r.BMUlt, 177.75, 0.03);
  // 150 kNm (340.4 kN) passes the strut.
  in.MEd = 150;
  EXPECT_TRUE(steps(in).FailModes.Empty());
}

// The largest spacing of bolts in a flange plate in compression, EN 1993-1-8
// Table 3.3: min(14 t, 200 mm), t the thinner ply.
//   The reference (15 mm plate, 12.7 mm flange): 14 x 12.7 = 177.8 mm; two
//   pairs at 175 mm pitch pass, at 180 mm they are refused (plate
//   2 x 180 + 100 + 80 = 540 long).
//   610x305x149 UB (B 304.8, T 19.7) with a 300 x 20 plate: 14 x 19.7 =
//   275.8, so 200 mm governs the cross centres: 200 passes, 210 is refused.
TEST(FlangePlateSplice, CompressionPlateBoltsAreNoFurtherApartThanTable33Allows) {
  TFPSpliceInput in = Reference();
  in.Dims.FPBoltPairs = 2;
  for (const auto& [pitch, ok] : {std::pair{175, true}, std::pair{180, false}}) {
    in.Dims.FPBoltLPitch = pitch;
    in.Dims.FPPlateLen = 2 * pitch + 100 + 80;
    const TFPSpliceResult r = CheckFPSplice(in);
    EXPECT_EQ(r.DetailingOK, ok) << pitch;
    EXPECT_TRUE(HasLine(r, "- Compression plate bolt pitch (" + std::to_string(pitch) + " mm)" +
                               (ok ? " <=" : " >") + " min{14t, 200mm} (177.8 mm) "))
        << pitch;
  }
  TFPSpliceInput w = Reference();
  w.Sec.D = 612.4f;
  w.Sec.B = 304.8f;
  w.Sec.T = 19.7f;
  w.Sec.tw = 11.8f;
  w.Sec.r = 16.5f;
  w.Sec.dFillets = 540;
  w.Dims.FPPlateWid = 300;
  w.Dims.FPPlateThk = 20;
  for (const auto& [cross, ok] : {std::pair{200, true}, std::pair{210, false}}) {
    w.Dims.FPBoltHPitch = cross;
    const TFPSpliceResult r = CheckFPSplice(w);
    EXPECT_EQ(r.DetailingOK, ok) << cross;
    EXPECT_TRUE(HasLine(r, "- Compression plate bolt cross centres (" + std::to_string(cross) + " mm)" +
                               (ok ? " <=" : " >") + " min{14t, 200mm} (200 mm) "))
        << cross;
  }
  // A made-up cross centres keeps to the limit: a 420 mm plate on a
  // 914x419x388 UB (T 36.6) takes 200 mm, not 10 x ceil(420/18) = 240.
  TFPSpliceDims d;
  d.FPPlateWid = 420;
  d.FPPlateThk = 40;
  TFPSpliceSection big = UB457x191x67();
  big.B = 420.5f;
  big.T = 36.6f;
  big.tw = 21.4f;
  big.r = 24.1f;
  big.dFillets = 799.6f;
  FillFPSpliceDefaults(d, big);
  EXPECT_EQ(d.FPBoltHPitch, 200);
}

TEST(FlangePlateSplice, SmallBoltsTakeTheReducedShear) {
  // M12 (d0 13, As 84.3): 0.85 x 0.6 x 800 x 84.3/1250 = 27.52 kN, with the reference;
  // M10 (As 58) takes 0.85 without it: 0.85 x 0.6 x 800 x 58/1250 = 18.93 kN.
  struct Case {
    int d;
    float As;
    bool Ref;
  };
  for (const Case& c : {Case{12, 84.3f, true}, Case{10, 58, false}, Case{16, 157, false}}) {
    TFPSpliceInput in = Reference();
    in.Dims.FPBoltDiam = c.d;
    in.Dims.FPWPBoltDiam = c.d;
    TFPSpliceResult r;
    FPCheckDetailing(in, r);
    FPCalcPlateArea(in, r);
    FPCheckFlangePlates(in, r);
    FPCheckFlangeBolts(in, r);
    FPCheckWebPlates(in, r);
    FPCheckWebBolts(in, r);
    const double factor = c.d <= 14 ? 0.85 : 1.0;
    SCOPED_TRACE(c.d);
    EXPECT_NEAR(r.BoltFvRd, factor * 0.6 * 800 * c.As / 1250, 0.005);
    EXPECT_NEAR(r.WebBoltFvRd, 2 * factor * 0.6 * 800 * c.As / 1250, 0.01);
    EXPECT_EQ(HasLine(r, "; M12 0.85 factor EC3-1-8 3.6 (5)]"), c.Ref);
    EXPECT_EQ(HasLine(r, "; M12 0.85 factor 3.6 (5)]"), c.Ref);
    EXPECT_EQ(HasLine(r, "F<\\>v,Rd</> = 0.85 x "), c.d <= 14);
  }
}

TEST(FlangePlateSplice, OnePairEachSide) {
  TFPSpliceInput in = Reference();
  in.Dims.FPBoltPairs = 1;
  in.Dims.FPPlateLen = 100 + 2 * 40;
  in.Dims.FPWPBoltPairs = 1;
  in.Dims.FPWPHt = 150;
  in.MEd = 50;
  in.VEd = 20;
  const TFPSpliceResult r = CheckFPSplice(in);
  ASSERT_TRUE(r.DetailingOK);
  // One row is both the plate's and the flange's end row: Fb plate end 149.09,
  // flange end 157.79, both above Fv 94.08 -> 2 x 94.08 = 188.16 kN, Lj = 0.
  EXPECT_NEAR(r.BoltGroupCap, 188.16, 0.01);
  EXPECT_FLOAT_EQ(r.BetaLf, 1);
  // Web: e1 = 150/2 = 75; beta = 6 x 55/(1 x 2 x 70) = 2.357; VRd1 = 188.16/sqrt(1 + 2.357^2) = 73.49 kN.
  EXPECT_FLOAT_EQ(r.EndClrWebPlate, 75);
  EXPECT_NEAR(r.Beta, 2.357143, 1e-5);
  EXPECT_NEAR(r.VRd1, 73.49, 0.02);
}

TEST(FlangePlateSplice, DetailingFailureStopsTheCheck) {
  // A splice 0.4 m from a support with a 600 mm plate.
  TFPSpliceInput in = Reference();
  in.Dims.FPPlateLen = 600;
  in.xPos1 = 0.4;
  TFPSpliceResult r = CheckFPSplice(in);
  EXPECT_FALSE(r.DetailingOK);
  EXPECT_TRUE(r.FailModes.Contains(fmSpliceDims));
  EXPECT_TRUE(HasLine(r, "- Splice 1 cannot be within flange plate length of either end"));
  EXPECT_FALSE(HasLine(r, "Check flange plate"));
  EXPECT_TRUE(HasLine(r, "<e>Splice fails for the reason(s) given above"));
  // A second position of 0 is not tested; one too near the far end is.
  in = Reference();
  in.xPos2 = 7.8;
  r = CheckFPSplice(in);
  EXPECT_TRUE(HasLine(r, "- Splice 2 cannot be within flange plate length of either end"));
  // A plate edge distance below 1.2 d0 fails for a stand-alone splice too.
  in = Reference();
  in.InBeam = false;
  in.Dims.FPBoltHPitch = 150;  // edge (190 - 150)/2 = 20 < 26.4
  r = CheckFPSplice(in);
  EXPECT_FALSE(r.DetailingOK);
  EXPECT_TRUE(HasLine(r, "- Flange plate bolt edge distance (20 mm)< 1.2d<\\>0</> (26.4 mm)  <e>FAIL<->"));
}

TEST(FlangePlateSplice, StepThatCannotWorkFailsWithItsReason) {
  TFPSpliceInput in = Reference();
  in.Dims.FPWPBoltVPitch = 0;
  TFPSpliceResult r;
  EXPECT_THROW(FPCheckWebBolts(in, r), std::runtime_error);
  // Through the whole check the step's error fails the splice.
  in = Reference();
  in.Sec.T = in.Sec.D;  // no lever arm
  in.Sec.dFillets = 407.6f;
  r = CheckFPSplice(in);
  ASSERT_FALSE(r.StageErrors.empty());
  EXPECT_EQ(r.StageErrors.front().first, "Splice FPCalcPlateArea encountered an error");
  EXPECT_TRUE(r.FailModes.Contains(fmSpliceBending));
  EXPECT_FALSE(HasLine(r, "Splice design OK"));
}

TEST(FlangePlateSplice, DefaultsAreFilledOnceForEditorAndCheck) {
  TFPSpliceDims d;  // M20, everything else 0
  EXPECT_TRUE(FillFPSpliceDefaults(d, UB457x191x67()));
  // d0 22: p1' = 10 x 11 = 110, pL = 5 x 11 = 55; length 2 x 2 x 55 + 110 = 330;
  // width 189.9 -> 190; thickness next above 12.7 = 15; cross centres 10 x ceil(190/18) = 110;
  // web plate 10 x floor(407.6/15) = 270 square, 5 mm (8.5/2 = 4.25 up), pitch 10 x floor(270/22) = 120.
  EXPECT_EQ(d.FPBoltPairs, 2);
  EXPECT_EQ(d.FPBolt1Pitch, 110);
  EXPECT_EQ(d.FPBoltLPitch, 55);
  EXPECT_EQ(d.FPPlateLen, 330);
  EXPECT_EQ(d.FPPlateWid, 190);
  EXPECT_EQ(d.FPPlateThk, 15);
  EXPECT_EQ(d.FPBoltHPitch, 110);
  EXPECT_EQ(d.FPWPWid, 270);
  EXPECT_EQ(d.FPWPHt, 270);
  EXPECT_EQ(d.FPWPThk, 5);
  EXPECT_EQ(d.FPWPBoltPairs, 2);
  EXPECT_EQ(d.FPWPBoltHPitch, 120);
  EXPECT_EQ(d.FPWPBoltVPitch, 120);
  // Nothing left to fill the second time; a given value is kept.
  EXPECT_FALSE(FillFPSpliceDefaults(d, UB457x191x67()));
  // A 180 mm plate: 10 x ceil(180/18) = 100 mm cross centres, the one default.
  TFPSpliceDims e;
  e.FPPlateWid = 180;
  FillFPSpliceDefaults(e, UB457x191x67());
  EXPECT_EQ(e.FPBoltHPitch, 100);
  EXPECT_EQ(DefaultFPBoltHPitch(180), 100);
  // M30: d0 33, half 16.5 rounds to even 16: p1' 160, pL 80.
  TFPSpliceDims m30;
  m30.FPBoltDiam = 30;
  FillFPSpliceDefaults(m30, UB457x191x67());
  EXPECT_EQ(m30.FPBolt1Pitch, 160);
  EXPECT_EQ(m30.FPBoltLPitch, 80);
}

TEST(FlangePlateSplice, StiffnessComparisonOnlyWhereNotFullyRestrained) {
  TFPSpliceInput in = Reference();
  // b = 19, h = 45.34, H = 48.34 cm: Iy = (48.34^3 - 45.34^3) x 19/12 = 31 275 cm4;
  // Iz = 3.0 x 19^3/12 = 1 715 cm4.
  TFPSpliceResult r = CheckFPSplice(in);
  EXPECT_TRUE(HasLine(r, "Beam/plate I<\\>y</>: 29,400/31,275 cm<4>; I<\\>z</>: 1,450/1,715 cm<4>"));
  in.FullyRestrained = true;
  r = CheckFPSplice(in);
  EXPECT_FALSE(HasLine(r, "Stiffness check"));
}

TEST(FlangePlateSplice, TenNineBoltsWarnAgainstSubstitution) {
  TFPSpliceInput in = Reference();
  in.Bolts109 = true;
  const TFPSpliceResult r = CheckFPSplice(in);
  // 10.9: Fv = 0.5 x 1000 x 245/1250 = 98.0 kN.
  EXPECT_NEAR(r.BoltFvRd, 98.0, 0.005);
  EXPECT_EQ(r.Lines.back(),
            "<e>N.B. This splice design uses 10.9 bolts; lower strength bolts must not be substituted");
}

// A resistance not above zero is a failure and governs, stand-alone or not.
// The reference web group in a plate only 150 high: e1 = (150 - 2 x 70)/2 =
// 5 mm (the detailing check would refuse it; the web steps are run on it
// alone). Across the bolt line k1 = min(2.8 x 5/22 - 1.7, 1.4 x 70/22 - 1.7,
// 2.5) = -1.0636, alpha_b = min(45/66, 800/410, 1) = 0.6818 (e2 = (200 -
// 110)/2 = 45), so F_b,Rd,hor = -1.0636 x 0.6818 x 410 x 20 x 8/1250 =
// -38.06 kN [EC3-1-8 Table 3.4]: no bearing at all. The group formula
// V = 2n/root((1/F_ver)^2 + (beta n/F_hor)^2) would square the sign away and
// give a positive resistance; instead the group has none: V_Rd,2 = -38.06 kN
// governs the splice's shear resistance. Tolerance 0.05 kN.
TEST(FlangePlateSplice, ABearingResistanceNotAboveZeroGovernsAndFails) {
  TFPSpliceInput in = Reference();
  in.InBeam = false;
  in.VEd = 0;
  in.Dims.FPWPHt = 150;
  TFPSpliceResult r;
  r.BHDw = 22;
  FPCheckWebPlates(in, r);
  FPCheckWebBolts(in, r);
  EXPECT_FLOAT_EQ(r.EndClrWebPlate, 5);
  EXPECT_NEAR(r.FbHor, -38.06, 0.05);
  EXPECT_NEAR(r.VRd2, -38.06, 0.05);
  EXPECT_NEAR(r.SFUlt, -38.06, 0.05);
  EXPECT_TRUE(r.FailModes.Contains(fmSpliceShear));
  EXPECT_TRUE(HasLine(r, "<!><e>Splice shear resistance = -38.1 kN <e>FAIL<->"));
}

// On the flange side too: the reference plate's bolts given an edge
// distance of only 5 mm (the detailing check would refuse it; the bolt step
// is run on it alone). k1 = min(2.8 x 5/22 - 1.7, 1.4 x 110/22 - 1.7, 2.5) =
// -1.0636 [EC3-1-8 Table 3.4], so
//   end bolts:   alpha_b = min(40/66, 800/410, 1) = 0.6061;
//                F_b = -1.0636 x 0.6061 x 410 x 20 x 15/1250 = -63.43 kN
//   other bolts: alpha_b = min(70/66 - 0.25, 800/410, 1) = 0.8106;
//                F_b = -1.0636 x 0.8106 x 410 x 20 x 15/1250 = -84.84 kN
// A bolt without bearing leaves the group none: 2n x the least bolt =
// 6 x -84.84 = -509.0 kN, which governs the flange side (tolerance 0.1 kN),
// and the splice fails, stand-alone as it is.
TEST(FlangePlateSplice, AFlangeBoltBearingNotAboveZeroGovernsAndFails) {
  TFPSpliceInput in = Reference();
  in.InBeam = false;
  in.MEd = 0;
  TFPSpliceResult r;
  ASSERT_TRUE(FPCheckDetailing(in, r));
  FPCalcPlateArea(in, r);
  FPCheckFlangePlates(in, r);
  r.EdgeClrPlate = 5;
  FPCheckFlangeBolts(in, r);
  EXPECT_NEAR(r.FbPlateEnd, -63.43, 0.05);
  EXPECT_NEAR(r.FbPlateOther, -84.84, 0.05);
  EXPECT_NEAR(r.PlateBearingGroup, -509.0, 0.1);
  EXPECT_NEAR(r.FgovFlange, -509.0, 0.1);
  EXPECT_EQ(r.GoverningName, "Flange plate bolt group bearing");
  EXPECT_TRUE(r.FailModes.Contains(fmSpliceBending));
  EXPECT_TRUE(HasLine(r, "6 x -84.8 (a bolt's bearing resistance is not above zero)"));
  EXPECT_TRUE(HasLine(r, "<!><e>Splice moment resistance = "));
  EXPECT_TRUE(HasLine(r, " kNm <e>FAIL<->"));
}

// A web bolt line longer than 15d is a long joint (EN 1993-1-8 3.8): five
// pairs of M16 8.8 at 70 mm give Lj = 4 x 70 = 280 > 15 x 16 = 240 mm,
// betaLf = 1 - 40/3200 = 0.9875. Fv,Rd double shear 2 x 0.6 x 800 x 157/1250 =
// 120.576 kN; beta = 6 x 55/(5 x 6 x 70) = 0.15714, beta n = 0.78571;
// VRd1 = 5 x 120.576 x 0.9875/sqrt(1 + 0.78571^2) = 468.13 kN (474.06 unreduced).
// Plates 400 high: e1 = (400 - 280)/2 = 60 mm.
TEST(FlangePlateSplice, LongWebBoltLineReducesTheBoltShear) {
  TFPSpliceInput in = Reference();
  in.Dims.FPWPBoltDiam = 16;
  in.Dims.FPWPBoltPairs = 5;
  in.Dims.FPWPHt = 400;
  const TFPSpliceResult r = CheckFPSplice(in);
  ASSERT_TRUE(r.DetailingOK);
  EXPECT_NEAR(r.WebBoltFvRd, 120.576, 1e-3);
  EXPECT_NEAR(r.WebBetaLf, 0.9875, 1e-6);
  EXPECT_NEAR(r.VRd1, 468.13, 0.02);
  EXPECT_TRUE(HasLine(r, "= 1 - (280 - 240)/3200 = 0.988  <r>[EC3-1-8 3.8]"));
  // Four pairs: Lj = 210 <= 240, no reduction.
  in.Dims.FPWPBoltPairs = 4;
  const TFPSpliceResult r4 = CheckFPSplice(in);
  EXPECT_FLOAT_EQ(r4.WebBetaLf, 1);
  EXPECT_FALSE(HasLine(r4, "Web bolt line longer than 15d"));
}

// Each web bolt group carries the shear with its moment V z, so the plates
// carry V z at a bolt line, where the holes cut them (elastic modulus net of
// the holes, EN 1993-1-1 6.2.5): I_net = t(h^3/12 - sum(d0^3/12 + d0 y^2)).
// Reference: plates 290 x 8, three M20 (d0 22) at 70 mm, y = 0, +-70:
// I_net/t = 290^3/12 - 3 x 22^3/12 - 22 x 2 x 70^2 = 2,032,416.7 - 2,662 -
// 215,600 = 1,814,154.7 mm3; W = 2 x 8 x 1,814,154.7/145 = 200,182.6 mm3;
// M = 200,182.6 x 275/10^6 = 55.050 kNm; z = 55 mm, V = 1000.91 kN (not
// governing; gross, 61.67 kNm and 1121.33 kN).
// Shallow plates, one pair of M24 10.9 (d0 26) far apart: plates 100 high x 6,
// pH 390 (z = 195), 478 wide; I_net/t = 100^3/12 - 26^3/12 = 81,868.67;
// W = 2 x 6 x 81,868.67/50 = 19,648.5 mm3; M = 5.4033 kNm, V = 5.4033/0.195 =
// 27.709 kN, below the plate bearing VRd2 = 33.32 kN and every other web
// resistance, so it is the splice's shear resistance: 30 kN fails it.
TEST(FlangePlateSplice, WebPlatesCarryTheMomentOfTheBoltGroupsEccentricity) {
  const TFPSpliceResult ref = CheckFPSplice(Reference());
  EXPECT_NEAR(ref.WebPlateMcRd, 55.050, 0.001);
  EXPECT_NEAR(ref.WebPlateBending, 1000.91, 0.02);
  EXPECT_NEAR(ref.SFUlt, 222.84, 0.05);
  EXPECT_TRUE(HasLine(ref, "<e>Web plate bending<->"));

  TFPSpliceInput in = Reference();
  in.Bolts109 = true;
  in.Dims.FPWPBoltDiam = 24;
  in.Dims.FPWPBoltPairs = 1;
  in.Dims.FPWPHt = 100;
  in.Dims.FPWPThk = 6;
  in.Dims.FPWPBoltHPitch = 390;
  in.Dims.FPWPBoltVPitch = 150;
  in.Dims.FPWPWid = 478;
  in.VEd = 30;
  TFPSpliceResult r;
  r.BHDw = 26;
  FPCheckWebPlates(in, r);
  FPCheckWebBolts(in, r);
  EXPECT_NEAR(r.WebPlateMcRd, 5.4033, 1e-4);
  EXPECT_NEAR(r.WebPlateBending, 27.709, 0.01);
  EXPECT_NEAR(r.VRd2, 33.32, 0.01);
  EXPECT_NEAR(r.SFUlt, 27.709, 0.01);
  EXPECT_TRUE(r.FailModes.Contains(fmSpliceShear));
  // 25 kN is carried.
  in.VEd = 25;
  TFPSpliceResult r25;
  r25.BHDw = 26;
  FPCheckWebPlates(in, r25);
  FPCheckWebBolts(in, r25);
  EXPECT_FALSE(r25.FailModes.Contains(fmSpliceShear));
}

// The beam web carries V through its section cut by the line of web holes
// nearest the joint: A_v,net = t_w (D - 2T - n d0), V = f_y A_v,net/(sqrt3 gamma_M0),
// gamma_M0 = 1.0, S275 web 8.5 thick f_y 275.
TEST(FlangePlateSplice, BeamWebNetShearAtTheLineOfWebBolts) {
  // Reference, three M20 rows: 8.5 x (453.4 - 2 x 12.7 - 3 x 22) = 8.5 x 362 = 3077 mm2;
  // 275 x 3077/(1.7320508 x 1000) = 488.54 kN, above the web bearing 222.84 kN.
  const TFPSpliceResult ref = CheckFPSplice(Reference());
  EXPECT_NEAR(ref.BeamWebNetArea, 3077.0, 0.01);
  EXPECT_NEAR(ref.BeamWebShear, 488.54, 0.01);
  EXPECT_NEAR(ref.SFUlt, 222.84, 0.05);
  EXPECT_TRUE(HasLine(ref, "<e>Beam web shear resistance<->"));
  EXPECT_TRUE(HasLine(ref, "/(1.0 x 1000) = 489 kN OK  <r>[EC3-1-8 3.10.2; EC3-1-1 6.2.6]"));

  // Five M20 rows at 85 mm in a 400 high plate fill the web: 8.5 x (428.0 - 5 x 22)
  // = 2703 mm2; 275 x 2703/(1.7320508 x 1000) = 429.16 kN. The rest stay above it:
  // beam web bearing (e1 = (453.4 - 340)/2 = 56.7, beta n = 6 x 55/(6 x 85) = 0.647)
  // 5/sqrt((1/119.76)^2 + (0.647/116.17)^2) = 498.2 kN; plate bearing 531 kN.
  TFPSpliceInput in = Reference();
  in.Dims.FPWPBoltPairs = 5;
  in.Dims.FPWPBoltVPitch = 85;
  in.Dims.FPWPHt = 400;
  struct Case {
    double VEd;
    bool Fails;
  };
  for (const Case c : {Case{420, false}, Case{440, true}, Case{-440, true}}) {
    in.VEd = c.VEd;
    SCOPED_TRACE(c.VEd);
    const TFPSpliceResult r = CheckFPSplice(in);
    ASSERT_TRUE(r.DetailingOK);
    EXPECT_NEAR(r.BeamWebNetArea, 2703.0, 0.01);
    EXPECT_NEAR(r.BeamWebShear, 429.16, 0.01);
    EXPECT_NEAR(r.VRd8, 498.2, 0.3);
    EXPECT_NEAR(r.SFUlt, 429.16, 0.01);
    EXPECT_EQ(r.FailModes.Contains(fmSpliceShear), c.Fails);
    EXPECT_FALSE(r.FailModes.Contains(fmSpliceBending));
    EXPECT_EQ(HasLine(r, "/(1.0 x 1000) = 429 kN <e>FAIL<->  <r>[EC3-1-8 3.10.2"), c.Fails);
  }
}
