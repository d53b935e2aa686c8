/*
 * Builds and runs a dialog that edits the colours, line widths, fonts and print sizes of three
 * chart option records, one per tab: screen, printer and PDF. The constructor builds the pages,
 * then LoadOptions copies the records into the controls. Edits stay in the controls and in each
 * page's two working fonts until OK calls StoreOptions, so Cancel drops them; the colour picker
 * style is the exception, as it is saved when chosen. One page number, 0 to 2, indexes the page
 * array, the stacked widget, the tabs and the records, so all must keep the same order. Colour
 * previews are redrawn for the page on show, line thickness previews for all three.
 */
#include "loads/ui/chart_options_dialog.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/colours_fonts.h"
#include "core/config.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/ui/coloured_tabs.h"
#include "core/ui/dialog_glyphs.h"
#include "core/ui/form_helpers.h"
#include "core/ui/gradient_label.h"
#include "core/ui/message_dialogs.h"
#include "loads/chart_options.h"
#include "platform/ui/colour_selector.h"
#include "platform/ui/qt_canvas.h"

namespace {

// Indexed by page number, in the order Record() uses.
const char* const kPageCaptions[3] = {"Screen", "Printer", "PDF"};
// Part of the object names BuildPage makes, such as "acsPtrSFLine"; a change here renames the
// controls.
const char* const kPagePrefix[3] = {"Scn", "Ptr", "PDF"};
// Selector names after the page prefix, in the order of ChartColour.
const char* const kSelectorNames[7] = {"TotFill", "DLHatch",  "LLHatch", "SFLine",
                                       "BMLine",  "LoadBack", "BMSFBack"};
// The last two share a caption because each stands in its own group: index 5 under the load
// diagram, index 6 under BM & SF.
const char* const kSelectorCaptions[7] = {"Total load fill", "Dead load hatch", "Live load hatch", "SF line",
                                          "BM line",         "Background",      "Background"};
// Tags of the screen page's selectors, which pick their default colours. The two backgrounds are
// 11 and 12 because 6 to 10 belong to the five selectors of the other pages.
const int kScreenTags[7] = {1, 2, 3, 4, 5, 11, 12};

// The static inside the function is made on first use, so a source can be set at any point of
// start-up. The reference lets the setter replace it.
std::function<QString()>& PrinterNameSource() {
  static std::function<QString()> fn;
  return fn;
}

// Empty means PickFont opens Qt's own font dialog. A function set here returns no value when no
// font was chosen.
std::function<std::optional<platform::TFont>(const platform::TFont&, QWidget*)>& FontDialogFn() {
  static std::function<std::optional<platform::TFont>(const platform::TFont&, QWidget*)> fn;
  return fn;
}

// A source that was set wins and Qt is not asked. With no printer installed the name is empty, and
// BuildPage then leaves the heading plain.
QString DefaultPrinterOf() {
  if (const auto& fn = PrinterNameSource()) return fn();
  if (QPrinterInfo::availablePrinterNames().isEmpty()) return QString();
  return QPrinterInfo::defaultPrinterName();
}

// Returns the live record, not a copy, so writing through it changes the options at once. Any
// number but 0 and 1 gives the PDF record.
TChartOptions& Record(int PageNo) {
  return PageNo == 0 ? ScreenChartOptions : PageNo == 1 ? PrinterChartOptions : PdfChartOptions;
}

QString FontCaption(const platform::TFont& f) {
  return QString::fromStdString(f.Name) + " " + QString::number(f.Size);
}

// The entries 1 to 9 sit at indices 0 to 8, so loading subtracts one and storing adds it: width 3
// is index 2. Another first entry would break both.
QComboBox* WidthBox(QWidget* parent, const QString& name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  for (int i = 1; i <= 9; ++i) c->addItem(QString::number(i));
  return c;
}

QLabel* GroupLabel(const QString& caption, QWidget* parent) {
  auto* l = new QLabel(caption, parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// QSpinBox holds its value within lo and hi, so a record's value outside them is shown at the
// nearer limit and stored so on OK.
QSpinBox* SpinEdit(QWidget* parent, const QString& name, int lo, int hi, int step) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(lo, hi);
  s->setSingleStep(step);
  return s;
}

}  // namespace

// ------------------------------------------------------------------ swatch

TChartSwatch::TChartSwatch(QWidget* Parent) : QWidget(Parent) {}

void TChartSwatch::SetColours(platform::TColor Fill, platform::TColor Outline) {
  fill_ = Fill;
  outline_ = Outline;
  update();
}

void TChartSwatch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(platform::ToQColor(outline_));
  p.setBrush(platform::ToQColor(fill_));
  // A one-pixel pen draws one pixel past the rectangle's width and height. On a 96 by 60 panel the
  // rectangle is therefore 95 by 59, which keeps the right and bottom edges visible.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ------------------------------------------------------------------ dialog

void TChartOpsDlg::SetPrinterNameSource(std::function<QString()> Source) {
  // To be set before a dialog is constructed: BuildPage asks for the name once, while it makes the
  // printer page.
  PrinterNameSource() = std::move(Source);
}

// Looked up at each press of a font button, so it also takes effect in a dialog already open.
void TChartOpsDlg::SetFontDialog(
    std::function<std::optional<platform::TFont>(const platform::TFont&, QWidget*)> Fn) {
  FontDialogFn() = std::move(Fn);
}

// The order matters: SetPickerStyle needs the menu entries and the pages' selectors, and
// LoadOptions needs every control in place.
TChartOpsDlg::TChartOpsDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("TChartOpsDlg");
  setWindowTitle("Loading and BM/SF diagram options");
  setFont(boxui::DialogFont());

