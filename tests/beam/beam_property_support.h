#pragma once
// What the property tables of the beam designs share: loads held as numbers
// and typed as the load table types them (lengths in the program's own form
// or with a unit), the whole sheet of a beam, and a beam saved to a project
// file and read back as opening it does.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "beam/beam.h"
#include "core/app_state.h"
#include "loads/action_envelope.h"
#include "model/item_list.h"
#include "platform/locale.h"
#include "support/load_checks.h"
#include "support/load_forms.h"
#include "support/project_files.h"
#include "support/property_harness.h"

namespace beamprops {

// How a length is typed: as the field's own unit, or with a unit.
enum class TUnit { Own, Metres, MetresSpaced, Millimetres };

// A number as the user types it ("." decimals, no grouping, shortest form).
inline std::string Num(double X) {
  char buf[32];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, X);
    if (std::strtod(buf, nullptr) == X) break;
  }
  return buf;
}

// A length in metres as typed in a field that reads metres.
inline std::string Metres(double M, TUnit U) {
  switch (U) {
    case TUnit::Own:
      return Num(M);
    case TUnit::Metres:
      return Num(M) + "m";
    case TUnit::MetresSpaced:
      return Num(M) + " m";
    case TUnit::Millimetres:
      return Num(M * 1000) + "mm";
  }
  return Num(M);
}

// A length in millimetres as typed in a field that reads millimetres.
inline std::string Millimetres(double MM, TUnit U) {
  switch (U) {
    case TUnit::Own:
      return Num(MM);
    case TUnit::Metres:
      return Num(MM / 1000) + "m";
    case TUnit::MetresSpaced:
      return Num(MM / 1000) + " m";
    case TUnit::Millimetres:
      return Num(MM) + "mm";
  }
  return Num(MM);
}

constexpr double None = std::numeric_limits<double>::quiet_NaN();

// One load as numbers: kN/m or kN, positions in m from R1 (None where the
// kind has none).
struct TLoad {
  char Typ = 'U';
  TLoadDur Dur = duDead;
  double W1 = 0;
  double From = None;
  double W2 = None;
  double Thru = None;
};

inline TBeamLoadRec RecOf(const TLoad& L, TUnit U = TUnit::Own) {
  auto len = [U](double x) { return std::isnan(x) ? std::string() : Metres(x, U); };
  auto val = [](double x) { return std::isnan(x) ? std::string() : Num(x); };
  return testenv::Rec(L.Typ, L.Dur, std::string("Load ") + L.Typ, Num(L.W1), len(L.From), val(L.W2),
                      len(L.Thru));
}

// Every action scaled by F.
inline std::vector<TLoad> Scaled(std::vector<TLoad> Loads, double F) {
  for (TLoad& l : Loads) {
    l.W1 *= F;
    if (!std::isnan(l.W2)) l.W2 *= F;
  }
  return Loads;
}

// Every position scaled by F (a longer member under the same loading).
inline std::vector<TLoad> Stretched(std::vector<TLoad> Loads, double F) {
  for (TLoad& l : Loads) {
    if (!std::isnan(l.From)) l.From *= F;
    if (!std::isnan(l.Thru)) l.Thru *= F;
  }
  return Loads;
}

// The same loads on a member of span Span turned end for end: a position x
// from R1 is Span - x from it, a part load's ends and a varying load's values
// change places.
inline std::vector<TLoad> EndForEnd(std::vector<TLoad> Loads, double Span) {
  for (TLoad& l : Loads) {
    if (!std::isnan(l.From)) l.From = Span - l.From;
    if (!std::isnan(l.Thru)) l.Thru = Span - l.Thru;
    if (!std::isnan(l.From) && !std::isnan(l.Thru)) std::swap(l.From, l.Thru);
    if (l.Typ == 'V') std::swap(l.W1, l.W2);
  }
  return Loads;
}

// The beam's whole sheet: every part it prints.
inline std::string SheetOf(TBeam* B) {
  std::string s;
  const int ops = B->ValidPrtOps();
  for (int bit = 1; bit <= 256; bit <<= 1) {
    if (!(ops & bit)) continue;
    for (const std::string& l : B->GetPrintLines(bit)->Lines()) s += l + "\n";
  }
  return s;
}

// The project (this beam its only item) saved to Path and read back as
// opening it does; the beam read, worked out.
inline TBeam* SavedAndReadBack(const std::string& Path) {
  TItemList& list = ItemListInstance();
  EXPECT_TRUE(list.SaveFileAsXML(Path));
  testenv::ReadProjectBack(Path);
  EXPECT_EQ(list.Count(), 1);
  auto* b = dynamic_cast<TBeam*>(list.Items(0));
  if (b) b->RecalcAndRefresh();
  return b;
}

