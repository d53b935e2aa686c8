/*
 * Lays a heading out at a fixed design width and lets the painter scale the result into the band
 * the caller gives. The band is first turned into unscaled units, the heading prints itself
 * through a canvas, and a second pass over its items draws the pictures and collects where the
 * texts went. Text boxes are scaled back before they are returned, so the caller gets them in its
 * own pixels. Pictures are kept by path for as long as the painter lives.
 */
#include "model/ui/heading_paint.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "model/page_margins.h"
#include "platform/ui/qt_canvas.h"

const QImage& THeadingPainter::Picture(const std::string& Path) {
  auto it = pictures_.find(Path);
  if (it != pictures_.end()) return it->second;
  QImage img;
  if (HeadingPictureLoadable(Path) && img.load(QString::fromStdString(Path))) {
    // The loop below reads each row as QRgb values, so the image must have 32 bits per pixel with
    // alpha whatever format the file had.
    img = img.convertToFormat(QImage::Format_ARGB32);
    // Read before the loop, because this corner pixel is itself cleared on the last row and later
    // pixels must still be compared with its old colour.
    const QRgb key = img.pixel(0, img.height() - 1);
    for (int y = 0; y < img.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x)
        if (row[x] == key) row[x] = qRgba(0, 0, 0, 0);
    }
  }
  // A picture that failed to load is stored too, as a null image, so its path is tried once and
  // not on every sheet.
  return pictures_.emplace(Path, img).first->second;
}

namespace {

// The width a heading is laid out for: its band on an A4 page within the
// program's own margins. Its texts have their sizes there.
double DesignWidth(const QPaintDevice& FontDevice) {
  // With margins of 10 mm at each side and a device of 1200 dpi the width would be 190 / 25.4 *
  // 1200, about 8976 pixels.
  const TPageMargins defaults;
  return (210.0 - defaults.Left - defaults.Right) / 25.4 * FontDevice.logicalDpiX();
}

}  // namespace

std::vector<THeadingText> THeadingPainter::Paint(QPainter& P, QPaintDevice& FontDevice, const TAdvHeading& H,
                                                 const platform::TRect& Band, int PageBottom,
                                                 const THeadingValues& V) {
  P.save();
  // Drawn at the width it is laid out for and scaled to the band, texts and
  // all: a narrower band between wider margins narrows the whole heading.
  const double scale = Band.Width() / std::max(1.0, DesignWidth(FontDevice));
  // Scales the distance from the band's edge, not the coordinate: at scale 0.5 a band from 100 to
  // 500 becomes one from 100 to 900.
  const auto unscaled = [&](int V, int From) {
    return From + static_cast<int>(std::lround((V - From) / scale));
  };
  const auto scaled = [&](int V, int From) {
    return From + static_cast<int>(std::lround((V - From) * scale));
  };
  const platform::TRect band{Band.Left, Band.Top, unscaled(Band.Right, Band.Left),
                             unscaled(Band.Bottom, Band.Top)};
  // Scaling about the band's top-left corner instead of the origin keeps that corner where the
  // caller put it.
  P.translate(Band.Left, Band.Top);
  P.scale(scale, scale);
  P.translate(-Band.Left, -Band.Top);
  platform::QtCanvas canvas(&FontDevice);
  canvas.SetPainter(&P);
  H.Print(canvas, band, unscaled(PageBottom, Band.Top), V);
  std::vector<THeadingText> texts;
  for (const auto& item : H.Items) {
    if (item->ItemType() == hiText) {
      const std::string text = HeadingCaption(item->Data.Caption, V);
      if (text.empty()) continue;
      const platform::TRect r = item->TextRect(canvas, band, V, H.TextBox(*item, band));
      texts.push_back({text,
                       {scaled(r.Left, Band.Left), scaled(r.Top, Band.Top), scaled(r.Right, Band.Left),
                        scaled(r.Bottom, Band.Top)}});
      continue;
    }
    // Every item that is not a text comes here; an empty rectangle means no picture to draw, and
    // leaving early also spares the load.
    const platform::TRect r = item->ImageRect(band);
    if (r.Width() <= 0 || r.Height() <= 0) continue;
    const QImage& img = Picture(item->Data.ImgSrc);
    if (!img.isNull()) P.drawImage(QRect(r.Left, r.Top, r.Width(), r.Height()), img);
  }
  P.restore();
  return texts;
}
