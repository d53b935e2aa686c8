// The envelope's extremes over each part of randomly made beams (fixed seed)
// against a dense evaluation written here. Each load is cut at the supports
// and each piece is a unit; its moment and shear at x come from statics (the
// reactions of the simply supported span, the forces left of x). At every
// position each unit takes its unfavourable factor where its own effect adds
// to the extreme sought and its favourable one where it relieves it, summed
// under each equation; the extreme over a part is the greatest (least) of
// those sums at 6000 points of the part and just either side of every place a
// load starts, ends or stands. The loads are of both signs, variable ones
// among them, and some vary from negative to positive, so that a unit's
// effect changes sign inside a piece; the beams have either cantilever, both
// or none, under 6.10 and under 6.10a/b.
//
// The grid misses an interior extreme by at most h^2/8 times the load's
// intensity (h = part / 6000: below 1e-6 of the scale here), and the envelope
// sums in single precision, so the tolerance is 2e-5 of the largest value of
// the quantity over the member.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "loads/action_envelope.h"
#include "loads/load_list.h"
#include "loads/loads_test_support.h"
#include "model/en1990_combinations.h"
#include "model/item_kinds.h"
#include "numeric_loads.h"
#include "platform/locale.h"
#include "support/seeded_random.h"

namespace {

using testenv::Random;

using TLoad = loadstest::TNumericLoad;

struct TBeam {
  double L = 0;
  std::vector<TLoad> Loads;
};

std::string Num(double V) {
  std::ostringstream s;
  s << std::setprecision(12) << V;
  return s.str();
}

TBeam MakeBeam(Random& R) {
  TBeam b;
  b.L = R.Hundredths(3, 8);
  const double lh = R.Below(3) ? R.Hundredths(0.3, 1.5) : 0;
  const double rh = R.Below(3) ? R.Hundredths(0.3, 1.5) : 0;
  const TLoadDur durs[5] = {duDead, duQA, duQB, duQS, duQW};
  const int n = 4 + R.Below(6);
  for (int i = 0; i < n; ++i) {
    const TLoadDur dur = durs[R.Below(5)];
    const double sign = R.Below(4) == 0 ? -1 : 1;
    const double a = R.Hundredths(-lh, b.L + rh);
    double c = R.Hundredths(-lh, b.L + rh);
    if (std::fabs(c - a) < 0.2) c = a + 0.5 <= b.L + rh ? a + 0.5 : a - 0.5;
    const double from = std::min(a, c), thru = std::max(a, c);
    switch (R.Below(4)) {
      case 0:
        b.Loads.push_back({'U', dur, sign * R.Hundredths(0.5, 5), 0, 0, b.L});
        break;
      case 1:
        b.Loads.push_back({'R', dur, sign * R.Hundredths(0.5, 8), from, 0, thru});
        break;
      case 2:
        // Often from one sign to the other along its length.
        b.Loads.push_back({'V', dur, R.Hundredths(-4, 4), from, R.Hundredths(-4, 6), thru});
        break;
      default:
        b.Loads.push_back({'P', dur, sign * R.Hundredths(1, 20), a, 0, a});
        break;
    }
  }
  // The cantilevers reach where the loads say: one load to each tip.
  if (lh > 0) b.Loads.push_back({'P', duDead, R.Hundredths(1, 5), -lh, 0, -lh});
  if (rh > 0) b.Loads.push_back({'P', duQA, R.Hundredths(1, 5), b.L + rh, 0, b.L + rh});
  return b;
}

TBeamLoadRec RecOf(const TLoad& L) { return loadstest::NumericLoadRec(L, Num, BlankBeamLoadRec()); }

// One unit: w(t) = a + b t on [s, e], or a point load P at s.
struct TUnit {
  double a = 0, b = 0, s = 0, e = 0, P = 0;
  bool Point = false;
  bool Permanent = true;
  TLoadDur Dur = duDead;
  double W = 0, Wx = 0;  // its total and its first moment about R1
};

std::vector<TUnit> UnitsOf(const TBeam& B) {
  std::vector<TUnit> units;
  for (const TLoad& ld : B.Loads) {
    TUnit base;
    base.Permanent = ld.Dur == duDead;
    base.Dur = ld.Dur;
    if (ld.Letter == 'P') {
      TUnit u = base;
      u.Point = true;
      u.P = ld.W1;
      u.s = u.e = ld.From;
      u.W = u.P;
      u.Wx = u.P * u.s;
      units.push_back(u);
      continue;
    }
    const double w2 = ld.Letter == 'V' ? ld.W2 : ld.W1;
    const double slope = (w2 - ld.W1) / (ld.Thru - ld.From);
    const double cuts[4] = {ld.From, std::clamp(0.0, ld.From, ld.Thru), std::clamp(B.L, ld.From, ld.Thru),
                            ld.Thru};
    for (int k = 0; k < 3; ++k) {
      if (!(cuts[k + 1] > cuts[k])) continue;
      TUnit u = base;
      u.b = slope;
      u.a = ld.W1 - slope * ld.From;
      u.s = cuts[k];
      u.e = cuts[k + 1];
      const double s = u.s, e = u.e;
      u.W = u.a * (e - s) + u.b * (e * e - s * s) / 2;
      u.Wx = u.a * (e * e - s * s) / 2 + u.b * (e * e * e - s * s * s) / 3;
      units.push_back(u);
    }
  }
  return units;
}

// The moment (sagging positive) and the shear (the forces left of x, up
// positive) of one unit at x, the span simply supported at 0 and L.
void Effects(const TUnit& U, double L, double x, double& M, double& V) {
  const double R2 = U.Wx / L, R1 = U.W - R2;
  M = V = 0;
  if (x > 0) {
    M += R1 * x;
    V += R1;
  }
  if (x > L) {
    M += R2 * (x - L);
    V += R2;
  }
  if (U.Point) {
    if (U.s < x) {
      M -= U.P * (x - U.s);
      V -= U.P;
    }
    return;
  }
  if (U.s >= x) return;
  const double e = std::min(U.e, x), s = U.s;
  // The load on [s, e]: its total and its moment about x.
  const double w = U.a * (e - s) + U.b * (e * e - s * s) / 2;
  const double wx = U.a * (e * e - s * s) / 2 + U.b * (e * e * e - s * s * s) / 3;
  M -= w * x - wx;
  V -= w;
}

struct TExtremes {
  double MHi = -HUGE_VAL, MLo = HUGE_VAL, VHi = -HUGE_VAL, VLo = HUGE_VAL;
};

class EnvelopeDenseTest : public loadstest::MemberTest {
protected:
  platform::ScopedLocale point{'.', ','};
};

TEST_F(EnvelopeDenseTest, ExtremesOverEachPartAgreeWithADenseEvaluation) {
  Random rnd(20261218);
  int beams = 0, turning = 0;
  for (int trial = 0; trial < 60; ++trial) {
    const TBeam beam = MakeBeam(rnd);
    const std::vector<TUnit> units = UnitsOf(beam);
    double lo = 0, hi = beam.L;
    for (const TUnit& u : units) {
      lo = std::min(lo, u.s);
      hi = std::max(hi, u.e);
    }
    const std::array<std::pair<double, double>, 3> parts{{{lo, 0.0}, {0.0, beam.L}, {beam.L, hi}}};
    const TMemberPart names[3] = {TMemberPart::LHCant, TMemberPart::Span, TMemberPart::RHCant};
    for (TUseEquation use : {ueq610, ueq610ab}) {
      ProjectInfo.UseEq = use;
      const std::vector<TEquation> eqs =
          use == ueq610 ? std::vector<TEquation>{eq610} : std::vector<TEquation>{eq610a, eq610b};
      SCOPED_TRACE("beam " + std::to_string(trial) + (use == ueq610 ? ", 6.10" : ", 6.10a/b"));
      TBeamLoadList list;
      list.SetOwnerId(5);
      list.SetSpan(static_cast<float>(beam.L));
      for (const TLoad& l : beam.Loads) ASSERT_NE(list.AddLoad(RecOf(l)), nullptr);
      list.RedoAll();
      TActionEnvelope& env = list.Envelope();
      // The places a unit's effect changes: either side of each is read.
      std::vector<double> edges;
      for (const TUnit& u : units) {
        edges.push_back(u.s);
        edges.push_back(u.e);
      }
      double mScale = 1, vScale = 1;
      std::array<TExtremes, 3> dense;
      for (std::size_t p = 0; p < 3; ++p) {
        const auto [A, B] = parts[p];
        if (!(B > A)) continue;
        std::vector<double> xs;
        constexpr int steps = 6000;
        for (int k = 0; k < steps; ++k) xs.push_back(A + (B - A) * (k + 0.5) / steps);
        for (double x : edges)
          for (double d : {-1e-9, 1e-9})
            if (x + d > A && x + d < B) xs.push_back(x + d);
        for (double x : {A + 1e-9, B - 1e-9}) xs.push_back(x);
        for (double x : xs) {
          std::vector<double> ms, vs;
          for (const TUnit& u : units) {
            double m = 0, v = 0;
            Effects(u, beam.L, x, m, v);
            ms.push_back(m);
            vs.push_back(v);
          }
          for (TEquation eq : eqs) {
            double mh = 0, ml = 0, vh = 0, vl = 0;
            for (std::size_t k = 0; k < units.size(); ++k) {
              const TUnit& u = units[k];
              const double unf = en1990::UnfavourableFactor<double>(eq, u.Permanent, u.Dur);
              const double fav = en1990::FavourableFactor<double>(eq, u.Permanent, u.Dur);
              const double up = std::max(unf, fav), down = std::min(unf, fav);
              mh += ms[k] * (ms[k] > 0 ? up : down);
              ml += ms[k] * (ms[k] > 0 ? down : up);
              vh += vs[k] * (vs[k] > 0 ? up : down);
              vl += vs[k] * (vs[k] > 0 ? down : up);
            }
            TExtremes& d = dense[p];
            d.MHi = std::max(d.MHi, mh);
            d.MLo = std::min(d.MLo, ml);
            d.VHi = std::max(d.VHi, vh);
            d.VLo = std::min(d.VLo, vl);
            mScale = std::max({mScale, std::fabs(mh), std::fabs(ml)});
            vScale = std::max({vScale, std::fabs(vh), std::fabs(vl)});
          }
        }
      }
      // A unit whose moment changes sign strictly inside its own piece.
      for (const TUnit& u : units) {
        if (u.Point || u.s <= 0 || u.e >= beam.L) continue;
        double m0 = 0, m1 = 0, v = 0;
        Effects(u, beam.L, u.s + 1e-6, m0, v);
        Effects(u, beam.L, u.e - 1e-6, m1, v);
        if ((m0 > 1e-9 && m1 < -1e-9) || (m0 < -1e-9 && m1 > 1e-9)) ++turning;
      }
      for (std::size_t p = 0; p < 3; ++p) {
        if (!(parts[p].second > parts[p].first)) {
          EXPECT_FALSE(env.Has(names[p]));
          continue;
        }
        ASSERT_TRUE(env.Has(names[p])) << p;
        SCOPED_TRACE("part " + std::to_string(p));
        const TEnvRange m = env.MomentOver(names[p]), v = env.ShearOver(names[p]);
        EXPECT_NEAR(m.Greatest.Value, dense[p].MHi, 2e-5 * mScale);
        EXPECT_NEAR(m.Least.Value, dense[p].MLo, 2e-5 * mScale);
        EXPECT_NEAR(v.Greatest.Value, dense[p].VHi, 2e-5 * vScale);
        EXPECT_NEAR(v.Least.Value, dense[p].VLo, 2e-5 * vScale);
      }
      ++beams;
    }
  }
  EXPECT_EQ(beams, 120);
  // The random loads gave units that change sign inside a piece.
  EXPECT_GT(turning, 10);
}

}  // namespace

