/*
 * Fills, defaults and copies the records that a splice is calculated and drawn from, and turns
 * positions into text and back. For a splice in a beam, GetSpanBMSF asks the main form for the
 * beam's values, puts the two positions in order and takes the actions at each from
 * BeamSpliceActions. The section index is resolved late: -1 stands for not yet known, and
 * GetStlSecIdx finds it on the next read, so the index is to be read through that method. A change
 * through SetStlSecIdx marks the owner edited, while an index merely looked up is stored directly.
 */
#include "splices/splice_data.h"

#include <algorithm>
#include <cmath>

#include "beam/beam.h"
#include "core/evaluator.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "loads/action_envelope.h"
#include "model/calc_item.h"
#include "sections/steel_catalogue.h"
#include "sections/steel_section.h"
#include "sections/steel_tables.h"
#include "splices/splice_base.h"

namespace {

// Equal magnitudes give the first argument, so M() of +50 and -50 is the sagging +50.
float LargerMagnitude(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

float TSpliceActions::M() const { return LargerMagnitude(MSag, MHog); }
float TSpliceActions::V() const { return LargerMagnitude(VSag, VHog); }

// ---------------------------------------------------------------- TBaseSpliceData

TBaseSpliceData::TBaseSpliceData(TBaseSplice* Own, TSpliceType Typ) : Owner(Own), fSplType(Typ) {}

TBaseSpliceData::~TBaseSpliceData() = default;

std::string TBaseSpliceData::BeamGradeName() const {
  // A value outside S235 to S355 is named as S275, which keeps the index inside the table.
  return StlGradeNames[BeamGrade >= S235 && BeamGrade <= S355 ? BeamGrade : S275];
}

std::string TBaseSpliceData::BoltGradeName() const { return BoltGradeNames[BoltGrade == bg109 ? 1 : 0]; }

void TBaseSpliceData::OwnerEdited() {
  if (Owner) Owner->SetEdited(true);
}

void TBaseSpliceData::FetchBeamSection() {
  // Stored past SetStlSecIdx, which would mark the owner edited although the beam's values were
  // only read.
  fStlSecIdx = static_cast<int>(SendToMainForm(WM_APP_GETSTEELSECINDEX, static_cast<platform::WPARAM>(fId)));
  // A reply other than 1 or 2 counts as S235.
  switch (SendToMainForm(WM_APP_GETSTEELGRADE, static_cast<platform::WPARAM>(fId))) {
    case 2:
      BeamGrade = S355;
      break;
    case 1:
      BeamGrade = S275;
      break;
    default:
      BeamGrade = S235;
      break;
  }
}

void TBaseSpliceData::SetId(int Value) {
  if (Value == fId) return;
  fId = Value;
  // The held index belongs to the former beam; -1 makes the next GetStlSecIdx ask the new one.
  if (InBeam()) SetStlSecIdx(-1);
}

void TBaseSpliceData::SetStlSecIdx(int Value) {
  if (Value == fStlSecIdx) return;
  fStlSecIdx = Value;
  OwnerEdited();
}

void TBaseSpliceData::AssignCommon(const TBaseSpliceData& sd) {
  Location = sd.Location;
  ShowLocOnDwg = sd.ShowLocOnDwg;
  xPos1 = sd.xPos1;
  xPos2 = sd.xPos2;
  BoltGrade = sd.BoltGrade;
  BeamGrade = sd.BeamGrade;
  // The lines are cleared before sd's are read, so sd must be another record than this one.
  Notes.Clear();
  for (const std::string& l : sd.Notes.Lines()) Notes.Add(l);
  Unread = sd.Unread;
}

void TBaseSpliceData::GetSpanBMSF() {
  if (fSplType != sptBeamEndPlate && fSplType != sptBeamFlangePlate) {
    fSpan = 0;
    xPos1 = xPos2 = 0;
    fBM1 = fBM2 = SF1 = SF2 = fBMDes = fSFDes = 0;
    fAct1 = fAct2 = {};
    return;
  }
  // The location is asked for with the owner's item id, the section, span and actions with the
  // record's own fId.
  const int ownerId = Owner ? Owner->Id() : fId;
  // The beam's section and grade, stored without marking the owner edited.
  FetchBeamSection();
  std::string loc;
  // A reply other than 0 leaves the Location already held.
  if (SendToMainFormGetStr(WM_APP_GETLOCATION, static_cast<platform::WPARAM>(ownerId), loc) == 0)
    Location = loc;
  fSpan = SendToMainFormGetFloat(WM_APP_GETSPAN, static_cast<platform::WPARAM>(fId));
  // A single position always ends up in xPos1, as later code takes xPos2 > 0 to mean a second
  // splice: 0 and 2.7 become 2.7 and 0, and 2.7 twice becomes 2.7 and 0.
  if (xPos2 > 0 && xPos1 == 0) {
    xPos1 = xPos2;
    xPos2 = 0;
  }
  if (xPos2 == xPos1) xPos2 = 0;
  fAct1 = BeamSpliceActions(fId, xPos1);
  fAct2 = xPos2 > 0 ? BeamSpliceActions(fId, xPos2) : TSpliceActions{};
  fBM1 = fAct1.M();
  SF1 = fAct1.V();
  fBM2 = fAct2.M();
  SF2 = fAct2.V();
  // Design values are magnitudes: moments of 80 and -120 give 120. The signed ones stay in fBM1
  // and fBM2.
  fBMDes = std::max(std::fabs(fBM1), std::fabs(fBM2));
  fSFDes = std::max(std::fabs(SF1), std::fabs(SF2));
}

// ---------------------------------------------------------------- TEPSpliceData

TEPSpliceData::TEPSpliceData(TBaseSplice* Own, TSpliceType Typ) : TBaseSpliceData(Own, Typ) {
  fId = Own ? Own->Id() : 0;
  BeamGrade = S275;
  BoltGrade = bg88;
  PlateGrade = S275;
}

int TEPSpliceData::GetStlSecIdx() {
  if (fId == 0 && fStlSecIdx == -1) fStlSecIdx = DefaultSpliceSectionIndex;
  if (fSplType == sptBeamEndPlate && fId > 0 && fStlSecIdx == -1) FetchBeamSection();
  return fStlSecIdx;
}

void TEPSpliceData::Normalize() {
  // A plate width of 0 marks a record never detailed; anything else is the user's and is kept.
  if (EPPlateWid != 0) return;
  TStlSection* s = SectionByIndex(GetStlSecIdx());
  if (!s) return;
  const float D = s->Depth, B = s->Width, T = s->FlangeT, d = s->DBF;
  // The plate stands more than 5 and up to 15 mm beyond the beam: a depth of 303.4 gives 310, a
  // width of 165 gives 180.
  EPPlateHt = static_cast<int>(std::trunc((D + 15) / 10)) * 10;
  EPPlateWid = static_cast<int>(std::trunc((B + 15) / 10)) * 10;
  EPPlateThk = NextPlateThickness(T);
  EPBolt1Down = static_cast<int>(std::ceil((T + 50) / 10)) * 10;
  EPBoltHPitch = EPPlateWid <= 100 ? 50 : EPPlateWid <= 160 ? 70 : 90;
  if (d < 300) {
    EPBolt1Down = 50;
    EPBoltDiam = 16;
    EPBoltVPitch = 50;
  } else {
    EPBoltDiam = 20;
    EPBoltVPitch = 90;
  }
  EPBoltPairs = (EPPlateHt - 2 * EPBolt1Down) / EPBoltVPitch + 1;
  // The second row takes up what the whole-number division left over, so the last row is as far
  // from the bottom as the first from the top. Height 310, first row at 50 and pitch 50 give 5
  // rows at 50, 110, 160, 210 and 260.
  EPBolt2Down = EPPlateHt - EPBolt1Down - (EPBoltPairs - 2) * EPBoltVPitch;
  SetStlSecIdx(SteelSecIndexByName("305 x 165 x 40 UB"));
}

void TEPSpliceData::Assign(const TEPSpliceData& sd) {
  fSplType = sd.fSplType;
  // Read before AssignCommon, because resolving the index of sd can also fetch its BeamGrade,
  // which is copied there. The cast is needed since that lookup may write to sd.
  SetStlSecIdx(const_cast<TEPSpliceData&>(sd).GetStlSecIdx());
  AssignCommon(sd);
  EPPlateHt = sd.EPPlateHt;
  EPPlateWid = sd.EPPlateWid;
  EPPlateThk = sd.EPPlateThk;
  EPBoltPairs = sd.EPBoltPairs;
  EPBoltDiam = sd.EPBoltDiam;
  EPBoltHPitch = sd.EPBoltHPitch;
  EPBoltVPitch = sd.EPBoltVPitch;
  EPBolt1Down = sd.EPBolt1Down;
  EPBolt2Down = sd.EPBolt2Down;
}

// ---------------------------------------------------------------- TFPSpliceData

TFPSpliceData::TFPSpliceData(TBaseSplice* Own, TSpliceType Typ) : TBaseSpliceData(Own, sptNone) {
  // The base was given sptNone, so InBeam() is false here and SetId neither resets the index nor
  // marks the owner edited while the record is being built. The real type must follow after it.
  SetId(Own ? Own->Id() : 0);
  fSplType = Typ;
  BeamGrade = S275;
  BoltGrade = bg88;
}

int TFPSpliceData::GetStlSecIdx() {
  if (fId == 0 && fStlSecIdx < 0) fStlSecIdx = DefaultSpliceSectionIndex;
  if (fSplType == sptBeamFlangePlate && fStlSecIdx == -1) FetchBeamSection();
  return fStlSecIdx;
}

void TFPSpliceData::Normalize() {
  if (FPPlateWid != 0) return;
  TStlSection* s = SectionByIndex(GetStlSecIdx());
  if (!s) return;
  const float B = s->Width, T = s->FlangeT, t = s->WebT, d = s->DBF;
  // About four flange widths, in steps of 20 mm: a width of 165 gives 33 steps, 660 mm.
  FPPlateLen = static_cast<int>(std::ceil(B / 5)) * 20;
  FPPlateThk = NextPlateThickness(T);
  // The plate as wide as the flange, rounded down to 10 mm.
  FPPlateWid = static_cast<int>(std::trunc(B / 10)) * 10;
  FPBoltHPitch = B < 110 ? 70 : 90;
  FPWPBoltDiam = 16;
  FPWPBoltHPitch = 70;
  FPWPBoltVPitch = 70;
  FPWPWid = 150;
  FPWPThk = NextPlateThickness(t / 2);
  if (d < 300) {
    FPBoltDiam = 16;
    FPBolt1Pitch = 100;
    FPBoltLPitch = 70;
    FPWPBoltPairs = 2;
    FPWPHt = 150;
  } else {
    FPBoltDiam = 20;
    FPBolt1Pitch = 140;
    FPBoltLPitch = 70;
    FPWPBoltPairs = 3;
    FPWPHt = 220;
  }
  // Rounded to the nearest whole row: length 660, first pitch 100 and pitch 70 give 280 / 70 = 4.
  FPBoltPairs = static_cast<int>(
      std::nearbyint(static_cast<double>(FPPlateLen - FPBolt1Pitch - 4 * FPBoltLPitch) / FPBoltLPitch));
}

void TFPSpliceData::Assign(const TFPSpliceData& sd) {
  fSplType = sd.fSplType;
  // Only a stand-alone record takes over the section; one in a beam keeps its index, which comes
  // from its own beam.
  if (sd.fSplType == sptFlangePlate) SetStlSecIdx(const_cast<TFPSpliceData&>(sd).GetStlSecIdx());
  AssignCommon(sd);
  FPPlateLen = sd.FPPlateLen;
  FPPlateWid = sd.FPPlateWid;
  FPPlateThk = sd.FPPlateThk;
  FPBoltPairs = sd.FPBoltPairs;
  FPBoltDiam = sd.FPBoltDiam;
  FPBolt1Pitch = sd.FPBolt1Pitch;
  FPBoltHPitch = sd.FPBoltHPitch;
  FPBoltLPitch = sd.FPBoltLPitch;
  FPWPWid = sd.FPWPWid;
  FPWPHt = sd.FPWPHt;
  FPWPThk = sd.FPWPThk;
  FPWPBoltPairs = sd.FPWPBoltPairs;
  FPWPBoltDiam = sd.FPWPBoltDiam;
  FPWPBoltHPitch = sd.FPWPBoltHPitch;
  FPWPBoltVPitch = sd.FPWPBoltVPitch;
}

// ---------------------------------------------------------------- Actions and positions

TSpliceActions BeamSpliceActions(int BeamId, float x) {
  TSpliceActions a;
  if (BeamId <= 0) return a;
  auto* beam = dynamic_cast<TCustomBeam*>(GetItemObject(BeamId));
  if (!beam) return a;
  // An edited beam is recalculated first, or the envelope would still be that of its former loads.
  if (beam->Edited()) beam->RecalcAndRefresh();
  const TActionEnvelope& e = beam->Loads().Envelope();
  const TEnvRange m = e.MomentAt(x);
  // Each sign is cut at zero: a greatest of -5 and a least of -40 give MSag 0 and MHog -40.
  a.MSag = static_cast<float>(std::max(m.Greatest.Value, 0.0));
  a.MHog = static_cast<float>(std::min(m.Least.Value, 0.0));
  // The shear either side of the position, a point load standing there
  // included; each sign of the moment is checked with the larger.
  TEnvRange v = e.ShearAt(x);
  for (int side : {-1, 1}) {
    const TEnvRange s = e.ShearAt(x, side);
    v.Greatest.Value = std::max(v.Greatest.Value, s.Greatest.Value);
    v.Least.Value = std::min(v.Least.Value, s.Least.Value);
  }
  // The sign is kept: a greatest of 30 and a least of -45 give -45 for both moments.
  const float shear =
      LargerMagnitude(static_cast<float>(v.Greatest.Value), static_cast<float>(v.Least.Value));
  a.VSag = a.VHog = shear;
  return a;
}

std::string SplicePosText(float x) { return FloatToDotStrDP(3, false, x); }

float ReadSplicePos(const std::string& S) {
  float x = 0;
  return ReadSplicePos(S, x) ? x : 0;
}

bool ReadSplicePos(const std::string& S, float& X) {
  // Cleared first, so that a refused text leaves 0 in X.
  X = 0;
  // A file writes "." for the decimals; a comma says the text is none of ours
  // ("1,5" may be 1.5 or 15), so it gives no position.
  if (S.find(',') != std::string::npos) return false;
  // A position is in metres unless its text says otherwise.
  double v = 0;
  if (!TryEvaluateLength(S, TLengthUnit::Metres, v) || !std::isfinite(v) || v < 0 || v > 1e6) return false;
  X = static_cast<float>(v);
  return true;
}
