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

TBMP RCBeamDrawingBitmap(int ItemId, int Width) {
  TBMP out;
  try {
    QImage probe(1, 1, QImage::Format_RGB32);
    platform::QtCanvas measure(&probe);
    const int h = std::max(1, RCBeamDrawingHeight(measure, ItemId, Width, 2.0f));
    QImage img(std::max(1, Width), h, QImage::Format_RGB888);
    img.fill(Qt::white);
    {
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing, false);
      platform::QtCanvas c(&img);
      c.SetPainter(&p);
      DrawRCBeam(ItemId, 0, 0, img.width(), img.height(), c);
    }
    out.Width = img.width();
    out.Height = img.height();
    out.Pixels.resize(static_cast<std::size_t>(out.Width) * static_cast<std::size_t>(out.Height) * 3);
    for (int y = 0; y < out.Height; ++y)
      std::copy_n(img.constScanLine(y), out.Width * 3,
                  out.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * out.Width * 3);
  } catch (const std::exception& e) {
    ShowErrorBox(
        "Error",
        "An error occurred while trying to print the RC beam drawing, item " + std::to_string(ItemId),
        e.what());
  }
  return out;
}

TJPEG RCBeamDrawingJPEG(int ItemId, int Width) { return EncodeJPEG(RCBeamDrawingBitmap(ItemId, Width)); }

void RegisterRCBeamDesignWithMainWin() {
  RegisterRCBeamDesign();
  InstallRCBitmapMaker([](int ItemId, int Width) { return RCBeamDrawingBitmap(ItemId, Width); });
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
        if (b->Edited()) b->RecalcAndRefresh();
        ShowRCDrawingForm(b->Id());
      }
    });
  };
  RegisterMainWinPart(std::move(part));
}
