/*
 * Answers queries about a beam, owns the designs of its kind, and handles its change of kind,
 * copying and renumbering. Queries that need results go through Loads(), while plain settings go
 * through LoadsAsRead(), which hands over the same list without working it out. Designs sit in one
 * slot per part kind; Part() makes them and ties each to the beam's single load list. A change
 * that affects results ends in SetEdited(true), which marks the loads and designs for the next
 * work-out. The loading diagram is sampled separately, when a diagram asks for it through the
 * provider registered at the end.
 */
#include "beam/beam.h"

#include <cmath>

#include "core/app_state.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "loads/action_envelope.h"
#include "loads/diagrams.h"
#include "loads/keep_values.h"
#include "model/item_list.h"

namespace {

// Caller tags of the project-changed notices.
constexpr platform::WPARAM kTagSetWhat = 2101;
constexpr platform::WPARAM kTagLocation = 528;
constexpr platform::WPARAM kTagPrintLoadDiagram = 538;
constexpr platform::WPARAM kTagPrintBMSFDiagram = 548;
constexpr platform::WPARAM kTagAutoOW = 558;
constexpr platform::WPARAM kTagCloseWindows = 2102;

// The enumerator's value is the index into parts_ and kept_, with no bounds check, so the part
// kinds must stay numbered from 0 and below BeamPartKindCount.
constexpr std::size_t Slot(TBeamPartKind Kind) { return static_cast<std::size_t>(Kind); }

bool KindHasPart(TItemTypes What, TBeamPartKind Kind) {
  switch (Kind) {
    case TBeamPartKind::Steel:
      return What == whStlBeam || What == whStlTimBeam;
    case TBeamPartKind::Timber:
      return What == whTimBeam || What == whStlTimBeam;
    case TBeamPartKind::RC:
      return What == whRCBeam;
    // Every kind may hold these two parts. That a splice counts only on steel is enforced
    // elsewhere, by MakeSplicePart() and GetIfSpliced().
    case TBeamPartKind::WebOpenings:
    case TBeamPartKind::Splice:
      return true;
  }
  return false;
}

}  // namespace

// GetSFat() compares a set's bits with AllDurationsBits, so a duration added between duDead and
// duTotal needs that constant changed as well.
TLoadDurs AllDurations() {
  TLoadDurs all;
  for (int d = duDead; d <= duTotal; ++d) all.Include(static_cast<TLoadDur>(d));
  return all;
}

// ReplaceAll takes the token first, then its replacement, then the text: "Beam $QAId" with Id 12
// gives "Beam 12".
std::string ReplaceQAId(const std::string& Text, int Id) {
  return ReplaceAll("$QAId", std::to_string(Id), Text);
}

// ---------------------------------------------------------------- TCustomBeam

namespace {

// A new beam's sheet until its loads are entered. Copied whole into each
// list: hundreds of beams are made as a project is read.
const platform::TStringList& EnterLoadsLines() {
  static const platform::TStringList lines = [] {
    platform::TStringList l;
    l.Add("");
    l.Add("Press [Alt+E] to enter loads");
    return l;
  }();
  return lines;
}

}  // namespace

// The data record must exist before the three setters run, since they write the project's defaults
// into its load list. Each posts a project-changed notice only where the default differs from what
// the new list already holds.
TCustomBeam::TCustomBeam(TItemTypes Wht, int xId, int wn, TWinOps wco) : TCalcItem(Wht, xId, wn, wco) {
  fData = std::make_unique<TBeamData>(xId);
  IsNew = true;
  fEdited = true;
  TBeamLoadList& loads = fData->Loads();
  loads.MarkAllChanged();
  SetPrintLoadDiagram(ProjectInfo.PrtLoadDiagram);
  SetPrintBMSFDiagram(ProjectInfo.PrtBMSFDiagram);
  SetAutoOW(ProjectInfo.NewBeamAutoOW);
  // As AddParaToBoth would: both lists are empty yet.
  DispLines = EnterLoadsLines();
  PrintLines = EnterLoadsLines();
}

TCustomBeam::~TCustomBeam() = default;

TBeamData& TCustomBeam::GetBeamData() {
  if (!fData) fData = std::make_unique<TBeamData>(Id());
  return *fData;
}

// Gives nullptr, not an empty list, when there are no notes, so callers must test the pointer. The
// list stays owned by the loads.
platform::TStringList* TCustomBeam::GetNotes() { return Loads().HasNotes() ? &Loads().Notes() : nullptr; }

