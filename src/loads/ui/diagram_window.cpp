/*
 * Draws a beam's loading or BM/SF diagram into an off-screen image and shows, copies or saves that
 * image, in an MDI sub-window or a top-level window. OpenChart frees the windows with the same tag
 * and kind, restores the stored bounds, gives the new form its item number and shows it. The chart
 * object is made on first demand by the subclass's CreateChart and kept until the number changes,
 * while Relayout keeps image and chart at the client size. Painting, clipboard and JPEG all go
 * through RenderImage, so they give the same picture.
 */
#include "loads/ui/diagram_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/file_modes.h"
#include "core/files.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "core/ui/form_helpers.h"
#include "core/ui/item_window_index.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "loads/chart_options.h"
#include "sections/section_picture.h"

namespace {

struct WindowKeys {
  int Left, Top, Width, Height;
};
// closeEvent writes and OpenChart reads through this, so each kind of diagram comes back at its
// own last bounds.
WindowKeys KeysOf(bool loadDiagram) {
  if (loadDiagram) return {cfgLoadDiagLeft, cfgLoadDiagTop, cfgLoadDiagWidth, cfgLoadDiagHeight};
  return {cfgBMSFDiagLeft, cfgBMSFDiagTop, cfgBMSFDiagWidth, cfgBMSFDiagHeight};
}

}  // namespace

// canvas_ keeps the address of buffer_, so buffer_ must stay declared before it in the class.
// Relayout assigns a new image to the same member, which leaves that address good.
TChartForm::TChartForm(QWidget* Parent, bool LoadDiagram)
    : QWidget(Parent), fLoadDiagram(LoadDiagram), buffer_(1, 1, QImage::Format_RGB32), canvas_(&buffer_) {
  setAttribute(Qt::WA_DeleteOnClose);
  // F1 finds it here before the main window's F1 (the contents) takes the key.
  setProperty("HelpContext", ChartHelpContext);
  resize(466, 302);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  // RenderImage covers the whole client area in white, so Qt need not fill it first.
  setAutoFillBackground(false);
  // The message asks for the opposite kind: a loading diagram holds the one for BM/SF and the
  // other way round. In the menu text below, "&&" shows as one ampersand.
  wmShowOtherChart = LoadDiagram ? WM_APP_BMSFDIAGRAM : WM_APP_LOADDIAGRAM;
  const QString other = LoadDiagram ? "BM && SF diagram" : "Loading diagram";

  // The main window shows the active diagram's own menu in its menu bar.
  graph_ = new QMenu("G&raph", this);
  graph_->setObjectName("Graph");
  mngShowLoads_ = graph_->addAction("Show &loads", this, [this] { ShowLoads(); });
  mngShowLoads_->setShortcut(QKeySequence("Alt+L"));
  mnShowOtherChart_ = graph_->addAction(other, this, [this] { ShowOtherChart(); });
  mnShowOtherChart_->setShortcut(QKeySequence("Alt+G"));
  mnPrint_ = graph_->addAction("Print with calculations", this, [this] { TogglePrint(false); });
  mnPrint_->setCheckable(true);
  mnCopy_ = graph_->addAction("Copy to clipboard", this, [this] { CopyToClipboard(); });
  mnSave_ = graph_->addAction("Save as JPEG file", this, [this] { SaveAsJPEG(); });
  // The form owns the actions as well as the menu, so Alt+L and Alt+G work while the menu itself
  // is not open.
  addActions(graph_->actions());

  // The pop-up has actions of its own because its texts differ; the two print marks are therefore
  // kept in step by GetChart and TogglePrint.
  popup_ = new QMenu(this);
  mnpShowLoads_ = popup_->addAction("Show loads", this, [this] { ShowLoads(); });
  mnpOtherChart_ = popup_->addAction(other, this, [this] { ShowOtherChart(); });
  mnpPrint_ = popup_->addAction("Print with loads", this, [this] { TogglePrint(true); });
  mnpPrint_->setCheckable(true);
  popup_->addSeparator();
  mnpCopy_ = popup_->addAction("Copy to clipboard", this, [this] { CopyToClipboard(); });
  mnpSave_ = popup_->addAction("Save as JPEG file", this, [this] { SaveAsJPEG(); });
}

TChartForm::~TChartForm() = default;

// Inside the main window, position, maximised state and lifetime belong to the sub-window, so code
// dealing with those goes through here and not through the form.
QWidget* TChartForm::Frame() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
  return this;
}

// The same number keeps the present chart. A new one drops it and builds the next at once, so
// CantOnly, which the loading caption needs, is right before the window is shown.
void TChartForm::SetChartId(int Id) {
  if (Id == fChartId) return;
  fChartId = Id;
  fChart.reset();
  GetChart();
}