namespace {

// Everything the envelope answers of a member, to the last bit.
std::vector<double> Everything(TBeamLoadList& L) {
  TActionEnvelope& e = L.Envelope();
  std::vector<double> r;
  auto add = [&r](const TEnvRange& R) {
    r.insert(r.end(), {R.Greatest.Value, R.Greatest.At, R.Least.Value, R.Least.At});
  };
  for (TMemberPart p : {TMemberPart::LHCant, TMemberPart::Span, TMemberPart::RHCant}) {
    if (!e.Has(p)) continue;
    add(e.MomentOver(p));
    add(e.ShearOver(p));
    add(e.MomentOver(p, TEnvCombination::Characteristic));
    add(e.UpliftShearOver(p));
    add(e.ShearAt((e.Start(p) + e.End(p)) / 3, +1));
    const TEnvDeflection d = p == TMemberPart::Span ? e.SpanDeflection() : e.TipDeflection(p);
    r.insert(r.end(), {d.Permanent, d.VariableDown, d.VariableUp});
    if (p != TMemberPart::Span) {
      add(e.RootMoment(p));
      add(e.RootShear(p));
    }
  }
  for (int s : {1, 2}) {
    add(e.Reaction(s));
    add(e.ReactionEQU(s));
  }
  return r;
}

}  // namespace

