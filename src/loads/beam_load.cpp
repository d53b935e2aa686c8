#include "loads/beam_load.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "core/evaluator.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "loads/exact_integral.h"
#include "loads/load_list.h"
#include "model/markup.h"
#include "platform/errors.h"
#include "platform/locale.h"
#include "platform/user_interaction.h"

// ---- Shared helpers

TBeamLoadRec BlankBeamLoadRec() {
  TBeamLoadRec r;
  r.TypChr = '-';
  r.Dur = duDead;
  return r;
}

std::string SpanText(float Span) {
  std::string s = TrimRightChar('0', FloatToStrDP(3, false, Span));
  return TrimRightChar(platform::Locale().DecimalSeparator, s);
}

std::string FirstChars(const std::string& S, int N) {
  if (N <= 0) return "";
  int chars = 0;
  for (std::size_t i = 0; i < S.size(); ++i) {
    // A byte that starts a character (not a UTF-8 continuation byte).
    if ((static_cast<unsigned char>(S[i]) & 0xC0) != 0x80) {
      if (chars == N) return S.substr(0, i);
      ++chars;
    }
  }
  return S;
}

namespace {

std::string ItemFooter(int OwnerId) { return "Item " + std::to_string(OwnerId); }

}  // namespace

// ---- Life cycle

namespace {

// S made the one character C in place: a general assignment costs some
// times more, and every UDL made sets its two ends.
void SetOneChar(std::string& S, char C) {
  S.clear();
  S.push_back(C);
}

// The texts a load of the record's letter does not take, cleared; a UDL's
// ends set to the span's.
void KeepTextsOfKind(TBeamLoadRec& D) {
  switch (D.TypChr) {
    case 'P':
      D.ThruXP.clear();
      D.Ld2XP.clear();
      break;
    case 'R':
      D.Ld2XP.clear();
      break;
    case 'U':
      SetOneChar(D.FromXP, '0');
      SetOneChar(D.ThruXP, 'L');
      D.Ld2XP.clear();
      break;
    default:
      break;
  }
}

// The record as a load takes it in: a text is copied only where the source
// holds one, so that a load made from a blank record, to read its texts from
// a file, copies nothing but its letter and category.
TBeamLoadRec RecordTakenIn(const TBeamLoadRec& Source) {
  static_assert(sizeof(TBeamLoadRec) == 2 * sizeof(int) + 5 * sizeof(std::string),
                "a field of the record is not taken in");
  TBeamLoadRec r;
  r.TypChr = Source.TypChr;
  r.Dur = Source.Dur;
  for (auto text : {&TBeamLoadRec::LdName, &TBeamLoadRec::Ld1XP, &TBeamLoadRec::FromXP, &TBeamLoadRec::Ld2XP,
                    &TBeamLoadRec::ThruXP})
    if (!(Source.*text).empty()) r.*text = Source.*text;
  return r;
}

}  // namespace

// The record is taken in as the load is made, as SetData would set it,
// rather than made blank and then assigned.
TCustomBeamLoad::TCustomBeamLoad(const TBeamLoadRec& Source, TCustomBeamLoadList* Owner)
    : fData(RecordTakenIn(Source)), fOwnerList(Owner) {
  if (fOwnerList != nullptr) {
    fSpan = fOwnerList->Span();
    fLHCantLen = fOwnerList->LHCantLen();
    fRHCantLen = fOwnerList->RHCantLen();
  }
  KeepTextsOfKind(fData);
}

TCustomBeamLoad::~TCustomBeamLoad() = default;

void TCustomBeamLoad::SetData(const TBeamLoadRec& Value) {
  fData = Value;
  KeepTextsOfKind(fData);
  SetEdited(true);
}

TBeamLoadRec TCustomBeamLoad::DataRec() {
  if (fEdited) Redo();
  return fData;
}

void TCustomBeamLoad::Zero() {
  fData.Dur = duDead;
  fData.TypChr = '-';
  fData.LdName.clear();
  fData.Ld1XP.clear();
  fData.FromXP.clear();
  fData.Ld2XP.clear();
  fData.ThruXP.clear();
}

void TCustomBeamLoad::SetSpans(float Spm, float LHCm, float RHCm) {
  if (SameSingle(Spm, fSpan) && SameSingle(LHCm, fLHCantLen) && SameSingle(RHCm, fRHCantLen)) return;
  fSpan = Spm;
  fLHCantLen = LHCm;
  fRHCantLen = RHCm;
  ResetResults();
}

// ---- Virtual operations

void TCustomBeamLoad::CheckStatus() {
  if (fData.Dur == duBF) SetDur(duQA);
}

TCustomBeamLoadList* TCustomBeamLoad::GetChildList() { return fChildList.get(); }

