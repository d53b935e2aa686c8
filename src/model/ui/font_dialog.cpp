/*
 * Lets the user edit the screen, printer, PDF and RTF fonts with their line spacing, one tab for
 * each group. Buttons, sample labels and the buffered fonts share one index, the page times
 * FontsPerPage plus the row's tag. Fill copies settings and font sets into the controls and the
 * buffer, edits change the buffer and redraw the samples, and Store writes everything back.
 * ShowFontsDialog keeps that order and calls Store only after OK. The exception is the font
 * picker's Apply, which stores a screen font at once.
 */
#include "model/ui/font_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QDrag>
#include <QDropEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <cmath>

#include "core/colours_fonts.h"
#include "core/dates_forms.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/ui/coloured_tabs.h"
#include "core/ui/control_helpers.h"
#include "core/ui/gradient_label.h"
#include "core/ui/main_win.h"
#include "core/ui/message_dialogs.h"

using namespace boxui;

// PrintWidth and BlankLine are held in the unit that Centimetres names, inches when it is false,
// so read them together with that flag.
TRtfLayout RtfLayout;

namespace {

// The tag is the index into this list, the captions below and the settings in ScreenFontSetting,
// so the three must keep the same order.
const char* const kScreenNames[] = {"btsNormal",    "btsNotes",   "btsEmphasis", "btsSection", "btsSubhead",
                                    "btsReference", "btsToolbar", "btsPrjMgr",   "btsDialogs"};
const char* const kScreenCaptions[] = {"Normal",       "Notes",   "Emphasis",    "Section name", "Subhead",
                                       "EC reference", "Toolbar", "Project mgr", "Dialogs"};
// Printer, PDF and RTF in turn, reached with page - 1 because page 0 is the screen.
const char* const kPageNames[][6] = {
    {"btpNormal", "btpNotes", "btpEmphasis", "btpSection", "btpSubhead", "btpReference"},
    {"btPDFnormal", "btPDFnotes", "btPDFemphasis", "btPDFsection", "btPDFsubhead", "btPDFReference"},
    {"btRTFnormal", "btRTFnotes", "btRTFemphasis", "btRTFsection", "btRTFsubhead", "btRTFreference"}};

// A QFont has no colour, so the caller passes the one to keep.
platform::TFont FromQFont(const QFont& f, platform::TColor Colour) {
  return {f.family().toStdString(), f.pointSize(), f.bold(), f.italic(), f.underline(), Colour};
}

TOutputFontSet& SetOfPage(int Page) {
  // Page 0 would end up with the RTF fonts, so loops over the output sets start at page 1.
  return Page == 1 ? PrinterFonts() : Page == 2 ? PdfFonts() : RtfFonts();
}

}  // namespace

int ScreenFontSetting(int Tag) {
  static const int ids[] = {cfgNormalFont, cfgNoteFont,    cfgEmphasisFont, cfgSectionFont, cfgSubheadFont,
                            cfgECRefFont,  cfgToolbarFont, cfgPrjMgrFont,   cfgDialogFont};
  // A tag outside 0 to 8 gives 0 instead of reading past the table.
  return Tag >= 0 && Tag < 9 ? ids[Tag] : 0;
}

std::function<bool(platform::TFont&, const std::function<void(const platform::TFont&)>&)>
    TChangeFontDlg::PickFont =
        [](platform::TFont& Font, const std::function<void(const platform::TFont&)>& Apply) {
          // The font picker is a replaceable function, and EditFont treats an empty one as a
          // cancel.
          QFontDialog dlg(ToQFont(Font), FindMainWindow());
          // The Apply button below is added to the button box of Qt's own dialog, which a native
          // one would not have.
          dlg.setOption(QFontDialog::DontUseNativeDialog);
          if (Apply)
            if (auto* box = dlg.findChild<QDialogButtonBox*>()) {
              // Apply passes the font now showing to the callback and leaves Font alone; Font
              // changes only on OK. The captured references stay valid because the dialog ends
              // before this function returns.
              QPushButton* apply = box->addButton(QDialogButtonBox::Apply);
              QObject::connect(apply, &QPushButton::clicked, &dlg,
                               [&dlg, &Apply, &Font] { Apply(FromQFont(dlg.currentFont(), Font.Color)); });
            }
          if (dlg.exec() != QDialog::Accepted) return false;
          Font = FromQFont(dlg.selectedFont(), Font.Color);
          return true;
        };