  auto* lay = new QVBoxLayout(this);
  Tabs = new QTabBar(this);
  Tabs->setObjectName("tcPages");
  Tabs->setExpanding(false);
  PageControl = new QStackedWidget(this);
  PageControl->setObjectName("pcPages");
  lay->addWidget(Tabs);
  lay->addWidget(PageControl, 1);

  // The picker style pop-up, shared by the three pages.
  PickerMenu = new QMenu(this);
  auto* group = new QActionGroup(PickerMenu);
  const char* const styleCaptions[3] = {"Palette", "Hex Picker", "Spectrum"};
  // The tag is both the style's number and the entry's place in PickerEntries, which
  // SetPickerStyle relies on to tick the right one.
  for (int tag = 0; tag < 3; ++tag) {
    QAction* a = PickerMenu->addAction(styleCaptions[tag]);
    a->setData(tag);
    a->setCheckable(true);
    // An action group is exclusive by default, so ticking one entry clears the others.
    group->addAction(a);
    connect(a, &QAction::triggered, this, [this, tag] { SetPickerStyle(tag); });
    PickerEntries[static_cast<std::size_t>(tag)] = a;
  }

  // Each call appends a widget to the stack and a tab to the bar, so building in the order 0, 1, 2
  // is what makes their indices equal the page number.
  for (int p = 0; p < 3; ++p) BuildPage(p);

