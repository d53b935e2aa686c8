#include "columns/stanchion_select.h"

#include <array>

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
  // The family letters allowed, looked up for each of the catalogue's sections.
  std::array<bool, 256> allow{};
  for (char c : UseWhat) allow[static_cast<unsigned char>(c)] = true;
  TStlSection* last = first;
  for (TStlSection* S : SectionsInOrder(Order)) {
    const bool allowed = allow[static_cast<unsigned char>(S->SecCode())];
    const bool otherGrade = S->IsHollow() && Grade != S355;
    if (allowed && otherGrade) ++Sel.HollowPassedOver;
    const bool candidate = S->CSA >= Amin && allowed && !otherGrade && !(Adv == uAdvIgnore && S->IsAdvance());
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
