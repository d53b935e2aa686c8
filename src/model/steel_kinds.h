#pragma once
// The steel enumerations that items and their shared records carry (grades,
// bolt grades, what a connection meets, how advanced steel is treated). They
// live here, below the section tables, so that the project model needs none
// of the sections subsystem; sections/steel_tables.h brings them to the
// steel designs.

#include <string_view>

enum TStlGrade { S235, S275, S355 };
enum TBoltGrade { bg88, bg109 };
enum TUseAdvSteel { uAdvUse, uAdvFlag, uAdvIgnore };
enum TConnTo { cnBeamWeb, cnStnFlange, cnStnWeb };
enum TConnPrintOp { cpNo, cpRHBeam, cpLHBeam };

// The grade a file names: true for one of the program's, or for none named
// (blank: S275, 8.8); false for any other text ("S460", "4.6"), which no
// design may take as another grade. Grade is set either way, to the default
// when the text is refused.
bool SteelGradeOfText(std::string_view Text, TStlGrade& Grade);
bool BoltGradeOfText(std::string_view Text, TBoltGrade& Grade);
