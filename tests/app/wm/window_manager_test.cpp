// The program's windows under a real window manager (openbox on a 1366 x 768
// Xvfb display of the test's own), where frames, stacking and focus are the
// window manager's: an editor opens where it was left, boxes and help stay
// above the window they were raised from, and windows open on the screen.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/subsystems.h"
#include "app/wm/wm_session.h"
#include "beam/beam.h"
#include "beam/ui/beam_editor.h"
#include "beam/ui/beam_editor_loads_page.h"
#include "columns/ui/post_editor.h"
#include "columns/ui/stanchion_editor.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/help_window.h"
#include "core/ui/main_win.h"
#include "core/ui/message_dialogs.h"
#include "model/item_list.h"
#include "model/ui/viewer.h"
#include "platform/user_interaction.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/paint_count.h"
#include "support/test_env.h"
#include "support/x_session.h"

namespace {

using wmtest::ExpectFrameHolds;
using wmtest::PumpUntil;
using wmtest::SettleWithWindowManager;
using wmtest::WaitPlaced;
using wmtest::WmFrame;
using wmtest::WmFrameAt;

wmtest::WmSession* const Wm = wmtest::Wm();

class UnderWindowManager : public ::testing::Test {
protected:
  UnderWindowManager() { RegisterSubsystems(); }
  void SetUp() override {
    if (!Wm->ready) GTEST_SKIP() << "no window manager to test under: " << Wm->why;
    InstallQtInteraction();
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
    win->setGeometry(0, 0, 1300, 700);
    WaitPlaced(win.get());
    // Windows opened later allow for the main window's frame: on a busy
    // machine it comes well after the window holds still.
    ASSERT_TRUE(PumpUntil([this] { return win->frameGeometry() != win->geometry(); }))
        << "the main window was never framed";
  }
  void TearDown() override {
    if (!Wm->ready) return;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != win.get() && w->isVisible()) w->hide();
    delete HelpWindow();
    testenv::SettleEvents();
    win.reset();
    RemoveQtInteraction();
  }

  // The main window maximised on the 1366 x 768 screen, as the window
  // manager has it.
  void Maximise() {
    win->showMaximized();
    ASSERT_TRUE(PumpUntil([this] { return win->isMaximized() && WmFrame(win.get()).width() >= 1300; }))
        << "never maximised";
  }

  // The position of W in the window manager's stack (higher is nearer the top); -1 when absent.
  static int StackPlace(QWidget* W) {
    const std::vector<unsigned long> ids = Wm->session.Stacking();
    const auto at = std::find(ids.begin(), ids.end(), static_cast<unsigned long>(W->winId()));
    return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
  }

  // The editor shown, active and above the main window in the window
  // manager's stack, once the window manager has done what it was asked.
  void ExpectOnTopAndActive(QWidget* Ed) {
    ASSERT_TRUE(Ed->isVisible());
    SettleWithWindowManager();
    EXPECT_EQ(QApplication::activeWindow(), Ed) << "the editor is not active";
    EXPECT_GT(StackPlace(Ed), StackPlace(win.get()));
  }
  static void Unchanged(TJxBeamEditDlg* Ed) {
    for (int page = 0; page < BeamEditorPageCount; ++page)
      if (Ed->Page(page)) Ed->Page(page)->SetChanged(false);
  }

  TJxBeamEditDlg* EditBeam(TBaseItem* Beam) {
    Beam->Edit();
    testenv::SettleEvents();
    TJxBeamEditDlg* ed = OpenBeamEditor();
    EXPECT_NE(ed, nullptr);
    return ed;
  }

