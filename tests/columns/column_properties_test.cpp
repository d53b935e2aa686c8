// The engineer's invariants over a table of ordinary stanchions (some on base
// plates) and timber posts, each run through the items' own work-out as the
// editors' Apply and a project read give it: set the record and the loads,
// mark the item edited and let it design itself.
//
// Properties left out, each for a named rule:
// - a stronger part never reading worse, for a higher grade that makes a
//   section's web or flange Class 4: a slender section is not checked, by
//   rule, and fails; the table's sections stay in Class 1 to 3 in both grades.
// - the same, for a base plate whose thickness the program chooses: it is
//   raised to the next standard thickness, so the plate (not a resistance)
//   changes with the load; the table's plates are given, as a user gives a
//   plate to check.
// A favourable action never helping is about variable actions: a permanent
// load that pulls at a column in compression keeps gamma_G,sup with the other
// permanent loads, as one source; in uplift every permanent load that pushes
// takes gamma_G,inf.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../beam/beam_property_support.h"
#include "column_test_support.h"
#include "columns/stanchion.h"
#include "columns/timber_post.h"
#include "core/str_utils.h"
#include "model/item_list.h"
#include "platform/locale.h"
#include "sections/timber_grades.h"
#include "stanchion_test_support.h"
#include "support/load_checks.h"
#include "support/load_forms.h"
#include "support/project_files.h"
#include "support/property_harness.h"
#include "support/reaction_sources.h"
#include "timberrc/timber_beam.h"
#include "timberrc/timber_beam_part.h"

namespace {

// One column as a user gives it.
struct TColMember {
  bool Post = false;
  // The stanchion.
  std::string Section;
  TStlGrade Grade = S275;
  bool Base = false;
  std::string Concrete = "C25/30";
  int BaseB = 0, BaseD = 0, BaseT = 0;
  // The post.
  std::string Width, Depth, Timber;
  // Its lateral buckling length (blank: the member length), or a held compression edge.
  std::string LTB;
  bool LTBHeld = false;
  // The sole plate and head binder's grade (blank: the table's weakest).
  std::string Plate;
  // Both.
  float Lengthm = 4;
  std::string LeMajor = "1.0L", LeMinor = "1.0L";
  std::vector<TColumnLoadRec> Loads;
  bool ReadBack = false;  // saved and read back before the outcome is taken
  // A beam made before the column (item 1), whose reaction a load "#1R1" takes.
  float BeamSpan = 0;
  std::vector<TBeamLoadRec> BeamLoads;
};

TColumnLoadRec L(char At, TLoadDur Dur, double Value, const std::string& Offset = "") {
  return coltest::ColRec(At, Dur, "Load", FloatToStrTrim(3, false, static_cast<float>(Value)), Offset);
}

double Value(const TColumnLoadRec& r) { return StrToFloatLoose(r.LoadXP); }

TColMember Stanchion(const std::string& Section, TStlGrade Grade, float Lm,
                     std::vector<TColumnLoadRec> Loads) {
  TColMember m;
  m.Section = Section;
  m.Grade = Grade;
  m.Lengthm = Lm;
  m.Loads = std::move(Loads);
  return m;
}

TColMember OnBase(TColMember m, const std::string& Concrete, int B, int D, int T) {
  m.Base = true;
  m.Concrete = Concrete;
  m.BaseB = B;
  m.BaseD = D;
  m.BaseT = T;
  return m;
}

TColMember Post(const std::string& Width, const std::string& Depth, const std::string& Timber, float Lm,
                std::vector<TColumnLoadRec> Loads) {
  TColMember m;
  m.Post = true;
  m.Width = Width;
  m.Depth = Depth;
  m.Timber = Timber;
  m.Lengthm = Lm;
  m.Loads = std::move(Loads);
  return m;
}

TColMember OnPlates(TColMember m, const std::string& Plate) {
  m.Plate = Plate;
  return m;
}

std::string SheetOf(const platform::TStringList& Lines) {
  std::string s;
  for (const std::string& l : Lines.Lines()) s += l + "\n";
  return s;
}

class ColumnProperties : public coltest::StanchionFixture {
protected:
  void SetUp() override {
    StanchionFixture::SetUp();
    FreeTimberGrades();
    FreeDefTimPostData();
    RegisterTimberPostQueries(main);
  }
  void TearDown() override {
    ResetItemListState();
    UnregisterItemClass(whTimPost);
    FreeDefTimPostData();
    StanchionFixture::TearDown();
    FreeTimberGrades();
  }

  props::TOutcome Run(const TColMember& m) {
    TItemList& list = ItemListInstance();
    list.ZapItems();
    ui.boxes.clear();
    if (m.BeamSpan > 0) {
      TBeam* b = AddBeam(m.BeamSpan, "B1", {});
      for (const TBeamLoadRec& r : m.BeamLoads) b->Loads().AddLoad(r);
      b->SetEdited(true);
    }
    TBaseColumn* c = nullptr;
    if (m.Post) {
      auto* p = dynamic_cast<TJxTimberPost*>(list.CreateItem(whTimPost));
      p->Data.SetTimbXP(m.Width);
      p->Data.SetTimdXP(m.Depth);
      p->Data.SetTimGradeNo(TimberGrades().ListPos(m.Timber));
      p->Data.SetTimLLDur(tldMed);
      p->Data.SetTimWet(TimSC1);
      p->Data.SetTimLTBLenXP(m.LTB);
      p->Data.SetTimLTBHeld(m.LTBHeld);
      p->Data.SetTimPlateGrade(m.Plate);
      c = p;
    } else {
      auto* s = dynamic_cast<TJxStanchion*>(list.CreateItem(whStlCol));
      s->Data.SetStlGrade(m.Grade);
      s->Data.SetStlSort(soCheck);
      s->SetStlSecName(m.Section);
      s->Data.SetBase(m.Base);
      s->Data.SetBaseConcGradeName(m.Concrete);
      s->Data.SetBasefck(ConcreteClassFck(m.Concrete));
      s->Data.SetBaseB(m.BaseB);
      s->Data.SetBaseD(m.BaseD);
      s->Data.SetBaseT(m.BaseT);
      c = s;
    }
    c->Loads.SetLocation("Grid B2");
    c->Loads.SetLengthm(m.Lengthm);
    c->Loads.SetEffLenXPMajor(m.LeMajor);
    c->Loads.SetEffLenXPMinor(m.LeMinor);
    for (const TColumnLoadRec& r : m.Loads) c->Loads.AddLoad()->SetslData(r);
    c->SetEdited(true);
    c->AutoSelect();
    if (m.ReadBack) {
      const std::string fn = home.root + "/properties.zvb";
      EXPECT_TRUE(list.SaveFileAsXML(fn));
      testenv::ReadProjectBack(fn);
      c = nullptr;
      for (int i = 0; i < list.Count() && !c; ++i) c = dynamic_cast<TBaseColumn*>(list.Items(i));
      if (!c) return props::TOutcome{0, true, true, "not read back", ""};
      if (c->Edited()) c->AutoSelect();
    }
    props::TOutcome o;
    o.Fails = !c->MemberOK();
    // Uplift at a base is a check not made.
    o.Refused = c->FailModes.Contains(fmCannotHandle) || c->FailModes.Contains(fmSlenderSection) ||
                c->FailModes.Contains(fmUplift);
    o.Reason = c->FailMsg(0);
    o.Sheet = SheetOf(c->PrintLines);
    if (auto* s = dynamic_cast<TJxStanchion*>(c)) {
      o.Utilisation =
          std::max(static_cast<double>(s->R.GoverningUtil) / 100, static_cast<double>(s->R.SumStress));
      if (s->Data.Base()) o.Utilisation = std::max(o.Utilisation, static_cast<double>(s->ftBaseUtil));
    } else if (auto* p = dynamic_cast<TJxTimberPost*>(c)) {
      o.Utilisation = p->CombinationCount > 0 ? p->Result[p->Governing].Utilisation() : 0;
    }
    if (o.Refused) {
      for (const std::string& l : c->PrintLines.Lines())
        if (l.find("Data incomplete") != std::string::npos || l.find("not designed") != std::string::npos ||
            l.find("refused") != std::string::npos)
          o.Reason += " | " + l;
    }
    return o;
  }

