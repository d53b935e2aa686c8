// The whole analysis with the program's load kinds on randomly made beams
// (fixed seed), against an independent brute-force evaluation written here:
// every distributed load cut at the supports and each piece into 4000 point
// loads at strip mid-points, the moment and shear by statics at 0.25 mm and
// 5 mm steps, and the deflections by virtual work (the moment times the
// unit-load moment, summed over 0.25 mm strips).
//
// The rules the brute force applies are the combination rules of the list:
// - reactions under 6.10: a load's parts on the span and on this support's
//   cantilever take the unfavourable factor; the far cantilever's part counts
//   unfactored for a permanent load and not at all for an imposed one;
// - moments on the span: each part of each load alone, at its unfavourable
//   factor where its moment has the sign of the extreme sought and at its
//   favourable one (1.0 permanent, 0 imposed) where it has the other, so that
//   a cantilever's load takes its full factor for the hogging at its support;
// - deflection at mid-span: a permanent load with all its parts, an imposed
//   load with its span part only; at a cantilever tip, an imposed load leaves
//   its span part out.
//
// The analysis is exact (to single precision) and the brute force is good to
// about 1e-7 of the quantities' scales, so the tolerances are 0.002 % of a
// scale of the quantity (reactions: the total load; moments: total load x
// span / 8; deflections: total load x span^3 / 48), plus 0.006 kN m3 for the
// rounding of the span deflections to 0.01.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "loads/load_list.h"
#include "loads/loads_test_support.h"
#include "model/item_kinds.h"
#include "numeric_loads.h"
#include "platform/locale.h"
#include "platform/user_interaction.h"
#include "support/seeded_random.h"

namespace {

using testenv::Random;

using TLoadSpec = loadstest::TNumericLoad;

struct TBeamSpec {
  double L;
  std::vector<TLoadSpec> Loads;
};

TBeamSpec MakeBeam(Random& R) {
  TBeamSpec b;
  b.L = R.Hundredths(3, 9);
  const double lh = R.Below(2) ? R.Hundredths(0.2, 1.5) : 0;
  const double rh = R.Below(2) ? R.Hundredths(0.2, 1.5) : 0;
  const TLoadDur durs[4] = {duDead, duQA, duQB, duQS};
  const int n = 3 + R.Below(6);
  for (int i = 0; i < n; ++i) {
    TLoadSpec s{};
    s.Letter = "URVP"[R.Below(4)];
    s.Dur = durs[R.Below(4)];
    s.W1 = R.Hundredths(0.5, 10);
    s.W2 = s.Letter == 'V' ? R.Hundredths(0, 10) : s.W1;
    if (s.Letter == 'U') {
      s.From = 0;
      s.Thru = b.L;
    } else if (s.Letter == 'P') {
      s.W1 = s.W2 = R.Hundredths(1, 30);
      s.From = s.Thru = R.Hundredths(-lh, b.L + rh);
    } else {
      s.From = R.Hundredths(-lh, b.L + rh - 0.1);
      s.Thru = R.Hundredths(s.From + 0.1, b.L + rh);
    }
    b.Loads.push_back(s);
  }
  return b;
}

std::string Text(double X) {
  std::ostringstream s;
  s << X;
  return s.str();
}

TBeamLoadRec Rec(const TLoadSpec& S) { return loadstest::NumericLoadRec(S, Text, TBeamLoadRec{}); }

// ---- The brute force

enum TPart { pLH, pSpan, pRH };

struct TForce {
  double At, F;
  int Load;
  TPart Part;
};

bool Imposed(TLoadDur D) { return D != duDead; }

class BruteForce {
public:
  explicit BruteForce(const TBeamSpec& B) : L_(B.L), loads_(B.Loads) {
    constexpr int Strips = 4000;
    lhTip_ = 0;
    rhTip_ = L_;
    for (int i = 0; i < static_cast<int>(loads_.size()); ++i) {
      const TLoadSpec& s = loads_[static_cast<std::size_t>(i)];
      lhTip_ = std::min(lhTip_, s.From);
      rhTip_ = std::max(rhTip_, s.Thru);
      if (s.Letter == 'P') {
        forces_.push_back({s.From, s.W1, i, PartOf(s.From)});
        continue;
      }
      // Cut at the supports first, so that no strip straddles one.
      const double cuts[4] = {s.From, std::clamp(0.0, s.From, s.Thru), std::clamp(L_, s.From, s.Thru),
                              s.Thru};
      for (int c = 0; c < 3; ++c) {
        const double a = cuts[c], b = cuts[c + 1];
        if (!(b > a)) continue;
        const double h = (b - a) / Strips;
        for (int k = 0; k < Strips; ++k) {
          const double t = a + (k + 0.5) * h;
          const double w = s.W1 + (s.W2 - s.W1) * (t - s.From) / (s.Thru - s.From);
          forces_.push_back({t, w * h, i, PartOf(t)});
        }
      }
    }
    std::sort(forces_.begin(), forces_.end(), [](const TForce& a, const TForce& b) { return a.At < b.At; });
    for (const TForce& f : forces_) total_ += std::fabs(f.F);
  }

