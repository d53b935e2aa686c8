// The engineer's invariants over the two splice kinds, end plate and flange
// plate, inside steel beams and as items of their own: each member of a table
// is run twice through the splice objects the windows use, once as it is and
// once changed, and the second run must never read better than the first (or
// must read the same, for a saved and reopened splice).
//
// A run's utilisation is the larger of the design moment over the moment
// resistance and the design shear over the shear resistance at that moment,
// for the sagging and the hogging moment each against the resistances of its
// sign; a stand-alone splice has no actions and is compared by its
// resistances against 100 kNm and 100 kN. A splice refused before its
// resistances (its detailing, a section it cannot check) reads worse than any
// utilisation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../beam/beam_property_support.h"
#include "fp_test_support.h"
#include "sections/steel_catalogue.h"
#include "splice_test_support.h"
#include "splices/fp_splice.h"
#include "support/project_files.h"
#include "support/property_harness.h"

namespace {

using namespace splicetest;

struct TSpliceMember {
  bool EndPlate = true;
  bool InBeam = true;
  std::string Section;
  TStlGrade Grade = S275;
  TBoltGrade Bolts = bg88;
  TEPDetail EP;
  TFPSpliceDims FP;
  // In a beam: its span (m), loads and the splice positions (m).
  float Span = 6;
  std::vector<TBeamLoadRec> Loads;
  double LoadScale = 1;
  float x1 = 0, x2 = 0;
  // Sections side by side in the beam.
  int Sections = 1;
  // Saved to a project file and read back before it is checked; the file's
  // splice positions then written in this unit ("mm", " m", "cm"), when given.
  bool ReadBack = false;
  std::string PositionUnit;
  // Texts of the saved file replaced before it is read back: {as written, as read}.
  std::vector<std::pair<std::string, std::string>> FileTexts;
  // The beam's web made this much thicker for the run (mm).
  float ThickerWeb = 0;
};

// The reference actions a stand-alone splice is compared by.
constexpr double RefMoment = 100, RefShear = 100;

TBeamLoadRec Scaled(TBeamLoadRec r, double By) {
  if (By == 1) return r;
  const std::string f = "*" + std::to_string(By);
  r.Ld1XP = "(" + r.Ld1XP + ")" + f;
  if (!r.Ld2XP.empty()) r.Ld2XP = "(" + r.Ld2XP + ")" + f;
  return r;
}

std::string SheetText(TBaseSplice& s) {
  std::string t;
  for (const std::string& l : s.PrintLines.Lines()) t += l + "\n";
  return t;
}

class SpliceProperties : public SpliceFixture {
protected:
  // Runs the member as the program does and reads the verdict and numbers.
  props::TOutcome Run(const TSpliceMember& m) {
    ResetItemListState();
    // The catalogue's section is shared: its web is put back after the run.
    TStlSection* sec = SectionByIndex(SteelSecIndexByName(m.Section));
    const float webT = sec ? sec->WebT : 0;
    if (sec) sec->WebT += m.ThickerWeb;
    props::TOutcome o = RunAsIs(m);
    if (sec) sec->WebT = webT;
    return o;
  }

  // The splice run last, of either kind.
  TBaseSplice* LastSplice(const TSpliceMember& m) {
    TBaseItem* first = ItemListInstance().Items(0);
    return m.InBeam ? BeamSplice(first->Id()) : dynamic_cast<TBaseSplice*>(first);
  }

