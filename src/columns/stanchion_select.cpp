#include "columns/stanchion_select.h"

#include <array>
#include <cstdint>
#include <vector>

#include "sections/steel_catalogue.h"

double StanchionMinArea(double NEd, TStlGrade Grade) {
  const double f = Grade == S355 ? 355 : 275;
  return NEd * 1000 / f / 100;
}

TStanchionSelection SelectStanchionSection(TStlOrder Order, std::string& UseWhat, TStlGrade Grade, double NEd,
                                           TUseAdvSteel Adv, const std::function<bool(TStlSection&)>& Try,
                                           const std::function<void(TStlSection&)>& Skipped) {
  TStanchionSelection Sel;
  if (UseWhat.empty()) UseWhat = "C";
  TStlSection* first = Order == soCheck ? nullptr : FirstSection[Order];
  if (!first) return Sel;
  Sel.Walked = true;
  const double Amin = StanchionMinArea(NEd, Grade);
  // Only the allowed families' sections are visited, in the order's sequence:
  // the next of each family's places is taken, the lowest first.
  // One slot for each distinct type letter at most: a selection allocates nothing here.
  std::array<bool, 256> allow{};
  std::array<const std::vector<std::uint32_t>*, 256> families;
  std::array<std::size_t, 256> next;
  std::size_t count = 0;
  for (char c : UseWhat) {
    if (allow[static_cast<unsigned char>(c)]) continue;
    allow[static_cast<unsigned char>(c)] = true;
    const std::vector<std::uint32_t>& places = FamilyPlacesInOrder(Order, c);
    if (places.empty()) continue;
    families[count] = &places;
    next[count++] = 0;
  }
  const std::vector<TStlSection*>& all = SectionsInOrder(Order);
  TStlSection* last = first;
  for (;;) {
    std::size_t from = count;
    for (std::size_t f = 0; f < count; ++f)
      if (next[f] < families[f]->size() &&
          (from == count || (*families[f])[next[f]] < (*families[from])[next[from]]))
        from = f;
    if (from == count) break;
    TStlSection* S = all[(*families[from])[next[from]++]];
    const bool otherGrade = S->IsHollow() && Grade != S355;
    if (otherGrade) ++Sel.HollowPassedOver;
    const bool candidate = S->CSA >= Amin && !otherGrade && !(Adv == uAdvIgnore && S->IsAdvance());
    if (!candidate) continue;
    last = S;
    ++Sel.Tried;
    if (!Try(*S)) continue;
    if (S->IsAdvance() && Adv == uAdvFlag) {
      if (Sel.AdvanceNote.empty())
        Sel.AdvanceNote = "<n>Non BS4 Advance section " + S->LongName() + " would also be suitable";
      if (Skipped) Skipped(*S);
      continue;
    }
    Sel.SecIdx = S->IdxNo();
    Sel.Passed = true;
    return Sel;
  }
  Sel.SecIdx = last->IdxNo();
  return Sel;
}
