/*
 * Turns analysis results for a beam or cantilever into a loading chart and a combined moment and
 * shear chart, drawn on a canvas or encoded as JPEG. A chart asks its source for values when its
 * id changes, keeps them as lists of distance and value, chooses axis ranges and pixel scales, and
 * converts the lists into the pixel points that drawing uses. After a change of size the scale
 * must be worked out before the points are converted, or curves and axes disagree. Both charts
 * share one base for scaling, grid, axes and legend, and take fonts and colours from the global
 * chart options.
 */
#include "loads/diagrams.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "loads/chart_options.h"
#include "model/calc_item.h"
#include "platform/bitmap_canvas.h"
#include "sections/section_picture.h"

using platform::TPoint;

// Also the yardstick in SetChartFont for the title size, so a longer text here makes the titles of
// both charts smaller.
const char* const BMSFDiagramTitle = "Bending moment and shear force (factored [6.10], all loads applied)";

// ---------------------------------------------------------------- sources

std::function<bool(int Id, TLoadDiagramData& Data)> LoadDiagramProvider;
// May stay unset, in which case the main form source answers eq610.
std::function<TEquation(int Id, bool Moment)> ChartEquationProvider;

std::string BMSFDiagramTitleFor(TEquation Moment, TEquation Shear) {
  const std::string m = EquationNames[Moment], v = EquationNames[Shear];
  // Names are compared, not enumerators, so the short form appears whenever both would print
  // alike.
  if (m == v) return "Bending moment and shear force (factored [" + m + "], all loads applied)";
  return "Bending moment [" + m + "] and shear force [" + v + "] (factored, all loads applied)";
}

namespace {
// Not owned: whoever sets it keeps it alive while charts use it.
TChartSource* gSource = nullptr;

std::string Dec2(double V) { return FloatToStrDP(2, false, V); }
}  // namespace

TChartSource& ChartSource() {
  // Built on the first call and kept as the fallback while no other source is set.
  static TMainFormChartSource mainForm;
  return gSource ? *gSource : mainForm;
}

// Null brings the main form source back. Existing charts keep the source they took at
// construction.
void SetChartSource(TChartSource* Source) { gSource = Source; }

bool TMainFormChartSource::LoadDiagram(int Id, TLoadDiagramData& Data) {
  // An unset provider gives the same answer as an item without a diagram, and Data is left as it
  // was.
  return LoadDiagramProvider && LoadDiagramProvider(Id, Data);
}
// A negative id gets a span of zero without a lookup.
float TMainFormChartSource::ItemSpan(int Id) { return Id < 0 ? 0.0f : GetItemSpan(Id); }
float TMainFormChartSource::LHCantLen(int Id) { return SendToMainFormGetFloat(WM_APP_GETLHCANTLEN, Id); }
float TMainFormChartSource::RHCantLen(int Id) { return SendToMainFormGetFloat(WM_APP_GETRHCANTLEN, Id); }
int TMainFormChartSource::PLCount(int Id) { return static_cast<int>(SendToMainForm(WM_APP_GETPLCOUNT, Id)); }
float TMainFormChartSource::PLPosition(int Id, int N) {
  return SendToMainFormGetFloat(WM_APP_GETPLPOSITION, Id, N);
}
float TMainFormChartSource::ChartSFat(int Id, float X) {
  // The distance has to travel in a message parameter, so SingleToParam packs it; a plain cast to
  // an integer would drop the decimals.
  return SendToMainFormGetFloat(WM_APP_GETCHARTSFAT, Id, platform::SingleToParam(X));
}
float TMainFormChartSource::ChartBMat(int Id, float X) {
  return SendToMainFormGetFloat(WM_APP_GETCHARTBMAT, Id, platform::SingleToParam(X));
}
TEquation TMainFormChartSource::ChartEquation(int Id, bool Moment) {
  return ChartEquationProvider ? ChartEquationProvider(Id, Moment) : eq610;
}
bool TMainFormChartSource::PrintWithDiagram(int Id, bool LoadDiagram) {
  return SendToMainForm(LoadDiagram ? WM_APP_GETPRINTLOADDIAGRAM : WM_APP_GETPRINTBMSFDIAGRAM, Id) != 0;
}
void TMainFormChartSource::SetPrintWithDiagram(int Id, bool LoadDiagram, bool Print) {
  SendToMainForm(LoadDiagram ? WM_APP_SETPRINTLOADDIAGRAM : WM_APP_SETPRINTBMSFDIAGRAM, Id, Print ? 1 : 0);
}

// ---------------------------------------------------------------- helpers

int NiceStep(int S) {
  // Also keeps S / p out of the loop below for zero and negative steps.
  if (S <= 0) return 1;
  int p = 1;
  while (S / p >= 10) p *= 10;
  // p is the largest power of ten not above S, and d the leading digit. 1 gives 2, 2 gives 5, 5
  // gives 10, 37 gives 50 and 70 gives 100. The result is larger than S, which is what lets the
  // loops that repeat this call come to an end.
  const int d = S / p;
  if (d == 1) return 2 * p;
  if (d <= 4) return 5 * p;
  return 10 * p;
}

int RoundHalfEven(double X) {
  // Pixel arithmetic must stay defined whatever an analysis answered: no NaN
  // or out-of-range value reaches the integer conversion.
  constexpr double limit = 1e9;
  if (std::isnan(X)) return 0;
  // The limit leaves room for adding a pixel offset to the result without overflowing an int.
  if (X >= limit) return static_cast<int>(limit);
  if (X <= -limit) return -static_cast<int>(limit);
  // Worked from the floor, so negative halves go to the even neighbour as well: 2.5 gives 2, 3.5
  // gives 4, and -2.5 has floor -3, which is odd, and gives -2.
  const double f = std::floor(X);
  const double diff = X - f;
  double r;
  if (diff > 0.5)
    r = f + 1;
  else if (diff < 0.5)
    r = f;
  else
    r = std::fmod(f, 2.0) == 0 ? f : f + 1;
  return static_cast<int>(r);
}

