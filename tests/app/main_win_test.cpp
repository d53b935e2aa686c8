#include "core/ui/main_win.h"

#include <gtest/gtest.h>

#include <link.h>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "app/subsystems.h"
#include "beam/beam.h"
#include "core/colours_fonts.h"
#include "core/config.h"
#include "core/files.h"
#include "core/ini_locations.h"
#include "core/main_form_bus.h"
#include "core/main_win_rules.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/project_actions.h"
#include "core/settings.h"
#include "core/tiling.h"
#include "core/ui/help_window.h"
#include "core/ui/item_window_index.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/message_dialogs.h"
#include "core/ui/read_me_window.h"
#include "core/ui/small_dialogs.h"
#include "model/item_list.h"
#include "model/project_details.h"
#include "model/ui/viewer.h"
#include "platform/bitmap_canvas.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/message_carrier.h"
#include "platform/system.h"
#include "platform/ui/message_wakeup.h"
#include "platform/ui/qt_bitmap_canvas.h"
#include "platform/user_interaction.h"
#include "sections/steel_catalogue.h"
#include "sections/ui/main_win_sections.h"
#include "support/app_scope.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/modal.h"
#include "support/test_env.h"

using platform::mrCancel;
using platform::mrNo;
using platform::mrYes;

namespace {

using testui::argc;
using testui::argv;

// The whole program's main window: the shell with every subsystem's part.
class MainWinTest : public ::testing::Test {
protected:
  MainWinTest() { RegisterSubsystems(); }
  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScriptedInteraction ui;
};

// A running program: the window created with a command line, shown, and its
// first activation done, with the shipped steel data beside the program.
class RunningMainWinTest : public MainWinTest {
protected:
  std::unique_ptr<QApplication> app;
  std::unique_ptr<TMainWin> win;

  void SetUp() override {
    if (!QApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
    std::filesystem::copy_file(LINTORA_DATA_DIR "/steel_sections.sdf", home.root + "/bin/steel_sections.sdf");
    projectFolder = home.root + "/projects/";
    std::filesystem::create_directories(projectFolder);
  }
  void TearDown() override {
    win.reset();
    platform::SetClock({});
  }

  // A project of Count items saved as Name in the project folder.
  std::string MakeProject(const std::string& Name, int Count) {
    for (int i = 0; i < Count; ++i) ItemListInstance().CreateItem(whStlBeam);
    const std::string path = projectFolder + Name;
    EXPECT_TRUE(ItemListInstance().SaveFile(path));
    ResetItemListState();
    return path;
  }

  TMainWin& Start(std::vector<std::string> Args = {}, const std::function<void()>& BeforeShow = {}) {
    win = std::make_unique<TMainWin>(nullptr, std::move(Args));
    SetSettingBool(cfgShowStartupDialog, false);
    SetSettingStr(cfgProjectFolder, projectFolder);
    if (BeforeShow) BeforeShow();
    win->show();
    for (int i = 0; i < 200 && !win->FirstActivationDone(); ++i) QApplication::processEvents();
    EXPECT_TRUE(win->FirstActivationDone());
    return *win;
  }

  std::string projectFolder;
};

}  // namespace

// ---------------------------------------------------------------- creation and settings

TEST_F(MainWinTest, OpensTitledAndTheLoopEndsCleanlyWhenClosed) {
  testui::AppScope app;
  platform::InstallQtMessageWakeup();
  TMainWin win;
  EXPECT_EQ(win.windowTitle(), "Lintora");
  EXPECT_EQ(win.objectName(), "TLintora");
  SetSettingBool(cfgExitPrompt, false);
  win.show();

  // A message posted before the loop runs is delivered by the loop itself.
  platform::MessageTarget target;
  bool delivered = false;
  target.On(2367, [&](platform::WPARAM, platform::LPARAM) {
    delivered = true;
    return 0;
  });
  target.Post(2367);
  QTimer::singleShot(0, &win, &QWidget::close);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(delivered);
  platform::RemoveQtMessageWakeup();
}

TEST_F(MainWinTest, CloseWritesTheUserIniFileAndTheNextStartReadsItBack) {
  testui::AppScope app;
  std::string userIni;
  {
    TMainWin win;
    userIni = UserIniPath();
    ASSERT_FALSE(userIni.empty());
    win.setGeometry(40, 50, 700, 500);
    SetSettingStr(cfgProjectFolder, home.root + "/projects");
    SetSettingBool(cfgExitPrompt, false);
    win.close();
  }
  ASSERT_TRUE(platform::FileExists(userIni));
  EXPECT_NE(testenv::ReadText(userIni).find(home.root + "/projects"), std::string::npos);

  ResetSettings();
  ResetConfigValues();
  EXPECT_NE(GetSettingStr(cfgProjectFolder), home.root + "/projects");
  TMainWin again;
  EXPECT_EQ(GetSettingStr(cfgProjectFolder), home.root + "/projects");
  EXPECT_EQ(again.width(), 700);
  EXPECT_EQ(again.height(), 500);
  EXPECT_TRUE(ui.boxes.empty());
  SetSettingBool(cfgExitPrompt, false);
}

TEST_F(MainWinTest, EveryMenuOfTheProgramIsThereWithItsEntries) {
  testui::AppScope app;
  TMainWin win;
  for (const char* m : {"mnFile", "mnProject", "mnWindow", "mnConfig", "mnMisc", "mnHelp"})
    EXPECT_NE(win.Menu(m), nullptr) << m;
  EXPECT_EQ(win.Menu("mnProject")->title(), "&Project");
  EXPECT_EQ(win.Action("acFileOpen")->text(), "&Open ...");
  EXPECT_EQ(win.Action("acFileOpen")->property("ActionCaption").toString(), "Open");
  EXPECT_EQ(win.Action("acFileOpen")->shortcut(), QKeySequence("Ctrl+O"));
  EXPECT_EQ(win.Action("acProjectAddStanch")->toolTip(), "Add column (Ctrl+L)");
  EXPECT_EQ(win.Action("acWindowExpandAll")->shortcut(), QKeySequence("Shift+F8"));
  EXPECT_EQ(win.Action("acTheme19")->text(), "Smoky Quartz");
  EXPECT_EQ(win.Menu("puThemes")->actions().size(), 24);
  EXPECT_EQ(win.Menu("puAddBeam")->actions().size(), 5);
  EXPECT_EQ(win.ToolButton("tbTheme")->text(), "RGB");
  EXPECT_EQ(win.ToolButton("tbAddPost")->toolTip(), "Add timber post/stud (Ctrl+D)");
  // The theme read from the settings (Luna at start) is ticked and named in the hint.
  EXPECT_TRUE(win.Action("acTheme12")->isChecked());
  EXPECT_EQ(win.ToolButton("tbTheme")->toolTip(), "Change theme (currently Luna)");
  SetSettingBool(cfgExitPrompt, false);
}

TEST_F(MainWinTest, WithoutAChildWindowOnlyTheItemCountEnablesProjectActions) {
  testui::AppScope app;
  TMainWin win;
  win.UpdateToolbarButtons();
  EXPECT_FALSE(win.Action("acProjectTileAll")->isEnabled());
  EXPECT_FALSE(win.Action("acProjectSummary")->isEnabled());
  EXPECT_FALSE(win.Action("acItemEdit")->isEnabled());
  ItemListInstance().CreateItem(whStlBeam);
  win.UpdateToolbarButtons();
  EXPECT_TRUE(win.Action("acProjectTileAll")->isEnabled());
  EXPECT_TRUE(win.Action("acProjectSummary")->isEnabled());
  EXPECT_TRUE(win.Action("acProjectPrintProject")->isEnabled());
  EXPECT_FALSE(win.Action("acItemEdit")->isEnabled());
  EXPECT_FALSE(win.Action("acItemShowLoads")->isEnabled());
  SetSettingBool(cfgExitPrompt, false);
}

TEST_F(MainWinTest, ThemesRepaintTheFrameAndAnUnknownIndexFallsBackToWindows) {
  testui::AppScope app;
  TMainWin win;
  win.ApplyTheme(22);
  EXPECT_EQ(CurrentThemeIndex, 22);
  EXPECT_TRUE(win.Action("acTheme22")->isChecked());
  EXPECT_FALSE(win.Action("acTheme12")->isChecked());
  EXPECT_EQ(FromQColor(QApplication::palette().color(QPalette::Window)), ThemeColours(22).Window);
  EXPECT_EQ(win.ToolButton("tbTheme")->toolTip(), "Change theme (currently Tablet Dark)");
  win.ApplyTheme(30);
  EXPECT_EQ(CurrentThemeIndex, 23);
  EXPECT_TRUE(win.Action("acTheme23")->isChecked());
  EXPECT_EQ(win.ToolButton("tbTheme")->toolTip(), "Change theme (currently Windows Grey)");
  SetSettingBool(cfgExitPrompt, false);
}

// A theme reaches the frame and every button on it at once, at the start as
// when it is changed: left to events for the loop, each tool button would
// take it after the window is shown, and be measured and laid out again.
TEST_F(MainWinTest, AThemeReachesTheFrameAndItsButtonsAtOnce) {
  testui::AppScope app;
  TMainWin win;
  const auto windowColour = [](const QWidget* W) { return FromQColor(W->palette().color(QPalette::Window)); };
  const platform::TColor started = ThemeColours(CurrentThemeIndex).Window;
  EXPECT_EQ(windowColour(&win), started);
  EXPECT_EQ(windowColour(win.ToolButton("tbTheme")), started);
  win.resize(900, 600);
  win.show();
  QApplication::processEvents();
  win.ApplyTheme(22);
  EXPECT_EQ(windowColour(&win), ThemeColours(22).Window);
  EXPECT_EQ(windowColour(win.ToolButton("tbTheme")), ThemeColours(22).Window);
  SetSettingBool(cfgExitPrompt, false);
}

// The splitter beside the work area takes the theme's hot button colour; the
// work area and every sheet window in it keep the plain style (a style sheet
// on the splitter would put every window under it through the style sheet
// engine, a good part of opening a project).
TEST_F(MainWinTest, TheThemeColoursTheSplitterWithoutRestylingTheWorkArea) {
  testui::AppScope app;
  TMainWin win;
  win.resize(900, 600);
  win.show();
  win.ApplyTheme(22);
  QApplication::processEvents();
  QSplitter* s = win.ProjectManagerSplitter();
  ASSERT_GE(s->count(), 2);
  QSplitterHandle* h = s->handle(1);
  ASSERT_NE(h, nullptr);
  h->resize(std::max(h->width(), 4), std::max(h->height(), 4));
  const QImage img = h->grab().toImage();
  const platform::TColor hot = platform::ColorToRGB(ThemeColours(22).ButtonHot);
  EXPECT_EQ(img.pixelColor(img.width() / 2, img.height() / 2),
            QColor(platform::GetRValue(hot), platform::GetGValue(hot), platform::GetBValue(hot)));
  EXPECT_TRUE(s->styleSheet().isEmpty());
  EXPECT_STRNE(win.MdiArea()->style()->metaObject()->className(), "QStyleSheetStyle");
  SetSettingBool(cfgExitPrompt, false);
}

// ---------------------------------------------------------------- start-up

TEST_F(RunningMainWinTest, StartsWithTheSteelDataAndOpensTheProjectOfTheCommandLine) {
  const std::string project = MakeProject("bridge.zvb", 3);
  TMainWin& w = Start({project});
  EXPECT_EQ(w.StartupProject(), project);
  EXPECT_TRUE(SteelCatalogueLoaded());
  EXPECT_TRUE(w.Action("acFileOpen")->isEnabled());
  EXPECT_TRUE(w.Menu("mnProject")->isEnabled());
  EXPECT_EQ(w.Project().ProjectPath(), project);
  EXPECT_EQ(ProjectItemCount(), 3);
  EXPECT_FALSE(w.Project().Modified());
  EXPECT_EQ(w.windowTitle(), "Lintora: bridge.zvb");
  EXPECT_TRUE(w.TimerRunning());
  EXPECT_FALSE(StartingUp);
  // The PDF folder is made in the documents folder.
  EXPECT_TRUE(platform::DirectoryExists(GetSettingStr(cfgPdfFolder)));
  EXPECT_NE(GetSettingStr(cfgPdfFolder).find("Corvane/Lintora PDFs"), std::string::npos);
  SetSettingBool(cfgExitPrompt, false);
}

// The sheets' faces are loaded ahead once the window has settled, so that the
// first sheet a user opens does not wait for them. A project given on the
// command line shows its sheets before that, each loading its own faces: the
// settled window then loads none ahead, which would hold up its loop for
// every face of every font and spare no sheet already shown.
TEST_F(RunningMainWinTest, AProjectShownAtTheStartLeavesNoFacesToLoadAheadOnceSettled) {
  const std::string project = MakeProject("shown.zvb", 2);
  TMainWin& w = Start({project});
  for (int i = 0; i < 200 && !SheetLaidOutOnScreen(); ++i) {
    QApplication::processEvents();
    platform::ProcessMessages();
  }
  ASSERT_TRUE(SheetLaidOutOnScreen());
  w.TimerTick();
  w.TimerTick();
  EXPECT_EQ(w.findChild<QObject*>("LoadedSheetFaces", Qt::FindDirectChildrenOnly), nullptr);
  SetSettingBool(cfgExitPrompt, false);
}

// A start, with the desktop's own answers, loads neither the print system nor
// qpdf nor libsecret: each comes with the first command that needs it (the
// printer asked for when printing, the merge of PDF files, a remembered
// password). ctest runs each test in a process of its own.
// A first start with a fresh home asks for the user's initials, which the
// sheets print as their author's; a start that has them asks no more while
// the user is the only user, and offers them again to the usual user.
TEST_F(RunningMainWinTest, AFirstStartAsksForTheInitialsTheSheetsPrint) {
  std::vector<std::string> offered;
  auto answer = [&offered](const char* Keys, int Status) {
    testui::OnModal([&offered, Keys, Status](QWidget* W) {
      auto* d = qobject_cast<TInitialDlg*>(W);
      ASSERT_NE(d, nullptr) << W->metaObject()->className();
      offered.push_back(d->edInitials->text().toStdString());
      d->rgStatus->button(Status)->setChecked(true);
      d->edInitials->selectAll();
      QTest::keyClicks(d->edInitials, Keys);
      QTest::keyClick(d->edInitials, Qt::Key_Return);
    });
  };
  auto start = [this] { Start({}, [this] { win->AskInitialsAtStart = true; }); };
  ASSERT_TRUE(UserInitials.empty());
  answer("tj", 0);
  start();
  EXPECT_EQ(offered, std::vector<std::string>{""});
  EXPECT_EQ(UserInitials, "TJ");
  EXPECT_EQ(GetSettingInt(cfgUserStatus), 0);
  EXPECT_EQ(win->Action("acMiscInitials")->toolTip(), "Current user is TJ");
  EXPECT_EQ(StartedOrDefault("", "1 May 2025", UserInitials), "1 May 2025 by TJ");
  SetSettingBool(cfgExitPrompt, false);
  win->close();
  win.reset();

  // Read back from the user's file: the only user is not asked again.
  ResetSettings();
  ResetConfigValues();
  start();
  EXPECT_EQ(offered.size(), 1u);
  EXPECT_EQ(UserInitials, "TJ");
  SetSettingInt(cfgUserStatus, 1);
  SetSettingBool(cfgExitPrompt, false);
  win->close();
  win.reset();

  // The usual user is offered the initials at each start.
  ResetSettings();
  ResetConfigValues();
  answer("", 1);
  start();
  EXPECT_EQ(offered, (std::vector<std::string>{"", "TJ"}));
  EXPECT_EQ(UserInitials, "TJ");
  EXPECT_EQ(GetSettingInt(cfgUserStatus), 1);
  SetSettingBool(cfgExitPrompt, false);
  win->close();
  win.reset();

  // Initials refused are told, and the rest of the start goes on: the
  // commands that wait for the steel data are given.
  ResetSettings();
  ResetConfigValues();
  ui.boxes.clear();
  answer("zzz", 1);
  start();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "Invalid initials");
  EXPECT_TRUE(win->Action("acFileOpen")->isEnabled());
  EXPECT_TRUE(win->Action("acFileNew")->isEnabled());
  SetSettingBool(cfgExitPrompt, false);
}

