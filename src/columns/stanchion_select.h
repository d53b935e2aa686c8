#pragma once
// The walk of the steel catalogue that sizes a stanchion: along the chosen
// order, every section of an allowed type big enough to carry the design load
// at its yield strength is checked quietly, and the first that passes is kept.

#include <functional>
#include <string>
#include <vector>

#include "model/steel_kinds.h"
#include "sections/steel_section.h"

struct TStanchionSelection {
  int SecIdx = -1;           // the section chosen (the last candidate tried when none passed)
  bool Passed = false;       // a section passed
  bool Walked = false;       // the order had sections to walk
  int Tried = 0;             // candidates tried: quiet checks run, and those LeastAxial fails
  int HollowPassedOver = 0;  // hollow sections of an allowed type not tried: the grade is not S355
  std::string AdvanceNote;   // the first passing Advance section skipped
};

// The least area (cm2) that can carry NEd (kN): f = 355 for S355, else 275.
double StanchionMinArea(double NEd, TStlGrade Grade);

// Walks Order. UseWhat empty becomes "C". Try runs the quiet check on a
// candidate and answers whether it passed; Skipped is told of a passing
// Advance section that the project asks to flag. Hollow sections are
// designed in S355 only, so in another grade they are no candidates: a
// selection never changes the grade. LeastAxial, when given, holds by index
// a number (kN) each section's least axial resistance does not exceed, NaN
// where none is known: a candidate whose number is below a positive NEd fails
// without Try, which must fail it likewise; Try may fill its values, never
// change its size. FailLoad, when given, holds by index likewise a number
// (kN) above which a section fails Try, NaN where none is known; Try may set
// its numbers as it goes.
TStanchionSelection SelectStanchionSection(TStlOrder Order, std::string& UseWhat, TStlGrade Grade, double NEd,
                                           TUseAdvSteel Adv, const std::function<bool(TStlSection&)>& Try,
                                           const std::function<void(TStlSection&)>& Skipped = nullptr,
                                           const std::vector<double>* LeastAxial = nullptr,
                                           const std::vector<double>* FailLoad = nullptr);
