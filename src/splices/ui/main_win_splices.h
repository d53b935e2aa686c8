#pragma once
// The splices subsystem's part of the main window.

void RegisterSplicesWithMainWin();
