// The timber post check and its calculation sheet: compression with buckling
// about both axes, bending and the combined checks, for each load combination
// with its own k_mod; the governing combination is written out in full.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "columns/column_format.h"
#include "columns/timber_post.h"
#include "core/evaluator.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "loads/beam_load.h"
#include "model/calc_format.h"
#include "model/markup.h"
#include "model/size_fields.h"

namespace {

// Indexed by the service class value, so 0 prints "1" and 2 prints "3". WriteStrengths clamps the
// value to 0..2 before it reads here.
const char* const ServiceClassText[3] = {"1", "2", "3"};

std::string Sig3(double X) { return FormatPropertyValue(X); }
std::string Auto(double X) { return FormatShortValue(X); }
std::string Verdict(bool Passes) { return PassFailSuffix(Passes); }

// The categories of the post's actions (a load of nought is none): a
// brought-forward one is permanent, as the column takes it.
void PresentCategories(TColLoadList& List, TLoadDurs& Present) {
  // Adds to Present without clearing it, so the caller starts with an empty set and nested groups
  // add to the same one. A group is entered for its children, and the `continue` keeps the group
  // itself from being counted as a load as well.
  for (int i = 0; i < List.Count(); ++i) {
    TBaseColLoad* l = List.Items(i);
    if (l->HasChildList()) {
      PresentCategories(*l->ChildList(), Present);
      continue;
    }
    // The unfactored load is tested, so an entry that comes to exactly 0 leaves its category out.
    // Any duration that is not an imposed one is folded into duDead, which is how a
    // brought-forward load comes to be listed as permanent.
    if (l->GetLoadkN(eqNoFactor) != 0)
      Present.Include(TColLoadList::IsImposedDur(l->Dur()) ? l->Dur() : duDead);
  }
}

// The categories of a class's actions, as the column sums them.
TLoadDurs PostCategories(const TTimberLoadClass& C) {
  // PresentCategories reports brought-forward loads under duDead, but the load list is asked by
  // its own categories. Adding duBF to every class keeps those loads in the set handed to
  // ArrangementOf, otherwise the combinations of the longer classes would be requested without
  // them.
  TLoadDurs k = C.Categories;
  k.Include(duBF);
  return k;
}

// "G, QA (medium term)": the categories of a class the post has.
std::string CategoryNames(TLoadDurs Present, const TTimberLoadClass& C) {
  // Lists the overlap of two sets in the order of the duration codes: a category the class allows
  // but the post does not carry is left out, so the name on the sheet mentions only loads that are
  // there.
  std::string s;
  for (int d = 0; d < LoadDurCount; ++d) {
    const auto dur = static_cast<TLoadDur>(d);
    if (Present.Contains(dur) && C.Categories.Contains(dur))
      s += (s.empty() ? "" : ", ") + std::string(LoadDurCodes[d]);
  }
  return s + " (" + LowerCase(TimLoadDurName[C.Class]) + ")";
}

// A size typed as a count of members ("2no 47"): several pieces side by side.
bool SideBySide(const std::string& Text) {
  // Looks at each "no" in turn and accepts one that follows a digit or a space, so "2no 47" and "2
  // No 47" both match. A "no" at the very start, or one inside a word after a letter, does not
  // count.
  const std::string t = LowerCase(Text);
  for (std::size_t at = t.find("no"); at != std::string::npos; at = t.find("no", at + 1))
    if (at > 0 && (std::isdigit(static_cast<unsigned char>(t[at - 1])) || t[at - 1] == ' ')) return true;
  return false;
}

}  // namespace

void TJxTimberPost::Stage(const std::string& Text, const std::function<void()>& Run) {
  // Calc carries on with the next stage after an exception, so a stage whose outcome matters later
  // sets a flag as its last step (`sized`, `checked`). The flag stays false when the stage was cut
  // short, and Calc tests it before using the results.
  try {
    Run();
  } catch (const std::exception& e) {
    ShowErrorBox("Error", Text + e.what());
    // A check that could not run never passes: the reason goes on the sheet.
    AddFailMode(fmCannotHandle);
    AddParaToBoth("<e>" + Text + e.what());
  }
}

bool TJxTimberPost::Incomplete(const std::string& Why, const std::string& Head) {
  AddFailMode(fmCannotHandle);
  // The start of Head picks the fail mode: text beginning "Data refused" gives fmRefused, and the
  // default "Data incomplete: " gives fmIncomplete. Rewording the head in a caller therefore
  // changes how the failure is classed.
  AddFailMode(Head.rfind("Data refused", 0) == 0 ? fmRefused : fmIncomplete);
  AddToBoth("<e>" + Head + SheetText(Why));
  if (const std::string loop = Loads.LoopNote(); !loop.empty()) AddToBoth(SheetText(loop));
  // Callers return straight out of Calc with this result and so never reach the Refresh at its
  // end. The refresh has to happen here for the reason to be shown.
  Refresh(0);
  return false;
}

bool TJxTimberPost::FlagOver(double Ratio) const {
  // Every caller first makes sure that the check in question has passed, so a flag marks a member
  // that is adequate but close to its limit. It comes on top of the pass and does not fail the
  // post.
  return Data.FlagSet() && UtilisationAbove(Ratio, Data.FlagIf());
}

// Evaluates a size text, in millimetres unless typed with its unit; false
// for one that is empty, unreadable or not positive.
bool TJxTimberPost::ReadSize(std::string& Text, float& Value) {
  // Zeroed before anything else, so a blank text leaves 0 in the member and not the size of the
  // previous run.
  Value = 0;
  if (Trim(Text).empty()) return false;
  // The evaluation works on a copy, and the caller's text is replaced only when the copy came back
  // different. Calc then stores that text in Data.
  std::string t = Text;
  Value = static_cast<float>(EvaluateLength(t, TLengthUnit::Millimetres, 7));
  if (t != Text) Text = t;
  // All the conditions must hold: the evaluation was not cancelled, the text reads as a length,
  // and the value is positive and finite. The last two are tested on the float, after narrowing,
  // because that is the number the check will use.
  return !LastExpressionCancelled() && LengthTextReadable(t, TLengthUnit::Millimetres) && Value > 0 &&
         std::isfinite(Value);
}

std::string PostSizeTextProblem(const std::string& Text) {
  double v = 0;
  // The tests run from blank to unreadable to not positive, so each text gets the first reason
  // that fits: "" is not entered, "abc" is not a length, "-47" is not above 0. Calc compares the
  // answer with the literal "is not a length", so that wording must stay the same in both places.
  if (Trim(Text).empty()) return "is not entered";
  if (!LengthTextReadable(Text, TLengthUnit::Millimetres) ||
      !TryEvaluateLength(Text, TLengthUnit::Millimetres, v) || !std::isfinite(v))
    return "is not a length";
  if (!(v > 0)) return "is not above 0";
  return "";
}