float TCustomBeamLoad::GetFrom() {
  if (fEdited) Redo();
  return fFrom;
}

float TCustomBeamLoad::GetThru() {
  if (fEdited) Redo();
  return fThru;
}

float TCustomBeamLoad::GetR1Comp() {
  if (fEdited) Redo();
  if (HasChildList()) {
    TCustomBeamLoadList* child = GetChildList();
    ShowErrorBox("Error", fData.LdName + " GetR1Comp child " + std::to_string(child ? child->Count() : 0));
  }
  return LdR1UnfLHCantLoad() + LdR1UnfSpanLoad() + LdR1UnfRHCantLoad();
}

float TCustomBeamLoad::GetR2Comp() {
  if (fEdited) Redo();
  if (HasChildList()) {
    TCustomBeamLoadList* child = GetChildList();
    ShowErrorBox("Error", fData.LdName + " GetR2Comp child " + std::to_string(child ? child->Count() : 0));
  }
  return LdR2UnfLHCantLoad() + LdR2UnfSpanLoad() + LdR2UnfRHCantLoad();
}

void TCustomBeamLoad::CalcWhereActs() {
  const float F = From();
  const float T = Thru();
  const float L = fSpan;
  if (F >= 0 && T <= L)
    fLdWhereActs = waSpanOnly;
  else if (F < 0 && T <= 0)
    fLdWhereActs = waLHCant;
  else if (F > L && T > L)
    fLdWhereActs = waRHCant;
  else if (F < 0 && T > L)
    fLdWhereActs = waSpanBothCants;
  else if (F < 0 && T <= L)
    fLdWhereActs = waLHCantSpan;
  else if (F >= 0 && T > L)
    fLdWhereActs = waSpanRHCant;
  else
    fLdWhereActs = waUnknown;
}

void TCustomBeamLoad::CalcLdSpanDefs() {
  const double L = fSpan;
  const double ML = static_cast<double>(LdLHCantLoadUnf()) * LdLHCantLoadActsAt();
  const double MR = (L - LdRHCantLoadActsAt()) * LdRHCantLoadUnf();
  const TWhereActs wa = LdWhereActs();
  // An end moment M on a simply supported span deflects mid-span by M L^2 / 16.
  fLdLHCantLoadSpanDef = (wa == waLHCant || wa == waLHCantSpan || wa == waSpanBothCants)
                             ? static_cast<float>(ML * 3 * L * L / 48)
                             : 0;
  fLdRHCantLoadSpanDef = (wa == waSpanRHCant || wa == waRHCant || wa == waSpanBothCants)
                             ? static_cast<float>(MR * 3 * L * L / 48)
                             : 0;
}

void TCustomBeamLoad::SetDur(TLoadDur Value) {
  if (Value == fData.Dur) return;
  fData.Dur = Value;
  SetEdited(true);
}

void TCustomBeamLoad::SetFromXP(const std::string& Value) {
  if (Value == fData.FromXP) return;
  fData.FromXP = Value;
  SetEdited(true);
}

void TCustomBeamLoad::SetLd2XP(const std::string& Value) {
  if (Value == fData.Ld2XP) return;
  fData.Ld2XP = Value;
  SetEdited(true);
}

void TCustomBeamLoad::SetThruXP(const std::string& Value) {
  if (Value == fData.ThruXP) return;
  fData.ThruXP = Value;
  SetEdited(true);
}

void TCustomBeamLoad::SetEdited(bool Changed) {
  if (Changed) ResetResults();
  fEdited = Changed;
  if (fChildList) {
    for (int i = 0; i < fChildList->Count(); ++i) fChildList->GetLoad(i)->SetEdited(Changed);
  }
}

void TCustomBeamLoad::ResetResults() {
  const float n = NaNSingle();
  fLdLHCantLoadActsAt = fLdLHCantLoadFrom = fLdLHCantLoadThru = fLdLHCantLoadUnf = n;
  fLdRHCantLoadActsAt = fLdRHCantLoadFrom = fLdRHCantLoadThru = fLdRHCantLoadUnf = n;
  fLdSpanLoadActsAt = fLdSpanLoadFrom = fLdSpanLoadThru = fLdSpanLoadUnf = n;
  fLdR1UnfLHCantLoad = fLdR1UnfSpanLoad = fLdR1UnfRHCantLoad = n;
  fLdR2UnfLHCantLoad = fLdR2UnfSpanLoad = fLdR2UnfRHCantLoad = n;
  fLdSpanLoadSpanDef = fLdLHCantLoadSpanDef = fLdRHCantLoadSpanDef = n;
  fLdSpanDefDead = fLdSpanDefLive = fLdSpanDefTotal = n;
  fLdSpanLoadSlopeR1 = fLdSpanLoadSlopeR2 = n;
  fHeldDerivation = 0;
}

