/*
 * Runs the common calculation, viewing, printing, summary and file work of steel beam splices,
 * whether in a beam or standing alone. Recalc drives it: it takes the actions from the record,
 * then runs the preliminaries, the detailing check and the resistance check, each only when the
 * step before passed. What happens on the way is collected in PrintLines and FailModes, which the
 * windows, printouts, captions and summaries then read. Values that could not be read from a file
 * are held in the record's Unread list, which stops the design and is written back on saving.
 */
#include "splices/splice_base.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "beam/beam.h"
#include "beam/beam_windows.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "model/item_windows.h"
#include "model/markup.h"
#include "model/note_lines.h"
#include "model/qa_file.h"
#include "platform/locale.h"
#include "sections/steel_catalogue.h"
#include "sections/steel_section.h"
#include "sections/steel_tables.h"
#include "splices/splice_data.h"

namespace {

// Sent by the destructor with WM_APP_CLOSEWINDOWS: this one goes with WinNo(), the next with
// WinNo() + 1. Disp sends 0 in their place when there is no splice to show.
constexpr platform::WPARAM kTagCloseOutput = 319;
constexpr platform::WPARAM kTagCloseDrawing = 320;

// The fallback when no windows are installed, so callers of SpliceWindows() need no null test.
// Being a local static it is built on first use, whatever the order in which other globals are set
// up.
TSpliceWindows& SilentSpliceWindows() {
  static TSpliceWindows silent;
  return silent;
}

// A plain pointer that is not owned here; null selects the silent fallback.
TSpliceWindows* installedWindows = nullptr;

// Picks decimals from the size of Ref, ignoring its sign: 0.3 gives 3, 12 gives 2, 80 gives 1 and
// 250 gives 0. NaN is tested by name because its comparisons are all false, and it would otherwise
// fall through to 0 decimals.
int DecimalsOf(double Ref) {
  const double m = std::fabs(Ref);
  if (std::isnan(Ref) || m < 0.5) return 3;
  if (m < 25) return 2;
  if (m < 100) return 1;
  return 0;
}

}  // namespace

TSpliceWindows& SpliceWindows() { return installedWindows ? *installedWindows : SilentSpliceWindows(); }

// The object must outlive its use here, or be taken out again by installing null, which brings the
// silent windows back.
void InstallSpliceWindows(TSpliceWindows* Windows) { installedWindows = Windows; }

// X is printed with the decimals that suit Ref, so figures shown together can share one precision:
// 12.34 against a Ref of 240 prints without decimals, against itself with two.
std::string SpliceFixedRef(double X, double Ref) { return FloatToStrDP(DecimalsOf(Ref), false, X); }

// The flag is set only where the locale's decimal separator is a point; with a decimal comma the
// figure is written as SpliceFixedRef writes it.
std::string SplicePointGrouped(int Digits, double X) {
  return FloatToStrDP(Digits, platform::Locale().DecimalSeparator == '.', X);
}

namespace {

// "FlangePlateBoltDiam" as a reason names it: "flange plate bolt diam".
std::string KeyWords(const char* Key) {
  std::string w;
  for (const char* c = Key; *c != '\0'; ++c) {
    // Each capital starts a word, except at the very beginning, where no space is put. A run of
    // capitals is therefore split letter by letter: "BMax" becomes "b max" and "IDNo" becomes "i d
    // no".
    if (*c >= 'A' && *c <= 'Z') {
      if (!w.empty()) w += ' ';
      w += static_cast<char>(*c - 'A' + 'a');
    } else {
      w += *c;
    }
  }
  return w;
}

}  // namespace

// Beyond its bound a size is no splice's: refused as given, never held to it.
int ReadSpliceLength(const TXmlNode& Node, const char* Key, TUnreadSizes& Unread) {
  constexpr int MaxSpliceLength = 10000;
  return Unread.Read(Node, Key, 0, KeyWords(Key), 0, MaxSpliceLength);
}

// Works as ReadSpliceLength does but with the bound for rows, so a row count beyond
// MaxSpliceBoltRows is refused rather than cut down to it.
int ReadSpliceBoltRows(const TXmlNode& Node, const char* Key, TUnreadSizes& Unread) {
  return Unread.Read(Node, Key, 0, KeyWords(Key), 0, MaxSpliceBoltRows);
}