// The result is a set of bits: a spliced steel beam with openings gives 4 | 32 | 16 = 52. A steel
// and timber beam starts from 68, which is 4 plus BeamTimberSheet (64). The other kinds leave the
// splice and openings bits out, even when openings exist.
int TCustomBeam::DefPrint() {
  // A splice and web openings print with their beam.
  const int splice = (GetIfSpliced() ? BeamSpliceSheet : 0) | (OpeningCount() > 0 ? BeamOpeningsSheet : 0);
  switch (fWhat) {
    case whStlBeam:
      return 4 | splice;
    case whRCBeam:
      return 4;
    case whTimBeam:
      return 64;
    case whStlTimBeam:
      return 68 | splice;
    default:
      return 2;
  }
}

int TCustomBeam::NoteLines() { return Loads().HasNotes() ? Loads().Notes().Count() : 0; }

void TCustomBeam::FillReacts(int ReactNo, TDurValueArray& TDV) { Loads().FillReacts(ReactNo, TDV); }

// StlBeam() makes the steel part when a steel kind has none yet, so this query can create one. A
// kind without steel gives an empty name.
std::string TCustomBeam::GetStlSecName() {
  TBeamPart* s = StlBeam();
  return s ? s->ShortSectName() : "";
}

bool TCustomBeam::GetAutoOW() { return GetBeamData().LoadsAsRead().AutoOW(); }

void TCustomBeam::SetAutoOW(bool Value) {
  TBeamLoadList& L = GetBeamData().LoadsAsRead();
  if (Value == L.AutoOW()) return;
  L.SetAutoOW(Value);
  PostToMainForm(WM_APP_PROJECTCHANGED, kTagAutoOW);
}

bool TCustomBeam::GetPrintLoadDiagram() { return GetBeamData().LoadsAsRead().PrintLoadDiagram(); }

void TCustomBeam::SetPrintLoadDiagram(bool Value) {
  TBeamLoadList& L = GetBeamData().LoadsAsRead();
  if (Value == L.PrintLoadDiagram()) return;
  L.SetPrintLoadDiagram(Value);
  PostToMainForm(WM_APP_PROJECTCHANGED, kTagPrintLoadDiagram);
}

bool TCustomBeam::GetPrintBMSFDiagram() { return GetBeamData().LoadsAsRead().PrintBMSFDiagram(); }

void TCustomBeam::SetPrintBMSFDiagram(bool Value) {
  TBeamLoadList& L = GetBeamData().LoadsAsRead();
  if (Value == L.PrintBMSFDiagram()) return;
  L.SetPrintBMSFDiagram(Value);
  PostToMainForm(WM_APP_PROJECTCHANGED, kTagPrintBMSFDiagram);
}

std::string TCustomBeam::GetLocation() { return GetBeamData().LoadsAsRead().Location(); }

void TCustomBeam::SetLocation(const std::string& Text) {
  TBeamLoadList& L = GetBeamData().LoadsAsRead();
  if (Text == L.Location()) return;
  L.SetLocation(Text);
  PostToMainForm(WM_APP_PROJECTCHANGED, kTagLocation);
}

float TCustomBeam::GetSpan() { return GetBeamData().LoadsAsRead().Span(); }
float TCustomBeam::GetR1FactMax() { return Loads().R1FactMax(); }
float TCustomBeam::GetR2FactMax() { return Loads().R2FactMax(); }
float TCustomBeam::GetR1UnfDead() { return Loads().R1UnfAllDeadLoads(); }
float TCustomBeam::GetR2UnfDead() { return Loads().R2UnfAllDeadLoads(); }
float TCustomBeam::GetR1UnfLive() { return Loads().R1UnfAllLiveLoads(); }
float TCustomBeam::GetR2UnfLive() { return Loads().R2UnfAllLiveLoads(); }
float TCustomBeam::GetR1UnfLiveDown() { return static_cast<float>(Loads().UnfLivePressDown(1)); }
float TCustomBeam::GetR2UnfLiveDown() { return static_cast<float>(Loads().UnfLivePressDown(2)); }
float TCustomBeam::GetR1UnfLiveUp() { return static_cast<float>(Loads().UnfLiveLift(1)); }
float TCustomBeam::GetR2UnfLiveUp() { return static_cast<float>(Loads().UnfLiveLift(2)); }

float TCustomBeam::GetBMat(TLiveOn LL, TLoadDurs LdDurs, TEquation Eq, float x) {
  return Loads().BMat(x, LL, LdDurs, Eq);
}

// Only the exact full set gives loAll; a set lacking even one duration gives loMax.
float TCustomBeam::GetSFat(TLoadDurs LdDurs, TEquation Eq, float x) {
  // The set only chooses the arrangement: the shear takes every load.
  return Loads().SFat(x, LdDurs.Bits() == AllDurationsBits ? loAll : loMax, Eq);
}

