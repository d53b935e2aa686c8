#include "columns/stanchion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <utility>

#include "beam/beam_windows.h"
#include "columns/baseplate_quiet.h"
#include "columns/column_format.h"
#include "columns/stanchion_select.h"
#include "core/app_state.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "model/calc_format.h"
#include "model/item_list.h"
#include "model/markup.h"
#include "model/note_lines.h"
#include "model/qa_file.h"
#include "sections/steel_catalogue.h"

std::function<void(int)> TJxStanchion::ShowEditor;

namespace {

const char* const OrderNames[4] = {"Check", "Weight", "Depth", "Table"};

std::string ReplaceAllText(std::string S, const std::string& From, const std::string& To) {
  for (std::size_t p = S.find(From); p != std::string::npos; p = S.find(From, p + To.size()))
    S.replace(p, From.size(), To);
  return S;
}

// Cube strength of older files to cylinder strength.
int CylinderOfCube(int fcu) {
  if (fcu >= 50) return 40;
  if (fcu >= 45) return 35;
  if (fcu >= 40) return 32;
  if (fcu >= 37) return 30;
  if (fcu >= 35) return 28;
  if (fcu >= 30) return 25;
  return 20;
}

std::string QA(double X) { return QANumber(X); }

}  // namespace

TJxStanchion::TJxStanchion(TItemTypes /*Wht*/, int xId, int wn, TWinOps wco)
    : TBaseColumn(whStlCol, xId, wn, wco) {
  SetWhat(whStlCol);
  // A new column is designed in the grade the user setup names.
  Data.SetStlGrade(SetupSteelGrade());
  DispLines.Clear();
  DispLines.Add(std::to_string(xId) + " - COLUMN CALCULATION");
  DispLines.Add("Press [Alt+E] to enter loads");
}

void TJxStanchion::SetEdited(bool Value) { TBaseColumn::SetEdited(Value); }

std::unique_ptr<TBaseItem> TJxStanchion::CreateCopy() {
  auto c = MakeItem<TJxStanchion>(whStlCol, 0, 0, woStanch);
  c->Loads.Assign(Loads);
  c->Data.Assign(&Data);
  c->Data.Unread = Data.Unread;
  c->Data.UnreadInputs = Data.UnreadInputs;
  return c;
}

TStlSection* TJxStanchion::StlSection() {
  return Data.StlSecIdx() < 0 ? nullptr : SectionByIndex(Data.StlSecIdx());
}

std::string TJxStanchion::GetStlSecName() {
  if (TStlSection* s = StlSection()) return s->LongName();
  return "Invalid section " + std::to_string(Data.StlSecIdx());
}

// The grade as a name shows it: one kept as the file gave it so, never as
// the S275 that stands in for it.
std::string TJxStanchion::GradeText() const {
  if (!Data.UnreadInputs.Holds("Grade")) return StlGradeNames[Data.StlGrade()];
  return UnreadSizeShown(Data.UnreadInputs.Kept("Grade"));
}

std::string TJxStanchion::Name() { return GetStlSecName() + " " + GradeText(); }

std::string TJxStanchion::GetCaption() {
  std::string c = std::to_string(Id()) + ": COLUMN " + (Data.StlSort() == soCheck ? "CHECK" : "DESIGN") +
                  " [" + GetStlSecName() + "]";
  if (!MemberOK()) return "!!! " + c;
  if (NearLimit()) return "??? " + c;
  return c;
}

std::string TJxStanchion::PrjMgrLine() {
  const std::string mark = !MemberOK() ? "!!! " : MemberFlagged() ? " ?" : "";
  return mark + FloatToStrPad(3, 0, Id()) + ": Column: " + Location() + " [" + FloatToStrMax3DP(Lengthm()) +
         " m.] " + GetStlSecName();
}

std::unique_ptr<TJPEG> TJxStanchion::JPEG(int /*ImageNo*/, TBMPRect Sz) {
  if (TStlSection* s = StlSection()) return std::make_unique<TJPEG>(s->GetJPEG(Sz));
  return nullptr;
}

bool TJxStanchion::Renumber(int OldId, int NewId) {
  const bool r = TBaseColumn::Renumber(OldId, NewId);
  Data.SetId(Id());
  return r;
}

bool TJxStanchion::SetStlSecName(const std::string& SecName) {
  const int i = SteelSecIndexByName(SecName);
  if (i < 0) {
    ShowErrorBox("Item " + std::to_string(Id()), "Could not set column section to " + SecName);
    return false;
  }
  if (i == Data.StlSecIdx()) return true;
  Data.SetStlSecIdx(i);
  if (TStlSection* s = StlSection(); s && s->IsCFHollow() && Data.StlGrade() != S355) {
    ShowErrorBox(
        "Steel grade changed",
        "The steel grade has been changed to S355 (Lintora only supports S355 cold-formed sections)");
    Data.SetStlGrade(S355);
  }
  SetEdited(true);
  return true;
}

bool TJxStanchion::SetVal(int Key, bool Value) {
  if (Key != 1001) return false;
  if (Value) Data.SetStlSort(soCheck);
  return true;
}

bool TJxStanchion::SetVal(int Key, const std::string& Value) {
  if (Key != 1002) return false;
  SetStlSecName(Value);
  return true;
}

std::string TJxStanchion::HintLine() {
  std::string h;
  if (TStlSection* sec = StlSection()) {
    std::string use = MarkupToPlainText(sec->GetExtendedName(Data.StlGrade()));
    if (Data.UnreadInputs.Holds("Grade")) ReplaceAllIn(use, StlGradeNames[Data.StlGrade()], GradeText());
    h = Location() + "\r" + "Use " + use;
    if (Data.Base()) h += "\ron " + BasePlateText();
  }
  const std::string why = !MemberOK() ? FailMsg(0) : MemberFlagged() ? FlagMsg(Data.FlagIf()) : "";
  if (!why.empty()) h += (h.empty() ? "" : "\r") + why;
  return h + "|" + PrjMgrLine();
}

