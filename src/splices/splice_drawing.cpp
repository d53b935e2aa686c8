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
  std::string s = FloatToStrDP(1, false, v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && (s.back() == '.' || s.back() == ',')) s.pop_back();
  return s;
}

// One broken-off beam stub from its far end XA to its joint end XB, flanges
// Ya-Yb and Yc-Yd, the web between.
void BeamStub(TCanvas& Cnv, int XA, int XB, int Ya, int Yb, int Yc, int Yd, bool Flag) {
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
  if (Flag)
    DrawVertBreak(Cnv, XA, Ya, Yd);
  else
    DrawVertBreak(Cnv, XA, Yd, Ya);
}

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

void PrepareCanvas(TCanvas& Cnv, const platform::TRect& R) {
  ApplyFontSetting(cfgConnDwgFont, &Cnv.Font);
  SetFontPixels(Cnv, std::max(1, std::abs(R.Bottom - R.Top) / 24));
}

std::string PositionsText(const char* Kind, const TBaseSpliceData& d) {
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

TBeamLines BeamLines(const TSpliceDwgFrame& f, const TBaseStlSection& Sec) {
  const double D = Sec.Depth, B = Sec.Width, t = Sec.WebT, T = Sec.FlangeT;
  auto X1 = [&](double v) { return f.X1 + f.Px(v); };
  return {f.Y(-D / 2), f.Y(-(D / 2 - T)), f.Y(D / 2 - T), f.Y(D / 2),
          X1(-B / 2),  X1(-t / 2),        X1(t / 2),      X1(B / 2)};
}

}  // namespace

void DrawEPSplice(TCanvas& Cnv, const platform::TRect& R, TEPSpliceData& d, TBaseStlSection& Sec,
                  const std::string& BeamLocation, int& XMargin, int& YMargin) {
  if (d.SplType() != sptBeamEndPlate && d.SplType() != sptEndPlate) return;
  const int U = CanvasPenWidth(&Cnv);
  PrepareCanvas(Cnv, R);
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
  XMargin = f.XMargin;
  YMargin = f.YMargin;
  const double D = Sec.Depth, B = Sec.Width, t = Sec.WebT;
  auto X0 = [&](double v) { return f.X0 + f.Px(v); };
  auto X1 = [&](double v) { return f.X1 + f.Px(v); };
  auto Y = [&](double v) { return f.Y(v); };
  const auto [yT, y2, y3, yB, e1, e2, e3, e4] = BeamLines(f, Sec);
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
  DrawConnectorEdge(Cnv, pl, pT, f.X0 - 1, pB);
  DrawConnectorEdge(Cnv, f.X0 + 1, pT, pr, pB);
  for (int ri : r) {
    DrawHorzBoltSide(Cnv, pl, pr, ri, dpx);
    DrawBoltHead(Cnv, c1, ri, dpx);
    DrawBoltHead(Cnv, c2, ri, dpx);
  }
  const int n = static_cast<int>(r.size());
  const int xR = q2 + Cnv.TextWidth("xxx");
  if (n >= 1) DrawVertDimension(Cnv, xR, pT, r[0], U, I(in.b1), taCentre);
  if (n >= 2) DrawVertDimension(Cnv, xR, r[0], r[1], U, I(in.b2 - in.b1), taCentre);
  for (int i = 2; i < n; ++i) DrawVertDimension(Cnv, xR, r[i - 1], r[i], U, I(in.VP), taCentre);
  if (n >= 2) DrawVertDimension(Cnv, xR, r[n - 1], pB, U, I(in.Ht - (in.b2 + (n - 2) * in.VP)), taCentre);
  if (n == 1) DrawVertDimension(Cnv, xR, r[0], pB, U, I(in.Ht - in.b1), taCentre);
  const int xL = q1 - Cnv.TextWidth("xxx");
  DrawVertDimension(Cnv, xL, pT, pB, U, I(in.Ht), taCentre);
  DrawHorzDimension(Cnv, q1, q2, Y(0.57 * D), U, I(in.Wid), taCentre);
  DrawHorzDimension(Cnv, c1, c2, Y(-0.55 * D), U, I(in.HP), taCentre);
  DrawHorzDimension(Cnv, c2, q2, Y(-0.55 * D), U, FloatToStrDP(0, false, (in.Wid - in.HP) / 2.0), taCentre);
  const int labelY = n >= 2 ? (r[0] + r[1]) / 2 : f.Y0;
  DrawBoxedText(Cnv, (a + pl) / 2, labelY, " " + Sec.GetLongName() + " ", taCentre, false);
  DrawCentredCaption(Cnv, a, b, Y(0.53 * D),
                     "End plates: " + I(in.Wid) + " x " + I(in.Ht) + " x " + I(in.Thk) + ",  M" + I(in.d) +
                         " " + d.BoltGradeName() + " bolts (" + I(2 * in.n) + ")",
                     90, taTop);
  if (d.ShowLocOnDwg) {
    const int w = (e4 - a) / 10;
    if (!inBeam) {
      DrawCentredCaption(Cnv, a + w, e4 - w, Y(-0.6 * D), "End plate splice: " + d.Location, 100, taBaseline);
    } else {
      DrawCentredCaption(Cnv, a, e4, Y(-0.64 * D), "Beam: " + BeamLocation, 110, taBaseline);
      DrawCentredCaption(Cnv, a, e4, Y(-0.57 * D), PositionsText("End plate", d), 85, taBaseline);
    }
  }
  Frame(Cnv, R, XMargin, YMargin, border);
}

