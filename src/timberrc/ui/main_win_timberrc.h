#pragma once
// The timber and reinforced-concrete beam designs' part of the main window:
// their factories for the beam and what their windows need at start-up.

void RegisterTimberRCWithMainWin();
