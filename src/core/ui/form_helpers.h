#pragma once
// Dialog helpers on real windows: Enter and Escape keys, the layout unit, and
// keeping a window on a monitor of the screens Qt reports.

#include <functional>
#include <vector>

#include "core/dates_forms.h"

class QObject;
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

// A window's kept place is the top left of its frame, the window manager's
// decoration included. A frame is placed where it is asked to be before the
// window is mapped; a client area put there instead came back one title bar
// lower on every opening under a window manager.
struct TKeptPlace {
  int Left = 0;
  int Top = 0;
};
TKeptPlace KeptPlaceOf(const QWidget* Form);
// Puts the window's frame back at a kept place, at its present size.
void RestoreKeptPlace(QWidget* Form, int Left, int Top);

// Every window that opens while Owner lives is put wholly on its screen's
// work area, frame included: one too large for it is made smaller where it
// can be, then moved onto it. The main window and notices are left alone.
void InstallFitOnScreen(QObject* Owner);
// What that does to one window about to show.
void FitOnScreen(QWidget* Form);

// Each time the editor Window is shown, or the focus is given to the window
// itself, the focus goes to the field Field gives (null: the first field of
// the window), so that the first keys a user types are taken, whether or not
// the window manager has made it active yet.
void FocusFieldOnShow(QWidget* Window, std::function<QWidget*()> Field = {});
// The first field (a text, number, list or grid) of Within in tab order
// that is shown and takes keys; null when it has none.
QWidget* FirstField(QWidget* Within);
