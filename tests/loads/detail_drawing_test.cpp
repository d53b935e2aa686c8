// The steel detail routines on a recording canvas, in device pixels. The
// canvas measures an 8 point font at 96 pixels per inch as a line of
// round(8 x 96/72 x 1.15) = 12 pixels (ascent 10, descent 2) and a character
// as half an em: n x 8 x 96/144 pixels, truncated after adding a half.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/config.h"
#include "core/settings.h"
#include "loads/chart_options.h"
#include "loads/detail_drawing.h"

using platform::RGB;
using platform::TColor;
using Call = platform::RecordingCanvas::Call;
using Calls = std::vector<Call>;

namespace {

// A colour whose shade one step darker (7/10 of each channel) is easy to
// read: (100, 200, 50) gives (70, 140, 35).
constexpr TColor Green = RGB(100, 200, 50);
constexpr TColor GreenDark = RGB(70, 140, 35);

class DetailDrawing : public ::testing::Test {
protected:
  void SetUp() override {
    for (int id = cfgDwgColourSupportSection; id <= cfgDwgColourNutFacet2; ++id) SetSettingColor(id, Green);
    CurrentChartOptions.Device = 0;
    DwgLabelBackColour = platform::clWhite;
    c.Font.Size = 8;
  }
  void TearDown() override {
    ResetConfigValues();
    CurrentChartOptions = TChartOptions{};
  }
  Calls Drawn() const { return c.Drawn(); }
  // The MoveTo/LineTo pairs as {x1, y1, x2, y2}.
  std::vector<std::vector<int>> Lines() const {
    std::vector<std::vector<int>> out;
    const Calls d = Drawn();
    for (std::size_t i = 1; i < d.size(); ++i)
      if (d[i].Op == "LineTo" && d[i - 1].Op == "MoveTo")
        out.push_back({d[i - 1].Args[0], d[i - 1].Args[1], d[i].Args[0], d[i].Args[1]});
    return out;
  }
  bool HasLine(std::vector<int> L) const {
    const auto all = Lines();
    return std::find(all.begin(), all.end(), L) != all.end();
  }
  platform::RecordingCanvas c;
};

const Call* First(const Calls& d, const std::string& Op) {
  for (const auto& k : d)
    if (k.Op == Op) return &k;
  return nullptr;
}

TEST_F(DetailDrawing, ISectionOutlineWithRootFillets) {
  // Top flange 10 px thick: r1 = round(1.0) = 1, r6 = round(6.0) = 6.
  DrawISection(c, 10, 45, 55, 90, 100, 110, 190, 200, RGB(1, 2, 3), platform::bsSolid);
  const std::vector<int> expected = {10, 100, 10, 110, 39, 110, 44, 111, 45, 116, 45, 184, 44, 189,
                                     39, 190, 10, 190, 10, 200, 90, 200, 90, 190, 61, 190, 56, 189,
                                     55, 184, 55, 116, 56, 111, 61, 110, 90, 110, 90, 100};
  Calls d = Drawn();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].Op, "Polygon");
  EXPECT_EQ(d[0].Args, expected);
  EXPECT_EQ(d[0].Brush.Color, RGB(1, 2, 3));
  EXPECT_EQ(d[0].Pen.Color, RGB(1, 2, 3));
  EXPECT_EQ(c.Pen.Width, 2);
  // The web faces and the flange tips given the other way round: the same outline.
  c.Calls.clear();
  DrawISection(c, 90, 55, 45, 10, 100, 110, 190, 200, RGB(1, 2, 3), platform::bsClear);
  d = Drawn();
  EXPECT_EQ(d[0].Args, expected);
  EXPECT_EQ(c.Brush.Style, platform::bsClear);
  // A 15 px flange: r1 = round(1.5) = 2 (halves to even), r6 = 9.
  c.Calls.clear();
  DrawISection(c, 0, 40, 60, 100, 0, 15, 85, 100, RGB(1, 2, 3), platform::bsSolid);
  d = Drawn();
  EXPECT_EQ((std::vector<int>(d[0].Args.begin() + 4, d[0].Args.begin() + 10)),
            (std::vector<int>{31, 15, 38, 17, 40, 24}));
}

