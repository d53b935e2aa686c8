// The column load list: values, factors, moments, effective lengths, the
// share of an applied moment, references to other items' reactions.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "column_test_support.h"
#include "columns/column_loads.h"
#include "platform/locale.h"

using coltest::ColRec;
using coltest::SetLoads;

namespace {

class ColumnLoadsTest : public coltest::ColumnFixture {};

// Factors of EN 1990 Table NA.A1.2(B) with psi0 of Table NA.A1.1:
//   6.10:  1.35 G,            1.5 Q
//   6.10a: 1.35 G,            1.5 psi0 Q
//   6.10b: 0.925 x 1.35 G,    1.5 Q
TEST_F(ColumnLoadsTest, FactorsEachDurationForTheThreeCombinations) {
  struct Case {
    TLoadDur dur;
    double f610, f610a, f610b;  // per 100 kN
  } cases[] = {
      {duDead, 135, 135, 124.875},  // 0.925 x 1.35 x 100 = 124.875
      {duQA, 150, 105, 150},        // psi0 0.7: 1.5 x 0.7 x 100 = 105
      {duQB, 150, 105, 150},
      {duQE, 150, 150, 150},  // storage psi0 1.0
      {duQH, 150, 105, 150},  // roofs psi0 0.7
      {duQS, 150, 75, 150},   // snow up to 1000 m psi0 0.5
      {duQT, 150, 105, 150},  // snow above 1000 m psi0 0.7
      {duQW, 150, 75, 150},   // wind psi0 0.5
      // An unknown duration takes the imposed factor, the larger one.
      {duNone, 150, 150, 150},
  };
  for (const Case& c : cases) {
    TColLoadList L;
    SetLoads(L, {ColRec('A', c.dur, "Load", "100")});
    TBaseColLoad& ld = *L.Items(0);
    EXPECT_NEAR(ld.GetLoadkN(eqNoFactor), 100, 1e-4) << LoadDurCodes[c.dur];
    EXPECT_NEAR(ld.GetLoadkN(eq610), c.f610, 1e-3) << LoadDurCodes[c.dur];
    EXPECT_NEAR(ld.GetLoadkN(eq610a), c.f610a, 1e-3) << LoadDurCodes[c.dur];
    EXPECT_NEAR(ld.GetLoadkN(eq610b), c.f610b, 1e-3) << LoadDurCodes[c.dur];
    // Combinations a load has no value for read 0.
    EXPECT_EQ(ld.GetLoadkN(eq610acc), 0) << LoadDurCodes[c.dur];
  }
}

// Dead 100 kN and office (QB) 100 kN under 6.10a/6.10b:
//   6.10a: 135 + 105 = 240;  6.10b: 124.875 + 150 = 274.875 -> design load 274.875 kN
// Under 6.10 alone: 135 + 150 = 285 kN.
TEST_F(ColumnLoadsTest, DesignLoadTakesTheCombinationInForce) {
  TColLoadList L;
  SetLoads(L, {ColRec('A', duDead, "Roof", "100"), ColRec('1', duQB, "Floor", "100", "0")});
  ProjectInfo.UseEq = ueq610ab;
  L.MarkAllChanged();
  EXPECT_NEAR(L.GetTotLoad(eq610a), 240, 1e-3);
  EXPECT_NEAR(L.GetTotLoad(eq610b), 274.875, 1e-3);
  EXPECT_NEAR(L.DesTotLoad(), 274.875, 1e-3);
  EXPECT_NEAR(L.GetTotDead(eqNoFactor), 100, 1e-4);
  EXPECT_NEAR(L.GetTotLive(eqNoFactor), 100, 1e-4);
  ProjectInfo.UseEq = ueq610;
  L.MarkAllChanged();
  EXPECT_NEAR(L.DesTotLoad(), 285, 1e-3);
}

// Whichever combination is asked first after a change, under either choice of
// combinations, every total reads as on a list just made. Dead 100 kN, office
// (QB) 100 kN; factors as above (psi0 0.7, xi 0.925):
//   unfactored: G 100, Q 100, total 200
//   6.10:  G 1.35 x 100 = 135,         Q 1.5 x 100 = 150,       total 285
//   6.10a: G 135,                      Q 1.5 x 0.7 x 100 = 105, total 240
//   6.10b: G 0.925 x 135 = 124.875,    Q 150,                   total 274.875
// Tolerance 1e-3 kN (single precision sums).
TEST_F(ColumnLoadsTest, EveryTotalIsRightWhicheverCombinationIsAskedFirst) {
  struct Totals {
    TEquation eq;
    double dead, live, total;
  } const totals[] = {{eqNoFactor, 100, 100, 200},
                      {eq610, 135, 150, 285},
                      {eq610a, 135, 105, 240},
                      {eq610b, 124.875, 150, 274.875}};
  for (TUseEquation use : {ueq610, ueq610ab})
    for (const Totals& first : totals)
      for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(std::string(UseEquationName[use]) + ", first " + EquationName[first.eq] + ", " +
                     (which == 0   ? "total"
                      : which == 1 ? "dead"
                                   : "live"));
        ProjectInfo.UseEq = use;
        TColLoadList L;
        SetLoads(L, {ColRec('A', duDead, "Roof", "100"), ColRec('1', duQB, "Floor", "100", "0")});
        L.MarkAllChanged();
        auto ask = [&L, which](TEquation e) {
          return which == 0 ? L.GetTotLoad(e) : which == 1 ? L.GetTotDead(e) : L.GetTotLive(e);
        };
        auto expected = [which](const Totals& t) {
          return which == 0 ? t.total : which == 1 ? t.dead : t.live;
        };
        EXPECT_NEAR(ask(first.eq), expected(first), 1e-3);
        for (const Totals& t : totals) EXPECT_NEAR(ask(t.eq), expected(t), 1e-3) << EquationName[t.eq];
      }
  ProjectInfo.UseEq = ueq610;
}

// Lever arms from the member's axis: offset from the face + distance to the face.
//   face 2: -(100 + 150) x 50 / 1000 = -12.5 kNm about y-y (dead; 6.10: x 1.35 = -16.875)
//   face 3: (20 + 80) x 40 / 1000 = 4.0 kNm about z-z (QA; 6.10: x 1.5 = 6.0)
//   face 4: -(30 + 70) x 40 / 1000 = -4.0 kNm about z-z (dead; 6.10: -5.4)
//   Y: 10 kNm applied (dead; 6.10: 13.5), not in the axial total
TEST_F(ColumnLoadsTest, MomentsFollowFromPositionOffsetAndFaceDistance) {
  TColLoadList L;
  L.SetOffDim12(150);
  L.SetOffDim3(80);
  L.SetOffDim4(70);
  SetLoads(L, {ColRec('2', duDead, "Beam", "50", "100"), ColRec('3', duQA, "Joist", "40", "20"),
               ColRec('4', duDead, "Joist", "40", "30"), ColRec('Y', duDead, "Moment", "10")});
  EXPECT_NEAR(L.Items(0)->GetMomMaj(eqNoFactor), -12.5, 1e-4);
  EXPECT_NEAR(L.Items(0)->GetMomMaj(eq610), -16.875, 1e-4);
  EXPECT_EQ(L.Items(0)->GetMomMin(eq610), 0);
  EXPECT_NEAR(L.Items(1)->GetMomMin(eqNoFactor), 4.0, 1e-4);
  EXPECT_NEAR(L.Items(2)->GetMomMin(eqNoFactor), -4.0, 1e-4);
  EXPECT_NEAR(L.Items(3)->GetMomMaj(eq610), 13.5, 1e-4);
  EXPECT_EQ(L.Items(3)->GetOffset(), -1);
  EXPECT_EQ(L.Items(3)->OffsetXP(), "N/A");
  // Totals: y-y 6.10 = -16.875 + 13.5 = -3.375; z-z 6.10 = 6.0 - 5.4 = 0.6
  EXPECT_NEAR(L.GetTotMomentMaj(eq610), -3.375, 1e-4);
  EXPECT_NEAR(L.GetTotMomentMin(eq610), 0.6, 1e-4);
  EXPECT_NEAR(L.DesTotMomentMaj(), 3.375, 1e-4);
  // Axial: 50 + 40 + 40 = 130 kN unfactored; the applied moment is not a load.
  EXPECT_NEAR(L.GetTotLoad(eqNoFactor), 130, 1e-4);
  EXPECT_TRUE(L.ReactLoads());
  EXPECT_TRUE(L.HasMoments());
}

TEST_F(ColumnLoadsTest, PositionCodesAreTakenInUpperCaseAndUnknownOnesClearTheLoad) {
  TColLoadList L;
  SetLoads(L,
           {ColRec('y', duDead, "M", "5"), ColRec('X', duDead, "Bad", "20"), ColRec('a', duDead, "N", "")});
  EXPECT_NEAR(L.Items(0)->GetLoadkN(eqNoFactor), 5, 1e-5);
  EXPECT_EQ(L.Items(0)->ActsAt(), 'Y');
  EXPECT_EQ(L.Items(1)->GetLoadkN(eqNoFactor), 0);
  EXPECT_EQ(L.Items(1)->ActsAt(), '-');
  EXPECT_EQ(L.Items(1)->LoadXP(), "");
  EXPECT_EQ(L.Items(2)->GetLoadkN(eq610), 0);
  EXPECT_EQ(L.GetTotLoad(eq610), 0);
}

TEST_F(ColumnLoadsTest, ExpressionsAreEvaluatedAndCorrectedTextsKept) {
  TColLoadList L;
  SetLoads(L, {ColRec('A', duDead, "Walls", "2*25"), ColRec('A', duDead, "Typo", "2*(3")});
  EXPECT_NEAR(L.Items(0)->GetLoadkN(eqNoFactor), 50, 1e-4);
  ui.AnswerCorrection("2*3");
  EXPECT_NEAR(L.Items(1)->GetLoadkN(eqNoFactor), 6, 1e-4);
  EXPECT_EQ(L.Items(1)->LoadXP(), "2*3");
  EXPECT_FALSE(L.HasUnresolvedLoads());
}