  props::TRun<TColMember> Runner() {
    return [this](const TColMember& m) { return Run(m); };
  }

  // Ordinary members of each kind near a verdict's edge, some passing and some failing.
  static props::TTable<TColMember> Stanchions() {
    return {
        // N = 1.35 x 500 + 1.5 x 150 = 900 kN against N_b,z,Rd 970 kN: 93 %.
        {"UC axial", Stanchion("203x203x46 UC", S275, 4, {L('A', duDead, 500), L('A', duQA, 150)})},
        // Beams on faces 1 and 3 and an axial load: 0.88 by SN048b.
        {"UC faces", Stanchion("203x203x46 UC", S275, 4,
                               {L('A', duDead, 200), L('1', duDead, 100, "100"), L('3', duQB, 50, "100")})},
        // N = 1.35 x 300 + 1.5 x 100 = 555 kN against 455 kN: fails.
        {"light UC", Stanchion("152x152x30 UC", S275, 4, {L('A', duDead, 300), L('A', duQA, 100)})},
        // Beams on opposite faces 1 and 2, imposed loads on each.
        {"opposite faces", Stanchion("254x254x73 UC", S355, 5,
                                     {L('1', duDead, 300, "100"), L('1', duQB, 150, "100"),
                                      L('2', duDead, 200, "100"), L('2', duQB, 150, "100")})},
        // Applied moment about y-y with an axial load.
        {"UC moment",
         Stanchion("203x203x46 UC", S275, 4, {L('A', duDead, 300), L('Y', duDead, 30), L('Y', duQA, 10)})},
        {"SHS", Stanchion("150x150x8.0 SHS", S355, 3.5f, {L('A', duDead, 400), L('Y', duDead, 20)})},
        {"CHS", Stanchion("168.3x10.0 CHS", S355, 3, {L('A', duDead, 500), L('Y', duQA, 15)})},
        {"UC on base", OnBase(Stanchion("203x203x46 UC", S275, 4, {L('A', duDead, 500), L('A', duQA, 100)}),
                              "C25/30", 400, 400, 30)},
        {"RHS on base",
         OnBase(Stanchion("300x100x10.0 RHS", S355, 3, {L('A', duDead, 900), L('A', duQA, 100)}), "C25/30",
                500, 300, 40)},
    };
  }
  static props::TTable<TColMember> Posts() {
    return {
        // C24 100 x 150, 2.4 m: axial only.
        {"post axial", Post("100", "150", "C24", 2.4f, {L('A', duDead, 30), L('A', duQA, 20)})},
        // C16 75 x 150, 2.7 m: G 10 + QA 8 gives 25.5 kN against 24.37 kN: fails.
        {"slim post", Post("75", "150", "C16", 2.7f, {L('A', duDead, 10), L('A', duQA, 8)})},
        // Bending about y-y with an axial load.
        {"post moment", Post("100", "150", "C24", 2.4f, {L('A', duDead, 10), L('Y', duDead, 1.5)})},
        // A beam on face 1 gives a moment.
        {"post face", Post("100", "150", "C24", 2.4f, {L('1', duDead, 15, "50"), L('1', duQA, 10, "50")})},
        // Studs bent about their major axis by wind, free to buckle laterally
        // over their length: k_crit 0.763 at 2.4 m, M_Rd 5.52 kNm against 4.5.
        {"stud in wind", Post("47", "250", "C24", 2.4f, {L('Y', duQW, 3)})},
        {"stud in wind with axial load",
         Post("47", "250", "C24", 2.4f, {L('A', duDead, 2), L('Y', duQW, 3)})},
        // C16 75 x 100 on C16 plates: N = 1.35 x 5 + 1.5 x 5 = 14.25 kN against
        // the head binder's 1.0 x (0.8 x 2.2/1.3) x 75 x (100 + 60)/1000 =
        // 16.25 kN (88 %); buckling about z-z 17.98 kN.
        {"post on C16 plates",
         OnPlates(Post("75", "100", "C16", 2.4f, {L('A', duDead, 5), L('A', duQA, 5)}), "C16")},
    };
  }
  static props::TTable<TColMember> All() {
    props::TTable<TColMember> t = Stanchions();
    for (const auto& c : Posts()) t.push_back(c);
    return t;
  }
};

TColMember Scaled(const TColMember& m, double By) {
  TColMember r = m;
  for (TColumnLoadRec& l : r.Loads) l.LoadXP = FloatToStrTrim(3, false, static_cast<float>(Value(l) * By));
  return r;
}

// The axial loads of a member, unfactored (kN), and the sign of its applied moments.
double AxialTotal(const TColMember& m) {
  double n = 0;
  for (const TColumnLoadRec& l : m.Loads)
    if (l.ActsAt != 'Y' && l.ActsAt != 'Z') n += Value(l);
  return n;
}

TEST_F(ColumnProperties, TheTablesHoldBothVerdicts) {
  props::BothVerdicts<TColMember>(Stanchions(), Runner());
  props::BothVerdicts<TColMember>(Posts(), Runner());
}

TEST_F(ColumnProperties, MoreLoadNeverReadsAsLess) {
  for (double by : {1.5, 3.0})
    props::NeverBetter<TColMember>("more load x" + FloatToStrTrim(1, false, static_cast<float>(by)), All(),
                                   Runner(), [by](const TColMember& m) { return Scaled(m, by); });
}

TEST_F(ColumnProperties, AFavourableVariableActionNeverHelps) {
  // A negative variable axial load (wind suction on the roof above), and a
  // variable moment against each applied moment.
  props::NeverBetter<TColMember>("favourable axial", All(), Runner(), [](const TColMember& m) {
    TColMember r = m;
    r.Loads.push_back(L('A', duQW, -0.4 * AxialTotal(m)));
    return r;
  });
  props::NeverBetter<TColMember>("favourable moment", All(), Runner(), [](const TColMember& m) {
    TColMember r = m;
    for (const TColumnLoadRec& l : m.Loads)
      if (l.ActsAt == 'Y' || l.ActsAt == 'Z') r.Loads.push_back(L(l.ActsAt, duQS, -0.6 * Value(l)));
    return r;
  });
  // The same on the far face of a beam's face load: an upward reaction.
  props::NeverBetter<TColMember>("favourable face load", All(), Runner(), [](const TColMember& m) {
    TColMember r = m;
    for (const TColumnLoadRec& l : m.Loads)
      if (l.ActsAt >= '1' && l.ActsAt <= '4' && l.Dur == duDead)
        r.Loads.push_back(L(l.ActsAt, duQW, -0.3 * Value(l), l.OffsetXP));
    return r;
  });
}

// A variable load on a beam's far cantilever lifts the near support: the
// column taking that reaction takes the lifting part at gamma_Q = 0, never
// off the rest of the category.
TEST_F(ColumnProperties, AVariableLoadOnABeamsFarCantileverNeverHelpsItsColumn) {
  auto withBeam = [](TColMember m, std::vector<TBeamLoadRec> Beam) {
    m.BeamSpan = 6;
    m.BeamLoads = std::move(Beam);
    m.Loads.push_back(coltest::ColRec('A', duDead, "B1", "#1R1"));
    return m;
  };
  // Beam 6 m with a 2 m right cantilever, permanent load over both and
  // imposed load on the span in the category the cantilever load takes.
  const std::vector<TBeamLoadRec> beam = {testenv::Rec('R', duDead, "Slab", "10", "0", "", "8"),
                                          testenv::Rec('R', duQA, "Floor", "20", "0", "", "6")};
  const props::TTable<TColMember> table = {
      {"UC under a beam", withBeam(Stanchion("152x152x30 UC", S275, 4, {L('A', duDead, 250)}), beam)},
      {"UC under a beam, face",
       withBeam(Stanchion("203x203x46 UC", S275, 4, {L('A', duDead, 400), L('1', duQA, 60, "100")}), beam)},
      {"post under a beam", withBeam(Post("100", "150", "C24", 2.4f, {L('A', duDead, 5)}), beam)},
  };
  for (const char* q : {"20", "60"})
    props::NeverBetter<TColMember>(
        std::string("imposed on the far cantilever ") + q, table, Runner(), [q](const TColMember& m) {
          TColMember r = m;
          r.BeamLoads.push_back(testenv::Rec('R', duQA, "Balcony", q, "6", "", "8"));
          return r;
        });
}

TEST_F(ColumnProperties, TensionWithBendingIsNeverBelowTheBendingAlone) {
  // Members in bending alone; the change adds a tension.
  const props::TTable<TColMember> bending = {
      {"UC y-y", Stanchion("203x203x46 UC", S275, 4, {L('Y', duDead, 90)})},
      {"UC both axes", Stanchion("203x203x46 UC", S275, 4, {L('Y', duDead, 50), L('Z', duQA, 15)})},
      // The beam's reaction on face 3 held down by a tie of the same load: no axial load.
      {"UC face", Stanchion("203x203x46 UC", S275, 4,
                            {L('Y', duDead, 60), L('3', duDead, 10, "100"), L('A', duDead, -10)})},
      {"CHS", Stanchion("168.3x10.0 CHS", S355, 3, {L('Y', duDead, 40)})},
      {"UC on base",
       OnBase(Stanchion("203x203x46 UC", S275, 4, {L('Y', duDead, 60)}), "C25/30", 300, 300, 20)},
      {"post", Post("100", "150", "C24", 2.4f, {L('Y', duDead, 3)})},
      {"post both axes", Post("100", "150", "C24", 2.4f, {L('Y', duDead, 1.5), L('Z', duQA, 0.5)})},
  };
  for (double t : {20.0, 200.0})
    props::NeverBetter<TColMember>("tension " + FloatToStrTrim(0, false, static_cast<float>(t)), bending,
                                   Runner(), [t](const TColMember& m) {
                                     TColMember r = m;
                                     r.Loads.push_back(L('A', duDead, m.Post ? -t / 10 : -t));
                                     return r;
                                   });
}

TEST_F(ColumnProperties, LongerNeverReadsAsStronger) {
  props::NeverBetterAlong<TColMember>("longer member", All(), Runner(),
                                      [](const TColMember& m, double By) {
                                        TColMember r = m;
                                        r.Lengthm = static_cast<float>(m.Lengthm * By);
                                        return r;
                                      },
                                      {1.0, 1.2, 1.5, 2.0});
  props::NeverBetterAlong<TColMember>("longer minor axis effective length", All(), Runner(),
                                      [](const TColMember& m, double By) {
                                        TColMember r = m;
                                        r.LeMinor =
                                            FloatToStrTrim(3, false, static_cast<float>(m.Lengthm * By));
                                        return r;
                                      },
                                      {0.5, 0.7, 0.85, 1.0, 1.5});
  props::NeverBetterAlong<TColMember>("longer lateral buckling length", Posts(), Runner(),
                                      [](const TColMember& m, double By) {
                                        TColMember r = m;
                                        r.LTB = FloatToStrTrim(3, false, static_cast<float>(m.Lengthm * By)) +
                                                " m";
                                        return r;
                                      },
                                      {0.5, 0.8, 0.9, 1.0, 1.5});
  props::NeverBetterAlong<TColMember>(
      "longer major axis effective length", All(), Runner(),
      [](const TColMember& m, double By) {
        TColMember r = m;
        r.LeMajor = FloatToStrTrim(3, false, static_cast<float>(m.Lengthm * By)) + " m";
        return r;
      },
      {0.5, 1.0, 1.5, 2.0});
}

// A shorter member or less load never turns a pass into a fail; for a post
// its ends on their plates as well as its buckling.
TEST_F(ColumnProperties, ShorterOrLighterNeverTurnsAPassIntoAFail) {
  props::NeverBetterAlong<TColMember>("longer member", All(), Runner(),
                                      [](const TColMember& m, double By) {
                                        TColMember r = m;
                                        r.Lengthm = static_cast<float>(m.Lengthm * By);
                                        return r;
                                      },
                                      {0.25, 0.5, 0.75, 1.0});
  props::NeverBetterAlong<TColMember>("more load", All(), Runner(), Scaled,
                                      {0.1, 0.25, 0.5, 0.75, 1, 1.25, 2});
  // Weaker plates under the same post never read better.
  props::TTable<TColMember> plates;
  for (const auto& c : Posts()) {
    TColMember m = c.Member;
    m.Plate = "D40";
    plates.push_back({c.Name + ", on D40 plates", m});
  }
  props::NeverBetter<TColMember>("C16 plates for D40", plates, Runner(), [](const TColMember& m) {
    TColMember r = m;
    r.Plate = "C16";
    return r;
  });
}

TEST_F(ColumnProperties, ALengthMeansTheUnitTypedWithIt) {
  const char dp = platform::Locale().DecimalSeparator;
  auto metres = [dp](double X) {
    return ReplaceChar('.', dp, FloatToDotStrDP(2, false, static_cast<float>(X)));
  };
  auto mm = [](double X) { return std::to_string(static_cast<int>(std::lround(X * 1000))); };
  for (const std::string unit : {"m", " m", "M", " M", "m."})
    props::SameOutcome<TColMember>("effective length in " + unit, All(), Runner(), [&](const TColMember& m) {
      TColMember r = m;
      r.LeMinor = metres(m.Lengthm) + unit;
      r.LeMajor = metres(m.Lengthm) + unit;
      return r;
    });
  for (const std::string unit : {"mm", " mm", "MM"})
    props::SameOutcome<TColMember>("effective length in " + unit, All(), Runner(), [&](const TColMember& m) {
      TColMember r = m;
      r.LeMinor = mm(m.Lengthm) + unit;
      r.LeMajor = mm(m.Lengthm) + unit;
      return r;
    });
  // A post's lateral buckling length: 0.9L, and the same in a unit.
  props::TTable<TColMember> lef = Posts();
  for (auto& c : lef) c.Member.LTB = "0" + std::string(1, dp) + "9L";
  for (const std::string unit : {"m", " m", "mm"})
    props::SameOutcome<TColMember>(
        "lateral buckling length in " + unit, lef, Runner(), [&](const TColMember& m) {
          TColMember r = m;
          r.LTB = unit == "mm" ? mm(0.9 * m.Lengthm) + unit : metres(0.9 * m.Lengthm) + unit;
          return r;
        });
  // Offsets are in millimetres.
  for (const std::string unit : {"mm", " mm", "cm", "m"})
    props::SameOutcome<TColMember>("offset in " + unit, All(), Runner(), [&](const TColMember& m) {
      TColMember r = m;
      for (TColumnLoadRec& l : r.Loads) {
        if (l.OffsetXP.empty()) continue;
        const double v = StrToFloatLoose(l.OffsetXP);
        l.OffsetXP = unit == "cm"  ? FloatToStrTrim(2, false, static_cast<float>(v / 10)) + unit
                     : unit == "m" ? FloatToStrTrim(3, false, static_cast<float>(v / 1000)) + unit
                                   : l.OffsetXP + unit;
      }
      return r;
    });
  // A post's width and depth are in millimetres.
  props::SameOutcome<TColMember>("post sizes in mm", Posts(), Runner(), [](const TColMember& m) {
    TColMember r = m;
    r.Width += "mm";
    r.Depth += " mm";
    return r;
  });
}

TEST_F(ColumnProperties, AMemberSavedAndReadBackGivesTheSameResultAndSheet) {
  auto readBack = [](const TColMember& m) {
    TColMember r = m;
    r.ReadBack = true;
    return r;
  };
  props::SameOutcome<TColMember>("read back", All(), Runner(), readBack, true);
  // With a beam's reaction brought forward: imposed load on its span and on
  // its far cantilever.
  auto underBeam = [](TColMember m) {
    m.BeamSpan = 6;
    m.BeamLoads = {testenv::Rec('R', duDead, "Slab", "10", "0", "", "8"),
                   testenv::Rec('R', duQA, "Floor", "20", "0", "", "6"),
                   testenv::Rec('R', duQA, "Balcony", "30", "6", "", "8")};
    m.Loads.push_back(coltest::ColRec('A', duDead, "B1", "#1R1"));
    return m;
  };
  const props::TTable<TColMember> brought = {
      {"UC", underBeam(Stanchion("203x203x46 UC", S275, 4, {L('A', duDead, 100)}))},
      {"post", underBeam(Post("100", "150", "C24", 2.4f, {L('A', duDead, 5)}))},
  };
  props::SameOutcome<TColMember>("read back, brought forward", brought, Runner(), readBack, true);
}

// Each table holds the stronger members; the change takes each back to the
// weaker one, which must read no better.
TEST_F(ColumnProperties, AStrongerMemberNeverTurnsOKIntoFail) {
  auto steel = [](const std::string& Section, TStlGrade Grade) -> props::TTable<TColMember> {
    return {
        {"UC axial " + Section, Stanchion(Section, Grade, 4, {L('A', duDead, 500), L('A', duQA, 150)})},
        {"UC faces " + Section,
         Stanchion(Section, Grade, 4,
                   {L('A', duDead, 200), L('1', duDead, 100, "100"), L('3', duQB, 50, "100")})},
        {"UC moment " + Section,
         Stanchion(Section, Grade, 4, {L('A', duDead, 300), L('Y', duDead, 30), L('Y', duQA, 10)})},
    };
  };
  for (const std::string heavier : {"203x203x52 UC", "203x203x60 UC", "203x203x71 UC", "203x203x86 UC"})
    props::NeverBetter<TColMember>("lighter than " + heavier, steel(heavier, S275), Runner(),
                                   [](const TColMember& m) {
                                     TColMember r = m;
                                     r.Section = "203x203x46 UC";
                                     return r;
                                   });
  props::NeverBetter<TColMember>("lower grade", steel("203x203x46 UC", S355), Runner(),
                                 [](const TColMember& m) {
                                   TColMember r = m;
                                   r.Grade = S275;
                                   return r;
                                 });
  const props::TTable<TColMember> bases = {
      {"UC on base", OnBase(Stanchion("203x203x46 UC", S275, 4, {L('A', duDead, 500), L('A', duQA, 100)}),
                            "C25/30", 400, 400, 30)},
      {"heavy UC on base",
       OnBase(Stanchion("356x406x634 UC", S355, 4, {L('A', duDead, 10000)}), "C40/50", 1000, 1000, 110)},
  };
  for (int t : {40, 60, 90, 120, 150}) {
    props::TTable<TColMember> thicker = bases;
    for (auto& c : thicker) c.Member.BaseT = std::max(c.Member.BaseT, t);
    props::NeverBetter<TColMember>("thinner than " + std::to_string(t), thicker, Runner(),
                                   [t](const TColMember& m) {
                                     TColMember r = m;
                                     r.BaseT = t == 40 ? 30 : t - 10;
                                     return r;
                                   });
  }
  props::TTable<TColMember> stronger = bases;
  for (auto& c : stronger) c.Member.Concrete = "C50/60";
  props::NeverBetter<TColMember>("weaker concrete", stronger, Runner(), [](const TColMember& m) {
    TColMember r = m;
    r.Concrete = "C25/30";
    return r;
  });
  props::TTable<TColMember> deeper = Posts(), higher = Posts();
  for (auto& c : deeper) c.Member.Depth = "200";
  for (auto& c : higher) c.Member.Timber = "C30";
  props::NeverBetter<TColMember>("shallower post", deeper, Runner(), [](const TColMember& m) {
    TColMember r = m;
    r.Depth = "150";
    return r;
  });
  props::NeverBetter<TColMember>("lower timber grade", higher, Runner(), [](const TColMember& m) {
    TColMember r = m;
    r.Timber = "C24";
    return r;
  });
}

TEST_F(ColumnProperties, WhatNoRealMemberHasIsRefusedWithItsReason) {
  const TColMember uc =
      Stanchion("203x203x46 UC", S275, 4, {L('A', duDead, 300), L('1', duDead, 100, "100")});
  const TColMember post = Post("100", "150", "C24", 2.4f, {L('A', duDead, 10), L('1', duDead, 5, "50")});
  auto with = [](TColMember m, auto Change) {
    Change(m);
    return m;
  };
  props::RefusedWithReason<TColMember>(
      "out of range",
      {
          {"negative offset", with(uc, [](TColMember& m) { m.Loads[1].OffsetXP = "-100"; })},
          {"post negative offset", with(post, [](TColMember& m) { m.Loads[1].OffsetXP = "-50"; })},
          {"effective length typed in mm as metres", with(uc, [](TColMember& m) { m.LeMinor = "3.5mm"; })},
          {"effective length far below the member", with(uc, [](TColMember& m) { m.LeMinor = "0.15"; })},
          {"post effective length far below the member",
           with(post, [](TColMember& m) { m.LeMajor = "0.1 m"; })},
          {"effective length in feet", with(uc, [](TColMember& m) { m.LeMinor = "12 ft"; })},
          {"no length", with(uc, [](TColMember& m) { m.Lengthm = 0; })},
          {"post width in feet", with(post, [](TColMember& m) { m.Width = "4 ft"; })},
          {"concrete above C50/60",
           OnBase(Stanchion("203x203x46 UC", S275, 4, {L('A', duDead, 500)}), "C55/67", 0, 0, 0)},
          {"concrete below C12/15",
           OnBase(Stanchion("203x203x46 UC", S275, 4, {L('A', duDead, 500)}), "C8/10", 0, 0, 0)},
          {"plate thicker than the steel's table",
           OnBase(Stanchion("203x203x46 UC", S275, 4, {L('A', duDead, 500)}), "C25/30", 0, 0, 300)},
          {"base plate in uplift",
           OnBase(Stanchion("203x203x46 UC", S275, 4, {L('A', duDead, -100)}), "C25/30", 0, 0, 0)},
      },
      Runner());
}

// A post bent about y-y by the moment of a uniform load never reads lower
// than the same member checked as a simply supported beam under that load
// with the same restraint (lateral buckling length, or a held compression
// edge): the same k_mod, k_h, gamma_M and k_crit, and the combined checks
// besides.
class PostAgainstBeam : public ColumnProperties {
protected:
  void SetUp() override {
    ColumnProperties::SetUp();
    RecreateDefaultTimberBeamData();
    ResetDefaultBearings();
    RegisterTimberBeamDesign();
    RegisterTimberBeamQueries(main);
  }
  void TearDown() override {
    UnregisterTimberBeamDesign();
    RecreateDefaultTimberBeamData();
    ResetDefaultBearings();
    ColumnProperties::TearDown();
  }
};

struct TBent {
  std::string Width, Depth, Grade;
  float Length = 0;     // m
  double G = 0, Q = 0;  // kN/m, the imposed load medium term
  double Lef = 0;       // m; 0: the compression edge held
};

TEST_F(PostAgainstBeam, APostBentAboutYNeverReadsLowerThanTheSameBeam) {
  const std::vector<std::pair<std::string, TBent>> table = {
      {"C24 stud, l_ef 0.9L", {"47", "250", "C24", 2.4f, 0.5, 4, 2.16}},
      {"C24 stud, held", {"47", "250", "C24", 2.4f, 0.5, 6, 0}},
      {"C16 joist, l_ef 0.9L, failing", {"38", "200", "C16", 3.0f, 0.4, 3, 2.7}},
      {"GL24h, l_ef 0.9L", {"90", "360", "GL24h", 4.0f, 2, 6, 3.6}},
      {"C24, l_ef 1.2L", {"63", "225", "C24", 3.0f, 1, 3, 3.6}},
  };
  auto beamRun = [this](const TBent& m) {
    ItemListInstance().ZapItems();
    TBeam* b = AddBeam(m.Length, "Beam",
                       {testenv::Rec('U', duDead, "G", FloatToStrTrim(3, false, static_cast<float>(m.G))),
                        testenv::Rec('U', duQA, "Q", FloatToStrTrim(3, false, static_cast<float>(m.Q)))},
                       whTimBeam);
    b->SetAutoOW(false);
    TFlitchBeam* d = TimberDesignOf(b->TimBeam());
    const bool glulam = m.Grade.rfind("GL", 0) == 0;
    d->Data.bXP = m.Width;
    d->Data.dXP = m.Depth;
    d->Data.IsGlulam = glulam;
    d->Data.SetGrade(m.Grade);
    if (glulam) {
      d->Data.GlulamLamThk = 45;
      d->Data.GlulamLamCt = std::stoi(m.Depth) / 45;
    }
    d->Data.FlagIf = 99;
    d->Data.LiveLoadDur = tldMed;
    d->Data.Wet = TimSC1;
    d->Data.SpanMaxDefXP = "L/100";
    d->Data.LTBLengthXP = m.Lef > 0 ? FloatToStrTrim(3, false, static_cast<float>(m.Lef)) + " m" : "";
    b->SetEdited(true);
    b->RecalcAndRefresh();
    props::TOutcome o;
    o.Utilisation = std::fabs(d->SigmaMyd) / (static_cast<double>(d->KcritValue) * d->Fmyd);
    o.Fails = o.Utilisation > 1;
    o.Refused = d->FailModes.Contains(fmCannotHandle);
    o.Reason = "beam bending, k_crit " + FloatToStrTrim(3, false, d->KcritValue);
    return o;
  };
  bool bothVerdicts[2] = {false, false};
  for (const auto& [name, m] : table) {
    SCOPED_TRACE(name);
    const props::TOutcome beam = beamRun(m);
    // The moments of the beam's loads at mid-span, applied to the post.
    const double l2 = static_cast<double>(m.Length) * m.Length / 8;
    TColMember post =
        Post(m.Width, m.Depth, m.Grade, m.Length, {L('Y', duDead, m.G * l2), L('Y', duQA, m.Q * l2)});
    post.LTB = m.Lef > 0 ? FloatToStrTrim(3, false, static_cast<float>(m.Lef)) + " m" : "";
    post.LTBHeld = m.Lef == 0;
    const props::TOutcome p = Run(post);
    EXPECT_TRUE(props::Sound(beam));
    EXPECT_TRUE(props::Sound(p));
    EXPECT_TRUE(props::NotBetter(beam, p, 1e-4));
    bothVerdicts[beam.Fails ? 1 : 0] = true;
  }
  EXPECT_TRUE(bothVerdicts[0] && bothVerdicts[1]) << "the table holds both verdicts";
}

// Each load of a stanchion (axial, on a face, an applied moment) and of a
// post typed in each form of its quantity reads as its number, made and read
// from a file; typed as another quantity ("20 kNm" or "20 mm" as a force,
// "20 kN" as a moment) or as no number, it refuses the member.
TEST_F(ColumnProperties, EachFormOfALoadReadsAsItsNumberAndAnotherQuantityIsRefused) {
  using loadforms::TField;
  props::TTable<TColMember> table;
  for (const auto& c : Stanchions())
    if (c.Name == "UC faces" || c.Name == "UC moment") table.push_back(c);
  for (const auto& c : Posts())
    if (c.Name == "post moment" || c.Name == "post face") table.push_back(c);
  for (const auto& c : table) {
    const props::TOutcome plain = Run(c.Member);
    ASSERT_FALSE(plain.Refused) << c.Name << ": " << props::Describe(plain);
    for (std::size_t i = 0; i < c.Member.Loads.size(); ++i) {
      const TColumnLoadRec& l = c.Member.Loads[i];
      const TField field = l.ActsAt == 'Y' || l.ActsAt == 'Z' ? TField::Moment : TField::Force;
      auto typed = [&](const std::string& Text, bool ReadBack) {
        TColMember m = c.Member;
        m.Loads[i].LoadXP = Text;
        m.ReadBack = ReadBack;
        return m;
      };
      for (const std::string& f : loadforms::SameForms(field, Value(l)))
        for (bool back : {false, true}) {
          SCOPED_TRACE(c.Name + ", load " + std::to_string(i + 1) + " \"" + f + "\"" +
                       (back ? " read back" : ""));
          EXPECT_TRUE(props::SameResult(plain, Run(typed(f, back)), 1e-5, false));
        }
      std::vector<std::string> others = loadforms::OtherForms(field, Value(l));
      if (platform::Locale().DecimalSeparator == '.') others.push_back(loadforms::CommaForm(Value(l)));
      for (const std::string& f : others)
        for (bool back : {false, true}) {
          SCOPED_TRACE(c.Name + ", load " + std::to_string(i + 1) + " \"" + f + "\"" +
                       (back ? " read back" : ""));
          const props::TOutcome o = Run(typed(f, back));
          EXPECT_TRUE(props::Sound(o));
          EXPECT_TRUE(o.Refused && o.Fails) << props::Describe(o);
        }
    }
  }
}

// Every reaction of every source beam, taken alone by a stanchion and by a
// post: the column's design axial load is never below the source's greatest
// design reaction, and where the source's least one lifts, the column's
// tension is never below it, under 6.10 and 6.10a/b. The source's loads in the other
// order, an item put before it (its number moved on) and the project saved
// and read back give the same.
TEST_F(ColumnProperties, AColumnTakesTheReactionItsSourcePrintsEitherWay) {
  struct THow {
    bool Post = false, Reversed = false, Shifted = false, ReadBack = false;
  };
  // The source's greatest and least design reaction, and the column's.
  auto take = [this](const reactsrc::TSource& S, int React, const THow& How, reactsrc::TTaken& Source) {
    TItemList& list = ItemListInstance();
    list.ZapItems();
    if (How.Shifted) AddBeam(3, "Another beam", {testenv::Rec('U', duDead, "Slab", "2")});
    const reactsrc::TSource src = How.Reversed ? reactsrc::Reversed(S) : S;
    TBeam* b = AddBeam(src.Span, "Source", {});
    for (const TBeamLoadRec& r : src.Loads) b->Loads().AddLoad(r);
    b->SetEdited(true);
    b->RecalcAndRefresh();
    Source.Greatest = React == 1 ? b->Loads().R1FactMax() : b->Loads().R2FactMax();
    Source.Least = b->Loads().LeastDesignReaction(React);
    const std::string ref = "#" + std::to_string(b->Id()) + "R" + std::to_string(React);
    TBaseColumn* c = nullptr;
    if (How.Post) {
      auto* p = dynamic_cast<TJxTimberPost*>(list.CreateItem(whTimPost));
      p->Data.SetTimbXP("100");
      p->Data.SetTimdXP("150");
      p->Data.SetTimGradeNo(TimberGrades().ListPos("C24"));
      c = p;
    } else {
      auto* st = dynamic_cast<TJxStanchion*>(list.CreateItem(whStlCol));
      st->Data.SetStlGrade(S275);
      st->Data.SetStlSort(soCheck);
      st->SetStlSecName("203x203x46 UC");
      c = st;
    }
    c->Loads.SetLengthm(3);
    c->Loads.AddLoad()->SetslData(coltest::ColRec('A', duDead, "Beam", ref));
    c->SetEdited(true);
    c->AutoSelect();
    if (How.ReadBack) {
      const std::string fn = home.root + "/reactions.zvb";
      EXPECT_TRUE(list.SaveFileAsXML(fn));
      testenv::ReadProjectBack(fn);
      c = nullptr;
      for (int i = 0; i < list.Count() && !c; ++i) c = dynamic_cast<TBaseColumn*>(list.Items(i));
      if (!c) return reactsrc::TTaken{};
      c->AutoSelect();
    }
    reactsrc::TTaken t;
    t.Greatest = c->Loads.GetDesTotLoad();
    t.Least = t.Greatest;
    for (const TColLoadArrangement& a : c->Loads.Arrangements()) t.Least = std::min(t.Least, double(a.NEd));
    return t;
  };
  for (TUseEquation use : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = use;
    for (const reactsrc::TSource& s : reactsrc::Sources())
      for (int react : {1, 2})
        for (bool post : {false, true}) {
          SCOPED_TRACE(s.Name + ", R" + std::to_string(react) + (post ? ", post" : ", stanchion") +
                       (use == ueq610 ? ", 6.10" : ", 6.10a/b"));
          reactsrc::TTaken source;
          const reactsrc::TTaken t = take(s, react, {post}, source);
          EXPECT_GE(t.Greatest, source.Greatest - reactsrc::Tolerance(source.Greatest));
          if (source.Least < 0) {
            EXPECT_LE(t.Least, source.Least + reactsrc::Tolerance(source.Least));
          }
          for (const THow& how :
               {THow{post, true}, THow{post, false, true}, THow{post, false, false, true}}) {
            SCOPED_TRACE(how.Reversed ? "loads reversed" : how.Shifted ? "an item before" : "read back");
            reactsrc::TTaken other;
            const reactsrc::TTaken u = take(s, react, how, other);
            EXPECT_NEAR(u.Greatest, t.Greatest, reactsrc::Tolerance(t.Greatest));
            EXPECT_NEAR(u.Least, t.Least, reactsrc::Tolerance(t.Least));
          }
        }
  }
  ProjectInfo.UseEq = ueq610;
}

}  // namespace

