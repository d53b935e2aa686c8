/*
 * Adds up a column's loads into axial totals and moments about two axes, and works out which
 * arrangements of the variable loads need looking at. SumLoads applies arrangement, combination
 * and child lists to the loads; the design moments reach it through SumAllLoads, which records
 * each moment contribution so that moments at other face distances are replayed instead of summed
 * again. Those kept sums are shared by the moment methods and reused only while the change counter
 * or the load stamps show that the moments come out alike. A load that pulls is negative, so a
 * negative axial sum is tension.
 */
#include "columns/column_load_sums.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "columns/column_load_internal.h"
#include "columns/column_load_list.h"
#include "core/str_utils.h"
#include "model/en1990_combinations.h"

using namespace colload;

// Whatever is not permanent counts as imposed, so a load falls in exactly one of the dead and live
// totals.
bool TColLoadList::IsImposedDur(TLoadDur D) { return !IsPermanentDur(D); }

// Which picks the loads: 0 takes all of them, 1 the permanent ones, 2 the imposed ones, and it
// must match the cache passed in. An equation without a cache slot gives 0 before the cache is
// indexed.
float TColLoadList::CachedTotal(TEqValues& Cache, TEquation Eq, int Which) {
  if (!IsCachedEquation(Eq)) return 0;
  // A reference into the cache: the loop that stores the sums fills this slot too, because the
  // equation asked for is first in eqs, and so the final return gives the new value.
  float& c = Cache[static_cast<std::size_t>(Eq)];
  if (Computed(c)) return c;
  // The unfactored total and the design ones are asked together: one pass
  // over the loads gives each of them, summed in the same order. Room for the
  // one asked and every other: under 6.10a/b an asked 6.10 is none of them.
  std::array<TEquation, 4> eqs{Eq};
  std::size_t n = 1;
  if (HasValueFor(Eq)) {
    // Outside 6.10a/b the list names 6.10 twice, and the search through eqs drops the repeat.
    // Asking for the unfactored total on an empty cache then gives n = 2; asking for 6.10 under
    // 6.10a/b gives n = 4, which fills the array.
    const bool ab = ProjectInfo.UseEq == ueq610ab;
    for (TEquation e : {eqNoFactor, ab ? eq610a : eq610, ab ? eq610b : eq610})
      if (e != Eq && !Computed(Cache[static_cast<std::size_t>(e)]) &&
          std::find(eqs.begin(), eqs.begin() + static_cast<std::ptrdiff_t>(n), e) ==
              eqs.begin() + static_cast<std::ptrdiff_t>(n))
        eqs[n++] = e;
  }
  std::array<float, 4> sum{};
  for (const auto& l : fLoads) {
    // A child list is asked for its own totals, which go through its own cache and apply Which to
    // its loads; the duration of the parent load plays no part.
    if (l->HasChildList()) {
      TColLoadList& ch = *l->ChildList();
      for (std::size_t k = 0; k < n; ++k)
        sum[k] += Which == 0   ? ch.GetTotLoad(eqs[k])
                  : Which == 1 ? ch.GetTotDead(eqs[k])
                               : ch.GetTotLive(eqs[k]);
      continue;
    }
    if (!l->IsAxialLoad()) continue;
    const bool imposed = IsImposedDur(l->Dur());
    if (Which == 1 && imposed) continue;
    if (Which == 2 && !imposed) continue;
    for (std::size_t k = 0; k < n; ++k) sum[k] += l->GetLoadkN(eqs[k]);
  }
  for (std::size_t k = 0; k < n; ++k) Cache[static_cast<std::size_t>(eqs[k])] = sum[k];
  return c;
}

float TColLoadList::GetTotLoad(TEquation Eq) { return CachedTotal(fTotLoad, Eq, 0); }
float TColLoadList::GetTotDead(TEquation Eq) { return CachedTotal(fTotDead, Eq, 1); }
float TColLoadList::GetTotLive(TEquation Eq) { return CachedTotal(fTotLive, Eq, 2); }

float TColLoadList::GetDesTotLoad() {
  if (!Computed(fDesTotLoad))
    fDesTotLoad =
        ProjectInfo.UseEq == ueq610ab ? std::max(GetTotLoad(eq610a), GetTotLoad(eq610b)) : GetTotLoad(eq610);
  return fDesTotLoad;
}

