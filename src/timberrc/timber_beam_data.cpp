/*
 * Keeps the input records of timber beam designs and the one program-wide record that new designs
 * start from. MakeDefault copies a design into that shared record and remembers its item id;
 * CopyDefaults later copies the record into a new design and words a notice of what differs from
 * the starting values. Both go through Assign, which copies field by field. The shared record is
 * built on first use and lives until it is recreated.
 */
#include "timberrc/timber_beam_data.h"

#include <memory>

const char* const GlulamGradeNames[GlulamGradeCount] = {"C16",   "C24",   "C30",   "GL24c", "GL24h",
                                                        "GL28c", "GL28h", "GL32c", "GL32h"};

TBeamTimberData::TBeamTimberData(int xId) : fId(xId) {}

namespace {

// The item whose record the default is; 0 for the program's starting values.
int& DefaultSourceId() {
  static int id = 0;
  return id;
}

std::unique_ptr<TBeamTimberData> MakeDefaultRecord();

// Indexed by the numeric value of LiveLoadDur, so the order here must follow that enum.
const char* const LoadDurationNames[5] = {"permanent", "long term", "medium term", "short term",
                                          "instantaneous"};

// The inputs of D that differ from the starting values Fresh, named as the
// timber page names them.
std::string DifferingInputs(const TBeamTimberData& D, const TBeamTimberData& Fresh) {
  std::string list;
  auto add = [&list](const std::string& What) { list += (list.empty() ? "" : ", ") + What; };
  // The starting record is solid timber, so a glulam beam is itself a difference and its grade is
  // named without comparing. A solid grade is named only when its number has changed.
  if (D.IsGlulam) {
    add("glulam " + std::string(GlulamGradeNames[D.GlulamGrade]));
    if (D.GlulamLamCt != Fresh.GlulamLamCt || D.GlulamLamThk != Fresh.GlulamLamThk)
      add(std::to_string(D.GlulamLamCt) + " laminations of " + std::to_string(D.GlulamLamThk) + " mm");
  } else if (D.GradeNo != Fresh.GradeNo && D.Grade) {
    add("grade " + D.Grade->Spec);
  }
  if (D.bXP != Fresh.bXP || D.dXP != Fresh.dXP) add("size " + D.bXP + " x " + D.dXP + " mm");
  if (D.Flitched) {
    std::string flitch = "flitch beam";
    if (D.fbXP != Fresh.fbXP || D.fdXP != Fresh.fdXP) flitch += ", plates " + D.fbXP + " x " + D.fdXP + " mm";
    if (D.fBoltDiam > 0) flitch += ", M" + std::to_string(D.fBoltDiam) + " bolts";
    if (D.FlitchBoltsPaired) flitch += " paired";
    if (D.FlitchIsHardwood) flitch += ", hardwood timbers";
    add(flitch);
  }
  // The enum value is one less than the class number: a stored 1 reads as service class 2.
  if (D.Wet != Fresh.Wet) add("service class " + std::to_string(static_cast<int>(D.Wet) + 1));
  if (D.LiveLoadDur != Fresh.LiveLoadDur)
    add(std::string(LoadDurationNames[static_cast<int>(D.LiveLoadDur)]) + " loading");
  if (D.SpanMaxDefXP != Fresh.SpanMaxDefXP) add("span deflection limit " + D.SpanMaxDefXP);
  if (D.CantR1MaxDefXP != Fresh.CantR1MaxDefXP || D.CantR2MaxDefXP != Fresh.CantR2MaxDefXP)
    add("cantilever deflection limits " + D.CantR1MaxDefXP + "/" + D.CantR2MaxDefXP);
  if (D.LTBLengthXP != Fresh.LTBLengthXP) add("lateral buckling length " + D.LTBLengthXP + " m");
  if (D.LTBLengthBottomXP != Fresh.LTBLengthBottomXP)
    add("bottom edge buckling length " + D.LTBLengthBottomXP + " m");
  return list;
}

}  // namespace

void TBeamTimberData::Assign(const TBeamTimberData* Source) {
  // Copying a record onto itself must stop here, because clearing Notes below would also empty the
  // source.
  if (!Source || Source == this) return;
  // Another record's data taken whole are this one's own.
  CarriedOver.clear();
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
  // Only unusable lamination values are replaced: a count of 0 becomes 5 but 3 stays, and a
  // thickness of 10 becomes 45 but 11 stays.
  GlulamLamCt = s.GlulamLamCt > 0 ? s.GlulamLamCt : 5;
  GlulamLamThk = s.GlulamLamThk > 10 ? s.GlulamLamThk : 45;
  GradeNo = s.GradeNo;
  // The pointer is looked up from the number rather than copied, so the two stay in step.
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
  // Assign leaves ids alone, so the source item is remembered separately for the notice in
  // CopyDefaults.
  DefaultSourceId() = fId;
}

void TBeamTimberData::CopyDefaults() {
  Assign(&DefaultTimberBeamData());
  Notes.Clear();
  // k_sys = 1.1 is the user's to claim for each beam: a single beam given it
  // by the last joist designed would be 10 % on the unsafe side.
  LoadSharing = false;
  // A new beam that opens as the last one was (glulam, or flitched) is told so.
  const std::string taken = DifferingInputs(*this, *MakeDefaultRecord());
  // Assign has already emptied CarriedOver, so leaving here means no notice.
  if (taken.empty()) return;
  const int from = DefaultSourceId();
  CarriedOver = "Timber data carried over from " +
                (from > 0 ? "item " + std::to_string(from) + ", the last timber beam worked out"
                          : std::string("the last timber beam worked out")) +
                ": " + taken + ". Check them on the Timber page.";
}

// The match is exact, and a name not in the list gives C24.
TGlulamGrade TBeamTimberData::GlulamGradeIndex(const std::string& Name) {
  TGlulamGrade g = ggC24;
  for (int i = 0; i < GlulamGradeCount; ++i)
    if (Name == GlulamGradeNames[i]) g = static_cast<TGlulamGrade>(i);
  return g;
}

// IsGlulam must be set before the call, since it decides whether GlulamGrade follows the name.
void TBeamTimberData::SetGrade(const std::string& qGrade) {
  if (IsGlulam) GlulamGrade = GlulamGradeIndex(qGrade);
  TTimberList& t = TimberGrades();
  const int pos = t.ListPos(qGrade);
  GradeNo = pos >= 0 ? pos : 0;
  Grade = t.Items(GradeNo);
}

// SetGrade replaces an unknown name without reporting it, so a caller that must tell the user has
// to ask here.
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

// Each call builds a separate record, which lets CopyDefaults compare with the starting values
// after the shared record has changed.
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

// The reference holds only until RecreateDefaultTimberBeamData, which destroys the record it
// refers to.
TBeamTimberData& DefaultTimberBeamData() {
  auto& d = DefaultRecord();
  if (!d) d = MakeDefaultRecord();
  return *d;
}

void RecreateDefaultTimberBeamData() {
  DefaultRecord() = MakeDefaultRecord();
  // The new record comes from no item, and 0 keeps a later notice from naming the old one.
  DefaultSourceId() = 0;
}