namespace {

// Every check of a column, not only the one that governs: the design axial
// load either way and the moments over every arrangement of the variable
// loads; a stanchion's compression, buckling, bending and base plate; a
// post's member, bending and bearing ratios, each the largest over its
// combinations.
class ColumnEveryCheck : public ColumnProperties {
protected:
  props::TOutcome Checks(const TColMember& m) {
    props::TOutcome o = Run(m);
    TItemList& list = ItemListInstance();
    TBaseColumn* c = nullptr;
    for (int i = 0; i < list.Count() && !c; ++i) c = dynamic_cast<TBaseColumn*>(list.Items(i));
    if (!c) return o;
    auto ratio = [&o](const std::string& Name, double Action, double Resistance) {
      if (Resistance > 0) o.Checks.push_back({Name, std::fabs(Action) / Resistance});
    };
    double push = 0, pull = 0, my = 0, mz = 0;
    for (const TColLoadArrangement& a : c->Loads.Arrangements()) {
      push = std::max<double>(push, a.NEd);
      pull = std::max<double>(pull, -a.NEd);
      my = std::max<double>(my, a.MyEd);
      mz = std::max<double>(mz, a.MzEd);
    }
    o.Checks.push_back({"axial load", push});
    o.Checks.push_back({"tension", pull});
    o.Checks.push_back({"moment about y-y", my});
    o.Checks.push_back({"moment about z-z", mz});
    // The resistances are the governing arrangement's, each against the
    // largest action of any arrangement. An interaction with nought moments
    // is the member's buckling check, and is read as one check with it.
    if (auto* s = dynamic_cast<TJxStanchion*>(c)) {
      const TStanchionResult& r = s->R;
      o.Checks.push_back({"governing", r.GoverningUtil / 100});
      ratio("compression", push, r.NcRd);
      double buckling = 0;
      for (float Nb : {r.NbyRd, r.NbzRd})
        if (Nb > 0) buckling = std::max(buckling, push / Nb);
      o.Checks.push_back({"buckling and interaction", std::max<double>(buckling, r.SumStress)});
      ratio("lateral-torsional buckling", my, r.MbyRd);
      ratio("bending about z-z", mz, r.MzcbRd);
      if (s->Data.Base()) o.Checks.push_back({"base plate", s->ftBaseUtil});
    } else if (auto* p = dynamic_cast<TJxTimberPost*>(c)) {
      std::map<std::string, double> most;
      for (int i = 0; i < p->CombinationCount; ++i) {
        const TTimberPostResult& r = p->Result[i];
        // (6.35) with no compression is the square of (6.33), with no
        // moment the axial check about z-z.
        const double y = r.y.MRd > 0 ? r.y.M / r.y.MRd : 0, z = r.z.MRd > 0 ? r.z.M / r.z.MRd : 0;
        const double member =
            std::max({double(r.AxialRatio()), double(r.Check1), double(r.Check2), double(r.Check3), y, z});
        for (const auto& [name, v] : {std::pair<const char*, double>{"member", member},
                                      {"bending about y-y", y},
                                      {"bending about z-z", z},
                                      {"bearing on the plates", r.BearingRatio()}})
          most[name] = std::max(most[name], v);
      }
      for (const auto& [name, v] : most) o.Checks.push_back({name, v});
    }
    return o;
  }

