/*
 * Draws a steel beam's connection to its support as a side view and an end view next to each
 * other, with bolts, welds, dimensions and captions. ConnDrawingBitmap makes a bitmap and calls
 * ConnDraw, which fetches the connection record and both sections and hands them to ConnDrawData.
 * MakeLayout first turns the sizes into device pixels, and ConnDrawData then paints from those
 * positions, so a change of geometry mostly belongs in MakeLayout. ConnBoltRowLevels returns the
 * bolt levels of that same layout. MakeLayout also sets the canvas font, on which the labels
 * measured afterwards depend.
 */
#include "connections/conn_drawing.h"

#include <algorithm>
#include <cmath>

#include "core/colours_fonts.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "loads/chart_options.h"
#include "loads/detail_drawing.h"
#include "model/calc_format.h"
#include "model/calc_item.h"
#include "model/size_fields.h"
#include "platform/bitmap_canvas.h"
#include "platform/system.h"
#include "sections/section_picture.h"
#include "sections/steel_catalogue.h"
#include "sections/steel_section.h"

using platform::TCanvas;
using platform::TColor;

namespace {

std::string I(long long v) { return std::to_string(v); }
// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double x) { return static_cast<int>(std::nearbyint(x)); }

// A positive item number takes precedence over the name; zero or below falls back to the name.
// ConnDraw tests the result for null before it draws.
TBaseStlSection* SectionOf(int ItemNo, const std::string& Name) {
  if (ItemNo > 0) return FetchStlSection(ItemNo);
  return FindSectionByName(Name);
}

// The positions of one drawing, in device pixels.
struct TLayout {
  // Pixels per unit of section size. px gives a scaled distance, not a position: an origin such as
  // XF, YB or XM has to be added.
  double Scale = 1;
  int OffX = 0, OffY = 0, E = 0, Q = 0, PW = 1, Border = 0, TH = 0;
  int XF = 0, YB = 0, XM = 0;
  int x1 = 0, x2 = 0, x3 = 0, x4 = 0, yS1 = 0, yS2 = 0, yS3 = 0, yS4 = 0;
  int xE = 0, xNT = 0, xNB = 0, xT = 0, xO = 0, xW = 0, xD1 = 0, xD2 = 0, xC = 0;
  int y1 = 0, y2 = 0, y3 = 0, y4 = 0, yNT = 0, yNB = 0, yP1 = 0, yP2 = 0, yOff = 0;
  // End view, across, about XM: u is the support, b the beam section, c the connector and g the
  // bolt lines. u1 equals u2, and u3 equals u4, where the support shows no flange edges at its
  // sides.
  int u1 = 0, u2 = 0, u3 = 0, u4 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0;
  int g1 = 0, g2 = 0, xV = 0;
  // One level per bolt row: sized from the record's count.
  std::vector<int> yb;
  bool LH = false;
  int px(double v) const { return RoundEven(v * Scale); }
};

// Works in section units first to find the overall width and height, picks one scale for both
// directions, then places everything from three origins: XF across the side view, XM across the
// end view and YB, the beam's top, for the levels. Calling it just for positions still changes the
// canvas font.
TLayout MakeLayout(const TConnData& D, TBaseStlSection& S, TBaseStlSection& P, int Left, int Top, int Right,
                   int Bottom, TCanvas& C) {
  TLayout o;
  o.Border = GetSettingInt(cfgConnDwgBorder);
  o.PW = CanvasPenWidth(&C);
  double A = 0, Bv = 0, Hv = 0;
  // A is the width of the side view, Bv that of the end view and Hv the total height. A has to
  // agree with xC below: for a beam web, XF lies (P.Width + P.WebT) / 2 in and xC a further
  // (P.Width - P.WebT) / 2 + S.Depth, which adds up to A.
  switch (D.ConnTo) {
    case cnBeamWeb:
      A = S.Depth + P.Width;
      Bv = D.What == WebCleat   ? std::max<double>(S.Depth, 2.2 * D.PlateWid)
           : D.What == EndPlate ? std::max<double>(S.Depth, 1.2 * D.PlateWid)
                                : S.Depth;
      Hv = 1.4 * std::max(P.Depth, S.Depth) + o.Border;
      break;
    case cnStnFlange:
      A = S.Depth + P.Depth;
      Bv = P.Width;
      Hv = 2.3 * S.Depth + o.Border;
      break;
    case cnStnWeb:
      A = P.Width / 2 + P.WebT / 2 + std::max<double>(S.Depth - D.EndCl, 0.7 * P.Width);
      Bv = P.Depth;
      Hv = 2.3 * S.Depth + o.Border;
      break;
  }
  const int Wp = Right - Left, Hp = Bottom - Top;
  // The extra S.Depth is four margins of Q: one at the left, two between the views and one at the
  // right. That is why XM adds 3 * Q after A.
  double Wv = A + Bv + S.Depth;
  // Avoids dividing by zero: with no width the scale across becomes 1, and likewise for the
  // height.
  if (Wv <= 0) Wv = Wp;
  if (Hv <= 0) Hv = Hp;
  const double SX = Wp / Wv, SY = Hp / Hv;
  // The smaller ratio is used so that both directions fit, and the spare room is split evenly. For
  // a 600 by 400 area and a 1500 by 800 drawing, SX = 0.4 and SY = 0.5, so Scale = 0.4 and OffY =
  // (400 - 320) / 2 = 40.
  if (SY > SX) {
    o.Scale = SX;
    o.OffY = (Hp - RoundEven(Hv * o.Scale)) / 2;
  } else {
    o.Scale = SY;
    o.OffX = (Wp - RoundEven(Wv * o.Scale)) / 2;
    if (D.What == EndPlate) {
      SetFontPixels(C, Hp / 15);
      const int avg = std::max(1, C.TextWidth("x"));
      // The end plate caption is long, so room for 76 characters is reckoned at the caption's size
      // and the frame is widened by E on each side: at 8 pixels each, 608 against a 500-pixel
      // drawing gives E = 54.
      if (76 * avg > RoundEven(Wv * o.Scale)) o.E = (76 * avg - RoundEven(Wv * o.Scale)) / 2;
    }
  }
  // Replaces the font used for that measurement. The pixel size has to be set after the font spec
  // is applied, and TH measured after both.
  SpecToFont(C.Font, GetSettingFontSpec(cfgConnDwgFont));
  SetFontPixels(C, std::max(1, (Hp - 2 * o.OffY) / 30));
  o.TH = C.TextHeight("X");
  o.Q = RoundEven(S.Depth * o.Scale / 4);
  const bool col = D.ConnTo != cnBeamWeb;
  o.XF = D.ConnTo == cnStnFlange ? Left + o.OffX + o.Q + o.px(P.Depth)
                                 : Left + o.OffX + o.Q + o.px((P.Width + P.WebT) / 2);
  o.YB = D.ConnTo == cnBeamWeb ? Bottom - o.OffY - o.Border - o.px(std::max(P.Depth, S.Depth) + P.FlangeT)
                               : Bottom - o.OffY - o.Border - o.px(1.5 * S.Depth);
  o.XM = Left + o.OffX + o.px(A) + 3 * o.Q + o.px(Bv / 2);
  if (D.ConnTo == cnStnFlange) {
    o.x1 = o.XF - o.px(P.Depth);
    o.x2 = o.XF - o.px(P.Depth - P.FlangeT);
    o.x3 = o.XF - o.px(P.FlangeT);
    o.x4 = o.XF;
  } else {
    // ou is the flange outstand beyond the web. With P.Width = 200 and P.WebT = 10 it is 95, so
    // before scaling x1 to x4 lie at XF - 105, XF - 10, XF and XF + 95.
    const double ou = (P.Width - P.WebT) / 2;
    o.x1 = o.XF - o.px(P.WebT + ou);
    o.x2 = o.XF - o.px(P.WebT);
    o.x3 = o.XF;
    o.x4 = o.XF + o.px(ou);
  }
  if (!col) {
    o.yS1 = o.YB;
    o.yS2 = o.YB + o.px(P.FlangeT);
    o.yS3 = o.YB + o.px(P.Depth - P.FlangeT);
    o.yS4 = o.YB + o.px(P.Depth);
  } else {
    // The column runs past the beam by 0.3 of the beam's depth at each end. It has no flange
    // levels here, so the inner pair coincides with the ends.
    o.yS1 = o.yS2 = o.YB - o.px(0.3 * S.Depth);
    o.yS3 = o.yS4 = o.YB + o.px(1.3 * S.Depth);
  }
  o.xE = o.XF + o.px(D.EndCl);
  // Without a notch xNT and xNB fall back to the beam end xE, so the outline polygon and the
  // flange rectangles need no separate case.
  o.xNT = D.NDT > 0 ? o.XF + o.px(D.EndCl + D.NL) : o.xE;
  o.xNB = D.NDB > 0 ? o.XF + o.px(D.EndCl + D.NL) : o.xE;
  o.xT = D.What == FinPlate ? o.XF + o.px(D.WeldSize) : o.XF + o.px(D.PlateThk);
  o.xO = o.XF + o.px(D.Offset);
  o.xW = o.XF + o.px(D.PlateWid);
  if (D.What == EndPlate) {
    o.xD1 = o.XF + o.px(5.0 * D.PlateThk);
    o.xD2 = o.XF + o.px(7.0 * D.PlateThk);
  } else {
    o.xD1 = o.xW + 15;
    o.xD2 = o.xD1 + o.px(3.0 * D.Bolt.Diam);
  }
  o.xC = D.ConnTo == cnStnFlange ? o.XF + o.px(S.Depth - D.EndCl)
         : D.ConnTo == cnBeamWeb ? o.XF + o.px((P.Width - P.WebT) / 2 + S.Depth)
                                 : o.XF + o.px(std::max<double>(S.Depth - D.EndCl, 0.7 * P.Width));
  o.y1 = o.YB;
  o.y2 = o.YB + o.px(S.FlangeT);
  o.y3 = o.YB + o.px(S.Depth - S.FlangeT);
  o.y4 = o.YB + o.px(S.Depth);
  o.yNT = D.NDT > 0 ? o.YB + o.px(D.NDT) : o.YB;
  o.yNB = o.YB + o.px(S.Depth - D.NDB);
  o.yP1 = o.YB + o.px(D.TopCl);
  o.yP2 = o.YB + o.px(D.TopCl + D.PlateLen);
  // At least one row is kept, because yb[0] is read below and by the drawing code. The group is
  // centred on the plate: a 220 plate with 3 rows at 70 leaves s0 = (220 - 140) / 2 = 40, and with
  // TopCl = 50 the rows lie 90, 160 and 230 below the beam's top.
  const int n = std::max(1, static_cast<int>(D.Bolt.No));
  const int s0 = (D.PlateLen - (n - 1) * D.Bolt.Pitch) / 2;
  o.yb.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    o.yb[static_cast<std::size_t>(i)] = o.YB + o.px(static_cast<double>(i) * D.Bolt.Pitch + D.TopCl + s0);
  o.yOff = (o.yP1 + o.yb[0]) / 2;
  if (D.ConnTo == cnBeamWeb) {
    o.u1 = o.u2 = o.XM - o.px(0.4 * S.Depth);
    o.u3 = o.u4 = o.XM + o.px(0.4 * S.Depth);
  } else if (D.ConnTo == cnStnFlange) {
    o.u1 = o.u2 = o.XM - o.px(P.Width / 2);
    o.u3 = o.u4 = o.XM + o.px(P.Width / 2);
  } else {
    o.u1 = o.XM - o.px(P.Depth / 2);
    o.u2 = o.u1 + o.px(P.FlangeT);
    o.u4 = o.XM + o.px(P.Depth / 2);
    o.u3 = o.u4 - o.px(P.FlangeT);
  }
  o.b1 = o.XM - o.px(S.Width / 2);
  o.b2 = o.XM - o.px(S.WebT / 2);
  o.b3 = o.XM + o.px(S.WebT / 2);
  o.b4 = o.XM + o.px(S.Width / 2);
  const double tw2 = S.WebT / 2;
  if (D.What == WebCleat) {
    o.c1 = o.XM - o.px(tw2 + D.PlateWid);
    o.c2 = o.XM - o.px(tw2 + D.PlateThk);
    o.c3 = o.XM + o.px(tw2 + D.PlateThk);
    o.c4 = o.XM + o.px(tw2 + D.PlateWid);
    // For cleats Offset is measured from each web face; for an end plate it is the whole distance
    // between the two bolt lines, so half goes to each side.
    o.g1 = o.XM - o.px(tw2 + D.Offset);
    o.g2 = o.XM + o.px(tw2 + D.Offset);
    // Widens a support that would be narrower than the connector, so that the cleats do not stick
    // out past it.
    if (o.u1 > o.c1) o.u1 = o.u2 = o.XM - o.px(tw2 + D.PlateWid);
    if (o.u3 < o.c4) o.u3 = o.u4 = o.XM + o.px(tw2 + D.PlateWid);
  } else if (D.What == EndPlate) {
    o.c1 = o.XM - o.px(D.PlateWid / 2.0);
    o.c2 = o.XM - o.px(tw2 + D.WeldSize);
    o.c3 = o.XM + o.px(tw2 + D.WeldSize);
    o.c4 = o.XM + o.px(D.PlateWid / 2.0);
    o.g1 = o.XM - o.px(D.Offset / 2);
    o.g2 = o.XM + o.px(D.Offset / 2);
    if (o.u1 > o.c1) o.u1 = o.u2 = o.XM - o.px(D.PlateWid / 2.0 + tw2);
    if (o.u3 < o.c4) o.u3 = o.u4 = o.XM + o.px(D.PlateWid / 2.0 + tw2);
  } else {
    o.c1 = o.XM - o.px(tw2 + D.PlateThk + D.WeldSize);
    o.c2 = o.c3 = o.c4 = o.XM - o.px(tw2 + D.PlateThk);
  }
  o.xV = (o.u2 + o.c1) / 2;
  // A left-hand drawing mirrors every x position within the rectangle: from Left = 0 to Right =
  // 600, 150 becomes 450. Afterwards x1 lies to the right of x4, so drawing code must not assume
  // ascending order. A new x position in TLayout has to join this list, while distances such as Q
  // must stay out of it.
  if (D.PrintOp == cpLHBeam) {
    o.LH = true;
    auto m = [&](int& x) { x = Right - (x - Left); };
    for (int* x : {&o.XF, &o.XM, &o.x1,  &o.x2,  &o.x3, &o.x4, &o.xE, &o.xNT, &o.xNB, &o.xT,
                   &o.xO, &o.xW, &o.xD1, &o.xD2, &o.xC, &o.u1, &o.u2, &o.u3,  &o.u4,  &o.b1,
                   &o.b2, &o.b3, &o.b4,  &o.c1,  &o.c2, &o.c3, &o.c4, &o.g1,  &o.g2,  &o.xV})
      m(*x);
  }
  return o;
}

// Runs one part and reports a std::exception under the part's name, so that the parts after it are
// still drawn. Canvas settings changed before the failure stay as they are.
void Guarded(const char* Part, const std::function<void()>& F) {
  try {
    F();
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("ConnDraw ") + Part + " error: " + e.what());
  }
}

}  // namespace

