// The list's loads: the registry of load kinds, building the list, keeping its
// loads in order and re-deriving them.

#include "loads/load_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "core/message_boxes.h"
#include "loads/action_envelope.h"
#include "loads/load_list_pieces.h"

// ---- Load kind registry

namespace {

// Letters index the table directly, so it covers the 7-bit codes 0 to 127; a letter beyond them
// has no slot.
constexpr int LetterCount = 128;
// First index the letter, second 0 for a list with a span and 1 for cantilever only. The empty
// braces start every slot as null, which AddLoad reports as having no load class.
std::array<std::array<TBeamLoadCreator, 2>, LetterCount> gCreators{};
bool gKindsRegistered = false;

// The flag goes up before the call because the table can only be filled through
// SetBeamLoadCreator, which itself calls this function. Set afterwards, the two would call each
// other without end.
void EnsureKindsRegistered() {
  if (gKindsRegistered) return;
  gKindsRegistered = true;
  RegisterBeamLoadKinds();
}

// The cast comes first because plain char may be signed: a byte such as 0xE9 would otherwise give
// a negative index. As unsigned it is 233, which is not below 128, so the answer is -1.
int LetterIndex(char Letter) {
  const int i = static_cast<unsigned char>(Letter);
  return i < LetterCount ? i : -1;
}

// The letters a list accepts. AddLoad drops others without a message, including the '-' that
// reading gives a load with no first value.
bool IsLoadLetter(char Letter) {
  return Letter == 'O' || Letter == 'U' || Letter == 'R' || Letter == 'V' || Letter == 'P';
}

std::string ListErrorTitle(int OwnerId) { return "Beam " + std::to_string(OwnerId) + ": Error"; }

// A length counts as a cantilever when above 0, or when it is not a number.
bool IsCantLength(float Len) { return !(Len <= 0); }

}  // namespace

void SetBeamLoadCreator(char Letter, bool CantOnly, TBeamLoadCreator Creator) {
  // The program's kinds first, so that a test's stand-in is not overwritten later.
  EnsureKindsRegistered();
  const int i = LetterIndex(Letter);
  // A letter outside the table is ignored here, and BeamLoadCreator answers null for it.
  if (i >= 0) gCreators[i][CantOnly ? 1 : 0] = Creator;
}

TBeamLoadCreator BeamLoadCreator(char Letter, bool CantOnly) {
  EnsureKindsRegistered();
  const int i = LetterIndex(Letter);
  return i >= 0 ? gCreators[i][CantOnly ? 1 : 0] : nullptr;
}

// Clearing the flag with the table makes the next lookup register the program's own kinds again;
// clearing the table alone would leave every letter without a creator.
void ResetBeamLoadKinds() {
  gCreators = {};
  gKindsRegistered = false;
}

// ---- The list

TCustomBeamLoadList::TCustomBeamLoadList() {
  // Caches start not computed, so that a question asked before the first
  // RedoAll is answered rather than read as 0.
  const float n = NaNSingle();
  for (TEqSingles* a : {&fReactR1, &fReactR2, &fReactR1Dead, &fReactR2Dead, &fReactR1Live, &fReactR2Live,
                        &fRootBMLHCant, &fRootBMRHCant, &fRootSFLHCant, &fRootSFRHCant})
    a->fill(n);
  fSpanMaxBM.LdValue = fSpanMaxBMUnf.LdValue = fSFatMaxBM.LdValue = n;
  for (auto& r : fSpanMaxSF) r.LdValue = n;
  for (auto& r : fSpanMaxSFUnf) r.LdValue = n;
  for (TValPos* r : {&fLHCantMaxBM, &fLHCantMaxSF, &fLHCantMaxBMUnf, &fLHCantMaxSFUnf, &fRHCantMaxBM,
                     &fRHCantMaxBMUnf, &fRHCantMaxSF, &fRHCantMaxSFUnf})
    r->LdValue = n;
}

