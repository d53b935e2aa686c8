#pragma once
// The dimensioned detail drawing of a beam splice (end plate or flange
// plate): an elevation of the joint and an end view of the section, both to
// one scale, painted with the steel detail routines. The window, the editors'
// previews and the printed and PDF sheets all use it.

#include <memory>
#include <string>

#include "model/pictures.h"
#include "platform/canvas.h"

class TEPSpliceData;
class TFPSpliceData;
class TBaseStlSection;

// Paints the splice of item ItemId (a steel beam's splice or a stand-alone
// splice item) into R; XMargin and YMargin receive the margins that centre
// the drawing. An item without a splice, record or section draws nothing.
void DrawSplice(int ItemId, const platform::TRect& R, platform::TCanvas& Cnv, int& XMargin, int& YMargin);

// The drawings from their inputs; BeamLocation is the owning beam's location
// text (used for a splice in a beam when the record asks for location lines).
void DrawEPSplice(platform::TCanvas& Cnv, const platform::TRect& R, TEPSpliceData& Data, TBaseStlSection& Sec,
                  const std::string& BeamLocation, int& XMargin, int& YMargin);
void DrawFPSplice(platform::TCanvas& Cnv, const platform::TRect& R, TFPSpliceData& Data, TBaseStlSection& Sec,
                  const std::string& BeamLocation, int& XMargin, int& YMargin);

// The drawing of item ItemId as a Width x Height picture for printed and
// exported sheets; an empty picture when nothing can be drawn.
TBMP SpliceDrawingBitmap(int ItemId, int Width, int Height);
TJPEG SpliceDrawingJPEG(int ItemId, int Width, int Height);
