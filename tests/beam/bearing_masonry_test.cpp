// Masonry design strength under a bearing: EN 1996-1-1 equation (3.1) with the
// constants of the UK National Annex, the partial factor by unit category and
// execution class, the concentrated-load enhancement, and the sheet texts.
//
// Every expected value is worked by hand below. Sources:
//   fk = K fb^a fm^b                      EN 1996-1-1 3.6.1.2 equation (3.1)
//   fm not taken greater than 2 fb        EN 1996-1-1 3.6.1.2(1)(i)
//   K, a, b                               UK NA to BS EN 1996-1-1:2005+A1:2012 Table NA.4
//   gM (compression)                      UK NA to BS EN 1996-1-1 Table NA.1
//   fb = shape factor x unit strength     BS EN 772-1 Table A.1
//   enhancement 1.2 + 0.4 a1/hc <= 1.5    the simplified concentrated-load rule the sheet cites (EC6-3 4.3)

#include <gtest/gtest.h>

#include "beam/masonry_strength.h"
#include "platform/locale.h"

namespace {

TMasonryDataRec Unit(TUnitType U, float Strength, int Thk, TMortarType Mortar, TMfrCategory Cat,
                     TSiteControl Exec) {
  TMasonryDataRec m;
  m.UnitType = U;
  m.CompStress = Strength;
  m.BlockThk = Thk;
  m.MortarType = Mortar;
  m.MfrCategory = Cat;
  m.SiteControl = Exec;
  return m;
}

struct StrengthCase {
  const char* What;
  TMasonryDataRec Rec;
  double fb, fk, gM, fd;
};

}  // namespace

// Each row is worked by hand in its comment; tolerance 0.005 N/mm2 on fk and fd
// (the sheet shows two decimals), 1e-4 on the factors.
TEST(bearingMasonry, DesignStrengthFollowsEquation31WithTheUKConstants) {
  TMasonryDataRec thinAAC = Unit(utAACBlock, 3.6f, 200, mtM4, mcNormal, scNormal);
  thinAAC.ThinJoint = true;
  const StrengthCase cases[] = {
      // Solid clay brick 20 N/mm2, M4, cat II, class 2: fb = 0.85 x 20 = 17.0;
      // 17^0.7 = 7.2663, 4^0.3 = 1.5157; fk = 0.5 x 7.2663 x 1.5157 = 5.507;
      // gM = 3.0; fd = 5.507 / 3.0 = 1.836.
      {"clay brick", Unit(utClayBrick, 20, 0, mtM4, mcNormal, scNormal), 17.0, 5.507, 3.0, 1.836},
      // 2.9 N/mm2 aggregate block 100 mm, M12, cat I, class 1: shape factor 1.38,
      // fb = 4.002; fm = 12 >= 2fb so fm' = 8.004; 4.002^0.7 = 2.6399,
      // 8.004^0.3 = 1.8663; fk = 0.75 x 2.6399 x 1.8663 = 3.695; gM = 2.3;
      // fd = 3.695 / 2.3 = 1.607.
      {"block, fm limited", Unit(utBlock, 2.9f, 100, mtM12, mcSpecial, scSpecial), 4.002, 3.695, 2.3, 1.607},
      // 3.6 N/mm2 aircrete 200 mm, thin joint: shape factor 1.18, fb = 4.248;
      // K = 0.9, a = 0.85, b = 0 (mortar term 1); 4.248^0.85 = 3.4195;
      // fk = 0.9 x 3.4195 = 3.078; gM = 3.0; fd = 1.026.
      {"thin-joint AAC", thinAAC, 4.248, 3.078, 3.0, 1.026},
      // Perforated clay brick 10 N/mm2, M6, cat II, class 1: fb = 8.5;
      // 8.5^0.7 = 4.4729, 6^0.3 = 1.7118; fk = 0.4 x 4.4729 x 1.7118 = 3.063;
      // gM = 2.6; fd = 1.178.
      {"perforated brick", Unit(utClayPerfBrick, 10, 0, mtM6, mcNormal, scSpecial), 8.5, 3.063, 2.6, 1.178},
      // 7.3 N/mm2 block laid flat, M4, cat I, class 2: shape factor 0.79,
      // fb = 5.767; 5.767^0.7 = 3.4093, 4^0.3 = 1.5157; fk = 0.5 x 3.4093 x
      // 1.5157 = 2.584; gM = 2.7; fd = 0.957.
      {"block laid flat", Unit(utBlockFlat, 7.3f, 0, mtM4, mcSpecial, scNormal), 5.767, 2.584, 2.7, 0.957},
  };
  for (const StrengthCase& c : cases) {
    TMasonryDataRec m = c.Rec;
    SCOPED_TRACE(c.What);
    EXPECT_NEAR(m.ShapeFactor() * m.CompStress, c.fb, 1e-3);
    EXPECT_NEAR(m.fkCharStrength(), c.fk, 0.005);
    EXPECT_NEAR(m.GammaM(), c.gM, 1e-4);
    EXPECT_NEAR(m.fdDesStrength(), c.fd, 0.005);
  }
}