  // Each force times Weight(load, part).
  template <class Weight>
  void Reactions(Weight W, double& R1, double& R2) const {
    double sum = 0, moment = 0;
    for (const TForce& f : forces_) {
      const double F = f.F * W(loads_[static_cast<std::size_t>(f.Load)], f.Part);
      sum += F;
      moment += F * f.At;
    }
    R2 = moment / L_;
    R1 = sum - R2;
  }

  // The moment at the positions Xs (ascending), by one sweep over the forces.
  template <class Weight>
  std::vector<double> Moments(Weight W, const std::vector<double>& Xs) const {
    double R1 = 0, R2 = 0;
    Reactions(W, R1, R2);
    std::vector<double> m;
    m.reserve(Xs.size());
    double s0 = 0, s1 = 0;
    std::size_t j = 0;
    for (double x : Xs) {
      while (j < forces_.size() && forces_[j].At < x) {
        const double F = forces_[j].F * W(loads_[static_cast<std::size_t>(forces_[j].Load)], forces_[j].Part);
        s0 += F;
        s1 += F * forces_[j].At;
        ++j;
      }
      double v = -(s0 * x - s1);
      if (x > 0) v += R1 * x;
      if (x > L_) v += R2 * (x - L_);
      m.push_back(v);
    }
    return m;
  }

  // The greatest and the least moment at the positions Xs (ascending): each
  // part of each load alone, at Unf(load) where it adds to the extreme and at
  // Fav(load) where it relieves it.
  template <class Unf, class Fav>
  void EnvelopeMoments(Unf U, Fav F, const std::vector<double>& Xs, std::vector<double>& Hi,
                       std::vector<double>& Lo) const {
    Hi.assign(Xs.size(), 0);
    Lo.assign(Xs.size(), 0);
    for (int i = 0; i < static_cast<int>(loads_.size()); ++i)
      for (TPart p : {pLH, pSpan, pRH}) {
        const std::vector<double> m = Moments(
            [&](const TLoadSpec& s, TPart q) { return &s == &loads_[static_cast<std::size_t>(i)] && q == p; },
            Xs);
        const TLoadSpec& s = loads_[static_cast<std::size_t>(i)];
        const double u = U(s), f = F(s);
        for (std::size_t k = 0; k < Xs.size(); ++k) {
          Hi[k] += m[k] > 0 ? u * m[k] : f * m[k];
          Lo[k] += m[k] > 0 ? f * m[k] : u * m[k];
        }
      }
  }

  // E I times the deflection at Tip: the moment times the moment of a unit
  // load at Tip, over mid-points of 0.25 mm strips from A to B.
  template <class Weight>
  double Deflection(Weight W, double Tip, double A, double B) const {
    const int n = std::max(1, static_cast<int>(std::ceil((B - A) / 0.00025)));
    const double h = (B - A) / n;
    std::vector<double> xs(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) xs[static_cast<std::size_t>(i)] = A + (i + 0.5) * h;
    const std::vector<double> m = Moments(W, xs);
    const double u2 = Tip / L_, u1 = 1 - u2;
    double d = 0;
    for (int i = 0; i < n; ++i) {
      const double x = xs[static_cast<std::size_t>(i)];
      double unit = -(x > Tip ? x - Tip : 0);
      if (x > 0) unit += u1 * x;
      if (x > L_) unit += u2 * (x - L_);
      d += m[static_cast<std::size_t>(i)] * unit * h;
    }
    return d;
  }

