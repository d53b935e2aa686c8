/*
 * Keeps the settings records of steel stanchions and timber posts, with one default record of each
 * kind for the whole program. MakeDefault stores a record's settings in the defaults that
 * DefaultRecord picks for its kind, and Assign copies settings and notes from one record to
 * another. Both go through AssignSettings, which copies the shared flags first and then the fields
 * of its own kind if the source has them. The default records are made at the first request and
 * last until their Free function is called.
 */
#include "columns/column_data.h"

#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "core/config.h"
#include "core/str_utils.h"
#include "sections/steel_catalogue.h"

namespace {

// Being noreturn, it lets the getters below end without a return value.
[[noreturn]] void NotSteel(const char* What) {
  throw std::logic_error(std::string("Column record: ") + What + " belongs to the steel record only");
}

// Handed out by reference, so that making and freeing the defaults act on the same pointer; it is
// null until the first request and again after freeing.
std::unique_ptr<TColumnData>& ColumnDefaultSlot() {
  static std::unique_ptr<TColumnData> slot;
  return slot;
}

std::unique_ptr<TTimPostData>& PostDefaultSlot() {
  static std::unique_ptr<TTimPostData> slot;
  return slot;
}

void CopyNotes(const platform::TStringList& From, platform::TStringList& To) {
  // Without this test, Clear would empty the source before the loop read it.
  if (&From == &To) return;
  To.Clear();
  for (int i = 0; i < From.Count(); ++i) To.Add(From[i]);
}

}  // namespace

// The steel fields as seen through the base class: a record that does not override them throws
// std::logic_error naming the field, rather than giving a made-up value or dropping one that is
// set.
bool TBaseColData::Base() const { NotSteel("Base"); }
int TBaseColData::BaseB() const { NotSteel("BaseB"); }
int TBaseColData::BaseD() const { NotSteel("BaseD"); }
int TBaseColData::Basefck() const { NotSteel("Basefck"); }
int TBaseColData::BaseMinB() const { NotSteel("BaseMinB"); }
int TBaseColData::BaseMinD() const { NotSteel("BaseMinD"); }
float TBaseColData::BaseMinT() const { NotSteel("BaseMinT"); }
int TBaseColData::BaseT() const { NotSteel("BaseT"); }
TStlGrade TBaseColData::StlGrade() const { NotSteel("StlGrade"); }
int TBaseColData::StlSecIdx() const { NotSteel("StlSecIdx"); }
TStlOrder TBaseColData::StlSort() const { NotSteel("StlSort"); }
std::string TBaseColData::UseWhat() const { NotSteel("UseWhat"); }
void TBaseColData::SetBase(bool) { NotSteel("Base"); }
void TBaseColData::SetBaseB(int) { NotSteel("BaseB"); }
void TBaseColData::SetBaseD(int) { NotSteel("BaseD"); }
void TBaseColData::SetBasefck(int) { NotSteel("Basefck"); }
void TBaseColData::SetBaseMinB(int) { NotSteel("BaseMinB"); }
void TBaseColData::SetBaseMinD(int) { NotSteel("BaseMinD"); }
void TBaseColData::SetBaseMinT(float) { NotSteel("BaseMinT"); }
void TBaseColData::SetBaseT(int) { NotSteel("BaseT"); }
void TBaseColData::SetStlGrade(TStlGrade) { NotSteel("StlGrade"); }
void TBaseColData::SetStlSecIdx(int) { NotSteel("StlSecIdx"); }
void TBaseColData::SetStlSort(TStlOrder) { NotSteel("StlSort"); }
void TBaseColData::SetUseWhat(const std::string&) { NotSteel("UseWhat"); }

void TBaseColData::MakeDefault() {
  TBaseColData& d = DefaultRecord();
  // The default record made default again keeps its notes, which the Clear below would otherwise
  // wipe.
  if (&d == this) return;
  // Each selection ends here: the notes are not copied only to be cleared.
  d.AssignSettings(this);
  d.Notes.Clear();
}

// A null source, or the record itself, changes nothing.
void TBaseColData::Assign(const TBaseColData* Source) {
  if (Source == nullptr || Source == this) return;
  AssignSettings(Source);
  CopyNotes(Source->Notes, Notes);
}

// The notes are left out here: Assign copies them itself, and MakeDefault does without them.
void TBaseColData::AssignSettings(const TBaseColData* Source) {
  if (Source == nullptr || Source == this) return;
  fFlagIf = Source->fFlagIf;
  fShowDetails = Source->fShowDetails;
}

// ---- Steel