TEST_F(RunningMainWinTest, AStartLoadsNeitherThePrintSystemNorPdfMergingNorTheSecretStore) {
  platform::ScopedDesktop desk;
  InstallDesktopProviders();
  Start();
  std::vector<std::string> loaded;
  dl_iterate_phdr(
      [](dl_phdr_info* Info, std::size_t, void* Names) {
        if (Info->dlpi_name) static_cast<std::vector<std::string>*>(Names)->push_back(Info->dlpi_name);
        return 0;
      },
      &loaded);
  ASSERT_GT(loaded.size(), 3u);
  for (const std::string& lib : loaded)
    for (const char* rare : {"cupsprintersupport", "libcups", "libqpdf", "libsecret", "libgnutls"})
      EXPECT_EQ(lib.find(rare), std::string::npos) << lib;
  SetSettingBool(cfgExitPrompt, false);
}

// The toolbar's pictures: a tile with its label in white in the middle and
// clear corners, drawn once for each size and shaded from the plain picture
// for the disabled and hover states.
TEST_F(RunningMainWinTest, ToolbarPicturesShowTheirLabelsAndAreDrawnOncePerSize) {
  Start();
  for (const char* name :
       {"tbOpen", "tbSummary", "tbAddBeam", "tbShowLoads", "tbStlCheck", "tbTheme", "tbPrtPrj"}) {
    const QIcon icon = win->ToolButton(name)->icon();
    for (int size : {16, 24, 32, 48})
      for (qreal dpr : {1.0, 2.0}) {
        SCOPED_TRACE(std::string(name) + " at " + std::to_string(size) + " x" + std::to_string(int(dpr)));
        const QPixmap plain = icon.pixmap(QSize(size, size), dpr, QIcon::Normal);
        // The same pixels asked for again (a copy is made to mark a ratio above one).
        if (dpr == 1.0) {
          EXPECT_EQ(icon.pixmap(QSize(size, size), dpr, QIcon::Normal).cacheKey(), plain.cacheKey());
        }
        const QImage img = plain.toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(img.width(), int(size * dpr));
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(img.pixel(img.width() - 1, img.height() - 1)), 0);
        int white = 0;
        for (int y = img.height() / 4; y < img.height() * 3 / 4; ++y)
          for (int x = img.width() / 4; x < img.width() * 3 / 4; ++x) {
            const QRgb c = img.pixel(x, y);
            if (qRed(c) > 220 && qGreen(c) > 220 && qBlue(c) > 220) ++white;
          }
        EXPECT_GT(white, 0);
        for (QIcon::Mode mode : {QIcon::Disabled, QIcon::Active}) {
          QStyleOption opt(0);
          opt.palette = QGuiApplication::palette();
          const QImage shaded = QApplication::style()->generatedIconPixmap(mode, plain, &opt).toImage();
          EXPECT_EQ(icon.pixmap(QSize(size, size), dpr, mode).toImage().convertToFormat(shaded.format()),
                    shaded);
        }
      }
  }
  SetSettingBool(cfgExitPrompt, false);
}