TEST_F(ColumnLoadsTest, AnExpressionGivenUpIsAnUnresolvedLoad) {
  TColLoadList L;
  SetLoads(L, {ColRec('A', duDead, "Typo", "2*(3")});
  ui.CancelCorrection();
  EXPECT_EQ(L.Items(0)->GetLoadkN(eqNoFactor), 0);
  EXPECT_TRUE(L.HasUnresolvedLoads());
}

TEST_F(ColumnLoadsTest, EmptyListGivesZeroEverywhere) {
  TColLoadList L;
  L.SetLengthm(3);
  for (TEquation eq : {eqNoFactor, eq610, eq610a, eq610b}) {
    EXPECT_EQ(L.GetTotLoad(eq), 0);
    EXPECT_EQ(L.GetTotMomentMaj(eq), 0);
    EXPECT_EQ(L.GetTotMomentMin(eq), 0);
  }
  EXPECT_EQ(L.DesTotLoad(), 0);
  EXPECT_EQ(L.NetMomentMaj(), 0);
  EXPECT_FALSE(L.HasMoments());
  TDurValueArray tdv;
  L.FillReacts(1, tdv);
  for (int d = duDead; d <= duTotal; ++d) EXPECT_EQ(tdv.GetDurVal(static_cast<TLoadDur>(d)), 0);
}

TEST_F(ColumnLoadsTest, TotalsAreRightWithoutAnExplicitMark) {
  // Loads added and given their records are counted at once.
  TColLoadList L;
  L.AddLoad()->SetslData(ColRec('A', duDead, "Roof", "10"));
  EXPECT_NEAR(L.GetTotLoad(eq610), 13.5, 1e-4);  // 1.35 x 10
}

TEST_F(ColumnLoadsTest, GetLoadPastTheEndFillsTheListUpToIt) {
  TColLoadList L;
  L.AddLoad();
  EXPECT_NE(L.GetLoad(3), nullptr);
  EXPECT_EQ(L.Count(), 4);
  EXPECT_EQ(L.Items(3)->ActsAt(), '-');
}

// Effective lengths with L = 4 m:
//   "0.85l" -> "0.85L": 0.85 x 4.000 x 1000 = 3400 mm
//   "L/2": 4.000 x 1000 / 2 = 2000 mm;  "2L": 2 x 4.000 x 1000 = 8000 mm
//   "5" -> "5.0 m": 5000 mm;  "3.5" -> "3.5 m": 3500 mm;  "2700": 2700 m read as a length in metres
//   "0": restrained, 0;  "" -> "1.0L": 4000 mm (EN 1993-1-1 6.3.1: the buckling length defaults to the member
//   length)
TEST_F(ColumnLoadsTest, EffectiveLengthTextsAndTheirValues) {
  struct Case {
    const char* typed;
    const char* stored;
    double mm;
  } cases[] = {
      {"0.85l", "0.85L", 3400}, {"L/2", "L/2", 2000},
      {"2L", "2L", 8000},       {"5", "5.0 m", 5000},
      {"3.5", "3.5 m", 3500},   {"0", "0", 0},
      {"", "1.0L", 4000},       {"  ", "1.0L", 4000},
      {"1.0L", "1.0L", 4000},   {"6000", "6000.0 m", 6000000},
  };
  for (const Case& c : cases) {
    TColLoadList L;
    L.SetLengthm(4);
    L.SetEffLenXPMajor("x");  // something else first, so the typed text is a change
    L.SetEffLenXPMajor(c.typed);
    L.SetEffLenXPMinor("x");
    L.SetEffLenXPMinor(c.typed);
    EXPECT_EQ(L.EffLenXPMajor(), c.stored) << c.typed;
    EXPECT_EQ(L.EffLenXPMinor(), c.stored) << c.typed;
    EXPECT_NEAR(L.EffLenMajormm(), c.mm, 1e-3 * c.mm + 1e-3) << c.typed;
    EXPECT_NEAR(L.EffLenMinorm(), c.mm / 1000, 1e-6 * c.mm + 1e-6) << c.typed;
  }
}

TEST_F(ColumnLoadsTest, ANewListHasDefaultEffectiveLengthsAndALengthChangeIsSeen) {
  TColLoadList L;
  EXPECT_EQ(L.EffLenXPMajor(), "1.0L");
  EXPECT_EQ(L.EffLenXPMinor(), "1.0L");
  L.SetLengthm(3);
  EXPECT_NEAR(L.EffLenMajormm(), 3000, 1e-3);
  L.SetLengthm(5);
  EXPECT_NEAR(L.EffLenMajormm(), 5000, 1e-3);
}

TEST_F(ColumnLoadsTest, EffectiveLengthsUnderACommaLocale) {
  platform::ScopedLocale comma(',', '.');
  TColLoadList L;
  L.SetLengthm(4);
  L.SetEffLenXPMajor("0,7L");  // 0.7 x 4 x 1000 = 2800 mm
  L.SetEffLenXPMinor("5");     // "5,0 m": 5000 mm
  EXPECT_NEAR(L.EffLenMajormm(), 2800, 1e-2);
  EXPECT_EQ(L.EffLenXPMinor(), "5,0 m");
  EXPECT_NEAR(L.EffLenMinormm(), 5000, 1e-2);
  // The default is written in the local format too: 1,0 x 4 m, not 10 x.
  TColLoadList N;
  N.SetLengthm(4);
  EXPECT_EQ(N.EffLenXPMajor(), "1,0L");
  EXPECT_NEAR(N.EffLenMajormm(), 4000, 1e-2);
  N.SetEffLenXPMinor("x");
  N.SetEffLenXPMinor("");
  EXPECT_EQ(N.EffLenXPMinor(), "1,0L");
}

// A plain effective length ("1.0L", "0.85L", "L", "5.5 m") is worked out
// without the expression reader, to the same bit as the reader gives for it
// (EffLenTextValue reads the text whole), however often the member length
// changes; any other text still goes through the reader, once per length.
// By hand, 0.85 x 4.2 x 1000 = 3570 mm, 0.7 x 3.333 x 1000 = 2333.1 mm, and
// the length is written to 3 decimals for the reader: 12.34567 m is 12.346 m,
// so 1.0L is 12346 mm; "5.5 m" is 5500 mm at any length; L/2 of 4.2 m is 2100.
TEST_F(ColumnLoadsTest, APlainEffectiveLengthIsWorkedOutAsTheReaderReadsItForEveryLength) {
  struct Case {
    const char* text;
    float lengthm;
    double mm;
    long reads;  // through the whole reader
  } cases[] = {
      {"0.85L", 4.2f, 3570, 0},  {"0.7L", 3.333f, 2333.1, 0}, {"1.0L", 12.34567f, 12346, 0},
      {"L", 4.2f, 4200, 0},      {"2L", 0.5f, 1000, 0},       {"0.699L", 7.125f, 4980.375, 0},
      {"5.5 m", 4.2f, 5500, 0},  {"5.5 m", 6.1f, 5500, 0},    {"12.0 m", 3.0f, 12000, 0},
      {"L/2", 4.2f, 2100, 1},    {"L/2", 6.0f, 3000, 1},      {"0.85L+100", 4.2f, 3670, 1},
      {"5000mm", 4.2f, 5000, 1},
  };
  TColLoadList L;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.lengthm) + " m");
    L.SetEffLenXPMajor(c.text);
    L.SetLengthm(c.lengthm);
    const long before = ColumnEffLenTextReads();
    const float mm = L.EffLenMajormm();
    EXPECT_EQ(ColumnEffLenTextReads() - before, c.reads);
    EXPECT_NEAR(mm, c.mm, 1e-4 * c.mm);
    double read = 0;
    ASSERT_TRUE(EffLenTextValue(c.text, c.lengthm, read));
    EXPECT_EQ(mm, static_cast<float>(read));
  }
  // Under a decimal comma the same: 0,7 x 4 x 1000 = 2800 mm.
  platform::ScopedLocale comma(',', '.');
  TColLoadList M;
  M.SetEffLenXPMajor("0,7L");
  for (const float lengthm : {4.0f, 4.01f, 4.02f}) {
    M.SetLengthm(lengthm);
    const long before = ColumnEffLenTextReads();
    double read = 0;
    ASSERT_TRUE(EffLenTextValue("0,7L", lengthm, read));
    EXPECT_EQ(M.EffLenMajormm(), static_cast<float>(read));
    EXPECT_EQ(ColumnEffLenTextReads(), before);
  }
  EXPECT_NEAR(M.EffLenMajormm(), 0.7 * 4.02 * 1000, 1e-2);
}

