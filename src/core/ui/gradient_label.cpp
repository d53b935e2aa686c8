#include "core/ui/gradient_label.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include "platform/ui/qt_canvas.h"

TGradientLabel::TGradientLabel(const QString& Caption, QWidget* Parent) : QWidget(Parent), caption_(Caption) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void TGradientLabel::SetCaption(const QString& Caption) {
  caption_ = Caption;
  updateGeometry();
  update();
}

void TGradientLabel::SetColours(platform::TColor Colour, platform::TColor ColourTo,
                                platform::TColor TextColour) {
  colour_ = Colour;
  colourTo_ = ColourTo;
  textColour_ = TextColour;
  update();
}

int TGradientLabel::CaptionLength() const { return QFontMetrics(font()).horizontalAdvance(caption_); }

void TGradientLabel::ShrinkFontToFit(int Margin, int MinSize) {
  QFont f = font();
  int size = f.pointSize();
  if (size <= 0) return;  // a pixel-sized font is left alone
  while (size > MinSize && QFontMetrics(f).horizontalAdvance(caption_) > height() - Margin) {
    f.setPointSize(--size);
  }
  setFont(f);
  updateGeometry();
}

QSize TGradientLabel::sizeHint() const {
  // Its length comes from the page beside it, not from the caption: a long
  // caption makes the font give way instead (ShrinkFontToFit).
  return {QFontMetrics(font()).height() + 12, 80};
}

QSize TGradientLabel::minimumSizeHint() const { return {QFontMetrics(font()).height() + 12, 40}; }

void TGradientLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0, platform::ToQColor(colour_));
  g.setColorAt(1, platform::ToQColor(colourTo_));
  p.fillRect(rect(), g);
  p.setPen(platform::ToQColor(textColour_));
  p.setFont(font());
  // Turned to read from the bottom upwards, centred on the strip.
  p.translate(0, height());
  p.rotate(-90);
  p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, caption_);
}
