// The web openings window (sheet and drawing, the drawing measured in its
// pixels against the openings' data) and the beam editor's openings page.

#include <sys/stat.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../steelbeam_test_support.h"
#include "beam/ui/beam_editor_notes.h"
#include "beam/ui/dimension_arrow.h"
#include "core/app_state.h"
#include "core/colours_fonts.h"
#include "core/settings.h"
#include "model/ui/markup_painter.h"
#include "model/ui/print_project_list.h"
#include "model/ui/sheet_printer.h"
#include "model/ui/view_pane.h"
#include "platform/bitmap_canvas.h"
#include "platform/system.h"
#include "platform/ui/qt_bitmap_canvas.h"
#include "steelbeam/ui/web_opening_page.h"
#include "steelbeam/ui/web_opening_window.h"
#include "steelbeam/web_opening_part.h"
#include "support/app_scope.h"
#include "support/modal.h"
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
    // 600 > 2.5 h_o in high shear (22.8 > 0.5 x 42.75 kN): accepted only as
    // the construction stage, which this beam is said to be.
    l.GetHole(0)->PosData->ConstructionStage = true;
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
    // A round end is drawn round: a quarter way down, its edge is r(1 - cos 30)
    // = 0.134 r in from the end (r = Ht/2, the diameter for a circle).
    const double in = d.Shape == hsRect ? 0 : 0.134 * d.Ht / 2;
    const double xs = 31 + (1000.0 * d.x1 + in) * s, xe = 31 + (1000.0 * d.x1 + d.Len - in) * s;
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

// A location too long for the heading line's tab stop: "Span: 6.00m." follows
// it on the same line after a blank, as on the printed sheet, instead of
// being drawn over its end.
TEST_F(openingWindow, TheHeadingKeepsTheSpanClearOfALongLocation) {
  TBeam* b = ThreeOpenings();
  const std::string location = "Ground floor beam under the timber frame wall and the bedroom floor, post P1";
  b->SetLocation(location);
  Recalc(b);
  b->HoleList()->Disp(true);
  TWebOpeningsForm* f = FindOpeningsForm(OpeningsOf(b->Id())->WinNo);
  ASSERT_NE(f, nullptr);
  f->resize(1100, 700);
  f->show();
  std::vector<TDrawnRun> runs;
  TMarkupPainter& painter = f->Sheet()->PaintBox->Painter();
  painter.RunTrace = &runs;
  f->Sheet()->PaintBox->grab();
  painter.RunTrace = nullptr;
  const auto run = [&runs](const std::string& Start) {
    return std::find_if(runs.begin(), runs.end(),
                        [&Start](const TDrawnRun& r) { return r.Text.rfind(Start, 0) == 0; });
  };
  const auto loc = run(location), span = run("Span: 6.00m.");
  ASSERT_NE(loc, runs.end());
  ASSERT_NE(span, runs.end());
  EXPECT_EQ(span->Y, loc->Y);
  EXPECT_GT(span->X, loc->X + loc->Width) << "the span is drawn over the location";
}

