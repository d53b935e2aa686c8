/*
 * Paints a splice and gives the painting a window of its own. The view keeps only an item id and
 * looks the splice up through DrawSplice at each paint, so it holds no pointer that a change of
 * splice could leave dangling. The window wraps one view, and its copy and JPEG commands both take
 * their image from Picture. ShowSpliceDrawing keeps to one window per id in the main window: it
 * searches the child forms first and makes a window only when none is found.
 */
#include "splices/ui/splice_drawing_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>
#include <filesystem>

#include "core/colours_fonts.h"
#include "core/file_modes.h"
#include "core/files.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "loads/detail_drawing.h"
#include "platform/ui/qt_canvas.h"
#include "splices/splice_base.h"
#include "splices/splice_drawing.h"

// ---------------------------------------------------------------- view

TSpliceDrawingView::TSpliceDrawingView(QWidget* Parent) : QWidget(Parent) {
  setObjectName("imgSplice");
  setMinimumSize(100, 100);
}

void TSpliceDrawingView::SetItemId(int ItemId) {
  itemId_ = ItemId;
  // Only asks for a repaint; the new item is drawn when Qt next delivers a paint event.
  update();
}

void TSpliceDrawingView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor ground =
      cream_ ? QColor(0xFF, 0xFB, 0xF0) : ToQColor(LightenColor(GetSettingColor(cfgDwgColourBeamFace), 9));
  p.fillRect(rect(), ground);
  platform::QtCanvas c(this);
  c.SetPainter(&p);
  // This variable is shared beyond the view, so it is set before each drawing rather than once.
  DwgLabelBackColour = platform::clWhite;
  int xm = 0, ym = 0;
  DrawSplice(itemId_, platform::TRect{0, 0, width(), height()}, c, xm, ym);
  // The canvas only borrows the painter, which is local to this call, so it is detached before
  // both go.
  c.SetPainter(nullptr);
}

// ---------------------------------------------------------------- window

TSpliceDwgForm::TSpliceDwgForm(int BeamNo, QWidget* Parent) : QWidget(Parent), beamNo_(BeamNo) {
  setObjectName("TSpliceDwgForm");
  // The id is that of the beam, or of the splice item itself when the splice has no owner.
  setProperty("ItemId", BeamNo);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  view_ = new TSpliceDrawingView(this);
  view_->SetItemId(BeamNo);
  v->addWidget(view_);
  // The window's own menu, which the main window shows in its menu bar while
  // the drawing is the active window; the pop-up menu holds the same entries.
  auto* menu = new QMenu("&Drawing", this);
  menu->setObjectName("View1");
  BuildMenu(*menu);
  resize(900, 560);
}

// The image has the view's present size in pixels, so a larger window gives a larger picture. A
// new QImage holds undefined pixels, hence the fill before rendering.
QImage TSpliceDwgForm::Picture() {
  QImage img(view_->size(), QImage::Format_RGB888);
  img.fill(Qt::white);
  view_->render(&img);
  return img;
}

bool TSpliceDwgForm::SaveJPEG(const std::string& FileName) {
  return Picture().save(QString::fromStdString(FileName), "JPG", 90);
}

void TSpliceDwgForm::SaveAsJPEG() {
  std::string path;
  SendToMainFormGetStr(WM_APP_GETPROJECTPATH, 0, path);
  std::filesystem::path name(path.empty() ? "noname.jpg" : path);
  // Only the file name of the project is offered, with its extension replaced: a project
  // "hall.xml" suggests "hall.jpg".
  name.replace_extension(".jpg");
  const std::string chosen =
      SaveFileDlg("SAVE " + windowTitle().toUpper().toStdString(), GetSettingStr(cfgProjectFolder),
                  name.filename().string(), "jpg", "JPG files,*.jpg;*.jpeg,All files,*.*");
  // An empty name means no file was chosen; a refused overwrite ends the save in the same way,
  // before anything is touched.
  if (chosen.empty() || !ConfirmOverwrite(chosen)) return;
  // A read-only file replaced is given back its permissions, however the save ends.
  const TGiveBackFileMode giveBack(chosen);
  // Without a backup nothing is written, so the existing file stays as it is.
  if (!BackupFile(chosen)) return;
  std::error_code ec;
  // Success needs both a good result from the save and the file on disk. The error code form of
  // exists reports failure without throwing.
  if (SaveJPEG(chosen) && std::filesystem::exists(chosen, ec))
    ShowFlashMessage("Drawing saved to", chosen);
  else
    ShowFlashMessage("SAVE FAILED !!!", "");
}

