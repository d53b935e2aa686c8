#include "columns/column_load_list.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "columns/column_load_internal.h"
#include "core/str_utils.h"
#include "platform/locale.h"

using namespace colload;

TColLoadList::TColLoadList() { InvalidateCaches(); }

TColLoadList::~TColLoadList() = default;

TBaseColLoad* TColLoadList::AddLoad() {
  fLoads.push_back(std::make_unique<TBaseColLoad>(this));
  NoteChange();
  return fLoads.back().get();
}

TBaseColLoad* TColLoadList::GetLoad(int n) {
  if (n < 0) return nullptr;
  while (Count() <= n) AddLoad();
  return Items(n);
}

void TColLoadList::ClearLoads() {
  fLoads.clear();
  NoteChange();
}

void TColLoadList::ZapLoads() {
  ClearLoads();
  fReadIncomplete = false;
  MarkAllChanged();
}

namespace {

// How row B differs from a load's record A.
enum class TRowChange { None, LoadText, Other };

TRowChange RowChange(const TColumnLoadRec& A, const TColumnLoadRec& B) {
  if (A.ActsAt != B.ActsAt || A.Dur != B.Dur || !SameRowText(A.OffsetXP, B.OffsetXP) ||
      !SameRowText(A.LdName, B.LdName) || !SameRowText(A.Refused, B.Refused) ||
      !SameRowText(A.ActsAtGiven, B.ActsAtGiven) || !SameRowText(A.DurGiven, B.DurGiven))
    return TRowChange::Other;
  return SameRowText(A.LoadXP, B.LoadXP) ? TRowChange::None : TRowChange::LoadText;
}

}  // namespace

void TColLoadList::WriteBack(const std::vector<TColumnLoadRec>& Rows) {
  const unsigned long before = fChanges;
  // Mostly one axial load typed anew: the moments and loaded faces stand.
  bool neutral = fLoads.size() == Rows.size() && Rows.size() <= 64;
  std::uint64_t axial = 0;
  if (fLoads.size() > Rows.size()) {
    fLoads.resize(Rows.size());
    NoteChange();
  }
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    const TColumnLoadRec& r = Rows[i];
    if (i < fLoads.size()) {
      TBaseColLoad& l = *fLoads[i];
      // Only a plain load is kept: one that brings a load forward, or whose
      // text the user was asked about, is made anew, as a new load checks its
      // reference and asks again.
      if (l.BFItemNo == 0 && l.PlainAndResolved()) {
        const TRowChange change = RowChange(l.slData(), r);
        if (change == TRowChange::None) continue;
        if (change == TRowChange::Other) {
          neutral = false;
          l.SetslData(r);
          continue;
        }
        // Mostly a load typed anew. An axial load on the member's axis gives
        // no moment and loads no face; an empty text is no load at all.
        if (r.ActsAt == 'A' && !r.LoadXP.empty())
          axial |= std::uint64_t{1} << (i & 63);
        else
          neutral = false;
        l.SetLoadText(r.LoadXP);
        continue;
      }
    }
    neutral = false;
    auto l = std::make_unique<TBaseColLoad>(this);
    l->SetslData(r);
    if (i < fLoads.size())
      fLoads[i] = std::move(l);
    else
      fLoads.push_back(std::move(l));
  }
  fReadIncomplete = false;
  MarkAllChanged();
  // A text that reads as no plain value notes a change of its own when read.
  if (neutral && fResetKeptValues) NoteNeutral(before, axial);
}

