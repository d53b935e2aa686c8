#pragma once
// A canvas over an RGB bitmap, for logic that draws pictures (drawings saved
// as JPEG or placed on printed sheets). Text needs fonts, which only the
// windows side has, so the program installs the maker at start-up; without
// one, MakeBitmapCanvas gives nullptr and callers make blank pictures.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/canvas.h"

namespace platform {

class TBitmapCanvas {
public:
  virtual ~TBitmapCanvas() = default;
  // Starts white; sizes below 1 become 1.
  virtual TCanvas& Canvas() = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // 24-bit RGB, row by row from the top (Width * Height * 3 bytes). Ends the
  // drawing: the canvas is not drawn on afterwards.
  virtual std::vector<std::uint8_t> Pixels() = 0;
};

using TBitmapCanvasMaker = std::function<std::unique_ptr<TBitmapCanvas>(int Width, int Height)>;
// An empty maker removes it.
void InstallBitmapCanvasMaker(TBitmapCanvasMaker Maker);
bool BitmapCanvasInstalled();
// nullptr when no maker is installed.
std::unique_ptr<TBitmapCanvas> MakeBitmapCanvas(int Width, int Height);

}  // namespace platform
