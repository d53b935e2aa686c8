#include <QApplication>

#include "core/ui/main_win.h"
#include "platform/locale.h"
#include "platform/ui/message_wakeup.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Lintora");
  platform::LoadSystemLocale();
  platform::InstallQtMessageWakeup();
  InstallDesktopProviders();

  TMainWin mainWin;
  mainWin.show();
  int rc = QApplication::exec();
  platform::RemoveQtMessageWakeup();
  return rc;
}
