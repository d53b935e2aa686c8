/*
 * Builds a tool button whose icon shows the selected colour and whose popup menu holds one panel:
 * a caption button for entry 0, a picker in one of three styles, and a button for the colour
 * dialog. Clicks in the panel close the menu, then go through ChooseEntry or ChooseSpectrum, which
 * both hand the colour to Take to be stored, shown and signalled. Changing the style or entry 0
 * discards the panel and builds another. The dialog function is shared by all selectors of the
 * process.
 */
#include "platform/ui/colour_selector.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <cmath>

#include "platform/ui/qt_canvas.h"

namespace platform {

namespace {

// The static is made on first use, so no order of start-up matters; while it is empty, ChooseEntry
// uses QColorDialog.
TColourSelector::TColourDialogFn& ColourDialogFn() {
  static TColourSelector::TColourDialogFn fn;
  return fn;
}

QIcon SwatchIcon(TColor Colour, int Size) {
  QPixmap pm(Size, Size);
  pm.fill(ToQColor(Colour));
  QPainter p(&pm);
  p.setPen(Qt::darkGray);
  // A one-pixel outline covers one pixel more than the size given to drawRect, so a 16 pixel icon
  // needs 15 to keep its border inside.
  p.drawRect(0, 0, Size - 1, Size - 1);
  return QIcon(pm);
}

constexpr int kCell = 16;  // swatch cell in pixels

// Style 0: 5 rows of 8 swatch buttons.
class PaletteGrid : public QWidget {
public:
  PaletteGrid(std::function<void(int)> Pick, QWidget* Parent) : QWidget(Parent) {
    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int e = ColourEntryFirst; e <= ColourEntryLast; ++e) {
      auto* b = new QToolButton(this);
      b->setObjectName(QStringLiteral("entry%1").arg(e));
      b->setAutoRaise(true);
      b->setIcon(SwatchIcon(PaletteEntryColour(e), kCell));
      b->setIconSize(QSize(kCell, kCell));
      connect(b, &QToolButton::clicked, this, [Pick, e] { Pick(e); });
      // Entries count from 1, so entry 10 gives 9 / 8 = 1 and 9 % 8 = 1: second row, second
      // column.
      grid->addWidget(b, (e - 1) / 8, (e - 1) % 8);
    }
  }
};

// Style 1: the palette as a honeycomb of hexagons.
class HexPicker : public QWidget {
public:
  HexPicker(std::function<void(int)> Pick, QWidget* Parent) : QWidget(Parent), pick_(std::move(Pick)) {
    setFixedSize(8 * kStep + kStep / 2 + 2, HexRows * kRowStep + kStep / 2);
    setMouseTracking(false);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int e = ColourEntryFirst; e <= ColourEntryLast; ++e) {
      p.setBrush(ToQColor(PaletteEntryColour(e)));
      p.setPen(QColor(96, 96, 96));
      p.drawPath(Hexagon(Centre(e)));
    }
  }
  // Hit testing uses the same Centre and Hexagon as painting, so a change to either moves both
  // together; a press outside the cells picks nothing.
  void mousePressEvent(QMouseEvent* Event) override {
    const QPointF at = Event->position();
    for (int e = ColourEntryFirst; e <= ColourEntryLast; ++e)
      if (Hexagon(Centre(e)).contains(at)) {
        pick_(e);
        return;
      }
  }

private:
  static constexpr int kStep = 20;                // centre to centre along a row
  // Integer arithmetic: 20 * 7 / 8 is 17, just under the 17.32 at which regular hexagons of this
  // width would meet exactly.
  static constexpr int kRowStep = kStep * 7 / 8;  // rows overlap like a honeycomb
  // Column 2 of row 1 has its centre at x = 10 + 1 + 40 = 51 and y = 10 + 17 = 27; in a shifted
  // row x is 61.
  static QPointF Centre(int Entry) {
    const THexCell c = HexCellOfEntry(Entry);
    // A row of 6 is centred under the rows of 7 by its half-cell shift.
    const double x = kStep / 2.0 + 1 + c.Col * kStep + (c.Shifted ? kStep / 2.0 : 0);
    return {x, kStep / 2.0 + c.Row * kRowStep};
  }
  // Corners at 30, 90, 150 degrees and so on give upright left and right sides. With r = 20 /
  // sqrt(3), about 11.55, the width 2 * r * cos(30) is 20, one kStep, so neighbours in a row
  // touch.
  static QPainterPath Hexagon(QPointF C) {
    QPainterPath path;
    const double r = kStep / std::sqrt(3.0);
    for (int i = 0; i < 6; ++i) {
      const double a = (60.0 * i + 30.0) * M_PI / 180.0;
      const QPointF pt(C.x() + r * std::cos(a), C.y() + r * std::sin(a));
      i == 0 ? path.moveTo(pt) : path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
  }
  std::function<void(int)> pick_;
};

// Style 2: a hue strip, white at the top to black at the bottom.
class SpectrumStrip : public QWidget {
public:
  // The colours are computed once into the image. Dividing by size less one makes the last pixel
  // reach exactly 1: x = 179 of 180 gives 179 / 179.
  SpectrumStrip(std::function<void(double, double)> Pick, QWidget* Parent)
      : QWidget(Parent), pick_(std::move(Pick)), image_(kW, kH, QImage::Format_RGB32) {
    setFixedSize(kW, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        image_.setPixelColor(x, y, ToQColor(SpectrumColour(x / double(kW - 1), y / double(kH - 1))));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, image_);
  }
  void mousePressEvent(QMouseEvent* Event) override {
    // The divisors match those that filled the image, so the pick gives the colour drawn under the
    // pointer.
    pick_(Event->position().x() / (kW - 1), Event->position().y() / (kH - 1));
  }

private:
  static constexpr int kW = 180, kH = 96;
  std::function<void(double, double)> pick_;
  QImage image_;
};

}  // namespace

