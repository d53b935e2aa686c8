#include "loads/load_list.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "core/evaluator.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "model/en1990_combinations.h"

// ---- Load kind registry

namespace {

constexpr int LetterCount = 128;
std::array<std::array<TBeamLoadCreator, 2>, LetterCount> gCreators{};
bool gKindsRegistered = false;

void EnsureKindsRegistered() {
  if (gKindsRegistered) return;
  gKindsRegistered = true;
  RegisterBeamLoadKinds();
}

int LetterIndex(char Letter) {
  const int i = static_cast<unsigned char>(Letter);
  return i < LetterCount ? i : -1;
}

bool IsLoadLetter(char Letter) {
  return Letter == 'O' || Letter == 'U' || Letter == 'R' || Letter == 'V' || Letter == 'P';
}

std::string ListErrorTitle(int OwnerId) { return "Beam " + std::to_string(OwnerId) + ": Error"; }

// Sums a float the way a Single result is built: each step stored as a Single.
inline void AddTo(float& Sum, double Term) { Sum = static_cast<float>(Sum + Term); }

// The equations whose sums the list keeps.
bool IsCachedEquation(TEquation Eq) { return Eq <= eq610b; }

// A sum over the loads: each load's own term (0 for a load that does not
// count), a brought-forward load through its child list.
template <class Loads, class OfChildren, class OfLoad>
float ListSum(Loads& loads, OfChildren ofChildren, OfLoad ofLoad) {
  float sum = 0;
  for (auto& ld : loads) {
    if (ld->HasChildList())
      AddTo(sum, ofChildren(*ld->ChildList()));
    else
      AddTo(sum, ofLoad(*ld));
  }
  return sum;
}

// The same under one equation, kept per cached equation.
template <class Loads, class Cache, class OfChildren, class OfLoad>
float CachedSum(Loads& loads, TEquation Eq, Cache& cache, OfChildren ofChildren, OfLoad ofLoad) {
  const auto e = static_cast<std::size_t>(Eq);
  if (IsCachedEquation(Eq) && !std::isnan(cache[e])) return cache[e];
  const float sum = ListSum(loads, ofChildren, ofLoad);
  if (IsCachedEquation(Eq)) cache[e] = sum;
  return sum;
}

// A load's whole unfactored reaction at R1 or R2 (left cantilever, span and
// right cantilever parts).
double R1Parts(TCustomBeamLoad& ld) {
  return static_cast<double>(ld.LdR1UnfLHCantLoad()) + ld.LdR1UnfSpanLoad() + ld.LdR1UnfRHCantLoad();
}
double R2Parts(TCustomBeamLoad& ld) {
  return static_cast<double>(ld.LdR2UnfLHCantLoad()) + ld.LdR2UnfSpanLoad() + ld.LdR2UnfRHCantLoad();
}

// A cantilever root value under one equation: each load's own value factored.
template <class Loads, class Cache, class OfChildren, class OfLoad>
float CachedRootSum(Loads& loads, TEquation Eq, Cache& cache, OfChildren ofChildren, OfLoad ofLoad) {
  return CachedSum(loads, Eq, cache, ofChildren, [&](auto& ld) {
    return ofLoad(ld) * static_cast<double>(en1990::UnfavourableFactor(Eq, ld.IsDead(), ld.Dur()));
  });
}

// Rounds to 0.01 with halves to even (the default rounding mode).
double Round2Even(double X) { return std::nearbyint(X * 100) / 100; }

// The parts a load has, from where it acts; a part it lacks contributes
// nothing, so its moment and shear need not be asked. Unknown: all three.
constexpr unsigned kLH = 1, kSpan = 2, kRH = 4;
unsigned PartsOf(TCustomBeamLoad& Ld) {
  Ld.LdSpanLoadUnf();  // the parts, and with them the class, are current
  switch (Ld.LdWhereActs()) {
    case waLHCant:
      return kLH;
    case waLHCantSpan:
      return kLH | kSpan;
    case waSpanOnly:
      return kSpan;
    case waSpanRHCant:
      return kSpan | kRH;
    case waRHCant:
      return kRH;
    default:
      return kLH | kSpan | kRH;
  }
}

// A length counts as a cantilever when above 0, or when it is not a number.
bool IsCantLength(float Len) { return !(Len <= 0); }

}  // namespace

void SetBeamLoadCreator(char Letter, bool CantOnly, TBeamLoadCreator Creator) {
  // The program's kinds first, so that a test's stand-in is not overwritten later.
  EnsureKindsRegistered();
  const int i = LetterIndex(Letter);
  if (i >= 0) gCreators[i][CantOnly ? 1 : 0] = Creator;
}

TBeamLoadCreator BeamLoadCreator(char Letter, bool CantOnly) {
  EnsureKindsRegistered();
  const int i = LetterIndex(Letter);
  return i >= 0 ? gCreators[i][CantOnly ? 1 : 0] : nullptr;
}

void ResetBeamLoadKinds() {
  gCreators = {};
  gKindsRegistered = false;
}

// ---- The list

TCustomBeamLoadList::TCustomBeamLoadList() {
  // Caches start not computed, so that a question asked before the first
  // RedoAll is answered rather than read as 0.
  const float n = NaNSingle();
  for (TEqSingles* a : {&fReactR1, &fReactR2, &fReactR1Dead, &fReactR2Dead, &fReactR1Live, &fReactR2Live,
                        &fRootBMLHCant, &fRootBMRHCant, &fRootSFLHCant, &fRootSFRHCant})
    a->fill(n);
  fSpanMaxBM.LdValue = n;
  for (auto& r : fSpanMaxSF) r.LdValue = n;
  for (auto& r : fSpanMaxSFUnf) r.LdValue = n;
  for (TValPos* r : {&fLHCantMaxBM, &fLHCantMaxSF, &fLHCantMaxBMUnf, &fLHCantMaxSFUnf, &fRHCantMaxBM,
                     &fRHCantMaxBMUnf, &fRHCantMaxSF, &fRHCantMaxSFUnf})
    r->LdValue = n;
}

TCustomBeamLoadList::~TCustomBeamLoadList() {
  fNotes.reset();
  fLoads.clear();
}

TCustomBeamLoad* TCustomBeamLoadList::GetLoad(int x) const {
  if (x < 0 || x >= Count()) return nullptr;
  return fLoads[static_cast<std::size_t>(x)].get();
}

TBeamLoadTyp TCustomBeamLoadList::GetLoadTyp(int x) const { return GetLoad(x)->Typ(); }
char TCustomBeamLoadList::GetLoadTypCh(int x) const { return GetLoad(x)->Data().TypChr; }
TLoadDur TCustomBeamLoadList::GetLoadDur(int x) const { return GetLoad(x)->Dur(); }
std::string TCustomBeamLoadList::GetLoadDurXP(int x) const { return GetLoad(x)->DurXP(); }
std::string TCustomBeamLoadList::GetLoadName(int x) const { return GetLoad(x)->LdName(); }
std::string TCustomBeamLoadList::GetLoad1XP(int x) const { return GetLoad(x)->Ld1XP(); }
std::string TCustomBeamLoadList::GetLoadFromXP(int x) const { return GetLoad(x)->FromXP(); }
std::string TCustomBeamLoadList::GetLoad2XP(int x) const { return GetLoad(x)->Ld2XP(); }
std::string TCustomBeamLoadList::GetLoadThruXP(int x) const { return GetLoad(x)->ThruXP(); }
float TCustomBeamLoadList::GetLoadW1(int x) const { return GetLoad(x)->Ld1Val(); }
float TCustomBeamLoadList::GetLoadW2(int x) const { return GetLoad(x)->Ld2Val(); }
float TCustomBeamLoadList::GetLoadFrom(int x) const { return GetLoad(x)->fFrom; }
float TCustomBeamLoadList::GetLoadThru(int x) const { return GetLoad(x)->fThru; }

void TCustomBeamLoadList::ZapLoads() { fLoads.clear(); }

void TCustomBeamLoadList::SetSpan(float Value) {
  if (SameSingle(Value, fSpan)) return;
  fSpan = Value;
  // The loads take the span without dropping their results; RedoAll follows.
  for (auto& ld : fLoads) ld->fSpan = Value;
  fEdited = true;
}

