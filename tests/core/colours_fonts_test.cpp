#include "core/colours_fonts.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/locale.h"
#include "platform/system.h"

using namespace platform;

// Colour results are whole channel values worked out by hand below: they must
// match exactly (tolerance 0).

TEST(Colours, AverageAndMixUseIntegerDivision) {
  EXPECT_EQ(ColorAverage(clRed, clBlue), 0x7F007F);                   // 255 div 2 = 127
  EXPECT_EQ(ColorAverage(RGB(1, 2, 3), RGB(2, 3, 4)), RGB(1, 2, 3));  // 1.5, 2.5, 3.5 cut down

  // 25 % red with 75 % blue: R = 6375 div 100 = 63, B = 19125 div 100 = 191.
  EXPECT_EQ(ColorMix(clRed, clBlue, 25), 0xBF003F);
  EXPECT_EQ(ColorMix(clRed, clBlue, 0), clBlue);
  EXPECT_EQ(ColorMix(clRed, clBlue, 100), clRed);
  // Out of range counts as 100: the first colour unchanged.
  EXPECT_EQ(ColorMix(clRed, clBlue, 150), clRed);
  EXPECT_EQ(ColorMix(clRed, clBlue, -1), clRed);
  // System colours are resolved first.
  EXPECT_EQ(ColorMix(clWindow, clBlack, 50), RGB(127, 127, 127));
}

TEST(Colours, BrightnessAndLightness) {
  struct Case {
    TColor c;
    int brightness;
    bool light;
  } cases[] = {
      {clWhite, 255, true},
      {clBlack, 0, false},
      {clLime, 212, true},               // sqrt(0.691) x 255 = 211.97
      {clBlue, 66, false},               // sqrt(0.068) x 255 = 66.49
      {clRed, 125, false},               // sqrt(0.241) x 255 = 125.19
      {RGB(129, 129, 129), 129, false},  // greys: brightness = channel
      {RGB(130, 130, 130), 130, true},
      {RGB(200, 100, 50), 129, false},  // sqrt(16720) = 129.31
      {clBtnFace, 240, true},           // the light theme's button face
  };
  for (const auto& k : cases) {
    EXPECT_EQ(ColorBrightness(k.c), k.brightness) << std::hex << k.c;
    EXPECT_EQ(IsLightColor(k.c), k.light) << std::hex << k.c;
  }
}

TEST(Colours, ContrastTextColorFollowsTheAverage) {
  // Average of the flash defaults: (255, 210, 0), brightness 201.
  EXPECT_EQ(ContrastTextColor(DefaultFlashColour, DefaultFlashColourTo), clBlack);
  EXPECT_EQ(ContrastTextColor(clNavy, clBlack), clWhite);
  // White and black average to 127: dark, so white text.
  EXPECT_EQ(ContrastTextColor(clWhite, clBlack), clWhite);
}

TEST(Colours, DarkenUsesASinglePrecisionFactorAndHalvesToEven) {
  // 255 x 0.7f = 178.4999... -> 178.
  EXPECT_EQ(DarkenColor(clWhite, 3), 0xB2B2B2);
  EXPECT_EQ(DarkenColor(clWhite, 0), clWhite);
  EXPECT_EQ(DarkenColor(clWhite, 10), clBlack);
  // 0.5, 1.5 and 127.5 go to the even neighbours 0, 2 and 128.
  EXPECT_EQ(DarkenColor(RGB(1, 3, 255), 5), RGB(0, 2, 128));
  EXPECT_EQ(DarkenColor(clBtnFace, 5), RGB(120, 120, 120));

  EXPECT_THROW(DarkenColor(clWhite, 11), ERangeError);
  EXPECT_THROW(DarkenColor(clWhite, -1), ERangeError);
  EXPECT_THROW(DarkenColor(clBlack, 11), ERangeError);
}

TEST(Colours, LightenUsesASinglePrecisionFactorAndHalvesToEven) {
  // 0.3f is just above 0.3: 251.50000006 -> 252, 216.5000007 -> 217, 111.5000024 -> 112.
  // An exact 0.3 would give 216 for green.
  EXPECT_EQ(LightenColor(RGB(250, 200, 50), 3), RGB(252, 217, 112));
  // 127.5 -> 128.
  EXPECT_EQ(LightenColor(clBlack, 5), 0x808080);
  EXPECT_EQ(LightenColor(clBlack, 10), clWhite);
  EXPECT_EQ(LightenColor(clBlack, 20), clWhite);  // above 10 counts as 10
  EXPECT_EQ(LightenColor(RGB(1, 2, 3), 0), RGB(1, 2, 3));
  EXPECT_THROW(LightenColor(clWhite, -1), ERangeError);
}

