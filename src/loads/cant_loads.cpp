/*
 * Turns the typed texts of uniform, own weight, varying and point loads on a cantilever into
 * numbers, and answers for their reaction, shear, moment and deflection. EvaluateLoad reads
 * positions and values first, then CalcLoadParts derives the total and where it acts. Queries call
 * Redo when fEdited is set, so a change to a text has to set that flag. The whole load sits in the
 * RH cantilever part and lands on R1, with the other parts held at 0. A point load may instead
 * draw its value from a child list of brought-forward loads, refilled when it is evaluated.
 */
#include "loads/cant_loads.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "loads/exact_integral.h"
#include "loads/load_kinds.h"
#include "loads/load_list.h"
#include "platform/errors.h"

namespace {

std::string ItemFooter(int OwnerId) { return "Item " + std::to_string(OwnerId); }

// A text of spaces alone counts as blank, just like an empty one.
bool IsBlank(const std::string& S) { return RemoveChar(' ', S).empty(); }

// "2l" typed for "2L": the first "l", when it follows a digit.
void UpperEllAfterDigit(std::string& S) {
  const auto ell = S.find('l');
  // The test for ell > 0 has to come before S[ell - 1]: in "l/2" the letter is at index 0 and has
  // nothing before it. "1.5l" becomes "1.5L".
  if (ell != std::string::npos && ell > 0 && S[ell - 1] >= '0' && S[ell - 1] <= '9') S[ell] = 'L';
}

// One factory per kind, so that its address can be registered under a type letter. The caller
// receives ownership of the new load; Owner is just the list it is told it belongs to.
template <class Kind>
std::unique_ptr<TCustomBeamLoad> MakeKind(const TBeamLoadRec& Source, TCustomBeamLoadList* Owner) {
  auto ld = std::make_unique<Kind>(Source, Owner);
  // Each kind derives itself from its texts' values and the lengths alone.
  ld->KeepDerivations();
  return ld;
}

// Minus the moment about x of the moment diagram between the fixed end and
// the point x, integrated exactly between the load's ends From and Thru. BM is
// the load's unfactored moment at a position.
template <class Moment>
float TipDeflection(Moment BM, double x, double From, double Thru) {
  // Moments of positive loads are negative here, so the minus gives a positive deflection, not yet
  // divided by any stiffness. From and Thru are break points because the moment changes its
  // formula there. For a point load of 3 at 2 and x = 2, the integral of 3(2 - y)² from 0 to 2
  // gives 8, the same as P a³ / 3.
  return static_cast<float>(-exact_integral::Piecewise(
      [&](double y) { return static_cast<double>(BM(static_cast<float>(y))) * (x - y); }, 0, x,
      {From, Thru}));
}

// Positions on a cantilever run from the fixed end: a negative one is set to
// 0 and marked for the evaluator to ask again.
void RejectNegativeStart(TCustomBeamLoad& Ld, std::string& FromXP, float& From) {
  ShowErrorBox("Invalid load position",
               Ld.LdName() + ":  negative load start positions not valid for cantilevers",
               ItemFooter(Ld.OwnerId()));
  // Text and number are changed together so that they agree. The edited flag is left to the
  // callers, which set it after this returns.
  FromXP = "? 0";
  From = 0;
}

}  // namespace

void RegisterCantLoadKinds() {
  SetBeamLoadCreator('O', true, &MakeKind<TCantLoadOW>);
  SetBeamLoadCreator('R', true, &MakeKind<TCantLoadRL>);
  SetBeamLoadCreator('V', true, &MakeKind<TCantLoadVL>);
  SetBeamLoadCreator('P', true, &MakeKind<TCantLoadPL>);
}

// ================================================================ shared

void TCantLoad::CalcLdSpanDefs() { fLdSpanLoadSpanDef = fLdLHCantLoadSpanDef = fLdRHCantLoadSpanDef = 0; }

