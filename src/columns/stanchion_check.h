#pragma once
// The check of a steel stanchion in simple construction to EN 1993-1-1 with
// the UK National Annex: classification, compression, flexural buckling about
// both axes, bending with lateral-torsional buckling (Mcr by NCCI SN003) and
// the simplified interaction of NCCI SN048b. It writes the sheet into an
// item's two line lists and records fail modes on that item; the stanchion
// item gathers the inputs from its record and load list.

#include <functional>
#include <string>

#include "columns/column_loads.h"
#include "model/calc_item.h"
#include "sections/steel_section.h"

// What the check reads. The item fills it; Prepare runs once the section is
// known, since the load offsets (and so the moments) depend on its faces.
struct TStanchionInput {
  int SecIdx = -1;
  TStlGrade Grade = S275;  // a hollow section is moved to S355 here
  // A section the program chose keeps the user's grade: a hollow section in
  // another grade than S355 is then not checked.
  bool KeepGrade = false;
  // A grade kept as the file gave it, which refuses the column: the sheet
  // names it in place of Grade, which only stands in for it.
  std::string KeptGrade;
  bool GradeKept = false;  // a grade kept as given, blank or not
  std::string Location;    // "$QAId" already replaced
  float Lengthm = 0;
  std::string EffLenXPMajor, EffLenXPMinor;
  float LeYm = 0, LeZm = 0;  // evaluated effective lengths, m
  float LenAbove = 0;        // m; 0 when the column stops here
  std::string MomPropLine;
  float C1 = 1;  // raised to 1.0 when the column carries moments
  float NUnf = 0;
  double NEd = 0;
  float MyEd = 0, MzEd = 0;
  // The arrangements of the variable loads on the faces, [0] all loads
  // (Prepare fills them), the one this pass checks, and the utilisation (%)
  // each gave when several were tried.
  std::vector<TColLoadArrangement> Arrangements;
  int Arrangement = 0;
  std::vector<float> ArrangementUtil;
  bool Unresolved = false;      // a load or effective length had no value
  std::string InputProblem;     // why the member as given is refused (TColLoadList::InputProblem)
  std::string Refused;          // a length or factor the file gave that the check cannot take
  bool ReadIncomplete = false;  // the item's element was read in part
  std::string LoopNote;         // loads brought forward round a loop
  // Sets the load offsets for the section and fills NUnf, NEd, MyEd, MzEd.
  std::function<void(TStlSection& S, TStanchionInput& In)> Prepare;
  // Runs once the data is known complete: clears the list of loads typed as 0 kN.
  std::function<void()> DropZeroLoads;
  // The load table and the duration legend (full mode only).
  std::function<void(platform::TStringList& Lines)> LoadLines;
  std::string DurStr;

  // A pass changes only the section, grade, axial load, moments, arrangements
  // and C1 (raised to 1.0 under moments) of the input it is given: these are set back from Shared,
  // which holds them as they were before the first pass, so that a
  // selection's candidates need not copy the rest.
  void ResetPassFields(const TStanchionInput& Shared);
};

struct TStanchionResult {
  float AxialResist = 0, SlenderLoad = 0;
  float Py = 0;
  TSectClass SectClass = seUnknown, BendClass = seUnknown;
  float SR = 0, SRMajor = 0, SRMinor = 0;
  float MyEd = 0, MzEd = 0;
  float NcRd = 0, McyRd = 0, NbyRd = 0, NbzRd = 0, MzcbRd = 0;
  float Mcr = 0, LambdaLT = 0, ChiLT = 1, MbyRd = 0;
  float BuckCapY = 0, BuckCapZ = 0, MnRd = 0;
  float StressRatio[3] = {0, 0, 0};
  float SumStress = 0;
  float TotLoad = 0;
  double TotFact = 0;
  float GoverningUtil = 0;  // %, the largest of the checks' utilisations
  std::string GoverningName;
  bool GradeChanged = false;
  bool Reached = false;  // the pass ran to its closing steps
};

// Whether a quiet pass of section S in Grade, under the design axial load NEd
// (kN) of all loads with effective lengths LeYm and LeZm (m), fails on its
// compression or flexural buckling resistance, worked out as the pass works
// them out. A selection passes over such a candidate without the rest of its
// check. False when it cannot tell: the pass then decides.
bool StanchionFailsAxially(TStlSection& S, TStlGrade Grade, double NEd, float LeYm, float LeZm);
// What that screen compares NEd with: the least of the compression and
// flexural buckling resistances (kN) the pass works out for S in Grade with
// effective lengths LeYm and LeZm, or infinity where the screen cannot tell.
// It does not depend on the load, so a selection may keep it for each section.
double StanchionLeastAxialResistance(TStlSection& S, TStlGrade Grade, float LeYm, float LeZm);
// Whether a quiet pass of the open section S in Grade, under NEd (kN) and the
// moments MyEd and MzEd (kNm, magnitudes), with Least its least axial
// resistance as above, fails the simplified interaction: the sum of ratios
// taken with the larger of each axis's moduli and without lateral-torsional
// buckling, which is never above the pass's own, already exceeds 1. False
// where it cannot tell (a hollow section, a channel, no moment, a tie).
bool StanchionFailsCombined(TStlSection& S, TStlGrade Grade, double NEd, float MyEd, float MzEd,
                            double Least);
// The bending resistances that screen divides by, f_y W / 1000 (kNm) with the
// larger of each axis's moduli, which do not depend on the load; false where
// it cannot tell (a hollow section, a channel, a modulus that is not positive).
bool StanchionCombinedResistances(TStlSection& S, TStlGrade Grade, double& MyRd, double& MzRd);
// StanchionFailsCombined with those resistances already worked out.
bool StanchionFailsCombinedWith(double NEd, float MyEd, float MzEd, double Least, double MyRd, double MzRd);

// The reduction factor for lateral-torsional buckling of rolled sections
// (EN 1993-1-1 6.3.2.3, UK NA 2.17: lambda_LT,0 = 0.4, beta = 0.75), capped at
// 1.0 and at 1/lambda_LT^2 (eq. 6.57).
double ChiLTRolled(double LambdaLT, double AlphaLT);
// Mcr of a doubly symmetric section under uniform moment times C1 (NCCI SN003),
// kNm; Le in mm, Iz cm4, Iw dm6, It cm4.
double StanchionMcr(double C1, double LeMM, double Iz, double Iw, double It);

// One pass of the check (CheckAll: full mode, writing the sheet; otherwise
// quiet, stopping at the first failure). True when the member passes. Each
// stage runs under its own guard: one that raises fails the design with its
// reason on the sheet. Base, when given, runs at the closing steps.
bool StanchionCheck(TCalcItem& Out, TStanchionInput& In, TStanchionResult& R, bool CheckAll,
                    const std::function<void()>& Base = nullptr, const std::string& AdvanceNote = "",
                    platform::TStringList* Notes = nullptr);