// A grade named as none of the program's is kept as given and refuses the
// splice: a 4.6 bolt or an S460 beam is never checked as another grade. None
// named is the default.
TStlGrade ReadSpliceBeamGrade(const TXmlNode& Node, TUnreadSizes& Unread) {
  // A refusal left by an earlier read into the same record must go first, or a good grade read now
  // would still stop the design.
  Unread.Forget("BeamGrade");
  const std::string g = Node.ReadAttributeString("BeamGrade", "");
  // This is also what comes back beside a refusal, so the returned grade means nothing until
  // Unread has been asked. AddCommonPrelims does that before any design is done.
  TStlGrade grade = S275;
  if (!SteelGradeOfText(g, grade))
    Unread.Refuse("BeamGrade", "beam grade", g, "is none of S235, S275 and S355");
  return grade;
}

// Same pattern as the beam grade: forget the old refusal, start from 8.8, refuse a text that names
// no known grade. The caller must look in Unread before relying on the result.
TBoltGrade ReadSpliceBoltGrade(const TXmlNode& Node, TUnreadSizes& Unread) {
  Unread.Forget("BoltGrade");
  const std::string g = Node.ReadAttributeString("BoltGrade", "");
  TBoltGrade grade = bg88;
  if (!BoltGradeOfText(g, grade)) Unread.Refuse("BoltGrade", "bolt grade", g, "is none of 8.8 and 10.9");
  return grade;
}

TBaseSplice::~TBaseSplice() {
  // An exception leaving a destructor ends the program, so anything thrown while messaging the
  // main form is held here.
  try {
    SendToMainForm(WM_APP_CLOSEWINDOWS, kTagCloseOutput, WinNo());
    SendToMainForm(WM_APP_CLOSEWINDOWS, kTagCloseDrawing, WinNo() + 1);
  } catch (...) {
    // A window that cannot be closed must not stop the splice being freed.
  }
}

// Points into the record, which keeps ownership; changes made through it change the saved notes.
platform::TStringList* TBaseSplice::GetNotes() { return &SpliceData().Notes; }

// The number is kept in three places, the item, the owner number and the record, and they must
// move together. JoinBeam sets only the last two.
void TBaseSplice::SetId(int Value) {
  TCalcItem::SetId(Value);
  fOwnerId = Value;
  SpliceData().SetId(Value);
}

bool TBaseSplice::Renumber(int OldId, int NewId) {
  const bool changed = TCalcItem::Renumber(OldId, NewId);
  if (Id() == OldId && OldId == NewId) {
    fOwnerId = NewId;
    TBaseSpliceData& d = SpliceData();
    d.SetId(NewId);
    // A splice in a beam takes the beam's section again.
    if (d.InBeam()) d.SetStlSecIdx(-1);
    return true;
  }
  return changed;
}

void TBaseSplice::SetEdited(bool Value) {
  TCalcItem::SetEdited(Value);
  // The index -1 means no section is set. Only a true Value clears it, so the SetEdited(false)
  // that ends Recalc leaves the section just used in place.
  if (Value && InBeam()) SpliceData().SetStlSecIdx(-1);
}

TStlGrade TBaseSplice::GetBeamGrade() { return SpliceData().BeamGrade; }
float TBaseSplice::GetBeamSpan() { return SpliceData().Span(); }
int TBaseSplice::GetStlIdx() { return SpliceData().GetStlSecIdx(); }
std::string TBaseSplice::GetLocation() { return SpliceData().Location; }
float TBaseSplice::GetxPos1() { return SpliceData().xPos1; }
float TBaseSplice::GetxPos2() { return SpliceData().xPos2; }

// The record must work out its span and actions first, since the QA texts are made from its
// figures. The texts are kept, so AddQAHead writes the actions of the latest run of this method.
void TBaseSplice::GetSpanBMSF() {
  TBaseSpliceData& d = SpliceData();
  d.GetSpanBMSF();
  fQASpliceBM1 = QANumber(d.BM1());
  fQASpliceBM2 = QANumber(d.BM2());
  fQASpliceSF1 = QANumber(d.SF1);
  fQASpliceSF2 = QANumber(d.SF2);
}

// More than a getter: when the record's index finds no section, RecordSection stores a substitute
// in the record and tells the user. It can still return null.
TBaseStlSection* TBaseSplice::StlSec() { return RecordSection(SpliceData()); }

void TBaseSplice::Draw() { SpliceWindows().ShowDrawing(*this); }