std::vector<int> ConnBoltRowLevels(const TConnData& D, TBaseStlSection& Beam, TBaseStlSection& Support,
                                   int Left, int Top, int Right, int Bottom, TCanvas& Canvas) {
  return MakeLayout(D, Beam, Support, Left, Top, Right, Bottom, Canvas).yb;
}

void ConnDrawData(const TConnData& D, TBaseStlSection& S, TBaseStlSection& P, int Left, int Top, int Right,
                  int Bottom, TCanvas& C) {
  try {
    const TLayout o = MakeLayout(D, S, P, Left, Top, Right, Bottom, C);
    const TColor supEdge = GetSettingColor(cfgDwgColourSupportEdge);
    const TColor supFace = GetSettingColor(cfgDwgColourSupportFace);
    const TColor supSection = GetSettingColor(cfgDwgColourSupportSection);
    const TColor beamSection = GetSettingColor(cfgDwgColourBeamSection);
    const int TH = o.TH;
    const int align = o.LH ? taRight : taLeft;
    const int dTh = o.LH ? -TH : TH;
    const int n = static_cast<int>(o.yb.size());
    const double boltPx = D.Bolt.Diam * o.Scale;
    const int dBolt = RoundEven(boltPx);
    // With two or more rows the label goes halfway between the first two. A single row has no
    // yb[1], so it goes between the plate's top and the bolt.
    auto boltLabelY = [&] { return n > 1 ? (o.yb[0] + o.yb[1]) / 2 : (o.yP1 + o.yb[0]) / 2; };
    // 1. Frame, on printed and PDF sheets only.
    C.Pen = {platform::clBlack, 3, platform::psSolid};
    C.Brush = {platform::clWhite, platform::bsSolid};
    if (o.Border > 0 && CurrentChartOptions.Device != 0) {
      C.Brush.Style = platform::bsClear;
      C.Pen = {platform::RGB(128, 128, 128), o.Border, platform::psSolid};
      C.Rectangle(Left + o.OffX + o.Border / 2 - o.E, Top + o.OffY + o.Border / 2,
                  Right + o.E - o.OffX - o.Border / 2, Bottom - o.OffY - o.Border / 2);
      C.Brush.Style = platform::bsSolid;
    }
    // 2. The support in the side view.
    C.Pen.Color = platform::clBlack;
    if (D.ConnTo == cnBeamWeb) {
      DrawISection(C, o.x1, o.x2, o.x3, o.x4, o.yS1, o.yS2, o.yS3, o.yS4, supSection, platform::bsSolid);
      const std::string label = " " + P.LongName() + " ";
      // When the bottoms of the two beams are within two text heights of each other, a label
      // beside the lower flange would sit close to the supported beam's edge, so it goes above the
      // support instead.
      if (std::abs(o.yS4 - o.y4) > 2 * TH)
        DrawBoxedText(C, o.x4 + dTh, o.yS3, label, align, false);
      else
        DrawBoxedText(C, (o.x1 + o.x4) / 2, o.yS1 - TH / 2, label, taCentre, false);
    } else if (D.ConnTo == cnStnFlange) {
      Guarded("DrawColumnFace", [&] {
        C.Pen.Width = 1;
        C.Brush = {supEdge, platform::bsSolid};
        C.Rectangle(o.x1, o.yS1, o.x4, o.yS4);
        C.Brush.Color = supFace;
        C.Rectangle(o.x2, o.yS1, o.x3, o.yS4);
        // T is signed: in a mirrored drawing it is negative, so x2 + T and x3 - T still point
        // inwards and the shading stays between the flanges.
        const int T = o.x2 - o.x1;
        DrawGradientRect(C, o.x2, o.yS1, o.x2 + T, o.yS4, supEdge, supFace, false);
        DrawGradientRect(C, o.x3 - T, o.yS1, o.x3, o.yS4, supFace, supEdge, false);
        const int lo = std::min(o.x1, o.x4), hi = std::max(o.x1, o.x4);
        DrawHorzBreak(C, lo, hi, o.yS1, platform::clWhite, supEdge);
        DrawHorzBreak(C, lo, hi, o.yS4 - 1, supEdge, platform::clWhite);
      });
      DrawBoxedText(C, (o.x1 + o.x4) / 2, o.yNB + platform::MulDiv(TH, 3, 2), P.LongName(), taCentre, false);
    } else {
      Guarded("DrawColumnSection", [&] {
        const int TF = o.px(P.FlangeT);
        C.Pen.Width = 1;
        C.Brush = {supFace, platform::bsSolid};
        C.Rectangle(o.x1, o.yS1, o.x4, o.yS4);
        C.Brush.Color = supEdge;
        C.Rectangle(o.x2, o.yS1, o.x3, o.yS4);
        DrawGradientRect(C, o.x2 - TF, o.yS1, o.x2, o.yS4, supFace, supEdge, false);
        DrawGradientRect(C, o.x3, o.yS1, o.x3 + TF, o.yS4, supEdge, supFace, false);
        for (int y : {o.yS1, o.yS4}) {
          if (o.LH) {
            DrawHorzBreak(C, o.x2, o.x1, y, platform::clWhite, supFace);
            DrawHorzBreak(C, o.x3, o.x4, y, platform::clWhite, supFace);
          } else {
            DrawHorzBreak(C, o.x1, o.x2, y, platform::clWhite, supFace);
            DrawHorzBreak(C, o.x4, o.x3, y, platform::clWhite, supFace);
          }
        }
      });
      DrawBoxedText(C, (o.x1 + o.x4) / 2, o.yNB + platform::MulDiv(TH, 3, 2), P.LongName(), taCentre, false);
    }
    // 3. The beam in elevation.
    Guarded("DrawBeamFace", [&] {
      const TColor E = GetSettingColor(cfgDwgColourBeamFlangeEdge), F = GetSettingColor(cfgDwgColourBeamFace);
      const int G = 2 * (o.y2 - o.y1) / 3;
      C.Pen = {DarkenColor(F, 5), 2, platform::psSolid};
      C.Brush = {F, platform::bsSolid};
      // Outline of the web, cut back to xNT above and xNB below. The flanges follow as rectangles
      // starting at the same notch ends, and G, two thirds of the flange thickness, is the depth
      // of the shading next to them.
      C.Polygon({{o.xC, o.y2},
                 {o.xNT, o.y2},
                 {o.xNT, o.yNT},
                 {o.xE, o.yNT},
                 {o.xE, o.yNB},
                 {o.xNB, o.yNB},
                 {o.xNB, o.y3},
                 {o.xC, o.y3}});
      C.Brush.Color = E;
      C.Pen.Color = DarkenColor(E, 3);
      C.Rectangle(o.xNT, o.y1, o.xC, o.y2);
      DrawGradientRect(C, o.xNT, o.y2, o.xC, o.y2 + G, E, F, true);
      C.Rectangle(o.xNB, o.y3, o.xC, o.y4);
      DrawGradientRect(C, o.xNB, o.y3 - G, o.xC, o.y3, F, E, true);
      if (o.LH)
        DrawVertBreak(C, o.xC, o.y4, o.y1, platform::clWhite);
      else
        DrawVertBreak(C, o.xC, o.y1, o.y4, platform::clWhite);
      C.Brush.Color = platform::clWhite;
      const std::string label = " " + S.LongName() + " ";
      const int th = C.TextHeight(label);
      // Plain text: no box behind the beam's name.
      const int al = o.LH ? taRight + taBaseline : taLeft + taBaseline;
      // A bottom notch has its depth dimension at xD1, near where the name would otherwise start,
      // so the name moves up above the flange and is placed from the notch and plate edges
      // instead.
      if (D.NDB > 0)
        DrawBoxedText(C, (o.xNB + o.xW) / 2, o.y3 - th / 2, label, al, false);
      else
        DrawBoxedText(C, (o.xD1 + o.xD2) / 2, o.y4 - platform::MulDiv(th, 2, 3), label, al, false);
    });
    auto beamBolts = [&] {
      Guarded("DrawBeamBolts", [&] {
        for (int y : o.yb) DrawBolt(C, o.xO, y, dBolt);
      });
    };
    auto boltHeads = [&](int x) {
      Guarded("DrawboltHeads", [&] {
        for (int y : o.yb) DrawBoltHead(C, x, y, dBolt);
      });
    };
    auto sectioned = [&](int xa, int xb) {
      Guarded("DrawSectionedBolts", [&] {
        for (int y : o.yb) DrawHorzBoltSide(C, xa, xb, y, dBolt);
      });
    };
    auto boltDims = [&](int x) {
      Guarded("DrawBoltDims", [&] {
        // n counts rows, not bolts. Cleats and end plates have a bolt line on each side of the
        // web, so the label speaks of sets or pairs, as in "3 No pairs M20".
        const std::string word = D.What == WebCleat   ? "set" + PluralS(n)
                                 : D.What == EndPlate ? "pair" + PluralS(n)
                                                      : "";
        const std::string label = " " + I(n) + " No " + word + " M" + I(D.Bolt.Diam) + " " +
                                  UnreadSizeShown(D.BoltGradeName()) + " bolts ";
        DrawBoxedText(C, x + dTh, boltLabelY(), label, align, false);
        C.Brush.Color = platform::clWhite;
        for (int i = 0; i + 1 < n; ++i)
          DrawVertDimension(C, x, o.yb[static_cast<std::size_t>(i)], o.yb[static_cast<std::size_t>(i + 1)],
                            o.PW, I(D.Bolt.Pitch), taCentre);
      });
    };
    auto caption = [&](int line, const std::string& text) {
      Guarded("AddCaption", [&] {
        const int size = C.Font.Size;
        const bool bold = C.Font.Bold;
        const int h = Bottom - Top - 2 * o.OffY;
        C.Font.Bold = line == 1;
        SetFontPixels(C, std::max(1, line == 1 ? h / 12 : h / 15));
        const int th0 = C.TextHeight(text);
        // Shrinks one size at a time until the text fits the rectangle's width; the other two
        // tests end the loop once the text is already tiny.
        while (C.TextWidth(text) > Right - Left && C.TextHeight(text) > 10 && C.Font.Size > 1)
          C.Font.Size -= 1;
        const int th = line == 1 ? C.TextHeight(text) : th0;
        const int base = Top + o.OffY + platform::MulDiv(th, line == 1 ? 21 : 52, 20);
        const platform::TBrushStyle st = C.Brush.Style;
        C.Brush.Style = platform::bsClear;
        C.TextOut((Left + Right) / 2 - C.TextWidth(text) / 2, base - FontAscent(C), text);
        C.Brush.Style = st;
        // The labels and dimensions that follow are measured and drawn with this font, so its size
        // and weight are put back.
        C.Font.Size = size;
        C.Font.Bold = bold;
      });
    };
    // Sectioned bolts start on the far side of the part they pass through: the inner face of a
    // column flange at x3, or the far face of a web at x2.
    const int xSect = D.ConnTo == cnStnFlange ? o.x3 : o.x2;
    // 4. The connector in the side view.
    if (D.What == WebCleat) {
      DrawConnectorFace(C, o.XF + 2, o.yP1 + 1, o.xW, o.yP2);
      DrawConnectorEdge(C, o.XF + 2, o.yP1 + 1, o.xT, o.yP2);
      beamBolts();
      sectioned(xSect, o.xE);
      boltDims(o.xD1);
      caption(1, "ANGLE CLEAT CONNECTION");
      caption(2, I(D.PlateLen) + "mm long " + I(D.PlateWid) + " x " + I(D.PlateWid) + " x " + I(D.PlateThk) +
                     "mm angle cleats");
    } else if (D.What == EndPlate) {
      DrawConnectorEdge(C, o.XF + 2, o.yP1, o.xE, o.yP2);
      DrawWeld(C, o.xT + 2, o.yP1, o.xT + o.px(D.WeldSize), o.yP2);
      sectioned(xSect, o.xE);
      boltDims(o.xD1);
      caption(1, "END PLATE CONNECTION");
      caption(2, I(D.PlateLen) + " x " + I(D.PlateWid) + " x " + I(D.PlateThk) + "mm flexible end plate, " +
                     I(D.WeldSize) + "mm fillet welds to supported beam");
    } else {
      DrawConnectorFace(C, o.XF + 2, o.yP1 + 1, o.xW, o.yP2);
      beamBolts();
      boltDims(o.xD1);
      DrawWeld(C, o.XF + 1, o.yP1, o.xT, o.yP2);
      C.Pen.Width = 1;
      C.Brush.Color = platform::clWhite;
      caption(1, "FIN PLATE CONNECTION");
      caption(2, I(D.PlateLen) + " x " + I(D.PlateWid) + " x " + I(D.PlateThk) + "mm fin plate, " +
                     I(D.WeldSize) + "mm fillet weld to supporting member");
    }
    // 5. Side-view dimensions.
    const int yEnd = o.y3 - C.TextHeight("X");
    // An end plate fills the gap between the support and the beam's end, so that gap is labelled
    // with PlateThk. The other types show EndCl there, and the bolt line's Offset higher up.
    if (D.What == EndPlate) {
      DrawHorzDimension(C, o.XF, o.xE, yEnd, o.PW, I(D.PlateThk), taLeft);
    } else {
      DrawHorzDimension(C, o.XF, o.xO, o.yOff, o.PW, I(D.Offset), taCentre);
      DrawHorzDimension(C, o.XF, o.xE, yEnd, o.PW, I(D.EndCl), taLeft);
    }
    if (D.NDT > 0) {
      DrawHorzDimension(C, o.xE, o.xNT, (o.y2 + o.yNT) / 2, o.PW, I(D.NL), taCentre);
      // 2 * xNT - x4 reflects the flange tip x4 about the notch end: 300 and 280 give 320. The
      // reflection also works in a mirrored drawing, where the line falls on the other side.
      DrawVertDimension(C, 2 * o.xNT - o.x4, o.y1, o.yNT, o.PW, I(D.NDT), taLeft);
    }
    if (D.NDB > 0) DrawVertDimension(C, o.xD1, o.yNB, o.y4, o.PW, I(D.NDB), taLeft);
    // 6. The support in the end view.
    C.Pen.Width = 1;
    if (D.ConnTo == cnBeamWeb) {
      C.Brush = {supEdge, platform::bsSolid};
      C.Pen.Color = DarkenColor(supEdge, 3);
      C.Rectangle(o.u1, o.yS1, o.u4, o.yS2);
      C.Rectangle(o.u1, o.yS3, o.u4, o.yS4);
      C.Brush.Color = supFace;
      C.Pen.Color = DarkenColor(supFace, 5);
      C.Rectangle(o.u1, o.yS2, o.u4, o.yS3);
      DrawGradientRect(C, o.u1, o.yS2, o.u4, o.yS2 + o.px(P.FlangeT), supEdge, supFace, true);
      DrawGradientRect(C, o.u1, o.yS3 - o.px(P.FlangeT), o.u4, o.yS3, supFace, supEdge, true);
      if (o.LH) {
        DrawVertBreak(C, o.u1, o.yS1, o.yS4, platform::clWhite);
        DrawVertBreak(C, o.u3, o.yS4, o.yS1, platform::clWhite);
      } else {
        DrawVertBreak(C, o.u1, o.yS4, o.yS1, platform::clWhite);
        DrawVertBreak(C, o.u3, o.yS1, o.yS4, platform::clWhite);
      }
    } else if (D.ConnTo == cnStnFlange) {
      C.Brush = {supFace, platform::bsSolid};
      C.Pen.Color = DarkenColor(supFace, 3);
      C.Rectangle(o.u2, o.yS1, o.u4, o.yS4);
      const int lo = std::min(o.u2, o.u4), hi = std::max(o.u2, o.u4);
      DrawHorzBreak(C, lo, hi, o.yS1, platform::clWhite, supFace);
      DrawHorzBreak(C, lo, hi, o.yS4, supFace, platform::clWhite);
    } else {
      C.Brush = {supEdge, platform::bsSolid};
      C.Pen.Color = platform::clBlack;
      C.Rectangle(o.u1, o.yS1, o.u4, o.yS4);
      C.Brush.Color = supFace;
      C.Rectangle(o.u2, o.yS1, o.u3, o.yS4);
      DrawGradientRect(C, o.u2, o.yS1, o.u2 + o.px(P.FlangeT), o.yS4, supEdge, supFace, false);
      DrawGradientRect(C, o.u3 - o.px(P.FlangeT), o.yS1, o.u3, o.yS4, supFace, supEdge, false);
      const int lo = std::min(o.u1, o.u4), hi = std::max(o.u1, o.u4);
      DrawHorzBreak(C, lo, hi, o.yS1, platform::clWhite, supEdge);
      DrawHorzBreak(C, lo, hi, o.yS4, supEdge, platform::clWhite);
    }
    // 7. The beam section and connector in the end view.
    auto beamSectionView = [&] {
      DrawISection(C, o.b1, o.b2, o.b3, o.b4, o.y1 + 1, o.y2, o.y3, o.y4, beamSection, platform::bsSolid);
    };
    if (D.What == WebCleat) {
      beamSectionView();
      DrawConnectorFace(C, o.c1, o.yP1, o.b2, o.yP2);
      DrawConnectorFace(C, o.b3, o.yP1, o.c4, o.yP2);
      DrawConnectorEdge(C, o.c2, o.yP1, o.b2, o.yP2);
      DrawConnectorEdge(C, o.b3, o.yP1, o.c3, o.yP2);
      boltHeads(o.g1);
      boltHeads(o.g2);
      sectioned(o.c2, o.c3);
      // The bolt lines lie Offset out from each web face, so their spacing is 2 * Offset + WebT:
      // 50 and 8 give 108.
      DrawHorzDimension(C, o.g1, o.g2, o.yOff, o.PW, Trimmed(1, 2.0 * D.Offset + S.WebT), taCentre);
    } else if (D.What == EndPlate) {
      DrawConnectorFace(C, o.c1, o.yP1, o.c2, o.yP2);
      DrawConnectorFace(C, o.c3, o.yP1, o.c4, o.yP2);
      beamSectionView();
      DrawWeld(C, o.c2, o.yP1, o.b2, o.yP2);
      DrawWeld(C, o.b3, o.yP1, o.c3, o.yP2);
      boltHeads(o.g1);
      boltHeads(o.g2);
      DrawHorzDimension(C, o.g1, o.g2, boltLabelY(), o.PW, I(D.Offset), taCentre);
      DrawHorzDimension(C, o.c1, o.c4, (o.y3 + o.yP2) / 2, o.PW, I(D.PlateWid), taCentre);
    } else {
      DrawConnectorEdge(C, o.c2, o.yP1, o.b2, o.yP2);
      beamSectionView();
      DrawWeld(C, o.c1, o.yP1, o.c2, o.yP2);
      sectioned(o.c2, o.b3);
      // This dimension belongs to the side view. It lies two thirds of the way from the last bolt
      // row to the plate's lower edge: 300 and 360 give (300 + 720) / 3 = 340.
      DrawHorzDimension(C, o.XF, o.xW, (o.yb.back() + 2 * o.yP2) / 3, o.PW, I(D.PlateWid), taCentre);
    }
    // 8. Depth dimensions.
    DrawVertDimension(C, o.xV, o.y1, o.yP1, o.PW, I(D.TopCl), taCentre);
    DrawVertDimension(C, o.xV, o.yP1, o.yP2, o.PW, I(D.PlateLen), taCentre);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("ConnDraw error: ") + e.what());
  }
}

