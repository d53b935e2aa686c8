#pragma once
// Types and plain tables shared by every steel design: grades, orders,
// section classes and buckling curves; the section family letters and their
// designations; yield strengths; bolt, nut, washer and hole sizes and the
// long-joint factor of a line of bolts; standard plate thicknesses and weld
// sizes.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "model/steel_kinds.h"

enum TBuckCurve { bcvunknown, bcva, bcvb, bcvc, bcvd };
enum TSectClass { seUnknown, sePlastic, seCompact, seSemiCompact, seSlender, seNonSlender };
// soCheck checks the given section only; the others are the catalogue's orders.
enum TStlOrder { soCheck, soWeight, soDepth, soTable };
enum TSteelDataFileFormat { SDFUnknown, SDF20, SDF23, SDF24 };
enum TStlTable { Table3, Table4 };
enum TBFExposure {
  BFOmit,
  BFIntPlain,
  BFIntBolted,
  BFIntWeldedMod,
  BFIntWeldedSev,
  BFIntWeldedVSev,
  BFExtPlain,
  BFExtBolted,
  BFExtWeldedMod,
  BFExtWeldedSev,
  BFExtWeldedVSev
};
enum THShape { hsRect, hsCircle, hsElongated };
enum TC1source { c1TakeAs1, c1Auto, c1User };

constexpr int StlGradeCount = 3;
constexpr int StlOrderCount = 4;

// "S235", "S275", "S355".
extern const char* const StlGradeNames[StlGradeCount];
// "8.8", "10.9".
extern const char* const BoltGradeNames[2];
// Imperfection factor and letter of each buckling curve (0.01 and "?" while unknown).
extern const float BuckCurveAlpha[5];
extern const char BuckCurveLetter[5];

// ---- Families and designations

// The family letters found in the loaded steel data file, each once, in file
// order; at most MaxLoadedSecTypes letters.
extern std::string LoadedSecTypes;
constexpr int MaxLoadedSecTypes = 19;
// Another name the designs use for the same letters.
inline std::string& CatalogueTypeLetters = LoadedSecTypes;

// Short designation ("UB", or "UKB" with cfgAdvanceDesignations); "?" + the
// letter for a letter outside the table.
std::string SectionFamilyCode(char Letter);
// Long name; a carriage return splits some names over two hint lines.
std::string SectionFamilyName(char Letter);
// The family letter of a file designation ("UB", "RHC", "UKPFC" ...), '\0' when
// not recognised. Letter case is ignored; only the first three characters count.
char SectionFamilyOfName(std::string_view Designation);
// "305x165x40 UB" <-> "305 x 165 x 40 UB".
std::string SpacedSecName(const std::string& Name);
std::string CompactSecName(const std::string& Name);
// "S235" and "S355" exactly; any other text gives S275.
TStlGrade StlGradeIndex(const std::string& GradeName);

// ---- Materials and parts

// Yield strength in N/mm2 by grade and element thickness t (mm); 0 for a grade
// outside the three.
int SteelFy(TStlGrade Grade, float t);

// rho of EN 1993-1-1 6.2.8(3), (2 V_Ed/V_pl,Rd - 1)^2 where V_Ed exceeds half
// V_pl,Rd, else 0; not capped at 1, which each caller does as its own check
// needs.
double ShearReductionRho(double VEd, double VplRd);

// The flexural buckling reduction factor chi (EN 1993-1-1 6.3.1.2) for a
// non-dimensional slenderness and the imperfection factor of its curve,
// capped at 1.0; and the uncapped value, as a sheet shows it before the cap.
double ChiFlexural(double LambdaBar, double Alpha);
double ChiFlexuralUncapped(double LambdaBar, double Alpha);

// Bolt data by nominal diameter d (mm). A diameter outside the table shows
// "Unknown bolt size" and gives 0.1 (area, nut) or 1 (washer).
float BoltTensileArea(int d);
// Whether the table holds a bolt of diameter d (M8, M10, M12, M16, M20, M22,
// M24, M27, M30), for a design to refuse one it does not before any sum.
bool BoltTabled(int d);
float NutAcrossFlats(int d);
float NutAcrossCorners(int d);
int WasherDiameter(int d);
int BoltHoleDiameter(int d);

// The long-joint factor beta_Lf (EN 1993-1-8 3.8) on a bolt's shear resistance
// where the distance Lj between the end bolts of a line exceeds 15d:
// 1 - (Lj - 15d)/200d, not above 1.0 nor below 0.75 (lengths in mm). Worked in
// the precision its caller keeps its resistances in.
template <class T>
T LongJointFactor(T Lj, T d) {
  if (!(d > 0) || !(Lj > 15 * d)) return 1;
  return std::max(static_cast<T>(0.75), 1 - (Lj - 15 * d) / (200 * d));
}
// Its value as a sheet shows it after the working: where the floor holds, the
// worked value first, so that the line's arithmetic reads true.
std::string LongJointFactorText(float Lj, float d);
std::string LongJointFactorText(double Lj, double d);

// The smallest standard size not below the value; above the largest, the value
// rounded up to a whole millimetre. Inline: the quiet sizing of a plate rounds
// several sizes at each trial.
inline int NextPlateThickness(float t) {
  constexpr int Sizes[] = {5, 6, 8, 10, 15, 20, 25, 30, 40, 50};
  for (int s : Sizes)
    if (!(t > static_cast<float>(s))) return s;
  return static_cast<int>(std::ceil(t));
}
int NextWeldSize(float s);
// A plate size rounded up to a multiple of 25 below 230 mm, of 50 from 230.
inline int RoundUpSize(int a) {
  if (a % 25 == 0) return a;
  return a < 230 ? (a / 25 + 1) * 25 : (a / 50 + 1) * 50;
}

// ---- Family check boxes

// Layout of one check box per family letter in a group box. The window side
// measures text and creates the boxes; the arithmetic lives here.
struct SecTypeBoxMetrics {
  int BoxWidth = 0;                // client width of the group box
  int BoxHeight = 0;               // client height of the group box
  int TextHeightX = 0;             // text height of "X" in the form's font
  int TextWidthXX = 0;             // text width of "XX"
  int FirstRowTop = 0;             // xHeight10(Form, 14)
  std::vector<int> CaptionWidths;  // text width of each caption, in letter order
};

struct SecTypeBoxPlace {
  char Letter = 0;
  std::string Caption;  // SectionFamilyCode
  std::string Hint;     // SectionFamilyName
  int Left = 0, Top = 0, Width = 0;
  bool Enabled = false;
};

constexpr int MaxSecTypeBoxColumns = 6;

// Places the boxes for Letters (at most MaxLoadedSecTypes of them; the caller
// has already replaced an empty text by LoadedSecTypes). Columns are filled
// top to bottom. A box too narrow for one column gets one column.
std::vector<SecTypeBoxPlace> LayoutSecTypeBoxes(const std::string& Letters, const SecTypeBoxMetrics& M);