TEST_F(DetailDrawing, ConnectorFacesEdgesAndWelds) {
  SetSettingColor(cfgDwgColourConnectorFace, Green);
  SetSettingColor(cfgDwgColourConnectorEdge, RGB(200, 100, 10));
  SetSettingColor(cfgDwgColourWeld, RGB(10, 20, 30));
  c.Pen.Width = 3;
  DrawConnectorFace(c, 5, 6, 50, 60);
  DrawConnectorEdge(c, 50, 60, 5, 6);
  Calls d = Drawn();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].Args, (std::vector<int>{5, 6, 50, 60}));
  EXPECT_EQ(d[0].Brush.Color, Green);
  EXPECT_EQ(d[0].Pen.Color, GreenDark);
  EXPECT_EQ(d[0].Pen.Width, 3);  // the caller's width
  EXPECT_EQ(d[1].Brush.Color, RGB(200, 100, 10));
  EXPECT_EQ(d[1].Pen.Color, RGB(140, 70, 7));

  // A weld 20 x 10: an outline of width 1 (0.7 x (10, 20, 30) = (7, 14, 21))
  // over a clear interior, and hatch strokes y - x = multiple of 8 inside it.
  c.Calls.clear();
  DrawWeld(c, 0, 0, 20, 10);
  d = Drawn();
  ASSERT_EQ(d[0].Op, "Rectangle");
  EXPECT_EQ(d[0].Args, (std::vector<int>{0, 0, 20, 10}));
  EXPECT_EQ(d[0].Pen.Width, 1);
  EXPECT_EQ(d[0].Pen.Color, RGB(7, 14, 21));
  EXPECT_EQ(d[0].Brush.Style, platform::bsClear);
  // Interior x 1..18, y 1..8. c = 0: (1,1) to (9,9); c = -8: (9,1) to (17,9);
  // c = -16: (17,1) to (19,3).
  EXPECT_TRUE(HasLine({1, 1, 9, 9}));
  EXPECT_TRUE(HasLine({9, 1, 17, 9}));
  EXPECT_TRUE(HasLine({17, 1, 19, 3}));
  for (const auto& l : Lines())
    for (std::size_t i = 0; i < 4; i += 2) {
      EXPECT_GE(l[i], 1);
      EXPECT_LE(l[i], 19);
      EXPECT_GE(l[i + 1], 1);
      EXPECT_LE(l[i + 1], 9);
    }
  EXPECT_EQ(c.Brush.Style, platform::bsSolid);
}

TEST_F(DetailDrawing, BoxedTextByAlignment) {
  // "ABCD": (4 x 8 x 96 + 72) / 144 = 21 px wide; ascent 10, descent 2.
  struct Row {
    int align;
    bool drop;
    std::vector<int> box;  // empty: no box
    int textX, textY;
  };
  const Row rows[] = {
      {taLeft, false, {100, 40, 121, 52}, 100, 40},
      {taRight, false, {79, 40, 100, 52}, 79, 40},
      {taCentre, false, {90, 40, 110, 52}, 90, 40},
      // Dropped by half the ascent: baseline 55.
      {taCentre, true, {90, 45, 110, 57}, 90, 45},
      {5, false, {}, 100, 40},
      {taRight + taBaseline, false, {}, 79, 40},
  };
  for (const Row& r : rows) {
    c.Calls.clear();
    c.Brush.Style = platform::bsClear;
    DwgLabelBackColour = RGB(250, 250, 250);
    DrawBoxedText(c, 100, 50, "ABCD", r.align, r.drop);
    const Calls d = Drawn();
    const Call* box = First(d, "Rectangle");
    if (r.box.empty()) {
      EXPECT_EQ(box, nullptr) << r.align;
    } else {
      ASSERT_NE(box, nullptr) << r.align;
      EXPECT_EQ(box->Args, r.box) << r.align;
      EXPECT_EQ(box->Brush.Color, RGB(250, 250, 250));
      EXPECT_EQ(box->Brush.Style, platform::bsSolid);
      EXPECT_EQ(box->Pen.Color, RGB(250, 250, 250));
    }
    const Call* t = First(d, "TextOut");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Args, (std::vector<int>{r.textX, r.textY})) << r.align;
    EXPECT_EQ(c.Brush.Style, platform::bsClear);  // put back
    EXPECT_EQ(c.Pen.Color, RGB(250, 250, 250));
  }
}