// Over a table of factors and member lengths as the editor gives them (to
// 0.01 m), a plain effective length is the value the whole reader gives for
// it (EffLenTextValue), to the float kept, without reading the text; a text
// in any other form is read, once for each length. The products are checked
// by hand for two: 0.7 x 6.25 m = 4375 mm, 2.15 x 0.4 m = 860 mm.
TEST_F(ColumnLoadsTest, APlainEffectiveLengthIsTheReadersValueOverATableOfFactorsAndLengths) {
  const char* plain[] = {"L",      "1.0L",  "1L",   "0.5L",  "0.65L", "0.7L",   "0.699L",
                         "0.85L",  "0.9L",  "1.2L", "1.5L",  "2L",    "2.0L",   "2.15L",
                         "0.333L", "1.75L", "3 m",  "4.5 m", "12 m",  "0.75 m", "7.25 m"};
  const char* others[] = {"0.85*L", "L*0.85", ".85L", "5.5m", "5500 mm", "L-100"};
  std::vector<float> lengths;
  for (int cm = 1; cm <= 6000; cm += 137) lengths.push_back(static_cast<float>(cm) / 100.0f);
  for (const float l : {0.4f, 3.0f, 4.2f, 6.25f, 7.125f, 12.345f}) lengths.push_back(l);
  const auto check = [&lengths](const char* Text, long ReadsEach) {
    TColLoadList L;
    L.SetEffLenXPMajor(Text);
    for (const float lengthm : lengths) {
      SCOPED_TRACE(std::string(Text) + " at " + std::to_string(lengthm) + " m");
      L.SetLengthm(lengthm);
      const long before = ColumnEffLenTextReads();
      const float mm = L.EffLenMajormm();
      EXPECT_EQ(ColumnEffLenTextReads() - before, ReadsEach);
      double read = 0;
      ASSERT_TRUE(EffLenTextValue(Text, lengthm, read));
      EXPECT_EQ(mm, static_cast<float>(read));
    }
  };
  for (const char* t : plain) check(t, 0);
  for (const char* t : others) check(t, 1);
  TColLoadList L;
  L.SetEffLenXPMajor("0.7L");
  L.SetLengthm(6.25f);
  EXPECT_FLOAT_EQ(L.EffLenMajormm(), 4375.0f);
  L.SetEffLenXPMajor("2.15L");
  L.SetLengthm(0.4f);
  EXPECT_FLOAT_EQ(L.EffLenMajormm(), 860.0f);
}

// The factor of a plain effective length is kept through new lengths only
// while its text and the number separators stand: a new text, or the same
// text under other separators, is the reader's value at the new length.
TEST_F(ColumnLoadsTest, AKeptEffectiveLengthFactorGoesWithItsTextAndSeparators) {
  struct Step {
    const char* text;
    float lengthm;
    char decimal, thousands;
  } steps[] = {{"1.0L", 4.2f, '.', ','},  {"1.0L", 4.3f, '.', ','},  {"0.85L", 4.4f, '.', ','},
               {"0.85L", 4.5f, '.', ','}, {"0.85L", 4.6f, ',', '.'}, {"0,85L", 4.7f, ',', '.'},
               {"0,85L", 4.8f, '.', ','}, {"1.0L", 4.9f, '.', ','}};
  TColLoadList L;
  for (const Step& st : steps) {
    SCOPED_TRACE(std::string(st.text) + " at " + std::to_string(st.lengthm) + " m, decimal " + st.decimal);
    platform::ScopedLocale separators(st.decimal, st.thousands);
    L.SetEffLenXPMajor(st.text);
    L.SetLengthm(st.lengthm);
    const float mm = L.EffLenMajormm();
    double read = 0;
    if (EffLenTextValue(st.text, st.lengthm, read))
      EXPECT_EQ(mm, static_cast<float>(read));
    else
      EXPECT_TRUE(L.HasUnresolvedLoads());
  }
}

// SN005: the lower length takes L_above / (L_above + L_below) of the applied
// moment, or half when the lengths are within 1.5:1 of each other.
//   L_above 3, L 4: 3/7 = 0.429, within 0.4..0.6 -> 0.5
//   L_above 2, L 4: 2/6 = 0.333
//   Y moment 10 kNm dead: 6.10 design 13.5 kNm; net 13.5 x 0.5 = 6.75, 13.5 x 0.333 = 4.5
TEST_F(ColumnLoadsTest, ShareOfAppliedMomentTakenByThisLength) {
  TColLoadList L;
  L.SetLengthm(4);
  SetLoads(L, {ColRec('Y', duDead, "M", "10")});
  EXPECT_EQ(L.MomProp(), 1.0f);
  EXPECT_NEAR(L.NetMomentMaj(), 13.5, 1e-4);

  L.SetExtendsAbove(true);
  L.SetLenAbove(3);
  L.MarkAllChanged();
  EXPECT_EQ(L.MomProp(), 0.5f);
  EXPECT_EQ(L.MomPropLine(),
            "Ratio of column lengths above/below <= 1.5:1 so lower section carries 0.5 x applied moment  "
            "<r>[SN005]");
  EXPECT_NEAR(L.NetMomentMaj(), 6.75, 1e-4);

  L.SetLenAbove(2);
  L.MarkAllChanged();
  EXPECT_NEAR(L.MomProp(), 1.0 / 3.0, 1e-6);
  EXPECT_EQ(L.MomPropLine(), "This section carries 2.00/(4.00+2.00)  = 0.333 of applied moment  <r>[SN005]");
  EXPECT_NEAR(L.NetMomentMaj(), 4.5, 1e-4);

  // No length above: the column does not extend above after all.
  L.SetLenAbove(0);
  L.MarkAllChanged();
  EXPECT_EQ(L.MomProp(), 1.0f);
  EXPECT_FALSE(L.ExtendsAbove());
}

TEST_F(ColumnLoadsTest, ReferenceTextsAreCheckedWhenSet) {
  struct Case {
    const char* typed;
    const char* kept;
    char pos;
    bool box;
  } cases[] = {
      {"#3R1L", "", '-', false},
      {"#3R1D", "#3R1", 'A', false},
      {"#R1", "?#R1", 'A', false},
      // Any item number a project holds (up to 10,000), past 999 too.
      {"#1000R1", "#1000R1", 'A', false},
      {"#10000R2", "#10000R2", 'A', false},
      {"#12345R1", "?#12345R1", 'A', true},
      {"#123456R1", "?#123456R1", 'A', false},
      {"#0R1", "?#0R1", 'A', true},
      {"#3R3", "?#3R3", 'A', true},
      {"#3R12", "?#3R12", 'A', true},
      // A reference whose item has gone, as a renumbering marks it, is said
      // missing on the sheet, not in a box at each work-out.
      {"#?R1", "?#?R1", 'A', false},
  };
  for (const Case& c : cases) {
    ui.boxes.clear();
    TColLoadList L;
    TBaseColLoad* ld = L.AddLoad();
    ld->SetActsAt('A');
    ld->SetLoadXP(c.typed);
    EXPECT_EQ(ld->LoadXP(), c.kept) << c.typed;
    EXPECT_EQ(ld->ActsAt(), c.pos) << c.typed;
    EXPECT_EQ(ld->HasChildList(), c.kept[0] == '#') << c.typed;
    EXPECT_EQ(!ui.boxes.empty(), c.box) << c.typed;
    if (c.box) {
      EXPECT_EQ(ui.boxes[0].Text,
                "The load reads " + std::string(c.typed) +
                    ", which brings no reaction forward: a reaction is brought forward as #nR1 "
                    "or #nR2, n being the number of the item that gives it");
    }
  }
}

TEST_F(ColumnLoadsTest, AReferenceToNothingBringsNothingAndABadOneIsUnresolved) {
  TColLoadList L;
  SetLoads(L, {ColRec('A', duDead, "From 9", "#9R1"), ColRec('A', duDead, "Bad", "?#R1")});
  EXPECT_TRUE(L.Items(0)->HasChildList());
  EXPECT_EQ(L.Items(0)->ChildList()->Count(), 0);
  EXPECT_EQ(L.Items(0)->GetLoadkN(eq610), 0);
  EXPECT_NEAR(L.Items(1)->GetLoadkN(eqNoFactor), 0.0001, 1e-8);
  EXPECT_TRUE(L.HasUnresolvedLoads());
}

TEST_F(ColumnLoadsTest, RenumberRewritesReferencesAndOwner) {
  TColLoadList L;
  L.SetOwnerId(5);
  SetLoads(L, {ColRec('A', duDead, "B/F", "#3R1"), ColRec('A', duDead, "Other", "#13R2")});
  EXPECT_FALSE(L.Renumber(5, 5));
  EXPECT_TRUE(L.Renumber(3, 4));
  EXPECT_EQ(L.Items(0)->LoadXP(), "#4R1");
  EXPECT_EQ(L.Items(1)->LoadXP(), "#13R2");
  EXPECT_EQ(L.Items(0)->BFItemNo, 4);
  EXPECT_TRUE(L.Renumber(5, 6));
  EXPECT_EQ(L.OwnerId(), 6);
  EXPECT_TRUE(L.UsesId(4));
  EXPECT_FALSE(L.UsesId(1));
}

TEST_F(ColumnLoadsTest, NameAndPositionPassOnToBroughtForwardChildren) {
  AddBeam(6, "B1", {beamtest::Rec('U', duDead, "Slab", "5"), beamtest::Rec('U', duQA, "Floor", "3")});
  TColLoadList L;
  SetLoads(L, {ColRec('1', duDead, "Beam", "#1R1", "100")});
  ASSERT_EQ(L.Items(0)->ChildList()->Count(), 2);
  EXPECT_EQ(L.Items(0)->ChildList()->Items(0)->LdName(), "B/F Beam");
  L.Items(0)->SetLdName("Main beam");
  L.Items(0)->SetActsAt('2');
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(L.Items(0)->ChildList()->Items(i)->LdName(), "Main beam");
    EXPECT_EQ(L.Items(0)->ChildList()->Items(i)->ActsAt(), '2');
  }
  EXPECT_EQ(L.Items(0)->Dur(), duBF);
}

// A reaction is taken on as its source prints it, two decimals: never a
// coarser figure, which for 150.4 kN read 150 (less than the beam passes on)
// and for 55.05 kN read 55.1.
TEST_F(ColumnLoadsTest, BroughtForwardValueTexts) {
  EXPECT_EQ(BFValueText(0.25f), "0.250");
  EXPECT_EQ(BFValueText(15), "15.00");
  EXPECT_EQ(BFValueText(-30), "-30.00");
  EXPECT_EQ(BFValueText(150), "150.00");
  EXPECT_EQ(BFValueText(55.05f), "55.05");
  // A reaction is handed on whole: 149.6 and 150.4 are not both 150.
  EXPECT_EQ(BFValueText(149.6f), "149.60");
  EXPECT_EQ(BFValueText(150.4f), "150.40");
  EXPECT_EQ(BFValueText(-5.625f), "-5.625");
  EXPECT_EQ(BFValueText(33.375f), "33.375");
  EXPECT_EQ(BFValueText(1.0f / 3.0f), "0.333333");
  // A sum's last bit is no decimal of its own.
  EXPECT_EQ(BFValueText(22.500002f), "22.50");
}

