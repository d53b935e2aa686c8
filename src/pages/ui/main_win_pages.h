#pragma once
// The pages' part of the main window: text and OLE page items and their
// windows, the standard notes library (read at the first activation, freed at
// close), the library and project field names commands, the CONFIRM box, and
// the messages through which the text editor and the output windows reach
// text pages.

void RegisterPagesWithMainWin();
