#pragma once
// The masonry under a padstone or bearing plate: its design compressive
// strength to EN 1996-1-1 with the UK National Annex, from the unit and the
// mortar, and the lines it adds to a calculation sheet.

#include <string>
#include <vector>

// Stored as bytes, so that a damaged record holds a value of the type that the
// writer can refuse.
enum TUnitType : unsigned char {
  utNone,
  utClayBrick,
  utClayPerfBrick,
  utCSBrick,
  utCSPerfBrick,
  utBlock,
  utBlockFlat,
  utPerfBlock,
  utAACBlock,
  utArtStone,
};
constexpr int UnitTypeCount = 10;

enum TMortarType : unsigned char { mtM2, mtM4, mtM6, mtM12 };
enum TMfrCategory { mcSpecial, mcNormal };  // unit category I, II
enum TSiteControl { scSpecial, scNormal };  // execution class 1, 2

// The unit type names of the project file, by TUnitType.
extern const char* const UnitTypeNames[UnitTypeCount];
// The calculator's texts of the unit types utClayBrick .. utArtStone.
extern const char* const UnitTypeDialogTexts[UnitTypeCount - 1];
extern const char* const MortarNames[4];
// Printed whenever the concentrated-load enhancement is used.
extern const char* const EnhancementNotes[4];

// utNone means the strength is the user's, not calculated.
struct TMasonryDataRec {
  int BlockThk = 0;       // mm
  float CompStress = 0;   // unit compressive strength, N/mm2
  int EndDist = 0;        // a1, end of wall to edge of loaded area, mm
  bool Enhanced = false;  // apply the concentrated-load enhancement
  TMfrCategory MfrCategory = mcNormal;
  TMortarType MortarType = mtM2;
  TSiteControl SiteControl = scNormal;
  bool ThinJoint = false;
  TUnitType UnitType = utNone;
  float USHeight = 0;  // hc, height to the level of the load, m
  // The loaded area under the bearing, mm, for eq. (6.10): set by the bearing,
  // never stored. Without it only the simplified factor is known.
  int LoadLen = 0;
  int LoadWid = 0;

  float K() const;
  float fbPower() const;  // alpha
  float fmPower() const;  // beta
  float ShapeFactor() const;
  // The largest f_b that eq. (3.1) takes, N/mm2, and f_b held to it.
  float fbLimit() const;
  float fbNormalised() const;
  float GammaM() const;
  float fmMortarStrength() const;
  // Clears Enhanced for the units that do not allow it. The lower of the
  // simplified factor and eq. (6.10) where the loaded area is known.
  float EnhFactor();
  // Whether the enhancement is applied (it may come to 1.0 by eq. (6.10)).
  bool Enhances();
  float SimpleEnhFactor() const;
  // Eq. (6.10) with its range; 0 where the loaded area is not known.
  double Eq610Factor() const;
  float fkCharStrength() const;
  float fdDesStrength();

  std::string ShapeFactorInf() const;
  std::string fbLine() const;
  std::string MortarDesc() const;
  std::string fkFactorsLine() const;
  std::string fkLine() const;
  std::string GammaLine() const;
  std::string fEnhLine();
  // The working of eq. (6.10) where it governs; empty otherwise.
  std::vector<std::string> fEnh610Lines();
  static std::string fEnhLineNote();
  // Why the enhancement is 1.0 where it is not applied; empty where it is.
  std::string NoEnhLine();
  std::string fdLine();
  std::string UnitDesc() const;

  bool operator==(const TMasonryDataRec& o) const;
  bool operator!=(const TMasonryDataRec& o) const { return !(*this == o); }
};

bool UnitAllowsEnhancement(TUnitType U);
// Blocks whose shape factor and description take the thickness.
bool UnitUsesThickness(TUnitType U);
// The block thicknesses the calculator takes, mm: the shape factor's table
// starts at 50 mm.
constexpr int MinBlockThk = 50;
constexpr int MaxBlockThk = 300;
// Whether the record's thickness is one its shape factor holds for (always,
// for a unit that takes none).
bool BlockThkInRange(const TMasonryDataRec& M);