  props::TOutcome RunAsIs(const TSpliceMember& m) {
    TBaseSplice* s = Make(m);
    if (!s) {
      ADD_FAILURE() << "no splice made";
      return {};
    }
    if (m.ReadBack) {
      const std::string f = home.root + "/read_back.zvb";
      EXPECT_TRUE(ItemListInstance().SaveFileAsXML(f));
      if (!m.PositionUnit.empty()) WritePositionsIn(f, m.PositionUnit);
      if (!m.FileTexts.empty()) {
        std::string text = testenv::ReadText(f);
        for (const auto& [from, to] : m.FileTexts)
          for (std::size_t at = text.find(from); at != std::string::npos;
               at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        testenv::WriteText(f, text);
      }
      testenv::ReadProjectBack(f);
      TBaseItem* first = ItemListInstance().Items(0);
      s = m.InBeam ? BeamSplice(first->Id()) : dynamic_cast<TBaseSplice*>(first);
      if (!s) {
        ADD_FAILURE() << "the splice was not read back";
        return {};
      }
    }
    if (m.InBeam) {
      auto* b = dynamic_cast<TBeam*>(ItemListInstance().Items(0));
      Recalc(b);
    } else {
      s->Recalc(true);
    }
    return Outcome(*s);
  }

  // Rewrites the splice positions of a project file ("1.500") in Unit
  // ("1500mm", "1.5 m", "150cm").
  static void WritePositionsIn(const std::string& File, const std::string& Unit) {
    std::string text = testenv::ReadText(File);
    for (const char* key : {"Splice1Pos=\"", "Splice2Pos=\""}) {
      const std::size_t at = text.find(key);
      if (at == std::string::npos) continue;
      const std::size_t from = at + std::string(key).size(), to = text.find('"', from);
      const double metres = std::stod(text.substr(from, to - from));
      const double inUnit = Unit == "mm" ? metres * 1000 : Unit == "cm" ? metres * 100 : metres;
      std::ostringstream v;
      v << inUnit << Unit;
      text.replace(from, to - from, v.str());
    }
    testenv::WriteText(File, text);
  }

  static props::TOutcome Outcome(TBaseSplice& s) {
    props::TOutcome o;
    o.Fails = s.MemberFails();
    o.Reason = s.FailMsg(0);
    o.Sheet = SheetText(s);
    o.Refused = s.FailModes.Contains(fmSpliceDims) || s.FailModes.Contains(fmCannotHandle) ||
                s.FailModes.Contains(fmNoSection) || !(s.BMUlt > 0) || !(s.SFUlt > 0);
    if (o.Refused) return o;
    TBaseSpliceData& d = s.SpliceData();
    if (!s.InBeam()) {
      o.Utilisation = std::max(RefMoment / s.BMUlt, RefShear / s.SFUlt);
      return o;
    }
    auto* ep = dynamic_cast<TJxZvEPSplice*>(&s);
    for (int pos = 1; pos <= (d.xPos2 > 0 ? 2 : 1); ++pos) {
      const TSpliceActions& a = pos == 1 ? d.Actions1() : d.Actions2();
      const std::size_t at = static_cast<std::size_t>(pos);
      if (!ep) {
        // The flange plates are alike top and bottom: either sign on its magnitude.
        const double M = std::fabs(a.M()), V = std::fabs(a.V());
        o.Utilisation = std::max({o.Utilisation, M / s.BMUlt, V / s.SFUlt});
        continue;
      }
      // The end plate's bolts carry more shear under less tension: its shear
      // resistance is the one at the design moment, where it carries it.
      auto sign = [&](double M, double V, float MRd, float VAtM) {
        if (!(MRd > 0)) return 1e9;
        return std::max(M / MRd, M <= MRd ? (VAtM > 0 ? V / VAtM : 1e9) : 0.0);
      };
      if (a.MSag > 0 || a.MHog == 0)
        o.Utilisation =
            std::max(o.Utilisation, sign(a.MSag, std::fabs(a.VSag), ep->BMUltMax, ep->SFUltAtMoment[at]));
      if (a.MHog < 0)
        o.Utilisation =
            std::max(o.Utilisation, sign(-a.MHog, std::fabs(a.VHog), ep->BMUltHog, ep->SFUltAtMomentHog[at]));
    }
    return o;
  }

  TBaseSplice* Make(const TSpliceMember& m) {
    if (!m.InBeam) {
      auto* s = dynamic_cast<TBaseSplice*>(ItemListInstance().CreateItem(m.EndPlate ? EPSplice : FPSplice));
      if (!s) return nullptr;
      TBaseSpliceData& d = s->SpliceData();
      d.SetStlSecIdx(SteelSecIndexByName(m.Section));
      d.BeamGrade = m.Grade;
      Fill(*s, m);
      s->SetEdited(true);
      return s;
    }
    std::vector<TBeamLoadRec> loads;
    for (const TBeamLoadRec& r : m.Loads) loads.push_back(Scaled(r, m.LoadScale));
    TBeam* b = AddBeam(m.Span, "Test", {}, whStlBeam);
    for (const TBeamLoadRec& r : loads) b->Loads().AddLoad(r);
    TStlBeam* sd = Design(b);
    sd->Data.SSort = soCheck;
    sd->Data.StlGrade = m.Grade;
    sd->Data.SetNoOfSecs(m.Sections);
    sd->Data.RestCond = srcFull;
    sd->Data.Exposure = BFOmit;
    sd->Data.FlagIf = 0;
    EXPECT_TRUE(sd->SetStlSecName(m.Section)) << m.Section;
    auto* s =
        ParamToRef<TBaseSplice>(SendToMainForm(WM_APP_SETSPLICETYPE, static_cast<platform::WPARAM>(b->Id()),
                                               m.EndPlate ? sptBeamEndPlate : sptBeamFlangePlate));
    if (!s) return nullptr;
    Fill(*s, m);
    s->SpliceData().xPos1 = m.x1;
    s->SpliceData().xPos2 = m.x2;
    Recalc(b);
    return s;
  }

  static void Fill(TBaseSplice& s, const TSpliceMember& m) {
    s.SpliceData().BoltGrade = m.Bolts;
    if (auto* ep = dynamic_cast<TBaseEPSplice*>(&s)) SetDetail(ep->GetData(), m.EP);
    if (auto* fp = dynamic_cast<TBaseFPSplice*>(&s)) SetFPSpliceDims(fp->GetData(), m.FP);
  }

  props::TRun<TSpliceMember> Runner() {
    return [this](const TSpliceMember& m) { return Run(m); };
  }
};

// A splice of a beam of Span (m) under loads L, at x1 (and x2) m.
TSpliceMember InBeam(bool EndPlate, const std::string& Sec, float Span, std::vector<TBeamLoadRec> L, float x1,
                     float x2) {
  TSpliceMember m;
  m.EndPlate = EndPlate;
  m.Section = Sec;
  m.Span = Span;
  m.Loads = std::move(L);
  m.x1 = x1;
  m.x2 = x2;
  return m;
}

TSpliceMember EPBeam(const std::string& Sec, TEPDetail E, float Span, std::vector<TBeamLoadRec> L, float x1,
                     float x2 = 0) {
  TSpliceMember m = InBeam(true, Sec, Span, std::move(L), x1, x2);
  m.EP = E;
  return m;
}

TSpliceMember FPBeam(const std::string& Sec, TFPSpliceDims D, float Span, std::vector<TBeamLoadRec> L,
                     float x1, float x2 = 0) {
  TSpliceMember m = InBeam(false, Sec, Span, std::move(L), x1, x2);
  m.FP = D;
  return m;
}

// ---- The tables

const TEPDetail EPTwoRows{310, 170, 25, 20, 90, 50, 60, 250, 2};
const TEPDetail EPUCThreeRows{210, 210, 15, 16, 100, 50, 40, 120, 3};

TSpliceMember StandAlone(TSpliceMember m) {
  m.InBeam = false;
  m.Loads.clear();
  m.x1 = m.x2 = 0;
  return m;
}

TSpliceMember WithGrades(TSpliceMember m, TStlGrade Grade, TBoltGrade Bolts) {
  m.Grade = Grade;
  m.Bolts = Bolts;
  return m;
}

// Splices in beams, some passing and some failing, each near its verdict's edge.
props::TTable<TSpliceMember> BeamSplices() {
  return {
      {"end plate, two rows, 67 %",
       EPBeam("305x165x40 UB", EPTwoRows, 6, {Rec('U', duDead, "Slab", "10")}, 1.5f)},
      {"end plate, two rows, just over",
       EPBeam("305x165x40 UB", EPTwoRows, 6, {Rec('U', duDead, "Slab", "10"), Rec('U', duQA, "Floor", "4.6")},
              1.5f)},
      {"end plate, shear at the moment",
       EPBeam("305x165x40 UB", EPTwoRows, 2, {Rec('P', duDead, "Post", "340", "1")}, 0.25f, 1.72f)},
      {"end plate, UC, three rows",
       EPBeam("203x203x46 UC", EPUCThreeRows, 5.4f,
              {Rec('U', duDead, "Slab", "4"), Rec('U', duQA, "Floor", "4")}, 2.7f)},
      {"end plate, S355, 10.9 bolts",
       WithGrades(EPBeam("305x165x40 UB", EPTwoRows, 6,
                         {Rec('U', duDead, "Slab", "9"), Rec('U', duQA, "Floor", "4")}, 1.5f),
                  S355, bg109)},
      {"flange plate, 84 %", FPBeam("457x191x67 UB", fptest::ReferenceDims(3), 8,
                                    {Rec('U', duDead, "Roof", "10"), Rec('U', duQA, "Floor", "9")}, 3)},
      {"flange plate, two positions, over",
       FPBeam("457x191x67 UB", fptest::ReferenceDims(3), 8,
              {Rec('U', duDead, "Roof", "14.5"), Rec('U', duQA, "Floor", "9")}, 3, 5)},
      {"flange plate, shear",
       FPBeam("457x191x67 UB", fptest::ReferenceDims(3), 3, {Rec('P', duDead, "Post", "300", "1.5")}, 1)},
      {"flange plate, S355, 10.9 bolts",
       WithGrades(FPBeam("457x191x67 UB", fptest::ReferenceDims(2), 8,
                         {Rec('U', duDead, "Roof", "10"), Rec('U', duQA, "Floor", "6")}, 3),
                  S355, bg109)},
  };
}

// Stand-alone splices, one of each detail of the beams' table: compared by
// their resistances. More load does not apply to them: they carry none.
props::TTable<TSpliceMember> ItemSplices() {
  const props::TTable<TSpliceMember> beams = BeamSplices();
  props::TTable<TSpliceMember> t;
  for (std::size_t i : {0, 3, 4, 5, 8})
    t.push_back({"stand-alone " + beams[i].Name, StandAlone(beams[i].Member)});
  return t;
}

props::TTable<TSpliceMember> AllSplices() {
  props::TTable<TSpliceMember> t = BeamSplices();
  for (const auto& c : ItemSplices()) t.push_back(c);
  return t;
}

// Every load of the beam of the other sign: sagging turns to hogging.
TSpliceMember Reversed(const TSpliceMember& m) {
  TSpliceMember r = m;
  for (TBeamLoadRec& l : r.Loads) {
    l.Ld1XP = "(" + l.Ld1XP + ")*-1";
    if (!l.Ld2XP.empty()) l.Ld2XP = "(" + l.Ld2XP + ")*-1";
  }
  return r;
}

// The end plate turned upside down: each row as far from the bottom of the
// plate as it stood from the top. Rows below the second keep their pitch, so
// the second row must stand that pitch below the top one.
TSpliceMember Mirrored(const TSpliceMember& m) {
  TSpliceMember r = m;
  TEPDetail& e = r.EP;
  const int n = e.Pairs;
  const int bottom = n > 2 ? e.Down2 + (n - 2) * e.VPitch : e.Down2;
  const int second = n > 2 ? bottom - e.VPitch : e.Down1;
  EXPECT_TRUE(n <= 2 || e.Down2 - e.Down1 == e.VPitch) << "not a detail that turns over";
  e.Down1 = e.Ht - bottom;
  e.Down2 = e.Ht - second;
  return r;
}

// End plates whose rows do not stand alike from top and bottom, in beams
// that sag and, reversed, hog. 254 x 146 x 31 UB: 2 rows 45 and 200 mm down
// a 260 mm plate (60 mm up from its bottom); 203 x 203 x 46 UC: 3 rows 40,
// 100 and 160 mm down a 210 mm plate (50 mm up).
props::TTable<TSpliceMember> TurningSplices() {
  const TEPDetail uneven2{260, 150, 15, 16, 60, 50, 45, 200, 2};
  const TEPDetail uneven3{210, 210, 15, 16, 100, 60, 40, 100, 3};
  props::TTable<TSpliceMember> t = {
      {"two rows, 6 m", EPBeam("254x146x31 UB", uneven2, 6, {Rec('U', duDead, "Slab", "5")}, 2)},
      {"two rows, 6 m, more load",
       EPBeam("254x146x31 UB", uneven2, 6, {Rec('U', duDead, "Slab", "5"), Rec('U', duQA, "Floor", "3")}, 2)},
      {"three rows, 5.4 m",
       EPBeam("203x203x46 UC", uneven3, 5.4f, {Rec('U', duDead, "Slab", "4"), Rec('U', duQA, "Floor", "4")},
              2.7f, 1.0f)},
      {"the two rows hand worked, over the web",
       EPBeam("254x146x31 UB", {260, 150, 20, 20, 55, 50, 45, 215, 2}, 6,
              {Rec('U', duDead, "Slab", "5"), Rec('U', duQB, "Office", "5")}, 2)},
  };
  t[3].Member.Bolts = bg109;
  const std::size_t n = t.size();
  for (std::size_t i = 0; i < n; ++i) t.push_back({t[i].Name + ", hogging", Mirrored(Reversed(t[i].Member))});
  return t;
}

props::TTable<TSpliceMember> WithTurning(props::TTable<TSpliceMember> t) {
  for (const auto& c : TurningSplices()) t.push_back(c);
  return t;
}

TSpliceMember MoreLoad(const TSpliceMember& m, double By) {
  TSpliceMember r = m;
  r.LoadScale *= By;
  return r;
}

TEST_F(SpliceProperties, TheTableHoldsBothVerdicts) {
  props::BothVerdicts<TSpliceMember>(BeamSplices(), Runner());
}

TEST_F(SpliceProperties, MoreLoadNeverReadsAsLess) {
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    for (double by : {1.5, 3.0})
      props::NeverBetter<TSpliceMember>(
          std::string(eq == ueq610 ? "6.10" : "6.10a/b") + ", more load x" + std::to_string(by),
          WithTurning(BeamSplices()), Runner(), [by](const TSpliceMember& m) { return MoreLoad(m, by); });
  }
}

// A splice where a loaded cantilever makes the beam hog: the moment at the
// splice is checked on its magnitude; it never reads better than the same
// splice in the beam without the cantilever.
// 6 m span, 10 kN/m permanent, splice at 5.4 m:
//   without the cantilever: M = 1.35 x 10 x 5.4 x 0.6/2 = +21.87 kNm;
//   with 50 kN imposed 2 m beyond R2, permanent favourable on the span:
//   -1.5 x 50 x 2 x 5.4/6 + 1.0 x 10 x 5.4 x 0.6/2 = -135 + 16.2 = -118.8 kNm.
// The end plate of EPTwoRows is alike top and bottom (rows 60 mm in from
// either end of the plate): turned over it keeps its 68.19 kNm
// (ep_splice_test.cpp), so the utilisation is 118.8/68.19.
TEST_F(SpliceProperties, AHoggingSpliceIsCheckedForHogging) {
  const std::vector<TBeamLoadRec> span = {Rec('R', duDead, "Slab", "10", "0", "", "6")};
  const props::TTable<TSpliceMember> t = {
      {"end plate", EPBeam("305x165x40 UB", EPTwoRows, 6, span, 5.4f)},
      {"flange plate", FPBeam("457x191x67 UB", fptest::ReferenceDims(3), 6, span, 5.4f)},
  };
  const props::TChange<TSpliceMember> hog = [](const TSpliceMember& m) {
    TSpliceMember r = m;
    r.Loads.push_back(Rec('P', duQA, "Tip", "50", "8"));
    return r;
  };
  props::NeverBetter<TSpliceMember>("hogging", t, Runner(), hog);
  for (const auto& c : t) {
    SCOPED_TRACE(c.Name);
    const props::TOutcome sagging = Run(c.Member);
    ASSERT_FALSE(sagging.Refused) << props::Describe(sagging);
    const props::TOutcome hogging = Run(hog(c.Member));
    TBaseSplice* s = BeamSplice(ItemListInstance().Items(0)->Id());
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->SpliceData().Actions1().MHog, -118.8, 0.05);
    ASSERT_FALSE(hogging.Refused) << props::Describe(hogging);
    if (c.Member.EndPlate) {
      EXPECT_TRUE(hogging.Fails);
    }
    const double resistance = c.Member.EndPlate ? 68.19 : s->BMUlt;
    EXPECT_NEAR(hogging.Utilisation, 118.8 / resistance, 1e-3) << props::Describe(hogging);
  }
}