void TCustomBeamLoadList::SetOwnerId(int Value) { fOwnerId = Value; }
void TCustomBeamLoadList::SetPrintLoadDiagram(bool Value) { fPrintLoadDiagram = Value; }
void TCustomBeamLoadList::SetPrintBMSFDiagram(bool Value) { fPrintBMSFDiagram = Value; }

platform::TStringList& TCustomBeamLoadList::Notes() {
  if (!fNotes) fNotes = std::make_unique<platform::TStringList>();
  return *fNotes;
}

// ---- Building and maintaining

TCustomBeamLoad* TCustomBeamLoadList::AddLoad(const TBeamLoadRec& Dta) {
  if (!IsLoadLetter(Dta.TypChr)) return nullptr;
  if (Count() >= MaxBeamLoads) {
    ShowErrorBox(ListErrorTitle(fOwnerId),
                 "A beam can hold at most " + std::to_string(MaxBeamLoads) + " loads: load \"" + Dta.LdName +
                     "\" was not added",
                 "Item " + std::to_string(fOwnerId));
    return nullptr;
  }

  TBeamLoadRec rec = Dta;
  const bool cantOnly = !(fSpan > 0 || std::isnan(fSpan));
  if (cantOnly && rec.TypChr == 'U') {
    ShowFlashMessage("Please enter UDL on cantilever as a part UDL", "");
    rec.TypChr = 'R';
    rec.FromXP = "0 ?";
    rec.ThruXP = "L ?";
  }

  const TBeamLoadCreator creator = BeamLoadCreator(rec.TypChr, cantOnly);
  if (creator == nullptr) {
    ShowErrorBox(ListErrorTitle(fOwnerId),
                 std::string("No load class for type ") + rec.TypChr +
                     (cantOnly ? " on a cantilever" : " on a span") + ": load \"" + rec.LdName +
                     "\" was not added",
                 "Item " + std::to_string(fOwnerId));
    return nullptr;
  }
  std::unique_ptr<TCustomBeamLoad> ld = creator(rec, this);
  if (!ld) return nullptr;
  if (rec.TypChr == 'O') ld->SetDur(duDead);
  ld->SetEdited(true);
  fLoads.push_back(std::move(ld));
  return fLoads.back().get();
}

void TCustomBeamLoadList::SortByType() {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (std::size_t i = 0; i + 1 < fLoads.size(); ++i) {
      if (fLoads[i]->Typ() > fLoads[i + 1]->Typ()) {
        std::swap(fLoads[i], fLoads[i + 1]);
        swapped = true;
      }
    }
  }
}

void TCustomBeamLoadList::CalcLoadCount() {
  fOWLoadCount = fUDLCount = fRLCount = fVLCount = fPLCount = 0;
  for (const auto& ld : fLoads) {
    switch (ld->TypChar()) {
      case 'O':
        ++fOWLoadCount;
        break;
      case 'U':
        ++fUDLCount;
        break;
      case 'R':
        ++fRLCount;
        break;
      case 'V':
        ++fVLCount;
        break;
      case 'P':
        ++fPLCount;
        break;
      default:
        break;
    }
  }
  SortByType();
  fLoadCount = Count();
  fLastLoad = Count() - 1;
  fFirstOWLoad = 0;
  fLastOWLoad = fOWLoadCount - 1;
  fFirstUDL = fOWLoadCount;
  fLastUDL = fFirstUDL + fUDLCount - 1;
  fFirstRL = fFirstUDL + fUDLCount;
  fLastRL = fFirstRL + fRLCount - 1;
  fFirstVL = fFirstRL + fRLCount;
  fLastVL = fFirstVL + fVLCount - 1;
  fFirstPL = fFirstVL + fVLCount;
  fLastPL = fFirstPL + fPLCount - 1;
}

void TCustomBeamLoadList::CalcExtents() {
  const bool onlyOW = Count() == 1 && fLoads[0]->LdName() == "o.w.";
  const float start = (Count() == 0 || onlyOW) ? 0.0f : NaNSingle();
  fMinFrom = fMinThru = fMaxFrom = fMaxThru = start;
  // The own weight takes its extent from the other loads.
  for (const auto& ld : fLoads) {
    if (ld->LdName() == "o.w.") continue;
    const float F = ld->From();
    const float T = ld->Thru();
    if (std::isnan(fMinFrom) || F < fMinFrom) fMinFrom = F;
    if (std::isnan(fMaxFrom) || F > fMaxFrom) fMaxFrom = F;
    if (std::isnan(fMinThru) || T < fMinThru) fMinThru = T;
    if (std::isnan(fMaxThru) || T > fMaxThru) fMaxThru = T;
  }
  fLHCantLen = fMinFrom >= 0 ? 0.0f : std::fabs(fMinFrom);
  fRHCantLen = fSpan >= fMaxThru ? 0.0f : fMaxThru - fSpan;

  if (fSpan > 0 || std::isnan(fSpan))
    fIsBeam = true;
  else if (fSpan < 0)
    fIsBeam = false;
  else
    fIsBeam = Count() == 0 || (Count() == 1 && fLoads[0]->IsOWLoad());
  fIsCantOnly = fSpan == 0 && Count() > 0;
  fIsLHCantBeam = fIsBeam && IsCantLength(fLHCantLen);
  fIsRHCantBeam = fIsBeam && IsCantLength(fRHCantLen);
  fIsCantBeam = fIsLHCantBeam || fIsRHCantBeam;
  fIsBeamNoCants = fIsBeam && !fIsCantBeam;
}

void TCustomBeamLoadList::CheckListStatus() {
  for (auto& ld : fLoads) ld->CheckStatus();
}

void TCustomBeamLoadList::RedoAll() {
  fEdited = false;
  ResetFields();
  CheckListStatus();
  for (auto& ld : fLoads) ld->SetSpans(fSpan, fLHCantLen, fRHCantLen);
  for (auto& ld : fLoads) ld->Redo();
  CalcLoadCount();
  CalcExtents();
  for (auto& ld : fLoads) ld->SetSpans(fSpan, fLHCantLen, fRHCantLen);
  CalcSpanMaxBMs();
  CalcSpanMaxSFs();
  FillDefTexts();
}

void TCustomBeamLoadList::ResetFields() {
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      if (TCustomBeamLoadList* child = ld->ChildList()) child->ResetFields();
    } else {
      ld->ResetResults();
    }
  }
  const float n = NaNSingle();
  for (int e = eqNoFactor; e <= eq610b; ++e) {
    for (TEqSingles* a : {&fReactR1, &fReactR2, &fReactR1Dead, &fReactR2Dead, &fReactR1Live, &fReactR2Live,
                          &fRootBMLHCant, &fRootBMRHCant, &fRootSFLHCant, &fRootSFRHCant})
      (*a)[static_cast<std::size_t>(e)] = n;
  }
  fSpanMaxBM.LdValue = n;
  for (auto& r : fSpanMaxSF) r.LdValue = n;
  for (auto& r : fSpanMaxSFUnf) r.LdValue = n;
  for (TValPos* r : {&fLHCantMaxBM, &fLHCantMaxSF, &fLHCantMaxBMUnf, &fLHCantMaxSFUnf, &fRHCantMaxBM,
                     &fRHCantMaxBMUnf, &fRHCantMaxSF, &fRHCantMaxSFUnf})
    r->LdValue = n;
  fLHCantDefs = fSpanDefs = fRHCantDefs = TDefSet{};
}

void TCustomBeamLoadList::MarkAllChanged() {
  ResetFields();
  for (auto& ld : fLoads) ld->SetEdited(true);
}

std::unique_ptr<TCustomBeamLoadList> TCustomBeamLoadList::CreateChildList() {
  auto child = std::make_unique<TBeamLoadList>();
  child->fOwnerList = this;
  return child;
}

