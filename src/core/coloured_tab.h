#pragma once
// The colours and font of an owner-drawn tab in the colour configured for its
// index (cfgTabColour0 to cfgTabColour7), decided here so that the drawing
// code only paints.

#include "platform/graphics.h"

struct TColouredTab {
  platform::TColor Pen = platform::clBlack;        // outline, width 0
  platform::TColor Fill = platform::clBlack;       // the whole rectangle
  bool Inset = false;                              // an inner rectangle is filled too
  platform::TColor InsetFill = platform::clBlack;  // inside 4 pixels from each side
  platform::TColor TextFill = platform::clBlack;   // what the caption stands on
  platform::TFont Font;                            // the dialog font in its colour
};

constexpr int ColouredTabInset = 4;

// The tab drawing for tab colour T. The active tab is lightened by 5 tenths
// round a T inner rectangle; another is 80 % T mixed with T's grey lightened
// by 7 tenths. The caption is black on a light fill, white on a dark one,
// bold and one point smaller on the active tab.
TColouredTab ColouredTabFor(platform::TColor T, bool Active, const platform::TFont& DialogFont);
// The same with the tab colour setting of the index and the dialog font
// setting; platform::ERangeError for an index outside 0 to 7.
TColouredTab ColouredTab(int TabIndex, bool Active);

// Where the centred caption starts: X = (Left + Right - TextWidth) div 2,
// Y = Top + (Bottom - Top - TextHeight) div 2 (TextHeight that of "Xy").
platform::TPoint ColouredTabTextPos(const platform::TRect& R, int TextWidth, int TextHeight);
