#include "steelbeam/ui/web_opening_window.h"

#include <QHBoxLayout>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "beam/beam.h"
#include "beam/ui/beam_editor_page.h"
#include "core/dates_forms.h"
#include "core/file_modes.h"
#include "core/files.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/project_actions.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/main_win_registry.h"
#include "core/viewer_content.h"
#include "model/item_list.h"
#include "model/markup.h"
#include "model/sheet_layout.h"
#include "model/ui/sheet_printer.h"
#include "model/ui/view_pane.h"
#include "platform/ui/qt_canvas.h"
#include "sections/section_picture.h"
#include "steelbeam/ui/web_opening_page.h"
#include "steelbeam/web_opening_part.h"

namespace {

std::map<int, QPointer<TWebOpeningsForm>>& Forms() {
  static std::map<int, QPointer<TWebOpeningsForm>> forms;
  return forms;
}
// The key of the next window made (its number may change after).
int NextFormKey = 0;

TBaseHoleList* ListOf(int ItemId) { return OpeningsOf(ItemId); }

// The sheet without the directive that places the picture in paged output:
// the window shows the drawing itself.
platform::TStringList SheetLines(const platform::TStringList& Lines) {
  platform::TStringList out;
  for (const std::string& l : Lines.Lines())
    if (l.empty() || l[0] != lpHoleDiagram) out.Add(l);
  return out;
}

// The sheet's page fills its pane to the scroll end. The pane keeps a scroll
// bar's width free at the foot and the side, which a sheet that needs no bar
// there leaves as a strip.
void FillPane(TKqViewPane& Pane) {
  TViewPaintBox& box = *Pane.PaintBox;
  const int bar = Pane.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &Pane);
  const QRect c = Pane.contentsRect();
  // Laid out first as wide as the pane, its lines wrapped as they would be
  // with no bar at the side.
  box.SetMinHt(0);
  box.SetMinWid(c.width());
  box.LayoutNow();
  const int widest = box.LongestLine() * box.CharWidPix();
  const bool down = box.height() > c.height() - (widest > c.width() ? bar : 0);
  const bool across = widest > c.width() - (down ? bar : 0);
  box.SetMinHt(c.height() - (across ? bar : 0));
  box.SetMinWid(c.width() - (down ? bar : 0));
  box.LayoutNow();
}

class TOpeningsSheet : public TKqViewPane {
public:
  using TKqViewPane::TKqViewPane;

protected:
  void resizeEvent(QResizeEvent* E) override {
    TKqViewPane::resizeEvent(E);
    FillPane(*this);
  }
};

}  // namespace

// ---------------------------------------------------------------- drawing

TOpeningsDrawing::TOpeningsDrawing(int ItemId, QWidget* Parent) : QWidget(Parent), itemId_(ItemId) {
  setObjectName("OpeningsDrawing");
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setMinimumHeight(60);
}

int TOpeningsDrawing::HeightFor(int Width) const {
  TBaseHoleList* l = ListOf(itemId_);
  if (!l || Width <= 0) return 60;
  QImage probe(1, 1, QImage::Format_RGB888);
  platform::QtCanvas c(&probe);
  c.Font.Size = 10;
  return std::max(60, l->OpeningsPictureHeight(c, Width, 1.5));
}

QSize TOpeningsDrawing::sizeHint() const { return {640, HeightFor(640)}; }

void TOpeningsDrawing::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int h = HeightFor(width());
  if (h != height()) setFixedHeight(h);
}

void TOpeningsDrawing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  TBaseHoleList* l = ListOf(itemId_);
  if (!l) return;
  platform::QtCanvas c(this);
  c.SetPainter(&p);
  c.Font.Size = 10;
  l->DrawOpenings(c, platform::TRect{0, 0, width(), height()});
  c.SetPainter(nullptr);
}

// ---------------------------------------------------------------- window

TWebOpeningsForm::TWebOpeningsForm(int ItemId, QWidget* Parent) : QWidget(Parent), itemId_(ItemId) {
  setObjectName("TWebOpeningsForm");
  // F1 here is the openings' help, not the main window's contents.
  setProperty("HelpContext", 100028);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(2, 2, 2, 2);
  auto* bar = new QHBoxLayout;
  auto button = [&](const char* name, const char* text, auto slot) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, slot);
    bar->addWidget(b);
  };
  button("btnEdit", "&Edit", [this] {
    if (TBaseItem* i = ::ItemId(itemId_)) i->Edit();
  });
  button("btnPrint", "&Print", [this] { PrintSheet(); });
  button("btnSaveDrawing", "Save drawing ...", [this] { SaveDrawingAs(); });
  button("btnShowSteel", "Show steel", [this] {
    if (TBaseItem* i = ::ItemId(itemId_)) i->StlDisp(doDefault);
  });
  bar->addStretch(1);
  v->addLayout(bar);
  drawing_ = new TOpeningsDrawing(ItemId, this);
  v->addWidget(drawing_);
  sheet_ = new TOpeningsSheet(this);
  sheet_->setObjectName("OpeningsSheet");
  sheet_->SetBackground(GetSettingColor(cfgWinColourWebOpenings));
  // The sheet is the calculation's own mark-up, as the output viewer reads it.
  sheet_->PaintBox->Painter().Dialect = mdViewer;
  v->addWidget(sheet_, 1);
  resize(720, 600);
}

void TWebOpeningsForm::SetItemId(int ItemId) {
  itemId_ = ItemId;
  drawing_->SetItemId(ItemId);
}

