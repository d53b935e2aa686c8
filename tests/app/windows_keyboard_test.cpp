// The program's windows on a small screen and at the keyboard, with every
// subsystem registered: menus and their keys with each kind of output window
// active, dialogs that fit a laptop screen, windows that open where they were
// left, the status bar after a project changes, and a new script page.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "beam/ui/beam_editor.h"
#include "beam/ui/beam_editor_loads_page.h"
#include "core/config.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "model/item_base.h"
#include "model/item_kinds.h"
#include "model/item_list.h"
#include "model/ui/viewer.h"
#include "pages/page_windows.h"
#include "pages/script_page.h"
#include "platform/user_interaction.h"
#include "support/main_win_start.h"
#include "support/modal.h"
#include "support/program_fixture.h"
#include "support/test_env.h"

namespace {

namespace fs = std::filesystem;

class WindowsAndKeys : public testenv::MainWindowTest {
protected:
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != win.get() && w->isVisible()) w->close();
    MainWindowTest::TearDown();
  }

  static void Settle() { testenv::SettleEvents(); }

  // The projects kept beside the screenshots hold items of every kind.
  static std::vector<std::string> Projects() {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(LINTORA_TEST_FIXTURES "/../../docs/screenshots"))
      if (e.path().extension() == ".zvb") found.push_back(e.path().string());
    std::sort(found.begin(), found.end());
    return found;
  }

  // Opens the project and shows every item's window and its analysis.
  void OpenAndShowAll(const std::string& Path) {
    win->Project().OpenFile(Path);
    Settle();
    TItemList& list = ItemListInstance();
    for (int i = 0; i < list.Count(); ++i) {
      list.Items(i)->Disp(true);
      Settle();
      // Its analysis and diagrams, as its menu opens them.
      TViewer* v = AsViewer(win->ActiveChild());
      if (!v) continue;
      std::vector<QPointer<QAction>> opens;
      for (QAction* a : v->MainMenu()->actions()) {
        const QString t = a->text().remove('&');
        if (t.startsWith("Show anal") || t.endsWith(" diagram")) opens.push_back(a);
      }
      for (const QPointer<QAction>& a : opens)
        if (a) {
          a->trigger();
          Settle();
        }
    }
  }
};

QChar MnemonicOf(const QString& Text) {
  const QKeySequence k = QKeySequence::mnemonic(Text);
  if (k.isEmpty()) return {};
  return QChar(k[0].key()).toUpper();
}

// Checks one menu: a letter marks at most one entry; with EveryEntry, every entry has one.
void CheckMenu(QMenu* Menu, const QString& Where, bool EveryEntry, std::set<QString>& Seen) {
  if (!Menu || Seen.count(Where)) return;
  Seen.insert(Where);
  std::map<QChar, QString> taken;
  for (QAction* a : Menu->actions()) {
    if (a->isSeparator() || !a->isVisible()) continue;
    const QChar m = MnemonicOf(a->text());
    if (EveryEntry) {
      EXPECT_FALSE(m.isNull()) << (Where + " > " + a->text()).toStdString();
    }
    if (!m.isNull()) {
      EXPECT_FALSE(taken.count(m)) << (Where + ": " + a->text() + " and " + taken[m]).toStdString();
      taken[m] = a->text();
    }
    if (a->menu()) CheckMenu(a->menu(), Where + " > " + a->text(), EveryEntry, Seen);
  }
}