void DrawFPSplice(TCanvas& Cnv, const platform::TRect& R, TFPSpliceData& d, TBaseStlSection& Sec,
                  const std::string& BeamLocation, int& XMargin, int& YMargin) {
  if (d.SplType() != sptBeamFlangePlate && d.SplType() != sptFlangePlate) return;
  const int U = CanvasPenWidth(&Cnv);
  PrepareCanvas(Cnv, R);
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
  XMargin = f.XMargin;
  YMargin = f.YMargin;
  const double D = Sec.Depth, t = Sec.WebT;
  auto X0 = [&](double v) { return f.X0 + f.Px(v); };
  auto X1 = [&](double v) { return f.X1 + f.Px(v); };
  auto Y = [&](double v) { return f.Y(v); };
  const auto [yT, y2, y3, yB, e1, e2, e3, e4] = BeamLines(f, Sec);
  const double L2 = std::max(0.8 * D, 0.6 * in.Len);
  const int a = X0(-L2), b = X0(L2), j = X0(1);
  const int f1 = X0(-in.Len / 2.0), f2 = X0(in.Len / 2.0);
  const int w1 = X0(-in.Ww / 2.0), w2 = X0(in.Ww / 2.0);
  const int k1 = X0(-in.WHP / 2.0), k2 = X0(in.WHP / 2.0);
  const std::vector<int> Rr = FPFlangeBoltRows(in, f, true);
  const std::vector<int> Lr = FPFlangeBoltRows(in, f, false);
  const int g1 = X1(-in.Wp / 2.0), g2 = X1(in.Wp / 2.0);
  const int h1 = X1(-in.HP / 2.0), h2 = X1(in.HP / 2.0);
  const int o1 = X1(-(in.Wt + t / 2)), o2 = X1(in.Wt + t / 2);
  const int uT = Y(-(in.Tp + D / 2)), uB = Y(in.Tp + D / 2);
  const int wT = Y(-in.Wh / 2.0), wB = Y(in.Wh / 2.0);
  const std::vector<int> m = FPWebBoltRows(in, f);
  const int dA = uT - static_cast<int>(std::lround(2.2 * in.d * f.Scale));
  const int dB = uB + static_cast<int>(std::lround(2.0 * in.d * f.Scale));
  const int dpx = f.Px(in.d), dwpx = f.Px(in.dw);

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
  for (size_t i = 0; i < Rr.size(); ++i)
    for (int x : {Rr[i], Lr[i]}) {
      DrawVertBoltSide(Cnv, x, y2, uT, dpx);
      DrawVertBoltSide(Cnv, x, y3, uB, dpx);
    }
  const int nw = static_cast<int>(m.size());
  if (nw >= 1) {
    DrawHorzDimension(Cnv, w1, w2, (wT + m[0]) / 2, U, I(in.Ww), taCentre);
    DrawVertDimension(Cnv, (w2 + k2) / 2, wT, wB, U, I(in.Wh), taCentre);
    // With one web row the cross centres go halfway to the plate bottom.
    DrawHorzDimension(Cnv, k1, k2, nw >= 2 ? (m[0] + m[1]) / 2 : (m[0] + wB) / 2, U, I(in.WHP), taCentre);
    for (int i = 0; i + 1 < nw; ++i) DrawVertDimension(Cnv, g2, m[i], m[i + 1], U, I(in.WVP), taCentre);
    const std::string ew = Stripped((in.Wh - (in.nw - 1) * static_cast<double>(in.WVP)) / 2);
    DrawVertDimension(Cnv, g2, wT, m[0], U, ew, taCentre);
    DrawVertDimension(Cnv, g2, wB, m[nw - 1], U, ew, taCentre);
  }
  const int n = static_cast<int>(Rr.size());
  if (n >= 1) {
    DrawHorzDimension(Cnv, Rr[0], Lr[0], dA, U, I(in.P1), taCentre);
    for (int i = 1; i < n; ++i) {
      DrawHorzDimension(Cnv, Lr[i - 1], Lr[i], dA, U, I(in.LP), taCentre);
      DrawHorzDimension(Cnv, Rr[i - 1], Rr[i], dA, U, I(in.LP), taCentre);
    }
  }
  DrawBoxedText(Cnv, (a + w1) / 2, (yT + yB) * 11 / 20, Sec.GetLongName(), taCentre, false);
  if (n >= 1) {
    const int N = static_cast<int>((in.Len - (2.0 * (in.n - 1) * in.LP + in.P1)) / 2);
    DrawHorzDimension(Cnv, Rr[n - 1], f2, dA, U, I(N), taCentre);
    DrawHorzDimension(Cnv, Lr[n - 1], f1, dA, U, I(N), taCentre);
  }
  DrawHorzDimension(Cnv, h1, h2, dA, U, I(in.HP), taCentre);
  const std::string ef = Stripped((in.Wp - in.HP) / 2.0);
  DrawHorzDimension(Cnv, g1, h1, dA, U, ef, taCentre);
  DrawHorzDimension(Cnv, g2, h2, dA, U, ef, taCentre);
  DrawHorzDimension(Cnv, f1, f2, dB, U, I(in.Len), taCentre);
  DrawHorzDimension(Cnv, g1, g2, dB, U, I(in.Wp), taCentre);
  DrawCentredCaption(Cnv, a, e4, Y(in.Tp + D / 2 + 3.0 * in.d),
                     " Flange plates: " + I(in.Len) + " x " + I(in.Wp) + " x " + I(in.Tp) + ",  M" + I(in.d) +
                         " " + d.BoltGradeName() + " bolts (" + I(8 * in.n) + "), Web plates: " + I(in.Ww) +
                         " x " + I(in.Wh) + " x " + I(in.Wt) + ",  M" + I(in.dw) + " " + d.BoltGradeName() +
                         " bolts (" + I(2 * in.nw) + ") ",
                     80, taTop);
  if (d.ShowLocOnDwg) {
    const int w = (e4 - a) / 10;
    if (!inBeam) {
      DrawCentredCaption(Cnv, a + w, e4 - w, dA - static_cast<int>(std::lround(2.5 * in.d * f.Scale)),
                         "Flange plate splice: " + d.Location, 100, taBaseline);
    } else {
      DrawCentredCaption(Cnv, a, e4, Y(-0.82 * D), "Beam: " + BeamLocation, 110, taBaseline);
      DrawCentredCaption(Cnv, a, e4, Y(-0.72 * D), PositionsText("Flange plate", d), 85, taBaseline);
    }
  }
  Frame(Cnv, R, XMargin, YMargin, border);
}