  // Presses the button captioned Caption on the next modal box that opens;
  // the timer that waits for it, to be stopped when no box came.
  static QPointer<QTimer> AnswerNextBox(const QString& Caption, std::string* Title = nullptr) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, Caption, Title] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box || !box->isVisible()) return;
      timer->stop();
      timer->deleteLater();
      if (Title) *Title = box->windowTitle().toStdString();
      for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
        if (b->text().remove('&') == Caption) {
          b->click();
          return;
        }
      ADD_FAILURE() << "no " << Caption.toStdString() << " button";
    });
    timer->start();
    return timer;
  }

  // The editor form shown, once the window manager has placed it; null when none came.
  QPointer<QWidget> ShownEditor() {
    QPointer<QWidget> ed;
    if (!PumpUntil([&] {
          ed = win->FindEditorForm();
          return ed && ed->isVisible();
        }))
      return nullptr;
    WaitPlaced(ed);
    SettleWithWindowManager();
    return ed;
  }

  // Types into the editor's first field (the text page's memo, or the first
  // field open to typing), presses Apply and waits for all it does. Taken
  // back: "1" typed and rubbed out, an edit that leaves every value as it was.
  static void TypeAndApply(QWidget* Ed, bool TakenBack) {
    QPushButton* apply = nullptr;
    for (QPushButton* b : Ed->findChildren<QPushButton*>())
      if (b->text().remove('&') == "Apply") apply = b;
    QWidget* field = Ed->findChild<QWidget*>("Memo1");
    for (QLineEdit* e : Ed->findChildren<QLineEdit*>())
      if (!field && e->isVisible() && e->isEnabled() && !e->isReadOnly()) field = e;
    ASSERT_TRUE(apply && field) << "no Apply or field in " << Ed->metaObject()->className();
    field->setFocus();
    QTest::keyClicks(field, TakenBack ? "1" : "A");
    if (TakenBack) QTest::keyClick(field, Qt::Key_Backspace);
    testenv::SettleEvents();
    apply->click();
    testenv::SettleEvents();
    PumpUntil([] { return QApplication::activeModalWidget() == nullptr; });
    SettleWithWindowManager();
  }

  // Closed for good, any edit left abandoned.
  static void CloseAbandoning(QPointer<QWidget> Ed) {
    QPointer<QTimer> answer = AnswerNextBox("Abandon changes");
    Ed->close();
    testenv::SettleEvents();
    PumpUntil([&] { return !Ed || !Ed->isVisible(); });
    if (answer) answer->deleteLater();
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  std::unique_ptr<TMainWin> win;
};

}  // namespace

// The frame comes back where the user left it, title bar and all, however
// often the editor is opened: as the window manager itself reports it.
TEST_F(UnderWindowManager, TheBeamEditorOpensWhereItWasLeft) {
  TBaseItem* beam = ItemListInstance().CreateItem(whLdOnlyBeam);
  TJxBeamEditDlg* ed = EditBeam(beam);
  ASSERT_NE(ed, nullptr);
  WaitPlaced(ed);
  ASSERT_TRUE(PumpUntil([ed] { return WmFrameAt(ed).has_value(); })) << "never framed";
  // Dragged by the user to a place of their own.
  const QPoint left(180, 120);
  Wm->session.MoveFrameAsUser(ed->winId(), left.x(), left.y());
  ASSERT_TRUE(PumpUntil([ed, left] { return WmFrameAt(ed) == left; }))
      << "the window manager did not move it";
  ed->close();
  testenv::SettleEvents();
  for (int opening = 2; opening <= 8; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening));
    ed = EditBeam(beam);
    ASSERT_NE(ed, nullptr);
    ExpectFrameHolds(ed, left);
    ed->close();
    testenv::SettleEvents();
  }
}

