#pragma once
// The input and working values of a beam splice: what every splice shares
// (TBaseSpliceData), and the end plate (TEPSpliceData) and flange plate
// (TFPSpliceData) detailing. A splice object owns exactly one record of its
// kind; editors edit it in place, drawings paint from it.
//
// A splice in a beam takes its section, grade, span, location and actions
// from that beam; a stand-alone splice carries its own section and has no
// actions (it is checked for the resistance of the joint alone).

#include <string>

#include "model/item_kinds.h"
#include "model/size_fields.h"
#include "model/steel_kinds.h"
#include "platform/string_list.h"

class TBaseSplice;

// The design actions at one splice position. The moment is checked for both
// signs: the greatest sagging and the greatest hogging moment over every
// placing of the beam's loads, each with its design shear.
struct TSpliceActions {
  float MSag = 0;  // kNm, >= 0
  float VSag = 0;  // kN, signed
  float MHog = 0;  // kNm, <= 0
  float VHog = 0;  // kN, signed
  // The moment of larger magnitude, with its sign.
  float M() const;
  // The shear of larger magnitude, with its sign.
  float V() const;
};

// Largest bolt-row count a record keeps; a larger count read from a file or
// typed in is cut to this, and the detailing check fails rows beyond its own
// limit with a message.
constexpr int MaxSpliceBoltRows = 99;

class TBaseSpliceData {
public:
  TBaseSpliceData(TBaseSplice* Own, TSpliceType Typ);
  virtual ~TBaseSpliceData();
  TBaseSpliceData(const TBaseSpliceData&) = delete;
  TBaseSpliceData& operator=(const TBaseSpliceData&) = delete;

  // ---- Read-only values, rewritten by GetSpanBMSF
  float Span() const { return fSpan; }
  int Id() const { return fId; }
  TSpliceType SplType() const { return fSplType; }
  bool InBeam() const { return fSplType == sptBeamEndPlate || fSplType == sptBeamFlangePlate; }
  float BM1() const { return fBM1; }
  float BM2() const { return fBM2; }
  float BMDes() const { return fBMDes; }
  float SFDes() const { return fSFDes; }
  // Both signs of the moment at each position.
  const TSpliceActions& Actions1() const { return fAct1; }
  const TSpliceActions& Actions2() const { return fAct2; }

  // ---- Virtual operations
  virtual int GetStlSecIdx() = 0;
  // A splice in a beam moved to another id takes that beam's section.
  virtual void SetId(int Value);
  // A change marks the owner edited.
  virtual void SetStlSecIdx(int Value);
  // Default detailing for a record never detailed.
  virtual void Normalize() = 0;

  int StlSecIdx() { return GetStlSecIdx(); }

  // "S235", "S275" or "S355".
  std::string BeamGradeName() const;
  // "8.8" or "10.9".
  std::string BoltGradeName() const;
  // Span, location, section and actions from the beam (nothing but zeros for
  // a stand-alone splice).
  void GetSpanBMSF();

  // ---- Read-write values
  TBoltGrade BoltGrade = bg88;
  TStlGrade PlateGrade = S275;
  TStlGrade BeamGrade = S275;
  std::string Location;
  float SF1 = 0;
  float SF2 = 0;
  bool ShowLocOnDwg = false;
  float xPos1 = 0;
  float xPos2 = 0;
  platform::TStringList Notes;
  // Sizes a file gave that are not sizes: the splice is refused with them.
  TUnreadSizes Unread;
  TBaseSplice* Owner = nullptr;

protected:
  // Marks the owner edited (a change of section).
  void OwnerEdited();
  // The section index of a splice in a beam, asked of the beam with its grade.
  void FetchBeamSection();
  // The common fields of Assign, in order, after the type and section.
  void AssignCommon(const TBaseSpliceData& sd);

  float fSpan = 0;
  int fId = 0;
  TSpliceType fSplType = sptNone;
  float fBM1 = 0;
  float fBM2 = 0;
  float fBMDes = 0;
  float fSFDes = 0;
  int fStlSecIdx = 0;
  TSpliceActions fAct1, fAct2;
};

class TEPSpliceData : public TBaseSpliceData {
public:
  TEPSpliceData(TBaseSplice* Own, TSpliceType Typ);

  int GetStlSecIdx() override;
  void Normalize() override;

  void Assign(const TEPSpliceData& sd);

  int EPBFWeldSize = 0;
  int EPBolt1Down = 0;
  int EPBolt2Down = 0;
  int EPBoltDiam = 0;
  int EPBoltHPitch = 0;
  int EPBoltPairs = 0;
  int EPBoltVPitch = 0;
  int EPPlateHt = 0;
  int EPPlateThk = 0;
  int EPPlateWid = 0;
  int EPTFWeldSize = 0;
  int EPWebWeldSize = 0;
};

class TFPSpliceData : public TBaseSpliceData {
public:
  TFPSpliceData(TBaseSplice* Own, TSpliceType Typ);

  int GetStlSecIdx() override;
  void Normalize() override;

  void Assign(const TFPSpliceData& sd);

  int FPBolt1Pitch = 0;
  int FPBoltDiam = 0;
  int FPBoltHPitch = 0;
  int FPBoltLPitch = 0;
  int FPBoltPairs = 0;
  int FPPlateLen = 0;
  int FPPlateThk = 0;
  int FPPlateWid = 0;
  int FPWPBoltDiam = 0;
  int FPWPBoltHPitch = 0;
  int FPWPBoltPairs = 0;
  int FPWPBoltVPitch = 0;
  int FPWPHt = 0;
  int FPWPThk = 0;
  int FPWPWid = 0;
};

// The actions at position x (m) of beam item BeamId under the project's
// combination option, from the beam's one envelope of actions of either
// sign: the greatest and the least moment, and with each the shear of larger
// magnitude either side of x. Zeros when the item is no beam.
TSpliceActions BeamSpliceActions(int BeamId, float x);

// A splice position as written in the project file ("." decimal, 3 decimals).
std::string SplicePosText(float x);
// A splice position read back, in metres unless its text names another unit
// of length ("2700mm"): "." is the decimal point, and a text holding a ","
// gives no position. A text no unit reads, and a negative value, give 0 (no
// splice there).
float ReadSplicePos(const std::string& S);
// The same, false for a text that gives no position (blank included), which
// a file's reader keeps as given rather than take as 0.
bool ReadSplicePos(const std::string& S, float& X);