std::string TJxStanchion::BasePlateText() {
  const int t = std::max(static_cast<int>(std::ceil(Data.BaseMinT())), Data.BaseT());
  return std::to_string(std::max(Data.BaseMinD(), Data.BaseD())) + " x " +
         std::to_string(std::max(Data.BaseMinB(), Data.BaseB())) + " x " + std::to_string(t) +
         "mm base plate";
}

// ---- The check

void TJxStanchion::FillInput(TStanchionInput& In, bool ForSheet) {
  In.SecIdx = Data.StlSecIdx();
  In.Grade = Data.StlGrade();
  // A column read whole keeps no text: nothing to look for at each candidate.
  if (Data.UnreadInputs.KeepsNoText()) {
    In.KeptGrade.clear();
    In.GradeKept = false;
  } else {
    In.KeptGrade = Data.UnreadInputs.Kept("Grade");
    In.GradeKept = Data.UnreadInputs.Holds("Grade");
  }
  // The location is said on the sheet and in the boxes of a full pass only.
  if (ForSheet) In.Location = ReplaceAllText(Location(), "$QAId", std::to_string(UniqueId()));
  In.Lengthm = Lengthm();
  // A selection's kept input mostly holds these texts already.
  if (!SameChars(In.EffLenXPMajor, EffLenXPMajor())) In.EffLenXPMajor = EffLenXPMajor();
  if (!SameChars(In.EffLenXPMinor, EffLenXPMinor())) In.EffLenXPMinor = EffLenXPMinor();
  In.C1 = Data.C1Factor();
  In.KeepGrade = Data.StlSort() != soCheck;
  // What does not depend on the section is derived here, once for all the
  // passes made with In (a selection's candidates too).
  In.LeYm = Loads.EffLenMajorm();
  In.LeZm = Loads.EffLenMinorm();
  In.LenAbove = ExtendsAbove() ? LenAbove() : 0;
  if (In.LenAbove > 0)
    In.MomPropLine = Loads.MomPropLine();
  else
    In.MomPropLine.clear();
  In.NUnf = TotLoadUnf();
  In.NEd = TotLoadFact();
  // The moments read the loads' offsets, so that a text that cannot be read
  // is known before the list is asked about such texts.
  In.MyEd = NetMomentMaj();
  In.MzEd = NetMomentMin();
  In.Unresolved = Loads.HasUnresolvedLoads();
  // Mostly nothing to say: an empty text is not moved into an empty one.
  const auto take = [](std::string& To, std::string&& Text) {
    if (Text.empty())
      To.clear();
    else
      To = std::move(Text);
  };
  take(In.InputProblem, Loads.InputProblem());
  take(In.Refused, Data.UnreadInputs.Empty() ? Loads.PositionRefused() : Data.UnreadInputs.Reasons().front());
  In.ReadIncomplete = Loads.ReadIncomplete();
  take(In.LoopNote, Loads.LoopNote());
  // A selection's kept input already holds this column's own.
  if (!In.Prepare)
    In.Prepare = [this](TStlSection& S, TStanchionInput& I) {
      // A candidate the combined screen passed has its moments, at its own
      // face distances, from the screen.
      if (walkDistances_ && screenMoments_.Sec == S.IdxNo()) {
        I.MyEd = screenMoments_.My;
        I.MzEd = screenMoments_.Mz;
        *walkDistances_ = screenMoments_.At;
        I.Arrangements.clear();
        return;
      }
      // The moments of loads on the faces follow from the section's dimensions.
      // Within a selection the list was reset as the walk began (and is again
      // if a load is dropped), so what it noted then still holds.
      const bool faces = walkDistances_ ? Loads.Reacts() : Loads.ReactLoads();
      const TColLoadList::TFaceDistances d{faces ? S.GetOffsetAdj(1) : 0, faces ? S.GetOffsetAdj(3) : 0,
                                           faces ? S.GetOffsetAdj(4) : 0};
      // A selection's candidate with one arrangement needs the moments alone:
      // the list takes the distances of the last candidate when the walk ends.
      if (walkDistances_ && Loads.ArrangementCount() <= 1 && Loads.NetMomentsAt(d, I.MyEd, I.MzEd)) {
        *walkDistances_ = d;
        I.Arrangements.clear();
        return;
      }
      Loads.SetFaceDistances(d.D12, d.D3, d.D4);
      if (walkDistances_) walkDistances_.reset();
      I.MyEd = NetMomentMaj();
      I.MzEd = NetMomentMin();
      // Only several arrangements are checked in turn and named on the sheet.
      if (Loads.ArrangementCount() > 1)
        I.Arrangements = Loads.Arrangements();
      else
        I.Arrangements.clear();
    };
  if (!In.DropZeroLoads) In.DropZeroLoads = [this] { Loads.RemoveZeroLoads(); };
  if (!In.LoadLines) In.LoadLines = [this](platform::TStringList& Lines) { Loads.AddLoadLines(Lines); };
  if (ForSheet) In.DurStr = Loads.DurStr();
}

void TJxStanchion::AddBase(TStlSection& S, bool CheckAll) {
  // A size the file gave that is none is never sized in its place.
  if (!Data.Unread.Empty()) {
    AddFailMode(fmCannotHandle);
    if (CheckAll)
      for (const std::string& why : Data.Unread.Reasons())
        AddParaToBoth("<e>Base plate not designed: the " + SheetText(why) + PassFailSuffix(false));
    ftBaseK = ftMinBaseT = ftBaseUtil = 0;
    return;
  }
  TBaseplateSizes d;
  d.BaseB = Data.BaseB();
  d.BaseD = Data.BaseD();
  d.BaseT = Data.BaseT();
  d.Basefck = Data.Basefck();
  // Sized for the largest compression; the largest tension of the
  // arrangements is uplift, which the base does not design.
  float uplift = 0;
  for (const TColLoadArrangement& a : Loads.Arrangements()) uplift = std::min(uplift, a.NEd);
  // A quiet pass works out only what is kept here, and names no concrete.
  TQuietBaseplate r;
  if (CheckAll) {
    TBaseplateData full;
    static_cast<TBaseplateSizes&>(full) = d;
    full.BaseConcGradeName = Data.BaseConcGradeName();
    const TBaseplateResult f = AddColumnBasePlate(*this, S, TotLoadFact(), full, true, uplift);
    d = full;
    r = {f.K, f.MinT, f.Util};
  } else {
    r = QuietColumnBasePlate(*this, S, TotLoadFact(), d, uplift);
  }
  Data.SetBaseB(d.BaseB);
  Data.SetBaseD(d.BaseD);
  Data.SetBaseT(d.BaseT);
  Data.SetBasefck(d.Basefck);
  Data.SetBaseMinB(d.BaseMinB);
  Data.SetBaseMinD(d.BaseMinD);
  Data.SetBaseMinT(d.BaseMinT);
  ftBaseK = r.K;
  ftMinBaseT = r.MinT;
  ftBaseUtil = r.Util;
}