// The fixed end is the one support, so R1 carries the full load and CalcR2Comps leaves nothing for
// R2.
void TCantLoad::CalcR1Comps() {
  fLdR1UnfLHCantLoad = fLdR1UnfSpanLoad = 0;
  fLdR1UnfRHCantLoad = LdRHCantLoadUnf();
}

void TCantLoad::CalcR2Comps() { fLdR2UnfLHCantLoad = fLdR2UnfSpanLoad = fLdR2UnfRHCantLoad = 0; }

// Loads are stored unfactored; the factor for the equation is applied at the time of asking, so
// one evaluation serves all equations.
float TCantLoad::ReactR1(TEquation Equation) {
  if (fEdited) Redo();
  return static_cast<float>(static_cast<double>(LdRHCantLoadUnf()) * LoadFactor(Equation));
}

float TCantLoad::ReactR2(TEquation /*Equation*/) { return 0; }

// There is no Redo check here because the RawBMRHCantLoadOnly overrides below make it themselves.
float TCantLoad::BMat(float p, TEquation Equation) {
  return static_cast<float>(static_cast<double>(RawBMRHCantLoadOnly(p)) * LoadFactor(Equation));
}

// ============================================================ part-length UDL

void TCantLoadRL::EvaluateLoad() {
  // Cleared at the start, not the end: a negative position further down sets the flag again, and
  // clearing it last would wipe that out.
  fEdited = false;
  fTyp = aRL;
  UpperEllAfterDigit(fData.ThruXP);
  fLdRoC = 0;
  // Blank positions are filled in before EvalPositions reads them. The replacement text is no
  // longer blank, so the box does not come up again for the same load.
  if (IsBlank(fData.FromXP)) {
    fData.FromXP = "0 ?";
    ShowErrorBox("Invalid load position", fData.LdName + ": Part UDL start position not entered: taken as 0",
                 ItemFooter(OwnerId()));
  }
  if (IsBlank(fData.ThruXP)) {
    fData.ThruXP = "L ?";
    ShowErrorBox("Invalid load position", fData.LdName + ": Part UDL end position not entered: taken as L",
                 ItemFooter(OwnerId()));
  }
  EvalPositions();
  fData.Ld2XP.clear();
  if (fData.Ld1XP.empty()) fData.Ld1XP = "0";
  // A small l as divisor is made the capital the length goes by: "10/l" becomes "10/L".
  fData.Ld1XP = ReplaceAll("/l", "/L", fData.Ld1XP);
  fLd1Val = EvalLd1XP();
  fLd2Val = fLd1Val;
  fData.Ld2XP = " ";
  if (fFrom < 0) {
    RejectNegativeStart(*this, fData.FromXP, fFrom);
    SetEdited(true);
  }
  if (fThru < 0) {
    ShowErrorBox("Invalid load position",
                 fData.LdName + ": negative load end positions not valid for cantilevers",
                 ItemFooter(OwnerId()));
    // What was typed stays visible behind the mark, "-1" becoming "? -1", while the calculation
    // goes on with 0.
    fData.ThruXP = "? " + fData.ThruXP;
    fThru = 0;
    SetEdited(true);
  }
  fLdWhereActs = waOnCant;
}

void TCantLoadRL::CalcLoadParts() {
  // Only the RH part exists; the others read as 0 so that list sums stay finite.
  fLdLHCantLoadActsAt = fLdLHCantLoadFrom = fLdLHCantLoadThru = fLdLHCantLoadUnf = 0;
  fLdSpanLoadActsAt = fLdSpanLoadFrom = fLdSpanLoadThru = fLdSpanLoadUnf = 0;
  fLdRHCantLoadFrom = fFrom;
  fLdRHCantLoadThru = fThru;
  // An intensity of 5 from 1 to 3 gives a total of 10, acting at 2.
  fLdRHCantLoadUnf = static_cast<float>((static_cast<double>(fThru) - fFrom) * fLd1Val);
  fLdRHCantLoadActsAt = static_cast<float>((static_cast<double>(fFrom) + fThru) / 2);
}