// A notice shown over the main window has painted its lines by the time the
// work it announces goes on, though the window manager places it first: shown
// from hidden (as an open's first notice and Tile All's are), it is on the
// screen and painted when ShowFlashMessage returns, each time.
TEST_F(UnderWindowManager, ANoticeHasPaintedBeforeTheWorkItAnnouncesGoesOn) {
  // A minute at most, as a hang guard: however busy the machine, the notice
  // is waited for until it is on the screen.
  struct TLongWait {
    int Was = std::exchange(FlashExposeWaitMs(), 60000);
    ~TLongWait() { FlashExposeWaitMs() = Was; }
  } longWait;
  testui::TPaintCount count;
  ShowFlashMessage("Steel data loaded", "", 1500);
  const QPointer<TFlashMessage> flash = TFlashMessage::Current();
  ASSERT_NE(flash, nullptr);
  flash->Line1()->installEventFilter(&count);
  for (const char* line1 :
       {"Loading project: Please wait", "Tiling item windows", "Loading project: Please wait"}) {
    KillFlashMessages();
    SettleWithWindowManager();
    ASSERT_NE(flash, nullptr);
    ASSERT_FALSE(flash->isVisible());
    const int before = count.Paints;
    ShowFlashMessage(line1, "", 1500);
    ASSERT_EQ(TFlashMessage::Current(), flash.data());
    EXPECT_TRUE(flash->windowHandle() && flash->windowHandle()->isExposed()) << line1;
    EXPECT_GT(count.Paints, before) << line1;
  }
  flash->Line1()->removeEventFilter(&count);
  KillFlashMessages();
}

// A window hidden and shown again, as the help is, comes back where the user
// left it, however often.
TEST_F(UnderWindowManager, AWindowShownAgainComesBackWhereItWasLeft) {
  ShowHelpTopic(100013);
  QWidget* help = HelpWindow();
  ASSERT_NE(help, nullptr);
  WaitPlaced(help);
  ASSERT_TRUE(PumpUntil([help] { return WmFrameAt(help).has_value(); })) << "never framed";
  // A place where the whole frame is on the screen, so it is kept as it is.
  const QPoint left(240, 50);
  ASSERT_LE(left.y() + WmFrame(help).height(), help->screen()->availableGeometry().bottom() + 1);
  Wm->session.MoveFrameAsUser(help->winId(), left.x(), left.y());
  ASSERT_TRUE(PumpUntil([help, left] { return WmFrameAt(help) == left; }))
      << "the window manager did not move it";
  // The user's next action reaches the program after the move.
  SettleWithWindowManager();
  for (int showing = 2; showing <= 4; ++showing) {
    SCOPED_TRACE("shown " + std::to_string(showing) + " times");
    help->hide();
    SettleWithWindowManager();
    ShowHelpTopic(100013);
    ASSERT_EQ(HelpWindow(), help);
    ExpectFrameHolds(help, left);
  }
}

// After Cancel to the change question (on Close, or on another tab) the
// editor is the window on top and active, not hidden behind the main window.
TEST_F(UnderWindowManager, TheEditorStaysOnTopAfterItsQuestion) {
  TBaseItem* beam = ItemListInstance().CreateItem(whStlBeam);
  TJxBeamEditDlg* ed = EditBeam(beam);
  ASSERT_NE(ed, nullptr);
  WaitPlaced(ed);
  const struct {
    const char* What;
    std::function<void()> Ask;
  } askers[] = {
      {"Close", [ed] { ed->close(); }},
      {"another tab", [ed] { ed->ChooseTab(1); }},
  };
  for (const auto& a : askers) {
    SCOPED_TRACE(a.What);
    TBeamLoadsPage* p = ed->LoadsPage();
    p->edBeamLocation->setText("Edited");
    emit p->edBeamLocation->textEdited("Edited");
    std::string title;
    AnswerNextBox("Cancel", &title);
    a.Ask();
    testenv::SettleEvents();
    EXPECT_FALSE(title.empty()) << "no question was asked";
    ExpectOnTopAndActive(ed);
  }
  Unchanged(ed);

  // A load that cannot be worked out: the box that says so, then the editor again.
  TBeamLoadsPage* p = ed->LoadsPage();
  p->SetCell(1, lcType, "U");
  p->SetCell(1, lcDur, "G");
  p->SetCell(1, lcW1, "12/0");
  std::string title;
  // The correction box: the load typed again as a number.
  auto* fix = new QTimer;
  fix->setInterval(10);
  QObject::connect(fix, &QTimer::timeout, [fix] {
    QWidget* box = QApplication::activeModalWidget();
    auto* line = box ? box->findChild<QLineEdit*>("ExprLine") : nullptr;
    if (!line || !box->isVisible()) return;
    fix->stop();
    fix->deleteLater();
    line->setText("12");
  });
  fix->start();
  AnswerNextBox("OK", &title);
  ed->ApplyButton()->click();
  testenv::SettleEvents();
  PumpUntil([] { return QApplication::activeModalWidget() == nullptr; });
  EXPECT_FALSE(title.empty()) << "no box";
  ExpectOnTopAndActive(ed);
  Unchanged(ed);
}

