#include "core/ui/main_win.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>

#include "core/config.h"
#include "core/settings.h"
#include "core/ui/form_helpers.h"
#include "platform/system.h"

void InstallDesktopProviders() {
  platform::SetMonitorsProvider([] { return ScreenMonitors(); });
  platform::SetFontFacesProvider([] {
    std::vector<std::string> faces;
    for (const QString& f : QFontDatabase::families()) faces.push_back(f.toStdString());
    return faces;
  });
}

TMainWin::TMainWin(QWidget* parent) : QMainWindow(parent) {
  setObjectName("TLintora");
  setWindowTitle("Lintora");
  platform::SetMainWindowProvider([this]() -> std::optional<platform::TRect> {
    QRect g = frameGeometry();
    return platform::TRect{g.left(), g.top(), g.right() + 1, g.bottom() + 1};
  });
  ConfigHooks.MainWindowMaximized = [this] { return isMaximized(); };
  LoadSettingsAtStartup();
  RestoreWindowPosition();
}

TMainWin::~TMainWin() {
  ConfigHooks.MainWindowMaximized = nullptr;
  platform::SetMainWindowProvider({});
}

void TMainWin::RestoreWindowPosition() {
  int w = GetSettingInt(cfgMainWidth), h = GetSettingInt(cfgMainHeight);
  if (w > 100 && h > 100) {
    setGeometry(GetSettingInt(cfgMainLeft), GetSettingInt(cfgMainTop), w, h);
    CheckPos(this);
  } else {
    resize(1024, 700);
  }
  if (GetSettingBool(cfgMainMaximized)) setWindowState(windowState() | Qt::WindowMaximized);
}

void TMainWin::StoreWindowPosition() {
  SetSettingBool(cfgMainMaximized, isMaximized());
  QRect g = isMaximized() ? normalGeometry() : geometry();
  if (g.width() > 0 && g.height() > 0) {
    SetSettingInt(cfgMainLeft, g.left());
    SetSettingInt(cfgMainTop, g.top());
    SetSettingInt(cfgMainWidth, g.width());
    SetSettingInt(cfgMainHeight, g.height());
  }
}

void TMainWin::closeEvent(QCloseEvent* event) {
  if (!QuitAtOnce) {
    StoreWindowPosition();
    ConfigSave();
  }
  event->accept();
}