TChangeFontDlg::TChangeFontDlg(QWidget* Parent) : QDialog(Parent ? Parent : FindMainWindow()) {
  setObjectName("TChangeFontDlg");
  setWindowTitle("SCREEN, PRINTER, PDF AND RTF FONTS");
  auto* lay = new QVBoxLayout(this);
  TabControl = new QTabBar(this);
  TabControl->setObjectName("TabControl");
  for (const char* t : {"Screen", "Printer", "PDF", "RTF export"}) TabControl->addTab(t);
  if (!GetSettingBool(cfgTabsUseTheme)) UseColouredTabs(TabControl);
  lay->addWidget(TabControl);
  PageControl = new QStackedWidget(this);
  PageControl->setObjectName("PageControl");
  lay->addWidget(PageControl, 1);
  // Tab and page are matched by position, so the pages must be added in the order of the tabs.
  connect(TabControl, &QTabBar::currentChanged, PageControl, &QStackedWidget::setCurrentIndex);

  const std::string printer = DefaultPrinterName();
  const char* labels[] = {"Screen", "Printer", "PDF", "RTF"};
  const char* labelNames[] = {"glScreen", "glPrinter", "glPDF", "glRTF"};
  for (int page = 0; page < PageCount; ++page) {
    auto* w = new QWidget(PageControl);
    w->setObjectName(QString("TabSheet%1").arg(page + 1));
    auto* g = new QGridLayout(w);
    // The screen page has three rows more, for the toolbar, the project manager and the dialogs.
    const int count = page == 0 ? 9 : 6;
    for (int tag = 0; tag < count; ++tag) {
      // FontsPerPage has to be at least 9, or the last screen rows would share slots with the
      // printer's first ones.
      const int i = page * FontsPerPage + tag;
      auto* b = new QPushButton(page == 0 ? kScreenCaptions[tag] : kScreenCaptions[tag], w);
      if (tag == 5) b->setText("EC reference");
      b->setObjectName(page == 0 ? kScreenNames[tag] : kPageNames[page - 1][tag]);
      b->setProperty("Tag", tag);
      // Otherwise Enter on a focused font button would open its font picker rather than act on the
      // dialog.
      b->setAutoDefault(false);
      FontButton[static_cast<std::size_t>(i)] = b;
      auto* l = new QLabel("Sample", w);
      l->setObjectName(QString("FontLab%1").arg(i));
      l->setAcceptDrops(true);
      // The samples serve as both source and target of a drag, which eventFilter handles for all
      // of them.
      l->installEventFilter(this);
      l->setMinimumWidth(260);
      FontLab[static_cast<std::size_t>(i)] = l;
      g->addWidget(b, tag, 0);
      g->addWidget(l, tag, 1);
      connect(b, &QPushButton::clicked, this, [this, page, tag] { EditFont(page, tag); });
    }
    int row = count;
    // Adds a label and its box in the next free row. It moves row on, so the order of the calls is
    // the order on the page.
    auto spin = [&](const char* name, const char* label, int lo, int hi) {
      g->addWidget(new QLabel(label, w), row, 0, Qt::AlignRight);
      auto* s = new QSpinBox(w);
      s->setObjectName(name);
      s->setRange(lo, hi);
      s->setSingleStep(5);
      g->addWidget(s, row++, 1, Qt::AlignLeft);
      return s;
    };
    if (page == 0) {
      aseLineSpacePC = spin("aseLineSpacePC", "Line spacing: ", 50, 150);
      aseBlankLinePC = spin("aseBlankLinePC", "%   Blank line:", 0, 100);
      sbResetScreenFonts = new QPushButton("Reset", w);
      sbResetScreenFonts->setObjectName("sbResetScreenFonts");
      sbResetScreenFonts->setToolTip("Resets all fonts to default except PM and Toolbar");
      sbResetScreenFonts->setAutoDefault(false);
      g->addWidget(sbResetScreenFonts, row++, 0);
      connect(sbResetScreenFonts, &QPushButton::clicked, this, [this] { ResetScreenFonts(); });
      auto* note = new QLabel("You can change font sizes using the Ctrl+Plus/Minus keys", w);
      note->setObjectName("StaticText1");
      g->addWidget(note, row++, 0, 1, 2);
    } else if (page == 1) {
      lPrinterName = new QLabel(QString::fromStdString("Printer: " + printer), w);
      lPrinterName->setObjectName("lPrinterName");
      g->addWidget(lPrinterName, row++, 0, 1, 2);
      asePtrLineSpacePC = spin("asePtrLineSpacePC", "Line spacing:", 50, 150);
      asePtrBlankLinePC = spin("asePtrBlankLinePC", "Blank line:", 0, 100);
    } else if (page == 2) {
      asePDFLineSpacePC = spin("asePDFLineSpacePC", "Line spacing:", 50, 150);
      asePDFBlankLinePC = spin("asePDFBlankLinePC", "Blank line:", 0, 100);
    } else {
      // Like spin, but with a unit list beside the box; the list is handed back through the unit
      // reference.
      auto dspin = [&](const char* name, const char* label, const char* hint, double lo, double hi,
                       QComboBox*& unit, const char* unitName) {
        g->addWidget(new QLabel(label, w), row, 0, Qt::AlignRight);
        auto* s = new QDoubleSpinBox(w);
        s->setObjectName(name);
        s->setRange(lo, hi);
        s->setToolTip(hint);
        unit = new QComboBox(w);
        unit->setObjectName(unitName);
        unit->addItems({" in.", " cm."});
        auto* r = new QHBoxLayout;
        r->addWidget(s);
        r->addWidget(unit);
        r->addStretch(1);
        g->addLayout(r, row++, 1);
        return s;
      };
      aseRTFPrintWidth = dspin("aseRTFPrintWidth", "Print width:", "Actual width of output excluding margins",
                               0, 60, coRTFPWUnit, "coRTFPWUnit");
      aseRTFBlankLine = dspin("aseRTFBlankLine", "Blank line:", "Actual height of blank line", 0, 60,
                              coRTFBLUnit, "coRTFBLUnit");
      // Both lists call SetUnit, which keeps them on the same unit and converts both values.
      for (QComboBox* c : {coRTFPWUnit, coRTFBLUnit})
        connect(c, &QComboBox::currentIndexChanged, this, [this](int i) { SetUnit(i == 1); });
    }
    g->setRowStretch(row, 1);
    auto* gl = new TGradientLabel(
        QString::fromStdString(page == 1 && !printer.empty() ? "Printer (" + printer + ")" : labels[page]),
        w);
    gl->setObjectName(labelNames[page]);
    QFont lf = gl->font();
    lf.setPointSize(14);
    lf.setBold(true);
    gl->setFont(lf);
    // The four tab colours must be consecutive settings starting at cfgTabColour0.
    const platform::TColor tab = LightenColor(GetSettingColor(cfgTabColour0 + page), 7);
    gl->SetColours(tab, tab, ContrastTextColor(tab, tab));
    // Placed last, when row is known, so that the label runs down the full height of the page.
    g->addWidget(gl, 0, 2, row + 1, 1);
    PageControl->addWidget(w);
  }
  TDialogButtons b = MakeDialogButtons(this, 100054);
  lay->addLayout(b.Row);
  FontButton[0]->setFocus();
}

