#include "loads/chart_list.h"

#include <cstdio>
#include <iterator>
#include <stdexcept>

#include "platform/locale.h"

std::string TChartList::Key(float Dist) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(Dist) + 500.0);
  std::string s = buf;
  const char dec = platform::Locale().DecimalSeparator;
  for (char& c : s)
    if (c == '.') c = dec;
  return s;
}

void TChartList::AddPoint(float X, float Y) {
  auto& slot = points_[Key(X)];
  if (slot) {
    slot->Dist = X;
    slot->Value = Y;
  } else {
    slot = std::make_unique<TChartPoint>(X, Y);
  }
}

void TChartList::AddPLPoint(const TChartPLPoint& P) {
  auto& slot = points_[Key(P.Dist)];
  if (auto* pl = dynamic_cast<TChartPLPoint*>(slot.get())) {
    *pl = P;
  } else {
    slot = std::make_unique<TChartPLPoint>(P);
  }
}

void TChartList::CalcMinMax() {
  MinV = 0;
  MaxV = 0;
  for (const auto& [k, p] : points_) {
    if (p->Value < MinV) MinV = p->Value;
    if (p->Value > MaxV) MaxV = p->Value;
  }
}

void TChartList::ClearPoints() {
  points_.clear();
  MinV = MaxV = 0;
}

const TChartPoint& TChartList::Point(int Index) const {
  if (Index < 0 || Index >= Count()) throw std::out_of_range("TChartList index");
  return *std::next(points_.begin(), Index)->second;
}

const TChartPLPoint& TChartList::PLPoint(int Index) const {
  const auto* pl = dynamic_cast<const TChartPLPoint*>(&Point(Index));
  if (!pl) throw std::logic_error("TChartList: not a point load");
  return *pl;
}
