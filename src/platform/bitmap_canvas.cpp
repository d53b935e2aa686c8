/*
 * Keeps the one installed maker and passes it sizes of at least 1, so a request for 0 by -5
 * arrives as 1 by 1.
 */
#include "platform/bitmap_canvas.h"

#include <algorithm>

namespace platform {
namespace {
TBitmapCanvasMaker& Maker() {
  static TBitmapCanvasMaker m;
  return m;
}
}  // namespace

void InstallBitmapCanvasMaker(TBitmapCanvasMaker M) { Maker() = std::move(M); }

bool BitmapCanvasInstalled() { return static_cast<bool>(Maker()); }

std::unique_ptr<TBitmapCanvas> MakeBitmapCanvas(int Width, int Height) {
  if (!Maker()) return nullptr;
  return Maker()(std::max(1, Width), std::max(1, Height));
}

}  // namespace platform
