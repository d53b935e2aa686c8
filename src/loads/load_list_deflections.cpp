// Deflection coefficients at mid-span and at the cantilever tips, split into
// permanent and imposed, per category, the limits they are checked against,
// and the load table's deflection column.

#include "loads/load_list.h"

#include <cmath>
#include <exception>
#include <string>

#include "core/evaluator.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "loads/action_envelope.h"
#include "loads/load_list_sums.h"
#include "platform/locale.h"

using list_sums::AddTo;
using list_sums::ListSum;
using list_sums::Round2Even;

// Sums the loads' mid-span deflections into permanent and imposed parts, child lists entering
// through their own SpanDefDead and SpanDefLive. An exception is shown to the user and leaves
// fSpanDefs as it was, so as long as that set is not Known() the next request runs the sum again.
void TCustomBeamLoadList::CalcSpanDefs() {
  try {
    float dead = 0, live = 0;
    if (UsesEnvelope()) {
      // Each variable part where it bends the span down.
      const TEnvDeflection d = Envelope().SpanDeflection();
      dead = static_cast<float>(d.Permanent);
      live = static_cast<float>(d.VariableDown);
    } else {
      for (auto& ld : fLoads) {
        if (ld->HasChildList()) {
          TCustomBeamLoadList* child = ld->ChildList();
          AddTo(dead, child->SpanDefDead());
          AddTo(live, child->SpanDefLive());
        } else if (IsImposedDur(ld->Dur())) {
          AddTo(live, ld->LdSpanDefLive());
        } else {
          AddTo(dead, ld->LdSpanDefDead());
        }
      }
    }
    // Rounds only when both parts exceed 1: 3.4 with 0.8 keeps its fractions. Rounding comes
    // before the total is formed, so Total is the sum of the two stored parts and not a separately
    // rounded figure.
    if (dead > 1 && live > 1) {
      dead = static_cast<float>(Round2Even(dead));
      live = static_cast<float>(Round2Even(live));
    }
    fSpanDefs = {dead, live, static_cast<float>(static_cast<double>(dead) + live)};
  } catch (const std::exception& e) {
    ShowErrorBox("CalcSpanDefs error", std::string("Error: ") + e.what());
  }
}

void TCustomBeamLoadList::CalcLHCantDefs() {
  if (UsesEnvelope()) {
    const TEnvDeflection d = Envelope().TipDeflection(TMemberPart::LHCant);
    const auto dead = static_cast<float>(d.Permanent), live = static_cast<float>(d.VariableDown);
    fLHCantDefs = {dead, live, static_cast<float>(static_cast<double>(dead) + live)};
    return;
  }
  // The tip is the list's smallest start, or its owner's when that lies further left: with -1.0
  // here and -1.5 in the owner, x is -1.5. A child's deflections thus refer to the owner's tip and
  // can be added to it.
  float x = fMinFrom;
  if (fOwnerList != nullptr && fOwnerList->MinFrom() <= x) x = fOwnerList->MinFrom();
  float dead = 0, live = 0;
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      TCustomBeamLoadList* child = ld->ChildList();
      AddTo(dead, child->LHCantDefDead());
      AddTo(live, child->LHCantDefLive());
    } else if (IsImposedDur(ld->Dur())) {
      // Its span part would lift the tip: left out.
      AddTo(live, static_cast<double>(ld->LdLHCantLoadLHCantDef(x)) + ld->LdRHCantLoadLHCantDef(x));
    } else {
      AddTo(dead, static_cast<double>(ld->LdLHCantLoadLHCantDef(x)) + ld->LdSpanLoadLHCantDef(x) +
                      ld->LdRHCantLoadLHCantDef(x));
    }
  }
  // Added once for the list after the loop, and to the imposed part only; the true asks for the
  // left tip.
  if (const double lift = SpanLiftTipDeflection(x, true); lift != 0) AddTo(live, lift);
  fLHCantDefs = {dead, live, static_cast<float>(static_cast<double>(dead) + live)};
}

