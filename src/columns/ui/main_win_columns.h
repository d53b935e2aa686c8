#pragma once
// The columns subsystem's part of the main window.

void RegisterColumnsWithMainWin();