float TCustomBeam::GetChartBMat(float x) { return Loads().ChartBMat(x); }
float TCustomBeam::GetChartSFat(float x) { return Loads().ChartSFat(x); }

float TCustomBeam::GetSpanBMatMaxEq(float x) {
  // The larger in size of the greatest and the least design moment at x.
  return static_cast<float>(Loads().Envelope().MomentAt(x).Larger().Value);
}

// Outside equation 6.10 the design shear is the larger in size of the 6.10a and 6.10b values, with
// its sign kept: a = -42 and b = 40 give -42. Equal sizes give b.
float TCustomBeam::GetDesignSFat(float x) {
  if (ProjectInfo.UseEq == ueq610) return Loads().SFat(x, loAll, eq610);
  const float a = Loads().SFat(x, loAll, eq610a);
  const float b = Loads().SFat(x, loAll, eq610b);
  return std::fabs(b) >= std::fabs(a) ? b : a;
}

int TCustomBeam::GetPLCount() { return Loads().PLCount(); }

float TCustomBeam::GetPLpercent() { return Loads().PLpercent(); }

float TCustomBeam::GetPLPos(int n) {
  TBeamLoadList& L = Loads();
  if (n < 1 || n > L.PLCount()) return 0;
  // Point loads lie together in the load list from FirstPL(), and n counts from 1: with FirstPL()
  // at 3, the second point load is at index 4.
  return L.GetLoadFrom(L.FirstPL() + n - 1);
}

std::string TCustomBeam::SteelFailMsg() {
  TBeamPart* s = (fWhat == whStlBeam || fWhat == whStlTimBeam) ? StlBeam() : nullptr;
  return s ? s->FailMsg() : "";
}

void TCustomBeam::ShowLoadDiag() { BeamWindows().ShowDiagram(Id(), WinNo() + 6, true); }

void TCustomBeam::ShowBMSFDiag() { BeamWindows().ShowDiagram(Id(), WinNo() + 7, false); }

void TCustomBeam::EnsureChartData() {
  if (fChartsStale) FillChartData();
}

// Works in two passes. The first puts the same sample positions, with value 0, into the dead, live
// and total lists; the second reads each list's positions back and adds them again with the load
// found there. Point loads go to a list of their own.
void TCustomBeam::FillChartData() {
  fChartsStale = false;
  TBeamLoadList& L = Loads();
  TChartList* lists[3] = {&fDeadChart, &fLiveChart, &fTotalChart};
  for (TChartList* c : lists) c->ClearPoints();
  auto add = [&](float x) {
    for (TChartList* c : lists) c->AddPoint(x, 0);
  };
  for (int i = 0; i <= L.LastVL() && i < L.Count(); ++i) {
    const float a = L.GetLoadFrom(i), b = L.GetLoadThru(i);
    // Samples lie 0.001 on either side of each end, so a step in the load shows as a near-vertical
    // line: a load from 1 to 3 is sampled at 0.999, 1.001, 2.999 and 3.001.
    for (float x : {a - 0.001f, a + 0.001f, b - 0.001f, b + 0.001f}) add(x);
    if (L.GetLoadTyp(i) == aVL) {
      const float w1 = L.GetLoadW1(i), w2 = L.GetLoadW2(i);
      // A varying load that changes sign also gets a sample where it crosses zero. From w1 = -2 at
      // 1 to w2 = 4 at 4, the divisor is -6 / 3 = -2, so the point is 1 + (-2 / -2) = 2. Strictly
      // opposite signs and a positive length keep both divisions away from zero.
      if (((w1 < 0 && w2 > 0) || (w1 > 0 && w2 < 0)) && b - a > 0) add(a + w1 / ((w1 - w2) / (b - a)));
    }
  }
  TLoadDurs dead{duDead};
  TLoadDurs live = AllDurations();
  live.Exclude(duDead);
  const TLoadDurs all = AllDurations();
  // Values at each sample: rebuilt, since a TChartList keeps its points by key.
  auto refill = [&](TChartList& c, TLoadDurs durs) {
    // The positions are copied out first because ClearPoints() empties the list they come from.
    std::vector<float> xs;
    c.ForEach([&](const TChartPoint& p) { xs.push_back(p.Dist); });
    c.ClearPoints();
    for (float x : xs) c.AddPoint(x, L.DistLoadAt(x, durs, eqNoFactor));
  };
  refill(fDeadChart, dead);
  refill(fLiveChart, live);
  refill(fTotalChart, all);

  fPLChart.ClearPoints();
  for (int i = L.FirstPL(); i <= L.LastPL() && i < L.Count(); ++i) {
    const float x = L.GetLoadFrom(i);
    TChartPLPoint p(x, x);
    p.PLDead = L.PLDeadAt(x);
    p.PLLive = L.PLLiveAt(x);
    p.PLTot = p.PLDead + p.PLLive;
    // Where a point load stands on a step of the distributed load, the larger side counts: 5 to
    // its left and 3 to its right give 5.
    p.DLTot = std::max(L.DistLoadAt(x - 0.001f, all, eqNoFactor), L.DistLoadAt(x + 0.001f, all, eqNoFactor));
    fPLChart.AddPLPoint(p);
  }
}

