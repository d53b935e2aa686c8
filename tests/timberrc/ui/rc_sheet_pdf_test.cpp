// An RC beam's printed sheet carries its reinforcement drawing: printed to
// PDF, the drawing stands after the sheet's text, across the text width.

#include <QImage>
#include <algorithm>
#include <cstdlib>

#include "../rc_test_support.h"
#include "core/app_state.h"
#include "model/item_list.h"
#include "model/ui/sheet_printer.h"
#include "platform/bitmap_canvas.h"
#include "platform/ui/qt_bitmap_canvas.h"
#include "support/app_scope.h"
#include "support/pdf_pictures.h"

using namespace rctest;

namespace {

class RCSheetPdfTest : public RCFixture {
protected:
  void SetUp() override {
    RCFixture::SetUp();
    platform::InstallQtBitmapCanvas();
  }
  void TearDown() override {
    platform::InstallBitmapCanvasMaker({});
    RCFixture::TearDown();
  }
  testui::AppScope app;
};

}  // namespace

// A4, 20 mm binding margin and 12 mm elsewhere: text 178 mm = 504.6 pt wide
// from 56.7 pt, down to 297 - 12 = 285 mm = 807.9 pt. The drawing is asked at
// 178 / 25.4 x 96 = 672.8, so 673 pixels (1 either way for the writer's
// rounding of its page), and drawn across the text width: 96 pixels an inch.
TEST_F(RCSheetPdfTest, TheDrawingFollowsTheSheetOnThePage) {
  if (!pdftest::HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  TBeam* b = RCBeam(4, {Rec('U', duDead, "Wall", "12"), Rec('U', duQA, "Floor", "6")}, [](TBeamRCData& D) {
    D.TensBarCount1 = 3;
    D.TensBarDiam1 = 16;
  });
  const std::string pdf = home.root + "/rc.pdf";
  // The plain heading: the text keeps the sheet's margins, no border.
  TSheetJob job = ItemSheetJob(*b, 4, "Test project", smPdf);
  job.Template = nullptr;
  ASSERT_TRUE(WriteSheetPdf(job, pdf));

  const std::vector<pdftest::PdfImage> images = pdftest::PdfImages(pdf);
  ASSERT_EQ(images.size(), 1u);
  const int p = images[0].Page;
  EXPECT_NEAR(images[0].Width, 673, 1);
  EXPECT_NEAR(images[0].XPpi, 96, 1);
  EXPECT_NEAR(images[0].YPpi, 96, 1);
  // The drawing is at least as tall as its section (400 mm deep here).
  EXPECT_GT(images[0].Height, 100);

  double textBottom = 0;
  for (const pdftest::PdfWord& w : pdftest::PdfWords(pdf))
    if (w.Page == p) textBottom = std::max(textBottom, w.Box.Bottom);
  const QImage page = pdftest::PdfPageImage(pdf, p);
  ASSERT_FALSE(page.isNull());
  int left = page.width(), right = -1, top = page.height(), bottom = -1;
  for (int y = static_cast<int>(textBottom) + 1; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      if (std::min({c.red(), c.green(), c.blue()}) > 235) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  ASSERT_GE(right, 0) << "nothing drawn after the sheet's text";
  EXPECT_GE(left, 56.7 - 1);
  EXPECT_LE(right, 56.7 + 504.6 + 1);
  EXPECT_GT(right - left, 504.6 / 2);
  EXPECT_LE(bottom, 807.9 + 1);
  // On the page in its own size: 0.7497 pt a pixel.
  EXPECT_LE(bottom - top, images[0].Height * 504.6 / 673 + 1);
}

// The first RC beam of the RC screenshot project printed as a user prints
// it, with the default heading: the drawing closes its sheet. With
// LINTORA_SCREENSHOT_DIR set (tools/screenshots_sheet_pictures.sh) the page
// is saved there.
TEST_F(RCSheetPdfTest, TheScreenshotProjectPrintsItsDrawing) {
  if (!pdftest::HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  TItemList& list = ItemListInstance();
  ProjectLoading = true;
  ASSERT_TRUE(list.ReadProjectFile(LINTORA_TEST_FIXTURES "/../../docs/screenshots/rc_beams.zvb"));
  ProjectLoading = false;
  TBeam* b = nullptr;
  for (int i = 0; i < list.Count() && !b; ++i) {
    auto* x = dynamic_cast<TBeam*>(list.Items(i));
    if (x && x->What() == whRCBeam) b = x;
  }
  ASSERT_NE(b, nullptr);
  const std::string pdf = home.root + "/rc_project.pdf";
  ASSERT_TRUE(WriteSheetPdf(ItemSheetJob(*b, 4, "rc_beams", smPdf), pdf));
  const std::vector<pdftest::PdfImage> images = pdftest::PdfImages(pdf);
  ASSERT_EQ(images.size(), 1u);
  if (const char* dir = std::getenv("LINTORA_SCREENSHOT_DIR")) {
    const QImage page = pdftest::PdfPageImage(pdf, images[0].Page);
    EXPECT_TRUE(page.save(QString(dir) + "/printed_rc_sheet.png"));
  }
}
