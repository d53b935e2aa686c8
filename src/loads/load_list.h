#pragma once
// The load list: the loads of one member (a span between R1 and R2 with an
// optional cantilever beyond each support, or a cantilever alone) and the
// closed-form analysis every beam result comes from: reactions per EN 1990
// combination, moments and shears anywhere with the span maxima, cantilever
// root values and deflection coefficients.
//
// TCustomBeamLoadList is the list with its operations and cached results;
// TBeamLoadList is the name beams and child lists use for it. Cached results
// are Singles holding NaN while not computed; RedoAll (or ResetFields) puts
// the NaN back.
//
// Loads are created by type letter through a registry that the load kinds
// fill (RegisterBeamLoadKinds), so this file knows no concrete kind.

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/str_utils.h"
#include "loads/beam_load.h"
#include "model/item_kinds.h"
#include "model/kq_xml.h"
#include "platform/string_list.h"

// ---- Load kind registry

using TBeamLoadCreator = std::unique_ptr<TCustomBeamLoad> (*)(const TBeamLoadRec& Source,
                                                              TCustomBeamLoadList* Owner);

// Sets (or, with nullptr, removes) the class made for a type letter: CantOnly
// false for a member with a span, true for a cantilever-only member.
void SetBeamLoadCreator(char Letter, bool CantOnly, TBeamLoadCreator Creator);
TBeamLoadCreator BeamLoadCreator(char Letter, bool CantOnly);
// Fills the registry with the program's load kinds. Defined with the kinds
// (load_kinds.cpp); the list calls it once, before it first creates a load.
void RegisterBeamLoadKinds();
// Empties the registry; the next load created registers the program's kinds
// again (tests).
void ResetBeamLoadKinds();

// The most loads one list holds: the editor's exchange buffer has room for
// 50 rows after its header entry.
constexpr int MaxBeamLoads = 50;

// How many times a load list has been worked out: a plain count the tests
// read to see that no work is repeated.
long& LoadDerivationCount();

// ---- The list

class TBeamLoadList;
class TActionEnvelope;
enum class TEnvCombination;

class TCustomBeamLoadList {
public:
  TCustomBeamLoadList();
  virtual ~TCustomBeamLoadList();
  TCustomBeamLoadList(const TCustomBeamLoadList&) = delete;
  TCustomBeamLoadList& operator=(const TCustomBeamLoadList&) = delete;

  // ---- Loads (index from 0)

  int Count() const { return static_cast<int>(fLoads.size()); }
  // nullptr for an index outside the list.
  TCustomBeamLoad* GetLoad(int x) const;
  TCustomBeamLoad* Load(int x) const { return GetLoad(x); }
  // Straight from the load's data (no re-derivation); x must be valid.
  TBeamLoadTyp GetLoadTyp(int x) const;
  char GetLoadTypCh(int x) const;
  TLoadDur GetLoadDur(int x) const;
  std::string GetLoadDurXP(int x) const;
  std::string GetLoadName(int x) const;
  std::string GetLoad1XP(int x) const;
  std::string GetLoadFromXP(int x) const;
  std::string GetLoad2XP(int x) const;
  std::string GetLoadThruXP(int x) const;
  // As last derived.
  float GetLoadW1(int x) const;
  float GetLoadW2(int x) const;
  float GetLoadFrom(int x) const;
  float GetLoadThru(int x) const;

  // ---- Building and maintaining