// A stand-alone splice gets no verdict text. Entry 1 of OKFailText is the pass and entry 0 the
// failure, as FailNonPositive also uses it.
std::string TBaseSplice::OKifSpl(bool v) { return InBeam() ? OKFailText[v ? 1 : 0] : ""; }

// Looks the section up directly, so a missing one prints a dash and nothing is substituted, unlike
// StlSec.
std::string TBaseSplice::StlDimsLine() {
  TStlSection* s = SectionByIndex(StlIdx());
  if (!s) return "Section dims: -";
  auto f = [](float x) { return FloatToStrDP(1, false, x); };
  return "Section dims: D = " + f(s->Depth) + "   B = " + f(s->Width) + "   T = " + f(s->FlangeT) +
         "   t = " + f(s->WebT) + "   d = " + f(s->DBF) + "   r = " + f(s->RootRad);
}

// Returns true only when no fail mode was recorded. An item numbered 0 is left uncalculated: it
// returns false with its earlier lines, fail modes and resistances untouched, though IsNew is
// already cleared.
bool TBaseSplice::Recalc(bool /*CheckAll*/) {
  IsNew = false;
  if (Id() == 0) return false;
  // The verdict at the end is simply whether this list is empty, so modes of the last run must go
  // before any stage adds its own.
  ZapFailModes();
  // What a stopped or refused check leaves is no resistance, never the last one.
  BMUlt = SFUlt = 0;
  // The QA texts are reset along with the numbers, so AddQACapacities cannot write resistances
  // from an earlier run after a stopped check.
  fQASpliceBMCapac = fQASpliceSFCapac = QANumber(0);
  // A stage that throws fails the splice with its reason on the sheet.
  auto stage = [this](const char* Name, const std::function<void()>& Run) {
    try {
      Run();
      // True says only that the stage ran without throwing, not that the splice passed it; the
      // outcome of a stage travels in a captured variable.
      return true;
    } catch (const std::exception& e) {
      ShowErrorBox("Error", std::string("Splice ") + Name + " error: " + e.what(),
                   "Item " + std::to_string(Id()));
      AddPrintPara(std::string("<e>Splice calculation stopped: ") + Name + " error: " + e.what());
      AddFailMode(fmCannotHandle);
      return false;
    }
  };
  bool go = stage("actions", [this] { GetSpanBMSF(); });
  if (go) {
    PrintLines.Clear();
    // The lambda stores the answer of AddPrelims in go, and && reads go only after stage has
    // returned. So go ends true only when nothing was thrown and AddPrelims said yes; a throw
    // makes the left side false whatever go holds.
    go = stage("preliminaries", [&] { go = AddPrelims(); }) && go;
    // AddPrelims may refuse without recording a mode. Since an empty list counts as a pass, one is
    // added here so that a refusal cannot end as a pass.
    if (!go && FailModes.Empty()) AddFailMode(fmCannotHandle);
  }
  if (go) {
    // Kept apart from the result of stage: a thrown error has already printed its reason and skips
    // both branches below, while a plain false gets the dimensional failure.
    bool detailing = false;
    if (stage("detailing check", [&] { detailing = CheckDetailingOK(); })) {
      if (detailing) {
        AddPrintPara("All dimensional checks satisfied");
        // The resistances are judged only after CheckSplice has returned normally; after a throw
        // they may be half set.
        if (stage("check", [this] { CheckSplice(); })) FailNonPositive();
      } else {
        AddPrintPara("<e>Splice fails for the reason(s) given above");
        AddFailMode(fmSpliceDims);
      }
    }
  }
  if (!FailModes.Empty()) {
    AddPrintPara("<e>" + FailMsg(0));
  }
  TBaseItem::MemberOK = FailModes.Empty();
  // Done last, so that the captions, which recalculate an edited item, find this result current
  // and do not run it again.
  SetEdited(false);
  return TBaseItem::MemberOK;
}

void TBaseSplice::FailNonPositive() {
  // A check that stopped has said why; its resistances mean nothing more.
  if (FailModes.Contains(fmCannotHandle)) return;
  // Written as "not above zero" rather than "<= 0" so that NaN fails too. The second test avoids a
  // repeat when the check has already recorded a bending failure; shear below follows the same
  // rule.
  if (!(BMUlt > 0) && !FailModes.Contains(fmSpliceBending)) {
    AddPrintPara("<e>Splice moment resistance (" + SpliceFixedRef(BMUlt, BMUlt) + " kNm) is not above zero" +
                 OKFailText[0]);
    AddFailMode(fmSpliceBending);
  }
  if (!(SFUlt > 0) && !FailModes.Contains(fmSpliceShear)) {
    AddPrintPara("<e>Splice shear resistance (" + SpliceFixedRef(SFUlt, SFUlt) + " kN) is not above zero" +
                 OKFailText[0]);
    AddFailMode(fmSpliceShear);
  }
}

