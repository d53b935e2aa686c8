// The dimension arrow's geometry, worked by hand from its rule: the end points
// lie on the border of the control, symmetric about its centre, and each
// arrowhead is two 10-pixel strokes at 0.3 rad either side of the line,
// rounded to the nearest pixel (halves to even). Then it is drawn offscreen.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "beam/ui/dimension_arrow.h"
#include "support/app_scope.h"

namespace {

struct Geometry {
  int x1, y1, x2, y2, ax1, ay1, cx1, cy1, ax2, ay2, cx2, cy2;
};

Geometry Of(const TKqArrow& A) {
  return {A.x1, A.y1, A.x2, A.y2, A.ax1, A.ay1, A.cx1, A.cy1, A.ax2, A.ay2, A.cx2, A.cy2};
}

class editor_arrow : public ::testing::Test {
protected:
  testui::AppScope app;
};

// 10 cos 0.3 = 9.553 -> 10; 10 sin 0.3 = 2.955 -> 3.
TEST_F(editor_arrow, EndPointsAndArrowheadsFollowTheAngleAndTheSize) {
  struct Case {
    const char* Name;
    int Width, Height, Angle;
    Geometry Want;
  };
  const Case cases[] = {
      // Horizontal across 100 x 15: the centre line is y = 15 div 2 = 7.
      {"0 in 100 x 15", 100, 15, 0, {0, 7, 100, 7, 10, 4, 10, 10, 90, 10, 90, 4}},
      // Vertical in 20 x 76: from the bottom (10, 76) to the top (10, 0);
      // at 90 deg the strokes of head 1 end at (10 cos 1.8708, 76 - 10 sin
      // 1.8708) = (10 - 2.955, 76 - 9.553) -> (7, 66) and at 1.2708 rad ->
      // (13, 66); head 2 mirrors them about the top end.
      {"90 in 20 x 76", 20, 76, 90, {10, 76, 10, 0, 7, 66, 13, 66, 13, 10, 7, 10}},
      // 45 in 200 x 20: tan 45 x 100 = 100 is held to H/2 = 10, so the line
      // leaves through the bottom and top edges: x offset -tan 45 x 10 = -10,
      // from (90, 20) to (110, 0). Head 1 at 45 deg +- 0.3 rad:
      // 1.0854 rad: (4.67, 8.84) -> (5, 9); 0.4854 rad: (8.84, 4.67) -> (9, 5).
      {"45 in 200 x 20", 200, 20, 45, {90, 20, 110, 0, 95, 11, 99, 15, 105, 9, 101, 5}},
  };
  for (const Case& c : cases) {
    TKqArrow a;
    a.SetBounds(0, 0, c.Width, c.Height);
    a.SetAngle(c.Angle);
    const Geometry g = Of(a);
    const Geometry& w = c.Want;
    EXPECT_EQ(std::vector<int>({g.x1, g.y1, g.x2, g.y2}), std::vector<int>({w.x1, w.y1, w.x2, w.y2}))
        << c.Name;
    EXPECT_EQ(std::vector<int>({g.ax1, g.ay1, g.cx1, g.cy1}), std::vector<int>({w.ax1, w.ay1, w.cx1, w.cy1}))
        << c.Name;
    EXPECT_EQ(std::vector<int>({g.ax2, g.ay2, g.cx2, g.cy2}), std::vector<int>({w.ax2, w.ay2, w.cx2, w.cy2}))
        << c.Name;
  }
}

TEST_F(editor_arrow, AnglesAreKeptWithinOneTurnAndAnUnchangedValueDoesNotRepaint) {
  TKqArrow a;
  a.SetAngle(-90);
  EXPECT_EQ(a.Angle(), 270);
  a.SetAngle(720);
  EXPECT_EQ(a.Angle(), 0);
  a.SetTextAngle(-450);
  EXPECT_EQ(a.TextAngle(), 270);

  const int before = a.InvalidateCount();
  a.SetAngle(0);
  a.SetTextAngle(270);
  a.SetArrow1(true);
  a.SetArrow2(true);
  a.SetLineWidth(1);
  EXPECT_EQ(a.InvalidateCount(), before);
  a.SetLineWidth(2);
  EXPECT_EQ(a.InvalidateCount(), before + 1);
  // A new size recomputes the geometry.
  a.SetBounds(0, 0, 60, 15);
  EXPECT_EQ(a.x2, 60);
}

QImage Draw(TKqArrow& A) {
  QImage img(A.size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  A.render(&img);
  return img;
}

int Count(const QImage& Img, QRgb Colour) {
  int n = 0;
  for (int y = 0; y < Img.height(); ++y)
    for (int x = 0; x < Img.width(); ++x)
      if (Img.pixel(x, y) == Colour) ++n;
  return n;
}

TEST_F(editor_arrow, ItDrawsItsLineHeadsAndCaptionOffscreen) {
  TKqArrow a;
  a.SetBounds(0, 0, 100, 15);
  a.SetColor(Qt::red);
  QImage plain = Draw(a);
  // The line runs along y = 7 from end to end.
  for (int x : {1, 50, 98}) EXPECT_EQ(plain.pixel(x, 7), qRgb(255, 0, 0)) << x;
  // No caption: nothing but the line colour and the background.
  EXPECT_EQ(Count(plain, qRgb(255, 255, 0)), 0);

  a.SetArrow1(false);
  a.SetArrow2(false);
  QImage bare = Draw(a);
  EXPECT_LT(Count(bare, qRgb(255, 0, 0)), Count(plain, qRgb(255, 0, 0)));

  a.SetBounds(0, 0, 120, 30);
  a.SetTextBackground(QColor(255, 255, 0));
  a.SetCaption("1200");
  QImage captioned = Draw(a);
  EXPECT_GT(Count(captioned, qRgb(255, 255, 0)), 20);
  // The caption sits on the centre of the control.
  EXPECT_NE(captioned.pixel(60, 15), qRgb(255, 255, 255));
}

}  // namespace
