#include "connections/connection.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <limits>

#include "beam/beam_windows.h"
#include "core/app_state.h"
#include "core/config.h"
#include "core/evaluator.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "loads/load_list.h"
#include "model/calc_format.h"
#include "model/item_list.h"
#include "model/item_refusal.h"
#include "model/markup.h"
#include "model/project_file.h"
#include "model/qa_file.h"
#include "model/size_fields.h"
#include "platform/errors.h"
#include "sections/steel_catalogue.h"
#include "sections/steel_section.h"

namespace {

TConnWindows silentWindows;
TConnWindows* connWindows = &silentWindows;

std::string I(long long v) { return std::to_string(v); }
// Halves to even.
int RoundEven(double x) { return static_cast<int>(std::nearbyint(x)); }
// Integer arithmetic on input values: a result beyond 32 bits is an error the stage's guard reports.
int Checked(long long v) {
  if (v > INT_MAX || v < INT_MIN) throw platform::EIntOverflow();
  return static_cast<int>(v);
}

std::string GradeText(TStlGrade g) { return g == S235 ? "S235" : g == S355 ? "S355" : "S275"; }
std::string KeepLines(int n) { return std::string(1, lpKeepLines) + static_cast<char>(n); }

}  // namespace

TConnWindows& ConnWindows() { return *connWindows; }
void InstallConnWindows(TConnWindows* Windows) { connWindows = Windows ? Windows : &silentWindows; }

TBaseConnect::TBaseConnect(TItemTypes /*Wht*/, int xId, int wn, TWinOps /*wco*/, const TConnKindTexts& Texts)
    : TBaseItem(Conn, xId, wn, woConn), KindTexts(Texts) {
  const int w = static_cast<int>(SendToMainForm(WM_APP_GETWORKWIDTH));
  const int h = static_cast<int>(SendToMainForm(WM_APP_GETWORKHEIGHT));
  SetDwgWinRect({100, 100, w - 200, h - 200});
  // M20 8.8 at 70 mm: the bolts of the standard simple connections.
  Data.Bolt.No = 2;
  Data.Bolt.Diam = 20;
  Data.Bolt.Pitch = 70;
  Data.TopCl = 0;
  Data.EndCl = 10;
  Data.ConnTo = cnStnFlange;
  Data.BeamNo = 0;
  Data.SupportNo = 0;
  Data.ShowDetails = true;
  const TStlGrade g = static_cast<TStlGrade>(std::clamp(DefaultSteelGrade, 0, 2));
  Data.SupportedSecGrade = g;
  Data.SupportSecGrade = g;
  if (TBaseStlSection* s = FindSec('B', 4, soTable)) {
    Data.SupportedSecName = s->LongName();
    // Some 0.7 of the beam's depth, and never short of the 0.6 that the
    // detailing asks, so that a new connection passes with its own members.
    Data.PlateLen =
        std::max(10 * RoundEven(s->Depth / 14), 10 * static_cast<int>(std::ceil(0.06 * s->Depth)));
    Data.PlateWid = 10 * RoundEven(s->Width / 11);
    Data.PlateThk = 10;
    // As many rows at 70 mm as leave 40 mm or more to the plate's ends.
    Data.Bolt.No = static_cast<std::uint16_t>(std::clamp((Data.PlateLen - 80) / 70 + 1, 2, MaxConnBoltRows));
    Data.TopCl = 10 * RoundEven(s->Depth / 90);
  }
  if (TBaseStlSection* c = FindSec('C', 3, soTable)) Data.SupportSecName = c->LongName();
  SetEdited(true);
  IsNew = true;
}

bool TBaseConnect::Guard(const std::string& Text, const std::function<void()>& Stage,
                         const std::string& Title, bool Footer) {
  try {
    Stage();
    return true;
  } catch (const std::exception& e) {
    ShowErrorBox(Title, Text + e.what(), Footer ? IntroLine() : "");
    return false;
  }
}

void TBaseConnect::CheckBlock(int n, const std::function<void()>& Check) {
  Made.set(static_cast<std::size_t>(n));
  if (Guard(std::string(KindTexts.Name) + " connection check " + I(n) + " error: ", Check)) return;
  VRd[static_cast<std::size_t>(n)] = 1.0e-5f;
  PrintLines.Add("  " + CheckLabel(n) + ": check could not be made" + OkFail(false));
}

void TBaseConnect::DuctilityBlock(const std::function<void()>& Check) {
  Guard(std::string(KindTexts.Name) + " connection ductility check error: ", Check);
}

// ---------------------------------------------------------------- derived values

float TBaseConnect::EndDistance() const {
  return (Data.PlateLen - (Data.Bolt.No - 1.0f) * Data.Bolt.Pitch) / 2;
}

int TBaseConnect::NetPlateLength() const {
  return Checked(Data.PlateLen - static_cast<long long>(Data.Bolt.No) * BoltHoleDiam);
}

float TBaseConnect::LowestBoltLevel() const { return Data.TopCl + Data.PlateLen - EndDistance(); }

float TBaseConnect::BeamWebEndDistance() const {
  if (!Upward) return EndDistance() + Data.TopCl - Data.NDT;
  return (Beam ? Beam->Depth : 0) - Data.NDB - LowestBoltLevel();
}

std::string TBaseConnect::BeamWebEdgeName() const {
  if (!Upward) return Data.NDT > 0 ? "to the top notch" : "to the beam's top";
  return Data.NDB > 0 ? "to the bottom notch (upward reaction)" : "to the beam's bottom (upward reaction)";
}

float TBaseConnect::FlangeEdgeDistance() const {
  switch (Data.ConnTo) {
    case cnStnFlange:
      return SupStl ? (SupStl->Width - SupportBoltGauge()) / 2 : 0;
    case cnBeamWeb:
    case cnStnWeb:
      return ConnCheckNA;
  }
  return 0;
}

float TBaseConnect::SupportPlyThickness() const {
  if (!SupStl) return 0;
  // A hollow section's wall is its web thickness, whichever face is met.
  if (SupStl->IsHollow()) return SupStl->WebT;
  return Data.ConnTo == cnStnFlange ? SupStl->FlangeT : SupStl->WebT;
}

std::string TBaseConnect::SupportPartName() const {
  return Data.ConnTo == cnStnFlange ? "column flange" : Data.ConnTo == cnStnWeb ? "column web" : "beam web";
}

std::string TBaseConnect::HollowSupportReason() {
  return "Bolts cannot be fitted through the face of a closed hollow section: no nut can be placed inside "
         "it, and its face is not checked here";
}

int TBaseConnect::BeamFy() const { return Beam ? SteelFy(BeamGrade, Beam->FlangeT) : 0; }
int TBaseConnect::PlateFy() const { return SteelFy(S275, static_cast<float>(Data.PlateThk)); }

std::string TBaseConnect::Verdict(float Resistance) { return OkFail(FactLoad < Resistance); }

std::string TBaseConnect::OkFail(bool Ok) {
  if (!Ok) ++FailLines;
  return OKFailText[Ok];
}

std::string TBaseConnect::OkFail(bool Ok, const std::string& Rule) {
  if (!Ok) FailedRules.push_back(Rule);
  return OkFail(Ok);
}

int TBaseConnect::NotchLength(TBaseStlSection* s) const {
  if (!s) return 0;
  int n = s->IsChannel() ? static_cast<int>(std::trunc(10 + s->Width - s->WebT)) + 1 - Data.EndCl
                         : static_cast<int>(std::trunc((s->Width - s->WebT) / 2 + 6)) + 1 - Data.EndCl;
  if (n % 2 != 0) ++n;
  return n;
}

float TBaseConnect::Beta() const {
  const long long np = static_cast<long long>(Data.Bolt.No) * (Data.Bolt.No + 1) * Data.Bolt.Pitch;
  Checked(np);
  return np > 0 ? static_cast<float>(Checked(6LL * Data.Offset)) / static_cast<float>(np) : 0;
}

// ---------------------------------------------------------------- look-ups

