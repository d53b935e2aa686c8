/*
 * Plugs report windows, output font lines and the font dialog into hooks and a menu action that
 * the core offers. ConnectCoreReports installs them for one main window, and DisconnectCoreReports
 * empties the two hooks again. The font action closes the editors, runs the dialog and, after OK,
 * brings the windows into line with the stored fonts.
 */
#include "model/ui/core_reports.h"

#include <QMdiArea>
#include <QToolBar>

#include "core/colours_fonts.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/setup_logic.h"
#include "core/ui/main_win.h"
#include "core/ui/message_dialogs.h"
#include "core/ui/report_window.h"
#include "core/viewer_content.h"
#include "model/markup.h"
#include "model/output_fonts.h"
#include "model/ui/font_dialog.h"
#include "model/ui/viewer.h"

namespace {

void ShowReport(TMainWin& Win, const TReportWindow& R) {
  auto* v = new TViewer(Win.MdiArea());
  v->SetMenuName(R.MenuName);
  v->RebuildMenu();
  v->AddMenuLine("-", "", "", 0, 0, -1);
  v->AddMenuLine("Copy to Clipboard", "", "", 0, R.CopyPlainText ? WM_APP_COPYPLAINTEXT : WM_APP_COPYSOURCE,
                 -1);
  v->AddMenuLine(R.CopyPlainText ? "&Print ..." : "Print ...", "Ctrl+Shift+P", "", 0, WM_APP_PRINTWINDOW, 17);
  v->AddPopupLine("Copy to Clipboard", WM_APP_COPYPLAINTEXT, -1);
  v->SetCaption(R.Caption);
  v->SetColorNo(R.ColourNo);
  v->HelpContext = R.HelpContext;
  v->SetTag(R.WinNo);
  v->SetContent(vcReport);
  platform::TStringList lines;
  for (const std::string& s : R.Lines) lines.Add(s);
  v->AddLines(&lines, true, true);
  if (!R.PlainLines.empty()) {
    platform::TStringList plain;
    // These lines are to appear as bare text, so their markup tags are taken out before they are
    // appended.
    for (const std::string& s : R.PlainLines) plain.Add(RemoveMarkupTags(s));
    v->AppendFrom(plain);
  }
  v->SetBounds(TViewerRect{R.Left, R.Top, R.Width, R.Height});
  v->ShowNormal();
  if (R.ShrinkToText) v->Shrink();
  Win.MdiArea()->setActiveSubWindow(v->Frame());
}

std::vector<std::string> OutputFontLines() {
  static const char* const labels[] = {
      "Normal:", "Notes:", "Emphasis:", "Section name:", "Subhead:", "Code reference:"};
  std::vector<std::string> out;
  auto set = [&out](const TOutputFontSet& s) {
    // The labels follow the order of a font set, and OutputFontCount must not exceed their number,
    // six.
    for (int i = 0; i < OutputFontCount; ++i)
      out.push_back(std::string("<!>") + labels[i] + "<!>" + FontDescription(s[static_cast<std::size_t>(i)]));
    out.push_back("");
  };
  set(PrinterFonts());
  out.push_back("Fonts for internally generated PDF files:");
  set(PdfFonts());
  out.push_back("Fonts for RTF copy option:");
  set(RtfFonts());
  return out;
}

}  // namespace

void ConnectCoreReports(TMainWin& Win) {
  // The hook and the action keep this pointer, so the window must outlive their use.
  TMainWin* w = &Win;
  ShowReportWindow = [w](const TReportWindow& R) { ShowReport(*w, R); };
  SetupHooks.OutputFontReportLines = OutputFontLines;
  Win.OnAction("acConfigFonts", [w] {
    // A refusal to close the editors stops the change before anything is touched.
    if (!w->CloseAllEditors()) return;
    try {
      // The dialog reads the toolbar font from the settings, so the one in use has to be stored
      // there first.
      w->StoreToolbarFont();
      if (ShowFontsDialog() != platform::mrOk) return;
      w->setFont(boxui::DialogFont());
      platform::TFont tb;
      ApplyFontSetting(cfgToolbarFont, &tb);
      w->ToolBar()->setFont(boxui::ToQFont(tb));
      w->RefreshViewers();
      // The project manager draws its rows in the fonts just chosen.
      w->PerformOnProjectManager(WM_APP_PRJMGRCHANGEFONT);
      w->SaveWindowSettings();
      w->RelayoutPending = true;
    } catch (const std::exception& e) {
      ShowErrorBox("Change fonts error", e.what());
      // The error is shown here and still passed on to the caller.
      throw;
    }
  });
}

void DisconnectCoreReports() {
  ShowReportWindow = nullptr;
  SetupHooks.OutputFontReportLines = nullptr;
}