void TColourSelector::SetColourDialog(TColourDialogFn Fn) { ColourDialogFn() = std::move(Fn); }

TColourSelector::TColourSelector(QWidget* Parent) : QToolButton(Parent) {
  setPopupMode(QToolButton::InstantPopup);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setIconSize(QSize(32, 14));
  // The menu must exist before RebuildDropDown fills it, and the icon size must be set before
  // UpdateSwatch, which sizes its pixmap by it.
  menu_ = new QMenu(this);
  setMenu(menu_);
  RebuildDropDown();
  UpdateSwatch();
}

void TColourSelector::SetSelectedColor(TColor Colour) {
  selected_ = Colour;
  UpdateSwatch();
}

void TColourSelector::SetDefaultEntry(const QString& Caption, const QString& Hint, TColor Colour) {
  defaultCaption_ = Caption;
  defaultHint_ = Hint;
  // Only the entry changes; the selected colour stays, even if it was taken from entry 0 before.
  defaultColour_ = Colour;
  RebuildDropDown();
}

void TColourSelector::SetSelectionStyle(int Style) {
  style_ = NormalSelectionStyle(Style);
  RebuildDropDown();
}

bool TColourSelector::ChooseEntry(int Index) {
  if (Index == ColourEntryDefault) {
    Take(Index, defaultColour_);
    return true;
  }
  if (Index >= ColourEntryFirst && Index <= ColourEntryLast) {
    Take(Index, PaletteEntryColour(Index));
    return true;
  }
  if (Index != ColourEntryMore) return false;
  std::optional<TColor> chosen;
  if (const auto& fn = ColourDialogFn()) {
    chosen = fn(selected_, this);
  } else {
    // A cancelled QColorDialog returns an invalid colour, which leaves chosen empty and so takes
    // nothing.
    const QColor c = QColorDialog::getColor(ToQColor(selected_), this);
    if (c.isValid()) chosen = RGB(c.red(), c.green(), c.blue());
  }
  if (!chosen) return false;
  Take(Index, *chosen);
  return true;
}

void TColourSelector::ChooseSpectrum(double X, double Y) { Take(ColourEntryCustom, SpectrumColour(X, Y)); }

// The colour is stored before the signal goes out, so a slot that reads SelectedColor gets the new
// one. The signal is sent even when the colour is the same as before.
void TColourSelector::Take(int Index, TColor Colour) {
  SetSelectedColor(Colour);
  emit ColourChosen(Index, Colour);
}

void TColourSelector::UpdateSwatch() {
  QPixmap pm(iconSize());
  pm.fill(ToQColor(selected_));
  QPainter p(&pm);
  p.setPen(Qt::darkGray);
  p.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
  p.end();
  setIcon(QIcon(pm));
}

void TColourSelector::RebuildDropDown() {
  // Clearing deletes the menu's own action, and with it the old panel that the action holds.
  menu_->clear();
  auto* panel = new QWidget(menu_);
  auto* lay = new QVBoxLayout(panel);
  lay->setContentsMargins(4, 4, 4, 4);
  lay->setSpacing(4);
  // Clicks close the drop-down before the entry is taken: the colour dialog
  // must not open over an open menu.
  auto pick = [this](int Entry) {
    menu_->close();
    ChooseEntry(Entry);
  };

  auto* def = new QPushButton(SwatchIcon(defaultColour_, kCell), defaultCaption_, panel);
  def->setObjectName(QStringLiteral("entry0"));
  def->setToolTip(defaultHint_);
  def->setFlat(true);
  // Each handler copies pick, which holds only the selector's pointer; the panel lives under the
  // selector's menu, so it cannot outlast it.
  connect(def, &QPushButton::clicked, panel, [pick] { pick(ColourEntryDefault); });
  lay->addWidget(def);

  if (style_ == csCube) {
    lay->addWidget(new HexPicker(pick, panel));
  } else if (style_ == csSpectrum) {
    lay->addWidget(new SpectrumStrip(
        [this](double X, double Y) {
          menu_->close();
          ChooseSpectrum(X, Y);
        },
        panel));
  } else {
    lay->addWidget(new PaletteGrid(pick, panel));
  }

  auto* more = new QPushButton(QStringLiteral("More colours..."), panel);
  more->setObjectName(QStringLiteral("entry41"));
  more->setFlat(true);
  connect(more, &QPushButton::clicked, panel, [pick] { pick(ColourEntryMore); });
  lay->addWidget(more);

  auto* action = new QWidgetAction(menu_);
  // The action owns the panel from here on, which is what lets the next clear() free it.
  action->setDefaultWidget(panel);
  menu_->addAction(action);
}

}  // namespace platform