  // Makes the load that fits the letter and the member shape and appends it;
  // nullptr for an unknown letter, and (with an error box) when the list is full.
  TCustomBeamLoad* AddLoad(const TBeamLoadRec& Dta);
  void ZapLoads();
  void CalcLoadCount();
  void CalcExtents();
  void CheckListStatus();
  void RedoAll();
  // Only where each load lies (its values, the extents and cantilevers), as
  // the start of RedoAll makes them: enough to place the own weight before
  // an analysis, which then works out the rest.
  void DerivePositions();
  // A list read from a project is worked out on first use, not while the
  // file is read: what reads its results makes sure of them first.
  void SetAsRead(bool Value) { fAsRead = Value; }
  bool AsRead() const { return fAsRead; }
  void EnsureDerived() {
    if (fAsRead) RedoAll();
  }
  // For a design about to use the results: worked out again when just read
  // or changed since.
  void EnsureCurrent() {
    if (fAsRead || fEdited) RedoAll();
  }
  void ResetFields();
  void MarkAllChanged();
  // A new empty list whose OwnerList is this one (for a brought-forward load).
  std::unique_ptr<TCustomBeamLoadList> CreateChildList();
  void Assign(const TCustomBeamLoadList* SrcList);
  std::unique_ptr<TCustomBeamLoadList> CopyOfLoadList();
  // Data records of the loads into Buf[Start + i], blank records after them.
  // Returns false (with an error box) when the loads do not fit; nothing is
  // written beyond the buffer.
  bool FillBuffer(TBeamLoadBuffer& Buf, int Start);

  void SetSpan(float Value);
  void SetOwnerId(int Value);
  void SetPrintLoadDiagram(bool Value);
  void SetPrintBMSFDiagram(bool Value);

  // ---- Reactions and combinations

  float GetReactR1(TEquation Eq);
  float GetReactR2(TEquation Eq);
  float GetReactR1Dead(TEquation Eq);
  float GetReactR2Dead(TEquation Eq);
  float GetReactR1Live(TEquation Eq);
  float GetReactR2Live(TEquation Eq);
  float R1FactMax();
  float R2FactMax();
  float R1FactMin();
  float R2FactMin();
  // The least design reaction at support 1 or 2 under the project's
  // combination (the less of 6.10a and 6.10b where they are used): each part
  // of each load unfavourable where it lifts the support and favourable where
  // it holds it down (permanent actions at gamma_G,inf, variable ones at 0);
  // a relieving variable load's negative part counts. Negative: the
  // support's design reaction acts upwards.
  float LeastDesignReaction(int Support);
  float LeastDesignReaction(int Support, TEquation Eq);
  // What a relieving variable load's negative part gives the reactions at
  // support 1 or 2 (from the LH cantilever, the span, the RH cantilever),
  // reversed: the analysis takes that part as nought. Noughts for any other load.
  std::array<double, 3> LiftedParts(TCustomBeamLoad& Ld, int Support);
  // What a design that lifts states beside its downward actions, which it
  // takes from the envelope: whether some load acts upward, the largest
  // moment (signed, kNm) and shear (kN) of the lifted sense, and the
  // categories of the loads that act upward.
  struct TUpliftActions {
    bool Lifts = false;  // some load acts upward
    float M = 0, V = 0;  // the largest |moment| (signed, kNm) and |shear| (kN)
    float PermM = 0, PermV = 0;
    bool MOnSpan = true, VOnSpan = true;
    TLoadDurs LiftingDurs{};  // the categories of the loads that act upward
  };
  float R1UnfAllLoads();
  float R2UnfAllLoads();
  float R1UnfAllDeadLoads();
  float R2UnfAllDeadLoads();
  float R1UnfAllLiveLoads();
  float R2UnfAllLiveLoads();
  // The characteristic variable reaction at Support (1 or 2) in its two
  // parts, never netted: what presses the support down (>= 0) and what lifts
  // it (<= 0, a load on the far cantilever or a lift on the near side).
  double UnfLivePressDown(int Support);
  double UnfLiveLift(int Support);
  float GetRootBMLHCant(TEquation Eq);
  float GetRootBMRHCant(TEquation Eq);
  float GetRootSFLHCant(TEquation Eq);
  float GetRootSFRHCant(TEquation Eq);
  float TotLoad(TEquation Equation);
  // Adds the characteristic reaction ReactNo (1, else 2) by category to TDV.
  void FillReacts(int ReactNo, TDurValueArray& TDV);
  // Point loads standing less than 0.5 mm from p.
  float PLDeadAt(float p);
  float PLLiveAt(float p);

