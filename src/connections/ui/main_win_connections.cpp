/*
 * Connects the connections subsystem to the main window. The one public call registers the item
 * kinds at once and hands over a part whose callbacks run when a window connects or closes.
 * Connecting installs the object through which connections open editors and drawings, and adds
 * message handlers that look up the connection behind the active child window before acting on it.
 */
#include "connections/ui/main_win_connections.h"

#include <QMdiArea>

#include "connections/connection.h"
#include "connections/connections_registration.h"
#include "connections/ui/conn_dwg_form.h"
#include "connections/ui/conn_editor.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/main_win_registry.h"
#include "model/item_list.h"
#include "model/ui/main_win_items.h"

using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

namespace {

// The windows side of the connections.
class TQtConnWindows : public TConnWindows {
public:
  // The leading :: reaches the free function; unqualified, the name would find this method.
  void EditConn(TBaseConnect& Item) override { ::EditConn(Item.Id()); }
  void ShowDrawing(TBaseConnect& Item) override { ShowConnDrawing(Item); }
  void RepaintDrawing(TBaseConnect& Item) override {
    // Without an open drawing there is nothing to repaint.
    if (TConnDwgForm* f = FindConnDrawing(Item.Id())) f->Redraw();
  }
};

// Installed by address, so it has to live as long as any window may use it.
TQtConnWindows qtWindows;

// The connection of the active window: its output window or its drawing.
TBaseConnect* ActiveConnection(TMainWin& Win) {
  QWidget* c = Win.ActiveChild();
  // Null also results when the active item is of another kind, because the casts below fail; each
  // handler tests for it.
  if (!c || ProjectItemCount() == 0) return nullptr;
  if (IsConnDwgForm(c)) return dynamic_cast<TBaseConnect*>(ItemId(DrawingItemId(c)));
  return dynamic_cast<TBaseConnect*>(ItemListInstance().ItemWithWinNo(FormTag(c)));
}

// Numbers below 1 stand for no item and send nothing.
void ShowItem(int Id) {
  if (Id >= 1) SendToMainForm(WM_APP_SHOWITEM, static_cast<WPARAM>(Id), 0);
}

}  // namespace

void RegisterConnectionsWithMainWin() {
  RegisterConnectionItems();
  TMainWinPart part;
  part.Name = "Connections";
  part.Connect = [](TMainWin& Win) {
    RegisterConnectionQueries(Win.Target());
    InstallConnWindows(&qtWindows);
    // The handlers outlive this call, so they copy the pointer; the window must outlive them.
    TMainWin* w = &Win;
    auto on = [&Win](unsigned msg, std::function<LRESULT(WPARAM, LPARAM)> f) {
      // Wrapping the result gives an optional that holds a value even when the handler returns 0.
      Win.Target().On(msg,
                      [f = std::move(f)](WPARAM a, LPARAM b) -> std::optional<LRESULT> { return f(a, b); });
    };
    on(WM_APP_DRAWCONN, [w](WPARAM, LPARAM) -> LRESULT {
      if (TBaseConnect* c = ActiveConnection(*w)) c->Draw();
      return 0;
    });
    on(WM_APP_SHOWCONNBEAM, [w](WPARAM, LPARAM) -> LRESULT {
      if (TBaseConnect* c = ActiveConnection(*w)) ShowItem(c->Data.BeamNo);
      return 0;
    });
    on(WM_APP_SHOWCONNSUPPORT, [w](WPARAM, LPARAM) -> LRESULT {
      if (TBaseConnect* c = ActiveConnection(*w)) ShowItem(c->Data.SupportNo);
      return 0;
    });
    // A connection's sheet switches between summary and details; other items
    // keep the model's own answer.
    RegisterItemCommand(WM_APP_TOGGLEDETAILS, [w] {
      if (TBaseConnect* c = ActiveConnection(*w))
        c->StlDisp(doOpp);
      else
        w->Target().Send(WM_APP_TOGGLEDETAILS, 0, 0);
    });
  };
  part.Close = [](TMainWin&) { InstallConnWindows(nullptr); };
  RegisterMainWinPart(std::move(part));
}