// Moving the sheet's scroll bar down moves the sheet up under it, and the
// wheel turned towards the user does the same.
TEST_F(openingWindow, TheSheetScrollsTheWayItsBarMoves) {
  TBeam* b = ThreeOpenings();
  b->HoleList()->Disp(true);
  TWebOpeningsForm* f = FindOpeningsForm(OpeningsOf(b->Id())->WinNo);
  ASSERT_NE(f, nullptr);
  f->resize(700, 420);
  f->show();
  QCoreApplication::processEvents();
  QScrollBar* v = f->Sheet()->verticalScrollBar();
  ASSERT_GT(v->maximum(), 0) << "the sheet is longer than the window";
  EXPECT_EQ(f->Sheet()->widget()->y(), 0);
  v->setValue(v->maximum());
  QCoreApplication::processEvents();
  EXPECT_EQ(f->Sheet()->widget()->y(), -v->maximum());
  v->setValue(0);
  QWheelEvent down(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(f->Sheet()->viewport(), &down);
  EXPECT_GT(v->value(), 0);
  EXPECT_LT(f->Sheet()->widget()->y(), 0);
}

// The sheet's page reaches the end of its pane at every size: a sheet shorter
// than the pane fills it with no scroll bar and no strip at its foot or side,
// and one longer scrolls until its last line stands at the pane's foot.
TEST_F(openingWindow, TheSheetFillsItsPaneToTheScrollEnd) {
  TBeam* b = ThreeOpenings();
  b->HoleList()->Disp(true);
  TWebOpeningsForm* f = FindOpeningsForm(OpeningsOf(b->Id())->WinNo);
  ASSERT_NE(f, nullptr);
  f->show();
  TKqViewPane* p = f->Sheet();
  struct Case {
    QSize Size;
    bool Long;
  };
  // The sheet is some 3000 px long.
  for (const Case& c : {Case{{700, 420}, true}, Case{{1100, 3600}, false}, Case{{400, 3600}, false},
                        Case{{400, 500}, true}, Case{{900, 3600}, false}}) {
    SCOPED_TRACE(std::to_string(c.Size.width()) + " x " + std::to_string(c.Size.height()));
    f->resize(c.Size);
    QCoreApplication::processEvents();
    p->PaintBox->grab();
    QCoreApplication::processEvents();
    QScrollBar* v = p->verticalScrollBar();
    EXPECT_EQ(v->isVisible(), c.Long);
    v->setValue(v->maximum());
    QCoreApplication::processEvents();
    const QWidget* box = p->widget();
    EXPECT_EQ(box->y() + box->height(), p->viewport()->height()) << "the page stops short of the foot";
    EXPECT_GE(box->width(), p->viewport()->width()) << "the page stops short of the side";
    if (!p->horizontalScrollBar()->isVisible()) {
      EXPECT_EQ(box->width(), p->viewport()->width());
    }
    const int last = p->PaintBox->Baseline(p->TextLines().Count() - 1) + box->y();
    EXPECT_GT(last, 0);
    EXPECT_LE(last, p->viewport()->height());
  }
  // A sheet set anew in an open window fills it too.
  f->resize(1100, 3600);
  QCoreApplication::processEvents();
  platform::TStringList shorter;
  shorter.Add("<h>Web Opening Analysis");
  f->SetSheet(shorter, "1: BEAM WEB OPENINGS");
  QCoreApplication::processEvents();
  p->PaintBox->grab();
  QCoreApplication::processEvents();
  EXPECT_EQ(p->widget()->size(), p->viewport()->size());
  EXPECT_FALSE(p->verticalScrollBar()->isVisible());
  EXPECT_FALSE(p->horizontalScrollBar()->isVisible());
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
  ASSERT_FALSE(page.ConstructionStage()->isChecked());
  page.ConstructionStage()->setChecked(true);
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
  EXPECT_TRUE(d.ConstructionStage);
  EXPECT_TRUE(l.AddIntroNotes);
  auto lines = l.CalcLines(true);
  EXPECT_TRUE(Holds(*lines, "60 x 10 stiffeners, top and bottom, both sides of web, 10 mm clear of opening"));

  // Each opening shows its own statement of the construction stage.
  page.SelectOpening(1);
  EXPECT_FALSE(page.ConstructionStage()->isChecked());
  page.SelectOpening(3);
  EXPECT_TRUE(page.ConstructionStage()->isChecked());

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

namespace {

// The drawn opening's columns in row Y of the sketch, left of column Limit
// (the height box, white too): the white run.
std::pair<int, int> WhiteRun(const QImage& Img, int Y, int Limit) {
  int first = -1, last = -1;
  for (int x = 0; x < Limit; ++x)
    if (Img.pixelColor(x, Y) == QColor(Qt::white)) {
      if (first < 0) first = x;
      last = x;
    }
  return {first, last};
}

}  // namespace

// The sketch is laid out around the height arrow's height H: the opening is
// 3H/2 wide (H for a circle), the width arrow spans what is drawn with the
// width box under it, the position arrow runs from the beam's end to the
// opening and the vertical-position arrow from the top of the beam to the
// top of the opening. Measured in the sketch's own pixels.
TEST_F(openingPage, SketchArrowsDimensionTheShapeDrawn) {
  TBeam* b = ThreeOpenings();
  TWebOpeningPage page;
  page.resize(760, 560);
  page.show();
  page.Gather(*b);
  EXPECT_EQ(page.XposArrow()->Angle(), 0);
  EXPECT_EQ(page.WidthArrow()->Angle(), 0);
  EXPECT_EQ(page.HeightArrow()->Angle(), 90);
  EXPECT_EQ(page.VposArrow()->Angle(), 90);
  struct Case {
    int Shape;
    int WidthOverH2;  // drawn width in half heights
    const char* WidthLabel;
  };
  const Case cases[] = {{0, 3, "Width (mm)"}, {1, 2, "Dia. (mm)"}, {2, 3, "Width (mm)"}};
  for (const Case& c : cases) {
    page.Shape()->button(c.Shape)->click();
    QApplication::processEvents();
    const QImage img = page.Sketch()->grab().toImage();
    const QColor bg = img.pixelColor(1, 1);
    const TKqArrow* ht = page.HeightArrow();
    const TKqArrow* w = page.WidthArrow();
    const TKqArrow* xp = page.XposArrow();
    const TKqArrow* vp = page.VposArrow();
    const int H = ht->height();
    const int W = H * c.WidthOverH2 / 2;
    EXPECT_EQ(w->width(), W) << c.Shape;
    // Clear of the position arrow's line, which runs at mid-height.
    const auto [first, last] = WhiteRun(img, ht->y() + H / 2 + 5, page.HoleHeight()->x());
    EXPECT_NEAR(first, w->x(), 2) << c.Shape;
    EXPECT_NEAR(last, w->x() + W - 1, 2) << c.Shape;
    EXPECT_EQ(xp->x() + xp->width(), w->x()) << c.Shape;
    // The beam's end is the first drawn column of the web.
    int end = -1;
    for (int x = 0; x < img.width() && end < 0; ++x)
      if (img.pixelColor(x, ht->y() + 4) != bg) end = x;
    EXPECT_EQ(end, xp->x()) << c.Shape;
    // The top of the beam is the first drawn row above the opening.
    int topRow = -1;
    const int col = vp->x() + vp->width() + 2;
    for (int y = 0; y < img.height() && topRow < 0; ++y)
      if (img.pixelColor(col, y) != bg) topRow = y;
    EXPECT_EQ(topRow, vp->y()) << c.Shape;
    EXPECT_EQ(vp->y() + vp->height(), ht->y()) << c.Shape;
    // The width box under its arrow, centred on it.
    const QRect box = page.HoleWidth()->geometry();
    EXPECT_GE(box.top(), w->geometry().bottom()) << c.Shape;
    EXPECT_NEAR(box.center().x(), w->geometry().center().x(), 1) << c.Shape;
    EXPECT_EQ(ht->isVisibleTo(&page), c.Shape != 1) << c.Shape;
    EXPECT_EQ(page.HoleHeight()->isVisibleTo(&page), c.Shape != 1) << c.Shape;
    if (c.Shape != 1) {
      EXPECT_GE(page.HoleHeight()->x(), ht->geometry().right());
    }
    QLabel* label = nullptr;
    for (QLabel* l : page.Sketch()->findChildren<QLabel*>())
      if (l->text().endsWith("(mm)") && l->text() != "Ht (mm)") label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), c.WidthLabel);
  }
}