TEST_F(ColumnLoadsTest, AssignCopiesRecordsAndGeometryButNotFaceDistances) {
  TColLoadList A;
  A.SetOwnerId(2);
  A.SetLocation("Grid C3");
  A.SetLengthm(3.5f);
  A.SetEffLenXPMajor("0.7L");
  A.SetExtendsAbove(true);
  A.SetLenAbove(3);
  A.SetOffDim12(100);
  SetLoads(A, {ColRec('A', duDead, "Roof", "12"), ColRec('Y', duQA, "M", "3")});
  TColLoadList B;
  B.Assign(A);
  EXPECT_EQ(B.Count(), 2);
  EXPECT_EQ(B.Items(1)->slData().LoadXP, "3");
  EXPECT_EQ(B.Location(), "Grid C3");
  EXPECT_EQ(B.EffLenXPMajor(), "0.7L");
  EXPECT_EQ(B.EffLenXPMinor(), "1.0L");
  EXPECT_TRUE(B.ExtendsAbove());
  EXPECT_EQ(B.OffDim12(), 0);
  EXPECT_NEAR(B.GetTotLoad(eqNoFactor), 12, 1e-5);
}

// The evaluator passes over letters it does not know: "l00" would read as 0,
// "1oo" as 1 and "abc" as 0. Such a text is no value; words it knows, a unit
// after the number and references are.
TEST_F(ColumnLoadsTest, ValueTextsWithLettersTheEvaluatorPassesOverAreNotReadable) {
  struct Case {
    const char* text;
    bool readable;
  } cases[] = {
      {"100", true},      {"2*25", true},     {"2x25", true}, {"50kN", true}, {"12.5 kNm", true},
      {"sqrt(16)", true}, {"2no 47", true},   {"pi", true},   {"1e3", true},  {"#3R1", true},
      {"N/A", true},      {"n/a", true},      {"", true},     {"l00", false}, {"abc", false},
      {"1oo", false},     {"Roof 50", false}, {"x", false},   {"5-", false},  {"kN", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ValueTextReadable(c.text), c.readable) << c.text;
  // Effective lengths: L is the member length; below 0 and letters are refused.
  EXPECT_EQ(EffLenTextProblem("0.85l", 4), "");
  EXPECT_EQ(EffLenTextProblem("0", 4), "");
  EXPECT_EQ(EffLenTextProblem("-1.0L", 4), "is below 0");
  EXPECT_EQ(EffLenTextProblem("-4", 4), "is below 0");
  EXPECT_EQ(EffLenTextProblem("abc", 4), "is not a length");
  EXPECT_EQ(EffLenTextProblem("0.85L*", 4), "is not a length");
  // A length that cannot be read is not restrained: the full length, and said.
  TColLoadList L;
  L.SetLengthm(4);
  L.SetEffLenXPMinor("abc");
  EXPECT_NEAR(L.EffLenMinormm(), 4000, 1e-3);
  EXPECT_TRUE(L.HasUnresolvedLoads());
}

// Beams on opposite faces carry their imposed loads independently: each
// face's variable loads are also left off in turn. Face distances 150 (1, 2),
// 80 (3) and 70 (4) mm, offsets 100 mm, 6.10.
//   Faces 1 and 2, each G 50 + QB 30: all loads N = 2 x (67.5 + 45) = 225 kN,
//   M_y = 0; face 1's QB left off: N = 180 kN, M_y = |67.5 - 112.5| x 0.25 = 11.25 kNm.
//   Face 1 alone, or a face whose opposite face is unloaded: one arrangement.
TEST_F(ColumnLoadsTest, VariableLoadsOnOppositeFacesAreTakenIndependently) {
  TColLoadList L;
  L.SetOffDim12(150);
  L.SetOffDim3(80);
  L.SetOffDim4(70);
  SetLoads(L, {ColRec('1', duDead, "Beam A", "50", "100"), ColRec('1', duQB, "Beam A", "30", "100"),
               ColRec('2', duDead, "Beam B", "50", "100"), ColRec('2', duQB, "Beam B", "30", "100")});
  ASSERT_EQ(L.ArrangementCount(), 3);
  const std::vector<TColLoadArrangement> a = L.Arrangements();
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].Name, "all loads");
  EXPECT_NEAR(a[0].NEd, 225, 1e-3);
  EXPECT_NEAR(a[0].MyEd, 0, 1e-4);
  EXPECT_EQ(a[1].Name, "variable loads on face 1 left off");
  EXPECT_NEAR(a[1].NEd, 180, 1e-3);
  EXPECT_NEAR(a[1].NUnf, 130, 1e-3);
  EXPECT_NEAR(a[1].MyEd, 11.25, 1e-3);
  EXPECT_EQ(a[2].Name, "variable loads on face 2 left off");
  EXPECT_NEAR(a[2].MyEd, 11.25, 1e-3);
  // Face 3 loaded too, opposite an unloaded face 4: no more arrangements.
  SetLoads(L, {ColRec('1', duDead, "Beam A", "50", "100"), ColRec('1', duQB, "Beam A", "30", "100"),
               ColRec('2', duDead, "Beam B", "50", "100"), ColRec('2', duQB, "Beam B", "30", "100"),
               ColRec('3', duQA, "Joist", "10", "20")});
  EXPECT_EQ(L.ArrangementCount(), 3);
  // Both axes with opposite beams: 3 x 3 arrangements.
  SetLoads(L, {ColRec('1', duQB, "A", "30", "100"), ColRec('2', duQB, "B", "30", "100"),
               ColRec('3', duQA, "C", "10", "20"), ColRec('4', duDead, "D", "10", "30")});
  EXPECT_EQ(L.ArrangementCount(), 6) << "face 4 has no variable load to leave off";
  // Face 1 alone: nothing to take apart.
  SetLoads(L, {ColRec('1', duDead, "A", "50", "100"), ColRec('1', duQB, "A", "30", "100")});
  EXPECT_EQ(L.ArrangementCount(), 1);
}

// A selection's candidates each set the faces' distances from the centre: the
// moments, and the arrangements' moments with them, follow every change, on
// the axis each face bends (faces 1 and 2 major, 3 minor). Under 6.10:
//   distances 150/80/70: load 1 unfactored 50 x (100 + 150) / 1000 = 12.5 kNm;
//     face 3 40 x (20 + 80) / 1000 = 4.0 kNm; with face 1's variable load left
//     off, My = 1.5 x 30 x (100 + 150) / 1000 = 11.25 kNm, Mz = 1.35 x 4.0 = 5.4.
//   distances 100/60/60: 50 x 200 / 1000 = 10.0; 40 x 80 / 1000 = 3.2;
//     My = 1.5 x 30 x 200 / 1000 = 9.0, Mz = 1.35 x 3.2 = 4.32.
TEST_F(ColumnLoadsTest, MomentsFollowTheFaceDistancesAsTheyChange) {
  TColLoadList L;
  SetLoads(L, {ColRec('1', duDead, "Beam A", "50", "100"), ColRec('1', duQB, "Beam A", "30", "100"),
               ColRec('2', duDead, "Beam B", "50", "100"), ColRec('2', duQB, "Beam B", "30", "100"),
               ColRec('3', duDead, "Joist", "40", "20")});
  struct Case {
    float D12, D3, D4;
    double Load1, Face3, MyLeftOff, MzLeftOff;
  };
  const Case cases[] = {{150, 80, 70, 12.5, 4.0, 11.25, 5.4},
                        {100, 60, 60, 10.0, 3.2, 9.0, 4.32},
                        {150, 80, 70, 12.5, 4.0, 11.25, 5.4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.D12);
    L.SetFaceDistances(c.D12, c.D3, c.D4);
    EXPECT_NEAR(L.Items(0)->GetMomMaj(eqNoFactor), c.Load1, 1e-4);
    EXPECT_EQ(L.Items(0)->GetMomMin(eqNoFactor), 0);
    EXPECT_NEAR(L.Items(4)->GetMomMin(eqNoFactor), c.Face3, 1e-4);
    EXPECT_EQ(L.Items(4)->GetMomMaj(eqNoFactor), 0);
    const std::vector<TColLoadArrangement>& a = L.Arrangements();
    ASSERT_EQ(a.size(), 3u);
    EXPECT_NEAR(a[0].MyEd, 0, 1e-4);
    EXPECT_NEAR(a[0].MzEd, c.MzLeftOff, 1e-4);
    EXPECT_NEAR(a[1].MyEd, c.MyLeftOff, 1e-4);
    EXPECT_NEAR(a[1].MzEd, c.MzLeftOff, 1e-4);
    EXPECT_NEAR(a[2].MyEd, c.MyLeftOff, 1e-4);
  }
}

