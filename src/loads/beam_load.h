#pragma once
// TCustomBeamLoad: one load on a beam member, the base of every load kind.
//
// A load keeps the record the user typed (expression texts), the values derived
// from it, and its split into up to three parts: on the LH cantilever (x < 0),
// on the span (0..L) and on the RH cantilever (x > L). The kinds say how a
// shape splits and what each part does; the list combines the parts with the
// factors below, which depend on where the answer is asked.
//
// Units: m, kN, kN/m, kNm; deflection terms E*I*delta in kN m3 (positive
// down), slopes E*I*slope in kN m2. Sagging moments positive. Shear at x is
// the sum of the vertical forces left of x (reactions up positive).
//
// Derived values are Singles that hold a quiet NaN while not derived; their
// readers derive them on demand.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/en1990_combinations.h"
#include "model/item_kinds.h"
#include "model/kq_xml.h"

class TCustomBeamLoadList;

// ---- Shared vocabulary

enum TWhereActs {
  waUnknown,
  waLHCant,
  waLHCantSpan,
  waSpanOnly,
  waSpanRHCant,
  waRHCant,
  waSpanBothCants,
  waOnCant
};

// Declaration order is the order the list keeps its loads in.
enum TBeamLoadTyp { aOW, aUDL, aRL, aVL, aPL, aUndefined };

// The "not computed" mark of every cached Single: the quiet NaN $FFC00000.
constexpr float NaNSingle() { return std::bit_cast<float>(std::uint32_t{0xFFC00000u}); }
inline bool IsNaN(float X) { return std::isnan(X); }
// Equal, or both not a number (a NaN span must not count as a change).
inline bool SameSingle(float A, float B) { return A == B || (std::isnan(A) && std::isnan(B)); }

// Every category but duNone ($3FFF).
inline const TLoadDurs AllLoadDurs{duDead, duQA, duQB, duQC, duQD, duQE, duQF,
                                   duQG,   duQH, duQS, duQT, duQW, duBF, duTotal};

// Imposed: duQA to duQW and duTotal. duBF and duNone are neither dead nor imposed.
inline bool IsImposedDur(TLoadDur D) { return (D >= duQA && D <= duQW) || D == duTotal; }

// A blank row of the load table: letter '-', duDead, five empty texts.
TBeamLoadRec BlankBeamLoadRec();

// The span as the expression texts use it for "L": three decimals in the local
// format, trailing zeros and then a trailing decimal separator removed
// (6 -> "6", 5.25 -> "5.25").
std::string SpanText(float Span);

// How far from R1 (either way, in metres) a load position may lie: far beyond
// any real member. A position beyond it is held to it, with a message, since
// the cantilevers, the samples and the diagrams all follow the positions.
inline constexpr float MaxLoadPosition = 1000;

// The largest load intensity read (kN, kN/m): far beyond any real member, and
// well inside what the analysis's single precision holds once multiplied by
// the lengths (1e12 x 2000 m to the fourth is 1.6e25). A value beyond it, or
// not a number, refuses the load.
inline constexpr double MaxLoadValue = 1e12;

// The first N characters (not bytes) of S.
std::string FirstChars(const std::string& S, int N);

// The attributes of a "LOAD_<n>" element that any kind writes, mostly in the
// order written.
inline constexpr auto LoadElementAttributes = XmlAttributeTable(
    "LoadType", "LoadClass", "Desc", "LoadXPw1", "LoadStartPos", "LoadXPw2", "LoadEndPos", "IsOWLoad");

// ---- The load

class TCustomBeamLoad {
public:
  TCustomBeamLoad(const TBeamLoadRec& Source, TCustomBeamLoadList* Owner);
  virtual ~TCustomBeamLoad();
  TCustomBeamLoad(const TCustomBeamLoad&) = delete;
  TCustomBeamLoad& operator=(const TCustomBeamLoad&) = delete;

  // ---- Virtual operations, in slot order

