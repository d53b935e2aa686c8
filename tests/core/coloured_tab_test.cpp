#include "core/coloured_tab.h"

#include <gtest/gtest.h>

#include "core/dialog_glyphs.h"
#include "core/settings.h"
#include "platform/errors.h"

using namespace platform;

// Colours worked out by hand (tolerance 0, whole channels):
//   T = (101, 201, 51). Active: LightenColor(T, 5) = each c + (255 - c) / 2
//   = (178, 228, 153), inner T. Inactive: grey = mean 353 div 3 = 117,
//   lightened 7 tenths: 117 + 138 x 0.7 = 213.6 -> 214; 80 % T with it:
//   (8080 + 4280) div 100 = 123, (16080 + 4280) div 100 = 203,
//   (4080 + 4280) div 100 = 83.
//   T = (1, 1, 101): active fill (128, 128, 178); grey 103 div 3 = 34,
//   34 + 221 x 0.7 = 188.7 -> 189; inactive (38, 38, 118).
TEST(ColouredTab, FillsFollowTheTabColourRule) {
  const TFont dialog{"Arial", 9, false, false, false, clBlack};
  struct Case {
    TColor t;
    bool active;
    TColor fill;
    bool inset;
    TColor text;  // caption colour
  } cases[] = {
      {RGB(101, 201, 51), true, RGB(178, 228, 153), true, clBlack},
      {RGB(101, 201, 51), false, RGB(123, 203, 83), false, clBlack},
      {RGB(1, 1, 101), true, RGB(128, 128, 178), true, clWhite},
      {RGB(1, 1, 101), false, RGB(38, 38, 118), false, clWhite},
  };
  for (const auto& c : cases) {
    const TColouredTab tab = ColouredTabFor(c.t, c.active, dialog);
    EXPECT_EQ(tab.Pen, c.t);
    EXPECT_EQ(tab.Fill, c.fill) << std::hex << c.t << " active " << c.active;
    EXPECT_EQ(tab.Inset, c.inset);
    if (c.active) {
      EXPECT_EQ(tab.InsetFill, c.t);
      EXPECT_EQ(tab.TextFill, c.t);  // the caption stands on T, not on the lightened rim
    } else {
      EXPECT_EQ(tab.TextFill, c.fill);
    }
    EXPECT_EQ(tab.Font.Color, c.text);
    EXPECT_EQ(tab.Font.Name, "Arial");
    EXPECT_EQ(tab.Font.Bold, c.active);
    EXPECT_EQ(tab.Font.Size, c.active ? 8 : 9);  // the active caption one point smaller
  }
}

TEST(ColouredTab, LightRimDoesNotDecideTheCaptionColour) {
  // A mid colour: dark itself (white caption) while its lightened rim is light.
  const TColor t = RGB(0, 0, 200);
  const TColouredTab tab = ColouredTabFor(t, true, TFont{});
  EXPECT_EQ(tab.Font.Color, clWhite);
}

TEST(ColouredTab, TakesTheSettingOfItsIndexAndRejectsOthers) {
  SetSettingColor(cfgTabColour0 + 5, RGB(101, 201, 51));
  const TColouredTab tab = ColouredTab(5, false);
  EXPECT_EQ(tab.Fill, RGB(123, 203, 83));
  EXPECT_EQ(ColouredTab(7, true).Pen, GetSettingColor(cfgTabColour7));
  EXPECT_EQ(ColouredTab(0, true).Pen, GetSettingColor(cfgTabColour0));
  EXPECT_THROW(ColouredTab(8, true), ERangeError);
  EXPECT_THROW(ColouredTab(-1, false), ERangeError);
  ResetSettings();
}

TEST(ColouredTab, CaptionIsCentredWithIntegerHalves) {
  // X = (10 + 110 - 40) div 2 = 40; Y = 0 + (20 - 13) div 2 = 3.
  EXPECT_EQ(ColouredTabTextPos({10, 0, 110, 20}, 40, 13), (TPoint{40, 3}));
  // Odd remainders are cut: (0 + 25 - 10) div 2 = 7; 5 + (16 - 5 - 8) div 2 = 6.
  EXPECT_EQ(ColouredTabTextPos({0, 5, 25, 16}, 10, 8), (TPoint{7, 6}));
}

TEST(DialogGlyphs, SizeByButtonHeightAtTheBoundaries) {
  const std::pair<int, int> cases[] = {{0, 24}, {38, 24}, {39, 32}, {56, 32}, {57, 48}, {200, 48}, {-5, 24}};
  for (const auto& [height, size] : cases) EXPECT_EQ(DlgGlyphsForHeight(height), size) << height;
}
