#pragma once
// TStlBeam, the steel design of a beam item: one section (or two or three
// identical sections side by side) checked as a single span with optional
// cantilevers to EN 1993-1-1 with the UK National Annex, or chosen from the
// catalogue as the lightest (first in the chosen order) that passes.
//
// The design never owns the load list: it is the beam's (SetLoads).

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "beam/bearings.h"
#include "loads/load_list.h"
#include "model/calc_item.h"
#include "sections/section_kinds.h"
#include "steelbeam/steel_beam_data.h"

// One segment of the lateral-torsional buckling table, kept for tests and
// the QA file.
struct TLTBSegment {
  float xStart = 0, xEnd = 0;
  float Le = 0;    // m
  float Mmax = 0;  // per section, kNm
  float C1 = 1, kc = 1;
  float Mcr = 0;  // kNm (0 for destabilising loads)
  float V = 0;    // SN002 slenderness factor (destabilising loads)
  float LambdaZ = 0, LambdaLT = 0, PhiLT = 0, ChiLT = 0, f = 1, ChiLTmod = 0;
  float McRd = 0, MbRd = 0;  // one section, kNm
};

class TStlBeam : public TCalcItem {
public:
  TStlBeam(TItemTypes Wht, int xId, int wn, TWinOps wco);
  ~TStlBeam() override;

  // ---- Links
  void SetLoads(TBeamLoadList* L) { Loads = L; }
  TBeamLoadList* Loads = nullptr;
  TBeamSteelData Data;
  int OwnerId = 0;

  // ---- Calculation
  // The full (CheckAll) or quick calculation; True when the member passes.
  bool Calc(bool CheckAll) override;
  bool Check();
  // Checks the chosen section, or walks the catalogue for the first that
  // passes; then the full calculation.
  void AutoSelect();
  void SetupRestraints();
  std::string EffLenText(int End);
  // m; the length the restraint description shows.
  float SegmentEffLength(int Seg);
  // Maximum element thickness of PD 6695-1-10 Table 2 (or 3), interpolated.
  static float PD6695ThicknessLimit(bool Table3, int Column, std::string& RefText, float Comb);

  // ---- Section and names
  TStlSection* ThisStl();
  void SetThisStl(TStlSection* S);
  // True when the catalogue knows the name (the section is then chosen).
  bool SetStlSecName(const std::string& Name);
  int NoOfSecs() const { return Data.NoOfSecs(); }
  void SetNoOfSecs(int n);
  std::string ExtSectName() override;
  std::string ShortSectName() override;
  std::string GetCaption() override;
  // As a sheet writes it: a grade kept as the file gave it is named so, never
  // as the S275 that stands in for it.
  std::string GradeName() const;
  float OWkgm() override;
  TStlGrade GetStlGrade() override { return Data.StlGrade; }
  void SetStlGrade(TStlGrade Gr) override { Data.StlGrade = Gr; }
  platform::TStringList* GetNotes() override { return &Data.Notes; }
  int DefPrint() override { return 4; }
  float SectionPy();

  // ---- Bearings (steel_beam_bearings.cpp)
  TBearings Bearings{btSteel, 0};
  void RedoBearings();

  // ---- Reports and file
  void AddQALines(platform::TStringList& ts) override;
  void AddSummaryLines(platform::TStringList& ts) override;
  void XMLSaveToNode(const TXmlNode& Node) override;
  void XMLReadFromNode(const TXmlNode& Node) override;
  bool Renumber(int OldId, int NewId) override;