// A splice under a moment of the other sign is checked on its magnitude: the
// end plate turned over under the reversed loads reads as it did, never
// better, and so does a flange plate (alike top and bottom) under them.
TEST_F(SpliceProperties, ReversingTheMomentOfAMirroredSpliceNeverReadsBetter) {
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    const std::string e = eq == ueq610 ? "6.10" : "6.10a/b";
    props::NeverBetter<TSpliceMember>(
        e + ", reversed and turned over", TurningSplices(), Runner(),
        [](const TSpliceMember& m) { return Mirrored(Reversed(m)); }, 1e-4);
    props::TTable<TSpliceMember> fp;
    for (const auto& c : BeamSplices())
      if (!c.Member.EndPlate) fp.push_back(c);
    props::NeverBetter<TSpliceMember>(e + ", flange plate reversed", fp, Runner(), Reversed, 1e-4);
  }
}

// A variable action that relieves the moment is taken at nought for that
// moment (gamma_Q = 0): wind lifting a beam, or an imposed load on part of
// it, never makes a splice read better, and where it reverses the moment the
// splice is checked for that sign too.
TEST_F(SpliceProperties, AFavourableVariableActionNeverHelps) {
  props::TTable<TSpliceMember> t = BeamSplices();
  for (const auto& c : TurningSplices()) t.push_back(c);
  for (const char* lift : {"-2", "-25"})
    props::NeverBetter<TSpliceMember>(std::string("wind ") + lift + " kN/m", t, Runner(),
                                      [lift](const TSpliceMember& m) {
                                        TSpliceMember r = m;
                                        r.Loads.push_back(Rec('U', duQW, "Wind", lift));
                                        return r;
                                      });
}

