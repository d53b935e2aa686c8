// Quiet column checks (a candidate of a selection, a trial arrangement of the
// loads) against the full check that writes the sheet: the same verdict,
// governing utilisation, fail modes and sizes, and no sheet lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "column_test_support.h"
#include "columns/baseplate.h"
#include "columns/baseplate_quiet.h"
#include "columns/stanchion_check.h"
#include "columns_test_support.h"
#include "platform/locale.h"
#include "post_test_support.h"
#include "stanchion_test_support.h"

using columntest::TSheetItem;

namespace {

const char* const Marker = "kept";

// A design item whose line lists hold one marker line each.
void Mark(TCalcItem& Item) {
  Item.DispLines.Clear();
  Item.PrintLines.Clear();
  Item.DispLines.Add(Marker);
  Item.PrintLines.Add(Marker);
}

bool OnlyMarker(const TCalcItem& Item) {
  return Item.DispLines.Count() == 1 && Item.DispLines[0] == Marker && Item.PrintLines.Count() == 1 &&
         Item.PrintLines[0] == Marker;
}

std::vector<TFailMode> Modes(const TCalcItem& Item) {
  std::vector<TFailMode> v;
  for (int m = fmBending; m <= fmVierendeel; ++m)
    if (Item.FailModes.Contains(static_cast<TFailMode>(m))) v.push_back(static_cast<TFailMode>(m));
  return v;
}

// A failing quiet pass stops at its first failure: each mode it records is
// one the full pass records.
void ExpectEachAmong(const std::vector<TFailMode>& Quiet, const std::vector<TFailMode>& Full) {
  for (TFailMode m : Quiet) EXPECT_NE(std::find(Full.begin(), Full.end(), m), Full.end()) << m;
}

class QuietStanchionCheck : public columntest::CatalogueFixture {};

struct StanchionCase {
  const char* Section;
  TStlGrade Grade;
  float Lm;
  double NEd;
  float My, Mz;
  int Passes;  // 1 or 0 where worked by hand; -1 where only the two passes are compared
};

// The quiet pass stops at its first failure, so a failing one records the
// first of the full pass's fail modes and no more; a passing one agrees with
// the full pass in every result.
TEST_F(QuietStanchionCheck, AgreesWithTheFullCheck) {
  const StanchionCase cases[] = {
      // 203x203x46 UC S275, 4.0 m: N_b,z,Rd = 970.0 kN and N_c,Rd = 1614.25 kN
      // (worked in the stanchion check tests): 900 kN passes, 1000 kN fails by
      // buckling, 1700 kN by compression.
      {"203x203x46 UC", S275, 4.0f, 900, 0, 0, 1},
      {"203x203x46 UC", S275, 4.0f, 1000, 0, 0, 0},
      {"203x203x46 UC", S275, 4.0f, 1700, 0, 0, 0},
      {"203x203x46 UC", S275, 0.5f, 900, 0, 0, 1},
      {"203x203x46 UC", S355, 4.0f, 300, 20, 4, -1},
      {"254x254x73 UC", S355, 4.2f, 1200, 24, 6, -1},
      {"254x254x73 UC", S355, 4.2f, 600, 300, 0, -1},
      {"305x305x97 UC", S275, 6.0f, 2000, 80, 10, -1},
      {"152x152x23 UC", S355, 3.0f, 200, 10, 2, -1},
      {"152x152x23 UC", S355, 3.0f, 200, 10, 30, -1},
      {"457x191x67 UB", S355, 5.0f, 300, 150, 0, -1},
      {"150x150x8.0 SHS", S355, 3.5f, 400, 15, 5, -1},
      {"168.3x10.0 CHS", S355, 3.5f, 500, 20, 10, -1},
      {"168.3x10.0 CHS", S355, 3.5f, 500, 0, 0, -1},
      // 1300 kN is above N_b,z,Rd = 970.0 kN, and 1300/1411.1 = 0.92 puts the
      // simplified interaction outside N_Ed/N_b,y,Rd <= 0.83: it fails.
      {"203x203x46 UC", S275, 4.0f, 1300, 5, 0, 0},
  };
  int passes = 0, fails = 0;
  for (const StanchionCase& c : cases) {
    SCOPED_TRACE(std::string(c.Section) + " N " + std::to_string(c.NEd) + " My " + std::to_string(c.My) +
                 " Mz " + std::to_string(c.Mz) + " L " + std::to_string(c.Lm));
    auto input = [&] {
      TStanchionInput in;
      in.SecIdx = Index(c.Section);
      in.Grade = c.Grade;
      in.Location = "Grid B2";
      in.Lengthm = c.Lm;
      in.EffLenXPMajor = in.EffLenXPMinor = "1.0L";
      in.LeYm = in.LeZm = c.Lm;
      in.NEd = c.NEd;
      in.NUnf = static_cast<float>(c.NEd / 1.4);
      in.MyEd = c.My;
      in.MzEd = c.Mz;
      return in;
    };
    TSheetItem full, quiet;
    TStanchionResult rf, rq;
    TStanchionInput inF = input(), inQ = input();
    const bool passF = StanchionCheck(full, inF, rf, true);
    Mark(quiet);
    const bool passQ = StanchionCheck(quiet, inQ, rq, false);
    if (c.Passes >= 0) {
      EXPECT_EQ(passF, c.Passes == 1);
    }
    EXPECT_EQ(passQ, passF);
    EXPECT_TRUE(OnlyMarker(quiet)) << "a quiet pass writes no sheet line";
    const std::vector<TFailMode> mf = Modes(full), mq = Modes(quiet);
    ++(passF ? passes : fails);
    if (passF) {
      EXPECT_TRUE(mq.empty());
      EXPECT_EQ(rq.GoverningUtil, rf.GoverningUtil);
      EXPECT_EQ(rq.GoverningName, rf.GoverningName);
      EXPECT_EQ(rq.SumStress, rf.SumStress);
      EXPECT_EQ(rq.SectClass, rf.SectClass);
      EXPECT_EQ(rq.NbzRd, rf.NbzRd);
      EXPECT_EQ(rq.MbyRd, rf.MbyRd);
    } else {
      ASSERT_FALSE(mq.empty());
      ExpectEachAmong(mq, mf);
    }
  }
  EXPECT_GE(passes, 5);
  EXPECT_GE(fails, 3);
}

// A selection passes over a candidate too weak for the axial load alone
// without the rest of its check: only ever one the quiet pass fails.
// 203x203x46 UC S275, 4.0 m: N_b,z,Rd = 970.0 kN, N_c,Rd = 1614.25 kN (worked
// in the stanchion check tests).
TEST_F(QuietStanchionCheck, TheAxialScreenPassesOverOnlyWhatThePassFails) {
  TStlSection& s = *SectionByIndex(Index("203x203x46 UC"));
  EXPECT_FALSE(StanchionFailsAxially(s, S275, 960, 4, 4));
  EXPECT_TRUE(StanchionFailsAxially(s, S275, 980, 4, 4));
  EXPECT_FALSE(StanchionFailsAxially(s, S275, 980, 4, 0)) << "restrained about z-z: N_b,y,Rd governs";
  EXPECT_TRUE(StanchionFailsAxially(s, S275, 1700, 0, 0));
  EXPECT_FALSE(StanchionFailsAxially(s, S275, -1700, 4, 4)) << "a tie does not buckle";

  // Every section, both grades, loads at and about its resistances, with and
  // without moments: what the screen passes over, the pass fails; and where
  // the pass fails on compression or buckling, the screen saw it (a circular
  // hollow section apart, which it leaves to the pass).
  int screened = 0, passedUnscreened = 0;
  for (TStlSection* sec = FirstSection[soWeight]; sec; sec = sec->Next[soWeight])
    for (TStlGrade g : {S275, S355})
      for (auto [Lm, LzShare] : {std::pair{0.0f, 1.0f}, {2.5f, 0.7f}, {6.0f, 0.7f}, {6.0f, 0.0f}}) {
        auto input = [&](double NEd, float My) {
          TStanchionInput in;
          in.SecIdx = sec->IdxNo();
          in.Grade = g;
          in.KeepGrade = true;
          in.Location = "Grid B2";
          in.Lengthm = Lm > 0 ? Lm : 3;
          in.EffLenXPMajor = in.EffLenXPMinor = "1.0L";
          in.LeYm = Lm;
          in.LeZm = Lm * LzShare;
          in.NEd = NEd;
          in.NUnf = static_cast<float>(NEd / 1.4);
          in.MyEd = My;
          return in;
        };
        TSheetItem probe;
        TStanchionResult resist;
        TStanchionInput low = input(1, 0);
        StanchionCheck(probe, low, resist, false);
        std::vector<double> loads;
        for (double at : {double{resist.NcRd}, double{resist.NbyRd}, double{resist.NbzRd}})
          for (double f : {0.5, 0.95, 0.99, 1 - 1e-6, 1.0, 1 + 1e-6}) loads.push_back(at * f);
        for (double NEd : loads)
          for (float My : {0.0f, 20.0f}) {
            TStanchionInput in = input(NEd, My);
            const bool screen = StanchionFailsAxially(*sec, g, in.NEd, in.LeYm, in.LeZm);
            TSheetItem quiet;
            TStanchionResult r;
            const bool passes = StanchionCheck(quiet, in, r, false);
            const std::vector<TFailMode> m = Modes(quiet);
            const bool axial = std::find(m.begin(), m.end(), fmCompression) != m.end() ||
                               std::find(m.begin(), m.end(), fmBuckling) != m.end();
            const std::string what = sec->Name() + " " + StlGradeNames[g] + " L " + std::to_string(Lm) +
                                     " N " + std::to_string(NEd);
            if (screen) {
              EXPECT_FALSE(passes) << what;
            }
            if (axial && !sec->IsCHS()) {
              EXPECT_TRUE(screen) << what;
            }
            screened += screen ? 1 : 0;
            passedUnscreened += !screen && passes ? 1 : 0;
          }
      }
  EXPECT_GT(screened, 100);
  EXPECT_GT(passedUnscreened, 100);
}

// A selection also passes over a candidate that carries the axial load but
// whose sum of ratios, taken with the larger modulus of each axis and no
// lateral-torsional buckling, already exceeds 1: only ever one the quiet pass
// fails. 203x203x46 UC S275 at 4.0 m: N_b,z,Rd = 970.0 kN (as above);
// W_pl,y = 497 cm3, W_pl,z = 231 cm3 (the catalogue), f_y = 275 N/mm2 (t_f = 11.0
// mm <= 16): M_pl,y = 275 x 497/1000 = 136.7 kNm, M_pl,z = 275 x 231/1000 = 63.5 kNm.
//   485 kN, 60 kNm about y-y: 485/970.0 + 60/136.7 = 0.500 + 0.439 = 0.939: not passed over;
//   485 kN, 75 kNm: 0.500 + 0.549 = 1.049: passed over;
//   485 kN, 0 / 12 kNm about z-z: 0.500 + 1.5 x 12/63.5 = 0.783: not; 20 kNm: 0.972: not;
//   22 kNm: 1.020: passed over.
TEST_F(QuietStanchionCheck, TheCombinedScreenPassesOverOnlyWhatThePassFails) {
  TStlSection& s = *SectionByIndex(Index("203x203x46 UC"));
  const double least = StanchionLeastAxialResistance(s, S275, 4, 4);
  EXPECT_NEAR(least, 970.0, 0.1);
  EXPECT_FALSE(StanchionFailsCombined(s, S275, 485, 60, 0, least));
  EXPECT_TRUE(StanchionFailsCombined(s, S275, 485, 75, 0, least));
  EXPECT_FALSE(StanchionFailsCombined(s, S275, 485, 0, 20, least));
  EXPECT_TRUE(StanchionFailsCombined(s, S275, 485, 0, 22, least));
  EXPECT_FALSE(StanchionFailsCombined(s, S275, 485, 0, 0, least)) << "no moment: the axial screen's";
  EXPECT_FALSE(StanchionFailsCombined(s, S275, -485, 75, 0, least)) << "a tie is the pass's";

  // Every section, both grades, loads and moments about the limits: what
  // the screen passes over, the pass fails; and the whole screen too, with
  // lateral-torsional buckling bounded and the limit N_Ed/N_b,y,Rd <= 0.83.
  int screened = 0, passedUnscreened = 0, wholeScreened = 0;
  struct TLengths {
    float Lm, LzShare, C1;
  };
  for (TStlSection* sec = FirstSection[soWeight]; sec; sec = sec->Next[soWeight])
    for (TStlGrade g : {S275, S355})
      for (auto [Lm, LzShare, C1] : {TLengths{2.5f, 0.7f, 1.0f},
                                     {6.0f, 1.0f, 1.0f},
                                     {6.0f, 1.0f, 2.2f},
                                     {9.0f, 1.0f, 0.0f},
                                     {6.0f, 0.0f, 1.0f}}) {
        const double resist = StanchionLeastAxialResistance(*sec, g, Lm, Lm * LzShare);
        if (!std::isfinite(resist)) continue;
        const double fy = sec->GetPy(g);
        const double mpy = fy * std::max(sec->SMajor, sec->ZMajor) / 1000;
        const double mpz = fy * std::max(sec->SMinor, sec->Zy()) / 1000;
        for (double nShare : {0.05, 0.3, 0.6, 0.85, 0.9})
          for (auto [yShare, zShare] :
               {std::pair{0.5, 0.0}, {0.9, 0.0}, {1.2, 0.0}, {0.0, 0.3}, {0.3, 0.2}, {0.6, 0.3}, {0.2, 0.5}})
            for (double f : {0.97, 1 - 1e-6, 1.0, 1 + 1e-6, 1.03}) {
              const double NEd = resist * nShare;
              const auto My = static_cast<float>(mpy * yShare * f);
              const auto Mz = static_cast<float>(mpz * zShare * f);
              TStanchionInput in;
              in.SecIdx = sec->IdxNo();
              in.Grade = g;
              in.KeepGrade = true;
              in.Location = "Grid B2";
              in.Lengthm = Lm;
              in.EffLenXPMajor = in.EffLenXPMinor = "1.0L";
              in.LeYm = Lm;
              in.LeZm = Lm * LzShare;
              in.NEd = NEd;
              in.NUnf = static_cast<float>(NEd / 1.4);
              in.MyEd = My;
              in.MzEd = Mz;
              in.C1 = C1;
              const bool screen = StanchionFailsCombined(*sec, g, NEd, My, Mz, resist);
              const bool whole = StanchionFailsCombined(*sec, g, NEd, My, Mz, in.LeYm, in.LeZm, C1);
              TSheetItem quiet;
              TStanchionResult r;
              const bool passes = StanchionCheck(quiet, in, r, false);
              const std::string what = sec->Name() + " " + StlGradeNames[g] + " L " + std::to_string(Lm) +
                                       " C1 " + std::to_string(C1) + " N " + std::to_string(NEd) + " My " +
                                       std::to_string(My) + " Mz " + std::to_string(Mz);
              if (screen) {
                EXPECT_FALSE(passes) << what;
              }
              if (whole) {
                EXPECT_FALSE(passes) << what;
              }
              // The whole screen sees at least what its first part sees.
              if (screen) {
                EXPECT_TRUE(whole) << what;
              }
              screened += screen ? 1 : 0;
              wholeScreened += whole && !screen ? 1 : 0;
              passedUnscreened += !whole && passes ? 1 : 0;
            }
      }
  EXPECT_GT(screened, 1000);
  EXPECT_GT(wholeScreened, 1000) << "buckling and the limit pass over more";
  EXPECT_GT(passedUnscreened, 1000);
}

// The base plate sized quietly has the sizes of the full pass and writes nothing.
class QuietBasePlate : public columntest::CatalogueFixture {};

TEST_F(QuietBasePlate, SizesAsTheFullPassWithoutLines) {
  struct Case {
    const char* Section;
    double NEd;
    int fck;
  };
  const Case cases[] = {
      {"203x203x46 UC", 900, 25}, {"203x203x46 UC", 60, 20},    {"305x305x97 UC", 3000, 40},
      {"457x191x67 UB", 800, 30}, {"150x150x8.0 SHS", 700, 25}, {"168.3x10.0 CHS", 500, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Section) + " " + std::to_string(c.NEd));
    TStlSection& s = *SectionByIndex(Index(c.Section));
    TBaseplateData dF, dQ;
    dF.Basefck = dQ.Basefck = c.fck;
    dF.BaseConcGradeName = dQ.BaseConcGradeName = "C";
    TSheetItem full, quiet;
    const TBaseplateResult rF = AddColumnBasePlate(full, s, c.NEd, dF, true);
    Mark(quiet);
    const TBaseplateResult rQ = AddColumnBasePlate(quiet, s, c.NEd, dQ, false);
    EXPECT_TRUE(OnlyMarker(quiet));
    EXPECT_EQ(rQ.K, rF.K);
    EXPECT_EQ(rQ.MinT, rF.MinT);
    EXPECT_EQ(rQ.Fy, rF.Fy);
    EXPECT_EQ(dQ.BaseMinB, dF.BaseMinB);
    EXPECT_EQ(dQ.BaseMinD, dF.BaseMinD);
    EXPECT_EQ(dQ.BaseMinT, dF.BaseMinT);
    EXPECT_EQ(dQ.BaseB, dF.BaseB);
    EXPECT_EQ(dQ.BaseD, dF.BaseD);
    EXPECT_EQ(dQ.BaseT, dF.BaseT);
    EXPECT_TRUE(quiet.MemberOK());
  }
  // 203x203x46 UC under 900 kN on C25/30 (worked in the base plate tests):
  // c = 42.01 mm, plate 288 x 288 minimum, 16.83 mm -> 17 mm.
  TBaseplateData d;
  d.Basefck = 25;
  TSheetItem quiet;
  const TBaseplateResult r =
      AddColumnBasePlate(quiet, *SectionByIndex(Index("203x203x46 UC")), 900, d, false);
  EXPECT_NEAR(r.K, 42.01, 0.02);
  EXPECT_NEAR(r.MinT, 16.83, 0.01);
  EXPECT_EQ(d.BaseMinB, 288);
  EXPECT_EQ(d.BaseMinT, 17);
  EXPECT_EQ(quiet.PrintLines.Count(), 0);
  EXPECT_EQ(quiet.DispLines.Count(), 0);
}

