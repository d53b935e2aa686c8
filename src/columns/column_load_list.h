#pragma once
// The loads at the head of a column as a list: it caches totals per
// combination, the effective lengths and the share of an applied moment this
// length takes, answers the reaction it hands on, and saves itself inside its
// owner's element.
//
// Cached values hold NaN while not computed; a getter computes and stores.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "columns/column_eff_lengths.h"
#include "columns/column_load.h"
#include "columns/column_load_bounds.h"
#include "columns/column_load_sums.h"
#include "columns/column_reactions.h"
#include "columns/column_text_memo.h"
#include "core/evaluator.h"
#include "model/item_kinds.h"
#include "model/kq_xml.h"
#include "model/unlinked_loads.h"
#include "platform/string_list.h"

class TColLoadList {
public:
  TColLoadList();
  virtual ~TColLoadList();
  TColLoadList(const TColLoadList&) = delete;
  TColLoadList& operator=(const TColLoadList&) = delete;

  // ---- The loads (0-based)
  int Count() const { return static_cast<int>(fLoads.size()); }
  TBaseColLoad* Items(int i) const { return fLoads.at(static_cast<std::size_t>(i)).get(); }
  // Appends a new load ("-", "0.00") owned by the list.
  TBaseColLoad* AddLoad();
  // Load n; a list shorter than that is filled with empty loads up to it.
  TBaseColLoad* GetLoad(int n);
  // Frees every load, then MarkAllChanged.
  // Empties the list; loads entered again are no longer a partial read.
  void ZapLoads();
  // The loads an editor writes back, one record a load, in order; then
  // MarkAllChanged. Each load in place takes its row's record and keeps the
  // values of its texts (one that brings a load forward, or whose text was
  // not read, is made anew), so that a list written back unchanged keeps
  // what it worked out. Loads entered again are no longer a partial read.
  void WriteBack(const std::vector<TColumnLoadRec>& Rows);
  // Frees, from the last to the first, each load typed as 0 kN. A reference
  // brought forward stays even at 0 (its source may gain load), and so does a
  // load whose value could not be found, for the check to report. True when
  // any went.
  bool RemoveZeroLoads();
  // A read of the item's element stopped part way: what the list holds may
  // be short of the file's loads, so the column is not checked until the
  // loads are entered again.
  void SetReadIncomplete(bool Value) { fReadIncomplete = Value; }
  bool ReadIncomplete() const { return fReadIncomplete; }
  // Copies the loads (records only), owner, location, lengths and effective
  // length texts; not the face distances or caches.
  void Assign(const TColLoadList& Src);

  // ---- Description and geometry
  int OwnerId() const { return fOwnerId; }
  void SetOwnerId(int Value) { fOwnerId = Value; }
  const std::string& Location() const { return fLocation; }
  void SetLocation(const std::string& Value) { fLocation = Value; }
  float Lengthm() const { return fLengthm; }
  void SetLengthm(float Value);
  bool ExtendsAbove() const { return fExtendsAbove; }
  void SetExtendsAbove(bool Value);
  float LenAbove() const { return fLenAbove; }
  void SetLenAbove(float Value);
  bool Reacts() const { return fReacts; }
  // The list holds the parts of a reaction brought forward, each a load of
  // its own.
  bool ReactionParts() const { return fReactionParts; }
  void SetReactionParts() { fReactionParts = true; }
  // Distances from the member's axis to faces 1 and 2, 3 and 4 (mm); the owner sets them.
  float OffDim12() const { return fOffDim12; }
  // These leave the caches to the next reset; SetFaceDistances empties them.
  void SetOffDim12(float Value) {
    fOffDim12 = Value;
    NoteChange();
  }
  float OffDim3() const { return fOffDim3; }
  void SetOffDim3(float Value) {
    fOffDim3 = Value;
    NoteChange();
  }
  float OffDim4() const { return fOffDim4; }
  void SetOffDim4(float Value) {
    fOffDim4 = Value;
    NoteChange();
  }
  // All three distances for a section: only what follows from them (the
  // moments of the loads on faces) is worked out again; the loads keep their
  // values, those brought forward too, so a selection derives them once.
  void SetFaceDistances(float D12, float D3, float D4);
  struct TFaceDistances {
    float D12 = 0, D3 = 0, D4 = 0;
  };
  // NetMomentMaj and NetMomentMin as they would read with the face distances
  // At, which are not set: a selection's candidates ask for nothing else.
  // False, with nothing worked out, for a list that brings loads forward.
  bool NetMomentsAt(const TFaceDistances& At, float& Maj, float& Min);
  // What NetMomentsAt worked out for one set of face distances, kept by its
  // asker (a selection, one for each section) while the loads' moments stand.
  struct TMomentsMemo {
    unsigned long Sums = 0;  // the kept sums they came from; 0: none
    TUseEquation UseEq = ueq610;
    TFaceDistances At;
    float Maj = 0, Min = 0;  // before the share of the length
  };
  // The same, answered from Memo where it holds these distances and the sums
  // still stand, and kept in it otherwise.
  bool NetMomentsAt(const TFaceDistances& At, float& Maj, float& Min, TMomentsMemo& Memo);
  // The number of the kept sums the project's combinations take, when they
  // all hold; 0 otherwise. It changes whenever any is made again: under the
  // same number and combinations, the moments at any face distances are as
  // they were.
  unsigned long StandingSums();

