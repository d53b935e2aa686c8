#pragma once
// A timber member's deflection at one place, one way: the permanent actions
// with each variable one whose whole deflection there, bending and shear,
// goes that way; the solid and the flitch beam alike.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/str_utils.h"
#include "loads/action_envelope.h"
#include "model/en1990_combinations.h"
#include "model/item_kinds.h"
#include "timberrc/timber_format.h"

namespace timber_deflection {

// The characteristic actions that deflect a place one way, by category: the
// permanent ones with each variable one whose deflection there, bending and
// shear together (PerCoef mm per kN m3, PerkNm mm per kNm), goes that way.
struct TWayDeflection {
  std::array<double, LoadDurCount> Coef{}, Moment{};
  double Permanent = 0, Variable = 0;  // the coefficients
  double PerCoef = 0, PerkNm = 0;
  double Inst(std::size_t D) const { return PerCoef * Coef[D] + PerkNm * Moment[D]; }
  double Inst() const {
    double u = 0;
    for (std::size_t d = 0; d < LoadDurCount; ++d) u += Inst(d);
    return u;
  }
  double Fin(double Kdef) const {
    double u = 0;
    for (std::size_t d = 0; d < LoadDurCount; ++d)
      u += Inst(d) * (1 + Kdef * en1990::Psi2(static_cast<TLoadDur>(d)));
    return u;
  }
  double MomentSum() const {
    double m = 0;
    for (double v : Moment) m += v;
    return m;
  }
};

inline TWayDeflection OneWay(const std::vector<TEnvDeflectionPart>& Parts, bool Down, double PerCoef,
                             double PerkNm) {
  TWayDeflection w;
  w.PerCoef = PerCoef;
  w.PerkNm = PerkNm;
  for (const TEnvDeflectionPart& p : Parts) {
    const double u = PerCoef * p.Deflection + PerkNm * p.Moment;
    if (!p.Permanent && !(Down ? u > 0 : u < 0)) continue;
    const auto d = static_cast<std::size_t>(p.Dur);
    w.Coef[d] += p.Deflection;
    w.Moment[d] += p.Moment;
    (p.Permanent ? w.Permanent : w.Variable) += p.Deflection;
  }
  return w;
}

// Whether the upward way is checked on its own line: wherever it lifts the
// place, whatever the variable actions, so that a tiny one never brings the
// line or takes it away.
inline bool ShowsUpward(double UpFin) { return UpFin < 0; }

// The sheet's line of an upward deflection: the permanent actions with the
// variable ones that lift the place, none that relieves it.
inline std::string UpwardLine(const std::string& Where, double Inst, double Fin, bool OK) {
  return "Upward " + Where + " deflection (the permanent actions with the variable ones that lift it): " +
         "u<\\>inst</> = " + TimFixed(2, Inst) + " mm, u<\\>fin</> = " + TimFixed(2, Fin) + " mm" +
         PassFailSuffix(OK) + "  <r>[EC5 2.2.3]";
}

}  // namespace timber_deflection
