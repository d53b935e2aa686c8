/*
 * Paints steel details straight onto the canvas passed in, so a drawing is built up by the order
 * of the calls and later shapes cover earlier ones. Shapes are made of polygons, rectangles and
 * short lines, with fills and darker outlines taken mostly from the colour settings. A dimension
 * draws its line first and then hands the label to the boxed text routine, which measures the font
 * set at that moment. Nothing is kept between calls but the label back colour and the canvas's own
 * pen, brush and font, so a caller sets the font first and resets what it needs afterwards.
 */
#include "loads/detail_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/colours_fonts.h"
#include "core/settings.h"
#include "loads/chart_options.h"
#include "platform/system.h"

using platform::TCanvas;
using platform::TColor;
using platform::TPoint;

// Read at the moment a label is drawn, so a change affects later labels and not those already
// painted.
platform::TColor DwgLabelBackColour = platform::clWhite;

namespace {

// Halves to the even neighbour.
int Rounded(double X) { return static_cast<int>(std::nearbyint(X)); }

void Line(TCanvas& Cnv, int X1, int Y1, int X2, int Y2) {
  Cnv.MoveTo(X1, Y1);
  Cnv.LineTo(X2, Y2);
}

void Polyline(TCanvas& Cnv, const std::vector<TPoint>& Points) {
  // Points[0] is read next, so an empty list has to leave here.
  if (Points.empty()) return;
  Cnv.MoveTo(Points[0].X, Points[0].Y);
  for (std::size_t i = 1; i < Points.size(); ++i) Cnv.LineTo(Points[i].X, Points[i].Y);
}

// Fill in the colour and outline one shade darker.
void FillAndOutline(TCanvas& Cnv, TColor Fill) {
  // Brush style and pen width are not touched, so callers that need a solid fill or a thin outline
  // set them themselves.
  Cnv.Brush.Color = Fill;
  Cnv.Pen.Color = DarkenColor(Fill, 3);
}

void SettingRectangle(TCanvas& Cnv, int Setting, int X1, int Y1, int X2, int Y2) {
  FillAndOutline(Cnv, GetSettingColor(Setting));
  Cnv.Rectangle(X1, Y1, X2, Y2);
}

// The canvas has no ellipse: a circle as a polygon fine enough that its
// facets stay under a pixel at bolt sizes.
void Circle(TCanvas& Cnv, int X1, int Y1, int X2, int Y2) {
  const double cx = (X1 + X2) / 2.0, cy = (Y1 + Y2) / 2.0;
  const double rx = std::abs(X2 - X1) / 2.0, ry = std::abs(Y2 - Y1) / 2.0;
  // Two facets per pixel of radius, held between 8 and 64: radius 3 gives 6 and is raised to 8,
  // radius 10 gives 20, radius 40 gives 80 and is cut to 64.
  const int n = std::clamp(static_cast<int>(std::max(rx, ry)) * 2, 8, 64);
  std::vector<TPoint> pts;
  pts.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double a = 2 * 3.14159265358979323846 * i / n;
    pts.push_back({Rounded(cx + rx * std::cos(a)), Rounded(cy - ry * std::sin(a))});
  }
  Cnv.Polygon(pts);
}

// Device 0 counts as the screen; DrawHorzBreak treats other values as printed output.
bool OnScreen() { return CurrentChartOptions.Device == 0; }

}  // namespace

int FontAscent(TCanvas& Cnv) {
  const int h = Cnv.TextMetricHeight();
  // Taking the descent off the height, rather than computing four fifths, makes ascent and descent
  // add up to the full height: 16 gives 13 and 3, where 4 * 16 / 5 would give 12.
  return h - h / 5;
}

int FontDescent(TCanvas& Cnv) { return Cnv.TextMetricHeight() / 5; }

