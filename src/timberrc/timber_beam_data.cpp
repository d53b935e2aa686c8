#include "timberrc/timber_beam_data.h"

#include <memory>

const char* const GlulamGradeNames[GlulamGradeCount] = {"C16",   "C24",   "C30",   "GL24c", "GL24h",
                                                        "GL28c", "GL28h", "GL32c", "GL32h"};

TBeamTimberData::TBeamTimberData(int xId) : fId(xId) {}

void TBeamTimberData::Assign(const TBeamTimberData* Source) {
  if (!Source || Source == this) return;
  const TBeamTimberData& s = *Source;
  bXP = s.bXP;
  CantR1MaxDefXP = s.CantR1MaxDefXP;
  CantR2MaxDefXP = s.CantR2MaxDefXP;
  dXP = s.dXP;
  ENet = s.ENet;
  fBoltDiam = s.fBoltDiam;
  fBoltOffset = s.fBoltOffset;
  Unread = s.Unread;
  fbXP = s.fbXP;
  fdXP = s.fdXP;
  FlagIf = s.FlagIf;
  FlitchBoltsPaired = s.FlitchBoltsPaired;
  FlitchIsHardwood = s.FlitchIsHardwood;
  Flitched = s.Flitched;
  GlulamGrade = s.GlulamGrade;
  GlulamLamCt = s.GlulamLamCt > 0 ? s.GlulamLamCt : 5;
  GlulamLamThk = s.GlulamLamThk > 10 ? s.GlulamLamThk : 45;
  GradeNo = s.GradeNo;
  if (GradeNo >= 0) Grade = TimberGrades().Items(GradeNo);
  IsGlulam = s.IsGlulam;
  K3value = s.K3value;
  LLClass = s.LLClass;
  LoadSharing = s.LoadSharing;
  Members = s.Members;
  Notes.Clear();
  for (const std::string& l : s.Notes.Lines()) Notes.Add(l);
  ShowDetails = s.ShowDetails;
  SpanMaxDefXP = s.SpanMaxDefXP;
  Wet = s.Wet;
  LiveLoadDur = s.LiveLoadDur;
  LTBLengthXP = s.LTBLengthXP;
  LTBLengthBottomXP = s.LTBLengthBottomXP;
}

void TBeamTimberData::MakeDefault() const {
  TBeamTimberData& d = DefaultTimberBeamData();
  if (&d == this) return;
  d.Assign(this);
  // A beam's notes are its own: a new beam must not print the last one's.
  d.Notes.Clear();
  // Nor refuse the sizes the last one's file held.
  d.Unread.Clear();
}

void TBeamTimberData::CopyDefaults() {
  Assign(&DefaultTimberBeamData());
  Notes.Clear();
  // k_sys = 1.1 is the user's to claim for each beam: a single beam given it
  // by the last joist designed would be 10 % on the unsafe side.
  LoadSharing = false;
}

TGlulamGrade TBeamTimberData::GlulamGradeIndex(const std::string& Name) {
  TGlulamGrade g = ggC24;
  for (int i = 0; i < GlulamGradeCount; ++i)
    if (Name == GlulamGradeNames[i]) g = static_cast<TGlulamGrade>(i);
  return g;
}

void TBeamTimberData::SetGrade(const std::string& qGrade) {
  if (IsGlulam) GlulamGrade = GlulamGradeIndex(qGrade);
  TTimberList& t = TimberGrades();
  const int pos = t.ListPos(qGrade);
  GradeNo = pos >= 0 ? pos : 0;
  Grade = t.Items(GradeNo);
}

bool TBeamTimberData::GradeKnown(const std::string& Name) const {
  if (!IsGlulam) return TimberGrades().ListPos(Name) >= 0;
  for (const char* g : GlulamGradeNames)
    if (Name == g) return true;
  return false;
}

std::string TBeamTimberData::GradeName() const {
  if (IsGlulam) return GlulamGradeNames[GlulamGrade];
  return Grade ? Grade->Spec : "";
}

namespace {

std::unique_ptr<TBeamTimberData> MakeDefaultRecord() {
  auto d = std::make_unique<TBeamTimberData>(0);
  d->bXP = "50";
  d->dXP = "?";
  d->Members = 4;
  d->FlagIf = 99;
  d->GradeNo = 0;
  d->SpanMaxDefXP = "0.003L";
  d->CantR1MaxDefXP = d->CantR2MaxDefXP = "0.006L";
  d->GlulamLamCt = 5;
  d->GlulamLamThk = 45;
  d->Grade = TimberGrades().Items(0);
  d->Flitched = false;
  d->fbXP = d->fdXP = "N/A";
  return d;
}

std::unique_ptr<TBeamTimberData>& DefaultRecord() {
  static std::unique_ptr<TBeamTimberData> d;
  return d;
}

}  // namespace

TBeamTimberData& DefaultTimberBeamData() {
  auto& d = DefaultRecord();
  if (!d) d = MakeDefaultRecord();
  return *d;
}

void RecreateDefaultTimberBeamData() { DefaultRecord() = MakeDefaultRecord(); }