// An open holds the toolbar: every button is disabled and looks as on a bar
// disabled whole, but only the buttons it disables paint again, each way; a
// button's own state set meanwhile is taken when the bar is let go.
TEST_F(RunningMainWinTest, AToolbarHeldForAnOpenPaintsOnlyTheButtonsItDisables) {
  Start();
  QToolBar* bar = win->ToolBar();
  const QList<QToolButton*> buttons = bar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_GT(buttons.size(), 20);
  QApplication::processEvents();
  // What Qt draws for the bar disabled whole, then the bar as it was.
  bar->setEnabled(false);
  const QImage disabledWhole = bar->grab().toImage();
  bar->setEnabled(true);
  const QImage before = bar->grab().toImage();
  ASSERT_NE(disabledWhole, before);
  QApplication::processEvents();

  struct TPaintCount : QObject {
    std::map<QObject*, int> paints;
    bool eventFilter(QObject* O, QEvent* E) override {
      if (E->type() == QEvent::Paint) ++paints[O];
      return false;
    }
  } count;
  for (QToolButton* b : buttons) b->installEventFilter(&count);
  QToolButton* open = win->ToolButton("tbOpen");
  QToolButton* loads = win->ToolButton("tbShowLoads");  // no item: disabled of its own
  QToolButton* theme = win->ToolButton("tbTheme");      // no action behind it
  ASSERT_TRUE(open->isVisible() && loads->isVisible());
  ASSERT_TRUE(open->isEnabled());
  ASSERT_FALSE(loads->isEnabled());

  struct TCase {
    const char* Step;
    bool Enabled;
  };
  for (const TCase& c : {TCase{"held", false}, TCase{"let go", true}}) {
    SCOPED_TRACE(c.Step);
    count.paints.clear();
    win->EnableToolbar(c.Enabled);
    QApplication::processEvents();
    EXPECT_EQ(count.paints[open], 1);
    EXPECT_EQ(count.paints[loads], 0);
    EXPECT_EQ(bar->grab().toImage(), c.Enabled ? before : disabledWhole);
    EXPECT_EQ(open->isEnabled(), c.Enabled);
    EXPECT_EQ(theme->isEnabled(), c.Enabled);
    EXPECT_FALSE(loads->isEnabled());
    if (!c.Enabled) {
      for (QToolButton* b : buttons) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
  }

  // States set while the bar is held show once it is let go, not before.
  win->EnableToolbar(false);
  win->Action("acItemShowLoads")->setEnabled(true);
  win->Action("acFileOpen")->setEnabled(false);
  EXPECT_FALSE(loads->isEnabled());
  win->EnableToolbar(true);
  EXPECT_TRUE(loads->isEnabled());
  EXPECT_FALSE(open->isEnabled());
  EXPECT_TRUE(theme->isEnabled());
  for (QToolButton* b : buttons) b->removeEventFilter(&count);
  SetSettingBool(cfgExitPrompt, false);
}

TEST_F(RunningMainWinTest, ToolbarLettersFromTheNoticeFaceSetToTheirSizeDrawAsTheFaceLoadedAtIt) {
  platform::ScopedDesktop desk;
  InstallDesktopProviders();  // the desktop's faces, as the program's start gives them
  Start();
  std::vector<QIcon> icons{QApplication::windowIcon()};
  for (QToolButton* b : win->findChildren<QToolButton*>())
    if (!b->icon().isNull()) icons.push_back(b->icon());
  ASSERT_GT(icons.size(), 20u);
  auto draw = [&icons](bool FromNotices) {
    SizeTileFaceFromNotices(FromNotices);
    std::vector<QImage> out;
    for (QIcon icon : icons) {
      icon.detach();  // a picture engine of its own: nothing kept from before
      for (int size : {16, 24, 32, 48, 64, 128})
        for (qreal dpr : {1.0, 2.0}) out.push_back(icon.pixmap(QSize(size, size), dpr).toImage());
    }
    return out;
  };
  const std::vector<QImage> loaded = draw(false);
  const std::vector<QImage> cut = draw(true);
  ASSERT_EQ(cut.size(), loaded.size());
  for (std::size_t i = 0; i < cut.size(); ++i) EXPECT_EQ(cut[i], loaded[i]) << "picture " << i;
  SetSettingBool(cfgExitPrompt, false);
}

TEST_F(RunningMainWinTest, WindowFontsShowTheStandInOfAFaceNotInstalledAndKeepTheNameAsked) {
  platform::ScopedDesktop desk;
  InstallDesktopProviders();  // the desktop's faces, as the program's start gives them
  Start();
  // Arial is on no test desktop; a stand-in for it mostly is. The fonts
  // dialog sets the toolbar's font from its setting as here.
  const platform::TFont arial{"Arial", 10, true, false, false, platform::clBlack};
  StoreFontSetting(cfgToolbarFont, arial);
  win->ToolBar()->setFont(boxui::ToQFont(arial));
  EXPECT_EQ(win->ToolBar()->font().family().toStdString(), FaceOrNearest("Arial"));
  platform::TFont dialog;
  ApplyFontSetting(cfgDialogFont, &dialog);
  EXPECT_EQ(win->font().family().toStdString(), FaceOrNearest(dialog.Name));

  // Saved while the stand-in shows: the setting keeps the name it had.
  win->SaveWindowSettings();
  platform::TFont saved;
  ApplyFontSetting(cfgToolbarFont, &saved);
  EXPECT_EQ(saved.Name, "Arial");
  EXPECT_EQ(saved.Size, 10);
  // So does an editor's font read back from its window.
  const platform::TFont editor{"Courier New", 10, true, false, false, platform::clBlack};
  StoreFontSetting(cfgEditorFont, editor);
  boxui::StoreQFontSetting(cfgEditorFont, boxui::ToQFont(editor));
  ApplyFontSetting(cfgEditorFont, &saved);
  EXPECT_EQ(saved.Name, "Courier New");

  // A face chosen for the toolbar is kept under its own name.
  std::string other;
  for (const QString& f : QFontDatabase::families()) {
    const std::string face = platform::FaceWithoutFoundry(f.toStdString());
    if (face != FaceOrNearest("Arial") && FaceOrNearest(face) == face) {
      other = face;
      break;
    }
  }
  ASSERT_FALSE(other.empty());
  win->ToolBar()->setFont(QFont(QString::fromStdString(other), 9));
  win->SaveWindowSettings();
  ApplyFontSetting(cfgToolbarFont, &saved);
  EXPECT_EQ(saved.Name, other);
  EXPECT_EQ(saved.Size, 9);
  SetSettingBool(cfgExitPrompt, false);
}

TEST_F(RunningMainWinTest, ThePdfFolderIsTheMakersFolderOfTheDocumentsFolder) {
  Start();
  SetSettingBool(cfgExitPrompt, false);
  EXPECT_EQ(GetSettingStr(cfgPdfFolder), home.root + "/home/Documents/Corvane/Lintora PDFs");
  EXPECT_TRUE(platform::DirectoryExists(home.root + "/home/Documents/Corvane/Lintora PDFs"));
  EXPECT_FALSE(platform::PathExists(home.root + "/home/Documents/Corvane/Corvane"));
}

TEST_F(RunningMainWinTest, StartHereAndCtrlNStartOrOpenAProject) {
  struct Case {
    const char* what;
    std::function<void(TMainWin&)> act;  // after the start, "Start here" answered
    int startHere;                       // the "Start here" answer; 0: not shown
    bool save;                           // the file dialog that follows: Save As, else Open
  };
  const Case cases[] = {
      {"Start here: Start a new project", {}, 101, true},
      {"Start here: Open a saved project", {}, 100, false},
      {"Ctrl+N", [](TMainWin& w) { QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier); }, 0, true},
      {"File > New", [](TMainWin& w) { w.Action("acFileNew")->trigger(); }, 0, true},
  };
  for (const Case& c : cases) {
    ui.fileDialogs.clear();
    if (c.startHere) ui.AnswerBox(c.startHere);
    ui.AnswerFiles({});  // the file dialog is cancelled
    // A new project shows its details dialog before the Save As dialog.
    if (c.save) testui::OnModal([](QWidget* d) { qobject_cast<QDialog*>(d)->reject(); });
    TMainWin& w = Start({}, [&] { SetSettingBool(cfgShowStartupDialog, c.startHere != 0); });
    SetSettingBool(cfgExitPrompt, false);
    QApplication::setActiveWindow(&w);
    if (c.act) c.act(w);
    platform::ProcessMessages();
    QApplication::processEvents();
    ASSERT_EQ(ui.fileDialogs.size(), 1u) << c.what;
    EXPECT_EQ(ui.fileDialogs[0].Save, c.save) << c.what;
    win.reset();
    testenv::ResetMainWindowState();
  }
}

TEST_F(RunningMainWinTest, EveryMenuTitleAndEntryHasItsOwnMnemonic) {
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  // Each caption of a menu has a mnemonic no other caption of that menu has.
  std::function<void(const QList<QAction*>&, const QString&)> check = [&](const QList<QAction*>& Entries,
                                                                          const QString& Where) {
    std::map<QKeySequence, QString> taken;
    for (QAction* a : Entries) {
      if (a->isSeparator() || !a->isVisible()) continue;
      const QKeySequence key = QKeySequence::mnemonic(a->text());
      EXPECT_FALSE(key.isEmpty()) << (Where + " > " + a->text()).toStdString();
      if (!key.isEmpty()) {
        EXPECT_FALSE(taken.count(key)) << (Where + ": " + a->text() + " and " + taken[key]).toStdString();
        taken[key] = a->text();
      }
      if (a->menu()) check(a->menu()->actions(), Where + " > " + a->text());
    }
  };
  check(w.menuBar()->actions(), "menu bar");
}