void SetFontPixels(TCanvas& Cnv, int Pixels) {
  // A canvas that reports no resolution is taken as 96 pixels per inch, which also avoids dividing
  // by zero.
  const int ppi = Cnv.PixelsPerInch() > 0 ? Cnv.PixelsPerInch() : 96;
  // At 96 pixels per inch a 23 pixel line is 17.25 points high, and dividing by 1.15 gives size
  // 15. Tiny heights still get size 1.
  Cnv.Font.Size = std::max(1, Rounded(Pixels * 72.0 / ppi / 1.15));
}

void SortPair(int& A, int& B) {
  if (A > B) std::swap(A, B);
}

void DrawISection(TCanvas& Cnv, int X1, int X2, int X3, int X4, int Y1, int Y2, int Y3, int Y4, TColor Colour,
                  platform::TBrushStyle BrushStyle) {
  // Flange tips and web faces may come in either order; the Y values are not sorted and must
  // already run downwards.
  SortPair(X2, X3);
  SortPair(X1, X4);
  const int t = std::abs(Y2 - Y1);
  // The two offsets turn each root corner into three points. A flange 10 thick gives 1 and 6, so
  // the upper left fillet runs (X2 - 6, Y2), (X2 - 1, Y2 + 1), (X2, Y2 + 6).
  const int r1 = Rounded(0.1 * t), r6 = Rounded(0.6 * t);
  Cnv.Brush.Color = Colour;
  Cnv.Pen.Color = Colour;
  Cnv.Brush.Style = BrushStyle;
  Cnv.Pen.Width = 2;
  // The 20 points walk once round the outline, down the left side and back up the right. Swapping
  // two of them would make the outline cross itself.
  Cnv.Polygon({{X1, Y1},      {X1, Y2},           {X2 - r6, Y2}, {X2 - r1, Y2 + r1}, {X2, Y2 + r6},
               {X2, Y3 - r6}, {X2 - r1, Y3 - r1}, {X2 - r6, Y3}, {X1, Y3},           {X1, Y4},
               {X4, Y4},      {X4, Y3},           {X3 + r6, Y3}, {X3 + r1, Y3 - r1}, {X3, Y3 - r6},
               {X3, Y2 + r6}, {X3 + r1, Y2 + r1}, {X3 + r6, Y2}, {X4, Y2},           {X4, Y1}});
}

void DrawConnectorFace(TCanvas& Cnv, int X1, int Y1, int X2, int Y2) {
  SettingRectangle(Cnv, cfgDwgColourConnectorFace, X1, Y1, X2, Y2);
}

void DrawConnectorEdge(TCanvas& Cnv, int X1, int Y1, int X2, int Y2) {
  SettingRectangle(Cnv, cfgDwgColourConnectorEdge, X1, Y1, X2, Y2);
}

void DrawWeld(TCanvas& Cnv, int X1, int Y1, int X2, int Y2) {
  // The interior bounds below are taken one pixel inwards from these corners, so the corners must
  // be in ascending order.
  SortPair(X1, X2);
  SortPair(Y1, Y2);
  const TColor weld = GetSettingColor(cfgDwgColourWeld);
  Cnv.Pen.Width = 1;
  // The canvas has no hatched brush: the outline over a clear interior, then
  // the hatch lines on the 8-pixel grid a hatched brush would use.
  Cnv.Brush = {weld, platform::bsClear};
  Cnv.Pen.Color = DarkenColor(weld, 3);
  Cnv.Rectangle(X1, Y1, X2, Y2);
  Cnv.Pen.Color = weld;
  // Lines y - x = c, c a multiple of 8, inside the interior.
  const int ix1 = X1 + 1, iy1 = Y1 + 1, ix2 = X2 - 1, iy2 = Y2 - 1;  // exclusive right and bottom
  // A weld 2 pixels or less across has no interior and gets its outline alone.
  if (ix1 < ix2 && iy1 < iy2) {
    // Starts at the upper right interior pixel, where y - x is smallest, and rounds down to a
    // multiple of 8. The double remainder is needed because % keeps the sign: -7 gives -7, then 1,
    // so c becomes -8.
    int c = iy1 - (ix2 - 1);
    c -= ((c % 8) + 8) % 8;
    for (; c <= (iy2 - 1) - ix1; c += 8) {
      // The x range in which the line lies inside both the columns and the rows. For a weld from
      // (10, 20) to (30, 30) and c = 0 it is 21 to 28.
      const int lo = std::max(ix1, iy1 - c), hi = std::min(ix2 - 1, iy2 - 1 - c);
      // Rounding c down can put the first line wholly outside the interior: c = -8 in the same
      // weld gives 29 to 28.
      if (lo > hi) continue;
      // The end is passed as one past the last interior pixel, to suit a LineTo that stops short
      // of its end point.
      Line(Cnv, lo, lo + c, hi + 1, hi + 1 + c);
    }
  }
  Cnv.Brush.Style = platform::bsSolid;
}

