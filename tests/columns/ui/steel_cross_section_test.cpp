// The steel cross-section picture, drawn into an image and read pixel by pixel.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "columns/ui/steel_cross_section.h"
#include "support/app_scope.h"

namespace {

QImage Draw(TKqSteelCrossSection& P, int W, int H) {
  QImage img(W, H, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  P.PaintOn(p, W, H);
  return img;
}

bool Steel(const QImage& I, int X, int Y) { return I.pixelColor(X, Y) == QColor(Qt::black); }

// 65 x 65: t = Trunc(sqrt(65) / 2) = Trunc(4.03) = 4; w = (2 x 4) div 3 = 2.
// Flanges rows 0 to 3 across the width; the spaces beside the web run from
// row 4 to 60, to x = 65 div 2 - 2 div 2 = 31 on the left and from
// 65 div 2 + 1 = 33 on the right: the web is x = 31 and 32.
TEST(SteelCrossSection, IBeamOf65x65) {
  testui::AppScope app;
  TKqSteelCrossSection p;
  p.SetBackground(Qt::white);
  EXPECT_EQ(p.width(), 65);
  EXPECT_EQ(p.height(), 65);
  const QImage i = Draw(p, 65, 65);
  for (int y : {0, 3, 61, 64}) EXPECT_TRUE(Steel(i, 10, y)) << y;
  for (int y : {4, 32, 60}) EXPECT_FALSE(Steel(i, 10, y)) << y;
  EXPECT_FALSE(Steel(i, 30, 32));
  EXPECT_TRUE(Steel(i, 31, 32));
  EXPECT_TRUE(Steel(i, 32, 32));
  EXPECT_FALSE(Steel(i, 33, 32));
  // The root fillets: steel in the corner beside web and flange.
  EXPECT_TRUE(Steel(i, 30, 4));
  EXPECT_FALSE(Steel(i, 26, 8));
}

// 37 x 50: t = Trunc(sqrt(50) / 2) = 3; w = 2. Channel: steel from x = 37 div 5 = 7
// to (4 x 37) div 5 = 29; web 7 to 8; flanges rows 0 to 2.
TEST(SteelCrossSection, ChannelOf37x50) {
  testui::AppScope app;
  TKqSteelCrossSection p;
  p.SetBackground(Qt::white);
  p.SetShape(xsChannel);
  const QImage i = Draw(p, 37, 50);
  EXPECT_FALSE(Steel(i, 6, 25));
  EXPECT_TRUE(Steel(i, 7, 25));
  EXPECT_TRUE(Steel(i, 8, 25));
  EXPECT_FALSE(Steel(i, 10, 25));
  EXPECT_TRUE(Steel(i, 20, 2));
  EXPECT_FALSE(Steel(i, 20, 3));
  EXPECT_FALSE(Steel(i, 30, 1));
}

// CHS in 30 x 80: d = Trunc(sqrt(30) x 2 / 3) = 3; circle of diameter 30 - 6 = 24
// centred in the height: y from 80 div 2 - 15 + 3 = 28 to 52.
TEST(SteelCrossSection, CircularHollowSectionTakesItsSizeFromTheWidth) {
  testui::AppScope app;
  TKqSteelCrossSection p;
  p.SetBackground(Qt::white);
  p.SetShape(xsCHS);
  const QImage i = Draw(p, 30, 80);
  EXPECT_TRUE(Steel(i, 15, 28));
  EXPECT_TRUE(Steel(i, 15, 52));
  EXPECT_FALSE(Steel(i, 15, 40));  // hollow
  EXPECT_FALSE(Steel(i, 15, 10));
  EXPECT_FALSE(Steel(i, 15, 70));
}

TEST(SteelCrossSection, RectangularHollowSectionIsAnOutline) {
  testui::AppScope app;
  TKqSteelCrossSection p;
  p.SetBackground(Qt::white);
  p.SetShape(xsRHS);
  const QImage i = Draw(p, 65, 65);  // s = 4
  EXPECT_TRUE(Steel(i, 32, 4));
  EXPECT_FALSE(Steel(i, 32, 32));
  EXPECT_TRUE(Steel(i, 4, 32));
}

TEST(SteelCrossSection, SettingTheSameValueDoesNotRepaint) {
  testui::AppScope app;
  TKqSteelCrossSection p;
  const int before = p.RepaintCount();
  p.SetShape(xsIBeam);
  p.SetSectionColor(Qt::black);
  EXPECT_EQ(p.RepaintCount(), before);
  p.SetShape(xsRHS);
  p.SetBackground(Qt::yellow);
  EXPECT_EQ(p.RepaintCount(), before + 2);
}

}  // namespace