  // The largest magnitude of the shear at each of Xs (ascending) as the list
  // reads it: for each part, either all its loads (unfavourable, each factor
  // 1 here) or its permanent loads only (favourable), the placing of the
  // largest magnitude. R1 counts from x = 0 on, R2 beyond x = L; a load at x
  // itself not yet.
  std::vector<double> CharacteristicShears(const std::vector<double>& Xs) const {
    double r1[3][2], r2[3][2];
    for (int k = 0; k < 3; ++k) {
      Reactions([k](const TLoadSpec&, TPart p) { return p == k ? 1.0 : 0.0; }, r1[k][0], r2[k][0]);
      Reactions([k](const TLoadSpec& s, TPart p) { return p == k && !Imposed(s.Dur) ? 1.0 : 0.0; }, r1[k][1],
                r2[k][1]);
    }
    double left[3][2] = {};  // the loads left of x
    std::size_t j = 0;
    std::vector<double> out;
    for (double x : Xs) {
      for (; j < forces_.size() && forces_[j].At < x; ++j) {
        left[forces_[j].Part][0] += forces_[j].F;
        if (!Imposed(loads_[static_cast<std::size_t>(forces_[j].Load)].Dur))
          left[forces_[j].Part][1] += forces_[j].F;
      }
      double best = 0;
      for (int c = 0; c < 8; ++c) {
        double sum = 0;
        for (int k = 0; k < 3; ++k) {
          const int w = (c >> k) & 1;
          sum += (x >= 0 ? r1[k][w] : 0) + (x > L_ ? r2[k][w] : 0) - left[k][w];
        }
        best = std::max(best, std::fabs(sum));
      }
      out.push_back(best);
    }
    return out;
  }

  double L() const { return L_; }
  double LHTip() const { return lhTip_; }
  double RHTip() const { return rhTip_; }
  double Total() const { return total_; }
  const std::vector<TForce>& Forces() const { return forces_; }
  const std::vector<TLoadSpec>& Loads() const { return loads_; }

private:
  TPart PartOf(double t) const { return t < 0 ? pLH : t <= L_ ? pSpan : pRH; }
  double L_, lhTip_ = 0, rhTip_ = 0, total_ = 0;
  std::vector<TLoadSpec> loads_;
  std::vector<TForce> forces_;
};

double SpanFactor610(const TLoadSpec& S) { return Imposed(S.Dur) ? 1.5 : 1.35; }

class BruteForceTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettings();
    ResetProjectInfo();
    ResetBeamLoadKinds();
    ProjectInfo.UseEq = ueq610;
  }
  void TearDown() override {
    ResetBeamLoadKinds();
    ResetProjectInfo();
    ResetSettings();
  }
  platform::ScopedLocale point{'.', ','};
  platform::ScriptedInteraction ui;
};

