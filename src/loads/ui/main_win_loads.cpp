/*
 * Registers the beam loads as a part of the main window. Create sets up the chart options and
 * fonts, Connect ties the options command to the dialog, and Close frees both again. An accepted
 * dialog saves the settings and repaints the open diagrams.
 */
#include "loads/ui/main_win_loads.h"

#include <QDialog>
#include <QWidget>

#include "core/message_boxes.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/main_win_registry.h"
#include "loads/chart_options.h"
#include "loads/ui/chart_options_dialog.h"
#include "platform/errors.h"

void RegisterLoadsWithMainWin(std::function<int()> RunDialog) {
  if (!RunDialog) RunDialog = ShowChartOptions;
  RegisterChartSettings();
  TMainWinPart part;
  part.Name = "Beam loads";
  part.Create = [](TMainWin& Win) {
    InitChartOptions(Win.logicalDpiX());
    CreateChartFonts();
  };
  // RunDialog is captured by value, since the action runs long after this function has returned.
  part.Connect = [RunDialog](TMainWin& Win) {
    TMainWin* w = &Win;
    Win.OnAction("acConfigBMSFDiagOps", [w, RunDialog] {
      try {
        if (RunDialog() != QDialog::Accepted) return;
        w->SaveWindowSettings();
        const std::vector<QWidget*> forms = w->ChildForms();
        for (auto it = forms.rbegin(); it != forms.rend(); ++it)
          if (IsChartForm(*it)) (*it)->update();
      } catch (const std::exception& e) {
        std::string msg = std::string("Change drawing options error: ") + e.what();
        ShowErrorBox("Error", msg);
        // Thrown again after the box, so the caller also learns of the failure.
        throw platform::Exception(msg);
      }
    });
  };
  part.Close = [](TMainWin&) {
    FreeChartOptions();
    FreeChartFonts();
  };
  RegisterMainWinPart(std::move(part));
}