  // The lines a load of any size brings: a moment brings the bending and
  // interaction checks, which reduce to the axial check at a nought moment;
  // compression brings a post's buckling and the bearing of its ends, and
  // tension its tension check, each of a nought action at a nought load.
  static bool Brought(const std::string& Line) {
    for (const char* l :
         {"Sum of stress ratios", "Check #:", "Moment resistance", "bearing resistance = ",
          "Design axial load resistance = ", "Design tension resistance = ", "Design bending stress"})
      if (Line.find(l) != std::string::npos) return true;
    return false;
  }

  props::TRun<TColMember> CheckRunner() {
    return [this](const TColMember& m) { return Checks(m); };
  }
};

// Tiny loads (0.001 kN or kNm), each added alone: axial of every category and
// sign, and on each face and about each axis with the categories in turn.
std::vector<props::TNamedChange<TColMember>> TinyColumnLoads(const TColMember& Member) {
  static const TLoadDur cats[] = {duDead, duQA, duQB, duQC, duQD, duQE, duQF, duQG, duQH, duQS, duQT, duQW};
  std::vector<std::pair<std::string, TColumnLoadRec>> loads;
  for (TLoadDur d : cats)
    for (double w : {0.001, -0.001})
      loads.push_back({std::string(LoadDurCode[d]) + (w < 0 ? " -" : " +") + "0.001 kN axial", L('A', d, w)});
  const std::string offset = Member.Post ? "50" : "100";
  const std::pair<char, const char*> places[] = {{'1', " kN on face 1"},  {'2', " kN on face 2"},
                                                 {'3', " kN on face 3"},  {'4', " kN on face 4"},
                                                 {'Y', " kNm about y-y"}, {'Z', " kNm about z-z"}};
  std::size_t k = 0;
  for (const auto& [at, name] : places)
    for (double w : {0.001, -0.001}) {
      const TLoadDur d = cats[k++ % std::size(cats)];
      const bool face = at >= '1' && at <= '4';
      loads.push_back({std::string(LoadDurCode[d]) + (w < 0 ? " -" : " +") + "0.001" + name,
                       L(at, d, w, face ? offset : "")});
    }
  std::vector<props::TNamedChange<TColMember>> r;
  for (const auto& [name, load] : loads)
    r.push_back({name, [load](const TColMember& m) {
                   TColMember c = m;
                   c.Loads.push_back(load);
                   return c;
                 }});
  return r;
}

}  // namespace

