/*
 * Runs the program from start to exit: it either passes its project to a copy already running, or
 * installs the platform services and subsystems, then builds the main window and enters the event
 * loop. Projects from later starts reach that window through the listening object's callback.
 */
#include <QApplication>
#include <QMdiArea>
#include <chrono>
#include <string>
#include <vector>

#include "app/guarded_application.h"
#include "app/measure.h"
#include "app/subsystems.h"
#include "core/config.h"
#include "core/main_win_rules.h"
#include "core/ui/main_win.h"
#include "core/ui/message_dialogs.h"
#include "core/ui/single_copy.h"
#include "core/ui/splash.h"
#include "platform/locale.h"
#include "platform/ui/message_wakeup.h"
#include "platform/ui/qt_bitmap_canvas.h"

int main(int argc, char* argv[]) {
  // Read before the application object is built, so that a start-up measurement includes its
  // construction.
  const auto started = std::chrono::steady_clock::now();
  TGuardedApplication app(argc, argv);
  QApplication::setApplicationName("Lintora");
  std::vector<std::string> args(argv + 1, argv + argc);

  // One copy per user: a later start hands its project to the running copy
  // and ends here, before any setting is read or written.
  if (TSingleCopy::HandOverToRunningCopy(StartupProjectFromArgs(args))) {
    QuitAtOnce = true;
    return 0;
  }
  TSingleCopy single;
  single.Listen();

  platform::LoadSystemLocale();
  platform::InstallQtMessageWakeup();
  platform::InstallQtBitmapCanvas();
  InstallDesktopProviders();
  InstallQtInteraction();
  RegisterSubsystems();

  int rc = 0;
  {
    TMainWin mainWin(nullptr, args);
    single.OnRequest = [&mainWin](const std::string& Project) { mainWin.BringForward(Project); };
    // A measuring run gets no splash screen and no question about initials, as either could hold
    // it up.
    if (!InstallMeasurement(mainWin, started)) {
      mainWin.ShowSplash = [&mainWin] { ShowSplashScreen(&mainWin); };
      mainWin.WaitForSplash = [] { WaitForSplashScreen(); };
      mainWin.AskInitialsAtStart = true;
    }
    mainWin.show();
    rc = QApplication::exec();
    // The callback refers to mainWin, which is destroyed at the end of this block while single
    // lives on.
    single.OnRequest = nullptr;
  }
  RemoveQtInteraction();
  platform::RemoveQtMessageWakeup();
  return rc;
}
