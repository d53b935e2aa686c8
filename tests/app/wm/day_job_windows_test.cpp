// What a user meets in a day's job on a 1366 x 768 screen, in the real windows
// under the window manager: the project details dialog fits the screen at a
// large dialog font, a circular web opening is drawn round, a padstone
// length no padstone has is refused at Apply with a word, and Recalc on the
// bearings leaves the editor there.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/subsystems.h"
#include "app/wm/wm_session.h"
#include "app/wm/wm_user.h"
#include "beam/beam.h"
#include "beam/bearings.h"
#include "beam/ui/beam_editor.h"
#include "beam/ui/beam_editor_loads_page.h"
#include "beam/ui/bearing_page.h"
#include "core/colours_fonts.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "core/ui/message_dialogs.h"
#include "model/item_list.h"
#include "platform/user_interaction.h"
#include "sections/steel_section.h"
#include "steelbeam/ui/web_opening_page.h"
#include "steelbeam/ui/web_opening_window.h"
#include "steelbeam/web_opening_part.h"
#include "support/loads_grid.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/test_env.h"

namespace {

using wmtest::PumpUntil;
using wmtest::SettleWithWindowManager;
using wmtest::WaitPlaced;
using wmtest::WmFrame;

wmtest::WmSession* const Wm = wmtest::Wm();

class DayJobWindows : public ::testing::Test {
protected:
  DayJobWindows() { RegisterSubsystems(); }
  void SetUp() override {
    if (!Wm->ready) GTEST_SKIP() << "no window manager to test under: " << Wm->why;
    InstallQtInteraction();
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
    win->setGeometry(0, 0, 1300, 700);
    WaitPlaced(win.get());
    ASSERT_TRUE(PumpUntil([this] { return win->frameGeometry() != win->geometry(); }))
        << "the main window was never framed";
  }
  void TearDown() override {
    if (!Wm->ready) return;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != win.get() && w->isVisible()) w->hide();
    testenv::SettleEvents();
    ResetItemListState();
    win.reset();
    RemoveQtInteraction();
  }

  // A new steel beam of Span m with 10 kN/m dead load, applied in its
  // editor as a user does it; the editor stays open.
  TBeam* NewSteelBeam(const QString& Span) {
    win->Action("acProjectAddSteelBeam")->trigger();
    testenv::SettleEvents();
    auto* beam = dynamic_cast<TBeam*>(ItemListInstance().Items(ItemListInstance().Count() - 1));
    TJxBeamEditDlg* ed = OpenBeamEditor();
    if (!beam || !ed || ed->CurItemId() != beam->Id()) return nullptr;
    WaitPlaced(ed);
    TBeamLoadsPage* p = ed->LoadsPage();
    p->edSpan->setText(Span);
    emit p->edSpan->textEdited(Span);
    p->SetCurrentCell(1, lcType);
    QTest::keyClick(p->Grid1, 'u');
    QTest::keyClick(p->Grid1, 'g');
    testui::TypeInLoadsGrid(p, 1, lcW1, "10");
    ed->ApplyButton()->click();
    testenv::SettleEvents();
    return beam;
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  std::unique_ptr<TMainWin> win;
};

}  // namespace

