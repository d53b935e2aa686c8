/*
 * Sums a column's unfactored axial loads by duration, going down into loads brought forward.
 * Reactions keeps the split and the totals until fReactionsKnown is cleared. FillReacts adds the
 * kept split to what the array already holds, so a caller wanting the column alone zeroes it
 * first.
 */
#include "columns/column_reactions.h"

#include "columns/column_load_list.h"

long& ColumnReactionWorkouts() {
  static long n = 0;
  return n;
}

void TColLoadList::AddReacts(TDurValueArray& TDV) {
  for (const auto& l : fLoads) {
    if (l->HasChildList()) {
      l->SetDur(duBF);
      l->ChildList()->AddReacts(TDV);
      continue;
    }
    if (!l->IsAxialLoad()) continue;
    // A value handed on under a duration the array does not carry (brought
    // forward, unknown) goes under the total, so that nothing is lost.
    TLoadDur d = l->Dur();
    if (d == duBF || d == duNone || d < duDead || d > duTotal) d = duTotal;
    const float p = l->GetLoadkN(eqNoFactor);
    TDV.SetDurVal(d, TDV.GetDurVal(d) + p);
    // Lift is kept beside the net value: 20 and -5 under one duration give 15 there and -5 here.
    if (p < 0) TDV.SetLiftVal(d, TDV.GetLiftVal(d) + p);
  }
}

const TColumnReactions& TColLoadList::Reactions() {
  if (!fReactionsKnown) {
    ++ColumnReactionWorkouts();
    // Emptied first, because AddReacts only adds.
    fReactions = TColumnReactions{};
    AddReacts(fReactions.Split);
    fReactions.Total = GetTotLoad(eqNoFactor);
    fReactions.Dead = GetTotDead(eqNoFactor);
    fReactions.Live = GetTotLive(eqNoFactor);
    fReactionsKnown = true;
  }
  return fReactions;
}

void TColLoadList::FillReacts(int /*ReactNo*/, TDurValueArray& TDV) {
  const TDurValueArray& split = Reactions().Split;
  for (int d = duDead; d <= duTotal; ++d) {
    const auto dur = static_cast<TLoadDur>(d);
    TDV.SetDurVal(dur, TDV.GetDurVal(dur) + split.GetDurVal(dur));
    TDV.SetLiftVal(dur, TDV.GetLiftVal(dur) + split.GetLiftVal(dur));
  }
}
