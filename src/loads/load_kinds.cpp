/*
 * Works out five kinds of beam load: own weight, full-span uniform, part-length uniform, linearly
 * varying and point. EvaluateLoad turns a load's texts into numbers, and CalcLoadParts splits it
 * into left cantilever, span and right cantilever parts held in shared fields, from which
 * reactions, shears, moments, slopes and deflections are derived. Positions run from R1, so 0 and
 * L are the supports and a negative position lies on the left cantilever. Moments are positive
 * when sagging, and slopes and deflections leave out division by EI. The free functions read and
 * write the loads' file elements and register the kinds by letter.
 */
#include "loads/load_kinds.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "loads/cant_loads.h"
#include "loads/exact_integral.h"
#include "loads/keep_values.h"
#include "loads/load_list.h"
#include "model/en1990_combinations.h"
#include "platform/errors.h"
#include "platform/locale.h"

namespace {

std::string ItemFooter(int OwnerId) { return "Item " + std::to_string(OwnerId); }

// Builds the text and moves it in: assigning a literal in place trips a false
// -Wrestrict of GCC 12 at -O2.
void SetText(std::string& S, const char* Text) { S = std::string(Text); }

// Permanent is duDead; imposed here runs duQA..duTotal, so duBF counts as live
// and duNone as neither.
void SetDeadLive(TLoadDur Dur, bool& Dead, bool& Live) {
  Dead = Dur == duDead;
  // The range test relies on the order of the enumerators: one added between duQA and duTotal
  // would count as live.
  Live = Dur >= duQA && Dur <= duTotal;
}

// The same classification as the base's CalcWhereActs, taken from the values
// as just derived. The kinds set it whenever they split themselves, so a load
// that moved (or a span that changed) never keeps the class of its old place.
TWhereActs WhereActsOf(double F, double T, double L) {
  // The order and the inclusive ends matter. With L = 6, a load from 0 to 6 is on the span, -1 to
  // 0 on the left cantilever, 6 to 8 on span and right cantilever (with a span part of no length),
  // and -1 to 7 on all three. A position that is not a number fails these tests and gives
  // waUnknown.
  if (F >= 0 && T <= L) return waSpanOnly;
  if (F < 0 && T <= 0) return waLHCant;
  if (F > L && T > L) return waRHCant;
  if (F < 0 && T > L) return waSpanBothCants;
  if (F < 0 && T <= L) return waLHCantSpan;
  if (F >= 0 && T > L) return waSpanRHCant;
  return waUnknown;
}

// waSpanBothCants satisfies all three of these tests and waUnknown satisfies none, so a load
// without a usable position gets no parts when CalcLoadParts asks them.
bool HasLHPart(TWhereActs wa) { return wa == waLHCant || wa == waLHCantSpan || wa == waSpanBothCants; }
bool HasSpanPart(TWhereActs wa) {
  return wa == waLHCantSpan || wa == waSpanOnly || wa == waSpanRHCant || wa == waSpanBothCants;
}
bool HasRHPart(TWhereActs wa) { return wa == waSpanRHCant || wa == waRHCant || wa == waSpanBothCants; }

// Re-derives an edited load and makes its parts current; answers where it acts.
TWhereActs Ready(TCustomBeamLoad& Ld) {
  if (Ld.Edited()) Ld.Redo();
  // The value returned is not needed here. The class is read after this call because CalcLoadParts
  // sets it along with the parts.
  Ld.LdSpanLoadUnf();  // derives the parts (and the class) on demand
  return Ld.LdWhereActs();
}

// Lever rule on the three parts: a cantilever part gives a negative reaction
// at the far support.
void LeverReactions(TCustomBeamLoad& Ld, bool AtR1, double F, double T, float& LH, float& Sp, float& RH,
                    float& Tot) {
  const double L = Ld.Span();
  // Written as a negated test so that a span that is not a number is caught together with nought
  // and negative ones, before the division by L below.
  if (!(L > 0)) {
    LH = Sp = RH = Tot = 0;
    return;
  }
  // With L = 6, a load of 12 at x = 2 gives 4 * 12 / 6 = 8 at R1 and 2 * 12 / 6 = 4 at R2. A load
  // of 3 at x = -1 gives 3.5 at R1 and -0.5 at R2, an uplift.
  auto lever = [&](double x, double W) { return AtR1 ? (L - x) * W / L : x * W / L; };
  const double lh = F >= 0 ? 0 : lever(Ld.LdLHCantLoadActsAt(), Ld.LdLHCantLoadUnf());
  const double sp = lever(Ld.LdSpanLoadActsAt(), Ld.LdSpanLoadUnf());
  const double rh = T <= L ? 0 : lever(Ld.LdRHCantLoadActsAt(), Ld.LdRHCantLoadUnf());
  LH = static_cast<float>(lh);
  Sp = static_cast<float>(sp);
  RH = static_cast<float>(rh);
  // The total is added up in double before rounding, so it can differ in the last digit from the
  // sum of the three rounded parts.
  Tot = static_cast<float>(lh + sp + rh);
}

// Hogging on the span: the span part and the cantilever parts take their own
// factors (HoggingFactors).
float HoggingOf(TCustomBeamLoad& Ld, float p, TEquation Equation) {
  const TWhereActs wa = Ready(Ld);
  // Positions off the span answer nought, so a cantilever's own moments do not come from here; the
  // supports themselves are still worked out.
  if (p < 0 || p > Ld.Span()) return 0;
  float a = 0, b = 0;
  Ld.HoggingFactors(Equation, a, b);
  const double span = static_cast<double>(a) * Ld.RawBMSpanLoadOnly(p);
  // A load on the span alone has no cantilever moments, so the two calls below are skipped and
  // factor b plays no part.
  if (wa == waSpanOnly) return static_cast<float>(span);
  return static_cast<float>(span + static_cast<double>(b) * (static_cast<double>(Ld.RawBMLHCantLoadOnly(p)) +
                                                             Ld.RawBMRHCantLoadOnly(p)));
}

// Deflection term at the LH tip p from the LH part: the support rotation from
// its root moment carried out to the tip, plus the cantilever's own bending
// (moment-area from the load's start to the root, where the part's moment
// changes form at its end Thru).
template <class Moment>
float LHTipDeflection(Moment RawBM, double From, double Thru, double p, double xlh, double Wlh, double L) {
  // Takes p to be at or left of From. For 2 per unit length from -3 to 0 and L = 6, the part
  // weighs 6 at -1.5, so its root moment is -9 and the support rotation 9 * 6 / 3 = 18. Carried
  // out 3 that is 54; the cantilever's own bending adds 2 * 81 / 8 = 20.25, together 74.25.
  // Hogging moments are negative, so taking away first adds to the deflection.
  auto m = [&](double x) { return static_cast<double>(RawBM(static_cast<float>(x))); };
  // Both integrals come from one evaluation of the moment at each point: the first moment of the
  // diagram about From, and its plain area. The break at Thru keeps each stretch to a single
  // polynomial.
  const std::array<double, 2> s = exact_integral::Piecewise2(
      [&](double x) {
        const double mx = m(x);
        return std::array<double, 2>{mx * (x - From), mx};
      },
      From, 0, {Thru});
  const double first = s[0], total = s[1];
  double d = p * (xlh * Wlh * L / 3) - first;
  // Left of the load's start the cantilever is straight, so the further drop is the bending slope
  // at From times the extra length. Both p - From and the area are negative, which makes the
  // product positive.
  if (p < From) d += (p - From) * total;
  return static_cast<float>(d);
}

// Deflection term at the RH tip p from the RH part: the support rotation
// carried out to p, less the moment-area about p of the part's moment from R2
// to p (which changes form at the part's ends From and Thru).
template <class Moment>
float RHTipDeflection(Moment RawBM, double p, double From, double Thru, double xrh, double Wrh, double L) {
  // The mirror of LHTipDeflection, with the lever taken about p itself. For 2 per unit length from
  // 6 to 9, L = 6 and p = 9, theta is 1.5 * 6 * 6 / 3 = 18, r * theta is 54 and about is -20.25,
  // which gives the same 74.25.
  const double r = p - L;
  const double theta = (xrh - L) * Wrh * L / 3;
  const double about = exact_integral::Piecewise(
      [&](double y) { return static_cast<double>(RawBM(static_cast<float>(y))) * (p - y); }, L, p,
      {From, Thru});
  return static_cast<float>(r * theta - about);
}

// ---- File

char SavedLetter(TBeamLoadTyp Typ, char Letter, char RecordLetter) {
  // An undefined load is written back with the letter its record came with, so saving does not
  // change its kind. A record with no letter gets '-', the same mark the readers below put on a
  // load without a value.
  if (Typ != aUndefined) return Letter;
  return RecordLetter == '\0' ? '-' : RecordLetter;
}

void SaveHead(const TXmlNode& Node, char Letter, const TBeamLoadRec& D) {
  Node.AttributeAdd("LoadType", std::string(1, Letter));
  Node.AttributeAdd("LoadClass", LoadDurCodes[D.Dur]);
  Node.AttributeAdd("Desc", D.LdName);
  Node.AttributeAdd("LoadXPw1", DotSeparatedExpr(D.Ld1XP));
}

// An expression text of the file into Out. The file never writes a comma: a
// text holding one is kept as it stands, to be corrected, and never read as
// nought (the load refuses it unless the comma is the user's decimal
// separator); Commas gathers it for the read's error.
void FileExprInto(std::string_view Text, std::string& Out, std::string& Commas) {
  if (Text.find(',') != std::string_view::npos) {
    // After 1,5 and 2,5 the list holds "1,5", "2,5": the quotes keep the commas inside the texts
    // apart from those between them.
    Commas += Commas.empty() ? "\"" : ", \"";
    Commas += Text;
    Commas += '"';
  }
  SysSeparatedExprInto(Text, Out);
}

// The same for an attribute's value, in one pass: a text with no comma, and
// with no point or read where a point is the decimal separator (most of a
// file's), is copied as it stands.
void FileExprInto(const char* Text, std::string& Out, std::string& Commas) {
  // Text must end in a NUL and must not be null. One scan finds its length and settles whether the
  // plain copy below will do or the text has to go through the version above.
  const char* end = Text;
  bool comma = false, point = false;
  for (; *end != '\0'; ++end) {
    comma |= *end == ',';
    point |= *end == '.';
  }
  const auto size = static_cast<std::size_t>(end - Text);
  if (!comma && (!point || platform::Locale().DecimalSeparator == '.')) {
    // Appended to the emptied text: the document's text is never Out's own,
    // and an assignment weighs whether it might be.
    Out.clear();
    Out.append(Text, size);
  } else
    FileExprInto(std::string_view(Text, size), Out, Commas);
}

// The same for a text the record already holds.
void FileExprInPlace(std::string& Text, std::string& Commas) {
  if (Text.empty()) return;
  if (Text.find(',') == std::string::npos && platform::Locale().DecimalSeparator == '.') return;
  // The copy is needed because FileExprInto writes into Text while still reading its source; a
  // view of Text itself would look into the string being changed.
  const std::string kept = Text;
  FileExprInto(kept, Text, Commas);
}

// Callers gather the commas from several texts and call this last, so one message names them
// together and the record already holds the texts to be corrected.
void ThrowCommas(const std::string& Commas) {
  if (!Commas.empty())
    throw platform::Exception(Commas +
                              " is not a number as the project file writes one; correct it in the "
                              "beam's editor");
}

// Turns an attribute's name into its place in TXmlAttributeValues. The values must be built with
// this same table, or the places would not match.
constexpr auto LoadAt = LoadElementAttributes;

// Name, letter, category and first value, as every kind reads them. Attributes
// that are missing keep what the record holds.
void ReadHeadInto(const TXmlAttributeValues& V, TBeamLoadRec& D, bool IsOW, std::string& Commas) {
  if (V.Has(LoadAt["Desc"])) D.LdName = V.Value(LoadAt["Desc"]);
  const char letter = V.Has(LoadAt["LoadType"]) ? V.First(LoadAt["LoadType"]) : D.TypChr;
  // Own weight is written to the file with the letter R or U, so the letter alone cannot tell it;
  // the caller's flag puts 'O' back.
  D.TypChr = IsOW ? 'O' : letter;
  // A load given as a total is written "T?", which no code typed reads as:
  // it reads back as the total it was, never as a load of no category.
  static const std::string_view total = LoadDurCodes[duTotal];
  auto durOf = [](std::string_view Code) {
    // Only a code that starts as the total's is compared with it.
    const bool isTotal = !Code.empty() && Code.front() == total.front() && Code == total;
    return isTotal ? duTotal : LoadDurationOfCode(Code);
  };
  // A missing class goes through the code of the category already held, so both cases take one
  // path. Without the test in durOf a held duTotal would not come back as itself.
  D.Dur = durOf(V.Has(LoadAt["LoadClass"]) ? std::string_view(V.Value(LoadAt["LoadClass"]))
                                           : std::string_view(LoadDurCodes[D.Dur]));
  FileExprInto(V.Value(LoadAt["LoadXPw1"]), D.Ld1XP, Commas);
}

// Throws for a text with a comma once the head is read.
void ReadHead(const TXmlAttributeValues& V, TBeamLoadRec& D, bool IsOW) {
  std::string commas;
  ReadHeadInto(V, D, IsOW, commas);
  ThrowCommas(commas);
}

void ReadDistributed(const TXmlAttributeValues& v, TBeamLoadRec& D, bool IsOW) {
  std::string commas;
  ReadHeadInto(v, D, IsOW, commas);
  // A load with no first value is marked '-' and left there: its second value and positions stay
  // as the record had them.
  if (D.Ld1XP.empty()) {
    D.TypChr = '-';
    return;
  }
  // A missing attribute keeps what the record holds.
  auto read = [&v, &commas](std::size_t At, std::string& Text) {
    if (v.Has(At))
      FileExprInto(v.Value(At), Text, commas);
    else
      FileExprInPlace(Text, commas);
  };
  read(LoadAt["LoadXPw2"], D.Ld2XP);
  read(LoadAt["LoadStartPos"], D.FromXP);
  read(LoadAt["LoadEndPos"], D.ThruXP);
  ThrowCommas(commas);
}

void ShowLoadReadError(int OwnerId, const TXmlNode& Node, const std::exception& E) {
  // The replacement makes an element name such as LOAD_3 read "Load 3" in the message.
  ShowErrorBox("File read error",
               "Error reading beam load data [Item " + std::to_string(OwnerId) + ": " +
                   ReplaceAll("OAD_", "oad ", Node.Name()) + "]",
               E.what());
}

// ---- Registry

template <class Kind>
std::unique_ptr<TCustomBeamLoad> MakeKind(const TBeamLoadRec& Source, TCustomBeamLoadList* Owner) {
  // Gives each kind a plain function of one signature, which RegisterBeamLoadKinds can hand over
  // by address. The caller owns the load returned.
  auto ld = std::make_unique<Kind>(Source, Owner);
  // Each kind derives itself from its texts' values and the lengths alone.
  ld->KeepDerivations();
  return ld;
}

}  // namespace

