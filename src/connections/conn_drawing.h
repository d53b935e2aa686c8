#pragma once
// The dimensioned detail drawing of a simple connection: a side view of the
// supported beam's end against its support on the left and an end view at the
// support face on the right, both to one scale.

#include <vector>

#include "model/pictures.h"
#include "platform/canvas.h"

class TConnData;
class TBaseStlSection;

// Paints connection ItemId (its record from the main window) into the
// rectangle; nothing when the id, the record or a section is missing.
void ConnDraw(int ItemId, int Left, int Top, int Right, int Bottom, platform::TCanvas& Canvas);
// The same for a record and its two sections.
void ConnDrawData(const TConnData& D, TBaseStlSection& Beam, TBaseStlSection& Support, int Left, int Top,
                  int Right, int Bottom, platform::TCanvas& Canvas);
// Where ConnDrawData puts the bolt rows of a record (device y, one per row).
std::vector<int> ConnBoltRowLevels(const TConnData& D, TBaseStlSection& Beam, TBaseStlSection& Support,
                                   int Left, int Top, int Right, int Bottom, platform::TCanvas& Canvas);
// The drawing on a bitmap of that size, for printed sheets.
TBMP ConnDrawingBitmap(int ItemId, TBMPRect Sz);
