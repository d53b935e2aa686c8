#pragma once
// Button glyph sizes of dialogs.

// The glyph list for a button of that height in pixels: 24 below 39,
// 32 from 39 to 56, 48 from 57.
int DlgGlyphsForHeight(int ButtonHeight);
