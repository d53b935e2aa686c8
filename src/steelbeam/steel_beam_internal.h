#pragma once
// What the parts of the steel beam calculation share inside the subsystem.

#include "steelbeam/steel_beam.h"

// The values one calculation hands from check to check.
struct TStlBeam::TCtx {
  TStlSection* S = nullptr;
  bool CheckAll = false;
  int n = 1;
  TStlGrade Gr = S275;
};

// Keep-together prefixes of the print lines: character 31 and a line count.
inline std::string KeepTogether(int Lines) { return std::string{char(31), char(Lines)}; }
// The OK or FAIL word ending a checked line.
inline std::string Verdict(bool Passes) { return Passes ? " OK" : " <e>FAIL<->"; }
