#pragma once
// The colours the window and drawing colour dialogs offer, and the band
// colours of the program's grids.

#include <array>
#include <string>

#include "platform/graphics.h"

// The window kinds of the "Window Colours" dialog in the order it shows them.
struct TWindowKind {
  const char* Name;     // the selector's name, e.g. "acsBeamLoads"
  const char* Caption;  // e.g. "Beam loads"
  int Setting;          // its window colour setting
  platform::TColor Dark;
};
extern const std::array<TWindowKind, 13> WindowKinds;

// The default of one tab colour (page 0 to 7) as the window colours dialog
// restores it: the start-up defaults, page 8 (index 7) $C0C0C0. Its selector's
// first entry gives page 8 $807D80 instead.
platform::TColor TabColourDefault(int Page);
constexpr platform::TColor TabColourFirstEntry8 = 0x807D80;

// The drawing colour dialog's "Colour defaults" for selector N (1 to 14),
// worked from the selectors' current colours (index 0 = selector 1).
platform::TColor DrawingColourDefault(int N, const std::array<platform::TColor, 14>& Current);
// All fourteen in the order 1 to 14, each from the ones before.
std::array<platform::TColor, 14> DrawingColourDefaults(std::array<platform::TColor, 14> Current);
// "Mono defaults".
const std::array<platform::TColor, 14>& MonoDrawingColours();
// The labels of the fourteen drawing colours.
extern const std::array<const char*, 14> DrawingColourLabels;

// Grid bands of the active style: the window colour with 5 % of the menu
// colour, and the second band a tenth darker (light) or lighter (dark).
platform::TColor GridBandColor1();
platform::TColor GridBandColor2();
// Row 0 or unbanded: the header colour (band 1 three tenths darker or
// lighter); banded rows: band 1 for odd rows, band 2 for even ones.
platform::TColor GridRowColor(int Row, bool Banded);
