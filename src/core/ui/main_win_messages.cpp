// The numbered messages the main window answers itself: windows and editors,
// fonts, the re-layout, dropped files and the project's notices. The project
// model answers those about items (src/model/ui/main_win_items.cpp).

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "core/app_state.h"
#include "core/config.h"
#include "core/main_form_bus.h"
#include "core/main_win_rules.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/item_window_index.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "platform/errors.h"
#include "platform/folders.h"

using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

namespace {

// The editor class each find number looks for.
struct TEditorFind {
  unsigned Find;
  unsigned Close;
  // Compared through QObject::inherits, so it must be the name in the class's meta-object, and a
  // window of a derived class matches too.
  const char* ClassName;
};
// Each row gives RegisterHandlers a find handler and a close handler, and the bring-to-front and
// item-renumbering handlers walk the same table. IsEditorForm keeps its own list of these eight
// class names, so a new editor class has to be added in both places.
const TEditorFind EditorFinds[] = {
    {WM_APP_FINDBEAMEDITOR, WM_APP_CLOSEBEAMEDITOR, "TJxBeamEditDlg"},
    {WM_APP_FINDPOSTEDITOR, WM_APP_CLOSEPOSTEDITOR, "TJxPostEditDlg"},
    {WM_APP_FINDSTANCHEDITOR, WM_APP_CLOSESTANCHEDITOR, "TJxStanchEditDlg"},
    {WM_APP_FINDSTEELCHECK, WM_APP_CLOSESTEELCHECK, "TStlCheckDlg"},
    {WM_APP_FINDTEXTEDITOR, WM_APP_CLOSETEXTEDITOR, "TTextEditor"},
    {WM_APP_FINDCONNEDITOR, WM_APP_CLOSECONNEDITOR, "TConnEditDlg"},
    {WM_APP_FINDEPSPLICEEDITOR, WM_APP_CLOSEEPSPLICEEDITOR, "TJxEPSpliceEditDlg"},
    {WM_APP_FINDFPSPLICEEDITOR, WM_APP_CLOSEFPSPLICEEDITOR, "TJxFPSpliceEditDlg"},
};

}  // namespace

