// The RC beam rule by rule: cases worked by hand at the edge of a rule's
// range, with actions of the other sign and at geometry a user would try, and
// every rule the help lists borne out by a sheet. EN 1992-1-1 with the UK NA;
// loads by EN 1990 (6.10: 1.35 G + 1.5 Q; uplift: 1.0 G + 1.5 Q).

#include <string>
#include <vector>

#include "rc_test_support.h"
#include "support/help_clauses.h"

using namespace rctest;

namespace {

using RCClauses = RCFixture;

std::vector<std::string> PrintedLines(std::initializer_list<const TRCBeam*> Items) {
  std::vector<std::string> all;
  for (const TRCBeam* i : Items)
    for (const std::string& l : i->PrintLines.Lines()) all.push_back(l);
  return all;
}

}  // namespace

// Actions of the other sign: 300 x 500 on 5 m, the bars at the soffit only.
// A variable load that lifts (wind, psi_0 = 0.5) hogs the span where it is
// taken and the permanent load that sags it is taken at 1.0:
//   G 5 + W -4.5 kN/m: 1.0 x 5 - 1.5 x 4.5 = -1.75 kN/m, M = -1.75 x 5^2/8 =
//   -5.469 kNm (6.10, and 6.10b; 6.10a: 5 - 0.75 x 4.5 = +1.625 sags);
//   G 5 + W -3 kN/m: 5 - 4.5 = +0.5 kN/m sags everywhere: designed;
//   G 100 kN at 0.5 m + W -10 kN/m: M(x) = 10(5 - x) - 7.5x(5 - x) =
//   (5 - x)(10 - 7.5x) for x >= 0.5, least at x = 47.5/15 = 3.167 m:
//   1.833 x (-13.75) = -25.21 kNm, though the largest moment of the uplift
//   combination sags (at 0.5 m: 45 - 16.9 = +28.1 kNm); the design
//   combination (1.35 x 100 kN, the wind nought) sags everywhere.
TEST_F(RCClauses, ASpanThatHogsOnlyUnderTheUpliftCombinationIsRefused) {
  struct Case {
    TUseEquation Eq;
    std::vector<TBeamLoadRec> Loads;
    const char* Told;  // "" where the span does not hog
  };
  const std::vector<TBeamLoadRec> lifts{Rec('U', duDead, "Roof", "5"), Rec('U', duQW, "Wind", "-4.5")};
  const std::vector<TBeamLoadRec> holds{Rec('U', duDead, "Roof", "5"), Rec('U', duQW, "Wind", "-3")};
  const std::vector<TBeamLoadRec> mixed{Rec('P', duDead, "Tank", "100", "0.5"),
                                        Rec('U', duQW, "Wind", "-10")};
  const Case cases[] = {
      {ueq610, lifts, "(-5.47 kNm)"}, {ueq610ab, lifts, "(-5.47 kNm)"}, {ueq610, holds, ""},
      {ueq610ab, holds, ""},          {ueq610, mixed, "(-25.2 kNm)"},
  };
  for (const Case& c : cases) {
    ProjectInfo.UseEq = c.Eq;
    TBeam* b = WorkedBeam([](TBeamRCData& D) { D.Exposure = "XC1"; });
    b->Loads().ZapLoads();
    for (const TBeamLoadRec& r : c.Loads) b->Loads().AddLoad(r);
    Recalc(b);
    TRCBeam* d = Design(b);
    const std::string what = std::string(c.Eq == ueq610 ? "6.10, " : "6.10a/b, ") + c.Loads.front().LdName +
                             " with wind " + c.Loads.back().Ld1XP;
    const std::string told =
        std::string("<e>The span hogs ") + c.Told + ": bars at the soffit do not carry it: not checked<->";
    EXPECT_EQ(PrintHolds(d, told), *c.Told != 0) << what;
    EXPECT_EQ(d->FailModes.Contains(fmCannotHandle), *c.Told != 0) << what;
    EXPECT_EQ(PrintHolds(d, "<h>Bending"), *c.Told == 0) << what;
  }
}