float TCustomBeamLoad::BMat(float p, TEquation Equation) {
  const float lh = RawBMLHCantLoadOnly(p);
  const float sp = RawBMSpanLoadOnly(p);
  const float rh = RawBMRHCantLoadOnly(p);
  if (Equation == eqNoFactorAllLoads) return lh + sp + rh;
  if (LdWhereActs() == waSpanOnly) return sp * SpanFactor(p, Equation);
  return lh * LHCantFactor(p, Equation) + sp * SpanFactor(p, Equation) + rh * RHCantFactor(p, Equation);
}

float TCustomBeamLoad::LdLHCantLoadRHCantDef(float p) {
  const double ML = static_cast<double>(LdLHCantLoadActsAt()) * LdLHCantLoadUnf();
  return static_cast<float>((static_cast<double>(fSpan) - p) * fSpan * ML / 6);
}

float TCustomBeamLoad::LdRHCantLoadLHCantDef(float p) {
  const double MR = (static_cast<double>(fSpan) - LdRHCantLoadActsAt()) * LdRHCantLoadUnf();
  return static_cast<float>(fSpan * MR / 6 * p);
}

float TCustomBeamLoad::LdSpanLoadLHCantDef(float p) {
  return static_cast<float>(static_cast<double>(LdSpanLoadSlopeR1()) * p);
}

float TCustomBeamLoad::LdSpanLoadRHCantDef(float p) {
  return static_cast<float>(static_cast<double>(LdSpanLoadSlopeR2()) * (static_cast<double>(fSpan) - p));
}

// A support's reaction under one equation. Near is the unfactored load of the
// parts on this support's side (those whose live loads act here), far the
// opposite cantilever's (permanent only, unfactored), all the whole load.
double TCustomBeamLoad::FactoredReaction(TEquation Equation, double Near, double Far, double All) const {
  switch (Equation) {
    case eqNoFactor:
    case eqNoFactorAllLoads:
      return fLdIsDead ? All : Near;
    case eq610acc:
      return en1990::Factor611b(fData.Dur) * All;
    case eqFactored:
      return 0;
    default: {
      const double f = en1990::UnfavourableFactor(Equation, fLdIsDead, fData.Dur);
      return fLdIsDead ? f * Near + Far : f * Near;
    }
  }
}

float TCustomBeamLoad::ReactR1(TEquation Equation) {
  if (fEdited) Redo();
  const double lh = LdR1UnfLHCantLoad(), sp = LdR1UnfSpanLoad(), rh = LdR1UnfRHCantLoad();
  return static_cast<float>(FactoredReaction(Equation, lh + sp, rh, lh + sp + rh));
}

float TCustomBeamLoad::ReactR2(TEquation Equation) {
  if (fEdited) Redo();
  const double lh = LdR2UnfLHCantLoad(), sp = LdR2UnfSpanLoad(), rh = LdR2UnfRHCantLoad();
  return static_cast<float>(FactoredReaction(Equation, sp + rh, lh, lh + sp + rh));
}

namespace {

// The derivations kept so far, by every load: each one is numbered anew.
unsigned long long gDerivations = 0;

bool SameRec(const TBeamLoadRec& A, const TBeamLoadRec& B) {
  return A.TypChr == B.TypChr && A.Dur == B.Dur && SameChars(A.LdName, B.LdName) &&
         SameChars(A.Ld1XP, B.Ld1XP) && SameChars(A.FromXP, B.FromXP) && SameChars(A.Ld2XP, B.Ld2XP) &&
         SameChars(A.ThruXP, B.ThruXP);
}

}  // namespace

void TCustomBeamLoad::Redo() {
  // Steps that read From, Thru or a part while the load derives itself take
  // the values just made: no second derivation (and no second correction
  // dialog) from inside the first.
  if (fRedoing) return;
  fRedoing = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{fRedoing};
  SetEdited(false);
  ResetResults();
  const bool sameReading = ReadTexts() && fKeepsDerivations;
  TKept& kept = Kept();
  TDerivation& d = kept.Derivation;
  if (sameReading && d.Valid && d.Reading == fTextReadings && SameSingle(d.Span, fSpan) &&
      SameSingle(d.LHCantLen, fLHCantLen) && SameSingle(d.RHCantLen, fRHCantLen)) {
    std::size_t i = 0;
    ForEachDerived([&](float& v) { v = d.Values[i++]; });
    fLdWhereActs = d.WhereActs;
    fTyp = d.Typ;
    fLdIsDead = d.IsDead;
    fLdIsLive = d.IsLive;
    fHeldDerivation = d.Serial;
    // Texts made from the same values are the same: only the deflection text
    // (which the list writes over) is put back.
    if (kept.TableMade.Valid && kept.TableMade.Derivation == d.Serial) {
      fTxt10From = Txt10FromTable;
    } else {
      MakeTableTexts();
      kept.TableMade.Derivation = d.Serial;
    }
    return;
  }
  // Kept only from a reading taken as it was, so that the derivation starts
  // from what every later such reading gives; and only when it changed no
  // text and asked the user nothing.
  const bool keep = sameReading;
  const TBeamLoadRec before = keep ? fData : TBeamLoadRec{};
  const unsigned long long asked = keep ? platform::InteractionRequests() : 0;
  d.Valid = false;
  CalcLoadParts();
  CalcR1Comps();
  CalcR2Comps();
  CalcLdSpanDefs();
  MakeTableTexts();
  if (keep && !fEdited && platform::InteractionRequests() == asked && SameRec(before, fData)) {
    d = {true,         fTextReadings, ++gDerivations, fSpan,     fLHCantLen, fRHCantLen,
         fLdWhereActs, fTyp,          fLdIsDead,      fLdIsLive, {}};
    std::size_t i = 0;
    ForEachDerived([&](float& v) { d.Values[i++] = v; });
    kept.TableMade.Derivation = d.Serial;
    fHeldDerivation = d.Serial;
  }
}