void TBaseConnect::GetBeam() {
  // A beam named by its item that is gone, or is no longer a steel beam, is
  // missing: the connection fails rather than take another beam or none.
  sourceFaults_.clear();
  if (Data.BeamNo < 0)
    sourceFaults_.push_back("Supported beam missing: its item has been removed from the project");
  if (Data.BeamNo > 0) {
    TBaseStlSection* s = FetchStlSection(Data.BeamNo);
    if (!s)
      sourceFaults_.push_back("Supported beam missing: item " + I(Data.BeamNo) + " is not a steel beam");
    if (s) Beam = s;
    if (Beam) Data.SupportedSecName = Beam->LongName();
    // A beam refused for a grade none of the program's is never joined as
    // the grade standing in for it.
    if (!FetchKnownStlGrade(Data.BeamNo, Data.SupportedSecGrade))
      sourceFaults_.push_back("Supported beam's steel grade is none the program knows: item " +
                              I(Data.BeamNo) + " is refused on it");
  } else {
    Beam = FindSectionByName(Data.SupportedSecName);
  }
  if (!Beam) {
    Beam = DefaultBeamSection();
    // A named beam the tables lack is refused by its name: the default only
    // stands in to lay the sheet out. With no name given, a new connection
    // takes the default as it always has.
    if (Beam && Data.BeamNo == 0 && !Trim(Data.SupportedSecName).empty()) {
      sourceFaults_.push_back("Supported beam section \"" +
                              SheetText(UnreadSizeShown(Data.SupportedSecName)) +
                              "\" is not in the section tables");
    } else if (Beam && Data.Unread.Holds("SupportedBeam")) {
      // Refused as read: the default only lays the sheet out.
    } else if (Beam) {
      const std::string was = Data.SupportedSecName;
      Data.SupportedSecName = Beam->LongName();
      WarningDlg("Item " + I(Id()) + ": Connection beam not found: " + was + " substituted");
    }
  }
  if (!Beam) {
    DispLines.Clear();
    PrintLines.Clear();
    AddToBoth("Invalid beam selected");
    WarningDlg(DescriptionLine() + " " + I(Id()) + "\nBeam " + I(Data.BeamNo) + " not assigned");
  } else {
    if (Data.PlateLen == 0) {
      Data.PlateLen = 70 * static_cast<int>((static_cast<int>(6 * Beam->Depth) / 10 - 100) / 70) + 170;
      Data.Bolt.No = static_cast<std::uint16_t>(std::max(1, (Data.PlateLen - 100) / 70 + 1));
    }
    if (Data.BeamNo > 0) FetchKnownStlGrade(Data.BeamNo, Data.SupportedSecGrade);
    BeamGrade = Data.SupportedSecGrade;
  }
  BeamCount = Data.BeamNo > 0 ? static_cast<int>(SendToMainForm(WM_APP_GETSTEELSECCOUNT, Data.BeamNo)) : 1;
}

void TBaseConnect::GetSupport() {
  supportNameUnknown_ = false;
  if (Data.SupportNo < 0)
    sourceFaults_.push_back("Supporting member missing: its item has been removed from the project");
  if (Data.SupportNo >= 1) {
    SupStl = FetchStlSection(Data.SupportNo);
    if (SupStl) {
      Data.SupportSecName = SupStl->LongName();
      if (!FetchKnownStlGrade(Data.SupportNo, Data.SupportSecGrade))
        sourceFaults_.push_back("Supporting member's steel grade is none the program knows: item " +
                                I(Data.SupportNo) + " is refused on it");
    }
  } else {
    SupStl = FindSectionByName(Data.SupportSecName);
    // A named support the tables lack is refused: checks of any other
    // section would pass for checks of the one the sheet and file name.
    // With no name given, a new connection takes the default as it always has.
    if (!SupStl && !Trim(Data.SupportSecName).empty()) {
      supportNameUnknown_ = true;
      sourceFaults_.push_back("Supporting section \"" + SheetText(Data.SupportSecName) +
                              "\" is not in the section tables");
    } else if (!SupStl && Data.Unread.Holds("SupportSection")) {
      supportNameUnknown_ = true;  // refused as read
    } else if (!SupStl) {
      SupStl = DefaultBeamSection();
    }
  }
  if (SupStl) SupStlGrade = Data.SupportSecGrade;
}

void TBaseConnect::GetGrades() {
  // A grade none of the program's is refused by its text: a 4.6 bolt or an
  // S460 section checked as another grade would pass for a check of its own.
  gradeRefused_ = false;
  auto refuse = [this](const std::string& What, const std::string& Given, const char* Known) {
    if (Given.empty()) return;
    gradeRefused_ = true;
    sourceFaults_.push_back(What + " \"" + SheetText(UnreadSizeShown(Given)) + "\" is none of " + Known);
  };
  const char* steel = "S235, S275 and S355";
  if (Data.BeamNo == 0) refuse("Supported beam grade", Data.SupportedSecGradeUnread, steel);
  if (Data.SupportNo == 0) refuse("Supporting section grade", Data.SupportSecGradeUnread, steel);
  refuse("Bolt grade", Data.BoltGradeUnread, "8.8 and 10.9");
}

void TBaseConnect::GetLoad() {
  LoadCases.clear();
  FromBeam = false;
  BeamDown = BeamUp = 0;
  float v = Data.ConnLoad;
  if (Data.BeamNo < 1 && !Data.ConnLoadUnread.empty()) {
    // A typed load that is no force is no load of nought: the connection fails on it.
    std::string why = QuantityProblem(Data.ConnLoadUnread, TQuantity::Force);
    if (why.empty()) why = "is larger than any reaction";
    sourceFaults_.push_back("Load \"" + SheetText(Trim(Data.ConnLoadUnread)) + "\" cannot be read" +
                            (why == "is not a number" ? "" : ": it " + why));
    v = 0;
  }
  if (Data.BeamNo >= 1) {
    std::string ref = "#" + I(Data.BeamNo) + "R" + I(Data.ReactNo);
    const float r = ReactionRefValue(ref);
    // A reaction that cannot be had is no load: the sheet then shows none,
    // and the connection fails for it.
    v = std::isfinite(r) ? r : 0;
    if (!std::isfinite(r) && sourceFaults_.empty())
      sourceFaults_.push_back("Supported beam missing: reaction R" + I(Data.ReactNo) + " of item " +
                              I(Data.BeamNo) + " cannot be had");
    // A beam refused for its own loads gives a reaction worked out with
    // nought: the connection is refused with it.
    if (std::isfinite(r))
      if (const std::string why = ItemRefusal(Data.BeamNo); !why.empty())
        sourceFaults_.push_back(RefusedSourceText("Load " + ref, Data.BeamNo, why));
    Data.ConnLoad = v;
    // The beam's least design reaction: an upward one is a load of its own,
    // with its own direction of bearing in a notched web.
    if (auto* list = ParamToRef<TBeamLoadList>(SendToMainForm(WM_APP_GETLOADLIST, Data.BeamNo))) {
      const float least = list->LeastDesignReaction(Data.ReactNo == 2 ? 2 : 1);
      FromBeam = true;
      BeamDown = v;
      BeamUp = std::isfinite(least) ? std::min(least, v) : v;
      if (BeamDown > 0) LoadCases.push_back({BeamDown, false});
      if (BeamUp < 0) LoadCases.push_back({-BeamUp, true});
    }
  }
  // An upward reaction is carried by the same bolts and plates: it is checked
  // on its magnitude, never read as a load that helps.
  if (LoadCases.empty()) LoadCases.push_back({std::isfinite(v) ? std::fabs(v) : 0, v < 0});
  Upward = LoadCases.front().Upward;
  FactLoad = LoadCases.front().Magnitude;
}

void TBaseConnect::CheckBoltDiameter() {
  int d = Data.Bolt.Diam;
  // No diameter is no bolt: the detailing refuses it rather than take M10.
  if (d == 0) {
    BoltHoleDiam = 0;
    return;
  }
  d = d < 12 ? 10 : d < 16 ? 12 : d < 20 ? 16 : d < 24 ? 20 : d < 27 ? 24 : d < 30 ? 27 : 30;
  Data.Bolt.Diam = static_cast<std::uint16_t>(d);
  BoltHoleDiam = d <= 24 ? d + 2 : d + 3;
}

void TBaseConnect::CheckNotchDims() {
  // The notch is sized on the support; with the support refused or missing
  // the notch stays as given.
  if (Data.Unread.Holds("ConnectsTo") || Data.SupportNo < 0) return;
  if (Data.ConnTo != cnBeamWeb) {
    Data.NDT = Data.NDB = Data.NL = 0;
    return;
  }
  if (!Beam || !SupStl) return;
  Data.NL = std::max(Data.NL, NotchLength(SupStl));
  int a = static_cast<int>(std::ceil(Beam->FlangeRad()));
  if (a % 2 != 0) ++a;
  const int b = static_cast<int>(std::ceil(SupportFlangeReach()));
  const int c = std::max(a, b);
  // The message names the item without its project-manager line, which would
  // calculate the item again inside this calculation.
  const std::string who = "Item " + I(Id()) + ": " + ItemName();
  if (Data.TopCl < c) {
    Data.TopCl = c;
    ShowFlashMessage(who, "Distance to top of plate/cleat increased to " + I(c) + "mm");
  }
  if (Data.NDT < c) {
    Data.NDT = c;
    ShowFlashMessage(who, "Top notch depth increased to " + I(c) + "mm");
  }
  if (Beam->Depth > SupStl->Depth - (SupStl->FlangeT + SupStl->RootRad))
    Data.NDB = std::max(Data.NDB, static_cast<int>(std::trunc(Beam->Depth - SupStl->Depth + 2 +
                                                              SupStl->FlangeT + SupStl->RootRad)));
  else
    Data.NDB = 0;
}

// ---------------------------------------------------------------- the sheet