void TCustomBeamLoadList::Assign(const TCustomBeamLoadList* SrcList) {
  if (SrcList == nullptr) {
    ShowErrorBox(ListErrorTitle(fOwnerId), "Error: cannot assign undefined load list");
    return;
  }
  if (SrcList == this) return;
  try {
    ZapLoads();
    fLocation = SrcList->Location();
    SetSpan(SrcList->Span());
    SetOwnerId(SrcList->OwnerId());
    SetPrintLoadDiagram(SrcList->PrintLoadDiagram());
    SetPrintBMSFDiagram(SrcList->PrintBMSFDiagram());
    fAutoOW = SrcList->AutoOW();
    // Rebuilt from the data records: child lists and results are made anew.
    for (int i = 0; i < SrcList->Count(); ++i) AddLoad(SrcList->GetLoad(i)->DataRec());
    if (SrcList->HasNotes()) {
      const auto lines = SrcList->NotesIfAny()->Lines();
      platform::TStringList& notes = Notes();
      notes.Clear();
      for (const auto& line : lines) notes.Add(line);
    } else if (fNotes) {
      fNotes->Clear();
    }
  } catch (const std::exception& e) {
    ShowErrorBox(ListErrorTitle(fOwnerId), std::string("Error assigning beam load list: ") + e.what());
  }
}

std::unique_ptr<TCustomBeamLoadList> TCustomBeamLoadList::CopyOfLoadList() {
  auto copy = std::make_unique<TBeamLoadList>();
  copy->Assign(this);
  return copy;
}

bool TCustomBeamLoadList::FillBuffer(TBeamLoadBuffer& Buf, int Start) {
  const int last = static_cast<int>(Buf.size()) - 1;
  if (Start < 0 || Start + Count() - 1 > last) {
    ShowErrorBox(ListErrorTitle(fOwnerId),
                 "The " + std::to_string(Count()) + " loads do not fit the load table (at most " +
                     std::to_string(std::max(0, last - std::max(0, Start) + 1)) +
                     " rows): nothing was copied",
                 "Item " + std::to_string(fOwnerId));
    return false;
  }
  for (int i = 0; i < Count(); ++i)
    Buf[static_cast<std::size_t>(Start + i)] = fLoads[static_cast<std::size_t>(i)]->DataRec();
  for (int i = Start + Count(); i <= last; ++i) Buf[static_cast<std::size_t>(i)] = BlankBeamLoadRec();
  return true;
}

// ---- Reactions and combinations

float TCustomBeamLoadList::GetReactR1(TEquation Eq) {
  const bool withSpan = fSpan > 0;
  return CachedSum(
      fLoads, Eq, fReactR1, [Eq](TCustomBeamLoadList& c) { return c.GetReactR1(Eq); },
      [Eq, withSpan](TCustomBeamLoad& ld) -> double {
        const double lh = ld.LdR1UnfLHCantLoad(), sp = ld.LdR1UnfSpanLoad(), rh = ld.LdR1UnfRHCantLoad();
        const bool dead = ld.IsDead();
        switch (Eq) {
          case eqNoFactor:
            // An imposed load on the RH cantilever would lift R1: left out.
            return IsImposedDur(ld.Dur()) ? lh + sp : lh + sp + rh;
          case eqNoFactorAllLoads:
            return lh + sp + rh;
          case eq610:
          case eq610a:
          case eq610b: {
            const double f = en1990::UnfavourableFactor<double>(Eq, dead, ld.Dur());
            if (withSpan) return dead ? f * (lh + sp) + rh : f * (lh + sp);
            return f * rh;
          }
          case eq610acc:
            return ld.ReactR1(eq610acc);
          case eqFactored:
            break;
        }
        return 0;
      });
}

float TCustomBeamLoadList::GetReactR2(TEquation Eq) {
  return CachedSum(
      fLoads, Eq, fReactR2, [Eq](TCustomBeamLoadList& c) { return c.GetReactR2(Eq); },
      [Eq](TCustomBeamLoad& ld) -> double {
        const double lh = ld.LdR2UnfLHCantLoad(), sp = ld.LdR2UnfSpanLoad(), rh = ld.LdR2UnfRHCantLoad();
        const bool dead = ld.IsDead();
        switch (Eq) {
          case eqNoFactor:
            return dead ? lh + sp + rh : sp + rh;
          case eqNoFactorAllLoads:
            return lh + sp + rh;
          case eq610:
          case eq610a:
          case eq610b: {
            const double f = en1990::UnfavourableFactor<double>(Eq, dead, ld.Dur());
            return dead ? f * (sp + rh) + lh : f * (sp + rh);
          }
          case eq610acc:
            return ld.ReactR2(eq610acc);
          case eqFactored:
            break;
        }
        return 0;
      });
}

float TCustomBeamLoadList::GetReactR1Dead(TEquation Eq) {
  const bool withSpan = fSpan > 0;
  return CachedSum(
      fLoads, Eq, fReactR1Dead, [Eq](TCustomBeamLoadList& c) { return c.GetReactR1Dead(Eq); },
      [Eq, withSpan](TCustomBeamLoad& ld) -> double {
        if (ld.Dur() != duDead) return 0;
        const double lh = ld.LdR1UnfLHCantLoad(), sp = ld.LdR1UnfSpanLoad(), rh = ld.LdR1UnfRHCantLoad();
        switch (Eq) {
          case eqNoFactor:
          case eqNoFactorAllLoads:
            return lh + sp + rh;
          case eq610:
          case eq610a:
          case eq610b: {
            const double f = en1990::UnfavourableFactor<double>(Eq, true, duDead);
            return withSpan ? f * (lh + sp) + rh : f * rh;
          }
          case eq610acc:
            return ld.ReactR1(eq610acc);
          case eqFactored:
            break;
        }
        return 0;
      });
}

float TCustomBeamLoadList::GetReactR2Dead(TEquation Eq) {
  return CachedSum(
      fLoads, Eq, fReactR2Dead, [Eq](TCustomBeamLoadList& c) { return c.GetReactR2Dead(Eq); },
      [Eq](TCustomBeamLoad& ld) -> double {
        if (ld.Dur() != duDead) return 0;
        const double lh = ld.LdR2UnfLHCantLoad(), sp = ld.LdR2UnfSpanLoad(), rh = ld.LdR2UnfRHCantLoad();
        switch (Eq) {
          case eqNoFactor:
          case eqNoFactorAllLoads:
            return lh + sp + rh;
          case eq610:
          case eq610a:
          case eq610b:
            return en1990::UnfavourableFactor<double>(Eq, true, duDead) * (sp + rh) + lh;
          case eq610acc:
            return ld.ReactR2(eq610acc);
          case eqFactored:
            break;
        }
        return 0;
      });
}

float TCustomBeamLoadList::GetReactR1Live(TEquation Eq) {
  const bool withSpan = fSpan > 0;
  return CachedSum(
      fLoads, Eq, fReactR1Live, [Eq](TCustomBeamLoadList& c) { return c.GetReactR1Live(Eq); },
      [Eq, withSpan](TCustomBeamLoad& ld) -> double {
        if (!IsImposedDur(ld.Dur())) return 0;
        const double lh = ld.LdR1UnfLHCantLoad(), sp = ld.LdR1UnfSpanLoad(), rh = ld.LdR1UnfRHCantLoad();
        switch (Eq) {
          case eqNoFactor:
            return lh + sp;
          case eqNoFactorAllLoads:
            return lh + sp + rh;
          case eq610:
          case eq610a:
          case eq610b: {
            const double f = en1990::UnfavourableFactor<double>(Eq, false, ld.Dur());
            return withSpan ? f * (lh + sp) : f * rh;
          }
          case eq610acc:
            return ld.ReactR1(eq610acc);
          case eqFactored:
            break;
        }
        return 0;
      });
}

float TCustomBeamLoadList::GetReactR2Live(TEquation Eq) {
  return CachedSum(
      fLoads, Eq, fReactR2Live, [Eq](TCustomBeamLoadList& c) { return c.GetReactR2Live(Eq); },
      [Eq](TCustomBeamLoad& ld) -> double {
        if (!IsImposedDur(ld.Dur())) return 0;
        const double lh = ld.LdR2UnfLHCantLoad(), sp = ld.LdR2UnfSpanLoad(), rh = ld.LdR2UnfRHCantLoad();
        switch (Eq) {
          case eqNoFactor:
            return sp + rh;
          case eqNoFactorAllLoads:
            return lh + sp + rh;
          case eq610:
          case eq610a:
          case eq610b:
            return en1990::UnfavourableFactor<double>(Eq, false, ld.Dur()) * (sp + rh);
          case eq610acc:
            return ld.ReactR2(eq610acc);
          case eqFactored:
            break;
        }
        return 0;
      });
}