// Both ends of the load count as loaded. A load whose duration is not among LdTypes gives 0.
float TCantLoadRL::DistLoadAt(float p, TLoadDurs LdTypes, TEquation Equation) {
  if (fEdited) Redo();
  if (!LdTypes.Contains(fData.Dur) || p < fFrom || p > fThru) return 0;
  return static_cast<float>(static_cast<double>(fLd1Val) * LoadFactor(Equation));
}

float TCantLoadRL::LdUnfLoadBetween(float p1, float p2) {
  if (fEdited) Redo();
  if (p1 > fThru || p2 < fFrom) return 0;
  // The asked range is cut down to the loaded length: with 5 from 1 to 3, the range 2 to 10 holds
  // 5 × (3 - 2) = 5.
  return static_cast<float>(static_cast<double>(fLd1Val) *
                            (static_cast<double>(std::min(p2, fThru)) - std::max(p1, fFrom)));
}

float TCantLoadRL::RawBMRHCantLoadOnly(float p) {
  if (fEdited) Redo();
  if (p < 0 || p >= fThru) return 0;
  const double W = LdRHCantLoadUnf();
  // Between the fixed end and the load the whole total acts at its centroid. With 5 from 1 to 3,
  // the moment at 0 is (0 - 2) × 10 = -20.
  if (p <= fFrom) return static_cast<float>((static_cast<double>(p) - LdRHCantLoadActsAt()) * W);
  const double t = static_cast<double>(fThru) - p;
  // Within the load, just the part beyond p counts, at half its length. At p = 1 this gives -5 ×
  // 2² / 2 = -10, equal to the formula above, so the diagram has no step.
  return static_cast<float>(-static_cast<double>(fLd1Val) * t * t / 2);
}

float TCantLoadRL::RawSFRHCantLoadOnly(float p) {
  if (fEdited) Redo();
  if (p < 0 || p > fThru) return 0;
  const double W = LdRHCantLoadUnf();
  if (p < fFrom) return static_cast<float>(W);
  // The load already passed is taken off the total, so the shear falls in a straight line to 0 at
  // fThru.
  return static_cast<float>(W - (static_cast<double>(p) - fFrom) * fLd1Val);
}

float TCantLoadRL::LdRHCantLoadRHCantDef(float p) {
  if (fEdited) Redo();
  if (p <= 0) return 0;
  const double W = LdRHCantLoadUnf();
  const double x = p;
  // Load from the root to the point: w l^4 / 8, i.e. W l^3 / 8.
  if (fFrom == 0 && p == fThru) return static_cast<float>(W * x * x * x / 8);
  // Other layouts, such as a load starting away from the root or a point beyond its end, are
  // integrated from the unfactored moment.
  return TipDeflection([this](float y) { return BMat(y, eqNoFactor); }, x, fFrom, fThru);
}

void TCantLoadRL::XMLReadFileNode(const TXmlNode& Node) {
  ReadDistributedLoadNode(*this, Node, fData, IsOWLoad());
}

void TCantLoadRL::XMLSaveToNode(const TXmlNode& Node) {
  SaveBeamLoadHead(Node, SavedBeamLoadLetter(fTyp, TypChar(), fData.TypChr), fData);
  Node.AttributeAdd("LoadStartPos", DotSeparatedExpr(fData.FromXP));
  Node.AttributeAdd("LoadEndPos", DotSeparatedExpr(fData.ThruXP));
}

// ================================================================ own weight

TCantLoadOW::TCantLoadOW(const TBeamLoadRec& Source, TCustomBeamLoadList* Owner)
    : TCantLoadRL(Source, Owner) {
  // Set after the base constructor has taken Source, so the letter and name hold whatever the
  // record said.
  fData.TypChr = 'O';
  fData.LdName = std::string("o.w.");
}