  // ---- Effective lengths: "0.85L" (a multiple of the length), a length
  // typed with its unit ("5.0 m", "5m", "5000mm"; a plain number is set as
  // metres), millimetres without one; "0" means restrained. An empty text
  // becomes DefaultEffLenXP.
  const std::string& EffLenXPMajor() const { return fEffLenXPMajor; }
  void SetEffLenXPMajor(const std::string& Value);
  const std::string& EffLenXPMinor() const { return fEffLenXPMinor; }
  void SetEffLenXPMinor(const std::string& Value);
  float EffLenMajormm();
  float EffLenMinormm();
  float EffLenMajorm();
  float EffLenMinorm();

  // ---- Totals (kN, kNm), cached per combination
  virtual float GetTotDead(TEquation Eq);
  virtual float GetTotLive(TEquation Eq);
  virtual float GetTotLoad(TEquation Eq);
  virtual float GetDesTotLoad();
  float DesTotLoad() { return GetDesTotLoad(); }
  float GetTotMomentMaj(TEquation Eq);
  float GetTotMomentMin(TEquation Eq);
  // Design moments (absolute values) and the parts this length takes. An
  // applied variable moment (Y, Z) against the rest is left off.
  float DesTotMomentMaj();
  float DesTotMomentMin();
  float NetMomentMaj();
  float NetMomentMin();
  // The arrangements of the variable loads worth checking: all loads first,
  // then, on an axis loaded on both faces, each face's variable loads left
  // off in turn (and on both axes together). One when no face has another
  // loaded face opposite it. The count does not depend on the face distances.
  // Kept until the loads change; their values until the face distances do.
  // Asked of every candidate of a selection: a count kept is answered inline.
  int ArrangementCount() {
    return static_cast<int>((fMasksKnown ? fArrangementMasks : ArrangementMasks()).size());
  }
  const std::vector<TColLoadArrangement>& Arrangements();
  // One arrangement (an element of ArrangementMasks, or 0 for all loads) of
  // the loads of the categories Kept alone: the combinations that hold no
  // other action, for a design whose resistance depends on how long its
  // actions last. Worked out afresh at each call.
  TColLoadArrangement ArrangementOf(unsigned Mask, TLoadDurs Kept);
  // The design moment of all loads under Eq with its sign (the load table's total).
  float DesignMomentTotal(bool Major, TEquation Eq);
  // Whether an applied variable moment M of all loads under Eq is taken: it
  // acts with the rest.
  bool TakesAppliedMoment(bool Major, TEquation Eq, float M);
  // A variable load relieves the column under all loads, and is taken as 0.
  bool HasRelief();
  // The share of an applied moment this length takes, and the sheet's line
  // about it. Asked of every candidate of a selection: a share kept is
  // answered inline.
  float MomProp() { return std::isnan(fMomProp) ? WorkOutMomProp() : fMomProp; }
  const std::string& MomPropLine();
  bool HasMoments();