// UK NA Table NA.1: category I / class 1 2.3, I / 2 2.7, II / 1 2.6, II / 2 3.0.
TEST(bearingMasonry, PartialFactorByUnitCategoryAndExecutionClass) {
  struct {
    TMfrCategory Cat;
    TSiteControl Exec;
    float gM;
    const char* Line;
  } rows[] = {{mcSpecial, scSpecial, 2.3f, "Category I mfr, class 1 execution: <*>g<-><\\>m</> = 2.3"},
              {mcSpecial, scNormal, 2.7f, "Category I mfr, class 2 execution: <*>g<-><\\>m</> = 2.7"},
              {mcNormal, scSpecial, 2.6f, "Category II mfr, class 1 execution: <*>g<-><\\>m</> = 2.6"},
              {mcNormal, scNormal, 3.0f, "Category II mfr, class 2 execution: <*>g<-><\\>m</> = 3.0"}};
  for (const auto& r : rows) {
    TMasonryDataRec m = Unit(utClayBrick, 20, 0, mtM4, r.Cat, r.Exec);
    EXPECT_FLOAT_EQ(m.GammaM(), r.gM);
    EXPECT_EQ(m.GammaLine(), std::string(r.Line) + "  <r>[EC6-3 UK NA Table NA.1]");
  }
}

// K of Table NA.4 for general purpose and thin-joint mortar, and the exponents.
TEST(bearingMasonry, ConstantsOfEquation31) {
  struct {
    TUnitType U;
    float KGen, KThin, aThin;
  } rows[] = {{utClayBrick, 0.5f, 0.75f, 0.85f}, {utClayPerfBrick, 0.4f, 0.7f, 0.7f},
              {utCSBrick, 0.5f, 0.8f, 0.85f},    {utCSPerfBrick, 0.4f, 0.7f, 0.85f},
              {utBlock, 0.75f, 0.9f, 0.85f},     {utBlockFlat, 0.5f, 0.7f, 0.85f},
              {utPerfBlock, 0.7f, 0.76f, 0.85f}, {utAACBlock, 0.75f, 0.9f, 0.85f},
              {utArtStone, 0.75f, 0.9f, 0.85f}};
  for (const auto& r : rows) {
    TMasonryDataRec m = Unit(r.U, 10, 100, mtM4, mcNormal, scNormal);
    EXPECT_FLOAT_EQ(m.K(), r.KGen) << UnitTypeNames[r.U];
    EXPECT_FLOAT_EQ(m.fbPower(), 0.7f);
    EXPECT_FLOAT_EQ(m.fmPower(), 0.3f);
    m.ThinJoint = true;
    EXPECT_FLOAT_EQ(m.K(), r.KThin) << UnitTypeNames[r.U];
    EXPECT_FLOAT_EQ(m.fbPower(), r.aThin);
    EXPECT_FLOAT_EQ(m.fmPower(), 0.0f);
  }
  // A strong unit with thin-joint mortar: the mortar term is 1 whatever the
  // class, and the mortar text still names the class.
  TMasonryDataRec m = Unit(utClayBrick, 40, 0, mtM2, mcNormal, scNormal);
  m.ThinJoint = true;
  const float lowMortar = m.fkCharStrength();
  m.MortarType = mtM12;
  EXPECT_FLOAT_EQ(m.fkCharStrength(), lowMortar);
  // 0.75 x (0.85 x 40)^0.85 = 0.75 x 34^0.85 = 0.75 x 20.034 = 15.025.
  EXPECT_NEAR(lowMortar, 15.025, 0.005);
  EXPECT_EQ(m.MortarDesc(), "Mortar: M12 thin joint: f<\\>m</> = 12.0 N/mm<2>");
}