// This and the next few functions open the helpers above to other source files, since those in the
// unnamed namespace can be called just from this one.
char SavedBeamLoadLetter(TBeamLoadTyp Typ, char Letter, char RecordLetter) {
  return SavedLetter(Typ, Letter, RecordLetter);
}
void SaveBeamLoadHead(const TXmlNode& Node, char Letter, const TBeamLoadRec& D) { SaveHead(Node, Letter, D); }
void ReadBeamLoadHead(const TXmlNode& Node, TBeamLoadRec& D, bool IsOW) {
  ReadHead(TXmlAttributeValues(Node, LoadAt), D, IsOW);
}
void ReadDistributedBeamLoad(const TXmlNode& Node, TBeamLoadRec& D, bool IsOW) {
  ReadDistributed(TXmlAttributeValues(Node, LoadAt), D, IsOW);
}
void ShowBeamLoadReadError(int OwnerId, const TXmlNode& Node, const std::exception& E) {
  ShowLoadReadError(OwnerId, Node, E);
}

// For callers that hold just the node: the attributes are gathered here and passed to the overload
// below, which does the work.
void ReadDistributedLoadNode(TCustomBeamLoad& Load, const TXmlNode& Node, TBeamLoadRec& D, bool IsOW) {
  ReadDistributedLoadNode(Load, Node, TXmlAttributeValues(Node, LoadAt), D, IsOW);
}

void ReadDistributedLoadNode(TCustomBeamLoad& Load, const TXmlNode& Node, const TXmlAttributeValues& Values,
                             TBeamLoadRec& D, bool IsOW) {
  // An error is shown and goes no further, so one bad load does not stop its caller from reading
  // on. What was read before the throw stays in the record.
  try {
    ReadDistributed(Values, D, IsOW);
  } catch (const std::exception& e) {
    ShowLoadReadError(Load.OwnerId(), Node, e);
  }
  // Outside the try, so that the load is worked out afresh even when the read broke off partway
  // and left the record half changed.
  Load.SetEdited(true);
}

// The letter decides what follows the head: 'P' writes its start, 'R' its start and end, 'V' both
// of these and the second value. Other letters, such as 'U' or '-', write the head alone.
void SaveVaryingLoadNode(const TXmlNode& Node, char Letter, const TBeamLoadRec& D) {
  SaveHead(Node, Letter, D);
  if (Letter == 'R' || Letter == 'V' || Letter == 'P')
    Node.AttributeAdd("LoadStartPos", DotSeparatedExpr(D.FromXP));
  if (Letter == 'V') Node.AttributeAdd("LoadXPw2", DotSeparatedExpr(D.Ld2XP));
  if (Letter == 'R' || Letter == 'V') Node.AttributeAdd("LoadEndPos", DotSeparatedExpr(D.ThruXP));
}

// The letters are the ones ReadHeadInto leaves in TypChr. A new kind written through
// SaveVaryingLoadNode needs its letter there too, or its positions would not be saved.
void RegisterBeamLoadKinds() {
  SetBeamLoadCreator('O', false, &MakeKind<TBeamLoadOW>);
  SetBeamLoadCreator('U', false, &MakeKind<TBeamLoadUDL>);
  SetBeamLoadCreator('R', false, &MakeKind<TBeamLoadRL>);
  SetBeamLoadCreator('V', false, &MakeKind<TBeamLoadVL>);
  SetBeamLoadCreator('P', false, &MakeKind<TBeamLoadPL>);
  RegisterCantLoadKinds();
}

// =============================================================== full-span UDL

float TBeamLoadUDL::GetFrom() {
  if (fEdited) Redo();
  return 0;
}

float TBeamLoadUDL::GetThru() {
  if (fEdited) Redo();
  return fSpan;
}

// The value passed is ignored, here and in SetThruXP: a load over the full span stays pinned to
// "0" and "L". The edited flag is set just when the stored text really changes, so repeated calls
// do not force the load to be worked out again.
void TBeamLoadUDL::SetFromXP(const std::string& /*Value*/) {
  if (fData.FromXP == "0") return;
  SetText(fData.FromXP, "0");
  SetEdited(true);
}

void TBeamLoadUDL::SetThruXP(const std::string& /*Value*/) {
  if (fData.ThruXP == "L") return;
  SetText(fData.ThruXP, "L");
  SetEdited(true);
}

// The usual w L^3 / 24 with the total W = w L in place of w L. For w = 2 and L = 6, W is 12 and
// the slope 12 * 36 / 24 = 18. The load is symmetrical, so CalcLdSpanLoadSlopeR2 returns the same.
float TBeamLoadUDL::CalcLdSpanLoadSlopeR1() {
  const double L = fSpan;
  return static_cast<float>(LdSpanLoadUnf() * L * L / 24);
}

float TBeamLoadUDL::CalcLdSpanLoadSlopeR2() { return CalcLdSpanLoadSlopeR1(); }

void TBeamLoadUDL::EvaluateLoad() {
  fData.Ld2XP.clear();
  fLdRoC = 0;
  SetDeadLive(fData.Dur, fLdIsDead, fLdIsLive);
  SetText(fData.FromXP, "0");
  fFrom = 0;
  SetText(fData.ThruXP, "L");
  // The list's span comes first; a load that stands in no list falls back on its own length.
  fThru = fOwnerList != nullptr ? fOwnerList->Span() : fSpan;
  fLd1Val = EvalLd1XP();
  fLd2Val = fLd1Val;
}