void TCustomBeamLoadList::CalcRHCantDefs() {
  if (UsesEnvelope()) {
    const TEnvDeflection d = Envelope().TipDeflection(TMemberPart::RHCant);
    const auto dead = static_cast<float>(d.Permanent), live = static_cast<float>(d.VariableDown);
    fRHCantDefs = {dead, live, static_cast<float>(static_cast<double>(dead) + live)};
    return;
  }
  // Mirror of the left side: the larger of the list's and its owner's furthest ends.
  float x = fMaxThru;
  if (fOwnerList != nullptr && fOwnerList->MaxThru() >= x) x = fOwnerList->MaxThru();
  const bool withSpan = !(fSpan <= 0);
  float dead = 0, live = 0;
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      TCustomBeamLoadList* child = ld->ChildList();
      AddTo(dead, child->RHCantDefDead());
      AddTo(live, child->RHCantDefLive());
    } else if (!withSpan) {
      // The conditional yields the variable itself, not a copy, so AddTo changes live or dead
      // directly. Without a span only the load's right cantilever term counts, and the lift below
      // is skipped.
      AddTo(IsImposedDur(ld->Dur()) ? live : dead, ld->LdRHCantLoadRHCantDef(x));
    } else if (IsImposedDur(ld->Dur())) {
      AddTo(live, static_cast<double>(ld->LdLHCantLoadRHCantDef(x)) + ld->LdRHCantLoadRHCantDef(x));
    } else {
      AddTo(dead, static_cast<double>(ld->LdLHCantLoadRHCantDef(x)) + ld->LdSpanLoadRHCantDef(x) +
                      ld->LdRHCantLoadRHCantDef(x));
    }
  }
  if (withSpan)
    if (const double lift = SpanLiftTipDeflection(x, false); lift != 0) AddTo(live, lift);
  fRHCantDefs = {dead, live, static_cast<float>(static_cast<double>(dead) + live)};
}

// Computes on first request and keeps the three values together. The reference is to the member
// itself, so a later recalculation shows through it.
const TCustomBeamLoadList::TDefSet& TCustomBeamLoadList::SpanDefs() {
  if (!fSpanDefs.Known()) CalcSpanDefs();
  return fSpanDefs;
}

const TCustomBeamLoadList::TDefSet& TCustomBeamLoadList::LHCantDefs() {
  if (!fLHCantDefs.Known()) CalcLHCantDefs();
  return fLHCantDefs;
}

const TCustomBeamLoadList::TDefSet& TCustomBeamLoadList::RHCantDefs() {
  if (!fRHCantDefs.Known()) CalcRHCantDefs();
  return fRHCantDefs;
}

float TCustomBeamLoadList::SpanDefDead() { return SpanDefs().Dead; }
float TCustomBeamLoadList::SpanDefLive() { return SpanDefs().Live; }
float TCustomBeamLoadList::SpanDefTotal() { return SpanDefs().Total; }
float TCustomBeamLoadList::LHCantDefDead() { return LHCantDefs().Dead; }
float TCustomBeamLoadList::LHCantDefLive() { return LHCantDefs().Live; }
float TCustomBeamLoadList::LHCantDefTotal() { return LHCantDefs().Total; }
float TCustomBeamLoadList::RHCantDefDead() { return RHCantDefs().Dead; }
float TCustomBeamLoadList::RHCantDefLive() { return RHCantDefs().Live; }
float TCustomBeamLoadList::RHCantDefTotal() { return RHCantDefs().Total; }

// Counts only loads whose duration equals LdDur, descending into child lists. Nothing is rounded
// or kept here, unlike SpanDefs, so the figures per duration need not add up to SpanDefTotal.
float TCustomBeamLoadList::SpanDefDur(TLoadDur LdDur) {
  if (UsesEnvelope()) return static_cast<float>(Envelope().SpanDeflection().DownByDur[LdDur]);
  const float sum = ListSum(
      fLoads, [LdDur](TCustomBeamLoadList& c) { return c.SpanDefDur(LdDur); },
      [LdDur](TCustomBeamLoad& ld) -> double { return ld.Dur() == LdDur ? ld.LdSpanDefTotal() : 0; });
  const double lift = LiftDeflection(LdDur, false);
  return lift != 0 ? static_cast<float>(static_cast<double>(sum) + lift) : sum;
}

