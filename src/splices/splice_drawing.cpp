/*
 * Paints a splice as an elevation of the joint with an end view, and renders that picture as a
 * bitmap or JPEG for an item id. DrawSplice asks the main form for the item's type and record and
 * hands them to DrawEPSplice or DrawFPSplice. Both take scale and origins from a layout frame,
 * turn millimetres into pixels through it and paint from back to front. Their texts share one
 * TTextBoxes: the captions and section name are reserved first, the dimension labels then look for
 * free places, and the reserved texts are painted last. The margins go back to the caller, which
 * needs them to frame the picture.
 */
#include "splices/splice_drawing.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/colours_fonts.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "loads/detail_drawing.h"
#include "platform/bitmap_canvas.h"
#include "platform/system.h"
#include "sections/section_picture.h"
#include "sections/steel_catalogue.h"
#include "sections/steel_section.h"
#include "splices/splice_data.h"
#include "splices/splice_drawing_layout.h"

using platform::TCanvas;
using platform::TColor;

namespace {

std::string I(int v) { return std::to_string(v); }

// A length with one decimal, trailing zeros and separator dropped.
std::string Stripped(double v) {
  // One decimal is always asked for, so the stripping of zeros stops at the separator and whole
  // tens survive: "70.0" becomes "70." and then "70", while "37.5" stays.
  std::string s = FloatToStrDP(1, false, v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && (s.back() == '.' || s.back() == ',')) s.pop_back();
  return s;
}

// One broken-off beam stub from its far end XA to its joint end XB, flanges
// Ya-Yb and Yc-Yd, the web between.
void BeamStub(TCanvas& Cnv, int XA, int XB, int Ya, int Yb, int Yc, int Yd, bool Flag) {
  // Two thirds of the flange thickness, the depth of the shading from each flange into the web.
  // The levels may run top down or bottom up; bottom up this is negative, and the shading still
  // falls inside the web.
  const int G = 2 * (Yd - Yc) / 3;
  const TColor F = GetSettingColor(cfgDwgColourBeamFace);
  const TColor E = GetSettingColor(cfgDwgColourBeamFlangeEdge);
  Cnv.Pen.Width = 2;
  Cnv.Pen.Style = platform::psSolid;
  Cnv.Brush.Style = platform::bsSolid;
  Cnv.Brush.Color = F;
  Cnv.Pen.Color = DarkenColor(F, 5);
  Cnv.Rectangle(XA, Yb, XB, Yc);
  Cnv.Pen.Color = platform::clWhite;
  Cnv.Brush.Color = E;
  Cnv.Pen.Color = DarkenColor(E, 3);
  Cnv.Rectangle(XA, Ya, XB, Yb);
  Cnv.Rectangle(XA, Yc, XB, Yd);
  DrawGradientRect(Cnv, XA, Yb - 1, XB, Yb + G, E, F, true);
  DrawGradientRect(Cnv, XA, Yc - G, XB, Yc, F, E, true);
  // The two orders of the levels turn the break line round, so the two stubs of a joint can mirror
  // each other.
  if (Flag)
    DrawVertBreak(Cnv, XA, Ya, Yd);
  else
    DrawVertBreak(Cnv, XA, Yd, Ya);
}

// The part of R the drawing fills, inside its margins.
platform::TRect DrawingArea(const platform::TRect& R, int XM, int YM) {
  return {R.Left + XM, R.Top + YM, R.Right - XM, R.Bottom - YM};
}

// The outline is moved in by half its pen width, so that the thick line does not spread into the
// margin: a border of 4 is drawn 2 pixels inside. The brush is clear while it is drawn, or the
// rectangle would cover the finished picture, and is solid again afterwards.
void Frame(TCanvas& Cnv, const platform::TRect& R, int XM, int YM, int Border) {
  if (Border <= 0) return;
  Cnv.Brush.Style = platform::bsClear;
  Cnv.Pen.Style = platform::psSolid;
  Cnv.Pen.Color = platform::TColor(0x808080);
  Cnv.Pen.Width = Border;
  Cnv.Rectangle(R.Left + XM + Border / 2, R.Top + YM + Border / 2, R.Right - XM - Border / 2,
                R.Bottom - YM - Border / 2);
  Cnv.Brush.Style = platform::bsSolid;
}

// To be called before any text is measured, since the boxes and offsets below follow from the
// canvas font. A height under one pixel is raised to 1.
void PrepareCanvas(TCanvas& Cnv, const TSpliceDwgFrame& F) {
  ApplyFontSetting(cfgConnDwgFont, &Cnv.Font);
  SetFontPixels(Cnv, std::max(1, F.FontHeight));
}

// The texts already on a drawing, as boxes: a label goes to the first of
// its places that lies within the drawing and crosses none of them, in a
// smaller size where the full size finds none, so that no text is written
// across another however small the scale.
class TTextBoxes {
public:
  TTextBoxes(TCanvas& Cnv, const platform::TRect& Within) : cnv_(Cnv), within_(Within) {}

