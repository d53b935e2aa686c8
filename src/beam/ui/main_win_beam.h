#pragma once
// The beam's part of the main window: its item classes, the windows its items
// open, the beam queries and the commands that show its diagrams and tables.

class TCustomBeam;
class TMainWin;

void RegisterBeamWithMainWin();

// The beam whose window is the active child; nullptr when it is no beam.
TCustomBeam* ActiveBeam(TMainWin& Win);