  auto* buttons = new QHBoxLayout;
  btHelp = new QPushButton("Help", this);
  btHelp->setObjectName("btHelp");
  btOK = new QPushButton("&OK", this);
  btOK->setObjectName("btOK");
  btCancel = new QPushButton("Ca&ncel", this);
  btCancel->setObjectName("btCancel");
  buttons->addWidget(btHelp);
  buttons->addStretch(1);
  buttons->addWidget(btOK);
  buttons->addWidget(btCancel);
  lay->addLayout(buttons);
  connect(btHelp, &QPushButton::clicked, this, [] { ShowHelpContext(ChartHelpContext); });
  // The records are written before the dialog closes, so a caller that sees it accepted finds them
  // up to date.
  connect(btOK, &QPushButton::clicked, this, [this] {
    StoreOptions();
    accept();
  });
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, this, [] { ShowHelpContext(ChartHelpContext); });

  // Without the Enter/Esc preference Enter presses no button.
  for (QPushButton* b : {btHelp, btOK, btCancel}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  if (DialogsUseEnterEsc) UseEnterEscKeys(this);

  if (GetSettingBool(cfgTabsUseTheme))
    ResetTabDrawing(Tabs);
  else
    UseColouredTabs(Tabs);
  // Connected only now because a tab bar reports a change of tab when its first tab is added, when
  // the page is not yet ready for TabChanged.
  connect(Tabs, &QTabBar::currentChanged, this, &TChartOpsDlg::TabChanged);

  SetPickerStyle(platform::NormalSelectionStyle(GetSettingInt(cfgColourPickerStyle)));
  LoadOptions();
  Tabs->setCurrentIndex(0);
  PageControl->setCurrentIndex(0);
}

