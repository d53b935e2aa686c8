#include "timberrc/timber_beam.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "beam/beam.h"
#include "core/evaluator.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "loads/action_envelope.h"
#include "loads/beam_load.h"
#include "model/en1990_combinations.h"
#include "model/markup.h"
#include "model/size_fields.h"
#include "platform/errors.h"
#include "platform/locale.h"
#include "platform/user_interaction.h"
#include "timberrc/timber_format.h"

namespace {

// A size, limit or length as typed, as a sheet line shows it: as its
// characters and bounded as a reason shows a size, since a received one may
// be of any length. The record keeps the text whole, to be read and saved as
// given.
std::string ShownSize(const std::string& Text) { return SheetText(UnreadSizeShown(Trim(Text))); }

}  // namespace

std::string TRectSection::Name() { return TimTrim(2, B) + " x " + TimTrim(2, D); }

TFlitchBeam::TFlitchBeam(TItemTypes Wht, int xId, int wn, TWinOps wco)
    : TRectSection(Wht, xId, wn, wco), Data(xId), Bearings(btTimber, xId) {
  IsNew = true;
  SetE(TimberGrades().Items(0)->Emean);
  Data.CopyDefaults();
  if (!Data.Grade) Data.Grade = TimberGrades().Items(0);
  CBV.IsTimber = true;
  WinCloseOp = wco;
  SetEdited(true);
}

TFlitchBeam::~TFlitchBeam() = default;

// ---------------------------------------------------------------- factors

float TFlitchBeam::Kdef() const {
  // EN 1995-1-1 Table 3.2, solid timber and glulam.
  switch (Data.Wet) {
    case TimSC1:
      return 0.6f;
    case TimSC2:
      return 0.8f;
    case TimSC3:
      return 2.0f;
  }
  return 1.0f;
}

bool TFlitchBeam::IsHardwood() const {
  if (Data.IsGlulam) return false;
  if (Data.Flitched && Data.FlitchIsHardwood) return true;
  // Without a grade nothing tells: the hardwood factors are the smaller ones.
  if (!Data.Grade) return true;
  const std::string spec = Data.Grade->Spec;
  auto classOf = [&spec](const std::string& Lead) {
    return spec.size() > Lead.size() && spec.compare(0, Lead.size(), Lead) == 0 && spec[Lead.size()] >= '0' &&
           spec[Lead.size()] <= '9';
  };
  // EN 338 D classes, and oak by name.
  if (classOf("D")) return true;
  if (spec.find("Oak") != std::string::npos || spec.find("OAK") != std::string::npos) return true;
  // EN 338 C and TR classes are softwood.
  if (classOf("C") || classOf("TR")) return false;
  // Otherwise the density: softwood classes end at 460 kg/m3 (C50), hardwood
  // ones begin above it. A grade of unknown density reads as 600.
  return Data.Grade->CharDensity() > 460;
}

bool TFlitchBeam::FlagTest(double Action, double Resistance) const {
  if (!(Resistance != 0)) return false;
  const auto pc = static_cast<long long>(100 * Action / Resistance);
  return pc > Data.FlagIf;
}

void TFlitchBeam::StageGuard(const std::string& Text, const std::function<void()>& Run) {
  try {
    Run();
  } catch (const std::exception& e) {
    ShowErrorBox("TFlitchBeam.CalcUnflitched error", Text + e.what());
    // A check that could not run never passes.
    AddFailMode(fmCannotHandle);
  }
}