  // Puts the category and the child list in order before a re-analysis:
  // a duBF load becomes duQA.
  virtual void CheckStatus();
  // The same, when the load is worked out again straight after: what the
  // value brings (a brought-forward load's children) waits for that.
  virtual void CheckStatusBeforeRedo() { CheckStatus(); }
  // The child list of a brought-forward load (kinds that have one create it on
  // first use); nullptr in the base.
  virtual TCustomBeamLoadList* GetChildList();
  virtual float GetFrom();  // re-derives an edited load first
  virtual float GetThru();
  virtual bool GetIsOWLoad() const { return false; }
  // Unfactored reaction of the whole load at R1 / R2 (re-derived when edited).
  virtual float GetR1Comp();
  virtual float GetR2Comp();
  // E*I x slope of the simply supported span under the span part, at R1 / R2.
  virtual float CalcLdSpanLoadSlopeR1() { return 0; }
  virtual float CalcLdSpanLoadSlopeR2() { return 0; }
  // Texts to values: fFrom, fThru, fLd1Val, fLd2Val, fLdIsDead, fLdIsLive, fLdRoC.
  virtual void EvaluateLoad() = 0;
  // ActsAt, From, Thru and Unf of the three parts (an absent part: all 0).
  virtual void CalcLoadParts() = 0;
  virtual void CalcWhereActs();
  // The base sets the two cantilever terms; kinds add the span term after it.
  virtual void CalcLdSpanDefs();
  // The three unfactored reaction parts at R1 / R2 and their total.
  virtual void CalcR1Comps() = 0;
  virtual void CalcR2Comps() = 0;
  // Each stores a changed value and marks the load edited; an equal value
  // changes nothing.
  virtual void SetDur(TLoadDur Value);
  virtual void SetFromXP(const std::string& Value);
  virtual void SetLd2XP(const std::string& Value);
  virtual void SetThruXP(const std::string& Value);
  // Changed: forget the derived values. The flag is stored and passed to every
  // child load.
  virtual void SetEdited(bool Changed);
  // NaN into the part values, part reactions, part deflection terms, the load's
  // span deflections and both slopes. LdWhereActs is kept.
  virtual void ResetResults();
  // Factored moment of this load at p (the load's own combination).
  virtual float BMat(float p, TEquation Equation);
  // Moment of a load that follows a live-load arrangement itself; 0 in the base.
  virtual float BMatEx(float /*p*/, TLiveOn /*LL*/, TEquation /*Equation*/) { return 0; }
  // Intensity at p in kN/m, factored; 0 when Dur is not in LdTypes.
  virtual float DistLoadAt(float p, TLoadDurs LdTypes, TEquation Equation) = 0;
  virtual TCustomBeamLoad* GetChildLoad(int /*x*/) { return nullptr; }
  virtual void PopulateChildList() {}
  // Hogging moment on the span at p; kinds take the factors from HoggingFactors.
  virtual float HoggingSpanBMat(float p, TEquation Equation) = 0;
  // Unfactored load lying between p1 and p2 (p1 <= p2), kN.
  virtual float LdUnfLoadBetween(float p1, float p2) = 0;
  // Unfactored moment / shear at p from one part alone.
  virtual float RawBMLHCantLoadOnly(float p) = 0;
  virtual float RawBMRHCantLoadOnly(float p) = 0;
  virtual float RawBMSpanLoadOnly(float p) = 0;
  virtual float RawSFLHCantLoadOnly(float p) = 0;
  virtual float RawSFRHCantLoadOnly(float p) = 0;
  virtual float RawSFSpanLoadOnly(float p) = 0;
  // One part's unfactored moment (Part 0 the LH cantilever part, 1 the span
  // part, 2 the RH one) on the piece of the span that starts at A and holds
  // Mid, where no position of the load falls inside: c0 + c1 t + c2 t^2 +
  // c3 t^3 with t = p - A. False where the kind does not write it out.
  virtual bool SpanPartCubic(int /*Part*/, double /*A*/, double /*Mid*/, std::array<double, 4>& /*C*/) {
    return false;
  }
  // Deflection terms at a cantilever tip p from one part (kN m3).
  virtual float LdLHCantLoadLHCantDef(float /*p*/) { return 0; }
  virtual float LdLHCantLoadRHCantDef(float p);
  virtual float LdRHCantLoadLHCantDef(float p);
  virtual float LdRHCantLoadRHCantDef(float /*p*/) { return 0; }
  virtual float LdSpanLoadLHCantDef(float p);
  virtual float LdSpanLoadRHCantDef(float p);
  // Factored reaction of this load alone (the list combines part reactions
  // itself; these serve the kinds).
  virtual float ReactR1(TEquation Equation);
  virtual float ReactR2(TEquation Equation);
  // Not edited; ResetResults; CheckData; EvaluateLoad; CalcLoadParts;
  // CalcR1Comps; CalcR2Comps; CalcLdSpanDefs; MakeTableTexts.
  virtual void Redo();
  // Checks a brought-forward reference; the base raises platform::Exception.
  virtual void ValidateChildList();
  virtual void XMLReadFileNode(const TXmlNode& Node) = 0;
  // The same, given the element's attributes of LoadElementAttributes as the
  // list read them to find the load's kind, so that they are not read again.
  virtual void ReadFileElement(const TXmlNode& Node, const TXmlAttributeValues& /*Values*/) {
    XMLReadFileNode(Node);
  }
  virtual void XMLSaveToNode(const TXmlNode& Node) = 0;

