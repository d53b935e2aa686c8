#pragma once
// The steel beam design's part of the main window: its factory for the beam,
// its design-data queries and setters, the steel check action and the reset
// of its default record.

void RegisterSteelBeamWithMainWin();