float TFlitchBeam::Kcrit(float Lef, std::string* Line) {
  if (B <= 0 || D <= 0 || !Data.Grade) {
    if (Line) *Line = "";
    return 1.0f;
  }
  if (!(Lef > 0)) {
    // The sheet says what was assumed: no length given means held along it.
    if (Line)
      *Line =
          "Lateral torsional stability: the edge in compression taken as laterally restrained along its "
          "length, "
          "k<\\>crit</> = 1.0  <r>[EC5 6.3.3]";
    return 1.0f;
  }
  const double b = std::min(B, D), h = std::max(B, D);
  const double lef = Lef * 1000.0;
  const double e005 = Data.Grade->Emin;
  double crit;
  std::string how;
  if (!Data.IsGlulam && !IsHardwood()) {
    // (6.32), softwood of solid rectangular section.
    crit = 0.78 * b * b * e005 / (h * lef);
    how = "0.78b<2>E<\\>0.05</>/(h.l<\\>ef</>)";
  } else {
    // (6.31) with G_0.05 = E_0.05/16, for glulam no more than the 540 N/mm2
    // of BS EN 14080 Table 5.
    const double g005 = Data.IsGlulam ? std::min(e005 / 16, 540.0) : e005 / 16;
    const double r = b / h;
    const double itor = (1.0 / 3 - 0.21 * r * (1 - r * r * r * r / 12)) * h * b * b * b;
    const double iz = h * b * b * b / 12;
    const double wy = b * h * h / 6;
    crit = 3.14159265358979 * std::sqrt(e005 * iz * g005 * itor) / (lef * wy);
    how = "<*>p<->(E<\\>0.05</>I<\\>z</>G<\\>0.05</>I<\\>tor</>)<\\>0.5</>/(l<\\>ef</>W<\\>y</>)";
  }
  const double lam = std::sqrt(Data.Grade->fmk / crit);
  double k = 1;
  if (lam > 1.4)
    k = 1 / (lam * lam);
  else if (lam > 0.75)
    k = 1.56 - 0.75 * lam;
  if (Line)
    *Line = "Lateral torsional stability, l<\\>ef</> = " + TimTrim(3, Lef) +
            " m: <*>s<-><\\>m,crit</> = " + how + " = " + TimFixed(2, crit) +
            " N/mm<2>;  <*>l<-><\\>rel,m</> = " + TimFixed(3, lam) + ";  k<\\>crit</> = " + TimFixed(3, k) +
            "  <r>[EC5 6.3.3]";
  return static_cast<float>(k);
}

double TFlitchBeam::GMean() const {
  // BS EN 338 gives G_mean = E_0,mean/16; BS EN 14080 Table 5 gives glulam's
  // as 650 N/mm2 whatever its E, which E/16 overstates.
  const double g = E() / 16.0;
  return Data.IsGlulam ? std::min(g, 650.0) : g;
}

std::string TFlitchBeam::GWhere() const {
  return GMean() < E() / 16.0 ? "(G = G<\\>g,mean</> = 650 N/mm<2>, BS EN 14080)" : "(G = E/16)";
}

std::string TFlitchBeam::GText() const {
  return GMean() < E() / 16.0 ? std::string("650") : "(" + TimWhole(E()) + "/16)";
}

const TFlitchBeam::TLengthRead* TFlitchBeam::Kept(const std::optional<TLengthRead>& K,
                                                  const std::string& Text, float Of) {
  if (!K || K->Text != Text || !(K->Of == Of) || K->Dec != platform::Locale().DecimalSeparator)
    return nullptr;
  return &*K;
}

float TFlitchBeam::LTBLength(bool& Readable) { return ReadLTBLength(Data.LTBLengthXP, ltbRead_, Readable); }

float TFlitchBeam::ReadLTBLength(std::string& XP, std::optional<TLengthRead>& KeptRead, bool& Readable) {
  // Read once, not again for every size candidate or recalculation.
  if (const TLengthRead* k = Kept(KeptRead, XP, 0)) {
    Readable = k->Readable;
    return k->Value;
  }
  KeptRead.reset();
  const unsigned long long asked = platform::InteractionRequests();
  Readable = true;
  float value = 0;
  std::string t = Trim(XP);
  if (!t.empty()) {
    const std::string was = t;
    const double v = EvaluateLength(t, TLengthUnit::Metres, 0);
    if (LastExpressionCancelled() || !std::isfinite(v) || v < 0 || v > MaxMemberLengthM) {
      Readable = false;
    } else {
      if (t != was) XP = t;
      value = static_cast<float>(v);
    }
  }
  // A reading the user was asked about is asked again next time.
  if (platform::InteractionRequests() == asked)
    KeptRead = TLengthRead{XP, 0, platform::Locale().DecimalSeparator, value, Readable};
  return value;
}