namespace {

bool BringsForward(const TBeamLoadRec& D) { return FirstChar(D.Ld1XP) == '#'; }

}  // namespace

bool TCustomBeamLoad::ReadTexts() {
  const float span = fOwnerList != nullptr ? fOwnerList->Span() : fSpan;
  const auto& locale = platform::Locale();
  const char dec = locale.DecimalSeparator, thou = locale.ThousandSeparator;
  TTextsRead& r = Kept().TextsRead;
  if (r.Valid && SameSingle(r.Span, span) && r.DecimalSeparator == dec && r.ThousandSeparator == thou &&
      SameRec(r.Data, fData) && !HasChildList()) {
    fSpan = span;
    fTyp = r.Typ;
    fLdWhereActs = r.WhereActs;
    fFrom = r.From;
    fThru = r.Thru;
    fLd1Val = r.Ld1Val;
    fLd2Val = r.Ld2Val;
    fLdRoC = r.RoC;
    fLdIsDead = r.IsDead;
    fLdIsLive = r.IsLive;
    fRelieves = r.Relieves;
    // Mostly both empty: no copy made.
    if (!fValueUnread.empty() || !r.ValueUnread.empty()) fValueUnread = r.ValueUnread;
    return true;
  }
  r.Valid = false;
  const TBeamLoadRec before = fData;
  const unsigned long long asked = platform::InteractionRequests();
  ++fTextReadings;
  fValueUnread.clear();
  CheckData();
  EvaluateLoad();
  if (fReversed) {
    fLd1Val = -fLd1Val;
    fLd2Val = -fLd2Val;
    fLdRoC = -fLdRoC;
  }
  DropRelief();
  // A reading that changed a text, asked the user anything or marked the load
  // changed would not give the same again: it is done again next time.
  if (fEdited || platform::InteractionRequests() != asked || BringsForward(fData) || HasChildList() ||
      !SameRec(before, fData))
    return false;
  r = {true,  fData,   span,    dec,    thou,      fTyp,      fLdWhereActs, fFrom,
       fThru, fLd1Val, fLd2Val, fLdRoC, fLdIsDead, fLdIsLive, fRelieves,    fValueUnread};
  return false;
}

// The analysis cannot take a variable load where it adds and leave it where it
// relieves, so a negative intensity counts as nought wherever it is. A varying
// load negative at one end keeps the straight line from nought to its positive
// end, which is more than its positive part.
void TCustomBeamLoad::DropRelief() {
  fRelieves = false;
  if (fKeepsRelief || fLdIsDead || !IsImposedDur(fData.Dur) || HasChildList()) return;
  if (fLd1Val < 0) {
    fLd1Val = 0;
    fRelieves = true;
  }
  if (fLd2Val < 0) {
    fLd2Val = 0;
    fRelieves = true;
  }
  if (fRelieves && fLdRoC != 0 && fThru != fFrom)
    fLdRoC =
        static_cast<float>((static_cast<double>(fLd2Val) - fLd1Val) / (static_cast<double>(fThru) - fFrom));
}

void TCustomBeamLoad::SetReversed(bool Value) {
  if (fReversed == Value) return;
  fReversed = Value;
  if (fKept) {
    fKept->TextsRead.Valid = false;
    fKept->Derivation.Valid = false;
  }
  SetEdited(true);
}

void TCustomBeamLoad::SetKeepsRelief(bool Value) {
  if (fKeepsRelief == Value) return;
  fKeepsRelief = Value;
  if (fKept) {
    fKept->TextsRead.Valid = false;
    fKept->Derivation.Valid = false;
  }
  SetEdited(true);
}