// Works in a fixed order: clear the old results, read the sizes, refuse or report unusable input,
// build the load combinations, check each one, then write out the one with the highest
// utilisation. It returns true only when the run reached the end and MemberFails found nothing.
// Every early exit returns false, so a post that could not be checked is never reported as
// adequate.
bool TJxTimberPost::Calc(bool CheckAll) {
  // Kept in a member because the Write methods read it. When it is false they still store moments,
  // ratios and flags but leave out the detailed working, so any code that sets state in them has
  // to stand before their test of fCheckAll.
  fCheckAll = CheckAll;
  Loads.ResetAll(0);
  // Cleared before the first possible early return, so a refused post does not go on showing the
  // capacities and ratios of an earlier run.
  futMomY = futMomZ = futMomCapY = futMomCapZ = futRatioY = futRatioZ = 0;
  futBuckCapY = futBuckCapZ = 0;
  CombinationCount = 0;
  Governing = 0;

  // Must come before the first Stage, since Stage records a fail mode when its work throws and
  // clearing afterwards would lose it.
  ZapFailModes();
  SetEdited(false);
  bool sized = false;
  Stage("Timber post data evaluation error: ", [&] {
    std::string w = Data.TimbXP(), h = Data.TimdXP();
    // The two reads are separate statements, not joined by &&, so the depth is evaluated and its
    // text stored even when the width is no good.
    const bool okB = ReadSize(w, b);
    const bool okD = ReadSize(h, d);
    Data.SetTimbXP(w);
    Data.SetTimdXP(h);
    // Set last: if either read throws, `sized` stays false and the post is turned away below
    // before b or d is used.
    sized = okB && okD;
  });
  DispLines.Clear();
  PrintLines.Clear();
  IsNew = false;
  // A length the file gave that is none is refused as given.
  if (!Data.UnreadInputs.Empty()) return Incomplete(Data.UnreadInputs.Reasons().front(), "Data refused: ");
  if (const std::string why = Loads.PositionRefused(); !why.empty()) return Incomplete(why, "Data refused: ");
  // A grade the table lacks is never checked as another.
  if (fGradeKept && Data.TimGradeNo() < 0)
    return Incomplete("timber grade \"" + UnreadSizeShown(fMissingGrade) + "\" is not in the grade table",
                      "Data refused: ");
  // Never design a size the user did not give.
  if (!sized) {
    // Width is looked at before depth, and the first text that is no length is refused by name. A
    // blank or non-positive size falls through to the message after the loop: "-47" gives "is not
    // above 0", which does not match, so the post is reported as incomplete and not as refused.
    for (const auto& [text, what] : {std::pair{Data.TimbXP(), "width"}, std::pair{Data.TimdXP(), "depth"}})
      if (!Trim(text).empty() && PostSizeTextProblem(text) == "is not a length")
        return Incomplete(std::string(what) + " \"" + UnreadSizeShown(text) + "\" is not a length",
                          "Data refused: ");
    return Incomplete("width/depth not entered");
  }
  // The offsets are half the section: for b = 47 and d = 97 they are 48.5 for faces 1 and 2 and
  // 23.5 for faces 3 and 4. They depend on the sizes just read, so they are set after the size
  // check and before any total or moment is asked for.
  Loads.SetOffDim12(d / 2);
  Loads.SetOffDim3(b / 2);
  Loads.SetOffDim4(b / 2);
  // Comes after the offsets are set and before the first total is read, so that the loads are
  // worked out again for the present section.
  Loads.MarkAllChanged();

  TotLoad = TotLoadFact();
  float LeY = Loads.EffLenMajorm(), LeZ = Loads.EffLenMinorm();
  if (Lengthm() == 0) {
    // Effective lengths given in metres tell the length; multiples of it cannot.
    const float len = std::max(LeY, LeZ);
    // The longer effective length becomes the post's length, and both are then read again because
    // one of them may be a multiple of it. With "2.4" and "0.85L" and no length, the first reading
    // gives 2.4 and 0. The length becomes 2.4 m and the second reading gives 0.85 x 2.4 = 2.04 m.
    if (len > 0) {
      Loads.SetLengthm(len);
      ShowErrorBox("Data corrected", "Item " + std::to_string(Data.Id()) +
                                         " post/stud length has been taken as " + Sig3(len) + "m");
      LeY = Loads.EffLenMajorm();
      LeZ = Loads.EffLenMinorm();
    }
  }
  Data.MakeDefault();
  // The signs are dropped, so the all-actions combination carries the size of each moment
  // whichever way the post bends.
  const float My = std::fabs(DesTotMomentMaj()), Mz = std::fabs(DesTotMomentMin());
  // A load counted as nothing, or loads left unread, is never a pass.
  if (Loads.ReadIncomplete()) return Incomplete("the post could not be read in full from the project file");
  if (Loads.HasUnresolvedLoads()) return Incomplete("a load or effective length could not be evaluated");
  // Every condition is needed: a list whose loads cancel out still has entries and goes on to be
  // checked. The test stands after the two above, so a load that could not be read is reported as
  // such and not as a post without loads.
  if (TotLoad == 0 && My == 0 && Mz == 0 && Loads.Count() == 0) {
    SetNoLoadsMessage();
    return false;
  }
  // Without a length, or with an effective length below 0, no buckling check
  // would be made: that is never a pass either.
  if (!(Lengthm() > 0) || !std::isfinite(Lengthm())) return Incomplete("post/stud length not entered");
  // An effective length of exactly 0 is accepted on either axis. It gives a slenderness of 0,
  // which WriteCompression reports as needing no reduction for buckling.
  if (!(LeY >= 0) || !std::isfinite(LeY)) return Incomplete("major axis effective length below 0");
  if (!(LeZ >= 0) || !std::isfinite(LeZ)) return Incomplete("minor axis effective length below 0");
  if (const std::string p = Loads.InputProblem(); !p.empty()) return Incomplete(p, "Data refused: ");
  // The lateral buckling length, read as the effective lengths are; a held
  // compression edge is said so, never typed as a length of 0.
  fLTBText = Trim(Data.TimLTBLenXP()).empty() ? DefaultEffLenText() : Data.TimLTBLenXP();
  // Stays 0 when the compression edge is held, and LTBHeld is passed to the check beside it so
  // that the 0 is not taken for a typed length.
  fLTBLength = 0;
  if (!Data.TimLTBHeld()) {
    const std::string what = "lateral buckling length \"" + fLTBText + "\" ";
    double mm = 0;
    // The text may be a multiple of the post's length, so it can only be evaluated once that
    // length is settled above. The value comes back in millimetres and is kept in metres: 2400
    // becomes 2.4, and WriteBending multiplies by 1000 again for its stress formula.
    if (!EffLenTextValue(fLTBText, Lengthm(), mm))
      return Incomplete(what + "is not a length", "Data refused: ");
    if (!(mm > 0))
      return Incomplete(what + "is not above 0 (a compression edge held along its length is said so)",
                        "Data refused: ");
    if (const std::string p = EffLenValueProblem(mm, Lengthm()); !p.empty())
      return Incomplete(what + p, "Data refused: ");
    fLTBLength = static_cast<float>(mm / 1000);
  }

  // The plates' grade as named, never another in its place.
  const TTimGrade* plate = PlateGrade();
  // Only a name that is missing from a table with entries is refused here. With an empty table the
  // plate stays nullptr and the run goes on to Grade(), which raises and fails the design in the
  // strength stage.
  if (!plate && !Trim(Data.TimPlateGrade()).empty() && TimberGrades().Count() > 0)
    return Incomplete("sole plate and head binder grade \"" + UnreadSizeShown(Data.TimPlateGrade()) +
                          "\" is not in the timber grade table",
                      "Data refused: ");

  // Written before the strengths are worked out, so the sheet still opens with the location, loads
  // and size when the check itself throws.
  if (CheckAll) Stage("Timber post heading error: ", [&] { WriteHeading(); });

  // Each combination with the k_mod of its shortest action (EN 1995-1-1
  // 3.1.3(2)): for each class of the actions, the column load list's
  // combinations of those that last at least as long, with that class's
  // k_mod. A combination another class already holds at a k_mod no greater
  // is not checked again.
  TTimberPostMember m;
  // m holds what is the same for every combination. Its grade, glulam flag and density are filled
  // in later, inside the strength stage, because looking up the grade can throw and Stage has to
  // catch that.
  m.b = b;
  m.d = d;
  m.LeY = LeY;
  m.LeZ = LeZ;
  m.LoadSharing = Data.TimLoadSharing();
  m.LTBHeld = Data.TimLTBHeld();
  m.LTBLength = fLTBLength;
  m.PlateGrade = plate;
  TLoadDurs present;
  PresentCategories(Loads, present);
  std::vector<TTimberLoadClass> classes = TimberLoadClasses(present, Data.TimLLDur(), Data.TimWet());
  // Reached when the list has entries but each comes to 0. One permanent class is put in so that
  // classes.back() below has something to return.
  if (classes.empty()) classes = TimberLoadClasses({duDead}, Data.TimLLDur(), Data.TimWet());
  auto add = [&](const TTimberPostActions& A, const std::string& Name) {
    for (int i = 0; i < CombinationCount; ++i) {
      const TTimberPostActions& c = Combination[i];
      // An earlier combination makes the new one needless only if its actions are exactly equal
      // and its k_mod is no higher, because the lower k_mod gives the lower strength. With N = 20
      // held at 0.8, the same actions at 0.9 are skipped, while at 0.6 they are added as a further
      // combination.
      if (c.NEd == A.NEd && c.My == A.My && c.Mz == A.Mz &&
          TimberKmod(c.Dur, c.ServiceClass) <= TimberKmod(A.Dur, A.ServiceClass))
        return;
    }
    if (CombinationCount >= MaxCombinations) return;
    Combination[CombinationCount] = A;
    CombinationName[CombinationCount++] = Name;
  };
  // All actions first, as the list gives them, at the k_mod of the shortest.
  TTimberPostActions all;
  all.NEd = TotLoad;
  all.My = My;
  all.Mz = Mz;
  // The classes run from the longest duration to the shortest, so the last is the shortest-acting
  // one. The loops below depend on that order too.
  all.Dur = classes.back().Class;
  all.ServiceClass = Data.TimWet();
  // Added first so that it takes index 0. The search for the governing combination replaces its
  // choice only for a higher utilisation, so on a tie the sheet shows "All actions".
  add(all, "All actions");
  // Each longer class's actions alone.
  for (std::size_t k = 0; k + 1 < classes.size(); ++k) {
    // Omit 0 means that no face is left off. The last class is not visited by this loop, because
    // its actions are the full set already added above.
    const TColLoadArrangement arr = Loads.ArrangementOf(0, PostCategories(classes[k]));
    if (arr.NEd == 0 && arr.MyEd == 0 && arr.MzEd == 0) continue;
    TTimberPostActions c = all;
    // A class may turn out to hold no variable load in this arrangement. It is then given the
    // permanent duration, since the k_mod of a shorter class would credit the timber with too much
    // strength.
    c.Dur = arr.Variable ? classes[k].Class : tldPerm;
    c.NEd = arr.NEd;
    c.My = arr.MyEd;
    c.Mz = arr.MzEd;
    add(c, classes[k].Class == tldPerm ? std::string("Permanent actions only")
                                       : "Actions of " + CategoryNames(present, classes[k]) + " only");
  }
  // Beams on opposite faces: the net moment is worst with one face's variable
  // loads left off; loads that pull are taken in uplift. Each arrangement of
  // each class's actions.
  for (std::size_t k = classes.size(); k-- > 0;)
    for (const TColLoadArrangement& whole : Loads.Arrangements()) {
      // Arrangements that leave nothing off are passed over, because the all-actions entry and the
      // loop above already cover them.
      if (whole.Omit == 0) continue;
      const bool last = k + 1 == classes.size();
      // For the shortest class the list's own arrangement already holds every action and is used
      // as it stands. For a longer class the same omission is asked for again with just that
      // class's categories, so the omitted face and the set of durations are varied independently.
      const TColLoadArrangement arr =
          last ? whole : Loads.ArrangementOf(whole.Omit, PostCategories(classes[k]));
      TTimberPostActions c = all;
      c.Dur = arr.Variable ? classes[k].Class : tldPerm;
      c.NEd = arr.NEd;
      c.My = arr.MyEd;
      c.Mz = arr.MzEd;
      std::string name = whole.Name;
      // The name starts a line on the sheet, so its first letter is raised. The cast to unsigned
      // char is needed because toupper is undefined for negative values, which a byte above 127
      // can be in a plain char.
      name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
      if (!last) name += ", actions of " + CategoryNames(present, classes[k]) + " only";
      add(c, name);
    }
  bool checked = false;
  Stage("Timber post check strength error: ", [&] {
    // Grade() raises when the grade table is empty. That leaves `checked` false, so no Result is
    // read and the sheet ends with the reason and the fail message.
    m.Grade = &Grade();
    m.Glulam = IsGlulamGrade(m.Grade->Spec);
    // The grade works its density out once and keeps it.
    m.RhoK = const_cast<TTimGrade*>(m.Grade)->CharDensity();
    for (int i = 0; i < CombinationCount; ++i) Result[i] = CheckTimberPost(m, Combination[i]);
    Governing = 0;
    // The strict comparison keeps the earliest of equals. All results are filled before the
    // search, as WriteCombinations and the fail mode loop read every one of them and not just the
    // governing one.
    for (int i = 1; i < CombinationCount; ++i)
      if (Result[i].Utilisation() > Result[Governing].Utilisation()) Governing = i;
    checked = true;
  });

  if (checked) {
    const TTimberPostResult& r = Result[Governing];
    const TTimberPostActions& a = Combination[Governing];
    futBuckCapY = r.y.NRd;
    futBuckCapZ = r.z.NRd;
    if (CheckAll && CombinationCount >= 2) WriteCombinations();
    Stage("Timber post check strength error: ", [&] { WriteStrengths(r, a); });
    // Tension and compression take separate routes: a post being pulled has no buckling and no
    // bearing on its plates to write up. The bending and combined stages further down serve both.
    if (r.Tension) {
      Stage("Timber post check tension error: ", [&] { WriteTension(r); });
    } else {
      Stage("Timber post check y-y compression error: ", [&] { WriteCompression(r, true); });
      Stage("Timber post check z-z compression error: ", [&] { WriteCompression(r, false); });
      Stage("Timber post check bearing error: ", [&] { WriteBearing(r); });
    }

    // Fail modes of every combination; flags of the governing one.
    for (int i = 0; i < CombinationCount; ++i) {
      // The governing combination has the highest utilisation, but another may fail in a different
      // way, for example one in uplift failing in tension. Looking at the governing result alone
      // would lose that mode.
      const TTimberPostResult& c = Result[i];
      if (c.y.TooSlender || c.z.TooSlender) AddFailMode(fmSlenderness);
      if (c.AxialFails()) AddFailMode(c.Tension ? fmTension : fmCompression);
      if (c.BendingFails()) AddFailMode(fmBending);
      if (c.CombinedFails()) AddFailMode(c.Tension ? fmTensionBending : fmCombined);
      if (c.BearingFails()) AddFailMode(fmTimBearing);
    }
    if (!r.AxialFails() && FlagOver(r.AxialRatio())) AddFlagMode(fmSlenderness);

    // Both bending stages run even when an axis has no moment or only a short run is wanted,
    // because WriteBending also stores the moments and capacities that other code reads from the
    // post.
    Stage("Timber post check y-y bending error: ", [&] { WriteBending(r, true); });
    Stage("Timber post check z-z bending error: ", [&] { WriteBending(r, false); });
    if (r.HasMoment) Stage("Timber post check combined bending error: ", [&] { WriteCombined(r); });
    if (r.HasCheck3) Stage("Timber post check lateral stability error: ", [&] { WriteLtbCombined(r); });
    // A MajorAxis of 0 stands for a square section. It matches neither 'y' nor 'z' in
    // WriteBending, so no line about lateral buckling would appear there and the reason is given
    // here.
    if (CheckAll && r.HasMoment && r.MajorAxis == 0)
      PrintLines.Add("Square section: bending about either axis does not buckle laterally");
    if (CheckAll) Stage("Timber post check error: ", [&] { WriteNotChecked(r); });
  }

  // Read only after the last stage, since any stage that throws adds a fail mode of its own.
  const bool fails = MemberFails();
  if (fails) {
    AddToBoth("<\xC2\xBD>");
    AddToBoth("<e>" + FailMsg(0));
  }
  if (CheckAll) AddNotesToBoth(&Data.Notes);
  Refresh(0);
  return !fails;
}

