#pragma once
// The connections subsystem's part of the main window.

void RegisterConnectionsWithMainWin();