bool TJxStanchion::Calc(bool CheckAll) {
  TStanchionInput in, work;
  FillInput(in, CheckAll);
  return CheckSection(in, work, CheckAll);
}

bool TJxStanchion::CheckSection(const TStanchionInput& Input, TStanchionInput& Work, bool CheckAll,
                                bool WorkHoldsInput) {
  if (CheckAll) sheetOwed_ = false;
  // Work is copied from Input whole once; each later pass sets back only what
  // a pass changes.
  auto fresh = [&] {
    if (WorkHoldsInput) {
      Work.ResetPassFields(Input);
    } else {
      Work = Input;
      WorkHoldsInput = true;
    }
  };
  // Beams on opposite faces: each arrangement of their variable loads is
  // checked; the first that fails, or else the one that uses most of the
  // member, governs the sheet.
  GoverningArrangement = 0;
  std::vector<float> util;
  if (const int n = Loads.ArrangementCount(); n > 1) {
    float most = -1;
    for (int i = 0; i < n; ++i) {
      fresh();
      Work.Arrangement = i;
      TStanchionResult r;
      const bool passes = StanchionCheck(*this, Work, r, false);
      util.push_back(passes ? r.GoverningUtil : std::numeric_limits<float>::infinity());
      if (!passes) {
        GoverningArrangement = i;
        break;
      }
      if (r.GoverningUtil > most) {
        most = r.GoverningUtil;
        GoverningArrangement = i;
      }
    }
  }
  fresh();
  Work.Arrangement = GoverningArrangement;
  Work.ArrangementUtil = std::move(util);
  std::function<void()> base;
  if (Data.Base())
    base = [this, CheckAll] {
      if (TStlSection* s = StlSection()) AddBase(*s, CheckAll);
    };
  StanchionCheck(*this, Work, R, CheckAll, base, qAdvance, &Data.Notes);
  // Taken, not copied: Work is filled afresh for the next pass.
  LoadArrangements.swap(Work.Arrangements);
  // Only the full pass on a section the user chose moves the column to S355
  // for a hollow section: a quiet trial of one would otherwise check every
  // later candidate in S355, and a selection never changes the grade.
  if (CheckAll && Work.Grade != Data.StlGrade()) Data.SetStlGrade(Work.Grade);
  if (Work.C1 != Data.C1Factor() && Work.C1 >= 1) Data.SetC1Factor(Work.C1);
  // Nothing in the allowed types passed: the section shown is not a pass.
  if (NoSectionPassed) {
    AddFailMode(fmNoSection);
    if (CheckAll) {
      AddParaToBoth("<e>No section of the types allowed passes every check: the section shown fails" +
                    PassFailSuffix(false));
      if (HollowPassedOver)
        AddToBoth("<n>Hollow sections are designed in S355 only: in " +
                  std::string(StlGradeNames[Data.StlGrade()]) + " they were not tried");
    }
  }
  if (Data.FlagSet() && UtilisationAbove(R.SumStress, Data.FlagIf())) AddFlagMode(fmCombined);
  IsNew = false;
  return MemberOK();
}

void TJxStanchion::AutoSelect() {
  Select();
  WriteOwedSheet();
}

void TJxStanchion::WriteOwedSheet() {
  if (!sheetOwed_) return;
  sheetOwed_ = false;
  try {
    Loads.ResetAll(591);
    Calc(true);
  } catch (const std::exception& e) {
    SelectionFailed(e);
  }
}

std::unique_ptr<platform::TStringList> TJxStanchion::GetPrintLines(int PrintWhat) {
  if (!Edited()) WriteOwedSheet();
  return TBaseColumn::GetPrintLines(PrintWhat);
}

void TJxStanchion::SelectionFailed(const std::exception& e) {
  // What did not run is not a pass.
  ShowErrorBox("Error", std::string("Column AutoSelect error: ") + e.what());
  AddFailMode(fmCannotHandle);
  AddParaToBoth(std::string("<e>Check not completed: Column AutoSelect error: ") + e.what() +
                PassFailSuffix(false));
}

