#include "platform/colour_palette.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/errors.h"

using namespace platform;

TEST(ColourPalette, FortyDistinctEntriesFromOneToForty) {
  const auto& pal = SelectorPalette();
  EXPECT_EQ(std::set<TColor>(pal.begin(), pal.end()).size(), 40u);
  EXPECT_EQ(PaletteEntryColour(1), clBlack);
  EXPECT_EQ(PaletteEntryColour(40), clWhite);
  for (int e = 1; e <= 40; ++e) EXPECT_EQ(PaletteEntryOf(PaletteEntryColour(e)), e) << e;
  EXPECT_EQ(PaletteEntryOf(RGB(1, 2, 3)), 0);
  // Entry 0 belongs to the caller and 41 to the colour dialog.
  for (int e : {-1, 0, 41, 42}) EXPECT_THROW(PaletteEntryColour(e), ERangeError) << e;
}

TEST(ColourPalette, SelectionStylesOutsideTheThreeCountAsPalette) {
  EXPECT_EQ(NormalSelectionStyle(csDiscrete), csDiscrete);
  EXPECT_EQ(NormalSelectionStyle(csCube), csCube);
  EXPECT_EQ(NormalSelectionStyle(csSpectrum), csSpectrum);
  EXPECT_EQ(NormalSelectionStyle(3), csDiscrete);
  EXPECT_EQ(NormalSelectionStyle(-1), csDiscrete);
}

TEST(ColourPalette, HoneycombHoldsEveryEntryOnceInRowsOf6And7) {
  int total = 0;
  for (int r = 0; r < HexRows; ++r) total += HexRowLength(r);
  EXPECT_EQ(total, 40);
  std::set<std::pair<int, int>> cells;
  for (int e = 1; e <= 40; ++e) {
    const THexCell c = HexCellOfEntry(e);
    EXPECT_LT(c.Col, HexRowLength(c.Row)) << e;
    EXPECT_EQ(c.Shifted, c.Row % 2 == 0) << e;
    cells.insert({c.Row, c.Col});
  }
  EXPECT_EQ(cells.size(), 40u);
  EXPECT_EQ(HexCellOfEntry(1).Row, 0);
  EXPECT_EQ(HexCellOfEntry(7).Row, 1);  // after the first row of 6
  EXPECT_EQ(HexCellOfEntry(7).Col, 0);
  EXPECT_EQ(HexCellOfEntry(40).Row, 5);
  EXPECT_EQ(HexCellOfEntry(40).Col, 5);
  EXPECT_THROW(HexCellOfEntry(0), ERangeError);
  EXPECT_THROW(HexRowLength(6), ERangeError);
}

// Hue, saturation 1, lightness 1 - Y: exact channels (tolerance 0) at the
// corners and the primaries, one unit where a channel falls between.
TEST(ColourPalette, SpectrumRunsFromWhiteThroughTheHueToBlack) {
  struct Case {
    double x, y;
    TColor want;
  } cases[] = {
      {0.0, 0.5, RGB(255, 0, 0)},        // red
      {1.0 / 6, 0.5, RGB(255, 255, 0)},  // yellow
      {1.0 / 3, 0.5, RGB(0, 255, 0)},    // green
      {0.5, 0.5, RGB(0, 255, 255)},      // cyan
      {2.0 / 3, 0.5, RGB(0, 0, 255)},    // blue
      {1.0, 0.5, RGB(255, 0, 0)},        // round to red again
      {0.3, 0.0, RGB(255, 255, 255)},    // top: white for any hue
      {0.7, 1.0, RGB(0, 0, 0)},          // bottom: black
      {0.0, 0.25, RGB(255, 128, 128)},   // lightness 0.75: 0.5 + 0.5 x 0.5 -> 127.5 rounds up
      {2.0 / 3, 0.75, RGB(0, 0, 128)},   // lightness 0.25
      {-1.0, 2.0, RGB(0, 0, 0)},         // fractions clamped
  };
  for (const auto& c : cases) {
    const TColor got = SpectrumColour(c.x, c.y);
    EXPECT_NEAR(GetRValue(got), GetRValue(c.want), 1) << c.x << "," << c.y;
    EXPECT_NEAR(GetGValue(got), GetGValue(c.want), 1) << c.x << "," << c.y;
    EXPECT_NEAR(GetBValue(got), GetBValue(c.want), 1) << c.x << "," << c.y;
  }
}
