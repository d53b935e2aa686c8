// F1 in the running program: each editor opens the help at its own topic,
// the main window at the contents, and Help > Contents and Search show the
// engineers' help (the read-me stays under Miscellaneous).

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <functional>
#include <memory>
#include <string>

#include "app/subsystems.h"
#include "beam/beam.h"
#include "beam/ui/beam_editor.h"
#include "core/ui/help_window.h"
#include "core/ui/main_win.h"
#include "core/ui/read_me_window.h"
#include "model/item_list.h"
#include "model/ui/viewer.h"
#include "platform/user_interaction.h"
#include "support/app_scope.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/modal.h"
#include "support/test_env.h"

namespace {

class HelpKeys : public ::testing::Test {
protected:
  HelpKeys() { RegisterSubsystems(); }
  void SetUp() override {
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != win.get() && w->isVisible() && w->inherits("QDialog")) w->hide();
    delete HelpWindow();
    testenv::SettleEvents();
    win.reset();
  }

  // The open window of class Name (a dialog, or the widget of an MDI child).
  static QWidget* OpenWindow(const char* Name) {
    for (QWidget* w : QApplication::allWidgets())
      if (w->isVisible() && w->inherits(Name)) return w;
    return nullptr;
  }

  // F1 pressed in the first edit field of W (else in W itself): the page the help shows.
  static std::string F1In(QWidget* W) {
    delete HelpWindow();
    QWidget* top = W->window();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    QWidget* target = W;
    for (QLineEdit* e : W->findChildren<QLineEdit*>())
      if (e->isVisible() && e->isEnabled()) {
        target = e;
        break;
      }
    target->setFocus();
    QTest::keyClick(target, Qt::Key_F1);
    testenv::SettleEvents();
    return HelpWindowPage();
  }

  TBaseItem* Edited(TItemTypes Kind) {
    TBaseItem* i = ItemListInstance().CreateItem(Kind);
    EXPECT_NE(i, nullptr);
    if (!i) return nullptr;
    i->Edit();
    testenv::SettleEvents();
    return i;
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
  std::unique_ptr<TMainWin> win;
};

}  // namespace

// The beam editor's Help follows the tab shown: each page its own topic.
TEST_F(HelpKeys, F1InTheBeamEditorOpensTheTopicOfItsPage) {
  struct Case {
    TItemTypes Kind;
    int Tab;
    const char* Page;
  };
  const Case cases[] = {
      {whStlBeam, 0, "loads.html#loads-page"},       {whStlBeam, 1, "steel_beams.html#steel-page"},
      {whStlBeam, 2, "bearings.html#bearings-page"}, {whTimBeam, 1, "timber_beams.html#timber-page"},
      {whRCBeam, 1, "rc_beams.html#rc-page"},
  };
  for (const Case& c : cases) {
    Edited(c.Kind);
    TJxBeamEditDlg* ed = OpenBeamEditor();
    ASSERT_NE(ed, nullptr) << c.Page;
    ed->ChooseTab(c.Tab);
    testenv::SettleEvents();
    EXPECT_EQ(F1In(ed), c.Page) << "tab " << c.Tab;
    for (int p = 0; p < BeamEditorPageCount; ++p)
      if (ed->Page(p)) ed->Page(p)->SetChanged(false);
    ed->close();
    testenv::SettleEvents();
  }
}

// The other editors: the column, the timber post and a splice.
TEST_F(HelpKeys, F1InEachItemEditorOpensItsTopic) {
  struct Case {
    TItemTypes Kind;
    const char* Window;
    const char* Page;
  };
  const Case cases[] = {
      {whStlCol, "TJxStanchEditDlg", "columns.html#stanchion-loads"},
      {whTimPost, "TJxPostEditDlg", "columns.html#timber-post"},
      {EPSplice, "TSpliceEditDlg", "splices.html#splices"},
  };
  for (const Case& c : cases) {
    Edited(c.Kind);
    QWidget* ed = OpenWindow(c.Window);
    ASSERT_NE(ed, nullptr) << c.Window;
    EXPECT_EQ(F1In(ed), c.Page) << c.Window;
    ed->hide();
    testenv::SettleEvents();
  }
}

// An output window asks for its own topic; the main window for the contents,
// as Help > Contents does; Search puts the cursor in the search field.
TEST_F(HelpKeys, OutputWindowsMainWindowAndTheHelpMenu) {
  ItemListInstance().CreateItem(whStlBeam);
  win->UpdateToolbarButtons();
  win->Action("acProjectSummary")->trigger();
  testenv::SettleEvents();
  auto* summary = qobject_cast<TViewer*>(win->ActiveChild());
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(F1In(summary), "sheets.html#summary");

  delete HelpWindow();
  QApplication::setActiveWindow(win.get());
  win->setFocus();
  QTest::keyClick(win.get(), Qt::Key_F1);
  testenv::SettleEvents();
  EXPECT_EQ(HelpWindowPage(), "index.html");

  delete HelpWindow();
  win->Action("acHelpContents")->trigger();
  EXPECT_EQ(HelpWindowPage(), "index.html");
  auto* text = HelpWindow()->findChild<QTextBrowser*>("HelpText");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->toPlainText().contains("Lintora Help"));
  // Not the developers' read-me.
  EXPECT_FALSE(text->toPlainText().contains("sanitizer"));
  win->Action("acHelpSearch")->trigger();
  testenv::SettleEvents();
  EXPECT_EQ(QApplication::focusWidget(), HelpWindow()->findChild<QLineEdit*>("edHelpFind"));
  EXPECT_EQ(ReadMeWindow(), nullptr);
}