  // ---- Results
  std::string SubGradeSuffix;
  std::string ShearCapText, MomCapText;
  std::string WebCapR1Text, WebCapR2Text;
  std::string SpanLLDefText, SpanTLDefText;
  std::string LHCantLLDefText, LHCantTLDefText;
  std::string RHCantLLDefText, RHCantTLDefText;
  std::array<float, 7> SegMom{};
  std::array<float, 7> SegMbRd{};
  std::array<TLTBSegment, 7> Segments{};
  bool DestabLoad = false;
  bool FullyRestrained = false;
  int RestCount = 0;
  int SegCount = 0;
  std::array<float, 7> RestPos{};
  std::array<float, 7> SegLen{};
  // Restraint positions off the span or unreadable, each with its reason,
  // found by the last set-up.
  std::vector<std::string> RestraintFaults;
  std::string ClassWord;
  double McRd = 0;
  double VcRd = 0;
  // Member values of the last calculation: reduced moment resistance and
  // moment at the worst point of the span's interaction check, kNm.
  double BendShearMvRd = 0, BendShearM = 0;
  // Web resistance at each end, member, kN; stiff bearing length used, mm.
  std::array<double, 3> WebFRd{}, WebSs{};
  // Deflections of the span, mm.
  double SpanLLDef = 0, SpanTLDef = 0;
  // The governing utilisation of the strength checks, per cent, and its name.
  double GoverningUtil = 0;
  std::string GoverningName;
  // Set when no catalogue section passed a selection.
  bool NoSectionPassed = false;
  // The lifted sense of the last calculation (nothing where the envelope
  // gives none): the largest moment of that sense (signed, hogging on the
  // span negative) and the largest shear acting with such a moment, kNm and
  // kN, and the span's upward deflection under the variable loads that lift,
  // mm.
  bool Lifts = false;
  double UpliftM = 0, UpliftV = 0, UpliftDef = 0;
  // The bottom flange's checks where the span hogs, over its own length (one
  // check over the span).
  std::vector<TLTBSegment> BottomFlangeSegments;
  // Each cantilever's check over its own effective length, for the flange
  // each sign of its moment compresses: [1] the one at R1, [2] at R2.
  std::array<std::vector<TLTBSegment>, 3> CantileverSegments;
  // The bottom flange's effective length as given, m: -1 when blank (free
  // between the supports), NaN when it cannot be read or is negative.
  double BottomFlangeLength() const;

  // Runs at the start of every stage of Calc with the stage's name; empty in
  // the program. Tests make a stage raise through it.
  static std::function<void(const std::string& Stage)> StageProbe;

private:
  struct TCtx;
  void ShowNoLoadMessage();
  void RunStage(const std::string& Name, const std::function<void()>& Run);
  void NoteUtil(const std::string& Name, double Action, double Resistance);
  double ClassifySection(TCtx& C, double M);
  void CheckShear(TCtx& C, double V);
  void CheckBendShear(TCtx& C);
  struct TBendShearPoint {
    float X = 0;
    double V = 0, M = 0;  // member magnitudes, kN and kNm
    bool Row = false;     // printed where the interaction applies
    bool Edge = false;    // at a load's end: the larger shear of either side
  };
  static void TakeSideShears(std::vector<TBendShearPoint>& Pts);
  // Where the interaction is worked out along the span: every twentieth (rows),
  // either side of each load's ends (rows), and a finer scan between them.
  std::vector<TBendShearPoint> BendShearPositions();
  void BendShearTable(TCtx& C, const std::vector<TBendShearPoint>& Pts, const std::string& Name, bool Keep);
  void CheckUplift(TCtx& C);
  double SegmentLe(int Seg, float xStart, float xEnd, double D);
  void CheckCantBendShear(TCtx& C, int End);
  void CheckBending(TCtx& C);
  void CheckCantBending(TCtx& C, int End);
  void CheckCantBuckling(TCtx& C, int End, double Hog, double Sag, double Leff);
  // One flange's buckling check over a length Le with C1, against M_Ed
  // (member, kNm); the line names the flange, the part and the length's source.
  TLTBSegment CheckFlangeLength(TCtx& C, const std::string& What, float x0, float x1, double Le, double C1,
                                double M, const std::string& Source);
  void CheckBottomFlange(TCtx& C, const std::vector<double>& Min);
  // One segment of the top flange; FreeLe and FreeC1 (FreeLe > 0) the span
  // free between its supports, taken where stronger. Whether it was.
  bool CheckLTB(TCtx& C, int Seg, float xEnd, float xStart, double FreeLe,
                const std::function<double()>& FreeC1);
  void AddRestraintDescription(TCtx& C);
  void CheckWebBearing(TCtx& C);
  void CheckDeflection(TCtx& C, std::string& LimitXP, int Kind, std::string& LLText, std::string& TLText,
                       float L, float TotalCoef, float LiveCoef);
  void CheckBrittleFracture(TCtx& C);
  void AddRulesNotChecked(TCtx& C);
  void ParseRestraints();
  // What no real member has, each with its reason; refused before any
  // resistance is worked out.
  std::vector<std::string> RefusedInputs();
  void CompactRestraints();
  // Leaves each restraint's text in its slot, as given, for a member refused
  // on them or on its span: none is moved, emptied or dropped.
  void KeepRestraintsAsGiven();
  void RemoveDuplicateRestraints();
  void SortRestraints();
  bool Flag(const TCtx& C, double Action, double Resistance) const;
};

// The program's time of day of the last "No suitable section found" notice
// (hundredths of a second); 0 at start.
extern std::uint32_t LastNoSectionNotice;