TCustomBeamLoadList::~TCustomBeamLoadList() {
  fEnvelope.reset();  // it holds the loads
  fEnvelopeBefore.reset();
  fNotes.reset();
  fLoads.clear();
}

// An index outside the list gives null rather than an error.
TCustomBeamLoad* TCustomBeamLoadList::GetLoad(int x) const {
  if (x < 0 || x >= Count()) return nullptr;
  return fLoads[static_cast<std::size_t>(x)].get();
}

// This getter and those below it, down to GetLoadThru, use the result of GetLoad without testing
// it, so x must lie from 0 to Count() - 1.
TBeamLoadTyp TCustomBeamLoadList::GetLoadTyp(int x) const { return GetLoad(x)->Typ(); }
char TCustomBeamLoadList::GetLoadTypCh(int x) const { return GetLoad(x)->Data().TypChr; }
TLoadDur TCustomBeamLoadList::GetLoadDur(int x) const { return GetLoad(x)->Dur(); }
std::string TCustomBeamLoadList::GetLoadDurXP(int x) const { return GetLoad(x)->DurXP(); }
std::string TCustomBeamLoadList::GetLoadName(int x) const { return GetLoad(x)->LdName(); }
std::string TCustomBeamLoadList::GetLoad1XP(int x) const { return GetLoad(x)->Ld1XP(); }
std::string TCustomBeamLoadList::GetLoadFromXP(int x) const { return GetLoad(x)->FromXP(); }
std::string TCustomBeamLoadList::GetLoad2XP(int x) const { return GetLoad(x)->Ld2XP(); }
std::string TCustomBeamLoadList::GetLoadThruXP(int x) const { return GetLoad(x)->ThruXP(); }
float TCustomBeamLoadList::GetLoadW1(int x) const { return GetLoad(x)->Ld1Val(); }
float TCustomBeamLoadList::GetLoadW2(int x) const { return GetLoad(x)->Ld2Val(); }
float TCustomBeamLoadList::GetLoadFrom(int x) const { return GetLoad(x)->fFrom; }
float TCustomBeamLoadList::GetLoadThru(int x) const { return GetLoad(x)->fThru; }

// The envelope holds the loads and so goes before them. The stored counts, first and last indices
// and extents keep their old values until positions are next derived.
void TCustomBeamLoadList::ZapLoads() {
  fEnvelope.reset();
  fLoads.clear();
}

// Built on first request and kept until the loads, the span or the results change, so callers
// should not hold the reference across such a change. EnsureDerived has to come first: a
// re-derivation moves fEnvelope away, and the test below must see that.
TActionEnvelope& TCustomBeamLoadList::Envelope() {
  EnsureDerived();
  if (!fEnvelope) fEnvelope = std::make_unique<TActionEnvelope>(*this, std::move(fEnvelopeBefore));
  return *fEnvelope;
}

void TCustomBeamLoadList::SetSpan(float Value) {
  // Cleared even when the value turns out the same, since giving a span replaces whatever text
  // could not be read. Assign therefore calls SetSpanUnread after SetSpan, not before.
  fSpanUnread.clear();
  fSpanUnreadWhy.clear();
  if (SameSingle(Value, fSpan)) return;
  fSpan = Value;
  fEnvelope.reset();
  // The loads take the span without dropping their results; RedoAll follows.
  for (auto& ld : fLoads) ld->fSpan = Value;
  fEdited = true;
}

void TCustomBeamLoadList::SetOwnerId(int Value) { fOwnerId = Value; }
void TCustomBeamLoadList::SetPrintLoadDiagram(bool Value) { fPrintLoadDiagram = Value; }
void TCustomBeamLoadList::SetPrintBMSFDiagram(bool Value) { fPrintBMSFDiagram = Value; }

platform::TStringList& TCustomBeamLoadList::Notes() {
  if (!fNotes) fNotes = std::make_unique<platform::TStringList>();
  return *fNotes;
}