void TJxTimberPost::WriteHeading() {
  // Fetched before any line is added: if the table is empty this raises, and Stage puts its reason
  // on the sheet without half a heading in front of it.
  const std::string grade = Grade().Spec;
  const std::string loc =
      "<e>Location: " + SheetText(ReplaceAll("$QAId", std::to_string(UniqueId()), Location()));
  PrintLines.Add("");
  PrintLines.Add("<n>Calculations for timber post/stud to BS EN1995 using " + grade + " timber");
  DispLines.Add(loc);
  PrintLines.Add("");
  PrintLines.Add(loc);
  AddToBoth("");
  Loads.AddLoadLines(DispLines);
  Loads.AddLoadLines(PrintLines);
  AddParaToBoth("<n><c>" + Loads.DurStr());
  PrintLines.Add("");
  AddToBoth("Member length = " + FloatToStrMax3DP(Lengthm()) + " m");
  // Prints the sizes as they were typed, not b and d, so "2no 47" stays visible as two members
  // where the evaluated width would show a single number.
  const std::string use = "<e>Use<->: <s>" + SheetText(UnreadSizeShown(Data.TimbXP())) + " x " +
                          SheetText(UnreadSizeShown(Data.TimdXP())) + " " + SheetText(grade);
  DispLines.Add("");
  DispLines.Add(use);
  PrintLines.Add("");
  PrintLines.Add(use);
  if (fGradeKept && Data.TimGradeNo() < 0)
    AddParaToBoth("<e>Timber grade " + SheetText(UnreadSizeShown(fMissingGrade)) +
                  " is not in the grade table: " + SheetText(grade) + " used<->");
}