  // ---- Data

  void SetData(const TBeamLoadRec& Value);
  // Redo when edited, then a copy of the record.
  TBeamLoadRec DataRec();
  // The record as it stands, without re-deriving.
  const TBeamLoadRec& Data() const { return fData; }
  // Dur duDead, letter '-', the five texts emptied.
  void Zero();
  // Stores all three and forgets the derived values when any of them differs.
  void SetSpans(float Spm, float LHCm, float RHCm);

  bool Edited() const { return fEdited; }
  // How many times the load has read its texts (CheckData and EvaluateLoad).
  int TextReadings() const { return fTextReadings; }
  // For a kind whose parts, reactions and deflection terms follow from the
  // reading of its texts and the member's lengths alone: Redo then takes them
  // from its last derivation of the same reading on the same lengths.
  void KeepDerivations() { fKeepsDerivations = true; }
  // The kept derivation whose values the load holds, as Redo took or made
  // them (a number no other derivation of any load has); 0 while it holds
  // none.
  unsigned long long HeldDerivation() const { return fHeldDerivation; }
  TBeamLoadTyp Typ() const { return fTyp; }
  char TypChar() const;  // O, U, R, V, P; '-' for aUndefined
  TLoadDur Dur() const { return fData.Dur; }
  std::string DurXP() const;                // the category code
  void SetDurXP(const std::string& Value);  // through LoadDurationOfCode
  const std::string& LdName() const { return fData.LdName; }
  void SetLdName(const std::string& Value);
  const std::string& Ld1XP() const { return fData.Ld1XP; }
  void SetLd1XP(const std::string& Value);
  const std::string& Ld2XP() const { return fData.Ld2XP; }
  const std::string& FromXP() const { return fData.FromXP; }
  const std::string& ThruXP() const { return fData.ThruXP; }

  float From() { return GetFrom(); }
  float Thru() { return GetThru(); }
  float Ld1Val() const { return fLd1Val; }
  float Ld2Val() const { return fLd2Val; }
  float LdRoC() const { return fLdRoC; }
  bool IsDead() const { return fLdIsDead; }
  // A variable load whose intensity is negative somewhere: that part is taken
  // as nought in every combination (gamma_Q = 0 for a favourable variable
  // action, EN 1990 Table A1.2(B)).
  bool Relieves() const { return fRelieves; }
  // A load read with its intensities reversed: a copy of a relieving load
  // that shows what its negative part lifts, which the load itself drops.
  void SetReversed(bool Value);
  bool Reversed() const { return fReversed; }
  // A copy of a relieving load kept whole, its negative part too, for the
  // action envelope, which takes each part where it is unfavourable.
  void SetKeepsRelief(bool Value);
  bool KeepsRelief() const { return fKeepsRelief; }
  // The envelope's whole copy of this load, kept with what it was made from:
  // the load's kept derivation (never 0), its list's id and span. While the
  // load holds the same, the copy is the same and is not made again.
  struct TWholeCopy {
    unsigned long long Derivation = 0;
    int OwnerId = 0;
    float OwnerSpan = 0;
    std::shared_ptr<TCustomBeamLoadList> List;
    TCustomBeamLoad* Load = nullptr;
  };
  TWholeCopy& KeptWholeCopy() { return fWholeCopy; }
  // A position typed in a unit the program does not read and left so in the
  // correction dialog: the load does not stand where it was typed.
  bool PositionUnread() const { return fFromUnread || fThruUnread; }
  // Why a value text of the load was not read (cancelled in the correction
  // dialog, or beyond MaxLoadValue); empty when both were. Such a load is
  // taken as nought only so that the rest can be drawn: its member is refused.
  const std::string& ValueUnread() const { return fValueUnread; }
  // A brought-forward load whose reference was refused, marked "?" before it
  // ("?#12R1"): it has no source, refuses its member and stays in category
  // BF, so that a save gives back what was read.
  bool LostItsSource() const {
    return !HasChildList() && fData.Ld1XP.size() > 1 && fData.Ld1XP[0] == '?' &&
           fData.Ld1XP.find('#') != std::string::npos;
  }
  bool IsLive() const { return fLdIsLive; }
  bool IsOWLoad() const { return GetIsOWLoad(); }
  float Span() const { return fSpan; }
  float LHCantLen() const { return fLHCantLen; }
  float RHCantLen() const { return fRHCantLen; }
  // CalcWhereActs while unknown.
  TWhereActs LdWhereActs() {
    if (fLdWhereActs == waUnknown) CalcWhereActs();
    return fLdWhereActs;
  }