// The menu bar with the active window's menu merged in: every title has its own
// letter, every menu gives a letter to one entry only, and no key of the
// window or its active child is Alt and the letter of a title.
void CheckMenuBarAndKeys(TMainWin& W, const QString& Where) {
  std::map<QChar, QString> titles;
  std::set<QString> seen;
  for (QAction* t : W.menuBar()->actions()) {
    if (!t->isVisible() || !t->menu()) continue;
    const QChar m = MnemonicOf(t->text());
    EXPECT_FALSE(m.isNull()) << (Where + ": menu " + t->text() + " has no mnemonic").toStdString();
    if (m.isNull()) continue;
    EXPECT_FALSE(titles.count(m)) << (Where + ": menus " + t->text() + " and " + titles[m]).toStdString();
    titles[m] = t->text();
    const bool own = t->menu()->objectName().startsWith("mn");
    CheckMenu(t->menu(), Where + " | " + t->text(), own, seen);
  }
  QWidget* child = W.ActiveChild();
  if (child)
    for (QMenu* m : child->findChildren<QMenu*>())
      if (!m->title().isEmpty() || !m->actions().isEmpty())
        CheckMenu(m, Where + " | pop-up " + m->objectName(), false, seen);

  // The keys that are live: the window's own, its menus' and the active child's.
  std::vector<std::pair<QKeySequence, QString>> keys;
  auto take = [&keys](const QList<QAction*>& Actions) {
    for (QAction* a : Actions)
      for (const QKeySequence& k : a->shortcuts()) keys.push_back({k, a->text()});
  };
  std::function<void(QMenu*)> takeMenu = [&](QMenu* M) {
    take(M->actions());
    for (QAction* a : M->actions())
      if (a->menu()) takeMenu(a->menu());
  };
  take(W.actions());
  for (QAction* t : W.menuBar()->actions())
    if (t->isVisible() && t->menu()) takeMenu(t->menu());
  if (child) {
    take(child->actions());
    for (QWidget* w : child->findChildren<QWidget*>())
      if (!w->isWindow()) take(w->actions());
  }
  for (QShortcut* s : W.findChildren<QShortcut*>()) {
    auto* p = qobject_cast<QWidget*>(s->parent());
    if (s->isEnabled() && (p == &W || (child && (p == child || child->isAncestorOf(p)))))
      keys.push_back({s->key(), "shortcut " + s->objectName()});
  }
  for (const auto& [k, name] : keys)
    for (const auto& [letter, title] : titles)
      EXPECT_NE(k, QKeySequence(QString("Alt+") + letter))
          << (Where + ": " + name + " takes " + k.toString() + " from the menu " + title).toStdString();
}

// With each kind of output window active, the menus and keys stay apart.
TEST_F(WindowsAndKeys, EveryMenuGivesALetterToOneEntryAndNoKeyTakesAMenusLetter) {
  CheckMenuBarAndKeys(*win, "no window");
  std::set<std::string> contents;
  for (const std::string& project : Projects()) {
    OpenAndShowAll(project);
    for (QMdiSubWindow* s : win->MdiArea()->subWindowList()) {
      win->MdiArea()->setActiveSubWindow(s);
      Settle();
      const QString where =
          QString::fromStdString(fs::path(project).filename().string()) + " " + s->windowTitle();
      CheckMenuBarAndKeys(*win, where);
      if (QWidget* c = win->ActiveChild()) contents.insert(c->metaObject()->className());
    }
  }
  EXPECT_GE(contents.size(), 1u);
}

// Alt and a menu's letter open that menu, also while an item's window is active.
TEST_F(WindowsAndKeys, AltPOpensTheProjectMenuWithASheetActive) {
  ItemListInstance().CreateItem(whLdOnlyBeam)->Disp(true);
  Settle();
  ASSERT_NE(AsViewer(win->ActiveChild()), nullptr);
  EXPECT_EQ(win->Menu("mnProject")->title(), "&Project");
  for (QAction* a : AsViewer(win->ActiveChild())->actions())
    EXPECT_NE(a->shortcut(), QKeySequence("Alt+P")) << a->text().toStdString();
}

// Every window the program opens fits a 1366 x 768 screen less a task bar
// (1366 x 728, and a title bar of some 28 px over the client area).
class ShownWindows : public QObject {
public:
  struct Shown {
    QString Name;
    QSize Minimum;
  };
  std::vector<Shown> shown;

protected:
  bool eventFilter(QObject* O, QEvent* E) override {
    if (E->type() == QEvent::Show)
      if (auto* w = qobject_cast<QWidget*>(O); w && w->isWindow() && !w->inherits("QMainWindow")) {
        const Qt::WindowType t = w->windowType();
        const bool notice = w->windowFlags().testFlag(Qt::FramelessWindowHint);
        if ((t == Qt::Dialog || t == Qt::Window || t == Qt::Tool) && !notice) {
          shown.push_back({QString(w->metaObject()->className()) + " " + w->windowTitle(),
                           w->minimumSizeHint().expandedTo(w->minimumSize())});
          // Modal ones are closed again at once, so that the walk goes on.
          if (auto* d = qobject_cast<QDialog*>(w); d && d->isModal())
            QTimer::singleShot(0, d, [d] { d->reject(); });
        }
      }
    return false;
  }
};