// Makes one page and fills its entry in Pages. The screen page has seven colours and a single line
// width; the other two have five colours, separate SF and BM widths, sizes and the arrangement
// choice. Later code tests BMLineWidth and Width for null to tell the pages apart.
void TChartOpsDlg::BuildPage(int PageNo) {
  Page& pg = Pages[static_cast<std::size_t>(PageNo)];
  const QString prefix = kPagePrefix[PageNo];
  auto* w = new QWidget;
  pg.Widget = w;
  w->setObjectName(QStringLiteral("ts") + prefix);
  w->setContextMenuPolicy(Qt::CustomContextMenu);
  // The point comes in the page's own coordinates, while the menu wants those of the screen.
  connect(w, &QWidget::customContextMenuRequested, this,
          [this, w](const QPoint& at) { PickerMenu->popup(w->mapToGlobal(at)); });

  // Title strip at the right edge, in the page's tab colour.
  QString heading = kPageCaptions[PageNo];
  if (PageNo == 1) {
    const QString printer = DefaultPrinterOf();
    if (!printer.isEmpty()) {
      heading += " (" + printer + ")";
      w->setToolTip("Settings apply to " + printer);
    }
  }
  pg.Heading = new TGradientLabel(heading, w);
  pg.Heading->setObjectName(QStringLiteral("gl") + prefix);
  QFont hf = font();
  hf.setPointSize(15);
  hf.setBold(true);
  pg.Heading->setFont(hf);
  // The tab colour settings are read as consecutive numbers from cfgTabColour0, in page order.
  const platform::TColor c = GetSettingColor(cfgTabColour0 + PageNo);
  const platform::TColor c2 = LightenColor(c, 7);
  pg.Heading->SetColours(c, c2, ContrastTextColor(c, c2));

  auto* outer = new QHBoxLayout(w);
  auto* body = new QVBoxLayout;
  outer->addLayout(body, 1);
  outer->addWidget(pg.Heading);

  // The first five selectors are common to all pages; only the screen page adds the two
  // backgrounds. Loops over a page's colours stop at this count, as the entries beyond it have no
  // selector.
  pg.ColourCount = PageNo == 0 ? 7 : 5;
  auto selector = [&](int i, QWidget* parent) {
    auto* s = new platform::TColourSelector(parent);
    s->setObjectName(QStringLiteral("acs") + prefix + kSelectorNames[i]);
    // Printer and PDF get the same tags, and so the same defaults: their BM line, index 4, has tag
    // 10, the screen's has 5.
    s->SetTag(PageNo == 0 ? kScreenTags[i] : 6 + i);
    // Must follow SetTag, as the default colour is looked up by the tag.
    s->SetDefaultEntry("Default", "Default", ChartDefaultColour(s->Tag()));
    s->setToolTip(kSelectorCaptions[i]);
    connect(s, &platform::TColourSelector::ColourChosen, this, [this] { UpdateSwatches(); });
    pg.Colours[static_cast<std::size_t>(i)] = s;
    return s;
  };

  // A caption and its control on the next row of a grid (two items a row).
  auto addRow = [w](QGridLayout* grid, const QString& caption, QWidget* control) {
    // The next row follows from the items already in the grid: after three rows it holds six, and
    // 6 / 2 gives row 3. A single item added by other means would upset the count.
    const int row = grid->count() / 2;
    grid->addWidget(new QLabel(caption, w), row, 0);
    grid->addWidget(control, row, 1);
  };
  // A preview panel of its group, and the swatches on it.
  auto preview = [w, &prefix](const char* name) {
    auto* panel = new TChartSwatch(w);
    panel->setObjectName(QStringLiteral("pn") + prefix + name);
    panel->setFixedSize(96, 60);
    return panel;
  };
  // The swatch is a child of the panel, placed by hand in the panel's coordinates; no layout moves
  // it.
  auto swatch = [](TChartSwatch* panel, int x, int y, int width, int height) {
    auto* s = new TChartSwatch(panel);
    s->setGeometry(x, y, width, height);
    return s;
  };

  // Load diagram: three (screen: four) colours and the load preview.
  pg.LoadGroup = GroupLabel("Load diagram", w);
  body->addWidget(pg.LoadGroup);
  auto* loadRow = new QHBoxLayout;
  auto* loadGrid = new QGridLayout;
  for (int i : {0, 1, 2}) addRow(loadGrid, kSelectorCaptions[i], selector(i, w));
  if (PageNo == 0) addRow(loadGrid, kSelectorCaptions[5], selector(5, w));
  loadRow->addLayout(loadGrid);
  pg.LoadPanel = preview("LoadPreview");
  // Three bars 24 wide, 4 apart, with 8 left at each side: the last ends at 64 + 24 = 88 of the
  // panel's 96.
  pg.TotalSwatch = swatch(pg.LoadPanel, 8, 12, 24, 36);
  pg.DeadSwatch = swatch(pg.LoadPanel, 36, 12, 24, 36);
  pg.LiveSwatch = swatch(pg.LoadPanel, 64, 12, 24, 36);
  loadRow->addWidget(pg.LoadPanel, 0, Qt::AlignVCenter);
  body->addLayout(loadRow);

  // BM and SF diagram: line colours, widths and the line preview.
  pg.BMSFGroup = GroupLabel("BM & SF diagram", w);
  body->addWidget(pg.BMSFGroup);
  auto* lineRow = new QHBoxLayout;
  auto* lineGrid = new QGridLayout;
  for (int i : {3, 4}) addRow(lineGrid, kSelectorCaptions[i], selector(i, w));
  // On screen one width serves both lines, so BMLineWidth is not made here.
  if (PageNo == 0) {
    addRow(lineGrid, kSelectorCaptions[6], selector(6, w));
    pg.LineWidth = WidthBox(w, "acoScnLineWidth");
    addRow(lineGrid, "Line width", pg.LineWidth);
  } else {
    pg.LineWidth = WidthBox(w, QStringLiteral("aco") + prefix + "SFLineThk");
    addRow(lineGrid, "SF line width", pg.LineWidth);
    pg.BMLineWidth = WidthBox(w, QStringLiteral("aco") + prefix + "BMLineThk");
    addRow(lineGrid, "BM line width", pg.BMLineWidth);
    connect(pg.BMLineWidth, &QComboBox::currentIndexChanged, this, [this] { UpdateLineSwatches(); });
  }
  connect(pg.LineWidth, &QComboBox::currentIndexChanged, this, [this] { UpdateLineSwatches(); });
  lineRow->addLayout(lineGrid);
  pg.BMSFPanel = preview("BMSFPreview");
  // The height of 2 fits width 1; UpdateLineSwatches sets it anew for the width chosen.
  pg.SFLineSwatch = swatch(pg.BMSFPanel, 8, 20, 80, 2);
  pg.BMLineSwatch = swatch(pg.BMSFPanel, 8, 40, 80, 2);
  lineRow->addWidget(pg.BMSFPanel, 0, Qt::AlignVCenter);
  body->addLayout(lineRow);

  // Fonts: each label centred on its button's middle.
  auto fontRow = [&](const QString& caption, QPushButton*& button, QLabel*& label, bool title) {
    auto* r = new QHBoxLayout;
    // Button and label are references to the page's own pointers, so this assignment is what fills
    // them in.
    button = new QPushButton(caption, w);
    label = new QLabel(w);
    r->addWidget(button, 0, Qt::AlignVCenter);
    r->addWidget(label, 1, Qt::AlignVCenter);
    // The page number and the title flag are copied, because the handler runs long after this call
    // has returned.
    connect(button, &QPushButton::clicked, this, [this, PageNo, title] { PickFont(PageNo, title); });
    body->addLayout(r);
  };
  fontRow("Title font", pg.TitleButton, pg.TitleFont, true);
  fontRow("Legend font", pg.LegendButton, pg.LegendFont, false);

  if (PageNo > 0) {
    auto* sizes = new QGridLayout;
    pg.Width = SpinEdit(w, QStringLiteral("ase") + prefix + "Width", ChartMinWidthMm, ChartMaxWidthMm,
                        ChartSizeStepMm);
    pg.Height = SpinEdit(w, QStringLiteral("ase") + prefix + "Height", ChartMinHeightMm, ChartMaxHeightMm,
                         ChartSizeStepMm);
    pg.Border = SpinEdit(w, QStringLiteral("ase") + prefix + "BorderWidth", 0, 20, 1);
    pg.Border->setToolTip("Border width in pixels (0=none)");
    addRow(sizes, "Width mm", pg.Width);
    addRow(sizes, "Height mm", pg.Height);
    addRow(sizes, "Border width", pg.Border);
    body->addLayout(sizes);
    auto* box = new QGroupBox("Print both", w);
    box->setObjectName(QStringLiteral("rg") + prefix + "Arrange");
    auto* bl = new QVBoxLayout(box);
    // Radio buttons with the same parent exclude each other, so StoreOptions needs to read only
    // this one.
    pg.SideBySide = new QRadioButton("side by side", box);
    pg.Vertically = new QRadioButton("vertically", box);
    bl->addWidget(pg.SideBySide);
    bl->addWidget(pg.Vertically);
    body->addWidget(box);
  }
  body->addStretch(1);

  PageControl->addWidget(w);
  Tabs->addTab(kPageCaptions[PageNo]);
}