  // Every load rechecks its reference, refetches brought-forward reactions
  // and is marked edited; every cache of the list is emptied. A list that
  // brings nothing forward and has not changed since its last reset keeps
  // what it worked out (see WorkedOutHolds).
  void ResetAll(int Tracker);
  // A load's record or the loads held changed: the next reset works
  // everything out again. The loads and the list's setters say so themselves.
  void NoteChange() { ++fChanges; }
  void MarkAllChanged() { ResetAll(589); }
  // True when any load (not of a child list) acts on a face.
  bool ReactLoads() const;
  // The signed lever arm (mm) of a load on face ReactNo (1 to 4); 0 otherwise.
  float ReactLA(int ReactNo, float Offset) const;
  static float ReactLAAt(int ReactNo, float Offset, const TFaceDistances& D);
  // Adds the unfactored axial loads by duration to TDV (either reaction
  // number), as the list stands: a mark fetches the brought-forward loads,
  // so an answer never asks the sources again.
  void FillReacts(int ReactNo, TDurValueArray& TDV);
  // What FillReacts hands on, with its totals; worked out once per change.
  const TColumnReactions& Reactions();
  // The sheet's words for loads brought forward round a loop; empty when none.
  std::string LoopNote() const;
  // Shows one message for a loop of references, unless it, or a column of
  // the loop, already has.
  void ReportLoop(const std::vector<int>& Loop);
  // A load or effective length whose value could not be found: the item
  // records a fail mode rather than check without it.
  bool HasUnresolvedLoads() const;
  // Why the member as given is none a check can be made on (an effective
  // length below 0 or below MinEffLenShare of the length, a load set off
  // inside a face), for the sheet; "" when none.
  std::string InputProblem();
  // Why the first load kept with a position none of the codes is refused;
  // "" when none is.
  std::string PositionRefused() const;
  // The first of its loads' SourceRefused; "" when none is.
  std::string SourceRefused() const;
  // Why an item that takes this list's reactions is refused with it: a load
  // brought forward from a refused item, a load that has no value (unread,
  // missing its source, round a loop) or loads read in part; "" when none.
  std::string RefusedForUsers();
  // Dead and brought-forward loads are permanent; every other duration
  // (unknown ones too) is factored as imposed.
  static bool IsImposedDur(TLoadDur D);

  virtual bool Renumber(int OldId, int NewId);
  // True when a load brings forward a reaction of item xId.
  bool UsesId(int xId);
  // Each load brought forward from item Source becomes plain loads in its
  // place, one for each part of the reaction Source gives it now, named as
  // no longer linked; a load whose source gives no value to keep stays as it
  // is, with the reason (KeepValuesFrom, model/unlinked_loads.h).
  std::vector<TUnlinkedLoad> KeepValuesFrom(int Source);
  // Adds the items its loads bring forward from; marks nothing changed.
  void ListSources(std::vector<int>& Ids) const;

  // The values of its loads' texts and offset texts as last read.
  TTextValueBook& LoadTextBook() { return fLoadBook; }
  TTextValueBook& OffsetTextBook() { return fOffsetBook; }

  // ---- Project file: "Loads" and one "LOAD_<n>" child per load.
  void XMLSaveToNode(const TXmlNode& Node);
  void XMLReadFileNode(const TXmlNode& Node);

  // ---- Load table (calculation sheet)
  std::string DurStr();
  void AddLoadLines(platform::TStringList& ts);