void TBeamLoadUDL::CalcLoadParts() {
  SetText(fData.FromXP, "0");
  SetText(fData.ThruXP, "L");
  fLdRoC = 0;
  const double L = fSpan;
  // With F = 0 and T = L the first test of WhereActsOf holds for a length that is a number, so the
  // class is waSpanOnly. Both cantilever parts are set to nought, because the shared code for the
  // three parts reads them as well.
  fLdWhereActs = WhereActsOf(0, L, L);
  fLdLHCantLoadActsAt = fLdLHCantLoadFrom = fLdLHCantLoadThru = fLdLHCantLoadUnf = 0;
  fLdRHCantLoadActsAt = fLdRHCantLoadFrom = fLdRHCantLoadThru = fLdRHCantLoadUnf = 0;
  fLdSpanLoadFrom = 0;
  fLdSpanLoadThru = fSpan;
  fLdSpanLoadUnf = static_cast<float>(static_cast<double>(fLd1Val) * L);
  fLdSpanLoadActsAt = static_cast<float>(L / 2);
}

void TBeamLoadUDL::CalcLdSpanDefs() {
  // The base runs first, so that the closed form set below is the value that stands. For w = 2 and
  // L = 6 it gives 5 * 2 * 1296 / 384 = 33.75.
  TCustomBeamLoad::CalcLdSpanDefs();
  const double L = fSpan;
  fLdSpanLoadSpanDef = static_cast<float>(5 * static_cast<double>(fLd1Val) * L * L * L * L / 384);
}

void TBeamLoadUDL::CalcR1Comps() {
  fLdR1UnfLHCantLoad = 0;
  fLdR1UnfRHCantLoad = 0;
  fLdR1UnfSpanLoad = static_cast<float>(static_cast<double>(fLd1Val) * fSpan / 2);
  fLdR1UnfTotLoad = fLdR1UnfSpanLoad;
}

void TBeamLoadUDL::CalcR2Comps() {
  fLdR2UnfLHCantLoad = 0;
  fLdR2UnfRHCantLoad = 0;
  fLdR2UnfSpanLoad = static_cast<float>(static_cast<double>(fLd1Val) * fSpan / 2);
  fLdR2UnfTotLoad = fLdR2UnfSpanLoad;
}

float TBeamLoadUDL::BMat(float p, TEquation Equation) {
  if (fEdited) Redo();
  if (!(p > 0 && p < fSpan)) return 0;
  return static_cast<float>(static_cast<double>(RawBMSpanLoadOnly(p)) * LoadFactor(Equation));
}

float TBeamLoadUDL::DistLoadAt(float p, TLoadDurs LdTypes, TEquation Equation) {
  if (fEdited) Redo();
  // Here both ends count, so the intensity at R2 itself is still that of the load.
  if (!LdTypes.Contains(fData.Dur) || p < fFrom || p > fThru) return 0;
  return static_cast<float>(static_cast<double>(fLd1Val) * LoadFactor(Equation));
}

float TBeamLoadUDL::HoggingSpanBMat(float p, TEquation Equation) { return HoggingOf(*this, p, Equation); }

float TBeamLoadUDL::LdUnfLoadBetween(float p1, float p2) {
  if (fEdited) Redo();
  return static_cast<float>((static_cast<double>(p2) - p1) * fLd1Val);
}

float TBeamLoadUDL::RawBMLHCantLoadOnly(float /*p*/) { return 0; }

float TBeamLoadUDL::RawBMRHCantLoadOnly(float /*p*/) { return 0; }

float TBeamLoadUDL::RawBMSpanLoadOnly(float p) {
  Ready(*this);
  const double L = fSpan;
  if (p <= 0 || p >= fSpan) return 0;
  const double w = fLd1Val;
  // The centre takes the closed form, so the maximum prints exactly wL2/8.
  if (p == fSpan / 2) return static_cast<float>(LdSpanLoadUnf() * L / 8);
  // Each half is measured from its own support, so places equally far from the middle agree. With
  // w = 2 and L = 6 the reactions are 6: p = 2 gives 2 * (12 - 4) / 2 = 8, and p = 4 gives q = 2
  // and again 8. The centre gives 12 * 6 / 8 = 9.
  if (p < fSpan / 2) return static_cast<float>(p * (2.0 * LdR1UnfSpanLoad() - w * p) / 2);
  const double q = L - p;
  return static_cast<float>(q * (2.0 * LdR2UnfSpanLoad() - w * q) / 2);
}

float TBeamLoadUDL::RawSFLHCantLoadOnly(float /*p*/) {
  if (fEdited) Redo();
  return 0;
}

float TBeamLoadUDL::RawSFRHCantLoadOnly(float /*p*/) {
  if (fEdited) Redo();
  return 0;
}

float TBeamLoadUDL::RawSFSpanLoadOnly(float p) {
  Ready(*this);
  if (p < 0 || p > fSpan) return 0;
  return static_cast<float>(LdR1UnfSpanLoad() - static_cast<double>(fLd1Val) * p);
}

// C holds the moment on the span as a polynomial in the distance from A; Part is 0 for the left
// cantilever part, 1 for the span part and 2 for the right, and Mid tells which piece of the
// diagram is wanted. With w = 2, L = 6 and A = 1 it is {5, 4, -1, 0}, so a distance of 1 gives 8,
// the moment RawBMSpanLoadOnly finds at p = 2. The two must be changed together.
bool TBeamLoadUDL::SpanPartCubic(int Part, double A, double Mid, std::array<double, 4>& C) {
  Ready(*this);
  if (Part != 1) return false;
  const double L = fSpan, w = fLd1Val;
  // Each half as RawBMSpanLoadOnly takes it: from its own support.
  if (Mid < L / 2) {
    const double R = LdR1UnfSpanLoad();
    C = {A * R - w * A * A / 2, R - w * A, -w / 2, 0};
  } else {
    const double R = LdR2UnfSpanLoad(), q = L - A;
    C = {q * R - w * q * q / 2, -R + w * q, -w / 2, 0};
  }
  return true;
}

void TBeamLoadUDL::XMLReadFileNode(const TXmlNode& Node) {
  ReadFileElement(Node, TXmlAttributeValues(Node, LoadAt));
}

void TBeamLoadUDL::ReadFileElement(const TXmlNode& Node, const TXmlAttributeValues& Values) {
  ReadDistributedLoadNode(*this, Node, Values, fData, false);
}

void TBeamLoadUDL::XMLSaveToNode(const TXmlNode& Node) {
  SaveHead(Node, SavedLetter(fTyp, TypChar(), fData.TypChr), fData);
}

// ========================================================= part-length UDL

float TBeamLoadRL::CalcLdSpanLoadSlopeR1() {
  Ready(*this);
  const double L = fSpan;
  // The closed form needs the span part to reach both supports exactly; a load that stops short of
  // one goes to the integration below.
  if (LdSpanLoadFrom() == 0 && LdSpanLoadThru() == fSpan)
    return static_cast<float>(LdSpanLoadUnf() * L * L / 24);
  // SpanSlopes gives both slopes at once. A NaN field is one not worked out yet, so the other
  // slope is stored there just when none is held; CalcLdSpanLoadSlopeR2 does the same the other
  // way round.
  float r1 = 0, r2 = 0;
  SpanSlopes(r1, r2);
  if (IsNaN(fLdSpanLoadSlopeR2)) fLdSpanLoadSlopeR2 = r2;  // one pass gives both
  return r1;
}

float TBeamLoadRL::CalcLdSpanLoadSlopeR2() {
  Ready(*this);
  const double L = fSpan;
  if (LdSpanLoadFrom() == 0 && LdSpanLoadThru() == fSpan)
    return static_cast<float>(LdSpanLoadUnf() * L * L / 24);
  float r1 = 0, r2 = 0;
  SpanSlopes(r1, r2);
  if (IsNaN(fLdSpanLoadSlopeR1)) fLdSpanLoadSlopeR1 = r1;
  return r2;
}

void TBeamLoadRL::EvaluateLoad() {
  SetDeadLive(fData.Dur, fLdIsDead, fLdIsLive);
  EvalPositions();
  // The second value copies the first and the rate of change is nought, so code that treats a load
  // as a trapezium sees a level one.
  fLdRoC = 0;
  fLd1Val = EvalLd1XP();
  fLd2Val = fLd1Val;
}

void TBeamLoadRL::CalcLoadParts() {
  const double F = fFrom, T = fThru, L = fSpan, w = fLd1Val;
  const TWhereActs wa = WhereActsOf(F, T, L);
  fLdWhereActs = wa;
  // Works out one part, or clears it so that nothing of an earlier place remains. With w = 3, F =
  // -2, T = 8 and L = 6 the parts are 6 at -1, 18 at 3 and 6 at 7, which add up to 3 * 10 = 30.
  auto part = [w](bool exists, double a, double b, float& From, float& Thru, float& Unf, float& ActsAt) {
    if (!exists) {
      From = Thru = Unf = ActsAt = 0;
      return;
    }
    From = static_cast<float>(a);
    Thru = static_cast<float>(b);
    Unf = static_cast<float>((b - a) * w);
    ActsAt = static_cast<float>((a + b) / 2);
  };
  // The ends are cut at the supports: a load that stops short of R1 keeps its own end T. The right
  // part below likewise starts at F when the load begins beyond R2.
  part(HasLHPart(wa), F, T >= 0 ? 0 : T, fLdLHCantLoadFrom, fLdLHCantLoadThru, fLdLHCantLoadUnf,
       fLdLHCantLoadActsAt);
  part(HasSpanPart(wa), F < 0 ? 0 : F, std::min(T, L), fLdSpanLoadFrom, fLdSpanLoadThru, fLdSpanLoadUnf,
       fLdSpanLoadActsAt);
  part(HasRHPart(wa), std::max(F, L), T, fLdRHCantLoadFrom, fLdRHCantLoadThru, fLdRHCantLoadUnf,
       fLdRHCantLoadActsAt);
}