  // ---- The one envelope of the design actions (loads/action_envelope.h):
  // made on first use after an analysis, kept until the results are dropped.
  TActionEnvelope& Envelope();

  // ---- Moments and shears

  float BMat(float p, TLiveOn LL, TLoadDurs LdDurs, TEquation Equation);
  // BMat with each equation at its own position, N of them at once: Out[k]
  // is BMat at Ps[k] under Eqs[k]. A position repeated next to itself has
  // the loads' moments worked out once for it.
  void BMatEqsAt(const float* Ps, TLiveOn LL, TLoadDurs LdDurs, const TEquation* Eqs, int N, float* Out);
  float SFat(float p, TLiveOn LL, TEquation Equation);
  float ChartBMat(float p);
  float ChartSFat(float p);
  float PartBMat(TEquation Eq, float x);
  float DistLoadAt(float p, TLoadDurs LdDurs, TEquation Equation);
  float HoggingSpanBMat(float p, TLoadDurs LdDurs, TEquation Equation);
  float LoadBetweenUnf(float p1, float p2);
  void CalcSpanMaxBM(bool Factored, TValPos& Ans);
  void CalcSpanMaxSF(TLiveOn LL, TEquation Eqn, TValPos& Ans);
  void CalcSpanMaxSFs();
  void CalcSFatMaxBM();
  TValPos SpanMaxBM();
  TValPos SpanMaxBMunf();
  TValPos SpanMaxSF(TLiveOn LL);
  TValPos SpanMaxSFunf(TLiveOn LL);
  // The design shear at the largest factored span moment.
  float SFatMaxBM();
  // The largest shear just either side of that position.
  const TValPos& SFatMaxBMRec();
  TValPos LHCantMaxBM();
  TValPos LHCantMaxSF();
  TValPos LHCantMaxBMUnf();
  TValPos LHCantMaxSFUnf();
  TValPos RHCantMaxBM();
  TValPos RHCantMaxSF();
  TValPos RHCantMaxBMUnf();
  TValPos RHCantMaxSFUnf();

  // ---- Deflections (E*I*delta, kN m3)

  float SpanDefDead();
  float SpanDefLive();
  float SpanDefTotal();
  float LHCantDefDead();
  float LHCantDefLive();
  float LHCantDefTotal();
  float RHCantDefDead();
  float RHCantDefLive();
  float RHCantDefTotal();
  float SpanDefDur(TLoadDur LdDur);
  float CantOnlyDefDur(TLoadDur LdDur);
  // A limit expression ("L/360") to mm on the span / on cantilever ReactNo
  // (1 the LH one, else the RH one). An expression the user had to correct
  // becomes "???" and gives 0.
  float Span4L(std::string& xp);
  float Cant4L(int ReactNo, std::string& xp);
  void FillDefTexts();
  int DefDP() const { return fDefDP; }

  // ---- Load table texts and notes

  // One line per load (TableLine / CantLine) in list order; a brought-forward
  // load gives the lines of its child loads instead.
  void AddTableLines(platform::TStringList& ts);
  // Whether any load (brought-forward ones too) is a variable load that
  // relieves and so is taken as nought.
  bool HasRelievingLoad();
  // Whether such a load lifts a cantilever of a member with a span, which the
  // span then takes at gamma_Q where that adds to it.
  bool TakesCantileverLift() { return !Lifts().empty(); }
  // Whether such a load's negative part lies on the span, which the span
  // takes where it adds to its shear (and beside a cantilever, its hogging).
  bool TakesSpanLift() {
    Lifts();
    return !fSpanLiftLoads.empty();
  }
  // One reason for each load (brought-forward ones too) with a position or a
  // value that could not be read: a design refuses the member on them. Sheet
  // text: the load's own texts in them show as typed (SheetText).
  std::vector<std::string> UnreadReasons();
  void AddCantLines(platform::TStringList& ts);
  // The legends under the load table.
  std::string LoadTypesLine() const;
  std::string LoadDurationsLine() const;
  // The longest load name, child lists included; at least 9.
  int LoadNameMaxLength() const;
  TNoteFormat NoteFormat() const;