// Cancel to the question a column or text editor asks when it is closed
// with changes keeps that editor on top and active, as the beam editor is.
TEST_F(UnderWindowManager, EveryEditorStaysOnTopAfterItsCloseQuestion) {
  const struct {
    const char* Add;
    std::function<QWidget*(QWidget*)> Field;  // a field typed into, which changes the item
  } editors[] = {
      {"acProjectAddStanch",
       [](QWidget* E) -> QWidget* {
         auto* s = qobject_cast<TJxStanchEditDlg*>(E);
         return s ? s->edLocation : nullptr;
       }},
      {"acProjectAddPost",
       [](QWidget* E) -> QWidget* {
         auto* p = qobject_cast<TJxPostEditDlg*>(E);
         return p ? p->edLocation : nullptr;
       }},
      {"acProjectAddText", [](QWidget* E) { return E->findChild<QWidget*>("Memo1"); }},
  };
  for (const auto& e : editors) {
    SCOPED_TRACE(e.Add);
    win->Action(e.Add)->trigger();
    testenv::SettleEvents();
    QPointer<QWidget> ed;
    ASSERT_TRUE(PumpUntil([&] {
      ed = QApplication::activeWindow();
      return ed && ed != win.get() && ed->isVisible();
    })) << "no editor";
    WaitPlaced(ed);
    QWidget* field = e.Field(ed);
    ASSERT_NE(field, nullptr) << ed->metaObject()->className();
    field->setFocus();
    QTest::keyClicks(field, "Edited");
    testenv::SettleEvents();
    std::string title;
    AnswerNextBox("Cancel", &title);
    ed->close();
    testenv::SettleEvents();
    EXPECT_FALSE(title.empty()) << "no question was asked";
    ASSERT_TRUE(ed) << "Cancel closed the editor";
    ExpectOnTopAndActive(ed);
    // Closed for good, the edits abandoned.
    AnswerNextBox("Abandon changes");
    ed->close();
    testenv::SettleEvents();
    PumpUntil([&] { return !ed || !ed->isVisible(); });
  }
}

// Help asked for from a modal dialog opens above it.
TEST_F(UnderWindowManager, HelpFromTheUserSetupOpensAboveIt) {
  // The help belongs to the dialog and goes with it: what it showed is kept here.
  bool helpShown = false;
  int helpPlace = -1, setupPlace = -1;
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [&, timer] {
    QWidget* setup = QApplication::activeModalWidget();
    if (!setup || !setup->isVisible() || qobject_cast<TTaskBox*>(setup)) return;
    timer->stop();
    timer->deleteLater();
    WaitPlaced(setup);
    for (QPushButton* b : setup->findChildren<QPushButton*>())
      if (b->text().remove('&') == "Help") b->click();
    QWidget* help = HelpWindow();
    helpShown = help != nullptr;
    if (help) {
      WaitPlaced(help);
      PumpUntil([&] { return StackPlace(help) > StackPlace(setup); });
      helpPlace = StackPlace(help);
      setupPlace = StackPlace(setup);
    }
    setup->close();
  });
  timer->start();
  win->Action("mngUserSetup")->trigger();
  testenv::SettleEvents();
  ASSERT_TRUE(helpShown) << "the setup's Help opened no help";
  EXPECT_GT(helpPlace, setupPlace);
}

