#include "columns/timber_post_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/errors.h"

namespace {

// Buckling about one axis, EN 1995-1-1 6.3.2, with the slenderness limit of
// 180; h is the dimension that bends about the axis.
void Buckling(TTimberPostAxis& a, const TTimberPostResult& r, double h, double Le, double lcf, double b,
              double d) {
  a.h = static_cast<float>(h);
  const double lambda = Le * 1000.0 / (h / std::sqrt(12.0));
  const double rel = lcf * lambda;
  a.Lambda = static_cast<float>(lambda);
  a.LambdaRel = static_cast<float>(rel);
  a.TooSlender = lambda > TimberPostMaxSlenderness;
  a.Buckles = rel > 0.3;
  double fcd = r.fc0d;
  if (a.TooSlender) {
    fcd = 0;
  } else if (a.Buckles) {
    const double k = 0.5 * (1 + r.BetaC * (rel - 0.3) + rel * rel);  // (6.27)
    const double kc = 1 / (k + std::sqrt(k * k - rel * rel));        // (6.25)
    a.k = static_cast<float>(k);
    a.kc = static_cast<float>(kc);
    fcd = kc * r.fc0d;
  }
  a.fcd = static_cast<float>(fcd);
  a.NRd = static_cast<float>(fcd * b * d / 1000);
}

// Lateral torsional stability of bending about the major axis, 6.3.3: b the
// width across it, h the depth that bends, Lef the effective length in m.
void LateralTorsional(TTimberPostAxis& a, double b, double h, double Lef, const TTimGrade& g, bool Glulam) {
  const double lef = Lef * 1000.0;
  const double e005 = g.Emin;
  double crit;
  if (!Glulam && IsSoftwoodClass(g.Spec)) {
    crit = 0.78 * b * b * e005 / (h * lef);  // (6.32)
  } else {
    // (6.31). Glulam's E/G is higher than solid timber's: E_0.05/16 would
    // overstate its G_0.05 (by 37 % for GL32h).
    const double g005 = Glulam ? TimberPostGlulamG005 : e005 / 16;
    const double q = b / h;
    const double itor = (1.0 / 3 - 0.21 * q * (1 - q * q * q * q / 12)) * h * b * b * b;
    const double iz = h * b * b * b / 12;
    const double wy = b * h * h / 6;
    crit = 3.14159265358979 * std::sqrt(e005 * iz * g005 * itor) / (lef * wy);
  }
  // A grade without stiffness has no resistance to lateral buckling.
  const double lam = crit > 0 ? std::sqrt(g.fmk / crit) : std::numeric_limits<double>::infinity();
  double k = 1;  // (6.34)
  if (lam > 1.4)
    k = 1 / (lam * lam);
  else if (lam > 0.75)
    k = 1.56 - 0.75 * lam;
  a.Ltb = true;
  a.SigmaCrit = static_cast<float>(crit);
  a.LambdaRelM = static_cast<float>(lam);
  a.Kcrit = static_cast<float>(k);
}

// Bending about one axis, 6.1.6, with k_crit of 6.3.3 (6.33) where lateral
// torsional buckling applies; W in cm3 from the dimension across the axis.
void Bending(TTimberPostAxis& a, const TTimberPostResult& r, bool Glulam, double across, double M) {
  a.kh = r.NoDepthFactor ? 1.0f : TimberHeightFactor(Glulam, a.h);
  a.fmd = static_cast<float>(r.fmd * a.kh);
  const double W = across * a.h * a.h / 6000.0;
  a.W = static_cast<float>(W);
  a.M = static_cast<float>(std::fabs(M));
  a.MRd = static_cast<float>(static_cast<double>(a.Kcrit) * a.fmd * W / 1000);
  a.sigmam = W > 0 ? static_cast<float>(a.M * 1000 / W) : 0.0f;
  a.Rm = (a.M != 0 && a.fmd > 0) ? a.sigmam / a.fmd : 0.0f;
  a.Rc = r.Tension ? 0.0f : a.fcd > 0 ? r.sigmac / a.fcd : 999.0f;
}

// The end of the post on a plate: the least area of its two ways round, the
// contact length along the grain lengthened by 30 mm at each side but by no
// more than the length itself (6.1.5(1)).
TTimberPostBearing EndBearing(double b, double d, double Kc90, double fc90d) {
  auto way = [&](double Along, double Across) {
    TTimberPostBearing e;
    const double ext = std::min(30.0, Along);
    e.Kc90 = static_cast<float>(Kc90);
    e.Across = static_cast<float>(Across);
    e.Along = static_cast<float>(Along);
    e.Ext = static_cast<float>(ext);
    const double aef = Across * (Along + 2 * ext);
    e.Aef = static_cast<float>(aef);
    e.FRd = static_cast<float>(Kc90 * fc90d * aef / 1000);
    return e;
  };
  // Which way round the post stands on the plate is not known.
  const TTimberPostBearing one = way(d, b), other = way(b, d);
  return other.Aef < one.Aef ? other : one;
}

}  // namespace

