#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/config.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_registry.h"
#include "platform/system.h"
#include "platform/user_interaction.h"
#include "support/app_scope.h"
#include "support/main_win_reset.h"
#include "support/test_env.h"

namespace {

// The main window as the core alone makes it: a shell to which the
// subsystems above give their parts.
class MainWinShellTest : public ::testing::Test {
protected:
  MainWinShellTest() { ClearMainWinParts(); }
  ~MainWinShellTest() override { ClearMainWinParts(); }
  testenv::TempHome home{testenv::ResetShellState};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
};

TEST_F(MainWinShellTest, PartsRunAtTheirPlacesOfTheWindowsLifeInTheOrderRegistered) {
  std::vector<std::string> calls;
  auto part = [&calls](const std::string& name) {
    TMainWinPart p;
    p.Name = name;
    p.Create = [&calls, name](TMainWin& w) {
      // Before the ini files are read, with the frame made.
      EXPECT_NE(w.Action("acFileOpen"), nullptr);
      calls.push_back(name + " create");
    };
    p.Connect = [&calls, name](TMainWin&) { calls.push_back(name + " connect"); };
    p.LoadStartupData = [&calls, name](TMainWin&) { calls.push_back(name + " data"); };
    p.Close = [&calls, name](TMainWin&) { calls.push_back(name + " close"); };
    return p;
  };
  RegisterMainWinPart(part("a"));
  RegisterMainWinPart(part("b"));
  RegisterMainWinPart(part("a"));  // the same name replaces, and keeps its place
  ASSERT_EQ(MainWinParts().size(), 2u);
  {
    TMainWin win;
    SetSettingBool(cfgExitPrompt, false);
    SetSettingBool(cfgShowStartupDialog, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a create", "b create", "a connect", "b connect"}));
    win.FirstActivation();
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[4], "a data");
    EXPECT_EQ(calls[5], "b data");
    win.close();
  }
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_EQ(calls[6], "a close");
  EXPECT_EQ(calls[7], "b close");
}

// A part's Settled runs once, at the clock's first tick after the start-up
// with nothing being read: never in the middle of an open, which the clock
// also ticks through while a notice lets the loop run.
TEST_F(MainWinShellTest, APartIsToldOnceWhenTheWindowHasSettled) {
  int settled = 0;
  TMainWinPart p;
  p.Name = "ahead";
  p.Settled = [&settled](TMainWin&) { ++settled; };
  RegisterMainWinPart(p);
  TMainWin win;
  SetSettingBool(cfgExitPrompt, false);
  SetSettingBool(cfgShowStartupDialog, false);
  win.TimerTick();
  EXPECT_EQ(settled, 0);  // before the first activation
  win.FirstActivation();
  ProjectLoading = true;
  win.TimerTick();
  ProjectLoading = false;
  EXPECT_EQ(settled, 0);
  win.TimerTick();
  EXPECT_EQ(settled, 1);
  win.TimerTick();
  EXPECT_EQ(settled, 1);
  win.close();
}

// The program's desktop answers a face by name from the installed families:
// DejaVu Sans is installed where the program is built (dev.sh installs it),
// in any letter case; a made-up face is not.
TEST_F(MainWinShellTest, TheDesktopAnswersAnInstalledFaceByName) {
  platform::ScopedDesktop desk;
  InstallDesktopProviders();
  EXPECT_TRUE(platform::FontFaceInstalled("DejaVu Sans"));
  EXPECT_TRUE(platform::FontFaceInstalled("dejavu sans"));
  EXPECT_FALSE(platform::FontFaceInstalled("No Such Face 7"));
  EXPECT_FALSE(platform::FontFaceInstalled("DejaVu"));
}

// The tool bars' and menu bar's extension arrows are made when first drawn,
// and then are Fusion's own: the same sizes and pixels, either way round.
TEST_F(MainWinShellTest, TheExtensionArrowsAreFusionsOwn) {
  TMainWin win;
  SetSettingBool(cfgExitPrompt, false);
  std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
  ASSERT_NE(fusion, nullptr);
  QStyle* style = QApplication::style();
  for (auto which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton})
    for (Qt::LayoutDirection dir : {Qt::LeftToRight, Qt::RightToLeft}) {
      QStyleOption opt;
      opt.direction = dir;
      const QIcon made = style->standardIcon(which, &opt), own = fusion->standardIcon(which, &opt);
      EXPECT_FALSE(made.isNull());
      EXPECT_EQ(made.availableSizes(), own.availableSizes());
      for (int px : {8, 16, 24, 32}) {
        EXPECT_EQ(made.actualSize(QSize(px, px)), own.actualSize(QSize(px, px))) << px;
        EXPECT_EQ(made.pixmap(QSize(px, px), 1.0).toImage(), own.pixmap(QSize(px, px), 1.0).toImage()) << px;
        EXPECT_EQ(made.pixmap(QSize(px, px), 2.0).toImage(), own.pixmap(QSize(px, px), 2.0).toImage()) << px;
        EXPECT_EQ(made.pixmap(QSize(px, px), QIcon::Disabled).toImage(),
                  own.pixmap(QSize(px, px), QIcon::Disabled).toImage())
            << px;
      }
    }
  win.close();
}

