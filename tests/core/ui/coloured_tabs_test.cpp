#include "core/ui/coloured_tabs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <memory>

#include "core/coloured_tab.h"
#include "core/settings.h"
#include "core/ui/dialog_glyphs.h"
#include "core/ui/gradient_label.h"
#include "platform/errors.h"
#include "platform/ui/qt_canvas.h"
#include "support/app_scope.h"

namespace {

using platform::RGB;

class ColouredTabsTest : public ::testing::Test {
protected:
  testui::AppScope app;
  void TearDown() override { ResetSettings(); }
};

QColor Px(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

// One tab drawn over the whole of a black 100 x 30 image.
QImage DrawnTab(int Index, const QString& Caption, bool Active) {
  QImage img(100, 30, QImage::Format_RGB32);
  img.fill(Qt::black);
  QPainter p(&img);
  DrawColouredTab(p, Index, QRect(0, 0, 100, 30), Caption, Active);
  p.end();
  return img;
}

TEST_F(ColouredTabsTest, ActiveTabHasALightRimRoundItsColour) {
  SetSettingColor(cfgTabColour2, RGB(101, 201, 51));
  const QImage img = DrawnTab(2, "", true);
  // Rim: LightenColor by 5 = (178, 228, 153); inside 4 pixels: T itself.
  EXPECT_EQ(Px(img, 2, 15), QColor(178, 228, 153));
  EXPECT_EQ(Px(img, 50, 2), QColor(178, 228, 153));
  EXPECT_EQ(Px(img, 50, 15), QColor(101, 201, 51));
  EXPECT_EQ(Px(img, 6, 6), QColor(101, 201, 51));
}

TEST_F(ColouredTabsTest, InactiveTabIsOneGreyedFillWithItsCaption) {
  SetSettingColor(cfgTabColour0, RGB(1, 1, 101));
  const QImage img = DrawnTab(0, "WWWW", false);
  const QColor fill(38, 38, 118);  // worked out in coloured_tab_test.cpp
  EXPECT_EQ(Px(img, 2, 15), fill);
  EXPECT_EQ(Px(img, 50, 2), fill);
  // The caption is drawn in white somewhere in the middle.
  bool white = false;
  for (int x = 30; x < 70 && !white; ++x)
    for (int y = 5; y < 25 && !white; ++y) white = Px(img, x, y).lightness() > 200;
  EXPECT_TRUE(white);
}

TEST_F(ColouredTabsTest, IndexAboveSevenIsARangeError) {
  QImage img(10, 10, QImage::Format_RGB32);
  QPainter p(&img);
  EXPECT_THROW(DrawColouredTab(p, 8, QRect(0, 0, 10, 10), "x", true), platform::ERangeError);
  EXPECT_NO_THROW(DrawColouredTab(p, 7, QRect(0, 0, 10, 10), "x", true));
}

TEST_F(ColouredTabsTest, TabBarIsOwnerDrawnUntilReset) {
  SetSettingColor(cfgTabColour1, RGB(1, 1, 101));
  QTabBar bar;
  bar.addTab("Screen");
  bar.addTab("Printer");
  bar.resize(bar.sizeHint());
  EXPECT_FALSE(TabsColoured(&bar));
  UseColouredTabs(&bar);
  UseColouredTabs(&bar);  // twice is once
  EXPECT_TRUE(TabsColoured(&bar));
  EXPECT_EQ(bar.findChildren<QObject*>("ColouredTabPainter").size(), 1);
  // The inactive second tab shows the greyed fill of its colour.
  const QImage img = bar.grab().toImage();
  const QRect r = bar.tabRect(1);
  EXPECT_EQ(img.pixelColor(r.left() + 2, r.center().y()), QColor(38, 38, 118));
  ResetTabDrawing(&bar);
  EXPECT_FALSE(TabsColoured(&bar));
  const QImage styled = bar.grab().toImage();
  EXPECT_NE(styled.pixelColor(r.left() + 2, r.center().y()), QColor(38, 38, 118));
}

// A bar whose tabs stand for pages draws each tab in its page's colour, not
// its place: here tab 1 stands for page 6.
TEST_F(ColouredTabsTest, ATabIsDrawnInTheColourItStandsFor) {
  SetSettingColor(cfgTabColour1, RGB(200, 10, 10));
  SetSettingColor(cfgTabColour6, RGB(1, 1, 101));
  QTabBar bar;
  bar.addTab("Loads");
  bar.addTab("Bearings");
  bar.resize(bar.sizeHint());
  UseColouredTabs(&bar, [](int Tab) { return Tab == 1 ? 6 : Tab; });
  EXPECT_EQ(ColouredTabColour(&bar, 1), 6);
  EXPECT_EQ(ColouredTabColour(&bar, 0), 0);
  const QImage img = bar.grab().toImage();
  const QRect r = bar.tabRect(1);
  EXPECT_EQ(img.pixelColor(r.left() + 2, r.center().y()), QColor(38, 38, 118));  // colour 6 greyed
  ResetTabDrawing(&bar);
  EXPECT_EQ(ColouredTabColour(&bar, 1), -1);
  // Without a map a tab keeps the colour of its place.
  UseColouredTabs(&bar);
  EXPECT_EQ(ColouredTabColour(&bar, 1), 1);
}

TEST_F(ColouredTabsTest, ButtonGlyphsFollowTheButtonHeight) {
  QPushButton help("Help"), ok("OK"), cancel("Cancel");
  help.resize(80, 36);
  ok.resize(80, 45);
  cancel.resize(80, 60);
  SetButtonGlyphs(&help, &ok, &cancel);
  EXPECT_EQ(help.iconSize(), QSize(24, 24));
  EXPECT_EQ(ok.iconSize(), QSize(32, 32));
  EXPECT_EQ(cancel.iconSize(), QSize(48, 48));
  // A low button keeps 6 pixels above and below its glyph, so it never
  // grows into the next list.
  help.resize(80, 30);
  SetButtonGlyphs(&help, nullptr, nullptr);
  EXPECT_EQ(help.iconSize(), QSize(18, 18));
  EXPECT_FALSE(help.icon().isNull());
  EXPECT_FALSE(ok.icon().isNull());
  EXPECT_FALSE(cancel.icon().isNull());
  SetButtonGlyphs(nullptr, nullptr, nullptr);  // no buttons: nothing to do
}

TEST_F(ColouredTabsTest, GradientLabelRunsFromColourToColourTo) {
  TGradientLabel l("Screen");
  l.resize(40, 200);
  l.SetColours(RGB(255, 0, 0), RGB(0, 0, 255), platform::clBlack);
  const QImage img = l.grab().toImage();
  const QColor top = img.pixelColor(1, 0), bottom = img.pixelColor(1, 199);
  EXPECT_GT(top.red(), 245);
  EXPECT_LT(top.blue(), 10);
  EXPECT_LT(bottom.red(), 10);
  EXPECT_GT(bottom.blue(), 245);
  const QColor mid = img.pixelColor(1, 100);  // halfway: about half of each (within 8)
  EXPECT_NEAR(mid.red(), 128, 8);
  EXPECT_NEAR(mid.blue(), 128, 8);
}

TEST_F(ColouredTabsTest, GradientLabelFontShrinksToFitButNotBelowTheLimit) {
  TGradientLabel l("Printer (A very long printer name on the office network)");
  QFont f = l.font();
  f.setPointSize(15);
  l.setFont(f);
  l.resize(40, 200);
  l.ShrinkFontToFit(30, 6);
  EXPECT_LT(l.font().pointSize(), 15);
  EXPECT_GE(l.font().pointSize(), 6);
  EXPECT_TRUE(l.CaptionLength() <= 200 - 30 || l.font().pointSize() == 6);

  TGradientLabel shortLabel("PDF");
  shortLabel.setFont(f);
  shortLabel.resize(40, 200);
  shortLabel.ShrinkFontToFit(30, 6);
  EXPECT_EQ(shortLabel.font().pointSize(), 15);  // fits: unchanged

  TGradientLabel tiny("Printer (A very long printer name on the office network)");
  tiny.setFont(f);
  tiny.resize(40, 40);
  tiny.ShrinkFontToFit(30, 6);
  EXPECT_EQ(tiny.font().pointSize(), 6);  // never below 6
}

}  // namespace