// A signed sum under one equation, in which opposing moments cancel. Unlike the design moments it
// does not leave off variable moments that relieve the rest.
float TColLoadList::GetTotMomentMaj(TEquation Eq) {
  if (!IsCachedEquation(Eq)) return 0;
  float& c = fTotMomentMaj[static_cast<std::size_t>(Eq)];
  if (!Computed(c)) {
    c = 0;
    for (const auto& l : fLoads) c += l->GetMomMaj(Eq);
  }
  return c;
}

float TColLoadList::GetTotMomentMin(TEquation Eq) {
  if (!IsCachedEquation(Eq)) return 0;
  float& c = fTotMomentMin[static_cast<std::size_t>(Eq)];
  if (!Computed(c)) {
    c = 0;
    for (const auto& l : fLoads) c += l->GetMomMin(Eq);
  }
  return c;
}

// Adds to S without clearing it, so the caller passes fresh sums. Steps, when given, receives the
// contributions to M in the order they are added, which a replay needs for the same rounding.
// Kept, when given, limits the sum to loads of those durations.
void TColLoadList::SumLoads(unsigned Arrangement, TEquation Eq, TColLoadSums& S,
                            std::vector<TMomentStep>* Steps, const TLoadDurs* Kept) {
  const bool uplift = (Arrangement & ArrUplift) != 0;
  for (const auto& l : fLoads) {
    if (l->HasChildList()) {
      TColLoadSums child;
      // Steps is not handed down, so the moments of a child list are missing from the record;
      // SumAllLoads therefore keeps no sums for a list that has one.
      l->ChildList()->SumLoads(Arrangement, Eq, child, nullptr, Kept);
      S.Add(child);
      continue;
    }
    if (Kept && !Kept->Contains(l->Dur())) continue;
    const char c = Upper(l->ActsAt());
    const bool imposed = IsImposedDur(l->Dur());
    if (c == 'Y' || c == 'Z') {
      // An applied moment is taken with the sign it is typed with; a
      // variable one only where it acts with the rest (see Moment).
      const int a = c == 'Y' ? 0 : 1;
      const float m = l->GetLoadkN(Eq);
      // Permanent moments go straight into M. Variable ones are held apart by sign, because which
      // sign acts with the rest is known only once the whole list is summed.
      if (!imposed) {
        S.M[a] += m;
        if (Steps) Steps->push_back({a, 0, 0, m});
      } else if (m > 0)
        S.Pos[a] += m;
      else
        S.Neg[a] += m;
      S.Variable = S.Variable || (imposed && m != 0);
      continue;
    }
    if (!l->IsAxialLoad()) continue;
    const float p = l->GetLoadkN(eqNoFactor);
    const bool face = IsFaceCode(c);
    float n = 0;
    if (uplift) {
      // Loads that pull are taken unfavourable, loads that push favourable.
      n = l->DesignFactor(Eq, !(p < 0)) * p;
    } else {
      // Bit 0 stands for face 1, so face 2 is left off by mask 2 and face 4 by mask 8. Only
      // variable loads that push are left off; one that pulls at the same face goes on to the next
      // step. The face test comes first and keeps the shift within 0 to 3.
      if (face && imposed && p > 0 && (Arrangement & (1u << (c - '1')))) continue;
      const bool taken = face && (Arrangement & ArrFaceReliefTaken) && l->ReliefForColumn(p);
      n = taken ? l->DesignFactor(Eq, false) * p : l->GetLoadkN(Eq);
    }
    S.N += n;
    S.Variable = S.Variable || (imposed && n != 0);
    if (face) {
      // Faces 1 and 2 bend the column about axis 0, faces 3 and 4 about axis 1.
      const int a = c <= '2' ? 0 : 1;
      const float offset = l->GetOffset();
      // Millimetres times kN over 1000 gives kNm: an offset of 100 with a face distance of 150 and
      // 40 kN adds 10 kNm at face 1 and takes off 10 kNm at face 2.
      S.M[a] += ReactLA(c - '0', offset) * n / 1000.0f;
      if (Steps) Steps->push_back({a, c - '0', offset, n});
    }
  }
}