// The stanchion's quiet plate, worked apart from the sheet's, gives the
// sheet's numbers to the bit on many plates: loads of either sign, chosen
// sizes and thicknesses, strengths outside those taken; and its thickness
// where the thickness changes its row of yield strengths.
TEST_F(QuietBasePlate, TheStanchionsQuietPlateGivesTheSheetsNumbers) {
  const char* const sections[] = {"203x203x46 UC",   "356x406x634 UC", "457x191x67 UB",
                                  "150x150x8.0 SHS", "168.3x10.0 CHS", "200x100x10.0 RHS"};
  std::mt19937 rng(88);
  auto in = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  int sized = 0;
  for (int n = 0; n < 3000; ++n) {
    TStlSection& s = *SectionByIndex(Index(sections[n % 6]));
    // Loads up to past any plate, a few in tension or nought.
    double NEd = std::uniform_real_distribution<double>(0, 1)(rng) * std::pow(10.0, in(0, 6));
    if (n % 50 == 0) NEd = -NEd;
    TBaseplateData d;
    d.BaseB = in(0, 3) ? 0 : in(-50, 1200);
    d.BaseD = in(0, 3) ? 0 : in(-50, 1200);
    d.BaseT = in(0, 2) ? 0 : in(-5, 260);
    d.Basefck = in(0, 5) ? in(MinBasefck, MaxBasefck) : in(-1, 60) * in(0, 1);
    d.BaseConcGradeName = "C";
    const double uplift = n % 40 == 0 ? -100.0 : 0.0;
    SCOPED_TRACE(std::string(sections[n % 6]) + " NEd " + std::to_string(NEd) + " fck " +
                 std::to_string(d.Basefck) + " T " + std::to_string(d.BaseT));
    const TBaseplateSizes chosen = d;
    TBaseplateSizes dQ = d;
    TSheetItem full, quiet;
    const TBaseplateResult rF = AddColumnBasePlate(full, s, NEd, d, true, uplift);
    const TQuietBaseplate rQ = QuietColumnBasePlate(quiet, s, NEd, dQ, uplift);
    EXPECT_EQ(rQ.K, rF.K);
    EXPECT_EQ(rQ.MinT, rF.MinT);
    EXPECT_EQ(rQ.Util, rF.Util);
    EXPECT_EQ(dQ.BaseB, d.BaseB);
    EXPECT_EQ(dQ.BaseD, d.BaseD);
    EXPECT_EQ(dQ.BaseT, d.BaseT);
    EXPECT_EQ(dQ.BaseMinB, d.BaseMinB);
    EXPECT_EQ(dQ.BaseMinD, d.BaseMinD);
    EXPECT_EQ(dQ.BaseMinT, d.BaseMinT);
    EXPECT_EQ(dQ.Basefck, d.Basefck);
    EXPECT_EQ(Modes(quiet), Modes(full));
    if (rF.Util > 0) {
      ++sized;
      // A plate smaller than its least is raised to the next size offered.
      EXPECT_EQ(dQ.BaseB, chosen.BaseB < dQ.BaseMinB ? RoundUpSize(dQ.BaseMinB) : chosen.BaseB);
      EXPECT_EQ(dQ.BaseD, chosen.BaseD < dQ.BaseMinD ? RoundUpSize(dQ.BaseMinD) : chosen.BaseD);
      EXPECT_EQ(dQ.BaseT, dQ.BaseMinT <= chosen.BaseT && chosen.BaseT > 0 ? chosen.BaseT
                                                                          : NextPlateThickness(dQ.BaseMinT));
    }
  }
  EXPECT_GT(sized, 500);
  // Close to each row's largest thickness, where 3 f_jd c^2 is within a few
  // parts in 1e9 of t^2 f_y, the row the bounds give is the row the
  // thicknesses keep, walked one at a time; -1 leaves it to the walk.
  using namespace baseplate_detail;
  int near = 0;
  for (const TStrength& st : Strengths)
    for (int k = 0; k < PlateFyRowCount; ++k) {
      const double c0 = PlateFyUpTo[k] * std::sqrt(PlateFyOf[k] / (3 * st.fjd));
      for (int i = -400; i <= 400; ++i) {
        const double c = c0 * (1 + i * 1e-11);
        const TPlateThickness walked = PlateThicknessByRows(c, st), t = PlateThickness(c, st);
        EXPECT_EQ(t.fy, walked.fy) << c;
        EXPECT_EQ(t.tmin, walked.tmin) << c;
        const int row = PlateFyRowByBounds(c * c * (3 * st.fjd));
        if (row < 0) {
          ++near;
        } else {
          EXPECT_EQ(PlateFyOf[row], walked.fy) << c;
          EXPECT_EQ(c * st.Root[row], walked.tmin) << c;
        }
      }
    }
  EXPECT_GT(near, 1000);
}

