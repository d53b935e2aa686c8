// The RC beam drawing on a recording canvas: bars, links and dimensions where
// the record puts them. Positions are worked by hand from the drawing's scale
// f = width/(shown span + breadth + bearing + 800) pixels per mm.

#include <algorithm>

#include "platform/errors.h"
#include "rc_test_support.h"
#include "timberrc/rc_drawing.h"

using namespace rctest;

namespace {

using RCDrawing = RCFixture;

using Calls = std::vector<platform::RecordingCanvas::Call>;

bool HasText(const Calls& c, const std::string& Text) {
  return std::any_of(c.begin(), c.end(), [&](const auto& k) { return k.Op == "TextOut" && k.Text == Text; });
}

// A filled polygon (a bar seen end on) centred on (X, Y) within a pixel.
bool HasDisc(const Calls& c, int X, int Y) {
  for (const auto& k : c) {
    if (k.Op != "Polygon" || k.Args.size() < 8) continue;
    int x0 = k.Args[0], x1 = x0, y0 = k.Args[1], y1 = y0;
    for (std::size_t i = 0; i + 1 < k.Args.size(); i += 2) {
      x0 = std::min(x0, k.Args[i]);
      x1 = std::max(x1, k.Args[i]);
      y0 = std::min(y0, k.Args[i + 1]);
      y1 = std::max(y1, k.Args[i + 1]);
    }
    if (std::abs((x0 + x1) / 2 - X) <= 1 && std::abs((y0 + y1) / 2 - Y) <= 1) return true;
  }
  return false;
}

// A vertical line at X from Y1 to Y2.
bool HasVertical(const Calls& c, int X, int Y1, int Y2) {
  for (std::size_t i = 1; i < c.size(); ++i)
    if (c[i].Op == "LineTo" && c[i - 1].Op == "MoveTo" && c[i - 1].Args == std::vector<int>{X, Y1} &&
        c[i].Args == std::vector<int>{X, Y2})
      return true;
  return false;
}

bool HasWhitePolygon(const Calls& c) {
  return std::any_of(c.begin(), c.end(), [](const auto& k) {
    return k.Op == "Polygon" && k.Brush.Color == platform::clWhite && k.Args.size() == 26;
  });
}

}  // namespace

// 300 x 400, d 330, cover 50, 200 mm bearings, 3 H16, H8 links, 6 m span, 1200 px.
TEST_F(RCDrawing, LongSpanWithLinks) {
  TBeam* b = RCBeam(6, {Rec('U', duDead, "Slab", "30")}, [](TBeamRCData&) {});
  TBeamRCData& D = Design(b)->Data();
  D.TensBarCount1 = 3;
  D.TensBarCount2 = 0;
  D.TensBarDiam1 = 16;
  D.CompBarCount = 0;
  D.LinkDiam = 8;
  D.Cover = 50;
  D.dTens = 330;
  D.LinksReqd = true;
  D.LinkSpacing = 0;
  platform::RecordingCanvas c;
  DrawRCBeam(b->Id(), 0, 0, 1200, 300, c);
  // No spacing chosen: drawn at 25 x trunc(0.75 x 330/25) = 225 mm; the record
  // keeps its 0 ("calculate"), which the design would otherwise take as given.
  EXPECT_EQ(D.LinkSpacing, 0);
  const Calls drawn = c.Drawn();
  // Spans over 3 m are drawn 3 m long with a break: f = 1200/(3000 + 300 + 200 + 800)
  // = 0.27907; the span dimension still reads 6000.
  EXPECT_TRUE(HasText(drawn, "6000"));
  EXPECT_TRUE(HasWhitePolygon(drawn));
  EXPECT_TRUE(HasText(drawn, "330"));  // d
  EXPECT_TRUE(HasText(drawn, "300"));  // breadth
  EXPECT_TRUE(HasText(drawn, "400"));  // height
  EXPECT_TRUE(HasText(drawn, "200"));  // bearing
  EXPECT_TRUE(HasText(drawn, "3No H16"));
  EXPECT_TRUE(HasText(drawn, "2No H8"));
  EXPECT_TRUE(HasText(drawn, "H8 links at 225 mm max c/s"));
  // Links: L' = 5800, n = 24, gap = 200, step round(225 f) = 63 px, middle at 502.
  // Left: 112, then 167 to 482; right: 893, then 837 down to 522.
  TRCDrawingLayout o = RCDrawingLayout(D, 6, 0, 0, 1200, 300, 0);
  const std::vector<int> expected = {112, 167, 230, 293, 356, 419, 482, 893, 837, 774, 711, 648, 585, 522};
  EXPECT_EQ(o.LinkX, expected);
  EXPECT_EQ(o.PadLeft, 0);

  // Drawn 300 px high, the labels are 20 px lines (300/15): 20 x 72/96/1.15 =
  // 13.04, so 13 pt on the recording canvas, 20 px a line and 13 x 96/144 =
  // 8.67 px a character (3 characters: (3 x 13 x 96 + 72) div 144 = 26 px).
  // The d label "330" and its 14 px to the line (10 of tick, 3 of gap, 1 of
  // box) need 40 px left of the support, whose 100 mm margin holds
  // floor(27.9) = 27: 13 px go before the elevation, so f = 1187/4300 =
  // 0.276047 (the 200 mm after the section, floor(55.2) = 55 px, hold the
  // height label's 10 + 26 + 14 = 50). Then the d label starts at
  // 13 + 27 - 40 = 0.
  // Section: x = 13 + round((x + 3800) f), y = round((y + 100) f). Bars inside
  // the link bend: e = 50 + 3 x 8 + 8 = 82 mm; corners at 13 + round(1071.6) =
  // 1085 and 13 + round(1109.2) = 1122, the third midway (pitch round(37/2) =
  // 19) at 1104, all at y = round(430 f) = round(118.70) = 119.
  for (int x : {1085, 1104, 1122}) EXPECT_TRUE(HasDisc(drawn, x, 119)) << x;
  // Hanger bars at cover + link + 6 = 64 mm: y = round(164 f) = 45.
  EXPECT_TRUE(HasDisc(drawn, 1085, 45));
  EXPECT_TRUE(HasDisc(drawn, 1122, 45));
  // Links: step round(225 f) = 62 px, middle at 13 + round(1800 f) = 510. Left:
  // 13 + round(400 f) = 123, then 13 + round(600 f) = 179 to 489; right:
  // 13 + round(3200 f) = 896, then 13 + round(3000 f) = 841 down to 531.
  // Each leg's middle column: from link top round(154 f) = 43 plus the 6 px bend
  // radius (2.5 x 8 x f = 5.52) to round(442 f) = 122 less 6.
  for (int x : {123, 179, 241, 303, 365, 427, 489, 896, 841, 779, 717, 655, 593, 531})
    EXPECT_TRUE(HasVertical(drawn, x, 49, 116)) << x;
}

