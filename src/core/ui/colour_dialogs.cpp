/*
 * Two modal dialogs for colours kept in the settings: window, flash, hint and tab colours in one,
 * drawing colours with font and border width in the other. EditWindowColours and EditConnColours
 * copy the settings into the dialog, run it and write the values back on OK, so the dialogs work
 * on copies. Some changes are stored without waiting for OK: the picker style from the right-click
 * menu, and corrections made to the hint colours or the font size before a dialog opens. In the
 * window dialog LightSet and DarkSet record that a default set was applied untouched, which
 * decides the message sent to the main form after OK.
 */
#include "core/ui/colour_dialogs.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/colour_choices.h"
#include "core/colours_fonts.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/colour_selector.h"
#include "core/ui/control_helpers.h"
#include "core/ui/message_dialogs.h"

using namespace boxui;

using platform::TColor;

namespace {

// The position in the list is the style number: it is stored as the action's data, compared with
// the setting and passed to Set. Each connection holds its own copy of Set, so the caller's
// function object need not outlive the call.
QMenu* PickerStyleMenu(QWidget* Owner, const std::function<void(int)>& Set) {
  auto* m = new QMenu(Owner);
  m->setObjectName("PopupMenu1");
  const char* names[] = {"Palette", "Hex Picker", "Spectrum"};
  for (int i = 0; i < 3; ++i) {
    QAction* a = m->addAction(names[i]);
    a->setCheckable(true);
    a->setData(i);
    a->setChecked(GetSettingInt(cfgColourPickerStyle) == i);
    QObject::connect(a, &QAction::triggered, Owner, [i, Set] { Set(i); });
  }
  return m;
}

// The entries are not in an exclusive group, so a click toggles just the one clicked. This clears
// the others, and ticks the current style again if the user chose it a second time.
void CheckStyleEntry(QMenu* M, int Style) {
  for (QAction* a : M->actions()) a->setChecked(a->data().toInt() == Style);
}

// The tab colours' bar: each tab in its working colour with "-n-" centred.
class TTabColourBar : public QTabBar {
public:
  // Holds a reference to the colours and a pointer to the check box, not copies, so each paint
  // sees the dialog's working values. Both must stay alive as long as the bar can paint, and a
  // change of colour needs an update() to become visible.
  TTabColourBar(QWidget* Parent, const std::array<TColor, 8>& Colours, const QCheckBox* Themed)
      : QTabBar(Parent), colours_(Colours), themed_(Themed) {}

protected:
  void paintEvent(QPaintEvent* E) override {
    // With theme colours on, or without a check box, the tabs are drawn the standard way.
    if (!themed_ || themed_->isChecked()) return QTabBar::paintEvent(E);
    QPainter p(this);
    for (int i = 0; i < count(); ++i) {
      QRect r = tabRect(i);
      // Unselected tabs are drawn 2 pixels smaller at the left, top and bottom, which makes the
      // current one stand out.
      if (i != currentIndex()) r.adjust(2, 2, 0, -2);
      // The array has eight entries, so the bar must not be given more than eight tabs.
      const TColor c = colours_[static_cast<std::size_t>(i)];
      p.fillRect(r, ToQColor(c));
      // Black text on light colours and white on dark ones keeps the number readable.
      p.setPen(ToQColor(IsLightColor(c) ? platform::clBlack : platform::clWhite));
      p.drawText(QRect(r.x(), r.y() + 7, r.width(), r.height() - 7), Qt::AlignHCenter | Qt::AlignTop,
                 QString("-%1-").arg(i + 1));
    }
  }

private:
  const std::array<TColor, 8>& colours_;
  const QCheckBox* themed_;
};

}  // namespace

// ---------------------------------------------------------------- window colours

