/*
 * Carries out the design check of a steel beam and keeps the section, name and restraint data the
 * check reads. Check enters Calc, which resets the last results, gathers the analysis from Loads,
 * refuses input it cannot use and then runs the shear, bending, bearing, deflection and uplift
 * stages. The stages go through RunStage and share one context and the fail modes, from which the
 * returned verdict comes; the text goes to DispLines and PrintLines. Restraints live twice, as
 * typed text in Data.RestXP and as positions in RestPos, slots 1 to 5, and the two must move
 * together. SetupRestraints turns them into the segments that SegmentEffLength works on.
 */
#include "steelbeam/steel_beam.h"

#include <cmath>

#include "core/dates_forms.h"
#include "core/evaluator.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "loads/action_envelope.h"
#include "model/calc_format.h"
#include "model/markup.h"
#include "sections/steel_catalogue.h"
#include "steelbeam/steel_beam_internal.h"

std::uint32_t LastNoSectionNotice = 0;

// Called with the stage name at the start of every RunStage, inside its try block, so a
// std::exception thrown by the probe counts as a failure of that stage.
std::function<void(const std::string&)> TStlBeam::StageProbe;

namespace {

// Calc also compares the notes with this text to take the note away again, so a change of wording
// leaves notes already stored with the present one in place.
const char* const MultiSecNote =
    "Sections to be bolted together with tube spacers or suitable alternative connection at max 1.5m c/s";

}  // namespace

TStlBeam::TStlBeam(TItemTypes Wht, int xId, int wn, TWinOps wco)
    : TCalcItem(Wht, xId, wn, wco), OwnerId(xId) {
  IsNew = true;
  Chk = false;
  CBV.IsTimber = false;
  // The id is held by the item and by Data; Renumber has to change both.
  Data.SetId(xId);
}

TStlBeam::~TStlBeam() = default;

// ---------------------------------------------------------------- Section and names

TStlSection* TStlBeam::ThisStl() { return SectionByIndex(Data.StlSecIdx()); }

// A null section is ignored and the present one stays. Unlike SetStlSecName this does not mark the
// beam as edited.
void TStlBeam::SetThisStl(TStlSection* S) {
  if (S) Data.SetStlSecIdx(S->IdxNo());
}

// An unknown name shows an error and leaves the present section alone. The beam is marked edited
// only when the index really changes, so setting the same name again still returns true without an
// edit.
bool TStlBeam::SetStlSecName(const std::string& Name) {
  const int idx = SteelSecIndexByName(Name);
  if (idx < 0) {
    ShowErrorBox("Item " + std::to_string(Id()), "Could not set steel section to " + Name);
    return false;
  }
  if (idx != Data.StlSecIdx()) {
    Data.SetStlSecIdx(idx);
    SetEdited(true);
  }
  return true;
}

// A count outside 1 to 3, or the present one, is dropped silently. The name methods index
// MultSectPrefix with the count less one, so a count of 0 must never get in.
void TStlBeam::SetNoOfSecs(int n) {
  if (n < 1 || n > 3 || n == NoOfSecs()) return;
  Data.SetNoOfSecs(n);
  SetEdited(true);
}

// When the grade could not be read, the kept text is shown in place of the name of Data.StlGrade,
// which still holds some grade.
std::string TStlBeam::GradeName() const {
  if (!Data.Unread.Holds("Grade")) return StlGradeNames[Data.StlGrade];
  return SheetText(UnreadSizeShown(Data.Unread.Kept("Grade")));
}

std::string TStlBeam::ExtSectName() {
  TStlSection* s = ThisStl();
  if (!s) return "";
  std::string name = s->ExtendedName(Data.StlGrade);
  // ExtendedName writes the name of Data.StlGrade, so for an unread grade that name is swapped for
  // the text as given.
  if (Data.Unread.Holds("Grade")) ReplaceAllIn(name, StlGradeNames[Data.StlGrade], GradeName());
  return MultSectPrefix[static_cast<std::size_t>(NoOfSecs() - 1)] + name;
}

std::string TStlBeam::ShortSectName() {
  TStlSection* s = ThisStl();
  if (!s) return "Undefined section";
  return MultSectPrefix[static_cast<std::size_t>(NoOfSecs() - 1)] + s->Name() + " [" + GradeName() + "]";
}

std::string TStlBeam::GetCaption() {
  // A failure takes precedence over a flag, so a beam that is both shows only the exclamation
  // marks.
  std::string c = MemberFails() ? "!!! " : MemberFlagged() ? "??? " : "";
  return c + std::to_string(Id()) + ": BEAM " + (Chk ? "CHECK [" : "DESIGN [") +
         MarkupToPlainText(ExtSectName()) + "]";
}