// At a 13 point dialog font the dialog's rows are taller than the screen:
// the dialog is held to the screen with its buttons on it, and what does not
// fit scrolls.
TEST_F(DayJobWindows, TheProjectDetailsDialogFitsTheScreen) {
  platform::TFont font;
  ApplyFontSetting(cfgDialogFont, &font);
  font.Size = 13;
  StoreFontSetting(cfgDialogFont, font);
  SetSettingInt(cfgPrjInfLeft, 300);
  SetSettingInt(cfgPrjInfTop, 20);
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  QRect frame, ok;
  int natural = 0, reached = 0;
  std::vector<std::string> cutOff;
  {
    wmtest::Answers answers;
    answers.Expect("TPRJDetailsDlg", [&](QWidget* d) {
      WaitPlaced(d);
      SettleWithWindowManager();
      frame = WmFrame(d);
      QPushButton* cancel = nullptr;
      for (QPushButton* b : d->findChildren<QPushButton*>()) {
        if (b->text().remove('&') == "OK") ok = QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
        if (b->text().remove('&') == "Cancel") cancel = b;
      }
      // The rows' own height, whatever holds them.
      if (QWidget* field = d->findChild<QWidget*>("edField1"); field && field->parentWidget())
        natural = field->parentWidget()->sizeHint().height();
      // Every control reached by Tab is shown whole while it has the focus.
      // (The key goes to the control's holder, so that the notes box takes
      // it as a move, not as a tab typed.)
      wmtest::Activate(d);
      QWidget* first = QApplication::focusWidget();
      for (int i = 0; i < 60 && QApplication::focusWidget(); ++i) {
        QWidget* f = QApplication::focusWidget();
        // Its rect cut by every holder's, up to the dialog.
        QRect shown = f->rect();
        for (QWidget* w = f; w != d && w->parentWidget(); w = w->parentWidget())
          shown = w->parentWidget()->rect() & shown.translated(w->pos());
        if (f->window() == d && shown.size() != f->size()) {
          const auto* b = qobject_cast<QAbstractButton*>(f);
          cutOff.push_back(b ? b->text().toStdString() : f->objectName().toStdString());
        }
        QTest::keyClick(f->parentWidget() ? f->parentWidget() : f, Qt::Key_Tab);
        testenv::SettleEvents(1);
        ++reached;
        if (QApplication::focusWidget() == first) break;
      }
      wmtest::Click(cancel);
    });
    win->Action("acProjectInfo")->trigger();
    testenv::SettleEvents();
    PumpUntil([&] { return answers.Waiting().empty() && !QApplication::activeModalWidget(); });
  }
  ASSERT_FALSE(frame.isEmpty()) << "the dialog never showed";
  ASSERT_GT(natural, work.height()) << "the case needs rows taller than the screen";
  EXPECT_TRUE(work.contains(frame)) << "project details at " << frame.y() << " + " << frame.height()
                                    << " on a screen " << work.height() << " high";
  EXPECT_TRUE(work.contains(ok)) << "OK at " << ok.y() << " + " << ok.height();
  EXPECT_GT(reached, 10) << "Tab went round too few controls";
  EXPECT_TRUE(cutOff.empty()) << "not shown whole at the focus: " << ::testing::PrintToString(cutOff);
}