// A member with one change made to it.
template <class M>
M Changed(const M& Member, const std::function<void(M&)>& Change) {
  M r = Member;
  Change(r);
  return r;
}

// Units: the table typed with each unit reads as in the program's own
// form; WithUnit types a member's lengths with the unit given.
template <class M>
void SameInEveryUnit(const props::TTable<M>& Table, const props::TRun<M>& Run,
                     const std::function<M(const M&, TUnit)>& WithUnit) {
  for (TUnit u : {TUnit::Metres, TUnit::MetresSpaced, TUnit::Millimetres})
    props::SameOutcome<M>("units", Table, Run, [&WithUnit, u](const M& m) { return WithUnit(m, u); });
}

// Saved and reopened: each member made (Make), saved to Path and read back as opening
// does gives the result and the sheet of the member as made.
template <class M>
void SameAfterSavingAndReading(const props::TTable<M>& Table, const props::TRun<M>& Run,
                               const std::function<void(const M&)>& Make,
                               const std::function<props::TOutcome(TBeam*)>& OutcomeOf,
                               const std::string& Path) {
  for (const auto& c : Table) {
    SCOPED_TRACE(c.Name);
    const props::TOutcome made = Run(c.Member);
    Make(c.Member);
    const props::TOutcome read = OutcomeOf(SavedAndReadBack(Path));
    EXPECT_TRUE(props::SameResult(made, read, 1e-6, true));
  }
}

// A weaker part: the table made Stronger runs first; made Weaker again, no
// member reads better.
template <class M>
void WeakerNeverBetter(const std::string& Name, const props::TTable<M>& Table, const props::TRun<M>& Run,
                       const std::function<void(M&)>& Stronger, const std::function<void(M&)>& Weaker) {
  props::TTable<M> strong;
  for (const auto& c : Table) strong.push_back({c.Name, Changed<M>(c.Member, Stronger)});
  props::NeverBetter<M>(Name, strong, Run, [&Weaker](const M& m) { return Changed<M>(m, Weaker); });
}

// The beam's typed loads in every form: a UDL of Udl kN/m, a part UDL of
// Udl kN/m from 1 m to 3 m and a point load of Point kN at 2 m, each typed
// in turn in each form of its quantity, read as the plain number, made
// (Run) and saved and read back as opening does; each text of another
// quantity, or no number, refuses the member made and read back alike.
template <class M>
void LoadFormsReadAsTheirNumber(const M& Base, const props::TRun<M>& Run,
                                const std::function<void(const M&)>& Make,
                                const std::function<props::TOutcome(TBeam*)>& OutcomeOf,
                                const std::string& Path, double Udl, double Point) {
  using loadforms::TField;
  const std::string udl = Num(Udl), point = Num(Point);
  auto with = [&Base](const std::string& U, const std::string& R, const std::string& P) {
    M m = Base;
    m.Typed = {testenv::Rec('U', duDead, "Typed UDL", U),
               testenv::Rec('R', duQA, "Part UDL", R, "1", "", "3"),
               testenv::Rec('P', duQA, "Typed point", P, "2")};
    return m;
  };
  const props::TOutcome plain = Run(with(udl, udl, point));
  ASSERT_TRUE(props::Sound(plain));
  ASSERT_FALSE(plain.Refused) << props::Describe(plain);
  struct TForm {
    std::string Name;
    M Member;
  };
  std::vector<TForm> same, other;
  for (const std::string& f : loadforms::SameForms(TField::LineLoad, Udl)) {
    same.push_back({"UDL \"" + f + "\"", with(f, udl, point)});
    same.push_back({"part UDL \"" + f + "\"", with(udl, f, point)});
  }
  for (const std::string& f : loadforms::SameForms(TField::Force, Point))
    same.push_back({"point load \"" + f + "\"", with(udl, udl, f)});
  std::vector<std::string> lineOthers = loadforms::OtherForms(TField::LineLoad, Udl);
  std::vector<std::string> forceOthers = loadforms::OtherForms(TField::Force, Point);
  if (platform::Locale().DecimalSeparator == '.') {
    lineOthers.push_back(loadforms::CommaForm(Udl));
    forceOthers.push_back(loadforms::CommaForm(Point));
  }
  for (const std::string& f : lineOthers) {
    other.push_back({"UDL \"" + f + "\"", with(f, udl, point)});
    other.push_back({"part UDL \"" + f + "\"", with(udl, f, point)});
  }
  for (const std::string& f : forceOthers) other.push_back({"point load \"" + f + "\"", with(udl, udl, f)});
  for (const TForm& f : same) {
    SCOPED_TRACE(f.Name);
    EXPECT_TRUE(props::SameResult(plain, Run(f.Member), 1e-5, false));
    Make(f.Member);
    EXPECT_TRUE(props::SameResult(plain, OutcomeOf(SavedAndReadBack(Path)), 1e-5, false))
        << "read from a file";
  }
  for (const TForm& f : other) {
    SCOPED_TRACE(f.Name);
    const props::TOutcome made = Run(f.Member);
    EXPECT_TRUE(props::Sound(made));
    EXPECT_TRUE(made.Refused && made.Fails) << props::Describe(made);
    Make(f.Member);
    const props::TOutcome read = OutcomeOf(SavedAndReadBack(Path));
    EXPECT_TRUE(read.Refused && read.Fails) << "read from a file: " << props::Describe(read);
  }
}

