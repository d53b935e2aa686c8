// The elevation of a steel beam between its supports with its web openings to
// scale, numbered and dimensioned from R1, with the stiffener plates the check
// chose.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/colours_fonts.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "loads/detail_drawing.h"
#include "platform/bitmap_canvas.h"
#include "sections/section_picture.h"
#include "sections/steel_section.h"
#include "steelbeam/web_opening.h"

namespace {

using platform::TCanvas;

// Halves to even, as the drawing's scale rules expect.
int RoundEven(double x) { return static_cast<int>(std::nearbyint(x)); }

// The outline of an opening of its own shape, in drawing units (mm): a
// circle, or a slot with round ends as high as it is; a rectangle is drawn
// as one.
std::vector<platform::TPoint> RoundOutline(double xs, double yt, double Len, double Ht, bool Circle,
                                           const std::function<platform::TPoint(double, double)>& At) {
  // The two loops both include their end angles, so the outline has 2 x 25 = 50 points. The
  // straight top and bottom of a slot are the polygon's edges between the two halves.
  constexpr int Steps = 24;  // per half turn
  constexpr double Pi = 3.14159265358979323846;
  // A circle takes its radius from Len, so left and right fall on the same centre. A 600 x 300
  // slot at xs = 1000 has r = 150, left = 1150 and right = 1450.
  const double r = (Circle ? Len : Ht) / 2, yc = yt + Ht / 2;
  const double left = xs + r, right = xs + Len - r;
  std::vector<platform::TPoint> pts;
  // The right-hand half from the top down, then the left-hand half back up.
  for (int i = 0; i <= Steps; ++i) {
    const double a = Pi * i / Steps;
    pts.push_back(At(right + r * std::sin(a), yc - r * std::cos(a)));
  }
  for (int i = 0; i <= Steps; ++i) {
    const double a = Pi * i / Steps;
    pts.push_back(At(left - r * std::sin(a), yc + r * std::cos(a)));
  }
  return pts;
}

}  // namespace

// Gives the beam's depth at the scale that fits its width, with half as much again, plus a text
// row for each opening and one more. At Width 800, depth 500 mm, a 6 m span, two openings, 16 px
// text and Factor 1.5 that is 93.75 + 72, so 166 px. With no section or loads only the text rows
// remain; the 400 keeps the divisor above zero.
int TBaseHoleList::OpeningsPictureHeight(TCanvas& Cnv, int Width, double Factor) {
  TBaseStlSection* s = StlSec();
  const double D = s ? s->Depth : 0;
  const double L = Loads ? Loads->Span() : 0;
  return RoundEven(Width * 1.5 * D / (1000 * L + 400) + Cnv.TextHeight("X") * (Count() + 1) * Factor);
}