float TimberPlateKc90(const std::string& GradeName) {
  if (IsGlulamGrade(GradeName)) return 1.5f;
  if (IsSoftwoodClass(GradeName)) return 1.25f;
  return 1.0f;
}

bool IsGlulamGrade(const std::string& GradeName) {
  return GradeName.size() >= 2 && (GradeName[0] == 'G' || GradeName[0] == 'g') &&
         (GradeName[1] == 'L' || GradeName[1] == 'l');
}

float TimberPostGammaM(bool Glulam) { return Glulam ? 1.25f : 1.3f; }

float TimberPostBetaC(bool Glulam) { return Glulam ? 0.1f : 0.2f; }

bool IsSoftwoodClass(const std::string& GradeName) {
  for (const std::string lead : {"C", "TR"})
    if (GradeName.size() > lead.size() && GradeName.compare(0, lead.size(), lead) == 0 &&
        std::isdigit(static_cast<unsigned char>(GradeName[lead.size()])))
      return true;
  return false;
}

float TTimberPostResult::AxialRatio() const {
  if (Tension) return ft0d > 0 ? sigmat / ft0d : 999.0f;
  // A post loaded by moments alone has no axial ratio, even when too slender.
  if (NRd > 0) return NEd / NRd;
  return NEd > 0 ? 999.0f : 0.0f;
}

bool TTimberPostResult::AxialFails() const { return AxialRatio() > 1; }

bool TTimberPostResult::BendingFails() const { return y.MRd < y.M || z.MRd < z.M; }

bool TTimberPostResult::CombinedFails() const {
  return (HasMoment && (Check1 > 1 || Check2 > 1)) || (HasCheck3 && Check3 > 1);
}

float TTimberPostResult::BearingRatio() const {
  if (!Bears) return 0;
  const float least = std::min(Base.FRd, Head.FRd);
  return least > 0 ? NEd / least : 999.0f;
}

float TTimberPostResult::Utilisation() const {
  float u = std::max(AxialRatio(), BearingRatio());
  if (y.M > 0) u = std::max(u, y.MRd > 0 ? y.M / y.MRd : 999.0f);
  if (z.M > 0) u = std::max(u, z.MRd > 0 ? z.M / z.MRd : 999.0f);
  return std::max({u, Check1, Check2, HasCheck3 ? Check3 : 0.0f});
}

float TimberTensionStrength(const std::string& GradeName) {
  static const std::pair<const char*, float> Strengths[] = {
      {"C14", 8},    {"C16", 10},      {"C18", 11},      {"C20", 12},      {"C22", 13},
      {"C24", 14},   {"C27", 16},      {"C30", 18},      {"C35", 21},      {"C40", 24},
      {"C45", 27},   {"C50", 30},      {"D30", 18},      {"D35", 21},      {"D40", 24},
      {"D50", 30},   {"D60", 36},      {"D70", 42},      {"GL20c", 15},    {"GL22c", 16},
      {"GL24c", 17}, {"GL26c", 19},    {"GL28c", 19.5f}, {"GL30c", 19.5f}, {"GL32c", 19.5f},
      {"GL20h", 16}, {"GL22h", 17.6f}, {"GL24h", 19.2f}, {"GL26h", 20.8f}, {"GL28h", 22.3f},
      {"GL30h", 24}, {"GL32h", 25.6f}};
  for (const auto& [name, ft] : Strengths)
    if (GradeName == name) return ft;
  return 0;
}