// 2.5 m is drawn to scale, without a break; a minor member with no links and
// no compression bars has no top bars, but its section still shows the link.
TEST_F(RCDrawing, ShortSpanWithoutLinks) {
  TBeam* b = RCBeam(2.5f, {Rec('U', duDead, "Wall", "4")}, [](TBeamRCData& D) {
    D.IsMinor = true;
    D.TensBarCount1 = 1;
    D.TensBarDiam1 = 20;
  });
  TBeamRCData& D = Design(b)->Data();
  // Over 2 m the 'minor' flag is not taken and the design asks for links; the
  // drawing is of a record without them.
  ASSERT_TRUE(D.LinksReqd);
  D.LinksReqd = false;
  platform::RecordingCanvas c;
  DrawRCBeam(b->Id(), 0, 0, 1000, 250, c);
  const Calls drawn = c.Drawn();
  EXPECT_FALSE(HasWhitePolygon(drawn));
  EXPECT_TRUE(HasText(drawn, "2500"));
  EXPECT_FALSE(HasText(drawn, "2No H8"));
  // f = 1000/(2500 + 300 + 200 + 800) = 0.263158. The one H20 given becomes
  // two, one in each corner (e = 50 + 24 + 10 = 84): x = round((84 + 3300) f)
  // = 891 and round((300 - 84 + 3300) f) = 925, at y = round(430 f) = 113.
  const int bars = static_cast<int>(D.TensBarCount1 + D.TensBarCount2);
  ASSERT_EQ(bars, 2);
  EXPECT_TRUE(HasDisc(drawn, 891, 113));
  EXPECT_TRUE(HasDisc(drawn, 925, 113));
  EXPECT_FALSE(HasDisc(drawn, 908, 113));
  // H20 bends at 4 diameters, H16 at 2.5.
  EXPECT_EQ(RCDrawingLayout(D, 2.5f, 0, 0, 1000, 250, 0).BendRadius, 80);
  D.TensBarDiam1 = 16;
  EXPECT_EQ(RCDrawingLayout(D, 2.5f, 0, 0, 1000, 250, 0).BendRadius, 40);
}

