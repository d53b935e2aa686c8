#include "model/ui/viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "model/item_base.h"
#include "model/markup.h"
#include "platform/errors.h"
#include "platform/message_carrier.h"
#include "platform/system.h"
#include "platform/user_interaction.h"
#include "support/app_scope.h"
#include "support/shown_text.h"
#include "support/test_env.h"

namespace {

using testui::argc;
using testui::argv;

// The main window as far as a viewer reaches it: every message is recorded.
class FakeMain : public platform::MessageTarget {
public:
  struct Msg {
    unsigned Number;
    platform::WPARAM W;
    platform::LPARAM L;
  };
  FakeMain() {
    for (unsigned m : {WM_APP_ITEMCOMMAND, WM_APP_SHOWNEXTITEM, WM_PRINT, WM_APP_COPYASRTF, WM_APP_EDITITEM,
                       WM_APP_FONTLARGER, WM_APP_FONTSMALLER, WM_APP_VIEWERACTIVATED})
      On(m, [this, m](platform::WPARAM w, platform::LPARAM l) {
        got.push_back({m, w, l});
        return 0;
      });
    On(WM_APP_GETWORKWIDTH, [this](platform::WPARAM, platform::LPARAM) { return platform::LRESULT{workW}; });
    On(WM_APP_GETWORKHEIGHT, [this](platform::WPARAM, platform::LPARAM) { return platform::LRESULT{workH}; });
    RegisterViewerHandlers(*this);
    SetMainForm(this);
  }
  ~FakeMain() override { SetMainForm(nullptr); }
  std::vector<Msg> Of(unsigned Number) const {
    std::vector<Msg> out;
    for (const Msg& m : got)
      if (m.Number == Number) out.push_back(m);
    return out;
  }
  std::vector<Msg> got;
  int workW = 900, workH = 640;
};

void ResetAll() {
  ResetSettings();
  InitViewerDefaults();
  ChangingTheme = false;
}

class ViewerTest : public ::testing::Test {
protected:
  ViewerTest() {
    if (!QApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
  }
  void SetUp() override {
    platform::ClearMessageQueue();
    NextViewerRect = {30, 20, 500, 360};
    area = std::make_unique<QMdiArea>();
    area->resize(1000, 700);
    area->show();
  }
  void TearDown() override {
    area.reset();
    platform::ClearMessageQueue();
    TViewer::PrintHook = nullptr;
    TViewer::PdfHook = nullptr;
    TViewer::ShowHelp = nullptr;
  }
  // A viewer in the area, shown, with the given lines.
  TViewer* Make(const std::vector<std::string>& Lines = {}) {
    auto* v = new TViewer(area.get());
    if (!Lines.empty()) {
      platform::TStringList L;
      for (const auto& s : Lines) L.Add(s);
      v->AddLines(&L, true, true);
    }
    QApplication::processEvents();
    return v;
  }
  QAction* MainAction(TViewer* V, const std::string& Caption) {
    for (QAction* a : V->MainMenu()->actions())
      if (a->text().toStdString() == Caption) return a;
    return nullptr;
  }
  QAction* PopupAction(TViewer* V, const std::string& Caption) {
    for (QAction* a : V->PopupMenu()->actions())
      if (a->text().toStdString() == Caption) return a;
    return nullptr;
  }

  std::unique_ptr<QApplication> app;
  testenv::TempHome home{ResetAll};
  platform::ScriptedInteraction ui;
  FakeMain main;
  std::unique_ptr<QMdiArea> area;
};

std::vector<std::string> NumberedLines(int N) {
  std::vector<std::string> L;
  for (int i = 1; i <= N; ++i) L.push_back("Line " + std::to_string(i) + "<!>M<\\>Ed</> = 12.5 kNm");
  return L;
}

// ---------------------------------------------------------------- creation

TEST_F(ViewerTest, ANewViewerTakesTheNextPlaceAndItsDefaults) {
  NextViewerRect = {-20, 15, 420, 300};
  TViewer* v = Make();
  EXPECT_EQ(v->Bounds(), (TViewerRect{0, 15, 400, 300}));
  EXPECT_EQ(v->Frame()->parentWidget(), area->viewport());
  EXPECT_EQ(v->Content(), vcUnknown);
  EXPECT_EQ(v->AssocObj(), nullptr);
  EXPECT_EQ(v->ColorNo(), 32);
  EXPECT_EQ(v->PageColour(), GetSettingColor(cfgWinColourOther));
  EXPECT_TRUE(v->TextLines().Empty());
  // Shown without a caption of the creator's: the second wait caption.
  EXPECT_EQ(v->Caption(), "Please wait .");
  EXPECT_TRUE(v->MainMenu()->isEnabled());
  EXPECT_EQ(v->MainMenu()->title().toStdString(), "Menu");
  // The least size is the frame plus 50 x 40.
  const int fw = v->Frame()->width() - v->width(), fh = v->Frame()->height() - v->height();
  EXPECT_EQ(v->Frame()->minimumSize(), QSize(fw + 50, fh + 40));
  // The main window knows it by its class and properties.
  EXPECT_TRUE(v->inherits("TViewer"));
  EXPECT_EQ(AsViewer(v->Frame()), v);
  EXPECT_EQ(AsViewer(v), v);
}

// The titles the MDI frames take, in order.
class FrameTitles : public QObject {
public:
  FrameTitles() { qApp->installEventFilter(this); }
  ~FrameTitles() override { qApp->removeEventFilter(this); }
  std::vector<std::string> Titles;

protected:
  bool eventFilter(QObject* O, QEvent* E) override {
    if (E->type() == QEvent::WindowTitleChange)
      if (auto* f = qobject_cast<QMdiSubWindow*>(O)) Titles.push_back(f->windowTitle().toStdString());
    return false;
  }
};

// A frame works its title bar out again at every step of its placing and
// showing while it has a title: one made with its caption takes that title
// once, at the end, and is placed as one named afterwards.
// The joiner a received text carries after each "<" in a sheet line takes no
// room: the text is laid out and drawn as its characters alone.
TEST_F(ViewerTest, AJoinerOfAReceivedTextTakesNoRoom) {
  for (const QString& family :
       {QApplication::font().family(), QString("DejaVu Sans"), QString("Liberation Serif")}) {
    QFont f(family, 10);
    const QFontMetricsF m(f);
    EXPECT_DOUBLE_EQ(m.horizontalAdvance(QString::fromStdString(SheetText("x <b> y <= 5"))),
                     m.horizontalAdvance("x <b> y <= 5"))
        << family.toStdString();
  }
}

TEST_F(ViewerTest, AViewerMadeWithItsCaptionTakesThatTitleOnly) {
  const std::string caption = "Beam 1 : floor beam at grid C";
  FrameTitles named;
  auto* v = new TViewer(area.get(), caption);
  QApplication::processEvents();
  EXPECT_EQ(named.Titles, std::vector<std::string>{caption});
  EXPECT_EQ(v->Caption(), caption);
  EXPECT_EQ(v->Frame()->windowTitle().toStdString(), caption);

  FrameTitles later;
  TViewer* w = Make();
  w->SetCaption(caption);
  EXPECT_EQ(later.Titles, (std::vector<std::string>{"Please wait ..", "Please wait .", caption}));
  EXPECT_EQ(v->Bounds(), w->Bounds());
  EXPECT_EQ(v->Frame()->minimumSize(), w->Frame()->minimumSize());
  EXPECT_EQ(v->size(), w->size());
}

// The main window takes a sheet window's menu into its bar as the window
// shows, and a title changed there lays the whole bar out again: a menu name
// given is the menu's title when the window shows, and the menu's entry in a
// bar changes no more after it.
TEST_F(ViewerTest, AViewerMadeWithItsMenuNameShowsItsMenuNamedSo) {
  struct TMenuAtShow : QObject {
    QMdiArea* Area = nullptr;
    std::vector<std::string> Titles;
    int Changes = 0;
    QAction* Watched = nullptr;
    bool eventFilter(QObject* O, QEvent* E) override {
      if (E->type() == QEvent::Show && qobject_cast<QMdiSubWindow*>(O))
        if (auto* v = AsViewer(static_cast<QWidget*>(O))) {
          Titles.push_back(v->MainMenu()->title().toStdString());
          Watched = v->MainMenu()->menuAction();
        }
      if (E->type() == QEvent::ActionChanged && Watched && static_cast<QActionEvent*>(E)->action() == Watched)
        ++Changes;
      return false;
    }
  } seen;
  QWidget bar;  // stands for the main window's menu bar
  qApp->installEventFilter(&seen);
  auto* v = new TViewer(area.get(), "Beam 3 : trimmer", "Beam 3");
  bar.addAction(v->MainMenu()->menuAction());
  v->SetMenuName("Beam 3");
  QApplication::processEvents();
  qApp->removeEventFilter(&seen);
  EXPECT_EQ(seen.Titles, std::vector<std::string>{"Beam 3"});
  EXPECT_EQ(seen.Changes, 0);
  EXPECT_EQ(v->MainMenu()->title().toStdString(), "Beam 3");
  EXPECT_EQ(v->Menus().MenuName, "Beam 3");
  // Without a name it is the plain "Menu", as before.
  EXPECT_EQ(Make()->MainMenu()->title().toStdString(), "Menu");
  // An entry's numbers are read by name; a separator has none.
  v->AddMenuLine("&Check", "F6", "Check the section", 100123, 77, 15);
  v->AddMenuLine("-", "", "", 0, 0, -1);
  QAction* check = MainAction(v, "&Check");
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->property("HelpContext"), QVariant(100123));
  EXPECT_EQ(check->property("CommandCode"), QVariant(77));
  EXPECT_EQ(check->property("ImageIndex"), QVariant(15));
  QAction* line = v->MainMenu()->actions().back();
  ASSERT_TRUE(line->isSeparator());
  EXPECT_FALSE(line->property("CommandCode").isValid());
}

TEST_F(ViewerTest, PropertiesCarryTagContentItemAndExpansionBothWays) {
  TViewer* v = Make({"x"});
  v->SetTag(140);
  v->SetContent(vcStlBeam);
  TBaseItem item(whStlBeam, 1, 140, woStlBeam);
  v->SetAssocObj(&item);
  EXPECT_EQ(v->property("Tag").toInt(), 140);
  EXPECT_EQ(v->property("Content").toInt(), static_cast<int>(vcStlBeam));
  EXPECT_EQ(v->property("AssocItem").value<quintptr>(), reinterpret_cast<quintptr>(&item));

  // Written by the main window.
  v->setProperty("Tag", 1);
  EXPECT_EQ(v->Tag(), 1);
  v->setProperty("AssocItem", QVariant::fromValue<quintptr>(0));
  EXPECT_EQ(v->AssocObj(), nullptr);
  v->setProperty("Expanded", true);
  EXPECT_TRUE(v->Expanded());
  v->LayoutNow();
  QApplication::processEvents();
  v->setProperty("ContentChanged", true);
  EXPECT_TRUE(v->ContentChanged());
  v->grab();
  EXPECT_FALSE(v->ContentChanged());
  v->setProperty("ContentChanged", true);
  EXPECT_TRUE(v->ContentChanged());
}

// The window's hint as an item gives it: the short hint (its lines split by
// CR) over the page, the long hint after "|" in the status bar.
TEST_F(ViewerTest, TheHintShowsItsShortPartOverThePageAndItsLongPartInTheStatusBar) {
  TViewer* v = Make({"x"});
  EXPECT_EQ(v->toolTip(), "");
  v->SetHint("Grid C3\rUse 203 x 203 x 46 UC|  1: Column: Grid C3");
  EXPECT_EQ(v->Hint(), "Grid C3\rUse 203 x 203 x 46 UC|  1: Column: Grid C3");
  EXPECT_EQ(v->toolTip(), "Grid C3\nUse 203 x 203 x 46 UC");
  EXPECT_EQ(v->statusTip(), "  1: Column: Grid C3");
  v->SetHint("Short only");
  EXPECT_EQ(v->toolTip(), "Short only");
  EXPECT_EQ(v->statusTip(), "");
  v->SetHint("");
  EXPECT_EQ(v->toolTip(), "");
  // A location from a project is shown as its characters, its picture never read.
  v->SetHint("<b>Grid C3</b> <img src=\"grid.png\">\rUse 203 x 203 x 46 UC|long");
  EXPECT_EQ(testui::TipAsShown(v->toolTip()).toStdString(),
            "<b>Grid C3</b> <img src=\"grid.png\">\nUse 203 x 203 x 46 UC");
}

// ---------------------------------------------------------------- lines shown

TEST_F(ViewerTest, LinesAreLaidOutByTheSpacingTable) {
  platform::TFont normal;
  normal.Name = "DejaVu Sans";
  normal.Size = 12;
  StoreFontSetting(cfgNormalFont, normal);
  SetSettingInt(cfgLineSpacingPercent, 100);
  SetSettingInt(cfgBlankLinePercent, 30);
  TViewer* v = Make({"<h>Beam 1", "", "!-20,22", "<\xC2\xBD>", "Span<!>6.0 m", "#", "\x1F\x03",
                     "<n><@>A note long enough to stay on one row"});
  // The same font measured by Qt on the same widget: at 100 % a line step is
  // the font's line spacing (a negative leading does not close lines up), and
  // at 30 % a blank step is 0.3 of that to the nearest pixel.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSize(12);
  const QFontMetrics fm(font, v);
  const int spacing = std::max(fm.lineSpacing(), fm.height());
  ASSERT_GT(fm.height(), 0);
  const int ls = v->LineSpacePix(), bl = v->BlankLinePix();
  EXPECT_EQ(ls, spacing);
  EXPECT_NEAR(bl, 0.3 * spacing, 0.5);
  const int y0 = fm.height() + 2;  // the first baseline sits 2 px below a font height
  const std::vector<int> want = {y0,
                                 y0 + ls,                // after a text line
                                 y0 + ls + bl,           // after the empty line
                                 y0 + ls + bl,           // "!" takes no height
                                 y0 + ls + bl + ls / 2,  // "<½>" alone: half a line step
                                 y0 + 2 * ls + bl + ls / 2,
                                 y0 + 2 * ls + bl + ls / 2,       // "#" takes no height
                                 y0 + 2 * ls + 2 * bl + ls / 2};  // keep-together hint alone: blank step
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(v->Baseline(static_cast<int>(i)), want[i]) << i;
  // The tab table holds the document's definitions after the layout.
  EXPECT_EQ(v->Tabs()[0].TabAlign, TabRight);
  EXPECT_EQ(v->Tabs()[0].TabX, 0) << "the \"#\" line reset the positions";

  // Both steps scale with their settings.
  SetSettingInt(cfgLineSpacingPercent, 200);
  SetSettingInt(cfgBlankLinePercent, 100);
  v->LayoutNow();
  EXPECT_EQ(v->LineSpacePix(), 2 * spacing);
  EXPECT_EQ(v->BlankLinePix(), spacing);
  EXPECT_EQ(v->Baseline(1), y0 + 2 * spacing);
}

// A sheet laid out and painted with the widths other sheets kept shows the
// same pixels as one that measured every text itself, and a second sheet of
// the same kind measures nothing new.
TEST_F(ViewerTest, SheetsPaintTheSamePixelsWithKeptWidths) {
  const std::vector<std::string> lines = {
      "<h>Beam 1<-> Floor beam at grid C",
      "!10,20,-34,46",
      "<e>Load name<!>Start x1<!>End x2<!>Loading w1",
      "Slab<!>0<!>6.000<!>12.50<!>kN/m",
      "M<\\>Ed</> = 125.4 kNm <r>[EC3 (6.57)]",
      "<*>c<-><\\>LT</> = 0.873",
      "<n><@>A note long enough to wrap over more than one row of the sheet, so "
      "that its rows are measured and drawn too.",
      "<c><e>Beam 1 is adequate"};
  TViewer* first = Make(lines);
  TViewer* second = Make(lines);
  auto paint = [](TViewer* V, bool Keep) {
    V->Painter().KeepWidths = Keep;
    V->LayoutNow();
    return V->grab().toImage();
  };
  const QImage fresh = paint(first, false);
  const QImage kept = paint(first, true);
  const long measured = TMarkupPainter::TextsMeasured();
  const QImage again = paint(second, true);
  EXPECT_EQ(TMarkupPainter::TextsMeasured(), measured);
  EXPECT_TRUE(kept == fresh);
  EXPECT_TRUE(again == fresh);
}

TEST_F(ViewerTest, PaintingDrawsTheVisibleRunsOnThePageColour) {
  TViewer* v = Make({"<h>Beam 1", "Span<!>6.0 m"});
  v->SetColorNo(21);
  std::vector<TDrawnRun> runs;
  v->Painter().RunTrace = &runs;
  const QImage img = v->grab().toImage();
  v->Painter().RunTrace = nullptr;
  std::vector<std::string> texts;
  for (const auto& r : runs) texts.push_back(r.Text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Beam 1"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "6.0 m"), texts.end());
  for (const auto& r : runs)
    if (r.Text == "Beam 1") {
      EXPECT_EQ(r.X, ViewerLeftMargin);
      EXPECT_EQ(r.Y, v->Baseline(0));
    }
  // The page colour of number 21 (beam loads, $F9E7F9: blue F9, green E7, red F9).
  const QColor bottomRight = img.pixelColor(img.width() - 3, img.height() - 3);
  EXPECT_EQ(bottomRight, QColor(0xF9, 0xE7, 0xF9));
}

// A narrow sheet window shows the start of its lines: the runs beyond it are
// placed (the trace has them) but neither shaped nor drawn, and the window
// shows the same pixels as a paint that draws every run.
TEST_F(ViewerTest, ANarrowSheetDrawsOnlyTheTextItShows) {
  NextViewerRect = {10, 10, 220, 160};
  std::vector<std::string> lines = {"!12,40,70"};
  for (int i = 1; i <= 30; ++i)
    lines.push_back("Load " + std::to_string(i) + "<!>w = 12.5 kN/m<!>x = 3.000 m<!>M<\\>Ed</> = 125.4 kNm");
  TViewer* v = Make(lines);
  auto paint = [v](bool Skip, long& Drawn, std::vector<TDrawnRun>& Runs) {
    v->Painter().SkipUnseenText = Skip;
    v->Painter().RunTrace = &Runs;  // a traced paint draws its page again
    const long before = TMarkupPainter::TextsDrawn();
    const QImage img = v->grab().toImage();
    Drawn = TMarkupPainter::TextsDrawn() - before;
    v->Painter().RunTrace = nullptr;
    return img;
  };
  long drawnAll = 0, drawnShown = 0;
  std::vector<TDrawnRun> runsAll, runsShown;
  const QImage all = paint(false, drawnAll, runsAll);
  const QImage shown = paint(true, drawnShown, runsShown);
  EXPECT_TRUE(shown == all);
  ASSERT_EQ(runsShown.size(), runsAll.size());
  EXPECT_EQ(drawnAll, static_cast<long>(runsAll.size()));
  // Every run that starts on the page is drawn; the third and fourth columns
  // (at 40 and 70 characters) lie beyond a 200-pixel page.
  const QRect page = v->PageRect();
  long onPage = 0;
  for (const TDrawnRun& r : runsShown)
    if (r.X <= page.right() && r.Y <= page.bottom()) ++onPage;
  EXPECT_GE(drawnShown, onPage);
  EXPECT_LT(drawnShown, drawnAll);
  EXPECT_LE(onPage, static_cast<long>(runsShown.size()) / 2);
  v->Painter().SkipUnseenText = true;
}

TEST_F(ViewerTest, ABlankDocumentShowsNoScrollBarsAndATallOneShowsTheVerticalBar) {
  TViewer* v = Make();
  v->AddLines(nullptr, true, true);
  ASSERT_EQ(v->TextLines().Count(), 1);
  EXPECT_EQ(v->TextLines()[0], " ");
  QApplication::processEvents();
  EXPECT_FALSE(v->VertBar().Visible);
  EXPECT_FALSE(v->HorzBar().Visible);
  EXPECT_FALSE(v->VertScrollBar()->isVisible());
  EXPECT_FALSE(v->HorzPanel()->isVisible());

  platform::TStringList tall;
  for (const auto& s : NumberedLines(80)) tall.Add(s);
  v->AddLines(&tall, true, true);
  QApplication::processEvents();
  EXPECT_TRUE(v->VertBar().Visible);
  EXPECT_TRUE(v->VertScrollBar()->isVisible());
  EXPECT_EQ(v->VertScrollBar()->geometry().right(), v->width() - 1);
  EXPECT_EQ(v->PageRect().width(), v->width() - v->VertScrollBar()->width());

  // A line wider than the window brings the bottom panel.
  v->AddLine(std::string(400, 'W'));
  v->LayoutNow();
  QApplication::processEvents();
  EXPECT_TRUE(v->HorzBar().Visible);
  EXPECT_TRUE(v->HorzPanel()->isVisible());
  EXPECT_EQ(v->HorzPanel()->width(), v->width());
  EXPECT_EQ(v->VertScrollBar()->height(), v->height() - v->HorzPanel()->height());
}

TEST_F(ViewerTest, NoTextIsHiddenUnderTheVerticalBar) {
  std::vector<std::string> lines = NumberedLines(60);
  lines.insert(lines.begin(),
               "<n><@>A note paragraph long enough to wrap over several rows of the window, so that its "
               "rows must end before the vertical scroll bar and not under it, wherever the words fall.");
  TViewer* v = Make(lines);
  ASSERT_TRUE(v->VertBar().Visible);
  std::vector<TDrawnRun> runs;
  v->Painter().RunTrace = &runs;
  v->grab();
  v->Painter().RunTrace = nullptr;
  ASSERT_GT(runs.size(), 3u);
  for (const auto& r : runs) EXPECT_LE(r.X + r.Width, v->PageRect().width()) << r.Text;
  EXPECT_EQ(v->findChild<QMenu*>("View1"), v->MainMenu());
}

// A sheet that needs a bar is laid out again at the narrower width only when a
// paragraph wraps to it: plain lines lie where they did at the wider width.
TEST_F(ViewerTest, ASheetIsLaidOutAgainForItsBarsOnlyWhenAParagraphWraps) {
  struct TCase {
    const char* Name;
    bool Paragraph;
  };
  for (const TCase& c : {TCase{"plain lines", false}, TCase{"a note paragraph", true}}) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> lines = NumberedLines(60);
    if (c.Paragraph)
      lines.insert(lines.begin(),
                   "<n><@>A note paragraph long enough to wrap over several rows of the window, so that its "
                   "rows must end before the vertical scroll bar and not under it, wherever the words fall.");
    TViewer* v = Make(lines);
    const long before = TMarkupPainter::LayoutsMade();
    v->LayoutNow();
    const long made = TMarkupPainter::LayoutsMade() - before;
    ASSERT_TRUE(v->VertBar().Visible);
    ASSERT_FALSE(v->HorzBar().Visible);
    if (c.Paragraph) {
      EXPECT_EQ(made, 2);  // without the bar, then with it
    } else {
      EXPECT_EQ(made, 1);
      // Each plain line a line step below the one before, the first at the top baseline.
      const TMarkupMetrics& m = v->Painter().Metrics();
      for (int i : {0, 1, 30, 59}) EXPECT_EQ(v->Baseline(i), m.TopBaseline + i * m.LineSpacePix) << i;
    }
  }
}

TEST_F(ViewerTest, ContentOperationsAndPlainText) {
  TViewer* v = Make({"<e>Tensile resistance:<-><!>N<\\>t,Rd</>"});
  v->InsertLine("");
  v->InsertLine("<n>Member fails: bending");
  v->AddLine("end");
  EXPECT_EQ(v->TextAsString(), "Member fails: bending\r\n\r\nTensile resistance: Nt,Rd\r\nend\r\n");
  std::unique_ptr<platform::TStringList> copy(v->CopyOfViewerText());
  EXPECT_EQ((*copy)[0], "<n>Member fails: bending");

  platform::TStringList ini;
  ini.Add("Key=<e>value");
  v->Clear();
  v->AppendFrom(ini);
  EXPECT_EQ(v->TextLines()[0], "Key=value");

  testenv::TempDir dir;
  v->ReadFromFile(dir / "none.txt");
  EXPECT_EQ(v->TextLines().Count(), 1);
  testenv::WriteText(dir / "a.txt", "one\ntwo\n");
  v->ReadFromFile(dir / "a.txt");
  EXPECT_EQ(v->TextLines().Lines(), (std::vector<std::string>{"one", "two"}));
}

// ---------------------------------------------------------------- menus

TEST_F(ViewerTest, MenuEntriesPostTheirCodesWithTheWindowNumber) {
  TViewer* v = Make({"x"});
  v->SetTag(160);
  v->SetMenuName("Connec&tion");
  v->RebuildMenu();
  v->AddMenuLine("-", "", "", 0, 0, -1);
  v->AddMenuLine("&Edit", "Alt+E", "Edit the connection", 0, WM_APP_EDITITEM, 15);
  v->AddMenuLine("&Print ...", "Alt+P", "", 0, WM_APP_PRINTWINDOW, 17);
  v->AddPopupLine("Copy to Clipboard", WM_APP_COPYPLAINTEXT, -1);
  EXPECT_EQ(v->MainMenu()->title().toStdString(), "Connec&tion");
  ASSERT_EQ(v->MainMenu()->actions().size(), FixedMainEntries + 3);
  EXPECT_TRUE(v->MainMenu()->actions()[FixedMainEntries]->isSeparator());
  EXPECT_FALSE(v->ShowHint());

  QAction* edit = MainAction(v, "&Edit");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->shortcut(), QKeySequence(Qt::ALT | Qt::Key_E));
  EXPECT_EQ(edit->statusTip().toStdString(), "Edit the connection");
  EXPECT_EQ(edit->property("ImageIndex").toInt(), 15);
  edit->trigger();
  EXPECT_TRUE(main.Of(WM_APP_ITEMCOMMAND).empty()) << "posted, not sent";
  platform::ProcessMessages();
  ASSERT_EQ(main.Of(WM_APP_ITEMCOMMAND).size(), 1u);
  EXPECT_EQ(main.Of(WM_APP_ITEMCOMMAND)[0].W, static_cast<platform::WPARAM>(WM_APP_EDITITEM));
  EXPECT_EQ(main.Of(WM_APP_ITEMCOMMAND)[0].L, 160);