  // ---- Own weight and maintenance

  // The own-weight load of the member's shape, repaired or created (Create:
  // always make one when missing); nullptr when there is none.
  TCustomBeamLoad* OWLoad(bool Create);
  float OWLoadkNm();
  // Raises the own weight to a section of Ld kg/m (rounded up to 0.05 kN/m);
  // never lowers it. True when it changed.
  bool SetOWkgm(float Ld);
  // Puts the own weight back to a section of Ld kg/m (rounded up to 0.05
  // kN/m), or to the first estimate when no section is known (Ld 0), so that
  // an earlier analysis's rise does not stay. True when it changed.
  bool ResetOWkgm(float Ld);
  // Moves load ends on the cantilevers back onto the span.
  bool RemoveCants();
  bool Renumber(int OldId, int NewId);
  // A load takes a reaction of item x; the list is then marked changed so the
  // reaction is fetched again.
  bool UsesId(int x);
  // Adds the items its loads bring forward from; marks nothing changed.
  void ListSources(std::vector<int>& Ids) const;
  // A value text holds "#<ChId>" anywhere.
  bool CheckHash(int ChId) const;
  bool HasPLBetween(float x1, float x2);
  float PLpercent();

  // ---- Project file

  void XMLSaveToNode(const TXmlNode& Node);
  // The owner sets the span first: it decides the load classes. Without
  // Derive the loads are only read, and RedoAll is left to the owner.
  void XMLReadFileNode(const TXmlNode& Node, bool Derive = true);
  // The same, given the element's "Loads" and "NoteLines" as read with its
  // other attributes (each as ReadAttributeInteger reads it, 0 when missing).
  void XMLReadFileNode(const TXmlNode& Node, bool Derive, int ClaimedLoads, int ClaimedNoteLines);

  // ---- Properties

  const std::string& Location() const { return fLocation; }
  void SetLocation(const std::string& Value) { fLocation = Value; }
  float Span() const { return fSpan; }
  // A span a file gave that is none: kept as given (written back so), with
  // its reason first among the unread ones. A span set afresh clears it.
  const std::string& SpanUnread() const { return fSpanUnread; }
  bool SpanRefused() const { return !fSpanUnreadWhy.empty(); }
  // Why a member of no span is not checked, as sheet text.
  std::string NoSpanReason() const;
  void SetSpanUnread(const std::string& Text, const std::string& Why) {
    fSpanUnread = Text;
    fSpanUnreadWhy = Why;
  }
  // A load element a file gave that is none the program can take (a type
  // or category none of its codes, a value or position given as nothing):
  // kept whole as read, written back in its place (At, its place among the
  // elements read) and refusing the member, until the editor's loads are
  // applied in place of the list.
  struct TKeptLoadElement {
    int At = 0;
    std::shared_ptr<const pugi::xml_document> Element;
    std::string Why;
  };
  const std::vector<TKeptLoadElement>& KeptLoadElements() const { return fKeptElements; }
  void DropKeptLoadElements() { fKeptElements.clear(); }
  TCustomBeamLoadList* OwnerList() const { return fOwnerList; }
  int OwnerId() const { return fOwnerId; }
  // Created on first use.
  platform::TStringList& Notes();
  bool HasNotes() const { return fNotes != nullptr && fNotes->Count() > 0; }
  // The notes when they were ever made, else nullptr.
  const platform::TStringList* NotesIfAny() const { return fNotes.get(); }
  bool Edited() const { return fEdited; }
  void SetEdited(bool Value) { fEdited = Value; }
  bool PrintLoadDiagram() const { return fPrintLoadDiagram; }
  bool PrintBMSFDiagram() const { return fPrintBMSFDiagram; }
  bool AutoOW() const { return fAutoOW; }
  void SetAutoOW(bool Value) { fAutoOW = Value; }