// Shape factor by block thickness, BS EN 772-1 Table A.1, linear between the
// tabulated points: 120 mm lies between 100 (1.38) and 140 (1.30):
// 1.38 - 0.08 x 20/40 = 1.34; 175 mm between 150 (1.28) and 190 (1.20):
// 1.28 - 0.08 x 25/40 = 1.23; beyond the table the end values hold.
TEST(bearingMasonry, ShapeFactorOfBlocks) {
  const std::pair<int, float> rows[] = {{40, 1.48f},  {50, 1.48f},   {100, 1.38f},  {120, 1.34f},
                                        {175, 1.23f}, {215, 1.168f}, {250, 1.115f}, {300, 1.115f}};
  for (auto [t, delta] : rows) {
    TMasonryDataRec m = Unit(utBlock, 3.6f, t, mtM4, mcNormal, scNormal);
    EXPECT_NEAR(m.ShapeFactor(), delta, 1e-5) << t;
  }
  // Bricks and blocks laid flat have fixed factors.
  EXPECT_FLOAT_EQ(Unit(utClayBrick, 10, 300, mtM4, mcNormal, scNormal).ShapeFactor(), 0.85f);
  EXPECT_FLOAT_EQ(Unit(utBlockFlat, 10, 300, mtM4, mcNormal, scNormal).ShapeFactor(), 0.79f);
}

// Enhancement for concentrated loads: 1.2 + 0.4 a1/hc, not above 1.5, only on
// units that allow it.
TEST(bearingMasonry, ConcentratedLoadEnhancement) {
  // Solid clay brick 10 N/mm2, M6, cat II, class 1: fb = 8.5; fk = 0.5 x
  // 4.4729 x 1.7118 = 3.828; fd = 3.828/2.6 = 1.472; a1 = 500 mm, hc = 1.0 m:
  // 1.2 + 0.4 x 500/1000 = 1.4; fd = 1.472 x 1.4 = 2.061.
  TMasonryDataRec m = Unit(utClayBrick, 10, 0, mtM6, mcNormal, scSpecial);
  m.Enhanced = true;
  m.EndDist = 500;
  m.USHeight = 1.0f;
  EXPECT_NEAR(m.EnhFactor(), 1.4, 1e-6);
  EXPECT_NEAR(m.fdDesStrength(), 2.061, 0.005);
  EXPECT_EQ(
      m.fEnhLine(),
      "Use concentrated load enhancement factor of 1.2 + 0.4a<\\>1</>/h<\\>c</> = 1.2 + 0.4 x 500/1000 = "
      "1.400  <r>[EC6-3 4.3]");
  EXPECT_EQ(m.fdLine(),
            "Design compressive strength, f<\\>d</> = f<\\>k</>/<*>g<-><\\>m</> = 3.83/2.6 = 1.47 N/mm<2> x "
            "1.400 = "
            "2.06 N/mm<2>");
  // a1 = 2000 mm, hc = 1.0 m: 1.2 + 0.8 = 2.0, limited to 1.5.
  m.EndDist = 2000;
  EXPECT_FLOAT_EQ(m.EnhFactor(), 1.5f);
  EXPECT_EQ(m.fEnhLine(), "Use concentrated load enhancement factor of 1.5  <r>EC6-3 4.3");
  // No height given: 1.2.
  m.USHeight = 0;
  EXPECT_FLOAT_EQ(m.EnhFactor(), 1.2f);
  EXPECT_EQ(m.fEnhLine(), "Use concentrated load enhancement factor of 1.2  <r>EC6-3 4.3");
  // A perforated unit never takes it: the flag is cleared and fd is fk/gM.
  for (TUnitType u : {utClayPerfBrick, utCSPerfBrick, utPerfBlock, utNone}) {
    TMasonryDataRec p = Unit(u, 10, 100, mtM6, mcNormal, scSpecial);
    p.Enhanced = true;
    p.EndDist = 500;
    p.USHeight = 1;
    EXPECT_FLOAT_EQ(p.EnhFactor(), 1.0f);
    EXPECT_FALSE(p.Enhanced);
    EXPECT_EQ(p.fEnhLine(), "");
  }
  // Perforated clay brick 10, M6, cat II class 1 (worked above): fd = 3.063/2.6 = 1.178.
  TMasonryDataRec p = Unit(utClayPerfBrick, 10, 0, mtM6, mcNormal, scSpecial);
  p.Enhanced = true;
  EXPECT_NEAR(p.fdDesStrength(), 1.178, 0.005);
}

