#include "loads/ui/chart_options_dialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "loads/chart_options.h"
#include "platform/ui/qt_canvas.h"

namespace {

const char* const kColourNames[7] = {"Total load fill", "Dead load hatch", "Live load hatch", "SF line",
                                     "BM line",         "Background",      "Background"};
// Selector tags per page (screen: 1-5, 11, 12; printer and PDF: 6-10).
const int kScreenTags[7] = {1, 2, 3, 4, 5, 11, 12};

TChartOptions& Record(int PageNo) {
  return PageNo == 0 ? ScreenChartOptions : PageNo == 1 ? PrinterChartOptions : PdfChartOptions;
}

QString FontCaption(const platform::TFont& f) {
  return QString::fromStdString(f.Name) + " " + QString::number(f.Size);
}

QComboBox* WidthBox(QWidget* parent) {
  auto* c = new QComboBox(parent);
  for (int i = 1; i <= 9; ++i) c->addItem(QString::number(i));
  return c;
}

}  // namespace

TChartOpsDlg::TChartOpsDlg(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle("Loading and BM/SF diagram options");
  auto* lay = new QVBoxLayout(this);
  Tabs = new QTabWidget(this);
  lay->addWidget(Tabs);
  for (int p = 0; p < 3; ++p) BuildPage(p);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QDialogButtonBox::Help);
  buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
  buttons->addButton("Ca&ncel", QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    StoreOptions();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  lay->addWidget(buttons);
  connect(Tabs, &QTabWidget::currentChanged, this, [this](int i) { UpdateSwatches(i); });
  LoadOptions();
  Tabs->setCurrentIndex(0);
}

void TChartOpsDlg::BuildPage(int PageNo) {
  Page& pg = Pages[static_cast<std::size_t>(PageNo)];
  auto* w = new QWidget;
  auto* form = new QFormLayout(w);
  QString heading = PageNo == 0 ? "Screen" : PageNo == 1 ? "Printer" : "PDF";
  if (PageNo == 1) {
    const QString printer = QPrinterInfo::defaultPrinterName();
    if (!printer.isEmpty()) {
      heading += " (" + printer + ")";
      w->setToolTip("Settings apply to " + printer);
    }
  }
  pg.Heading = new QLabel(heading, w);
  QFont hf = pg.Heading->font();
  hf.setPointSize(15);
  hf.setBold(true);
  pg.Heading->setFont(hf);
  form->addRow(pg.Heading);
  pg.ColourCount = PageNo == 0 ? 7 : 5;
  for (int i = 0; i < pg.ColourCount; ++i) {
    Selector& s = pg.Colours[static_cast<std::size_t>(i)];
    s.Tag = PageNo == 0 ? kScreenTags[i] : 6 + i;
    s.Button = new QPushButton(w);
    auto* menu = new QMenu(s.Button);
    menu->addAction("Default", this, [this, PageNo, i] { ChooseDefault(PageNo, i); })->setToolTip("Default");
    menu->addAction("More colours...", this, [this, PageNo, i] { PickColour(PageNo, i); });
    s.Button->setMenu(menu);
    QString label = kColourNames[i];
    if (i == 5) label = "Load diagram background";
    if (i == 6) label = "BM && SF diagram background";
    form->addRow(label.replace("&&", "&"), s.Button);
  }
  pg.LineWidth = WidthBox(w);
  form->addRow(PageNo == 0 ? "Line width" : "SF line width", pg.LineWidth);
  if (PageNo > 0) {
    pg.BMLineWidth = WidthBox(w);
    form->addRow("BM line width", pg.BMLineWidth);
  }
  auto* titleBtn = new QPushButton("Title font", w);
  auto* legendBtn = new QPushButton("Legend font", w);
  pg.TitleFont = new QLabel(w);
  pg.LegendFont = new QLabel(w);
  connect(titleBtn, &QPushButton::clicked, this, [this, PageNo] { PickFont(PageNo, true); });
  connect(legendBtn, &QPushButton::clicked, this, [this, PageNo] { PickFont(PageNo, false); });
  form->addRow(titleBtn, pg.TitleFont);
  form->addRow(legendBtn, pg.LegendFont);
  if (PageNo > 0) {
    pg.Width = new QSpinBox(w);
    pg.Width->setRange(ChartMinWidthMm, ChartMaxWidthMm);
    pg.Width->setSingleStep(ChartSizeStepMm);
    pg.Height = new QSpinBox(w);
    pg.Height->setRange(ChartMinHeightMm, ChartMaxHeightMm);
    pg.Height->setSingleStep(ChartSizeStepMm);
    pg.Border = new QSpinBox(w);
    pg.Border->setRange(0, 20);
    pg.Border->setToolTip("Border width in pixels (0=none)");
    form->addRow("Width mm", pg.Width);
    form->addRow("Height mm", pg.Height);
    form->addRow("Border", pg.Border);
    auto* box = new QGroupBox("Print both", w);
    auto* bl = new QVBoxLayout(box);
    pg.SideBySide = new QRadioButton("side by side", box);
    pg.Vertically = new QRadioButton("vertically", box);
    bl->addWidget(pg.SideBySide);
    bl->addWidget(pg.Vertically);
    form->addRow(box);
  }
  Tabs->addTab(w, PageNo == 0 ? "Screen" : PageNo == 1 ? "Printer" : "PDF");
}