TColumnData::TColumnData() {
  fStlSecIdx = DefaultColumnSecIdx;
  fShowDetails = true;
}

void TColumnData::AssignSettings(const TBaseColData* Source) {
  if (Source == nullptr || Source == this) return;
  TBaseColData::AssignSettings(Source);
  // Mostly a column's record into the defaults, at the end of every selection.
  const auto* s = typeid(*Source) == typeid(TColumnData) ? static_cast<const TColumnData*>(Source)
                                                         : dynamic_cast<const TColumnData*>(Source);
  // A source of another kind, such as a timber post, has given its shared flags by now; the steel
  // fields here stay as they were.
  if (s == nullptr) return;
  // Texts mostly as the defaults hold them already.
  if (!SameChars(fUseWhat, s->fUseWhat)) fUseWhat = s->fUseWhat;
  fStlGrade = s->fStlGrade;
  fStlSort = s->fStlSort;
  fBase = s->fBase;
  BaseFactor = s->BaseFactor;
  Basefcu = s->Basefcu;
  fBaseB = s->fBaseB;
  fBaseD = s->fBaseD;
  fBaseT = s->fBaseT;
  fBaseMinB = s->fBaseMinB;
  fBaseMinD = s->fBaseMinD;
  fBaseMinT = s->fBaseMinT;
  fStlSecIdx = s->fStlSecIdx;
  fC1Factor = s->fC1Factor;
  if (!SameChars(fBaseConcGradeName, s->fBaseConcGradeName)) fBaseConcGradeName = s->fBaseConcGradeName;
  fBasefck = s->fBasefck;
}

TBaseColData& TColumnData::DefaultRecord() { return DefaultColumnData(); }

// The reference holds until FreeDefaultColumnData; a call after that makes a new record with these
// starting values.
TColumnData& DefaultColumnData() {
  auto& slot = ColumnDefaultSlot();
  if (!slot) {
    slot = std::make_unique<TColumnData>();
    slot->SetUseWhat("BC");
    slot->SetStlGrade(S355);
    slot->SetStlSecIdx(DefaultColumnSecIdx);
    slot->SetStlSort(soWeight);
    slot->SetShowDetails(true);
  }
  return *slot;
}

// Any setting other than the S235 and S275 ones gives S355.
TStlGrade SetupSteelGrade() {
  const int g = DefaultSteelGrade;
  return g == dsgS235 ? S235 : g == dsgS275 ? S275 : S355;
}

// Sets just these four fields: the section index, the base plate's sizes and the notes stay as the
// defaults hold them.
void ResetDefaultColumnData() {
  TColumnData& d = DefaultColumnData();
  d.SetUseWhat("BC");
  d.SetStlGrade(SetupSteelGrade());
  d.SetStlSort(soWeight);
  d.SetShowDetails(true);
}

void FreeDefaultColumnData() { ColumnDefaultSlot().reset(); }

// ---- Timber

TTimPostData::TTimPostData() { fTimLLDur = tldLong; }

void TTimPostData::AssignSettings(const TBaseColData* Source) {
  if (Source == nullptr || Source == this) return;
  TBaseColData::AssignSettings(Source);
  const auto* s = dynamic_cast<const TTimPostData*>(Source);
  // From a steel record, just the shared flags are taken.
  if (s == nullptr) return;
  fTimbXP = s->fTimbXP;
  fTimdXP = s->fTimdXP;
  fTimMembers = s->fTimMembers;
  fTimGradeNo = s->fTimGradeNo;
  fTimK3idx = s->fTimK3idx;
  fTimWet = s->fTimWet;
  fTimLoadSharing = s->fTimLoadSharing;
  fTimLLDur = s->fTimLLDur;
  fTimLTBHeld = s->fTimLTBHeld;
  fTimLTBLenXP = s->fTimLTBLenXP;
  fTimPlateGrade = s->fTimPlateGrade;
}

TBaseColData& TTimPostData::DefaultRecord() { return DefTimPostData(); }

// Works as DefaultColumnData does; fields not set here keep what the constructor gave them, such
// as the long load duration.
TTimPostData& DefTimPostData() {
  auto& slot = PostDefaultSlot();
  if (!slot) {
    slot = std::make_unique<TTimPostData>();
    slot->SetTimbXP("100");
    slot->SetTimdXP("100");
    slot->SetTimMembers(1);
    slot->SetShowDetails(true);
  }
  return *slot;
}

// References taken from DefTimPostData before this must not be used afterwards.
void FreeDefTimPostData() { PostDefaultSlot().reset(); }
