#pragma once
// The RC beam design's part of the main window: its factory for the beam, the
// query for its record, and the beam editor's RC page.

void RegisterRCBeamDesignWithMainWin();