// A selection's candidate asks for the net moments at its own face distances
// without setting them; the answer is the one the list gives once they are
// set, and follows a load changed in between. Under 6.10, no length above:
//   150/80/70: My = 1.35 x 50 x (100 + 150) / 1000 + 1.35 x 5 = 16.875 + 6.75
//     = 23.625 kNm; Mz = 1.5 x 20 x (50 + 80) / 1000 = 3.9 kNm.
//   100/60/60: My = 1.35 x 50 x 200 / 1000 + 6.75 = 20.25; Mz = 1.5 x 20 x 110 / 1000 = 3.3.
//   Face 1's load made variable, 150/80/70: My = 1.5 x 50 x 250 / 1000 + 6.75 = 25.5;
//     at the list's own distances, 0: 1.5 x 50 x 100 / 1000 + 6.75 = 14.25.
TEST_F(ColumnLoadsTest, MomentsAtDistancesNotSetReadAsOnceTheyAreSet) {
  TColLoadList L;
  SetLoads(L, {ColRec('1', duDead, "Beam A", "50", "100"), ColRec('3', duQA, "Joist", "20", "50"),
               ColRec('Y', duDead, "Frame", "5")});
  struct Case {
    float D12, D3, D4;
    double My, Mz;
  };
  const Case cases[] = {{150, 80, 70, 23.625, 3.9}, {100, 60, 60, 20.25, 3.3}, {150, 80, 70, 23.625, 3.9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.D12);
    float my = 0, mz = 0;
    ASSERT_TRUE(L.NetMomentsAt({c.D12, c.D3, c.D4}, my, mz));
    EXPECT_NEAR(my, c.My, 1e-4);
    EXPECT_NEAR(mz, c.Mz, 1e-4);
    L.SetFaceDistances(c.D12, c.D3, c.D4);
    EXPECT_EQ(L.NetMomentMaj(), my);
    EXPECT_EQ(L.NetMomentMin(), mz);
  }
  L.SetFaceDistances(0, 0, 0);
  L.Items(0)->SetDur(duQA);
  float my = 0, mz = 0;
  ASSERT_TRUE(L.NetMomentsAt({150, 80, 70}, my, mz));
  EXPECT_NEAR(my, 25.5, 1e-4);
  EXPECT_EQ(L.OffDim12(), 0) << "the distances asked about are not set";
  EXPECT_NEAR(L.NetMomentMaj(), 14.25, 1e-4) << "1.5 x 50 x (100 + 0) / 1000 + 6.75 at its own 0";
}

// A variable action that relieves the column is favourable: gamma_Q = 0 (EN 1990
// Table NA.A1.2(B)), never 1.5 subtracted. The member in tension is looked at
// too, with what pulls unfavourable and what pushes favourable (gamma_G,inf 1.0).
//   G 400 + QW -150 (axial): compression 1.35 x 400 + 0 = 540 kN (not 540 - 225 = 315);
//   uplift 1.0 x 400 - 1.5 x 150 = 175 kN, still compression: no uplift arrangement.
//   G 50 + QW -150: compression 67.5 kN; uplift 50 - 225 = -175 kN: a second arrangement.
//   Under 6.10a/6.10b: compression max(67.5, 0.925 x 67.5 = 62.44) = 67.5 kN;
//   uplift min(50 - 1.5 x 0.5 x 150 = -62.5, 50 - 225 = -175) = -175 kN.
TEST_F(ColumnLoadsTest, AVariableLoadThatRelievesIsTakenAsNothingAndUpliftOnItsOwn) {
  TColLoadList L;
  SetLoads(L, {ColRec('A', duDead, "Roof", "400"), ColRec('A', duQW, "Suction", "-150")});
  EXPECT_NEAR(L.Items(1)->GetLoadkN(eq610), 0, 1e-6);
  EXPECT_NEAR(L.Items(1)->GetLoadkN(eqNoFactor), -150, 1e-4);
  EXPECT_NEAR(L.DesTotLoad(), 540, 1e-3);
  EXPECT_EQ(L.ArrangementCount(), 1);
  EXPECT_TRUE(L.HasRelief());

  SetLoads(L, {ColRec('A', duDead, "Roof", "50"), ColRec('A', duQW, "Suction", "-150")});
  EXPECT_NEAR(L.DesTotLoad(), 67.5, 1e-3);
  ASSERT_EQ(L.ArrangementCount(), 2);
  std::vector<TColLoadArrangement> a = L.Arrangements();
  ASSERT_EQ(a.size(), 2u);
  EXPECT_NEAR(a[0].NEd, 67.5, 1e-3);
  EXPECT_EQ(a[1].Omit, ArrUplift);
  EXPECT_NEAR(a[1].NEd, -175, 1e-3);
  EXPECT_NEAR(a[1].NUnf, -100, 1e-3);
  EXPECT_TRUE(a[1].Variable);
  EXPECT_EQ(a[1].Name.rfind("uplift", 0), 0u);

  ProjectInfo.UseEq = ueq610ab;
  L.MarkAllChanged();
  a = L.Arrangements();
  ASSERT_EQ(a.size(), 2u);
  EXPECT_NEAR(a[0].NEd, 67.5, 1e-3);
  EXPECT_NEAR(a[1].NEd, -175, 1e-3);

  // Permanent loads that pull are taken alike either way: one arrangement,
  // N = 1.35 x -200 = -270 kN.
  ProjectInfo.UseEq = ueq610;
  SetLoads(L, {ColRec('A', duDead, "Tie", "-200"), ColRec('Y', duDead, "M", "90")});
  EXPECT_EQ(L.ArrangementCount(), 1);
  EXPECT_NEAR(L.DesTotLoad(), -270, 1e-3);
  EXPECT_NEAR(L.NetMomentMaj(), 121.5, 1e-3);
}

// An applied variable moment against the rest relieves it: left off.
//   Y G 90 + Y QA -50: 1.35 x 90 = 121.5 kNm (not 121.5 - 75 = 46.5);
//   Y G -90 + Y QA -50: 121.5 + 75 = 196.5 kNm, the variable moment acting with it.
//   Under 6.10a/6.10b: max(121.5 + 1.5 x 0.7 x 50 = 174.0, 112.39 + 75 = 187.39) = 187.39 kNm.
TEST_F(ColumnLoadsTest, AnAppliedVariableMomentIsTakenOnlyWhereItActsWithTheRest) {
  TColLoadList L;
  SetLoads(L, {ColRec('Y', duDead, "Frame", "90"), ColRec('Y', duQA, "Sway", "-50")});
  EXPECT_NEAR(L.NetMomentMaj(), 121.5, 1e-3);
  EXPECT_NEAR(L.DesignMomentTotal(true, eq610), 121.5, 1e-3);
  EXPECT_FALSE(L.TakesAppliedMoment(true, eq610, L.Items(1)->GetMomMaj(eq610)));
  EXPECT_TRUE(L.HasRelief());
  SetLoads(L, {ColRec('Y', duDead, "Frame", "-90"), ColRec('Y', duQA, "Sway", "-50")});
  EXPECT_NEAR(L.NetMomentMaj(), 196.5, 1e-3);
  EXPECT_NEAR(L.DesignMomentTotal(true, eq610), -196.5, 1e-3);
  EXPECT_FALSE(L.HasRelief());
  ProjectInfo.UseEq = ueq610ab;
  L.MarkAllChanged();
  EXPECT_NEAR(L.NetMomentMaj(), 187.3875, 1e-3);
}

// A variable load that pulls at a face (a beam's wind uplift) relieves the
// axial load but adds its moment: also taken with the rest. Face distance 150 mm,
// offset 100 mm: lever 250 mm.
//   A G 200 + face 1 QW -20: all loads N = 270 kN, M_y = 0;
//   the pull taken: N = 270 - 30 = 240 kN, M_y = |-30 x 0.25| = 7.5 kNm;
//   uplift 200 - 30 = 170 kN, compression: no uplift arrangement.
TEST_F(ColumnLoadsTest, AVariableLoadThatPullsAtAFaceIsAlsoTakenForItsMoment) {
  TColLoadList L;
  L.SetOffDim12(150);
  SetLoads(L, {ColRec('A', duDead, "Roof", "200"), ColRec('1', duQW, "Uplift", "-20", "100")});
  ASSERT_EQ(L.ArrangementCount(), 2);
  const std::vector<TColLoadArrangement> a = L.Arrangements();
  EXPECT_NEAR(a[0].NEd, 270, 1e-3);
  EXPECT_NEAR(a[0].MyEd, 0, 1e-4);
  EXPECT_EQ(a[1].Omit, ArrFaceReliefTaken);
  EXPECT_NEAR(a[1].NEd, 240, 1e-3);
  EXPECT_NEAR(a[1].MyEd, 7.5, 1e-3);
}