bool TColLoadList::RemoveZeroLoads() {
  // Nothing to drop before, and only axial texts typed and lengths since:
  // only those loads can have come to 0.
  TRunAnswers& a = fRunAnswers;
  if (a.NoZeroKnown && NeutralSince(a.NoZeroAt)) {
    bool none = true;
    for (std::uint64_t bits = fNeutral.Axial; bits != 0 && none; bits &= bits - 1) {
      TBaseColLoad& l = *fLoads[static_cast<std::size_t>(std::countr_zero(bits))];
      none = FirstChar(l.LoadXP()) == '#' || l.GetLoadkN(eqNoFactor) != 0 || l.Unresolved();
    }
    if (none && fChanges == fNeutral.Until) {
      a.NoZeroAt = fChanges;
      return false;
    }
  }
  bool removed = false;
  for (int i = Count() - 1; i >= 0; --i) {
    TBaseColLoad& l = *fLoads[static_cast<std::size_t>(i)];
    if (FirstChar(l.LoadXP()) == '#' || l.GetLoadkN(eqNoFactor) != 0 || l.Unresolved()) continue;
    fLoads.erase(fLoads.begin() + i);
    NoteChange();
    removed = true;
  }
  if (removed) MarkAllChanged();
  a.NoZeroKnown = !removed;
  a.NoZeroAt = fChanges;
  return removed;
}

void TColLoadList::Assign(const TColLoadList& Src) {
  if (&Src == this) return;
  fLoads.clear();
  for (const auto& l : Src.fLoads) AddLoad()->SetslData(l->slData());
  fOwnerId = Src.fOwnerId;
  fLocation = Src.fLocation;
  SetLengthm(Src.fLengthm);
  SetEffLenXPMajor(Src.fEffLenXPMajor);
  SetEffLenXPMinor(Src.fEffLenXPMinor);
  SetExtendsAbove(Src.fExtendsAbove);
  SetLenAbove(Src.fLenAbove);
  fReadIncomplete = Src.fReadIncomplete;
  InvalidateCaches();
}

void TColLoadList::SetLengthm(float Value) {
  if (Value == fLengthm) return;
  // The loads' values do not follow the member's length: a list whose last
  // reset left them standing still has them, and what follows from the
  // length is emptied here.
  const unsigned long before = fChanges;
  const bool quiet = fQuiet && fQuietAt == fChanges && fLastReset.Changes == fChanges;
  fLengthm = Value;
  InvalidateCaches();
  if (quiet) fQuietAt = fLastReset.Changes = fChanges;
  // Nor do their moments (the share this length takes is applied apart).
  NoteNeutral(before);
}

void TColLoadList::SetExtendsAbove(bool Value) {
  if (Value == fExtendsAbove) return;
  fExtendsAbove = Value;
  InvalidateCaches();
}

void TColLoadList::SetLenAbove(float Value) {
  if (Value == fLenAbove) return;
  fLenAbove = Value;
  InvalidateCaches();
}

void TColLoadList::InvalidateCaches() {
  NoteChange();
  fEffLenMajormm = fEffLenMinormm = fEffLenMajorm = fEffLenMinorm = NotComputed;
  fMomProp = NotComputed;
  fTotDead.fill(NotComputed);
  fTotLive.fill(NotComputed);
  fTotLoad.fill(NotComputed);
  fTotMomentMaj.fill(NotComputed);
  fTotMomentMin.fill(NotComputed);
  fDesTotLoad = fDesTotMomentMaj = fDesTotMomentMin = NotComputed;
  fNetMomentMaj = fNetMomentMin = NotComputed;
  fReactionsKnown = false;
  fMasksKnown = fArrangementsKnown = false;
  ForgetLoadSums();
}

void TColLoadList::ForgetLoadSums() {
  for (TAllLoadsSums& k : fAllLoadsSums) k.Doubtful = true;
}

void TColLoadList::SetFaceDistances(float D12, float D3, float D4) {
  if (D12 == fOffDim12 && D3 == fOffDim3 && D4 == fOffDim4) return;
  fOffDim12 = D12;
  fOffDim3 = D3;
  fOffDim4 = D4;
  for (const auto& l : fLoads) l->FaceDistancesChanged();
  fTotMomentMaj.fill(NotComputed);
  fTotMomentMin.fill(NotComputed);
  fDesTotMomentMaj = fDesTotMomentMin = NotComputed;
  fNetMomentMaj = fNetMomentMin = NotComputed;
  fArrangementsKnown = false;
}

