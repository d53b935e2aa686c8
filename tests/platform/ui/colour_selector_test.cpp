/*
 * Drives a TColourSelector by entry index, by spectrum position and by clicks in its drop-down,
 * and checks the colour it ends on together with the ColourChosen signal. Entry 0 gives the
 * default colour, entry 41 asks a colour dialog, and entries such as 14 and 17 give palette
 * colours. The dialog hook is static and so shared between selectors, which is why the fixture
 * clears it after each test: the test that runs the real dialog depends on no hook being left
 * behind.
 */
#include "platform/ui/colour_selector.h"
#include "support/app_scope.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {

using namespace platform;

class ColourSelectorTest : public ::testing::Test {
protected:
  testui::AppScope app;
  // A hook may capture a test's locals by reference, so it must not outlive that test.
  void TearDown() override { TColourSelector::SetColourDialog(nullptr); }
};

TEST_F(ColourSelectorTest, EntriesGiveTheirColoursAndReportTheirIndex) {
  TColourSelector s;
  s.SetDefaultEntry("Default", "Default", RGB(216, 216, 216));
  s.SetSelectedColor(RGB(1, 2, 3));
  QSignalSpy spy(&s, &TColourSelector::ColourChosen);

  EXPECT_TRUE(s.ChooseEntry(0));
  EXPECT_EQ(s.SelectedColor(), RGB(216, 216, 216));
  EXPECT_TRUE(s.ChooseEntry(14));
  EXPECT_EQ(s.SelectedColor(), PaletteEntryColour(14));
  // Indices outside 0 to 41 are refused: the colour stays at entry 14's and the spy still holds
  // two signals.
  EXPECT_FALSE(s.ChooseEntry(42));
  EXPECT_FALSE(s.ChooseEntry(-1));
  EXPECT_EQ(s.SelectedColor(), PaletteEntryColour(14));

  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy.at(0).at(0).toInt(), 0);
  EXPECT_EQ(spy.at(0).at(1).value<TColor>(), RGB(216, 216, 216));
  EXPECT_EQ(spy.at(1).at(0).toInt(), 14);

  // Setting a colour from outside is no choice.
  s.SetSelectedColor(clRed);
  EXPECT_EQ(spy.count(), 2);
}

TEST_F(ColourSelectorTest, EntryFortyOneTakesTheDialogsColourOnlyWhenConfirmed) {
  TColourSelector s;
  s.SetSelectedColor(RGB(10, 20, 30));
  TColor offered = clNone;
  std::optional<TColor> answer = RGB(7, 8, 9);
  // The hook reads answer through a reference, so the reset further down turns the same hook into
  // a cancelled dialog.
  TColourSelector::SetColourDialog([&](TColor start, QWidget*) {
    offered = start;
    return answer;
  });
  QSignalSpy spy(&s, &TColourSelector::ColourChosen);
  EXPECT_TRUE(s.ChooseEntry(41));
  EXPECT_EQ(offered, RGB(10, 20, 30));  // the dialog starts on the present colour
  EXPECT_EQ(s.SelectedColor(), RGB(7, 8, 9));
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), 41);

  answer.reset();  // cancelled
  EXPECT_FALSE(s.ChooseEntry(41));
  EXPECT_EQ(s.SelectedColor(), RGB(7, 8, 9));
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(ColourSelectorTest, EntryFortyOneRunsTheRealColourDialog) {
  TColourSelector s;
  s.SetSelectedColor(RGB(10, 20, 30));
  // Accept the modal dialog as soon as it is up, with a colour of our own.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QColorDialog*>(w); d && d->isVisible()) {
        d->setCurrentColor(QColor(40, 50, 60));
        d->accept();
      }
  });
  // This call blocks until the dialog closes. The zero timer fires inside the dialog's own event
  // loop, so it has to be queued first.
  EXPECT_TRUE(s.ChooseEntry(41));
  EXPECT_EQ(s.SelectedColor(), RGB(40, 50, 60));
}

TEST_F(ColourSelectorTest, StylesChangeTheDropDownAndNotTheEntries) {
  TColourSelector s;
  EXPECT_EQ(s.SelectionStyle(), csDiscrete);
  // The palette style shows 40 swatch entries between "Default" and "More colours...".
  auto entries = [&s] { return s.DropDown()->findChildren<QToolButton*>().size(); };
  // Entries 0 and 41 are QPushButtons, so the QToolButton count covers only entries 1 to 40.
  EXPECT_EQ(entries(), 40);
  ASSERT_NE(s.DropDown()->findChild<QPushButton*>("entry0"), nullptr);
  ASSERT_NE(s.DropDown()->findChild<QPushButton*>("entry41"), nullptr);

  s.SetSelectionStyle(csCube);
  EXPECT_EQ(s.SelectionStyle(), csCube);
  EXPECT_EQ(entries(), 0);  // one honeycomb instead of buttons
  // Choosing by index still works although this style has no button for the entry.
  EXPECT_TRUE(s.ChooseEntry(40));
  EXPECT_EQ(s.SelectedColor(), clWhite);

  s.SetSelectionStyle(csSpectrum);
  EXPECT_EQ(s.SelectionStyle(), csSpectrum);
  QSignalSpy spy(&s, &TColourSelector::ColourChosen);
  // A hue of 2/3 is 240 of 360 degrees, which at half lightness is pure blue.
  s.ChooseSpectrum(2.0 / 3, 0.5);
  EXPECT_EQ(s.SelectedColor(), RGB(0, 0, 255));
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), ColourEntryCustom);

  // An unknown style falls back to csDiscrete, and the 40 buttons come back.
  s.SetSelectionStyle(7);
  EXPECT_EQ(s.SelectionStyle(), csDiscrete);
  EXPECT_EQ(entries(), 40);
}

TEST_F(ColourSelectorTest, ClickingThePaletteAndDefaultEntriesChooses) {
  TColourSelector s;
  s.SetDefaultEntry("Default", "Default hint", RGB(5, 5, 5));
  auto* def = s.DropDown()->findChild<QPushButton*>("entry0");
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->text(), "Default");
  EXPECT_EQ(def->toolTip(), "Default hint");
  def->click();
  EXPECT_EQ(s.SelectedColor(), RGB(5, 5, 5));
  auto* e17 = s.DropDown()->findChild<QToolButton*>("entry17");
  ASSERT_NE(e17, nullptr);
  e17->click();
  EXPECT_EQ(s.SelectedColor(), PaletteEntryColour(17));
}

}  // namespace
