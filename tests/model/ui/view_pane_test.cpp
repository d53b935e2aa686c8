/*
 * Drives a live markup pane through its public calls and checks what comes out: laid-out baselines
 * and tab stops, drawn text runs, pixels, plain text and scroll positions. Text goes in as markup
 * lines, a paint or LayoutNow turns it into positions, and these are read back from the pane's
 * PaintBox and its painter. Expected distances are worked out from the painter's own font metrics,
 * so they hold for whatever font the platform supplies. Values that depend on the layout may be
 * read only after a paint or LayoutNow.
 */
#include "model/ui/view_pane.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/string_list.h"
#include "platform/user_interaction.h"
#include "support/app_scope.h"

namespace {

using testui::argc;
using testui::argv;

// Gives a test a shown 360 x 240 pane with its events delivered. Tests of creation values build a
// second, unshown pane instead.
class ViewPaneTest : public ::testing::Test {
protected:
  ViewPaneTest() {
    // Qt allows one application object per process and widgets need it, so one is made here only
    // if none exists; otherwise app stays null.
    if (!QApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
    pane = std::make_unique<TKqViewPane>();
    pane->resize(360, 240);
    pane->show();
    QApplication::processEvents();
  }
  ~ViewPaneTest() override { pane.reset(); }
  // Replaces the document and paints it before returning, so callers can read baselines, bar
  // ranges or a run trace straight away.
  void Show(const std::vector<std::string>& Lines) {
    platform::TStringList L;
    for (const auto& s : Lines) L.Add(s);
    pane->SetLines(&L);
    // grab paints synchronously; a RunTrace set before Show is filled here.
    pane->PaintBox->grab();
    QApplication::processEvents();
  }
  // Thickness of a scroll bar in the pane's current style, asked of the style because it differs
  // between platforms.
  int Arrow() const { return pane->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, pane.get()); }