void TChangeFontDlg::Fill() {
  aseLineSpacePC->setValue(GetSettingInt(cfgLineSpacingPercent));
  aseBlankLinePC->setValue(GetSettingInt(cfgBlankLinePercent));
  asePtrLineSpacePC->setValue(GetSettingInt(cfgPrinterLineSpacingPercent));
  asePtrBlankLinePC->setValue(GetSettingInt(cfgPrinterBlankLinePercent));
  asePDFLineSpacePC->setValue(GetSettingInt(cfgPdfLineSpacingPercent));
  asePDFBlankLinePC->setValue(GetSettingInt(cfgPdfBlankLinePercent));
  for (int tag = 0; tag < 9; ++tag)
    ApplyFontSetting(ScreenFontSetting(tag), &BufferFont[static_cast<std::size_t>(tag)]);
  // The output sets fill only the first OutputFontCount slots of their page.
  for (int page = 1; page < PageCount; ++page)
    for (int tag = 0; tag < OutputFontCount; ++tag)
      BufferFont[static_cast<std::size_t>(page * FontsPerPage + tag)] =
          SetOfPage(page)[static_cast<std::size_t>(tag)];
  unitCm_ = RtfLayout.Centimetres;
  for (QComboBox* c : {coRTFPWUnit, coRTFBLUnit}) {
    // Signals are held back so that choosing the stored unit does not pass for a choice by the
    // user, which would run SetUnit.
    c->blockSignals(true);
    c->setCurrentIndex(unitCm_ ? 1 : 0);
    c->blockSignals(false);
  }
  // The box rounds to its number of decimals, so this is set before the values go in.
  for (QDoubleSpinBox* s : {aseRTFPrintWidth, aseRTFBlankLine}) s->setDecimals(unitCm_ ? 1 : 2);
  aseRTFPrintWidth->setValue(RtfLayout.PrintWidth);
  aseRTFBlankLine->setValue(RtfLayout.BlankLine);
  ShowSamples();
}