void TBaseConnect::MakeIntroLines() {
  PrintLines.Clear();
  DispLines.Clear();
  PrintLines.Add("<h>" + IntroLine() + " connection check <->(EC3 + UK NA)");
  PrintLines.Add("");
  PrintLines.Add("<n>" + NCCILine());
  // The checks are of vertical shear alone: no sheet may pass for a tying check.
  AddToBoth("<n>" + std::string(TyingNotCheckedLine));
  AddParaToBoth("<e>Location: " + SheetText(ReplaceAll("$QAId", I(UniqueId()), Data.Location)));
  if (FactLoad > 0)
    AddToBoth("Factored load at support = " + FormatShortValue(FactLoad) + " kN" +
              (Upward ? " upward (checked on its magnitude)" : ""));
  reactionsAtPrint_ = PrintLines.Count();
  reactionsAtDisp_ = DispLines.Count();
  // Nothing is designed on a grade refused, not even the details named.
  if (!Beam || !SupStl || gradeRefused_) return;
  const std::string to = SupStl->IsHollow() ? "" : Data.ConnTo == cnStnFlange ? "flange of " : "web of ";
  AddToBoth("<e>Beam: " + GradeText(Data.SupportedSecGrade) + " " + Beam->LongName() + " connection to " +
            to + GradeText(Data.SupportSecGrade) + " " + SupStl->LongName() +
            (Data.ConnTo != cnBeamWeb ? " column" : ""));
  PrintLines.Add("");
  PrintLines.Add("Section dims: <>>" + Beam->LongName() + ": " + Beam->InfoDimsLine());
  PrintLines.Add("<!>" + SupStl->LongName() + ": " + SupStl->InfoDimsLine());
  if (Data.ConnTo == cnBeamWeb) {
    PrintLines.Add("");
    std::string l = "Notch dimensions: Top: " + I(Data.NL) + " x " + I(Data.NDT) + "mm";
    if (Data.NDB >= 1) l += "   Bottom: " + I(Data.NL) + " x " + I(Data.NDB) + "mm";
    PrintLines.Add(l);
  }
  AddConnDetailsLine();
}

void TBaseConnect::AddFailReason(const std::string& Text) {
  if (FailCount == 0) {
    AddToBoth("");
    AddToBoth("Connection fails or cannot be checked for the following reason(s);");
    AddToBoth("");
    FailCount = 1;
  }
  AddToBoth("<e>" + Text);
}

void TBaseConnect::DoBasicChecks() {
  PrintLines.Add("<½>");
  PrintLines.Add("<e>Check detailing");
  PrintLines.Add("");
  for (const std::string& f : sourceFaults_) AddFailReason(f);
  if (!Beam) {
    AddFailReason("Supported beam section not found");
    return;
  }
  for (const std::string& f : Data.Unread.Reasons()) AddFailReason("Project file: " + SheetText(f));
  if (!SupStl && !supportNameUnknown_) AddFailReason("Supporting member section not found");
  if (Beam->IsHollow()) AddFailReason("Hollow section beam connections are not handled by this program");
  if (BeamCount > 1) AddFailReason("Multi-section beams are not handled by this program");
  if (Data.BeamNo > 0) {
    if (Data.ReactNo == 1 && SendToMainFormGetFloat(WM_APP_GETLHCANTLEN, Data.BeamNo) > 0)
      AddFailReason("You cannot include a connection as this beam cantilevers beyond R1");
    if (Data.ReactNo == 2 && SendToMainFormGetFloat(WM_APP_GETRHCANTLEN, Data.BeamNo) > 0)
      AddFailReason("You cannot include a connection as this beam cantilevers beyond R2");
  }
  if (Data.What == FinPlate && Data.Bolt.No < 2)
    AddFailReason("Fin plate connections require a minimum of two bolts");
  if (Data.Bolt.No < 1) AddFailReason("Bolt count not entered");
  if (Data.Bolt.Diam < 1) AddFailReason("Bolt diameter not entered");
  BoltHoleDiam = BoltHoleDiameter(Data.Bolt.Diam);
  // The floor comes first, so that the bolt distances are those of the plate checked and saved.
  PlateLenRaisedFrom = 0;
  webTooShort_ = false;
  if (Data.PlateLen < 50) {
    PlateLenRaisedFrom = Data.PlateLen;
    Data.PlateLen = 100;
    AddPrintPara("Plate/cleat length (" + I(PlateLenRaisedFrom) + "mm) raised to the 100mm minimum");
  }
  e1 = static_cast<float>(
           Checked(Data.PlateLen - static_cast<long long>(Data.Bolt.No - 1) * Data.Bolt.Pitch)) /
       2;
  e2 = Data.What == EndPlate
           ? static_cast<float>(Checked(static_cast<long long>(Data.PlateWid) - Data.Offset)) / 2
           : static_cast<float>(Checked(static_cast<long long>(Data.PlateWid) - Data.Offset));
  const double D = Beam->Depth;
  if (0.6 * D > Data.PlateLen)
    AddFailReason("Plate/cleat length is less than 0.6 x beam depth (" + FormatPropertyValue(0.6 * D) +
                  "mm)");
  else
    AddPrintPara("Check plate/cleat length (" + I(Data.PlateLen) + "mm) >= 0.6 x beam depth (" +
                 FormatPropertyValue(0.6 * D) + "mm)  OK");
  if (Data.ConnTo == cnBeamWeb) {
    const double h = D - Data.NDT - Data.NDB;
    if (Data.PlateLen > h)
      AddFailReason("Plate/cleat length is greater than remaining beam web (" + FormatPropertyValue(h) +
                    "mm)");
    if (h < 0.6 * D) {
      AddFailReason("Connection is not possible within 'Green Book' constraints");
      webTooShort_ = true;
      return;
    }
  }
  const double d0 = BoltHoleDiam;
  if (Data.Bolt.No > 1) {
    if (Data.Bolt.Pitch < 2.2 * d0)
      AddFailReason("Bolt pitch (" + I(Data.Bolt.Pitch) + "mm) is less than 2.2d<\\>0</> (" +
                    Fixed(1, 2.2 * d0) + "mm)");
    else
      AddPrintPara("Check bolt pitch (" + I(Data.Bolt.Pitch) + "mm) >= 2.2d<\\>0</> (" + Fixed(1, 2.2 * d0) +
                   "mm)  OK");
  }
  if (e1 < 0)
    AddFailReason("Required number of bolts cannot be accommodated within cleat length");
  else if (e1 < 1.2 * d0)
    AddFailReason("Bolt end clearance (" + Trimmed(1, e1) + "mm) is less than 1.2d<\\>0</> (" +
                  Fixed(1, 1.2 * d0) + "mm) <r>[EC3-1-8 Table 3.3]");
  else
    AddPrintPara("Check bolt end clearance (" + Trimmed(1, e1) + "mm) >= 1.2d<\\>0</> (" +
                 Fixed(1, 1.2 * d0) + "mm)  OK <r>[EC3-1-8 Table 3.3]");
  if (e2 < 1.2 * d0)
    AddFailReason("Bolt side clearance (" + Trimmed(1, e2) + "mm) is less than 1.2d<\\>0</> (" +
                  Fixed(1, 1.2 * d0) + "mm) <r>[do.]");
  else
    AddPrintPara("Check bolt edge clearance (" + Trimmed(1, e2) + "mm) >= 1.2d<\\>0</> (" +
                 Fixed(1, 1.2 * d0) + "mm)  OK <r>[do.]");
  if (Beam->DBF >= Data.PlateLen) {
    const double m = (Data.PlateLen + Data.TopCl) - (D - (Beam->FlangeT + Beam->RootRad));
    if (m > 0)
      AddFailReason("Plate/cleat extends " + I(static_cast<long long>(std::ceil(m))) +
                    " mm beyond beam lower root");
  } else {
    AddFailReason("Plate/cleats cannot be accommodated between beam fillets (limit = " +
                  FormatPropertyValue(Beam->DBF) + "mm)");
  }
  if (Data.ConnTo == cnBeamWeb && SupStl && SupStl->DBF < Data.PlateLen)
    AddFailReason("Plate/cleats cannot be accommodated between supporting beam fillets (limit = " +
                  FormatPropertyValue(SupStl->DBF) + "mm)");
  CheckPlacement();
}

double TBaseConnect::SupportFlangeReach() const {
  if (!SupStl) return 0;
  const double r = SupStl->RootRad, g = Data.EndCl;
  if (r > g) return SupStl->FlangeRad() - std::sqrt(r * r - (r - g) * (r - g));
  return SupStl->FlangeT;
}

void TBaseConnect::CheckPlacement() {
  const double D = Beam->Depth, top = Data.TopCl, bottom = top + Data.PlateLen;
  const std::string at = " (" + Trimmed(1, top) + " to " + Trimmed(1, bottom) + "mm below the beam's top)";
  // Where no notch takes the flange away, the plate must clear its root.
  if (Data.NDT <= 0 && top < Beam->FlangeRad())
    AddFailReason("Plate/cleat" + at + " runs into the beam's top flange and root, which reach " +
                  Trimmed(1, Beam->FlangeRad()) + "mm down");
  if (Data.ConnTo == cnBeamWeb) {
    if (top < Data.NDT)
      AddFailReason("Plate/cleat" + at + " starts in the top notch, which is " + I(Data.NDT) + "mm deep");
    if (Data.NDB > 0 && bottom > D - Data.NDB)
      AddFailReason("Plate/cleat" + at + " runs into the bottom notch, which starts " +
                    Trimmed(1, D - Data.NDB) + "mm below the beam's top");
    // The tops of the two beams are level: the supporting beam's bottom
    // flange, with its root at the plate's gap, bounds the plate below.
    if (SupStl) {
      const double clear = SupStl->Depth - SupportFlangeReach();
      if (bottom > clear)
        AddFailReason("Plate/cleat" + at +
                      " runs into the supporting beam's bottom flange, whose inner face is " +
                      Trimmed(1, clear) + "mm below the top");
    }
  }
  // A beam framed into a column's web passes between the column's flanges,
  // clear of their roots at the beam's gap to the web.
  if (Data.ConnTo == cnStnWeb && SupStl && !SupStl->IsHollow()) {
    const double clear = SupStl->Depth - 2 * SupportFlangeReach();
    if (Beam->Width > clear)
      AddFailReason("Beam flange (" + Trimmed(1, Beam->Width) +
                    "mm wide) cannot pass between the column's flanges (" + Trimmed(1, clear) + "mm clear " +
                    I(Data.EndCl) + "mm from the web)");
  }
}