bool TJxStanchion::ScreenFor(TStlGrade Grade, float LeYm, float LeZm, float C1) {
  TAxialScreen& s = axialScreen_;
  const std::uint64_t catalogue = SteelSectionList().Changes();
  const auto count = static_cast<std::size_t>(SteelSectionCount());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Every list is made with Count places at once.
  const bool sameSections = s.Count == count && s.Catalogue == catalogue && s.Grade == Grade;
  // Compared bit for bit: NaN lengths are never taken for the same.
  if (sameSections && s.LeYm == LeYm && s.LeZm == LeZm && s.C1 == C1) return true;
  // Longer never reads as stronger: what the last lengths gave bounds what
  // these give when neither axis is shorter. A NaN length is never longer.
  const bool longer = LeYm >= s.LeYm && LeZm >= s.LeZm;
  // The bound of M_b,y,Rd falls with the minor axis length at one C1.
  const bool longerAtC1 = longer && C1 == s.C1;
  s.LeYm = LeYm;
  s.LeZm = LeZm;
  s.C1 = C1;
  if (sameSections) {
    // Worked out from Least and the bound of M_b,y,Rd.
    DropCaps();
    // A new length: the bending resistances stand, and of the axial ones
    // only those a walk worked out go, kept as bounds on longer lengths.
    if (!longer) {
      for (const std::uint32_t i : s.Bounded) s.Bound[i] = nan;
      s.Bounded.clear();
    }
    if (!longerAtC1) {
      for (const std::uint32_t i : s.Loose) s.LooseMb[i] = nan;
      s.Loose.clear();
    }
    for (const std::uint32_t i : s.Known) {
      // With a margin far above the rounding of two workings of the same
      // formulas.
      if (longer) s.Bound[i] = s.Least[i] * (1 + 1e-9);
      if (longerAtC1 && !std::isnan(s.Buckled[i][1])) {
        if (std::isnan(s.LooseMb[i])) s.Loose.push_back(i);
        s.LooseMb[i] = s.Buckled[i][1] * (1 + 1e-9);
      }
      s.Least[i] = nan;
      s.Buckled[i] = {nan, nan};
    }
    s.Known.clear();
    return false;
  }
  s.Catalogue = catalogue;
  s.Grade = Grade;
  s.Count = count;
  s.Least.assign(count, nan);
  s.Buckled.assign(count, {nan, nan});
  s.Known.clear();
  s.Bound.assign(count, nan);
  s.Bounded.clear();
  s.Bending.assign(count, {nan, nan});
  s.Axial.assign(count, {});
  s.Moments.assign(count, {});
  s.Cap.assign(count, nan);
  s.Pass.assign(count, nan);
  s.Capped.clear();
  s.LooseMb.assign(count, nan);
  s.Loose.clear();
  return false;
}

void TJxStanchion::DropCaps() {
  TAxialScreen& s = axialScreen_;
  for (const std::uint32_t i : s.Capped) s.Cap[i] = s.Pass[i] = std::numeric_limits<double>::quiet_NaN();
  s.Capped.clear();
}

bool TJxStanchion::ScreenFails(TStlSection& S, double NEd) {
  if (!(NEd > 0)) return false;
  TAxialScreen& s = axialScreen_;
  const auto i = static_cast<std::size_t>(S.IdxNo());
  if (S.IdxNo() < 0 || i >= s.Least.size()) return StanchionFailsAxially(S, s.Grade, NEd, s.LeYm, s.LeZm);
  double& least = s.Least[i];
  if (std::isnan(least)) {
    // Too weak at shorter lengths is too weak at these.
    if (s.Bound[i] < NEd) return true;
    TAxialScreen::TKeptParts& kept = s.Axial[i];
    if (!kept.Made) kept = {true, StanchionAxialParts(S, s.Grade)};
    least = StanchionLeastAxialResistance(kept.Parts, s.LeYm, s.LeZm, &s.Buckled[i][0]);
    if (!std::isnan(least)) {
      s.Known.push_back(static_cast<std::uint32_t>(i));
      // The walk passes over what is too weak by Bound alone.
      if (std::isnan(s.Bound[i])) s.Bounded.push_back(static_cast<std::uint32_t>(i));
      s.Bound[i] = least;
    }
  }
  return least < NEd;
}

bool TJxStanchion::CombinedScreenFails(TStlSection& S, double NEd) {
  screenMoments_.Sec = -1;
  const auto i = static_cast<std::size_t>(S.IdxNo());
  if (!walkDistances_ || S.IdxNo() < 0 || i >= axialScreen_.Least.size() || std::isnan(axialScreen_.Least[i]))
    return false;
  // A cap is kept only at one arrangement, with the moments it was worked
  // out from, which stand.
  if (axialScreen_.CapsActive && NEd <= axialScreen_.Pass[i]) {
    const TColLoadList::TMomentsMemo& m = axialScreen_.Moments[i];
    const float prop = axialScreen_.CapProp;
    screenMoments_ = {S.IdxNo(), std::fabs(m.Maj) * prop, std::fabs(m.Min) * prop, m.At};
    return false;
  }
  if (Loads.ArrangementCount() > 1) return false;
  std::array<double, 2>& bending = axialScreen_.Bending[i];
  if (std::isnan(bending[0]) && !StanchionCombinedResistances(S, axialScreen_.Grade, bending[0], bending[1]))
    bending = {0, 0};
  if (!(bending[0] > 0)) return false;
  // The moments as the candidate's pass works them out (Prepare).
  const bool faces = Loads.Reacts();
  const TColLoadList::TFaceDistances d{faces ? S.GetOffsetAdj(1) : 0, faces ? S.GetOffsetAdj(3) : 0,
                                       faces ? S.GetOffsetAdj(4) : 0};
  float my = 0, mz = 0;
  if (!Loads.NetMomentsAt(d, my, mz, axialScreen_.Moments[i])) return false;
  screenMoments_ = {S.IdxNo(), my, mz, d};
  // Worked out with Least, and reset with it.
  std::array<double, 2>& buckled = axialScreen_.Buckled[i];
  // The load above which this screen fails the section at these moments,
  // for the walks that follow while they stand.
  const auto keepCap = [&] {
    double& fail = axialScreen_.Cap[i];
    double& pass = axialScreen_.Pass[i];
    if (!axialScreen_.CapsActive || !std::isnan(pass)) return;
    if (my != 0 && std::isnan(buckled[1]))
      buckled[1] = StanchionBucklingMomentBound(S, bending[0], axialScreen_.LeZm, axialScreen_.C1);
    StanchionCombinedLoads(my, mz, buckled[0], axialScreen_.Least[i], my != 0 ? buckled[1] : bending[0],
                           bending[1], fail, pass);
    axialScreen_.Capped.push_back(static_cast<std::uint32_t>(i));
  };
  if (StanchionFailsSN048Limit(NEd, my, mz, buckled[0])) {
    keepCap();
    return true;
  }
  if (my != 0 && std::isnan(buckled[1])) {
    // What fails with the bound at a shorter length fails.
    const double loose = axialScreen_.LooseMb[i];
    if (!std::isnan(loose) &&
        StanchionFailsCombinedWith(NEd, my, mz, axialScreen_.Least[i], loose, bending[1])) {
      keepCap();
      return true;
    }
    buckled[1] = StanchionBucklingMomentBound(S, bending[0], axialScreen_.LeZm, axialScreen_.C1);
  }
  keepCap();
  return StanchionFailsCombinedWith(NEd, my, mz, axialScreen_.Least[i], my != 0 ? buckled[1] : bending[0],
                                    bending[1]);
}