float TStlBeam::OWkgm() {
  TStlSection* s = ThisStl();
  return s ? static_cast<float>(NoOfSecs()) * s->Wt : 0;
}

float TStlBeam::SectionPy() {
  TStlSection* s = ThisStl();
  return s ? static_cast<float>(s->Py(Data.StlGrade)) : 0;
}

// Returns true only when this beam carried OldId and took the new number; a call meant for another
// item leaves it untouched.
bool TStlBeam::Renumber(int OldId, int NewId) {
  if (OldId == NewId) return false;
  if (OldId == Id()) {
    SetEdited(true);
    SetId(NewId);
    Data.SetId(NewId);
    return true;
  }
  return false;
}

void TStlBeam::AddSummaryLines(platform::TStringList& ts) {
  ts.Add("<!>Use " + ExtSectName());
  Bearings.AddSummaryLines(ts);
  if (MemberFails()) {
    ts.Add("");
    ts.Add("<!><e>" + FailMsg(0));
  }
  if (ProjectInfo.SummaryNotes && Data.Notes.Count() > 0) MergeNotes(&Data.Notes, &ts, 2, false);
}

// ---------------------------------------------------------------- Calculation

void TStlBeam::ShowNoLoadMessage() {
  DispLines.Clear();
  PrintLines.Clear();
  if (SteelSectionCount() > 0)
    AddParaToBoth("<e>Beam load not yet entered");
  else
    AddParaToBoth("<e>Steel beam calculation not possible: no steel data loaded");
}

// A stage that raises is not a pass: the design fails with the reason on the
// sheet, and the next stage still runs.
void TStlBeam::RunStage(const std::string& Name, const std::function<void()>& Run) {
  // Only exceptions derived from std::exception are caught. The fail mode added here makes the
  // final verdict a failure even if every later stage passes.
  try {
    if (StageProbe) StageProbe(Name);
    Run();
  } catch (const std::exception& e) {
    ShowErrorBox("Error", Name + e.what());
    AddFailMode(fmCannotHandle);
    AddParaToBoth("<e>Check not completed: " + Name + e.what() + Verdict(false));
  }
}

void TStlBeam::NoteUtil(const std::string& Name, double Action, double Resistance) {
  // Written as a negated comparison so that a NaN resistance is dropped along with zero and
  // negative ones, which would give no meaningful percentage.
  if (!(Resistance > 0)) return;
  // The sign of the action does not matter: -45 against 60 gives 75%. The comparison is strict, so
  // of two equal utilisations the first one noted keeps its name.
  const double u = std::fabs(Action) * 100 / Resistance;
  if (u > GoverningUtil) {
    GoverningUtil = u;
    GoverningName = Name;
  }
}

// Data.FlagIf is a percentage and 0 turns flagging off. With a limit of 90, an action of 46
// against 50 is 92% and is flagged; exactly 90% is not. Runs without CheckAll never flag.
bool TStlBeam::Flag(const TCtx& C, double Action, double Resistance) const {
  return C.CheckAll && Data.FlagIf > 0 && Resistance > 0 &&
         std::fabs(Action) * 100 / Resistance > Data.FlagIf;
}

bool TStlBeam::Check() {
  Chk = true;
  NoSectionPassed = false;
  return Calc(true);
}

