#pragma once
// What the parts of the steel beam calculation share inside the subsystem.

#include "steelbeam/steel_beam.h"

// The values one calculation hands from check to check.
struct TStlBeam::TCtx {
  TStlSection* S = nullptr;
  bool CheckAll = false;
  int n = 1;
  TStlGrade Gr = S275;
  // The n sections side by side: M_c,Rd (EN 1993-1-1 6.2.5), kNm, and V_pl,Rd
  // (6.2.6), kN.
  double MomentResistance() const { return n * static_cast<double>(S->MomCap(Gr)); }
  double ShearResistance() const { return n * static_cast<double>(S->ShearCap(Gr)); }
};

// A length or limit as typed ("L/360", "1.0L", "2.5"), as a sheet line shows
// it: as its characters, bounded as a reason shows a size, since a file may
// give one of any length. The record keeps the text whole.
std::string GivenTextShown(const std::string& Text);

// A deflection limit as typed ("L/360", "l/250", "20") made a length in mm for
// a member L m long, as the evaluator reads it.
std::string DeflectionLimitExpression(const std::string& LimitXP, float L);

// Keep-together prefixes of the print lines: character 31 and a line count.
inline std::string KeepTogether(int Lines) { return std::string{char(31), char(Lines)}; }
// The OK or FAIL word ending a checked line.
inline std::string Verdict(bool Passes) { return Passes ? " OK" : " <e>FAIL<->"; }