void TCantLoadOW::XMLSaveToNode(const TXmlNode& Node) {
  TCantLoadRL::XMLSaveToNode(Node);
  Node.AttributeAdd("IsOWLoad", "Y");
}

// ============================================================== varying load

void TCantLoadVL::EvaluateLoad() {
  fEdited = false;
  UpperEllAfterDigit(fData.ThruXP);
  if (IsBlank(fData.FromXP)) {
    fData.FromXP = "0 ?";
    ShowErrorBox("Invalid load position",
                 fData.LdName + ": Cantilever VL start position not entered: taken as 0",
                 ItemFooter(OwnerId()));
  }
  if (IsBlank(fData.ThruXP)) {
    fData.ThruXP = "L ?";
    ShowErrorBox("Invalid load position",
                 fData.LdName + ": Cantilever VL end position not entered: taken as L",
                 ItemFooter(OwnerId()));
  }
  EvalPositions();
  if (fData.Ld1XP.empty()) fData.Ld1XP = "0";
  // A value already marked with "?" counts as 0 and is not evaluated, so its text stays as it is.
  // The second value is treated the same way.
  if (FirstChar(fData.Ld1XP) == '?') {
    fLd1Val = 0;
  } else {
    fData.Ld1XP = ReplaceAll("/l", "/L", fData.Ld1XP);
    fLd1Val = EvalLd1XP();
  }
  if (fData.Ld2XP.empty()) fData.Ld2XP = " ";
  if (FirstChar(fData.Ld2XP) == '?') {
    fLd2Val = 0;
  } else {
    fData.Ld2XP = ReplaceAll("/l", "/L", fData.Ld2XP);
    fLd2Val = EvalLd2XP();
  }
  if (fFrom < 0) {
    RejectNegativeStart(*this, fData.FromXP, fFrom);
    SetEdited(true);
  }
  if (fThru < 0) {
    ShowErrorBox("Invalid load position",
                 fData.LdName + ": negative load end positions not valid for cantilevers",
                 ItemFooter(OwnerId()));
    fData.ThruXP = "? 0";
    fThru = 0;
    SetEdited(true);
  }
  fLdWhereActs = waOnCant;
}

void TCantLoadVL::CalcLoadParts() {
  fLdLHCantLoadActsAt = fLdLHCantLoadFrom = fLdLHCantLoadThru = fLdLHCantLoadUnf = 0;
  fLdSpanLoadActsAt = fLdSpanLoadFrom = fLdSpanLoadThru = fLdSpanLoadUnf = 0;
  const double w1 = fLd1Val, w2 = fLd2Val;
  const double d = static_cast<double>(fThru) - fFrom;
  // Change of intensity per unit length; a load of no length gets 0 instead of a division by zero.
  // From 0 at position 1 to 6 at position 4 it is 2, with a total of 9 acting at 1 + 12 / 6 = 3.
  fLdRoC = d != 0 ? static_cast<float>((w2 - w1) / d) : 0.0f;
  fLdRHCantLoadFrom = fFrom;
  fLdRHCantLoadThru = fThru;
  fLdRHCantLoadUnf = static_cast<float>((w1 + w2) * d / 2);
  // Zero total intensity has no centroid: the mid-point stands in.
  fLdRHCantLoadActsAt = w1 + w2 != 0 ? static_cast<float>(fFrom + (w1 * d / 3 + w2 * 2 * d / 3) / (w1 + w2))
                                     : static_cast<float>(fFrom + d / 2);
}

float TCantLoadVL::DistLoadAt(float p, TLoadDurs LdTypes, TEquation Equation) {
  if (fEdited) Redo();
  if (!LdTypes.Contains(fData.Dur) || p < fFrom || p > fThru) return 0;
  LdRHCantLoadUnf();  // RoC is set with the parts
  return static_cast<float>(IntensityAt(p) * LoadFactor(Equation));
}