TEST_F(DetailDrawing, CentredCaptionShrinksToFitDownToSevenPoints) {
  c.Font.Size = 10;
  c.Font.Italic = true;
  // 150 % of 10 points = 15 points. "Caption" + two blanks is 9 characters:
  // at 15 pt 9 x 15 x 96/144 = 90 px, which fits in 100.
  DrawCentredCaption(c, 0, 100, 20, "Caption", 150, taTop);
  Calls d = Drawn();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_TRUE(d[0].Font.Bold);
  EXPECT_EQ(d[0].Font.Size, 15);
  // Centred: 7 x 15 x 96/144 = 70 px, left at 50 - 35 = 15, top at Y.
  EXPECT_EQ(d[0].Args, (std::vector<int>{15, 20}));
  EXPECT_EQ(c.Font.Size, 10);
  EXPECT_FALSE(c.Font.Bold);
  EXPECT_FALSE(c.Font.Italic);  // left plain
  // Between 0 and 60 the 9 characters need size <= 60 x 144/(9 x 96) = 10 pt.
  c.Calls.clear();
  DrawCentredCaption(c, 0, 60, 20, "Caption", 150, taBaseline);
  d = Drawn();
  EXPECT_EQ(d[0].Font.Size, 10);
  // Baseline at 20: a 10 pt line is round(10 x 96/72 x 1.15) = 15, ascent 12.
  EXPECT_EQ(d[0].Args[1], 8);
  // 20 px is too narrow for anything: it stops at 7 points.
  c.Calls.clear();
  DrawCentredCaption(c, 0, 20, 20, "Caption", 100, taTop);
  EXPECT_EQ(Drawn()[0].Font.Size, 7);
}

TEST_F(DetailDrawing, HexagonAndBoltsEndOn) {
  // Radius 10: h = round(8.66) = 9.
  DrawHexagon(c, 50, 50, 10);
  EXPECT_EQ(Drawn()[0].Args, (std::vector<int>{40, 50, 45, 41, 55, 41, 60, 50, 55, 59, 45, 59}));
  // A 20 px bolt: a nut of radius 18, a bolt end of radius 10.
  c.Calls.clear();
  SetSettingColor(cfgDwgColourNutFace, Green);
  SetSettingColor(cfgDwgColourBoltEnd, RGB(10, 20, 30));
  c.Pen.Width = 4;
  DrawBolt(c, 100, 100, 20);
  Calls d = Drawn();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].Args[0], 82);  // 100 - 18
  EXPECT_EQ(d[0].Brush.Color, Green);
  EXPECT_EQ(d[0].Pen.Color, GreenDark);
  EXPECT_EQ(d[0].Pen.Width, 1);
  // The circle: every point 10 px from the centre, within rounding.
  EXPECT_EQ(d[1].Brush.Color, RGB(10, 20, 30));
  for (std::size_t i = 0; i < d[1].Args.size(); i += 2) {
    const double dx = d[1].Args[i] - 100, dy = d[1].Args[i + 1] - 100;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 10, 0.75);
  }
  // A bolt head of 20 px: radius 3 x 20 div 4 = 15.
  c.Calls.clear();
  DrawBoltHead(c, 100, 100, 20);
  d = Drawn();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].Args[0], 85);
  EXPECT_EQ(c.Pen.Width, 1);
}