namespace {

class openingNotes : public OpeningWindowFixture {
protected:
  void SetUp() override {
    OpeningWindowFixture::SetUp();
    InstallBeamEditorNotes({[this](platform::TStringList& Titles, int Mask) {
                              masks.push_back(Mask);
                              Titles.AddObject("Duct note", reinterpret_cast<void*>(7));
                            },
                            [](int Index, platform::TStringList& Lines) {
                              Lines.Add("Note " + std::to_string(Index));
                              Lines.Add("Duct by others");
                            },
                            [this](QWidget*, const std::string& What, std::string& Text) {
                              edited.push_back(What);
                              Text += "\nchecked";
                              return true;
                            }});
  }
  void TearDown() override {
    InstallBeamEditorNotes({});
    OpeningWindowFixture::TearDown();
  }
  static QToolButton* Button(QWidget& Page, const QString& TextOrTip) {
    for (QToolButton* t : Page.findChildren<QToolButton*>())
      if (t->text() == TextOrTip || t->toolTip() == TextOrTip) return t;
    return nullptr;
  }
  std::vector<int> masks;
  std::vector<std::string> edited;
};

}  // namespace

// The standard notes (text notes only) and the text editor fill the notes of
// the opening shown; Scatter stores them in that opening.
TEST_F(openingNotes, LibraryNotesAndTheEditorFillTheOpeningsNotes) {
  TBeam* b = ThreeOpenings();
  TWebOpeningPage page;
  ASSERT_EQ(masks, std::vector<int>{1});
  auto* combo = page.findChild<QComboBox*>("acoOpenStdNotes");
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 1);
  EXPECT_EQ(combo->itemText(0).toStdString(), "Duct note");
  QToolButton* use = Button(page, "Use this note");
  QToolButton* add = Button(page, "Add this note");
  QToolButton* editor = Button(page, "Editor");
  ASSERT_TRUE(use && add && editor);
  // Nothing to write the notes into before an opening is shown.
  EXPECT_FALSE(combo->isEnabled());
  EXPECT_FALSE(editor->isEnabled());

  page.Gather(*b);
  page.SelectOpening(1);
  EXPECT_TRUE(combo->isEnabled() && use->isEnabled() && add->isEnabled() && editor->isEnabled());
  use->click();
  EXPECT_EQ(page.Notes()->toPlainText().toStdString(), "Note 7\nDuct by others");
  add->click();
  EXPECT_EQ(page.Notes()->toPlainText().toStdString(), "Note 7\nDuct by others\nNote 7\nDuct by others");
  editor->click();
  ASSERT_EQ(edited.size(), 1u);
  EXPECT_EQ(edited[0], "Item " + std::to_string(b->Id()) + " beam web opening 2 notes");
  // A double click on the notes opens the same editor.
  QWidget* vp = page.Notes()->viewport();
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), vp->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &dbl);
  ASSERT_EQ(edited.size(), 2u);
  EXPECT_EQ(edited[1], edited[0]);
  EXPECT_TRUE(page.Changed());
  const THolePosData* d = OpeningsOf(b->Id())->GetHole(1)->PosData.get();
  page.Scatter(*b);
  EXPECT_EQ(d->Notes.Lines(), (std::vector<std::string>{"Note 7", "Duct by others", "Note 7",
                                                        "Duct by others", "checked", "checked"}));
}