// ---- Building and maintaining

TCustomBeamLoad* TCustomBeamLoadList::AddLoad(const TBeamLoadRec& Dta) {
  if (!IsLoadLetter(Dta.TypChr)) return nullptr;
  // Refusals from here on are shown to the user and return null, so callers must test the result.
  if (Count() >= MaxBeamLoads) {
    ShowErrorBox(ListErrorTitle(fOwnerId),
                 "A beam can hold at most " + std::to_string(MaxBeamLoads) + " loads: load \"" + Dta.LdName +
                     "\" was not added",
                 "Item " + std::to_string(fOwnerId));
    return nullptr;
  }

  // Copied only when it must be changed: most loads are made as given. A
  // span refused as the file gave it is no cantilever: its loads stay as given.
  const bool cantOnly = !(fSpan > 0 || std::isnan(fSpan)) && !SpanRefused();
  // Held apart, so that a load made as given does not set up and tear down a record.
  std::unique_ptr<TBeamLoadRec> changed;
  // A "U" load always runs from "0" to "L", which has no meaning without a span. It becomes a
  // part-length "R" load with placeholder positions; the change is made in a copy, so the caller's
  // record stays as it was.
  if (cantOnly && Dta.TypChr == 'U') {
    ShowFlashMessage("Please enter UDL on cantilever as a part UDL", "");
    changed = std::make_unique<TBeamLoadRec>(Dta);
    changed->TypChr = 'R';
    changed->FromXP = "0 ?";
    changed->ThruXP = "L ?";
  }
  const TBeamLoadRec& rec = changed ? *changed : Dta;

  const TBeamLoadCreator creator = BeamLoadCreator(rec.TypChr, cantOnly);
  if (creator == nullptr) {
    ShowErrorBox(ListErrorTitle(fOwnerId),
                 std::string("No load class for type ") + rec.TypChr +
                     (cantOnly ? " on a cantilever" : " on a span") + ": load \"" + rec.LdName +
                     "\" was not added",
                 "Item " + std::to_string(fOwnerId));
    return nullptr;
  }
  std::unique_ptr<TCustomBeamLoad> ld = creator(rec, this);
  if (!ld) return nullptr;
  // Own weight is always dead load, whatever category the record carries.
  if (rec.TypChr == 'O') ld->SetDur(duDead);
  // A load is made edited, its results not yet worked.
  if (!ld->Edited()) ld->SetEdited(true);
  // An envelope made earlier covers the loads without this one.
  fEnvelope.reset();
  // The load goes to the end whatever its type; CalcLoadCount later sorts it into its group. The
  // list owns it, and the returned pointer survives sorting, which moves only the owning pointers,
  // but not ZapLoads or Assign.
  fLoads.push_back(std::move(ld));
  return fLoads.back().get();
}

// Swaps neighbours until a pass makes no change. The strict comparison leaves loads of equal type
// in the order they were added, which the user would otherwise see shuffled.
void TCustomBeamLoadList::SortByType() {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (std::size_t i = 0; i + 1 < fLoads.size(); ++i) {
      if (fLoads[i]->Typ() > fLoads[i + 1]->Typ()) {
        std::swap(fLoads[i], fLoads[i + 1]);
        swapped = true;
      }
    }
  }
}

