#pragma once
// Plain pictures of a section for the calculation sheets: an RGB bitmap and
// its JPEG encoding.

#include <cstdint>
#include <vector>

struct TBMPRect {
  int Width = 0;
  int Height = 0;
};

// 24-bit RGB pixels, row by row from the top.
struct TBMP {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // Width * Height * 3
};

struct TJPEG {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Data;  // the encoded file
};

// A white bitmap of the given size (sizes below 1 become 1).
TBMP BlankBMP(TBMPRect Sz);
// Encodes a bitmap as a baseline JPEG.
TJPEG EncodeJPEG(const TBMP& Bmp, int Quality = 90);