// ---- The family of every check

// Every category a load can be given, the permanent one first.
inline const std::vector<TLoadDur>& Categories() {
  static const std::vector<TLoadDur> c = {duDead, duQA, duQB, duQC, duQD, duQE,
                                          duQF,   duQG, duQH, duQS, duQT, duQW};
  return c;
}

// How far the loads reach beyond R1 (LH) and R2 (RH), m: the cantilevers.
inline std::pair<double, double> Cantilevers(const std::vector<TLoad>& Loads, double Span) {
  double lh = 0, rh = 0;
  for (const TLoad& l : Loads)
    for (double x : {l.From, l.Thru})
      if (!std::isnan(x)) {
        lh = std::max(lh, -x);
        rh = std::max(rh, x - Span);
      }
  return {lh, rh};
}

inline std::string SignedName(TLoadDur Dur, double W) {
  return std::string(LoadDurCode[Dur]) + (W < 0 ? " -" : " +") + Num(std::fabs(W));
}

// Tiny loads (W kN or kN/m, 0.001 by default), each to be added alone: every
// category of either sign over the span, and two of opposite signs at each
// place that decides a check (at each support and just inside it, at
// mid-span, over each cantilever, at its tip and just beyond its support):
// the variable categories in turn, and a permanent one at every other place.
inline std::vector<std::pair<std::string, TLoad>> TinyLoads(double Span, const std::vector<TLoad>& Loads,
                                                            double W = 0.001) {
  std::vector<std::pair<std::string, TLoad>> r;
  const auto [lh, rh] = Cantilevers(Loads, Span);
  for (TLoadDur d : Categories())
    for (double w : {W, -W})
      r.push_back({SignedName(d, w) + " kN/m on the span", {'R', d, w, 0, None, Span}});
  std::vector<std::pair<std::string, TLoad>> places = {
      {" kN at R1", {'P', duDead, 0, 0}},
      {" kN at R2", {'P', duDead, 0, Span}},
      {" kN just inside R1", {'P', duDead, 0, std::min(0.05, Span / 4)}},
      {" kN just inside R2", {'P', duDead, 0, Span - std::min(0.05, Span / 4)}},
      {" kN at mid-span", {'P', duDead, 0, Span / 2}},
  };
  if (lh > 0) {
    places.push_back({" kN/m on the LH cantilever", {'R', duDead, 0, -lh, None, 0}});
    places.push_back({" kN at the LH tip", {'P', duDead, 0, -lh}});
    places.push_back({" kN just beyond R1", {'P', duDead, 0, -std::min(0.05, lh / 4)}});
  }
  if (rh > 0) {
    places.push_back({" kN/m on the RH cantilever", {'R', duDead, 0, Span, None, Span + rh}});
    places.push_back({" kN at the RH tip", {'P', duDead, 0, Span + rh}});
    places.push_back({" kN just beyond R2", {'P', duDead, 0, Span + std::min(0.05, rh / 4)}});
  }
  const std::vector<TLoadDur>& cats = Categories();
  const std::size_t variable = cats.size() - 1;
  for (std::size_t i = 0; i < places.size(); ++i)
    for (std::size_t k = 0; k < 2; ++k) {
      TLoad l = places[i].second;
      l.Dur = k == 0 && i % 2 == 1 ? duDead : cats[1 + (2 * i + k) % variable];
      l.W1 = (i + k) % 2 == 0 ? W : -W;
      r.push_back({SignedName(l.Dur, l.W1) + places[i].first, l});
    }
  return r;
}