// ---------------------------------------------------------------- TBeam

std::function<void(int ItemId, int Page)> TBeam::EditLoads;

// No design exists yet at this point, so this reaches only the notes held with the loads.
TBeam::TBeam(TItemTypes Wht, int xId, int wn, TWinOps wco) : TCustomBeam(Wht, xId, wn, wco) { ClearNotes(); }

TBeam::~TBeam() {
  // Frees the parts in a set order while the base class's fData, whose load list they point to,
  // still exists.
  for (TBeamPartKind k : {TBeamPartKind::Steel, TBeamPartKind::WebOpenings, TBeamPartKind::Timber,
                          TBeamPartKind::RC, TBeamPartKind::Splice})
    parts_[Slot(k)].reset();
}

TBeamPart* TBeam::ExistingPart(TBeamPartKind Kind) const { return parts_[Slot(Kind)].get(); }

bool TBeam::KeepsElement(TBeamPartKind Kind) const { return kept_[Slot(Kind)] != nullptr; }

// The one place where parts are made and tied to the beam's numbers, kind and loads. The result is
// nullptr when the part is absent and Make is false, when the kind does not have it, or when
// MakeBeamPart() gives none. A part that already exists is returned whatever the kind now is, so
// callers that care test the kind first.
TBeamPart* TBeam::Part(TBeamPartKind Kind, bool Make) {
  auto& p = parts_[Slot(Kind)];
  if (!p && Make && KindHasPart(fWhat, Kind)) {
    p = MakeBeamPart(Kind, Id(), WinNo(), fWhat);
    if (p) {
      p->SetUniqueId(UniqueId());
      p->SetId(Id());
      p->SetWhat(fWhat);
      // The same list; handing it over does not work it out.
      p->SetLoads(&GetBeamData().LoadsAsRead());
    }
  }
  return p.get();
}

void TBeam::FreePart(TBeamPartKind Kind) { parts_[Slot(Kind)].reset(); }

TBeamPart* TBeam::StlBeam() { return HasSteelKind() ? Part(TBeamPartKind::Steel, true) : nullptr; }

TBeamPart* TBeam::TimBeam() { return HasTimberKind() ? Part(TBeamPartKind::Timber, true) : nullptr; }

// Asking for the openings makes the part. To learn whether there are openings without making one,
// use OpeningCount() or ExistingPart().
TBeamPart* TBeam::HoleList() { return Part(TBeamPartKind::WebOpenings, true); }

TBeamPart* TBeam::RCBeam() { return fWhat == whRCBeam ? Part(TBeamPartKind::RC, true) : nullptr; }

// Gives nullptr until MakeSplicePart() has made the part.
TBeamPart* TBeam::SplicePart() { return ExistingPart(TBeamPartKind::Splice); }

int TBeam::OpeningCount() {
  TBeamPart* h = ExistingPart(TBeamPartKind::WebOpenings);
  return h ? h->OpeningCount() : 0;
}

// A splice part left over from an earlier steel kind stays in its slot but does not count while
// the beam has no steel.
bool TBeam::GetIfSpliced() {
  TBeamPart* s = HasSteelKind() ? ExistingPart(TBeamPartKind::Splice) : nullptr;
  return s && s->Spliced();
}

std::string TBeam::SpliceFailMsg() { return GetIfSpliced() ? SplicePart()->FailMsg() : ""; }

// HoleNo counts from 0: with two openings, 0 and 1 are valid and any other number gives an empty
// message.
std::string TBeam::OpeningFailMsg(int HoleNo) {
  TBeamPart* h = ExistingPart(TBeamPartKind::WebOpenings);
  return h && HoleNo >= 0 && HoleNo < OpeningCount() ? h->OpeningFailMsg(HoleNo) : "";
}

