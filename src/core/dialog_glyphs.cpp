/*
 * Picks one of three glyph sizes by button height.
 */
#include "core/dialog_glyphs.h"

int DlgGlyphsForHeight(int ButtonHeight) {
  // Zero or negative heights also give 24.
  if (ButtonHeight < 39) return 24;
  if (ButtonHeight <= 56) return 32;
  return 48;
}
