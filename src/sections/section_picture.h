#pragma once
// Plain pictures of a section for the calculation sheets: an RGB bitmap and
// its JPEG encoding.

#include "model/pictures.h"

namespace platform {
class TBitmapCanvas;
}

// A white bitmap of the given size (sizes below 1 become 1).
TBMP BlankBMP(TBMPRect Sz);
// What was drawn on a bitmap canvas; ends its drawing.
TBMP BitmapOf(platform::TBitmapCanvas& Canvas);
// Encodes a bitmap as a baseline JPEG.
TJPEG EncodeJPEG(const TBMP& Bmp, int Quality = 90);