TEST_F(DetailDrawing, GradientInsetAndEnds) {
  // Vertical, (0, 0) to (40, 10): X 2..38, filled from (3, 1) to (37, 9)
  // exclusive: rows 1 to 8. White stays white; black lightened 2/10 is 51.
  DrawGradientRect(c, 40, 10, 0, 0, platform::clWhite, platform::clBlack, true);
  auto l = Lines();
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l.front(), (std::vector<int>{3, 1, 37, 1}));
  EXPECT_EQ(l.back(), (std::vector<int>{3, 8, 37, 8}));
  const Calls d = Drawn();
  EXPECT_EQ(d[1].Pen.Color, platform::clWhite);
  EXPECT_EQ(d.back().Pen.Color, RGB(51, 51, 51));
  // Horizontal: columns 3 to 36.
  c.Calls.clear();
  DrawGradientRect(c, 0, 0, 40, 10, platform::clBlack, platform::clWhite, false);
  l = Lines();
  ASSERT_EQ(l.size(), 34u);
  EXPECT_EQ(l.front(), (std::vector<int>{3, 1, 3, 9}));
  EXPECT_EQ(Drawn()[1].Pen.Color, RGB(51, 51, 51));
  // Nothing left to fill.
  c.Calls.clear();
  DrawGradientRect(c, 0, 0, 6, 10, platform::clBlack, platform::clWhite, false);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(DetailDrawing, HorizontalDimensionArrowsTurnOutsideOnShortLines) {
  // 13 px: arrows inside pointing outwards; the right end is X2 - pen width.
  DrawHorzDimension(c, 113, 100, 50, 1, "5", taCentre);
  EXPECT_TRUE(HasLine({100, 50, 112, 50}));
  EXPECT_TRUE(HasLine({105, 55, 100, 50}));
  EXPECT_TRUE(HasLine({100, 50, 105, 45}));
  EXPECT_TRUE(HasLine({107, 55, 112, 50}));
  EXPECT_TRUE(HasLine({100, 40, 100, 60}));
  EXPECT_TRUE(HasLine({112, 40, 112, 60}));
  EXPECT_EQ(c.Pen.Width, 1);
  // 12 px: outside pointing inwards.
  c.Calls.clear();
  DrawHorzDimension(c, 100, 112, 50, 1, "5", taCentre);
  EXPECT_TRUE(HasLine({95, 55, 100, 50}));
  EXPECT_TRUE(HasLine({116, 55, 111, 50}));
}

TEST_F(DetailDrawing, HorizontalDimensionLabelPlaces) {
  // "1234" at 8 pt is 21 px (+5 = 26). Text height 12: baseline Y + 3.
  struct Row {
    int x1, x2, align;
    int textX;     // left of the text
    int fontSize;  // of the text
  };
  const Row rows[] = {
      {0, 100, taLeft, 10, 8},    // starts 10 px in
      {0, 100, taRight, 69, 8},   // ends at 90
      {0, 100, taCentre, 40, 8},  // centred on 50 (21 div 2 = 10)
      {0, 25, taCentre, 3, 7},    // 7 pt: 19 px + 5 = 24 fits in 25; centred on 12
      {0, 20, taLeft, 25, 7},     // still too wide at 7 pt: right of X2
      {0, 20, taRight, -24, 7},   // left of X1, ending there
      {0, 20, taCentre, -14, 7},  // centred on X1 - 5
  };
  for (const Row& r : rows) {
    c.Calls.clear();
    DrawHorzDimension(c, r.x1, r.x2, 50, 2, "1234", r.align);
    const Calls d = Drawn();
    const Call* t = First(d, "TextOut");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Args[0], r.textX) << r.x2 << " " << r.align;
    EXPECT_EQ(t->Font.Size, r.fontSize) << r.x2 << " " << r.align;
    EXPECT_EQ(c.Font.Size, 8);
    EXPECT_EQ(c.Pen.Width, 1);
  }
  // The pen width argument draws the line and moves its right end.
  c.Calls.clear();
  DrawHorzDimension(c, 0, 100, 50, 2, "1234", taLeft);
  const Calls d = Drawn();
  EXPECT_EQ(d[1].Pen.Width, 2);
  EXPECT_TRUE(HasLine({0, 50, 98, 50}));
  // Baseline 50 + 12 div 4 = 53: top 43.
  EXPECT_EQ(First(d, "TextOut")->Args[1], 43);
}

