/*
 * Draws a reinforced concrete beam item as an elevation on two supports with its cross-section
 * beside it, on a given canvas, in a bitmap or as a JPEG. The drawing routine fetches the item's
 * record, measures its labels and has the layout function choose one scale and the pixel positions
 * of links, bars and texts. It then paints from back to front, because later shapes cover earlier
 * ones. Bars are built from thin lines or discs whose colours come from one shade table, kept at
 * file level and refilled whenever the bar width changes.
 */
#include "timberrc/rc_drawing.h"

#include <algorithm>
#include <cmath>

#include "core/colours_fonts.h"
#include "core/message_boxes.h"
#include "loads/chart_options.h"
#include "loads/detail_drawing.h"
#include "model/calc_item.h"
#include "platform/bitmap_canvas.h"
#include "platform/errors.h"
#include "sections/section_picture.h"

using platform::TCanvas;
using platform::TColor;
using platform::TPoint;

namespace {

constexpr double Pi = 3.14159265358979323846;

int Round(double x) { return static_cast<int>(std::lround(x)); }

// The shades of the last bar width asked for, shared by the bar routines below; a width of -1
// means that none has been prepared yet.
std::vector<TColor> shades;
int shadesWidth = -1;

void Line(TCanvas& C, int X1, int Y1, int X2, int Y2) {
  C.MoveTo(X1, Y1);
  C.LineTo(X2, Y2);
}

// Points on an arc, with angles in degrees anticlockwise from the right; the sine is subtracted
// because canvas Y grows downwards. Both ends are included and steps are at most about 6 degrees:
// a quarter circle gets 90/6 + 1 = 16 steps, so 17 points.
std::vector<TPoint> ArcPoints(double X, double Y, double R, double From, double To) {
  std::vector<TPoint> pts;
  const int n = std::max(4, static_cast<int>(std::fabs(To - From) / 6) + 1);
  for (int i = 0; i <= n; ++i) {
    const double a = (From + (To - From) * i / n) * Pi / 180;
    pts.push_back({Round(X + R * std::cos(a)), Round(Y - R * std::sin(a))});
  }
  return pts;
}

// Bend radius factor: 4 diameters from 20 mm up, else 2.5.
double BendFactor(int Diam) { return Diam >= 20 ? 4.0 : 2.5; }

}  // namespace

// Turns mm along the beam, measured from the left support's centre line, into pixels. The 200 mm
// leaves 100 mm for the support that sticks out past the beam end and 100 mm of margin for the
// depth label.
int TRCDrawingFrame::EX(double x) const { return Left + PadLeft + Round((x + g + 200) * f); }
// Turns mm across the section into pixels. The section's left face lies 400 mm beyond the right
// end of the beam: 100 mm of support and 300 mm for the label between the two views.
int TRCDrawingFrame::SX(double x) const {
  return Left + PadLeft + PadMid + Round((x + BearLen + 200 + Ls + 400) * f);
}
int TRCDrawingFrame::Y(double y) const { return Top + Round((y + 100) * f); }

TColor MixColors(TColor C1, TColor C2, double T) {
  // System colours are negative and hold no red, green and blue parts to blend, so they are
  // refused.
  if (C1 < 0 || C2 < 0) throw platform::ERangeError("MixColors: system colour");
  auto mix = [T](int a, int b) {
    const int v = Round(a + (b - a) * T);
    if (v < 0 || v > 255) throw platform::ERangeError("MixColors: channel out of range");
    return v;
  };
  return platform::RGB(mix(platform::GetRValue(C1), platform::GetRValue(C2)),
                       mix(platform::GetGValue(C1), platform::GetGValue(C2)),
                       mix(platform::GetBValue(C1), platform::GetBValue(C2)));
}

