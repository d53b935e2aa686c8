#include "model/ui/heading_paint.h"

#include <QPainter>

#include "platform/ui/qt_canvas.h"

const QImage& THeadingPainter::Picture(const std::string& Path) {
  auto it = pictures_.find(Path);
  if (it != pictures_.end()) return it->second;
  QImage img;
  if (HeadingPictureLoadable(Path) && img.load(QString::fromStdString(Path))) {
    img = img.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = img.pixel(0, img.height() - 1);
    for (int y = 0; y < img.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x)
        if (row[x] == key) row[x] = qRgba(0, 0, 0, 0);
    }
  }
  return pictures_.emplace(Path, img).first->second;
}

std::vector<THeadingText> THeadingPainter::Paint(QPainter& P, QPaintDevice& FontDevice, const TAdvHeading& H,
                                                 const platform::TRect& Band, int PageBottom,
                                                 const THeadingValues& V) {
  P.save();
  platform::QtCanvas canvas(&FontDevice);
  canvas.SetPainter(&P);
  H.Print(canvas, Band, PageBottom, V);
  std::vector<THeadingText> texts;
  for (const auto& item : H.Items) {
    if (item->ItemType() == hiText) {
      const std::string text = HeadingCaption(item->Data.Caption, V);
      if (!text.empty()) texts.push_back({text, item->TextRect(canvas, Band, V)});
      continue;
    }
    const platform::TRect r = item->ImageRect(Band);
    if (r.Width() <= 0 || r.Height() <= 0) continue;
    const QImage& img = Picture(item->Data.ImgSrc);
    if (!img.isNull()) P.drawImage(QRect(r.Left, r.Top, r.Width(), r.Height()), img);
  }
  P.restore();
  return texts;
}