void TCustomBeamLoad::ValidateChildList() {
  throw platform::Exception("TBeamLoad UpdateChildList abstract error");
}

// ---- Data

namespace {

char TypCharOf(TBeamLoadTyp Typ) {
  switch (Typ) {
    case aOW:
      return 'O';
    case aUDL:
      return 'U';
    case aRL:
      return 'R';
    case aVL:
      return 'V';
    case aPL:
      return 'P';
    default:
      return '-';
  }
}

}  // namespace

char TCustomBeamLoad::TypChar() const { return TypCharOf(fTyp); }

std::string TCustomBeamLoad::DurXP() const { return LoadDurCodes[fData.Dur]; }

void TCustomBeamLoad::SetDurXP(const std::string& Value) {
  if (Value == DurXP()) return;
  fData.Dur = LoadDurationOfCode(Value);
  SetEdited(true);
}

void TCustomBeamLoad::SetLdName(const std::string& Value) {
  if (Value == fData.LdName) return;
  fData.LdName = Value;
  SetEdited(true);
}

void TCustomBeamLoad::SetLd1XP(const std::string& Value) {
  if (Value == fData.Ld1XP) return;
  fData.Ld1XP = Value;
  SetEdited(true);
}

int TCustomBeamLoad::OwnerId() const { return fOwnerList != nullptr ? fOwnerList->OwnerId() : 0; }

// ---- Parts

// An edited load is derived whole first, so that a part is never computed
// from values of the previous data.
#define LOADS_PART_GETTER(Name, Field, Calc) \
  float TCustomBeamLoad::Derive##Name() {    \
    if (fEdited && !fRedoing) Redo();        \
    if (IsNaN(Field)) Calc();                \
    return Field;                            \
  }

LOADS_PART_GETTER(LdLHCantLoadActsAt, fLdLHCantLoadActsAt, CalcLoadParts)
LOADS_PART_GETTER(LdLHCantLoadFrom, fLdLHCantLoadFrom, CalcLoadParts)
LOADS_PART_GETTER(LdLHCantLoadThru, fLdLHCantLoadThru, CalcLoadParts)
LOADS_PART_GETTER(LdLHCantLoadUnf, fLdLHCantLoadUnf, CalcLoadParts)
LOADS_PART_GETTER(LdSpanLoadActsAt, fLdSpanLoadActsAt, CalcLoadParts)
LOADS_PART_GETTER(LdSpanLoadFrom, fLdSpanLoadFrom, CalcLoadParts)
LOADS_PART_GETTER(LdSpanLoadThru, fLdSpanLoadThru, CalcLoadParts)
LOADS_PART_GETTER(LdSpanLoadUnf, fLdSpanLoadUnf, CalcLoadParts)
LOADS_PART_GETTER(LdRHCantLoadActsAt, fLdRHCantLoadActsAt, CalcLoadParts)
LOADS_PART_GETTER(LdRHCantLoadFrom, fLdRHCantLoadFrom, CalcLoadParts)
LOADS_PART_GETTER(LdRHCantLoadThru, fLdRHCantLoadThru, CalcLoadParts)
LOADS_PART_GETTER(LdRHCantLoadUnf, fLdRHCantLoadUnf, CalcLoadParts)
LOADS_PART_GETTER(LdR1UnfLHCantLoad, fLdR1UnfLHCantLoad, CalcR1Comps)
LOADS_PART_GETTER(LdR1UnfSpanLoad, fLdR1UnfSpanLoad, CalcR1Comps)
LOADS_PART_GETTER(LdR1UnfRHCantLoad, fLdR1UnfRHCantLoad, CalcR1Comps)
LOADS_PART_GETTER(LdR2UnfLHCantLoad, fLdR2UnfLHCantLoad, CalcR2Comps)
LOADS_PART_GETTER(LdR2UnfSpanLoad, fLdR2UnfSpanLoad, CalcR2Comps)
LOADS_PART_GETTER(LdR2UnfRHCantLoad, fLdR2UnfRHCantLoad, CalcR2Comps)
LOADS_PART_GETTER(LdSpanLoadSpanDef, fLdSpanLoadSpanDef, CalcLdSpanDefs)
LOADS_PART_GETTER(LdLHCantLoadSpanDef, fLdLHCantLoadSpanDef, CalcLdSpanDefs)
LOADS_PART_GETTER(LdRHCantLoadSpanDef, fLdRHCantLoadSpanDef, CalcLdSpanDefs)

#undef LOADS_PART_GETTER

float TCustomBeamLoad::LdSpanLoadSlopeR1() {
  if (IsNaN(fLdSpanLoadSlopeR1)) {
    if (fEdited && !fRedoing) Redo();
    fLdSpanLoadSlopeR1 = CalcLdSpanLoadSlopeR1();
  }
  return fLdSpanLoadSlopeR1;
}