// ---------------------------------------------------------------- bolt positions

TBoltDistance TBaseConnect::EdgeDistance(const std::string& Name, double Value) const {
  return {Name, Value, 1.2 * BoltHoleDiam, "1.2d<\\>0</>"};
}

// Table 3.3 bounds spacings from above only in compression members and in
// members exposed to the weather; a beam's end connection inside a building
// is neither, so a spacing has its minimum alone.
TBoltDistance TBaseConnect::Gauge(const std::string& Name, double Value) const {
  return {Name, Value, 2.4 * BoltHoleDiam, "2.4d<\\>0</>"};
}

void TBaseConnect::AddBeamWebBoltDistances(std::vector<TBoltDistance>& List) const {
  List.push_back(EdgeDistance("Beam web edge distance e<\\>2</> to the beam end", Data.Offset - Data.EndCl));
  if (Data.NDT > 0)
    List.push_back(EdgeDistance("Beam web end distance e<\\>1</> to the top notch",
                                EndDistance() + Data.TopCl - Data.NDT));
  if (Data.NDB > 0 && Beam)
    List.push_back(EdgeDistance("Beam web end distance e<\\>1</> to the bottom notch",
                                Beam->Depth - Data.NDB - LowestBoltLevel()));
}

void TBaseConnect::CheckBoltPositions() {
  std::vector<TBoltDistance> list;
  AddBoltDistances(list);
  const std::string ref = " <r>[EC3-1-8 Table 3.3]";
  for (const TBoltDistance& b : list) {
    std::string lower = b.Name;
    if (!lower.empty()) lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
    const std::string v = Trimmed(1, b.Value);
    if (b.Min > 0) {
      const std::string m = Trimmed(1, b.Min);
      if (b.Value < b.Min)
        AddFailReason(b.Name + " = " + v + " mm < " + b.MinText + " = " + m + " mm FAIL" + ref);
      else
        AddPrintPara("Check " + lower + " (" + v + "mm) >= " + b.MinText + " (" + m + "mm)  OK" + ref);
    }
  }
  // The maxima hold only for steel exposed to the weather or to corrosion and
  // for compression members: the sheet says they are taken not to apply.
  AddPrintPara(
      "Maximum bolt spacings and end and edge distances are not checked: the connection is taken as inside "
      "the building, not exposed to the weather or to corrosion" +
      ref);
}

void TBaseConnect::AddBoltResistanceLines() {
  const int d = Data.Bolt.Diam;
  BoltCSA = BoltTensileArea(d);
  BoltCapV = BoltAlphaV() * BoltFub() * BoltCSA / 1250;
  if (d == 12) BoltCapV *= 0.85f;
  PrintLines.Add("");
  PrintLines.Add("<e>Bolt resistance  <->(M" + I(d) + " " + SheetText(ShownBoltGrade(Data)) + " bolts)");
  PrintLines.Add("");
  PrintLines.Add(
      "Shear resistance per bolt = F<\\>v</>,R<\\>d</> = "
      "<*>a<-><\\>v</>.f<\\>ub</>.A<\\>s</>/<*>g<-><\\>M2</> = " +
      Fixed(1, BoltAlphaV()) + " x " + FormatPropertyValue(BoltFub()) + " x " + FormatPropertyValue(BoltCSA) +
      "/(1.25 x 1000) = " + FormatShortValue(BoltCapV) + " kN  <r>[EC3-1-8 Table 3.4" +
      (d == 12 ? "; M12 0.85 factor 3.6 (5)" : "") + "]");
  // A line of bolts longer than 15d carries the shear unevenly: each bolt's
  // share is reduced (EN 1993-1-8 3.8), its bearing not.
  const double Lj = static_cast<double>(Data.Bolt.No - 1) * Data.Bolt.Pitch;
  if (d > 0 && Lj > 15.0 * d) {
    const double betaLf = LongJointFactor(Lj, static_cast<double>(d));
    const float before = BoltCapV;
    BoltCapV = static_cast<float>(BoltCapV * betaLf);
    PrintLines.Add(
        "Long joint, L<\\>j</> = " + I(Data.Bolt.No - 1) + " x " + I(Data.Bolt.Pitch) + " = " + Fixed(0, Lj) +
        "mm > 15d = " + I(15 * d) + "mm: <*>b<-><\\>Lf</> = 1 - (L<\\>j</> - 15d)/200d = " +
        LongJointFactorText(Lj, static_cast<double>(d)) + "; F<\\>v,Rd</> = " + Fixed(3, betaLf) + " x " +
        FormatShortValue(before) + " = " + FormatShortValue(BoltCapV) + " kN  <r>[EC3-1-8 3.8]");
  }
  std::string l =
      "Bolt bearing resistance, F<\\>b,Rd</> = "
      "k<\\>1</>.<*>a<-><\\>b</>.f<\\>u</>.d.t<\\>p</>/<*>g<-><\\>M2</>  <r>[EC3-1-8 Table 3.4]";
  if (Data.Bolt.No == 1)
    l += "<-> but <= 1.5f<\\>u</>d.t<\\>p</>/<*>>g<-><\\>M2</> <r>[EC3-1-8 3.6.1(10) (Eq.3.2)]";
  AddPrintPara(l);
  PrintLines.Add("");
  PrintLines.Add("where <>><*>a<-><\\>v</> = " + Fixed(1, BoltAlphaV()) +
                 "; f<\\>ub</> = " + Fixed(0, BoltFub()) + " N/mm<2>; A<\\>s</> = " + Fixed(1, BoltCSA) +
                 " mm<2>; <*>g<-><\\>M2</> = " + Fixed(2, 1.25));
  PrintLines.Add("<!><*>a<-><\\>b</> is the smallest of <*>a<-><\\>d</>, f<\\>ub</>/f<\\>u</> or 1.0");
  PrintLines.Add(
      "<!><*>a<-><\\>d</> = e<\\>1</>/3d<\\>0</> for end bolts, (p<\\>1</>/3d<\\>0</>) - 0.25 for inner "
      "bolts <n>(bolts "
      "in direction of load transfer)");
  PrintLines.Add(
      "<!>k<\\>1</> = 2.8e<\\>2</>/d<\\>0</> - 1.7 but <= 2.5 for inner bolts <n>(bolts perpendicular to "
      "load "
      "transfer)");
  PrintLines.Add("<!>      and 1.4p<\\>2</>/d<\\>0</> - 1.7 but <= 2.5 for inner bolts <n>(do.)");
  PrintLines.Add("<!>d<\\>0</>: bolt hole diameter (" + I(BoltHoleDiam) +
                 " mm); e<\\>1</>: end distance; e<\\>2</>: edge distance; p<\\>1</>: pitch");
  PrintLines.Add(
      "<!>f<\\>u</> for t = 3-100mm: S275: 410N/mm<2>; S355: 470N/mm<2>  <r>[EC3-1-1 UK NA 2.4: use product "
      "values not "
      "those in EC3]");
}

void TBaseConnect::AddCheckHeading(int n) {
  PrintLines.Add("<½>");
  PrintLines.Add(KeepLines(4) + "<e>" + CheckLabel(n) + ", " + CheckName(n));
  PrintLines.Add("");
}

// A check not made (0 and never run) does not govern; one that came out as no
// resistance, or a negative one, is a failure and governs.
static bool Counts(const TBaseConnect& c, int n) {
  const auto k = static_cast<std::size_t>(n);
  return c.VRd[k] != 0 || c.Made[k];
}

int TBaseConnect::GoverningCheck() {
  if (VRd[0] != 0) return fGovCheck;
  VRd[0] = ConnCheckNA;
  for (int n = 1; n <= 13; ++n)
    if (Counts(*this, n) && VRd[static_cast<std::size_t>(n)] < VRd[0]) {
      VRd[0] = VRd[static_cast<std::size_t>(n)];
      fGovCheck = n;
    }
  return fGovCheck;
}

bool TBaseConnect::Fails() const {
  return FailCount > 0 || FailLines > 0 || !DuctilityCheckOK || VRd[0] <= 0 || VRd[0] < FactLoad;
}

