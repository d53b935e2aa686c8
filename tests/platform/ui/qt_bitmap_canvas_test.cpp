// The program's bitmap canvas: white to start with, what is drawn lands in
// the pixels, and without a maker logic gets none.

#include "platform/ui/qt_bitmap_canvas.h"

#include <gtest/gtest.h>

#include "platform/bitmap_canvas.h"
#include "support/app_scope.h"

namespace {

struct Rgb {
  int R, G, B;
};

Rgb PixelAt(const std::vector<std::uint8_t>& P, int Width, int X, int Y) {
  const std::size_t i = (static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) + X) * 3;
  return {P[i], P[i + 1], P[i + 2]};
}

}  // namespace

TEST(QtBitmapCanvas, DrawsOnWhiteAndGivesRgbRows) {
  testui::AppScope app;
  platform::InstallBitmapCanvasMaker({});
  EXPECT_FALSE(platform::BitmapCanvasInstalled());
  EXPECT_EQ(platform::MakeBitmapCanvas(20, 10), nullptr);

  platform::InstallQtBitmapCanvas();
  ASSERT_TRUE(platform::BitmapCanvasInstalled());
  auto c = platform::MakeBitmapCanvas(20, 10);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Width(), 20);
  EXPECT_EQ(c->Height(), 10);
  // Red outline and fill over columns 2 to 7 and rows 3 to 6 (right and
  // bottom exclusive).
  c->Canvas().Pen = {platform::RGB(255, 0, 0), 1, platform::psSolid};
  c->Canvas().Brush = {platform::RGB(255, 0, 0), platform::bsSolid};
  c->Canvas().Rectangle(2, 3, 8, 7);
  EXPECT_GT(c->Canvas().TextHeight("X"), 0);  // fonts are there
  const std::vector<std::uint8_t> px = c->Pixels();
  ASSERT_EQ(px.size(), 20u * 10u * 3u);
  const Rgb in = PixelAt(px, 20, 4, 5), out = PixelAt(px, 20, 15, 5), corner = PixelAt(px, 20, 0, 0);
  EXPECT_EQ(in.R, 255);
  EXPECT_EQ(in.G, 0);
  EXPECT_EQ(in.B, 0);
  EXPECT_EQ(out.R + out.G + out.B, 3 * 255);
  EXPECT_EQ(corner.R + corner.G + corner.B, 3 * 255);
  // Sizes below 1 become 1.
  EXPECT_EQ(platform::MakeBitmapCanvas(0, -3)->Width(), 1);
  platform::InstallBitmapCanvasMaker({});
}