  TCustomBeamLoadList* OwnerList() const { return fOwnerList; }
  int OwnerId() const;
  TCustomBeamLoadList* ChildList() { return GetChildList(); }
  // A brought-forward load, once its children are made. (Not virtual: every
  // pass of the analysis over the loads asks it of each one.)
  bool HasChildList() const { return fChildList != nullptr; }

  // ---- Parts (derived on demand)

  float LdLHCantLoadActsAt() {
    return IsNaN(fLdLHCantLoadActsAt) ? DeriveLdLHCantLoadActsAt() : fLdLHCantLoadActsAt;
  }
  float LdLHCantLoadFrom() { return IsNaN(fLdLHCantLoadFrom) ? DeriveLdLHCantLoadFrom() : fLdLHCantLoadFrom; }
  float LdLHCantLoadThru() { return IsNaN(fLdLHCantLoadThru) ? DeriveLdLHCantLoadThru() : fLdLHCantLoadThru; }
  float LdLHCantLoadUnf() { return IsNaN(fLdLHCantLoadUnf) ? DeriveLdLHCantLoadUnf() : fLdLHCantLoadUnf; }
  float LdSpanLoadActsAt() { return IsNaN(fLdSpanLoadActsAt) ? DeriveLdSpanLoadActsAt() : fLdSpanLoadActsAt; }
  float LdSpanLoadFrom() { return IsNaN(fLdSpanLoadFrom) ? DeriveLdSpanLoadFrom() : fLdSpanLoadFrom; }
  float LdSpanLoadThru() { return IsNaN(fLdSpanLoadThru) ? DeriveLdSpanLoadThru() : fLdSpanLoadThru; }
  float LdSpanLoadUnf() { return IsNaN(fLdSpanLoadUnf) ? DeriveLdSpanLoadUnf() : fLdSpanLoadUnf; }
  float LdRHCantLoadActsAt() {
    return IsNaN(fLdRHCantLoadActsAt) ? DeriveLdRHCantLoadActsAt() : fLdRHCantLoadActsAt;
  }
  float LdRHCantLoadFrom() { return IsNaN(fLdRHCantLoadFrom) ? DeriveLdRHCantLoadFrom() : fLdRHCantLoadFrom; }
  float LdRHCantLoadThru() { return IsNaN(fLdRHCantLoadThru) ? DeriveLdRHCantLoadThru() : fLdRHCantLoadThru; }
  float LdRHCantLoadUnf() { return IsNaN(fLdRHCantLoadUnf) ? DeriveLdRHCantLoadUnf() : fLdRHCantLoadUnf; }

