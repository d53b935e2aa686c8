#pragma once
// The beam's part of the main window: its item classes, the windows its items
// open, the beam queries and the commands that show its diagrams and tables.

void RegisterBeamWithMainWin();