namespace {

// Comparing bit patterns tells 0 from -0 and lets a NaN match itself, which a float comparison
// would not do.
std::uint32_t Bits(float V) { return std::bit_cast<std::uint32_t>(V); }

// Face distances compared bit for bit, as the sums would take them.
bool SameDistances(const TColLoadList::TFaceDistances& A, const TColLoadList::TFaceDistances& B) {
  return Bits(A.D12) == Bits(B.D12) && Bits(A.D3) == Bits(B.D3) && Bits(A.D4) == Bits(B.D4);
}

}  // namespace

// Makes one stamp per load, in list order, as SameLoads compares them by index. Only what can
// alter a moment is recorded: the value of an applied moment, the value and offset of a face load.
// Other loads leave just their position and duration.
void TColLoadList::StampLoads(TEquation Eq, std::vector<TLoadStamp>& Stamps) {
  Stamps.clear();
  for (const auto& l : fLoads) {
    TLoadStamp st{l->ActsAt(), l->Dur()};
    const char c = Upper(st.ActsAt);
    if (c == 'Y' || c == 'Z') {
      st.Value = Bits(l->GetLoadkN(Eq));
    } else if (IsFaceCode(c)) {
      st.Value = Bits(l->GetLoadkN(Eq));
      st.Offset = Bits(l->GetOffset());
    }
    Stamps.push_back(st);
  }
}

// The sizes are compared first, so the index is valid in both lists. A load that has gained a
// child list fails at once, since its sums are never kept.
bool TColLoadList::SameLoads(TEquation Eq, const std::vector<TLoadStamp>& Stamps) {
  if (Stamps.size() != fLoads.size()) return false;
  for (std::size_t i = 0; i < Stamps.size(); ++i) {
    TBaseColLoad& l = *fLoads[i];
    const TLoadStamp& st = Stamps[i];
    if (l.HasChildList() || st.ActsAt != l.ActsAt() || st.Dur != l.Dur()) return false;
    const char c = Upper(st.ActsAt);
    if (c == 'Y' || c == 'Z') {
      if (st.Value != Bits(l.GetLoadkN(Eq))) return false;
    } else if (IsFaceCode(c)) {
      if (st.Value != Bits(l.GetLoadkN(Eq)) || st.Offset != Bits(l.GetOffset())) return false;
    }
  }
  return true;
}

// Tells whether the kept sums for Eq may be used, and settles any doubt on the way.
bool TColLoadList::KeptSumsHold(TEquation Eq) {
  TAllLoadsSums& k = fAllLoadsSums[static_cast<std::size_t>(Eq)];
  // After a change the sums stand while every load gives its moments alike:
  // a typed axial load changes none of them.
  if (k.Known && (k.Doubtful || k.Changes != fChanges)) {
    // Nor does a new length; an axial load's stamp holds no value.
    k.Known = NeutralSince(k.Changes) || SameLoads(Eq, k.Loads);
    k.Doubtful = false;
    k.Changes = fChanges;
  }
  return k.Known;
}

// Gives a number that identifies the kept sums in force, or 0 when there are none. The count goes
// up with every fresh sum of either combination, so a memo holding an older number no longer
// matches. Under 6.10a/b both sums have to stand.
unsigned long TColLoadList::StandingSums() {
  if (ProjectInfo.UseEq == ueq610ab) return KeptSumsHold(eq610a) && KeptSumsHold(eq610b) ? fSumsMade : 0;
  return KeptSumsHold(eq610) ? fSumsMade : 0;
}

