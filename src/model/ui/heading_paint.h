#pragma once
// A page heading template drawn through Qt: on every printed and PDF page, and
// in the heading designer's preview. Both draw through THeadingPainter at the
// band's printed size, so that what the designer shows is what prints.

#include <map>
#include <string>
#include <vector>

#include <QImage>

#include "model/page_headings.h"
#include "platform/graphics.h"

class QPainter;
class QPaintDevice;

// Where one heading text went, in the device pixels of the drawing.
struct THeadingText {
  std::string Text;
  platform::TRect Box;
};

class THeadingPainter {
public:
  // Draws H into Band on P: the page border down to PageBottom, the shapes,
  // the texts with V filled in and the pictures. Fonts are sized for
  // FontDevice's resolution, the resolution Band is measured in; P may paint
  // elsewhere through a scale. The heading is laid out for the band within
  // the program's own margins and drawn scaled to Band, its texts with it.
  // Returns where the texts went.
  std::vector<THeadingText> Paint(QPainter& P, QPaintDevice& FontDevice, const TAdvHeading& H,
                                  const platform::TRect& Band, int PageBottom, const THeadingValues& V);

private:
  // A picture with the colour of its bottom-left pixel made clear, as logos
  // on a white ground are drawn; null when it cannot be loaded (the user was
  // told when the template was read).
  const QImage& Picture(const std::string& Path);
  std::map<std::string, QImage> pictures_;
};