// A 4 m steel beam with a 150 mm circular opening at 1.5 m: its window draws
// the opening round. The fill's bounding box is as wide as it is high (150 mm
// both ways at one scale, 3 px for outline and rounding), its middle is
// filled and its corners are not (a square's are).
TEST_F(DayJobWindows, ACircularOpeningIsDrawnRound) {
  TBeam* beam = NewSteelBeam("4");
  ASSERT_NE(beam, nullptr);
  TJxBeamEditDlg* ed = OpenBeamEditor();
  ed->ChooseTab(3);
  testenv::SettleEvents();
  auto* page = qobject_cast<TWebOpeningPage*>(ed->Page(bepOpenings));
  ASSERT_NE(page, nullptr);
  for (QPushButton* b : page->findChildren<QPushButton*>())
    if (b->text() == "Add") wmtest::Click(b);
  ASSERT_EQ(page->HoleList()->count(), 1);
  auto* circle = qobject_cast<QRadioButton*>(page->Shape()->button(hsCircle));
  ASSERT_NE(circle, nullptr);
  wmtest::Click(circle);
  page->X1()->setValue(1.5);
  page->HoleWidth()->setValue(150);
  ed->ApplyButton()->click();
  testenv::SettleEvents();
  TJxHoleList* list = OpeningsOf(beam->Id());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Count(), 1);
  ASSERT_EQ(list->GetHole(0)->PosData->Shape, hsCircle);
  TWebOpeningsForm* f = FindOpeningsForm(list->WinNo);
  ASSERT_NE(f, nullptr);
  WaitPlaced(f->window());
  SettleWithWindowManager();
  const QImage img = f->Drawing()->grab().toImage();
  const platform::TColor fill = LightenColor(GetSettingColor(cfgDwgColourBeamFlangeEdge), 8);
  const QColor want(fill & 0xFF, (fill >> 8) & 0xFF, (fill >> 16) & 0xFF);
  auto filled = [&](int x, int y) {
    const QColor c = img.pixelColor(x, y);
    return std::abs(c.red() - want.red()) < 8 && std::abs(c.green() - want.green()) < 8 &&
           std::abs(c.blue() - want.blue()) < 8;
  };
  // Where the drawing puts the opening: s = min(W/(1000 L + 400), H/(1.15 D
  // + 100)) px/mm, R1 at 200 s (or the span centred), the opening centred on
  // the web: half-way along its left half, x = 1500 + 150/4 mm, y = D/2.
  auto* sec = ParamToRef<TBaseStlSection>(SendToMainForm(WM_APP_GETSTEELSECTION, beam->Id()));
  ASSERT_NE(sec, nullptr);
  const double D = sec->Depth;
  const double sx = img.width() / 4400.0, sy = img.height() / (1.15 * D + 100), sc = std::min(sx, sy);
  const double X0 = sy > sx ? std::nearbyint(200 * sc) : std::nearbyint((img.width() - 4000 * sc) / 2);
  const QPoint seed(static_cast<int>(X0 + 1537.5 * sc), static_cast<int>(std::nearbyint(0.75 * D * sc)));
  ASSERT_TRUE(filled(seed.x(), seed.y())) << "no opening at " << seed.x() << ", " << seed.y();
  // The opening's fill, as one piece from there.
  int x0 = seed.x(), x1 = x0, y0 = seed.y(), y1 = y0;
  std::vector<char> seen(static_cast<std::size_t>(img.width() * img.height()), 0);
  std::vector<QPoint> todo{seed};
  while (!todo.empty()) {
    const QPoint p = todo.back();
    todo.pop_back();
    if (p.x() < 0 || p.y() < 0 || p.x() >= img.width() || p.y() >= img.height()) continue;
    char& mark = seen[static_cast<std::size_t>(p.y() * img.width() + p.x())];
    if (mark || !filled(p.x(), p.y())) continue;
    mark = 1;
    x0 = std::min(x0, p.x()), x1 = std::max(x1, p.x()), y0 = std::min(y0, p.y()), y1 = std::max(y1, p.y());
    for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) todo.push_back(p + d);
  }
  ASSERT_GT(x1 - x0, 20) << "no opening drawn";
  EXPECT_NEAR(x1 - x0, y1 - y0, 3);
  const int inset = (x1 - x0) / 10;
  for (auto [x, y] : {std::pair{x0 + inset, y0 + inset},
                      {x1 - inset, y0 + inset},
                      {x0 + inset, y1 - inset},
                      {x1 - inset, y1 - inset}})
    EXPECT_FALSE(filled(x, y)) << "corner " << x << ", " << y << " filled: drawn square";
}

// A padstone length typed with a slip, 21044 mm for 2104: Apply says why it is
// refused, the bearing keeps what it had and the page keeps the edit to mend.
TEST_F(DayJobWindows, APadstoneLengthNoPadstoneHasIsRefusedAtApply) {
  TBeam* beam = NewSteelBeam("4");
  ASSERT_NE(beam, nullptr);
  TJxBeamEditDlg* ed = OpenBeamEditor();
  ed->ChooseTab(2);
  testenv::SettleEvents();
  auto* page = qobject_cast<TBearingPage*>(ed->Page(bepSteelBearings));
  ASSERT_NE(page, nullptr);
  TBearingPage::TBearingControls& r1 = page->Bear[1];
  wmtest::Click(r1.TypeButtons[btypPadstone]);
  wmtest::Activate(ed);
  r1.Len->setFocus(Qt::TabFocusReason);
  r1.Len->selectAll();
  QTest::keyClicks(r1.Len, "21044");
  ASSERT_EQ(r1.Len->value(), 21044) << "typed as the user typed it";
  std::string title, text;
  {
    wmtest::Answers answers;
    answers.Expect("TNxaTaskDialog", [&](QWidget* box) {
      title = box->windowTitle().toStdString();
      text = wmtest::BoxTexts(box);
      wmtest::Click(box->findChild<QPushButton*>("bt1"));
    });
    ed->ApplyButton()->click();
    testenv::SettleEvents();
    PumpUntil([&] { return answers.Waiting().empty() && !QApplication::activeModalWidget(); });
  }
  EXPECT_TRUE(title.find("Padstone length") != std::string::npos ||
              text.find("Padstone length") != std::string::npos)
      << title << " " << text;
  EXPECT_NE(text.find("Bearing R1: a padstone 21044 mm long is longer than any padstone (at most 3000 mm)"),
            std::string::npos)
      << text;
  TBearings* b = beam->StlBeam()->Bearings();
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b->Data.BearLen[1], 21044);
  EXPECT_TRUE(ed->ApplyButton()->isEnabled()) << "the edit is kept to mend";
  EXPECT_EQ(r1.Len->value(), 21044);
}