void DrawBoxedText(TCanvas& Cnv, int X, int Y, const std::string& Text, int Alignment, bool Drop) {
  // The style is put back at the end, while the pen and brush colours stay changed.
  const platform::TBrushStyle style = Cnv.Brush.Style;
  Cnv.Brush.Style = platform::bsSolid;
  Cnv.Brush.Color = DwgLabelBackColour;
  Cnv.Pen.Color = DwgLabelBackColour;
  const int ascent = FontAscent(Cnv), descent = FontDescent(Cnv);
  const int w = Cnv.TextWidth(Text);
  if (Drop) Y += ascent / 2;
  // The horizontal part of the alignment places the text; only a plain
  // horizontal alignment has a box behind it.
  const int horz = Alignment & taCentre;
  // The mask drops the vertical bits: taRight + taBaseline is 26, and 26 & 6 is 2, which is
  // taRight. A centred text 30 wide at X = 100 starts at 85.
  const int left = horz == taRight ? X - w : horz == taCentre ? X - w / 2 : X;
  // Compares the whole alignment, not the masked part, so 26 places its text like taRight but gets
  // no box.
  if (Alignment == taLeft || Alignment == taRight || Alignment == taCentre)
    Cnv.Rectangle(left, Y - ascent, horz == taCentre ? X + w / 2 : left + w, Y + descent);
  // The text is placed by its top, so the ascent is taken off the baseline.
  Cnv.TextOut(left, Y - ascent, Text);
  Cnv.Brush.Style = style;
}

void DrawCentredCaption(TCanvas& Cnv, int X1, int X2, int Y, const std::string& Text, int Percent,
                        int VertAlign) {
  // Kept because the size is changed twice below, first by Percent and then by the fitting loop.
  const int size = Cnv.Font.Size;
  Cnv.Font.Bold = true;
  Cnv.Font.Size = std::max(1, std::abs(platform::MulDiv(size, Percent, 100)));
  const platform::TBrushStyle style = Cnv.Brush.Style;
  // The loop below takes off one point at a time until the text and two spaces of margin fit. A
  // caption that starts at 7 points or less is not shrunk, even when it is too wide.
  Cnv.Brush.Style = platform::bsClear;
  while (Cnv.TextWidth(Text + "  ") > X2 - X1 && std::abs(Cnv.Font.Size) > 7) Cnv.Font.Size -= 1;
  const int w = Cnv.TextWidth(Text);
  const int top = VertAlign == taBaseline ? Y - FontAscent(Cnv) : Y;
  Cnv.TextOut((X1 + X2) / 2 - w / 2, top, Text);
  // The styles are cleared rather than restored, so a caller that had bold set must set it again.
  Cnv.Font.Bold = false;
  Cnv.Font.Italic = false;
  Cnv.Font.Underline = false;
  Cnv.Font.Size = size;
  Cnv.Brush.Style = style;
}

void DrawHexagon(TCanvas& Cnv, int X, int Y, int Radius) {
  // Radius runs from the centre to a corner, and 0.866 of it is the distance to a flat side:
  // radius 10 gives 9. Corners point left and right, flats lie at top and bottom.
  const int h = Rounded(0.866 * Radius);
  Cnv.Polygon({{X - Radius, Y},
               {X - Radius / 2, Y - h},
               {X + Radius / 2, Y - h},
               {X + Radius, Y},
               {X + Radius / 2, Y + h},
               {X - Radius / 2, Y + h}});
}