// Gives Width + 1 shades, dark at both edges and lightest in the middle: for a width of 4 the mix
// runs 0, 0.4, 0.8, 0.4, 0. The reference returned is to the shared table, so a call with another
// width changes what an earlier caller is holding.
const std::vector<TColor>& PrepareBarShades(int Width) {
  if (Width == shadesWidth) return shades;
  Width = std::max(0, Width);
  shades.assign(static_cast<std::size_t>(Width + 1), BarShadeDark);
  for (int i = 0; i <= Width / 2; ++i) {
    const TColor c = MixColors(BarShadeDark, BarShadeLight, 2.0 * i / (Width + 1));
    shades[static_cast<std::size_t>(i)] = c;
    shades[static_cast<std::size_t>(Width - i)] = c;
  }
  shadesWidth = Width;
  return shades;
}

void DrawShadedBar(TCanvas& C, int X1, int Y1, int X2, int Y2, int Width) {
  const auto& s = PrepareBarShades(Width);
  C.Pen.Width = 1;
  C.Pen.Style = platform::psSolid;
  const int h = Width / 2;
  if (X1 == X2) {
    for (int k = 0; k <= Width && k < static_cast<int>(s.size()); ++k) {
      C.Pen.Color = s[static_cast<std::size_t>(k)];
      Line(C, X1 - h + k, Y1, X1 - h + k, Y2);
    }
  } else if (Y1 == Y2) {
    for (int k = 0; k <= Width && k < static_cast<int>(s.size()); ++k) {
      C.Pen.Color = s[static_cast<std::size_t>(k)];
      Line(C, X1, Y1 - h + k, X2, Y1 - h + k);
    }
  } else {
    // A sloping bar is drawn as parallel lines shifted along its normal. Equal end points were
    // already taken by the vertical case, so len is not zero here.
    const double len = std::hypot(X2 - X1, Y2 - Y1);
    const double nx = -(Y2 - Y1) / len, ny = (X2 - X1) / len;
    // Rounded end points of neighbouring sloping lines can leave pixels uncovered; a pen two
    // pixels wide closes those gaps.
    C.Pen.Width = 2;
    for (int k = 0; k <= Width; ++k) {
      C.Pen.Color = s[static_cast<std::size_t>(k)];
      const double o = k - Width / 2.0;
      Line(C, Round(X1 + nx * o), Round(Y1 + ny * o), Round(X2 + nx * o), Round(Y2 + ny * o));
    }
  }
}

// Draws nested arcs from the outer edge inwards. Radius is that of the bar's centre line, so the
// first arc lies half a width outside it.
void DrawShadedBend(TCanvas& C, int X, int Y, int Radius, double FromAngle, double ToAngle, int Width) {
  const auto& s = PrepareBarShades(Width);
  C.Pen.Width = 1;
  C.Pen.Style = platform::psSolid;
  for (int k = 0; k <= Width; ++k) {
    C.Pen.Color = s[static_cast<std::size_t>(k)];
    const double r = Radius + Width / 2.0 - k;
    const auto pts = ArcPoints(X, Y, r, FromAngle, ToAngle);
    C.MoveTo(pts[0].X, pts[0].Y);
    for (std::size_t i = 1; i < pts.size(); ++i) C.LineTo(pts[i].X, pts[i].Y);
  }
}

void DrawBarSection(TCanvas& C, int X, int Y, int Size) {
  const auto& s = PrepareBarShades(Size);
  C.Pen.Width = 1;
  C.Pen.Style = platform::psSolid;
  int k = 0;
  // Filled discs are stacked from large to small, each leaving a ring of the one before. Size 6
  // gives diameters 6, 4 and 2 with shades 0, 1 and 2, so the bar grows lighter towards its
  // centre.
  for (int dia = 2 * (Size / 2); dia > 0; dia -= 2, ++k) {
    const TColor c = s[static_cast<std::size_t>(std::min(k, Size))];
    C.Pen.Color = c;
    C.Brush = {c, platform::bsSolid};
    C.Polygon(ArcPoints(X, Y, dia / 2.0, 0, 360));
  }
}