// Applies only to a member without a span and gives 0 otherwise. The loads' deflections are taken
// at fRHCantLen, not at the furthest load end that CalcRHCantDefs uses.
float TCustomBeamLoadList::CantOnlyDefDur(TLoadDur LdDur) {
  if (fSpan > 0) return 0;
  if (UsesEnvelope())
    return static_cast<float>(Envelope().TipDeflection(TMemberPart::RHCant).DownByDur[LdDur]);
  return ListSum(
      fLoads, [LdDur](TCustomBeamLoadList& c) { return c.CantOnlyDefDur(LdDur); },
      [this, LdDur](TCustomBeamLoad& ld) -> double {
        return ld.Dur() == LdDur ? ld.LdRHCantLoadRHCantDef(fRHCantLen) : 0;
      });
}

float TCustomBeamLoadList::LimitOfLength(float Length, std::string& xp) {
  xp = ReplaceChar('l', 'L', xp);
  if (xp.empty()) return 0;
  std::string text = ReplaceAll("L", "*1000*" + FloatToStrDP(3, false, Length), xp);
  if (FirstChar(text) == '*') text.erase(0, 1);
  // EvaluateLength may alter the text it is given, so this copy is what reveals a correction.
  const std::string before = text;
  const double value = EvaluateLength(text, TLengthUnit::Millimetres, 30);
  // A text the user had to correct, or left uncorrected, is no limit.
  if (text != before || LastExpressionCancelled()) {
    xp = "???";
    return 0;
  }
  return static_cast<float>(value);
}

float TCustomBeamLoadList::Span4L(std::string& xp) { return LimitOfLength(fSpan, xp); }

// ReactNo 1 takes the left cantilever's length, any other number the right one's.
float TCustomBeamLoadList::Cant4L(int ReactNo, std::string& xp) {
  return LimitOfLength(ReactNo == 1 ? fLHCantLen : fRHCantLen, xp);
}

void TCustomBeamLoadList::FillDefTexts() {
  const bool withSpan = fSpan > 0;
  const float governing = withSpan ? SpanDefTotal() : RHCantDefTotal();
  const float m = std::fabs(governing);
  // One precision for the whole column, set by the size of the total: 120 gives 0 decimals, 60
  // gives 1, 5 gives 2 and 0.05 gives 3. The bounds are exclusive, so exactly 100 still gets 1
  // decimal.
  fDefDP = m > 100 ? 0 : m > 25 ? 1 : m > 0.1f ? 2 : 3;
  const char dec = platform::Locale().DecimalSeparator;
  auto write = [&](TCustomBeamLoad* ld) {
    const float v = withSpan ? ld->LdSpanDefTotal() : ld->LdRHCantLoadRHCantDef(fRHCantLen);
    TCustomBeamLoad::TDefText& d = ld->Kept().DefText;
    // The text is formatted again only if the precision, the value or the decimal separator has
    // changed; without the separator in the test, a locale change would leave old texts standing.
    if (d.DP != fDefDP || !SameSingle(d.Value, v) || d.DecimalSeparator != dec)
      d = {fDefDP, v, dec, FloatToStrDP(fDefDP, false, v)};
    ld->ShowListDeflectionText();
  };
  for (auto& ld : fLoads) {
    // A load with a child list gets no text itself; the child's loads do, with this list's
    // precision and span.
    if (ld->HasChildList()) {
      TCustomBeamLoadList* child = ld->ChildList();
      for (int i = 0; i < child->Count(); ++i) write(child->GetLoad(i));
    } else {
      write(ld.get());
    }
  }
}