// The edge of the durability rule's range (BS 8500-1 Table A.4): reinforced
// concrete in XC1 needs C20/25 at least, with c_nom,dur = 15 + 10 = 25 mm. The
// worked beam (300 x 500, d 450, H16, H8 links) has 500 - (450 + 8 + 8) = 34 mm
// at the soffit; required max(25; 8 + 10; (16 + 10) - 8) = 25 mm. In C16/20 no
// cover protects the steel, and the beam fails on cover.
TEST_F(RCClauses, XC1AsksForC20AtLeast) {
  TRCBeam* ok = Design(WorkedBeam([](TBeamRCData& D) {
    D.Exposure = "XC1";
    D.ConcGrade = C2025;
  }));
  EXPECT_EQ(ok->CoverRequired, 25);
  EXPECT_EQ(ok->CoverProvided, 34);
  EXPECT_FALSE(ok->FailModes.Contains(fmCover));
  TRCBeam* weak = Design(WorkedBeam([](TBeamRCData& D) {
    D.Exposure = "XC1";
    D.ConcGrade = C1620;
  }));
  EXPECT_TRUE(weak->FailModes.Contains(fmCover));
  EXPECT_TRUE(PrintHolds(weak, "C16/20 concrete cannot provide adequate protection  for exposure class XC1"));
  EXPECT_FALSE(weak->MemberOK());
}

// A wide shallow beam a user would try: 900 x 350, d 300, C30/37, H16, H8
// links, XC1, 5 m under G 10 + Q 8 kN/m (w = 25.5 kN/m).
//   M = 25.5 x 25/8 = 79.69 kNm; K = 79.6875e6/(900 x 300^2 x 30) = 0.03279;
//   z = 300(0.5 + sqrt(0.25 - 0.03279/1.134)) = 291.1 > 0.95d = 285 mm;
//   As = 79.6875e6/(434.78 x 285) = 643.1 mm2 (as,min 0.0156 x 30^(2/3) % x 900 x
//   350 = 474.4): 4 H16 = 804.2 mm2.
//   V_Ed at the face of a 200 mm bearing = 25.5 x 2.4 = 61.2 kN; k = 1 +
//   sqrt(200/300) = 1.8165, rho = 804.2/270,000 = 0.002979, V_Rd,c = 0.12 x
//   1.8165 x (8.936)^(1/3) x 270,000/1000 = 122.1 kN: nominal links.
//   Soffit cover 350 - (300 + 8 + 8) = 34 mm; the two legs 900 - 2 x 34 - 8 =
//   824 mm apart > min(0.75 x 300, 600) = 225 mm (9.2.2(8)): the beam fails.
//   Bars at (900 - 2 x 42 - 64)/3 + 16 = 266.7 mm centres (tolerance 0.1 mm).
TEST_F(RCClauses, AWideShallowBeamNeedsMoreThanTwoLinkLegs) {
  TRCBeam* d = Design(WorkedBeam([](TBeamRCData& D) {
    D.Breadth = 900;
    D.Height = 350;
    D.dTens = 300;
    D.TensBarCount1 = 1;
    D.Exposure = "XC1";
  }));
  EXPECT_NEAR(d->utK, 0.032793, 1e-6);
  EXPECT_NEAR(d->ftz, 285.0, 0.01);
  EXPECT_NEAR(d->AstBending, 643.09, 0.05);
  EXPECT_EQ(d->Data().TensBarCount1, 4);
  EXPECT_NEAR(d->VRdc, 122.13, 0.01);
  EXPECT_NEAR(d->CrackSpacing, 266.67, 0.1);
  EXPECT_TRUE(PrintHolds(d,
                         "Transverse spacing of the link legs = 900 - 2 x 34 - 8 = 824 mm <= min(0.75d; 600) "
                         "= 225 mm <r>[EC2 9.2.2(8)] <e>FAIL<->"));
  EXPECT_TRUE(d->FailModes.Contains(fmShear));
}

