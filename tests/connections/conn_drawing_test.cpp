// The connection drawing on a recording canvas, measured in its pixels.

#include <algorithm>

#include "conn_test_support.h"
#include "connections/conn_drawing.h"
#include "loads/detail_drawing.h"
#include "support/fake_bitmap_canvas.h"

using namespace conntest;
using Calls = std::vector<platform::RecordingCanvas::Call>;

namespace {

class ConnDrawing : public ConnFixture {
protected:
  // A cleat connection 406x178x60 UB to the flange of a 254x254x73 UC, rows of
  // M20 at 70 mm, centred on the cleat.
  TJxWebCleatConn* Cleat(int Rows) {
    auto* c = Conn<TJxWebCleatConn>(WebCleat, "406x178x60 UB", "254x254x73 UC", cnStnFlange, 100);
    c->Data.Bolt.No = static_cast<std::uint16_t>(Rows);
    c->Data.Bolt.Diam = 20;
    c->Data.Bolt.Pitch = 70;
    c->Data.PlateLen = 230;
    c->Data.PlateWid = 90;
    c->Data.PlateThk = 10;
    c->Data.Offset = 50;
    c->Data.TopCl = 50;
    return c;
  }
  // The end-on bolts: nut hexagons (6 points) of the bolt diameter's colour.
  static std::vector<std::pair<int, int>> BoltCentres(const Calls& Drawn) {
    std::vector<std::pair<int, int>> out;
    const platform::TColor nut = GetSettingColor(cfgDwgColourNutFace);
    for (const auto& k : Drawn)
      if (k.Op == "Polygon" && k.Args.size() == 12 && k.Brush.Color == nut)
        out.push_back({(k.Args[0] + k.Args[6]) / 2, k.Args[1]});
    return out;
  }
};

// 1200 x 600 for a column flange: A = 406.4 + 254.1 = 660.5, Bv = 254.6, Wv =
// 660.5 + 254.6 + 406.4 = 1321.5; Hv = 2.3 x 406.4 = 934.72 (no frame).
// SX = 1200/1321.5 = 0.90806, SY = 600/934.72 = 0.64190: Scale = SY, centred
// across: OffX = (1200 - round(848.27))/2 = 176. YB = 600 - round(1.5 x 406.4 x
// 0.64190) = 600 - 391 = 209. Rows from YB + round((i x 70 + 50 + s0) x Scale).
TEST_F(ConnDrawing, ThreeRowsCentredOnTheCleat) {
  SetSettingInt(cfgConnDwgBorder, 0);
  TJxWebCleatConn* c = Cleat(3);
  c->Recalc();
  platform::RecordingCanvas cnv;
  ConnDraw(c->Id(), 0, 0, 1200, 600, cnv);
  const Calls drawn = cnv.Drawn();
  ASSERT_FALSE(drawn.empty());
  // s0 = (230 - 140)/2 = 45: rows at 95, 165, 235 mm: 209 + round(60.98) = 270,
  // 209 + round(105.91) = 315, 209 + round(150.85) = 360.
  const auto bolts = BoltCentres(drawn);
  std::vector<int> ys;
  for (auto [x, y] : bolts) ys.push_back(y);
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  EXPECT_EQ(ys, (std::vector<int>{270, 315, 360}));
  // XF = 176 + Q + round(254.1 x Scale) with Q = round(406.4 x Scale/4) = 65:
  // 176 + 65 + 163 = 404; the bolts end-on stand at XF + round(50 x Scale) = 436.
  // The end view's bolt heads stand right of the side view (x > 600).
  for (auto [x, y] : bolts) EXPECT_TRUE(x > 600 || x == 436) << x << " " << y;
  EXPECT_EQ(std::count_if(bolts.begin(), bolts.end(), [](auto b) { return b.first == 436; }), 3);
  auto hasText = [&](const std::string& t) {
    return std::any_of(drawn.begin(), drawn.end(),
                       [&](const auto& k) { return k.Op == "TextOut" && k.Text == t; });
  };
  EXPECT_TRUE(hasText("ANGLE CLEAT CONNECTION"));
  EXPECT_TRUE(hasText("230mm long 90 x 90 x 10mm angle cleats"));
  EXPECT_TRUE(hasText(" 3 No sets M20 8.8 bolts "));
  // Cross-centres of the support-side bolts: 2 x 50 + tw 7.9 = 107.9.
  EXPECT_TRUE(hasText("107.9"));
}

// Fifteen rows (the editor's limit) are all drawn: no row is lost past ten.
TEST_F(ConnDrawing, FifteenRowsAllDrawn) {
  SetSettingInt(cfgConnDwgBorder, 0);
  TJxWebCleatConn* c = Cleat(15);
  c->Data.Bolt.Pitch = 20;
  c->Data.PlateLen = 300;
  auto* beam = FindSectionByName("406x178x60 UB");
  auto* col = FindSectionByName("254x254x73 UC");
  platform::RecordingCanvas cnv;
  ConnDrawData(c->Data, *beam, *col, 0, 0, 1200, 600, cnv);
  const auto bolts = BoltCentres(cnv.Drawn());
  ASSERT_EQ(bolts.size(), 15u * 3);  // end-on in the side view, heads on both lines of the end view
  // s0 = (300 - 14 x 20)/2 = 10: rows at 60 + 20 i mm, i = 0..14; the last at
  // 340 mm: 209 + round(340 x 0.64190) = 209 + 218 = 427; the first 209 + 39 = 248.
  platform::RecordingCanvas probe;
  const std::vector<int> rows = ConnBoltRowLevels(c->Data, *beam, *col, 0, 0, 1200, 600, probe);
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows.front(), 248);
  EXPECT_EQ(rows.back(), 427);
  std::vector<int> ys;
  for (auto [x, y] : bolts) ys.push_back(y);
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  EXPECT_EQ(ys, rows);
}

TEST_F(ConnDrawing, LeftHandDrawingIsMirrored) {
  SetSettingInt(cfgConnDwgBorder, 0);
  TJxWebCleatConn* c = Cleat(3);
  c->Data.PrintOp = cpLHBeam;
  c->Recalc();
  platform::RecordingCanvas cnv;
  ConnDraw(c->Id(), 0, 0, 1200, 600, cnv);
  // 436 mirrored about the rectangle: 1200 - 436 = 764.
  const auto bolts = BoltCentres(cnv.Drawn());
  ASSERT_FALSE(bolts.empty());
  EXPECT_TRUE(std::any_of(bolts.begin(), bolts.end(), [](auto b) { return b.first == 764; }));
}

TEST_F(ConnDrawing, NothingForAMissingRecord) {
  platform::RecordingCanvas cnv;
  ConnDraw(99, 0, 0, 800, 400, cnv);
  ConnDraw(-1, 0, 0, 800, 400, cnv);
  EXPECT_TRUE(cnv.Drawn().empty());
}

TEST_F(ConnDrawing, PictureForPrintedSheets) {
  testenv::FakeBitmapCanvasScope fake;
  TJxWebCleatConn* c = Cleat(3);
  c->Recalc();
  const TBMP bmp = ConnDrawingBitmap(c->Id(), {600, 300});
  EXPECT_EQ(bmp.Width, 600);
  EXPECT_EQ(bmp.Height, 300);
}

}  // namespace
