#pragma once
// A bitmap canvas for logic tests: draws on a recording canvas (text measured
// with its fixed model) and gives a white bitmap of its size.

#include <memory>

#include "platform/bitmap_canvas.h"

namespace testenv {

class FakeBitmapCanvas : public platform::TBitmapCanvas {
public:
  FakeBitmapCanvas(int Width, int Height) : w_(Width), h_(Height) {}
  platform::TCanvas& Canvas() override { return canvas_; }
  int Width() const override { return w_; }
  int Height() const override { return h_; }
  std::vector<std::uint8_t> Pixels() override {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) * 3, 0xFF);
  }

private:
  int w_, h_;
  platform::RecordingCanvas canvas_;
};

// Installs the fake canvas for the life of the scope.
class FakeBitmapCanvasScope {
public:
  FakeBitmapCanvasScope() {
    platform::InstallBitmapCanvasMaker([](int W, int H) -> std::unique_ptr<platform::TBitmapCanvas> {
      return std::make_unique<FakeBitmapCanvas>(W, H);
    });
  }
  ~FakeBitmapCanvasScope() { platform::InstallBitmapCanvasMaker({}); }
  FakeBitmapCanvasScope(const FakeBitmapCanvasScope&) = delete;
  FakeBitmapCanvasScope& operator=(const FakeBitmapCanvasScope&) = delete;
};

}  // namespace testenv