float TCustomBeamLoad::LdSpanLoadSlopeR2() {
  if (IsNaN(fLdSpanLoadSlopeR2)) {
    if (fEdited && !fRedoing) Redo();
    fLdSpanLoadSlopeR2 = CalcLdSpanLoadSlopeR2();
  }
  return fLdSpanLoadSlopeR2;
}

// ---- Deflections

float TCustomBeamLoad::LdSpanDefDead() {
  if (IsNaN(fLdSpanDefDead)) {
    if (fEdited && !fRedoing) Redo();
    if (fSpan == 0 || IsImposedDur(fData.Dur))
      fLdSpanDefDead = 0;
    else
      fLdSpanDefDead = LdLHCantLoadSpanDef() + LdSpanLoadSpanDef() + LdRHCantLoadSpanDef();
  }
  return fLdSpanDefDead;
}

float TCustomBeamLoad::LdSpanDefLive() {
  if (IsNaN(fLdSpanDefLive)) {
    if (fEdited && !fRedoing) Redo();
    // The cantilever parts of an imposed load lift the span: left out.
    if (fSpan == 0 || !IsImposedDur(fData.Dur))
      fLdSpanDefLive = 0;
    else
      fLdSpanDefLive = LdSpanLoadSpanDef();
  }
  return fLdSpanDefLive;
}

float TCustomBeamLoad::LdSpanDefTotal() {
  if (IsNaN(fLdSpanDefTotal))
    fLdSpanDefTotal = static_cast<float>(static_cast<double>(LdSpanDefDead()) + LdSpanDefLive());
  return fLdSpanDefTotal;
}

// ---- Factors

float TCustomBeamLoad::LoadFactor(TEquation Equation) const {
  return en1990::UnfavourableFactor(Equation, fData.Dur == duDead, fData.Dur);
}

void TCustomBeamLoad::HoggingFactors(TEquation Equation, float& SpanA, float& CantB) const {
  const bool permanent = fData.Dur == duDead;
  switch (Equation) {
    case eqNoFactor:
    case eqNoFactorAllLoads:
      SpanA = 1.0f;
      CantB = 1.0f;
      return;
    case eq610acc:
      // The accidental combination takes psi0 here, on both parts.
      SpanA = en1990::Psi0(fData.Dur);
      CantB = SpanA;
      return;
    default:
      SpanA = en1990::FavourableFactor(Equation, permanent, fData.Dur);
      CantB = en1990::UnfavourableFactor(Equation, permanent, fData.Dur);
      return;
  }
}

// ---- Checking and evaluating the texts

void TCustomBeamLoad::CheckData() {
  if (fOwnerList != nullptr) fSpan = fOwnerList->Span();

  switch (fData.TypChr) {
    case 'O':
      fTyp = aOW;
      break;
    case 'P':
      fTyp = aPL;
      break;
    case 'R':
      fTyp = aRL;
      break;
    case 'U':
      fTyp = aUDL;
      break;
    case 'V':
      fTyp = aVL;
      break;
    default:
      fTyp = aUndefined;
      Zero();
      break;
  }

  if (fTyp != aPL && FirstChar(fData.Ld1XP) == '#') {
    fData.Ld1XP = "?" + fData.Ld1XP;
    ShowErrorBox("Invalid load expression", fData.LdName + ": # (B/F) only valid for point loads",
                 ItemFooter(OwnerId()));
  }

  if (fTyp == aPL && fData.FromXP.empty()) {
    // Through the setter so that the child loads follow.
    SetFromXP("L/2 ?");
    ShowErrorBox("Invalid load position", fData.LdName + ": PL position was blank: changed to L/2",
                 ItemFooter(OwnerId()));
  }

  if (fData.Ld1XP.empty()) fData.Ld1XP = "0";

  const auto brace = fData.LdName.find('{');
  if (brace != std::string::npos && brace > 0)
    fData.LdName = TrimRightChar(' ', fData.LdName.substr(0, brace));

  // In place: most texts hold no "l", and are left untouched.
  ReplaceAllIn(fData.FromXP, "l/", "L/");
  const auto ell = fData.FromXP.find('l');
  if (ell != std::string::npos && ell > 0 && fData.FromXP[ell - 1] >= '0' && fData.FromXP[ell - 1] <= '9')
    fData.FromXP[ell] = 'L';
  ReplaceAllIn(fData.ThruXP, "l/", "L/");
  ReplaceAllIn(fData.Ld1XP, "/l", "/L");

  fLdIsDead = fData.Dur == duDead;
  fLdIsLive = !fLdIsDead;
}