TEST_F(RunningMainWinTest, AltAndTheMnemonicOrF10OpenTheMenus) {
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* menu;
  };
  const Case cases[] = {
      {Qt::Key_F, Qt::AltModifier, "mnFile"},   {Qt::Key_P, Qt::AltModifier, "mnProject"},
      {Qt::Key_W, Qt::AltModifier, "mnWindow"}, {Qt::Key_C, Qt::AltModifier, "mnConfig"},
      {Qt::Key_M, Qt::AltModifier, "mnMisc"},   {Qt::Key_H, Qt::AltModifier, "mnHelp"},
      {Qt::Key_F10, Qt::NoModifier, "mnFile"},
  };
  for (const Case& c : cases) {
    QApplication::setActiveWindow(&w);
    QTest::keyClick(&w, c.key, c.modifiers);
    for (int i = 0; i < 20 && !w.Menu(c.menu)->isVisible(); ++i) QApplication::processEvents();
    EXPECT_TRUE(w.Menu(c.menu)->isVisible())
        << c.menu << " by " << QKeySequence(c.key | c.modifiers).toString().toStdString();
    w.Menu(c.menu)->hide();
    QApplication::processEvents();
  }
}

TEST_F(RunningMainWinTest, TheRememberedProjectOpensWhenTheCommandLineNamesNone) {
  const std::string project = MakeProject("remembered.zvb", 1);
  TMainWin& w = Start({home.root + "/no-such-file.zvb"}, [&] { RememberedProject = project; });
  EXPECT_EQ(w.StartupProject(), project);
  EXPECT_EQ(w.Project().ProjectPath(), project);
  SetSettingBool(cfgExitPrompt, false);
}

// "Reload last project on startup" reloads it: the start dialog, shown to a
// start with no project to open, does not stand in its way with a button.
TEST_F(RunningMainWinTest, TheLastProjectIsReloadedWithoutTheStartDialogWhenTheSetupSaysSo) {
  const std::string project = MakeProject("last.zvb", 1);
  TMainWin& w = Start({}, [&] {
    SetSettingBool(cfgReloadLastProject, true);
    SetSettingBool(cfgShowStartupDialog, true);
    RememberedProject = project;
  });
  SetSettingBool(cfgExitPrompt, false);
  EXPECT_EQ(w.Project().ProjectPath(), project);
  for (const auto& d : ui.taskDialogs) EXPECT_NE(d.Title, "Start here");
}

// Each toolbar button says what it does: no two share a caption or a hint
// (the beam's loads sheet and its loading diagram were both "Loads").
TEST_F(RunningMainWinTest, NoTwoToolbarButtonsShareACaptionOrAHint) {
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  std::map<QString, QString> captions, hints;
  for (QToolButton* b : w.findChild<QToolBar*>("ToolBar1")->findChildren<QToolButton*>()) {
    if (!b->objectName().startsWith("tb")) continue;
    const QString name = b->objectName();
    EXPECT_FALSE(captions.count(b->text()))
        << name.toStdString() << " and " << captions[b->text()].toStdString() << ": "
        << b->text().toStdString();
    captions[b->text()] = name;
    if (b->toolTip().isEmpty()) continue;
    EXPECT_FALSE(hints.count(b->toolTip()))
        << name.toStdString() << " and " << hints[b->toolTip()].toStdString();
    hints[b->toolTip()] = name;
  }
  EXPECT_NE(w.ToolButton("tbShowLoads")->text(), "Loads");
  EXPECT_NE(w.ToolButton("tbLoadDiag")->text(), "Loads");
  EXPECT_EQ(w.Action("acItemShowLoads")->text(), "Load Sheet");
  EXPECT_EQ(w.Action("acItemLoadDiag")->text(), "Load Diagram");
}

// The program runs on Linux: no menu entry speaks of Windows Explorer; the
// entry that shows the project folder says so.
TEST_F(RunningMainWinTest, NoMenuEntryNamesWindowsExplorer) {
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  for (QAction* a : w.findChildren<QAction*>())
    EXPECT_FALSE(a->text().remove('&').contains("Explorer")) << a->text().toStdString();
  EXPECT_EQ(w.Action("acMiscExplorer")->text(), "Open Project &Folder");
}

// A button that has the keyboard shows it, under the program's own style:
// inside its border, not only as the border's faint change of colour.
TEST_F(RunningMainWinTest, AButtonThatHasTheKeyboardShowsAFocusMark) {
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  QDialog d(&w);
  auto* lay = new QVBoxLayout(&d);
  auto* first = new QPushButton("Apply", &d);
  auto* second = new QPushButton("Close", &d);
  lay->addWidget(first);
  lay->addWidget(second);
  d.show();
  QApplication::setActiveWindow(&d);
  QApplication::processEvents();
  const auto shot = [](QPushButton* B, QPushButton* Focus) {
    Focus->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(Focus->hasFocus());
    return B->grab().toImage();
  };
  const QImage focused = shot(first, first);
  const QImage unfocused = shot(first, second);
  ASSERT_EQ(focused.size(), unfocused.size());
  // Pixels that differ at least 3 pixels inside the button's edge.
  int differ = 0;
  const int m = 3 * static_cast<int>(first->devicePixelRatio());
  for (int y = m; y < focused.height() - m; ++y)
    for (int x = m; x < focused.width() - m; ++x) differ += focused.pixel(x, y) != unfocused.pixel(x, y);
  EXPECT_GT(differ, (focused.width() + focused.height()) / 2) << "no focus mark inside the button";
}

// ---------------------------------------------------------------- close query

TEST_F(RunningMainWinTest, ExitPromptAnsweredNoKeepsTheProgramAndTheClockRunning) {
  TMainWin& w = Start({MakeProject("job.zvb", 1)});
  SetSettingBool(cfgExitPrompt, true);
  ui.AnswerBox(mrNo);
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.TimerRunning());
  EXPECT_FALSE(Closing);
  ASSERT_EQ(ui.taskDialogs.size(), 1u);
  EXPECT_EQ(ui.taskDialogs[0].Form, "ExitYNDialog");
  EXPECT_TRUE(GetSettingBool(cfgExitPrompt));

  // Yes with "Don't ask me again" closes and keeps the choice.
  ui.AnswerBox(mrYes);
  ui.AnswerVerification(true);
  EXPECT_TRUE(w.close());
  EXPECT_FALSE(GetSettingBool(cfgExitPrompt));
  EXPECT_NE(testenv::ReadText(UserIniPath()).find("job.zvb"), std::string::npos);
}

TEST_F(RunningMainWinTest, SaveChangesYesOnAnUnnamedProjectRunsSaveAsAndCancellingItKeepsTheWork) {
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  ItemListInstance().CreateItem(whStlBeam);
  SendToMainForm(WM_APP_PROJECTCHANGED);
  ASSERT_TRUE(w.Project().Modified());
  ASSERT_FALSE(w.Project().IsNamed());

  ui.AnswerBox(mrYes);  // save changes
  ui.AnswerFiles({});   // the Save As dialog is cancelled
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.Project().Modified());
  EXPECT_TRUE(w.TimerRunning());
  EXPECT_FALSE(Closing);
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_TRUE(ui.fileDialogs[0].Save);

  // Yes again, and a name this time: saved, then closed.
  const std::string path = projectFolder + "new.zvb";
  ui.AnswerBox(mrYes);
  ui.AnswerFiles({path});
  EXPECT_TRUE(w.close());
  EXPECT_TRUE(platform::FileExists(path));
  EXPECT_FALSE(w.isVisible());
}

TEST_F(RunningMainWinTest, SaveChangesNoClosesWithoutSavingAndCancelStays) {
  const std::string project = MakeProject("kept.zvb", 2);
  const std::string before = testenv::ReadText(project);
  TMainWin& w = Start({project});
  SetSettingBool(cfgExitPrompt, false);
  ItemListInstance().CreateItem(whStlCol);
  SendToMainForm(WM_APP_PROJECTCHANGED);

  ui.AnswerBox(mrCancel);
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.Project().Modified());
  EXPECT_TRUE(w.TimerRunning());
  ASSERT_EQ(ui.taskDialogs.size(), 1u);
  EXPECT_EQ(ui.taskDialogs[0].Form, "QuerySaveDlg");
  EXPECT_EQ(ui.taskDialogs[0].Footer, "File: " + project);

  ui.AnswerBox(mrNo);
  EXPECT_TRUE(w.close());
  EXPECT_EQ(testenv::ReadText(project), before);
  // The settings were written at the close.
  EXPECT_TRUE(platform::FileExists(UserIniPath()));
}