  PopupAction(v, "Copy to Clipboard")->trigger();
  platform::ProcessMessages();
  ASSERT_EQ(main.Of(WM_APP_ITEMCOMMAND).size(), 2u);
  EXPECT_EQ(main.Of(WM_APP_ITEMCOMMAND)[1].W, static_cast<platform::WPARAM>(WM_APP_COPYPLAINTEXT));

  // The keyboard reaches the entry through its shortcut while the viewer has the focus.
  v->Frame()->setFocus();
  v->setFocus();
  QTest::keyClick(v, Qt::Key_P, Qt::AltModifier);
  platform::ProcessMessages();
  ASSERT_EQ(main.Of(WM_APP_ITEMCOMMAND).size(), 3u);
  EXPECT_EQ(main.Of(WM_APP_ITEMCOMMAND)[2].W, static_cast<platform::WPARAM>(WM_APP_PRINTWINDOW));

  // Rebuilding keeps only the fixed entries.
  v->RebuildMenu();
  EXPECT_EQ(v->MainMenu()->actions().size(), FixedMainEntries);
  EXPECT_EQ(v->PopupMenu()->actions().size(), FixedPopupEntries);
  EXPECT_EQ(MainAction(v, "&Edit"), nullptr);
}

TEST_F(ViewerTest, FixedEntriesSendTheirMessages) {
  TViewer* v = Make({"x"});
  v->SetTag(200);
  MainAction(v, "&Next")->trigger();
  MainAction(v, "Pre&vious")->trigger();
  MainAction(v, "Copy as &RTF")->trigger();
  PopupAction(v, "&Print")->trigger();
  ASSERT_EQ(main.Of(WM_APP_SHOWNEXTITEM).size(), 2u);
  EXPECT_EQ(main.Of(WM_APP_SHOWNEXTITEM)[0].W, 1);
  EXPECT_EQ(main.Of(WM_APP_SHOWNEXTITEM)[1].W, 0);
  EXPECT_EQ(main.Of(WM_APP_SHOWNEXTITEM)[1].L, 200);
  ASSERT_EQ(main.Of(WM_APP_COPYASRTF).size(), 1u);
  ASSERT_EQ(main.Of(WM_PRINT).size(), 1u);
  EXPECT_EQ(main.Of(WM_PRINT)[0].L, 200);
  EXPECT_EQ(MainAction(v, "C&lose")->shortcut(), QKeySequence(Qt::Key_F4));
  EXPECT_EQ(MainAction(v, "E&xpand")->shortcut(), QKeySequence(Qt::Key_F8));
  EXPECT_EQ(PopupAction(v, "&Print")->property("ImageIndex").toInt(), 17);

  // With the page engine installed, Print and Save as PDF go to it.
  int printed = 0, saved = 0;
  TViewer::PrintHook = [&](TViewer& V) {
    EXPECT_EQ(&V, v);
    return ++printed > 0;
  };
  TViewer::PdfHook = [&](TViewer&) { return ++saved > 0; };
  PopupAction(v, "&Print")->trigger();
  MainAction(v, "Save as PD&F ...")->trigger();
  EXPECT_EQ(printed, 1);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(main.Of(WM_PRINT).size(), 1u);

  // "Close" frees the window.
  QPointer<QMdiSubWindow> frame = v->Frame();
  MainAction(v, "C&lose")->trigger();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(frame.isNull());
}

