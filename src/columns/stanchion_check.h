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
// What that resistance takes of the section and the grade alone, which a
// selection keeps for each section through new effective lengths.
struct TAxialParts {
  bool Screened = false;  // false: the screen cannot tell (infinity)
  double fy = 0, A = 0, NcRd = 0, Lambda1 = 0;
  float RadMajor = 0, RadMinor = 0;
  TBuckCurve MajorCurve = bcvunknown, MinorCurve = bcvunknown;
};
TAxialParts StanchionAxialParts(TStlSection& S, TStlGrade Grade);
// The same resistance from them: the same arithmetic, so the same value.
// NbyRd, when given, gets the pass's N_b,y,Rd (its N_c,Rd where no major
// axis length is given; NaN where the screen cannot tell).
double StanchionLeastAxialResistance(const TAxialParts& P, float LeYm, float LeZm, double* NbyRd = nullptr);
// Whether a quiet pass of the open section S in Grade, under NEd (kN) and the
// moments MyEd and MzEd (kNm, magnitudes), with Least its least axial
// resistance as above, fails the simplified interaction: the sum of ratios
// taken with the moduli of StanchionCombinedResistances and without
// lateral-torsional buckling, which is never above the pass's own, already
// exceeds 1. False where it cannot tell (a hollow section, a channel, no
// moment, a tie).
bool StanchionFailsCombined(TStlSection& S, TStlGrade Grade, double NEd, float MyEd, float MzEd,
                            double Least);
// The same screen whole, with the effective lengths and C1 the pass takes:
// lateral-torsional buckling bounded (StanchionBucklingMomentBound) and the
// simplified interaction's own limit (StanchionFailsSN048Limit) as well.
bool StanchionFailsCombined(TStlSection& S, TStlGrade Grade, double NEd, float MyEd, float MzEd, float LeYm,
                            float LeZm, float C1);
// The bending resistances that screen divides by, f_y W / 1000 (kNm), which
// do not depend on the load: the elastic moduli where semi-compact flanges,
// or a section semi-compact in bending, make the pass take them whatever the
// load, and otherwise the larger of each axis's two; false where it cannot
// tell (a hollow section, a channel, a modulus that is not positive).
bool StanchionCombinedResistances(TStlSection& S, TStlGrade Grade, double& MyRd, double& MzRd);
// StanchionFailsCombined with those resistances already worked out.
bool StanchionFailsCombinedWith(double NEd, float MyEd, float MzEd, double Least, double MyRd, double MzRd);
// A bound the pass's M_b,y,Rd never exceeds (kNm), for S in Grade with the
// minor axis effective length LeZm and C1 as the pass takes them: MyRd of
// StanchionCombinedResistances reduced for lateral-torsional buckling at
// that modulus. M_b,y,Rd grows with the modulus for a given M_cr, so the
// pass's, at its own modulus, is never more. MyRd itself where the pass
// could not reduce it.
double StanchionBucklingMomentBound(TStlSection& S, double MyRd, float LeZm, float C1);
// Whether a quiet pass under NEd with moments fails the simplified
// interaction's own limit, N_Ed / N_b,y,Rd > 0.83, with NbyRd the pass's
// N_b,y,Rd (its N_c,Rd when no major axis length is given).
bool StanchionFailsSN048Limit(double NEd, float MyEd, float MzEd, double NbyRd);
// Design axial loads (kN) above which StanchionFailsSN048Limit or
// StanchionFailsCombinedWith fails with these moments and resistances (Fail:
// 0 where any positive load fails, NaN where none is known), and up to
// which neither does (Pass: infinite where neither ever fails), each with a
// margin far above the rounding of their quotients.
void StanchionCombinedLoads(float MyEd, float MzEd, double NbyRd, double Least, double MyRd, double MzRd,
                            double& Fail, double& Pass);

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