void TWebOpeningsForm::SetSheet(const platform::TStringList& Lines, const std::string& Caption) {
  const platform::TStringList sheet = SheetLines(Lines);
  sheet_->SetLines(&sheet);
  FillPane(*sheet_);
  setWindowTitle(QString::fromStdString(Caption));
  if (parentWidget()) parentWidget()->setWindowTitle(QString::fromStdString(Caption));
  drawing_->setFixedHeight(drawing_->HeightFor(std::max(drawing_->width(), 200)));
  drawing_->update();
}

bool TWebOpeningsForm::SaveDrawingJPEG(const std::string& FileName) {
  TBaseHoleList* l = ListOf(itemId_);
  if (!l) return false;
  const std::unique_ptr<TJPEG> jpeg = l->BeamOpeningJPEG(TBMPRect{1000, 0});
  if (!jpeg || jpeg->Empty()) return false;
  std::ofstream out(FileName, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(jpeg->Data.data()),
            static_cast<std::streamsize>(jpeg->Data.size()));
  out.close();
  return static_cast<bool>(out);
}

void TWebOpeningsForm::SaveDrawingAs() {
  const std::string name = SaveFileDlg("SAVE WEB OPENINGS DRAWING", GetSettingStr(cfgProjectFolder),
                                       "Openings" + std::to_string(itemId_) + ".jpg", "jpg",
                                       "JPG files,*.jpg;*.jpeg,All files,*.*");
  if (name.empty() || !ConfirmOverwrite(name)) return;
  // A read-only file replaced is given back its permissions, however the save ends.
  const TGiveBackFileMode giveBack(name);
  if (!BackupFile(name)) return;
  std::error_code ec;
  if (SaveDrawingJPEG(name) && std::filesystem::exists(name, ec))
    ShowFlashMessage("Drawing saved to", name);
  else
    ShowFlashMessage("SAVE FAILED !!!");
}

void TWebOpeningsForm::PrintSheet() {
  TBaseItem* item = ::ItemId(itemId_);
  if (!item) return;
  try {
    std::string project;
    if (TMainWin* w = MainWin()) project = ProjectNameFromPath(w->Project().ProjectPath());
    if (project.empty()) project = "Untitled";
    const TSheetJob job =
        OwnSheetJob(*item, BeamOpeningsSheet, project, PrinterInstalled() ? smPrinter : smPdf);
    PrintOrOfferPdf({job}, QStringLiteral("Print ") + windowTitle(), this);
  } catch (const std::exception& e) {
    ShowErrorBox("Print error", "The sheet could not be printed", "", platform::Buttons(platform::mbOK), 0,
                 e.what());
  }
}

TWebOpeningsForm* FindOpeningsForm(int WinNo) {
  // A renumbered beam's window answers to the number it was retagged with,
  // not the one it was made under: found by that, it is filled again, not
  // left beside a second window with its old caption.
  for (auto it = Forms().begin(); it != Forms().end();) {
    if (it->second.isNull()) {
      it = Forms().erase(it);
      continue;
    }
    if (std::abs(FormTag(it->second.data())) == std::abs(WinNo)) return it->second.data();
    ++it;
  }
  return nullptr;
}

void ShowOpeningsWindow(TBaseHoleList& List, const platform::TStringList& Lines, bool Make) {
  TWebOpeningsForm* f = FindOpeningsForm(List.WinNo);
  if (!f) {
    if (!Make) return;
    f = new TWebOpeningsForm(List.Id());
    f->setAttribute(Qt::WA_DeleteOnClose);
    SetFormTag(f, List.WinNo);
    // The toolbar and the beam's Edit know the window by what it shows.
    f->setProperty("Content", static_cast<int>(vcWebHoles));
    f->setProperty("Printable", true);
    Forms()[NextFormKey++] = f;
    TMainWin* win = MainWin();
    if (win && win->MdiArea()) {
      QMdiSubWindow* s = win->MdiArea()->addSubWindow(f);
      SetFormTag(s, List.WinNo);
      // Over the beam's own window, as wide as the work area allows.
      const QSize area = win->MdiArea()->size();
      s->setGeometry(10, 10, std::max(400, std::min(1100, area.width() - 20)),
                     std::max(300, area.height() - 20));
      s->show();
    } else {
      f->show();
    }
  }
  // A renumbered beam's window draws and edits the beam under its new number.
  f->SetItemId(List.Id());
  f->SetSheet(Lines, OpeningsCaption(List));
  if (Make) {
    if (QMdiSubWindow* s = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
      if (TMainWin* win = MainWin()) win->MdiArea()->setActiveSubWindow(s);
    f->raise();
  }
}

void InstallWebOpeningWindows() {
  InstallOpeningsWindowShower(&ShowOpeningsWindow);
  RegisterBeamEditorPage(bepOpenings,
                         [](QWidget* Parent) -> TBeamEditorPage* { return new TWebOpeningPage(Parent); });
}

void RegisterWebOpeningsWithMainWin() {
  RegisterWebOpeningsDesign();
  InstallWebOpeningWindows();
  TMainWinPart part;
  part.Name = "Web openings";
  part.Connect = [](TMainWin& Win) {
    RegisterWebOpeningQueries(Win.Target());
    TMainWin* w = &Win;
    Win.Target().On(WM_APP_SHOWOPENINGS,
                    [w](platform::WPARAM, platform::LPARAM) -> std::optional<platform::LRESULT> {
                      QWidget* c = w->ActiveChild();
                      if (!c || ProjectItemCount() == 0) return 0;
                      TBaseItem* i = ItemListInstance().ItemWithWinNo(FormTag(c));
                      auto* b = dynamic_cast<TBeam*>(i);
                      if (b && b->OpeningCount() > 0) b->HoleList()->Disp(true);
                      return 0;
                    });
  };
  part.Close = [](TMainWin&) { InstallOpeningsWindowShower(nullptr); };
  RegisterMainWinPart(std::move(part));
}