TEST(Colours, GreyShadeAndDesaturate) {
  // Mean of (10, 20, 40) = 70 div 3 = 23; lightened by 5: 23 + 232 x 0.5 = 139.
  EXPECT_EQ(GreyShade(RGB(10, 20, 40), 0), RGB(23, 23, 23));
  EXPECT_EQ(GreyShade(RGB(10, 20, 40), 5), RGB(139, 139, 139));
  EXPECT_EQ(GreyShade(RGB(10, 20, 40), -3), RGB(23, 23, 23));

  // Red's grey is 85; 30 % grey: R = (2550 + 17850) div 100 = 204, G = B = 2550 div 100 = 25.
  EXPECT_EQ(DesaturateColor(clRed, 3), RGB(204, 25, 25));
  EXPECT_EQ(DesaturateColor(clRed, 0), clRed);
  EXPECT_EQ(DesaturateColor(clRed, 10), RGB(85, 85, 85));
}

TEST(Colours, ShadeColorDarkensLightAndLightensDarkColours) {
  struct Case {
    TColor c;
    int tenths;
    TColor expected;
  } cases[] = {
      // White, s = 766: fR = 1 - 0.25 x 255/766 = 0.91678 -> 233.78 -> 234;
      // fG = 1 - 0.4 x 255/766 = 0.86684 -> 221.04 -> 221.
      {clWhite, 1, RGB(234, 221, 234)},
      {RGB(240, 240, 240), 1, RGB(220, 208, 220)},
      // Black stays black but for the floors: red at least 25, blue at least 50.
      {clBlack, 1, RGB(25, 0, 50)},
      // Navy, s = 129: fB = 1 + 0.35 x 128/129 = 1.34729 -> 172.45 -> 172.
      {clNavy, 1, RGB(25, 0, 172)},
      // Dark (brightness 129), s = 351: fR = 1.598 -> 319.7, clamped to 255;
      // fG = 1 + 60/351 -> 117.09; fB = 1 + 52.5/351 -> 57.48.
      {RGB(200, 100, 50), 3, RGB(255, 117, 57)},
      // Light green fully shaded: fG = 1 - 4 x 255/511 < 0, clamped to 0.
      {clLime, 10, RGB(25, 0, 50)},
  };
  for (const auto& k : cases) EXPECT_EQ(ShadeColor(k.c, k.tenths), k.expected) << std::hex << k.c;
}

TEST(Colours, DominantChannelAndCloseness) {
  EXPECT_EQ(DominantChannelColor(0x808080), clRed);  // all equal: red
  EXPECT_EQ(DominantChannelColor(0xFF8000), clBlue);
  EXPECT_EQ(DominantChannelColor(0x00FF00), 0x008000);
  EXPECT_EQ(DominantChannelColor(0x00FFFF), clRed);     // red ties green
  EXPECT_EQ(DominantChannelColor(0xFFFF00), 0x008000);  // green ties blue

  EXPECT_TRUE(ColorsClose(RGB(0, 0, 0), RGB(24, 0, 0), 576));  // 576 <= 576
  EXPECT_FALSE(ColorsClose(RGB(0, 0, 0), RGB(24, 0, 1), 576));
  EXPECT_TRUE(ColorsClose(clWindow, clWhite, 0));
}

TEST(Colours, FocusColoursFollowTheStyle) {
  InstallStyle(nullptr);
  EXPECT_EQ(StyleFocusColor(), RGB(240, 240, 240));
  EXPECT_EQ(FocusContrastColor(), 0x701919);
  struct Dark : DefaultLightStyle {
    TColor Color(TStyleColor) const override { return RGB(30, 30, 30); }
  };
  InstallStyle(std::make_unique<Dark>());
  EXPECT_EQ(FocusContrastColor(), 0xFAFFF5);
  InstallStyle(nullptr);
}