// Fills the controls from the three records. The line widths are clamped before they are turned
// into list indices, and that correction to the record stays even if the dialog is cancelled.
void TChartOpsDlg::LoadOptions() {
  for (int p = 0; p < 3; ++p) {
    Page& pg = Pages[static_cast<std::size_t>(p)];
    TChartOptions& r = Record(p);
    ClampChartLineWidths(r);  // in place, as the record is shown
    for (int i = 0; i < pg.ColourCount; ++i)
      pg.Colours[static_cast<std::size_t>(i)]->SetSelectedColor(ChartColour(r, i));
    pg.LineWidth->setCurrentIndex(r.LineWidth - 1);
    if (pg.BMLineWidth) pg.BMLineWidth->setCurrentIndex(r.BMLineWidth - 1);
    // Working copies: PickFont changes these, and the record's fonts stay as they were until OK.
    pg.Title = r.TitleFont;
    pg.Legend = r.LegendFont;
    if (pg.Width) {
      pg.Width->setValue(r.WidthMm);
      pg.Height->setValue(r.HeightMm);
      pg.Border->setValue(r.BorderWidth);
      (r.SideBySide ? pg.SideBySide : pg.Vertically)->setChecked(true);
    }
  }
  // Every page, not only the active one: the others are not refreshed until
  // their tab is chosen.
  const int active = PageControl->currentIndex();
  // UpdateSwatches paints only the stack's current page, so each is made current in turn. The
  // stack is switched directly, leaving the tab bar alone, and goes back to its former page
  // afterwards.
  for (int p = 0; p < 3; ++p) {
    PageControl->setCurrentIndex(p);
    UpdateSwatches();
  }
  PageControl->setCurrentIndex(active);
  RefreshFontLabels();
  UpdateLineSwatches();
}