  // Members are destroyed in reverse order, so app must stay declared before pane: a widget may
  // not outlive the application object.
  std::unique_ptr<QApplication> app;
  platform::ScriptedInteraction ui;
  std::unique_ptr<TKqViewPane> pane;
};

TEST_F(ViewPaneTest, CreationDefaults) {
  TKqViewPane p;
  EXPECT_EQ(p.Background(), platform::clSkyBlue);
  EXPECT_EQ(p.PageColour(), platform::clWhite);
  // The size before any layout; a layout fits the paint box to the pane or its text.
  EXPECT_EQ(p.PaintBox->size(), QSize(300, 400));
  EXPECT_EQ(p.LMargin(), 10);
  EXPECT_EQ(p.RMargin(), 10);
  EXPECT_EQ(p.LineSpacePC(), 100);
  EXPECT_EQ(p.BlankLinePC(), 20);
  EXPECT_TRUE(p.RefreshNeeded());
  EXPECT_EQ(p.windowTitle().toStdString(), "Please wait ..");
  EXPECT_EQ(p.PaintBox->parentWidget(), p.viewport());
}

// Sizes are relative to the base font: with a base of 10, section and heading fonts are 11 and the
// reference font is 8.
TEST_F(ViewPaneTest, TheSixFontsFollowThePaintBoxFont) {
  TKqViewPane p;
  const platform::TFont base = p.GetFont();
  const platform::TFont& note = p.GetNoteFont();
  EXPECT_TRUE(note.Italic);
  EXPECT_EQ(note.Size, base.Size);
  EXPECT_TRUE(p.GetEmpFont().Bold);
  EXPECT_EQ(p.GetEmpFont().Size, base.Size);
  EXPECT_TRUE(p.GetSecFont().Bold);
  EXPECT_EQ(p.GetSecFont().Size, base.Size + 1);
  EXPECT_TRUE(p.GetHeadFont().Bold);
  EXPECT_EQ(p.GetHeadFont().Size, base.Size + 1);
  EXPECT_EQ(p.GetRefFont().Color, platform::clSilver);
  EXPECT_EQ(p.GetRefFont().Size, base.Size - 2);
}

TEST_F(ViewPaneTest, AnEmptyDocumentFillsThePaneWithoutScrollBars) {
  // A null list leaves a single line holding one space, whereas Clear leaves no lines at all.
  pane->SetLines(nullptr);
  ASSERT_EQ(pane->TextLines().Count(), 1);
  EXPECT_EQ(pane->TextLines()[0], " ");
  pane->PaintBox->grab();
  QApplication::processEvents();
  const QRect client = pane->contentsRect();
  // The page stays one bar thickness short both ways although no bar shows: a client height of 238
  // with bars of 14 gives 224.
  EXPECT_EQ(pane->PaintBox->height(), client.height() - Arrow());
  EXPECT_EQ(pane->PaintBox->width(), client.width() - Arrow());
  EXPECT_FALSE(pane->verticalScrollBar()->isVisible());
  EXPECT_FALSE(pane->horizontalScrollBar()->isVisible());
  // The page takes the pane's colour.
  EXPECT_EQ(pane->PageColour(), platform::clSkyBlue);
}

TEST_F(ViewPaneTest, LayoutStepsOfThePane) {
  // The control character stands in its own literal because a hex escape takes in all hex digits
  // after it: joined to "directive", the d would become part of the escape.
  Show({"<h>Loads", "#",
        "\x14"
        "directive",
        "", "Dead<!>2.5 kN/m", "!10,20"});
  TViewPaintBox* b = pane->PaintBox;
  const TMarkupMetrics& m = b->Painter().Metrics();
  const int ls = b->LineSpacePix(), bl = b->BlankLinePix();
  // Integer division, no rounding.
  EXPECT_EQ(ls, (m.FontHeight + m.ExternalLeading) * 100 / 100);
  // With font height plus leading of 17, a blank step is 17 * 20 / 100 = 3, the fraction dropped.
  EXPECT_EQ(bl, (m.FontHeight + m.ExternalLeading) * 20 / 100);
  const int y0 = m.FontHeight;
  // A baseline is the sum of the steps of the lines before it, so the height of line n shows in
  // Baseline(n + 1).
  EXPECT_EQ(b->Baseline(0), y0);
  EXPECT_EQ(b->Baseline(1), y0 + ls);
  EXPECT_EQ(b->Baseline(2), y0 + 2 * ls) << "a \"#\" line keeps a full line step";
  EXPECT_EQ(b->Baseline(3), y0 + 3 * ls) << "a directive line keeps its line step";
  EXPECT_EQ(b->Baseline(4), y0 + 3 * ls + bl);
  EXPECT_EQ(b->Baseline(5), y0 + 4 * ls + bl);
  // The last "!" line's stops, in integer character widths.
  EXPECT_EQ(b->Tabs()[0].TabX, 10 * b->CharWidPix());
  EXPECT_EQ(b->Tabs()[1].TabX, 20 * b->CharWidPix());
}

TEST_F(ViewPaneTest, PaneTagsAndTextThatIsNoTagThere) {
  std::vector<TDrawnRun> runs;
  // Must be set before Show to catch its paint, and cleared afterwards because runs ends with the
  // test body while the pane lives on in the fixture.
  pane->PaintBox->Painter().RunTrace = &runs;
  Show({"cm<4>", "<\xC2\xBD>", "<\xC2\xA8>", "<$>", "<#>", "<1>"});
  pane->PaintBox->Painter().RunTrace = nullptr;
  std::vector<std::string> texts;
  for (const auto& r : runs) texts.push_back(r.Text);
  for (const char* literal : {"<\xC2\xBD>", "<\xC2\xA8>", "<$>", "<#>", "<1>"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), literal), texts.end()) << literal;
  // "cm<4>": a raised 4 after "cm".
  const auto cm = std::find_if(runs.begin(), runs.end(), [](const TDrawnRun& r) { return r.Text == "cm"; });
  const auto four = std::find_if(runs.begin(), runs.end(), [](const TDrawnRun& r) { return r.Text == "4"; });
  ASSERT_NE(cm, runs.end());
  ASSERT_NE(four, runs.end());
  // Y grows downwards, so a raised figure has the smaller value.
  EXPECT_LT(four->Y, cm->Y);
  EXPECT_GE(four->X, cm->X + cm->Width);
  // The plain text turns every "<d>" into its digit, "<1>" too.
  EXPECT_EQ(pane->TextAsString(), "cm4\r\n<\xC2\xBD>\r\n<\xC2\xA8>\r\n<$>\r\n<#>\r\n1\r\n");
}

TEST_F(ViewPaneTest, DocumentOperations) {
  pane->Clear();
  EXPECT_TRUE(pane->TextLines().Empty());
  pane->AddLine("<n>Note");
  pane->AddLine(
      "\x1F\x02"
      "<e>Kept");
  EXPECT_EQ(pane->TextLines().Count(), 2);
  EXPECT_TRUE(pane->RefreshNeeded());
  // Tags and the leading control characters are left out of the plain text, and each line, the
  // last too, ends in CR LF.
  EXPECT_EQ(pane->TextAsString(), "Note\r\nKept\r\n");
  pane->SetContentDesc("Load notes");
  EXPECT_EQ(pane->ContentDesc(), "Load notes");
}