// The QA file the help describes: ticked in the project details, each save
// writes it beside the project, named with the release (3.21) as
// "<project file>.321.kqqa"; the tick is kept with the project.
TEST_F(RunningMainWinTest, TheQAFileTickedInTheProjectDetailsIsWrittenOnSave) {
  const std::string project = MakeProject("hall.zvb", 1);
  const std::string qa = projectFolder + "hall.zvb.321.kqqa";
  TMainWin& w = Start({project});
  SetSettingBool(cfgExitPrompt, false);
  ASSERT_EQ(w.Project().ProjectPath(), project);
  w.Action("acFileSave")->trigger();
  platform::ProcessMessages();
  EXPECT_FALSE(std::filesystem::exists(qa)) << "written without being asked for";
  bool found = false;
  testui::OnModal([&found](QWidget* d) {
    auto* box = d->findChild<QCheckBox*>("cbMakeQAFile");
    found = box != nullptr;
    if (box) {
      EXPECT_FALSE(box->isChecked());
      // The help names the box as the dialog shows it.
      QFile help(":/help/sheets.html");
      ASSERT_TRUE(help.open(QIODevice::ReadOnly));
      EXPECT_TRUE(QString::fromUtf8(help.readAll()).contains("<b>" + box->text() + "</b>"));
      QTest::mouseClick(box, Qt::LeftButton);
    }
    qobject_cast<QDialog*>(d)->accept();
  });
  w.Action("acProjectInfo")->trigger();
  platform::ProcessMessages();
  QApplication::processEvents();
  ASSERT_TRUE(found) << "the project details have no QA file box";
  w.Action("acFileSave")->trigger();
  platform::ProcessMessages();
  ASSERT_TRUE(std::filesystem::exists(qa));
  std::ifstream in(qa);
  std::string first;
  std::getline(in, first);
  if (!first.empty() && first.back() == '\r') first.pop_back();
  EXPECT_EQ(first, "0001,Filename,hall.zvb");
  // Kept with the project: opened again, the box is still ticked.
  w.Action("acFileCloseProject")->trigger();
  w.Project().OpenFile(project);
  platform::ProcessMessages();
  bool ticked = false;
  testui::OnModal([&ticked](QWidget* d) {
    if (auto* box = d->findChild<QCheckBox*>("cbMakeQAFile")) ticked = box->isChecked();
    qobject_cast<QDialog*>(d)->reject();
  });
  w.Action("acProjectInfo")->trigger();
  platform::ProcessMessages();
  QApplication::processEvents();
  EXPECT_TRUE(ticked);
}

TEST_F(RunningMainWinTest, SaveChangesYesOnANamedProjectSavesItUnderItsName) {
  const std::string project = MakeProject("named.zvb", 1);
  TMainWin& w = Start({project});
  SetSettingBool(cfgExitPrompt, false);
  ItemListInstance().CreateItem(whStlCol);
  SendToMainForm(WM_APP_PROJECTCHANGED);
  ui.AnswerBox(mrYes);
  EXPECT_TRUE(w.close());
  EXPECT_TRUE(ui.fileDialogs.empty());
  ResetItemListState();
  ASSERT_TRUE(ItemListInstance().ReadProjectFile(project));
  EXPECT_EQ(ProjectItemCount(), 2);
}

// A project saved a moment ago whose items were only opened in their editors
// closes without asking to save: saving it again would change nothing but
// the time in the file. The projects are the documentation's, with beams,
// columns, posts, connections and splices of every kind.
TEST_F(RunningMainWinTest, AProjectJustSavedWhoseEditorsWereOnlyOpenedClosesWithoutAsking) {
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  for (const char* name : {"beams.zvb", "steel_beams.zvb", "timber.zvb", "rc_beams.zvb", "stanchion.zvb",
                           "timber_posts.zvb", "connections.zvb", "splices.zvb"}) {
    const std::string project = projectFolder + name;
    std::filesystem::copy_file(std::string(LINTORA_TEST_FIXTURES "/../../docs/screenshots/") + name, project,
                               std::filesystem::copy_options::overwrite_existing);
    w.Project().OpenFile(project);
    testenv::SettleEvents();
    ASSERT_EQ(w.Project().ProjectPath(), project);
    w.Action("acFileSave")->trigger();
    testenv::SettleEvents();
    ASSERT_FALSE(w.Project().Modified()) << name;
    ui.taskDialogs.clear();
    for (int i = 0; i < ProjectItemCount(); ++i) {
      ItemListInstance().Items(i)->Edit();
      testenv::SettleEvents();
      EXPECT_TRUE(w.CloseAllEditors()) << name << ", item " << i + 1;
      testenv::SettleEvents();
      EXPECT_FALSE(w.Project().Modified()) << name << ", item " << i + 1;
    }
    w.Action("acFileCloseProject")->trigger();
    testenv::SettleEvents();
    for (const auto& d : ui.taskDialogs) ADD_FAILURE() << name << " asked: " << d.Title << ": " << d.Text;
    EXPECT_FALSE(w.Project().IsNamed()) << name;
  }
}

TEST_F(RunningMainWinTest, ClosingWhileMaximisedKeepsTheFlagAndTheNormalBounds) {
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  w.setGeometry(60, 70, 800, 600);
  QApplication::processEvents();
  w.showMaximized();
  QApplication::processEvents();
  EXPECT_TRUE(w.close());
  EXPECT_TRUE(GetSettingBool(cfgMainMaximized));
  EXPECT_EQ(GetSettingInt(cfgMainWidth), 800);
  EXPECT_EQ(GetSettingInt(cfgMainHeight), 600);
}

// ---------------------------------------------------------------- status bar and autosave

TEST_F(RunningMainWinTest, TheAutosaveCountdownColoursTheBarAndSavesAtZero) {
  const std::string project = MakeProject("auto.zvb", 1);
  TMainWin& w = Start({project});
  SetSettingBool(cfgExitPrompt, false);
  platform::LocalTime now{2026, 3, 5, 12, 0, 0};
  platform::SetClock([&now] { return now; });
  SetSettingInt(cfgAutoSaveMinutes, 1);
  ItemListInstance().CreateItem(whStlCol);
  SendToMainForm(WM_APP_PROJECTCHANGED);  // the countdown starts at 12:00:00

  struct Step {
    int Second;
    platform::TColor Colour;
  } steps[] = {{30, platform::RGB(50, 205, 50)},
               {35, platform::RGB(152, 172, 25)},
               {40, platform::RGB(255, 140, 0)},
               {45, platform::RGB(255, 70, 0)},
               {50, platform::RGB(255, 0, 0)}};
  for (const Step& s : steps) {
    now.Second = s.Second;
    w.TimerTick();
    EXPECT_EQ(w.AutoSaveBarColour, s.Colour) << "at 12:00:" << s.Second;
    EXPECT_EQ(w.AutoSaveBarPos, s.Second);
    EXPECT_EQ(w.AutoSaveBarMax, 60);
    EXPECT_EQ(w.AutoSaveHint, "Autosave on: " + std::to_string(60 - s.Second) +
                                  " seconds to next autosave\r\nClick on progress bar to cancel autosave");
    EXPECT_EQ(w.Panels()->LampColour, LampModifiedAutoSave);
  }
  EXPECT_EQ(w.PanelText(6), " 12:00:50 p.m.   ");
  EXPECT_TRUE(w.Project().Modified());

  now.Minute = 1;
  now.Second = 0;
  w.TimerTick();
  EXPECT_FALSE(w.Project().Modified());
  EXPECT_EQ(w.Panels()->LampColour, platform::clSilver);
  EXPECT_EQ(w.PanelText(6), " 12:01:00 p.m.   ");
  ResetItemListState();
  ASSERT_TRUE(ItemListInstance().ReadProjectFile(project));
  EXPECT_EQ(ProjectItemCount(), 2);
  bool announced = false;
  for (const auto& f : ui.flashes) announced = announced || f.Line1 == "Autosaving project";
  EXPECT_TRUE(announced);
}

// What the help says autosave does, it does: the project is saved into its
// own file, what the file held before is its backup ("qa.~vb"), and the
// title loses its "*". The QA file waits for a save the user makes, and then
// holds what that saved project holds.
TEST_F(RunningMainWinTest, AutosaveSavesIntoTheProjectsFileAsTheHelpSaysAndWritesNoQAFile) {
  QFile help(":/help/projects.html");
  ASSERT_TRUE(help.open(QIODevice::ReadOnly));
  const QString says = QString::fromUtf8(help.readAll()).simplified();
  EXPECT_TRUE(says.contains("saves the project into its own file")) << says.toStdString();
  EXPECT_TRUE(says.contains("<tt>Hall.zvb</tt> gives <tt>Hall.~vb</tt>")) << says.toStdString();

  const std::string project = MakeProject("qa.zvb", 1);
  const std::string qa = projectFolder + "qa.zvb.321.kqqa";
  TMainWin& w = Start({project});
  SetSettingBool(cfgExitPrompt, false);
  ProjectInfo.MakeQAFile = true;
  platform::LocalTime now{2026, 3, 5, 12, 0, 0};
  platform::SetClock([&now] { return now; });
  SetSettingInt(cfgAutoSaveMinutes, 1);
  ItemListInstance().CreateItem(whStlCol);
  SendToMainForm(WM_APP_PROJECTCHANGED);
  EXPECT_NE(w.windowTitle().toStdString().find(" *"), std::string::npos);
  now.Minute = 1;
  w.TimerTick();
  EXPECT_FALSE(w.Project().Modified());
  EXPECT_EQ(w.windowTitle().toStdString().find('*'), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(qa)) << "an autosave wrote the QA file";
  ResetItemListState();
  ASSERT_TRUE(ItemListInstance().ReadProjectFile(projectFolder + "qa.~vb"));
  EXPECT_EQ(ProjectItemCount(), 1);
  ResetItemListState();
  ASSERT_TRUE(ItemListInstance().ReadProjectFile(project));
  EXPECT_EQ(ProjectItemCount(), 2);

  w.Project().SetModified(true);
  w.Action("acFileSave")->trigger();
  platform::ProcessMessages();
  ASSERT_TRUE(std::filesystem::exists(qa));
  const std::string lines = testenv::ReadText(qa);
  for (int i = 0; i < ItemListInstance().Count(); ++i)
    EXPECT_NE(lines.find(std::to_string(ItemListInstance().Items(i)->UniqueId()) + ","), std::string::npos)
        << "item " << i + 1 << " missing from the QA file";
}