TEST_F(WindowsAndKeys, EveryDialogAndEditorFitsALaptopScreen) {
  ShownWindows watch;
  qApp->installEventFilter(&watch);
  const char* actions[] = {"acProjectInfo",         "acProjectManager",     "acConfigHeading",
                           "acConfigPrjFieldNames", "acConfigPageMargins",  "acConfigLibrary",
                           "acConfigColors",        "acConfigBMSFDiagOps",  "acConfigConnDwgOps",
                           "mngUserSetup",          "acMiscShowStlSecData", "acMiscCalc",
                           "acMiscCalendar",        "acFileCatalogue"};
  for (const char* a : actions) {
    win->Action(a)->trigger();
    Settle();
  }
  for (const std::string& project : Projects()) {
    win->Project().OpenFile(project);
    Settle();
    TItemList& list = ItemListInstance();
    for (int i = 0; i < list.Count(); ++i) {
      list.Items(i)->Disp(true);
      Settle();
      win->Action("acItemEdit")->trigger();
      Settle();
    }
    win->CloseAllEditors();
  }
  qApp->removeEventFilter(&watch);
  ASSERT_GE(watch.shown.size(), 10u);
  const QSize screen(1366, 728 - 28);
  std::set<std::string> classes;
  for (const ShownWindows::Shown& s : watch.shown) {
    EXPECT_LE(s.Minimum.width(), screen.width()) << s.Name.toStdString();
    EXPECT_LE(s.Minimum.height(), screen.height()) << s.Name.toStdString();
    classes.insert(s.Name.section(' ', 0, 0).toStdString());
  }
  // The editors of every kind of item were among them.
  for (const char* editor : {"TJxBeamEditDlg", "TJxStanchEditDlg", "TJxPostEditDlg", "TConnEditDlg",
                             "TJxFPSpliceEditDlg", "TJxEPSpliceEditDlg", "TTextEditor", "TScriptPageEditor"})
    EXPECT_TRUE(classes.count(editor)) << editor;
}

// A window opens where it was left: its frame at the same place, however
// often it is opened (the screen here is 800 x 600: the places fit it).
TEST_F(WindowsAndKeys, EditorsAndDialogsOpenWhereTheyWereLeft) {
  ItemListInstance().CreateItem(whLdOnlyBeam)->Disp(true);
  Settle();
  const QPoint place(0, 40);
  for (int round = 0; round < 3; ++round) {
    ItemListInstance().Items(0)->Edit();
    Settle();
    QWidget* editor = win->FindEditorForm();
    ASSERT_NE(editor, nullptr);
    if (round == 0) editor->move(place);
    Settle();
    EXPECT_EQ(editor->frameGeometry().topLeft(), place) << "opening " << round;
    editor->close();
    Settle();
    EXPECT_EQ(GetSettingInt(cfgBeamEditLeft), place.x());
    EXPECT_EQ(GetSettingInt(cfgBeamEditTop), place.y());
  }

  const QPoint details(30, 20);
  for (int round = 0; round < 3; ++round) {
    QPoint opened;
    testui::OnModal([&](QWidget* d) {
      if (round == 0) d->move(details);
      opened = d->frameGeometry().topLeft();
      qobject_cast<QDialog*>(d)->reject();
    });
    win->Action("acProjectInfo")->trigger();
    Settle();
    EXPECT_EQ(opened, details) << "opening " << round;
    EXPECT_EQ(GetSettingInt(cfgPrjInfLeft), details.x());
    EXPECT_EQ(GetSettingInt(cfgPrjInfTop), details.y());
  }
}

// The status bar says the load factors of the project that is open.
TEST_F(WindowsAndKeys, TheStatusBarFollowsTheProjectsLoadFactors) {
  ProjectInfo.UseEq = ueq610ab;
  ItemListInstance().CreateItem(whLdOnlyBeam);
  const std::string path = home.root + "/ab.zvb";
  ASSERT_TRUE(ItemListInstance().SaveFile(path));
  ResetItemListState();
  ProjectInfo.UseEq = ueq610;
  win->Target().Send(WM_APP_SHOWEQUATIONPANEL);
  ASSERT_EQ(win->Panels()->Texts[2], "6.10");

  win->Project().OpenFile(path);
  Settle();
  EXPECT_EQ(win->Panels()->Texts[2], "6.10a/b");

  // What the panel says after Close and New is what the next beam will use.
  ProjectInfo.UseEq = ueq610;
  win->Project().FileCloseProject();
  Settle();
  EXPECT_EQ(win->Panels()->Texts[2], "6.10");
}

// A new page from scratch: one OK in the script editor runs it and shows its output.
TEST_F(WindowsAndKeys, ANewScriptPageShowsItsOutputAfterOneOK) {
  int edits = 0;
  const TPageWindows kept = PageWindows();
  PageWindows().EditScriptProperties = [](TScriptPage&) { return true; };
  PageWindows().EditScript = [&edits](TScriptPage& P) {
    ++edits;
    platform::TStringList* main = P.CodeBuffer.GetSubList(1);
    main->Clear();
    for (const char* l : {"begin", "Output.Add('Purlin P1 OK');", "end."}) main->Add(l);
    return true;
  };
  ui.AnswerBox(100);  // "Single script from scratch"
  win->Action("acProjectAddScriptPage")->trigger();
  Settle();
  PageWindows() = kept;
  EXPECT_EQ(edits, 1);
  // Nothing else asked the user anything: the choices were the only box.
  for (const platform::BoxRequest& b : ui.boxes) EXPECT_EQ(b.Title, "Add new Script Page") << b.Text;
  ASSERT_EQ(ItemListInstance().Count(), 1);
  TViewer* v = testenv::ItemViewer(ItemListInstance().Items(0)->WinNo());
  ASSERT_NE(v, nullptr);
  bool shown = false;
  for (const std::string& l : v->TextLines().Lines())
    shown = shown || l.find("Purlin P1 OK") != std::string::npos;
  EXPECT_TRUE(shown);
}

}  // namespace