// The tension resistance of every row and every group of rows, of each sign,
// after the checks: as the rows are taken from the tension flange, a row's
// resistance and the sum of a group's never exceed the beam web in tension
// over them [EC3-1-8 6.2.6.8, 6.2.7.2(6)].
TEST_F(SpliceProperties, NoRowResistanceExceedsItsBeamWebInTension) {
  props::TTable<TSpliceMember> t = TurningSplices();
  for (const auto& c : BeamSplices())
    if (c.Member.EndPlate) t.push_back(c);
  int groups = 0;
  for (const auto& c : t) {
    SCOPED_TRACE(c.Name);
    Run(c.Member);
    auto* s = dynamic_cast<TJxZvEPSplice*>(LastSplice(c.Member));
    ASSERT_NE(s, nullptr);
    for (const TEPRowTable* R : {&s->Sag, &s->Hog})
      for (int i = 1; i <= R->Rows; ++i) {
        float sum = 0;
        for (int j = i; j <= R->Rows; ++j) {
          sum += R->FTRd[static_cast<std::size_t>(j)];
          EXPECT_LE(sum, R->Ptw[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] * (1 + 1e-5f))
              << "rows " << i << " to " << j << (R == &s->Hog ? ", hogging" : "");
          ++groups;
        }
      }
  }
  EXPECT_GT(groups, 20);
}

