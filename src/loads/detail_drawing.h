#pragma once
// Stateless routines that paint steel details (members, plates, welds, bolts,
// labels and dimensions) in device pixels, x to the right and y downwards.
// Each draws at once; what it leaves set on the canvas is part of its
// contract, because callers draw on afterwards:
// - DrawISection leaves pen width 2 and the given brush style;
// - DrawBoxedText leaves pen and brush colours at DwgLabelBackColour;
// - the dimensions and bolt routines leave pen width 1;
// - DrawCentredCaption leaves the font plain;
// - the breaks leave the brush white.
// Steel colours come from the drawing-colour settings. Fonts are sized in
// points (SetFontPixels turns a line height in pixels into them); a text's
// ascent is taken as four fifths of its line height.

#include <string>

#include "platform/canvas.h"

// Fill and outline of the boxes behind labels.
extern platform::TColor DwgLabelBackColour;

// Horizontal text alignments of labels.
constexpr int taLeft = 0;
constexpr int taRight = 2;
constexpr int taCentre = 6;
// Vertical alignments of captions: Y is the top of the text, or its baseline.
constexpr int taTop = 0;
constexpr int taBaseline = 24;

// Ascent and descent of the canvas's current font, in pixels.
int FontAscent(platform::TCanvas& Cnv);
int FontDescent(platform::TCanvas& Cnv);
// A font height in pixels is a line's height, its leading included; the
// canvas sizes fonts in points of the em, some 1.15 of which make a line.
void SetFontPixels(platform::TCanvas& Cnv, int Pixels);

void SortPair(int& A, int& B);

// X1 and X4 the flange tips, X2 and X3 the web faces; Y1 the top, Y2 the
// underside of the top flange, Y3 the top of the bottom flange, Y4 the bottom
// (Y1 < Y2 < Y3 < Y4). Root fillets of 0.6 and 0.1 of the flange thickness.
void DrawISection(platform::TCanvas& Cnv, int X1, int X2, int X3, int X4, int Y1, int Y2, int Y3, int Y4,
                  platform::TColor Colour, platform::TBrushStyle BrushStyle);
void DrawConnectorFace(platform::TCanvas& Cnv, int X1, int Y1, int X2, int Y2);
void DrawConnectorEdge(platform::TCanvas& Cnv, int X1, int Y1, int X2, int Y2);
// Hatched in the weld colour.
void DrawWeld(platform::TCanvas& Cnv, int X1, int Y1, int X2, int Y2);
// Text with its baseline at Y over a box of DwgLabelBackColour; Alignment
// taLeft, taRight or taCentre about X. Any other value draws no box, the text
// placed by its horizontal part (taRight + taBaseline: ending at X).
// Drop lowers the baseline by half the ascent.
void DrawBoxedText(platform::TCanvas& Cnv, int X, int Y, const std::string& Text, int Alignment, bool Drop);
// Bold, Percent of the current size, centred between X1 and X2; shrinks to fit
// down to 7 points.
void DrawCentredCaption(platform::TCanvas& Cnv, int X1, int X2, int Y, const std::string& Text, int Percent,
                        int VertAlign);
void DrawHexagon(platform::TCanvas& Cnv, int X, int Y, int Radius);
// Colour 1 to colour 2 (each lightened two tenths), left to right or top to
// bottom; inset 3 pixels at the sides and 1 at top and bottom, no outline.
void DrawGradientRect(platform::TCanvas& Cnv, int X1, int Y1, int X2, int Y2, platform::TColor Colour1,
                      platform::TColor Colour2, bool Vertical);
// Arrowheads inside the ticks, or outside pointing in when the line is 12
// pixels or less; a label that does not fit goes one point smaller, then
// outside the line. Clear keeps the label's box off the line, its ticks and
// arrowheads: above the line (DimLabelGap pixels clear) when it fits between
// the arrowheads, else beside the far end (the near end for taRight).
void DrawHorzDimension(platform::TCanvas& Cnv, int X1, int X2, int Y, int PenWidth, const std::string& Text,
                       int Alignment, bool Clear = false);
// Y1 is the first end and Y2 the second; arrows always inside. Clear puts the
// label beside the line, clear of the ticks: left of it for taRight, else right.
void DrawVertDimension(platform::TCanvas& Cnv, int X, int Y1, int Y2, int PenWidth, const std::string& Text,
                       int Alignment, bool Clear = false);
// The line, arrowheads and ticks of a dimension without its label, for a
// caller that places the label itself; the pen is left black at PenWidth.
void DrawHorzDimensionLine(platform::TCanvas& Cnv, int X1, int X2, int Y, int PenWidth);
void DrawVertDimensionLine(platform::TCanvas& Cnv, int X, int Y1, int Y2, int PenWidth);
// The space between a clear label's box and its dimension line's ticks.
constexpr int DimLabelGap = 3;
// Zigzag breaks across a member's edge. The two triangles take the colours on
// either side of the break where the caller knows them (Above and Below, or
// Left for the vertical break); clNone stands for "not known": green and red
// on screen, white and the support face colour on printed and PDF sheets.
void DrawHorzBreak(platform::TCanvas& Cnv, int X1, int X2, int Y, platform::TColor Above = platform::clNone,
                   platform::TColor Below = platform::clNone);
void DrawVertBreak(platform::TCanvas& Cnv, int X, int Y1, int Y2, platform::TColor Left = platform::clNone);
// Size is the bolt diameter in pixels.
void DrawBolt(platform::TCanvas& Cnv, int X, int Y, int Size);
void DrawBoltHead(platform::TCanvas& Cnv, int X, int Y, int Size);
// A bolt through plates between the faces at XA and XB (head at XA, nut at XB).
void DrawHorzBoltSide(platform::TCanvas& Cnv, int XA, int XB, int Y, int Diameter);
void DrawVertBoltSide(platform::TCanvas& Cnv, int X, int YA, int YB, int Diameter);
