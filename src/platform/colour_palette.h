#pragma once
// The colour selector's entries and the three ways it offers them, without
// any window: entry 0 is the caller's own colour (usually "Default"),
// entries 1 to 40 a fixed palette, entry 41 the full colour dialog.

#include <array>

#include "platform/graphics.h"

namespace platform {

constexpr int ColourEntryDefault = 0;
constexpr int ColourEntryFirst = 1;
constexpr int ColourEntryLast = 40;
constexpr int ColourEntryMore = 41;
// A colour picked from the spectrum strip: on no fixed entry.
constexpr int ColourEntryCustom = -1;

// Selection styles: how entries 1 to 40 are offered.
constexpr int csDiscrete = 0;  // a grid of swatches, 8 to a row
constexpr int csCube = 1;      // the palette in a honeycomb
constexpr int csSpectrum = 2;  // a hue strip, light at the top, dark at the bottom

// The 40 palette colours, entry 1 first: five rows of eight, from dark to light.
const std::array<TColor, 40>& SelectorPalette();
// The colour of entry 1 to 40; ERangeError for any other entry.
TColor PaletteEntryColour(int Entry);
// The entry (1 to 40) that holds the colour, 0 when it is not on the palette.
int PaletteEntryOf(TColor Colour);
// Any value outside 0 to 2 counts as the discrete palette.
int NormalSelectionStyle(int Style);

// Honeycomb of the cube style: rows of 6, 7, 7, 7, 7, 6 cells; odd rows are
// shifted half a cell. Row and column of entry 1 to 40.
struct THexCell {
  int Row = 0, Col = 0;
  bool Shifted = false;  // shifted half a cell to the right
};
constexpr int HexRows = 6;
THexCell HexCellOfEntry(int Entry);
int HexRowLength(int Row);

// The spectrum strip at fractions X (hue, 0 left to 1 right) and Y (0 top,
// white; 0.5 the pure hue; 1 bottom, black); fractions are clamped into 0..1.
TColor SpectrumColour(double X, double Y);

}  // namespace platform