// The reverse of LoadOptions, for all three pages whether or not their tabs were opened.
void TChartOpsDlg::StoreOptions() {
  for (int p = 0; p < 3; ++p) {
    Page& pg = Pages[static_cast<std::size_t>(p)];
    TChartOptions& r = Record(p);
    for (int i = 0; i < pg.ColourCount; ++i)
      ChartColour(r, i) = pg.Colours[static_cast<std::size_t>(i)]->SelectedColor();
    r.LineWidth = pg.LineWidth->currentIndex() + 1;
    // The screen page's single width goes into both fields: choosing 3 stores 3 for SF and for BM.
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
    // Has to come after the loop, which puts the new fonts in the screen record. Only the fonts
    // are handed on here, not the colours or widths.
    CurrentChartOptions.TitleFont = ScreenChartOptions.TitleFont;
    CurrentChartOptions.LegendFont = ScreenChartOptions.LegendFont;
  }
}

// Index must be below the page's ColourCount: 0 to 6 on the screen page, 0 to 4 on the others. The
// swatches change at once only if PageNo is the page on show; otherwise when its tab is chosen.
void TChartOpsDlg::SetColour(int PageNo, int Index, platform::TColor Colour) {
  Pages[static_cast<std::size_t>(PageNo)].Colours[static_cast<std::size_t>(Index)]->SetSelectedColor(Colour);
  UpdateSwatches();
}

// Selects the entry whose colour BuildPage looked up by tag. The limits on Index are those of
// SetColour.
void TChartOpsDlg::ChooseDefault(int PageNo, int Index) {
  Pages[static_cast<std::size_t>(PageNo)].Colours[static_cast<std::size_t>(Index)]->ChooseEntry(
      platform::ColourEntryDefault);
}

void TChartOpsDlg::UpdateSwatches() {
  const int p = PageControl->currentIndex();
  // The stack's index is -1 while it has no page.
  if (p < 0 || p > 2) return;
  Page& pg = Pages[static_cast<std::size_t>(p)];
  auto colour = [&pg](int i) { return pg.Colours[static_cast<std::size_t>(i)]->SelectedColor(); };
  // Fill and outline are the same, so the swatch shows as a solid block.
  pg.TotalSwatch->SetColours(colour(0), colour(0));
  pg.DeadSwatch->SetColours(colour(1), colour(1));
  pg.LiveSwatch->SetColours(colour(2), colour(2));
  pg.SFLineSwatch->SetColours(colour(3), colour(3));
  pg.BMLineSwatch->SetColours(colour(4), colour(4));
  if (p == 0) {
    // Each preview stands on its own diagram's background.
    pg.LoadPanel->SetColours(colour(5), colour(5));
    pg.BMSFPanel->SetColours(colour(6), colour(6));
  }
}

// The swatch is one pixel higher than the chosen width: index 2 is width 3 and gives 4 pixels. It
// grows downwards from a fixed top, so even width 9 takes SF from 20 only to 29, clear of the BM
// line at 40.
void TChartOpsDlg::UpdateLineSwatches() {
  for (auto& pg : Pages) {
    if (!pg.LineWidth || !pg.SFLineSwatch) continue;  // still being built
    const int sf = pg.LineWidth->currentIndex() + 1;
    const int bm = pg.BMLineWidth ? pg.BMLineWidth->currentIndex() + 1 : sf;
    pg.SFLineSwatch->resize(pg.SFLineSwatch->width(), sf + 1);
    pg.BMLineSwatch->resize(pg.BMLineSwatch->width(), bm + 1);
  }
}

