/*
 * Shows one beam's reinforcement drawing, rendered into an image that painting only copies to the
 * window. The image is rebuilt on every resize and when an open drawing is asked for again. Saving
 * renders its own JPEG from the item instead of using that image. Within the main window's area an
 * item's open form is found and reused before a new one is made.
 */
#include "timberrc/ui/rc_drawing_form.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <fstream>

#include "core/message_boxes.h"
#include "core/ui/main_win.h"
#include "platform/ui/qt_canvas.h"
#include "timberrc/rc_drawing.h"
#include "timberrc/ui/rc_main_win.h"

TRCDrawingForm::TRCDrawingForm(int ItemId, QWidget* Parent) : QWidget(Parent), itemId_(ItemId) {
  setObjectName("TRCDrawingForm");
  setWindowTitle(QString::number(ItemId) + ": RC BEAM REINFORCEMENT");
  setMinimumSize(300, 120);
  resize(1000, 360);
}

void TRCDrawingForm::Redraw() {
  const int w = std::max(100, width());
  // As tall as the drawing needs at this width, so its text keeps to scale.
  QImage probe(1, 1, QImage::Format_RGB32);
  platform::QtCanvas measure(&probe);
  // The probe image serves only to measure, as the height must be known before the real image is
  // made. In a window 360 high, a drawing needing 200 gets 200, and paintEvent leaves white below
  // it.
  const int h = std::max(60, std::min(height(), RCBeamDrawingHeight(measure, itemId_, w, 2.0f)));
  image_ = QImage(w, h, QImage::Format_RGB32);
  image_.fill(Qt::white);
  QPainter p(&image_);
  platform::QtCanvas c(&image_);
  c.SetPainter(&p);
  DrawRCBeam(itemId_, 0, 0, w, h, c);
  // Only schedules a repaint, so the local painter has ended before paintEvent reads the image.
  update();
}

void TRCDrawingForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  if (!image_.isNull()) p.drawImage(0, 0, image_);
}

void TRCDrawingForm::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Redraw();
}

bool TRCDrawingForm::SaveJPEG(const std::string& FileName) {
  const TJPEG j = RCBeamDrawingJPEG(itemId_, std::max(400, width()));
  std::ofstream out(FileName, std::ios::binary);
  if (j.Empty() || !out) return false;
  out.write(reinterpret_cast<const char*>(j.Data.data()), static_cast<std::streamsize>(j.Data.size()));
  return static_cast<bool>(out);
}

void TRCDrawingForm::contextMenuEvent(QContextMenuEvent* e) {
  QMenu m(this);
  m.addAction("Save as JPEG file", this, [this] {
    const QString fn =
        QFileDialog::getSaveFileName(this, "Save as JPEG file", QString(), "JPEG files (*.jpg)");
    // A cancelled dialog returns an empty name, which is no error.
    if (fn.isEmpty()) return;
    if (!SaveJPEG(fn.toStdString())) ShowErrorBox("Error", "Could not save " + fn.toStdString());
  });
  m.exec(e->globalPos());
}

TRCDrawingForm* ShowRCDrawingForm(int ItemId) {
  TMainWin* w = MainWin();
  QMdiArea* mdi = w ? w->MdiArea() : nullptr;
  if (mdi)
    for (QMdiSubWindow* s : mdi->subWindowList())
      if (auto* f = qobject_cast<TRCDrawingForm*>(s->widget()); f && f->ItemId() == ItemId) {
        f->Redraw();
        mdi->setActiveSubWindow(s);
        return f;
      }
  auto* f = new TRCDrawingForm(ItemId);
  if (mdi) {
    // A maximised sheet keeps the area maximised for the drawing too.
    const bool maximised = mdi->activeSubWindow() && mdi->activeSubWindow()->isMaximized();
    QMdiSubWindow* s = mdi->addSubWindow(f);
    // Closing deletes the subwindow and the form it owns, so the search above finds only forms
    // that still exist.
    s->setAttribute(Qt::WA_DeleteOnClose);
    s->setGeometry(10, 10, 1200, 460);
    if (maximised)
      s->showMaximized();
    else
      s->show();
    mdi->setActiveSubWindow(s);
  } else {
    // Without the area the form is a window of its own and must delete itself.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
  }
  f->Redraw();
  return f;
}
