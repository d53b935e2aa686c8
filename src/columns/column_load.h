#pragma once
// One load at the head of a column: an axial load, a load at an offset from a
// face (which also gives moments), an applied moment, or a load brought
// forward from another item's reaction (one child load per duration and
// direction). A load turns its text into a value and factors it for 6.10,
// 6.10a and 6.10b.
//
// Cached values hold NaN while not computed; a getter computes and stores.

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "columns/column_text_memo.h"
#include "model/item_kinds.h"

class TColLoadList;

// Load and offset texts read by the evaluator, not answered from the values
// kept, since the start; the tests count them.
long& ColumnTextReads();

// Cells of a load's row in the load table, numbered 1 to 11.
constexpr int ColTextCells = 11;

class TBaseColLoad {
public:
  explicit TBaseColLoad(TColLoadList* OwnerList);
  virtual ~TBaseColLoad();
  TBaseColLoad(const TBaseColLoad&) = delete;
  TBaseColLoad& operator=(const TBaseColLoad&) = delete;

  // ---- The load as entered. Setters mark the load edited when the value
  // changes; name, position and offset pass on to the child loads.
  const std::string& LdName() const { return fData.LdName; }
  void SetLdName(const std::string& Value);
  char ActsAt() const { return fData.ActsAt; }
  void SetActsAt(char Value);
  TLoadDur Dur() const { return fData.Dur; }
  void SetDur(TLoadDur Value);
  const std::string& LoadXP() const { return fData.LoadXP; }
  // Also checks a brought-forward reference and marks the owner list changed.
  void SetLoadXP(const std::string& Value);
  const std::string& OffsetXP() const { return fData.OffsetXP; }
  void SetOffsetXP(const std::string& Value);
  // The duration's short code; setting stores the code's duration without marking.
  std::string DurStr() const;
  void SetDurStr(const std::string& Code);
  const TColumnLoadRec& slData() const { return fData; }
  // The whole record at once (no reference check); marks the load edited.
  void SetslData(const TColumnLoadRec& Value);
  // The load's text alone, as SetslData sets it with the rest of the record
  // as it is (no reference check); marks the load edited.
  void SetLoadText(const std::string& Value) {
    fData.LoadXP = Value;
    SetEdited();
  }
  TColLoadList* ChildList() const { return fChildList.get(); }
  void SetChildList(std::unique_ptr<TColLoadList> Value);

  virtual void Redo() { Edited = true; }
  // A variable load on the axis or a face that pulls (Value below 0): it
  // relieves a column in compression, which takes it at gamma_Q = 0 (EN 1990
  // Table NA.A1.2(B)); the uplift arrangement takes it at gamma_Q.
  bool ReliefForColumn(float Value) const;
  // A permanent part of a reaction brought forward that lifts (Value below
  // 0): its source took it at gamma_G,inf for its greatest reaction, so the
  // column in compression does too; the uplift arrangement takes it at
  // gamma_G,sup. A permanent load typed at the column keeps gamma_G,sup with
  // the other permanent loads, as one source.
  bool LiftingPermanentPart(float Value) const;
  // The load's partial factor under Eq as an unfavourable or a favourable action.
  float DesignFactor(TEquation Eq, bool Favourable) const;
  // Sets Edited and empties the caches of this load and its children.
  void SetEdited();
  // Whether the load's value, factored values and offset, as last worked
  // out, still stand for its record as it is: a plain load whose texts were
  // read as they stand, with no change since. A list's reset keeps them
  // rather than read and factor the load again.
  // A reset asks it of every load: inline. Decimal and Thousands are the
  // number separators in force.
  bool ValuesHold(char Decimal, char Thousands) const {
    if (fReadDecimal && (fReadDecimal != Decimal || fReadThousands != Thousands)) return false;
    // Unresolved() without the children, which a plain load has none of.
    const char c = fData.LoadXP.empty() ? '\0' : fData.LoadXP[0];
    return fReadAsTyped && !fChildList && BFItemNo == 0 && !fUnresolved && !fUnreadable &&
           !fOffsetUnreadable && c != '#' && c != '?' && fData.Refused.empty();
  }
  // Marks the load edited as SetEdited does, keeping what ValuesHold keeps;
  // only the moments, which follow the face distances, are worked out again.
  // The list's sums are left to the reset that asks it.
  void SetEditedKeepingValues() {
    Edited = true;
    KeepValuesMarked();
  }
  // The owner's face distances changed: the moments are worked out again,
  // the load's value is kept.
  void FaceDistancesChanged();