void TJxStanchion::Select() {
  try {
    sheetOwed_ = false;
    qAdvance.clear();
    NoSectionPassed = false;
    HollowPassedOver = false;
    // The loads are derived once for the whole walk: a candidate changes only
    // the face distances, and with them the moments.
    Loads.MarkAllChanged();
    if (SteelSectionCount() == 0) {
      DispLines.Clear();
      PrintLines.Clear();
      AddParaToBoth("<e>Steel column calculation not possible: no steel data loaded");
      return;
    }
    if (Data.StlSort() == soCheck) {
      // Index 0 is a section like any other; only a negative index is none.
      if (Data.StlSecIdx() < 0) Data.SetStlSecIdx(DefaultColumnSecIdx);
    } else {
      const int before = Data.StlSecIdx();
      std::string use = Data.UseWhat();
      const bool typesGiven = !use.empty();
      // What the candidates share is gathered once into work, which every
      // pass uses; trial holds only what a pass changes, to set it back.
      std::unique_ptr<TSelectInputs> inputs = std::move(selectInputs_);
      if (!inputs) inputs = std::make_unique<TSelectInputs>();
      TStanchionInput &trial = inputs->Trial, &work = inputs->Work;
      FillInput(work, false);
      // What FillInput leaves alone is as a new input has it: the last
      // selection's passes left their own there.
      work.Arrangements.clear();
      work.Arrangement = 0;
      work.ArrangementUtil.clear();
      // The candidates read the same loads: those typed as 0 kN are dropped
      // by the first pass that finds the data complete, and stay dropped.
      work.DropZeroLoads = [this, dropped = false]() mutable {
        if (dropped) return;
        // The moments the caps were worked out with are made again.
        if (Loads.RemoveZeroLoads()) {
          DropCaps();
          axialScreen_.CapsActive = false;
        }
        dropped = true;
      };
      trial.ResetPassFields(work);
      // The face distances the candidates were checked with: the list is set
      // to the last's when the walk ends, as if each had set them.
      struct TWalk {
        TJxStanchion& C;
        explicit TWalk(TJxStanchion& Column) : C(Column) {
          C.walkDistances_.emplace(
              TColLoadList::TFaceDistances{C.Loads.OffDim12(), C.Loads.OffDim3(), C.Loads.OffDim4()});
        }
        ~TWalk() {
          C.screenMoments_.Sec = -1;
          if (C.walkDistances_)
            C.Loads.SetFaceDistances(C.walkDistances_->D12, C.walkDistances_->D3, C.walkDistances_->D4);
          C.walkDistances_.reset();
        }
      };
      std::optional<TWalk> walk(std::in_place, *this);
      const bool sameScreen = ScreenFor(trial.Grade, work.LeYm, work.LeZm, work.C1);
      // The caps stand while the moments of every section do: the same kept
      // sums and share of an applied moment, and one arrangement, as the
      // combined screen asks. They are worked out from a second walk at the
      // same lengths on, as a new length each time would only drop them.
      TAxialScreen& screen = axialScreen_;
      const unsigned long sums = Loads.ArrangementCount() > 1 ? 0 : Loads.StandingSums();
      const float prop = Loads.MomProp();
      if (sums == 0 || sums != screen.CapSums || ProjectInfo.UseEq != screen.CapUseEq ||
          std::bit_cast<std::uint32_t>(prop) != std::bit_cast<std::uint32_t>(screen.CapProp)) {
        DropCaps();
        screen.CapSums = sums;
        screen.CapUseEq = ProjectInfo.UseEq;
        screen.CapProp = prop;
      }
      screen.CapsActive = sums != 0 && sameScreen;
      struct TCapsOff {
        TAxialScreen& S;
        ~TCapsOff() { S.CapsActive = false; }
      } capsOff{screen};
      // One pointer captured: the candidates' check is called without an allocation.
      struct TTry {
        TJxStanchion& C;
        TStanchionInput &Trial, &Work;
      } t{*this, trial, work};
      TStanchionSelection sel = SelectStanchionSection(
          Data.StlSort(), use, Data.StlGrade(), work.NEd, ProjectInfo.UseAdvSteel,
          [&t](TStlSection& S) {
            t.C.Data.SetStlSecIdx(S.IdxNo());
            // A candidate too weak for the axial load alone is passed over
            // without the rest of its check, which would fail it there.
            if (t.C.ScreenFails(S, t.Trial.NEd) || t.C.CombinedScreenFails(S, t.Trial.NEd)) return false;
            t.Trial.SecIdx = S.IdxNo();
            t.C.CheckSection(t.Trial, t.Work, false, true);
            return t.C.MemberOK();
          },
          [this](TStlSection& S) {
            ShowFlashMessage("Column " + std::to_string(Id()),
                             "Advance section " + S.LongName() + " skipped");
          },
          &screen.Bound, screen.CapsActive ? &screen.Cap : nullptr);
      walk.reset();
      selectInputs_ = std::move(inputs);
      // The walk changes only an empty list of types.
      if (!typesGiven) Data.SetUseWhat(use);
      qAdvance = std::move(sel.AdvanceNote);
      if (sel.Walked) {
        // Nothing passing leaves the section as it was, failed with the reason.
        Data.SetStlSecIdx(sel.Passed ? sel.SecIdx : before >= 0 ? before : DefaultColumnSecIdx);
        NoSectionPassed = !sel.Passed;
        HollowPassedOver = !sel.Passed && sel.HollowPassedOver > 0;
      } else {
        Data.SetStlSecIdx(before);
      }
      // The last candidate checked is the section chosen, and a quiet pass
      // that passes to its end has the full pass's results: its sheet is
      // written when it is shown. A failure's sheet says more than its quiet
      // pass found.
      sheetOwed_ = sel.Walked && sel.Passed && R.Reached;
      if (!sheetOwed_) Loads.ResetAll(591);
    }
    if (!sheetOwed_) Calc(true);
    TBaseColumn::SetEdited(false);
    Data.MakeDefault();
  } catch (const std::exception& e) {
    SelectionFailed(e);
  }
}