TTimberPostResult CheckTimberPost(const TTimberPostMember& m, const TTimberPostActions& a) {
  if (!m.Grade) throw platform::Exception("no timber grade");
  if (!m.PlateGrade) throw platform::Exception("no grade of the sole plate and head binder");
  if (!(m.b > 0) || !(m.d > 0)) throw platform::Exception("width/depth not entered");
  const TTimGrade& g = *m.Grade;
  TTimberPostResult r;
  r.Kmod = TimberKmod(a.Dur, a.ServiceClass);
  r.Ksys = m.LoadSharing ? 1.1f : 1.0f;  // 6.6(2)
  r.GammaM = TimberPostGammaM(m.Glulam);
  r.BetaC = TimberPostBetaC(m.Glulam);
  r.fc0d = static_cast<float>(static_cast<double>(r.Kmod) * r.Ksys * g.fc0k / r.GammaM);
  r.fmd = static_cast<float>(static_cast<double>(r.Kmod) * r.Ksys * g.fmk / r.GammaM);
  r.NEd = a.NEd;
  r.NoDepthFactor = TimberDepthFactorCutOff(m.Glulam, m.RhoK);
  r.Tension = a.NEd < 0;
  if (r.Tension) {
    r.Ft0k = TimberTensionStrength(g.Spec);
    if (!(r.Ft0k > 0))
      throw platform::Exception("the tension strength f_t,0,k of " + g.Spec +
                                " is not known: a post in tension is not checked in it");
    // 3.2(3), 3.3(3): in tension k_h goes by the larger dimension.
    r.KhT = TimberDepthFactor(m.Glulam, m.RhoK, std::max(m.b, m.d));
    r.ft0d = static_cast<float>(static_cast<double>(r.Kmod) * r.Ksys * r.KhT * r.Ft0k / r.GammaM);
    r.sigmat = static_cast<float>(-static_cast<double>(a.NEd) * 1000 / (static_cast<double>(m.b) * m.d));
  } else {
    r.sigmac = static_cast<float>(static_cast<double>(a.NEd) * 1000 / (static_cast<double>(m.b) * m.d));
  }

  const double lcf = g.lcf;
  Buckling(r.y, r, m.d, m.LeY, lcf, m.b, m.d);
  Buckling(r.z, r, m.b, m.LeZ, lcf, m.b, m.d);
  r.NRd = std::min(r.y.NRd, r.z.NRd);
  // Only bending about the major axis of a section deeper than it is wide
  // can buckle laterally; a square one has no such axis.
  r.MajorAxis = m.d > m.b ? 'y' : m.b > m.d ? 'z' : 0;
  r.LtbHeld = m.LTBHeld;
  TTimberPostAxis* major = r.MajorAxis == 'y' ? &r.y : r.MajorAxis == 'z' ? &r.z : nullptr;
  TTimberPostAxis* minor = r.MajorAxis == 'y' ? &r.z : &r.y;
  if (major && !m.LTBHeld && (r.MajorAxis == 'y' ? a.My : a.Mz) != 0) {
    if (!(m.LTBLength > 0) || !std::isfinite(m.LTBLength))
      throw platform::Exception("the lateral buckling length is not above 0");
    LateralTorsional(*major, r.MajorAxis == 'y' ? m.b : m.d, major->h, m.LTBLength, g, m.Glulam);
  }
  Bending(r.y, r, m.Glulam, m.b, a.My);
  Bending(r.z, r, m.Glulam, m.d, a.Mz);

  r.Stocky = !r.y.Buckles && !r.z.Buckles;
  r.HasMoment = r.y.M != 0 || r.z.M != 0;
  if (r.HasMoment) {
    const double km = TimberPostKm;
    if (r.Tension) {
      // 6.2.3, (6.17) and (6.18): the tension on its magnitude, never easing the bending.
      const double rt = r.AxialRatio();
      r.Check1 = static_cast<float>(rt + r.y.Rm + km * r.z.Rm);
      r.Check2 = static_cast<float>(rt + km * r.y.Rm + r.z.Rm);
    } else if (r.Stocky) {
      // 6.2.4, (6.19) and (6.20): compression enters squared.
      const double rc = r.fc0d > 0 ? r.sigmac / r.fc0d : 999.0;
      r.Check1 = static_cast<float>(rc * rc + r.y.Rm + km * r.z.Rm);
      r.Check2 = static_cast<float>(rc * rc + km * r.y.Rm + r.z.Rm);
    } else {
      // 6.3.2(3), (6.23) and (6.24).
      r.Check1 = static_cast<float>(r.y.Rc + r.y.Rm + km * r.z.Rm);
      r.Check2 = static_cast<float>(r.z.Rc + km * r.y.Rm + r.z.Rm);
    }
  }
  // 6.3.3(6), (6.35): bending about the major axis with compression; the
  // minor axis's bending, which the clause leaves out, is added to it.
  if (major && major->Ltb && !r.Tension && r.NEd > 0 && major->M > 0) {
    const double fcrit = static_cast<double>(major->Kcrit) * major->fmd;
    const double rm = fcrit > 0 ? major->sigmam / fcrit : 999.0;
    r.HasCheck3 = true;
    r.Check3 = static_cast<float>(rm * rm + minor->Rc + minor->Rm);
  }
  // The ends bear on plates of their own grade, at this combination's k_mod.
  if (!r.Tension && r.NEd > 0) {
    const TTimGrade& p = *m.PlateGrade;
    r.Bears = true;
    r.PlateGammaM = TimberPostGammaM(IsGlulamGrade(p.Spec));
    r.PlateFc90d = static_cast<float>(static_cast<double>(r.Kmod) * p.fc90k / r.PlateGammaM);
    // The sole plate lies on the floor; over the head the binder's own loads
    // may stand right above the post, which 6.1.5(2) leaves at 1.
    r.Base = EndBearing(m.b, m.d, TimberPlateKc90(p.Spec), r.PlateFc90d);
    r.Head = EndBearing(m.b, m.d, 1.0, r.PlateFc90d);
  }
  return r;
}