// Draws nothing, and says nothing, when the id is negative, no record comes back or either section
// is not found. The label background is shared state and is left white afterwards.
void ConnDraw(int ItemId, int Left, int Top, int Right, int Bottom, TCanvas& Canvas) {
  if (ItemId < 0) return;
  auto* D = ParamToRef<TConnData>(SendToMainForm(WM_APP_GETCONNDATA, static_cast<platform::WPARAM>(ItemId)));
  if (!D) return;
  TBaseStlSection* S = SectionOf(D->BeamNo, D->SupportedSecName);
  TBaseStlSection* P = SectionOf(D->SupportNo, D->SupportSecName);
  if (!S || !P) return;
  DwgLabelBackColour = platform::clWhite;
  ConnDrawData(*D, *S, *P, Left, Top, Right, Bottom, Canvas);
}

// Width and height below 1 are raised to 1 for the canvas. Without a canvas a blank bitmap is
// returned; if ConnDraw throws a std::exception, the error is shown and the bitmap is returned
// with whatever was drawn by then.
TBMP ConnDrawingBitmap(int ItemId, TBMPRect Sz) {
  const int w = std::max(1, static_cast<int>(Sz.Width)), h = std::max(1, static_cast<int>(Sz.Height));
  auto surface = platform::MakeBitmapCanvas(w, h);
  if (!surface) return BlankBMP(Sz);
  try {
    ConnDraw(ItemId, 0, 0, w, h, surface->Canvas());
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "An error occurred while trying to print the connection diagram for item " +
                              I(ItemId) + ": " + e.what());
  }
  return BitmapOf(*surface);
}