// With CheckAll true every applicable stage runs and the sheet is written; with false the gated
// stages stop after the first failure and only the verdict matters. Returns whether the member
// passes.
bool TStlBeam::Calc(bool CheckAll) {
  if (!Loads) return false;
  TBeamLoadList& L = *Loads;
  // Must come before anything is read from L, as the lengths, envelope and maxima below all rely
  // on it.
  L.EnsureCurrent();
  if (L.Span() + L.RHCantLen() == 0) {
    bool loaded = false;
    // Entries of type 'O' do not count as loads here. With nothing else entered the beam merely
    // shows the no-load message and returns true; any other load without a member to carry it is a
    // failure.
    for (int i = 0; i < L.Count(); ++i) loaded = loaded || L.GetLoadTypCh(i) != 'O';
    ShowNoLoadMessage();
    if (!loaded) return true;
    // Loads on no member are not a member that passes.
    ZapFailModes();
    AddFailMode(fmCannotHandle);
    AddParaToBoth("<e>" + L.NoSpanReason() + ": the beam has not been checked" + Verdict(false));
    SetEdited(false);
    return false;
  }
  TCtx C;
  C.CheckAll = CheckAll;
  C.n = NoOfSecs();
  // NoteUtil only ever raises GoverningUtil, so without this reset a lighter loading would still
  // report the utilisation of the run before.
  ZapFailModes();
  GoverningUtil = 0;
  GoverningName.clear();
  BendShearMvRd = BendShearM = 0;
  Lifts = false;
  UpliftM = UpliftV = UpliftDef = 0;
  BottomFlangeSegments.clear();
  for (auto& c : CantileverSegments) c.clear();
  // The section is fetched first, so an analysis call that throws still leaves C.S set and the
  // later stages can run.
  RunStage("Steel beam Calc collect data error: ", [&] {
    C.S = ThisStl();
    L.SpanMaxBM();
    L.LHCantMaxBM();
    L.RHCantMaxBM();
    L.SpanMaxSF(loMax);
    L.LHCantMaxSF();
    L.RHCantMaxSF();
    if (!C.S) return;
    CBV.ShrArea = static_cast<float>(C.n) * C.S->ShearArea();
    CBV.Z = static_cast<float>(C.n) * C.S->ZMajor;
    // Evaluated from left to right in double, so the factor is 2.1: two sections with IMajor 1000
    // give 4200. Bracketing 210000 / 100000 on its own would be an integer division and give 2.
    CBV.EI = static_cast<float>(C.n * static_cast<double>(C.S->IMajor) * 210000 / 100000);
    // The change is written to Data, not just to this run, so the names and later checks use S355
    // as well.
    if (C.S->IsHollow() && Data.StlGrade != S355) {
      ShowFlashMessage("Hollow section: steel grade has been changed to S355");
      Data.StlGrade = S355;
    }
  });
  // Read only after the stage above, which may have changed the grade of a hollow section.
  C.Gr = Data.StlGrade;
  int sectionLine = -1;
  if (CheckAll) {
    DispLines.Clear();
    PrintLines.Clear();
  }
  if (!C.S) {
    // Nothing to check is never a pass.
    AddFailMode(fmNoSection);
    if (CheckAll)
      AddParaToBoth("<e>No steel section assigned: the member has not been checked" + Verdict(false));
    SetEdited(false);
    return false;
  }
  if (CheckAll) {
    DispLines.Add("");
    // A placeholder whose index is kept: the sub-grade suffix is settled only after the brittle
    // fracture stage, and the line is then overwritten in full.
    std::string line = "<e>SECTION SIZE<-> : <s>" + ExtSectName();
    sectionLine = DispLines.Add(line);
    PrintLines.Add("");
    PrintLines.Add(C.S->InfoLine());
    C.S->AddBeamClassLines(PrintLines, C.Gr);
  }
  // Gathered before any stage runs, so a member with refused input gets every reason on the sheet
  // at once and none of the strength or deflection checks.
  const std::vector<std::string> refused = RefusedInputs();
  for (const std::string& r : refused) AddParaToBoth("<e>" + r + ": not checked" + Verdict(false));
  if (!refused.empty()) AddFailMode(fmCannotHandle);
  const bool slender = C.S->BeamClass(C.Gr) == seSlender;
  if (!refused.empty()) {
    // Nothing is worked out for a member that cannot be built.
  } else if (slender) {
    AddParaToBoth("Bending and shear not checked - Lintora does not check slender sections");
    AddFailMode(fmSlenderSection);
  } else {
    // Evaluated afresh at each use, so in a run without CheckAll the first failing stage switches
    // off the gated stages after it.
    auto gated = [&] { return CheckAll || MemberOK(); };
    auto stage = [&](const char* Name, const std::function<void()>& Run) {
      RunStage(std::string("Steel beam ") + Name + " error: ", Run);
    };
    // The deflection coefficients of a place: the analysis's, or the
    // envelope's downward ones where they are larger.
    const TActionEnvelope& env = L.Envelope();
    auto envDef = [&](TMemberPart p) {
      return p == TMemberPart::Span ? env.SpanDeflection() : env.TipDeflection(p);
    };
    auto listDef = [&](TMemberPart p, bool Live) {
      if (p == TMemberPart::Span) return Live ? L.SpanDefLive() : L.SpanDefTotal();
      if (p == TMemberPart::LHCant) return Live ? L.LHCantDefLive() : L.LHCantDefTotal();
      return Live ? L.RHCantDefLive() : L.RHCantDefTotal();
    };
    // Takes the larger of the two downward values, so a load arrangement in the envelope can
    // govern over the analysis, but never reduce it.
    auto DefTotal = [&](TMemberPart p) {
      return static_cast<float>(std::max(static_cast<double>(listDef(p, false)), envDef(p).Down()));
    };
    auto DefLive = [&](TMemberPart p) {
      return static_cast<float>(std::max(static_cast<double>(listDef(p, true)), envDef(p).VariableDown));
    };
    // The design shear: the largest of either sign anywhere on the member.
    double V = 0;
    for (TMemberPart p : {TMemberPart::LHCant, TMemberPart::Span, TMemberPart::RHCant}) {
      // Both ends of the range are needed because the greatest value alone misses a larger
      // negative shear: a range of 40 to -55 gives 55.
      const TEnvRange r = L.Envelope().ShearOver(p);
      V = std::max({V, std::fabs(r.Greatest.Value), std::fabs(r.Least.Value)});
    }
    if (L.IsBeamNoCants()) {
      stage("shear check", [&] { CheckShear(C, V); });
      if (gated()) stage("bending check", [&] { CheckBending(C); });
      if (gated()) stage("bending/shear check", [&] { CheckBendShear(C); });
      if (gated()) stage("web bearing check", [&] { CheckWebBearing(C); });
      if (gated())
        stage("deflection check", [&] {
          // The number after the limit tells the kind of part: 0 for a span without cantilevers, 1
          // for a span with them and 2 for a cantilever.
          CheckDeflection(C, Data.SpanMaxDefXP, 0, SpanLLDefText, SpanTLDefText, L.Span(),
                          DefTotal(TMemberPart::Span), DefLive(TMemberPart::Span));
        });
      if (gated()) stage("uplift check", [&] { CheckUplift(C); });
    } else if (L.IsCantOnly()) {
      // A beam that is only a cantilever is held as the right-hand one, hence end 2 and the RHCant
      // lengths, limits and deflections throughout this branch.
      stage("shear check", [&] { CheckShear(C, V); });
      if (gated()) stage("cantilever bending check", [&] { CheckCantBending(C, 2); });
      stage("cantilever bending/shear check", [&] { CheckCantBendShear(C, 2); });
      if (gated()) stage("web bearing check", [&] { CheckWebBearing(C); });
      stage("deflection check", [&] {
        CheckDeflection(C, Data.CantR2MaxDefXP, 2, RHCantLLDefText, RHCantTLDefText, L.RHCantLen(),
                        DefTotal(TMemberPart::RHCant), DefLive(TMemberPart::RHCant));
      });
      if (gated()) stage("uplift check", [&] { CheckUplift(C); });
    } else {
      stage("shear check", [&] { CheckShear(C, V); });
      if (CheckAll) {
        DispLines.Add("");
        DispLines.Add("");
        DispLines.Add("<c><h>Span");
        PrintLines.Add(" ");
        PrintLines.Add(KeepTogether(5) + "<c><h>Span");
      }
      if (gated()) stage("bending check", [&] { CheckBending(C); });
      if (gated()) stage("bending/shear check", [&] { CheckBendShear(C); });
      if (gated()) stage("web bearing check", [&] { CheckWebBearing(C); });
      if (gated())
        stage("deflection check", [&] {
          CheckDeflection(C, Data.SpanMaxDefXP, 1, SpanLLDefText, SpanTLDefText, L.Span(),
                          DefTotal(TMemberPart::Span), DefLive(TMemberPart::Span));
        });
      DispLines.Add("");
      PrintLines.Add(KeepTogether(5));
      // The gate is tested once for the whole cantilever, so its three stages run together even if
      // the first of them fails.
      if (gated() && L.IsLHCantBeam()) {
        stage("cantilever bending check", [&] { CheckCantBending(C, 1); });
        stage("cantilever bending/shear check", [&] { CheckCantBendShear(C, 1); });
        stage("deflection check", [&] {
          CheckDeflection(C, Data.CantR1MaxDefXP, 2, LHCantLLDefText, LHCantTLDefText, L.LHCantLen(),
                          DefTotal(TMemberPart::LHCant), DefLive(TMemberPart::LHCant));
        });
      }
      if (gated() && L.IsRHCantBeam()) {
        stage("cantilever bending check", [&] { CheckCantBending(C, 2); });
        stage("cantilever bending/shear check", [&] { CheckCantBendShear(C, 2); });
        stage("deflection check", [&] {
          CheckDeflection(C, Data.CantR2MaxDefXP, 2, RHCantLLDefText, RHCantTLDefText, L.RHCantLen(),
                          DefTotal(TMemberPart::RHCant), DefLive(TMemberPart::RHCant));
        });
      }
      if (gated()) stage("uplift check", [&] { CheckUplift(C); });
    }
  }
  if (CheckAll && !slender && refused.empty())
    RunStage("Steel beam rules not checked error: ", [&] { AddRulesNotChecked(C); });
  // Cleared even when the fracture check is skipped; otherwise the section line and heading below
  // would show the suffix of an earlier run.
  SubGradeSuffix.clear();
  if (CheckAll && Data.Exposure != BFOmit && !slender && refused.empty())
    RunStage("Steel beam brittle fracture check error: ", [&] { CheckBrittleFracture(C); });
  if (CheckAll && !slender && refused.empty())
    RunStage("Steel beam Calc RedoBearings error: ", [&] { RedoBearings(); });
  if (CheckAll) {
    if (sectionLine >= 0) {
      std::string line = "<e>SECTION SIZE<-> : <s>" + ExtSectName() + SubGradeSuffix;
      if (C.S->IsEuroI() || C.S->IsHollow()) line += " <-><I>" + C.S->WeightStr();
      DispLines[sectionLine] = line;
    }
    if (GoverningUtil > 0) {
      const std::string g =
          "Governing utilisation = " + Fixed(1, GoverningUtil) + "% (" + GoverningName + ")";
      AddParaToBoth(g);
    }
    // The heading goes in front of the sheet in one move.
    std::vector<std::string> heading = {
        "", "<I>Beam calculation to BS EN1993.1.1 using " + GradeName() + " steel", "", "",
        "<e>SECTION SIZE<-> : <s>" + ExtSectName() + SubGradeSuffix};
    const std::string minor = C.S->MinorAxisStr();
    if (!minor.empty()) heading.push_back("<n><c>* " + minor);
    // Inserting at the front shifts every index in PrintLines, so this waits until the checks have
    // written their lines. sectionLine is an index into DispLines and is not affected.
    PrintLines.InsertLines(0, heading);
  }
  // The bolting note of a compound member comes and goes with its sections.
  if (Data.AutoAddMultiSecNote && C.n > 1 && Data.Notes.Count() == 0) {
    Data.Notes.Add(MultiSecNote);
    // Switched off once the note is in, so a note the user deletes does not return at the next
    // calculation.
    Data.AutoAddMultiSecNote = false;
  } else if (C.n == 1 && Data.Notes.Count() > 0) {
    // The lines are joined and compared by letters and digits only, so line breaks and punctuation
    // do not matter. Any extra wording by the user makes the texts differ, and the notes are then
    // kept.
    std::string text;
    for (const std::string& l : Data.Notes.Lines()) text += l;
    if (AlphaNumOnly(text) == AlphaNumOnly(MultiSecNote)) {
      Data.Notes.Clear();
      // Armed again, so the note comes back if the member is later made compound.
      Data.AutoAddMultiSecNote = true;
    }
  }
  // Added after the stages because ZapFailModes near the top would have wiped it. The failure
  // holds even if the checks above found nothing wrong.
  if (NoSectionPassed) {
    AddFailMode(fmNoSection);
    if (CheckAll)
      AddParaToBoth(
          "<e>No section in the catalogue meets the selection criteria and passes every check: the "
          "section shown fails" +
          Verdict(false));
  }
  if (CheckAll) {
    if (Data.Notes.Count() > 0) AddNotesToBoth(&Data.Notes);
    if (MemberFails()) AddParaToBoth("<e><c>" + FailMsg(0));
  }
  Data.MakeDefault();
  IsNew = false;
  SetEdited(false);
  return MemberOK();
}