// A beam added as loads only (Ctrl+B) and made steel in the editor: the
// first Recalc on its bearings applies the page, which brings the beam's steel
// sheet forward in place of its loads sheet, and says what it did. The
// editor, which follows the window in front to its item, stays on the
// bearings once the box is answered.
TEST_F(DayJobWindows, RecalcOnTheBearingsLeavesTheEditorThere) {
  win->Action("acProjectAddLoadsOnlyBeam")->trigger();
  testenv::SettleEvents();
  auto* beam = dynamic_cast<TBeam*>(ItemListInstance().Items(ItemListInstance().Count() - 1));
  ASSERT_NE(beam, nullptr);
  TJxBeamEditDlg* ed = OpenBeamEditor();
  ASSERT_TRUE(ed && ed->CurItemId() == beam->Id());
  wmtest::Activate(ed);
  TBeamLoadsPage* p = ed->LoadsPage();
  wmtest::TypeInto(p->edSpan, "4");
  p->SetCurrentCell(1, lcType);
  QTest::keyClick(p->Grid1, 'u');
  QTest::keyClick(p->Grid1, 'g');
  testui::TypeInLoadsGrid(p, 1, lcW1, "10");
  ed->ApplyButton()->click();
  testenv::SettleEvents();
  ASSERT_EQ(win->ActiveChild(), testenv::ItemViewer(beam->WinNo())) << "the loads sheet in front";
  p->acoBeamType->setCurrentIndex(1);  // "Steel"
  emit p->acoBeamType->activated(1);
  testenv::SettleEvents();
  ASSERT_EQ(beam->What(), whStlBeam);
  ed->ChooseTab(2);
  testenv::SettleEvents();
  ASSERT_EQ(ed->PageShown(), bepSteelBearings);
  auto* page = qobject_cast<TBearingPage*>(ed->Page(bepSteelBearings));
  ASSERT_NE(page, nullptr);
  wmtest::Click(page->Bear[1].TypeButtons[btypPadstone]);
  std::string text;
  {
    wmtest::Answers answers;
    answers.Expect("TNxaTaskDialog", [&](QWidget* box) {
      text = wmtest::BoxTexts(box);
      QTest::keyClick(box, Qt::Key_Return);
    });
    wmtest::Click(page->Bear[1].Recalc);
    testenv::SettleEvents();
    PumpUntil([&] { return answers.Waiting().empty() && !QApplication::activeModalWidget(); });
  }
  SettleWithWindowManager();
  EXPECT_NE(text.find("Bearing recalculated"), std::string::npos) << text;
  EXPECT_EQ(win->ActiveChild(), testenv::ItemViewer(beam->WinNo() + 1)) << "the steel sheet in front";
  EXPECT_EQ(ed->CurItemId(), beam->Id());
  EXPECT_EQ(ed->PageShown(), bepSteelBearings);
  // The user reads the sheet, and goes back to the editor.
  wmtest::Activate(win.get());
  SettleWithWindowManager();
  wmtest::Activate(ed);
  SettleWithWindowManager();
  EXPECT_EQ(ed->CurItemId(), beam->Id());
  EXPECT_EQ(ed->PageShown(), bepSteelBearings);
}