// What a list worked out is kept across a reset only while nothing it reads
// has changed. Each change below is made after every value was asked for, and
// a reset must then give the changed value, never the one kept.
// Loads: A G 100, face 1 QA 40 at 100 mm; face distance 150 mm; length 4 m.
//   6.10: N = 1.35 x 100 + 1.5 x 40 = 195 kN; M_y = 1.5 x 40 x (100 + 150)/1000 = 15 kNm.
TEST_F(ColumnLoadsTest, AResetKeepsNothingThatAChangeAlters) {
  struct Case {
    const char* change;
    std::function<void(TColLoadList&)> make;
    double NEd, MyEd, LeYm;
  } cases[] = {
      {"nothing", [](TColLoadList&) {}, 195, 15, 4},
      // 1.35 x 200 + 60 = 330
      {"a load's text", [](TColLoadList& L) { L.Items(0)->SetLoadXP("200"); }, 330, 15, 4},
      // 1.35 x 120 + 60 = 222
      {"a load's record", [](TColLoadList& L) { L.Items(0)->SetslData(ColRec('A', duDead, "Roof", "120")); },
       222, 15, 4},
      // Dead: 1.35 x 140 = 189; M_y = 1.35 x 40 x 0.25 = 13.5
      {"a duration code", [](TColLoadList& L) { L.Items(1)->SetDurStr("G"); }, 189, 13.5, 4},
      // Face 1 to face 3, which bends the member about z-z: M_y = 0, N as before.
      {"a load's face", [](TColLoadList& L) { L.Items(1)->SetActsAt('3'); }, 195, 0, 4},
      // Changed, worked out, and changed back: as at first.
      {"a duration changed and back",
       [](TColLoadList& L) {
         L.Items(1)->SetDur(duDead);
         L.ResetAll(0);
         EXPECT_NEAR(L.DesTotLoad(), 189, 1e-3);
         EXPECT_NEAR(L.NetMomentMaj(), 13.5, 1e-3);
         L.Items(1)->SetDur(duQA);
       },
       195, 15, 4},
      // 1.5 x 40 x (100 + 250)/1000 = 21
      {"a face distance", [](TColLoadList& L) { L.SetOffDim12(250); }, 195, 21, 4},
      // 195 + 1.5 x 10 = 210
      {"a load added", [](TColLoadList& L) { L.AddLoad()->SetslData(ColRec('A', duQA, "Plant", "10")); }, 210,
       15, 4},
      // 6.10a: 135 + 1.5 x 0.7 x 40 = 177; 6.10b: 0.925 x 135 + 60 = 184.875;
      // M_y the larger: 1.5 x 40 x 0.25 = 15 (6.10b).
      {"the combinations", [](TColLoadList&) { ProjectInfo.UseEq = ueq610ab; }, 184.875, 15, 4},
      // 1.0L of 5 m
      {"the length", [](TColLoadList& L) { L.SetLengthm(5); }, 195, 15, 5},
      // 0.7 x 4 = 2.8 m
      {"an effective length", [](TColLoadList& L) { L.SetEffLenXPMajor("0.7L"); }, 195, 15, 2.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ProjectInfo.UseEq = ueq610;
    TColLoadList L;
    L.SetLengthm(4);
    L.SetOffDim12(150);
    SetLoads(L, {ColRec('A', duDead, "Roof", "100"), ColRec('1', duQA, "Floor", "40", "100")});
    // Everything worked out, and kept by a reset that finds nothing changed.
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_NEAR(L.DesTotLoad(), 195, 1e-3);
      EXPECT_NEAR(L.NetMomentMaj(), 15, 1e-3);
      EXPECT_NEAR(L.EffLenMajorm(), 4, 1e-6);
      EXPECT_NEAR(L.Reactions().Total, 140, 1e-3);
      L.Arrangements();
      L.ResetAll(0);
    }
    c.make(L);
    L.ResetAll(0);
    EXPECT_NEAR(L.DesTotLoad(), c.NEd, 1e-3);
    EXPECT_NEAR(L.NetMomentMaj(), c.MyEd, 1e-3);
    EXPECT_NEAR(L.EffLenMajorm(), c.LeYm, 1e-5);
    ASSERT_FALSE(L.Arrangements().empty());
    EXPECT_NEAR(L.Arrangements()[0].NEd, c.NEd, 1e-3);
  }
  ProjectInfo.UseEq = ueq610;
}

// A list that brings loads forward works them out again at every reset: the
// item it brings them from may have changed, or (as a project is opened) not
// have been there or been complete when the list was last reset.
// Beam 6 m, UDL 5 kN/m dead: R1 = 15 kN; at 10 kN/m, 30 kN. Column: A G 50 + R1.
TEST_F(ColumnLoadsTest, AListThatBringsLoadsForwardFollowsItsSourceAtEachReset) {
  TColLoadList L;
  SetLoads(L, {ColRec('A', duDead, "Own", "50"), ColRec('A', duDead, "B1", "#1R1")});
  // No item 1 yet: nothing is brought forward.
  EXPECT_NEAR(L.GetTotLoad(eqNoFactor), 50, 1e-4);
  L.ResetAll(0);
  EXPECT_NEAR(L.GetTotLoad(eqNoFactor), 50, 1e-4);
  TBeam* b = AddBeam(6, "B1", {beamtest::Rec('U', duDead, "Slab", "5")});
  L.ResetAll(0);
  EXPECT_NEAR(L.GetTotLoad(eqNoFactor), 65, 1e-3);
  // 1.35 x 65 = 87.75
  EXPECT_NEAR(L.DesTotLoad(), 87.75, 1e-3);
  b->Loads().ZapLoads();
  b->Loads().AddLoad(beamtest::Rec('U', duDead, "Slab", "10"));
  b->SetEdited(true);
  L.ResetAll(0);
  EXPECT_NEAR(L.GetTotLoad(eqNoFactor), 80, 1e-3);
  // 1.35 x 80 = 108
  EXPECT_NEAR(L.DesTotLoad(), 108, 1e-3);
}

// A beam's reaction brought forward reaches the column as what pushes and what
// lifts in each category, each factored as its own action (EN 1990 Table
// NA.A1.2(B) with 6.10: gamma_G,sup 1.35, gamma_G,inf 1.0, gamma_Q 1.5 or 0).
// Beam: span L = 6 m, right cantilever a = 2 m. At R1 a UDL w over span and
// cantilever gives R1 = w (L^2 - a^2)/(2L), pushing w L/2 and lifting
// -w a^2/(2L); q on the cantilever alone gives -q a^2/(2L).
//   G 10 kN/m on 0-8 m: push 30, lift -10 x 4/12 = -3.333, G_R1 = 26.667 kN.
//   Q 5 kN/m on the span: push 15 kN. Q 60 kN/m on the cantilever: lift
//   -60 x 4/12 = -20 kN (Q_R1 = -5 kN net).
// Compression: 1.35 x 30 - 1.0 x 3.333 + 1.5 x 15 + 0 x (-20) = 40.5 - 3.333
// + 22.5 = 59.667 kN, the beam's own R1 (the net Q of -5 kN, taken at 0, gave
// 36 kN; the permanent lift at 1.35 with the rest, 58.5).
// Uplift: 1.0 x 30 - 1.35 x 3.333 + 0 x 15 - 1.5 x 20 = -4.5 kN: the column is
// pulled (the net values, 1.0 x 26.667 - 1.5 x 5 = +19.17 kN, hid it). The
// permanent part that lifts takes gamma_G,sup in uplift. Tolerance 0.001 kN:
// the brought-forward texts give the parts back whole.
TEST_F(ColumnLoadsTest, ABeamReactionsLiftingPartsAreFactoredOnTheirOwn) {
  ProjectInfo.UseEq = ueq610;
  AddBeam(6, "B1",
          {beamtest::Rec('R', duDead, "Slab", "10", "0", "", "8"),
           beamtest::Rec('R', duQA, "Floor", "5", "0", "", "6"),
           beamtest::Rec('R', duQA, "Balcony", "60", "6", "", "8")});
  TColLoadList L;
  SetLoads(L, {ColRec('A', duDead, "B1", "#1R1")});
  L.ResetAll(0);
  // The unfactored reaction is the net one: 26.667 - 5 = 21.667 kN.
  EXPECT_NEAR(L.GetTotLoad(eqNoFactor), 21.6667, 1e-3);
  EXPECT_NEAR(L.DesTotLoad(), 59.6667, 1e-3);
  const TColLoadArrangement* uplift = nullptr;
  for (const TColLoadArrangement& a : L.Arrangements())
    if (a.Name.rfind("uplift", 0) == 0) uplift = &a;
  ASSERT_NE(uplift, nullptr);
  EXPECT_NEAR(uplift->NEd, -4.5, 1e-3);
  // Where no part lifts the reaction comes as one load per category, as before.
  AddBeam(6, "B2", {beamtest::Rec('U', duDead, "Slab", "5"), beamtest::Rec('U', duQA, "Floor", "3")});
  TColLoadList M;
  SetLoads(M, {ColRec('A', duDead, "B2", "#2R1")});
  EXPECT_EQ(M.Items(0)->ChildList()->Count(), 2);
  // 1.35 x 15 + 1.5 x 9 = 33.75 kN
  EXPECT_NEAR(M.DesTotLoad(), 33.75, 1e-3);
}

// What a list answers of its input after an axial load typed, or a new
// length, is what a list given the same rows and length answers: the data
// problem, an unresolved load, a load typed 0 to drop. The major axis
// effective length is 1000 mm, below 5 % of a member longer than 20 m.
TEST_F(ColumnLoadsTest, AListsAnswersAfterATypedAxialLoadAreThoseOfTheSameRowsEnteredAfresh) {
  struct Step {
    const char* what;
    const char* axial;
    float lengthm;
    const char* faceOffset;
    bool problem, unresolved, drops;
  };
  const Step steps[] = {
      {"first", "100", 4, "100", false, false, false},
      {"an axial load typed", "200", 4, "100", false, false, false},
      {"a longer member", "250", 25, "100", true, false, false},
      {"and shorter", "300", 4, "100", false, false, false},
      {"an axial load that is no number", "30x", 4, "100", false, true, false},
      {"a number again", "300", 4, "100", false, false, false},
      {"an axial load brought forward from no item", "#9R1", 4, "100", false, true, false},
      {"a number after it", "300", 4, "100", false, false, false},
      {"an axial load typed 0", "0", 4, "100", false, false, true},
      {"an axial load again", "300", 4.5f, "100", false, false, false},
      {"a face load set off inside its face", "350", 4.5f, "-10", true, false, false},
  };
  const auto rows = [](const Step& S) {
    return std::vector<TColumnLoadRec>{ColRec('A', duDead, "Roof", S.axial),
                                       ColRec('1', duDead, "Beam", "50", S.faceOffset),
                                       ColRec('A', duQA, "Floor", "40")};
  };
  TColLoadList L;
  L.SetEffLenXPMajor("1000 mm");
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    L.SetLengthm(s.lengthm);
    L.WriteBack(rows(s));
    TColLoadList fresh;
    fresh.SetEffLenXPMajor("1000 mm");
    fresh.SetLengthm(s.lengthm);
    fresh.WriteBack(rows(s));
    // As a check asks them: the loads' values first.
    EXPECT_EQ(L.GetDesTotLoad(), fresh.GetDesTotLoad());
    EXPECT_EQ(L.HasUnresolvedLoads(), s.unresolved);
    EXPECT_EQ(fresh.HasUnresolvedLoads(), s.unresolved);
    EXPECT_EQ(L.InputProblem(), fresh.InputProblem());
    EXPECT_EQ(!L.InputProblem().empty(), s.problem) << L.InputProblem();
    EXPECT_EQ(L.RemoveZeroLoads(), s.drops);
    EXPECT_EQ(fresh.RemoveZeroLoads(), s.drops);
    EXPECT_EQ(L.Count(), fresh.Count());
  }
}