// Handles vertical legs only, with Y1 the top end; a sloping call draws nothing.
void DrawLinkLeg(TCanvas& C, int X1, int Y1, int X2, int Y2, int Radius, int Width) {
  if (X1 != X2) return;
  DrawShadedBar(C, X1, Y1 + Radius, X2, Y2 - Radius, Width);
  const auto& s = PrepareBarShades(Width);
  const int h = Width / 2;
  const double r = (Width + 1) / 2.0;
  // Rounded ends: each column runs from the straight part out to the half circle.
  for (int k = 0; k <= Width; ++k) {
    const double dx = k - h;
    // Height of the half circle above this column, by Pythagoras. At Width 4 the radius is 2.5, so
    // the middle column reaches 3 pixels past the end and the outer ones 2.
    const int reach = Round(std::sqrt(std::max(0.0, r * r - dx * dx)));
    C.Pen.Color = s[static_cast<std::size_t>(k)];
    C.Pen.Width = 1;
    Line(C, X1 - h + k, Y1 + Radius, X1 - h + k, Y1 - reach);
    Line(C, X1 - h + k, Y2 - Radius, X1 - h + k, Y2 + reach);
  }
}

// Draws the closed link as nested rounded outlines, the outermost first; the corner points given
// lie on the link's centre line. Each outline moves in by one pixel and its corner radius shrinks
// to match, but not below 1.
void DrawSectionLink(TCanvas& C, int X1, int Y1, int X2, int Y2, int Radius, int Width) {
  const auto& s = PrepareBarShades(Width);
  C.Pen.Width = 1;
  C.Pen.Style = platform::psSolid;
  for (int k = 0; k <= Width; ++k) {
    C.Pen.Color = s[static_cast<std::size_t>(k)];
    const int g = Width / 2 - k;
    const double r = std::max(1.0, (Width + 2.0 * Radius - 2.0 * k) / 2.0);
    const double l = X1 - g, t = Y1 - g, rr = X2 + g, b = Y2 + g;
    std::vector<TPoint> pts;
    auto corner = [&](double cx, double cy, double from) {
      const auto a = ArcPoints(cx, cy, r, from, from + 90);
      pts.insert(pts.end(), a.begin(), a.end());
    };
    // The corners follow one another anticlockwise from the top right, so the line from one arc to
    // the next forms the straight side. Another order would draw lines across the section.
    corner(rr - r, t + r, 0);
    corner(l + r, t + r, 90);
    corner(l + r, b - r, 180);
    corner(rr - r, b - r, 270);
    pts.push_back(pts.front());
    C.MoveTo(pts[0].X, pts[0].Y);
    for (std::size_t i = 1; i < pts.size(); ++i) C.LineTo(pts[i].X, pts[i].Y);
  }
  // The two 135 degree hooks at the top-left corner.
  const int cx = X1 + Radius, cy = Y1 + Radius;
  DrawShadedBend(C, cx, cy, Radius, 45, 90, Width);
  DrawShadedBend(C, cx, cy, Radius, 180, 225, Width);
  const double c45 = std::cos(Pi / 4);
  const int ax = Round(cx + Radius * c45), ay = Round(cy - Radius * c45);
  const int bx = Round(cx - Radius * c45), by = Round(cy + Radius * c45);
  // Each hook's tail starts where its arc ends and runs down to the right at 45 degrees, two bar
  // widths long.
  const int run = Round(2 * Width * c45);
  DrawShadedBar(C, ax, ay, ax + run, ay + run, Width);
  DrawShadedBar(C, bx, by, bx + run, by + run, Width);
}