// A thicker beam web, its welds the same size, never lowers the resistance of
// a row or of the rows from the tension flange up to it, of either sign. The
// web's full strength welds grow in steps with it (EN 1993-1-8 4.5.3.2):
// a larger weld brings the bolts' yield lines nearer (a shorter m), and the
// web's effective length, the T-stub's, shortens with them, so the steps are
// another geometry; the table's webs stay within their weld sizes.
//   254 x 146 x 31 UB, t = 6.0: leg 6.0 x 0.504 = 3.02/0.7 = 4.3 -> 5 mm;
//     t = 6.9: 3.48/0.7 = 4.97 -> 5 mm
//   203 x 203 x 46 UC, t = 7.2: 3.63/0.7 = 5.19 -> 6 mm; t = 8.3: 4.18/0.7 = 5.98 -> 6 mm
TEST_F(SpliceProperties, AThickerBeamWebNeverLowersARowsResistance) {
  for (const auto& c : TurningSplices()) {
    SCOPED_TRACE(c.Name);
    const float more = c.Member.Section == "254x146x31 UB" ? 0.9f : 1.1f;
    std::vector<std::vector<float>> before;
    for (float thicker : {0.0f, more}) {
      TSpliceMember m = c.Member;
      m.ThickerWeb = thicker;
      const props::TOutcome o = Run(m);
      EXPECT_TRUE(props::Sound(o));
      auto* s = dynamic_cast<TJxZvEPSplice*>(LastSplice(m));
      ASSERT_NE(s, nullptr);
      std::vector<std::vector<float>> now;
      for (const TEPRowTable* R : {&s->Sag, &s->Hog}) {
        // Each row, and the rows from the tension flange up to each row.
        std::vector<float> rows(R->FTRd.begin(), R->FTRd.end());
        now.push_back(rows);
        float sum = 0;
        for (float& v : rows) v = sum += v;
        now.push_back(rows);
      }
      if (thicker == 0) {
        before = now;
        continue;
      }
      for (std::size_t k = 0; k < now.size(); ++k)
        for (std::size_t r = 0; r < now[k].size() && r < before[k].size(); ++r)
          EXPECT_GE(now[k][r], before[k][r] * (1 - 1e-5f))
              << (k >= 2 ? "hogging" : "sagging") << (k % 2 ? ", rows 1 to " : ", row ") << r;
    }
  }
}

TSpliceMember ReadBack(const TSpliceMember& m) {
  TSpliceMember r = m;
  r.ReadBack = true;
  return r;
}

