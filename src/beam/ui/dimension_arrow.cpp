/*
 * Draws a dimension line through the middle of a widget, with optional arrowheads and a rotated
 * caption. A setter that changes a value calls Invalidate, which turns the angle and the current
 * size into pixel end points, and paintEvent draws those stored points. VOffset and HOffset find
 * where the line meets the edges, HOffset by asking VOffset first. The size used is kept in
 * computedFor_, so that painting can tell when the stored geometry is stale.
 */
#include "beam/ui/dimension_arrow.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {

constexpr double DegPerRad = 57.29577951308232;

// Nearest integer, halves to the even one.
int N(double X) { return static_cast<int>(std::nearbyint(X)); }

float TanDeg(double A) {
  const double r = A / DegPerRad;
  return static_cast<float>(std::sin(r) / std::cos(r));
}

}  // namespace

TKqArrow::TKqArrow(QWidget* Parent) : QWidget(Parent) {
  fColor = palette().color(QPalette::WindowText);
  fTextBackground = palette().color(QPalette::Base);
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
  resize(200, 20);
  Invalidate();
}

void TKqArrow::SetAngle(int Value) {
  // C++ keeps the sign of a remainder, so adding 360 lifts it back into range: -90 gives 270, and
  // 360 gives 0.
  const int a = ((Value % 360) + 360) % 360;
  if (a == fAngle) return;
  fAngle = a;
  fAngleRad = fAngle / DegPerRad;
  Invalidate();
}

void TKqArrow::SetTextAngle(int Value) {
  while (Value < 0) Value += 360;
  Value %= 360;
  if (Value == fTextAngle) return;
  fTextAngle = Value;
  Invalidate();
}

void TKqArrow::SetArrow1(bool Value) {
  if (Value == fArrow1) return;
  fArrow1 = Value;
  Invalidate();
}

void TKqArrow::SetArrow2(bool Value) {
  if (Value == fArrow2) return;
  fArrow2 = Value;
  Invalidate();
}

void TKqArrow::SetLineWidth(int Value) {
  if (Value == fLineWidth) return;
  fLineWidth = Value;
  Invalidate();
}

void TKqArrow::SetTextBackground(const QColor& Value) {
  if (Value == fTextBackground) return;
  fTextBackground = Value;
  Invalidate();
}

void TKqArrow::SetColor(const QColor& Value) {
  if (Value == fColor) return;
  fColor = Value;
  Invalidate();
}

void TKqArrow::SetCaption(const QString& Value) {
  if (Value == fCaption) return;
  fCaption = Value;
  Invalidate();
}

// Screen y grows downwards, so a positive offset puts end point 1 below the centre. The right
// angles are split off because the tangent has no usable value there, and the clamp stops steep
// lines at the top or bottom edge: at 200 by 20 and 45 degrees the tangent gives 100, cut to 10.
int TKqArrow::VOffset() const {
  const int a = fAngle;
  const int w2 = width() / 2;
  const int h2 = height() / 2;
  int v = 0;
  if (a >= 1 && a <= 89)
    v = N(TanDeg(a) * w2);
  else if (a == 90)
    v = h2;
  else if (a >= 91 && a <= 179)
    v = N(TanDeg(180 - a) * w2);
  else if (a >= 181 && a <= 269)
    v = -N(TanDeg(a - 180) * w2);
  else if (a == 270)
    v = -h2;
  else if (a >= 271 && a <= 360)
    v = -N(TanDeg(360 - a) * w2);
  return std::clamp(v, -h2, h2);
}