// A reset that finds nothing changed keeps what the list worked out: the
// reaction it hands on is not worked out again.
TEST_F(ColumnLoadsTest, AResetThatFindsNothingChangedKeepsWhatWasWorkedOut) {
  TColLoadList L;
  SetLoads(L, {ColRec('A', duDead, "Roof", "100"), ColRec('1', duQA, "Floor", "40", "100")});
  EXPECT_NEAR(L.Reactions().Total, 140, 1e-3);
  const long before = ColumnReactionWorkouts();
  L.MarkAllChanged();
  L.ResetAll(0);
  EXPECT_NEAR(L.Reactions().Total, 140, 1e-3);
  EXPECT_EQ(ColumnReactionWorkouts(), before);
  L.Items(0)->SetLoadXP("120");
  L.MarkAllChanged();
  EXPECT_NEAR(L.Reactions().Total, 160, 1e-3);
  EXPECT_EQ(ColumnReactionWorkouts(), before + 1);
}

}  // namespace

// A candidate's moments come from the sums kept for the list's loads: a
// list whose loads changed in any way never answers from the sums kept
// before. Face 1 at 150 mm, 1 Q 40 at 100 mm: M_y = 1.5 x 40 x 0.25 = 15.
TEST_F(ColumnLoadsTest, CandidateMomentsFollowTheLoadsHeld) {
  TColLoadList L;
  L.SetLengthm(4);
  SetLoads(L, {ColRec('1', duQA, "Floor", "40", "100")});
  const TColLoadList::TFaceDistances d{150, 0, 0};
  float my = 0, mz = 0;
  ASSERT_TRUE(L.NetMomentsAt(d, my, mz));
  EXPECT_NEAR(my, 15, 1e-4);
  ASSERT_TRUE(L.NetMomentsAt(d, my, mz));  // from the sums kept
  EXPECT_NEAR(my, 15, 1e-4);
  // Emptied without a reset: no moment is left.
  L.ClearLoads();
  ASSERT_TRUE(L.NetMomentsAt(d, my, mz));
  EXPECT_EQ(my, 0);
  EXPECT_EQ(mz, 0);
  // A load moved to face 3 (distance 0): M_z = 1.5 x 40 x 0.1 = 6.
  SetLoads(L, {ColRec('1', duQA, "Floor", "40", "100")});
  ASSERT_TRUE(L.NetMomentsAt(d, my, mz));
  L.Items(0)->SetActsAt('3');
  ASSERT_TRUE(L.NetMomentsAt(d, my, mz));
  EXPECT_EQ(my, 0);
  EXPECT_NEAR(mz, 6, 1e-4);
}

// The moments kept for a walk's candidates stand through a change that
// gives every load its moments as before (a typed axial load, pushing or
// pulling, a new length), and follow every change of a load that gives one,
// alone or with an axial load typed: its value, offset, duration or face, an
// applied moment's value and duration, a load moved to a face, a load taken
// out. Each step writes every row back, as the loads grid does, sets a new
// length, and asks at the distances 150/80/70 first, then at the list's own
// (set to the same), which must agree to the bit. Under 6.10, no length above:
//   A G N, 1 G 50 at 100, 3 QA 20 at 50, Y G 5:
//     My = 1.35 x 50 x (100 + 150) / 1000 + 1.35 x 5 = 16.875 + 6.75 = 23.625
//     Mz = 1.5 x 20 x (50 + 80) / 1000 = 3.9
//   face 1 G 60:           My = 1.35 x 60 x 0.25 + 6.75 = 27.0
//   offset 200:            My = 1.35 x 60 x 0.35 + 6.75 = 35.1
//   QA:                    My = 1.5 x 60 x 0.35 + 6.75 = 38.25
//   on face 2:             My = |-31.5 + 6.75| = 24.75
//   Y G -5:                My = |-31.5 - 6.75| = 38.25
//   Y QA -5, acting with:  My = max(|-31.5|, |-31.5 - 7.5|) = 39.0
//   A moved to face 4, 0:  Mz = |3.9 - 1.35 x 250 x 70 / 1000| = |3.9 - 23.625| = 19.725
//   face 3 taken out:      Mz = 23.625
TEST_F(ColumnLoadsTest, CandidateMomentsKeptThroughATypedLoadFollowEveryLoadThatGivesOne) {
  struct Step {
    const char* what;
    std::vector<TColumnLoadRec> rows;
    double My, Mz;
  };
  const auto axial = [](const char* N) { return ColRec('A', duDead, "Roof", N); };
  const TColumnLoadRec face3 = ColRec('3', duQA, "Joist", "20", "50");
  const Step steps[] = {
      {"first",
       {axial("100"), ColRec('1', duDead, "Beam", "50", "100"), face3, ColRec('Y', duDead, "M", "5")},
       23.625,
       3.9},
      {"an axial load typed",
       {axial("250"), ColRec('1', duDead, "Beam", "50", "100"), face3, ColRec('Y', duDead, "M", "5")},
       23.625,
       3.9},
      {"and again with a face load's value",
       {axial("300"), ColRec('1', duDead, "Beam", "60", "100"), face3, ColRec('Y', duDead, "M", "5")},
       27.0,
       3.9},
      {"an axial load typed pulling",
       {axial("-250"), ColRec('1', duDead, "Beam", "60", "100"), face3, ColRec('Y', duDead, "M", "5")},
       27.0,
       3.9},
      {"and pushing again",
       {axial("250"), ColRec('1', duDead, "Beam", "60", "100"), face3, ColRec('Y', duDead, "M", "5")},
       27.0,
       3.9},
      {"its offset",
       {axial("250"), ColRec('1', duDead, "Beam", "60", "200"), face3, ColRec('Y', duDead, "M", "5")},
       35.1,
       3.9},
      {"its duration",
       {axial("250"), ColRec('1', duQA, "Beam", "60", "200"), face3, ColRec('Y', duDead, "M", "5")},
       38.25,
       3.9},
      {"its face",
       {axial("250"), ColRec('2', duQA, "Beam", "60", "200"), face3, ColRec('Y', duDead, "M", "5")},
       24.75,
       3.9},
      {"an applied moment's value with an axial load",
       {axial("200"), ColRec('2', duQA, "Beam", "60", "200"), face3, ColRec('Y', duDead, "M", "-5")},
       38.25,
       3.9},
      {"the axial load again",
       {axial("250"), ColRec('2', duQA, "Beam", "60", "200"), face3, ColRec('Y', duDead, "M", "-5")},
       38.25,
       3.9},
      {"its duration",
       {axial("250"), ColRec('2', duQA, "Beam", "60", "200"), face3, ColRec('Y', duQA, "M", "-5")},
       39.0,
       3.9},
      {"the axial load moved to a face",
       {ColRec('4', duDead, "Roof", "250", "0"), ColRec('2', duQA, "Beam", "60", "200"), face3,
        ColRec('Y', duQA, "M", "-5")},
       39.0,
       19.725},
      {"a load taken out",
       {ColRec('4', duDead, "Roof", "250", "0"), ColRec('2', duQA, "Beam", "60", "200"),
        ColRec('Y', duQA, "M", "-5")},
       39.0,
       23.625},
  };
  TColLoadList L;
  L.SetLengthm(4);
  const TColLoadList::TFaceDistances d{150, 80, 70};
  L.SetFaceDistances(d.D12, d.D3, d.D4);
  float lengthm = 4;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    L.WriteBack(s.rows);
    // A new length each time as well, as the editor's Apply sets it: the
    // moments do not follow it.
    lengthm += 0.01f;
    L.SetLengthm(lengthm);
    float my = 0, mz = 0;
    ASSERT_TRUE(L.NetMomentsAt(d, my, mz));
    EXPECT_NEAR(my, s.My, 1e-4);
    EXPECT_NEAR(mz, s.Mz, 1e-4);
    EXPECT_EQ(L.NetMomentMaj(), my);
    EXPECT_EQ(L.NetMomentMin(), mz);
  }
}

