/*
 * Fits the two views of a splice drawing into a pixel rectangle and places the bolt rows.
 * EPDwgFrame and FPDwgFrame turn section and plate sizes into extents and origins in mm, from
 * which SpliceDwgFrame derives one scale and the pixel origins. The bolt row functions need that
 * finished frame, as they convert mm through it.
 */
#include "splices/splice_drawing_layout.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace {

// Sets the mode nearbyint obeys and then restores the caller's, so 2.5 gives 2 and 3.5 gives 4
// whatever mode was in force.
int RoundHalfEven(double X) {
  const int old = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(X);
  std::fesetround(old);
  return static_cast<int>(r);
}

// Bounds what a hostile count can make the drawing loop over.
int RowCount(int n) { return std::clamp(n, 0, 999); }

}  // namespace

int SpliceDwgPx(double Mm, float Scale) { return RoundHalfEven(Mm * Scale); }

TSpliceDwgFrame SpliceDwgFrame(int Left, int Top, int Right, int Bottom, double Wmm, double Hmm, double X0mm,
                               double X1mm, double Kmm, int Border) {
  TSpliceDwgFrame f;
  const int w = Right - Left;
  const int h = Bottom - Top;
  const double sx = w / (Wmm == 0 ? w : Wmm);
  const double sy = Hmm == 0 ? sx : h / Hmm;
  // The smaller scale wins so that both directions fit, and the slack in the other is halved into
  // a margin. 1000 by 500 mm in 800 by 600 pixels takes 0.8, stands 400 high and gets a YMargin of
  // 100.
  if (sy > sx) {
    f.Scale = static_cast<float>(sx);
    f.YMargin = (h - RoundHalfEven(Hmm * f.Scale)) / 2;
  } else {
    f.Scale = static_cast<float>(sy);
    f.XMargin = (w - RoundHalfEven(Wmm * f.Scale)) / 2;
  }
  // The text is sized from the drawing's own height, so that a rectangle
  // wider or narrower than the drawing does not make it crowd the views.
  f.FontHeight = std::max(1, RoundHalfEven(Hmm * f.Scale)) / 24;
  f.X0 = Left + f.XMargin + f.Px(X0mm);
  f.X1 = Left + f.XMargin + f.Px(X1mm);
  f.Y0 = Bottom - f.YMargin - Border - f.Px(Kmm);
  return f;
}

TSpliceDwgFrame EPDwgFrame(const TEPDwgInput& In, int Left, int Top, int Right, int Bottom, int Border) {
  const double D = In.D;
  const double B = In.B;
  double hmm = 1.3 * D;
  // The centre line keeps its height above the bottom, so this extra opens above the views: with D
  // 400, 520 mm becomes 540, or 580 in a beam.
  if (In.ShowLoc) hmm += 0.05 * D + (In.InBeam ? 0.1 * D : 0);
  return SpliceDwgFrame(Left, Top, Right, Bottom, 2 * D + 2.25 * B, hmm, D + B / 5, 2 * D + 1.25 * B,
                        0.63 * D, Border);
}

double FPDwgRoom(const TFPDwgInput& In) { return std::max<double>(In.d, (1.2 * In.D + 2.0 * In.Tp) / 30); }

TSpliceDwgFrame FPDwgFrame(const TFPDwgInput& In, int Left, int Top, int Right, int Bottom, int Border) {
  const double D = In.D;
  const double B = In.B;
  const double side = std::max(2 * D, 1.2 * In.Len);
  const double u = FPDwgRoom(In);
  double hmm = RoundHalfEven(1.2 * D + 2.0 * In.Tp + 6.0 * u);
  if (In.ShowLoc) hmm += 0.05 * D + (In.InBeam ? 0.1 * D : 0);
  return SpliceDwgFrame(Left, Top, Right, Bottom, side + 2.25 * B, hmm, side / 2 + B / 5, side + 1.25 * B,
                        0.6 * D + In.Tp + 3.0 * u, Border);
}

std::vector<int> EPBoltRows(const TEPDwgInput& In, const TSpliceDwgFrame& F) {
  const int n = RowCount(In.n);
  std::vector<int> r;
  r.reserve(n);
  if (n >= 1) r.push_back(F.Y(-(In.Ht / 2.0 - In.b1)));
  if (n >= 2) r.push_back(F.Y(-(In.Ht / 2.0 - In.b2)));
  // Rounding the whole offset from the second row keeps errors from adding up down the plate; r[1]
  // exists because the loop starts at the third row.
  for (int i = 3; i <= n; ++i) r.push_back(r[1] + RoundHalfEven((i - 2) * F.Scale * In.VP));
  return r;
}

std::vector<int> FPFlangeBoltRows(const TFPDwgInput& In, const TSpliceDwgFrame& F, bool Right) {
  const int n = RowCount(In.n);
  std::vector<int> r;
  r.reserve(n);
  for (int i = 0; i < n; ++i) {
    const double x = In.P1 / 2.0 + i * static_cast<double>(In.LP);
    r.push_back(F.X0 + F.Px(Right ? x : -x));
  }
  return r;
}

std::vector<int> FPWebBoltRows(const TFPDwgInput& In, const TSpliceDwgFrame& F) {
  const int n = RowCount(In.nw);
  std::vector<int> m;
  m.reserve(n);
  if (n < 1) return m;
  // Three rows at a pitch of 80 start 80 mm above the axis and end 80 below it.
  m.push_back(F.Y(-(n - 1) * static_cast<double>(In.WVP) / 2));
  for (int i = 2; i <= n; ++i) m.push_back(m[0] + RoundHalfEven((i - 1) * F.Scale * In.WVP));
  return m;
}