void TBeamLoadRL::CalcLdSpanDefs() {
  TCustomBeamLoad::CalcLdSpanDefs();
  fLdSpanLoadSpanDef = 0;
  const double L = fSpan;
  const double W = LdSpanLoadUnf();
  if (!(L > 0) || W == 0) return;
  const double from = LdSpanLoadFrom(), thru = LdSpanLoadThru();
  if (from == 0 && thru == L) {
    fLdSpanLoadSpanDef = static_cast<float>(5 * W * L * L * L / 384);
    return;
  }
  if (!HasSpanPart(LdWhereActs())) return;
  // d(c): mid-span deflection under w over a length c centred on mid-span; a
  // part-length load is half of one such load plus or minus half of another.
  const double w = fLd1Val;
  // With c = L this becomes 5 w L^4 / 384, the full-span value, which is a quick check after a
  // change.
  auto d = [w, L](double c) { return w * c * (8 * L * L * L - 4 * L * c * c + c * c * c) / 384; };
  const double m = L / 2;
  double def;
  // h and g are the lengths of the two centred loads. For L = 6, a load from 1 to 5 has h = 4 and
  // g = 4, halves on either side that are added. One from 4 to 5 lies right of the middle, so h =
  // 4 and g = 2, and half of d(2) is taken from half of d(4).
  if (from <= m) {
    const double h = 2 * (m - from), g = 2 * std::fabs(thru - m);
    def = thru > m ? (d(h) + d(g)) / 2 : (d(h) - d(g)) / 2;
  } else {
    const double h = 2 * (thru - m), g = 2 * (from - m);
    def = (d(h) - d(g)) / 2;
  }
  fLdSpanLoadSpanDef = static_cast<float>(def);
}

void TBeamLoadRL::CalcR1Comps() {
  // The flag picks the support: true weighs the parts by (L - x) / L for R1, and false in
  // CalcR2Comps by x / L for R2.
  LeverReactions(*this, true, fFrom, fThru, fLdR1UnfLHCantLoad, fLdR1UnfSpanLoad, fLdR1UnfRHCantLoad,
                 fLdR1UnfTotLoad);
}

void TBeamLoadRL::CalcR2Comps() {
  LeverReactions(*this, false, fFrom, fThru, fLdR2UnfLHCantLoad, fLdR2UnfSpanLoad, fLdR2UnfRHCantLoad,
                 fLdR2UnfTotLoad);
}

float TBeamLoadRL::DistLoadAt(float p, TLoadDurs LdDurs, TEquation Equation) {
  if (fEdited) Redo();
  // The start counts and the end does not, so where one load ends at the start of the next, just
  // the second gives the intensity there.
  if (!LdDurs.Contains(fData.Dur) || p < fFrom || p >= fThru) return 0;
  return static_cast<float>(static_cast<double>(fLd1Val) * LoadFactor(Equation));
}

float TBeamLoadRL::HoggingSpanBMat(float p, TEquation Equation) { return HoggingOf(*this, p, Equation); }

float TBeamLoadRL::LdUnfLoadBetween(float p1, float p2) {
  if (fEdited) Redo();
  // The stretch is cut to the load's own ends. With 3 per unit length from 1 to 4, the stretch
  // from 2 to 6 holds 3 * (4 - 2) = 6.
  if (p1 > fThru || p2 < fFrom) return 0;
  return static_cast<float>(static_cast<double>(fLd1Val) *
                            (static_cast<double>(std::min(p2, fThru)) - std::max(p1, fFrom)));
}

float TBeamLoadRL::RawBMSpanLoadOnly(float p) {
  const TWhereActs wa = Ready(*this);
  const double L = fSpan;
  if (wa == waLHCant || wa == waRHCant || p < 0 || p > fSpan) return 0;
  const double W = LdSpanLoadUnf(), x = LdSpanLoadActsAt();
  // The reaction is worked out again in double, not read from the float field. For w = 3 from 1 to
  // 3 and L = 6, W is 6 at x = 2 and R is 4. Then p = 2 gives 8 - 3 * 1 / 2 = 6.5, and p = 5 gives
  // 20 - 3 * 6 = 2, which agrees with R2 = 2 at a distance of 1.
  const double R = L > 0 ? W - x * W / L : 0;
  const double M = p * R;
  if (p <= LdSpanLoadFrom()) return static_cast<float>(M);
  if (p >= LdSpanLoadThru()) return static_cast<float>(M - (p - x) * W);
  const double s = static_cast<double>(p) - LdSpanLoadFrom();
  return static_cast<float>(M - static_cast<double>(fLd1Val) * s * s / 2);
}

float TBeamLoadRL::RawBMLHCantLoadOnly(float p) {
  const TWhereActs wa = Ready(*this);
  const double L = fSpan;
  if (!HasLHPart(wa) || p <= fFrom || p >= fSpan) return 0;
  const double W = LdLHCantLoadUnf(), x = LdLHCantLoadActsAt();
  // On the span the root moment x * W dies away in a straight line to nought at R2. A weight of 6
  // at x = -1 with L = 6 gives -6 at R1 and -3 at p = 3. This test comes first, since the next one
  // would also hold for such a p.
  if (p >= 0) return static_cast<float>(x * W * (L - p) / L);
  if (p >= LdLHCantLoadThru()) return static_cast<float>(-(p - x) * W);
  const double s = static_cast<double>(p) - LdLHCantLoadFrom();
  return static_cast<float>(-static_cast<double>(fLd1Val) * s * s / 2);
}

float TBeamLoadRL::RawBMRHCantLoadOnly(float p) {
  const TWhereActs wa = Ready(*this);
  const double L = fSpan;
  if (!HasRHPart(wa) || p <= 0 || p >= fThru) return 0;
  const double W = LdRHCantLoadUnf(), x = LdRHCantLoadActsAt();
  // R2 has its own line so that the root moment comes out without the rounding of multiplying by p
  // and dividing by L.
  if (p == fSpan) return static_cast<float>((L - x) * W);
  if (p < fSpan) return static_cast<float>((L - x) * W * p / L);
  if (p < LdRHCantLoadFrom()) return static_cast<float>((p - x) * W);
  const double s = LdRHCantLoadThru() - static_cast<double>(p);
  return static_cast<float>(-static_cast<double>(fLd1Val) * s * s / 2);
}

float TBeamLoadRL::RawSFSpanLoadOnly(float p) {
  const TWhereActs wa = Ready(*this);
  if (wa == waLHCant || wa == waRHCant || p < 0 || p > fSpan) return 0;
  const double R1 = LdR1UnfSpanLoad();
  if (p <= LdSpanLoadFrom()) return static_cast<float>(R1);
  // Past the load the shear is R1 - W, which is the reaction at R2 with its sign turned.
  if (p >= LdSpanLoadThru()) return static_cast<float>(R1 - LdSpanLoadUnf());
  return static_cast<float>(R1 - (static_cast<double>(p) - LdSpanLoadFrom()) * fLd1Val);
}

float TBeamLoadRL::RawSFLHCantLoadOnly(float p) {
  const TWhereActs wa = Ready(*this);
  if (!HasLHPart(wa) || p <= fFrom || p >= fSpan) return 0;
  if (p <= LdLHCantLoadThru()) return static_cast<float>(-(static_cast<double>(p) - fFrom) * fLd1Val);
  // The shear is the same all along the span, as no load of this part stands there. A weight of 6
  // at -1 with L = 6 gives R1 = 7, so 7 - 6 = 1, which balances the uplift of 1 at R2.
  if (p >= 0) return static_cast<float>(static_cast<double>(LdR1UnfLHCantLoad()) - LdLHCantLoadUnf());
  return -LdLHCantLoadUnf();
}

float TBeamLoadRL::RawSFRHCantLoadOnly(float p) {
  const TWhereActs wa = Ready(*this);
  if (!HasRHPart(wa) || p < 0 || p > LdRHCantLoadThru()) return 0;
  if (p < fSpan) return LdR1UnfRHCantLoad();
  if (p < LdRHCantLoadFrom()) return LdRHCantLoadUnf();
  // Within the load the shear is the weight still to the right of p, so it falls to nought at the
  // load's end.
  return static_cast<float>((static_cast<double>(LdRHCantLoadThru()) - p) * fLd1Val);
}

// Parts 0 and 2 are straight lines along the span, since their loads stand outside it. Mid chooses
// among the three stretches of the span part, so the interval that starts at A must not cross an
// end of the load.
bool TBeamLoadRL::SpanPartCubic(int Part, double A, double Mid, std::array<double, 4>& C) {
  Ready(*this);
  const double L = fSpan;
  if (Part == 0) {
    const double W = LdLHCantLoadUnf(), x = LdLHCantLoadActsAt();
    C = {x * W * (L - A) / L, -x * W / L, 0, 0};
  } else if (Part == 2) {
    const double W = LdRHCantLoadUnf(), x = LdRHCantLoadActsAt();
    C = {(L - x) * W * A / L, (L - x) * W / L, 0, 0};
  } else {
    const double W = LdSpanLoadUnf(), x = LdSpanLoadActsAt();
    const double R = L > 0 ? W - x * W / L : 0;
    if (Mid <= LdSpanLoadFrom()) {
      C = {A * R, R, 0, 0};
    } else if (Mid >= LdSpanLoadThru()) {
      C = {A * R - (A - x) * W, R - W, 0, 0};
    } else {
      const double w = fLd1Val, t = A - LdSpanLoadFrom();
      // The load's moment w t^2 / 2 expanded about A. For w = 3 from 1 to 3, L = 6 and A = 2 this
      // gives {6.5, 1, -1.5, 0}; a distance of 1 then gives 6, the moment at p = 3.
      C = {A * R - w * t * t / 2, R - w * t, -w / 2, 0};
    }
  }
  return true;
}

float TBeamLoadRL::LdLHCantLoadLHCantDef(float p) {
  const TWhereActs wa = Ready(*this);
  if (p >= 0 || !HasLHPart(wa)) return 0;
  return LHTipDeflection([this](float x) { return RawBMLHCantLoadOnly(x); }, fFrom, LdLHCantLoadThru(), p,
                         LdLHCantLoadActsAt(), LdLHCantLoadUnf(), fSpan);
}