// Reflects the last Recalc only, so callers needing a current mark must recalculate an edited item
// first.
std::string TBaseSplice::FailMark() { return FailModes.Empty() ? "" : "!!! "; }

std::string TBaseSplice::WindowCaption() {
  // The owner's number is shown, which for a splice in a beam is the beam's. A failing stand-alone
  // item 12 reads "!!! 12: FLANGE PLATE SPLICE".
  const std::string id = FailMark() + std::to_string(OwnerId());
  switch (SpliceType()) {
    case sptBeamEndPlate:
      return id + ": END PLATE BEAM SPLICE";
    case sptBeamFlangePlate:
      return id + ": FLANGE PLATE BEAM SPLICE";
    case sptEndPlate:
      return id + ": END PLATE SPLICE";
    case sptFlangePlate:
      return id + ": FLANGE PLATE SPLICE";
    default:
      return id + ": SPLICE";
  }
}

void TBaseSplice::Disp(bool BTF) {
  // Saved before Recalc, which clears IsNew; read afterwards it would always be false and a new
  // window would never be expanded.
  const bool wasNew = IsNew;
  Recalc(true);
  // With no splice left there is nothing to view, so both of its windows are closed instead of
  // being refilled.
  if (SpliceType() == sptNone) {
    SendToMainForm(WM_APP_CLOSEWINDOWS, 0, WinNo());
    SendToMainForm(WM_APP_CLOSEWINDOWS, 0, WinNo() + 1);
    return;
  }
  TBeamViewerSpec s;
  s.WinNo = WinNo();
  s.Item = InBeam() ? GetItemObject(Id()) : this;
  // The window of a beam's splice prints the splice, not the beam.
  s.Sheet = InBeam() ? BeamSpliceSheet : 0;
  s.Caption = WindowCaption();
  s.MenuName = "&Splice";
  s.ColorNo = 26;
  // A splice in a beam has one kind of content whatever its plates. Of the stand-alone types, only
  // sptEndPlate takes the end plate content; everything else takes the flange plate one.
  s.Content = InBeam() ? vcBeamSplice : SpliceType() == sptEndPlate ? vcEPSplice : vcFPSplice;
  s.Menu = {{"-", "", -1, 0},
            {"&Edit ...", "Alt+E", 15, static_cast<int>(WM_APP_EDITITEM)},
            {"&Print ...", "Ctrl+Shift+P", 17, static_cast<int>(WM_APP_PRINTWINDOW)},
            {"-", "", -1, 0},
            {"Show drawing", "", 21, static_cast<int>(WM_APP_SHOWSPLICES)}};
  s.Popup = {{"-", "", -1, 0},
             {"Edit", "", 15, static_cast<int>(WM_APP_EDITITEM)},
             {"Check", "", 12, static_cast<int>(WM_APP_STEELCHECK)},
             {"Show drawing", "", 21, static_cast<int>(WM_APP_SHOWSPLICES)}};
  s.Rect = WinRect();
  s.BringToFront = BTF;
  s.ExpandIfNew = wasNew;
  BeamWindows().ShowViewer(s, PrintLines);
}

// Always recalculates but only updates a window that is already open; opening one is left to Disp.
void TBaseSplice::Refresh(int /*DebugTrack*/) {
  Recalc(true);
  if (ItemWindowOpen(WinNo())) BeamWindows().SetViewerText(WinNo(), PrintLines, WindowCaption());
}

std::unique_ptr<platform::TStringList> TBaseSplice::GetPrintLines(int /*PrintWhat*/) {
  auto ts = std::make_unique<platform::TStringList>();
  try {
    // Lines already present are copied as they stand, without a new calculation. Only an empty
    // sheet triggers Recalc.
    if (PrintLines.Count() == 0) Recalc(true);
    for (const std::string& l : PrintLines.Lines()) ts->Add(l);
    // The drawing follows the calculation on printed and PDF sheets.
    ts->Add(ItemPictureLine(Id(), 3));
  } catch (const std::exception&) {
    ShowErrorBox("Error", "Error copying splice printlines", "Item " + std::to_string(Id()));
  }
  // Reached after an error too, so the caller always receives a list, perhaps holding only the
  // lines copied before the failure.
  return ts;
}