// The stanchion item: a quiet pass (as each candidate of a selection gets)
// against the full one, with and without a base plate.
class QuietStanchionItem : public coltest::StanchionFixture {
protected:
  // A column of 4.2 m under an axial load and beams on faces 1 and 3, to be
  // sized by weight from the UCs.
  TJxStanchion* SelectingColumn() {
    TJxStanchion* c =
        Column("152x152x23 UC", S355, 4.2f,
               {coltest::ColRec('A', duDead, "Roof", "900"), coltest::ColRec('A', duQA, "Floor", "500"),
                coltest::ColRec('1', duDead, "Beam B1", "150", "100"),
                coltest::ColRec('3', duQA, "Beam B2", "60", "100")});
    c->Data.SetStlSort(soWeight);
    c->Data.SetUseWhat("C");
    return c;
  }
};

TEST_F(QuietStanchionItem, QuietPassAgreesWithTheFullPass) {
  struct Case {
    const char* Section;
    TStlGrade Grade;
    float Lm;
    const char *Axial, *Face1, *Face3;
    bool Base;
  };
  const Case cases[] = {
      {"203x203x46 UC", S275, 4.0f, "300", "60", "20", false},
      {"203x203x46 UC", S275, 4.0f, "300", "60", "20", true},
      {"203x203x46 UC", S275, 4.0f, "500", "100", "40", true},
      {"254x254x73 UC", S355, 4.2f, "900", "150", "60", true},
      {"152x152x23 UC", S355, 3.0f, "150", "40", "0", false},
      {"152x152x23 UC", S355, 5.0f, "600", "200", "80", true},
      {"150x150x8.0 SHS", S355, 3.5f, "300", "50", "50", true},
  };
  int passes = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.Section) + (k.Base ? " with base" : ""));
    TJxStanchion* c = Column(k.Section, k.Grade, k.Lm,
                             {coltest::ColRec('A', duDead, "Roof", k.Axial),
                              coltest::ColRec('1', duDead, "Beam B1", k.Face1, "100"),
                              coltest::ColRec('3', duQA, "Beam B2", k.Face3, "100")});
    c->Data.SetBase(k.Base);
    c->Data.SetBasefck(25);
    c->Calc(true);
    const bool passF = c->MemberOK();
    const TStanchionResult rF = c->R;
    const std::vector<TFailMode> mF = Modes(*c);
    const int minB = c->Data.BaseMinB(), minT = static_cast<int>(c->Data.BaseMinT());
    Mark(*c);
    const bool passQ = c->Calc(false);
    passes += passF ? 1 : 0;
    EXPECT_EQ(passQ, passF);
    EXPECT_TRUE(OnlyMarker(*c)) << "a quiet pass writes no sheet line";
    if (passF) {
      EXPECT_EQ(c->R.GoverningUtil, rF.GoverningUtil);
      EXPECT_EQ(c->R.SumStress, rF.SumStress);
      EXPECT_TRUE(Modes(*c).empty());
    } else {
      ExpectEachAmong(Modes(*c), mF);
    }
    if (k.Base && passF) {
      EXPECT_EQ(c->Data.BaseMinB(), minB);
      EXPECT_EQ(static_cast<int>(c->Data.BaseMinT()), minT);
    }
  }
  EXPECT_GE(passes, 3);
}

