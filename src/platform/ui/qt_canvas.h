#pragma once
// The platform canvas on a Qt paint device. Measuring works at any time;
// drawing only while a painter is attached.

#include <QColor>
#include <QFont>

#include "platform/canvas.h"

class QPainter;
class QPaintDevice;

namespace platform {

QColor ToQColor(TColor c);
QFont ToQFont(const TFont& f, const QPaintDevice* device);

class QtCanvas : public TCanvas {
public:
  explicit QtCanvas(QPaintDevice* device) : device_(device) {}
  // nullptr detaches; the painter must paint on the same device.
  void SetPainter(QPainter* painter) { painter_ = painter; }
  void SetDevice(QPaintDevice* device) { device_ = device; }

  void MoveTo(int X, int Y) override;
  void LineTo(int X, int Y) override;
  using TCanvas::Rectangle;
  void Rectangle(int X1, int Y1, int X2, int Y2) override;
  void Polygon(const std::vector<TPoint>& Points) override;
  void TextOut(int X, int Y, const std::string& Text) override;
  TSize TextExtent(const std::string& Text) override;
  int TextMetricHeight() override;
  int PixelsPerInch() const override;

private:
  void Apply();
  QPaintDevice* device_;
  QPainter* painter_ = nullptr;
  TPoint pos_;
};

}  // namespace platform
