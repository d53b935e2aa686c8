// The beam editor's timber bearings page on a real timber beam: filled from
// the design's bearings, changed as a user would, written back; the record
// and the timber sheet follow.
//
// The beam: C24 47 x 200 on 3.0 m, 1.0 kN/m dead + 1.5 kN/m imposed:
//   R = (1.35 x 1.0 + 1.5 x 1.5) x 3.0/2 = 5.40 kN at each end (EN 1990 6.10, UK NA).
// R1 made a padstone 100 wide on 0.7 N/mm2: 5400/(100 x 0.7) = 77.1 -> 78 mm,
// length 100; under the timber l_ef = 100 + 30 = 130 mm and
//   sigma_c,90,d = 5400/(47 x 130) = 0.884 N/mm2 <= k_c,90 f_c,90,d = 1.5 x 2.5 x 0.8/1.3 = 2.31 N/mm2
// (EN 1995-1-1 6.1.5; C24 f_c,90,k = 2.5 N/mm2, k_mod 0.8, gamma_M 1.3).

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "../timber_test_support.h"
#include "beam/ui/bearing_page.h"
#include "model/ui/viewer.h"
#include "model/viewer_logic.h"
#include "support/app_scope.h"

using namespace timbertest;

namespace {

class TimberBearingPage : public TimberFixture {
protected:
  testui::AppScope app;
  void SetUp() override {
    TimberFixture::SetUp();
    RegisterBearingPages();
  }
  void TearDown() override {
    UnregisterBeamEditorPage(bepSteelBearings);
    UnregisterBeamEditorPage(bepTimberBearings);
    TimberFixture::TearDown();
  }
  static void TypeInto(QAbstractSpinBox* Box, const QString& Text) {
    Box->setFocus();
    QLineEdit* e = Box->findChild<QLineEdit*>();
    e->selectAll();
    QTest::keyClicks(e, Text);
    QTest::keyClick(e, Qt::Key_Tab);
  }
};

TEST_F(TimberBearingPage, FillsScattersAndTheSheetChanges) {
  TBeam* b = TimberBeam(3.0f, {Rec('U', duDead, "Floor", "1"), Rec('U', duQA, "Imposed", "1.5")}, "47", "200",
                        "C24");
  TFlitchBeam* d = Design(b);
  EXPECT_FALSE(PrintHolds(d, "<h>Bearings"));

  std::unique_ptr<TBeamEditorPage> made(MakeBeamEditorPage(bepTimberBearings, nullptr));
  auto* page = dynamic_cast<TBearingPage*>(made.get());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->IsTimber());
  page->show();
  page->Gather(*b);
  EXPECT_EQ(page->SecName->text(), "Section: 47 x 200 C24");
  // 5.40 kN at both ends: mean below 25, two decimals.
  EXPECT_EQ(page->ReactStr->text(),
            QString("Factored reactions:\u00A0\u00A0R1: 5.40 kN\u00A0\u00A0\u00A0R2: 5.40 kN"));
  auto& r1 = page->Bear[1];
  auto& r2 = page->Bear[2];
  EXPECT_TRUE(r1.TypeButtons[0]->isChecked());
  EXPECT_TRUE(r2.TypeButtons[0]->isChecked());
  EXPECT_FALSE(r1.Wid->isEnabled());
  EXPECT_FALSE(page->Changed());

  // R1 a padstone on 0.7 N/mm2 masonry, R2 described in words.
  r1.TypeButtons[2]->click();
  EXPECT_TRUE(r1.Wid->isEnabled());
  EXPECT_EQ(r1.ThkLabel->text(), "Padstone height");
  TypeInto(r1.Wid, "100");
  TypeInto(r1.Masonry, "0.7");
  r2.TypeButtons[1]->click();
  r2.Details->setPlainText("Timber wall plate on 100 mm blockwork");
  EXPECT_TRUE(page->Changed());
  page->Scatter(*b);
  EXPECT_FALSE(page->Changed());

  const TBearingData& bd = d->Bearings.Data;
  EXPECT_EQ(bd.BTyp[1], btypPadstone);
  EXPECT_EQ(bd.BearWid[1], 100);
  EXPECT_NEAR(bd.MasonryStress[1], 0.7, 1e-6);
  EXPECT_EQ(bd.BTyp[2], btypUser);
  EXPECT_EQ(bd.Details[2].Lines(), std::vector<std::string>{"Timber wall plate on 100 mm blockwork"});