TWinColorDialog::TWinColorDialog(QWidget* Parent) : QDialog(Parent ? Parent : FindMainWindow()) {
  setObjectName("TWinColorDialog");
  setWindowTitle("Window Colours");
  setToolTip("Right-click for colour picker options");
  const int style = GetSettingInt(cfgColourPickerStyle);
  auto* lay = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  for (std::size_t i = 0; i < WindowKinds.size(); ++i) {
    auto* s = new TColourSelector(this, style);
    s->setObjectName(WindowKinds[i].Name);
    s->setToolTip(WindowKinds[i].Caption);
    // Kinds and WindowKinds share one index throughout the dialog. Kinds has room for 13, so
    // WindowKinds must not grow beyond that without it.
    Kinds[i] = s;
    // Seven rows to a block, and two grid columns to a block for label and selector: i = 9 goes to
    // row 2, column 2.
    const int row = static_cast<int>(i % 7), col = static_cast<int>(i / 7) * 2;
    auto* l = new QLabel(QString(WindowKinds[i].Caption) + ": ", this);
    grid->addWidget(l, row, col, Qt::AlignRight);
    grid->addWidget(s, row, col + 1);
    connect(s, &TColourSelector::Chosen, this, [this, i](int Index) {
      // Entry 0 brings back the colour still stored in the settings, not a built-in default.
      if (Index == 0) Kinds[i]->SetColour(GetSettingColor(WindowKinds[i].Setting));
      // One colour picked by hand means the set is no longer a pure light or dark default, so no
      // font message will follow on OK.
      LightSet = DarkSet = false;
    });
  }
  lay->addLayout(grid);
  // Builds one labelled row and sets the two member pointers through the reference parameters a
  // and b.
  auto pair = [this](const char* label, const char* n1, const char* n2, TColourSelector*& a,
                     TColourSelector*& b) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, this));
    a = new TColourSelector(this, GetSettingInt(cfgColourPickerStyle));
    a->setObjectName(n1);
    b = new TColourSelector(this, GetSettingInt(cfgColourPickerStyle));
    b->setObjectName(n2);
    row->addWidget(a);
    row->addWidget(b);
    row->addStretch(1);
    for (TColourSelector* s : {a, b})
      connect(s, &TColourSelector::Chosen, this, [this] { LightSet = DarkSet = false; });
    return row;
  };
  lay->addLayout(pair("Flash messages:", "acsFlash1", "acsFlash2", acsFlash1, acsFlash2));
  lay->addLayout(pair("Hints:", "acsHint1", "acsHint2", acsHint1, acsHint2));
  auto* defaults = new QHBoxLayout;
  btSetLightColors = new QPushButton("Light defaults", this);
  btSetLightColors->setObjectName("btSetLightColors");
  btSetDarkColors = new QPushButton("Dark defaults", this);
  btSetDarkColors->setObjectName("btSetDarkColors");
  for (QPushButton* b : {btSetLightColors, btSetDarkColors}) {
    // Without this, Enter could press a defaults button and replace the colours instead of
    // accepting the dialog.
    b->setAutoDefault(false);
    defaults->addWidget(b);
  }
  defaults->addStretch(1);
  lay->addLayout(defaults);
  connect(btSetLightColors, &QPushButton::clicked, this, &TWinColorDialog::SetLightDefaults);
  connect(btSetDarkColors, &QPushButton::clicked, this, &TWinColorDialog::SetDarkDefaults);

  // Tab colours.
  auto* tabs = new QWidget(this);
  tabs->setObjectName("pnTabColours");
  auto* tl = new QGridLayout(tabs);
  tl->addWidget(new QLabel("Tab colours:", tabs), 0, 0);
  // Made before the bar, which needs its pointer, although it is placed in the grid later.
  cbThemeTabs = new QCheckBox("Tabs use current theme", tabs);
  cbThemeTabs->setObjectName("cbThemeTabs");
  auto* bar = new TTabColourBar(tabs, TabColours, cbThemeTabs);
  pcTabColours = bar;
  pcTabColours->setObjectName("pcTabColours");
  for (int i = 1; i <= 8; ++i) pcTabColours->addTab(QString::number(i));
  tl->addWidget(pcTabColours, 1, 0, 1, 3);
  acsTabs = new TColourSelector(tabs, style);
  acsTabs->setObjectName("acsTabs");
  tl->addWidget(acsTabs, 2, 0);
  btSetTabColours = new QPushButton("Use defaults", tabs);
  btSetTabColours->setObjectName("btSetTabColours");
  btSetTabColours->setAutoDefault(false);
  tl->addWidget(btSetTabColours, 2, 1);
  tl->addWidget(cbThemeTabs, 2, 2);
  lay->addWidget(tabs);
  // Connected only after the tabs were added: the first addTab emits currentChanged, and
  // ShowTabColour would then use acsTabs before it exists.
  connect(pcTabColours, &QTabBar::currentChanged, this, [this] { ShowTabColour(); });
  connect(acsTabs, &TColourSelector::Chosen, this, [this](int Index) {
    // Only the working copy changes here; the settings follow on OK. Entry 0 restores the tab's
    // default, with a value of its own for the eighth tab (page 7), whereas the "Use defaults"
    // button takes TabColourDefault for each tab.
    const int page = pcTabColours->currentIndex();
    TabColours[static_cast<std::size_t>(page)] =
        Index == 0 ? (page == 7 ? TabColourFirstEntry8 : TabColourDefault(page)) : acsTabs->Colour();
    ShowTabColour();
  });
  connect(btSetTabColours, &QPushButton::clicked, this, [this] {
    for (int i = 0; i < 8; ++i) TabColours[static_cast<std::size_t>(i)] = TabColourDefault(i);
    ShowTabColour();
  });
  connect(cbThemeTabs, &QCheckBox::toggled, this, [this] { ThemeTabsChanged(); });

  TDialogButtons b = MakeDialogButtons(this, 100055, "O&K");
  lay->addLayout(b.Row);
  PopupMenu = PickerStyleMenu(this, [this](int s) { SetPickerStyle(s); });
  setContextMenuPolicy(Qt::CustomContextMenu);
  // The point arrives relative to the dialog, and popup wants screen coordinates.
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu->popup(mapToGlobal(p)); });
}