void TChartOpsDlg::RefreshFontLabels() {
  for (auto& pg : Pages) {
    // The caption is drawn in the font it names, so the label is its own preview.
    pg.TitleFont->setFont(boxui::ToQFont(pg.Title));
    pg.TitleFont->setText(FontCaption(pg.Title));
    pg.LegendFont->setFont(boxui::ToQFont(pg.Legend));
    pg.LegendFont->setText(FontCaption(pg.Legend));
  }
}

// Applies one picker style to every selector of all pages and saves it straight away, so Cancel
// does not bring the old one back. Ticking the menu entry does not emit triggered, so this does
// not call itself again.
void TChartOpsDlg::SetPickerStyle(int Tag) {
  Tag = platform::NormalSelectionStyle(Tag);
  SetSettingInt(cfgColourPickerStyle, Tag);
  for (auto& pg : Pages)
    for (auto* s : pg.Colours)
      if (s) s->SetSelectionStyle(Tag);
  PickerEntries[static_cast<std::size_t>(Tag)]->setChecked(true);
}

void TChartOpsDlg::PickFont(int PageNo, bool Title) {
  Page& pg = Pages[static_cast<std::size_t>(PageNo)];
  // A reference to the page's working copy, so the assignment at the end is what keeps the choice.
  platform::TFont& f = Title ? pg.Title : pg.Legend;
  std::optional<platform::TFont> chosen;
  if (const auto& fn = FontDialogFn()) {
    chosen = fn(f, this);
  } else {
    bool ok = false;
    const QFont q = QFontDialog::getFont(&ok, boxui::ToQFont(f), this);
    if (ok) {
      // Starts from the present font, so that whatever is not set below keeps its value.
      platform::TFont t = f;
      t.Name = q.family().toStdString();
      // A font sized in pixels reports a point size of -1; the old size then stands.
      if (q.pointSize() > 0) t.Size = q.pointSize();
      t.Bold = q.bold();
      t.Italic = q.italic();
      t.Underline = q.underline();
      chosen = t;
    }
  }
  // Cancelled: the working font and its label stay as they are.
  if (!chosen) return;
  f = *chosen;
  RefreshFontLabels();
}

void TChartOpsDlg::TabChanged(int Index) {
  // The tab bar sends -1 when it has no current tab.
  if (Index < 0 || Index > 2) return;
  // Tab bar and stack are separate widgets and are kept in step here. The swatches come second, as
  // they are painted for the stack's current page.
  PageControl->setCurrentIndex(Index);
  UpdateSwatches();
}

void TChartOpsDlg::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  SetButtonGlyphs(btHelp, btOK, btCancel);
  // Each showing starts on the screen page, whichever tab was open before.
  Tabs->setCurrentIndex(0);
  // The printer's name may be long: its strip's font gives way first.
  if (layout()) layout()->activate();
  Pages[1].Heading->ShrinkFontToFit(30, 6);
}

void TChartOpsDlg::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  SetButtonGlyphs(btHelp, btOK, btCancel);
}

void TChartOpsDlg::keyPressEvent(QKeyEvent* Event) {
  // Escape cancels only with the Enter/Esc preference (through btCancel).
  if (Event->key() == Qt::Key_Escape && !DialogsUseEnterEsc) {
    // QDialog's own handler would reject the dialog on Escape, so the key is used up here and not
    // passed on.
    Event->accept();
    return;
  }
  QDialog::keyPressEvent(Event);
}

// Runs the dialog modally and returns QDialog's result code. The records have already been written
// when it is Accepted.
int ShowChartOptions() {
  TChartOpsDlg dlg;
  return dlg.exec();
}