  // Frees the loads without marking anything (child lists).
  void ClearLoads();
  // Every cached value of the list becomes not computed.
  void InvalidateCaches();
  // A load's value, position or duration may have changed: the sums kept
  // for new face distances are checked against the loads before they are
  // used again.
  void ForgetLoadSums();

private:
  using TEqValues = std::array<float, EquationCount>;
  void AddReacts(TDurValueArray& TDV);
  // Faces (bit f - 1) on which a load pushes, and those with a variable one
  // that does; whether a variable load pulls at a face; whether any axial
  // load pulls, and whether any is taken otherwise in uplift than in compression.
  void LoadedFaces(unsigned& Any, unsigned& Variable, bool& FaceRelief, bool& Pulls, bool& UpliftDiffers);
  const std::vector<unsigned>& ArrangementMasks();
  // A part of the moments of all loads: a moment of its own (Face 0) or a
  // load's design value on a face at an offset, whose lever arm follows the
  // face distances.
  struct TMomentStep {
    int Axis;
    int Face;
    float Offset;
    float Value;
  };
  // The sums of an arrangement (Omit bits, ArrFaceReliefTaken or ArrUplift)
  // under Eq; Steps, when given, gets the parts of the moments in the order
  // they are added.
  void SumLoads(unsigned Arrangement, TEquation Eq, TColLoadSums& S,
                std::vector<TMomentStep>* Steps = nullptr, const TLoadDurs* Kept = nullptr);
  // The moments of all loads under Eq (S's axial load is not to be read),
  // with the face distances At or the list's own. Only the face loads' lever
  // arms depend on the face distances: the rest is kept, with the parts of
  // the moments in order, so that a selection's candidates repeat only those
  // additions, and kept through a change that leaves every load's moments as
  // they were (TLoadStamp). False when At is given and the sums cannot be
  // kept (loads brought forward).
  bool SumAllLoads(TEquation Eq, TColLoadSums& S, const TFaceDistances* At = nullptr);
  // Whether the sums kept under Eq still hold for the loads as they stand,
  // compared as SumAllLoads compares them (which this spares it).
  bool KeptSumsHold(TEquation Eq);
  bool DesignMomentsAt(const TFaceDistances* At, float& Maj, float& Min);
  // A load as the kept moments read it: where and how long, and for a face
  // or an applied moment its design value and offset (bit patterns). An
  // axial load gives no moment, so its value is not part of it.
  struct TLoadStamp {
    char ActsAt;
    TLoadDur Dur;
    std::uint32_t Value = 0, Offset = 0;
  };
  struct TAllLoadsSums {
    TColLoadSums Rest;  // the moments left at 0; the axial load not kept
    std::vector<TMomentStep> Steps;
    std::vector<TLoadStamp> Loads;
    // The list's changes when the stamps were last found to match: with none
    // noted since, every candidate of a walk need not compare them again.
    unsigned long Changes = 0;
    bool Known = false;
    // A load's value, position or duration may have changed since: the
    // stamps are compared before the sums are used again.
    bool Doubtful = false;
  };
  // Counts the kept sums made: each is numbered by it.
  unsigned long fSumsMade = 0;
  // The stamps of the loads' moments under Eq, as they stand; asks the loads
  // for what SumLoads asks them of the moments, in its order.
  void StampLoads(TEquation Eq, std::vector<TLoadStamp>& Stamps);
  bool SameLoads(TEquation Eq, const std::vector<TLoadStamp>& Stamps);
  bool HasAxialRelief() const;
  float CachedTotal(TEqValues& Cache, TEquation Eq, int Which);
  float WorkOutMomProp();
  // Other is the other axis's memo, which may hold the same text.
  float CachedEffLen(float& Cache, const std::string& XP, TTextValueMemo& Memo, const TTextValueMemo& Other);
  // Both axes' design moments (magnitudes) into their caches.
  void DesignMoments();
  // What DesignMoments worked out at the list's own face distances, kept
  // while the sums stand: a selection asks again after each typed axial load.
  TMomentsMemo fOwnMoments;
  // Whether what the list worked out since its last full reset still holds:
  // nothing it reads has changed (no change noted, the same combinations and
  // number separators), it brings nothing forward (a source may have changed
  // unseen), and every text was read as it stands (one the user was asked
  // about, or that has no value, is asked about again).
  bool WorkedOutHolds() const;