  // The box of Text with its baseline at Y, placed by Alignment about X.
  platform::TRect Box(int X, int Y, const std::string& Text, int Alignment) const {
    // Measured in the font the canvas has now, so a box holds only for text written at that same
    // size.
    const int w = cnv_.TextWidth(Text);
    const int left = Alignment == taRight ? X - w : Alignment == taCentre ? X - w / 2 : X;
    return {left, Y - FontAscent(cnv_), left + w, Y + FontDescent(cnv_)};
  }
  bool Free(const platform::TRect& R) const {
    // Boxes need a gap of kGap pixels: beside a box ending at 100, one starting at 102 is free and
    // one at 101 is not.
    for (const platform::TRect& b : boxes_)
      if (R.Left < b.Right + kGap && b.Left < R.Right + kGap && R.Top < b.Bottom + kGap &&
          b.Top < R.Bottom + kGap)
        return false;
    return true;
  }
  bool Inside(const platform::TRect& R) const {
    return R.Left >= within_.Left && R.Right <= within_.Right && R.Top >= within_.Top &&
           R.Bottom <= within_.Bottom;
  }
  void Take(const platform::TRect& R) { boxes_.push_back(R); }
  // Text height plus the gap, the smallest step that frees a label from one of the same size in
  // the row before.
  int RowStep() const { return FontAscent(cnv_) + FontDescent(cnv_) + kGap; }