// Draws the beam first and the openings over it. The beam has one try block and each opening its
// own, so an error in one opening is reported and the next is still drawn.
void TBaseHoleList::DrawOpenings(TCanvas& Cnv, const platform::TRect& R) {
  SpecToFont(Cnv.Font, GetSettingFontSpec(cfgConnDwgFont));
  const int fontSize = Cnv.Font.Size;
  TBaseStlSection* sec = StlSec();
  const double D = sec ? sec->Depth : 0, T = sec ? sec->FlangeT : 0, r = sec ? sec->RootRad : 0;
  const double L = Loads ? Loads->Span() : 0;
  const int n = Count();
  const platform::TColor F = GetSettingColor(cfgDwgColourBeamFlangeEdge);
  const platform::TColor Wc = GetSettingColor(cfgDwgColourBeamFace);
  // Pixels per mm that fit the span with 200 mm at each end: 1280 px for a 6 m span give 1280/6400
  // = 0.2. The height has its own scale below, and the smaller of the two is used so that the
  // drawing fits both ways.
  const double sx = (R.Right - R.Left) / (1000 * L + 400);
  const double sy = (R.Bottom - R.Top) / ((n * 0.15 + 1) * D + 100);
  double s;
  int X0;
  if (sy > sx) {
    s = sx;
    X0 = R.Left + RoundEven(200 * s);
  } else {
    // Here the height limits the scale, so width is left over and the span is centred in it.
    s = sy;
    X0 = R.Left + RoundEven((R.Right - R.Left - 1000 * L * s) / 2);
  }
  const int Y0 = R.Top + RoundEven(0.25 * D * s);
  // Drawing units are mm from the left support and from the top of the beam, with y downwards.
  auto X = [&](double x) { return RoundEven(x * s) + X0; };
  auto Y = [&](double y) { return RoundEven(y * s) + Y0; };
  // These values stand if the beam's try block throws before it sets them, so that the openings
  // loop still has rows to draw in.
  int YL = Y(D), S = 1;
  try {
    Cnv.Pen = {DarkenColor(Wc, 5), 1, platform::psSolid};
    Cnv.Brush = {Wc, platform::bsSolid};
    Cnv.Rectangle(X(-100), Y(T), X(1000 * L + 100), Y(D - T));
    SetFontPixels(Cnv, std::abs(Y(D) - Y(0)) / 4);
    Cnv.Pen.Style = platform::psDashDot;
    for (double x : {0.0, 1000 * L}) {
      Cnv.MoveTo(X(x), Y(T));
      Cnv.LineTo(X(x), Y(D - T));
    }
    Cnv.Pen.Style = platform::psSolid;
    Cnv.Brush = {F, platform::bsSolid};
    Cnv.Pen = {DarkenColor(F, 3), 1, platform::psSolid};
    Cnv.Rectangle(X(-100), Y(0), X(1000 * L + 100), Y(T));
    Cnv.Rectangle(X(-100), Y(D - T), X(1000 * L + 100), Y(D));
    DrawGradientRect(Cnv, X(-100), Y(T) - 1, X(1000 * L + 100), Y(T + r), F, Wc, true);
    DrawGradientRect(Cnv, X(-100), Y(D - T - r), X(1000 * L + 100), Y(D - T), Wc, F, true);
    const int h = Cnv.TextHeight("X");
    YL = Y(D) + h;
    DwgLabelBackColour = platform::clWhite;
    DrawBoxedText(Cnv, X(0), YL + h / 4, "R1", taCentre, false);
    DrawBoxedText(Cnv, X(1000 * L), YL + h / 4, "R2", taCentre, false);
    // Leaves n + 1 equal steps below YL, so the last dimension line stays one step above the
    // bottom edge. With 120 px and two openings the lines lie 40 and 80 px down.
    S = (R.Bottom - YL) / (n + 1);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "Error drawing steel beam openings", e.what());
  }
  for (int i = 0; i < n; ++i) {
    try {
      TBaseHole* hole = GetHole(i);
      const THolePosData& d = *hole->PosData;
      const int xs = RoundEven(1000.0 * d.x1), xe = xs + d.Len;
      const int yt = RoundEven(T + hole->TeeStems().t), yb = yt + d.Ht;
      Cnv.Brush = {LightenColor(F, 8), platform::bsSolid};
      Cnv.Pen = {DarkenColor(Wc, 5), 1, platform::psSolid};
      // An elongated opening no longer than it is high is drawn as a rectangle, since its round
      // ends would cross: at 200 x 300, left would lie 100 mm to the right of right.
      const bool circle = d.Shape == hsCircle, slot = d.Shape == hsElongated && d.Len > d.Ht;
      if (circle || slot)
        Cnv.Polygon(RoundOutline(xs, yt, d.Len, d.Ht, circle, [&](double x, double y) {
          return platform::TPoint{X(x), Y(y)};
        }));
      else
        Cnv.Rectangle(X(xs), Y(yt), X(xe), Y(yb));
      const int cx = (X(xs) + X(xe)) / 2;
      const int th = Cnv.TextHeight("X");
      DrawBoxedText(Cnv, cx, (Y(yt) + Y(yb)) / 2 + th / 2, std::to_string(i + 1), taCentre, false);
      // A circle is named by its diameter, as on the sheet.
      const std::string size =
          circle ? std::to_string(d.Len) + " dia" : std::to_string(d.Len) + "x" + std::to_string(d.Ht);
      DrawBoxedText(Cnv, cx, YL, size, taCentre, false);
      DrawHorzDimension(Cnv, X(0), X(xs), YL + RoundEven((i + 1) * static_cast<double>(S)),
                        CanvasPenWidth(&Cnv), FloatToStrDP(0, false, 1000.0 * d.x1) + " ", taCentre);
      if (hole->StiffCount() > 0) {
        Cnv.Brush = {F, platform::bsSolid};
        Cnv.Pen = {DarkenColor(F, 3), 1, platform::psSolid};
        const int lw = hole->lweld, t = hole->StiffThk();
        // The plates lie outside the opening, 8 mm clear of its edges: for yt = 150 and a 10 mm
        // plate, from 132 to 142.
        int top1 = Y(yt - 8 - t), bot1 = Y(yt - 8);
        // At a small scale both edges can round to the same pixel row. The outer edge then moves
        // one pixel away from the opening so that the plate still shows.
        if (top1 == bot1) --top1;
        int top2 = Y(yb + 8), bot2 = Y(yb + 8 + t);
        if (top2 == bot2) ++bot2;
        Cnv.Rectangle(X(xs - lw), top1, X(xe + lw), bot1);
        Cnv.Rectangle(X(xs - lw), top2, X(xe + lw), bot2);
      }
    } catch (const std::exception& e) {
      ShowErrorBox("Error", "Error drawing steel beam opening", e.what());
    }
  }
  // Without the clear brush the frame would be filled and cover the drawing.
  Cnv.Brush.Style = platform::bsClear;
  Cnv.Pen = {platform::RGB(192, 192, 192), 2, platform::psSolid};
  Cnv.Rectangle(R);
  Cnv.Font.Size = fontSize;
}

// The height depends on the text height, which needs a canvas to measure it, so a 1 x 1 canvas is
// made first and the real one after it.
TBMP TBaseHoleList::BeamOpeningBMP(int Width) {
  auto probe = platform::MakeBitmapCanvas(1, 1);
  if (!probe) return BlankBMP({static_cast<std::uint16_t>(std::max(1, Width)), 1});
  probe->Canvas().Font.Size = 10;
  const int height = std::max(1, OpeningsPictureHeight(probe->Canvas(), Width, 1.5));
  auto surface = platform::MakeBitmapCanvas(Width, height);
  surface->Canvas().Font.Size = 10;
  DrawOpenings(surface->Canvas(), platform::TRect{0, 0, Width, height});
  return BitmapOf(*surface);
}

// Only the width of r is used; the height follows from the beam. On an error the user gets a
// message and the caller an empty TJPEG, not a null pointer.
std::unique_ptr<TJPEG> TBaseHoleList::BeamOpeningJPEG(TBMPRect r) {
  auto jpeg = std::make_unique<TJPEG>();
  try {
    *jpeg = EncodeJPEG(BeamOpeningBMP(r.Width));
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Beam opening JPEG error: ") + e.what());
  }
  return jpeg;
}