float TFlitchBeam::EdgeLength(bool Bottom, bool OnSpan, bool& Readable, std::string* Source) {
  Readable = true;
  TBeamLoadList& L = *LoadList;
  std::string& xp = Bottom ? Data.LTBLengthBottomXP : Data.LTBLengthXP;
  const std::string part = OnSpan ? "the span" : "the cantilever";
  if (Trim(xp).empty()) {
    // A floor deck holds the span's top edge; nothing holds any other edge
    // unless the user says what does.
    if (!Bottom && OnSpan) {
      if (Source) *Source = "held along the span, no l<\\>ef</> given (as by a floor deck)";
      return 0;
    }
    if (Source)
      *Source = std::string(OnSpan ? "free between the supports" : "free over the cantilever") +
                ", no l<\\>ef</> given";
    return OnSpan ? L.Span() : std::max(L.LHCantLen(), L.RHCantLen());
  }
  const float v =
      Bottom ? ReadLTBLength(xp, ltbBottomRead_, Readable) : ReadLTBLength(xp, ltbRead_, Readable);
  if (Source)
    *Source = v > 0 ? "l<\\>ef</> = " + TimTrim(3, v) + " m as given" : "held along its length, as given";
  return v;
}

float TFlitchBeam::KcritOfEdge(bool Bottom, bool OnSpan) {
  bool readable = true;
  const float lef = EdgeLength(Bottom, OnSpan, readable);
  // A length that cannot be read fails the member on its own line.
  return readable ? Kcrit(lef) : 1.0f;
}

namespace {

std::string EdgeName(bool Bottom, bool OnSpan, bool Up) {
  std::string s = Bottom ? "Bottom edge in compression (" : "Top edge in compression (";
  if (OnSpan)
    s += Bottom ? "the span hogging" : "the span sagging";
  else
    s += Bottom ? "a cantilever's root hogging" : "a cantilever's root sagging";
  return s + (Up ? " under uplift)" : ")");
}

}  // namespace

float TFlitchBeam::BendingLTBLength(bool& Readable, std::string& EdgeLine) {
  std::string source;
  const float lef = EdgeLength(BendBottomEdge, BendOnSpan, Readable, &source);
  EdgeLine = EdgeName(BendBottomEdge, BendOnSpan, UpGovernsBending) + " governs bending: " + source;
  return lef;
}

bool TFlitchBeam::BottomLengthUnread() {
  if (Trim(Data.LTBLengthBottomXP).empty() || BendBottomEdge) return false;
  bool readable = true;
  EdgeLength(true, true, readable);
  return !readable;
}