TEST_F(RunningMainWinTest, AnUnnamedProjectIsNeverAutosavedAndShowsTheOffText) {
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  platform::LocalTime now{2026, 3, 5, 9, 0, 0};
  platform::SetClock([&now] { return now; });
  SetSettingInt(cfgAutoSaveMinutes, 1);
  SendToMainForm(WM_APP_PROJECTCHANGED);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().Title, "Autosave is currently suspended");
  now.Minute = 5;
  w.TimerTick();
  EXPECT_TRUE(w.Project().Modified());
  EXPECT_EQ(w.AutoSaveHint, AutoSaveOffHint);
  EXPECT_EQ(w.AutoSaveBarMax, 100);
  EXPECT_EQ(w.AutoSaveBarPos, 0);
  EXPECT_EQ(w.Panels()->LampColour, LampModifiedAutoSave);
  ui.AnswerBox(mrNo);
  SetSettingBool(cfgExitPrompt, false);
}

TEST_F(RunningMainWinTest, LosingTheFocusSavesAModifiedNamedProjectWithAutosaveOn) {
  const std::string project = MakeProject("focus.zvb", 1);
  TMainWin& w = Start({project});
  SetSettingBool(cfgExitPrompt, false);
  ItemListInstance().CreateItem(whStlCol);
  SendToMainForm(WM_APP_PROJECTCHANGED);
  w.ApplicationDeactivated();  // autosave off: nothing is saved
  EXPECT_TRUE(w.Project().Modified());
  SetSettingInt(cfgAutoSaveMinutes, 10);
  w.ApplicationDeactivated();
  EXPECT_FALSE(w.Project().Modified());
  EXPECT_FALSE(w.Project().AutoSaving);
  ResetItemListState();
  ASSERT_TRUE(ItemListInstance().ReadProjectFile(project));
  EXPECT_EQ(ProjectItemCount(), 2);
}

TEST_F(RunningMainWinTest, ClickingTheCountdownTurnsAutosaveOffAndOnAndNoChangesNothing) {
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  SetSettingInt(cfgAutoSaveMinutes, 3);
  const auto& widths = w.Panels()->Widths;
  const int inBar = widths[0] + widths[1] + widths[2] + widths[3] + 5;
  ui.AnswerBox(mrNo);
  w.StatusBarClick(inBar);
  EXPECT_EQ(GetSettingInt(cfgAutoSaveMinutes), 3);
  ui.AnswerBox(mrYes);
  w.StatusBarClick(inBar);
  EXPECT_EQ(GetSettingInt(cfgAutoSaveMinutes), 0);
  EXPECT_EQ(
      ui.boxes.back().Text,
      "AutoSave has been turned off\r\nRestore in Config, User Setup\r\nor by clicking on progress bar");
  ui.AnswerBox(mrYes);
  w.StatusBarClick(inBar);
  EXPECT_EQ(GetSettingInt(cfgAutoSaveMinutes), 5);
  // Clicks elsewhere ask nothing.
  const std::size_t asked = ui.boxes.size();
  w.StatusBarClick(1);
  EXPECT_EQ(ui.boxes.size(), asked);
}

// ---------------------------------------------------------------- output windows

TEST_F(RunningMainWinTest, TheSummaryOpensAtAUsableSizeAndTheWindowCommandsKeepIt) {
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  w.setGeometry(0, 0, 1280, 900);
  QApplication::processEvents();
  ItemListInstance().CreateItem(whStlBeam);
  w.UpdateToolbarButtons();
  w.Action("acProjectSummary")->trigger();
  QApplication::processEvents();
  QMdiSubWindow* s = w.MdiArea()->activeSubWindow();
  ASSERT_NE(s, nullptr);
  const QRect work(0, 0, static_cast<int>(SendToMainForm(WM_APP_GETWORKWIDTH)),
                   static_cast<int>(SendToMainForm(WM_APP_GETWORKHEIGHT)));
  auto usable = [&](const char* after) {
    EXPECT_GE(s->width(), 400) << after;
    EXPECT_GE(s->height(), 300) << after;
    EXPECT_GE(s->width(), s->minimumWidth()) << after;
    EXPECT_GE(s->height(), s->minimumHeight()) << after;
    EXPECT_TRUE(work.contains(s->geometry())) << after << ": " << s->geometry().x() << ","
                                              << s->geometry().y() << " " << s->width() << "x" << s->height();
  };
  usable("opening");
  const QSize opened = s->size();
  for (const char* command : {"acWindowCascade", "acWindowZoom", "acWindowZoom", "acWindowCascade"}) {
    w.MdiArea()->setActiveSubWindow(s);
    w.Action(command)->trigger();
    QApplication::processEvents();
    usable(command);
  }
  // Cascading moves the window and keeps its size.
  w.Action("acWindowCascade")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(s->size(), opened);
}

// ---------------------------------------------------------------- toolbar

// The toolbar's captions and places do not follow the active window: at any
// width of the main window, a connection's sheet (whose toggle reads "Dwg")
// and a beam's (which reads "Conn") leave every button where it was, so that
// the +Beam drop-down does not move under the pointer.
TEST_F(RunningMainWinTest, TheToolbarStaysAsItIsWhicheverWindowIsActive) {
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  ItemListInstance().CreateItem(whStlBeam)->Disp(true);
  testenv::SettleEvents();
  QMdiSubWindow* beam = w.MdiArea()->activeSubWindow();
  ItemListInstance().CreateItem(EndPlate)->Disp(true);
  testenv::SettleEvents();
  QMdiSubWindow* conn = w.MdiArea()->activeSubWindow();
  ASSERT_TRUE(beam && conn && beam != conn);
  // The toolbar with Window active and laid out as the program does after a
  // move or a resize: each button's caption and left edge.
  auto toolbar = [&w](QMdiSubWindow* Window) {
    w.MdiArea()->setActiveSubWindow(Window);
    testenv::SettleEvents();
    std::string shown, last;
    for (int i = 0; i < 4; ++i) {
      SendToMainForm(WM_EXITSIZEMOVE);
      testenv::SettleEvents();
      last = shown;
      shown.clear();
      for (QToolButton* b : w.findChildren<QToolButton*>())
        if (b->objectName().startsWith("tb") && b->isVisible())
          shown +=
              b->objectName().toStdString() + " [" +
              (b->objectName() == "tbConnToggle" || b->objectName() == "tbSplice" ? std::string("-")
                                                                                  : b->text().toStdString()) +
              "] at " + std::to_string(b->mapTo(&w, QPoint(0, 0)).x()) + "\n";
      if (shown == last) break;
    }
    return shown;
  };
  w.UpdateToolbarButtons();
  ASSERT_EQ(w.ToolButton("tbConnToggle")->text(), "Dwg");
  for (int width = 700; width <= 1500; width += 20) {
    w.resize(width, 700);
    testenv::SettleEvents();
    const std::string onConn = toolbar(conn);
    const std::string onBeam = toolbar(beam);
    EXPECT_EQ(w.ToolButton("tbConnToggle")->text(), "Conn");
    EXPECT_EQ(onBeam, onConn) << "width " << width;
    EXPECT_EQ(toolbar(conn), onConn) << "width " << width;
    if (onBeam != onConn) break;
  }
}

// ---------------------------------------------------------------- printing

namespace {

struct PrintCommand {
  const char* what;
  std::function<void(TMainWin&)> run;
};

// The print commands, each run with the project summary in front.
std::vector<PrintCommand> PrintCommands() {
  return {
      {"File > Print", [](TMainWin& w) { w.Action("acFilePrint")->trigger(); }},
      {"the summary's Print",
       [](TMainWin& w) {
         auto* v = qobject_cast<TViewer*>(w.ActiveChild());
         ASSERT_NE(v, nullptr);
         for (QAction* a : v->MainMenu()->actions())
           if (a->text() == "&Print ...") a->trigger();
         platform::ProcessMessages();  // the line posts its command to the main window
       }},
      // Print Project lists what it will print; the list's Print prints it.
      {"Project > Print Project, then the list's Print",
       [](TMainWin& w) {
         w.Action("acProjectPrintProject")->trigger();
         QApplication::processEvents();
         auto* v = qobject_cast<TViewer*>(w.ActiveChild());
         ASSERT_NE(v, nullptr);
         ASSERT_EQ(v->Caption(), "Print Project");
         for (QAction* a : v->MainMenu()->actions())
           if (a->text() == "Print ...") a->trigger();
         platform::ProcessMessages();
       }},
  };
}

void ShowSummary(TMainWin& w) {
  ItemListInstance().CreateItem(whStlBeam);
  w.UpdateToolbarButtons();
  w.Action("acProjectSummary")->trigger();
  QApplication::processEvents();
}

}  // namespace