void TBaseSplice::PrintDiag(int /*DiagNo*/) {
  try {
    SpliceWindows().PrintDrawing(*this);
  } catch (const std::exception&) {
    ShowErrorBox("Error", "Error printing splice drawing", "Item " + std::to_string(Id()));
  }
}

void TBaseSplice::AddSummaryLines(platform::TStringList& ts) {
  const TSpliceType t = SpliceType();
  // The two end plate types give "End"; every other type, sptNone included, is summarised as a
  // flange plate splice.
  const std::string K = (t == sptBeamEndPlate || t == sptEndPlate) ? "End" : "Flange";
  const float x1 = xPos1(), x2 = xPos2();
  if (InBeam()) {
    ts.Add("");
    std::string line =
        "<!>" + K + " plate splice" + (x2 > 0 ? "s" : "") + " at " + FloatToStrDP(2, false, x1) + " m.";
    if (x2 > 0) line += " and " + FloatToStrDP(AutoDecimals(x2), false, x2) + " m.";
    ts.Add(line);
  } else {
    ts.Add("");
    TBaseStlSection* s = SectionByIndex(StlIdx());
    ts.Add(std::to_string(Id()) + "<!>" + K + " plate splice in " + (s ? s->GetLongName() : std::string()));
    if (!Location().empty()) ts.Add("<!>" + SheetText(Location()));
    // The larger resistance sets the decimals of both: 12.34 kNm beside 240 kN prints as whole
    // numbers.
    const double ref = std::max(BMUlt, SFUlt);
    ts.Add("<!>Splice moment capacity = " + SpliceFixedRef(BMUlt, ref) +
           " kNm; Splice shear capacity =" + SpliceFixedRef(SFUlt, ref) + " kN");
  }
  // A splice that fails says so wherever it is summarised.
  if (!FailModes.Empty()) ts.Add("<!><e>" + FailMsg(0) + "<->");
  if (ProjectInfo.SummaryNotes && Notes() && Notes()->Count() > 0) MergeNotes(Notes(), &ts, 1, false);
}

// Tries the record's own index, then the default section, and returns null only when both fail.
TBaseStlSection* TBaseSplice::RecordSection(TBaseSpliceData& d) {
  if (d.GetStlSecIdx() >= 0)
    if (TStlSection* s = SectionByIndex(d.GetStlSecIdx())) return s;
  TStlSection* sub = DefaultBeamSection();
  if (!sub) return nullptr;
  // Storing the substitute means the next call finds it by index, so the message below is not
  // repeated until the index is cleared again.
  d.SetStlSecIdx(sub->IdxNo());
  ShowErrorBox("Item " + std::to_string(Id()) + " splice error",
               "Section not found. " + sub->GetLongName() + " will be substituted");
  return sub;
}

void TBaseSplice::AddUncheckedRules() {
  // The beam is analysed as one member through the splice, and its bolts are
  // taken in bearing: the splice's own stiffness and slip are the engineer's.
  AddPrintPara(
      "Stiffness of the splice: the beam is analysed as continuous through it (not checked by Lintora)  "
      "<r>[EC3-1-8 5.2.2]");
  PrintLines.Add(
      "Slip of the bolts: bearing bolts of category A are taken (slip resistance not checked by Lintora)  "
      "<r>[EC3-1-8 3.4.1]");
}