float TCustomBeamLoadList::R1FactMax() {
  if (ProjectEquation() != eq610a) return GetReactR1(eq610);
  const float a = GetReactR1(eq610a);
  const float b = GetReactR1(eq610b);
  return b >= a ? b : a;
}

float TCustomBeamLoadList::R2FactMax() {
  if (ProjectEquation() != eq610a) return GetReactR2(eq610);
  const float a = GetReactR2(eq610a);
  const float b = GetReactR2(eq610b);
  return b >= a ? b : a;
}

float TCustomBeamLoadList::R1FactMin() {
  float sum = 0;
  for (auto& ld : fLoads) {
    const double lh = ld->LdR1UnfLHCantLoad(), sp = ld->LdR1UnfSpanLoad(), rh = ld->LdR1UnfRHCantLoad();
    const bool dead = ld->IsDead();
    if (ld->Dur() == duTotal)
      AddTo(sum, lh + sp + rh);
    else if (!dead)
      AddTo(sum, en1990::Factor610<double>(dead) * rh);
    else
      AddTo(sum, en1990::FavourableFactor<double>(eq610, dead, ld->Dur()) * (lh + sp) +
                     en1990::Factor610<double>(dead) * rh);
  }
  return sum;
}

float TCustomBeamLoadList::R2FactMin() {
  float sum = 0;
  for (auto& ld : fLoads) {
    const double lh = ld->LdR2UnfLHCantLoad(), sp = ld->LdR2UnfSpanLoad(), rh = ld->LdR2UnfRHCantLoad();
    const bool dead = ld->IsDead();
    if (!dead)
      AddTo(sum, en1990::Factor610<double>(dead) * lh);
    else
      AddTo(sum, en1990::FavourableFactor<double>(eq610, dead, ld->Dur()) * (sp + rh) +
                     en1990::Factor610<double>(dead) * lh);
  }
  return sum;
}

float TCustomBeamLoadList::R1UnfAllLoads() {
  const bool cantOnly = !(fSpan > 0);
  return ListSum(
      fLoads, [](TCustomBeamLoadList& c) { return c.R1UnfAllLoads(); },
      [cantOnly](TCustomBeamLoad& ld) -> double {
        const double lh = ld.LdR1UnfLHCantLoad(), sp = ld.LdR1UnfSpanLoad(), rh = ld.LdR1UnfRHCantLoad();
        return ld.IsDead() || ld.Dur() == duTotal || cantOnly ? lh + sp + rh : lh + sp;
      });
}

float TCustomBeamLoadList::R2UnfAllLoads() {
  return ListSum(
      fLoads, [](TCustomBeamLoadList& c) { return c.R2UnfAllLoads(); },
      [](TCustomBeamLoad& ld) -> double {
        const double lh = ld.LdR2UnfLHCantLoad(), sp = ld.LdR2UnfSpanLoad(), rh = ld.LdR2UnfRHCantLoad();
        return ld.IsDead() || ld.Dur() == duTotal ? lh + sp + rh : sp + rh;
      });
}

float TCustomBeamLoadList::R1UnfAllDeadLoads() {
  return ListSum(
      fLoads, [](TCustomBeamLoadList& c) { return c.R1UnfAllDeadLoads(); },
      [](TCustomBeamLoad& ld) -> double {
        if (IsImposedDur(ld.Dur())) return 0;
        if (ld.Edited()) ld.Redo();
        return R1Parts(ld);
      });
}

float TCustomBeamLoadList::R2UnfAllDeadLoads() {
  return ListSum(
      fLoads, [](TCustomBeamLoadList& c) { return c.R2UnfAllDeadLoads(); },
      [](TCustomBeamLoad& ld) { return ld.Dur() == duDead ? R2Parts(ld) : 0.0; });
}

float TCustomBeamLoadList::R1UnfAllLiveLoads() {
  return ListSum(
      fLoads, [](TCustomBeamLoadList& c) { return c.R1UnfAllLiveLoads(); },
      [](TCustomBeamLoad& ld) { return IsImposedDur(ld.Dur()) ? R1Parts(ld) : 0.0; });
}

float TCustomBeamLoadList::R2UnfAllLiveLoads() {
  return ListSum(
      fLoads, [](TCustomBeamLoadList& c) { return c.R2UnfAllLiveLoads(); },
      [](TCustomBeamLoad& ld) { return IsImposedDur(ld.Dur()) ? R2Parts(ld) : 0.0; });
}

float TCustomBeamLoadList::GetRootBMLHCant(TEquation Eq) {
  return CachedRootSum(
      fLoads, Eq, fRootBMLHCant, [Eq](TCustomBeamLoadList& c) { return c.GetRootBMLHCant(Eq); },
      [](TCustomBeamLoad& ld) { return ld.LdRootBMUnfLHCant(); });
}

float TCustomBeamLoadList::GetRootBMRHCant(TEquation Eq) {
  return CachedRootSum(
      fLoads, Eq, fRootBMRHCant, [Eq](TCustomBeamLoadList& c) { return c.GetRootBMRHCant(Eq); },
      [](TCustomBeamLoad& ld) { return ld.LdRootBMUnfRHCant(); });
}

float TCustomBeamLoadList::GetRootSFLHCant(TEquation Eq) {
  return CachedRootSum(
      fLoads, Eq, fRootSFLHCant, [Eq](TCustomBeamLoadList& c) { return c.GetRootSFLHCant(Eq); },
      [](TCustomBeamLoad& ld) { return ld.LdRootSFUnfLHCant(); });
}

float TCustomBeamLoadList::GetRootSFRHCant(TEquation Eq) {
  return CachedRootSum(
      fLoads, Eq, fRootSFRHCant, [Eq](TCustomBeamLoadList& c) { return c.GetRootSFRHCant(Eq); },
      [](TCustomBeamLoad& ld) { return ld.LdRootSFUnfRHCant(); });
}

float TCustomBeamLoadList::TotLoad(TEquation Equation) {
  return ListSum(
      fLoads, [Equation](TCustomBeamLoadList& c) { return c.TotLoad(Equation); },
      [Equation](TCustomBeamLoad& ld) -> double {
        const double W =
            static_cast<double>(ld.LdLHCantLoadUnf()) + ld.LdSpanLoadUnf() + ld.LdRHCantLoadUnf();
        const bool dead = ld.IsDead();
        switch (Equation) {
          case eqNoFactor:
          case eqNoFactorAllLoads:
            return W;
          case eq610acc:
            return 0;
          default:
            // eqFactored totals as 6.10.
            return en1990::UnfavourableFactor(Equation == eqFactored ? eq610 : Equation, dead, ld.Dur()) * W;
        }
      });
}

void TCustomBeamLoadList::FillReacts(int ReactNo, TDurValueArray& TDV) {
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      ld->ChildList()->FillReacts(ReactNo, TDV);
      continue;
    }
    const float r = ReactNo == 1 ? ld->LdR1comp() : ld->LdR2comp();
    TDV.SetDurVal(ld->Dur(), TDV.GetDurVal(ld->Dur()) + r);
  }
}

float TCustomBeamLoadList::PLDeadAt(float p) {
  return ListSum(
      fLoads, [p](TCustomBeamLoadList& c) { return c.PLDeadAt(p); },
      [p](TCustomBeamLoad& ld) -> double {
        const bool here = ld.Typ() == aPL && std::fabs(static_cast<double>(ld.From()) - p) < 0.0005;
        return here && ld.Dur() == duDead ? ld.Ld1Val() : 0;
      });
}

float TCustomBeamLoadList::PLLiveAt(float p) {
  return ListSum(
      fLoads, [p](TCustomBeamLoadList& c) { return c.PLLiveAt(p); },
      [p](TCustomBeamLoad& ld) -> double {
        const bool here = ld.Typ() == aPL && std::fabs(static_cast<double>(ld.From()) - p) < 0.0005;
        return here && ld.Dur() != duDead ? ld.Ld1Val() : 0;
      });
}

// ---- Moments and shears

