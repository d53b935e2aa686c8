#pragma once
// The timber post's part of the main window: its editor, the query for its
// record and the viewer's details and summary entries.

void RegisterPostWithMainWin();