float TCustomBeamLoad::EvalPositionXP(bool Start) {
  constexpr int MaxLen = 14;
  std::string& xp = Start ? fData.FromXP : fData.ThruXP;
  // Most positions are plain numbers: the span's text only where an "L" needs it.
  const std::string spanText = xp.find('L') != std::string::npos ? SpanText(fSpan) : std::string();
  std::string text = xp;
  if (FirstChar(text) == 'L') text = FirstChars(spanText + text.substr(1), MaxLen);
  if (text.find('L') != std::string::npos) text = FirstChars(ReplaceAll("L", "*" + spanText, text), MaxLen);

  const std::string before = text;
  float value = static_cast<float>(EvaluateLength(text, TLengthUnit::Metres, MaxLen));
  (Start ? fFromUnread : fThruUnread) = LastExpressionCancelled();
  if (!(std::fabs(value) <= MaxLoadPosition)) {
    const float held = std::isnan(value) ? 0.0f : std::copysign(MaxLoadPosition, value);
    ShowErrorBox("Invalid load position",
                 fData.LdName + ": the " + (Start ? "start" : "end") + " position " + xp + " lies beyond " +
                     FloatToStrDP(0, false, MaxLoadPosition) + " m from R1 and is taken as " +
                     FloatToStrDP(0, false, held) + " m",
                 ItemFooter(OwnerId()));
    value = held;
  }
  if (Start)
    fFrom = value;
  else
    fThru = value;
  if (text != before) {
    WarningDlg(
        Start ? "Beam load start position has been changed" : "Beam load end position has been changed",
        platform::Buttons(platform::mbOK));
    xp = FirstChars(text, MaxLen);
    SetEdited(true);
  }
  return value;
}

float TCustomBeamLoad::EvalFromXP() { return EvalPositionXP(true); }

float TCustomBeamLoad::EvalThruXP() { return EvalPositionXP(false); }

float TCustomBeamLoad::EvalValueXP(bool Second) {
  constexpr int MaxLen = 20;
  std::string& xp = Second ? fData.Ld2XP : fData.Ld1XP;
  const std::string spanText = xp.find('L') != std::string::npos ? SpanText(fSpan) : std::string();
  std::string text = xp;
  if (FirstChar(text) == 'L') text = spanText + FirstChars(text.substr(1), 19);
  if (text.find('L') != std::string::npos) text = ReplaceAll("L", "*" + spanText, text);

  const std::string before = text;
  // A point load is a force; every other load is spread along the beam.
  const TQuantity quantity = fTyp == aPL ? TQuantity::Force : TQuantity::LineLoad;
  const double value = EvaluateQuantity(text, quantity, MaxLen);
  if (text != before) {
    xp = FirstChars(text, MaxLen);
    SetEdited(true);
  }
  // Never a nought in its place: the load stands, as typed, refusing its member.
  if (LastExpressionCancelled()) {
    if (fValueUnread.empty()) {
      // A text of another quantity says which, and what the load takes.
      const std::string why = QuantityProblem(text, quantity);
      fValueUnread = "the value \"" + Trim(xp) + "\" cannot be read" +
                     (why.empty() || why == "is not a number" ? "" : ": it " + why);
    }
    return 0;
  }
  if (!(std::fabs(value) <= MaxLoadValue)) {
    if (fValueUnread.empty())
      fValueUnread = "the value " + Trim(xp) + " lies beyond " + FloatToStrDP(0, true, MaxLoadValue);
    return 0;
  }
  return static_cast<float>(value);
}

void TCustomBeamLoad::EvalPositions() {
  EvalFromXP();
  EvalThruXP();
  if (fThru < fFrom) {
    std::swap(fData.FromXP, fData.ThruXP);
    std::swap(fFrom, fThru);
    ShowErrorBox("Invalid load position",
                 fData.LdName + ": start cannot be greater than end. " + "Positions have been swapped",
                 ItemFooter(OwnerId()));
  }
}

float TCustomBeamLoad::EvalLd1XP() { return EvalValueXP(false); }

float TCustomBeamLoad::EvalLd2XP() { return EvalValueXP(true); }

void TCustomBeamLoad::SpanSlopes(float& SlopeR1, float& SlopeR2) {
  const double L = fSpan;
  SlopeR1 = 0;
  SlopeR2 = 0;
  if (!(L > 0)) return;
  const double a = LdSpanLoadFrom(), b = LdSpanLoadThru();
  auto m = [this](double x) { return static_cast<double>(RawBMSpanLoadOnly(static_cast<float>(x))); };
  const std::array<double, 2> s = exact_integral::Piecewise2(
      [&](double x) {
        const double mx = m(x);
        return std::array<double, 2>{(L - x) * mx, x * mx};
      },
      0, L, {a, b});
  SlopeR1 = static_cast<float>(s[0] / L);
  SlopeR2 = static_cast<float>(s[1] / L);
}

// ---- Load table