float TCustomBeamLoadList::BMat(float p, TLiveOn LL, TLoadDurs LdDurs, TEquation Equation) {
  float sum = 0;
  BMatEqs(p, LL, LdDurs, &Equation, 1, &sum);
  return sum;
}

// The searches ask one position under two equations: the loads' raw moments
// are asked once and factored for each; each result is that of BMat.
void TCustomBeamLoadList::BMatEqs(float p, TLiveOn LL, TLoadDurs LdDurs, const TEquation* Eqs, int N,
                                  float* Out) {
  for (int k = 0; k < N; ++k) Out[k] = 0;
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      TCustomBeamLoadList* child = ld->ChildList();
      for (int k = 0; k < N; ++k) AddTo(Out[k], child->BMat(p, LL, LdDurs, Eqs[k]));
      continue;
    }
    if (!LdDurs.Contains(ld->Dur())) continue;
    const unsigned parts = PartsOf(*ld);
    const double lh = (parts & kLH) ? ld->RawBMLHCantLoadOnly(p) : 0.0f;
    const double sp = (parts & kSpan) ? ld->RawBMSpanLoadOnly(p) : 0.0f;
    const double rh = (parts & kRH) ? ld->RawBMRHCantLoadOnly(p) : 0.0f;
    const bool imposed = IsImposedDur(ld->Dur());
    for (int k = 0; k < N; ++k) {
      const TEquation eq = Eqs[k];
      const double h = (parts & kLH) ? lh * ld->LHCantFactor(p, eq) : 0.0;
      const double g = (parts & kSpan) ? sp * ld->SpanFactor(p, eq) : 0.0;
      const double f = (parts & kRH) ? rh * ld->RHCantFactor(p, eq) : 0.0;
      float& sum = Out[k];
      if (!imposed) {
        AddTo(sum, h + g + f);
        continue;
      }
      switch (LL) {
        case loSpanOnly:
          AddTo(sum, g);
          break;
        case loCantOnly:
          AddTo(sum, h + f);
          break;
        case loAll:
          AddTo(sum, h + g + f);
          break;
        case loMax:
          // Each imposed load takes its own worst placing.
          if (std::fabs(h + g + f) < std::fabs(h + f))
            AddTo(sum, h + f);
          else if (std::fabs(h + g + f) >= std::fabs(g))
            AddTo(sum, h + g + f);
          else
            AddTo(sum, g);
          break;
      }
    }
  }
}

float TCustomBeamLoadList::SFat(float p, TLiveOn LL, TEquation Equation) {
  float v = 0;
  SFatEqs(p, LL, &Equation, 1, &v);
  return v;
}

void TCustomBeamLoadList::SFatEqs(float p, TLiveOn LL, const TEquation* Eqs, int N, float* Out) {
  constexpr int MaxEqs = 4;
  // The favourable sums take 1.0 or 0 whatever the equation.
  float favL = 0, favS = 0, favR = 0;
  float unfL[MaxEqs] = {}, unfS[MaxEqs] = {}, unfR[MaxEqs] = {}, children[MaxEqs] = {};
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      TCustomBeamLoadList* child = ld->ChildList();
      for (int k = 0; k < N; ++k) AddTo(children[k], child->SFat(p, LL, Eqs[k]));
      continue;
    }
    const double mn = ld->SFMinFactor();
    const unsigned parts = PartsOf(*ld);
    const double l = (parts & kLH) ? ld->RawSFLHCantLoadOnly(p) : 0.0;
    const double s = (parts & kSpan) ? ld->RawSFSpanLoadOnly(p) : 0.0;
    const double r = (parts & kRH) ? ld->RawSFRHCantLoadOnly(p) : 0.0;
    AddTo(favL, l * mn);
    AddTo(favS, s * mn);
    AddTo(favR, r * mn);
    for (int k = 0; k < N; ++k) {
      const double mx = ld->SFMaxFactor(Eqs[k]);
      AddTo(unfL[k], l * mx);
      AddTo(unfS[k], s * mx);
      AddTo(unfR[k], r * mx);
    }
  }
  for (int k = 0; k < N; ++k) {
    // All unfavourable first, then the other seven placings in a fixed order.
    const float combos[8] = {
        unfL[k] + unfS[k] + unfR[k], favL + favS + favR,       favL + favS + unfR[k],
        favL + unfS[k] + favR,       favL + unfS[k] + unfR[k], unfL[k] + favS + favR,
        unfL[k] + favS + unfR[k],    unfL[k] + unfS[k] + favR,
    };
    float best = combos[0];
    for (int i = 1; i < 8; ++i)
      if (std::fabs(combos[i]) > std::fabs(best)) best = combos[i];
    Out[k] = best + children[k];
  }
}

float TCustomBeamLoadList::ChartBMat(float p) {
  float sum = 0;
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      AddTo(sum, ld->ChildList()->ChartBMat(p));
      continue;
    }
    const double m = static_cast<double>(ld->RawBMLHCantLoadOnly(p)) + ld->RawBMSpanLoadOnly(p) +
                     ld->RawBMRHCantLoadOnly(p);
    AddTo(sum, m * en1990::Factor610(!IsImposedDur(ld->Dur())));
  }
  return sum;
}

float TCustomBeamLoadList::ChartSFat(float p) { return SFat(p, loAll, eq610); }

float TCustomBeamLoadList::PartBMat(TEquation Eq, float x) {
  switch (Eq) {
    case eq610a:
    case eq610b: {
      const float a = BMat(x, loSpanOnly, AllLoadDurs, eq610a);
      const float b = BMat(x, loSpanOnly, AllLoadDurs, eq610b);
      return b >= a ? b : a;
    }
    case eq610acc:
      return 0;
    default:
      return BMat(x, loSpanOnly, AllLoadDurs, Eq);
  }
}

float TCustomBeamLoadList::DistLoadAt(float p, TLoadDurs LdDurs, TEquation Equation) {
  float sum = 0;
  for (auto& ld : fLoads) {
    if (ld->HasChildList())
      AddTo(sum, ld->ChildList()->DistLoadAt(p, LdDurs, Equation));
    else if (LdDurs.Contains(ld->Dur()))
      AddTo(sum, ld->DistLoadAt(p, LdDurs, Equation));
  }
  return sum;
}

float TCustomBeamLoadList::HoggingSpanBMat(float p, TLoadDurs LdDurs, TEquation Equation) {
  CheckListStatus();
  float sum = 0;
  for (auto& ld : fLoads) {
    if (ld->HasChildList())
      AddTo(sum, ld->ChildList()->HoggingSpanBMat(p, LdDurs, Equation));
    else if (LdDurs.Contains(ld->Dur()))
      AddTo(sum, ld->HoggingSpanBMat(p, Equation));
  }
  return sum;
}

float TCustomBeamLoadList::LoadBetweenUnf(float p1, float p2) {
  float sum = 0;
  for (auto& ld : fLoads) AddTo(sum, ld->LdUnfLoadBetween(p1, p2));
  return sum;
}

std::vector<TEquation> TCustomBeamLoadList::ProjectEquations() {
  if (ProjectEquation() == eq610a) return {eq610a, eq610b};
  return {eq610};
}

// ---- The span searches
//
// Each search asks the moment (or shear) at a fixed list of positions under
// one or two equations. One sweep asks every position once under all the
// equations wanted, and each search then reads its equations' values in its
// own order, so the results are those of searching one by one.

struct TCustomBeamLoadList::TSweep {
  int n = 0;
  TEquation eqs[4];
  std::vector<float> x;
  std::vector<std::array<float, 4>> v;
  int Index(TEquation Eq) const {
    for (int k = 0; k < n; ++k)
      if (eqs[k] == Eq) return k;
    return -1;
  }
  void Add(float X, const float* Values) {
    x.push_back(X);
    v.push_back({Values[0], Values[1], Values[2], Values[3]});
  }
};

namespace {

// The equations of a moment or shear search, without repeats.
void AddEquations(TEquation* Eqs, int& N, std::initializer_list<TEquation> More) {
  for (TEquation e : More) {
    bool have = false;
    for (int k = 0; k < N; ++k) have = have || Eqs[k] == e;
    if (!have) Eqs[N++] = e;
  }
}

}  // namespace

