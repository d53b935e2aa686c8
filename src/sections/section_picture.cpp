/*
 * Pictures here are RGB rows packed without padding, three bytes a pixel, and the JPEG encoder
 * walks that same layout through libjpeg into memory.
 */
#include "sections/section_picture.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "platform/bitmap_canvas.h"

TBMP BlankBMP(TBMPRect Sz) {
  TBMP b;
  b.Width = Sz.Width < 1 ? 1 : Sz.Width;
  b.Height = Sz.Height < 1 ? 1 : Sz.Height;
  b.Pixels.assign(static_cast<std::size_t>(b.Width) * static_cast<std::size_t>(b.Height) * 3, 0xFF);
  return b;
}

TBMP BitmapOf(platform::TBitmapCanvas& Canvas) {
  TBMP b;
  b.Width = Canvas.Width();
  b.Height = Canvas.Height();
  b.Pixels = Canvas.Pixels();
  return b;
}

TJPEG EncodeJPEG(const TBMP& Bmp, int Quality) {
  TJPEG out;
  out.Width = Bmp.Width;
  out.Height = Bmp.Height;
  // Too few pixels for the size would make the row loop read past the end; the result then keeps
  // its size but has empty Data.
  if (Bmp.Width < 1 || Bmp.Height < 1 ||
      Bmp.Pixels.size() < static_cast<std::size_t>(Bmp.Width) * static_cast<std::size_t>(Bmp.Height) * 3)
    return out;

  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Starting from a null buffer, libjpeg allocates the output with malloc, hence the free below.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(Bmp.Width);
  cinfo.image_height = static_cast<JDIMENSION>(Bmp.Height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space and reset the quality, so they go between the
  // two.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, Quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  const std::size_t stride = static_cast<std::size_t>(Bmp.Width) * 3;
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(Bmp.Pixels.data() + cinfo.next_scanline * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  // Flushes the last bytes and settles buffer and size, so the copy must follow it.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  out.Data.assign(buffer, buffer + size);
  std::free(buffer);
  return out;
}