// Gives the sums with all loads taken, at the distances in At or at the list's own when it is
// null. Rely only on the moments in S: a replay leaves N at 0 and Variable false.
bool TColLoadList::SumAllLoads(TEquation Eq, TColLoadSums& S, const TFaceDistances* At) {
  TAllLoadsSums& k = fAllLoadsSums[static_cast<std::size_t>(Eq)];
  if (!KeptSumsHold(Eq)) {
    S = TColLoadSums();
    k.Steps.clear();
    SumLoads(0, Eq, S, &k.Steps);
    // Loads brought forward sum their own lists, which are made again from
    // their sources: those are summed afresh each time.
    for (const auto& l : fLoads)
      if (l->HasChildList()) return At == nullptr;
    StampLoads(Eq, k.Loads);
    ++fSumsMade;
    // Rest keeps only the variable applied moments, Pos and Neg, which do not depend on the face
    // distances. M is cleared because the steps build it up again from zero.
    k.Rest = S;
    k.Rest.N = 0;
    k.Rest.Variable = false;
    k.Rest.M[0] = k.Rest.M[1] = 0;
    k.Changes = fChanges;
    k.Doubtful = false;
    k.Known = true;
    if (!At) return true;
  }
  // The same additions as SumLoads, in its order, with the lever arms asked for.
  const TFaceDistances d = At ? *At : TFaceDistances{fOffDim12, fOffDim3, fOffDim4};
  S = k.Rest;
  for (const TMomentStep& st : k.Steps)
    S.M[st.Axis] += st.Face ? ReactLAAt(st.Face, st.Offset, d) * st.Value / 1000.0f : st.Value;
  return true;
}

// Adds the variable moments of one sign at a time and takes the worse. With M = 10, Pos = 4 and
// Neg = -6 the sides are 14 and 4, giving 14; with M = -10 they are 6 and 16, giving 16.
double TColLoadSums::Moment(int a) const {
  return std::max(std::fabs(M[a] + Pos[a]), std::fabs(M[a] + Neg[a]));
}

// Picks the same side as Moment, so the magnitudes agree. On a tie the positive side wins: M = 0,
// Pos = 5 and Neg = -5 gives 5.
double TColLoadSums::SignedMoment(int a) const {
  return std::fabs(M[a] + Pos[a]) >= std::fabs(M[a] + Neg[a]) ? M[a] + Pos[a] : M[a] + Neg[a];
}

// Returns false, with Maj and Min untouched, when the sums cannot be had at other distances. Under
// 6.10a/b each axis takes its own maximum, so the two moments may come from different
// combinations.
bool TColLoadList::DesignMomentsAt(const TFaceDistances* At, float& Maj, float& Min) {
  // Both axes from one sum of the loads: a selection's candidates ask for both.
  if (ProjectInfo.UseEq != ueq610ab) {
    TColLoadSums s;
    if (!SumAllLoads(eq610, s, At)) return false;
    Maj = static_cast<float>(s.Moment(0));
    Min = static_cast<float>(s.Moment(1));
    return true;
  }
  TColLoadSums a, b;
  if (!SumAllLoads(eq610a, a, At) || !SumAllLoads(eq610b, b, At)) return false;
  Maj = std::max(static_cast<float>(a.Moment(0)), static_cast<float>(b.Moment(0)));
  Min = std::max(static_cast<float>(a.Moment(1)), static_cast<float>(b.Moment(1)));
  return true;
}

void TColLoadList::DesignMoments() {
  // Worked out at these distances from the kept sums, as DesignMomentsAt
  // works them out, to the bit.
  const TFaceDistances d{fOffDim12, fOffDim3, fOffDim4};
  TMomentsMemo& m = fOwnMoments;
  // Sums must not be 0, or an empty memo would match a list whose sums do not stand. UseEq is
  // compared as well, because switching combinations does not raise the count of sums.
  // StandingSums comes last as it may have to compare every load.
  if (m.Sums != 0 && m.UseEq == ProjectInfo.UseEq && SameDistances(m.At, d) && StandingSums() == m.Sums) {
    fDesTotMomentMaj = m.Maj;
    fDesTotMomentMin = m.Min;
    return;
  }
  // The result needs no test: with no distances given, SumAllLoads returns true on every path. The
  // memo is filled afterwards so that it takes the number of the sums just made.
  DesignMomentsAt(nullptr, fDesTotMomentMaj, fDesTotMomentMin);
  m = {StandingSums(), ProjectInfo.UseEq, d, fDesTotMomentMaj, fDesTotMomentMin};
}

bool TColLoadList::NetMomentsAt(const TFaceDistances& At, float& Maj, float& Min) {
  float maj = 0, min = 0;
  if (!DesignMomentsAt(&At, maj, min)) return false;
  const float prop = MomProp();
  Maj = std::fabs(maj) * prop;
  Min = std::fabs(min) * prop;
  return true;
}

