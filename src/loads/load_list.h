#pragma once
// The load list: the loads of one member (a span between R1 and R2 with an
// optional cantilever beyond each support, or a cantilever alone) and the
// closed-form analysis every beam result comes from: reactions per EN 1990
// combination, moments and shears anywhere with the span maxima, cantilever
// root values and deflection coefficients.
//
// TCustomBeamLoadList declares the operations and keeps the cached results;
// TBeamLoadList implements them. Cached results are Singles holding NaN while
// not computed; RedoAll (or ResetFields) puts the NaN back.
//
// Loads are created by type letter through a registry that the load kinds
// fill (RegisterBeamLoadKinds), so this file knows no concrete kind.

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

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

// ---- The list

class TCustomBeamLoadList {
public:
  TCustomBeamLoadList();
  virtual ~TCustomBeamLoadList();
  TCustomBeamLoadList(const TCustomBeamLoadList&) = delete;
  TCustomBeamLoadList& operator=(const TCustomBeamLoadList&) = delete;

  // ---- Loads (index from 0)

  int Count() const { return static_cast<int>(fLoads.size()); }
  // nullptr for an index outside the list.
  virtual TCustomBeamLoad* GetLoad(int x) const;
  TCustomBeamLoad* Load(int x) const { return GetLoad(x); }
  // Straight from the load's data (no re-derivation); x must be valid.
  virtual TBeamLoadTyp GetLoadTyp(int x) const;
  virtual char GetLoadTypCh(int x) const;
  virtual TLoadDur GetLoadDur(int x) const;
  virtual std::string GetLoadDurXP(int x) const;
  virtual std::string GetLoadName(int x) const;
  virtual std::string GetLoad1XP(int x) const;
  virtual std::string GetLoadFromXP(int x) const;
  virtual std::string GetLoad2XP(int x) const;
  virtual std::string GetLoadThruXP(int x) const;
  // As last derived.
  virtual float GetLoadW1(int x) const;
  virtual float GetLoadW2(int x) const;
  virtual float GetLoadFrom(int x) const;
  virtual float GetLoadThru(int x) const;

  // ---- Building and maintaining

  // Makes the load that fits the letter and the member shape and appends it;
  // nullptr for an unknown letter, and (with an error box) when the list is full.
  virtual TCustomBeamLoad* AddLoad(const TBeamLoadRec& Dta) = 0;
  virtual void ZapLoads();
  virtual void CalcLoadCount() = 0;
  virtual void CalcExtents() = 0;
  virtual void CheckListStatus() = 0;
  virtual void RedoAll() = 0;
  virtual void ResetFields() = 0;
  virtual void MarkAllChanged() = 0;
  // A new empty list whose OwnerList is this one (for a brought-forward load).
  virtual std::unique_ptr<TCustomBeamLoadList> CreateChildList() = 0;
  virtual void Assign(const TCustomBeamLoadList* SrcList) = 0;
  virtual std::unique_ptr<TCustomBeamLoadList> CopyOfLoadList() = 0;
  // Data records of the loads into Buf[Start + i], blank records after them.
  // Returns false (with an error box) when the loads do not fit; nothing is
  // written beyond the buffer.
  virtual bool FillBuffer(TBeamLoadBuffer& Buf, int Start) = 0;

  virtual void SetSpan(float Value);
  virtual void SetOwnerId(int Value);
  virtual void SetPrintLoadDiagram(bool Value);
  virtual void SetPrintBMSFDiagram(bool Value);

  // ---- Reactions and combinations

  virtual float GetReactR1(TEquation Eq) = 0;
  virtual float GetReactR2(TEquation Eq) = 0;
  virtual float GetReactR1Dead(TEquation Eq) = 0;
  virtual float GetReactR2Dead(TEquation Eq) = 0;
  virtual float GetReactR1Live(TEquation Eq) = 0;
  virtual float GetReactR2Live(TEquation Eq) = 0;
  virtual float R1FactMax() = 0;
  virtual float R2FactMax() = 0;
  virtual float R1FactMin() = 0;
  virtual float R2FactMin() = 0;
  virtual float R1UnfAllLoads() = 0;
  virtual float R2UnfAllLoads() = 0;
  virtual float R1UnfAllDeadLoads() = 0;
  virtual float R2UnfAllDeadLoads() = 0;
  virtual float R1UnfAllLiveLoads() = 0;
  virtual float R2UnfAllLiveLoads() = 0;
  virtual float GetRootBMLHCant(TEquation Eq) = 0;
  virtual float GetRootBMRHCant(TEquation Eq) = 0;
  virtual float GetRootSFLHCant(TEquation Eq) = 0;
  virtual float GetRootSFRHCant(TEquation Eq) = 0;
  virtual float TotLoad(TEquation Equation) = 0;
  // Adds the characteristic reaction ReactNo (1, else 2) by category to TDV.
  virtual void FillReacts(int ReactNo, TDurValueArray& TDV) = 0;
  // Point loads standing less than 0.5 mm from p.
  virtual float PLDeadAt(float p) = 0;
  virtual float PLLiveAt(float p) = 0;