// Makes the chart on the first call and hands out the same one afterwards; the form owns it, and
// SetChartId frees it, so callers must not keep the pointer. CreateChart is pure virtual in this
// class, so this must not be called from the TChartForm constructor.
TBaseChart* TChartForm::GetChart() {
  if (!fChart) {
    // A client area of zero width or height still gives the chart a rectangle of at least 1 by 1.
    fChart = CreateChart(fChartId, {0, 0, std::max(1, width()), std::max(1, height())}, &canvas_);
    fChart->RecalcPointXY();
    fChart->FillSeries();
    CantOnly = fChart->CantOnly;
    const bool print = fChart->PrintWithLoads();
    mnPrint_->setChecked(print);
    mnpPrint_->setChecked(print);
  }
  return fChart.get();
}

// The image is replaced only when the size differs, but the chart is scaled and its points
// computed on each call. The size must be set before Scale and RecalcPointXY, which work from it.
void TChartForm::Relayout() {
  const int w = std::max(1, width()), h = std::max(1, height());
  if (buffer_.width() != w || buffer_.height() != h) buffer_ = QImage(w, h, QImage::Format_RGB32);
  TBaseChart* c = GetChart();
  c->SetWidth(w);
  c->SetHeight(h);
  c->Scale();
  c->RecalcPointXY();
  update();
}

// The size has not changed, so there is no Scale here. CantOnly is copied again because the new
// loads may turn the caption from BEAM to CANTILEVER; the paint that follows sets the title.
void TChartForm::NoteLoadsChanged() {
  TBaseChart* c = GetChart();
  c->FillSeries();
  c->RecalcPointXY();
  CantOnly = c->CantOnly;
  update();
}

// The image returned shares its pixels with buffer_ until the next drawing, when Qt separates the
// two, so a caller may keep it.
QImage TChartForm::RenderImage() {
  if (buffer_.width() != std::max(1, width()) || buffer_.height() != std::max(1, height())) Relayout();
  buffer_.fill(Qt::white);
  QPainter p(&buffer_);
  p.setRenderHint(QPainter::Antialiasing, false);
  // The painter is lent to the canvas for Draw alone. It lives on the stack, so it must be taken
  // away again before this method returns, or the canvas would keep a dead pointer.
  canvas_.SetPainter(&p);
  GetChart()->Draw();
  canvas_.SetPainter(nullptr);
  p.end();
  return buffer_;
}

void TChartForm::paintEvent(QPaintEvent*) {
  const QImage img = RenderImage();
  QPainter p(this);
  p.drawImage(0, 0, img);
  setWindowTitle(QString::fromStdString(ChartCaption()));
}

void TChartForm::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Relayout();
  // Room for the legend, the plot and the title.
  setMinimumHeight(12 * GetChart()->TextHtLegend);
}

void TChartForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  setWindowTitle(QString::fromStdString(ChartCaption()));
  Relayout();
  GetChart()->FillSeries();
}

void TChartForm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ShowHelpContext(ChartHelpContext);
    return;
  }
  QWidget::keyPressEvent(e);
}

void TChartForm::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // A top-level diagram is told here; one inside the main window through its sub-window.
  if (e->type() == QEvent::ActivationChange && isWindow() && isActiveWindow()) Activated();
}

// Forgetting the last monitor makes ExitSizeMove check the position again even if the window has
// not changed monitor. The work waits for the event loop, so the activation event is finished
// first; a form deleted in the meantime is skipped.
void TChartForm::Activated() {
  fLastMonitorNo = -1;
  QPointer<TChartForm> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->ExitSizeMove();
  });
}

void TChartForm::ExitSizeMove() {
  Relayout();
  // Only a top-level window can stray off a monitor; a child moves with the main window.
  QWidget* f = Frame();
  const int monitor = MonitorNo(f->window());
  if (monitor != fLastMonitorNo) {
    if (f->isWindow()) CheckPos(f);
    fLastMonitorNo = monitor;
  }
}

void TChartForm::contextMenuEvent(QContextMenuEvent* e) { popup_->exec(e->globalPos()); }

// Bounds are stored only from the normal state; an expanded, maximised or minimised window would
// otherwise reopen at that size as if it were its normal one.
void TChartForm::closeEvent(QCloseEvent* e) {
  QWidget* f = Frame();
  if (!fExpanded && !f->isMaximized() && !f->isMinimized()) {
    const WindowKeys k = KeysOf(fLoadDiagram);
    const QRect g = f->geometry();
    SetSettingInt(k.Left, g.x());
    SetSettingInt(k.Top, g.y());
    SetSettingInt(k.Width, g.width());
    SetSettingInt(k.Height, g.height());
  }
  e->accept();
  // The form goes through its own WA_DeleteOnClose. The sub-window is freed later, from the event
  // loop, because this handler may still be running inside its close.
  if (f != this) f->deleteLater();
}