// The caller keeps the memo, so repeated questions at the same distances skip the replay. If the
// sums do not stand after the work, the memo stores 0 and is not used next time.
bool TColLoadList::NetMomentsAt(const TFaceDistances& At, float& Maj, float& Min, TMomentsMemo& Memo) {
  float maj = 0, min = 0;
  if (Memo.Sums != 0 && Memo.UseEq == ProjectInfo.UseEq && SameDistances(Memo.At, At) &&
      StandingSums() == Memo.Sums) {
    maj = Memo.Maj;
    min = Memo.Min;
  } else {
    if (!DesignMomentsAt(&At, maj, min)) return false;
    Memo = {StandingSums(), ProjectInfo.UseEq, At, maj, min};
  }
  // The memo holds the moments before this share is applied, so a new column length does not spoil
  // it.
  const float prop = MomProp();
  Maj = std::fabs(maj) * prop;
  Min = std::fabs(min) * prop;
  return true;
}

float TColLoadList::DesignMomentTotal(bool Major, TEquation Eq) {
  TColLoadSums s;
  SumLoads(0, Eq, s);
  return static_cast<float>(s.SignedMoment(Major ? 0 : 1));
}

// Tells whether an applied variable moment of this sign is on the side that SignedMoment picks,
// tie included. With M = 10, Pos = 4 and Neg = -6 the positive side governs, so a moment of -6
// gives false. A zero moment relieves nothing and counts as taken.
bool TColLoadList::TakesAppliedMoment(bool Major, TEquation Eq, float M) {
  if (M == 0) return true;
  TColLoadSums s;
  SumLoads(0, Eq, s);
  const int a = Major ? 0 : 1;
  return (M > 0) == (std::fabs(s.M[a] + s.Pos[a]) >= std::fabs(s.M[a] + s.Neg[a]));
}

float TColLoadList::DesTotMomentMaj() {
  // DesignMoments fills both axes, so asking for one leaves the other ready.
  if (!Computed(fDesTotMomentMaj)) DesignMoments();
  return fDesTotMomentMaj;
}

float TColLoadList::DesTotMomentMin() {
  if (!Computed(fDesTotMomentMin)) DesignMoments();
  return fDesTotMomentMin;
}

float TColLoadList::NetMomentMaj() {
  if (!Computed(fNetMomentMaj)) fNetMomentMaj = std::fabs(DesTotMomentMaj()) * MomProp();
  return fNetMomentMaj;
}

float TColLoadList::NetMomentMin() {
  if (!Computed(fNetMomentMin)) fNetMomentMin = std::fabs(DesTotMomentMin()) * MomProp();
  return fNetMomentMin;
}

bool TColLoadList::HasMoments() { return NetMomentMaj() != 0 || NetMomentMin() != 0; }

float TColLoadList::WorkOutMomProp() {
  if (fLenAbove <= 0) fExtendsAbove = false;
  if (!fExtendsAbove) {
    fMomProp = 1.0f;
    return fMomProp;
  }
  // The shorter length is the stiffer and takes more: 3 m above and 6 m here leaves 3 / 9 = 0.333
  // for this length. The limits 0.4 and 0.6 are a length ratio of 1.5 either way, so 4 m above and
  // 4.5 m here, at 0.47, becomes 0.5.
  float r = fLenAbove / (fLenAbove + fLengthm);
  if (r >= 0.4f && r <= 0.6f) {
    r = 0.5f;
    fMomPropLine =
        "Ratio of column lengths above/below <= 1.5:1 so lower section carries 0.5 x applied moment  "
        "<r>[SN005]";
  } else {
    fMomPropLine = "This section carries " + FloatToStrDP(2, false, fLenAbove) + "/(" +
                   FloatToStrDP(2, false, fLengthm) + "+" + FloatToStrDP(2, false, fLenAbove) +
                   ")  = " + FloatToStrTrim(3, false, r) + " of applied moment  <r>" + "[SN005]";
  }
  fMomProp = r;
  return fMomProp;
}