void TCustomBeamLoadList::CalcLoadCount() {
  fOWLoadCount = fUDLCount = fRLCount = fVLCount = fPLCount = 0;
  for (const auto& ld : fLoads) {
    switch (ld->TypChar()) {
      case 'O':
        ++fOWLoadCount;
        break;
      case 'U':
        ++fUDLCount;
        break;
      case 'R':
        ++fRLCount;
        break;
      case 'V':
        ++fVLCount;
        break;
      case 'P':
        ++fPLCount;
        break;
      default:
        break;
    }
  }
  // The index ranges below are worked from the counts alone, so they hold only once the loads are
  // sorted, and only while the order of the type enum is O, U, R, V, P.
  SortByType();
  fLoadCount = Count();
  fLastLoad = Count() - 1;
  // Each group starts where the one before it ends. With one O, two U and three P loads: own
  // weight 0 to 0, UDLs 1 to 2, point loads 3 to 5. The empty R and V groups get first 3 and last
  // 2, so a loop from first to last does not run.
  fFirstOWLoad = 0;
  fLastOWLoad = fOWLoadCount - 1;
  fFirstUDL = fOWLoadCount;
  fLastUDL = fFirstUDL + fUDLCount - 1;
  fFirstRL = fFirstUDL + fUDLCount;
  fLastRL = fFirstRL + fRLCount - 1;
  fFirstVL = fFirstRL + fRLCount;
  fLastVL = fFirstVL + fVLCount - 1;
  fFirstPL = fFirstVL + fVLCount;
  fLastPL = fFirstPL + fPLCount - 1;
}

namespace {

// Named as the own weight is (most names are not four characters long: no
// comparison of the text then).
bool OWName(const std::string& Name) { return Name.size() == 4 && Name == "o.w."; }

}  // namespace

void TCustomBeamLoadList::CalcExtents() {
  const bool onlyOW = Count() == 1 && OWName(fLoads[0]->LdName());
  // Not-a-number stands for "no position found yet"; a list that is empty or holds just the own
  // weight has nothing to find and starts at 0.
  const float start = (Count() == 0 || onlyOW) ? 0.0f : NaNSingle();
  fMinFrom = fMinThru = fMaxFrom = fMaxThru = start;
  // The own weight takes its extent from the other loads.
  for (const auto& ld : fLoads) {
    if (OWName(ld->LdName())) continue;
    const float F = ld->From();
    const float T = ld->Thru();
    // The isnan test lets the first load set each extreme. A load whose position is not a number
    // fails the comparison, so it never displaces a real one.
    if (std::isnan(fMinFrom) || F < fMinFrom) fMinFrom = F;
    if (std::isnan(fMaxFrom) || F > fMaxFrom) fMaxFrom = F;
    if (std::isnan(fMinThru) || T < fMinThru) fMinThru = T;
    if (std::isnan(fMaxThru) || T > fMaxThru) fMaxThru = T;
  }
  // Cantilevers are as long as the loads reach past the supports. With a span of 6 and loads
  // running from -1.5 to 7.2, the left one is 1.5 and the right one 1.2.
  fLHCantLen = fMinFrom >= 0 ? 0.0f : std::fabs(fMinFrom);
  fRHCantLen = fSpan >= fMaxThru ? 0.0f : fMaxThru - fSpan;

  // A span that is not a number still counts as a beam. A zero span does so only while the list is
  // empty or holds a single own weight load; in the latter case fIsCantOnly is set as well, so the
  // two flags are not opposites.
  if (fSpan > 0 || std::isnan(fSpan))
    fIsBeam = true;
  else if (fSpan < 0)
    fIsBeam = false;
  else
    fIsBeam = Count() == 0 || (Count() == 1 && fLoads[0]->IsOWLoad());
  fIsCantOnly = fSpan == 0 && Count() > 0;
  fIsLHCantBeam = fIsBeam && IsCantLength(fLHCantLen);
  fIsRHCantBeam = fIsBeam && IsCantLength(fRHCantLen);
  fIsCantBeam = fIsLHCantBeam || fIsRHCantBeam;
  fIsBeamNoCants = fIsBeam && !fIsCantBeam;
}

void TCustomBeamLoadList::CheckListStatus() {
  for (auto& ld : fLoads) ld->CheckStatus();
}

long& LoadDerivationCount() {
  static long count = 0;
  return count;
}