void TBaseConnect::MakeEndLines() {
  const int g = GoverningCheck();
  if (g < 1) {
    // Nothing was checked: no resistance, and the connection cannot be passed.
    VRd[0] = 0;
    AddParaToBoth("Critical design check: none could be made: Connection resistance = 0kN" + OkFail(false));
    return;
  }
  const int dp = VRd[static_cast<std::size_t>(g)] < 100 ? 1 : 0;
  PrintLines.Add("<½>");
  PrintLines.Add(Data.Bolt.No == 1 ? "<e>Rotational capacity check not required"
                                   : "<e>Rotational capacity has not been checked");
  // The support is designed as its own item: what these reactions do to it
  // beyond the bolts' bearing and the plate's punching is said here.
  PrintLines.Add(
      "<e>Local shear of the supporting member's web under the reactions, its bearing where a beam on its "
      "other side shares the bolts, and the supporting member's own design, are not checked by Lintora");
  for (const char* l : {"<½>", "<¨>", "<½>", "<e>Summary:", "", "!2,-50,-58,59"}) PrintLines.Add(l);
  for (int n = 1; n <= 13; ++n) {
    const float v = VRd[static_cast<std::size_t>(n)];
    if (!Counts(*this, n)) continue;
    if (v == VRd[0]) {
      PrintLines.Add("");
      PrintLines.Add("<e><!>" + CheckLabel(n) + "<!>" + CheckName(n) + "<!>" + Fixed(dp, v) + "<!>kN<*> ¬");
      PrintLines.Add("");
    } else {
      PrintLines.Add("<!>" + CheckLabel(n) + "<!>" + CheckName(n) + "<!>" +
                     (v >= 1.7014117e38f ? std::string("N/A") : Fixed(dp, v) + "<!>kN"));
    }
  }
  PrintLines.Add("");
  // The verdict of the governing check's own line: a load equal to it fails there.
  const bool resistanceOk = FactLoad < VRd[0];
  AddParaToBoth("Critical design check: " + I(g) + " - " + CheckName(g) +
                ": Connection resistance = " + Fixed(dp, VRd[0]) + "kN" + Verdict(VRd[0]));
  // What else fails the connection ends both sheets, so that neither ends on
  // an OK the connection does not have.
  if (!DuctilityCheckOK) {
    PrintLines.Add(KeepLines(3) + "<½>");
    DispLines.Add("");
    AddToBoth("Ductility check: " + OkFail(false));
  }
  for (const std::string& r : FailedRules) AddParaToBoth(r + ":" + OKFailText[0]);
  if (resistanceOk && DuctilityCheckOK && FailedRules.empty() && Fails())
    AddParaToBoth("Connection fails on the FAIL line(s) of the calculation" + OkFail(false));
  if (Data.What == WebCleat && Data.Bolt.No == 1)
    AddPrintPara("<e>N.B. Hardened washers are required under bolt heads and nuts <r>[EC3-1-8 3.6.1(11)]");
  if (Data.Bolt.Grade == bg109)
    AddPrintPara(
        "<e>N.B. This connection has been designed using 10.9 bolts; lower strength bolts must not be "
        "substituted");
}

void TBaseConnect::AddReactionLines(const std::string& Other) {
  if (!FromBeam) return;
  std::vector<std::string> lines;
  std::string l = "Design reactions of the beam at R" + I(Data.ReactNo == 2 ? 2 : 1) + ": ";
  // To two decimals, as the beam's reaction table gives them.
  l += BeamDown > 0 ? Fixed(2, BeamDown) + " kN downward" : "none downward";
  l += BeamUp < 0 ? ", " + Fixed(2, -BeamUp) + " kN upward" : ", none upward";
  l += " (upward: permanent actions at <*>g<-><\\>G,inf</> where they hold the beam down, variable actions "
       "at 0 "
       "where they help)";
  lines.push_back(l);
  if (LoadCases.size() > 1) {
    lines.push_back("The " + std::string(Upward ? "upward" : "downward") +
                    " reaction governs and is checked below; the " + (Upward ? "downward" : "upward") +
                    " one is checked the same way: " + Other);
  }
  if (reactionsAtPrint_ >= 0 && reactionsAtPrint_ <= PrintLines.Count())
    PrintLines.InsertLines(reactionsAtPrint_, lines);
  if (reactionsAtDisp_ >= 0 && reactionsAtDisp_ <= DispLines.Count())
    DispLines.InsertLines(reactionsAtDisp_, lines);
}

void TBaseConnect::RunCase(const TLoadCase& Case) {
  FactLoad = Case.Magnitude;
  Upward = Case.Upward;
  reactionsAtPrint_ = reactionsAtDisp_ = -1;
  FailCount = 0;
  FailLines = 0;
  FailedRules.clear();
  Made.reset();
  VRd.fill(0);
  fGovCheck = 0;
  DuctilityCheckOK = true;
  Guard("Connection MakeIntroLines error: ", [this] { MakeIntroLines(); });
  if (!Guard("Connection DoBasicChecks error: ", [this] { DoBasicChecks(); }))
    AddFailReason("The detailing checks could not be made");
  // Detailing that could not be checked is never a pass.
  if (Beam && SupStl && !gradeRefused_ &&
      !Guard(
          "Error encountered checking detailing: ", [this] { CheckDetailingOK(); },
          std::string(KindTexts.Name) + " connection error", false))
    AddFailReason("The detailing checks could not be made");
  if (Beam && SupStl && !webTooShort_ && !gradeRefused_ &&
      !Guard("Connection bolt positions error: ", [this] { CheckBoltPositions(); }))
    AddFailReason("The bolt positions could not be checked");
  if (FailCount == 0) {
    SetEdited(false);
    IsNew = false;
    CheckAll();
    Guard("Connection MakeEndLines error: ", [this] { MakeEndLines(); });
  }
}

void TBaseConnect::Recalc() {
  try {
    Guard("Connection GetBeam error: ", [this] { GetBeam(); });
    Guard("Connection GetSupport error: ", [this] { GetSupport(); });
    Guard("Connection GetLoad error: ", [this] { GetLoad(); });
    Guard("Connection GetGrades error: ", [this] { GetGrades(); });
    CheckBoltDiameter();
    CheckNotchDims();
    // Each load is checked whole; the sheets kept are those of the one that
    // fails, or of the higher utilisation, the downward one on a tie.
    struct TRun {
      std::vector<std::string> Print, Disp;
      float FactLoad;
      bool Upward;
      std::array<float, 14> VRd;
      std::bitset<14> Made;
      int Gov, FailCount, FailLines, PlateLenRaisedFrom, AtPrint, AtDisp;
      std::vector<std::string> FailedRules;
      bool Ductile, WebTooShort, Fails;
      float e1, e2, BoltCSA, BoltCapV;
      int BoltHoleDiam;
    };
    auto keep = [this] {
      return TRun{PrintLines.Lines(),
                  DispLines.Lines(),
                  FactLoad,
                  Upward,
                  VRd,
                  Made,
                  fGovCheck,
                  FailCount,
                  FailLines,
                  PlateLenRaisedFrom,
                  reactionsAtPrint_,
                  reactionsAtDisp_,
                  FailedRules,
                  DuctilityCheckOK,
                  webTooShort_,
                  Fails(),
                  e1,
                  e2,
                  BoltCSA,
                  BoltCapV,
                  BoltHoleDiam};
    };
    auto restore = [this](const TRun& r) {
      PrintLines.Clear();
      PrintLines.InsertLines(0, r.Print);
      DispLines.Clear();
      DispLines.InsertLines(0, r.Disp);
      FactLoad = r.FactLoad;
      Upward = r.Upward;
      VRd = r.VRd;
      Made = r.Made;
      fGovCheck = r.Gov;
      FailCount = r.FailCount;
      FailLines = r.FailLines;
      PlateLenRaisedFrom = r.PlateLenRaisedFrom;
      reactionsAtPrint_ = r.AtPrint;
      reactionsAtDisp_ = r.AtDisp;
      FailedRules = r.FailedRules;
      DuctilityCheckOK = r.Ductile;
      webTooShort_ = r.WebTooShort;
      e1 = r.e1;
      e2 = r.e2;
      BoltCSA = r.BoltCSA;
      BoltCapV = r.BoltCapV;
      BoltHoleDiam = r.BoltHoleDiam;
    };
    auto utilisation = [](const TRun& r) {
      return r.FailCount > 0 || r.VRd[0] <= 0 ? std::numeric_limits<double>::infinity()
                                              : static_cast<double>(r.FactLoad) / r.VRd[0];
    };
    auto result = [](const TRun& r) {
      return (r.FailCount > 0 ? "cannot be checked"
                              : "connection resistance = " + Fixed(r.VRd[0] < 100 ? 1 : 0, r.VRd[0]) + "kN") +
             std::string(r.Fails ? " <e>FAIL<->" : " OK") + " against " + FormatShortValue(r.FactLoad) +
             " kN";
    };
    const int plateLen = Data.PlateLen;
    std::vector<TRun> runs;
    for (const TLoadCase& c : LoadCases) {
      // Each case starts from the input as the first found it.
      Data.PlateLen = plateLen;
      RunCase(c);
      if (LoadCases.size() > 1) runs.push_back(keep());
    }
    if (runs.size() > 1) {
      std::size_t g = 0;
      for (std::size_t k = 1; k < runs.size(); ++k) {
        const bool worse = (runs[k].Fails && !runs[g].Fails) ||
                           (runs[k].Fails == runs[g].Fails && utilisation(runs[k]) > utilisation(runs[g]));
        if (worse) g = k;
      }
      // A failing case is always the one kept, so the verdict shown is the connection's.
      restore(runs[g]);
      AddReactionLines(result(runs[g == 0 ? 1 : 0]));
    } else {
      AddReactionLines("");
    }
    AddNotesToBoth(&Data.Notes);
  } catch (const std::exception& e) {
    // A calculation that stopped part way has no resistance to offer.
    VRd[0] = 0;
    ShowErrorBox("Error", std::string("Connection Recalc error: ") + e.what(), IntroLine());
  }
}