// Only adds to its arguments, so that child lists can report into the same ones; the caller starts
// them at zero and false. Values are read unfactored, and a load of zero marks nothing.
void TColLoadList::LoadedFaces(unsigned& Any, unsigned& Variable, bool& FaceRelief, bool& Pulls,
                               bool& UpliftDiffers) {
  for (const auto& l : fLoads) {
    if (l->HasChildList()) {
      l->ChildList()->LoadedFaces(Any, Variable, FaceRelief, Pulls, UpliftDiffers);
      continue;
    }
    if (!l->IsAxialLoad()) continue;
    const float p = l->GetLoadkN(eqNoFactor);
    if (p == 0) continue;
    if (p < 0) Pulls = true;
    // Only a permanent load that pulls is taken alike in compression and in
    // uplift, unless it is a reaction's lifting part.
    if (!(p < 0 && !IsImposedDur(l->Dur())) || l->LiftingPermanentPart(p)) UpliftDiffers = true;
    const char c = Upper(l->ActsAt());
    if (!IsFaceCode(c)) continue;
    // A relieving load does not mark its face as loaded, so by itself it causes no arrangement
    // with the opposite face left off.
    if (l->ReliefForColumn(p)) {
      FaceRelief = true;
      continue;
    }
    const unsigned bit = 1u << (c - '1');
    Any |= bit;
    if (IsImposedDur(l->Dur())) Variable |= bit;
  }
}

// Tells whether the masks worked out earlier still fit: they depend on where each load acts, its
// duration and whether it pushes, not on how large it is.
bool TColLoadList::SameMaskLoads() {
  if (fMaskLoads.size() != fLoads.size()) return false;
  // Only axial texts typed and lengths since the stamps last held: only
  // those loads can have come to push otherwise.
  if (NeutralSince(fMaskLoadsAt)) {
    bool same = true;
    // Bit i stands for load i, and each turn clears the lowest set bit: 10100 in binary visits
    // loads 2 and 4. If a load fails here, the full comparison below decides.
    for (std::uint64_t bits = fNeutral.Axial; bits != 0 && same; bits &= bits - 1) {
      const auto i = static_cast<std::size_t>(std::countr_zero(bits));
      const float p = fLoads[i]->GetLoadkN(eqNoFactor);
      same = !(p < 0) && fMaskLoads[i].Pushes == (p != 0);
    }
    // A text read as no plain value is a change of its own.
    if (same && fChanges == fNeutral.Until) {
      fMaskLoadsAt = fChanges;
      return true;
    }
  }
  for (std::size_t i = 0; i < fLoads.size(); ++i) {
    TBaseColLoad& l = *fLoads[i];
    const TMaskStamp& st = fMaskLoads[i];
    if (l.HasChildList() || st.ActsAt != l.ActsAt() || st.Dur != l.Dur()) return false;
    if (!l.IsAxialLoad()) continue;
    // As LoadedFaces reads the value: one that pulls is never kept.
    const float p = l.GetLoadkN(eqNoFactor);
    if (p < 0 || st.Pushes != (p != 0)) return false;
  }
  fMaskLoadsAt = fChanges;
  return true;
}