// The search goes through nested widgets too, so it also finds acsTabs, which sits in the tab
// colours panel.
QList<TColourSelector*> TWinColorDialog::Selectors() const { return findChildren<TColourSelector*>(); }

// Stored at once, so the chosen style stays even if the dialog is cancelled.
void TWinColorDialog::SetPickerStyle(int Style) {
  SetSettingInt(cfgColourPickerStyle, Style);
  for (TColourSelector* s : Selectors()) s->SetStyle(Style);
  CheckStyleEntry(PopupMenu, Style);
}

void TWinColorDialog::SetLightDefaults() {
  // The start-up defaults of the window colours, without touching the settings.
  const std::array<TColor, 19> light{0xF9E7F9, 0xF5EED9, 0xF4F7F5, 0xC9F3EE, 0xFFFFE1, 0xDAD8F1, 0xEAEEF4,
                                     0xFCEEE9, 0xE3F8E2, 0xE0FEFE, 0xFADBBE, 0xFFF0F0, 0xFFE0E0, 0xFEB4C2,
                                     0xFADBBE, 0xF4F7F5, 0xC0C0C0, 0xFFFFFF, 0xFFFFFF};
  // The table is indexed by the distance of a kind's setting from cfgFirstWinColour, not by i: a
  // setting three after the first takes light[3], 0xC9F3EE. That distance must stay between 0 and
  // 18.
  for (std::size_t i = 0; i < WindowKinds.size(); ++i)
    Kinds[i]->SetColour(light[static_cast<std::size_t>(WindowKinds[i].Setting - cfgFirstWinColour)]);
  acsFlash1->SetColour(0xFFE0E0);
  acsFlash2->SetColour(0xFEB4C2);
  acsHint1->SetColour(0xC0C0C0);
  acsHint2->SetColour(0xFFFFFF);
  // Each defaults button sets its own flag and clears the other, so at most one of the two font
  // messages is sent.
  LightSet = true;
  DarkSet = false;
}

void TWinColorDialog::SetDarkDefaults() {
  // Only the window kinds have dark values; the flash and hint colours stay as they are.
  for (std::size_t i = 0; i < WindowKinds.size(); ++i) Kinds[i]->SetColour(WindowKinds[i].Dark);
  DarkSet = true;
  LightSet = false;
}

void TWinColorDialog::ShowTabColour() {
  const int page = pcTabColours->currentIndex();
  // While the theme is used, the selector keeps the colour that ThemeTabsChanged gave it. An index
  // of -1, no current tab, must not reach the array.
  if (!cbThemeTabs->isChecked() && page >= 0) acsTabs->SetColour(TabColours[static_cast<std::size_t>(page)]);
  // The bar reads the colours only while painting, so it has to be told to repaint.
  pcTabColours->update();
}

void TWinColorDialog::ThemeTabsChanged() {
  const bool themed = cbThemeTabs->isChecked();
  // Shows the theme's colour in the disabled selector. TabColours is untouched, so clearing the
  // box brings the user's own colours back through ShowTabColour.
  if (themed) acsTabs->SetColour(GetSettingColor(cfgWinColourOther));
  btSetTabColours->setEnabled(!themed);
  acsTabs->setEnabled(!themed);
  cbThemeTabs->setToolTip(themed ? "Uncheck to choose your own tab colours"
                                 : "Check to choose use theme tab colours");
  ShowTabColour();
}

