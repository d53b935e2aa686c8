#include "columns/stanchion_select.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <vector>

#include "sections/steel_catalogue.h"

namespace {

// A family's sections along an order: after each place, the largest area of
// the sections up to it, and before each, how many of them are hollow. A
// walk starts a family at its first place whose largest reaches the least
// area: every section before it is smaller, and so no candidate. Made once
// for each catalogue.
struct TAreaRun {
  std::vector<float> Largest;
  std::vector<std::uint32_t> HollowBefore;
  bool Known = false;
};

struct TAreaRuns {
  std::uint64_t Catalogue = 0;
  bool Made = false;
  std::array<std::array<TAreaRun, 256>, StlOrderCount> Runs;
};

const TAreaRun& AreaRunOf(TStlOrder Order, char Code, const std::vector<std::uint32_t>& Places,
                          const std::vector<TStlSection*>& All) {
  static TAreaRuns runs;
  const std::uint64_t catalogue = SteelSectionList().Changes();
  if (!runs.Made || runs.Catalogue != catalogue) {
    for (auto& order : runs.Runs)
      for (TAreaRun& r : order) r.Known = false;
    runs.Catalogue = catalogue;
    runs.Made = true;
  }
  TAreaRun& r = runs.Runs[static_cast<std::size_t>(Order)][static_cast<unsigned char>(Code)];
  if (r.Known && r.Largest.size() == Places.size()) return r;
  r.Largest.clear();
  r.HollowBefore.assign(1, 0);
  // A NaN area is no candidate and raises nothing.
  float largest = -std::numeric_limits<float>::infinity();
  for (std::uint32_t place : Places) {
    const TStlSection& S = *All[place];
    if (S.CSA > largest) largest = S.CSA;
    r.Largest.push_back(largest);
    r.HollowBefore.push_back(r.HollowBefore.back() + (S.IsHollow() ? 1 : 0));
  }
  r.Known = true;
  return r;
}

}  // namespace

double StanchionMinArea(double NEd, TStlGrade Grade) {
  const double f = Grade == S355 ? 355 : 275;
  return NEd * 1000 / f / 100;
}

TStanchionSelection SelectStanchionSection(TStlOrder Order, std::string& UseWhat, TStlGrade Grade, double NEd,
                                           TUseAdvSteel Adv, const std::function<bool(TStlSection&)>& Try,
                                           const std::function<void(TStlSection&)>& Skipped,
                                           const std::vector<double>* LeastAxial,
                                           const std::vector<double>* FailLoad) {
  TStanchionSelection Sel;
  if (UseWhat.empty()) UseWhat = "C";
  TStlSection* first = Order == soCheck ? nullptr : FirstSection[Order];
  if (!first) return Sel;
  Sel.Walked = true;
  const double Amin = StanchionMinArea(NEd, Grade);
  // Only the allowed families' sections are visited, in the order's sequence:
  // the next of each family's places is taken, the lowest first.
  // One slot for each distinct type letter at most: a selection allocates nothing here.
  std::bitset<256> allow;
  std::array<const std::vector<std::uint32_t>*, 256> families;
  std::array<std::size_t, 256> next;
  // Where each family's walk starts, and the run that gave it.
  std::array<std::size_t, 256> start;
  std::array<const TAreaRun*, 256> runs;
  std::size_t count = 0;
  const std::vector<TStlSection*>& all = SectionsInOrder(Order);
  for (char c : UseWhat) {
    if (allow.test(static_cast<unsigned char>(c))) continue;
    allow.set(static_cast<unsigned char>(c));
    const std::vector<std::uint32_t>& places = FamilyPlacesInOrder(Order, c);
    if (places.empty()) continue;
    // The sections too small at the family's head are not visited.
    const TAreaRun& run = AreaRunOf(Order, c, places, all);
    runs[count] = &run;
    start[count] = static_cast<std::size_t>(
        std::partition_point(run.Largest.begin(), run.Largest.end(), [Amin](float A) { return A < Amin; }) -
        run.Largest.begin());
    families[count] = &places;
    next[count] = start[count];
    ++count;
  }
  // The hollow sections among those not visited that the walk would have
  // passed over before place End (all of them when End is past the last).
  const auto hollowNotVisited = [&](std::uint32_t End) {
    int n = 0;
    if (Grade == S355) return n;
    for (std::size_t f = 0; f < count; ++f) {
      const auto head = families[f]->begin();
      const auto k = static_cast<std::size_t>(
          std::lower_bound(head, head + static_cast<std::ptrdiff_t>(start[f]), End) - head);
      n += static_cast<int>(runs[f]->HollowBefore[k]);
    }
    return n;
  };
  TStlSection* last = first;
  // What each place asks, read once for the walk.
  TStlSection* const* const sections = all.data();
  const bool hollowOut = Grade != S355;
  const bool advanceOut = Adv == uAdvIgnore;
  const bool screened = LeastAxial && NEd > 0;
  const double* const least = screened ? LeastAxial->data() : nullptr;
  const std::size_t leastCount = screened ? LeastAxial->size() : 0;
  const bool capped = FailLoad && NEd > 0;
  const double* const fail = capped ? FailLoad->data() : nullptr;
  const std::size_t failCount = capped ? FailLoad->size() : 0;
  const std::vector<std::uint32_t>* const only = count == 1 ? families[0] : nullptr;
  std::size_t onlyNext = count == 1 ? next[0] : 0;
  for (;;) {
    std::uint32_t place = 0;
    if (only) {
      // One family, as a column mostly allows: its places in turn.
      if (onlyNext >= only->size()) break;
      place = (*only)[onlyNext++];
    } else {
      std::size_t from = count;
      for (std::size_t f = 0; f < count; ++f)
        if (next[f] < families[f]->size() &&
            (from == count || (*families[f])[next[f]] < (*families[from])[next[from]]))
          from = f;
      if (from == count) break;
      place = (*families[from])[next[from]++];
    }
    TStlSection* S = sections[place];
    const bool otherGrade = hollowOut && S->IsHollow();
    if (otherGrade) ++Sel.HollowPassedOver;
    const bool candidate = S->CSA >= Amin && !otherGrade && !(advanceOut && S->IsAdvance());
    if (!candidate) continue;
    last = S;
    ++Sel.Tried;
    // Most candidates a heavier load walks past are too weak for it alone:
    // those already known so are not handed to Try.
    const int idx = S->IdxNo();
    if (idx >= 0 && static_cast<std::size_t>(idx) < leastCount && least[idx] < NEd) continue;
    if (idx >= 0 && static_cast<std::size_t>(idx) < failCount && fail[idx] < NEd) continue;
    if (!Try(*S)) continue;
    if (S->IsAdvance() && Adv == uAdvFlag) {
      if (Sel.AdvanceNote.empty())
        Sel.AdvanceNote = "<n>Non BS4 Advance section " + S->LongName() + " would also be suitable";
      if (Skipped) Skipped(*S);
      continue;
    }
    Sel.SecIdx = S->IdxNo();
    Sel.Passed = true;
    Sel.HollowPassedOver += hollowNotVisited(place);
    return Sel;
  }
  Sel.SecIdx = last->IdxNo();
  Sel.HollowPassedOver += hollowNotVisited(std::numeric_limits<std::uint32_t>::max());
  return Sel;
}
