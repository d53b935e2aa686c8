/*
 * Draws the canvas calls through a QPainter and measures text with QFontMetrics. Each call that
 * paints first runs Apply, which copies Pen, Brush and Font to the painter, so changes to them
 * show from the next call on. The line position is kept here and moves even without a painter.
 * Measuring and drawing share ToQFont, so extents match the painted text.
 */
#include "platform/ui/qt_canvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>

namespace platform {

QColor ToQColor(TColor c) {
  const TColor rgb = ColorToRGB(c);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

QFont ToQFont(const TFont& f, const QPaintDevice* device) {
  QFont q(QString::fromStdString(f.Name));
  // Points to pixels at the device's resolution, so images measure as they paint.
  const int dpi = device ? device->logicalDpiY() : 96;
  // Adding 36, half of 72, rounds to the nearest pixel: size 8 at 96 dpi gives 804 / 72 = 11. Qt
  // refuses a pixel size below 1.
  q.setPixelSize(std::max(1, (f.Size * dpi + 36) / 72));
  q.setBold(f.Bold);
  q.setItalic(f.Italic);
  q.setUnderline(f.Underline);
  return q;
}

void QtCanvas::Apply() {
  QPen pen(ToQColor(Pen.Color));
  pen.setWidth(Pen.Width);
  switch (Pen.Style) {
    case psSolid:
      pen.setStyle(Qt::SolidLine);
      break;
    case psDash:
      pen.setStyle(Qt::DashLine);
      break;
    case psDot:
      pen.setStyle(Qt::DotLine);
      break;
    case psDashDot:
      pen.setStyle(Qt::DashDotLine);
      break;
    case psDashDotDot:
      pen.setStyle(Qt::DashDotDotLine);
      break;
    case psClear:
      pen.setStyle(Qt::NoPen);
      break;
  }
  painter_->setPen(pen);
  painter_->setBrush(Brush.Style == bsClear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(Brush.Color)));
  painter_->setFont(ToQFont(Font, device_));
}

void QtCanvas::MoveTo(int X, int Y) { pos_ = {X, Y}; }

void QtCanvas::LineTo(int X, int Y) {
  if (painter_) {
    Apply();
    painter_->drawLine(pos_.X, pos_.Y, X, Y);
  }
  pos_ = {X, Y};
}

void QtCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  if (!painter_) return;
  Apply();
  // X2 and Y2 lie outside the shape: from 0 to 10 the size passed is 9, and the one-pixel outline
  // covers 0 to 9.
  painter_->drawRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1);
}

void QtCanvas::Polygon(const std::vector<TPoint>& Points) {
  if (!painter_ || Points.empty()) return;
  Apply();
  QPolygon poly;
  for (const auto& p : Points) poly << QPoint(p.X, p.Y);
  painter_->drawPolygon(poly, Qt::OddEvenFill);
}

void QtCanvas::TextOut(int X, int Y, const std::string& Text) {
  if (!painter_) return;
  Apply();
  // Qt paints text with the pen, so the font's colour replaces the one Apply set; the next Apply
  // restores it.
  painter_->setPen(ToQColor(Font.Color));
  const QFontMetrics fm(ToQFont(Font, device_), device_);
  // Y is the top of the text, but drawText wants the baseline.
  painter_->drawText(X, Y + fm.ascent(), QString::fromStdString(Text));
}

TSize QtCanvas::TextExtent(const std::string& Text) {
  const QFontMetrics fm(ToQFont(Font, device_), device_);
  return {fm.horizontalAdvance(QString::fromStdString(Text)), fm.height()};
}

int QtCanvas::TextMetricHeight() {
  const QFontMetrics fm(ToQFont(Font, device_), device_);
  return fm.height();
}

int QtCanvas::PixelsPerInch() const { return device_ ? device_->logicalDpiY() : 96; }

}  // namespace platform