int EditWindowColours() {
  // Two zeros count as hint colours not set yet. The replacements go straight into the settings
  // and so remain after Cancel.
  if (GetSettingColor(cfgHintColourFrom) == 0 && GetSettingColor(cfgHintColourTo) == 0) {
    SetSettingColor(cfgHintColourFrom, 0xC0C0C0);
    SetSettingColor(cfgHintColourTo, 0xFFFFFF);
  }
  TWinColorDialog dlg;
  for (std::size_t i = 0; i < WindowKinds.size(); ++i)
    dlg.Kinds[i]->SetColour(GetSettingColor(WindowKinds[i].Setting));
  dlg.acsFlash1->SetColour(GetSettingColor(cfgWinColourFlashFrom));
  dlg.acsFlash2->SetColour(GetSettingColor(cfgWinColourFlashTo));
  dlg.acsHint1->SetColour(GetSettingColor(cfgHintColourFrom));
  dlg.acsHint2->SetColour(GetSettingColor(cfgHintColourTo));
  for (int i = 0; i < 8; ++i)
    dlg.TabColours[static_cast<std::size_t>(i)] = GetSettingColor(cfgTabColour0 + i);
  dlg.cbThemeTabs->setChecked(GetSettingBool(cfgTabsUseTheme));
  // setChecked signals only a change, and a new box is unchecked, so a false setting would leave
  // the controls unprepared without this call. TabColours must be filled before it.
  dlg.ThemeTabsChanged();
  PrepareDialog(&dlg);
  // Leaving here skips every store below, and dlg with its working colours is simply dropped.
  if (dlg.exec() != QDialog::Accepted) return platform::mrCancel;
  for (std::size_t i = 0; i < WindowKinds.size(); ++i)
    SetSettingColor(WindowKinds[i].Setting, dlg.Kinds[i]->Colour());
  // The first flash colour goes to three settings and the second to two; they have to be written
  // together to stay equal.
  SetSettingColor(cfgWinColourFlashFrom, dlg.acsFlash1->Colour());
  SetSettingColor(cfgWinColour35, dlg.acsFlash1->Colour());
  SetSettingColor(cfgFlashColour, dlg.acsFlash1->Colour());
  SetSettingColor(cfgWinColourFlashTo, dlg.acsFlash2->Colour());
  SetSettingColor(cfgFlashColourTo, dlg.acsFlash2->Colour());
  SetSettingColor(cfgHintColourFrom, dlg.acsHint1->Colour());
  SetSettingColor(cfgHintColourTo, dlg.acsHint2->Colour());
  for (int i = 0; i < 8; ++i) SetSettingColor(cfgTabColour0 + i, dlg.TabColours[static_cast<std::size_t>(i)]);
  SetSettingBool(cfgTabsUseTheme, dlg.cbThemeTabs->isChecked());
  // Light page backgrounds want dark output fonts, and dark ones light fonts.
  if (dlg.LightSet) SendToMainForm(WM_APP_DARKFONTCOLOURS, 0, 0);
  if (dlg.DarkSet) SendToMainForm(WM_APP_LIGHTFONTCOLOURS, 0, 0);
  return platform::mrOk;
}

// ---------------------------------------------------------------- drawing colours

std::function<bool(platform::TFont& Font)> TConnColorDialog::PickFont = [](platform::TFont& Font) {
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, ToQFont(Font), nullptr, "Text and dimension font");
  // On Cancel the caller's font stays as it was.
  if (!ok) return false;
  Font.Name = f.family().toStdString();
  Font.Size = f.pointSize();
  Font.Bold = f.bold();
  Font.Italic = f.italic();
  Font.Underline = f.underline();
  return true;
};