// Only True is passed on to the loads and parts; False just clears the beam's own flag.
void TBeam::SetEdited(bool Value) {
  if (Value) {
    // Loads still as read are all worked out on first use anyway.
    if (!GetBeamData().LoadsAreAsRead()) Loads().MarkAllChanged();
    if (HasSteelKind())
      if (TBeamPart* s = ExistingPart(TBeamPartKind::Steel)) s->SetEdited(true);
    if (TBeamPart* s = ExistingPart(TBeamPartKind::Splice)) s->SetEdited(true);
    if (HasTimberKind())
      if (TBeamPart* t = ExistingPart(TBeamPartKind::Timber)) t->SetEdited(true);
  }
  fEdited = Value;
  // Edits made while a project loads leave the flag alone, so that the first work-out of a beam
  // just read is not taken for a change to the project.
  if (Value && !ProjectLoading) unworkedSinceRead_ = false;
}

// The beam, its load data and every existing part must carry the same number, including parts the
// present kind does not use.
void TBeam::SetId(int Value) {
  TCalcItem::SetId(Value);
  GetBeamData().SetId(Value);
  for (auto& p : parts_)
    if (p) p->SetId(Value);
}

// Takes a new kind in a fixed order: make the designs it lacks, reset the print options, tell all
// parts the kind, then close windows that no longer apply and mark the beam for a new work-out.
// While a project loads, the last stage is left out, and new designs are neither selected nor
// shown.
void TBeam::SetWhat(TItemTypes Value) {
  // A kind chosen replaces flags kept as the file gave them.
  if (!kindRefused_.empty() && !ProjectLoading) {
    kindRefused_.clear();
    kindTexts_ = {};
  }
  if (Value == fWhat) return;
  // Must be set before the designs are asked for, since StlBeam(), TimBeam() and RCBeam() test it
  // and would give nullptr for the old kind.
  fWhat = Value;
  PostToMainForm(WM_APP_PROJECTCHANGED, kTagSetWhat);
  const bool opening = ProjectLoading;
  auto closeLoadsViewer = [this] { SendToMainForm(WM_APP_CLOSEWINDOWS, kTagCloseWindows, WinNo()); };
  // Only a missing design is made. A beam turned from steel to loads only and back finds its old
  // steel part again, with no new AutoSelect().
  if (HasSteelKind() && !ExistingPart(TBeamPartKind::Steel)) {
    if (TBeamPart* s = StlBeam()) {
      s->SetWinRect(WinRect());
      closeLoadsViewer();
      if (!opening) {
        s->AutoSelect();
        s->Disp(false);
      }
    }
  }
  if (HasTimberKind() && !ExistingPart(TBeamPartKind::Timber)) {
    if (TBeamPart* t = TimBeam()) {
      t->SetWinRect(WinRect());
      closeLoadsViewer();
      if (!opening) t->Disp(false);
    }
  }
  if (Value == whRCBeam && !ExistingPart(TBeamPartKind::RC)) {
    // Making the RC part drops the steel and timber designs, so a later change back to either
    // starts from a new one.
    FreePart(TBeamPartKind::Steel);
    FreePart(TBeamPartKind::Timber);
    if (TBeamPart* r = RCBeam()) {
      r->SetWinRect(WinRect());
      closeLoadsViewer();
      if (!opening) r->Disp(false);
    }
  }
  // Replaces the beam's chosen print options by the defaults of the new kind. It comes after fWhat
  // is set because DefPrint() depends on it.
  PrtPrjOps = DefPrint();
  for (auto& p : parts_)
    if (p) p->SetWhat(Value);
  if (!opening) {
    // The windows of the kinds the beam no longer has close; its main window
    // shows what it now is.
    for (int offset : {2, 4}) SendToMainForm(WM_APP_CLOSEWINDOWS, kTagCloseWindows, WinNo() + offset);
    const auto close = [this](TBeamPartKind Kind) {
      SendToMainForm(WM_APP_CLOSEWINDOWS, kTagCloseWindows, WinNo() + BeamPartWinOffset(Kind));
    };
    if (!HasSteelKind()) close(TBeamPartKind::Steel);
    if (!HasTimberKind()) close(TBeamPartKind::Timber);
    if (Value != whRCBeam) close(TBeamPartKind::RC);
    PostToMainForm(WM_APP_PROJECTCHANGED, kTagSetWhat);
    // Worked out again as what it now is: its own weight is the new section's.
    SetEdited(true);
    Disp(false);
  }
}

