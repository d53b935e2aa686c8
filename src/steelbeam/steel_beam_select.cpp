// Section selection: check the chosen section, or walk the catalogue in the
// chosen order and keep the first section that passes.

#include <cmath>

#include "core/dates_forms.h"
#include "core/message_boxes.h"
#include "sections/steel_catalogue.h"
#include "steelbeam/steel_beam_internal.h"

namespace {

// Several sections can stand touching (n widths) or up to one width apart (2n - 1 widths), and
// they fit when that range meets the limits. Two of 150 mm span 300 to 450 mm, so limits of 400 to
// 500 mm accept them.
bool WidthFits(const TStlSection& S, int n, int MinW, int MaxW) {
  if (n == 1) return MinW <= S.Width && S.Width <= MaxW;
  return (2 * n - 1) * S.Width >= MinW && n * S.Width <= MaxW;
}

}  // namespace

void TStlBeam::AutoSelect() {
  try {
    SetEdited(false);
    IsNew = false;
    NoSectionPassed = false;
    if (SteelSectionCount() == 0) {
      DispLines.Clear();
      PrintLines.Clear();
      AddParaToBoth("<e>Error <->: Could not do calculation: no steel data loaded");
      return;
    }
    // Checking only makes sure that a section is chosen; otherwise the search below picks one.
    // Both ways end in the single full Calc(true).
    Chk = Data.SSort == soCheck;
    SetupRestraints();
    std::string Note;
    if (Chk) {
      // Index 0 is a section like any other; only a negative index is none.
      if (Data.StlSecIdx() < 0 || !ThisStl()) {
        const int def = DefaultBeamSecIdx >= 0 && SectionByIndex(DefaultBeamSecIdx) ? DefaultBeamSecIdx : 0;
        Data.SetStlSecIdx(def);
      }
    } else if (!RefusedInputs().empty()) {
      // No section is sought for inputs that cannot be read or built: no
      // size mends them, and the check refuses the member on them.
    } else if (Loads) {
      const TStlGrade gr = Data.StlGrade;
      const double fy = gr == S235 ? 235 : gr == S275 ? 275 : 355;
      const int n = NoOfSecs();
      // Modulus needed per section in cm3, from kNm and N/mm2: 100 kNm in S355 needs 281.7 with
      // one section, 140.8 with two. It spares a Calc for sections that are plainly too small.
      const double Wreq = std::fabs(Loads->SpanMaxBM().LdValue) * 1000 / fy / n;
      // An empty filter would let no section code match.
      if (Data.UseWhat.empty()) Data.UseWhat = "BC";
      const TStlOrder order = Data.SSort;
      TStlSection* S = FirstSection[order];
      TStlSection* lastTried = nullptr;
      TStlSection* found = nullptr;
      TStlSection* lastOfOrder = nullptr;
      try {
        for (; S; S = S->Next[order]) {
          lastOfOrder = S;
          const bool passes = Data.UseWhat.find(S->SecCode()) != std::string::npos && Wreq <= S->SMajor &&
                              S->BeamClass(gr) != seSlender &&
                              !(S->IsAdvance() && ProjectInfo.UseAdvSteel == uAdvIgnore) &&
                              WidthFits(*S, n, Data.MinW, Data.MaxW);
          if (!passes) continue;
          // Calc takes no section argument, so the candidate must be made the current one first.
          Data.SetStlSecIdx(S->IdxNo());
          bool ok = Calc(false);
          lastTried = S;
          // In flag mode a passing Advance section is named in the note, first one only, and the
          // search goes on as if it had failed.
          if (ok && S->IsAdvance() && ProjectInfo.UseAdvSteel == uAdvFlag) {
            if (Note.empty())
              Note = "<n>Non BS4 Advance section " + S->LongName() + " would also be suitable";
            ShowFlashMessage("Beam " + std::to_string(Id()), "Advance section " + S->LongName() + " skipped");
            ok = false;
          }
          if (ok) {
            found = S;
            break;
          }
        }
      } catch (const std::exception& e) {
        // The search ends here with found still null, so the branch for no suitable section deals
        // with it.
        ShowErrorBox("Error", std::string("Steel beam AutoSelect repeat loop error: ") + e.what());
      }
      if (found) {
        Data.SetStlSecIdx(found->IdxNo());
      } else {
        // Nothing passed: what is shown is not a pass.
        NoSectionPassed = true;
        // Shows the last section that reached Calc; if the filters let none through, the last of
        // the order is shown instead.
        if (lastTried) {
          Data.SetStlSecIdx(lastTried->IdxNo());
        } else {
          const std::uint32_t now = TimeOfDayCs();
          // Keeps repeated runs from raising the same box again until the clock has moved on by
          // more than 12000.
          if (LastNoSectionNotice == 0 || now > LastNoSectionNotice + 12000) {
            ShowErrorBox("No suitable section found",
                         "You might want to consider changing the selection criteria: ",
                         "Item " + std::to_string(Id()) + ": " + Loads->Location());
            LastNoSectionNotice = now;
          }
          // Walks the list to its end, since an exception may have stopped the search part way.
          for (TStlSection* t = FirstSection[order]; t; t = t->Next[order]) lastOfOrder = t;
          if (lastOfOrder) Data.SetStlSecIdx(lastOfOrder->IdxNo());
        }
      }
    }
    // Must come before the final Calc, which would otherwise work with the old grade.
    if (TStlSection* s = ThisStl(); s && s->IsCFHollow() && Data.StlGrade != S355) {
      ShowErrorBox(
          "Beam: " + (Loads ? Loads->Location() : std::string()),
          "The steel grade has been changed to S355 (Lintora only supports S355 cold-formed sections)",
          s->LongName());
      Data.StlGrade = S355;
    }
    Calc(true);
    if (!Note.empty())
      for (platform::TStringList* list : {&PrintLines, &DispLines})
        for (int i = 0; i < list->Count(); ++i)
          if ((*list)[i].find("<s>") != std::string::npos) {
            // Only the first "<s>" line of each list gets the note; the break also ends a loop
            // whose list has just grown.
            list->Insert(i + 1, "");
            list->Insert(i + 2, Note);
            break;
          }
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Steel beam AutoSelect error: ") + e.what());
    // A selection that raised has chosen nothing: the beam is not a pass.
    AddFailMode(fmCannotHandle);
    AddParaToBoth("<e>Check not completed: section selection: " + std::string(e.what()) + Verdict(false));
  }
}