// A selection sizes each candidate quietly, passing over those too weak for
// the axial load alone: the section chosen is the one a section-by-section
// full check finds first, and the sheet is the chosen one's. Columns where the
// axial load, the moments, or beams on opposite faces govern, in both grades.
TEST_F(QuietStanchionItem, SelectionChoosesTheFirstSectionTheFullCheckPasses) {
  using coltest::ColRec;
  struct Case {
    const char* what;
    TStlGrade grade;
    float Lm;
    const char* families;
    TUseEquation eq;
    std::vector<TColumnLoadRec> loads;
  };
  const std::vector<Case> cases = {
      {"axial with beams on faces 1 and 3",
       S355,
       4.2f,
       "C",
       ueq610,
       {ColRec('A', duDead, "Roof", "900"), ColRec('A', duQA, "Floor", "500"),
        ColRec('1', duDead, "Beam B1", "150", "100"), ColRec('3', duQA, "Beam B2", "60", "100")}},
      {"heavy axial load",
       S275,
       3.5f,
       "C",
       ueq610,
       {ColRec('A', duDead, "Roof", "3000"), ColRec('A', duQB, "Floors", "1500")}},
      {"a light load with a beam far off its face",
       S355,
       3.0f,
       "C",
       ueq610,
       {ColRec('A', duDead, "Roof", "120"), ColRec('1', duDead, "Beam", "90", "400")}},
      {"beams on opposite faces, UB or UC, 6.10a/b",
       S355,
       5.0f,
       "BC",
       ueq610ab,
       {ColRec('A', duDead, "Roof", "400"), ColRec('1', duDead, "Beam B1", "150", "100"),
        ColRec('2', duQA, "Beam B2", "150", "100"), ColRec('1', duQA, "Beam B1", "90", "100")}},
      {"a tall column", S275, 8.0f, "C", ueq610, {ColRec('A', duDead, "Roof", "800")}},
      // 1.35 x 716 = 966.6 kN, 99.7 % of N_b,z,Rd = 970.0 kN of a 203x203x46 UC
      // in S275 at 4.0 m: a section that only just carries it.
      {"just within a section's buckling resistance",
       S275,
       4.0f,
       "C",
       ueq610,
       {ColRec('A', duDead, "Roof", "716")}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ProjectInfo.UseEq = k.eq;
    TJxStanchion* c = Column("152x152x23 UC", k.grade, k.Lm, {});
    for (const TColumnLoadRec& r : k.loads) c->Loads.AddLoad()->SetslData(r);
    c->Data.SetStlSort(soWeight);
    c->Data.SetUseWhat(k.families);
    c->SetEdited(true);
    c->AutoSelect();
    ASSERT_TRUE(c->MemberOK());
    const int chosen = c->Data.StlSecIdx();
    const std::vector<std::string> sheet = c->PrintLines.Lines();
    int first = -1;
    c->Data.SetStlSort(soCheck);
    for (TStlSection* s = FirstSection[soWeight]; s; s = s->Next[soWeight]) {
      if (std::string(k.families).find(s->SecCode()) == std::string::npos) continue;
      c->Data.SetStlSecIdx(s->IdxNo());
      c->Loads.ResetAll(0);
      if (c->Calc(true)) {
        first = s->IdxNo();
        break;
      }
    }
    EXPECT_EQ(chosen, first);
    EXPECT_NE(chosen, SteelSecIndexByName("152x152x23 UC")) << "the walk went past its first section";
    c->Data.SetStlSecIdx(chosen);
    c->Loads.ResetAll(0);
    c->Calc(true);
    EXPECT_EQ(c->PrintLines.Lines(), sheet);
  }
  ProjectInfo.UseEq = ueq610;
}

// A selection keeps each section's least axial resistance, which screens its
// candidates, from one selection to the next. Every edit that changes what it
// depends on (the effective lengths, the length, the grade, the catalogue)
// gives the section a fresh column with the same input chooses, and so does a
// change of the load, which it does not depend on. A kept value too low would
// pass over the section that should be chosen: each step below makes the
// column stronger or lighter after a weaker or heavier one. The loads the
// grid writes back unchanged keep their values: a floor load's duration set
// by its code, and a beam's offset or face written back, are read afresh. The
// effective lengths kept through a reset are read afresh when the number
// separators change under the same texts: "1,5L" read under a decimal comma
// is no length under a decimal point, and the column is then refused.
TEST_F(QuietStanchionItem, AnEditGivesTheSelectionAFreshColumnMakes) {
  struct Input {
    TStlGrade grade = S355;
    float Lm = 4.2f;
    std::string le = "1.0L", roof = "900", floorDur = "QA", beamOffset = "100";
    char beamFace = '1';
    // The decimal separator; the thousands one is the other of '.' and ','.
    char decimal = '.';
    bool passes = true;
  };
  auto design = [](TJxStanchion& c, const Input& in) {
    c.Loads.Items(0)->SetLoadXP(in.roof);
    std::vector<TColumnLoadRec> rows;
    for (int i = 0; i < c.Loads.Count(); ++i) rows.push_back(c.Loads.Items(i)->slData());
    rows[2].OffsetXP = in.beamOffset;
    rows[2].ActsAt = in.beamFace;
    c.Loads.WriteBack(rows);
    c.Loads.Items(1)->SetDurStr(in.floorDur);
    c.Loads.SetLengthm(in.Lm);
    c.Loads.SetEffLenXPMajor(in.le);
    c.Loads.SetEffLenXPMinor(in.le);
    c.Data.SetStlGrade(in.grade);
    c.Data.SetStlSort(soWeight);
    c.Data.SetUseWhat("C");
    c.SetEdited(true);
    c.AutoSelect();
    EXPECT_EQ(c.MemberOK(), in.passes);
    return std::tuple{c.Data.StlSecIdx(), c.R.SumStress, c.MemberOK()};
  };
  // A column made with the input as it stands: none of its loads was ever
  // read otherwise.
  auto made = [&](const Input& in) {
    using coltest::ColRec;
    return Column(
        "152x152x23 UC", in.grade, in.Lm,
        {ColRec('A', duDead, "Roof", in.roof), ColRec('A', LoadDurationOfCode(in.floorDur), "Floor", "500"),
         ColRec(in.beamFace, duDead, "Beam B1", "150", in.beamOffset),
         ColRec('3', duQA, "Beam B2", "60", "100")});
  };
  TJxStanchion* kept = SelectingColumn();
  auto step = [&](const Input& in) {
    const platform::ScopedLocale separators(in.decimal, in.decimal == '.' ? ',' : '.');
    const auto [sec, sum, ok] = design(*kept, in);
    const auto [freshSec, freshSum, freshOk] = design(*made(in), in);
    EXPECT_EQ(ok, freshOk);
    // A column refused keeps the section it had.
    if (in.passes) {
      EXPECT_EQ(sec, freshSec) << SectionByIndex(sec)->Name() << " for " << SectionByIndex(freshSec)->Name();
      EXPECT_EQ(sum, freshSum);
    }
    return sec;
  };
  std::set<int> chosen;
  Input in;
  struct Edit {
    const char* what;
    void (*apply)(Input&);
  };
  const Edit edits[] = {
      {"as made", [](Input&) {}},
      {"a heavier load", [](Input& i) { i.roof = "2400"; }},
      {"a lighter one", [](Input& i) { i.roof = "700"; }},
      {"the roof lifts", [](Input& i) { i.roof = "-2000"; }},
      {"it bears again", [](Input& i) { i.roof = "700"; }},
      // 500 kN at 1.35 rather than 1.5, then at 1.5 again.
      {"the floor load permanent", [](Input& i) { i.floorDur = "G"; }},
      {"and imposed again", [](Input& i) { i.floorDur = "QA"; }},
      {"the beam far off its face", [](Input& i) { i.beamOffset = "900"; }},
      {"the beam on face 2", [](Input& i) { i.beamFace = '2'; }},
      // Opposite B2's variable load on face 3: two arrangements, then one again.
      {"the beam on face 4", [](Input& i) { i.beamFace = '4'; }},
      {"the beam back near face 1",
       [](Input& i) {
         i.beamFace = '1';
         i.beamOffset = "100";
       }},
      {"longer", [](Input& i) { i.Lm = 8.0f; }},
      {"shorter", [](Input& i) { i.Lm = 3.0f; }},
      {"effective lengths 2.0L", [](Input& i) { i.le = "2.0L"; }},
      {"effective lengths 0.7L", [](Input& i) { i.le = "0.7L"; }},
      {"S275", [](Input& i) { i.grade = S275; }},
      {"S355 again", [](Input& i) { i.grade = S355; }},
      // 1.5 x 0.5 = 0.75 m under a decimal comma.
      {"0.5 m long, effective lengths 1,5L under a decimal comma",
       [](Input& i) {
         i.Lm = 0.5f;
         i.le = "1,5L";
         i.decimal = ',';
       }},
      {"the same texts under a decimal point",
       [](Input& i) {
         i.decimal = '.';
         i.passes = false;
       }},
      {"4.2 m, effective lengths 1.0L",
       [](Input& i) {
         i.Lm = 4.2f;
         i.le = "1.0L";
         i.passes = true;
       }},
      // N_Ed = 1.35 x (800 + 150) + 1.5 x (500 + 60) = 2122.5 kN: 59.8 cm2
      // at 355 N/mm2, more than a 203x203x46 UC's 58.7 cm2.
      {"a roof load of 800 kN", [](Input& i) { i.roof = "800"; }},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.what);
    e.apply(in);
    chosen.insert(step(in));
  }
  EXPECT_GE(chosen.size(), 4u) << "the edits change the section chosen";

  // The catalogue read again with the section chosen made slender (i_y and
  // i_z halved), then with every UC three times as strong at the same
  // slenderness (A, I, W, I_w and I_t tripled: the UCs keep their order by
  // weight), then as shipped: each time the column takes what the catalogue
  // now holds, the first UC whose full check passes. A walk that still passed
  // over the UCs too small for the shipped areas would miss the stout light
  // one that passes.
  const int x = kept->Data.StlSecIdx();
  const std::string name = SectionByIndex(x)->Name();
  std::ifstream shipped(LINTORA_DATA_DIR "/steel_sections.sdf");
  std::ostringstream weak, stout;
  bool found = false;
  const auto join = [](const std::vector<std::string>& f) {
    std::string line;
    for (std::size_t i = 0; i < f.size(); ++i) line += (i ? "," : "") + f[i];
    return line;
  };
  for (std::string line; std::getline(shipped, line);) {
    std::vector<std::string> f;
    std::stringstream ls(line);
    for (std::string field; std::getline(ls, field, ',');) f.push_back(field);
    std::string weakLine = line, stoutLine = line;
    if (f.size() >= 15 && f[1] + "x" + f[2] + "x" + f[3] + " " + f[0] == name) {
      found = true;
      std::vector<std::string> w = f;
      for (std::size_t i : {13u, 14u}) w[i] = std::to_string(std::stod(w[i]) / 2);
      weakLine = join(w);
    }
    if (f.size() >= 21 && f[0] == "UC") {
      for (std::size_t i : {10u, 11u, 12u, 15u, 16u, 17u, 18u, 19u, 20u})
        f[i] = std::to_string(std::stod(f[i]) * 3);
      stoutLine = join(f);
    }
    weak << weakLine << "\n";
    stout << stoutLine << "\n";
  }
  ASSERT_TRUE(found) << name;
  const std::string weakFile = ::testing::TempDir() + "/weak_sections.sdf";
  const std::string stoutFile = ::testing::TempDir() + "/stout_sections.sdf";
  std::ofstream(weakFile) << weak.str();
  std::ofstream(stoutFile) << stout.str();
  // The first UC by weight whose full check passes, tried section by section.
  auto firstPassing = [&](const Input& in) {
    TJxStanchion* c = made(in);
    c->Loads.SetEffLenXPMajor(in.le);
    c->Loads.SetEffLenXPMinor(in.le);
    c->Data.SetStlSort(soCheck);
    for (TStlSection* s = FirstSection[soWeight]; s; s = s->Next[soWeight]) {
      if (s->SecCode() != 'C') continue;
      c->Data.SetStlSecIdx(s->IdxNo());
      c->Loads.ResetAll(0);
      if (c->Calc(true)) return s->IdxNo();
    }
    return -1;
  };
  for (const std::string& file : {weakFile, stoutFile, std::string(LINTORA_DATA_DIR "/steel_sections.sdf")}) {
    SCOPED_TRACE(file);
    ResetSteelCatalogue();
    std::string f = file;
    LoadSteelData(f);
    ASSERT_EQ(SectionByIndex(x)->Name(), name);
    const int got = step(in);
    EXPECT_EQ(got, firstPassing(in));
    if (file == weakFile) {
      EXPECT_NE(got, x) << "the slender section is passed over";
    } else if (file == stoutFile) {
      EXPECT_LT(SectionByIndex(got)->CSA, SectionByIndex(x)->CSA) << "a lighter UC passes";
    } else {
      EXPECT_EQ(got, x);
    }
  }
}