// Each part's window number is the beam's plus a fixed offset: with Value 200 the steel part gets
// 201 and the splice 208. RetagWin() must keep to the same offsets.
void TBeam::SetWinNo(int Value) {
  TCalcItem::SetWinNo(Value);
  for (TBeamPartKind k : {TBeamPartKind::Steel, TBeamPartKind::Timber, TBeamPartKind::RC,
                          TBeamPartKind::WebOpenings, TBeamPartKind::Splice})
    if (TBeamPart* p = ExistingPart(k)) p->SetWinNo(Value + BeamPartWinOffset(k));
}

// The three designs share the beam's window rectangle; the openings and splice parts are not given
// it.
void TBeam::SetWinRect(const platform::TRect& Value) {
  for (TBeamPartKind k : {TBeamPartKind::Steel, TBeamPartKind::Timber, TBeamPartKind::RC})
    if (TBeamPart* p = ExistingPart(k)) p->SetWinRect(Value);
  TCalcItem::SetWinRect(Value);
}

// This and the two queries below look only at parts that exist, so asking whether a design can be
// shown never makes one.
bool TBeam::CanShowStl() { return HasSteelKind() && ExistingPart(TBeamPartKind::Steel); }

bool TBeam::CanShowTim() { return HasTimberKind() && ExistingPart(TBeamPartKind::Timber); }

bool TBeam::CanShowRC() { return fWhat == whRCBeam && ExistingPart(TBeamPartKind::RC); }

// The original is touched too: MakeDefault() runs on its existing designs before anything is
// copied. An error is shown to the user and then thrown on, so the caller gets no copy.
std::unique_ptr<TBaseItem> TBeam::CreateCopy() {
  try {
    for (TBeamPartKind k : {TBeamPartKind::Steel, TBeamPartKind::Timber, TBeamPartKind::RC})
      if (KindHasPart(fWhat, k))
        if (TBeamPart* p = ExistingPart(k)) p->MakeDefault();
    // The copy starts with item and window number 0, so its real numbers have to be given to it
    // afterwards.
    auto copy = std::make_unique<TBeam>(fWhat, 0, 0, woLoads);
    copy->CreateDone();
    copy->SetLinks();
    copy->GetBeamData().Assign(GetBeamData());
    copy->PrtPrjOps = PrtPrjOps;
    copy->kindRefused_ = kindRefused_;
    copy->kindTexts_ = kindTexts_;
    copy->keptOpenings_ = keptOpenings_;
    copy->keptSpliced_ = keptSpliced_;
    for (TBeamPartKind k : {TBeamPartKind::Steel, TBeamPartKind::Timber, TBeamPartKind::RC,
                            TBeamPartKind::WebOpenings, TBeamPartKind::Splice}) {
      // Part() ties the new part to the copy's own load list and numbers before AssignFrom() takes
      // over the design.
      if (TBeamPart* src = ExistingPart(k))
        if (TBeamPart* dst = copy->Part(k, true)) dst->AssignFrom(*src);
      if (kept_[Slot(k)]) {
        // A pugi::xml_document cannot be copied by assignment; reset() with another document makes
        // a deep copy, so the two beams share no nodes.
        copy->kept_[Slot(k)] = std::make_unique<pugi::xml_document>();
        copy->kept_[Slot(k)]->reset(*kept_[Slot(k)]);
      }
    }
    return copy;
  } catch (const std::exception& e) {
    ShowErrorBox("Beam " + std::to_string(Id()) + " error",
                 std::string("TBeam.CreateCopy error: ") + e.what());
    throw;
  }
}

// A non-empty fail message is what counts as a failure. Loads that were not read and a refused
// kind are tested first, as they fail the beam whatever its designs say.
bool TBeam::ShowsAFailure() {
  if (!unreadLoads_.empty() || !kindRefused_.empty()) return true;
  bool fails = false;
  ForEachDesignPart([&fails](TBeamPart* p) { fails = fails || !p->FailMsg().empty(); });
  for (TBeamPartKind k : {TBeamPartKind::Steel, TBeamPartKind::Timber, TBeamPartKind::RC}) {
    // A design the kind takes but for which nothing is registered has no part to give a message,
    // so its absence is itself a failure.
    const bool ofKind = TakesDesign(k);
    fails = fails || (ofKind && !BeamDesignRegistered(k));
  }
  if (fails || !SpliceFailMsg().empty()) return true;
  for (int i = 0; i < OpeningCount(); ++i)
    if (!OpeningFailMsg(i).empty()) return true;
  return false;
}