void DrawGradientRect(TCanvas& Cnv, int X1, int Y1, int X2, int Y2, TColor Colour1, TColor Colour2,
                      bool Vertical) {
  // Sorting has to come before the inset, or reversed corners would move apart instead of
  // together.
  SortPair(X1, X2);
  X1 += 2;
  X2 -= 2;
  SortPair(Y1, Y2);
  const TColor c1 = LightenColor(Colour1, 2), c2 = LightenColor(Colour2, 2);
  // The filled area: (X1 + 1, Y1 + 1) up to but not including (X2 - 1, Y2 - 1).
  const int left = X1 + 1, top = Y1 + 1, right = X2 - 1, bottom = Y2 - 1;
  // A rectangle needs more than 6 pixels of width and 2 of height to have a filled area. Leaving
  // here also covers sides that crossed during the inset.
  if (left >= right || top >= bottom) return;
  const platform::TPen pen = Cnv.Pen;
  const int steps = Vertical ? bottom - top : right - left;
  // One line per row or column. With 5 steps the shares are 100, 75, 50, 25 and 0; a single step
  // takes colour 1 whole, as the formula would divide by zero.
  for (int i = 0; i < steps; ++i) {
    // Percent of colour 1: 100 at the first row or column, falling to the last.
    const int pct = steps > 1 ? 100 - i * 100 / (steps - 1) : 100;
    Cnv.Pen = {ColorMix(c1, c2, pct), 1, platform::psSolid};
    if (Vertical)
      Line(Cnv, left, top + i, right, top + i);
    else
      Line(Cnv, left + i, top, left + i, bottom);
  }
  Cnv.Pen = pen;
}

void DrawHorzDimensionLine(TCanvas& Cnv, int X1, int X2, int Y, int PenWidth) {
  SortPair(X1, X2);
  Cnv.Pen = {platform::clBlack, PenWidth, platform::psSolid};
  // The far end is drawn one pen width short of X2, so a thick tick stays within the measured
  // length.
  const int L = X2 - X1, xe = X2 - PenWidth;
  Line(Cnv, X1, Y, xe, Y);
  const int a = L > 12 ? 5 : -5;  // inside pointing out, or outside pointing in
  Line(Cnv, X1 + a, Y + 5, X1, Y);
  Line(Cnv, X1, Y, X1 + a, Y - 5);
  Line(Cnv, X1, Y - 10, X1, Y + 10);
  // The far arrowhead mirrors the near one, so the sign of a turns both together.
  Line(Cnv, xe - a, Y + 5, xe, Y);
  Line(Cnv, xe, Y, xe - a, Y - 5);
  Line(Cnv, xe, Y - 10, xe, Y + 10);
}

void DrawVertDimensionLine(TCanvas& Cnv, int X, int Y1, int Y2, int PenWidth) {
  Cnv.Pen = {platform::clBlack, PenWidth, platform::psSolid};
  // The ends are not sorted: the barbs run down from Y1 and up from here, so callers pass the
  // upper end as Y1.
  const int ye = Y2 - PenWidth;
  Line(Cnv, X, Y1, X, ye);
  Line(Cnv, X - 5, Y1 + 5, X, Y1);
  Line(Cnv, X, Y1, X + 5, Y1 + 5);
  Line(Cnv, X - 10, Y1, X + 10, Y1);
  Line(Cnv, X - 5, ye - 5, X, ye);
  Line(Cnv, X, ye, X + 5, ye - 5);
  Line(Cnv, X - 10, ye, X + 10, ye);
}