const std::vector<unsigned>& TColLoadList::ArrangementMasks() {
  if (fMasksKnown) return fArrangementMasks;
  if (fMaskLoadsKept && SameMaskLoads()) {
    fMasksKnown = true;
    // The masks are the same but the load values may not be, so the arrangements built from them
    // are worked out again.
    fArrangementsKnown = false;
    return fArrangementMasks;
  }
  unsigned any = 0, variable = 0;
  bool faceRelief = false, pulls = false, upliftDiffers = false;
  LoadedFaces(any, variable, faceRelief, pulls, upliftDiffers);
  // Leaving off a face's variable loads can only raise the net moment when
  // the face opposite it is loaded too.
  auto options = [&](unsigned a, unsigned b, std::array<unsigned, 3>& o) {
    int n = 0;
    o[n++] = 0;
    if ((any & a) && (any & b)) {
      if (variable & a) o[n++] = a;
      if (variable & b) o[n++] = b;
    }
    return n;
  };
  std::array<unsigned, 3> y{}, z{};
  const int ny = options(1, 2, y), nz = options(4, 8, z);
  // Each axis offers at most three options, so 3 x 3 = 9 pairs, plus face relief and uplift, make
  // 11.
  std::array<unsigned, 11> masks{};
  // With variable loads on faces 1 and 2 and any load on face 3 alone, y is 0, 1, 2 and z is 0,
  // giving masks 0, 1 and 2. Mask 0, all loads, always comes first.
  std::size_t n = 0;
  for (int i = 0; i < ny; ++i)
    for (int j = 0; j < nz; ++j) masks[n++] = y[i] | z[j];
  // A variable load that pulls at a face relieves the axial load but adds
  // its moment: it is also taken with all the others.
  if (faceRelief) masks[n++] = ArrFaceReliefTaken;
  // The member in tension: what pulls taken, what pushes favourable. The
  // axial load does not depend on the face distances, nor does the count.
  if (pulls && upliftDiffers) {
    const bool ab = ProjectInfo.UseEq == ueq610ab;
    // Starting from 0, least goes negative only on a net tension, so uplift is added only where
    // the member really lifts under one of the combinations.
    float least = 0;
    for (TEquation eq : ab ? std::vector<TEquation>{eq610a, eq610b} : std::vector<TEquation>{eq610}) {
      TColLoadSums s;
      SumLoads(ArrUplift, eq, s);
      least = std::min(least, static_cast<float>(s.N));
    }
    if (least < 0) masks[n++] = ArrUplift;
  }
  fMasksKnown = true;
  fArrangementMasks.assign(masks.begin(), masks.begin() + static_cast<std::ptrdiff_t>(n));
  fArrangementsKnown = false;
  // Where something pulls, the uplift test depends on the sizes of the loads, so stamps that
  // record only whether a load pushes would not be enough.
  fMaskLoadsKept =
      !pulls && std::none_of(fLoads.begin(), fLoads.end(), [](const auto& l) { return l->HasChildList(); });
  fMaskLoads.clear();
  if (fMaskLoadsKept)
    for (const auto& l : fLoads)
      fMaskLoads.push_back({l->ActsAt(), l->Dur(), l->IsAxialLoad() && l->GetLoadkN(eqNoFactor) != 0});
  fMaskLoadsAt = fChanges;
  return fArrangementMasks;
}

const std::vector<TColLoadArrangement>& TColLoadList::Arrangements() {
  // This has to come before the test of fArrangementsKnown, since working out the masks can clear
  // that flag.
  const std::vector<unsigned>& masks = ArrangementMasks();
  if (fArrangementsKnown) return fArrangements;
  fArrangements.clear();
  const bool ab = ProjectInfo.UseEq == ueq610ab;
  for (unsigned mask : masks) {
    TColLoadArrangement a;
    a.Omit = mask;
    TColLoadSums unf, s610, sa, sb;
    if (mask == 0) {
      // The list's own design values, worked out once per change.
      SumLoads(mask, ab ? eq610a : eq610, s610);
      a.Variable = s610.Variable;
      a.Name = "all loads";
      a.NUnf = GetTotLoad(eqNoFactor);
      a.NEd = GetDesTotLoad();
      a.MyEd = NetMomentMaj();
      a.MzEd = NetMomentMin();
      fArrangements.push_back(a);
      continue;
    }
    SumLoads(mask, eqNoFactor, unf);
    a.NUnf = static_cast<float>(unf.N);
    if (ab) {
      SumLoads(mask, eq610a, sa);
      SumLoads(mask, eq610b, sb);
    } else {
      SumLoads(mask, eq610, s610);
    }
    a.Variable = ab ? sa.Variable || sb.Variable : s610.Variable;
    if (mask == ArrUplift) {
      a.Name = "uplift: loads that pull taken, permanent loads that push at 1.0, variable ones left off";
    } else if (mask == ArrFaceReliefTaken) {
      a.Name = "variable loads that pull at the faces taken";
    } else {
      std::string faces;
      int count = 0;
      // Mask 5 reads "variable loads on faces 1 and 3 left off", mask 2 "variable loads on face 2
      // left off".
      for (int f = 0; f < 4; ++f)
        if (mask & (1u << f)) faces += std::string(count++ ? " and " : "") + std::to_string(f + 1);
      a.Name = "variable loads on face" + std::string(count > 1 ? "s " : " ") + faces + " left off";
    }
    const bool uplift = mask == ArrUplift;
    // Under 6.10a/6.10b the worse of the two: the larger compression, or the larger tension.
    a.NEd = static_cast<float>(!ab ? s610.N : uplift ? std::min(sa.N, sb.N) : std::max(sa.N, sb.N));
    a.MyEd = static_cast<float>((ab ? std::max(sa.Moment(0), sb.Moment(0)) : s610.Moment(0)) * MomProp());
    a.MzEd = static_cast<float>((ab ? std::max(sa.Moment(1), sb.Moment(1)) : s610.Moment(1)) * MomProp());
    fArrangements.push_back(a);
  }
  fArrangementsKnown = true;
  return fArrangements;
}