std::string TBeam::GetCaption() {
  // The beam's own caption marks whatever its sheets refuse it for, as the
  // project manager's line does.
  const std::string caption = (ShowsAFailure() ? "!!! " : "") + std::string("ITEM ") + std::to_string(Id());
  // A script's caption replaces the standard words only on a loads-only beam. Otherwise item 7
  // reads "ITEM 7: BEAM LOADS", or "!!! ITEM 7: BEAM LOADS" when something fails.
  if (fWhat == whLdOnlyBeam && !ScriptCaption.empty()) return caption + ": " + ScriptCaption;
  return caption + ": BEAM LOADS";
}

// The stored text keeps its token and only the returned copy is filled in. The number used is
// UniqueId(), not the item number Id().
std::string TBeam::Location() { return ReplaceQAId(GetLocation(), UniqueId()); }

// The pointer is to the item's own list, so it must not be kept beyond the item's life.
const platform::TStringList* ItemSheetLines(TBaseItem* Item) {
  if (!Item) return nullptr;
  if (auto* beam = dynamic_cast<TCustomBeam*>(Item)) beam->WriteOwedSheet();
  return &Item->DispLines;
}

// The change may concern the beam's own number or one that its loads or parts refer to, so all of
// them are visited even after the first match. The beam is marked edited once, at the end, if
// anything changed.
bool TBeam::Renumber(int OldId, int NewId) {
  if (OldId == NewId) return false;
  bool changed = TCalcItem::Renumber(OldId, NewId);
  if (changed) GetBeamData().SetId(NewId);
  if (GetBeamData().LoadsAsRead().Renumber(OldId, NewId)) changed = true;
  for (auto& p : parts_)
    if (p && p->Renumber(OldId, NewId)) changed = true;
  if (changed) {
    SetEdited(true);
    UpdateCaption();
  }
  return changed;
}

void TBeam::ListSources(std::vector<int>& Ids) {
  GetBeamData().LoadsAsRead().ListSources(Ids);
  for (auto& p : parts_)
    if (p) p->ListSources(Ids);
}

// More than a query: a match also marks the beam edited, so that it is worked out again after the
// item it uses. No part is skipped after an earlier match.
bool TBeam::UsesId(int xId) {
  bool uses = xId == Id() || GetBeamData().LoadsAsRead().UsesId(xId);
  for (auto& p : parts_)
    if (p && p->UsesId(xId)) uses = true;
  if (uses) {
    SetEdited(true);
    // SetEdited() leaves loads that are still as read unmarked, so they are marked here in either
    // case.
    GetBeamData().LoadsAsRead().MarkAllChanged();
  }
  return uses;
}

bool TBeam::SetVal(int Key, bool Value) {
  TBeamPart* p = StlBeam();
  if (Key != 1001 || !Value || !p) return false;
  p->SetCheckOnly();
  SetEdited(true);
  return true;
}

bool TBeam::SetVal(int Key, const std::string& Value) {
  if (Key != 1002) return false;
  if (TBeamPart* p = StlBeam()) p->SetSectionByName(Value);
  SetEdited(true);
  return true;
}

bool TBeam::SetVal(int Key, int Value) {
  if (Key != 1003) return false;
  if (TBeamPart* p = StlBeam()) p->SetSectionCount(Value);
  SetEdited(true);
  return true;
}

TStlGrade TBeam::GetStlGrade() {
  TBeamPart* p = HasSteelKind() ? ExistingPart(TBeamPartKind::Steel) : nullptr;
  const int g = p ? p->SteelGrade() : -1;
  // The -1 for a missing steel part falls outside the range, so it gives S275, as does any other
  // number not between S235 and S355.
  return g >= S235 && g <= S355 ? static_cast<TStlGrade>(g) : S275;
}

void TBeam::ClearNotes() {
  GetBeamData().DeleteNotes();
  for (TBeamPartKind k : {TBeamPartKind::Steel, TBeamPartKind::Timber, TBeamPartKind::RC})
    if (KindHasPart(fWhat, k))
      if (TBeamPart* p = ExistingPart(k)) p->ClearNotes();
}

// Takes over the steel and timber designs only, not the loads, notes or RC design. A design is
// passed over when the source does not hold it, or when this beam neither holds it nor has a kind
// that takes it.
void TBeam::CopyFrom(TBaseItem* p) {
  auto* src = dynamic_cast<TBeam*>(p);
  if (!src) return;
  for (TBeamPartKind k : {TBeamPartKind::Steel, TBeamPartKind::Timber})
    if (KindHasPart(src->What(), k))
      if (TBeamPart* s = src->ExistingPart(k))
        if (TBeamPart* d = Part(k, true)) d->AssignFrom(*s);
}