// The intensity is linear, so the mean of its values at the two cut ends times the length is
// exact. An empty or reversed overlap gives 0.
float TCantLoadVL::LdUnfLoadBetween(float p1, float p2) {
  if (fEdited) Redo();
  LdRHCantLoadUnf();
  const double a = std::max(p1, fFrom), b = std::min(p2, fThru);
  if (!(b > a)) return 0;
  return static_cast<float>((IntensityAt(a) + IntensityAt(b)) * (b - a) / 2);
}

float TCantLoadVL::RawBMRHCantLoadOnly(float p) {
  if (fEdited) Redo();
  if (p < 0 || p >= fThru) return 0;
  LdRHCantLoadUnf();
  const double w1 = fLd1Val, w2 = fLd2Val;
  if (p <= fFrom) {
    const double d = static_cast<double>(fThru) - fFrom;
    const double e = static_cast<double>(fFrom) - p;
    // The trapezium is split into two triangles with their own lever arms, rather than taken as
    // total times centroid, so the moment also holds when w1 and w2 cancel out. For 0 to 6 between
    // 1 and 4, the moment at 0 is -(1 + 2) × 6 × 3 / 2 = -27.
    return static_cast<float>(-((e + d / 3) * w1 * d / 2 + (e + 2 * d / 3) * w2 * d / 2));
  }
  const double t = static_cast<double>(fThru) - p;
  // The same split for the part beyond p: the triangle peaking at p has its centroid t / 3 away,
  // the one peaking at fThru 2t / 3 away.
  return static_cast<float>(-(IntensityAt(p) * t / 2 * t / 3 + w2 * t / 2 * 2 * t / 3));
}

float TCantLoadVL::RawSFRHCantLoadOnly(float p) {
  if (fEdited) Redo();
  if (p < 0 || p > fThru) return 0;
  const double W = LdRHCantLoadUnf();
  if (p <= fFrom) return static_cast<float>(W);
  return static_cast<float>(W - (static_cast<double>(p) - fFrom) * (fLd1Val + IntensityAt(p)) / 2);
}

float TCantLoadVL::LdRHCantLoadRHCantDef(float p) {
  if (fEdited) Redo();
  if (p <= 0) return 0;
  return TipDeflection([this](float y) { return BMat(y, eqNoFactor); }, p, fFrom, fThru);
}

void TCantLoadVL::XMLReadFileNode(const TXmlNode& Node) {
  // The false says this is not own weight; the part UDL passes IsOWLoad() there because
  // TCantLoadOW inherits its reader.
  ReadDistributedLoadNode(*this, Node, fData, false);
}

void TCantLoadVL::XMLSaveToNode(const TXmlNode& Node) {
  SaveVaryingLoadNode(Node, SavedBeamLoadLetter(fTyp, TypChar(), fData.TypChr), fData);
}

// ================================================================ point load

void TCantLoadPL::EvaluateLoad() {
  fData.Ld2XP.clear();
  fLdRoC = 0;
  fLdIsDead = fData.Dur == duDead;
  fLdIsLive = fData.Dur >= duQA && fData.Dur <= duTotal;  // duNone is neither
  // An undefined load has no position to repair (see the span point load).
  if (fTyp != aUndefined && IsBlank(fData.FromXP)) {
    // Goes through the setter, not straight to fData, so that existing child loads move to the
    // same position.
    SetFromXP("L/2 ?");
    ShowErrorBox("Invalid load position", fData.LdName + ": PL position was blank: changed to L/2",
                 ItemFooter(OwnerId()));
  }
  fFrom = EvalFromXP();
  fThru = fFrom;

  const char first = FirstChar(fData.Ld1XP);
  if (first == '?') {
    fLd1Val = 0;
  } else if (first == '#') {
    // The reactions are fetched afresh at each evaluation, so a change in the referenced item is
    // picked up. If there is no child list, the value stays 0.
    PopulateChildList();
    fLd1Val = 0;
    if (TCustomBeamLoadList* children = fChildList.get()) {
      for (int i = 0; i < children->Count(); ++i) children->GetLoad(i)->Redo();
      // A cantilever has one support: whichever reaction was brought forward
      // lands on R1.
      fLd1Val = children->GetReactR1(eqNoFactorAllLoads);
    }
  } else {
    fLd1Val = EvalLd1XP();
  }
  fLd2Val = fLd1Val;
}