void TChartForm::SetExpanded(bool Value) {
  QWidget* f = Frame();
  // Leaving the maximised state comes first, so the bounds saved below are the normal ones.
  if (f->isMaximized()) f->showNormal();
  fExpanded = Value;
  if (Value) {
    fNormalRect = f->geometry();
    const int w = static_cast<int>(SendToMainForm(WM_APP_GETWORKWIDTH));
    const int h = static_cast<int>(SendToMainForm(WM_APP_GETWORKHEIGHT));
    // When no main window gives a work area the frame keeps its bounds.
    if (w > 0 && h > 0) f->setGeometry(0, 0, w, h);
  } else if (fNormalRect.isValid()) {
    f->setGeometry(fNormalRect);
  }
  Relayout();
}

// Encodes first and opens the file only when there is data, so a failed encoding does not truncate
// an existing file.
bool TChartForm::SaveJPEG(const std::string& FileName) {
  const QImage img = RenderImage().convertToFormat(QImage::Format_RGB888);
  TBMP bmp;
  bmp.Width = img.width();
  bmp.Height = img.height();
  bmp.Pixels.resize(static_cast<std::size_t>(bmp.Width) * static_cast<std::size_t>(bmp.Height) * 3);
  // Copied row by row because QImage pads each line to a multiple of four bytes while Pixels is
  // packed: at 466 pixels a row has 1398 bytes but takes 1400 in the image.
  for (int y = 0; y < bmp.Height; ++y)
    std::memcpy(bmp.Pixels.data() + static_cast<std::size_t>(y) * bmp.Width * 3, img.constScanLine(y),
                static_cast<std::size_t>(bmp.Width) * 3);
  const TJPEG jpeg = EncodeJPEG(bmp, 90);
  if (jpeg.Data.empty()) return false;
  std::ofstream out(FileName, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(jpeg.Data.data()), static_cast<std::streamsize>(jpeg.Data.size()));
  // Closing flushes the last bytes, so a full disk shows in the stream state tested next.
  out.close();
  return static_cast<bool>(out);
}

void TChartForm::SaveAsJPEG() {
  std::string project;
  SendToMainFormGetStr(WM_APP_GETPROJECTPATH, 0, project);
  const std::string name =
      SaveFileDlg("SAVE " + UpperCase(ChartCaption()), GetSettingStr(cfgProjectFolder),
                  DiagramJPEGName(project), "jpg", "JPG files,*.jpg;*.jpeg,All files,*.*");
  // A cancelled dialog or a refused overwrite ends the save without a notice.
  if (name.empty() || !ConfirmOverwrite(name)) return;
  // A read-only file replaced is given back its permissions, however the save ends.
  const TGiveBackFileMode giveBack(name);
  // Must come before SaveJPEG, which truncates the file; if the backup fails, the old drawing
  // stays as it is.
  if (!BackupFile(name)) return;
  // Success only when this save wrote the file.
  std::error_code ec;
  if (SaveJPEG(name) && std::filesystem::exists(name, ec))
    ShowFlashMessage("Drawing saved to", name);
  else
    ShowFlashMessage("SAVE FAILED !!!");
}

void TChartForm::CopyToClipboard() {
  if (QClipboard* cb = QGuiApplication::clipboard()) cb->setImage(RenderImage());
}

void TChartForm::ShowLoads() { SendToMainForm(WM_APP_ITEMCOMMAND, WM_APP_SHOWLOADS, 0); }

// The command carries this window's tag, not its item number.
void TChartForm::ShowOtherChart() { SendToMainForm(WM_APP_ITEMCOMMAND, wmShowOtherChart, FormTag(this)); }

void TChartForm::TogglePrint(bool Popup) {
  QAction* clicked = Popup ? mnpPrint_ : mnPrint_;
  QAction* other = Popup ? mnPrint_ : mnpPrint_;
  // A triggered checkable action has already flipped its mark.
  GetChart()->SetPrintWithLoads(clicked->isChecked());
  // The mark is read back from the chart, so both entries show what it really holds. setChecked
  // does not emit triggered, so the other entry's handler does not run.
  other->setChecked(GetChart()->PrintWithLoads());
}

// ---------------------------------------------------------------- the two windows

std::string TLoadDiagForm::ChartCaption() {
  // For item 12 this reads "12: BEAM LOADING DIAGRAM", or CANTILEVER when CantOnly is set.
  // CantOnly stays false until GetChart has made the chart.
  return std::to_string(fChartId) + ": " + (CantOnly ? "CANTILEVER" : "BEAM") + " LOADING DIAGRAM";
}

