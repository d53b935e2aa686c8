#pragma once
// A steel base plate in S275 under a stanchion, sized for the design axial
// load alone as a large projection plate by the effective-area method
// (EN 1993-1-8 6.2.5, NCCI SN037): the projection c from every face of the
// section, the smallest plate and its thickness.

#include <string>

#include "model/calc_item.h"
#include "sections/steel_section.h"

// The concrete strengths f_ck (N/mm2) of the grades the editor offers, C20/25
// to C40/50: any other is refused.
constexpr int MinBasefck = 20;
constexpr int MaxBasefck = 40;
constexpr bool ConcreteStrengthOffered(int fck) { return fck >= MinBasefck && fck <= MaxBasefck; }
// Larger than any base plate (mm): a size beyond it stops the design.
constexpr double MaxBasePlateSize = 1e6;

// The plate fields of the stanchion's record, in mm (f_ck in N/mm2).
struct TBaseplateData {
  int BaseB = 0, BaseD = 0, BaseT = 0;  // chosen; raised to the minimum when smaller
  int BaseMinB = 0, BaseMinD = 0;
  float BaseMinT = 0;  // rounded up to a whole millimetre
  int Basefck = 0;     // 0 is taken as 20 and stored
  std::string BaseConcGradeName;
};

struct TBaseplateResult {
  float K = 0;     // projection c, mm
  float MinT = 0;  // minimum thickness before rounding, mm
  float fjd = 0, Areq = 0, Pressure = 0, Fy = 0;
};

// The projection c (mm) for which the effective area around the section is
// Area (mm2); 0 when the section's own outline strips already cover it.
float GetBaseK(TStlSection& Sec, float Area);

// The plate yield strength of S275 by thickness (EN 10025-2).
int BasePlateFy(double t);

// Sizes the plate under NEd (kN), updating the record's sizes; writes the
// sheet lines in full mode. A failure fails the design with its reason.
TBaseplateResult AddColumnBasePlate(TCalcItem& Out, TStlSection& Sec, double NEd, TBaseplateData& D,
                                    bool CheckAll);
