#pragma once
// Dialog helpers on real windows: Enter and Escape keys, the layout unit, and
// keeping a window on a monitor of the screens Qt reports.

#include <vector>

#include "core/dates_forms.h"

class QWidget;

// Makes the form's push button "btOK" the default button (Enter) and its push
// button "btCancel" the one pressed by Escape. True when either exists; a form
// without them is left as it is.
bool UseEnterEscKeys(QWidget* Form);

// N tenths of the height of a text line in the form's font: the unit in which
// dialogs lay out their controls.
int xHeight10(QWidget* Form, int N);

// The screens as monitors, the primary one first.
std::vector<platform::MonitorInfo> ScreenMonitors();
// The window's outer place and how it may be placed.
TFormPlacement FormPlacementOf(QWidget* Form);

// Keeps a window on a monitor (see CheckPos of the placement record) and
// applies the result to it.
void CheckPos(QWidget* Form);
// The index of the screen nearest to the window's centre.
int MonitorNo(QWidget* Form);

// A window's kept place is the top left of its client area. The frame's place
// is not known before a window manager first maps the window, so a kept frame
// position came back one title bar higher on every opening.
struct TKeptPlace {
  int Left = 0;
  int Top = 0;
};
TKeptPlace KeptPlaceOf(const QWidget* Form);
// Puts the window's client area back at a kept place, at its present size.
void RestoreKeptPlace(QWidget* Form, int Left, int Top);
