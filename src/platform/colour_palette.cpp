/*
 * Backs the colour selector with lookups that need no window: a fixed table of 40 colours, the
 * place of its entries in a honeycomb, and a formula for the hue strip. Entries count from 1 and
 * the table from 0, so conversions shift by one after a range check.
 */
#include "platform/colour_palette.h"

#include <algorithm>
#include <cmath>

#include "platform/errors.h"

namespace platform {

namespace {

// Rows: dark shades, full hues, mid tones, light tints, greys.
constexpr std::array<TColor, 40> kPalette{
    RGB(0, 0, 0),       RGB(153, 51, 0),    RGB(51, 51, 0),     RGB(0, 51, 0),      RGB(0, 51, 102),
    RGB(0, 0, 128),     RGB(51, 51, 153),   RGB(51, 51, 51),    RGB(128, 0, 0),     RGB(255, 102, 0),
    RGB(128, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 128),   RGB(0, 0, 255),     RGB(102, 102, 153),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(255, 153, 0),   RGB(153, 204, 0),   RGB(51, 153, 102),
    RGB(51, 204, 204),  RGB(51, 102, 255),  RGB(128, 0, 128),   RGB(153, 153, 153), RGB(255, 0, 255),
    RGB(255, 204, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 204, 255),
    RGB(153, 51, 102),  RGB(192, 192, 192), RGB(255, 153, 204), RGB(255, 204, 153), RGB(255, 255, 153),
    RGB(204, 255, 204), RGB(204, 255, 255), RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 255, 255)};

// The lengths add up to 40, one cell for each palette colour; HexCellOfEntry relies on that sum.
constexpr std::array<int, HexRows> kHexRowLengths{6, 7, 7, 7, 7, 6};

int Channel(double v) { return std::clamp(static_cast<int>(std::lround(v * 255.0)), 0, 255); }

}  // namespace

const std::array<TColor, 40>& SelectorPalette() { return kPalette; }

TColor PaletteEntryColour(int Entry) {
  if (Entry < ColourEntryFirst || Entry > ColourEntryLast) throw ERangeError();
  return kPalette[static_cast<std::size_t>(Entry - 1)];
}

int PaletteEntryOf(TColor Colour) {
  const auto it = std::find(kPalette.begin(), kPalette.end(), Colour);
  return it == kPalette.end() ? 0 : static_cast<int>(it - kPalette.begin()) + 1;
}

int NormalSelectionStyle(int Style) { return Style == csCube || Style == csSpectrum ? Style : csDiscrete; }

int HexRowLength(int Row) {
  if (Row < 0 || Row >= HexRows) throw ERangeError();
  return kHexRowLengths[static_cast<std::size_t>(Row)];
}

// Takes each row's length off the index until the rest fits in a row. Entry 20 starts as 19, is 13
// after row 0 and 6 after row 1, and so lands in row 2, column 6.
THexCell HexCellOfEntry(int Entry) {
  if (Entry < ColourEntryFirst || Entry > ColourEntryLast) throw ERangeError();
  int i = Entry - 1;
  for (int row = 0; row < HexRows; ++row) {
    const int n = kHexRowLengths[static_cast<std::size_t>(row)];
    if (i < n) return {row, i, row % 2 == 0};
    i -= n;
  }
  throw ERangeError();  // unreachable: the rows hold 40 cells
}

TColor SpectrumColour(double X, double Y) {
  const double h = std::clamp(X, 0.0, 1.0) * 6.0;
  const double l = 1.0 - std::clamp(Y, 0.0, 1.0);
  // Full saturation: chroma is largest at half lightness.
  const double c = (1.0 - std::fabs(2.0 * l - 1.0));
  const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
  double r = 0, g = 0, b = 0;
  // X = 1 gives h = 6, which reaches the last branch with x = 0: the same red as X = 0.
  if (h < 1)
    r = c, g = x;
  else if (h < 2)
    r = x, g = c;
  else if (h < 3)
    g = c, b = x;
  else if (h < 4)
    g = x, b = c;
  else if (h < 5)
    r = x, b = c;
  else
    r = c, b = x;
  // Lifts the channels equally to reach the lightness. At X = 0, Y = 0.25, l is 0.75 and c 0.5, so
  // m is 0.5 and the result RGB(255, 128, 128).
  const double m = l - c / 2.0;
  return RGB(Channel(r + m), Channel(g + m), Channel(b + m));
}

}  // namespace platform