std::string TColLoadList::SourceRefused() const {
  for (const auto& l : fLoads)
    if (!l->SourceRefused().empty()) return l->SourceRefused();
  return "";
}

std::string TColLoadList::PositionRefused() const {
  // Asked at every selection: a load refused by nothing builds no text.
  for (int i = 0; i < Count(); ++i)
    if (const TBaseColLoad& l = *fLoads[static_cast<std::size_t>(i)]; !l.slData().Refused.empty())
      return l.PositionRefused(i + 1);
  return {};
}

std::string TColLoadList::RefusedForUsers() {
  // Worked out first: a load knows it has no value once it was read.
  Reactions();
  if (std::string r = SourceRefused(); !r.empty()) return r;
  // A load kept as the file gave it counts for nothing in the reaction.
  if (std::string r = PositionRefused(); !r.empty()) return r;
  if (fReadIncomplete) return "its loads could not be read in full from the project file";
  for (const auto& l : fLoads) {
    if (!l->ValueUnresolved()) continue;
    const std::string& xp = l->LoadXP();
    if (!l->Loop().empty()) return LoopNote();
    if (xp.size() > 1 && xp[0] == '?' && xp.find('#') != std::string::npos)
      return "load \"" + l->LdName() + "\": brought-forward load " + xp + " is missing its source";
    return "load \"" + l->LdName() + "\": \"" + xp + "\" has no value";
  }
  return "";
}

std::string TColLoadList::InputProblem() {
  // Asked for every candidate of a selection: what passes builds no text.
  // Mostly asked after an axial load typed or a new length: the loads give
  // what they gave before (no load refused by its source, the faces' offsets
  // as they were), and only the effective lengths are asked again.
  TRunAnswers& a = fRunAnswers;
  const bool kept = a.ProblemKnown && NeutralSince(a.ProblemAt);
  if (!kept)
    for (const auto& l : fLoads)
      if (!l->SourceRefused().empty()) return l->SourceRefused();
  for (const auto& [mm, axis] : {std::pair{EffLenMajormm(), "Major"}, std::pair{EffLenMinormm(), "Minor"}})
    if (mm < 0 || EffLenTooShort(mm, fLengthm))
      return std::string(axis) + " axis effective length " + FloatToStrMax3DP(mm / 1000.0f) + " m " +
             EffLenValueProblem(mm, fLengthm);
  if (kept && fChanges == fNeutral.Until) return a.OffsetProblem;
  a.OffsetProblem.clear();
  for (int i = 0; i < Count(); ++i) {
    TBaseColLoad& l = *fLoads[static_cast<std::size_t>(i)];
    const char c = Upper(l.ActsAt());
    if (!IsFaceCode(c)) continue;
    // A load set off inside the member's face is no beam's reaction.
    if (const float off = l.GetOffset(); off < 0) {
      a.OffsetProblem = "the offset of load " + std::to_string(i + 1) +
                        (l.LdName().empty() ? "" : " (" + l.LdName() + ")") + " from face " +
                        std::string(1, c) + ", " + FloatToStrTrim(1, false, off) + " mm, is below 0";
      break;
    }
  }
  a.ProblemKnown = true;
  a.ProblemAt = fChanges;
  return a.OffsetProblem;
}

// ---- Marks, reactions and references

bool TColLoadList::WorkedOutHolds() const {
  const platform::FormatSettings& f = platform::Locale();
  if (!fLastReset.Made || fLastReset.Changes != fChanges || fLastReset.UseEq != ProjectInfo.UseEq ||
      fLastReset.Decimal != f.DecimalSeparator || fLastReset.Thousands != f.ThousandSeparator ||
      fEffLenUnresolved || fEffLenCorrected)
    return false;
  return std::all_of(fLoads.begin(), fLoads.end(), [](const auto& l) { return l->PlainAndResolved(); });
}