TEST_F(RunningMainWinTest, WithoutAPrinterThePrintCommandsSaySoAndSaveThePdf) {
  platform::ScopedDesktop desktop;
  desktop.SetPrinters(std::nullopt);
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  ShowSummary(w);
  for (const PrintCommand& c : PrintCommands()) {
    ui.taskDialogs.clear();
    ui.flashes.clear();
    ui.AnswerBox(100);  // Save as PDF
    c.run(w);
    std::string titles;
    for (const auto& d : ui.taskDialogs) titles += "\n[" + d.Title + "] [" + d.Text + "]";
    ASSERT_EQ(ui.taskDialogs.size(), 1u) << c.what << titles;
    EXPECT_EQ(ui.taskDialogs[0].Title, "No printer is installed on this computer") << c.what;
    // One file (saved again, the one it replaces goes to the trash), or
    // several in the PDF folder (Print Project: the list and its sheets, in
    // a box that names the folder and each file).
    bool saved = false;
    for (const auto& b : ui.boxes)
      if (b.Title == "PDF file saved" || b.Title == "PDF files saved") {
        saved = true;
        const std::string folder = GetSettingStr(cfgPdfFolder) + "/";
        const std::size_t at = b.Text.find("\n" + folder);
        ASSERT_NE(at, std::string::npos) << c.what << ": " << b.Text;
        // The file, or the folder and then the files' names.
        std::string file = b.Text.substr(at + 1);
        if (b.Title == "PDF files saved") file = folder + file.substr(file.find("\n\n") + 2);
        file = file.substr(0, file.find('\n'));
        EXPECT_TRUE(platform::FileExists(file)) << c.what << ": " << b.Text;
      }
    ui.boxes.clear();
    for (const auto& f : ui.flashes)
      if (f.Line1.rfind("PDF file saved", 0) == 0) {
        saved = true;
        EXPECT_EQ(f.Line2.rfind(GetSettingStr(cfgPdfFolder) + "/", 0), 0u) << c.what << ": " << f.Line2;
        EXPECT_TRUE(platform::FileExists(f.Line2)) << c.what << ": " << f.Line2;
      } else if (f.Line1.find(" PDF files saved") != std::string::npos) {
        saved = true;
        EXPECT_EQ(f.Line2, GetSettingStr(cfgPdfFolder)) << c.what;
      }
    EXPECT_TRUE(saved) << c.what;
  }
  ui.boxes.clear();
  w.Action("acFilePrinterSetup")->trigger();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "No printer is installed on this computer");
}

// Without a printer, "Print to file" opens the print dialog on a file beside
// the project, named as the sheet's PDF file, never in the working folder.
TEST_F(RunningMainWinTest, PrintToFileProposesAFileInTheProjectsFolder) {
  platform::ScopedDesktop desktop;
  desktop.SetPrinters(std::nullopt);
  const std::string project = MakeProject("lintel.zvb", 1);
  TMainWin& w = Start({project});
  SetSettingBool(cfgExitPrompt, false);
  ItemListInstance().Items(0)->Disp(true);
  testenv::SettleEvents();
  ASSERT_NE(w.ActiveChild(), nullptr);
  ui.AnswerBox(101);  // Print to file
  std::string proposed, shown;
  testui::OnModal([&proposed, &shown](QWidget* d) {
    if (auto* p = qobject_cast<QPrintDialog*>(d)) proposed = p->printer()->outputFileName().toStdString();
    // The dialog's own file field shows it.
    if (auto* f = d->findChild<QLineEdit*>("filename")) shown = f->text().toStdString();
    if (auto* dlg = qobject_cast<QDialog*>(d)) dlg->reject();
  });
  w.Action("acFilePrint")->trigger();
  ASSERT_FALSE(proposed.empty());
  EXPECT_EQ(shown, proposed);
  EXPECT_EQ(std::filesystem::path(proposed).parent_path(), std::filesystem::path(project).parent_path());
  EXPECT_EQ(std::filesystem::path(proposed).extension(), ".pdf") << proposed;
}

// The beam's diagram print message prints a sheet with the B.M. and S.F.
// diagram on it (once it printed nothing at all).
TEST_F(RunningMainWinTest, TheBeamDiagramMessagePrintsTheDiagram) {
  platform::ScopedDesktop desktop;
  desktop.SetPrinters(std::nullopt);
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  // Pictures are drawn on the program's bitmap canvas, as main() installs it.
  platform::InstallQtBitmapCanvas();
  auto* b = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(whStlBeam));
  ASSERT_NE(b, nullptr);
  b->SetLocation("Diagram beam");
  b->SetAutoOW(false);
  b->Loads().SetSpan(5);
  b->Loads().AddLoad({'U', duDead, "Slab", "10", "", "", ""});
  b->SetEdited(true);
  w.UpdateToolbarButtons();
  ui.taskDialogs.clear();
  ui.flashes.clear();
  ui.AnswerBox(100);  // Save as PDF
  SendToMainForm(WM_APP_PRINTBMDIAGRAM, static_cast<platform::WPARAM>(b->Id()));
  ASSERT_EQ(ui.taskDialogs.size(), 1u);
  std::string pdf;
  for (const auto& f : ui.flashes)
    if (f.Line1 == "PDF file saved") pdf = f.Line2;
  ASSERT_FALSE(pdf.empty());
  std::ifstream in(pdf, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find("/Image"), std::string::npos) << "no picture in " << pdf;
  platform::InstallBitmapCanvasMaker({});
}

TEST_F(RunningMainWinTest, WithAPrinterThePrintCommandsShowThePrintDialog) {
  platform::ScopedDesktop desktop;
  desktop.SetPrinters(platform::PrinterList{{"Office laser"}, 0});
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  ShowSummary(w);
  std::vector<PrintCommand> commands = PrintCommands();
  commands.push_back(
      {"File > Printer Setup", [](TMainWin& w) { w.Action("acFilePrinterSetup")->trigger(); }});
  for (const PrintCommand& c : commands) {
    ui.taskDialogs.clear();
    bool dialog = false;
    testui::OnModal([&dialog](QWidget* d) {
      dialog = d->inherits("QPrintDialog");
      if (auto* dlg = qobject_cast<QDialog*>(d)) dlg->reject();
    });
    c.run(w);
    EXPECT_TRUE(dialog) << c.what;
    EXPECT_TRUE(ui.taskDialogs.empty()) << c.what;
  }
}

// ---------------------------------------------------------------- messages

TEST_F(RunningMainWinTest, WorkAreaAndProgressMessages) {
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  const TTileFrame f = w.Frame();
  EXPECT_EQ(SendToMainForm(WM_APP_GETWORKWIDTH), f.ClientWidth - f.SplitterLeft - 8);
  EXPECT_EQ(SendToMainForm(WM_APP_GETWORKHEIGHT), f.ClientHeight - f.StatusBarHeight - f.ToolbarHeight - 5);
  EXPECT_EQ(SendToMainForm(WM_APP_GETWORKCENTREX), w.x() + (f.ClientWidth + f.SplitterLeft) / 2);
  platform::TRect r;
  w.WorkAreaRect(r);
  EXPECT_EQ(r.Right, SendToMainForm(WM_APP_GETWORKWIDTH));

  SendToMainForm(WM_APP_PROGRESS, 50, 0);
  EXPECT_EQ(w.AutoSaveBarPos, 50);
  EXPECT_EQ(w.AutoSaveBarMax, 1);
  EXPECT_THROW(SendToMainForm(WM_APP_PROGRESS, -1, 10), platform::Exception);
  EXPECT_EQ(ui.boxes.back().Text, "Error setting progress bar to -1/10:Range check error");

  EXPECT_EQ(SendToMainForm(WM_APP_CLOSEWINDOWS, 0, 0), -1);
  EXPECT_EQ(SendToMainForm(WM_APP_FINDITEMWINDOW, 0, 101), 0);
  EXPECT_EQ(SendToMainForm(WM_APP_FINDBEAMEDITOR), 0);
  EXPECT_EQ(SendToMainForm(WM_APP_GETACTIVEWINNO), 0);

  ProjectInfo.UseEq = ueq610ab;
  SendToMainForm(WM_APP_SHOWEQUATIONPANEL);
  EXPECT_EQ(w.PanelText(2), "6.10a/b");
  ProjectInfo.UseEq = ueq610;
  SendToMainForm(WM_APP_SHOWEQUATIONPANEL);
  EXPECT_EQ(w.PanelText(2), "6.10");

  SendToMainForm(WM_APP_PROJECTCHANGED);
  EXPECT_TRUE(w.Project().Modified());
  SendToMainForm(WM_APP_PROJECTSAVED);
  EXPECT_FALSE(w.Project().Modified());
}

TEST_F(RunningMainWinTest, ChildWindowsAreFoundByTheirNumberEitherSign) {
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  // A plain child window with a number: not an output window, but numbered.
  auto addViewer = [&w](int tag, const char* cls) {
    auto* v = new QWidget;
    v->setObjectName(cls);
    v->setProperty("Tag", tag);
    w.MdiArea()->addSubWindow(v)->show();
    return v;
  };
  QWidget* a = addViewer(120, "a");
  (void)a;
  // Plain widgets are no output windows.
  EXPECT_EQ(SendToMainForm(WM_APP_FINDITEMWINDOW, 0, 120), 0);
  EXPECT_EQ(SendToMainForm(WM_APP_GETACTIVEWINNO), 120);
  // A number of 0 or less closes nothing.
  EXPECT_EQ(SendToMainForm(WM_APP_CLOSEWINDOWS, 0, -120), -1);
  EXPECT_EQ(w.MdiArea()->subWindowList().size(), 1);
  EXPECT_EQ(SendToMainForm(WM_APP_CLOSEWINDOWS, 0, 120), -1);
  EXPECT_TRUE(w.MdiArea()->subWindowList().isEmpty());
}

