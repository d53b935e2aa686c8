#pragma once
// A title strip: a vertical gradient from Colour (top) to ColourTo (bottom)
// with its caption turned to read upwards, for the right edge of a page.

#include <QWidget>

#include "platform/graphics.h"

class TGradientLabel : public QWidget {
  Q_OBJECT
public:
  explicit TGradientLabel(const QString& Caption = QString(), QWidget* Parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& Caption);
  platform::TColor Colour() const { return colour_; }
  platform::TColor ColourTo() const { return colourTo_; }
  platform::TColor TextColour() const { return textColour_; }
  void SetColours(platform::TColor Colour, platform::TColor ColourTo, platform::TColor TextColour);

  // The caption's length along the strip in the present font, pixels.
  int CaptionLength() const;
  // Shrinks the font 1 point at a time, not below MinSize, while the caption
  // is longer than the strip's height less Margin pixels.
  void ShrinkFontToFit(int Margin, int MinSize);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* Event) override;

private:
  QString caption_;
  platform::TColor colour_ = platform::clWhite;
  platform::TColor colourTo_ = platform::clWhite;
  platform::TColor textColour_ = platform::clBlack;
};