std::unique_ptr<TBaseChart> TLoadDiagForm::CreateChart(int Id, const platform::TRect& R,
                                                       platform::TCanvas* C) {
  return std::make_unique<TLoadDiag>(Id, R, C);
}

std::string TBMSFDiagForm::ChartCaption() {
  return std::to_string(fChartId) + ": " + "B.M. AND S.F. DIAGRAM";
}

std::unique_ptr<TBaseChart> TBMSFDiagForm::CreateChart(int Id, const platform::TRect& R,
                                                       platform::TCanvas* C) {
  return std::make_unique<TBMSFDiag>(Id, R, C);
}

// ---------------------------------------------------------------- opening

namespace {

std::vector<QWidget*> OpenForms() {
  if (TMainWin* m = MainWin()) return m->ChildForms();
  std::vector<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets()) out.push_back(w);
  return out;
}

TChartForm* OpenChart(int ItemId, int Tag, bool LoadDiagram) {
  UseScreenChartOptions();
  // The last first, as the windows were opened.
  // Collected first: freeing a window frees its menus, which the list may hold.
  std::vector<QPointer<TChartForm>> old;
  for (QWidget* w : OpenForms()) {
    auto* f = qobject_cast<TChartForm*>(w);
    if (f && FormTag(f) == Tag && (LoadDiagram ? IsLoadDiagram(f) : IsBMSFDiagram(f))) old.emplace_back(f);
  }
  for (auto it = old.rbegin(); it != old.rend(); ++it) {
    TChartForm* f = *it;
    // Freeing one window may have taken a later one in the list with it; its QPointer is then
    // null.
    if (!f) continue;
    // Deleting the sub-window frees the form as its child. No close event is sent on this path, so
    // the stored bounds are not touched.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
      delete sub;
    else
      delete f;
  }

  TChartForm* form = LoadDiagram ? static_cast<TChartForm*>(new TLoadDiagForm) : new TBMSFDiagForm;
  SetFormTag(form, Tag);

  const WindowKeys k = KeysOf(LoadDiagram);
  int left = GetSettingInt(k.Left), top = GetSettingInt(k.Top);
  // A negative position is put right in the settings as well as here: -40 becomes 0 in both.
  if (left < 0) SetSettingInt(k.Left, left = 0);
  if (top < 0) SetSettingInt(k.Top, top = 0);
  int workW = static_cast<int>(SendToMainForm(WM_APP_GETWORKWIDTH));
  int workH = static_cast<int>(SendToMainForm(WM_APP_GETWORKHEIGHT));
  // Without a main window the work area is treated as practically unlimited; a quarter of INT_MAX
  // leaves room to add such values without overflow.
  if (workW <= 0) workW = INT_MAX / 4;
  if (workH <= 0) workH = INT_MAX / 4;
  const platform::TRect r =
      ChartFormBounds(left, top, GetSettingInt(k.Width), GetSettingInt(k.Height), workW, workH);

  QWidget* frame = form;
  if (TMainWin* m = MainWin(); m && m->MdiArea()) {
    auto* sub = m->MdiArea()->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The form is the connection's context, so the link ends with it. The test of the old state
    // passes only the change to active, not, say, the maximising of a window already active.
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, form,
                     [form](Qt::WindowStates Old, Qt::WindowStates New) {
                       if (New.testFlag(Qt::WindowActive) && !Old.testFlag(Qt::WindowActive))
                         form->Activated();
                     });
    frame = sub;
  }
  frame->setGeometry(r.Left, r.Top, r.Width(), r.Height());
  form->SetChartId(ItemId);
  form->Relayout();
  frame->show();
  return form;
}

}  // namespace

TChartForm* ShowLoadDiagram(int ItemId, int Tag) { return OpenChart(ItemId, Tag, true); }
TChartForm* ShowBMSFDiagram(int ItemId, int Tag) { return OpenChart(ItemId, Tag, false); }

// The tag alone does not decide: the window must also be of the kind asked for. The first match is
// returned.
TChartForm* FindChartForm(int Tag, bool LoadDiagram) {
  // In the work area through its index by number: every refresh of a beam asks.
  const std::vector<QWidget*> forms = MainWin() ? MainWin()->ItemWindowIndex().Forms(Tag) : OpenForms();
  for (QWidget* w : forms) {
    auto* f = qobject_cast<TChartForm*>(w);
    if (f && FormTag(f) == Tag && (LoadDiagram ? IsLoadDiagram(f) : IsBMSFDiagram(f))) return f;
  }
  return nullptr;
}
