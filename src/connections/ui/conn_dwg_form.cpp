/*
 * Keeps one connection's drawing in a window of its own. Redraw draws the connection from its
 * number into an off-screen image of the window's size, and painting, copying and JPEG saving take
 * their picture from that image. Work that belongs to the main window, such as showing members or
 * storing the window's rectangle, goes to it as messages. ShowConnDrawing reuses the window
 * FindConnDrawing returns for a connection and makes a new one otherwise.
 */
#include "connections/ui/conn_dwg_form.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <filesystem>
#include <fstream>

#include "connections/conn_drawing.h"
#include "connections/connection.h"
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
#include "model/pictures.h"
#include "platform/ui/qt_canvas.h"
#include "sections/section_picture.h"

TConnDwgForm::TConnDwgForm(int ConnNo, QWidget* Parent) : QWidget(Parent), fConnNo(ConnNo) {
  setObjectName("TConnDwgForm");
  setProperty("ItemId", ConnNo);
  setMinimumSize(300, 150);
  // The main window puts the active child's menu named "View1" into its menu bar.
  drawing_ = new QMenu("&Drawing", this);
  drawing_->setObjectName("View1");
  drawing_->addAction("Show connection calculation",
                      [this] { SendToMainForm(WM_APP_SHOWITEM, static_cast<platform::WPARAM>(fConnNo), 0); });
  // Neither member message carries a connection number, unlike the calculation entry above, so the
  // receiver has to know the connection itself.
  drawing_->addAction("Show supported beam", [] { SendToMainForm(WM_APP_SHOWCONNBEAM, 0, 0); });
  drawing_->addAction("Show supporting beam/column", [] { SendToMainForm(WM_APP_SHOWCONNSUPPORT, 0, 0); });
  drawing_->addSeparator();
  drawing_->addAction("Copy to clipboard", [this] { CopyToClipboard(); });
  drawing_->addAction("Save as JPG file", [this] { SaveAsJPEG(); });
}

// Starts a fresh image each time, so nothing of the last drawing shows through. It is at least 100
// by 60: an 80 by 40 window gets a 100 by 60 picture, of which paintEvent shows the top left part.
void TConnDwgForm::Redraw() {
  const int w = std::max(100, width()), h = std::max(60, height());
  image_ = QImage(w, h, QImage::Format_RGB32);
  image_.fill(ToQColor(LightenColor(GetSettingColor(cfgWinColourConnections), 7)));
  QPainter p(&image_);
  platform::QtCanvas c(&image_);
  c.SetPainter(&p);
  // A variable shared with other drawing code, set just before drawing so that labels do not take
  // a colour left by an earlier picture.
  DwgLabelBackColour = platform::clWhite;
  ConnDraw(fConnNo, 0, 0, w, h, c);
  p.end();
  update();
}

// Copies the finished image and draws nothing itself, so a repaint is cheap and a changed record
// shows only after Redraw. Before the first Redraw the image is null and is skipped.
void TConnDwgForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!image_.isNull()) p.drawImage(0, 0, image_);
}

// The picture is not scaled to the window, so a new size needs a new drawing. The main window is
// then given the form to read its rectangle from.
void TConnDwgForm::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Redraw();
  SendToMainForm(WM_APP_SAVECONNDWGRECT, static_cast<platform::WPARAM>(fConnNo), RefToParam(this));
}

void TConnDwgForm::closeEvent(QCloseEvent* e) {
  // Moving a window sends no resize event, so its last place is reported here, while the form
  // still exists.
  SendToMainForm(WM_APP_SAVECONNDWGRECT, static_cast<platform::WPARAM>(fConnNo), RefToParam(this));
  QWidget::closeEvent(e);
}

// Draws afresh, so the file shows the record as it now is at the window's present size. Returns
// false when the encoder gives nothing or the file does not open.
bool TConnDwgForm::SaveJPEG(const std::string& FileName) {
  Redraw();
  TBMP bmp;
  bmp.Width = image_.width();
  bmp.Height = image_.height();
  // Three bytes a pixel, row by row from the top: 900 by 500 needs 1,350,000 bytes. The product is
  // taken in size_t so that it cannot overflow an int.
  bmp.Pixels.reserve(static_cast<std::size_t>(bmp.Width) * static_cast<std::size_t>(bmp.Height) * 3);
  for (int y = 0; y < bmp.Height; ++y)
    for (int x = 0; x < bmp.Width; ++x) {
      const QRgb c = image_.pixel(x, y);
      bmp.Pixels.push_back(static_cast<std::uint8_t>(qRed(c)));
      bmp.Pixels.push_back(static_cast<std::uint8_t>(qGreen(c)));
      bmp.Pixels.push_back(static_cast<std::uint8_t>(qBlue(c)));
    }
  const TJPEG j = EncodeJPEG(bmp);
  std::ofstream out(FileName, std::ios::binary);
  if (j.Empty() || !out) return false;
  out.write(reinterpret_cast<const char*>(j.Data.data()), static_cast<std::streamsize>(j.Data.size()));
  return static_cast<bool>(out);
}