  // A label's place: its baseline point and alignment, and the widest the
  // label may be there (0: any width).
  struct TPlace {
    int X, Y, Alignment;
    int MaxWidth = 0;
  };
  // Writes a boxed label at the first free place, a little smaller there
  // rather than further from its line; when none is free, past the last by
  // Step until one is.
  void Label(const std::vector<TPlace>& Places, int StepX, int StepY, const std::string& Text) {
    // The last place is the start of the fallback below, so an empty list has to end here.
    if (Places.empty()) return;
    // The size is shrunk on the shared canvas font and must be put back on both ways out, or each
    // later label would start from the reduced one.
    const int size = cnv_.Font.Size;
    for (const TPlace& p : Places)
      for (int percent : {100, 85, 70}) {
        // All three sizes are tried at one place before the next place: a size of 12 is tried at
        // 12, 10 and 8.
        cnv_.Font.Size = std::max(kLeastSize, size * percent / 100);
        const platform::TRect box = Box(p.X, p.Y, Text, p.Alignment);
        if ((p.MaxWidth <= 0 || box.Right - box.Left <= p.MaxWidth) && Inside(box) && Free(box)) {
          Write(p, Text);
          cnv_.Font.Size = size;
          return;
        }
      }
    TPlace at = Places.back();
    // The font is still at the last and smallest size tried. These steps look only at the other
    // texts, not at the drawing's limits or MaxWidth, and after kMaxSteps the label is written
    // where it then stands.
    for (int i = 0; i < kMaxSteps && !Free(Box(at.X, at.Y, Text, at.Alignment)); ++i) {
      at.X += StepX;
      at.Y += StepY;
    }
    Write(at, Text);
    cnv_.Font.Size = size;
  }

private:
  void Write(const TPlace& At, const std::string& Text) {
    // Recorded as it is written, so that the next label already avoids it.
    Take(Box(At.X, At.Y, Text, At.Alignment));
    DrawBoxedText(cnv_, At.X, At.Y, Text, At.Alignment, false);
  }
  static constexpr int kGap = 2;
  static constexpr int kLeastSize = 5;
  static constexpr int kMaxSteps = 40;
  TCanvas& cnv_;
  platform::TRect within_;
  std::vector<platform::TRect> boxes_;
};

// A horizontal dimension whose label stands centred on its line when it fits
// between the ticks and nothing is there, else clear of the line on the side
// away from the drawing (Away: -1 up, 1 down), on the other side, a row
// further away, and so on until it crosses no other text.
void HorzDim(TCanvas& Cnv, TTextBoxes& T, int X1, int X2, int Y, int U, const std::string& Text, int Away) {
  // Callers that mirror a dimension pass the larger end first; the width left for the label, X2 -
  // X1 - 5, needs them in order. Ends 60 pixels apart leave 55.
  SortPair(X1, X2);
  DrawHorzDimensionLine(Cnv, X1, X2, Y, U);
  const int mid = (X1 + X2) / 2, asc = FontAscent(Cnv), desc = FontDescent(Cnv);
  // On the line, between its ticks.
  std::vector<TTextBoxes::TPlace> places{{mid, Y + Cnv.TextHeight(Text) / 4, taCentre, X2 - X1 - 5}};
  // Clear of the line on the side away from the drawing, then on the other.
  const int clear = 10 + DimLabelGap;
  // Allows for the descent above the line and the ascent below it, so the edge of the text box,
  // not its baseline, is the chosen distance away.
  const TTextBoxes::TPlace above{mid, Y - clear - desc, taCentre}, below{mid, Y + clear + asc, taCentre};
  places.push_back(Away < 0 ? above : below);
  places.push_back(Away < 0 ? below : above);
  places.push_back(Away < 0 ? above : below);
  // The fourth place lies one row beyond the second, and Label goes on outwards from there.
  places.back().Y += Away * T.RowStep();
  T.Label(places, 0, Away * T.RowStep(), Text);
  Cnv.Pen.Width = 1;
}

// A vertical dimension whose label stands on its line when nothing is there,
// else beside it, right (Side 1) or left (Side -1) first, stepping outwards.
void VertDim(TCanvas& Cnv, TTextBoxes& T, int X, int Y1, int Y2, int U, const std::string& Text, int Side) {
  DrawVertDimensionLine(Cnv, X, Y1, Y2, U);
  const int mid = (Y1 + Y2) / 2, asc = FontAscent(Cnv), desc = FontDescent(Cnv);
  // Puts the middle of the text box, not the baseline, level with the middle of the dimension.
  const int clear = 10 + DimLabelGap, y = mid + (asc - desc) / 2;
  const TTextBoxes::TPlace right{X + clear, y, taLeft}, left{X - clear, y, taRight};
  std::vector<TTextBoxes::TPlace> places{{X, Cnv.TextHeight(Text) / 3 + mid, taCentre}};
  places.push_back(Side > 0 ? right : left);
  places.push_back(Side > 0 ? left : right);
  T.Label(places, Side * (Cnv.TextWidth(Text) + clear), 0, Text);
  Cnv.Pen.Width = 1;
}

// A caption as DrawCentredCaption writes it.
struct TCaption {
  int X1, X2, Y;
  std::string Text;
  int Percent, VertAlign;
};

// Reserves the box of a caption (at the most the size it starts from, as it
// only shrinks to fit) before the labels are placed.
void ReserveCaption(TCanvas& Cnv, TTextBoxes& T, const TCaption& C) {
  // Size and weight are saved because the captions are measured in bold at their own percentage,
  // while the dimension labels placed next use the plain canvas font.
  const int size = Cnv.Font.Size;
  const bool bold = Cnv.Font.Bold;
  Cnv.Font.Bold = true;
  Cnv.Font.Size = std::max(1, std::abs(platform::MulDiv(size, C.Percent, 100)));
  const int w = Cnv.TextWidth(C.Text);
  // Y is the baseline for taBaseline, so the box starts an ascent higher; for the others Y is
  // already the top.
  const int top = C.VertAlign == taBaseline ? C.Y - FontAscent(Cnv) : C.Y;
  const int mid = (C.X1 + C.X2) / 2;
  T.Take({mid - w / 2, top, mid + w / 2, top + FontAscent(Cnv) + FontDescent(Cnv)});
  Cnv.Font.Size = size;
  Cnv.Font.Bold = bold;
}

std::string PositionsText(const char* Kind, const TBaseSpliceData& d) {
  // Relies on a single position being held in xPos1 with xPos2 at 0, as GetSpanBMSF leaves them.
  if (d.xPos2 > 0)
    return std::string(Kind) + " splices at " + FloatToStrDP(2, false, d.xPos1) + " and " +
           FloatToStrDP(2, false, d.xPos2) + " m. from R1";
  return std::string(Kind) + " splice at " + FloatToStrDP(2, false, d.xPos1) + " m. from R1";
}

// The beam's lines on the frame: the flange faces in the elevation, top
// down, and the flange tips and web faces in the end view, left to right.
struct TBeamLines {
  int yT, y2, y3, yB;
  int e1, e2, e3, e4;
};

// Shared by both kinds of splice, so that the elevation and the end view have their flanges at the
// same levels. Distances are measured from the middle of the section, negative upwards and to the
// left.
TBeamLines BeamLines(const TSpliceDwgFrame& f, const TBaseStlSection& Sec) {
  const double D = Sec.Depth, B = Sec.Width, t = Sec.WebT, T = Sec.FlangeT;
  auto X1 = [&](double v) { return f.X1 + f.Px(v); };
  return {f.Y(-D / 2), f.Y(-(D / 2 - T)), f.Y(D / 2 - T), f.Y(D / 2),
          X1(-B / 2),  X1(-t / 2),        X1(t / 2),      X1(B / 2)};
}

}  // namespace