// The ends on the sole plate and under the head binder, compression across
// the plates' grain, at the governing combination's k_mod.
void TJxTimberPost::WriteBearing(const TTimberPostResult& r) {
  if (!r.Bears) return;
  const TTimGrade* p = PlateGrade();
  if (!p) return;
  // The flag is set before the test of fCheckAll, so a short run that writes no bearing lines
  // still flags a post close to its limit.
  if (!r.BearingFails() && FlagOver(r.BearingRatio())) AddFlagMode(fmTimBearing);
  if (!fCheckAll) return;
  const bool named = !Trim(Data.TimPlateGrade()).empty();
  PrintLines.Add("<\xC2\xBD>");
  PrintLines.Add(std::string("\x1F") + static_cast<char>(6));
  AddToBoth("<e>Bearing on the sole plate and under the head binder<->  <r>[EC5 6.1.5]");
  PrintLines.Add("");
  PrintLines.Add("Plate grade: " + p->Spec +
                 (named ? std::string() : " (no grade given: the weakest across the grain in the table)"));
  PrintLines.Add("f<\\>c,90,d</> = k<\\>mod</>.f<\\>c,90,k</>/<*>g<-><\\>M</> = " + Trimmed(2, r.Kmod) +
                 " x " + Trimmed(2, p->fc90k) + "/" + Trimmed(2, r.PlateGammaM) + " = " +
                 Fixed(3, r.PlateFc90d) + " N/mm<2>");
  const TTimberPostBearing& e = r.Base;
  // Ext is added at both ends of the Along side. For a 47 x 97 post with Ext 30, 47 x (97 + 60) =
  // 7379 mm² is less than 97 x (47 + 60) = 10379 mm², so the 47 side is the one across.
  PrintLines.Add("A<\\>ef</> = " + Trimmed(1, e.Across) + " x (" + Trimmed(1, e.Along) + " + 2 x " +
                 Trimmed(1, e.Ext) + ") = " + FloatToStrDP(0, true, e.Aef) +
                 " mm<2> (the post taken the way round that bears on less)  <r>[EC5 6.1.5(1)]");
  auto end = [&](const std::string& Where, const TTimberPostBearing& b, const std::string& Why,
                 const std::string& Clause) {
    const bool ok = r.NEd <= b.FRd;
    PrintLines.Add(Where + ": k<\\>c,90</> = " + Fixed(2, b.Kc90) + " (" + Why + ")  <r>[EC5 " + Clause +
                   "]");
    // N/mm² times mm² gives newtons, hence the /1000 for kN: 1.25 x 1.200 x 7379/1000 = 11.07 kN.
    // A resistance of 0 would divide by zero, so 999% is printed in that case.
    AddToBoth(Where + " bearing resistance = " + Fixed(2, b.Kc90) + " x " + Fixed(3, r.PlateFc90d) + " x " +
              FloatToStrDP(0, true, b.Aef) + "/1000 = " + Fixed(2, b.FRd) +
              " kN; N<\\>Ed</> = " + Fixed(2, r.NEd) + " kN (" +
              Fixed(0, b.FRd > 0 ? 100 * r.NEd / b.FRd : 999) + "%)" + Verdict(ok));
  };
  // Glulam is ruled out explicitly, so the word "solid softwood" is used only for a grade that
  // passes both tests.
  const bool soft = IsSoftwoodClass(p->Spec) && !IsGlulamGrade(p->Spec);
  // The wording and the clause are chosen from the factor the check returned: above 1 means that
  // the raised value was used, so a reason for it is given. Tying the text to Kc90 keeps the two
  // from disagreeing.
  end("Sole plate", r.Base,
      r.Base.Kc90 > 1 ? std::string(soft ? "solid softwood" : "glulam") + " on continuous support"
                      : "not solid softwood or glulam",
      r.Base.Kc90 > 1 ? "6.1.5(3)" : "6.1.5(2)");
  end("Head binder", r.Head, "loads on the binder may stand over the post", "6.1.5(2)");
}

// The rules a post needs that this sheet does not work, said so for the
// engineer to check.
void TJxTimberPost::WriteNotChecked(const TTimberPostResult& r) {
  const std::string no = " (not checked by Lintora)";
  PrintLines.Add("");
  PrintLines.Add("<e>Not checked");
  // The typed texts have to be searched because b and d hold only the evaluated totals, from which
  // the number of members can no longer be told.
  if (SideBySide(Data.TimbXP()) || SideBySide(Data.TimdXP()))
    PrintLines.Add("Members side by side taken as one section: the fastenings that make them act as one" +
                   no + "  <r>[EC5 Annex C]");
  if (r.Bears)
    PrintLines.Add(
        "The plates running 30 mm past each face of the post, and the loads on the sole plate "
        "standing at least twice its depth apart, as its bearing takes them" +
        no + "  <r>[EC5 6.1.5]");
  if (r.HasMoment) {
    PrintLines.Add("Shear from the moments and lateral loads, with k<\\>cr</>" + no + "  <r>[EC5 6.1.7]");
    PrintLines.Add("Deflection of the post under lateral load" + no + "  <r>[EC5 7.2]");
  }
  if (r.Tension) PrintLines.Add("The fixings that hold the post down in tension" + no);
  PrintLines.Add("Fire resistance" + no + "  <r>[EN 1995-1-2]");
}