// ---- Commands and windows

void TJxStanchion::Edit() {
  SetEdited(true);
  Calc(true);
  IsNew = false;
  if (ShowEditor) ShowEditor(Id());
  IsNew = false;
  SetEdited(true);
  Disp(false);
}

void TJxStanchion::Refresh(int DebugTrack) {
  if (IsNew) Edit();
  TBaseColumn::Refresh(DebugTrack);
}

void TJxStanchion::StlCheck() {
  Data.SetStlSort(soCheck);
  Calc(true);
  PostToMainForm(WM_APP_PROJECTCHANGED, 0, 0);
  Disp(true);
}

void TJxStanchion::StlDisp(TDispOps TDO) {
  if (TDO == doSummary) Data.SetShowDetails(false);
  if (TDO == doDetails) Data.SetShowDetails(true);
  if (TDO == doOpp) Data.SetShowDetails(!Data.ShowDetails());
  Disp(true);
}

void TJxStanchion::Disp(bool BTF) {
  if (Renumbering || ProjectLoading) return;
  try {
    const bool wasNew = IsNew;
    if (Edited()) Select();
    WriteOwedSheet();
    TBeamViewerSpec s;
    s.WinNo = WinNo();
    s.Item = this;
    s.Caption = GetCaption();
    s.MenuName = "C&olumn";
    s.ColorNo = 28;
    s.Content = vcStanchion;
    s.Menu = {{"-", "", -1, 0},
              {"&Edit ...", "Alt+E", 15, static_cast<int>(WM_APP_EDITITEM)},
              {"&Check ...", "Ctrl+Shift+C", 12, static_cast<int>(WM_APP_STEELCHECK)},
              {"&Print ...", "Ctrl+Shift+P", 17, static_cast<int>(WM_APP_PRINTWINDOW)},
              {"-", "", -1, 0},
              {"Toggle details/summary", "Alt+V", -1, static_cast<int>(WM_APP_TOGGLEDETAILS)}};
    s.Popup = {{"-", "", -1, 0},
               {"&Edit", "", 15, static_cast<int>(WM_APP_EDITITEM)},
               {"&Check", "", 12, static_cast<int>(WM_APP_STEELCHECK)},
               {"-", "", -1, 0},
               {"Toggle details/summary", "", -1, static_cast<int>(WM_APP_TOGGLEDETAILS)}};
    s.Rect = WinRect();
    s.BringToFront = BTF;
    s.ExpandIfNew = BTF && wasNew && GetSettingBool(cfgExpandItemWindows);
    s.Hint = HintLine();
    platform::TStringList lines;
    if (MemberFlagged()) {
      lines.Add("<n>" + FlagMsg(Data.FlagIf()));
      lines.Add("");
    }
    const platform::TStringList& own = Data.ShowDetails() ? PrintLines : DispLines;
    for (const std::string& l : own.Lines()) lines.Add(l);
    BeamWindows().ShowViewer(s, lines);
  } catch (const std::exception& e) {
    ShowErrorBox("Column calculation display error", std::string("Error filling window: ") + e.what());
  }
  LastWinId = Id();
}

// ---- Project file

void TJxStanchion::XMLSaveToNode(const TXmlNode& Node) {
  Node.AttributeAdd("ItemType", "Column");
  Node.AttributeAdd("UniqueID", UniqueId());
  Node.AttributeAdd("Location", Location());
  Data.UnreadInputs.Write(Node, "Grade", StlGradeNames[Data.StlGrade()]);
  Data.UnreadInputs.Write(Node, "Length", FloatToDotStrDP(3, false, Lengthm()));
  Data.UnreadInputs.Write(Node, "LeMajor", DotSeparatedExpr(EffLenXPMajor()));
  Data.UnreadInputs.Write(Node, "LeMinor", DotSeparatedExpr(EffLenXPMinor()));
  Data.UnreadInputs.Write(Node, "LengthAbove",
                          ExtendsAbove() ? FloatToDotStrDP(3, false, LenAbove()) : std::string("0"));
  Data.UnreadInputs.Write(Node, "C1Factor", FloatToDotStrDP(3, false, Data.C1Factor()));
  Node.AttributeAdd("ShowDetails", YesNoText[Data.ShowDetails() ? 1 : 0]);
  Data.UnreadInputs.Write(Node, "CheckOrder", OrderNames[Data.StlSort()]);
  TStlSection* s = StlSection();
  Data.UnreadInputs.Write(Node, "Section", s ? s->Name() : std::string());
  Node.AttributeAdd("ConsiderSecTypes", Data.UseWhat());
  WritePrintOptions(Node, "PrintPrjOps");
  Node.AttributeAdd("Flag", Data.FlagIf());
  Data.UnreadInputs.Write(Node, "Base", YesNoText[Data.Base() ? 1 : 0]);
  // A choice kept as given may yet be a plate: its sizes go back too.
  if (Data.Base() || Data.UnreadInputs.Holds("Base")) {
    Node.AttributeAdd("BaseConcGradeName", Data.BaseConcGradeName());
    Data.Unread.Write(Node, "BaseConcfck", Data.Basefck());
    Data.Unread.Write(Node, "BaseDim1", Data.BaseB());
    Data.Unread.Write(Node, "BaseDim2", Data.BaseD());
    Data.Unread.Write(Node, "BaseThk", Data.BaseT());
  }
  Loads.XMLSaveToNode(Node);
  SaveColumnNotes(Node, Data.Notes);
}

void TJxStanchion::ReadC1Factor(const TXmlNode& Node) {
  double c1 = 1.0;
  if (ReadColumnNumber(Node, "C1Factor", 1.0, MinC1Factor, MaxC1Factor, c1)) {
    Data.SetC1Factor(static_cast<float>(c1));
    return;
  }
  Data.SetC1Factor(MinC1Factor);
  // 0 is what a column never given a C1 writes: the conservative 1.0, without a word.
  if (c1 == 0) return;
  // Any other is kept as given and refuses the column, never held to the range.
  const std::string text = Node.ReadAttributeString("C1Factor");
  const std::string why = std::isnan(c1) ? "cannot be read as a number"
                                         : "lies outside " + FloatToStrDP(1, false, MinC1Factor) + " to " +
                                               FloatToStrDP(1, false, MaxC1Factor);
  Data.UnreadInputs.Refuse("C1Factor", "C1 factor", text, why);
  ReportColumnValue(Id(), "C1 factor \"" + UnreadSizeShown(text) + "\" " + why +
                              ": the column is not checked until it is given");
}