// Moment positions: mid-span; the point loads on the span; R1 and R2 when a
// cantilever is there; 121 grid points. Returns the number of point loads.
int TCustomBeamLoadList::SweepBM(TSweep& S) {
  float v[4] = {0, 0, 0, 0};
  auto at = [&](float x) {
    BMatEqs(x, loAll, AllLoadDurs, S.eqs, S.n, v);
    S.Add(x, v);
  };
  at(static_cast<float>(fSpan / 2.0));
  int pls = 0;
  for (int i = fFirstPL; i <= fLastPL; ++i) {
    TCustomBeamLoad* ld = GetLoad(i);
    if (ld == nullptr) continue;
    const float f = ld->From();
    if (f > 0 && f < fSpan) {
      at(f);
      ++pls;
    }
  }
  if (fIsLHCantBeam) at(0);
  if (fIsRHCantBeam) at(fSpan);
  const float g = static_cast<float>(fSpan / 120.0);
  for (int i = 0; i <= 120; ++i) at(static_cast<float>(i * static_cast<double>(g)));
  return pls;
}

void TCustomBeamLoadList::PickBM(const TSweep& S, int PLs, const std::vector<TEquation>& Eqs, TValPos& Ans) {
  std::vector<int> ks;
  for (TEquation e : Eqs) ks.push_back(S.Index(e));
  Ans = {S.v[0][static_cast<std::size_t>(ks[0])], S.x[0], Eqs[0]};
  float e = std::fabs(Ans.LdValue);
  auto consider = [&](std::size_t j, std::size_t k) {
    const float value = S.v[j][static_cast<std::size_t>(ks[k])];
    if (std::fabs(value) > e) {
      Ans = {value, S.x[j], Eqs[k]};
      e = std::fabs(value);
    }
  };
  std::size_t j = 1;
  // Point loads: the peaks of a polygonal diagram; each equation in turn.
  for (std::size_t k = 0; k < ks.size(); ++k)
    for (int i = 0; i < PLs; ++i) consider(j + static_cast<std::size_t>(i), k);
  j += static_cast<std::size_t>(PLs);
  // Supports next to a cantilever: the hogging peaks.
  const std::size_t supports = (fIsLHCantBeam ? 1u : 0u) + (fIsRHCantBeam ? 1u : 0u);
  for (std::size_t i = 0; i < supports; ++i, ++j)
    for (std::size_t k = 0; k < ks.size(); ++k) consider(j, k);
  for (; j < S.x.size(); ++j)
    for (std::size_t k = 0; k < ks.size(); ++k) consider(j, k);

  // Refine in 1 mm steps around the best grid point, with its equation.
  const TEquation eq = Ans.Eqn;
  const float g = static_cast<float>(fSpan / 120.0);
  auto moment = [&](float x) { return BMat(x, loAll, AllLoadDurs, eq); };
  const float r = static_cast<float>(Round2Even(Ans.LdPos));
  const float upper =
      std::min(static_cast<float>(static_cast<double>(r) + g), static_cast<float>(fSpan - 0.001));
  for (float x = r; x < upper;) {
    x = static_cast<float>(x + 0.001);
    const float m = moment(x);
    if (std::fabs(m) > e) {
      Ans.LdValue = m;
      Ans.LdPos = x;
      e = std::fabs(m);
    } else if (std::fabs(m) < e) {
      break;
    }
  }
  const float lower = std::max(static_cast<float>(static_cast<double>(r) - g), 0.001f);
  for (float x = r; x > lower;) {
    x = static_cast<float>(x - 0.001);
    const float m = moment(x);
    if (std::fabs(m) > e) {
      Ans.LdValue = m;
      Ans.LdPos = x;
      e = std::fabs(m);
    } else if (std::fabs(m) < e) {
      break;
    }
  }
}

void TCustomBeamLoadList::CalcSpanMaxBM(bool Factored, TValPos& Ans) {
  const std::vector<TEquation> eqs = Factored ? ProjectEquations() : std::vector<TEquation>{eqNoFactor};
  TSweep sweep;
  for (TEquation e : eqs) AddEquations(sweep.eqs, sweep.n, {e});
  const int pls = SweepBM(sweep);
  PickBM(sweep, pls, eqs, Ans);
}

// Shear positions: R1 itself; just either side of each support; 119 grid points.
void TCustomBeamLoadList::SweepSF(TLiveOn LL, TSweep& S) {
  float v[4] = {0, 0, 0, 0};
  auto at = [&](float x) {
    SFatEqs(x, LL, S.eqs, S.n, v);
    S.Add(x, v);
  };
  at(0);
  if (fIsRHCantBeam) at(static_cast<float>(fSpan + 0.00001));
  at(static_cast<float>(fSpan - 0.00001));
  at(0.00001f);
  if (fIsLHCantBeam) at(-0.00001f);
  for (int i = 1; i <= 119; ++i) at(static_cast<float>(i * static_cast<double>(fSpan) / 120));
}

TValPos TCustomBeamLoadList::PickSF(const TSweep& S, TEquation Eqn) const {
  const std::vector<TEquation> eqs =
      Eqn == eq610a ? std::vector<TEquation>{eq610a, eq610b} : std::vector<TEquation>{Eqn};
  std::vector<int> ks;
  for (TEquation e : eqs) ks.push_back(S.Index(e));
  TValPos Ans{S.v[0][static_cast<std::size_t>(ks[0])], 0, eqs[0]};
  auto consider = [&](std::size_t j, std::size_t k) {
    const float value = S.v[j][static_cast<std::size_t>(ks[k])];
    if (std::fabs(value) > std::fabs(Ans.LdValue)) Ans = {value, S.x[j], eqs[k]};
  };
  const std::size_t supports = 2u + (fIsRHCantBeam ? 1u : 0u) + (fIsLHCantBeam ? 1u : 0u);
  for (std::size_t k = 0; k < ks.size(); ++k)
    for (std::size_t j = 1; j <= supports; ++j) consider(j, k);
  for (std::size_t j = 1 + supports; j < S.x.size(); ++j)
    for (std::size_t k = 0; k < ks.size(); ++k) consider(j, k);
  return Ans;
}

void TCustomBeamLoadList::CalcSpanMaxSF(TLiveOn LL, TEquation Eqn, TValPos& Ans) {
  TSweep sweep;
  if (Eqn == eq610a)
    AddEquations(sweep.eqs, sweep.n, {eq610a, eq610b});
  else
    AddEquations(sweep.eqs, sweep.n, {Eqn});
  SweepSF(LL, sweep);
  Ans = PickSF(sweep, Eqn);
}

void TCustomBeamLoadList::CalcSpanMaxBMs() {
  // One sweep for the characteristic and the factored search.
  const std::vector<TEquation> fac = ProjectEquations();
  TSweep sweep;
  AddEquations(sweep.eqs, sweep.n, {eqNoFactor});
  for (TEquation e : fac) AddEquations(sweep.eqs, sweep.n, {e});
  const int pls = SweepBM(sweep);
  PickBM(sweep, pls, {eqNoFactor}, fSpanMaxBMUnf);
  PickBM(sweep, pls, fac, fSpanMaxBM);
  fSFatMaxBM.LdPos = fSpanMaxBM.LdPos;
  CalcSFatMaxBM();
}