void TJxTimberPost::WriteCombinations() {
  AddParaToBoth("<e>Load combinations<->  <r>[EC5 2.4.1, 3.1.3]");
  // The full list goes to the printed sheet only, while the screen gets just the governing line
  // after it. Moments of 0 are left out, and k_mod is taken from the result so that it is the one
  // the check really used.
  for (int i = 0; i < CombinationCount; ++i) {
    const TTimberPostActions& a = Combination[i];
    std::string s = CombinationName[i] + ": N<\\>Ed</> = " + Fixed(2, a.NEd) + " kN";
    if (a.My != 0) s += ", M<\\>y</> = " + Sig3(a.My) + " kNm";
    if (a.Mz != 0) s += ", M<\\>z</> = " + Sig3(a.Mz) + " kNm";
    s += "; k<\\>mod</> = " + Trimmed(2, Result[i].Kmod) + " (" + TimLoadDurName[a.Dur] +
         "); utilisation = " + Fixed(3, Result[i].Utilisation());
    PrintLines.Add(s);
  }
  AddToBoth("Governing combination: " + CombinationName[Governing]);
}

void TJxTimberPost::WriteStrengths(const TTimberPostResult& r, const TTimberPostActions& a) {
  // Nothing below sets any state, so unlike the bending and bearing methods this one can leave at
  // once on a short run.
  if (!fCheckAll) return;
  const TTimGrade& g = Grade();
  AddToBoth("");
  PrintLines.Add("<e>Grade properties:");
  PrintLines.Add("");
  PrintLines.Add("Loading duration factor, k<\\>mod</> = " + Trimmed(2, r.Kmod) + " (Service class " +
                 ServiceClassText[std::clamp(static_cast<int>(a.ServiceClass), 0, 2)] +
                 "; load duration: " + TimLoadDurName[a.Dur] + ")  <r>[EC5 Table 3.1]");
  PrintLines.Add("Load sharing factor, k<\\>sys</> = " + Fixed(1, r.Ksys));
  PrintLines.Add("Material partial factor, <*>g<-><\\>m</> = " + Trimmed(2, r.GammaM) +
                 "  <r>[EC5 UK Table NA.3]");
  PrintLines.Add("");
  PrintLines.Add("Grade compression stress, f<\\>c,0,k</> = " + Sig3(g.fc0k) + " N/mm<2>");
  // The line repeats the sum behind r.fc0d, and the result is printed from the check and not
  // worked out again. For example 0.8 x 1.0 x 18/1.3 = 11.08 N/mm².
  PrintLines.Add(
      "Design compressive strength, f<\\>c,0,d</> = k<\\>mod</>.k<\\>sys</>.f<\\>c,0,k</>/<*>g<-><\\>m</> "
      "= " +
      Trimmed(2, r.Kmod) + " x " + Fixed(1, r.Ksys) + " x " + Sig3(g.fc0k) + "/" + Trimmed(2, r.GammaM) +
      " = " + Fixed(2, r.fc0d) + " N/mm<2>");
  PrintLines.Add("Modulus of elasticity, min, E<\\>0.05</> = " + Sig3(g.Emin) + " N/mm<2>");
  if (r.Tension) {
    PrintLines.Add("");
    PrintLines.Add("Grade tension stress, f<\\>t,0,k</> = " + FloatToStrMax3DP(r.Ft0k) + " N/mm<2>");
    PrintLines.Add(
        "Design tensile strength, f<\\>t,0,d</> = k<\\>mod</>.k<\\>sys</>.k<\\>h</>.f<\\>t,0,k</>/"
        "<*>g<-><\\>m</> = " +
        Trimmed(2, r.Kmod) + " x " + Fixed(1, r.Ksys) + " x " + Fixed(3, r.KhT) + " x " +
        FloatToStrMax3DP(r.Ft0k) + "/" + Trimmed(2, r.GammaM) + " = " + Fixed(2, r.ft0d) +
        " N/mm<2>  <r>[EC5 3.2(3): k<\\>h</> of the larger dimension]");
  }
  // The bending strengths and depth factors below are of use only to a post with a moment, so a
  // purely axial one stops here.
  if (!r.HasMoment) return;
  PrintLines.Add("");
  PrintLines.Add("Grade bending stress, f<\\>m,k</> = " + FloatToStrMax3DP(g.fmk) + " N/mm<2>");
  PrintLines.Add(
      "Design bending strength, f<\\>m,d</> = k<\\>mod</>.k<\\>sys</>.f<\\>m,k</>/<*>g<-><\\>m</> = " +
      Trimmed(2, r.Kmod) + " x  " + Fixed(1, r.Ksys) + " x " + Sig3(g.fmk) + "/" + Trimmed(2, r.GammaM) +
      " = " + Fixed(2, r.fmd) + " N/mm<2>");
  // The working of k_h is written here: the check itself builds no text.
  const bool glulam = IsGlulamGrade(g.Spec);
  for (const TTimberPostAxis* x : {&r.y, &r.z}) {
    std::string working;
    // Called only for the text it puts in `working`; the factor it returns is dropped, as the
    // check's own kh is printed below. Glulam is passed a density of 0. For solid timber the
    // density is asked of the grade, which stores it on first use, hence the const_cast.
    TimberDepthFactor(glulam, glulam ? 0 : const_cast<TTimGrade&>(g).CharDensity(), working, x->h);
    PrintLines.Add((x == &r.y ? "y-y: " : "z-z: ") + working);
  }
  // r.fmd is the strength before the depth factor and is shared by both axes, while r.y.fmd and
  // r.z.fmd already include it. Applying kh to the axis values again would count it twice.
  PrintLines.Add("Applying k<\\>h</> depth factors  f<\\>m,y,d</> = " + Fixed(3, r.y.kh) + " x " +
                 Fixed(2, r.fmd) + " = " + Fixed(2, r.y.fmd) + " N/mm<2>   f<\\>m,z,d</> = " +
                 Fixed(3, r.z.kh) + " x " + Fixed(2, r.fmd) + " = " + Fixed(2, r.z.fmd) + " N/mm<2>");
}

void TJxTimberPost::WriteTension(const TTimberPostResult& r) {
  if (!fCheckAll) return;
  const bool ok = !r.AxialFails();
  PrintLines.Add("<\xC2\xBD>");
  PrintLines.Add(std::string("\x1F") + static_cast<char>(4));
  AddToBoth("<e>Tension parallel to the grain");
  PrintLines.Add("");
  // NEd is negative in tension, so its sign is turned to print a positive stress. With NEd = -12
  // kN on 47 x 97 this gives 12 x 1000/4559 = 2.63 N/mm².
  PrintLines.Add("Design tensile stress, <*>s<-><\\>t,0,d</> = " + Fixed(2, -r.NEd) + " x 1000/(" +
                 Trimmed(1, b) + " x " + Trimmed(1, d) + ") = " + Sig3(r.sigmat) + " N/mm<2>");
  AddToBoth("Design tension resistance = " + Fixed(2, r.ft0d) + " x " + Trimmed(1, b) + " x " +
            Trimmed(1, d) + "/1000 = " + Sig3(r.ft0d * b * d / 1000) + " kN" + Verdict(ok) +
            "  <r>[EC5 6.1.2]");
  PrintLines.Add("The post is in tension: no buckling check applies");
  // The slenderness limit holds whatever the axial load.
  for (const TTimberPostAxis* a : {&r.y, &r.z})
    if (a->TooSlender)
      AddToBoth("SR, <*>l<-><\\>" + std::string(a == &r.y ? "y" : "z") + "</> = " + Sig3(a->Lambda) +
                "  >180: section size not acceptable");
}