// Edits to the opening shown are committed, and the beam told, before Add or
// a click on another opening shows a different one; Delete tells the beam at
// once; after the sheet sorts the openings the page stays on its opening.
TEST_F(openingPage, PendingEditsAreKeptWhenAnotherOpeningIsShown) {
  std::vector<std::pair<int, int>> notices;
  main.On(WM_APP_ITEMCHANGED, [&notices](platform::WPARAM w, platform::LPARAM l) {
    notices.emplace_back(static_cast<int>(w), static_cast<int>(l));
    return platform::LRESULT{0};
  });
  TBeam* b = ThreeOpenings();
  const int id = b->Id();
  TJxHoleList& l = *OpeningsOf(id);
  TWebOpeningPage page;
  page.Gather(*b);

  page.HoleWidth()->setValue(500);  // opening 1, 600 long so far
  ASSERT_TRUE(page.Changed());
  page.AddOpening();
  EXPECT_EQ(l.GetHole(0)->PosData->Len, 500);
  EXPECT_EQ(notices, (std::vector<std::pair<int, int>>{{id, 3}}));
  EXPECT_EQ(page.HoleList()->currentRow(), 3);

  // The new opening is itself a pending edit until shown no more.
  page.SelectOpening(2);
  EXPECT_EQ(notices.size(), 2u);
  page.VPos()->setText("40");
  emit page.VPos()->textEdited("40");
  page.SelectOpening(0);
  EXPECT_EQ(l.GetHole(2)->PosData->VPosXP, "40");
  EXPECT_EQ(notices.size(), 3u);
  EXPECT_EQ(page.HoleList()->currentRow(), 0);
  EXPECT_EQ(page.HoleWidth()->value(), 500);
  EXPECT_FALSE(page.Changed());
  // No pending edits: another click commits nothing.
  page.SelectOpening(1);
  EXPECT_EQ(notices.size(), 3u);

  // The elongated opening (4.2 m) moved to 0.5 m: the sheet sorts it second,
  // after the new opening at 0, and the page follows it there.
  page.SelectOpening(2);
  page.X1()->setValue(0.5);
  page.Scatter(*b);
  l.CalcLines(false);
  ASSERT_EQ(l.GetHole(1)->PosData->Shape, hsElongated);
  page.Gather(*b);
  EXPECT_EQ(page.HoleList()->currentRow(), 1);
  EXPECT_EQ(page.Shape()->checkedId(), 2);
  EXPECT_DOUBLE_EQ(page.X1()->value(), 0.5);

  notices.clear();
  ui.AnswerBox(platform::mrYes);
  page.DeleteOpening();
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(notices, (std::vector<std::pair<int, int>>{{id, 3}}));
  EXPECT_EQ(page.HoleList()->count(), 3);

  // Move Up and Move Down save the opening shown and change the order: the
  // beam is told each time, so its sheet is not left stale.
  notices.clear();
  page.SelectOpening(0);
  page.MoveDown();
  EXPECT_EQ(notices, (std::vector<std::pair<int, int>>{{id, 3}}));
  page.MoveUp();
  EXPECT_EQ(notices, (std::vector<std::pair<int, int>>{{id, 3}, {id, 3}}));
}

