/*
 * Connects the project's items to the main window: actions, messages and item commands end in
 * calls on the item list or on the item whose window is in front. That item is found through the
 * active child window, so handlers that need it do nothing when there is none. Several messages
 * just trigger a named action, which gives menus, pop-ups and messages one common route.
 * Everything is registered as one part of the main window, whose hooks create the model, connect
 * the handlers, load screen fonts once the window has settled, and take it all down on closing.
 */
#include "model/ui/main_win_items.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>

#include "core/app_state.h"
#include "core/config.h"
#include "core/dates_forms.h"
#include "core/main_form_bus.h"
#include "core/main_win_rules.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/main_win_registry.h"
#include "model/calc_item.h"
#include "model/catalogue.h"
#include "model/item_base.h"
#include "model/item_kinds.h"
#include "model/item_list.h"
#include "model/item_queries.h"
#include "model/item_windows.h"
#include "model/live_item.h"
#include "model/markup.h"
#include "model/output_fonts.h"
#include "model/page_headings.h"
#include "model/page_margins.h"
#include "model/project_store.h"
#include "model/rich_text.h"
#include "model/sheet_layout.h"
#include "model/ui/catalogue_window.h"
#include "model/ui/core_reports.h"
#include "model/ui/heading_designer.h"
#include "model/ui/import_form.h"
#include "model/ui/markup_painter.h"
#include "model/ui/page_setup_dialogs.h"
#include "model/ui/print_project_list.h"
#include "model/ui/project_details_dialog.h"
#include "model/ui/project_manager.h"
#include "model/ui/sheet_printer.h"
#include "model/ui/viewer.h"
#include "model/viewer_logic.h"
#include "platform/errors.h"
#include "platform/folders.h"

using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

