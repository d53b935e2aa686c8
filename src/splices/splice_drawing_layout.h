#pragma once
// Where the parts of a splice drawing go, in device pixels: the scale that
// fits both views into a rectangle, the origins, and every bolt row, sized
// from the record's counts so that any count the editors accept is drawn.

#include <vector>

// Millimetres to pixels, halves to even.
int SpliceDwgPx(double Mm, float Scale);

struct TSpliceDwgFrame {
  float Scale = 0;     // pixels per mm
  int XMargin = 0;     // left and right of the drawing in the rectangle
  int YMargin = 0;     // above and below
  int X0 = 0;          // the joint in the elevation
  int X1 = 0;          // the centre of the end view
  int Y0 = 0;          // the beam's centre line
  int FontHeight = 0;  // a 24th of the drawing's height
  int Px(double Mm) const { return SpliceDwgPx(Mm, Scale); }
  // A level measured from the centre line, downwards positive.
  int Y(double Mm) const { return Y0 + Px(Mm); }
};

// Wmm and Hmm the extents of the two views, X0mm and X1mm the origins from
// the drawing's left edge, Kmm the centre line above the drawing's bottom.
TSpliceDwgFrame SpliceDwgFrame(int Left, int Top, int Right, int Bottom, double Wmm, double Hmm, double X0mm,
                               double X1mm, double Kmm, int Border);

// The values of the two drawings that depend on the section and record.
struct TEPDwgInput {
  float D = 0, B = 0;
  int Ht = 0, Wid = 0, Thk = 0, d = 0, n = 0, HP = 0, VP = 0, b1 = 0, b2 = 0;
  bool ShowLoc = false;
  bool InBeam = false;
};

struct TFPDwgInput {
  float D = 0, B = 0;
  int Len = 0, Wp = 0, Tp = 0, d = 0, n = 0, P1 = 0, LP = 0, HP = 0;
  int Ww = 0, Wh = 0, Wt = 0, dw = 0, nw = 0, WHP = 0, WVP = 0;
  bool ShowLoc = false;
  bool InBeam = false;
};

// The flange plate drawing's unit of room above and below the plates for
// the dimension lines and the caption, mm: the bolt diameter, or a 30th of
// the plates' overall depth where that is more, so that a deep beam with
// small bolts still leaves the text a line of its own.
double FPDwgRoom(const TFPDwgInput& In);

TSpliceDwgFrame EPDwgFrame(const TEPDwgInput& In, int Left, int Top, int Right, int Bottom, int Border);
TSpliceDwgFrame FPDwgFrame(const TFPDwgInput& In, int Left, int Top, int Right, int Bottom, int Border);

// End plate bolt rows, top first: the first two from the plate top, the rest
// at the vertical pitch below the second. One entry per row (none for n < 1).
std::vector<int> EPBoltRows(const TEPDwgInput& In, const TSpliceDwgFrame& F);
// Flange bolt rows right (R) or left (L) of the joint in the elevation, the
// innermost first.
std::vector<int> FPFlangeBoltRows(const TFPDwgInput& In, const TSpliceDwgFrame& F, bool Right);
// Web bolt rows, top first, the group centred on the beam axis.
std::vector<int> FPWebBoltRows(const TFPDwgInput& In, const TSpliceDwgFrame& F);