// A beam's span is at least three times its overall depth, else it is a deep
// beam (5.3.1(3)), outside plane sections, the shear truss and span/depth. The
// worked section (300 x 500, d 450, C30/37) under G 10 + Q 8 kN/m: 3h = 3 x
// 500 = 1,500 mm. On 1.50 m the span is exactly 3h: a beam, designed. On
// 1.45 m (1,450 < 1,500 mm) and 1.20 m (1,200 mm) it is a deep beam, refused
// with the reason and never passed.
TEST_F(RCClauses, ASpanUnderThreeTimesTheDepthIsRefusedAsADeepBeam) {
  struct Case {
    float Span;
    const char* Told;  // "" where the member is a beam
  };
  const Case cases[] = {{1.5f, ""}, {1.45f, "1,450"}, {1.2f, "1,200"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Span);
    TRCBeam* d = Design(
        RCBeam(c.Span, {Rec('U', duDead, "Slab", "10"), Rec('U', duQA, "Floor", "8")}, [](TBeamRCData& D) {
          D.Breadth = 300;
          D.Height = 500;
          D.dTens = 450;
          D.ConcGrade = C3037;
          D.TensBarCount1 = 3;
          D.TensBarDiam1 = 16;
          D.BearLen = 100;
          D.Exposure = "XC1";
        }));
    const bool deep = *c.Told != 0;
    const std::string told = std::string("<e>The span, ") + c.Told +
                             " mm, is less than three times the overall depth, 3 x 500 = 1,500 mm: a deep "
                             "beam, which this design does not take (EC2 5.3.1(3)): not checked<->";
    EXPECT_EQ(PrintHolds(d, told), deep);
    EXPECT_EQ(PrintHolds(d, "three times the overall depth"), deep);
    EXPECT_EQ(d->FailModes.Contains(fmCannotHandle), deep);
    EXPECT_EQ(PrintHolds(d, "<h>Bending"), !deep);
    if (deep) {
      EXPECT_FALSE(d->MemberOK());
    }
  }
}

// Bars over 32 mm (8.8(1), phi_large = 32 mm in the UK NA) are outside the
// crack tables alone: their sheet says that surface reinforcement or a
// calculated crack width, and their anchorage and laps, are left to the
// engineer. The worked beam (600 deep, d 520) with H32 bars does not say it;
// with H40, or with 2 H10 and an H40 making up the rest (M = 25.5 x 5^2/8 =
// 79.7 kNm needs about 370 mm2 > 2 x 78.5), it does.
TEST_F(RCClauses, BarsOver32mmStateTheirOwnRules) {
  struct Case {
    int Diam1, Diam2;  // Diam2 0: one size
    bool Told;
  };
  const Case cases[] = {{32, 0, false}, {40, 0, true}, {10, 40, true}};
  const std::string told =
      "Large bars over 32 mm: surface reinforcement or a calculated crack width, and their anchorage and "
      "laps "
      "(not checked by Lintora)  <r>[EC2 8.8, 9.2.4]";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Diam1) + "/" + std::to_string(c.Diam2));
    TRCBeam* d = Design(WorkedBeam([&c](TBeamRCData& D) {
      D.Exposure = "XC1";
      D.Height = 600;
      D.dTens = 520;
      D.TensBarCount1 = 2;
      D.TensBarDiam1 = c.Diam1;
      D.TwoBarSizes = c.Diam2 > 0;
      D.TensBarCount2 = c.Diam2 > 0 ? 1 : 0;
      D.TensBarDiam2 = c.Diam2;
    }));
    ASSERT_TRUE(PrintHolds(d, "<h>Check detailing"));
    if (c.Diam2 > 0) {
      EXPECT_EQ(d->Data().TensBarCount2, 1);
    }
    EXPECT_EQ(PrintHolds(d, told), c.Told);
  }
}