  // ---- Moments and shears

  virtual float BMat(float p, TLiveOn LL, TLoadDurs LdDurs, TEquation Equation) = 0;
  virtual float SFat(float p, TLiveOn LL, TEquation Equation) = 0;
  virtual float ChartBMat(float p) = 0;
  virtual float ChartSFat(float p) = 0;
  virtual float PartBMat(TEquation Eq, float x) = 0;
  virtual float DistLoadAt(float p, TLoadDurs LdDurs, TEquation Equation) = 0;
  virtual float HoggingSpanBMat(float p, TLoadDurs LdDurs, TEquation Equation) = 0;
  virtual float LoadBetweenUnf(float p1, float p2) = 0;
  virtual void CalcSpanMaxBM(bool Factored, TValPos& Ans) = 0;
  virtual void CalcSpanMaxSF(TLiveOn LL, TEquation Eqn, TValPos& Ans) = 0;
  virtual void CalcSpanMaxBMs() = 0;
  virtual void CalcSpanMaxSFs() = 0;
  virtual void CalcSFatMaxBM() = 0;
  virtual TValPos SpanMaxBM() = 0;
  virtual TValPos SpanMaxBMunf() = 0;
  virtual TValPos SpanMaxSF(TLiveOn LL) = 0;
  virtual TValPos SpanMaxSFunf(TLiveOn LL) = 0;
  // The design shear at the largest factored span moment.
  virtual float SFatMaxBM() = 0;
  // The largest shear just either side of that position (made by RedoAll).
  const TValPos& SFatMaxBMRec() const { return fSFatMaxBM; }
  virtual TValPos LHCantMaxBM() = 0;
  virtual TValPos LHCantMaxSF() = 0;
  virtual TValPos LHCantMaxBMUnf() = 0;
  virtual TValPos LHCantMaxSFUnf() = 0;
  virtual TValPos RHCantMaxBM() = 0;
  virtual TValPos RHCantMaxSF() = 0;
  virtual TValPos RHCantMaxBMUnf() = 0;
  virtual TValPos RHCantMaxSFUnf() = 0;

  // ---- Deflections (E*I*delta, kN m3)

  virtual float SpanDefDead() = 0;
  virtual float SpanDefLive() = 0;
  virtual float SpanDefTotal() = 0;
  virtual float LHCantDefDead() = 0;
  virtual float LHCantDefLive() = 0;
  virtual float LHCantDefTotal() = 0;
  virtual float RHCantDefDead() = 0;
  virtual float RHCantDefLive() = 0;
  virtual float RHCantDefTotal() = 0;
  virtual float SpanDefDur(TLoadDur LdDur) = 0;
  virtual float CantOnlyDefDur(TLoadDur LdDur) = 0;
  // A limit expression ("L/360") to mm on the span / on cantilever ReactNo
  // (1 the LH one, else the RH one). An expression the user had to correct
  // becomes "???" and gives 0.
  virtual float Span4L(std::string& xp) = 0;
  virtual float Cant4L(int ReactNo, std::string& xp) = 0;
  virtual void FillDefTexts() = 0;
  int DefDP() const { return fDefDP; }

  // ---- Load table texts and notes

  // One line per load (TableLine / CantLine) in list order; a brought-forward
  // load gives the lines of its child loads instead.
  virtual void AddTableLines(platform::TStringList& ts);
  virtual void AddCantLines(platform::TStringList& ts);
  // The legends under the load table.
  std::string LoadTypesLine() const;
  std::string LoadDurationsLine() const;
  // The longest load name, child lists included; at least 9.
  virtual int LoadNameMaxLength() const;
  TNoteFormat NoteFormat() const;

  // ---- Own weight and maintenance

  // The own-weight load of the member's shape, repaired or created (Create:
  // always make one when missing); nullptr when there is none.
  virtual TCustomBeamLoad* OWLoad(bool Create);
  virtual float OWLoadkNm();
  // Raises the own weight to a section of Ld kg/m (rounded up to 0.05 kN/m);
  // never lowers it. True when it changed.
  virtual bool SetOWkgm(float Ld);
  // Moves load ends on the cantilevers back onto the span.
  virtual bool RemoveCants();
  virtual bool Renumber(int OldId, int NewId);
  // A load takes a reaction of item x; the list is then marked changed so the
  // reaction is fetched again.
  virtual bool UsesId(int x);
  // A value text holds "#<ChId>" anywhere.
  virtual bool CheckHash(int ChId) const;
  virtual bool HasPLBetween(float x1, float x2);
  virtual float PLpercent();

  // ---- Project file

  virtual void XMLSaveToNode(const TXmlNode& Node);
  // The owner sets the span first: it decides the load classes.
  virtual void XMLReadFileNode(const TXmlNode& Node);

  // ---- Properties

  const std::string& Location() const { return fLocation; }
  void SetLocation(const std::string& Value) { fLocation = Value; }
  float Span() const { return fSpan; }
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
};

class TBeamLoadList final : public TCustomBeamLoadList {
public:
  TBeamLoadList() = default;
  ~TBeamLoadList() override;