void DrawEPSplice(TCanvas& Cnv, const platform::TRect& R, TEPSpliceData& d, TBaseStlSection& Sec,
                  const std::string& BeamLocation, int& XMargin, int& YMargin) {
  // Another type leaves the margins untouched, so a caller should set them beforehand, as
  // DrawSplice does.
  if (d.SplType() != sptBeamEndPlate && d.SplType() != sptEndPlate) return;
  const int U = CanvasPenWidth(&Cnv);
  const int border = GetSettingInt(cfgConnDwgBorder);
  const bool inBeam = d.SplType() == sptBeamEndPlate;
  TEPDwgInput in;
  in.D = Sec.Depth;
  in.B = Sec.Width;
  in.Ht = d.EPPlateHt;
  in.Wid = d.EPPlateWid;
  in.Thk = d.EPPlateThk;
  in.d = d.EPBoltDiam;
  in.n = d.EPBoltPairs;
  in.HP = d.EPBoltHPitch;
  in.VP = d.EPBoltVPitch;
  in.b1 = d.EPBolt1Down;
  in.b2 = d.EPBolt2Down;
  in.ShowLoc = d.ShowLocOnDwg;
  in.InBeam = inBeam;
  const TSpliceDwgFrame f = EPDwgFrame(in, R.Left, R.Top, R.Right, R.Bottom, border);
  // Must come before the first TextWidth, as the dimension offsets and text boxes are measured in
  // this font.
  PrepareCanvas(Cnv, f);
  XMargin = f.XMargin;
  YMargin = f.YMargin;
  const double D = Sec.Depth, B = Sec.Width, t = Sec.WebT;
  auto X0 = [&](double v) { return f.X0 + f.Px(v); };
  auto X1 = [&](double v) { return f.X1 + f.Px(v); };
  auto Y = [&](double v) { return f.Y(v); };
  const auto [yT, y2, y3, yB, e1, e2, e3, e4] = BeamLines(f, Sec);
  // Each beam is broken off 0.8 of its depth from the joint: 240 mm for a depth of 300.
  const int a = X0(-0.8 * D), b = X0(0.8 * D);
  const int pl = X0(-in.Thk), pr = X0(in.Thk);
  const int q1 = X1(-(in.Wid / 2)), q2 = X1(in.Wid / 2.0);
  const int c1 = X1(-in.HP / 2.0), c2 = X1(in.HP / 2.0);
  const int pT = Y(-in.Ht / 2.0), pB = Y(in.Ht / 2.0);
  const std::vector<int> r = EPBoltRows(in, f);
  const int e = f.Px(t);
  const int dpx = f.Px(in.d);

  DrawConnectorFace(Cnv, q1, pT, q2, pB);
  const TColor weld = GetSettingColor(cfgDwgColourWeld);
  // The weld is the section's shape made larger by the web thickness all round; the section
  // painted over it leaves a visible rim. Where the plate is no wider than the beam, the rim stops
  // at the plate's edges instead of running past them.
  if (B < in.Wid)
    DrawISection(Cnv, e1 - e, e2 - e, e3 + e, e4 + e, yT - e, y2 + e, y3 - e, yB + e, weld,
                 platform::bsSolid);
  else
    DrawISection(Cnv, q1, e2 - e, e3 + e, q2, yT - e, y2 + e, y3 - e, yB + e, weld, platform::bsSolid);
  DrawISection(Cnv, e1, e2, e3, e4, yT, y2, y3, yB, GetSettingColor(cfgDwgColourSupportSection),
               platform::bsSolid);
  BeamStub(Cnv, a, pl, yT, y2, y3, yB, false);
  BeamStub(Cnv, b, pr, yT, y2, y3, yB, true);
  DrawWeld(Cnv, pl - f.Px(8), y2, pl, y3);
  DrawWeld(Cnv, pr, y2, pr + f.Px(8), y3);
  // The two plates stop one pixel short of the joint line on either side, so that they show as two
  // plates and not as one.
  DrawConnectorEdge(Cnv, pl, pT, f.X0 - 1, pB);
  DrawConnectorEdge(Cnv, f.X0 + 1, pT, pr, pB);
  // Each row is seen once from the side, through both plates, and as two heads in the end view.
  // The bolts come after the plates, which would otherwise hide them.
  for (int ri : r) {
    DrawHorzBoltSide(Cnv, pl, pr, ri, dpx);
    DrawBoltHead(Cnv, c1, ri, dpx);
    DrawBoltHead(Cnv, c2, ri, dpx);
  }
  // The texts that stand where they stand go first; the dimensions' labels
  // then take the places left free.
  TTextBoxes texts(Cnv, DrawingArea(R, XMargin, YMargin));
  const int n = static_cast<int>(r.size());
  // Level with the middle of the gap between the first two rows, when there are two.
  const int labelY = n >= 2 ? (r[0] + r[1]) / 2 : f.Y0;
  const std::string secName = " " + Sec.GetLongName() + " ";
  // Only reserved here; the name is painted after the dimensions, so that their lines do not run
  // over it.
  texts.Take(texts.Box((a + pl) / 2, labelY, secName, taCentre));
  // EPBoltPairs counts rows of two bolts, so 5 rows are listed as 10 bolts.
  std::vector<TCaption> captions = {{a, b, Y(0.53 * D),
                                     "End plates: " + I(in.Wid) + " x " + I(in.Ht) + " x " + I(in.Thk) +
                                         ",  M" + I(in.d) + " " + d.BoltGradeName() + " bolts (" +
                                         I(2 * in.n) + ")",
                                     90, taTop}};
  if (d.ShowLocOnDwg) {
    // A stand-alone splice's title is kept a tenth of the width in from each end.
    const int w = (e4 - a) / 10;
    if (!inBeam) {
      captions.push_back({a + w, e4 - w, Y(-0.6 * D), "End plate splice: " + d.Location, 100, taBaseline});
    } else {
      captions.push_back({a, e4, Y(-0.64 * D), "Beam: " + BeamLocation, 110, taBaseline});
      captions.push_back({a, e4, Y(-0.57 * D), PositionsText("End plate", d), 85, taBaseline});
    }
  }
  for (const TCaption& c : captions) ReserveCaption(Cnv, texts, c);
  const int xR = q2 + Cnv.TextWidth("xxx");
  // These dimensions form a chain from the top of the plate to its bottom and add up to its
  // height. With height 310, rows at 50 and 110 and pitch 50, five rows give 50, 60, 50, 50, 50
  // and a rest of 310 - (110 + 3 x 50) = 50. The count is that of the rows returned by the layout,
  // so no row is read that is not there.
  if (n >= 1) VertDim(Cnv, texts, xR, pT, r[0], U, I(in.b1), 1);
  if (n >= 2) VertDim(Cnv, texts, xR, r[0], r[1], U, I(in.b2 - in.b1), 1);
  for (int i = 2; i < n; ++i) VertDim(Cnv, texts, xR, r[i - 1], r[i], U, I(in.VP), 1);
  if (n >= 2) VertDim(Cnv, texts, xR, r[n - 1], pB, U, I(in.Ht - (in.b2 + (n - 2) * in.VP)), 1);
  // A single row has no second one to measure from, so the rest is taken from the first.
  if (n == 1) VertDim(Cnv, texts, xR, r[0], pB, U, I(in.Ht - in.b1), 1);
  const int xL = q1 - Cnv.TextWidth("xxx");
  VertDim(Cnv, texts, xL, pT, pB, U, I(in.Ht), -1);
  HorzDim(Cnv, texts, q1, q2, Y(0.57 * D), U, I(in.Wid), 1);
  HorzDim(Cnv, texts, c1, c2, Y(-0.55 * D), U, I(in.HP), -1);
  // The edge distance is given on the right only: (180 - 90) / 2 = 45.
  HorzDim(Cnv, texts, c2, q2, Y(-0.55 * D), U, FloatToStrDP(0, false, (in.Wid - in.HP) / 2.0), -1);
  DrawBoxedText(Cnv, (a + pl) / 2, labelY, secName, taCentre, false);
  for (const TCaption& c : captions) DrawCentredCaption(Cnv, c.X1, c.X2, c.Y, c.Text, c.Percent, c.VertAlign);
  Frame(Cnv, R, XMargin, YMargin, border);
}