// A load of 0.001 kN or kNm of any category and sign, at any place, changes
// every check a little and switches none on or off, under 6.10 and 6.10a/b.
TEST_F(ColumnEveryCheck, ATinyLoadChangesEveryCheckALittle) {
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    props::TinyActionsChangeLittle<TColMember>(eq == ueq610 ? "a tiny load (6.10)" : "a tiny load (6.10a/b)",
                                               All(), CheckRunner(), TinyColumnLoads, 5e-3, Brought);
  }
  ProjectInfo.UseEq = ueq610;
}

// A variable action that relieves never lowers any check: wind lifting the
// roof above, a variable moment against each applied one, a variable load
// pulling at a loaded face, under 6.10 and 6.10a/b.
TEST_F(ColumnEveryCheck, ARelievingVariableActionNeverLowersACheck) {
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    props::NoCheckReadsLower<TColMember>("wind lifting the roof above", All(), CheckRunner(),
                                         [](const TColMember& m) {
                                           TColMember r = m;
                                           r.Loads.push_back(L('A', duQW, -0.3 * AxialTotal(m)));
                                           return r;
                                         });
    props::NoCheckReadsLower<TColMember>("a variable moment against each applied one", All(), CheckRunner(),
                                         [](const TColMember& m) {
                                           TColMember r = m;
                                           for (const TColumnLoadRec& l : m.Loads)
                                             if (l.ActsAt == 'Y' || l.ActsAt == 'Z')
                                               r.Loads.push_back(L(l.ActsAt, duQS, -0.6 * Value(l)));
                                           return r;
                                         });
    props::NoCheckReadsLower<TColMember>(
        "a variable load on the face opposite each loaded one", All(), CheckRunner(),
        [](const TColMember& m) {
          TColMember r = m;
          for (const TColumnLoadRec& l : m.Loads)
            if (l.ActsAt >= '1' && l.ActsAt <= '4') {
              const char opposite = l.ActsAt == '1'   ? '2'
                                    : l.ActsAt == '2' ? '1'
                                    : l.ActsAt == '3' ? '4'
                                                      : '3';
              r.Loads.push_back(L(opposite, duQC, 0.5 * Value(l), l.OffsetXP));
            }
          return r;
        });
  }
  ProjectInfo.UseEq = ueq610;
}