void DrawHorzDimension(TCanvas& Cnv, int X1, int X2, int Y, int PenWidth, const std::string& Text,
                       int Alignment, bool Clear) {
  // Both ways out of this routine put this size back, as the label may be drawn one point smaller.
  const int size = Cnv.Font.Size;
  SortPair(X1, X2);
  DrawHorzDimensionLine(Cnv, X1, X2, Y, PenWidth);
  const int L = X2 - X1, xe = X2 - PenWidth;
  int w = Cnv.TextWidth(Text);
  // A single step down, not a loop: a label that is still too wide is moved outside the line
  // below.
  if (std::abs(Cnv.Font.Size) > 6 && w + 5 > L) {
    Cnv.Font.Size -= 1;
    w = Cnv.TextWidth(Text);
  }
  if (Clear) {
    // Above the line between the arrowheads, else beside the line's far end.
    const int ascent = FontAscent(Cnv), descent = FontDescent(Cnv);
    // Leaves the gap and the 5 pixel arrowhead free at both ends: on a line of 100 a label may be
    // up to 84 wide.
    if (w + 2 * (DimLabelGap + 5) <= L) {
      const int x = Alignment == taLeft    ? X1 + DimLabelGap + 5
                    : Alignment == taRight ? xe - DimLabelGap - 5
                                           : (X1 + X2) / 2;
      // The box reaches one descent below the baseline, so this puts its lower edge DimLabelGap
      // pixels above the line.
      DrawBoxedText(Cnv, x, Y - DimLabelGap - descent, Text, Alignment, false);
    } else if (Alignment == taRight) {
      // Lowering the baseline by half of ascent minus descent centres the text on the line: 13 and
      // 3 give Y + 5, so the box spans Y - 8 to Y + 8.
      DrawBoxedText(Cnv, X1 - 10 - DimLabelGap, Y + (ascent - descent) / 2, Text, taRight, false);
    } else {
      DrawBoxedText(Cnv, X2 + 10 + DimLabelGap, Y + (ascent - descent) / 2, Text, taLeft, false);
    }
    Cnv.Pen.Width = 1;
    Cnv.Font.Size = size;
    return;
  }
  w += 5;
  int x;
  // Without Clear the label sits over the line, where its box hides part of it, and one that does
  // not fit moves past an end.
  if (w > L)
    x = Alignment == taLeft ? X2 + 5 : X1 - 5;
  else if (Alignment == taLeft)
    x = X1 + 10;
  else if (Alignment == taRight)
    x = X2 - 10;
  else
    x = (X1 + X2) / 2;
  DrawBoxedText(Cnv, x, Y + Cnv.TextHeight(Text) / 4, Text, Alignment, false);
  Cnv.Pen.Width = 1;
  Cnv.Font.Size = size;
}

void DrawVertDimension(TCanvas& Cnv, int X, int Y1, int Y2, int PenWidth, const std::string& Text,
                       int Alignment, bool Clear) {
  DrawVertDimensionLine(Cnv, X, Y1, Y2, PenWidth);
  if (Clear) {
    // Beside the line, past the ticks at its ends.
    const int ascent = FontAscent(Cnv), descent = FontDescent(Cnv);
    // The ticks reach 10 pixels to either side of the line, so the box starts 13 pixels away.
    const int x = Alignment == taRight ? X - 10 - DimLabelGap : X + 10 + DimLabelGap;
    DrawBoxedText(Cnv, x, (Y1 + Y2) / 2 + (ascent - descent) / 2, Text,
                  Alignment == taRight ? taRight : taLeft, false);
  } else {
    DrawBoxedText(Cnv, X, Cnv.TextHeight(Text) / 3 + (Y1 + Y2) / 2, Text, Alignment, false);
  }
  Cnv.Pen.Width = 1;
}