void DrawFPSplice(TCanvas& Cnv, const platform::TRect& R, TFPSpliceData& d, TBaseStlSection& Sec,
                  const std::string& BeamLocation, int& XMargin, int& YMargin) {
  if (d.SplType() != sptBeamFlangePlate && d.SplType() != sptFlangePlate) return;
  const int U = CanvasPenWidth(&Cnv);
  const int border = GetSettingInt(cfgConnDwgBorder);
  const bool inBeam = d.SplType() == sptBeamFlangePlate;
  TFPDwgInput in;
  in.D = Sec.Depth;
  in.B = Sec.Width;
  in.Len = d.FPPlateLen;
  in.Wp = d.FPPlateWid;
  in.Tp = d.FPPlateThk;
  in.d = d.FPBoltDiam;
  in.n = d.FPBoltPairs;
  in.P1 = d.FPBolt1Pitch;
  in.LP = d.FPBoltLPitch;
  in.HP = d.FPBoltHPitch;
  in.Ww = d.FPWPWid;
  in.Wh = d.FPWPHt;
  in.Wt = d.FPWPThk;
  in.dw = d.FPWPBoltDiam;
  in.nw = d.FPWPBoltPairs;
  in.WHP = d.FPWPBoltHPitch;
  in.WVP = d.FPWPBoltVPitch;
  in.ShowLoc = d.ShowLocOnDwg;
  in.InBeam = inBeam;
  const TSpliceDwgFrame f = FPDwgFrame(in, R.Left, R.Top, R.Right, R.Bottom, border);
  PrepareCanvas(Cnv, f);
  XMargin = f.XMargin;
  YMargin = f.YMargin;
  const double D = Sec.Depth, t = Sec.WebT;
  auto X0 = [&](double v) { return f.X0 + f.Px(v); };
  auto X1 = [&](double v) { return f.X1 + f.Px(v); };
  auto Y = [&](double v) { return f.Y(v); };
  const auto [yT, y2, y3, yB, e1, e2, e3, e4] = BeamLines(f, Sec);
  // The beams must show beyond the flange plates, which reach half their length from the joint:
  // depth 300 and length 660 give the larger of 240 and 396, so 66 mm of beam stays visible past
  // the plate end at 330.
  const double L2 = std::max(0.8 * D, 0.6 * in.Len);
  // The right beam starts 1 mm past the joint, which leaves a gap between the two ends.
  const int a = X0(-L2), b = X0(L2), j = X0(1);
  const int f1 = X0(-in.Len / 2.0), f2 = X0(in.Len / 2.0);
  const int w1 = X0(-in.Ww / 2.0), w2 = X0(in.Ww / 2.0);
  const int k1 = X0(-in.WHP / 2.0), k2 = X0(in.WHP / 2.0);
  const std::vector<int> Rr = FPFlangeBoltRows(in, f, true);
  const std::vector<int> Lr = FPFlangeBoltRows(in, f, false);
  const int g1 = X1(-in.Wp / 2.0), g2 = X1(in.Wp / 2.0);
  const int h1 = X1(-in.HP / 2.0), h2 = X1(in.HP / 2.0);
  // Outer faces of the two web plates, one against each side of the web: thickness 10 on a 6 mm
  // web gives 13 either side of the centre.
  const int o1 = X1(-(in.Wt + t / 2)), o2 = X1(in.Wt + t / 2);
  const int uT = Y(-(in.Tp + D / 2)), uB = Y(in.Tp + D / 2);
  const int wT = Y(-in.Wh / 2.0), wB = Y(in.Wh / 2.0);
  const std::vector<int> m = FPWebBoltRows(in, f);
  const double u = FPDwgRoom(in);
  // The dimension rows stand off the flange plates by multiples of the same room u, so they keep
  // their proportion to the caption, which lies 3.0 u below.
  const int dA = uT - static_cast<int>(std::lround(2.2 * u * f.Scale));
  const int dB = uB + static_cast<int>(std::lround(2.0 * u * f.Scale));
  const int dpx = f.Px(in.d), dwpx = f.Px(in.dw);

  // The levels are passed bottom up here, the reverse of the end plate drawing, and the flags are
  // reversed with them, so the break lines come out the same way round.
  BeamStub(Cnv, a, f.X0, yB, y3, y2, yT, true);
  BeamStub(Cnv, b, j, yB, y3, y2, yT, false);
  DrawISection(Cnv, e1, e2, e3, e4, yT, y2, y3, yB, GetSettingColor(cfgDwgColourSupportSection),
               platform::bsSolid);
  DrawConnectorEdge(Cnv, f1, uT, f2, yT - 1);
  DrawConnectorEdge(Cnv, f1, yB + 1, f2, uB);
  DrawConnectorEdge(Cnv, g1, uT, g2, yT - 1);
  DrawConnectorEdge(Cnv, g1, yB + 1, g2, uB);
  DrawConnectorEdge(Cnv, o1, wT, e2, wB);
  DrawConnectorEdge(Cnv, e3, wT, o2, wB);
  // Painted after the beams, whose webs it covers, and before the web bolts, which must stay
  // visible on it.
  DrawConnectorFace(Cnv, w1, wT, w2, wB);
  for (int mi : m) {
    DrawHorzBoltSide(Cnv, o1, o2, mi, dwpx);
    DrawBolt(Cnv, k1, mi, dwpx);
    DrawBolt(Cnv, k2, mi, dwpx);
  }
  for (int x : {h1, h2}) {
    DrawVertBoltSide(Cnv, x, y2, uT, dpx);
    DrawVertBoltSide(Cnv, x, y3, uB, dpx);
  }
  // The left rows are indexed by the count of the right ones, so the two lists must be equally
  // long.
  for (size_t i = 0; i < Rr.size(); ++i)
    for (int x : {Rr[i], Lr[i]}) {
      DrawVertBoltSide(Cnv, x, y2, uT, dpx);
      DrawVertBoltSide(Cnv, x, y3, uB, dpx);
    }
  // The texts that stand where they stand go first; the dimensions' labels
  // then take the places left free.
  TTextBoxes texts(Cnv, DrawingArea(R, XMargin, YMargin));
  // The name stands halfway between the broken end of the left beam and the web plate, a little
  // below mid-depth: faces at 100 and 300 give 220.
  const int secX = (a + w1) / 2, secY = (yT + yB) * 11 / 20;
  texts.Take(texts.Box(secX, secY, Sec.GetLongName(), taCentre));
  // Each flange row is two bolts, on both sides of the joint and in both flanges, so 4 rows are
  // listed as 32 bolts. A web row is one bolt either side of the joint, so 3 rows are 6.
  std::vector<TCaption> captions = {
      {a, e4, Y(in.Tp + D / 2 + 3.0 * u),
       " Flange plates: " + I(in.Len) + " x " + I(in.Wp) + " x " + I(in.Tp) + ",  M" + I(in.d) + " " +
           d.BoltGradeName() + " bolts (" + I(8 * in.n) + "), Web plates: " + I(in.Ww) + " x " + I(in.Wh) +
           " x " + I(in.Wt) + ",  M" + I(in.dw) + " " + d.BoltGradeName() + " bolts (" + I(2 * in.nw) + ") ",
       80, taTop}};
  if (d.ShowLocOnDwg) {
    const int w = (e4 - a) / 10;
    if (!inBeam) {
      captions.push_back({a + w, e4 - w, dA - static_cast<int>(std::lround(2.5 * u * f.Scale)),
                          "Flange plate splice: " + d.Location, 100, taBaseline});
    } else {
      captions.push_back({a, e4, Y(-0.82 * D), "Beam: " + BeamLocation, 110, taBaseline});
      captions.push_back({a, e4, Y(-0.72 * D), PositionsText("Flange plate", d), 85, taBaseline});
    }
  }
  for (const TCaption& c : captions) ReserveCaption(Cnv, texts, c);
  const int nw = static_cast<int>(m.size());
  // Without a web row there is no m[0] to place these dimensions by, so they are all left out.
  if (nw >= 1) {
    HorzDim(Cnv, texts, w1, w2, (wT + m[0]) / 2, U, I(in.Ww), -1);
    VertDim(Cnv, texts, (w2 + k2) / 2, wT, wB, U, I(in.Wh), 1);
    // With one web row the cross centres go halfway to the plate bottom.
    HorzDim(Cnv, texts, k1, k2, nw >= 2 ? (m[0] + m[1]) / 2 : (m[0] + wB) / 2, U, I(in.WHP), 1);
    for (int i = 0; i + 1 < nw; ++i) VertDim(Cnv, texts, g2, m[i], m[i + 1], U, I(in.WVP), 1);
    // What the rows leave of the plate height, shared between top and bottom: height 220 with 3
    // rows at 70 gives (220 - 140) / 2 = 40.
    const std::string ew = Stripped((in.Wh - (in.nw - 1) * static_cast<double>(in.WVP)) / 2);
    VertDim(Cnv, texts, g2, wT, m[0], U, ew, 1);
    VertDim(Cnv, texts, g2, wB, m[nw - 1], U, ew, 1);
  }
  const int n = static_cast<int>(Rr.size());
  if (n >= 1) {
    // The pitch across the joint, between the innermost rows; the loop then works outwards on both
    // sides.
    HorzDim(Cnv, texts, Rr[0], Lr[0], dA, U, I(in.P1), -1);
    for (int i = 1; i < n; ++i) {
      HorzDim(Cnv, texts, Lr[i - 1], Lr[i], dA, U, I(in.LP), -1);
      HorzDim(Cnv, texts, Rr[i - 1], Rr[i], dA, U, I(in.LP), -1);
    }
    // From the outermost row to the plate end, in whole millimetres with the fraction dropped:
    // length 660, 4 rows at 70 and a first pitch of 100 give (660 - 520) / 2 = 70.
    const int N = static_cast<int>((in.Len - (2.0 * (in.n - 1) * in.LP + in.P1)) / 2);
    HorzDim(Cnv, texts, Rr[n - 1], f2, dA, U, I(N), -1);
    HorzDim(Cnv, texts, Lr[n - 1], f1, dA, U, I(N), -1);
  }
  HorzDim(Cnv, texts, h1, h2, dA, U, I(in.HP), -1);
  const std::string ef = Stripped((in.Wp - in.HP) / 2.0);
  HorzDim(Cnv, texts, g1, h1, dA, U, ef, -1);
  // Given from the outside in, as a mirror of the line before; HorzDim puts the ends in order.
  HorzDim(Cnv, texts, g2, h2, dA, U, ef, -1);
  HorzDim(Cnv, texts, f1, f2, dB, U, I(in.Len), 1);
  HorzDim(Cnv, texts, g1, g2, dB, U, I(in.Wp), 1);
  DrawBoxedText(Cnv, secX, secY, Sec.GetLongName(), taCentre, false);
  for (const TCaption& c : captions) DrawCentredCaption(Cnv, c.X1, c.X2, c.Y, c.Text, c.Percent, c.VertAlign);
  Frame(Cnv, R, XMargin, YMargin, border);
}