// ---------------------------------------------------------------- Restraints

void TStlBeam::SetupRestraints() {
  // Slot 0 of RestPos stands for the left support and slot RestCount + 1 for the right one. On a 6
  // m span with restraints typed at 4 and 2, the positions become 0, 2, 4, 6 and SegLen holds
  // three segments of 2 m.
  DestabLoad = Data.Destab;
  FullyRestrained = Data.RestCond == srcFull;
  RestPos.fill(0);
  SegLen.fill(0);
  if (Data.Unread.Holds("Restrained")) {
    KeepRestraintsAsGiven();
    return;
  }
  if (FullyRestrained) {
    // Full restraint discards the typed positions for good and leaves SegCount at 0, which is why
    // loops over segments elsewhere use at least 1.
    for (int i = 1; i <= 5; ++i) Data.RestXP[static_cast<std::size_t>(i)].clear();
    RestCount = 0;
    SegCount = 0;
    return;
  }
  if (Data.RestCond == srcUser && Trim(Data.UserEffLXP).empty()) {
    Data.RestCond = srcNone;
    ShowErrorBox("Error",
                 "Item " + std::to_string(Id()) + " no effective length entered: changed to unrestrained");
  }
  // On a span refused no restraint can be placed; one that cannot be read or
  // is off the span refuses the member: either way each is kept as given.
  if (Loads && Loads->SpanRefused()) {
    RestraintFaults.clear();
    KeepRestraintsAsGiven();
    return;
  }
  // The order matters: parsing fills RestPos, compacting closes the gaps, duplicates go next, and
  // sorting needs packed slots because an empty one holds 0 and would sort to the front.
  ParseRestraints();
  if (!RestraintFaults.empty()) {
    KeepRestraintsAsGiven();
    return;
  }
  CompactRestraints();
  RemoveDuplicateRestraints();
  // With no restraint left the beam is unrestrained, but a user's effective length stays in force,
  // as it can apply to the whole span.
  if (RestCount == 0 && Data.RestCond != srcUser) Data.RestCond = srcNone;
  if (RestCount > 1) SortRestraints();
  const float span = Loads ? Loads->Span() : 0;
  // Written only now because sorting can remove duplicates and lower RestCount. With five
  // restraints this is slot 6, which RestPos must have room for.
  RestPos[static_cast<std::size_t>(RestCount + 1)] = span;
  for (int i = 1; i <= RestCount + 1; ++i)
    SegLen[static_cast<std::size_t>(i)] =
        RestPos[static_cast<std::size_t>(i)] - RestPos[static_cast<std::size_t>(i - 1)];
  SegCount = RestCount + 1;
}