void DrawHorzBreak(TCanvas& Cnv, int X1, int X2, int Y, TColor Above, TColor Below) {
  const int D = X2 - X1;
  // The zigzag takes up the middle tenth of the edge. From X1 = 0 to X2 = 200 its points are 90,
  // 94, 106 and 110, with the peaks 10 pixels above and below Y. With X1 > X2, D is negative and
  // the shape is mirrored.
  const TPoint p0{X1 + platform::MulDiv(D, 45, 100), Y}, p1{X1 + platform::MulDiv(D, 47, 100), Y - D / 20},
      p2{X1 + platform::MulDiv(D, 53, 100), Y + D / 20}, p3{X1 + platform::MulDiv(D, 55, 100), Y};
  Cnv.Brush.Style = platform::bsSolid;
  TColor c1, c2;
  if (OnScreen()) {
    // Zero and negative colour values count as not known too, so a plain 0 is replaced as clNone
    // is.
    c1 = Above == platform::clNone || Above <= 0 ? platform::RGB(0, 255, 0) : Above;
    c2 = Below == platform::clNone || Below <= 0 ? platform::RGB(255, 0, 0) : Below;
    Cnv.Pen.Width = Cnv.PixelsPerInch() <= 96 ? 1 : 2;
  } else {
    c1 = platform::clWhite;
    c2 = GetSettingColor(cfgDwgColourSupportFace);
  }
  // The two triangles share the slanting edge from p1 to p2, which forms the middle stroke of the
  // break.
  Cnv.Brush.Color = c2;
  Cnv.Pen.Color = c2;
  Cnv.Polygon({p0, p1, p2});
  Cnv.Brush.Color = c1;
  Cnv.Pen.Color = c1;
  Cnv.Polygon({p1, p2, p3});
  Cnv.Brush.Color = platform::clWhite;
  // The direction of the edge picks which side's colour is darkened for the line drawn over both
  // triangles.
  Cnv.Pen.Color = X1 < X2 ? DarkenColor(c2, 7) : DarkenColor(c1, 7);
  Polyline(Cnv, {{X1, Y}, p0, p1, p2, p3, {X2, Y}});
}

void DrawVertBreak(TCanvas& Cnv, int X, int Y1, int Y2, TColor Left) {
  // Percent of the height, cut to whole pixels: with 200 between the ends, p(46) is 92 and p(3) is
  // 6.
  auto p = [&](int n) { return (Y2 - Y1) * n / 100; };
  const TPoint p0{X, Y1 + p(46)}, p1{X - p(3), Y1 + p(48)}, p2{X + p(3), Y1 + p(52)}, p3{X, Y1 + p(54)};
  const TColor c = Left == platform::clNone || Left <= 0 ? platform::clWhite : Left;
  Cnv.Brush.Style = platform::bsSolid;
  Cnv.Brush.Color = c;
  Cnv.Pen.Color = c;
  Cnv.Polygon({p0, p1, p2});
  FillAndOutline(Cnv, GetSettingColor(cfgDwgColourBeamFace));
  // Undoes the darker outline just set, so no edge shows round the triangle.
  Cnv.Pen.Color = Cnv.Brush.Color;
  Cnv.Polygon({p1, p2, p3});
  Cnv.Brush.Color = platform::clWhite;
  Cnv.Pen.Color = platform::clBlack;
  Polyline(Cnv, {{X, Y1}, p0, p1, p2, p3, {X, Y2}});
}

void DrawBolt(TCanvas& Cnv, int X, int Y, int Size) {
  const int r = Rounded(Size / 2.0);
  Cnv.Pen.Width = 1;
  // The nut goes first, since the bolt end is painted over its middle. Size 20 gives a hexagon of
  // radius 18 and a circle of radius 10.
  FillAndOutline(Cnv, GetSettingColor(cfgDwgColourNutFace));
  DrawHexagon(Cnv, X, Y, 9 * Size / 10);
  FillAndOutline(Cnv, GetSettingColor(cfgDwgColourBoltEnd));
  Circle(Cnv, X - r, Y - r, X + r, Y + r);
}

void DrawBoltHead(TCanvas& Cnv, int X, int Y, int Size) {
  Cnv.Pen.Width = 1;
  FillAndOutline(Cnv, GetSettingColor(cfgDwgColourNutFace));
  DrawHexagon(Cnv, X, Y, 3 * Size / 4);
}

