/*
 * Draws a small picture of a steel section in one of four shapes, sized from the widget alone. The
 * setters store a value and go through StyleChanged only when it differs, so setting the same
 * value again asks for no repaint. PaintOn does the drawing on the painter it is given; paintEvent
 * calls it with the widget's current size.
 */
#include "columns/ui/steel_cross_section.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <cmath>

TKqSteelCrossSection::TKqSteelCrossSection(QWidget* Parent) : QWidget(Parent) {
  fBackground = QApplication::palette().color(QPalette::Button);
  FPen = QPen(Qt::black, 1);
  FBrush = QBrush(Qt::white, Qt::SolidPattern);
  resize(65, 65);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TKqSteelCrossSection::StyleChanged() {
  ++repaints_;
  update();
}

void TKqSteelCrossSection::SetShape(TSteelCrossSectionType Value) {
  if (Value == fShape) return;
  fShape = Value;
  StyleChanged();
}

void TKqSteelCrossSection::SetSectionColor(const QColor& Value) {
  if (Value == fSectionColor) return;
  fSectionColor = Value;
  StyleChanged();
}

void TKqSteelCrossSection::SetBackground(const QColor& Value) {
  if (Value == fBackground) return;
  fBackground = Value;
  StyleChanged();
}

void TKqSteelCrossSection::SetPen(const QPen& Value) {
  if (Value == FPen) return;
  FPen = Value;
  StyleChanged();
}

void TKqSteelCrossSection::SetBrush(const QBrush& Value) {
  if (Value == FBrush) return;
  FBrush = Value;
  StyleChanged();
}

namespace {

// Corners given as (x1, y1)-(x2, y2), the second corner excluded, as the
// picture's outlines have always been drawn.
QRect Box(int X1, int Y1, int X2, int Y2) { return QRect(X1, Y1, X2 - X1, Y2 - Y1); }

}  // namespace

void TKqSteelCrossSection::PaintOn(QPainter& Canvas, int W, int H) const {
  QPen pen = FPen;
  QBrush brush = FBrush;
  brush.setStyle(Qt::SolidPattern);
  // Thickness follows the square root of the height: at H = 65, t = int(8.06 / 2) = 4 for the
  // flanges and w = 2 * 4 / 3 = 2 for the web.
  const int t = static_cast<int>(std::sqrt(static_cast<double>(H)) / 2.0);
  const int w = (2 * t) / 3;
  auto fill = [&](const QColor& C) {
    brush.setColor(C);
    pen.setColor(C);
    Canvas.setBrush(brush);
    Canvas.setPen(Qt::NoPen);
  };
  // A solid shape: pen and brush of one colour, so the fill alone draws it.
  auto rect = [&](int X1, int Y1, int X2, int Y2) { Canvas.drawRect(Box(X1, Y1, X2, Y2)); };
  auto round = [&](int X1, int Y1, int X2, int Y2, int Ew, int Eh) {
    Canvas.drawRoundedRect(Box(X1, Y1, X2, Y2), Ew / 2.0, Eh / 2.0);
  };
  switch (fShape) {
    case xsIBeam:
      fill(fSectionColor);
      rect(0, 0, W, H);
      fill(fBackground);
      // Two background cut-outs carve the web and flanges from the solid block. They run 4 * w
      // past the sides so that only their inner rounded corners show; at W = 65 they stop at x =
      // 31 and restart at 33.
      round(-4 * w, t, W / 2 - w / 2, H - t, 4 * w, 4 * w);
      round(W / 2 + w / 2, t, W + 4 * w, H - t, 4 * w, 4 * w);
      break;
    case xsChannel:
      fill(fBackground);
      rect(0, 0, W, H);
      fill(fSectionColor);
      rect(W / 5, 0, (4 * W) / 5, H);
      fill(fBackground);
      round(W / 5 + w, t, W + 8 * w, H - t, 4 * w, 4 * w);
      rect((4 * W) / 5, 0, W, H);
      break;
    case xsRHS: {
      const int s = t;
      pen.setWidth(s);
      pen.setColor(fSectionColor);
      brush.setColor(fBackground);
      Canvas.setPen(pen);
      Canvas.setBrush(brush);
      round(s, s, W - s, H - s, (5 * s) / 4, s);
      break;
    }
    case xsCHS: {
      const int d = static_cast<int>(std::sqrt(static_cast<double>(W)) * 2.0 / 3.0);
      // The circle takes its size from the width and is centred in the height: at 65 by 65, d = 5
      // and y1 = 5, a 55-pixel circle. The inset leaves room for the pen, which straddles the
      // outline.
      const int y1 = H / 2 - W / 2 + d;
      pen.setWidth(d);
      pen.setColor(fSectionColor);
      brush.setColor(fBackground);
      Canvas.setPen(pen);
      Canvas.setBrush(brush);
      Canvas.drawEllipse(Box(d, y1, W - d, y1 + W - 2 * d));
      break;
    }
  }
}

void TKqSteelCrossSection::paintEvent(QPaintEvent* /*E*/) {
  QPainter p(this);
  PaintOn(p, width(), height());
}