  float LdR1UnfLHCantLoad() {
    return IsNaN(fLdR1UnfLHCantLoad) ? DeriveLdR1UnfLHCantLoad() : fLdR1UnfLHCantLoad;
  }
  float LdR1UnfSpanLoad() { return IsNaN(fLdR1UnfSpanLoad) ? DeriveLdR1UnfSpanLoad() : fLdR1UnfSpanLoad; }
  float LdR1UnfRHCantLoad() {
    return IsNaN(fLdR1UnfRHCantLoad) ? DeriveLdR1UnfRHCantLoad() : fLdR1UnfRHCantLoad;
  }
  float LdR1UnfTotLoad() const { return fLdR1UnfTotLoad; }
  float LdR2UnfLHCantLoad() {
    return IsNaN(fLdR2UnfLHCantLoad) ? DeriveLdR2UnfLHCantLoad() : fLdR2UnfLHCantLoad;
  }
  float LdR2UnfSpanLoad() { return IsNaN(fLdR2UnfSpanLoad) ? DeriveLdR2UnfSpanLoad() : fLdR2UnfSpanLoad; }
  float LdR2UnfRHCantLoad() {
    return IsNaN(fLdR2UnfRHCantLoad) ? DeriveLdR2UnfRHCantLoad() : fLdR2UnfRHCantLoad;
  }
  float LdR2UnfTotLoad() const { return fLdR2UnfTotLoad; }
  // Whole-load reactions: Redo when edited, then the three parts summed.
  float LdR1comp() { return GetR1Comp(); }
  float LdR2comp() { return GetR2Comp(); }

  // Root moment and shear of the cantilever parts, characteristic.
  float LdRootBMUnfLHCant() { return LdLHCantLoadUnf() * LdLHCantLoadActsAt(); }
  float LdRootBMUnfRHCant() {
    return static_cast<float>((static_cast<double>(fSpan) - LdRHCantLoadActsAt()) * LdRHCantLoadUnf());
  }
  float LdRootSFUnfLHCant() { return -LdLHCantLoadUnf(); }
  float LdRootSFUnfRHCant() { return LdRHCantLoadUnf(); }

  // ---- Deflections

  float LdSpanLoadSpanDef() {
    return IsNaN(fLdSpanLoadSpanDef) ? DeriveLdSpanLoadSpanDef() : fLdSpanLoadSpanDef;
  }
  float LdLHCantLoadSpanDef() {
    return IsNaN(fLdLHCantLoadSpanDef) ? DeriveLdLHCantLoadSpanDef() : fLdLHCantLoadSpanDef;
  }
  float LdRHCantLoadSpanDef() {
    return IsNaN(fLdRHCantLoadSpanDef) ? DeriveLdRHCantLoadSpanDef() : fLdRHCantLoadSpanDef;
  }
  // Mid-span deflection counted as permanent, as imposed, and their sum.
  float LdSpanDefDead();
  float LdSpanDefLive();
  float LdSpanDefTotal();
  float LdSpanLoadSlopeR1();
  float LdSpanLoadSlopeR2();

  // ---- Factors

  // Factor of each part for an answer at p: full on its own region, 1.0 (dead)
  // or 0 (other) for a cantilever part seen from the span, else 0. (Inline:
  // the span searches ask them some thousands of times per analysis.)
  float LHCantFactor(float p, TEquation Eq) const {
    const int r = PartOfPosition(p);
    return r == 0 ? PartFullFactor(Eq) : r == 1 ? PartFavourableFactor(Eq) : 0.0f;
  }
  float SpanFactor(float p, TEquation Eq) const { return PartOfPosition(p) == 1 ? PartFullFactor(Eq) : 0.0f; }
  float RHCantFactor(float p, TEquation Eq) const {
    const int r = PartOfPosition(p);
    return r == 2 ? PartFullFactor(Eq) : r == 1 ? PartFavourableFactor(Eq) : 0.0f;
  }
  // Shear factors: unfavourable and favourable. Every load that is not imposed
  // takes the permanent factors here; the accidental combination has none.
  float SFMaxFactor(TEquation Equation) const {
    if (Equation == eq610acc) return 0;
    return en1990::UnfavourableFactor(Equation, !IsImposedDur(fData.Dur), fData.Dur);
  }
  float SFMinFactor() const { return IsImposedDur(fData.Dur) ? 0.0f : 1.0f; }
  // The factor of the kinds' own factored operations (BMat, DistLoadAt, and
  // ReactR1 of the cantilever-only kinds): permanent = Dur duDead.
  float LoadFactor(TEquation Equation) const;
  // Factors of HoggingSpanBMat: SpanA on the span part, CantB on the cantilever
  // parts. A permanent load relieves the span's hogging on the span and adds to
  // it on the cantilevers, so 6.10 takes the favourable factor on the span and
  // the unfavourable one on the cantilevers, like 6.10a and 6.10b.
  void HoggingFactors(TEquation Equation, float& SpanA, float& CantB) const;

