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
#include "timberrc/timber_deflection.h"
#include "timberrc/timber_format.h"

using timber_deflection::OneWay;
using timber_deflection::TWayDeflection;
using timber_deflection::UpwardLine;

namespace {

const char* const TimLoadDurTexts[5] = {"Permanent", "Long term", "Medium term", "Short term",
                                        "Instantaneous"};

std::string Keep4() { return std::string(1, lpKeepLines) + "\x04"; }

// A size, limit or length as typed, as a sheet line shows it: as its
// characters and bounded as a reason shows a size, since a received one may
// be of any length. The record keeps the text whole, to be read and saved as
// given.
std::string ShownSize(const std::string& Text) { return SheetText(UnreadSizeShown(Trim(Text))); }

// A padstone or a plate spreads the load, the condition for k_c,90 above 1.
bool SpreadsLoad(const TBearings& B, int End) {
  const unsigned char t = B.Data.BTyp[static_cast<std::size_t>(End)];
  return t == btypPadstone || t == btypPlate;
}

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

float TFlitchBeam::CantRootBM() {
  const TActionEnvelope& e = LoadList->Envelope();
  double m = 0;
  for (TMemberPart p : {TMemberPart::LHCant, TMemberPart::RHCant})
    if (e.Has(p)) m = std::max(m, -e.MomentOver(p).Least.Value);
  return static_cast<float>(m);
}

void TFlitchBeam::VariableKmod(TCustomBeamLoadList& L, float& K) {
  for (int i = 0; i < L.Count(); ++i) {
    TCustomBeamLoad* ld = L.GetLoad(i);
    if (ld->HasChildList()) {
      if (TCustomBeamLoadList* c = ld->ChildList()) VariableKmod(*c, K);
      continue;
    }
    if (ld->IsDead() || ld->Dur() == duDead) continue;
    const float k = ld->Dur() == duQW ? TimberKmod(tldShort, Data.Wet, false) : KmodFull;
    if (!(K > 0) || k < K) K = k;
  }
}

long& PermanentActionsCount() {
  static long count = 0;
  return count;
}

void TFlitchBeam::PermanentCombination() {
  TBeamLoadList& L = *LoadList;
  // The candidates of a size search share one load list: its permanent
  // actions are worked out once for them all.
  const TPermKey key{&L, LoadDerivationCount(), ProjectInfo.UseEq};
  if (!(holdPerm_ && permKey_ && *permKey_ == key)) {
    PermanentActions();
    permKey_ = key;
  }
  // k_mod scales each strength alike: the larger action/k_mod governs. The
  // envelope's actions take the k_mod of the shortest action that can be in
  // them (EN 1995-1-1 3.1.3): the least of the variable loads' (wind short
  // term), or the permanent one where there is none; the permanent loads
  // alone take k_mod,perm.
  KmodUp = KmodVar;
  PermGovernsShear = KmodPerm > 0 && PermSF / KmodPerm > MaxSF / KmodVar;
  ShearSF = PermGovernsShear ? PermSF : MaxSF;
  KmodShear = PermGovernsShear ? KmodPerm : KmodVar;
  PermGovernsBending = UpGovernsBending = UpGovernsShear = BendBottomEdge = false;
  BendBM = MaxBM;
  KmodBend = KmodVar;
  BendOnSpan = true;
  EdgeWorst[0] = EdgeWorst[1] = TEdgeAction{};
  // Each moment against the edge it compresses, over its own part: a hogging
  // moment (on a span or at a cantilever's root) the bottom edge, a sagging
  // one the top; the largest M/(k_mod.k_crit) governs.
  float governs = -1;
  auto take = [&](float M, float k, bool Bottom, bool OnSpan, bool Perm, bool Up) {
    if (!(std::fabs(M) > 0) || !(k > 0)) return;
    const float kc = KcritOfEdge(Bottom, OnSpan);
    const float w = kc > 0 ? std::fabs(M) / (k * kc) : 0.0f;
    TEdgeAction& e = EdgeWorst[Bottom ? 1 : 0];
    if (!e.Set || w > std::fabs(e.M) / (e.Kmod * e.Kcrit)) e = {true, OnSpan, Perm, Up, std::fabs(M), k, kc};
    if (w > governs) {
      governs = w;
      BendBM = std::fabs(M);
      KmodBend = k;
      PermGovernsBending = Perm;
      UpGovernsBending = Up;
      BendBottomEdge = Bottom;
      BendOnSpan = OnSpan;
    }
  };
  const bool span = L.Span() > 0;
  // The span sags; a cantilever's root hogs, and with it the span beside
  // the support; the span hogs past that only under a lift, and a cantilever
  // sags only under one. The permanent loads alone first: with no variable
  // load they are the same.
  const TActionEnvelope& env = L.Envelope();
  take(PermSpanBM, KmodPerm, false, true, true, false);
  take(SpanSagBM, KmodVar, false, true, false, false);
  const float rootHog = CantRootBM();
  for (const bool onSpan : {false, true}) {
    if (onSpan && !span) continue;
    take(PermCantBM, KmodPerm, true, onSpan, true, false);
    take(rootHog, KmodVar, true, onSpan, false, false);
  }
  take(PermSpanHogBM, KmodPerm, true, true, true, PermSpanHogBM > PermCantBM + 1e-6f);
  take(SpanHogBM, KmodVar, true, true, false, Uplift.Lifts && SpanHogBM > rootHog + 1e-6f);
  take(PermCantSagBM, KmodPerm, false, false, true, true);
  for (TMemberPart p : {TMemberPart::LHCant, TMemberPart::RHCant})
    if (env.Has(p))
      take(static_cast<float>(env.MomentOver(p).Greatest.Value), KmodVar, false, false, false, true);
  // Each support's reaction, of either sign, over the k_mod of what makes it:
  // the bearings and bolts take one k_mod for both.
  bool permBears = false;
  for (int n = 0; n < 2; ++n)
    permBears = permBears || (KmodPerm > 0 && ReactPerm[n] / KmodPerm > ReactAll[n] / KmodVar * (1 + 1e-6f));
  KmodBearing = permBears ? KmodPerm : KmodVar;
}

void TFlitchBeam::PermanentActions() {
  ++PermanentActionsCount();
  TBeamLoadList& L = *LoadList;
  // The permanent parts alone, each at gamma_G,sup or gamma_G,inf, whichever
  // is worse, under 6.10 or the worse of 6.10a and 6.10b.
  const std::unique_ptr<TActionEnvelope> perm = TActionEnvelope::PermanentOnly(L);
  const TActionEnvelope& p = *perm;
  auto bigger = [](const TEnvRange& R) {
    return static_cast<float>(std::max(std::fabs(R.Greatest.Value), std::fabs(R.Least.Value)));
  };
  PermSpanBM = PermSpanHogBM = PermCantBM = PermCantSagBM = PermSF = 0;
  if (p.Has(TMemberPart::Span)) {
    const TEnvRange m = p.MomentOver(TMemberPart::Span);
    PermSpanBM = static_cast<float>(std::max(0.0, m.Greatest.Value));
    PermSpanHogBM = static_cast<float>(std::max(0.0, -m.Least.Value));
  }
  for (TMemberPart c : {TMemberPart::LHCant, TMemberPart::RHCant})
    if (p.Has(c)) {
      const TEnvRange m = p.MomentOver(c);
      PermCantBM = std::max(PermCantBM, static_cast<float>(-m.Least.Value));
      PermCantSagBM = std::max(PermCantSagBM, static_cast<float>(m.Greatest.Value));
    }
  // A cantilever's root shear is asked on its own: a point load at its very
  // tip lies on the part's end, which its range over the part may not see.
  for (TMemberPart c : {TMemberPart::LHCant, TMemberPart::Span, TMemberPart::RHCant})
    if (p.Has(c)) PermSF = std::max({PermSF, bigger(p.ShearOver(c)), bigger(p.RootShear(c))});
  PermBM = std::max({PermSpanBM, PermSpanHogBM, PermCantBM, PermCantSagBM});
  const TActionEnvelope& e = L.Envelope();
  const int supports = L.Span() > 0 ? 2 : 1;
  for (int n = 0; n < 2; ++n) {
    ReactAll[n] = n < supports ? bigger(e.Reaction(n + 1)) : 0.0f;
    ReactPerm[n] = n < supports ? bigger(p.Reaction(n + 1)) : 0.0f;
  }
  // Where a load acts upward: the moment of the lifted sense (the span
  // hogging, a cantilever sagging) and the largest shear of either sign, from
  // the envelope.
  const float span = L.Span();
  Uplift = {};
  SpanHogBM =
      span > 0 ? static_cast<float>(std::max(0.0, -e.MomentOver(TMemberPart::Span).Least.Value)) : 0.0f;
  KmodVar = 0;
  VariableKmod(L, KmodVar);
  if (!(KmodVar > 0)) KmodVar = KmodPerm;
  if (e.AnyUpward()) {
    Uplift.Lifts = true;
    double sag = 0;
    for (TMemberPart c : {TMemberPart::LHCant, TMemberPart::RHCant})
      if (e.Has(c)) sag = std::max(sag, e.MomentOver(c).Greatest.Value);
    Uplift.MOnSpan = SpanHogBM >= sag;
    Uplift.M = Uplift.MOnSpan ? -SpanHogBM : static_cast<float>(sag);
    float v = 0;
    for (TMemberPart c : {TMemberPart::LHCant, TMemberPart::Span, TMemberPart::RHCant})
      if (e.Has(c)) v = std::max({v, bigger(e.ShearOver(c)), bigger(e.RootShear(c))});
    Uplift.V = v;
  }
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
  PrintLines.Add(EdgeName(!BendBottomEdge, e.OnSpan, e.Up) + ": " + source + ";  M = " + TimAuto(e.M) +
                 " kNm, k<\\>mod</> = " + TimFixed(2, e.Kmod) + ", k<\\>crit</> = " + TimFixed(3, kc) +
                 ":  <*>s<-><\\>m,y,d</> = " + TimFixed(2, sigma) +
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

// ---------------------------------------------------------------- bearings

float TFlitchBeam::Kc90(int End) {
  if (End != 1 && End != 2) throw platform::ERangeError("Kc90: bearing end " + std::to_string(End));
  if (!SpreadsLoad(Bearings, End) || IsHardwood()) return 1.0f;
  const float x = End == 1 ? 0.0f : fSpan;
  const float a = 2 * D / 1000;
  if (LoadList && LoadList->HasPLBetween(x - a, x + a)) return 1.0f;
  // 6.1.5(4): glulam takes 1.75 only on a bearing length of 400 mm or less.
  if (Data.IsGlulam && GlulamBearingTooLong(End)) return 1.0f;
  return Data.IsGlulam ? 1.75f : 1.5f;
}

bool TFlitchBeam::GlulamBearingTooLong(int End) const {
  return Bearings.Data.BearWid[static_cast<std::size_t>(End)] > 400;
}

std::string TFlitchBeam::Kc90Line(int End) {
  const float k = Kc90(End);
  std::string why;
  if (k == 1.0f && IsHardwood())
    why = " (hardwood)";
  else if (k == 1.0f && Data.IsGlulam && SpreadsLoad(Bearings, End) && GlulamBearingTooLong(End))
    why = " (glulam, bearing length " + std::to_string(Bearings.Data.BearWid[static_cast<std::size_t>(End)]) +
          " mm > 400 mm)";
  else if (k == 1.0f && SpreadsLoad(Bearings, End))
    why = " (one or more PLs within 2D of bearing)";
  return "Bearing enhancement factor, k<\\>c,90</>  = " + TimFixed(2, k) + why + " <r>[EC5 6.1.5(" +
         (k == 1.0f ? "1" : "4") + ")]";
}

float TFlitchBeam::Fc90d() {
  if (!Data.Grade) return 0;
  return Data.Grade->fc90k * Kmod / GammaM();
}

std::string TFlitchBeam::Fc90dLine() {
  const std::string spec = Data.Grade ? Data.Grade->Spec : "";
  const float fc = Data.Grade ? Data.Grade->fc90k : 0;
  return spec +
         " compressive strength perpendicular to grain, f<\\>c,90,d</> = "
         "f<\\>c,90,k</>.k<\\>mod</>/<*>g<-><\\>M</> = " +
         TimFixed(2, fc) + " x " + TimFixed(2, Kmod) + "/" + TimSig(3, GammaM()) + " = " +
         TimFixed(2, Fc90d()) + " N/mm<2>";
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

void TFlitchBeam::AddHeaderLines() {
  TTimGrade& g = *Data.Grade;
  std::string ref;
  if (SameText(GetSettingStr(cfgTimberDataFile), "DEFAULT")) {
    const std::string gn = Data.GradeName();
    if (Data.IsGlulam)
      ref = LastChar(gn) == 'c' ? " <r> [BS EN 14080:2013 Table 4]" : " <r> [BS EN 14080:2013 Table 5]";
    else
      ref = " <r> [BS EN 338: 2009 Table 1]";
  }
  PrintLines.Add("");
  PrintLines.Add("<n>Timber beam calculation to BS EN1995-1-1 using " + Data.GradeName() + " timber");
  AddToBoth("");
  AddToBoth("<e>Use <s>" + Name() + "   <n>" + TimFixed(1, OWkgm()) + " kg/m approx");
  PrintLines.Add("");
  PrintLines.Add(std::string(IsFlitched ? "Timber: " : "") + "W<\\>el,y</> = " + TimSig(4, Z()) + " cm<3>" +
                 "   I<\\>y</> = " + TimWhole(I()) + " cm<4>");
  if (IsFlitched) {
    PrintLines.Add("");
    PrintLines.Add("Flitch plate: <>>W<\\>el,y</>  = " + TimFixed(1, Plate.Z()) + " cm<3>" +
                   "   I<\\>y</> = " + TimWhole(Plate.I()) +
                   " cm<4>   EI<\\>steel </> = " + TimWhole(Plate.E()) + " x " + TimWhole(Plate.I()) +
                   " x 10<4> = " + TimWhole(Plate.EI()) + " x 10<9> Nmm<2>");
  }
  PrintLines.Add("");
  PrintLines.Add("Timber grade: " + Data.GradeName());
  PrintLines.Add("");
  PrintLines.Add("  Grade bending strength, f<\\>m,k</> = " + FloatToStrMax3DP(g.fmk) + " N/mm<2>" + ref);
  PrintLines.Add("");
  PrintLines.Add("  Grade shear strength, f<\\>v,k</> = " + FloatToStrMax3DP(g.fvk) + " N/mm<2>" + ref);
  PrintLines.Add("");
  PrintLines.Add("  E<\\>0.05</> = " + TimWhole(g.Emin) + " N/mm<2>;  " +
                 "E<\\>0,mean</> = " + TimWhole(g.Emean) + " N/mm<2>" + ref);
  PrintLines.Add("");
  PrintLines.Add("Material partial factor, <*>g<-><\\>M</> = " + TimTrim(2, GammaM()) +
                 "  <r>[EC5 UK Table NA.3]");
  PrintLines.Add("");
  const int sc = static_cast<int>(Data.Wet) + 1;
  PrintLines.Add("Loading modification factor, k<\\>mod</> = " + TimTrim(2, KmodFull) + " (Service class " +
                 std::to_string(sc) + "; Live load duration: " + TimLoadDurTexts[Data.LiveLoadDur] +
                 ")    <r>[EC5 Tables 2.2/3.1]");
  PrintLines.Add("Permanent loads alone: k<\\>mod</> = " + TimTrim(2, KmodPerm) + ";  M = " +
                 TimAuto(PermBM) + " kNm, V = " + TimAuto(PermSF) + " kN;  all loads: M = " + TimAuto(MaxBM) +
                 " kNm, V = " + TimAuto(MaxSF) + " kN  <r>[EC5 3.1.3]");
  if (Uplift.Lifts) {
    // Written only where a load lifts: other sheets stay as they were.
    PrintLines.Add(
        "Uplift (loads that lift at <*>g<-><\\>G,sup</>/<*>g<-><\\>Q</>, the rest at <*>g<-><\\>G,inf</> = "
        "1.0 or 0): k<\\>mod</> = " +
        TimTrim(2, KmodUp) + ";  M = " + TimAuto(std::fabs(Uplift.M)) + " kNm, V = " + TimAuto(Uplift.V) +
        " kN  <r>[EN 1990 Table NA.A1.2(B)]");
    auto which = [](bool Up, bool Perm) {
      return std::string(Up ? "uplift, " : "") + (Perm ? "permanent loads alone" : "all loads");
    };
    PrintLines.Add("Governing combination: bending - " + which(UpGovernsBending, PermGovernsBending) +
                   "; shear - " + which(UpGovernsShear, PermGovernsShear) + " (largest action/k<\\>mod</>)");
  } else {
    PrintLines.Add(std::string("Governing combination: bending - ") +
                   (PermGovernsBending ? "permanent loads alone" : "all loads") + "; shear - " +
                   (PermGovernsShear ? "permanent loads alone" : "all loads") +
                   " (largest action/k<\\>mod</>)");
  }
  PrintLines.Add("");
  std::string ks = "Load sharing factor, k<\\>sys</> = " + TimFixed(1, Ksys());
  if (Data.IsGlulam)
    ks += "  <r>[EC5 6.6(4)]";
  else if (Ksys() != 1.0f)
    ks += "  <r>[EC5 6.6(2)]";
  PrintLines.Add(ks);
  PrintLines.Add("");
  PrintLines.Add("Deflection modification factor, k<\\>def</> = " + TimFixed(2, Kdef()) + " (Service class " +
                 std::to_string(sc) + ", solid timber/glulam/LVL)  <r>[EC5 Table 3.2]");
}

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
    PermanentCombination();
    KhLine.clear();
    Kh = TimberDepthFactor(Data.IsGlulam, Data.IsGlulam ? 0 : Data.Grade->CharDensity(), KhLine, D);
    SetE(Data.Grade->Emean);
    if (CheckAll) AddHeaderLines();
    if (IsFlitched)
      CalcFlitched(CheckAll);
    else
      CalcUnflitched(CheckAll);
    if (CheckAll) AddNotCheckedLines();
    // The bearings carry the end reactions, each with its combination's k_mod.
    Kmod = KmodBearing;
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

// ---------------------------------------------------------------- solid and glulam

void TFlitchBeam::CalcUnflitched(bool CheckAll) {
  TBeamLoadList& L = *LoadList;
  TTimGrade& g = *Data.Grade;
  const double z = Z();

  StageGuard("Error checking bending: ", [&] {
    Kmod = KmodBend;
    Fmyd = Ksys() * g.fmk * Kmod * Kh / GammaM();
    SigmaMyd = z != 0 ? static_cast<float>(BendBM * 1000 / z) : 99999.0f;
    std::string critLine, edgeLine;
    bool readable = true;
    const float lef = BendingLTBLength(readable, edgeLine);
    if (!readable) ReportBadLTBLength(BendBottomEdge ? Data.LTBLengthBottomXP : Data.LTBLengthXP);
    if (BottomLengthUnread()) ReportBadLTBLength(Data.LTBLengthBottomXP);
    KcritValue = Kcrit(lef, readable ? &critLine : nullptr);
    const float fcrit = KcritValue * Fmyd;
    MomentRes = static_cast<float>(z * fcrit / 1000);
    CBV.Z = static_cast<float>(z);
    const bool ok = std::fabs(SigmaMyd) <= fcrit;
    if (!ok)
      AddFailMode(fmBending);
    else if (fcrit > 0 && FlagTest(std::fabs(SigmaMyd), fcrit))
      AddFlagMode(fmBending);
    if (!CheckAll) {
      CheckOtherEdge(SigmaMyd, fcrit, false);
      return;
    }
    PrintLines.Add(Keep4());
    PrintLines.Add("<\xC2\xBD>");
    PrintLines.Add("");
    PrintLines.Add("<h>Bending");
    PrintLines.Add("");
    PrintLines.Add(KhLine);
    PrintLines.Add("");
    PrintLines.Add(
        "Design bending strength, f<\\>m,y,d</> = "
        "f<\\>m,k</>.k<\\>mod</>.k<\\>h</>.k<\\>sys</>/<*>g<-><\\>m</> = " +
        TimFixed(1, g.fmk) + " x " + TimFixed(2, Kmod) + " x " + TimFixed(2, Kh) + " x " +
        TimFixed(1, Ksys()) + "/" + TimFixed(2, GammaM()) + " = " + TimFixed(2, Fmyd) + " N/mm<2>");
    PrintLines.Add("");
    if (!edgeLine.empty()) PrintLines.Add(edgeLine);
    if (!critLine.empty()) {
      PrintLines.Add(critLine);
      PrintLines.Add("  k<\\>crit</>.f<\\>m,y,d</> = " + TimFixed(3, KcritValue) + " x " + TimFixed(2, Fmyd) +
                     " = " + TimFixed(2, fcrit) + " N/mm<2>");
      PrintLines.Add("");
    }
    PrintLines.Add("Design bending stress, <*>s<-><\\>m,y,d</> = " + TimFixed(2, BendBM) + " x 1000/" +
                   TimAuto(z) + " = " + TimFixed(2, SigmaMyd) + " N/mm<2>" + PassFailSuffix(ok));
    PrintLines.Add("");
    PrintLines.Add("Bending resistance = " + TimFixed(2, fcrit) + " x " + TimAuto(z) +
                   "/1000 = " + TimAuto(MomentRes) + " kNm");
    if (!MaxBMOnSpan) PrintLines.Add("<I>(at root of cantilever)");
    CheckOtherEdge(SigmaMyd, fcrit, true);
    DispLines.Add("");
    DispLines.Add("Design bending strength, f<\\>m,y,d</> = " + TimFixed(2, fcrit) + " N/mm<2>");
    DispLines.Add("Bending stress, <*>s<-><\\>m,y,d</> = " + TimFixed(2, SigmaMyd) + " N/mm<2>" +
                  PassFailSuffix(ok));
  });

  StageGuard("Error checking shear: ", [&] {
    Kmod = KmodShear;
    Fvd = Ksys() * g.fvk * Kmod / GammaM();
    const float bef = Kcr * B;
    ShearRes = Fvd * bef * D * 2 / 3000;
    TauVd = (bef > 0 && D > 0) ? ShearSF * 3000 / (2 * bef * D) : 99999.0f;
    CBV.ShrArea = 2 * bef * D / 3;
    const bool ok = std::fabs(TauVd) <= Fvd;
    if (TauVd > Fvd)
      AddFailMode(fmShear);
    else if (FlagTest(std::fabs(TauVd), Fvd))
      AddFlagMode(fmShear);
    if (!CheckAll) return;
    PrintLines.Add(Keep4() + "<\xC2\xBD>");
    PrintLines.Add("<h>Shear");
    PrintLines.Add("");
    PrintLines.Add("Effective width for shear, b<\\>ef</> = k<\\>cr</>.b = 0.67 x " + TimFixed(0, B) + " = " +
                   TimTrim(1, bef) + " mm.<r>  [A1:2008 (6.13a)]");
    PrintLines.Add("");
    PrintLines.Add(
        "Design shear strength, f<\\>v,d</> =  f<\\>v,k</>.k<\\>mod</>.k<\\>sys</>/<*>g<-><\\>m</> = " +
        TimFixed(2, g.fvk) + " x " + TimFixed(2, Kmod) + " x " + TimFixed(1, Ksys()) + "/" +
        TimFixed(2, GammaM()) + " = " + TimFixed(2, Fvd) + " N/mm<2>");
    PrintLines.Add("");
    PrintLines.Add("Design shear stress, <*>t<-><\\>v,d</> = " + TimAuto(ShearSF) + " x 1000 x (3/2)/(" +
                   TimFixed(1, bef) + " x " + TimFixed(0, D) + ")" + " = " + TimFixed(2, TauVd) + " N/mm<2>" +
                   PassFailSuffix(ok));
    if (!MaxSFOnSpan) PrintLines.Add("<I>Max SF is at root of cantilever");
    PrintLines.Add("");
    PrintLines.Add("Shear resistance =  " + TimFixed(2, Fvd) + " x " + TimTrim(1, bef) + " x " +
                   TimFixed(0, D) + " x (2/3)/1000 = " + TimAuto(ShearRes) + " kN");
    DispLines.Add("");
    DispLines.Add("Design shear strength, f<\\>v,d</> = " + TimFixed(2, Fvd) + " N/mm<2>");
    DispLines.Add("Shear stress, <*>t<-><\\>v,d</> = " + TimFixed(2, TauVd) + " N/mm<2>" +
                  PassFailSuffix(ok));
  });

  Kmod = KmodShear;
  const double ei = E() * I() * 1e-5;  // kN m2
  const float kdef = Kdef();
  StageGuard("Error checking deflection: ", [&] {
    if (CheckAll) {
      PrintLines.Add(Keep4());
      PrintLines.Add("<\xC2\xBD>");
      AddToBoth("");
      AddToBoth("<h>Deflection");
      PrintLines.Add("");
      if (L.IsLHCantBeam() || L.IsRHCantBeam()) {
        std::string s = "Final deflection limits: ";
        if (L.IsBeam())
          s += "Span: " + ShownSize(Data.SpanMaxDefXP) + " = " + TimFixed(2, SpanDefLimit) + " mm;";
        if (L.IsLHCantBeam())
          s += " R1 cantilever: " + ShownSize(Data.CantR1MaxDefXP) + " = " + TimFixed(2, CantR1DefLimit) +
               " mm;";
        if (L.IsRHCantBeam())
          s += " R2 cantilever: " + ShownSize(Data.CantR2MaxDefXP) + " = " +
               TimFixed(AutoDecimals(CantR2DefLimit), CantR2DefLimit) + " mm";
        PrintLines.Add(s);
      } else if (L.IsCantOnly()) {
        PrintLines.Add("> Final deflection limit = " + ShownSize(Data.CantR2MaxDefXP) + " = " +
                       TimFixed(AutoDecimals(CantR2DefLimit), CantR2DefLimit) + " mm;");
      } else {
        PrintLines.Add("Final deflection limit = " + ShownSize(Data.SpanMaxDefXP) + " = " +
                       TimFixed(AutoDecimals(SpanDefLimit), SpanDefLimit) + " mm");
      }
      PrintLines.Add(
          "Final deflection, <I>u<i><\\>fin</> = <*>S<-><I>u<i><\\>inst</>(1 + <*>y<-><\\>2</>.k<\\>def</>) "
          "<r> [EC5 2.3.2.2]");
    }
    CBV.EI = static_cast<float>(ei);
    float total = 0;
    if (L.IsBeam()) {
      // Each variable action where it deflects mid-span that way, bending and
      // shear together.
      const double ga = GMean() * B * D;
      const std::vector<TEnvDeflectionPart> parts = L.Envelope().SpanDeflectionParts();
      const double perCoef = ei != 0 ? 1000 / ei : 0.0, perkNm = ga > 0 ? 1.2e6 / ga : 0.0;
      const TWayDeflection down = OneWay(parts, true, perCoef, perkNm);
      const TWayDeflection up = OneWay(parts, false, perCoef, perkNm);
      const auto m = static_cast<float>(down.MomentSum());
      const float uv = m != 0 ? static_cast<float>(1.2 * 1e6 * m / ga) : 0.0f;
      if (CheckAll) {
        PrintLines.Add("");
        PrintLines.Add(
            "Instantaneous mid-span shear deflection, u<\\>inst,v</> = 1.2M<\\>unf</>/(G<\\>mean</>A) "
            "where " +
            GWhere());
        PrintLines.Add("  u<\\>inst,v</> = 1.2 x " + TimAuto(m) + " x 10<6>/(" + GText() + " x " +
                       TimFixed(0, B) + " x " + TimFixed(0, D) + ") = " + TimFixed(2, uv) + " mm");
        PrintLines.Add("");
        PrintLines.Add(
            "<n>Final shear deflection is assumed to increase in proportion to total bending deflection");
        PrintLines.Add("");
        AddToBoth("!-20,-31,-42,-50,-60,-73,80");
        AddToBoth(Keep4().substr(0, 1) + "\x06" + "Mid-span deflections:<!><!>/EI<8> x 1e<!>Inst. mm" +
                  "<!> <\\>def</>k<!> <\\>2</><*>y<-><!>Final mm");
        AddToBoth("!-20,-29,-40,-50,-60,-71,75");
      }
      float sumInst = 0, sumFin = 0;
      for (int d = duDead; d <= duTotal; ++d) {
        const auto dur = static_cast<TLoadDur>(d);
        const auto c = static_cast<float>(down.Coef[static_cast<std::size_t>(d)]);
        const float ui = ei != 0 ? static_cast<float>(c * 1000 / ei) : 0.0f;
        const float uf = ui * (1 + kdef * en1990::Psi2(dur));
        sumInst += ui;
        sumFin += uf;
        if (c != 0 && CheckAll)
          AddToBoth("<!>" + std::string(LoadDurCodes[d]) + ":<!>" + TimFixed(L.DefDP(), c) + "<!>" +
                    TimFixed(2, ui) + "<!>" + TimFixed(2, kdef) + "<!>" + TimFixed(2, en1990::Psi2(dur)) +
                    "<!>" + TimFixed(2, uf));
      }
      const float ufv = sumInst != 0 ? sumFin / sumInst * uv : 0.0f;
      DefInst = sumInst + uv;
      DefFin = sumFin + ufv;
      total = DefFin;
      const bool ok = std::fabs(DefFin) <= std::fabs(SpanDefLimit);
      if (CheckAll) {
        AddToBoth(Keep4().substr(0, 1) + "\x03" + "<!>Shear deflection:<!><!>" + TimFixed(2, uv) +
                  "<!><!><!>" + TimFixed(2, ufv));
        AddToBoth("<!>Total mm.<!><!><U><O>" + TimFixed(2, DefInst) + "<o><u><!><!><!><e><U><O>" +
                  TimFixed(2, DefFin) + "<o><u><-><!>" + PassFailSuffix(ok));
      }
      // A variable action that lifts the span past the permanent ones is
      // checked against the same limit.
      if (const double uf = up.Fin(kdef); up.VariableTaken && uf < 0) {
        const double ui = up.Inst();
        if (CheckAll) {
          AddToBoth("");
          AddToBoth(UpwardLine("mid-span", ui, uf, std::fabs(uf) <= std::fabs(SpanDefLimit)));
        }
        if (std::fabs(uf) > std::fabs(total)) {
          DefInst = static_cast<float>(ui);
          DefFin = total = static_cast<float>(uf);
        }
      }
    }
    if (std::fabs(total) > std::fabs(SpanDefLimit))
      AddFailMode(fmDeflection);
    else if (SpanDefLimit > 0 && FlagTest(std::fabs(total), SpanDefLimit))
      AddFlagMode(fmDeflection);
  });

  if (L.IsBeam()) {
    auto cant = [&](int End) {
      const bool lh = End == 1;
      const float len = lh ? L.LHCantLen() : L.RHCantLen();
      const float limit = lh ? CantR1DefLimit : CantR2DefLimit;
      const double ie = I() * E();
      // Shear deformation at the tip, taken as the span's is (G as there, form
      // factor 1.2 on the whole area): the cantilever's own shear, and the
      // span's under the root moment, which turns the section at the support
      // by M/(L.G.A/1.2), give 1.2M(1 + a/L)/(G.A) with M the root moment.
      // The far cantilever's shear turns the tip up, so it is left out.
      const double span = L.Span(), ga = GMean() * B * D;
      const double shearPerkNm = ga > 0 && span > 0 ? 1.2 * 1e6 * (1 + len / span) / ga : 0.0;
      // Each variable action where it deflects the tip that way, bending and
      // shear together; the root's hogging moment is the shear's.
      const std::vector<TEnvDeflectionPart> parts =
          L.Envelope().TipDeflectionParts(lh ? TMemberPart::LHCant : TMemberPart::RHCant);
      const double perCoef = ie != 0 ? 1e8 / ie : 0.0;
      const TWayDeflection way = OneWay(parts, true, perCoef, -shearPerkNm);
      const auto dead = static_cast<float>(way.Permanent), live = static_cast<float>(way.Variable);
      const float inst = ie != 0 ? static_cast<float>((dead + live) * 1e8 / ie) : 0.0f;
      // The limit is on the final deflection: each category creeps by psi2.k_def.
      const double shearRoot = -way.MomentSum(), shearInst = shearRoot * shearPerkNm;
      const auto delta = static_cast<float>(way.Fin(kdef));
      const float ratio = len > 0 ? delta / (len * 1000) : 0.0f;
      const bool ok = std::fabs(delta) <= limit;
      if (CheckAll) {
        const std::string s = (L.IsLHCantBeam() && L.IsRHCantBeam()) ? "s" : "";
        const std::string head =
            std::string(lh ? "LH" : "RH") + " cantilever final deflection (LL on cant" + s + " only) = ";
        DispLines.Add("");
        DispLines.Add(head + TimFixed(2, delta) + " mm  (" + TimFixed(4, ratio) + " L)" + PassFailSuffix(ok));
        PrintLines.Add("");
        PrintLines.Add(std::string(lh ? "LH" : "RH") + " cantilever instantaneous deflection = (" +
                       TimFixed(2, dead) + "+" + TimFixed(2, live) + ")" + " x 10<8>/(" + TimWhole(E()) +
                       " x " + TimWhole(I()) + ") = " + TimFixed(2, inst) + " mm");
        PrintLines.Add(
            "Instantaneous shear deflection at the tip, u<\\>inst,v</> = 1.2M<\\>root</>(1 + a/L)/"
            "(G<\\>mean</>A) where " +
            GWhere());
        PrintLines.Add("  u<\\>inst,v</> = 1.2 x " + TimAuto(static_cast<float>(shearRoot)) +
                       " x 10<6> x (1 + " + TimTrim(3, len) + "/" + TimTrim(3, L.Span()) + ")/(" + GText() +
                       " x " + TimFixed(0, B) + " x " + TimFixed(0, D) +
                       ") = " + TimFixed(2, static_cast<float>(shearInst)) + " mm");
        PrintLines.Add(head + "<*>S<-><I>u<i><\\>inst</>(1 + <*>y<-><\\>2</>.k<\\>def</>) = " +
                       TimFixed(2, delta) + " mm  (" + TimFixed(4, ratio) + " L)" + PassFailSuffix(ok));
      }
      // A variable action that lifts the tip past the permanent ones.
      const TWayDeflection up = OneWay(parts, false, perCoef, -shearPerkNm);
      float worst = std::fabs(delta);
      if (const double uf = up.Fin(kdef); up.VariableTaken && uf < 0) {
        if (CheckAll) {
          PrintLines.Add("");
          AddToBoth(UpwardLine(std::string(lh ? "LH" : "RH") + " cantilever tip", up.Inst(), uf,
                               std::fabs(uf) <= limit));
        }
        worst = std::max(worst, static_cast<float>(std::fabs(uf)));
      }
      if (std::fabs(worst) > limit)
        AddFailMode(fmCantDef);
      else if (FlagTest(std::fabs(worst), limit))
        AddFlagMode(fmCantDef);
    };
    if (L.IsLHCantBeam()) StageGuard("Error checking R1 cantilever deflection: ", [&] { cant(1); });
    if (L.IsRHCantBeam()) StageGuard("Error checking R2 cantilever deflection: ", [&] { cant(2); });
  }

  if (L.IsCantOnly()) {
    StageGuard("Error checking cantilever deflection: ", [&] {
      PrintLines.Add("");
      AddToBoth("!-20,-31,-42,-50,-60,-73,80");
      AddToBoth(Keep4().substr(0, 1) + "\x06" + "$ End deflections:<!><!>/EI<8> x 1e<!>Inst. mm" +
                "<!> <\\>2</><*>y<-><!> <\\>def</>k<!>Final mm");
      AddToBoth("!-20,-29,-40,-50,-60,-71,75");
      float sumInst = 0, sumFin = 0;
      // Shear at the tip of a cantilever alone is 1.2M_root/(G.A) (G as the span's,
      // form factor 1.2), each category creeping as its bending does.
      const double ga = GMean() * B * D;
      // Each variable action where it deflects the tip that way, bending and
      // shear together; the root's hogging moment is the shear's.
      const std::vector<TEnvDeflectionPart> parts = L.Envelope().TipDeflectionParts(TMemberPart::RHCant);
      const double perCoef = ei != 0 ? 1000 / ei : 0.0, perkNm = ga > 0 ? -1.2e6 / ga : 0.0;
      const TWayDeflection down = OneWay(parts, true, perCoef, perkNm);
      double shearInst = 0, shearFin = 0, root = 0;
      for (int d = duDead; d <= duTotal; ++d) {
        const auto dur = static_cast<TLoadDur>(d);
        const auto c = static_cast<float>(down.Coef[static_cast<std::size_t>(d)]);
        const float ui = ei != 0 ? static_cast<float>(c * 1000 / ei) : 0.0f;
        const float uf = ui * (1 + kdef * en1990::Psi2(dur));
        sumInst += ui;
        sumFin += uf;
        const double m = -down.Moment[static_cast<std::size_t>(d)];
        const double uv = ga > 0 ? 1.2 * m * 1e6 / ga : 0.0;
        root += m;
        shearInst += uv;
        shearFin += uv * (1 + kdef * en1990::Psi2(dur));
        if (c != 0)
          AddToBoth("<!>" + std::string(LoadDurCodes[d]) + ":<!>" + TimFixed(2, c) + "<!>" + TimFixed(2, ui) +
                    "<!>" + TimFixed(2, en1990::Psi2(dur)) + "<!>" + TimFixed(2, kdef) + "<!>" +
                    TimFixed(2, uf));
      }
      DefInst = static_cast<float>(sumInst + shearInst);
      DefFin = static_cast<float>(sumFin + shearFin);
      const bool ok = std::fabs(DefFin) <= CantR2DefLimit;
      AddToBoth(Keep4().substr(0, 1) + "\x03" + "<!>Shear deflection:<!><!>" +
                TimFixed(2, static_cast<float>(shearInst)) + "<!><!><!>" +
                TimFixed(2, static_cast<float>(shearFin)));
      AddToBoth("<!>Total mm.<!><!><U><O>" + TimFixed(2, DefInst) + "<o><u><!><!><!><e><U><O>" +
                TimFixed(2, DefFin) + "<o><u><-><!>" + PassFailSuffix(ok));
      PrintLines.Add("");
      PrintLines.Add(
          "Instantaneous shear deflection at the tip, u<\\>inst,v</> = 1.2M<\\>root</>/(G<\\>mean</>A) "
          "where " +
          GWhere());
      PrintLines.Add("  u<\\>inst,v</> = 1.2 x " + TimAuto(static_cast<float>(root)) + " x 10<6>/(" +
                     GText() + " x " + TimFixed(0, B) + " x " + TimFixed(0, D) +
                     ") = " + TimFixed(2, static_cast<float>(shearInst)) + " mm");
      // A variable action that lifts the tip past the permanent ones.
      const TWayDeflection up = OneWay(parts, false, perCoef, perkNm);
      if (const double uf = up.Fin(kdef); up.VariableTaken && uf < 0) {
        PrintLines.Add("");
        AddToBoth(UpwardLine("tip", up.Inst(), uf, std::fabs(uf) <= CantR2DefLimit));
        if (std::fabs(uf) > std::fabs(DefFin)) {
          DefInst = static_cast<float>(up.Inst());
          DefFin = static_cast<float>(uf);
        }
      }
      if (std::fabs(DefFin) > CantR2DefLimit)
        AddFailMode(fmCantDef);
      else if (FlagTest(std::fabs(DefFin), CantR2DefLimit))
        AddFlagMode(fmCantDef);
    });
  }
}