TEST_F(SpliceProperties, ASavedAndReopenedSpliceReadsTheSame) {
  props::SameOutcome<TSpliceMember>("saved and read back", WithTurning(AllSplices()), Runner(), ReadBack,
                                    true);
  // Sizes left at 0 are made up by the calculation that meets them, which
  // names them on its sheet; from then on they are the record's sizes, saved
  // with it, so the reopened sheet no longer says they were made up: these
  // read back with the same result and verdict.
  props::TTable<TSpliceMember> zeros;
  for (const auto& c : BeamSplices()) {
    TSpliceMember m = c.Member;
    if (m.EndPlate) {
      m.EP.Pairs = m.EP.Down1 = m.EP.Down2 = m.EP.HPitch = m.EP.Thk = 0;
    } else {
      m.FP.FPBoltPairs = m.FP.FPPlateLen = m.FP.FPWPThk = m.FP.FPBoltHPitch = 0;
    }
    zeros.push_back({c.Name + ", sizes left at 0", m});
    zeros.push_back({"stand-alone " + c.Name + ", sizes left at 0", StandAlone(m)});
  }
  props::SameOutcome<TSpliceMember>("sizes left at 0, saved and read back", zeros, Runner(), ReadBack);
}

// A grade text none of the program's, of the bolts or of a stand-alone
// splice's beam, refuses every splice read with it by that text: never
// checked as 8.8 or S275, and saved back as given.
TEST_F(SpliceProperties, AGradeNoneOfTheProgramsIsRefusedByItsText) {
  struct TGrade {
    std::string From, To, Reason;
    bool StandAloneOnly;  // a splice in a beam takes the beam's grade
  };
  const TGrade grades[] = {
      {"BoltGrade=\"8.8\"", "BoltGrade=\"4.6\"", "Not checked: bolt grade \"4.6\" is none of 8.8 and 10.9",
       false},
      {"BeamGrade=\"S275\"", "BeamGrade=\"S460\"",
       "Not checked: beam grade \"S460\" is none of S235, S275 and S355", true},
  };
  for (const TGrade& g : grades) {
    SCOPED_TRACE(g.To);
    props::TTable<TSpliceMember> t;
    for (const auto& c : AllSplices()) {
      if (g.StandAloneOnly && c.Member.InBeam) continue;
      TSpliceMember m = ReadBack(WithGrades(c.Member, S275, bg88));
      m.FileTexts = {{g.From, g.To}};
      t.push_back({c.Name, m});
    }
    ASSERT_FALSE(t.empty());
    props::RefusedWithReason<TSpliceMember>("grade none of the program's", t, Runner());
    for (const auto& c : t) {
      SCOPED_TRACE(c.Name);
      const props::TOutcome o = Run(c.Member);
      EXPECT_NE(o.Sheet.find(g.Reason), std::string::npos) << o.Sheet;
      // Nothing designed on a grade: no section named with one, no bolt strength.
      EXPECT_EQ(o.Sheet.find("Section: "), std::string::npos);
      EXPECT_EQ(o.Sheet.find("bolt strength"), std::string::npos);
      // Saved back as given.
      const std::string f = home.root + "/again.zvb";
      ASSERT_TRUE(ItemListInstance().SaveFileAsXML(f));
      EXPECT_NE(testenv::ReadText(f).find(g.To), std::string::npos);
    }
  }
}

// A thicker plate, a heavier section of the same serial size, a higher steel
// or bolt grade never reads worse: each member is the stronger one, and the
// change takes its strength away. Left out, each for its rule:
// - A higher steel grade may refuse an end plate whose bolts sat close to
//   its welds: the full strength welds grow with the grade (EN 1993-1-8
//   4.5.3.2) and the bolts' washers must clear them. The table's bolts
//   clear the S355 welds.
// - A plate just over a thickness step of EN 10025-2 Table 7 (40 or 63 mm)
//   has a lower yield strength, and its gross section may carry less than
//   the thinner plate's. The table's plates stay below 40 mm.
// - A heavier section whose deeper section or wider flange no longer fits
//   the plates is another geometry: the table's plates fit both sections.
// - A thicker end plate may be too stiff for its bolts to pry it (EN
//   1993-1-8 Table 6.2, L_b > L_b*): 2 M_pl,1,Rd/m then replaces modes 1
//   and 2 and may lie below the thinner plate's mode 2. The table's plates
//   read no better thinner on either side of L_b*.
TEST_F(SpliceProperties, AStrongerPartNeverReadsWorse) {
  using TWeaken = std::function<void(TSpliceMember&)>;
  const std::vector<std::pair<std::string, TWeaken>> weaker = {
      {"thinner plate",
       [](TSpliceMember& m) {
         if (m.EndPlate)
           m.EP.Thk -= 5;
         else
           m.FP.FPPlateThk -= 3;
       }},
      {"thinner web plate", [](TSpliceMember& m) { m.FP.FPWPThk = std::max(m.FP.FPWPThk - 2, 1); }},
      {"lighter section",
       [](TSpliceMember& m) {
         if (m.Section == "305x165x46 UB") m.Section = "305x165x40 UB";
         if (m.Section == "203x203x52 UC") m.Section = "203x203x46 UC";
         if (m.Section == "457x191x74 UB") m.Section = "457x191x67 UB";
       }},
      {"lower steel grade", [](TSpliceMember& m) { m.Grade = S275; }},
      {"lower bolt grade", [](TSpliceMember& m) { m.Bolts = bg88; }},
  };
  props::TTable<TSpliceMember> strong;
  for (auto c : AllSplices()) {
    TSpliceMember& m = c.Member;
    if (m.Section == "305x165x40 UB") m.Section = "305x165x46 UB";
    if (m.Section == "203x203x46 UC") m.Section = "203x203x52 UC";
    if (m.Section == "457x191x67 UB") m.Section = "457x191x74 UB";
    m.Grade = S355;
    m.Bolts = bg109;
    strong.push_back(c);
  }
  for (const auto& [name, weaken] : weaker)
    props::NeverBetter<TSpliceMember>(name, strong, Runner(), [weaken](const TSpliceMember& m) {
      TSpliceMember r = m;
      weaken(r);
      return r;
    });
}