// Starts the sheet afresh and decides whether the splice can be designed at all. Each return of
// false comes after a reason on the sheet and a fail mode, so the caller has only to stop.
bool TBaseSplice::AddCommonPrelims(TBaseSpliceData& d, const std::string& Heading, TSpliceType BeamType) {
  PrintLines.Clear();
  PrintLines.Add("<h>" + Heading);
  if (GetSpliceType() == BeamType)
    AddPrintPara("Beam: " + SheetText(d.Location) + "    " + FloatToStrMax3DP(d.Span()) + " m.");
  else if (!d.Location.empty())
    AddPrintPara("Desc/Location: " + SheetText(d.Location));
  TBaseStlSection* s = StlSec();
  // Has to come before anything below that reads the section through s.
  if (!s) {
    AddPrintPara("<e>Calculation not possible: the steel section catalogue holds no section");
    AddFailMode(fmNoSection);
    return false;
  }
  // Nothing is designed on a grade refused, not even the section named with
  // it, nor on the section standing in for one refused.
  if (d.Unread.Holds("BeamGrade") || d.Unread.Holds("BoltGrade") || d.Unread.Holds("Section")) {
    for (const std::string& why : d.Unread.Reasons()) AddPrintPara("<e>Not checked: " + SheetText(why));
    AddPrintPara("<e>Splice fails for the reason(s) given above");
    AddFailMode(fmSpliceDims);
    return false;
  }
  AddPrintPara("Section: <s>" + s->ExtendedName(d.BeamGrade));
  // The main form is asked only for a splice in a beam, as && stops at InBeam() for a stand-alone
  // item. More than one section means beams side by side, which are turned away below.
  const bool sideBySide =
      InBeam() && SendToMainForm(WM_APP_GETSTEELSECCOUNT, static_cast<platform::WPARAM>(OwnerId())) > 1;
  if (sideBySide || s->IsASB() || !s->IsIBeam()) {
    AddPrintPara("<e>Calculation not possible: Lintora only checks splices in single I-section beams");
    AddFailMode(fmCannotHandle);
    return false;
  }
  if (d.SplType() == BeamType) {
    // One reference fixes the decimals of all the actions in these lines, including splice 2 and
    // the design values. A moment of 60 and a shear of -45 give 105, so whole numbers are printed
    // throughout.
    const double ref = d.BM1() + std::fabs(d.SF1);
    AddPrintPara("Splice 1: " + FloatToStrMax3DP(d.xPos1) +
                 " m. from R1. B.M.: " + SpliceFixedRef(d.BM1(), ref) +
                 " kNm   S.F.: " + SpliceFixedRef(d.SF1, ref) + " kN (factored)");
    if (d.xPos2 > 0) {
      AddPrintPara("Splice 2: " + FloatToStrMax3DP(d.xPos2) + " m. from R1. B.M.: " +
                   SpliceFixedRef(d.BM2(), ref) + " kNm   S.F.: " + SpliceFixedRef(d.SF2, ref) + " kN (do.)");
      AddPrintPara("<e>Design splices for a B.M. of " + SpliceFixedRef(d.BMDes(), ref) + " kNm and S.F. of " +
                   SpliceFixedRef(d.SFDes(), ref) + " kN");
    }
    // Where the beam can hog at a splice, both signs are designed for.
    for (int p = 1; p <= (d.xPos2 > 0 ? 2 : 1); ++p) {
      const TSpliceActions& a = p == 1 ? d.Actions1() : d.Actions2();
      // Both tests are strict, so the extra line appears only where the moment really takes both
      // signs. Here each moment sets its own decimals: 30 prints with one, -8 with two.
      if (a.MHog < 0 && a.MSag > 0)
        AddPrintPara("Splice " + std::to_string(p) + ": sagging B.M. " + SpliceFixedRef(a.MSag, a.MSag) +
                     " kNm; hogging B.M. " + SpliceFixedRef(a.MHog, a.MHog) + " kNm");
    }
  }
  AddPrintPara(StlDimsLine());
  return true;
}

// Every line but the leading blank starts with the unique id and a comma. The actions are the
// texts kept by GetSpanBMSF, so a recalculation must come before this for them to be current. A
// stand-alone record of type sptNone adds only the blank line.
void TBaseSplice::AddQAHead(platform::TStringList& ts, const std::string& BeamType,
                            const std::string& ItemType) {
  TBaseSpliceData& d = SpliceData();
  ts.Add("");
  const std::string pre = std::to_string(UniqueId()) + ",";
  if (d.InBeam()) {
    ts.Add(pre + "Splice type," + BeamType);
    // A position of 0 stands for no splice there, so its three lines are left out.
    if (d.xPos1 > 0) {
      ts.Add(pre + "Splice 1 pos," + QANumberDP(2, d.xPos1));
      ts.Add(pre + "Splice 1 BM," + fQASpliceBM1);
      ts.Add(pre + "Splice 1 SF," + fQASpliceSF1);
    }
    if (d.xPos2 > 0) {
      ts.Add(pre + "Splice 2 pos," + QANumberDP(2, d.xPos2));
      ts.Add(pre + "Splice 2 BM," + fQASpliceBM2);
      ts.Add(pre + "Splice 2 SF," + fQASpliceSF2);
    }
  } else if (d.SplType() != sptNone) {
    ts.Add(pre + "ItemNo," + std::to_string(Id()));
    ts.Add(pre + "Splice type," + ItemType);
    ts.Add(pre + "Location," + QAField(d.Location));
    // A section refused is named as given, not as the one standing in for it.
    if (d.Unread.Holds("Section"))
      ts.Add(pre + "Section," + QAField(UnreadSizeShown(d.Unread.Kept("Section"))));
    // Index 0 is the first catalogue section, a valid one.
    else if (d.GetStlSecIdx() >= 0)
      if (TStlSection* s = SectionByIndex(d.GetStlSecIdx()))
        ts.Add(pre + "Section," + QAField(MarkupToPlainText(s->ExtendedName(d.BeamGrade))));
  }
}

