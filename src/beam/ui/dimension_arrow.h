#pragma once
// TKqArrow: a dimension line across its rectangle at an angle, with an
// arrowhead at either end or both and an optional caption drawn rotated and
// centred on a solid background. The editor's sketches only move and size
// it; the geometry follows every change of size.

#include <QColor>
#include <QWidget>

class TKqArrow : public QWidget {
  Q_OBJECT

public:
  explicit TKqArrow(QWidget* Parent = nullptr);

  int Angle() const { return fAngle; }
  void SetAngle(int Value);
  int TextAngle() const { return fTextAngle; }
  void SetTextAngle(int Value);
  bool Arrow1() const { return fArrow1; }
  void SetArrow1(bool Value);
  bool Arrow2() const { return fArrow2; }
  void SetArrow2(bool Value);
  int LineWidth() const { return fLineWidth; }
  void SetLineWidth(int Value);
  QColor TextBackground() const { return fTextBackground; }
  void SetTextBackground(const QColor& Value);
  QColor Color() const { return fColor; }
  void SetColor(const QColor& Value);
  QString Caption() const { return fCaption; }
  void SetCaption(const QString& Value);

  // Offsets of end point 1 from the centre, in pixels.
  int VOffset() const;
  int HOffset() const;

  // The geometry as last computed: end points and the far ends of the two
  // strokes of each arrowhead.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int ax1 = 0, ay1 = 0, cx1 = 0, cy1 = 0;
  int ax2 = 0, ay2 = 0, cx2 = 0, cy2 = 0;

  // How many times the geometry was recomputed for a repaint (a setter given
  // the current value must not cost one).
  int InvalidateCount() const { return invalidates_; }
  // Recomputes the geometry and repaints.
  void Invalidate();
  // Moves and sizes the control; the geometry follows at once, shown or not.
  void SetBounds(int Left, int Top, int Width, int Height);

protected:
  void paintEvent(QPaintEvent* E) override;
  void resizeEvent(QResizeEvent* E) override;
  void changeEvent(QEvent* E) override;

private:
  int fAngle = 0;
  double fAngleRad = 0;
  int fTextAngle = 0;
  bool fArrow1 = true;
  bool fArrow2 = true;
  int fLineWidth = 1;
  QColor fTextBackground;
  QColor fColor;
  QString fCaption;
  int invalidates_ = 0;
  QSize computedFor_;
};
