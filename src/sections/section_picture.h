#pragma once
// Plain pictures of a section for the calculation sheets: an RGB bitmap and
// its JPEG encoding.

#include "model/pictures.h"

// A white bitmap of the given size (sizes below 1 become 1).
TBMP BlankBMP(TBMPRect Sz);
// Encodes a bitmap as a baseline JPEG.
TJPEG EncodeJPEG(const TBMP& Bmp, int Quality = 90);