void TFlitchBeam::CheckOtherEdge(float SigmaGov, float FcritGov, bool CheckAll) {
  const TEdgeAction& e = EdgeWorst[BendBottomEdge ? 0 : 1];
  if (!e.Set || !(BendBM > 0) || !(KmodBend > 0)) return;
  bool readable = true;
  std::string source;
  const float lef = EdgeLength(!BendBottomEdge, e.OnSpan, readable, &source);
  if (!readable) return;  // refused on its own line
  const float kc = Kcrit(lef);
  const float kcGov = KcritValue > 0 ? KcritValue : 1.0f;
  const float sigma = SigmaGov * e.M / BendBM;
  const float fcrit = FcritGov * (e.Kmod * kc) / (KmodBend * kcGov);
  const bool ok = std::fabs(sigma) <= fcrit;
  if (!ok) AddFailMode(fmBending);
  if (!CheckAll) return;
  PrintLines.Add("");
  PrintLines.Add(EdgeName(!BendBottomEdge, e.OnSpan, e.Up) + ", " +
                 Classes[static_cast<std::size_t>(e.Class)].Name() + ": " + source +
                 ";  M = " + TimAuto(e.M) + " kNm, k<\\>mod</> = " + TimFixed(2, e.Kmod) +
                 ", k<\\>crit</> = " + TimFixed(3, kc) + ":  <*>s<-><\\>m,y,d</> = " + TimFixed(2, sigma) +
                 " N/mm<2>, k<\\>crit</>.f<\\>m,y,d</> = " + TimFixed(2, fcrit) + " N/mm<2>" +
                 PassFailSuffix(ok) + "  <r>[EC5 6.3.3]");
}

std::vector<std::string> TFlitchBeam::RefusedInputs() {
  std::vector<std::string> r = LoadList ? LoadList->UnreadReasons() : std::vector<std::string>{};
  r.insert(r.end(), sizeFaults_.begin(), sizeFaults_.end());
  for (const std::string& why : Data.Unread.Reasons()) r.push_back(SheetText(why));
  if (Data.Flitched && !Data.IsGlulam) {
    if (!(Plate.B > 0) &&
        std::find(r.begin(), r.end(),
                  "Flitch plate thickness \"" + ShownSize(Data.fbXP) + "\" cannot be read") == r.end())
      r.push_back("Flitch plate thickness " + ShownSize(Data.fbXP) + " mm");
    if (!(Plate.D > 0)) r.push_back("Flitch plate depth " + TimTrim(1, Plate.D) + " mm");
    // The plate lies between the timbers: it can be no deeper than they are.
    if (Plate.D > D && D > 0)
      r.push_back("Flitch plate depth " + TimTrim(1, Plate.D) + " mm exceeds the timber depth " +
                  TimTrim(1, D) + " mm");
  }
  return r;
}

void TFlitchBeam::ReportBadLTBLength(const std::string& XP) {
  const std::string line = "<e>Lateral buckling length \"" + ShownSize(XP) +
                           "\" cannot be read: lateral torsional stability not checked<->";
  AddToBoth("");
  AddToBoth(line);
  AddFailMode(fmCannotHandle);
}

// ---------------------------------------------------------------- names

std::string TFlitchBeam::Name() {
  std::string w, d;
  if (!Data.bXP.empty() && Data.bXP != "0") {
    w = ShownSize(TrimLeftChar('?', Data.bXP));
    d = Data.IsGlulam ? std::to_string(Data.GlulamLamCt * Data.GlulamLamThk) : TimFixed(0, D);
  } else {
    w = TimFixed(0, B);
    d = TimFixed(0, D);
  }
  std::string s = w + " x " + d;
  if (Data.IsGlulam)
    s += " " + Data.GradeName() + " Glulam<-> (" + std::to_string(Data.GlulamLamCt) + " x " +
         std::to_string(Data.GlulamLamThk) + " mm laminations)";
  else {
    s += " " + Data.GradeName();
    if (Data.Flitched) s += " + " + Plate.Name() + " flitch plate";
  }
  return s;
}

std::string TFlitchBeam::GetCaption() {
  std::string c;
  if (MemberFails()) c += "!!! ";
  if (Data.FlagSet && MemberFlagged()) c += "??? ";
  c += std::to_string(Id()) + ": TIMBER " + (Chk ? "CHECK" : "DESIGN") + "  [" +
       ReplaceAll(" x ", "x", Name()) + "]";
  return MarkupToPlainText(c);
}

float TFlitchBeam::OWkgm() {
  const int rho = Data.Grade ? Data.Grade->MeanDensity() : 0;
  float w = static_cast<float>(rho > 0 ? rho : 500) * (B / 1000) * (D / 1000);
  if (IsFlitched) w += 7860 * (Plate.B / 1000) * (Plate.D / 1000);
  return w;
}