// The tiny loads as changes of a member of the kind (M has Span and Loads).
template <class M>
std::vector<props::TNamedChange<M>> TinyChanges(const M& Member) {
  std::vector<props::TNamedChange<M>> r;
  for (const auto& [name, load] : TinyLoads(Member.Span, Member.Loads))
    r.push_back({name, [load](const M& m) {
                   M c = m;
                   c.Loads.push_back(load);
                   return c;
                 }});
  return r;
}

// Variable actions that relieve where they act (W kN/m, a point load of 4W
// kN), each to be added alone: a lift over the span and over half of it, and
// a load over each cantilever, at its tip and over the span beside one.
inline std::vector<std::pair<std::string, TLoad>> RelievingLoads(double Span, const std::vector<TLoad>& Loads,
                                                                 double W) {
  const auto [lh, rh] = Cantilevers(Loads, Span);
  std::vector<std::pair<std::string, TLoad>> r = {
      {"wind lifting the span", {'R', duQW, -W, 0, None, Span}},
      {"imposed lifting the right half", {'R', duQA, -W, Span / 2, None, Span}}};
  if (lh > 0) {
    r.push_back({"snow on the LH cantilever", {'R', duQS, W, -lh, None, 0}});
    r.push_back({"imposed at the LH tip", {'P', duQB, 4 * W, -lh}});
  }
  if (rh > 0) {
    r.push_back({"snow on the RH cantilever", {'R', duQS, W, Span, None, Span + rh}});
    r.push_back({"imposed at the RH tip", {'P', duQB, 4 * W, Span + rh}});
  }
  if (lh > 0 || rh > 0) r.push_back({"imposed on the span", {'R', duQC, W, 0, None, Span}});
  return r;
}

// A member's variable actions that relieve, each as a change that adds it.
template <class M>
std::vector<props::TNamedChange<M>> RelievingChanges(const M& Member, double W) {
  std::vector<props::TNamedChange<M>> r;
  for (const auto& [name, load] : RelievingLoads(Member.Span, Member.Loads, W))
    r.push_back({name, [load](const M& m) {
                   M c = m;
                   c.Loads.push_back(load);
                   return c;
                 }});
  return r;
}

// No check of any member reads lower for each variable action that relieves
// it (RelievingChanges), under 6.10 and 6.10a/b.
template <class M>
void ARelievingVariableActionNeverHelps(const props::TTable<M>& Table, const props::TRun<M>& Run, double W) {
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    const std::string e = eq == ueq610 ? " (6.10)" : " (6.10a/b)";
    for (const auto& c : Table)
      for (const auto& [name, change] : RelievingChanges<M>(c.Member, W))
        props::NoCheckReadsLower<M>(name + e, {c}, Run, change);
  }
  ProjectInfo.UseEq = ueq610;
}

// Continuity under 6.10 and 6.10a/b: each tiny load (TinyChanges) changes every
// check a little and switches none on or off.
template <class M>
void ATinyLoadChangesEveryCheckALittle(const props::TTable<M>& Table, const props::TRun<M>& Run) {
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    props::TinyActionsChangeLittle<M>(eq == ueq610 ? "a tiny load (6.10)" : "a tiny load (6.10a/b)", Table,
                                      Run, [](const M& m) { return TinyChanges<M>(m); });
  }
  ProjectInfo.UseEq = ueq610;
}

// The mirror under 6.10 and 6.10a/b: each member turned end for end (Mirror)
// makes every check of the same value at the other end.
template <class M>
void TheMirrorReadsTheSame(const props::TTable<M>& Table, const props::TRun<M>& Run,
                           const props::TChange<M>& Mirror) {
  for (TUseEquation eq : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = eq;
    props::MirrorReadsTheSame<M>(eq == ueq610 ? "end for end (6.10)" : "end for end (6.10a/b)", Table, Run,
                                 Mirror);
  }
  ProjectInfo.UseEq = ueq610;
}

// The checks every beam makes of its actions, as the design takes them: the
// greatest reaction at each support and its lift, where it lifts.
inline void AddReactionChecks(TBeam* B, props::TOutcome& O) {
  TBeamLoadList& L = B->Loads();
  O.Checks.push_back({"reaction R1", L.R1FactMax()});
  O.Checks.push_back({"lift at R1", std::max(0.0f, -L.LeastDesignReaction(1))});
  if (L.Span() > 0) {
    O.Checks.push_back({"reaction R2", L.R2FactMax()});
    O.Checks.push_back({"lift at R2", std::max(0.0f, -L.LeastDesignReaction(2))});
  }
}

}  // namespace beamprops