// A selection derives the column's loads once for all its candidates, which
// differ only in the distances to their faces: a reaction brought forward is
// fetched once for the walk, and once more when the chosen section's sheet
// is written, however many sections are tried.
TEST_F(QuietStanchionItem, ASelectionFetchesWhatItBringsForwardOnce) {
  // 5 m beam, 30 kN/m dead: R1 = 75 kN on face 1.
  AddBeam(5, "B1", {beamtest::Rec('U', duDead, "Floor", "30")});
  TJxStanchion* c = Column(
      "152x152x23 UC", S355, 4.2f,
      {coltest::ColRec('A', duDead, "Roof", "900"), coltest::ColRec('1', duDead, "Beam B1", "#1R1", "100"),
       coltest::ColRec('3', duQA, "Beam B2", "60", "100")});
  const platform::MessageHandler fetch = main.Handler(WM_APP_GETREACTIONS1);
  int fetches = 0;
  main.On(WM_APP_GETREACTIONS1, [&](platform::WPARAM w, platform::LPARAM l) {
    ++fetches;
    return fetch(w, l);
  });
  c->Data.SetStlSort(soWeight);
  c->Data.SetUseWhat("C");
  c->SetEdited(true);
  fetches = 0;
  c->Select();
  EXPECT_EQ(fetches, 1);
  ASSERT_TRUE(c->MemberOK());
  // N_Ed = 1.35 x (900 + 75) + 1.5 x 60 = 1406.25 kN: the walk starts above
  // 1406.25 x 10/355 = 39.6 cm2 and tries several UCs before one passes.
  EXPECT_NEAR(c->R.TotFact, 1406.25, 0.01);
  EXPECT_GT(SectionByIndex(c->Data.StlSecIdx())->CSA, 39.6);
  c->WriteOwedSheet();
  EXPECT_EQ(fetches, 2);
  main.On(WM_APP_GETREACTIONS1, fetch);
}