void TJxTimberPost::WriteCompression(const TTimberPostResult& r, bool AboutY) {
  const TTimberPostAxis& a = AboutY ? r.y : r.z;
  const std::string ax = AboutY ? "y" : "z";
  const double Le = AboutY ? Loads.EffLenMajorm() : Loads.EffLenMinorm();
  const std::string xp = AboutY ? EffLenXPMajor() : EffLenXPMinor();
  const std::string lam = "<*>l<-><\\>" + ax + "</>";
  const std::string rel = "<*>l<-><\\>rel," + ax + "</>";
  const std::string h = Trimmed(1, a.h);
  // The mark goes to the axis whose resistance equals that of the post as a whole. When both axes
  // give the same value, both are marked.
  const bool governs = a.NRd == r.NRd;
  const bool ok = a.NRd >= r.NEd;
  const std::string resist = "Design axial load resistance = " + Fixed(2, a.fcd) + " x " + Trimmed(1, b) +
                             " x " + Trimmed(1, d) + "/1000 = " + Sig3(a.NRd) + " kN" +
                             (governs ? " <*> \xC2\xAC<->" : "");
  if (!fCheckAll) return;
  PrintLines.Add("<\xC2\xBD>");
  PrintLines.Add(std::string("\x1F") + static_cast<char>(4));
  AddToBoth("<e>Compression " + ax + "-" + ax + " axis");
  PrintLines.Add("");
  PrintLines.Add("Design compressive stress, <*>s<-><\\>c,0,d</> = " + Fixed(2, r.NEd) + " x 1000/(" +
                 Trimmed(1, b) + " x " + Trimmed(1, d) + ") = " + Sig3(r.sigmac) + " N/mm<2>");
  AddToBoth("Effective length = L<\\>e," + ax + "</> = " +
            (xp.find('L') != std::string::npos ? SheetText(xp) + " = " : "") + FloatToStrMax3DP(Le) + " m");
  // The radius of gyration of a rectangle is h/√12, so the other dimension drops out. For Le = 2.1
  // m and h = 97 the slenderness is 2100/(97/3.464) = 75.
  const std::string sr = FloatToStrMax3DP(Le) + " x 1000/(" + h + "/<`>12) = " + Sig3(a.Lambda);
  // The order of the branches matters: beyond the limit no resistance is shown at all, and a
  // slenderness of 0 is taken out next so that its line need not quote an effective length.
  if (a.TooSlender) {
    AddToBoth("SR, " + lam + " = " + sr + "  >180: section size not acceptable");
  } else if (a.Lambda == 0) {
    PrintLines.Add("Slenderness, " + lam + " = 0 : no reduction for buckling required");
    AddToBoth(resist + Verdict(ok));
  } else if (!a.Buckles) {
    PrintLines.Add("Slenderness, " + lam + " = " + sr + "   " + rel + " = " + Sig3(a.LambdaRel) +
                   " <= 0.3: no reduction for buckling required");
    AddToBoth(resist + Verdict(ok));
  } else {
    PrintLines.Add("Slenderness, " + lam + " = " + sr);
    PrintLines.Add(rel + " = (" + lam + "/<*>p<->)<`>(f<\\>c,0,k</>/E<\\>0.05</>)) = (" + Sig3(a.Lambda) +
                   "/<*>p<->)<`>(" + Sig3(Grade().fc0k) + "/" + Sig3(Grade().Emin) +
                   ") = " + Sig3(a.LambdaRel) + "  <r>[EC5 6.3.2 Eq.(" + (AboutY ? "6.21" : "6.22") + ")]");
    // Example with a relative slenderness of 1.2 and a straightness factor of 0.2: k = 0.5 x (1 +
    // 0.2 x 0.9 + 1.44) = 1.31. Then kc below is 1/(1.31 + √(1.716 - 1.44)) = 0.545, so a little
    // over half the strength is left.
    PrintLines.Add("k<\\>" + ax + "</> = 0.5(1+ <*>B<-><\\>c</>(" + rel + " - 0.3) + " + rel +
                   "<2>) = 0.5 x (1+ " + Fixed(1, r.BetaC) + " x (" + Sig3(a.LambdaRel) + " - 0.3) + " +
                   Sig3(a.LambdaRel) + "<2>) = " + Sig3(a.k) + "  <r>[EC5 6.3.2 Eq.(" +
                   (AboutY ? "6.27" : "6.28") + ")]");
    PrintLines.Add(
        "<*>B<-><\\>c</> is 0.2 for solid timber, 0.1 for glulam and LVL  <r>[EC5 6.3.2 Eq.(6.29)]");
    PrintLines.Add("k<\\>c," + ax + "</> = 1/(k<\\>" + ax + "</> + <`>(k<\\>" + ax + "</><2> - " + rel +
                   "<2>)) = 1/(" + Sig3(a.k) + " + <`>(" + Sig3(a.k) + "<2> - " + Sig3(a.LambdaRel) +
                   "<2>)) = " + Sig3(a.kc) + "  <r>[EC5 6.3.2 Eq.(" + (AboutY ? "6.25" : "6.26") + ")]");
    const std::string fcd = "Design compressive strength = k<\\>c," + ax + "</>.f<\\>c,0,d</> = ";
    PrintLines.Add(fcd + Sig3(a.kc) + " x " + Fixed(2, r.fc0d) + " = " + Sig3(a.fcd) + " N/mm<2>");
    // The screen gets this shorter line with its own verdict on stress, in place of the printed
    // working above it.
    DispLines.Add(fcd + Sig3(a.fcd) + " N/mm<2>" + Verdict(a.fcd >= r.sigmac));
    AddToBoth(resist + Verdict(ok));
  }
}

