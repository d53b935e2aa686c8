/*
 * Looks up windows by message to the main form, and hands out the installed interface or a static
 * default, so callers need no null check.
 */
#include "model/item_windows.h"

#include "core/main_form_bus.h"
#include "core/messages.h"

TViewerRect NextViewerRect;

namespace {
TItemWindows silentWindows;
TItemWindows* installed = nullptr;
}  // namespace

bool ItemWindowOpen(int WinNo) { return SendToMainForm(WM_APP_FINDITEMWINDOW, 0, WinNo) != 0; }

TItemWindows& ItemWindows() { return installed ? *installed : silentWindows; }

void InstallItemWindows(TItemWindows* Windows) { installed = Windows; }