TEST_F(DetailDrawing, VerticalDimensionArrowsStayInside) {
  for (int len : {8, 100}) {
    c.Calls.clear();
    DrawVertDimension(c, 50, 100, 100 + len, 1, "99", taLeft);
    const int ye = 100 + len - 1;
    EXPECT_TRUE(HasLine({50, 100, 50, ye}));
    EXPECT_TRUE(HasLine({45, 105, 50, 100}));
    EXPECT_TRUE(HasLine({45, ye - 5, 50, ye}));
    EXPECT_TRUE(HasLine({40, ye, 60, ye}));
    // Baseline 12 div 3 + the middle; top 10 above.
    const Calls d = Drawn();
    const Call* t = First(d, "TextOut");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Args, (std::vector<int>{50, 4 + (200 + len) / 2 - 10}));
  }
  EXPECT_EQ(c.Pen.Width, 1);
}

TEST_F(DetailDrawing, BreaksTakeTheirColoursByTarget) {
  // D = 200: P0 (90, 50), P1 (94, 40), P2 (106, 60), P3 (110, 50).
  SetSettingColor(cfgDwgColourSupportFace, Green);
  struct Row {
    int device;
    TColor above, below;
    TColor c1, c2;
    TColor outline;  // c2 at 3/10: 0.3 x 255 = 76.500003 rounds to 77
  };
  const Row rows[] = {
      {0, platform::clNone, platform::clNone, RGB(0, 255, 0), RGB(255, 0, 0), RGB(77, 0, 0)},
      {0, platform::clBlack, platform::clNone, RGB(0, 255, 0), RGB(255, 0, 0), RGB(77, 0, 0)},
      {0, RGB(1, 2, 3), RGB(4, 5, 6), RGB(1, 2, 3), RGB(4, 5, 6), RGB(1, 2, 2)},
      {1, RGB(1, 2, 3), RGB(4, 5, 6), platform::clWhite, Green, RGB(30, 60, 15)},
      {2, platform::clNone, platform::clNone, platform::clWhite, Green, RGB(30, 60, 15)},
  };
  for (const Row& r : rows) {
    c.Calls.clear();
    CurrentChartOptions.Device = static_cast<std::uint8_t>(r.device);
    DrawHorzBreak(c, 0, 200, 50, r.above, r.below);
    const Calls d = Drawn();
    ASSERT_GE(d.size(), 3u);
    EXPECT_EQ(d[0].Args, (std::vector<int>{90, 50, 94, 40, 106, 60}));
    EXPECT_EQ(d[0].Brush.Color, r.c2) << r.device;
    EXPECT_EQ(d[1].Args, (std::vector<int>{94, 40, 106, 60, 110, 50}));
    EXPECT_EQ(d[1].Brush.Color, r.c1) << r.device;
    // The zigzag from X1 to X2.
    EXPECT_EQ(d[2].Op, "MoveTo");
    EXPECT_EQ(d[2].Args, (std::vector<int>{0, 50}));
    EXPECT_EQ(d.back().Args, (std::vector<int>{200, 50}));
    EXPECT_EQ(d.back().Pen.Color, r.outline);
    EXPECT_EQ(c.Brush.Color, platform::clWhite);
  }
  // On a screen of more than 96 pixels per inch the pen is 2 wide.
  platform::RecordingCanvas hi(144);
  CurrentChartOptions.Device = 0;
  DrawHorzBreak(hi, 0, 200, 50);
  EXPECT_EQ(hi.Pen.Width, 2);

  // Vertical: p(n) = 200 n div 100 from Y1 = 0.
  c.Calls.clear();
  SetSettingColor(cfgDwgColourBeamFace, RGB(9, 9, 9));
  DrawVertBreak(c, 50, 0, 200);
  const Calls d = Drawn();
  EXPECT_EQ(d[0].Args, (std::vector<int>{50, 92, 44, 96, 56, 104}));
  EXPECT_EQ(d[0].Brush.Color, platform::clWhite);
  EXPECT_EQ(d[1].Args, (std::vector<int>{44, 96, 56, 104, 50, 108}));
  EXPECT_EQ(d[1].Brush.Color, RGB(9, 9, 9));
  EXPECT_EQ(d.back().Pen.Color, platform::clBlack);
  EXPECT_EQ(d.back().Args, (std::vector<int>{50, 200}));
}