void TCustomBeamLoadList::CalcSpanMaxSFs() {
  fSFatMaxBM.LdPos = fSpanMaxBM.LdPos;
  CalcSFatMaxBM();

  auto larger = [](const TValPos& a, const TValPos& b) {
    return std::fabs(a.LdValue) > std::fabs(b.LdValue);
  };
  const TValPos none{0, 0, eqNoFactor};
  const TEquation eq = ProjectEquation() == eq610a ? eq610a : eq610;
  // The shear does not depend on the live arrangement, only on the equation:
  // one sweep serves every record.
  TSweep sweep;
  AddEquations(sweep.eqs, sweep.n, {eqNoFactor});
  if (fIsCantBeam) AddEquations(sweep.eqs, sweep.n, {eqNoFactorAllLoads});
  if (eq == eq610a)
    AddEquations(sweep.eqs, sweep.n, {eq610a, eq610b});
  else
    AddEquations(sweep.eqs, sweep.n, {eq610});
  SweepSF(loAll, sweep);

  auto& unf = fSpanMaxSFUnf;
  unf[loSpanOnly] = PickSF(sweep, eqNoFactor);
  unf[loMax] = unf[loSpanOnly];
  if (fIsCantBeam) {
    unf[loAll] = PickSF(sweep, eqNoFactorAllLoads);
    unf[loCantOnly] = PickSF(sweep, eqNoFactor);
    if (larger(unf[loAll], unf[loMax])) unf[loMax] = unf[loAll];
    if (larger(unf[loCantOnly], unf[loMax])) unf[loMax] = unf[loCantOnly];
  } else {
    unf[loCantOnly] = none;
    unf[loAll] = unf[loSpanOnly];
  }

  auto& fac = fSpanMaxSF;
  fac[loSpanOnly] = PickSF(sweep, eq);
  fac[loMax] = fac[loSpanOnly];
  if (fIsCantBeam) {
    fac[loCantOnly] = fac[loSpanOnly];
    fac[loAll] = fac[loSpanOnly];
    if (larger(fac[loCantOnly], fac[loMax])) fac[loMax] = fac[loCantOnly];
    if (larger(fac[loAll], fac[loMax])) fac[loMax] = fac[loAll];
  } else {
    fac[loCantOnly] = none;
    fac[loAll] = fac[loSpanOnly];
  }
}

void TCustomBeamLoadList::CalcSFatMaxBM() {
  const float pos = fSFatMaxBM.LdPos;
  const float before = pos <= 0.001f ? pos : static_cast<float>(pos - 0.001);
  const float after = pos > static_cast<float>(fSpan - 0.001) ? pos : static_cast<float>(pos + 0.001);
  float best = 0;
  for (TEquation eq : ProjectEquations()) {
    best = std::max(best, std::fabs(SFat(before, loSpanOnly, eq)));
    best = std::max(best, std::fabs(SFat(after, loSpanOnly, eq)));
  }
  fSFatMaxBM.LdValue = best;
}

TValPos TCustomBeamLoadList::SpanMaxBM() {
  if (std::isnan(fSpanMaxBM.LdValue)) CalcSpanMaxBM(true, fSpanMaxBM);
  return fSpanMaxBM;
}

TValPos TCustomBeamLoadList::SpanMaxSF(TLiveOn LL) {
  if (std::isnan(fSpanMaxSF[LL].LdValue)) CalcSpanMaxSFs();
  return fSpanMaxSF[LL];
}

TValPos TCustomBeamLoadList::SpanMaxSFunf(TLiveOn LL) {
  if (std::isnan(fSpanMaxSFUnf[LL].LdValue)) CalcSpanMaxSFs();
  return fSpanMaxSFUnf[LL];
}

float TCustomBeamLoadList::SFatMaxBM() {
  const TValPos m = SpanMaxBM();
  return SFat(m.LdPos, loSpanOnly, m.Eqn);
}

namespace {

// The larger magnitude of the per-equation sums; the later equation on a tie.
TValPos LargestOf(const std::vector<std::pair<TEquation, float>>& Sums, float Pos) {
  TValPos best{0, Pos, Sums.front().first};
  bool first = true;
  for (const auto& [eq, v] : Sums) {
    if (first || std::fabs(v) >= std::fabs(best.LdValue)) best = {v, Pos, eq};
    first = false;
  }
  return best;
}

}  // namespace

TValPos TCustomBeamLoadList::LHCantMaxBM() {
  if (!std::isnan(fLHCantMaxBM.LdValue)) return fLHCantMaxBM;
  std::vector<std::pair<TEquation, float>> sums;
  for (TEquation eq : ProjectEquations()) {
    float sum = 0;
    auto add = [&](TCustomBeamLoad* ld) {
      AddTo(sum, static_cast<double>(ld->LHCantFactor(-0.0001f, eq)) * ld->LdLHCantLoadActsAt() *
                     ld->LdLHCantLoadUnf());
    };
    for (auto& ld : fLoads) {
      if (ld->HasChildList()) {
        TCustomBeamLoadList* child = ld->ChildList();
        for (int i = 0; i < child->Count(); ++i) add(child->GetLoad(i));
      } else {
        add(ld.get());
      }
    }
    sums.emplace_back(eq, sum);
  }
  fLHCantMaxBM = LargestOf(sums, 0);
  return fLHCantMaxBM;
}

TValPos TCustomBeamLoadList::LHCantMaxSF() {
  if (!std::isnan(fLHCantMaxSF.LdValue)) return fLHCantMaxSF;
  std::vector<std::pair<TEquation, float>> sums;
  for (TEquation eq : ProjectEquations()) {
    float sum = 0;
    auto add = [&](TCustomBeamLoad* ld) {
      AddTo(sum, static_cast<double>(ld->LHCantFactor(-0.0001f, eq)) * ld->LdLHCantLoadUnf());
    };
    for (auto& ld : fLoads) {
      if (ld->HasChildList()) {
        TCustomBeamLoadList* child = ld->ChildList();
        for (int i = 0; i < child->Count(); ++i) add(child->GetLoad(i));
      } else {
        add(ld.get());
      }
    }
    sums.emplace_back(eq, sum);
  }
  fLHCantMaxSF = LargestOf(sums, 0);
  return fLHCantMaxSF;
}

TValPos TCustomBeamLoadList::RHCantMaxBM() {
  if (!std::isnan(fRHCantMaxBM.LdValue)) return fRHCantMaxBM;
  const float p = static_cast<float>(fSpan + 0.0001);
  std::vector<std::pair<TEquation, float>> sums;
  for (TEquation eq : ProjectEquations()) {
    float sum = 0;
    for (auto& ld : fLoads) {
      if (ld->HasChildList())
        AddTo(sum, ld->ChildList()->RHCantMaxBM().LdValue);
      else
        AddTo(sum, static_cast<double>(ld->RHCantFactor(p, eq)) *
                       (static_cast<double>(fSpan) - ld->LdRHCantLoadActsAt()) * ld->LdRHCantLoadUnf());
    }
    sums.emplace_back(eq, sum);
  }
  fRHCantMaxBM = LargestOf(sums, fSpan);
  return fRHCantMaxBM;
}

TValPos TCustomBeamLoadList::RHCantMaxSF() {
  if (!std::isnan(fRHCantMaxSF.LdValue)) return fRHCantMaxSF;
  const float p = static_cast<float>(fSpan + 0.0001);
  std::vector<std::pair<TEquation, float>> sums;
  for (TEquation eq : ProjectEquations()) {
    float sum = 0;
    for (auto& ld : fLoads) {
      if (ld->HasChildList())
        AddTo(sum, ld->ChildList()->RHCantMaxSF().LdValue);
      else
        AddTo(sum, static_cast<double>(ld->RHCantFactor(p, eq)) * ld->LdRHCantLoadUnf());
    }
    sums.emplace_back(eq, sum);
  }
  fRHCantMaxSF = LargestOf(sums, fSpan);
  return fRHCantMaxSF;
}

namespace {

// A characteristic cantilever root value at Pos: the loads' own terms, child
// lists through their own value of the same property; kept once computed.
template <class Loads, class OfChildren, class OfLoad>
TValPos CachedUnfRoot(Loads& loads, TValPos& cache, float Pos, OfChildren ofChildren, OfLoad ofLoad) {
  if (!std::isnan(cache.LdValue)) return cache;
  float sum = 0;
  for (auto& ld : loads) {
    if (ld->HasChildList())
      AddTo(sum, ofChildren(*ld->ChildList()).LdValue);
    else
      AddTo(sum, ofLoad(*ld));
  }
  cache = {sum, Pos, eqNoFactor};
  return cache;
}

}  // namespace

TValPos TCustomBeamLoadList::LHCantMaxBMUnf() {
  return CachedUnfRoot(
      fLoads, fLHCantMaxBMUnf, 0, [](TCustomBeamLoadList& c) { return c.LHCantMaxBMUnf(); },
      [](TCustomBeamLoad& ld) {
        return static_cast<double>(ld.LdLHCantLoadActsAt()) * ld.LdLHCantLoadUnf();
      });
}