void TBaseConnect::RecalcIfNeeded() {
  if (IsNew || Edited()) Recalc();
}

void TBaseConnect::AddConnCapacLines(platform::TStringList& ts) {
  if (VRd[0] <= 0.01f)
    ts.Add("<!><e>Connection design unsuitable");
  else
    ts.Add("<!>Connection resistance: " + FormatPropertyValue(VRd[0]) + "kN" +
           (Fails() ? "  <e> FAIL" : "  OK"));
}

std::string TBaseConnect::LoadLine() {
  return "Load carried by connection = " + FormatFineValue(FactLoad) + " kN" + (Upward ? " upward" : "");
}
std::string TBaseConnect::CapacityLine() {
  return "Connection capacity = " + FormatPropertyValue(VRd[0]) + " kN";
}

// ---------------------------------------------------------------- plate checks

void TBaseConnect::PlateGrossShear(int Plates) {
  const int hp = Data.PlateLen, tp = Data.PlateThk, fy = PlateFy();
  const double Av = static_cast<double>(static_cast<long long>(hp) * tp) / 1.27;
  const std::string times = Plates == 2 ? "2 x " : "";
  VRd[3] = static_cast<float>(Plates * fy * Av / (std::sqrt(3.0) * 1000));
  PrintLines.Add("  " + CheckLabel(3) +
                 " = A<\\>v</>.f<\\>y,p</>/(<`>3<*>g<-><\\>M0</>)   <r>[NCCI SN017a 5]");
  PrintLines.Add("  A<\\>v</> = t<\\>p</>.h<\\>p</>/1.27 = " + I(hp) + " x " + I(tp) +
                 "/1.27 = " + FormatShortValue(Av) + " mm<2>");
  PrintLines.Add("  " + CheckLabel(3) + " = " + times + FormatShortValue(Av) + " x " + Fixed(0, fy) +
                 "/(<`>3 x 1.0 x 1000) = " + FormatShortValue(VRd[3]) + " kN" + Verdict(VRd[3]));
}

void TBaseConnect::PlateNetShear(int Plates) {
  const double Avn = static_cast<double>(NetPlateLength()) * Data.PlateThk;
  const std::string times = Plates == 2 ? "2 x " : "";
  VRd[4] = static_cast<float>(Plates * Avn * 410 / (std::sqrt(3.0) * 1.1 * 1000));
  PrintLines.Add("  " + CheckLabel(4) +
                 " = A<\\>v,net</>.f<\\>u,p</>/(<`>3<*>g<-><\\>M2</>)   <r>[NCCI SN017a 6]");
  PrintLines.Add("  A<\\>v,net</> = (" + I(Data.PlateLen) + " - " + I(Data.Bolt.No) + " x " +
                 I(BoltHoleDiam) + ") x " + I(Data.PlateThk) + " = " + FormatShortValue(Avn) + " mm<2>");
  PrintLines.Add("  " + CheckLabel(4) + " = " + times + FormatShortValue(Avn) +
                 " x 410/(<`>3 x 1.10 x 1000) = " + FormatShortValue(VRd[4]) + " kN" + Verdict(VRd[4]));
}

void TBaseConnect::PlateBlockShear(int Plates) {
  // The block from the lowest bolt to the top edge and across to the free edge.
  const int tp = Data.PlateThk, fy = PlateFy();
  const double d0 = BoltHoleDiam, e1p = EndDistance(), e2p = Data.PlateWid - Data.Offset;
  const double lv = Data.PlateLen - (e1p + (Data.Bolt.No - 0.5) * d0), Anv = tp * lv;
  const double lt = e2p - 0.5 * d0, Ant = tp * lt;
  VRd[5] = static_cast<float>(Plates * (0.5 * 410 * Ant / 1.1 + fy * Anv / std::sqrt(3.0)) / 1000);
  PrintLines.Add(
      "  " + CheckLabel(5) +
      " = 0.5.f<\\>u,p</>.A<\\>nt</>/<*>g<-><\\>M2</> + f<\\>y,p</>.A<\\>nv</>/(<`>3<*>g<-><\\>M0</>)   "
      "<r>[EC3-1-8 3.10.2(3)]");
  PrintLines.Add("  A<\\>nt</> = net area in tension = " + Trimmed(1, lt) + " x " + I(tp) + " = " +
                 FormatPropertyValue(Ant) + "mm<2>;  A<\\>nv</> = net area in shear = " + Trimmed(1, lv) +
                 " x " + I(tp) + " = " + FormatPropertyValue(Anv) + "mm<2>");
  PrintLines.Add("  " + CheckLabel(5) + " = " + (Plates == 2 ? "2 x " : "") + "(0.5 x " +
                 FormatPropertyValue(410) + " x " + FormatPropertyValue(Ant) + "/1.10 + " +
                 FormatPropertyValue(fy) + " x " + FormatPropertyValue(Anv) +
                 "/(<`>3 x 1.0))/1000 = " + FormatShortValue(VRd[5]) + " kN" + Verdict(VRd[5]));
}

// ---------------------------------------------------------------- beam-web checks

void TBeamWebChecks::Bearing(float Beta) {
  // The supported beam's own fu: its grade decides its bearing resistance.
  const TConnData& D = c.Data;
  const int n = D.Bolt.No, d = D.Bolt.Diam;
  const double d0 = c.BoltHoleDiam, p1 = D.Bolt.Pitch, tw = c.Beam->WebT;
  const double fu = c.SupportedBeamFu();
  // The bolts bear toward the edge the reaction pushes them to: up to the
  // top notch (or the beam's top) under a downward reaction, down to the
  // bottom notch (or the beam's bottom) under an upward one.
  const double e1b = c.BeamWebEndDistance(), e2b = D.Offset - D.EndCl;
  double abVer = std::min(e1b / (3 * d0), 1.0);
  if (n > 1) abVer = std::min(abVer, p1 / (3 * d0) - 0.25);
  const double k1Ver = std::min(2.8 * e2b / d0 - 1.7, 2.5);
  double fbVer = k1Ver * abVer * fu * d * tw / 1250;
  const std::string fuT = Fixed(0, fu);
  auto& P = c.PrintLines;
  P.Add(
      "  F<\\>b,Rd</> = k<\\>1</>.<*>a<-><\\>b</>.f<\\>u</>.d.t<\\>p</>/<*>g<-><\\>M2</>   (f<\\>u</> = "
      "f<\\>u,b1</> = " +
      fuT + " N/mm<2>)");
  P.Add("  e<\\>1</> = " + Trimmed(1, e1b) + " mm " + c.BeamWebEdgeName() +
        "; e<\\>2</> = " + Trimmed(1, e2b) + " mm; k<\\>1</> = " + FormatPropertyValue(k1Ver) +
        "; <*>a<-><\\>b</> = " + FormatPropertyValue(abVer));
  const std::string tail = " x " + I(d) + " x " + Fixed(1, tw) + "/(1.25 x 1000) = ";
  if (n == 1) {
    P.Add("  F<\\>b,Rd</> = " + FormatPropertyValue(k1Ver) + " x " + FormatPropertyValue(abVer) + " x " +
          fuT + tail + FormatShortValue(fbVer) + " kN");
    const double cap = 1.5 * fu * d * tw / 1250;
    if (fbVer > cap) {
      P.Add("  Single bolt row: Reduce F<\\>b,Rd</> in accordance with EC3.1.8 Eq.(3.2)");
      fbVer = cap;
      P.Add("  " + TBaseConnect::CheckLabel(8) + " = F<\\>b,Rd,ver</> = 1.5 x " + fuT + tail +
            FormatShortValue(fbVer) + " kN" + c.Verdict(static_cast<float>(fbVer)));
    } else {
      P.Add("  " + TBaseConnect::CheckLabel(8) + " = F<\\>b,Rd,ver</> = " + FormatShortValue(fbVer) + " kN" +
            c.Verdict(static_cast<float>(fbVer)));
    }
    c.VRd[8] = static_cast<float>(fbVer);
    return;
  }
  const double abHor = std::min({e2b / (3 * d0), c.BoltFub() / fu, 1.0});
  const double k1Hor = std::min({1.4 * p1 / d0 - 1.7, 2.8 * e1b / d0 - 1.7, 2.5});
  const double fbHor = k1Hor * abHor * fu * d * tw / 1250;
  const double v = n / std::sqrt(std::pow(1 / fbVer, 2) + std::pow(n * Beta / fbHor, 2));
  P.Add("  F<\\>b,Rd,ver</> = " + FormatPropertyValue(k1Ver) + " x " + FormatPropertyValue(abVer) + " x " +
        fuT + tail + FormatShortValue(fbVer) + " kN");
  P.Add("  F<\\>b,Rd,hor</> = " + FormatPropertyValue(k1Hor) + " x " + FormatPropertyValue(abHor) + " x " +
        fuT + tail + FormatShortValue(fbHor) + " kN");
  c.VRd[8] = static_cast<float>(v);
  P.Add("  " + TBaseConnect::CheckLabel(8) + " = " + I(n) + "/<`>((1/" + FormatShortValue(fbVer) +
        ")<2> + (" + FormatPropertyValue(Beta) + " x " + I(n) + "/" + FormatShortValue(fbHor) +
        ")<2>) = " + FormatShortValue(c.VRd[8]) + " kN" + c.Verdict(c.VRd[8]));
}

