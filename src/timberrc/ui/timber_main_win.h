#pragma once
// The timber beam design's part of the main window: its factory for the
// beam, its queries, its editor page and the viewer commands it answers.

void RegisterTimberBeamDesignWithMainWin();