TEST(bearingMasonry, SheetTexts) {
  TMasonryDataRec m = Unit(utClayBrick, 20, 0, mtM4, mcNormal, scNormal);
  EXPECT_EQ(m.ShapeFactorInf(), "shape factor, <*>d<-> = 0.850 <r>[Table A1 BS EN 772-1]");
  EXPECT_EQ(m.fbLine(), "Normalised compressive strength, f<\\>b</> = 20.0 x 0.850 = 17.0 N/mm<2>");
  EXPECT_EQ(m.MortarDesc(), "Mortar: M4: f<\\>m</> = 4.0 N/mm<2>");
  EXPECT_EQ(m.fkFactorsLine(), "K = 0.5, <*>a<-> = 0.7, <*>B<-> = 0.3 <r> [EC6-1-1 UK NA 2012 Table NA.4]");
  EXPECT_EQ(
      m.fkLine(),
      "Characteristic compressive strength, f<\\>k</> = K.f<\\>b</></><*>a<-><\\>.f<\\>m</></><*>B<-><\\> = "
      "0.50 x 17.0</>0.7<\\> x 4.00</>0.3<\\> = 5.51 N/mm<2> <r> [EC6-1 Eq(3.1)]");
  EXPECT_EQ(m.fdLine(),
            "Design compressive strength, f<\\>d</> = f<\\>k</>/<*>g<-><\\>m</> = 5.51/3.0 = 1.84 N/mm<2>");
  EXPECT_EQ(
      TMasonryDataRec::fEnhLineNote(),
      "   where a<\\>1</> = distance from end of wall to edge of loaded area and h<\\>c</> = height to level "
      "of load");
  // The fk line shows the mortar's own strength, not the value limited to 2fb.
  TMasonryDataRec b = Unit(utBlock, 2.9f, 100, mtM12, mcSpecial, scSpecial);
  EXPECT_NE(b.fkLine().find("x 12.0</>0.3"), std::string::npos) << b.fkLine();
  // Unit descriptions.
  TMasonryDataRec brick = Unit(utClayBrick, 7.0f, 0, mtM4, mcNormal, scNormal);
  EXPECT_EQ(brick.UnitDesc(), "7N/mm<2> brick");
  EXPECT_EQ(Unit(utBlock, 3.6f, 140, mtM4, mcNormal, scNormal).UnitDesc(), "3.6N/mm<2> 140mm block");
  EXPECT_EQ(Unit(utAACBlock, 2.9f, 100, mtM4, mcNormal, scNormal).UnitDesc(),
            "2.9N/mm<2> 100mm aerated concrete block");
  EXPECT_EQ(Unit(utNone, 2.9f, 100, mtM4, mcNormal, scNormal).UnitDesc(), "");
  EXPECT_EQ(Unit(utNone, 2.9f, 100, mtM4, mcNormal, scNormal).fkFactorsLine(), "");
  // A decimal comma where the user works with one.
  platform::ScopedLocale comma(',', '.');
  EXPECT_EQ(Unit(utBlock, 3.6f, 140, mtM4, mcNormal, scNormal).UnitDesc(), "3,6N/mm<2> 140mm block");
}