  std::vector<std::unique_ptr<TBaseColLoad>> fLoads;
  int fOwnerId = 0;
  std::string fLocation;
  float fLengthm = 0;
  float fEffLenMajormm;
  float fEffLenMinormm;
  float fEffLenMajorm;
  float fEffLenMinorm;
  std::string fEffLenXPMajor = DefaultEffLenText();
  std::string fEffLenXPMinor = DefaultEffLenText();
  TTextValueMemo fEffLenMemoMajor, fEffLenMemoMinor;
  TTextValueBook fLoadBook, fOffsetBook;
  bool fExtendsAbove = false;
  float fLenAbove = 0;
  bool fReacts = false;
  bool fReactionParts = false;
  TEqValues fTotDead{};
  TEqValues fTotLive{};
  TEqValues fTotLoad{};
  float fDesTotLoad = 0;
  float fDesTotMomentMaj = 0;
  float fDesTotMomentMin = 0;
  float fNetMomentMaj = 0;
  float fNetMomentMin = 0;
  TEqValues fTotMomentMaj{};
  TEqValues fTotMomentMin{};
  float fMomProp = 0;
  std::string fMomPropLine;
  float fOffDim12 = 0;
  float fOffDim3 = 0;
  float fOffDim4 = 0;
  bool fEffLenUnresolved = false;
  // An effective length was read from a text the user corrected, which the
  // list still holds as typed.
  bool fEffLenCorrected = false;
  // Changes noted, and the count and settings as the last full reset left them.
  unsigned long fChanges = 0;
  // The latest run of changes that leave every load's moments and the
  // arrangements' loaded faces as they were: axial loads' texts written back
  // in place, a new member length. Stamps found to hold at a count within
  // the run still hold while no other change follows, but for the sign of
  // the axial loads whose texts changed (bit i: load i), which the masks ask.
  struct TNeutralRun {
    unsigned long From = 0, Until = 0;
    std::uint64_t Axial = 0;
    bool Made = false;
  } fNeutral;
  bool NeutralSince(unsigned long At) const {
    return fNeutral.Made && fNeutral.From <= At && fNeutral.Until == fChanges;
  }
  // Extends the run by the changes since Before, when it reached Before.
  void NoteNeutral(unsigned long Before, std::uint64_t Axial = 0) {
    if (fNeutral.Made && fNeutral.Until == Before) {
      fNeutral.Until = fChanges;
      fNeutral.Axial |= Axial;
    } else {
      fNeutral = {Before, fChanges, Axial, true};
    }
  }
  // The last reset kept every load's values (or had nothing to do).
  bool fResetKeptValues = false;
  // Answers that stand through such a run from the count they were worked
  // out at: the loads' part of HasUnresolvedLoads (a load comes to be
  // unresolved only by a change noted), the loads' part of InputProblem
  // where no load was refused by its source (the faces' offsets), and that
  // RemoveZeroLoads found nothing to drop.
  struct TRunAnswers {
    unsigned long UnresolvedAt = 0, ProblemAt = 0, NoZeroAt = 0;
    bool UnresolvedKnown = false, Unresolved = false;
    bool ProblemKnown = false;
    std::string OffsetProblem;
    bool NoZeroKnown = false;
  };
  mutable TRunAnswers fRunAnswers;
  struct TResetMark {
    unsigned long Changes = 0;
    TUseEquation UseEq = ueq610;
    char Decimal = 0, Thousands = 0;
    bool Made = false;
  } fLastReset;
  // The last reset left every load marked with what it worked out standing
  // (WorkedOutHolds at fQuietAt changes): a reset asked again before anything
  // changes has nothing to do. A load that stops being plain notes a change.
  bool fQuiet = false;
  unsigned long fQuietAt = 0;
  bool fReadIncomplete = false;
  TColumnReactions fReactions;
  bool fReactionsKnown = false;
  std::vector<unsigned> fArrangementMasks;
  bool fMasksKnown = false;
  // The arrangements follow only where the loads act, how long, and which
  // push, while none pulls: the masks stand through a change that leaves
  // those as they were (a typed load). None are kept for loads brought
  // forward, or where a load pulls.
  struct TMaskStamp {
    char ActsAt;
    TLoadDur Dur;
    bool Pushes;
  };
  std::vector<TMaskStamp> fMaskLoads;
  bool fMaskLoadsKept = false;
  // The changes counted when fMaskLoads were last found to hold.
  unsigned long fMaskLoadsAt = 0;
  bool SameMaskLoads();
  std::vector<TColLoadArrangement> fArrangements;
  bool fArrangementsKnown = false;
  std::array<TAllLoadsSums, EquationCount> fAllLoadsSums;
  // The loop (its items in order of number) this list has reported or been told of.
  std::vector<int> fReportedLoop;
};

// Has the loads of a column brought forward from an item about to go kept as
// plain loads (model/unlinked_loads.h); called by each column kind's
// registration.
void RegisterColumnValueKeeper();