// Item windows are found by number through an index kept as they open, close
// and take new numbers: it answers what a walk over the work area's windows
// finds (the last item window whose number matches, either sign), and
// questions asked with nothing changed read no window at all.
TEST_F(RunningMainWinTest, TheWindowIndexFollowsWindowsAsTheyOpenCloseAndAreRenumbered) {
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  auto walked = [&w](int n) -> QWidget* {
    QWidget* found = nullptr;
    for (QWidget* f : w.ChildForms())
      if ((IsViewer(f) || IsConnDwgForm(f) || IsOleForm(f) || IsHtmlViewer(f)) &&
          std::abs(FormTag(f)) == std::abs(n))
        found = f;
    return found;
  };
  auto find = [](int n) { return ParamToRef<QWidget>(SendToMainForm(WM_APP_FINDITEMWINDOW, 0, n)); };
  auto viewer = [&w](int tag) {
    auto* v = new TViewer(w.MdiArea());
    v->SetTag(tag);
    return v;
  };
  auto agrees = [&] {
    for (int n : {120, 121, 140, 160, 200, 220}) {
      EXPECT_EQ(find(n), walked(n)) << n;
      EXPECT_EQ(find(-n), walked(n)) << -n;
    }
  };

  TViewer* a = viewer(120);
  TViewer* b = viewer(140);
  auto* plain = new QWidget;
  plain->setProperty("Tag", 160);
  w.MdiArea()->addSubWindow(plain)->show();
  EXPECT_EQ(find(120), a);
  EXPECT_EQ(find(-140), b);
  EXPECT_EQ(find(160), nullptr) << "a plain window is no item window";
  agrees();
  // Two windows with one number: the later one.
  TViewer* c = viewer(120);
  EXPECT_EQ(find(120), c);
  // Renumbered by the viewer, or through its property as a renumbering does.
  b->SetTag(200);
  EXPECT_EQ(find(140), nullptr);
  EXPECT_EQ(find(200), b);
  c->setProperty("Tag", 220);
  EXPECT_EQ(find(120), a);
  EXPECT_EQ(find(220), c);
  agrees();
  // Closed: a viewer freed at once, one whose frame goes later, one closed by number.
  delete a;
  EXPECT_EQ(find(120), nullptr);
  c->Release();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(find(220), nullptr);
  EXPECT_EQ(SendToMainForm(WM_APP_CLOSEWINDOWS, 0, 200), -1);
  EXPECT_EQ(find(200), nullptr);
  agrees();

  // Nothing changed: every number of 500 items' blocks asked for, as an Apply
  // asks which items are on screen, without making the index again.
  TViewer* d = viewer(140);
  EXPECT_EQ(find(140), d);
  const long builds = w.ItemWindowIndex().Builds();
  int found = 0;
  for (int item = 0; item < 500; ++item)
    for (int k = 0; k < 20; ++k) found += find(120 + 20 * item + k) != nullptr ? 1 : 0;
  EXPECT_EQ(found, 1);
  EXPECT_EQ(w.ItemWindowIndex().Builds(), builds);
}

TEST_F(RunningMainWinTest, DarkFontColoursChangeOnlyColoursFarEnoughAway) {
  Start();
  SetSettingBool(cfgExitPrompt, false);
  platform::TFont f;
  ApplyFontSetting(cfgNormalFont, &f);
  f.Color = platform::clWhite;
  StoreFontSetting(cfgNormalFont, f);
  ApplyFontSetting(cfgNoteFont, &f);
  f.Color = platform::clBlack;
  StoreFontSetting(cfgNoteFont, f);
  SendToMainForm(WM_APP_DARKFONTCOLOURS);
  ApplyFontSetting(cfgNormalFont, &f);
  EXPECT_EQ(f.Color, 0x501010);
  ApplyFontSetting(cfgNoteFont, &f);
  EXPECT_EQ(f.Color, platform::clBlack);  // black is close to $501010: left alone
}

TEST_F(RunningMainWinTest, LatestInformationOpensTheReadMeThroughTheDesktop) {
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  std::vector<std::string> opened;
  w.OpenWithDesktop = [&opened](const std::string& Url) {
    opened.push_back(Url);
    return true;
  };
  testenv::WriteText(home.root + "/bin/README.md", "# Lintora\n");
  w.Action("acMiscReadMe")->trigger();
  // Help is the engineers' help, not the read-me.
  w.Action("acHelpContents")->trigger();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "file://" + home.root + "/bin/README.md");
  delete HelpWindow();
}

// Every way to help shows the engineers' help at its topic; the read-me is
// only Latest Information's (in the program's own window without a desktop).
TEST_F(RunningMainWinTest, EveryWayToHelpShowsTheHelpAndLatestInformationTheReadMe) {
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  w.OpenWithDesktop = [](const std::string&) { return false; };
  testenv::WriteText(home.root + "/bin/README.md", "# Lintora\n\nThe read-me of this test.\n");
  struct Case {
    const char* way;
    std::function<void()> ask;
    const char* page;
  };
  const Case cases[] = {
      {"Help > Contents", [&] { w.Action("acHelpContents")->trigger(); }, "index.html"},
      {"Help > Search", [&] { w.Action("acHelpSearch")->trigger(); }, "index.html"},
      {"F1",
       [&] {
         QApplication::setActiveWindow(&w);
         QTest::keyClick(&w, Qt::Key_F1);
       },
       "index.html"},
      {"a dialog's Help button", [] { ShowHelpContext(100013); }, "sheets.html#summary"},
      {"F1 in an output window", [] { TViewer::ShowHelp(100013); }, "sheets.html#summary"},
  };
  for (const Case& c : cases) {
    delete HelpWindow();
    delete ReadMeWindow();
    ui.boxes.clear();
    c.ask();
    QApplication::processEvents();
    EXPECT_EQ(ReadMeWindow(), nullptr) << c.way;
    ASSERT_NE(HelpWindow(), nullptr) << c.way;
    EXPECT_TRUE(HelpWindow()->isVisible()) << c.way;
    EXPECT_EQ(HelpWindowPage(), c.page) << c.way;
    EXPECT_TRUE(ui.boxes.empty()) << c.way << ": " << (ui.boxes.empty() ? "" : ui.boxes[0].Text);
  }
  delete HelpWindow();
  w.Action("acMiscReadMe")->trigger();
  QApplication::processEvents();
  QWidget* shown = ReadMeWindow();
  ASSERT_NE(shown, nullptr);
  auto* text = shown->findChild<QTextBrowser*>();
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->toPlainText().contains("The read-me of this test."));
}

TEST_F(RunningMainWinTest, ADroppedFileIsOpened) {
  const std::string project = MakeProject("dropped.zvb", 2);
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  std::string path = project;
  SendToMainForm(WM_DROPFILES, RefToParam(&path));
  EXPECT_EQ(w.Project().ProjectPath(), project);
  EXPECT_EQ(ProjectItemCount(), 2);
}

TEST_F(RunningMainWinTest, AnotherStartBringsThisCopyForwardAndOpensItsProject) {
  const std::string project = MakeProject("handed.zvb", 1);
  TMainWin& w = Start();
  SetSettingBool(cfgExitPrompt, false);
  w.showMinimized();
  QApplication::processEvents();
  w.BringForward(project);
  for (int i = 0; i < 50 && w.Project().ProjectPath() != project; ++i) QApplication::processEvents();
  EXPECT_FALSE(w.isMinimized());
  EXPECT_EQ(w.Project().ProjectPath(), project);
  bool noticed = false;
  for (const auto& f : ui.flashes)
    noticed = noticed || f.Line1 == "Lintora is already running. You can only run one copy";
  EXPECT_TRUE(noticed);
}

// A project asked for while the program starts, before its steel data is in,
// waits for the data: dropped on the window before its first activation (the
// drop's event comes first), dropped while the data is read (the read lets
// the events through), or handed over by a second copy then. Each is opened
// once the data is in, its steel beams with their own sections; the order of
// the events, not the time, makes each case.
TEST_F(RunningMainWinTest, AProjectAskedForBeforeTheSteelDataIsInWaitsForIt) {
  enum class Way { DropBeforeActivation, DropWhileReading, HandOverWhileReading };
  for (Way way : {Way::DropBeforeActivation, Way::DropWhileReading, Way::HandOverWhileReading}) {
    SCOPED_TRACE(static_cast<int>(way));
    // A steel beam on a 533x210x92 UB with padstones, as saved by a user, and
    // a start that reads the steel data afresh.
    ResetSteelCatalogue();
    const std::string project = projectFolder + "early.zvb";
    std::filesystem::copy_file(std::string(LINTORA_TEST_FIXTURES "/../../docs/screenshots/bearings.zvb"),
                               project, std::filesystem::copy_options::overwrite_existing);
    // A drop reaches the window as the message its drop handler sends, here
    // posted to come in its turn among the events.
    std::string dropped = project;
    auto drop = [&] { PostToMainForm(WM_DROPFILES, RefToParam(&dropped)); };
    ui.boxes.clear();
    TMainWin& w = Start({}, [&] {
      if (way == Way::DropBeforeActivation) drop();
      win->ShowSplash = [&] {
        if (way == Way::DropWhileReading) drop();
        if (way == Way::HandOverWhileReading) win->BringForward(project);
      };
    });
    for (int i = 0; i < 50 && w.Project().ProjectPath() != project; ++i) QApplication::processEvents();
    SetSettingBool(cfgExitPrompt, false);
    EXPECT_EQ(w.Project().ProjectPath(), project);
    EXPECT_EQ(ProjectItemCount(), 1);
    for (const auto& b : ui.boxes) {
      const std::string all = b.Title + ": " + b.Text + " " + b.Footer;
      EXPECT_EQ(all.find("Could not"), std::string::npos) << all;
      EXPECT_EQ(all.find("not opened"), std::string::npos) << all;
    }
    for (int i = 0; i < ProjectItemCount(); ++i) {
      auto* beam = dynamic_cast<TBeam*>(ItemListInstance().Items(i));
      ASSERT_NE(beam, nullptr);
      ASSERT_NE(beam->StlBeam(), nullptr);
      EXPECT_NE(beam->StlBeam()->ShortSectName().find("UB"), std::string::npos)
          << beam->StlBeam()->ShortSectName();
    }
    win.reset();
    ResetSteelCatalogue();
    ResetItemListState();
    std::filesystem::remove(project);
  }
}