// Works out the scale and positions without painting. The frame built here must match the one
// DrawRCBeam builds from the result, or the links and section bars would not line up with the
// concrete.
TRCDrawingLayout RCDrawingLayout(TBeamRCData& D, float SpanM, int Left, int Top, int Right, int /*Bottom*/,
                                 int TextHeight, const TRCLabelRoom& Room) {
  TRCDrawingLayout o;
  const double L = SpanM;
  o.ShownSpan = Round(std::min(1000 * L, 3000.0));
  o.Broken = L > 3;
  const int g = D.BearLen / 2;
  // The full width in mm: the concrete of both views plus 800, which is 200 to the left of the
  // beam, 400 between the views and 200 to the right of the section.
  const double mm = o.ShownSpan + D.Breadth + D.BearLen + 800;
  // A label that does not fit its margin at this scale takes room from the
  // drawing; the smaller scale that follows needs a little more.
  int padR = 0;
  for (int pass = 0; pass < 4; ++pass) {
    o.f = std::max(0.0, static_cast<double>(Right - Left - o.PadLeft - o.PadMid - padR)) / mm;
    auto need = [&](int Label, int MarginMM) {
      // Only the part of the label that its margin cannot hold is added: at 0.1 pixels per mm a
      // 100 mm margin holds 10 pixels, so a label of 40 needs 30 more.
      return Label > 0 ? std::max(0, Label - static_cast<int>(std::floor(MarginMM * o.f))) : 0;
    };
    o.PadLeft = need(Room.Left, 100);
    o.PadMid = need(Room.Mid, 300);
    padR = need(Room.Right, 200);
  }
  // The last pass changed the paddings, so the scale is worked out once more to make drawing and
  // paddings fill the width together.
  o.f = std::max(0.0, static_cast<double>(Right - Left - o.PadLeft - o.PadMid - padR)) / mm;
  const double f = o.f;
  TRCDrawingFrame fr{Left, Top, f, g, D.BearLen, o.ShownSpan, o.PadLeft, o.PadMid};
  // Bars are at least 3 pixels wide, so that they stay visible at a small scale.
  o.TensBar = std::max(3, Round(D.TensBarDiam1 * f));
  o.TopBar = std::max(3, Round((D.CompBarCount < 1 ? 8 : D.CompBarDiam) * f));
  o.LinkBar = std::max(3, Round(D.LinkDiam * f));
  // This radius stays in mm, unlike the bar widths above, which are in pixels: 40 mm for a 16 mm
  // bar, 80 mm for a 20 mm one.
  o.BendRadius = static_cast<int>(std::ceil(BendFactor(D.TensBarDiam1) * D.TensBarDiam1));
  const int yT = D.CompBarCount >= 1 ? D.dComp : D.Cover + D.LinkDiam + D.CompBarDiam / 2;
  // The link's centre line runs half a bar and half a link outside the bars. With dComp = 50, 16
  // mm bars and 8 mm links it lies at 50 - 12 = 38 mm.
  const int yL1 =
      D.CompBarCount >= 1 ? D.dComp - (D.CompBarDiam + D.LinkDiam + 1) / 2 : D.Cover + (D.LinkDiam + 1) / 2;
  const int yL2 = D.dTens + (D.TensBarDiam1 + D.LinkDiam + 1) / 2;
  o.LinkTop = fr.Y(yL1);
  o.LinkBottom = fr.Y(yL2);
  o.SpanDimY = fr.Y(D.Height) + TextHeight;
  if (D.LinksReqd) {
    // No spacing chosen yet: draw one, but leave the record's "calculate" as it is.
    int s = D.LinkSpacing;
    if (s == 0) {
      // Takes 0.75d down to a multiple of 25 mm: d = 450 gives 337.5, so 325.
      s = 25 * static_cast<int>(0.75 * D.dTens / 25);
      if (s == 0) s = 200;
    }
    // The links are set out over the true span less 100 mm at each end, even when the drawn span
    // is cut to 3 m.
    const int Lp = Round(1000 * L - 200);
    // One spacing fewer than fits, with the rest shared between the ends, keeps each end gap
    // between half and one spacing. For 6 m at 325 mm, Lp = 5800, n = 16 and gap = 300.
    const int n = Lp / s - 1;
    const int gap = Round((Lp - static_cast<double>(s) * n) / 2);
    // A step of zero at a very small scale would keep the loops below from ending.
    const int step = std::max(1, Round(s * f));
    const int mid = fr.EX(Round(o.ShownSpan / 2.0));
    o.LinkX.push_back(fr.EX(100));
    // Links are placed from each end towards mid-span, so both ends show their proper gap and any
    // misfit falls in the middle, where a long beam has its break.
    for (int x = fr.EX(100 + gap); x < mid; x += step) o.LinkX.push_back(x);
    o.LinkX.push_back(fr.EX(o.ShownSpan - 100));
    for (int x = fr.EX(o.ShownSpan - 100 - gap); x >= mid; x -= step) o.LinkX.push_back(x);
    o.LinkLabel = "H" + std::to_string(D.LinkDiam) + " links at " + std::to_string(s) + " mm max c/s";
  }
  // Section bars.
  const int halfT = (D.TensBarDiam1 + 1) / 2;
  // Distance from the side face to the centre of a corner bar. A 20 mm bar with 8 mm links and 30
  // mm cover sits at 30 + 24 + 10 = 64 mm; a 40 mm bar exceeds four link diameters and sits at 30
  // + 8 + 20 = 58 mm.
  const int e =
      D.TensBarDiam1 > 4 * D.LinkDiam ? D.Cover + D.LinkDiam + halfT : D.Cover + 3 * D.LinkDiam + halfT;
  const int xl = fr.SX(e), xr = fr.SX(D.Breadth - e), yb = fr.Y(D.dTens);
  const int n = D.TensBarCount1 + D.TensBarCount2;
  if (n == 1) {
    o.SectionBars.push_back({(xl + xr) / 2, yb, o.TensBar});
  } else if (n >= 2) {
    o.SectionBars.push_back({xl, yb, o.TensBar});
    o.SectionBars.push_back({xr, yb, o.TensBar});
    const int pitch = Round(static_cast<double>(xr - xl) / (n - 1));
    // With two sizes the first goes to the two outer positions and the second to those between.
    const int inner = D.TwoBarSizes ? std::max(3, Round(D.TensBarDiam2 * f)) : o.TensBar;
    for (int i = 1; i <= n - 2; ++i) o.SectionBars.push_back({xl + i * pitch, yb, inner});
  }
  const int yt = fr.Y(yT);
  // Required links need bars in their top corners, so two are drawn even without compression
  // steel; TopBar and TopLabel then take them as 8 mm.
  if (D.CompBarCount > 1 || D.LinksReqd) {
    o.SectionBars.push_back({xl, yt, o.TopBar});
    o.SectionBars.push_back({xr, yt, o.TopBar});
  }
  if (D.CompBarCount % 2 == 1) o.SectionBars.push_back({(xl + xr) / 2, yt, o.TopBar});
  if (D.CompBarCount == 4) {
    o.SectionBars.push_back({xl + Round((xr - xl) / 3.0), yt, o.TopBar});
    o.SectionBars.push_back({xl + Round(2 * (xr - xl) / 3.0), yt, o.TopBar});
  }
  o.MainLabel = std::to_string(D.TensBarCount1) + "No H" + std::to_string(D.TensBarDiam1);
  if (D.TensBarCount2 > 0)
    o.MainLabel += " + " + std::to_string(D.TensBarCount2) + "No H" + std::to_string(D.TensBarDiam2);
  if (D.CompBarCount > 0)
    o.TopLabel = std::to_string(D.CompBarCount) + "No H" + std::to_string(D.CompBarDiam);
  else if (D.LinksReqd)
    o.TopLabel = "2No H8";
  return o;
}

