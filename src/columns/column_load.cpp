#include "columns/column_load.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "columns/column_load_internal.h"
#include "columns/column_load_list.h"
#include "columns/column_value_texts.h"
#include "core/evaluator.h"
#include "core/message_boxes.h"
#include "core/plain_number.h"
#include "core/str_utils.h"
#include "model/calc_item.h"
#include "model/en1990_combinations.h"
#include "model/size_fields.h"
#include "platform/locale.h"

using namespace colload;

long& ColumnTextReads() {
  static long n = 0;
  return n;
}

TBaseColLoad::TBaseColLoad(TColLoadList* OwnerList) : Owner(OwnerList) {
  ClearCaches();
  fData.ActsAt = '-';
  // "0.00" in the local format, as FloatToStrDP(2, false, 0) writes it: the
  // grid writes every load back anew, so this is kept cheap.
  fData.LoadXP = {'0', platform::Locale().DecimalSeparator, '0', '0'};
}

TBaseColLoad::~TBaseColLoad() = default;

void TBaseColLoad::ClearCaches() {
  if (Owner) Owner->ForgetLoadSums();
  fValue = NotComputed;
  fLoadkN.fill(NotComputed);
  fMomMaj.fill(NotComputed);
  fMomMin.fill(NotComputed);
  fOffset = NotComputed;
  fReadAsTyped = true;
  fReadDecimal = fReadThousands = 0;
}

namespace {

// How a load's text is told apart in the memo and book: a moment's from a force's.
int LoadTextKind(TQuantity Q) { return Q == TQuantity::Moment ? 1 : 0; }

// A text's value as Read (an evaluator) finds it: the user may be asked to
// correct it. A text read before as it stood is answered from Memo, or from
// the list's Book; one read now as it stands, readable whole, is kept in both.
// Kind tells apart texts read as different quantities: "5 kNm" reads as a
// moment and not as a force.
template <class TRead, class TReadable>
double ReadText(std::string& Text, TTextValueMemo& Memo, TTextValueBook* Book, bool& Cancelled,
                bool& Unreadable, TRead Read, TReadable Readable, int Kind = 0, bool PlainReads = false,
                bool* KeptAsTyped = nullptr) {
  Cancelled = Unreadable = false;
  double v = 0;
  if (Memo.Find(Text, static_cast<float>(Kind), v)) return v;
  // A plain number, as a load is mostly typed, reads whole as it stands,
  // more cheaply than the book finds it: it is kept in the memo alone.
  if (PlainReads && ShortPlainNumber(Text, v)) {
    Memo.Keep(Text, static_cast<float>(Kind), v);
    if (KeptAsTyped) *KeptAsTyped = true;
    return v;
  }
  // A text read as a moment is kept apart from the same text read as a force.
  std::string marked;
  const auto key = [Kind, &marked](const std::string& T) -> const std::string& {
    if (Kind == 0) return T;
    marked.assign(1, '\x01');
    marked += T;
    return marked;
  };
  if (Book && Book->Find(key(Text), v)) {
    Memo.Keep(Text, static_cast<float>(Kind), v);
    return v;
  }
  ++ColumnTextReads();
  std::string t = Text;
  v = Read(t);
  Cancelled = LastExpressionCancelled();
  const bool asRead = t == Text;
  Text = t;
  Unreadable = !Readable(t);
  if (!Cancelled && !Unreadable && asRead) {
    Memo.Keep(t, static_cast<float>(Kind), v);
    if (Book) Book->Keep(key(t), v);
  }
  return v;
}

// The value of a load's text read as the quantity Q it holds.
// KeptAsTyped is set when the memo was given the text just now as it stands.
double ReadLoadText(std::string& Text, TQuantity Q, int MaxLen, TTextValueMemo& Memo, TTextValueBook* Book,
                    bool& Cancelled, bool& Unreadable, bool& KeptAsTyped) {
  return ReadText(
      Text, Memo, Book, Cancelled, Unreadable,
      [MaxLen, Q](std::string& t) { return EvaluateQuantity(t, Q, MaxLen); },
      [Q](const std::string& t) { return LoadTextProblem(t, Q).empty(); }, LoadTextKind(Q), true,
      &KeptAsTyped);
}

// The same for an offset: a length in millimetres unless typed with its unit.
double ReadOffsetText(std::string& Text, int MaxLen, TTextValueMemo& Memo, TTextValueBook* Book,
                      bool& Cancelled, bool& Unreadable) {
  return ReadText(
      Text, Memo, Book, Cancelled, Unreadable,
      [MaxLen](std::string& t) { return EvaluateLength(t, TLengthUnit::Millimetres, MaxLen); },
      [](const std::string& t) { return LengthTextReadable(t, TLengthUnit::Millimetres); });
}

}  // namespace