void TConnDwgForm::SaveAsJPEG() {
  std::string project;
  SendToMainFormGetStr(WM_APP_GETPROJECTPATH, 0, project);
  // A project path ending in "shed.x" proposes "shed.jpg" in the project's own folder; with no
  // project path it is "noname.jpg" in the folder from the settings.
  std::filesystem::path name(project.empty() ? std::string("noname.jpg") : project);
  name.replace_extension(".jpg");
  const std::string folder = project.empty() ? GetSettingStr(cfgProjectFolder)
                                             : std::filesystem::path(project).parent_path().string();
  const std::string chosen = SaveFileDlg("SAVE CONNECTION DRAWING AS", folder, name.filename().string(),
                                         "jpg", "JPEG files,*.jpg;*.jpeg,All files,*.*");
  // An empty name means the file dialog was cancelled; refusing to overwrite ends the same way.
  if (chosen.empty() || !ConfirmOverwrite(chosen)) {
    WarningDlg("Save cancelled");
    return;
  }
  // A read-only file replaced is given back its permissions, however the save ends.
  const TGiveBackFileMode giveBack(chosen);
  // The backup must come before SaveJPEG, which empties an existing file as soon as it opens it.
  if (!BackupFile(chosen)) return;
  std::error_code ec;
  if (SaveJPEG(chosen) && std::filesystem::exists(chosen, ec))
    ShowFlashMessage("Drawing saved to disk as", chosen);
  else
    WarningDlg("Save failed");
}

// Errors are caught here because an exception must not escape into Qt's event loop, which calls
// this from a menu.
void TConnDwgForm::CopyToClipboard() {
  try {
    Redraw();
    QApplication::clipboard()->setImage(image_);
  } catch (const std::exception& ex) {
    ShowErrorBox("Error",
                 std::string("Error encountered when trying to copy connection drawing: ") + ex.what());
  }
}

void TConnDwgForm::Expand() {
  // Inside the main window the parent is the sub-window frame, and that is what has to be sized; a
  // window standing alone is sized itself.
  QWidget* frame = parentWidget() ? parentWidget() : this;
  if (frame->isMaximized()) frame->showNormal();
  const int w = static_cast<int>(SendToMainForm(WM_APP_GETWORKWIDTH));
  const int h = static_cast<int>(SendToMainForm(WM_APP_GETWORKHEIGHT));
  frame->setGeometry(0, 0, std::max(300, w), std::max(150, h));
  Redraw();
}

void TConnDwgForm::contextMenuEvent(QContextMenuEvent* e) {
  QMenu m(this);
  m.addAction("Show connection calculation",
              [this] { SendToMainForm(WM_APP_SHOWITEM, static_cast<platform::WPARAM>(fConnNo), 0); });
  m.addAction("Show supported beam", [] { SendToMainForm(WM_APP_SHOWCONNBEAM, 0, 0); });
  m.addAction("Show supporting beam/column", [] { SendToMainForm(WM_APP_SHOWCONNSUPPORT, 0, 0); });
  m.addSeparator();
  m.addAction("Copy to clipboard", [this] { CopyToClipboard(); });
  m.addAction("Save as JPEG file", [this] { SaveAsJPEG(); });
  m.addSeparator();
  m.addAction("Change colours and/or font", [this] {
    SendToMainForm(WM_APP_EDITCONNCOLOURS, 0, 0);
    // The background colour is read from the settings at each Redraw, so drawing again after the
    // message returns picks up a new one.
    Redraw();
  });
  m.exec(e->globalPos());
}

// Looks through the main window's sub-windows, so a drawing window opened on its own, without an
// MDI area, is not found.
TConnDwgForm* FindConnDrawing(int ItemId) {
  TMainWin* w = MainWin();
  QMdiArea* mdi = w ? w->MdiArea() : nullptr;
  if (!mdi) return nullptr;
  for (QMdiSubWindow* s : mdi->subWindowList())
    if (auto* f = qobject_cast<TConnDwgForm*>(s->widget()); f && f->ConnNo() == ItemId) return f;
  return nullptr;
}

TConnDwgForm* ShowConnDrawing(TBaseConnect& Item) {
  TMainWin* w = MainWin();
  QMdiArea* mdi = w ? w->MdiArea() : nullptr;
  if (TConnDwgForm* f = FindConnDrawing(Item.Id())) {
    SetFormTag(f, Item.WinNo() + 1);
    f->setWindowTitle(QString::fromStdString(Item.GetCaption()));
    f->Redraw();
    if (QWidget* frame = f->parentWidget()) frame->showNormal();
    if (mdi) mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(f->parentWidget()));
    return f;
  }
  auto* f = new TConnDwgForm(Item.Id());
  SetFormTag(f, Item.WinNo() + 1);
  f->setWindowTitle(QString::fromStdString(Item.GetCaption()));
  const platform::TRect r = Item.DwgWinRect();
  if (mdi) {
    QMdiSubWindow* s = mdi->addSubWindow(f);
    // Closing frees the frame and the form in it, so a pointer returned from here must not be kept
    // beyond that.
    s->setAttribute(Qt::WA_DeleteOnClose);
    // A stored rectangle counts only if wider and higher than 100. Left 50 with Right 150 is
    // exactly 100 and gets the default place, as does a rectangle of zeros.
    if (r.Right > r.Left + 100 && r.Bottom > r.Top + 100)
      s->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    else
      s->setGeometry(100, 100, 900, 500);
    s->show();
    mdi->setActiveSubWindow(s);
  } else {
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->resize(900, 500);
    f->show();
  }
  f->Redraw();
  return f;
}