void TColLoadList::ResetAll(int /*Tracker*/) {
  const platform::FormatSettings& f = platform::Locale();
  // Asked again by the edit and by the selection after it: nothing to redo.
  fResetKeptValues = true;
  if (fQuiet && fQuietAt == fChanges && fLastReset.UseEq == ProjectInfo.UseEq &&
      fLastReset.Decimal == f.DecimalSeparator && fLastReset.Thousands == f.ThousandSeparator &&
      !fEffLenUnresolved && !fEffLenCorrected && fReportedLoop.empty())
    return;
  if (WorkedOutHolds()) {
    for (const auto& l : fLoads) l->Edited = true;
    fReportedLoop.clear();
    fQuiet = true;
    fQuietAt = fChanges;
    return;
  }
  const bool leClean = !fEffLenUnresolved && !fEffLenCorrected;
  fEffLenUnresolved = false;
  fEffLenCorrected = false;
  // A load whose record did not change since it was read keeps its values,
  // unless the separators its texts were read with changed.
  const bool readAlike = fLastReset.Made && fLastReset.UseEq == ProjectInfo.UseEq;
  bool looped = false, plain = true;
  for (const auto& l : fLoads) {
    // Such a load brings nothing forward: its reference needs no check.
    if (readAlike && l->ValuesHold(f.DecimalSeparator, f.ThousandSeparator)) {
      l->SetEditedKeepingValues();
      continue;
    }
    fResetKeptValues = false;
    l->CheckBFRef();
    if (l->HasChildList()) l->PopulateChildList();
    l->SetEdited();
    if (l->HasChildList() && !l->Loop().empty()) looped = true;
    plain = plain && l->PlainAndResolved();
  }
  // A loop mended and made again is reported again.
  if (!looped) fReportedLoop.clear();
  // An effective length follows only its text, the length and the number
  // separators (setting the first two empties it): one read whole as typed
  // under the separators in force now is kept rather than asked of its memo.
  const auto keeps = [&f](const TTextValueMemo& M) {
    return M.Known && M.Decimal == f.DecimalSeparator && M.Thousands == f.ThousandSeparator;
  };
  const bool keepMajor = leClean && Computed(fEffLenMajormm) && keeps(fEffLenMemoMajor);
  const bool keepMinor = leClean && Computed(fEffLenMinormm) && keeps(fEffLenMemoMinor);
  const float leMajormm = fEffLenMajormm, leMajorm = fEffLenMajorm;
  const float leMinormm = fEffLenMinormm, leMinorm = fEffLenMinorm;
  InvalidateCaches();
  if (keepMajor) {
    fEffLenMajormm = leMajormm;
    fEffLenMajorm = leMajorm;
  }
  if (keepMinor) {
    fEffLenMinormm = leMinormm;
    fEffLenMinorm = leMinorm;
  }
  fReacts = ReactLoads();
  fLastReset = {fChanges, ProjectInfo.UseEq, f.DecimalSeparator, f.ThousandSeparator, true};
  fQuiet = plain;
  fQuietAt = fChanges;
}

bool TColLoadList::ReactLoads() const {
  return std::any_of(fLoads.begin(), fLoads.end(),
                     [](const auto& l) { return IsFaceCode(Upper(l->ActsAt())); });
}

bool TColLoadList::HasUnresolvedLoads() const {
  if (fEffLenUnresolved) return true;
  TRunAnswers& a = fRunAnswers;
  if (a.UnresolvedKnown && NeutralSince(a.UnresolvedAt)) return a.Unresolved;
  a.Unresolved = std::any_of(fLoads.begin(), fLoads.end(), [](const auto& l) { return l->Unresolved(); });
  a.UnresolvedKnown = true;
  a.UnresolvedAt = fChanges;
  return a.Unresolved;
}