// The text is a 15th of the drawing's height tall, counted as a line of text
// (its leading included): 300/15 = 20 pixels, at 96 pixels an inch 20 x
// 72/96/1.15 = 13.04, so 13 points, which the recording canvas sets as lines
// of round(13 x 96/72 x 1.15) = round(19.93) = 20 pixels.
TEST_F(RCDrawing, TextIsAFifteenthOfTheHeightTall) {
  TBeam* b = RCBeam(6, {Rec('U', duDead, "Slab", "30")}, [](TBeamRCData& D) { D.TensBarCount1 = 3; });
  platform::RecordingCanvas c;
  DrawRCBeam(b->Id(), 0, 0, 1200, 300, c);
  const auto x = std::find_if(c.Calls.begin(), c.Calls.end(),
                              [](const auto& k) { return k.Op == "TextExtent" && k.Text == "X"; });
  ASSERT_NE(x, c.Calls.end());
  EXPECT_EQ(x->Font.Size, 13);
  platform::RecordingCanvas probe;
  probe.Font = x->Font;
  EXPECT_EQ(probe.TextMetricHeight(), 20);
}

TEST_F(RCDrawing, ShadesAndHeight) {
  // Both edges dark, the middle lightest: width 4 gives entries 0, 1, 2 mixed at
  // 0, 0.4, 0.8 and mirrored.
  const auto& s = PrepareBarShades(4);
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[0], BarShadeDark);
  EXPECT_EQ(s[4], BarShadeDark);
  EXPECT_EQ(s[1], s[3]);
  // 0x30 + (0xE0 - 0x30) x 0.8 = 48 + 140.8 = 189 (red), 32 + 128 = 160 (green).
  EXPECT_EQ(platform::GetRValue(s[2]), 189);
  EXPECT_EQ(platform::GetGValue(s[2]), 160);
  EXPECT_THROW(MixColors(platform::clBtnFace, BarShadeLight, 0.5), platform::ERangeError);
  // Height for 300 x 400 on 200 mm bearings, 4 m span (3 m shown), 1200 px:
  // 1200 x 1.25 x 400/(3000 + 200 + 800 + 300) = 139.53, plus 2 text heights a line.
  TBeam* b = RCBeam(4, {Rec('U', duDead, "Slab", "10")}, [](TBeamRCData&) {});
  platform::RecordingCanvas c;
  const int h = RCBeamDrawingHeight(c, b->Id(), 1200, 1.0f);
  const int t = c.TextHeight("X");
  EXPECT_EQ(h, static_cast<int>(std::lround(139.535 + 2.0 * t)));
}

namespace {

struct Box {
  int L, T, R, B;
};

// The labels' boxes: a filled rectangle followed at once by its text.
std::vector<Box> LabelBoxes(const Calls& c) {
  std::vector<Box> out;
  for (std::size_t i = 0; i + 1 < c.size(); ++i)
    if (c[i].Op == "Rectangle" && c[i + 1].Op == "TextOut")
      out.push_back({std::min(c[i].Args[0], c[i].Args[2]), std::min(c[i].Args[1], c[i].Args[3]),
                     std::max(c[i].Args[0], c[i].Args[2]), std::max(c[i].Args[1], c[i].Args[3])});
  return out;
}

// Whether the black line from a MoveTo to its LineTo passes through the box,
// walked a pixel at a time.
bool LineCrosses(const platform::RecordingCanvas::Call& From, const platform::RecordingCanvas::Call& To,
                 const Box& b) {
  const int x1 = From.Args[0], y1 = From.Args[1], x2 = To.Args[0], y2 = To.Args[1];
  const int n = std::max({std::abs(x2 - x1), std::abs(y2 - y1), 1});
  for (int k = 0; k <= n; ++k) {
    const double x = x1 + (x2 - x1) * static_cast<double>(k) / n,
                 y = y1 + (y2 - y1) * static_cast<double>(k) / n;
    if (x >= b.L && x <= b.R && y >= b.T && y <= b.B) return true;
  }
  return false;
}

// No two labels share a pixel row and column, and no dimension line (the
// black lines) runs through a label.
void ExpectLabelsClear(const Calls& c) {
  const std::vector<Box> boxes = LabelBoxes(c);
  ASSERT_GE(boxes.size(), 7u);
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Box &a = boxes[i], &b = boxes[j];
      const bool overlap = a.L < b.R && b.L < a.R && a.T < b.B && b.T < a.B;
      EXPECT_FALSE(overlap) << "labels " << i << " and " << j;
    }
  for (std::size_t i = 1; i < c.size(); ++i) {
    if (c[i].Op != "LineTo" || c[i - 1].Op != "MoveTo" || c[i].Pen.Color != platform::clBlack) continue;
    for (std::size_t j = 0; j < boxes.size(); ++j)
      EXPECT_FALSE(LineCrosses(c[i - 1], c[i], boxes[j]))
          << "line (" << c[i - 1].Args[0] << "," << c[i - 1].Args[1] << ")-(" << c[i].Args[0] << ","
          << c[i].Args[1] << ") through label " << j;
  }
}

}  // namespace