void DrawSplice(int ItemId, const platform::TRect& R, TCanvas& Cnv, int& XMargin, int& YMargin) {
  XMargin = YMargin = 0;
  if (ItemId < 0) return;
  const auto w = static_cast<platform::WPARAM>(ItemId);
  const int type = static_cast<int>(SendToMainForm(WM_APP_GETSPLICETYPE, w) & 0x7F);
  if (type < sptBeamEndPlate || type > sptFlangePlate) return;
  // The record's section: a beam splice's record asks its beam.
  TBaseStlSection* sec = nullptr;
  std::string loc;
  if (type == sptBeamEndPlate || type == sptBeamFlangePlate) SendToMainFormGetStr(WM_APP_GETLOCATION, w, loc);
  if (type == sptBeamEndPlate || type == sptEndPlate) {
    auto* d = ParamToRef<TEPSpliceData>(SendToMainForm(WM_APP_GETEPSPLICEDATA, w, 162));
    if (!d) return;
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
  TBMP bmp;
  auto surface = platform::MakeBitmapCanvas(Width, Height);
  if (!surface) return bmp;
  try {
    DwgLabelBackColour = platform::clWhite;
    int xm = 0, ym = 0;
    TCanvas& c = surface->Canvas();
    DrawSplice(ItemId, platform::TRect{0, 0, Width, Height}, c, xm, ym);
    const int border = GetSettingInt(cfgConnDwgBorder);
    if (border > 0) {
      // A second, thinner frame just inside the drawing's own.
      const int inset = border + border / 2 + 1;
      c.Brush.Style = platform::bsClear;
      c.Pen.Color = platform::TColor(0x808080);
      c.Pen.Width = std::max(1, border / 2);
      c.Rectangle(xm + inset, ym + inset, Width - xm - inset, Height - ym - inset);
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "An error occurred while trying to print the splice diagram for item " + I(ItemId),
                 e.what());
    throw;
  }
  bmp.Width = surface->Width();
  bmp.Height = surface->Height();
  bmp.Pixels = surface->Pixels();
  return bmp;
}

TJPEG SpliceDrawingJPEG(int ItemId, int Width, int Height) {
  const TBMP bmp = SpliceDrawingBitmap(ItemId, Width, Height);
  if (bmp.Pixels.empty()) return TJPEG();
  return EncodeJPEG(bmp);
}