void DrawSplice(int ItemId, const platform::TRect& R, TCanvas& Cnv, int& XMargin, int& YMargin) {
  // Set first because every early return below leaves them so: margins of 0 mean that nothing was
  // drawn.
  XMargin = YMargin = 0;
  if (ItemId < 0) return;
  const auto w = static_cast<platform::WPARAM>(ItemId);
  // Only the low seven bits of the reply are taken as the type.
  const int type = static_cast<int>(SendToMainForm(WM_APP_GETSPLICETYPE, w) & 0x7F);
  // The branches below treat whatever is not an end plate as a flange plate, so other values must
  // be turned away here.
  if (type < sptBeamEndPlate || type > sptFlangePlate) return;
  // The record's section: a beam splice's record asks its beam.
  TBaseStlSection* sec = nullptr;
  std::string loc;
  if (type == sptBeamEndPlate || type == sptBeamFlangePlate) SendToMainFormGetStr(WM_APP_GETLOCATION, w, loc);
  if (type == sptBeamEndPlate || type == sptEndPlate) {
    auto* d = ParamToRef<TEPSpliceData>(SendToMainForm(WM_APP_GETEPSPLICEDATA, w, 162));
    if (!d) return;
    // Asked through GetStlSecIdx, as the record of a splice in a beam may still hold -1. An index
    // the catalogue does not know draws nothing.
    sec = SectionByIndex(d->GetStlSecIdx());
    if (sec) DrawEPSplice(Cnv, R, *d, *sec, loc, XMargin, YMargin);
  } else {
    auto* d = ParamToRef<TFPSpliceData>(SendToMainForm(WM_APP_GETFPSPLICEDATA, w));
    if (!d) return;
    sec = SectionByIndex(d->GetStlSecIdx());
    if (sec) DrawFPSplice(Cnv, R, *d, *sec, loc, XMargin, YMargin);
  }
}