void TBeamWebChecks::GrossShear() {
  const TConnData& D = c.Data;
  const double Dp = c.Beam->Depth, tw = c.Beam->WebT, Av = c.Beam->ShearArea();
  auto& P = c.PrintLines;
  const std::string V = TBaseConnect::CheckLabel(9);
  P.Add("  " + V + " = A<\\>v,b</>.f<\\>y,b1</>/(<`>3<*>g<-><\\>M0</>)   <r>[NCCI SN017a 11]");
  if (D.NDT > 0 && D.NDB > 0) {
    Avb = static_cast<float>((Dp - (D.NDT + D.NDB)) * tw);
    P.Add("   A<\\>v,b</> = (" + Fixed(1, Dp) + " - (" + I(D.NDT) + " + " + I(D.NDB) + ")) x " +
          Fixed(1, tw) + " = " + FormatPropertyValue(Avb) + " mm<2> <n>(Remaining web area only)");
  } else if (D.NDT > 0) {
    Avb = static_cast<float>(Av / 2 + (Dp / 2 - D.NDT) * tw);
    P.Add("   A<\\>v,b</> = A<\\>v</>/2 + (D/2 - NDT)t = " + FormatPropertyValue(Av) + "/2 + (" +
          Fixed(1, Dp) + "/2 - " + I(D.NDT) + ") x " + Fixed(1, tw) + " = " + FormatPropertyValue(Avb) +
          " mm<2>");
    P.Add("  <n>A<\\>vb</> = half gross shear area + remaining web above mid-height");
  } else {
    Avb = static_cast<float>(Av);
    P.Add("   A<\\>v,b</> = A<\\>v</> = " + FormatPropertyValue(Av) +
          " mm<2> <r>[EC3-1-1 6.2.6(3)] <n>(No notches so use gross shear area)");
  }
  const int fy = c.BeamFy();
  c.VRd[9] = static_cast<float>(fy * Avb / (std::sqrt(3.0) * 1000));
  P.Add("  " + V + " = " + FormatPropertyValue(Avb) + " x " + Fixed(0, fy) + "/(<`>3 x 1.0 x 1000) = " +
        FormatShortValue(c.VRd[9]) + " kN" + c.Verdict(c.VRd[9]) + "   <r>[NCCI SN017a 11]");
}

void TBeamWebChecks::NetShear() {
  const TConnData& D = c.Data;
  const double tw = c.Beam->WebT;
  const double net = Avb - D.Bolt.No * c.BoltHoleDiam * tw;
  const int fu = c.SupportedBeamFu();
  c.VRd[10] = static_cast<float>(fu * net / (std::sqrt(3.0) * 1.1 * 1000));
  const std::string V = TBaseConnect::CheckLabel(10);
  auto& P = c.PrintLines;
  P.Add("  " + V + " = A<\\>v,b,net</>.f<\\>u,b1</>/(<`>3<*>g<-><\\>M2</>)    <r>[NCCI SN017a 12]");
  P.Add("  A<\\>v,b,net</> = " + FormatPropertyValue(Avb) + " [A<\\>v,b</>] - (" + I(D.Bolt.No) + " x " +
        I(c.BoltHoleDiam) + " x " + Fixed(1, tw) + ") = " + FormatPropertyValue(net) + " mm<2>");
  P.Add("  " + V + " = " + FormatPropertyValue(net) + " x " + Fixed(0, fu) +
        "/(<`>3 x 1.10 x 1000) = " + FormatShortValue(c.VRd[10]) + " kN" + c.Verdict(c.VRd[10]));
}

void TBeamWebChecks::BlockShear() {
  const TConnData& D = c.Data;
  const double tw = c.Beam->WebT, d0 = c.BoltHoleDiam;
  // The block tears out toward the edge the bolts bear on.
  const double lv = c.BeamWebEndDistance() + (D.Bolt.No - 1.0) * D.Bolt.Pitch - (D.Bolt.No - 0.5) * d0;
  const double lt = (D.Offset - D.EndCl) - 0.5 * d0;
  const double Anv = tw * lv, Ant = tw * lt;
  const int fy = c.BeamFy(), fu = c.SupportedBeamFu();
  c.VRd[11] = static_cast<float>((fy * Anv / std::sqrt(3.0) + 0.5 * fu * Ant / 1.1) / 1000);
  const std::string V = TBaseConnect::CheckLabel(11);
  auto& P = c.PrintLines;
  P.Add("  " + V +
        " = 0.5.f<\\>u,b1</>.A<\\>nt</>/<*>g<-><\\>M2</> + (1/<`>3).f<\\>y,b1</>.A<\\>nv</>/<*>g<-><\\>M0</> "
        "  <r>[EC3-1-8 3.10.2(3)]");
  P.Add("  A<\\>nt</> = net area in tension = " + Trimmed(1, lt) + " x " + Fixed(1, tw) + " = " +
        FormatPropertyValue(Ant) + "mm<2>");
  P.Add("  A<\\>nv</> = net area in shear, " + c.BeamWebEdgeName() + " = " + Fixed(1, lv) + " x " +
        Fixed(1, tw) + " = " + FormatPropertyValue(Anv) + "mm<2>");
  P.Add("  " + V + " = (0.5 x " + FormatPropertyValue(fu) + " x " + FormatPropertyValue(Ant) +
        "/1.10 + (1/<`>3) x " + FormatPropertyValue(fy) + " x " + FormatPropertyValue(Anv) +
        "/1.0)/1000 = " + FormatShortValue(c.VRd[11]) + " kN" + c.Verdict(c.VRd[11]));
}

void TBaseConnect::CheckBeamWeb(float Beta) {
  TBeamWebChecks web(*this);
  const std::function<void()> checks[] = {[&] { web.Bearing(Beta); }, [&] { web.GrossShear(); },
                                          [&] { web.NetShear(); }, [&] { web.BlockShear(); }};
  for (int k = 8; k <= 11; ++k)
    CheckBlock(k, [&] {
      AddCheckHeading(k);
      checks[k - 8]();
    });
}

// ---------------------------------------------------------------- the notched section

namespace {

// A part of a cross-section: a rectangle Width wide from Bottom to Top (mm).
struct TStrip {
  double Bottom, Top, Width;
  double Area() const { return (Top - Bottom) * Width; }
};

// First moment about y of the strip's area on either side of y, summed.
double PlasticMoment(const TStrip& s, double y) {
  auto part = [&](double a, double b) { return b > a ? s.Width * (b - a) * (b - a) / 2 : 0.0; };
  // Below y: from Bottom to min(Top, y), at distances y - z; above likewise.
  const double below =
      part(s.Bottom, std::min(s.Top, y)) + (y > s.Top ? s.Width * (s.Top - s.Bottom) * (y - s.Top) : 0);
  const double above =
      part(std::max(s.Bottom, y), s.Top) + (y < s.Bottom ? s.Width * (s.Top - s.Bottom) * (s.Bottom - y) : 0);
  return below + above;
}

}  // namespace