// The order matters. Redo works out each load's positions using the cantilever lengths known so
// far, CalcExtents takes new lengths from those positions, and the second SetSpans hands these to
// the loads. Without that last pass the loads would keep the lengths of the previous derivation.
void TCustomBeamLoadList::DerivePositions() {
  fEdited = false;
  ResetFields();
  // Every load is worked out below: a brought-forward one asks its source
  // once, there.
  for (auto& ld : fLoads) ld->CheckStatusBeforeRedo();
  for (auto& ld : fLoads) ld->SetSpans(fSpan, fLHCantLen, fRHCantLen);
  for (auto& ld : fLoads) ld->Redo();
  CalcLoadCount();
  CalcExtents();
  for (auto& ld : fLoads) ld->SetSpans(fSpan, fLHCantLen, fRHCantLen);
}

void TCustomBeamLoadList::RedoAll() {
  ++LoadDerivationCount();
  fAsRead = false;
  DerivePositions();
  {
    // One set of pieces serves every search of this analysis.
    struct Drop {
      // Refers to fPieces itself, so the pointer is nulled on leaving the block, even by an
      // exception, and no later search uses pieces of an outdated analysis. The store stays
      // allocated for the next run.
      TPieces*& p;
      ~Drop() { p = nullptr; }
    } drop{fPieces};
    // A span that is zero, negative or not a number fails this test, as does a list using the
    // envelope; fPieces then stays null and CalcSpanMaxBM does the search.
    if (fSpan > 0 && !UsesEnvelope()) {
      if (!fPieceStore) fPieceStore = std::make_unique<TPieces>();
      fPieces = fPieceStore.get();
      BuildPieces(*fPieces);
    }
    // The designs read the factored maxima alone: the characteristic ones
    // and the shear beside the largest moment are worked out when asked.
    if (fPieces)
      ExactSpanMaxBM(*fPieces, ProjectEquations(), fSpanMaxBM);
    else
      CalcSpanMaxBM(true, fSpanMaxBM);
    CalcSpanShearMaxima(false, true);
  }
  FillDefTexts();
}

// For a load with a child list the reset goes down to that list, and through it to any deeper
// ones; ResetResults is called only on loads without children.
void TCustomBeamLoadList::ResetFields() {
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      if (TCustomBeamLoadList* child = ld->ChildList()) child->ResetFields();
    } else {
      ld->ResetResults();
    }
  }
  ResetOwnFields();
}

void TCustomBeamLoadList::ResetOwnFields() {
  const float n = NaNSingle();
  for (int e = eqNoFactor; e <= eq610b; ++e) {
    for (TEqSingles* a : {&fReactR1, &fReactR2, &fReactR1Dead, &fReactR2Dead, &fReactR1Live, &fReactR2Live,
                          &fRootBMLHCant, &fRootBMRHCant, &fRootSFLHCant, &fRootSFRHCant})
      (*a)[static_cast<std::size_t>(e)] = n;
  }
  fSpanMaxBM.LdValue = fSpanMaxBMUnf.LdValue = fSFatMaxBM.LdValue = n;
  for (auto& r : fSpanMaxSF) r.LdValue = n;
  for (auto& r : fSpanMaxSFUnf) r.LdValue = n;
  for (TValPos* r : {&fLHCantMaxBM, &fLHCantMaxSF, &fLHCantMaxBMUnf, &fLHCantMaxSFUnf, &fRHCantMaxBM,
                     &fRHCantMaxBMUnf, &fRHCantMaxSF, &fRHCantMaxSFUnf})
    r->LdValue = n;
  fLHCantDefs = fSpanDefs = fRHCantDefs = TDefSet{};
  fLiftsMade = false;
  // The old envelope is set aside, not destroyed, and Envelope() hands it to the next one built.
  // The test keeps a second reset in a row from overwriting it with nothing.
  if (fEnvelope) fEnvelopeBefore = std::move(fEnvelope);
}