void TBaseColLoad::SetEdited() {
  Edited = true;
  if (Owner) Owner->NoteChange();
  ClearCaches();
  if (fChildList)
    for (int i = 0; i < fChildList->Count(); ++i) fChildList->Items(i)->SetEdited();
}

void TBaseColLoad::NoteTextRead() {
  const platform::FormatSettings& f = platform::Locale();
  if (fReadDecimal && (fReadDecimal != f.DecimalSeparator || fReadThousands != f.ThousandSeparator))
    fReadAsTyped = false;
  fReadDecimal = f.DecimalSeparator;
  fReadThousands = f.ThousandSeparator;
}

void TBaseColLoad::NoteIfNotPlain() {
  if (Owner && !PlainAndResolved()) Owner->NoteChange();
}

void TBaseColLoad::KeepValuesMarked() {
  // The list's sums are forgotten by the reset that asks this.
  if (Owner) Owner->NoteChange();
  fMomMaj.fill(NotComputed);
  fMomMin.fill(NotComputed);
}

void TBaseColLoad::FaceDistancesChanged() {
  if (fChildList) {
    if (Owner) fChildList->SetFaceDistances(Owner->OffDim12(), Owner->OffDim3(), Owner->OffDim4());
    fMomMaj.fill(NotComputed);
    fMomMin.fill(NotComputed);
    return;
  }
  // A load on face 1 or 2 bends the member about its major axis, on face 3
  // or 4 about its minor; an applied moment, or no moment, owes nothing to
  // the faces.
  const char c = Upper(fData.ActsAt);
  if (c == '1' || c == '2') fMomMaj.fill(NotComputed);
  if (c == '3' || c == '4') fMomMin.fill(NotComputed);
}

template <class V>
void TBaseColLoad::SetShared(V TColumnLoadRec::*Field, const V& Value) {
  if (Value == fData.*Field) return;
  fData.*Field = Value;
  SetEdited();
  if (fChildList)
    for (int i = 0; i < fChildList->Count(); ++i) {
      TBaseColLoad* c = fChildList->Items(i);
      if (c->fData.*Field != Value) {
        c->fData.*Field = Value;
        c->SetEdited();
      }
    }
}

void TBaseColLoad::SetLdName(const std::string& Value) { SetShared(&TColumnLoadRec::LdName, Value); }

void TBaseColLoad::SetActsAt(char Value) {
  // A position chosen replaces one kept as given.
  if (fData.ActsAt == '?' && !fData.Refused.empty()) {
    fData.Refused.clear();
    fData.ActsAtGiven.clear();
    SetEdited();
  }
  SetShared(&TColumnLoadRec::ActsAt, Value);
}

std::string TBaseColLoad::PositionRefused(int Number) const {
  if (fData.Refused.empty()) return {};
  return "load " + std::to_string(Number) + (fData.LdName.empty() ? "" : " (" + fData.LdName + ")") + " " +
         fData.Refused;
}

void TBaseColLoad::SetDur(TLoadDur Value) {
  if (Value == fData.Dur) return;
  fData.Dur = Value;
  SetEdited();
}

void TBaseColLoad::SetOffsetXP(const std::string& Value) { SetShared(&TColumnLoadRec::OffsetXP, Value); }