void TStlBeam::KeepRestraintsAsGiven() {
  // A slot the member holds stays one, given blank or not.
  RestCount = std::clamp(RestCount, 0, 5);
  // RestCount becomes the highest slot with text, not the number of texts: entries in slots 1 and
  // 4 give 4 restraints and 5 segments, so the blank ones between are counted too.
  for (int i = RestCount + 1; i <= 5; ++i)
    if (!Trim(Data.RestXP[static_cast<std::size_t>(i)]).empty()) RestCount = i;
  SegCount = RestCount + 1;
}

// Turns each typed text into metres in RestPos, where 0 means no restraint. A position equal to
// the span passes here without a fault; CompactRestraints then sets it to 0, as the support
// already holds the beam there.
void TStlBeam::ParseRestraints() {
  RestraintFaults.clear();
  const float span = Loads ? Loads->Span() : 0;
  for (int i = 1; i <= 5; ++i) {
    std::string& xp = Data.RestXP[static_cast<std::size_t>(i)];
    float v = 0;
    // A restraint the member holds given as nothing is none, never dropped
    // without a word; a text of control characters is no blank.
    if (xp.find_first_not_of(' ') == std::string::npos) {
      if (Data.RestCond == srcSome && i <= RestCount)
        RestraintFaults.push_back("Lateral restraint " + std::to_string(i) + " is not given");
      RestPos[static_cast<std::size_t>(i)] = 0;
      continue;
    }
    // LastExpressionCancelled reports on the latest evaluation, so it has to be asked before
    // another expression is evaluated. The finite test below is needed for NaN, which passes both
    // range comparisons unnoticed.
    v = static_cast<float>(EvaluateLength(xp, TLengthUnit::Metres, 6));
    // One that cannot be read, or beyond either support, is kept as typed and
    // refuses the member; one at a support adds nothing.
    if (LastExpressionCancelled()) {
      RestraintFaults.push_back("Lateral restraint at \"" + GivenTextShown(Trim(xp)) + "\" cannot be read");
      v = 0;
    } else if (v < 0 || v > span || !std::isfinite(v)) {
      RestraintFaults.push_back("Lateral restraint at \"" + GivenTextShown(Trim(xp)) +
                                "\" m is not on the span (0 to " + Fixed(2, span) + " m)");
      v = 0;
    } else if (!(v > 0)) {
      xp.clear();
      v = 0;
    }
    RestPos[static_cast<std::size_t>(i)] = v;
  }
  RemoveDuplicateRestraints();
}

