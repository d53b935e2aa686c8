#pragma once
// The check of a bolted flange plate splice (one plate outside each flange,
// a pair of web plates) to EN 1993-1-8 with the UK National Annex, worked
// from plain inputs so that the splice items, their editor and the tests
// share one calculation. The calculation sheet lines are made here too.

#include <functional>
#include <string>
#include <vector>

#include "model/calc_item.h"
#include "model/item_kinds.h"
#include "model/steel_kinds.h"
#include "splices/splice_fixings.h"

// The plate and bolt sizes of the splice, mm or counts; 0 means "not given".
struct TFPSpliceDims {
  int FPPlateLen = 0;
  int FPPlateWid = 0;
  int FPPlateThk = 0;
  int FPBoltPairs = 0;
  int FPBoltDiam = 20;
  int FPBoltHPitch = 0;
  int FPBolt1Pitch = 0;
  int FPBoltLPitch = 0;
  int FPWPWid = 0;
  int FPWPHt = 0;
  int FPWPThk = 0;
  int FPWPBoltPairs = 0;
  int FPWPBoltDiam = 20;
  int FPWPBoltHPitch = 0;
  int FPWPBoltVPitch = 0;
};

// What the check needs of the beam section, mm and cm4.
struct TFPSpliceSection {
  float D = 0;         // depth
  float B = 0;         // flange width
  float T = 0;         // flange thickness
  float tw = 0;        // web thickness
  float r = 0;         // root radius
  float dFillets = 0;  // depth between fillets
  float IMajor = 0;
  float IMinor = 0;
};

// Fills every size that is 0 or negative with its default and reports
// whether anything changed; MadeUp, when given, receives what was made up.
// The one rule for the editor and the check, so that what the editor shows
// is what the sheet uses. Made-up sizes keep the detailing rules wherever
// the section leaves room for them.
bool FillFPSpliceDefaults(TFPSpliceDims& Dims, const TFPSpliceSection& Sec,
                          std::vector<TMadeUpSize>* MadeUp = nullptr);
// Default cross centres of a flange bolt pair for a plate of width W (mm).
int DefaultFPBoltHPitch(int PlateWidth);

struct TFPSpliceInput {
  TFPSpliceDims Dims;
  TFPSpliceSection Sec;
  TStlGrade BeamGrade = S275;
  bool Bolts109 = false;
  // Inside a beam the results carry verdicts and fail modes; a stand-alone
  // splice reports resistances only.
  bool InBeam = false;
  double MEd = 0;  // design moment, kNm; sagging or hogging alike (the splice is symmetric)
  // The largest sagging (>= 0) and hogging (<= 0) moments it is the larger of, kNm.
  double MSag = 0;
  double MHog = 0;
  double VEd = 0;  // design shear, kN
  // Positions for the rule that keeps the plates off the supports (m).
  double Span = 0;
  double xPos1 = 0;
  double xPos2 = 0;
  bool FullyRestrained = false;  // no stiffness comparison for a fully restrained beam
};

// One bolt row's bearing in one ply, and whether it is an end bolt there.
struct TFPBoltBearing {
  float Plate = 0;   // kN, bearing in the flange plate
  float Flange = 0;  // kN, bearing in the beam flange
};

struct TFPSpliceResult {
  // Detailing
  int BHDf = 0;
  int BHDw = 0;
  float EndClrPlate = 0;
  float EndClrFlange = 0;
  float EdgeClrPlate = 0;
  float EdgeClrFlange = 0;
  bool DetailingOK = false;