float TBeamLoadRL::LdRHCantLoadRHCantDef(float p) {
  const TWhereActs wa = Ready(*this);
  if (p <= fSpan || fLd1Val == 0 || !HasRHPart(wa)) return 0;
  const double L = fSpan, x = LdRHCantLoadActsAt(), W = LdRHCantLoadUnf();
  // The closed form is taken when both ends are within 0.0005 of the cantilever's own. With w = 2,
  // L = 6 and p = 9 it gives 20.25 + 3 * 18 = 74.25, as the integration in RHTipDeflection would.
  if (std::fabs(L - LdRHCantLoadFrom()) < 0.0005 && std::fabs(p - LdRHCantLoadThru()) < 0.0005) {
    // The load covers the whole cantilever: w r4/8 plus the support rotation.
    const double r = p - L;
    const double theta = (x - L) * W * L / 3;
    return static_cast<float>(static_cast<double>(fLd1Val) * r * r * r * r / 8 + r * theta);
  }
  return RHTipDeflection([this](float y) { return RawBMRHCantLoadOnly(y); }, p, LdRHCantLoadFrom(),
                         LdRHCantLoadThru(), x, W, L);
}

void TBeamLoadRL::XMLReadFileNode(const TXmlNode& Node) {
  ReadFileElement(Node, TXmlAttributeValues(Node, LoadAt));
}

void TBeamLoadRL::ReadFileElement(const TXmlNode& Node, const TXmlAttributeValues& Values) {
  ReadDistributedLoadNode(*this, Node, Values, fData, IsOWLoad());
}

void TBeamLoadRL::XMLSaveToNode(const TXmlNode& Node) {
  const char letter = IsOWLoad() ? 'R' : SavedLetter(fTyp, TypChar(), fData.TypChr);
  SaveHead(Node, letter, fData);
  Node.AttributeAdd("LoadStartPos", DotSeparatedExpr(fData.FromXP));
  Node.AttributeAdd("LoadEndPos", DotSeparatedExpr(fData.ThruXP));
}

// ================================================================ own weight

TBeamLoadOW::TBeamLoadOW(const TBeamLoadRec& Source, TCustomBeamLoadList* Owner)
    : TBeamLoadRL(Source, Owner) {
  // Set after the base has been built from Source, so a record with another letter or name still
  // becomes own weight.
  fData.TypChr = 'O';
  SetText(fData.LdName, "o.w.");
}

void TBeamLoadOW::EvaluateLoad() {
  // Blank ends become the full span before the base reads them, but just where there is no
  // cantilever; with one, blank texts go on to the base as they are.
  if (!(fLHCantLen > 0) && !(fRHCantLen > 0)) {
    if (Trim(fData.FromXP).empty()) fData.FromXP = "0";
    if (Trim(fData.ThruXP).empty()) fData.ThruXP = "L";
  }
  TBeamLoadRL::EvaluateLoad();
}

void TBeamLoadOW::XMLSaveToNode(const TXmlNode& Node) {
  // Without cantilevers the own weight is written as a full-span load.
  if (fLHCantLen > 0 || fRHCantLen > 0) {
    Node.AttributeAdd("LoadType", "R");
    Node.AttributeAdd("LoadStartPos", DotSeparatedExpr(fData.FromXP));
    Node.AttributeAdd("LoadEndPos", DotSeparatedExpr(fData.ThruXP));
  } else {
    Node.AttributeAdd("LoadType", "U");
    Node.AttributeAdd("LoadStartPos", "0");
    Node.AttributeAdd("LoadEndPos", "L");
  }
  // With the letter written as R or U, this mark is what sets own weight apart from an ordinary
  // load. The class and the name below are fixed texts, whatever the record holds.
  Node.AttributeAdd("IsOWLoad", "Y");
  Node.AttributeAdd("LoadClass", "G");
  Node.AttributeAdd("Desc", "o.w.");
  Node.AttributeAdd("LoadXPw1", DotSeparatedExpr(fData.Ld1XP));
}

// ======================================================= linearly varying load

double TBeamLoadVL::IntensityAt(double p) const { return fLd1Val + (p - fFrom) * fLdRoC; }

float TBeamLoadVL::CalcLdSpanLoadSlopeR1() {
  Ready(*this);
  // Both slopes come from one integration, and the one not asked for is kept if its field is still
  // NaN, as in the part-length load.
  float r1 = 0, r2 = 0;
  SpanSlopes(r1, r2);
  if (IsNaN(fLdSpanLoadSlopeR2)) fLdSpanLoadSlopeR2 = r2;  // one pass gives both
  return r1;
}

float TBeamLoadVL::CalcLdSpanLoadSlopeR2() {
  Ready(*this);
  float r1 = 0, r2 = 0;
  SpanSlopes(r1, r2);
  if (IsNaN(fLdSpanLoadSlopeR1)) fLdSpanLoadSlopeR1 = r1;
  return r2;
}

void TBeamLoadVL::EvaluateLoad() {
  SetDeadLive(fData.Dur, fLdIsDead, fLdIsLive);
  EvalPositions();
  fLd1Val = EvalLd1XP();
  fLd2Val = EvalLd2XP();
  // A load of no length would divide by nought, and a record whose letter is not 'V' is treated as
  // level. Otherwise values of 2 and 5 at 1 and 4 give a rate of 1 per unit length.
  if (fThru == fFrom || fData.TypChr != 'V')
    fLdRoC = 0;
  else
    fLdRoC =
        static_cast<float>((static_cast<double>(fLd2Val) - fLd1Val) / (static_cast<double>(fThru) - fFrom));
}

void TBeamLoadVL::CalcLoadParts() {
  const double F = fFrom, T = fThru, L = fSpan, w1 = fLd1Val, w2 = fLd2Val, roc = fLdRoC;
  const TWhereActs wa = WhereActsOf(F, T, L);
  fLdWhereActs = wa;
  // A trapezium from a to b, wa at a and wb at b: its load and centroid.
  auto part = [](bool exists, double a, double b, double wa, double wb, float& From, float& Thru, float& Unf,
                 float& ActsAt) {
    if (!exists) {
      From = Thru = Unf = ActsAt = 0;
      return;
    }
    const double d = b - a;
    From = static_cast<float>(a);
    Thru = static_cast<float>(b);
    Unf = static_cast<float>((wa + wb) * d / 2);
    // The trapezium is taken as two triangles with centroids at one and two thirds of its length.
    // From a = 1 with d = 3 and intensities 2 and 5, the load is 10.5 and acts at 1 + (2 + 10) /
    // 7, about 2.71. When the intensities add up to nought the division is impossible, and the
    // middle is taken.
    ActsAt = static_cast<float>(wa + wb == 0 ? (a + b) / 2 : a + (wa * d / 3 + wb * 2 * d / 3) / (wa + wb));
  };
  {
    const double a = F, b = T >= 0 ? 0 : T;
    part(HasLHPart(wa), a, b, w1, w1 + (b - a) * roc, fLdLHCantLoadFrom, fLdLHCantLoadThru, fLdLHCantLoadUnf,
         fLdLHCantLoadActsAt);
  }
  {
    const double a = F < 0 ? 0 : F, b = std::min(T, L);
    // The intensity where the span part begins: for a load starting on the left cantilever it is
    // the line's value at R1. With F = -2, w1 = 2 and a rate of 0.5 it is 3. Out here wa is the
    // class; inside part it is an intensity.
    const double wa0 = F < 0 ? w1 + (0 - F) * roc : w1;
    part(HasSpanPart(wa), a, b, wa0, wa0 + (b - a) * roc, fLdSpanLoadFrom, fLdSpanLoadThru, fLdSpanLoadUnf,
         fLdSpanLoadActsAt);
  }
  {
    const double a = std::max(F, L), b = T;
    const double wa0 = F < L ? w1 + (L - F) * roc : w1;
    // The end intensity is passed as w2 itself and not rebuilt from the rate of change, so the
    // rounding of fLdRoC does not touch it.
    part(HasRHPart(wa), a, b, wa0, w2, fLdRHCantLoadFrom, fLdRHCantLoadThru, fLdRHCantLoadUnf,
         fLdRHCantLoadActsAt);
  }
}

void TBeamLoadVL::CalcLdSpanDefs() {
  TCustomBeamLoad::CalcLdSpanDefs();
  fLdSpanLoadSpanDef = 0;
  const double L = fSpan;
  if (!(L > 0)) return;
  if (LdSpanLoadFrom() == 0 && LdSpanLoadThru() == fSpan) {
    // The uniform load's formula with the mean of the two end intensities: the sloping remainder
    // is antisymmetrical about mid-span and gives no deflection there. Equal ends of 2 with L = 6
    // give 33.75, as for the uniform load.
    fLdSpanLoadSpanDef = static_cast<float>(5 * (IntensityAt(0) + IntensityAt(L)) * L * L * L * L / 768);
    return;
  }
  // Moment-area from R2: its slope carried to mid-span, less the moment about
  // mid-span of the right half of the diagram.
  const double a = LdSpanLoadFrom(), b = LdSpanLoadThru();
  auto m = [this](double x) { return static_cast<double>(RawBMSpanLoadOnly(static_cast<float>(x))); };
  // The moment-areas about both supports come from the same moments: the
  // slopes at the supports are kept as well.
  const std::array<double, 2> s = exact_integral::Piecewise2(
      [&](double x) {
        const double mx = m(x);
        return std::array<double, 2>{(L - x) * mx, x * mx};
      },
      0, L, {a, b});
  // The first integral over L is the slope at R1 and the second the slope at R2. A slope already
  // held is left as it is.
  if (IsNaN(fLdSpanLoadSlopeR1)) fLdSpanLoadSlopeR1 = static_cast<float>(s[0] / L);
  if (IsNaN(fLdSpanLoadSlopeR2)) fLdSpanLoadSlopeR2 = static_cast<float>(s[1] / L);
  const double first = s[1];
  const double rightHalf =
      exact_integral::Piecewise([&](double x) { return (x - L / 2) * m(x); }, L / 2, L, {a, b});
  fLdSpanLoadSpanDef = static_cast<float>(L / 2 * (first / L) - rightHalf);
}