// After one load's text is edited, the analysis takes over what it worked out
// for the loads that did not change: it must give what an analysis of the
// edited member made afresh gives, to the last bit.
TEST_F(EnvelopeDenseTest, AnEditedMemberReadsAsTheSameMemberMadeAfresh) {
  Random rnd(7);
  for (int trial = 0; trial < 30; ++trial) {
    const TBeam beam = MakeBeam(rnd);
    for (TUseEquation use : {ueq610, ueq610ab}) {
      ProjectInfo.UseEq = use;
      SCOPED_TRACE("beam " + std::to_string(trial) + (use == ueq610 ? ", 6.10" : ", 6.10a/b"));
      TBeam edited = beam;
      const std::size_t which = static_cast<std::size_t>(trial) % beam.Loads.size();
      edited.Loads[which].W1 = edited.Loads[which].W1 * 1.5 - 0.25;
      // The edited load as added: the list keeps its loads in its own order.
      TCustomBeamLoad* target = nullptr;
      auto fill = [&](TBeamLoadList& L, const TBeam& B) {
        L.SetOwnerId(5);
        L.SetSpan(static_cast<float>(B.L));
        for (std::size_t i = 0; i < B.Loads.size(); ++i) {
          TCustomBeamLoad* ld = L.AddLoad(RecOf(B.Loads[i]));
          if (i == which) target = ld;
        }
      };
      TBeamLoadList list;
      fill(list, beam);
      // Analysed twice over, as a member is while it is edited: its loads
      // then hold what they derived.
      for (int i = 0; i < 2; ++i) {
        list.RedoAll();
        Everything(list);
      }
      ASSERT_NE(target, nullptr);
      target->SetLd1XP(Num(edited.Loads[which].W1));
      list.RedoAll();
      const std::vector<double> after = Everything(list);
      TBeamLoadList fresh;
      fill(fresh, edited);
      fresh.RedoAll();
      const std::vector<double> made = Everything(fresh);
      ASSERT_EQ(after.size(), made.size());
      for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE("value " + std::to_string(i));
        EXPECT_EQ(after[i], made[i]);
      }
    }
  }
}

