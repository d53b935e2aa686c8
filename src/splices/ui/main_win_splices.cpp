/*
 * Joins the splices to the main window. At registration it adds the splice items, hands the splice
 * logic an object through which it opens drawings and editors, and adds the page and a main window
 * part. The part's Connect step then gives a window its splice queries, its splice action and its
 * show message, and Close takes the object away again.
 */
#include "splices/ui/main_win_splices.h"

#include "beam/beam.h"
#include "beam/ui/main_win_beam.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/main_win_registry.h"
#include "model/item_list.h"
#include "model/live_item.h"
#include "splices/splice_part.h"
#include "splices/splices_registration.h"
#include "splices/ui/splice_drawing_window.h"
#include "splices/ui/splice_editors.h"
#include "splices/ui/splice_page.h"

namespace {

// What the splices' logic asks of the windows.
class TQtSpliceWindows : public TSpliceWindows {
public:
  void ShowDrawing(TBaseSplice& Splice) override { ShowSpliceDrawing(Splice); }
  void EditEPSplice(int ItemId) override { ::EditEPSplice(ItemId); }
  void EditFPSplice(int ItemId) override { ::EditFPSplice(ItemId); }
};

// A function static, so the pointer given to InstallSpliceWindows stays valid after registration
// returns.
TQtSpliceWindows& Windows() {
  static TQtSpliceWindows w;
  return w;
}

// The splice of the item an output window shows.
TBaseSplice* SpliceOfWindow(QWidget* Form) {
  if (!Form || ProjectItemCount() == 0) return nullptr;
  TBaseItem* item = LiveItem(ViewerItemRef(Form));
  // The window number in the form's tag is tried only when the form's own item reference gives no
  // live item.
  if (!item) item = ItemListInstance().ItemWithWinNo(FormTag(Form));
  if (auto* s = dynamic_cast<TBaseSplice*>(item)) return s;
  // A stand-alone splice item has already been returned above, so the id here is looked up as a
  // beam's.
  return item ? BeamSplice(item->Id()) : nullptr;
}

}  // namespace

void RegisterSplicesWithMainWin() {
  RegisterSpliceItems();
  InstallSpliceWindows(&Windows());
  RegisterSplicePage();
  TMainWinPart part;
  part.Name = "Splices";
  part.Connect = [](TMainWin& Win) {
    RegisterSpliceQueries(Win.Target());
    TMainWin* w = &Win;
    // A steel beam's splice shows in its own output window.
    Win.OnAction("acItemSplice", [w] {
      auto* b = dynamic_cast<TBeam*>(ActiveBeam(*w));
      TSplicePart* p = b && b->HasSteelKind() ? SplicePartOf(b) : nullptr;
      if (p && p->Splice()) p->Splice()->Disp(true);
    });
    Win.Target().On(WM_APP_SHOWSPLICES,
                    [w](platform::WPARAM, platform::LPARAM) -> std::optional<platform::LRESULT> {
                      // The answer is 0 whether or not the window has a splice to draw.
                      if (TBaseSplice* s = SpliceOfWindow(w->ActiveChild())) s->Draw();
                      return 0;
                    });
  };
  part.Close = [](TMainWin&) { InstallSpliceWindows(nullptr); };
  RegisterMainWinPart(std::move(part));
}