void TBeamLoadVL::CalcR1Comps() {
  LeverReactions(*this, true, fFrom, fThru, fLdR1UnfLHCantLoad, fLdR1UnfSpanLoad, fLdR1UnfRHCantLoad,
                 fLdR1UnfTotLoad);
}

void TBeamLoadVL::CalcR2Comps() {
  LeverReactions(*this, false, fFrom, fThru, fLdR2UnfLHCantLoad, fLdR2UnfSpanLoad, fLdR2UnfRHCantLoad,
                 fLdR2UnfTotLoad);
}

float TBeamLoadVL::DistLoadAt(float p, TLoadDurs LdTypes, TEquation Equation) {
  if (fEdited) Redo();
  if (!LdTypes.Contains(fData.Dur) || p < fFrom || p >= fThru) return 0;
  double w = 0;
  // The type decides the shape; a type not named here, such as an undefined load, leaves the
  // intensity at nought.
  if (fTyp == aUDL || fTyp == aRL)
    w = fLd1Val;
  else if (fTyp == aVL)
    w = IntensityAt(p);
  return static_cast<float>(w * LoadFactor(Equation));
}

float TBeamLoadVL::HoggingSpanBMat(float p, TEquation Equation) { return HoggingOf(*this, p, Equation); }

float TBeamLoadVL::LdUnfLoadBetween(float p1, float p2) {
  if (fEdited) Redo();
  if (!(p1 < fThru && p2 > fFrom)) return 0;
  const double a = std::max(p1, fFrom), b = std::min(p2, fThru);
  // The mean of the end intensities is exact for a straight line. With 2 to 5 over 1 to 4, the
  // stretch from 2 to 6 is cut to 2 to 4, where the intensities are 3 and 5, giving 8.
  return static_cast<float>((b - a) * (IntensityAt(a) + IntensityAt(b)) / 2);
}

float TBeamLoadVL::RawBMSpanLoadOnly(float p) {
  const TWhereActs wa = Ready(*this);
  const double L = fSpan;
  if (wa == waLHCant || wa == waRHCant || L == 0 || !(p > 0 && p < fSpan)) return 0;
  const double s = LdSpanLoadFrom(), e = LdSpanLoadThru();
  // The intensities at the ends of the span part: the given value where the load itself ends on
  // the span, and the line's value at the support where it runs on over a cantilever.
  const double ws = fFrom >= 0 ? static_cast<double>(fLd1Val) : IntensityAt(0);
  const double we = fThru <= fSpan ? static_cast<double>(fLd2Val) : IntensityAt(L);
  const double d = e - s;
  // The trapezium as two triangles: T1 at a third, T2 at two thirds.
  const double T1 = ws * d / 2, T2 = we * d / 2;
  // With 2 to 5 over 1 to 4 and L = 6, T1 is 3 at 2 and T2 is 7.5 at 3, so R is 10.5 - 28.5 / 6 =
  // 5.75.
  const double R = T1 + T2 - (T1 * (s + d / 3) + T2 * (s + 2 * d / 3)) / L;
  if (p <= s) return static_cast<float>(p * R);
  if (p >= e) return static_cast<float>(p * R - T1 * (p - s - d / 3) - T2 * (p - s - 2 * d / 3));
  // Within the load, the piece left of p is again split into two triangles. In the example p = 2
  // gives 11.5 - 1 * 2/3 - 1.5 * 1/3, about 10.33.
  const double t = p - s;
  return static_cast<float>(p * R - (ws * t / 2) * (p - s - t / 3) -
                            (IntensityAt(p) * t / 2) * (p - s - 2 * t / 3));
}

float TBeamLoadVL::RawBMLHCantLoadOnly(float p) {
  const TWhereActs wa = Ready(*this);
  if (!HasLHPart(wa) || p < LdLHCantLoadFrom() || p > fSpan) return 0;
  const double a = LdLHCantLoadFrom();
  // b is the right end of the load that lies left of p, and no further right than R1, so one
  // formula serves the cantilever and the span. Right of R1 the reaction joins in through base. A
  // level 3 from -2 to 0 with L = 6 gives 21 - 24 = -3 at p = 3, as the part-length kind does.
  const double b =
      std::min(p >= LdLHCantLoadThru() ? static_cast<double>(fThru) : static_cast<double>(p), 0.0);
  const double t = b - a;
  const double w1 = fLd1Val;
  const double F1 = w1 * t / 2, F2 = (w1 + t * fLdRoC) * t / 2;
  const double base = p > 0 ? p * static_cast<double>(LdR1UnfLHCantLoad()) : 0;
  return static_cast<float>(base - F1 * (p - (a + t / 3)) - F2 * (p - (a + 2 * t / 3)));
}

float TBeamLoadVL::RawBMRHCantLoadOnly(float p) {
  const TWhereActs wa = Ready(*this);
  if (!HasRHPart(wa) || p < 0 || p > fThru) return 0;
  const double L = fSpan, W = LdRHCantLoadUnf(), x = LdRHCantLoadActsAt();
  if (p <= fSpan) return static_cast<float>(p * (L - x) * W / L);
  if (p <= LdRHCantLoadFrom()) return static_cast<float>((p - x) * W);
  // Within the load the moment comes from what lies right of p, again as two triangles. With t =
  // 3, an intensity of 2 at p and 5 at the end, it is -3 * 1 - 7.5 * 2 = -18.
  const double t = LdRHCantLoadThru() - static_cast<double>(p);
  return static_cast<float>(-(IntensityAt(p) * t / 2) * (t / 3) -
                            (static_cast<double>(fLd2Val) * t / 2) * (2 * t / 3));
}

float TBeamLoadVL::RawSFSpanLoadOnly(float p) {
  const TWhereActs wa = Ready(*this);
  if (wa == waLHCant || wa == waRHCant || p < 0 || p > fSpan) return 0;
  const double from = LdSpanLoadFrom();
  if (p <= from) return LdR1UnfSpanLoad();
  if (p >= LdSpanLoadThru()) return -LdR2UnfSpanLoad();
  // R1 less the trapezium between the start of the part and p. For 2 to 5 over 1 to 4 with L = 6,
  // p = 2 gives 5.75 - (2 + 3) / 2 = 3.25.
  return static_cast<float>(LdR1UnfSpanLoad() - (IntensityAt(from) + IntensityAt(p)) * (p - from) / 2);
}

float TBeamLoadVL::RawSFLHCantLoadOnly(float p) {
  const TWhereActs wa = Ready(*this);
  const double from = LdLHCantLoadFrom();
  if (!HasLHPart(wa) || p < from || p >= fSpan) return 0;
  // On the span this shear is constant and balances the reaction at R2, which is an uplift for a
  // downward load, hence the minus sign.
  if (p >= 0) return -LdR2UnfLHCantLoad();
  if (p > LdLHCantLoadThru()) return -LdLHCantLoadUnf();
  return static_cast<float>(-(static_cast<double>(fLd1Val) + IntensityAt(p)) * (p - from) / 2);
}

float TBeamLoadVL::RawSFRHCantLoadOnly(float p) {
  const TWhereActs wa = Ready(*this);
  if (!HasRHPart(wa) || p < 0 || p > LdRHCantLoadThru()) return 0;
  if (p <= fSpan) return LdR1UnfRHCantLoad();
  if (p <= LdRHCantLoadFrom()) return LdRHCantLoadUnf();
  return static_cast<float>((IntensityAt(p) + fLd2Val) * (LdRHCantLoadThru() - static_cast<double>(p)) / 2);
}

bool TBeamLoadVL::SpanPartCubic(int Part, double A, double Mid, std::array<double, 4>& C) {
  Ready(*this);
  const double L = fSpan;
  if (Part == 0) {
    // The whole cantilever part lies left of the span.
    const double a = LdLHCantLoadFrom(), t = std::min(static_cast<double>(fThru), 0.0) - a;
    const double w1 = fLd1Val;
    const double F1 = w1 * t / 2, F2 = (w1 + t * fLdRoC) * t / 2;
    const double R1 = LdR1UnfLHCantLoad();
    // The constant is the moment RawBMLHCantLoadOnly gives at A, and the second term the shear R1
    // less both triangles.
    C = {A * R1 - F1 * (A - (a + t / 3)) - F2 * (A - (a + 2 * t / 3)), R1 - F1 - F2, 0, 0};
  } else if (Part == 2) {
    const double W = LdRHCantLoadUnf(), x = LdRHCantLoadActsAt();
    C = {A * (L - x) * W / L, (L - x) * W / L, 0, 0};
  } else {
    const double s = LdSpanLoadFrom(), e = LdSpanLoadThru();
    const double ws = fFrom >= 0 ? static_cast<double>(fLd1Val) : IntensityAt(0);
    const double we = fThru <= fSpan ? static_cast<double>(fLd2Val) : IntensityAt(L);
    const double d = e - s;
    const double T1 = ws * d / 2, T2 = we * d / 2;
    const double R = T1 + T2 - (T1 * (s + d / 3) + T2 * (s + 2 * d / 3)) / L;
    // As in the part-length kind, Mid picks the stretch before, after or within the load, and the
    // interval from A must lie wholly in that stretch.
    if (Mid <= s) {
      C = {A * R, R, 0, 0};
    } else if (Mid >= e) {
      C = {A * R - T1 * (A - s - d / 3) - T2 * (A - s - 2 * d / 3), R - T1 - T2, 0, 0};
    } else {
      // p R - ws t^2 / 3 - w(p) t^2 / 6 with t = p - s and w(p) = w(s) + RoC t.
      const double k = ws / 3 + IntensityAt(s) / 6, r = fLdRoC, t = A - s;
      // The terms are the derivatives at A divided by 1, 1, 2 and 6. For 2 to 5 over 1 to 4, L = 6
      // and A = 2, k = 1, r = 1 and t = 1 give about 10.33, 3.25, -1.5 and -1/6; the first two are
      // the moment and shear at p = 2.
      C = {A * R - k * t * t - r * t * t * t / 6, R - 2 * k * t - r * t * t / 2, -k - r * t / 2, -r / 6};
    }
  }
  return true;
}