namespace {

void TriggerAction(TMainWin& Win, const char* Name);

// The map lives inside the function so that it is built on first use; a command can then be
// registered at any time, even while other files' static objects are being set up.
std::map<unsigned, std::function<void()>>& ItemCommands() {
  static std::map<unsigned, std::function<void()>> commands;
  return commands;
}

// The item the active child window shows, found by the window's number.
TBaseItem* ActiveItem(TMainWin& Win) {
  QWidget* c = Win.ActiveChild();
  // The count is tested first, so a project without items never gets as far as the list lookup.
  if (!c || ProjectItemCount() == 0) return nullptr;
  return ItemListInstance().ItemWithWinNo(FormTag(c));
}

// The item Edit works on: an output window's own item, the item of a
// connection or splice drawing, the page an HTML or OLE page window shows, or
// the item of a design's own window.
TBaseItem* ActiveEditTarget(TMainWin& Win) {
  QWidget* c = Win.ActiveChild();
  if (!c) return nullptr;
  if (IsViewer(c)) return LiveItem(ViewerItemRef(c));
  if (IsConnDwgForm(c) || IsSpliceDwgForm(c)) return ItemId(DrawingItemId(c));
  // An HTML page or OLE page window, and a design's own window that says
  // what it shows, carry their item's window number.
  if (IsHtmlViewer(c) || IsOleForm(c) || c->property("Content").isValid()) return ActiveItem(Win);
  return nullptr;
}

void RestoreActiveIfMaximized(TMainWin& Win) {
  // By default QMdiArea maximizes the next window activated while the active one is maximized, so
  // that one is put back to normal size before another is shown.
  if (QMdiSubWindow* s = Win.MdiArea()->activeSubWindow(); s && s->isMaximized()) s->showNormal();
}

void ExpandActiveViewerIfSet(TMainWin& Win) {
  QWidget* c = Win.ActiveChild();
  if (IsViewer(c) && GetSettingBool(cfgExpandItemWindows)) SetFormExpanded(c, true);
}

// The project manager shows its new last row once it exists.
void PrjMgrShowLast() {
  // The rows are updated before the selection, because a new item has no row to select until then.
  // Rows count from 0, so the last one is the item count less one. Nothing happens while the
  // project manager is closed.
  if (!ProjectManagerOpen()) return;
  TProjectManager* pm = GetProjectManager();
  pm->Perform(WM_APP_PRJMGRUPDATE, 0, 0);
  pm->Perform(WM_APP_PRJMGRSELECTITEM, ProjectItemCount() - 1, 0);
}

// Docks the project manager at the left of the work area and selects the
// active item's row.
void ShowProjectManager(TMainWin& Win) {
  try {
    QFrame* panel = Win.ProjectManagerPanel();
    // Never less than 100 pixels, so a very small or zero setting cannot dock a panel too narrow
    // to see.
    const int width = std::max(100, GetSettingInt(cfgPrjMgrDockWidth));
    TProjectManager* pm = GetProjectManager(panel);
    panel->show();
    // The work area gets what the panel leaves: in a splitter 1000 wide a panel of 250 leaves 750.
    // The lower limit of 0 keeps the second size from going negative when the splitter is narrower
    // than the panel.
    if (auto* split = qobject_cast<QSplitter*>(panel->parentWidget()))
      split->setSizes({width, std::max(0, split->width() - width)});
    pm->show();
    pm->UpdatePrjInfoHint();
    pm->Perform(WM_APP_PRJMGRUPDATE, 0, 0);
    if (!Win.MdiArea()->subWindowList().isEmpty())
      if (TBaseItem* I = ActiveItem(Win)) {
        Win.Target().Post(WM_APP_PRJMGRSELECTITEM, 0, 0);
        pm->Perform(WM_APP_PRJMGRSELECTITEM, ItemListInstance().IndexOf(I), 0);
        pm->ListBox1->setFocus();
      }
  } catch (const std::exception& e) {
    // The failure is shown here and then thrown on with the same words, so the caller also learns
    // that the action did not finish.
    std::string msg = std::string("Project Manager select item error: ") + e.what();
    ShowErrorBox("Error", msg);
    throw platform::Exception(msg);
  }
}

// The project details action: the dialog, then the load factoring question
// when the equation changed in a project that has items.
void ProjectDetails(TMainWin& Win) {
  // An editor that stays open ends the action before anything is read or shown.
  if (!Win.CloseAllEditors()) return;
  // Taken before the dialog, which edits ProjectInfo in place. It serves twice: to see whether the
  // equation changed, and to put it back when the user declines.
  const TUseEquation oldEq = ProjectInfo.UseEq;
  std::string fileName = Win.Project().ProjectPath();
  ShowProjectDetails(ProjectInfo, ItemListInstance().UserNotes, fileName);
  Win.Project().SetProjectFileName(fileName);
  TItemList& list = ItemListInstance();
  if (list.Count() > 0 && ProjectInfo.UseEq != oldEq) {
    auto name = [](TUseEquation e) { return std::string(e == ueq610ab ? "6.10a/b" : "6.10"); };
    if (ShowQuestionBox("Change load factors",
                        "Please confirm that you want to change the load factoring from " + name(oldEq) +
                            " to " + name(ProjectInfo.UseEq),
                        "", platform::Buttons(platform::mbYes, platform::mbNo)) == platform::mrYes) {
      // The items are marked as edited before the refresh, so that the refresh finds them all in
      // need of the new factors.
      list.MarkAllEdited();
      list.RefreshAll();
    } else {
      // Put back before the refresh below, so no item is worked out with the equation the user
      // refused.
      ProjectInfo.UseEq = oldEq;
    }
  }
  // Runs whatever was answered and also when the equation stayed the same, since the dialog may
  // have changed other details or the notes.
  list.RefreshAll();
  list.RefreshPrtPrjList();
  if (ProjectManagerOpen()) GetProjectManager()->UpdatePrjInfoHint();
  // The panel shows the equation in ProjectInfo, so it is told only after the question has settled
  // which one that is.
  Win.Target().Send(WM_APP_SHOWEQUATIONPANEL);
}

// A link of the catalogue: a project to open, or the mask to ask again for.
void CatalogueLink(TMainWin& Win) {
  const std::string target = TakeMainFormStr();
  if (target.find("File mask:") == std::string::npos) {
    const std::string path = CatalogueLinkPath(target);
    // A link that leads to no existing file leaves the catalogue window open; it is closed only
    // once there is a project to open.
    if (path.empty() || !platform::FileExists(path)) return;
    Win.CloseWindowsNo(WinNoProjectCatalogue);
    Win.OpenFile(path);
    return;
  }
  // What follows the first colon is the mask: "File mask: beam*" gives "beam*" after trimming. The
  // cut to 255 bytes comes before the mark-up is taken out, so the final mask can be shorter than
  // that.
  std::string mask = target.substr(target.find(':') + 1);
  if (mask.size() > 255) mask.resize(255);
  mask = Trim(MarkupToPlainText(mask));
  if (mask.empty()) return;
  // Set before the catalogue is asked for again, which takes no mask as an argument.
  CatalogueSearchMask = mask;
  Win.Project().FileCatalogue(false);
}

// Creates an item of kind k, shows it and opens its editor. The steps and their order differ by
// kind, so each group that needs its own order has its own branch with a return; the code at the
// end serves beams, columns, posts, text pages and script pages. When no item is created, nothing
// is marked as modified.
void AddItem(TMainWin& Win, TItemTypes k) {
  platform::MessageTarget& target = Win.Target();
  const bool connection = k == WebCleat || k == EndPlate || k == FinPlate;
  const bool splice = k == EPSplice || k == FPSplice;
  if (k == OLE) {
    // An OLE page is made by its own call and gets neither Disp nor Edit here. The project manager
    // is updated even when no page came back.
    TBaseItem* I = ItemListInstance().CreateOLEItem();
    if (I) I->UpdateCaption();
    target.Post(WM_APP_PRJMGRUPDATE);
    return;
  }
  // Connections and splices are added with other editors left open. For the remaining kinds an
  // editor that will not close stops the addition before an item exists.
  if (!connection && !splice && !Win.CloseAllEditors()) return;
  TBaseItem* I = ItemListInstance().CreateItem(k);
  if (!I) return;
  if (connection) {
    I->Disp(true);
    I->Edit();
    Win.Project().SetModified(true);
    if (k == WebCleat)
      if (auto ed = target.Send(WM_APP_FINDCONNEDITOR)) ParamToRef<QWidget>(ed)->setFocus();
    return;
  }
  if (splice) {
    Win.Project().SetModified(true);
    // Set before Disp and Edit, so that both already see the item as new.
    I->IsNew = true;
    I->Disp(true);
    I->Edit();
    return;
  }
  if (k == UTP) {
    // The page is displayed and listed before its editor opens, and the project manager is brought
    // up to date again after Edit, so its row shows the page as the editor left it.
    I->Disp(false);
    Win.Project().SetModified(true);
    PrjMgrShowLast();
    I->Disp(true);
    I->Edit();
    PrjMgrShowLast();
    return;
  }
  // A range test on the enumeration: whatever is declared between whLdOnlyBeam and whRCBeam counts
  // as a beam, so a kind added between the two would be treated as one.
  const bool beam = k >= whLdOnlyBeam && k <= whRCBeam;
  if (beam) {
    I->ClearNotes();
    if (k == whStlBeam || k == whTimBeam || k == whStlTimBeam) I->SetWhat(k);
    PrjMgrShowLast();
  } else {
    PrjMgrShowLast();
    if (k == whStlCol || k == whTimPost) I->ClearNotes();
  }
  // A new item is a change to the project, whatever its editor does next.
  Win.Project().SetModified(true);
  I->Disp(true);
  // A new script page is edited through its first showing (the new-page
  // choices); editing it again asked for a second OK before it showed its output.
  if (k != ScriptPage) I->Edit();
  // Names the message that finds the editor to focus. Zero means that this kind needs no such
  // step, and a zero answer to the message means that no editor is open.
  unsigned find = k == whTimPost ? WM_APP_FINDPOSTEDITOR : k == PTP ? WM_APP_FINDTEXTEDITOR : 0;
  if (find)
    if (auto ed = target.Send(find)) ParamToRef<QWidget>(ed)->setFocus();
}

// The project summary in output window 18, made when it is not open.
void ShowSummaryViewer(TMainWin& Win, const platform::TStringList& Lines) {
  auto* v = ParamToRef<TViewer>(SendToMainForm(WM_APP_FINDITEMWINDOW, 0, WinNoProjectSummary));
  // A summary window that is already open is filled again. The menu lines are added to a new
  // window only, or each showing would append them once more.
  if (!v) {
    v = new TViewer(Win.MdiArea());
    v->SetMenuName("S&ummary");
    v->RebuildMenu();
    v->AddMenuLine("-", "", "", 0, 0, -1);
    v->AddMenuLine("Copy to Clipboard", "", "", 0, WM_APP_COPYSOURCE, -1);
    v->AddMenuLine("&Print ...", "Ctrl+Shift+P", "", 0, WM_APP_PRINTWINDOW, 17);
    v->AddPopupLine("Copy to Clipboard", WM_APP_COPYPLAINTEXT, -1);
  }
  v->SetCaption("PROJECT SUMMARY");
  v->SetColorNo(32);
  v->HelpContext = 100013;
  // The lookup at the top goes by this number; without it the next summary would not find this
  // window and would open another.
  v->SetTag(WinNoProjectSummary);
  v->SetContent(vcSummary);
  v->AddLines(&Lines, true, true);
  v->ShowNormal();
  v->Shrink();
  // Fitted to a short summary, but never smaller than a window one can read.
  platform::TRect work;
  Win.WorkAreaRect(work);
  // Works from the bounds that Shrink has just set, so it has to come after it.
  v->SetBounds(UsableViewerBounds(v->Bounds(), work.Right, work.Bottom));
  Win.MdiArea()->setActiveSubWindow(v->Frame());
}

void ShowSummary(TMainWin& Win) {
  if (!Win.CloseAllEditors()) return;
  // Comes before the lines are gathered, so the summary shows the items with their current
  // numbers.
  ItemListInstance().Renumber();
  RestoreActiveIfMaximized(Win);
  platform::TStringList lines;
  ItemListInstance().AddSummaryLines(lines);
  // Set before ShowSummaryViewer, which may have to make a new window. With a client area of 1200
  // by 800, a status bar of 20 and a tool bar of 40, the last two values are 1060 and 700.
  NextViewerRect =
      TViewerRect{20, 20, Win.ClientWidth() - 140,
                  Win.ClientHeight() - (Win.statusBar()->height() + Win.ToolBar()->height()) - 40};
  ShowSummaryViewer(Win, lines);
}

void SteelCheck(TMainWin& Win) {
  try {
    // A non-zero answer is the editor's window itself, which is raised so that the user sees what
    // has to be closed first.
    for (unsigned find : {WM_APP_FINDBEAMEDITOR, WM_APP_FINDSTANCHEDITOR}) {
      if (auto ed = Win.Target().Send(find)) {
        ShowFlashMessage("Close edit dialog first");
        ParamToRef<QWidget>(ed)->raise();
        ShowFlashMessage("Close edit dialog first");
        return;
      }
    }
    // The section picker is not part of this build: nothing changes.
    Win.Target().Send(WM_APP_PRJMGRUPDATE);
  } catch (const std::exception& e) {
    std::string msg = std::string("Steel Check dialog error: ") + e.what();
    ShowErrorBox("Error", msg);
    throw platform::Exception(msg);
  }
}

void SpliceToggle(TMainWin& Win) {
  // The content is read before anything is shown, because Disp can change which window is active.
  // From the splice drawing the toggle goes back to the item's own output.
  const int c = Win.ActiveContent();
  TBaseItem* I = ActiveItem(Win);
  if (I && (I->What() == EPSplice || I->What() == FPSplice)) {
    if (c == vcSpliceDwg) I->Disp(true);
    // Drawing belongs to the splice subsystem.
  }
  // Asked for again here, since the call to Disp may have put another window in front.
  QWidget* a = Win.ActiveChild();
  if (GetSettingBool(cfgExpandItemWindows) && IsViewer(a)) SetFormExpanded(a, true);
  Win.SyncActiveWindow();
}

// The output fonts one point larger or smaller, and every open output and
// HTML page window redrawn in them.
void FontSizeChange(TMainWin& Win, int Delta) {
  ChangeOutputFontSizes(Delta);
  for (QWidget* f : Win.ChildForms()) {
    if (IsViewer(f)) MarkViewerChanged(f);
    // Called by name, so the page window's class need not be known here. The argument tells the
    // direction, not the number of points, which is why only the sign of Delta is passed.
    if (IsHtmlViewer(f)) QMetaObject::invokeMethod(f, "ChangeDefFontSize", Q_ARG(bool, Delta > 0));
  }
}

void ConnectActions(TMainWin& Win) {
  auto on = [&Win](const char* name, std::function<void()> run) { Win.OnAction(name, std::move(run)); };
  // The handlers below keep this address and not a reference to the local parameter, so the window
  // has to outlive them.
  TMainWin* w = &Win;

  // Project
  on("acProjectSummary", [w] { ShowSummary(*w); });
  on("acProjectPrintProject", [w] {
    try {
      ItemListInstance().ShowPrtPrjList();
      w->SyncActiveWindow();
    } catch (const std::exception& e) {
      std::string msg = std::string("Error assembling Print Project list: ") + e.what();
      ShowErrorBox("Print Error", msg);
      throw platform::Exception(msg);
    }
  });
  on("acFilePrint", [w] {
    // An output window goes to the print hook, if one is installed. Any other window must have a
    // true Printable property and an invokable PrintSheet without arguments; when neither applies,
    // the user is told.
    QWidget* c = w->ActiveChild();
    if (auto* v = qobject_cast<TViewer*>(c); v && TViewer::PrintHook)
      TViewer::PrintHook(*v);
    else if (c && c->property("Printable").toBool())
      QMetaObject::invokeMethod(c, "PrintSheet");
    else
      ShowInfoBox("Print", "There is nothing to print", "Print prints the output window in front.");
  });
  on("acProjectAddBeam", [w] {
    try {
      AddItem(*w, whLdOnlyBeam);
    } catch (const std::exception&) {
      ShowErrorBox("Error", "Error adding beam to project");
      throw;
    }
  });
  const std::pair<const char*, TItemTypes> adds[] = {
      {"acProjectAddLoadsOnlyBeam", whLdOnlyBeam},
      {"acProjectAddSteelBeam", whStlBeam},
      {"acProjectAddTimberBeam", whTimBeam},
      {"acProjectAddSteelTimberBeam", whStlTimBeam},
      {"acProjectAddRCBeam", whRCBeam},
      {"acProjectAddStanch", whStlCol},
      {"acProjectAddPost", whTimPost},
      {"acProjectAddAngleCleatConn", WebCleat},
      {"acProjectAddEndPlateConn", EndPlate},
      {"acProjectAddFinPlateConn", FinPlate},
      {"acProjectAddEPSplice", EPSplice},
      {"acProjectAddFPSplice", FPSplice},
      {"acProjectAddText", PTP},
      {"acProjectAddUTP", UTP},
      {"acProjectAddOLEPage", OLE},
  };
  // The kind is copied into each handler, because the table is a local that is gone when the
  // action is triggered.
  for (const auto& [action, kind] : adds) on(action, [w, k = kind] { AddItem(*w, k); });
  // Kept out of the table because a failure here is reported in words of its own.
  on("acProjectAddScriptPage", [w] {
    try {
      AddItem(*w, ScriptPage);
    } catch (const std::exception& e) {
      std::string msg = std::string("Add script page error: ") + e.what();
      ShowErrorBox("Error", msg);
      throw platform::Exception(msg);
    }
  });

  on("acProjectManager", [w] { ShowProjectManager(*w); });
  on("acProjectInfo", [w] { ProjectDetails(*w); });
  on("acProjectImportItem", [w] { ShowImportItems(w); });

  // Configuration
  on("acConfigHeading", [w] { ShowHeadingDesigner(w); });
  on("acConfigPageMargins", [w] { ShowPageMargins(w); });
  on("acMiscMergePDF", [w] { ShowPdfMerge(w); });
  on("acWindowFontIncSize", [w] { FontSizeChange(*w, 1); });
  on("acWindowFontDecSize", [w] { FontSizeChange(*w, -1); });

  // Item views
  on("acItemShowLoads", [w] {
    TBaseItem* I = ActiveItem(*w);
    // IsBeamItem is the one guard against a null item here, so it has to answer false for null;
    // other handlers in these functions lean on it in the same way.
    if (IsBeamItem(I)) I->Disp(true);
    ExpandActiveViewerIfSet(*w);
  });
  on("acItemShowStl", [w] {
    TBaseItem* I = ActiveItem(*w);
    // Other beams have no steel output to switch to, so for them neither the display nor the
    // expanding takes place.
    if (IsBeamItem(I) && (I->What() == whStlBeam || I->What() == whStlTimBeam)) {
      I->StlDisp(doDefault);
      w->ExpandActiveIfLocked();
    }
  });
  on("acItemShowTim", [w] {
    TBaseItem* I = ActiveItem(*w);
    if (IsBeamItem(I)) I->TimDisp(doDefault);
    ExpandActiveViewerIfSet(*w);
  });
  on("acItemShowOpenings", [w] {
    w->Target().Send(WM_APP_SHOWOPENINGS, 0, 0);
    w->ExpandActiveIfLocked();
    w->SyncActiveWindow();
  });
  on("acItemSteelCheck", [w] { SteelCheck(*w); });
  on("acItemConnToggle", [w] {
    TBaseItem* I = ActiveItem(*w);
    if (I && (I->What() == WebCleat || I->What() == EndPlate || I->What() == FinPlate)) {
      int c = w->ActiveContent();
      // Toggles between the two views: the connection's output leads to its drawing and the
      // drawing back to the output. With other content in front nothing is drawn, but the window
      // state is still synchronised.
      if (c == vcConnection)
        w->Target().Send(WM_APP_DRAWCONN, 0, 0);
      else if (c == vcConnDwg)
        I->Disp(true);
    }
    w->SyncActiveWindow();
  });
  on("acItemSplice", [w] { SpliceToggle(*w); });
  on("acItemEdit", [w] {
    if (w->MdiArea()->subWindowList().isEmpty()) return;
    // The print list is not an item's window, so it is dealt with before an item is looked for.
    if (IsPrintProjectList(w->ActiveChild())) {
      EditPrintChoices(w);
      return;
    }
    TBaseItem* I = ActiveEditTarget(*w);
    if (!I) return;
    QWidget* c = w->ActiveChild();
    // Sent before Edit, so that the item keeps the bounds its window had before the editor could
    // change anything.
    if (IsViewer(c)) w->Target().Send(WM_APP_SAVEVIEWERRECT, 0, RefToParam(c));
    // While this is set, WM_APP_SHOWITEM does nothing, so no other item's window comes up during
    // the edit. It must be cleared on the way out of an exception as well, or that message would
    // stay dead.
    w->EditInProgress = true;
    try {
      I->Edit();
    } catch (...) {
      w->EditInProgress = false;
      throw;
    }
    w->EditInProgress = false;
    if (QWidget* e = w->FindEditorForm()) e->setFocus();
  });
}

void ConnectMessages(TMainWin& Win) {
  platform::MessageTarget& t = Win.Target();
  auto on = [&t](unsigned msg, std::function<LRESULT(WPARAM, LPARAM)> f) {
    // Each result is wrapped into a filled optional, so a handler registered here never returns an
    // empty one, even when it found nothing to do.
    t.On(msg, [f = std::move(f)](WPARAM w, LPARAM l) -> std::optional<LRESULT> { return f(w, l); });
  };
  TMainWin* win = &Win;

  on(WM_APP_SHOWEQUATIONPANEL, [win](WPARAM, LPARAM) {
    win->Panels()->Texts[2] = ProjectInfo.UseEq == ueq610ab ? "6.10a/b" : "6.10";
    win->Panels()->update();
    return 0;
  });

  // ---- Next and previous item
  on(WM_APP_SHOWNEXTITEM, [win](WPARAM w, LPARAM) {
    const int count = ProjectItemCount();
    if (count == 0) return 0;
    TItemList& list = ItemListInstance();
    TBaseItem* active = ActiveItem(*win);
    // With no active item the position passed on is -1, and NextItemPosition has to pick a
    // starting point from that. A non-zero w chooses the one direction, zero the other.
    const int i = active ? list.IndexOf(active) : -1;
    TBaseItem* item = list.Items(NextItemPosition(i, count, w != 0));
    if (!item) return 0;
    if (GetSettingBool(cfgExpandItemWindows)) {
      platform::TRect r;
      win->WorkAreaRect(r);
      // The item keeps its window bounds itself, so giving it the whole work area before Disp
      // makes its window open at that size.
      item->SetWinRect(r);
    }
    item->Disp(true);
    return 0;
  });

  // ---- Notices
  on(WM_APP_ITEMCHANGED, [win](WPARAM w, LPARAM) {
    QWidget* c = win->ActiveChild();
    if (IsViewer(c)) MarkViewerChanged(c);
    // Here w is an item's id. An id that no longer belongs to an item still marks the front window
    // as changed but refreshes no dependants.
    if (ItemId(static_cast<int>(w)) != nullptr) {
      // A global flag, held on while the dependants are refreshed. Both ways out clear it, since
      // one left set by an exception would last beyond this message.
      SuppressSync = true;
      try {
        ItemListInstance().RefreshDependants(static_cast<int>(w));
      } catch (...) {
        SuppressSync = false;
        throw;
      }
      SuppressSync = false;
    }
    return 0;
  });
  on(WM_APP_EDITORCLOSED, [](WPARAM, LPARAM) {
    ItemListInstance().RefreshPrtPrjList();
    if (ProjectManagerOpen()) PostToMainForm(WM_APP_PRJMGRUPDATE, 5544);
    return 0;
  });
  on(WM_APP_PROJECTINFO, [win](WPARAM, LPARAM) {
    TriggerAction(*win, "acProjectInfo");
    return 0;
  });
  on(WM_APP_CATALOGUELINK, [win](WPARAM, LPARAM) {
    CatalogueLink(*win);
    return 0;
  });

  // ---- Window bounds the items keep
  auto saveRect = [](LPARAM l) {
    auto* form = ParamToRef<QWidget>(l);
    // A window that is being destroyed is passed over, so the bounds it has while it goes away do
    // not replace the ones the item keeps.
    if (!form || form->property("Destroying").toBool()) return;
    if (TBaseItem* item = LiveItem(ViewerItemRef(form))) item->SetWinRect(FormBounds(form));
  };
  // Both messages do the same work. The helper is copied into each handler, because it is a local
  // of this function and the handlers are called after it has returned.
  for (unsigned msg : {WM_APP_SAVEVIEWERRECT, WM_APP_SAVEPAGEVIEWERRECT})
    on(msg, [saveRect](WPARAM, LPARAM l) {
      saveRect(l);
      return 0;
    });
  on(WM_APP_SAVECONNDWGRECT, [win](WPARAM, LPARAM l) {
    // The item comes from the active window but the bounds from the form in the message, so the
    // sender has to be the window in front for the two to belong together.
    TBaseItem* item = ActiveItem(*win);
    auto* form = ParamToRef<QWidget>(l);
    if (item && form && (item->What() == WebCleat || item->What() == EndPlate || item->What() == FinPlate))
      item->SetDwgWinRect(FormBounds(form));
    return 0;
  });
  on(WM_APP_SAVESPLICEDWGRECT, [win](WPARAM, LPARAM l) {
    // The bounds already kept are left alone once the program is closing.
    if (Closing) return 0;
    TBaseItem* item = ActiveItem(*win);
    auto* form = ParamToRef<QWidget>(l);
    if (item && form && item->What() >= whLdOnlyBeam && item->What() <= whRCBeam && item->IsSpliced())
      item->SetDwgWinRect(FormBounds(form));
    return 0;
  });
}

// ---- Item and project commands

void TriggerAction(TMainWin& Win, const char* Name) {
  // A name the window does not know is passed over in silence, so a message may name an action
  // that no part has connected.
  if (QAction* a = Win.Action(Name)) a->trigger();
}

// The active output window's lines on the clipboard, plain or with their
// mark-up. True only when text reached the clipboard.
bool CopyViewerText(TMainWin& Win, bool Plain) {
  TViewer* v = AsViewer(Win.ActiveChild());
  if (!v) return false;
  // The viewer hands over a copy that the caller must free, which the unique_ptr does on every way
  // out.
  std::unique_ptr<platform::TStringList> lines(v->CopyOfViewerText());
  std::string text;
  for (int i = 0; i < lines->Count(); ++i) {
    // The line break goes between lines, not after the last one: two lines give a single break.
    if (i > 0) text += "\n";
    text += Plain ? MarkupToPlainText((*lines)[i]) : (*lines)[i];
  }
  QClipboard* cb = QApplication::clipboard();
  if (!cb) return false;
  cb->setText(QString::fromStdString(text));
  return true;
}

// Answers null in a project without items, so callers need just the one test for a missing item.
TBaseItem* ItemOfId(WPARAM Id) { return ProjectItemCount() == 0 ? nullptr : ItemId(static_cast<int>(Id)); }

// The active output window's sheet on the clipboard as rich text, with its
// plain text beside it for programs that take no rich text.
bool CopyViewerRtf(TMainWin& Win) {
  TViewer* v = AsViewer(Win.ActiveChild());
  QClipboard* cb = QApplication::clipboard();
  if (!v || !cb) return false;
  std::unique_ptr<platform::TStringList> lines(v->CopyOfViewerText());
  const QByteArray rtf = QByteArray::fromStdString(SheetLinesToRtf(*lines));
  auto* data = new QMimeData;
  // The same bytes go in under two type names, as programs differ in which of them they look for.
  data->setData("text/rtf", rtf);
  data->setData("application/rtf", rtf);
  data->setText(QString::fromStdString(MarkupLinesToPlainText(*lines)));
  // The clipboard takes ownership of the data object here, so it must not be deleted in this
  // function.
  cb->setMimeData(data);
  return true;
}

// An item's diagram to the printer; a failure is told, not thrown on.
void PrintItemDiagram(TBaseItem* I, int DiagNo, const char* What) {
  try {
    I->PrintDiag(DiagNo);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Error encountered when printing ") + What, e.what());
  }
}

// Registers the commands on items. What w carries differs between them: copying, cutting, moving
// and activating take a position in the list, while showing an item and printing its diagrams take
// its id. Both are cast to int in the same way, so nothing but the handler tells which one a
// sender must pass.
void ConnectCommands(TMainWin& Win) {
  platform::MessageTarget& t = Win.Target();
  auto on = [&t](unsigned msg, std::function<LRESULT(WPARAM, LPARAM)> f) {
    t.On(msg, [f = std::move(f)](WPARAM w, LPARAM l) -> std::optional<LRESULT> { return f(w, l); });
  };
  TMainWin* win = &Win;

  on(WM_APP_COPYITEM, [](WPARAM w, LPARAM) -> LRESULT {
    // A position of -1, sent when no row is selected, comes back as a negative int after the cast
    // and is turned away by the first test.
    if (static_cast<int>(w) >= 0 && static_cast<int>(w) < ProjectItemCount())
      ItemListInstance().CopyItem(static_cast<int>(w));
    return 0;
  });
  on(WM_APP_CUTITEM, [win](WPARAM w, LPARAM) -> LRESULT {
    // An editor kept open (Cancel to its change question) keeps the item too.
    if (!win->CloseAllEditors()) return 0;
    const int pos = static_cast<int>(w);
    if (pos >= 0 && pos < ProjectItemCount()) {
      // The item is needed for the question alone; the cut itself goes by position, and the
      // closing of the editors above has to come first so that none of them is left on an item
      // that is gone.
      TBaseItem* item = ItemListInstance().Items(pos);
      // An OLE page asks its own question: it cannot be pasted back.
      if (item->What() != OLE &&
          ShowQuestionBox("Cut item " + std::to_string(item->Id()) + "?",
                          "You are about to remove this item from this project; Paste puts it back. PROCEED?",
                          "Item " + Trim(item->PrjMgrLine()),
                          platform::Buttons(platform::mbYes, platform::mbNo)) != platform::mrYes)
        return 0;
      ItemListInstance().CutItem(pos);
    }
    win->Project().SetModified(true);
    return 0;
  });
  on(WM_APP_PASTEITEM, [win](WPARAM, LPARAM) -> LRESULT {
    ItemListInstance().PasteItem();
    win->Project().SetModified(true);
    return 0;
  });
  on(WM_APP_DUPLICATEITEM, [](WPARAM w, LPARAM) -> LRESULT {
    // Goes through the same copy and paste as the separate commands, so the duplicated item takes
    // the place of whatever was copied before.
    ItemListInstance().CopyItem(static_cast<int>(w));
    ItemListInstance().PasteItem();
    return 0;
  });
  on(WM_APP_ASSIGNITEMIDS, [](WPARAM, LPARAM) -> LRESULT {
    ItemListInstance().AssignItemIds();
    return 0;
  });
  on(WM_APP_MOVEITEMDOWN, [win](WPARAM w, LPARAM) -> LRESULT {
    if (!win->CloseAllEditors()) return 0;
    TItemList& list = ItemListInstance();
    const int pos = static_cast<int>(w);
    TBaseItem* A = list.Items(pos);
    TBaseItem* B = list.Items(pos + 1);
    // Items has to answer null for a position past the end; that is how moving the last row down
    // stops here.
    if (!A || !B) return 0;
    LRESULT answer = 0;
    // An item may use data only from items above it. With A at row 2 and B at row 3, the move
    // would put A below B, so it is refused when B uses A's id.
    if (B->UsesId(A->Id())) {
      ShowErrorBox("Cannot move item", "Item " + std::to_string(A->Id()) + "'s data is used by item " +
                                           std::to_string(B->Id()) + " so it cannot be moved below it");
    } else {
      A->SetEdited(true);
      B->SetEdited(true);
      list.Exchange(pos, pos + 1);
      list.Renumber();
      win->Project().SetModified(true);
      // Tells the sender that the rows really changed places; 0 means that they stand as before.
      answer = 1;
    }
    // Both are shown again, after a refusal too. A, the item the user moved, comes last and so
    // ends up in front.
    B->Disp(true);
    A->Disp(true);
    return answer;
  });
  on(WM_APP_MOVEITEMUP, [win](WPARAM w, LPARAM) -> LRESULT {
    if (!win->CloseAllEditors()) return 0;
    TItemList& list = ItemListInstance();
    const int pos = static_cast<int>(w);
    TBaseItem* A = list.Items(pos - 1);
    TBaseItem* B = list.Items(pos);
    if (!A || !B) return 0;
    LRESULT answer = 0;
    // The same rule as for moving down, seen from the lower item: B would pass above A, so it must
    // not use A's data.
    if (B->UsesId(A->Id())) {
      ShowErrorBox("Cannot move item", "Item " + std::to_string(B->Id()) + " uses data from item " +
                                           std::to_string(A->Id()) + " so cannot be moved above it");
    } else {
      list.Exchange(pos - 1, pos);
      list.Renumber();
      win->Project().SetModified(true);
      answer = 1;
    }
    A->Disp(true);
    // B is the item being moved here, so it is the one shown last.
    B->Disp(true);
    return answer;
  });
  on(WM_APP_SHOWITEM, [win](WPARAM w, LPARAM l) -> LRESULT {
    // An edit in progress keeps its window in front; a request to show another item is dropped,
    // not put off until later.
    if (win->EditInProgress) return 0;
    TBaseItem* I = ProjectItemCount() ? ItemId(static_cast<int>(w)) : nullptr;
    if (!I) return 0;
    const bool calc = dynamic_cast<TCalcItem*>(I) != nullptr;
    // Picks the view from l: 1 and 2 the steel output, 3 the openings, 4 the splice, 5 and 6 the
    // timber output, and other values the item's main output. For 1 and 2 an item without
    // calculations falls back to its main output, but for 5 and 6 nothing is shown.
    switch (l) {
      case 1:
      case 2:
        if (calc)
          I->StlDisp(doDefault);
        else
          I->Disp(true);
        break;
      case 3:
        if (IsBeamItem(I)) win->Target().Send(WM_APP_SHOWOPENINGS);
        break;
      case 4:
        if (IsBeamItem(I)) TriggerAction(*win, "acItemSplice");
        break;
      case 5:
      case 6:
        if (calc) I->TimDisp(doDefault);
        break;
      default:
        I->Disp(true);
        break;
    }
    return 0;
  });
  on(WM_APP_ACTIVATEITEM, [win](WPARAM w, LPARAM l) -> LRESULT {
    SuppressSync = true;
    try {
      if (QMdiSubWindow* s = win->MdiArea()->activeSubWindow(); s && s->isMinimized()) s->showNormal();
      // Here w is a list position, and l is numbered differently from WM_APP_SHOWITEM: 1 and 2
      // mean steel, 3 and 4 timber, and 0 the view that suits the item. Other values bring up no
      // view.
      TBaseItem* I = ItemListInstance().Items(static_cast<int>(w));
      if (I) {
        if (GetSettingBool(cfgExpandItemWindows)) {
          platform::TRect r;
          win->WorkAreaRect(r);
          I->SetWinRect(r);
        }
        const bool calc = dynamic_cast<TCalcItem*>(I) != nullptr;
        if (l == 1 || l == 2) {
          if (calc) I->StlDisp(doDefault);
        } else if (l == 3 || l == 4) {
          if (calc)
            I->TimDisp(doDefault);
          else
            I->Disp(true);
        } else if (l == 0) {
          if (IsBeamItem(I) && (I->What() == whStlBeam || I->What() == whStlTimBeam))
            I->StlDisp(doDefault);
          else if (IsBeamItem(I) && I->What() == whTimBeam)
            I->TimDisp(doDefault);
          else
            I->Disp(true);
        }
      }
    } catch (...) {
      SuppressSync = false;
      throw;
    }
    // Cleared before the call below, so that one synchronisation follows when the right window is
    // in front.
    SuppressSync = false;
    win->SyncActiveWindow();
    if (QWidget* c = win->ActiveChild()) c->setFocus();
    win->ExpandActiveIfLocked();
    return 0;
  });
  on(WM_APP_EDITITEM, [win](WPARAM w, LPARAM l) -> LRESULT {
    if (l == 1972) {
      // The editor following the active item: only for the window it was queued for.
      QWidget* c = win->ActiveChild();
      if (!c || FormTag(c) != static_cast<int>(w) || IsPrintProjectList(c) || !ActiveEditTarget(*win))
        return 0;
      // Set just for the edit triggered here, so an edit the user asks for directly runs with it
      // off. It is cleared after an exception as well.
      win->EditFollowing = true;
      try {
        TriggerAction(*win, "acItemEdit");
      } catch (...) {
        win->EditFollowing = false;
        throw;
      }
      win->EditFollowing = false;
      return 0;
    }
    TriggerAction(*win, "acItemEdit");
    return 0;
  });
  on(WM_APP_REFRESHITEM, [win](WPARAM, LPARAM) -> LRESULT {
    if (TBaseItem* I = ActiveItem(*win)) I->Refresh(8845);
    return 0;
  });
  on(WM_APP_SHOWSPLICES, [win](WPARAM, LPARAM) -> LRESULT {
    if (IsBeamItem(ActiveItem(*win))) TriggerAction(*win, "acItemSplice");
    return 0;
  });
  on(WM_APP_TOGGLEDETAILS, [win](WPARAM, LPARAM) -> LRESULT {
    TBaseItem* I = ActiveItem(*win);
    if (!I || !(IsBeamItem(I) || I->What() == whStlCol)) return 0;
    // The size and place are recorded before StlDisp draws the window anew, which could change
    // them.
    if (TViewer* v = AsViewer(win->ActiveChild())) v->RegSizePos();
    if (I->What() == whStlCol) I->SetEdited(true);
    I->StlDisp(doOpp);
    return 0;
  });
  on(WM_APP_STEELCHECK, [win](WPARAM, LPARAM) -> LRESULT {
    TriggerAction(*win, "acItemSteelCheck");
    return 0;
  });
  for (unsigned msg : {WM_APP_COPYPLAINTEXT, WM_APP_COPYSOURCE})
    on(msg, [win, plain = msg == WM_APP_COPYPLAINTEXT](WPARAM, LPARAM) -> LRESULT {
      // The notice only when text really went to the clipboard.
      if (CopyViewerText(*win, plain)) ShowFlashMessage("Text copied to clipboard", "");
      return 0;
    });
  on(WM_APP_COPYASRTF, [win](WPARAM, LPARAM) -> LRESULT {
    if (CopyViewerRtf(*win)) ShowFlashMessage("Text copied to clipboard", "");
    return 0;
  });
  on(WM_APP_GETACTIVEITEMID, [win](WPARAM, LPARAM) -> LRESULT {
    TBaseItem* I = ActiveItem(*win);
    // An answer of 0 means that no item's window is in front, so the sender must not take it for
    // an id.
    return I ? I->Id() : 0;
  });
  on(WM_APP_GETVALIDPRTOPS, [win](WPARAM w, LPARAM) -> LRESULT {
    // A zero w asks about the item in front, and any other value is an item's id. When there is no
    // item the answer is 1, not 0.
    TBaseItem* I = w != 0 ? ItemOfId(w) : ActiveItem(*win);
    return I ? I->ValidPrtOps() : 1;
  });
  on(WM_APP_PRINTBMDIAGRAM, [](WPARAM w, LPARAM) -> LRESULT {
    if (TBaseItem* I = ItemOfId(w); IsBeamItem(I)) PrintItemDiagram(I, 2, "bending moment diagram");
    return 0;
  });
  on(WM_APP_PRINTOPENINGDIAGRAM, [](WPARAM w, LPARAM) -> LRESULT {
    TBaseItem* I = ItemOfId(w);
    if (I && (I->What() == whStlBeam || I->What() == whStlTimBeam))
      PrintItemDiagram(I, 3, "beam opening diagram");
    return 0;
  });
  on(WM_APP_ITEMCOMMAND, [win](WPARAM code, LPARAM winNo) -> LRESULT {
    static const unsigned passOn[] = {
        WM_APP_CONVERTTEXTPAGE, WM_APP_COPYPLAINTEXT,    WM_APP_COPYASRTF,        WM_APP_COPYSOURCE,
        WM_APP_DRAWCONN,        WM_APP_EXPORTSCRIPTPAGE, WM_APP_IMPORTSCRIPTPAGE, WM_APP_REFRESHITEM,
        WM_APP_EDITSCRIPT,      WM_APP_EDITSCRIPTASTEXT, WM_APP_SHOWCONNBEAM,     WM_APP_SHOWCONNSUPPORT,
        WM_APP_SHOWOPENINGS,    WM_APP_PRJMGRKEY,        WM_APP_SHOWRCANALYSIS,   WM_APP_SHOWSPLICES,
        WM_APP_SHOWSTLANALYSIS, WM_APP_TOGGLEDETAILS,    WM_APP_SHOWTIMANALYSIS,  WM_APP_SHOWTIMDETAILS,
        WM_APP_SHOWTIMSUMMARY};
    // Tries the routes in turn and stops at the first that fits: registered commands, printing a
    // window by its number, messages passed on, then actions. A code that fits none of them is
    // ignored.
    const auto c = static_cast<unsigned>(code);
    // Coming first, a registered command also takes over a code that is listed in the tables
    // below.
    if (auto it = ItemCommands().find(c); it != ItemCommands().end()) {
      it->second();
      return 0;
    }
    // Print prints the window of that number, as its pop-up's Print does.
    if (c == WM_APP_PRINTWINDOW && TViewer::PrintHook)
      if (auto* v = ParamToRef<TViewer>(SendToMainForm(WM_APP_FINDITEMWINDOW, 0, winNo))) {
        TViewer::PrintHook(*v);
        return 0;
      }
    // These go out with both parameters 0, so the receiving handler has to work on the window in
    // front and not on winNo. None of the listed codes is WM_APP_ITEMCOMMAND, so a command cannot
    // come back here in a circle.
    for (unsigned m : passOn)
      if (c == m) {
        win->Target().Send(c, 0, 0);
        return 0;
      }
    // Printing is listed here as well for the case that the number above led to no output window;
    // the print action then deals with the window in front.
    static const std::pair<unsigned, const char*> clicks[] = {
        {WM_APP_EDITITEM, "acItemEdit"},        {WM_APP_PRINTWINDOW, "acFilePrint"},
        {WM_APP_BMSFDIAGRAM, "acItemBMSFDiag"}, {WM_APP_LOADDIAGRAM, "acItemLoadDiag"},
        {WM_APP_SHOWLOADS, "acItemShowLoads"},  {WM_APP_SHOWSTEEL, "acItemShowStl"},
        {WM_APP_SHOWTIMBER, "acItemShowTim"},   {WM_APP_STEELCHECK, "acItemSteelCheck"}};
    for (const auto& [m, action] : clicks)
      if (c == m) {
        TriggerAction(*win, action);
        return 0;
      }
    if (c == WM_APP_TILEALL) win->Target().Post(WM_APP_TILEALL, 8849);
    return 0;
  });
}

}  // namespace