// Editors and dialogs open with their frames wholly on the 1366 x 768
// screen, as the window manager reports them: where they were kept low on
// the screen, or taller than it, they are moved up and made smaller, to
// their least size if need be.
TEST_F(UnderWindowManager, WindowsOpenWhollyOnTheScreen) {
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  win->Action("acProjectAddAngleCleatConn")->trigger();
  testenv::SettleEvents();
  QWidget* conn = win->FindEditorForm();
  ASSERT_NE(conn, nullptr);
  ASSERT_TRUE(PumpUntil([conn] { return conn->isVisible(); }))
      << conn->metaObject()->className() << " " << conn->windowTitle().toStdString();
  WaitPlaced(conn);
  SettleWithWindowManager();
  QRect frame = WmFrame(conn);
  EXPECT_TRUE(work.contains(frame)) << "angle cleat editor at " << frame.y() << " + " << frame.height();
  conn->close();
  testenv::SettleEvents();

  // Project details for a new project, kept where a shorter one was left.
  SetSettingInt(cfgPrjInfLeft, 300);
  SetSettingInt(cfgPrjInfTop, 200);
  QRect details;
  int natural = 0;
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [&, timer] {
    QWidget* d = QApplication::activeModalWidget();
    if (!d || !d->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    WaitPlaced(d);
    SettleWithWindowManager();
    details = WmFrame(d);
    // All its rows: it can be made lower, with them scrolling.
    natural = d->sizeHint().height();
    d->close();
  });
  timer->start();
  win->Action("acProjectInfo")->trigger();
  testenv::SettleEvents();
  ASSERT_FALSE(details.isEmpty());
  EXPECT_GT(200 + natural, work.bottom()) << "the dialog would fit where it was kept";
  EXPECT_TRUE(work.contains(details)) << "project details at " << details.y() << " + " << details.height();

  // The beam editor kept taller than the screen.
  SetSettingInt(cfgBeamEditTop, 300);
  SetSettingInt(cfgBeamEditHeight, work.height() + 100);
  TJxBeamEditDlg* ed = EditBeam(ItemListInstance().CreateItem(whLdOnlyBeam));
  ASSERT_NE(ed, nullptr);
  WaitPlaced(ed);
  SettleWithWindowManager();
  frame = WmFrame(ed);
  EXPECT_TRUE(work.contains(frame)) << "beam editor at " << frame.y() << " + " << frame.height();
  ed->close();
  testenv::SettleEvents();
}

// Every editor belongs to the main window as the window manager sees it
// (transient for it, not for a hidden window of the toolkit's), so that with
// the main window maximised a click on it leaves the editor above it, unapplied
// changes and all.
TEST_F(UnderWindowManager, EditorsStayAboveTheMaximisedMainWindowWhenItIsClicked) {
  ASSERT_NO_FATAL_FAILURE(Maximise());
  SettleWithWindowManager();
  const unsigned long mainId = static_cast<unsigned long>(win->winId());
  for (const char* add : {"acProjectAddSteelBeam", "acProjectAddStanch", "acProjectAddPost",
                          "acProjectAddText", "acProjectAddAngleCleatConn"}) {
    SCOPED_TRACE(add);
    win->Action(add)->trigger();
    testenv::SettleEvents();
    QPointer<QWidget> ed;
    ASSERT_TRUE(PumpUntil([&] {
      ed = win->FindEditorForm();
      return ed && ed->isVisible();
    })) << "no editor";
    WaitPlaced(ed);
    SettleWithWindowManager();
    EXPECT_EQ(Wm->session.TransientFor(static_cast<unsigned long>(ed->winId())), mainId)
        << ed->metaObject()->className();
    if (auto* beam = qobject_cast<TJxBeamEditDlg*>(ed.data())) {
      TBeamLoadsPage* p = beam->LoadsPage();
      p->edBeamLocation->setText("Edited");
      emit p->edBeamLocation->textEdited("Edited");
    }
    // The user clicks the main window: the window manager activates and raises it.
    Wm->session.ActivateAsUser(mainId);
    ASSERT_TRUE(PumpUntil([this] { return QApplication::activeWindow() == win.get(); }))
        << "the main window was never activated";
    SettleWithWindowManager();
    EXPECT_GT(StackPlace(ed), StackPlace(win.get())) << "the editor went behind the main window";
    if (auto* beam = qobject_cast<TJxBeamEditDlg*>(ed.data())) Unchanged(beam);
    ed->close();
    testenv::SettleEvents();
    PumpUntil([&] { return !ed || !ed->isVisible(); });
  }
  win->showNormal();
}