float TBeamLoadVL::LdLHCantLoadLHCantDef(float p) {
  const TWhereActs wa = Ready(*this);
  if (p >= 0 || !HasLHPart(wa)) return 0;
  return LHTipDeflection([this](float x) { return RawBMLHCantLoadOnly(x); }, fFrom, LdLHCantLoadThru(), p,
                         LdLHCantLoadActsAt(), LdLHCantLoadUnf(), fSpan);
}

float TBeamLoadVL::LdRHCantLoadRHCantDef(float p) {
  const TWhereActs wa = Ready(*this);
  if (p <= fSpan || !HasRHPart(wa)) return 0;
  return RHTipDeflection([this](float y) { return RawBMRHCantLoadOnly(y); }, p, LdRHCantLoadFrom(),
                         LdRHCantLoadThru(), LdRHCantLoadActsAt(), LdRHCantLoadUnf(), fSpan);
}

void TBeamLoadVL::XMLReadFileNode(const TXmlNode& Node) {
  ReadFileElement(Node, TXmlAttributeValues(Node, LoadAt));
}

void TBeamLoadVL::ReadFileElement(const TXmlNode& Node, const TXmlAttributeValues& Values) {
  ReadDistributedLoadNode(*this, Node, Values, fData, false);
}

void TBeamLoadVL::XMLSaveToNode(const TXmlNode& Node) {
  SaveVaryingLoadNode(Node, SavedLetter(fTyp, TypChar(), fData.TypChr), fData);
}

// ================================================================ point load

float TBeamLoadPL::CalcLdSpanLoadSlopeR1() {
  const TWhereActs wa = Ready(*this);
  const double L = fSpan;
  if (wa != waSpanOnly || !(L > 0)) return 0;
  const double P = fLd1Val, a = fFrom, b = L - a;
  const double A = P * a * b / L;  // the moment under the load
  // Moment-area about R2 over the two triangles of the diagram, divided by L. For P = 12 at a = 2
  // with L = 6, A is 16 and the sum (85.33 + 74.67) / 6 gives about 26.67. CalcLdSpanLoadSlopeR2
  // takes the same triangles about R1 and gives about 21.33.
  return static_cast<float>((b * A / 2 * 2 * b / 3 + a * A / 2 * (b + a / 3)) / L);
}

float TBeamLoadPL::CalcLdSpanLoadSlopeR2() {
  const TWhereActs wa = Ready(*this);
  const double L = fSpan;
  if (wa != waSpanOnly || !(L > 0)) return 0;
  const double P = fLd1Val, a = fFrom, b = L - a;
  const double A = P * a * b / L;
  return static_cast<float>((a * A / 2 * 2 * a / 3 + b * A / 2 * (a + b / 3)) / L);
}

void TBeamLoadPL::EvaluateLoad() {
  fData.Ld2XP.clear();
  fLdRoC = 0;
  SetDeadLive(fData.Dur, fLdIsDead, fLdIsLive);
  // An undefined load (read without a value) has no position to repair: its
  // data are cleared at every check, so a repair would repeat without end.
  if (fTyp != aUndefined && RemoveChar(' ', fData.FromXP).empty()) {
    // The text put in is not blank, so the next evaluation does not repair it and show the box
    // again.
    SetFromXP("L/2 ?");
    ShowErrorBox("Invalid load position", fData.LdName + ": PL position was blank: changed to L/2",
                 ItemFooter(OwnerId()));
  }
  fFrom = EvalFromXP();
  fThru = fFrom;

  if (FirstChar(fData.Ld1XP) == '#') {
    // Brought forward: the value is the reaction the child loads give at this
    // member's support of the same number.
    PopulateChildList();
    fLd1Val = 0;
    if (TCustomBeamLoadList* children = fChildList.get()) {
      // The children were just rebuilt: answers cached from the old ones must go.
      children->ResetFields();
      for (int i = 0; i < children->Count(); ++i) children->GetLoad(i)->Redo();
      // The reaction is taken unfactored, because this load's own factor is put on later, in
      // BMatEx and DistLoadAt's callers of LoadFactor.
      fLd1Val = BFReactNo == 1 ? children->GetReactR1(eqNoFactorAllLoads)
                               : children->GetReactR2(eqNoFactorAllLoads);
    }
    fLd2Val = fLd1Val;
    return;
  }
  // A load brought forward that lost its source is no expression to correct:
  // it refuses the beam (UnreadReasons), never read as a value.
  if (IsMissingReference(fData.Ld1XP)) {
    fLd1Val = fLd2Val = 0;
    return;
  }
  fLd1Val = EvalLd1XP();
  fLd2Val = fLd1Val;
}

// The same rule as in CalcLoadParts, so the two must be changed together. A position that is not a
// number fails the three tests and gives waUnknown.
void TBeamLoadPL::CalcWhereActs() {
  const double a = From();
  const double L = fSpan;
  if (a < 0)
    fLdWhereActs = waLHCant;
  else if (a <= L)
    fLdWhereActs = waSpanOnly;
  else if (a > L)
    fLdWhereActs = waRHCant;
  else
    fLdWhereActs = waUnknown;  // no position
}

void TBeamLoadPL::CalcLoadParts() {
  const double a = fFrom, L = fSpan;
  // Over a support counts as on the span.
  fLdWhereActs = a < 0 ? waLHCant : a <= L ? waSpanOnly : a > L ? waRHCant : waUnknown;
  fLdLHCantLoadActsAt = fLdLHCantLoadFrom = fLdLHCantLoadThru = fLdLHCantLoadUnf = 0;
  fLdSpanLoadActsAt = fLdSpanLoadFrom = fLdSpanLoadThru = fLdSpanLoadUnf = 0;
  fLdRHCantLoadActsAt = fLdRHCantLoadFrom = fLdRHCantLoadThru = fLdRHCantLoadUnf = 0;
  // A point load falls wholly into one part, whose start, end and centroid are the same place. The
  // other two parts keep the noughts set above.
  auto put = [this](float& From, float& Thru, float& ActsAt, float& Unf) {
    From = Thru = ActsAt = fFrom;
    Unf = fLd1Val;
  };
  switch (fLdWhereActs) {
    case waLHCant:
      put(fLdLHCantLoadFrom, fLdLHCantLoadThru, fLdLHCantLoadActsAt, fLdLHCantLoadUnf);
      break;
    case waSpanOnly:
      put(fLdSpanLoadFrom, fLdSpanLoadThru, fLdSpanLoadActsAt, fLdSpanLoadUnf);
      break;
    case waRHCant:
      put(fLdRHCantLoadFrom, fLdRHCantLoadThru, fLdRHCantLoadActsAt, fLdRHCantLoadUnf);
      break;
    default:
      break;
  }
}

void TBeamLoadPL::CalcLdSpanDefs() {
  TCustomBeamLoad::CalcLdSpanDefs();
  fLdSpanLoadSpanDef = 0;
  const double L = fSpan;
  if (LdWhereActs() != waSpanOnly || !(L > 0)) return;
  const double P = fLd1Val, a = fFrom;
  // Within 0.01 of mid-span the central formula is used: P = 12 with L = 6 gives 12 * 216 / 48 =
  // 54.
  if (std::fabs(a - L / 2) < 0.01) {
    fLdSpanLoadSpanDef = static_cast<float>(P * L * L * L / 48);
    return;
  }
  const double a1 = a >= L / 2 ? L - a : a;  // the nearer end, by symmetry
  // For P = 12 at a = 2 with L = 6 this is 12 * 2 * (108 - 16) / 48 = 46. At a = 4 the nearer end
  // is again 2 away, so the result is the same.
  fLdSpanLoadSpanDef = static_cast<float>(P * a1 * (3 * L * L - 4 * a1 * a1) / 48);
}

void TBeamLoadPL::CalcR1Comps() {
  fLdR1UnfLHCantLoad = fLdR1UnfSpanLoad = fLdR1UnfRHCantLoad = 0;
  const double L = fSpan;
  // One lever formula serves the three places; the switch just files the result under the part it
  // belongs to. P = 6 at -1 with L = 6 gives 7 here and -1 in CalcR2Comps. Without a position the
  // three components stay nought.
  const float r = L > 0 ? static_cast<float>((L - fFrom) * fLd1Val / L) : 0;
  switch (LdWhereActs()) {
    case waLHCant:
      fLdR1UnfLHCantLoad = r;
      break;
    case waSpanOnly:
      fLdR1UnfSpanLoad = r;
      break;
    case waRHCant:
      fLdR1UnfRHCantLoad = r;
      break;
    default:
      break;
  }
  fLdR1UnfTotLoad = fLdR1UnfLHCantLoad + fLdR1UnfSpanLoad + fLdR1UnfRHCantLoad;
}

void TBeamLoadPL::CalcR2Comps() {
  fLdR2UnfLHCantLoad = fLdR2UnfSpanLoad = fLdR2UnfRHCantLoad = 0;
  const double L = fSpan;
  const float r = L > 0 ? static_cast<float>(static_cast<double>(fFrom) * fLd1Val / L) : 0;
  switch (LdWhereActs()) {
    case waLHCant:
      fLdR2UnfLHCantLoad = r;
      break;
    case waSpanOnly:
      fLdR2UnfSpanLoad = r;
      break;
    case waRHCant:
      fLdR2UnfRHCantLoad = r;
      break;
    default:
      break;
  }
  fLdR2UnfTotLoad = fLdR2UnfLHCantLoad + fLdR2UnfSpanLoad + fLdR2UnfRHCantLoad;
}

void TBeamLoadPL::SetDur(TLoadDur Value) {
  if (Value != fData.Dur) {
    fData.Dur = Value;
    SetEdited(true);
  }
  // The children are told even when this load already had the value, so one that differs is
  // brought into line. SetFromXP does the same.
  if (fChildList)
    for (int i = 0; i < fChildList->Count(); ++i) fChildList->GetLoad(i)->SetDur(Value);
}

void TBeamLoadPL::SetFromXP(const std::string& Value) {
  if (Value != fData.FromXP) {
    fData.FromXP = Value;
    SetEdited(true);
  }
  if (fChildList)
    for (int i = 0; i < fChildList->Count(); ++i) fChildList->GetLoad(i)->SetFromXP(Value);
}

// A point load has one value, so whatever is passed the second text stays empty.
void TBeamLoadPL::SetLd2XP(const std::string& /*Value*/) { fData.Ld2XP.clear(); }