// Gives every existing part the beam's number and load list again and marks it edited, so designs
// are checked afresh on the loads they now point to.
void TBeam::SetLinks() {
  TCalcItem::SetLinks();
  TBeamLoadList& L = GetBeamData().LoadsAsRead();
  L.SetOwnerId(Id());
  for (auto& p : parts_)
    if (p) {
      p->SetId(Id());
      p->SetLoads(&L);
      p->SetEdited(true);
    }
}

void TBeam::RetagWin(int NewTag) {
  TCalcItem::RetagWin(NewTag);
  for (TBeamPartKind k : {TBeamPartKind::Steel, TBeamPartKind::Splice, TBeamPartKind::Timber,
                          TBeamPartKind::WebOpenings, TBeamPartKind::RC})
    if (TBeamPart* p = ExistingPart(k)) p->RetagWin(NewTag + BeamPartWinOffset(k));
}

std::unique_ptr<TBaseItem> MakeBeam(TItemTypes Kind, int xId, int WinNo, TWinOps wco) {
  return MakeItem<TBeam>(Kind, xId, WinNo, wco);
}

namespace {

// The order matters: an edited beam is worked out first, then the samples are renewed if stale,
// and only then are the spans, samples and reactions read, so that all of them belong to the same
// loads. When Id is no beam, Data is left untouched.
bool ProvideLoadDiagram(int Id, TLoadDiagramData& Data) {
  auto* beam = dynamic_cast<TCustomBeam*>(ItemId(Id));
  if (!beam) return false;
  if (beam->Edited()) beam->RecalcAndRefresh();
  beam->EnsureChartData();
  TBeamLoadList& L = beam->Loads();
  Data.Span = L.Span();
  Data.LHCantLen = L.LHCantLen();
  Data.RHCantLen = L.RHCantLen();
  Data.CantOnly = L.IsCantOnly();
  Data.IsBeam = L.IsBeam();
  // The samples are appended below, so a Data used before would otherwise keep its old points.
  Data.Total.clear();
  Data.Dead.clear();
  Data.Live.clear();
  Data.PointLoads.clear();
  beam->TotalChart().ForEach([&](const TChartPoint& p) { Data.Total.emplace_back(p.Dist, p.Value); });
  beam->DeadChart().ForEach([&](const TChartPoint& p) { Data.Dead.emplace_back(p.Dist, p.Value); });
  beam->LiveChart().ForEach([&](const TChartPoint& p) { Data.Live.emplace_back(p.Dist, p.Value); });
  // The cast relies on FillChartData(), which puts only TChartPLPoint entries into this list.
  beam->PLChart().ForEach(
      [&](const TChartPoint& p) { Data.PointLoads.push_back(static_cast<const TChartPLPoint&>(p)); });
  Data.R1Dead = L.R1UnfAllDeadLoads();
  Data.R1Live = L.R1UnfAllLiveLoads();
  Data.R2Dead = L.R2UnfAllDeadLoads();
  Data.R2Live = L.R2UnfAllLiveLoads();
  return true;
}

// An Id that is no beam gets eq610.
TEquation ProvideChartEquation(int Id, bool Moment) {
  auto* beam = dynamic_cast<TCustomBeam*>(ItemId(Id));
  return beam ? ChartEquationOf(beam->Loads(), Moment) : eq610;
}

}  // namespace

// The class, the two diagram providers and the value keeper are program-wide registrations;
// whatever is added here needs its counterpart in UnregisterBeamItems().
void RegisterBeamItems() {
  for (TItemTypes k : {whLdOnlyBeam, whStlBeam, whTimBeam, whStlTimBeam, whRCBeam})
    RegisterItemClass(k, MakeBeam);
  LoadDiagramProvider = ProvideLoadDiagram;
  ChartEquationProvider = ProvideChartEquation;
  RegisterValueKeeper("beam", [](TBaseItem& Item, int Source) {
    auto* b = dynamic_cast<TBeam*>(&Item);
    if (!b) return std::vector<TUnlinkedLoad>{};
    // A non-empty answer means loads of this beam were affected, and only then is it marked
    // edited. An item that is no TBeam has already answered with an empty list.
    std::vector<TUnlinkedLoad> told = KeepBeamLoadValues(b->GetBeamData().LoadsAsRead(), Source);
    if (!told.empty()) b->SetEdited(true);
    return told;
  });
}

// The keeper is withdrawn by registering nullptr under the same name, so "beam" must match the
// name used above.
void UnregisterBeamItems() {
  for (TItemTypes k : {whLdOnlyBeam, whStlBeam, whTimBeam, whStlTimBeam, whRCBeam}) UnregisterItemClass(k);
  LoadDiagramProvider = nullptr;
  ChartEquationProvider = nullptr;
  RegisterValueKeeper("beam", nullptr);
}
