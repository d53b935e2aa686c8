#pragma once
// The reinforcement drawing of an RC beam item: a part elevation on its two
// supports (main bars turned up at the ends, top bars, links) and the
// cross-section with the link, bars and their descriptions, with dimensions.
// Bars are shaded rods, dark at the edges and light in the middle. Spans over
// 3 m are drawn 3 m long with a break at mid-length.

#include <string>
#include <vector>

#include "model/pictures.h"
#include "platform/canvas.h"
#include "timberrc/rc_beam_data.h"

constexpr platform::TColor BarShadeDark = 0x302030;
constexpr platform::TColor BarShadeLight = 0xE0C0E0;
constexpr platform::TColor RCConcreteFill = 0xF0E0F0;
constexpr platform::TColor RCSupportFill = 0xD8C0D8;

// Where the drawing puts things, in pixels of the canvas.
struct TRCDrawingLayout {
  double f = 0;       // pixels per mm
  int ShownSpan = 0;  // mm
  bool Broken = false;
  int TensBar = 0, TopBar = 0, LinkBar = 0;  // bar widths, pixels
  int BendRadius = 0;                        // main bar, mm
  std::vector<int> LinkX;                    // link legs in elevation
  int LinkTop = 0, LinkBottom = 0;           // y of the links
  struct Bar {
    int X, Y, Size;
  };
  std::vector<Bar> SectionBars;  // tension and top bars in the section
  std::string MainLabel, TopLabel, LinkLabel;
  int SpanDimY = 0;
  // Room added for labels beside the drawing, in pixels: before the
  // elevation and between it and the section; the rest at the right.
  int PadLeft = 0, PadMid = 0;
};

// Elevation x (mm from the centre of R1) and section x (mm from its left
// face), y (mm from the top of the beam), as canvas pixels.
struct TRCDrawingFrame {
  int Left = 0, Top = 0;
  double f = 0;
  int g = 0, BearLen = 0, Ls = 0;
  int PadLeft = 0, PadMid = 0;
  int EX(double x) const;
  int SX(double x) const;
  int Y(double y) const;
};

// The widths in pixels of the labels that stand beside the drawing: d left
// of the left support, d' right of the right support, the height right of
// the section (each with its gap to its dimension line).
struct TRCLabelRoom {
  int Left = 0, Mid = 0, Right = 0;
};

// Sets the record's LinkSpacing when links are needed and none is chosen.
// The scale leaves Room for the labels beside the drawing where its own
// margins (100 mm before the left support, 300 mm between the right support
// and the section, 200 mm after the section) are too narrow for them.
TRCDrawingLayout RCDrawingLayout(TBeamRCData& D, float SpanM, int Left, int Top, int Right, int Bottom,
                                 int TextHeight, const TRCLabelRoom& Room = {});

void DrawRCBeam(int ItemId, int Left, int Top, int Right, int Bottom, platform::TCanvas& Canvas);
// The height a drawing of Width pixels needs with room for Lines lines of
// text below it; sets the canvas font to 10 points.
int RCBeamDrawingHeight(platform::TCanvas& Canvas, int ItemId, int Width, float Lines);

// The drawing on a bitmap of the given width and of the height it asks for
// (two lines of text below it), white behind it; blank without a bitmap canvas.
TBMP RCBeamDrawingBitmap(int ItemId, int Width);
TJPEG RCBeamDrawingJPEG(int ItemId, int Width);

// Shading and drawing routines.
platform::TColor MixColors(platform::TColor C1, platform::TColor C2, double T);
const std::vector<platform::TColor>& PrepareBarShades(int Width);
void DrawShadedBar(platform::TCanvas& C, int X1, int Y1, int X2, int Y2, int Width);
void DrawShadedBend(platform::TCanvas& C, int X, int Y, int Radius, double FromAngle, double ToAngle,
                    int Width);
void DrawBarSection(platform::TCanvas& C, int X, int Y, int Size);
void DrawLinkLeg(platform::TCanvas& C, int X1, int Y1, int X2, int Y2, int Radius, int Width);
void DrawSectionLink(platform::TCanvas& C, int X1, int Y1, int X2, int Y2, int Radius, int Width);
