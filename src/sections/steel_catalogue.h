#pragma once
// The section catalogue: every steel section of the steel data file, read once
// per run, kept in name order (a section's position is its IdxNo) and linked
// into three further orders (weight, depth, table) that pickers and automatic
// selections walk. Program-wide; ResetSteelCatalogue empties it for tests.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/string_list.h"
#include "sections/section_kinds.h"

// The catalogue list: (key, section) pairs, the sections owned by the list.
// While sorted, keys are kept in order (letter case ignored) and a key already
// present is not added again; after a load the list holds every section under
// its Name, in name order, and is no longer kept sorted.
class TSteelSectionList {
public:
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& operator[](int i) const { return items_.at(static_cast<std::size_t>(i)).Key; }
  TStlSection* Objects(int i) const { return items_.at(static_cast<std::size_t>(i)).Section.get(); }
  // Position of a key, letter case ignored; -1 when absent.
  int IndexOf(const std::string& Key) const;
  // Adds the section under Key. While sorted, a key already present (letter
  // case ignored) is not added and the section is discarded. True when added.
  bool AddObject(std::string Key, std::unique_ptr<TStlSection> Section);
  // Room for Count entries, so that a load adds them without moving any.
  void Reserve(int Count) { items_.reserve(static_cast<std::size_t>(std::max(Count, 0))); }
  // Frees every section.
  void Clear();
  bool Sorted() const { return sorted_; }
  void SetSorted(bool Value);
  // Sorts stably by key and drops each entry whose key an earlier one has
  // (letter case ignored): the list that adding them sorted would have made.
  void SortKeepingFirstOfEachKey();
  // Counts every change of the entries: a section found by a key stays the
  // one found while it stands.
  std::uint64_t Changes() const { return changes_; }

private:
  struct Entry {
    std::string Key;
    std::unique_ptr<TStlSection> Section;
  };
  // Sorts stably by key (letter case ignored), keeping only the first entry of
  // each key when asked; the sections of the dropped entries are freed.
  void SortEntries(bool KeepFirstOfEachKey = false);
  std::vector<Entry> items_;
  bool sorted_ = true;
  // The entries stand in key order (kept sorted, or sorted since the last
  // unsorted add): a key is then found by halving.
  bool inKeyOrder_ = true;
  std::uint64_t changes_ = 0;
};

// How many keys the catalogue's look-ups have compared: a plain count the
// tests read to see that a look-up halves its way to a key.
long& SectionKeyComparisons();

// The catalogue list, created on first use.
TSteelSectionList& SteelSectionList();
int SteelSectionCount();

// First section of each order (soWeight, soDepth, soTable); null before a load.
extern TStlSection* FirstSection[StlOrderCount];
extern int FirstSectionIdx[StlOrderCount];
// Every section of an order (soWeight, soDepth, soTable) in the order its Next
// links run, so that a walk through a whole order need not chase them one by
// one; empty before a load.
const std::vector<TStlSection*>& SectionsInOrder(TStlOrder Order);
// The places in SectionsInOrder(Order) of the sections of one family (their
// SecCode), in that order, so that a walk through a few families visits no
// other section; empty for a letter no section has.
const std::vector<std::uint32_t>& FamilyPlacesInOrder(TStlOrder Order, char Code);
// Other names the designs use for the same heads.
inline TStlSection* (&SectionOrderHead)[StlOrderCount] = FirstSection;
inline TStlSection* (&FirstSectionByOrder)[StlOrderCount] = FirstSection;

// Set when a load has left at least one section in the catalogue.
extern bool SteelDataLoaded;
// cfgAdvanceDesignations as it was at the load: the style of the catalogue's keys.
extern bool AdvanceNamesAtLoad;
// Indexes of "127x76x13 UB", "152x152x30 UC" and "305x165x40 UB"; -1 when the
// file has no such section, 0 before a load.
extern int DefaultBeamSecIdx, DefaultColumnSecIdx, DefaultSpliceSecIdx;
inline int& DefaultBeamSectionIndex = DefaultBeamSecIdx;
inline int& DefaultSpliceSectionIndex = DefaultSpliceSecIdx;

// The steel data file shipped in the program folder, tried when the named file
// is missing or holds no valid data.
std::string FallbackSteelDataFile();
// Replaces the fallback path (tests); an empty text restores the program's own.
void SetFallbackSteelDataFile(const std::string& Path);

// Loads the named file, unless the catalogue is already loaded. When the file
// is missing or holds no valid section, FileName may become the fallback path
// for the caller's retry.
void LoadSteelData(std::string& FileName);

// Empties the catalogue and every program-wide value of the section unit:
// the state before the first load (tests, program end).
void ResetSteelCatalogue();

// The window that shows a load's progress; the ui side installs one. Without
// one a load shows nothing but still reports to the main form.
class SteelReaderView {
public:
  virtual ~SteelReaderView() = default;
  // Shown with the label text and the bar's maximum, painted at once.
  virtual void Show(const std::string& Label, int Max) = 0;
  virtual void SetPosition(int Position) = 0;
  // Lets pending window events run (every 25 lines).
  virtual void ProcessEvents() {}
  virtual void Close() = 0;
};
void InstallSteelReaderView(SteelReaderView* View);

// ---- Look-ups

// The section at a catalogue index; null outside the catalogue.
TStlSection* SectionByIndex(int Index);
// The section of a designation in display or catalogue form and in either
// designation style; null when there is none.
TStlSection* FindSectionByName(const std::string& Name);
// IdxNo of FindSectionByName; -1 when none.
int SteelSecIndexByName(const std::string& Name);
// The N-th section (from 1) of family Code along Order; null when the family
// is not loaded or has fewer sections. N <= 0 gives the first section of the order.
TStlSection* FindSec(char Code, int N, TStlOrder Order);
// The heaviest UB not deeper than 310 mm; the first section of the weight
// order when there is none; null for an empty catalogue.
TStlSection* DefaultBeamSection();
// ZapName on every section, after a change of the naming settings.
void ZapAllSectionNames();
// The property table of one family along one order (1 weight, 2 depth, 3
// table): a header line, then one line per section.
platform::TStringList SectionPropertyTable(char Letter, int Order);
