#pragma once
// The steel enumerations that items and their shared records carry (grades,
// bolt grades, what a connection meets, how advanced steel is treated). They
// live here, below the section tables, so that the project model needs none
// of the sections subsystem; sections/steel_tables.h brings them to the
// steel designs.

enum TStlGrade { S235, S275, S355 };
enum TBoltGrade { bg88, bg109 };
enum TUseAdvSteel { uAdvUse, uAdvFlag, uAdvIgnore };
enum TConnTo { cnBeamWeb, cnStnFlange, cnStnWeb };
enum TConnPrintOp { cpNo, cpRHBeam, cpLHBeam };