  // ---- Helpers for the kinds

  // Position text to value (FromXP into fFrom, ThruXP into fThru); an "L"
  // stands for the span. A text the user corrected is stored with a warning.
  float EvalFromXP();
  float EvalThruXP();
  // Both ends of a distributed load; a start beyond the end is swapped with
  // it, and the user told.
  void EvalPositions();
  // Intensity text to value (Ld1XP, Ld2XP). A corrected text is stored and the
  // load is marked edited.
  float EvalLd1XP();
  float EvalLd2XP();
  // Slopes at R1 and R2 of the span part: the moment-area of RawBMSpanLoadOnly
  // about each support, integrated exactly between the span part's ends.
  void SpanSlopes(float& SlopeR1, float& SlopeR2);

  // ---- Maintenance

  // Reaction references "#<OldId>R" in either value text become "#<NewId>R"
  // ("#?R" for NewId < 1); true when a text changed. The load is marked edited.
  bool Renumber(int OldId, int NewId);
  // A value text starts with "#<x>R".
  bool UsesId(int x) const;
  // Adds the items its value texts bring forward from.
  void ListSources(std::vector<int>& Ids) const;

  // ---- Load table

  // The ten texts of the load's table line, index 1..10 (entry 0 unused),
  // and their widths in characters, as the last derivation gave them: an
  // analysis only notes what they are made of, and they are written when
  // first read (most analyses show no table).
  const std::array<std::string, 11>& TableTexts() const;
  const std::array<int, 11>& TableWidths() const;
  std::string TableLine() const;  // the ten texts joined by "<!>"
  std::string CantLine() const;

  // Brought-forward reference: item number and reaction number (1 or 2).
  int BFItemNo = 0;
  int BFReactNo = 0;
  // Whether the source was refused when its reactions were last taken, and
  // why: asked with the reactions, so that a chain of beams is not walked
  // again by each beam down it. Not asked yet until the children are made.
  bool BFRefusalAsked() const { return fBFRefusalAsked; }
  const std::string& BFRefusal() const { return fBFRefusal; }

protected:
  double FactoredReaction(TEquation Equation, double Near, double Far, double All) const;
  // Brings the data in order before evaluation: letter to type, invalid "#",
  // blank point-load position, name and "l" repairs, dead and live flags.
  void CheckData();
  float EvalPositionXP(bool Start);

  // Brought-forward point loads (both point-load classes). The referenced
  // item must have loads. SpanMember: the load takes duBF and passes its
  // span to the children.
  void ValidateBFReference(bool SpanMember);
  // Rebuilds the child loads from the referenced item's reaction by category.
  void PopulateBFChildren(bool CantOnly);
  TCustomBeamLoadList* EnsureChildList();
  // The children of a brought-forward load follow the parent's category and
  // position.
  void SetDurWithChildren(TLoadDur Value);
  void SetFromXPWithChildren(const std::string& Value);
  float EvalValueXP(bool Second);

  bool fEdited = true;
  TBeamLoadRec fData;
  float fSpan = 0;
  float fLHCantLen = 0;
  float fRHCantLen = 0;
  TWhereActs fLdWhereActs = waUnknown;
  TBeamLoadTyp fTyp = aUndefined;
  float fFrom = 0;
  float fThru = 0;

  // Not yet worked out (NaN), as ResetResults leaves them: a new load needs no reset.
  float fLdLHCantLoadActsAt = NaNSingle(), fLdLHCantLoadFrom = NaNSingle(), fLdLHCantLoadThru = NaNSingle(),
        fLdLHCantLoadUnf = NaNSingle();
  float fLdRHCantLoadActsAt = NaNSingle(), fLdRHCantLoadFrom = NaNSingle(), fLdRHCantLoadThru = NaNSingle(),
        fLdRHCantLoadUnf = NaNSingle();
  float fLdSpanLoadActsAt = NaNSingle(), fLdSpanLoadFrom = NaNSingle(), fLdSpanLoadThru = NaNSingle(),
        fLdSpanLoadUnf = NaNSingle();
  float fLdRoC = 0;
  bool fLdIsDead = true;
  bool fLdIsLive = false;
  float fLd1Val = 0;
  float fLd2Val = 0;