  TCustomBeamLoad* AddLoad(const TBeamLoadRec& Dta) override;
  void CalcLoadCount() override;
  void CalcExtents() override;
  void CheckListStatus() override;
  void RedoAll() override;
  void ResetFields() override;
  void MarkAllChanged() override;
  std::unique_ptr<TCustomBeamLoadList> CreateChildList() override;
  void Assign(const TCustomBeamLoadList* SrcList) override;
  std::unique_ptr<TCustomBeamLoadList> CopyOfLoadList() override;
  bool FillBuffer(TBeamLoadBuffer& Buf, int Start) override;

  float GetReactR1(TEquation Eq) override;
  float GetReactR2(TEquation Eq) override;
  float GetReactR1Dead(TEquation Eq) override;
  float GetReactR2Dead(TEquation Eq) override;
  float GetReactR1Live(TEquation Eq) override;
  float GetReactR2Live(TEquation Eq) override;
  float R1FactMax() override;
  float R2FactMax() override;
  float R1FactMin() override;
  float R2FactMin() override;
  float R1UnfAllLoads() override;
  float R2UnfAllLoads() override;
  float R1UnfAllDeadLoads() override;
  float R2UnfAllDeadLoads() override;
  float R1UnfAllLiveLoads() override;
  float R2UnfAllLiveLoads() override;
  float GetRootBMLHCant(TEquation Eq) override;
  float GetRootBMRHCant(TEquation Eq) override;
  float GetRootSFLHCant(TEquation Eq) override;
  float GetRootSFRHCant(TEquation Eq) override;
  float TotLoad(TEquation Equation) override;
  void FillReacts(int ReactNo, TDurValueArray& TDV) override;
  float PLDeadAt(float p) override;
  float PLLiveAt(float p) override;

  float BMat(float p, TLiveOn LL, TLoadDurs LdDurs, TEquation Equation) override;
  float SFat(float p, TLiveOn LL, TEquation Equation) override;
  float ChartBMat(float p) override;
  float ChartSFat(float p) override;
  float PartBMat(TEquation Eq, float x) override;
  float DistLoadAt(float p, TLoadDurs LdDurs, TEquation Equation) override;
  float HoggingSpanBMat(float p, TLoadDurs LdDurs, TEquation Equation) override;
  float LoadBetweenUnf(float p1, float p2) override;
  void CalcSpanMaxBM(bool Factored, TValPos& Ans) override;
  void CalcSpanMaxSF(TLiveOn LL, TEquation Eqn, TValPos& Ans) override;
  void CalcSpanMaxBMs() override;
  void CalcSpanMaxSFs() override;
  void CalcSFatMaxBM() override;
  TValPos SpanMaxBM() override;
  TValPos SpanMaxBMunf() override { return fSpanMaxBMUnf; }
  TValPos SpanMaxSF(TLiveOn LL) override;
  TValPos SpanMaxSFunf(TLiveOn LL) override;
  float SFatMaxBM() override;
  TValPos LHCantMaxBM() override;
  TValPos LHCantMaxSF() override;
  TValPos LHCantMaxBMUnf() override;
  TValPos LHCantMaxSFUnf() override;
  TValPos RHCantMaxBM() override;
  TValPos RHCantMaxSF() override;
  TValPos RHCantMaxBMUnf() override;
  TValPos RHCantMaxSFUnf() override;

  float SpanDefDead() override;
  float SpanDefLive() override;
  float SpanDefTotal() override;
  float LHCantDefDead() override;
  float LHCantDefLive() override;
  float LHCantDefTotal() override;
  float RHCantDefDead() override;
  float RHCantDefLive() override;
  float RHCantDefTotal() override;
  float SpanDefDur(TLoadDur LdDur) override;
  float CantOnlyDefDur(TLoadDur LdDur) override;
  float Span4L(std::string& xp) override;
  float Cant4L(int ReactNo, std::string& xp) override;
  void FillDefTexts() override;

private:
  // BMat and SFat at one position under N (1 or 2) equations at once.
  void BMatEqs(float p, TLiveOn LL, TLoadDurs LdDurs, const TEquation* Eqs, int N, float* Out);
  void SFatEqs(float p, TLiveOn LL, const TEquation* Eqs, int N, float* Out);
  // The positions of the span searches asked once under several equations.
  struct TSweep;
  int SweepBM(TSweep& S);
  void PickBM(const TSweep& S, int PLs, const std::vector<TEquation>& Eqs, TValPos& Ans);
  void SweepSF(TLiveOn LL, TSweep& S);
  TValPos PickSF(const TSweep& S, TEquation Eqn) const;
  void SortByType();
  void CalcSpanDefs();
  void CalcLHCantDefs();
  void CalcRHCantDefs();
  const TDefSet& SpanDefs();
  const TDefSet& LHCantDefs();
  const TDefSet& RHCantDefs();
  float LimitOfLength(float Length, std::string& xp);
  // The equations a factored answer takes: eq610, or eq610a and eq610b.
  static std::vector<TEquation> ProjectEquations();
};