// Returns a reason for each input that rules out a check, empty when there is none. It works from
// RestraintFaults and SegCount, which SetupRestraints fills.
std::vector<std::string> TStlBeam::RefusedInputs() {
  std::vector<std::string> r = Loads ? Loads->UnreadReasons() : std::vector<std::string>{};
  const float span = Loads ? Loads->Span() : 0;
  for (const std::string& why : Data.Unread.Reasons()) r.push_back(SheetText(why));
  if (!FullyRestrained)
    for (const std::string& x : RestraintFaults) r.push_back(x);
  for (int e : {1, 2}) {
    const auto i = static_cast<std::size_t>(e);
    // A negative stiff bearing length matters only at an end whose web check is switched on.
    if ((e == 1 ? Data.WebCheckR1 : Data.WebCheckR2) && Data.SBL[i] < 0)
      r.push_back("Stiff bearing length at R" + std::to_string(e) + " of " + std::to_string(Data.SBL[i]) +
                  " mm");
  }
  // NaN is how BottomFlangeLength signals a length that cannot be used.
  if (std::isnan(BottomFlangeLength()))
    r.push_back("Bottom flange effective length \"" + GivenTextShown(Trim(Data.LTBLengthBottomXP)) +
                "\" cannot be read, is negative or is longer than " +
                std::to_string(static_cast<int>(MaxMemberLengthM)) + " m");
  if (!FullyRestrained && Data.RestCond == srcUser && span > 0)
    for (int seg = 1; seg <= std::max(SegCount, 1); ++seg) {
      // With no segments the loop still runs once, and SegmentEffLength then falls back on the
      // whole span. The same expression serves every segment, so the first bad result is reported
      // and the loop ends.
      const float le = SegmentEffLength(seg);
      if (LastExpressionCancelled()) {
        r.push_back("Effective length \"" + GivenTextShown(Data.UserEffLXP) + "\" cannot be read");
        break;
      }
      if (!(le > 0) || !std::isfinite(le)) {
        r.push_back("Effective length " + GivenTextShown(Data.UserEffLXP) + " = " + Fixed(2, le) + " m");
        break;
      }
    }
  // A deflection limit that is blank or cannot be read, on each part the
  // member has: a blank one would read as a limit of nought.
  if (Loads) {
    TBeamLoadList& L = *Loads;
    // The limit may depend on the length of its part, so the expression is built with that length
    // and test-evaluated here; the value in mm is not used.
    auto limit = [&](const std::string& XP, float Length) {
      double mm = 0;
      if (Trim(XP).empty())
        r.push_back("Deflection limit not given");
      else if (!TryEvaluateLength(DeflectionLimitExpression(XP, Length), TLengthUnit::Millimetres, mm))
        r.push_back("Deflection limit \"" + GivenTextShown(Trim(XP)) + "\" cannot be read");
    };
    if (L.IsCantOnly()) {
      limit(Data.CantR2MaxDefXP, L.RHCantLen());
    } else {
      if (span > 0) limit(Data.SpanMaxDefXP, span);
      if (L.IsLHCantBeam()) limit(Data.CantR1MaxDefXP, L.LHCantLen());
      if (L.IsRHCantBeam()) limit(Data.CantR2MaxDefXP, L.RHCantLen());
    }
  }
  // C1 of a segment: no bending moment diagram gives more than 3, and one
  // of nought or less gives no buckling moment at all.
  if (!FullyRestrained && Data.C1Source == c1User)
    for (int seg = 0; seg < std::max(SegCount, 1); ++seg) {
      // C1Value counts segments from 0, while SegLen and the printed segment number count from 1.
      const float c1 = Data.C1Value[static_cast<std::size_t>(seg)];
      if (c1 > 3 || !std::isfinite(c1) || !(c1 > 0)) {
        r.push_back("C<\\>1</> of segment " + std::to_string(seg + 1) + " = " + Fixed(2, c1) +
                    (c1 > 0 ? " (no moment diagram gives more than 3)" : " (a factor above 0 is needed)"));
        break;
      }
    }
  return r;
}