TEST_F(ViewPaneTest, SettersStoreChangesAndAskForALayout) {
  TViewPaintBox* b = pane->PaintBox;
  Show({"x"});
  pane->SetLMargin(24);
  EXPECT_EQ(pane->LMargin(), 24);
  EXPECT_TRUE(pane->RefreshNeeded());
  pane->SetRMargin(4);
  EXPECT_EQ(pane->RMargin(), 4);
  pane->SetLineSpacePC(150);
  pane->SetBlankLinePC(50);
  // Applies the new margins and percentages without waiting for a paint, so the steps below can be
  // read.
  b->LayoutNow();
  const TMarkupMetrics& m = b->Painter().Metrics();
  EXPECT_EQ(b->LineSpacePix(), (m.FontHeight + m.ExternalLeading) * 150 / 100);
  EXPECT_EQ(b->BlankLinePix(), (m.FontHeight + m.ExternalLeading) * 50 / 100);

  std::vector<TDrawnRun> runs;
  b->Painter().RunTrace = &runs;
  b->grab();
  b->Painter().RunTrace = nullptr;
  ASSERT_FALSE(runs.empty());
  // 24 differs from the default margin of 10, so a margin that was stored but not used in drawing
  // would show here.
  EXPECT_EQ(runs[0].X, 24);

  pane->SetBackground(platform::clWhite);
  b->LayoutNow();
  EXPECT_EQ(pane->Background(), platform::clWhite);
  EXPECT_EQ(pane->PageColour(), platform::clWhite);
  const QImage img = b->grab().toImage();
  // The corner lies far from the lone "x" at the top left, so it shows bare page colour.
  EXPECT_EQ(img.pixelColor(img.width() - 2, img.height() - 2), QColor(Qt::white));

  platform::TFont big = pane->GetNoteFont();
  big.Size += 4;
  pane->SetNoteFont(big);
  EXPECT_EQ(pane->GetNoteFont(), big);
  platform::TFont ref = pane->GetRefFont();
  ref.Color = platform::clRed;
  pane->SetRefFont(ref);
  EXPECT_EQ(pane->GetRefFont().Color, platform::clRed);
}

TEST_F(ViewPaneTest, KeysAndWheelScrollTheContents) {
  std::vector<std::string> lines;
  for (int i = 0; i < 100; ++i) lines.push_back("Line " + std::to_string(i) + std::string(60, 'w'));
  Show(lines);
  QScrollBar* v = pane->verticalScrollBar();
  QScrollBar* h = pane->horizontalScrollBar();
  // Room enough that no step below is cut off at the maximum: a page and a line step come to at
  // most 240 in a pane of that height.
  ASSERT_GT(v->maximum(), 500);
  ASSERT_GT(h->maximum(), 40);
  // A page step keeps 20 pixels of the previous view: a viewport 225 high moves by 205. It is read
  // after Show because visible bars reduce the viewport.
  const int page = pane->viewport()->height() - 20;
  QTest::keyClick(pane.get(), Qt::Key_PageDown);
  EXPECT_EQ(v->value(), page);
  QTest::keyClick(pane.get(), Qt::Key_Down);
  EXPECT_EQ(v->value(), page + 20);
  QTest::keyClick(pane.get(), Qt::Key_PageUp);
  EXPECT_EQ(v->value(), 20);
  QTest::keyClick(pane.get(), Qt::Key_Right);
  EXPECT_EQ(h->value(), 20);
  QTest::keyClick(pane.get(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(v->value(), v->maximum());
  EXPECT_EQ(h->value(), h->maximum());
  // Without Ctrl, End returns the horizontal position to 0 rather than going to the right edge.
  QTest::keyClick(pane.get(), Qt::Key_End);
  EXPECT_EQ(h->value(), 0);
  QTest::keyClick(pane.get(), Qt::Key_Home);
  EXPECT_EQ(v->value(), 0);

  // The wheel reaches the paint box under the mouse and goes on to the pane.
  const QPointF at(10, 10);
  // An angle delta of -120 is one wheel notch down. The position is 0 after Home, so the final
  // value is exactly one line step.
  QWheelEvent down(at, pane->PaintBox->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(pane->PaintBox, &down);
  EXPECT_TRUE(down.isAccepted());
  EXPECT_EQ(v->value(), pane->PaintBox->LineSpacePix());
}

}  // namespace