// A calculation sheet, a diagram and the project manager ask for their own
// topics; a sheet whose maker names none opens "Reading a sheet".
TEST_F(HelpKeys, SheetsDiagramsAndTheProjectManagerOpenTheirTopics) {
  auto* beam = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(whLdOnlyBeam));
  ASSERT_NE(beam, nullptr);
  beam->Loads().SetSpan(4);
  beam->Disp(true);
  testenv::SettleEvents();
  auto* sheet = qobject_cast<TViewer*>(win->ActiveChild());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(F1In(sheet), "loads.html#loads-page");

  auto* plain = new TViewer(win->MdiArea());
  plain->ShowNormal();
  testenv::SettleEvents();
  EXPECT_EQ(F1In(plain), "sheets.html#reading");

  beam->ShowLoadDiag();
  testenv::SettleEvents();
  QWidget* diagram = OpenWindow("TChartForm");
  ASSERT_NE(diagram, nullptr);
  EXPECT_EQ(F1In(diagram), "loads.html#diagrams");

  win->Action("acProjectManager")->trigger();
  testenv::SettleEvents();
  QWidget* manager = OpenWindow("TProjectManager");
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(F1In(manager), "projects.html#project-manager");
}

// The tool windows of the Miscellaneous menu, which have no Help button: F1
// in the calculator's field, the steel section table and the calendar opens
// their topics.
TEST_F(HelpKeys, F1InTheCalculatorSectionDataAndCalendarOpensTheirTopics) {
  const struct {
    const char* Action;
    const char* Window;
    const char* Page;
  } cases[] = {
      {"acMiscCalc", "TCalculator", "projects.html#calculator"},
      {"acMiscShowStlSecData", "TSteelDataForm", "projects.html#section-data"},
      {"acMiscCalendar", "TCal", "projects.html#calendar"},
  };
  for (const auto& c : cases) {
    win->Action(c.Action)->trigger();
    testenv::SettleEvents();
    QWidget* w = OpenWindow(c.Window);
    ASSERT_NE(w, nullptr) << c.Window;
    EXPECT_EQ(F1In(w), c.Page) << c.Window;
    w->close();
    testenv::SettleEvents();
  }
}

// The page set-up windows that have no Help button: F1 opens their topics.
TEST_F(HelpKeys, F1InThePageSetUpWindowsOpensTheirTopics) {
  const struct {
    const char* Action;
    const char* Page;
  } cases[] = {
      {"acConfigHeading", "settings.html#headings"},
      {"acConfigPageMargins", "sheets.html#margins"},
      {"acMiscMergePDF", "sheets.html#merge-pdf"},
  };
  for (const auto& c : cases) {
    std::string page;
    testui::OnModal([&page](QWidget* d) {
      page = F1In(d);
      qobject_cast<QDialog*>(d)->reject();
    });
    win->Action(c.Action)->trigger();
    testenv::SettleEvents();
    EXPECT_EQ(page, c.Page) << c.Action;
  }
}

// F1 where the user is, in windows without a Help button of their own: the
// sheets to print, and the B.M./S.F. diagram made the active window as a
// click on it makes it, the key going where the focus is.
TEST_F(HelpKeys, F1InTheSheetsToPrintAndTheBMSFDiagramOpenTheirTopics) {
  auto* beam = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(whLdOnlyBeam));
  ASSERT_NE(beam, nullptr);
  beam->Loads().SetSpan(4);
  beam->Disp(true);
  testenv::SettleEvents();

  std::string page;
  testui::OnModal([&page](QWidget* d) {
    page = F1In(d);
    qobject_cast<QDialog*>(d)->reject();
  });
  win->Action("acProjectPrintProject")->trigger();
  testenv::SettleEvents();
  win->Action("acItemEdit")->trigger();
  testenv::SettleEvents();
  EXPECT_EQ(page, "sheets.html#printing") << "the sheets to print";

  beam->ShowBMSFDiag();
  testenv::SettleEvents();
  QWidget* diagram = OpenWindow("TChartForm");
  ASSERT_NE(diagram, nullptr);
  auto* sub = qobject_cast<QMdiSubWindow*>(diagram->parentWidget());
  ASSERT_NE(sub, nullptr) << "the diagram is not a window inside the main window";
  delete HelpWindow();
  QApplication::setActiveWindow(win.get());
  win->MdiArea()->setActiveSubWindow(nullptr);
  win->MdiArea()->setActiveSubWindow(sub);
  testenv::SettleEvents();
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus ? focus : win.get(), Qt::Key_F1);
  testenv::SettleEvents();
  EXPECT_EQ(HelpWindowPage(), "loads.html#diagrams")
      << "F1 went to " << (focus ? focus->metaObject()->className() : "nothing");
}