void TChartOpsDlg::LoadOptions() {
  for (int p = 0; p < 3; ++p) {
    Page& pg = Pages[static_cast<std::size_t>(p)];
    TChartOptions& r = Record(p);
    ClampChartLineWidths(r);  // in place, as the record is shown
    for (int i = 0; i < pg.ColourCount; ++i)
      pg.Colours[static_cast<std::size_t>(i)].Colour = ChartColour(r, i);
    pg.LineWidth->setCurrentIndex(r.LineWidth - 1);
    if (pg.BMLineWidth) pg.BMLineWidth->setCurrentIndex(r.BMLineWidth - 1);
    pg.Title = r.TitleFont;
    pg.Legend = r.LegendFont;
    if (pg.Width) {
      pg.Width->setValue(r.WidthMm);
      pg.Height->setValue(r.HeightMm);
      pg.Border->setValue(r.BorderWidth);
      (r.SideBySide ? pg.SideBySide : pg.Vertically)->setChecked(true);
    }
    UpdateSwatches(p);
  }
  RefreshFontLabels();
}

void TChartOpsDlg::StoreOptions() {
  for (int p = 0; p < 3; ++p) {
    Page& pg = Pages[static_cast<std::size_t>(p)];
    TChartOptions& r = Record(p);
    for (int i = 0; i < pg.ColourCount; ++i)
      ChartColour(r, i) = pg.Colours[static_cast<std::size_t>(i)].Colour;
    r.LineWidth = pg.LineWidth->currentIndex() + 1;
    r.BMLineWidth = pg.BMLineWidth ? pg.BMLineWidth->currentIndex() + 1 : r.LineWidth;
    r.TitleFont = pg.Title;
    r.LegendFont = pg.Legend;
    if (pg.Width) {
      r.WidthMm = pg.Width->value();
      r.HeightMm = pg.Height->value();
      r.BorderWidth = pg.Border->value();
      r.SideBySide = pg.SideBySide->isChecked();
    }
  }
  // Open diagrams drawing from the screen record take its new fonts.
  if (CurrentChartOptions.Device == 0) {
    CurrentChartOptions.TitleFont = ScreenChartOptions.TitleFont;
    CurrentChartOptions.LegendFont = ScreenChartOptions.LegendFont;
  }
}

void TChartOpsDlg::SetColour(int PageNo, int Index, platform::TColor Colour) {
  Pages[static_cast<std::size_t>(PageNo)].Colours[static_cast<std::size_t>(Index)].Colour = Colour;
  UpdateSwatches(PageNo);
}

void TChartOpsDlg::ChooseDefault(int PageNo, int Index) {
  SetColour(PageNo, Index,
            ChartDefaultColour(
                Pages[static_cast<std::size_t>(PageNo)].Colours[static_cast<std::size_t>(Index)].Tag));
}

void TChartOpsDlg::PickColour(int PageNo, int Index) {
  const QColor c = QColorDialog::getColor(
      platform::ToQColor(
          Pages[static_cast<std::size_t>(PageNo)].Colours[static_cast<std::size_t>(Index)].Colour),
      this);
  if (c.isValid()) SetColour(PageNo, Index, platform::RGB(c.red(), c.green(), c.blue()));
}

void TChartOpsDlg::PickFont(int PageNo, bool Title) {
  Page& pg = Pages[static_cast<std::size_t>(PageNo)];
  platform::TFont& f = Title ? pg.Title : pg.Legend;
  QFont start(QString::fromStdString(f.Name), f.Size);
  start.setBold(f.Bold);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, start, this);
  if (!ok) return;
  f.Name = chosen.family().toStdString();
  f.Size = chosen.pointSize() > 0 ? chosen.pointSize() : f.Size;
  f.Bold = chosen.bold();
  f.Italic = chosen.italic();
  RefreshFontLabels();
}

void TChartOpsDlg::RefreshFontLabels() {
  for (auto& pg : Pages) {
    pg.TitleFont->setText(FontCaption(pg.Title));
    pg.LegendFont->setText(FontCaption(pg.Legend));
  }
}

void TChartOpsDlg::UpdateSwatches(int PageNo) {
  if (PageNo < 0 || PageNo > 2) return;
  Page& pg = Pages[static_cast<std::size_t>(PageNo)];
  for (int i = 0; i < pg.ColourCount; ++i) {
    Selector& s = pg.Colours[static_cast<std::size_t>(i)];
    if (!s.Button) continue;
    const QColor c = platform::ToQColor(s.Colour);
    s.Button->setStyleSheet(QString("background-color: %1; border: 1px solid %1;").arg(c.name()));
    s.Button->setText(QString());
  }
}

int ShowChartOptions() {
  TChartOpsDlg dlg;
  return dlg.exec();
}
