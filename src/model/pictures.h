#pragma once
// The picture types of the items' picture output and the section pictures:
// one definition for every subsystem.

#include <cstdint>
#include <vector>

// A picture size in pixels.
struct TBMPRect {
  std::uint16_t Width = 0;
  std::uint16_t Height = 0;
};

// 24-bit RGB pixels, row by row from the top.
struct TBMP {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // Width * Height * 3
};

// A JPEG picture: its size and the encoded file (none while empty).
struct TJPEG {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Data;
  bool Empty() const { return Data.empty(); }
};