namespace {

// What the list's own records ask of the envelope, one equation at a time:
// the reactions, the cantilevers' roots and a moment and a shear along the span.
std::vector<double> EachEquation(TBeamLoadList& L) {
  TActionEnvelope& e = L.Envelope();
  std::vector<double> r;
  auto add = [&r](const TEnvRange& R) {
    r.insert(r.end(), {R.Greatest.Value, R.Greatest.At, R.Least.Value, R.Least.At});
  };
  for (TEquation q : {eqNoFactor, eq610, eq610a, eq610b}) {
    for (int s : {1, 2}) add(e.Reaction(s, q));
    for (TMemberPart p : {TMemberPart::LHCant, TMemberPart::RHCant}) {
      add(e.RootMoment(p, q));
      add(e.RootShear(p, q));
    }
    add(e.MomentAt(e.End(TMemberPart::Span) / 2, q));
    add(e.ShearAt(e.End(TMemberPart::Span) / 4, q));
  }
  return r;
}

}  // namespace

// A member edited again and again, each analysis asked only some of what it
// gives (as a window asks for what it shows), must still read as the same
// member made afresh after each edit: what one analysis carries over from the
// last is never by the loads of an earlier one.
TEST_F(EnvelopeDenseTest, EachEditOfASeriesReadsAsTheMemberMadeAfresh) {
  Random rnd(11);
  for (int trial = 0; trial < 12; ++trial) {
    const TBeam beam = MakeBeam(rnd);
    for (TUseEquation use : {ueq610, ueq610ab}) {
      ProjectInfo.UseEq = use;
      TBeam now = beam;
      std::vector<TCustomBeamLoad*> loads;
      auto fill = [](TBeamLoadList& L, const TBeam& B, std::vector<TCustomBeamLoad*>* Made) {
        L.SetOwnerId(5);
        L.SetSpan(static_cast<float>(B.L));
        for (const TLoad& l : B.Loads) {
          TCustomBeamLoad* ld = L.AddLoad(RecOf(l));
          if (Made != nullptr) Made->push_back(ld);
        }
      };
      TBeamLoadList list;
      fill(list, now, &loads);
      list.RedoAll();
      Everything(list);
      EachEquation(list);
      // Each step edits one load; the asked column says what is read after it.
      const struct {
        int Asked;  // 0: nothing, 1: the span's moments alone, 2: everything
      } steps[] = {{1}, {0}, {2}, {1}, {2}, {0}, {0}, {2}};
      for (std::size_t step = 0; step < std::size(steps); ++step) {
        SCOPED_TRACE("beam " + std::to_string(trial) + (use == ueq610 ? ", 6.10" : ", 6.10a/b") + ", step " +
                     std::to_string(step));
        const std::size_t which = (static_cast<std::size_t>(trial) + 3 * step) % now.Loads.size();
        now.Loads[which].W1 = now.Loads[which].W1 * 1.25 + 0.5;
        loads[which]->SetLd1XP(Num(now.Loads[which].W1));
        list.RedoAll();
        if (steps[step].Asked == 1) list.Envelope().MomentOver(TMemberPart::Span);
        if (steps[step].Asked != 2) continue;
        std::vector<double> after = Everything(list), made;
        const std::vector<double> each = EachEquation(list);
        after.insert(after.end(), each.begin(), each.end());
        TBeamLoadList fresh;
        fill(fresh, now, nullptr);
        fresh.RedoAll();
        made = Everything(fresh);
        const std::vector<double> freshEach = EachEquation(fresh);
        made.insert(made.end(), freshEach.begin(), freshEach.end());
        ASSERT_EQ(after.size(), made.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
          SCOPED_TRACE("value " + std::to_string(i));
          EXPECT_EQ(after[i], made[i]);
        }
      }
    }
  }
}