void TBaseSplice::AddQACapacities(platform::TStringList& ts) {
  const std::string pre = std::to_string(UniqueId()) + ",";
  ts.Add(pre + "Splice moment cap," + fQASpliceBMCapac);
  ts.Add(pre + "Splice shear cap," + fQASpliceSFCapac);
}

void TBaseSplice::SaveHeadAttributes(const TXmlNode& Node, const std::string& BeamType,
                                     const std::string& ItemType) {
  TBaseSpliceData& d = SpliceData();
  if (InBeam()) {
    Node.AttributeAdd("Type", BeamType);
    // Positions in the file format, whatever the locale.
    d.Unread.Write(Node, "Splice1Pos", SplicePosText(d.xPos1));
    d.Unread.Write(Node, "Splice2Pos", SplicePosText(d.xPos2));
  } else if (SpliceType() != sptNone) {
    Node.AttributeAdd("ItemType", ItemType);
    Node.AttributeAdd("UniqueId", UniqueId());
    Node.AttributeAdd("Location", d.Location);
    if (d.Unread.Holds("Section"))
      d.Unread.Write(Node, "Section", "");
    else if (d.GetStlSecIdx() >= 0)
      if (TStlSection* s = SectionByIndex(d.GetStlSecIdx())) Node.AttributeAdd("Section", s->Name());
    d.Unread.Write(Node, "BeamGrade", d.BeamGradeName());
  }
  d.Unread.Write(Node, "BoltGrade", d.BoltGradeName());
  Node.AttributeAdd("ShowLocOnDwg", d.ShowLocOnDwg ? "Y" : "N");
}

void TBaseSplice::SaveNotes(const TXmlNode& Node) {
  const platform::TStringList& notes = SpliceData().Notes;
  Node.AttributeAdd("NoteLines", notes.Count());
  // The count is written even when it is 0, but the NOTES node only when there are lines. These
  // are numbered from 1, so three notes give Line_1 to Line_3, and ReadNotes hands both count and
  // node to ReadNoteLines.
  if (notes.Count() > 0) {
    const TXmlNode n = Node.NodeNew("NOTES");
    for (int i = 0; i < notes.Count(); ++i) n.AttributeAdd("Line_" + std::to_string(i + 1), notes[i]);
  }
}

void TBaseSplice::ReadHeadAttributes(const TXmlNode& Node, const std::string& /*ErrorTitle*/) {
  TBaseSpliceData& d = SpliceData();
  // An item from a file is not new, so Disp will not ask for its window to be expanded.
  IsNew = false;
  if (InBeam()) {
    // A position that is none is kept as given and refuses the splice, never
    // taken as a splice at the support.
    for (const auto& [name, x] : {std::pair{"Splice1Pos", &d.xPos1}, std::pair{"Splice2Pos", &d.xPos2}}) {
      // A missing attribute reads as "0", which elsewhere means that there is no splice at that
      // place.
      const std::string text = Node.ReadAttributeString(name, "0");
      if (!ReadSplicePos(text, *x))
        d.Unread.Refuse(name, "splice position", text, "is not a position on the beam");
    }
  } else {
    SetUniqueId(Node.ReadAttributeInteger("UniqueID", 0));
    // A stand-alone item lies in no beam, so positions left in the record are cleared.
    d.xPos1 = d.xPos2 = 0;
    d.BeamGrade = ReadSpliceBeamGrade(Node, d.Unread);
    d.Location = ReadLocationText(Node, Id());
    const std::string name = Node.ReadAttributeString("Section", "");
    const int idx = SteelSecIndexByName(name);
    if (idx >= 0) {
      d.SetStlSecIdx(idx);
    } else {
      // Kept as named and refused, never checked on another section.
      d.SetStlSecIdx(DefaultBeamSectionIndex);
      d.Unread.Refuse("Section", "beam section", name, "is not in the section tables");
    }
  }
  d.BoltGrade = ReadSpliceBoltGrade(Node, d.Unread);
  // When ShowLocOnDwg is present it decides alone, even if it says N; AnnotateDwg is read only in
  // its absence. Just the first character counts, so "Yes" works like "Y".
  const std::string show = Node.HasAttribute("ShowLocOnDwg") ? Node.ReadAttributeString("ShowLocOnDwg", "N")
                                                             : Node.ReadAttributeString("AnnotateDwg", "N");
  d.ShowLocOnDwg = FirstChar(show) == 'Y';
}