TEST_F(BruteForceTest, RandomBeamsAgreeWithTheBruteForce) {
  Random random(20261213);
  for (int c = 0; c < 150; ++c) {
    const TBeamSpec spec = MakeBeam(random);
    const BruteForce bf(spec);
    TBeamLoadList list;
    list.SetOwnerId(1);
    list.SetSpan(static_cast<float>(spec.L));
    for (const TLoadSpec& s : spec.Loads) ASSERT_NE(list.AddLoad(Rec(s)), nullptr);
    list.RedoAll();
    std::ostringstream what;
    what << "beam " << c << ": L " << spec.L;
    for (const TLoadSpec& s : spec.Loads)
      what << "; " << s.Letter << " " << LoadDurCodes[s.Dur] << " " << s.W1 << " " << s.From << " " << s.W2
           << " " << s.Thru;
    SCOPED_TRACE(what.str());
    const double L = spec.L;
    const double reactionTol = 2e-5 * bf.Total();
    const double momentTol = 2e-5 * bf.Total() * L / 8;
    const double tipTol = 2e-5 * bf.Total() * L * L * L / 48;
    const double defTol = tipTol + 0.006;

    // Reactions: all loads unfactored, and 6.10.
    double r1 = 0, r2 = 0;
    bf.Reactions([](const TLoadSpec&, TPart) { return 1.0; }, r1, r2);
    EXPECT_NEAR(list.GetReactR1(eqNoFactorAllLoads), r1, reactionTol);
    EXPECT_NEAR(list.GetReactR2(eqNoFactorAllLoads), r2, reactionTol);
    double a = 0, b = 0;
    bf.Reactions(
        [](const TLoadSpec& s, TPart p) {
          if (p == pRH) return Imposed(s.Dur) ? 0.0 : 1.0;
          return SpanFactor610(s);
        },
        r1, b);
    bf.Reactions(
        [](const TLoadSpec& s, TPart p) {
          if (p == pLH) return Imposed(s.Dur) ? 0.0 : 1.0;
          return SpanFactor610(s);
        },
        a, r2);
    EXPECT_NEAR(list.GetReactR1(eq610), r1, reactionTol);
    EXPECT_NEAR(list.GetReactR2(eq610), r2, reactionTol);

    // Cantilever root moments under 6.10: each part's moment about its
    // support, fully factored.
    double rootLH = 0, rootRH = 0;
    for (const TForce& f : bf.Forces()) {
      const double k = SpanFactor610(bf.Loads()[static_cast<std::size_t>(f.Load)]);
      if (f.Part == pLH) rootLH += k * f.F * f.At;
      if (f.Part == pRH) rootRH += k * f.F * (L - f.At);
    }
    EXPECT_NEAR(list.GetRootBMLHCant(eq610), rootLH, momentTol);
    EXPECT_NEAR(list.GetRootBMRHCant(eq610), rootRH, momentTol);

    // The largest span moment, characteristic and under 6.10, and the brute
    // moment at the position the list gives.
    std::vector<double> xs;
    const int n = static_cast<int>(std::ceil(L / 0.00025));
    for (int i = 0; i <= n; ++i) xs.push_back(L * i / n);
    for (const TLoadSpec& s : spec.Loads)
      if (s.Letter == 'P' && s.From > 0 && s.From < L) xs.push_back(s.From);
    std::sort(xs.begin(), xs.end());
    // The largest in size of the greatest and the least.
    auto checkMax = [&](const char* name, TValPos got, auto unf, auto fav) {
      SCOPED_TRACE(name);
      std::vector<double> hi, lo;
      bf.EnvelopeMoments(unf, fav, xs, hi, lo);
      double best = 0;
      for (std::size_t k = 0; k < xs.size(); ++k) best = std::max({best, std::fabs(hi[k]), std::fabs(lo[k])});
      EXPECT_NEAR(std::fabs(got.LdValue), best, momentTol);
      ASSERT_GE(got.LdPos, -1e-6);
      ASSERT_LE(got.LdPos, L + 1e-6);
      bf.EnvelopeMoments(unf, fav, {static_cast<double>(got.LdPos)}, hi, lo);
      EXPECT_NEAR(got.LdValue >= 0 ? hi[0] : lo[0], got.LdValue, momentTol);
    };
    const auto favourable = [](const TLoadSpec& s) { return Imposed(s.Dur) ? 0.0 : 1.0; };
    checkMax(
        "characteristic", list.SpanMaxBMunf(), [](const TLoadSpec&) { return 1.0; }, favourable);
    checkMax("6.10", list.SpanMaxBM(), SpanFactor610, favourable);

    // The largest characteristic shear on the span: at R1, either side of
    // each support, and along the span at 5 mm steps and either side of every
    // load position (between them the shear is linear or, under a varying
    // load, of the second degree with its turning point where the intensity
    // is zero, which the loads here never are).
    {
      SCOPED_TRACE("shear");
      std::vector<double> at{0, 0.00001, L - 0.00001};
      if (bf.LHTip() < 0) at.push_back(-0.00001);
      if (bf.RHTip() > L) at.push_back(L + 0.00001);
      for (int i = 1; i < n / 20; ++i) at.push_back(L * i / (n / 20));
      for (const TLoadSpec& s : spec.Loads)
        for (double x : {s.From, s.Thru})
          if (x > 0 && x < L) {
            at.push_back(x);
            at.push_back(std::nextafter(static_cast<float>(x), 1e9f));
          }
      std::sort(at.begin(), at.end());
      double best = 0;
      for (double v : bf.CharacteristicShears(at)) best = std::max(best, v);
      const TValPos got = list.SpanMaxSFunf(loSpanOnly);
      EXPECT_NEAR(std::fabs(got.LdValue), best, reactionTol);
      EXPECT_NEAR(bf.CharacteristicShears({static_cast<double>(got.LdPos)})[0], std::fabs(got.LdValue),
                  reactionTol);
    }

    // Deflections, permanent and imposed.
    auto dead = [](bool Dead, bool WithSpan) {
      return [Dead, WithSpan](const TLoadSpec& s, TPart p) {
        if (Imposed(s.Dur) == Dead) return 0.0;
        if (!Dead && ((p == pSpan) != WithSpan)) return 0.0;
        return 1.0;
      };
    };
    const double mid = L / 2;
    EXPECT_NEAR(list.SpanDefDead(), bf.Deflection(dead(true, true), mid, 0, L), defTol);
    EXPECT_NEAR(list.SpanDefLive(), bf.Deflection(dead(false, true), mid, 0, L), defTol);
    if (bf.LHTip() < 0) {
      SCOPED_TRACE("LH tip");
      EXPECT_NEAR(list.LHCantDefDead(), bf.Deflection(dead(true, true), bf.LHTip(), bf.LHTip(), L), tipTol);
      EXPECT_NEAR(list.LHCantDefLive(), bf.Deflection(dead(false, false), bf.LHTip(), bf.LHTip(), L), tipTol);
    }
    if (bf.RHTip() > L) {
      SCOPED_TRACE("RH tip");
      EXPECT_NEAR(list.RHCantDefDead(), bf.Deflection(dead(true, true), bf.RHTip(), 0, bf.RHTip()), tipTol);
      EXPECT_NEAR(list.RHCantDefLive(), bf.Deflection(dead(false, false), bf.RHTip(), 0, bf.RHTip()), tipTol);
    }
    if (HasFailure()) break;
  }
}