namespace {

// The worse of one equation's answer and what is held, as a combination
// takes them: a value replaces the one held only beyond the sums' rounding.
void Worse(TEnvRange& R, bool& First, const TEnvRange& One) {
  auto beyond = [](double V, double Held, bool Up) {
    const double margin = 1e-6 * std::fabs(Held) + 1e-9;
    return Up ? V > Held + margin : V < Held - margin;
  };
  if (First || beyond(One.Greatest.Value, R.Greatest.Value, true)) R.Greatest = One.Greatest;
  if (First || beyond(One.Least.Value, R.Least.Value, false)) R.Least = One.Least;
  First = false;
}

void ExpectSame(const TEnvRange& A, const TEnvRange& B) {
  EXPECT_EQ(A.Greatest.Value, B.Greatest.Value);
  EXPECT_EQ(A.Greatest.At, B.Greatest.At);
  EXPECT_EQ(A.Greatest.Eqn, B.Greatest.Eqn);
  EXPECT_EQ(A.Least.Value, B.Least.Value);
  EXPECT_EQ(A.Least.At, B.Least.At);
  EXPECT_EQ(A.Least.Eqn, B.Least.Eqn);
}

}  // namespace

// The project's combination at a place (or a cantilever's root) is the worse
// of its equations' own answers there, to the last bit, however the answers
// are summed and whichever was asked first; a root's moment is the moment at
// the root, and each is the same after an edit as made afresh.
TEST_F(EnvelopeDenseTest, ACombinationReadsAsTheWorseOfItsEquations) {
  Random rnd(31);
  int cantilevers = 0;
  for (int trial = 0; trial < 24; ++trial) {
    TBeam beam = MakeBeam(rnd);
    for (TUseEquation use : {ueq610, ueq610ab}) {
      ProjectInfo.UseEq = use;
      const std::vector<TEquation> eqs =
          use == ueq610 ? std::vector<TEquation>{eq610} : std::vector<TEquation>{eq610a, eq610b};
      TBeamLoadList list;
      list.SetOwnerId(5);
      list.SetSpan(static_cast<float>(beam.L));
      std::vector<TCustomBeamLoad*> loads;
      for (const TLoad& l : beam.Loads) loads.push_back(list.AddLoad(RecOf(l)));
      for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE("beam " + std::to_string(trial) + (use == ueq610 ? ", 6.10" : ", 6.10a/b") + ", step " +
                     std::to_string(step));
        if (step == 1) {
          // An edit: the next analysis takes over what the loads left alone hold.
          const std::size_t which = static_cast<std::size_t>(trial) % beam.Loads.size();
          beam.Loads[which].W1 = beam.Loads[which].W1 * 1.5 + 0.25;
          loads[which]->SetLd1XP(Num(beam.Loads[which].W1));
        }
        list.RedoAll();
        TActionEnvelope& e = list.Envelope();
        // The combination asked first at the roots, each equation after.
        for (TMemberPart p : {TMemberPart::LHCant, TMemberPart::RHCant}) {
          if (!e.Has(p)) continue;
          ++cantilevers;
          const double root = p == TMemberPart::LHCant ? e.End(p) : e.Start(p);
          const TEnvRange m = e.RootMoment(p), v = e.RootShear(p), at = e.MomentAt(root);
          TEnvRange wm, wv;
          bool fm = true, fv = true;
          for (TEquation q : eqs) {
            Worse(wm, fm, e.RootMoment(p, q));
            Worse(wv, fv, e.RootShear(p, q));
            ExpectSame(e.RootMoment(p, q), e.MomentAt(root, q));
          }
          ExpectSame(m, wm);
          ExpectSame(v, wv);
          ExpectSame(m, at);
          // Just inside the cantilever, where the list reads its root shear.
          const TEnvRange s = e.ShearAt(v.Greatest.At);
          TEnvRange ws;
          bool fs = true;
          for (TEquation q : eqs) Worse(ws, fs, e.ShearAt(v.Greatest.At, q));
          ExpectSame(s, ws);
        }
        // Places along the member, the supports and the ends among them.
        std::vector<double> xs{0, beam.L, beam.L / 3, beam.L / 2};
        for (TMemberPart p : {TMemberPart::LHCant, TMemberPart::RHCant})
          if (e.Has(p)) xs.insert(xs.end(), {e.Start(p), e.End(p), (e.Start(p) + e.End(p)) / 2});
        for (const double x : xs) {
          SCOPED_TRACE("at " + Num(x));
          const TEnvRange m = e.MomentAt(x), v = e.ShearAt(x);
          TEnvRange wm, wv;
          bool fm = true, fv = true;
          for (TEquation q : eqs) {
            Worse(wm, fm, e.MomentAt(x, q));
            Worse(wv, fv, e.ShearAt(x, q));
          }
          ExpectSame(m, wm);
          ExpectSame(v, wv);
        }
        for (int support : {1, 2}) {
          TEnvRange w;
          bool f = true;
          for (TEquation q : eqs) Worse(w, f, e.Reaction(support, q));
          ExpectSame(e.Reaction(support), w);
        }
      }
    }
  }
  EXPECT_GT(cantilevers, 20);
}