// Whether any of Qt's image plugins is loaded in this process.
bool ImagePluginLoaded() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("/imageformats/") != std::string::npos) return true;
  return false;
}

// A sheet window's title bar icons are made when first drawn, and then are
// Fusion's own; a window made does not read their images, so the first does
// not load Qt's image plugins to probe them.
TEST_F(MainWinShellTest, TheTitleBarIconsAreFusionsOwnAndMadeWhenDrawn) {
  TMainWin win;
  SetSettingBool(cfgExitPrompt, false);
  if (ImagePluginLoaded()) GTEST_SKIP() << "an image plugin was loaded before this test";
  {
    QMdiArea area;
    auto* sub = area.addSubWindow(new QWidget);
    sub->setWindowTitle(QStringLiteral("Item 1"));
    EXPECT_FALSE(ImagePluginLoaded());
  }
  std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
  ASSERT_NE(fusion, nullptr);
  QStyle* style = QApplication::style();
  // Asked for a window, as a sheet window's title bar asks.
  QWidget frame;
  for (auto which :
       {QStyle::SP_TitleBarMenuButton, QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton,
        QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton, QStyle::SP_TitleBarShadeButton,
        QStyle::SP_TitleBarUnshadeButton, QStyle::SP_TitleBarContextHelpButton}) {
    const QIcon made = style->standardIcon(which, nullptr, &frame),
                own = fusion->standardIcon(which, nullptr, &frame);
    EXPECT_FALSE(made.isNull()) << which;
    EXPECT_EQ(made.availableSizes(), own.availableSizes()) << which;
    for (int px : {8, 16, 24, 32}) {
      EXPECT_EQ(made.actualSize(QSize(px, px)), own.actualSize(QSize(px, px))) << which << " " << px;
      EXPECT_EQ(made.pixmap(QSize(px, px), 1.0).toImage(), own.pixmap(QSize(px, px), 1.0).toImage())
          << which << " " << px;
      EXPECT_EQ(made.pixmap(QSize(px, px), 2.0).toImage(), own.pixmap(QSize(px, px), 2.0).toImage())
          << which << " " << px;
      EXPECT_EQ(made.pixmap(QSize(px, px), QIcon::Disabled).toImage(),
                own.pixmap(QSize(px, px), QIcon::Disabled).toImage())
          << which << " " << px;
    }
  }
  win.close();
}

TEST_F(MainWinShellTest, WithoutPartsTheItemCommandsAreThereAndDoNothing) {
  TMainWin win;
  SetSettingBool(cfgExitPrompt, false);
  // The layout of menus and toolbar is the shell's own.
  for (const char* a : {"acProjectAddSteelBeam", "acItemShowLoads", "acItemEdit", "acConfigBMSFDiagOps"})
    ASSERT_NE(win.Action(a), nullptr) << a;
  // Project > Add Beam offers every beam the toolbar's Add Beam does.
  EXPECT_EQ(win.Menu("mnpAddBeam")->actions(), win.Menu("puAddBeam")->actions());
  // No steel data: the commands that make items are off.
  win.EnableForSteelData();
  EXPECT_FALSE(win.Action("acProjectAddSteelBeam")->isEnabled());
  EXPECT_FALSE(win.Menu("mnProject")->isEnabled());
  win.Action("acItemEdit")->trigger();
  win.Action("acProjectSummary")->trigger();
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_FALSE(win.ActiveItemState().Exists);
  win.close();
}

TEST_F(MainWinShellTest, AnActionGivenByAPartRunsGuarded) {
  TMainWin win;
  SetSettingBool(cfgExitPrompt, false);
  int runs = 0;
  QAction* a = win.Action("acConfigHeading");
  a->setEnabled(true);
  win.OnAction("acConfigHeading", [&runs] {
    ++runs;
    throw std::runtime_error("failed after its own box");
  });
  a->trigger();  // the failure ends the command, not the program
  a->trigger();
  EXPECT_EQ(runs, 2);
  EXPECT_THROW(win.OnAction("acNoSuchAction", [] {}), std::exception);

  // The steel data hook decides the commands that make items.
  win.SteelDataReady = [] { return true; };
  win.EnableForSteelData();
  EXPECT_TRUE(win.Action("acProjectAddSteelBeam")->isEnabled());
  win.close();
}

}  // namespace
