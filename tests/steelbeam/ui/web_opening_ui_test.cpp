// The web openings window (sheet and drawing, the drawing measured in its
// pixels against the openings' data) and the beam editor's openings page.

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>
#include <cstdlib>

#include "../steelbeam_test_support.h"
#include "core/app_state.h"
#include "core/colours_fonts.h"
#include "core/settings.h"
#include "model/ui/sheet_printer.h"
#include "model/ui/view_pane.h"
#include "platform/bitmap_canvas.h"
#include "platform/ui/qt_bitmap_canvas.h"
#include "steelbeam/ui/web_opening_page.h"
#include "steelbeam/ui/web_opening_window.h"
#include "steelbeam/web_opening_part.h"
#include "support/app_scope.h"
#include "support/pdf_pictures.h"

using namespace steeltest;

namespace {

class OpeningWindowFixture : public SteelFixture {
protected:
  void SetUp() override {
    SteelFixture::SetUp();
    RegisterWebOpeningsDesign();
    RegisterWebOpeningQueries(main);
    InstallWebOpeningWindows();
    platform::InstallQtBitmapCanvas();
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "TWebOpeningsForm") delete w;
    InstallOpeningsWindowShower(nullptr);
    platform::InstallBitmapCanvasMaker({});
    UnregisterBeamEditorPage(bepOpenings);
    UnregisterWebOpeningsDesign();
    SteelFixture::TearDown();
  }
  // 6 m 305x127x42 UB S275, g = q = 5 kN/m, no own weight, with a
  // rectangular opening (stiffened by the program), a circle and an
  // elongated opening.
  TBeam* ThreeOpenings() {
    TBeam* b =
        SteelBeam(6, {Rec('U', duDead, "Slab", "5"), Rec('U', duQA, "Floor", "5")}, "305x127x42 UB", S275);
    b->SetAutoOW(false);
    Recalc(b);
    TJxHoleList& l = *OpeningsOf(b->Id(), true);
    auto add = [&](THShape s, int len, int ht, float x) {
      TBaseHole* h = l.AddHole();
      h->PosData->Shape = s;
      h->PosData->Len = len;
      h->PosData->Ht = ht;
      h->PosData->x1 = x;
    };
    add(hsRect, 600, 200, 1.4f);
    add(hsCircle, 150, 150, 3.0f);
    add(hsElongated, 300, 150, 4.2f);
    return b;
  }
  testui::AppScope app;
};

using openingWindow = OpeningWindowFixture;
using openingPage = OpeningWindowFixture;

}  // namespace

// The window shows the sheet and the drawing; the drawing, 1000 pixels wide,
// has each opening where its data put it: s = 1000/(6000 + 400) px/mm and R1
// at round(200 s) = 31 px, so an opening from x mm to x + l mm fills the
// columns X(x) to X(x + l) (within the 1-pixel outline, tolerance 2 px).
TEST_F(openingWindow, ShowsTheSheetAndTheDrawingToScale) {
  TBeam* b = ThreeOpenings();
  TBeamPart* part = b->HoleList();
  part->Disp(true);
  TJxHoleList& l = *OpeningsOf(b->Id());
  TWebOpeningsForm* f = FindOpeningsForm(l.WinNo);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->windowTitle().toStdString(), std::to_string(b->Id()) + ": BEAM WEB OPENINGS");
  const auto& sheet = f->Sheet()->TextLines();
  EXPECT_TRUE(Holds(sheet, "<h>Web Opening Analysis"));
  EXPECT_TRUE(Holds(sheet, "<h>Web opening 3<->"));
  EXPECT_GE(f->Drawing()->height(), 60);

  const TBMP bmp = l.BeamOpeningBMP(1000);
  ASSERT_EQ(bmp.Width, 1000);
  const platform::TColor F = GetSettingColor(cfgDwgColourBeamFlangeEdge);
  const platform::TColor fill = LightenColor(F, 8);
  const int fr = fill & 0xFF, fg = (fill >> 8) & 0xFF, fb = (fill >> 16) & 0xFF;
  const double s = 1000.0 / 6400;
  // 305x127x42: D 307.2, T 12.1; the row a quarter way down each opening.
  const double D = 307.2, T = 12.1;
  const int n = 3;
  const double sx = s, sy = bmp.Height / ((n * 0.15 + 1) * D + 100);
  ASSERT_GT(sy, sx);
  const int Y0 = static_cast<int>(std::nearbyint(0.25 * D * s));
  for (int i = 0; i < l.Count(); ++i) {
    const THolePosData& d = *l.GetHole(i)->PosData;
    const double top = T + l.GetHole(i)->TeeStems().t;
    const int y = Y0 + static_cast<int>(std::nearbyint((top + d.Ht / 4.0) * s));
    const double xs = 31 + 1000.0 * d.x1 * s, xe = 31 + (1000.0 * d.x1 + d.Len) * s;
    // Look between the neighbours only: the openings share the row.
    int first = -1, last = -1;
    for (int x = static_cast<int>(xs) - 10; x < static_cast<int>(xe) + 10; ++x) {
      const std::uint8_t* p = &bmp.Pixels[(static_cast<std::size_t>(y) * bmp.Width + x) * 3];
      if (std::abs(p[0] - fr) < 8 && std::abs(p[1] - fg) < 8 && std::abs(p[2] - fb) < 8) {
        if (first < 0) first = x;
        last = x;
      }
    }
    EXPECT_NEAR(first, xs, 2.5) << i;
    EXPECT_NEAR(last, xe, 2.5) << i;
  }
  const std::unique_ptr<TJPEG> jpeg = l.BeamOpeningJPEG(TBMPRect{800, 0});
  ASSERT_GT(jpeg->Data.size(), 2u);
  EXPECT_EQ(jpeg->Data[0], 0xFF);
  EXPECT_EQ(jpeg->Data[1], 0xD8);
  const std::string file = home.root + "/openings.jpg";
  EXPECT_TRUE(f->SaveDrawingJPEG(file));
}