// Sums one arrangement afresh with only the durations in Kept, without touching the cached
// arrangements. Name is left empty.
TColLoadArrangement TColLoadList::ArrangementOf(unsigned Mask, TLoadDurs Kept) {
  const bool ab = ProjectInfo.UseEq == ueq610ab;
  TColLoadArrangement a;
  a.Omit = Mask;
  TColLoadSums unf, s610, sa, sb;
  SumLoads(Mask, eqNoFactor, unf, nullptr, &Kept);
  a.NUnf = static_cast<float>(unf.N);
  if (ab) {
    SumLoads(Mask, eq610a, sa, nullptr, &Kept);
    SumLoads(Mask, eq610b, sb, nullptr, &Kept);
  } else {
    SumLoads(Mask, eq610, s610, nullptr, &Kept);
  }
  a.Variable = ab ? sa.Variable || sb.Variable : s610.Variable;
  const bool uplift = Mask == ArrUplift;
  // Under 6.10a/6.10b the worse of the two: the larger compression, or the larger tension.
  a.NEd = static_cast<float>(!ab ? s610.N : uplift ? std::min(sa.N, sb.N) : std::max(sa.N, sb.N));
  a.MyEd = static_cast<float>((ab ? std::max(sa.Moment(0), sb.Moment(0)) : s610.Moment(0)) * MomProp());
  a.MzEd = static_cast<float>((ab ? std::max(sa.Moment(1), sb.Moment(1)) : s610.Moment(1)) * MomProp());
  return a;
}

bool TColLoadList::HasAxialRelief() const {
  for (const auto& l : fLoads) {
    if (l->HasChildList() ? l->ChildList()->HasAxialRelief() : l->ReliefForColumn(l->GetLoadkN(eqNoFactor)))
      return true;
  }
  return false;
}

// Besides axial loads that relieve, a variable applied moment counts as relief when its sign is
// the one the design moment leaves off.
bool TColLoadList::HasRelief() {
  if (HasAxialRelief()) return true;
  const TEquation eq = ProjectInfo.UseEq == ueq610ab ? eq610a : eq610;
  for (const auto& l : fLoads) {
    const char c = Upper(l->ActsAt());
    if ((c == 'Y' || c == 'Z') && !l->HasChildList() && IsImposedDur(l->Dur()) &&
        !TakesAppliedMoment(c == 'Y', eq, l->GetLoadkN(eq)))
      return true;
  }
  return false;
}

const std::string& TColLoadList::MomPropLine() {
  // Called for its effect, not its value: the text is written where the share is worked out.
  MomProp();
  return fMomPropLine;
}

float TColLoadList::ReactLA(int ReactNo, float Offset) const {
  return ReactLAAt(ReactNo, Offset, {fOffDim12, fOffDim3, fOffDim4});
}

// Opposite faces have opposite signs, so equal reactions at equal arms cancel. Faces 1 and 2 share
// one distance while 3 and 4 have their own: with D3 = 100, D4 = 60 and no offset the arms are 100
// and -60. Any other number gives no arm and so no moment.
float TColLoadList::ReactLAAt(int ReactNo, float Offset, const TFaceDistances& D) {
  switch (ReactNo) {
    case 1:
      return Offset + D.D12;
    case 2:
      return -(Offset + D.D12);
    case 3:
      return Offset + D.D3;
    case 4:
      return -(Offset + D.D4);
    default:
      return 0;
  }
}
