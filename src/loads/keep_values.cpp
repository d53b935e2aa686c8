/*
 * Turns loads that take their value from another item's reaction into plain loads holding the
 * values that reaction gives now. It first marks the loads that use Source and leaves the list
 * untouched when there are none. It then gathers a full set of records in the old order, and after
 * that empties the list and refills it. The entries returned tell, for each marked load, the
 * values kept or the reason it stayed as it was.
 */
#include "loads/keep_values.h"

#include "loads/load_list.h"

std::vector<TUnlinkedLoad> KeepBeamLoadValues(TCustomBeamLoadList& L, int Source) {
  std::vector<bool> from(static_cast<std::size_t>(L.Count()), false);
  bool any = false;
  // The assignment stands left of ||, so it is still made for the loads after the first match.
  for (int i = 0; i < L.Count(); ++i)
    any = (from[static_cast<std::size_t>(i)] = L.GetLoad(i)->UsesId(Source)) || any;
  if (!any) return {};
  // Worked out, so that each such load holds the parts its source gives now.
  L.DerivePositions();
  std::vector<TUnlinkedLoad> told;
  std::vector<TBeamLoadRec> recs;
  for (int i = 0; i < L.Count(); ++i) {
    TCustomBeamLoad& ld = *L.GetLoad(i);
    if (!from[static_cast<std::size_t>(i)]) {
      recs.push_back(ld.Data());
      continue;
    }
    TUnlinkedLoad u;
    u.Name = ld.Data().LdName;
    u.Reference = ld.Data().Ld1XP;
    TCustomBeamLoadList* child = ld.HasChildList() ? ld.ChildList() : nullptr;
    if (ld.BFRefusalAsked() && !ld.BFRefusal().empty())
      u.Refused = "it is refused: " + ld.BFRefusal();
    else if (child == nullptr || !ld.BFRefusalAsked())
      u.Refused = "it gives no reaction";
    std::vector<TBeamLoadRec> parts;
    if (u.Refused.empty()) {
      for (int c = 0; c < child->Count(); ++c) {
        TBeamLoadRec rec = child->GetLoad(c)->Data();
        rec.LdName = UnlinkedLoadName(u.Name);
        u.Values +=
            (u.Values.empty() ? "" : ", ") + std::string(LoadDurCodes[rec.Dur]) + " " + rec.Ld1XP + " kN";
        parts.push_back(rec);
      }
      // A reaction of nought is kept as such: the load stays in the table.
      if (parts.empty()) {
        TBeamLoadRec rec = ld.Data();
        rec.LdName = UnlinkedLoadName(u.Name);
        rec.Ld1XP = "0";
        rec.Dur = duDead;
        u.Values = "G 0 kN";
        parts.push_back(rec);
      }
      // Later loads count as one each: with 5 loads, i = 2 and 3 parts, 2 + 3 + 2 = 7 is compared
      // with the limit.
      const std::size_t after = static_cast<std::size_t>(L.Count() - i - 1);
      if (recs.size() + parts.size() + after > static_cast<std::size_t>(MaxBeamLoads)) {
        u.Refused = "its " + std::to_string(parts.size()) + " parts would take the beam beyond " +
                    std::to_string(MaxBeamLoads) + " loads";
        u.Values.clear();
        parts.clear();
      }
    }
    if (parts.empty())
      recs.push_back(ld.Data());
    else
      recs.insert(recs.end(), parts.begin(), parts.end());
    told.push_back(u);
  }
  // The records are copies, so they outlast the loads dropped here; references such as ld must not
  // be used after this.
  L.ZapLoads();
  for (const TBeamLoadRec& r : recs) L.AddLoad(r);
  L.MarkAllChanged();
  L.SetEdited(true);
  return told;
}