namespace {

// On the next modal box: F1 pressed where the focus is, the help page it
// opened kept in Page (empty for none) and the box's title in Title, then
// the button captioned Caption pressed.
void HelpThenAnswer(const QString& Caption, std::string* Page, std::string* Title) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, Caption, Page, Title] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || !box->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    *Title = box->windowTitle().toStdString();
    delete HelpWindow();
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == box ? focus : box, Qt::Key_F1);
    testenv::SettleEvents();
    *Page = HelpWindow() && HelpWindow()->isVisible() ? HelpWindowPage() : std::string();
    for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
      if (b->text().remove('&') == Caption) {
        b->click();
        return;
      }
    ADD_FAILURE() << "no " << Caption.toStdString() << " button";
  });
  timer->start();
}

}  // namespace

// F1 in a question box the main window asks opens the help of the window the
// user is in there, as F1 in that window does; without one, the contents.
// Each box is titled with the program's name.
TEST_F(UnderWindowManager, F1InEveryQuestionBoxOpensTheHelpOfTheWindowThatAsked) {
  TBaseItem* beam = ItemListInstance().CreateItem(whStlBeam);
  beam->Disp(true);
  testenv::SettleEvents();
  QWidget* sheet = win->ActiveChild();
  ASSERT_NE(sheet, nullptr);
  sheet->setFocus();
  QTest::keyClick(sheet, Qt::Key_F1);
  testenv::SettleEvents();
  const std::string sheetHelp = HelpWindowPage();
  ASSERT_FALSE(sheetHelp.empty()) << "F1 in the sheet opens no help";
  ASSERT_NE(sheetHelp, "index.html");
  delete HelpWindow();

  std::string page, title;
  HelpThenAnswer("No", &page, &title);
  SendToMainForm(WM_APP_CUTITEM, 0);
  testenv::SettleEvents();
  EXPECT_EQ(title, "Lintora") << "Cut item 1?";
  EXPECT_EQ(page, sheetHelp) << "Cut item 1?";
  ASSERT_EQ(ProjectItemCount(), 1);

  SetSettingBool(cfgExitPrompt, true);
  page.clear();
  HelpThenAnswer("No", &page, &title);
  win->close();
  testenv::SettleEvents();
  EXPECT_TRUE(win->isVisible()) << "No closed the program";
  EXPECT_EQ(page, sheetHelp) << "Exit?";
  SetSettingBool(cfgExitPrompt, false);

  // A project from elsewhere with a script page: the trust question as it opens.
  const std::string project = home.root + "/received.zvb";
  std::filesystem::copy_file(
      std::string(LINTORA_TEST_FIXTURES "/../../docs/screenshots/script_ide_fixture.zvb"), project);
  ItemListInstance().Items(0)->Disp(true);
  page.clear();
  title.clear();
  HelpThenAnswer("No", &page, &title);
  win->Project().SetModified(false);
  win->Project().OpenFile(project);
  testenv::SettleEvents();
  PumpUntil([] { return QApplication::activeModalWidget() == nullptr; });
  EXPECT_EQ(title, "Lintora") << "Run the scripts of this project?";
  EXPECT_FALSE(page.empty()) << "Run the scripts of this project?: F1 opened no help";
}

