#pragma once
// The RC beam design's part of the main window: its factory for the beam, the
// query for its record, the drawing's bitmaps and the beam editor's RC page.

void RegisterRCBeamDesignWithMainWin();

// The RC drawing of an item on a bitmap of the given width and of the height
// the drawing asks for (two lines of text below it), white behind it.
#include "model/pictures.h"
TBMP RCBeamDrawingBitmap(int ItemId, int Width);
TJPEG RCBeamDrawingJPEG(int ItemId, int Width);