// Fills target_ with one handler for each message number. Handlers that need an editor send its
// find number back through target_ instead of keeping a pointer, and text answers leave through
// PutMainFormStr, not the result.
void TMainWin::RegisterHandlers() {
  platform::MessageTarget& t = target_;
  auto on = [&t](unsigned msg, std::function<LRESULT(WPARAM, LPARAM)> f) {
    // The plain result is wrapped in an engaged optional, so an answer of 0 stays distinct from an
    // empty optional.
    t.On(msg, [f = std::move(f)](WPARAM w, LPARAM l) -> std::optional<LRESULT> { return f(w, l); });
  };

  // ---- Re-layout and dropped files
  on(WM_EXITSIZEMOVE, [this](WPARAM, LPARAM) {
    // The system sends this once, when the user lets go after moving or sizing the window, so the
    // layout is not redone at each step of the drag.
    Relayout();
    return 0;
  });
  on(WM_DROPFILES, [this](WPARAM w, LPARAM) {
    // The first parameter carries the dropped path (a std::string).
    if (auto* path = ParamToRef<std::string>(w)) DropFile(path->substr(0, 512));
    return 0;
  });

  // ---- Window and editor management
  on(WM_APP_BRINGTOFRONT, [this](WPARAM, LPARAM) {
    // The main window is raised first; in the other order it would cover the editors raised by the
    // loop below.
    raise();
    activateWindow();
    // An editor still open (its close cancelled, or opened since) stays above
    // the main window and keeps the user, as a window it owned would.
    for (const TEditorFind& e : EditorFinds)
      if (auto ref = target_.Send(e.Find))
        if (QWidget* ed = ParamToRef<QWidget>(ref); ed->isWindow() && ed->isVisible()) {
          // With several editors open, the one latest in the table ends on top and active. Editors
          // embedded in another widget, or hidden, are passed over.
          ed->raise();
          ed->activateWindow();
        }
    return 0;
  });
  on(WM_APP_GROWHEIGHT, [this](WPARAM w, LPARAM) {
    // The parameter is an increment in pixels, not a target: a window 600 high that gets 40 is
    // asked to become 640.
    resize(width(), height() + static_cast<int>(w));
    return 0;
  });
  on(WM_APP_CLOSEPROGRAM, [this](WPARAM, LPARAM) {
    // The close waits for the event loop, so the sender's call returns before the window starts to
    // close.
    QTimer::singleShot(0, this, &QWidget::close);
    return 0;
  });
  for (const TEditorFind& e : EditorFinds) {
    // The handler outlives this loop, but the pointer it copies is to a string literal, which
    // lasts as long as the program.
    const char* cls = e.ClassName;
    on(e.Find, [this, cls](WPARAM, LPARAM) -> LRESULT {
      // The last match wins, and child forms are searched after the top-level windows, so a child
      // form takes precedence over a top-level window of the same class.
      QWidget* found = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits(cls)) found = w;
      for (QWidget* w : ChildForms())
        if (w->inherits(cls)) found = w;
      return RefToParam(found);
    });
    const unsigned find = e.Find;
    // 1 when no such editor is open any more; 0 when it refused (its user
    // chose Cancel), which stops whatever asked.
    on(e.Close, [this, find](WPARAM, LPARAM) -> LRESULT {
      // The editor is looked up afresh at each request, so no pointer to a window closed earlier
      // is used. QWidget::close gives false when the window ignores its close event, which becomes
      // the 0.
      if (auto ref = target_.Send(find)) return ParamToRef<QWidget>(ref)->close() ? 1 : 0;
      return 1;
    });
  }
  // Items renumbered, cut or pasted: every open editor finds its item again
  // by its unique id, or closes when the item went.
  on(WM_APP_ITEMIDCHANGED, [this](WPARAM, LPARAM) -> LRESULT {
    for (const TEditorFind& e : EditorFinds)
      if (auto ref = target_.Send(e.Find)) {
        QWidget* ed = ParamToRef<QWidget>(ref);
        // The method table is asked first, so an editor without FollowItem is skipped. The direct
        // call finishes before the next row is looked up, so an editor that closes in it is not
        // touched again here.
        if (ed->metaObject()->indexOfMethod("FollowItem()") >= 0)
          QMetaObject::invokeMethod(ed, "FollowItem", Qt::DirectConnection);
      }
    return 0;
  });
  on(WM_APP_FINDPROJECTMANAGER, [this](WPARAM, LPARAM) { return RefToParam(FindProjectManager()); });
  // Answered from the index of the windows by number: an Apply asks for
  // every window of hundreds of items.
  on(WM_APP_FINDITEMWINDOW,
     [this](WPARAM, LPARAM l) -> LRESULT { return RefToParam(windowIndex_->ItemWindow(l)); });
  on(WM_APP_FOCUSITEMWINDOW, [this](WPARAM, LPARAM l) -> LRESULT {
    // Only the last window listed under the number counts: if that one is not a viewer the answer
    // is 0, even when an earlier one is.
    const std::vector<QWidget*>& forms = windowIndex_->Forms(l);
    if (forms.empty() || !IsViewer(forms.back())) return 0;
    QWidget* f = forms.back();
    if (QMdiSubWindow* s = SubWindowOf(f)) mdi_->setActiveSubWindow(s);
    f->raise();
    f->setFocus();
    return RefToParam(f);
  });
  on(WM_APP_CLOSEWINDOWS, [this](WPARAM, LPARAM l) -> LRESULT {
    // FormTag gives 0 for a window that carries no number, so 0 must not be taken as a number to
    // close. The answer is -1 either way.
    if (l > 0) CloseWindowsNo(static_cast<int>(l));
    return -1;
  });
  on(WM_APP_GETPROJECTPATH, [this](WPARAM, LPARAM) -> LRESULT {
    PutMainFormStr(project_->ProjectPath());
    return 0;
  });
  on(WM_APP_GETPROJECTFILENAME, [this](WPARAM, LPARAM) -> LRESULT {
    PutMainFormStr(platform::ExtractFileName(project_->ProjectPath()));
    return 0;
  });
  on(WM_APP_GETVERSIONTEXT, [](WPARAM, LPARAM) -> LRESULT {
    PutMainFormStr(std::string(ProgramName) + " " + ProgramVersionText);
    return 0;
  });
  on(WM_APP_GETPRINTOPTIONTEXT, [this](WPARAM w, LPARAM) -> LRESULT {
    QWidget* c = ActiveChild();
    PutMainFormStr(
        PrintOptionText(ActiveContent(), static_cast<int>(w), c ? c->windowTitle().toStdString() : ""));
    return 0;
  });
  on(WM_APP_SAVEPROJECT, [this](WPARAM, LPARAM) -> LRESULT {
    Action("acFileSave")->trigger();
    return 0;
  });
  on(WM_PRINT, [this](WPARAM, LPARAM) -> LRESULT {
    try {
      Action("acFilePrint")->trigger();
    } catch (const std::exception& e) {
      ShowErrorBox("Error", "Error encountered when printing (wmPrint)", e.what());
    }
    return 0;
  });
  on(WM_APP_GETACTIVEWINNO, [this](WPARAM, LPARAM) -> LRESULT { return FormTag(ActiveChild()); });
  // Midpoint between the splitter's left and the client width, moved by the window's own x. With x
  // 100, client width 1200 and splitter at 200 it is 100 + 1400 / 2 = 800.
  on(WM_APP_GETWORKCENTREX,
     [this](WPARAM, LPARAM) -> LRESULT { return x() + (ClientWidth() + Frame().SplitterLeft) / 2; });
  on(WM_APP_GETWORKHEIGHT, [this](WPARAM, LPARAM) -> LRESULT {
    // One copy of the frame serves all three heights. A client height of 900, status bar of 24 and
    // toolbar of 40 leave 900 - 24 - 40 - 5 = 831.
    const TTileFrame f = Frame();
    return f.ClientHeight - f.StatusBarHeight - f.ToolbarHeight - 5;
  });
  on(WM_APP_GETWORKWIDTH,
     [this](WPARAM, LPARAM) -> LRESULT { return ClientWidth() - Frame().SplitterLeft - 8; });
  on(WM_APP_EXPANDACTIVE, [this](WPARAM w, LPARAM) {
    QWidget* c = ActiveChild();
    // Any parameter but 1 leaves the window as it is; this message does not collapse one.
    if (w == 1 && c && (IsViewer(c) || IsOleForm(c))) SetFormExpanded(c, true);
    return 0;
  });
  on(WM_APP_MAXIMIZE, [this](WPARAM, LPARAM) {
    // Adds the maximized flag to the present state, so other flags such as full screen are kept.
    setWindowState(windowState() | Qt::WindowMaximized);
    return 0;
  });
  on(WM_APP_RESTOREACTIVE, [this](WPARAM, LPARAM) {
    if (QMdiSubWindow* s = mdi_->activeSubWindow(); s && s->isMaximized()) s->showNormal();
    return 0;
  });
  on(WM_APP_REBUILDSPLITTER, [this](WPARAM, LPARAM) {
    statusBar()->show();
    prjMgrPanel_->show();
    prjMgrPanel_->setStyleSheet("QFrame#pnPrjMgr { background: red; }");
    SetSplitterColour(ToQColor(platform::StyleColor(platform::scButtonHot)));
    // The panel keeps its width and the work area gets the rest: 250 of 1200 gives 250 and 950. A
    // panel wider than the splitter gives 0, not a negative size.
    splitter_->setSizes({prjMgrPanel_->width(), std::max(0, splitter_->width() - prjMgrPanel_->width())});
    return 0;
  });
  on(WM_APP_TILEALL, [this](WPARAM, LPARAM) {
    try {
      TileAll(*this);
    } catch (const std::exception&) {
      // Tile All has shown its error.
    }
    // Outside the try, so the time is reset after a failed tiling too.
    LastTileTime = 0;
    return 0;
  });
  on(WM_APP_CLEARPROJECTNAME, [this](WPARAM, LPARAM) {
    project_->SetProjectFileName("");
    return 0;
  });
  // ---- Commands of the "Start here" dialog
  on(WM_APP_NEWPROJECT, [this](WPARAM, LPARAM) {
    // EnableForSteelData disables this action while the steel data is not ready, and Qt ignores a
    // trigger on an action disabled that way; the answer is still 0.
    Action("acFileNew")->trigger();
    return 0;
  });
  on(WM_APP_OPENRECENT, [this](WPARAM w, LPARAM) {
    // Entry n of the recent files (from 1); 0 or a number past the list asks for a file.
    try {
      // ReopenClick counts from 0, so entry 1 is passed on as 0.
      if (w >= 1 && w <= RecentFiles.Count())
        project_->ReopenClick(static_cast<int>(w) - 1);
      else
        OpenFile("");
    } catch (const std::exception&) {
      // The reopen has shown its error.
    }
    return 0;
  });
  on(WM_APP_REBUILDREOPENMENU, [this](WPARAM, LPARAM) {
    try {
      project_->RebuildReopenMenu();
    } catch (const std::exception&) {
    }
    return 0;
  });
  on(WM_APP_SAVEWINDOWSETTINGS, [this](WPARAM, LPARAM) {
    SaveWindowSettings();
    return 0;
  });

  // ---- Fonts
  on(WM_APP_STOREFONT, [this](WPARAM w, LPARAM l) {
    StoreFont(w, l);
    return 0;
  });
  on(WM_APP_FONTLARGER, [this](WPARAM, LPARAM) {
    Action("acWindowFontIncSize")->trigger();
    return 0;
  });
  on(WM_APP_FONTSMALLER, [this](WPARAM, LPARAM) {
    Action("acWindowFontDecSize")->trigger();
    return 0;
  });
  on(WM_APP_DARKFONTCOLOURS, [this](WPARAM, LPARAM) {
    ChangeFontColours(true);
    return 0;
  });
  on(WM_APP_LIGHTFONTCOLOURS, [this](WPARAM, LPARAM) {
    ChangeFontColours(false);
    return 0;
  });

  // ---- Notices
  on(WM_APP_PRJMGRUPDATE, [this](WPARAM w, LPARAM) {
    // Passed on later, so that the manager refills after the change is complete.
    if (!SuppressSync && !ProjectLoading && FindProjectManager())
      QTimer::singleShot(0, this, [this, w] { PerformOnProjectManager(WM_APP_PRJMGRUPDATE, w); });
    return 0;
  });
  on(WM_APP_PROJECTCHANGED, [this](WPARAM, LPARAM) {
    project_->SetModified(true);
    return 0;
  });
  on(WM_APP_PROJECTSAVED, [this](WPARAM, LPARAM) {
    project_->SetModified(false);
    return 0;
  });
  on(WM_APP_PROGRESS, [this](WPARAM w, LPARAM l) {
    try {
      // Progress is shown in the autosave bar, so both share one position and maximum.
      ProgressBarValues(w, l, AutoSaveBarPos, AutoSaveBarMax);
      RepaintStatusBar();
    } catch (const std::exception& e) {
      std::string text =
          "Error setting progress bar to " + std::to_string(w) + "/" + std::to_string(l) + ":" + e.what();
      ShowErrorBox("Error", text);
      // Unlike the print handler, this one throws again after showing the error, so no 0 is
      // returned as if the step had worked.
      throw platform::Exception(text);
    }
    return 0;
  });
  on(WM_APP_VIEWERACTIVATED, [](WPARAM, LPARAM) { return 0; });
  on(WM_APP_STARTUPPOSTED, [](WPARAM, LPARAM) { return 0; });
}

// A kind without a setting (0 from FontSettingOfKind) or a null font stores nothing, but the
// viewers are refreshed all the same.
void TMainWin::StoreFont(std::intptr_t Kind, std::intptr_t FontRef) {
  const platform::TFont* font = ParamToRef<platform::TFont>(FontRef);
  const int setting = FontSettingOfKind(Kind);
  if (setting && font) StoreFontSetting(setting, *font);
  // Set before the refresh, so that code run by it already sees the pending re-layout.
  if (Kind == 6) RelayoutPending = true;
  RefreshViewers();
}

// Goes through the dark or light table and rewrites only the fonts whose present colour
// FontColourShouldChange lets go. Unlike StoreFont, it does not refresh the viewers itself.
void TMainWin::ChangeFontColours(bool Dark) {
  for (const TFontColourChange& c : Dark ? DarkFontColours() : LightFontColours()) {
    platform::TFont f;
    // The whole stored font is loaded first, so that saving it below changes the colour and keeps
    // its other attributes.
    ApplyFontSetting(c.Setting, &f);
    if (FontColourShouldChange(f.Color, c.Colour)) {
      f.Color = c.Colour;
      StoreFontSetting(c.Setting, f);
    }
  }
}