  // Applied: the beam is recalculated and its timber sheet shows the bearings.
  Recalc(b);
  EXPECT_EQ(bd.ReqdLen[1], 78);
  EXPECT_EQ(bd.BearLen[1], 100);
  EXPECT_TRUE(PrintHolds(d, "<e>R1 (5.40 kN) : 100 x 100 mm padstone"));
  EXPECT_TRUE(PrintHolds(d,
                         "<!>Bearing stress on underside of timber = 5.40 x 1000/(47 x 130) = 0.884 "
                         "N/mm<2> <= 2.31 N/mm<2> OK"));
  EXPECT_TRUE(PrintHolds(d, "Timber wall plate on 100 mm blockwork"));

  // Filled again, the page shows what the check found.
  page->Gather(*b);
  EXPECT_TRUE(r1.TypeButtons[2]->isChecked());
  EXPECT_TRUE(r2.TypeButtons[1]->isChecked());
  EXPECT_EQ(r1.Len->value(), 100);
  EXPECT_EQ(r1.Len->minimum(), 78);
  EXPECT_EQ(r1.MinLen->text(), "(78)");
  EXPECT_EQ(r2.Details->toPlainText(), "Timber wall plate on 100 mm blockwork");
  EXPECT_FALSE(page->Changed());

  // Omitted again: no bearing lines on the sheet.
  r1.TypeButtons[0]->click();
  r2.TypeButtons[0]->click();
  page->Scatter(*b);
  Recalc(b);
  EXPECT_EQ(bd.BTyp[1], btypNone);
  EXPECT_FALSE(PrintHolds(d, "<h>Bearings"));
}

// The screenshot project's trimmer: a padstone at R1 and a plate on brickwork
// at R2, read from the file and checked. Its bearings page and the bearing
// part of its timber sheet are saved as pictures when asked for.
//   R = (1.35 x 2.5 + 1.5 x 2.0) x 3.6/2 = 6.375 x 1.8 = 11.475 kN at each end.
//   R1: 11475/(100 x 0.7) = 163.9 -> 164 mm, length 175 (next 25 mm).
//   Timber at R1: l_ef = 100 + 30 = 130 mm; 11475/(75 x 130) = 1.177 N/mm2 <= 2.31.
TEST_F(TimberBearingPage, ShowsTheTrimmerOfTheScreenshotProject) {
  TItemList& list = ItemListInstance();
  ProjectLoading = true;
  ASSERT_TRUE(list.ReadProjectFile(LINTORA_TEST_FIXTURES "/../../docs/screenshots/timber_bearings.zvb"));
  ProjectLoading = false;
  auto* b = dynamic_cast<TBeam*>(list.Items(0));
  ASSERT_NE(b, nullptr);
  b->RecalcAndRefresh();
  TFlitchBeam* d = Design(b);
  const TBearingData& bd = d->Bearings.Data;
  EXPECT_EQ(bd.ReqdLen[1], 164);
  EXPECT_EQ(bd.BearLen[1], 175);
  EXPECT_NEAR(bd.TimStressAct[1], 1.177, 0.001);
  EXPECT_EQ(bd.MasData[2].UnitType, utClayBrick);
  EXPECT_TRUE(PrintHolds(d, "Precast concrete padstone on 100 mm blockwork"));

  TBearingPage page(true);
  page.resize(760, 640);
  page.Gather(*b);
  EXPECT_TRUE(page.Bear[1].TypeButtons[2]->isChecked());
  EXPECT_TRUE(page.Bear[2].TypeButtons[3]->isChecked());
  if (const char* dir = std::getenv("LINTORA_SCREENSHOT_DIR")) {
    page.show();
    QApplication::processEvents();
    EXPECT_TRUE(page.grab().save(QString(dir) + "/timber_bearings_page.png"));
    // The timber sheet in the program's viewer, at its end where the bearings are.
    InitViewerDefaults();
    QMdiArea area;
    area.resize(900, 900);
    area.show();
    auto* viewer = new TViewer(&area);
    viewer->SetCaption(d->GetCaption());
    viewer->SetColorNo(24);
    viewer->AddLines(&d->PrintLines, true, true);
    viewer->Frame()->showMaximized();
    QApplication::processEvents();
    if (auto* pane = viewer->findChild<QAbstractScrollArea*>()) {
      pane->setFocus();
      QTest::keyClick(pane, Qt::Key_End);
    }
    QApplication::processEvents();
    EXPECT_TRUE(area.grab().save(QString(dir) + "/timber_bearings_sheet.png"));
  }
}

}  // namespace