std::vector<std::pair<TPoint, TPoint>> ClipSegmentToPolygon(TPoint A, TPoint B,
                                                            const std::vector<TPoint>& Poly) {
  // Cuts the segment where it crosses polygon edges and keeps the pieces whose midpoint lies
  // inside, so concave shapes can give several pieces. For the square (0, 0) to (10, 10) and a
  // line from (-5, 5) to (15, 5) the cuts are at 0.25 and 0.75, and the one piece kept runs from
  // (0, 5) to (10, 5).
  std::vector<std::pair<TPoint, TPoint>> out;
  const std::size_t n = Poly.size();
  // Fewer than three corners enclose no area, so there is nothing to keep.
  if (n < 3) return out;
  const double ax = A.X, ay = A.Y, dx = B.X - A.X, dy = B.Y - A.Y;
  // Positions along the segment as fractions from A to B; its own ends are always among them.
  std::vector<double> ts{0.0, 1.0};
  for (std::size_t i = 0; i < n; ++i) {
    const TPoint& p = Poly[i];
    const TPoint& q = Poly[(i + 1) % n];
    const double ex = q.X - p.X, ey = q.Y - p.Y;
    const double den = dx * ey - dy * ex;
    // A zero cross product means the edge is parallel to the segment or has no length, and
    // dividing by it would fail.
    if (den == 0) continue;
    // t is the crossing's place along the segment and u its place along the edge; it counts only
    // if it falls within both.
    const double t = ((p.X - ax) * ey - (p.Y - ay) * ex) / den;
    const double u = ((p.X - ax) * dy - (p.Y - ay) * dx) / den;
    if (t > 0 && t < 1 && u >= 0 && u <= 1) ts.push_back(t);
  }
  // Crossings were found in the order of the edges, but the pieces are formed from neighbours
  // along the segment.
  std::sort(ts.begin(), ts.end());
  auto inside = [&](double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const double xi = Poly[i].X, yi = Poly[i].Y, xj = Poly[j].X, yj = Poly[j].Y;
      // Even-odd test: a ray to the right flips the state at each edge it crosses. The first
      // condition also rules out level edges, so yj - yi is not zero in the division.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  };
  for (std::size_t k = 0; k + 1 < ts.size(); ++k) {
    const double t0 = ts[k], t1 = ts[k + 1];
    // A line through a corner meets two edges at the same place, which would leave a piece of no
    // length.
    if (t1 - t0 < 1e-9) continue;
    const double tm = (t0 + t1) / 2;
    if (!inside(ax + tm * dx, ay + tm * dy)) continue;
    const TPoint p0{RoundHalfEven(ax + t0 * dx), RoundHalfEven(ay + t0 * dy)};
    const TPoint p1{RoundHalfEven(ax + t1 * dx), RoundHalfEven(ay + t1 * dy)};
    // Pieces that meet at the same pixel are joined, so a line that touches a corner from inside
    // stays one stroke.
    if (!out.empty() && out.back().second == p0)
      out.back().second = p1;
    else
      out.emplace_back(p0, p1);
  }
  return out;
}

// ---------------------------------------------------------------- base chart

TBaseChart::TBaseChart(const platform::TRect& R, platform::TCanvas* Canvas, TChartSource* Source)
    : Cnv(Canvas), Src(Source ? Source : &ChartSource()) {
  // Only the frame is taken here. Data and scales wait for Start, since virtual calls made in this
  // constructor would not reach the derived class.
  x1 = R.Left;
  y1 = R.Top;
  x2 = R.Right;
  y2 = R.Bottom;
  FWidth = R.Right - R.Left;
  FHeight = R.Bottom - R.Top;
}

// Called last in the derived constructors, when their captions, margins and overrides are in
// place.
void TBaseChart::Start(int xId) {
  SetWidth(FWidth);
  SetHeight(FHeight);
  SetId(xId);
}

void TBaseChart::SetId(int Id) {
  // Setting the same id again does nothing, so it does not fetch changed results.
  if (Id == FId) return;
  // Stored before FillSeries, which asks the source by FId.
  FId = Id;
  FillSeries();
  RecalcPointXY();
  RecalcPointXY();
}

void TBaseChart::SetChartFont(TChartFontKind Kind) {
  if (!Cnv) return;
  static const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Average over the 52 letters; adding 26 rounds to the nearest pixel instead of down.
  auto aveCharWidth = [&] { return (Cnv->TextWidth(alphabet) + 26) / 52; };
  if (Kind == cfLegend) {
    // Assigning the whole font also drops a colour or size left by earlier drawing.
    Cnv->Font = CurrentChartOptions.LegendFont;
    // A chart 800 wide starts at 10 points and one 1600 wide at 20; the loop then shrinks the font
    // until an average letter is no wider than an eightieth of the chart, or the size is 6.
    Cnv->Font.Size = std::max(10, FWidth / 80);
    while (aveCharWidth() > FWidth / 80 && Cnv->Font.Size > 6) --Cnv->Font.Size;
  } else {
    Cnv->Font = CurrentChartOptions.TitleFont;
    // Titles start larger, 16 points at a width of 800, and shrink first by letter width and then
    // until the standard title fits two thirds of the chart, 533 pixels here.
    Cnv->Font.Size = std::max(14, FWidth / 50);
    while (aveCharWidth() > FWidth / 52 && Cnv->Font.Size > 6) --Cnv->Font.Size;
    const int limit = RoundHalfEven(FWidth * 2.0 / 3.0);
    while (Cnv->TextWidth(BMSFDiagramTitle) > limit && Cnv->Font.Size > 6) --Cnv->Font.Size;
  }
}

void TBaseChart::SetHeight(int V) {
  FHeight = V;
  y2 = y1 + V;
  // Both fonts are measured here and the legend font is left set, as later text measurements count
  // on it.
  if (Cnv) {
    SetChartFont(cfLegend);
    TextHtLegend = Cnv->TextHeight("Xy");
    TXW = Cnv->TextWidth("9");
    SetChartFont(cfTitle);
    TextHtTitle = Cnv->TextHeight("Xy");
    SetChartFont(cfLegend);
  }
  // Zero marks the base line as not worked out; the Base calls below then compute it from the new
  // y2 and text heights.
  fBase = 0;
  Peak = y1 + TopMarg * TextHtLegend;
  // Pixels per unit of value, with a fixed 5 when the axis has no range. Base 300, Peak 50 and
  // values from -5 to 20 give 250 / 25 = 10, and the zero line then lies at 300 - 50 = 250.
  PixY = MaxY > MinY ? static_cast<float>(Base() - Peak) / static_cast<float>(MaxY - MinY) : 5.0f;
  OrigY = Base() + RoundHalfEven(MinY * static_cast<double>(PixY));
  ArrOffset = TextHtLegend * 3 / 5;
  TextVOff = TextHtLegend / 2;
}

void TBaseChart::SetWidth(int V) {
  FWidth = V;
  x2 = x1 + V;
  if (Cnv) {
    // Margins are counted in digit widths, so TXW must have been measured by SetHeight for them to
    // hold.
    StartX = x1 + TXW * LeftMarg;
    EndX = x2 - TXW * RightMarg;
  }
  PixX = TSpan > 0 ? static_cast<float>(EndX - StartX) / TSpan : 0.0f;
  // Keeps a drawable scale when the span is zero or enormous.
  if (PixX < 0.02f) PixX = 0.02f;
  // The origin is the left support, so distances on the left cantilever are negative. StartX 50,
  // EndX 750, a span of 10 and cantilevers of 2 give 50 pixels per metre, OrigX at 150 and R2X at
  // 650.
  OrigX = StartX + RoundHalfEven(CantR1Span * static_cast<double>(PixX));
  // Set again from the scale, so the axis ends where the member ends even when the minimum scale
  // was applied.
  EndX = OrigX + RoundHalfEven((static_cast<double>(Span) + CantR2Span) * PixX);
  R1X = OrigX;
  R2X = OrigX + RoundHalfEven(Span * static_cast<double>(PixX));
  const double c = std::ceil(static_cast<double>(TSpan));
  // A total of 14 gets steps of 2. The loop below is written with a negated comparison so that a
  // NaN span also enters it, and the bound on XStep then stops it.
  XStep = c < 11 ? 1 : (c <= 20 ? 2 : 5);
  // Capped so that the steps drawn stay within an int.
  while (!(c / XStep <= MaxChartXSteps) && XStep < 10000000) XStep = NiceStep(XStep);
}

TPoint TBaseChart::PointXY(float Dist, float Value) const {
  // Values grow upwards while pixels grow downwards, hence the minus for Y.
  return {OrigX + RoundHalfEven(static_cast<double>(PixX) * Dist),
          OrigY - RoundHalfEven(static_cast<double>(PixY) * Value)};
}

std::vector<TPoint> TBaseChart::ListPoints(const TChartList& L) const {
  std::vector<TPoint> out;
  out.reserve(static_cast<std::size_t>(L.Count()));
  // Uses the scale in force now, so points made before a later Scale no longer match the axes.
  L.ForEach([&](const TChartPoint& p) { out.push_back(PointXY(p.Dist, p.Value)); });
  return out;
}

void TBaseChart::Scale() {
  // Starting both from zero keeps the zero line within the axis range.
  float hi = 0, lo = 0;
  for (const auto& l : DataList) {
    hi = std::max(hi, l.MaxV);
    lo = std::min(lo, l.MinV);
  }
  // Keeps the integer axis range representable whatever the analysis gave.
  hi = std::min(hi, 1e8f);
  lo = std::max(lo, -1e8f);
  MaxY = static_cast<int>(std::ceil(static_cast<double>(hi)));
  MinY = lo < 0 ? static_cast<int>(std::floor(static_cast<double>(lo))) : 0;
  // Gives Peak and the text heights needed below. The vertical scale it sets is provisional, as
  // the limits are rounded outwards next.
  SetHeight(FHeight);

  // Aims for fewer than ten steps: a range of 0 to 73 tries 1, 2 and 5 and settles on 10, after
  // which MaxY is raised to 80.
  YStep = 1;
  while ((std::abs(MinY) + std::abs(MaxY)) / YStep >= 10) YStep = NiceStep(YStep);
  if (MinY % YStep != 0) {
    // A negative limit moves away from zero, so the lowest point stays on the chart: -23 with
    // steps of 10 becomes -30.
    if (MinY < 0)
      MinY = -static_cast<int>(std::ceil(std::abs(MinY) / static_cast<double>(YStep))) * YStep;
    else
      MinY = (MinY / YStep) * YStep;
  }
  if (MaxY % YStep != 0) MaxY = static_cast<int>(std::ceil(MaxY / static_cast<double>(YStep))) * YStep;

  if (Cnv) {
    // The left margin has to hold the wider of the two limit labels. With digits 8 wide and a
    // label of 24 it is (4 + 24) / 8 + 2 = 5 digit widths.
    SetChartFont(cfLegend);
    if (TXW > 0)
      LeftMarg =
          (TXW / 2 + std::max(Cnv->TextWidth(std::to_string(MaxY)), Cnv->TextWidth(std::to_string(MinY)))) /
              TXW +
          2;
  }
  // Applies the new margin, and has to come before the collision tests, which use PixX and OrigX.
  SetWidth(FWidth);

  LegendLayout();
  const int h = TextHtLegend;
  // Ten less than Peak, because the loop adds ten before its first try.
  int top = Peak - 10;
  for (;;) {
    // Lowers the top of the plot by 10 pixels per try, squeezing the vertical scale until curve
    // and point load labels are clear of the legend.
    top += 10;
    PixY = MaxY > MinY ? static_cast<float>(Base() - top) / static_cast<float>(MaxY - MinY)
                       : static_cast<float>(Base() - top);
    if (PixY < 0.05f) PixY = 0.05f;
    OrigY = Base() + RoundHalfEven(MinY * static_cast<double>(PixY));
    // Gives up once less than about 50 pixels remain above the zero line; a touching legend is
    // accepted rather than a flattened chart.
    if (OrigY - 50 <= top) break;
    bool collides = false;
    // Tests just the first series, against the legend's left side and its bottom edge with half a
    // text line to spare.
    DataList[0].ForEach([&](const TChartPoint& p) {
      const TPoint q = PointXY(p.Dist, p.Value);
      if (q.X > LegendTL.X && q.Y < LegendBR.Y + h / 2) collides = true;
    });
    if (!collides && Cnv) {
      PLList.ForEach([&](const TChartPoint& pt) {
        const auto& p = static_cast<const TChartPLPoint&>(pt);
        // Follows DrawAfterAxes upwards: from the top of the distributed load past an arrow
        // allowance, then one text line for each part that is not zero.
        int stack = OrigY - RoundHalfEven(p.DLTot * static_cast<double>(PixY)) - ArrOffset;
        for (float v : {p.PLDead, p.PLLive, p.PLTot})
          if (v != 0) stack -= h;
        const int x = OrigX + RoundHalfEven(p.Dist * static_cast<double>(PixX));
        // The sum of the three parts stands in for the widest label, so that one measurement is
        // enough.
        const int w = Cnv->TextWidth(Dec2(static_cast<double>(p.PLTot) + p.PLDead + p.PLLive) + " (D)");
        if (stack < y1 + h / 3 || (stack < LegendBR.Y + h && x + w / 2 > LegendTL.X)) collides = true;
      });
    }
    // After the loop the value step grows until its lines are at least two text heights apart: at
    // 2.5 pixels per unit and a height of 15, a step of 10 covers 25 and is raised to 20.
    if (!collides) break;
  }
  while (YStep * PixY < 2 * TextHtLegend) YStep = NiceStep(YStep);
}

void TBaseChart::LegendLayout() {
  const int h = TextHtLegend;
  CaptionCount = 0;
  MaxCaptionWidth = 0;
  // Caption widths are only right in the font they will be drawn in.
  if (Cnv) SetChartFont(cfLegend);
  for (const auto& l : DataList) {
    if (l.Empty()) continue;
    ++CaptionCount;
    if (Cnv) MaxCaptionWidth = std::max(MaxCaptionWidth, Cnv->TextWidth(l.Caption));
  }
  // Anchored to the right edge and as wide as the longest caption plus room for the sample. With a
  // text height of 16 the box is 28 high for one row and gains 20 per further row; DrawLegend uses
  // the same spacing for its rows.
  LegendTL = {x2 - (MaxCaptionWidth + 11 * h / 4), y1 + h / 3};
  LegendBR = {x2 - h / 2, LegendTL.Y + 9 * h / 5 + 5 * h * (CaptionCount - 1) / 4};
  CaptionTL = {LegendTL.X + h / 2, LegendTL.Y + 4 * h / 10};
}

void TBaseChart::TextAt(TPoint P, int Align, const std::string& Text) {
  if (!Cnv) return;
  // Points above or left of the canvas are pulled to its edge before aligning, not after.
  P.X = std::max(P.X, 0);
  P.Y = std::max(P.Y, 0);
  const platform::TSize sz = Cnv->TextExtent(Text);
  // Codes 2 and 6 are centred on the point's height by dropping half a line; 1 and 7 stand on it
  // instead.
  if (Align == 2 || Align == 6) P.Y += TextHtLegend / 2;
  int x = P.X, y = P.Y;
  // 0 is centred above the point and 4 centred below it; 1 and 2 start at it, 6 and 7 end at it; 3
  // and 5 hang below it, to the right and to the left.
  switch (Align) {
    case 0:
      x -= sz.cx / 2;
      y -= sz.cy;
      break;
    case 1:
    case 2:
      y -= sz.cy;
      break;
    case 3:
      break;
    case 4:
      x -= sz.cx / 2;
      break;
    case 5:
      x -= sz.cx;
      break;
    default:
      x -= sz.cx;
      y -= sz.cy;
      break;  // 6, 7
  }
  Cnv->TextOut(x, y, Text);
}

TPoint TBaseChart::DrawUpArrow(TPoint P) {
  // The tip is at P and the shaft hangs below it. With an offset of 9 the shaft is 27 long and the
  // barbs go 3 across and 9 down.
  const int a = ArrOffset;
  if (Cnv) {
    Cnv->Pen.Style = platform::psSolid;
    Cnv->MoveTo(P.X, P.Y);
    Cnv->LineTo(P.X, P.Y + 3 * a);
    Cnv->MoveTo(P.X, P.Y);
    Cnv->LineTo(P.X - a / 3, P.Y + a);
    Cnv->MoveTo(P.X, P.Y);
    Cnv->LineTo(P.X + a / 3, P.Y + a);
  }
  // The tail end, where the caller puts the label; it is returned even without a canvas.
  return {P.X, P.Y + 3 * a};
}

TPoint TBaseChart::DrawDownArrow(TPoint P) {
  // Mirror of the up arrow with a shorter shaft, two offsets instead of three, so load labels take
  // less height.
  const int a = ArrOffset;
  if (Cnv) {
    Cnv->Pen.Style = platform::psSolid;
    Cnv->MoveTo(P.X, P.Y);
    Cnv->LineTo(P.X, P.Y - 2 * a);
    Cnv->MoveTo(P.X, P.Y);
    Cnv->LineTo(P.X - a / 3, P.Y - a);
    Cnv->MoveTo(P.X, P.Y);
    Cnv->LineTo(P.X + a / 3, P.Y - a);
  }
  return {P.X, P.Y - 2 * a};
}

void TBaseChart::Polyline(const std::vector<TPoint>& Pts) {
  if (!Cnv || Pts.empty()) return;
  Cnv->MoveTo(Pts[0].X, Pts[0].Y);
  for (std::size_t i = 1; i < Pts.size(); ++i) Cnv->LineTo(Pts[i].X, Pts[i].Y);
}

std::string TBaseChart::YLabel(int V) const {
  // Inverted moments are stored negated, so their values below the axis are printed without the
  // minus sign.
  if (V < 0 && GetSettingBool(cfgInvertBMDiagram)) return std::to_string(-V);
  return std::to_string(V);
}

void TBaseChart::DrawGrid() {
  Cnv->Pen = {platform::clAqua, 1, platform::psDot};
  // Rounded once and then multiplied, which spaces the lines evenly; DrawAxes rounds the same way,
  // so its ticks meet these lines.
  const int step = RoundHalfEven(YStep * static_cast<double>(PixY));
  for (int k = 1; k * YStep <= MaxY; ++k) {
    Cnv->MoveTo(StartX, OrigY - k * step);
    Cnv->LineTo(EndX, OrigY - k * step);
  }
  for (int k = 1; - k * YStep >= MinY; ++k) {
    Cnv->MoveTo(StartX, OrigY + k * step);
    Cnv->LineTo(EndX, OrigY + k * step);
  }
  const int top = OrigY - RoundHalfEven(MaxY * static_cast<double>(PixY));
  const int bottom = OrigY - RoundHalfEven(MinY * static_cast<double>(PixY));
  // The 0.2 lets a line appear just past the end: a span of 9.9 still gets its line at 10. The
  // count limit holds the loop short for huge spans.
  for (int k = 1; k <= MaxChartXSteps + 1 && k * XStep <= Span + CantR2Span + 0.2f; ++k) {
    const int x = OrigX + RoundHalfEven(k * XStep * static_cast<double>(PixX));
    Cnv->MoveTo(x, top);
    Cnv->LineTo(x, bottom);
  }
  for (int k = 1; k <= MaxChartXSteps + 1 && k * XStep <= CantR1Span + 0.2f; ++k) {
    const int x = OrigX - RoundHalfEven(k * XStep * static_cast<double>(PixX));
    Cnv->MoveTo(x, top);
    Cnv->LineTo(x, bottom);
  }
}

void TBaseChart::DrawAxes() {
  const int lw = CurrentChartOptions.LineWidth;
  // The axis width comes from the options, and drawing after the series keeps the axes visible
  // over the fills.
  Cnv->Pen = {platform::clBlack, lw, platform::psSolid};
  Cnv->Brush = {Background, platform::bsSolid};
  Cnv->MoveTo(StartX, OrigY);
  Cnv->LineTo(EndX, OrigY);
  const int top = OrigY - RoundHalfEven(MaxY * static_cast<double>(PixY));
  const int bottom = OrigY - RoundHalfEven(MinY * static_cast<double>(PixY));
  // The vertical axis stands at the left support, not at the left edge, so a left cantilever
  // extends beyond it.
  Cnv->MoveTo(R1X, bottom);
  Cnv->LineTo(R1X, top);
  const int step = RoundHalfEven(YStep * static_cast<double>(PixY));
  auto yLabel = [&](int k) {
    const int y = OrigY - k * step;
    Cnv->MoveTo(R1X, y);
    Cnv->LineTo(R1X - TXW, y);
    TextAt({R1X - TXW, y}, 6, YLabel(k * YStep));
  };
  // Labels go outwards from zero in both directions, so zero is written once and lies exactly on
  // the axis.
  for (int k = 0; k * YStep <= MaxY; ++k) yLabel(k);
  for (int k = -1; k * YStep >= MinY; --k) yLabel(k);
  // The second support gets a thin grey line only if the member goes on past it; the black pen is
  // put back for the ticks that follow.
  if (CantR2Span > 0) {
    Cnv->Pen = {platform::clGray, lw / 3 + 1, platform::psSolid};
    Cnv->MoveTo(R2X, bottom);
    Cnv->LineTo(R2X, top);
    Cnv->Pen = {platform::clBlack, lw, platform::psSolid};
  }
  auto xLabel = [&](int metres) {
    const int x = OrigX + RoundHalfEven(metres * static_cast<double>(PixX));
    Cnv->MoveTo(x, OrigY);
    Cnv->LineTo(x, OrigY + TextHtLegend / 2);
    TextAt({x, OrigY + TextHtLegend / 2}, 4, std::to_string(metres));
  };
  // Starts at 1, leaving out the zero already written by the vertical axis. Left of the support
  // the distances are printed as negative numbers.
  for (int k = 1; k <= MaxChartXSteps + 1 && k * XStep <= Span + CantR2Span + 0.2f; ++k) xLabel(k * XStep);
  if (CantR1Span > 0)
    for (int k = 1; k <= MaxChartXSteps + 1 && k * XStep <= CantR1Span + 0.2f; ++k) xLabel(-k * XStep);
}

void TBaseChart::DrawLegend() {
  LegendLayout();
  const int h = TextHtLegend;
  // Line series write their caption in their own colour, so the normal text colour has to be put
  // back after each row.
  const platform::TColor textColour = Cnv->Font.Color;
  Cnv->Pen = {platform::clBlack, 1, platform::psSolid};
  Cnv->Brush = {Background, platform::bsSolid};
  Cnv->Rectangle(LegendTL.X, LegendTL.Y, LegendBR.X, LegendBR.Y);
  // Counts drawn rows rather than series, so an empty series leaves no gap.
  int e = 0;
  for (const auto& l : DataList) {
    if (l.Empty()) continue;
    if (l.SeriesType == stRgnCross || l.SeriesType == stRgnDiagCross) continue;
    const int y = CaptionTL.Y + 5 * h * e / 4;
    const int x = CaptionTL.X;
    ++e;
    Cnv->Pen = {l.LineColor, CurrentChartOptions.LineWidth, platform::psSolid};
    Cnv->Font.Color = l.SeriesType == stLine ? l.LineColor : textColour;
    switch (l.SeriesType) {
      case stFill:
        Cnv->Brush = {l.LineColor, platform::bsSolid};
        Cnv->Rectangle(x, y, x + h, y + h);
        break;
      case stLine:
        Cnv->MoveTo(x, y + h / 2);
        Cnv->LineTo(x + h, y + h / 2);
        break;
      default: {
        // Samples are laid out on a 6 by 6 grid; a text height of 18 makes its cells 3 pixels.
        const int d = h / 6;
        auto line = [&](int u1, int v1, int u2, int v2) {
          Cnv->MoveTo(x + u1 * d, y + v1 * d);
          Cnv->LineTo(x + u2 * d, y + v2 * d);
        };
        // These strokes rise to the right and the others fall to the right, the same directions
        // Hatch uses for live and dead load.
        if (l.SeriesType == stRgnF) {
          line(0, 2, 2, 0);
          line(0, 4, 4, 0);
          line(0, 6, 6, 0);
          line(2, 6, 6, 2);
          line(4, 6, 6, 4);
        } else if (l.SeriesType == stRgnB) {
          line(0, 0, 6, 6);
          line(0, 2, 4, 6);
          line(0, 4, 2, 6);
          line(4, 0, 6, 2);
          line(2, 0, 6, 4);
        }
        // The frame is drawn after the strokes, and a solid brush would wipe them out.
        Cnv->Brush.Style = platform::bsClear;
        Cnv->Rectangle(x, y, x + h, y + h);
        break;
      }
    }
    Cnv->Brush = {Background, platform::bsSolid};
    TextAt({x + 3 * h / 2, y + h / 2}, 2, l.Caption);
    Cnv->Font.Color = textColour;
  }
  Cnv->Pen = {platform::clBlack, 1, platform::psSolid};
}

void TBaseChart::DrawBorder() {
  const int bw = CurrentChartOptions.BorderWidth;
  // A width of zero or less means no border.
  if (bw <= 0) return;
  Cnv->Pen = {platform::clGray, bw, platform::psSolid};
  Cnv->Brush.Style = platform::bsClear;
  Cnv->Rectangle(x1, y1, x2, y2);
}

// The order matters: grid beneath the series, axes over the fills, the legend box over the plot,
// and the border last so that nothing covers it.
void TBaseChart::Draw() {
  if (!Cnv) return;
  SetChartFont(cfLegend);
  Cnv->Pen = {Background, 1, platform::psSolid};
  Cnv->Brush = {Background, platform::bsSolid};
  Cnv->Rectangle(x1, y1, x2, y2);
  DrawGrid();
  DrawSeries();
  DrawAxes();
  DrawAfterAxes();
  DrawLegend();
  DrawAfterLegend();
  DrawBorder();
}

// ---------------------------------------------------------------- loading diagram

TLoadDiag::TLoadDiag(int xId, const platform::TRect& R, platform::TCanvas* Canvas, TChartSource* Source)
    : TBaseChart(R, Canvas, Source) {
  DataList[0].Caption = "Total kN";
  DataList[1].Caption = "Dead";
  DataList[2].Caption = "Live";
  DataList[0].SeriesType = stFill;
  DataList[1].SeriesType = stRgnB;
  DataList[2].SeriesType = stRgnF;
  Background = CurrentChartOptions.LoadBackColour;
  // Comes after the captions because scaling measures them to keep the plot clear of the legend.
  Start(xId);
}

void TLoadDiag::FillSeries() {
  // Cleared before asking, so a failed request does not leave the previous item's loads on show.
  for (auto& l : DataList) l.ClearPoints();
  PLList.ClearPoints();
  TLoadDiagramData d;
  Found = Src->LoadDiagram(FId, d);
  // Spans and reactions keep their earlier values here, so callers look at Found before relying on
  // them.
  if (!Found) return;
  Span = d.Span;
  CantR1Span = d.LHCantLen;
  CantR2Span = d.RHCantLen;
  // A load at a free right end needs more room for its label.
  RightMarg = CantR2Span > 0 ? 4 : 3;
  TSpan = Span + CantR1Span + CantR2Span;
  CantOnly = d.CantOnly;
  IsBeam = d.IsBeam;
  DeadLive = true;
  R1Dead = d.R1Dead;
  R1Live = d.R1Live;
  R2Dead = d.R2Dead;
  R2Live = d.R2Live;
  for (const auto& p : d.Total) DataList[0].AddPoint(p.Dist, p.Value);
  for (const auto& p : d.Dead) DataList[1].AddPoint(p.Dist, p.Value);
  for (const auto& p : d.Live) DataList[2].AddPoint(p.Dist, p.Value);
  // Scale reads these limits, so they have to be brought up to date after the last point is added.
  for (auto& l : DataList) l.CalcMinMax();
  for (const auto& p : d.PointLoads) PLList.AddPLPoint(p);
}

void TLoadDiag::RecalcPointXY() {
  // Has to come first, since the conversions below use its origin and pixel scales.
  Scale();
  TLPoints = ListPoints(DataList[0]);
  DLPoints = ListPoints(DataList[1]);
  LLPoints = TLPoints;
  const auto dead = DLPoints;
  // The total line forwards and the dead line backwards enclose the band between them, T0 to Tn
  // and then Dn to D0, which is the live load's share.
  LLPoints.insert(LLPoints.end(), dead.rbegin(), dead.rend());
}

std::string TLoadDiag::GetTitle() {
  return std::string(CantOnly ? "Cantilever" : "Beam") + " loading (unfactored)";
}

int TLoadDiag::GetBase() {
  // Leaves four text lines beneath the plot for distance labels, reactions and title: 340 for a
  // bottom edge of 400 and a text height of 15. Kept until SetHeight clears it.
  if (fBase == 0) fBase = y2 - 4 * TextHtLegend;
  return fBase;
}

void TLoadDiag::SetColors() {
  // Read on each draw, so changed colour options show without rebuilding the chart.
  DataList[0].LineColor = CurrentChartOptions.TotalFillColour;
  DataList[1].LineColor = CurrentChartOptions.DeadHatchColour;
  DataList[2].LineColor = CurrentChartOptions.LiveHatchColour;
}

void TLoadDiag::Hatch(const std::vector<TPoint>& Poly, bool Backward) {
  const int base = Base();
  // Used as the horizontal run too, which makes the lines slope at 45 degrees.
  const int h = base - Peak;
  // Thicker pens get wider gaps; at least 1, or a zero width would keep the loop from advancing.
  const int gap = std::max(1, 10 * Cnv->Pen.Width);
  // Begins one plot height left of the axis, because lines from there still slant into the left
  // part of the polygon.
  for (int x = StartX - h; x <= EndX; x += gap) {
    const TPoint a = Backward ? TPoint{x, Peak} : TPoint{x, base};
    const TPoint b = Backward ? TPoint{x + h, base} : TPoint{x + h, Peak};
    for (const auto& [p, q] : ClipSegmentToPolygon(a, b, Poly)) {
      Cnv->MoveTo(p.X, p.Y);
      Cnv->LineTo(q.X, q.Y);
    }
  }
}

void TLoadDiag::DrawSeries() {
  SetColors();
  if (!TLPoints.empty()) {
    Cnv->Brush = {DataList[0].LineColor, platform::bsSolid};
    Cnv->Pen = {platform::clAqua, 1, platform::psSolid};
    Cnv->Polygon(TLPoints);
  }
  const int lw = CurrentChartOptions.LineWidth;
  // Dead load first, then the band of live load above it.
  for (int n : {1, 2}) {
    const auto& poly = n == 1 ? DLPoints : LLPoints;
    if (poly.empty()) continue;
    const platform::TColor c = DataList[n].LineColor;
    Cnv->Pen = {c, lw, platform::psDot};
    Cnv->Brush.Style = platform::bsClear;
    Cnv->Polygon(poly);
    // The outline was dotted but the hatching is solid; the width stays the same, as Hatch takes
    // its spacing from it.
    Cnv->Pen = {c, lw, platform::psSolid};
    Hatch(poly, n == 1);
  }
  Cnv->Pen = {platform::clBlack, 1, platform::psSolid};
  Cnv->Brush = {Background, platform::bsSolid};
}

void TLoadDiag::DrawAfterAxes() {
  if (!Cnv || !Found) return;
  // Drawn a second time because the total load's fill has covered the first grid.
  DrawGrid();
  SetChartFont(cfLegend);
  Cnv->Brush = {Background, platform::bsSolid};
  Cnv->Pen = {platform::clBlack, 1, platform::psSolid};
  const int h = TextHtLegend;
  PLList.ForEach([&](const TChartPoint& pt) {
    const auto& pl = static_cast<const TChartPLPoint&>(pt);
    // The arrow's tip rests on top of the distributed load at that place rather than on the axis.
    const TPoint P{OrigX + RoundHalfEven(pl.Dist * static_cast<double>(PixX)),
                   OrigY - RoundHalfEven(pl.DLTot * static_cast<double>(PixY))};
    // Upward loads get an up arrow below that point; either way the labels start from the arrow's
    // tail.
    TPoint lp = (pl.PLTot > 0 || pl.PLDead + pl.PLLive > 0) ? DrawDownArrow(P) : DrawUpArrow(P);
    auto label = [&](float v, const std::string& suffix) {
      // Parts that are zero take no row, as in the stacking estimate in Scale.
      if (v == 0) return;
      TextAt(lp, 0, Dec2(v) + suffix);
      // Positive labels pile up above the arrow and negative ones go down, away from it.
      lp.Y += v > 0 ? -h : h;
    };
    label(pl.PLTot, "");
    label(pl.PLLive, " (L)");
    label(pl.PLDead, " (D)");
  });

  // Moves the right-aligned label so that roughly its decimals and suffix fall to the right of the
  // arrow.
  const int shift = Cnv->TextWidth(".99 (D)");
  TPoint lp = DrawUpArrow({R1X, OrigY});
  lp.X += shift;
  TextAt(lp, 6, Dec2(R1Dead) + " (D)");
  // Allows for the different widths of L and D, so the figures of both rows line up.
  lp.X += Cnv->TextWidth("L") - Cnv->TextWidth("D");
  lp.Y += h;
  TextAt(lp, 6, Dec2(R1Live) + " (L)");
  // Only a beam has a second support with a reaction to show.
  if (IsBeam) {
    lp = DrawUpArrow({R2X, OrigY});
    lp.X += shift;
    // The loop below moves the label left in steps of 5 until it ends a letter's width inside the
    // chart.
    const int inside = Cnv->TextWidth("x");
    while (lp.X > x2 - inside) lp.X -= 5;
    TextAt(lp, 5, Dec2(R2Dead) + " (D)");
    lp.X += Cnv->TextWidth("L") - Cnv->TextWidth("D");
    lp.Y += h;
    TextAt(lp, 5, Dec2(R2Live) + " (L)");
  }
}

void TLoadDiag::DrawAfterLegend() {
  SetChartFont(cfTitle);
  TextAt({(x1 + x2) / 2, y2 - TextHtLegend / 2}, 0, GetTitle());
  // Left on the legend font again, which the text measurements elsewhere expect.
  SetChartFont(cfLegend);
}

bool TLoadDiag::GetPrintWithLoads() { return Src->PrintWithDiagram(FId, true); }
void TLoadDiag::DoSetPrintWithLoads(bool Prt) { Src->SetPrintWithDiagram(FId, true, Prt); }

// ---------------------------------------------------------------- BM and SF diagram

TBMSFDiag::TBMSFDiag(int xId, const platform::TRect& R, platform::TCanvas* Canvas, TChartSource* Source)
    : TBaseChart(R, Canvas, Source) {
  DataList[0].Caption = "S.F. kN";
  DataList[1].Caption = "B.M. kNm";
  Background = CurrentChartOptions.BMSFBackColour;
  // The margins have to be set before Start, because SetHeight uses TopMarg to place Peak.
  TopMarg = 1;
  BottomMarg = 3;
  Start(xId);
}

void TBMSFDiag::FillSeries() {
  // Ids below 1 leave the chart as it is, without asking the source.
  if (FId < 1) return;
  Span = Src->ItemSpan(FId);
  // Negative lengths count as no cantilever, so the total span is not shortened by them.
  CantR1Span = std::max(0.0f, Src->LHCantLen(FId));
  CantR2Span = std::max(0.0f, Src->RHCantLen(FId));
  TSpan = Span + CantR1Span + CantR2Span;
  for (auto& l : DataList) l.ClearPoints();
  DataList[0].SeriesType = stLine;
  DataList[1].SeriesType = stLine;
  MomentEquation = Src->ChartEquation(FId, true);
  ShearEquation = Src->ChartEquation(FId, false);

  auto& sf = DataList[0];
  // Samples are not added in order of distance, for instance 0.001 before 0, and Polyline joins
  // them in the order the list hands them back, so the curve depends on the list being ordered by
  // distance.
  auto sfAt = [&](float x) { sf.AddPoint(x, Src->ChartSFat(FId, x)); };
  const double span = Span, c1 = CantR1Span, c2 = CantR2Span;
  if (Span > 0) {
    // Shear jumps at a support, so it is also sampled just beside it.
    sfAt(0.001f);
    // 51 samples at equal distances: a span of 6 is read every 0.12.
    for (int i = 0; i <= 50; ++i) sfAt(static_cast<float>(i * span / 50));
    sfAt(static_cast<float>(span - 0.0001));
  }
  if (CantR1Span > 0) {
    for (int i = 0; i <= 25; ++i) sfAt(static_cast<float>(-(i * c1 / 25)));
    sfAt(-0.0001f);
  }
  if (CantR2Span > 0) {
    for (int i = 0; i <= 25; ++i) sfAt(static_cast<float>(span + i * c2 / 25));
    sfAt(static_cast<float>(span + 0.0001));
  }
  // A closing zero just past the end brings the shear line back to the axis.
  sf.AddPoint(static_cast<float>(span + c2 + 0.0002), 0);
  const int plCount = Src->PLCount(FId);
  std::vector<float> plPos;
  // Point loads are numbered from 1.
  for (int n = 1; n <= plCount; ++n) plPos.push_back(Src->PLPosition(FId, n));
  for (float p : plPos) {
    // One sample just before the load and one just after it draw the jump as a nearly upright
    // line.
    sfAt(static_cast<float>(p - 0.0001));
    sfAt(static_cast<float>(p + 0.0001));
  }
  sf.CalcMinMax();

  auto& bm = DataList[1];
  const bool invert = GetSettingBool(cfgInvertBMDiagram);
  auto bmAt = [&](float x) {
    const float v = Src->ChartBMat(FId, x);
    // Negated before storing, so limits, scale and curve agree on the inverted sign.
    bm.AddPoint(x, invert ? -v : v);
  };
  if (Span > 0) {
    bmAt(0.001f);
    for (int i = 0; i <= 50; ++i) bmAt(static_cast<float>(i * span / 50));
    bmAt(static_cast<float>(span - 0.001));
  }
  if (CantR1Span > 0) {
    for (int i = 0; i <= 25; ++i) bmAt(static_cast<float>(-(i * c1 / 25)));
    bmAt(-0.001f);
  }
  if (CantR2Span > 0) {
    for (int i = 0; i <= 25; ++i) bmAt(static_cast<float>(span + i * c2 / 25));
    bmAt(static_cast<float>(span + 0.001));
  }
  for (float p : plPos) {
    // The moment line may have its kink or peak at a load that falls between the regular samples,
    // so it is read there and close by on both sides.
    bmAt(p);
    bmAt(static_cast<float>(p - 0.01));
    bmAt(static_cast<float>(p + 0.01));
  }
  bm.CalcMinMax();
  // Done here because RecalcPointXY of this chart converts points without scaling; whoever resizes
  // it must call Scale first.
  Scale();
}

void TBMSFDiag::RecalcPointXY() {
  SFPoints = ListPoints(DataList[0]);
  BMPoints = ListPoints(DataList[1]);
}

std::string TBMSFDiag::GetTitle() { return BMSFDiagramTitleFor(MomentEquation, ShearEquation); }

int TBMSFDiag::GetBase() {
  // Leaves two title lines beneath the plot and is kept until SetHeight clears it.
  if (fBase == 0) fBase = y2 - 2 * TextHtTitle;
  return fBase;
}

void TBMSFDiag::SetColors() {
  DataList[0].LineColor = CurrentChartOptions.SFLineColour;
  DataList[1].LineColor = CurrentChartOptions.BMLineColour;
}

void TBMSFDiag::DrawSeries() {
  SetColors();
  Cnv->Pen = {DataList[0].LineColor, CurrentChartOptions.LineWidth, platform::psSolid};
  Polyline(SFPoints);
  Cnv->Pen = {DataList[1].LineColor, CurrentChartOptions.BMLineWidth, platform::psSolid};
  Polyline(BMPoints);
  Cnv->Pen = {platform::clBlack, 1, platform::psSolid};
}

void TBMSFDiag::DrawAfterAxes() {
  // The curves are drawn again so that they lie over the axes.
  DrawSeries();
  DrawUpArrow({R1X, OrigY});
  DrawUpArrow({R2X, OrigY});
}

void TBMSFDiag::DrawAfterLegend() {
  SetChartFont(cfTitle);
  TextAt({(x1 + x2) / 2, y2 - TextHtLegend / 2}, 0, GetTitle());
  SetChartFont(cfLegend);
}

bool TBMSFDiag::GetPrintWithLoads() { return Src->PrintWithDiagram(FId, false); }
void TBMSFDiag::DoSetPrintWithLoads(bool Prt) { Src->SetPrintWithDiagram(FId, false, Prt); }

// ---------------------------------------------------------------- windows

namespace {
void FitAxis(int& start, int& size, int work, int minFit) {
  // How far the window reaches past the work area, less a 30 pixel margin. Start 500, size 600 and
  // work 1000 give 130, and moving the start to 370 is enough.
  const int e = start + size + 30 - work;
  if (e <= 0) return;
  if (e < start) start -= e;
  // Too large to be moved into place, so it shrinks: start 100 and size 1200 in the same area give
  // 870, though not less than minFit.
  if (start + size + 30 > work) size = std::max(work - start - 30, minFit);
}
}  // namespace

platform::TRect ChartFormBounds(int Left, int Top, int Width, int Height, int WorkWidth, int WorkHeight) {
  int left = std::max(Left, 0), top = std::max(Top, 0);
  // These minimums apply to the size asked for; fitting to a small work area may go lower, to 200
  // by 120.
  int width = std::max(Width, 300), height = std::max(Height, 200);
  FitAxis(left, width, WorkWidth, 200);
  FitAxis(top, height, WorkHeight, 120);
  return platform::Bounds(left, top, width, height);
}

std::string DiagramJPEGName(const std::string& ProjectFile) {
  std::string name = ProjectFile;
  const auto slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  // An empty path, or one that ends in a slash, has no name to use.
  if (name.empty()) return "noname.jpg";
  const auto dot = name.find_last_of('.');
  // Only the last extension goes, so site.v2.prj gives site.v2.jpg; a dot in first place belongs
  // to the name and stays.
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name + ".jpg";
}

namespace {

// A diagram drawn for a printed sheet: as wide as asked, about half as high
// when no height is given; nullptr when there is nothing to draw.
std::unique_ptr<TJPEG> ChartPicture(bool LoadDiagram, int ItemId, TBMPRect Size) {
  if (ItemId < 1) return nullptr;
  // Sizes left at zero get defaults, and the limits bound the bitmap: no size at all gives 800 by
  // 360.
  const int w = std::clamp<int>(Size.Width > 0 ? Size.Width : 800, 200, 4000);
  const int h = std::clamp<int>(Size.Height > 0 ? Size.Height : w * 9 / 20, 120, 4000);
  // Declared before the chart, which draws on its canvas, and therefore destroyed after it.
  auto surface = platform::MakeBitmapCanvas(w, h);
  if (!surface) return nullptr;
  platform::TCanvas& c = surface->Canvas();
  const platform::TRect r{0, 0, w, h};
  std::unique_ptr<TBaseChart> chart;
  if (LoadDiagram) {
    auto load = std::make_unique<TLoadDiag>(ItemId, r, &c);
    // Building the chart has already asked for the data, so Found is known here.
    if (!load->Found) return nullptr;
    chart = std::move(load);
  } else {
    chart = std::make_unique<TBMSFDiag>(ItemId, r, &c);
  }
  // With no span and no cantilevers there is no length to draw along.
  if (chart->Span <= 0 && chart->CantR1Span <= 0 && chart->CantR2Span <= 0) return nullptr;
  chart->SetWidth(w);
  chart->SetHeight(h);
  // The moment chart does not scale inside RecalcPointXY, so this call has to stand between
  // resizing and converting the points.
  chart->Scale();
  chart->RecalcPointXY();
  chart->Draw();
  return std::make_unique<TJPEG>(EncodeJPEG(BitmapOf(*surface)));
}

}  // namespace

std::unique_ptr<TJPEG> ChartJPEG1(int ItemId, TBMPRect Size) { return ChartPicture(true, ItemId, Size); }
std::unique_ptr<TJPEG> ChartJPEG2(int ItemId, TBMPRect Size) { return ChartPicture(false, ItemId, Size); }