void TCustomBeamLoad::MakeTableTexts() {
  const bool withSpan = fSpan > 0 || IsNaN(fSpan);
  const platform::FormatSettings& fmt = platform::Locale();
  const std::array<float, 4> values =
      withSpan ? std::array<float, 4>{fLd1Val, fLdR1UnfTotLoad, fLdR2UnfTotLoad, LdSpanDefTotal()}
               : std::array<float, 4>{fLd1Val, LdRHCantLoadUnf(), LdRHCantLoadRHCantDef(fRHCantLen), 0};
  TTableMade& made = Kept().TableMade;
  bool same = made.Valid && made.WithSpan == withSpan && made.Typ == fTyp &&
              made.DecimalSeparator == fmt.DecimalSeparator &&
              made.ThousandSeparator == fmt.ThousandSeparator && SameRec(made.Data, fData);
  for (std::size_t i = 0; same && i < values.size(); ++i) same = SameSingle(made.Values[i], values[i]);
  // Only the deflection text is ever written over (by the list): it is the
  // table's own again.
  fTxt10From = Txt10FromTable;
  if (same) return;
  made = {true, fData, fTyp,   fmt.DecimalSeparator, fmt.ThousandSeparator, withSpan, values, {},
          0,    true,  fLd2Val};
}

void TCustomBeamLoad::WriteTableTexts() const {
  if (!fKept) return;
  TTableMade& made = fKept->TableMade;
  if (made.Pending) {
    made.Pending = false;
    // In the locale they were noted in, as the analysis would have written them.
    platform::FormatSettings& fmt = platform::Locale();
    struct TSeparators {
      platform::FormatSettings& Fmt;
      char Dec, Thou;
      ~TSeparators() {
        Fmt.DecimalSeparator = Dec;
        Fmt.ThousandSeparator = Thou;
      }
    } restore{fmt, fmt.DecimalSeparator, fmt.ThousandSeparator};
    fmt.DecimalSeparator = made.DecimalSeparator;
    fmt.ThousandSeparator = made.ThousandSeparator;
    const TBeamLoadRec& data = made.Data;
    const std::array<float, 4>& values = made.Values;
    std::array<std::string, 11>& txt = fTxt;
    txt[1] = std::string(1, TypCharOf(made.Typ));
    // The load's own texts show as typed, never as the sheet's mark-up.
    txt[2] = SheetText(LoadDurCodes[data.Dur]);
    txt[3] = SheetText(data.LdName);
    // A load typed as an expression ("0.5x0.4") is printed with its value
    // beside it, as the column tables print theirs, so that the working can be
    // followed and the value read.
    auto valued = [](const std::string& XP, float Value) {
      const std::string prefix = ExprEqualsPrefix(XP);
      return prefix.empty() ? SheetText(XP)
                            : SheetText(prefix) + FloatToStrDP(AutoDecimals(Value), false, Value);
    };
    if (FirstChar(data.Ld1XP) == '#')
      txt[4] = FloatToStrDP(2, fmt.DecimalSeparator == '.', values[0]) + " [B/F]";
    else
      txt[4] = valued(data.Ld1XP, values[0]);
    txt[5] = SheetText(data.FromXP);
    txt[6] = valued(data.Ld2XP, made.Ld2Val);
    txt[7] = SheetText(data.ThruXP);
    txt[8] = FloatToStrDP(2, false, values[1]);
    if (made.WithSpan) {
      txt[9] = FloatToStrDP(2, false, values[2]);
      txt[10] = FloatToStrDP(1, false, values[3]);
    } else {
      txt[9].clear();
      txt[10] = FloatToStrDP(1, false, values[2]);
    }
    for (int i = 1; i <= 10; ++i) {
      int chars = 0;
      for (char c : txt[i])
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
      fTxw[i] = chars;
    }
    made.Txt10 = txt[10];
    if (fTxt10From == Txt10FromTable) fTxt10From = Txt10AsItStands;
  }
  if (fTxt10From == Txt10FromTable)
    fTxt[10] = made.Txt10;
  else if (fTxt10From == Txt10FromList)
    fTxt[10] = fKept->DefText.Text;
  fTxt10From = Txt10AsItStands;
}

const std::array<std::string, 11>& TCustomBeamLoad::TableTexts() const {
  WriteTableTexts();
  return fTxt;
}

const std::array<int, 11>& TCustomBeamLoad::TableWidths() const {
  WriteTableTexts();
  return fTxw;
}

std::string TCustomBeamLoad::TableLine() const {
  const std::array<std::string, 11>& txt = TableTexts();
  std::string s = txt[1];
  for (int i = 2; i <= 10; ++i) s += "<!>" + txt[i];
  return s;
}

std::string TCustomBeamLoad::CantLine() const { return TableLine(); }