void TBaseSplice::ReadNotes(const TXmlNode& Node) {
  const std::string wrong =
      ReadNoteLines(Node.NodeByName("NOTES"), Node.ReadAttributeInteger("NoteLines", 0), SpliceData().Notes);
  if (!wrong.empty())
    ShowErrorBox("Error", "Error reading splice data", "Item " + std::to_string(Id()) + ": " + wrong);
  // Read last of all: a size that is none is told as it is read.
  std::string unread;
  // Reasons are joined with "; " into one message, so a file with several refused values brings up
  // one box. Values read after this call would not be in it.
  for (const std::string& why : SpliceData().Unread.Reasons())
    unread += (unread.empty() ? "" : "; ") + why + ": the splice is not checked";
  // Kept as given and saved back: the splice is refused, the file read whole.
  if (!unread.empty())
    ShowReadWholeErrorBox("Error", "Error reading splice data",
                          "Item " + std::to_string(Id()) + ": " + unread);
}

// Ties the splice to its beam without touching the item's own number. The beam is looked up
// through the main form, under the number given.
void TBaseSplice::JoinBeam(int BeamId) {
  fOwnerId = BeamId;
  SpliceData().SetId(BeamId);
  OwnerItem =
      ParamToRef<TCalcItem>(SendToMainForm(WM_APP_GETCALCITEM, static_cast<platform::WPARAM>(BeamId)));
  PlaceDrawingWindow();
}

void TBaseSplice::StartStandAlone(int ItemId) {
  fOwnerId = ItemId;
  // Stays set until the first Recalc, so the first Disp can ask for the window to be expanded.
  IsNew = true;
  SpliceData().SetId(ItemId);
  SpliceData().SetStlSecIdx(DefaultSpliceSectionIndex);
}

void TBaseSplice::PlaceDrawingWindow() {
  const int W = static_cast<int>(SendToMainForm(WM_APP_GETWORKWIDTH));
  const int H = static_cast<int>(SendToMainForm(WM_APP_GETWORKHEIGHT));
  // Derived from the main form's present work area: 1920 by 1080 gives 100, 100, 1720 and 880.
  // Small areas are not bounded from below.
  SetDwgWinRect(platform::TRect{100, 100, W - 200, H - 200});
}

// Does not substitute a section or show a message; an index that finds none gives an empty name.
std::string TBaseSplice::RecordSectionName() {
  TStlSection* s = SectionByIndex(SpliceData().GetStlSecIdx());
  return s ? s->Name() : "";
}

std::string TBaseSplice::StandAlonePrjMgrLine(const std::string& Kind) {
  // Brings the fail mark up to date before it is read. Recalc clears the edited state, so asking
  // for the caption next costs no second run.
  if (Edited()) Recalc(true);
  // A failing splice is marked as every failing design is.
  return FailMark() + FloatToStrPad(3, 0, Id()) + ": " + Kind + ": " + GetStlSecName();
}

std::string TBaseSplice::StandAloneCaption(const std::string& Kind) {
  if (Edited()) Recalc(true);
  return FailMark() + std::to_string(Id()) + ": " + Kind + ": " + GetStlSecName();
}

// The returned list is a copy owned by the splice. It is valid until the next call replaces it or
// the splice is freed, so callers must neither keep nor delete it, and changes to it do not reach
// PrintLines.
platform::TStringList* TBaseSplice::PrintLinesView() {
  viewText_ = std::make_unique<platform::TStringList>();
  for (const std::string& l : PrintLines.Lines()) viewText_->Add(l);
  return viewText_.get();
}