void TBaseColLoad::SetLoadXP(const std::string& Value) {
  if (Value == fData.LoadXP) return;
  fData.LoadXP = Value;
  CheckBFRef();
  SetEdited();
  if (Owner) Owner->MarkAllChanged();
}

std::string TBaseColLoad::DurStr() const {
  const int d = static_cast<int>(fData.Dur);
  return d >= 0 && d < LoadDurCount ? LoadDurCodes[d] : "?";
}

void TBaseColLoad::SetDurStr(const std::string& Code) {
  const TLoadDur d = LoadDurationOfCode(Code);
  // The factored values follow the duration.
  if (d != fData.Dur) ClearCaches();
  fData.Dur = d;
  if (Owner) {
    Owner->NoteChange();
    Owner->ForgetLoadSums();
  }
}

void TBaseColLoad::SetslData(const TColumnLoadRec& Value) {
  // The grid writes a row back with one text typed anew: the texts alike are
  // not copied.
  const auto take = [](std::string& To, const std::string& From) {
    if (!SameRowText(To, From)) To = From;
  };
  fData.ActsAt = Value.ActsAt;
  fData.Dur = Value.Dur;
  take(fData.LdName, Value.LdName);
  take(fData.LoadXP, Value.LoadXP);
  take(fData.OffsetXP, Value.OffsetXP);
  take(fData.Refused, Value.Refused);
  take(fData.ActsAtGiven, Value.ActsAtGiven);
  take(fData.DurGiven, Value.DurGiven);
  SetEdited();
}

void TBaseColLoad::SetChildList(std::unique_ptr<TColLoadList> Value) {
  fChildList = std::move(Value);
  // A child list holds a reaction's parts, whoever made it.
  if (fChildList) fChildList->SetReactionParts();
  NoteIfNotPlain();
}

bool TBaseColLoad::ChildUnresolved() const {
  for (int i = 0; i < fChildList->Count(); ++i)
    if (fChildList->Items(i)->Unresolved()) return true;
  return false;
}

float TBaseColLoad::GetOffset() {
  if (Computed(fOffset)) return fOffset;
  // A load refused as given keeps its texts whole, to be written back.
  if (!fData.Refused.empty()) return fOffset = 0;
  const char c = Upper(fData.ActsAt);
  float v = 0;
  fOffsetUnreadable = false;
  if (c == '-') {
    fData.LoadXP.clear();
    fData.OffsetXP.clear();
  } else if (IsFaceCode(c)) {
    if (Trim(fData.OffsetXP).empty()) fData.OffsetXP = "0";
    bool cancelled = false;
    v = static_cast<float>(ReadOffsetText(fData.OffsetXP, 8, fOffsetMemo,
                                          Owner ? &Owner->OffsetTextBook() : nullptr, cancelled,
                                          fOffsetUnreadable));
    if (cancelled) fUnresolved = true;
    NoteTextRead();
    if (!fOffsetMemo.Holds(fData.OffsetXP, 0)) fReadAsTyped = false;
  } else if (c == 'A') {
    fData.OffsetXP.clear();
  } else if (c == 'Y' || c == 'Z') {
    fData.OffsetXP = "N/A";
    v = -1;
  }
  fOffset = v;
  NoteIfNotPlain();
  return v;
}

float TBaseColLoad::ComputeLoadkN(TEquation Eq) {
  // A load refused as given is kept whole, and counts for nothing.
  if (!fData.Refused.empty()) return 0;
  fData.ActsAt = Upper(fData.ActsAt);
  if (fData.LoadXP.empty() || !IsLoadCode(fData.ActsAt)) {
    fUnreadable = false;
    fData.LoadXP.clear();
    fData.ActsAt = '-';
    return 0;
  }
  if (fChildList) {
    fUnreadable = false;
    float sum = 0;
    for (int i = 0; i < fChildList->Count(); ++i) sum += fChildList->Items(i)->GetLoadkN(Eq);
    return sum;
  }
  // The text is read once for every combination it is factored for.
  return FactoredValue(Computed(fValue) ? fValue : ReadValue(), Eq);
}