// The editor's page: Gather shows the openings; adding, editing and Scatter
// write the record, and the sheet follows.
TEST_F(openingPage, GatherEditScatter) {
  TBeam* b = ThreeOpenings();
  TWebOpeningPage page;
  page.Gather(*b);
  EXPECT_EQ(page.HoleList()->count(), 3);
  EXPECT_EQ(page.HoleList()->item(0)->text().toStdString(), "600 x 200 at 1.40");
  EXPECT_EQ(page.SectionDims()->text().toStdString(), "D = 307.2   d = 265.2   t = 8.0");
  // Width hint: 1.5 x 307.2 = 460.8 and 2 x 307.2 = 614.4, truncated.
  EXPECT_EQ(page.HoleWidth()->toolTip().toStdString(), "Max 460/614mm");
  EXPECT_FALSE(page.Changed());

  page.AddOpening();
  EXPECT_EQ(page.HoleList()->count(), 4);
  EXPECT_EQ(page.HoleList()->currentRow(), 3);
  EXPECT_TRUE(page.Changed());
  page.Shape()->button(0)->click();
  page.X1()->setValue(5.1);
  page.HoleWidth()->setValue(250);
  page.HoleHeight()->setValue(150);
  page.VPos()->setText("100");
  page.StiffSizing()->button(1)->click();
  page.StiffCount()->button(2)->click();
  page.StiffThk()->button(2)->click();
  page.WeldSize()->button(2)->click();
  page.StiffWidth()->setValue(60);
  page.Notes()->setPlainText("Service duct");
  page.PrintNotes()->setChecked(true);
  page.Scatter(*b);
  EXPECT_FALSE(page.Changed());
  TJxHoleList& l = *OpeningsOf(b->Id());
  const THolePosData& d = *l.GetHole(3)->PosData;
  EXPECT_EQ(d.Shape, hsRect);
  EXPECT_FLOAT_EQ(d.x1, 5.1f);
  EXPECT_EQ(d.Len, 250);
  EXPECT_EQ(d.Ht, 150);
  EXPECT_EQ(d.VPosXP, "100");
  EXPECT_TRUE(d.UseDefStiffDims);
  EXPECT_EQ(d.DefStiffCount, 2);
  EXPECT_EQ(d.DefStiffThk, 10);
  EXPECT_EQ(d.DefStiffWeldSize, 8);
  EXPECT_EQ(d.DefStiffWid, 60);
  EXPECT_EQ(d.Notes.Lines(), std::vector<std::string>{"Service duct"});
  EXPECT_TRUE(l.AddIntroNotes);
  auto lines = l.CalcLines(true);
  EXPECT_TRUE(Holds(*lines, "60 x 10 stiffeners, top and bottom, both sides of web, 10 mm clear of opening"));

  // A circle hides its height, which follows the diameter.
  page.Shape()->button(1)->click();
  EXPECT_FALSE(page.HoleHeight()->isVisibleTo(&page));
  page.HoleWidth()->setValue(200);
  EXPECT_EQ(page.HoleHeight()->value(), 200);

  // Move Up on the first entry changes nothing; Move Down swaps.
  page.SelectOpening(0);
  page.MoveUp();
  EXPECT_EQ(page.HoleList()->currentRow(), 0);
  EXPECT_EQ(l.GetHole(0)->PosData->Len, 600);
  page.MoveDown();
  EXPECT_EQ(page.HoleList()->currentRow(), 1);
  EXPECT_EQ(l.GetHole(1)->PosData->Len, 600);

  // Deleting the last entry selects the new last; "No" keeps it.
  page.SelectOpening(3);
  ui.AnswerBox(platform::mrNo);
  page.DeleteOpening();
  EXPECT_EQ(l.Count(), 4);
  ui.AnswerBox(platform::mrYes);
  page.DeleteOpening();
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(page.HoleList()->currentRow(), 2);
  EXPECT_NE(ui.boxes.back().Text.find("About to delete web opening"), std::string::npos);
}