// A project saved under a name in this session is offered under File > Reopen
// at once, not only after the program is started again.
TEST_F(WindowsAndKeys, ReopenOffersAProjectSavedInThisSession) {
  ItemListInstance().CreateItem(whLdOnlyBeam);
  const std::string path = home.root + "/job one.zvb";
  ui.AnswerFiles({path});
  ui.AnswerBox(platform::mrYes);  // change the project's name to the new file
  win->Action("acFileSaveAs")->trigger();
  Settle();
  ASSERT_TRUE(fs::exists(path));
  QMenu* reopen = win->Menu("mnfReopen");
  ASSERT_NE(reopen, nullptr);
  EXPECT_TRUE(reopen->isEnabled());
  EXPECT_TRUE(reopen->menuAction()->isEnabled());
  QStringList entries;
  for (QAction* a : reopen->actions()) entries << a->toolTip();
  EXPECT_TRUE(entries.contains(QString::fromStdString(path))) << entries.join(", ").toStdString();
}

// The same for a project named on the command line, saved and closed.
TEST_F(WindowsAndKeys, ReopenOffersAProjectOpenedAtStartSavedAndClosed) {
  ItemListInstance().CreateItem(whLdOnlyBeam);
  const std::string path = home.root + "/walk.zvb";
  ASSERT_TRUE(ItemListInstance().SaveFile(path));
  win.reset();
  ResetItemListState();
  RecentFiles.Clear();
  win = std::make_unique<TMainWin>(nullptr, std::vector<std::string>{path});
  SetSettingBool(cfgShowStartupDialog, false);
  win->show();
  for (int i = 0; i < 200 && win->Project().ProjectPath() != path; ++i) Settle();
  ASSERT_EQ(win->Project().ProjectPath(), path);
  win->Action("acFileSave")->trigger();
  Settle();
  win->Action("acFileCloseProject")->trigger();
  Settle();
  QMenu* reopen = win->Menu("mnfReopen");
  ASSERT_NE(reopen, nullptr);
  EXPECT_TRUE(reopen->menuAction()->isEnabled());
  QStringList entries;
  for (QAction* a : reopen->actions()) entries << a->toolTip();
  EXPECT_TRUE(entries.contains(QString::fromStdString(path))) << entries.join(", ").toStdString();
}

// The beam editor at its opening size shows each page whole: no page scrolls
// sideways, and the loads page's notes keep their controls in view.
TEST_F(WindowsAndKeys, TheBeamEditorsPagesFitItsWidthAndShowTheNotesControls) {
  TBaseItem* rc = ItemListInstance().CreateItem(whRCBeam);
  rc->Edit();
  Settle();
  TJxBeamEditDlg* ed = OpenBeamEditor();
  ASSERT_NE(ed, nullptr);
  for (int tab = 0; tab < ed->Tabs()->count(); ++tab) {
    ed->ChooseTab(tab);
    Settle();
    QWidget* page = ed->Page(ed->PageShown());
    ASSERT_NE(page, nullptr);
    auto* slot = qobject_cast<QScrollArea*>(page->parentWidget()->parentWidget());
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->horizontalScrollBar()->maximum(), 0) << "tab " << ed->TabCaptions()[tab].toStdString();
  }
  ed->ChooseTab(0);
  Settle();
  TBeamLoadsPage* p = ed->LoadsPage();
  // The notes at the least the splitter gives them.
  p->SetSplitTop(p->height());
  Settle();
  auto* editor = p->findChild<QToolButton*>("sbFullEdit");
  ASSERT_NE(editor, nullptr);
  QWidget* notes = editor->parentWidget();
  const QRect shown(editor->mapTo(notes, QPoint(0, 0)), editor->size());
  EXPECT_TRUE(notes->rect().contains(shown)) << "notes " << notes->height() << ", button at " << shown.y();
  EXPECT_TRUE(p->rect().contains(QRect(editor->mapTo(p, QPoint(0, 0)), editor->size())));
  for (int page = 0; page < BeamEditorPageCount; ++page)
    if (ed->Page(page)) ed->Page(page)->SetChanged(false);
  ed->close();
}
