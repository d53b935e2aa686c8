/*
 * Collects facts about the system, the screens, the main window, the executable, the fonts and the
 * printer into one record, has ConfigInfoLines turn it into text, and hands that to
 * ShowReportWindow. The main window may be missing, so each use of it has a fallback or is
 * skipped.
 */
#include "core/ui/config_info_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <QWidget>
#include <cstdio>

#include "core/colours_fonts.h"
#include "core/config.h"
#include "core/config_info.h"
#include "core/dates_forms.h"
#include "core/files.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/printer_choice.h"
#include "core/ui/message_dialogs.h"
#include "core/ui/report_window.h"
#include "platform/clock.h"
#include "platform/folders.h"

using namespace boxui;

namespace {

// Copies the Qt font's properties into the platform's font record, which is what FontDescription
// takes.
std::string Describe(const QFont& f) {
  platform::TFont t;
  t.Name = f.family().toStdString();
  t.Size = f.pointSize();
  t.Bold = f.bold();
  t.Italic = f.italic();
  t.Underline = f.underline();
  return FontDescription(t);
}

}  // namespace

void ConfigInfo() {
  SendToMainForm(WM_APP_CLOSEWINDOWS, 0, ConfigInfoWinNo);
  QWidget* main = FindMainWindow();
  TConfigInfoFacts f;
  f.OSName = QSysInfo::prettyProductName().toStdString();
  f.ComputerName = QSysInfo::machineHostName().toStdString();
  const QList<QScreen*> screens = QGuiApplication::screens();
  // Without a main window the primary screen counts as the current one; the loop below records its
  // position in the list.
  QScreen* current = main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
  for (int i = 0; i < screens.size(); ++i) {
    const QRect g = screens[i]->geometry();
    f.Monitors.push_back(
        {g.x(), g.y(), g.width(), g.height(), static_cast<int>(screens[i]->logicalDotsPerInch())});
    if (screens[i] == current) f.CurrentMonitor = i;
  }
  if (main) {
    f.MainMaximized = main->isMaximized();
    f.MainWidth = main->width();
    f.MainHeight = main->height();
  }
  f.ExecutablePath = platform::ExecutablePath();
  // With no file at that path the date keeps its initial value. A date reads day first, as in
  // 05/03/2024, which fits the buffer with its terminator.
  if (platform::FileExists(f.ExecutablePath)) {
    const platform::LocalTime t = platform::DecodeDateTime(FileDateTime(f.ExecutablePath));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", t.Day, t.Month, t.Year);
    f.ExecutableDate = buf;
  }
  // An index outside the list falls back to entry 12, so the list must hold at least 13 names.
  f.ThemeName = CurrentThemeIndex >= 0 && CurrentThemeIndex < static_cast<int>(ThemeNames.size())
                    ? ThemeNames[static_cast<std::size_t>(CurrentThemeIndex)]
                    : ThemeNames[12];
  // Qt looks these fonts up by widget class name and gives the application's font where the class
  // has none of its own.
  f.CaptionFont = Describe(QApplication::font("QMdiSubWindowTitleBar"));
  f.MenuFont = Describe(QApplication::font("QMenu"));
  f.PrinterName = ChosenPrinter().empty() ? DefaultPrinterName() : ChosenPrinter();
  f.Today = TodayText();
  f.Time = Time12h();

  TReportWindow r;
  r.WinNo = ConfigInfoWinNo;
  r.Caption = "Program information";
  r.MenuName = "&Info";
  r.CopyPlainText = true;
  r.HelpContext = ConfigInfoHelpContext;
  r.Left = 20, r.Top = 20;
  // Multiplied before dividing, to keep the integer result exact: without a main window the report
  // is 600 by 500.
  r.Width = (main ? main->width() : 800) * 3 / 4;
  r.Height = (main ? main->height() : 600) * 5 / 6;
  r.Lines = ConfigInfoLines(f);
  r.ShrinkToText = true;
  // With no handler set, the finished report is simply dropped.
  if (ShowReportWindow) ShowReportWindow(r);
}