void TBaseConnect::CheckNotchedBeam() {
  if (Data.ConnTo != cnBeamWeb || !Beam || (Data.NDT <= 0 && Data.NDB <= 0)) return;
  CheckBlock(13, [&] {
    AddCheckHeading(13);
    auto& P = PrintLines;
    const double D = Beam->Depth, tw = Beam->WebT, tf = Beam->FlangeT, B = Beam->Width;
    const int fy = BeamFy();
    const bool both = Data.NDT > 0 && Data.NDB > 0;
    // The section left at the end of the notch, its root fillets left out.
    const double webBottom = Data.NDB > 0 ? Data.NDB : tf, webTop = Data.NDT > 0 ? D - Data.NDT : D - tf;
    const double hw = webTop - webBottom;
    if (hw <= 0) throw std::runtime_error("the notches leave no web");
    std::vector<TStrip> strips{{webBottom, webTop, tw}};
    if (Data.NDB <= 0) strips.push_back({0, tf, B});
    if (Data.NDT <= 0) strips.push_back({D - tf, D, B});
    double A = 0, Ay = 0;
    for (const TStrip& s : strips) {
      A += s.Area();
      Ay += s.Area() * (s.Bottom + s.Top) / 2;
    }
    const double yc = Ay / A;
    double Ixx = 0, lo = D, hi = 0;
    for (const TStrip& s : strips) {
      const double h = s.Top - s.Bottom, m = (s.Bottom + s.Top) / 2;
      Ixx += s.Width * h * h * h / 12 + s.Area() * (m - yc) * (m - yc);
      lo = std::min(lo, s.Bottom);
      hi = std::max(hi, s.Top);
    }
    const double Wel = Ixx / std::max(yc - lo, hi - yc);
    // The plastic neutral axis halves the area.
    double a = lo, b = hi;
    for (int k = 0; k < 100; ++k) {
      const double y = (a + b) / 2;
      double below = 0;
      for (const TStrip& s : strips) below += s.Width * std::clamp(y - s.Bottom, 0.0, s.Top - s.Bottom);
      (below < A / 2 ? a : b) = y;
    }
    const double yp = (a + b) / 2;
    double Wpl = 0;
    for (const TStrip& s : strips) Wpl += PlasticMoment(s, yp);
    // A tee's stem is an outstand from its flange (EN 1993-1-1 Table 5.2):
    // its plastic modulus holds only while the stem is Class 2, with its tip
    // in compression under a downward reaction and in tension under an upward
    // one. The web left between two notches has both long edges free: as an
    // outstand it is Class 2 only within 10 eps, and beyond that its elastic
    // modulus holds, its buckling left to the notch limits below.
    bool plastic = true;
    std::string classLine;
    if (both) {
      const double eps = std::sqrt(235.0 / fy), ct = hw / tw;
      plastic = ct <= 10 * eps;
      classLine =
          "  Web between the notches, both long edges free: as an outstand c/t<\\>w</> = " + Fixed(1, hw) +
          "/" + Fixed(1, tw) + " = " + Fixed(1, ct) + (plastic ? " <= " : " > ") +
          "10<*>e<-> = " + Fixed(1, 10 * eps) + (plastic ? ": Class 2" : ": not Class 2, elastic modulus") +
          "  <r>[EC3-1-1 Table 5.2]";
    } else {
      const double eps = std::sqrt(235.0 / fy), c = hw, ct = c / tw;
      const double flangeFace = Data.NDB > 0 ? webTop : webBottom;  // where the stem meets its flange
      const double inStem = std::clamp(std::fabs(yp - flangeFace), 0.0, c);
      const double tipComp = (c - inStem) / c, rootComp = inStem / c;
      const bool tipOk = tipComp <= 0 || ct <= 10 * eps / tipComp;
      const bool rootOk = rootComp <= 0 || ct <= 10 * eps / (rootComp * std::sqrt(rootComp));
      plastic = tipOk && rootOk;
      classLine =
          "  Stem of the tee: c/t<\\>w</> = " + Fixed(1, c) + "/" + Fixed(1, tw) + " = " + Fixed(1, ct) +
          (plastic ? " within" : " beyond") + " the Class 2 outstand limits, 10<*>e<->/<*>a<-> = " +
          Fixed(1, tipComp > 0 ? 10 * eps / tipComp : 0) + " (tip in compression) and 10<*>e<->/(<*>a<->" +
          "<`><*>a<->) = " + Fixed(1, rootComp > 0 ? 10 * eps / (rootComp * std::sqrt(rootComp)) : 0) +
          " (tip in tension)  <r>[EC3-1-1 Table 5.2]";
    }
    const double W = plastic ? Wpl : Wel;
    const double Av = hw * tw;
    const double Vpl = Av * fy / (std::sqrt(3.0) * 1000);
    const double Mc = W * fy / 1.0e6;
    const double lever = static_cast<double>(Data.NL) + BeamEndGap();
    if (both)
      P.Add("  Section at the end of the notch: the web left between the notches, " + Fixed(1, hw) + " x " +
            Fixed(1, tw) + " mm");
    else
      P.Add("  Section at the end of the notch: a tee, the web " + Fixed(1, hw) + " x " + Fixed(1, tw) +
            " mm on the " + (Data.NDT > 0 ? "bottom" : "top") + " flange " + Fixed(1, B) + " x " +
            Fixed(1, tf) + " mm (root fillets left out)");
    if (!classLine.empty()) P.Add(classLine);
    P.Add("  a = lever arm from the face of the support = notch length + " + BeamEndGapName() + " = " +
          I(Data.NL) + " + " + I(BeamEndGap()) + " = " + Fixed(0, lever) + " mm");
    P.Add("  V<\\>pl,Rd</> = A<\\>v</>.f<\\>y</>/(<`>3<*>g<-><\\>M0</>) = " + FormatPropertyValue(Av) +
          " x " + I(fy) + "/(<`>3 x 1.0 x 1000) = " + FormatShortValue(Vpl) + " kN  <r>[EC3-1-1 6.2.6]");
    if (both)
      P.Add("  M<\\>c,Rd</> = W<\\>" + std::string(plastic ? "pl" : "el") +
            "</>.f<\\>y</>/<*>g<-><\\>M0</> = " + Fixed(1, tw) + " x " + Fixed(1, hw) + "<2>/" +
            (plastic ? "4" : "6") + " x " + I(fy) + "/10<6> = " + FormatShortValue(Mc) +
            " kNm  <r>[EC3-1-1 6.2.5]");
    else
      P.Add("  M<\\>c,Rd</> = W<\\>" + std::string(plastic ? "pl" : "el") +
            "</>.f<\\>y</>/<*>g<-><\\>M0</> = " + FormatPropertyValue(W / 1000) + " x " + I(fy) +
            "/10<3> = " + FormatShortValue(Mc) + " kNm  <r>[EC3-1-1 6.2.5]");
    // The largest shear whose moment V a the section carries with its
    // resistance reduced for that shear (6.2.8): (1 - rho) on the whole section.
    auto reduced = [&](double V) { return (1 - ShearReductionRho(V, Vpl)) * Mc; };
    double VRd13;
    if (lever <= 0 || Mc / lever * 1000 <= Vpl / 2) {
      VRd13 = lever > 0 ? std::min(Mc / lever * 1000, Vpl) : Vpl;
    } else {
      double v0 = Vpl / 2, v1 = Vpl;
      for (int k = 0; k < 100; ++k) {
        const double v = (v0 + v1) / 2;
        (reduced(v) >= v * lever / 1000 ? v0 : v1) = v;
      }
      VRd13 = v0;
    }
    const double ratio = Vpl > 0 ? FactLoad / Vpl : 0;
    if (ratio <= 0.5) {
      P.Add("  V<\\>Ed</>/V<\\>pl,Rd</> = " + FormatShortValue(FactLoad) + "/" + FormatShortValue(Vpl) +
            " = " + Fixed(2, ratio) + " <= 0.5: no reduction for shear  <r>[EC3-1-1 6.2.8(2)]");
    } else {
      const double rho = std::min(1.0, ShearReductionRho(FactLoad, Vpl));
      P.Add("  V<\\>Ed</>/V<\\>pl,Rd</> = " + FormatShortValue(FactLoad) + "/" + FormatShortValue(Vpl) +
            " = " + Fixed(2, ratio) +
            " > 0.5: <*>r<-> = (2V<\\>Ed</>/V<\\>pl,Rd</> - 1)<2> = " + Fixed(3, rho) +
            "; M<\\>V,Rd</> = (1 - <*>r<->)M<\\>c,Rd</> = " + FormatShortValue((1 - rho) * Mc) +
            " kNm  <r>[EC3-1-1 6.2.8(3)]");
    }
    P.Add("  M<\\>Ed</> = V<\\>Ed</>.a = " + FormatShortValue(FactLoad) + " x " + Fixed(0, lever) +
          "/1000 = " + FormatShortValue(FactLoad * lever / 1000) + " kNm");
    VRd[13] = static_cast<float>(VRd13);
    P.Add("  " + CheckLabel(13) + " = the largest V with V.a <= M<\\>V,Rd</> and V <= V<\\>pl,Rd</> = " +
          FormatShortValue(VRd[13]) + " kN" + Verdict(VRd[13]));
    // Local stability of the notched web: within these limits it need not be
    // checked (SCI P358, the notched beam's local stability, for a beam
    // restrained against lateral torsional buckling); beyond them the check
    // is needed and this program does not make it.
    const double lambda = 54.3 * std::sqrt(275.0 / fy), slender = D / tw;
    const double lengthLimit = slender <= lambda ? D : D * std::pow(lambda / slender, 3);
    const double depthLimit = both ? D / 5 : D / 2;
    const int deepest = std::max(Data.NDT, Data.NDB);
    P.Add("");
    P.Add("  Local stability of the notched web need not be checked within:  <r>[SCI P358]");
    // The limits presume the notched end held against lateral torsional
    // buckling, which nothing here knows: the sheet says so.
    P.Add(
        "  (limits for a beam restrained against lateral torsional buckling: the lateral torsional buckling "
        "of "
        "an unrestrained notched beam is not checked)");
    P.Add("  notch depth <= " + std::string(both ? "D/5" : "D/2") + " = " + Fixed(1, depthLimit) +
          " mm; notch length <= " +
          (slender <= lambda
               ? "D = " + Fixed(1, D) + " mm as D/t<\\>w</> = " + Fixed(1, slender) +
                     " <= 54.3<`>(275/f<\\>y</>) = " + Fixed(1, lambda)
               : "D(54.3<`>(275/f<\\>y</>)/(D/t<\\>w</>))<3> = " + Fixed(1, D) + " x (" + Fixed(1, lambda) +
                     "/" + Fixed(1, slender) + ")<3> = " + Fixed(1, lengthLimit) + " mm"));
    const bool within = deepest <= depthLimit && Data.NL <= lengthLimit;
    P.Add("  Notch " + I(Data.NL) + " mm long, " + I(deepest) + " mm deep: " +
          (within ? "local stability check not required"
                  : "local stability of the notched web must be checked; this check is needed and not made") +
          OkFail(within, "Local stability of the notched web: check needed, not made"));
  });
}

std::string ShownBoltGrade(const TConnData& D) {
  return D.BoltGradeUnread.empty() ? D.BoltGradeName() : UnreadSizeShown(D.BoltGradeUnread);
}