  int OWLoadCount() const { return fOWLoadCount; }
  int UDLCount() const { return fUDLCount; }
  int RLCount() const { return fRLCount; }
  int VLCount() const { return fVLCount; }
  int PLCount() const { return fPLCount; }
  int FirstOWLoad() const { return fFirstOWLoad; }
  int FirstUDL() const { return fFirstUDL; }
  int FirstRL() const { return fFirstRL; }
  int FirstVL() const { return fFirstVL; }
  int FirstPL() const { return fFirstPL; }
  int LastOWLoad() const { return fLastOWLoad; }
  int LastUDL() const { return fLastUDL; }
  int LastRL() const { return fLastRL; }
  int LastVL() const { return fLastVL; }
  int LastPL() const { return fLastPL; }
  int LastLoad() const { return fLastLoad; }
  int LoadCount() const { return fLoadCount; }

  bool IsBeam() const { return fIsBeam; }
  bool IsBeamNoCants() const { return fIsBeamNoCants; }
  bool IsCantOnly() const { return fIsCantOnly; }
  bool IsCantBeam() const { return fIsCantBeam; }
  bool IsLHCantBeam() const { return fIsLHCantBeam; }
  bool IsRHCantBeam() const { return fIsRHCantBeam; }
  float LHCantLen() const { return fLHCantLen; }
  float RHCantLen() const { return fRHCantLen; }
  float MaxFrom() const { return fMaxFrom; }
  float MaxThru() const { return fMaxThru; }
  float MinFrom() const { return fMinFrom; }
  float MinThru() const { return fMinThru; }

protected:
  void SetOwnerList(TCustomBeamLoadList* Owner) { fOwnerList = Owner; }

  std::vector<std::unique_ptr<TCustomBeamLoad>> fLoads;

