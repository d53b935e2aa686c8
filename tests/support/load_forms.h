#pragma once
// The ways one load is typed, for the property tables of every kind that
// takes a load: each form of the same value must give the plain number's
// result, and each text of another quantity, or with no number, must be
// refused and never pass. The texts use "." as the decimal point.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace loadforms {

// What the field holds.
enum class TField { Force, LineLoad, Moment };

// A number as the user types it: the fewest decimals that read back, never
// with an exponent.
inline std::string Num(double X) {
  char buf[64];
  for (int decimals = 0; decimals <= 12; ++decimals) {
    std::snprintf(buf, sizeof buf, "%.*f", decimals, X);
    if (std::strtod(buf, nullptr) == X) break;
  }
  return buf;
}

// V typed in every form of the field's own quantity (halves and quarters are
// exact, so each form comes to V itself).
inline std::vector<std::string> SameForms(TField F, double V) {
  const std::string v = Num(V);
  switch (F) {
    case TField::Force:
      return {v,
              v + "kN",
              v + " kN",
              v + " KN",
              Num(V / 2) + " kN/m x 2 m",           // a line load over its length
              Num(V / 4) + " kN/m2 x 2m x 2000mm",  // a pressure over an area
              "2 x " + Num(V / 2) + " kN"};
    case TField::LineLoad:
      return {v,
              v + "kN/m",
              v + " kN/m",
              Num(V / 2) + " kN/m2 x 2 m",           // a pressure times a width
              Num(V * 2) + " kN/m2 x 500 mm",        // the width in millimetres
              Num(V * 2) + " kN/m3 x 0.5 m x 1 m"};  // a weight density over a cross-section
    case TField::Moment:
      return {v, v + "kNm", v + " kNm", Num(V / 2) + " kN x 2 m"};
  }
  return {v};
}

// V typed as another quantity, or no number at all: each must be refused.
inline std::vector<std::string> OtherForms(TField F, double V) {
  const std::string v = Num(V);
  std::vector<std::string> r = {"abc", "nan", "inf", "1e999", v + " lb", v + " N", v + " mm", v + " m"};
  // Digits of other scripts (Arabic-Indic three, full-width one), alone or
  // after the number: passed over, they read as 0 or as the digits before them.
  for (const char* d : {"\xD9\xA3", "\xEF\xBC\x91"}) {
    r.push_back(d);
    r.push_back(v + d);
  }
  switch (F) {
    case TField::Force:
      for (const char* u : {" kNm", " kN/m", " kN/m2", " kN/mm"}) r.push_back(v + u);
      break;
    case TField::LineLoad:
      for (const char* u : {" kN", " kNm", " kN/m2", " kN/m3"}) r.push_back(v + u);
      break;
    case TField::Moment:
      for (const char* u : {" kN", " kN/m"}) r.push_back(v + u);
      break;
  }
  return r;
}

// A comma where the decimal separator is the full stop: no number.
inline std::string CommaForm(double V) { return Num(V) + ",0"; }

}  // namespace loadforms
