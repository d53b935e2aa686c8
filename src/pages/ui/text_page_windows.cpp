/*
 * Shows a text page in its window inside the main window's MDI area, as plain lines or as HTML.
 * Both ways look for the window by the page's window number and create it with its menus only when
 * there is none; the rest, such as caption, bounds and text, is set again on each call, so a
 * second call refreshes an open window. InstallTextPageWindows hands these functions and the text
 * editor to PageWindows(), through which they can be called without naming the viewer classes.
 */
#include "pages/ui/text_page_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "core/viewer_content.h"
#include "model/item_windows.h"
#include "model/ui/viewer.h"
#include "pages/page_windows.h"
#include "pages/text_page.h"
#include "pages/ui/html_page_viewer.h"
#include "pages/ui/text_editor.h"

namespace {

QWidget* FindItemWindow(int WinNo) {
  return ParamToRef<QWidget>(SendToMainForm(WM_APP_FINDITEMWINDOW, 0, WinNo));
}

// Null while there is no main window; the viewers are then created without an area, which is why
// Frame() is tested before use.
QMdiArea* Area() {
  TMainWin* m = MainWin();
  return m ? m->MdiArea() : nullptr;
}

}  // namespace

void ShowTextPage(TTextPage& Page, bool BringToFront) {
  // Read before anything else touches the page, because the flag is cleared at the end and decides
  // whether the window opens expanded.
  const bool wasNew = Page.IsNew;
  const bool user = Page.IsUserPage();
  TViewer* v = AsViewer(FindItemWindow(Page.WinNo()));
  if (!v) {
    // Has to come before WinRect() is read below, so that a new window can take its place from it.
    Page.SetViewerPos();
    v = new TViewer(Area());
    v->SetMenuName("&Text");
    v->RebuildMenu();
    v->AddMenuLine("-", "", "", 0, 0, -1);
    v->AddPopupLine("-", 0, -1);
    v->AddMenuLine("&Edit ...", "Alt+E", "", 0, WM_APP_EDITITEM, 15);
    v->AddPopupLine("&Edit", WM_APP_EDITITEM, 15);
    v->AddMenuLine("&Print ...", "Ctrl+Shift+P", "", 0, WM_APP_PRINTWINDOW, 17);
    v->AddMenuLine("-", "", "", 0, 0, -1);
    v->AddPopupLine("-", 0, -1);
    // The menu is built once, for the kind of page at creation: a project text can be exported, a
    // user page converted, saved or loaded from another file.
    if (!user) {
      v->AddMenuLine("Export to text file ...", "", "", 0, WM_APP_CONVERTTEXTPAGE, -1);
      v->AddPopupLine("Export to text file", WM_APP_CONVERTTEXTPAGE, -1);
    } else {
      v->AddMenuLine("Convert to project text", "", "Current source " + Page.SourceFile, 0,
                     WM_APP_CONVERTTEXTPAGE, -1);
      v->AddPopupLine("Convert to project text", WM_APP_CONVERTTEXTPAGE, -1);
      v->AddMenuLine("Save text as ...", "", "Current file " + Page.SourceFile, 0, WM_APP_SAVETEXTPAGE, -1);
      v->AddPopupLine("Save text as ...", WM_APP_SAVETEXTPAGE, -1);
      v->AddMenuLine("Load new text file ...", "", "Current file " + Page.SourceFile, 0,
                     WM_APP_RELOADTEXTFILE, -1);
      v->AddPopupLine("Load new text file", WM_APP_RELOADTEXTFILE, -1);
    }
  }
  if (BringToFront && v->IsMinimised()) v->ShowNormal();
  // A rectangle without width or height leaves the window where it is.
  const platform::TRect& r = Page.WinRect();
  if (r.Width() > 0 && r.Height() > 0) v->SetBounds(TViewerRect{r.Left, r.Top, r.Width(), r.Height()});
  v->HelpContext = 100043;
  v->SetCaption(Page.GetCaption());
  v->SetContent(user ? vcUTP : vcPrjText);
  v->SetAssocObj(&Page);
  v->SetTag(Page.WinNo());
  // This pointer owns the list from ViewText and frees it on return; AddLines gets only a plain
  // pointer.
  std::unique_ptr<platform::TStringList> lines(Page.ViewText());
  v->AddLines(lines.get(), true, true);
  v->SetColorNo(31);
  if (BringToFront && v->Frame()) {
    v->Frame()->raise();
    if (QMdiArea* a = v->Frame()->mdiArea()) a->setActiveSubWindow(v->Frame());
  }
  if (wasNew && GetSettingBool(cfgExpandItemWindows)) v->SetExpanded(true);
  Page.IsNew = false;
}

// Ignores BringToFront: the window is shown and activated on each call. A window of another class
// under the same number fails the cast and counts as not found.
THTMLPageViewer* ShowHTMLPage(TTextPage& Page, bool /*BringToFront*/) {
  const bool wasNew = Page.IsNew;
  Page.IsNew = false;
  auto* h = qobject_cast<THTMLPageViewer*>(FindItemWindow(Page.WinNo()));
  if (!h) {
    h = new THTMLPageViewer(Area());
    h->AddPopupLine("-", 0, -1);
    h->AddPopupLine("&Edit", WM_APP_EDITITEM, 15);
  }
  h->SetAssocObj(&Page);
  h->SetTag(Page.WinNo());
  const platform::TRect& r = Page.WinRect();
  if (h->Frame() && r.Width() > 0 && r.Height() > 0)
    h->Frame()->setGeometry(r.Left, r.Top, r.Width(), r.Height());
  if (h->Frame()) h->Frame()->setWindowTitle(QString::fromStdString(Page.GetCaption()));
  h->Content = Page.IsUserPage() ? vcUTP : vcPrjText;
  std::string text;
  // The break goes before each line but the first, so the text does not end in one.
  for (int i = 0; i < Page.CoreText.Count(); ++i) text += (i ? "\n" : "") + Page.CoreText[i];
  h->LoadFromStr(text);
  if (h->Frame()) {
    h->Frame()->show();
    if (QMdiArea* a = h->Frame()->mdiArea()) a->setActiveSubWindow(h->Frame());
  }
  h->show();
  if (wasNew && GetSettingBool(cfgExpandItemWindows)) h->SetExpanded(true);
  return h;
}

void InstallTextPageWindows() {
  TPageWindows& w = PageWindows();
  w.ShowText = ShowTextPage;
  w.ShowHTML = [](TTextPage& Page, bool BringToFront) { ShowHTMLPage(Page, BringToFront); };
  w.EditTextPage = [](const std::string& FileName, int ItemId) { EditTextPage(FileName, ItemId); };
}
