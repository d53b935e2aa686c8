#include "columns/column_text_memo.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/locale.h"

bool TTextValueMemo::Holds(const std::string& T, float L) const { return Known && Length == L && Text == T; }

bool TTextValueMemo::Find(const std::string& T, float L, double& V) const {
  // Mostly asked at a new length: nothing more is compared.
  if (!Known || Length != L) return false;
  const platform::FormatSettings& f = platform::Locale();
  if (Decimal != f.DecimalSeparator || Thousands != f.ThousandSeparator || Text != T) return false;
  V = Value;
  return true;
}

void TTextValueMemo::Keep(const std::string& T, float L, double V) {
  const platform::FormatSettings& f = platform::Locale();
  // Mostly the same text read against a new length: no copy then.
  if (Text != T) {
    Text = T;
    FactorKnown = false;
  }
  if (Decimal != f.DecimalSeparator || Thousands != f.ThousandSeparator) FactorKnown = false;
  Length = L;
  Decimal = f.DecimalSeparator;
  Thousands = f.ThousandSeparator;
  Value = V;
  Known = true;
}

void TTextValueMemo::KeepAtLength(float L, double V) {
  Length = L;
  Value = V;
}

bool TTextValueMemo::FindFactor(const std::string& T, double& K) const {
  const platform::FormatSettings& f = platform::Locale();
  if (!Known || !FactorKnown || Decimal != f.DecimalSeparator || Thousands != f.ThousandSeparator ||
      Text != T)
    return false;
  K = Factor;
  return true;
}

namespace {

// FNV-1a: the texts kept are a few characters long, and a typed load's is
// looked for at every edit.
std::size_t TextHash(const std::string& T) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : T) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return static_cast<std::size_t>(h ^ (h >> 32));
}

}  // namespace

std::size_t TTextValueBook::SlotOf(const std::string& T) const {
  const std::size_t mask = fSlots.size() - 1;
  std::size_t i = TextHash(T) & mask;
  while (fSlots[i].Used && fSlots[i].Text != T) i = (i + 1) & mask;
  return i;
}

bool TTextValueBook::Find(const std::string& T, double& V) const {
  const platform::FormatSettings& f = platform::Locale();
  if (fDecimal != f.DecimalSeparator || fThousands != f.ThousandSeparator || fCount == 0) return false;
  const TSlot& s = fSlots[SlotOf(T)];
  if (!s.Used) return false;
  V = s.Value;
  return true;
}

void TTextValueBook::Clear() {
  for (TSlot& s : fSlots) s.Used = false;
  fCount = 0;
}

void TTextValueBook::Keep(const std::string& T, double V) {
  const platform::FormatSettings& f = platform::Locale();
  if (fDecimal != f.DecimalSeparator || fThousands != f.ThousandSeparator || fCount >= Capacity) {
    Clear();
    fDecimal = f.DecimalSeparator;
    fThousands = f.ThousandSeparator;
  }
  // At most half the slots used, so that a search ends at an empty one soon.
  if (2 * (fCount + 1) > fSlots.size()) {
    std::vector<TSlot> old = std::move(fSlots);
    fSlots.assign(std::max<std::size_t>(16, 2 * old.size()), TSlot{});
    for (TSlot& o : old)
      if (o.Used) fSlots[SlotOf(o.Text)] = std::move(o);
  }
  TSlot& s = fSlots[SlotOf(T)];
  if (!s.Used) {
    s.Text = T;
    s.Used = true;
    ++fCount;
  }
  s.Value = V;
}