// The arrangements of the variable loads stand through a typed load that
// leaves every load where it acts, how long, and pushing, and a new length,
// and follow a load typed 0 or pulling (an axial one too), a duration, a
// face, a load added. Each step writes every row back, as the loads grid
// does, after a new length. Rows: A G, 1 G 50, 1 QB 30, 2 G 50,
// and a fourth and fifth as given; the masks (Omit) in order, y options
// times z options (bit f - 1: face f's variable loads left off):
//   2 QB 30:              faces 1 and 2 opposite, both variable: {0, 1, 2}
//   A typed 250:          the same
//   2 QB typed 0:         face 2 has no variable load pushing: {0, 1}
//   2 QB 30 again:        {0, 1, 2}
//   2 G 30 (a duration):  {0, 1}
//   2 QB 30 again:        {0, 1, 2}
//   3 QB 30 (a face):     face 3 opposite an unloaded face 4: {0, 1}
//   and 4 QA 10 added:    z options {0, 4, 8}: {0, 4, 8, 1, 5, 9}
//   3 QB typed -30:       it pulls: z {0}, and it is taken too (0x10); uplift
//                         N = 1.0 x (250 + 50 + 50) - 1.5 x 30 = 305 > 0, the
//                         variable loads that push at 0: none: {0, 1, 16}
//   3 QB 30 again:        {0, 4, 8, 1, 5, 9}
//   A typed 0:            the same
//   A typed -400:         it pulls: uplift N = 1.35 x -400 + 1.0 x (50 + 50)
//                         = -440 kN: {0, 4, 8, 1, 5, 9, 32}
//   A typed 250:          {0, 4, 8, 1, 5, 9}
//   A typed 300 and 4 QA typed 0, together: face 4 unloaded: {0, 1}
TEST_F(ColumnLoadsTest, ArrangementsKeptThroughATypedLoadFollowEveryLoadThatShapesThem) {
  struct Step {
    const char* what;
    const char* axial;
    TColumnLoadRec fourth;
    std::vector<TColumnLoadRec> more;
    std::vector<unsigned> omit;
  };
  const Step steps[] = {
      {"first", "100", ColRec('2', duQB, "B", "30", "100"), {}, {0, 1, 2}},
      {"an axial load typed", "250", ColRec('2', duQB, "B", "30", "100"), {}, {0, 1, 2}},
      {"a variable load typed 0", "250", ColRec('2', duQB, "B", "0", "100"), {}, {0, 1}},
      {"and typed again", "250", ColRec('2', duQB, "B", "30", "100"), {}, {0, 1, 2}},
      {"its duration", "250", ColRec('2', duDead, "B", "30", "100"), {}, {0, 1}},
      {"and back", "250", ColRec('2', duQB, "B", "30", "100"), {}, {0, 1, 2}},
      {"its face", "250", ColRec('3', duQB, "B", "30", "100"), {}, {0, 1}},
      {"a load added",
       "250",
       ColRec('3', duQB, "B", "30", "100"),
       {ColRec('4', duQA, "C", "10", "50")},
       {0, 4, 8, 1, 5, 9}},
      {"a load pulling",
       "250",
       ColRec('3', duQB, "B", "-30", "100"),
       {ColRec('4', duQA, "C", "10", "50")},
       {0, 1, ArrFaceReliefTaken}},
      {"and pushing again",
       "250",
       ColRec('3', duQB, "B", "30", "100"),
       {ColRec('4', duQA, "C", "10", "50")},
       {0, 4, 8, 1, 5, 9}},
      {"the axial load typed 0",
       "0",
       ColRec('3', duQB, "B", "30", "100"),
       {ColRec('4', duQA, "C", "10", "50")},
       {0, 4, 8, 1, 5, 9}},
      {"the axial load pulling",
       "-400",
       ColRec('3', duQB, "B", "30", "100"),
       {ColRec('4', duQA, "C", "10", "50")},
       {0, 4, 8, 1, 5, 9, ArrUplift}},
      {"and pushing again",
       "250",
       ColRec('3', duQB, "B", "30", "100"),
       {ColRec('4', duQA, "C", "10", "50")},
       {0, 4, 8, 1, 5, 9}},
      {"the axial load and a variable load typed 0 together",
       "300",
       ColRec('3', duQB, "B", "30", "100"),
       {ColRec('4', duQA, "C", "0", "50")},
       {0, 1}},
  };
  TColLoadList L;
  L.SetLengthm(4);
  L.SetFaceDistances(150, 80, 70);
  float lengthm = 4;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // A new length each time as well: the arrangements do not follow it.
    lengthm += 0.01f;
    L.SetLengthm(lengthm);
    std::vector<TColumnLoadRec> rows{
        ColRec('A', duDead, "Roof", s.axial), ColRec('1', duDead, "A", "50", "100"),
        ColRec('1', duQB, "A", "30", "100"), ColRec('2', duDead, "B", "50", "100"), s.fourth};
    rows.insert(rows.end(), s.more.begin(), s.more.end());
    L.WriteBack(rows);
    ASSERT_EQ(L.ArrangementCount(), static_cast<int>(s.omit.size()));
    std::vector<unsigned> omit;
    for (const TColLoadArrangement& a : L.Arrangements()) omit.push_back(a.Omit);
    EXPECT_EQ(omit, s.omit);
  }
}

// A row written back with any one character of a text changed, at any
// place of a text of any length up to 24, is taken; one written back as it
// was leaves the load as it stands.
TEST_F(ColumnLoadsTest, ARowWrittenBackWithOneCharacterChangedIsTaken) {
  for (std::size_t n = 1; n <= 24; ++n) {
    for (std::size_t at = 0; at < n; ++at) {
      SCOPED_TRACE(std::to_string(n) + " characters, changed at " + std::to_string(at));
      const std::string was(n, '1');
      std::string now = was;
      now[at] = '2';
      for (int field = 0; field < 3; ++field) {
        TColLoadList L;
        auto row = [field](const std::string& T) {
          TColumnLoadRec r = ColRec('1', duDead, "Beam", "10", "100");
          (field == 0 ? r.LdName : field == 1 ? r.LoadXP : r.OffsetXP) = T;
          return r;
        };
        L.WriteBack({row(was)});
        const TBaseColLoad* kept = L.Items(0);
        L.WriteBack({row(was)});
        EXPECT_EQ(L.Items(0), kept);
        L.WriteBack({row(now)});
        const TColumnLoadRec& r = L.Items(0)->slData();
        EXPECT_EQ(field == 0 ? r.LdName : field == 1 ? r.LoadXP : r.OffsetXP, now) << field;
      }
    }
  }
}

// An editor writes every load back (SetLoads, as the loads grid does): a
// text read before is not read again, an edited one is, and what is kept
// never stands for another text, separators, or a text that could not be
// read. Expressions are read by the evaluator and kept; plain numbers are
// read as they stand, never by it. L = 4 m; face 1 at 150 mm.
//   A G 100, 1 Q 40 at 100: N = 1.35 x 100 + 1.5 x 40 = 195; M_y = 1.5 x 40 x 0.25 = 15
//   A G 200:                N = 1.35 x 200 + 60 = 330
//   offset 250:             M_y = 1.5 x 40 x (250 + 150)/1000 = 24
//   A G 50 before the rest: N = 195 + 1.35 x 50 = 262.5
TEST_F(ColumnLoadsTest, LoadsWrittenBackReadOnlyTheTextsThatChanged) {
  struct Step {
    const char* what;
    const char *first, *load, *offset;  // first: an axial load before the rest, or none
    long reads;                         // texts read by the evaluator
    double NEd, MyEd;
  } steps[] = {
      {"first", nullptr, "60+40", "100", 3, 195, 15},
      {"nothing changed", nullptr, "60+40", "100", 0, 195, 15},
      {"the load", nullptr, "160+40", "100", 1, 330, 15},
      {"the offset", nullptr, "160+40", "250", 1, 330, 24},
      {"both back as before", nullptr, "60+40", "100", 0, 195, 15},
      {"a text blank-padded", nullptr, " 60+40", "100", 1, 195, 15},
      // Every load moves down a row: only the new one is read.
      {"a load before the rest", "20+30", "60+40", "100", 1, 262.5, 15},
      {"and taken out again", nullptr, "60+40", "100", 0, 195, 15},
  };
  TColLoadList L;
  L.SetLengthm(4);
  L.SetOffDim12(150);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const long before = ColumnTextReads();
    std::vector<TColumnLoadRec> rows;
    if (s.first) rows.push_back(ColRec('A', duDead, "Wall", s.first));
    rows.push_back(ColRec('A', duDead, "Roof", s.load));
    rows.push_back(ColRec('1', duQA, "Floor", "25+15", s.offset));
    L.WriteBack(rows);
    EXPECT_EQ(L.Count(), static_cast<int>(rows.size()));
    EXPECT_NEAR(L.DesTotLoad(), s.NEd, 1e-3);
    EXPECT_NEAR(L.NetMomentMaj(), s.MyEd, 1e-3);
    EXPECT_FALSE(L.HasUnresolvedLoads());
    EXPECT_EQ(ColumnTextReads() - before, s.reads);
  }
  // The same loads typed as plain numbers: the offset, read before, is kept.
  for (const char* roof : {"100", "200", "100"}) {
    SCOPED_TRACE(roof);
    const long before = ColumnTextReads();
    SetLoads(L, {ColRec('A', duDead, "Roof", roof), ColRec('1', duQA, "Floor", "40", "100")});
    EXPECT_NEAR(L.DesTotLoad(), roof[0] == '1' ? 195 : 330, 1e-3);
    EXPECT_NEAR(L.NetMomentMaj(), 15, 1e-3);
    EXPECT_EQ(ColumnTextReads() - before, 0);
  }
  // A text with letters the evaluator passes over is refused each time it is
  // written back, never taken from what was kept.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    const long before = ColumnTextReads();
    SetLoads(L, {ColRec('A', duDead, "Roof", "l00"), ColRec('1', duQA, "Floor", "40", "100")});
    L.DesTotLoad();
    EXPECT_TRUE(L.HasUnresolvedLoads());
    EXPECT_EQ(ColumnTextReads() - before, 1);
    // Nor is it taken from what was kept by a reset asked after it was
    // found unreadable, as the edit and the selection after it both ask.
    for (int again = 0; again < 2; ++again) {
      L.MarkAllChanged();
      L.DesTotLoad();
      EXPECT_TRUE(L.HasUnresolvedLoads());
      EXPECT_EQ(ColumnTextReads() - before, 2 + again);
    }
  }
  // "2,5" under a decimal comma is 2.5 kN (N = 1.35 x 2.5 + 60 = 63.375);
  // under a decimal point it is no number, and the user is asked again.
  {
    platform::ScopedLocale comma(',', '.');
    SetLoads(L, {ColRec('A', duDead, "Roof", "2,5"), ColRec('1', duQA, "Floor", "40", "100")});
    EXPECT_NEAR(L.DesTotLoad(), 63.375, 1e-3);
    // A new load is written in the local format too.
    TColLoadList N;
    EXPECT_EQ(N.AddLoad()->LoadXP(), "0,00");
  }
  TColLoadList N;
  EXPECT_EQ(N.AddLoad()->LoadXP(), "0.00");
  const std::size_t asked = ui.corrections.size();
  ui.CancelCorrection();
  SetLoads(L, {ColRec('A', duDead, "Roof", "2,5"), ColRec('1', duQA, "Floor", "40", "100")});
  L.DesTotLoad();
  EXPECT_EQ(ui.corrections.size(), asked + 1);
  EXPECT_TRUE(L.HasUnresolvedLoads());
}