TBMP SpliceDrawingBitmap(int ItemId, int Width, int Height) {
  // Returned empty when no canvas can be made; callers tell this by its empty Pixels.
  TBMP bmp;
  auto surface = platform::MakeBitmapCanvas(Width, Height);
  if (!surface) return bmp;
  try {
    // A shared setting, not put back afterwards: labels drawn later keep the white background
    // until it is set again.
    DwgLabelBackColour = platform::clWhite;
    int xm = 0, ym = 0;
    TCanvas& c = surface->Canvas();
    DrawSplice(ItemId, platform::TRect{0, 0, Width, Height}, c, xm, ym);
    const int border = GetSettingInt(cfgConnDwgBorder);
    if (border > 0) {
      // A second, thinner frame just inside the drawing's own.
      const int inset = border + border / 2 + 1;
      // Drawn inside the first frame with a gap: a border of 4 gives an inset of 7 and a pen of 2.
      // If nothing was drawn the margins are 0, and this frame runs round the bitmap itself.
      c.Brush.Style = platform::bsClear;
      c.Pen.Color = platform::TColor(0x808080);
      c.Pen.Width = std::max(1, border / 2);
      c.Rectangle(xm + inset, ym + inset, Width - xm - inset, Height - ym - inset);
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "An error occurred while trying to print the splice diagram for item " + I(ItemId),
                 e.what());
    // The message is shown here, but the exception goes on, so a caller gets no half-painted
    // bitmap and must expect the throw.
    throw;
  }
  bmp.Width = surface->Width();
  bmp.Height = surface->Height();
  bmp.Pixels = surface->Pixels();
  return bmp;
}

TJPEG SpliceDrawingJPEG(int ItemId, int Width, int Height) {
  const TBMP bmp = SpliceDrawingBitmap(ItemId, Width, Height);
  // There is nothing to encode without pixels, so the caller gets an empty picture; an exception
  // from the drawing passes straight through.
  if (bmp.Pixels.empty()) return TJPEG();
  return EncodeJPEG(bmp);
}