// A second registration for the same code replaces the first. What Run captures has to stay valid
// for as long as the command can be called, as nothing here removes it.
void RegisterItemCommand(unsigned Code, std::function<void()> Run) { ItemCommands()[Code] = std::move(Run); }

void RegisterItemsWithMainWin() {
  // The margin settings are registered at once, while the rest waits in the hooks below until the
  // main window calls them.
  RegisterPageMarginSettings();
  TMainWinPart part;
  part.Name = "Project model";
  part.Create = [](TMainWin&) {
    // Called for its effect: the list is there before the project store that works on it is
    // installed.
    ItemListInstance();
    InstallProjectStore(&ItemListProjectStore());
    InitItemClipboard();
    InstallHeadingHooks();
    InitViewerDefaults();
    InitStdFonts();
  };
  part.Connect = [](TMainWin& Win) {
    RegisterViewerHandlers(Win.Target());
    RegisterItemQueries(Win.Target());
    TMainWin* w = &Win;
    // The name and path are asked for at each use and not copied now, so a project opened or saved
    // under another name later is picked up.
    InstallSheetPrinting([w] { return ProjectNameFromPath(w->Project().ProjectPath()); },
                         [w] { return w->Project().ProjectPath(); });
    // F1 in an output window: the program's help, as everywhere else.
    TViewer::ShowHelp = [](int HelpContext) { ShowHelpContext(HelpContext); };
    ConnectMessages(Win);
    ConnectActions(Win);
    ConnectCommands(Win);
    InstallPrintProjectList(Win);
    ConnectCoreReports(Win);
    // These two hooks let the main window open dialogs of the model through plain callables. They
    // hold its address, so Close empties them again.
    Win.ProjectDetailsDialog = [w] { ProjectDetails(*w); };
    Win.CatalogueWindow = [w](const TCatalogueRequest& Request, std::string& Mask) {
      ShowCatalogueWindow(*w, Request, Mask);
    };
  };
  // The first sheet would otherwise wait for its fonts' faces. One shown
  // before the window settled (a project given at the start, or dropped at
  // once) loaded its own: loading every other face then spares no sheet the
  // user waits for, and holds up the loop.
  part.Settled = [](TMainWin& Win) {
    if (!SheetLaidOutOnScreen()) TMarkupPainter::LoadScreenFonts(&Win);
  };
  part.Close = [](TMainWin& Win) {
    // The order matters: the print list and the project manager show items and so go before the
    // items are freed, the hooks that call into the model are emptied next to that, and the
    // clipboard, headings and fonts that items may still need are freed last.
    RemovePrintProjectList();
    FreeProjectManager();
    Win.ProjectDetailsDialog = nullptr;
    Win.CatalogueWindow = nullptr;
    ItemsFreeOnClose();
    RemoveSheetPrinting();
    TViewer::ShowHelp = nullptr;
    DisconnectCoreReports();
    // The null store takes out the one that Create installed, so the main window no longer reaches
    // the item list through it.
    InstallProjectStore(nullptr);
    ResetProjectInfo();
    FreeItemClipboard();
    RemoveHeadingHooks();
    FreeHeadings();
    FreeStdFonts();
  };
  // The part is moved away here, so anything still to be set on it has to come before this line.
  RegisterMainWinPart(std::move(part));
}