// Positions typed with their unit in the project file read as the program's own.
TEST_F(SpliceProperties, APositionWithItsUnitMeansTheSame) {
  props::TTable<TSpliceMember> t = BeamSplices();
  for (auto& c : t) c.Member.ReadBack = true;
  for (const char* unit : {"mm", " m", "cm"})
    props::SameOutcome<TSpliceMember>(
        std::string("positions in") + unit, t, Runner(),
        [unit](const TSpliceMember& m) {
          TSpliceMember r = m;
          r.PositionUnit = unit;
          return r;
        },
        true);
}

TSpliceMember Changed(TSpliceMember m, const std::function<void(TSpliceMember&)>& Change) {
  Change(m);
  return m;
}

// Splices that cannot be built or checked: each is refused with its reason,
// in a beam and on its own.
TEST_F(SpliceProperties, WhatCannotBeBuiltOrCheckedIsRefused) {
  const TSpliceMember ep = BeamSplices()[0].Member, fp = BeamSplices()[5].Member;
  props::TTable<TSpliceMember> t = {
      {"end plate, M18", Changed(ep, [](TSpliceMember& m) { m.EP.Diam = 18; })},
      {"end plate shallower than the section", Changed(ep, [](TSpliceMember& m) { m.EP.Ht = 290; })},
      {"end plate narrower than the flange", Changed(ep, [](TSpliceMember& m) { m.EP.Wid = 150; })},
      {"end plate bolts too near its edge", Changed(ep, [](TSpliceMember& m) { m.EP.HPitch = 130; })},
      {"end plate rows closer than 2.2 d0", Changed(ep, [](TSpliceMember& m) { m.EP.Down2 = 100; })},
      {"end plate on a channel", Changed(ep, [](TSpliceMember& m) { m.Section = "300x100x46 PFC"; })},
      {"flange plate, M18", Changed(fp, [](TSpliceMember& m) { m.FP.FPBoltDiam = 18; })},
      {"web plate deeper than the web", Changed(fp, [](TSpliceMember& m) { m.FP.FPWPHt = 420; })},
      {"flange bolts wider than the flange", Changed(fp, [](TSpliceMember& m) { m.FP.FPBoltHPitch = 180; })},
      {"flange plate shorter than its bolts", Changed(fp, [](TSpliceMember& m) { m.FP.FPPlateLen = 300; })},
      {"flange bolts closer than 2.2 d0", Changed(fp, [](TSpliceMember& m) { m.FP.FPBoltLPitch = 40; })},
      {"compression plate bolts above 14 t", Changed(fp,
                                                     [](TSpliceMember& m) {
                                                       m.FP.FPBoltLPitch = 220;
                                                       m.FP.FPPlateLen = 2 * 2 * 220 + 180;
                                                     })},
      {"compression plate cross centres above 200 mm", Changed(fp,
                                                               [](TSpliceMember& m) {
                                                                 m.Section = "610x305x149 UB";
                                                                 m.FP.FPPlateWid = 300;
                                                                 m.FP.FPBoltHPitch = 210;
                                                                 m.FP.FPPlateThk = 20;
                                                                 m.FP.FPWPHt = 500;
                                                               })},
      {"flange plate on a channel", Changed(fp, [](TSpliceMember& m) { m.Section = "300x100x46 PFC"; })},
  };
  props::TTable<TSpliceMember> all = t;
  for (const auto& c : t) all.push_back({"stand-alone " + c.Name, StandAlone(c.Member)});
  // Only in a beam: where it stands, and twin sections.
  all.push_back({"end plate near the support", Changed(ep, [](TSpliceMember& m) { m.x1 = 0.3f; })});
  all.push_back({"end plate beyond the span", Changed(ep, [](TSpliceMember& m) { m.x1 = 7; })});
  all.push_back({"end plate in twin sections", Changed(ep, [](TSpliceMember& m) { m.Sections = 2; })});
  all.push_back({"flange plate near the support", Changed(fp, [](TSpliceMember& m) { m.x1 = 0.3f; })});
  all.push_back({"flange plate in twin sections", Changed(fp, [](TSpliceMember& m) { m.Sections = 2; })});
  props::RefusedWithReason<TSpliceMember>("cannot be built", all, Runner());
}

}  // namespace