void TJxTimberPost::WriteBending(const TTimberPostResult& r, bool AboutY) {
  const TTimberPostAxis& a = AboutY ? r.y : r.z;
  const std::string ax = AboutY ? "y" : "z";
  // Stored before the test of fCheckAll, so that a short run fills them too. An axis without a
  // moment keeps the zeros that Calc set at its start.
  if (a.M != 0) {
    (AboutY ? futMomY : futMomZ) = a.M;
    (AboutY ? futMomCapY : futMomCapZ) = a.MRd;
    // Asking for MRd >= M first means that a positive moment is never divided by a resistance of
    // 0, and that a failed axis is not flagged as well.
    if (a.MRd >= a.M && FlagOver(a.M / a.MRd)) AddFlagMode(fmBending);
  }
  if (!fCheckAll) return;
  PrintLines.Add("<\xC2\xBD>");
  PrintLines.Add(std::string("\x1F") + static_cast<char>(a.M != 0 ? 4 : 2));
  AddToBoth("<e>Bending about " + ax + "-" + ax + " axis:");
  if (a.M == 0) {
    PrintLines.Add("");
    AddToBoth("N/A");
    return;
  }
  // Bending about y uses d as the depth and b as the breadth, and about z the other way round. For
  // 47 x 97 about y, W = 47 x 97²/6000 = 73.7 cm³, the extra 1000 turning mm³ into cm³.
  const double across = AboutY ? b : d;
  PrintLines.Add("");
  PrintLines.Add("Design bending strength, f<\\>m," + ax + ",d</> = " + Fixed(2, a.fmd) + " N/mm<2>");
  PrintLines.Add("Elastic section modulus, W<\\>" + ax + ax + "</> = " + Trimmed(1, across) + " x " +
                 Trimmed(1, a.h) + "<2>/(6 x 1000) = " + Auto(a.W) + " cm<3>");
  PrintLines.Add("");
  AddToBoth("Design bending moment = " + Sig3(a.M) + " kNm");
  const bool major = r.MajorAxis == ax[0];
  if (major && r.LtbHeld)
    AddToBoth(
        "Compression edge held along its length: no lateral torsional buckling, k<\\>crit</> = 1  "
        "<r>[EC5 6.3.3(5)]");
  if (!a.Ltb) {
    // kNm x 1000 divided by cm³ comes out in N/mm²: a moment of 0.5 kNm on 73.7 cm³ gives 6.78.
    // This route has no k_crit in either line, since the axis is not subject to lateral buckling.
    PrintLines.Add("Design bending stress, <*>s<-><\\>m," + ax + ",d</>  = " + Sig3(a.M) + " x 1000/" +
                   Auto(a.W) + " = " + Fixed(2, a.sigmam) + " N/mm<2>" +
                   Verdict(a.fmd >= std::fabs(a.sigmam)));
    AddToBoth("Moment resistance = " + Fixed(2, a.fmd) + " x " + Auto(a.W) + "/1000 = " + Auto(a.MRd) +
              " kNm" + Verdict(a.MRd >= a.M));
    return;
  }
  // Bending about the major axis with its compression edge free.
  const double fcrit = static_cast<double>(a.Kcrit) * a.fmd;
  const std::string wide = Trimmed(1, across), deep = Trimmed(1, a.h);
  const std::string lef = FloatToStrMax3DP(fLTBLength);
  PrintLines.Add("");
  AddToBoth("<e>Lateral torsional stability<->  <r>[EC5 6.3.3]");
  PrintLines.Add("Effective length, l<\\>ef</> = " +
                 (fLTBText.find('L') != std::string::npos ? SheetText(fLTBText) + " = " : std::string()) +
                 lef + " m, the compression edge free over it  <r>[EC5 Table 6.1]");
  // Only the formula text is chosen here; the stress printed after it is the check's SigmaCrit.
  // The test must therefore pick out the same grades as the check does, or the sheet would show a
  // formula that does not give its own result.
  if (!IsGlulamGrade(Grade().Spec) && IsSoftwoodClass(Grade().Spec))
    PrintLines.Add("<*>s<-><\\>m,crit</> = 0.78b<2>E<\\>0.05</>/(h.l<\\>ef</>) = 0.78 x " + wide + "<2> x " +
                   Sig3(Grade().Emin) + "/(" + deep + " x " + Trimmed(1, fLTBLength * 1000) +
                   ") = " + Fixed(2, a.SigmaCrit) + " N/mm<2>  <r>[EC5 Eq.(6.32)]");
  else
    PrintLines.Add(
        "<*>s<-><\\>m,crit</> = <*>p<->(E<\\>0.05</>I<\\>z</>G<\\>0.05</>I<\\>tor</>)<\\>0.5</>/"
        "(l<\\>ef</>W<\\>y</>), G<\\>0.05</> = " +
        (IsGlulamGrade(Grade().Spec) ? std::string("540 N/mm<2> (EN 14080)")
                                     : std::string("E<\\>0.05</>/16")) +
        ": " + Fixed(2, a.SigmaCrit) + " N/mm<2>  <r>[EC5 Eq.(6.31)]");
  PrintLines.Add("<*>l<-><\\>rel,m</> = <`>(f<\\>m,k</>/<*>s<-><\\>m,crit</>) = <`>(" +
                 FloatToStrMax3DP(Grade().fmk) + "/" + Fixed(2, a.SigmaCrit) +
                 ") = " + Fixed(3, a.LambdaRelM) + "  <r>[EC5 Eq.(6.30)]");
  // Three ranges: a relative slenderness of 0.6 gives 1, 1.0 gives 1.56 - 0.75 = 0.81 and 1.6
  // gives 1/2.56 = 0.391. The limits are float constants so that a value of exactly 1.4 is
  // compared in the type it is stored in.
  const std::string kcrit = a.LambdaRelM <= 0.75f ? std::string("1 (<*>l<-><\\>rel,m</> <= 0.75)")
                            : a.LambdaRelM <= 1.4f
                                ? "1.56 - 0.75 x " + Fixed(3, a.LambdaRelM) + " = " + Fixed(3, a.Kcrit)
                                : "1/" + Fixed(3, a.LambdaRelM) + "<2> = " + Fixed(3, a.Kcrit);
  AddToBoth("k<\\>crit</> = " + kcrit + "  <r>[EC5 Eq.(6.34)]");
  PrintLines.Add("Design bending stress, <*>s<-><\\>m," + ax + ",d</>  = " + Sig3(a.M) + " x 1000/" +
                 Auto(a.W) + " = " + Fixed(2, a.sigmam) + " N/mm<2>; k<\\>crit</>.f<\\>m," + ax +
                 ",d</> = " + Fixed(3, a.Kcrit) + " x " + Fixed(2, a.fmd) + " = " + Fixed(2, fcrit) +
                 " N/mm<2>" + Verdict(fcrit >= std::fabs(a.sigmam)));
  AddToBoth("Moment resistance = " + Fixed(3, a.Kcrit) + " x " + Fixed(2, a.fmd) + " x " + Auto(a.W) +
            "/1000 = " + Auto(a.MRd) + " kNm" + Verdict(a.MRd >= a.M) + "  <r>[EC5 Eq.(6.33)]");
}

void TJxTimberPost::WriteLtbCombined(const TTimberPostResult& r) {
  if (!r.HasCheck3) return;
  // This check has its own flag test, because WriteCombined looks only at checks 1 and 2. It comes
  // before the test of fCheckAll so that short runs flag it too.
  if (r.Check3 <= 1 && FlagOver(r.Check3)) AddFlagMode(fmCombined);
  if (!fCheckAll) return;
  const bool y = r.MajorAxis == 'y';
  // The names swap with the major axis, so a post wider than it is deep uses the same lines.
  // Lateral buckling goes with the major axis's bending, and the compression term takes the minor
  // axis's buckling ratio.
  const TTimberPostAxis &mj = y ? r.y : r.z, &mn = y ? r.z : r.y;
  const std::string M = y ? "y" : "z", N = y ? "z" : "y";
  const double fcrit = static_cast<double>(mj.Kcrit) * mj.fmd;
  const std::string sm = "<*>s<-><\\>m," + M + ",d</>", smn = "<*>s<-><\\>m," + N + ",d</>";
  AddToBoth("<\xC2\xBD>");
  PrintLines.Add(std::string("\x1F") + static_cast<char>(4));
  AddToBoth("<e>Lateral torsional stability with compression<->  <r>[EC5 6.3.3(6)]");
  PrintLines.Add("(" + sm + "/k<\\>crit</>.f<\\>m," + M + ",d</>)<2> + <*>s<-><\\>c,0,d</>/k<\\>c," + N +
                 "</>.f<\\>c,0,d</> + " + smn + "/f<\\>m," + N + ",d</> <= 1  <r>[EC5 Eq.(6.35), with the " +
                 N + "-" + N + " bending added]");
  // The major bending ratio is squared and the other two are added as they are: (6.00/12.00)² +
  // 0.400 + 0.100 = 0.750 passes.
  AddToBoth("Check 3: (" + Fixed(2, mj.sigmam) + "/" + Fixed(2, fcrit) + ")<2> + " + Fixed(3, mn.Rc) + " + " +
            Fixed(3, mn.Rm) + " = " + Fixed(3, r.Check3) + Verdict(r.Check3 <= 1) + "  <r>[EC5 Eq.(6.35)]");
}