float TBaseColLoad::ReadValue() {
  fUnreadable = false;
  float p = 0;
  if (fData.LoadXP[0] == '#') {
    fReadAsTyped = false;
    std::string ref = fData.LoadXP;
    const float v = ReactionRefValue(ref);
    if (std::isnan(v)) {
      ShowErrorBox("B/F load data error", "Invalid load expression " + fData.LoadXP,
                   "Item " + std::to_string(Owner ? Owner->OwnerId() : 0));
      p = 0.0001f;
      fData.LoadXP = "? " + fData.LoadXP;
      fUnresolved = true;
    } else {
      p = v;
      fData.LoadXP = ref;
      if (FirstChar(ref) == '?') fUnresolved = true;
    }
  } else if (fData.LoadXP[0] == '?') {
    fReadAsTyped = false;
    p = 0.0001f;
    fUnresolved = true;
  } else {
    // A text with letters the evaluator passes over ("l00") is no value of 0.
    bool cancelled = false, kept = false;
    const TQuantity q = LoadQuantityAt(fData.ActsAt);
    p = static_cast<float>(ReadLoadText(fData.LoadXP, q, 24, fLoadMemo,
                                        Owner ? &Owner->LoadTextBook() : nullptr, cancelled, fUnreadable,
                                        kept));
    if (cancelled) fUnresolved = true;
    // Only a text read as it stands is kept (the memo holds nothing else).
    NoteTextRead();
    if (!kept && !fLoadMemo.Holds(fData.LoadXP, LoadTextKind(q))) fReadAsTyped = false;
  }
  fValue = p;
  NoteIfNotPlain();
  return p;
}

float TBaseColLoad::FactoredValue(float p, TEquation Eq) const {
  if (Eq == eqNoFactor) return p;
  return DesignFactor(Eq, ReliefForColumn(p) || LiftingPermanentPart(p)) * p;
}

bool TBaseColLoad::LiftingPermanentPart(float Value) const {
  return Value < 0 && IsPermanentDur(fData.Dur) && IsAxialLoad() && Owner != nullptr &&
         Owner->ReactionParts();
}

bool TBaseColLoad::ReliefForColumn(float Value) const {
  return Value < 0 && !IsPermanentDur(fData.Dur) && IsAxialLoad();
}

float TBaseColLoad::DesignFactor(TEquation Eq, bool Favourable) const {
  const bool permanent = IsPermanentDur(fData.Dur);
  return Favourable ? en1990::FavourableFactor(Eq, permanent, fData.Dur)
                    : en1990::UnfavourableFactor(Eq, permanent, fData.Dur);
}

float TBaseColLoad::GetMomMaj(TEquation Eq) {
  if (!HasValueFor(Eq)) return 0;
  float& cache = fMomMaj[static_cast<std::size_t>(Eq)];
  if (!Computed(cache)) cache = ComputeMoment(true, Eq);
  return cache;
}

float TBaseColLoad::GetMomMin(TEquation Eq) {
  if (!HasValueFor(Eq)) return 0;
  float& cache = fMomMin[static_cast<std::size_t>(Eq)];
  if (!Computed(cache)) cache = ComputeMoment(false, Eq);
  return cache;
}

float TBaseColLoad::ComputeMoment(bool Major, TEquation Eq) {
  if (fChildList) {
    float sum = 0;
    for (int i = 0; i < fChildList->Count(); ++i)
      sum += Major ? fChildList->Items(i)->GetMomMaj(Eq) : fChildList->Items(i)->GetMomMin(Eq);
    return sum;
  }
  const float load = GetLoadkN(Eq);
  const char c = Upper(fData.ActsAt);
  if (c == 'Y') return Major ? load : 0;
  if (c == 'Z') return Major ? 0 : load;
  if (!IsFaceCode(c) || Owner == nullptr) return 0;
  const bool onMajor = c == '1' || c == '2';
  if (onMajor != Major) return 0;
  return Owner->ReactLA(c - '0', GetOffset()) * load / 1000.0f;
}