void DrawHorzBoltSide(TCanvas& Cnv, int XA, int XB, int Y, int Diameter) {
  // Half the shank's thickness, and half the height of the blocks at the plate faces: diameter 12
  // gives 6 and 10.
  const int r = Rounded(Diameter / 2.0), h = Rounded(10.0 * Diameter / 12);
  int S, T, U;
  if (XB > XA) {
    // S is the shank's outer end, T and U the outer sides of the blocks at XB and XA. With h = 10,
    // XA = 100 and XB = 140 they are 85, 150 and 90, so the shank shows 5 pixels beyond the block
    // at XA.
    S = XA - 3 * h / 2;
    T = XB + h;
    U = XA - h;
  } else {
    S = XA + 3 * h / 2;
    T = XB - h;
    U = XA + h;
  }
  const int L = std::abs(S - XB);
  const TColor section = GetSettingColor(cfgDwgColourBoltSection);
  Cnv.Brush.Color = section;
  Cnv.Pen = {platform::RGB(216, 216, 216), 1, platform::psSolid};
  Cnv.Rectangle(S, Y - r, XB, Y + r);
  Cnv.Pen.Color = DarkenColor(section, 4);
  // The left end of the shank in either direction, so the thread lines can step to the right from
  // it.
  const int E = XB > XA ? S : XB;
  // Stopping 5 short of the length keeps the slanting lines, 3 pixels wide each, inside the shank.
  for (int i = 0; i <= L - 5; ++i)
    if (i % 3 == 0) Line(Cnv, E + i, Y - r, E + i + 3, Y + r);
  // The blocks come after the shank because the one at XA covers part of it. Two colours, split at
  // the axis, give them facets.
  FillAndOutline(Cnv, GetSettingColor(cfgDwgColourNutFacet1));
  Cnv.Pen.Width = 1;
  Cnv.Rectangle(XB, Y - h, T, Y);
  Cnv.Rectangle(U, Y - h, XA, Y);
  FillAndOutline(Cnv, GetSettingColor(cfgDwgColourNutFacet2));
  Cnv.Rectangle(XB, Y, T, Y + h);
  Cnv.Rectangle(U, Y, XA, Y + h);
}

void DrawVertBoltSide(TCanvas& Cnv, int X, int YA, int YB, int Diameter) {
  const int r = Rounded(Diameter / 2.0), h = Rounded(10.0 * Diameter / 12);
  int S, T, U;
  if (YB > YA) {
    // The shank stands out by 5/3 of h in this direction and 3/2 in the other: 16 and 15 pixels
    // for h = 10.
    S = YA - 5 * h / 3;
    T = YB + h;
    U = YA - h;
  } else {
    S = YA + 3 * h / 2;
    T = YB - h;
    U = YA + h;
  }
  const int L = std::abs(S - YB);
  const TColor section = GetSettingColor(cfgDwgColourBoltSection);
  Cnv.Brush.Color = section;
  Cnv.Pen = {platform::RGB(216, 216, 216), 1, platform::psSolid};
  Cnv.Rectangle(X - r, S, X + r, YB);
  Cnv.Pen.Color = DarkenColor(section, 4);
  for (int i = 2; i <= L; i += 2) {
    // Both cases step down from the shank's upper end, which is S when YB lies below YA and YB
    // otherwise.
    if (YB > YA)
      Line(Cnv, X - r, S + i + 1, X + r, S + i);
    else
      Line(Cnv, X - r, YB + i, X + r, YB + i - 1);
  }
  FillAndOutline(Cnv, GetSettingColor(cfgDwgColourNutFacet1));
  Cnv.Pen.Width = 1;
  Cnv.Rectangle(X - h, YB, X, T);
  Cnv.Rectangle(X - h, U, X, YA);
  FillAndOutline(Cnv, GetSettingColor(cfgDwgColourNutFacet2));
  Cnv.Rectangle(X, YB, X + h, T);
  Cnv.Rectangle(X, U, X + h, YA);
}
