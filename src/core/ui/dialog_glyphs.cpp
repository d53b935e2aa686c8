#include "core/ui/dialog_glyphs.h"

#include <QAbstractButton>
#include <QStyle>
#include <algorithm>

#include "core/dialog_glyphs.h"

namespace {

void SetGlyph(QAbstractButton* Button, QStyle::StandardPixmap Pixmap) {
  if (!Button) return;
  // Never larger than the button leaves room for, or the button would grow
  // into the next list at every resize.
  const int h = Button->height();
  const int size = std::min(DlgGlyphsForHeight(h), std::max(16, h - 12));
  Button->setIcon(Button->style()->standardIcon(Pixmap, nullptr, Button));
  Button->setIconSize(QSize(size, size));
}

}  // namespace

void SetButtonGlyphs(QAbstractButton* Help, QAbstractButton* OK, QAbstractButton* Cancel) {
  SetGlyph(Help, QStyle::SP_DialogHelpButton);
  SetGlyph(OK, QStyle::SP_DialogOkButton);
  SetGlyph(Cancel, QStyle::SP_DialogCancelButton);
}