namespace {

// The sheet window of the item numbered Id that the user sees: the active
// one of its windows; its frame in the screen's coordinates.
QRect SheetFrameOf(TMainWin& Win, int Id) {
  QMdiSubWindow* s = Win.MdiArea()->activeSubWindow();
  TViewer* v = s ? qobject_cast<TViewer*>(s->widget()) : nullptr;
  if (!v || !v->AssocObj() || v->AssocObj()->Id() != Id) return {};
  return QRect(s->mapToGlobal(QPoint(0, 0)), s->size());
}

}  // namespace

// A new beam's sheet window holds still through the first Apply of its
// editor (and the next), for each kind of beam, with the main window
// maximised on the 1366 x 768 screen or not, and item windows expanded or
// left where they were placed.
TEST_F(UnderWindowManager, ASheetWindowHoldsStillOnTheFirstApply) {
  for (const bool expand : {false, true})
    for (const bool maximised : {false, true})
      for (const char* add : {"acProjectAddSteelBeam", "acProjectAddTimberBeam", "acProjectAddRCBeam",
                              "acProjectAddLoadsOnlyBeam"}) {
        SCOPED_TRACE(maximised ? "main window maximised" : "main window normal");
        SCOPED_TRACE(add);
        SCOPED_TRACE(expand ? "item windows expanded" : "item windows as placed");
        SetSettingBool(cfgExpandItemWindows, expand);
        if (maximised) {
          ASSERT_NO_FATAL_FAILURE(Maximise());
        }
        SettleWithWindowManager();
        const int before = ProjectItemCount();
        win->Action(add)->trigger();
        testenv::SettleEvents();
        ASSERT_EQ(ProjectItemCount(), before + 1);
        const int id = before + 1;
        TJxBeamEditDlg* ed = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
          ed = OpenBeamEditor();
          return ed && ed->isVisible() && ed->CurItemId() == id;
        })) << "no editor on the new beam";
        WaitPlaced(ed);
        SettleWithWindowManager();
        const QRect mainFrame = WmFrame(win.get());
        QRect sheet;
        ASSERT_TRUE(PumpUntil([&] { return !(sheet = SheetFrameOf(*win, id)).isEmpty(); }))
            << "no sheet window";
        TBeamLoadsPage* p = ed->LoadsPage();
        p->edSpan->setText("6");
        emit p->edSpan->textEdited("6");
        p->SetCell(1, lcType, "U");
        p->SetCell(1, lcDur, "G");
        p->SetCell(1, lcW1, "12");
        for (int apply = 1; apply <= 2; ++apply) {
          SCOPED_TRACE("Apply " + std::to_string(apply));
          if (apply == 2) p->SetCell(1, lcW1, "14");
          ed->ApplyButton()->click();
          testenv::SettleEvents();
          PumpUntil([] { return QApplication::activeModalWidget() == nullptr; });
          SettleWithWindowManager();
          EXPECT_EQ(SheetFrameOf(*win, id), sheet);
          EXPECT_EQ(WmFrame(win.get()), mainFrame) << "the main window moved";
        }
        Unchanged(ed);
        ed->close();
        testenv::SettleEvents();
        if (maximised) win->showNormal();
      }
}