// A selection's candidates ask for their moments without moving the loads to
// their faces: once the walk ends the loads stand at the chosen section's
// faces (the last tried), as the load table and the reactions read them.
TEST_F(QuietStanchionItem, AfterASelectionTheLoadsStandAtTheChosenSectionsFaces) {
  TJxStanchion* c = SelectingColumn();
  c->SetEdited(true);
  c->Select();
  ASSERT_TRUE(c->MemberOK());
  TStlSection* s = SectionByIndex(c->Data.StlSecIdx());
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s->IdxNo(), SteelSecIndexByName("152x152x23 UC")) << "the walk went past its first section";
  EXPECT_EQ(c->Loads.OffDim12(), s->GetOffsetAdj(1));
  EXPECT_EQ(c->Loads.OffDim3(), s->GetOffsetAdj(3));
  EXPECT_EQ(c->Loads.OffDim4(), s->GetOffsetAdj(4));
  // Face 1: 150 kN dead 100 mm off a face h/2 from the axis.
  EXPECT_NEAR(c->Loads.Items(2)->GetMomMaj(eqNoFactor), 150 * (100 + s->GetOffsetAdj(1)) / 1000, 1e-3);
}

// The sheet of the section a selection chose is written when it is shown: a
// selection that passes leaves it owed, with the full pass's results already
// on the column, and showing or printing it writes what a selection that
// writes its sheet at once writes. A selection where nothing passes writes
// its sheet at once, since the full pass finds more than the quiet one.
TEST_F(QuietStanchionItem, TheChosenSectionsSheetIsWrittenWhenItIsShown) {
  TJxStanchion* c = SelectingColumn();
  c->Data.SetBase(true);
  c->Data.SetBasefck(25);
  c->SetEdited(true);
  c->AutoSelect();
  ASSERT_TRUE(c->MemberOK());
  EXPECT_FALSE(c->SheetOwed());
  const std::vector<std::string> print = c->PrintLines.Lines(), disp = c->DispLines.Lines();
  const TStanchionResult r = c->R;
  const int section = c->Data.StlSecIdx(), minB = c->Data.BaseMinB();
  const std::string caption = c->GetCaption(), hint = c->HintLine();

  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    Mark(*c);
    c->SetEdited(true);
    c->Select();
    EXPECT_TRUE(c->SheetOwed());
    EXPECT_TRUE(OnlyMarker(*c)) << "nothing is written until the sheet is shown";
    EXPECT_EQ(c->Data.StlSecIdx(), section);
    EXPECT_EQ(c->R.SumStress, r.SumStress);
    EXPECT_EQ(c->R.GoverningUtil, r.GoverningUtil);
    EXPECT_EQ(c->R.NbzRd, r.NbzRd);
    EXPECT_EQ(c->R.MbyRd, r.MbyRd);
    EXPECT_EQ(c->Data.BaseMinB(), minB);
    EXPECT_TRUE(Modes(*c).empty());
    EXPECT_EQ(c->GetCaption(), caption);
    EXPECT_EQ(c->HintLine(), hint);
    if (way == 0) {
      const auto printed = c->GetPrintLines(2);
      ASSERT_NE(printed, nullptr);
      EXPECT_EQ(printed->Lines(), print);
    } else if (way == 1) {
      c->Disp(false);
    } else {
      c->WriteOwedSheet();
    }
    EXPECT_FALSE(c->SheetOwed());
    EXPECT_EQ(c->PrintLines.Lines(), print);
    EXPECT_EQ(c->DispLines.Lines(), disp);
  }

  TJxStanchion* d = Column("152x152x23 UC", S355, 4.5f, {coltest::ColRec('A', duDead, "Beam", "60000")});
  d->Data.SetStlSort(soWeight);
  d->Data.SetUseWhat("C");
  Mark(*d);
  d->SetEdited(true);
  d->Select();
  EXPECT_FALSE(d->SheetOwed());
  EXPECT_TRUE(Holds(d->DispLines, "No section of the types allowed passes every check"));
}