// The advice on sizes and positions for a 305x127x42 UB (D = 307.2, d = 265.2):
// height Max trunc(min(d, 0.6 D) = 184.32) / trunc(min(d - 50, 0.7 D) = 215.04);
// from supports the larger of 2 D = 614.4 and 100 L + 9, down to 10 mm:
// L = 6 m gives 614.4 -> 610, L = 7 m gives 709 -> 700; from a point load
// 10 trunc((D + 9) / 10) = 310.
TEST_F(openingPage, SizeAndPositionAdviceFollowTheSectionAndSpan) {
  struct Case {
    float Span;
    bool PointLoad;
    const char* Advice;
  };
  const Case cases[] = {
      {6, false, "Openings should be positioned at least 610mm from supports"},
      {7, true, "Openings should be positioned at least 700mm from supports and 310mm from any point load"},
  };
  for (const Case& c : cases) {
    TBeam* b = c.PointLoad
                   ? SteelBeam(c.Span, {Rec('U', duDead, "Slab", "5"), Rec('P', duDead, "Post", "20", "3.5")},
                               "305x127x42 UB", S275)
                   : SteelBeam(c.Span, {Rec('U', duDead, "Slab", "5")}, "305x127x42 UB", S275);
    TWebOpeningPage page;
    page.Gather(*b);
    EXPECT_EQ(page.HoleHeight()->toolTip().toStdString(), "Max 184/215mm") << c.Span;
    EXPECT_EQ(page.X1()->statusTip().toStdString(), c.Advice) << c.Span;
    std::string lines = c.Advice;
    lines.replace(lines.find(" at least"), 1, "\n");
    if (c.PointLoad) lines.replace(lines.find(" and "), 1, "\n");
    EXPECT_EQ(page.X1()->toolTip().toStdString(), lines) << c.Span;
  }
}