// The same for the other editors: a new item's sheet window holds still
// through its first Apply, a field of the editor typed into.
TEST_F(UnderWindowManager, EveryNewItemsSheetWindowHoldsStillOnItsFirstApply) {
  for (const bool maximised : {false, true})
    for (const char* add : {"acProjectAddStanch", "acProjectAddPost", "acProjectAddText",
                            "acProjectAddAngleCleatConn", "acProjectAddEndPlateConn",
                            "acProjectAddFinPlateConn", "acProjectAddEPSplice", "acProjectAddFPSplice"}) {
      SCOPED_TRACE(maximised ? "main window maximised" : "main window normal");
      SCOPED_TRACE(add);
      if (maximised) {
        ASSERT_NO_FATAL_FAILURE(Maximise());
      }
      SettleWithWindowManager();
      const int before = ProjectItemCount();
      win->Action(add)->trigger();
      testenv::SettleEvents();
      ASSERT_EQ(ProjectItemCount(), before + 1);
      const int id = before + 1;
      const QPointer<QWidget> ed = ShownEditor();
      ASSERT_TRUE(ed) << "no editor";
      QRect sheet;
      ASSERT_TRUE(PumpUntil([&] { return !(sheet = SheetFrameOf(*win, id)).isEmpty(); }))
          << "no sheet window";
      ASSERT_NO_FATAL_FAILURE(TypeAndApply(ed, false));
      EXPECT_EQ(SheetFrameOf(*win, id), sheet) << ed->metaObject()->className();
      CloseAbandoning(ed);
      if (maximised) win->showNormal();
    }
}

// An item opened from a file, its sheet shown where the file left it: the
// first Apply of its editor, the fields as they were, moves nothing.
TEST_F(UnderWindowManager, AnOpenedItemsSheetWindowHoldsStillOnItsFirstApply) {
  for (const bool maximised : {false, true})
    for (const char* name : {"steel_beams", "bearings", "openings", "stanchion", "connections", "splices",
                             "timber", "timber_posts", "rc_beams", "pages_fixture"}) {
      SCOPED_TRACE(maximised ? "main window maximised" : "main window normal");
      SCOPED_TRACE(name);
      if (maximised) {
        ASSERT_NO_FATAL_FAILURE(Maximise());
      }
      const std::string project = home.root + "/" + name + ".zvb";
      std::filesystem::copy_file(
          std::string(LINTORA_TEST_FIXTURES "/../../docs/screenshots/") + name + ".zvb", project,
          std::filesystem::copy_options::overwrite_existing);
      win->Project().SetModified(false);
      win->Project().OpenFile(project);
      testenv::SettleEvents();
      PumpUntil([] { return QApplication::activeModalWidget() == nullptr; });
      ASSERT_GT(ProjectItemCount(), 0);
      TBaseItem* item = ItemListInstance().Items(0);
      const int id = item->Id();
      item->Disp(true);
      testenv::SettleEvents();
      SettleWithWindowManager();
      item->Edit();
      testenv::SettleEvents();
      const QPointer<QWidget> ed = ShownEditor();
      ASSERT_TRUE(ed) << "no editor";
      QRect sheet;
      ASSERT_TRUE(PumpUntil([&] { return !(sheet = SheetFrameOf(*win, id)).isEmpty(); }))
          << "no sheet window";
      // Read half way down: the page stays where the user was reading.
      auto* viewer = qobject_cast<TViewer*>(win->MdiArea()->activeSubWindow()->widget());
      ASSERT_NE(viewer, nullptr);
      viewer->SetVertPosition(viewer->VertBar().Limit() / 2);
      const int reading = viewer->VertBar().Position;
      ASSERT_NO_FATAL_FAILURE(TypeAndApply(ed, true));
      EXPECT_EQ(SheetFrameOf(*win, id), sheet) << ed->metaObject()->className();
      if (win->MdiArea()->activeSubWindow() && win->MdiArea()->activeSubWindow()->widget() == viewer)
        EXPECT_EQ(viewer->VertBar().Position, reading) << "the page scrolled";
      else
        ADD_FAILURE() << "another window came to the front";
      CloseAbandoning(ed);
      if (maximised) win->showNormal();
    }
}
