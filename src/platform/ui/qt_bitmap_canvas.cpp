/*
 * Provides an off-screen canvas on a QImage and installs the function that makes it. One painter
 * stays open on the image from construction until Pixels() or the destructor ends it. After
 * Pixels() the canvas has no painter, so later drawing leaves the image as it is, while text can
 * still be measured.
 */
#include "platform/ui/qt_bitmap_canvas.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "platform/bitmap_canvas.h"
#include "platform/ui/qt_canvas.h"

namespace platform {
namespace {

class TQtBitmapCanvas : public TBitmapCanvas {
public:
  // Sizes below 1 become 1, because a QImage without width or height cannot be painted on.
  TQtBitmapCanvas(int Width, int Height)
      : image_(std::max(1, Width), std::max(1, Height), QImage::Format_RGB888), canvas_(&image_) {
    image_.fill(Qt::white);
    painter_.begin(&image_);
    // Drawings are hard-edged line work; smoothing blurs them in a JPEG.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    canvas_.SetPainter(&painter_);
  }
  ~TQtBitmapCanvas() override { End(); }
  TCanvas& Canvas() override { return canvas_; }
  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  std::vector<std::uint8_t> Pixels() override {
    End();
    const std::size_t row = static_cast<std::size_t>(image_.width()) * 3;
    std::vector<std::uint8_t> out(row * static_cast<std::size_t>(image_.height()));
    // QImage pads its lines to 4 bytes, so rows are copied singly: at width 5, 15 bytes of each 16
    // are taken.
    for (int y = 0; y < image_.height(); ++y)
      std::memcpy(out.data() + static_cast<std::size_t>(y) * row, image_.constScanLine(y), row);
    return out;
  }

private:
  void End() {
    canvas_.SetPainter(nullptr);
    if (painter_.isActive()) painter_.end();
  }
  QImage image_;
  QPainter painter_;
  QtCanvas canvas_;
};

}  // namespace

void InstallQtBitmapCanvas() {
  InstallBitmapCanvasMaker([](int Width, int Height) -> std::unique_ptr<TBitmapCanvas> {
    return std::make_unique<TQtBitmapCanvas>(Width, Height);
  });
}

}  // namespace platform