float TBeamLoadPL::BMat(float p, TEquation Equation) { return BMatEx(p, loAll, Equation); }

float TBeamLoadPL::BMatEx(float p, TLiveOn LL, TEquation Equation) {
  const TWhereActs wa = Ready(*this);
  // eqFactored factors as 6.10; the accidental combination leaves the moment
  // unfactored.
  double f = Equation == eq610acc ? 1.0
                                  : en1990::UnfavourableFactor(Equation == eqFactored ? eq610 : Equation,
                                                               fLdIsDead, fData.Dur);
  // An imposed load drops out when LL asks for the other region: loSpanOnly leaves out those on a
  // cantilever, loCantOnly those on the span. Other categories keep their factor wherever they
  // act.
  const bool onCant = wa == waLHCant || wa == waRHCant;
  if (IsImposedDur(fData.Dur) && ((LL == loSpanOnly && onCant) || (LL == loCantOnly && wa == waSpanOnly)))
    f = 0;

  const double P = fLd1Val, a = fFrom, L = fSpan;
  double m = 0;
  // These are the moments of the three RawBM functions below, written out once more so that the
  // factor can be applied; a change to one needs the same change in the other.
  switch (wa) {
    case waLHCant:
      if (p > a && p < L) m = p > 0 ? P * a * (L - p) / L : (a - p) * P;
      break;
    case waSpanOnly:
      if (p >= 0 && p <= L)
        m = p <= a ? p * static_cast<double>(LdR1UnfSpanLoad()) : LdR2UnfSpanLoad() * (L - p);
      break;
    case waRHCant:
      if (p > 0 && p < a) m = p <= L ? p * P * (L - a) / L : (p - a) * P;
      break;
    default:
      break;
  }
  return static_cast<float>(f * m);
}

// A point load has no intensity per unit length; its weight is counted through LdUnfLoadBetween.
float TBeamLoadPL::DistLoadAt(float /*p*/, TLoadDurs /*LdTypes*/, TEquation /*Equation*/) { return 0; }

TCustomBeamLoad* TBeamLoadPL::GetChildLoad(int x) {
  try {
    // A missing list or an index out of range answers nullptr, as does an error caught below, so
    // callers must test the result. The child list goes on owning the load.
    if (!fChildList || x < 0 || x >= fChildList->Count()) return nullptr;
    return fChildList->GetLoad(x);
  } catch (const std::exception& e) {
    ShowErrorBox("Beam load error",
                 "Error encountered getting child load [Item " + std::to_string(OwnerId()) + "]", e.what());
    return nullptr;
  }
}

float TBeamLoadPL::HoggingSpanBMat(float p, TEquation Equation) { return HoggingOf(*this, p, Equation); }

float TBeamLoadPL::LdUnfLoadBetween(float p1, float p2) {
  if (fEdited) Redo();
  // Both ends are excluded: a load standing exactly at p1 or p2 is not counted as between them.
  return p1 < fFrom && fFrom < p2 ? fLd1Val : 0;
}

float TBeamLoadPL::RawBMSpanLoadOnly(float p) {
  const TWhereActs wa = Ready(*this);
  if (wa != waSpanOnly || p < 0 || p > fSpan) return 0;
  // Taken from the side without the load. P = 12 at 2 with L = 6 has reactions 8 and 4, so the
  // moment is 16 under the load and 4 * 2 = 8 at p = 4.
  if (p <= fFrom) return static_cast<float>(static_cast<double>(p) * LdR1UnfSpanLoad());
  return static_cast<float>(static_cast<double>(LdR2UnfSpanLoad()) * (static_cast<double>(fSpan) - p));
}

float TBeamLoadPL::RawBMLHCantLoadOnly(float p) {
  const TWhereActs wa = Ready(*this);
  const double P = fLd1Val, a = fFrom, L = fSpan;
  // The moment is nought from the free end up to the load. It then grows to a * P at R1 and runs
  // back in a straight line to nought at R2.
  if (wa != waLHCant || P == 0 || !(p > a && p < L)) return 0;
  if (p > 0) return static_cast<float>(a * P * (L - p) / L);
  return static_cast<float>((a - p) * P);
}

float TBeamLoadPL::RawBMRHCantLoadOnly(float p) {
  const TWhereActs wa = Ready(*this);
  const double P = fLd1Val, a = fFrom, L = fSpan;
  if (wa != waRHCant || P == 0 || !(p > 0 && p < a)) return 0;
  if (p <= L) return static_cast<float>((L - a) * P * p / L);
  return static_cast<float>((p - a) * P);
}

float TBeamLoadPL::RawSFSpanLoadOnly(float p) {
  const TWhereActs wa = Ready(*this);
  if (wa != waSpanOnly || p < 0 || p > fSpan) return 0;
  // At a support the span's side: a load standing over R1 goes straight into
  // it, as one over R2 does.
  return p <= fFrom && fFrom > 0 ? LdR1UnfSpanLoad() : -LdR2UnfSpanLoad();
}

float TBeamLoadPL::RawSFLHCantLoadOnly(float p) {
  const TWhereActs wa = Ready(*this);
  if (wa != waLHCant || !(p > fFrom && p < fSpan)) return 0;
  // R1 itself counts as the cantilever's side. For P = 6 at -1 with L = 6 the shear is -6 up to R1
  // and 7 - 6 = 1 along the span.
  if (p <= 0) return -fLd1Val;
  return static_cast<float>(static_cast<double>(LdR1UnfLHCantLoad()) - fLd1Val);
}

float TBeamLoadPL::RawSFRHCantLoadOnly(float p) {
  const TWhereActs wa = Ready(*this);
  if (wa != waRHCant || !(p >= 0 && p < fFrom)) return 0;
  if (p < fSpan) return LdR1UnfRHCantLoad();
  // Between R2 and the load both reactions lie to the left, and their sum is the load: P = 6 at 7
  // with L = 6 gives -1 + 7 = 6.
  return static_cast<float>(static_cast<double>(LdR1UnfRHCantLoad()) + LdR2UnfRHCantLoad());
}

bool TBeamLoadPL::SpanPartCubic(int Part, double A, double Mid, std::array<double, 4>& C) {
  const TWhereActs wa = Ready(*this);
  const double P = fLd1Val, a = fFrom, L = fSpan;
  // A part on which the load does not act is answered with noughts and true, where the full-span
  // load answers false.
  C = {0, 0, 0, 0};
  if (Part == 0 && wa == waLHCant) {
    C = {a * P * (L - A) / L, -a * P / L, 0, 0};
  } else if (Part == 2 && wa == waRHCant) {
    C = {(L - a) * P * A / L, (L - a) * P / L, 0, 0};
  } else if (Part == 1 && wa == waSpanOnly) {
    // The diagram has a kink under the load, so the interval from A must lie on one side of it;
    // Mid tells which.
    if (Mid <= a) {
      const double R = LdR1UnfSpanLoad();
      C = {A * R, R, 0, 0};
    } else {
      const double R = LdR2UnfSpanLoad();
      C = {R * (L - A), -R, 0, 0};
    }
  }
  return true;
}

float TBeamLoadPL::LdLHCantLoadLHCantDef(float p) {
  const TWhereActs wa = Ready(*this);
  const double P = fLd1Val, a = fFrom, L = fSpan;
  if (wa != waLHCant || P == 0) return 0;
  const double c = std::fabs(a);
  const double theta = P * c * L / 3;  // support rotation under the root moment P|a|
  // The support rotation carried out to the load, plus the cantilever's own bending. P = 6 at -1
  // with L = 6 gives theta = 12 and 12 + 6 / 3 = 14.
  double d = theta * c + P * c * c * c / 3;
  // Beyond the load the cantilever is straight and goes on at the slope it has there. In the
  // example, p = -2 adds (12 + 3) * 1, giving 29.
  if (p < a) d += (theta + P * a * a / 2) * (a - p);
  return static_cast<float>(d);
}

float TBeamLoadPL::LdRHCantLoadRHCantDef(float p) {
  const TWhereActs wa = Ready(*this);
  const double P = fLd1Val, a = fFrom, L = fSpan;
  if (wa != waRHCant || P == 0) return 0;
  // The mirror of the left cantilever, with c measured from R2, so a load at the same distance
  // beyond its support gives the same deflection.
  const double c = a - L;
  const double theta = P * c * L / 3;
  double d = P * c * c * c / 3 + c * theta;
  if (p > a) d += (p - a) * (theta + P * c * c / 2);
  return static_cast<float>(d);
}

void TBeamLoadPL::XMLReadFileNode(const TXmlNode& Node) {
  ReadFileElement(Node, TXmlAttributeValues(Node, LoadAt));
}

void TBeamLoadPL::ReadFileElement(const TXmlNode& Node, const TXmlAttributeValues& v) {
  try {
    // A comma in the value is told once the position is read too.
    std::string commas;
    try {
      ReadHead(v, fData, false);
    } catch (const platform::Exception& e) {
      commas = e.what();
    }
    if (fData.Ld1XP.empty()) {
      fData.TypChr = '-';
    } else {
      SysSeparatedExprInto(v.Value(LoadAt["LoadStartPos"]), fData.FromXP);
      if (fData.FromXP.find_first_not_of(' ') == std::string::npos) {
        ShowErrorBox("Load read error", "Item " + std::to_string(OwnerId()) + " PL position" +
                                            " changed to L/2. Please check and amend as necessary");
        // The text is not blank, so EvaluateLoad does not repair it again, and the question marks
        // show the user which position to check.
        SetText(fData.FromXP, "L/2 ??");
      }
    }
    // Thrown again to reach the handler below, which shows the box. By now the position is in the
    // record too.
    if (!commas.empty()) throw platform::Exception(commas);
  } catch (const std::exception& e) {
    ShowLoadReadError(OwnerId(), Node, e);
  }
  // Reached after an error as well, so the load is worked out again from whatever the record now
  // holds.
  SetEdited(true);
}

void TBeamLoadPL::XMLSaveToNode(const TXmlNode& Node) {
  SaveHead(Node, SavedLetter(fTyp, TypChar(), fData.TypChr), fData);
  Node.AttributeAdd("LoadStartPos", DotSeparatedExpr(fData.FromXP));
}