// Deleting the only opening leaves the list empty and the inputs disabled;
// Scatter then changes nothing, and the main window's notes flag of a beam
// without openings answers no.
TEST_F(openingPage, DeletingTheOnlyOpeningLeavesTheInputsDisabled) {
  TBeam* b = SteelBeam(6, {Rec('U', duDead, "Slab", "5")}, "305x127x42 UB", S275);
  TWebOpeningPage page;
  page.Gather(*b);
  page.AddOpening();
  page.Scatter(*b);
  ASSERT_EQ(b->OpeningCount(), 1);
  ui.AnswerBox(platform::mrYes);
  page.DeleteOpening();
  EXPECT_EQ(b->OpeningCount(), 0);
  EXPECT_EQ(page.HoleList()->count(), 0);
  for (QWidget* w :
       std::initializer_list<QWidget*>{page.X1(), page.HoleWidth(), page.HoleHeight(), page.VPos(),
                                       page.Notes(), page.DeleteButton(), page.UpButton(), page.DownButton()})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_FALSE(page.findChild<QComboBox*>("acoOpenStdNotes")->isEnabled());
  page.PrintNotes()->setChecked(true);
  ASSERT_FALSE(page.ConstructionStage()->isChecked());
  page.ConstructionStage()->setChecked(true);
  page.Scatter(*b);
  EXPECT_EQ(b->OpeningCount(), 0);
  EXPECT_EQ(SendToMainForm(WM_APP_GETOPENINGINTRONOTES, static_cast<platform::WPARAM>(b->Id())), 0);
}
// Openings decide the beam, so they print with it unless the user leaves them
// out: the first opening ticks "Beam web opening(s)" in the sheets Print
// Project prints, as a new splice ticks "Splice(s)"; a sheet the user untick
// stays so as openings come and go, and a beam without openings has none.
TEST_F(openingPage, AnOpeningPrintsWithItsBeamUnlessLeftOut) {
  TBeam* b = SteelBeam(6, {Rec('U', duDead, "Slab", "5")}, "305x127x42 UB", S275);
  ASSERT_EQ(b->PrtPrjOps, 4);
  TWebOpeningPage page;
  page.Gather(*b);
  page.AddOpening();
  page.Scatter(*b);
  ASSERT_EQ(b->OpeningCount(), 1);
  EXPECT_EQ(b->PrtPrjOps, 4 | BeamOpeningsSheet);
  {
    TPrintChoicesDialog d;
    QCheckBox* openings = d.Choice(b->Id(), BeamOpeningsSheet);
    ASSERT_NE(openings, nullptr);
    EXPECT_EQ(openings->text().toStdString(), "Beam web opening(s)");
    EXPECT_TRUE(openings->isChecked());
    openings->setChecked(false);
    d.Apply();
  }
  EXPECT_EQ(b->PrtPrjOps, 4);
  page.AddOpening();
  page.Scatter(*b);
  ASSERT_EQ(b->OpeningCount(), 2);
  EXPECT_EQ(b->PrtPrjOps, 4) << "the user's choice is kept";
  ui.AnswerBox(platform::mrYes);
  ui.AnswerBox(platform::mrYes);
  page.DeleteOpening();
  page.DeleteOpening();
  ASSERT_EQ(b->OpeningCount(), 0);
  EXPECT_EQ(b->PrtPrjOps, 4);
  page.AddOpening();
  page.Scatter(*b);
  EXPECT_EQ(b->PrtPrjOps, 4 | BeamOpeningsSheet);
  ui.AnswerBox(platform::mrYes);
  page.DeleteOpening();
  EXPECT_EQ(b->PrtPrjOps, 4) << "no openings, no openings sheet";
  // A beam whose kind is set once it has openings prints them too.
  page.AddOpening();
  page.Scatter(*b);
  EXPECT_EQ(b->DefPrint(), 4 | BeamOpeningsSheet);
}

// Print to file from the openings window, without a printer, offers the
// openings' own file beside the project, never the beam's ("... - Item 1.pdf"),
// which accepting it would write over.
// A read-only drawing the user agreed to replace is written and keeps the
// permissions it had (it was once left writable, the user not told).
TEST_F(openingWindow, AReadOnlyDrawingReplacedKeepsItsPermissions) {
  TBeam* b = ThreeOpenings();
  b->HoleList()->Disp(true);
  TWebOpeningsForm* f = FindOpeningsForm(OpeningsOf(b->Id())->WinNo);
  ASSERT_NE(f, nullptr);
  const std::string jpg = home.root + "/openings.jpg";
  std::ofstream(jpg) << "older drawing";
  ASSERT_EQ(::chmod(jpg.c_str(), 0444), 0);
  ui.AnswerFiles({jpg});
  ui.AnswerBox(platform::mrYes);
  f->SaveDrawingAs();
  QImage saved;
  EXPECT_TRUE(saved.load(QString::fromStdString(jpg), "JPG"));
  struct stat st {};
  ASSERT_EQ(::stat(jpg.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
}

TEST_F(openingWindow, PrintToFileOffersTheWindowsOwnFile) {
  platform::ScopedDesktop desktop;
  desktop.SetPrinters(std::nullopt);
  const std::string folder = home.root + "/projects";
  std::filesystem::create_directories(folder);
  SetSettingStr(cfgProjectFolder, folder);
  TBeam* b = ThreeOpenings();
  b->HoleList()->Disp(true);
  TWebOpeningsForm* f = FindOpeningsForm(OpeningsOf(b->Id())->WinNo);
  ASSERT_NE(f, nullptr);
  ui.AnswerBox(101);  // Print to file
  std::string proposed;
  testui::OnModal([&proposed](QWidget* d) {
    if (auto* p = qobject_cast<QPrintDialog*>(d)) proposed = p->printer()->outputFileName().toStdString();
    if (auto* dlg = qobject_cast<QDialog*>(d)) dlg->reject();
  });
  f->PrintSheet();
  EXPECT_EQ(proposed, folder + "/Untitled - Item 1 - Beam web opening(s).pdf");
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