  // Flange side
  float TensTot = 0;  // kN in each flange
  float AFlange = 0;
  float AFlangeNet = 0;
  float AFlangePlate = 0;
  float AFlangePlateNet = 0;
  float FPFlangeAxialCap = 0;
  float FPFlangeNetAxialCap = 0;
  float FPPlateAxialCap = 0;
  float FPPlateNetAxialCap = 0;
  float FPAxialCap = 0;
  float FPBlockShrCap = 0;      // least block of the flange plate
  float FlangeBlockShrCap = 0;  // least block of the beam flange
  // Compression plate between bolts: strut over 0.6 s when s > 9 eps tp,
  // else not needed (largest float).
  float BucklingSpacing = 0;
  float BucklingLimit = 0;
  float StrutCap = 0;
  // Bolts
  float BoltFvRd = 0;  // one bolt, one shear plane, before the long-joint factor
  float BetaLf = 1;
  float FbPlateEnd = 0, FbPlateOther = 0, FbFlangeEnd = 0, FbFlangeOther = 0;
  std::vector<TFPBoltBearing> RowBearing;  // one entry per pair, outermost first
  float PlateBearingGroup = 0;
  float FlangeBearingGroup = 0;
  // Bolt by bolt, each the least of its shear and its bearing in either ply
  // (EN 1993-1-8 3.7(1)): below the plies' groups where the weaker ply
  // changes from row to row.
  float BoltByBoltGroup = 0;
  float BoltShearGroup = 0;
  float BoltGroupCap = 0;
  float FgovFlange = 0;
  std::string GoverningName;
  double BMUlt = 0;

  // Web side
  float EndClrWebPlate = 0;
  float EdgeClrWebPlate = 0;
  float WebPlateShear = 0;
  float WebBlockShear = 0;
  // The beam web's net section at the line of web bolts nearest the joint.
  float BeamWebNetArea = 0;
  float BeamWebShear = 0;
  // The plates' bending at a bolt line, V z: their elastic moment resistance
  // (kNm) and the shear that reaches it (kN).
  float WebPlateMcRd = 0;
  float WebPlateBending = 0;
  float WebBoltFvRd = 0;  // double shear, before the long-joint factor
  float WebBetaLf = 1;
  float Beta = 0;
  float VRd1 = 0;
  float FbVer = 0, FbHor = 0, VRd2 = 0;
  float FbVerBeam = 0, FbHorBeam = 0, VRd8 = 0;
  double SFUlt = 0;

  TFailModes FailModes;
  // Stages that threw: their texts ("Splice FPCheckWebBolts encountered an
  // error") and messages, for the caller's error box.
  std::vector<std::pair<std::string, std::string>> StageErrors;
  std::vector<std::string> Lines;
};

int FPBeamFu(TStlGrade Grade);
float FPBoltFub(bool Bolts109);
float FPBoltAlphaV(bool Bolts109);

// The steps, in the order of the whole check; each writes its lines and
// fields into R. They throw on inputs they cannot work with.
bool FPCheckDetailing(const TFPSpliceInput& In, TFPSpliceResult& R);
void FPCheckStiffness(const TFPSpliceInput& In, TFPSpliceResult& R);
void FPCalcPlateArea(const TFPSpliceInput& In, TFPSpliceResult& R);
void FPCheckFlangePlates(const TFPSpliceInput& In, TFPSpliceResult& R);
void FPCheckFlangeBolts(const TFPSpliceInput& In, TFPSpliceResult& R);
void FPCheckWebPlates(const TFPSpliceInput& In, TFPSpliceResult& R);
void FPCheckWebBolts(const TFPSpliceInput& In, TFPSpliceResult& R);

// Runs one step: an exception becomes the step's error text, a line on the
// sheet and fail mode fm.
void RunFPSpliceStep(TFPSpliceResult& R, const char* Name, TFailMode fm, const std::function<void()>& Step);
// The flange and web steps, each under its own guard.
void FPCheckResistances(const TFPSpliceInput& In, TFPSpliceResult& R);
// "Splice design OK" for a passing splice in a beam (the fail line as well
// when asked), and the warning for 10.9 bolts.
void FPCloseCheck(const TFPSpliceInput& In, TFPSpliceResult& R, bool WithFailLine);

// Detailing, and when it passes every check step, each under its own guard:
// a step that throws fails the splice with its reason on the sheet. The
// closing verdict line ends the sheet.
TFPSpliceResult CheckFPSplice(TFPSpliceInput In);

// Block shear of a plate of width b and thickness t with two bolt lines p2
// apart, n bolts a line at pitch p from an end distance e1, holes d0, edge
// distance e2 (EN 1993-1-8 3.10.2 (2)): the least of the outer strips, the
// middle block and a block torn to one edge; with a web between the bolt
// lines (a beam flange) the outer strips alone. kN.
float FPBlockShear(float b, float t, float e1, float e2, float p2, int n, float p, int d0, float fu, float fy,
                   bool WebBetween);
