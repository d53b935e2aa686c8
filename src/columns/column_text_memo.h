#pragma once
// The values of a column load list's texts, kept against the text and the
// number separators they were read with, so that a text is read once.

#include <cstddef>
#include <string>
#include <vector>

#include "columns/column_load_bounds.h"

// The value of a load list's text, kept while the text (with the member length
// it was read against) and the number separators stay the same: the list's
// caches are cleared for every candidate of a selection, and the texts do not
// change between them. Only a text read as it stands is kept: one the user
// was asked to correct is asked about again.
struct TTextValueMemo {
  std::string Text;
  float Length = 0;
  char Decimal = 0, Thousands = 0;
  double Value = 0;
  bool Known = false;
  // A text that is a multiple of the member length keeps its factor, which
  // no new length changes.
  double Factor = 0;
  bool FactorKnown = false;
  // True, with Value, when Text was read last against Length.
  bool Find(const std::string& T, float L, double& V) const;
  // True when Text, read against L, is what is kept (separators aside).
  bool Holds(const std::string& T, float L) const;
  // Keeps V for T against L; a factor kept stays only while T is Text.
  void Keep(const std::string& T, float L, double V);
  // True, with K, when T is Text and its factor is kept.
  bool FindFactor(const std::string& T, double& K) const;
  // Keeps V for Text against L, FindFactor having found Text.
  void KeepAtLength(float L, double V);
};

// The values of a list's load or offset texts, each read as it stands, kept
// against the text and the number separators it was read with. It outlives
// the loads: an editor writes every load back anew, and a load whose text did
// not change is not read again. Bounded: when full it is emptied.
class TTextValueBook {
public:
  bool Find(const std::string& T, double& V) const;
  void Keep(const std::string& T, double V);
  void Clear();
  std::size_t Size() const { return fCount; }
  static constexpr std::size_t Capacity = 4 * MaxColumnLoads;

private:
  // An open table, twice as many slots as texts at least: a text typed is
  // kept in a slot already made, without an allocation of its own.
  struct TSlot {
    std::string Text;
    double Value = 0;
    bool Used = false;
  };
  // The slot of T, or the empty one where it would go.
  std::size_t SlotOf(const std::string& T) const;
  std::vector<TSlot> fSlots;
  std::size_t fCount = 0;
  char fDecimal = 0, fThousands = 0;
};
