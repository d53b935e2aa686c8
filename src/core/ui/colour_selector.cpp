/*
 * Builds the drop-down of a colour button and turns a click in it into a stored colour and a
 * signal. Each entry ends in Choose, which sets the colour where one was picked and then emits
 * Chosen. A change of style rebuilds the whole menu. Colours are integers with red in the lowest
 * byte, then green, then blue.
 */
#include "core/ui/colour_selector.h"

#include <QColorDialog>
#include <QMenu>
#include <QPainter>
#include <QWidgetAction>

#include "core/colours_fonts.h"
#include "core/ui/message_dialogs.h"

using namespace boxui;

// A cancelled dialog gives an invalid QColor, and C then keeps its value. Red 0x12, green 0x34 and
// blue 0x56 are packed as 0x563412.
std::function<bool(platform::TColor& C)> TColourSelector::PickColour = [](platform::TColor& C) {
  const QColor q = QColorDialog::getColor(ToQColor(C), nullptr, "Colour");
  if (!q.isValid()) return false;
  C = static_cast<platform::TColor>(q.red() | (q.green() << 8) | (q.blue() << 16));
  return true;
};

namespace {

// The 40 swatches of a style.
std::vector<platform::TColor> Swatches(int Style) {
  std::vector<platform::TColor> out;
  auto rgb = [](int r, int g, int b) { return static_cast<platform::TColor>(r | (g << 8) | (b << 16)); };
  if (Style == 1) {
    // A cube of channel levels.
    const int lv[] = {0x40, 0x80, 0xC0, 0xFF};
    // Four reds, three greens and two blues make 24 colours; the loop below fills up to 40 with
    // pale yellows whose blue runs from 200 to 245.
    for (int r : lv)
      for (int g : {0x40, 0x90, 0xE0})
        for (int b : {0x60, 0xD0}) out.push_back(rgb(r, g, b));
    while (out.size() < 40) out.push_back(rgb(0xFF, 0xFF, static_cast<int>(0x80 + out.size() * 3)));
  } else if (Style == 2) {
    // Hues in two rows of lightness.
    for (int row = 0; row < 2; ++row)
      for (int h = 0; h < 20; ++h) {
        // Hues are 18 degrees apart, 0 to 342. The first twenty have saturation 200, the next
        // twenty 90, at the same full value.
        const QColor c = QColor::fromHsv(h * 18, row ? 90 : 200, 255);
        out.push_back(rgb(c.red(), c.green(), c.blue()));
      }
  } else {
    const platform::TColor pal[] = {
        0x000000, 0x003399, 0x003333, 0x003300, 0x663300, 0x800000, 0x993333, 0x333333, 0x000080, 0x0066FF,
        0x008080, 0x008000, 0x808000, 0xFF0000, 0x996666, 0x808080, 0x0000FF, 0x0099FF, 0x00CC99, 0x669933,
        0xCCCC33, 0xFF6633, 0x800080, 0x969696, 0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00,
        0x663399, 0xC0C0C0, 0xCC99FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF};
    out.assign(std::begin(pal), std::end(pal));
  }
  return out;
}

}  // namespace

TColourSelector::TColourSelector(QWidget* Parent, int Style) : QToolButton(Parent), style_(Style) {
  menu_ = new QMenu(this);
  setMenu(menu_);
  setPopupMode(QToolButton::InstantPopup);
  setMinimumSize(48, 22);
  BuildMenu();
}

void TColourSelector::SetColour(platform::TColor C) {
  colour_ = C;
  update();
}

void TColourSelector::SetStyle(int Style) {
  style_ = Style;
  BuildMenu();
}

void TColourSelector::BuildMenu() {
  // Clearing also deletes the actions the menu owns, and the old grid goes with its widget action.
  menu_->clear();
  menu_->addAction("Default", this, [this] { Choose(0); });
  auto* grid = new QWidget(menu_);
  auto* act = new QWidgetAction(menu_);
  const std::vector<platform::TColor> sw = Swatches(style_);
  for (std::size_t i = 0; i < sw.size(); ++i) {
    auto* b = new QToolButton(grid);
    b->setFixedSize(18, 18);
    b->setAutoRaise(false);
    b->setStyleSheet(QString("background:%1; border:1px solid #808080;").arg(ToQColor(sw[i]).name()));
    b->move(static_cast<int>(i % 8) * 20 + 2, static_cast<int>(i / 8) * 20 + 2);
    // Numbered from 1 because 0 is "Default": i = 9 lies at (22, 22) and reports 10, and the
    // fortieth swatch stops just short of MoreIndex.
    const int index = static_cast<int>(i) + 1;
    const platform::TColor c = sw[i];
    connect(b, &QToolButton::clicked, this, [this, index, c] {
      // A click on a button inside a widget action does not close the menu by itself.
      menu_->close();
      Choose(index, c);
    });
  }
  grid->setFixedSize(8 * 20 + 4, 5 * 20 + 4);
  act->setDefaultWidget(grid);
  menu_->addAction(act);
  menu_->addAction("More colours ...", this, [this] { Choose(MoreIndex); });
}

void TColourSelector::Choose(int Index, platform::TColor Picked) {
  if (Index == MoreIndex) {
    platform::TColor c = colour_;
    // The dialog works on a copy, so a cancel changes no colour and emits nothing.
    if (!PickColour || !PickColour(c)) return;
    SetColour(c);
  } else if (Index > 0) {
    SetColour(Picked);
  }
  emit Chosen(Index);
}

void TColourSelector::paintEvent(QPaintEvent* Event) {
  QToolButton::paintEvent(Event);
  QPainter p(this);
  p.setPen(QColor(80, 80, 80));
  p.setBrush(ToQColor(colour_));
  // The wider margin at the right leaves room for the drop-down arrow.
  p.drawRect(rect().adjusted(4, 4, -14, -5));
}