namespace {

using namespace splicetest;

// Every check of a splice in a beam: at each position the moment and shear of
// each sign, and each against the resistance of its sign (an end plate's
// shear at the moment it carries with it).
class SpliceEveryCheck : public SpliceProperties {
protected:
  props::TOutcome Checks(const TSpliceMember& m) {
    props::TOutcome o = Run(m);
    if (o.Refused) return o;
    TBaseSplice* s = LastSplice(m);
    TBaseSpliceData& d = s->SpliceData();
    auto* ep = dynamic_cast<TJxZvEPSplice*>(s);
    auto ratio = [&o](const std::string& Name, double Action, double Resistance) {
      if (Resistance > 0) o.Checks.push_back({Name, std::fabs(Action) / Resistance});
    };
    for (int pos = 1; pos <= (d.xPos2 > 0 ? 2 : 1); ++pos) {
      const TSpliceActions& a = pos == 1 ? d.Actions1() : d.Actions2();
      const auto at = static_cast<std::size_t>(pos);
      o.Checks.push_back({"sagging moment", a.MSag});
      o.Checks.push_back({"hogging moment", -a.MHog});
      o.Checks.push_back({"shear with the sagging moment", std::fabs(a.VSag)});
      o.Checks.push_back({"shear with the hogging moment", std::fabs(a.VHog)});
      if (ep) {
        ratio("sagging moment's resistance", a.MSag, ep->BMUltMax);
        ratio("hogging moment's resistance", a.MHog, ep->BMUltHog);
        ratio("shear at the sagging moment", a.VSag, ep->SFUltAtMoment[at]);
        ratio("shear at the hogging moment", a.VHog, ep->SFUltAtMomentHog[at]);
      } else {
        ratio("moment's resistance", a.M(), s->BMUlt);
        ratio("shear's resistance", a.V(), s->SFUlt);
      }
    }
    return o;
  }

  props::TRun<TSpliceMember> CheckRun() {
    return [this](const TSpliceMember& m) { return Checks(m); };
  }

  // The splices in beams, end plates that sag and hog among them.
  static props::TTable<TSpliceMember> Family() {
    props::TTable<TSpliceMember> t = WithTurning(BeamSplices());
    t.push_back({"end plate, snow over R2",
                 EPBeam("305x165x40 UB", EPTwoRows, 6,
                        {Rec('U', duDead, "Slab", "10"), Rec('P', duQS, "Post", "30", "6")}, 1.5f, 4.5f)});
    t.push_back({"flange plate, snow over R1",
                 FPBeam("457x191x67 UB", fptest::ReferenceDims(3), 8,
                        {Rec('U', duDead, "Roof", "10"), Rec('P', duQS, "Post", "40", "0")}, 3)});
    return t;
  }
};

// Tiny loads of every category and sign on the splice's beam, each added alone.
std::vector<props::TNamedChange<TSpliceMember>> TinySpliceLoads(const TSpliceMember& Member) {
  std::vector<props::TNamedChange<TSpliceMember>> r;
  for (const auto& [name, load] : beamprops::TinyLoads(Member.Span, {}))
    r.push_back({name, [rec = beamprops::RecOf(load)](const TSpliceMember& m) {
                   TSpliceMember c = m;
                   c.Loads.push_back(rec);
                   return c;
                 }});
  return r;
}

// A position typed in a load's field, turned end for end over Span.
std::string Across(const std::string& X, float Span) {
  return X.empty() ? X : beamprops::Num(static_cast<double>(Span) - std::stod(X));
}

// The beam turned end for end with its loads and splices.
TSpliceMember SpliceEndForEnd(const TSpliceMember& m) {
  TSpliceMember r = m;
  for (TBeamLoadRec& l : r.Loads) {
    l.FromXP = Across(l.FromXP, m.Span);
    l.ThruXP = Across(l.ThruXP, m.Span);
    if (!l.FromXP.empty() && !l.ThruXP.empty()) std::swap(l.FromXP, l.ThruXP);
    if (l.TypChr == 'V') std::swap(l.Ld1XP, l.Ld2XP);
  }
  r.x1 = m.Span - m.x1;
  if (m.x2 > 0) r.x2 = m.Span - m.x2;
  return r;
}

}  // namespace

// A load of 0.001 kN or kN/m of any category and sign, anywhere on the beam,
// changes every check of its splice a little and switches none on or off.
TEST_F(SpliceEveryCheck, ATinyLoadChangesEveryCheckALittle) {
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    props::TinyActionsChangeLittle<TSpliceMember>(
        eq == ueq610 ? "a tiny load (6.10)" : "a tiny load (6.10a/b)", Family(), CheckRun(), TinySpliceLoads);
  }
  ProjectInfo.UseEq = ueq610;
}

// A variable action that relieves the beam never lowers any check of its
// splice: wind lifting the span, imposed load lifting half of it.
TEST_F(SpliceEveryCheck, ARelievingVariableActionNeverLowersACheck) {
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    for (const auto& c : Family())
      for (const auto& [name, load] : beamprops::RelievingLoads(c.Member.Span, {}, 3))
        props::NoCheckReadsLower<TSpliceMember>(name + (eq == ueq610 ? " (6.10)" : " (6.10a/b)"), {c},
                                                CheckRun(),
                                                [rec = beamprops::RecOf(load)](const TSpliceMember& m) {
                                                  TSpliceMember r = m;
                                                  r.Loads.push_back(rec);
                                                  return r;
                                                });
  }
  ProjectInfo.UseEq = ueq610;
}

// A splice reads as the one at the same place of the beam turned end for end
// with its loads.
TEST_F(SpliceEveryCheck, TheMirrorMakesTheSameChecks) {
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    props::MirrorReadsTheSame<TSpliceMember>(eq == ueq610 ? "end for end (6.10)" : "end for end (6.10a/b)",
                                             Family(), CheckRun(), SpliceEndForEnd);
  }
  ProjectInfo.UseEq = ueq610;
}