void TCantLoadPL::CalcLoadParts() {
  if (fFrom < 0) {
    RejectNegativeStart(*this, fData.FromXP, fFrom);
    // RejectNegativeStart corrects fFrom alone; a point load must keep both ends equal.
    fThru = fFrom;
    SetEdited(true);
  }
  fLdWhereActs = waRHCant;
  fLdLHCantLoadActsAt = fLdLHCantLoadFrom = fLdLHCantLoadThru = fLdLHCantLoadUnf = 0;
  fLdSpanLoadActsAt = fLdSpanLoadFrom = fLdSpanLoadThru = fLdSpanLoadUnf = 0;
  fLdRHCantLoadFrom = fLdRHCantLoadThru = fLdRHCantLoadActsAt = fFrom;
  fLdRHCantLoadUnf = fLd1Val;
}

void TCantLoadPL::CalcR1Comps() {
  fLdR1UnfLHCantLoad = fLdR1UnfSpanLoad = 0;
  fLdR1UnfRHCantLoad = fChildList ? fChildList->R1UnfAllLoads() : LdRHCantLoadUnf();
}

float TCantLoadPL::BMat(float p, TEquation Equation) {
  if (fEdited) Redo();
  // Needed because RawBMRHCantLoadOnly has no lower limit and would give a moment behind the fixed
  // end.
  if (p < 0) return 0;
  const double f = LoadFactor(Equation);
  if (p == 0) return static_cast<float>(-static_cast<double>(LdRHCantLoadUnf()) * LdRHCantLoadActsAt() * f);
  return static_cast<float>(static_cast<double>(RawBMRHCantLoadOnly(p)) * f);
}

float TCantLoadPL::LdUnfLoadBetween(float p1, float p2) {
  if (fEdited) Redo();
  // Both limits are exclusive: a load at 3 is counted between 2 and 4, but not between 3 and 5.
  return p1 < fFrom && fFrom < p2 ? fLd1Val : 0;
}

float TCantLoadPL::RawBMRHCantLoadOnly(float p) {
  if (fEdited) Redo();
  if (p > fFrom) return 0;
  return static_cast<float>((static_cast<double>(p) - fFrom) * fLd1Val);
}

float TCantLoadPL::RawSFRHCantLoadOnly(float p) {
  if (fEdited) Redo();
  // The load's own position still has the full shear; the drop to 0 comes just beyond it.
  if (p < 0 || p > fFrom) return 0;
  return LdRHCantLoadUnf();
}

float TCantLoadPL::LdRHCantLoadRHCantDef(float p) {
  if (fEdited) Redo();
  // Brought-forward children are asked one by one and their deflections added up, in place of
  // using the combined value in fLd1Val.
  if (fChildList) {
    double sum = 0;
    for (int i = 0; i < fChildList->Count(); ++i) sum += fChildList->GetLoad(i)->LdRHCantLoadRHCantDef(p);
    return static_cast<float>(sum);
  }
  if (p <= 0) return 0;
  const double P = fLd1Val, a = fFrom, x = p;
  if (p == fFrom) return static_cast<float>(P * x * x * x / 3);
  // Up to the load the cantilever is curved; beyond it, it stays straight and carries on at the
  // slope P a² / 2 reached there. With P = 6 at 2, the deflection is 5 at 1, 16 at 2 and 16 + 12 =
  // 28 at 3.
  if (x < a) return static_cast<float>(P * x * x * (3 * a - x) / 6);
  return static_cast<float>(P * a * a * a / 3 + P * a * a / 2 * (x - a));
}

