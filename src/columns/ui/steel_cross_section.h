#pragma once
// TKqSteelCrossSection: a small picture of a steel member's cross-section (I,
// channel, rectangular or circular hollow), with no dimensions: its
// proportions follow from the control's own size.

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QWidget>

enum TSteelCrossSectionType { xsIBeam, xsChannel, xsRHS, xsCHS };

class TKqSteelCrossSection : public QWidget {
  Q_OBJECT

public:
  explicit TKqSteelCrossSection(QWidget* Parent = nullptr);

  TSteelCrossSectionType Shape() const { return fShape; }
  void SetShape(TSteelCrossSectionType Value);
  QColor SectionColor() const { return fSectionColor; }
  void SetSectionColor(const QColor& Value);
  QColor Background() const { return fBackground; }
  void SetBackground(const QColor& Value);
  // The control's own pen and brush; changing either repaints.
  QPen Pen() const { return FPen; }
  void SetPen(const QPen& Value);
  QBrush Brush() const { return FBrush; }
  void SetBrush(const QBrush& Value);

  // Repaint requests since the control was made (a change that asks for none
  // shows here).
  int RepaintCount() const { return repaints_; }
  // Draws the picture on a painter over a W x H area.
  void PaintOn(QPainter& Canvas, int W, int H) const;

protected:
  void paintEvent(QPaintEvent* E) override;

private:
  void StyleChanged();
  TSteelCrossSectionType fShape = xsIBeam;
  QColor fSectionColor = Qt::black;
  QColor fBackground;
  QPen FPen;
  QBrush FBrush;
  int repaints_ = 0;
};