TEST(Colours, RGBTextRoundTripsInBothLocales) {
  for (char dec : {'.', ','}) {
    ScopedLocale loc(dec, dec == '.' ? ',' : '.');
    EXPECT_EQ(ColorToRGBText(0x00A5FF), "RGB(255,165,0)");
    EXPECT_EQ(ColorToRGBText(clWindowText), "RGB(0,0,0)");
    EXPECT_EQ(RGBTextToColor("RGB(255,165,0)"), 0x00A5FF);
    for (TColor c : {0x000000, 0xFFFFFF, 0x123456, 0xE0FFFF})
      EXPECT_EQ(RGBTextToColor(ColorToRGBText(c)), c) << std::hex << c;

    EXPECT_EQ(RGBTextToColor("rgb(255,165,0)"), 0);  // the prefix is case-sensitive
    EXPECT_EQ(RGBTextToColor("(255,165,0)"), 0);
    EXPECT_EQ(RGBTextToColor(""), 0);
    EXPECT_EQ(RGBTextToColor("RGB( 10 , 20 , 30 )))"), RGB(10, 20, 30));
    // Channels keep their low 8 bits: 256 -> 0, -1 -> 255, 300 -> 44.
    EXPECT_EQ(RGBTextToColor("RGB(256,-1,300)"), RGB(0, 255, 44));
    // Missing fields read as 0.
    EXPECT_EQ(RGBTextToColor("RGB(7)"), RGB(7, 0, 0));
    EXPECT_EQ(RGBTextToColor("RGB(7,8)"), RGB(7, 8, 0));
  }
}