// Drops positions at or beyond the span and moves the rest down into the gaps, text and position
// together. Positions 0, 2, 0, 4, 0 become 2, 4, 0, 0, 0 and RestCount 2. Without Loads the span
// is 0 and no restraint survives.
void TStlBeam::CompactRestraints() {
  const float span = Loads ? Loads->Span() : 0;
  for (int i = 1; i <= 5; ++i)
    if (RestPos[static_cast<std::size_t>(i)] >= span) RestPos[static_cast<std::size_t>(i)] = 0;
  for (int i = 1; i <= 4; ++i) {
    const auto si = static_cast<std::size_t>(i);
    if (RestPos[si] != 0) continue;
    for (int j = i + 1; j <= 5; ++j) {
      const auto sj = static_cast<std::size_t>(j);
      if (RestPos[sj] > 0) {
        Data.RestXP[si] = Data.RestXP[sj];
        Data.RestXP[sj].clear();
        RestPos[si] = RestPos[sj];
        RestPos[sj] = 0;
        break;
      }
    }
  }
  RestCount = 0;
  for (int i = 1; i <= 5; ++i)
    if (RestPos[static_cast<std::size_t>(i)] != 0) RestCount = i;
}

// Of two equal neighbours the lower slot is cleared, so 2, 2, 2 keeps only the third, which
// compacting then moves to slot 1. Slots further apart are compared only if no neighbours matched,
// and there the higher one goes. Positions must be exactly equal to count as duplicates.
void TStlBeam::RemoveDuplicateRestraints() {
  bool found = false;
  for (int i = 1; i <= 4; ++i) {
    const auto si = static_cast<std::size_t>(i);
    if (RestPos[si] == RestPos[si + 1] && RestPos[si] != 0) {
      Data.RestXP[si].clear();
      RestPos[si] = 0;
      found = true;
    }
  }
  // Every position is compared again once the slots are packed.
  for (int i = 1; i <= 5 && !found; ++i)
    for (int j = i + 1; j <= 5; ++j)
      if (RestPos[static_cast<std::size_t>(i)] != 0 &&
          RestPos[static_cast<std::size_t>(i)] == RestPos[static_cast<std::size_t>(j)]) {
        Data.RestXP[static_cast<std::size_t>(j)].clear();
        RestPos[static_cast<std::size_t>(j)] = 0;
        found = true;
      }
  if (found) CompactRestraints();
}

