/*
 * Registers the RC beam design, its editor page under bepRC and a main window part. When the part
 * is connected to a window, it adds the beam record's queries and a command that opens the
 * reinforcement drawing of the beam in the active child window.
 */
#include "timberrc/ui/rc_main_win.h"

#include <QImage>
#include <QPainter>

#include "beam/beam.h"
#include "beam/ui/beam_editor_page.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/main_win_registry.h"
#include "model/item_list.h"
#include "model/ui/main_win_items.h"
#include "platform/ui/qt_canvas.h"
#include "sections/section_picture.h"
#include "timberrc/rc_beam_part.h"
#include "timberrc/rc_drawing.h"
#include "timberrc/ui/rc_drawing_form.h"
#include "timberrc/ui/rc_page.h"

void RegisterRCBeamDesignWithMainWin() {
  RegisterRCBeamDesign();
  RegisterBeamEditorPage(bepRC,
                         [](QWidget* Parent) -> TBeamEditorPage* { return new TRCEditorPage(Parent); });
  TMainWinPart part;
  part.Name = "RC beam";
  part.Connect = [](TMainWin& Win) {
    RegisterRCBeamQueries(Win.Target());
    TMainWin* w = &Win;
    RegisterItemCommand(WM_APP_SHOWRCDRAWING, [w] {
      QWidget* c = w->ActiveChild();
      if (!c || ProjectItemCount() == 0) return;
      auto* b = dynamic_cast<TBeam*>(ItemListInstance().ItemWithWinNo(FormTag(c)));
      if (b && b->What() == whRCBeam) {
        // An edited beam is recalculated before its window opens, so that the drawing is made from
        // results that match its present data.
        if (b->Edited()) b->RecalcAndRefresh();
        ShowRCDrawingForm(b->Id());
      }
    });
  };
  RegisterMainWinPart(std::move(part));
}