void TJxTimberPost::WriteCombined(const TTimberPostResult& r) {
  // Set before any return below, so that callers find both ratios on short runs and also when the
  // working is cut off because the member fails in buckling.
  futRatioY = r.Check1;
  futRatioZ = r.Check2;
  if (!r.CombinedFails()) {
    if (FlagOver(r.Check1) || FlagOver(r.Check2)) AddFlagMode(fmCombined);
  }
  AddToBoth("<\xC2\xBD>");
  PrintLines.Add(std::string("\x1F") + static_cast<char>(4));
  AddToBoth(std::string("\x1F") + static_cast<char>(6) +
            (r.Tension ? "<e>Combined tension and bending" : "<e>Combined compression and bending"));
  const std::string sc = "<*>s<-><\\>c,0,d</>", smy = "<*>s<-><\\>m,y,d</>", smz = "<*>s<-><\\>m,z,d</>";
  const std::string fmy = "f<\\>m,y,d</>", fmz = "f<\\>m,z,d</>";
  const std::string km =
      "For rectangular solid wood, glulam and LVL sections k<\\>m</> = 0.7  <r>[EC5 6.1.6]";
  const std::string ratios = "<!>Bending y-axis, " + smy + "/" + fmy + ":<!>" + Fixed(2, r.y.sigmam) + "/" +
                             Fixed(2, r.y.fmd) + " =<!>" + Fixed(3, r.y.Rm);
  const std::string ratiosZ = "<!>Bending z-axis, " + smz + "/" + fmz + " :<!>" + Fixed(2, r.z.sigmam) + "/" +
                              Fixed(2, r.z.fmd) + " =<!>" + Fixed(3, r.z.Rm);
  // The cross-section's checks, in tension or stocky in compression: the
  // axial ratio (to the Power) with the bending ratios.
  auto sectionChecks = [&](const std::string& Axial, const std::string& Power, const std::string& Name,
                           double Stress, double Strength, double Ratio, const std::string& Clause,
                           const std::string& Eq1, const std::string& Eq2) {
    PrintLines.Add("!8");
    PrintLines.Add("Check<!>(" + Axial + ")" + Power + " + (" + smy + "/" + fmy + ") + k<\\>m</>(" + smz +
                   "/" + fmz + ") <= 1  <r>[EC5 " + Clause + " Eq.(" + Eq1 + ")]");
    PrintLines.Add("and<!>(" + Axial + ")" + Power + " + k<\\>m</>(" + smy + "/" + fmy + ") + (" + smz + "/" +
                   fmz + ") <= 1  <r>[EC5 " + Clause + " Eq.(" + Eq2 + ")]");
    PrintLines.Add("<!>" + km);
    PrintLines.Add("");
    PrintLines.Add("!8,-51,52");
    PrintLines.Add("Ratios:<!>" + Name + ", " + Axial + " :<!>" + Fixed(2, Stress) + "/" +
                   Fixed(2, Strength) + " =<!>" + Fixed(3, Ratio));
    PrintLines.Add(ratios);
    PrintLines.Add(ratiosZ);
    PrintLines.Add("");
    // Ratio is passed unsquared and Power only adds the printed square, empty in tension. With
    // 0.3, 0.4 and 0.2 in compression, check 1 is 0.09 + 0.4 + 0.7 x 0.2 = 0.63 and check 2 is
    // 0.09 + 0.7 x 0.4 + 0.2 = 0.57. The 0.7 moves from one axis to the other, so either can be
    // the larger.
    AddToBoth("Check 1: " + Fixed(3, Ratio) + Power + " + " + Fixed(3, r.y.Rm) + " + 0.7 x " +
              Fixed(3, r.z.Rm) + " = " + Fixed(3, r.Check1) + Verdict(r.Check1 <= 1) + "  <r>[EC5 Eq.(" +
              Eq1 + ")]");
    PrintLines.Add("");
    AddToBoth("Check 2: " + Fixed(3, Ratio) + Power + " + 0.7 x " + Fixed(3, r.y.Rm) + " + " +
              Fixed(3, r.z.Rm) + " = " + Fixed(3, r.Check2) + Verdict(r.Check2 <= 1) + "  <r>[EC5 Eq.(" +
              Eq2 + ")]");
  };
  if (r.Tension) {
    if (!fCheckAll) return;
    sectionChecks("<*>s<-><\\>t,0,d</>/f<\\>t,0,d</>", "", "Tension", r.sigmat, r.ft0d, r.AxialRatio(),
                  "6.2.3", "6.17", "6.18");
    return;
  }
  if (r.Stocky) {
    // Both axes stocky: the cross-section checks, compression squared.
    const double rc = r.fc0d > 0 ? r.sigmac / r.fc0d : 999.0;
    if (!fCheckAll) return;
    PrintLines.Add("");
    PrintLines.Add("<*>l<-><\\>rel,y</> <= 0.3 and <*>l<-><\\>rel,z</> <= 0.3");
    sectionChecks(sc + "/f<\\>c,0,d</>", "<2>", "Compression", r.sigmac, r.fc0d, rc, "6.2.4", "6.19", "6.20");
    return;
  }
  if (!fCheckAll) return;
  PrintLines.Add("!8");
  PrintLines.Add("Check<!>(" + sc + "/k<\\>c,y</>.f<\\>c,0,d</>) + (" + smy + "/" + fmy + ") + k<\\>m</>(" +
                 smz + "/" + fmz + ") <= 1  <r>[EC5 6.3.2 Eq.(6.23)]");
  PrintLines.Add("and<!>(" + sc + "/k<\\>c,z</>.f<\\>c,0,d</>) + k<\\>m</>(" + smy + "/" + fmy + ") + (" +
                 smz + "/" + fmz + ") <= 1  <r>[EC5 6.3.2 Eq.(6.24)]");
  PrintLines.Add("<!>" + km);
  PrintLines.Add("");
  PrintLines.Add("!8,-51,52");
  PrintLines.Add("Ratios:<!>Buckling y-axis, " + sc + "/k<\\>c,y</>.f<\\>c,0,d</> :<!>" + Fixed(2, r.sigmac) +
                 "/" + Fixed(2, r.y.fcd) + " =<!>" + Fixed(3, r.y.Rc));
  PrintLines.Add("<!>Buckling z-axis, " + sc + "/k<\\>c,z</>.f<\\>c,0,d</> :<!>" + Fixed(2, r.sigmac) + "/" +
                 Fixed(2, r.z.fcd) + " =<!>" + Fixed(3, r.z.Rc));
  // When compression alone exceeds the buckling strength about either axis, adding bending cannot
  // bring the sum back below 1. The two sums are therefore not written out.
  if (r.y.Rc > 1 || r.z.Rc > 1) {
    AddPrintPara("Member fails: no further check made");
    return;
  }
  PrintLines.Add(ratios);
  PrintLines.Add(ratiosZ);
  PrintLines.Add("");
  PrintLines.Add("");
  // Each check takes the buckling ratio of its own axis, y here and z in check 2, where the
  // cross-section checks above share a single axial ratio.
  AddToBoth("Check 1: " + Fixed(3, r.y.Rc) + " + " + Fixed(3, r.y.Rm) + " + 0.7 x " + Fixed(3, r.z.Rm) +
            " = " + Fixed(3, r.Check1) + Verdict(r.Check1 <= 1) + "  <r>[EC5 Eq.(6.23)]");
  PrintLines.Add("");
  AddToBoth("Check 2: " + Fixed(3, r.z.Rc) + " + 0.7 x " + Fixed(3, r.y.Rm) + " + " + Fixed(3, r.z.Rm) +
            " = " + Fixed(3, r.Check2) + Verdict(r.Check2 <= 1) + "  <r>[EC5 Eq.(6.24)]");
}