  float fLdR1UnfLHCantLoad = NaNSingle(), fLdR1UnfSpanLoad = NaNSingle(), fLdR1UnfRHCantLoad = NaNSingle(),
        fLdR1UnfTotLoad = 0;
  float fLdR2UnfLHCantLoad = NaNSingle(), fLdR2UnfSpanLoad = NaNSingle(), fLdR2UnfRHCantLoad = NaNSingle(),
        fLdR2UnfTotLoad = 0;

  float fLdSpanLoadSpanDef = NaNSingle(), fLdLHCantLoadSpanDef = NaNSingle(),
        fLdRHCantLoadSpanDef = NaNSingle();
  float fLdSpanDefDead = NaNSingle(), fLdSpanDefLive = NaNSingle(), fLdSpanDefTotal = NaNSingle();
  float fLdSpanLoadSlopeR1 = NaNSingle(), fLdSpanLoadSlopeR2 = NaNSingle();

  TCustomBeamLoadList* fOwnerList = nullptr;
  std::unique_ptr<TCustomBeamLoadList> fChildList;  // owned
  bool fBFRefusalAsked = false;
  std::string fBFRefusal;

private:
  // What the last reading of the texts took in and gave, kept when that
  // reading changed no text, addressed the user in no way and brought nothing
  // forward: the same texts on the same span are not read again.
  struct TTextsRead {
    bool Valid = false;
    TBeamLoadRec Data;
    float Span = 0;
    char DecimalSeparator = '.', ThousandSeparator = ',';
    TBeamLoadTyp Typ = aUndefined;
    TWhereActs WhereActs = waUnknown;
    float From = 0, Thru = 0, Ld1Val = 0, Ld2Val = 0, RoC = 0;
    bool IsDead = true, IsLive = false, Relieves = false;
    std::string ValueUnread;
  };
  // Sets a relieving variable load's negative intensities to nought.
  void DropRelief();
  bool fRelieves = false;
  bool fReversed = false;
  bool fKeepsRelief = false;
  bool fFromUnread = false, fThruUnread = false;
  std::string fValueUnread;
  // CheckData and EvaluateLoad, or what they gave last time (true).
  bool ReadTexts();
  int fTextReadings = 0;
  // What CalcLoadParts, CalcR1Comps, CalcR2Comps, CalcLdSpanDefs and
  // MakeTableTexts made of reading number Reading on these lengths.
  static constexpr std::size_t DerivedFloatCount = 33;
  struct TDerivation {
    bool Valid = false;
    int Reading = 0;
    unsigned long long Serial = 0;
    float Span = 0, LHCantLen = 0, RHCantLen = 0;
    TWhereActs WhereActs = waUnknown;
    TBeamLoadTyp Typ = aUndefined;
    bool IsDead = true, IsLive = false;
    std::array<float, DerivedFloatCount> Values{};
  };
  unsigned long long fHeldDerivation = 0;
  bool fKeepsDerivations = false;
  TWholeCopy fWholeCopy;
  // F on each derived value, in the order of TDerivation::Values.
  template <class Fn>
  void ForEachDerived(Fn F) {
    F(fFrom);
    F(fThru);
    F(fLdRoC);
    F(fLd1Val);
    F(fLd2Val);
    F(fLdLHCantLoadActsAt);
    F(fLdLHCantLoadFrom);
    F(fLdLHCantLoadThru);
    F(fLdLHCantLoadUnf);
    F(fLdRHCantLoadActsAt);
    F(fLdRHCantLoadFrom);
    F(fLdRHCantLoadThru);
    F(fLdRHCantLoadUnf);
    F(fLdSpanLoadActsAt);
    F(fLdSpanLoadFrom);
    F(fLdSpanLoadThru);
    F(fLdSpanLoadUnf);
    F(fLdR1UnfLHCantLoad);
    F(fLdR1UnfSpanLoad);
    F(fLdR1UnfRHCantLoad);
    F(fLdR1UnfTotLoad);
    F(fLdR2UnfLHCantLoad);
    F(fLdR2UnfSpanLoad);
    F(fLdR2UnfRHCantLoad);
    F(fLdR2UnfTotLoad);
    F(fLdSpanLoadSpanDef);
    F(fLdLHCantLoadSpanDef);
    F(fLdRHCantLoadSpanDef);
    F(fLdSpanDefDead);
    F(fLdSpanDefLive);
    F(fLdSpanDefTotal);
    F(fLdSpanLoadSlopeR1);
    F(fLdSpanLoadSlopeR2);
  }
  // What the load table texts were last made from, with the deflection text
  // they carried; the same inputs give the same texts, which are kept.
  // Pending: noted, not yet written (Txt10 too).
  struct TTableMade {
    bool Valid = false;
    TBeamLoadRec Data;
    TBeamLoadTyp Typ = aUndefined;
    char DecimalSeparator = '.', ThousandSeparator = ',';
    bool WithSpan = true;
    std::array<float, 4> Values{};
    std::string Txt10;
    unsigned long long Derivation = 0;  // the kept derivation they were made with, if any
    bool Pending = false;
    float Ld2Val = 0;
  };
  // Notes what the table texts are made of (the same as last time: nothing
  // to write again); TableTexts writes them.
  void MakeTableTexts();
  // Writes the noted texts in the locale they were noted in, and entry 10
  // as last asked.
  void WriteTableTexts() const;
  // Shows the list's deflection text (Kept().DefText) in entry 10, as the
  // list asks after each analysis.
  void ShowListDeflectionText() { fTxt10From = Txt10FromList; }
  mutable std::array<std::string, 11> fTxt;
  mutable std::array<int, 11> fTxw{};
  // What entry 10 is to show once read: as it stands, the table's own text
  // (TTableMade::Txt10) or the list's.
  enum : char { Txt10AsItStands, Txt10FromTable, Txt10FromList };
  mutable char fTxt10From = Txt10AsItStands;
  // The deflection text the list last wrote (decimals, value, separator).
  struct TDefText {
    int DP = -1;
    float Value = 0;
    char DecimalSeparator = '.';
    std::string Text;
  };
  // What a load keeps of its derivations, made when it is first derived: a
  // project read whole derives few of its loads before it is shown.
  struct TKept {
    TTextsRead TextsRead;
    TDerivation Derivation;
    TTableMade TableMade;
    TDefText DefText;
  };
  std::unique_ptr<TKept> fKept;
  TKept& Kept() {
    if (!fKept) fKept = std::make_unique<TKept>();
    return *fKept;
  }
  bool fRedoing = false;
  // The part values above, derived on their first reading: the readers stay
  // inline, since the searches read them for every load at every position.
  float DeriveLdLHCantLoadActsAt();
  float DeriveLdLHCantLoadFrom();
  float DeriveLdLHCantLoadThru();
  float DeriveLdLHCantLoadUnf();
  float DeriveLdSpanLoadActsAt();
  float DeriveLdSpanLoadFrom();
  float DeriveLdSpanLoadThru();
  float DeriveLdSpanLoadUnf();
  float DeriveLdRHCantLoadActsAt();
  float DeriveLdRHCantLoadFrom();
  float DeriveLdRHCantLoadThru();
  float DeriveLdRHCantLoadUnf();
  float DeriveLdR1UnfLHCantLoad();
  float DeriveLdR1UnfSpanLoad();
  float DeriveLdR1UnfRHCantLoad();
  float DeriveLdR2UnfLHCantLoad();
  float DeriveLdR2UnfSpanLoad();
  float DeriveLdR2UnfRHCantLoad();
  float DeriveLdSpanLoadSpanDef();
  float DeriveLdLHCantLoadSpanDef();
  float DeriveLdRHCantLoadSpanDef();
  friend class TCustomBeamLoadList;
  // 0 on the LH cantilever, 1 on the span, 2 on the RH cantilever.
  int PartOfPosition(float p) const { return p < 0 ? 0 : p <= fSpan ? 1 : 2; }
  float PartFullFactor(TEquation Eq) const { return en1990::UnfavourableFactor(Eq, fLdIsDead, fData.Dur); }
  float PartFavourableFactor(TEquation Eq) const {
    return en1990::FavourableFactor(Eq, fLdIsDead, fData.Dur);
  }
};