TEST_F(DetailDrawing, BoltsFromTheSide) {
  // Diameter 12: r = 6, h = 10. Head at XA = 100, nut at XB = 140:
  // S = 100 - 15 = 85, T = 150, U = 90, L = 55.
  DrawHorzBoltSide(c, 100, 140, 50, 12);
  Calls d = Drawn();
  ASSERT_EQ(d[0].Op, "Rectangle");
  EXPECT_EQ(d[0].Args, (std::vector<int>{85, 44, 140, 56}));
  EXPECT_EQ(d[0].Pen.Color, RGB(216, 216, 216));
  // Thread strokes for i = 0, 3, ... 48 (i <= 50): 17 of them from x = 85.
  EXPECT_EQ(Lines().size(), 17u);
  EXPECT_TRUE(HasLine({85, 44, 88, 56}));
  EXPECT_TRUE(HasLine({133, 44, 136, 56}));
  std::vector<std::vector<int>> rects;
  for (const auto& k : d)
    if (k.Op == "Rectangle") rects.push_back(k.Args);
  ASSERT_EQ(rects.size(), 5u);
  EXPECT_EQ(rects[1], (std::vector<int>{140, 40, 150, 50}));
  EXPECT_EQ(rects[2], (std::vector<int>{90, 40, 100, 50}));
  EXPECT_EQ(rects[3], (std::vector<int>{140, 50, 150, 60}));
  EXPECT_EQ(rects[4], (std::vector<int>{90, 50, 100, 60}));
  EXPECT_EQ(c.Pen.Width, 1);

  // Vertical, head below (YA = 140, YB = 100): S = 140 + 15 = 155, T = 90,
  // U = 150; shank from 155 up to 100.
  c.Calls.clear();
  DrawVertBoltSide(c, 50, 140, 100, 12);
  d = Drawn();
  EXPECT_EQ(d[0].Args, (std::vector<int>{44, 155, 56, 100}));
  EXPECT_TRUE(HasLine({44, 102, 56, 101}));
  // Head above (YA = 100, YB = 140): S = 100 - 5 x 10 div 3 = 84, shank to 140,
  // L = 56, strokes for even i from 2 to 56: 28.
  c.Calls.clear();
  DrawVertBoltSide(c, 50, 100, 140, 12);
  d = Drawn();
  EXPECT_EQ(d[0].Args, (std::vector<int>{44, 84, 56, 140}));
  EXPECT_EQ(Lines().size(), 28u);
  EXPECT_TRUE(HasLine({44, 87, 56, 86}));
  rects.clear();
  for (const auto& k : d)
    if (k.Op == "Rectangle") rects.push_back(k.Args);
  ASSERT_EQ(rects.size(), 5u);
  EXPECT_EQ(rects[1], (std::vector<int>{40, 140, 50, 150}));
  EXPECT_EQ(rects[2], (std::vector<int>{40, 90, 50, 100}));
  EXPECT_EQ(rects[3], (std::vector<int>{50, 140, 60, 150}));
  EXPECT_EQ(rects[4], (std::vector<int>{50, 90, 60, 100}));
}

// A font height in pixels is a line's height, its leading included: points =
// pixels x 72/ppi/1.15, rounded, at least 1; the recording canvas then sets
// lines of points x ppi/72 x 1.15 pixels, rounded.
TEST(DetailDrawingFont, AHeightInPixelsIsALinesHeight) {
  struct Case {
    int ppi, pixels, points, line;
  };
  const Case cases[] = {
      {96, 20, 13, 20},   // 13.04 -> 13; 19.93 -> 20
      {96, 25, 16, 25},   // 16.30 -> 16; 24.53 -> 25
      {96, 12, 8, 12},    // 7.83 -> 8; 12.27 -> 12
      {96, 0, 1, 2},      // at least 1 point; 1.53 -> 2
      {300, 62, 13, 62},  // 12.94 -> 13; 62.29 -> 62
  };
  for (const Case& k : cases) {
    platform::RecordingCanvas c(k.ppi);
    SetFontPixels(c, k.pixels);
    EXPECT_EQ(c.Font.Size, k.points) << k.ppi << " " << k.pixels;
    EXPECT_EQ(c.TextMetricHeight(), k.line) << k.ppi << " " << k.pixels;
  }
}

}  // namespace