TConnColorDialog::TConnColorDialog(QWidget* Parent) : QDialog(Parent ? Parent : FindMainWindow()) {
  setObjectName("TConnColorDialog");
  setWindowTitle("Splice/Connection Diagram Colours");
  const int style = GetSettingInt(cfgColourPickerStyle);
  auto* lay = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  // n is the drawing colour's number as DrawingColourDefault expects it, from 1; the arrays use n
  // - 1. Number 9 lands in row 1, column 2.
  for (int n = 1; n <= 14; ++n) {
    auto* s = new TColourSelector(this, style);
    s->setObjectName(QString("acs%1").arg(n));
    s->setProperty("Tag", n);
    Selectors[static_cast<std::size_t>(n - 1)] = s;
    const int row = (n - 1) % 7, col = (n - 1) / 7 * 2;
    grid->addWidget(new QLabel(DrawingColourLabels[static_cast<std::size_t>(n - 1)], this), row, col,
                    Qt::AlignRight);
    grid->addWidget(s, row, col + 1);
    connect(s, &TColourSelector::Chosen, this, [this, n, s](int Index) {
      // The default is worked out from the colours now in the dialog. Colours() reads all 14
      // selectors, so this may run only once the loop has created them all.
      if (Index == 0) s->SetColour(DrawingColourDefault(n, Colours()));
    });
  }
  lay->addLayout(grid);
  auto* row = new QHBoxLayout;
  btMono = new QPushButton("Mono defaults", this);
  btMono->setObjectName("btMono");
  btColor = new QPushButton("Colour defaults", this);
  btColor->setObjectName("btColor");
  for (QPushButton* b : {btMono, btColor}) {
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  row->addStretch(1);
  row->addWidget(new QLabel("Border width:", this));
  asePtrBorderWidth = new QSpinBox(this);
  asePtrBorderWidth->setObjectName("asePtrBorderWidth");
  asePtrBorderWidth->setRange(0, 20);
  asePtrBorderWidth->setToolTip("Border width in pixels (0=none)");
  row->addWidget(asePtrBorderWidth);
  lay->addLayout(row);
  auto* fontRow = new QHBoxLayout;
  btLegend = new QPushButton("Text and dimension font", this);
  btLegend->setObjectName("btLegend");
  btLegend->setAutoDefault(false);
  stFontName = new QLabel(this);
  stFontName->setObjectName("stFontName");
  fontRow->addWidget(btLegend);
  fontRow->addWidget(stFontName, 1);
  lay->addLayout(fontRow);
  connect(btMono, &QPushButton::clicked, this, [this] { SetColours(MonoDrawingColours()); });
  // Colours() is read before SetColours replaces anything, so the new defaults derive from what
  // was on show.
  connect(btColor, &QPushButton::clicked, this, [this] { SetColours(DrawingColourDefaults(Colours())); });
  connect(btLegend, &QPushButton::clicked, this, [this] {
    // An empty PickFont makes the button do nothing. After a successful choice the text colour is
    // set to black, whatever the font carried before.
    if (PickFont && PickFont(LegendFont)) {
      LegendFont.Color = platform::clBlack;
      ShowFontName();
    }
  });
  TDialogButtons b = MakeDialogButtons(this, 100055);
  lay->addLayout(b.Row);
  PopupMenu = PickerStyleMenu(this, [this](int s) { SetPickerStyle(s); });
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu->popup(mapToGlobal(p)); });
}

// Element i belongs to colour number i + 1, the same order that SetColours and the settings loops
// use.
std::array<TColor, 14> TConnColorDialog::Colours() const {
  std::array<TColor, 14> c{};
  for (std::size_t i = 0; i < 14; ++i) c[i] = Selectors[i]->Colour();
  return c;
}

void TConnColorDialog::SetColours(const std::array<TColor, 14>& C) {
  for (std::size_t i = 0; i < 14; ++i) Selectors[i]->SetColour(C[i]);
}

void TConnColorDialog::ShowFontName() {
  // The label is drawn in the chosen font itself and so serves as a sample, with text such as
  // "Arial 10".
  stFontName->setFont(ToQFont(LegendFont));
  stFontName->setText(QString::fromStdString(LegendFont.Name + " " + std::to_string(LegendFont.Size)));
}

void TConnColorDialog::SetPickerStyle(int Style) {
  SetSettingInt(cfgColourPickerStyle, Style);
  for (TColourSelector* s : Selectors) s->SetStyle(Style);
  CheckStyleEntry(PopupMenu, Style);
}

int EditConnColours() {
  platform::TFont font;
  ApplyFontSetting(cfgConnDwgFont, &font);
  if (font.Size > 14) {
    // Larger text does not fit the drawings' dimension lines.
    font.Size = 14;
    // An 18 point font becomes 14 here and is stored before the dialog opens, so Cancel does not
    // bring the larger size back.
    StoreFontSetting(cfgConnDwgFont, font);
  }
  TConnColorDialog dlg;
  dlg.LegendFont = font;
  dlg.ShowFontName();
  dlg.asePtrBorderWidth->setValue(GetSettingInt(cfgConnDwgBorder));
  // Reading starts at setting 4055 for n = 1, while the loop after OK starts at
  // cfgDwgColourSupportSection. Both must mean the same 14 consecutive settings, or colours would
  // be saved under other numbers than they were read from.
  for (int n = 1; n <= 14; ++n)
    dlg.Selectors[static_cast<std::size_t>(n - 1)]->SetColour(GetSettingColor(4054 + n));
  PrepareDialog(&dlg);
  if (dlg.exec() != QDialog::Accepted) return platform::mrCancel;
  const auto c = dlg.Colours();
  for (int n = 1; n <= 14; ++n)
    SetSettingColor(cfgDwgColourSupportSection + n - 1, c[static_cast<std::size_t>(n - 1)]);
  StoreFontSetting(cfgConnDwgFont, dlg.LegendFont);
  SetSettingInt(cfgConnDwgBorder, dlg.asePtrBorderWidth->value());
  return platform::mrOk;
}