// Labels stand clear of their dimension lines and of each other: a long span
// with links and compression bars, and a short shallow one on narrow bearings,
// each at the height the sheet gives it.
TEST_F(RCDrawing, LabelsClearOfLinesAndEachOther) {
  struct Case {
    float Span;
    int Height, Bearing, Comp, Width;
  };
  for (const Case k :
       {Case{6, 400, 200, 2, 1200}, Case{2.5f, 300, 100, 0, 1000}, Case{4, 600, 150, 3, 800}}) {
    TBeam* b = RCBeam(k.Span, {Rec('U', duDead, "Slab", "12")}, [&k](TBeamRCData& D) {
      D.Height = k.Height;
      D.dTens = k.Height - 60;
      D.BearLen = k.Bearing;
      D.TensBarCount1 = 3;
      D.TensBarDiam1 = 16;
      D.LinksAlways = true;
    });
    TBeamRCData& D = Design(b)->Data();
    if (k.Comp > 0) {
      D.CompBarCount = k.Comp;
      D.CompBarDiam = 12;
      D.dComp = 50;
    }
    platform::RecordingCanvas probe;
    const int h = RCBeamDrawingHeight(probe, b->Id(), k.Width, 2.0f);
    platform::RecordingCanvas c;
    DrawRCBeam(b->Id(), 0, 0, k.Width, h, c);
    SCOPED_TRACE("span " + std::to_string(k.Span) + ", height " + std::to_string(k.Height));
    ExpectLabelsClear(c.Drawn());
  }
}

// The lintel of a day's job (4.2 m, 300 x 450, d 395 on 200 mm bearings, two
// H12 top bars at d' 50) at the widths a sheet, a drawing window and a
// maximised window give it: every label lies within the drawing (the d label
// is not cut to "95" at the left edge, nor the height label at the right),
// and nothing filled later covers a label (the break's white band reaches
// 25 mm below the soffit, where the span's label stands).
TEST_F(RCDrawing, LabelsStayWithinTheDrawingAndUncovered) {
  TBeam* b = RCBeam(4.2f, {Rec('U', duDead, "Wall", "15")}, [](TBeamRCData& D) {
    D.Breadth = 300;
    D.Height = 450;
    D.dTens = 395;
    D.BearLen = 200;
    D.TensBarCount1 = 3;
    D.TensBarDiam1 = 16;
    D.LinksAlways = true;
  });
  TBeamRCData& D = Design(b)->Data();
  D.CompBarCount = 2;
  D.CompBarDiam = 12;
  D.dComp = 50;
  for (const int w : {500, 680, 1000, 1366}) {
    SCOPED_TRACE("width " + std::to_string(w));
    platform::RecordingCanvas probe;
    const int h = RCBeamDrawingHeight(probe, b->Id(), w, 2.0f);
    platform::RecordingCanvas c;
    DrawRCBeam(b->Id(), 0, 0, w, h, c);
    const Calls drawn = c.Drawn();
    for (const char* label : {"395", "50", "450", "4200", "300"}) EXPECT_TRUE(HasText(drawn, label)) << label;
    for (std::size_t i = 0; i + 1 < drawn.size(); ++i) {
      if (drawn[i].Op != "Rectangle" || drawn[i + 1].Op != "TextOut") continue;
      const Box box{
          std::min(drawn[i].Args[0], drawn[i].Args[2]), std::min(drawn[i].Args[1], drawn[i].Args[3]),
          std::max(drawn[i].Args[0], drawn[i].Args[2]), std::max(drawn[i].Args[1], drawn[i].Args[3])};
      const std::string& text = drawn[i + 1].Text;
      EXPECT_GE(box.L, 0) << text;
      EXPECT_LE(box.R, w) << text;
      for (std::size_t j = i + 2; j < drawn.size(); ++j) {
        if (drawn[j].Op != "Polygon" || drawn[j].Brush.Style != platform::bsSolid) continue;
        int x0 = drawn[j].Args[0], x1 = x0, y0 = drawn[j].Args[1], y1 = y0;
        for (std::size_t k = 0; k + 1 < drawn[j].Args.size(); k += 2) {
          x0 = std::min(x0, drawn[j].Args[k]);
          x1 = std::max(x1, drawn[j].Args[k]);
          y0 = std::min(y0, drawn[j].Args[k + 1]);
          y1 = std::max(y1, drawn[j].Args[k + 1]);
        }
        EXPECT_FALSE(x0 < box.R && box.L < x1 && y0 < box.B && box.T < y1)
            << text << " covered by fill " << j;
      }
    }
  }
}