// Cantilevers alone (no span): part-length, varying and point loads from the
// fixed end at 0 out to the tip at the furthest load end. The brute force:
// the loads cut into 4000 point loads each, the moment M(y) = -(sum of F (t -
// y) beyond y) at mid-points of 0.25 mm strips, and the tip deflection
// sum of M(y) (y - tip) dy; the root moment and shear by statics.
TEST_F(BruteForceTest, RandomCantileversAgreeWithTheBruteForce) {
  Random random(20261214);
  const TLoadDur durs[4] = {duDead, duQA, duQB, duQS};
  for (int c = 0; c < 100; ++c) {
    const double len = random.Hundredths(0.5, 3);
    std::vector<TLoadSpec> loads;
    const int n = 1 + random.Below(5);
    for (int i = 0; i < n; ++i) {
      TLoadSpec s{};
      s.Letter = "RVP"[random.Below(3)];
      s.Dur = durs[random.Below(4)];
      s.W1 = random.Hundredths(0.5, 10);
      s.W2 = s.Letter == 'V' ? random.Hundredths(0, 10) : s.W1;
      if (s.Letter == 'P') {
        s.W1 = s.W2 = random.Hundredths(1, 30);
        s.From = s.Thru = random.Hundredths(0, len);
      } else {
        s.From = random.Hundredths(0, len - 0.1);
        s.Thru = random.Hundredths(s.From + 0.1, len);
      }
      loads.push_back(s);
    }
    TBeamLoadList list;
    list.SetOwnerId(1);
    list.SetSpan(0);
    for (const TLoadSpec& s : loads) ASSERT_NE(list.AddLoad(Rec(s)), nullptr);
    list.RedoAll();
    std::ostringstream what;
    what << "cantilever " << c;
    for (const TLoadSpec& s : loads)
      what << "; " << s.Letter << " " << LoadDurCodes[s.Dur] << " " << s.W1 << " " << s.From << " " << s.W2
           << " " << s.Thru;
    SCOPED_TRACE(what.str());

    // Point loads, imposed or not.
    std::vector<std::pair<double, double>> forces[2];
    double tip = 0, total = 0, root = 0;
    for (const TLoadSpec& s : loads) {
      tip = std::max(tip, s.Thru);
      auto& to = forces[Imposed(s.Dur) ? 1 : 0];
      if (s.Letter == 'P') {
        to.emplace_back(s.From, s.W1);
      } else {
        constexpr int Strips = 4000;
        const double h = (s.Thru - s.From) / Strips;
        for (int k = 0; k < Strips; ++k) {
          const double t = s.From + (k + 0.5) * h;
          to.emplace_back(t, (s.W1 + (s.W2 - s.W1) * (t - s.From) / (s.Thru - s.From)) * h);
        }
      }
    }
    for (const auto& f : forces)
      for (const auto& [t, F] : f) {
        total += std::fabs(F);
        root -= F * t;
      }
    const double scale = total * tip * tip * tip / 3;
    EXPECT_NEAR(list.GetReactR1(eqNoFactorAllLoads), total, 2e-5 * total);
    EXPECT_NEAR(list.RHCantMaxBMUnf().LdValue, root, 2e-5 * total * tip);
    for (int d = 0; d < 2; ++d) {
      std::vector<std::pair<double, double>> f = forces[d];
      std::sort(f.begin(), f.end());
      const int steps = std::max(1, static_cast<int>(std::ceil(tip / 0.00025)));
      const double h = tip / steps;
      // From the tip inwards: the loads beyond y.
      double s0 = 0, s1 = 0, def = 0;
      std::size_t j = f.size();
      for (int i = steps - 1; i >= 0; --i) {
        const double y = (i + 0.5) * h;
        for (; j > 0 && f[j - 1].first > y; --j) {
          s0 += f[j - 1].second;
          s1 += f[j - 1].second * f[j - 1].first;
        }
        const double m = -(s1 - y * s0);
        def += m * (y - tip) * h;
      }
      EXPECT_NEAR(d == 0 ? list.RHCantDefDead() : list.RHCantDefLive(), def, 2e-5 * scale)
          << (d ? "imposed" : "permanent");
    }
    if (HasFailure()) break;
  }
}

}  // namespace