// More restraint never lowers a buckling resistance: an effective length
// shortened about either axis, a post's lateral buckling length shortened or
// its compression edge held; no check of the member held less reads lower.
TEST_F(ColumnEveryCheck, MoreRestraintNeverReadsWeaker) {
  props::TTable<TColMember> held;
  for (const auto& c : All()) {
    TColMember m = c.Member;
    m.LeMajor = m.LeMinor = "0.7L";
    if (m.Post) m.LTB = "0.5L";
    held.push_back({c.Name + ", held at 0.7L", m});
  }
  props::NoCheckReadsLower<TColMember>("the minor axis's effective length 1.0L", held, CheckRunner(),
                                       [](const TColMember& m) {
                                         TColMember r = m;
                                         r.LeMinor = "1.0L";
                                         return r;
                                       });
  props::NoCheckReadsLower<TColMember>("the major axis's effective length 1.0L", held, CheckRunner(),
                                       [](const TColMember& m) {
                                         TColMember r = m;
                                         r.LeMajor = "1.0L";
                                         return r;
                                       });
  props::TTable<TColMember> posts;
  for (const auto& c : held)
    if (c.Member.Post) posts.push_back(c);
  props::NoCheckReadsLower<TColMember>("a post's lateral buckling length 1.0L", posts, CheckRunner(),
                                       [](const TColMember& m) {
                                         TColMember r = m;
                                         r.LTB = "1.0L";
                                         return r;
                                       });
  props::TTable<TColMember> edges;
  for (const auto& c : posts) {
    TColMember m = c.Member;
    m.LTBHeld = true;
    edges.push_back({c.Name + ", its compression edge held", m});
  }
  props::NoCheckReadsLower<TColMember>("a post's compression edge let go", edges, CheckRunner(),
                                       [](const TColMember& m) {
                                         TColMember r = m;
                                         r.LTBHeld = false;
                                         return r;
                                       });
}