// An effective length read once is not read again while its text, the length
// and the decimal separator stay; any of them changing is read afresh.
TEST_F(QuietStanchionItem, EffectiveLengthFollowsItsTextAndTheLength) {
  TColLoadList& l = Column("203x203x46 UC", S275, 4.0f, {coltest::ColRec('A', duDead, "Roof", "500")})->Loads;
  l.SetEffLenXPMajor("0.85L");
  l.SetEffLenXPMinor("2.5");
  // 0.85 x 4.0 = 3.4 m; a plain number is in metres: 2.5 m.
  EXPECT_FLOAT_EQ(l.EffLenMajorm(), 3.4f);
  EXPECT_FLOAT_EQ(l.EffLenMinorm(), 2.5f);
  l.ResetAll(0);
  EXPECT_FLOAT_EQ(l.EffLenMajorm(), 3.4f);
  // 0.85 x 5.0 = 4.25 m.
  l.SetLengthm(5.0f);
  EXPECT_FLOAT_EQ(l.EffLenMajorm(), 4.25f);
  l.ResetAll(0);
  EXPECT_FLOAT_EQ(l.EffLenMajorm(), 4.25f);
  // 0.7 x 5.0 = 3.5 m; 3 m.
  l.SetEffLenXPMajor("0.7L");
  l.SetEffLenXPMinor("3 m");
  EXPECT_FLOAT_EQ(l.EffLenMajorm(), 3.5f);
  EXPECT_FLOAT_EQ(l.EffLenMinorm(), 3.0f);
  EXPECT_FALSE(l.HasUnresolvedLoads());
}

