#pragma once
// Sample points and series of the loading and BM/SF diagrams.

#include <map>
#include <memory>
#include <string>

#include "platform/graphics.h"

class TChartPoint {
public:
  TChartPoint(float x, float y) : Dist(x), Value(y) {}
  virtual ~TChartPoint() = default;
  float Dist;  // m from R1
  float Value;
};

// One point load; the arrow stands on the distributed load DLTot there.
class TChartPLPoint : public TChartPoint {
public:
  TChartPLPoint(float x = 0, float y = 0) : TChartPoint(x, y) {}
  float PLDead = 0, PLLive = 0, PLTot = 0, DLTot = 0;
};

enum TSeriesType { stFill, stLine, stRgnH, stRgnV, stRgnF, stRgnB, stRgnCross, stRgnDiagCross };

// One series, kept in position order. Points at positions with the same key
// are one point.
class TChartList {
public:
  TSeriesType SeriesType = stFill;
  float MinV = 0, MaxV = 0;  // always include 0
  platform::TColor LineColor = platform::clBlack;
  std::string Caption;

  // The text of Dist + 500 with 4 decimals: three integer digits for any real
  // member, so that text order is position order.
  static std::string Key(float Dist);

  void AddPoint(float X, float Y);
  void AddPLPoint(const TChartPLPoint& P);
  void CalcMinMax();
  void ClearPoints();

  int Count() const { return static_cast<int>(points_.size()); }
  bool Empty() const { return points_.empty(); }
  // In position order, from 0.
  const TChartPoint& Point(int Index) const;
  const TChartPLPoint& PLPoint(int Index) const;  // for lists filled by AddPLPoint
  template <class F>
  void ForEach(F f) const {
    for (const auto& [k, p] : points_) f(*p);
  }

private:
  std::map<std::string, std::unique_ptr<TChartPoint>> points_;
};