// The same through a beam whose reaction a column takes: a load of 0.001 kN
// or kN/m of any category and sign anywhere on the beam, its cantilever
// included, changes every check of the column a little.
TEST_F(ColumnEveryCheck, ATinyLoadOnTheBeamItCarriesChangesEveryCheckALittle) {
  auto under = [](TColMember m) {
    m.BeamSpan = 6;
    m.BeamLoads = {testenv::Rec('R', duDead, "Slab", "10", "0", "", "8"),
                   testenv::Rec('R', duQA, "Floor", "20", "0", "", "6"),
                   testenv::Rec('R', duQS, "Balcony", "5", "6", "", "8")};
    m.Loads.push_back(coltest::ColRec('A', duDead, "B1", "#1R1"));
    return m;
  };
  const props::TTable<TColMember> table = {
      {"UC under a beam", under(Stanchion("203x203x46 UC", S275, 4, {L('A', duDead, 200)}))},
      {"UC under a beam, a face loaded",
       under(Stanchion("203x203x46 UC", S275, 4, {L('A', duDead, 100), L('1', duQA, 40, "100")}))},
      {"post under a beam", under(Post("100", "150", "C24", 2.4f, {L('A', duDead, 5)}))},
  };
  const std::vector<beamprops::TLoad> shape = {{'R', duDead, 10, 0, beamprops::None, 8}};
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    props::TinyActionsChangeLittle<TColMember>(
        eq == ueq610 ? "a tiny load on the beam (6.10)" : "a tiny load on the beam (6.10a/b)", table,
        CheckRunner(),
        [&shape](const TColMember& m) {
          std::vector<props::TNamedChange<TColMember>> r;
          for (const auto& [name, load] : beamprops::TinyLoads(m.BeamSpan, shape))
            r.push_back({name, [rec = beamprops::RecOf(load)](const TColMember& c) {
                           TColMember t = c;
                           t.BeamLoads.push_back(rec);
                           return t;
                         }});
          return r;
        },
        5e-3, Brought);
  }
  ProjectInfo.UseEq = ueq610;
}
