#pragma once
// Colour arithmetic for the program's look (flash notices, banded and read-only
// grid cells, tab colours, shades in drawings, "RGB(" colour texts in page
// heading files), the font specification text of settings and ini files, and
// the pen-width unit of drawings.
//
// Every colour routine resolves system and style colours with ColorToRGB first
// and returns a plain RGB colour.

#include <array>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/graphics.h"

using platform::TColor;

// Each channel (c1 + c2) div 2.
TColor ColorAverage(TColor C1, TColor C2);
// Each channel (Percent x c1 + (100 - Percent) x c2) div 100; Percent outside 0..100 counts as 100.
TColor ColorMix(TColor C1, TColor C2, int Percent);
// Perceived brightness 0..255.
int ColorBrightness(TColor C);
bool IsLightColor(TColor C);
// Black when the average of the two colours is light, else white.
TColor ContrastTextColor(TColor C1, TColor C2);
// Throws platform::ERangeError for Tenths outside 0..10.
TColor DarkenColor(TColor C, int Tenths);
// Tenths above 10 count as 10; throws platform::ERangeError for a negative Tenths.
TColor LightenColor(TColor C, int Tenths);
// The grey of the colour's mean channel, lightened by Tenths (a negative Tenths counts as 0).
TColor GreyShade(TColor C, int Tenths);
// A mix of the colour's grey and the colour with Tenths x 10 percent of grey.
TColor DesaturateColor(TColor C, int Tenths);
// Darker for a light colour (green most), lighter for a dark one: read-only grid cells.
TColor ShadeColor(TColor C, int Tenths);
// Pure red, green ($008000) or blue after the largest channel; ties go to red, then green.
TColor DominantChannelColor(TColor C);
// Squared RGB distance at most Limit.
bool ColorsClose(TColor C1, TColor C2, int Limit);
TColor StyleFocusColor();
// Dark blue on a light focus colour, near white on a dark one.
TColor FocusContrastColor();
// "RGB(r,g,b)" with decimal channels.
std::string ColorToRGBText(TColor C);
// The colour of an "RGB(r,g,b)" text; 0 when the text does not start with "RGB(".
// A channel too long to be a number throws platform::EIntOverflow.
TColor RGBTextToColor(const std::string& S);

// Background and text of load-grid rows that hold brought-forward loads.
inline TColor BFRowColour = 0xE0FFFF;      // light yellow
inline TColor BFRowTextColour = 0x82004B;  // indigo
inline TColor& BFCellColor = BFRowColour;
inline TColor& BFCellFontColor = BFRowTextColour;

// Start-up defaults of the owner-drawn tab colours (cfgTabColour0..7) and of
// the flash notice's two colours (cfgFlashColour, cfgFlashColourTo).
inline constexpr std::array<TColor, 8> DefaultTabColours{0x2020FF, 0xFFFF60, 0x80FF00, 0x00FFFF,
                                                         0xFC89E2, 0x3399FF, 0xFF0000, 0xC0C0C0};
inline constexpr TColor DefaultFlashColour = 0x00A5FF;
inline constexpr TColor DefaultFlashColourTo = 0x00FFFF;

// The faces that may stand for a Windows face, best first; the face itself is
// always first. A face without known stand-ins gives just itself.
std::vector<std::string> FaceCandidates(const std::string& WindowsFace);
// The first installed face of FaceCandidates; "" when none is installed.
std::string NearestInstalledFace(const std::string& WindowsFace);
// NearestInstalledFace, or WindowsFace itself when none is installed (the
// painter then leaves the choice to the desktop's font matching).
std::string FaceOrNearest(const std::string& WindowsFace);

// Fonts. A font specification is "name,size,styles,colour": styles are the
// letters B, I, U in that order, the colour a signed decimal TColor.
//
// The cached default UI font: "Segoe UI" 9 when installed, else "Tahoma" 8
// when installed, else "Arial" 8; chosen on the first call after start or
// after FreeHelperFonts.
const platform::TFont& DefaultUIFont();
void FreeHelperFonts();
// "10pt Arial bold+italic"; a plain font ends in a blank ("9pt Segoe UI ").
std::string FontDescription(const platform::TFont& Font);
std::string FontStyleCSS(const platform::TFont& Font);   // "italic" or "normal"
std::string FontWeightCSS(const platform::TFont& Font);  // "700" bold, else "500"
// Applies a specification (or a whole "key=specification" ini line); nothing
// for an empty text. An unreadable size gives 10, an unreadable or negative
// colour black. Never throws.
void SpecToFont(platform::TFont& Font, const std::string& Spec);
std::string FontToSpec(const platform::TFont& Font);

// The pen-width unit of a drawing, 1 to 5 by the canvas resolution; 96 for no canvas.
int CanvasPenWidth(platform::TCanvas* Canvas);
