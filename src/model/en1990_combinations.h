#pragma once
// EN 1990 combination factors with the UK National Annex, for the program's
// load categories (TLoadDur) and combinations (TEquation). Every factor the
// loads, the load lists and the category totals apply comes from here.
//
// Ultimate limit states, 6.4.3.2 with Table A1.2(B) as set by the UK NA
// (Table NA.A1.2(B)):
//   6.10   gamma_G,sup G + gamma_Q Q
//   6.10a  gamma_G,sup G + gamma_Q psi0 Q
//   6.10b  xi gamma_G,sup G + gamma_Q Q
// A favourable permanent action takes gamma_G,inf = 1.0, a favourable variable
// action nothing. Accidental design situations, 6.4.3.3 expression 6.11b: each
// action times the accidental factor of its category.
//
// Only duDead is a permanent action for the tables; duQA to duQW are the
// variable actions of Table NA.A1.1, and duBF, duTotal and duNone count as
// variable actions with every factor 1.0. Who counts as permanent is the
// caller's choice (a load's own flag, or its category).
//
// Precision: the partial factors are held exact here. The loads have always
// used them as Singles and the category totals in long double, so the factor
// functions take two types: Held, what a partial factor is rounded to before
// use, and Real, what the factor (with its product gamma_Q psi0) is formed in.

#include "model/item_kinds.h"

namespace en1990 {

// Table NA.A1.2(B).
inline constexpr long double GammaGsup = 1.35L;  // permanent, unfavourable
inline constexpr long double GammaGinf = 1.0L;   // permanent, favourable
inline constexpr long double Xi = 0.925L;        // reduction of gamma_G,sup in 6.10b
inline constexpr long double XiGammaGsup = Xi * GammaGsup;
inline constexpr long double GammaQ = 1.5L;  // variable, unfavourable

namespace detail {

// Indexed by TLoadDur: G, QA (A domestic), QB (B office), QC (C congregation),
// QD (D shopping), QE (E storage), QF (F traffic up to 30 kN), QG (G traffic
// 30 to 160 kN), QH (H roofs), QS (snow up to 1000 m), QT (snow above 1000 m),
// QW (wind), BF, T?, ?.
inline constexpr float Psi0[LoadDurCount] = {1.0f, 0.7f, 0.7f, 0.7f, 0.7f, 1.0f, 0.7f, 0.7f,
                                             0.7f, 0.5f, 0.7f, 0.5f, 1.0f, 1.0f, 1.0f};
inline constexpr float Psi2[LoadDurCount] = {1.0f, 0.3f, 0.3f, 0.6f, 0.6f, 0.8f, 0.6f, 0.3f,
                                             0.0f, 0.0f, 0.2f, 0.0f, 1.0f, 1.0f, 1.0f};
// psi1 (frequent value), which 6.11b takes for the accompanying actions.
inline constexpr float Accidental[LoadDurCount] = {1.0f, 0.5f, 0.5f, 0.7f, 0.7f, 0.9f, 0.7f, 0.5f,
                                                   0.0f, 0.2f, 0.5f, 0.2f, 1.0f, 1.0f, 1.0f};

}  // namespace detail

// Table NA.A1.1: psi0 (combination value, 6.10a) and psi2 (quasi-permanent
// value) of a category.
constexpr float Psi0(TLoadDur D) { return detail::Psi0[D]; }
constexpr float Psi2(TLoadDur D) { return detail::Psi2[D]; }

// 6.11b: the factor of an action of category D in the accidental combination,
// psi1 of Table NA.A1.1 (1.0 for permanent actions).
constexpr float Factor611b(TLoadDur D) { return detail::Accidental[D]; }

// 6.10: gamma_G,sup for a permanent action, gamma_Q for a variable one.
template <typename Real = float, typename Held = float>
constexpr Real Factor610(bool Permanent) {
  return Permanent ? Real(Held(GammaGsup)) : Real(Held(GammaQ));
}

// 6.10a: permanent actions as in 6.10, variable ones at their psi0 value.
template <typename Real = float, typename Held = float>
constexpr Real Factor610a(bool Permanent, TLoadDur D) {
  return Permanent ? Real(Held(GammaGsup)) : Real(Held(GammaQ)) * Real(Psi0(D));
}

// 6.10b: permanent actions reduced by xi, variable ones as in 6.10.
template <typename Real = float, typename Held = float>
constexpr Real Factor610b(bool Permanent) {
  return Permanent ? Real(Held(XiGammaGsup)) : Real(Held(GammaQ));
}

// The factor of an unfavourable action under Eq: 1.0 for the characteristic
// combinations, the expression's factor for 6.10, 6.10a, 6.10b and 6.11b, and
// 0 for eqFactored, which has no combination of its own.
template <typename Real = float, typename Held = float>
constexpr Real UnfavourableFactor(TEquation Eq, bool Permanent, TLoadDur D) {
  switch (Eq) {
    case eqNoFactor:
    case eqNoFactorAllLoads:
      return Real(1);
    case eq610:
      return Factor610<Real, Held>(Permanent);
    case eq610a:
      return Factor610a<Real, Held>(Permanent, D);
    case eq610b:
      return Factor610b<Real, Held>(Permanent);
    case eq610acc:
      return Real(Factor611b(D));
    case eqFactored:
      return Real(0);
  }
  return Real(0);
}

// The factor of a favourable action under Eq: a variable action is left out;
// a permanent one takes gamma_G,inf, or its 6.11b factor in the accidental
// combination; 0 for eqFactored.
template <typename Real = float>
constexpr Real FavourableFactor(TEquation Eq, bool Permanent, TLoadDur D) {
  if (!Permanent) return Real(0);
  switch (Eq) {
    case eq610acc:
      return Real(Factor611b(D));
    case eqFactored:
      return Real(0);
    default:
      return Real(GammaGinf);
  }
}

// Static equilibrium (EQU), 6.4.1(1)a with Table A1.2(A) as set by the UK NA
// (Table NA.A1.2(A)): the parts of a permanent action that destabilise at
// gamma_G,sup, those that stabilise at gamma_G,inf, a variable action at
// gamma_Q where it destabilises and nothing where it stabilises.
inline constexpr long double GammaGsupEQU = 1.10L;
inline constexpr long double GammaGinfEQU = 0.90L;

template <typename Real = float, typename Held = float>
constexpr Real UnfavourableFactorEQU(bool Permanent) {
  return Permanent ? Real(Held(GammaGsupEQU)) : Real(Held(GammaQ));
}

template <typename Real = float, typename Held = float>
constexpr Real FavourableFactorEQU(bool Permanent) {
  return Permanent ? Real(Held(GammaGinfEQU)) : Real(0);
}

}  // namespace en1990