TEST(Colours, ProgramWideColourDefaults) {
  EXPECT_EQ(BFRowColour, RGB(255, 255, 224));
  EXPECT_EQ(BFRowTextColour, RGB(75, 0, 130));
  // Two names, one value.
  EXPECT_EQ(&BFCellColor, &BFRowColour);
  EXPECT_EQ(&BFCellFontColor, &BFRowTextColour);

  const TColor tabs[8] = {0x2020FF, 0xFFFF60, 0x80FF00, 0x00FFFF, 0xFC89E2, 0x3399FF, 0xFF0000, 0xC0C0C0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(DefaultTabColours[static_cast<std::size_t>(i)], tabs[i]) << i;
  EXPECT_EQ(DefaultFlashColour, 0x00A5FF);
  EXPECT_EQ(DefaultFlashColourTo, 0x00FFFF);
}

namespace {
TFont MakeFont(const std::string& name, int size, bool bold, bool italic, bool underline, TColor color) {
  TFont f;
  f.Name = name;
  f.Size = size;
  f.Bold = bold;
  f.Italic = italic;
  f.Underline = underline;
  f.Color = color;
  return f;
}
}  // namespace

TEST(Fonts, SpecificationRoundTripsInBothLocales) {
  for (char dec : {'.', ','}) {
    ScopedLocale loc(dec, dec == '.' ? ',' : '.');
    const TFont boldItalicRed = MakeFont("Arial", 10, true, true, false, clRed);
    EXPECT_EQ(FontToSpec(boldItalicRed), "Arial,10,BI,255");
    EXPECT_EQ(FontToSpec(MakeFont("Segoe UI", 9, false, false, true, 0x123456)), "Segoe UI,9,U,1193046");
    EXPECT_EQ(FontToSpec(MakeFont("Courier New", 11, true, true, true, clBlack)), "Courier New,11,BIU,0");
    EXPECT_EQ(FontToSpec(MakeFont("Tahoma", 8, false, false, false, clWindowText)), "Tahoma,8,,-16777208");

    TFont f;  // from the platform default font
    SpecToFont(f, "Normal font=Arial,10,BI,255");
    EXPECT_EQ(f, boldItalicRed);
    f = TFont{};
    SpecToFont(f, FontToSpec(boldItalicRed));
    EXPECT_EQ(f, boldItalicRed);
  }
}

TEST(Fonts, SpecToFontFallsBackAndNeverThrows) {
  const TFont start = MakeFont("Verdana", 14, true, true, true, clRed);
  struct Case {
    const char* spec;
    TFont expected;
  } cases[] = {
      // A system colour is negative: black.
      {"Tahoma,8,,-16777208", MakeFont("Tahoma", 8, false, false, false, clBlack)},
      {"Arial,12,B", MakeFont("Arial", 12, true, false, false, clBlack)},
      {"Arial,abc,UB,x", MakeFont("Arial", 10, true, false, true, clBlack)},
      {"Arial,,IU,99999999999", MakeFont("Arial", 10, false, true, true, clBlack)},
      {"Arial", MakeFont("Arial", 10, false, false, false, clBlack)},
      // Style letters count in capitals only, anywhere in the field.
      {"Arial,9,bIx,16", MakeFont("Arial", 9, false, true, false, 16)},
      // Every "=" up to the last is dropped.
      {"a=b=Courier,11,U,0", MakeFont("Courier", 11, false, false, true, clBlack)},
      // A specification without a face keeps the font's face.
      {",9,,0", MakeFont("Verdana", 9, false, false, false, clBlack)},
  };
  for (const auto& k : cases) {
    TFont f = start;
    EXPECT_NO_THROW(SpecToFont(f, k.spec));
    EXPECT_EQ(f, k.expected) << k.spec << " -> " << FontToSpec(f);
  }
  // Nothing at all for an empty specification, with or without a key.
  for (const char* empty : {"", "Editor font="}) {
    TFont f = start;
    SpecToFont(f, empty);
    EXPECT_EQ(f, start) << empty;
  }
}

TEST(Fonts, DescriptionsAndCss) {
  EXPECT_EQ(FontDescription(MakeFont("Segoe UI", 9, false, false, false, 0)), "9pt Segoe UI ");
  EXPECT_EQ(FontDescription(MakeFont("Arial", 10, true, true, false, 0)), "10pt Arial bold+italic");
  EXPECT_EQ(FontDescription(MakeFont("Arial", 10, true, false, false, 0)), "10pt Arial bold");
  EXPECT_EQ(FontDescription(MakeFont("Arial", 10, true, false, true, 0)), "10pt Arial bold+underline");
  EXPECT_EQ(FontDescription(MakeFont("Arial", 12, false, false, true, 0)), "12pt Arial underline");

  const TFont plain = MakeFont("Arial", 10, false, false, false, 0);
  const TFont boldItalic = MakeFont("Arial", 10, true, true, false, 0);
  EXPECT_EQ(FontStyleCSS(plain), "normal");
  EXPECT_EQ(FontStyleCSS(boldItalic), "italic");
  EXPECT_EQ(FontWeightCSS(plain), "500");
  EXPECT_EQ(FontWeightCSS(boldItalic), "700");
}

TEST(Fonts, DefaultUIFontIsChosenOnceFromTheInstalledFaces) {
  ScopedDesktop desk;
  struct Case {
    std::vector<std::string> faces;
    const char* name;
    int size;
  } cases[] = {
      {{"Arial", "Tahoma", "Segoe UI"}, "Segoe UI", 9},
      {{"tahoma", "Arial"}, "Tahoma", 8},
      {{"DejaVu Sans"}, "Arial", 8},
      {{}, "Arial", 8},
  };
  for (const auto& k : cases) {
    FreeHelperFonts();
    desk.SetFontFaces(k.faces);
    EXPECT_EQ(DefaultUIFont().Name, k.name);
    EXPECT_EQ(DefaultUIFont().Size, k.size);
  }
  // Cached: installing a face later changes nothing until the fonts are freed.
  desk.SetFontFaces({"Segoe UI"});
  EXPECT_EQ(DefaultUIFont().Name, "Arial");
  FreeHelperFonts();
  EXPECT_EQ(DefaultUIFont().Name, "Segoe UI");
  FreeHelperFonts();
}

TEST(Drawing, CanvasPenWidthFollowsTheResolutionAndRestoresTheFont) {
  EXPECT_EQ(CanvasPenWidth(nullptr), 96);
  // Arial 12 measures Round(12 x ppi / 72 x 1.15) pixels; the unit is that div 30 + 1, at most 5.
  struct Case {
    int ppi, width;
  } cases[] = {
      {96, 1},    // 18
      {300, 2},   // 58
      {600, 4},   // 115
      {720, 5},   // 138
      {1200, 5},  // 230 would give 8
  };
  for (const auto& k : cases) {
    RecordingCanvas c(k.ppi);
    const TFont mine = MakeFont("Courier New", 7, true, false, true, clRed);
    c.Font = mine;
    EXPECT_EQ(CanvasPenWidth(&c), k.width) << k.ppi;
    EXPECT_EQ(c.Font, mine);
    ASSERT_EQ(c.Calls.size(), 1u);
    EXPECT_EQ(c.Calls[0].Op, "TextMetricHeight");
    EXPECT_EQ(c.Calls[0].Font.Name, "Arial");
    EXPECT_EQ(c.Calls[0].Font.Size, 12);
  }
}