// Derives the height from the width using the layout's total length in mm, with a quarter added
// for what lies above and below the beam, plus text lines. An 800 pixel width, 500 x 300 section,
// 100 mm bearing and 6 m span give 800 x 1.25 x 500/4200 = 119 pixels before the text. It leaves
// the canvas font at size 10.
int RCBeamDrawingHeight(TCanvas& Canvas, int ItemId, int Width, float Lines) {
  TBeamRCData* D = FetchRCData(ItemId);
  if (!D) {
    ShowErrorBox("Error", "Could not fetch RC data for item " + std::to_string(ItemId));
    return 0;
  }
  const double S = std::min(3.0, static_cast<double>(GetItemSpan(ItemId)));
  Canvas.Font.Size = 10;
  const int t = Canvas.TextHeight("X");
  return Round(Width * 1.25 * D->Height / (1000 * S + D->BearLen + 800 + D->Breadth) + 2.0 * t * Lines);
}

// A negative item number throws to the caller, while a missing record or an exception during
// drawing ends in a message box. In the latter case whatever was already painted stays on the
// canvas.
void DrawRCBeam(int ItemId, int Left, int Top, int Right, int Bottom, TCanvas& Canvas) {
  if (ItemId < 0) throw platform::ERangeError("DrawRCBeam: item " + std::to_string(ItemId));
  TBeamRCData* Dp = FetchRCData(ItemId);
  if (!Dp) {
    ShowErrorBox("Error", "Could not fetch RC data for item " + std::to_string(ItemId));
    return;
  }
  try {
    TBeamRCData& D = *Dp;
    TCanvas& C = Canvas;
    const float L = GetItemSpan(ItemId);
    const int pw = CanvasPenWidth(&C);
    // The font must be set before the labels are measured, since their widths decide how much room
    // the layout takes from the drawing.
    SetFontPixels(C, std::max((Bottom - Top) / 15, 10));
    const int tX = C.TextHeight("X");
    // The labels beside the drawing, each past its dimension line's ticks.
    const int beside = 10 + DimLabelGap + 1;
    TRCLabelRoom room;
    room.Left = C.TextWidth(std::to_string(D.dTens)) + beside;
    if (D.CompBarCount > 0) room.Mid = C.TextWidth(std::to_string(D.dComp)) + beside;
    room.Right = tX / 2 + C.TextWidth(std::to_string(D.Height)) + beside;
    const TRCDrawingLayout o = RCDrawingLayout(D, L, Left, Top, Right, Bottom, tX, room);
    const int g = D.BearLen / 2, Ls = o.ShownSpan;
    const TRCDrawingFrame fr{Left, Top, o.f, g, D.BearLen, Ls, o.PadLeft, o.PadMid};
    const double f = o.f;
    const platform::TColor grey = platform::clGray;
    // 1. Elevation.
    C.Pen = {grey, 2, platform::psSolid};
    C.Brush = {RCConcreteFill, platform::bsSolid};
    C.Rectangle(fr.EX(-g), fr.Y(0), fr.EX(Ls + g), fr.Y(D.Height));
    // 2. Supports.
    C.Pen = {RCSupportFill, 1, platform::psSolid};
    C.Brush = {RCSupportFill, platform::bsSolid};
    C.Rectangle(fr.EX(-g - 100), fr.Y(D.Height + 2), fr.EX(g), fr.Y(D.Height + 200));
    C.Rectangle(fr.EX(Ls - g), fr.Y(D.Height + 2), fr.EX(Ls + g + 100), fr.Y(D.Height + 200));
    C.Pen = {grey, 1, platform::psSolid};
    // LineTo carries on from where Line left the pen, so each support is outlined along its top
    // and its inner face only.
    Line(C, fr.EX(-g - 100), fr.Y(D.Height + 2), fr.EX(g), fr.Y(D.Height + 2));
    C.LineTo(fr.EX(g), fr.Y(D.Height + 200));
    Line(C, fr.EX(Ls - g), fr.Y(D.Height + 200), fr.EX(Ls - g), fr.Y(D.Height + 2));
    C.LineTo(fr.EX(Ls + g + 100), fr.Y(D.Height + 2));
    // 3. Support centre lines.
    C.Pen = {grey, 1, platform::psDashDotDot};
    Line(C, fr.EX(0), fr.Y(0), fr.EX(0), fr.Y(D.Height));
    Line(C, fr.EX(Ls), fr.Y(0), fr.EX(Ls), fr.Y(D.Height));
    // 4. Dimensions, each label clear of every line: two rows under the beam,
    // the second below the first row's ticks.
    const int below = fr.Y(D.Height);
    DwgLabelBackColour = platform::clWhite;
    const int lh = FontAscent(C) + FontDescent(C);
    const int row1 = below + lh + DimLabelGap + 2;
    const int row2 = row1 + lh + DimLabelGap + 12;
    DrawVertDimension(C, fr.EX(-g - 100), fr.Y(0), fr.Y(D.dTens), pw, std::to_string(D.dTens), taRight, true);
    if (D.CompBarCount > 0)
      DrawVertDimension(C, fr.EX(Ls + g + 100), fr.Y(0), fr.Y(D.dComp), pw, std::to_string(D.dComp), taLeft,
                        true);
    // 5. Section.
    C.Pen = {grey, 2, platform::psSolid};
    C.Brush = {RCConcreteFill, platform::bsSolid};
    C.Rectangle(fr.SX(0), fr.Y(0), fr.SX(D.Breadth), fr.Y(D.Height));
    DrawHorzDimension(C, fr.SX(0), fr.SX(D.Breadth), row1, pw, std::to_string(D.Breadth), taCentre, true);
    DrawHorzDimension(C, fr.EX(-g), fr.EX(g), row2, pw, std::to_string(D.BearLen), taCentre, true);
    DrawHorzDimension(C, fr.EX(Ls - g), fr.EX(Ls + g), row2, pw, std::to_string(D.BearLen), taRight, true);
    DrawVertDimension(C, fr.SX(D.Breadth) + tX / 2, fr.Y(0), fr.Y(D.Height), pw, std::to_string(D.Height),
                      taLeft, true);
    // 6. Main bar in elevation, turned up at both ends.
    const int tb = o.TensBar;
    const int rt = o.BendRadius;
    // The same bend radius as rt but in pixels: rt goes through the frame along the beam, rtp
    // serves directly as the arc radius and height.
    const int rtp = static_cast<int>(std::ceil(BendFactor(D.TensBarDiam1) * D.TensBarDiam1 * f));
    const int halfT = (D.TensBarDiam1 + 1) / 2;
    // Centres of the upturned legs, measured from the left support's centre line. With 30 mm
    // cover, a 20 mm bar and a 100 mm bearing, legL is 30 + 10 - 50 = -10, just outside that line.
    const int legL = D.Cover + halfT - g, legR = Ls + g - D.Cover - halfT;
    const int yb = fr.Y(D.dTens);
    // The straight part runs one pixel into each bend so that rounding leaves no seam.
    DrawShadedBar(C, fr.EX(legL + rt) - 1, yb, fr.EX(legR - rt) + 1, yb, tb);
    DrawShadedBend(C, fr.EX(legL + rt), yb - rtp, rtp, 180, 270, tb);
    DrawShadedBend(C, fr.EX(legR - rt), yb - rtp, rtp, 270, 360, tb);
    DrawShadedBar(C, fr.EX(legL) - 1, yb - rtp, fr.EX(legL) - 1, yb - rtp - 5 * tb, tb);
    DrawShadedBar(C, fr.EX(legR), yb - rtp, fr.EX(legR), yb - rtp - 5 * tb, tb);
    // 7. Top bar.
    const int yT = D.CompBarCount >= 1 ? D.dComp : D.Cover + D.LinkDiam + D.CompBarDiam / 2;
    if (D.CompBarCount >= 1 || D.LinksReqd)
      DrawShadedBar(C, fr.EX(legL), fr.Y(yT), fr.EX(legR), fr.Y(yT), o.TopBar);
    // 8. Links.
    const int rlp = Round(BendFactor(D.LinkDiam) * D.LinkDiam * f);
    if (D.LinksReqd)
      for (int x : o.LinkX) DrawLinkLeg(C, x, o.LinkTop, x, o.LinkBottom, rlp, o.LinkBar);
    // 9. Break.
    if (o.Broken) {
      // The white zigzag band, about 80 mm wide and reaching 25 mm past the beam above and below,
      // wipes out what is under it. It therefore has to come after the concrete, bars and links.
      const int a = Round(50 * f);
      const int m = fr.Y(D.Height / 2.0);
      const int e1 = fr.EX(Ls / 2.0 - 40), e2 = fr.EX(Ls / 2.0 + 40);
      const int top = fr.Y(-25), bot = fr.Y(D.Height + 25);
      C.Pen = {platform::clWhite, 1, platform::psSolid};
      C.Brush = {platform::clWhite, platform::bsSolid};
      C.Polygon({{e1, top},
                 {e1, m - a},
                 {e1 + a, m - a / 2},
                 {e1 - a, m + a / 2},
                 {e1, m + a - a / 2},
                 {e1, bot},
                 {e2, bot},
                 {e2, m + a - a / 2},
                 {e2 - a, m + a / 2},
                 {e2 + a, m - a / 2},
                 {e2, m - a},
                 {e2, top},
                 {e1, top}});
    }
    // The span's label stands at mid-span, just under the soffit: drawn after
    // the break, whose white band reaches below the beam.
    DrawHorzDimension(C, fr.EX(0), fr.EX(Ls), row1, pw, std::to_string(Round(1000.0 * L)), taCentre, true);
    // 10. Link label.
    if (D.LinksReqd && o.LinkX.size() >= 2 && o.LinkX[1] > o.LinkX[0])
      DrawBoxedText(C, fr.EX(Ls / 2.0), o.LinkTop + (o.LinkBottom - o.LinkTop) * 3 / 4, o.LinkLabel, taCentre,
                    false);
    // 11. Section link.
    const int lx = D.Cover + (D.LinkDiam + 1) / 2;
    DrawSectionLink(C, fr.SX(lx), o.LinkTop, fr.SX(D.Breadth - lx), o.LinkBottom, rlp, o.LinkBar);
    // 12, 13. Section bars.
    for (const auto& b : o.SectionBars) DrawBarSection(C, b.X, b.Y, b.Size);
    // 14, 15. Labels; in a shallow section the top bars' label stands above the main bars'.
    const int mainBase = fr.Y(D.dTens - 2 * D.TensBarDiam1);
    DrawBoxedText(C, fr.SX(D.Breadth / 2.0), mainBase, o.MainLabel, taCentre, false);
    if (!o.TopLabel.empty())
      DrawBoxedText(C, fr.SX(D.Breadth / 2.0), std::min(fr.Y(yT) + Round(4.0 * tX / 3), mainBase - lh - 1),
                    o.TopLabel, taCentre, false);
    // 16. Frame.
    if (CurrentChartOptions.BorderWidth > 0) {
      C.Pen = {grey, CurrentChartOptions.BorderWidth, platform::psSolid};
      // A clear brush keeps the frame's rectangle from painting over the finished drawing.
      C.Brush.Style = platform::bsClear;
      C.Rectangle(Left, Top, Right, Bottom);
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "An error occurred while drawing RC beam item " + std::to_string(ItemId), e.what());
  }
}

// Falls back to a blank strip one pixel high when a canvas cannot be had or an exception occurs.
// The width is clamped because the bitmap size is held in 16 bits.
TBMP RCBeamDrawingBitmap(int ItemId, int Width) {
  TBMP out = BlankBMP({static_cast<std::uint16_t>(std::clamp(Width, 1, 65535)), 1});
  try {
    // The height depends on the text height, which needs a canvas, so a one-pixel canvas serves
    // for measuring before the real one is made.
    auto probe = platform::MakeBitmapCanvas(1, 1);
    if (!probe) return out;
    const int h = std::max(1, RCBeamDrawingHeight(probe->Canvas(), ItemId, Width, 2.0f));
    auto c = platform::MakeBitmapCanvas(Width, h);
    DrawRCBeam(ItemId, 0, 0, c->Width(), c->Height(), c->Canvas());
    out = BitmapOf(*c);
  } catch (const std::exception& e) {
    ShowErrorBox(
        "Error",
        "An error occurred while trying to print the RC beam drawing, item " + std::to_string(ItemId),
        e.what());
  }
  return out;
}

TJPEG RCBeamDrawingJPEG(int ItemId, int Width) { return EncodeJPEG(RCBeamDrawingBitmap(ItemId, Width)); }