TEST_F(ViewerTest, BadShortcutsAndEmptyCaptions) {
  TViewer* v = Make();
  const auto before = v->MainMenu()->actions().size();
  v->AddMenuLine("", "F5", "", 0, 2084, -1);
  EXPECT_EQ(v->MainMenu()->actions().size(), before);
  try {
    v->AddMenuLine("&Edit", "Alt+Nonsense", "", 0, 2084, -1);
    FAIL() << "no error";
  } catch (const platform::Exception& e) {
    EXPECT_STREQ(e.what(), "TViewer AddMenuLine error");
  }
  EXPECT_EQ(v->MainMenu()->actions().size(), before);
  EXPECT_EQ(v->Menus().Main.size(), static_cast<std::size_t>(before));
  v->AddPopupLine("", 5, -1);
  EXPECT_EQ(v->PopupMenu()->actions().size(), FixedPopupEntries + 1);
}

// ---------------------------------------------------------------- colours

TEST_F(ViewerTest, ColourNumbersOutsideTheRangeLeaveThePageColour) {
  TViewer* v = Make({"x"});
  v->SetColorNo(21);
  EXPECT_EQ(v->ColorNo(), 21);
  EXPECT_EQ(v->PageColour(), platform::TColor(0xF9E7F9));
  v->SetColorNo(40);
  v->SetColorNo(20);
  EXPECT_EQ(v->ColorNo(), 21);
  EXPECT_EQ(v->PageColour(), platform::TColor(0xF9E7F9));
  // A changed setting shows at the next paint.
  SetSettingColor(cfgWinColourBeamLoads, platform::RGB(10, 200, 30));
  const QImage img = v->grab().toImage();
  EXPECT_EQ(v->PageColour(), platform::RGB(10, 200, 30));
  EXPECT_EQ(img.pixelColor(img.width() - 2, img.height() - 2), QColor(10, 200, 30));
}