void TJxStanchion::RefuseColumnText(const char* Name, const std::string& What, const std::string& Text,
                                    const std::string& Why) {
  Data.UnreadInputs.Refuse(Name, What, Text, Why);
  ReportColumnValue(Id(), What + " \"" + UnreadSizeShown(Text) + "\" " + Why +
                              ": the column is not checked until it is chosen in the editor");
}

void TJxStanchion::XMLReadFromNode(const TXmlNode& Node) {
  try {
    SetUniqueId(Node.ReadAttributeInteger("UniqueID", 0));
    Loads.MarkAllChanged();
    Loads.SetLocation(ReadLocationText(Node, Id()));
    Data.UnreadInputs.Clear();
    Loads.SetLengthm(ReadColumnLength(Node, "Length", Id(), "column length", Data.UnreadInputs));
    const float above = ReadColumnLength(Node, "LengthAbove", Id(), "length above", Data.UnreadInputs);
    Loads.SetExtendsAbove(above > 0);
    Loads.SetLenAbove(above);
    ReadC1Factor(Node);
    ReadColumnEffLengths(Node, Loads, Data.UnreadInputs);
    Data.SetShowDetails(Node.ReadAttributeString("ShowDetails", "") == "Y");
    Data.SetUseWhat(Node.ReadAttributeString("ConsiderSecTypes", "BC"));
    // Older files said "Check" Y or N in place of the order. An order given
    // that is none of the four is kept as given and refuses the column, never
    // re-selected on another.
    const std::string order = Node.ReadAttributeString("CheckOrder", "");
    TStlOrder so = Node.ReadAttributeString("Check", "") == "Y" ? soCheck : soWeight;
    // A blank order in an older file stands beside its "Check".
    bool orderKnown = !Node.HasAttribute("CheckOrder") || (order.empty() && Node.HasAttribute("Check"));
    for (int i = 0; i < 4; ++i)
      if (order == OrderNames[i]) {
        so = static_cast<TStlOrder>(i);
        orderKnown = true;
      }
    if (!orderKnown) {
      so = soCheck;
      RefuseColumnText("CheckOrder", "section order", order, "is none of Check, Weight, Depth and Table");
    }
    Data.SetStlSort(so);
    if (so == soCheck) {
      const std::string name = Node.ReadAttributeString("Section", "");
      const int i = SteelSecIndexByName(name);
      if (i >= 0) {
        Data.SetStlSecIdx(i);
      } else {
        // Kept as named, never checked as another section; told once for
        // the whole file, with how often and where.
        Data.SetStlSecIdx(DefaultColumnSecIdx);
        Data.UnreadInputs.Refuse("Section", "steel section", name, "is not in the section tables");
        ShowReadFault("column section not found", "item " + std::to_string(Id()),
                      {"Column section not found",
                       "Steel section " + UnreadSizeShown(name) +
                           " not found in current data file: the column is not checked until a section is "
                           "chosen in its editor",
                       "Item " + std::to_string(Id()) + ": " + Location()});
      }
    }
    // Whether a base plate is designed: "Y" or "N", none given no plate. Any
    // other text is kept and refuses the column, never taken as no plate,
    // which would leave the base unchecked without a word.
    const std::string base = Node.ReadAttributeString("Base", "");
    Data.SetBase(base == "Y");
    if (base != "Y" && base != "N" && Node.HasAttribute("Base"))
      RefuseColumnText("Base", "base plate choice", base, "is none of Y and N");
    // 0 asks for the least plate; any other size is the user's, or refused.
    constexpr int MostPlate = static_cast<int>(MaxBasePlateSize) - 1;
    Data.Unread.Clear();
    Data.SetBaseB(Data.Unread.Read(Node, "BaseDim1", 0, "base plate breadth", 0, MostPlate));
    Data.SetBaseD(Data.Unread.Read(Node, "BaseDim2", 0, "base plate depth", 0, MostPlate));
    Data.SetBaseT(Data.Unread.Read(Node, "BaseThk", 0, "base plate thickness", 0, MostPlate));
    std::string unread;
    for (const std::string& why : Data.Unread.Reasons()) unread += (unread.empty() ? "The " : "; the ") + why;
    // Kept as given and saved back: the plate is refused, the file read whole.
    if (!unread.empty())
      ShowReadWholeErrorBox("File read error",
                            unread + ": the base plate is not designed until its size is given",
                            "Item " + std::to_string(Id()) + ": " + Location());
    Data.SetBaseConcGradeName(Node.ReadAttributeString("BaseConcGradeName", ""));
    const int fcu = Node.ReadAttributeInteger("BaseConcfcu", 0);
    // A strength that is no whole number is kept as given: the base plate is
    // not designed on a stand-in for it.
    Data.SetBasefck(fcu < 1 ? Data.Unread.Read(Node, "BaseConcfck", 20, "base concrete strength f_ck")
                            : CylinderOfCube(fcu));
    if (Data.Unread.Holds("BaseConcfck"))
      ShowErrorBox("File read error",
                   "The " + Data.Unread.Reasons().back() +
                       ": the base plate is not designed until its concrete grade is chosen in the editor",
                   "Item " + std::to_string(Id()) + ": " + Location());
    // Kept as read, so the file stays as it was; the base is not designed on it.
    if (Data.Basefck() != 0 && !ConcreteStrengthOffered(Data.Basefck())) {
      TReadFaultBox box{
          "File read error",
          "The base plate's concrete strength f_ck = " + std::to_string(Data.Basefck()) +
              " N/mm2 is not of a class taken (C" + std::to_string(MinBasefck) + " to C" +
              std::to_string(MaxBasefck) +
              "): the base plate is not designed until its concrete grade is chosen in the editor",
          "Item " + std::to_string(Id()) + ": " + Location()};
      box.ReadWhole = true;
      ShowReadFault("column base concrete not taken", "item " + std::to_string(Id()), box);
    }
    Data.SetFlagIf(Node.ReadAttributeInteger("Flag", 0));
    {
      const std::string ops = Node.ReadAttributeString("PrintPrjOps");
      ReadPrintOptions(Node.HasAttribute("PrintPrjOps") ? ops.c_str() : nullptr, 0, ValidPrtOps());
    }
    // A grade none of the program's ("S460", "s355") is kept as given and
    // refuses the column, never checked as S275; none named is S275.
    const std::string grade = Node.ReadAttributeString("Grade", "");
    TStlGrade g = S275;
    if (!SteelGradeOfText(grade, g) || (Node.HasAttribute("Grade") && Trim(grade).empty()))
      RefuseColumnText("Grade", "steel grade", grade, "is none of S235, S275 and S355");
    Data.SetStlGrade(g);
    Loads.XMLReadFileNode(Node);
    for (const auto& [attr, pos] : {std::pair{"AddMomMajor", 'Y'}, std::pair{"AddMomMinor", 'Z'}}) {
      const std::string m = Node.ReadAttributeString(attr, "");
      if (m.empty()) continue;
      TBaseColLoad* l = Loads.AddLoad();
      TColumnLoadRec rec;
      rec.ActsAt = pos;
      rec.Dur = duQA;
      rec.LdName = LoadNameText(Node.ReadAttributeString("AddMomDesc", ""), Id());
      rec.LoadXP = m;
      l->SetslData(rec);
    }
    Loads.MarkAllChanged();
    ReadColumnNotes(Node, Data.Notes, Id());
  } catch (const std::exception& e) {
    Loads.SetReadIncomplete(true);
    ShowErrorBox("Error", "Error reading project file column data", e.what());
  }
  IsNew = false;
  SetEdited(true);
  Select();
}