TValPos TCustomBeamLoadList::LHCantMaxSFUnf() {
  return CachedUnfRoot(
      fLoads, fLHCantMaxSFUnf, 0, [](TCustomBeamLoadList& c) { return c.LHCantMaxSFUnf(); },
      [](TCustomBeamLoad& ld) { return static_cast<double>(ld.LdLHCantLoadUnf()); });
}

TValPos TCustomBeamLoadList::RHCantMaxBMUnf() {
  return CachedUnfRoot(
      fLoads, fRHCantMaxBMUnf, fSpan, [](TCustomBeamLoadList& c) { return c.RHCantMaxBMUnf(); },
      [this](TCustomBeamLoad& ld) {
        return (static_cast<double>(fSpan) - ld.LdRHCantLoadActsAt()) * ld.LdRHCantLoadUnf();
      });
}

TValPos TCustomBeamLoadList::RHCantMaxSFUnf() {
  return CachedUnfRoot(
      fLoads, fRHCantMaxSFUnf, fSpan, [](TCustomBeamLoadList& c) { return c.RHCantMaxSFUnf(); },
      [](TCustomBeamLoad& ld) { return static_cast<double>(ld.LdRHCantLoadUnf()); });
}

// ---- Deflections

void TCustomBeamLoadList::CalcSpanDefs() {
  try {
    float dead = 0, live = 0;
    for (auto& ld : fLoads) {
      if (ld->HasChildList()) {
        TCustomBeamLoadList* child = ld->ChildList();
        AddTo(dead, child->SpanDefDead());
        AddTo(live, child->SpanDefLive());
      } else if (IsImposedDur(ld->Dur())) {
        AddTo(live, ld->LdSpanDefLive());
      } else {
        AddTo(dead, ld->LdSpanDefDead());
      }
    }
    if (dead > 1 && live > 1) {
      dead = static_cast<float>(Round2Even(dead));
      live = static_cast<float>(Round2Even(live));
    }
    fSpanDefs = {dead, live, static_cast<float>(static_cast<double>(dead) + live)};
  } catch (const std::exception& e) {
    ShowErrorBox("CalcSpanDefs error", std::string("Error: ") + e.what());
  }
}

void TCustomBeamLoadList::CalcLHCantDefs() {
  float x = fMinFrom;
  if (fOwnerList != nullptr && fOwnerList->MinFrom() <= x) x = fOwnerList->MinFrom();
  float dead = 0, live = 0;
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      TCustomBeamLoadList* child = ld->ChildList();
      AddTo(dead, child->LHCantDefDead());
      AddTo(live, child->LHCantDefLive());
    } else if (IsImposedDur(ld->Dur())) {
      // Its span part would lift the tip: left out.
      AddTo(live, static_cast<double>(ld->LdLHCantLoadLHCantDef(x)) + ld->LdRHCantLoadLHCantDef(x));
    } else {
      AddTo(dead, static_cast<double>(ld->LdLHCantLoadLHCantDef(x)) + ld->LdSpanLoadLHCantDef(x) +
                      ld->LdRHCantLoadLHCantDef(x));
    }
  }
  fLHCantDefs = {dead, live, static_cast<float>(static_cast<double>(dead) + live)};
}

void TCustomBeamLoadList::CalcRHCantDefs() {
  float x = fMaxThru;
  if (fOwnerList != nullptr && fOwnerList->MaxThru() >= x) x = fOwnerList->MaxThru();
  const bool withSpan = !(fSpan <= 0);
  float dead = 0, live = 0;
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      TCustomBeamLoadList* child = ld->ChildList();
      AddTo(dead, child->RHCantDefDead());
      AddTo(live, child->RHCantDefLive());
    } else if (!withSpan) {
      AddTo(IsImposedDur(ld->Dur()) ? live : dead, ld->LdRHCantLoadRHCantDef(x));
    } else if (IsImposedDur(ld->Dur())) {
      AddTo(live, static_cast<double>(ld->LdLHCantLoadRHCantDef(x)) + ld->LdRHCantLoadRHCantDef(x));
    } else {
      AddTo(dead, static_cast<double>(ld->LdLHCantLoadRHCantDef(x)) + ld->LdSpanLoadRHCantDef(x) +
                      ld->LdRHCantLoadRHCantDef(x));
    }
  }
  fRHCantDefs = {dead, live, static_cast<float>(static_cast<double>(dead) + live)};
}

const TCustomBeamLoadList::TDefSet& TCustomBeamLoadList::SpanDefs() {
  if (!fSpanDefs.Known()) CalcSpanDefs();
  return fSpanDefs;
}

const TCustomBeamLoadList::TDefSet& TCustomBeamLoadList::LHCantDefs() {
  if (!fLHCantDefs.Known()) CalcLHCantDefs();
  return fLHCantDefs;
}

const TCustomBeamLoadList::TDefSet& TCustomBeamLoadList::RHCantDefs() {
  if (!fRHCantDefs.Known()) CalcRHCantDefs();
  return fRHCantDefs;
}

float TCustomBeamLoadList::SpanDefDead() { return SpanDefs().Dead; }
float TCustomBeamLoadList::SpanDefLive() { return SpanDefs().Live; }
float TCustomBeamLoadList::SpanDefTotal() { return SpanDefs().Total; }
float TCustomBeamLoadList::LHCantDefDead() { return LHCantDefs().Dead; }
float TCustomBeamLoadList::LHCantDefLive() { return LHCantDefs().Live; }
float TCustomBeamLoadList::LHCantDefTotal() { return LHCantDefs().Total; }
float TCustomBeamLoadList::RHCantDefDead() { return RHCantDefs().Dead; }
float TCustomBeamLoadList::RHCantDefLive() { return RHCantDefs().Live; }
float TCustomBeamLoadList::RHCantDefTotal() { return RHCantDefs().Total; }

float TCustomBeamLoadList::SpanDefDur(TLoadDur LdDur) {
  return ListSum(
      fLoads, [LdDur](TCustomBeamLoadList& c) { return c.SpanDefDur(LdDur); },
      [LdDur](TCustomBeamLoad& ld) -> double { return ld.Dur() == LdDur ? ld.LdSpanDefTotal() : 0; });
}

float TCustomBeamLoadList::CantOnlyDefDur(TLoadDur LdDur) {
  if (fSpan > 0) return 0;
  return ListSum(
      fLoads, [LdDur](TCustomBeamLoadList& c) { return c.CantOnlyDefDur(LdDur); },
      [this, LdDur](TCustomBeamLoad& ld) -> double {
        return ld.Dur() == LdDur ? ld.LdRHCantLoadRHCantDef(fRHCantLen) : 0;
      });
}

float TCustomBeamLoadList::LimitOfLength(float Length, std::string& xp) {
  xp = ReplaceChar('l', 'L', xp);
  if (xp.empty()) return 0;
  std::string text = ReplaceAll("L", "*1000*" + FloatToStrDP(3, false, Length), xp);
  if (FirstChar(text) == '*') text.erase(0, 1);
  const std::string before = text;
  const double value = EvaluateExpression(text, 30);
  // A text the user had to correct, or left uncorrected, is no limit.
  if (text != before || LastExpressionCancelled()) {
    xp = "???";
    return 0;
  }
  return static_cast<float>(value);
}

float TCustomBeamLoadList::Span4L(std::string& xp) { return LimitOfLength(fSpan, xp); }

float TCustomBeamLoadList::Cant4L(int ReactNo, std::string& xp) {
  return LimitOfLength(ReactNo == 1 ? fLHCantLen : fRHCantLen, xp);
}

void TCustomBeamLoadList::FillDefTexts() {
  const bool withSpan = fSpan > 0;
  const float governing = withSpan ? SpanDefTotal() : RHCantDefTotal();
  const float m = std::fabs(governing);
  fDefDP = m > 100 ? 0 : m > 25 ? 1 : m > 0.1f ? 2 : 3;
  auto write = [&](TCustomBeamLoad* ld) {
    const float v = withSpan ? ld->LdSpanDefTotal() : ld->LdRHCantLoadRHCantDef(fRHCantLen);
    ld->Txt[10] = FloatToStrDP(fDefDP, false, v);
  };
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      TCustomBeamLoadList* child = ld->ChildList();
      for (int i = 0; i < child->Count(); ++i) write(child->GetLoad(i));
    } else {
      write(ld.get());
    }
  }
}