// Runs once for the window's own menu and again for each pop-up, so an entry added here appears in
// both.
void TSpliceDwgForm::BuildMenu(QMenu& Menu) {
  const auto w = static_cast<platform::WPARAM>(beamNo_);
  Menu.addAction("Show splice calculation", [w] { SendToMainForm(WM_APP_SHOWITEM, w, 4); });
  Menu.addAction("Show beam calculation", [w] { SendToMainForm(WM_APP_SHOWITEM, w, 0); });
  Menu.addAction("Edit", [] { SendToMainForm(WM_APP_EDITITEM, 0, 0); });
  Menu.addSeparator();
  Menu.addAction("Copy to clipboard", [this] {
    try {
      QApplication::clipboard()->setImage(Picture());
    } catch (const std::exception& e) {
      ShowErrorBox("Error", std::string("Error encountered when trying to copy splice drawing: ") + e.what());
    }
  });
  Menu.addAction("Save as JPEG file", [this] { SaveAsJPEG(); });
  Menu.addSeparator();
  Menu.addAction("Change drawing colours and/or font", [this] {
    SendToMainForm(WM_APP_EDITCONNCOLOURS, 0, 0);
    view_->update();
  });
}

void TSpliceDwgForm::contextMenuEvent(QContextMenuEvent* Event) {
  QMenu m(this);
  BuildMenu(m);
  // exec returns only when the menu has closed, so a menu on the stack lives long enough.
  m.exec(Event->globalPos());
}

void TSpliceDwgForm::closeEvent(QCloseEvent* Event) {
  // The message carries a pointer to this window, so it goes out before the close is accepted; a
  // window with WA_DeleteOnClose is deleted after that.
  SendToMainForm(WM_APP_SAVESPLICEDWGRECT, static_cast<platform::WPARAM>(beamNo_),
                 RefToParam(static_cast<QWidget*>(this)));
  Event->accept();
}

void TSpliceDwgForm::Expand() {
  // In the main window the parent is the MDI frame, and that is what has to move; without a parent
  // the form moves itself.
  QWidget* w = parentWidget() ? parentWidget() : this;
  if (w->isMaximized()) w->showNormal();
  w->move(0, 0);
  w->resize(static_cast<int>(SendToMainForm(WM_APP_GETWORKWIDTH)),
            static_cast<int>(SendToMainForm(WM_APP_GETWORKHEIGHT)));
  view_->update();
}

TSpliceDwgForm* FindSpliceDrawing(int ItemId) {
  TMainWin* win = MainWin();
  if (!win) return nullptr;
  for (QWidget* w : win->ChildForms())
    if (auto* f = qobject_cast<TSpliceDwgForm*>(w))
      if (f->BeamNo() == ItemId) return f;
  return nullptr;
}

TSpliceDwgForm* ShowSpliceDrawing(TBaseSplice& Splice) {
  // A splice with an owner goes by the owner's id, so asking again for the same beam finds the
  // window already open.
  const int id = Splice.OwnerId() > 0 ? Splice.OwnerId() : Splice.Id();
  TSpliceDwgForm* f = FindSpliceDrawing(id);
  if (!f) {
    f = new TSpliceDwgForm(id);
    f->setAttribute(Qt::WA_DeleteOnClose);
    SetFormTag(f, Splice.WinNo() + 1);
    f->setWindowTitle(QString::fromStdString(Splice.WindowCaption() + " DRAWING"));
    TMainWin* win = MainWin();
    if (win && win->MdiArea()) {
      QMdiSubWindow* s = win->MdiArea()->addSubWindow(f);
      SetFormTag(s, Splice.WinNo() + 1);
      const platform::TRect r = Splice.DwgWinRect();
      // A stored rectangle counts only when it is more than 100 wide and high. One from 10, 10 to
      // 810, 510 gives an 800 by 500 window; an empty one falls back to 900 by 560.
      if (r.Right > r.Left + 100 && r.Bottom > r.Top + 100)
        s->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
      else
        s->resize(900, 560);
      s->show();
    } else {
      f->show();
    }
  }
  // Reached for a window already open as well, so it shows the splice as it is now.
  f->View()->update();
  if (auto* s = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
    if (TMainWin* win = MainWin()) win->MdiArea()->setActiveSubWindow(s);
  f->raise();
  return f;
}