// The openings sheet printed to PDF carries the elevation at its directive
// line. A4 with a 20 mm binding margin and 12 mm elsewhere leaves a text
// width of 210 - 20 - 12 = 178 mm = 504.6 pt, from 20 mm = 56.7 pt. The
// picture is asked for at 96 pixels an inch of that width, 178 / 25.4 x 96 =
// 672.8, so 673 pixels (1 either way: the writer may round its page to whole
// pixels), and drawn across the text width: 96 pixels an inch both ways,
// 504.6 / 673 = 0.7497 pt a pixel.
// In the picture s = 673 / 6400 px/mm: the flanges run from X(-100) =
// round(-10.5) + round(21.0) = 10 px to X(6100) = round(641.5) + 21 = 662 px,
// and from Y(0) = round(0.25 x 307.2 s) = 8 px to Y(307.2) = 32 + 8 = 40 px.
// On the page: 56.7 + 10 x 0.7497 = 64.2 pt to 56.7 + 662 x 0.7497 = 553.0 pt,
// and 32 x 0.7497 = 24.0 pt deep; tolerance 2 pt for the edge pixels and the
// JPEG's blur of colour edges.
TEST_F(openingWindow, TheSheetPrintsTheElevationToPdf) {
  if (!pdftest::HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  // Colours that text never has, to find the beam on the page.
  SetSettingColor(cfgDwgColourBeamFlangeEdge, platform::RGB(0, 0, 200));
  SetSettingColor(cfgDwgColourBeamFace, platform::RGB(255, 200, 0));
  TBeam* b = ThreeOpenings();
  const std::string pdf = home.root + "/openings.pdf";
  // The plain heading: the text keeps the sheet's margins, no border.
  TSheetJob job = ItemSheetJob(*b, 16, "Test project", smPdf);
  job.Template = nullptr;
  ASSERT_TRUE(WriteSheetPdf(job, pdf));

  const std::vector<pdftest::PdfImage> images = pdftest::PdfImages(pdf);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].Page, 1);
  EXPECT_NEAR(images[0].Width, 673, 1);
  EXPECT_NEAR(images[0].XPpi, 96, 1);
  EXPECT_NEAR(images[0].YPpi, 96, 1);

  const QImage page = pdftest::PdfPageImage(pdf, 1);
  ASSERT_FALSE(page.isNull());
  int left = page.width(), right = -1, top = page.height(), bottom = -1;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) < 60) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  ASSERT_GE(right, 0) << "no beam drawn on the page";
  EXPECT_NEAR(left, 64.2, 2);
  EXPECT_NEAR(right, 553.0, 2);
  EXPECT_NEAR(bottom - top, 24.0, 2);

  // It stands where the directive does: after the introduction, before the
  // first opening's calculation, and over no text.
  bool above = false, below = false;
  for (const pdftest::PdfWord& w : pdftest::PdfWords(pdf)) {
    if (w.Page != 1) continue;
    EXPECT_TRUE(w.Box.Bottom <= top || w.Box.Top >= bottom) << w.Text;
    if (w.Text == "Analysis" && w.Box.Bottom <= top) above = true;
    if (w.Text == "opening" && w.Box.Top >= bottom) below = true;
  }
  EXPECT_TRUE(above);
  EXPECT_TRUE(below);
}

// The beam of the openings screenshot project printed as a user prints it,
// with the default heading: its sheet carries the elevation. With
// LINTORA_SCREENSHOT_DIR set (tools/screenshots_sheet_pictures.sh) the page
// is saved there.
TEST_F(openingWindow, TheScreenshotProjectPrintsItsElevation) {
  if (!pdftest::HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  TItemList& list = ItemListInstance();
  ProjectLoading = true;
  ASSERT_TRUE(list.ReadProjectFile(LINTORA_TEST_FIXTURES "/../../docs/screenshots/openings.zvb"));
  ProjectLoading = false;
  TBeam* b = nullptr;
  for (int i = 0; i < list.Count() && !b; ++i) {
    auto* x = dynamic_cast<TBeam*>(list.Items(i));
    if (x && x->OpeningCount() > 0) b = x;
  }
  ASSERT_NE(b, nullptr);
  const std::string pdf = home.root + "/openings_project.pdf";
  ASSERT_TRUE(WriteSheetPdf(ItemSheetJob(*b, 16, "openings", smPdf), pdf));
  const std::vector<pdftest::PdfImage> images = pdftest::PdfImages(pdf);
  ASSERT_EQ(images.size(), 1u);
  if (const char* dir = std::getenv("LINTORA_SCREENSHOT_DIR")) {
    const QImage page = pdftest::PdfPageImage(pdf, images[0].Page);
    EXPECT_TRUE(page.save(QString(dir) + "/printed_openings_sheet.png"));
  }
}