void TChangeFontDlg::Store() {
  SetSettingInt(cfgLineSpacingPercent, aseLineSpacePC->value());
  SetSettingInt(cfgBlankLinePercent, aseBlankLinePC->value());
  SetSettingInt(cfgPrinterLineSpacingPercent, asePtrLineSpacePC->value());
  SetSettingInt(cfgPrinterBlankLinePercent, asePtrBlankLinePC->value());
  SetSettingInt(cfgPdfLineSpacingPercent, asePDFLineSpacePC->value());
  SetSettingInt(cfgPdfBlankLinePercent, asePDFBlankLinePC->value());
  // All nine screen fonts are written, changed or not. The output sets below are written through
  // the reference SetOfPage returns, so the shared sets change at once.
  for (int tag = 0; tag < 9; ++tag)
    StoreFontSetting(ScreenFontSetting(tag), BufferFont[static_cast<std::size_t>(tag)]);
  for (int page = 1; page < PageCount; ++page)
    for (int tag = 0; tag < OutputFontCount; ++tag)
      SetOfPage(page)[static_cast<std::size_t>(tag)] =
          BufferFont[static_cast<std::size_t>(page * FontsPerPage + tag)];
  // Either list would do, as SetUnit keeps the two alike.
  RtfLayout.Centimetres = coRTFPWUnit->currentIndex() == 1;
  RtfLayout.PrintWidth = static_cast<float>(aseRTFPrintWidth->value());
  RtfLayout.BlankLine = static_cast<float>(aseRTFBlankLine->value());
}

void TChangeFontDlg::ShowSamples() {
  for (std::size_t i = 0; i < FontLab.size(); ++i) {
    // Slots beyond an output page's six rows have no label.
    if (!FontLab[i]) continue;
    const platform::TFont& f = BufferFont[i];
    FontLab[i]->setFont(ToQFont(f));
    FontLab[i]->setText(QString::fromStdString(f.Name + " " + std::to_string(f.Size) + " "));
  }
}

void TChangeFontDlg::EditFont(int Page, int Tag) {
  // A reference into the buffer: what PickFont accepts is in place at once, but reaches the
  // settings only through Store.
  platform::TFont& f = BufferFont[static_cast<std::size_t>(Page * FontsPerPage + Tag)];
  std::function<void(const platform::TFont&)> apply;
  if (Page == 0 && Tag <= 6)
    // Apply stores the font being edited, into its own setting, and shows it.
    apply = [Tag](const platform::TFont& Font) {
      // This goes into the settings at once, so a later Cancel does not undo it. Tags 7 and 8 and
      // the output pages get no Apply.
      StoreFontSetting(ScreenFontSetting(Tag), Font);
      if (TMainWin* w = MainWin()) w->RefreshViewers();
    };
  if (!PickFont || !PickFont(f, apply)) return;
  // The toolbar, project manager and dialog fonts always take the window text colour, whatever
  // colour the buffer held before.
  if (Page == 0 && Tag >= 6) f.Color = platform::StyleFontColor(platform::sfWindowTextNormal);
  ShowSamples();
}

void TChangeFontDlg::ResetScreenFonts() {
  const std::string family = OutputFontFamily();
  // One row for each tag from 0 to 5, Normal to the code reference.
  const struct {
    int size;
    bool bold, italic;
  } std6[] = {{11, false, false}, {11, false, true}, {11, true, false},
              {12, true, false},  {14, true, false}, {8, true, false}};
  for (int tag = 0; tag < 6; ++tag) {
    // Colours are left as they are; only face, size and style go back to the defaults.
    platform::TFont& f = BufferFont[static_cast<std::size_t>(tag)];
    f.Name = family;
    f.Size = std6[tag].size;
    f.Bold = std6[tag].bold;
    f.Italic = std6[tag].italic;
    f.Underline = false;
  }
  // Tag 8 is the dialog font. Tags 6 and 7, the toolbar and project manager, are passed over, as
  // the button's hint says.
  BufferFont[8] = DefaultUIFont();
  ShowSamples();
}

