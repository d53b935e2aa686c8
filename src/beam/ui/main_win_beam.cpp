/*
 * Joins the beam items to the main window. One shared TBeamWindows object opens, refreshes and
 * prints the windows that items ask for, while ConnectBeam routes menu actions and messages the
 * other way, to the beam that owns the active child window. The window number links the two
 * directions: viewers are looked up and tagged by it, and ActiveBeam uses the tag to get back to
 * the item. RegisterBeamWithMainWin sets this up as a main window part, which installs the shared
 * object on creation and withdraws it on closing.
 */
#include "beam/ui/main_win_beam.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "beam/beam.h"
#include "beam/beam_queries.h"
#include "beam/ui/beam_editor.h"
#include "beam/ui/bearing_page.h"
#include "core/dates_forms.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/project_actions.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/main_win_registry.h"
#include "loads/chart_options.h"
#include "loads/ui/diagram_window.h"
#include "model/item_list.h"
#include "model/sheet_layout.h"
#include "model/ui/sheet_printer.h"
#include "model/ui/viewer.h"

using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

namespace {

// The callers take nullptr to mean that no viewer is open under this number.
TViewer* FindViewer(int WinNo) {
  return AsViewer(ParamToRef<QWidget>(SendToMainForm(WM_APP_FINDITEMWINDOW, 0, WinNo)));
}

class TQtBeamWindows : public TBeamWindows {
public:
  // Menus, tag, associated item and content are set only when the viewer is made; sheet, colour,
  // captions and lines are renewed on every call. A new viewer gets its rectangle through
  // NextViewerRect, so TakeRect moves only one that was already open, and only while it is neither
  // minimised nor maximised.
  void ShowViewer(const TBeamViewerSpec& S, const platform::TStringList& Lines) override {
    TMainWin* win = MainWin();
    TViewer* v = FindViewer(S.WinNo);
    const bool made = v == nullptr;
    if (made) {
      NextViewerRect = TViewerRect{S.Rect.Left, S.Rect.Top, S.Rect.Width(), S.Rect.Height()};
      v = new TViewer(win ? win->MdiArea() : nullptr, S.Caption, S.MenuName);
      v->SetMenuName(S.MenuName);
      v->RebuildMenu();
      for (const TBeamMenuEntry& e : S.Menu)
        v->AddMenuLine(e.Caption, e.ShortCut, "", 0, e.Command, e.ImageIndex);
      for (const TBeamMenuEntry& e : S.Popup) v->AddPopupLine(e.Caption, e.Command, e.ImageIndex);
      v->SetTag(S.WinNo);
      v->SetAssocObj(S.Item);
      v->SetContent(S.Content);
      if (S.HelpContext > 0) v->HelpContext = S.HelpContext;
      v->ShowNormal();
    }
    v->SetSheet(S.Sheet);
    v->SetColorNo(S.ColorNo);
    v->SetCaption(S.Caption);
    v->SetHint(S.Hint);
    v->AddLines(&Lines, true, true);
    if (S.TakeRect && v->IsNormal() && !made)
      v->SetBounds(TViewerRect{S.Rect.Left, S.Rect.Top, S.Rect.Width(), S.Rect.Height()});
    if (S.Shrink) v->Shrink();
    if (S.BringToFront) {
      if (v->IsMinimised()) v->ShowNormal();
      if (win && v->Frame()) win->MdiArea()->setActiveSubWindow(v->Frame());
      if (S.ExpandIfNew && GetSettingBool(cfgExpandItemWindows)) v->SetExpanded(true);
    }
  }
  void SetViewerText(int WinNo, const platform::TStringList& Lines, const std::string& Caption) override {
    if (TViewer* v = FindViewer(WinNo)) {
      v->AddLines(&Lines, true, true);
      v->SetCaption(Caption);
    }
  }
  void ShowDiagram(int ItemId, int Tag, bool LoadDiagram) override {
    if (LoadDiagram)
      ShowLoadDiagram(ItemId, Tag);
    else
      ShowBMSFDiagram(ItemId, Tag);
  }
  // A tag can have both a load diagram and a BMSF diagram open, so both are looked up and a
  // missing one is skipped.
  void NoteLoadsChanged(int Tag) override {
    for (bool load : {true, false})
      if (TChartForm* f = FindChartForm(Tag, load)) f->NoteLoadsChanged();
  }
  void PrintSheet(int ItemId, const platform::TStringList& Lines, const std::string& Title) override {
    // The parameter hides the function of the same name, hence the leading colons.
    TBaseItem* item = ::ItemId(ItemId);
    if (!item) return;
    TMainWin* win = MainWin();
    std::string project = win ? ProjectNameFromPath(win->Project().ProjectPath()) : std::string();
    if (project.empty()) project = "Untitled";
    TSheetJob job =
        SheetJob(Lines.Lines(), ItemSheetHeading(*item, project), PrinterInstalled() ? smPrinter : smPdf);
    PrintOrOfferPdf({job}, QString::fromStdString(Title), win);
  }
  platform::TRect AnalysisRect() override {
    TMainWin* win = MainWin();
    if (!win) return TBeamWindows::AnalysisRect();
    return platform::Bounds(20, 20, win->ClientWidth() * 3 / 4, win->height() - 150);
  }
};

// Static, because InstallBeamWindows is given its address and uses it until Close installs
// nullptr.
TQtBeamWindows qtWindows;

// By default QMdiArea maximises the next window activated while the current one is maximised, so a
// diagram opened then would fill the whole area.
void RestoreActiveIfMaximized(TMainWin& Win) {
  if (QMdiSubWindow* s = Win.MdiArea()->activeSubWindow(); s && s->isMaximized()) s->showNormal();
}

void ConnectBeam(TMainWin& Win) {
  RegisterBeamQueries(Win.Target());
  TMainWin* w = &Win;
  Win.OnAction("acItemLoadDiag", [w] {
    UseScreenChartOptions();
    if (TCustomBeam* b = ActiveBeam(*w)) {
      RestoreActiveIfMaximized(*w);
      b->ShowLoadDiag();
    }
  });
  Win.OnAction("acItemBMSFDiag", [w] {
    UseScreenChartOptions();
    if (TCustomBeam* b = ActiveBeam(*w)) {
      RestoreActiveIfMaximized(*w);
      b->ShowBMSFDiag();
    }
  });
  // Wraps a handler so that it runs only when the active item is a TBeam; other kinds of
  // TCustomBeam are passed over. The message is answered with 0 either way.
  auto on = [w](unsigned Msg, std::function<void(TBeam&)> Run) {
    w->Target().On(Msg, [w, Run = std::move(Run)](WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (auto* b = dynamic_cast<TBeam*>(ActiveBeam(*w))) Run(*b);
      return 0;
    });
  };
  on(WM_APP_SHOWSTLANALYSIS, [w](TBeam& b) {
    // The maximised state is taken off while the analysis opens and then given to whichever window
    // is active afterwards, which need not be the one it came from. That is why the active window
    // is fetched again.
    QMdiSubWindow* s = w->MdiArea()->activeSubWindow();
    const bool maximised = s && s->isMaximized();
    if (maximised) s->showNormal();
    b.ShowStlAnalysis();
    if (maximised)
      if (QMdiSubWindow* now = w->MdiArea()->activeSubWindow()) now->showMaximized();
    w->SyncActiveWindow();
  });
  on(WM_APP_SHOWTIMANALYSIS, [](TBeam& b) { b.ShowTimAnalysis(); });
  on(WM_APP_SHOWRCANALYSIS, [](TBeam& b) { b.ShowRCAnalysis(); });
  on(WM_APP_SHOWOPENINGS, [](TBeam&) {});
}

}  // namespace

// Gives nullptr for no active child, an empty project, or a window whose item is some other kind.
// The item list is not touched until the project is known to have items.
TCustomBeam* ActiveBeam(TMainWin& Win) {
  QWidget* c = Win.ActiveChild();
  if (!c || ProjectItemCount() == 0) return nullptr;
  return dynamic_cast<TCustomBeam*>(ItemListInstance().ItemWithWinNo(FormTag(c)));
}

void RegisterBeamWithMainWin() {
  RegisterBeamItems();
  RegisterBearingPages();
  RegisterBeamEditor();
  TMainWinPart part;
  part.Name = "Beam";
  part.Create = [](TMainWin&) { InstallBeamWindows(&qtWindows); };
  part.Connect = [](TMainWin& Win) { ConnectBeam(Win); };
  part.Close = [](TMainWin&) {
    InstallBeamWindows(nullptr);
    FreeDefaultBearings();
  };
  RegisterMainWinPart(std::move(part));
}
