#pragma once
// A steel base plate in S275 under a stanchion, sized for the design axial
// load alone as a large projection plate by the effective-area method
// (EN 1993-1-8 6.2.5, NCCI SN037): the projection c from every face of the
// section, the smallest plate and its thickness. Uplift and the holding-down
// bolts are not designed: a base in uplift says so and fails.

#include <string>

#include "model/calc_item.h"
#include "sections/steel_section.h"

// The concrete strengths f_ck (N/mm2) a base may stand on, C12/15 (mass
// concrete foundations, EN 206) to C50/60: any other is refused.
constexpr int MinBasefck = 12;
constexpr int MaxBasefck = 50;
constexpr bool ConcreteStrengthOffered(int fck) { return fck >= MinBasefck && fck <= MaxBasefck; }
// The cylinder strength f_ck of a strength class typed or stored as "C25/30"
// (the number after "C", up to the "/"); 0 for a text that is no such class.
int ConcreteClassFck(const std::string& ClassName);
// The thickest plate whose yield strength EN 10025-2 gives for S275 (mm).
constexpr double MaxBasePlateT = 250;
// Larger than any base plate (mm): a size beyond it stops the design.
constexpr double MaxBasePlateSize = 1e6;

// The plate's sizes in the stanchion's record, in mm (f_ck in N/mm2).
struct TBaseplateSizes {
  int BaseB = 0, BaseD = 0, BaseT = 0;  // chosen; raised to the minimum when smaller
  int BaseMinB = 0, BaseMinD = 0;
  float BaseMinT = 0;  // rounded up to a whole millimetre
  int Basefck = 0;     // 0 is taken as 20 and stored
};

// The plate fields of the stanchion's record: with the concrete's name, which
// only the sheet shows.
struct TBaseplateData : TBaseplateSizes {
  std::string BaseConcGradeName;
};

struct TBaseplateResult {
  float K = 0;     // projection c, mm
  float MinT = 0;  // minimum thickness before rounding, mm
  float fjd = 0, Areq = 0, Pressure = 0, Fy = 0;
  // The root bending stress of the plate used over its own yield strength;
  // 0 when the plate was not designed.
  float Util = 0;
};

// The projection c (mm) for which the effective area around the section is
// Area (mm2); 0 when the section's own outline strips already cover it.
float GetBaseK(TStlSection& Sec, float Area);

// The plate yield strength of S275 by thickness (EN 10025-2 Table 7); 0 for
// a plate thicker than the table holds (MaxBasePlateT).
int BasePlateFy(double t);

// The section's outline as the plate is sized around it (mm).
struct TBasePlateSection {
  double B = 0, D = 0;    // width and depth (a circular hollow section: diameter)
  double tw = 0, tf = 0;  // web and flange, or the wall of a hollow section
  bool Hollow = false, CHS = false;
};
TBasePlateSection BasePlateSectionOf(const TStlSection& Sec);

// The first reason the plate could not be sized, in the order they are met.
enum class TBasePlateStop : unsigned char {
  None,
  SectionWidth,  // a section size that is no number or beyond any plate
  SectionDepth,
  Concrete,         // a strength not offered
  ChosenThickness,  // a chosen plate thicker than MaxBasePlateT
  PlateWidth,       // a plate size that is no number or beyond any plate
  PlateDepth,
  Thickness,  // the thickness needed is beyond MaxBasePlateT
};

// The plate's numbers, worked out before any line of its sheet so that the
// quiet pass and the sheet cannot differ. Past a stop nothing more is worked
// out: the result and the record's sizes are as far as the sizing came.
struct TBasePlateSizing {
  TBaseplateResult R;
  int BaseB = 0, BaseD = 0, BaseT = 0, BaseMinB = 0, BaseMinD = 0;  // the record's sizes after it
  float BaseMinT = 0;
  int fck = 0;  // 0 taken as 20
  double fcd = 0, fjd = 0, Areq = 0, p = 0, c = 0, tmin = 0;
  int fy = 0;
  double sigma = 0;  // root bending stress of the plate used
  int fyT = 0;       // its yield strength; 0 beyond the table
  TBasePlateStop Stop = TBasePlateStop::None;
  double StopValue = 0;  // the size or strength that stopped it
};

// Sizes the plate under NEd (kN) from the record's sizes and strength; writes nothing.
TBasePlateSizing SizeBasePlate(const TBasePlateSection& Sec, double NEd, const TBaseplateSizes& D);

// Sizes the plate under NEd (kN, the largest compression), updating the
// record's sizes; writes the sheet lines in full mode. Uplift below 0 (kN, the
// largest tension) is said not to be checked and fails the base, as does a
// plate that cannot be designed, with the reason.
TBaseplateResult AddColumnBasePlate(TCalcItem& Out, TStlSection& Sec, double NEd, TBaseplateData& D,
                                    bool CheckAll, double Uplift = 0);

// What a stanchion keeps of a plate it does not print (QuietColumnBasePlate,
// baseplate_quiet.h).
struct TQuietBaseplate {
  float K = 0, MinT = 0, Util = 0;  // as TBaseplateResult's
};