// ---- QA and summary lines

void TJxStanchion::AddQALines(platform::TStringList& ts) {
  Select();
  const int u = UniqueId();
  ts.Add("");
  ts.Add(std::to_string(u) + ",ItemType,Steel column");
  ts.Add(ColumnQALine(u, "Col itemNo", std::to_string(Id())));
  ts.Add(ColumnQALine(u, "Col desc", Location()));
  ts.Add(ColumnQALine(u, "Col section", GetStlSecName()));
  ts.Add(ColumnQALine(u, "Col axial load unf fact", QA(R.TotLoad) + " " + QA(R.TotFact)));
  ts.Add(ColumnQALine(u, "Col comp resist", QA(R.NcRd)));
  ts.Add(ColumnQALine(u, "Col buckCapY", QA(R.NbyRd)));
  ts.Add(ColumnQALine(u, "Col buckCapZ", QA(R.NbzRd)));
  ts.Add(ColumnQALine(u, "Col momentY", QA(R.MyEd)));
  if (R.MyEd != 0) ts.Add(ColumnQALine(u, "Col momCapY", QA(R.McyRd)));
  ts.Add(ColumnQALine(u, "Col momentZ", QA(R.MzEd)));
  if (R.MzEd != 0) ts.Add(ColumnQALine(u, "Col momCapZ", QA(R.MzcbRd)));
  ts.Add(ColumnQALine(u, "Col sumStress", QA(R.SumStress)));
  if (Data.Base()) {
    ts.Add(ColumnQALine(u, "Col base concrete", Data.BaseConcGradeName()));
    ts.Add(ColumnQALine(u, "Col base k", QA(ftBaseK)));
    ts.Add(ColumnQALine(u, "Col base t", QA(ftMinBaseT)));
  }
}

void TJxStanchion::AddSummaryLines(platform::TStringList& ts) {
  if (Edited()) Select();
  const int first = ts.Count();
  ts.Add(FloatToStrPad(3, 0, Id()) + ":<!>Column: " + SheetText(Location()));
  AddAxialLoadSummary(ts);
  // The moments of the governing arrangement of the variable loads.
  const bool pattern =
      GoverningArrangement > 0 && GoverningArrangement < static_cast<int>(LoadArrangements.size());
  const float my =
      pattern ? LoadArrangements[static_cast<std::size_t>(GoverningArrangement)].MyEd : NetMomentMaj();
  const float mz =
      pattern ? LoadArrangements[static_cast<std::size_t>(GoverningArrangement)].MzEd : NetMomentMin();
  if (my > 0 || mz != 0)
    ts.Add("<!>Net moments:  M<\\>y</> = " + FloatToStrMag(my) + " kNm" +
           "   M<\\>z</> = " + FloatToStrMag(mz) + "kNm");
  std::string sec = "<!>Section: " + GetStlSecName() + " Grade " + SheetText(GradeText());
  if (Data.Base()) sec += " on " + BasePlateText();
  ts.Add(sec);
  const bool fails = R.SumStress > 1 || !MemberOK();
  ts.Add("<!>Sum of stress ratios = " + Fixed(3, R.SumStress) + (fails ? " <e>FAIL<->" : " OK"));
  if (ProjectInfo.SummaryNotes && Data.Notes.Count() > 0) {
    ts.Add("");
    MergeNotes(&Data.Notes, &ts, 1, false);
  }
  const int n = ts.Count() - first;
  ts[first] = std::string{lpKeepLines, static_cast<char>(n)} + ts[first];
}

// ---- Registration

void RegisterStanchionItem() {
  RegisterItemClass(whStlCol,
                    [](TItemTypes Kind, int xId, int WinNo, TWinOps wco) -> std::unique_ptr<TBaseItem> {
                      return MakeItem<TJxStanchion>(Kind, xId, WinNo, wco);
                    });
  RegisterColumnValueKeeper();
}

void UnregisterStanchionItem() { UnregisterItemClass(whStlCol); }

std::string ColumnSecTypes() {
  std::string s = LoadedSecTypes;
  RemoveBeamOnlySecTypes(s);
  return s;
}