// Unlike ResetFields, this also flags each load of the list as edited; loads in child lists are
// reset but not flagged here.
void TCustomBeamLoadList::MarkAllChanged() {
  // Marking a load edited resets its results: they are not reset twice.
  for (auto& ld : fLoads) {
    if (ld->HasChildList())
      if (TCustomBeamLoadList* child = ld->ChildList()) child->ResetFields();
    ld->SetEdited(true);
  }
  ResetOwnFields();
}

std::unique_ptr<TCustomBeamLoadList> TCustomBeamLoadList::CreateChildList() {
  auto child = std::make_unique<TBeamLoadList>();
  // A plain pointer back to this list, which the child does not own; the caller owns the child.
  child->fOwnerList = this;
  return child;
}

void TCustomBeamLoadList::Assign(const TCustomBeamLoadList* SrcList) {
  if (SrcList == nullptr) {
    ShowErrorBox(ListErrorTitle(fOwnerId), "Error: cannot assign undefined load list");
    return;
  }
  // Assigning a list to itself would empty the source at ZapLoads before anything was copied.
  if (SrcList == this) return;
  try {
    ZapLoads();
    fKeptElements = SrcList->fKeptElements;
    fLocation = SrcList->Location();
    // The span and its unread text must be in place before the loads are added, because AddLoad
    // uses them to choose between the span and cantilever-only kinds.
    SetSpan(SrcList->Span());
    SetSpanUnread(SrcList->fSpanUnread, SrcList->fSpanUnreadWhy);
    SetOwnerId(SrcList->OwnerId());
    SetPrintLoadDiagram(SrcList->PrintLoadDiagram());
    SetPrintBMSFDiagram(SrcList->PrintBMSFDiagram());
    fAutoOW = SrcList->AutoOW();
    // Rebuilt from the data records: child lists and results are made anew.
    for (int i = 0; i < SrcList->Count(); ++i) AddLoad(SrcList->GetLoad(i)->DataRec());
    if (SrcList->HasNotes()) {
      const auto lines = SrcList->NotesIfAny()->Lines();
      platform::TStringList& notes = Notes();
      notes.Clear();
      for (const auto& line : lines) notes.Add(line);
    } else if (fNotes) {
      // The source has no notes, so old ones are emptied; a list that never had notes is not given
      // an object for them.
      fNotes->Clear();
    }
  } catch (const std::exception& e) {
    ShowErrorBox(ListErrorTitle(fOwnerId), std::string("Error assigning beam load list: ") + e.what());
  }
}

std::unique_ptr<TCustomBeamLoadList> TCustomBeamLoadList::CopyOfLoadList() {
  auto copy = std::make_unique<TBeamLoadList>();
  copy->Assign(this);
  return copy;
}

bool TCustomBeamLoadList::FillBuffer(TBeamLoadBuffer& Buf, int Start) {
  const int last = static_cast<int>(Buf.size()) - 1;
  // The loads must fit whole or nothing is written. In a table of 10 rows with Start 4, six loads
  // end on row 9 and fit; a seventh would need row 10 and the call is refused.
  if (Start < 0 || Start + Count() - 1 > last) {
    ShowErrorBox(ListErrorTitle(fOwnerId),
                 "The " + std::to_string(Count()) + " loads do not fit the load table (at most " +
                     std::to_string(std::max(0, last - std::max(0, Start) + 1)) +
                     " rows): nothing was copied",
                 "Item " + std::to_string(fOwnerId));
    return false;
  }
  for (int i = 0; i < Count(); ++i)
    Buf[static_cast<std::size_t>(Start + i)] = fLoads[static_cast<std::size_t>(i)]->DataRec();
  // Rows after the last load are blanked so that none remain from an earlier, longer fill; rows
  // before Start are left alone.
  for (int i = Start + Count(); i <= last; ++i) Buf[static_cast<std::size_t>(i)] = BlankBeamLoadRec();
  return true;
}