void TCantLoadPL::XMLReadFileNode(const TXmlNode& Node) {
  try {
    // A comma in the value is told once the position is read too.
    std::string commas;
    try {
      ReadBeamLoadHead(Node, fData, false);
    } catch (const platform::Exception& e) {
      // The message is held back so that the position still gets read, then thrown again below to
      // reach the error box. Other kinds of exception go straight to the outer handler.
      commas = e.what();
    }
    // Without a value the load gets the type '-' and its position is not read.
    if (fData.Ld1XP.empty())
      fData.TypChr = '-';
    else
      fData.FromXP = SysSeparatedExpr(Node.ReadAttributeString("LoadStartPos", ""));
    if (!commas.empty()) throw platform::Exception(commas);
  } catch (const std::exception& e) {
    ShowErrorBox("Cant PL read error",
                 "Error reading load data [Item " + std::to_string(OwnerId()) + ": " +
                     ReplaceAll("OAD_", "oad ", Node.Name()) + "]",
                 e.what());
  }
  // Set whether or not the read succeeded, so the load is worked out anew from whatever texts it
  // now has.
  SetEdited(true);
}

void TCantLoadPL::XMLSaveToNode(const TXmlNode& Node) {
  SaveBeamLoadHead(Node, SavedBeamLoadLetter(fTyp, TypChar(), fData.TypChr), fData);
  // XMLReadFileNode converts this back with SysSeparatedExpr; the two conversions have to stay a
  // pair.
  Node.AttributeAdd("LoadStartPos", DotSeparatedExpr(fData.FromXP));
}

// Brought-forward parts (shared with the span point load in bf_loads.cpp).

void TCantLoadPL::CheckStatus() {
  try {
    // Validation comes first because it creates or drops the child list that the branch below
    // depends on.
    ValidateChildList();
    if (HasChildList()) {
      // Must come before PopulateChildList: SetDur also overwrites the duration of existing
      // children, and done afterwards it would replace the separate categories just brought
      // forward with duBF.
      SetDur(duBF);
      PopulateChildList();
      for (int i = 0; fChildList && i < fChildList->Count(); ++i) fChildList->GetLoad(i)->Redo();
    } else {
      // With the reference gone, a leftover duBF goes back to duQA, except where LostItsSource()
      // holds.
      if (fData.Dur == duBF && !LostItsSource()) SetDur(duQA);
      Redo();
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Cant PL error", std::string("CheckStatus error: ") + e.what(), ItemFooter(OwnerId()));
  }
}

void TCantLoadPL::ValidateChildList() {
  try {
    // With false, validation sets neither the duration nor the child list's span; CheckStatus sets
    // the duration itself.
    ValidateBFReference(false);
  } catch (const std::exception& e) {
    ShowErrorBox("Cant PL error", std::string("Update child list error: ") + e.what(), ItemFooter(OwnerId()));
  }
}

void TCantLoadPL::PopulateChildList() {
  try {
    // With true, the children get the span and both cantilever lengths one by one and are then
    // redone as a list.
    PopulateBFChildren(true);
  } catch (const std::exception& e) {
    ShowErrorBox("Cant PL error", std::string("Populate child list error: ") + e.what(),
                 ItemFooter(OwnerId()));
  }
}

// Gives nullptr for a missing list, an index out of range or a failure. The load still belongs to
// the child list, so the pointer should not be kept across PopulateChildList, which clears the
// list.
TCustomBeamLoad* TCantLoadPL::GetChildLoad(int x) {
  try {
    if (!fChildList || x < 0 || x >= fChildList->Count()) return nullptr;
    return fChildList->GetLoad(x);
  } catch (const std::exception& e) {
    ShowErrorBox("Cant PL error", std::string("Error encountered getting child load: ") + e.what(),
                 ItemFooter(OwnerId()));
    return nullptr;
  }
}

void TCantLoadPL::SetDur(TLoadDur Value) { SetDurWithChildren(Value); }

void TCantLoadPL::SetFromXP(const std::string& Value) { SetFromXPWithChildren(Value); }