  std::string fLocation;
  float fSpan = 0;
  std::string fSpanUnread, fSpanUnreadWhy;
  std::vector<TKeptLoadElement> fKeptElements;
  // Deflections of one part of the member, not computed while NaN.
  struct TDefSet {
    float Dead = NaNSingle(), Live = NaNSingle(), Total = NaNSingle();
    bool Known() const { return !std::isnan(Dead) && !std::isnan(Live) && !std::isnan(Total); }
  };
  TDefSet fLHCantDefs, fSpanDefs, fRHCantDefs;
  TCustomBeamLoadList* fOwnerList = nullptr;
  int fOwnerId = 0;
  std::unique_ptr<platform::TStringList> fNotes;
  bool fEdited = false;
  bool fAsRead = false;
  bool fPrintLoadDiagram = false;
  bool fPrintBMSFDiagram = false;
  bool fAutoOW = false;
  int fOWLoadCount = 0, fUDLCount = 0, fRLCount = 0, fVLCount = 0, fPLCount = 0;
  int fFirstOWLoad = 0, fFirstUDL = 0, fFirstRL = 0, fFirstVL = 0, fFirstPL = 0;
  int fLastOWLoad = -1, fLastUDL = -1, fLastRL = -1, fLastVL = -1, fLastPL = -1;
  int fLastLoad = -1, fLoadCount = 0;
  bool fIsBeam = true, fIsBeamNoCants = true, fIsCantOnly = false, fIsCantBeam = false;
  bool fIsLHCantBeam = false, fIsRHCantBeam = false;
  float fLHCantLen = 0, fRHCantLen = 0;
  float fMaxFrom = 0, fMaxThru = 0, fMinFrom = 0, fMinThru = 0;
  TValPos fSpanMaxBM, fSpanMaxBMUnf;
  std::array<TValPos, 4> fSpanMaxSF{}, fSpanMaxSFUnf{};
  TValPos fLHCantMaxBM, fLHCantMaxSF, fLHCantMaxBMUnf, fLHCantMaxSFUnf;
  TValPos fRHCantMaxBM, fRHCantMaxBMUnf, fRHCantMaxSF, fRHCantMaxSFUnf;
  TValPos fSFatMaxBM;
  using TEqSingles = std::array<float, EquationCount>;
  TEqSingles fReactR1, fReactR2, fReactR1Dead, fReactR2Dead, fReactR1Live, fReactR2Live;
  TEqSingles fRootBMLHCant, fRootBMRHCant, fRootSFLHCant, fRootSFRHCant;
  int fDefDP = 3;

private:
  // A member's own list answers from the envelope; a child list, asked only
  // by the old arrangements of its owner, answers as it always has.
  bool UsesEnvelope() const { return fOwnerList == nullptr; }
  bool RootFromEnvelope(bool Left, bool Moment, bool Factored, TValPos& Ans);
  TValPos SpanShearFromEnvelope(TEnvCombination C);
  bool UsesEnvelope(TEquation Eq) const {
    return UsesEnvelope() && (Eq == eqNoFactor || Eq == eq610 || Eq == eq610a || Eq == eq610b);
  }
  // The list's own results, its loads' left as they are.
  void ResetOwnFields();
  // BMat and SFat at one position under N (1 or 2) equations at once.
  void BMatEqs(float p, TLiveOn LL, TLoadDurs LdDurs, const TEquation* Eqs, int N, float* Out);
  void SFatEqs(float p, TLiveOn LL, const TEquation* Eqs, int N, float* Out);
  // The same at NP (at most seven) positions at once, each with its live
  // arrangement: Out[j * N + k] at Ps[j] under Eqs[k].
  void SFatEqsAt(const float* Ps, const TLiveOn* LLs, int NP, const TEquation* Eqs, int N, float* Out);
  // The span maxima in closed form, on a member with a span: each load part's
  // moment as cubics between the load positions (load_list_pieces.cpp).
  struct TPieces;
  void BuildPieces(TPieces& P);
  // The pieces' sums and their bounds from the leaves and breaks.
  void MakeSums(TPieces& P);
  void ExactSpanMaxBM(TPieces& P, const std::vector<TEquation>& Eqs, TValPos& Ans);
  // The search alone: from Start, the moment at mid-span under Eqs[0], the
  // position and equation of the largest moment.
  void ExactSpanMaxBMAt(TPieces& P, const std::vector<TEquation>& Eqs, float Start, float& Pos,
                        TEquation& Eq);
  TValPos ExactSpanMaxSF(TPieces& P, TEquation Eqn);
  TValPos ExactSpanMaxSFSearch(TPieces& P, const TEquation* Eqs, std::size_t N);
  void SupportShears(TPieces& P, const TEquation* Eqs, std::size_t N);
  // The pieces of the analysis under way (RedoAll), shared by its searches;
  // else Local, built.
  TPieces* fPieces = nullptr;
  // Their storage, kept from one analysis to the next.
  std::unique_ptr<TPieces> fPieceStore;
  TPieces& Pieces(TPieces& Local);
  // The positions of the span searches asked once under several equations
  // (a member without a span).
  struct TSweep;
  int SweepBM(TSweep& S);
  void PickBM(const TSweep& S, int PLs, const std::vector<TEquation>& Eqs, TValPos& Ans);
  void SweepSF(TLiveOn LL, TSweep& S);
  TValPos PickSF(const TSweep& S, TEquation Eqn) const;
  // The span's shear records: the characteristic ones, the factored ones,
  // or both.
  void CalcSpanShearMaxima(bool Characteristic = true, bool Factored = true);
  void SortByType();
  void CalcSpanDefs();
  void CalcLHCantDefs();
  void CalcRHCantDefs();
  const TDefSet& SpanDefs();
  const TDefSet& LHCantDefs();
  const TDefSet& RHCantDefs();
  float LimitOfLength(float Length, std::string& xp);
  // The equations a factored answer takes: eq610, or eq610a and eq610b.
  static const std::vector<TEquation>& ProjectEquations();
  // eqNoFactor alone.
  static const std::vector<TEquation>& CharacteristicEquations();
  // A relieving variable load's negative part lying on a cantilever adds to
  // the span's sagging, to the span's shear on one side, to its deflection and
  // to the far support's reaction, and relieves everything else: the span
  // takes it at gamma_Q wherever it adds. Lifts: reversed copies of such
  // loads (brought-forward ones' children too), made on first use; none for
  // a child list or a list without a span, and on a cantilever only with one.
  // Asked on every pass of the analysis: made once, then answered inline.
  const std::vector<TCustomBeamLoad*>& Lifts() { return fLiftsMade ? fLiftLoads : MakeLifts(); }
  const std::vector<TCustomBeamLoad*>& MakeLifts();
  // Their moment at p on the span under Eq (sagging, or 0 off the span).
  double LiftBM(float p, TEquation Eq, TLoadDurs LdDurs);
  // Their shear at p inside the span under Eq, the parts that act up and
  // those that act down summed apart; with the lifts' on the span (below)
  // unless CantileversOnly.
  void LiftSF(float p, TEquation Eq, double& Up, double& Down, bool CantileversOnly = false);
  // Whether any lift is taken: on a cantilever or on the span.
  bool TakesLift() { return !Lifts().empty() || !fSpanLiftLoads.empty(); }
  // Whether a lift's shear is taken with the placing of its sign, Beyond
  // (the least, or the largest turned over) against Fav, all favourable:
  // beside a cantilever always; on a span alone only where an unfavourable
  // factor takes it further, as the favourable placing with the lift is the
  // uplift combination, checked on its own.
  bool SpanLiftAdds(double Beyond, double Fav) const {
    return fLHCantLen > 0 || fRHCantLen > 0 || Beyond > Fav;
  }
  // What they add to the largest reaction at support 1 or 2 under Eq.
  double LiftReaction(int Support, TEquation Eq);
  // Sum, a characteristic reaction at Support, with what the lifts press down there.
  float WithPressDown(int Support, float Sum);
  // What they add to the mid-span deflection (E*I*delta, down), of category
  // Dur alone unless AnyDur.
  double LiftDeflection(TLoadDur Dur, bool AnyDur);
  // A relieving variable load's negative part lying on the span adds to the
  // span's shear where its own shear has the loads' sign, and beside a
  // cantilever to the span's hogging (on a span alone it only lessens the
  // sagging and the deflection): the reversed copies with a span part, made
  // with Lifts, and their moment at p on the span under Eq (hogging beside a
  // cantilever, else 0).
  double SpanLiftBM(float p, TEquation Eq, TLoadDurs LdDurs);
  // What they add to the deflection of the cantilever tip at Tip (E*I*delta,
  // down).
  double SpanLiftTipDeflection(float Tip, bool LeftTip);
  // One of those copies' span shear at p under Eq (the lift's, turned back).
  static double SpanLiftSF(TCustomBeamLoad& Ld, double p, TEquation Eq);
  std::vector<std::unique_ptr<TBeamLoadList>> fLiftCopies;
  std::vector<TCustomBeamLoad*> fLiftLoads;
  std::vector<TCustomBeamLoad*> fSpanLiftLoads;
  bool fLiftsMade = false;
  std::unique_ptr<TActionEnvelope> fEnvelope;
  // The last analysis's, which the next takes over where its loads are the same.
  std::unique_ptr<TActionEnvelope> fEnvelopeBefore;
};

// The class beams own and child lists are made of; it adds nothing.
class TBeamLoadList final : public TCustomBeamLoadList {};