  // ---- Values (kN, mm, kNm), cached per combination: under 6.10, 6.10a and
  // 6.10b a load that relieves the column (ReliefForColumn) reads 0.
  float GetLoadkN(TEquation Eq) {
    // Asked of every load by every sum: a value kept is answered inline.
    if (Eq != eqNoFactor && Eq != eq610 && Eq != eq610a && Eq != eq610b) return 0;
    float& cache = fLoadkN[static_cast<std::size_t>(Eq)];
    if (!std::isnan(cache)) return cache;
    cache = ComputeLoadkN(Eq);
    return cache;
  }
  float GetMomMaj(TEquation Eq);
  float GetMomMin(TEquation Eq);
  float GetOffset();
  float Offset() { return GetOffset(); }

  // The load's cells of the load table, loads with dpl decimals (two for a
  // part of a reaction BroughtForward), moments with dpbm.
  void RedoColText(int dpl, int dpbm, bool BroughtForward = false);

  bool HasChildList() const { return fChildList != nullptr; }
  // Positions A and 1 to 4 count in the axial total.
  // Asked of every load by every sum: answered inline (a code in either case).
  bool IsAxialLoad() const {
    const char c = fData.ActsAt;
    return c == 'A' || c == 'a' || (c >= '1' && c <= '4');
  }
  // The load's value could not be found (a bad or looping reference, an
  // expression the user gave up on): a check on it is not made.
  // Asked of every load at each reset and write-back: the flags first, inline.
  bool Unresolved() const { return fOffsetUnreadable || !fData.Refused.empty() || ValueUnresolved(); }
  // The same for the load's value alone, which is what the column hands on.
  bool ValueUnresolved() const {
    if (fUnresolved || fUnreadable || (!fData.LoadXP.empty() && fData.LoadXP[0] == '?')) return true;
    return fChildList && ChildUnresolved();
  }
  // A load of its own (nothing brought forward, no reference) whose value was
  // found: !HasChildList(), no '#' and !Unresolved() together, as a reset and
  // a write-back ask them of every load.
  bool PlainAndResolved() const {
    const char c = fData.LoadXP.empty() ? '\0' : fData.LoadXP[0];
    return !fChildList && !fUnresolved && !fUnreadable && !fOffsetUnreadable && c != '#' && c != '?' &&
           fData.Refused.empty();
  }
  // Why the load, number Number of its list, is refused as a file gave it
  // (its position or duration none of the codes, or no value); empty when it
  // is not.
  std::string PositionRefused(int Number) const;
  // Why the item this load brings forward is refused for its own loads; empty
  // when it is not. Such a load is no reaction, and refuses its column.
  const std::string& SourceRefused() const { return fSourceRefused; }
  // The items of the loop this load's reference runs into; empty when none.
  const std::vector<int>& Loop() const { return fLoop; }

  // A text "#" + item + "R" + 1 or 2 brings a reaction forward: checks the
  // form, sets BFItemNo and BFReactNo, and keeps a child list while valid.
  void CheckBFRef();
  // Refills the child list from the source item's reaction by duration.
  void PopulateChildList();

  int BFItemNo = 0;
  int BFReactNo = 0;
  std::array<std::string, ColTextCells + 1> ColText;  // [1]..[11]
  std::array<int, ColTextCells + 1> ColWid{};
  TColLoadList* Owner = nullptr;
  bool Edited = false;

private:
  using TEqValues = std::array<float, EquationCount>;
  void ClearCaches();
  // SetEditedKeepingValues past the flag.
  void KeepValuesMarked();
  float ComputeLoadkN(TEquation Eq);
  // The value of the load's text (not factored), kept until the caches are emptied.
  float ReadValue();
  float FactoredValue(float Value, TEquation Eq) const;
  float ComputeMoment(bool Major, TEquation Eq);
  // A field the child loads share: set here and in each child that differs,
  // marking each load whose value changes.
  template <class V>
  void SetShared(V TColumnLoadRec::*Field, const V& Value);

  TColumnLoadRec fData;
  bool fUnresolved = false;
  std::string fSourceRefused;
  std::vector<int> fLoop;
  // The load's or the offset's text as last read holds letters the evaluator passes over.
  bool fUnreadable = false;
  bool fOffsetUnreadable = false;
  // The value and offset worked out since the caches were last emptied were
  // read from texts as they stand (or needed no reading): see ValuesHold.
  bool fReadAsTyped = true;
  // The number separators its texts were read with (0: none read).
  char fReadDecimal = 0, fReadThousands = 0;
  void NoteTextRead();
  // A read that leaves the load other than plain and resolved is a change to
  // the list: its next reset works everything out again.
  void NoteIfNotPlain();
  bool ChildUnresolved() const;
  float fValue;
  TEqValues fLoadkN;
  float fOffset;
  TTextValueMemo fLoadMemo, fOffsetMemo;
  std::unique_ptr<TColLoadList> fChildList;
  TEqValues fMomMaj;
  TEqValues fMomMin;
};