// ---------------------------------------------------------------- keys and wheel

TEST_F(ViewerTest, KeysScrollAndF8Expands) {
  TViewer* v = Make(NumberedLines(120));
  ASSERT_TRUE(v->VertBar().Visible);
  const TViewerBar& b = v->VertBar();
  QTest::keyClick(v, Qt::Key_PageDown);
  EXPECT_EQ(b.Position, b.PageSize);
  EXPECT_EQ(v->VertScrollBar()->value(), b.Position);
  QTest::keyClick(v, Qt::Key_Down);
  EXPECT_EQ(b.Position, b.PageSize + v->LineSpacePix());
  QTest::keyClick(v, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(b.Position, b.Max - b.PageSize);
  QTest::keyClick(v, Qt::Key_Home);
  EXPECT_EQ(b.Position, 0);

  int help = -1;
  v->HelpContext = 100013;
  TViewer::ShowHelp = [&](int hc) { help = hc; };
  QTest::keyClick(v, Qt::Key_F1);
  EXPECT_EQ(help, 100013);

  QTest::keyClick(v, Qt::Key_F8);
  EXPECT_TRUE(v->Expanded());
  QTest::keyClick(v, Qt::Key_F8);
  EXPECT_FALSE(v->Expanded());
}

TEST_F(ViewerTest, WheelScrollsByTheFontHeightAndCtrlWheelChangesTheFonts) {
  TViewer* v = Make(NumberedLines(120));
  const QPointF at(20, 20);
  auto wheel = [&](int Delta, Qt::KeyboardModifiers M) {
    QWheelEvent e(at, v->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, M, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(v, &e);
    EXPECT_TRUE(e.isAccepted());
  };
  wheel(-120, Qt::NoModifier);
  EXPECT_EQ(v->VertBar().Position, v->VertBar().SmallChange);
  EXPECT_EQ(v->VertBar().SmallChange, v->Painter().Metrics().FontHeight);
  wheel(120, Qt::NoModifier);
  EXPECT_EQ(v->VertBar().Position, 0);
  // Over the bar itself the same step.
  QWheelEvent onBar(QPointF(2, 2), v->VertScrollBar()->mapToGlobal(QPointF(2, 2)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(v->VertScrollBar(), &onBar);
  EXPECT_EQ(v->VertBar().Position, v->VertBar().SmallChange);
  EXPECT_EQ(v->VertScrollBar()->value(), v->VertBar().SmallChange);
  wheel(120, Qt::NoModifier);
  wheel(120, Qt::ControlModifier);
  wheel(-120, Qt::ControlModifier);
  wheel(-120, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(main.Of(WM_APP_FONTLARGER).size(), 1u);
  ASSERT_EQ(main.Of(WM_APP_FONTSMALLER).size(), 1u);
  EXPECT_EQ(v->VertBar().Position, 0);
}

// ---------------------------------------------------------------- expand and shrink

TEST_F(ViewerTest, ExpandedFillsTheWorkAreaAndMaximiseExpandsInstead) {
  TViewer* v = Make({"x"});
  const TViewerRect normal = v->Bounds();
  v->SetExpanded(true);
  EXPECT_EQ(v->Bounds(), (TViewerRect{1, 1, 898, 638}));
  EXPECT_TRUE(v->ContentChanged());
  v->SetExpanded(false);
  EXPECT_EQ(v->Bounds(), normal);

  // The platform's maximise becomes an expansion; the window is never maximised.
  v->Frame()->showMaximized();
  QApplication::processEvents();
  EXPECT_FALSE(v->IsMaximised());
  EXPECT_TRUE(v->Expanded());
  EXPECT_EQ(v->Bounds(), (TViewerRect{1, 1, 898, 638}));

  // The end of a user move or resize clears Expanded without moving back.
  v->ExitSizeMove();
  EXPECT_FALSE(v->Expanded());
  EXPECT_EQ(v->Bounds(), (TViewerRect{1, 1, 898, 638}));
}

TEST_F(ViewerTest, ShrinkFitsAShortSheetAndKeepsTheLeastSize) {
  TViewer* v = Make({"!5", "<h>Project summary", "Item 1<!>Steel beam over the kitchen", "Item 2<!>Column"});
  const TViewerRect before = v->Bounds();
  v->Shrink();
  QApplication::processEvents();
  const TViewerRect after = v->Bounds();
  EXPECT_EQ(after.Left, before.Left);
  EXPECT_EQ(after.Top, before.Top);
  EXPECT_GE(after.Height, 100);
  EXPECT_EQ(v->width(), v->HorzBar().Max + 1);
  EXPECT_LT(after.Width, before.Width);

  // One character: never narrower than 100 pixels.
  TViewer* w = Make({"x"});
  w->Shrink();
  QApplication::processEvents();
  EXPECT_EQ(w->Bounds().Width, 100);
  EXPECT_EQ(w->Bounds().Height, 100);
  EXPECT_GE(w->Frame()->width(), w->Frame()->minimumWidth());
}

// ---------------------------------------------------------------- window events

TEST_F(ViewerTest, ClosingFreesOnlyWindowsWithANonNegativeNumber) {
  TViewer* keep = Make({"x"});
  keep->SetTag(-5);
  QPointer<QMdiSubWindow> kept = keep->Frame();
  kept->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(kept.isNull());
  EXPECT_TRUE(keep->IsMinimised());

  TViewer* gone = Make({"x"});
  gone->SetTag(0);
  QPointer<QMdiSubWindow> freed = gone->Frame();
  freed->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(freed.isNull());
}

TEST_F(ViewerTest, BoundsTravelToTheItemOnCloseDeactivationAndMoves) {
  TBaseItem item(whStlBeam, 1, 120, woStlBeam);
  TViewer* v = Make({"x"});
  v->SetTag(120);
  v->SetAssocObj(&item);
  v->SetBounds({40, 30, 450, 320});
  v->RegSizePos();
  EXPECT_EQ(item.WinRect(), platform::Bounds(40, 30, 450, 320));

  v->SetBounds({60, 50, 400, 300});
  v->ExitSizeMove();
  EXPECT_EQ(item.WinRect(), platform::Bounds(60, 50, 400, 300));

  v->SetBounds({70, 50, 400, 300});
  v->FormDeactivate();
  EXPECT_EQ(item.WinRect(), platform::Bounds(70, 50, 400, 300));

  v->SetBounds({80, 50, 400, 300});
  v->Frame()->close();
  EXPECT_EQ(item.WinRect(), platform::Bounds(80, 50, 400, 300));
}

TEST_F(ViewerTest, ActivationIsPostedAndDoubleClickEditsOnlyWhileActive) {
  TViewer* v = Make({"x"});
  v->SetTag(-18);
  // The area activated it when it was shown.
  EXPECT_TRUE(v->Activated());
  v->FormDeactivate();
  main.got.clear();
  platform::ClearMessageQueue();
  QTest::mouseDClick(v, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
  EXPECT_TRUE(main.Of(WM_APP_EDITITEM).empty());

  v->FormActivate();
  EXPECT_TRUE(v->Activated());
  platform::ProcessMessages();
  ASSERT_EQ(main.Of(WM_APP_VIEWERACTIVATED).size(), 1u);
  EXPECT_EQ(main.Of(WM_APP_VIEWERACTIVATED)[0].L, 18);
  QTest::mouseDClick(v, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
  ASSERT_EQ(main.Of(WM_APP_EDITITEM).size(), 1u);
  EXPECT_EQ(main.Of(WM_APP_EDITITEM)[0].W, 1494);
  EXPECT_EQ(main.Of(WM_APP_EDITITEM)[0].L, 0);
  v->FormDeactivate();
  EXPECT_FALSE(v->Activated());
}

TEST_F(ViewerTest, NothingIsPaintedOrRebuiltWhileTheThemeChanges) {
  TViewer* v = Make({"x"});
  v->AddMenuLine("&Edit", "", "", 0, 2084, -1);
  ChangingTheme = true;
  v->RebuildMenu();
  EXPECT_EQ(v->MainMenu()->actions().size(), FixedMainEntries + 1);
  std::vector<TDrawnRun> runs;
  v->Painter().RunTrace = &runs;
  v->grab();
  v->Painter().RunTrace = nullptr;
  EXPECT_TRUE(runs.empty());
  ChangingTheme = false;
}

// ---------------------------------------------------------------- speed

// A sheet window is made, shown and filled (twice, as an item that is worked
// out while its window opens fills it) before the event loop comes round:
// its text is laid out once, at its first paint, with the lines it has then.
// A sheet that cannot be seen is not laid out until it is shown.
TEST_F(ViewerTest, ASheetIsLaidOutOnceWhenFirstPaintedAndNotWhileHidden) {
  platform::TStringList first, second;
  for (const auto& s : NumberedLines(40)) first.Add(s);
  for (const auto& s : NumberedLines(60)) second.Add(s);
  const long before = ViewerLayoutCount();
  auto* v = new TViewer(area.get());
  v->AddLines(&first, true, true);
  v->AddLines(&second, true, true);
  EXPECT_EQ(ViewerLayoutCount(), before) << "nothing is laid out before the paint";
  QApplication::processEvents();
  v->grab();
  EXPECT_EQ(ViewerLayoutCount(), before + 1);
  EXPECT_TRUE(v->VertBar().Visible) << "laid out with the sixty lines";
  EXPECT_GT(v->Baseline(59), v->Baseline(39));

  // Filled while minimised: laid out when it is shown again, not before.
  v->Frame()->showMinimized();
  QApplication::processEvents();
  const long hidden = ViewerLayoutCount();
  v->AddLines(&first, true, true);
  QApplication::processEvents();
  EXPECT_EQ(ViewerLayoutCount(), hidden);
  v->ShowNormal();
  QApplication::processEvents();
  v->grab();
  EXPECT_EQ(ViewerLayoutCount(), hidden + 1);
  EXPECT_EQ(v->Baseline(45), 0) << "the forty lines it holds now";
}

// A sheet draws its page once for each change of what it shows: its text,
// its size, its scroll position, its colour. Asked for its pixels again with
// nothing new, it shows the page it drew; given the text it holds, it is
// neither laid out nor drawn again.
TEST_F(ViewerTest, ASheetDrawsItsPageOnceForEachChangeOfWhatItShows) {
  platform::TStringList text, other;
  for (const auto& s : NumberedLines(80)) text.Add(s);
  for (const auto& s : NumberedLines(81)) other.Add(s);
  TViewer* v = Make();
  v->AddLines(&text, true, true);
  v->grab();
  long layouts = ViewerLayoutCount(), draws = ViewerPageDrawCount();
  const QImage drawn = v->grab().toImage();
  v->repaint();
  v->grab();
  EXPECT_EQ(ViewerPageDrawCount(), draws) << "nothing new: the page drawn is shown";
  EXPECT_EQ(v->grab().toImage(), drawn);

  v->AddLines(&text, true, true);
  v->grab();
  EXPECT_EQ(ViewerLayoutCount(), layouts) << "the same text again";
  EXPECT_EQ(ViewerPageDrawCount(), draws);

  // Each change draws the page once, however often it is painted after.
  auto drawsOnce = [&](const char* Change, const std::function<void()>& Make) {
    Make();
    v->grab();
    v->repaint();
    EXPECT_EQ(ViewerPageDrawCount(), draws + 1) << Change;
    draws = ViewerPageDrawCount();
  };
  drawsOnce("other text", [&] { v->AddLines(&other, true, true); });
  EXPECT_EQ(ViewerLayoutCount(), layouts + 1);
  drawsOnce("scrolled", [&] { v->SetVertPosition(v->VertBar().Limit() / 2); });
  drawsOnce("another colour", [&] { v->SetColorNo(21); });
  drawsOnce("another size", [&] {
    v->Frame()->resize(v->Frame()->width() + 40, v->Frame()->height());
    QApplication::processEvents();
  });
  EXPECT_NE(v->grab().toImage(), drawn);
}

// A sheet long and wide enough for both bars, made and shown as a project's
// window is, has one paint event until something changes: its bars, shown
// as it is first laid out, paint themselves and not the sheet beneath them.
TEST_F(ViewerTest, ASheetShownWithItsBarsIsPaintedOnce) {
  struct PaintCount : QObject {
    std::map<QObject*, int> paints;
    bool eventFilter(QObject* O, QEvent* E) override {
      if (E->type() == QEvent::Paint && qobject_cast<TViewer*>(O)) ++paints[O];
      return false;
    }
  } count;
  qApp->installEventFilter(&count);
  std::vector<std::string> lines = NumberedLines(120);
  lines.push_back(std::string(400, 'W'));
  TViewer* v = Make(lines);
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  qApp->removeEventFilter(&count);
  ASSERT_TRUE(v->VertBar().Visible && v->HorzBar().Visible) << "both bars shown";
  EXPECT_EQ(count.paints[v], 1);

  // Painted at once as it is shown, as an open paints its first sheet before
  // it makes the others: the window system's own request, posted as the
  // sheet was shown, is answered by that paint.
  platform::TStringList text;
  for (const auto& l : lines) text.Add(l);
  auto* w = new TViewer(area.get());
  w->AddLines(&text, true, true);
  qApp->installEventFilter(&count);
  w->Frame()->show();
  w->Frame()->repaint();
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  qApp->removeEventFilter(&count);
  EXPECT_EQ(count.paints[w], 1);
}

// A long sheet seen from its top is drawn once the lines it shows are laid
// out: the ink of the lines below, which may part them further (a subscript
// hanging over the raised figures of the line under it), and their lengths
// are measured once the loop runs, and then every line and both bars' ranges
// lie where a whole layout puts them. Scrolling before then lays the rest out
// first. A horizontal bar the lines shown do not need is known at once.
TEST_F(ViewerTest, ALongSheetIsDrawnBeforeTheLinesBelowAreMeasured) {
  auto sheet = [](int LongAt) {
    platform::TStringList text;
    for (int i = 0; i < 150; ++i) {
      text.Add("M<\\>y<\\>p<\\>q = " + std::to_string(i));
      text.Add("W</>2</>3</>4 = 0." + std::to_string(i));
    }
    text[LongAt] = std::string(300, 'W');
    return text;
  };
  auto make = [&](const platform::TStringList& Text) {
    auto* v = new TViewer(area.get());
    v->Frame()->resize(500, 360);
    v->AddLines(&Text, true, false);
    return v;
  };
  auto sameBars = [](TViewer* A, TViewer* B) {
    EXPECT_EQ(A->VertBar().Visible, B->VertBar().Visible);
    EXPECT_EQ(A->HorzBar().Visible, B->HorzBar().Visible);
    EXPECT_EQ(A->VertBar().Limit(), B->VertBar().Limit());
    EXPECT_EQ(A->HorzBar().Limit(), B->HorzBar().Limit());
    EXPECT_EQ(A->VertScrollBar()->maximum(), B->VertScrollBar()->maximum());
    EXPECT_EQ(A->HorzScrollBar()->maximum(), B->HorzScrollBar()->maximum());
  };

  // The first line needs the horizontal bar, a longer one below widens it.
  platform::TStringList text = sheet(250);
  text[0] = std::string(120, 'W');
  const int last = text.Count() - 1;
  TViewer* whole = make(text);
  whole->LayoutNow();
  // The page: the bars' thumbs follow the ranges.
  const QImage wholeTop = whole->grab(whole->PageRect()).toImage();
  ASSERT_GT(whole->Baseline(last), whole->Baseline(0) + last * whole->LineSpacePix())
      << "the ink parts the lines further than their steps";
  ASSERT_TRUE(whole->HorzBar().Visible && whole->VertBar().Visible);

  for (bool scrolled : {false, true}) {
    SCOPED_TRACE(scrolled ? "scrolled to the end first" : "the loop runs");
    TViewer* v = make(text);
    const long layouts = ViewerLayoutCount(), draws = ViewerPageDrawCount();
    v->grab();
    const QImage top = v->grab(v->PageRect()).toImage();
    EXPECT_EQ(ViewerLayoutCount(), layouts + 1);
    EXPECT_EQ(ViewerPageDrawCount(), draws + 1);
    EXPECT_TRUE(top == wholeTop) << "the lines shown lie as a whole layout puts them";
    EXPECT_LT(v->Baseline(last), whole->Baseline(last)) << "the lines below are not measured yet";
    EXPECT_LT(v->HorzBar().Limit(), whole->HorzBar().Limit()) << "nor their lengths";
    if (scrolled) {
      v->SetVertPosition(whole->VertBar().Limit());
      EXPECT_EQ(v->VertBar().Position, whole->VertBar().Limit());
    } else {
      QApplication::processEvents();
      EXPECT_TRUE(v->grab(v->PageRect()).toImage() == wholeTop);
      EXPECT_EQ(ViewerPageDrawCount(), draws + 1) << "the page drawn still shows the lines";
    }
    EXPECT_EQ(ViewerLayoutCount(), layouts + 1) << "the same layout, finished";
    for (int i = 0; i <= last; ++i) ASSERT_EQ(v->Baseline(i), whole->Baseline(i)) << i;
    sameBars(v, whole);
  }

  // The lines shown need no horizontal bar, a line below does: the first
  // paint shows the bar, as the whole text is laid out for it.
  const platform::TStringList longBelow = sheet(250);
  TViewer* wholeBelow = make(longBelow);
  wholeBelow->LayoutNow();
  TViewer* v = make(longBelow);
  v->grab();
  ASSERT_TRUE(v->HorzBar().Visible);
  sameBars(v, wholeBelow);
  EXPECT_EQ(v->Baseline(last), wholeBelow->Baseline(last));
}

// Speed is measured in bench/viewer_paint_bench; here scrolling a long sheet
// must show other lines at every step and stop at the last page.
TEST_F(ViewerTest, ScrollingA500LineSheetShowsNewLinesAtEveryStep) {
  TViewer* v = Make(NumberedLines(500));
  v->Frame()->resize(900, 680);
  QApplication::processEvents();
  QImage previous(v->size(), QImage::Format_ARGB32_Premultiplied);
  v->render(&previous);
  const auto& bar = v->VertBar();
  for (int i = 1; i <= 4; ++i) {
    v->SetVertPosition((bar.Limit() * i) / 4);
    QImage current(v->size(), QImage::Format_ARGB32_Premultiplied);
    v->render(&current);
    EXPECT_NE(current, previous) << "step " << i;
    previous = current;
  }
  v->SetVertPosition(bar.Limit() + 1000);
  EXPECT_LE(bar.Position, bar.Limit());
  EXPECT_GT(bar.Limit(), 0);
}

}  // namespace