// Each pass brings the largest of the first n positions into slot n: 4, 1, 3 becomes 3, 1, 4 and
// then 1, 3, 4. The text is swapped with its position, or the restraint shown would no longer be
// the one calculated.
void TStlBeam::SortRestraints() {
  bool swapped = false;
  for (int n = RestCount; n >= 2; --n)
    for (int b = 1; b <= n; ++b) {
      const auto sb = static_cast<std::size_t>(b), sn = static_cast<std::size_t>(n);
      if (RestPos[sb] > RestPos[sn]) {
        std::swap(RestPos[sb], RestPos[sn]);
        std::swap(Data.RestXP[sb], Data.RestXP[sn]);
        swapped = true;
      }
    }
  // Sorting puts equal positions next to each other, where the neighbour comparison finds them.
  if (swapped) RemoveDuplicateRestraints();
}

// Gives the effective length for the restraint code of one end as text in L and D, which
// SegmentEffLength fills in with the length and the section depth.
std::string TStlBeam::EffLenText(int End) {
  switch (Data.RSup[static_cast<std::size_t>(End)]) {
    case 1:
      return "0.7L";
    case 2:
      return "0.75L";
    case 3:
      return "0.80L";
    case 4:
      return "0.85L";
    case 5:
      return "1.0L";
    case 6:
      return "1.0L+2D";
    case 7:
      return "1.2L+2D";
    default:
      return (DestabLoad ? "Restraint Error " : "Restraint error ") + std::to_string(End);
  }
}

// Builds an expression and evaluates it to metres; callers can then ask LastExpressionCancelled
// whether it could be read. With restraints present, Seg must lie within 1 to SegCount, as it
// indexes RestPos directly; only the user's length tolerates another number and takes the span.
float TStlBeam::SegmentEffLength(int Seg) {
  TStlSection* s = ThisStl();
  const float span = Loads ? Loads->Span() : 0;
  std::string E;
  if (Data.RestCond == srcUser) {
    // The user's length is in terms of the length between restraints.
    const float len = Seg >= 1 && Seg <= SegCount ? SegLen[static_cast<std::size_t>(Seg)] : span;
    // Upper case lets a typed l count as L: 0.8l on 5 m becomes 0.8x5.000, which is 4 m. A plain
    // number without L is the same for every segment.
    E = ReplaceAll("L", "x" + Fixed(3, len), UpperCase(Data.UserEffLXP));
  } else if (RestCount > 0) {
    // An end segment averages its support's condition with a plain L for the restrained end. An
    // inner segment takes its full length, or 1.2 times that under a destabilising load.
    if (Seg == 1)
      E = "(" + EffLenText(1) + "+L)/2";
    else if (Seg == SegCount)
      E = "(" + EffLenText(2) + "+L)/2";
    else
      E = DestabLoad ? "1.2L" : "L";
    const float len = RestPos[static_cast<std::size_t>(Seg)] - RestPos[static_cast<std::size_t>(Seg - 1)];
    E = ReplaceAll("L", "*" + Fixed(3, len), E);
  } else {
    // Without restraints the two supports are averaged over the span. With 1.2L+2D at both ends, a
    // 6 m span and a depth of 300, each end gives 7.2 + 0.6 and the result is 7.8 m.
    E = "(" + EffLenText(1) + "+" + EffLenText(2) + ")/2";
    E = ReplaceAll("L", "x" + Fixed(3, span), E);
  }
  E = ReplaceAll("D", "*" + Fixed(2, s ? s->Depth : 0) + "/1000", E);
  // An L with no factor in front leaves a stray multiplication sign. For a 4 m end segment,
  // (0.7*4.000+*4.000)/2 is tidied to (0.7*4.000+4.000)/2, which is 3.4 m.
  E = ReplaceAll("+*", "+", E);
  E = ReplaceAll("(*", "(", E);
  E = ReplaceAll("(x", "(", E);
  E = ReplaceAll("+x", "+", E);
  if (!E.empty() && (E[0] == 'x' || E[0] == '*')) E.erase(0, 1);
  return static_cast<float>(EvaluateLength(E, TLengthUnit::Metres, static_cast<int>(E.size()) + 10));
}