// Every rule the help's table lists is on a sheet of a typical beam: a rule
// checked on a line of its own, a rule stated on a line that says it is not
// checked, a rule refused on the line that refuses it.
TEST_F(RCClauses, EveryRuleTheHelpListsIsOnASheet) {
  TRCBeam* typical = Design(WorkedBeam([](TBeamRCData& D) { D.Exposure = "XC1"; }));
  auto doublyAt = [this](int dComp) {
    return Design(
        RCBeam(6, {Rec('U', duDead, "Wall", "20"), Rec('U', duQA, "Floor", "12")}, [dComp](TBeamRCData& D) {
          D.Breadth = 250;
          D.Height = 460;
          D.dTens = 400;
          D.dComp = dComp;
          D.ConcGrade = C2530;
          D.TensBarCount1 = 1;
          D.TensBarDiam1 = 25;
          D.CompBarDiam = 12;
          D.LinkDiam = 8;
          D.Exposure = "XC1";
        }));
  };
  TRCBeam* doubly = doublyAt(50);
  TRCBeam* noDComp = doublyAt(0);
  TRCBeam* lintel =
      Design(RCBeam(2, {Rec('U', duDead, "Wall", "8"), Rec('U', duQA, "Floor", "5")}, [](TBeamRCData& D) {
        D.Breadth = 250;
        D.Height = 450;
        D.dTens = 400;
        D.ConcGrade = C3037;
        D.TensBarCount1 = 4;
        D.TensBarDiam1 = 12;
        D.Exposure = "XC1";
        D.IsMinor = true;
      }));
  TRCBeam* deep = Design(
      RCBeam(8, {Rec('U', duDead, "Wall", "20"), Rec('P', duQA, "Plant", "10", "4")}, [](TBeamRCData& D) {
        D.Breadth = 500;
        D.Height = 1000;
        D.dTens = 940;
        D.ConcGrade = C3037;
        D.TensBarDiam1 = 20;
        D.Exposure = "XC1";
      }));
  TRCBeam* slender = Design(RCBeam(6, {Rec('U', duDead, "Slab", "10")}, [](TBeamRCData& D) {
    D.Breadth = 200;
    D.Height = 600;
    D.dTens = 540;
    D.ConcGrade = C3037;
    D.Exposure = "XC1";
  }));
  TRCBeam* weak = Design(WorkedBeam([](TBeamRCData& D) {
    D.Exposure = "XC1";
    D.ConcGrade = C1620;
  }));
  TBeam* h = WorkedBeam([](TBeamRCData& D) { D.Exposure = "XC1"; });
  h->Loads().ZapLoads();
  h->Loads().AddLoad(Rec('U', duDead, "Uplift", "-20"));
  Recalc(h);
  TBeam* l = WorkedBeam([](TBeamRCData& D) { D.Exposure = "XC1"; });
  l->Loads().ZapLoads();
  l->Loads().AddLoad(Rec('U', duDead, "Roof", "5"));
  l->Loads().AddLoad(Rec('U', duQW, "Wind", "-4.5"));
  Recalc(l);
  TRCBeam* cant =
      Design(RCBeam(4, {Rec('U', duDead, "Slab", "10"), Rec('R', duDead, "Cant", "20", "4", "", "5.5")},
                    [](TBeamRCData& D) { D.Exposure = "XC1"; }));
  TRCBeam* narrow = Design(WorkedBeam([](TBeamRCData& D) { D.Breadth = 60; }));
  TRCBeam* large = Design(WorkedBeam([](TBeamRCData& D) {
    D.Exposure = "XC1";
    D.Height = 600;
    D.dTens = 520;
    D.TensBarCount1 = 2;
    D.TensBarDiam1 = 40;
  }));
  TRCBeam* stocky =
      Design(RCBeam(1.0f, {Rec('U', duDead, "Wall", "20")}, [](TBeamRCData& D) { D.Exposure = "XC1"; }));
  const auto rows = helpclauses::ClauseRows("rc_beams.html", "rc-checks");
  EXPECT_GE(rows.size(), 38u);
  const std::vector<std::string> sheets = PrintedLines({typical, doubly, noDComp, lintel, deep, slender, weak,
                                                        Design(h), Design(l), cant, narrow, stocky, large});
  for (const auto& row : rows) EXPECT_EQ(helpclauses::RowProblem(row, sheets), "") << row.SheetText;
}

// Cover at the edge of its rule (4.4.1.2(3), c_min,b = phi, with BS 8500 XC1 25
// mm): the worked beam (300 x 500, C30/37, G 10 + Q 8 kN/m on 5 m, H8 links),
// 2 H16 and one H25 (As = 428.5 > 2 x 201.1 asks for the H25) centred at d, as
// the bending takes every bar. The soffit cover must be max(25; 8 + 10; (25 +
// 10) - 8) = 27 mm.
//   d 452: 500 - (452 + 12.5 + 8) = 27.5 mm >= 27: the cover holds;
//   d 455: 500 - (455 + 12.5 + 8) = 24.5 mm < 27 (the H16 alone would have
//   500 - (455 + 8 + 8) = 29): the beam fails on cover.
TEST_F(RCClauses, TheLargestBarInTheLayerDecidesTheCover) {
  for (int dT : {452, 455}) {
    SCOPED_TRACE(dT);
    TRCBeam* d = Design(WorkedBeam([dT](TBeamRCData& D) {
      D.Exposure = "XC1";
      D.dTens = dT;
      D.TensBarCount1 = 2;
      D.TwoBarSizes = true;
      D.TensBarCount2 = 1;
      D.TensBarDiam2 = 25;
    }));
    ASSERT_EQ(d->Data().TensBarCount2, 1);
    EXPECT_EQ(d->CoverRequired, 27);
    EXPECT_EQ(d->CoverProvided, dT == 452 ? 27 : 24);
    EXPECT_EQ(d->FailModes.Contains(fmCover), dT == 455);
  }
}