// Once VOffset has reached its limit the line meets the top or bottom edge, and the offset comes
// from the complementary angle. In a 200 by 20 control at 45 degrees it is -10, so the line runs
// from (90, 20) to (110, 0).
int TKqArrow::HOffset() const {
  const int a = fAngle;
  if (a == 90 || a == 270) return 0;
  const int w2 = width() / 2;
  const int h2 = height() / 2;
  const int v = VOffset();
  // The line leaves through the left and right edges.
  if (std::abs(v) < h2) return (a <= 90 || a > 270) ? -w2 : w2;
  if (a >= 0 && a <= 89) return -N(TanDeg(90 - a) * h2);
  if (a >= 91 && a <= 179) return N(TanDeg(a - 90) * h2);
  if (a >= 181 && a <= 269) return N(TanDeg(270 - a) * h2);
  if (a >= 271 && a <= 360) return N(-TanDeg(a - 270) * h2);
  return 0;
}

void TKqArrow::Invalidate() {
  constexpr double d = 10;   // arrowhead length
  constexpr double s = 0.3;  // half-angle of the arrowhead, radians
  const int w2 = width() / 2;
  const int h2 = height() / 2;
  const int h = HOffset();
  const int v = VOffset();
  x1 = h + w2;
  y1 = v + h2;
  ax1 = x1 + N(std::cos(fAngleRad + s) * d);
  ay1 = y1 - N(std::sin(fAngleRad + s) * d);
  cx1 = x1 + N(std::cos(fAngleRad - s) * d);
  cy1 = y1 - N(std::sin(fAngleRad - s) * d);
  // End point 2 mirrors end point 1 through the centre, so its strokes take the opposite signs.
  x2 = w2 - h;
  y2 = h2 - v;
  ax2 = x2 - N(std::cos(fAngleRad + s) * d);
  ay2 = y2 + N(std::sin(fAngleRad + s) * d);
  cx2 = x2 - N(std::cos(fAngleRad - s) * d);
  cy2 = y2 + N(std::sin(fAngleRad - s) * d);
  computedFor_ = size();
  ++invalidates_;
  update();
}

void TKqArrow::SetBounds(int Left, int Top, int Width, int Height) {
  // Qt holds back the resize event of a hidden widget, hence the explicit recompute.
  setGeometry(Left, Top, Width, Height);
  Invalidate();
}

void TKqArrow::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  Invalidate();
}

void TKqArrow::changeEvent(QEvent* E) {
  QWidget::changeEvent(E);
  if (E->type() == QEvent::FontChange || E->type() == QEvent::EnabledChange) Invalidate();
}

void TKqArrow::paintEvent(QPaintEvent*) {
  // A hidden control gets its resize events late; draw what the size is now.
  if (size() != computedFor_) Invalidate();
  QPainter p(this);
  p.setPen(QPen(fColor, fLineWidth));
  if (fArrow1) {
    p.drawLine(x1, y1, cx1, cy1);
    p.drawLine(x1, y1, ax1, ay1);
  }
  p.drawLine(x1, y1, x2, y2);
  if (fArrow2) {
    p.drawLine(x2, y2, cx2, cy2);
    p.drawLine(x2, y2, ax2, ay2);
  }
  if (fCaption.isEmpty()) return;
  QFont f = font();
  f.setFamily("Arial");
  p.setFont(f);
  const QFontMetrics fm(f);
  const int w = fm.horizontalAdvance(fCaption);
  const int h = fm.height();
  const double t = fTextAngle / DegPerRad;
  // The rotated text's extent, so that it lands centred in the control.
  const int ex = N(std::cos(t) * w + std::sin(t) * h);
  // Both extents are signed. At 90 degrees ey is minus the text width, so 40 by 12 text in a 100
  // by 100 control starts at (44, 70) and runs upwards to 30.
  const int ey = N(w * std::cos(t + M_PI / 2) + h * std::sin(t + M_PI / 2));
  p.translate((width() - ex) / 2, (height() - ey) / 2);
  p.rotate(-fTextAngle);
  const QRect box(0, 0, w, h);
  p.fillRect(box, fTextBackground);
  p.setPen(isEnabled() ? fColor : palette().color(QPalette::Disabled, QPalette::Text));
  p.drawText(box, Qt::AlignLeft | Qt::AlignTop, fCaption);
}
