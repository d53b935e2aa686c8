#include <QApplication>
#include <QMdiArea>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/main_form_bus.h"
#include "core/main_win_rules.h"
#include "core/messages.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/message_dialogs.h"
#include "core/ui/single_copy.h"
#include "core/ui/splash.h"
#include "loads/ui/chart_options_dialog.h"
#include "model/item_list.h"
#include "model/ui/viewer.h"
#include "platform/locale.h"
#include "platform/ui/message_wakeup.h"

namespace {

// The project summary in output window 18, made when it is not open.
void ShowSummaryViewer(TMainWin& Win, const platform::TStringList& Lines) {
  auto* v = ParamToRef<TViewer>(SendToMainForm(WM_APP_FINDITEMWINDOW, 0, WinNoProjectSummary));
  if (!v) {
    v = new TViewer(Win.MdiArea());
    v->SetMenuName("S&ummary");
    v->RebuildMenu();
    v->AddMenuLine("-", "", "", 0, 0, -1);
    v->AddMenuLine("Copy to Clipboard", "", "", 0, WM_APP_COPYSOURCE, -1);
    v->AddMenuLine("&Print ...", "Alt+P", "", 0, WM_APP_PRINTWINDOW, 17);
    v->AddPopupLine("Copy to Clipboard", WM_APP_COPYPLAINTEXT, -1);
  }
  v->SetCaption("PROJECT SUMMARY");
  v->SetColorNo(32);
  v->HelpContext = 100013;
  v->SetTag(WinNoProjectSummary);
  v->SetContent(vcSummary);
  v->AddLines(&Lines, true, true);
  v->ShowNormal();
  v->Shrink();
  Win.MdiArea()->setActiveSubWindow(v->Frame());
}

}  // namespace

int main(int argc, char* argv[]) {
  const auto started = std::chrono::steady_clock::now();
  QApplication app(argc, argv);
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
  InstallDesktopProviders();
  InstallQtInteraction();

  // Start-up measurement (bench/startup_bench): report once the window is
  // shown with the steel data loaded, and end without saving anything.
  const bool measureStartup = std::getenv("LINTORA_MEASURE_STARTUP") != nullptr;

  int rc = 0;
  {
    TMainWin mainWin(nullptr, args);
    single.OnRequest = [&mainWin](const std::string& Project) { mainWin.BringForward(Project); };
    mainWin.ShowSummaryWindow = [&mainWin](const platform::TStringList& Lines) {
      ShowSummaryViewer(mainWin, Lines);
    };
    mainWin.ShowChartOptionsDialog = [] { return ShowChartOptions(); };
    QTimer ready;
    if (measureStartup) {
      QObject::connect(&ready, &QTimer::timeout, [&mainWin, started] {
        if (!mainWin.isVisible() || !SteelCatalogueLoaded()) return;
        const auto ms =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
        std::printf("ready %.1f ms\n", ms.count() / 1000.0);
        std::fflush(stdout);
        std::_Exit(0);
      });
      ready.start(1);
    } else {
      mainWin.ShowSplash = [&mainWin] { ShowSplashScreen(&mainWin); };
      mainWin.WaitForSplash = [] { WaitForSplashScreen(); };
    }
    mainWin.show();
    rc = QApplication::exec();
    single.OnRequest = nullptr;
  }
  RemoveQtInteraction();
  platform::RemoveQtMessageWakeup();
  return rc;
}