float TFlitchBeam::BoltsNeeded(int End) const {
  if (End == 1) return BoltsNeededR1;
  if (End == 2) return BoltsNeededR2;
  throw platform::ERangeError("BoltsNeeded: bearing end " + std::to_string(End));
}

bool TFlitchBeam::Renumber(int OldId, int NewId) {
  bool r = false;
  if (Bearings.Renumber(OldId, NewId)) r = true;
  if (OldId == Id()) {
    SetEdited(true);
    SetId(NewId);
    Data.SetId(NewId);
    Bearings.Id = NewId;
    r = true;
  }
  return r;
}

// ---------------------------------------------------------------- sizes

namespace {

// Beyond any timber section or flitch plate, in mm.
constexpr double MaxTimberSize = 10000;

// The value of a size text; a corrected text is stored back and reported.
// Infinity for a size beyond MaxTimberSize. The correction takes a text of
// any length, as the editor's fields do: a longer one is never cut.
float EvalSize(std::string& Text, int Id, const std::string& What, int MaxLen = 0) {
  const std::string was = Text;
  const double v = EvaluateLength(Text, TLengthUnit::Millimetres, MaxLen);
  if (Text != was)
    ShowErrorBox("Item " + std::to_string(Id), "Please check " + What + " as it has been changed to " + Text,
                 "Was: " + was);
  // Beyond any timber or plate: not a size, and never into single precision.
  if (!(std::fabs(v) <= MaxTimberSize)) return std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

std::string BeyondAnyTimber(const std::string& What, const std::string& Text) {
  return What + " " + ShownSize(Text) + " mm is beyond any that could be built (" +
         FloatToStrDP(0, true, MaxTimberSize) + " mm)";
}

std::string PlateDepthText(const std::string& fdXP, const std::string& Depth) {
  return ReplaceAll("d", Depth, ReplaceAll("D", Depth, fdXP));
}

}  // namespace

void TFlitchBeam::ReadSizes() {
  // "?" (or nought) asks for the size; one below nought is no timber, and
  // one that cannot be read no size: each is kept as typed to be refused.
  sizeFaults_.clear();
  if (FirstChar(Data.bXP) == '?')
    B = 0;
  else {
    B = EvalSize(Data.bXP, Id(), "timber width");
    if (LastExpressionCancelled())
      sizeFaults_.push_back("Timber width \"" + ShownSize(Data.bXP) + "\" cannot be read");
    else if (std::isinf(B))
      sizeFaults_.push_back(BeyondAnyTimber("Timber width", Data.bXP));
    else if (B < 0)
      sizeFaults_.push_back("Timber width " + ShownSize(Data.bXP) + " mm");
    if (!(B > 0) || std::isinf(B)) B = 0;
  }
  if (Data.dXP.empty()) Data.dXP = "?";
  bool depthUnread = false;
  if (FirstChar(Data.dXP) == '?')
    D = 0;
  else {
    D = EvalSize(Data.dXP, Id(), "timber depth");
    depthUnread = LastExpressionCancelled();
  }
  if (depthUnread) {
    sizeFaults_.push_back("Timber depth \"" + ShownSize(Data.dXP) + "\" cannot be read");
    D = 0;
  } else if (std::isinf(D)) {
    sizeFaults_.push_back(BeyondAnyTimber("Timber depth", Data.dXP));
    D = 0;
  } else if (D < 0) {
    sizeFaults_.push_back("Timber depth " + ShownSize(Data.dXP) + " mm");
    D = 0;
  } else if (!(D > 0) && FirstChar(Data.dXP) != '?') {
    // Nought asks for the depth; one already asked for ("? 195", the depth
    // last found) keeps its text while the beam is refused on another field.
    Data.dXP = "?";
    D = 0;
  }
  TBeamLoadList& L = *LoadList;
  // A limit that cannot be read is kept as typed and refuses the member;
  // one of nothing takes the usual limit. A limit read before from the same
  // text over the same length is not read again.
  auto limit = [&](int Slot, std::string& XP, const std::function<float(std::string&)>& Read, float Of,
                   bool& Unread) {
    Unread = false;
    std::optional<TLengthRead>& kept = limitsRead_[Slot];
    if (const TLengthRead* k = Kept(kept, XP, Of)) return k->Value;
    kept.reset();
    const unsigned long long asked = platform::InteractionRequests();
    const std::string typed = XP;
    const float v = Read(XP);
    Unread = XP == "???" && typed != "???";
    if (Unread) {
      XP = typed;
      sizeFaults_.push_back("Deflection limit \"" + ShownSize(typed) + "\" cannot be read");
    } else if (platform::InteractionRequests() == asked && XP != "???") {
      kept = TLengthRead{XP, Of, platform::Locale().DecimalSeparator, v, true};
    }
    return v;
  };
  auto span = [&L](std::string& x) { return L.Span4L(x); };
  auto lh = [&L](std::string& x) { return L.Cant4L(1, x); };
  auto rh = [&L](std::string& x) { return L.Cant4L(2, x); };
  bool unread = false;
  SpanDefLimit = limit(0, Data.SpanMaxDefXP, span, L.Span(), unread);
  if (L.IsBeam() && !(SpanDefLimit > 0) && !unread) {
    Data.SpanMaxDefXP = "L/250";
    SpanDefLimit = limit(0, Data.SpanMaxDefXP, span, L.Span(), unread);
  }
  CantR1DefLimit = limit(1, Data.CantR1MaxDefXP, lh, L.LHCantLen(), unread);
  if (L.IsLHCantBeam() && !(CantR1DefLimit > 0) && !unread) {
    Data.CantR1MaxDefXP = "L/125";
    CantR1DefLimit = limit(1, Data.CantR1MaxDefXP, lh, L.LHCantLen(), unread);
  }
  CantR2DefLimit = limit(2, Data.CantR2MaxDefXP, rh, L.RHCantLen(), unread);
  if (L.IsRHCantBeam() && !(CantR2DefLimit > 0) && !unread) {
    Data.CantR2MaxDefXP = "0.0015L";
    CantR2DefLimit = limit(2, Data.CantR2MaxDefXP, rh, L.RHCantLen(), unread);
  }
  IsFlitched = Data.Flitched && !Data.IsGlulam;
  if (IsFlitched) {
    Plate.B = EvalSize(Data.fbXP, Id(), "flitch plate width");
    if (LastExpressionCancelled()) {
      sizeFaults_.push_back("Flitch plate thickness \"" + ShownSize(Data.fbXP) + "\" cannot be read");
    } else if (std::isinf(Plate.B)) {
      sizeFaults_.push_back(BeyondAnyTimber("Flitch plate thickness", Data.fbXP));
      Plate.B = 0;
    }
  } else {
    Plate.B = 0;
    Plate.D = 0;
  }
}

void TFlitchBeam::AutoSelect() {
  IsNew = false;
  if (!LoadList) LoadList = GetItemBeamLoads(Id());
  if (!LoadList) return;
  if (Data.dXP.empty()) Data.dXP = "?";
  if (Data.bXP.empty()) Data.bXP = "?";
  ReadSizes();
  // On a span or load that cannot be read no size can be found: the sizes
  // asked for keep their texts, the last found, until it can.
  const bool loadsRefused = !LoadList->UnreadReasons().empty();
  // Both sizes asked for: the width starts from the least. A width kept
  // because it cannot be read is never replaced.
  if (B == 0 && D == 0 && sizeFaults_.empty() && !loadsRefused) {
    Data.bXP = IsFlitched ? "2No 50" : "50";
    B = IsFlitched ? 100.0f : 50.0f;
  }
  MakeDefault();
  Chk = false;
  if (!sizeFaults_.empty() || !Data.Unread.Empty() || loadsRefused) {
    // No size is sought for a member typed with one below nought, or given
    // one that cannot be read.
    Calc(true);
    Chk = true;
  } else if (B > 0 && D > 0) {
    if (IsFlitched) {
      std::string t = PlateDepthText(Data.fdXP, Data.dXP);
      const std::string before = t;
      Plate.D = EvalSize(t, Id(), "flitch plate depth", static_cast<int>(t.size()));
      if (t != before) Data.fdXP = t;
      if (std::isinf(Plate.D)) {
        sizeFaults_.push_back(BeyondAnyTimber("Flitch plate depth", t));
        Plate.D = 0;
      }
    }
    Calc(true);
    Chk = true;
  } else if (B == 0) {
    AutoWidth();
  } else {
    AutoDepth();
  }
  MakeDefault();
}

void TFlitchBeam::NoLoadLines() {
  DispLines.Clear();
  DispLines.Add(std::to_string(Id()) + " TIMBER CALCULATION");
  DispLines.Add("");
  DispLines.Add("NO BEAM LOAD ENTERED");
}

// ---------------------------------------------------------------- driver

void TFlitchBeam::AddNotCheckedLines() {
  PrintLines.Add("");
  PrintLines.Add(
      "Lateral buckling lengths l<\\>ef</> as given: the supports' restraint against twist, the loads' "
      "form and the edge they act on (not checked by Lintora)  <r>[EC5 6.3.3, Table 6.1]");
  PrintLines.Add(
      "Vibration of a floor: its fundamental frequency, unit point load deflection and impulse velocity "
      "(not checked by Lintora)  <r>[EC5 7.3]");
  PrintLines.Add("Fire resistance (not checked by Lintora)  <r>[EN 1995-1-2]");
  // Timbers side by side, or either side of a plate, buckle as one only as
  // far as their fixings make them: (6.31) and (6.32) take one solid width.
  bool readable = true;
  bool lengthGiven = false;
  for (int e = 0; e < 2; ++e)
    if (EdgeWorst[e].Set) lengthGiven = lengthGiven || EdgeLength(e == 1, EdgeWorst[e].OnSpan, readable) > 0;
  if (lengthGiven && (IsFlitched || LowerCase(Data.bXP).find("no") != std::string::npos))
    PrintLines.Add(
        "Lateral torsional stability of timbers side by side taken as of one solid width, their fixings "
        "making them act as one (not checked by Lintora)  <r>[EC5 6.3.3]");
  if (!IsFlitched) return;
  PrintLines.Add(
      "Bolt spacing along the grain and end distances in the timbers (not checked by Lintora)  <r>[EC5 "
      "8.5.1.1, "
      "Table 8.4]");
  PrintLines.Add(
      "Splitting of the timbers by the bolt forces across the grain, F<\\>90,Rd</> (not checked by "
      "Lintora)  <r>[EC5 8.1.4]");
  PrintLines.Add(
      "Bolt bearing on the plate and the bolts' spacing and end distances in it (not checked by Lintora)  "
      "<r>[EC3-1-8 3.5, 3.6]");
  PrintLines.Add(
      "Lateral torsional buckling of the plate: taken as held by the timbers it is bolted between (not "
      "checked by Lintora)");
}

bool TFlitchBeam::Calc(bool CheckAll) {
  try {
    ZapFailModes();
    if (!LoadList) LoadList = GetItemBeamLoads(Id());
    if (!LoadList) throw platform::Exception("no load list");
    TBeamLoadList& L = *LoadList;
    L.EnsureCurrent();
    fSpan = L.Span();
    if (L.Span() + L.RHCantLen() == 0) {
      bool loaded = false;
      for (int i = 0; i < L.Count(); ++i) loaded = loaded || L.GetLoadTypCh(i) != 'O';
      NoLoadLines();
      if (!loaded) return true;
      // Loads on no member are not a member that passes.
      PrintLines.Clear();
      AddToBoth("");
      AddToBoth("<e>" + L.NoSpanReason() + ": the beam has not been checked" + PassFailSuffix(false));
      AddFailMode(fmCannotHandle);
      SetEdited(false);
      return false;
    }
    SetEdited(false);
    PrintLines.Clear();
    DispLines.Clear();
    if (const std::vector<std::string> refused = RefusedInputs(); !refused.empty()) {
      AddToBoth("");
      AddToBoth("<e>Use <s>" + Name());
      for (const std::string& r : refused) {
        AddToBoth("");
        AddToBoth("<e>" + r + ": not checked" + PassFailSuffix(false));
      }
      AddFailMode(fmCannotHandle);
      AddToBoth("");
      AddToBoth("<e>" + FailMsg(0));
      if (CheckAll) AddNotesToBoth(&Data.Notes);
      return false;
    }
    if (!Data.Grade) Data.Grade = TimberGrades().Items(Data.GradeNo >= 0 ? Data.GradeNo : 0);

    MaxBM = std::fabs(L.SpanMaxBM().LdValue);
    // The span's sagging from the envelope of every placing of either sign.
    SpanSagBM =
        L.Span() > 0
            ? std::max(0.0f, static_cast<float>(L.Envelope().MomentOver(TMemberPart::Span).Greatest.Value))
            : 0.0f;
    MaxBMOnSpan = true;
    MaxSF = std::fabs(L.SpanMaxSF(loMax).LdValue);
    MaxSFOnSpan = true;
    // Each cantilever over its whole length, its root asked on its own too: a
    // point load at the very tip lies on the part's end.
    {
      const TActionEnvelope& env = L.Envelope();
      auto larger = [](const TEnvRange& R) { return static_cast<float>(std::fabs(R.Larger().Value)); };
      for (TMemberPart c : {TMemberPart::LHCant, TMemberPart::RHCant}) {
        if (!env.Has(c)) continue;
        const float bm = std::max(larger(env.MomentOver(c)), larger(env.RootMoment(c)));
        const float sf = std::max(larger(env.ShearOver(c)), larger(env.RootShear(c)));
        if (bm > MaxBM) {
          MaxBM = bm;
          MaxBMOnSpan = false;
        }
        if (sf > MaxSF) {
          MaxSF = sf;
          MaxSFOnSpan = false;
        }
      }
    }

    Kmod = TimberKmod(Data.LiveLoadDur, Data.Wet, false);
    KmodFull = Kmod;
    KmodPerm = TimberKmod(tldPerm, Data.Wet, false);
    GoverningClasses();
    KhLine.clear();
    Kh = TimberDepthFactor(Data.IsGlulam, Data.IsGlulam ? 0 : Data.Grade->CharDensity(), KhLine, D);
    SetE(Data.Grade->Emean);
    if (CheckAll) AddHeaderLines();
    if (IsFlitched)
      CalcFlitched(CheckAll);
    else
      CalcUnflitched(CheckAll);
    if (CheckAll) AddNotCheckedLines();
    // The bearings carry the end reactions, each class with its own k_mod;
    // asked without one, the strength is that of all the actions.
    Kmod = Classes.back().Class.Kmod;
    if (MemberFails()) {
      AddToBoth("");
      AddToBoth("<e>" + FailMsg(0));
    }
    if (CheckAll) AddNotesToBoth(&Data.Notes);
    if (CheckAll) RedoBearings();
    MakeDefault();
    return MemberOK();
  } catch (const std::exception& e) {
    ShowErrorBox("TFlitchBeam.Calc error", std::string("Error: ") + e.what());
    AddFailMode(fmCannotHandle);
    return false;
  }
}