void TChangeFontDlg::ChangeOutputSizes(int Delta) {
  for (int tag = 0; tag < 6; ++tag) {
    platform::TFont& f = BufferFont[static_cast<std::size_t>(tag)];
    // A font that would fall to size 0 or less keeps its size while the others still change, so
    // repeated steps down can alter their proportions.
    if (f.Size + Delta > 0) f.Size += Delta;
  }
  ShowSamples();
}

void TChangeFontDlg::SetUnit(bool Centimetres) {
  // Setting a unit that is already in force must not convert the values again.
  if (Centimetres == unitCm_) return;
  unitCm_ = Centimetres;
  for (QComboBox* c : {coRTFPWUnit, coRTFBLUnit}) {
    c->blockSignals(true);
    c->setCurrentIndex(Centimetres ? 1 : 0);
    c->blockSignals(false);
  }
  for (QDoubleSpinBox* s : {aseRTFPrintWidth, aseRTFBlankLine}) {
    // The value is read before the decimals change, or it would be rounded in the old unit first.
    // 6.25 in. becomes 15.875 and shows as 15.9 cm; going back gives 6.26 in., so switching to and
    // fro can shift a value slightly.
    const double v = Centimetres ? s->value() * 2.54 : s->value() / 2.54;
    s->setDecimals(Centimetres ? 1 : 2);
    s->setValue(v);
  }
}

void TChangeFontDlg::DropFace(int From, int To) {
  // Only the face is carried over; the target keeps its size, style and colour.
  BufferFont[static_cast<std::size_t>(To)].Name = BufferFont[static_cast<std::size_t>(From)].Name;
  ShowSamples();
}

void TChangeFontDlg::keyPressEvent(QKeyEvent* Event) {
  const bool ctrl = Event->modifiers() & Qt::ControlModifier;
  const bool keypad = Event->modifiers() & Qt::KeypadModifier;
  if (ctrl && keypad && Event->key() == Qt::Key_Plus && PageControl->currentIndex() == 0) {
    ChangeOutputSizes(1);
    return;
  }
  if (ctrl && keypad && Event->key() == Qt::Key_Minus) {
    ChangeOutputSizes(-1);
    return;
  }
  // Other keys go on to QDialog, which deals with Enter and Esc.
  QDialog::keyPressEvent(Event);
}

bool TChangeFontDlg::eventFilter(QObject* Watched, QEvent* Event) {
  auto* label = qobject_cast<QLabel*>(Watched);
  const auto it = std::find(FontLab.begin(), FontLab.end(), label);
  // The null test matters: empty slots in FontLab are null too, so a watched object that is no
  // label would otherwise match one of them.
  if (!label || it == FontLab.end()) return QDialog::eventFilter(Watched, Event);
  const int index = static_cast<int>(it - FontLab.begin());
  switch (Event->type()) {
    case QEvent::MouseButtonPress: {
      auto* drag = new QDrag(label);
      auto* mime = new QMimeData;
      // The drag carries the source's index as text, so the sample in slot 3 sends "3", under a
      // format name of the program's own.
      mime->setData("application/x-lintora-sample", QByteArray::number(index));
      drag->setMimeData(mime);
      // This waits until the drag ends; the drop on another sample is handled by this same filter
      // meanwhile.
      drag->exec(Qt::CopyAction);
      return true;
    }
    case QEvent::DragEnter: {
      auto* e = static_cast<QDragEnterEvent*>(Event);
      // Other drags, such as text from another program, are not accepted, so they bring no drop
      // here.
      if (e->mimeData()->hasFormat("application/x-lintora-sample")) e->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(Event);
      DropFace(e->mimeData()->data("application/x-lintora-sample").toInt(), index);
      e->acceptProposedAction();
      return true;
    }
    default:
      return QDialog::eventFilter(Watched, Event);
  }
}

int ShowFontsDialog() {
  TChangeFontDlg dlg;
  // The controls and the buffer have no stored values until Fill, so it must run before the dialog
  // is shown and before any Store.
  dlg.Fill();
  PrepareDialog(&dlg);
  // The buffer goes with the dialog, so Cancel drops the edits that were not applied from the font
  // picker.
  if (dlg.exec() != QDialog::Accepted) return platform::mrCancel;
  dlg.Store();
  return platform::mrOk;
}