// A text that cannot be read is asked about again on the next pass, as it
// always was, and the column is then taken at its full length.
TEST_F(QuietStanchionItem, AnUnreadableEffectiveLengthIsAskedAboutEachPass) {
  TJxStanchion* c = Column("203x203x46 UC", S275, 4.0f, {coltest::ColRec('A', duDead, "Roof", "500")});
  c->Loads.SetEffLenXPMajor("0.85L+");
  // No answer queued: each correction offered is cancelled.
  const std::size_t before = ui.corrections.size();
  EXPECT_FLOAT_EQ(c->Loads.EffLenMajorm(), 4.0f);
  const std::size_t once = ui.corrections.size();
  EXPECT_GT(once, before);
  EXPECT_TRUE(c->Loads.HasUnresolvedLoads());
  c->Loads.ResetAll(0);
  EXPECT_FLOAT_EQ(c->Loads.EffLenMajorm(), 4.0f);
  EXPECT_GT(ui.corrections.size(), once);
}

// A text the user corrected is asked about again on the next pass too: the
// list still holds it as typed, and only the pass read the correction.
TEST_F(QuietStanchionItem, ACorrectedEffectiveLengthIsAskedAboutEachPass) {
  TJxStanchion* c = Column("203x203x46 UC", S275, 4.0f, {coltest::ColRec('A', duDead, "Roof", "500")});
  c->Loads.SetEffLenXPMajor("0.85L+");
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    const std::size_t before = ui.corrections.size();
    ui.AnswerCorrection("3400");
    EXPECT_FLOAT_EQ(c->Loads.EffLenMajorm(), 3.4f);
    EXPECT_GT(ui.corrections.size(), before);
    EXPECT_FALSE(c->Loads.HasUnresolvedLoads());
    c->Loads.ResetAll(0);
  }
}

// A load's value and offset are read again when their texts change, and a
// text that cannot be read is asked about on each pass, as it always was.
TEST_F(QuietStanchionItem, LoadValuesFollowTheirTexts) {
  TJxStanchion* c = Column(
      "203x203x46 UC", S275, 4.0f,
      {coltest::ColRec('A', duDead, "Roof", "500"), coltest::ColRec('1', duDead, "Beam B1", "60", "100")});
  TBaseColLoad* roof = c->Loads.Items(0);
  TBaseColLoad* beam = c->Loads.Items(1);
  EXPECT_FLOAT_EQ(roof->GetLoadkN(eqNoFactor), 500);
  EXPECT_FLOAT_EQ(beam->GetOffset(), 100);
  c->Loads.ResetAll(0);
  EXPECT_FLOAT_EQ(roof->GetLoadkN(eqNoFactor), 500);
  roof->SetslData(coltest::ColRec('A', duDead, "Roof", "2*300"));
  beam->SetslData(coltest::ColRec('1', duDead, "Beam B1", "60", "150"));
  c->Loads.ResetAll(0);
  // 2 x 300 = 600 kN; 6.10: 1.35 x 600 = 810 kN.
  EXPECT_FLOAT_EQ(roof->GetLoadkN(eqNoFactor), 600);
  EXPECT_FLOAT_EQ(roof->GetLoadkN(eq610), 810);
  EXPECT_FLOAT_EQ(beam->GetOffset(), 150);

  // No answer queued: each correction offered is cancelled.
  roof->SetslData(coltest::ColRec('A', duDead, "Roof", "500+"));
  beam->SetslData(coltest::ColRec('1', duDead, "Beam B1", "60", "100+"));
  c->Loads.ResetAll(0);
  const std::size_t before = ui.corrections.size();
  roof->GetLoadkN(eqNoFactor);
  beam->GetOffset();
  const std::size_t once = ui.corrections.size();
  EXPECT_EQ(once, before + 2);
  EXPECT_TRUE(c->Loads.HasUnresolvedLoads());
  c->Loads.ResetAll(0);
  roof->GetLoadkN(eqNoFactor);
  beam->GetOffset();
  EXPECT_EQ(ui.corrections.size(), once + 2);
}

// Timber posts of several grades and sizes: the pass that only answers
// (no sheet asked for) gives the verdict and utilisation of the full one.
class QuietTimberPost : public posttest::PostFixture {};

TEST_F(QuietTimberPost, VerdictAndUtilisationAsTheFullPass) {
  struct Case {
    const char *b, *d, *Grade;
    float Len;
    const char *Axial, *Offset;
  };
  const Case cases[] = {
      {"47", "100", "C16", 2.4f, "1.5", "30"},  {"75", "125", "C24", 2.4f, "5", "40"},
      {"100", "100", "C24", 3.0f, "8", ""},     {"63", "150", "C16", 2.7f, "25", "50"},
      {"90", "180", "GL28h", 4.0f, "10", "60"}, {"140", "140", "D40", 3.5f, "30", "70"},
      {"38", "89", "C16", 3.0f, "12", "20"},
  };
  int passes = 0, fails = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.b) + "x" + k.d + " " + k.Grade);
    TJxTimberPost* p = Post(k.b, k.d, k.Grade, k.Len);
    Load(p, 'A', duDead, k.Axial);
    Load(p, '1', duQA, k.Axial, k.Offset);
    const bool passF = p->Calc(true);
    const float uF = p->Result[p->Governing].Utilisation();
    const std::vector<TFailMode> mF = Modes(*p);
    const bool passQ = p->Calc(false);
    ++(passF ? passes : fails);
    EXPECT_EQ(passQ, passF);
    EXPECT_EQ(p->Result[p->Governing].Utilisation(), uF);
    EXPECT_EQ(Modes(*p), mF);
  }
  EXPECT_GE(passes, 2);
  EXPECT_GE(fails, 1);
}

}  // namespace
